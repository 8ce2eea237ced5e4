// A designer's fourth day on the sample network, in the real window: values
// typed into a cell of each of the four sheets and left without Enter, by a
// click elsewhere, a save, a menu command or the window's close; typing
// taken back by Ctrl+Z or Escape; numbers too large, too small or not
// numbers at all typed into a level and the locked length and gradient;
// Find & Replace put away the moment it shows; and the window after each
// print. What was typed is stored or visibly refused, never
// silently lost, and nothing ends on a number no box can show.
#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTest>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/forms/FluvantaMain.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtCanvas.h"
#include "reports/forms/ReportWindowForm.h"
#include "scenarios/ScenarioHarness.h"
#include "scenarios/ScenarioPdf.h"

namespace fluvanta::scenario {
namespace {

namespace fs = std::filesystem;

// A cell of each sheet of the sample, a value a designer types into it and
// what the cell then shows.
struct TypedCell {
    int sheet;
    int col;
    int row;
    const char* before;  // as the sample shows it
    const char* typed;
    const char* shown;
};
const TypedCell kTypedCells[] = {
    {1, 4, 3, "12.100", "12.25", "12.250"},  // Nodes: MH03's Cover Level
    {2, 3, 5, "", "9.45", "9.450"},          // Pipes: MH06 to MH05's Inlet Level
    {3, 10, 2, "", "2", "2"},                // Node Components: MH02's 0.150 rings in the chamber
    {4, 4, 2, "", "12", "12.000"},           // Pipe Components: MH03~MH02's stubs
};

class ScenarioFourthDay : public Scenario {
protected:
    // The cell clicked and the value typed, no Enter after it.
    void typeWithoutEnter(const TypedCell& c) {
        chooseSheet(c.sheet);
        ASSERT_EQ(cellText(c.col, c.row), c.before);
        clickCell(c.col, c.row);
        type(QString::fromLatin1(c.typed));
        ASSERT_TRUE(worksheets().isEditing()) << "typing started no edit";
    }
    void expectStored(const TypedCell& c) {
        EXPECT_FALSE(worksheets().isEditing()) << "the cell is still being edited";
        chooseSheet(c.sheet);
        EXPECT_EQ(cellText(c.col, c.row).toStdString(), c.shown) << "sheet " << c.sheet;
    }
    // The program left and started again on the sample.
    void reopen() {
        exitProgram();
        start();
        openSample();
    }
    // The program's file dialog: the name typed over what the box holds, then its Save.
    void saveAs(QWidget* dialog, const QString& name) {
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
        ASSERT_NE(box, nullptr) << "no file name box in " << dialog->windowTitle().toStdString();
        click(box, box->rect().center());
        key(Qt::Key_A, Qt::ControlModifier);
        type(name);
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("btnOpen"));
        ASSERT_NE(save, nullptr);
        click(save, save->rect().center());
    }
};

// ---- typing taken back -----------------------------------------------------------------------

// What a designer does to take back what was typed into a cell, the editor
// still open: Escape, or Ctrl+Z and then Enter. Either way the cell shows
// what it showed before, on every sheet, and nothing worked out from it
// changes.
struct TakingBack {
    const char* name;
    bool byUndo;  // Ctrl+Z then Enter; else Escape
};
void PrintTo(const TakingBack& t, std::ostream* os) { *os << t.name; }
const TakingBack kTakingsBack[] = {{"Escape", false}, {"CtrlZThenEnter", true}};

class ScenarioFourthDayTakingBack : public ScenarioFourthDay, public ::testing::WithParamInterface<TakingBack> {};

TEST_P(ScenarioFourthDayTakingBack, TheCellShowsItsOldValue) {
    start();
    openSample();
    // The cells as before, each with a value that stands already.
    const TypedCell cells[] = {
        {1, 4, 3, "12.100", "12.25", "12.100"},  // MH03's Cover Level (depth 1.800)
        {1, 1, 3, "MH03", "MH33", "MH03"},       // MH03's ID
        {2, 8, 2, "FD_0150G", "FD_0300G", "FD_0150G"},  // MH03~MH02's Type, a list cell
        {2, 4, 2, "", "0.05", ""},                        // its Hz Offset
        {3, 10, 2, "", "12", ""},
        {4, 4, 2, "", "12", ""},
    };
    for (const TypedCell& c : cells) {
        SCOPED_TRACE("sheet " + std::to_string(c.sheet) + ", typed " + c.typed);
        typeWithoutEnter(c);
        if (HasFatalFailure()) return;
        if (GetParam().byUndo) {
            // Each Ctrl+Z takes a step back; the first gives the old value.
            key(Qt::Key_Z, Qt::ControlModifier);
            type("\n");
        } else {
            key(Qt::Key_Escape);
        }
        settle(50);
        expectStored(c);
    }
    chooseSheet(1);
    EXPECT_EQ(cellText(6, 3), "1.800");
}

INSTANTIATE_TEST_SUITE_P(TakingBack, ScenarioFourthDayTakingBack, ::testing::ValuesIn(kTakingsBack),
                         [](const ::testing::TestParamInfo<TakingBack>& info) { return std::string(info.param.name); });

// ---- a value typed and left without Enter ------------------------------------------------------

// What the designer does next, with the value still in the cell's editor.
enum class Then { ClickPlan, OtherTab, CtrlS, SaveAs, ReportMenu, DrawMenu, TitleBarThenSave, AltF4ThenSave };
struct Leaving {
    const char* name;
    Then then;
};
void PrintTo(const Leaving& l, std::ostream* os) { *os << l.name; }
const Leaving kLeavings[] = {
    {"AClickOnThePlan", Then::ClickPlan},
    {"AClickOnAnotherSheetsTab", Then::OtherTab},
    {"CtrlS", Then::CtrlS},
    {"FileSaveAs", Then::SaveAs},
    {"AReportFromTheMenu", Then::ReportMenu},
    {"ZoomExtentsFromTheDrawMenu", Then::DrawMenu},
    {"TheTitleBarsCloseThenSave", Then::TitleBarThenSave},
    {"AltF4ThenSave", Then::AltF4ThenSave},
};

class ScenarioFourthDayLeaving : public ScenarioFourthDay, public ::testing::WithParamInterface<Leaving> {};

// On each of the four sheets in turn: the value typed, then the step. The
// value is in its cell once the step is done; where the step saves, the
// network opened again shows it.
TEST_P(ScenarioFourthDayLeaving, TheValueTypedIsStored) {
    const Then then = GetParam().then;
    start();
    openSample();
    int saves = 0;
    for (const TypedCell& c : kTypedCells) {
        SCOPED_TRACE("sheet " + std::to_string(c.sheet));
        typeWithoutEnter(c);
        if (HasFatalFailure()) return;
        switch (then) {
            case Then::ClickPlan: click(main().picMain, QPoint(40, 40)); break;
            case Then::OtherTab: chooseSheet(c.sheet == 1 ? 2 : 1); break;
            case Then::CtrlS:
                expectBox("Successfully Saved", QMessageBox::Ok);
                key(Qt::Key_S, Qt::ControlModifier);
                ASSERT_TRUE(waitFor([&] { return boxesMatching("Successfully Saved") == saves + 1; }, 5000));
                ++saves;
                break;
            case Then::SaveAs: {
                const fs::path file = projectFolder() / ("Fourth day " + std::to_string(c.sheet) + ".pvx");
                whenDialog([&](QWidget* d) { saveAs(d, QString::fromStdString(file.string())); });
                expectBox("Successfully Saved", QMessageBox::Ok);
                chooseMenu({"File", "Save As"});
                ASSERT_TRUE(waitFor([&] { return boxesMatching("Successfully Saved") == saves + 1; }, 5000));
                ++saves;
                break;
            }
            case Then::ReportMenu: {
                bool shown = false;
                whenDialog([&](QWidget* d) {
                    shown = true;
                    settle(50);
                    key(Qt::Key_Escape, Qt::NoModifier, d->focusWidget() ? d->focusWidget() : d);
                });
                chooseMenu({"Report", "Manhole & Pipe Schedules"});
                ASSERT_TRUE(waitFor([&] { return shown && QApplication::activeModalWidget() == nullptr; }));
                break;
            }
            case Then::DrawMenu: chooseMenu({"Draw", "Zoom Extents"}); break;
            case Then::TitleBarThenSave:
            case Then::AltF4ThenSave:
                expectBox("Do you want to save the changes?", QMessageBox::Yes);
                expectBox("Successfully Saved", QMessageBox::Ok);
                if (then == Then::AltF4ThenSave) {
                    // Alt goes down in the window; the window manager takes
                    // F4 with it and asks the window to close.
                    QTest::keyPress(focusWidget(), Qt::Key_Alt, Qt::NoModifier);
                    closeByTitleBar(&main());
                    ASSERT_TRUE(waitFor([this] { return !main().isVisible(); }, 5000)) << "the window stayed";
                } else {
                    closeByTitleBar(&main());
                    ASSERT_TRUE(waitFor([this] { return !main().isVisible(); }, 5000)) << "the window stayed";
                }
                EXPECT_EQ(boxesMatching("Successfully Saved"), ++saves);
                endProgram();
                start();
                openSample();
                break;
        }
        settle(50);
        expectStored(c);
    }
    if (then == Then::CtrlS || then == Then::SaveAs) {
        // Every value typed is in the file last saved, opened again.
        exitProgram();
        EXPECT_EQ(boxesMatching("save the changes"), 0) << "saved, yet asked";
        start();
        if (then == Then::CtrlS) openSample();
        else chooseMenu({"File", "Recent", "Fourth day 4.pvx"});
        ASSERT_TRUE(waitFor([this] { return !worksheets().grid().text(1, 1, 1).empty(); }));
        settle(100);
        for (const TypedCell& c : kTypedCells) {
            chooseSheet(c.sheet);
            EXPECT_EQ(cellText(c.col, c.row), c.shown) << "sheet " << c.sheet << " in the file saved";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Leavings, ScenarioFourthDayLeaving, ::testing::ValuesIn(kLeavings),
                         [](const ::testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

// ---- huge and odd numbers ------------------------------------------------------------------------

// Numbers a slip of the keyboard makes, typed into MH02's Cover Level (12.300
// over an invert of 10.600, depth 1.700) and into the Pipes sheet's locked
// Length and Gradient of MH03~MH02 (40.609, 1:135). A number the cell can use
// is shown to its three places and the depth follows; any other text is kept
// as typed, marked orange, with the status bar saying why in a line a user
// can read; the depth keeps what it showed. A locked cell takes no typing.
TEST_F(ScenarioFourthDay, OddNumbersAreShownReadablyOrRefusedWithAMessage) {
    start();
    openSample();
    const std::string digits(400, '4');
    const struct {
        int sheet;
        int col;
        std::string typed;
        std::string shown;  // "" the text as typed
        const char* depth;
        const char* said;   // the status bar begins with this ("" nothing)
    } cases[] = {
        {1, 4, "1E999", "", "1.700", "\"1E999\" is not a number"},
        {1, 4, "nan", "", "1.700", "\"nan\" is not a number"},
        {1, 4, "inf", "", "1.700", "\"inf\" is not a number"},
        {1, 4, "1,5", "", "1.700", "\"1,5\" is not a number"},
        {1, 4, "12.5m", "", "1.700", "\"12.5m\" is not a number"},
        {1, 4, digits, "", "1.700", "\"44444444444444444444...\" is not a number"},
        {1, 4, " 12.5 ", "12.500", "1.900", ""},   // 12.5 - 10.6
        {1, 4, "1e-320", "0.000", "-10.600", ""},  // as good as nought
        {1, 4, "-1e-300", "0.000", "-10.600", ""},
        {1, 4, "12.3", "12.300", "1.700", ""},
        {2, 11, "1e308", "40.609", "1.700", ""},  // Length, locked
        {2, 10, "1e308", "1:135", "1.700", ""},   // Gradient, locked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 12) + " on sheet " + std::to_string(c.sheet));
        chooseSheet(c.sheet);
        clickCell(c.col, 2);
        type(QString::fromStdString(c.typed) + "\n");
        settle(50);
        const std::string shown = c.shown.empty() ? c.typed : c.shown;
        EXPECT_EQ(cellText(c.col, 2).toStdString(), shown);
        if (c.shown.empty()) {
            EXPECT_EQ(cellBackground(c.col, 2), QColor(255, 128, 0));
        }
        const std::string said = statusText().toStdString();
        if (*c.said) {
            EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
            EXPECT_LT(said.size(), 160u) << "the status bar cannot show " << said.size() << " characters";
        } else {
            EXPECT_EQ(said.find("is not a number"), std::string::npos) << said;
        }
        chooseSheet(1);
        EXPECT_EQ(cellText(6, 2).toStdString(), c.depth);
    }
    EXPECT_TRUE(boxesSeen().empty());
}

// ---- after a print ---------------------------------------------------------------------------------

class ScenarioFourthDayPrints : public ScenarioFourthDay {
protected:
    fs::path documents() const { return home() / "Documents"; }
    static QPushButton* shownButton(QWidget* window, const QString& caption) {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->isVisible() && b->text().remove(QLatin1Char('&')) == caption) return b;
        return nullptr;
    }
    void answerPdfBox() {
        whenBox("Fluvanta PDF", [this](QMessageBox* box) { readAndDismiss(box, Dismiss::ClickOk); });
    }
    // Ctrl+P, Set Print Area, a click at MH04, OK in the area's frame, Print.
    void printPlan() {
        whenDialog([&](QWidget* d) { pressButton(d, "Set Print Area"); });
        key(Qt::Key_P, Qt::ControlModifier, &plan());
        ASSERT_TRUE(waitFor([&] { return shownButton(&main(), "OK") != nullptr; })) << "no print area frame";
        click(&plan(), planPoint(400120, 200020));
        settle(100);
        QPushButton* ok = shownButton(&main(), "OK");
        ASSERT_NE(ok, nullptr);
        whenDialog([&](QWidget* d) {
            settle(100);
            expectBox("Save Print Settings", QMessageBox::No);
            answerPdfBox();
            pressButton(d, "Print");
        });
        click(ok, ok->rect().center());
    }
    // Report > Long Section from MH02~MH01, a plot area drawn, Print; then
    // the series list put away.
    void printLongSection() {
        chooseMenu({"Report", "Long Section"});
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
        whenDialog([&](QWidget* options) { pressButton(options, "OK"); });
        whenDialog([&](QWidget* window) {
            settle(200);
            auto* bar = window->findChild<QToolBar*>();
            ASSERT_NE(bar, nullptr);
            for (QAction* a : bar->actions())
                if (a->text() == "Draw Window") click(bar->widgetForAction(a), bar->widgetForAction(a)->rect().center());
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
            waitFor([window] { return !window->isVisible(); }, 20000);
        });
        pressButton(series, "OK");
        ASSERT_TRUE(waitFor([] { return windowTitled("Report - Long Section") == nullptr; }, 30000));
        pressButton(series, "Cancel");
        ASSERT_TRUE(waitFor([] { return windowTitled("Pipe Series Selection") == nullptr; }));
    }
    // Report > Manhole Details, MH05's page, Print, then its File > Exit.
    void printManholeReport() {
        chooseMenu({"Report", "Manhole Details"});
        ASSERT_TRUE(waitFor([] { return windowTitled("Manhole Builder Report") != nullptr; }));
        auto* window = dynamic_cast<forms::ReportWindowForm*>(windowTitled("Manhole Builder Report"));
        ASSERT_NE(window, nullptr);
        settle(200);
        QTreeWidget* pages = window->lvPages;
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < pages->topLevelItemCount() && !row; ++i)
            if (pages->topLevelItem(i)->text(1) == "MH05") row = pages->topLevelItem(i);
        ASSERT_NE(row, nullptr);
        pages->scrollToItem(row);
        click(pages->viewport(), pages->visualItemRect(row).center());
        ASSERT_EQ(window->PrinterList->currentText(), "Fluvanta PDF");
        answerPdfBox();
        const int told = boxesMatching("Fluvanta PDF");
        click(window->OKButton, window->OKButton->rect().center());
        ASSERT_TRUE(waitFor([&] { return boxesMatching("Fluvanta PDF") == told + 1; }, 15000)) << "Print said nothing";
        ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        chooseMenuOf(window, {"File", "Exit"});
        ASSERT_TRUE(waitFor([] { return windowTitled("Manhole Builder Report") == nullptr; }));
    }
};

// The plan, a long section and a manhole's page printed to "Fluvanta PDF"
// one after another. After each, with its windows gone and nothing modal
// left, the main window takes a level typed into MH03's Cover Level (over its
// invert of 10.300) at once, with its depth; then a dialog (the schedules'
// Report Options) is opened and put away by its title bar, and File > Exit
// with Yes to save ends the program with the levels in the file. A watchdog
// timer stands in for a user who would give up on a hang.
TEST_F(ScenarioFourthDayPrints, AfterEachPrintTheWindowTakesTypingAndTheProgramEnds) {
    start();
    openSample();
    bool hung = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        hung = true;
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    watchdog.start(120000);
    const struct {
        const char* print;
        const char* typed;
        const char* cover;
        const char* depth;  // cover - 10.300
    } rounds[] = {{"plan", "12.15", "12.150", "1.850"},
                  {"long section", "12.2", "12.200", "1.900"},
                  {"manhole report", "12.25", "12.250", "1.950"}};
    std::size_t pdfs = 0;
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.print);
        const std::string print = round.print;
        if (print == "plan") printPlan();
        else if (print == "long section") printLongSection();
        else printManholeReport();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 10000)) << "a modal window stayed";
        EXPECT_EQ(PdfsIn(documents()).size(), ++pdfs);
        for (QWidget* w : visibleWindows())
            EXPECT_EQ(w, &main()) << "\"" << w->windowTitle().toStdString() << "\" stayed on the screen";
        if (!main().isActiveWindow()) main().activateWindow();  // as the window manager does
        ASSERT_TRUE(waitFor([this] { return main().isActiveWindow(); }, 2000));
        chooseSheet(1);
        clickCell(4, 3);
        type(QString::fromLatin1(round.typed) + "\n");
        EXPECT_EQ(cellText(4, 3).toStdString(), round.cover) << "the level typed after the print was not taken";
        EXPECT_EQ(cellText(6, 3).toStdString(), round.depth);
    }
    bool asked = false;
    whenDialog([&](QWidget* dialog) {
        asked = true;
        QPointer<QWidget> guard = dialog;
        settle(100);
        closeByTitleBar(dialog);
        waitFor([&] { return !guard || !guard->isVisible(); }, 3000);
    });
    chooseMenu({"Report", "Manhole & Pipe Schedules"});
    ASSERT_TRUE(waitFor([&] { return asked && QApplication::activeModalWidget() == nullptr; }, 5000));
    expectBox("Do you want to save the changes?", QMessageBox::Yes);
    expectBox("Successfully Saved", QMessageBox::Ok);
    exitProgram();
    EXPECT_FALSE(hung) << "the program hung after the prints";
    EXPECT_NE(fileText(samplePvx()).find("\"MH03\",\"400080.000\",\"200012.000\",\"12.250\",\"10.300\",\"1.950\""),
              std::string::npos);
}

// ---- Find & Replace put away at once --------------------------------------------------------------

// Ctrl+F on the Nodes sheet, and Escape as soon as Find & Replace is on the
// screen, before the window system has made it the active window: the
// main window is the active one again straight away (the wait allows the
// window manager's round trip, never the seconds a stale activation of the
// hidden dialog would keep it), and the level typed next goes into MH03's
// Cover Level (over its invert of 10.300) with its depth.
TEST_F(ScenarioFourthDay, FindAndReplacePutAwayAtOnceLeavesTheMainWindowActive) {
    start();
    openSample();
    const struct {
        const char* typed;
        const char* cover;
        const char* depth;
    } rounds[] = {{"12.15", "12.150", "1.850"}, {"12.2", "12.200", "1.900"}, {"12.25", "12.250", "1.950"}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.typed);
        chooseSheet(1);
        clickCell(1, 1);
        key(Qt::Key_F, Qt::ControlModifier, worksheets().tableView());
        ASSERT_TRUE(waitFor([] { return windowTitled("Find & Replace") != nullptr; }, 3000)) << "Ctrl+F opened nothing";
        QWidget* dialog = windowTitled("Find & Replace");
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        ASSERT_TRUE(waitFor([dialog] { return !dialog->isVisible(); }, 2000)) << "Escape left it up";
        // Once the window system's answers to the show and the hide are in,
        // the main window is the active one and has the keyboard.
        settle(300);
        const auto mainHasTheKeyboard = [this] {
            return QApplication::activeWindow() == &main() && QApplication::focusWidget() &&
                   QApplication::focusWidget()->window() == &main();
        };
        EXPECT_TRUE(waitFor(mainHasTheKeyboard, 1000))
            << "the active window is "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
        clickCell(4, 3);
        type(QString::fromLatin1(round.typed) + "\n");
        EXPECT_EQ(cellText(4, 3).toStdString(), round.cover);
        EXPECT_EQ(cellText(6, 3).toStdString(), round.depth);
    }
}

}  // namespace
}  // namespace fluvanta::scenario

