// Network pipes cut by the section line: the crossings and their levels,
// the pipes built from the worksheets, and the bucket search against a scan.
#include "sections/live/SectionPipeList.h"

#include <gtest/gtest.h>

#include <random>

#include "network/calc/EditTestSupport.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/WorksheetColumns.h"

namespace fluvanta::sections {
namespace {

SectionPipe Pipe(double ue, double un, double de, double dn, double upInvert, double downInvert, double radius = 0,
                 std::string id = "B~A") {
    SectionPipe p;
    p.pipeID = std::move(id);
    p.upEast = ue;
    p.upNorth = un;
    p.downEast = de;
    p.downNorth = dn;
    p.upOutInvert = upInvert;
    p.downInInvert = downInvert;
    p.pipeArcRadius = radius;
    p.CalcTheParallels();
    return p;
}

TEST(SectionPipeList, StraightPipeCuts) {
    struct Case {
        const char* name;
        double sE, sN, eE, eN;
        int count;
        double east, north, level;
    };
    const Case cases[] = {
        {"square across", -5, 4, 5, 4, 1, 0, 4, 9.6},
        {"at 60 degrees", -5, 4 - 5 / std::sqrt(3.0), 5, 4 + 5 / std::sqrt(3.0), 1, 0, 4, 9.6},
        {"parallel", 1, 0, 1, 10, 0, 0, 0, 0},
        {"stops short", -5, 4, -1, 4, 0, 0, 0, 0},
        {"beyond the down end", -5, 12, 5, 12, 0, 0, 0, 0},
        {"through the up end", -5, 0, 5, 0, 1, 0, 0, 10},
    };
    for (const Case& c : cases) {
        SectionPipeList list;
        list.assign({Pipe(0, 0, 0, 10, 10, 9)}, {"{P1}"});
        const auto cut = list.TakePipeSections(c.sE, c.sN, c.eE, c.eN);
        ASSERT_EQ(static_cast<int>(cut.size()), c.count) << c.name;
        if (!c.count) continue;
        EXPECT_NEAR(cut[0].east, c.east, 1e-9) << c.name;
        EXPECT_NEAR(cut[0].north, c.north, 1e-9) << c.name;
        EXPECT_NEAR(cut[0].level, c.level, 1e-9) << c.name;
        EXPECT_EQ(cut[0].label, "B~A");
        EXPECT_EQ(cut[0].index, 1);
        EXPECT_EQ(cut[0].kind, 2);
        EXPECT_NEAR(list.pipe(0).arcDistFromUp, c.north, 1e-9) << c.name;
    }
}

TEST(SectionPipeList, CurvedPipeCutTwiceNearestFirstWithArcDistances) {
    // A half circle of radius 5 from (0,0) to (0,10) round the centre (0,5);
    // a negative radius turns it anticlockwise, so it bulges east.
    SectionPipeList list;
    list.assign({Pipe(0, 0, 0, 10, 10, 9, -5)}, {"{C1}"});
    const auto cut = list.TakePipeSections(-10, 5, 10, 5);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NEAR(cut[0].east, 5, 1e-9);
    // A quarter of the arc's length (pi*5/2 of pi*5): the level is by the arc, 9.5.
    EXPECT_NEAR(cut[0].level, 9.5, 1e-9);
    const auto twice = list.TakePipeSections(4, -1, 4, 11);
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[0].label, twice[1].label);
    EXPECT_LT(twice[0].north, twice[1].north);  // nearer the section start first
    EXPECT_GT(list.pipe(0).currentInvertLevel, list.pipe(0).currentInvertLevel2);
    EXPECT_NEAR(list.pipe(0).arcDistFromUp + list.pipe(0).arcDistFromUp2, 5 * M_PI, 1e-9);  // symmetric cuts
}

// A curved pipe is found wherever its arc runs, also where the arc bulges
// beyond the box of its two ends: the half circle of radius 5 from (0,0) to
// (0,10) round (0,5), positive so bulging west, its crown at (-5,5). A row of
// 401 short pipes along the south makes the search cells about 3.85 wide,
// so the crown lies a cell west of the ends. A section across the crown
// from (-8,5) to (-4.5,5), all of it in cells west of the ends, cuts it there, half way along its arc (5 pi / 2 of
// 5 pi): invert 10 - 0.5 x (10 - 9) = 9.5.
TEST(SectionPipeList, ACurvedPipeIsFoundWhereItBulgesBeyondItsEnds) {
    std::vector<SectionPipe> pipes{Pipe(0, 0, 0, 10, 10, 9, 5, "C2~C1")};
    std::vector<std::string> guids{"{3F2504E0-4F89-11D3-9A0C-0305E82C3400}"};
    for (int k = 0; k <= 400; ++k) {
        pipes.push_back(Pipe(-200 + k, -50, -200 + k + 0.1, -50, 22, 21.9, 0, "S" + std::to_string(k) + "~R"));
        guids.push_back("{3F2504E0-4F89-11D3-9A0C-" + std::to_string(100000000000 + k) + "}");
    }
    SectionPipeList list;
    list.assign(pipes, guids);
    const auto cut = list.TakePipeSections(-8, 5, -4.5, 5);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].label, "C2~C1");
    EXPECT_NEAR(cut[0].east, -5, 1e-9);
    EXPECT_NEAR(cut[0].north, 5, 1e-9);
    EXPECT_NEAR(cut[0].level, 9.5, 1e-9);
}

// A tight bend of radius 1 m is found at its crown as a wider one is: the
// half circle from (0,0) to (0,2) round (0,1), bulging west to (-1,1). Four
// hundred 0.1 m stubs north of it make the search cells about 0.25 wide, so
// the crown lies cells west of the bend's ends. Half way along its arc the
// invert is 10 - 0.5 x (10 - 9) = 9.5.
TEST(SectionPipeList, ATightBendIsFoundAtItsCrown) {
    std::vector<SectionPipe> pipes{Pipe(0, 0, 0, 2, 10, 9, 1, "C2~C1")};
    std::vector<std::string> guids{"{3F2504E0-4F89-11D3-9A0C-0305E82C3400}"};
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
            pipes.push_back(Pipe(-5 + 0.5 * i, 5 + 0.5 * j, -5 + 0.5 * i + 0.1, 5 + 0.5 * j, 22, 21.9, 0,
                                 "S" + std::to_string(20 * i + j) + "~R"));
            guids.push_back("{3F2504E0-4F89-11D3-9A0C-" + std::to_string(100000000000 + 20 * i + j) + "}");
        }
    SectionPipeList list;
    list.assign(pipes, guids);
    const auto cut = list.TakePipeSections(-1.2, 1, -0.8, 1);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].label, "C2~C1");
    EXPECT_NEAR(cut[0].east, -1, 1e-9);
    EXPECT_NEAR(cut[0].north, 1, 1e-9);
    EXPECT_NEAR(cut[0].level, 9.5, 1e-9);
}

// A list built again knows only the pipes of the new build by their GUIDs;
// a GUID without a pipe finds none.
TEST(SectionPipeList, ARebuiltListForgetsTheGuidsOfTheLast) {
    SectionPipeList list;
    list.assign({Pipe(0, 0, 0, 10, 10, 9)}, {"{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"});
    ASSERT_EQ(list.indexOf("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"), 0);
    list.assign({Pipe(0, 0, 0, 10, 10, 9)}, {"{3F2504E0-4F89-11D3-9A0C-0305E82C3302}"});
    EXPECT_EQ(list.indexOf("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"), -1);
    EXPECT_EQ(list.indexOf("{3F2504E0-4F89-11D3-9A0C-0305E82C3302}"), 0);
    list.assign({Pipe(0, 0, 0, 10, 10, 9)},
                {"{3F2504E0-4F89-11D3-9A0C-0305E82C3303}", "{3F2504E0-4F89-11D3-9A0C-0305E82C3304}"});
    EXPECT_EQ(list.indexOf("{3F2504E0-4F89-11D3-9A0C-0305E82C3303}"), 0);
    EXPECT_EQ(list.indexOf("{3F2504E0-4F89-11D3-9A0C-0305E82C3304}"), -1);
}

TEST(SectionPipeList, PipesOnALocalGridBelowZeroAreFoundEverywhereAlongThem) {
    // A site grid with negative coordinates: A runs north from (-300,-100),
    // invert 20.0, to (-300,-60), 19.6; B runs east from (-340,-120), 21.0,
    // to (-300,-120), 20.8; three 1 m pipes stand at the corners of the site.
    SectionPipeList list;
    list.assign({Pipe(-300, -100, -300, -60, 20.0, 19.6, 0, "A2~A1"), Pipe(-340, -120, -300, -120, 21.0, 20.8, 0, "B2~B1"),
                 Pipe(-345, -125, -344, -125, 22, 21.9, 0, "C2~C1"), Pipe(-260, -55, -259, -55, 22, 21.9, 0, "D2~D1"),
                 Pipe(-345, -55, -344, -55, 22, 21.9, 0, "E2~E1")},
                {"{3F2504E0-4F89-11D3-9A0C-0305E82C3301}", "{3F2504E0-4F89-11D3-9A0C-0305E82C3302}",
                 "{3F2504E0-4F89-11D3-9A0C-0305E82C3303}", "{3F2504E0-4F89-11D3-9A0C-0305E82C3304}",
                 "{3F2504E0-4F89-11D3-9A0C-0305E82C3305}"});
    struct Case {
        const char* name;
        double sE, sN, eE, eN;
        const char* label;
        double east, north, level;
    };
    const Case cases[] = {
        {"A near its up end", -320, -95, -280, -95, "A2~A1", -300, -95, 20.0 - 5.0 / 40 * 0.4},
        {"A near its down end", -320, -65, -280, -65, "A2~A1", -300, -65, 20.0 - 35.0 / 40 * 0.4},
        {"B near its up end", -335, -140, -335, -100, "B2~B1", -335, -120, 21.0 - 5.0 / 40 * 0.2},
        {"B near its down end", -305, -140, -305, -100, "B2~B1", -305, -120, 21.0 - 35.0 / 40 * 0.2},
    };
    for (const Case& c : cases) {
        const auto cut = list.TakePipeSections(c.sE, c.sN, c.eE, c.eN);
        ASSERT_EQ(cut.size(), 1u) << c.name;
        EXPECT_EQ(cut[0].label, c.label) << c.name;
        EXPECT_NEAR(cut[0].east, c.east, 1e-9) << c.name;
        EXPECT_NEAR(cut[0].north, c.north, 1e-9) << c.name;
        EXPECT_NEAR(cut[0].level, c.level, 1e-9) << c.name;
    }
}

class SectionPipesFromSheets : public fluvanta::test::EditTest {};

TEST_F(SectionPipesFromSheets, ParallelPipesBothStayAndUnplacedPipesDropOut) {
    const double E0 = 412500, N0 = 286300;
    const auto mh1 = addNode("MH1", E0, N0, 52.4, 50.9);
    const auto mh2 = addNode("mh2", E0, N0 + 50, 52.9, 51.4);
    const auto a = addPipe(mh1, mh2);
    const auto b = addPipe(mh1, mh2, "p150");  // a second pipe between the same nodes
    const auto c = addPipe(mh1, mh2);
    g->setText(kPipesSheet, gColPipeUpId, c, "MH9");  // no such node
    RecalcAllSheets(*g);
    SectionPipeList list;
    list.build(*g);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.pipe(0).pipeID, "MH1~MH2");
    EXPECT_EQ(list.pipe(1).pipeID, "MH1~MH2");
    EXPECT_EQ(list.pipe(1).pPipeType, "P150");
    EXPECT_DOUBLE_EQ(list.pipe(1).pInternalDia, 0.15);
    EXPECT_EQ(list.indexOf(guidOf(a)), 0);
    EXPECT_EQ(list.indexOf(guidOf(b)), 1);
    EXPECT_EQ(list.indexOf(guidOf(c)), -1);
    const auto cut = list.TakePipeSections(E0 - 10, N0 + 20, E0 + 10, N0 + 20);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_NEAR(cut[0].level, 51.4 - 0.6 * 0.5, 1e-6);  // 20 of 50 m down from 51.4 to 50.9
}

TEST_F(SectionPipesFromSheets, EveryRowDownToTheLastIsRead) {
    // MH3 drains through MH2 to MH1; the last Pipes row is the upper pipe.
    const double E0 = 412500, N0 = 286300;
    const auto mh1 = addNode("MH1", E0, N0, 52.4, 50.9);
    const auto mh2 = addNode("MH2", E0, N0 + 50, 52.9, 51.4);
    const auto mh3 = addNode("MH3", E0, N0 + 90, 53.3, 51.8);
    addPipe(mh1, mh2);
    const auto upper = addPipe(mh2, mh3);
    RecalcAllSheets(*g);
    SectionPipeList list;
    list.build(*g);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.pipe(1).pipeID, "MH2~MH3");
    EXPECT_EQ(list.indexOf(guidOf(upper)), 1);
    // 20 of the 40 m from MH3 (51.8) down to MH2 (51.4).
    const auto cut = list.TakePipeSections(E0 - 10, N0 + 70, E0 + 10, N0 + 70);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NEAR(cut[0].level, 51.6, 1e-6);
}

// A junction pipe (its down ID a junction ID) ends where its J Node cell
// puts it, with its Inlet Level as its down invert, 0 or not: MH3 30 east of
// the main pipe drains west to the junction point (412500, 286320) on it; a
// section 20 from MH3 cuts it 2/3 of the way down from 51.5. A J Node cell
// that is no "east,north" gives the pipe no down end: it stays out of the
// section (never drawn at the grid's origin).
TEST_F(SectionPipesFromSheets, AJunctionPipeEndsAtItsJNodePoint) {
    const double E0 = 412500, N0 = 286300;
    const auto mh1 = addNode("MH1", E0, N0, 52.4, 50.9);
    const auto mh2 = addNode("MH2", E0, N0 + 50, 52.9, 51.4);
    const auto main = addPipe(mh1, mh2);
    addNode("MH3", E0 + 30, N0 + 20, 53.0, 51.5);
    struct Case {
        const char* name;
        const char* jNode;
        const char* inlet;
        const char* downOutlet;
        bool listed;
        double level;
    };
    const Case cases[] = {
        {"inlet level given", "412500,286320", "51.2", "51.0", true, 51.5 - 20.0 / 30 * (51.5 - 51.2)},
        {"inlet level 0", "412500, 286320", "0", "51.0", true, 51.5 - 20.0 / 30 * 51.5},
        {"no point in the J Node cell", "east,north", "51.2", "51.0", false, 0},
        {"one value in the J Node cell", "412500", "51.2", "51.0", false, 0},
    };
    const auto j = addJunction("J(MH1,20,MH2)", "MH3", main);
    g->setText(kPipesSheet, gColPipeGuid, j, "{3F2504E0-4F89-11D3-9A0C-0305E82C3401}");
    g->setText(kPipesSheet, gColPipeType, j, "P150");
    g->setText(kPipesSheet, gColPipeUpOutlet, j, "51.5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->setText(kPipesSheet, gColPipeJNode, j, c.jNode);
        g->setText(kPipesSheet, gColPipeDownInlet, j, c.inlet);
        g->setText(kPipesSheet, gColPipeDownOutlet, j, c.downOutlet);
        SectionPipeList list;
        list.build(*g);
        ASSERT_EQ(list.size(), c.listed ? 2u : 1u);
        if (!c.listed) continue;
        const SectionPipe& p = list.pipe(1);
        EXPECT_EQ(p.pipeID, "J(MH1,20,MH2)~MH3");
        EXPECT_DOUBLE_EQ(p.downEast, E0);
        EXPECT_DOUBLE_EQ(p.downNorth, N0 + 20);
        EXPECT_DOUBLE_EQ(p.upEast, E0 + 30);
        const auto cut = list.TakePipeSections(E0 + 10, N0 + 10, E0 + 10, N0 + 30);
        ASSERT_EQ(cut.size(), 1u);
        EXPECT_EQ(cut[0].label, "J(MH1,20,MH2)~MH3");
        EXPECT_NEAR(cut[0].east, E0 + 10, 1e-9);
        EXPECT_NEAR(cut[0].north, N0 + 20, 1e-9);
        EXPECT_NEAR(cut[0].level, c.level, 1e-9);
    }
}

// The sheets edited after the list was built (the section window standing
// open): MH2 drains to MH1 over 50 m, from 51.4 to 50.9; a section 20 m
// below MH2 cuts it at 51.4 - 0.4 x 0.5 = 51.2 as built. Each edit makes the
// list stale, and catchUp builds it again from the sheets: the cut then
// shows the pipe as the sheets now have it. Taking the list up to date once
// leaves it so; a cell of another sheet does not make it stale.
TEST_F(SectionPipesFromSheets, AnEditOfTheSheetsIsCaughtUpWith) {
    const double E0 = 412500, N0 = 286300;
    struct Case {
        const char* name;
        int sheet;
        std::int32_t col;
        std::int32_t row;  // 0: the pipe's row, -1: MH2's
        const char* text;
        bool stale;
        std::size_t cuts;  // crossings of the section after catchUp
        double level;
    };
    const Case cases[] = {
        {"the up outlet level typed", kPipesSheet, 0, 0, "51.9", true, 1, 51.9 - 0.4 * 1.0},
        {"the down outlet level typed", kPipesSheet, -1, 0, "50.4", true, 1, 51.4 - 0.4 * 1.0},
        {"MH2 moved 200 m east", kNodesSheet, 2, -1, "412700", true, 0, 0},
        {"the pipe's down ID cleared", kPipesSheet, -2, 0, "", true, 0, 0},
        {"a Node Components cell", kNodeCompSheet, 2, 1, "F3A_1200", false, 1, 51.2},
    };
    const auto mh1 = addNode("MH1", E0, N0, 52.4, 50.9);
    const auto mh2 = addNode("MH2", E0, N0 + 50, 52.9, 51.4);
    const auto pipe = addPipe(mh1, mh2);
    RecalcAllSheets(*g);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionPipeList list;
        list.build(*g);
        ASSERT_FALSE(list.stale());
        ASSERT_EQ(list.TakePipeSections(E0 - 10, N0 + 30, E0 + 10, N0 + 30).size(), 1u);
        const std::int32_t col = c.col == 0    ? gColPipeUpOutlet
                                 : c.col == -1 ? gColPipeDownOutlet
                                 : c.col == -2 ? gColPipeDownId
                                               : c.col;
        const std::int32_t row = c.row == 0 ? pipe : c.row == -1 ? mh2 : c.row;
        const std::string was = g->text(c.sheet, col, row);
        g->setText(c.sheet, col, row, c.text);
        EXPECT_EQ(list.stale(), c.stale);
        EXPECT_EQ(list.catchUp(), c.stale);
        EXPECT_FALSE(list.stale());
        EXPECT_FALSE(list.catchUp());
        const auto cut = list.TakePipeSections(E0 - 10, N0 + 30, E0 + 10, N0 + 30);
        ASSERT_EQ(cut.size(), c.cuts);
        if (c.cuts) {
            EXPECT_NEAR(cut[0].level, c.level, 1e-9);
        }
        g->setText(c.sheet, col, row, was);
    }
}

// A list given its pipes, or emptied, follows no sheets: it is never stale.
TEST_F(SectionPipesFromSheets, AListNotBuiltFromTheSheetsIsNeverStale) {
    const auto mh1 = addNode("MH1", 412500, 286300, 52.4, 50.9);
    const auto mh2 = addNode("MH2", 412500, 286350, 52.9, 51.4);
    const auto pipe = addPipe(mh1, mh2);
    SectionPipeList given, emptied;
    given.build(*g);
    given.assign({Pipe(0, 0, 0, 10, 10, 9)}, {"{3F2504E0-4F89-11D3-9A0C-0305E82C3302}"});
    emptied.build(*g);
    emptied.clear();
    g->setText(kPipesSheet, gColPipeUpOutlet, pipe, "51.9");
    for (SectionPipeList* list : {&given, &emptied}) {
        EXPECT_FALSE(list->stale());
        EXPECT_FALSE(list->catchUp());
    }
    EXPECT_EQ(given.size(), 1u);
    EXPECT_EQ(emptied.size(), 0u);
}

// The list emptied when the section window closes finds no pipe again: not
// by GUID, not under a section line that crossed one before.
TEST(SectionPipeList, AClearedListHoldsNoPipe) {
    SectionPipeList list;
    list.assign({Pipe(0, 0, 0, 10, 10, 9)}, {"{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"});
    ASSERT_EQ(list.TakePipeSections(-5, 4, 5, 4).size(), 1u);
    list.clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.indexOf("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"), -1);
    EXPECT_TRUE(list.TakePipeSections(-5, 4, 5, 4).empty());
}

TEST(SectionPipeList, BucketsFindWhatAScanFinds) {
    std::mt19937 rng(20);
    std::uniform_real_distribution<double> at(0, 1000), step(-60, 60);
    std::vector<SectionPipe> pipes;
    std::vector<std::string> guids;
    for (int i = 0; i < 3000; ++i) {
        const double x = 412000 + at(rng), y = 286000 + at(rng);
        pipes.push_back(Pipe(x, y, x + step(rng), y + step(rng), 50, 49, i % 7 == 0 ? 80 : 0));
        guids.push_back("{" + std::to_string(i) + "}");
    }
    SectionPipeList list;
    list.assign(pipes, guids);
    for (int k = 0; k < 200; ++k) {
        const double x = 412000 + at(rng), y = 286000 + at(rng);
        const double ex = x + step(rng) * 2, ey = y + step(rng) * 2;
        const auto found = list.TakePipeSections(x, y, ex, ey);
        std::vector<SectionCrossing> scan;
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            SectionPipeList one;
            one.assign({pipes[i]}, {guids[i]});
            for (auto c : one.TakePipeSections(x, y, ex, ey)) {
                c.index = static_cast<std::int32_t>(i + 1);
                scan.push_back(c);
            }
        }
        ASSERT_EQ(found.size(), scan.size()) << k;
        for (std::size_t j = 0; j < found.size(); ++j) EXPECT_EQ(found[j].index, scan[j].index) << k;
    }
}

}  // namespace
}  // namespace fluvanta::sections
