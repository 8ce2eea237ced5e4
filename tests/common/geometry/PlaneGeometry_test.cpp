#include "common/geometry/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;

namespace {

// Survey-sized origin: precision is lost here first.
constexpr double E0PlaneGeometry = 400123.456;
constexpr double N0PlaneGeometry = 300987.654;

int errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(PlaneGeometryConstants, DeriveFromTheFifteenDigitPi) {
    EXPECT_EQ(PI, 3.14159265358979);
    EXPECT_EQ(HALF_PI, 1.570796326794895);
    EXPECT_EQ(THREE_HALF_PI, 9.42477796076937 / 2);
    EXPECT_EQ(TWO_PI, 2 * PI);
    EXPECT_EQ(RAD_TO_DEG, 180 / PI);
    EXPECT_EQ(RAD_TO_GRAD, 200 / PI);
    EXPECT_EQ(DEG_TO_RAD, PI / 180);
    EXPECT_EQ(GRAD_TO_RAD, PI / 200);
}

TEST(Join, BearingsInEveryQuadrantAndOnTheAxes) {
    struct Case {
        const char* name;
        double dE, dN, bearing;
        bool exact;
    };
    const Case cases[] = {
        {"north", 0, 5, 0.0, true},
        {"east", 5, 0, HALF_PI, true},
        {"south", 0, -5, PI, true},
        {"west", -5, 0, THREE_HALF_PI, true},
        {"north-east", 3, 3, PI / 4, false},
        {"south-east", 3, -3, 3 * PI / 4, false},
        {"south-west", -3, -3, 5 * PI / 4, false},
        {"north-west", -3, 3, 7 * PI / 4, false},
        {"just west of north", -1e-9, 100, TWO_PI - 1e-11, false},
    };
    for (const auto& c : cases) {
        for (double base : {0.0, 1.0}) {
            const double e1 = base * E0PlaneGeometry, n1 = base * N0PlaneGeometry;
            double b = -1, d = -1;
            Join(e1, n1, e1 + c.dE, n1 + c.dN, b, d);
            SCOPED_TRACE(std::string(c.name) + (base ? " at survey coordinates" : ""));
            if (c.exact) EXPECT_EQ(b, c.bearing);
            else EXPECT_NEAR(b, c.bearing, 1e-9);
            EXPECT_GE(b, 0.0);
            EXPECT_LT(b, TWO_PI);
            EXPECT_NEAR(d, std::hypot(c.dE, c.dN), 1e-9);
        }
    }
}

TEST(Join, SamePointGivesEastAndZeroDistance) {
    double b, d;
    Join(E0PlaneGeometry, N0PlaneGeometry, E0PlaneGeometry, N0PlaneGeometry, b, d);
    EXPECT_EQ(b, HALF_PI);
    EXPECT_EQ(d, 0.0);
}

TEST(Polar, AxisBearingsMoveExactlyAlongTheAxis) {
    struct Case {
        double bearing, dE, dN;
    };
    const Case cases[] = {{0.0, 0, 12.5}, {HALF_PI, 12.5, 0}, {PI, 0, -12.5}, {THREE_HALF_PI, -12.5, 0}};
    for (const auto& c : cases) {
        for (double e : {0.0, 7.25, E0PlaneGeometry}) {
            double x, y;
            Polar(e, 5.0, c.bearing, 12.5, x, y);
            EXPECT_EQ(x, e + c.dE) << c.bearing;
            EXPECT_EQ(y, 5.0 + c.dN) << c.bearing;
        }
    }
}

TEST(Polar, JoinThenPolarReproducesTheEndPoint) {
    const double ends[][2] = {{0, 37.1}, {37.1, 0}, {0, -37.1}, {-37.1, 0}, {12.3, 45.6},
                              {-12.3, 45.6}, {12.3, -45.6}, {-12.3, -45.6}};
    for (const auto& d : ends) {
        double b, len, x, y;
        Join(E0PlaneGeometry, N0PlaneGeometry, E0PlaneGeometry + d[0], N0PlaneGeometry + d[1], b, len);
        Polar(E0PlaneGeometry, N0PlaneGeometry, b, len, x, y);
        if (d[0] == 0 || d[1] == 0) {
            EXPECT_EQ(x, E0PlaneGeometry + d[0]);
            EXPECT_EQ(y, N0PlaneGeometry + d[1]);
        } else {
            EXPECT_NEAR(x, E0PlaneGeometry + d[0], 1e-9);
            EXPECT_NEAR(y, N0PlaneGeometry + d[1], 1e-9);
        }
    }
}

TEST(Polar, NegativeDistanceGoesBackwards) {
    double x, y;
    Polar(10, 10, HALF_PI, -4, x, y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 10);
}

TEST(SafeSqrt, TinyNegativesAreZeroAndRealNegativesRaiseError5) {
    EXPECT_EQ(SafeSqrt(-1e-15), 0.0);
    EXPECT_EQ(SafeSqrt(9.0), 3.0);
    EXPECT_EQ(errorNumberOf([] { SafeSqrt(-1e-10); }), 5);
}

TEST(IntersectLines, Cases) {
    struct Case {
        const char* name;
        double e1, n1, b1, e2, n2, b2;
        bool ok;
        double e, n;
    };
    const Case cases[] = {
        {"north-south meets east-west exactly", 3, -50, 0.0, -20, 7, HALF_PI, true, 3, 7},
        {"east-west first", -20, 7, THREE_HALF_PI, 3, -50, PI, true, 3, 7},
        // An east-west line and a north-easterly one through the origin meet
        // where the latter reaches the former's northing.
        {"east-west meets a diagonal", -20, 10, HALF_PI, 0, 0, PI / 4, true, 10, 10},
        {"diagonal meets east-west", 0, 0, PI / 4, -20, 10, HALF_PI, true, 10, 10},
        {"parallel", 0, 0, PI / 4, 0, 10, PI / 4, false, 1e20, 1e20},
        {"both east-west", 0, 0, HALF_PI, 0, 10, THREE_HALF_PI, false, 1e20, 1e20},
        // One north-south line given twice has no single crossing.
        {"the same north-south line twice", 3, 0, 0.0, 3, 5, 0.0, false, 1e20, 1e20},
        {"diagonals", 0, 0, PI / 4, 10, 0, 7 * PI / 4, true, 5, 5},
        // Tangents equal and opposite are no parallel: E = N / 2 meets E = 10 - N / 2.
        {"mirrored slopes", 0, 0, std::atan(0.5), 10, 0, -std::atan(0.5), true, 5, 10},
        // Far crossings are refused in every direction, east and west alike.
        {"crossing far east refused", 0, 0, std::atan(3.0), 150000, 0, 0.0, false, 1e20, 1e20},
        {"crossing far west refused", 0, 0, PI + std::atan(3.0), -150000, 0, 0.0, false, 1e20, 1e20},
        {"crossing just within reach west", 0, 0, PI + std::atan(3.0), -90000, 0, 0.0, true, -90000, -30000},
        {"crossing far south refused", 0, 0, PI / 4, 0, -300000, 3 * PI / 4, false, 1e20, 1e20},
        // The reach is 100 km: a crossing exactly that far north is kept.
        {"crossing exactly at the reach kept", 0, 0, 0.0, 0, 100000, PI / 4, true, 0, 100000},
        // Tangents 0 and 1e-15 (tan of so small an angle is the angle itself):
        // exactly the parallel tolerance apart is not parallel, and two lines
        // through one point meet there.
        {"tangents exactly the tolerance apart meet", 5, 7, 0.0, 5, 7, 1e-15, true, 5, 7},
    };
    for (const auto& c : cases) {
        double e = 0, n = 0;
        EXPECT_EQ(IntersectLines(c.e1, c.n1, c.b1, c.e2, c.n2, c.b2, e, n), c.ok) << c.name;
        EXPECT_NEAR(e, c.e, 1e-6) << c.name;
        EXPECT_NEAR(n, c.n, 1e-6) << c.name;
    }
}

// An east-west line, due east or due west and first or second, gives the
// crossing its own northing bit for bit: no tangent of a quarter turn (some
// 1e14 to 1e16, not infinite) enters the sum.
TEST(IntersectLines, AnEastWestLineGivesItsNorthingExactly) {
    const struct {
        double e1, n1, b1, e2, n2, b2, n;
    } cases[] = {
        {3, -50, 0.0, -20, 7.3, HALF_PI, 7.3},
        {3, -50, 0.0, -20, 7.3, THREE_HALF_PI, 7.3},
        {-20, 7.3, HALF_PI, 3, -50, PI, 7.3},
        {-20, 7.3, THREE_HALF_PI, 3, -50, PI, 7.3},
    };
    for (const auto& c : cases) {
        double e = 0, n = 0;
        ASSERT_TRUE(IntersectLines(c.e1, c.n1, c.b1, c.e2, c.n2, c.b2, e, n));
        EXPECT_EQ(n, c.n) << c.b1 << " " << c.b2;
        EXPECT_NEAR(e, 3, 1e-9);
    }
}

TEST(IntersectLines, KeepsPrecisionAtSurveyCoordinates) {
    double e, n;
    ASSERT_TRUE(IntersectLines(E0PlaneGeometry, N0PlaneGeometry, PI / 4, E0PlaneGeometry + 10, N0PlaneGeometry, 7 * PI / 4, e, n));
    EXPECT_NEAR(e, E0PlaneGeometry + 5, 1e-8);
    EXPECT_NEAR(n, N0PlaneGeometry + 5, 1e-8);
}

TEST(CircleThroughThreePoints, Cases) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2, x3, y3;
        bool ok;
        double cx, cy, r;
    };
    const Case cases[] = {
        {"general", 0, 10, 10, 0, 0, -10, true, 0, 0, 10},
        // Chords parallel to an axis are ordinary circles.
        {"vertical first chord", 0, 0, 0, 10, 10, 0, true, 5, 5, std::sqrt(50.0)},
        {"horizontal first chord", 0, 0, 10, 0, 10, 10, true, 5, 5, std::sqrt(50.0)},
        {"collinear", 0, 0, 5, 5, 10, 10, false, -1, -1, -1},
        {"nearly collinear", 0, 0, 10, 0, 5, 0.00005, false, -1, -1, -1},
        {"two points together", 0, 0, 0.0005, 0, 5, 5, false, -1, -1, -1},
        // Half a millimetre apart, square to the chord from the first point.
        {"last two points together", 0, 0, 5, 5, 5.00035, 4.99965, false, -1, -1, -1},
        {"first and last together", 0, 0, 5, 5, 0.00035, -0.00035, false, -1, -1, -1},
        // Exactly a millimetre apart is still together.
        {"last two a millimetre apart", 0, 0, 10, 0, 10, 0.001, false, -1, -1, -1},
        {"first two a millimetre apart", 0, 0, 0.001, 0, 0.0005, 5, false, -1, -1, -1},
        {"first and last a millimetre apart", 0, 0, 5, 5, 0, 0.001, false, -1, -1, -1},
        // The third point exactly 0.0001 off a chord of 1 is still in line.
        {"third point exactly the tolerance off the line", 0, 0, 1, 0, 0.5, 0.0001, false, -1, -1, -1},
    };
    for (const auto& c : cases) {
        double cx = -1, cy = -1, r = -1;
        EXPECT_EQ(CircleThroughThreePoints(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, cx, cy, r), c.ok)
            << c.name;
        EXPECT_NEAR(cx, c.cx, 1e-9) << c.name;
        EXPECT_NEAR(cy, c.cy, 1e-9) << c.name;
        EXPECT_NEAR(r, c.r, 1e-9) << c.name;
    }
}

TEST(CircleThroughThreePoints, KeepsPrecisionAtSurveyCoordinates) {
    double cx, cy, r;
    ASSERT_TRUE(CircleThroughThreePoints(E0PlaneGeometry, N0PlaneGeometry + 25, E0PlaneGeometry + 25, N0PlaneGeometry, E0PlaneGeometry, N0PlaneGeometry - 25, cx, cy, r));
    EXPECT_NEAR(cx, E0PlaneGeometry, 1e-8);
    EXPECT_NEAR(cy, N0PlaneGeometry, 1e-8);
    EXPECT_NEAR(r, 25, 1e-8);
}

TEST(IntersectBySlopes, Cases) {
    struct Case {
        const char* name;
        double a[4], b[4];
        bool found;
        double x, y;
    };
    const Case cases[] = {
        {"crossing", {0, 0, 10, 10}, {0, 10, 10, 0}, true, 5, 5},
        {"A vertical", {5, -5, 5, 5}, {0, 0, 10, 2}, true, 5, 1},
        {"B vertical", {0, 0, 10, 2}, {5, -5, 5, 5}, true, 5, 1},
        // A rises 0.2 a metre from (2, 1): at x = 7 it is at 1 + 0.2 * 5 = 2.
        {"B vertical, A away from the origin", {2, 1, 12, 3}, {7, -5, 7, 5}, true, 7, 2},
        {"touching at an end", {0, 0, 10, 10}, {10, 10, 20, 0}, true, 10, 10},
        {"lines cross outside B", {0, 0, 10, 10}, {20, 0, 30, -10}, false, 10, 10},
        {"parallel keeps A1", {1, 2, 11, 12}, {0, 5, 10, 15}, false, 1, 2},
        {"both vertical keeps A1", {1, 2, 1, 12}, {3, 5, 3, 15}, false, 1, 2},
        // Only a slope above 1e8 stands for a vertical segment: A rises 1e8 in
        // 1, so it meets the level line y = 5e7 halfway along, at x = 0.5.
        {"slope of exactly 1e8 is not vertical", {0, 0, 1, 1e8}, {-1, 5e7, 2, 5e7}, true, 0.5, 5e7},
        {"B's slope of exactly 1e8 is not vertical", {-1, 5e7, 2, 5e7}, {0, 0, 1, 1e8}, true, 0.5, 5e7},
    };
    for (const auto& c : cases) {
        double x = -1, y = -1;
        bool found = !c.found;
        IntersectBySlopes(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3], x, y, found);
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_NEAR(x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(y, c.y, 1e-9) << c.name;
    }
}

TEST(IntersectBySlopes, KeepsPrecisionAtSurveyCoordinates) {
    double x, y;
    bool found;
    IntersectBySlopes(E0PlaneGeometry, N0PlaneGeometry, E0PlaneGeometry + 10, N0PlaneGeometry + 7, E0PlaneGeometry, N0PlaneGeometry + 7, E0PlaneGeometry + 10, N0PlaneGeometry, x, y, found);
    EXPECT_TRUE(found);
    EXPECT_NEAR(x, E0PlaneGeometry + 5, 1e-7);
    EXPECT_NEAR(y, N0PlaneGeometry + 3.5, 1e-7);
}

TEST(ArcCos, ToleratesRoundingAtTheEndsAndRaisesBeyond) {
    EXPECT_EQ(ArcCos(1 + 5e-10), 0.0);
    EXPECT_EQ(ArcCos(-1 - 5e-10), PI);
    EXPECT_NEAR(ArcCos(0.5), PI / 3, 1e-12);
    EXPECT_NEAR(ArcCos(0.0), HALF_PI, 1e-15);
    EXPECT_EQ(errorNumberOf([] { ArcCos(1.001); }), 5);
}

TEST(InterpolateAlong, UsesStraightDistanceAndCopesWithOnePoint) {
    double v;
    InterpolateAlong(0, 0, 10, 10, 0, 20, 5, 0, v);
    EXPECT_EQ(v, 15);
    InterpolateAlong(0, 0, 10, 10, 0, 20, 0, 5, v);  // off the line: distance from P0
    EXPECT_EQ(v, 15);
    InterpolateAlong(3, 4, 10, 3, 4, 99, 3, 4, v);
    EXPECT_EQ(v, 10);
    InterpolateAlong(3, 4, 10, 3, 4, 99, 3, 5, v);
    EXPECT_EQ(v, 10 + 1e10);
}

TEST(AngleArithmetic, NormaliseAndDifference) {
    EXPECT_NEAR(AngleDifference(0.1, TWO_PI - 0.1), 0.2, 1e-12);
    EXPECT_NEAR(AngleDifference(TWO_PI - 0.1, 0.1), 0.2, 1e-12);
    EXPECT_NEAR(NormaliseAngle(0.1, 0.2), TWO_PI - 0.1, 1e-12);
    EXPECT_NEAR(NormaliseAngle(0.2, 0.1), 0.1, 1e-12);
    EXPECT_NEAR(NormaliseAngle(7.0, 0.0), 7.0 - TWO_PI, 1e-12);
    EXPECT_NEAR(AngleDifference(0.0, PI), PI, 1e-12);
    EXPECT_NEAR(AngleDifference(1.0, 1.0 + 3 * TWO_PI), 0.0, 1e-9);
}

TEST(TriangleCentroid, IsTheMeanOfTheCorners) {
    double x, y;
    TriangleCentroid(0, 0, 6, 0, 0, 9, x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
    // (1 + 7 + 4) / 3 and (2 + 5 + 11) / 3.
    TriangleCentroid(1, 2, 7, 5, 4, 11, x, y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 6);
}

TEST(MaxOfMinOf, EqualValuesGiveTheSecondAndTextIgnoresCase) {
    EXPECT_EQ(MaxOf(3, 5), 5);
    EXPECT_EQ(MinOf(3.5, 2.5), 2.5);
    EXPECT_EQ(MaxOf(std::string_view("abc"), std::string_view("ABC")), "ABC");
    EXPECT_EQ(MinOf(std::string_view("abc"), std::string_view("ABC")), "ABC");
    EXPECT_EQ(MaxOf(std::string_view("b"), std::string_view("A")), "b");
    int a = 1, b = 2;
    SwapValues(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(AlongAndOffsetFromLine, RightIsPositive) {
    double along, offset;
    AlongAndOffsetFromLine(E0PlaneGeometry, N0PlaneGeometry, 0.0, E0PlaneGeometry + 2, N0PlaneGeometry + 50, along, offset);
    EXPECT_NEAR(along, 50, 1e-9);
    EXPECT_NEAR(offset, 2, 1e-9);
    AlongAndOffsetFromLine(E0PlaneGeometry, N0PlaneGeometry, HALF_PI, E0PlaneGeometry + 30, N0PlaneGeometry + 4, along, offset);
    EXPECT_NEAR(along, 30, 1e-9);
    EXPECT_NEAR(offset, -4, 1e-9);
}
