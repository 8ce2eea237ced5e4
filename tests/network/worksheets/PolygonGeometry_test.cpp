#include "network/worksheets/PolygonGeometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include <vector>

#include "common/geometry/GeometryConstants.h"
#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;

namespace {
constexpr double E0PolygonGeometry = 400000.0;
constexpr double N0PolygonGeometry = 300000.0;

const std::vector<PlanXY> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
}  // namespace

TEST(PointInPolygon, SquareWithVertexRules) {
    struct Case {
        const char* name;
        double x, y;
        bool plain, ex;
    };
    const Case cases[] = {
        {"centre", 5, 5, true, true},
        {"outside east", 15, 5, false, false},
        {"outside west", -5, 5, false, false},
        {"vertex (0,0)", 0, 0, true, true},
        {"vertex (10,10)", 10, 10, false, true},
        {"vertex (10,0)", 10, 0, false, true},
        {"vertex (0,10)", 0, 10, false, true},
        {"left edge", 0, 5, true, true},
        {"right edge", 10, 5, false, false},
        {"a unit below vertex (10,0)", 10, -1, false, false},
        // Level with the top edge but off the square: not at a vertex.
        {"level with the top, west", -1, 10, false, false},
        {"level with the top, east", 15, 10, false, false},
    };
    std::vector<double> xs, ys;
    for (const auto& p : kSquare) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    for (const auto& c : cases) {
        EXPECT_EQ(PointInPolygon(kSquare, 4, false, 0, 0, 0, 0, c.x, c.y), c.plain) << c.name;
        EXPECT_EQ(PointInPolygonEx(kSquare, 4, false, 0, 0, 0, 0, c.x, c.y), c.ex) << c.name;
        EXPECT_EQ(PointInPolygonXY(xs, ys, 4, false, 0, 0, 0, 0, c.x, c.y), c.ex) << c.name;
    }
}

TEST(PointInPolygon, BoxPretestTooFewPointsAndBadCounts) {
    // The box decides first; each of its edges passes.
    const std::vector<double> xs = {0, 10, 10, 0}, ys = {0, 0, 10, 10};
    struct Box {
        double minX, minY, maxX, maxY;
        bool in;
    };
    const Box boxes[] = {{6, 0, 10, 10, false}, {0, 6, 10, 10, false}, {0, 0, 4, 10, false},
                         {0, 0, 10, 4, false},  {5, 5, 10, 10, true},  {0, 0, 5, 5, true}};
    for (const Box& b : boxes) {
        EXPECT_EQ(PointInPolygon(kSquare, 4, true, b.minX, b.minY, b.maxX, b.maxY, 5, 5), b.in);
        EXPECT_EQ(PointInPolygonEx(kSquare, 4, true, b.minX, b.minY, b.maxX, b.maxY, 5, 5), b.in);
        EXPECT_EQ(PointInPolygonXY(xs, ys, 4, true, b.minX, b.minY, b.maxX, b.maxY, 5, 5), b.in);
        // Without the box the square alone decides.
        EXPECT_TRUE(PointInPolygonXY(xs, ys, 4, false, b.minX, b.minY, b.maxX, b.maxY, 5, 5));
    }
    EXPECT_FALSE(PointInPolygonEx(kSquare, 1, false, 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(PointInPolygonXY(xs, ys, 1, false, 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(PointInPolygon(kSquare, 0, false, 0, 0, 0, 0, 5, 5));
    EXPECT_FALSE(PointInPolygonXY(xs, ys, 0, false, 0, 0, 0, 0, 5, 5));
    // Two points are the least that is tested: a point on one of them is
    // inside by the vertex rule.
    EXPECT_TRUE(PointInPolygonEx(kSquare, 2, false, 0, 0, 0, 0, 10, 0));
    EXPECT_TRUE(PointInPolygonXY(xs, ys, 2, false, 0, 0, 0, 0, 10, 0));
    // A count beyond the points given is a subscript fault, in every layout.
    const std::vector<double> fiveXs = {0, 10, 10, 0, 0};
    const std::function<void()> beyond[] = {
        [] { PointInPolygon(kSquare, 5, false, 0, 0, 0, 0, 5, 5); },
        [] { PointInPolygonEx(kSquare, 5, false, 0, 0, 0, 0, 5, 5); },
        [&] { PointInPolygonXY(xs, ys, 5, false, 0, 0, 0, 0, 5, 5); },
        [&] { PointInPolygonXY(fiveXs, ys, 5, false, 0, 0, 0, 0, 5, 5); },
        [&] { PointInPolygonXY(ys, fiveXs, 5, false, 0, 0, 0, 0, 5, 5); },
        [] {
            double a, b, c, d;
            bool ok;
            PointsExtents(kSquare, 5, a, b, c, d, ok);
        },
    };
    for (const auto& call : beyond) {
        try {
            call();
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
        }
    }
}

TEST(PointInPolygon, ConcaveLassoAtSurveyCoordinates) {
    // A "U": the notch is outside.
    const std::vector<PlanXY> u = {{E0PolygonGeometry, N0PolygonGeometry},         {E0PolygonGeometry + 30, N0PolygonGeometry},     {E0PolygonGeometry + 30, N0PolygonGeometry + 30},
                                   {E0PolygonGeometry + 20, N0PolygonGeometry + 30}, {E0PolygonGeometry + 20, N0PolygonGeometry + 10}, {E0PolygonGeometry + 10, N0PolygonGeometry + 10},
                                   {E0PolygonGeometry + 10, N0PolygonGeometry + 30}, {E0PolygonGeometry, N0PolygonGeometry + 30}};
    double minX, minY, maxX, maxY;
    bool ok = false;
    PointsExtents(u, 8, minX, minY, maxX, maxY, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(minX, E0PolygonGeometry);
    EXPECT_EQ(maxY, N0PolygonGeometry + 30);
    struct Case {
        double dx, dy;
        bool in;
    };
    const Case cases[] = {{5, 25, true},  {15, 25, false}, {25, 25, true}, {15, 5, true},
                          {15, 10.000001, false}, {15, 9.999999, true}, {31, 5, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(PointInPolygonEx(u, 8, true, minX, minY, maxX, maxY, E0PolygonGeometry + c.dx, N0PolygonGeometry + c.dy), c.in)
            << c.dx << "," << c.dy;
    }
}

TEST(PointsExtents, EmptyTableLeavesOutputsOthersSpanEveryPoint) {
    double a = 1, b = 2, c = 3, d = 4;
    bool ok = true;
    PointsExtents({}, 0, a, b, c, d, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(d, 4);
    // One point is its own extents; the first point counts like the others.
    const std::vector<PlanXY> one = {{E0PolygonGeometry, N0PolygonGeometry}};
    PointsExtents(one, 1, a, b, c, d, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(a, E0PolygonGeometry);
    EXPECT_EQ(d, N0PolygonGeometry);
    const std::vector<PlanXY> rising = {{0, 0}, {1, 1}, {2, 2}};
    PointsExtents(rising, 3, a, b, c, d, ok);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(d, 2);
    // Each extreme held by a different point, the second point included;
    // points beyond n play no part.
    const std::vector<PlanXY> scattered = {{3, 1}, {9, -4}, {-2, 6}, {4, 8}, {100, -100}};
    PointsExtents(scattered, 4, a, b, c, d, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, -4);
    EXPECT_EQ(c, 9);
    EXPECT_EQ(d, 8);
}

TEST(VertexAngle, InnerOrReflexBySideAndFlag) {
    // P1 north of P0. The line P1->P0 runs south, so its right hand is west:
    // P2 east of P0 is on its left, P2 west of P0 on its right.
    struct Case {
        double x2, y2;
        int16_t flag;
        double expected;
    };
    const Case cases[] = {
        {10, 0, 0, TWO_PI - HALF_PI}, {10, 0, -1, HALF_PI},  {10, 0, 1, TWO_PI - HALF_PI},
        {-10, 0, 0, HALF_PI},         {-10, 0, -1, TWO_PI - HALF_PI},
        {10, 10, -1, PI / 4},  // north-east of P0: an eighth of a turn from north
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(VertexAngle(E0PolygonGeometry, N0PolygonGeometry + 10, E0PolygonGeometry, N0PolygonGeometry, E0PolygonGeometry + c.x2, N0PolygonGeometry + c.y2, c.flag), c.expected, 1e-12)
            << c.x2 << " flag " << c.flag;
    }
    // P1 east of P0: the line P1->P0 runs west, its right hand is north, so
    // P2 north-east of P0 is on its right, an eighth of a turn from P1.
    EXPECT_NEAR(VertexAngle(E0PolygonGeometry + 10, N0PolygonGeometry, E0PolygonGeometry, N0PolygonGeometry,
                            E0PolygonGeometry + 10, N0PolygonGeometry + 10, 0),
                PI / 4, 1e-12);
    EXPECT_NEAR(VertexAngle(E0PolygonGeometry + 10, N0PolygonGeometry, E0PolygonGeometry, N0PolygonGeometry,
                            E0PolygonGeometry + 10, N0PolygonGeometry + 10, -1),
                TWO_PI - PI / 4, 1e-12);
    EXPECT_EQ(VertexAngle(1, 1, 1, 1, 5, 5, 0), 0.0);
    EXPECT_EQ(VertexAngle(0, 5, 1, 1, 1, 1, -1), 0.0);
}

TEST(IsTurnClockwise, ShortTurnAcrossNorth) {
    EXPECT_TRUE(IsTurnClockwise(6.2, 0.1));
    EXPECT_FALSE(IsTurnClockwise(0.1, 6.2));
    EXPECT_TRUE(IsTurnClockwise(1.0, 2.0));
    EXPECT_FALSE(IsTurnClockwise(2.0, 1.0));
    EXPECT_FALSE(IsTurnClockwise(1.0, 1.0));
    EXPECT_TRUE(IsTurnClockwise(0.0, PI));  // exactly half a turn: clockwise
}

TEST(PointInCircumcircle, InsideOutsideCollinearAtSurveyCoordinates) {
    auto test = [](double x4, double y4) {
        // Circle of radius 10 about (E0, N0).
        return PointInCircumcircle(E0PolygonGeometry + 10, N0PolygonGeometry, E0PolygonGeometry, N0PolygonGeometry + 10, E0PolygonGeometry - 10, N0PolygonGeometry, E0PolygonGeometry + x4, N0PolygonGeometry + y4);
    };
    EXPECT_EQ(test(0, 0), -1.0);
    EXPECT_EQ(test(0, -9.9999), -1.0);
    EXPECT_EQ(test(0, -10.0001), 0.0);
    EXPECT_EQ(test(20, 20), 0.0);
    EXPECT_EQ(PointInCircumcircle(0, 0, 1, 1, 2, 2, 100, -50), -1.0);
    // First chord vertical.
    EXPECT_EQ(PointInCircumcircle(0, 0, 0, 10, 10, 10, 5, 5), -1.0);
    EXPECT_EQ(PointInCircumcircle(0, 0, 0, 10, 10, 10, 20, 5), 0.0);  // 15 from the centre (5, 5)
    // Centre (5, 5), radius sqrt 50 = 7.071: 6.9 east of the centre is inside.
    EXPECT_EQ(PointInCircumcircle(0, 0, 0, 10, 10, 10, 11.9, 5), -1.0);
}

TEST(PointInCircumcircle, CircleWhoseCentreIsOffBothAxes) {
    // (0, 0), (8, 4) and (6, 8) lie on the circle of radius 5 about (3, 4),
    // worked by hand; a point strictly inside it is -1, on it or outside 0.
    struct Case {
        double x4, y4, expected;
    };
    const Case cases[] = {
        {8.5, 4, 0.0},    // 5.5 from the centre
        {-1.9, 4, -1.0},  // 4.9
        {3, -0.9, -1.0},  // 4.9
        {3, 9, 0.0},      // exactly on the circle
        {3, 4, -1.0},     // the centre
    };
    for (double shift : {0.0, 1.0}) {
        const double ox = shift * E0PolygonGeometry, oy = shift * N0PolygonGeometry;
        for (const Case& c : cases) {
            EXPECT_EQ(PointInCircumcircle(ox, oy, 8 + ox, 4 + oy, 6 + ox, 8 + oy, c.x4 + ox, c.y4 + oy), c.expected)
                << c.x4 << "," << c.y4 << " shift " << shift;
        }
    }
}

TEST(AnglesBothReflex, QuadrilateralCases) {
    // Convex quadrilateral 1-2-3-4 anticlockwise: angle 1-2-3 measured
    // anticlockwise from ray 2->1 to ray 2->3 is reflex at every corner.
    EXPECT_EQ(AnglesBothReflex(0, 0, 10, 0, 10, 10, 0, 10), -1.0);
    EXPECT_EQ(AnglesBothReflex(0, 0, 0, 10, 10, 10, 10, 0), 0.0);
    // A zero angle is not reflex; straight angles are left to FNLINEANGLE.
    EXPECT_EQ(AnglesBothReflex(10, 0, 0, 0, 5, 0, 5, -5), 0.0);
    EXPECT_EQ(AnglesBothReflex(0, 0, 5, 0, 10, 0, 5, 5) != 0,
              FNLINEANGLE(0, 0, 5, 0, 10, 0) > PI && FNLINEANGLE(10, 0, 5, 5, 0, 0) > PI);
}

TEST(AnglesBothReflex, AgreesWithTheAnglesAtSurveyCoordinates) {
    // The turn's sign stands in for the arc tangents only where they cannot
    // disagree; random and nearly straight corners at survey coordinates.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-50, 50);
    std::uniform_real_distribution<double> tiny(-1e-9, 1e-9);
    for (int i = 0; i < 20000; ++i) {
        double p[8];
        for (double& v : p) v = u(rng);
        if (i % 4 == 0) {  // P2 almost on the line P1-P3
            p[2] = (p[0] + p[4]) / 2 + tiny(rng);
            p[3] = (p[1] + p[5]) / 2 + tiny(rng);
        }
        for (int k = 0; k < 8; k += 2) p[k] += E0PolygonGeometry, p[k + 1] += N0PolygonGeometry;
        const bool expected = FNLINEANGLE(p[0], p[1], p[2], p[3], p[4], p[5]) > PI &&
                              FNLINEANGLE(p[4], p[5], p[6], p[7], p[0], p[1]) > PI;
        EXPECT_EQ(AnglesBothReflex(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]) != 0, expected) << i;
    }
}

TEST(LevelInTriangle, PlaneThroughTheCornersEvenWhenObtuse) {
    // z = 2 + 0.5x - 0.25y relative to (E0, N0).
    auto z = [](double x, double y) { return 2 + 0.5 * (x - E0PolygonGeometry) - 0.25 * (y - N0PolygonGeometry); };
    const std::vector<double> X = {0, E0PolygonGeometry, E0PolygonGeometry + 20, E0PolygonGeometry + 5, E0PolygonGeometry + 40, E0PolygonGeometry + 1};
    const std::vector<double> Y = {0, N0PolygonGeometry, N0PolygonGeometry + 1, N0PolygonGeometry + 15, N0PolygonGeometry, N0PolygonGeometry + 2};
    std::vector<double> Z(X.size());
    for (size_t i = 0; i < X.size(); ++i) Z[i] = z(X[i], Y[i]);
    // Triangle 1 acute, 2 obtuse at its second corner, 3 repeated vertex, 4 bad vertex.
    const std::vector<std::array<int32_t, 3>> tri = {{0, 0, 0}, {1, 2, 3}, {1, 5, 4},
                                                     {2, 2, 3}, {1, 2, 99}, {99, 99, 3}};
    struct Case {
        int32_t t;
        double x, y;
    };
    const Case cases[] = {{1, 8, 5}, {1, 1, 1}, {1, 19, 1.2}, {2, 20, 1}, {2, 2, 1.5}, {2, 39, 0.05}};
    for (const auto& c : cases) {
        double level = -1;
        ASSERT_TRUE(LevelInTriangle(c.t, X, Y, Z, tri, E0PolygonGeometry + c.x, N0PolygonGeometry + c.y, level));
        EXPECT_NEAR(level, z(E0PolygonGeometry + c.x, N0PolygonGeometry + c.y), 1e-8) << c.t << " " << c.x << "," << c.y;
    }
    double level = -1;
    ASSERT_TRUE(LevelInTriangle(3, X, Y, Z, tri, E0PolygonGeometry, N0PolygonGeometry, level));
    EXPECT_EQ(level, Z[2]);
    level = -1;
    EXPECT_FALSE(LevelInTriangle(4, X, Y, Z, tri, E0PolygonGeometry, N0PolygonGeometry, level));
    EXPECT_FALSE(LevelInTriangle(9, X, Y, Z, tri, E0PolygonGeometry, N0PolygonGeometry, level));
    EXPECT_FALSE(LevelInTriangle(5, X, Y, Z, tri, E0PolygonGeometry, N0PolygonGeometry, level));  // repeated bad vertex
    // Triangle numbers just outside the table: one past its end, and below 0.
    EXPECT_FALSE(LevelInTriangle(static_cast<int32_t>(tri.size()), X, Y, Z, tri, E0PolygonGeometry,
                                 N0PolygonGeometry, level));
    EXPECT_FALSE(LevelInTriangle(-1, X, Y, Z, tri, E0PolygonGeometry, N0PolygonGeometry, level));
    EXPECT_EQ(level, -1);
}

TEST(LevelInTriangle, FirstEntriesOfTheTablesAreUsedAndTheirEndsKept) {
    // z = 10 + 0.1x + 0.2y; the triangle is entry 0 of its table, with point
    // 0 of the point tables among its corners.
    auto z = [](double x, double y) { return 10 + 0.1 * x + 0.2 * y; };
    const std::vector<double> X = {0, 20, 0}, Y = {0, 0, 20};
    const std::vector<double> Z = {z(0, 0), z(20, 0), z(0, 20)};
    double level = -1;
    const std::vector<std::array<int32_t, 3>> first = {{0, 1, 2}};
    ASSERT_TRUE(LevelInTriangle(0, X, Y, Z, first, 5, 5, level));
    EXPECT_NEAR(level, z(5, 5), 1e-9);
    // A vertex number one past the end of any point table is refused.
    const std::vector<double> longer = {0, 20, 0, 0};
    const std::vector<std::array<int32_t, 3>> past = {{1, 2, 3}};
    level = -1;
    EXPECT_FALSE(LevelInTriangle(0, longer, longer, Z, past, 5, 5, level));
    EXPECT_FALSE(LevelInTriangle(0, longer, Y, longer, past, 5, 5, level));
    EXPECT_FALSE(LevelInTriangle(0, X, longer, longer, past, 5, 5, level));
    EXPECT_EQ(level, -1);
}

TEST(LevelFromTriangleVertices, SmallTrianglesKeepTheirCornerOrderUnlessObtuseAtTheSecond) {
    // z = 2 + 0.5x - 0.25y relative to (E0, N0); corners under a metre apart,
    // as on an excavation outline.
    auto z = [](double x, double y) { return 2 + 0.5 * x - 0.25 * y; };
    struct Case {
        double x1, y1, x2, y2, x3, y3, px, py;
    } cases[] = {
        // Obtuse at the third corner (P3->P2 . P3->P1 = -0.5*0.2 + 0 = -0.1 < 0);
        // at the second corner a^2 + b^2 - c^2 = 0.58 + 0.25 - 0.13 = 0.70, not
        // obtuse, so the corners stay as given. Points: the centroid and (0.55, 0.1).
        {0.7, 0.3, 0, 0, 0.5, 0, 0.4, 0.1},
        {0.7, 0.3, 0, 0, 0.5, 0, 0.55, 0.1},
        // Obtuse at the second corner (0.25 + 0.13 - 0.58 = -0.20): turned once.
        {0, 0, 0.5, 0, 0.7, 0.3, 0.4, 0.1},
    };
    for (const Case& c : cases) {
        const double level = LevelFromTriangleVertices(
            E0PolygonGeometry + c.x1, N0PolygonGeometry + c.y1, z(c.x1, c.y1), E0PolygonGeometry + c.x2,
            N0PolygonGeometry + c.y2, z(c.x2, c.y2), E0PolygonGeometry + c.x3, N0PolygonGeometry + c.y3,
            z(c.x3, c.y3), E0PolygonGeometry + c.px, N0PolygonGeometry + c.py);
        EXPECT_NEAR(level, z(c.px, c.py), 1e-8) << c.px << "," << c.py;
    }
    // Beyond the triangle the distances along and across the base P2-P3 are
    // unsigned: a point gets the level of its mirror image. P1 (1, 10), P2
    // (0, 0), P3 (10, 0): acute at P2 (101 + 100 - 181 = 20), so the base stays
    // P2-P3. The point (-3, -4) lies before P2 and below the base; its mirror
    // (3, 4) has z = 2 + 1.5 - 1 = 2.5. (Taking P3-P1 as the base would not.)
    EXPECT_NEAR(LevelFromTriangleVertices(E0PolygonGeometry + 1, N0PolygonGeometry + 10, z(1, 10), E0PolygonGeometry,
                                          N0PolygonGeometry, z(0, 0), E0PolygonGeometry + 10, N0PolygonGeometry,
                                          z(10, 0), E0PolygonGeometry - 3, N0PolygonGeometry - 4),
                2.5, 1e-8);
    // Three corners in line (a sliver of no height): the height stands in as
    // 1e-5, so a point on the line takes the level along it, never NaN.
    // P1 (5, 0) z 15, P2 (0, 0) z 10, P3 (10, 0) z 20: at (4, 0), 10 + 0.4 x 10.
    EXPECT_NEAR(LevelFromTriangleVertices(5, 0, 15, 0, 0, 10, 10, 0, 20, 4, 0), 14, 1e-6);
    // With P1 at z 16, a metre above the line's 15, the cross gradient is
    // 1 / 1e-5; a point 1e-5 off the line rises by 1: 14 + 1.
    EXPECT_NEAR(LevelFromTriangleVertices(5, 0, 16, 0, 0, 10, 10, 0, 20, 4, 1e-5), 15, 1e-6);
}

TEST(LevelInTriangle, FlatTriangleIsFlatEverywhereInside) {
    const std::vector<double> X = {0, 0, 10, 0}, Y = {0, 0, 0, 10}, Z = {0, 57.5, 57.5, 57.5};
    const std::vector<std::array<int32_t, 3>> tri = {{0, 0, 0}, {1, 2, 3}};
    for (double x : {0.5, 3.0, 4.9}) {
        double level;
        ASSERT_TRUE(LevelInTriangle(1, X, Y, Z, tri, x, 5 - x, level));
        EXPECT_NEAR(level, 57.5, 1e-12);
    }
}
