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

}  // namespace
}  // namespace fluvanta::test
