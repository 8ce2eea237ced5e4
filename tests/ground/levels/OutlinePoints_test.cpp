#include "ground/levels/OutlinePoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ground/GroundTestModels.h"
#include "ground/sections/SectionErrorLog.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::ground {
namespace {

using test::GridModel;
using test::TestPlane;

TEST(AppendModelPointsInTriangle32, InsideOnTheSidesNotAtTheCorners) {
    ModelRecord r = GridModel(10, 10, 10, 400000, 300000, TestPlane);
    r.Z[static_cast<std::size_t>(3 * 11 + 4)] = kNoLevel;  // (400030, 300030): no level
    // Anticlockwise corners on grid points: (400010, 300010), (400050,
    // 300010), (400010, 300050). Grid points with i, j >= 1 and i + j <= 6
    // (in tens), the corners left out: 15 - 3 = 12, less the one without a
    // level.
    // With the view's point grid and without it.
    ModelView bare = ViewOf(r);
    bare.indexes = nullptr;
    for (const ModelView& v : {ViewOf(r), bare}) {
        std::vector<double> X{0}, Y{0}, Z2{0};
        std::int32_t count = 0;
        AppendModelPointsInTriangle32(400010, 300010, 400050, 300010, 400010, 300050, v, X, Y, Z2, count);
        EXPECT_EQ(count, 11);
        for (std::int32_t i = 1; i <= count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_NEAR(Z2[k], TestPlane(X[k], Y[k]), 1e-12);
            EXPECT_LE((X[k] - 400000) + (Y[k] - 300000), 60 + 1e-9);
        }
        // The same points are not added twice.
        AppendModelPointsInTriangle32(400010, 300010, 400050, 300010, 400010, 300050, v, X, Y, Z2, count);
        EXPECT_EQ(count, 11);
    }
}

// The model's first and last points count like any other: the outline
// (400095, 300085), (400105, 300105), (400085, 300105) round the grid's
// north-east corner holds (400090, 300100) and that corner, points 120 and
// 121 of 121; the same outline turned half round the grid's middle holds
// the south-west corner and (400010, 300000), points 1 and 2.
TEST(AppendModelPointsInTriangle32, TheModelsFirstAndLastPointsAreTakenToo) {
    const ModelRecord r = GridModel(10, 10, 10, 400000, 300000, TestPlane);
    ASSERT_EQ(r.NumPts, 121);
    ModelView bare = ViewOf(r);
    bare.indexes = nullptr;
    struct Case {
        const char* name;
        double x1, y1, x2, y2, x3, y3;
        double e[2], n[2];
    } cases[] = {
        {"last", 400095, 300085, 400105, 300105, 400085, 300105, {400090, 400100}, {300100, 300100}},
        {"first", 400005, 300015, 399995, 299995, 400015, 299995, {400000, 400010}, {300000, 300000}},
    };
    for (const Case& c : cases)
        for (const ModelView& v : {ViewOf(r), bare}) {
            SCOPED_TRACE(c.name);
            std::vector<double> X{0}, Y{0}, Z2{0};
            std::int32_t count = 0;
            AppendModelPointsInTriangle32(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, v, X, Y, Z2, count);
            ASSERT_EQ(count, 2);
            for (int k = 0; k < 2; ++k) {
                EXPECT_EQ(X[k + 1], c.e[k]) << k;
                EXPECT_EQ(Y[k + 1], c.n[k]) << k;
                EXPECT_NEAR(Z2[k + 1], TestPlane(c.e[k], c.n[k]), 1e-12) << k;
            }
        }
}

// Round the corner (0, 0) of the outline (0, 0), (40, 0), (0, 40) on a
// local grid: a ground point less than 0.0005 from the corner in easting and
// in northing is the corner and is not taken; one exactly 0.0005 off either
// way is taken. A point the model holds twice (the same easting, northing and
// level) is taken once.
TEST(AppendModelPointsInTriangle32, BesideACornerAndAPointHeldTwice) {
    struct Case {
        const char* what;
        std::vector<std::array<double, 3>> extra;  // ground points inside the outline
        std::int32_t taken;
    } cases[] = {
        {"within 0.0005 both ways", {{0.0004, 0.0004, 50}}, 0},
        {"0.0005 east on side 1", {{0.0005, 0, 50}}, 1},
        {"0.0005 north", {{0.0004, 0.0005, 50}}, 1},
        {"0.0005 east and north", {{0.0005, 0.0005, 50}}, 1},
        {"held twice", {{10, 10, 49.8}, {10, 10, 49.8}}, 1},
        {"two points apart", {{10, 10, 49.8}, {12, 10, 49.76}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three ground points well outside the outline carry the triangle.
        std::vector<std::array<double, 3>> pts = {{-20, -20, 50.4}, {80, -20, 48.4}, {-20, 80, 50.4}};
        pts.insert(pts.end(), c.extra.begin(), c.extra.end());
        ModelRecord r = test::RecordFromTriangles(pts, {{1, 2, 3}});
        r.RebuildLocator();
        ModelView bare = ViewOf(r);
        bare.indexes = nullptr;
        for (const ModelView& v : {ViewOf(r), bare}) {
            std::vector<double> X{0}, Y{0}, Z2{0};
            std::int32_t count = 0;
            AppendModelPointsInTriangle32(0, 0, 40, 0, 0, 40, v, X, Y, Z2, count);
            ASSERT_EQ(count, c.taken);
            for (std::int32_t i = 1; i <= count; ++i) {
                const auto k = static_cast<std::size_t>(i);
                EXPECT_EQ(X[k], c.extra[k - 1][0]) << i;
                EXPECT_EQ(Y[k], c.extra[k - 1][1]) << i;
                EXPECT_EQ(Z2[k], c.extra[k - 1][2]) << i;
            }
        }
    }
}

TEST(AddOutlineSectionPoints32, EveryGroundPointInsideAndEveryCrossingOfEachSide) {
    // On the 10 m grid (cells cut south-west to north-east) the outline
    // A (12, 13), B (47, 21), C (18, 49), from 400000, 300000, holds six
    // grid points, (20, 20), (30, 20), (40, 20), (20, 30), (30, 30) and
    // (20, 40), and its sides cross grid lines and diagonals: A-B 3 + 1 + 3
    // = 7 times, B-C 3 + 2 + 6 = 11, C-A 0 + 3 + 3 = 6, never at a grid
    // point. Its mirror image in the line x = y, A' (13, 12), C' (49, 18),
    // B' (21, 47), holds the same six points, its sides crossed 6, 11 and 7
    // times. Each outline is taken from each of its corners in turn, so that
    // any side may have the fewest crossings, or the most.
    const ModelRecord g = GridModel(10, 10, 10, 400000, 300000, TestPlane);
    struct Corner {
        double x, y;
    };
    // An outline symmetric about the line x + y = 60, which maps the grid
    // and its diagonals onto themselves: P (14, 46), Q (23, 12), R (48, 37)
    // holds (20, 30), (20, 40), (30, 20), (30, 30), (30, 40) and (40, 30);
    // P-Q crosses 1 + 3 + 5 = 9 times, Q-R (parallel to the diagonals) 2 + 2
    // + 0 = 4 and R-P, P-Q's mirror image, 9. On equal counts the sides take
    // their turns as the order table has it: with side 2 fewest and sides 1
    // and 3 equal, 2, 1, 3; with side 1 fewest, 1, 3, 2; with side 3
    // fewest, 3, 2, 1. The thin outline S (6, 25), T (24, 36), U (35, 54),
    // symmetric about the same line, holds no grid point; S-T crosses 2 + 1
    // + 0 = 3 times, T-U 3 and U-S 3 + 3 + 0 = 6: two sides tie for the
    // fewest.
    struct Case {
        Corner c[3];
        std::int32_t inside;
        std::int32_t crossings[3];
        int turns[3];  // the sides of the first three section points
    } cases[] = {
        {{{12, 13}, {47, 21}, {18, 49}}, 6, {7, 11, 6}, {3, 1, 2}},
        {{{47, 21}, {18, 49}, {12, 13}}, 6, {11, 6, 7}, {2, 3, 1}},
        {{{18, 49}, {12, 13}, {47, 21}}, 6, {6, 7, 11}, {1, 2, 3}},
        {{{13, 12}, {49, 18}, {21, 47}}, 6, {6, 11, 7}, {1, 3, 2}},
        {{{49, 18}, {21, 47}, {13, 12}}, 6, {11, 7, 6}, {3, 2, 1}},
        {{{21, 47}, {13, 12}, {49, 18}}, 6, {7, 6, 11}, {2, 1, 3}},
        {{{14, 46}, {23, 12}, {48, 37}}, 6, {9, 4, 9}, {2, 1, 3}},
        {{{23, 12}, {48, 37}, {14, 46}}, 6, {4, 9, 9}, {1, 3, 2}},
        {{{48, 37}, {14, 46}, {23, 12}}, 6, {9, 9, 4}, {3, 2, 1}},
        {{{6, 25}, {24, 36}, {35, 54}}, 0, {3, 3, 6}, {1, 2, 3}},
        {{{24, 36}, {35, 54}, {6, 25}}, 0, {3, 6, 3}, {1, 3, 2}},
        {{{35, 54}, {6, 25}, {24, 36}}, 0, {6, 3, 3}, {2, 3, 1}},
    };
    ScriptedUi ui;
    UiOverride over(ui);
    for (const Case& c : cases) {
        double x[3], y[3];
        for (int k = 0; k < 3; ++k) x[k] = 400000 + c.c[k].x, y[k] = 300000 + c.c[k].y;
        ModelRecord e;
        e.X = {0, x[0], x[1], x[2]};
        e.Y = {0, y[0], y[1], y[2]};
        e.Z = {0, 45, 45, 45};
        e.Z2 = {0, 0, 0, 0};
        e.Z2Mark = {0, 0, 0, 0};
        e.NumPts = 3;
        std::int32_t start = 0;
        AddOutlineSectionPoints32(x[0], y[0], 45, x[1], y[1], 45, x[2], y[2], 45, ViewOf(g), e, true, start, true);
        ASSERT_EQ(e.NumPts, 3 + c.inside + c.crossings[0] + c.crossings[1] + c.crossings[2]) << c.c[0].x;
        for (const std::vector<double>* v : {&e.X, &e.Y, &e.Z, &e.Z2})
            ASSERT_GT(v->size(), static_cast<std::size_t>(e.NumPts)) << c.c[0].x;
        int inside = 0, onSide[3] = {0, 0, 0};
        for (std::int32_t i = 4; i <= e.NumPts; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_NEAR(e.Z2[k], TestPlane(e.X[k], e.Y[k]), 1e-9) << i;
            EXPECT_NEAR(e.Z[k], 45, 1e-9) << i;
            if (std::fmod(e.X[k], 10) == 0 && std::fmod(e.Y[k], 10) == 0) {
                ++inside;
                continue;
            }
            for (int s = 0; s < 3; ++s) {
                const int t = (s + 1) % 3;
                const double dx = x[t] - x[s], dy = y[t] - y[s];
                const double off = ((e.X[k] - x[s]) * dy - (e.Y[k] - y[s]) * dx) / std::hypot(dx, dy);
                const double along = ((e.X[k] - x[s]) * dx + (e.Y[k] - y[s]) * dy) / (dx * dx + dy * dy);
                if (std::fabs(off) < 1e-6 && along > 0 && along < 1) ++onSide[s];
            }
        }
        EXPECT_EQ(inside, c.inside) << c.c[0].x;
        for (int s = 0; s < 3; ++s) EXPECT_EQ(onSide[s], c.crossings[s]) << c.c[0].x << " side " << s + 1;
        // The sections are taken in turns, the side with the fewest
        // crossings first: the first three section points (after the ones
        // inside) lie on the sides in the order of their crossing counts.
        for (int j = 0; j < 3; ++j) {
            const auto k = static_cast<std::size_t>(3 + c.inside + 1 + j);
            const int s = c.turns[j] - 1, t = (s + 1) % 3;
            const double dx = x[t] - x[s], dy = y[t] - y[s];
            EXPECT_NEAR(((e.X[k] - x[s]) * dy - (e.Y[k] - y[s]) * dx) / std::hypot(dx, dy), 0, 1e-6)
                << c.c[0].x << " turn " << j + 1;
        }
    }
    // Within one cell, (1, 2), (8, 3), (3, 9): no ground point inside, and
    // the cell's diagonal crossed by the first side at (2.1667, 2.1667) and
    // by the second at (5.7273, 5.7273) (t = 1/6 and 5/11 along them): the
    // lists, kept to the corners so far, grow to take both.
    ModelRecord e;
    e.X = {0, 400001, 400008, 400003};
    e.Y = {0, 300002, 300003, 300009};
    e.Z = {0, 45, 45, 45};
    e.Z2 = {0, 0, 0, 0};
    e.Z2Mark = {0, 0, 0, 0};
    e.NumPts = 3;
    std::int32_t start = 0;
    AddOutlineSectionPoints32(400001, 300002, 45, 400008, 300003, 45, 400003, 300009, 45, ViewOf(g), e, true, start,
                              true);
    ASSERT_EQ(e.NumPts, 5);
    for (const std::vector<double>* v : {&e.X, &e.Y, &e.Z, &e.Z2}) ASSERT_GE(v->size(), 6u);
    for (const double along : {1 + 7.0 / 6, 8 - 25.0 / 11}) {
        int hits = 0;
        for (std::size_t k = 4; k <= 5; ++k)
            hits += std::fabs(e.X[k] - (400000 + along)) < 1e-9 && std::fabs(e.Y[k] - (300000 + along)) < 1e-9 &&
                    std::fabs(e.Z2[k] - TestPlane(400000 + along, 300000 + along)) < 1e-9 && e.Z[k] == 45;
        EXPECT_EQ(hits, 1) << along;
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST(AddOutlineSectionPoints32, SidesSectionedWithBothLevels) {
    const ModelRecord g = GridModel(10, 10, 10, 400000, 300000, TestPlane);
    ModelRecord e;
    e.X = {0, 400012, 400047, 400018};
    e.Y = {0, 300013, 300021, 300049};
    e.Z = {0, 45, 44, 46};
    e.Z2 = {0, 0, 0, 0};
    e.Z2Mark = {0, 0, 0, 0};
    e.NumPts = 3;
    std::int32_t start = 0;
    ScriptedUi ui;
    UiOverride over(ui);
    AddOutlineSectionPoints32(400012, 300013, 45, 400047, 300021, 44, 400018, 300049, 46, ViewOf(g), e, true, start,
                              true);
    ASSERT_GT(e.NumPts, 3);
    // The outline's plane through its corners.
    const double ax = 35, ay = 8, az = -1, bx = 6, by = 36, bz = 1;
    const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    int onSides = 0;
    for (std::int32_t i = 4; i <= e.NumPts; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_NEAR(e.Z2[k], TestPlane(e.X[k], e.Y[k]), 1e-9) << i;
        EXPECT_NEAR(e.Z[k], 45 - (nx * (e.X[k] - 400012) + ny * (e.Y[k] - 300013)) / nz, 1e-9) << i;
        const bool grid = std::fabs(std::fmod(e.X[k], 10)) < 1e-9 && std::fabs(std::fmod(e.Y[k], 10)) < 1e-9;
        onSides += !grid;
    }
    EXPECT_GT(onSides, 6);
    EXPECT_TRUE(ui.boxes().empty());
}

// The sides are sectioned without asking the user about a model whose
// neighbour links disagree (triangle 6 of a strip of six 10 m cells names
// triangle 2 where triangle 3 lies), and the setting is as it was after.
TEST(AddOutlineSectionPoints32, ABadModelIsSectionedWithoutAsking) {
    ModelRecord g = GridModel(6, 1, 10, 400000, 300000, TestPlane);
    for (auto& n : g.Adj[6])
        if (n == 3) n = 2;
    ModelRecord e;
    e.X = {0, 400001, 400059, 400030};
    e.Y = {0, 300002, 300003, 300009};
    e.Z = {0, 45, 45, 45};
    e.Z2 = {0, 0, 0, 0};
    e.Z2Mark = {0, 0, 0, 0};
    e.NumPts = 3;
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbNo);
    gIgnoreDtmErrors = false;
    std::int32_t start = 0;
    AddOutlineSectionPoints32(400001, 300002, 45, 400059, 300003, 45, 400030, 300009, 45, ViewOf(g), e, true, start,
                              true);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(gIgnoreDtmErrors);
    // The long side crosses the six cells' diagonals and the five cell sides between them.
    int onLongSide = 0;
    for (std::int32_t i = 4; i <= e.NumPts; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_NEAR(e.Z2[k], TestPlane(e.X[k], e.Y[k]), 1e-9) << i;
        onLongSide += std::fabs((e.X[k] - 400001) / 58 - (e.Y[k] - 300002)) < 1e-9 && e.X[k] > 400001 && e.X[k] < 400059;
    }
    EXPECT_EQ(onLongSide, 11);
}

}  // namespace
}  // namespace fluvanta::ground
