#include "ground/sections/BoundaryWalks.h"

#include <gtest/gtest.h>

#include "ground/GroundTestModels.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::ground {
namespace {

using test::GridModel;
using test::TestPlane;

TEST(BoundaryWalks, SlotsTrianglesAndWalksRoundAVertex) {
    // 3 x 3 cells: triangle 1 {a, b, c} of the south-west cell has its
    // south edge (slot 1) on the boundary; triangle 2 {a, c, d} its west
    // edge (slot 3); the middle cell's triangles (9, 10) none.
    const ModelRecord r = GridModel(3, 3, 10, 400000, 300000, TestPlane);
    const ModelView v = ViewOf(r);
    int slot = -1;
    BoundaryEdgeSlot32(v, 1, slot);
    EXPECT_EQ(slot, 1);
    BoundaryEdgeSlot32(v, 2, slot);
    EXPECT_EQ(slot, 3);
    BoundaryEdgeSlot32(v, 9, slot);
    EXPECT_EQ(slot, 0);
    // Some boundary triangle, whose slot has no neighbour.
    std::int32_t t = 0;
    FindBoundaryTriangle32(v, t, slot);
    ASSERT_GT(t, 0);
    ASSERT_GT(slot, 0);
    EXPECT_EQ(r.Adj[static_cast<std::size_t>(t)][static_cast<std::size_t>(slot - 1)], 0);
    // From the edge of triangle 3 (cell (1, 0), lower) that begins at the
    // vertex (400010, 300000) on the south edge: its south edge is already
    // on the boundary.
    t = 3;
    slot = 1;
    WalkToBoundaryAroundVertex32(v, r.NumTris, t, slot);
    EXPECT_EQ(t, 3);
    EXPECT_EQ(slot, 1);
    // From the diagonal of triangle 2, beginning at the south-west corner:
    // round that corner to a boundary edge that begins there.
    t = 2;
    slot = 1;
    WalkToBoundaryAroundVertex32(v, r.NumTris, t, slot);
    ASSERT_GT(t, 0);
    EXPECT_EQ(r.Adj[static_cast<std::size_t>(t)][static_cast<std::size_t>(slot - 1)], 0);
    EXPECT_EQ(r.Tri[static_cast<std::size_t>(t)][static_cast<std::size_t>(slot - 1)], 1);
    // A vertex inside the model has no boundary edge round it.
    t = 9;
    slot = 1;  // begins at (400010, 300010)
    WalkToBoundaryAroundVertex32(v, r.NumTris, t, slot);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(slot, 0);
}

TEST(BoundaryWalks, TheBoundaryTriangleIsFoundByWalkingFromTheLastTowardsTheOrigin) {
    // 3 x 3 cells with the north-west half of the middle cell numbered last
    // (18, in the place of the north-east cell's). From it the walk heads
    // south-west towards (0, 0): across its west edge (slot 3: neither the
    // diagonal nor the north edge has the origin on its right) into 7, the
    // south-east half of the west cell, then across 7's south edge into 2,
    // whose west edge (slot 3) is on the boundary. With 7's south edge
    // naming 18 instead of 2, the walk goes round 18 and 7 until, after as
    // many steps as there are triangles, the scan in number order stops at
    // triangle 1 and its south edge.
    const ModelRecord grid = GridModel(3, 3, 10, 400000, 300000, TestPlane);
    std::vector<std::array<double, 3>> pts;
    for (std::int32_t i = 1; i <= grid.NumPts; ++i) pts.push_back({grid.X[i], grid.Y[i], grid.Z[i]});
    std::vector<TriSlots> tris(grid.Tri.begin() + 1, grid.Tri.end());
    std::swap(tris[9], tris[17]);
    for (const bool circling : {false, true}) {
        ModelRecord r = test::RecordFromTriangles(pts, tris);
        ASSERT_EQ(r.Adj[18][2], 7);
        ASSERT_EQ(r.Adj[7][0], 2);
        if (circling) r.Adj[7][0] = 18;
        std::int32_t t = 0;
        int slot = 0;
        FindBoundaryTriangle32(ViewOf(r), t, slot);
        EXPECT_EQ(t, circling ? 1 : 2) << circling;
        EXPECT_EQ(slot, circling ? 1 : 3) << circling;
    }
}

// The walk may end in triangle 1. With the south-east half of the middle
// cell numbered last (18), the walk towards (0, 0) crosses its south edge
// (slot 1: the origin lies south-west, on the right of an edge running
// east) into 4, the north-west half of the south cell, then that one's west
// edge (slot 3, running south) into 1, whose south edge is on the boundary.
TEST(BoundaryWalks, TheWalkEndsInTriangleOne) {
    const ModelRecord grid = GridModel(3, 3, 10, 400000, 300000, TestPlane);
    std::vector<std::array<double, 3>> pts;
    for (std::int32_t i = 1; i <= grid.NumPts; ++i) pts.push_back({grid.X[i], grid.Y[i], grid.Z[i]});
    std::vector<TriSlots> tris(grid.Tri.begin() + 1, grid.Tri.end());
    std::swap(tris[8], tris[17]);
    const ModelRecord r = test::RecordFromTriangles(pts, tris);
    ASSERT_EQ(r.Adj[18][0], 4);
    ASSERT_EQ(r.Adj[4][2], 1);
    std::int32_t t = 0;
    int slot = 0;
    FindBoundaryTriangle32(ViewOf(r), t, slot);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(slot, 1);
}

// A model of one triangle is its own boundary triangle: with no neighbour
// on any side, its highest slot, 3.
TEST(BoundaryWalks, AOneTriangleModelIsItsOwnBoundaryTriangle) {
    const ModelRecord r =
        test::RecordFromTriangles({{412000, 305000, 50}, {412010, 305000, 50.1}, {412000, 305010, 50.2}}, {{1, 2, 3}});
    std::int32_t t = 0;
    int slot = 0;
    FindBoundaryTriangle32(ViewOf(r), t, slot);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(slot, 3);
}

TEST(BoundaryWalks, NoTrianglesAndBadLinks) {
    ModelRecord empty;
    std::int32_t t = 5;
    int slot = 5;
    FindBoundaryTriangle32(ViewOf(empty), t, slot);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(slot, 0);
    ModelRecord r = GridModel(2, 2, 10, 400000, 300000, TestPlane);
    r.Adj[1][2] = 99;  // beyond the triangles
    t = 1;
    slot = 3;
    EXPECT_THROW(WalkToBoundaryAroundVertex32(ViewOf(r), r.NumTris, t, slot), RuntimeError);
    // Both triangles of a square linked on every side: the walk from the
    // last goes to triangle 1 and, on its second step, to a triangle beyond
    // the model, which is an error, not a model without a boundary.
    ModelRecord linked = test::RecordFromTriangles(
        {{400000, 300000, 1}, {400010, 300000, 1}, {400010, 300010, 1}, {400000, 300010, 1}}, {{1, 2, 3}, {1, 3, 4}});
    linked.Adj[2] = TriSlots{1, 1, 1};
    linked.Adj[1] = TriSlots{99, 99, 99};
    EXPECT_THROW(FindBoundaryTriangle32(ViewOf(linked), t, slot), RuntimeError);
}

}  // namespace
}  // namespace fluvanta::ground
