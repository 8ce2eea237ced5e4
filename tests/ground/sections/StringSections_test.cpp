#include "ground/sections/StringSections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "ground/GroundTestModels.h"
#include "ground/alignment/ChainageOffset.h"
#include "ground/alignment/StringFiles.h"
#include "ground/alignment/StringSlots.h"
#include "ground/sections/TriangleWalk.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta::ground {
namespace {

using test::GridModel;
using test::TestPlane;

// The road of the string fixtures (Mill Lane): a straight east from
// (412000, 286000) to chainage 100, an arc of 200 to the right to 200, a
// clothoid (A^2 = 50000) tightening to a radius of 500 to 300, an arc of
// 500 to 350.
constexpr double kClothoid = 50000;

// A transition is crossed by bisection over its chords, a crossing taken
// once it lies within 0.002 of the curve.
constexpr double kChordOffset = 0.002;

struct Pt {
    double E, N;
};

// The clothoid's point `l` after chainage 200, from its own Fresnel
// integrals (Simpson's rule), independent of the program's geometry.
Pt ClothoidPoint(const StringSlot& s, double l) {
    const int n = 4000;
    const double h = l / n;
    double x = 0, y = 0;
    for (int i = 0; i <= n; ++i) {
        const double u = i * h, th = u * u / (2 * kClothoid);
        const double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        x += w * std::cos(th);
        y += w * std::sin(th);
    }
    x *= h / 3;
    y *= h / 3;
    const double b = s.horzBearing[3];
    return {s.horzEasting[3] + x * std::sin(b) + y * std::sin(b + HALF_PI),
            s.horzNorthing[3] + x * std::cos(b) + y * std::cos(b + HALF_PI)};
}

// The distance from (x, y) to the clothoid's nearest point, looked for
// within 5 cm of `l` (the chainage against the road is found to 1 cm only).
double DistanceToClothoid(const StringSlot& s, double l, double x, double y) {
    auto distance = [&](double u) {
        const Pt p = ClothoidPoint(s, u);
        return std::hypot(x - p.E, y - p.N);
    };
    double lo = std::max(0.0, l - 0.05), hi = std::min(100.0, l + 0.05);
    for (int i = 0; i < 40; ++i) {
        const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (distance(a) < distance(b))
            hi = b;
        else
            lo = a;
    }
    return distance((lo + hi) / 2);
}

class StringSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStringSlots();
        bool ok = false;
        std::int16_t code = 0;
        ReadDesignString(fluvanta::test::fixturePath("strings"), "ML01", false, -1, slot, ok, code);
        ASSERT_TRUE(ok);
    }
    void TearDown() override { ResetStringSlots(); }
    const StringSlot& road() const { return StringSlotAt(slot); }

    // Chainage and offset of a point against the road.
    void AgainstRoad(double x, double y, double& chainage, double& offset) const {
        std::int32_t element = 0;
        ASSERT_TRUE(StringChainageAndOffset(slot, x, y, 0.01, chainage, offset, element));
    }

    std::int16_t slot = -1;
    ScriptedUi ui;
    UiOverride guard{ui};
};

struct Section {
    SplitArray<double> X, Y, Z;
    std::int32_t count = 0;
};

// Cell (i, j) of a grid model from (x0, y0) at `step`, and which of its two
// triangles (below the south-west to north-east diagonal: 0) holds a point.
long GridTriangleOf(double x, double y, double x0, double y0, double step) {
    const double u = (x - x0) / step, v = (y - y0) / step;
    const long i = static_cast<long>(std::floor(u)), j = static_cast<long>(std::floor(v));
    return (j * 1000 + i) * 2 + ((v - j) > (u - i) ? 1 : 0);
}

TEST_F(StringSectionTest, TransitionCrossingsLieOnTheClothoid) {
    const StringSlot& s = road();
    ASSERT_NE(s.horzTransition[3], 0);
    // Lines through points of the clothoid at several angles to it: one of
    // the crossings is that point, at its chainage.
    for (double l : {5.0, 27.5, 50.0, 81.0, 99.0})
        for (double turn : {0.4, 1.2, HALF_PI, 2.5}) {
            const Pt p = ClothoidPoint(s, l);
            const double bearing = s.horzBearing[3] + l * l / (2 * kClothoid) + turn;
            TransitionCrossingList x;
            const int n = LineTransitionCrossings(slot, 3, p.E, p.N, bearing, x);
            ASSERT_GE(n, 1) << l << " " << turn;
            EXPECT_EQ(n, x.count);
            bool hit = false;
            for (int q = 1; q <= x.count; ++q) {
                const auto k = static_cast<std::size_t>(q);
                // Every crossing lies on the line ...
                const double along = (x.E[k] - p.E) * std::cos(bearing) - (x.N[k] - p.N) * std::sin(bearing);
                EXPECT_NEAR(along, 0, 1e-6) << l << " " << turn;
                if (std::hypot(x.E[k] - p.E, x.N[k] - p.N) < kChordOffset / std::sin(0.4)) {
                    hit = true;
                    EXPECT_NEAR(x.chainage[k], 200 + l, kChordOffset / std::tan(0.4)) << l << " " << turn;
                }
            }
            EXPECT_TRUE(hit) << l << " " << turn;
        }
    // Elements that are no transition, and a slot below 0, give none.
    TransitionCrossingList x;
    EXPECT_EQ(LineTransitionCrossings(slot, 2, 412100, 285900, 0, x), 0);
    EXPECT_EQ(LineTransitionCrossings(-1, 3, 412100, 285900, 0, x), 0);
}

// A transition of 0.8 m from its origin at chainage 100 (A^2 = 400, to a
// radius of 500) between a straight east and the end: lines square to it
// through its origin and its points 0.1, 0.4 and 0.7 m on cross it once
// there, at their chainage. Its end, 0.8 along, turned 0.64 / 800 rad and 0.8^3 / 2400 m
// to the right, is worked from the Fresnel integrals.
TEST_F(StringSectionTest, AShortTransitionIsCrossedForwardFromItsOrigin) {
    fluvanta::test::TempDir dir;
    std::filesystem::create_directories(dir.file("SL01"));
    fluvanta::test::writeFileBytes(dir.file("SL01/SL01.NST"),
                                   "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                                   "; School Lane kerb\r\n"
                                   "[HORIZONTAL ALIGNMENT]\r\n"
                                   "0.000, 0.000, 412000.000000000, 286000.000000000, 1.570796326795, 0.000, 0.0\r\n"
                                   "100.000, 100.000, 412100.000000000, 286000.000000000, 1.570796326795, 500.000, 400.0\r\n"
                                   "100.800, 100.800, 412100.799999949, 285999.999786667, 1.571596326795, 0.000, 0.0\r\n"
                                   "[LEFT VERTICAL ALIGNMENT]\r\n"
                                   "0.000, 47.250, 0.0\r\n"
                                   "100.800, 47.242, 0.0\r\n");
    std::int16_t kerb = -1, code = 0;
    bool ok = false;
    ReadDesignString(dir.path().string(), "SL01", false, -1, kerb, ok, code);
    ASSERT_TRUE(ok);
    for (double l : {0.0, 0.1, 0.4, 0.7}) {
        // The point l along it: x = l - l^5 / (40 A^4), y = l^3 / (6 A^2),
        // the first under 0.0001 mm here.
        const double E = 412100 + l, N = 286000 - l * l * l / 2400;
        const double bearing = HALF_PI + l * l / 800 + HALF_PI;
        TransitionCrossingList x;
        ASSERT_EQ(LineTransitionCrossings(kerb, 2, E, N, bearing, x), 1) << l;
        EXPECT_NEAR(x.E[1], E, kChordOffset) << l;
        EXPECT_NEAR(x.N[1], N, kChordOffset) << l;
        EXPECT_NEAR(x.chainage[1], 100 + l, kChordOffset) << l;
    }
}

// A transition bending left: 100 m from its origin at chainage 100, heading
// due east from (412100, 286000), tightening to a radius of 500 to the left
// (A^2 = 50000), into an arc of 500 to the left. l along it, it lies x = l - l^5 / (40 A^4) + l^9 /
// (3456 A^8) east and y = l^3 / (6 A^2) - l^7 / (336 A^6) north of its
// origin, its bearing l^2 / (2 A^2) short of east. Lines square to it
// through its points cross it there, at their chainage.
TEST_F(StringSectionTest, ATransitionBendingLeftIsCrossedOnItsLeft) {
    fluvanta::test::TempDir dir;
    std::filesystem::create_directories(dir.file("SL04"));
    fluvanta::test::writeFileBytes(dir.file("SL04/SL04.NST"),
                                   "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                                   "; School Lane kerb, the left bend\r\n"
                                   "[HORIZONTAL ALIGNMENT]\r\n"
                                   "0.000, 0.000, 412000.000000000, 286000.000000000, 1.570796326795, 0.000, 0.0\r\n"
                                   "100.000, 100.000, 412100.000000000, 286000.000000000, 1.570796326795, -500.000, 50000.0\r\n"
                                   "200.000, 200.000, 412199.900046296, 286003.330952381, 1.470796326795, -500.000, 0.0\r\n"
                                   "250.000, 250.000, 412249.318003370, 286010.799746099, 1.370796326795, 0.000, 0.0\r\n"
                                   "[LEFT VERTICAL ALIGNMENT]\r\n"
                                   "0.000, 47.250, 0.0\r\n"
                                   "250.000, 46.000, 0.0\r\n");
    std::int16_t kerb = -1, code = 0;
    bool ok = false;
    ReadDesignString(dir.path().string(), "SL04", false, -1, kerb, ok, code);
    ASSERT_TRUE(ok);
    const double A2 = 50000;
    for (double l : {10.0, 40.0, 70.0, 95.0}) {
        const double E = 412100 + l - std::pow(l, 5) / (40 * A2 * A2) + std::pow(l, 9) / (3456 * std::pow(A2, 4));
        const double N = 286000 + std::pow(l, 3) / (6 * A2) - std::pow(l, 7) / (336 * std::pow(A2, 3));
        const double bearing = HALF_PI - l * l / (2 * A2) + HALF_PI;
        TransitionCrossingList x;
        ASSERT_EQ(LineTransitionCrossings(kerb, 2, E, N, bearing, x), 1) << l;
        EXPECT_NEAR(x.E[1], E, kChordOffset) << l;
        EXPECT_NEAR(x.N[1], N, kChordOffset) << l;
        EXPECT_NEAR(x.chainage[1], 100 + l, kChordOffset) << l;
    }
}

// A transition that loosens to a straight, its origin at its end: 0.8 m
// from chainage 0 (a radius of 500 there, A^2 = 400) to the origin at 0.8,
// where the road runs due east from (412000.8, 286000). Lines square to it
// through its points 0.2, 0.4 and 0.6 m back from the origin cross it there,
// at their chainage: u back, the curve lies u^3 / 2400 south of the
// straight, its bearing u^2 / 800 short of east.
TEST_F(StringSectionTest, ATransitionLooseningToItsEndIsCrossedBackFromItsOrigin) {
    fluvanta::test::TempDir dir;
    std::filesystem::create_directories(dir.file("SL02"));
    fluvanta::test::writeFileBytes(dir.file("SL02/SL02.NST"),
                                   "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                                   "; School Lane kerb, east end\r\n"
                                   "[HORIZONTAL ALIGNMENT]\r\n"
                                   "0.000, 0.800, 412000.800000000, 286000.000000000, 1.570796326795, 500.000, 400.0\r\n"
                                   "0.800, 0.800, 412000.800000000, 286000.000000000, 1.570796326795, 0.000, 0.0\r\n"
                                   "100.800, 100.800, 412100.800000000, 286000.000000000, 1.570796326795, 0.000, 0.0\r\n"
                                   "[LEFT VERTICAL ALIGNMENT]\r\n"
                                   "0.000, 47.250, 0.0\r\n"
                                   "100.800, 46.242, 0.0\r\n");
    std::int16_t kerb = -1, code = 0;
    bool ok = false;
    ReadDesignString(dir.path().string(), "SL02", false, -1, kerb, ok, code);
    ASSERT_TRUE(ok);
    for (double u : {0.2, 0.4, 0.6}) {
        const double E = 412000.8 - u, N = 286000 - u * u * u / 2400;
        const double bearing = HALF_PI - u * u / 800 + HALF_PI;
        TransitionCrossingList x;
        ASSERT_EQ(LineTransitionCrossings(kerb, 1, E, N, bearing, x), 1) << u;
        EXPECT_NEAR(x.E[1], E, kChordOffset) << u;
        EXPECT_NEAR(x.N[1], N, kChordOffset) << u;
        EXPECT_NEAR(x.chainage[1], 0.8 - u, kChordOffset) << u;
    }
    // Its section starts at chainage 0, 0.8 back from the origin:
    // E = 412000.8 - (0.8 - 0.8^5 / (40 A^4)), N = 286000 - 0.8^3 / 2400.
    const ModelRecord r = GridModel(14, 4, 10, 411980.37, 285980.61, TestPlane);
    Section sec;
    SectionAlongString(kerb, ViewOf(r), sec.X, sec.Y, sec.Z, sec.count);
    ASSERT_GT(sec.count, 2);
    EXPECT_NEAR(sec.X[1], 412000.8 - (0.8 - std::pow(0.8, 5) / (40 * 400 * 400)), 1e-6);
    EXPECT_NEAR(sec.Y[1], 286000 - 0.512 / 2400, kChordOffset);
    EXPECT_NEAR(sec.Z[1], TestPlane(sec.X[1], sec.Y[1]), 1e-9);
    EXPECT_NEAR(sec.X[sec.count], 412100.8, 1e-6);
}

// A transition through its origin: 0.8 m from chainage 100, after a
// straight east, with its origin halfway, at (412000.4, 286000), heading
// due east (A^2 = 400). Before the
// origin it bends left, after it right: s from the origin (negative
// before), the curve lies s^3 / 2400 south of the tangent and its bearing
// is s^2 / 800 past east. Lines square to it through its points 0.2 m
// either side of the origin cross it there, once, at their chainage.
TEST_F(StringSectionTest, ATransitionThroughItsOriginIsCrossedOnBothSides) {
    fluvanta::test::TempDir dir;
    std::filesystem::create_directories(dir.file("SL03"));
    fluvanta::test::writeFileBytes(dir.file("SL03/SL03.NST"),
                                   "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                                   "; School Lane kerb, the reverse bend\r\n"
                                   "[HORIZONTAL ALIGNMENT]\r\n"
                                   "0.000, 0.000, 411900.000000000, 286000.000000000, 1.570796326795, 0.000, 0.0\r\n"
                                   "100.000, 100.400, 412000.400000000, 286000.000000000, 1.570796326795, 1000.000, 400.0\r\n"
                                   "100.800, 100.800, 412000.800000000, 285999.999973333, 1.570996326795, 0.000, 0.0\r\n"
                                   "200.800, 200.800, 412100.800000000, 285999.979973333, 1.570996326795, 0.000, 0.0\r\n"
                                   "[LEFT VERTICAL ALIGNMENT]\r\n"
                                   "0.000, 47.250, 0.0\r\n"
                                   "200.800, 46.242, 0.0\r\n");
    std::int16_t kerb = -1, code = 0;
    bool ok = false;
    ReadDesignString(dir.path().string(), "SL03", false, -1, kerb, ok, code);
    ASSERT_TRUE(ok);
    for (double s : {-0.2, 0.2}) {
        const double E = 412000.4 + s, N = 286000 - s * s * s / 2400;
        const double bearing = HALF_PI + s * s / 800 + HALF_PI;
        TransitionCrossingList x;
        ASSERT_EQ(LineTransitionCrossings(kerb, 2, E, N, bearing, x), 1) << s;
        EXPECT_NEAR(x.E[1], E, kChordOffset) << s;
        EXPECT_NEAR(x.N[1], N, kChordOffset) << s;
        EXPECT_NEAR(x.chainage[1], 100.4 + s, kChordOffset) << s;
    }
}

// A planar model under the whole road: the section's points lie on the
// plane and on the road, run along it, and number the triangle edges the
// road crosses (counted here by following the road in millimetre steps)
// plus its two ends; on cells of 10 m, and of 2.5 m, where an element
// crosses more than a hundred edges and the section holds more points than
// the lists' first block.
TEST_F(StringSectionTest, SectionOfAPlanarModelAlongTheRoad) {
    for (const double step : {10.0, 2.5}) {
        const double x0 = 411990.37, y0 = 285850.61;
        ModelRecord r = GridModel(static_cast<int>(380 / step), static_cast<int>(180 / step), step, x0, y0, TestPlane);
        Section sec;
        SectionAlongString(slot, ViewOf(r), sec.X, sec.Y, sec.Z, sec.count);

        long crossings = 0, last = -1;
        for (double c = 0; c <= 350; c += 0.001) {
            const std::int32_t el = ElementAtChainage(std::min(c, 349.9999), slot);
            double e, n, b, rad;
            ASSERT_TRUE(StringPointAtChainage(c, el, slot, e, n, b, rad));
            const long t = GridTriangleOf(e, n, x0, y0, step);
            if (last >= 0 && t != last) ++crossings;
            last = t;
        }
        ASSERT_GT(crossings, 60);
        EXPECT_EQ(sec.count, crossings + 2);

        EXPECT_NEAR(sec.X[1], 412000, 1e-9);
        EXPECT_NEAR(sec.Y[1], 286000, 1e-9);
        double before = -1;
        for (std::int32_t i = 1; i <= sec.count; ++i) {
            EXPECT_NEAR(sec.Z[i], TestPlane(sec.X[i], sec.Y[i]), 1e-9) << i;
            double chainage = 0, offset = 0;
            AgainstRoad(sec.X[i], sec.Y[i], chainage, offset);
            const bool onTransition = chainage > 200 && chainage < 300;
            EXPECT_NEAR(offset, 0, onTransition ? kChordOffset : 1e-7) << i;
            EXPECT_GT(chainage, before) << i;
            before = chainage;
        }
        EXPECT_NEAR(before, 350, 1e-6);
        // The transition's crossings against the clothoid itself.
        int onClothoid = 0;
        for (std::int32_t i = 1; i <= sec.count; ++i) {
            double chainage = 0, offset = 0;
            AgainstRoad(sec.X[i], sec.Y[i], chainage, offset);
            if (chainage <= 200.001 || chainage >= 299.999) continue;
            EXPECT_LE(DistanceToClothoid(road(), chainage - 200, sec.X[i], sec.Y[i]), kChordOffset) << chainage;
            ++onClothoid;
        }
        EXPECT_GT(onClothoid, 15);
    }
}

// Arcs that turn through north, either hand, over a plane: each point lies
// on the circle and on the plane, the points run along the arc, and there is
// one for each triangle edge the arc crosses (counted here by following the
// arc in millimetre steps, from the circle alone) and one for each end. One
// arc, of radius 20 about a model vertex, passes through the vertices 20 m
// north, and 12 m east and 16 m north, and 16 m east and 12 m north of it.
TEST_F(StringSectionTest, ArcsTurningThroughNorthEitherWayGiveEveryCrossingInOrder) {
    // A curve under a metre across (a kerb radius) over a fine model, too.
    struct Case {
        double bearingDeg, radius, sweep;
        bool aboutVertex;
        double step = 4;
    } cases[] = {{330, 60, 1.1, false}, {30, -60, 1.1, false}, {300, 35, 1.1, false}, {60, -35, 1.1, false},
                 {80, 20, 1.4, true},    {80, 0.9, 1.4, true, 0.05}, {60, -0.9, 1.1, true, 0.05}};
    const std::int16_t s = 4;
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.bearingDeg << " " << k.radius);
        const double b0 = k.bearingDeg * PI / 180, R = k.radius, length = k.sweep * std::fabs(R);
        const double sE = 412000, sN = 286000;
        // The centre lies right of the direction for a positive radius.
        const double toCentre = R > 0 ? b0 + HALF_PI : b0 - HALF_PI;
        const double cE = sE + std::fabs(R) * std::sin(toCentre), cN = sN + std::fabs(R) * std::cos(toCentre);
        // The point `l` along the arc, from the circle alone.
        auto along = [&](double l, double& e, double& n) {
            const double a = std::atan2(sE - cE, sN - cN) + (R > 0 ? 1 : -1) * l / std::fabs(R);
            e = cE + std::fabs(R) * std::sin(a);
            n = cN + std::fabs(R) * std::cos(a);
        };
        double eE, eN;
        along(length, eE, eN);
        StringSlot& st = StringSlotAt(s);
        st = StringSlot{};
        st.slotUsed = true;
        st.horzCount = 2;
        st.horzChainage[1] = 0, st.horzStartChainage[1] = 0, st.horzEasting[1] = sE, st.horzNorthing[1] = sN;
        st.horzBearing[1] = b0, st.horzRadius[1] = R, st.horzTransition[1] = 0;
        st.horzChainage[2] = length, st.horzStartChainage[2] = length, st.horzEasting[2] = eE, st.horzNorthing[2] = eN;
        st.horzBearing[2] = 0, st.horzRadius[2] = 0, st.horzTransition[2] = 0;

        const double step = k.step;
        const double x0 = k.aboutVertex ? cE - 25 * step : 411900.37, y0 = k.aboutVertex ? cN - 25 * step : 285900.61;
        const ModelRecord r = GridModel(50, 50, step, x0, y0, TestPlane);
        Section sec;
        SectionAlongString(s, ViewOf(r), sec.X, sec.Y, sec.Z, sec.count);

        long crossings = 0, last = -1;
        for (double l = 0; l <= length; l += 0.001) {
            double e, n;
            along(l, e, n);
            const long t = GridTriangleOf(e, n, x0, y0, step);
            if (last >= 0 && t != last) ++crossings;
            last = t;
        }
        ASSERT_GT(crossings, 10);
        EXPECT_EQ(sec.count, crossings + 2);
        double before = -1;
        for (std::int32_t i = 1; i <= sec.count; ++i) {
            EXPECT_NEAR(sec.Z[i], TestPlane(sec.X[i], sec.Y[i]), 1e-9) << i;
            EXPECT_NEAR(std::hypot(sec.X[i] - cE, sec.Y[i] - cN), std::fabs(R), 1e-7) << i;
            // How far round the arc the point lies.
            double turn = std::atan2(sec.X[i] - cE, sec.Y[i] - cN) - std::atan2(sE - cE, sN - cN);
            if (R < 0) turn = -turn;
            while (turn < -1e-9) turn += TWO_PI;
            const double l = turn * std::fabs(R);
            EXPECT_GT(l, before) << i;
            before = l;
        }
        EXPECT_NEAR(sec.X[1], sE, 1e-9);
        EXPECT_NEAR(sec.Y[1], sN, 1e-9);
        EXPECT_NEAR(before, length, 1e-6);
        st = StringSlot{};
    }
}

// The road's clothoid (chainage 200 to 300, origin 200) split at 250 into
// two rows that share its origin: element 3 runs 200 .. 250, element 4
// 250 .. 300 measured from the origin 50 before its start. Over a model of
// 2 x 2 cells round chainage 230 or 275 that neither end of either part
// reaches, each part gives the crossings on itself only (element 4 used to
// give those of the curve from its origin on, before its own start, so the
// section held each crossing round 230 twice over).
TEST_F(StringSectionTest, ATransitionSplitAcrossTwoRowsGivesEachPartItsOwnCrossings) {
    StringSlot& s = StringSlotAt(slot);
    const std::int32_t n = s.horzCount;
    std::vector<StringRows<double>*> tables{&s.horzChainage, &s.horzStartChainage, &s.horzEasting, &s.horzNorthing,
                                           &s.horzBearing,   &s.horzRadius,        &s.horzTransition};
    for (StringRows<double>* t : tables) {
        t->redimPreserve(n + 5);
        for (std::int32_t i = n; i >= 3; --i) (*t)[i + 1] = (*t)[i];
    }
    s.horzChainage[4] = 250;
    s.horzCount = n + 1;
    for (const double at : {230.0, 275.0}) {
        double e, nn, b, rad;
        ASSERT_TRUE(StringPointAtChainage(at, at < 250 ? 3 : 4, slot, e, nn, b, rad));
        const ModelRecord r = GridModel(2, 2, 4, e - 3.9, nn - 4.1, TestPlane);
        std::int32_t total = 0;
        for (std::int32_t k : {3, 4}) {
            Section sec;
            SectionCurveByTriangleScan(slot, k, ViewOf(r), sec.X, sec.Y, sec.Z, sec.count);
            const double c0 = s.horzChainage[k], c1 = s.horzChainage[k + 1];
            EXPECT_EQ(sec.count > 0, at > c0 && at < c1) << at << " element " << k;
            for (std::int32_t i = 1; i <= sec.count; ++i) {
                double chainage = 0, offset = 0;
                AgainstRoad(sec.X[i], sec.Y[i], chainage, offset);
                EXPECT_NEAR(chainage, at, 6) << at << " element " << k;
                EXPECT_NEAR(offset, 0, kChordOffset);
                EXPECT_NEAR(sec.Z[i], TestPlane(sec.X[i], sec.Y[i]), 1e-9);
            }
            total += sec.count;
        }
        Section whole;
        SectionAlongString(slot, ViewOf(r), whole.X, whole.Y, whole.Z, whole.count);
        EXPECT_EQ(whole.count, total) << at;
    }
}

// An exit transition (A^2 = 50000) loosening from a radius of 500 to a
// straight due east, its origin at its end, chainage 100, at (412100,
// 286000): u back from the origin the curve lies u - u^5 / (40 A^4) west of
// it and u^3 / (6 A^2) - u^7 / (336 A^6) south (turning right) or north
// (left). As the string's first element, and after an arc of its own
// hand; over 6 x 6 cells of 4 m that hold its last 20 m and its end. Every
// crossing lies on the curve, in order, one for each triangle edge it
// crosses. (The crossings were those of the curve's mirror image about its
// tangent at the origin: u^3 / (3 A^2) off the string, 1.44 m 60 m back.)
// Also the whole figure turned half a turn about the origin: the road due
// west, the curve u - u^5 / (40 A^4) east of the origin and north (right)
// or south (left) of it, the cells laid from (oE - 3.7, oN - 13.9); its
// start bearing back from the origin, 3 pi / 2 + pi, is past a full turn.
TEST_F(StringSectionTest, AnExitTransitionIsCrossedOnItselfEitherHand) {
    const std::int16_t s = 4;
    const double A = 50000, oE = 412100, oN = 286000;
    for (const double w : {1.0, -1.0})  // 1: heading east, -1: west
    for (const bool afterArc : {false, true}) {
        for (const double R : {500.0, -500.0}) {
            SCOPED_TRACE(::testing::Message() << (w > 0 ? "east " : "west ") << (afterArc ? "after an arc " : "first ")
                                              << R);
            StringSlot& st = StringSlotAt(s);
            st = StringSlot{};
            st.slotUsed = true;
            auto row = [&](int i, double c, double o, double e, double n, double r, double a) {
                st.horzChainage[i] = c, st.horzStartChainage[i] = o, st.horzEasting[i] = e, st.horzNorthing[i] = n;
                st.horzBearing[i] = w > 0 ? HALF_PI : 3 * HALF_PI, st.horzRadius[i] = r, st.horzTransition[i] = a;
            };
            // (The arc's own rows are not walked here; only its radius counts.)
            const int k = afterArc ? 2 : 1;
            if (afterArc) row(1, -50, -50, oE - w * 150, oN, R, 0);
            row(k, 0, 100, oE, oN, R, A);
            row(k + 1, 100, 100, oE, oN, 0, 0);
            row(k + 2, 200, 200, oE + w * 100, oN, 0, 0);
            st.horzCount = k + 2;
            const double side = R > 0 ? -1 : 1;  // south of the straight when turning right heading east
            auto curve = [&](double u, double& e, double& n) {
                e = oE - w * (u - std::pow(u, 5) / (40 * A * A));
                n = oN + w * side * (std::pow(u, 3) / (6 * A) - std::pow(u, 7) / (336 * A * A * A));
            };
            const double x0 = w > 0 ? oE - 20.3 : oE - 3.7, y0 = w > 0 ? oN - 10.1 : oN - 13.9, step = 4;
            const ModelRecord r = GridModel(6, 6, step, x0, y0, TestPlane);
            Section sec;
            SectionAlongElement(s, k, ViewOf(r), false, false, sec.X, sec.Y, sec.Z, sec.count);
            long crossings = 0, last = -2;
            for (double u = 100; u >= 0; u -= 0.001) {
                double e, n;
                curve(u, e, n);
                const bool on = e > x0 && e < x0 + 24 && n > y0 && n < y0 + 24;
                const long t = on ? GridTriangleOf(e, n, x0, y0, step) : -1;
                if (last != -2 && t != last) ++crossings;
                last = t;
            }
            ASSERT_GT(crossings, 8);
            EXPECT_EQ(sec.count, crossings);
            double before = 1e9;
            for (std::int32_t i = 1; i <= sec.count; ++i) {
                EXPECT_NEAR(sec.Z[i], TestPlane(sec.X[i], sec.Y[i]), 1e-9) << i;
                // The nearest point of the curve, from u near the easting.
                double lo = w * (oE - sec.X[i]) - 1, hi = w * (oE - sec.X[i]) + 1;
                auto distance = [&](double u) {
                    double e, n;
                    curve(u, e, n);
                    return std::hypot(sec.X[i] - e, sec.Y[i] - n);
                };
                for (int j = 0; j < 60; ++j) {
                    const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
                    if (distance(a) < distance(b))
                        hi = b;
                    else
                        lo = a;
                }
                EXPECT_LE(distance((lo + hi) / 2), kChordOffset) << i;
                // Along the string: u falls.
                EXPECT_LT((lo + hi) / 2, before) << i;
                before = (lo + hi) / 2;
            }
            st = StringSlot{};
        }
    }
}

// The arc (element 2, chainage 100 to 200) with its end on a model and its
// start off it: walked from its end back to where it leaves the model, the
// points still run along the string, one for each triangle edge it crosses
// (counted here by following the arc in millimetre steps). On 6 x 6 cells
// of 4 m round its chainage 190; and on one cell of 3 m round its chainage
// 199, which the arc leaves by the west side after crossing the diagonal:
// two points, put back in order.
TEST_F(StringSectionTest, AnArcThatStartsOffTheModelRunsForwardFromWhereItComesOn) {
    struct Case {
        double chainage, dx, dy, step;
        int cells;
    } cases[] = {{190, -12.3, -11.9, 4, 6}, {199, -1.4, -1.6, 3, 1}};
    for (const Case& k : cases) {
        double e, n, b, rad;
        ASSERT_TRUE(StringPointAtChainage(k.chainage, 2, slot, e, n, b, rad));
        const double x0 = e + k.dx, y0 = n + k.dy, step = k.step, side = k.cells * step;
        const ModelRecord r = GridModel(k.cells, k.cells, step, x0, y0, TestPlane);
        Section sec;
        SectionAlongElement(slot, 2, ViewOf(r), false, false, sec.X, sec.Y, sec.Z, sec.count);
        long crossings = 0, last = -2;
        for (double c = 100; c <= 200; c += 0.001) {
            ASSERT_TRUE(StringPointAtChainage(c, 2, slot, e, n, b, rad));
            const bool on = e > x0 && e < x0 + side && n > y0 && n < y0 + side;
            const long t = on ? GridTriangleOf(e, n, x0, y0, step) : -1;
            if (last != -2 && t != last) ++crossings;
            last = t;
        }
        ASSERT_EQ(crossings > 5, k.cells > 1) << k.chainage;
        if (k.cells == 1) {
            ASSERT_EQ(crossings, 2);
        }
        ASSERT_EQ(sec.count, crossings) << k.chainage;
        double before = 0;
        for (std::int32_t i = 1; i <= sec.count; ++i) {
            EXPECT_NEAR(sec.Z[i], TestPlane(sec.X[i], sec.Y[i]), 1e-9) << i;
            double chainage = 0, offset = 0;
            AgainstRoad(sec.X[i], sec.Y[i], chainage, offset);
            EXPECT_NEAR(offset, 0, 1e-7) << i;
            EXPECT_GT(chainage, before) << k.chainage << " " << i;
            before = chainage;
        }
    }
}

// Triangles whose flag is 0 give no point of their own; the ends on them
// are left out.
TEST_F(StringSectionTest, UnflaggedTrianglesAndOneRowSlots) {
    ModelRecord r = GridModel(38, 18, 10, 411990.37, 285850.61, TestPlane);
    for (std::int32_t t = 1; t <= r.NumTris; ++t) r.Con[t] = 0;
    Section sec;
    SectionAlongString(slot, ViewOf(r), sec.X, sec.Y, sec.Z, sec.count);
    EXPECT_EQ(sec.count, 0);
    // A slot below 0 or past the last, and a slot with one row, give nothing.
    for (const int none : {-1, kStringSlotCount}) {
        sec.count = 3;
        SectionAlongString(none, ViewOf(r), sec.X, sec.Y, sec.Z, sec.count);
        EXPECT_EQ(sec.count, 0) << none;
    }
    StringSlotAt(slot).horzCount = 1;
    SectionAlongString(slot, ViewOf(r), sec.X, sec.Y, sec.Z, sec.count);
    EXPECT_EQ(sec.count, 0);
    // Two rows are one element: the straight east from (412000, 286000) to
    // (412100, 286000) over cells of 10 m from (411990.37, 285850.61) crosses
    // the cell sides at x = 412000.37 + 10 i and, 0.939 up its cells, their
    // diagonals at x = 412009.76 + 10 i (i = 0 .. 9): 20 points and its ends.
    StringSlotAt(slot).horzCount = 2;
    const ModelRecord flagged = GridModel(38, 18, 10, 411990.37, 285850.61, TestPlane);
    SectionAlongString(slot, ViewOf(flagged), sec.X, sec.Y, sec.Z, sec.count);
    ASSERT_EQ(sec.count, 22);
    EXPECT_NEAR(sec.X[1], 412000, 1e-9);
    EXPECT_NEAR(sec.X[2], 412000.37, 1e-9);
    EXPECT_NEAR(sec.X[3], 412009.76, 1e-9);
    EXPECT_NEAR(sec.X[22], 412100, 1e-9);
}

// A section line over 2 x 2 cells of 10 m from (412000, 286000) whose
// levels lie on no one plane (metres; rows south to north):
//   y + 0:  45.00  44.80  44.50
//   y + 10: 45.30  45.20  44.70
//   y + 20: 45.60  45.10  44.90
// Each cell is split on its south-west to north-east diagonal. Every level
// is worked by hand: along an edge, in line between its two ends; at an end
// of the line, on the plane of the triangle that holds it.
TEST_F(StringSectionTest, ALineOverAModelOfNoOnePlaneThroughAVertexAndAlongEdges) {
    const double levels[3][3] = {{45.00, 44.80, 44.50}, {45.30, 45.20, 44.70}, {45.60, 45.10, 44.90}};
    const double E0 = 412000, N0 = 286000;
    const ModelRecord r = GridModel(2, 2, 10, E0, N0, [&](double x, double y) {
        return levels[static_cast<int>(std::lround((y - N0) / 10))][static_cast<int>(std::lround((x - E0) / 10))];
    });
    struct P {
        double x, y, z;  // from (E0, N0)
    };
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        std::vector<P> points;
    } cases[] = {
        // Along the diagonals through the middle vertex: 2/10 and 8/10 of
        // the way along the two diagonals, and the vertex.
        {"along the diagonals", 2, 2, 18, 18, {{2, 2, 45.04}, {10, 10, 45.20}, {18, 18, 44.96}}},
        // Along the middle column: 1/10 up the edge from 44.80 to 45.20,
        // the vertex, 9/10 up the edge from 45.20 to 45.10.
        {"along the middle column", 10, 1, 10, 19, {{10, 1, 44.84}, {10, 10, 45.20}, {10, 19, 45.11}}},
        // Across the south row 4 up: its start on the triangle (0,0 45.00),
        // (10,10 45.20), (0,10 45.30), z = 45 - 0.01 x + 0.03 y; the
        // diagonal at 4/10 of 45.00 .. 45.20; the column at 4/10 of 44.80 ..
        // 45.20; the east diagonal at 4/10 of 44.80 .. 44.70; its end on the
        // triangle (10,0 44.80), (20,0 44.50), (20,10 44.70), z = 44.80 -
        // 0.03 (x - 10) + 0.02 y.
        {"across the south row",
         1,
         4,
         19,
         4,
         {{1, 4, 45.11}, {4, 4, 45.08}, {10, 4, 44.96}, {14, 4, 44.76}, {19, 4, 44.61}}},
        // The same the other way: the points from its first end.
        {"across the south row westwards",
         19,
         4,
         1,
         4,
         {{19, 4, 44.61}, {14, 4, 44.76}, {10, 4, 44.96}, {4, 4, 45.08}, {1, 4, 45.11}}},
    };
    for (const Case& c : cases) {
        Section sec;
        SectionAlongLine(E0 + c.x1, N0 + c.y1, E0 + c.x2, N0 + c.y2, ViewOf(r), sec.X, sec.Y, sec.Z, sec.count);
        ASSERT_EQ(sec.count, static_cast<std::int32_t>(c.points.size())) << c.what;
        for (std::int32_t i = 1; i <= sec.count; ++i) {
            const P& p = c.points[static_cast<std::size_t>(i - 1)];
            EXPECT_NEAR(sec.X[i], E0 + p.x, 1e-6) << c.what << " " << i;
            EXPECT_NEAR(sec.Y[i], N0 + p.y, 1e-6) << c.what << " " << i;
            EXPECT_NEAR(sec.Z[i], p.z, 1e-9) << c.what << " " << i;
        }
    }
}

// An arc of radius 5 round the middle vertex of the model above, clockwise
// to (6, 13) (2 pi - atan(4 / 3) round from north): it crosses the six
// edges that meet at the vertex halfway along the four square ones and
// 5 / sqrt(200) along the diagonals, and its end lies on the triangle
// (0,10 45.30), (10,10 45.20), (10,20 45.10), z = 45.30 - 0.01 x - 0.01
// (y - 10). It starts on the north edge, 5 m north of the vertex, or 5 mm
// short of it (0.001 rad back) on that same triangle, whose level there is
// worked from its plane. With each triangle numbered first in turn, and
// with the one between the east and south edges without surface.
TEST_F(StringSectionTest, AnArcRoundAVertexOverAModelOfNoOnePlane) {
    const double levels[3][3] = {{45.00, 44.80, 44.50}, {45.30, 45.20, 44.70}, {45.60, 45.10, 44.90}};
    const double E0 = 412000, N0 = 286000;
    const ModelRecord grid = GridModel(2, 2, 10, E0, N0, [&](double x, double y) {
        return levels[static_cast<int>(std::lround((y - N0) / 10))][static_cast<int>(std::lround((x - E0) / 10))];
    });
    std::vector<std::array<double, 3>> pts;
    for (std::int32_t i = 1; i <= grid.NumPts; ++i)
        pts.push_back({grid.X[static_cast<std::size_t>(i)], grid.Y[static_cast<std::size_t>(i)],
                       grid.Z[static_cast<std::size_t>(i)]});
    const double d = 5 / std::sqrt(2.0);
    const double f = 5 / std::sqrt(200.0);  // how far along a diagonal of 14.14 m
    struct P {
        double x, y, z;
    };
    const std::vector<P> round{{10 + d, 10 + d, 45.20 + f * (44.90 - 45.20)},
                               {15, 10, 44.95},
                               {10, 5, 45.00},
                               {10 - d, 10 - d, 45.20 + f * (45.00 - 45.20)},
                               {5, 10, 45.25},
                               {6, 13, 45.21}};
    const double back = 0.001, bx = 10 - 5 * std::sin(back), by = 10 + 5 * std::cos(back);
    const std::int16_t s = 4;
    for (const bool onEdge : {true, false}) {
        std::vector<P> expected;
        if (!onEdge) expected.push_back({bx, by, 45.30 - 0.01 * bx - 0.01 * (by - 10)});
        expected.push_back({10, 15, 45.15});
        expected.insert(expected.end(), round.begin(), round.end());
        const double turn = TWO_PI - std::atan2(4.0, 3.0) + (onEdge ? 0 : back);
        StringSlot& st = StringSlotAt(s);
        st = StringSlot{};
        st.slotUsed = true;
        st.horzCount = 2;
        st.horzChainage[1] = 0, st.horzStartChainage[1] = 0;
        st.horzEasting[1] = E0 + (onEdge ? 10 : bx), st.horzNorthing[1] = N0 + (onEdge ? 15 : by);
        st.horzBearing[1] = onEdge ? HALF_PI : HALF_PI - back, st.horzRadius[1] = 5, st.horzTransition[1] = 0;
        st.horzChainage[2] = 5 * turn, st.horzStartChainage[2] = 5 * turn;
        st.horzEasting[2] = E0 + 6, st.horzNorthing[2] = N0 + 13;
        st.horzBearing[2] = 0, st.horzRadius[2] = 0, st.horzTransition[2] = 0;
        for (std::int32_t first = 1; first <= grid.NumTris; ++first)
        for (const bool hole : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (onEdge ? "on the edge" : "short of it") << ", first " << first
                                              << (hole ? ", a hole" : ""));
            std::vector<TriSlots> turned;
            for (std::int32_t t = 0; t < grid.NumTris; ++t)
                turned.push_back(grid.Tri[static_cast<std::size_t>((first - 1 + t) % grid.NumTris + 1)]);
            ModelRecord r = test::RecordFromTriangles(pts, turned);
            r.RebuildLocator();
            // The triangle (10,0), (20,10), (10,10) without surface: the
            // crossings into it and out of it lie on edges shared with
            // triangles that have, and are taken all the same.
            if (hole)
                for (std::int32_t t = 1; t <= r.NumTris; ++t)
                    if (r.Tri[static_cast<std::size_t>(t)] == TriSlots{2, 6, 5}) r.Con[static_cast<std::size_t>(t)] = 0;
            Section sec;
            SectionAlongString(s, ViewOf(r), sec.X, sec.Y, sec.Z, sec.count);
            EXPECT_EQ(sec.count, static_cast<std::int32_t>(expected.size()));
            if (sec.count != static_cast<std::int32_t>(expected.size())) continue;
            for (std::int32_t i = 1; i <= sec.count; ++i) {
                const P& p = expected[static_cast<std::size_t>(i - 1)];
                EXPECT_NEAR(sec.X[i], E0 + p.x, 1e-6) << i;
                EXPECT_NEAR(sec.Y[i], N0 + p.y, 1e-6) << i;
                EXPECT_NEAR(sec.Z[i], p.z, 1e-6) << i;
            }
        }
        st = StringSlot{};
    }
}

// A user interface that mends the model when an error is put to the user,
// and answers `answer`.
class MendingUi : public ScriptedUi {
public:
    MendingUi(std::function<void()> mend, int answer) : mend_(std::move(mend)), answer_(answer) {}
    int messageBox(const MessageBoxRequest& request) override {
        titles.push_back(request.title);
        mend_();
        return answer_;
    }
    std::vector<std::string> titles;

private:
    std::function<void()> mend_;
    int answer_;
};

// A run-time error at the start of a section (the model's levels read short
// of its points) is put to the user: a retry takes the section again from
// nothing; OK ends it with what it had (nothing here). The straight east
// from (412000, 286000) to (412100, 286000) gives the 22 points of the case
// above.
TEST_F(StringSectionTest, AnErrorAtTheStartIsRetriedFromNothingOrEndsTheSection) {
    struct Case {
        bool alongString;
        int answer;
        std::int32_t count;
    } cases[] = {{false, vbRetry, 22}, {true, vbRetry, 22}, {false, vbOK, 0}, {true, vbOK, 0}};
    StringSlotAt(slot).horzCount = 2;
    const ModelRecord r = GridModel(38, 18, 10, 411990.37, 285850.61, TestPlane);
    for (const Case& k : cases) {
        ModelView view = ViewOf(r);
        const std::span<const double> levels = view.Z;
        view.Z = levels.first(1);
        MendingUi user([&] { view.Z = levels; }, k.answer);
        UiOverride over(user);
        Section sec;
        sec.count = 5;
        if (k.alongString)
            SectionAlongString(slot, view, sec.X, sec.Y, sec.Z, sec.count);
        else
            SectionAlongLine(412000, 286000, 412100, 286000, view, sec.X, sec.Y, sec.Z, sec.count);
        ASSERT_EQ(user.titles.size(), 1u) << k.alongString << " " << k.answer;
        EXPECT_EQ(user.titles[0], "Error in Taking Sections");
        ASSERT_EQ(sec.count, k.count) << k.alongString << " " << k.answer;
        if (k.count == 0) continue;
        EXPECT_NEAR(sec.X[1], 412000, 1e-9);
        EXPECT_NEAR(sec.Z[1], TestPlane(412000, 286000), 1e-9);
        EXPECT_NEAR(sec.X[2], 412000.37, 1e-9);
        EXPECT_NEAR(sec.X[22], 412100, 1e-9);
    }
}

// An arc and a transition whose two ends lie off a small model that they
// pass over: every flagged triangle's edges are crossed with the curve. The
// crossings come in order along the string, each once: one for each edge
// the curve crosses, counted here by following it in millimetre steps.
// (They used to come in triangle order, with an inner edge's crossing once
// from each side, and a long section drew the ground over the curve as a
// stroke at one chainage.)
TEST_F(StringSectionTest, ACurveWithBothEndsOffTheModelGivesEachCrossingOnceInOrder) {
    const StringSlot& s = road();
    // The arc of 200 (element 2) round its chainage 150, the clothoid
    // (element 3) round its chainage 250; 2 x 2 cells of 4 m.
    for (const auto& [k, at] : {std::pair<std::int32_t, double>{2, 150}, {3, 250}}) {
        double e, n, b, rad;
        ASSERT_TRUE(StringPointAtChainage(at, k, slot, e, n, b, rad));
        const double x0 = e - 3.9, y0 = n - 4.1, step = 4;
        const ModelRecord r = GridModel(2, 2, step, x0, y0, TestPlane);
        long edges = 0, last = -2;
        for (double c = s.horzChainage[k]; c <= s.horzChainage[k + 1]; c += 0.001) {
            ASSERT_TRUE(StringPointAtChainage(c, k, slot, e, n, b, rad));
            const bool on = e > x0 && e < x0 + 2 * step && n > y0 && n < y0 + 2 * step;
            const long t = on ? GridTriangleOf(e, n, x0, y0, step) : -1;
            if (last != -2 && t != last) ++edges;
            last = t;
        }
        ASSERT_GE(edges, 4) << k;
        // The same triangles numbered the other way round give the same points.
        std::vector<std::array<double, 3>> pts;
        for (std::int32_t i = 1; i <= r.NumPts; ++i)
            pts.push_back({r.X[static_cast<std::size_t>(i)], r.Y[static_cast<std::size_t>(i)],
                           r.Z[static_cast<std::size_t>(i)]});
        std::vector<TriSlots> reversed;
        for (std::int32_t t = r.NumTris; t >= 1; --t) reversed.push_back(r.Tri[static_cast<std::size_t>(t)]);
        ModelRecord backwards = test::RecordFromTriangles(pts, reversed);
        backwards.RebuildLocator();
        Section sec, back;
        SectionCurveByTriangleScan(slot, k, ViewOf(r), sec.X, sec.Y, sec.Z, sec.count);
        SectionCurveByTriangleScan(slot, k, ViewOf(backwards), back.X, back.Y, back.Z, back.count);
        EXPECT_EQ(sec.count, edges) << k;
        ASSERT_EQ(back.count, sec.count) << k;
        for (std::int32_t i = 1; i <= sec.count; ++i) {
            EXPECT_NEAR(back.X[i], sec.X[i], 1e-9) << k << " " << i;
            EXPECT_NEAR(back.Y[i], sec.Y[i], 1e-9) << k << " " << i;
        }
        // And with each triangle numbered first in turn: the first one's
        // edges on the model's outline are crossed by no other triangle.
        for (std::int32_t first = 2; first <= r.NumTris; ++first) {
            std::vector<TriSlots> turned;
            for (std::int32_t t = 0; t < r.NumTris; ++t)
                turned.push_back(r.Tri[static_cast<std::size_t>((first - 1 + t) % r.NumTris + 1)]);
            ModelRecord shifted = test::RecordFromTriangles(pts, turned);
            shifted.RebuildLocator();
            Section other;
            SectionCurveByTriangleScan(slot, k, ViewOf(shifted), other.X, other.Y, other.Z, other.count);
            ASSERT_EQ(other.count, sec.count) << k << " first " << first;
            for (std::int32_t i = 1; i <= sec.count; ++i) {
                EXPECT_NEAR(other.X[i], sec.X[i], 1e-9) << k << " first " << first << " " << i;
                EXPECT_NEAR(other.Y[i], sec.Y[i], 1e-9) << k << " first " << first << " " << i;
            }
        }
        double lastChainage = -1;
        for (std::int32_t i = 1; i <= sec.count; ++i) {
            double chainage = 0, offset = 0;
            AgainstRoad(sec.X[i], sec.Y[i], chainage, offset);
            EXPECT_NEAR(offset, 0, kChordOffset) << k << " " << i;
            EXPECT_NEAR(chainage, at, 6) << k << " " << i;
            EXPECT_GT(chainage, lastChainage + 0.01) << k << " " << i;
            lastChainage = chainage;
            EXPECT_NEAR(sec.Z[i], TestPlane(sec.X[i], sec.Y[i]), 1e-9) << k << " " << i;
        }
        if (k == 2) {
            // The centre of the arc lies 200 from its start, square to its bearing.
            const double cE = s.horzEasting[2] + 200 * std::sin(s.horzBearing[2] + HALF_PI);
            const double cN = s.horzNorthing[2] + 200 * std::cos(s.horzBearing[2] + HALF_PI);
            for (std::int32_t i = 1; i <= sec.count; ++i)
                EXPECT_NEAR(std::hypot(sec.X[i] - cE, sec.Y[i] - cN), 200, 1e-7) << i;
        }
        // The section along the whole string gives the same points: no other
        // element reaches the model, and the curve's ends lie off it.
        Section whole;
        SectionAlongString(slot, ViewOf(r), whole.X, whole.Y, whole.Z, whole.count);
        ASSERT_EQ(whole.count, sec.count) << k;
        for (std::int32_t i = 1; i <= sec.count; ++i) EXPECT_EQ(whole.X[i], sec.X[i]) << k << " " << i;
    }
}

// A transition whose middle leaves the model (a gap 10 m wide across it)
// gives its crossings up to the gap and from the gap on to its end, in
// order along the string: one for each edge it crosses (counted here by
// following it in millimetre steps) and its two ends. (The walk used to
// step back at the gap and end there, losing the ground beyond it.) The
// same whatever the triangles' numbers: also with the triangle the walk
// back from the end enters first numbered 1.
TEST_F(StringSectionTest, ATransitionThatLeavesTheModelAndComesBack) {
    const double x0 = 412180.3, y0 = 285900.2, step = 5;
    const ModelRecord grid = GridModel(24, 18, step, x0, y0, TestPlane);
    std::vector<std::array<double, 3>> pts;
    for (std::int32_t i = 1; i <= grid.NumPts; ++i)
        pts.push_back({grid.X[static_cast<std::size_t>(i)], grid.Y[static_cast<std::size_t>(i)],
                       grid.Z[static_cast<std::size_t>(i)]});
    auto inGap = [](double cx) { return cx > 412235 && cx < 412245; };
    std::vector<TriSlots> tris;
    std::vector<long> keys;  // each kept triangle's cell and half
    for (std::int32_t t = 1; t <= grid.NumTris; ++t) {
        const TriSlots& v = grid.Tri[static_cast<std::size_t>(t)];
        double cx = 0, cy = 0;
        for (int k = 0; k < 3; ++k) {
            cx += grid.X[static_cast<std::size_t>(v[static_cast<std::size_t>(k)])] / 3;
            cy += grid.Y[static_cast<std::size_t>(v[static_cast<std::size_t>(k)])] / 3;
        }
        if (inGap(cx)) continue;
        tris.push_back(v);
        keys.push_back(GridTriangleOf(cx, cy, x0, y0, step));
    }
    // The triangles along the transition, in millimetre steps back from its end.
    long crossings = 0, last = -2, firstBack = -1;
    double e, n, b, rad;
    for (double c = 300; c >= 200; c -= 0.001) {
        ASSERT_TRUE(StringPointAtChainage(c, 3, slot, e, n, b, rad));
        const bool on = e > x0 && e < x0 + 24 * step && n > y0 && n < y0 + 18 * step;
        const long t = on ? GridTriangleOf(e, n, x0, y0, step) : -1;
        const long kept = t >= 0 && std::find(keys.begin(), keys.end(), t) != keys.end() ? t : -1;
        if (last != -2 && kept != last) {
            ++crossings;
            if (firstBack < 0) firstBack = kept;
        }
        last = kept;
    }
    ASSERT_GE(firstBack, 0);
    std::vector<TriSlots> renumbered = tris;
    const auto at = std::find(keys.begin(), keys.end(), firstBack) - keys.begin();
    std::swap(renumbered[0], renumbered[static_cast<std::size_t>(at)]);
    for (const auto* list : {&tris, &renumbered}) {
        ModelRecord r = test::RecordFromTriangles(pts, *list);
        r.RebuildLocator();
        Section sec;
        SectionAlongElement(slot, 3, ViewOf(r), true, true, sec.X, sec.Y, sec.Z, sec.count);
        EXPECT_EQ(sec.count, crossings + 2) << (list == &renumbered);
        int before = 0, after = 0;
        double lastChainage = -1;
        for (std::int32_t i = 1; i <= sec.count; ++i) {
            EXPECT_NEAR(sec.Z[i], TestPlane(sec.X[i], sec.Y[i]), 1e-9) << i;
            double chainage = 0, offset = 0;
            AgainstRoad(sec.X[i], sec.Y[i], chainage, offset);
            EXPECT_GT(chainage, lastChainage) << i;
            lastChainage = chainage;
            before += sec.X[i] < 412236;
            after += sec.X[i] > 412244;
        }
        EXPECT_GT(before, 20);
        EXPECT_GT(after, 20);
        // It ends at the element's end (the last element of this call).
        EXPECT_NEAR(lastChainage, 300, 1e-6);
    }
}

// A transition through a corner of the model: a grid of 5 m cells laid so
// that one of its points lies on the clothoid, 25 m along it (chainage
// 225). Every edge at that corner is crossed there at the one chainage, so
// no crossing lies further along in the triangle the walk has reached; the
// walk used to end there, and the ground beyond the corner was lost. Its
// points still run along the string, one for each triangle edge it crosses
// (counted here by following it in millimetre steps) to where it leaves
// the model; with the grid laid on either side of the corner. The arc of
// 200 to the right (element 2, centre (412100, 285800)) alike through its
// point 40 m along, at 412100 + 200 sin 0.2, 285800 + 200 cos 0.2; and with
// the grid laid 10 m west of that corner, so that the arc's start (412100,
// 286000) lies off the model and its end (412100 + 200 sin 0.5, 285800 +
// 200 cos 0.5) on it: walked from its end back through the corner to where
// it comes on.
TEST_F(StringSectionTest, ATransitionThroughAModelCornerIsFollowedBeyondIt) {
    const StringSlot& s = road();
    const Pt onClothoid = ClothoidPoint(s, 25);
    const Pt onArc{412100 + 200 * std::sin(0.2), 285800 + 200 * std::cos(0.2)};
    // On the arc 5 mm short of its end (chainage 199.995): the walk does not
    // step on past the element's end.
    const Pt nearArcEnd{412100 + 200 * std::sin(0.499975), 285800 + 200 * std::cos(0.499975)};
    const double step = 5;
    struct Case {
        std::int32_t element;
        Pt corner;
        double c0, c1;
        int west;              // cells west of the corner
        double first, beyond;  // the first point lies before `first`, the last beyond `beyond`
        double offCurve;       // how near the curve its crossings lie
    } cases[] = {{3, onClothoid, 200, 300, 8, 225, 260, kChordOffset}, {3, onClothoid, 200, 300, 9, 225, 260, kChordOffset},
                 {2, onArc, 100, 200, 8, 140, 175, 1e-7},          {2, onArc, 100, 200, 9, 140, 175, 1e-7},
                 {2, onArc, 100, 200, 2, 135, 190, 1e-7},          {2, nearArcEnd, 100, 200, 16, 125, 199.99, 1e-7}};
    for (const Case& k : cases) {
        const Pt corner = k.corner;
        const int shift = k.west;
        const double x0 = corner.E - step * shift, y0 = corner.N - step * 8, side = 18 * step;
        const ModelRecord r = GridModel(18, 18, step, x0, y0, TestPlane);
        long crossings = 0, last = -2;
        double e, n, b, rad;
        for (double c = k.c0; c <= k.c1; c += 0.001) {
            ASSERT_TRUE(StringPointAtChainage(c, k.element, slot, e, n, b, rad));
            const bool on = e > x0 && e < x0 + side && n > y0 && n < y0 + side;
            const long t = on ? GridTriangleOf(e, n, x0, y0, step) : -1;
            if (last != -2 && t != last) ++crossings;
            last = t;
        }
        ASSERT_GT(crossings, 30);
        Section sec;
        SectionAlongElement(slot, k.element, ViewOf(r), false, false, sec.X, sec.Y, sec.Z, sec.count);
        EXPECT_EQ(sec.count, crossings) << k.element << " " << shift;
        double before = 0;
        bool atCorner = false;
        ASSERT_GT(sec.count, 0) << k.element << " " << shift;
        double first = 0, firstOffset = 0;
        AgainstRoad(sec.X[1], sec.Y[1], first, firstOffset);
        EXPECT_LT(first, k.first) << k.element << " " << shift;
        for (std::int32_t i = 1; i <= sec.count; ++i) {
            EXPECT_NEAR(sec.Z[i], TestPlane(sec.X[i], sec.Y[i]), 1e-9) << i;
            double chainage = 0, offset = 0;
            AgainstRoad(sec.X[i], sec.Y[i], chainage, offset);
            EXPECT_NEAR(offset, 0, k.offCurve) << k.element << " " << shift << " " << i;
            EXPECT_GT(chainage, before) << k.element << " " << shift << " " << i;
            before = chainage;
            atCorner = atCorner || std::hypot(sec.X[i] - corner.E, sec.Y[i] - corner.N) < kChordOffset;
        }
        EXPECT_TRUE(atCorner) << k.element << " " << shift;
        // The last point lies well beyond the corner: where the curve leaves
        // the model, or its last crossing before its end.
        EXPECT_GT(before, k.beyond) << k.element << " " << shift;
    }
}

// A tight transition that bulges out of a triangle and back into it, walked
// back from its end: 20 m from its origin at chainage 100, heading due east
// from (412100, 286000) and tightening to a radius of 20 to the right
// (A^2 = 400), it starts west of the model and ends inside triangle
// B-A-C, B (412124, 285996.5), A (412103, 286000.5), C (412103, 285988),
// whose first side B-A it crosses twice, at 6.130 and 17.518 m along (the
// bulge between lies in triangle A-B-D, D (412114, 286008)), and whose
// second side, x = 412103, it crosses 3.000 m along, where it comes on.
// From its end back, the nearest crossing behind is the farther one on B-A:
// taking the last crossing found on the triangle's sides instead jumps to
// the crossing at x = 412103 and loses the bulge. The points come out along
// the string: each crossing with its level along the side crossed (A 48,
// B 49, C 47), then the end with its level on the plane of B-A-C,
// 48 + 0.062857 (x - 412103) + 0.08 (y - 286000.5). Positions are worked
// from the clothoid's own Fresnel integrals (Simpson's rule).
TEST_F(StringSectionTest, ATransitionBulgingOutOfATriangleIsFollowedThroughTheBulge) {
    fluvanta::test::TempDir dir;
    std::filesystem::create_directories(dir.file("SL05"));
    fluvanta::test::writeFileBytes(dir.file("SL05/SL05.NST"),
                                   "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                                   "; School Lane kerb, the turn into the yard\r\n"
                                   "[HORIZONTAL ALIGNMENT]\r\n"
                                   "0.000, 0.000, 412000.000000000, 286000.000000000, 1.570796326795, 0.000, 0.0\r\n"
                                   "100.000, 100.000, 412100.000000000, 286000.000000000, 1.570796326795, 20.000, 400.0\r\n"
                                   "120.000, 120.000, 412119.505754000, 285996.725719000, 2.070796326795, 0.000, 0.0\r\n"
                                   "[LEFT VERTICAL ALIGNMENT]\r\n"
                                   "0.000, 47.250, 0.0\r\n"
                                   "120.000, 47.010, 0.0\r\n");
    std::int16_t kerb = -1, code = 0;
    bool ok = false;
    ReadDesignString(dir.path().string(), "SL05", false, -1, kerb, ok, code);
    ASSERT_TRUE(ok);
    const ModelRecord r = test::RecordFromTriangles(
        {{412103, 286000.5, 48}, {412124, 285996.5, 49}, {412103, 285988, 47}, {412114, 286008, 51}},
        {{2, 1, 3}, {1, 2, 4}});
    Section sec;
    SectionAlongString(kerb, ViewOf(r), sec.X, sec.Y, sec.Z, sec.count);
    const struct {
        double E, N, Z;
    } expected[] = {
        {412103.000000, 285999.988750, 47.959100},  // side A-C, 3.000 along
        {412106.128854, 285999.904028, 48.148994},  // side B-A, 6.130 along
        {412117.262112, 285997.783407, 48.679146},  // side B-A again, 17.518 along
        {412119.505754, 285996.725719, 48.735560},  // the end, 20 along
    };
    // A crossing lies within 0.002 of the curve, which side B-A crosses at
    // some 8 degrees: within 0.015 along that side.
    ASSERT_EQ(sec.count, 4);
    for (std::int32_t i = 1; i <= 4; ++i) {
        EXPECT_NEAR(sec.X[i], expected[i - 1].E, 0.015) << i;
        EXPECT_NEAR(sec.Y[i], expected[i - 1].N, 0.015) << i;
        EXPECT_NEAR(sec.Z[i], expected[i - 1].Z, 0.001) << i;
    }
}

// The road's arc of 200 to the right (element 2, chainage 100 to 200) over
// a grid of 10 m cells with a side along x = 412100, on which the arc
// starts, and, laid 5 m further north, with a corner at the arc's start:
// the walk starts in the triangle the arc runs into, and gives one point
// for each triangle edge the arc crosses after its start (counted here by
// following it in millimetre steps), each on the circle about (412100,
// 285800) and on the plane, in order along the arc.
TEST_F(StringSectionTest, AnArcStartingOnATriangleSideOrCornerGivesEveryCrossingAfterIt) {
    for (const double y0 : {285850.61, 285850.0}) {
        const double x0 = 411990, step = 10;
        const ModelRecord r = GridModel(38, 18, step, x0, y0, TestPlane);
        long crossings = 0, last = -2;
        double e, n, b, rad;
        for (double c = 100; c <= 200; c += 0.001) {
            ASSERT_TRUE(StringPointAtChainage(c, 2, slot, e, n, b, rad));
            const long t = GridTriangleOf(e, n, x0, y0, step);
            if (last != -2 && t != last) ++crossings;
            last = t;
        }
        ASSERT_GT(crossings, 15);
        Section sec;
        SectionAlongElement(slot, 2, ViewOf(r), false, false, sec.X, sec.Y, sec.Z, sec.count);
        EXPECT_EQ(sec.count, crossings) << y0;
        double before = 100;
        for (std::int32_t i = 1; i <= sec.count; ++i) {
            EXPECT_NEAR(std::hypot(sec.X[i] - 412100, sec.Y[i] - 285800), 200, 1e-6) << y0 << " " << i;
            EXPECT_NEAR(sec.Z[i], TestPlane(sec.X[i], sec.Y[i]), 1e-9) << y0 << " " << i;
            double chainage = 0, offset = 0;
            AgainstRoad(sec.X[i], sec.Y[i], chainage, offset);
            EXPECT_GT(chainage, before) << y0 << " " << i;
            before = chainage;
        }
    }
}

// The road's arc of 200 to the right (element 2, chainage 100 to 200,
// centre (412100, 285800)) over a grid of 10 m cells with a gap 20 m wide
// across it, laid so that the arc's end (412100 + 200 sin 0.5, 285800 +
// 200 cos 0.5) lies on a side of a cell, upright or level. The walk leaves
// the model at the gap and is taken again from the end backwards, from the
// triangle the arc comes from, not the one across the side it ends on: one
// point for each triangle edge the arc crosses before its end (counted here
// by following it in millimetre steps), the edges of the gap included,
// each on the circle and the plane, in order along the arc.
TEST_F(StringSectionTest, AnArcEndingOnATriangleSideBeyondAGapIsTakenBackFromItsEnd) {
    const double endE = 412100 + 200 * std::sin(0.5), endN = 285800 + 200 * std::cos(0.5), step = 10;
    const struct {
        double x0, y0;
    } grids[] = {{endE - 110, 285950.2}, {endE - 110.3, endN - 20}, {endE - 100, 285950.2}, {endE - 100.3, endN - 10}};
    for (const auto& g : grids) {
        const ModelRecord grid = GridModel(12, 6, step, g.x0, g.y0, TestPlane);
        std::vector<std::array<double, 3>> pts;
        for (std::int32_t i = 1; i <= grid.NumPts; ++i)
            pts.push_back({grid.X[static_cast<std::size_t>(i)], grid.Y[static_cast<std::size_t>(i)],
                           grid.Z[static_cast<std::size_t>(i)]});
        std::vector<TriSlots> tris;
        std::vector<long> keys;
        for (std::int32_t t = 1; t <= grid.NumTris; ++t) {
            const TriSlots& v = grid.Tri[static_cast<std::size_t>(t)];
            double cx = 0, cy = 0;
            for (int k = 0; k < 3; ++k) {
                cx += grid.X[static_cast<std::size_t>(v[static_cast<std::size_t>(k)])] / 3;
                cy += grid.Y[static_cast<std::size_t>(v[static_cast<std::size_t>(k)])] / 3;
            }
            if (cx > g.x0 + 50 && cx < g.x0 + 70) continue;
            tris.push_back(v);
            keys.push_back(GridTriangleOf(cx, cy, g.x0, g.y0, step));
        }
        ModelRecord r = test::RecordFromTriangles(pts, tris);
        r.RebuildLocator();
        long crossings = 0, last = -2;
        double e, n, b, rad;
        for (double c = 100; c <= 199.999; c += 0.001) {
            ASSERT_TRUE(StringPointAtChainage(c, 2, slot, e, n, b, rad));
            const bool on = e > g.x0 && e < g.x0 + 12 * step && n > g.y0 && n < g.y0 + 6 * step;
            const long t = on ? GridTriangleOf(e, n, g.x0, g.y0, step) : -1;
            const long kept = t >= 0 && std::find(keys.begin(), keys.end(), t) != keys.end() ? t : -1;
            if (last != -2 && kept != last) ++crossings;
            last = kept;
        }
        ASSERT_GT(crossings, 10);
        Section sec;
        SectionAlongElement(slot, 2, ViewOf(r), false, false, sec.X, sec.Y, sec.Z, sec.count);
        EXPECT_EQ(sec.count, crossings) << g.x0 << " " << g.y0;
        double before = 100;
        int beyondGap = 0;
        for (std::int32_t i = 1; i <= sec.count; ++i) {
            EXPECT_NEAR(std::hypot(sec.X[i] - 412100, sec.Y[i] - 285800), 200, 1e-6) << g.x0 << " " << i;
            EXPECT_NEAR(sec.Z[i], TestPlane(sec.X[i], sec.Y[i]), 1e-9) << g.x0 << " " << i;
            double chainage = 0, offset = 0;
            AgainstRoad(sec.X[i], sec.Y[i], chainage, offset);
            EXPECT_GT(chainage, before) << g.x0 << " " << i;
            before = chainage;
            beyondGap += sec.X[i] > g.x0 + 70.001;
        }
        EXPECT_GT(beyondGap, 3) << g.x0 << " " << g.y0;
    }
}

// A transition through its origin that takes its hand after the origin from
// the element after it: 30 m from chainage 100, its origin at 110, at
// (412010, 286000) heading due east (A^2 = 400), into a straight to 230;
// the last row carries a radius of 500 to the left, which is no element's
// and gives no hand. After the origin it bends right: s on, it lies
// x = s - s^5 / (40 A^4) + s^9 / (3456 A^8) east and y = s^3 / (6 A^2) -
// s^7 / (336 A^6) south of the origin, its bearing s^2 / (2 A^2) past
// east. Lines square to it through its points 5 and 15 m on cross it there,
// once, at their chainage.
TEST_F(StringSectionTest, ATransitionThroughItsOriginTakesItsHandFromTheElementAfterIt) {
    fluvanta::test::TempDir dir;
    std::filesystem::create_directories(dir.file("SL06"));
    fluvanta::test::writeFileBytes(dir.file("SL06/SL06.NST"),
                                   "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                                   "; School Lane kerb, the bend at the gate\r\n"
                                   "[HORIZONTAL ALIGNMENT]\r\n"
                                   "0.000, 0.000, 411910.000000000, 286000.000000000, 1.570796326795, 0.000, 0.0\r\n"
                                   "100.000, 110.000, 412010.000000000, 286000.000000000, 1.570796326795, 20.000, 400.0\r\n"
                                   "130.000, 130.000, 412029.505754000, 285996.725719000, 2.070796326795, 0.000, 0.0\r\n"
                                   "230.000, 230.000, 412117.263310000, 285948.781569000, 2.070796326795, -500.000, 0.0\r\n"
                                   "[LEFT VERTICAL ALIGNMENT]\r\n"
                                   "0.000, 47.250, 0.0\r\n"
                                   "230.000, 46.000, 0.0\r\n");
    std::int16_t kerb = -1, code = 0;
    bool ok = false;
    ReadDesignString(dir.path().string(), "SL06", false, -1, kerb, ok, code);
    ASSERT_TRUE(ok);
    const double A2 = 400;
    for (double l : {5.0, 15.0}) {
        const double E = 412010 + l - std::pow(l, 5) / (40 * A2 * A2) + std::pow(l, 9) / (3456 * std::pow(A2, 4));
        const double N = 286000 - std::pow(l, 3) / (6 * A2) + std::pow(l, 7) / (336 * std::pow(A2, 3));
        const double bearing = HALF_PI + l * l / (2 * A2) + HALF_PI;
        TransitionCrossingList x;
        ASSERT_EQ(LineTransitionCrossings(kerb, 2, E, N, bearing, x), 1) << l;
        EXPECT_NEAR(x.E[1], E, kChordOffset) << l;
        EXPECT_NEAR(x.N[1], N, kChordOffset) << l;
        EXPECT_NEAR(x.chainage[1], 110 + l, kChordOffset) << l;
    }
}

// An arc of 25 to the right round (412000, 286000), from due north of that
// centre to due east of it, over a model whose two triangles both lie
// between its ends: the quad a (412020, 286010, 45.70), b (412020, 286036,
// 48.30), c (412007, 286036, 48.30), d (412007, 286010, 47.00), cut along
// c-a. The circle x^2 + y^2 = 625 (from the centre) crosses side d-c at
// (7, 24), 14 / 26 up it: 47.00 + 0.7 = 47.70; the diagonal a-c, (20 - 13u,
// 10 + 26u), where 845 u^2 = 125, u = 5 / 13: (15, 20), 45.70 + 1.0 = 46.70;
// and side a-b at (20, 15), 5 / 26 up it: 45.70 + 0.5 = 46.20. Neither end
// lies on the model, so every triangle's sides are crossed with the arc: a
// triangle without surface gives none of its own, and the diagonal, a side
// of both, is taken once.
TEST_F(StringSectionTest, ACurveOffTheModelAtBothEndsTakesNoSideOfATriangleWithoutSurface) {
    const double E0 = 412000, N0 = 286000, R = 25;
    const std::int16_t s = 4;
    StringSlot& st = StringSlotAt(s);
    st = StringSlot{};
    st.slotUsed = true;
    st.horzCount = 2;
    st.horzChainage[1] = 0, st.horzStartChainage[1] = 0, st.horzEasting[1] = E0, st.horzNorthing[1] = N0 + R;
    st.horzBearing[1] = HALF_PI, st.horzRadius[1] = R, st.horzTransition[1] = 0;
    st.horzChainage[2] = R * HALF_PI, st.horzStartChainage[2] = R * HALF_PI;
    st.horzEasting[2] = E0 + R, st.horzNorthing[2] = N0;
    st.horzBearing[2] = PI, st.horzRadius[2] = 0, st.horzTransition[2] = 0;
    struct P {
        double x, y, z;  // from (E0, N0)
    };
    const P onDC{7, 24, 47.70}, onCA{15, 20, 46.70}, onAB{20, 15, 46.20};
    struct Case {
        const char* what;
        bool abcBare, acdBare;
        std::vector<P> points;
    } cases[] = {
        {"both with surface", false, false, {onDC, onCA, onAB}},
        {"a-b-c without", true, false, {onDC, onCA}},
        {"a-c-d without", false, true, {onCA, onAB}},
        {"neither with surface", true, true, {}},
    };
    for (const Case& c : cases) {
        ModelRecord r = test::RecordFromTriangles({{E0 + 20, N0 + 10, 45.70},
                                                   {E0 + 20, N0 + 36, 48.30},
                                                   {E0 + 7, N0 + 36, 48.30},
                                                   {E0 + 7, N0 + 10, 47.00}},
                                                  {{1, 2, 3}, {1, 3, 4}});
        r.RebuildLocator();
        if (c.abcBare) r.Con[1] = 0;
        if (c.acdBare) r.Con[2] = 0;
        Section sec;
        SectionAlongString(s, ViewOf(r), sec.X, sec.Y, sec.Z, sec.count);
        ASSERT_EQ(sec.count, static_cast<std::int32_t>(c.points.size())) << c.what;
        for (std::int32_t i = 1; i <= sec.count; ++i) {
            const P& p = c.points[static_cast<std::size_t>(i - 1)];
            EXPECT_NEAR(sec.X[i], E0 + p.x, 1e-6) << c.what << " " << i;
            EXPECT_NEAR(sec.Y[i], N0 + p.y, 1e-6) << c.what << " " << i;
            EXPECT_NEAR(sec.Z[i], p.z, 1e-9) << c.what << " " << i;
        }
    }
    st = StringSlot{};
}

// A kerb that sets off 1.4 mm above a row of triangle sides and runs close
// along it into the corner 1.5 m on, where it crosses the row: the tight
// transition of the yard turn (20 m from its origin at chainage 100, heading
// due east from (412100, 286000), tightening to a radius of 20 to the right,
// A^2 = 400) over cells of 1 m whose row line runs 1.5^3 / 2400 south of its
// start, through the curve's point 1.5 along. Crossings of a transition lie
// within 0.002 of it, so along the row the walk misses the sides of the
// corner; the rest of the element is taken back from its end. The points run
// along the kerb, each on it and on the plane, one for each triangle side
// crossed: no two within a millimetre, and none more than a cell's diagonal
// along the kerb from the one before, to its end - however the triangles
// are numbered.
TEST_F(StringSectionTest, AKerbRunningAlongATriangleSideIntoACornerIsSectionedToItsEnd) {
    fluvanta::test::TempDir dir;
    std::filesystem::create_directories(dir.file("SL05"));
    fluvanta::test::writeFileBytes(dir.file("SL05/SL05.NST"),
                                   "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                                   "; School Lane kerb, the turn into the yard\r\n"
                                   "[HORIZONTAL ALIGNMENT]\r\n"
                                   "0.000, 0.000, 412000.000000000, 286000.000000000, 1.570796326795, 0.000, 0.0\r\n"
                                   "100.000, 100.000, 412100.000000000, 286000.000000000, 1.570796326795, 20.000, 400.0\r\n"
                                   "120.000, 120.000, 412119.505754000, 285996.725719000, 2.070796326795, 0.000, 0.0\r\n"
                                   "[LEFT VERTICAL ALIGNMENT]\r\n"
                                   "0.000, 47.250, 0.0\r\n"
                                   "120.000, 47.010, 0.0\r\n");
    std::int16_t kerb = -1, code = 0;
    bool ok = false;
    ReadDesignString(dir.path().string(), "SL05", false, -1, kerb, ok, code);
    ASSERT_TRUE(ok);
    const double x0 = 412095.5, y0 = 286000 - std::pow(1.5, 3) / 2400 - 10;
    const ModelRecord grid = GridModel(30, 16, 1, x0, y0, TestPlane);
    std::vector<std::array<double, 3>> pts;
    for (std::int32_t i = 1; i <= grid.NumPts; ++i)
        pts.push_back({grid.X[static_cast<std::size_t>(i)], grid.Y[static_cast<std::size_t>(i)],
                       grid.Z[static_cast<std::size_t>(i)]});
    // As laid, and numbered from the triangle that holds the kerb's start,
    // and from the one that holds its end.
    std::int32_t startTri = 0, endTri = 0;
    int edge = 0;
    FindTriangleByWalk32(412100, 286000, ViewOf(grid), startTri, edge);
    FindTriangleByWalk32(412119.505754, 285996.725719, ViewOf(grid), endTri, edge);
    ASSERT_GT(startTri, 0);
    ASSERT_GT(endTri, 0);
    for (const std::int32_t first : {1, startTri, endTri}) {
        SCOPED_TRACE(::testing::Message() << "first " << first);
        std::vector<TriSlots> turned;
        for (std::int32_t t = 0; t < grid.NumTris; ++t)
            turned.push_back(grid.Tri[static_cast<std::size_t>((first - 1 + t) % grid.NumTris + 1)]);
        ModelRecord r = test::RecordFromTriangles(pts, turned);
        r.RebuildLocator();
        Section sec;
        SectionAlongElement(kerb, 2, ViewOf(r), true, true, sec.X, sec.Y, sec.Z, sec.count);
        ASSERT_GT(sec.count, 30);
        EXPECT_NEAR(sec.X[1], 412100, 1e-9);
        EXPECT_NEAR(sec.Y[1], 286000, 1e-9);
        // Its end, 20 along, from the Fresnel integrals.
        EXPECT_NEAR(sec.X[sec.count], 412119.505754, 1e-4);
        EXPECT_NEAR(sec.Y[sec.count], 285996.725719, 1e-4);
        double before = 100;
        for (std::int32_t i = 1; i <= sec.count; ++i) {
            EXPECT_NEAR(sec.Z[i], TestPlane(sec.X[i], sec.Y[i]), 1e-9) << i;
            std::int32_t element = 0;
            double chainage = 0, offset = 0;
            ASSERT_TRUE(StringChainageAndOffset(kerb, sec.X[i], sec.Y[i], 0.01, chainage, offset, element));
            EXPECT_NEAR(offset, 0, kChordOffset) << i;
            if (i > 1) {
                EXPECT_GT(chainage, before) << i;
                EXPECT_LT(chainage - before, std::sqrt(2.0)) << i;
                EXPECT_GT(std::hypot(sec.X[i] - sec.X[i - 1], sec.Y[i] - sec.Y[i - 1]), 0.001) << i;
            }
            before = chainage;
        }
        EXPECT_NEAR(before, 120, 1e-3);
    }
}


// Roads and kerbs over surveys whose triangles are numbered from another
// start: every triangle the string passes through or touches is made the
// first in turn, and the section is the same, point for point. The whole
// road over 10 m cells with a pond without surface across its first arc
// (the straight, both arcs and the transition); the walks of the road's
// clothoid and of its first arc through a corner of 5 m cells, 25 m and
// 40 m along them, with the cells laid so that the walk goes on past the
// corner, or comes back through it from the element's end; and the yard
// kerb that runs close along a row of 1 m cells into a corner, where the
// walk finds no way on and the rest is taken back from its end.
TEST_F(StringSectionTest, TheSameGroundNumberedFromAnotherStartGivesTheSameSection) {
    const StringSlot& s = road();
    const Pt onClothoid = ClothoidPoint(s, 25);
    const Pt onArc{412100 + 200 * std::sin(0.2), 285800 + 200 * std::cos(0.2)};
    fluvanta::test::TempDir dir;
    std::filesystem::create_directories(dir.file("SL05"));
    fluvanta::test::writeFileBytes(dir.file("SL05/SL05.NST"),
                                   "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                                   "; School Lane kerb, the turn into the yard\r\n"
                                   "[HORIZONTAL ALIGNMENT]\r\n"
                                   "0.000, 0.000, 412000.000000000, 286000.000000000, 1.570796326795, 0.000, 0.0\r\n"
                                   "100.000, 100.000, 412100.000000000, 286000.000000000, 1.570796326795, 20.000, 400.0\r\n"
                                   "120.000, 120.000, 412119.505754000, 285996.725719000, 2.070796326795, 0.000, 0.0\r\n"
                                   "[LEFT VERTICAL ALIGNMENT]\r\n"
                                   "0.000, 47.250, 0.0\r\n"
                                   "120.000, 47.010, 0.0\r\n");
    std::int16_t kerb = -1, code = 0;
    bool ok = false;
    ReadDesignString(dir.path().string(), "SL05", false, -1, kerb, ok, code);
    ASSERT_TRUE(ok);
    struct Case {
        const char* what;
        ModelRecord model;
        std::int16_t string;
        std::int32_t element;  // 0: the whole string
        double c0, c1;
    };
    std::vector<Case> cases;
    {
        ModelRecord r = GridModel(38, 18, 10, 411990.37, 285850.61, TestPlane);
        for (std::int32_t t = 1; t <= r.NumTris; ++t) {
            const TriSlots& v = r.Tri[static_cast<std::size_t>(t)];
            const double cx = (r.X[v[0]] + r.X[v[1]] + r.X[v[2]]) / 3, cy = (r.Y[v[0]] + r.Y[v[1]] + r.Y[v[2]]) / 3;
            if (cx > 412140 && cx < 412160 && cy > 285950 && cy < 286000) r.Con[static_cast<std::size_t>(t)] = 0;
        }
        r.RebuildLocator();
        cases.push_back({"the road round a pond", std::move(r), slot, 0, 0, 350});
    }
    for (const int west : {8, 9})
        cases.push_back({"the clothoid through a corner",
                         GridModel(18, 18, 5, onClothoid.E - 5 * west, onClothoid.N - 40, TestPlane), slot, 3, 200,
                         300});
    for (const int west : {8, 2})
        cases.push_back({"the arc through a corner", GridModel(18, 18, 5, onArc.E - 5 * west, onArc.N - 40, TestPlane),
                         slot, 2, 100, 200});
    cases.push_back({"the kerb along a row into a corner",
                     GridModel(30, 16, 1, 412095.5, 286000 - std::pow(1.5, 3) / 2400 - 10, TestPlane), kerb, 2, 100, 120});
    const auto sectionOf = [&](const Case& c, const ModelRecord& m, Section& sec) {
        if (c.element == 0) SectionAlongString(c.string, ViewOf(m), sec.X, sec.Y, sec.Z, sec.count);
        else SectionAlongElement(c.string, c.element, ViewOf(m), false, false, sec.X, sec.Y, sec.Z, sec.count);
    };
    for (const Case& c : cases) {
        const ModelRecord& r = c.model;
        Section expected;
        sectionOf(c, r, expected);
        ASSERT_GT(expected.count, 30) << c.what;
        // The triangles that hold, inside or on their outline, a point of the
        // road every quarter of a metre.
        std::set<std::int32_t> along;
        for (double ch = c.c0; ch <= c.c1; ch += 0.25) {
            double e, n, b, rad;
            const std::int32_t el = c.element != 0 ? c.element : ElementAtChainage(std::min(ch, 349.9999), c.string);
            ASSERT_TRUE(StringPointAtChainage(ch, el, c.string, e, n, b, rad));
            for (std::int32_t t = 1; t <= r.NumTris; ++t) {
                const TriSlots& v = r.Tri[static_cast<std::size_t>(t)];
                if (FNINTRIANGLE(r.X[v[0]], r.Y[v[0]], r.X[v[1]], r.Y[v[1]], r.X[v[2]], r.Y[v[2]], e, n))
                    along.insert(t);
            }
        }
        ASSERT_GT(along.size(), 30u) << c.what;
        for (const std::int32_t first : along) {
            SCOPED_TRACE(::testing::Message() << c.what << ", triangle " << first << " first");
            const ModelRecord renumbered = test::RenumberedFrom(r, first);
            Section sec;
            sectionOf(c, renumbered, sec);
            ASSERT_EQ(sec.count, expected.count);
            for (std::int32_t i = 1; i <= sec.count; ++i) {
                EXPECT_NEAR(sec.X[i], expected.X[i], 1e-9) << i;
                EXPECT_NEAR(sec.Y[i], expected.Y[i], 1e-9) << i;
                EXPECT_NEAR(sec.Z[i], expected.Z[i], 1e-9) << i;
            }
        }
    }
}

}  // namespace
}  // namespace fluvanta::ground
