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
    // The band follows the pointer on the screen alone: the map is not drawn again.
    EXPECT_FALSE(tools.MouseMove(kMapNoButton, kE0 + 25, kN0 - 1, w));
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
    EXPECT_NEAR(w.mapMinY, kN0 + 3 - 0.0006, 1e-7);  // about the point itself on both axes
    EXPECT_NEAR(w.mapMaxY, kN0 + 3 + 0.0006, 1e-7);
    // Extents: the checked area with a twentieth all round.
    tools.ButtonClick("zoomextents", w);
    const double across = w.lockMaxX - w.lockMinX, up = w.lockMaxY - w.lockMinY;
    EXPECT_DOUBLE_EQ(w.mapMinX, w.lockMinX - 0.05 * across);
    EXPECT_DOUBLE_EQ(w.mapMaxY, w.lockMaxY + 0.05 * up);
    EXPECT_DOUBLE_EQ(w.mapMinY, w.lockMinY - 0.05 * up);
    EXPECT_DOUBLE_EQ(w.mapMaxX, w.lockMaxX + 0.05 * across);
    ASSERT_GT(across, 0);
    ASSERT_GT(up, 0);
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
        EXPECT_NEAR(w.mapMaxY - w.mapMinY, m.width / 2, 1e-9) << m.y;  // the view keeps its shape
        EXPECT_NEAR((w.mapMinX + w.mapMaxX) / 2, kE0 + 20, 1e-9);
        EXPECT_NEAR((w.mapMinY + w.mapMaxY) / 2, kN0, 1e-9);
    }
    tools.MouseUp(kMapLeftButton, kE0 + 20, kN0, w);
    EXPECT_TRUE(tools.mapDragging);  // the zoom goes on while the left button is held
    // Pressing the left button again while the zoom goes on starts nothing new.
    tools.MouseDown(kMapLeftButton, kE0 + 25, kN0 + 5);
    EXPECT_DOUBLE_EQ(tools.mapFirstX, kE0 + 20);
    EXPECT_DOUBLE_EQ(tools.mapZoomLastY, kN0 + 2);
    EXPECT_TRUE(tools.MouseUp(kMapRightButton, kE0 + 20, kN0, w));
    EXPECT_EQ(tools.mapTool, kMapToolNone);
    EXPECT_EQ(tools.PressedKey(), "");
    EXPECT_FALSE(tools.mapDragging);

    w.mapMinX = kE0, w.mapMaxX = kE0 + 40, w.mapMinY = kN0 - 10, w.mapMaxY = kN0 + 10;
    tools.ButtonClick("pan", w);
    tools.MouseDown(kMapRightButton, kE0 + 10, kN0);  // only the left button grabs
    EXPECT_FALSE(tools.mapDragging);
    tools.MouseDown(kMapLeftButton, kE0 + 10, kN0);
    // The grabbed point follows: the view moves back; the map is drawn again.
    EXPECT_TRUE(tools.MouseMove(kMapLeftButton, kE0 + 13, kN0 + 1, w));
    EXPECT_DOUBLE_EQ(w.mapMinX, kE0 - 3);
    EXPECT_DOUBLE_EQ(w.mapMinY, kN0 - 11);
    EXPECT_FALSE(tools.MouseMove(kMapLeftButton, kE0 + 20, kN0, w));  // skipped: nothing to draw
    EXPECT_DOUBLE_EQ(w.mapMinX, kE0 - 3);
    tools.MouseUp(kMapLeftButton, kE0 + 20, kN0, w);
    EXPECT_FALSE(tools.mapDragging);
    EXPECT_EQ(tools.PressedKey(), "pan");  // the tool stays
    tools.MouseDown(kMapLeftButton, kE0 + 20, kN0);
    tools.MouseUp(kMapRightButton, kE0 + 20, kN0, w);
    EXPECT_EQ(tools.PressedKey(), "");
    EXPECT_FALSE(tools.mapDragging);  // a right release ends the drag with the tool
    // A pan under way ends when "selectpt" is pressed.
    tools.ButtonClick("pan", w);
    tools.MouseDown(kMapLeftButton, kE0 + 20, kN0);
    tools.ButtonClick("selectpt", w);
    EXPECT_FALSE(tools.mapDragging);
    EXPECT_EQ(tools.PressedKey(), "selectpt");
}

// A button answers whether the map is to be drawn again: the extents and
// Clear All always, a tool button when it took the focus mark away.
TEST_F(ClashMapToolsTest, ButtonsSayWhenTheMapIsToBeDrawnAgain) {
    struct Case { const char* what; bool hover; const char* key; bool redraw; int hoverAfter; };
    const Case cases[] = {
        {"extents", false, "zoomextents", true, 0},
        {"extents over a focus mark", true, "zoomextents", true, 0},
        {"clear all over a focus mark", true, "clearAll", true, 0},
        {"another tool over a focus mark", true, "zoomin", true, 0},
        {"the clash tool released over its mark", true, "selectNode", true, 0},
        {"the pipe tool keeps the mark", true, "selectPipe", false, 2},
        {"another tool without a mark", false, "pan", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tools.Escape();
        tools.hoverRow = 0;
        if (c.hover) {
            tools.ButtonClick("selectNode", w);
            ASSERT_TRUE(tools.MouseMove(kMapNoButton, kE0 + 29, kN0 + 1, w));
            ASSERT_EQ(tools.hoverRow, 2);
        }
        EXPECT_EQ(tools.ButtonClick(c.key, w), c.redraw);
        EXPECT_EQ(tools.hoverRow, c.hoverAfter);
    }
}

// A zoom window of a few millimetres is kept as drawn; only one below a
// millimetre is widened to one.
TEST_F(ClashMapToolsTest, ASmallZoomWindowIsKeptAsDrawn) {
    tools.ButtonClick("zoomin", w);
    ClickAt(tools, w, kE0 + 3, kN0 + 3);
    ClickAt(tools, w, kE0 + 3.005, kN0 + 3.004);
    EXPECT_NEAR(w.mapMaxX - w.mapMinX, 0.006, 1e-9);
    EXPECT_NEAR(w.mapMaxY - w.mapMinY, 0.0048, 1e-9);
    EXPECT_NEAR(w.mapMinX, kE0 + 3 - 0.0005, 1e-7);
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
    // The mark stays on its clash while the pointer moves near it: nothing to draw.
    tools.ButtonClick("selectNode", w);
    EXPECT_TRUE(tools.MouseMove(kMapNoButton, kE0 + 29, kN0 + 1, w));
    EXPECT_FALSE(tools.MouseMove(kMapNoButton, kE0 + 31, kN0 - 1, w));
    // One clash selected by the click: its page is shown; a second one: no page.
    bool onePicked = false;
    tools.MouseDown(kMapLeftButton, kE0 + 31, kN0 - 1);
    tools.MouseUp(kMapLeftButton, kE0 + 31, kN0 - 1, w);
    EXPECT_TRUE(tools.Click(kE0 + 31, kN0 - 1, 1, w, &onePicked));
    EXPECT_EQ(selection(), (std::vector<bool>{true, true}));
    EXPECT_FALSE(onePicked);
    tools.ButtonClick("selectNode", w);
    tools.MouseMove(kMapNoButton, kE0 + 11, kN0, w);
    tools.MouseDown(kMapLeftButton, kE0 + 11, kN0);
    tools.MouseUp(kMapLeftButton, kE0 + 11, kN0, w);
    EXPECT_TRUE(tools.Click(kE0 + 11, kN0, 1, w, &onePicked));
    EXPECT_EQ(selection(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(onePicked);
    // A selection the list has not yet sized: the click selects that clash alone.
    w.selected.clear();
    tools.ButtonClick("selectNode", w);
    tools.MouseMove(kMapNoButton, kE0 + 11, kN0, w);
    EXPECT_TRUE(ClickAt(tools, w, kE0 + 11, kN0));
    EXPECT_EQ(w.selected, (std::vector<bool>{true, false}));
    w.selected = {true, false};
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

// The pick reaches as far as the pipe's ends and no farther: a click on an
// end, or past it within reach, picks the pipe; exactly at the reach too.
// One clash picked shows its page.
TEST_F(ClashMapToolsTest, ThePipeToolReachesToThePipesEnds) {
    struct Case { const char* what; double e, n, reach; std::vector<bool> expected; bool onePicked; };
    const Case cases[] = {
        {"on the lateral's up end", 10, -10, 0.05, {true, false}, true},
        {"half a metre past it", 10, -10.5, 0.6, {true, false}, true},
        {"past it out of reach", 10, -10.5, 0.4, {false, false}, false},
        {"at the reach of the main", 20, 1, 1, {true, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tools.ButtonClick("clearAll", w);
        tools.ButtonClick("selectPipe", w);
        bool onePicked = !c.onePicked;
        tools.MouseDown(kMapLeftButton, kE0 + c.e, kN0 + c.n);
        tools.MouseUp(kMapLeftButton, kE0 + c.e, kN0 + c.n, w);
        tools.Click(kE0 + c.e, kN0 + c.n, c.reach, w, &onePicked);
        EXPECT_EQ(selection(), c.expected);
        EXPECT_EQ(onePicked, c.onePicked);
    }
}

// Pipes without GUIDs are known by their nodes: a lateral crossing as the
// second pipe of its clash is picked as one with a GUID is.
TEST_F(ClashMapToolsTest, ThePipeToolPicksPipesWithoutGuids) {
    for (std::int32_t r = 1; r <= 3; ++r) net.g->setText(kPipesSheet, gColPipeGuid, r, "");
    RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, w);
    ASSERT_EQ(w.seriesLV.size(), 2u);
    ASSERT_EQ(w.seriesLV[0].secondGuid, "");
    struct Case { double e, n; std::vector<bool> expected; };
    const Case cases[] = {{20, 0.3, {true, true}}, {10.2, 6, {true, false}}, {29.8, -7, {false, true}}};
    for (const Case& c : cases) {
        tools.ButtonClick("clearAll", w);
        tools.ButtonClick("selectPipe", w);
        EXPECT_TRUE(ClickAt(tools, w, kE0 + c.e, kN0 + c.n));
        EXPECT_EQ(selection(), c.expected) << c.e << "," << c.n;
    }
}

// A pipe shorter than a metre is picked along its length, not only at its
// up end: a 0.8 m pipe across the main, clicked 0.3 m beside its middle.
TEST(ClashMapPipeTool, AShortPipeIsPickedAlongItsLength) {
    test::ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 40, 0}, {"MH7", 20, -0.4}, {"MH8", 20, 0.4}});
    net.pipes({{"MH2", "MH1", "P300"}, {"MH8", "MH7", "P225"}});
    ClashReportWindow w;
    RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, w);
    ASSERT_EQ(w.seriesLV.size(), 1u);
    ClashMapTools tools;
    tools.ButtonClick("selectPipe", w);
    // 0.38 from the main, out of a reach of 0.35; 0.3 from the short pipe.
    EXPECT_TRUE(ClickAt(tools, w, kE0 + 20.3, kN0 + 0.38, 0.35));
    EXPECT_EQ(w.SelectedCount(), 1);
}

// Rows whose ends are cut short or unset are never picked, and never read.
TEST_F(ClashMapToolsTest, ThePipeToolPassesOverRowsWithoutTheirEnds) {
    // The second lateral's row: its up end cut short, its down end unset.
    w.seriesLV[1].cells[kClashSupCoords] = "412030~";
    tools.ButtonClick("selectPipe", w);
    EXPECT_FALSE(ClickAt(tools, w, kE0 + 29.8, kN0 - 7));
    w.seriesLV[1].cells[kClashSupCoords] = "412030~285990";
    w.seriesLV[1].cells[kClashSdnCoords] = "1E+38~1E+38";
    // The line from its up end towards the unset end runs up at 45 degrees.
    EXPECT_FALSE(ClickAt(tools, w, kE0 + 35, kN0 - 5));
    EXPECT_EQ(w.SelectedCount(), 0);
}

TEST_F(ClashMapToolsTest, SelectToolsNeedAClashAndOtherToolsIgnoreClicks) {
    tools.ButtonClick("pan", w);
    EXPECT_FALSE(ClickAt(tools, w, kE0 + 29, kN0));
    EXPECT_EQ(w.SelectedCount(), 0);
    w.SetClashes({});
    EXPECT_FALSE(tools.ButtonClick("selectNode", w));  // nothing to draw again
    EXPECT_EQ(tools.PressedKey(), "pan");  // an empty list starts no select tool
    EXPECT_FALSE(tools.ButtonClick("selectPipe", w));
    EXPECT_EQ(tools.PressedKey(), "pan");
}

// Another tool pressed while a zoom window has its first corner: the window
// is dropped, and the new tool's first press starts its own drag.
TEST_F(ClashMapToolsTest, AnotherToolEndsAHalfDrawnZoomWindow) {
    tools.ButtonClick("zoomin", w);
    ClickAt(tools, w, kE0 + 20, kN0 + 5);
    ASSERT_TRUE(tools.mapDragging);
    tools.ButtonClick("pan", w);
    EXPECT_FALSE(tools.mapDragging);
    EXPECT_FALSE(tools.HasBand());
    tools.MouseDown(kMapLeftButton, kE0 + 12, kN0 - 3);
    EXPECT_TRUE(tools.mapDragging);
    EXPECT_DOUBLE_EQ(tools.mapGrabX, kE0 + 12);
    EXPECT_DOUBLE_EQ(tools.mapGrabY, kN0 - 3);
}

}  // namespace
}  // namespace fluvanta::reports
