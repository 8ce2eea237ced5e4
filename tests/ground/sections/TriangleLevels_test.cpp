#include "ground/sections/TriangleLevels.h"

#include <gtest/gtest.h>

#include <random>

#include "ground/GroundTestModels.h"

namespace fluvanta::ground {
namespace {

using test::RecordFromTriangles;

struct Corner {
    double x, y, z;
};

double Perp(const Corner& a, const Corner& b, const Corner& c, double px, double py) {
    return LevelFromTriangleVertices(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, px, py);
}
double Plane(const Corner& a, const Corner& b, const Corner& c, double px, double py) {
    return LevelOnTrianglePlane(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, px, py);
}

// Whichever two of its corners are the same point: the first and third,
// the second and third, or the first and second.
TEST(LevelInTriangle32, ATriangleWithARepeatedVertexGivesItsFirstCornersLevel) {
    ModelRecord r = RecordFromTriangles({{0, 0, 12}, {10, 0, 15}, {0, 10, 18}}, {{1, 2, 1}});
    struct Case {
        TriSlots corners;
        double level;
    } cases[] = {{{1, 2, 1}, 12}, {{2, 3, 3}, 15}, {{3, 3, 1}, 18}};
    for (const Case& c : cases) {
        r.Tri[1] = c.corners;
        double level = 0;
        EXPECT_TRUE(LevelInTriangle32(1, ViewOf(r), 3, 3, level)) << c.level;
        EXPECT_EQ(level, c.level);
    }
}

TEST(LevelInTriangle32, InsideATriangleAllThreeMethodsGiveThePlane) {
    // Survey coordinates, corners in every order.
    const Corner a{400123.25, 300456.75, 51.2}, b{400141.5, 300449.0, 49.8}, c{400130.0, 300470.5, 53.1};
    const ModelRecord r = RecordFromTriangles({{a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.x, c.y, c.z}}, {{1, 2, 3}});
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 200; ++i) {
        double s = u(rng), t = u(rng);
        if (s + t > 1) s = 1 - s, t = 1 - t;
        const double px = a.x + s * (b.x - a.x) + t * (c.x - a.x), py = a.y + s * (b.y - a.y) + t * (c.y - a.y);
        const double expected = a.z + s * (b.z - a.z) + t * (c.z - a.z);
        double level = 0;
        ASSERT_TRUE(LevelInTriangle32(1, ViewOf(r), px, py, level));
        EXPECT_NEAR(level, expected, 1e-7);
        EXPECT_NEAR(Perp(b, c, a, px, py), expected, 1e-7);
        EXPECT_NEAR(Perp(c, a, b, px, py), expected, 1e-7);
        EXPECT_NEAR(Plane(a, b, c, px, py), expected, 1e-7);
    }
}

TEST(LevelFromTriangleVertices, ObtuseAtTheSecondCornerRelabelsLikeTheTurnedOrder) {
    // Obtuse at (10, 0): corner order V2, V3, V1 gives the same level, inside
    // and outside the triangle.
    const Corner v1{0, 0, 10}, v2{10, 0, 12}, v3{20, 2, 15};
    for (auto [px, py] : {std::pair{11.0, 0.5}, {5.0, -4.0}, {-3.0, 1.0}, {25.0, 6.0}}) {
        EXPECT_NEAR(Perp(v1, v2, v3, px, py), Perp(v2, v3, v1, px, py), 1e-9) << px << "," << py;
    }
}

TEST(LevelFromTriangleVertices, ARightAngleAtTheSecondCornerIsNotRelabelled) {
    // Sides 4, 3 and 5: a right angle at V2 = (0, 0), exactly. The base runs
    // from V2 to V3 along y = 0 and a point below it takes the level of its
    // mirror image; relabelled, the base would be V3-V1 and the point would
    // get another level. Plane: z = 10 + x + y.
    const Corner v1{0, 4, 14}, v2{0, 0, 10}, v3{3, 0, 13};
    EXPECT_NEAR(Perp(v1, v2, v3, 1, -2), 13, 1e-9);
    EXPECT_GT(std::fabs(Perp(v2, v3, v1, 1, -2) - 13), 0.1);
    EXPECT_NEAR(Plane(v1, v2, v3, 1, -2), 9, 1e-9);
}

TEST(LevelFromTriangleVertices, CornersBaseLineAndMirrorImage) {
    const Corner a{0, 0, 10}, b{10, 0, 20}, c{0, 10, 30};  // plane z = 10 + x + 2y
    EXPECT_NEAR(Perp(a, b, c, 0, 0), 10, 1e-9);
    EXPECT_NEAR(Perp(a, b, c, 10, 0), 20, 1e-9);
    EXPECT_NEAR(Perp(a, b, c, 0, 10), 30, 1e-9);
    // On the base line (b to c) the apex level plays no part.
    const Corner high{0, 0, 1000};
    EXPECT_NEAR(Perp(high, b, c, 5, 5), 25, 1e-9);
    // Beyond the base line x + y = 10, (7, 7) mirrors to (3, 3): 10 + 3 + 6.
    EXPECT_NEAR(Perp(a, b, c, 7, 7), 19, 1e-9);
    EXPECT_NEAR(Plane(a, b, c, 7, 7), 31, 1e-9);
}

TEST(LevelFromTriangleVertices, ThreeCornersAtOnePlaceGiveADefinedLevel) {
    const Corner p{5, 5, 7};
    const double level = Perp(p, p, p, 8, 9);
    EXPECT_TRUE(std::isfinite(level));
    EXPECT_NEAR(Perp(p, p, p, 5, 5), 7, 1e-9);
}

TEST(LevelOnTrianglePlane, CornersInALineRaiseDivisionByZero) {
    try {
        Plane({0, 0, 1}, {5, 5, 2}, {10, 10, 3}, 1, 2);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::DivisionByZero);
    }
}

}  // namespace
}  // namespace fluvanta::ground
