// Printing the long section of a run to PDF as a designer does on a new
// account: Report > Long Section, the run picked in the pipe series list,
// OK in the options, the printer chosen in Printer Setup, a plot area drawn
// on the profile, Print. The document lands in the Documents folder of the
// empty home, and the user is told where; the box that tells is read and
// closed by its title bar, with no progress box over it.
#include <QComboBox>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

#include "app/forms/FluvantaMain.h"
#include "scenarios/ScenarioHarness.h"
#include "scenarios/ScenarioPdf.h"

namespace fluvanta::scenario {
namespace {

class ScenarioPrintLongSection : public Scenario {
protected:
    // The push button of `window` with this caption ("&" ignored).
    static QPushButton* button(QWidget* window, const QString& caption) {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->isVisible() && b->text().remove(QLatin1Char('&')) == caption) return b;
        return nullptr;
    }
    void press(QWidget* window, const QString& caption) {
        QPushButton* b = button(window, caption);
        ASSERT_NE(b, nullptr) << "no button \"" << caption.toStdString() << "\" in \""
                              << window->windowTitle().toStdString() << "\"";
        ASSERT_TRUE(b->isEnabled()) << "the button \"" << caption.toStdString() << "\" is disabled";
        click(b, b->rect().center());
    }
};

TEST_F(ScenarioPrintLongSection, TheMainRunPrintedToFluvantaPdfLandsInDocuments) {
    start();
    openSample();
    ASSERT_FALSE(std::filesystem::exists(home() / "Documents")) << "the new account has a Documents folder already";

    chooseMenu({"Report", "Long Section"});
    ASSERT_TRUE(waitFor([] { return windowTitled("Pipe Series Selection - Long Section") != nullptr; }))
        << "Report > Long Section shows no pipe series list";
    QWidget* series = windowTitled("Pipe Series Selection - Long Section");
    // The run starts at the head pipe MH02~MH01: a click on it in the list
    // picks the run from there down to the outfall.
    auto* list = series->findChild<QTreeWidget*>("seriesLV");
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* head = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1).contains("MH02~MH01")) head = list->topLevelItem(i);
    ASSERT_NE(head, nullptr) << "the list has no pipe MH02~MH01";
    list->scrollToItem(head);
    const QRect row = list->visualItemRect(head);
    click(list->viewport(), row.center());
    screenshot(series, "long-section-series.png");
    expectWindowsOnScreen();

    // OK opens the options, then the long section window, which is modal:
    // what the user does there happens while it is up.
    bool optionsShown = false, windowShown = false;
    whenDialog([&](QWidget* options) {
        optionsShown = true;
        EXPECT_EQ(options->windowTitle(), "Long Section Options");
        screenshot(options, "long-section-options.png");
        expectWindowsOnScreen();
        press(options, "OK");
    });
    whenDialog([&](QWidget* window) {
        windowShown = true;
        ASSERT_EQ(window->windowTitle(), "Report - Long Section");
        settle(200);
        screenshot(window, "long-section-window.png");
        expectWindowsOnScreen(QSize(600, 400));
        // Printer Setup: the "Fluvanta PDF" printer, picked from the list.
        whenDialog([&](QWidget* setup) {
            EXPECT_EQ(setup->windowTitle(), "Print Setup");
            auto* printers = setup->findChild<QComboBox*>();
            ASSERT_NE(printers, nullptr);
            const int pdf = printers->findText("Fluvanta PDF");
            ASSERT_GE(pdf, 0) << "the printer list has no Fluvanta PDF";
            printers->setFocus();
            while (printers->currentIndex() < pdf) key(Qt::Key_Down, Qt::NoModifier, printers);
            while (printers->currentIndex() > pdf) key(Qt::Key_Up, Qt::NoModifier, printers);
            screenshot(setup, "long-section-print-setup.png");
            press(setup, "OK");
        });
        press(window, "Printer Setup");
        settle(100);
        // A plot area: the Draw Window tool and two clicks on the profile.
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
        moveMouse(profile, (first + second) / 2);
        moveMouse(profile, second);
        click(profile, second);
        settle(100);
        screenshot(window, "long-section-plot-area.png");
        // Print: the PDF printer tells where the document went, and the
        // window's work is done.
        whenBox("Fluvanta PDF", [this](QMessageBox* box) { readAndDismiss(box, Dismiss::TitleBar); });
        press(window, "Print");
        EXPECT_TRUE(waitFor([window] { return !window->isVisible(); }, 20000)) << "Print left the window open";
        if (window->isVisible()) press(window, "Cancel");  // so that the scenario goes on to its checks
    });
    press(series, "OK");
    ASSERT_TRUE(waitFor([&] { return windowShown && windowTitled("Report - Long Section") == nullptr; }, 30000));
    EXPECT_TRUE(optionsShown);
    EXPECT_TRUE(windowShown);

    const std::vector<std::filesystem::path> pdfs = PdfsIn(home() / "Documents");
    ASSERT_EQ(pdfs.size(), 1u) << "no PDF in the Documents folder of the new account";
    EXPECT_TRUE(IsPdfWithPages(pdfs.front(), 20000));
    KeepPdf(dir, pdfs.front(), "long-section.pdf");
    // The box says where the file is, and nothing of the print stays on the screen.
    ASSERT_EQ(boxesMatching("Fluvanta PDF"), 1);
    EXPECT_EQ(shownProgressBox(), nullptr) << "a progress box stayed after the print";
    for (const SeenBox& b : boxesSeen()) {
        if (b.title != "Fluvanta PDF") continue;
        EXPECT_TRUE(b.text.contains(QString::fromStdString(pdfs.front().string()))) << b.text.toStdString();
    }
    expectWindowsOnScreen();
    press(series, "Cancel");
}

}  // namespace
}  // namespace fluvanta::scenario
