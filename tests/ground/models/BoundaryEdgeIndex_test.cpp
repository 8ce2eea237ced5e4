// The index of a model's edge edges, against plain scans of every triangle:
// the distances it measures, the edges it lists, the nearest surface edge and
// the open edges a segment may meet.
#include "ground/models/BoundaryEdgeIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "ground/triangulation/ConvexHull.h"
#include "ground/triangulation/IncrementalTriangulation.h"
#include "ground/triangulation/NetworkChecks.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

TEST(SurfaceEdgeDistance, FromTheEdgeItsEndsOrItsLine) {
    // The edge from (0, 0) to (4, 0), and one of no length at (1, 1).
    struct Case {
        const char* what;
        double ax, ay, bx, by, px, py, distance;
    } const cases[] = {
        {"at the start", 0, 0, 4, 0, 0, 0, 0},
        {"at the end", 0, 0, 4, 0, 4, 0, 0},
        {"beside the middle", 0, 0, 4, 0, 2, 3, 3},
        {"beside the start, square to it", 0, 0, 4, 0, 0, 2, 2},
        {"a metre beyond the end", 0, 0, 4, 0, 5, 0, 1},
        {"a metre behind the start", 0, 0, 4, 0, -1, 0, 1},
        {"beyond the end and off the line", 0, 0, 4, 0, 7, 4, 5},
        {"behind the start and off the line", 0, 0, 4, 0, -3, -4, 5},
        {"from an edge of no length", 1, 1, 1, 1, 4, 5, 5},
        {"beside a slanting edge", 400000, 300000, 400030, 300040, 400040, 299970, 50},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SurfaceEdgeDistance(c.ax, c.ay, c.bx, c.by, c.px, c.py), c.distance, 1e-9) << c.what;
}

namespace {

// A survey's network with holes: triangles without surface (flag 0).
struct HoledNetwork {
    PointSet p;
    TriTable tri, adj;
    FlagTable flags, layers;
    std::int32_t count = 0;
    explicit HoledNetwork(unsigned seed, double size = 200) {
        p = RandomPoints(500, seed, 400000, 300000, size);
        const HullList hull = ConvexHullOf(p.X.data(), p.Y.data(), p.Z.data(), p.n());
        std::vector<std::int16_t> insert(p.X.size());
        DroppedFlags dropped(p.X.size(), 0);
        bool done = false, ok = false;
        int progress = 0;
        while (!done)
            CalculateTriangles32(p.X, p.Y, p.Z, insert, dropped, p.n(), nullptr, 0, 0, false, 0, hull,
                                 static_cast<std::int32_t>(hull.size()) - 1, tri, adj, flags, layers, count, progress,
                                 done, ok);
        EXPECT_TRUE(ok);
        std::mt19937 rng(seed);
        flags.assign(static_cast<std::size_t>(count) + 1, -1);
        for (std::int32_t t = 1; t <= count; ++t)
            if (rng() % 7 == 0) flags[static_cast<std::size_t>(t)] = 0;
    }
    bool surface(std::int32_t t, int k) const {
        if (flags[t] == 0) return false;
        const std::int32_t n = adj[t][k];
        return n < 1 || n > count || flags[n] == 0;
    }
};

// Whether the segments p1-p2 and q1-q2 meet (touching included).
bool Meet(double p1x, double p1y, double p2x, double p2y, double q1x, double q1y, double q2x, double q2y) {
    const auto side = [](double ax, double ay, double bx, double by, double cx, double cy) {
        const long double v = ((long double)bx - ax) * ((long double)cy - ay) - ((long double)by - ay) * ((long double)cx - ax);
        return v > 0 ? 1 : (v < 0 ? -1 : 0);
    };
    const int d1 = side(q1x, q1y, q2x, q2y, p1x, p1y), d2 = side(q1x, q1y, q2x, q2y, p2x, p2y);
    const int d3 = side(p1x, p1y, p2x, p2y, q1x, q1y), d4 = side(p1x, p1y, p2x, p2y, q2x, q2y);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    const auto within = [](double a, double b, double c) { return std::min(a, b) <= c && c <= std::max(a, b); };
    const auto on = [&](int d, double ax, double ay, double bx, double by, double cx, double cy) {
        return d == 0 && within(ax, bx, cx) && within(ay, by, cy);
    };
    return on(d1, q1x, q1y, q2x, q2y, p1x, p1y) || on(d2, q1x, q1y, q2x, q2y, p2x, p2y) ||
           on(d3, p1x, p1y, p2x, p2y, q1x, q1y) || on(d4, p1x, p1y, p2x, p2y, q2x, q2y);
}

}  // namespace

TEST(BoundaryEdgeIndex, ItsEdgesAndAnswersAreThoseOfAPlainScan) {
    // Surveys of a 200 m site, and one of a 2 m chamber's floor, whose grid
    // cells are a fraction of a metre.
    struct Survey {
        unsigned seed;
        double size;  // metres square
    } const surveys[] = {{3u, 200}, {8u, 200}, {5u, 2}};
    for (const auto [seed, size] : surveys) {
        SCOPED_TRACE(seed);
        const double s = size / 200;  // the distances below, for a 200 m site
        const HoledNetwork net(seed, size);
        BoundaryEdgeIndex index;
        index.build(net.p.X, net.p.Y, net.tri, net.adj, net.flags, net.count);
        ASSERT_TRUE(index.built());

        // The edges listed: every surface edge and every open edge, in
        // triangle order, then slot order.
        std::vector<BoundaryEdgeIndex::Edge> plain;
        for (std::int32_t t = 1; t <= net.count; ++t)
            for (int k = 0; k < 3; ++k) {
                const bool open = net.adj[t][k] < 1 || net.adj[t][k] > net.count;
                const bool surface = net.surface(t, k);
                if (!open && !surface) continue;
                const std::int32_t a = net.tri[t][k], b = net.tri[t][(k + 1) % 3];
                plain.push_back({t, k + 1, net.p.X[a], net.p.Y[a], net.p.X[b], net.p.Y[b], surface, open});
            }
        ASSERT_EQ(index.edgeCount(), plain.size());
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const BoundaryEdgeIndex::Edge& e = index.edges()[i];
            EXPECT_EQ(e.tri, plain[i].tri) << i;
            EXPECT_EQ(e.slot, plain[i].slot) << i;
            EXPECT_EQ(e.surface, plain[i].surface) << i;
            EXPECT_EQ(e.open, plain[i].open) << i;
            EXPECT_EQ(e.ax, plain[i].ax) << i;
            EXPECT_EQ(e.by, plain[i].by) << i;
        }

        // The nearest surface edge, from points on the model, beside it and
        // far off: the scan keeps an edge only when strictly nearer.
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> ux(400000 - 100 * s, 400000 + 300 * s),
            uy(300000 - 100 * s, 300000 + 300 * s), far(-50000 * s, 50000 * s);
        std::uniform_real_distribution<double> u01(0, 1), off(-0.5 * s, 0.5 * s);
        // A point beside edge i, off it square to it by `o`, at `at` along it.
        const auto beside = [&](std::size_t i, double at, double o, double& x, double& y) {
            const auto& e = plain[i];
            const double dx = e.bx - e.ax, dy = e.by - e.ay, l = std::hypot(dx, dy);
            x = e.ax + at * dx - o * dy / l;
            y = e.ay + at * dy + o * dx / l;
        };
        for (int q = 0; q < 1500 + static_cast<int>(plain.size()); ++q) {
            double x = ux(rng), y = uy(rng);
            if (q % 10 == 0) x = 400000 + far(rng), y = 300000 + far(rng);
            if (q % 10 == 1) {
                // At a corner of the model.
                const std::int32_t v = net.tri[1 + q % net.count][q % 3];
                x = net.p.X[v], y = net.p.Y[v];
            }
            // Then beside every edge in turn, half a metre off it at most.
            if (q >= 1500) beside(static_cast<std::size_t>(q - 1500), u01(rng), off(rng), x, y);
            std::int32_t best = 0;
            double bestDistance = 0;
            for (const auto& e : plain) {
                if (!e.surface) continue;
                const double d = SurfaceEdgeDistance(e.ax, e.ay, e.bx, e.by, x, y);
                if (best == 0 || d < bestDistance) best = e.tri, bestDistance = d;
            }
            ASSERT_EQ(index.nearestTriangle(x, y), best) << x << ", " << y;
        }

        // The open edges along a segment: at least every one it meets, each
        // once, in edge order, and only open ones.
        std::vector<std::int32_t> along;
        // Across the model, square to the axes, and short ones across each
        // open edge.
        for (int q = 0; q < 400 + static_cast<int>(plain.size()); ++q) {
            double x1 = ux(rng), y1 = uy(rng);
            double x2 = q % 4 == 0 ? x1 : ux(rng), y2 = q % 4 == 1 ? y1 : uy(rng);
            if (q >= 400) {
                const std::size_t i = static_cast<std::size_t>(q - 400);
                if (!plain[i].open) continue;
                const double at = u01(rng);
                beside(i, at, off(rng) * 4, x1, y1);
                beside(i, at + off(rng) * 0.1 / s, off(rng) * 4, x2, y2);
            }
            index.openEdgesAlong(x1, y1, x2, y2, along);
            EXPECT_TRUE(std::is_sorted(along.begin(), along.end()));
            EXPECT_EQ(std::adjacent_find(along.begin(), along.end()), along.end());
            for (std::int32_t i : along) EXPECT_TRUE(index.edges()[static_cast<std::size_t>(i)].open) << i;
            for (std::size_t i = 0; i < plain.size(); ++i) {
                const auto& e = plain[i];
                if (!e.open || !Meet(x1, y1, x2, y2, e.ax, e.ay, e.bx, e.by)) continue;
                EXPECT_TRUE(std::binary_search(along.begin(), along.end(), static_cast<std::int32_t>(i)))
                    << "edge " << i << " of triangle " << e.tri << " met by " << x1 << "," << y1 << " - " << x2 << ","
                    << y2;
            }
        }
    }
}

TEST(BoundaryEdgeIndex, ATriangleNamingAPointTheModelHasNotGivesNoEdges) {
    // A 10 m square plot cut into two triangles (T1 south-east, T2
    // north-west), and three more that a damaged triangle file leaves naming
    // no point at one corner or another: point 0, and point 5 of four.
    //
    //   4 ---- 3
    //   | T2 / |
    //   |  / T1|
    //   1 ---- 2
    const double e = 400000, n = 300000;
    const std::vector<double> X{0, e, e + 10, e + 10, e}, Y{0, n, n, n + 10, n + 10};
    const TriTable tri{{0, 0, 0}, {1, 2, 3}, {1, 3, 4}, {0, 2, 3}, {2, 5, 3}, {2, 3, 5}};
    const TriTable adj{{0, 0, 0}, {0, 0, 2}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const FlagTable flags(6, -1);
    BoundaryEdgeIndex index;
    index.build(X, Y, tri, adj, flags, 5);
    // The plot's four sides alone, each a surface edge and an open one.
    struct Side {
        std::int32_t tri;
        int slot;
    } const sides[] = {{1, 1}, {1, 2}, {2, 2}, {2, 3}};
    ASSERT_EQ(index.edgeCount(), std::size(sides));
    for (std::size_t i = 0; i < std::size(sides); ++i) {
        EXPECT_EQ(index.edges()[i].tri, sides[i].tri) << i;
        EXPECT_EQ(index.edges()[i].slot, sides[i].slot) << i;
        EXPECT_TRUE(index.edges()[i].open) << i;
    }
    // 3 m south of the plot's south side: T1.
    EXPECT_EQ(index.nearestTriangle(e + 5, n - 3), 1);
    // 3 m west of its west side: T2.
    EXPECT_EQ(index.nearestTriangle(e - 3, n + 5), 2);
}
