// The main window after a print, as a designer goes on with the day: the
// plan printed from the plot dialog, the plot dialog or the printer set-up
// put away with Cancel, a long section and the page reports printed to
// "Fluvanta PDF". Afterwards nothing of the print is left up (no modal
// window, no open pop-up, no progress box), a cover level typed into the
// Nodes sheet is taken at once with its depth worked out again, the menus
// open by Alt and a letter, and the program closes by its title bar or by
// File > Exit without waiting on anything.
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/forms/FluvantaMain.h"
#include "app/forms/ProgramRun.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtCanvas.h"
#include "reports/forms/ReportWindowForm.h"
#include "scenarios/ScenarioHarness.h"
#include "scenarios/ScenarioPdf.h"

namespace fluvanta::scenario {
namespace {

namespace fs = std::filesystem;

class ScenarioAfterPrint : public Scenario {
protected:
    // The window the prints are made from: the scenario's own, or the one
    // of a run as main() makes it.
    FluvantaMain* runWindow = nullptr;
    FluvantaMain& window() { return runWindow ? *runWindow : main(); }
    PlanPicture& plan() { return *window().picMain; }
    QPoint pointOf(double e, double n) {
        const QtCanvas& c = plan().canvas();
        return QPointF((e - c.ScaleLeft()) * plan().width() / c.ScaleWidth(),
                       (n - c.ScaleTop()) * plan().height() / c.ScaleHeight())
            .toPoint();
    }
    static QPushButton* shownButton(QWidget* window, const QString& caption) {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->isVisible() && b->text().remove(QLatin1Char('&')).remove(QStringLiteral("...")) == caption)
                return b;
        return nullptr;
    }
    // The box the PDF printer shows, read and put away.
    void answerPdfBox() {
        whenBox("Fluvanta PDF", [this](QMessageBox* box) { readAndDismiss(box, Dismiss::ClickOk); });
    }
    fs::path documents() const { return home() / "Documents"; }

    // ---- the prints --------------------------------------------------------------
    // Ctrl+P, then Cancel in the plot dialog.
    void plotDialogCancelled() {
        bool shown = false;
        whenDialog([&](QWidget* d) {
            shown = true;
            settle(100);
            pressButton(d, "Cancel");
        });
        key(Qt::Key_P, Qt::ControlModifier, &plan());
        ASSERT_TRUE(waitFor([&] { return shown; }));
        settle(100);
        EXPECT_TRUE(PdfsIn(documents()).empty()) << "Cancel printed";
    }
    // Ctrl+P, Setup, Cancel in the printer set-up, then Cancel in the plot dialog.
    void printerSetUpCancelled() {
        bool setUp = false, shown = false;
        whenDialog([&](QWidget* d) {
            shown = true;
            settle(100);
            whenDialog([&](QWidget* setup) {
                setUp = true;
                EXPECT_EQ(setup->windowTitle(), "Print Setup");
                settle(100);
                pressButton(setup, "Cancel");
            });
            pressButton(d, "Setup");
            EXPECT_TRUE(waitFor([&] { return setUp; }));
            settle(100);
            pressButton(d, "Cancel");
        });
        key(Qt::Key_P, Qt::ControlModifier, &plan());
        ASSERT_TRUE(waitFor([&] { return shown && setUp; }));
        settle(100);
        EXPECT_TRUE(PdfsIn(documents()).empty()) << "Cancel printed";
    }
    // Ctrl+P, Set Print Area, a click at MH04, OK in the area's frame, Print.
    void planPrinted() {
        whenDialog([&](QWidget* d) { pressButton(d, "Set Print Area"); });
        key(Qt::Key_P, Qt::ControlModifier, &plan());
        ASSERT_TRUE(waitFor([&] { return shownButton(&window(), "OK") != nullptr; }))
            << "Set Print Area shows no frame with OK";
        click(&plan(), pointOf(400120, 200020));
        settle(100);
        QPushButton* ok = shownButton(&window(), "OK");
        ASSERT_NE(ok, nullptr);
        whenDialog([&](QWidget* d) {
            settle(100);
            expectBox("Save Print Settings", QMessageBox::No);
            answerPdfBox();
            pressButton(d, "Print");
        });
        click(ok, ok->rect().center());
        ASSERT_TRUE(waitFor([this] { return boxesMatching("Fluvanta PDF") == 1; }, 20000)) << "the print said nothing";
        ASSERT_EQ(PdfsIn(documents()).size(), 1u);
    }
    // Report > Long Section of the run from MH02~MH01, a plot area drawn, Print.
    void longSectionPrinted() {
        const std::size_t pdfs = PdfsIn(documents()).size();
        chooseMenuOf(&window(), {"Report", "Long Section"});
        ASSERT_TRUE(waitFor([] { return windowTitled("Pipe Series Selection - Long Section") != nullptr; }));
        QWidget* series = windowTitled("Pipe Series Selection - Long Section");
        auto* list = series->findChild<QTreeWidget*>("seriesLV");
        ASSERT_NE(list, nullptr);
        QTreeWidgetItem* head = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(1).contains("MH02~MH01")) head = list->topLevelItem(i);
        ASSERT_NE(head, nullptr);
        list->scrollToItem(head);
        click(list->viewport(), list->visualItemRect(head).center());
        bool printed = false;
        whenDialog([&](QWidget* options) { pressButton(options, "OK"); });
        whenDialog([&](QWidget* window) {
            settle(200);
            auto* bar = window->findChild<QToolBar*>();
            ASSERT_NE(bar, nullptr);
            QAction* drawTool = nullptr;
            for (QAction* a : bar->actions())
                if (a->text() == "Draw Window") drawTool = a;
            ASSERT_NE(drawTool, nullptr);
            QWidget* drawButton = bar->widgetForAction(drawTool);
            click(drawButton, drawButton->rect().center());
            QWidget* profile = window->findChild<QWidget*>("picFull");
            ASSERT_NE(profile, nullptr);
            const QPoint first(profile->width() / 10, profile->height() / 5);
            const QPoint second(profile->width() / 2, profile->height() * 4 / 5);
            click(profile, first);
            moveMouse(profile, second);
            click(profile, second);
            settle(100);
            answerPdfBox();
            pressButton(window, "Print");
            printed = waitFor([window] { return !window->isVisible(); }, 20000);
            if (window->isVisible()) pressButton(window, "Cancel");
        });
        pressButton(series, "OK");
        ASSERT_TRUE(waitFor([&] { return windowTitled("Report - Long Section") == nullptr && printed; }, 30000))
            << "the long section's print did not end";
        EXPECT_EQ(PdfsIn(documents()).size(), pdfs + 1);
        pressButton(series, "Cancel");
        ASSERT_TRUE(waitFor([] { return windowTitled("Pipe Series Selection") == nullptr; }));
    }
    // A page report from the Report menu, its Print, then its File > Exit.
    void pageReportPrinted(const char* item, const char* title, const QString& page) {
        const std::size_t pdfs = PdfsIn(documents()).size();
        const int told = boxesMatching("Fluvanta PDF");
        chooseMenuOf(&window(), {"Report", item});
        ASSERT_TRUE(waitFor([&] { return windowTitled(title) != nullptr; })) << item << " opened no window";
        auto* window = dynamic_cast<forms::ReportWindowForm*>(windowTitled(title));
        ASSERT_NE(window, nullptr);
        settle(200);
        QTreeWidget* pages = window->lvPages;
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < pages->topLevelItemCount() && !row; ++i)
            if (pages->topLevelItem(i)->text(1) == page) row = pages->topLevelItem(i);
        ASSERT_NE(row, nullptr) << "no page " << page.toStdString();
        pages->scrollToItem(row);
        click(pages->viewport(), pages->visualItemRect(row).center());
        ASSERT_EQ(window->PrinterList->currentText(), "Fluvanta PDF");
        answerPdfBox();
        click(window->OKButton, window->OKButton->rect().center());
        ASSERT_TRUE(waitFor([&] { return boxesMatching("Fluvanta PDF") == told + 1; }, 15000)) << "Print said nothing";
        ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        EXPECT_EQ(PdfsIn(documents()).size(), pdfs + 1);
        chooseMenuOf(window, {"File", "Exit"});
        ASSERT_TRUE(waitFor([&] { return windowTitled(title) == nullptr; })) << "the report stayed open";
    }
};

struct AfterPrint {
    const char* name;
    const char* print;
    bool byExit;  // closed by File > Exit; else by the title bar
};

void PrintTo(const AfterPrint& a, std::ostream* os) { *os << a.name; }

const AfterPrint kAfterPrints[] = {
    {"PlotDialogCancelledThenTitleBar", "cancel", false},
    {"PrinterSetUpCancelledThenExit", "setup", true},
    {"PlanPrintedThenTitleBar", "plan", false},
    {"PlanPrintedThenExit", "plan", true},
    {"LongSectionPrintedThenExit", "section", true},
    {"ManholeDetailsPrintedThenTitleBar", "manholes", false},
    {"PipeDetailsPrintedThenExit", "pipes", true},
};

class ScenarioAfterEachPrint : public ScenarioAfterPrint, public ::testing::WithParamInterface<AfterPrint> {};

TEST_P(ScenarioAfterEachPrint, TheWindowTakesTypingOpensItsMenusAndCloses) {
    const AfterPrint& p = GetParam();
    const std::string print = p.print;
    start();
    openSample();
    if (print == "cancel")
        plotDialogCancelled();
    else if (print == "setup")
        printerSetUpCancelled();
    else if (print == "plan")
        planPrinted();
    else if (print == "section")
        longSectionPrinted();
    else if (print == "manholes")
        pageReportPrinted("Manhole Details", "Manhole Builder Report", "MH05");
    else
        pageReportPrinted("Pipe Details", "Pipe Details Report", "MH04~MH03");
    if (HasFatalFailure()) return;

    // Nothing of the print stays up.
    ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000))
        << "a modal window stayed: " << QApplication::activeModalWidget()->windowTitle().toStdString();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(shownProgressBox(), nullptr);
    for (QWidget* w : visibleWindows())
        EXPECT_EQ(w, &main()) << "\"" << w->windowTitle().toStdString() << "\" stayed on the screen";
    main().activateWindow();  // as the window manager does when the last window over it goes
    ASSERT_TRUE(waitFor([&] { return main().isActiveWindow(); }));

    // A cover level typed at once is kept and its depth follows: MH05's
    // cover 11.800 over its invert 9.700 becomes 11.850, a depth of 2.150.
    chooseSheet(1);
    clickCell(4, 5);
    type("11.85\n");
    EXPECT_FALSE(worksheets().isEditing());
    EXPECT_EQ(cellText(4, 5), "11.850");
    EXPECT_EQ(cellText(6, 5), "2.150");

    // Alt+E opens the Edit menu; Escape twice puts it and the bar away.
    key(Qt::Key_E, Qt::AltModifier, &main());
    QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr) << "Alt+E opened nothing";
    EXPECT_EQ(open, menuAction({"Edit"})->menu());
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }, 1000));

    // Closed with the change unsaved: the question, No, and the window goes.
    expectBox("Do you want to save the changes?", QMessageBox::No);
    if (p.byExit)
        chooseMenu({"File", "Exit"});
    else
        closeByTitleBar(&main());
    EXPECT_TRUE(waitFor([this] { return !main().isVisible(); }, 3000)) << "the window did not close";
    EXPECT_EQ(boxesMatching("Do you want to save the changes?"), 1);
    endProgram();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(visibleWindows().empty()) << "a window outlived the program";
    // Nor is any window of Qt's own left on the screen: the event loop of
    // main() ends with the last one.
    for (QWindow* w : QGuiApplication::topLevelWindows())
        EXPECT_FALSE(w->isVisible()) << "\"" << w->title().toStdString() << "\" (" << w->objectName().toStdString()
                                     << ") stayed on the screen";
}

// The program as main() runs it, its own event loop and all: the sample
// opened, the plot dialog cancelled, a long section and a manhole's page
// printed to "Fluvanta PDF"; then the main window closed by its title bar.
// The event loop ends with the last window, the run with the loop's code:
// nothing of the prints keeps the program waiting.
TEST_F(ScenarioAfterPrint, AfterThePrintsTheProgramsRunEndsWhenItsWindowIsClosed) {
    bool hung = false, closed = false;
    const int rc = RunProgram({commandLine()}, [&](FluvantaMain& w) {
        runWindow = &w;
        w.show();
        QTimer::singleShot(0, &w, [&] {
            w.activateWindow();
            waitFor([&] { return w.isActiveWindow(); });
            chooseMenuOf(&w, {"File", "Recent", "Sample.pvx"});
            waitFor([&] { return w.windowTitle().contains(QStringLiteral("Sample")); });
            plotDialogCancelled();
            longSectionPrinted();
            pageReportPrinted("Manhole Details", "Manhole Builder Report", "MH05");
            if (HasFatalFailure()) return;
            w.activateWindow();
            waitFor([&] { return w.isActiveWindow(); });
            closed = true;
            closeByTitleBar(&w);
        });
        // Long enough for every step above; the loop left by force if not.
        QTimer::singleShot(90000, &w, [&] {
            hung = true;
            QApplication::exit(99);
        });
        return QApplication::exec();
    });
    runWindow = nullptr;
    EXPECT_TRUE(closed) << "the steps before the close did not all run";
    EXPECT_FALSE(hung) << "the program's event loop did not end when its window closed";
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(PdfsIn(documents()).size(), 2u);
    EXPECT_TRUE(visibleWindows().empty());
}

INSTANTIATE_TEST_SUITE_P(Prints, ScenarioAfterEachPrint, ::testing::ValuesIn(kAfterPrints),
                         [](const ::testing::TestParamInfo<AfterPrint>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fluvanta::scenario
