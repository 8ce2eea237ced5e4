#include "network/worksheets/PipeArcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"

using namespace fluvanta;

namespace {
constexpr double E0PipeArcs = 400123.456;
constexpr double N0PipeArcs = 300987.654;
constexpr double kUntouchedPipeArcs = -12345.0;

struct ArcOut {
    bool ok = false;
    double length = kUntouchedPipeArcs, sb = kUntouchedPipeArcs, eb = kUntouchedPipeArcs, cx = kUntouchedPipeArcs,
           cy = kUntouchedPipeArcs, chord = kUntouchedPipeArcs, sweep = kUntouchedPipeArcs;
};

ArcOut arc(double x1, double y1, double x2, double y2, double r) {
    ArcOut o;
    o.ok = ArcFromChord(x1, y1, x2, y2, r, o.length, o.sb, o.eb, o.cx, o.cy, o.chord, o.sweep);
    return o;
}

struct AlongOut {
    double result = kUntouchedPipeArcs, x = kUntouchedPipeArcs, y = kUntouchedPipeArcs;
};

AlongOut along(double ux, double uy, double dx, double dy, double cx, double cy, double r,
               bool byDistance, double amount, double downOffset = 0, double upOffset = 0) {
    AlongOut o;
    PointAlongMainPipe(ux, uy, dx, dy, cx, cy, r, byDistance, amount, o.result, o.x, o.y,
                       downOffset, upOffset);
    return o;
}
}  // namespace

TEST(OffsetLineEnds, EndsMoveAtRightAnglesToTheLine) {
    struct Case {
        const char* name;
        double e1, n1, o1, e2, n2, o2;
        double x1, y1, x2, y2;
    };
    const double s = std::sqrt(0.5);
    const Case cases[] = {
        // Point 1 is the down end: +1 moves right of down -> up.
        {"north, both right", 0, 0, 1, 0, 100, 1, 1, 0, 1, 100},
        {"north, both left", 0, 0, -1, 0, 100, -1, -1, 0, -1, 100},
        {"north, mixed", 0, 0, 2, 0, 100, -0.5, 2, 0, -0.5, 100},
        {"north, down end only", 0, 0, 1, 0, 100, 0, 1, 0, 0, 100},
        {"north, up end only", 0, 0, 0, 0, 100, 1, 0, 0, 1, 100},
        {"no offsets", 3, 4, 0, 7, 9, 0, 3, 4, 7, 9},
        {"west, right is north", 10, 0, 1, 0, 0, 1, 10, 1, 0, 1},
        {"south, right is west", 0, 10, 1, 0, 0, 1, -1, 10, -1, 0},
        {"north-east", 0, 0, 1, 10, 10, 1, s, -s, 10 + s, 10 - s},
        // A few millimetres move an end sideways too, never along the line.
        {"north, 5 mm right", 0, 0, 0.005, 0, 100, 0.005, 0.005, 0, 0.005, 100},
        {"north, 5 mm left", 0, 0, -0.005, 0, 100, -0.005, -0.005, 0, -0.005, 100},
    };
    for (const Case& c : cases) {
        double x1, y1, x2, y2;
        OffsetLineEnds(c.e1, c.n1, c.o1, c.e2, c.n2, c.o2, x1, y1, x2, y2);
        EXPECT_NEAR(x1, c.x1, 1e-12) << c.name;
        EXPECT_NEAR(y1, c.y1, 1e-12) << c.name;
        EXPECT_NEAR(x2, c.x2, 1e-12) << c.name;
        EXPECT_NEAR(y2, c.y2, 1e-12) << c.name;
        // The same at survey coordinates, with the outputs in the input variables.
        double a = c.e1 + E0PipeArcs, b = c.n1 + N0PipeArcs, p = c.e2 + E0PipeArcs, q = c.n2 + N0PipeArcs;
        OffsetLineEnds(a, b, c.o1, p, q, c.o2, a, b, p, q);
        EXPECT_NEAR(a - E0PipeArcs, c.x1, 1e-9) << c.name;
        EXPECT_NEAR(b - N0PipeArcs, c.y1, 1e-9) << c.name;
        EXPECT_NEAR(p - E0PipeArcs, c.x2, 1e-9) << c.name;
        EXPECT_NEAR(q - N0PipeArcs, c.y2, 1e-9) << c.name;
    }
    // Axis-parallel pipes stay exactly on their grid lines.
    double x1, y1, x2, y2;
    OffsetLineEnds(E0PipeArcs, N0PipeArcs, 1, E0PipeArcs, N0PipeArcs + 100, 1, x1, y1, x2, y2);
    EXPECT_EQ(x1, E0PipeArcs + 1);
    EXPECT_EQ(y1, N0PipeArcs);
    EXPECT_EQ(x2, E0PipeArcs + 1);
    EXPECT_EQ(y2, N0PipeArcs + 100);
    // In every direction, near the origin where the last digit shows: the
    // coordinate along the pipe is unchanged to the last digit.
    const Case exact[] = {
        {"north, left", 0, 0, -1, 0, 10, -1, -1, 0, -1, 10},
        {"east, right", 0, 0, 1, 10, 0, 1, 0, -1, 10, -1},
        {"east, left", 0, 0, -1, 10, 0, -1, 0, 1, 10, 1},
        {"south, right", 0, 10, 1, 0, 0, 1, -1, 10, -1, 0},
        {"west, right", 10, 0, 1, 0, 0, 1, 10, 1, 0, 1},
    };
    for (const Case& c : exact) {
        OffsetLineEnds(c.e1, c.n1, c.o1, c.e2, c.n2, c.o2, x1, y1, x2, y2);
        EXPECT_EQ(x1, c.x1) << c.name;
        EXPECT_EQ(y1, c.y1) << c.name;
        EXPECT_EQ(x2, c.x2) << c.name;
        EXPECT_EQ(y2, c.y2) << c.name;
    }
}

// Without offsets the ends stay where they are, to the last bit, in any
// direction. A zero coordinate takes the step of nothing added to it: -0
// comes back as +0 (-0 + +0 is +0), as it does with offsets; a NaN stays a
// NaN at both ends (the line has no bearing).
TEST(OffsetLineEnds, EndsWithoutOffsetsStayWhereTheyAre) {
    const double nan = std::nan("");
    const struct {
        const char* name;
        double e1, n1, e2, n2, o1, o2;
    } cases[] = {
        {"north-east", E0PipeArcs, N0PipeArcs, E0PipeArcs + 17.25, N0PipeArcs + 3.125, 0, 0},
        {"south-west", E0PipeArcs, N0PipeArcs, E0PipeArcs - 0.001, N0PipeArcs - 250, 0, -0.0},
        {"one point", E0PipeArcs, N0PipeArcs, E0PipeArcs, N0PipeArcs, -0.0, 0},
        {"due east", 1.5, 2.5, 7.5, 2.5, 0, 0},
    };
    for (const auto& c : cases) {
        double x1, y1, x2, y2;
        OffsetLineEnds(c.e1, c.n1, c.o1, c.e2, c.n2, c.o2, x1, y1, x2, y2);
        EXPECT_EQ(x1, c.e1) << c.name;
        EXPECT_EQ(y1, c.n1) << c.name;
        EXPECT_EQ(x2, c.e2) << c.name;
        EXPECT_EQ(y2, c.n2) << c.name;
    }
    double x1, y1, x2, y2;
    OffsetLineEnds(-0.0, 5, 0, 10, 5, 0, x1, y1, x2, y2);
    EXPECT_EQ(x1, 0.0);
    EXPECT_FALSE(std::signbit(x1));
    EXPECT_EQ(y1, 5.0);
    EXPECT_EQ(x2, 10.0);
    // Northward bearings (atan(5 / 7), atan(4 / 5)) have a positive cosine:
    // a northing of -0 at either end steps by +0.
    OffsetLineEnds(5, -0.0, 0, 10, 7, 0, x1, y1, x2, y2);
    EXPECT_FALSE(std::signbit(y1));
    EXPECT_EQ(y2, 7.0);
    OffsetLineEnds(3, -5, 0, 7, -0.0, 0, x1, y1, x2, y2);
    EXPECT_EQ(y1, -5.0);
    EXPECT_FALSE(std::signbit(y2));
    // North-east from (-5, 3) to (-0, 7): the bearing atan(5 / 4) has a
    // positive sine, so the up end's easting steps by +0.
    OffsetLineEnds(-5, 3, 0, -0.0, 7, 0, x1, y1, x2, y2);
    EXPECT_EQ(x1, -5.0);
    EXPECT_FALSE(std::signbit(x2));
    OffsetLineEnds(3, 4, 0, nan, 9, 0, x1, y1, x2, y2);
    EXPECT_TRUE(std::isnan(x1));
    EXPECT_TRUE(std::isnan(y1));
    EXPECT_TRUE(std::isnan(x2));
    // Ends so far apart that neither run fits a Double: the bearing is that
    // of inf / inf, a NaN, and so is every point stepped along it.
    OffsetLineEnds(-1e308, -1e308, 0, 1e308, 1e308, 0, x1, y1, x2, y2);
    EXPECT_TRUE(std::isnan(x1));
    EXPECT_TRUE(std::isnan(y2));
}

TEST(ArcFromChord, WorkedFigures) {
    ArcOut o = arc(0, 0, 10, 10, 10);
    ASSERT_TRUE(o.ok);
    EXPECT_NEAR(o.chord, std::sqrt(200.0), 1e-12);
    EXPECT_NEAR(o.cx, 10, 1e-12);
    EXPECT_NEAR(o.cy, 0, 1e-12);
    EXPECT_NEAR(o.sb, THREE_HALF_PI, 1e-12);
    EXPECT_NEAR(AngleDifference(o.eb, 0), 0, 1e-12);  // due north, 0 or a hair below 2*PI
    EXPECT_NEAR(o.sweep, HALF_PI, 1e-12);
    EXPECT_NEAR(o.length, 15.707963267949, 1e-10);

    o = arc(0, 0, 10, 10, -10);
    ASSERT_TRUE(o.ok);
    EXPECT_NEAR(o.cx, 0, 1e-12);
    EXPECT_NEAR(o.cy, 10, 1e-12);
    EXPECT_NEAR(o.sb, PI, 1e-12);
    EXPECT_NEAR(o.eb, HALF_PI, 1e-12);
    EXPECT_NEAR(o.sweep, HALF_PI, 1e-12);
    EXPECT_NEAR(o.length, 15.707963267949, 1e-10);

    // A chord of exactly 2|R|: the centre is the chord's middle, a half circle.
    o = arc(0, 0, 0, 20, 10);
    ASSERT_TRUE(o.ok);
    EXPECT_NEAR(o.cx, 0, 1e-12);
    EXPECT_NEAR(o.cy, 10, 1e-12);
    EXPECT_NEAR(o.sweep, PI, 1e-12);
    EXPECT_NEAR(o.length, 10 * PI, 1e-10);
}

TEST(ArcFromChord, NoArcWritesOnlyTheChord) {
    struct Case {
        double x2, y2, r;
    };
    for (const Case& c : {Case{15, 0, 7}, Case{15, 0, -7}, Case{3, 4, 0}, Case{0, 20.000001, 10}}) {
        const ArcOut o = arc(0, 0, c.x2, c.y2, c.r);
        EXPECT_FALSE(o.ok) << c.r;
        EXPECT_NEAR(o.chord, std::hypot(c.x2, c.y2), 1e-12);
        EXPECT_EQ(o.length, kUntouchedPipeArcs);
        EXPECT_EQ(o.sb, kUntouchedPipeArcs);
        EXPECT_EQ(o.eb, kUntouchedPipeArcs);
        EXPECT_EQ(o.cx, kUntouchedPipeArcs);
        EXPECT_EQ(o.cy, kUntouchedPipeArcs);
        EXPECT_EQ(o.sweep, kUntouchedPipeArcs);
    }
}

TEST(ArcFromChord, CoincidentEndsHaveNoLengthWhateverTheSign) {
    for (double r : {10.0, -10.0}) {
        const ArcOut o = arc(E0PipeArcs, N0PipeArcs, E0PipeArcs, N0PipeArcs, r);
        ASSERT_TRUE(o.ok) << r;
        EXPECT_EQ(o.chord, 0);
        EXPECT_NEAR(o.sweep, 0, 1e-15) << r;
        EXPECT_NEAR(o.length, 0, 1e-12) << r;
        EXPECT_NEAR(Distance(o.cx, o.cy, E0PipeArcs, N0PipeArcs), 10, 1e-9) << r;
    }
}

// Against an independent construction: the centre is |R| from both ends on
// the side the sign picks, and the arc length is 2|R| asin(chord / 2|R|).
TEST(ArcFromChord, MatchesCircleThroughTheEnds) {
    struct Case {
        double x1, y1, x2, y2, r;
    };
    const Case cases[] = {
        {0, 0, 30, 0, 250},      {0, 0, 30, 0, -250},   {5, -3, -12, 40, 25},
        {5, -3, -12, 40, -25},   {0, 0, -7, -7, 5},     {0, 0, 0.001, 0, 1000},
        {0, 0, 0.001, 0, -1000}, {0, 0, 49.99, 0, 25},  {0, 0, 49.99, 0, -25},
        // A short arc well away from north, seen from its centre.
        {0, 0, 0, -0.001, 1000}, {0, 0, 0, -0.001, -1000},
    };
    for (const Case& c : cases) {
        for (double shift : {0.0, 1.0}) {
            const double ox = shift * E0PipeArcs, oy = shift * N0PipeArcs;
            const ArcOut o = arc(c.x1 + ox, c.y1 + oy, c.x2 + ox, c.y2 + oy, c.r);
            ASSERT_TRUE(o.ok);
            const double chord = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
            const double r = std::fabs(c.r);
            const double tol = shift == 0.0 ? 1e-11 : 1e-8;
            EXPECT_NEAR(o.chord, chord, tol);
            EXPECT_NEAR(Distance(o.cx, o.cy, c.x1 + ox, c.y1 + oy), r, tol);
            EXPECT_NEAR(Distance(o.cx, o.cy, c.x2 + ox, c.y2 + oy), r, tol);
            // Side: cross product of (p2 - p1) and (centre - p1); negative = right.
            const double cross =
                (c.x2 - c.x1) * (o.cy - oy - c.y1) - (c.y2 - c.y1) * (o.cx - ox - c.x1);
            if (chord < 2 * r - 1e-6) {
                EXPECT_EQ(cross < 0, c.r > 0) << c.r;
            }
            const double expected = 2 * r * std::asin(chord / (2 * r));
            EXPECT_NEAR(o.length, expected, shift == 0.0 ? 1e-9 : 1e-6) << c.x2 << " " << c.r;
            EXPECT_NEAR(o.sweep, expected / r, 1e-8);
            EXPECT_GE(o.sb, 0);
            EXPECT_LT(o.sb, TWO_PI);
            EXPECT_GE(o.eb, 0);
            EXPECT_LT(o.eb, TWO_PI);
        }
    }
    // A radius of a few millimetres still takes its side from its sign. The
    // chord (0, 0)-(0.004, 0.003) is 0.005 long on the direction (0.8, 0.6);
    // the centre lies h = sqrt(0.005^2 - 0.0025^2) = 0.0043301270 from its
    // middle (0.002, 0.0015), to the right (0.6, -0.8) for a positive radius.
    struct Small {
        double r, cx, cy;
    };
    for (const Small& c : {Small{0.005, 0.0045980762, -0.0019641016}, Small{-0.005, -0.0005980762, 0.0049641016}}) {
        const ArcOut o = arc(0, 0, 0.004, 0.003, c.r);
        ASSERT_TRUE(o.ok) << c.r;
        EXPECT_NEAR(o.cx, c.cx, 1e-10) << c.r;
        EXPECT_NEAR(o.cy, c.cy, 1e-10) << c.r;
    }
}

TEST(PointAlongMainPipe, StraightByDistance) {
    AlongOut o = along(0, 100, 0, 0, 10, 50, 0, true, 30);
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(o.y, 30);
    EXPECT_EQ(o.result, PI);  // bearing from up to down
    for (double d : {100.0, 120.0}) {
        o = along(0, 100, 0, 0, 10, 50, 0, true, d);
        EXPECT_EQ(o.x, kUntouchedPipeArcs);
        EXPECT_EQ(o.y, kUntouchedPipeArcs);
        EXPECT_EQ(o.result, kUntouchedPipeArcs);
    }
    // Offsets of +1 at both ends: measured on the moved line x = 1.
    o = along(0, 100, 0, 0, 10, 50, 0, true, 30, 1, 1);
    EXPECT_EQ(o.x, 1);
    EXPECT_EQ(o.y, 30);
}

TEST(PointAlongMainPipe, StraightByAngleMeasuresFromTheDownEnd) {
    struct Case {
        const char* name;
        double cx, cy, angle;
        double x, y, dist;
    };
    const Case cases[] = {
        {"square, mid", 10, 50, HALF_PI, 0, 50, 50},
        {"square, behind the node", -10, 50, HALF_PI, 0, 50, 50},
        {"square, nearer the down end", 10, 30, HALF_PI, 0, 30, 30},
        {"45 degrees", 10, 30, PI / 4, 0, 20, 20},
        {"behind the down end", 10, -20, HALF_PI, 0, -20, -20},
        {"beyond the up end", 10, 130, HALF_PI, 0, 130, 130},
    };
    for (const Case& c : cases) {
        for (double shift : {0.0, 1.0}) {
            const double ox = shift * E0PipeArcs, oy = shift * N0PipeArcs;
            const AlongOut o =
                along(ox, 100 + oy, ox, oy, c.cx + ox, c.cy + oy, 0, false, c.angle);
            EXPECT_NEAR(o.x - ox, c.x, 1e-8) << c.name;
            EXPECT_NEAR(o.y - oy, c.y, 1e-8) << c.name;
            EXPECT_NEAR(o.result, c.dist, 1e-8) << c.name;
        }
    }
    // A main pipe running west from its up end (100, 0) to its down end
    // (0, 0): the bearing PI * 3/2 turned by 3 PI/4 passes north and points
    // north-east, so the line from C (50, 10) meets the pipe at (40, 0), 40
    // from the down end; turned by PI/2 it points due north, through (50, 0).
    const struct {
        double angle, x, dist;
    } west[] = {{3 * PI / 4, 40, 40}, {HALF_PI, 50, 50}};
    for (const auto& c : west) {
        const AlongOut w = along(100 + E0PipeArcs, N0PipeArcs, E0PipeArcs, N0PipeArcs, 50 + E0PipeArcs,
                                 10 + N0PipeArcs, 0, false, c.angle);
        EXPECT_NEAR(w.x - E0PipeArcs, c.x, 1e-8) << c.angle;
        EXPECT_NEAR(w.y - N0PipeArcs, 0, 1e-8) << c.angle;
        EXPECT_NEAR(w.result, c.dist, 1e-8) << c.angle;
    }
    // Parallel lines do not cross.
    const AlongOut o = along(0, 100, 0, 0, 10, 50, 0, false, 0);
    EXPECT_EQ(o.x, 1e20);
    EXPECT_EQ(o.y, 1e20);
    EXPECT_EQ(o.result, kUntouchedPipeArcs);
}

namespace {
// Main pipe used for the curved cases: up end A (20, 0), down end B (0, 0),
// radius 10 (centre right of A->B, i.e. north of the chord, at the chord's
// middle): a half circle below the chord through (10, -10). Walking from B a
// distance s along the arc, the bearing from the centre is 3*PI/2 - s / 10.
constexpr double kR = 10;
void onHalfCircle(double s, double ox, double oy, double& x, double& y) {
    const double b = THREE_HALF_PI - s / kR;
    x = ox + 10 + kR * std::sin(b);
    y = oy + kR * std::cos(b);
}
}  // namespace

TEST(PointAlongMainPipe, CurvedByDistance) {
    struct Case {
        double s, cx, cy, angle;
    };
    const Case cases[] = {
        {5 * PI, 10, -20, HALF_PI},  // lowest point, moving east; C due south
        {5 * PI, 20, -10, 0},        // C straight ahead
        {5 * PI, 0, -10, PI},        // C straight behind
        {0, -5, 0, HALF_PI},         // at B the pipe heads south; C due west
    };
    for (const Case& c : cases) {
        for (double shift : {0.0, 1.0}) {
            const double ox = shift * E0PipeArcs, oy = shift * N0PipeArcs;
            const AlongOut o = along(20 + ox, oy, ox, oy, c.cx + ox, c.cy + oy, kR, true, c.s);
            double x, y;
            onHalfCircle(c.s, ox, oy, x, y);
            EXPECT_NEAR(o.x, x, 1e-8) << c.s;
            EXPECT_NEAR(o.y, y, 1e-8) << c.s;
            // The result is measured with a chord of one step, hence the looser check.
            EXPECT_NEAR(o.result, c.angle, 0.006) << c.s << " " << c.cx;
        }
    }
    // Any distance gives a point on the circle.
    for (double s : {1.0, 7.5, 31.0, 40.0}) {
        const AlongOut o = along(20, 0, 0, 0, 50, 50, kR, true, s);
        EXPECT_NEAR(Distance(o.x, o.y, 10, 0), kR, 1e-9) << s;
    }
    // The negative radius is the mirror image above the chord.
    const AlongOut o = along(20, 0, 0, 0, 10, 20, -kR, true, 5 * PI);
    EXPECT_NEAR(o.x, 10, 1e-9);
    EXPECT_NEAR(o.y, 10, 1e-9);
    EXPECT_NEAR(o.result, HALF_PI, 0.006);
}

TEST(PointAlongMainPipe, CurvedByAngleGivesThePointsOwnDistance) {
    ASSERT_EQ(gCurveStep, 0.1);
    for (const double step : {0.1, 0.01}) {
        SCOPED_TRACE(step);
        gCurveStep = step;
        // C far to the east on the chord's line: the angle between the line to C
        // and the way on shrinks from PI/2 at B. Far to the west it grows from
        // PI/2, so the point found lies a step or more along. Reference: walk the
        // half circle in steps of the curve step and take the first point whose angle
        // exceeds the asked one.
        const double cx = 100, cy = 0;
        const double length = kR * PI;
        struct Case {
            double cx, wanted;
        } cases[] = {{cx, 0.2}, {cx, 0.9}, {cx, 1.2}, {cx, 1.5}, {-cx, 1.58}, {-cx, 2.0}};
        for (const auto& [cx, wanted] : cases) {
            for (double shift : {0.0, 1.0}) {
                const double ox = shift * E0PipeArcs, oy = shift * N0PipeArcs;
                // Reference by hand on the circle.
                double refDist = length;
                std::vector<double> d;
                for (int k = 0; k * step < length; ++k) d.push_back(k * step);
                d.push_back(length);
                for (std::size_t i = 0; i + 1 < d.size(); ++i) {
                    double x, y, nx, ny;
                    onHalfCircle(d[i], 0, 0, x, y);
                    onHalfCircle(d[i + 1], 0, 0, nx, ny);
                    const double toC = std::atan2(cx - x, cy - y);
                    const double on = std::atan2(nx - x, ny - y);
                    double a = std::fabs(toC - on);
                    if (a > PI) a = 2 * PI - a;
                    if (a > wanted) {
                        refDist = d[i];
                        break;
                    }
                }
                const AlongOut o = along(20 + ox, oy, ox, oy, cx + ox, cy + oy, kR, false, wanted);
                EXPECT_NEAR(o.result, refDist, 1e-9) << wanted;
                double x, y;
                onHalfCircle(refDist, ox, oy, x, y);
                EXPECT_NEAR(o.x, x, 1e-8) << wanted;
                EXPECT_NEAR(o.y, y, 1e-8) << wanted;
                // The distance found locates the same point again.
                const AlongOut back = along(20 + ox, oy, ox, oy, cx + ox, cy + oy, kR, true, o.result);
                EXPECT_NEAR(back.x, o.x, 1e-8) << wanted;
                EXPECT_NEAR(back.y, o.y, 1e-8) << wanted;
            }
        }
        // An angle never exceeded: the up end and the whole arc length.
        const AlongOut o = along(20, 0, 0, 0, cx, cy, kR, false, PI);
        EXPECT_NEAR(o.x, 20, 1e-9);
        EXPECT_NEAR(o.y, 0, 1e-9);
        EXPECT_NEAR(o.result, length, 1e-9);
    }
    ResetPipeArcGlobals();
}

TEST(PointAlongMainPipe, CurvedWithHzOffsets) {
    // Offsets of +1 at both ends of the chord from B (0, 0) to A (20, 0): the
    // right of down -> up (east) is south, so the moved chord lies on y = -1.
    const AlongOut o = along(20, 0, 0, 0, 10, -30, kR, true, 5 * PI, 1, 1);
    EXPECT_NEAR(o.x, 10, 1e-9);
    EXPECT_NEAR(o.y, -11, 1e-9);
    // A radius below half the chord lays the points on the straight chord.
    const AlongOut s = along(20, 0, 0, 0, 10, -30, 5, true, 4);
    EXPECT_NEAR(s.x, 4, 1e-9);
    EXPECT_NEAR(s.y, 0, 1e-9);
}

TEST(PipeArcs, OtherNamesAreTheSameOperations) {
    EXPECT_EQ(&PipeEndAtWall, &ArcFromChord);
    EXPECT_EQ(&PipeArcPoints, &PointAlongMainPipe);
    gCurveStep = 0.5;
    ResetPipeArcGlobals();
    EXPECT_EQ(gCurveStep, 0.1);
}
