// Windows that take over the main window's plan tools give them back,
// however they are closed.
//
// The live section (Tools > Cross Section) sets the node, pipe and
// selection toolbars aside while it is open; the junction wizard (Draw > Add
// Junction), the range selection (Select > by Range) and the print area
// (File > Print Plan, Set Print Area) each hold a plan tool of their own.
// Each is closed by its title bar's close (as the window manager's close
// button asks), by Escape and by its own Exit or Cancel, once with each
// plan tool in use when it was opened and once with each tool chosen from
// the menus while it was open. Afterwards:
//   - the window is gone and every toolbar can be used;
//   - only the button of the tool in use is drawn pressed;
//   - a click on Add Node takes that tool, as the user expects.
// The print area is a frame inside the main window, with no title bar of
// its own: it is closed by Escape and by its Cancel only.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <ostream>
#include <string>

#include "app/forms/FluvantaMain.h"
#include "plan/forms/PlanPicture.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

// A plan tool as the user takes it: its button, and the menu item that
// takes it too (none for the select tool and pan).
struct PlanTool {
    const char* name;
    int toolbar;
    const char* key;
    QStringList menu;
};

const PlanTool kPlanTools[] = {
    {"select", 1, "selectpt", {}},
    {"zoom window", 1, "zoomin", {"Draw", "Zoom Window"}},
    {"real-time zoom", 1, "zoomreal", {"Draw", "Zoom Realtime"}},
    {"pan", 1, "pan", {}},
    {"add node", 2, "ptadd", {"Draw", "Add Node"}},
    {"shift node", 2, "ptshift", {"Draw", "Shift Node"}},
    {"delete node", 2, "ptdelete", {"Draw", "Delete Node"}},
    {"add pipe", 2, "lineadd", {"Draw", "Add Pipe"}},
    {"delete pipe", 2, "linedelete", {"Draw", "Delete Pipe"}},
    {"select nodes by hand", 3, "selMan", {"Select", "by Manual"}},
    {"select by polygon", 3, "selPoly", {"Select", "by Polygon"}},
    {"ruler", 4, "toolRuler", {"Tools", "Ruler"}},
};

enum class ToolWindow { LiveSection, JunctionWizard, RangeSelection, PrintArea };
enum class Closing { TitleBar, Escape, OwnExit, EscapeOnPlan };

struct Case {
    ToolWindow window;
    Closing closing;
};

const char* NameOf(ToolWindow w) {
    switch (w) {
        case ToolWindow::LiveSection: return "LiveSection";
        case ToolWindow::JunctionWizard: return "JunctionWizard";
        case ToolWindow::RangeSelection: return "RangeSelection";
        case ToolWindow::PrintArea: return "PrintArea";
    }
    return "";
}

const char* NameOf(Closing c) {
    switch (c) {
        case Closing::TitleBar: return "ByTitleBar";
        case Closing::Escape: return "ByEscape";
        case Closing::OwnExit: return "ByItsOwnExit";
        case Closing::EscapeOnPlan: return "ByEscapeOnThePlan";
    }
    return "";
}

void PrintTo(const Case& c, std::ostream* os) { *os << NameOf(c.window) << NameOf(c.closing); }

// The button that each tool mode draws pressed ("" none: the section, the
// print area and the ruler press no button of the first three toolbars).
struct ModeButton {
    int mode;
    const char* key;
};
const ModeButton kModeButtons[] = {
    {1, "zoomin"},    {2, "zoomreal"},   {4, "pan"},      {101, "ptadd"}, {102, "ptshift"},
    {103, "ptdelete"}, {105, "lineadd"}, {107, "linedelete"}, {108, "juncadd"}, {200, "selMan"},
    {202, "selPoly"},  {203, "selRange"},
};

class ScenarioToolWindows : public Scenario, public ::testing::WithParamInterface<Case> {
protected:
    QToolButton* toolButton(int toolbar, const char* key) {
        return main().Toolbar[static_cast<std::size_t>(toolbar)]->findChild<QToolButton*>(QString::fromLatin1(key));
    }
    // A tool taken with a click on its button.
    void takeWithButton(const PlanTool& tool) {
        QToolButton* b = toolButton(tool.toolbar, tool.key);
        ASSERT_NE(b, nullptr) << "no button " << tool.key;
        ASSERT_TRUE(b->isEnabled() && b->isVisible()) << "the button of the " << tool.name << " tool cannot be clicked";
        click(b, b->rect().center());
    }

    // ---- the windows ---------------------------------------------------------------------
    static QWidget* shownWindow(const char* objectName) {
        for (QWidget* w : visibleWindows())
            if (w->objectName() == QLatin1String(objectName)) return w;
        return nullptr;
    }
    QWidget* printAreaFrame() {
        auto* frame = main().findChild<QWidget*>(QStringLiteral("SelPlotAreaDlg"));
        return frame && frame->isVisible() ? frame : nullptr;
    }
    // The window open now (null when it is closed).
    QWidget* shown(ToolWindow w) {
        switch (w) {
            case ToolWindow::LiveSection: return shownWindow("Pvx_CrossSection");
            case ToolWindow::JunctionWizard: return windowTitled(QStringLiteral("Junction Pipe Wizard"));
            case ToolWindow::RangeSelection: return shownWindow("Pvx_RangeSelectDlg");
            case ToolWindow::PrintArea: return printAreaFrame();
        }
        return nullptr;
    }
    QWidget* open(ToolWindow w) {
        switch (w) {
            case ToolWindow::LiveSection: chooseMenu({"Tools", "Cross Section"}); break;
            case ToolWindow::JunctionWizard: chooseMenu({"Draw", "Add Junction"}); break;
            case ToolWindow::RangeSelection: chooseMenu({"Select", "by Range"}); break;
            case ToolWindow::PrintArea:
                // File > Print Plan, then Set Print Area in the plot dialog.
                whenDialog([this](QWidget* d) { pressButton(d, "Set Print Area"); });
                chooseMenu({"File", "Print Plan"});
                break;
        }
        EXPECT_TRUE(waitFor([&] { return shown(w) != nullptr; })) << NameOf(w) << " did not open";
        settle(50);
        return shown(w);
    }
    void close(ToolWindow w, Closing how) {
        QWidget* window = shown(w);
        ASSERT_NE(window, nullptr) << NameOf(w) << " is not open";
        switch (how) {
            case Closing::TitleBar:
                ASSERT_NE(w, ToolWindow::PrintArea);
                closeByTitleBar(window);
                if (w == ToolWindow::RangeSelection && !waitFor([&] { return shown(w) == nullptr; }, 1000)) {
                    // Its title bar has no close button: the window manager
                    // leaves it open, and its Cancel is the way out.
                    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
                    pressButton(window, "Cancel");
                }
                break;
            case Closing::Escape:
                if (w == ToolWindow::LiveSection) {
                    // Escape in the section window ends its own zoom tool and
                    // leaves it open; Escape in the main window ends the plan's
                    // tool, and the section with it.
                    window->activateWindow();
                    key(Qt::Key_Escape, Qt::NoModifier, window);
                    EXPECT_NE(shown(w), nullptr) << "Escape in the section window closed it";
                    key(Qt::Key_Escape, Qt::NoModifier, &plan());
                } else if (w == ToolWindow::PrintArea) {
                    auto* box = window->findChild<QLineEdit*>(QStringLiteral("PlotCoordBox2"));
                    ASSERT_NE(box, nullptr);
                    click(box, box->rect().center());
                    key(Qt::Key_Escape, Qt::NoModifier, box);
                } else {
                    key(Qt::Key_Escape, Qt::NoModifier, window->focusWidget() ? window->focusWidget() : window);
                }
                break;
            case Closing::EscapeOnPlan:
                // Escape on the plan ends its tool and closes every other
                // window, a wizard being filled in as well.
                plan().activateWindow();
                key(Qt::Key_Escape, Qt::NoModifier, &plan());
                break;
            case Closing::OwnExit:
                if (w == ToolWindow::LiveSection) {
                    auto* section = qobject_cast<QMainWindow*>(window);
                    ASSERT_NE(section, nullptr);
                    chooseMenuOf(section, {"File", "Exit"});
                } else {
                    pressButton(window, "Cancel");
                }
                break;
        }
        EXPECT_TRUE(waitFor([&] { return shown(w) == nullptr; }, 3000)) << NameOf(w) << " stayed open";
        settle(30);
    }
    // ---- what the user finds afterwards ----------------------------------------------------
    // Every toolbar usable; the window's own tool over; of the node, pipe
    // and selection buttons only the tool in use drawn pressed; and a click
    // on Add Node taking that tool.
    void expectToolsGivenBack(ToolWindow w) {
        for (int t = 1; t <= 4; ++t)
            EXPECT_TRUE(main().Toolbar[static_cast<std::size_t>(t)]->isEnabled()) << "toolbar " << t << " stays disabled";
        const int mode = main().state().toolbarMode;
        const int own = w == ToolWindow::LiveSection      ? 21
                        : w == ToolWindow::JunctionWizard ? 108
                        : w == ToolWindow::RangeSelection ? 203
                                                          : 20;
        EXPECT_NE(mode, own) << "the plan keeps the tool of the closed window";
        const char* inUse = "";
        for (const ModeButton& m : kModeButtons)
            if (m.mode == mode) inUse = m.key;
        for (int t = 2; t <= 3; ++t)
            for (QToolButton* b : main().Toolbar[static_cast<std::size_t>(t)]->findChildren<QToolButton*>())
                if (b->isChecked() && b->objectName() != QLatin1String(inUse))
                    ADD_FAILURE() << "the button " << b->objectName().toStdString()
                                  << " is drawn pressed, but the tool in use is mode " << mode;
        if (*inUse) {
            QToolButton* b = nullptr;
            for (int t = 1; t <= 3 && !b; ++t)
                b = main().Toolbar[static_cast<std::size_t>(t)]->findChild<QToolButton*>(QString::fromLatin1(inUse));
            EXPECT_TRUE(b && b->isChecked()) << "the tool in use (" << inUse << ") is not drawn pressed";
        }
        // Add Node answers a click (released first when it is in use).
        QToolButton* add = toolButton(2, "ptadd");
        if (add->isChecked()) click(add, add->rect().center());
        click(add, add->rect().center());
        EXPECT_TRUE(add->isChecked()) << "a click on Add Node does not take the tool";
        EXPECT_EQ(main().state().toolbarMode, 101) << "a click on Add Node does not take the tool";
        // Escape on the plan ends it, and the ruler (which Escape ends only
        // while it is the tool in use) goes off, ready for the next round.
        key(Qt::Key_Escape, Qt::NoModifier, &plan());
        EXPECT_EQ(main().state().toolbarMode, 0);
        QAction* ruler = menuAction({"Tools", "Ruler"});
        ASSERT_NE(ruler, nullptr);
        if (ruler->isChecked()) chooseMenu({"Tools", "Ruler"});
    }
};

TEST_P(ScenarioToolWindows, GiveTheToolsBackHoweverClosed) {
    const Case& c = GetParam();
    start();
    openSample();
    for (const PlanTool& tool : kPlanTools) {
        SCOPED_TRACE(std::string("the ") + tool.name + " tool in use when the window opened");
        takeWithButton(tool);
        if (!open(c.window)) continue;
        close(c.window, c.closing);
        expectToolsGivenBack(c.window);
        if (HasFatalFailure()) return;
    }
    for (const PlanTool& tool : kPlanTools) {
        if (tool.menu.isEmpty()) continue;
        SCOPED_TRACE(std::string("the ") + tool.name + " tool chosen from the menu while the window was open");
        if (!open(c.window)) continue;
        chooseMenu(tool.menu);
        if (shown(c.window)) close(c.window, c.closing);
        expectToolsGivenBack(c.window);
        if (HasFatalFailure()) return;
    }
}

// The two information windows of the Show menu are made when the user first
// ticks them: they open from the menu, close from their title bar and from
// the menu, and the same window comes back. Closed from its title bar, the
// Node \ Pipe Info window unticks its item; the Shift Node Info item stays
// ticked (the choice holds for the next node shifted) until chosen again.
TEST_F(Scenario, TheInfoWindowsOpenFromTheShowMenuAndCloseFromTheTitleBarOrTheMenu) {
    start();
    openSample();
    struct Window {
        const char* objectName;
        const char* item;
        const char* title;
        bool tickKeptByTitleBar;
    };
    const Window windows[] = {
        {"Pvx_InfoNodePipe", "Node \\ Pipe Info", "Node & Pipe Info", false},
        {"Pvx_ShiftNodeDlg", "Shift Node Info", "Shift Node Pipe Lengths", true},
    };
    const auto named = [](const char* objectName) -> QWidget* {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String(objectName)) return t;
        return nullptr;
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.title);
        EXPECT_EQ(named(w.objectName), nullptr) << "made before it was asked for";
        QAction* item = menuAction({"Show", w.item});
        ASSERT_NE(item, nullptr);
        chooseMenu({"Show", w.item});
        ASSERT_TRUE(waitFor([&] { return named(w.objectName) && named(w.objectName)->isVisible(); }));
        QWidget* first = named(w.objectName);
        EXPECT_EQ(first->windowTitle(), QString::fromUtf8(w.title));
        EXPECT_TRUE(item->isChecked());
        EXPECT_GT(first->width(), 100);

        closeByTitleBar(first);
        EXPECT_TRUE(waitFor([&] { return !first->isVisible(); }, 3000)) << "the title bar left it open";
        EXPECT_EQ(item->isChecked(), w.tickKeptByTitleBar);
        if (w.tickKeptByTitleBar) {
            chooseMenu({"Show", w.item});
            EXPECT_FALSE(item->isChecked());
            EXPECT_FALSE(first->isVisible());
        }

        chooseMenu({"Show", w.item});
        ASSERT_TRUE(waitFor([&] { return first->isVisible(); })) << "ticked again, it did not come back";
        EXPECT_EQ(named(w.objectName), first);
        chooseMenu({"Show", w.item});
        EXPECT_TRUE(waitFor([&] { return !first->isVisible(); }, 3000)) << "unticked, it stayed open";
        EXPECT_FALSE(item->isChecked());
    }
}

const Case kCases[] = {
    {ToolWindow::LiveSection, Closing::TitleBar},    {ToolWindow::LiveSection, Closing::Escape},
    {ToolWindow::LiveSection, Closing::OwnExit},     {ToolWindow::JunctionWizard, Closing::TitleBar},
    {ToolWindow::JunctionWizard, Closing::Escape},   {ToolWindow::JunctionWizard, Closing::OwnExit},
    {ToolWindow::JunctionWizard, Closing::EscapeOnPlan},
    {ToolWindow::RangeSelection, Closing::TitleBar}, {ToolWindow::RangeSelection, Closing::Escape},
    {ToolWindow::RangeSelection, Closing::OwnExit},  {ToolWindow::PrintArea, Closing::Escape},
    {ToolWindow::PrintArea, Closing::OwnExit},
};

INSTANTIATE_TEST_SUITE_P(ToolWindows, ScenarioToolWindows, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(NameOf(info.param.window)) + NameOf(info.param.closing);
                         });

}  // namespace
}  // namespace fluvanta::scenario
