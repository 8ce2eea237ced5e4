#include "ground/triangulation/ConvexHull.h"

#include <gtest/gtest.h>

#include "NetworkChecks.h"
#include "ReferenceChecks.h"
#include "common/geometry/PlaneGeometry.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/ui/RecordingUi.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using fluvanta::ground::test::PointSet;
using fluvanta::ground::test::ExactPoints;
using fluvanta::ground::test::ReferenceHull;

namespace {

// The hull by calling the flat twin until done.
std::vector<std::int32_t> Hull32(const PointSet& p, std::int32_t* countOut = nullptr) {
    HullList hull(1);
    std::vector<std::int16_t> sectors(p.X.size());
    std::vector<double> tangents(p.X.size());
    std::int32_t count = 0;
    bool done = false;
    int calls = 0;
    while (!done) {
        CalculateConvexHull32(p.X, p.Y, p.Z, p.n(), nullptr, false, 0, hull, count, done, sectors, tangents);
        ++calls;
        EXPECT_LE(calls, p.n() + 2);
    }
    if (countOut) *countOut = count;
    return {hull.begin() + 1, hull.begin() + 1 + std::min(count, p.n())};
}

std::vector<std::int32_t> HullSplit(const PointSet& p) {
    SplitArray<double> X(LastBlockFor(p.n())), Y(LastBlockFor(p.n())), Z(LastBlockFor(p.n()));
    for (std::int32_t i = 1; i <= p.n(); ++i) X[i] = p.X[i], Y[i] = p.Y[i], Z[i] = p.Z[i];
    SplitArray<std::int16_t> sectors(LastBlockFor(p.n()));
    SplitArray<double> tangents(LastBlockFor(p.n()));
    HullList hull(p.n() + 3);
    std::int32_t count = 0;
    bool done = false;
    while (!done) CalculateConvexHull(X, Y, Z, p.n(), nullptr, false, 0, hull, count, done, sectors, tangents);
    return {hull.begin() + 1, hull.begin() + 1 + std::min(count, p.n())};
}

// The gift wrapping looking at every point in every call, as a reference
// for the banded candidates.
std::vector<std::int32_t> HullLookingAtEveryPoint(const PointSet& p, bool split) {
    const std::int32_t n = p.n();
    std::int32_t start = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (p.Z[i] == -999) continue;
        if (!start || p.Y[i] < p.Y[start] || (p.Y[i] == p.Y[start] && p.X[i] < p.X[start])) start = i;
    }
    std::vector<std::int32_t> out;
    if (!start) return out;
    std::vector<std::int16_t> sectors(n + 1);
    std::vector<double> tangents(n + 1);
    for (std::int32_t i = 1; i <= n; ++i) {
        if (i == start || p.Z[i] == -999 || (p.X[i] == p.X[start] && p.Y[i] == p.Y[start])) {
            sectors[i] = -1;
        } else {
            HullPseudoAngle(p.X[start], p.Y[start], p.X[i], p.Y[i], sectors[i], tangents[i]);
        }
    }
    std::int32_t next = start;
    std::int16_t s = 0;
    double t = 0;
    double px = 0, py = 0, cx = p.X[start], cy = p.Y[start];
    while (next && static_cast<std::int32_t>(out.size()) < n) {
        out.push_back(next);
        NextHullPoint32(p.X.data(), p.Y.data(), n, px, py, cx, cy, next, s, t, sectors.data(), tangents.data(),
                        split);
        px = cx, py = cy;
        if (next) cx = p.X[next], cy = p.Y[next];
    }
    return out;
}

// The gift wrapping as it was first written, looking at every point and
// comparing the distances of two points in one direction by Distance: the
// answers the hull must keep whatever makes it quicker.
std::vector<std::int32_t> FirstGiftWrapping(const PointSet& p, bool split) {
    const std::int32_t n = p.n();
    std::int32_t start = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (p.Z[i] == -999) continue;
        if (!start || p.Y[i] < p.Y[start] || (p.Y[i] == p.Y[start] && p.X[i] < p.X[start])) start = i;
    }
    std::vector<std::int32_t> out;
    if (!start) return out;
    std::vector<std::int16_t> sectors(n + 1, -1);
    std::vector<double> tangents(n + 1, 0);
    for (std::int32_t i = 1; i <= n; ++i)
        if (i != start && p.Z[i] != -999 && !(p.X[i] == p.X[start] && p.Y[i] == p.Y[start]))
            HullPseudoAngle(p.X[start], p.Y[start], p.X[i], p.Y[i], sectors[i], tangents[i]);
    std::int32_t c = start;
    std::int16_t cs = 0;
    double ct = 0;
    while (c && static_cast<std::int32_t>(out.size()) < n) {
        out.push_back(c);
        const double cx = p.X[c], cy = p.Y[c];
        const std::int16_t sc = sectors[c];
        const double tc = tangents[c];
        std::int32_t best = 0;
        std::int16_t bs = 0;
        double bt = 0;
        for (std::int32_t i = 1; i <= n; ++i) {
            if (i == c || sectors[i] <= 0) continue;
            if (sectors[i] < sc || (sectors[i] == sc && tangents[i] < (split ? tc : tc - 0.000002))) {
                sectors[i] = -1;
                continue;
            }
            std::int16_t s;
            double t;
            HullPseudoAngle(cx, cy, p.X[i], p.Y[i], s, t);
            if (s < cs || (s == cs && (split ? t <= ct : t < ct - 0.00000005))) continue;
            if (best == 0) {
                best = i, bs = s, bt = t;
            } else if (s == bs) {
                if (std::fabs(t - bt) <= 1e-8) {
                    const double di = Distance(cx, cy, p.X[i], p.Y[i]), db = Distance(cx, cy, p.X[best], p.Y[best]);
                    if (split ? di > db : di < db) best = i;
                } else if (t < bt) {
                    best = i, bt = t;
                }
            } else if (s < bs) {
                best = i, bs = s, bt = t;
            }
        }
        cs = bs, ct = bt;
        sectors[c] = -1;
        c = best;
    }
    return out;
}

// A trench outline cut to a ground model: a long thin triangle whose sides
// are lined with points computed onto them (where grid lines cross them),
// some of those twice within a hair, and ground points inside, at survey
// coordinates.
PointSet LinedOutline(unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    const double ox = seed % 3 ? 400000 + 1000 * u(rng) : 0, oy = seed % 3 ? 300000 + 1000 * u(rng) : 0;
    const double bearing = u(rng) * 6.283185307179586, length = 20 + 40 * u(rng);
    const double ax = ox, ay = oy, bx = ox + length * std::sin(bearing), by = oy + length * std::cos(bearing);
    const double cx = ax + 1.2 * std::cos(bearing), cy = ay - 1.2 * std::sin(bearing);
    PointSet p;
    p.add(ax, ay);
    p.add(bx, by);
    p.add(cx, cy);
    const double corner[3][2] = {{ax, ay}, {bx, by}, {cx, cy}};
    for (int side = 0; side < 3; ++side) {
        const double* from = corner[side];
        const double* to = corner[(side + 1) % 3];
        const int along = 10 + static_cast<int>(u(rng) * 120);
        for (int k = 1; k < along; ++k) {
            const double f = (k + 0.5 * u(rng)) / along;
            const double x = from[0] + f * (to[0] - from[0]), y = from[1] + f * (to[1] - from[1]);
            p.add(x, y);
            if (k % 17 == 0) p.add(x + 1e-13 * ox, y);  // the same crossing met twice
        }
    }
    for (int k = 0; k < 30; ++k) {
        const double s = u(rng), t = u(rng) * (1 - s);
        p.add(ax + s * (bx - ax) + t * (cx - ax), ay + s * (by - ay) + t * (cy - ay), k % 11 == 3 ? -999 : 10);
    }
    // In no particular order, as a cut meets them.
    std::vector<std::int32_t> order(static_cast<std::size_t>(p.n()));
    for (std::int32_t i = 0; i < p.n(); ++i) order[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(order.begin() + 3, order.end(), rng);
    PointSet shuffled;
    for (std::int32_t i : order) shuffled.add(p.X[i], p.Y[i], p.Z[i]);
    return shuffled;
}

}  // namespace

TEST(ConvexHull, OutlinesLinedWithPointsKeepTheFirstGiftWrappingsHull) {
    for (unsigned seed = 1; seed <= 120; ++seed) {
        const PointSet p = LinedOutline(seed);
        for (bool split : {false, true}) {
            const auto expected = FirstGiftWrapping(p, split);
            EXPECT_EQ(split ? HullSplit(p) : Hull32(p), expected) << "seed " << seed << (split ? " split" : " flat");
            EXPECT_EQ(HullLookingAtEveryPoint(p, split), expected) << "seed " << seed;
        }
    }
    // Ties of direction and of distance: points along one line at equal
    // distances either side of others, and two points at one place but for
    // a hair, so that the squares of their distances are too close to
    // settle which is nearer.
    PointSet p;
    for (int k = 0; k <= 12; ++k) p.add(400000 + 3.0 * k, 300000);
    for (int k = 0; k <= 12; ++k) p.add(400000 + 3.0 * k, 300000 + 1e-10);
    p.add(400036, 300020);
    p.add(400000, 300020);
    p.add(400018, 300020.0000000001);
    p.add(400018, 300020);
    for (bool split : {false, true})
        EXPECT_EQ(split ? HullSplit(p) : Hull32(p), FirstGiftWrapping(p, split)) << (split ? "split" : "flat");
    // Along a side, a point two units in the last place beyond another: the
    // squares of their distances lie closer than the squares can settle,
    // their distances differ, and the nearer, second in point order, is the
    // one listed (the other, a hair from it, is then passed over).
    PointSet q;
    q.add(0, 0);
    q.add(std::nextafter(std::nextafter(0.5, 1.0), 1.0), 0);
    q.add(0.5, 0);
    q.add(1, 0);
    q.add(1, 1);
    q.add(0, 1);
    const std::vector<std::int32_t> nearerFirst{1, 3, 4, 5, 6};
    EXPECT_EQ(FirstGiftWrapping(q, false), nearerFirst);
    EXPECT_EQ(Hull32(q), nearerFirst);
    EXPECT_EQ(HullSplit(q), FirstGiftWrapping(q, true));
    // Straight up from the start, a point 5e-8 away (no distance at all to
    // Distance, whose square root takes squares below 1e-14 for 0) after one
    // 1.5e-7 away: the first is the nearer.
    PointSet up;
    up.add(0, 0);
    up.add(0, 1.5e-7);
    up.add(0, 5e-8);
    up.add(0, 10);
    up.add(-10, 10);
    EXPECT_EQ(Hull32(up), FirstGiftWrapping(up, false));
    EXPECT_EQ(Hull32(up).at(1), 3);
}

TEST(ConvexHull, AShotWithoutALevelFarOffLeavesEveryCornerOfTheLevelledShotsOnTheHull) {
    // The kerb of a roundabout, 16 shots 20 m from its centre, 22.5 degrees
    // apart from due south anticlockwise, numbered as the survey met them;
    // and a setting-out point without a level 500 m south of them. The hull
    // is the ring's 16 shots, from the southmost anticlockwise, in either
    // twin: the point without a level neither joins it nor hides any of the
    // ring's shots behind it.
    const int metAt[] = {5, 12, 0, 9, 3, 14, 7, 1, 10, 15, 4, 8, 13, 2, 11, 6};  // shot number - 1 -> step
    PointSet p;
    for (int step : metAt) {
        const double angle = (-90.0 + 22.5 * step) * 3.141592653589793 / 180.0;
        p.add(400100 + 20 * std::cos(angle), 300100 + 20 * std::sin(angle), 12.5);
    }
    p.add(400100, 299600, -999);
    const std::vector<std::int32_t> ring{3, 8, 14, 5, 11, 1, 16, 7, 12, 4, 9, 15, 2, 13, 6, 10};
    EXPECT_EQ(Hull32(p), ring);
    EXPECT_EQ(HullSplit(p), ring);
}

TEST(ConvexHull, ThreePointsAnticlockwiseFromTheLowest) {
    PointSet p;
    p.add(10, 10);
    p.add(0, 10);
    p.add(5, 0);
    std::int32_t count = 0;
    EXPECT_EQ(Hull32(p, &count), (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(HullSplit(p), (std::vector<std::int32_t>{3, 1, 2}));
}

TEST(ConvexHull, OnePointWithALevelAndNone) {
    PointSet p;
    p.add(0, 0, -999);
    p.add(5, 5);
    p.add(9, 1, -999);
    std::int32_t count = 0;
    EXPECT_EQ(Hull32(p, &count), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(count, 1);
    PointSet none;
    none.add(0, 0, -999);
    none.add(1, 1, -999);
    EXPECT_TRUE(Hull32(none, &count).empty());
    EXPECT_EQ(count, 0);
    // No points at all: done at once, no error.
    ScriptedUi ui;
    UiOverride guard(ui);
    EXPECT_TRUE(Hull32(PointSet{}, &count).empty());
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(ui.boxes().empty());
    // The whole hull in one call: element 0 unused, then the hull.
    EXPECT_EQ(ConvexHullOf(p.X.data(), p.Y.data(), p.Z.data(), p.n()), (HullList{0, 2}));
    EXPECT_EQ(ConvexHullOf(none.X.data(), none.Y.data(), none.Z.data(), none.n()), (HullList{0}));
    const PointSet empty;
    EXPECT_EQ(ConvexHullOf(empty.X.data(), empty.Y.data(), empty.Z.data(), 0), (HullList{0}));
    EXPECT_EQ(ConvexHullOf(empty.X.data(), empty.Y.data(), empty.Z.data(), 0, true), (HullList{0}));
}

TEST(ConvexHull, StartPointByExactComparison) {
    PointSet p;
    p.add(5, 0);         // 1
    p.add(1, 0);         // 2: same northing, smaller easting: the start
    p.add(0, 0.000005);  // 3: within 0.00001 of that northing, but higher
    p.add(3, 8);         // 4
    p.add(1, 0);         // 5: a duplicate of the start never enters the hull
    p.add(2, 3, -999);   // 6
    p.add(-50, 4, -999.0001);  // 7: close to -999 is a level: a hull point
    const auto h = Hull32(p);
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.front(), 2);
    EXPECT_EQ(std::count(h.begin(), h.end(), 5), 0);
    EXPECT_EQ(std::count(h.begin(), h.end(), 6), 0);
    EXPECT_EQ(std::count(h.begin(), h.end(), 7), 1);
}

TEST(ConvexHull, EdgePointsFlatListsThemSplitSkipsThem) {
    // A rectangle with points on its bottom edge east of the lower left corner.
    PointSet p;
    p.add(0, 0);    // 1 lower left
    p.add(30, 0);   // 2 lower right
    p.add(30, 20);  // 3
    p.add(0, 20);   // 4
    p.add(20, 0);   // 5 on the bottom edge
    p.add(10, 0);   // 6 on the bottom edge
    p.add(15, 10);  // 7 inside
    EXPECT_EQ(Hull32(p), (std::vector<std::int32_t>{1, 6, 5, 2, 3, 4}));
    EXPECT_EQ(HullSplit(p), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST(ConvexHull, WorkingArraysLeftFromAnEarlierRunDoNotChangeTheHull) {
    // The caller's working arrays may hold what an earlier run left in them:
    // the first call of a run classifies every point afresh.
    PointSet p;
    p.add(0, 0);    // 1 lower left: the start
    p.add(30, 0);   // 2 lower right
    p.add(30, 20);  // 3
    p.add(0, 20);   // 4
    p.add(20, 0);   // 5 on the bottom edge
    p.add(10, 0);   // 6 on the bottom edge
    p.add(15, 10);  // 7 inside
    for (const bool split : {false, true}) {
        std::vector<std::int32_t> got;
        HullList hull(1);
        std::int32_t count = 0;
        bool done = false;
        if (split) {
            SplitArray<double> X(0), Y(0), Z(0);
            for (std::int32_t i = 1; i <= p.n(); ++i) X[i] = p.X[i], Y[i] = p.Y[i], Z[i] = p.Z[i];
            SplitArray<std::int16_t> sectors(0);
            SplitArray<double> tangents(0);
            std::fill(sectors.data(), sectors.data() + sectors.size(), std::int16_t(4));
            std::fill(tangents.data(), tangents.data() + tangents.size(), 9.0);
            while (!done) CalculateConvexHull(X, Y, Z, p.n(), nullptr, false, 0, hull, count, done, sectors, tangents);
        } else {
            std::vector<std::int16_t> sectors(p.X.size(), 4);
            std::vector<double> tangents(p.X.size(), 9.0);
            while (!done)
                CalculateConvexHull32(p.X, p.Y, p.Z, p.n(), nullptr, false, 0, hull, count, done, sectors, tangents);
        }
        got.assign(hull.begin() + 1, hull.begin() + 1 + count);
        EXPECT_EQ(got, split ? (std::vector<std::int32_t>{1, 2, 3, 4}) : (std::vector<std::int32_t>{1, 6, 5, 2, 3, 4}));
    }
}

TEST(ConvexHull, CollinearPointsAreListedAlongTheLine) {
    PointSet p;
    p.add(2, 2);
    p.add(0, 0);
    p.add(3, 3);
    p.add(1, 1);
    EXPECT_EQ(Hull32(p), (std::vector<std::int32_t>{2, 4, 1, 3}));
}

TEST(ConvexHull, TheHullListGrowsByTen) {
    PointSet p;
    for (int i = 0; i < 6; ++i) p.add(std::cos(i), std::sin(i));
    HullList hull(4);  // upper bound 3
    std::vector<std::int16_t> sectors(p.X.size());
    std::vector<double> tangents(p.X.size());
    std::int32_t count = 0;
    bool done = false;
    while (!done) {
        CalculateConvexHull32(p.X, p.Y, p.Z, p.n(), nullptr, false, 0, hull, count, done, sectors, tangents);
        if (count == 4) {
            EXPECT_EQ(hull.size() - 1, 14u);
        }
    }
}

TEST(ConvexHull, BandedCandidatesGiveTheSameHullAsEveryPoint) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        auto p = test::RandomPoints(300 + seed * 7, seed, seed % 2 ? 400000 : 0, seed % 2 ? 300000 : 0);
        // Some regular rows and collinear runs near the edges.
        for (int i = 0; i <= 10; ++i) {
            p.add(p.X[1] + i * 3.5, p.Y[1] - 50);
            p.add(p.X[1] - 40, p.Y[1] + i * 2.25);
        }
        for (bool split : {false, true}) {
            const auto reference = HullLookingAtEveryPoint(p, split);
            const auto got = split ? HullSplit(p) : Hull32(p);
            EXPECT_EQ(got, reference) << "seed " << seed << (split ? " split" : " flat");
        }
    }
}

TEST(ConvexHull, GridSurveyHullListsEveryEdgePoint) {
    PointSet p;
    for (int r = 0; r < 60; ++r)
        for (int c = 0; c < 50; ++c) p.add(400000 + c * 5.0, 300000 + r * 5.0);
    const auto h = Hull32(p);
    EXPECT_EQ(h.size(), 2u * 59 + 2u * 49);
    EXPECT_EQ(h, HullLookingAtEveryPoint(p, false));
    // The split twin takes the corners, and on the way back down the west side
    // the point next to the start (the start itself is never a candidate).
    EXPECT_EQ(HullSplit(p), HullLookingAtEveryPoint(p, true));
    EXPECT_EQ(HullSplit(p).size(), 5u);
}

// A survey that measured its first corner twice: the second shot at the same
// place is no hull point, also where it would close the hull.
TEST(ConvexHull, ASecondShotAtTheStartPointStaysOffTheHull) {
    PointSet p;
    p.add(400000, 300000);
    p.add(400010, 300000);
    p.add(400010, 300010);
    p.add(400000, 300010);
    p.add(400000, 300000);
    std::int32_t count = 0;
    EXPECT_EQ(Hull32(p, &count), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(HullSplit(p), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

// Working arrays too small for the points: the error is reported under
// "Calculating Convex Hull", and leaving ends the run.
TEST(ConvexHull, AnErrorLeftEndsTheRun) {
    ScriptedUi ui;
    UiOverride guard(ui);
    PointSet p;
    p.add(0, 0);
    p.add(10, 0);
    p.add(5, 5);
    // Working arrays far too short, and one short (elements 0..n-1 for
    // points 1..n): both are a subscript error, not a read past their end.
    const std::size_t shortBy1 = static_cast<std::size_t>(p.n());
    for (const std::size_t size : {std::size_t{1}, shortBy1}) {
        SCOPED_TRACE(size);
        HullList hull(1);
        std::vector<std::int16_t> sectors(size);
        std::vector<double> tangents(size);
        std::int32_t count = 0;
        bool done = false;
        ui.pushAnswer(vbOK);
        const std::size_t before = ui.boxes().size();
        CalculateConvexHull32(p.X, p.Y, p.Z, p.n(), nullptr, false, 0, hull, count, done, sectors, tangents);
        EXPECT_TRUE(done);
        ASSERT_EQ(ui.boxes().size(), before + 1);
        EXPECT_EQ(ui.boxes().back().title, "Error in Calculating Convex Hull");
    }
}

namespace {

// The hull as its rule reads, worked out plainly: the strict corners of the
// points with a level by the monotone chain, anticlockwise from the lowest
// (the westernmost of the lowest); with `edgePoints`, every point on an edge
// between two corners as well, nearest the earlier corner first. Of points
// at one place, the first in point order. Without them (the split twin),
// the closing side's point nearest the start ends the list, if it has one:
// the start is never a candidate, and of the points left in that direction
// the split twin takes the farthest.
HullList PlainHull(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                   bool edgePoints) {
    const ExactPoints e(X, Y);
    std::vector<std::int32_t> pts;
    for (std::int32_t i = 1; i < static_cast<std::int32_t>(X.size()); ++i) {
        if (Z[i] == -999.0) continue;
        bool seen = false;
        for (std::int32_t j : pts) seen = seen || e.same(i, j);
        if (!seen) pts.push_back(i);
    }
    std::vector<std::int32_t> corners = ReferenceHull(e, pts);
    // The monotone chain starts at the westernmost: turn it to the lowest.
    const auto lowest = std::min_element(corners.begin(), corners.end(), [&](std::int32_t a, std::int32_t b) {
        return Y[a] != Y[b] ? Y[a] < Y[b] : X[a] < X[b];
    });
    std::rotate(corners.begin(), lowest, corners.end());
    HullList out{0};
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const std::int32_t a = corners[k], b = corners[(k + 1) % corners.size()];
        out.push_back(a);
        std::vector<std::int32_t> along;
        for (std::int32_t p : pts)
            if (p != a && p != b && e.onSegment(a, b, p)) along.push_back(p);
        std::sort(along.begin(), along.end(), [&](std::int32_t p, std::int32_t q) {
            return std::hypot(X[p] - X[a], Y[p] - Y[a]) < std::hypot(X[q] - X[a], Y[q] - Y[a]);
        });
        if (edgePoints) out.insert(out.end(), along.begin(), along.end());
        else if (k + 1 == corners.size() && !along.empty()) out.push_back(along.back());
    }
    return out;
}

}  // namespace

TEST(ConvexHull, SurveysGiveThePlainHull) {
    // Outlines whose points lie exactly on their sides or well inside (by a
    // metre and more), never a hair from a side: there the comparisons'
    // tolerances decide, and a plain hull has none.
    struct Case {
        const char* what;
        std::vector<std::array<double, 3>> points;  // x, y, level
    };
    std::vector<Case> cases;
    {
        Case c{"a levelling grid at national-grid coordinates", {}};
        for (int r = 0; r < 6; ++r)
            for (int k = 0; k < 9; ++k) c.points.push_back({530100.0 + 0.5 * k, 181200.0 + 0.5 * r, 12});
        cases.push_back(c);
    }
    {
        Case c{"a diamond with shots along every side and second shots at its corners", {}};
        for (int k = 0; k < 10; ++k) {
            c.points.push_back({400000.0 + 4 * k, 300000.0 + 3 * k, 10});         // south-east side
            c.points.push_back({400040.0 - 4 * k, 300030.0 + 3 * k, 10});         // north-east side
            c.points.push_back({400000.0 - 4 * k, 300060.0 - 3 * k, 10});         // north-west side
            c.points.push_back({399960.0 + 4 * k, 300030.0 - 3 * k, 10});         // south-west side
        }
        for (auto [x, y] : {std::pair{400040.0, 300030.0}, {400000.0, 300060.0}, {399960.0, 300030.0}})
            c.points.push_back({x, y, 11});
        c.points.push_back({400001, 300030, 10});
        cases.push_back(c);
    }
    {
        Case c{"a plot with a second shot at each corner, some without a level", {}};
        c.points = {{400000, 300000, 5}, {400060, 300000, 5}, {400060, 300045, 5}, {400000, 300045, 5},
                    {400060, 300000, 6}, {400060, 300045, 4}, {400000, 300045, 5}, {400000, 300000, 5},
                    {400030, 300020, 5}, {400090, 300020, -999}, {400030, 299990, -999}};
        cases.push_back(c);
    }
    {
        Case c{"a scattered survey inside a rectangle of fence posts", {}};
        std::mt19937 rng(23);
        std::uniform_int_distribution<int> ux(1000, 79000), uy(1000, 49000);
        for (int k = 0; k <= 8; ++k) {
            c.points.push_back({412000.0 + 10 * k, 286000, 20});
            c.points.push_back({412000.0 + 10 * k, 286050, 20});
        }
        for (int k = 1; k < 5; ++k) {
            c.points.push_back({412000, 286000.0 + 10 * k, 20});
            c.points.push_back({412080, 286000.0 + 10 * k, 20});
        }
        for (int k = 0; k < 400; ++k) c.points.push_back({412000 + ux(rng) / 1000.0, 286000 + uy(rng) / 1000.0, 21});
        cases.push_back(c);
    }
    {
        // A trench outline 31 m long and under 2 m wide, its sides steep in
        // every quarter (less than a metre across for every 12 to 30 along),
        // with a shot halfway along its east side.
        Case c{"a narrow trench with steep sides", {}};
        c.points = {{400000, 300000, 7},      {400000.75, 300000, 7}, {400001.5, 300030, 7},
                    {400000.5, 300031, 7},    {399999.75, 300012, 7}, {400001.125, 300015, 7},
                    {400000.5, 300015, 7.2}};
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> X{0}, Y{0}, Z{0};
        for (const auto& [x, y, z] : c.points) X.push_back(x), Y.push_back(y), Z.push_back(z);
        const auto n = static_cast<std::int32_t>(c.points.size());
        EXPECT_EQ(ConvexHullOf(X.data(), Y.data(), Z.data(), n, false), PlainHull(X, Y, Z, true)) << "flat";
        EXPECT_EQ(ConvexHullOf(X.data(), Y.data(), Z.data(), n, true), PlainHull(X, Y, Z, false)) << "split";
    }
}

// Three levels of a survey give the hull 3, 1, 2: with the draw switch on,
// each call that finds the next hull point draws the edge to it (3 to 1, 1
// to 2; the last call finds none and draws nothing), in the colour given;
// with it off nothing is drawn, though a picture is given. Both twins alike.
TEST(ConvexHull, TheHullIsDrawnOnlyWithTheDrawSwitch) {
    PointSet p;
    p.add(412010, 286010);
    p.add(412000, 286010);
    p.add(412005, 286000);
    for (const bool split : {false, true}) {
        for (const bool draw : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (split ? "split" : "flat") << (draw ? " drawn" : " not drawn"));
            RecordingCanvas canvas;
            canvas.clearRecord();
            HullList hull(4);
            std::int32_t count = 0;
            bool done = false;
            if (split) {
                SplitArray<double> X(0), Y(0), Z(0);
                for (std::int32_t i = 1; i <= 3; ++i) X[i] = p.X[i], Y[i] = p.Y[i], Z[i] = p.Z[i];
                SplitArray<std::int16_t> sectors(0);
                SplitArray<double> tangents(0);
                while (!done) CalculateConvexHull(X, Y, Z, 3, &canvas, draw, 0x00FF00, hull, count, done, sectors, tangents);
            } else {
                std::vector<std::int16_t> sectors(4);
                std::vector<double> tangents(4);
                while (!done)
                    CalculateConvexHull32(p.X, p.Y, p.Z, 3, &canvas, draw, 0x00FF00, hull, count, done, sectors,
                                          tangents);
            }
            ASSERT_EQ(count, 3);
            EXPECT_EQ((std::vector<std::int32_t>{hull[1], hull[2], hull[3]}), (std::vector<std::int32_t>{3, 1, 2}));
            EXPECT_EQ(canvas.primitives().size(), draw ? 2u : 0u);
            for (const Primitive& line : canvas.primitives()) EXPECT_EQ(line.pen.colour, 0x00FF00);
        }
    }
}
