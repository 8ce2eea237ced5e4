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

TEST(TriangulatePointSet32, ATwinGoesOnlyAfterAnEarlierPointThatKeepsBothLevels) {
    // Point 2 at (10.00095, 5.00095), the middle of a 0.1 mm cell; point 3
    // within 0.1 mm of it, in its own cell or in a neighbouring one, or
    // farther. Levels 1 to 4 tell the points apart.
    struct Case {
        const char* what;
        double dx, dy;      // point 3 from point 2
        double z2OfPoint2;  // -999: point 2 has no ground level
        std::vector<double> kept;
    } cases[] = {
        {"same cell", 0.00003, -0.00002, 0, {1, 2, 4}},
        {"cell to the north", 0, 0.00007, 0, {1, 2, 4}},
        {"cell to the south", 0, -0.00007, 0, {1, 2, 4}},
        {"cell to the east", 0.00007, 0, 0, {1, 2, 4}},
        {"cell to the south-west", -0.00007, -0.00007, 0, {1, 2, 4}},
        {"farther than 0.1 mm", 0.00012, 0, 0, {1, 2, 3, 4}},
        // Point 2 goes for its missing level, its twin stays in its place.
        {"twin of a point without ground level", 0, 0.00007, -999, {1, 3, 4}},
    };
    for (const Case& c : cases) {
        PointSet s;
        s.add(0, 0, 1);
        s.add(10.00095, 5.00095, 2, c.z2OfPoint2);
        s.add(10.00095 + c.dx, 5.00095 + c.dy, 3);
        s.add(0, 10, 4);
        s.triangulate();
        ASSERT_EQ(s.count, static_cast<std::int32_t>(c.kept.size())) << c.what;
        for (std::size_t k = 0; k < c.kept.size(); ++k) EXPECT_EQ(s.Z[k + 1], c.kept[k]) << c.what;
    }
    // A chain 0.06 mm apart: 2 goes as the twin of 1; 3, 0.12 mm from 1,
    // is no twin of a point kept and stays.
    PointSet chain;
    chain.add(20, 20, 1);
    chain.add(20.00006, 20, 2);
    chain.add(20.00012, 20, 3);
    chain.add(0, 0, 4);
    chain.add(30, 0, 5);
    chain.triangulate();
    ASSERT_EQ(chain.count, 4);
    EXPECT_EQ(chain.Z[2], 3);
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
    // A count below 0 names no point, whatever the lists hold.
    PointSet none;
    none.add(0, 0);
    none.add(10, 0);
    none.add(0, 10);
    none.count = -1;
    none.triangulate();
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.triCount, 0);
}

TEST(TriangulatePointSet32, WithTheFirstThreeAsHullTheTrianglesCoverExactlyThatTriangle) {
    for (bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "corners clockwise" : "corners anticlockwise");
        PointSet s;
        s.add(400000, 300000);
        if (clockwise) s.add(400012, 300025), s.add(400030, 300002);
        else s.add(400030, 300002), s.add(400012, 300025);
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
}

// An outline triangle whose gathered points include one beyond a side (a
// section point a little off the side, a ground point just outside): the
// triangles still cover the outline triangle alone, 363 m2 by the
// shoelace rule for (0, 0), (30, 2), (12, 25), and none reaches the point
// outside.
TEST(TriangulatePointSet32, APointBeyondTheFirstThreeMakesNoTriangleOutsideThem) {
    for (double off : {0.5, 10.0}) {
        SCOPED_TRACE(off);
        PointSet s;
        s.add(400000, 300000);
        s.add(400030, 300002);
        s.add(400012, 300025);
        s.add(400010, 300005);
        // Beyond the middle of side 1-2, square to it.
        const double len = std::hypot(30.0, 2.0);
        s.add(400015 + off * 2 / len, 300001 - off * 30 / len);
        s.triangulate(true);
        ASSERT_EQ(s.triCount, 3);  // the inner point joined to the three corners
        EXPECT_NEAR(s.area(), 363.0, 1e-6);
        for (std::int32_t t = 1; t <= s.triCount; ++t)
            for (std::int32_t v : s.tri[t]) EXPECT_NE(v, 5) << "triangle " << t;
    }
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
