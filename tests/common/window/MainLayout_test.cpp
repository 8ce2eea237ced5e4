// Where the main window's controls stand.
#include <gtest/gtest.h>

#include "common/window/MainLayout.h"

using namespace fluvanta;

namespace {
LayoutMetrics Metrics(double width, double height) {
    LayoutMetrics m;
    m.scaleWidth = width;
    m.scaleHeight = height;
    m.toolbarWidth = {0, 2000, 2800, 2800, 800};
    m.toolbarHeight = {0, 390, 390, 390, 390};
    m.frameGroundWidth = 4000;
    m.frameCadWidth = 2500;
    m.statusBarHeight = 330;
    m.resizebarHeight = 60;
    return m;
}
}  // namespace

TEST(MainLayoutTest, WorkingHeightRoundsHalvesToEven) {
    LayoutMetrics m = Metrics(10000, 9000);
    EXPECT_DOUBLE_EQ(WorkingHeight(m), 9000 - 60 - 390 - 4 - 330);
    m.statusBarHeight = 330.5;  // 8215.5 -> 8216
    EXPECT_DOUBLE_EQ(WorkingHeight(m), 8216);
    m.statusBarHeight = 331.5;  // 8214.5 -> 8214
    EXPECT_DOUBLE_EQ(WorkingHeight(m), 8214);
}

TEST(MainLayoutTest, AResize) {
    const LayoutMetrics m = Metrics(12000, 9000);
    const MainLayout l = ResizeLayout(MainLayout{}, m, 0.7f);
    const double w = 9000 - 60 - 390 - 4 - 330;  // 8216
    EXPECT_DOUBLE_EQ(l.toolbar[1].left, 60);
    EXPECT_DOUBLE_EQ(l.toolbar[2].left, 60 + 2000 + 30);
    EXPECT_DOUBLE_EQ(l.toolbar[4].left, 60 + 2000 + 30 + 2800 + 30 + 2800 + 30);
    EXPECT_DOUBLE_EQ(l.frameGround.left, l.toolbar[4].left + 800 + 30);
    EXPECT_DOUBLE_EQ(l.frameCad.left, l.frameGround.left + 4000 + 30);
    EXPECT_DOUBLE_EQ(l.picMain.top, 420);
    EXPECT_DOUBLE_EQ(l.picMain.width, 12000);
    EXPECT_DOUBLE_EQ(l.picMain.height, 5751);  // 0.7 x 8216 = 5751.2
    EXPECT_LT(std::abs(l.picMain.height - 0.7 * w), 1);
    EXPECT_DOUBLE_EQ(l.resizebar.top, 420 + 5751 + 1);
    EXPECT_DOUBLE_EQ(l.resizebar.left, -10000);
    EXPECT_DOUBLE_EQ(l.resizebar.width, 32000);
    EXPECT_DOUBLE_EQ(l.fpS.top, l.resizebar.top + 60 + 1);
    EXPECT_DOUBLE_EQ(l.statusBar.top, 9000 - 330);
    EXPECT_DOUBLE_EQ(l.fpS.height, l.statusBar.top - (l.fpS.top - 1));
    EXPECT_DOUBLE_EQ(l.msgPanelWidth, 6000);
}

TEST(MainLayoutTest, AWindowTooLowStillGivesPositiveHeights) {
    const MainLayout l = ResizeLayout(MainLayout{}, Metrics(6000, 500), 0.7f);
    EXPECT_GE(l.picMain.height, 0);
    EXPECT_GE(l.fpS.height, 0);
}

TEST(MainLayoutTest, TheFirstLayoutGivesTheRatioThatLasts) {
    const LayoutMetrics m = Metrics(12000, 9000);
    MainLayout start;
    start.toolbar[4] = {123, 0, 800, 390};
    const ArrangedLayout a = ArrangeLayout(start, m, 0.5f);
    EXPECT_DOUBLE_EQ(a.layout.picMain.top, 391);
    EXPECT_DOUBLE_EQ(a.layout.picMain.height, 4108);
    EXPECT_DOUBLE_EQ(a.layout.toolbar[4].left, 123);  // not moved
    EXPECT_DOUBLE_EQ(a.layout.frameGround.left, 60 + 2000 + 30 + 2800 + 30 + 2800 + 30);
    EXPECT_DOUBLE_EQ(a.layout.picMain.left, 0);
    EXPECT_DOUBLE_EQ(a.layout.fpS.left, 0);
    // The plan and the grid as wide as the window, the splitter 10000 twips
    // to the left of the plan.
    EXPECT_DOUBLE_EQ(a.layout.picMain.width, 12000);
    EXPECT_DOUBLE_EQ(a.layout.fpS.width, 12000);
    EXPECT_DOUBLE_EQ(a.layout.resizebar.left, -10000);
    // Below the plan (391 + 4108): the splitter one twip on, the grid one
    // twip below the splitter, down to the status bar at 9000 - 330.
    EXPECT_DOUBLE_EQ(a.layout.resizebar.top, 4108 + 391 + 1);
    EXPECT_DOUBLE_EQ(a.layout.fpS.top, 60 + 4500 + 1);
    EXPECT_DOUBLE_EQ(a.layout.fpS.height, 8670 - (4561 - 1));
    EXPECT_FLOAT_EQ(a.planRatio, static_cast<float>(4108.0 / (9000 - 390 - 60 - 4 - 330)));
    // Laid out again with that ratio, the plan keeps its height.
    const MainLayout again = ResizeLayout(a.layout, m, a.planRatio);
    EXPECT_DOUBLE_EQ(again.picMain.height, 4108);
}

TEST(MainLayout, ArrangedInAWindowWithNoRoomYetKeepsTheStartRatio) {
    for (double height : {0.0, 300.0, 784.0}) {
        const ArrangedLayout a = ArrangeLayout(MainLayout{}, Metrics(12000, height), 0.55f);
        EXPECT_FLOAT_EQ(a.planRatio, 0.55f) << height;
    }
    // One twip of room is room: the plan takes it (0.55 rounded up), all of it.
    const ArrangedLayout a = ArrangeLayout(MainLayout{}, Metrics(12000, 785), 0.55f);
    EXPECT_DOUBLE_EQ(a.layout.picMain.height, 1);
    EXPECT_FLOAT_EQ(a.planRatio, 1.0f);
}

TEST(MainLayoutTest, SplitterDrops) {
    const LayoutMetrics m = Metrics(12000, 9000);
    const MainLayout l = ResizeLayout(MainLayout{}, m, 0.5f);
    const double share = 9000 - 390 - 60 - 330 - 4;
    SplitterDrop d = SplitterDropOnPlan(l, m, 3000, 20);
    EXPECT_DOUBLE_EQ(d.barTop, 2980);
    EXPECT_FLOAT_EQ(d.planRatio, static_cast<float>(2980 / share));
    d = SplitterDropOnPlan(l, m, 10, 20);  // above the picture's top
    EXPECT_DOUBLE_EQ(d.barTop, 3);
    d = SplitterDropOnGrid(l, m, 100, 20);
    EXPECT_DOUBLE_EQ(d.barTop, l.picMain.height + 2 + 60 - 20 + 100);
    d = SplitterDropOnGrid(l, m, 50000, 20);  // below the status bar
    EXPECT_DOUBLE_EQ(d.barTop, l.statusBar.top - 60 - 1);
    // A window with no height below its toolbar (or less than none) has no
    // share to give: no ratio, rather than an endless or a negative one.
    for (double inside : {390.0 + 60 + 330 + 4, 300.0}) {
        const LayoutMetrics low = Metrics(12000, inside);
        EXPECT_EQ(SplitterDropOnPlan(l, low, 3000, 20).planRatio, 0) << inside;
        EXPECT_EQ(SplitterDropOnGrid(l, low, 100, 20).planRatio, 0) << inside;
    }
    // One twip of room is a share: a bar dropped one twip down takes it all.
    EXPECT_FLOAT_EQ(SplitterDropOnPlan(l, Metrics(12000, 785), 21, 20).planRatio, 1.0f);
}

TEST(MainLayoutTest, TheFirstToolbarAloneSetsThePlansTopAndEveryToolbarStandsAtTheTop) {
    LayoutMetrics m = Metrics(12000, 9000);
    m.toolbarHeight = {0, 390, 450, 420, 400};  // only the first one counts
    const MainLayout l = ResizeLayout(MainLayout{}, m, 0.5f);
    EXPECT_DOUBLE_EQ(WorkingHeight(m), 9000 - 60 - 390 - 4 - 330);
    EXPECT_DOUBLE_EQ(l.picMain.top, 390 + 30);
    EXPECT_DOUBLE_EQ(l.picMain.height, 4108);  // 0.5 x 8216
    for (int t = 1; t <= 4; ++t) EXPECT_DOUBLE_EQ(l.toolbar[static_cast<std::size_t>(t)].top, 0) << t;
    EXPECT_DOUBLE_EQ(l.frameGround.top, 0);
    EXPECT_DOUBLE_EQ(l.frameCad.top, 0);
    const ArrangedLayout a = ArrangeLayout(MainLayout{}, m, 0.5f);
    EXPECT_DOUBLE_EQ(a.layout.picMain.top, 391);
    EXPECT_DOUBLE_EQ(a.layout.statusBar.top, 9000 - 330);
    EXPECT_DOUBLE_EQ(a.layout.frameCad.top, 0);
    // The plan's share is measured below the first toolbar too: 9000 - 390 -
    // 60 - 4 - 330 = 8216, so a plan 4108 high holds half of it.
    EXPECT_FLOAT_EQ(a.planRatio, 0.5f);
    EXPECT_FLOAT_EQ(SplitterDropOnPlan(l, m, 3000, 20).planRatio, static_cast<float>(2980.0 / 8216));
    // The status bar spans the window from its left edge.
    EXPECT_DOUBLE_EQ(l.statusBar.left, 0);
    EXPECT_DOUBLE_EQ(a.layout.statusBar.left, 0);
}

TEST(MainLayoutTest, SplitterDropsAtTheirLimits) {
    const LayoutMetrics m = Metrics(12000, 9000);
    const MainLayout l = ResizeLayout(MainLayout{}, m, 0.5f);  // plan 4108 high, status bar at 8670
    // One twip below the top is a place of its own; only at or above the
    // top does the bar go to 3 twips.
    EXPECT_DOUBLE_EQ(SplitterDropOnPlan(l, m, 21, 20).barTop, 1);
    EXPECT_DOUBLE_EQ(SplitterDropOnPlan(l, m, 20, 20).barTop, 3);
    // Dropped exactly on the status bar's top: kept one twip above it.
    EXPECT_DOUBLE_EQ(SplitterDropOnGrid(l, m, 8670 - 4108 - 62 + 20, 20).barTop, 8670 - 60 - 1);
    EXPECT_DOUBLE_EQ(SplitterDropOnGrid(l, m, 8670 - 4108 - 62 + 19, 20).barTop, 8669);
}
