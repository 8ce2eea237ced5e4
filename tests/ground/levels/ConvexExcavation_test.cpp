#include "ground/levels/ConvexExcavation.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // The same triangle with its corners listed clockwise, as a survey file
    // may hold them.
    ModelRecord clockwiseOne =
        test::RecordFromTriangles({at(399990, 299990), at(400030, 299990), at(399990, 300030)}, {{1, 3, 2}});
    clockwiseOne.RebuildLocator();
    const ModelRecord none;
    const BottomPlane bottom{400003, 300004, 48, -0.015, 0};
    const std::vector<PlanXY> rectangle = {{400003, 300004}, {400013, 300004}, {400013, 300005.2}, {400003, 300005.2}};
    const std::vector<PlanXY> clockwise = {{400003, 300004}, {400003, 300005.2}, {400013, 300005.2}, {400013, 300004}};
    const ModelRecord* grounds[] = {&g, &one, &clockwiseOne};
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


// The plan area and centroid of a polygon, by the shoelace formula relative
// to its first point.
struct PieceArea {
    double area, x, y;
};
PieceArea PieceShoelace(const std::vector<PlanXY>& p) {
    double a = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double x1 = p[i].x - p[0].x, y1 = p[i].y - p[0].y;
        const double x2 = p[(i + 1) % p.size()].x - p[0].x, y2 = p[(i + 1) % p.size()].y - p[0].y;
        const double c = x1 * y2 - x2 * y1;
        a += c;
        cx += (x1 + x2) * c;
        cy += (y1 + y2) * c;
    }
    return {a / 2, p[0].x + cx / (3 * a), p[0].y + cy / (3 * a)};
}

// Over a plane ground and a plane bottom the depth is linear, so the volume
// is the plan area times the depth at the outline's centroid. The ground is
// split between two location surfaces at e = 6 (west 1, east 2), and its
// triangles north of n = 6 are of measured surface 3, which has a dip of
// 0.3 (surface 1 has 0.1).
TEST(ConvexExcavation, EachPieceGoesToTheLocationSurfaceUnderIt) {
    const double e = 400000, n = 300000;
    ModelRecord measured = test::GridModel(10, 10, 2, e, n, SiteLevel);
    ModelRecord location = test::GridModel(10, 10, 2, e, n, SiteLevel);
    const auto centroidOf = [](const ModelRecord& m, std::int32_t t) {
        const TriSlots& v = m.Tri[static_cast<std::size_t>(t)];
        return PlanXY{(m.X[v[0]] + m.X[v[1]] + m.X[v[2]]) / 3, (m.Y[v[0]] + m.Y[v[1]] + m.Y[v[2]]) / 3};
    };
    for (std::int32_t t = 1; t <= location.NumTris; ++t) {
        location.Layers[static_cast<std::size_t>(t)] = centroidOf(location, t).x < e + 6 ? 1 : 2;
        measured.Layers[static_cast<std::size_t>(t)] = centroidOf(measured, t).y > n + 6 ? 3 : 1;
    }
    measured.Dip[1] = 0.1;
    measured.Dip[3] = 0.3;
    const ModelRecord none;
    const auto P = [&](double x, double y) { return PlanXY{e + x, n + y}; };
    const auto depthAt = [&](const BottomPlane& b, double x, double y) { return SiteLevel(x, y) - b.at(x, y); };
    const BottomPlane level{0, 0, 46, 0, 0};
    const BottomPlane sloping{e + 4, n + 4, 46.5, 0.02, -0.03};
    struct Case {
        const char* what;
        std::vector<PlanXY> outline;
        BottomPlane bottom;
        bool withLocation, dip;
        // Volumes on surfaces 1 and 2 as plain pieces: outline, and whether
        // it lies over measured surface 3.
        std::vector<std::pair<std::vector<PlanXY>, int>> west, east;
    };
    const std::vector<PlanXY> square = {P(4, 4), P(8, 4), P(8, 8), P(4, 8)};
    const std::vector<PlanXY> pentagon = {P(4.5, 3.5), P(7.5, 4.25), P(8.5, 6.75), P(6.25, 8.5), P(3.75, 6.5)};
    // A small chamber, 0.8 m square: less than a square metre in plan.
    const std::vector<PlanXY> small = {P(5, 5), P(5.8, 5), P(5.8, 5.8), P(5, 5.8)};
    const Case cases[] = {
        {"a square on one surface", square, level, false, false, {{square, 1}}, {}},
        {"a square across the two location surfaces",
         square,
         level,
         true,
         false,
         {{{P(4, 4), P(6, 4), P(6, 8), P(4, 8)}, 1}},
         {{{P(6, 4), P(8, 4), P(8, 8), P(6, 8)}, 1}}},
        {"the same less the dips of the measured surfaces",
         square,
         level,
         true,
         true,
         {{{P(4, 4), P(6, 4), P(6, 6), P(4, 6)}, 1}, {{P(4, 6), P(6, 6), P(6, 8), P(4, 8)}, 3}},
         {{{P(6, 4), P(8, 4), P(8, 6), P(6, 6)}, 1}, {{P(6, 6), P(8, 6), P(8, 8), P(6, 8)}, 3}}},
        {"a pentagon over a bottom sloping both ways", pentagon, sloping, false, false, {{pentagon, 1}}, {}},
        {"a chamber under a square metre", small, level, false, false, {{small, 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double want[3] = {0, 0, 0};
        for (int s : {1, 2})
            for (const auto& [piece, over] : s == 1 ? c.west : c.east) {
                const PieceArea a = PieceShoelace(piece);
                const double dip = c.dip ? measured.Dip[static_cast<std::size_t>(over)] : 0;
                want[s] += a.area * (depthAt(c.bottom, a.x, a.y) - dip);
            }
        std::vector<double> volumes(256, 0.0);
        double total = -1;
        ASSERT_TRUE(ConvexExcavationVolume(c.outline, c.bottom, measured, c.withLocation ? location : none, c.dip,
                                           volumes, total));
        EXPECT_NEAR(volumes[1], want[1], 1e-9);
        EXPECT_NEAR(volumes[2], want[2], 1e-9);
        EXPECT_NEAR(total, want[1] + want[2], 1e-9);
        EXPECT_EQ(volumes[0], 0);
        EXPECT_EQ(volumes[3], 0);
    }
    // By hand for the square on one surface: 16 m2 times the depth at (6, 6),
    // 50 + 0.06 - 0.12 - 46 = 3.94.
    std::vector<double> volumes(256, 0.0);
    double total = 0;
    ASSERT_TRUE(ConvexExcavationVolume(square, 46, measured, none, false, volumes, total));
    EXPECT_NEAR(total, 63.04, 1e-9);
    // The small chamber: 0.64 m2 times the depth at (5.4, 5.4),
    // 50 + 0.054 - 0.108 - 46 = 3.946.
    ASSERT_TRUE(ConvexExcavationVolume(small, 46, measured, none, false, volumes, total));
    EXPECT_NEAR(total, 0.64 * 3.946, 1e-9);
    // A list of volumes too short for every surface is lengthened with
    // nothing on the surfaces added.
    std::vector<double> few{2.5};
    ASSERT_TRUE(ConvexExcavationVolume(square, 46, measured, location, false, few, total));
    ASSERT_EQ(few.size(), 256u);
    EXPECT_NEAR(few[1], 31.44, 1e-9);  // 8 m2 at 49.93 - 46 at (5, 6)
    EXPECT_NEAR(few[2], 31.6, 1e-9);   // 8 m2 at 49.95 - 46 at (7, 6)
    EXPECT_EQ(few[0], 2.5);
    for (std::size_t k = 3; k < few.size(); ++k) EXPECT_EQ(few[k], 0) << k;
    // Pieces over measured surface 0 count nothing when asked: only the
    // south half, 8 m2 at a depth of 50 + 0.06 - 0.10 - 46 = 3.96 at (6, 5).
    for (std::int32_t t = 1; t <= measured.NumTris; ++t)
        if (measured.Layers[static_cast<std::size_t>(t)] == 3) measured.Layers[static_cast<std::size_t>(t)] = 0;
    std::fill(volumes.begin(), volumes.end(), 0.0);
    ASSERT_TRUE(ConvexExcavationVolume(square, 46, measured, none, false, volumes, total, true));
    EXPECT_NEAR(total, 31.68, 1e-9);
    EXPECT_NEAR(volumes[1], 31.68, 1e-9);
    std::fill(volumes.begin(), volumes.end(), 0.0);
    ASSERT_TRUE(ConvexExcavationVolume(square, 46, measured, none, false, volumes, total, false));
    EXPECT_NEAR(total, 63.04, 1e-9);
    // Surface 0 has a dip of its own as well: 0.2 off the north half (8 m2)
    // and 0.1 off the south half, 63.04 - 1.6 - 0.8 = 60.64.
    measured.Dip[0] = 0.2;
    std::fill(volumes.begin(), volumes.end(), 0.0);
    ASSERT_TRUE(ConvexExcavationVolume(square, 46, measured, none, true, volumes, total, false));
    EXPECT_NEAR(total, 60.64, 1e-9);
}

TEST(ConvexExcavation, DeclinesWhereTheGroundDoesNotCoverTheOutlineOrComesToTheBottom) {
    const double e = 400000, n = 300000;
    const auto P = [&](double x, double y) { return PlanXY{e + x, n + y}; };
    const std::vector<PlanXY> square = {P(4, 4), P(8, 4), P(8, 8), P(4, 8)};
    const ModelRecord none;
    const ModelRecord plain = test::GridModel(10, 10, 2, e, n, SiteLevel);
    ModelRecord holed = plain, unlevelled = plain, holedLocation = plain;
    // A location model of one triangle over the whole square, without a
    // level at each of its corners in turn (one triangle alone: in the grid
    // every corner is shared, and a neighbour would show the missing level).
    ModelRecord unlevelledLocation[3];
    // The triangle holding (5.5, 4.5): a hole in one, a corner without a level in another.
    const std::int32_t t = plain.locator->locate(e + 5.5, n + 4.5);
    ASSERT_GT(t, 0);
    holed.Con[static_cast<std::size_t>(t)] = 0;
    holedLocation.Con[static_cast<std::size_t>(t)] = 0;
    unlevelled.Z[static_cast<std::size_t>(plain.Tri[static_cast<std::size_t>(t)][1])] = kNoLevel;
    for (std::size_t k = 0; k < 3; ++k) {
        std::vector<std::array<double, 3>> corners = {{e - 10, n - 10, 50}, {e + 30, n - 10, 50}, {e - 10, n + 30, 50}};
        corners[k][2] = kNoLevel;
        unlevelledLocation[k] = test::RecordFromTriangles(corners, {{1, 2, 3}});
        unlevelledLocation[k].RebuildLocator();
    }
    holed.RebuildLocator();
    unlevelled.RebuildLocator();
    holedLocation.RebuildLocator();
    // The ground at the square's corners: 49.96 at (4, 4), 50 at (8, 4),
    // 49.88 at (4, 8), the lowest, and 49.92 at (8, 8).
    struct Case {
        const char* what;
        std::vector<PlanXY> outline;
        double bottom;
        const ModelRecord* measured;
        const ModelRecord* location;
    } const cases[] = {
        {"an outline running off the model", {P(18, 4), P(22, 4), P(22, 8), P(18, 8)}, 46, &plain, &none},
        {"an outline wholly beyond the model", {P(30, 4), P(34, 4), P(34, 8), P(30, 8)}, 46, &plain, &none},
        {"a hole in the measured model", square, 46, &holed, &none},
        {"a hole in the location model", square, 46, &plain, &holedLocation},
        {"a corner without a level", square, 46, &unlevelled, &none},
        {"a location corner without a level (first)", square, 46, &plain, &unlevelledLocation[0]},
        {"a location corner without a level (second)", square, 46, &plain, &unlevelledLocation[1]},
        {"a location corner without a level (third)", square, 46, &plain, &unlevelledLocation[2]},
        {"a bottom above the ground at one corner", square, 49.9, &plain, &none},
        {"a bottom less than a millimetre below it", square, 49.8795, &plain, &none},
        {"an outline of no area", {P(4, 4), P(6, 6), P(8, 8)}, 46, &plain, &none},
        {"a bottom without a level", square, kNoLevel, &plain, &none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> volumes(256, 0.0);
        double total = -1;
        EXPECT_FALSE(ConvexExcavationVolume(c.outline, c.bottom, *c.measured, *c.location, false, volumes, total));
        EXPECT_EQ(total, 0);
        for (double v : volumes) EXPECT_EQ(v, 0);
    }
    // A bottom 1.1 mm below the lowest corner is measured.
    std::vector<double> volumes(256, 0.0);
    double total = 0;
    EXPECT_TRUE(ConvexExcavationVolume(square, 49.8789, plain, none, false, volumes, total));
    EXPECT_NEAR(total, 16 * (49.94 - 49.8789), 1e-9);
    // So is it over the one location triangle with all its levels.
    ModelRecord levelledLocation =
        test::RecordFromTriangles({{e - 10, n - 10, 50}, {e + 30, n - 10, 50}, {e - 10, n + 30, 50}}, {{1, 2, 3}});
    levelledLocation.RebuildLocator();
    EXPECT_TRUE(ConvexExcavationVolume(square, 49.8789, plain, levelledLocation, false, volumes, total));
    EXPECT_NEAR(total, 16 * (49.94 - 49.8789), 1e-9);
}

}  // namespace
}  // namespace fluvanta::ground
