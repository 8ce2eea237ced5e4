#include "network/worksheets/SectionPoints.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fluvanta;

TEST(AddSectionCrossings, SortsKeepsWithinHalfLengthAndSkipsRepeats) {
    const double E0 = 400000, N0 = 300000;
    const std::vector<SectionCrossing> crossings = {
        {4, E0 + 4, N0, 10.4}, {-2, E0 - 2, N0, 10.2}, {6, E0 + 6, N0, 10.6},  // 6 is beyond
        {1, E0 + 1, N0, 10.1}, {-5, E0 - 5, N0, 10.5},                         // -5 is on the end
        {1.0001, E0 + 1.0001, N0 + 0.0002, 10.1003},                           // repeats 1
        {3, E0 + 3, N0, 10.3}, {3, E0 + 3, N0, 11.3},  // a step: kept in the order given
    };
    std::vector<double> X, Y, Z;
    int32_t count = 0;
    AddSectionCrossings(crossings, 5, X, Y, Z, count);
    ASSERT_EQ(count, 6);
    EXPECT_EQ(X.size(), 100u);
    const double expected[] = {E0 - 5, E0 - 2, E0 + 1, E0 + 3, E0 + 3, E0 + 4};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(X[i], expected[i - 1]) << i;
    EXPECT_EQ(Z[3], 10.1);
    EXPECT_EQ(Z[4], 10.3);
    EXPECT_EQ(Z[5], 11.3);

    // The same section again adds nothing.
    AddSectionCrossings(crossings, 5, X, Y, Z, count);
    EXPECT_EQ(count, 6);

    // The lists grow in blocks and keep what they hold.
    std::vector<SectionCrossing> many;
    for (int i = 0; i < 150; ++i) many.push_back({i * 0.01, E0 + 10 + i, N0, 0});
    AddSectionCrossings(many, 5, X, Y, Z, count);
    EXPECT_EQ(count, 156);
    EXPECT_EQ(X.size(), 200u);
    EXPECT_EQ(X[1], E0 - 5);
    EXPECT_EQ(X[156], E0 + 159);
}

// A stand-in model: a plane z = 10 + 0.1 * (easting - E0) whose triangle edges
// cross every line at whole metres of distance from the section's centre.
TEST(ModelSectionBetweenPoints, SectionsAboutTheMiddleInOrderFromTheFirstPoint) {
    const double E0 = 400000, N0 = 300000;
    double seenE = 0, seenN = 0, seenBearing = -1, seenHalf = -1;
    ModelSectionSource plane = [&](double ce, double cn, double b, double half) {
        seenE = ce, seenN = cn, seenBearing = b, seenHalf = half;
        std::vector<SectionCrossing> out;
        for (int d = 10; d >= -10; --d) {  // handed back in no particular order
            const double x = ce + d * std::sin(b), y = cn + d * std::cos(b);
            out.push_back({static_cast<double>(d), x, y, 10 + 0.1 * (x - E0)});
        }
        return out;
    };
    std::vector<double> X, Y, Z;
    int32_t count = 0;
    // From (E0 + 6, N0) west to (E0 - 2, N0): 8 long, centre E0 + 2, bearing 3*PI/2.
    ModelSectionBetweenPoints(E0 + 6, N0, E0 - 2, N0, plane, X, Y, Z, count);
    EXPECT_NEAR(seenE, E0 + 2, 1e-9);
    EXPECT_EQ(seenN, N0);
    EXPECT_NEAR(seenBearing, 4.712388980384685, 1e-12);
    EXPECT_EQ(seenHalf, 4);
    ASSERT_EQ(count, 9);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_NEAR(X[i], E0 + 7 - i, 1e-9) << i;  // first point first
        EXPECT_NEAR(Z[i], 10 + 0.1 * (7 - i), 1e-9) << i;
    }
    // The same section again adds nothing; no source adds nothing.
    ModelSectionBetweenPoints(E0 + 6, N0, E0 - 2, N0, plane, X, Y, Z, count);
    ModelSectionBetweenPoints(E0 + 6, N0, E0 - 2, N0, {}, X, Y, Z, count);
    EXPECT_EQ(count, 9);
}

// A repeat is a point within 0.0005 in X, Y and Z, wherever it falls against
// the 0.0005 grid the search uses: E0 and N0 lie on lines of that grid, so
// each pair below straddles one, in every direction.
TEST(AddSectionCrossings, RepeatsAcrossTheSearchGridAreSkipped) {
    const double E0 = 400000, N0 = 300000;
    struct Case {
        double knownDx, knownDy, newDx, newDy;
        int32_t count;  // points afterwards
    } cases[] = {
        {0.0001, 0, -0.0002, 0, 1},   // 0.0003 to the west
        {-0.0001, 0, 0.0002, 0, 1},   // 0.0003 to the east
        {0, 0.0001, 0, -0.0002, 1},   // 0.0003 to the south
        {0, -0.0001, 0, 0.0002, 1},   // 0.0003 to the north
        {0.0001, 0.0001, -0.0002, -0.0002, 1},
        {-0.0001, -0.0001, 0.0002, 0.0002, 1},
        {0.0001, 0, -0.0006, 0, 2},   // 0.0007 apart: a point of its own
    };
    for (const Case& c : cases) {
        std::vector<double> X, Y, Z;
        int32_t count = 0;
        AddSectionCrossings({{0, E0 + c.knownDx, N0 + c.knownDy, 10}}, 5, X, Y, Z, count);
        AddSectionCrossings({{0.5, E0 + c.newDx, N0 + c.newDy, 10.0002}}, 5, X, Y, Z, count);
        EXPECT_EQ(count, c.count) << c.newDx << "," << c.newDy;
    }
}

// Points are held from element 1 in blocks of 100 elements: 99 points fill
// the first block (elements 0 to 99), the 100th needs a second.
TEST(AddSectionCrossings, ListsGrowByWholeBlocksOnlyWhenFull) {
    const double E0 = 400000, N0 = 300000;
    struct Case {
        int points;
        size_t size;
    } cases[] = {{1, 100}, {99, 100}, {100, 200}, {199, 200}, {200, 300}};
    for (const Case& c : cases) {
        std::vector<SectionCrossing> crossings;
        for (int i = 0; i < c.points; ++i) crossings.push_back({i * 0.01, E0 + i, N0, 10});
        std::vector<double> X, Y, Z;
        int32_t count = 0;
        AddSectionCrossings(crossings, 5, X, Y, Z, count);
        EXPECT_EQ(count, c.points);
        EXPECT_EQ(X.size(), c.size) << c.points;
        EXPECT_EQ(Y.size(), c.size) << c.points;
        EXPECT_EQ(Z.size(), c.size) << c.points;
        EXPECT_EQ(X[static_cast<size_t>(count)], E0 + c.points - 1) << c.points;
    }
}
