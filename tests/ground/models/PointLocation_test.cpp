#include "ground/models/PointLocation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <utility>

#include "ModelTestSupport.h"
#include "common/drawing/PointMarkers.h"
#include "ground/features/PointStyles.h"
#include "ground/models/TriangleLocator.h"
#include "ground/triangulation/ConvexHull.h"
#include "ground/triangulation/IncrementalTriangulation.h"
#include "network/worksheets/PolygonGeometry.h"
#include "platform/canvas/RecordingCanvas.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

// A random Delaunay network at survey coordinates.
struct Net {
    std::vector<double> X{0}, Y{0}, Z{0};
    TriTable tri, adj;
    FlagTable flags, layers;
    std::int32_t count = 0;
    explicit Net(int n, unsigned seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(0, 200);
        for (int i = 0; i < n; ++i) {
            X.push_back(400000 + std::round(u(rng) * 1000) / 1000);
            Y.push_back(300000 + std::round(u(rng) * 1000) / 1000);
            Z.push_back(20 + std::sin(X.back() / 7) + std::cos(Y.back() / 9));
        }
        const HullList hull = ConvexHullOf(X.data(), Y.data(), Z.data(), n);
        std::vector<std::int16_t> insert(X.size());
        DroppedFlags dropped(X.size(), 0);
        bool done = false, ok = false;
        int progress = 0;
        while (!done)
            CalculateTriangles32(X, Y, Z, insert, dropped, n, nullptr, 0, 0, false, 0, hull,
                                 static_cast<std::int32_t>(hull.size()) - 1, tri, adj, flags, layers, count, progress,
                                 done, ok);
        flags.assign(static_cast<std::size_t>(count) + 1, -1);
    }
    std::int32_t n() const { return static_cast<std::int32_t>(X.size()) - 1; }
    bool inside(std::int32_t t, double x, double y) const {
        for (int k = 0; k < 3; ++k) {
            const auto a = tri[t][k], b = tri[t][(k + 1) % 3];
            if (FNONLINE3(X[a], Y[a], X[b], Y[b], x, y, 1e-4) > 0) return false;
        }
        return true;
    }
};

}  // namespace

TEST(findTri2, EmptyStartsAndOutside) {
    Net net(50, 1);
    std::int32_t t = 5;
    int side = 9;
    findTri2(1, 1, net.X, net.Y, net.tri, net.adj, 0, t, side);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(side, 0);
    t = -3;
    findTri2(net.X[1], net.Y[1], net.X, net.Y, net.tri, net.adj, net.count, t, side);
    EXPECT_EQ(t, 0);  // a negative start: none
    t = 0;
    findTri2(399000, 299000, net.X, net.Y, net.tri, net.adj, net.count, t, side);
    EXPECT_EQ(t, 0);  // outside the outline
}

TEST(findTri2, TheWalkTheIndexAndAScanAgree) {
    Net net(800, 2);
    TriangleLocator locator;
    locator.build(net.X, net.Y, net.n(), net.tri, net.count);
    std::mt19937 rng(8);
    std::uniform_real_distribution<double> u(-5, 205);
    std::int32_t last = 0;
    for (int i = 0; i < 3000; ++i) {
        const double x = 400000 + u(rng), y = 300000 + u(rng);
        std::int32_t walked = last, indexed = 0;
        int s1 = 0, s2 = 0;
        findTri2(x, y, net.X, net.Y, net.tri, net.adj, net.count, walked, s1);
        findTri2(x, y, net.X, net.Y, net.tri, net.adj, net.count, indexed, s2, &locator);
        std::int32_t scanned = 0;
        for (std::int32_t t = 1; t <= net.count && !scanned; ++t)
            if (net.inside(t, x, y)) scanned = t;
        EXPECT_EQ(walked != 0, scanned != 0) << i;
        EXPECT_EQ(indexed, scanned) << i;  // the index gives the lowest number
        if (walked) {
            EXPECT_TRUE(net.inside(walked, x, y));
            last = walked;
        }
    }
}

TEST(findTri2, AConcaveModelHasNoHoleInItsLevels) {
    // An L-shaped model: a walk from the far arm leaves across the notch.
    std::vector<double> X{0, 0, 10, 20, 20, 10, 0, 10}, Y{0, 0, 0, 0, 10, 10, 20, 20};
    std::vector<double> Z{0, 1, 2, 3, 4, 5, 6, 7};
    TriTable tri{{0, 0, 0}, {1, 2, 5}, {2, 3, 4}, {2, 4, 5}, {1, 5, 6}, {5, 7, 6}};
    TriTable adj{{0, 0, 0}, {0, 3, 4}, {0, 0, 3}, {2, 0, 1}, {1, 5, 0}, {0, 0, 4}};
    FlagTable con(6, -1);
    // The point (7, 16) lies in triangle 5 of the upper arm; a walk from
    // triangle 2 crosses the notch edge 4-5, which has no neighbour.
    std::int32_t t = 2;
    int side = 0;
    findTri2(7, 16, X, Y, tri, adj, 5, t, side);
    EXPECT_EQ(t, 0);  // without an index the walk gives up at the notch
    TriangleLocator locator;
    locator.build(X, Y, 7, tri, 5);
    t = 2;
    findTri2(7, 16, X, Y, tri, adj, 5, t, side, &locator);
    EXPECT_EQ(t, 5);
    EXPECT_NE(CalcLevelFromModel(7, 16, tri, adj, con, 5, X, Y, Z, 2, &locator), -999);
}

TEST(findTri2, TheScanDoesNotTakeAPointOnAnEdgesLineBeyondIt) {
    // Triangle 2's first edge runs along y = 0 from (20, 0) to (10, 0); the
    // point (5, 0) lies on its line beyond it, on triangle 1's edge. A broken
    // link makes the walk go round until the scan takes over.
    std::vector<double> X{0, 0, 10, 0, 20, 20}, Y{0, 0, 0, 10, 0, -10};
    TriTable tri{{0, 0, 0}, {1, 2, 3}, {4, 2, 5}};
    TriTable adj{{0, 0, 0}, {0, 0, 0}, {0, 2, 0}};
    std::int32_t t = 2;
    int side = 0;
    findTri2(5, 0, X, Y, tri, adj, 2, t, side);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(side, 1);
}

// When the walk goes round (a neighbour link that points back at its own
// triangle, as a damaged triangle file can give), the scan answers: a point
// well inside a triangle, off the box of every edge, is in it; a point
// outside every triangle is in none.
TEST(findTri2, TheScanTakesAPointInsideATriangleAndNoneOutsideThem) {
    // T1 (0, 0), (10, 0), (0, 10); T2 (20, 0), (10, 0), (20, -10), whose
    // first edge (along y = 0) names T2 itself as its neighbour.
    std::vector<double> X{0, 0, 10, 0, 20, 20}, Y{0, 0, 0, 10, 0, -10};
    TriTable tri{{0, 0, 0}, {1, 2, 3}, {4, 2, 5}};
    TriTable adj{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}};
    struct Case {
        const char* what;
        double x, y;
        std::int32_t t;
    } const cases[] = {
        {"inside T1, north of T2's first edge", 3, 1, 1},
        {"north of T2's first edge, in no triangle", 30, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int32_t t = 2;
        int side = 9;
        findTri2(c.x, c.y, X, Y, tri, adj, 2, t, side);
        EXPECT_EQ(t, c.t);
        EXPECT_EQ(side, 0);
    }
}

// A damaged triangle file whose last triangle names a point beyond the
// point arrays: when the walk goes round and the scan reaches that triangle,
// the search ends with no triangle rather than reading past the arrays.
TEST(findTri2, TheScanEndsAtATriangleWithACornerBeyondThePoints) {
    // Points 1 to 3 are the model's; a fourth, (10, 10), lies in the memory
    // just past the arrays handed over. T1 (0, 0), (10, 0), (0, 10) names
    // itself across its second edge; T2 (10, 0), point 4, (0, 10) would hold
    // (8, 8) if its second corner were read.
    const std::vector<double> allX{0, 0, 10, 0, 10}, allY{0, 0, 0, 10, 10};
    const std::span<const double> X(allX.data(), 4), Y(allY.data(), 4);
    TriTable tri{{0, 0, 0}, {1, 2, 3}, {2, 4, 3}};
    TriTable adj{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::int32_t t = 1;
    int side = 0;
    findTri2(8, 8, X, Y, tri, adj, 2, t, side);
    EXPECT_EQ(t, 0);
}

// The tables run on past the triangle count (a split array's block is
// longer than the model): a neighbour number beyond the count is no
// neighbour, so a triangle left there from an earlier model never answers.
TEST(findTri2, ANeighbourBeyondTheCountIsNone) {
    // T1 (0, 0), (10, 0), (0, 10) of the model; T2, beyond the count of 1,
    // (10, 0), (10, 10), (0, 10) across T1's second edge.
    std::vector<double> X{0, 0, 10, 0, 10}, Y{0, 0, 0, 10, 10}, Z{0, 41, 40.5, 40.2, 39};
    TriTable tri{{0, 0, 0}, {1, 2, 3}, {2, 4, 3}};
    TriTable adj{{0, 0, 0}, {0, 2, 0}, {0, 0, 1}};
    FlagTable con(3, -1);
    std::int32_t t = 1;
    int side = 0;
    findTri2(8, 8, X, Y, tri, adj, 1, t, side);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(CalcLevelFromModel(8, 8, tri, adj, con, 1, X, Y, Z, 1), -999);
    // Counted in, T2 holds the point and the walk steps into it.
    t = 1;
    findTri2(8, 8, X, Y, tri, adj, 2, t, side);
    EXPECT_EQ(t, 2);
}

TEST(CalcLevelFromModel, FlagZeroAndNoTriangles) {
    Net net(100, 4);
    net.flags[7] = 0;
    const TriSlots& v = net.tri[7];
    const double x = (net.X[v[0]] + net.X[v[1]] + net.X[v[2]]) / 3, y = (net.Y[v[0]] + net.Y[v[1]] + net.Y[v[2]]) / 3;
    EXPECT_EQ(CalcLevelFromModel(x, y, net.tri, net.adj, net.flags, net.count, net.X, net.Y, net.Z, 0), -999);
    EXPECT_EQ(CalcLevelFromModel(x, y, net.tri, net.adj, net.flags, 0, net.X, net.Y, net.Z, 0), -999);
    net.flags[7] = -1;
    const double z = CalcLevelFromModel(x, y, net.tri, net.adj, net.flags, net.count, net.X, net.Y, net.Z, 0);
    EXPECT_NEAR(z, (net.Z[v[0]] + net.Z[v[1]] + net.Z[v[2]]) / 3, 1e-9);
}

TEST(FindNearestModelPoint, TheGridGivesTheLinearPassesAnswer) {
    Net net(2000, 5);
    for (int i = 1; i <= 2000; i += 7) net.Z[i] = -999;
    net.X[50] = net.X[40];  // a tie at equal distance: the lower number
    net.Y[50] = net.Y[40];
    PointGrid grid;
    grid.build(net.X, net.Y, net.n());
    std::mt19937 rng(6);
    std::uniform_real_distribution<double> u(-50, 250);
    for (int i = 0; i < 2000; ++i) {
        double x = 400000 + u(rng), y = 300000 + u(rng);
        if (i % 10 == 0) x = net.X[i + 1] + 0.0003, y = net.Y[i + 1];  // within the stop distance
        for (bool withLevels : {true, false}) {
            std::int32_t a = 0, b = 0;
            const bool fa = FindNearestModelPoint(x, y, net.X, net.Y, net.Z, net.n(), withLevels, a);
            const bool fb = FindNearestModelPoint(x, y, net.X, net.Y, net.Z, net.n(), withLevels, b, &grid);
            EXPECT_EQ(fa, fb);
            EXPECT_EQ(a, b) << i;
        }
    }
    std::int32_t p = 5;
    EXPECT_FALSE(FindNearestModelPoint(0, 0, net.X, net.Y, net.Z, 0, true, p));
    EXPECT_EQ(p, 0);
}

TEST(DrawPointSymbol, OnlyInViewBoundsIncluded) {
    RecordingCanvas canvas;
    canvas.Scale(0, 100, 100, 0);
    DrawPointSymbol(canvas, 100, 100, false);  // the right and top edges draw
    EXPECT_FALSE(canvas.primitives().empty());
    canvas.clearRecord();
    DrawPointSymbol(canvas, 100.0001, 50, false);
    EXPECT_TRUE(canvas.primitives().empty());
    DrawPointSymbol(canvas, 0, 0, false);  // and so do the left and bottom edges
    EXPECT_FALSE(canvas.primitives().empty());
    canvas.clearRecord();
    DrawPointSymbol(canvas, -0.0001, 50, false);
    EXPECT_TRUE(canvas.primitives().empty());
    DrawPointSymbol(canvas, 50, -0.0001, false);
    EXPECT_TRUE(canvas.primitives().empty());
}

TEST(DrawPointSymbol, TheSymbolIsStyleOnesMarker) {
    // First style 0's marker in the back colour (a 3 mm circle, 0.1 mm pen),
    // then style 1's (a 4 mm cross, 1 mm pen), each as DrawPointMarker draws
    // it with those values. Style 2, a different style, has no marker and
    // other measures, so taking any of them from the wrong style would show.
    ResetPointStyles();
    gPointStyles[0] = PointStyle{0.1f, 0, mkCircle};
    gPointStyleSizes[0] = 3.0f;
    gPointStyles[1] = PointStyle{1.0f, 0, mkCross};
    gPointStyleSizes[1] = 4.0f;
    gPointStyles[2] = PointStyle{0.1f, 0, 99};
    gPointStyleSizes[2] = 1.0f;
    RecordingCanvas canvas, expected;
    canvas.Scale(0, 100, 100, 0);
    expected.Scale(0, 100, 100, 0);
    DrawPointSymbol(canvas, 50, 50, false);
    DrawPointMarker(&expected, mkCircle, 3.0f, 0.1f, expected.BackColor(), 50, 50);
    DrawPointMarker(&expected, mkCross, 4.0f, 1.0f, gPointStyles[1].colour, 50, 50);
    ASSERT_FALSE(expected.primitives().empty());
    ASSERT_EQ(canvas.primitives().size(), expected.primitives().size());
    for (std::size_t i = 0; i < expected.primitives().size(); ++i) {
        EXPECT_EQ(canvas.primitives()[i].kind, expected.primitives()[i].kind) << i;
        EXPECT_EQ(canvas.primitives()[i].device, expected.primitives()[i].device) << i;
        EXPECT_EQ(canvas.primitives()[i].pen.width, expected.primitives()[i].pen.width) << i;
    }
    ResetPointStyles();
}

// The split-layout routine: a count past the arrays is held to them, so the
// last element of the block still answers; no points at all is -1 and no
// point.
TEST(FINDNEAREST3D, CountHeldToTheArraysAndNoPoints) {
    SplitArray<double> X, Y, Z;  // one block: points 1..99
    for (std::int32_t i = 1; i <= 98; ++i) {
        X[i] = 400000.0 + i;
        Y[i] = 300000.0;
        Z[i] = 20.0 - 0.01 * i;
    }
    X[99] = 400500.0;  // 0.2 m from the pick; every other point is 400 m off or more
    Y[99] = 300020.0;
    Z[99] = 18.5;
    std::int32_t p = 7;
    EXPECT_EQ(FINDNEAREST3D(400500.2, 300020.0, X, Y, Z, 0, 250, p), 0);
    EXPECT_EQ(p, 99);
    EXPECT_TRUE(FindNearestModelPointSplit(400500.2, 300020.0, X, Y, Z, 250, 0));
    p = 7;
    EXPECT_EQ(FINDNEAREST3D(400500.2, 300020.0, X, Y, Z, 0, 0, p), -1);
    EXPECT_EQ(p, 0);
}

// The linear pass in point order: a point without a level never answers a
// search for points with levels, and one within half a millimetre (the
// bound included) ends the search, though a later one lies nearer. A local
// site grid, whose station 1 is its origin, gives the exact half millimetre.
TEST(FindNearestModelPoint, HalfAMillimetreEndsTheSearchAndAPointWithoutLevelNeverAnswers) {
    const std::vector<double> X{0, 0.0005, 0.0001, 3}, Y{0, 0, 0, 4};
    struct Case {
        const char* what;
        std::vector<double> Z;
        bool withLevels;
        bool found;
        std::int32_t point;
    } const cases[] = {
        {"shot 1 exactly 0.5 mm off ends the search before shot 2 at 0.1 mm", {0, 10, 10, 10}, true, true, 1},
        {"shot 1 without a level: shot 2", {0, -999, 10, 10}, true, true, 2},
        {"levels not asked for: shot 1", {0, -999, 10, 10}, false, true, 1},
        {"no shot has a level: none", {0, -999, -999, -999}, true, false, 0},
        {"no shot has a level, levels not asked for: shot 1", {0, -999, -999, -999}, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int32_t p = 9;
        EXPECT_EQ(FindNearestModelPoint(0, 0, X, Y, c.Z, 3, c.withLevels, p), c.found);
        EXPECT_EQ(p, c.point);
        PointGrid grid;
        grid.build(X, Y, 3);
        p = 9;
        EXPECT_EQ(FindNearestModelPoint(0, 0, X, Y, c.Z, 3, c.withLevels, p, &grid), c.found);
        EXPECT_EQ(p, c.point);
    }
}

// The smallest models: one triangle holds its points' plane (z = 10 + 0.2 x
// + 0.4 y, so 11.6 at (2, 3)); a triangle whose corner is no point of the
// model (a damaged triangle file) holds nothing, and the search does not
// take another triangle for it.
TEST(CalcLevelFromModel, OneTriangleAndADamagedOne) {
    std::vector<double> X{0, 0, 10, 0, 10}, Y{0, 0, 0, 10, 10}, Z{0, 10, 12, 14, 16};
    TriTable tri{{0, 0, 0}, {1, 2, 3}, {2, 9, 3}};
    TriTable adj{{0, 0, 0}, {0, 2, 0}, {0, 0, 1}};
    FlagTable con(3, -1);
    EXPECT_NEAR(CalcLevelFromModel(2, 3, tri, adj, con, 1, X, Y, Z, 0), 11.6, 1e-9);
    EXPECT_NEAR(CalcLevelFromModel(2, 3, tri, adj, con, 1, X, Y, Z, 1), 11.6, 1e-9);
    // Triangle 2 names point 9 of four: the walk starting there finds nothing.
    EXPECT_EQ(CalcLevelFromModel(8, 8, tri, adj, con, 2, X, Y, Z, 0), -999);
    EXPECT_EQ(CalcLevelFromModel(2, 3, tri, adj, con, 2, X, Y, Z, 2), -999);
}

// The triangles the index gives for a box hold every triangle that reaches
// into the box (found here by looking at each: the box meets the triangle's
// extents and lies beyond none of its edges), once each and in order, for
// boxes small and large, thin and square, on the model and over its edge;
// and a point on a shared edge or at a corner is found in a triangle that
// holds it, with an edge through it named, a centroid in its own triangle
// with none.
TEST(TriangleLocator, ABoxHoldsEveryTriangleThatReachesIntoIt) {
    Net net(800, 3);
    TriangleLocator locator;
    locator.build(net.X, net.Y, net.n(), net.tri, net.count);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> at(-10, 210), size(0, 40);
    std::vector<std::int32_t> out;
    for (int i = 0; i < 400; ++i) {
        const double x0 = 400000 + at(rng), y0 = 300000 + at(rng);
        const double x1 = x0 + (i % 4 == 0 ? 0.01 : size(rng)), y1 = y0 + (i % 4 == 1 ? 0.01 : size(rng));
        locator.trianglesInBox(x1, y1, x0, y0, out);  // corners either way round
        EXPECT_TRUE(std::is_sorted(out.begin(), out.end())) << i;
        EXPECT_EQ(std::adjacent_find(out.begin(), out.end()), out.end()) << i;
        for (std::int32_t t = 1; t <= net.count; ++t) {
            double bx0 = 1e300, by0 = 1e300, bx1 = -1e300, by1 = -1e300;
            for (int k = 0; k < 3; ++k) {
                bx0 = std::min(bx0, net.X[net.tri[t][k]]);
                bx1 = std::max(bx1, net.X[net.tri[t][k]]);
                by0 = std::min(by0, net.Y[net.tri[t][k]]);
                by1 = std::max(by1, net.Y[net.tri[t][k]]);
            }
            if (bx1 < x0 || bx0 > x1 || by1 < y0 || by0 > y1) continue;
            // Apart also when the whole box lies beyond one of the (anticlockwise)
            // triangle's edges, by more than a micrometre.
            bool apart = false;
            for (int k = 0; k < 3 && !apart; ++k) {
                const auto a = net.tri[t][k], b = net.tri[t][(k + 1) % 3];
                const double ex = net.X[b] - net.X[a], ey = net.Y[b] - net.Y[a];
                double most = -1e300;
                for (const auto& [cx, cy] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}})
                    most = std::max(most, ex * (cy - net.Y[a]) - ey * (cx - net.X[a]));
                apart = most < -1e-6 * std::hypot(ex, ey);
            }
            if (apart) continue;
            EXPECT_TRUE(std::binary_search(out.begin(), out.end(), t)) << "box " << i << ", triangle " << t;
        }
    }
    for (std::int32_t t = 1; t <= net.count; t += 3) {
        for (int k = 0; k < 3; ++k) {
            const auto a = net.tri[t][k], b = net.tri[t][(k + 1) % 3];
            for (const auto& [x, y] : {std::pair{(net.X[a] + net.X[b]) / 2, (net.Y[a] + net.Y[b]) / 2},
                                       std::pair{net.X[a], net.Y[a]}}) {
                int side = 0;
                const std::int32_t found = locator.locate(x, y, side);
                ASSERT_GT(found, 0) << t << " " << k;
                EXPECT_TRUE(net.inside(found, x, y)) << t << " " << k;
                // The edge named holds the point on its line.
                ASSERT_GE(side, 1);
                const auto p = net.tri[found][side - 1], q = net.tri[found][side % 3];
                EXPECT_EQ(FNONLINE3(net.X[p], net.Y[p], net.X[q], net.Y[q], x, y, 1e-4), 0) << t << " " << k;
            }
        }
        // Inside, away from the edges: no edge named.
        const auto& v = net.tri[t];
        int side = 9;
        const double cx = (net.X[v[0]] + net.X[v[1]] + net.X[v[2]]) / 3, cy = (net.Y[v[0]] + net.Y[v[1]] + net.Y[v[2]]) / 3;
        EXPECT_EQ(locator.locate(cx, cy, side), t);
        EXPECT_EQ(side, 0);
    }
}

// A plot of two 10 m squares, each cut into two triangles whose planes differ:
//
//   4 ---- 5 ---- 6        T1 z = 41 - 0.05x - 0.15y (right-angled at 2)
//   | T2 / | T4 / |        T2 z = 41 - 0.12x - 0.08y
//   |  / T1|  / T3|        T3 z = 40.5 - 0.03(x-10) - 0.08y (right-angled at 3)
//   1 ---- 2 ---- 3        T4 z = 40.5 + 0.04(x-10) - 0.15y
//
// (x, y in metres from point 1; each plane worked from its three corners.)
// Along a shared edge both planes give the same level, the edge's own
// interpolation; every start of the walk, and the index (whose two cells
// meet on the edge 2-5, with the east side of the plot on the grid's far
// edge), gives each point its level.
TEST(CalcLevelFromModel, LevelsOnEdgesAndCornersAreTheSameFromEveryTriangle) {
    const double e0 = 400000, n0 = 300000;
    std::vector<double> X{0}, Y{0}, Z{0};
    const double at[][3] = {{0, 0, 41.0},  {10, 0, 40.5},  {20, 0, 40.2},
                            {0, 10, 40.2}, {10, 10, 39.0}, {20, 10, 39.4}};
    for (const auto& p : at) {
        X.push_back(e0 + p[0]);
        Y.push_back(n0 + p[1]);
        Z.push_back(p[2]);
    }
    const TriTable tri{{0, 0, 0}, {1, 2, 5}, {1, 5, 4}, {2, 3, 6}, {2, 6, 5}};
    const TriTable adj{{0, 0, 0}, {0, 4, 2}, {1, 0, 0}, {0, 0, 4}, {3, 0, 1}};
    const FlagTable con(5, -1);
    TriangleLocator locator;
    locator.build(X, Y, 6, tri, 4);
    struct Case {
        const char* what;
        double x, y, level;
    } const cases[] = {
        {"inside T1", 7, 2, 40.35},            // 41 - 0.35 - 0.3
        {"inside T2", 2, 7, 40.2},             // 41 - 0.24 - 0.56
        {"inside T3", 17, 2, 40.13},           // 40.5 - 0.21 - 0.16
        {"inside T4", 13, 8, 39.42},           // 40.5 + 0.12 - 1.2
        {"diagonal 1-5, T1 and T2", 5, 5, 40.0},  // half way from 41 to 39
        {"edge 2-5, T1 and T4", 10, 4, 39.9},     // 40.5 - 0.15 x 4
        {"diagonal 2-6, T3 and T4", 15, 5, 39.95},  // 40.5 - 0.11 x 5
        {"corner 1", 0, 0, 41.0},
        {"corner 5 of four triangles", 10, 10, 39.0},
        {"far corner 3", 20, 0, 40.2},
        {"far corner 6", 20, 10, 39.4},
        {"the east side, T3 alone", 20, 5, 39.8},  // 40.5 - 0.3 - 0.4
        {"the north side of T4", 14, 10, 39.16},   // 40.5 + 0.16 - 1.5
        {"0.05 mm east of the east side", 20.00005, 5, 39.8},
        {"0.3 mm east of the east side", 20.0003, 5, -999},
        {"0.3 mm north of corner 6", 20, 10.0003, -999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double x = e0 + c.x, y = n0 + c.y;
        for (std::int32_t start = 0; start <= 4; ++start)
            EXPECT_NEAR(CalcLevelFromModel(x, y, tri, adj, con, 4, X, Y, Z, start), c.level, 1e-5) << start;
        EXPECT_NEAR(CalcLevelFromModel(x, y, tri, adj, con, 4, X, Y, Z, 0, &locator), c.level, 1e-5);
    }
    // On a shared edge the walk keeps the triangle it starts in, naming the
    // edge the point lies on: the diagonal 1-5 is T1's third edge and T2's
    // first.
    std::int32_t t = 1;
    int side = 0;
    findTri2(e0 + 5, n0 + 5, X, Y, tri, adj, 4, t, side);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(side, 3);
    t = 2;
    findTri2(e0 + 5, n0 + 5, X, Y, tri, adj, 4, t, side);
    EXPECT_EQ(t, 2);
    EXPECT_EQ(side, 1);
    // Each right-angled triangle on its own, by its corners.
    EXPECT_NEAR(LevelFromTriangleVertices(X[1], Y[1], Z[1], X[2], Y[2], Z[2], X[5], Y[5], Z[5], e0 + 7, n0 + 2), 40.35,
                1e-9);
    EXPECT_NEAR(LevelFromTriangleVertices(X[2], Y[2], Z[2], X[3], Y[3], Z[3], X[6], Y[6], Z[6], e0 + 17, n0 + 2), 40.13,
                1e-9);
}
