#include "sections/long/SeriesData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "ground/alignment/ChainageOffset.h"
#include "ground/alignment/StringFiles.h"
#include "sections/long/LongSectionTestSupport.h"
#include "support/TestSupport.h"

namespace fluvanta::sections {
namespace {

using test::kRunGuids;
using test::LongSectionRun;

class SeriesDataTest : public ::testing::Test, public LongSectionRun {};

TEST_F(SeriesDataTest, SlotZeroHoldsTheRunWithItsChainagesBearingsAndClosingRow) {
    std::int32_t rows = 0;
    PopulateStringArrays(kRunGuids, g, rows);
    EXPECT_EQ(rows, 4);
    const StringSlot& s = StringSlotAt(0);
    EXPECT_EQ(s.horzCount, 4);
    EXPECT_TRUE(s.slotUsed);
    struct Row {
        double ch, start, e, n, bearing;
    };
    const Row expected[] = {{0, 0, 400000, 300000, std::atan2(30.0, 40.0)},
                            {50, 50, 400030, 300040, 0},
                            {110, 110, 400030, 300100, HALF_PI},
                            {140, 0, 400060, 300100, THREE_HALF_PI}};  // the last bearing reversed
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        const Row& x = expected[r - 1];
        EXPECT_NEAR(s.horzChainage[r], x.ch, 1e-9);
        EXPECT_NEAR(s.horzStartChainage[r], x.start, 1e-9);
        EXPECT_DOUBLE_EQ(s.horzEasting[r], x.e);
        EXPECT_DOUBLE_EQ(s.horzNorthing[r], x.n);
        EXPECT_NEAR(s.horzBearing[r], x.bearing, 1e-12);
        EXPECT_EQ(s.horzRadius[r], 0);
        EXPECT_EQ(s.horzTransition[r], 0);
    }
}

TEST_F(SeriesDataTest, OnePipeGivesTwoRowsTheClosingOneReversed) {
    std::int32_t rows = 0;
    PopulateStringArrays({kRunGuids[1]}, g, rows);  // MH2 due north to MH3
    const StringSlot& s = StringSlotAt(0);
    ASSERT_EQ(rows, 2);
    EXPECT_NEAR(s.horzBearing[1], 0, 1e-12);
    EXPECT_NEAR(s.horzBearing[2], PI, 1e-12);
    EXPECT_NEAR(s.horzChainage[2], 60, 1e-9);
}

TEST_F(SeriesDataTest, TheUsersStringsInTheOtherSlotsKeepTheirRows) {
    StringSlot& user = StringSlotAt(2);
    user.slotUsed = true;
    user.slotName = "ROAD1";
    user.horzCount = 2;
    user.horzEasting[2] = 400500;
    std::int32_t rows = 0;
    PopulateStringArrays(kRunGuids, g, rows);
    EXPECT_EQ(StringSlotAt(2).horzCount, 2);
    EXPECT_EQ(StringSlotAt(2).horzEasting[2], 400500);
    EXPECT_EQ(StringSlotAt(2).slotName, "ROAD1");
}

// The road the user read stood in slot 0 when the run was built there: the
// slot gives up the road's name, date and rows with it, and the road asked
// for again is read afresh into the next slot - its five rows to 350 m, not
// the run's four to 140 m under the road's name.
TEST_F(SeriesDataTest, AStringInSlotZeroIsReadAfreshOnceTheRunTakesTheSlot) {
    std::int16_t slot = -1, code = 0;
    bool ok = false;
    ReadDesignString(fluvanta::test::fixturePath("strings"), "ML01", false, -1, slot, ok, code);
    ASSERT_TRUE(ok);
    ASSERT_EQ(slot, 0);
    std::int32_t rows = 0;
    PopulateStringArrays(kRunGuids, g, rows);
    const StringSlot& run = StringSlotAt(0);
    EXPECT_TRUE(run.slotUsed);
    EXPECT_EQ(run.slotName, "");
    EXPECT_FALSE(run.fileDate.has_value());
    EXPECT_EQ(run.leftVertCount, 0);
    EXPECT_EQ(run.horzCount, 4);
    code = 0;
    ReadDesignString(fluvanta::test::fixturePath("strings"), "ML01", false, -1, slot, ok, code);
    ASSERT_TRUE(ok);
    EXPECT_EQ(code, 0);  // read, not found held
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(StringSlotAt(1).horzCount, 5);
    EXPECT_EQ(StringSlotAt(1).horzChainage[5], 350);
    EXPECT_EQ(StringSlotAt(0).horzChainage[4], 140);
}

TEST_F(SeriesDataTest, ACurvedPipeCountsItsArcAndStartsOnItsTangent) {
    // MH2 -> MH3 curved to the right with radius 40 (chord 60).
    g.setText(kPipesSheet, gColPipeRadius, 2, "40");
    std::int32_t rows = 0;
    PopulateStringArrays(kRunGuids, g, rows);
    const StringSlot& s = StringSlotAt(0);
    const double arc = 2 * 40 * std::asin(60.0 / 80.0);
    EXPECT_NEAR(s.horzChainage[3], 50 + arc, 1e-9);
    EXPECT_NEAR(s.horzChainage[4], 50 + arc + 30, 1e-9);
    const double half = std::asin(60.0 / 80.0);  // half the swept angle
    EXPECT_NEAR(s.horzBearing[2], 2 * PI - half, 1e-9);
    EXPECT_EQ(s.horzRadius[2], 40);
    // The string runs through the down node of the curve at its chainage.
    double e = 0, n = 0, b = 0, r = 0;
    ASSERT_TRUE(StringPointAtChainage(50 + arc, ElementAtChainage(50 + arc - 1e-7, 0), 0, e, n, b, r));
    EXPECT_NEAR(e, 400030, 1e-6);
    EXPECT_NEAR(n, 300100, 1e-6);
}

// A left-hand curve (R -40) heading just west of north: MH3 moved to
// (400020, 300100), the chord from MH2 runs on bearing atan2(-10, 60) =
// -9.46 degrees, 60.83 long; the curve starts half its sweep, asin(60.83 /
// 80) = 49.49 degrees, to the right of the chord: past north, 40.03 degrees.
TEST_F(SeriesDataTest, ALeftHandCurveStartsRightOfItsChordPastNorth) {
    g.setText(kNodesSheet, gColNodeEasting, 3, "400020.000");
    g.setText(kPipesSheet, gColPipeRadius, 2, "-40");
    std::int32_t rows = 0;
    PopulateStringArrays(kRunGuids, g, rows);
    const double chord = std::sqrt(10.0 * 10.0 + 60.0 * 60.0);
    EXPECT_NEAR(StringSlotAt(0).horzBearing[2], std::atan2(-10.0, 60.0) + std::asin(chord / 80), 1e-9);
    EXPECT_NEAR(StringSlotAt(0).horzBearing[2] * 180 / PI, 40.03, 0.01);
}

// Ten pipes fill the first ten rows; the closing row, the eleventh, grows
// the tables: the run ends on MH2 (the tenth pipe is MH1 to MH2) at 3 x 140
// + 50 = 470.
TEST_F(SeriesDataTest, TheClosingRowPastTheFirstTenGrowsTheTables) {
    std::vector<std::string> run;
    for (int i = 0; i < 10; ++i) run.push_back(kRunGuids[static_cast<std::size_t>(i % 3)]);
    std::int32_t rows = 0;
    PopulateStringArrays(run, g, rows);
    ASSERT_EQ(rows, 11);
    const StringSlot& s = StringSlotAt(0);
    EXPECT_EQ(s.horzChainage.upper(), 21);
    EXPECT_NEAR(s.horzChainage[11], 470, 1e-9);
    EXPECT_EQ(s.horzEasting[11], 400030);
    EXPECT_EQ(s.horzNorthing[11], 300040);
}

// A left-hand curve starts to the right of its chord; closing a run whose
// last pipe ends heading south of west, the reversed bearing comes back
// into 0..2 pi.
TEST_F(SeriesDataTest, ALeftCurveAndAClosingBearingBeyondAFullTurn) {
    // MH2 -> MH3 due north on its chord, curved to the left with radius 40.
    g.setText(kPipesSheet, gColPipeRadius, 2, "-40");
    std::int32_t rows = 0;
    PopulateStringArrays({kRunGuids[1]}, g, rows);
    ASSERT_EQ(rows, 2);
    const StringSlot& s = StringSlotAt(0);
    const double half = std::asin(60.0 / 80.0);
    EXPECT_NEAR(s.horzBearing[1], half, 1e-9);
    // It ends heading 2 pi - half; reversed that is 3 pi - half, less a turn.
    EXPECT_NEAR(s.horzBearing[2], PI - half, 1e-9);
    EXPECT_EQ(s.horzRadius[2], -40);
    double e = 0, n = 0, b = 0, r = 0;
    const double arc = 2 * 40 * half;
    EXPECT_NEAR(s.horzChainage[2], arc, 1e-9);
    ASSERT_TRUE(StringPointAtChainage(arc, ElementAtChainage(arc - 1e-7, 0), 0, e, n, b, r));
    EXPECT_NEAR(e, 400030, 1e-6);
    EXPECT_NEAR(n, 300100, 1e-6);
}

TEST_F(SeriesDataTest, MoreThanNinePipesGrowTheRowTables) {
    struct Case {
        int pipes, upper;
    } cases[] = {{12, 21},   // grown at row 11 to 11 + 10
                 {10, 21}};  // only the closing row 11 needs the room
    for (const Case& c : cases) {
        std::vector<std::string> run;
        for (int i = 0; i < c.pipes; ++i) run.push_back(kRunGuids[static_cast<std::size_t>(i % 3)]);
        std::int32_t rows = 0;
        PopulateStringArrays(run, g, rows);
        EXPECT_EQ(rows, c.pipes + 1);
        EXPECT_EQ(StringSlotAt(0).horzChainage.upper(), c.upper) << c.pipes;
        EXPECT_EQ(StringSlotAt(0).horzCount, c.pipes + 1);
    }
}

TEST_F(SeriesDataTest, BandArraysHoldNodeValuesAndThePipeLeavingEachNode) {
    LsBandArrays a;
    BuildArrays(kRunGuids, g, a);
    ASSERT_EQ(a.szArray, 4);
    for (const auto* v : {&a.lsX, &a.lsZ, &a.lsInvB, &a.lsGrad}) EXPECT_EQ(v->size(), 5u);  // nodes 1..4
    EXPECT_EQ(a.lsTypeP.size(), 5u);
    EXPECT_EQ(a.lsGradReal.size(), 5u);
    const char* ids[] = {"", "MH1", "MH2", "MH3", "MH4"};
    const double cover[] = {0, 30.0, 29.6, 29.2, 29.0};
    const double invT[] = {0, 28.5, 28.1, 27.6, 27.4};  // the last node keeps its own invert
    const double invB[] = {0, 28.1, 27.6, 27.4, 27.4};
    const double grad[] = {0, 0.008, 1 / 120.0, 1 / 150.0, 0};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.lsID[i], ids[i]);
        EXPECT_DOUBLE_EQ(a.lsZ[i], cover[i]);
        EXPECT_DOUBLE_EQ(a.lsInvT[i], invT[i]);
        EXPECT_DOUBLE_EQ(a.lsInvB[i], invB[i]);
        EXPECT_NEAR(a.lsGrad[i], grad[i], 1e-12);
        EXPECT_EQ(a.lsGradReal[i], i < 4);  // no pipe leaves the last node
        EXPECT_DOUBLE_EQ(a.lsLength[i], 1.2);
        EXPECT_NEAR(a.lsDepth[i], cover[i] - (i < 4 ? invT[i] : 27.4), 1e-9);
        EXPECT_EQ(a.lsTypeP[i], i < 4 ? "S150" : "");
        EXPECT_DOUBLE_EQ(a.lsDia[i], i < 4 ? 0.15 : 0);
        EXPECT_DOUBLE_EQ(a.lsBed[i], i < 4 ? 0.1 : 0);
    }
}

TEST_F(SeriesDataTest, PipeAndNodeCasesOfTheBandArrays) {
    g.setText(kPipesSheet, gColPipeDownInlet, 1, "28.05");  // an inlet level given
    g.setText(kPipesSheet, gColPipeGradient, 2, "1:200");
    g.setText(kPipesSheet, gColPipeLength, 3, "0");         // no length: placeholder
    g.setText(kPipesSheet, gColPipeType, 3, "X999");        // type not in the library
    g.setText(kNodesSheet, gColNodeId, 2, "mh2");           // IDs stored upper case
    g.setText(kPipesSheet, gColPipeDownId, 1, "mh2");
    g.setText(kPipesSheet, gColPipeUpId, 2, "mh2");
    g.setText(kNodesSheet, gColNodeType, 3, "NOSUCH");      // chamber type not in the library
    LsBandArrays a;
    BuildArrays(kRunGuids, g, a);
    EXPECT_DOUBLE_EQ(a.lsInvB[1], 28.05);
    EXPECT_DOUBLE_EQ(a.lsGrad[2], 0.005);
    EXPECT_TRUE(a.lsGradReal[2]);
    EXPECT_DOUBLE_EQ(a.lsGrad[3], 0.99999);
    EXPECT_FALSE(a.lsGradReal[3]);
    EXPECT_EQ(a.lsDia[3], 0);
    EXPECT_EQ(a.lsBed[3], 0);
    EXPECT_EQ(a.lsID[2], "MH2");
    EXPECT_EQ(a.lsWidth[3], 0);
    EXPECT_EQ(a.lsLength[3], 0);
}

// The first pipe of the Pipes sheet curves as any other: MH1 -> MH2 (chord
// 50 on bearing atan2(30, 40)) with radius 30 sweeps 2 asin(25 / 30), so
// its arc is 60 asin(25 / 30) = 59.107 and it starts half the sweep left of
// its chord, past north: 0.6435 - 0.9851 + 2 pi = 5.9416.
TEST_F(SeriesDataTest, TheSheetsFirstPipeCurvesToo) {
    g.setText(kPipesSheet, gColPipeRadius, 1, "30");
    std::int32_t rows = 0;
    PopulateStringArrays(kRunGuids, g, rows);
    ASSERT_EQ(rows, 4);
    const StringSlot& s = StringSlotAt(0);
    const double half = std::asin(25.0 / 30.0), arc = 2 * 30 * half;
    EXPECT_NEAR(arc, 59.107, 5e-4);
    const double chainages[] = {0, arc, arc + 60, arc + 90};
    for (int r = 1; r <= 4; ++r) EXPECT_NEAR(s.horzChainage[r], chainages[r - 1], 1e-9) << r;
    EXPECT_NEAR(s.horzBearing[1], std::atan2(30.0, 40.0) - half + 2 * PI, 1e-9);
    EXPECT_NEAR(s.horzBearing[1], 5.9416, 5e-5);
    EXPECT_EQ(s.horzRadius[1], 30);
    LsBandArrays a;
    BuildArrays(kRunGuids, g, a);
    EXPECT_EQ(a.lsRadi[1], 30);
    EXPECT_EQ(a.lsRadi[2], 0);
}

// A chamber dug below its invert is that much deeper on the section: the
// node's depth plus the Excavation of its Node Components row, whichever
// sign the row gives it; a node without a row keeps its own depth.
TEST_F(SeriesDataTest, ANodesDepthReachesDownToItsExcavation) {
    struct Case {
        const char* id;
        const char* excavation;
        int node;
        double depth;
    };
    const Case cases[] = {
        {"MH2", "-0.200", 2, 29.60 - 28.10 + 0.2},
        {"MH3", "0.150", 3, 29.20 - 27.60 + 0.15},
        {"MH4", "-0.300", 4, 29.00 - 27.40 + 0.3},  // the run's last node
    };
    std::int32_t row = 1;
    for (const Case& c : cases) {
        g.setText(kNodeCompSheet, gColNodeCompId, row, c.id);
        g.setText(kNodeCompSheet, gColNodeCompExcavation, row, c.excavation);
        ++row;
    }
    LsBandArrays a;
    BuildArrays(kRunGuids, g, a);
    EXPECT_NEAR(a.lsDepth[1], 30.00 - 28.50, 1e-9);  // MH1: no Node Components row
    for (const Case& c : cases) EXPECT_NEAR(a.lsDepth[c.node], c.depth, 1e-9) << c.id;
}

TEST_F(SeriesDataTest, AFlatGradientTextIsNoRealGradient) {
    g.setText(kPipesSheet, gColPipeGradient, 1, "1:0");
    LsBandArrays a;
    BuildArrays(kRunGuids, g, a);
    EXPECT_FALSE(a.lsGradReal[1]);
}

TEST_F(SeriesDataTest, ANodeWithoutARowAndAnUnknownGuidGiveZerosNotACrash) {
    g.setText(kPipesSheet, gColPipeDownId, 3, "J(MH3,10,MH9)");  // a junction's down end has no Nodes row
    LsBandArrays a;
    BuildArrays({kRunGuids[0], kRunGuids[1], kRunGuids[2], "{00000000-0000-4000-8000-00000000FFFF}"}, g, a);
    ASSERT_EQ(a.szArray, 5);
    // The unknown pipe's up node is the junction end of the pipe before it:
    // its ID is known, its values are not; its down node is not known at all.
    EXPECT_EQ(a.lsID[4], "J(MH3,10,MH9)");
    EXPECT_EQ(a.lsZ[4], 0);
    EXPECT_EQ(a.lsID[5], "");
    EXPECT_EQ(a.lsTypeP[4], "");
    std::int32_t rows = 0;
    PopulateStringArrays({kRunGuids[0], "{00000000-0000-4000-8000-00000000FFFF}"}, g, rows);
    EXPECT_EQ(rows, 3);
}

// A pipe of the run that is no longer on the Pipes sheet (its GUID unknown)
// leaves its nodes where the pipes beside it put them: its up node is the
// down node of the pipe before it, its down node the up node of the pipe
// after it. The run MH1 -> MH2 -> MH3 -> MH4 with its middle pipe unknown
// keeps the chainages 0, 50, 110 and 140 of the whole run, and string slot 0
// runs through the same four manholes (never through the grid's origin).
TEST_F(SeriesDataTest, AnUnknownPipeInTheRunStandsBetweenTheNodesOfThePipesBesideIt) {
    const std::vector<std::string> run = {kRunGuids[0], "{00000000-0000-4000-8000-00000000FFFF}", kRunGuids[2]};
    LsBandArrays a;
    BuildArrays(run, g, a);
    ASSERT_EQ(a.szArray, 4);
    struct Node {
        const char* id;
        double e, n, cover;
    };
    const Node nodes[] = {{"MH1", 400000, 300000, 30.00},
                          {"MH2", 400030, 300040, 29.60},
                          {"MH3", 400030, 300100, 29.20},
                          {"MH4", 400060, 300100, 29.00}};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.lsID[i], nodes[i - 1].id);
        EXPECT_DOUBLE_EQ(a.lsX[i], nodes[i - 1].e);
        EXPECT_DOUBLE_EQ(a.lsY[i], nodes[i - 1].n);
        EXPECT_DOUBLE_EQ(a.lsZ[i], nodes[i - 1].cover);
    }
    // The unknown pipe gives no pipe values: MH2 keeps its own invert 28.10 at
    // both ends (no pipe levels over it), and no radius, bore, bed or slope.
    EXPECT_EQ(a.lsTypeP[2], "");
    EXPECT_DOUBLE_EQ(a.lsInvT[2], 28.10);
    EXPECT_DOUBLE_EQ(a.lsInvB[2], 28.10);
    EXPECT_EQ(a.lsRadi[2], 0);
    EXPECT_EQ(a.lsDia[2], 0);
    EXPECT_EQ(a.lsBed[2], 0);
    EXPECT_EQ(a.lsGrad[2], 0);
    EXPECT_FALSE(a.lsGradReal[2]);
    // The known pipes beside it keep theirs: MH1 -> MH2 outlets 28.50 and 28.10.
    EXPECT_DOUBLE_EQ(a.lsInvT[1], 28.50);
    EXPECT_DOUBLE_EQ(a.lsInvB[1], 28.10);
    EXPECT_DOUBLE_EQ(a.lsDia[1], 0.15);
    const std::vector<double> ch = NodeChainages(a.lsX, a.lsY, a.lsRadi, a.szArray);
    const double chainage[] = {0, 50, 110, 140};
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(ch[i], chainage[i - 1], 1e-9) << i;

    std::int32_t rows = 0;
    PopulateStringArrays(run, g, rows);
    ASSERT_EQ(rows, 4);
    const StringSlot& s = StringSlotAt(0);
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_DOUBLE_EQ(s.horzEasting[r], nodes[r - 1].e);
        EXPECT_DOUBLE_EQ(s.horzNorthing[r], nodes[r - 1].n);
        EXPECT_NEAR(s.horzChainage[r], chainage[r - 1], 1e-9);
    }
    EXPECT_NEAR(s.horzBearing[2], 0, 1e-12);  // MH2 due north to MH3
}

// A run that ends in a junction pipe: MH3's pipe drains into a junction on
// another main at (400060, 300100), which has no Nodes row. The run's last
// node stands at its J Node point: chainage 140 along the whole run (30
// along that pipe alone), as MH4 gave, with the closing row of string slot 0
// there too (not at the grid's origin). Its levels stay 0: a junction has
// none of its own.
TEST_F(SeriesDataTest, ARunEndingInAJunctionEndsAtItsJNodePoint) {
    g.setText(kPipesSheet, gColPipeDownId, 3, "J(MH5,12,MH6)");
    g.setText(kPipesSheet, gColPipeJNode, 3, "400060,300100");
    struct Case {
        const char* name;
        std::vector<std::string> run;
        double end;
    } cases[] = {{"the whole run", kRunGuids, 140}, {"the junction pipe alone", {kRunGuids[2]}, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto last = static_cast<std::int32_t>(c.run.size()) + 1;
        LsBandArrays a;
        BuildArrays(c.run, g, a);
        ASSERT_EQ(a.szArray, last);
        EXPECT_EQ(a.lsID[last], "J(MH5,12,MH6)");
        EXPECT_DOUBLE_EQ(a.lsX[last], 400060);
        EXPECT_DOUBLE_EQ(a.lsY[last], 300100);
        EXPECT_EQ(a.lsZ[last], 0);
        EXPECT_EQ(a.lsLength[last], 0);
        EXPECT_NEAR(NodeChainages(a.lsX, a.lsY, a.lsRadi, a.szArray)[last], c.end, 1e-9);
        std::int32_t rows = 0;
        PopulateStringArrays(c.run, g, rows);
        ASSERT_EQ(rows, last);
        const StringSlot& s = StringSlotAt(0);
        EXPECT_DOUBLE_EQ(s.horzEasting[last], 400060);
        EXPECT_DOUBLE_EQ(s.horzNorthing[last], 300100);
        EXPECT_NEAR(s.horzChainage[last], c.end, 1e-9);
        EXPECT_NEAR(s.horzBearing[last - 1], HALF_PI, 1e-12);  // MH3 due east to the junction
    }
    // The junction pipe on the Pipes sheet's first row: MH1's pipe drains
    // into a junction at MH2's place, 50 along.
    g.setText(kPipesSheet, gColPipeDownId, 1, "J(MH7,5,MH8)");
    g.setText(kPipesSheet, gColPipeJNode, 1, "400030,300040");
    LsBandArrays a;
    BuildArrays({kRunGuids[0]}, g, a);
    ASSERT_EQ(a.szArray, 2);
    EXPECT_EQ(a.lsID[2], "J(MH7,5,MH8)");
    EXPECT_DOUBLE_EQ(a.lsX[2], 400030);
    EXPECT_DOUBLE_EQ(a.lsY[2], 300040);
    EXPECT_NEAR(NodeChainages(a.lsX, a.lsY, a.lsRadi, a.szArray)[2], 50, 1e-9);
}

TEST_F(SeriesDataTest, AnEmptyRunChangesNothing) {
    LsBandArrays a;
    BuildArrays({}, g, a);
    EXPECT_EQ(a.szArray, 0);
    std::int32_t rows = 0;
    PopulateStringArrays({}, g, rows);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(StringSlotAt(0).horzCount, 0);
}

}  // namespace
}  // namespace fluvanta::sections
