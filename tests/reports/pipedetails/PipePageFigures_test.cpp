#include "reports/pipedetails/PipePageFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "network/library/DefinitionRecords.h"
#include "platform/runtime/Format.h"
#include "reports/pipedetails/PipePageList.h"

namespace fluvanta::reports {
namespace {

TEST(PlotScale, AutomaticAndNearest) {
    // A 50 m pipe between chambers 1.2 long with 0.2 walls: 57.6 drawn; a
    // frame of 10000 twips (0.1764 m of paper) gives about 1:326.6.
    const double drawn = DrawnPipeLength(50, 1.2, 0.2, 1.2, 0.2);
    EXPECT_NEAR(drawn, 57.6, 1e-5);
    const double automatic = AutomaticPlotScale(drawn, 10000, 56693);
    EXPECT_NEAR(automatic, 326.6, 0.05);
    struct Case {
        double scale, step, nearest;
    };
    const Case cases[] = {{automatic, 50, 350}, {automatic, 25, 350}, {automatic, 100, 400}, {125, 25, 150},
                          {124.6, 25, 150},     {automatic, 0, automatic}, {40000, 100, 40100},
                          // Steps a user types: a whole number of metres beyond the automatic scale,
                          // and nothing for a step that rounds to none, is negative or no number.
                          {automatic, 20, 340}, {automatic, 0.6, 328}, {automatic, 0.4, automatic},
                          {automatic, -50, automatic}, {automatic, std::numeric_limits<double>::infinity(), automatic},
                          {automatic, std::numeric_limits<double>::quiet_NaN(), automatic}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NearestPlotScale(c.scale, c.step), c.nearest) << c.scale << " " << c.step;
    EXPECT_EQ(AutomaticPlotScale(0, 10000, 56693), 0);
}

TEST(PlotScale, ListFromTheAutomaticScale) {
    EXPECT_EQ(PlotScaleList(326.6), (std::vector<std::string>{"auto", "nearest...", "1:500", "1:1000", "1:2000", "1:5000"}));
    EXPECT_EQ(PlotScaleList(0).size(), 13u);
    // A scale beyond every fixed one (a very long pipe) lists the two choices only.
    EXPECT_EQ(PlotScaleList(40000), (std::vector<std::string>{"auto", "nearest..."}));
}

TEST(Gradient, Rows) {
    struct Case {
        double plan, up, down;
        const char* text;
    };
    const Case cases[] = {{25, 10.5, 10.25, "1:100.000 (1.000%)"},
                          {10, 10.25, 10.25, "level (0.000%)"},
                          {50, 10.0, 11.0, "1:50.000 (-2.000%) adverse"},
                          {0, 10.5, 10.25, "not known"},
                          // A short connection, 0.8 long with a fall of 0.01: 0.8 / 0.01 = 80.
                          {0.8, 10.0, 9.99, "1:80.000 (1.250%)"}};
    for (const auto& c : cases) EXPECT_EQ(PipeGradient(c.plan, c.up, c.down).text, c.text);
}

TEST(PipeArc, Doublings) {
    // Chambers 40 m apart due south in the page frame, trench 1.0 wide.
    struct Case {
        double radius, box;
        double arcRadius;
        bool notToScale;
    };
    const Case cases[] = {
        {0, 10, 0, false},          // straight
        {19.9, 10, 0, false},       // cannot span 40 m: drawn straight, no note
        {100, 20, 100, false},      // fits at once: 2 x (100 - sqrt(100^2 - 20^2) + 0.5) = 5.04
        {-100, 20, -100, false},
        {25, 4, 200, true},         // needs 21, 9.35, 5.04, then 3.01 fits: three doublings, 8R
        {-25, 4, -200, true},
        {25, 1.0, 0, true},         // a box no wider than the trench: straight, not to scale
        // A half circle bulges its radius: 20 needs exactly 2 x (20 + 0.5) = 41,
        // which a box of 41 holds; in a box of 20 it doubles to 40, which
        // bulges 40 - sqrt(40^2 - 20^2) = 5.36 and needs 11.72.
        {20, 41, 20, false},
        {20, 20, 40, true},
        // 100 bulges 100 - sqrt(100^2 - 20^2) = 2.0204 and needs 5.0408: a box
        // of 5.05 holds it, one of 5.0 takes 200 (bulge 1.0025, needs 3.005).
        {100, 5.05, 100, false},
        {100, 5.0, 200, true},
    };
    for (const auto& c : cases) {
        const PipeArcChoice a = CalcPipeArc(c.radius, 100, 200, 100, 160, 1.0, c.box);
        EXPECT_DOUBLE_EQ(a.arcRadius, c.arcRadius) << c.radius << " " << c.box;
        EXPECT_EQ(a.notToScale, c.notToScale) << c.radius << " " << c.box;
    }
    // A wider box never needs more doublings.
    EXPECT_LE(std::abs(CalcPipeArc(25, 100, 200, 100, 160, 1.0, 12).arcRadius), 200);
    // A box a hair wider than the trench (one step of the last digit past
    // 1.0) holds a half circle of 1500 over a 3 km chord only once it bulges
    // under that hair: after 62 doublings. That is past any useful drawing:
    // the pipe is drawn straight and not to scale.
    const PipeArcChoice hair = CalcPipeArc(1500, 100, 3200, 100, 200, 1.0, std::nextafter(1.0, 2.0));
    EXPECT_EQ(hair.arcRadius, 0);
    EXPECT_TRUE(hair.notToScale);
    // A tight bend of radius 1 between chambers 1.2 apart: its centre lies
    // sqrt(1 - 0.6^2) = 0.8 across the chord, so it needs
    // 2 x (1 + 0.15 - 0.8) = 0.7 of a 10 wide box and is drawn as it is.
    const PipeArcChoice tight = CalcPipeArc(1, 100, 200, 100, 198.8, 0.3, 10);
    EXPECT_DOUBLE_EQ(tight.arcRadius, 1);
    EXPECT_FALSE(tight.notToScale);
}

TEST(PipeArc, AVastRadiusFitsAsTheStraightPipeItAlmostIs) {
    // Chambers 30 m apart at survey coordinates, the page frame leaving the
    // up chamber a micrometre east of the down one; trench 1.0 wide in a box
    // 1.2 m across. A radius of 1e17 bulges (15 x 15) / (2 x 1e17) = 1.1e-15
    // beyond its chord: it needs 1.0000000000000022 and fits as it is.
    struct Case {
        double radius, box;
        double upEast, downEast, downNorth;
        double arcRadius;
        bool notToScale;
    };
    const Case cases[] = {
        {1e17, 1.2, 412375.000001, 412375, 287624, 1e17, false},
        {-1e17, 1.2, 412375.000001, 412375, 287624, -1e17, false},
        {1e150, 1.2, 412375.000001, 412375, 287624, 1e150, false},
        {1e300, 1.2, 412375.000001, 412375, 287624, 1e300, false},
        {1.7e308, 1.2, 412375.000001, 412375, 287624, 1.7e308, false},
        // R 25 over 30 m bulges 25 - 20 = 5: needs 11 of a 4 m box; 50 bulges
        // 2.303 (5.61), 100 bulges 1.131 (3.26) and fits: two doublings.
        {25, 4, 412375.000001, 412375, 287624, 100, true},
        // Two nodes at the same point: an arc of no length has no bulge.
        {25, 4, 412375, 412375, 287654, 25, false},
    };
    for (const auto& c : cases) {
        const PipeArcChoice a = CalcPipeArc(c.radius, c.upEast, 287654, c.downEast, c.downNorth, 1.0, c.box);
        EXPECT_DOUBLE_EQ(a.arcRadius, c.arcRadius) << c.radius << " " << c.downNorth;
        EXPECT_EQ(a.notToScale, c.notToScale) << c.radius << " " << c.downNorth;
    }
}

TEST(Traveller, FourRows) {
    PipeDetails p;
    p.pInternalDia = 0.15;
    p.pWallWidth = 0.05;
    p.pBedDepth = 0.1;
    const auto rows = TravellerRows(2.5, p);
    const char* texts[] = {"2.650", "2.550", "2.500", "2.300"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Format(rows[static_cast<std::size_t>(k)], "0.000"), texts[k]);
}

TEST(PrintRun, PagesOfEachChoice) {
    PipePageList list;
    for (int i = 1; i <= 12; ++i) list.rows.push_back({PageText(i), "MH" + std::to_string(i) + "~MH" + std::to_string(i + 1), "", "", i, false});
    list.rows[1].selected = list.rows[4].selected = true;
    list.current = 5;
    PrintPagesBox typed;
    typed.hint = false;
    struct Case {
        int choice;
        const char* text;
        std::optional<std::vector<int>> pages;
    };
    const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const Case cases[] = {
        {kAllPages, "", all},
        {kTypedPages, "1-3,5,8-", std::vector<int>{1, 2, 3, 5, 8, 9, 10, 11, 12}},
        {kTypedPages, "3-1", std::vector<int>{1, 2, 3}},
        {kTypedPages, "0", std::nullopt},
        {kTypedPages, "13", std::nullopt},
        {kTypedPages, "10-14", std::nullopt},
        {kTypedPages, "abc", std::nullopt},
        {kTypedPages, "", std::vector<int>{}},
        {kCurrentPage, "", std::vector<int>{5}},
        {kSelectedPages, "", std::vector<int>{2, 5}},
    };
    for (const auto& c : cases) {
        typed.text = c.text;
        EXPECT_EQ(PipePagesToPrint(c.choice, typed, list), c.pages) << c.choice << " " << c.text;
    }
    // After a sort the current page is still the current row, not the row at
    // its old page number.
    SortPageList(list, 1);
    SortPageList(list, 1);  // descending: page 0005 now stands at position 8
    typed.text = "";
    EXPECT_EQ(PipePagesToPrint(kCurrentPage, typed, list), (std::vector<int>{8}));
    EXPECT_EQ(list.rows[7].text, "0005");
}

}  // namespace
}  // namespace fluvanta::reports
