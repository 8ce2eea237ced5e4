#include "ground/triangulation/ExternalTriangulator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "NetworkChecks.h"
#include "ground/triangulation/ConvexHull.h"
#include "ground/triangulation/IncrementalTriangulation.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

struct Net {
    TriTable tri, adj;
    std::int32_t count = -1;
};

Net External(const PointSet& p) {
    Net r;
    std::vector<std::int32_t> segments{7, 8};
    TriangulateExternal32(p.X, p.Y, p.Z, p.n(), r.tri, r.adj, r.count, segments, 0);
    if (p.n() > 3) {
        EXPECT_EQ(segments, std::vector<std::int32_t>{0});
    }
    return r;
}

Net InHouse(const PointSet& p) {
    Net r;
    const HullList hull = ConvexHullOf(p.X.data(), p.Y.data(), p.Z.data(), p.n());
    std::vector<std::int16_t> insert(p.X.size());
    DroppedFlags dropped(p.X.size(), 0);
    FlagTable flags, layers;
    r.count = 0;
    bool done = false, ok = false;
    int progress = 0;
    while (!done)
        CalculateTriangles32(p.X, p.Y, p.Z, insert, dropped, p.n(), nullptr, 0, 0, false, 0, hull,
                             static_cast<std::int32_t>(hull.size()) - 1, r.tri, r.adj, flags, layers, r.count,
                             progress, done, ok);
    EXPECT_TRUE(ok);
    return r;
}

}  // namespace

TEST(ExternalTriangulator, ThreePointsMakeOneTriangleTurnedAnticlockwise) {
    struct Case {
        double x2, y2, x3, y3;
        TriSlots corners;
    } const cases[] = {
        {10, 0, 0, 10, {1, 2, 3}},  // third point left of 1->2
        {0, 10, 10, 0, {1, 3, 2}},  // third point right: turned
        {5, 0, 10, 0, {1, 2, 3}},   // in a line: one triangle of no area
    };
    for (const auto& c : cases) {
        PointSet p;
        p.add(0, 0, -999);  // levels are not looked at with three points
        p.add(c.x2, c.y2);
        p.add(c.x3, c.y3);
        const Net r = External(p);
        EXPECT_EQ(r.count, 1);
        // Tables for the one triangle: elements 0 and 1.
        EXPECT_EQ(r.tri.size(), 2u);
        EXPECT_EQ(r.adj.size(), 2u);
        EXPECT_EQ(r.tri[1], c.corners);
        EXPECT_EQ(r.adj[1], (TriSlots{0, 0, 0}));
    }
    PointSet two;
    two.add(0, 0);
    two.add(1, 1);
    TriTable tri, adj;
    std::int32_t count = 5;
    std::vector<std::int32_t> segs;
    EXPECT_FALSE(TriangulateExternal32(two.X, two.Y, two.Z, 2, tri, adj, count, segs, 0));
    EXPECT_EQ(count, 5);
}

TEST(ExternalTriangulator, PointsWithoutLevelAreMappedRoundAndLeftOut) {
    // Point 3 has no level: the triangulator sees four points, and its corner
    // positions 2 and 3 stand for points 4 and 5.
    PointSet p;
    p.add(0, 0);
    p.add(10, 0);
    p.add(5, 5, -999);
    p.add(10, 10);
    p.add(0, 10);
    const Net r = External(p);
    ASSERT_EQ(r.count, 2);
    CheckConventions(p.X, p.Y, r.tri, r.adj, r.count);
    for (std::int32_t t = 1; t <= r.count; ++t)
        for (int k = 0; k < 3; ++k) EXPECT_NE(r.tri[t][k], 3);
    // The two triangles name each other across their shared edge.
    EXPECT_EQ(r.adj[1][0] + r.adj[1][1] + r.adj[1][2], 2);
    EXPECT_EQ(r.adj[2][0] + r.adj[2][1] + r.adj[2][2], 1);
}

TEST(ExternalTriangulator, NoNetworkFromAFewCollinearOrUnlevelledPoints) {
    PointSet line;
    for (int i = 0; i < 6; ++i) line.add(i, 2 * i);
    TriTable tri{{1, 2, 3}}, adj;
    std::int32_t count = 9;
    std::vector<std::int32_t> segs;
    EXPECT_TRUE(TriangulateExternal32(line.X, line.Y, line.Z, line.n(), tri, adj, count, segs, 0));
    EXPECT_LT(count, 1);
    EXPECT_EQ(tri.size(), 1u);  // the tables are left as they were
    PointSet two;
    two.add(0, 0);
    two.add(5, 0);
    two.add(3, 3, -999);
    two.add(9, 9, -999);
    EXPECT_TRUE(TriangulateExternal32(two.X, two.Y, two.Z, two.n(), tri, adj, count, segs, 0));
    EXPECT_LT(count, 1);
}

TEST(ExternalTriangulator, SameTrianglesAsTheInHouseMethodInGeneralPosition) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const bool survey = seed % 2 == 1;
        auto p = RandomPoints(500 + 37 * seed, seed * 11, survey ? 400000 : 0, survey ? 300000 : 0, 300);
        const Net ext = External(p), own = InHouse(p);
        ASSERT_GT(ext.count, 0);
        CheckConventions(p.X, p.Y, ext.tri, ext.adj, ext.count);
        EXPECT_EQ(ext.count, own.count) << seed;
        EXPECT_EQ(TriangleSet(ext.tri, ext.count), TriangleSet(own.tri, own.count)) << seed;
    }
}

TEST(ExternalTriangulator, FourShotsOneOfThemTwiceMakeOneTriangle) {
    // The fourth shot is the first again: one corner for both (the first
    // passed), so one triangle of points 1, 2 and 3, anticlockwise, with no
    // neighbours.
    PointSet p;
    p.add(0, 0);
    p.add(10, 0);
    p.add(0, 10);
    p.add(0, 0);
    const Net r = External(p);
    ASSERT_EQ(r.count, 1);
    ASSERT_EQ(r.tri.size(), 2u);
    TriSlots corners = r.tri[1];
    std::rotate(corners.begin(), std::find(corners.begin(), corners.end(), 1), corners.end());
    EXPECT_EQ(corners, (TriSlots{1, 2, 3}));
    EXPECT_EQ(r.adj[1], (TriSlots{0, 0, 0}));
}
