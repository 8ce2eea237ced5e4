#include "ground/sections/LineCrossings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "support/TestSupport.h"

namespace fluvanta::ground {
namespace {

// A circle of radius 10 round (1000, 2000); a clockwise arc on it starting
// at its west point heading north.
constexpr double cE = 1000, cN = 2000, R = 10;

TEST(IntersectLineWithArc, TouchingLineGivesTwoEqualCrossings) {
    LineCrossing a, b;
    // The line x = 990 touches the circle at its west point, the arc start.
    const int n = IntersectLineWithArc(990, 1990, 0, std::nullopt, 990, 2000, 0, 2 * PI * R, cE, cN, R, a, b);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(a.E, 990, 1e-9);
    EXPECT_NEAR(a.N, 2000, 1e-6);
    EXPECT_NEAR(b.E, a.E, 1e-9);
    EXPECT_NEAR(b.N, a.N, 1e-6);
    EXPECT_NEAR(a.arcDistance, 0, 1e-6);
}

TEST(IntersectLineWithArc, FromTheCentreTheCrossingBehindComesFirst) {
    LineCrossing a, b;
    // East through the centre: crossings at the east (ahead, +10) and west
    // (behind, -10) points.
    const int n = IntersectLineWithArc(cE, cN, HALF_PI, std::nullopt, 990, 2000, 0, 2 * PI * R, cE, cN, R, a, b);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(a.lineDistance, -10, 1e-9);
    EXPECT_NEAR(a.E, 990, 1e-9);
    EXPECT_NEAR(b.lineDistance, 10, 1e-9);
    EXPECT_NEAR(b.E, 1010, 1e-9);
    // Clockwise from the west point heading north, the east point is half
    // way round.
    EXPECT_NEAR(b.arcDistance, PI * R, 1e-6);
}

TEST(IntersectLineWithArc, OnlyCrossingsOnTheArcAndOnTheLineCount) {
    LineCrossing a, b;
    // A quarter arc from the west point to the north point: the east-west
    // line through the centre meets it at the west point only.
    EXPECT_EQ(IntersectLineWithArc(cE, cN, HALF_PI, std::nullopt, 990, 2000, 0, HALF_PI * R, cE, cN, R, a, b), 1);
    EXPECT_NEAR(a.E, 990, 1e-9);
    // The north-south line through the centre meets it at the north point.
    EXPECT_EQ(IntersectLineWithArc(cE, cN - 50, 0, std::nullopt, 990, 2000, 0, HALF_PI * R, cE, cN, R, a, b), 1);
    EXPECT_NEAR(a.N, 2010, 1e-9);
    // A line of length 5 from the centre reaches neither point.
    EXPECT_EQ(IntersectLineWithArc(cE, cN, HALF_PI, 5.0, 990, 2000, 0, 2 * PI * R, cE, cN, R, a, b), 0);
    // Length 10 reaches the east point exactly (no tolerance).
    EXPECT_EQ(IntersectLineWithArc(cE, cN, HALF_PI, 10.0, 990, 2000, 0, 2 * PI * R, cE, cN, R, a, b), 1);
    EXPECT_NEAR(a.E, 1010, 1e-9);
    // A line that misses the circle.
    EXPECT_EQ(IntersectLineWithArc(1020, 1990, 0, std::nullopt, 990, 2000, 0, 2 * PI * R, cE, cN, R, a, b), 0);
    // Lines across the circle 5 m south and north of the centre, at
    // x = 1000 -+ sqrt(75): south of it the quarter arc has neither
    // crossing; north of it only the western one, 30 degrees (10 pi / 6)
    // round from the arc's start, which comes first whichever way the line
    // runs.
    const double w = 1000 - std::sqrt(75.0);
    for (const double bearing : {HALF_PI, 3 * HALF_PI})
        EXPECT_EQ(IntersectLineWithArc(cE, 1995, bearing, std::nullopt, 990, 2000, 0, HALF_PI * R, cE, cN, R, a, b), 0)
            << bearing;
    for (const double bearing : {HALF_PI, 3 * HALF_PI}) {
        ASSERT_EQ(IntersectLineWithArc(cE, 2005, bearing, std::nullopt, 990, 2000, 0, HALF_PI * R, cE, cN, R, a, b), 1)
            << bearing;
        EXPECT_NEAR(a.E, w, 1e-9) << bearing;
        EXPECT_NEAR(a.N, 2005, 1e-9) << bearing;
        EXPECT_NEAR(a.lineDistance, bearing == HALF_PI ? -std::sqrt(75.0) : std::sqrt(75.0), 1e-9) << bearing;
        EXPECT_NEAR(a.arcDistance, 10 * PI / 6, 1e-6) << bearing;
    }
    // East along y = 2000, the circle crossed at 990 and 1010: a line of a
    // length counts a crossing at its point and one at its far end, and
    // one just ahead of its point.
    struct Case {
        double from, length;
        int count;
        double first;
    } cases[] = {{989.5, 25, 2, 990}, {980, 10, 1, 990}, {990, 10, 1, 990}, {1010, 5, 1, 1010}};
    for (const Case& c : cases) {
        ASSERT_EQ(IntersectLineWithArc(c.from, 2000, HALF_PI, c.length, 990, 2000, 0, 2 * PI * R, cE, cN, R, a, b),
                  c.count)
            << c.from;
        EXPECT_NEAR(a.E, c.first, 1e-9) << c.from;
        if (c.count == 2) {
            EXPECT_NEAR(b.E, 1010, 1e-9);
        }
    }
}

TEST(IntersectCircles, SameConcentricTouchingAndCrossing) {
    double aE, aN, bE, bN;
    EXPECT_EQ(IntersectCircles(cE, cN, R, cE, cN, R, aE, aN, bE, bN), -1);
    EXPECT_EQ(IntersectCircles(cE, cN, R, cE, cN, 5, aE, aN, bE, bN), 0);
    EXPECT_EQ(IntersectCircles(cE, cN, R, cE + 30, cN, 5, aE, aN, bE, bN), 0);
    // Apart, centres sharing an easting: 30 north, radii 10 and 5.
    EXPECT_EQ(IntersectCircles(cE, cN, R, cE, cN + 30, 5, aE, aN, bE, bN), 0);
    ASSERT_EQ(IntersectCircles(cE, cN, R, cE + 15, cN, 5, aE, aN, bE, bN), 1);
    EXPECT_NEAR(aE, 1010, 1e-9);
    EXPECT_NEAR(aN, 2000, 1e-9);
    EXPECT_NEAR(bE, aE, 1e-9);
    EXPECT_NEAR(bN, aN, 1e-9);
    // Two circles of 10 with centres 12 apart east-west cross at x = 6 off
    // the first centre, 8 either side; centres sharing a northing: A is the
    // northern point.
    ASSERT_EQ(IntersectCircles(cE, cN, R, cE + 12, cN, R, aE, aN, bE, bN), 2);
    EXPECT_NEAR(aE, 1006, 1e-9);
    EXPECT_NEAR(aN, 2008, 1e-9);
    EXPECT_NEAR(bN, 1992, 1e-9);
    // Centres sharing an easting: A is the eastern point.
    ASSERT_EQ(IntersectCircles(cE, cN, R, cE, cN + 12, R, aE, aN, bE, bN), 2);
    EXPECT_NEAR(aE, 1008, 1e-9);
    EXPECT_NEAR(bE, 992, 1e-9);
    EXPECT_NEAR(aN, 2006, 1e-9);
    // Touching, centres sharing an easting: the circle of 5 at 15 north
    // touches at 10 north.
    ASSERT_EQ(IntersectCircles(cE, cN, R, cE, cN + 15, 5, aE, aN, bE, bN), 1);
    EXPECT_NEAR(aE, 1000, 1e-9);
    EXPECT_NEAR(aN, 2010, 1e-9);
    EXPECT_NEAR(bE, 1000, 1e-9);
    // Two circles of 5 centred (0, 0) and (7, 1) off the first: x^2 + y^2 =
    // 25 and 14x + 2y = 50 cross at (3, 4), the northern, and (4, -3).
    ASSERT_EQ(IntersectCircles(cE, cN, 5, cE + 7, cN + 1, 5, aE, aN, bE, bN), 2);
    EXPECT_NEAR(aE, 1003, 1e-9);
    EXPECT_NEAR(aN, 2004, 1e-9);
    EXPECT_NEAR(bE, 1004, 1e-9);
    EXPECT_NEAR(bN, 1997, 1e-9);
}

TEST(LineCircleCrossings, NorthSouthBranchWithinItsTolerance) {
    struct Case {
        double bearing;
        bool northSouth;
    } cases[] = {{0, true}, {4.6e-7, true}, {PI, true}, {TWO_PI - 4e-7, true}, {4.8e-7, false}, {0.3, false}};
    for (const Case& c : cases) {
        double e1, n1, e2, n2;
        ASSERT_TRUE(LineCircleCrossings(cE + 6, cN, c.bearing, cE, cN, R, e1, n1, e2, n2)) << c.bearing;
        // Both crossings on the circle.
        EXPECT_NEAR(std::hypot(e1 - cE, n1 - cN), R, 1e-5) << c.bearing;
        EXPECT_NEAR(std::hypot(e2 - cE, n2 - cN), R, 1e-5) << c.bearing;
        if (c.northSouth) {
            EXPECT_EQ(e1, cE + 6) << c.bearing;
            EXPECT_NEAR(n1, 2008, 1e-9) << c.bearing;  // the northern point first
        } else {
            EXPECT_GE(e1, e2) << c.bearing;  // the eastern point first
        }
    }
    double e1, n1, e2, n2;
    EXPECT_FALSE(LineCircleCrossings(cE + 11, cN, 0, cE, cN, R, e1, n1, e2, n2));
}

// A manhole of radius 0.6 round (1000, 2000) and lines at a slant to it:
// through the centre, passing 0.59 from it (a chord of half length
// sqrt(0.6^2 - 0.59^2) = 0.10909), and 0.61 from it (no crossing). The
// crossings are the foot of the perpendicular from the centre, plus and
// minus the half chord along the line. A line due east 0.5 north of the
// centre of a circle of radius 0.5 touches it: one point, given twice.
TEST(LineCircleCrossings, ASmallCircleAndLinesNearlyTouchingIt) {
    struct Case {
        double bearing, off;  // the line's bearing, and its distance right of the centre
        bool crosses;
        double r = 0.6;
    } cases[] = {{PI / 4, 0, true},     {0.3, 0.59, true}, {2.2, -0.59, true},
                 {0.3, 0.61, false},    {4.0, 0.3, true},  {HALF_PI, -0.5, true, 0.5}};
    for (const Case& c : cases) {
        const double r = c.r;
        SCOPED_TRACE(c.bearing);
        const double ux = std::sin(c.bearing), uy = std::cos(c.bearing);
        // The foot: the centre moved square to the line, to its right.
        const double fE = cE + c.off * uy, fN = cN - c.off * ux;
        // A point on the line 5 m back from the foot.
        const double E = fE - 5 * ux, N = fN - 5 * uy;
        double e1 = 0, n1 = 0, e2 = 0, n2 = 0;
        ASSERT_EQ(LineCircleCrossings(E, N, c.bearing, cE, cN, r, e1, n1, e2, n2), c.crosses);
        if (!c.crosses) continue;
        const double h = std::sqrt(r * r - c.off * c.off);
        const double aE = fE + h * ux, aN = fN + h * uy, bE = fE - h * ux, bN = fN - h * uy;
        const bool aFirst = std::hypot(e1 - aE, n1 - aN) < std::hypot(e1 - bE, n1 - bN);
        EXPECT_NEAR(e1, aFirst ? aE : bE, 1e-9);
        EXPECT_NEAR(n1, aFirst ? aN : bN, 1e-9);
        EXPECT_NEAR(e2, aFirst ? bE : aE, 1e-9);
        EXPECT_NEAR(n2, aFirst ? bN : aN, 1e-9);
    }
}

// The crossing must lie within the segment's box widened by the same
// 0.0005 on every side (it was 0.005 on the high-easting side, so a line
// passing 4 mm beyond a segment's eastern end was taken as crossing it).
TEST(LineSegmentCrossing, TheSameToleranceOnEverySide) {
    double E = 0, N = 0;
    struct Case {
        double lineE, lineN, bearing;
        bool crosses;
    } cases[] = {
        {105, 195, 0, true},          // through the middle of (100,200)-(110,200)
        {110.0004, 195, 0, true},     // just beyond the eastern end
        {110.004, 195, 0, false},     // 4 mm beyond it
        {99.9996, 195, 0, true},      // just before the western end
        {99.996, 195, 0, false},      // 4 mm before it
        {90, 200.0004, HALF_PI, true}, // along the segment: its start
        {90, 200.01, HALF_PI, false},  // parallel, beside it
    };
    for (const Case& c : cases) {
        const bool missed = LineSegmentCrossing(c.lineE, c.lineN, c.bearing, 100, 200, 110, 200, E, N);
        EXPECT_EQ(!missed, c.crosses) << c.lineE << " " << c.lineN;
    }
    ASSERT_FALSE(LineSegmentCrossing(90, 200.0004, HALF_PI, 100, 200, 110, 200, E, N));
    EXPECT_EQ(E, 100);
    EXPECT_EQ(N, 200);
}

TEST(LineCurvedElementCrossings, ALineAcrossAQuarterArcCrossesItTwice) {
    // The quarter of the circle of 10 about (10, 0) (off 1000, 2000) from
    // (0, 0) heading north to (10, 10): the line y = x + 2 meets it where
    // x^2 - 8x + 2 = 0, at x = 4 -+ sqrt(14), 2.27799 and 13.42997 round
    // the arc, 14.50749 and 25.09049 from the line's point (-10, -8).
    CurveCrossings x;
    LineCurvedElementCrossings(cE, cN, 0, R, 0, 5 * PI, 0, 0, cE + 10, cN + 10, cE - 10, cN - 8, PI / 4, x);
    ASSERT_EQ(x.count, 2);
    const double r = std::sqrt(14.0);
    const double e[3] = {0, 4 - r, 4 + r}, chainage[3] = {0, 2.277993, 13.429970}, distance[3] = {0, 14.507487, 25.090492};
    for (int k = 1; k <= 2; ++k) {
        EXPECT_NEAR(x.E[k], cE + e[k], 0.003) << k;
        EXPECT_NEAR(x.N[k], cN + e[k] + 2, 0.003) << k;
        EXPECT_NEAR(x.chainage[k], chainage[k], 0.003) << k;
        EXPECT_NEAR(x.distance[k], distance[k], 0.003) << k;
    }
    // Lines through the arc's points at chainages s1 and s2 (10 (1 - cos(s /
    // 10)), 10 sin(s / 10) off (1000, 2000)), drawn from 10 before one of
    // them: crossed there, wherever the two lie along the arc and whichever
    // way the line runs.
    struct Pair {
        double s1, s2;
    } pairs[] = {{1, 3}, {0.5, 15}, {7, 8}, {3, 12}, {12, 15}, {5.5, 14}, {0.3, 2}, {9, 15.5}, {2, 4}, {8.2, 10.8}};
    // Crossings at 8.2 and 10.8 both lie in the arc's second half (past
    // 7.85) and both in the first half of that (before 11.78): twice no chord
    // is crossed, and the search goes on in the half the line's bearing lies
    // in. On the arcs turned below through north, the tangent at 11.78 has
    // turned past north already while the line's has not.
    // The arc's mirror image, turning left from (0, 0) to (-10, 10) (a
    // radius of -10), alike: east of the start becomes west.
    // And both turned 1 rad clockwise, the arc starting on a bearing of 1:
    // (x, y) off the start becomes (x cos 1 + y sin 1, y cos 1 - x sin 1);
    // and turned 5.5 rad, so that the arc turning right runs through north
    // (its tangent from 5.5 round to 5.5 + PI / 2 - 2 PI = 0.78).
    for (const double turn : {0.0, 1.0, 5.5})
    for (const double hand : {1.0, -1.0})
    for (const Pair& p : pairs)
        for (const bool reversed : {false, true}) {
            auto at = [&](double x, double y, double& E, double& N) {
                E = cE + x * std::cos(turn) + y * std::sin(turn);
                N = cN + y * std::cos(turn) - x * std::sin(turn);
            };
            const double a = reversed ? p.s2 : p.s1, b = reversed ? p.s1 : p.s2;
            double aE, aN, bE, bN, tE, tN;
            at(hand * R * (1 - std::cos(a / R)), R * std::sin(a / R), aE, aN);
            at(hand * R * (1 - std::cos(b / R)), R * std::sin(b / R), bE, bN);
            at(hand * 10, 10, tE, tN);
            const double span = std::hypot(bE - aE, bN - aN), uE = (bE - aE) / span, uN = (bN - aN) / span;
            // A crossing lies within 0.002 of the curve, which the line meets
            // at (s2 - s1) / 2R: so far along it.
            const double tol = 0.002 / std::sin((p.s2 - p.s1) / (2 * R)) + 1e-4;
            double bearing = std::atan2(uE, uN);
            if (bearing < 0) bearing += TWO_PI;
            LineCurvedElementCrossings(cE, cN, turn, hand * R, 0, 5 * PI, 0, 0, tE, tN, aE - 10 * uE, aN - 10 * uN,
                                       bearing, x);
            EXPECT_EQ(x.count, 2) << turn << " " << hand << " " << p.s1 << " " << p.s2 << " " << reversed;
            if (x.count != 2) continue;
            const int near = std::fabs(x.chainage[1] - a) < std::fabs(x.chainage[1] - b) ? 1 : 2;
            EXPECT_NEAR(x.chainage[near], a, tol) << p.s1 << " " << p.s2 << " " << reversed;
            EXPECT_NEAR(x.E[near], aE, tol) << p.s1 << " " << p.s2 << " " << reversed;
            EXPECT_NEAR(x.N[near], aN, tol) << p.s1 << " " << p.s2 << " " << reversed;
            EXPECT_NEAR(x.distance[near], 10, tol) << p.s1 << " " << p.s2 << " " << reversed;
            EXPECT_NEAR(x.chainage[3 - near], b, tol) << p.s1 << " " << p.s2 << " " << reversed;
            EXPECT_NEAR(x.E[3 - near], bE, tol) << p.s1 << " " << p.s2 << " " << reversed;
            EXPECT_NEAR(x.N[3 - near], bN, tol) << p.s1 << " " << p.s2 << " " << reversed;
            EXPECT_NEAR(x.distance[3 - near], 10 + span, tol) << p.s1 << " " << p.s2 << " " << reversed;
        }
    // The same line moved 5 north-west meets the arc nowhere.
    LineCurvedElementCrossings(cE, cN, 0, R, 0, 5 * PI, 0, 0, cE + 10, cN + 10, cE - 10, cN - 1, PI / 4, x);
    EXPECT_EQ(x.count, 0);
}

// A clockwise arc of 10 from (412000, 286000) heading 6.0 rad, 5 along:
// the chord turns by 5 / 20 = 0.25 to 6.25 and is 20 sin 0.25 = 4.94808
// long; the tangent turns by 0.5 to 6.5, past north, which is 6.5 - 2 pi =
// 0.216815 within the turn; the radius there is the arc's. A straight there
// keeps its bearing and has no radius.
TEST(PointAtElementChainage, AnArcTurningPastNorthAndAStraight) {
    double e = 0, n = 0, tangent = 0, radius = 0;
    PointAtElementChainage(5, 0, 412000, 286000, 6.0, 0, 10, 0, 0, e, n, tangent, radius);
    EXPECT_NEAR(e, 412000 + 4.94808 * std::sin(6.25), 1e-5);
    EXPECT_NEAR(n, 286000 + 4.94808 * std::cos(6.25), 1e-5);
    EXPECT_NEAR(tangent, 0.216815, 1e-6);
    EXPECT_EQ(radius, 10);
    PointAtElementChainage(105, 100, 412000, 286000, 6.0, 0, 0, 0, 0, e, n, tangent, radius);
    EXPECT_NEAR(e, 412000 + 5 * std::sin(6.0), 1e-9);
    EXPECT_NEAR(n, 286000 + 5 * std::cos(6.0), 1e-9);
    EXPECT_NEAR(tangent, 6.0, 1e-12);
    EXPECT_EQ(radius, 0);
}

TEST(ChainageOffsetFromElement, SidesAndBehindTheStart) {
    double ch = 0, off = 0;
    // A clockwise arc of 10 from the west point heading north: a point
    // inside the circle lies to its right, one outside to its left.
    ChainageOffsetFromElement(0, 990, 2000, 0, R, 0, 995, 2000, 0, 0, ch, off);
    EXPECT_NEAR(off, 5, 1e-9);
    ChainageOffsetFromElement(0, 990, 2000, 0, R, 0, 985, 2000, 0, 0, ch, off);
    EXPECT_NEAR(off, -5, 1e-9);
    // A hair before the start of the arc (begun at chainage 50): the start,
    // not a full turn of 62.83 on.
    ChainageOffsetFromElement(50, 990, 2000, 0, R, 0, 990, 2000 - 1e-6, 0, 0, ch, off);
    EXPECT_NEAR(ch, 50, 1e-5);
    EXPECT_NEAR(off, 0, 1e-6);
    // The same for a bend of radius 1 (centre (991, 2000)): the point a
    // millionth of a radian before its start, not 6.283 on.
    ChainageOffsetFromElement(50, 990, 2000, 0, 1, 0, 990, 2000 - 1e-6, 0, 0, ch, off);
    EXPECT_NEAR(ch, 50, 1e-5);
    EXPECT_NEAR(off, 0, 1e-6);
    // The same arc after an arc of 30 (a compound curve): a point on it 5
    // along, and one 2 inside that, measured on this arc's own circle.
    const double a = 5.0 / R;
    ChainageOffsetFromElement(0, 990, 2000, 0, R, 0, 1000 - R * std::cos(a), 2000 + R * std::sin(a), 30, 0, ch, off);
    EXPECT_NEAR(ch, 5, 1e-6);
    EXPECT_NEAR(off, 0, 1e-6);
    ChainageOffsetFromElement(0, 990, 2000, 0, R, 0, 1000 - (R - 2) * std::cos(a), 2000 + (R - 2) * std::sin(a), 30,
                              0, ch, off);
    EXPECT_NEAR(ch, 5, 1e-6);
    EXPECT_NEAR(off, 2, 1e-6);
    // Behind the start of a straight heading east from chainage 100.
    ChainageOffsetFromElement(100, 0, 0, HALF_PI, 0, 0, -7, 2, 0, 0, ch, off);
    EXPECT_NEAR(ch, 93, 1e-9);
    EXPECT_NEAR(off, -2, 1e-9);
}

// The entry transition of the Mill Lane road (spiral constant 50000, from
// its origin at chainage 200 tightening over 100 m to a radius of 500 to
// the right), against the fixture's numerically integrated clothoid, and
// the same road mirrored east for west (a left-hand transition). A line
// square to the curve through the point at chainage c, drawn from 10 m
// before it, crosses the curve there once: 10 from the line's point, c - 200
// along the element (within the 0.002 by which a crossing may lie off the
// curve, here square to it). A chord through the points at 210 and 290,
// drawn from 10 m before the first, crosses it at both.
TEST(LineCurvedElementCrossings, LinesAcrossATransitionMeetTheIntegratedClothoid) {
    struct Point {
        double c, e, n, b;
    };
    std::vector<Point> clothoid;
    TextLines t = ReadTextLines(fluvanta::test::fixturePath("strings/ML01_clothoid.csv"));
    for (std::size_t i = 1; i < t.lines.size(); ++i) {
        std::vector<std::string> f = Split(t.lines[i], ",");
        if (f.size() == 4) clothoid.push_back({std::stod(f[0]), std::stod(f[1]), std::stod(f[2]), std::stod(f[3])});
    }
    ASSERT_EQ(clothoid.size(), 11u);
    constexpr double kMirror = 2 * 412000;
    for (const double hand : {1.0, -1.0}) {
        std::vector<Point> p = clothoid;
        if (hand < 0)
            for (Point& q : p) {
                q.e = kMirror - q.e;
                q.b = TWO_PI - q.b;
            }
        const Point& s = p.front();
        const Point& end = p.back();
        CurveCrossings x;
        for (std::size_t i = 1; i + 1 < p.size(); ++i) {
            const Point& q = p[i];
            const double bearing = q.b + HALF_PI;
            const double lineE = q.e - 10 * std::sin(bearing), lineN = q.n - 10 * std::cos(bearing);
            LineCurvedElementCrossings(s.e, s.n, s.b, hand * 500, 50000, 100, 0, hand * 500, end.e, end.n, lineE,
                                       lineN, bearing, x);
            ASSERT_EQ(x.count, 1) << hand << " " << q.c;
            EXPECT_NEAR(x.chainage[1], q.c - 200, 0.003) << hand << " " << q.c;
            EXPECT_NEAR(x.E[1], q.e, 0.003) << hand << " " << q.c;
            EXPECT_NEAR(x.N[1], q.n, 0.003) << hand << " " << q.c;
            EXPECT_NEAR(x.distance[1], 10, 0.003) << hand << " " << q.c;
        }
        // The chord runs at atan(2.4256 / 79.941) = 0.030334 to the start
        // tangent (the clothoid's x = l - l^5 / 40K^2, y = l^3 / 6K - l^7 /
        // 336K^3 at 10 and 90), so it meets the curve at 0.030334 - 0.001 at
        // 210 and 0.081 - 0.030334 at 290: a point within 0.002 of the curve
        // lies up to 0.002 / sin(0.029334) = 0.068 and 0.002 /
        // sin(0.050666) = 0.040 along it.
        const Point &a = p[1], &b = p[9];
        const double span = std::hypot(b.e - a.e, b.n - a.n), uE = (b.e - a.e) / span, uN = (b.n - a.n) / span;
        double bearing = std::atan2(uE, uN);
        if (bearing < 0) bearing += TWO_PI;
        LineCurvedElementCrossings(s.e, s.n, s.b, hand * 500, 50000, 100, 0, hand * 500, end.e, end.n,
                                   a.e - 10 * uE, a.n - 10 * uN, bearing, x);
        ASSERT_EQ(x.count, 2) << hand;
        const int near = std::fabs(x.chainage[1] - 10) < std::fabs(x.chainage[2] - 10) ? 1 : 2;
        EXPECT_NEAR(x.chainage[near], 10, 0.07) << hand;
        EXPECT_NEAR(x.distance[near], 10, 0.07) << hand;
        EXPECT_NEAR(x.chainage[3 - near], 90, 0.04) << hand;
        EXPECT_NEAR(x.distance[3 - near], 10 + span, 0.04) << hand;
    }
}

}  // namespace
}  // namespace fluvanta::ground
