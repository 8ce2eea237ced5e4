// Rubber bands as the figures they hand to the picture: which lines and
// outlines, in which pen and draw mode.
#include "common/drawing/RubberBands.h"

#include "DrawingTestSupport.h"

#include <vector>

namespace fluvanta {
namespace {

using test::Device;

// A plan picture 200 x 100 pixels showing 0..200 by 0..100, y up: a user
// unit a pixel.
struct Plan {
    RecordingCanvas c{Device(200, 100)};
    Plan() {
        c.Scale(0, 100, 200, 0);
        c.setForeColor(RGB(0, 128, 0));
    }
};

// The world points of every figure drawn, one list a figure.
std::vector<std::vector<PointD>> Figures(const RecordingCanvas& c) {
    std::vector<std::vector<PointD>> out;
    for (const Primitive& p : c.primitives()) out.push_back(p.world);
    return out;
}

TEST(XorLinePair, ErasesTheOldBandAndDrawsTheNewOneFromTheAnchor) {
    using Lines = std::vector<std::vector<PointD>>;
    struct Case {
        const char* what;
        PointD oldEnd, newEnd;
        Lines drawn;
    } cases[] = {
        // The band from (10, 10) to (110, 60) moves on to (30, 80).
        {"moved", {110, 60}, {30, 80}, {{{10, 10}, {110, 60}}, {{10, 10}, {30, 80}}}},
        {"first move", {10, 10}, {30, 80}, {{{10, 10}, {30, 80}}}},  // no old band yet
        {"erased", {110, 60}, {10, 10}, {{{10, 10}, {110, 60}}}},    // nothing new
        {"level", {50, 10}, {10, 40}, {{{10, 10}, {50, 10}}, {{10, 10}, {10, 40}}}},  // one coordinate differs
        {"still", {10, 10}, {10, 10}, {}},
    };
    for (const auto& k : cases) {
        Plan plan;
        XorLinePair(plan.c, 10, 10, k.oldEnd.x, k.oldEnd.y, k.newEnd.x, k.newEnd.y);
        EXPECT_EQ(Figures(plan.c), k.drawn) << k.what;
        for (const Primitive& p : plan.c.primitives()) {
            EXPECT_EQ(p.kind, Primitive::Line) << k.what;
            EXPECT_EQ(p.drawMode, vbNotXorPen) << k.what;
            EXPECT_EQ(p.pen.colour, RGB(0, 0, 0)) << k.what;  // black inverts
        }
        EXPECT_EQ(plan.c.DrawMode(), vbCopyPen) << k.what;
    }
}

TEST(XorBoxesOnPicture, OutlinesBothBoxesFromTheAnchorCorner) {
    Plan plan;
    plan.c.setDrawMode(vbXorPen);
    XorBoxesOnPicture(plan.c, 10, 10, 110, 60, 30, 80);
    const std::vector<std::vector<PointD>> boxes = {
        {{10, 10}, {110, 10}, {110, 60}, {10, 60}, {10, 10}},
        {{10, 10}, {30, 10}, {30, 80}, {10, 80}, {10, 10}},
    };
    EXPECT_EQ(Figures(plan.c), boxes);
    for (const Primitive& p : plan.c.primitives()) {
        EXPECT_EQ(p.kind, Primitive::Polyline);
        EXPECT_EQ(p.drawMode, vbNotXorPen);
        EXPECT_EQ(p.pen.colour, RGB(0, 0, 0));
    }
    // The band from (10, 10) to (110, 60): in pixels 10..110 across and
    // 40..90 down the picture.
    EXPECT_EQ(plan.c.primitives()[0].device,
              (std::vector<PointD>{{10, 90}, {110, 90}, {110, 40}, {10, 40}, {10, 90}}));
    EXPECT_EQ(plan.c.DrawMode(), vbXorPen);  // the picture's own mode is back
}

TEST(XorPolygon, ClosesThroughTheFirstVerticesInTheForeColour) {
    const std::vector<PlanXY> lasso = {{10, 10}, {110, 60}, {30, 80}, {150, 20}};
    using Outline = std::vector<PointD>;
    struct Case {
        std::int32_t count;
        Outline drawn;  // empty: nothing drawn
    } cases[] = {
        {3, {{30, 80}, {10, 10}, {110, 60}, {30, 80}}},  // sides 3-1, 1-2, 2-3
        {4, {{150, 20}, {10, 10}, {110, 60}, {30, 80}, {150, 20}}},
        {9, {{150, 20}, {10, 10}, {110, 60}, {30, 80}, {150, 20}}},  // no more vertices than there are
        {2, {{110, 60}, {10, 10}, {110, 60}}},
        {1, {{10, 10}, {10, 10}}},
        {0, {}},
        {-1, {}},
    };
    for (const auto& k : cases) {
        Plan plan;
        XorPolygon(plan.c, lasso, k.count);
        if (k.drawn.empty()) {
            EXPECT_TRUE(plan.c.primitives().empty()) << k.count;
            continue;
        }
        ASSERT_EQ(plan.c.primitives().size(), 1u) << k.count;
        const Primitive& p = plan.c.primitives()[0];
        EXPECT_EQ(p.kind, Primitive::Polyline) << k.count;
        EXPECT_EQ(p.world, k.drawn) << k.count;
        EXPECT_EQ(p.drawMode, vbNotXorPen) << k.count;
        EXPECT_EQ(p.pen.colour, RGB(0, 128, 0)) << k.count;
        EXPECT_EQ(plan.c.DrawMode(), vbCopyPen) << k.count;
    }
    Plan none;
    XorPolygon(none.c, {}, 3);
    EXPECT_TRUE(none.c.primitives().empty());
}

}  // namespace
}  // namespace fluvanta
