#include "ground/levels/SurfaceVolume.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace fluvanta::ground {
namespace {

// The right triangle (0, 0), (10, 0), (0, 10) with the first surface level
// at 100 and the differences given.
std::array<SurfaceCorner, 3> Corners(double d1, double d2, double d3, double z = 100) {
    return {SurfaceCorner{0, 0, z, z - d1}, SurfaceCorner{10, 0, z, z - d2}, SurfaceCorner{0, 10, z, z - d3}};
}

// An independent reference: the triangle clipped to the half-plane where
// the difference has the wanted sign, and the linear difference integrated
// over the clipped polygon exactly (fan of triangles, area times the mean of
// the corner values).
struct P3 {
    double x, y, d;
};
double IntegralOfSide(const std::array<SurfaceCorner, 3>& c, int sign) {
    std::vector<P3> poly;
    for (int i = 0; i < 3; ++i) {
        const P3 a{c[i].x, c[i].y, sign * (c[i].z - c[i].z2)};
        const int j = (i + 1) % 3;
        const P3 b{c[j].x, c[j].y, sign * (c[j].z - c[j].z2)};
        if (a.d >= 0) poly.push_back(a);
        if ((a.d > 0 && b.d < 0) || (a.d < 0 && b.d > 0)) {
            const double t = a.d / (a.d - b.d);
            poly.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0});
        }
    }
    double total = 0;
    for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
        const P3 &p = poly[0], &q = poly[k], &r = poly[k + 1];
        const double area = std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        total += area * (p.d + q.d + r.d) / 3;
    }
    return total;
}

TEST(VolumeBetweenSurfaces, TheFiguresOfTheRightTriangle) {
    // -1, 1, 1 gives 4.1667 below and
    // 20.833 above; 2, -1, -1 gives 14.81 each way; -2, -1, 2 gives 11.11
    // above and 27.78 below.
    VolumeTotals t;
    VolumeBetweenSurfaces(Corners(-1, 1, 1), t);
    EXPECT_NEAR(t.volumeBelow, 4.1667, 5e-5);
    EXPECT_NEAR(t.volumeAbove, 20.8333, 5e-5);
    EXPECT_NEAR(t.planAreaBelow, 12.5, 1e-9);
    EXPECT_NEAR(t.planAreaAbove, 37.5, 1e-9);
    t = {};
    VolumeBetweenSurfaces(Corners(2, -1, -1), t);
    EXPECT_NEAR(t.volumeAbove, 14.8148, 5e-5);
    EXPECT_NEAR(t.volumeBelow, 14.8148, 5e-5);
    EXPECT_NEAR(t.planAreaAbove, 200.0 / 9, 1e-9);
    t = {};
    VolumeBetweenSurfaces(Corners(-2, -1, 2), t);
    EXPECT_NEAR(t.volumeAbove, 11.1111, 5e-5);
    EXPECT_NEAR(t.volumeBelow, 27.7778, 5e-5);
    EXPECT_NEAR(t.planAreaAbove, 50.0 / 3, 1e-9);
    // -0.5, 0.5, 0.5: the crossing halfway along both sides at corner 1
    // (each a change of exactly 1): 12.5 x 0.5 / 3 below, 50 / 6 + that above.
    t = {};
    VolumeBetweenSurfaces(Corners(-0.5, 0.5, 0.5), t);
    EXPECT_NEAR(t.volumeBelow, 12.5 * 0.5 / 3, 1e-9);
    EXPECT_NEAR(t.volumeAbove, 50.0 / 6 + 12.5 * 0.5 / 3, 1e-9);
    EXPECT_NEAR(t.planAreaBelow, 12.5, 1e-9);
    // -2, -1, 1: the second sweep cuts at corner 3, whose difference is
    // exactly 1: the zero line runs from (0, 6.667) to (5, 5), the piece
    // above has a plan area of 8.333 and 8.333 / 3 of volume, and the net
    // volume is -2 / 3 x 50.
    t = {};
    VolumeBetweenSurfaces(Corners(-2, -1, 1), t);
    EXPECT_NEAR(t.planAreaAbove, 25.0 / 3, 1e-9);
    EXPECT_NEAR(t.volumeAbove, 25.0 / 9, 1e-9);
    EXPECT_NEAR(t.volumeBelow, 25.0 / 9 + 100.0 / 3, 1e-9);
    t = {};
    VolumeBetweenSurfaces(Corners(2, 2, 2), t);
    EXPECT_NEAR(t.volumeAbove, 100, 1e-9);
    EXPECT_NEAR(t.planAreaAbove, 50, 1e-9);
    EXPECT_NEAR(t.surfaceAreaAbove, 50, 1e-9);
    EXPECT_EQ(t.volumeBelow, 0);
    EXPECT_EQ(t.planAreaBelow, 0);
    // Equal differences below: the whole triangle below, nothing above.
    t = {};
    VolumeBetweenSurfaces(Corners(-2, -2, -2), t);
    EXPECT_NEAR(t.volumeBelow, 100, 1e-9);
    EXPECT_NEAR(t.planAreaBelow, 50, 1e-9);
    EXPECT_EQ(t.volumeAbove, 0);
    EXPECT_EQ(t.planAreaAbove, 0);
}

TEST(VolumeBetweenSurfaces, AgreesWithTheIntegralOfTheDifferenceOverEachSide) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pos(-20, 20), diff(-3, 3);
    for (int i = 0; i < 2000; ++i) {
        std::array<SurfaceCorner, 3> c;
        for (auto& k : c) {
            k.x = 400000 + pos(rng);
            k.y = 300000 + pos(rng);
            k.z = 50 + diff(rng);
            k.z2 = k.z - diff(rng);
        }
        VolumeTotals t;
        VolumeBetweenSurfaces(c, t);
        const double above = IntegralOfSide(c, 1), below = IntegralOfSide(c, -1);
        const double scale = 1 + above + below;
        EXPECT_NEAR(t.volumeAbove, above, 1e-7 * scale) << i;
        EXPECT_NEAR(t.volumeBelow, below, 1e-7 * scale) << i;
    }
}

// A corner only a hair beyond the other surface, the rest well on the
// other side: its sliver is measured on its own side (the reference
// integral, a few 1e-29 cubic metres), whichever corner it is and either way
// round, by both routines.
TEST(VolumeBetweenSurfaces, ACornerAHairBeyondTheOtherSurfaceKeepsItsSliver) {
    const std::array<double, 3> cases[] = {
        {-1, 1e-10, -0.5}, {1, -1e-10, 0.5}, {-0.5, -1, 1e-10}, {1e-10, -0.5, -1}, {-1e-10, 2, 0.7},
    };
    for (const auto& d : cases) {
        const auto c = Corners(d[0], d[1], d[2]);
        const double above = IntegralOfSide(c, 1), below = IntegralOfSide(c, -1);
        const double sliver = std::min(above, below);
        ASSERT_GT(sliver, 0) << d[0];
        VolumeTotals full, volumes;
        VolumeBetweenSurfaces(c, full);
        AddVolumesBetweenSurfaces(c, volumes);
        for (const VolumeTotals& t : {full, volumes}) {
            EXPECT_NEAR(t.volumeAbove, above, 1e-6 * above) << d[0] << " " << d[1] << " " << d[2];
            EXPECT_NEAR(t.volumeBelow, below, 1e-6 * below) << d[0] << " " << d[1] << " " << d[2];
        }
    }
}

TEST(VolumeBetweenSurfaces, ACrossingThroughACornerCutsAtThatCorner) {
    // Differences -2, 0, 2: the zero line runs from corner 2 to the middle of
    // side 3-1; half the triangle each way.
    VolumeTotals t;
    VolumeBetweenSurfaces(Corners(-2, 0, 2), t);
    EXPECT_NEAR(t.planAreaBelow, 25, 1e-9);
    EXPECT_NEAR(t.planAreaAbove, 25, 1e-9);
    EXPECT_NEAR(t.volumeAbove, t.volumeBelow, 1e-9);
    EXPECT_NEAR(t.volumeAbove, 25 * 2.0 / 3, 1e-9);
}

// One corner exactly on the second surface, the other two on one side of
// it, or two corners a hair (1e-10) off it on the side of the third: nothing
// is cut, and the whole right triangle (area 50) goes to that side with the
// mean difference times the area, whichever corner touches; the other side
// gets nothing, not even a sliver of negative area.
TEST(VolumeBetweenSurfaces, ACornerTouchingTheOtherSurfaceLeavesTheTriangleWhole) {
    struct Case {
        double d1, d2, d3;
        double above, below;
    } cases[] = {
        {0, 1, 1, 50 * 2.0 / 3, 0},    {0, -1, -1, 0, 50 * 2.0 / 3}, {1, 0, 1, 50 * 2.0 / 3, 0},
        {-1, 0, -1, 0, 50 * 2.0 / 3},  {1, 1, 0, 50 * 2.0 / 3, 0},    {-1, -1, 0, 0, 50 * 2.0 / 3},
        {0, 1, 2, 50, 0},              {0, -1, -2, 0, 50},            {2, 0, 1, 50, 0},
        {-2, 0, -1, 0, 50},
        {1, 1e-10, 1e-10, 50 * (1 + 2e-10) / 3, 0}, {-1, -1e-10, -1e-10, 0, 50 * (1 + 2e-10) / 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.d1 << " " << k.d2 << " " << k.d3);
        VolumeTotals full, volumes;
        VolumeBetweenSurfaces(Corners(k.d1, k.d2, k.d3), full);
        AddVolumesBetweenSurfaces(Corners(k.d1, k.d2, k.d3), volumes);
        for (const VolumeTotals& t : {full, volumes}) {
            EXPECT_NEAR(t.volumeAbove, k.above, 1e-9);
            EXPECT_NEAR(t.volumeBelow, k.below, 1e-9);
        }
        EXPECT_NEAR(full.planAreaAbove, k.above > 0 ? 50 : 0, 1e-12);
        EXPECT_NEAR(full.planAreaBelow, k.below > 0 ? 50 : 0, 1e-12);
    }
}

TEST(VolumeBetweenSurfaces, NothingIsAddedForMissingLevelsCoincidentCornersOrMeetingSurfaces) {
    const VolumeTotals start{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto unchanged = [&](const std::array<SurfaceCorner, 3>& c) {
        VolumeTotals t = start;
        VolumeBetweenSurfaces(c, t);
        return t.volumeAbove == 1 && t.volumeBelow == 2 && t.planAreaAbove == 3 && t.planAreaBelow == 4 &&
               t.surfaceAreaAbove == 5 && t.surfaceAreaBelow == 6 && t.centroidXBelow == 7 &&
               t.centroidYBelow == 8 && t.centroidXAbove == 9 && t.centroidYAbove == 10;
    };
    auto missing = Corners(1, 1, 1);
    missing[1].z2 = -999;
    EXPECT_TRUE(unchanged(missing));
    missing = Corners(1, 1, 1);
    missing[2].z = -999;
    EXPECT_TRUE(unchanged(missing));
    auto coincident = Corners(1, 2, 3);
    coincident[1].x = 0.00000005;
    coincident[1].y = 0;
    EXPECT_TRUE(unchanged(coincident));
    // Any two corners 0.00000005 apart, the others far from them: corner 3
    // beside corner 2 at (10, 0), then beside corner 1 at the origin (the
    // three never in one line).
    struct Pair {
        double x, y;
    } besideCorner[] = {{10, 0.00000005}, {0, 0.00000005}};
    for (const Pair& p : besideCorner) {
        coincident = Corners(1, 2, 3);
        coincident[2].x = p.x;
        coincident[2].y = p.y;
        EXPECT_TRUE(unchanged(coincident)) << p.x;
    }
    EXPECT_TRUE(unchanged(Corners(0, 0, 0.00005)));
    EXPECT_TRUE(unchanged(Corners(0, 0, 0)));
    // A difference beyond 0.0001 at any one corner is measured.
    EXPECT_FALSE(unchanged(Corners(0, 0, 0.0002)));
    EXPECT_FALSE(unchanged(Corners(0, 0.0002, 0)));
    EXPECT_FALSE(unchanged(Corners(0.0002, 0, 0)));
}

// Equal differences of 0.0002 over the triangle (0, 0), (10, 2), (4, 10) of
// plan area 46: a group volume of 0.0092, whose centroid is the triangle's,
// (14 / 3, 4). Over a triangle of 0.005 square metres 0.0015 gives 7.5e-6:
// the areas grow, the centroid stays where it was.
TEST(VolumeBetweenSurfaces, TheCentroidMovesOnlyWithAGroupVolumeAboveAHundredThousandth) {
    const auto equal = [](double y2, double x3, double scale, double d) {
        return std::array<SurfaceCorner, 3>{SurfaceCorner{0, 0, 100, 100 - d},
                                            SurfaceCorner{10 * scale, y2 * scale, 100, 100 - d},
                                            SurfaceCorner{x3 * scale, 10 * scale, 100, 100 - d}};
    };
    VolumeTotals t;
    VolumeBetweenSurfaces(equal(2, 4, 1, 0.0002), t);
    EXPECT_NEAR(t.planAreaAbove, 46, 1e-9);
    EXPECT_NEAR(t.volumeAbove, 0.0092, 1e-12);
    EXPECT_NEAR(t.centroidXAbove, 14.0 / 3, 1e-9);
    EXPECT_NEAR(t.centroidYAbove, 4, 1e-9);
    EXPECT_EQ(t.volumeBelow, 0);
    VolumeTotals small{0, 0, 0, 0, 0, 0, 7, 8, 9, 10};
    VolumeBetweenSurfaces(equal(0, 0, 0.01, 0.0015), small);
    EXPECT_NEAR(small.volumeAbove, 7.5e-6, 1e-15);
    EXPECT_NEAR(small.planAreaAbove, 0.005, 1e-15);
    EXPECT_EQ(small.centroidXAbove, 9);
    EXPECT_EQ(small.centroidYAbove, 10);
}

// A triangle the surfaces do not cross, where survey coordinates lie: its
// centroid is its own, however far from the origin (sides (10, 2) and (4, 10),
// area 46, 0.5 m between the surfaces).
TEST(VolumeBetweenSurfaces, AWholeTriangleFarFromTheOriginKeepsItsOwnCentroid) {
    VolumeTotals t;
    VolumeBetweenSurfaces({SurfaceCorner{400010, 200000, 100, 99.5}, SurfaceCorner{400020, 200002, 100, 99.5},
                           SurfaceCorner{400014, 200010, 100, 99.5}},
                          t);
    EXPECT_NEAR(t.planAreaAbove, 46, 1e-6);
    EXPECT_NEAR(t.volumeAbove, 23, 1e-6);
    EXPECT_NEAR(t.centroidXAbove, 400014 + 2.0 / 3, 1e-6);
    EXPECT_NEAR(t.centroidYAbove, 200004, 1e-6);
    EXPECT_EQ(t.volumeBelow, 0);
}

TEST(VolumeBetweenSurfaces, TwiceTheSameTriangleDoublesVolumesAndKeepsCentroids) {
    VolumeTotals once, twice;
    VolumeBetweenSurfaces(Corners(-2, -1, 2), once);
    VolumeBetweenSurfaces(Corners(-2, -1, 2), twice);
    VolumeBetweenSurfaces(Corners(-2, -1, 2), twice);
    EXPECT_NEAR(twice.volumeAbove, 2 * once.volumeAbove, 1e-9);
    EXPECT_NEAR(twice.volumeBelow, 2 * once.volumeBelow, 1e-9);
    EXPECT_NEAR(twice.planAreaBelow, 2 * once.planAreaBelow, 1e-9);
    EXPECT_NEAR(twice.surfaceAreaAbove, 2 * once.surfaceAreaAbove, 1e-9);
    EXPECT_NEAR(twice.centroidXAbove, once.centroidXAbove, 1e-9);
    EXPECT_NEAR(twice.centroidYBelow, once.centroidYBelow, 1e-9);
}

TEST(VolumeBetweenSurfaces, CentroidsAreThePiecesPlanCentroids) {
    // -2, -1, 2: the piece above is (0, 10), (0, 5), (6.667, 3.333).
    VolumeTotals t;
    VolumeBetweenSurfaces(Corners(-2, -1, 2), t);
    EXPECT_NEAR(t.centroidXAbove, (0 + 0 + 20.0 / 3) / 3, 1e-9);
    EXPECT_NEAR(t.centroidYAbove, (10 + 5 + 10.0 / 3) / 3, 1e-9);
    // The rest of the triangle, below, has the whole's centroid (10 / 3,
    // 10 / 3) over 50 less the piece's (20 / 9, 55 / 9) over 50 / 3, the
    // difference over 100 / 3: (35 / 9, 35 / 18).
    EXPECT_NEAR(t.centroidXBelow, 35.0 / 9, 1e-9);
    EXPECT_NEAR(t.centroidYBelow, 35.0 / 18, 1e-9);
    // -2, 2, -1: the mirror of that case, the second sweep cutting at
    // corner 2 instead: the piece above (10, 0), (10 / 3, 20 / 3), (5, 0)
    // centred on (55 / 9, 20 / 9), the rest below on (35 / 18, 35 / 9).
    t = {};
    VolumeBetweenSurfaces(Corners(-2, 2, -1), t);
    EXPECT_NEAR(t.planAreaAbove, 50.0 / 3, 1e-9);
    EXPECT_NEAR(t.volumeAbove, 100.0 / 9, 1e-9);
    EXPECT_NEAR(t.volumeBelow, 250.0 / 9, 1e-9);
    EXPECT_NEAR(t.centroidXAbove, 55.0 / 9, 1e-9);
    EXPECT_NEAR(t.centroidYAbove, 20.0 / 9, 1e-9);
    EXPECT_NEAR(t.centroidXBelow, 35.0 / 18, 1e-9);
    EXPECT_NEAR(t.centroidYBelow, 35.0 / 9, 1e-9);
    // -1, 1, 1: the first sweep cuts the piece (0, 0), (5, 0), (0, 5) below,
    // centred on (5 / 3, 5 / 3); the rest above, (0, 5), (5, 0), (10, 0),
    // (0, 10), is the whole over 50 less the piece over 12.5, over 37.5:
    // (500 / 3 - 62.5 / 3) / 37.5 = 35 / 9 each way.
    t = {};
    VolumeBetweenSurfaces(Corners(-1, 1, 1), t);
    EXPECT_NEAR(t.centroidXBelow, 5.0 / 3, 1e-9);
    EXPECT_NEAR(t.centroidYBelow, 5.0 / 3, 1e-9);
    EXPECT_NEAR(t.centroidXAbove, 35.0 / 9, 1e-9);
    EXPECT_NEAR(t.centroidYAbove, 35.0 / 9, 1e-9);
    // The whole triangle (nothing cut) has its centroid at a third.
    t = {};
    VolumeBetweenSurfaces(Corners(3, 1, 2), t);
    EXPECT_NEAR(t.centroidXAbove, 10.0 / 3, 1e-9);
    EXPECT_NEAR(t.centroidYAbove, 10.0 / 3, 1e-9);
}

TEST(VolumeBetweenSurfaces, ASlopingFirstSurfaceMeasuresItsAreaInSpace) {
    // First surface z = x: a plan area of 50 lies at sqrt(2) times in space.
    std::array<SurfaceCorner, 3> c = {SurfaceCorner{0, 0, 0, -5}, SurfaceCorner{10, 0, 10, 5},
                                      SurfaceCorner{0, 10, 0, -5}};
    VolumeTotals t;
    VolumeBetweenSurfaces(c, t);
    EXPECT_NEAR(t.surfaceAreaAbove, 50 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(t.volumeAbove, 250, 1e-9);
    // First surface z = z0 + 0.3 x + 0.4 y, sloping both ways: every plan
    // area lies at sqrt(1 + 0.09 + 0.16) = 1.1180340 times in space, the
    // piece cut at corner 1 (plan 12.5) as well as the remainder (37.5).
    // Over the right triangle, and over (0, 0), (10, 2), (4, 10), whose
    // corners differ in both easting and northing (plan area
    // (10 x 10 - 2 x 4) / 2 = 46, in space 46 x 1.1180340 = 51.4295635;
    // differences 2, 2 + 3 + 0.8 and 2 + 1.2 + 4, a mean of 5: 230 above).
    struct Case {
        double x[3], y[3];
        double z0, z2[3];
        double volumeAbove, volumeBelow, surfaceAbove, surfaceBelow;
    } cases[] = {
        {{0, 10, 0}, {0, 0, 10}, 5, {3, 3, 3}, 50 * 13.0 / 3, 0, 55.9016994, 0},  // 2, 5, 6: nothing cut
        {{0, 10, 0}, {0, 0, 10}, 10, {11, 12, 13}, 50.0 / 3 + 12.5 / 3, 12.5 / 3, 41.9262746, 13.9754249},  // -1, 1, 1
        {{0, 10, 4}, {0, 2, 10}, 5, {3, 3, 3}, 230, 0, 51.4295635, 0},  // 2, 5.8, 7.2: nothing cut
    };
    for (const Case& k : cases) {
        double z[3];
        for (int i = 0; i < 3; ++i) z[i] = k.z0 + 0.3 * k.x[i] + 0.4 * k.y[i];
        const std::array<SurfaceCorner, 3> s = {SurfaceCorner{k.x[0], k.y[0], z[0], k.z2[0]},
                                                SurfaceCorner{k.x[1], k.y[1], z[1], k.z2[1]},
                                                SurfaceCorner{k.x[2], k.y[2], z[2], k.z2[2]}};
        VolumeTotals v;
        VolumeBetweenSurfaces(s, v);
        EXPECT_NEAR(v.volumeAbove, k.volumeAbove, 1e-6) << k.z0;
        EXPECT_NEAR(v.volumeBelow, k.volumeBelow, 1e-6) << k.z0;
        EXPECT_NEAR(v.surfaceAreaAbove, k.surfaceAbove, 1e-6) << k.z0;
        EXPECT_NEAR(v.surfaceAreaBelow, k.surfaceBelow, 1e-6) << k.z0;
    }
}

TEST(VolumeBetweenSurfaces, TwoEqualDifferencesEitherSideOfZeroWithinTheTolerance) {
    // Differences 1, 1, -1: corner 3 is the odd one.
    VolumeTotals t;
    VolumeBetweenSurfaces(Corners(1, 1, -1), t);
    const double above = IntegralOfSide(Corners(1, 1, -1), 1), below = IntegralOfSide(Corners(1, 1, -1), -1);
    EXPECT_NEAR(t.volumeAbove, above, 1e-9);
    EXPECT_NEAR(t.volumeBelow, below, 1e-9);
    // 1e-7 and -1e-7 are equal within the tolerance: the corner at 5 is the
    // odd one, its crossing line misses one side, and the whole triangle goes
    // above with its net volume 5 / 3 x 50; nothing at all goes below -
    // whichever corner is the odd one.
    const std::array<double, 3> oddOneOut[] = {{1e-7, -1e-7, 5}, {5, 1e-7, -1e-7}, {1e-7, 5, -1e-7}};
    for (const auto& d : oddOneOut) {
        t = {};
        VolumeBetweenSurfaces(Corners(d[0], d[1], d[2]), t);
        EXPECT_NEAR(t.volumeAbove, 250.0 / 3, 1e-9) << d[0] << " " << d[1];
        EXPECT_NEAR(t.planAreaAbove, 50, 1e-9) << d[0] << " " << d[1];
        EXPECT_EQ(t.volumeBelow, 0) << d[0] << " " << d[1];
        EXPECT_EQ(t.planAreaBelow, 0) << d[0] << " " << d[1];
    }
}

// The volumes alone, added to what the totals held, by hand on the right
// triangle (area 50): a difference of 1 above over it all (50), of 2 below
// (100), and below only at the first corner (-1, 1, 1): the crossing halves
// both legs, the piece (0, 0), (5, 0), (0, 5) digs 12.5 x 1 / 3 below, and
// above lies the whole signed 50 x 1 / 3 with that piece added back. Areas
// and centroids keep what they held.
TEST(AddVolumesBetweenSurfaces, AddsTheVolumesAloneToTheTotals) {
    struct Case {
        double d1, d2, d3, above, below;
    } cases[] = {
        {1, 1, 1, 50, 0},
        {-2, -2, -2, 0, 100},
        {-1, 1, 1, 62.5 / 3, 12.5 / 3},
    };
    for (const Case& c : cases) {
        VolumeTotals t;
        t.volumeAbove = 1;
        t.volumeBelow = 2;
        t.planAreaAbove = t.planAreaBelow = t.surfaceAreaAbove = t.surfaceAreaBelow = 7;
        t.centroidXAbove = t.centroidYAbove = t.centroidXBelow = t.centroidYBelow = 7;
        AddVolumesBetweenSurfaces(Corners(c.d1, c.d2, c.d3), t);
        EXPECT_NEAR(t.volumeAbove, 1 + c.above, 1e-9) << c.d1;
        EXPECT_NEAR(t.volumeBelow, 2 + c.below, 1e-9) << c.d1;
        for (double kept : {t.planAreaAbove, t.planAreaBelow, t.surfaceAreaAbove, t.surfaceAreaBelow, t.centroidXAbove,
                            t.centroidYAbove, t.centroidXBelow, t.centroidYBelow})
            EXPECT_EQ(kept, 7) << c.d1;
    }
}

}  // namespace
}  // namespace fluvanta::ground
