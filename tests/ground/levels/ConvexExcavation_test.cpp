#include "ground/levels/ConvexExcavation.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ground/GroundTestModels.h"

namespace fluvanta::ground {
namespace {

// Ground on the plane 50 + 0.01 e - 0.02 n (from 400000, 300000), surveyed
// at 2 m over 20 x 20 m.
double SiteLevel(double x, double y) { return 50 + 0.01 * (x - 400000) - 0.02 * (y - 300000); }

TEST(ConvexExcavation, ATrenchWithASlopingBottomHoldsItsPlanAreaTimesItsMeanDepth) {
    // A trench 10 long and 1.2 wide from (3, 4) to (13, 5.2), its bottom 48
    // at the west end falling 0.015 in 1 eastwards. The depth is linear: at
    // the west end (3, 4.6 in the middle) 50.03 - 0.092 - 48 = 1.938, at the
    // east end 50.13 - 0.092 - 47.85 = 2.188; mean of the end areas 2.063,
    // times 12 m2: 24.756. The same over the survey at 2 m and over one
    // triangle of the plane 40 m across.
    const ModelRecord g = test::GridModel(10, 10, 2, 400000, 300000, SiteLevel);
    const auto at = [](double x, double y) { return std::array<double, 3>{x, y, SiteLevel(x, y)}; };
    ModelRecord one = test::RecordFromTriangles({at(399990, 299990), at(400030, 299990), at(399990, 300030)}, {{1, 2, 3}});
    one.RebuildLocator();
    const ModelRecord none;
    const BottomPlane bottom{400003, 300004, 48, -0.015, 0};
    const std::vector<PlanXY> rectangle = {{400003, 300004}, {400013, 300004}, {400013, 300005.2}, {400003, 300005.2}};
    const std::vector<PlanXY> clockwise = {{400003, 300004}, {400003, 300005.2}, {400013, 300005.2}, {400013, 300004}};
    const ModelRecord* grounds[] = {&g, &one};
    for (const ModelRecord* ground : grounds)
        for (const std::vector<PlanXY>* outline : {&rectangle, &clockwise}) {
            std::vector<double> volumes(256, 0.0);
            volumes[1] = 1.5;  // added to, not replaced
            double total = -1;
            ASSERT_TRUE(ConvexExcavationVolume(*outline, bottom, *ground, none, false, volumes, total))
                << ground->NumTris;
            EXPECT_NEAR(total, 24.756, 1e-9) << ground->NumTris;
            EXPECT_NEAR(volumes[1], 1.5 + 24.756, 1e-9) << ground->NumTris;
            EXPECT_EQ(volumes[0], 0) << ground->NumTris;
        }
}

TEST(ConvexExcavation, DeclinesWhatItCannotMeasureAndAddsNothing) {
    const ModelRecord g = test::GridModel(10, 10, 2, 400000, 300000, SiteLevel);
    const ModelRecord none;
    const std::vector<PlanXY> square = {{400004, 300004}, {400008, 300004}, {400008, 300008}, {400004, 300008}};
    const struct {
        const char* what;
        std::vector<PlanXY> outline;
        const ModelRecord* measured;
    } cases[] = {
        {"an outline of two points", {{400004, 300004}, {400008, 300008}}, &g},
        {"ground without triangles", square, &none},
    };
    for (const auto& c : cases) {
        std::vector<double> volumes(256, 0.0);
        double total = -1;
        EXPECT_FALSE(ConvexExcavationVolume(c.outline, 46, *c.measured, none, false, volumes, total)) << c.what;
        EXPECT_EQ(total, 0) << c.what;
        for (double v : volumes) EXPECT_EQ(v, 0) << c.what;
    }
}

}  // namespace
}  // namespace fluvanta::ground
