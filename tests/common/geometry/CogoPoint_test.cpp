#include "common/geometry/CogoPoint.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;

namespace {
constexpr double E0CogoPoint = 400123.456;
constexpr double N0CogoPoint = 300987.654;

std::vector<cogoPoint> along(const cogoPoint& a, const cogoPoint& b, double start, double inter,
                             double end, double radi, double so = 0, double eo = 0) {
    auto pts = a.CalcPointsAlongLine(&b, start, inter, end, so, eo, radi, "P");
    return pts ? *pts : std::vector<cogoPoint>{};
}
}  // namespace

TEST(CalcPointsAlongLine, StraightLineEveryIntervalEndsExactlyAtTheEnd) {
    const cogoPoint a(0, 0), b(10, 0);
    for (double radi : {0.0, 4.0, -4.9}) {  // below half the chord is straight
        double start = 0, inter = 3, end = radi == 0 ? 0 : 10;
        auto pts = a.CalcPointsAlongLine(&b, start, inter, end, 0, 0, radi, "L");
        ASSERT_TRUE(pts) << radi;
        ASSERT_EQ(pts->size(), 5u) << radi;
        const double xs[] = {0, 3, 6, 9, 10};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR((*pts)[i].Easting, xs[i], 1e-12) << radi;
            EXPECT_EQ((*pts)[i].Northing, 0.0) << radi;
        }
        EXPECT_EQ((*pts)[0].Label, "L/ST");
        EXPECT_EQ((*pts)[1].Label, "L");
        EXPECT_EQ(end, 10);
    }
}

TEST(CalcPointsAlongLine, WrittenBackArgumentsAndDegenerateWalks) {
    const cogoPoint a(0, 0), b(10, 0);
    double start = 8, inter = 0, end = 2;
    auto pts = a.CalcPointsAlongLine(&b, start, inter, end, 0, 0, 0, "x");
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 8);
    EXPECT_EQ(inter, 6);
    ASSERT_EQ(pts->size(), 2u);
    EXPECT_EQ((*pts)[1].Easting, 8);

    // Start = end gives the point twice.
    start = 4, inter = 1, end = 4;
    pts = a.CalcPointsAlongLine(&b, start, inter, end, 0, 0, 0, "x");
    ASSERT_EQ(pts->size(), 2u);
    EXPECT_EQ((*pts)[0].Easting, 4);
    EXPECT_EQ((*pts)[1].Easting, 4);

    // A negative interval walks forwards all the same.
    EXPECT_EQ(along(a, b, 0, -2.5, 10, 0).size(), 5u);

    // An interval far too small for the length is refused, not walked for
    // ever; start = end still gives its two points whatever the interval.
    for (double tiny : {1e-20, -1e-9}) {
        start = 0, inter = tiny, end = 10;
        try {
            a.CalcPointsAlongLine(&b, start, inter, end, 0, 0, 0, "x");
            ADD_FAILURE() << tiny;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidProcedureCall);
            EXPECT_NE(e.description().find("Too many points"), std::string::npos);
        }
    }
    start = 4, inter = 1e-300, end = 4;
    EXPECT_EQ(a.CalcPointsAlongLine(&b, start, inter, end, 0, 0, 0, "x")->size(), 2u);
    EXPECT_FALSE(a.CalcPointsAlongLine(nullptr, start, inter, end, 0, 0, 0, "x"));
}

TEST(CalcPointsAlongLine, OffsetsChangeLinearlyAndLieToTheRight) {
    const cogoPoint a(E0CogoPoint, N0CogoPoint), b(E0CogoPoint, N0CogoPoint + 10);  // due north
    auto pts = along(a, b, 0, 5, 0, 0, 1, 3);
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[0].Easting, E0CogoPoint + 1);
    EXPECT_EQ(pts[1].Easting, E0CogoPoint + 2);
    EXPECT_EQ(pts[2].Easting, E0CogoPoint + 3);
    EXPECT_EQ(pts[2].Northing, N0CogoPoint + 10);
}

TEST(CalcPointsAlongLine, ArcsTurnByTheSignOfTheRadius) {
    const cogoPoint a(0, 0), b(10, 0);
    double entry, exit, len;
    a.EntryAndExitBrg(&b, 10, entry, exit, len);
    EXPECT_NEAR(entry, PI / 3, 1e-12);
    EXPECT_NEAR(exit, 2 * PI / 3, 1e-12);
    EXPECT_NEAR(len, 10 * PI / 3, 1e-12);

    for (double r : {10.0, -10.0}) {
        double start = 0, inter = 1, end = 0;
        auto pts = a.CalcPointsAlongLine(&b, start, inter, end, 0, 0, r, "A");
        ASSERT_TRUE(pts);
        EXPECT_NEAR(end, 10 * PI / 3, 1e-12) << r;
        // Centre south of the chord for a clockwise arc, north for the other.
        const double cy = r > 0 ? -std::sqrt(75.0) : std::sqrt(75.0);
        for (size_t i = 0; i < pts->size(); ++i) {
            const auto& p = (*pts)[i];
            EXPECT_NEAR(Distance(5, cy, p.Easting, p.Northing), 10, 1e-9) << r << " " << i;
            if (i > 0 && i + 1 < pts->size()) {
                if (r > 0) EXPECT_GT(p.Northing, 0) << i;
                else EXPECT_LT(p.Northing, 0) << i;
            }
        }
        EXPECT_NEAR(pts->back().Easting, 10, 1e-9);
        EXPECT_NEAR(pts->back().Northing, 0, 1e-9);
    }
}

// Points levelled by their distance along a line or arc: 20 at distance 0
// to 10 at the length; a run that starts part way takes its own distances.
TEST(LevelByDistanceAlong, EachPointTakesTheLevelAtItsDistance) {
    struct Case {
        double start, inter, end, length;
        std::vector<double> levels;
    } cases[] = {
        {0, 2, 5, 5, {20, 16, 12, 10}},           // 0, 2, 4 and the end at 5
        {3, 2, 8, 10, {17, 15, 13, 12}},          // 3, 5, 7, 8 of a 10 long line
        {6, 5, 10, 10, {14, 10}},                 // a step past the end stops there
        {0, 0.5, 0.8, 0.8, {20, 13.75, 10}},      // a line under a metre long
        {0, 0.5, 0, 0, {7, 7}},                   // no length: left as they were
        {0, 4, 12, 10, {20, 16, 12, 10}},         // 0, 4, 8 and an end past the length: held at 10
    };
    for (const Case& c : cases) {
        std::vector<cogoPoint> pts(c.levels.size(), cogoPoint(0, 0, 7));
        LevelByDistanceAlong(pts, 20, 10, c.start, c.inter, c.end, c.length);
        for (std::size_t i = 0; i < pts.size(); ++i)
            EXPECT_DOUBLE_EQ(pts[i].Altitude, c.levels[i]) << c.start << " " << c.end << " " << i;
    }
    // From the start of the whole line, the shorter call.
    std::vector<cogoPoint> pts(3, cogoPoint(0, 0, 7));
    LevelByDistanceAlong(pts, 9.9, 9.5, 1, 1.5);
    EXPECT_DOUBLE_EQ(pts[0].Altitude, 9.9);
    EXPECT_NEAR(pts[1].Altitude, 9.9 - 0.4 / 1.5, 1e-12);
    EXPECT_DOUBLE_EQ(pts[2].Altitude, 9.5);
}

// A trench edge 1.8 long with a point every 0.3: six steps of 0.3 add up to
// 1.8, but six times 0.3 falls a hair short of it. The last point is the far
// end and takes its level exactly.
TEST(LevelByDistanceAlong, TheLastPointTakesTheFarLevelExactly) {
    const cogoPoint up(400000, 300000, 20), down(400000, 299998.2, 10);  // 1.8 due south
    double start = 0, inter = 0.3, end = 1.8;
    auto pts = up.CalcPointsAlongLine(&down, start, inter, end, 0, 0, 0, "");
    ASSERT_TRUE(pts);
    ASSERT_EQ(pts->size(), 7u);
    LevelByDistanceAlong(*pts, 20, 10, 0, 0.3, 1.8, 1.8);
    EXPECT_EQ(pts->front().Altitude, 20);
    EXPECT_EQ(pts->back().Altitude, 10);
}

TEST(EntryAndExitBrg, StraightAndTooSmallRadius) {
    const cogoPoint a(E0CogoPoint, N0CogoPoint), b(E0CogoPoint + 10, N0CogoPoint);
    double entry = -1, exit = -1, len = -1;
    a.EntryAndExitBrg(&b, 0, entry, exit, len);
    EXPECT_EQ(entry, HALF_PI);
    EXPECT_EQ(exit, HALF_PI);
    EXPECT_EQ(len, 10);
    a.EntryAndExitBrg(&b, -3, entry, exit, len);  // cannot span the chord: straight
    EXPECT_EQ(entry, HALF_PI);
    EXPECT_EQ(len, 10);
    a.EntryAndExitBrg(&b, -10, entry, exit, len);
    EXPECT_NEAR(entry, 2 * PI / 3, 1e-12);
    EXPECT_NEAR(exit, PI / 3, 1e-12);
    // A radius of exactly half the chord is a half circle: in north, out south.
    const double half = ((E0CogoPoint + 10) - E0CogoPoint) / 2;
    a.EntryAndExitBrg(&b, half, entry, exit, len);
    EXPECT_NEAR(entry, 0, 1e-12);
    EXPECT_NEAR(exit, PI, 1e-12);
    EXPECT_NEAR(len, 5 * PI, 1e-9);
    // A chord on bearing 345 degrees, radius 10 over a 10 m chord turns 30
    // degrees each side: in on 315, out on 375, which is 15 past north.
    const cogoPoint c(E0CogoPoint - 10 * std::sin(PI / 12), N0CogoPoint + 10 * std::cos(PI / 12));
    a.EntryAndExitBrg(&c, 10, entry, exit, len);
    EXPECT_NEAR(entry, 7 * PI / 4, 1e-9);
    EXPECT_NEAR(exit, PI / 12, 1e-9);
    EXPECT_NEAR(len, 10 * PI / 3, 1e-9);
    // Due north over 10 m on a radius of 10: in on 330 degrees (below north,
    // a turn added), out on 30.
    const cogoPoint n(E0CogoPoint, N0CogoPoint + 10);
    a.EntryAndExitBrg(&n, 10, entry, exit, len);
    EXPECT_NEAR(entry, 11 * PI / 6, 1e-12);
    EXPECT_NEAR(exit, PI / 6, 1e-12);
    entry = 42;
    a.EntryAndExitBrg(nullptr, 10, entry, exit, len);
    EXPECT_EQ(entry, 42);
}

TEST(COGOInfo, LevelsSlopeDistanceAndMissingLevels) {
    const cogoPoint a(0, 0, 10), b(3, 4, 22);
    COGOInfo i = a.InfoTo(b, nullptr, 0);
    EXPECT_EQ(i.HD, 5);
    EXPECT_EQ(i.Sd, 13);
    EXPECT_EQ(i.htDiff, 12);
    EXPECT_EQ(i.grade, 2.4);

    for (double za : {MISSING_LEVEL, 10.0}) {
        const cogoPoint p(0, 0, za), q(3, 4, za == 10.0 ? MISSING_LEVEL : 5.0);
        COGOInfo j = p.InfoTo(q, nullptr, 0);
        EXPECT_EQ(j.Sd, 5);
        EXPECT_EQ(j.htDiff, 0);
        EXPECT_EQ(j.grade, 0);
    }
    const cogoPoint flat1(1, 1, 4), flat2(9, 1, 4);
    EXPECT_EQ(flat1.InfoTo(flat2, nullptr, 0).Sd, 8);

    // One point straight above the other: no division by zero, no grade.
    const COGOInfo v = cogoPoint(E0CogoPoint, N0CogoPoint, 101.5).InfoTo(cogoPoint(E0CogoPoint, N0CogoPoint, 98.25), nullptr, 0);
    EXPECT_EQ(v.HD, 0);
    EXPECT_EQ(v.Sd, 3.25);
    EXPECT_EQ(v.htDiff, -3.25);
    EXPECT_EQ(v.grade, 0);
}

TEST(COGOInfo, ThirdPointOnLinesAndArcsRoundTripsAtSurveyCoordinates) {
    struct Case {
        double dE, dN, radi, dist, offs;
    };
    const Case cases[] = {
        {30, 40, 0, 12.5, 2.25},     {30, 40, 0, 12.5, -2.25},   {-30, -40, 0, 49, 0.5},
        {-40, 30, 0, 3, -7},         {40, 0, 25, 10, 1.5},       {40, 0, -25, 10, 1.5},
        {0, -40, 25, 30, -3},        {-20, 20, -40, 5, -0.75},   {30, 40, 12, 4, 2},
        {30, 40, 25.0001, 35, 0.01},  // nearly a semicircle
    };
    const cogoPoint base(E0CogoPoint, N0CogoPoint, 50);
    for (const auto& c : cases) {
        const cogoPoint to(E0CogoPoint + c.dE, N0CogoPoint + c.dN, 60);
        auto p = base.computeCoords(&to, c.radi, c.dist, c.offs);
        ASSERT_TRUE(p);
        COGOInfo info = base.InfoTo(to, &*p, c.radi);
        SCOPED_TRACE(::testing::Message() << c.dE << "," << c.dN << " r=" << c.radi);
        EXPECT_NEAR(info.thirdDist, c.dist, 1e-7);
        EXPECT_NEAR(info.thirdOffs, c.offs, 1e-7);
        // Level is linear in distance over the chord length.
        EXPECT_NEAR(p->Altitude, 50 + 10 * c.dist / std::hypot(c.dE, c.dN), 1e-9);
        EXPECT_NEAR(info.thirdHtDiff, 0, 1e-9);
    }
}

TEST(COGOInfo, ThirdPointBearingAndAngle) {
    const cogoPoint base(0, 0), to(0, 10), right(5, 5), left(-5, 5);
    COGOInfo r = base.InfoTo(to, &right, 0);
    EXPECT_NEAR(r.thirdBrg, PI / 4, 1e-12);
    EXPECT_NEAR(r.thirdAngleDiff, PI / 4, 1e-12);
    EXPECT_NEAR(r.thirdOffs, 5, 1e-12);
    COGOInfo l = base.InfoTo(to, &left, 0);
    EXPECT_NEAR(l.thirdAngleDiff, TWO_PI - PI / 4, 1e-12);
    EXPECT_NEAR(l.thirdOffs, -5, 1e-12);
    COGOInfo same = base.InfoTo(to, &base, 0);
    EXPECT_EQ(same.thirdBrg, 0);
    EXPECT_EQ(same.thirdAngleDiff, 0);
}

TEST(CoordsFromPolar, ReproducesTheMeasuredPoint) {
    const cogoPoint a(E0CogoPoint, N0CogoPoint, 10), b(E0CogoPoint - 12.5, N0CogoPoint + 7.25, 11.5);
    COGOInfo i = a.InfoTo(b, nullptr, 0);
    auto p = a.CoordsFromPolar(&i);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->Easting, b.Easting, 1e-9);
    EXPECT_NEAR(p->Northing, b.Northing, 1e-9);
    EXPECT_EQ(p->Altitude, 11.5);
    EXPECT_FALSE(a.CoordsFromPolar(nullptr));
}

// Arcs asked for one after another, differing in one thing only, each give
// their own points (radius 3 about the point, quarter steps by hand).
TEST(calcCircle, EachArcInTurnGivesItsOwnPoints) {
    const cogoPoint c(E0CogoPoint, N0CogoPoint, 7);
    struct Case {
        double start, end, step, radius;
        std::vector<std::array<double, 2>> offsets;
    } cases[] = {
        {0, PI, HALF_PI, 3, {{0, 3}, {3, 0}, {0, -3}}},
        {HALF_PI, PI, HALF_PI, 3, {{3, 0}, {0, -3}}},
        {HALF_PI, PI, HALF_PI, 2, {{2, 0}, {0, -2}}},
        {HALF_PI, THREE_HALF_PI, HALF_PI, 2, {{2, 0}, {0, -2}, {-2, 0}}},
        {HALF_PI, THREE_HALF_PI, PI, 2, {{2, 0}, {-2, 0}}},
    };
    for (const Case& k : cases) {
        double end = k.end;
        const auto pts = c.calcCircle(k.start, end, k.step, k.radius);
        ASSERT_EQ(pts.size(), k.offsets.size()) << k.start << " " << k.end << " " << k.radius;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            EXPECT_EQ(pts[i].Easting, E0CogoPoint + k.offsets[i][0]) << i;
            EXPECT_EQ(pts[i].Northing, N0CogoPoint + k.offsets[i][1]) << i;
        }
    }
}

// A chamber report draws thousands of circles through one list: each call
// leaves only its own points there, whatever the list held.
TEST(calcCircle, PositionsReplaceWhatTheListHeld) {
    std::vector<PlanXY> out{{1, 2}, {3, 4}};
    for (const double e : {E0CogoPoint, E0CogoPoint + 10.0}) {
        double end = 0;
        CirclePositions(e, N0CogoPoint, 0, end, HALF_PI, 3, out);
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(out[1].x, e + 3);
        EXPECT_EQ(out[1].y, N0CogoPoint);
    }
    double end = 1;
    CirclePositions(E0CogoPoint, N0CogoPoint, 0, end, 0.1, 0, out);
    EXPECT_TRUE(out.empty());
}

TEST(calcCircle, QuartersFullCircleAndEmptyCases) {
    const cogoPoint c(E0CogoPoint, N0CogoPoint, 7);
    double end = 0;
    auto pts = c.calcCircle(0, end, HALF_PI, 3);
    EXPECT_EQ(end, THREE_HALF_PI);
    ASSERT_EQ(pts.size(), 4u);
    const double expected[4][2] = {{0, 3}, {3, 0}, {0, -3}, {-3, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pts[i].Easting, E0CogoPoint + expected[i][0]) << i;
        EXPECT_EQ(pts[i].Northing, N0CogoPoint + expected[i][1]) << i;
        EXPECT_EQ(pts[i].Altitude, 7);
    }
    // Across north: from 3*PI/2 to PI/2 clockwise.
    end = HALF_PI;
    EXPECT_EQ(c.calcCircle(THREE_HALF_PI, end, HALF_PI, 3).size(), 3u);
    EXPECT_EQ(end, HALF_PI + TWO_PI);
    end = 1;
    EXPECT_TRUE(c.calcCircle(0, end, 0.1, 0).empty());
    EXPECT_TRUE(c.calcCircle(0, end, 0, 3).empty());
    // A negative interval turns clockwise as a positive one does; one far too
    // small is refused rather than walked for ever.
    end = PI;
    EXPECT_EQ(c.calcCircle(0, end, -HALF_PI, 3).size(), 3u);
    end = PI;
    EXPECT_THROW(c.calcCircle(0, end, 1e-12, 3), RuntimeError);
    // An end bearing that is no number gives no points, and no error.
    end = std::nan("");
    EXPECT_TRUE(c.calcCircle(0, end, HALF_PI, 3).empty());
}

TEST(calcDistIntersect, PointsRightAndLeftOfTheLine) {
    const cogoPoint a(E0CogoPoint, N0CogoPoint, 10), b(E0CogoPoint + 5, N0CogoPoint, 20);
    cogoPoint r1, r2;
    ASSERT_TRUE(a.calcDistIntersect(&b, 4, 3, r1, r2));
    // 3-4-5 triangle: the point is 3.2 along and 2.4 off the line.
    EXPECT_NEAR(r1.Easting, E0CogoPoint + 3.2, 1e-9);
    EXPECT_NEAR(r1.Northing, N0CogoPoint - 2.4, 1e-9);  // right of an eastward line is south
    EXPECT_NEAR(r2.Easting, E0CogoPoint + 3.2, 1e-9);
    EXPECT_NEAR(r2.Northing, N0CogoPoint + 2.4, 1e-9);
    EXPECT_NEAR(r1.Altitude, 10 + 10 * 3.2 / 5, 1e-9);
    EXPECT_EQ(r1.Altitude, r2.Altitude);
    EXPECT_FALSE(a.calcDistIntersect(&b, 1, 1, r1, r2));  // circles apart
    // Just short of meeting: cos = (25 + 4 - 8.7025) / 20 = 1.015.
    EXPECT_FALSE(a.calcDistIntersect(&b, 2, 2.95, r1, r2));
    // Sides under a metre: the 3-4-5 triangle a fifth the size, 0.36 along and 0.48 off.
    const cogoPoint near(E0CogoPoint + 1, N0CogoPoint, 20);
    ASSERT_TRUE(a.calcDistIntersect(&near, 0.6, 0.8, r1, r2));
    EXPECT_NEAR(r1.Easting, E0CogoPoint + 0.36, 1e-9);
    EXPECT_NEAR(r1.Northing, N0CogoPoint - 0.48, 1e-9);
    EXPECT_NEAR(r2.Northing, N0CogoPoint + 0.48, 1e-9);
    EXPECT_FALSE(a.calcDistIntersect(&b, 0, 5, r1, r2));
    EXPECT_FALSE(a.calcDistIntersect(&a, 1, 1, r1, r2));
    EXPECT_FALSE(a.calcDistIntersect(nullptr, 1, 1, r1, r2));
}

TEST(ChainageAndOffset, AsksTheStringServiceForNonNegativeSlots) {
    const cogoPoint p(E0CogoPoint, N0CogoPoint);
    double ch = -1, off = -1;
    EXPECT_FALSE(p.ChainageAndOffset(-1, ch, off, [](auto...) { return true; }));
    EXPECT_FALSE(p.ChainageAndOffset(0, ch, off, nullptr));
    auto service = [](int16_t slot, double e, double n, double tol, double& c, double& o) {
        c = e - E0CogoPoint + slot;
        o = n - N0CogoPoint;
        return tol == 0.001;
    };
    EXPECT_TRUE(p.ChainageAndOffset(2, ch, off, service));
    EXPECT_EQ(ch, 2);
    EXPECT_EQ(off, 0);
    // Slot 0 is the first string, asked like any other.
    ch = -1;
    EXPECT_TRUE(p.ChainageAndOffset(0, ch, off, service));
    EXPECT_EQ(ch, 0);
}

// The bearing of a flow arrow's tip on an arc (clockwise from north, 0 to
// 2 pi): on towards the down end, or, with the tip on that end, the arc's
// own direction there, the chord turned by asin(chord / 2r) the way the arc
// turns (a positive radius turns clockwise).
TEST(ArrowBearingOnArc, TowardsTheDownEndOrAlongTheArcThere) {
    const double turn = std::asin(2.0 / 3);  // a chord of 20 on a radius of 15
    const double s = std::sin(0.1), c = std::cos(0.1);
    const struct Case {
        const char* what;
        double upE, upN, tipE, tipN, downE, downN, radius, bearing;
    } cases[] = {
        {"tip short of the end: on to it", 0, 0, 3, 16, 0, 20, 15, 2 * PI - std::atan(0.75)},
        {"on the end, turning right", 0, 0, 0, 20, 0, 20, 15, turn},
        {"half a micrometre short: on the end", 0, 0, 0, 20 - 5e-7, 0, 20, 15, turn},
        {"a micrometre short: on towards the end", 0, -20, 0, -1e-6, 0, 0, 15, 0},
        // Half circles, radius half the chord: the arc leaves square to the
        // chord and comes in square to it, due north both times here (not a
        // whole turn, and not below 0).
        {"half circle westwards, turning right", 10, 0, 0, 0, 0, 0, 5, 0},
        {"half circle eastwards, turning left", 0, 0, 10, 0, 10, 0, -5, 0},
        {"on the end, turning left: below north", 0, 0, 0, 20, 0, 20, -15, 2 * PI - turn},
        {"on the end, turning right past north", 0, 0, -20 * s, 20 * c, -20 * s, 20 * c, 15, turn - 0.1},
        {"a radius too small for the chord: the chord", 0, 0, 0, 20, 0, 20, 9.9, 0},
        {"no radius: the chord", 0, 0, 20, 0, 20, 0, 0, PI / 2},
    };
    for (const Case& k : cases) {
        const double b = ArrowBearingOnArc(k.upE, k.upN, k.tipE, k.tipN, k.downE, k.downN, k.radius);
        EXPECT_NEAR(b, k.bearing, 1e-12) << k.what;
    }
}

// The path over a chord is straight for no radius (even over no chord, as a
// backdrop's two ends one above the other), and for a radius too small to
// span the chord either way round; half the chord or more is an arc.
TEST(IsStraightPath, NoRadiusOrOneTooSmallForTheChord) {
    const struct {
        double radius, chord;
        bool straight;
    } cases[] = {
        {0, 0, true},     {0, 10, true},     {4.9, 10, true},  {-4.9, 10, true}, {5, 10, false},
        {-5, 10, false},  {25, 10, false},   {0.01, 0.015, false}, {-0.01, 0.015, false},
        {0.007, 0.015, true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsStraightPath(c.radius, c.chord), c.straight) << c.radius << " " << c.chord;
}

// Circles that just touch, outside (2 + 3 = 5) or inside (8 - 3 = 5): the
// one point where they touch, on the line, given as both results, with the
// line's level there (10 at the first point rising to 20 at the second).
TEST(calcDistIntersect, TouchingCirclesMeetOnTheLine) {
    const cogoPoint a(E0CogoPoint, N0CogoPoint, 10), b(E0CogoPoint + 5, N0CogoPoint, 20);
    const struct {
        double dist1, dist2, along;
    } cases[] = {{2, 3, 2}, {8, 3, 8}, {1, 6, -1}};
    for (const auto& c : cases) {
        cogoPoint r1, r2;
        ASSERT_TRUE(a.calcDistIntersect(&b, c.dist1, c.dist2, r1, r2)) << c.dist1 << " " << c.dist2;
        for (const cogoPoint* r : {&r1, &r2}) {
            EXPECT_NEAR(r->Easting, E0CogoPoint + c.along, 1e-9) << c.dist1;
            EXPECT_NEAR(r->Northing, N0CogoPoint, 1e-9) << c.dist1;
            EXPECT_NEAR(r->Altitude, 10 + 10 * c.along / 5, 1e-9) << c.dist1;
        }
    }
}

// The tip of a flow arrow: one point a distance along a line or arc, the
// same as the second point of a walk in steps of that distance, however small.
TEST(PointAlongLine, OnePointAlongALineOrArcWithItsOffset) {
    const double pi = std::acos(-1.0);
    const cogoPoint a(0, 0), b(20, 0), c(30, 40);
    const struct Case {
        const cogoPoint& to;
        double dist, startOffs, endOffs, radius, e, absN, end;
    } cases[] = {
        // A half circle of radius 10 over a chord of 20: its middle is 10 off
        // the chord, 5 pi along its 10 pi.
        {b, 5 * pi, 0, 0, 10, 10, 10, 10 * pi},
        // A distance past the end gives the end.
        {b, 100, 0, 0, 10, 20, 0, 10 * pi},
        // A line of 50 on (0.6, 0.8): 10 along is (6, 8).
        {c, 10, 0, 0, 0, 6, 8, 50},
        // Half way, the offset half way from 0 to 4: 2 across the line.
        {c, 25, 0, 4, 0, 15 + 2 * 0.8, 20 - 2 * 0.6, 50},
        // No distance: the end, as a walk with no interval gives it.
        {c, 0, 0, 0, 0, 30, 40, 50},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dist);
        double end = -1;
        const auto p = a.PointAlongLine(&k.to, k.dist, k.startOffs, k.endOffs, k.radius, end);
        ASSERT_TRUE(p);
        EXPECT_NEAR(end, k.end, 1e-9);
        EXPECT_NEAR(p->Easting, k.e, 1e-9);
        EXPECT_NEAR(std::fabs(p->Northing), k.absN, 1e-9);
    }
    // The walk's second point, offsets and all, for distances down to a
    // hair, where the walk itself would give up.
    const cogoPoint from(400100, 300200, 10.0), to(400100, 300180, 9.5);
    for (double dist : {7.5, 20.0, 1e-3, 1e-9}) {
        SCOPED_TRACE(dist);
        double end = 0;
        const auto p = from.PointAlongLine(&to, dist, 0.3, -0.2, 30, end);
        ASSERT_TRUE(p);
        if (dist >= 1e-3) {
            double start = 0, inter = dist, walkEnd = 0;
            const auto walk = from.CalcPointsAlongLine(&to, start, inter, walkEnd, 0.3, -0.2, 30, "");
            ASSERT_TRUE(walk && walk->size() >= 2);
            EXPECT_EQ(p->Easting, (*walk)[1].Easting);
            EXPECT_EQ(p->Northing, (*walk)[1].Northing);
            EXPECT_EQ(end, walkEnd);
        } else {
            EXPECT_NEAR(std::hypot(p->Easting - 400100, p->Northing - 300200), 0.3, 1e-6);
        }
    }
    double end = 0;
    EXPECT_FALSE(a.PointAlongLine(nullptr, 1, 0, 0, 0, end));
    EXPECT_FALSE(a.PointAlongLine(&b, std::nan(""), 0, 0, 0, end));
}
