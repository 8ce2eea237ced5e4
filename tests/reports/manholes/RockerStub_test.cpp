#include <gtest/gtest.h>

#include <cmath>

#include "common/document/DocumentState.h"
#include "reports/manholes/ManholeTestSupport.h"
#include "reports/manholes/RockerStub.h"

namespace fluvanta::reports {
namespace {

// A 150 pipe (0.015 walls, half outer width 0.09) leaving due south from a
// chamber centred on the origin; stub 0.6, rocker 0.45, protrusion 0.05.
RockerStubInput South(double width, int rule) {
    RockerStubInput in;
    in.qN = -10;
    in.L = 1.2;
    in.W = width;
    in.WW = 0.1;
    in.Di = 0.15;
    in.PW = 0.015;
    in.pel = 0.05;
    in.rule = rule;
    in.stub = 0.6;
    in.rocker = 0.45;
    return in;
}

struct OutlineCase {
    const char* name;
    double width;
    int rule;
    double blX, blY, brX, brY;  // m and f follow 0.6 and 1.05 further south
};
void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class SixPoints : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(SixPoints, UnderEachLengthRule) {
    const OutlineCase& c = GetParam();
    const RockerStubPoints p = StraightRockerStub(South(c.width, c.rule));
    EXPECT_NEAR(p.blX, c.blX, 1e-6);
    EXPECT_NEAR(p.blY, c.blY, 1e-6);
    EXPECT_NEAR(p.brX, c.brX, 1e-6);
    EXPECT_NEAR(p.brY, c.brY, 1e-6);
    EXPECT_NEAR(p.mlX, c.blX, 1e-6);
    EXPECT_NEAR(p.mlY, c.blY - 0.6, 1e-6);
    EXPECT_NEAR(p.flY, c.blY - 1.05, 1e-6);
    EXPECT_NEAR(p.mrY, c.brY - 0.6, 1e-6);
    EXPECT_NEAR(p.frX, c.brX, 1e-6);
    EXPECT_NEAR(p.frY, c.brY - 1.05, 1e-6);
    EXPECT_DOUBLE_EQ(p.stubLength, 0.6);
    EXPECT_DOUBLE_EQ(p.rockLength, 0.45);
}

// Circular (diameter 1.2): rule 1 at the centre; rule 2 at the inner wall
// (0.6); rule 3 at the outer wall (0.7); rule 4 where the outer wall of the
// barrel meets the inner wall, 0.05 further in: sqrt(0.36 - 0.09^2) - 0.05.
// Rectangular (0.9 across, 1.2 long): each side runs to the wall along the
// line to the point 100 m out on the centre line, 0.09 x (1 - 0.6 / 100) =
// 0.08946 off the line at the inner wall; the right side is then set 0.18
// square across from the left; rule 4 moves the left side 0.05 back in.
const double kRule4 = -(std::sqrt(0.36 - 0.0081) - 0.05);
INSTANTIATE_TEST_SUITE_P(
    Figures, SixPoints,
    ::testing::Values(OutlineCase{"CircleCentres", 0, 1, 0.09, 0, -0.09, 0},
                      OutlineCase{"CircleInnerWall", 0, 2, 0.09, -0.6, -0.09, -0.6},
                      OutlineCase{"CircleOuterWall", 0, 3, 0.09, -0.7, -0.09, -0.7},
                      OutlineCase{"CircleProtrusion", 0, 4, 0.09, kRule4, -0.09, kRule4},
                      OutlineCase{"BoxCentres", 0.9, 1, 0.09, 0, -0.09, 0},
                      OutlineCase{"BoxInnerWall", 0.9, 2, 0.0894600, -0.6, 0.0894600 - 0.18, -0.6},
                      OutlineCase{"BoxOuterWall", 0.9, 3, 0.0893700, -0.7, 0.0893700 - 0.18, -0.7},
                      OutlineCase{"BoxProtrusion", 0.9, 4, 0.0894600, -0.55, 0.0894600 - 0.18, -0.55},
                      OutlineCase{"OtherRuleAtACircle", 0, 7, 0.09, 0, -0.09, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RockerStub, NoPiecesGiveOneMetreAlongAndMissedCircleEdges) {
    RockerStubInput in = South(0, 2);
    in.stub = in.rocker = 0;
    RockerStubPoints p = StraightRockerStub(in);
    EXPECT_DOUBLE_EQ(p.mlY, p.blY);
    EXPECT_NEAR(p.flY, p.blY - 1, 1e-12);
    // An offset beyond the circle: rule 2 at P, rule 4 the protrusion behind P.
    in.offset = 0.8;
    p = StraightRockerStub(in);
    EXPECT_NEAR(p.blY, 0, 1e-12);
    in.rule = 4;
    p = StraightRockerStub(in);
    EXPECT_NEAR(p.blY, 0.05, 1e-12);
    // A pipe wider than the chamber: the wall point lies R along the pipe,
    // offset or not.
    in = South(0, 2);
    in.L = 0.15;
    p = StraightRockerStub(in);
    EXPECT_NEAR(p.blY, -0.075, 1e-12);
    in.offset = 0.05;
    p = StraightRockerStub(in);
    EXPECT_NEAR(p.blY, -0.075, 1e-12);
    // One just narrower (0.18 outside in 0.19) meets the wall off its
    // offset: sqrt(0.095^2 - 0.05^2) along.
    in.L = 0.19;
    p = StraightRockerStub(in);
    EXPECT_NEAR(p.blY, -std::sqrt(0.095 * 0.095 - 0.05 * 0.05), 1e-12);
    // Under rule 4 the wider pipe's wall point lies R along too, with no
    // protrusion; a chamber 2 long (R 1) is no such case: sqrt(1 - 0.09^2)
    // less the protrusion.
    in = South(0, 4);
    in.L = 0.15;
    p = StraightRockerStub(in);
    EXPECT_NEAR(p.blY, -0.075, 1e-12);
    in.L = 2;
    p = StraightRockerStub(in);
    EXPECT_NEAR(p.blY, -(std::sqrt(1 - 0.0081) - 0.05), 1e-12);
}

// Due west out of the box (0.9 across, 1.2 long): each side runs to the west
// wall, x = -0.45, on its line to the point 100 m out, 0.09 x (1 - 0.45 /
// 100) off the centre line; the right side is then set 0.18 across from the
// left.
TEST(RockerStub, AWestwardPipeMeetsTheBoxsWestWall) {
    RockerStubInput in = South(0.9, 2);
    in.qE = -10;
    in.qN = 0;
    const RockerStubPoints p = StraightRockerStub(in);
    EXPECT_NEAR(p.blX, -0.45, 1e-9);
    EXPECT_NEAR(p.blY, -0.089595, 1e-9);
    EXPECT_NEAR(p.brX, -0.45, 1e-9);
    EXPECT_NEAR(p.brY, -0.089595 + 0.18, 1e-9);
    // South-west (bearing 225 degrees): each side runs on its line to the
    // point 100 m out until it meets the west wall x = -0.45, the right side
    // at N -0.3234169 (0.554 from P), the left at N -0.5763555 (0.731): the
    // nearer right side stays and the left is set 0.18 square across from
    // it, to the south-east.
    in.qE = in.qN = -10;
    const RockerStubPoints sw = StraightRockerStub(in);
    EXPECT_NEAR(sw.brX, -0.45, 1e-9);
    EXPECT_NEAR(sw.brY, -0.3234168546, 1e-9);
    EXPECT_NEAR(sw.blX, -0.45 + 0.18 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(sw.blY, -0.3234168546 - 0.18 * std::sqrt(0.5), 1e-9);
    // On a real site, at (412000, 305000), a pipe heading 200 degrees (south
    // by west): both sides run to the point 100 m out and meet the south
    // wall y = -0.6, the left at x = -0.1231865 (0.6125 from P), the right
    // at x = -0.3135154 (0.6770): the nearer left stays and the right is set
    // 0.18 square across from it, at bearing 290 degrees.
    RockerStubInput site = in;
    site.nodeE = site.pE = 412000;
    site.nodeN = site.pN = 305000;
    site.qE = 412000 - 10 * std::sin(20 * kPi15Digits / 180);
    site.qN = 305000 - 10 * std::cos(20 * kPi15Digits / 180);
    const RockerStubPoints far = StraightRockerStub(site);
    EXPECT_NEAR(far.blX - 412000, -0.1231865, 1e-6);
    EXPECT_NEAR(far.blY - 305000, -0.6, 1e-6);
    EXPECT_NEAR(far.brX - 412000, -0.1231865 + 0.18 * std::sin(290 * kPi15Digits / 180), 1e-6);
    EXPECT_NEAR(far.brY - 305000, -0.6 + 0.18 * std::cos(290 * kPi15Digits / 180), 1e-6);
    // Due north from the box's centre: both sides run to the point 100 m out
    // and meet the north wall y = 0.6 at x = -+0.09 x (1 - 0.6 / 100); the
    // sides are as near, so the left stays and the right is 0.18 east of it.
    RockerStubInput north = South(0.9, 2);
    north.qN = 10;
    const RockerStubPoints n = StraightRockerStub(north);
    EXPECT_NEAR(n.blX, -0.08946, 1e-9);
    EXPECT_NEAR(n.blY, 0.6, 1e-9);
    EXPECT_NEAR(n.brX, -0.08946 + 0.18, 1e-9);
    EXPECT_NEAR(n.brY, 0.6, 1e-9);
    // Due east, to the east wall x = 0.45 at y = +-0.09 x (1 - 0.45 / 100):
    // the left (north) side stays, the right is 0.18 south of it.
    RockerStubInput east = South(0.9, 2);
    east.qE = 10;
    east.qN = 0;
    const RockerStubPoints e = StraightRockerStub(east);
    EXPECT_NEAR(e.blX, 0.45, 1e-9);
    EXPECT_NEAR(e.blY, 0.089595, 1e-9);
    EXPECT_NEAR(e.brX, 0.45, 1e-9);
    EXPECT_NEAR(e.brY, 0.089595 - 0.18, 1e-9);
    in.qN = 0;
    // Rule 3: to the outer face, x = -0.55, 0.09 x (1 - 0.55 / 100) off it.
    in.rule = 3;
    const RockerStubPoints q = StraightRockerStub(in);
    EXPECT_NEAR(q.blX, -0.55, 1e-9);
    EXPECT_NEAR(q.blY, -0.089505, 1e-9);
    EXPECT_NEAR(q.brX, -0.55, 1e-9);
    EXPECT_NEAR(q.brY, -0.089505 + 0.18, 1e-9);
}

// The same pipe curved, radius 20 over its 10 m chord, walked in 0.01 m
// steps. Circle, inner wall: the first arc point beyond 0.6 from the pipe's
// end lies 0.61 along (the chord of 0.60 is 0.59999); the wall sides are
// square to the bearing to the next point, the stub's end is the point where
// the running length, 0.01 at the third point, last stays within 0.6 (1.22
// along), the rocker's within 1.05 (1.67 along). Box, inner wall: the last
// point whose sides are inside is 0.59 along; under rule 4 (protrusion 0.045)
// the walk starts four points back, at 0.55.
struct CurvedCase {
    const char* name;
    double width, radius;
    int rule;
    double b[4], m[4], f[4];  // left E, N, right E, N
};
void PrintTo(const CurvedCase& c, std::ostream* os) { *os << c.name; }

class CurvedWalk : public ::testing::TestWithParam<CurvedCase> {};

TEST_P(CurvedWalk, FollowsTheArc) {
    const CurvedCase& c = GetParam();
    RockerStubInput in = South(c.width, c.rule);
    in.radius = c.radius;
    in.pel = 0.045;
    const RockerStubPoints p = CurvedRockerStub(in, {});
    const double got[3][4] = {{p.blX, p.blY, p.brX, p.brY}, {p.mlX, p.mlY, p.mrX, p.mrY}, {p.flX, p.flY, p.frX, p.frY}};
    const double* want[3] = {c.b, c.m, c.f};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(got[i][j], want[i][j], 1e-6) << "bmf"[i] << j;
    EXPECT_DOUBLE_EQ(p.stubLength, 0.6);
    EXPECT_DOUBLE_EQ(p.rockLength, 0.45);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, CurvedWalk,
    ::testing::Values(
        CurvedCase{"CircleBendingEast", 0, 20, 2,
                   {0.230950342, -0.571717189, 0.055989555, -0.614010485},
                   {0.356581367, -1.169994982, 0.181005887, -1.209659207},
                   {0.437551002, -1.613669448, 0.261540420, -1.651355981}},
        CurvedCase{"CircleBendingWest", 0, -20, 2,
                   {-0.055989555, -0.614010485, -0.230950342, -0.571717189},
                   {-0.181005887, -1.209659207, -0.356581367, -1.169994982},
                   {-0.261540420, -1.651355981, -0.437551002, -1.613669448}},
        CurvedCase{"BoxInnerWall", 0.9, 20, 2,
                   {0.226522868, -0.552167271, 0.051583250, -0.594548043},
                   {0.352751451, -1.150319289, 0.177195825, -1.190071297},
                   {0.434164226, -1.593912672, 0.258172508, -1.631687206}},
        CurvedCase{"BoxProtrusion", 0.9, 20, 4,
                   {0.217609347, -0.513080752, 0.042712197, -0.555636442},
                   {0.345032667, -1.110979426, 0.169516881, -1.150906970},
                   {0.427331477, -1.554409316, 0.251377622, -1.592359823}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pipe leaving due north and bending east is the mirror image, in the
// east-west line, of one leaving due south and bending east (the "BoxInnerWall"
// case above): northings change sign, the left and right sides change places
// and so does the sign of the radius. The box test must hold for the
// chamber's north wall as for its south wall.
TEST(RockerStub, ABoxWalkNorthMirrorsTheWalkSouth) {
    RockerStubInput in = South(0.9, 2);
    in.qN = 10;
    in.radius = -20;
    in.pel = 0.045;
    const RockerStubPoints p = CurvedRockerStub(in, {});
    EXPECT_NEAR(p.blX, 0.051583250, 1e-6);
    EXPECT_NEAR(p.blY, 0.594548043, 1e-6);
    EXPECT_NEAR(p.brX, 0.226522868, 1e-6);
    EXPECT_NEAR(p.brY, 0.552167271, 1e-6);
    EXPECT_NEAR(p.mlX, 0.177195825, 1e-6);
    EXPECT_NEAR(p.mlY, 1.190071297, 1e-6);
    EXPECT_NEAR(p.frX, 0.434164226, 1e-6);
    EXPECT_NEAR(p.frY, 1.593912672, 1e-6);
}

// A 0.9 x 1.2 chamber turned a quarter turn is a 1.2 x 0.9 chamber as it
// stands: a curved walk south leaves both by the same wall, 0.45 south of
// the centre, one north by the wall 0.45 north of it, with the same six
// points.
TEST(RockerStub, ATurnedBoxIsTheBoxWithItsSidesSwapped) {
    for (const double north : {-10.0, 10.0}) {
        RockerStubInput turned = South(0.9, 2);
        turned.qN = north;
        turned.radius = 20;
        turned.rotation = 1.5707963267949;
        RockerStubInput plain = South(1.2, 2);
        plain.qN = north;
        plain.L = 0.9;
        plain.radius = 20;
        const RockerStubPoints a = CurvedRockerStub(turned, {}), b = CurvedRockerStub(plain, {});
        const double got[] = {a.blX, a.blY, a.brX, a.brY, a.mlX, a.mlY, a.mrX, a.mrY, a.flX, a.flY, a.frX, a.frY};
        const double want[] = {b.blX, b.blY, b.brX, b.brY, b.mlX, b.mlY, b.mrX, b.mrY, b.flX, b.flY, b.frX, b.frY};
        for (int i = 0; i < 12; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << north << " " << i;
        // Left by the wall 0.45 from the centre, not by the one 0.6 from it.
        EXPECT_GT(std::fabs(b.brY), 0.43) << north;
        EXPECT_LT(std::fabs(b.brY), 0.46) << north;
    }
}

// A radius of 4 cannot span the 10 m between the ends: the walk follows the
// straight line instead, due south, so the wall sides stand 0.09 east and west
// of it, at the first point beyond the 0.6 inner wall (0.60 or 0.61 along, as
// the centimetre steps add up).
TEST(RockerStub, ARadiusTooTightForItsChordIsWalkedStraight) {
    RockerStubInput in = South(0, 2);
    in.radius = 4;
    const RockerStubPoints p = CurvedRockerStub(in, {});
    EXPECT_NEAR(p.blX, 0.09, 1e-9);
    EXPECT_NEAR(p.brX, -0.09, 1e-9);
    EXPECT_NEAR(p.blY, -0.605, 0.0051);
    EXPECT_NEAR(p.blY, p.brY, 1e-9);
}

TEST(RockerStub, CurvedWithoutPiecesAndWithTheWholeWalkInside) {
    RockerStubInput in = South(0, 2);
    in.radius = 20;
    in.stub = in.rocker = 0;
    RockerStubPoints p = CurvedRockerStub(in, {});
    // No pieces: the far points about a metre along the arc (1.62, the last
    // point with a running length within 1), the middle ones at the wall.
    EXPECT_NEAR(p.mlX, 0.230950342, 1e-6);
    EXPECT_NEAR(p.mrY, -0.614010485, 1e-6);
    const double farE = (p.flX + p.frX) / 2, farN = (p.flY + p.frY) / 2;
    EXPECT_NEAR(std::hypot(farE, farN), 40 * std::sin(1.62 / 40), 1e-6);
    // Under rule 4 with an offset beyond the circle no point lies within
    // the wall: the walk starts at P, its sides square to the chord to the
    // point 0.01 along, bearing pi - asin(10 / 40) + 0.01 / 40.
    in = South(0, 4);
    in.radius = 20;
    in.offset = 0.8;
    p = CurvedRockerStub(in, {});
    const double b = 3.14159265358979 - std::asin(0.25) + 0.01 / 40;
    EXPECT_NEAR(p.blX, 0.09 * std::sin(b - 1.5707963267949), 1e-6);
    EXPECT_NEAR(p.blY, 0.09 * std::cos(b - 1.5707963267949), 1e-6);
    EXPECT_NEAR(p.brX, -p.blX, 1e-6);
    // Measured to the centre (rule 1) only P itself lies within the wall:
    // the walk starts at the point 0.01 along, its sides square to the
    // chord to the point 0.02 along. A point a along lies 40 sin(a / 40)
    // from P on bearing pi - asin(10 / 40) + a / 40.
    in = South(0, 1);
    in.radius = 20;
    p = CurvedRockerStub(in, {});
    {
        const double tangent = 3.14159265358979 - std::asin(0.25);
        const double c1 = 40 * std::sin(0.01 / 40), b1 = tangent + 0.01 / 40, b2 = tangent + 0.02 / 40;
        const double side = b2 - 1.5707963267949;
        EXPECT_NEAR(p.blX, c1 * std::sin(b1) + 0.09 * std::sin(side), 1e-6);
        EXPECT_NEAR(p.blY, c1 * std::cos(b1) + 0.09 * std::cos(side), 1e-6);
        EXPECT_NEAR(p.brX, c1 * std::sin(b1) - 0.09 * std::sin(side), 1e-6);
        EXPECT_NEAR(p.brY, c1 * std::cos(b1) - 0.09 * std::cos(side), 1e-6);
    }
    // The walk (5 x 1.2 = 6 m) never leaves a 13.2 m outer wall: nothing set.
    in = South(0, 3);
    in.radius = 20;
    in.WW = 6;
    RockerStubPoints entry;
    entry.blX = 7, entry.frY = -3;
    p = CurvedRockerStub(in, entry);
    EXPECT_EQ(p.blX, 7);
    EXPECT_EQ(p.frY, -3);
    EXPECT_EQ(p.mlX, 0);
    // The walk's last step lands on its end, 6.00 along, which it lists
    // again as the end: 40 sin(6 / 40) = 5.9775 from P (5.99 along is
    // 5.9676). An outer wall of 5.972 (WW 5.372) leaves those two points:
    // the sides at the end, square to the bearing to it; the middle and far
    // points stay there.
    in.WW = 5.372;
    p = CurvedRockerStub(in, entry);
    {
        const double tangent = 3.14159265358979 - std::asin(0.25);
        const double c1 = 40 * std::sin(6.0 / 40), b1 = tangent + 6.0 / 40, b2 = b1;
        const double side = b2 - 1.5707963267949;
        EXPECT_NEAR(p.blX, c1 * std::sin(b1) + 0.09 * std::sin(side), 1e-6);
        EXPECT_NEAR(p.blY, c1 * std::cos(b1) + 0.09 * std::cos(side), 1e-6);
        EXPECT_NEAR(p.brX, c1 * std::sin(b1) - 0.09 * std::sin(side), 1e-6);
        EXPECT_NEAR(p.brY, c1 * std::cos(b1) - 0.09 * std::cos(side), 1e-6);
        EXPECT_EQ(p.flX, p.blX);
        EXPECT_EQ(p.mrY, p.brY);
    }
}

// Under rule 4 at a box the walk steps back from the last point inside
// (0.59 along) one point per centimetre of protrusion; a protrusion of
// 0.585 is reached only at the point 0.01 along, where the walk then
// starts, and one of 0.7 never, so the walk starts at P. Either way the
// sides are square to the chord from P to the point after the start.
TEST(RockerStub, AProtrusionLongerThanTheWalkInsideStartsItAtTheEnd) {
    struct Case {
        double pel, start;  // protrusion, and the arc length of the walk's first point
    };
    const Case cases[] = {{0.585, 0.01}, {0.7, 0}};
    const double tangent = 3.14159265358979 - std::asin(0.25);
    for (const Case& c : cases) {
        RockerStubInput in = South(0.9, 4);
        in.radius = 20;
        in.pel = c.pel;
        const RockerStubPoints p = CurvedRockerStub(in, {});
        // A point a along the arc lies 40 sin(a / 40) from P on bearing tangent + a / 40.
        const double chord = 40 * std::sin(c.start / 40), b1 = tangent + c.start / 40;
        const double side = tangent + (c.start + 0.01) / 40 - 1.5707963267949;
        EXPECT_NEAR(p.blX, chord * std::sin(b1) + 0.09 * std::sin(side), 1e-6) << c.pel;
        EXPECT_NEAR(p.blY, chord * std::cos(b1) + 0.09 * std::cos(side), 1e-6) << c.pel;
        EXPECT_NEAR(p.brX, chord * std::sin(b1) - 0.09 * std::sin(side), 1e-6) << c.pel;
        EXPECT_NEAR(p.brY, chord * std::cos(b1) - 0.09 * std::cos(side), 1e-6) << c.pel;
    }
}

TEST(RockerStub, ReadsThePipeAndItsPiecesFromTheSheets) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    gUsersLengthChoice = 2;
    gLocalPelf = gDefaultPelf = 0;
    RockerStubObject o;
    o.parentGrid = &net.grid;
    o.fromNode = "mh02";  // the outlet's up end, 30 m west of MH01
    o.pipeGuidref = test::kOutGuid;
    RockerStubPoints p;
    o.RockerStub_6points(p);
    // S225: half outer width 0.1325; the inner wall 0.6 east of MH02.
    EXPECT_NEAR(p.blX, 412375.6, 1e-6);
    EXPECT_NEAR(p.blY, 287654.1325, 1e-6);
    EXPECT_NEAR(p.brY, 287653.8675, 1e-6);
    EXPECT_DOUBLE_EQ(p.stubLength, 0.6);
    EXPECT_DOUBLE_EQ(p.rockLength, 0.45);
    EXPECT_NEAR(p.flX, 412375.6 + 1.05, 1e-6);
    // From the down end the first item columns hold nothing: one metre along.
    o.fromNode = "MH01";
    o.RockerStub_6points(p);
    EXPECT_DOUBLE_EQ(p.stubLength, 0);
    EXPECT_NEAR(p.blX, 412404.4, 1e-6);
    EXPECT_NEAR(p.flX, 412403.4, 1e-6);
    // Curved (radius 500 over the 30 m): walked along the arc, the wall
    // sides 0.61 along it from MH02, still 0.265 apart.
    net.grid.setText(kPipesSheet, gColPipeRadius, 1, "500");
    o.fromNode = "MH02";
    o.RockerStub_6points(p);
    const double midE = (p.blX + p.brX) / 2 - 412375, midN = (p.blY + p.brY) / 2 - 287654;
    EXPECT_NEAR(std::hypot(midE, midN), 1000 * std::sin(0.61 / 1000), 1e-6);
    EXPECT_GT(std::fabs(midN), 1e-4);
    EXPECT_NEAR(std::hypot(p.blX - p.brX, p.blY - p.brY), 0.265, 1e-9);
    EXPECT_DOUBLE_EQ(p.stubLength, 0.6);
    // An item column named by a number is a length of standard pipe, not a
    // stub: whatever its cell holds, the stub is 0 and the rocker (0.45)
    // starts at the wall.
    net.grid.setText(kPipesSheet, gColPipeRadius, 1, "0");
    net.grid.setText(kPipeCompSheet, gColsPipeCompItems.back(), grid::kHeaderRow2, "2.5");
    o.RockerStub_6points(p);
    EXPECT_DOUBLE_EQ(p.stubLength, 0);
    EXPECT_DOUBLE_EQ(p.rockLength, 0.45);
    EXPECT_NEAR(p.mlX, 412375.6, 1e-6);
    EXPECT_NEAR(p.flX, 412375.6 + 0.45, 1e-6);
    // Nothing asked, nothing touched.
    RockerStubPoints untouched;
    untouched.blX = 7;
    o.pipeGuidref.clear();
    o.RockerStub_6points(untouched);
    EXPECT_EQ(untouched.blX, 7);
}

}  // namespace
}  // namespace fluvanta::reports
