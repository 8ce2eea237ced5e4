#include "ground/levels/OutlinePoints.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ground/GroundTestModels.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::ground {
namespace {

using test::GridModel;
using test::TestPlane;

TEST(AppendModelPointsInTriangle32, InsideOnTheSidesNotAtTheCorners) {
    ModelRecord r = GridModel(10, 10, 10, 400000, 300000, TestPlane);
    r.Z[static_cast<std::size_t>(3 * 11 + 4)] = kNoLevel;  // (400030, 300030): no level
    // Anticlockwise corners on grid points: (400010, 300010), (400050,
    // 300010), (400010, 300050). Grid points with i, j >= 1 and i + j <= 6
    // (in tens), the corners left out: 15 - 3 = 12, less the one without a
    // level.
    std::vector<double> X{0}, Y{0}, Z2{0};
    std::int32_t count = 0;
    AppendModelPointsInTriangle32(400010, 300010, 400050, 300010, 400010, 300050, ViewOf(r), X, Y, Z2, count);
    EXPECT_EQ(count, 11);
    for (std::int32_t i = 1; i <= count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_NEAR(Z2[k], TestPlane(X[k], Y[k]), 1e-12);
        EXPECT_LE((X[k] - 400000) + (Y[k] - 300000), 60 + 1e-9);
    }
    // The same points are not added twice.
    AppendModelPointsInTriangle32(400010, 300010, 400050, 300010, 400010, 300050, ViewOf(r), X, Y, Z2, count);
    EXPECT_EQ(count, 11);
}

TEST(AddOutlineSectionPoints32, SidesSectionedWithBothLevels) {
    const ModelRecord g = GridModel(10, 10, 10, 400000, 300000, TestPlane);
    ModelRecord e;
    e.X = {0, 400012, 400047, 400018};
    e.Y = {0, 300013, 300021, 300049};
    e.Z = {0, 45, 44, 46};
    e.Z2 = {0, 0, 0, 0};
    e.Z2Mark = {0, 0, 0, 0};
    e.NumPts = 3;
    std::int32_t start = 0;
    ScriptedUi ui;
    UiOverride over(ui);
    AddOutlineSectionPoints32(400012, 300013, 45, 400047, 300021, 44, 400018, 300049, 46, ViewOf(g), e, true, start,
                              true);
    ASSERT_GT(e.NumPts, 3);
    // The outline's plane through its corners.
    const double ax = 35, ay = 8, az = -1, bx = 6, by = 36, bz = 1;
    const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    int onSides = 0;
    for (std::int32_t i = 4; i <= e.NumPts; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_NEAR(e.Z2[k], TestPlane(e.X[k], e.Y[k]), 1e-9) << i;
        EXPECT_NEAR(e.Z[k], 45 - (nx * (e.X[k] - 400012) + ny * (e.Y[k] - 300013)) / nz, 1e-9) << i;
        const bool grid = std::fabs(std::fmod(e.X[k], 10)) < 1e-9 && std::fabs(std::fmod(e.Y[k], 10)) < 1e-9;
        onSides += !grid;
    }
    EXPECT_GT(onSides, 6);
    EXPECT_TRUE(ui.boxes().empty());
}

}  // namespace
}  // namespace fluvanta::ground
