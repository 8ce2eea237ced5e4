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

// A click as the map gives it: press, release, click.
bool ClickAt(ClashMapTools& tools, ClashReportWindow& w, double x, double y, double reach = 1) {
    tools.MouseDown(kMapLeftButton, x, y);
    bool changed = tools.MouseUp(kMapLeftButton, x, y, w);
    changed = tools.Click(x, y, reach, w) || changed;
    return changed;
}

TEST_F(ClashMapToolsTest, ButtonsPressReleaseAndReplaceEachOther) {
    struct Step { const char* key; const char* pressed; int tool; const char* status; };
    const Step steps[] = {
        {"zoomin", "zoomin", kMapToolZoomIn, ""},
        {"zoomin", "selectpt", kMapToolNone, ""},  // released: "selectpt" goes down
        {"pan", "pan", kMapToolPan, ""},
        {"pan", "", kMapToolNone, ""},             // released: no button down
        {"zoomreal", "zoomreal", kMapToolZoomReal, ""},
        {"zoomreal", "", kMapToolNone, ""},
        {"selectPipe", "selectPipe", kMapToolSelectPipe, "Click to select clash intersections along a pipe."},
        {"selectNode", "selectNode", kMapToolSelectNode, "Click drawing to select clash intersection in list box."},
        {"selectNode", "selectpt", kMapToolNone, ""},
        {"selectpt", "", kMapToolNone, ""},        // "selectpt" down: released
        {"selectpt", "selectpt", kMapToolNone, ""},
        {"clearAll", "selectpt", kMapToolNone, ""},
        {"zoomextents", "selectpt", kMapToolNone, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        tools.ButtonClick(s.key, w);
        EXPECT_EQ(tools.PressedKey(), s.pressed);
        EXPECT_EQ(tools.mapTool, s.tool);
        EXPECT_EQ(tools.statusText, s.status);
    }
    struct Tip { const char* key; const char* tip; };
    const Tip tips[] = {{"selectpt", ""},
                        {"zoomin", "Click to draw zoom window."},
                        {"zoomreal", "Click to zoom in/out."},
                        {"zoomextents", "Click to zoom to drawing extents."},
                        {"pan", "Click to pan drawing."},
                        {"selectPipe", "Click to select clash intersections along a pipe."},
                        {"selectNode", "Click to select/unselect a clash intersection."},
                        {"clearAll", "Click to unselect all clash intersections."}};
    for (const Tip& t : tips) EXPECT_EQ(ClashMapTools::ToolTip(t.key), t.tip) << t.key;
}

TEST_F(ClashMapToolsTest, TheZoomWindowTakesTwoClicksAndAddsATenthAllRound) {
    tools.ButtonClick("zoomin", w);
    EXPECT_FALSE(ClickAt(tools, w, kE0 + 20, kN0 + 5));
    EXPECT_TRUE(tools.HasBand());
    tools.MouseMove(kMapNoButton, kE0 + 25, kN0 - 1, w);
    EXPECT_DOUBLE_EQ(tools.mapLastX, kE0 + 25);
    EXPECT_DOUBLE_EQ(tools.mapFirstY, kN0 + 5);
    EXPECT_TRUE(ClickAt(tools, w, kE0 + 10, kN0 - 5));  // corners in either order
    EXPECT_DOUBLE_EQ(w.mapMinX, kE0 + 9);
    EXPECT_DOUBLE_EQ(w.mapMaxX, kE0 + 21);
    EXPECT_DOUBLE_EQ(w.mapMinY, kN0 - 6);
    EXPECT_DOUBLE_EQ(w.mapMaxY, kN0 + 6);
    EXPECT_FALSE(tools.HasBand());
    EXPECT_EQ(tools.PressedKey(), "selectpt");  // one window ends the tool
    // Two clicks on one point: a window 0.001 across, a tenth added.
    tools.ButtonClick("zoomin", w);
    ClickAt(tools, w, kE0 + 3, kN0 + 3);
    ClickAt(tools, w, kE0 + 3, kN0 + 3);
    EXPECT_NEAR(w.mapMaxX - w.mapMinX, 0.0012, 1e-9);
    EXPECT_NEAR(w.mapMaxY - w.mapMinY, 0.0012, 1e-9);
    EXPECT_NEAR(w.mapMinX, kE0 + 3 - 0.0006, 1e-7);
    // Extents: the checked area with a twentieth all round.
    tools.ButtonClick("zoomextents", w);
    const double across = w.lockMaxX - w.lockMinX, up = w.lockMaxY - w.lockMinY;
    EXPECT_DOUBLE_EQ(w.mapMinX, w.lockMinX - 0.05 * across);
    EXPECT_DOUBLE_EQ(w.mapMaxY, w.lockMaxY + 0.05 * up);
}

// Realtime zoom and pan act on the first move of a drag and then on one
// move in three; zoom keeps the view's middle, pan the grabbed point under
// the pointer. A left release ends a pan drag; a right release ends either tool.
TEST_F(ClashMapToolsTest, DragsZoomAndPanOnOneMoveInThree) {
    w.mapMinX = kE0, w.mapMaxX = kE0 + 40, w.mapMinY = kN0 - 10, w.mapMaxY = kN0 + 10;
    tools.ButtonClick("zoomreal", w);
    tools.MouseDown(kMapLeftButton, kE0 + 20, kN0);
    struct Move { double y; double width; };
    const Move moves[] = {
        {1, 36},     // up: 0.9
        {2, 36},     // skipped
        {3, 36},     // skipped
        {4, 32.4},   // up again: 0.9
        {4, 32.4},   // skipped
        {3, 32.4},   // skipped
        {2, 35.64},  // down: 1.1
        {2, 35.64},  // skipped
        {2, 35.64},  // skipped
        {2, 35.64},  // level: no change
    };
    for (const Move& m : moves) {
        tools.MouseMove(kMapLeftButton, kE0 + 20, kN0 + m.y, w);
        EXPECT_NEAR(w.mapMaxX - w.mapMinX, m.width, 1e-9) << m.y;
        EXPECT_NEAR((w.mapMinX + w.mapMaxX) / 2, kE0 + 20, 1e-9);
    }
    tools.MouseUp(kMapLeftButton, kE0 + 20, kN0, w);
    EXPECT_TRUE(tools.mapDragging);  // the zoom goes on while the left button is held
    EXPECT_TRUE(tools.MouseUp(kMapRightButton, kE0 + 20, kN0, w));
    EXPECT_EQ(tools.mapTool, kMapToolNone);
    EXPECT_EQ(tools.PressedKey(), "");

    w.mapMinX = kE0, w.mapMaxX = kE0 + 40, w.mapMinY = kN0 - 10, w.mapMaxY = kN0 + 10;
    tools.ButtonClick("pan", w);
    tools.MouseDown(kMapLeftButton, kE0 + 10, kN0);
    tools.MouseMove(kMapLeftButton, kE0 + 13, kN0 + 1, w);  // the grabbed point follows: the view moves back
    EXPECT_DOUBLE_EQ(w.mapMinX, kE0 - 3);
    EXPECT_DOUBLE_EQ(w.mapMinY, kN0 - 11);
    tools.MouseMove(kMapLeftButton, kE0 + 20, kN0, w);  // skipped
    EXPECT_DOUBLE_EQ(w.mapMinX, kE0 - 3);
    tools.MouseUp(kMapLeftButton, kE0 + 20, kN0, w);
    EXPECT_FALSE(tools.mapDragging);
    EXPECT_EQ(tools.PressedKey(), "pan");  // the tool stays
    tools.MouseUp(kMapRightButton, kE0 + 20, kN0, w);
    EXPECT_EQ(tools.PressedKey(), "");
}

TEST_F(ClashMapToolsTest, EscapeDropsTheBandAndTheTool) {
    tools.ButtonClick("zoomin", w);
    ClickAt(tools, w, kE0 + 20, kN0 + 5);
    const double before = w.mapMinX;
    tools.Escape();
    EXPECT_FALSE(tools.HasBand());
    EXPECT_EQ(tools.PressedKey(), "");
    EXPECT_EQ(tools.mapTool, kMapToolNone);
    EXPECT_EQ(tools.mapFirstX, kNoMapPoint);
    EXPECT_FALSE(ClickAt(tools, w, kE0 + 10, kN0 - 5));  // a click after Escape zooms nothing
    EXPECT_DOUBLE_EQ(w.mapMinX, before);
}

// The focus mark follows the pointer to the nearest clash however far; a
// click toggles the clash under it and ends the tool.
TEST_F(ClashMapToolsTest, TheClashToolTogglesTheFocusedClashHoweverFar) {
    struct Case { double e, n; int focus; std::vector<bool> after; };
    const Case cases[] = {
        {29, 1, 2, {false, true}},
        {500, 400, 2, {false, false}},  // far off: still the nearest (row 2), now unselected
        {20, 0, 1, {true, false}},      // equally far from both: the earlier row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        tools.ButtonClick("selectNode", w);
        tools.MouseMove(kMapNoButton, kE0 + c.e, kN0 + c.n, w);
        EXPECT_EQ(tools.hoverRow, c.focus);
        EXPECT_TRUE(ClickAt(tools, w, kE0 + 1000, kN0 + 1000));  // wherever the click lands
        EXPECT_EQ(selection(), c.after);
        EXPECT_EQ(tools.PressedKey(), "selectpt");
        EXPECT_EQ(tools.hoverRow, 0);
    }
    // A click before the pointer moved over the map: nothing selected, the tool ends.
    tools.ButtonClick("selectNode", w);
    EXPECT_FALSE(ClickAt(tools, w, kE0 + 10, kN0));
    EXPECT_EQ(selection(), (std::vector<bool>{true, false}));
    EXPECT_EQ(tools.PressedKey(), "selectpt");
    // With no tool a click, a drag or a move does nothing.
    EXPECT_FALSE(ClickAt(tools, w, kE0 + 30, kN0));
    EXPECT_FALSE(tools.MouseMove(kMapNoButton, kE0 + 30, kN0, w));
    EXPECT_EQ(tools.hoverRow, 0);
    EXPECT_EQ(selection(), (std::vector<bool>{true, false}));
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
        EXPECT_EQ(ClickAt(tools, w, kE0 + c.e, kN0 + c.n), any);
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
    EXPECT_FALSE(ClickAt(tools, w, kE0 + 29, kN0));
    EXPECT_EQ(w.SelectedCount(), 0);
    w.SetClashes({});
    tools.ButtonClick("selectNode", w);
    EXPECT_EQ(tools.PressedKey(), "pan");  // an empty list starts no select tool
    tools.ButtonClick("selectPipe", w);
    EXPECT_EQ(tools.PressedKey(), "pan");
}

}  // namespace
}  // namespace fluvanta::reports
