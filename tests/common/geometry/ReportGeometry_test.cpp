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
