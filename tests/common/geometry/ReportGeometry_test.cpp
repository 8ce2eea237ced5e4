#include "common/geometry/ReportGeometry.h"

#include <gtest/gtest.h>

using namespace fluvanta;

TEST(ReportGeometry, ExtendExtentsFromTheStartingBox) {
    double minX = 1e38, minY = 1e38, maxX = -1e38, maxY = -1e38;
    ExtendExtents(100, 200, minX, minY, maxX, maxY);
    EXPECT_EQ(minX, 100); EXPECT_EQ(maxX, 100);
    EXPECT_EQ(minY, 200); EXPECT_EQ(maxY, 200);
    ExtendExtents(100, 250, minX, minY, maxX, maxY);
    EXPECT_EQ(minX, 100); EXPECT_EQ(maxX, 100);
    EXPECT_EQ(minY, 200); EXPECT_EQ(maxY, 250);
    ExtendExtents(90, 150, minX, minY, maxX, maxY);
    EXPECT_EQ(minX, 90); EXPECT_EQ(maxX, 100);
    EXPECT_EQ(minY, 150); EXPECT_EQ(maxY, 250);
}

TEST(ReportGeometry, ClampValueCases) {
    struct Case { double value, low, high, expected; };
    const Case cases[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {10, 0, 10, 10}, {0, 0, 10, 0},
        {7, 3, 3, 3}, {-7, 3, 3, 3},
        {5, 10, 0, 0}, {-5, 10, 0, 0}, {15, 10, 0, 0},  // reversed bounds: high wins
    };
    for (const Case& c : cases) {
        double v = c.value;
        ClampValue(v, c.low, c.high);
        EXPECT_EQ(v, c.expected) << c.value << " in " << c.low << ".." << c.high;
    }
}

TEST(ReportGeometry, MirrorValueCases) {
    struct Case { double centre, value, expected; };
    const Case cases[] = {{5, 3, 7}, {5, 5, 5}, {5, 7, 3}, {0, 2.5, -2.5}, {1000, 1200, 800}};
    for (const Case& c : cases) {
        double v = c.value;
        MirrorValue(c.centre, v);
        EXPECT_EQ(v, c.expected);
    }
}

// A at (10,0) level 9, B at (0,0) level 10, unless a case says otherwise.
// P is projected onto AB and held between the two ends.
TEST(ReportGeometry, InterpolateLevelCases) {
    struct Case { double levelA, levelB, ax, ay, px, py, expected; };
    const Case cases[] = {
        {9, 10, 10, 0, 5, 0, 9.5},       // half way
        {9, 10, 10, 0, 10, 0, 9},        // at A
        {9, 10, 10, 0, 0, 0, 10},        // at B itself: B's level
        {9, 10, 10, 0, 20, 0, 9},        // beyond A: held at A
        {9, 10, 10, 0, -5, 0, 10},       // behind B: held at B
        {9, 10, 10, 0, 2.5, 40, 9.75},   // off the line: projected
        {7, 7, 10, 0, 55, 12, 7},        // equal levels
        {10, 9, 10, 0, 5, 0, 9.5},       // rising one unit towards A
        {10, 9, 10, 0, 0, 0, 9},         // rising: at B, B's level
        {9, 10, 0, 0, 5, 0, 9},          // A and B at one position
        {9, 10, 5e-8, 0, 0, 0, 9},       // ends 5e-8 apart count as one position
        {10, -999, 10, 0, 5, 0, -999},   // a missing level stays missing
        {-999, 10, 10, 0, 5, 0, -999},
    };
    for (const Case& c : cases) {
        double r = 12345;
        InterpolateLevel(c.levelA, c.levelB, c.ax, c.ay, 0, 0, c.px, c.py, r);
        EXPECT_DOUBLE_EQ(r, c.expected) << c.px << "," << c.py;
    }
}

TEST(ReportGeometry, InterpolateLevelKeepsPrecisionAtSurveyCoordinates) {
    double r = 0;
    InterpolateLevel(51.250, 50.950, 412030.0, 286040.0, 412000.0, 286000.0, 412015.0, 286020.0, r);
    EXPECT_NEAR(r, 51.100, 1e-9);
}
