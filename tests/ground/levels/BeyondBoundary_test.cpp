#include "ground/levels/BeyondBoundary.h"

#include <gtest/gtest.h>

#include <random>

#include "ground/GroundTestModels.h"
#include "ground/models/ModelArrays.h"

namespace fluvanta::ground {
namespace {

using test::GridModel;
using test::RecordFromTriangles;

ModelView Scanning(const ModelRecord& r) {
    ModelView v = ViewOf(r);
    v.indexes = nullptr;
    return v;
}

struct Near {
    bool found;
    double x, y, level;
    std::int32_t tri;
};
Near At(const ModelView& v, double px, double py) {
    Near n{false, -1, -1, 0, 0};
    n.found = LevelOnModel(px, py, v, n.x, n.y, n.level, n.tri);
    return n;
}

TEST(LevelOnModel, TheFootOnAnEdgeIsLevelledAlongItInPlan) {
    // F (0, 0, 0), N (10, 0, 10): the point (8, -5) has its foot at (8, 0),
    // eight tenths of the way in plan, so level 8.
    const ModelRecord r = RecordFromTriangles({{0, 0, 0}, {10, 0, 10}, {5, 10, 5}}, {{1, 2, 3}});
    const Near n = At(ViewOf(r), 8, -5);
    ASSERT_TRUE(n.found);
    EXPECT_NEAR(n.x, 8, 1e-9);
    EXPECT_NEAR(n.y, 0, 1e-9);
    EXPECT_NEAR(n.level, 8, 1e-9);
    EXPECT_EQ(n.tri, 1);
}

TEST(LevelOnModel, EdgeAndCornerCases) {
    const ModelRecord r = RecordFromTriangles({{0, 0, 20}, {10, 0, 30}, {10, 10, 40}, {0, 10, 50}},
                                              {{1, 2, 3}, {1, 3, 4}});
    struct Case {
        double px, py;
        bool found;
        double x, y, level;
    } cases[] = {
        {5, -3, true, 5, 0, 25},        // foot on the south edge
        {5, 0, true, 5, 0, 25},         // on the edge: the point itself
        {13, -4, true, 10, 0, 30},      // beyond the end of the nearest edge: its corner
        {10, 0, true, 10, 0, 30},       // at a corner
        {-2, 5, true, 0, 5, 35},        // west edge, from (0, 10) to (0, 0)
        {4, 6, false, -1, -1, -999},    // inside: no level
    };
    for (const Case& c : cases) {
        const Near n = At(ViewOf(r), c.px, c.py);
        EXPECT_EQ(n.found, c.found) << c.px << "," << c.py;
        EXPECT_NEAR(n.level, c.level, 1e-9) << c.px << "," << c.py;
        if (c.found) {
            EXPECT_NEAR(n.x, c.x, 1e-9);
            EXPECT_NEAR(n.y, c.y, 1e-9);
        } else {
            EXPECT_EQ(n.x, -1);  // left as it was
        }
    }
}

TEST(LevelOnModel, AModelWithoutSurfaceGivesNoLevelAndNoTriangle) {
    ModelRecord r = RecordFromTriangles({{0, 0, 1}, {10, 0, 1}, {0, 10, 1}}, {{1, 2, 3}});
    r.Con[1] = 0;
    for (const ModelView& v : {ViewOf(r), Scanning(r)}) {
        const Near n = At(v, 20, 20);
        EXPECT_FALSE(n.found);
        EXPECT_EQ(n.level, -999);
        EXPECT_EQ(n.tri, 0);
    }
}

TEST(LevelOnModel, APointInAHoleTakesTheHolesEdge) {
    ModelRecord r = GridModel(4, 4, 10, 0, 0, [](double x, double) { return x; });
    // The two triangles of the middle-ground cell (10..20, 10..20) have no surface.
    for (std::int32_t t = 1; t <= r.NumTris; ++t) {
        const TriSlots& v = r.Tri[t];
        const double cx = (r.X[v[0]] + r.X[v[1]] + r.X[v[2]]) / 3, cy = (r.Y[v[0]] + r.Y[v[1]] + r.Y[v[2]]) / 3;
        if (cx > 10 && cx < 20 && cy > 10 && cy < 20) r.Con[t] = 0;
    }
    const Near n = At(ViewOf(r), 11, 15);
    ASSERT_TRUE(n.found);
    EXPECT_NEAR(n.x, 10, 1e-9);
    EXPECT_NEAR(n.level, 10, 1e-9);
}

TEST(NearestBoundaryTriangle32, EqualDistancesGoToTheLowerTriangle) {
    // Two separate triangles: 1 spans 15..20 in easting, 2 (the model's
    // last) spans 0..5. (10, 5) lies 5 from the nearest side of each.
    const ModelRecord r = RecordFromTriangles({{0, 0, 1}, {5, 0, 1}, {5, 10, 1}, {15, 0, 1}, {20, 0, 1}, {15, 10, 1}},
                                              {{4, 5, 6}, {1, 2, 3}});
    const struct {
        double px, py;
        std::int32_t tri;
    } cases[] = {
        {10, 5, 1},  // equal distances
        {-2, 5, 2},  // 2 west of triangle 2, 17 from triangle 1: the last triangle counts too
        {22, 5, 1},  // 2 east of triangle 1
    };
    for (const auto& c : cases)
        for (const ModelView& v : {ViewOf(r), Scanning(r)}) {
            std::int32_t t = -1;
            NearestBoundaryTriangle32(c.px, c.py, v, t);
            EXPECT_EQ(t, c.tri) << c.px << "," << c.py;
        }
}

TEST(NearestBoundaryTriangle32, TheIndexAgreesWithTheScanEverywhere) {
    ModelRecord r = GridModel(30, 20, 7.5, 400000, 300000, [](double, double) { return 10; }, true);
    // Holes and a ragged edge.
    std::mt19937 rng(5);
    for (std::int32_t t = 1; t <= r.NumTris; ++t)
        if (rng() % 9 == 0) r.Con[t] = 0;
    std::uniform_real_distribution<double> ux(399900, 400330), uy(299900, 300250);
    for (int i = 0; i < 3000; ++i) {
        const double x = ux(rng), y = uy(rng);
        std::int32_t a = 0, b = 0;
        NearestBoundaryTriangle32(x, y, ViewOf(r), a);
        NearestBoundaryTriangle32(x, y, Scanning(r), b);
        ASSERT_EQ(a, b) << x << "," << y;
    }
}

// Edges between two triangles with surface are never boundary, whatever the
// neighbour's number: with an inner triangle numbered 1, the point (14, 9.5)
// beside its south edge is 9.5 from the model's south edge, not 0.5.
TEST(NearestBoundaryTriangle32, AnInnerTriangleNumberedFirstHasNoBoundaryEdges) {
    const ModelRecord grid = GridModel(4, 4, 10, 0, 0, [](double, double) { return 10; });
    std::vector<std::array<double, 3>> pts;
    for (std::int32_t i = 1; i <= grid.NumPts; ++i) pts.push_back({grid.X[i], grid.Y[i], grid.Z[i]});
    std::vector<TriSlots> tris(grid.Tri.begin() + 1, grid.Tri.end());
    std::swap(tris[0], tris[10]);  // the south-east half of the cell (10..20, 10..20) becomes triangle 1
    ModelRecord r = RecordFromTriangles(pts, tris);
    r.RebuildLocator();
    for (const ModelView& v : {ViewOf(r), Scanning(r)}) {
        std::int32_t t = 0;
        NearestBoundaryTriangle32(14, 9.5, v, t);
        ASSERT_GE(t, 1);
        const TriSlots& c = r.Tri[t];
        // A triangle with a side on the south edge (two corners at y = 0).
        EXPECT_EQ((r.Y[c[0]] == 0) + (r.Y[c[1]] == 0) + (r.Y[c[2]] == 0), 2) << t;
    }
}

TEST(LevelOnModel, ACornerPointOutsideTwoEdgesUsesTheFirstOfThem) {
    // Near the corner (10, 0): outside edge 1 (south) and edge 2 (east) of
    // triangle 1; edge 1 comes first.
    const ModelRecord r = RecordFromTriangles({{0, 0, 0}, {10, 0, 10}, {10, 10, 20}}, {{1, 2, 3}});
    const Near n = At(ViewOf(r), 10.5, -0.2);
    ASSERT_TRUE(n.found);
    EXPECT_NEAR(n.x, 10, 1e-9);
    EXPECT_NEAR(n.y, 0, 1e-9);
    EXPECT_NEAR(n.level, 10, 1e-9);
}

}  // namespace
}  // namespace fluvanta::ground
