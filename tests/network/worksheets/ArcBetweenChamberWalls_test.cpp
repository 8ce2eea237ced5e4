#include "network/worksheets/ArcBetweenChamberWalls.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/PipeArcs.h"

using namespace fluvanta;

namespace {
constexpr double E0 = 400123.456;
constexpr double N0 = 300987.654;
constexpr double kUntouched = -12345.0;

struct WallsOut {
    bool ok = false;
    double length = kUntouched, start = kUntouched, end = kUntouched, cx = kUntouched,
           cy = kUntouched, chord = kUntouched, sweep = kUntouched;
};

WallsOut walls(double x1, double y1, double x2, double y2, double r, const ChamberOutline& a,
               const ChamberOutline& b) {
    WallsOut o;
    o.ok = ArcBetweenChamberWalls(x1, y1, x2, y2, r, a, b, o.length, o.start, o.end, o.cx, o.cy,
                                  o.chord, o.sweep);
    return o;
}

ChamberOutline roundChamber(double diameter) { return {0.0, diameter, 0.0}; }
ChamberOutline box(double w, double l, double rotation = 0.0) { return {w, l, rotation}; }

const double kAsin006 = std::asin(0.06);

class ArcBetweenChamberWallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ManholeDetails ring;
        ring.ID = "Ring1200";
        ring.mhLength = 1.2;
        ManholeDetails square;
        square.ID = "Box1200";
        square.mhLength = 1.2;
        square.mhWidth = 1.2;
        ReplaceDefinitionCollections({ring, square}, {}, {}, {});
    }
    void TearDown() override { ResetDefinitionCollections(); }
};
}  // namespace

TEST_F(ArcBetweenChamberWallsTest, CircularChambersByType) {
    struct Case {
        double r, start, end;
    };
    const Case cases[] = {
        {10, PI - kAsin006, HALF_PI + kAsin006},
        // Bearing PI from the centre is drawing angle -PI/2, wrapped to 3*PI/2;
        // the end moves below 0 and is not wrapped again.
        {-10, THREE_HALF_PI + kAsin006, -kAsin006},
    };
    for (const Case& c : cases) {
        for (double shift : {0.0, 1.0}) {
            const double ox = shift * E0, oy = shift * N0;
            WallsOut o;
            o.ok = ArcBetweenChamberWalls(ox, oy, 10 + ox, 10 + oy, c.r, "RING1200", "ring1200",
                                          0.0, 0.0, o.length, o.start, o.end, o.cx, o.cy,
                                          o.chord, o.sweep);
            ASSERT_TRUE(o.ok) << c.r;
            EXPECT_NEAR(o.chord, std::sqrt(200.0), 1e-9);
            EXPECT_NEAR(o.cx - ox, c.r > 0 ? 10 : 0, 1e-9);
            EXPECT_NEAR(o.cy - oy, c.r > 0 ? 0 : 10, 1e-9);
            EXPECT_NEAR(o.start, c.start, 1e-9) << c.r;
            EXPECT_NEAR(o.end, c.end, 1e-9) << c.r;
            // The angle turned between the walls, for either sign.
            EXPECT_NEAR(o.sweep, HALF_PI - 2 * kAsin006, 1e-9) << c.r;
            EXPECT_NEAR(o.length, 10 * (HALF_PI - 2 * kAsin006), 1e-8) << c.r;
        }
    }
}

TEST_F(ArcBetweenChamberWallsTest, UnknownTypesLeaveTheEndsThemselves) {
    WallsOut o;
    o.ok = ArcBetweenChamberWalls(0, 0, 10, 10, 10, "NOPE", "", 0.0, 0.0, o.length, o.start, o.end,
                                  o.cx, o.cy, o.chord, o.sweep);
    ASSERT_TRUE(o.ok);
    EXPECT_NEAR(o.start, PI, 1e-12);  // the first end lies due west of the centre
    EXPECT_NEAR(std::fmod(o.end, TWO_PI), HALF_PI, 1e-12);
    EXPECT_NEAR(o.sweep, HALF_PI, 1e-12);
    EXPECT_NEAR(o.length, 5 * PI, 1e-10);
}

// Reference by hand: the arc from (0, 0) to (10, 10) about (10, 0), radius 10,
// at angle t turned from the first end is (10 - 10 cos t, 10 sin t).
TEST_F(ArcBetweenChamberWallsTest, RectangularChamberIsLeftAtItsTurnedWall) {
    struct Case {
        const char* name;
        ChamberOutline first;
        double trueTurn;  // angle turned where the arc meets the wall
    };
    const Case cases[] = {
        // 2 wide (east-west), 0.5 long: leaves through the north wall y = 0.25.
        {"unturned", box(2, 0.5), std::asin(0.025)},
        // Turned a quarter: the 2-unit side runs north-south, north wall y = 1.
        {"quarter turn", box(2, 0.5, HALF_PI), std::asin(0.1)},
        // A square turned by PI/4 is a diamond |x| + |y| <= 0.6 sqrt 2.
        {"diamond", box(1.2, 1.2, PI / 4), 0.0},
    };
    for (const Case& c : cases) {
        double trueTurn = c.trueTurn;
        if (trueTurn == 0.0) {
            // Solve 10 - 10 cos t + 10 sin t = 0.6 sqrt 2 by bisection.
            double lo = 0, hi = 1;
            for (int i = 0; i < 100; ++i) {
                const double t = (lo + hi) / 2;
                (10 - 10 * std::cos(t) + 10 * std::sin(t) < 0.6 * std::sqrt(2.0) ? lo : hi) = t;
            }
            trueTurn = lo;
        }
        for (double shift : {0.0, 1.0}) {
            const double ox = shift * E0, oy = shift * N0;
            const WallsOut o = walls(ox, oy, 10 + ox, 10 + oy, 10, c.first, roundChamber(0));
            ASSERT_TRUE(o.ok) << c.name;
            // Drawing angle of the point turned t from the first end: PI - t.
            const double turned = PI - o.start;
            EXPECT_GE(turned, trueTurn - 1e-9) << c.name;
            EXPECT_LE(turned, trueTurn + kChamberArcStep / 10 + 1e-9) << c.name;
            EXPECT_NEAR(o.sweep, HALF_PI - turned, 1e-9) << c.name;
        }
    }
}

TEST_F(ArcBetweenChamberWallsTest, SecondChamberIsFoundFromTheFarEnd) {
    // Near (10, 10) the arc runs east along the top of the circle and meets
    // the west wall x = 9.4 of a 1.2 square where a round chamber of 1.2 is
    // also left: at bearing -asin(0.06) from the centre.
    for (double r : {10.0, -10.0}) {
        // With R < 0 the same figure mirrored: from (0, 0) to (10, -10).
        const double y2 = r > 0 ? 10 : -10;
        WallsOut o;
        o.ok = ArcBetweenChamberWalls(E0, N0, 10 + E0, y2 + N0, r, "", "Box1200", 0.0, 0.0, o.length,
                                      o.start, o.end, o.cx, o.cy, o.chord, o.sweep);
        ASSERT_TRUE(o.ok) << r;
        const double ideal = r > 0 ? HALF_PI + kAsin006 : TWO_PI - HALF_PI - kAsin006;
        // Found on the outside of the wall: further round from the second end.
        const double beyond = r > 0 ? o.end - ideal : ideal - o.end;
        EXPECT_GE(beyond, -1e-9) << r;
        EXPECT_LE(beyond, kChamberArcStep / 10 + 1e-9) << r;
        // On the outside of the wall: the turn between the walls is the shorter.
        EXPECT_LE(o.sweep, HALF_PI - kAsin006 + 1e-9) << r;
        EXPECT_GE(o.sweep, HALF_PI - kAsin006 - kChamberArcStep / 10 - 1e-9) << r;
    }
}

TEST_F(ArcBetweenChamberWallsTest, Failures) {
    // No arc: only the chord is written.
    WallsOut o = walls(0, 0, 30, 0, 12, roundChamber(1), roundChamber(1));
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.chord, 30);
    EXPECT_EQ(o.start, kUntouched);
    EXPECT_EQ(o.cx, kUntouched);
    // A straight pipe has no arc, even with coincident ends.
    o = walls(5, 5, 5, 5, 0, roundChamber(1), roundChamber(1));
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.chord, 0);
    // A box that holds the whole arc: no wall to leave by.
    for (bool atFirst : {true, false}) {
        o = walls(0, 0, 10, 10, 10, atFirst ? box(50, 50) : roundChamber(1),
                  atFirst ? roundChamber(1) : box(50, 50));
        EXPECT_FALSE(o.ok);
        EXPECT_NEAR(o.cx, 10, 1e-12);
        EXPECT_EQ(o.start, kUntouched);
        EXPECT_EQ(o.end, kUntouched);
    }
}

// An up node whose easting and northing were typed far out, the arc of that
// radius from it to its down node a quarter circle. At 3.1E+16 the arc is
// 4.9E+16 m long, more of its 5 mm points than can be counted back from its
// end: the down node's chamber is not left anywhere, no arc between the
// walls, only the chord and the centre written. At 2.8E+16 (4.4E+16 m) the
// points can still be counted and the arc is walked back to the wall. (A
// 1 km box: at such coordinates the arc's end, as worked out again from its
// centre, is hundreds of metres off the node's point.)
TEST_F(ArcBetweenChamberWallsTest, AnArcTooLongToWalkBackHasNoneBetweenTheWalls) {
    for (const double far : {1e17, 3.1e16}) {
        const WallsOut o = walls(far, far, E0, N0, far, roundChamber(1.2), box(1000, 1000));
        EXPECT_FALSE(o.ok) << far;
        EXPECT_NEAR(o.chord, std::hypot(far - E0, far - N0), 1e3) << far;
        EXPECT_NE(o.cx, kUntouched) << far;
        EXPECT_EQ(o.start, kUntouched) << far;
        EXPECT_EQ(o.end, kUntouched) << far;
        EXPECT_EQ(o.sweep, kUntouched) << far;
    }
    const WallsOut walked = walls(2.8e16, 2.8e16, E0, N0, 2.8e16, roundChamber(1.2), box(1000, 1000));
    EXPECT_TRUE(walked.ok);
}

// The same from the up node's end: a box chamber large enough to hold the
// whole quarter circle (every point of it lies within the chord, 4.4E+16 m
// or 1.4E+17 m, of the node, inside the half size 1.5E+17) on an arc
// 4.9E+16 m long or longer has more 5 mm points than can be counted from its start:
// it is not walked, no arc between the walls, only the chord and the centre
// written.
TEST_F(ArcBetweenChamberWallsTest, AnArcTooLongToWalkOnHasNoneBetweenTheWalls) {
    for (const double far : {1e17, 3.1e16}) {
        const WallsOut o = walls(E0, N0, far, far, far, box(3e17, 3e17), roundChamber(1.2));
        EXPECT_FALSE(o.ok) << far;
        EXPECT_NEAR(o.chord, std::hypot(far - E0, far - N0), 1e3) << far;
        EXPECT_NE(o.cx, kUntouched) << far;
        EXPECT_EQ(o.start, kUntouched) << far;
        EXPECT_EQ(o.end, kUntouched) << far;
        EXPECT_EQ(o.sweep, kUntouched) << far;
    }
}

TEST_F(ArcBetweenChamberWallsTest, OverlappingChambersTurnNothingBetweenThem) {
    const WallsOut o = walls(0, 0, 1, 0, 5, roundChamber(3), roundChamber(3));
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(o.sweep, 0);
    EXPECT_EQ(o.length, 0);
    // A box at the second end holding the whole arc from (0, 0) to (10, 10)
    // about (10, 0) but its first point (its south wall is y = 0.001): the arc
    // enters it at once, where it leaves the first end, due west of the centre.
    const WallsOut b = walls(0, 0, 10, 10, 10, roundChamber(0), box(20.02, 19.998));
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.sweep, 0);
    EXPECT_NEAR(b.end, PI, 1e-12);
}

TEST_F(ArcBetweenChamberWallsTest, AnArcLeavingJustNorthOfEastStartsNearZero) {
    // From (10, 0) to (0, 10) about the origin, turning anticlockwise. A 0.1
    // square at the first end is left through its north wall y = 0.05, at a
    // drawing angle of asin(0.005): just above 0, not a whole turn further.
    const double trueTurn = std::asin(0.005);
    for (double shift : {0.0, 1.0}) {
        const double ox = shift * E0, oy = shift * N0;
        const WallsOut o = walls(10 + ox, oy, ox, 10 + oy, -10, box(0.1, 0.1), roundChamber(0));
        ASSERT_TRUE(o.ok);
        EXPECT_NEAR(o.cx - ox, 0, 1e-9);
        EXPECT_NEAR(o.cy - oy, 0, 1e-9);
        EXPECT_GE(o.start, trueTurn - 1e-9);
        EXPECT_LE(o.start, trueTurn + kChamberArcStep / 10 + 1e-9);
        EXPECT_NEAR(o.end, HALF_PI, 1e-9);
        EXPECT_NEAR(o.sweep, HALF_PI - o.start, 1e-9);
    }
}

// A clockwise arc that crosses north near its far end: from the point at
// bearing 350 degrees from the centre to the point at bearing 110 degrees,
// radius 10 (the centre lies right of the chord, due south of its middle).
// The second end's drawing angle is 90 - 110 = -20 degrees, 340 once wrapped;
// a 1.2 square there is entered through its north wall, scanning back from
// the end a little further round: just above 340 degrees, within 0..2*PI,
// not a whole turn below it.
TEST_F(ArcBetweenChamberWallsTest, AnArcEnteringJustPastNorthEndsWithinOneTurn) {
    const double b1 = 350 * PI / 180, b2 = 110 * PI / 180;
    for (double shift : {0.0, 1.0}) {
        const double cx = shift * E0, cy = shift * N0;
        const double x1 = cx + 10 * std::sin(b1), y1 = cy + 10 * std::cos(b1);
        const double x2 = cx + 10 * std::sin(b2), y2 = cy + 10 * std::cos(b2);
        const WallsOut o = walls(x1, y1, x2, y2, 10, roundChamber(0), box(1.2, 1.2));
        ASSERT_TRUE(o.ok);
        EXPECT_NEAR(o.cx, cx, 1e-8);
        EXPECT_NEAR(o.cy, cy, 1e-8);
        EXPECT_GT(o.end, 340 * PI / 180);
        EXPECT_LT(o.end, TWO_PI);
        // The point at that angle stands on the outside of the north wall,
        // y = y2 + 0.6, within one spacing of the arc's points.
        const double wallY = cy + 10 * std::sin(o.end) - (y2 + 0.6);
        EXPECT_GE(wallY, -1e-9);
        EXPECT_LE(wallY, kChamberArcStep);
        // The first end has no chamber: its own angle, 90 - 350 = -260, 100 wrapped.
        EXPECT_NEAR(o.start, 100 * PI / 180, 1e-9);
    }
}
