// The clash map's tools: buttons, zoom window, picking clashes and pipes.
#include "reports/clash/ClashMapTools.h"

#include <gtest/gtest.h>

#include "ClashTestSupport.h"
#include "reports/clash/ClashDetection.h"
#include "reports/clash/ClashReportWindow.h"

namespace fluvanta::reports {
namespace {

using test::kE0;
using test::kN0;

class ClashMapToolsTest : public ::testing::Test {
protected:
    test::ClashNetwork net;
    ClashReportWindow w;
    ClashMapTools tools;
    void SetUp() override {
        // A foul main along the road crossed by two storm laterals at (10,0) and (30,0).
        net.nodes({{"MH1", 0, 0}, {"MH2", 40, 0}, {"MH3", 10, -10}, {"MH4", 10, 10}, {"MH5", 30, -10},
                   {"MH6", 30, 10}});
        net.pipes({{"MH2", "MH1", "P300"}, {"MH4", "MH3", "P225"}, {"MH6", "MH5", "P225"}});
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, w);
        ASSERT_EQ(w.seriesLV.size(), 2u);
    }
    std::vector<bool> selection() const {
        auto s = w.selected;
        s.resize(w.seriesLV.size(), false);
        return s;
    }
};

TEST_F(ClashMapToolsTest, ButtonsPressReleaseAndReplaceEachOther) {
    struct Step { const char* key; const char* pressed; const char* status; };
    const Step steps[] = {
        {"zoomin", "zoomin", ""},
        {"zoomin", "selectpt", ""},  // a second press releases it
        {"pan", "pan", ""},
        {"selectPipe", "selectPipe", "Click to select clash intersections along a pipe."},
        {"selectNode", "selectNode", "Click drawing to select clash intersection in list box."},
        {"selectNode", "selectpt", ""},
        {"zoomreal", "zoomreal", ""},
        {"selectpt", "selectpt", ""},
    };
    for (const Step& s : steps) {
        tools.ButtonClick(s.key, w);
        EXPECT_EQ(tools.PressedKey(), s.pressed) << s.key;
        EXPECT_EQ(tools.statusText, s.status) << s.key;
    }
}

TEST_F(ClashMapToolsTest, TheZoomWindowTakesTwoClicksAndAddsATenthAllRound) {
    tools.ButtonClick("zoomin", w);
    EXPECT_FALSE(tools.Click(kE0 + 20, kN0 + 5, 1, w));
    EXPECT_TRUE(tools.HasBand());
    tools.PointerMoved(kE0 + 25, kN0 - 1);
    EXPECT_DOUBLE_EQ(tools.mapLastX, kE0 + 25);
    EXPECT_DOUBLE_EQ(tools.mapFirstY, kN0 + 5);
    EXPECT_TRUE(tools.Click(kE0 + 10, kN0 - 5, 1, w));  // corners in either order
    EXPECT_DOUBLE_EQ(w.mapMinX, kE0 + 9);
    EXPECT_DOUBLE_EQ(w.mapMaxX, kE0 + 21);
    EXPECT_DOUBLE_EQ(w.mapMinY, kN0 - 6);
    EXPECT_DOUBLE_EQ(w.mapMaxY, kN0 + 6);
    EXPECT_FALSE(tools.HasBand());
    EXPECT_EQ(tools.PressedKey(), "selectpt");  // one window ends the tool
    tools.ButtonClick("zoomextents", w);
    EXPECT_DOUBLE_EQ(w.mapMinX, w.lockMinX);
    EXPECT_DOUBLE_EQ(w.mapMaxY, w.lockMaxY);
}

TEST_F(ClashMapToolsTest, EscapeDropsTheBandAndTheTool) {
    tools.ButtonClick("zoomin", w);
    tools.Click(kE0 + 20, kN0 + 5, 1, w);
    const double before = w.mapMinX;
    tools.Escape();
    EXPECT_FALSE(tools.HasBand());
    EXPECT_EQ(tools.PressedKey(), "selectpt");
    EXPECT_EQ(tools.mapFirstX, kNoMapPoint);
    EXPECT_FALSE(tools.Click(kE0 + 10, kN0 - 5, 1, w));  // a click after Escape zooms nothing
    EXPECT_DOUBLE_EQ(w.mapMinX, before);
}

TEST_F(ClashMapToolsTest, TheClashToolTogglesTheNearestClashHoweverFar) {
    struct Case { double e, n; std::vector<bool> after; };
    const Case cases[] = {
        {29, 1, {false, true}},
        {500, 400, {false, false}},  // far off: still the nearest (row 2), now unselected
        {20, 0, {true, false}},      // equally far from both: the earlier row
    };
    for (const Case& c : cases) {
        tools.ButtonClick("selectNode", w);
        EXPECT_TRUE(tools.Click(kE0 + c.e, kN0 + c.n, 1, w));
        EXPECT_EQ(selection(), c.after) << c.e;
        EXPECT_EQ(tools.PressedKey(), "selectpt");
    }
}

TEST_F(ClashMapToolsTest, ThePipeToolSelectsEveryClashAlongThePickedPipe) {
    struct Case { double e, n; std::vector<bool> expected; };
    const Case cases[] = {
        {20, 0.3, {true, true}},    // the main: both crossings
        {10.2, 6, {true, false}},   // the first lateral
        {29.8, -7, {false, true}},  // the second lateral
        {20, 8, {false, false}},    // nothing within reach
    };
    for (const Case& c : cases) {
        tools.ButtonClick("clearAll", w);
        tools.ButtonClick("selectPipe", w);
        const bool any = c.expected[0] || c.expected[1];
        EXPECT_EQ(tools.Click(kE0 + c.e, kN0 + c.n, 1, w), any);
        EXPECT_EQ(selection(), c.expected) << c.e << "," << c.n;
        EXPECT_EQ(tools.PressedKey(), "selectPipe");  // the pipe tool stays until released
    }
    w.SelectAllClashes(true);
    tools.ButtonClick("clearAll", w);
    EXPECT_EQ(w.SelectedCount(), 0);
    EXPECT_EQ(tools.PressedKey(), "selectpt");
}

TEST_F(ClashMapToolsTest, SelectToolsNeedAClashAndOtherToolsIgnoreClicks) {
    tools.ButtonClick("pan", w);
    EXPECT_FALSE(tools.Click(kE0 + 29, kN0, 1, w));
    EXPECT_EQ(w.SelectedCount(), 0);
    w.SetClashes({});
    tools.ButtonClick("selectNode", w);
    EXPECT_EQ(tools.PressedKey(), "pan");  // an empty list starts no select tool
    tools.ButtonClick("selectPipe", w);
    EXPECT_EQ(tools.PressedKey(), "pan");
}

}  // namespace
}  // namespace fluvanta::reports
