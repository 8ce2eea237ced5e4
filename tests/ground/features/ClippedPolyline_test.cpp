#include "ground/features/ClippedPolyline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/printing/PrintingState.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/PatternedCurves.h"
#include "ground/features/PointStyles.h"
#include "platform/canvas/RecordingCanvas.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

struct Clipped : testing::Test {
    RecordingCanvas canvas;  // 1000 pixels across
    const double e = 412000, n = 305000;
    void SetUp() override {
        ResetPointStyles();
        ResetFeatureGraphics();
        StartFeatureGraphics();
        gPrintingFeatures = false;
        canvas.Scale(e, n + 100, e + 100, n);  // 10 pixels a metre
    }
    void TearDown() override { ResetFeatureGraphics(); }
    FeaturePoints line(std::initializer_list<std::pair<double, double>> pts) {
        FeaturePoints out(1);
        for (auto [x, y] : pts) out.push_back({x, y, 0.2, 0});
        return out;
    }
    int count(Primitive::Kind kind) const {
        int c = 0;
        for (const Primitive& p : canvas.primitives()) c += p.kind == kind;
        return c;
    }
};

}  // namespace

TEST_F(Clipped, SegmentsOutsideTheViewAreSkipped) {
    auto pts = line({{e + 10, n + 10}, {e + 20, n + 20}, {e + 300, n + 20}, {e + 400, n + 30}});
    drawPolyline(&canvas, pts, 4, 0, 0, 0x0000FF, 0);
    EXPECT_GE(count(Primitive::Line), 2);
    for (const Primitive& p : canvas.primitives()) {
        EXPECT_EQ(p.pen.colour, 0x0000FF);
        // The third segment lies wholly east of the view.
        for (const PointD& w : p.world) EXPECT_LE(w.x, e + 300 + 1e-6);
    }

    canvas.clearRecord();
    drawPolyline(&canvas, pts, 1, 0, 0, 0, 0);
    EXPECT_TRUE(canvas.primitives().empty());
}

TEST_F(Clipped, AZeroLengthSegmentIsADot) {
    auto pts = line({{e + 50, n + 50}, {e + 50, n + 50}});
    drawPolyline(&canvas, pts, 2, 0, 0, 0, 0);
    EXPECT_EQ(count(Primitive::Line), 0);
    EXPECT_GE(count(Primitive::Pixel) + count(Primitive::Ellipse), 1);
}

// The curve drivers: vertices without a unit length of their own take the
// one before theirs, and a line of one vertex is a dot on the tangent-arc
// curve (its last vertex is appended), nothing on three-point arcs.
TEST_F(Clipped, CurveDriversInheritUnitLengthsAndDrawOneVertexAsADot) {
    for (bool tangent : {true, false}) {
        SCOPED_TRACE(tangent ? "tangent arcs" : "three-point arcs");
        auto pts = line({{e + 10, n + 10}, {e + 20, n + 30}, {e + 30, n + 10}, {e + 40, n + 30}});
        pts[1].unit = 2;
        pts[3].unit = 5;
        if (tangent) DrawTangentArcLine(&canvas, pts, 4, 0, 0, 0);
        else DrawThreePointArcLine(&canvas, pts, 4, 0, 0, 0);
        EXPECT_EQ(pts[2].unit, 2);
        EXPECT_EQ(pts[3].unit, 5);
        EXPECT_EQ(pts[4].unit, 5);

        canvas.clearRecord();
        auto one = line({{e + 50, n + 50}});
        if (tangent) DrawTangentArcLine(&canvas, one, 1, 0, 0, 0);
        else DrawThreePointArcLine(&canvas, one, 1, 0, 0, 0);
        EXPECT_EQ(count(Primitive::Line), 0);
        EXPECT_EQ(count(Primitive::Pixel) + count(Primitive::Ellipse) >= 1, tangent);
        canvas.clearRecord();
    }
}

TEST_F(Clipped, GreyWhilePrintingUnlessTheModelsColourIsInForce) {
    auto pts = line({{e + 10, n + 10}, {e + 60, n + 10}});
    gPrintingFeatures = true;
    drawPolyline(&canvas, pts, 2, 0, 0, 0x0000FF, 0);
    for (const Primitive& p : canvas.primitives()) EXPECT_EQ(p.pen.colour, RGB(192, 192, 192));
    canvas.clearRecord();
    gUseModelColour = true;
    gModelColour = 0x008000;
    drawPolyline(&canvas, pts, 2, 0, 0, 0x0000FF, 0);
    for (const Primitive& p : canvas.primitives()) EXPECT_EQ(p.pen.colour, 0x008000);
    gUseModelColour = false;
    gPrintingFeatures = false;
}

TEST_F(Clipped, APatternIsLaidAlongTheSegment) {
    std::int32_t first = 0, last = 0;
    ASSERT_TRUE(FindFeatureGraphic("-DASH", first, last));
    auto pts = line({{e + 10, n + 50}, {e + 90, n + 50}});
    pts[1].unit = 4;  // a repeat every 4 m: 40 pixels
    drawPolyline(&canvas, pts, 2, first, last, 0, 0);
    // Twenty repeats of three dashes (the end dash of one and the start dash
    // of the next may touch).
    EXPECT_GE(count(Primitive::Line), 40);
    for (const Primitive& p : canvas.primitives())
        for (const PointD& w : p.world) {
            EXPECT_GE(w.x, e + 10 - 1e-6);
            EXPECT_LE(w.x, e + 90 + 1e-6);
        }
    // A unit length of 0 or below never loops: one length from the view.
    pts[1].unit = 0;
    canvas.clearRecord();
    drawPolyline(&canvas, pts, 2, first, last, 0, 0);
    EXPECT_FALSE(canvas.primitives().empty());
}

// A dashed line's dashes lie along its segment whichever way the segment
// runs: across each quarter, and straight up and down.
TEST_F(Clipped, DashesLieAlongTheSegmentInEveryDirection) {
    std::int32_t first = 0, last = 0;
    ASSERT_TRUE(FindFeatureGraphic("-DASH", first, last));
    struct Case {
        double x1, y1, x2, y2;
    } const cases[] = {{10, 10, 70, 50},  {70, 10, 10, 50}, {70, 50, 10, 10}, {10, 50, 70, 10},
                       {40, 10, 40, 90},  {40, 90, 40, 10}, {10, 40, 90, 40}, {90, 40, 10, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        auto pts = line({{e + c.x1, n + c.y1}, {e + c.x2, n + c.y2}});
        pts[1].unit = 4;
        canvas.clearRecord();
        drawPolyline(&canvas, pts, 2, first, last, 0, 0);
        ASSERT_GE(count(Primitive::Line), 20);
        const double dx = c.x2 - c.x1, dy = c.y2 - c.y1, len = std::hypot(dx, dy);
        for (const Primitive& p : canvas.primitives())
            for (const PointD& w : p.world) {
                const double rx = w.x - (e + c.x1), ry = w.y - (n + c.y1);
                EXPECT_NEAR((rx * dy - ry * dx) / len, 0, 0.01);  // on the line
                const double along = (rx * dx + ry * dy) / len;
                EXPECT_GE(along, -0.01);
                EXPECT_LE(along, len + 0.01);
            }
    }
}
