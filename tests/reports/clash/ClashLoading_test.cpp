// Loading the members of a clash for its page.
#include "reports/clash/ClashLoading.h"

#include <gtest/gtest.h>

#include "ClashTestSupport.h"
#include "network/worksheets/WorksheetColumns.h"
#include "reports/clash/BackgroundClashes.h"

namespace fluvanta::reports {
namespace {

using test::ClashNetwork;

class ClashLoadingTest : public ::testing::Test {
protected:
    ClashNetwork net;
    void SetUp() override {
        net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, -10}, {"mh4", 10, 10}});
        net.g->setText(kNodesSheet, gColNodeType, 3, "VORTEX");  // not in the library
        net.pipes({{"MH2", "MH1", "P225"}, {"mh4", "MH3", "P300"}});
        net.g->setText(kPipesSheet, gColPipeDownInlet, 2, "");
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 2, "49.875");
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 2, "50.125");
        net.g->setText(kPipesSheet, gColPipeGradient, 2, "1:80");
        net.allPipesArea();
    }
    ClashRow TheClash() {
        const auto r = FindPipeClashes(*net.g, BuildClashPipes(*net.g));
        EXPECT_EQ(r.rows.size(), 1u);
        return r.rows.empty() ? ClashRow{} : r.rows[0];
    }
};

TEST_F(ClashLoadingTest, LoadsChambersPipesAndTheCrossing) {
    ClashMembers m;
    std::string problem;
    ASSERT_TRUE(LoadClashPipes(*net.g, TheClash(), m, problem)) << problem;
    EXPECT_EQ(m.primaryUpChamber.chamberName, "MH3");
    EXPECT_EQ(m.primaryDownChamber.chamberName, "MH4");
    EXPECT_DOUBLE_EQ(m.primaryDownChamber.Northing, test::kN0 + 10);
    EXPECT_DOUBLE_EQ(m.primaryUpChamber.Northing, test::kN0 - 10);
    EXPECT_EQ(m.primaryPipe.get_pipeID(), "MH4~MH3");
    EXPECT_EQ(m.secondPipe.get_pipeID(), "MH2~MH1");
    EXPECT_EQ(m.primaryRow, 2);
    EXPECT_EQ(m.secondRow, 1);
    ASSERT_TRUE(m.primaryPipe.pipeSection);
    EXPECT_EQ(m.primaryPipe.pipeSection->ID, "P300");
    EXPECT_DOUBLE_EQ(m.primaryPipe.pipeDownInlet, 49.875);  // empty inlet: the down outlet
    EXPECT_DOUBLE_EQ(m.primaryPipe.pipeUpOutlet, 50.125);
    EXPECT_EQ(m.primaryPipe.pipeGradient, "1:80");
    // MH3's type is not in the library: defaults, levels kept.
    EXPECT_EQ(m.primaryUpChamber.ID, "");
    EXPECT_DOUBLE_EQ(m.primaryUpChamber.mhLength, kUndefinedChamberLength);
    EXPECT_DOUBLE_EQ(m.primaryUpChamber.coverLevel, 52.0);
    EXPECT_DOUBLE_EQ(m.primaryUpChamber.outletLevel, 50.0);
    EXPECT_EQ(m.secondUpChamber.ID, "MH1200");
    EXPECT_DOUBLE_EQ(m.secondUpChamber.mhLength, 1.2);
    EXPECT_DOUBLE_EQ(m.intersectEast, test::kE0 + 10);
    EXPECT_DOUBLE_EQ(m.intersectNorth, test::kN0);
}

TEST_F(ClashLoadingTest, TheSamePipesLoadAfterTheRowsAreReordered) {
    const ClashRow row = TheClash();
    // The two Pipes rows change places while the window is open.
    for (std::int32_t col = 1; col <= net.g->maxCols(kPipesSheet); ++col) {
        const std::string a = net.g->text(kPipesSheet, col, 1), b = net.g->text(kPipesSheet, col, 2);
        net.g->setText(kPipesSheet, col, 1, b);
        net.g->setText(kPipesSheet, col, 2, a);
    }
    ClashMembers m;
    std::string problem;
    ASSERT_TRUE(LoadClashPipes(*net.g, row, m, problem)) << problem;
    EXPECT_EQ(m.primaryRow, 1);
    EXPECT_EQ(m.primaryPipe.pipeSection->ID, "P300");
    EXPECT_EQ(m.secondPipe.pipeSection->ID, "P225");
}

// A clash without GUIDs (pipes that have none) finds its pipes by the rows
// its "Rows" cell names, primary first.
TEST_F(ClashLoadingTest, AClashWithoutGuidsLoadsByItsRows) {
    ClashRow row = TheClash();
    ASSERT_EQ(row.cell(kClashRows), "2~1");
    row.primaryGuid.clear();
    row.secondGuid.clear();
    ClashMembers m;
    std::string problem;
    ASSERT_TRUE(LoadClashPipes(*net.g, row, m, problem)) << problem;
    EXPECT_EQ(m.primaryRow, 2);
    EXPECT_EQ(m.secondRow, 1);
    EXPECT_EQ(m.primaryPipe.pipeSection->ID, "P300");
}

TEST_F(ClashLoadingTest, APipeDeletedSinceOrADamagedCellLeavesTheMembersAndSaysWhy) {
    ClashRow row = TheClash();
    ClashMembers m;
    m.intersectEast = 7;
    std::string problem;
    for (std::int32_t col = 1; col <= net.g->maxCols(kPipesSheet); ++col) net.g->setText(kPipesSheet, col, 1, "");
    EXPECT_FALSE(LoadClashPipes(*net.g, row, m, problem));
    EXPECT_NE(problem.find("no longer in the network"), std::string::npos);
    EXPECT_EQ(m.intersectEast, 7);
    row.cells[kClashIntersect] = "412010.000";
    EXPECT_FALSE(LoadClashPipes(*net.g, row, m, problem));
    EXPECT_NE(problem.find("crossing"), std::string::npos);
}

// A row whose end position is cut short loads nothing and names the end; a
// row that loads after one that failed carries no problem.
TEST_F(ClashLoadingTest, AnEndWithoutItsPositionNamesTheEndAndALaterLoadClearsTheProblem) {
    const ClashRow good = TheClash();
    for (const int column : {kClashPupCoords, kClashPdnCoords, kClashSupCoords, kClashSdnCoords}) {
        ClashRow bad = good;
        bad.cells[static_cast<std::size_t>(column)] = "412010.000~";
        ClashMembers m;
        m.intersectEast = 7;
        std::string problem;
        EXPECT_FALSE(LoadClashPipes(*net.g, bad, m, problem)) << column;
        EXPECT_NE(problem.find("no position for " + bad.cell(column - 5)), std::string::npos) << problem;
        EXPECT_EQ(m.intersectEast, 7) << column;
        ASSERT_TRUE(LoadClashPipes(*net.g, good, m, problem));
        EXPECT_EQ(problem, "");
    }
}

TEST(ClashChamber, AJunctionMemberGetsOnlyItsNameAndPosition) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}});
    const auto c = LoadClashChamber(*net.g, "J(MH2,12.5,MH1)", 412010, 286000);
    EXPECT_EQ(c.chamberName, "J(MH2,12.5,MH1)");
    EXPECT_DOUBLE_EQ(c.Easting, 412010);
    EXPECT_DOUBLE_EQ(c.mhLength, kUndefinedChamberLength);
    EXPECT_EQ(c.ID, "");
    EXPECT_EQ(c.mhColor, 0);
    EXPECT_FALSE(c.mhMeasureToCenter);
    EXPECT_DOUBLE_EQ(c.coverLevel, 0);
    EXPECT_DOUBLE_EQ(c.mhBaseDepth, 0);
    EXPECT_DOUBLE_EQ(c.mhWidth, 0);
    EXPECT_DOUBLE_EQ(c.mhWallWidth, 0);
    // A node no longer on the Nodes sheet: no levels, the library defaults.
    const auto gone = LoadClashChamber(*net.g, "MH9", 412020, 286000);
    EXPECT_DOUBLE_EQ(gone.outletLevel, 0);
    EXPECT_DOUBLE_EQ(gone.coverLevel, 0);
    EXPECT_DOUBLE_EQ(gone.nodeDepth, 0);
    EXPECT_EQ(gone.ID, "");
    EXPECT_EQ(gone.mhClassType, "");
    EXPECT_DOUBLE_EQ(gone.mhLength, kUndefinedChamberLength);
    EXPECT_DOUBLE_EQ(gone.mhBaseDepth, 0);
}

// Without a GUID a member is found by its stored row, when the Pipes sheet
// still has that row.
TEST(ClashChamber, AMemberWithoutAGuidByItsRow) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.pipes({{"MH2", "MH1"}});
    const std::int32_t rows = net.g->maxRows(kPipesSheet);
    EXPECT_EQ(ClashMemberRow(*net.g, "", "1"), 1);
    EXPECT_EQ(ClashMemberRow(*net.g, "", std::to_string(rows)), rows);
    EXPECT_EQ(ClashMemberRow(*net.g, "", std::to_string(rows + 1)), 0);
    EXPECT_EQ(ClashMemberRow(*net.g, "", "0"), 0);
    EXPECT_EQ(ClashMemberRow(*net.g, "", "-2"), 0);
    EXPECT_EQ(ClashMemberRow(*net.g, "", ""), 0);   // a cell cut short
    EXPECT_EQ(ClashMemberRow(*net.g, "", "KERB"), 0);  // a model line's code
}

// A pipe against a background line: the line is a 0.05 pipe with a 0.002
// wall and 0.05 of surround between its two levels; a row whose line level
// is not a number, or whose pipe has gone, loads nothing and says why.
TEST(ClashChamber, ABackgroundClashLoadsThePipeAndTheLine) {
    ClashNetwork net;
    // The pipe's trench widths pass to the line; its bedding does not.
    PipeDetails p300 = test::MakePipe("P300", "Foul", 0.3, 0.03);
    p300.pColor = 0x0000FF;
    p300.pShallowDepth = 0.6, p300.pDeepDepth = 0.9, p300.pBedDepth = 0.1, p300.pDepthAboveBedtop = 0.15;
    ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1)}, {p300}, {}, {});
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.pipes({{"MH2", "MH1", "P300"}});
    net.g->setText(kNodesSheet, gColNodeInvertLevel, 1, "50.350");
    net.g->setText(kNodesSheet, gColNodeType, 1, "VORTEX");  // not in the library
    net.allPipesArea();
    std::vector<ground::SingleBGSegment> segs(1);
    ground::SingleBGSegment line;
    line.startX = test::kE0 + 5, line.startY = test::kN0 - 10, line.startZ = 51.2;
    line.endX = test::kE0 + 5, line.endY = test::kN0 + 10, line.endZ = 51.6;
    line.Label = "KERB", line.fullLabel = "KERB1", line.startCoordIndex = 14, line.endCoordIndex = 15;
    segs.push_back(line);
    const auto rows = FindBackgroundClashes(*net.g, BuildClashPipes(*net.g), segs);
    ASSERT_EQ(rows.size(), 1u);
    ClashMembers m;
    std::string problem;
    ASSERT_TRUE(LoadBackgroundClash(*net.g, rows[0], m, problem)) << problem;
    ASSERT_TRUE(m.secondPipe.pipeSection);
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeSection->pInternalDia, 0.05);
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeSection->pWallWidth, 0.002);
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeSection->pDepthSurround, 0.05);
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeUpOutlet, 51.6);
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeDownInlet, 51.2);
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeRadius, 0);  // a model line runs straight
    EXPECT_EQ(m.secondPipe.pipeSection->pColor, 1);  // the clash check lists the line's colour as 1
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeSection->pShallowDepth, 0.6);
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeSection->pDeepDepth, 0.9);
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeSection->pBedDepth, 0);
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeSection->pDepthAboveBedtop, 0);
    // Start vertex (A) then end vertex (B), in capitals.
    EXPECT_EQ(m.secondPipe.get_pipeID(), "KERB1(14)~KERB1(15)");
    EXPECT_DOUBLE_EQ(m.secondDownChamber.coverLevel, 51.2);
    EXPECT_DOUBLE_EQ(m.secondUpChamber.coverLevel, 51.6);
    EXPECT_DOUBLE_EQ(m.secondUpChamber.mhLength, 0.001);
    EXPECT_DOUBLE_EQ(m.secondUpChamber.mhWallWidth, 0.001);
    EXPECT_DOUBLE_EQ(m.secondUpChamber.bld_Height, 0);
    // The pipe's up node has no chamber definition: a point at its invert.
    EXPECT_EQ(m.primaryUpChamber.ID, "");
    EXPECT_DOUBLE_EQ(m.primaryUpChamber.outletLevel, 50.35);
    EXPECT_DOUBLE_EQ(m.primaryUpChamber.coverLevel, 50.35);
    EXPECT_DOUBLE_EQ(m.primaryUpChamber.mhWallWidth, 0.001);
    EXPECT_DOUBLE_EQ(m.primaryDownChamber.coverLevel, 52.0);  // a chamber keeps its cover
    EXPECT_EQ(m.primaryRow, 1);
    for (const int column : {kClashSupLevel, kClashSdnLevel}) {
        ClashRow bad = rows[0];
        bad.cells[static_cast<std::size_t>(column)] = "n/a";
        ClashMembers kept;
        kept.intersectEast = 7;
        EXPECT_FALSE(LoadBackgroundClash(*net.g, bad, kept, problem)) << column;
        EXPECT_NE(problem.find("line levels"), std::string::npos) << column;
        EXPECT_EQ(kept.intersectEast, 7);
    }
    for (std::int32_t col = 1; col <= net.g->maxCols(kPipesSheet); ++col) net.g->setText(kPipesSheet, col, 1, "");
    EXPECT_FALSE(LoadBackgroundClash(*net.g, rows[0], m, problem));
    EXPECT_NE(problem.find("no longer in the network"), std::string::npos);
}

// An end that stands for no chamber: no library fields, a chamber 1 mm
// across and unturned, its cover at its outlet level.
TEST(ClashChamber, APointRecordCarriesNoChamber) {
    ManholeDetails c;
    c.ID = "MH1200";
    c.mhClassType = "Manhole";
    c.mhCoverType = "D400";
    c.mhCADlayer = "DR-MH";
    c.mhColor = 0x00FF00;
    c.mhLength = 1.2;
    c.mhWidth = 0.9;
    c.mhWallWidth = 0.1;
    c.mhMeasureToCenter = true;
    c.mhBaseDepth = 0.2;
    c.mhRotation = 0.5;
    c.coverLevel = 52.0;
    c.outletLevel = 50.35;
    MakePointRecord(c);
    EXPECT_EQ(c.ID, "");
    EXPECT_EQ(c.mhClassType, "");
    EXPECT_EQ(c.mhCoverType, "");
    EXPECT_EQ(c.mhCADlayer, "");
    EXPECT_EQ(c.mhColor, 0);
    EXPECT_DOUBLE_EQ(c.mhLength, kUndefinedChamberLength);
    EXPECT_DOUBLE_EQ(c.mhWidth, 0);
    EXPECT_DOUBLE_EQ(c.mhWallWidth, 0.001);
    EXPECT_FALSE(c.mhMeasureToCenter);
    EXPECT_DOUBLE_EQ(c.mhBaseDepth, 0);
    EXPECT_DOUBLE_EQ(c.mhRotation, 0);
    EXPECT_DOUBLE_EQ(c.coverLevel, 50.35);
}

}  // namespace
}  // namespace fluvanta::reports
