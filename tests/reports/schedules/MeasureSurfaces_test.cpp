// What the reports ask of a model's surfaces: the surface of a triangle, the
// dip and the name of a surface, the highest surface, and whether the model
// has points; each 0 or empty outside the model's tables.
#include "reports/schedules/MeasureSurfaces.h"

#include <gtest/gtest.h>

#include "SurfacesStandIn.h"

namespace fluvanta::reports {
namespace {

TEST(MeasureSurfaces, SurfaceLookupsStayWithinTheModelsTables) {
    ModelRecord m;
    m.NumPts = 1;
    m.NumTris = 1;
    m.Layers = {0, 3};  // triangle 1 lies on surface 3
    m.MaxLayer = 3;
    m.Dip[0] = 0.05;
    m.Dip[3] = 0.3;
    m.SurfName[0] = "Unassigned";
    m.SurfName[2] = "Clay";
    const std::int16_t past = static_cast<std::int16_t>(m.Dip.size());
    const struct {
        std::int32_t triangle;
        std::int16_t surface;
    } triangles[] = {{1, 3}, {0, 0}, {2, 0}, {-1, 0}};
    for (const auto& c : triangles) EXPECT_EQ(SurfaceOfTriangle(m, c.triangle), c.surface) << c.triangle;
    const struct {
        std::int16_t surface;
        double dip;
        const char* name;
    } surfaces[] = {{0, 0.05, "Unassigned"}, {2, 0, "Clay"}, {3, 0.3, ""}, {-1, 0, ""}, {past, 0, ""}};
    for (const auto& c : surfaces) {
        EXPECT_EQ(DipOfSurface(m, c.surface), c.dip) << c.surface;
        EXPECT_EQ(SurfaceName(m, c.surface), c.name) << c.surface;
    }
    EXPECT_EQ(HighestSurface(m), 3);
    EXPECT_TRUE(ModelHasPoints(m));
    ModelRecord none;
    none.MaxLayer = 3;  // a record without triangles has no surface at all
    EXPECT_EQ(HighestSurface(none), 0);
    EXPECT_FALSE(ModelHasPoints(none));
}

// A level at a point of a flat model at 100 whose surface 1 dips 0.2: on the
// model from its triangle, off it from the plane of its nearest edge
// triangle, the dip taken off in both only when asked. The dip of surface 0,
// on which no triangle lies, is never taken off a point no triangle holds.
TEST(MeasureSurfaces, ALevelOffTheModelIsExtendedWithItsDip) {
    ModelRecord ground = test::PlanarModel(-20, -20, 8, 20, {100, 0, 0}, 4, 1, 1, 1e300, 0.2, 0.2);
    ground.Dip[0] = 0.5;
    const struct {
        double x, y;
        bool dips;
        double level;
    } cases[] = {{0, 0, true, 99.8}, {0, 0, false, 100}, {10, 0, true, 99.8}, {10, 0, false, 100}};
    for (const auto& c : cases) {
        std::int32_t triangle = 0;
        EXPECT_NEAR(ModelLevelWithExtension(c.x, c.y, ground, c.dips, triangle), c.level, 1e-9) << c.x << " " << c.dips;
        EXPECT_GT(triangle, 0);
    }
}

}  // namespace
}  // namespace fluvanta::reports
