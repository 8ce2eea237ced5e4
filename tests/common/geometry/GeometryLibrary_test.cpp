#include "common/geometry/GeometryLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/geometry/GeometryConstants.h"

using namespace fluvanta;

namespace {
constexpr double E0GeometryLibrary = 400000.125;
constexpr double N0GeometryLibrary = 300000.375;
}  // namespace

TEST(FNRIGHTOF, SidesOfADirectedLineAtSurveyCoordinates) {
    struct Case {
        const char* name;
        double bx, by, px, py;  // relative to A = (E0, N0)
        bool right;
    };
    const Case cases[] = {
        {"north line, point east", 0, 10, 1, 5, true},
        {"north line, point west", 0, 10, -1, 5, false},
        {"east line, point south", 10, 0, 5, -1e-6, true},
        {"east line, point north", 10, 0, 5, 1e-6, false},
        {"on the line", 10, 10, 5, 5, false},
        {"on the line beyond the end", 10, 10, 50, 50, false},
        {"south-west line, point north-west", -10, -10, -5, 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FNRIGHTOF(E0GeometryLibrary, N0GeometryLibrary, E0GeometryLibrary + c.bx, N0GeometryLibrary + c.by, E0GeometryLibrary + c.px, N0GeometryLibrary + c.py), c.right) << c.name;
        // The perpendicular agrees in sign.
        const double d = FNPERPENDICULAR(E0GeometryLibrary, N0GeometryLibrary, E0GeometryLibrary + c.bx, N0GeometryLibrary + c.by, E0GeometryLibrary + c.px, N0GeometryLibrary + c.py);
        if (c.right) EXPECT_GT(d, 0) << c.name;
        else EXPECT_LE(d, 0) << c.name;
    }
    EXPECT_EQ(FNONLINE3(0, 0, 0, 10, 1, 5, 1e-4), 1);
    EXPECT_EQ(FNONLINE3(0, 0, 0, 10, -1, 5, 1e-4), -1);
    EXPECT_EQ(FNONLINE3(0, 0, 0, 10, 5e-5, 5, 1e-4), 0);
}

// The side within a tolerance is what the perpendicular distance says, also
// for points a few units in the last place either side of the tolerance's
// edge, at survey coordinates, on lines of every length down to a point.
TEST(FNONLINE3, TheSideIsThatOfThePerpendicularDistance) {
    const auto side = [](double x1, double y1, double x2, double y2, double px, double py, double tol) {
        const double d = FNPERPENDICULAR(x1, y1, x2, y2, px, py);
        return std::fabs(d) <= tol ? 0 : d > 0 ? 1 : -1;
    };
    unsigned seed = 99;
    const auto unit = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xFFFFF) / 0x100000;
    };
    int cases = 0, onEdge = 0;
    for (int i = 0; i < 20000; ++i) {
        const double x1 = E0GeometryLibrary + 1000 * unit(), y1 = N0GeometryLibrary + 1000 * unit();
        const double length = i % 97 == 0 ? 0 : std::pow(10.0, 4 * unit() - 2), b = 6.283185307179586 * unit();
        const double x2 = x1 + length * std::sin(b), y2 = y1 + length * std::cos(b);
        const double tol = i % 3 == 0 ? 1e-4 : i % 3 == 1 ? 1e-6 : 0.0;
        // A point along the line, off it by the tolerance give or take a
        // few units in the last place, or by anything.
        const double along = 2 * unit() - 0.5, n = length > 0 ? 1 / length : 0;
        double off = tol;
        for (int k = static_cast<int>(8 * unit()) - 4; k != 0; k += k > 0 ? -1 : 1)
            off = std::nextafter(off, k > 0 ? 1.0 : -1.0);
        if (i % 5 == 0) off = 0.01 * (unit() - 0.5);
        const double sign = unit() < 0.5 ? 1 : -1;
        const double px = x1 + along * (x2 - x1) + sign * off * (y2 - y1) * n;
        const double py = y1 + along * (y2 - y1) - sign * off * (x2 - x1) * n;
        const int expected = side(x1, y1, x2, y2, px, py, tol);
        ASSERT_EQ(FNONLINE3(x1, y1, x2, y2, px, py, tol), expected) << i;
        ++cases;
        if (std::fabs(std::fabs(FNPERPENDICULAR(x1, y1, x2, y2, px, py)) - tol) < 1e-9 && tol > 0) ++onEdge;
    }
    EXPECT_EQ(cases, 20000);
    EXPECT_GT(onEdge, 1000);  // the cases near the band's edge were there
}

// On the segment means within tol of it and no more than tol past either end.
TEST(FNONLINE2, OnTheSegmentWithinTheTolerance) {
    EXPECT_TRUE(FNONLINE2(0, 0, 10, 0, 10.4, 0.3, 0.5, false));
    EXPECT_FALSE(FNONLINE2(0, 0, 10, 0, 12, 0, 0.5, false));   // on the line, 2 past the end
    EXPECT_FALSE(FNONLINE2(0, 0, 10, 0, -0.6, 0, 0.5, false));  // 0.6 before the start
    EXPECT_TRUE(FNONLINE2(0, 0, 10, 0, 12, 0, 0.5, true));     // the whole line
    EXPECT_FALSE(FNONLINE2(0, 0, 10, 0, 5, 0.6, 0.5, false));
    // Northward at survey coordinates: half way along, and 2 m past the north end.
    EXPECT_TRUE(FNONLINE2(E0GeometryLibrary, N0GeometryLibrary, E0GeometryLibrary, N0GeometryLibrary + 10,
                          E0GeometryLibrary + 0.2, N0GeometryLibrary + 5, 0.5, false));
    EXPECT_FALSE(FNONLINE2(E0GeometryLibrary, N0GeometryLibrary, E0GeometryLibrary, N0GeometryLibrary + 10,
                           E0GeometryLibrary, N0GeometryLibrary + 12, 0.5, false));
}

// The tolerance band is closed: a point exactly tol off the line, or exactly
// tol beyond either end, is on the segment. A segment of no length is its
// point: (6, 8) stands sqrt(3 * 3 + 4 * 4) = 5 from (3, 4), and (6, 8.1)
// sqrt(9 + 16.81) = 5.08 from it.
TEST(FNONLINE2, TheBandIsClosedAndASegmentOfNoLengthIsItsPoint) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2, px, py, tol;
        bool wholeLine, on;
    };
    const Case cases[] = {
        {"exactly tol off the middle", 0, 0, 10, 0, 5, 0.5, 0.5, false, true},
        {"exactly tol before the start", 0, 0, 10, 0, -0.5, 0, 0.5, false, true},
        {"exactly tol past the end", 0, 0, 10, 0, 10.5, 0, 0.5, false, true},
        {"no length, 5 from it with tol 5", 3, 4, 3, 4, 6, 8, 5, false, true},
        {"no length, 5.08 from it with tol 5", 3, 4, 3, 4, 6, 8.1, 5, false, false},
        {"no length, at survey coordinates", E0GeometryLibrary, N0GeometryLibrary, E0GeometryLibrary,
         N0GeometryLibrary, E0GeometryLibrary + 3, N0GeometryLibrary + 4, 5, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FNONLINE2(c.x1, c.y1, c.x2, c.y2, c.px, c.py, c.tol, c.wholeLine), c.on) << c.name;
    // The default tolerance of a millionth, on the segment only: 2 past the
    // end of the line is not on it.
    EXPECT_TRUE(FNONLINE(0, 0, 10, 0, 5, 1e-7));
    EXPECT_FALSE(FNONLINE(0, 0, 10, 0, 5, 1e-5));
    EXPECT_FALSE(FNONLINE(0, 0, 10, 0, 12, 0));
}

TEST(FNPERPENDICULAR, DistanceFromTheLine) {
    EXPECT_NEAR(FNPERPENDICULAR(0, 0, 10, 0, 3, -4), 4, 1e-12);
    EXPECT_NEAR(FNPERPENDICULAR(0, 0, 10, 0, 3, 4), -4, 1e-12);
    EXPECT_NEAR(FNPERPENDICULAR(1, 1, 1, 1, 4, 5), 5, 1e-12);
}

TEST(FNEQUALS, ToleranceIsInclusive) {
    EXPECT_TRUE(FNEQUALS2(1.0, 1.5, 0.5));
    EXPECT_FALSE(FNEQUALS2(1.0, 1.5000001, 0.5));
    EXPECT_TRUE(FNEQUALS(0.0, 1e-7));
    EXPECT_FALSE(FNEQUALS(0.0, 1e-5));
}

TEST(FNINBOX, EitherCornerOrderAndEdgesInside) {
    EXPECT_TRUE(FNINBOX(0, 0, 10, 10, 5, 5));
    EXPECT_TRUE(FNINBOX(10, 10, 0, 0, 5, 5));
    EXPECT_TRUE(FNINBOX(10, 0, 0, 10, 10, 10));
    EXPECT_TRUE(FNINBOX(0, 0, 10, 10, 0, 7));
    EXPECT_FALSE(FNINBOX(0, 0, 10, 10, 10.001, 5));
    EXPECT_FALSE(FNINBOX(0, 0, 10, 10, 5, -0.001));
    EXPECT_TRUE(FNINBOX2(0, 0, 10, 10, 10.001, 5, 0.01));
    // The enlarged edge itself is still inside; a hair beyond it is not.
    EXPECT_TRUE(FNINBOX2(0, 0, 10, 10, 10.5, 5, 0.5));
    EXPECT_TRUE(FNINBOX2(0, 0, 10, 10, 5, 10.5, 0.5));
    EXPECT_TRUE(FNINBOX2(0, 0, 10, 10, -0.5, 5, 0.5));
    EXPECT_FALSE(FNINBOX2(0, 0, 10, 10, 10.5000001, 5, 0.5));
}

TEST(FNINBOX3, QuadrilateralInsideOutsideAndOutline) {
    // A square of side 2 turned 45 degrees about (E0, N0).
    const double q[8] = {E0GeometryLibrary, N0GeometryLibrary + std::sqrt(2.0), E0GeometryLibrary + std::sqrt(2.0), N0GeometryLibrary,
                         E0GeometryLibrary, N0GeometryLibrary - std::sqrt(2.0), E0GeometryLibrary - std::sqrt(2.0), N0GeometryLibrary};
    auto in = [&](double dx, double dy) {
        return FNINBOX3(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], E0GeometryLibrary + dx, N0GeometryLibrary + dy);
    };
    EXPECT_TRUE(in(0, 0));
    EXPECT_TRUE(in(0.6, 0.6));
    EXPECT_FALSE(in(0.8, 0.8));  // inside the axis box, outside the square
    EXPECT_FALSE(in(2, 0));
    EXPECT_TRUE(in(std::sqrt(2.0), 0));           // corner
    EXPECT_TRUE(in(std::sqrt(2.0) / 2, std::sqrt(2.0) / 2));  // on an edge
    // The same square listed from its east corner: the closing side, corner
    // 4 (north) to corner 1 (east), holds that point too. A ray east from it
    // crosses no other side, so only the outline test takes it in.
    EXPECT_TRUE(FNINBOX3(q[2], q[3], q[4], q[5], q[6], q[7], q[0], q[1], E0GeometryLibrary + std::sqrt(2.0) / 2,
                         N0GeometryLibrary + std::sqrt(2.0) / 2));
    // A concave (arrow-head) figure.
    EXPECT_FALSE(FNINBOX3(0, 0, 10, 5, 0, 10, 3, 5, 1, 5));
    EXPECT_TRUE(FNINBOX3(0, 0, 10, 5, 0, 10, 3, 5, 5, 5));
}

TEST(FNINTRIANGLE, EitherWindingWithOutline) {
    EXPECT_TRUE(FNINTRIANGLE(0, 0, 10, 0, 0, 10, 2, 2));
    EXPECT_TRUE(FNINTRIANGLE(0, 0, 0, 10, 10, 0, 2, 2));
    EXPECT_TRUE(FNINTRIANGLE(0, 0, 10, 0, 0, 10, 5, 5));
    EXPECT_FALSE(FNINTRIANGLE(0, 0, 10, 0, 0, 10, 6, 6));
    // Just inside each edge, well clear of the outline tolerance.
    EXPECT_TRUE(FNINTRIANGLE(0, 0, 10, 0, 0, 10, 0.05, 5));
    EXPECT_TRUE(FNINTRIANGLE(0, 0, 10, 0, 0, 10, 5, 0.05));
    EXPECT_TRUE(FNINTRIANGLE(0, 0, 10, 0, 0, 10, 4.98, 4.98));
    EXPECT_FALSE(FNINTRIANGLE(0, 0, 10, 0, 0, 10, -0.05, 5));
}

namespace {
struct RegionCase {
    const char* name;
    double dx, dy;  // relative to (E0, N0)
    bool inside;
};
}  // namespace

TEST(FNINBOX3, TrapeziumInEveryListingOrder) {
    // A chamber base: bottom 10 m from (0,0) to (10,0), top 6 m higher from
    // (2,6) to (8,6). At height 3 the west side is at x = 1 and the east side
    // at x = 9. "Just outside" is 1 mm across a side (0.95 mm square to a
    // slanted side), far more than the outline tolerance.
    const double cx[4] = {10, 0, 2, 8};
    const double cy[4] = {0, 0, 6, 6};
    const RegionCase cases[] = {
        {"middle", 5, 3, true},
        {"near the east side", 8.5, 3, true},
        {"just inside the bottom", 5, 0.001, true},
        {"just inside the west side", 1.001, 3, true},
        {"just inside the top", 5, 5.999, true},
        {"just inside the east side", 8.999, 3, true},
        {"on the bottom", 5, 0, true},
        {"on the west side", 1, 3, true},
        {"on the top", 5, 6, true},
        {"on the east side", 9, 3, true},
        {"south-east corner", 10, 0, true},
        {"south-west corner", 0, 0, true},
        {"north-west corner", 2, 6, true},
        {"north-east corner", 8, 6, true},
        {"just below the bottom", 5, -0.001, false},
        {"just west of the west side", 0.999, 3, false},
        {"just above the top", 5, 6.001, false},
        {"just east of the east side", 9.001, 3, false},
        // On a side's line, beyond its ends.
        {"bottom line, east of it", 11, 0, false},
        {"bottom line, west of it", -1, 0, false},
        {"top line, east of it", 9, 6, false},
        {"top line, west of it", 1, 6, false},
        {"west side's line, below it", -0.5, -1.5, false},
        {"east side's line, below it", 10.5, -1.5, false},
        {"east side's line, above it", 7.5, 7.5, false},
    };
    // Every starting corner, both ways round: the answer cannot depend on
    // which side closes the figure.
    for (int start = 0; start < 4; ++start) {
        for (int way : {1, 3}) {
            double x[4], y[4];
            for (int k = 0; k < 4; ++k) {
                const int c = (start + way * k) % 4;
                x[k] = E0GeometryLibrary + cx[c];
                y[k] = N0GeometryLibrary + cy[c];
            }
            for (const auto& c : cases) {
                EXPECT_EQ(FNINBOX3(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], E0GeometryLibrary + c.dx,
                                   N0GeometryLibrary + c.dy),
                          c.inside)
                    << c.name << " (from corner " << start << (way == 1 ? ", listed one way)" : ", listed the other way)");
            }
        }
    }
}

TEST(FNINBOX3, NarrowStripUnderOneMetre) {
    // A strip 0.8 m wide: every corner lies within a metre of the point's
    // height, above and below it.
    EXPECT_TRUE(FNINBOX3(E0GeometryLibrary, N0GeometryLibrary, E0GeometryLibrary + 10, N0GeometryLibrary,
                         E0GeometryLibrary + 10, N0GeometryLibrary + 0.8, E0GeometryLibrary, N0GeometryLibrary + 0.8,
                         E0GeometryLibrary + 5, N0GeometryLibrary + 0.4));
    EXPECT_FALSE(FNINBOX3(E0GeometryLibrary, N0GeometryLibrary, E0GeometryLibrary + 10, N0GeometryLibrary,
                          E0GeometryLibrary + 10, N0GeometryLibrary + 0.8, E0GeometryLibrary, N0GeometryLibrary + 0.8,
                          E0GeometryLibrary + 10.5, N0GeometryLibrary + 0.4));
}

TEST(FNINTRIANGLE, EveryEdgeAndCornerInEveryListingOrder) {
    // Right-angled triangle (0,0), (10,0), (0,10); its long side is x + y = 10.
    // "Just outside" is 1 mm square to the two short sides and 1.4 mm
    // (0.002 / sqrt 2) square to the long one, far more than the tolerance.
    const double cx[3] = {0, 10, 0};
    const double cy[3] = {0, 0, 10};
    const RegionCase cases[] = {
        {"middle", 3, 3, true},
        {"on the south side", 5, 0, true},
        {"on the west side", 0, 5, true},
        {"on the long side", 5, 5, true},
        {"south-west corner", 0, 0, true},
        {"east corner", 10, 0, true},
        {"north corner", 0, 10, true},
        {"just inside the long side", 4.999, 4.999, true},
        {"just outside the south side", 5, -0.001, false},
        {"just outside the west side", -0.001, 5, false},
        {"just outside the long side", 5.001, 5.001, false},
        // On a side's line, beyond its ends.
        {"south line, east of it", 12, 0, false},
        {"south line, west of it", -3, 0, false},
        {"west line, north of it", 0, 12, false},
        {"west line, south of it", 0, -3, false},
        {"long side's line, beyond the east corner", 12, -2, false},
        {"long side's line, beyond the north corner", -2, 12, false},
    };
    const int orders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
    for (const auto& o : orders) {
        for (const auto& c : cases) {
            EXPECT_EQ(FNINTRIANGLE(E0GeometryLibrary + cx[o[0]], N0GeometryLibrary + cy[o[0]],
                                   E0GeometryLibrary + cx[o[1]], N0GeometryLibrary + cy[o[1]],
                                   E0GeometryLibrary + cx[o[2]], N0GeometryLibrary + cy[o[2]],
                                   E0GeometryLibrary + c.dx, N0GeometryLibrary + c.dy),
                      c.inside)
                << c.name << " (corners " << o[0] << o[1] << o[2] << ")";
        }
    }
}

TEST(INTERSECTTWOCOORDLINES, Cases) {
    struct Case {
        const char* name;
        double s[8];
        bool crosses;
        bool pointWritten;
        double x, y;
    };
    const Case cases[] = {
        {"crossing", {0, 0, 10, 10, 0, 10, 10, 0}, true, true, 5, 5},
        {"touching end to end", {0, 0, 10, 10, 10, 10, 20, 0}, true, true, 10, 10},
        {"end on the other's middle", {0, 0, 10, 0, 5, 0, 5, 10}, true, true, 5, 0},
        {"lines cross beyond a segment", {0, 0, 10, 10, 20, 0, 30, -10}, false, true, 10, 10},
        {"parallel", {0, 0, 10, 10, 0, 1, 10, 11}, false, false, -1, -1},
        {"collinear overlapping", {0, 0, 10, 10, 5, 5, 15, 15}, false, false, -1, -1},
        {"degenerate segment", {3, 3, 3, 3, 0, 0, 10, 10}, false, false, -1, -1},
        // A-B 100 east, C-D crossing it at x = 1: a hundredth along A-B,
        // half way along C-D.
        {"crossing a hundredth along", {0, 0, 100, 0, 1, -1, 1, 1}, true, true, 1, 0},
        // C-D runs east from -111 to -11 at y = 5: the line through it meets
        // A-B (x = 0, y 0 to 10) 1.11 of its length along, past D.
        {"lines cross beyond the second segment", {0, 0, 0, 10, -111, 5, -11, 5}, false, true, 0, 5},
    };
    for (const auto& c : cases) {
        double x = -1, y = -1;
        EXPECT_EQ(INTERSECTTWOCOORDLINES(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6],
                                         c.s[7], x, y),
                  c.crosses)
            << c.name;
        EXPECT_NEAR(x, c.x, 1e-12) << c.name;
        EXPECT_NEAR(y, c.y, 1e-12) << c.name;
    }
}

TEST(INTERSECTTWOCOORDLINES, EndOnAnEdgeAtSurveyCoordinates) {
    // A pipe end exactly on a chamber wall, far from the origin.
    double x, y;
    EXPECT_TRUE(INTERSECTTWOCOORDLINES(E0GeometryLibrary - 5, N0GeometryLibrary + 0.3, E0GeometryLibrary + 0.6, N0GeometryLibrary + 0.3, E0GeometryLibrary + 0.6, N0GeometryLibrary - 1,
                                       E0GeometryLibrary + 0.6, N0GeometryLibrary + 1, x, y));
    EXPECT_EQ(x, E0GeometryLibrary + 0.6);
    EXPECT_NEAR(y, N0GeometryLibrary + 0.3, 1e-10);
}

TEST(LINEINTERSECTSBOX, ClipsFromTheFirstEnd) {
    double x1, y1, x2, y2, t1, t2;
    ASSERT_TRUE(LINEINTERSECTSBOX(0, 0, 10, 10, -5, 5, 15, 5, x1, y1, x2, y2, t1, t2));
    EXPECT_DOUBLE_EQ(x1, 0);
    EXPECT_DOUBLE_EQ(y1, 5);
    EXPECT_DOUBLE_EQ(x2, 10);
    EXPECT_DOUBLE_EQ(y2, 5);
    EXPECT_DOUBLE_EQ(t1, 0.25);
    EXPECT_DOUBLE_EQ(t2, 0.75);
    // Reversed direction: the inside part begins at the right edge.
    ASSERT_TRUE(LINEINTERSECTSBOX(10, 10, 0, 0, 15, 5, -5, 5, x1, y1, x2, y2, t1, t2));
    EXPECT_DOUBLE_EQ(x1, 10);
    EXPECT_DOUBLE_EQ(x2, 0);
    // Wholly inside keeps the ends, bit for bit: 0.2 + (0.9 - 0.2) would
    // be 0.8999999999999999 and 0.3 + (0.9 - 0.3) 0.9000000000000001.
    ASSERT_TRUE(LINEINTERSECTSBOX(0, 0, 10, 10, 1, 2, 3, 4, x1, y1, x2, y2, t1, t2));
    EXPECT_EQ(x1, 1);
    EXPECT_EQ(y2, 4);
    ASSERT_TRUE(LINEINTERSECTSBOX(0, 0, 10, 10, 0.2, 0.3, 0.9, 0.9, x1, y1, x2, y2, t1, t2));
    EXPECT_EQ(x1, 0.2);
    EXPECT_EQ(y1, 0.3);
    EXPECT_EQ(x2, 0.9);
    EXPECT_EQ(y2, 0.9);
    // Outside, and parallel outside an edge.
    EXPECT_FALSE(LINEINTERSECTSBOX(0, 0, 10, 10, -5, -5, -1, 20, x1, y1, x2, y2, t1, t2));
    EXPECT_FALSE(LINEINTERSECTSBOX(0, 0, 10, 10, -5, 11, 15, 11, x1, y1, x2, y2, t1, t2));
    // Past the corner (0, 0) without entering: it would leave by the bottom
    // (a third along) before it enters by the left edge (two thirds along).
    EXPECT_FALSE(LINEINTERSECTSBOX(0, 0, 10, 10, -10, 5, 5, -10, x1, y1, x2, y2, t1, t2));
    // Along an edge counts.
    EXPECT_TRUE(LINEINTERSECTSBOX(0, 0, 10, 10, -5, 10, 15, 10, x1, y1, x2, y2, t1, t2));
    // Touching at one point meets the box: a segment starting on the right
    // edge and leaving it, and one through the corner (10, 10) alone. The
    // clipped part is that point (t1 = t2).
    struct Touch {
        double s[4];
        double x, y, t;
    } const touches[] = {
        {{10, 5, 20, 5}, 10, 5, 0},
        {{5, 15, 15, 5}, 10, 10, 0.5},
    };
    for (const Touch& c : touches) {
        ASSERT_TRUE(LINEINTERSECTSBOX(0, 0, 10, 10, c.s[0], c.s[1], c.s[2], c.s[3], x1, y1, x2, y2, t1, t2))
            << c.s[0] << "," << c.s[1];
        EXPECT_DOUBLE_EQ(x1, c.x);
        EXPECT_DOUBLE_EQ(y1, c.y);
        EXPECT_DOUBLE_EQ(x2, c.x);
        EXPECT_DOUBLE_EQ(y2, c.y);
        EXPECT_DOUBLE_EQ(t1, c.t);
        EXPECT_DOUBLE_EQ(t2, c.t);
    }
}

TEST(LINEINTERSECTSBOX, SlopedSegmentsClippedAtBothEnds) {
    struct Case {
        double s[4];
        double x1, y1, x2, y2, t1, t2;
    } const cases[] = {
        {{5, 5, 15, 10}, 5, 5, 10, 7.5, 0, 0.5},     // leaves by the right edge
        {{-5, 0, 5, 10}, 0, 5, 5, 10, 0.5, 1},       // enters by the left edge, ends on the top
        {{-10, -5, 30, 15}, 0, 0, 10, 5, 0.25, 0.5},  // through the corner (0, 0) and out on the right
        {{5, -1, 5, 99}, 5, 0, 5, 10, 0.01, 0.11},    // northward, in 1 of 100 along, out 11 of 100
        {{-1, 2, 99, 7}, 0, 2.05, 10, 2.55, 0.01, 0.11},  // eastward and rising, the same fractions
        {{2, -1, 7, 99}, 2.05, 0, 2.55, 10, 0.01, 0.11},  // northward and leaning east
    };
    for (const auto& c : cases) {
        double x1, y1, x2, y2, t1, t2;
        ASSERT_TRUE(LINEINTERSECTSBOX(0, 0, 10, 10, c.s[0], c.s[1], c.s[2], c.s[3], x1, y1, x2, y2, t1, t2));
        EXPECT_DOUBLE_EQ(x1, c.x1);
        EXPECT_DOUBLE_EQ(y1, c.y1);
        EXPECT_DOUBLE_EQ(x2, c.x2);
        EXPECT_DOUBLE_EQ(y2, c.y2);
        EXPECT_DOUBLE_EQ(t1, c.t1);
        EXPECT_DOUBLE_EQ(t2, c.t2);
    }
}

// A view box at survey coordinates: a segment entering by its west edge
// is cut there (half of its 100 m lies west of the box), and a segment all
// but north-south (5 mm east over 20 m) is cut at the south and north
// edges, a quarter and three quarters along it, where it stands 1.25 and
// 3.75 mm east of its start.
TEST(LINEINTERSECTSBOX, ABoxAtSurveyCoordinates) {
    const double E = E0GeometryLibrary, N = N0GeometryLibrary;
    struct Case {
        double box[4], s[4];
        double x1, y1, x2, y2, t1, t2;
    } const cases[] = {
        {{E, N, E + 100, N + 100}, {E - 50, N + 50, E + 50, N + 50}, E, N + 50, E + 50, N + 50, 0.5, 1},
        {{E, N, E + 10, N + 10}, {E + 5, N - 5, E + 5.005, N + 15}, E + 5.00125, N, E + 5.00375, N + 10, 0.25, 0.75},
    };
    for (const auto& c : cases) {
        double x1, y1, x2, y2, t1, t2;
        ASSERT_TRUE(LINEINTERSECTSBOX(c.box[0], c.box[1], c.box[2], c.box[3], c.s[0], c.s[1], c.s[2], c.s[3], x1, y1,
                                      x2, y2, t1, t2));
        EXPECT_NEAR(x1, c.x1, 1e-9);
        EXPECT_NEAR(y1, c.y1, 1e-9);
        EXPECT_NEAR(x2, c.x2, 1e-9);
        EXPECT_NEAR(y2, c.y2, 1e-9);
        EXPECT_NEAR(t1, c.t1, 1e-12);
        EXPECT_NEAR(t2, c.t2, 1e-12);
    }
}

// A crossing that falls on an end of either segment is that end's own
// coordinate, not the value the line equation rounds to.
TEST(INTERSECTTWOCOORDLINES, ACrossingAtAnEndIsThatEndExactly) {
    double x = 0, y = 0;
    // C-D square through B: 0.1 + (0.1 - 0.7) would give 0.09999999999999998.
    ASSERT_TRUE(INTERSECTTWOCOORDLINES(0.1, 0.7, 0.7, 0.1, 0.7, -0.9, 0.7, 1.1, x, y));
    EXPECT_EQ(x, 0.7);
    EXPECT_EQ(y, 0.1);
    // C halfway along A-B: the crossing is C, not A + t (B - A).
    const double cx = 0.1 + (0.7 - 0.1) * 0.5, cy = 0.2 + (1.1 - 0.2) * 0.5;
    ASSERT_TRUE(INTERSECTTWOCOORDLINES(0.1, 0.2, 0.7, 1.1, cx, cy, cx + 1, cy + 3, x, y));
    EXPECT_EQ(x, cx);
    EXPECT_EQ(y, cy);
}

TEST(CALCSLOPEANDINTERCEPT, SlopeInterceptAndVertical) {
    double m = 0, c = 0;
    CALCSLOPEANDINTERCEPT(2, 5, 4, 9, m, c);  // y = 2x + 1
    EXPECT_EQ(m, 2);
    EXPECT_EQ(c, 1);
    CALCSLOPEANDINTERCEPT(-3, 4, 3, 1, m, c);  // y = -x/2 + 2.5
    EXPECT_EQ(m, -0.5);
    EXPECT_EQ(c, 2.5);
    CALCSLOPEANDINTERCEPT(3, 1, 3, 8, m, c);
    EXPECT_EQ(m, 1e20);
    EXPECT_EQ(c, 3);
}

TEST(Rotations, ClockwiseAndAnticlockwise) {
    double x, y;
    ROTATEXYCLOCKWISEAROUNDAB(E0GeometryLibrary + 1, N0GeometryLibrary, HALF_PI, E0GeometryLibrary, N0GeometryLibrary, x, y);
    EXPECT_NEAR(x, E0GeometryLibrary, 1e-9);
    EXPECT_NEAR(y, N0GeometryLibrary - 1, 1e-9);
    ROTATEXYCLOCKWISEAROUNDAB(0, 1, PI / 6, 0, 0, x, y);  // north turns like a bearing
    EXPECT_NEAR(x, 0.5, 1e-12);
    EXPECT_NEAR(y, std::sqrt(3.0) / 2, 1e-12);
    ROTATEXYAROUNDAB(1, 0, HALF_PI, 0, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
    // On a page with y down, -PI/2 maps (dx, dy) to (dy, -dx).
    ROTATEXYAROUNDAB(3, 5, -HALF_PI, 0, 0, x, y);
    EXPECT_NEAR(x, 5, 1e-12);
    EXPECT_NEAR(y, -3, 1e-12);
    // About a survey point: 2 east of it turned 30 degrees anticlockwise
    // stands 2 cos 30 = 1.732 east and 2 sin 30 = 1 north of it.
    ROTATEXYAROUNDAB(E0GeometryLibrary + 2, N0GeometryLibrary, PI / 6, E0GeometryLibrary, N0GeometryLibrary, x, y);
    EXPECT_NEAR(x, E0GeometryLibrary + std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(y, N0GeometryLibrary + 1, 1e-9);
}

TEST(FNLINEANGLE, AnticlockwiseFromFirstRayToSecond) {
    EXPECT_NEAR(FNLINEANGLE(1, 0, 0, 0, 0, 1), HALF_PI, 1e-12);
    EXPECT_NEAR(FNLINEANGLE(0, 1, 0, 0, 1, 0), 3 * HALF_PI, 1e-12);
    EXPECT_NEAR(FNLINEANGLE(1, 0, 0, 0, -1, 0), PI, 1e-12);
    EXPECT_EQ(FNLINEANGLE(0, 0, 0, 0, 1, 0), 0.0);
    EXPECT_EQ(FNLINEANGLE(0, 0, 0, 0, -1, 0), 0.0);  // the first ray has no length
    EXPECT_EQ(FNLINEANGLE(1, 0, 0, 0, 0, 0), 0.0);   // the second ray has no length
    // Half a radian, under one: not taken a whole turn on.
    EXPECT_NEAR(FNLINEANGLE(1, 0, 0, 0, std::cos(0.5), std::sin(0.5)), 0.5, 1e-12);
    EXPECT_EQ(FNLINEANGLE(5, 0, 0, 0, 10, 0), 0.0);  // both rays east: no turn, not a whole one
    // At a corner away from the origin.
    EXPECT_NEAR(FNLINEANGLE(E0GeometryLibrary + 1, N0GeometryLibrary, E0GeometryLibrary, N0GeometryLibrary,
                            E0GeometryLibrary, N0GeometryLibrary + 1),
                HALF_PI, 1e-9);
    EXPECT_NEAR(FNLINEANGLE(E0GeometryLibrary, N0GeometryLibrary + 2, E0GeometryLibrary, N0GeometryLibrary,
                            E0GeometryLibrary + 2, N0GeometryLibrary + 2),
                7 * PI / 4, 1e-9);
    // Both rays west, a hair either side of the axis: the arc tangents are -pi
    // and +pi, a difference of the full 2 pi that is still a turn of 0 (not one
    // or two whole turns).
    EXPECT_NEAR(FNLINEANGLE(-1, -1e-16, 0, 0, -1, 1e-16), 0, 1e-12);
}

TEST(Measures, ArcsineInterpolationDistancesAreas) {
    EXPECT_NEAR(FNASN(0.5), PI / 6, 1e-12);
    EXPECT_EQ(FNASN(1.0000001), HALF_PI);
    EXPECT_EQ(FNASN(-2.0), -HALF_PI);
    // The arcsine is odd, also at the ends of its domain.
    EXPECT_EQ(FNASN(-1.0), -FNASN(1.0));
    EXPECT_EQ(FNASN(1.0), HALF_PI);
    // A hair beyond either end, as rounding leaves a chord of twice the radius.
    EXPECT_EQ(FNASN(-1.0000001), -HALF_PI);
    EXPECT_EQ(FNASN(-1.05), -HALF_PI);
    EXPECT_EQ(FNINTERPOLATEY(0, 10, 4, 30, 1), 15);
    EXPECT_EQ(FNINTERPOLATEY(2, 10, 2, 30, 1), 10);
    // Chainage 103 on a string from (101, 42.5) to (105, 40.5): level 41.5.
    EXPECT_EQ(FNINTERPOLATEY(101, 42.5, 105, 40.5, 103), 41.5);
    // Beyond the two points the line runs on: at 107, 39.5.
    EXPECT_EQ(FNINTERPOLATEY(101, 42.5, 105, 40.5, 107), 39.5);
    // The arcsine of exactly 1 and -1 is the library's own quarter turn.
    EXPECT_EQ(FNASN(1.0), HALF_PI);
    EXPECT_EQ(FNASN(-1.0), -HALF_PI);
    EXPECT_EQ(FN3DDISTANCE(0, 0, 0, 2, 3, 6), 7);
    double x, y;
    INTERPOLATEALONGLINE(E0GeometryLibrary, N0GeometryLibrary, E0GeometryLibrary + 3, N0GeometryLibrary + 4, 10, x, y);
    EXPECT_NEAR(x, E0GeometryLibrary + 6, 1e-9);
    EXPECT_NEAR(y, N0GeometryLibrary + 8, 1e-9);
    EXPECT_TRUE(ARELINESPARALLEL(0.3, 0.3 + PI, 1e-9));
    EXPECT_FALSE(ARELINESPARALLEL(0.3, 0.4, 1e-9));
    EXPECT_EQ(CALCTRIPLANAREA(0, 0, 0, 4, 3, 0), 6);
    EXPECT_EQ(CALCTRISURFACEAREA(0, 0, 0, 4, 0, 0, 0, 0, 3), 6);
    std::vector<PlanXY> square = {{E0GeometryLibrary, N0GeometryLibrary}, {E0GeometryLibrary + 4, N0GeometryLibrary}, {E0GeometryLibrary + 4, N0GeometryLibrary + 2}, {E0GeometryLibrary, N0GeometryLibrary + 2}};
    CALCCENTROID(square, 0, 3, x, y);
    EXPECT_NEAR(x, E0GeometryLibrary + 2, 1e-9);
    EXPECT_NEAR(y, N0GeometryLibrary + 1, 1e-9);
    EXPECT_TRUE(TRIANGLEINBOX(-1, -1, 5, 5, 0, 5, 0, 0, 10, 10));
    EXPECT_FALSE(TRIANGLEINBOX(11, 11, 15, 15, 12, 19, 0, 0, 10, 10));
    // A triangle touching the box's right or top edge with one corner counts.
    EXPECT_TRUE(TRIANGLEINBOX(10, 0, 15, 5, 12, 8, 0, 0, 10, 10));
    EXPECT_TRUE(TRIANGLEINBOX(0, 10, 5, 15, 3, 12, 0, 0, 10, 10));
    EXPECT_TRUE(TRIANGLEINBOX(-5, 0, 0, 5, -3, 8, 0, 0, 10, 10));  // the left edge
    EXPECT_TRUE(TRIANGLEINBOX(0, -5, 5, 0, 3, -8, 0, 0, 10, 10));  // the bottom edge
    EXPECT_FALSE(TRIANGLEINBOX(10.001, 0, 15, 5, 12, 8, 0, 0, 10, 10));
    // Points with no length between them: the first, not a division by 0.
    INTERPOLATEALONGLINE(E0GeometryLibrary, N0GeometryLibrary, E0GeometryLibrary, N0GeometryLibrary, 5, x, y);
    EXPECT_EQ(x, E0GeometryLibrary);
    EXPECT_EQ(y, N0GeometryLibrary);
    // Bearings a hair short of opposite are parallel; beyond the tolerance not.
    EXPECT_TRUE(ARELINESPARALLEL(0.3, 0.3 + PI - 1e-10, 1e-9));
    EXPECT_FALSE(ARELINESPARALLEL(0.3, 0.3 + PI - 1e-8, 1e-9));
    // A polygon without area: the mean of its points.
    std::vector<PlanXY> line = {{E0GeometryLibrary, N0GeometryLibrary}, {E0GeometryLibrary + 2, N0GeometryLibrary + 1},
                                {E0GeometryLibrary + 4, N0GeometryLibrary + 2}};
    CALCCENTROID(line, 0, 2, x, y);
    EXPECT_NEAR(x, E0GeometryLibrary + 2, 1e-9);
    EXPECT_NEAR(y, N0GeometryLibrary + 1, 1e-9);
    // The same for a range that starts further in: points 1 and 2 only,
    // mean (E0 + 3, N0 + 1.5).
    CALCCENTROID(line, 1, 2, x, y);
    EXPECT_NEAR(x, E0GeometryLibrary + 3, 1e-9);
    EXPECT_NEAR(y, N0GeometryLibrary + 1.5, 1e-9);
    // A lopsided quadrilateral, by its two triangles from the first corner:
    // (0,0),(4,0),(4,2) of area 4 about (8/3, 2/3) and (0,0),(4,2),(1,6) of
    // area 11 about (5/3, 8/3): (87/45, 96/45) over the area of 15.
    const std::vector<PlanXY> plot = {{E0GeometryLibrary, N0GeometryLibrary},
                                      {E0GeometryLibrary + 4, N0GeometryLibrary},
                                      {E0GeometryLibrary + 4, N0GeometryLibrary + 2},
                                      {E0GeometryLibrary + 1, N0GeometryLibrary + 6}};
    CALCCENTROID(plot, 0, 3, x, y);
    EXPECT_NEAR(x, E0GeometryLibrary + 87.0 / 45, 1e-9);
    EXPECT_NEAR(y, N0GeometryLibrary + 96.0 / 45, 1e-9);
}
