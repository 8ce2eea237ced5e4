#include "ground/sections/TriangleWalk.h"

#include <gtest/gtest.h>

#include <random>

#include "common/geometry/GeometryLibrary.h"
#include "ground/GroundTestModels.h"
#include "ground/models/ModelArrays.h"

namespace fluvanta::ground {
namespace {

using test::GridModel;
using test::RecordFromTriangles;
using test::TestPlane;

// The view without any index: the walk and scan alone.
ModelView Bare(const ModelRecord& r) {
    ModelView v = ViewOf(r);
    v.locator = nullptr;
    v.indexes = nullptr;
    return v;
}

bool Holds(const ModelRecord& r, std::int32_t t, double x, double y) {
    const TriSlots& v = r.Tri[t];
    return FNONLINE3(r.X[v[0]], r.Y[v[0]], r.X[v[1]], r.Y[v[1]], x, y, 1e-4) <= 0 &&
           FNONLINE3(r.X[v[1]], r.Y[v[1]], r.X[v[2]], r.Y[v[2]], x, y, 1e-4) <= 0 &&
           FNONLINE3(r.X[v[2]], r.Y[v[2]], r.X[v[0]], r.Y[v[0]], x, y, 1e-4) <= 0;
}

TEST(FindTriangleByWalk32, AModelWithoutTrianglesGivesNoneWhateverTheStart) {
    ModelRecord r;
    r.X.assign(1, 0.0);
    r.Y.assign(1, 0.0);
    r.Z.assign(1, 0.0);
    r.Tri.assign(1, TriSlots{});
    r.Adj.assign(1, TriSlots{});
    r.Con.assign(1, 0);
    for (std::int32_t start : {0, 1, 7}) {
        std::int32_t tri = start;
        int edge = 5;
        FindTriangleByWalk32(1, 1, ViewOf(r), tri, edge);
        EXPECT_EQ(tri, 0);
        EXPECT_EQ(edge, 0);
    }
}

TEST(FindTriangleByWalk32, FindsTheTriangleHoldingAPointFromAnyStartWithAndWithoutTheIndex) {
    const ModelRecord r = GridModel(20, 15, 5.0, 400000, 300000, TestPlane);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> ux(400000.01, 400099.99), uy(300000.01, 300074.99);
    for (int i = 0; i < 300; ++i) {
        const double x = ux(rng), y = uy(rng);
        for (std::int32_t start : {0, 1, 77, r.NumTris, r.NumTris + 5}) {
            std::int32_t a = start, b = start;
            int ea = 0, eb = 0;
            FindTriangleByWalk32(x, y, ViewOf(r), a, ea);
            FindTriangleByWalk32(x, y, Bare(r), b, eb);
            ASSERT_GT(a, 0);
            EXPECT_TRUE(Holds(r, a, x, y));
            EXPECT_TRUE(Holds(r, b, x, y));
            // Away from the edges there is one answer, whichever way it came.
            if (eb == 0 && ea == 0) { EXPECT_EQ(a, b); }
        }
    }
}

TEST(FindTriangleByWalk32, APointOffTheModelGivesNone) {
    const ModelRecord r = GridModel(4, 4, 10.0, 400000, 300000, TestPlane);
    for (auto [x, y] : {std::pair{399990.0, 300020.0}, {400020.0, 300041.0}, {400100.0, 300100.0}}) {
        for (bool index : {true, false}) {
            std::int32_t tri = 3;
            int edge = 9;
            FindTriangleByWalk32(x, y, index ? ViewOf(r) : Bare(r), tri, edge);
            EXPECT_EQ(tri, 0);
            EXPECT_EQ(edge, 0);
        }
    }
}

TEST(FindTriangleByWalk32, APointOnASharedEdgeStopsWithThatEdgeNumber) {
    // Two triangles sharing the edge from point 1 to point 3: triangle 1 has
    // it as its edge 3 (3 -> 1), triangle 2 as its edge 1. A walk keeps the
    // start that holds the point, the last triangle included; without a
    // start the index answers with the lower-numbered triangle.
    ModelRecord r = RecordFromTriangles({{0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}}, {{1, 2, 3}, {1, 3, 4}});
    r.RebuildLocator();
    struct Case {
        bool index;
        std::int32_t start, tri;
        int edge;
    } cases[] = {
        {false, 1, 1, 3}, {false, 2, 2, 1}, {true, 1, 1, 3}, {true, 2, 2, 1}, {true, 0, 1, 3},
    };
    for (const Case& c : cases) {
        std::int32_t tri = c.start;
        int edge = 0;
        FindTriangleByWalk32(5, 5, c.index ? ViewOf(r) : Bare(r), tri, edge);
        EXPECT_EQ(tri, c.tri) << c.index << " from " << c.start;
        EXPECT_EQ(edge, c.edge) << c.index << " from " << c.start;
    }
    // A point inside triangle 1 has the model's level there.
    std::int32_t t = 0;
    EXPECT_EQ(ModelLevelAtPoint(7, 2, ViewOf(r), t), 10);
    EXPECT_EQ(t, 1);
}

TEST(FindTriangleByWalk32, LinksThatGoRoundInCirclesEndInTheScan) {
    // The square (0, 0) - (10, 10) cut along (10, 0) - (0, 10); triangle 2's
    // east edge names triangle 1 instead of no neighbour, so a walk to
    // (20, 5) goes 2, 1, 2, ... until the scan finds that no triangle holds
    // the point.
    ModelRecord r = RecordFromTriangles({{0, 0, 1}, {10, 0, 1}, {10, 10, 1}, {0, 10, 1}}, {{1, 2, 4}, {2, 3, 4}});
    r.Adj[2][0] = 1;
    std::int32_t tri = 2;
    int edge = 7;
    FindTriangleByWalk32(20, 5, Bare(r), tri, edge);
    EXPECT_EQ(tri, 0);
    EXPECT_EQ(edge, 0);
    // With triangle 2's diagonal naming triangle 2 itself, a walk to (2, 1)
    // stays in 2 until the scan, from the last triangle down, finds the
    // point inside triangle 1, on none of its edges.
    r.Adj[2][2] = 2;
    tri = 2;
    edge = 7;
    FindTriangleByWalk32(2, 1, Bare(r), tri, edge);
    EXPECT_EQ(tri, 1);
    EXPECT_EQ(edge, 0);
}

TEST(FindTriangleByWalk32, ALineBeyondAnEdgesEndDoesNotStopTheWalk) {
    // (15, 0) lies on the line of triangle 1's edge 1 (0,0)-(10,0) beyond
    // its end, and in triangle 2.
    const ModelRecord r = RecordFromTriangles({{0, 0, 1}, {10, 0, 1}, {5, 8, 1}, {20, 0, 1}, {15, 8, 1}},
                                              {{1, 2, 3}, {2, 4, 5}, {2, 5, 3}});
    // From triangle 1 the point is on the line of its edge 1 but beyond the
    // edge's end: the walk goes on and stops on triangle 2's edge 1.
    std::int32_t tri = 1;
    int edge = 0;
    FindTriangleByWalk32(15, 0, Bare(r), tri, edge);
    EXPECT_EQ(tri, 2);
    EXPECT_EQ(edge, 1);
}

TEST(FindTriangleByWalk32, AConcaveOutlineIsCrossedThroughTheIndexWhereTheWalkWouldLeave) {
    // A U-shaped model: its two arms are joined only along the bottom.
    std::vector<std::array<double, 3>> pts = {{0, 0, 1},  {10, 0, 1}, {20, 0, 1}, {30, 0, 1},
                                              {0, 10, 1}, {10, 10, 1}, {20, 10, 1}, {30, 10, 1},
                                              {0, 30, 1}, {10, 30, 1}, {20, 30, 1}, {30, 30, 1}};
    std::vector<TriSlots> tris = {{1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 4, 8}, {3, 8, 7},
                                  {5, 6, 10}, {5, 10, 9}, {7, 8, 12}, {7, 12, 11}};
    ModelRecord r = RecordFromTriangles(pts, tris);
    r.RebuildLocator();
    // From the left arm towards a point in the right arm the walk leaves the
    // model across the gap.
    std::int32_t tri = 8;
    int edge = 0;
    FindTriangleByWalk32(25, 25, Bare(r), tri, edge);
    EXPECT_EQ(tri, 0);
    tri = 8;
    FindTriangleByWalk32(25, 25, ViewOf(r), tri, edge);
    ASSERT_GT(tri, 0);
    EXPECT_TRUE(Holds(r, tri, 25, 25));
}

TEST(FindTriangleByWalk32, BadNeighbourNumbersRaiseTheRangeError) {
    // A neighbour beyond the arrays, and one within arrays kept longer than
    // the triangle count (as an excavation model's are).
    for (const bool padded : {false, true}) {
        ModelRecord r = RecordFromTriangles({{0, 0, 1}, {10, 0, 1}, {0, 10, 1}}, {{1, 2, 3}});
        if (padded) {
            r.Tri.resize(5, TriSlots{0, 0, 0});
            r.Adj.resize(5, TriSlots{0, 0, 0});
            r.Con.resize(5, 0);
            r.Layers.resize(5, 0);
        }
        r.Adj[1][1] = padded ? 3 : 99;
        std::int32_t tri = 1;
        int edge = 0;
        try {
            FindTriangleByWalk32(20, 20, Bare(r), tri, edge);
            ADD_FAILURE() << "no error " << padded;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::SubscriptOutOfRange) << padded;
        }
    }
}

// A fan of four triangles round (10, 10); triangle 1 has no surface.
// `rotation` lists triangle 2 from its corner (20, 20) (1), so that the
// edge leaving (10, 10) is its first, or from (10, 10) itself (2), so that
// it is its last.
ModelRecord Fan(int rotation = 0) {
    const TriSlots second[3] = {{2, 3, 5}, {3, 5, 2}, {5, 2, 3}};
    ModelRecord r = RecordFromTriangles({{0, 0, 1}, {20, 0, 2}, {20, 20, 3}, {0, 20, 4}, {10, 10, 5}},
                                        {{1, 2, 5}, second[rotation], {3, 4, 5}, {4, 1, 5}});
    r.Con[1] = 0;
    return r;
}

TEST(FindTriangleByWalk, APointAtAVertexIsCarriedToATriangleWithSurface) {
    for (const int rotated : {0, 1, 2}) {
        const ModelRecord f = Fan(rotated);
        std::int32_t tri = 1;
        int edge = 0;
        FindTriangleByWalk(10, 10, Bare(f), tri, edge);
        EXPECT_EQ(tri, 2) << rotated;
        tri = 1;
        EXPECT_EQ(ModelLevelAtPoint(10, 10, Bare(f), tri), 5) << rotated;
    }
    // Triangle 2 without surface, listed from (10, 10): the edge first found
    // holding the point is its edge 1, (10, 10)-(20, 0), across which lies
    // triangle 1; there the point lies on edge 3, (10, 10)-(0, 0).
    {
        ModelRecord f = Fan(2);
        f.Con[1] = 1;
        f.Con[2] = 0;
        std::int32_t tri = 2;
        int edge = 0;
        FindTriangleByWalk(10, 10, Bare(f), tri, edge);
        EXPECT_EQ(tri, 1);
        EXPECT_EQ(edge, 3);
    }
    const ModelRecord r = Fan();
    std::int32_t tri = 1;
    int edge = 0;
    // Without the flag rule the walk keeps triangle 1.
    tri = 1;
    FindTriangleByWalk32(10, 10, Bare(r), tri, edge);
    EXPECT_EQ(tri, 1);
}

TEST(FindTriangleByWalk, APointInsideAnEdgeKeepsTheTriangleFirstFound) {
    const ModelRecord r = Fan();
    std::int32_t tri = 1;
    int edge = 0;
    // On the edge from (20, 0) to (10, 10), shared by triangles 1 and 2.
    FindTriangleByWalk(15, 5, Bare(r), tri, edge);
    EXPECT_EQ(tri, 1);
    EXPECT_EQ(edge, 2);
}

TEST(FindTriangleByWalk, AVertexWithNoSurfaceRoundItGoesBackToTheFirstTriangle) {
    ModelRecord r = Fan();
    for (auto& f : r.Con) f = 0;
    std::int32_t tri = 3;
    int edge = 0;
    FindTriangleByWalk(10, 10, Bare(r), tri, edge);
    EXPECT_EQ(tri, 3);
    // A damaged file links triangle 4 across (0, 0)-(10, 10) to triangle 2,
    // so the turn round (10, 10) runs 2, 3, 4, 2, ... without end: it gives
    // up and keeps the first triangle.
    r.Adj[4][1] = 2;
    tri = 1;
    FindTriangleByWalk(10, 10, Bare(r), tri, edge);
    EXPECT_EQ(tri, 1);
}

TEST(ModelLevelAtPoint, GivesThePlaneLevelAndNoneOffTheModelOrOnATriangleWithoutSurface) {
    ModelRecord r = GridModel(10, 10, 10.0, 400000, 300000, TestPlane);
    const ModelView v = ViewOf(r);
    std::int32_t walking = 0;
    for (int i = 0; i <= 40; ++i) {
        const double x = 400001.3 + i * 2.4, y = 300003.1 + i * 2.2;
        std::int32_t fresh = 0;
        const double a = ModelLevelAtPoint(x, y, v, walking);
        const double b = ModelLevelAtPoint(x, y, v, fresh);
        EXPECT_NEAR(a, TestPlane(x, y), 1e-9);
        EXPECT_NEAR(a, b, 1e-9);
        // On a diagonal either triangle holds the point.
        EXPECT_TRUE(Holds(r, walking, x, y));
        EXPECT_TRUE(Holds(r, fresh, x, y));
    }
    std::int32_t t = 0;
    EXPECT_EQ(ModelLevelAtPoint(399999, 300050, v, t), kNoLevel);
    EXPECT_EQ(t, 0);
    t = 0;
    ModelLevelAtPoint(400005, 300002, v, t);
    r.Con[t] = 0;
    std::int32_t u = 0;
    EXPECT_EQ(ModelLevelAtPoint(400005, 300002, ViewOf(r), u), kNoLevel);
}

}  // namespace
}  // namespace fluvanta::ground
