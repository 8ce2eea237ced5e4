// The plan's view when its picture changes size: the centre and the length
// of a plan unit on the screen are kept, equal along both axes, so that a
// curved pipe drawn afterwards still meets its nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "plan/PlanTestSupport.h"
#include "plan/drawing/PipeDrawing.h"
#include "plan/drawing/PlanView.h"
#include "plan/drawing/RedrawPlan.h"

namespace fluvanta::test {
namespace {

class PlanViewTest : public PlanTest {
protected:
    // Plan units per pixel across and up.
    static double UnitsAcross(const Canvas& c) { return std::fabs(c.ScaleWidth()) / c.pixelWidth(); }
    static double UnitsUp(const Canvas& c) { return std::fabs(c.ScaleHeight()) / c.pixelHeight(); }
    void resizeTo(int w, int h) { plan.resizeDevice(DeviceInfo{w, h, 96, 96}); }
};

TEST_F(PlanViewTest, AResizedPictureKeepsTheCentreAndTheScale) {
    struct Case {
        int w, h;
    };
    for (const Case k : {Case{1400, 600}, Case{500, 900}, Case{1000, 800}, Case{1920, 1080}}) {
        resizeTo(1000, 800);
        ShowWindow(plan, 400000, 200000, 200);  // 0.2 units a pixel, centre (400100, 200080)
        const PlanWindow before = ViewWindowOf(plan);
        resizeTo(k.w, k.h);
        KeepViewOnResize(plan, before, 1000, 800);
        const PlanWindow after = ViewWindowOf(plan);
        EXPECT_NEAR(UnitsAcross(plan), 0.2, 1e-9) << k.w << "x" << k.h;
        EXPECT_NEAR(UnitsUp(plan), 0.2, 1e-9) << k.w << "x" << k.h;
        EXPECT_NEAR((after.minX + after.maxX) / 2, 400100, 1e-6) << k.w << "x" << k.h;
        EXPECT_NEAR((after.minY + after.maxY) / 2, 200080, 1e-6) << k.w << "x" << k.h;
        EXPECT_LT(plan.ScaleHeight(), 0) << "y points up";
    }
}

TEST_F(PlanViewTest, AViewFromAPictureOfAFewPixelsOrStretchedIsFittedWhole) {
    struct Case {
        int oldW, oldH;
        double height;  // of the old view, 200 across
    };
    // The last is stretched by a quarter of one per cent: more than the
    // rounding of a square scale.
    for (const Case k : {Case{1000, 3, 160}, Case{1000, 800, 400}, Case{1000, 800, 160.4}}) {
        resizeTo(k.oldW, k.oldH);
        plan.Scale(400000, 200000 + k.height, 400200, 200000);
        const PlanWindow before = ViewWindowOf(plan);
        resizeTo(1000, 800);
        KeepViewOnResize(plan, before, k.oldW, k.oldH);
        const PlanWindow after = ViewWindowOf(plan);
        EXPECT_NEAR(UnitsAcross(plan), UnitsUp(plan), 1e-9) << k.oldH;
        EXPECT_LE(after.minX, before.minX + 1e-6) << k.oldH;
        EXPECT_GE(after.maxX, before.maxX - 1e-6) << k.oldH;
        EXPECT_LE(after.minY, before.minY + 1e-6) << k.oldH;
        EXPECT_GE(after.maxY, before.maxY - 1e-6) << k.oldH;
    }
}

// Both corners of the zoom window on one point: widened to 0.001 a side and
// 0.0012 with the margins, its area 1.44e-6 is below what a picture can be
// fitted to (0.00001). The plan keeps the view it had (0.2 units a pixel on
// 1000 x 800), not the picture's own twips far from the network.
TEST_F(PlanViewTest, AZoomWindowOfOnePointKeepsTheView) {
    resizeTo(1000, 800);
    plan.Scale(400000, 200160, 400200, 200000);
    ZoomToWindow(plan, 400100, 200080, 400100, 200080);
    EXPECT_EQ(plan.ScaleMode(), vbUser);
    EXPECT_NEAR(plan.ScaleLeft(), 400000, 1e-9);
    EXPECT_NEAR(plan.ScaleTop(), 200160, 1e-9);
    EXPECT_NEAR(plan.ScaleWidth(), 200, 1e-9);
    EXPECT_NEAR(plan.ScaleHeight(), -160, 1e-9);
}

// A real-time zoom drawn on and on about the middle of the view stops at the
// smallest view a picture can show, where the view's area would fall below
// 1e-5 square units: 200 x 160 times 0.9^n per step, 32000 * 0.81^n >= 1e-5
// up to n = 103 (ln(3.125e-10) / ln 0.81 = 103.86). The plan never jumps to
// the picture's own twips.
TEST_F(PlanViewTest, ARealTimeZoomDrawnOnStopsAtTheSmallestViewAndStaysOnThePlan) {
    resizeTo(1000, 800);
    plan.Scale(400000, 200160, 400200, 200000);
    for (int step = 0; step < 200; ++step) {
        double previous = 0;
        ZoomAboutPoint(plan, plan.ScaleLeft() + plan.ScaleWidth() / 2, plan.ScaleTop() + plan.ScaleHeight() / 2, 0.9,
                       previous);
        ASSERT_EQ(plan.ScaleMode(), vbUser) << "after step " << step + 1;
    }
    const double smallest = 200 * std::pow(0.9, 103);
    EXPECT_NEAR(plan.ScaleWidth(), smallest, smallest * 1e-6);
    EXPECT_NEAR(plan.ScaleHeight(), -0.8 * smallest, smallest * 1e-6);
    EXPECT_NEAR(plan.ScaleLeft() + plan.ScaleWidth() / 2, 400100, 1e-6);
    EXPECT_NEAR(plan.ScaleTop() + plan.ScaleHeight() / 2, 200080, 1e-6);
}

// A picture shrunk to no width or no height (minimised), or a view with no
// extent along one axis, gives nothing to keep: the scale stays as it is.
TEST_F(PlanViewTest, NoPictureOrNoViewLeavesTheScaleAlone) {
    struct Case {
        int w, h;            // the picture after the resize
        PlanWindow before;   // the view it showed at 1000 x 800
    } cases[] = {
        {0, 800, {400000, 200000, 400200, 200160}},
        {1000, 0, {400000, 200000, 400200, 200160}},
        {1200, 800, {400000, 200000, 400200, 200000}},  // no height
        {1200, 800, {400000, 200000, 400000, 200160}},  // no width
    };
    for (const auto& k : cases) {
        resizeTo(1000, 800);
        plan.Scale(400000, 200160, 400200, 200000);
        resizeTo(k.w, k.h);
        const double left = plan.ScaleLeft(), top = plan.ScaleTop();
        const double width = plan.ScaleWidth(), height = plan.ScaleHeight();
        KeepViewOnResize(plan, k.before, 1000, 800);
        EXPECT_EQ(plan.ScaleLeft(), left) << k.w << "x" << k.h;
        EXPECT_EQ(plan.ScaleTop(), top) << k.w << "x" << k.h;
        EXPECT_EQ(plan.ScaleWidth(), width) << k.w << "x" << k.h;
        EXPECT_EQ(plan.ScaleHeight(), height) << k.w << "x" << k.h;
    }
}

// A view well under one plan unit across is kept like any other: 1 by 0.8
// on 100 x 80 pixels is 0.01 a pixel both ways; at 200 x 80 pixels it shows
// 2 by 0.8 about the same centre (400000.5, 200000.4).
TEST_F(PlanViewTest, ASmallViewKeepsItsScale) {
    resizeTo(100, 80);
    plan.Scale(400000, 200000.8, 400001, 200000);
    const PlanWindow before = ViewWindowOf(plan);
    resizeTo(200, 80);
    KeepViewOnResize(plan, before, 100, 80);
    EXPECT_NEAR(plan.ScaleLeft(), 399999.5, 1e-6);
    EXPECT_NEAR(plan.ScaleWidth(), 2, 1e-9);
    EXPECT_NEAR(plan.ScaleTop(), 200000.8, 1e-6);
    EXPECT_NEAR(plan.ScaleHeight(), -0.8, 1e-9);
}

TEST_F(PlanViewTest, ACurvedPipeDrawnAfterAResizeIsACircularArc) {
    node(1, "MH1", 400010, 200010);
    node(2, "MH2", 400050, 200030);
    pipe(1, "MH2", "MH1", "PVC150", "60.000");
    ShowWindow(plan, 400000, 200000, 60);
    const PlanWindow before = ViewWindowOf(plan);
    resizeTo(1600, 500);
    KeepViewOnResize(plan, before, 1000, 800);
    plan.clearRecord();
    ASSERT_EQ(RedrawPlan(plan, *g, ViewWindowOf(plan), gShowOrder, false, PlanLayerSwitches{}), RedrawResult::Drawn);
    // The pipe's two walls are arcs about one centre; the pipe's own line
    // lies midway between them.
    int arcs = 0;
    double cx = 0, cy = 0, r = 0;
    for (const Primitive& p : plan.primitives()) {
        if (p.kind != Primitive::Arc) continue;
        ASSERT_GE(p.device.size(), 2u);
        ++arcs;
        cx += (p.device[0].x + p.device[1].x) / 2;
        cy += (p.device[0].y + p.device[1].y) / 2;
        r += std::fabs(p.device[1].x - p.device[0].x) / 2;
    }
    ASSERT_GT(arcs, 0);
    cx /= arcs;
    cy /= arcs;
    r /= arcs;
    // The circle runs through the centres of both nodes, where the plan
    // shows them.
    for (const auto& [e, n] : {std::pair{400010.0, 200010.0}, std::pair{400050.0, 200030.0}}) {
        const double px = (e - plan.ScaleLeft()) * plan.pixelWidth() / plan.ScaleWidth();
        const double py = (n - plan.ScaleTop()) * plan.pixelHeight() / plan.ScaleHeight();
        EXPECT_NEAR(std::hypot(px - cx, py - cy), r, 1.5) << "the arc is drawn apart from node " << e;
    }
}

// The window a picture shows, lowest corner first, whichever way its scale
// runs.
TEST_F(PlanViewTest, TheViewWindowIsOrderedWhicheverWayTheScaleRuns) {
    struct Case {
        double x1, y1, x2, y2;  // the picture's top left and bottom right
        PlanWindow expected;
    } cases[] = {
        {400000, 200080, 400100, 200000, {400000, 200000, 400100, 200080}},  // y up, as the plan
        {0, 0, 200, 100, {0, 0, 200, 100}},                                  // y down
        {200, 100, 0, 0, {0, 0, 200, 100}},                                  // right to left, y up
    };
    for (const auto& k : cases) {
        plan.Scale(k.x1, k.y1, k.x2, k.y2);
        const PlanWindow w = ViewWindowOf(plan);
        EXPECT_DOUBLE_EQ(w.minX, k.expected.minX) << k.x1 << "," << k.y1;
        EXPECT_DOUBLE_EQ(w.minY, k.expected.minY) << k.x1 << "," << k.y1;
        EXPECT_DOUBLE_EQ(w.maxX, k.expected.maxX) << k.x1 << "," << k.y1;
        EXPECT_DOUBLE_EQ(w.maxY, k.expected.maxY) << k.x1 << "," << k.y1;
    }
}

// Corners given in any order make the same window; the markers drawn on the
// plan are a fiftieth of its height.
TEST_F(PlanViewTest, ZoomToWindowOrdersItsCornersAndMarkersFollowTheHeight) {
    for (const auto& [a, b] : {std::pair{PlanXY{400100, 200050}, PlanXY{400200, 200080}},
                               std::pair{PlanXY{400100, 200080}, PlanXY{400200, 200050}},
                               std::pair{PlanXY{400200, 200080}, PlanXY{400100, 200050}}}) {
        ZoomToWindow(plan, a.x, a.y, b.x, b.y);
        EXPECT_EQ(gZoomMinX, 400100);
        EXPECT_EQ(gZoomMaxX, 400200);
        EXPECT_EQ(gZoomMinY, 200050);
        EXPECT_EQ(gZoomMaxY, 200080);
        // 100 by 30 with a tenth on each side, 120 wide decides on a 1000 x 800
        // picture: 96 high about northing 200065.
        EXPECT_NEAR(plan.ScaleLeft(), 400090, 1e-6);
        EXPECT_NEAR(plan.ScaleWidth(), 120, 1e-9);
        EXPECT_NEAR(plan.ScaleHeight(), -96, 1e-9);
        EXPECT_NEAR(plan.ScaleTop(), 200113, 1e-6);
    }
    gPlanScaleHeight = -80;
    EXPECT_DOUBLE_EQ(PlanMarkerRadius(), 1.6);
    gPlanScaleHeight = 40;
    EXPECT_DOUBLE_EQ(PlanMarkerRadius(), 0.8);
    // A new plan forgets both.
    ResetPlanView();
    EXPECT_EQ(gZoomMinX, 0);
    EXPECT_EQ(gZoomMinY, 0);
    EXPECT_EQ(gZoomMaxX, 0);
    EXPECT_EQ(gZoomMaxY, 0);
    EXPECT_EQ(PlanMarkerRadius(), 0);
}

}  // namespace
}  // namespace fluvanta::test
