#include "exchange/geo/OsTrans.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::exchange {
namespace {

// The national grid on the Airy 1830 ellipsoid and WGS84.
constexpr double kAiryA = 6377563.396, kAiryB = 6356256.91;
constexpr double kF0 = 0.9996012717, kE0 = 400000, kN0 = -100000, kPhi0 = 49, kLam0 = -2;
constexpr double kWgsA = 6378137, kWgsB = 6356752.3141;

TEST(OsTrans, TrueOriginProjectsOntoFalseOrigin) {
    EXPECT_EQ(EastFromLatLong(kPhi0, kLam0, kAiryA, kAiryB, kE0, kF0, kPhi0, kLam0), 400000.0);
    EXPECT_EQ(NorthFromLatLong(kPhi0, kLam0, kAiryA, kAiryB, kN0, kF0, kPhi0, kLam0), -100000.0);
}

TEST(OsTrans, TransverseMercatorBothWays) {
    const double e = EastFromLatLong(52.5, 1.5, kAiryA, kAiryB, kE0, kF0, kPhi0, kLam0);
    const double n = NorthFromLatLong(52.5, 1.5, kAiryA, kAiryB, kN0, kF0, kPhi0, kLam0);
    EXPECT_NEAR(e, 637529.697, 0.0005);
    EXPECT_NEAR(n, 294921.534, 0.0005);
    EXPECT_NEAR(LatFromEN(e, n, kAiryA, kAiryB, kE0, kN0, kF0, kPhi0), 52.5, 1e-8);
    EXPECT_NEAR(LongFromEN(e, n, kAiryA, kAiryB, kE0, kN0, kF0, kPhi0, kLam0), 1.5, 1e-8);
    EXPECT_NEAR(LSFFromEN(e, n, kAiryA, kAiryB, kE0, kN0, kF0, kPhi0), 1.000294007, 5e-10);
}

// The national grid's own worked example (the Ordnance Survey's guide to
// coordinate systems in Great Britain): Caister water tower, 52 39' 27.2531" N,
// 1 43' 4.5177" E on Airy 1830 (semi-minor axis 6356256.909), is at
// E 651409.903, N 313177.270; its meridian arc from 49 N is 406688.29596.
TEST(OsTrans, TheNationalGridsPublishedWorkedExample) {
    constexpr double b = 6356256.909;
    const double lat = 52 + 39 / 60.0 + 27.2531 / 3600, lng = 1 + 43 / 60.0 + 4.5177 / 3600;
    EXPECT_NEAR(EastFromLatLong(lat, lng, kAiryA, b, kE0, kF0, kPhi0, kLam0), 651409.903, 0.0005);
    EXPECT_NEAR(NorthFromLatLong(lat, lng, kAiryA, b, kN0, kF0, kPhi0, kLam0), 313177.270, 0.0005);
    const double n = (kAiryA - b) / (kAiryA + b);
    EXPECT_NEAR(MeridianArc(b * kF0, n, kPhi0 * PI / 180, lat * PI / 180), 406688.29596, 0.00005);
    // And back: to a ten-thousandth of a second of arc (3 mm).
    constexpr double kTenThousandthSecond = 0.0001 / 3600;
    EXPECT_NEAR(LatFromEN(651409.903, 313177.270, kAiryA, b, kE0, kN0, kF0, kPhi0), lat, kTenThousandthSecond);
    EXPECT_NEAR(LongFromEN(651409.903, 313177.270, kAiryA, b, kE0, kN0, kF0, kPhi0, kLam0), lng,
                kTenThousandthSecond);
}

TEST(OsTrans, FalseOriginGoesBackToTheTrueOrigin) {
    // No meridian distance is left to walk from the false origin: the
    // foot-point latitude is the true origin's own.
    EXPECT_NEAR(LatFromEN(kE0, kN0, kAiryA, kAiryB, kE0, kN0, kF0, kPhi0), kPhi0, 1e-12);
    EXPECT_NEAR(LongFromEN(kE0, kN0, kAiryA, kAiryB, kE0, kN0, kF0, kPhi0, kLam0), kLam0, 1e-12);
    const double aF0 = kAiryA * kF0, bF0 = kAiryB * kF0, n = (aF0 - bF0) / (aF0 + bF0);
    EXPECT_NEAR(FootLatFromNorth(kN0, kN0, aF0, kPhi0 * PI / 180, n, bF0), kPhi0 * PI / 180, 1e-15);
}

TEST(OsTrans, ScaleFactorOnCentralMeridianIsF0) {
    for (double n : {-50000.0, 0.0, 300000.0, 1200000.0})
        EXPECT_DOUBLE_EQ(LSFFromEN(kE0, n, kAiryA, kAiryB, kE0, kN0, kF0, kPhi0), kF0) << n;
}

TEST(OsTrans, GeocentricBothWays) {
    const double X = XFromLatLongHeight(52.5, 1.5, 100, kWgsA, kWgsB);
    const double Y = YFromLatLongHeight(52.5, 1.5, 100, kWgsA, kWgsB);
    const double Z = ZFromLatHeight(52.5, 100, kWgsA, kWgsB);
    EXPECT_NEAR(X, 3889697.278, 0.0005);
    EXPECT_NEAR(Y, 101855.308, 0.0005);
    EXPECT_NEAR(Z, 5036943.920, 0.0005);
    EXPECT_NEAR(LatFromXYZ(X, Y, Z, kWgsA, kWgsB), 52.5, 1e-10);
    EXPECT_NEAR(LongFromXY(X, Y), 1.5, 1e-10);
    EXPECT_NEAR(HeightFromXYZ(X, Y, Z, kWgsA, kWgsB), 100, 0.00001);
}

TEST(OsTrans, HelmertShiftWithDefaultParameters) {
    const double X = XFromLatLongHeight(52.5, 1.5, 100, kWgsA, kWgsB);
    const double Y = YFromLatLongHeight(52.5, 1.5, 100, kWgsA, kWgsB);
    const double Z = ZFromLatHeight(52.5, 100, kWgsA, kWgsB);
    const double tX = -446.448, tY = 125.157, tZ = -542.06, s = 20.4894;
    const double rX = -0.1502, rY = -0.247, rZ = -0.8421;
    const double X1 = HelmertXFromXYZ(X, Y, Z, tX, rY, rZ, s);
    const double Y1 = HelmertYFromXYZ(X, Y, Z, tY, rX, rZ, s);
    const double Z1 = HelmertZFromXYZ(X, Y, Z, tZ, rX, rY, s);
    EXPECT_NEAR(X1, 3889324.912, 0.0005);
    EXPECT_NEAR(Y1, 101970.340, 0.0005);
    EXPECT_NEAR(Z1, 5036509.648, 0.0005);
    EXPECT_NEAR(LatFromXYZ(X1, Y1, Z1, kAiryA, kAiryB), 52.4995772, 5e-8);
    EXPECT_NEAR(LongFromXY(X1, Y1), 1.5018370, 5e-8);
    // Each rotation enters its own two axes only: a rotation about X moves
    // Y and Z, never X.
    EXPECT_EQ(HelmertXFromXYZ(1000, 2000, 3000, 0, 0, 0, 0), 1000.0);
    EXPECT_NEAR(HelmertYFromXYZ(1000, 2000, 3000, 0, 3600, 0, 0), 2000 - 3000 * PI / 180, 1e-9);
    EXPECT_NEAR(HelmertZFromXYZ(1000, 2000, 3000, 0, 3600, 0, 0), 3000 + 2000 * PI / 180, 1e-9);
    EXPECT_NEAR(HelmertZFromXYZ(1000, 2000, 3000, 0, 0, 3600, 0), 3000 - 1000 * PI / 180, 1e-9);
    EXPECT_NEAR(HelmertXFromXYZ(1000, 2000, 3000, 5, 0, 0, 1), 1000 + 0.001 + 5, 1e-9);
}

// The inverse shift takes a shifted point back to where it was, whatever
// the seven parameters: the published WGS84 to OSGB36 set, and sets whose
// rotations are large enough that every term of the solution counts.
TEST(OsTrans, HelmertInverseUndoesTheShift) {
    struct Params {
        double tX, tY, tZ, rX, rY, rZ, s;
    } params[] = {{-446.448, 125.157, -542.06, -0.1502, -0.247, -0.8421, 20.4894},
                  {0, 0, 0, 3600, 0, 0, 0},
                  {0, 0, 0, 0, 3600, 0, 0},
                  {0, 0, 0, 0, 0, 3600, 0},
                  {100, -200, 300, 1800, -2700, 3600, 1000},
                  {-50, 25, 75, -3600, 3600, -1800, -500}};
    // Points on the ground of Britain and one at the antimeridian side.
    const double points[][3] = {{3889697.278, 101855.308, 5036943.920},
                                {3977000.0, -8000.0, 4968000.0},
                                {-3500000.0, 500000.0, 5300000.0}};
    for (const auto& p : params)
        for (const auto& q : points) {
            const double X1 = HelmertXFromXYZ(q[0], q[1], q[2], p.tX, p.rY, p.rZ, p.s);
            const double Y1 = HelmertYFromXYZ(q[0], q[1], q[2], p.tY, p.rX, p.rZ, p.s);
            const double Z1 = HelmertZFromXYZ(q[0], q[1], q[2], p.tZ, p.rX, p.rY, p.s);
            double X = 0, Y = 0, Z = 0;
            HelmertInverse(X1, Y1, Z1, p.tX, p.tY, p.tZ, p.rX, p.rY, p.rZ, p.s, X, Y, Z);
            EXPECT_NEAR(X, q[0], 1e-6) << p.rX << "," << p.rY << "," << p.rZ << " at " << q[0];
            EXPECT_NEAR(Y, q[1], 1e-6) << p.rX << "," << p.rY << "," << p.rZ << " at " << q[0];
            EXPECT_NEAR(Z, q[2], 1e-6) << p.rX << "," << p.rY << "," << p.rZ << " at " << q[0];
        }
}

TEST(OsTrans, LongitudeInAllFourQuadrants) {
    struct Case {
        double x, y, expected;
    } cases[] = {{-10, 5, 153.4349488}, {-10, -5, -153.4349488}, {10, -5, -26.5650512}, {10, 5, 26.5650512},
                 {-10, 0, 180}, {0, 5, 90}, {0, -5, -90}, {0, 0, 0}};
    for (const auto& c : cases) EXPECT_NEAR(LongFromXY(c.x, c.y), c.expected, 5e-8) << c.x << "," << c.y;
}

TEST(OsTrans, MeridianArcFromOriginToItselfIsZero) {
    EXPECT_EQ(MeridianArc(6356256.91 * kF0, 0.0016732, 0.855211333477221, 0.855211333477221), 0.0);
}

TEST(OsTrans, DamagedParametersFailInsteadOfHanging) {
    // A semi-minor axis far beyond the major one makes the latitude
    // iteration diverge; it must stop with an error, not run on.
    bool failed = false;
    try {
        const double phi = LatFromXYZ(3889697.278, 101855.308, 5036943.920, 1, 1e12);
        failed = std::isnan(phi);
    } catch (const RuntimeError& e) {
        failed = true;
        EXPECT_EQ(e.number(), err::Overflow);
    }
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace fluvanta::exchange
