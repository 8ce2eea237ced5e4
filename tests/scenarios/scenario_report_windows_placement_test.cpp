// Where the report windows and the import viewer open: each chosen from the
// menus as a designer chooses it, centred on the main window and wholly on
// the screen with its title bar, its bottom edge, its status bar and its
// buttons, at 1920 x 1080 and at 1366 x 768 (FLUVANTA_SCENARIO_SCREEN, a
// second run of these scenarios). Each is then closed by its own Exit or
// Cancel.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "app/forms/FluvantaMain.h"
#include "exchange/imports/forms/ImportViewerForm.h"
#include "scenarios/ScenarioChecks.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

struct PlacedReport {
    const char* menuItem;     // of the Report menu
    const char* options;      // the title of the options dialog answered first ("" none)
    const char* optionsOk;    // the button that goes on from it
    const char* windowTitle;  // part of the window's caption
};

void PrintTo(const PlacedReport& r, std::ostream* os) { *os << r.menuItem; }

const PlacedReport kPlacedReports[] = {
    {"Manhole & Pipe Schedules", "Report Options", "NextButton", "Report - Schedules"},
    {"Measure", "Report Options", "NextButton", "Report - Measure"},
    {"Materials", "Report Options", "NextButton", "Report - Materials Schedule"},
    {"Manhole Details", "", "", "Manhole Builder Report"},
    {"Pipe Details", "", "", "Pipe Details Report"},
    {"Clash by Intersection", "Clash Reporting", "OKButton", "Clash Report"},
};

class ScenarioWindowPlacement : public Scenario {
protected:
    void clickButton(QWidget* window, const char* name) {
        auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name));
        for (QPushButton* c : window->findChildren<QPushButton*>())
            if (!b && c->isVisible() && c->text().remove(QLatin1Char('&')) == QLatin1String(name)) b = c;
        ASSERT_NE(b, nullptr) << "no button " << name << " in " << window->windowTitle().toStdString();
        click(b, b->rect().center());
    }
    // What the user must be able to reach of a window: its whole frame
    // centred on the main window, its status bar and every button.
    void expectWhollyOnScreen(QWidget* window) {
        ExpectCentredOnOwner(window, &main(), screenRect());
        const auto within = [&](QWidget* w) {
            return screenRect().contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
        };
        if (auto* mw = qobject_cast<QMainWindow*>(window); mw && mw->statusBar()->isVisible()) {
            EXPECT_TRUE(within(mw->statusBar())) << "the status bar is off the screen";
        }
        for (QPushButton* b : window->findChildren<QPushButton*>()) {
            if (b->isVisible()) {
                EXPECT_TRUE(within(b)) << "the button \"" << b->text().toStdString() << "\" is off the screen";
            }
        }
    }
    // The window's File > Exit, through its menu bar.
    void exitByItsMenu(QMainWindow* window) {
        QMenuBar* bar = window->menuBar();
        QAction* file = nullptr;
        for (QAction* a : bar->actions())
            if (a->text().remove(QLatin1Char('&')) == QLatin1String("File")) file = a;
        ASSERT_NE(file, nullptr);
        click(bar, bar->actionGeometry(file).center());
        QMenu* menu = file->menu();
        ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }, 2000));
        QAction* exit = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().remove(QLatin1Char('&')) == QLatin1String("Exit")) exit = a;
        ASSERT_NE(exit, nullptr);
        QTest::mouseMove(menu, menu->actionGeometry(exit).center());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(exit).center());
        settle(50);
    }
};

class ScenarioReportWindowPlacement : public ScenarioWindowPlacement,
                                      public ::testing::WithParamInterface<PlacedReport> {};

TEST_P(ScenarioReportWindowPlacement, OpensCentredOnTheMainWindowWhollyOnTheScreen) {
    const PlacedReport& r = GetParam();
    start();
    openSample();
    if (*r.options) {
        whenDialog([this, &r](QWidget* dialog) {
            EXPECT_TRUE(dialog->windowTitle().contains(QString::fromLatin1(r.options)))
                << dialog->windowTitle().toStdString();
            if (auto* all = dialog->findChild<QRadioButton*>(QStringLiteral("Option0"))) click(all, QPoint(8, 8));
            clickButton(dialog, r.optionsOk);
        });
    }
    chooseMenu({"Report", r.menuItem});
    const QString title = QString::fromLatin1(r.windowTitle);
    ASSERT_TRUE(waitFor([&] { return windowTitled(title) != nullptr; })) << r.menuItem << " opened no window";
    auto* window = qobject_cast<QMainWindow*>(windowTitled(title));
    ASSERT_NE(window, nullptr);
    // A window manager frames and places a window in its own time: what the
    // user sees is the place it comes to rest at.
    waitFor([&] {
        const QRect f = window->frameGeometry();
        return window->isVisible() && screenRect().contains(f) &&
               (f.center() - main().frameGeometry().center()).manhattanLength() <= 2;
    }, 15000);
    settle(200);
    screenshot(window, std::string("placed-") + r.windowTitle + ".png");
    expectWhollyOnScreen(window);
    exitByItsMenu(window);
    EXPECT_TRUE(waitFor([&] { return windowTitled(title) == nullptr; })) << "File > Exit left the window open";
}

INSTANTIATE_TEST_SUITE_P(ReportMenu, ScenarioReportWindowPlacement, ::testing::ValuesIn(kPlacedReports),
                         [](const ::testing::TestParamInfo<PlacedReport>& info) {
                             std::string name;
                             for (const char* c = info.param.menuItem; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// The node import viewer waits in a loop of its own while it is up: it is
// looked at from a timer once it shows, then closed by its Cancel.
TEST_F(ScenarioWindowPlacement, TheImportViewerOpensCentredOnTheMainWindow) {
    start();
    openSample();
    bool looked = false;
    std::function<void()> look = [&] {
        forms::importViewer* viewer = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<forms::importViewer*>(top); w && w->isVisible()) viewer = w;
        if (!viewer) {
            QTimer::singleShot(50, look);
            return;
        }
        looked = true;
        settle(200);
        screenshot(viewer, "placed-import-viewer.png");
        expectWhollyOnScreen(viewer);
        clickButton(viewer, "Cancel");
    };
    QTimer::singleShot(50, look);
    chooseMenu({"File", "Import", "Import Nodes (ASCII, XLS)"});
    ASSERT_TRUE(waitFor([&] { return looked; }, 10000)) << "the import viewer did not open";
    EXPECT_TRUE(waitFor([] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<forms::importViewer*>(top) && top->isVisible()) return false;
        return true;
    })) << "Cancel left the viewer open";
}

}  // namespace
}  // namespace fluvanta::scenario
