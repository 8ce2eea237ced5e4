// Chainage and offset along straight and curved pipes; a point between two ends.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/PointOnPipeLine.h"
#include "common/geometry/GeometryConstants.h"

namespace fluvanta {
namespace {

struct Measure {
    const char* name;
    double px, py, sx, sy, ex, ey, radius;
    double chainage, offset;
};

void ExpectMeasures(const Measure* cases, std::size_t n, double x0 = 0, double y0 = 0) {
    for (std::size_t i = 0; i < n; ++i) {
        const Measure& c = cases[i];
        SCOPED_TRACE(c.name);
        double ch = -1, off = -1;
        ChainageAndOffset(x0 + c.px, y0 + c.py, x0 + c.sx, y0 + c.sy, x0 + c.ex, y0 + c.ey, c.radius, ch, off);
        EXPECT_NEAR(ch, c.chainage, 1e-7);
        EXPECT_NEAR(off, c.offset, 1e-7);
    }
}

const Measure kMeasures[] = {
    // Straight pipe (0, 0) to (0, 10).
    {"beside the middle", 2, 5, 0, 0, 0, 10, 0, 5, 2},
    {"beyond the end, left", -3, 12, 0, 0, 0, 10, 0, 12, -3},
    {"before the start", 1, -4, 0, 0, 0, 10, 0, -4, 1},
    {"slanted line", 3, 4, 0, 0, 6, 8, 0, 5, 0},
    // Quarter circle of radius 10 from (0, 0) to (10, 10), centre (10, 0) on the right.
    {"at the end of the arc", 10, 10, 0, 0, 10, 10, 10, 10 * PI / 2, 0},
    {"on the start radius", 2, 0, 0, 0, 10, 10, 10, 0, 2},
    {"outside the arc, half way", 10 - 12 / std::sqrt(2.0), 12 / std::sqrt(2.0), 0, 0, 10, 10, 10,
     10 * PI / 4, -2},
    // The same pipe turning left: centre (0, 10).
    {"start of a left-hand arc", 0, 0, 0, 0, 10, 10, -10, 0, 0},
    {"end of a left-hand arc", 10, 10, 0, 0, 10, 10, -10, 10 * PI / 2, 0},
    {"inside a left-hand arc, half way", 9 / std::sqrt(2.0), 10 - 9 / std::sqrt(2.0), 0, 0, 10, 10, -10, 10 * PI / 4,
     -1},
    // A radius too small for its chord is drawn, and measured, on the chord.
    {"radius below half the chord", 2, 5, 0, 0, 0, 10, 4, 5, 2},
};

constexpr std::size_t kMeasureCount = sizeof kMeasures / sizeof kMeasures[0];

TEST(ChainageAndOffset, StraightAndCurvedPipes) { ExpectMeasures(kMeasures, kMeasureCount); }

TEST(ChainageAndOffset, AtSurveyCoordinates) { ExpectMeasures(kMeasures, kMeasureCount, 412500, 286300); }

TEST(ChainageAndOffset, AroundTheWholeCircle) {
    // Points round the circle of the right-hand quarter arc: the chainage runs
    // on from the start up to (not including) the full circle.
    for (int deg = 10; deg < 360; deg += 10) {
        const double a = deg * DEG_TO_RAD;  // turned clockwise about the centre from the start
        // The start (0, 0) lies west of the centre (10, 0): bearing 3 PI / 2.
        const double b = THREE_HALF_PI + a;
        const double px = 10 + 10 * std::sin(b), py = 10 * std::cos(b);
        double ch = 0, off = 0;
        ChainageAndOffset(px, py, 0, 0, 10, 10, 10, ch, off);
        EXPECT_NEAR(ch, 10 * a, 1e-6) << deg;
        EXPECT_NEAR(off, 0, 1e-9) << deg;
    }
}

TEST(ChainageAndOffset, ArcsFromEveryStartTangent) {
    // Arcs laid out from their start tangent: the centre lies |R| to the right
    // (R > 0) or left (R < 0) of it; the end is `sweep` round the centre and
    // the point `turn` round, `out` beyond the circle. Chainage |R| x turn;
    // offset -out on a right-hand arc, +out on a left-hand one. Start tangents
    // a hair either side of east and of north catch the turn through north.
    struct Case {
        double tangent, radius, sweep, turn, out;
    } cases[] = {
        {HALF_PI - 0.005, 10, HALF_PI, 0.003, 0}, {0.1, 10, 1.0, 0.4, 1.5},       {THREE_HALF_PI, 10, 1.0, 0.4, 1.5},
        {0.8, 0.8, 1.2, 0.5, 0.1},                {0.3, -10, HALF_PI, 0.6, 2},    {7 * PI / 4, -10, HALF_PI, 0.6, -1},
        {0.002, -10, 1.0, 0.001, 0},              {PI, -25, 0.8, 0.2, 3},
    };
    const double x0 = 412500, y0 = 286300;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tangent " << c.tangent << " radius " << c.radius);
        const double R = std::fabs(c.radius), hand = c.radius > 0 ? 1 : -1;
        const double toCentre = c.tangent + hand * HALF_PI;
        const double cx = x0 + R * std::sin(toCentre), cy = y0 + R * std::cos(toCentre);
        auto round = [&](double turned, double distance, double& x, double& y) {
            const double b = toCentre + PI + hand * turned;
            x = cx + distance * std::sin(b);
            y = cy + distance * std::cos(b);
        };
        double ex = 0, ey = 0, px = 0, py = 0;
        round(c.sweep, R, ex, ey);
        round(c.turn, R + c.out, px, py);
        double ch = -1, off = -1;
        ChainageAndOffset(px, py, x0, y0, ex, ey, c.radius, ch, off);
        EXPECT_NEAR(ch, R * c.turn, 1e-7);
        EXPECT_NEAR(off, -hand * c.out, 1e-7);
    }
}

TEST(PointWithinSegment, BetweenAndBeyond) {
    struct Case {
        const char* name;
        double px, py;
        bool between;
        double distance;
        double bx = 10, by = 0;  // A is (0, 0)
    } cases[] = {
        {"between", 4, 0, true, 4},
        {"beyond B", 12, 0, false, 12},
        {"a hair beyond B", 10.05, 0, false, 10.05},
        {"beyond A", -3, 0, false, -3},
        {"at A", 0, 0, true, 0},
        {"at B", 10, 0, true, 10},
        {"between on a north-south segment", 0, 4, true, 4, 0, 10},
        {"beyond the north end", 0, 13, false, 13, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool between = !c.between;
        double d = 0;
        PointWithinSegment(0, 0, c.bx, c.by, c.px, c.py, between, d);
        EXPECT_EQ(between, c.between);
        EXPECT_DOUBLE_EQ(d, c.distance);
    }
}

TEST(PointWithinSegment, RoundingNeverMakesAPointBeyondAnEndLieBetween) {
    // Points computed along a slanted line at survey coordinates carry
    // rounding across the line; the bearings from them to the two ends then
    // differ in the last place although both ends lie the same way.
    const double ax = 412517.137, ay = 286341.291, bx = 412563.882, by = 286309.004;
    int wrongly = 0;
    for (int i = 1; i <= 400; ++i) {
        const double t = 1.0 + i * 0.0137;
        const double px = ax + t * (bx - ax), py = ay + t * (by - ay);
        bool between = true;
        double d = 0;
        PointWithinSegment(ax, ay, bx, by, px, py, between, d);
        if (between) ++wrongly;
        EXPECT_GT(d, 0);
        const double sx = ax - (t - 1) * (bx - ax), sy = ay - (t - 1) * (by - ay);
        PointWithinSegment(ax, ay, bx, by, sx, sy, between, d);
        if (between) ++wrongly;
        EXPECT_LT(d, 0);
    }
    EXPECT_EQ(wrongly, 0);
}

}  // namespace
}  // namespace fluvanta
