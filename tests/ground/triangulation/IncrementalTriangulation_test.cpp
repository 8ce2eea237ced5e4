#include "ground/triangulation/IncrementalTriangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "NetworkChecks.h"
#include "ReferenceChecks.h"
#include "platform/canvas/RecordingCanvas.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

struct TriRun {
    TriTable tri, adj;
    FlagTable flags, layers;
    std::int32_t count = 0;
    DroppedFlags dropped;
    std::vector<int> progress;
    bool succeeded = false;
    HullList hull;
};

TriRun Triangulate32(const PointSet& p) {
    TriRun r;
    r.hull = ConvexHullOf(p.X.data(), p.Y.data(), p.Z.data(), p.n());
    const std::int32_t hullCount = static_cast<std::int32_t>(r.hull.size()) - 1;
    std::vector<std::int16_t> insert(p.X.size());
    r.dropped.assign(p.X.size(), 0);
    bool done = false;
    int progress = -1;
    while (!done) {
        CalculateTriangles32(p.X, p.Y, p.Z, insert, r.dropped, p.n(), nullptr, 0, 0, false, 0, r.hull, hullCount,
                             r.tri, r.adj, r.flags, r.layers, r.count, progress, done, r.succeeded);
        r.progress.push_back(progress);
    }
    return r;
}

TriRun TriangulateSplit(const PointSet& p) {
    TriRun r;
    const std::int32_t n = p.n();
    SplitArray<double> X(LastBlockFor(n)), Y(LastBlockFor(n)), Z(LastBlockFor(n));
    for (std::int32_t i = 1; i <= n; ++i) X[i] = p.X[i], Y[i] = p.Y[i], Z[i] = p.Z[i];
    r.hull = ConvexHullOf(p.X.data(), p.Y.data(), p.Z.data(), n, true);
    SplitArray<std::int16_t> insert(LastBlockFor(n));
    SplitArray<TriSlots> tri(LastBlockFor(2 * n)), adj(LastBlockFor(2 * n));
    SplitArray<std::int16_t> flags(LastBlockFor(2 * n)), layers(LastBlockFor(2 * n));
    bool done = false;
    int progress = 0;
    while (!done)
        CalculateTriangles(X, Y, Z, insert, n, nullptr, 0, 0, false, 0, r.hull,
                           static_cast<std::int32_t>(r.hull.size()) - 1, tri, adj, flags, layers, r.count, progress,
                           done, r.succeeded);
    r.tri.assign(tri.data(), tri.data() + r.count + 1);
    r.adj.assign(adj.data(), adj.data() + r.count + 1);
    return r;
}

long double HullArea(const PointSet& p, const HullList& hull) {
    long double a = 0;
    for (std::size_t k = 1; k < hull.size(); ++k) {
        const std::int32_t i = hull[k], j = hull[k + 1 < hull.size() ? k + 1 : 1];
        a += ((long double)p.X[i] - p.X[hull[1]]) * ((long double)p.Y[j] - p.Y[hull[1]]) -
             ((long double)p.X[j] - p.X[hull[1]]) * ((long double)p.Y[i] - p.Y[hull[1]]);
    }
    return a / 2;
}

}  // namespace

TEST(IncrementalTriangulation, FivePointFanAndItsNeighbours) {
    // The lowest point near the middle of the others: every fan edge is
    // already Delaunay, so the fan stands as built.
    PointSet p;
    p.add(-7, 7);
    p.add(0, 0);
    p.add(10, 0.5);
    p.add(-10, 0.5);
    p.add(7, 7);
    const TriRun r = Triangulate32(p);
    ASSERT_TRUE(r.succeeded);
    ASSERT_EQ(r.count, 3);
    const HullList& h = r.hull;
    EXPECT_EQ(r.tri[1], (TriSlots{h[1], h[2], h[3]}));
    EXPECT_EQ(r.tri[2], (TriSlots{h[1], h[3], h[4]}));
    EXPECT_EQ(r.tri[3], (TriSlots{h[1], h[4], h[5]}));
    EXPECT_EQ(r.adj[1], (TriSlots{0, 0, 2}));
    EXPECT_EQ(r.adj[2], (TriSlots{1, 0, 3}));
    EXPECT_EQ(r.adj[3], (TriSlots{2, 0, 0}));
}

TEST(IncrementalTriangulation, AFanThatIsNotDelaunayIsFlippedFirst) {
    // A long fan edge from the lowest point across a flat pentagon.
    PointSet p;
    p.add(0, 0);
    p.add(100, 1);
    p.add(101, 3);
    p.add(50, 4);
    p.add(-1, 2);
    const TriRun r = Triangulate32(p);
    ASSERT_TRUE(r.succeeded);
    EXPECT_EQ(r.count, 3);
    CheckConventions(p.X, p.Y, r.tri, r.adj, r.count);
    CheckEmptyCircles(p.X, p.Y, r.tri, r.adj, r.count);
}

TEST(IncrementalTriangulation, ProgressOfAHundredPoints) {
    auto p = RandomPoints(100, 7);
    const TriRun r = Triangulate32(p);
    ASSERT_TRUE(r.succeeded);
    ASSERT_EQ(r.progress.size(), 100u);
    EXPECT_EQ(r.progress[28], 28);  // the call that deals with point 29
    EXPECT_EQ(r.progress[99], 100);
}

TEST(IncrementalTriangulation, RandomSetsAreDelaunayAndTileTheHull) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const bool survey = seed % 2 == 0;
        auto p = RandomPoints(400 + 50 * seed, seed, survey ? 400000 : 0, survey ? 300000 : 0, survey ? 250 : 100);
        for (bool split : {false, true}) {
            const TriRun r = split ? TriangulateSplit(p) : Triangulate32(p);
            ASSERT_TRUE(r.succeeded) << seed;
            const long double area = CheckConventions(p.X, p.Y, r.tri, r.adj, r.count);
            const HullList hull = ConvexHullOf(p.X.data(), p.Y.data(), p.Z.data(), p.n());
            EXPECT_NEAR((double)area, (double)HullArea(p, hull), 1e-6 * (double)area) << seed;
            // Euler: a triangulation of n points with h on the hull has 2n - h - 2 triangles.
            EXPECT_EQ(r.count, 2 * p.n() - (static_cast<std::int32_t>(hull.size()) - 1) - 2) << seed;
            CheckEmptyCircles(p.X, p.Y, r.tri, r.adj, r.count);
        }
    }
}

TEST(IncrementalTriangulation, LevelsOfMinus999AreLeftOut) {
    PointSet p;
    p.add(0, 0);
    p.add(100, 0);
    p.add(50, 90);
    p.add(50, 30, -999.00005);  // -999 within 0.0001: left out
    p.add(40, 20, -999.001);    // a level: inserted
    const TriRun r = Triangulate32(p);
    ASSERT_TRUE(r.succeeded);
    EXPECT_EQ(r.count, 3);
    for (std::int32_t t = 1; t <= r.count; ++t)
        for (int k = 0; k < 3; ++k) EXPECT_NE(r.tri[t][k], 4);
}

TEST(IncrementalTriangulation, CoincidentPointsKeepTheHighest) {
    struct Case {
        double zFirst, zSecond;
        std::int32_t kept, dropped;
    } const cases[] = {
        {10, 12, 5, 4},  // the later point is higher: it takes the vertex's place
        {12, 10, 4, 5},  // lower: it is dropped
        {10, 10, 4, 5},  // equal: the one in point order first stays
    };
    for (const auto& c : cases) {
        PointSet p;
        p.add(0, 0);
        p.add(100, 0);
        p.add(100, 100);
        p.add(30, 40, c.zFirst);                   // 4
        p.add(30.00005, 39.99995, c.zSecond);      // 5: within 0.0001 of 4
        p.add(0, 100);
        const TriRun r = Triangulate32(p);
        ASSERT_TRUE(r.succeeded);
        EXPECT_TRUE(r.dropped[c.dropped]);
        EXPECT_FALSE(r.dropped[c.kept]);
        bool keptUsed = false;
        for (std::int32_t t = 1; t <= r.count; ++t)
            for (int k = 0; k < 3; ++k) {
                EXPECT_NE(r.tri[t][k], c.dropped);
                if (r.tri[t][k] == c.kept) keptUsed = true;
            }
        EXPECT_TRUE(keptUsed);
        EXPECT_EQ(r.count, 4);
    }
}

TEST(IncrementalTriangulation, AHigherPointAHairInsideAHullCornerLeavesTheFlatOutlineWhole) {
    // A square outline and, 0.05 mm from its south-west corner, a higher
    // ground point: inside the corner, or on either side that meets there
    // (same easting, or same northing, as the corner). The flat twin
    // (outlines) keeps the corner, so the triangles still cover the square
    // (10000 square metres); the split twin (surveys) keeps the higher point,
    // as it always has.
    const std::array<double, 2> hairs[] = {{0.00005, 0.00005}, {0, 0.00005}, {0.00005, 0}};
    for (const auto& [dx, dy] : hairs) {
        SCOPED_TRACE(::testing::Message() << "hair " << dx << ", " << dy);
        PointSet p;
        p.add(0, 0, 10);
        p.add(100, 0);
        p.add(100, 100);
        p.add(0, 100);
        p.add(dx, dy, 12);
        p.add(30, 40);
        const auto used = [](const TriRun& r, std::int32_t v) {
            for (std::int32_t t = 1; t <= r.count; ++t)
                for (int k = 0; k < 3; ++k)
                    if (r.tri[t][k] == v) return true;
            return false;
        };
        const TriRun flat = Triangulate32(p);
        ASSERT_TRUE(flat.succeeded);
        EXPECT_TRUE(used(flat, 1));
        EXPECT_FALSE(used(flat, 5));
        EXPECT_TRUE(flat.dropped[5]);
        long double area = 0;
        for (std::int32_t t = 1; t <= flat.count; ++t) {
            const TriSlots& v = flat.tri[t];
            area += ((long double)p.X[v[1]] - p.X[v[0]]) * ((long double)p.Y[v[2]] - p.Y[v[0]]) -
                    ((long double)p.X[v[2]] - p.X[v[0]]) * ((long double)p.Y[v[1]] - p.Y[v[0]]);
        }
        EXPECT_EQ(area / 2, 10000.0L);
        const TriRun split = TriangulateSplit(p);
        ASSERT_TRUE(split.succeeded);
        EXPECT_FALSE(used(split, 1));
        EXPECT_TRUE(used(split, 5));
    }
}

TEST(IncrementalTriangulation, AHullCornerKeepsItsPlaceWhateverItsNumberInTheHull) {
    // The same square outline numbered so that the hull lists its corners
    // out of number order (3, 4, 1, 2 from the south-west corner round), and
    // a higher point 0.05 mm inside the north-east corner, point 1: the
    // corner stays, the point is dropped, the square is covered whole.
    PointSet p;
    p.add(100, 100, 10);  // 1
    p.add(0, 100);        // 2
    p.add(0, 0);          // 3
    p.add(100, 0);        // 4
    p.add(30, 40);        // 5
    p.add(99.99995, 99.99995, 12);  // 6
    const TriRun flat = Triangulate32(p);
    ASSERT_TRUE(flat.succeeded);
    ASSERT_EQ(flat.hull, (HullList{0, 3, 4, 1, 2}));
    bool cornerUsed = false, pointUsed = false;
    for (std::int32_t t = 1; t <= flat.count; ++t)
        for (int k = 0; k < 3; ++k) {
            cornerUsed = cornerUsed || flat.tri[t][k] == 1;
            pointUsed = pointUsed || flat.tri[t][k] == 6;
        }
    EXPECT_TRUE(cornerUsed);
    EXPECT_FALSE(pointUsed);
    EXPECT_TRUE(flat.dropped[6]);
    EXPECT_FALSE(flat.dropped[1]);
    const long double area = CheckConventions(p.X, p.Y, flat.tri, flat.adj, flat.count);
    EXPECT_EQ(area, 10000.0L);
}

TEST(IncrementalTriangulation, TheFanIsDrawnOnlyWithTheDrawSwitch) {
    // A square of four points gives a fan of two triangles: three sides each
    // in the colour with the switch on, nothing without it though a picture
    // is given.
    PointSet p;
    p.add(0, 0);
    p.add(10, 0);
    p.add(10, 10);
    p.add(0, 10);
    const HullList hull = ConvexHullOf(p.X.data(), p.Y.data(), p.Z.data(), p.n());
    for (const bool draw : {true, false}) {
        SCOPED_TRACE(draw ? "drawn" : "not drawn");
        RecordingCanvas canvas;
        canvas.clearRecord();
        std::vector<std::int16_t> insert(p.X.size());
        DroppedFlags dropped(p.X.size(), 0);
        TriTable tri, adj;
        FlagTable flags, layers;
        std::int32_t count = 0;
        int progress = 0;
        bool done = false, ok = false;
        CalculateTriangles32(p.X, p.Y, p.Z, insert, dropped, p.n(), &canvas, 0, 0, draw, 0x0000FF, hull,
                             static_cast<std::int32_t>(hull.size()) - 1, tri, adj, flags, layers, count, progress,
                             done, ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(count, 2);
        EXPECT_EQ(canvas.primitives().size(), draw ? 6u : 0u);
        for (const Primitive& line : canvas.primitives()) EXPECT_EQ(line.pen.colour, 0x0000FF);
    }
}

TEST(IncrementalTriangulation, TheFlatFanTurnsAtEveryCornerOfTheOutlineAndNowhereElse) {
    // Outlines as the flat twin gets them from a cut, relative to a corner,
    // each hull listing points a hair from a corner or from a side. However
    // the fan is chosen, the triangles cover the outline, every one
    // anticlockwise, with every point on the outline a corner of them.
    struct Case {
        const char* what;
        std::vector<std::array<double, 2>> points;
        long double area;  // worked by the shoelace formula over the outline
        std::int32_t triangles;
    };
    const Case cases[] = {
        // A trench end 40 long and 1.2 wide, with a crossing on its long side
        // 0.15 mm short of the sharp corner (a turn of sine 0.03 there): the
        // corner stays a corner of the fan. Four points on the outline: two
        // triangles of 24 together.
        {"a crossing 0.15 mm short of a sharp corner",
         {{0, 0}, {39.99985, 0}, {40, 0}, {0, 1.2}}, 24.0L, 2},
        // A 10 m square whose west side, run down from (0, 10) to (0, 0), has
        // three crossings a hair east of it at 5.001, 5 and 4.999: the middle
        // one a hair west of the line of the other two, so it turns there,
        // but east of the side itself, so it is no corner of the fan. Seven
        // points on the outline, none inside: five triangles; the outline's
        // area 100 less the sliver between the side and the crossings,
        // (2e-8 - 4.999e-9 + 5.001e-9) / 2 = 1.0001e-8.
        {"a crossing that turns a hair out on the closing side, inside it",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {2e-9, 5.001}, {1e-9, 5}, {2e-9, 4.999}}, 100.0L - 1.0001e-8L, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PointSet p;
        for (const auto& [x, y] : c.points) p.add(x, y);
        const TriRun r = Triangulate32(p);
        ASSERT_TRUE(r.succeeded);
        const long double area = CheckConventions(p.X, p.Y, r.tri, r.adj, r.count);
        EXPECT_NEAR((double)(area - c.area), 0.0, 1e-9);
        EXPECT_EQ(r.count, c.triangles);
    }
}

TEST(IncrementalTriangulation, CollinearPointsFailInsteadOfGivingFlatTriangles) {
    PointSet p;
    for (int i = 0; i < 5; ++i) p.add(i * 10, i * 5);
    const TriRun r = Triangulate32(p);
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.count, 0);
}

TEST(IncrementalTriangulation, PointsOnEdgesAndAGrid) {
    // A regular grid: many points fall on edges and on hull edges.
    PointSet p;
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 17; ++c) p.add(400000 + c * 2.0, 300000 + r * 2.0);
    for (bool split : {false, true}) {
        const TriRun r = split ? TriangulateSplit(p) : Triangulate32(p);
        ASSERT_TRUE(r.succeeded);
        const long double area = CheckConventions(p.X, p.Y, r.tri, r.adj, r.count);
        EXPECT_NEAR((double)area, 32.0 * 28.0, 1e-6);
        EXPECT_EQ(r.count, 2 * (14 * 16));
    }
}

TEST(IncrementalTriangulation, PointsOnAStraightHullSideMakeNoFlatTriangles) {
    // A survey cluster whose east side runs along the boundary fence at
    // exactly x = 400600, with levels taken at 26 places along it between
    // the two corners and more a few millimetres inside it. Turned through each quarter about (400300, 300250),
    // which keeps the fence exactly on one grid line, and numbered in
    // several orders: each time every triangle has an area and a cluster of
    // n points with h on its outline gives 2n - h - 2 triangles.
    const double cx = 400300, cy = 300250;
    std::vector<std::array<double, 2>> base = {{400000, 300100}, {400300, 299950}, {400600, 300000},
                                               {400600, 300400}, {400250, 300500}, {399950, 300350}};
    for (int k = 1; k <= 26; ++k) base.push_back({400600, 300000 + 15.0 * k + (k % 3) * 0.125});
    const std::int32_t onOutline = static_cast<std::int32_t>(base.size());
    std::mt19937 rng(283);
    // Kerb and fence shots a few millimetres inside the fence line...
    std::uniform_real_distribution<double> near(0.001, 0.05), along(300010, 300390);
    for (int k = 0; k < 40; ++k)
        base.push_back({std::round((400600 - near(rng)) * 1000) / 1000, std::round(along(rng) * 1000) / 1000});
    // ...and the ground inside.
    std::uniform_real_distribution<double> ux(400050, 400550), uy(300100, 300350);
    while (base.size() < 283)
        base.push_back({std::round(ux(rng) * 1000) / 1000, std::round(uy(rng) * 1000) / 1000});

    for (int quarter = 0; quarter < 4; ++quarter) {
        for (unsigned order = 0; order < 4; ++order) {
            std::vector<std::array<double, 2>> pts = base;
            if (order > 0) std::shuffle(pts.begin(), pts.end(), std::mt19937(order));
            PointSet p;
            for (auto [x, y] : pts) {
                for (int k = 0; k < quarter; ++k) {
                    const double dx = x - cx, dy = y - cy;
                    x = cx - dy;
                    y = cy + dx;
                }
                p.add(x, y, 45 + (x - cx) * 0.01);
            }
            for (bool split : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "quarter " << quarter << " order " << order
                                                  << (split ? " split" : " flat"));
                const TriRun r = split ? TriangulateSplit(p) : Triangulate32(p);
                ASSERT_TRUE(r.succeeded);
                CheckConventions(p.X, p.Y, r.tri, r.adj, r.count);
                EXPECT_EQ(r.count, 2 * p.n() - onOutline - 2);
                CheckEmptyCircles(p.X, p.Y, r.tri, r.adj, r.count);
            }
        }
    }
}

namespace {

// The insertion order as its rule reads, worked out plainly: the numbers
// shuffled by the fixed seed, cut into rounds of doubling size, each round
// sorted by the Hilbert index of its points on a 2^16 grid over their box
// (then by number).
std::vector<std::int32_t> PlainInsertionOrder(const std::vector<double>& X, const std::vector<double>& Y,
                                              std::vector<std::int32_t> points) {
    auto hilbert = [](std::uint32_t x, std::uint32_t y) {
        constexpr std::uint32_t n = 1u << 16;
        std::uint64_t d = 0;
        for (std::uint32_t s = n / 2; s > 0; s /= 2) {
            const std::uint32_t rx = (x & s) ? 1 : 0, ry = (y & s) ? 1 : 0;
            d += static_cast<std::uint64_t>(s) * s * ((3 * rx) ^ ry);
            if (ry == 0) {
                if (rx == 1) {
                    x = n - 1 - x;
                    y = n - 1 - y;
                }
                std::swap(x, y);
            }
        }
        return d;
    };
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (std::int32_t i : points) {
        minX = std::min(minX, X[i]), maxX = std::max(maxX, X[i]);
        minY = std::min(minY, Y[i]), maxY = std::max(maxY, Y[i]);
    }
    const double scale = 65535.0 / std::max({maxX - minX, maxY - minY, 1e-12});
    std::mt19937 rng(20);
    std::shuffle(points.begin(), points.end(), rng);
    std::vector<std::size_t> ends;
    for (std::size_t e = points.size(); e > 0; e = e > 256 ? e / 2 : 0) ends.insert(ends.begin(), e);
    std::size_t from = 0;
    for (std::size_t to : ends) {
        std::stable_sort(points.begin() + from, points.begin() + to, [&](std::int32_t a, std::int32_t b) {
            const auto key = [&](std::int32_t i) {
                return hilbert(static_cast<std::uint32_t>(std::clamp((X[i] - minX) * scale, 0.0, 65535.0)),
                               static_cast<std::uint32_t>(std::clamp((Y[i] - minY) * scale, 0.0, 65535.0)));
            };
            return key(a) != key(b) ? key(a) < key(b) : a < b;
        });
        from = to;
    }
    return points;
}

}  // namespace

TEST(IncrementalTriangulation, InsertionOrderIsShuffledRoundsAlongAHilbertCurve) {
    // A scattered survey with a few points left out (no level), a levelling
    // grid (many points share a cell of the curve), and a short list.
    struct Case {
        const char* name;
        std::vector<double> X, Y;
        std::vector<std::int32_t> points;
    };
    std::vector<Case> cases(3);
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> mm(0, 600000);
    cases[0].name = "scatter";
    cases[1].name = "grid";
    cases[2].name = "short";
    for (Case& c : cases) c.X.push_back(0), c.Y.push_back(0);
    for (std::int32_t i = 1; i <= 30000; ++i) {
        cases[0].X.push_back(412000 + mm(rng) / 1000.0);
        cases[0].Y.push_back(286000 + mm(rng) / 1000.0);
        if (i % 37 != 5) cases[0].points.push_back(i);
    }
    for (int r = 0; r < 150; ++r)
        for (int k = 0; k < 150; ++k) {
            cases[1].X.push_back(530100.0 + 0.5 * k);
            cases[1].Y.push_back(181200.0 + 0.5 * r);
            cases[1].points.push_back(static_cast<std::int32_t>(cases[1].X.size()) - 1);
        }
    for (int i = 1; i <= 200; ++i) {
        cases[2].X.push_back(400000 + std::fmod(i * 37.31, 90.0));
        cases[2].Y.push_back(300000 + std::fmod(i * 11.7, 60.0));
        cases[2].points.push_back(i);
    }
    // 257 shots: one more than a first round holds, so two rounds (128 and
    // 129) where 256 would be one.
    cases.push_back({"first round split", {0}, {0}, {}});
    for (int i = 1; i <= 257; ++i) {
        cases[3].X.push_back(530000 + std::fmod(i * 7.13, 40.0));
        cases[3].Y.push_back(181000 + std::fmod(i * 3.71, 25.0));
        cases[3].points.push_back(i);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpatialInsertionOrder(c.X.data(), c.Y.data(), c.points), PlainInsertionOrder(c.X, c.Y, c.points));
    }
}

TEST(IncrementalTriangulation, FewShotsGoInAlongTheCurveNotByNumber) {
    // The curve's grid over the shots' box, worked by hand. One spot shot
    // from four set-ups 1.5 mm apart and a peg 65.535 m off: the grid is a
    // millimetre square, and the four shots fill the four cells of the 2 x 2
    // block at its corner, where the curve runs east, north, then west:
    // (0, 0), (1, 0), (1, 1), (0, 1); the peg, in the far corner, comes
    // last. Two shots: the one nearer the start of the curve goes in first.
    struct Case {
        const char* name;
        std::vector<double> X, Y;
        std::vector<std::int32_t> points, order;
    } const cases[] = {
        {"one spot shot four times",
         {0, 412000.0, 412000.0015, 412000.0015, 412000.0, 412065.535},
         {0, 286000.0015, 286000.0015, 286000.0, 286000.0, 286065.535},
         {1, 2, 3, 4, 5},
         {4, 3, 2, 1, 5}},
        {"two shots", {0, 412030.0, 412000.0}, {0, 286030.0, 286000.0}, {1, 2}, {2, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpatialInsertionOrder(c.X.data(), c.Y.data(), c.points), c.order) << c.name;
}

TEST(IncrementalTriangulation, AnyNetworkIsMadeDelaunayWhereverItsLongDiagonalStands) {
    // A kerb's strip, 20 m by 2 m, cut by its long diagonal A-C: A (1),
    // B (2) south, C (3), D (4) north. The diagonal is the first edge of
    // triangle 1 (A, C, D), its neighbour triangle 2 (C, A, B). Flipped by
    // hand: (D, A, B) and (D, B, C), across the short diagonal B-D, which
    // the circle of D, A, B (centre 5.05 m along, radius 5.05 m) keeps.
    std::vector<double> X{0, 400000, 400010, 400020, 400010}, Y{0, 300000, 299999, 300000, 300001};
    std::vector<TriSlots> tri{{}, {1, 3, 4}, {3, 1, 2}}, adj{{}, {2, 0, 0}, {1, 0, 0}};
    LegaliseAllEdges(X.data(), Y.data(), tri, adj, 2, true);
    EXPECT_EQ(tri, (std::vector<TriSlots>{{}, {4, 1, 2}, {4, 2, 3}}));
    EXPECT_EQ(adj, (std::vector<TriSlots>{{}, {0, 0, 2}, {1, 0, 0}}));
}

TEST(IncrementalTriangulation, AFanOverThousandsOfHullCornersIsMadeDelaunayToTheEnd) {
    // The toe of a long, narrow embankment, 3 km from its south tip to its
    // north tip and 10 m across at its middle, shot every 2 m along both
    // sides: every shot is a corner of the hull, so the fan from the south
    // tip is the whole network before any flip, and no insertion follows to
    // mend it. Its 2997 long diagonals all give way to short ones across the
    // embankment, a flip at least for each.
    PointSet p;
    p.add(400000, 300000);
    for (int side : {1, -1})
        for (int k = 1; k < 1500; ++k) {
            const double t = k / 750.0 - 1;
            p.add(400000 + side * 5 * (1 - t * t), 301500 + 1500 * t);
        }
    p.add(400000, 303000);
    const TriRun r = Triangulate32(p);
    ASSERT_TRUE(r.succeeded);
    EXPECT_EQ(r.count, p.n() - 2);
    CheckConventions(p.X, p.Y, r.tri, r.adj, r.count);
    CheckEmptyCircles(p.X, p.Y, r.tri, r.adj, r.count);
}

namespace {

// The points a network of p must have as its corners: every point with a
// level, and of points at one place the highest (the first in point order
// among equal levels).
std::vector<std::int32_t> ExpectedCorners(const PointSet& p) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 1; i <= p.n(); ++i) {
        if (std::fabs(p.Z[i] + 999) <= 0.0001) continue;
        bool beaten = false;
        for (std::int32_t j = 1; j <= p.n() && !beaten; ++j)
            if (j != i && p.X[j] == p.X[i] && p.Y[j] == p.Y[i] && std::fabs(p.Z[j] + 999) > 0.0001 &&
                (p.Z[j] > p.Z[i] || (p.Z[j] == p.Z[i] && j < i)))
                beaten = true;
        if (!beaten) out.push_back(i);
    }
    return out;
}

struct HardSet {
    const char* what;
    PointSet points;
};

std::vector<HardSet> HardSurveys() {
    std::vector<HardSet> sets;
    auto add = [&](const char* what) -> PointSet& {
        sets.push_back({what, PointSet{}});
        return sets.back().points;
    };
    {
        // A levelling grid at half-metre centres: every square's corners on
        // one circle, every row and column on one line.
        PointSet& p = add("levelling grid at national-grid coordinates");
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 12; ++c) p.add(530100.0 + 0.5 * c, 181200.0 + 0.5 * r, 12.5 + 0.01 * (r + c));
    }
    {
        // A 2 m grid with a shot at the middle of every square, the point
        // where its diagonals cross.
        PointSet& p = add("grid with the middle of every square");
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 8; ++c) {
                p.add(400000.0 + 2 * c, 300000.0 + 2 * r, 20 + 0.1 * c);
                if (r < 6 && c < 7) p.add(400001.0 + 2 * c, 300001.0 + 2 * r, 20.05 + 0.1 * c);
            }
    }
    {
        // Every whole-metre point of a circle of 65 m radius about a manhole
        // (36 of them, all on one circle) and the manhole itself.
        PointSet& p = add("ring of shots on one circle and its centre");
        const int q[][2] = {{0, 65}, {16, 63}, {25, 60}, {33, 56}, {39, 52}};
        for (int s = 0; s < 4; ++s)
            for (const auto& [a, b] : q) {
                const int x = s == 0 ? a : s == 1 ? -b : s == 2 ? -a : b;
                const int y = s == 0 ? b : s == 1 ? a : s == 2 ? -b : -a;
                p.add(400200.0 + x, 300200.0 + y, 31);
                p.add(400200.0 + y, 300200.0 + x, 31);
            }
        // The list above names each of the 20 points of the first two
        // octants twice over the four quarters; keep each place once.
        PointSet unique;
        for (std::int32_t i = 1; i <= p.n(); ++i) {
            bool seen = false;
            for (std::int32_t j = 1; j < i && !seen; ++j) seen = p.X[j] == p.X[i] && p.Y[j] == p.Y[i];
            if (!seen) unique.add(p.X[i], p.Y[i], p.Z[i]);
        }
        unique.add(400200, 300200, 29.5);
        p = unique;
    }
    {
        // A kerb run straight at a slope of one in two, its shots a metre
        // apart (exactly on one line), the road beside it and the verge
        // behind, at national-grid coordinates.
        PointSet& p = add("a straight kerb of shots on one line");
        for (int k = 0; k <= 40; ++k) p.add(400000.0 + 2 * k, 300000.0 + k, 15 + 0.02 * k);
        std::mt19937 rng(41);
        std::uniform_int_distribution<int> along(0, 80000), off(-6000, 6000);
        for (int k = 0; k < 150; ++k) {
            const double a = along(rng) / 1000.0, o = off(rng) / 1000.0;
            p.add(std::round((400000 + a - 0.4472 * o) * 1000) / 1000,
                  std::round((300000 + a / 2 + 0.8944 * o) * 1000) / 1000, 15);
        }
    }
    {
        // Shots along a gentle curve of 5 km radius, 60 m long: each three
        // next to one another very nearly on one line, the triangles along
        // it slivers.
        PointSet& p = add("slivers along a long gentle curve");
        for (int k = 0; k <= 60; ++k) {
            const double a = (k - 30) / 5000.0;
            p.add(std::round((400000 + 5000 * std::sin(a)) * 1000) / 1000,
                  std::round((300000 + 5000 * (1 - std::cos(a))) * 1000) / 1000, 8 + 0.01 * k);
        }
        for (int k = 0; k <= 20; ++k) p.add(399970.0 + 3 * k, 300004.0, 8.5);
    }
    {
        // A scattered survey shot twice over in places: the second shot at
        // the very place higher, lower or level with the first.
        PointSet& p = add("a survey with second shots at the same places");
        p = RandomPoints(300, 17, 412000, 286000, 120);
        for (std::int32_t i = 5; i <= 300; i += 7) {
            const double dz = (i % 3 == 0) ? 0.25 : (i % 3 == 1 ? -0.25 : 0.0);
            p.add(p.X[i], p.Y[i], p.Z[i] + dz);
        }
    }
    {
        // Points on the lines from the lowest point to the other corners:
        // the starting fan's edges, each split by a point exactly on it.
        PointSet& p = add("points on the starting fan's edges");
        p.add(400050, 300000, 10);
        p.add(400100, 300040, 10);
        p.add(400080, 300100, 10);
        p.add(400020, 300100, 10);
        p.add(400000, 300040, 10);
        for (int k = 1; k < 5; ++k) {
            p.add(400050 + 10.0 * k, 300000 + 8.0 * k, 11);   // towards (400100, 300040)
            p.add(400050 + 6.0 * k, 300000 + 20.0 * k, 11);   // towards (400080, 300100)
            p.add(400050 - 6.0 * k, 300000 + 20.0 * k, 11);   // towards (400020, 300100)
            p.add(400050 - 10.0 * k, 300000 + 8.0 * k, 11);   // towards (400000, 300040)
        }
    }
    {
        // A plot shot at its four corners and again at each, the second shot
        // higher, lower or level with the first, and a shot in the middle.
        PointSet& p = add("a plot with second shots at its corners");
        p.add(400000, 300000, 5);
        p.add(400060, 300000, 5);
        p.add(400060, 300045, 5);
        p.add(400000, 300045, 5);
        p.add(400060, 300000, 6);
        p.add(400060, 300045, 4);
        p.add(400000, 300045, 5);
        p.add(400000, 300000, 5.5);
        p.add(400030, 300020, 5);
    }
    return sets;
}

}  // namespace

TEST(IncrementalTriangulation, HardSurveysMatchAPlainReference) {
    for (const HardSet& s : HardSurveys()) {
        const PointSet& p = s.points;
        for (bool split : {false, true}) {
            SCOPED_TRACE(::testing::Message() << s.what << (split ? ", split" : ", flat"));
            const TriRun r = split ? TriangulateSplit(p) : Triangulate32(p);
            ASSERT_TRUE(r.succeeded);
            CheckAgainstReference(p.X, p.Y, r.tri, r.adj, r.count, ExpectedCorners(p));
        }
    }
}

namespace {

// An L-shaped plot of three 10 m squares, each cut into two triangles, with
// the north-east square missing: a network with a notch, so that a walk
// towards a point across the notch leaves the network and the scan decides.
//
//   7 ---- 8
//   | T6 / |
//   |  / T5|
//   4 ---- 5 ---- 6
//   | T2 / | T4 / |
//   |  / T1|  / T3|
//   1 ---- 2 ---- 3
struct NotchedPlot {
    static constexpr double kE = 400000, kN = 300000;
    std::vector<double> X{0}, Y{0};
    TriTable tri, adj;
    NotchedPlot() {
        const double at[][2] = {{0, 0}, {10, 0}, {20, 0}, {0, 10}, {10, 10}, {20, 10}, {0, 20}, {10, 20}};
        for (const auto& p : at) {
            X.push_back(kE + p[0]);
            Y.push_back(kN + p[1]);
        }
        // Slot s is the edge from corner s to the next; 0 on the outline.
        tri = {{}, {1, 2, 5}, {1, 5, 4}, {2, 3, 6}, {2, 6, 5}, {8, 4, 5}, {4, 8, 7}};
        adj = {{}, {0, 4, 2}, {1, 5, 0}, {0, 0, 4}, {3, 0, 1}, {6, 2, 0}, {5, 0, 0}};
    }
};

}  // namespace

TEST(IncrementalTriangulation, APointIsPlacedInItsTriangleOnItsEdgeOrOnItsCorner) {
    const NotchedPlot plot;
    CheckConventions(plot.X, plot.Y, plot.tri, plot.adj, 6);
    struct Case {
        const char* what;
        double e, n;          // metres from corner 1
        std::int32_t start;   // triangle the walk starts from
        std::int32_t t;       // the answer
        int edge, corner;     // slots, 0 when not on one
    } const cases[] = {
        // Walks that stay on the network.
        {"inside a triangle five steps away", 17, 3, 6, 3, 0, 0},
        {"a start outside the table starts from the last triangle", 17, 3, 0, 3, 0, 0},
        {"on the diagonal shared by T4 and T3", 15, 5, 6, 4, 1, 0},
        // From T6 the walk crosses into T5, T2, T1 and reaches the diagonal
        // in T4; the scan would meet it first in T3.
        {"a start of 0 walks from the last triangle to the diagonal", 15, 5, 0, 4, 1, 0},
        // T1 itself holds the diagonal to (10, 10) as its third side; from
        // T6 the walk would reach it in T2.
        {"on the diagonal shared by T1 and T2, walked from T1", 5, 5, 1, 1, 3, 0},
        {"on the south side of the plot", 5, 0, 6, 1, 1, 0},
        {"on the corner shared by five triangles", 10, 10, 6, 5, 0, 3},
        {"on the corner shared by T1, T3 and T4", 10, 0, 6, 1, 0, 2},
        {"0.05 mm from that corner", 10.00005, 9.99995, 6, 5, 0, 3},
        // T4's diagonal from (10, 0) to (20, 10) runs as far north as east:
        // it is measured along the northing. A point 0.12 mm east and
        // 0.08 mm north of its end at (20, 10), 0.03 mm off its line, lies
        // within 0.1 mm of the end in northing, so on the diagonal, though
        // not within 0.1 mm of the corner in easting.
        {"just beyond the end of a diagonal, within its northing", 20.00012, 10.00008, 4, 4, 1, 0},
        // From T1 the point lies on the line of T1's side from (10, 0) to
        // (10, 10) but beyond its end: not on it. The walk goes on through
        // T2 to T5, whose side on the outline from (10, 10) to (10, 20)
        // holds it.
        {"on the line of a side beyond its end", 10, 15, 1, 5, 3, 0},
        // T5's south side runs east-west from (0, 10) to (10, 10): a point
        // 5 m beyond its east end, on its line, is not on it (along the
        // easting); the walk leaves T5 across its outline and the scan
        // finds the point on T4's side along the notch.
        {"on the line of an east-west side 5 m beyond its end", 15, 10, 5, 4, 2, 0},
        // A point within the location's 0.1 mm of a side on the outline is
        // on it only within a micrometre; otherwise it is taken as inside.
        {"1 nm into the notch beyond T4's side", 15, 10.000000001, 4, 4, 2, 0},
        {"0.05 mm into the notch beyond T4's side", 15, 10.00005, 4, 4, 0, 0},
        // Walks from T4 that leave the network across the notch: the scan.
        {"across the notch onto T5's first side", 3, 13, 4, 5, 1, 0},
        {"across the notch onto its west side", 10, 15, 4, 5, 3, 0},
        {"across the notch onto the north side", 5, 20, 4, 6, 2, 0},
        {"across the notch onto the far corner", 0, 20, 4, 6, 0, 3},
        {"across the notch inside T6", 2, 17, 4, 6, 0, 0},
        {"in the notch", 15, 15, 4, 0, 0, 0},
        {"east of the plot", 25, 5, 4, 0, 0, 0},
    };
    std::vector<double> X = plot.X, Y = plot.Y;
    const std::int32_t p = static_cast<std::int32_t>(X.size());
    X.push_back(0);
    Y.push_back(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        X[p] = NotchedPlot::kE + c.e;
        Y[p] = NotchedPlot::kN + c.n;
        std::int32_t t = c.start;
        bool onEdge = true, onVertex = true;
        int edgeSlot = -1, vertexSlot = -1;
        FindContainingTriangle32(X.data(), Y.data(), p, plot.tri, plot.adj, 6, t, onEdge, edgeSlot, onVertex,
                                 vertexSlot);
        EXPECT_EQ(t, c.t);
        EXPECT_EQ(onEdge, c.edge != 0);
        EXPECT_EQ(edgeSlot, c.edge);
        EXPECT_EQ(onVertex, c.corner != 0);
        EXPECT_EQ(vertexSlot, c.corner);
    }
}

TEST(IncrementalTriangulation, ASurveyShotAgainAHairOffKeepsOneShotOfEachPair) {
    // Every shot again 0.05 mm east and north of the first and 5 mm higher:
    // within a tenth of a millimetre of its first, so the two are one point.
    // Inside the outline the higher of each pair takes the first's place,
    // and no triangle is turned over. (On the outline both shots of a pair
    // may be corners of the hull: neither is then inserted into the other.)
    const PointSet once = RandomPoints(1500, 78, 400000, 300000, 250);
    const std::int32_t n = once.n();
    const TriRun single = Triangulate32(once);
    ASSERT_TRUE(single.succeeded);
    PointSet again = once;
    for (std::int32_t i = 1; i <= n; ++i) again.add(once.X[i] + 0.00005, once.Y[i] + 0.00005, once.Z[i] + 0.005);
    const TriRun r = Triangulate32(again);
    ASSERT_TRUE(r.succeeded);
    CheckConventions(again.X, again.Y, r.tri, r.adj, r.count);
    std::vector<char> onOutline(static_cast<std::size_t>(n) + 1, 0);
    for (std::int32_t t = 1; t <= single.count; ++t)
        for (int k = 0; k < 3; ++k)
            if (single.adj[t][k] == 0) onOutline[single.tri[t][k]] = onOutline[single.tri[t][(k + 1) % 3]] = 1;
    std::vector<int> used(again.X.size(), 0);
    for (std::int32_t t = 1; t <= r.count; ++t)
        for (int k = 0; k < 3; ++k) ++used[static_cast<std::size_t>(r.tri[t][k])];
    int inside = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (onOutline[i]) continue;
        ++inside;
        EXPECT_TRUE(r.dropped[i]) << i;
        EXPECT_FALSE(r.dropped[i + n]) << i;
        EXPECT_EQ(used[i], 0) << i;
        EXPECT_GT(used[i + n], 0) << i;
    }
    EXPECT_GT(inside, 1400);
}

TEST(IncrementalTriangulation, APointOnTheLineOfAThinTrianglesThirdSideBeyondItsCornerIsOutsideIt) {
    // A triangle 100 m long and 0.5 m wide at its east end, its corner at
    // (400000, 300000) opening 0.29 degrees. A point 1 cm west of that corner
    // on the line of the third side (from (400100, 300000.5) back to the
    // corner) lies 0.05 mm south of the first side's line: within 0.1 mm of
    // the lines of the first and third sides and beyond the ends of both, so
    // it is in no triangle of the one-triangle network.
    std::vector<double> X{0, 400000, 400100, 400100, 400000 - 0.01};
    std::vector<double> Y{0, 300000, 300000, 300000.5, 300000 - 0.00005};
    const TriTable tri{{}, {1, 2, 3}}, adj{{}, {0, 0, 0}};
    std::int32_t t = 1;
    bool onEdge = true, onVertex = true;
    int edgeSlot = -1, vertexSlot = -1;
    FindContainingTriangle32(X.data(), Y.data(), 4, tri, adj, 1, t, onEdge, edgeSlot, onVertex, vertexSlot);
    EXPECT_EQ(t, 0);
    EXPECT_FALSE(onEdge);
    EXPECT_FALSE(onVertex);
}

namespace {

// Small networks round a thin triangle, 100 m long and 0.5 m wide at one
// end (its corner at the other end opening 0.29 degrees), with a point
// 1 cm beyond that corner on the line of the thin triangle's third side:
// within 0.1 mm of the lines of its first and third sides and beyond the
// ends of both, so the walk moves on past the corner to a neighbour and
// goes on from there. In each network the point lies on a side shared by
// two triangles, where the walk and the scan of all triangles answer with
// different ones of the pair: the answer shows the way the walk took.
struct ThinCornerNetwork {
    static constexpr double kE = 400000, kN = 300000;
    std::vector<double> X{0}, Y{0};
    TriTable tri, adj;
    std::int32_t point = 0;
    ThinCornerNetwork(std::initializer_list<std::array<double, 2>> at, TriTable t, TriTable a, double pe, double pn)
        : tri(std::move(t)), adj(std::move(a)) {
        for (const auto& p : at) {
            X.push_back(kE + p[0]);
            Y.push_back(kN + p[1]);
        }
        X.push_back(kE + pe);
        Y.push_back(kN + pn);
        point = static_cast<std::int32_t>(X.size()) - 1;
    }
    std::int32_t count() const { return static_cast<std::int32_t>(tri.size()) - 1; }
};

// The thin corner (1) at the east end: the point lies east of it, beyond
// the third side's east end, on the side from the corner to (200, 0) that
// T3 (north of it) and T4 (south of it) share. T2 is the thin triangle, T1
// lies south of its third side (along the northing of the corner).
ThinCornerNetwork EastCorner(double pe = 100.01, double pn = 0) {
    return ThinCornerNetwork({{100, 0}, {0, 0.5}, {0, 0}, {200, 0}, {150, 10}, {50, -10}},
                             {{}, {6, 1, 3}, {1, 2, 3}, {1, 4, 5}, {1, 6, 4}},
                             {{}, {4, 2, 0}, {0, 0, 1}, {4, 0, 0}, {1, 0, 3}}, pe, pn);
}

// The thin corner (1) at the west end: the point lies west of it, beyond the
// third side's west end, on the side from the corner to (-100, 0) that T1
// (north of it) and T2 (south of it) share. T3 is the thin triangle, T4 lies
// south of it, T5 east of its short side.
ThinCornerNetwork WestCorner(double pe = -0.01, double pn = -0.00005) {
    return ThinCornerNetwork({{0, 0}, {100, 0}, {100, 0.5}, {50, -10}, {-100, 0}, {-50, 10}, {110, 0.25}},
                             {{}, {5, 1, 6}, {1, 5, 4}, {1, 2, 3}, {2, 1, 4}, {3, 2, 7}},
                             {{}, {2, 0, 0}, {1, 0, 4}, {4, 5, 0}, {3, 2, 0}, {3, 0, 0}}, pe, pn);
}

}  // namespace

TEST(IncrementalTriangulation, AWalkOnTheLineOfAThinTrianglesThirdSideMovesOnPastItsCorner) {
    struct Case {
        const char* what;
        ThinCornerNetwork net;
        std::int32_t start;  // triangle the walk starts from
        std::int32_t t;      // the answer
        int edge;            // the slot of the side holding the point, 0 inside
    } const cases[] = {
        // Beyond the east end the point lies east of the line's far end, so
        // the walk moves across the third side to T1, whose first side it
        // lies beyond, into T4, where it lies on T4's third side. (The scan
        // would meet it first on T3's first side.)
        {"east corner, from the thin triangle", EastCorner(), 2, 4, 3},
        // Halfway along the side T3 and T4 share, 0.25 m beyond the thin
        // triangle's first side, which has no neighbour: the walk leaves the
        // network there and the scan meets the point first on T3's first
        // side. (A walk from T1 would reach it in T4.)
        {"east network, off the thin triangle's outline", EastCorner(150, 0), 2, 3, 1},
        // Beyond the west end the third side has no neighbour: the walk
        // moves on to T5 across the second side, which sends it back; come
        // back from T5 it moves on across the first side instead, to T4 and
        // on into T2, which holds the point on its first side: the fifth
        // step of the walk, the last it may take in five triangles. (The
        // scan would meet the point first on T1's first side.)
        {"west corner, from the thin triangle", WestCorner(), 3, 2, 1},
        {"west corner, from the triangle east of it", WestCorner(), 5, 2, 1},
        // A point 3 m north of the side shared by T1 and T2, inside T1: from
        // the thin triangle the walk leaves the network across its third
        // side, and the scan finds the point inside T1, the first triangle.
        {"inside the first triangle, found by the scan", WestCorner(-30, 3), 3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckConventions(c.net.X, c.net.Y, c.net.tri, c.net.adj, c.net.count());
        std::int32_t t = c.start;
        bool onEdge = false, onVertex = true;
        int edgeSlot = -1, vertexSlot = -1;
        FindContainingTriangle32(c.net.X.data(), c.net.Y.data(), c.net.point, c.net.tri, c.net.adj, c.net.count(), t,
                                 onEdge, edgeSlot, onVertex, vertexSlot);
        EXPECT_EQ(t, c.t);
        EXPECT_EQ(onEdge, c.edge != 0);
        EXPECT_EQ(edgeSlot, c.edge);
        EXPECT_FALSE(onVertex);
        EXPECT_EQ(vertexSlot, 0);
    }
}

TEST(IncrementalTriangulation, AWalkSentRoundInACircleByDamagedLinksEndsInTheScan) {
    // Three triangles of 10 m at survey coordinates: T1 and T2 side by side,
    // their first sides on the northing 300000, T3 south of T1. Damaged
    // links name T1 and T2 as neighbours across those first sides, which
    // they do not share. A point inside T3, south of both first sides, sends
    // the walk from T1 to T2 and back again: after more steps than there are
    // triangles the walk gives up and the scan finds the point inside T3.
    std::vector<double> X{0, 400000, 400010, 400000, 400020, 400030, 400020, 400000, 400010, 400005, 400005};
    std::vector<double> Y{0, 300000, 300000, 300010, 300000, 300000, 300010, 299990, 299990, 299998, 299995};
    const TriTable tri{{}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, adj{{}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    for (const std::int32_t start : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "from T" << start);
        std::int32_t t = start;
        bool onEdge = true, onVertex = true;
        int edgeSlot = -1, vertexSlot = -1;
        FindContainingTriangle32(X.data(), Y.data(), 10, tri, adj, 3, t, onEdge, edgeSlot, onVertex, vertexSlot);
        EXPECT_EQ(t, 3);
        EXPECT_FALSE(onEdge);
        EXPECT_FALSE(onVertex);
        EXPECT_EQ(edgeSlot, 0);
        EXPECT_EQ(vertexSlot, 0);
    }
}

TEST(IncrementalTriangulation, APointInsideNearAWideCornerIsNotTakenForTheCorner) {
    // A triangle whose corner at (400000, 300000) opens 150 degrees about the
    // north-east: a point 0.09 mm east and north of that corner lies 0.12 mm
    // from both sides (0.09 * sqrt 2 * sin 75), inside the triangle and on
    // no side, so it is not taken for the corner however near it is.
    const double c30 = 10 * std::sqrt(3.0) / 2;
    std::vector<double> X{0, 400000, 400000 + c30, 399995, 400000.00009};
    std::vector<double> Y{0, 300000, 299995, 300000 + c30, 300000.00009};
    const TriTable tri{{}, {1, 2, 3}}, adj{{}, {0, 0, 0}};
    std::int32_t t = 1;
    bool onEdge = true, onVertex = true;
    int edgeSlot = -1, vertexSlot = -1;
    FindContainingTriangle32(X.data(), Y.data(), 4, tri, adj, 1, t, onEdge, edgeSlot, onVertex, vertexSlot);
    EXPECT_EQ(t, 1);
    EXPECT_FALSE(onEdge);
    EXPECT_FALSE(onVertex);
    EXPECT_EQ(edgeSlot, 0);
    EXPECT_EQ(vertexSlot, 0);
}

TEST(IncrementalTriangulation, AHullNamingAPointTheSurveyHasNotFailsTheRun) {
    // Four corners of a 10 m plot; a hull list with a number outside 1..4 is
    // no hull of these points, whatever area its polygon would have.
    PointSet p;
    p.add(400000, 300000);
    p.add(400010, 300000);
    p.add(400010, 300010);
    p.add(400000, 300010);
    // The last: the first corner listed again after the fourth, five hull
    // points for four points (as a hull run stopped by its guard leaves it).
    const HullList hulls[] = {{0, 1, 2, 3, 0}, {0, 1, 2, 3, 5}, {0, -1, 2, 3, 4}, {0, 1, 2, 3, 4, 1}};
    for (const HullList& hull : hulls) {
        SCOPED_TRACE(::testing::Message() << "last corner " << hull[4] << ", first " << hull[1] << ", "
                                          << hull.size() - 1 << " listed");
        TriTable tri, adj;
        FlagTable flags, layers;
        std::vector<std::int16_t> insert(p.X.size());
        DroppedFlags dropped(p.X.size(), 0);
        std::int32_t count = 0;
        int progress = -1;
        bool done = false, succeeded = true;
        CalculateTriangles32(p.X, p.Y, p.Z, insert, dropped, p.n(), nullptr, 0, 0, false, 0, hull,
                             static_cast<std::int32_t>(hull.size()) - 1, tri, adj, flags, layers, count, progress,
                             done, succeeded);
        EXPECT_TRUE(done);
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(count, 0);
    }
    // A count of four handed with a list that holds only three corners: the
    // fourth is not there to be read, whatever lies beyond the list's end
    // (here the number it held before it was cut back).
    HullList shortList{0, 1, 2, 3, 4};
    shortList.pop_back();
    TriTable tri, adj;
    FlagTable flags, layers;
    std::vector<std::int16_t> insert(p.X.size());
    DroppedFlags dropped(p.X.size(), 0);
    std::int32_t count = 0;
    int progress = -1;
    bool done = false, succeeded = true;
    CalculateTriangles32(p.X, p.Y, p.Z, insert, dropped, p.n(), nullptr, 0, 0, false, 0, shortList, 4, tri, adj, flags,
                         layers, count, progress, done, succeeded);
    EXPECT_TRUE(done);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(count, 0);
}

TEST(IncrementalTriangulation, ListsTooShortForTheCountFailTheFirstCall) {
    // A survey of 100 shots on a 10 x 10 grid of 5 m; the count handed with
    // it is 100, but one of the lists stops a shot short (elements 0..99),
    // or the count is 0. The first call ends the run as failed, before any
    // triangle is made, whichever list it is.
    PointSet p;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) p.add(412000 + 5.0 * c, 286000 + 5.0 * r, 30 + 0.1 * r);
    const HullList hull = ConvexHullOf(p.X.data(), p.Y.data(), p.Z.data(), p.n());
    const auto hullCount = static_cast<std::int32_t>(hull.size()) - 1;
    struct Case {
        const char* what;
        int shortList;  // 0 none, 1 X, 2 Y, 3 Z, 4 the insert flags, 5 the dropped flags
        std::int32_t n;
    } const cases[] = {
        {"eastings", 1, 100}, {"northings", 2, 100}, {"levels", 3, 100}, {"insert flags", 4, 100},
        {"dropped flags", 5, 100}, {"no points", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::vector<double> X = p.X, Y = p.Y, Z = p.Z;
            std::vector<std::int16_t> insert(p.X.size());
            DroppedFlags dropped(p.X.size(), 0);
            if (c.shortList == 1) X.pop_back();
            if (c.shortList == 2) Y.pop_back();
            if (c.shortList == 3) Z.pop_back();
            if (c.shortList == 4) insert.pop_back();
            if (c.shortList == 5) dropped.pop_back();
            TriTable tri, adj;
            FlagTable flags, layers;
            std::int32_t count = 0;
            int progress = -1;
            bool done = false, succeeded = true;
            CalculateTriangles32(X, Y, Z, insert, dropped, c.n, nullptr, 0, 0, false, 0, hull, hullCount, tri, adj,
                                 flags, layers, count, progress, done, succeeded);
            EXPECT_TRUE(done);
            EXPECT_FALSE(succeeded);
            EXPECT_EQ(count, 0);
        }
        if (c.shortList == 5) continue;  // the split twin has no dropped flags
        {
            // Split lists hold whole blocks of 100: one for elements 0..99.
            const auto lastFor = [&](int list) { return LastBlockFor(list == c.shortList ? 99 : 100); };
            SplitArray<double> X(lastFor(1)), Y(lastFor(2)), Z(lastFor(3));
            SplitArray<std::int16_t> insert(lastFor(4));
            for (std::int32_t i = 1; i < X.size() && i <= p.n(); ++i) X[i] = p.X[i];
            for (std::int32_t i = 1; i < Y.size() && i <= p.n(); ++i) Y[i] = p.Y[i];
            for (std::int32_t i = 1; i < Z.size() && i <= p.n(); ++i) Z[i] = p.Z[i];
            SplitArray<TriSlots> tri(LastBlockFor(200)), adj(LastBlockFor(200));
            SplitArray<std::int16_t> flags(LastBlockFor(200)), layers(LastBlockFor(200));
            std::int32_t count = 0;
            int progress = -1;
            bool done = false, succeeded = true;
            CalculateTriangles(X, Y, Z, insert, c.n, nullptr, 0, 0, false, 0, hull, hullCount, tri, adj, flags, layers,
                               count, progress, done, succeeded);
            EXPECT_TRUE(done) << "split";
            EXPECT_FALSE(succeeded) << "split";
            EXPECT_EQ(count, 0) << "split";
        }
    }
}

TEST(IncrementalTriangulation, ASurveyReadTwiceGivesTheNetworkOfOneReading) {
    // Every shot of a survey again at the very same place: level with the
    // first (a file merged with itself), or 5 mm higher (a second visit).
    // One of each pair is left out, the first at an equal level and the
    // higher otherwise, and the network is the Delaunay network of the
    // survey read once.
    const PointSet once = RandomPoints(1500, 77, 400000, 300000, 250);
    const std::int32_t n = once.n();
    const TriRun single = Triangulate32(once);
    ASSERT_TRUE(single.succeeded);
    for (const double rise : {0.0, 0.005}) {
        SCOPED_TRACE(rise);
        PointSet twice = once;
        for (std::int32_t i = 1; i <= n; ++i) twice.add(once.X[i], once.Y[i], once.Z[i] + rise);
        const TriRun r = Triangulate32(twice);
        ASSERT_TRUE(r.succeeded);
        EXPECT_EQ(r.count, single.count);
        CheckConventions(twice.X, twice.Y, r.tri, r.adj, r.count);
        CheckEmptyCircles(twice.X, twice.Y, r.tri, r.adj, r.count);
        std::vector<int> used(twice.X.size(), 0);
        for (std::int32_t t = 1; t <= r.count; ++t)
            for (int k = 0; k < 3; ++k) ++used[static_cast<std::size_t>(r.tri[t][k])];
        const std::int32_t keep = rise > 0 ? n : 0, drop = rise > 0 ? 0 : n;
        for (std::int32_t i = 1; i <= n; ++i) {
            EXPECT_FALSE(r.dropped[i + keep]) << i;
            EXPECT_TRUE(r.dropped[i + drop]) << i;
            EXPECT_GT(used[i + keep], 0) << i;
            EXPECT_EQ(used[i + drop], 0) << i;
        }
    }
}

TEST(IncrementalTriangulation, ASurveyOfOverTwoHundredThousandShotsKeepsEveryShot) {
    // A ground survey thinned to one shot a metre, 460 by 460 m: each shot
    // within 0.3 m of its grid place, to the millimetre, so no two lie
    // within 0.0001 of one another. The run reads its insertion order a
    // stretch of 65,536 calls at a time and gives each stretch back once
    // read; all 211,600 shots are corners of the network, and n shots with
    // h on the hull make 2n - h - 2 triangles.
    std::mt19937 rng(460);
    std::uniform_int_distribution<int> jitter(-300, 300);
    PointSet p;
    for (int r = 0; r < 460; ++r)
        for (int c = 0; c < 460; ++c)
            p.add(430000.0 + c + jitter(rng) / 1000.0, 290000.0 + r + jitter(rng) / 1000.0, 60 + 0.01 * r);
    const TriRun r = Triangulate32(p);
    ASSERT_TRUE(r.succeeded);
    const auto hullCount = static_cast<std::int32_t>(r.hull.size()) - 1;
    EXPECT_EQ(r.count, 2 * p.n() - hullCount - 2);
    std::vector<char> used(p.X.size(), 0);
    for (std::int32_t t = 1; t <= r.count; ++t)
        for (int k = 0; k < 3; ++k) used[static_cast<std::size_t>(r.tri[t][k])] = 1;
    EXPECT_EQ(std::count(used.begin() + 1, used.end(), 1), p.n());
    EXPECT_EQ(std::count(r.dropped.begin() + 1, r.dropped.end(), 1), 0);
}

TEST(IncrementalTriangulation, TheFlagsAndLayersGrowWithTheTriangles) {
    // Tables handed in empty: each triangle made has its flag and its layer,
    // taken from the triangle it was split from, and those of the first fan
    // are 0, so every one of them is 0.
    const PointSet p = RandomPoints(300, 12);
    const TriRun r = Triangulate32(p);
    ASSERT_TRUE(r.succeeded);
    const auto need = static_cast<std::size_t>(r.count) + 1;
    ASSERT_GE(r.flags.size(), need);
    ASSERT_GE(r.layers.size(), need);
    EXPECT_EQ(std::count(r.flags.begin(), r.flags.begin() + static_cast<std::ptrdiff_t>(need), 0),
              static_cast<std::ptrdiff_t>(need));
    EXPECT_EQ(std::count(r.layers.begin(), r.layers.begin() + static_cast<std::ptrdiff_t>(need), 0),
              static_cast<std::ptrdiff_t>(need));
}

// A pond's edge surveyed every 0.1 m round a ring of radius 20 m, and one
// shot at its centre. Every shot of the ring is a hull corner, so the fan
// takes them all and only the centre is inserted; as every triangle of the
// ring's fan has the centre inside its circle, the centre's insertion flips
// edge after edge until it is joined to every shot of the ring: 1257 shots
// give 1257 triangles (2n - h - 2 with n = 1258, h = 1257), every one of them
// with the centre as a corner, each turning anticlockwise about it.
TEST(IncrementalTriangulation, ACentreShotInsideALongRingIsJoinedToEveryShotOfIt) {
    const double cx = 412000.0, cy = 286000.0, r = 20.0;
    const int m = 1257;  // 2 pi 20 / 0.1, to the shot
    PointSet p;
    for (int k = 0; k < m; ++k) {
        const double a = 2 * 3.14159265358979323846 * k / m;
        p.add(cx + r * std::cos(a), cy + r * std::sin(a), 31.2);
    }
    p.add(cx, cy, 30.4);
    const std::int32_t centre = p.n();
    const HullList hull = ConvexHullOf(p.X.data(), p.Y.data(), p.Z.data(), p.n());
    ASSERT_EQ(static_cast<int>(hull.size()) - 1, m);
    TriTable tri, adj;
    FlagTable flags, layers;
    std::vector<std::int16_t> insert(p.X.size());
    DroppedFlags dropped(p.X.size(), 0);
    std::int32_t count = 0;
    bool done = false, ok = false;
    int progress = 0;
    while (!done)
        CalculateTriangles32(p.X, p.Y, p.Z, insert, dropped, p.n(), nullptr, 0, 0, false, 0, hull, m, tri, adj, flags,
                             layers, count, progress, done, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(count, m);
    int round = 0;
    for (std::int32_t t = 1; t <= count; ++t)
        round += std::count(tri[t].begin(), tri[t].end(), centre) == 1;
    EXPECT_EQ(round, m);
    CheckConventions(p.X, p.Y, tri, adj, count);
    CheckEmptyCircles(p.X, p.Y, tri, adj, count);
}
