// The print area's rectangle and the pixel of a plan point.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "plan/PlanTestSupport.h"
#include "plan/drawing/PlanView.h"
#include "plan/drawing/XorPrimitives.h"

namespace fluvanta::test {
namespace {

TEST(PrintAreaRectangle, CornersRunAlongTheWidthThenUpTheHeightTurnedAboutTheOrigin) {
    // 400 x 270 at 1:1000 is 200 x 135 of ground at 1:500.
    struct Case {
        const char* name;
        double rotation;
        double x[4], y[4];
    } cases[] = {
        {"not turned", 0, {1000, 1200, 1200, 1000}, {2000, 2000, 2135, 2135}},
        {"a quarter turn anticlockwise", HALF_PI, {1000, 1000, 865, 865}, {2000, 2200, 2200, 2000}},
        {"half a turn", PI, {1000, 800, 800, 1000}, {2000, 2000, 1865, 1865}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RotatedBoxCorners box = RotatedBoxOf(1000, 2000, 500, c.rotation, 400, 270);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(box.p[std::size_t(i)].x, c.x[i], 1e-9) << "corner " << i + 1;
            EXPECT_NEAR(box.p[std::size_t(i)].y, c.y[i], 1e-9) << "corner " << i + 1;
        }
    }
}

class WorldToPixelTest : public PlanTest {};

TEST_F(WorldToPixelTest, TheViewsCornersAreThePicturesCorners) {
    plan.resizeDevice(DeviceInfo{1000, 800, 96, 96});
    ShowWindow(plan, 400000, 200000, 200);
    std::int32_t px = -7, py = -7;
    WorldToPixel(plan.ScaleLeft(), plan.ScaleTop(), plan, px, py);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 0);
    WorldToPixel(plan.ScaleLeft() + plan.ScaleWidth(), plan.ScaleTop() + plan.ScaleHeight(), plan, px, py);
    EXPECT_EQ(px, plan.pixelWidth());
    EXPECT_EQ(py, plan.pixelHeight());
    // A point far beyond what a pixel number holds leaves the pixel as it was.
    px = py = 12;
    WorldToPixel(1e300, -1e300, plan, px, py);
    EXPECT_EQ(px, 12);
    EXPECT_EQ(py, 12);
}

// Reversible figures on a picture showing 0..100 across its 1000 pixels
// and 0..80 up its 800: (x, y) is the pixel (10 x, 10 (80 - y)).
class XorFiguresTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        ShowWindow(plan, 0, 0, 100);
        plan.setDrawMode(vbCopyPen);
        plan.setFillColor(RGB(1, 2, 3));
        plan.setFillStyle(1);
    }
};

// A box runs corner 1 to 2 to 3 to 4 and back to 1, every coordinate less
// the offsets, in black in the mode asked for; the picture's mode is put
// back. A box whose first two corners coincide is not drawn, one whose
// sides run along the axes is.
TEST_F(XorFiguresTest, ABoxRunsCornerToCornerLessTheOffsets) {
    DrawBox(plan, vbNotXorPen, 1000, 2000, 1010, 2020, 1030, 2020, 1030, 2035, 1010, 2035);
    ASSERT_EQ(plan.primitives().size(), 1u);
    const Primitive& box = plan.primitives()[0];
    const PointD corners[] = {{10, 20}, {30, 20}, {30, 35}, {10, 35}, {10, 20}};
    ASSERT_EQ(box.world.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(box.world[i].x, corners[i].x, 1e-9) << i;
        EXPECT_NEAR(box.world[i].y, corners[i].y, 1e-9) << i;
    }
    EXPECT_EQ(box.pen.colour, 0u);
    EXPECT_EQ(box.drawMode, vbNotXorPen);
    EXPECT_EQ(plan.DrawMode(), vbCopyPen);
    plan.clearRecord();
    DrawBox(plan, vbNotXorPen, 0, 0, 5, 5, 5, 5, 8, 8, 1, 1);
    EXPECT_TRUE(plan.primitives().empty());
}

// The live section line from (10, 20) to (50, 60), its start handle red
// and its end handle blue, both filled, radius 2 about the unshifted ends;
// the line less the offsets, before the handles or after them. All in the
// not-XOR pen, and the picture's fill and mode are put back.
TEST_F(XorFiguresTest, TheSectionLineAndItsFilledHandles) {
    struct Case {
        bool lineLast;
        double offX, offY;
        PointD from, to;  // the line's pixels
    };
    for (const Case c : {Case{true, 0, 0, {100, 600}, {500, 200}}, Case{false, 0, 0, {100, 600}, {500, 200}},
                         Case{true, 5, 10, {50, 700}, {450, 300}}}) {
        SCOPED_TRACE(testing::Message() << c.lineLast << " " << c.offX << " " << c.offY);
        plan.clearRecord();
        plan.setForeColor(RGB(10, 20, 30));
        DrawSectionLine(plan, 10, 20, 50, 60, c.offX, c.offY, 2, c.lineLast);
        const std::vector<Primitive>& p = plan.primitives();
        ASSERT_EQ(p.size(), 3u);
        const Primitive& line = p[c.lineLast ? 2 : 0];
        const Primitive& start = p[c.lineLast ? 0 : 1];
        const Primitive& end = p[c.lineLast ? 1 : 2];
        ASSERT_EQ(line.device.size(), 2u);
        EXPECT_EQ(line.device[0].x, c.from.x);
        EXPECT_EQ(line.device[0].y, c.from.y);
        EXPECT_EQ(line.device[1].x, c.to.x);
        EXPECT_EQ(line.device[1].y, c.to.y);
        EXPECT_EQ(line.pen.colour, 0u);
        struct Handle {
            const Primitive& p;
            double left, top;
            Colour fill;
        };
        for (const Handle h : {Handle{start, 80, 580, RGB(255, 0, 0)}, Handle{end, 480, 180, RGB(0, 0, 255)}}) {
            EXPECT_EQ(h.p.kind, Primitive::Ellipse);
            ASSERT_EQ(h.p.device.size(), 2u);
            EXPECT_EQ(h.p.device[0].x, h.left);
            EXPECT_EQ(h.p.device[0].y, h.top);
            EXPECT_EQ(h.p.device[1].x, h.left + 40);
            EXPECT_EQ(h.p.device[1].y, h.top + 40);
            EXPECT_EQ(h.p.brush, Brush::solid(h.fill));
            EXPECT_EQ(h.p.pen.colour, RGB(10, 20, 30));  // the picture's own pen
        }
        EXPECT_EQ(plan.ForeColor(), RGB(10, 20, 30));
        for (const Primitive& q : p) EXPECT_EQ(q.drawMode, vbNotXorPen);
        EXPECT_EQ(plan.FillColor(), RGB(1, 2, 3));
        EXPECT_EQ(plan.FillStyle(), 1);
        EXPECT_EQ(plan.DrawMode(), vbCopyPen);
    }
}

// The print area at 1:100 from (10, 20), a plot area of 400 x 270: 40 x 27
// of ground, corners (10, 20), (50, 20), (50, 47), (10, 47). It is drawn
// when it differs from the corners kept or when forced, less the offsets
// (5, 10) and in the mode asked for; the corners are kept when asked. A box
// of no width (scale 0) is not drawn, and on a picture of no width or no
// height nothing happens at all.
TEST_F(XorFiguresTest, ThePrintAreaIsDrawnWhenMovedOrForcedAndKeptWhenAsked) {
    const RotatedBoxCorners none{};
    // The corners as worked out for this placement (to the last bit), near
    // the hand-worked ones.
    const RotatedBoxCorners area = RotatedBoxOf(10, 20, 100, 0, 400, 270);
    const RotatedBoxCorners dot{{{10, 20}, {10, 20}, {10, 20}, {10, 20}}};
    const auto near = [](const RotatedBoxCorners& a, const RotatedBoxCorners& b) {
        for (std::size_t i = 0; i < 4; ++i)
            if (std::fabs(a.p[i].x - b.p[i].x) > 1e-9 || std::fabs(a.p[i].y - b.p[i].y) > 1e-9) return false;
        return true;
    };
    ASSERT_TRUE(near(area, RotatedBoxCorners{{{10, 20}, {50, 20}, {50, 47}, {10, 47}}}));
    struct Case {
        const char* what;
        double scale;
        int width, height;  // the picture's, in pixels
        RotatedBoxCorners kept;
        bool force, store;
        bool drawn;
        RotatedBoxCorners keptAfter;
    } cases[] = {
        {"moved and kept", 100, 1000, 800, none, false, true, true, area},
        {"where it was", 100, 1000, 800, area, false, true, false, area},
        {"where it was, forced, not kept", 100, 1000, 800, area, true, false, true, area},
        {"moved, not kept", 100, 1000, 800, none, false, false, true, none},
        {"no width", 0, 1000, 800, none, true, true, false, dot},
        {"a picture of no width", 100, 0, 800, none, true, true, false, none},
        {"a picture of no height", 100, 1000, 0, none, true, true, false, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plan.resizeDevice(DeviceInfo{c.width, c.height, 96, 96});
        plan.clearRecord();
        RotatedBoxCorners kept = c.kept;
        DrawRotatedBox(plan, 10, 20, c.scale, 0, 400, 270, c.force, c.store, vbCopyPen, 5, 10, kept);
        EXPECT_TRUE(near(kept, c.keptAfter));
        ASSERT_EQ(plan.primitives().size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        const Primitive& box = plan.primitives()[0];
        const PointD corners[] = {{5, 10}, {45, 10}, {45, 37}, {5, 37}, {5, 10}};
        ASSERT_EQ(box.world.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(box.world[i].x, corners[i].x, 1e-9) << i;
            EXPECT_NEAR(box.world[i].y, corners[i].y, 1e-9) << i;
        }
        EXPECT_EQ(box.drawMode, vbCopyPen);
        EXPECT_EQ(box.pen.colour, 0u);
    }
}

}  // namespace
}  // namespace fluvanta::test
