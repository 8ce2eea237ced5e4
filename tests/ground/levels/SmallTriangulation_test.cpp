#include "ground/levels/SmallTriangulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"

namespace fluvanta::ground {
namespace {

struct PointSet {
    std::vector<double> X{0}, Y{0}, Z{0}, Z2{0};
    std::int32_t count = 0;
    void add(double x, double y, double z = 10, double z2 = 0) {
        X.push_back(x);
        Y.push_back(y);
        Z.push_back(z);
        Z2.push_back(z2);
        ++count;
    }
    TriTable tri;
    std::int32_t triCount = -1;
    void triangulate(bool firstThree = false) { TriangulatePointSet32(X, Y, Z, Z2, firstThree, count, tri, triCount); }
    double area() const {
        double a = 0;
        for (std::int32_t t = 1; t <= triCount; ++t) {
            const TriSlots& v = tri[t];
            a += CALCTRIPLANAREA(X[v[0]], Y[v[0]], X[v[1]], Y[v[1]], X[v[2]], Y[v[2]]);
        }
        return a;
    }
};

TEST(TriangulatePointSet32, ALaterPointWithinATenthOfAMillimetreIsDroppedTheEarlierKept) {
    PointSet s;
    s.add(0, 0, 1);
    s.add(10, 0, 2);
    s.add(10.00009, 0.00005, 3);  // the same as point 2
    s.add(0, 10, 4);
    s.add(10, 10.0002, 5);  // not the same
    s.triangulate();
    ASSERT_EQ(s.count, 4);
    EXPECT_EQ(s.Z[2], 2);
    EXPECT_EQ(s.Z[3], 4);
    EXPECT_EQ(s.Z[4], 5);
    EXPECT_EQ(s.triCount, 2);
    EXPECT_NEAR(s.area(), 100.001, 1e-3);
}

TEST(TriangulatePointSet32, APointWithAMissingLevelGoesAndTheOthersMoveDown) {
    PointSet s;
    s.add(0, 0, 1, 1);
    s.add(5, 1, -999, 2);
    s.add(10, 0, 3, 3);
    s.add(5, 8, 4, -999);
    s.add(5, 9, 5, 5);
    s.triangulate();
    ASSERT_EQ(s.count, 3);
    EXPECT_EQ(s.Z[1], 1);
    EXPECT_EQ(s.Z[2], 3);
    EXPECT_EQ(s.Z[3], 5);
    EXPECT_EQ(s.triCount, 1);
}

TEST(TriangulatePointSet32, ThreePointsGiveTheOneTriangleInTheirOrderWhateverTheWinding) {
    for (bool clockwise : {false, true}) {
        PointSet s;
        s.add(0, 0);
        if (clockwise) s.add(0, 10), s.add(10, 0);
        else s.add(10, 0), s.add(0, 10);
        s.triangulate();
        ASSERT_EQ(s.triCount, 1);
        EXPECT_EQ(s.tri[1], (TriSlots{1, 2, 3}));
    }
}

TEST(TriangulatePointSet32, FewerThanThreePointsOrPointsInALineGiveNoTriangle) {
    PointSet two;
    two.add(0, 0);
    two.add(1, 1);
    two.triangulate();
    EXPECT_EQ(two.triCount, 0);
    PointSet line;
    for (int i = 0; i < 6; ++i) line.add(i, 2.0 * i);
    line.triangulate();
    EXPECT_EQ(line.triCount, 0);
    EXPECT_EQ(line.count, 6);
}

TEST(TriangulatePointSet32, WithTheFirstThreeAsHullTheTrianglesCoverExactlyThatTriangle) {
    PointSet s;
    s.add(400000, 300000);
    s.add(400030, 300002);
    s.add(400012, 300025);
    s.add(400010, 300005);
    s.add(400020, 300008);
    s.add(400014, 300015);
    s.triangulate(true);
    EXPECT_EQ(s.triCount, 7);  // 2n - 2 - h for n = 6, h = 3
    EXPECT_NEAR(s.area(), CALCTRIPLANAREA(400000, 300000, 400030, 300002, 400012, 300025), 1e-6);
    std::set<std::int32_t> used;
    for (std::int32_t t = 1; t <= s.triCount; ++t)
        for (std::int32_t v : s.tri[t]) used.insert(v);
    EXPECT_EQ(used.size(), 6u);
}

TEST(TriangulatePointSet32, AChambersCircleOfPointsCoversTheInscribedPolygon) {
    // A circular chamber's outline: the centre, then a point every degree of
    // bearing round the circle, the end bearing included (it repeats the
    // first point and is dropped).
    const double r = 0.7, e = 400123.4, n = 300567.8;
    PointSet s;
    s.add(e, n, 47.5, 0);
    for (int k = 0; k <= 360; ++k) {
        double x, y;
        Polar(e, n, k * PI / 180, r, x, y);
        s.add(x, y, 47.5, 0);
    }
    s.triangulate();
    EXPECT_EQ(s.count, 361);
    EXPECT_GE(s.triCount, 358);
    const double polygon = 0.5 * 360 * r * r * std::sin(2 * PI / 360);
    EXPECT_NEAR(s.area(), polygon, 1e-9);
}

}  // namespace
}  // namespace fluvanta::ground
