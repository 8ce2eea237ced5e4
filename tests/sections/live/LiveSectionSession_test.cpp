// Live sectioning on the main window: Tools > Cross Section, the plan's
// section line taking sections into the window, and the window's closing.
#include "sections/live/LiveSectionSession.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/commands/CommandRegistry.h"
#include "common/window/MainMenus.h"
#include "common/geometry/PlaneGeometry.h"
#include "plan/tools/PlanToolTestSupport.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "sections/live/LiveSectionTestSupport.h"

namespace fluvanta::test {
namespace {

// The window as a host keeps it: shown or not, and the flushes it owes.
class HeadlessSectionHost : public sections::LiveSectionHost {
public:
    sections::LiveSectionWindow& window(MainWindowState&) override {
        if (!logic) {
            logic.emplace(state);
            logic->setView(&view);
        }
        return *logic;
    }
    sections::LiveSectionWindow* current() override { return logic ? &*logic : nullptr; }
    void show(MainWindowState&) override { visible = true; }
    bool showing() const override { return visible; }
    void close() override {
        if (!logic) return;
        logic->Form_Unload(ini);
        visible = false;
    }
    void scheduleFlush() override { ++flushes; }

    sections::LiveSectionState state;
    sections::test::RecordingSectionView view;
    std::optional<sections::LiveSectionWindow> logic;
    bool visible = false;
    int flushes = 0;
    std::string ini;
};

class LiveSectionSessionTest : public PlanToolTest {
protected:
    void SetUp() override {
        PlanToolTest::SetUp();
        sections::InstallLiveSectionHooks(host);
    }
    void TearDown() override {
        sections::RemoveLiveSectionHooks();
        PlanToolTest::TearDown();
    }
    HeadlessSectionHost host;
};

TEST_F(LiveSectionSessionTest, DraggingALineAcrossAPipeShowsItsSection) {
    startWithSample();
    host.ini = window().fluvantaIni();
    // A line square across the middle of the first pipe, 6 m long.
    double ue = 0, un = 0, de = 0, dn = 0;
    ASSERT_TRUE(FindNodeXY(g().text(kPipesSheet, gColPipeUpId, 1), g(), ue, un));
    ASSERT_TRUE(FindNodeXY(g().text(kPipesSheet, gColPipeDownId, 1), g(), de, dn));
    double bearing = 0, length = 0;
    Join(ue, un, de, dn, bearing, length);
    double me = 0, mn = 0, se = 0, sn = 0, ee = 0, en = 0;
    Polar(ue, un, bearing, length / 2, me, mn);
    Polar(me, mn, bearing - M_PI / 2, 3, se, sn);
    Polar(me, mn, bearing + M_PI / 2, 3, ee, en);

    gSectionHandleSize = 0;
    window().Mnu_Tools_Click(gMnuToolsCrossSection);
    ASSERT_TRUE(host.visible);
    EXPECT_EQ(window().toolbarMode, kToolSection);
    EXPECT_EQ(view->panelText(kPanelMsg),
              "Click once to denote the start of the section and a second time to denote the end of the section.");
    EXPECT_FALSE(window().toolbars.enabled(2));
    EXPECT_FALSE(window().toolbars.enabled(3));
    EXPECT_GT(host.state.gSectionPipes.size(), 0u);
    // Handles sized to a 120th of the plan's height.
    EXPECT_DOUBLE_EQ(gSectionHandleSize, std::fabs(canvas().ScaleHeight()) / 120);
    host.logic->viewTicks[sections::LiveSectionWindow::kLineIntersections] = true;

    plan().picMain_MouseUp(kLeftButton, float(se), float(sn));
    plan().picMain_MouseMove(0, float(ee), float(en));
    plan().picMain_MouseUp(kLeftButton, float(ee), float(en));
    ASSERT_TRUE(gSectionEndSet);
    EXPECT_EQ(host.flushes, 1);
    host.logic->flushPending();
    ASSERT_GE(host.state.gSectionCrossCount, 1);
    EXPECT_NEAR(host.state.gSectionChainage[1], 3, 0.01);  // floats of the plan's mouse
    EXPECT_EQ(host.state.crossings[1].label,
              UCase(g().text(kPipesSheet, gColPipeDownId, 1) + "~" + g().text(kPipesSheet, gColPipeUpId, 1)));

    // A refresh asked for by the models window takes the line again, at
    // the exaggeration now in the box.
    host.logic->ExagerateBox = "2";
    const double level = host.state.crossings[1].level;
    gCommands.refreshCrossSection(window());
    EXPECT_NEAR(host.state.gSectionLevelPlotted[1], 2 * level, 1e-9);

    // Moves over the plan mark the cursor once the window takes them.
    host.logic->viewTicks[sections::LiveSectionWindow::kCursorPosition] = true;
    plan().picMain_MouseMove(0, float(me), float(mn));
    plan().picMain_MouseMove(0, float(me), float(mn));
    EXPECT_EQ(host.flushes, 2);  // one flush for both moves
    host.logic->flushPending();
    ASSERT_TRUE(host.logic->cursorMarker);
    EXPECT_NEAR(*host.logic->cursorMarker, 3, 0.01);

    // Tools > Cross Section again closes it: the plan gets its tools back.
    window().Mnu_Tools_Click(gMnuToolsCrossSection);
    EXPECT_FALSE(host.visible);
    EXPECT_EQ(window().toolbarMode, kToolNone);
    EXPECT_EQ(view->panelText(kPanelMsg), "");
    EXPECT_TRUE(window().toolbars.enabled(2));
    EXPECT_TRUE(window().toolbars.enabled(3));
    EXPECT_FALSE(gSectionStartSet);
    EXPECT_EQ(host.state.gSectionPipes.size(), 0u);
    EXPECT_EQ(host.state.gSectionCrossCount, 0);
    EXPECT_EQ(host.state.gLastSectionStartEast, 0);
    // Its settings were written.
    EXPECT_TRUE(ProfileValue(window().fluvantaIni(), "live sections", "line intersections").has_value());
}

// A level typed into the Pipes sheet while the window stands open with a
// section across the first pipe's middle: the window is asked once to take
// the section again, and the crossing then has the level halfway between the
// pipe's new up outlet level and its down level. Once the window has closed
// an edit asks nothing of it.
TEST_F(LiveSectionSessionTest, ALevelTypedWhileTheWindowIsOpenIsTakenIntoTheSection) {
    startWithSample();
    host.ini = window().fluvantaIni();
    double ue = 0, un = 0, de = 0, dn = 0;
    ASSERT_TRUE(FindNodeXY(g().text(kPipesSheet, gColPipeUpId, 1), g(), ue, un));
    ASSERT_TRUE(FindNodeXY(g().text(kPipesSheet, gColPipeDownId, 1), g(), de, dn));
    double bearing = 0, length = 0;
    Join(ue, un, de, dn, bearing, length);
    double me = 0, mn = 0, se = 0, sn = 0, ee = 0, en = 0;
    Polar(ue, un, bearing, length / 2, me, mn);
    Polar(me, mn, bearing - M_PI / 2, 3, se, sn);
    Polar(me, mn, bearing + M_PI / 2, 3, ee, en);
    window().Mnu_Tools_Click(gMnuToolsCrossSection);
    ASSERT_TRUE(host.visible);
    host.logic->viewTicks[sections::LiveSectionWindow::kLineIntersections] = true;
    plan().picMain_MouseUp(kLeftButton, float(se), float(sn));
    plan().picMain_MouseMove(0, float(ee), float(en));
    plan().picMain_MouseUp(kLeftButton, float(ee), float(en));
    host.logic->flushPending();
    ASSERT_EQ(host.state.gSectionCrossCount, 1);
    const double down = LeadingNumber(g().text(kPipesSheet, gColPipeDownOutlet, 1));
    const double up = LeadingNumber(g().text(kPipesSheet, gColPipeUpOutlet, 1));
    ASSERT_NEAR(host.state.crossings[1].level, (up + down) / 2, 0.01);

    const int flushes = host.flushes;
    g().setText(kPipesSheet, gColPipeUpOutlet, 1, Format(up + 0.3, "0.000"));
    g().setText(kPipesSheet, gColPipeUpOutlet, 1, Format(up + 0.5, "0.000"));  // still one request
    EXPECT_EQ(host.flushes, flushes + 1);
    host.logic->flushPending();
    ASSERT_EQ(host.state.gSectionCrossCount, 1);
    EXPECT_NEAR(host.state.crossings[1].level, (up + 0.5 + down) / 2, 0.01);

    window().Mnu_Tools_Click(gMnuToolsCrossSection);
    ASSERT_FALSE(host.visible);
    g().setText(kPipesSheet, gColPipeUpOutlet, 1, Format(up, "0.000"));
    EXPECT_EQ(host.flushes, flushes + 1);
}

TEST_F(LiveSectionSessionTest, HooksAnswerNotShowingWithoutTheWindow) {
    startWithSample();
    EXPECT_FALSE(gCommands.crossSectionShowing());
    EXPECT_FALSE(gPlanDialogs.sectionSnapToPoint());
    gPlanDialogs.calcAndDrawSection(0, 0, 1, 1);  // nothing happens
    gPlanDialogs.showSectionCursorPosition(0, 0);
    EXPECT_EQ(host.flushes, 0);
    gCommands.refreshCrossSection(window());
}

}  // namespace
}  // namespace fluvanta::test
