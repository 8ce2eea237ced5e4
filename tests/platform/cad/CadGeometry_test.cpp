#include "platform/cad/CadGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fluvanta;

namespace {
Vector3D World(Vector3D normal, Vector3D p) {
    OcsMatrix m;
    BuildOcsMatrix(normal, m);
    return OcsToWorld(m, p);
}
void ExpectVector(const Vector3D& v, double x, double y, double z, const char* what) {
    EXPECT_NEAR(v.x, x, 1e-15) << what;
    EXPECT_NEAR(v.y, y, 1e-15) << what;
    EXPECT_NEAR(v.z, z, 1e-15) << what;
}
}  // namespace

TEST(ArbitraryAxis, PointsOfEntitiesFacingUpDownAndSideways) {
    ExpectVector(World({0, 0, 1}, {1, 2, 3}), 1, 2, 3, "up");
    ExpectVector(World({0, 0, -1}, {1, 2, 3}), -1, 2, -3, "down");
    ExpectVector(World({1, 0, 0}, {1, 2, 3}), 3, 1, 2, "x");
    // Row 2 holds the normal as given: a normal of length 2 doubles z.
    ExpectVector(World({0, 0, 2}, {1, 2, 3}), 1, 2, 6, "long");
    ExpectVector(World({0, 0, 0}, {1, 2, 3}), 0, 0, 0, "zero");
    // (0, 1, 1), left unscaled: the x axis is (0, 0, 1) x normal = (-1, 0, 0),
    // the y axis normal x (x axis) = (0, -1, 1) / sqrt 2, so (1, 2, 3) is
    // (-1, -sqrt 2 + 3, sqrt 2 + 3).
    const Vector3D slanted = World({0, 1, 1}, {1, 2, 3});
    EXPECT_NEAR(slanted.x, -1, 1e-12);
    EXPECT_NEAR(slanted.y, 3 - std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(slanted.z, 3 + std::sqrt(2.0), 1e-12);
}

TEST(ArbitraryAxis, TheOneSixtyFourthRule) {
    OcsMatrix m;
    // Both x and y below 1/64: the x axis comes from (0, 1, 0) x normal.
    BuildOcsMatrix({0.01, 0, 1}, m);
    Vector3D ax = NormaliseVector(CrossProduct({0, 1, 0}, {0.01, 0, 1}));
    EXPECT_DOUBLE_EQ(m[0][0], ax.x);
    EXPECT_DOUBLE_EQ(m[0][2], ax.z);
    EXPECT_EQ(m[2][0], 0.01);
    // At 1/64 exactly the other rule applies.
    BuildOcsMatrix({1.0 / 64, 0, 1}, m);
    Vector3D ax2 = NormaliseVector(CrossProduct({0, 0, 1}, {1.0 / 64, 0, 1}));
    EXPECT_DOUBLE_EQ(m[0][0], ax2.x);
    EXPECT_DOUBLE_EQ(m[0][1], ax2.y);
    // Row 3 and column 3 keep the identity's values.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m[3][i], 0.0);
        EXPECT_EQ(m[i][3], 0.0);
    }
    EXPECT_EQ(m[3][3], 1.0);
}

TEST(ArbitraryAxis, Helpers) {
    OcsMatrix m;
    SetIdentityMatrix(m);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m[i][j], i == j ? 1.0 : 0.0);
    EXPECT_TRUE(VectorsEqual({1, 2, 3}, {1, 2, 3}));
    EXPECT_FALSE(VectorsEqual({1, 2, 3}, {1, 2, 3.0000000001}));
    ExpectVector(CrossProduct({1, 0, 0}, {0, 1, 0}), 0, 0, 1, "cross");
    ExpectVector(NormaliseVector({3, 0, 4}), 0.6, 0, 0.8, "unit");
    ExpectVector(NormaliseVector({0, 0, 0}), 0, 0, 0, "zero");
    FillOcsMatrix({1, 2, 3}, {4, 5, 6}, {7, 8, 9}, m);
    EXPECT_EQ(m[1][2], 6);
    EXPECT_EQ(m[2][0], 7);
    EXPECT_EQ(m[3][3], 1);
}

TEST(ArbitraryAxis, WorldToObjectUndoesIt) {
    OcsMatrix m;
    for (Vector3D n : {Vector3D{0, 0, -1}, Vector3D{0.6, 0, 0.8}, Vector3D{0.3, -0.4, 0.866}}) {
        n = NormaliseVector(n);
        BuildOcsMatrix(n, m);
        Vector3D p{412030.5, 286410.25, 47.5};
        Vector3D back = WorldToOcs(m, OcsToWorld(m, p));
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
        EXPECT_NEAR(back.z, p.z, 1e-9);
    }
}
