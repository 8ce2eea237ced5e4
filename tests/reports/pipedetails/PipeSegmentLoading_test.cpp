#include "reports/pipedetails/PipeSegmentLoading.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "reports/pipedetails/PipePagesTestSupport.h"

namespace fluvanta::reports {
namespace {

using test::LoadingTest;

TEST(PageFrame, TheDownEndLiesDueSouthOfTheUpNode) {
    struct Case {
        double ux, uy, dx, dy;
        double turnedX, turnedY, rotation;
    };
    const Case cases[] = {
        {100, 200, 100, 150, 100, 150, -PI},
        {100, 200, 150, 200, 100, 150, -HALF_PI},
        {412345, 287654, 412375, 287694, 412345, 287604, 0},  // a 30-40-50 pipe at survey coordinates
    };
    for (const auto& c : cases) {
        double x = 0, y = 0;
        TurnIntoPageFrame(c.ux, c.uy, c.dx, c.dy, c.dx, c.dy, x, y);
        EXPECT_NEAR(x, c.turnedX, 1e-6);
        EXPECT_NEAR(y, c.turnedY, 1e-6);
    }
    double x = 0, y = 0;
    TurnIntoPageFrame(100, 200, 100, 200, 130, 240, x, y);  // ends coincide: unturned
    EXPECT_EQ(x, 130);
    EXPECT_EQ(y, 240);
}

TEST(PageFrame, JunctionAngles) {
    struct Case {
        double mx, my, jx, jy, vx, vy, degrees;
    };
    const Case cases[] = {{0, 100, 100, 0, 0, 0, 90}, {0, 100, 0, 50, 0, 0, 0}, {0, 100, -70, -70, 0, 0, 135}};
    for (const auto& c : cases) EXPECT_NEAR(CalcJunctionAngle(c.mx, c.my, c.jx, c.jy, c.vx, c.vy), c.degrees, 1e-9);
}

TEST_F(LoadingTest, ChambersPipeAndFrame) {
    const PipePage page = load(2);  // MH02 (down) ~ MH03 (up), IDs in lower case
    EXPECT_EQ(page.upperChamber.chamberName, "mh03");
    EXPECT_EQ(page.upperChamber.ID, "MH1200");
    EXPECT_DOUBLE_EQ(page.upperChamber.coverLevel, 101.9);
    EXPECT_DOUBLE_EQ(page.lowerChamber.Easting, 412375);
    // The down end is due west of the up node: a bearing of 3/2 pi.
    EXPECT_NEAR(page.pageRotation, -THREE_HALF_PI, 1e-12);
    EXPECT_NEAR(page.lowerChamber.pipeRotatedEast, 412405, 1e-6);
    EXPECT_NEAR(page.lowerChamber.pipeRotatedNorth, 287654 - 30, 1e-6);
    EXPECT_EQ(page.currentPipe.get_pipeID(), "MH02~MH03");
    EXPECT_EQ(page.currentPipe.pipeSection->ID, "S150");
    EXPECT_DOUBLE_EQ(page.currentPipe.pipeDownInlet, 99.32);
    EXPECT_EQ(page.pipeRow, 2);
}

TEST_F(LoadingTest, FurtherPipesAtTheChambers) {
    const PipePage page = load(1);  // MH01 ~ MH02
    // Into the upper chamber MH02: the pipes to MH03 and MH04; at the lower
    // chamber MH01 nothing (the parallel pipe between the same chambers is no further pipe).
    ASSERT_EQ(page.extraPipes.size(), 2u);
    EXPECT_EQ(page.extraPipes[0].get_pipeID(), "MH02~MH03");
    EXPECT_EQ(page.extraPipes[1].get_pipeID(), "MH02~MH04");
    EXPECT_EQ(page.upperChamber.extraPipeRowNums, "1|2");
    EXPECT_EQ(page.lowerChamber.extraPipeRowNums, "");
    EXPECT_EQ(page.lowerChamber.numExtraInlets, 0);
    EXPECT_EQ(page.extraPipes[0].pipeUpOutlet, kMissingValue);
    EXPECT_DOUBLE_EQ(page.extraPipes[1].pipeDownInlet, 99.45);
    // MH04's position turned into the page frame of this pipe.
    double x = 0, y = 0;
    TurnIntoPageFrame(412375, 287654, 412345, 287654, 412375, 287684, x, y);
    EXPECT_NEAR(page.extraPipes[1].pipeExtraEast, x, 1e-9);
    EXPECT_NEAR(page.extraPipes[1].pipeExtraNorth, y, 1e-9);

    const PipePage middle = load(2);  // MH02 ~ MH03: MH05 into MH03; MH01 out of MH02, MH04 into MH02
    EXPECT_EQ(middle.upperChamber.extraPipeRowNums, "1");
    EXPECT_EQ(middle.lowerChamber.extraPipeRowNums, "2|3|4");
    // One count over both chambers: the last pipe added at each sets it.
    EXPECT_EQ(middle.upperChamber.numExtraInlets, 1);
    EXPECT_EQ(middle.lowerChamber.numExtraInlets, 4);
    EXPECT_EQ(page.upperChamber.numExtraInlets, 2);
    EXPECT_EQ(middle.extraPipes[1].get_pipeID(), "MH01~MH02");
    EXPECT_DOUBLE_EQ(middle.extraPipes[1].pipeUpOutlet, 99.3);
    EXPECT_EQ(middle.extraPipes[1].pipeDownInlet, kMissingValue);
}

TEST_F(LoadingTest, NodeComponentsAndPipeComponents) {
    Grid& g = net.grid;
    g.setText(kNodeCompSheet, gColNodeCompId, 1, "MH02");
    g.setText(kNodeCompSheet, gColNodeCompCover, 1, "1.900");
    g.setText(kNodeCompSheet, gColNodeCompMakeUp, 1, "0.250");
    g.setText(kPipeCompSheet, gColPipeCompDownUp, 1, "MH01~MH02");
    g.setText(kPipeCompSheet, gColPipeCompGuidRef, 1, kGuid1);
    g.setText(kPipeCompSheet, gColsPipeCompItems[0], 1, "2.50");
    g.setText(kPipeCompSheet, gColPipeCompMakeUp, 1, "0.600");
    const PipePage page = load(1);
    EXPECT_DOUBLE_EQ(page.upperChamber.outletLevel, 1.9);
    EXPECT_DOUBLE_EQ(page.upperChamber.bld_makeup, 0.25);
    EXPECT_EQ(page.lowerChamber.outletLevel, 0);
    const std::size_t n = gColsPipeCompItems.size();
    // Every item title in sheet order (the default Pipe Components layout:
    // Stub, Rocker, a 2.5 column, Rocker, Stub), then the make-up.
    EXPECT_EQ(page.pipeComponents[0],
              (std::vector<std::string>{"", "Stub", "Rocker", "2.5", "Rocker", "Stub", "Make Up"}));
    EXPECT_EQ(page.pipeComponents[1][1], "2.5");
    EXPECT_EQ(page.pipeComponents[1][2], "0");
    EXPECT_EQ(page.pipeComponents[1][n + 1], "0.6");
    // The parallel pipe has no component row: titles, no values.
    const PipePage parallel = load(5);
    EXPECT_EQ(parallel.pipeComponents[0][1], "Stub");
    EXPECT_EQ(parallel.pipeComponents[1][1], "");
}

TEST_F(LoadingTest, JunctionPipePage) {
    Grid& g = net.grid;
    // A gully pipe joining MH01~MH02 12.5 m up from MH01, its up node MH05.
    net.pipe(6, "J(MH01,12.5,MH02)", "MH05", 99.2, 100.2, "S100", "{1D4E7F20-6A3B-4C5D-8E9F-A0B1C2D3E406}");
    g.setText(kPipesSheet, gColPipeConnectsTo, 6, kGuid1);
    g.setText(kPipesSheet, gColPipeJNode, 6, "412357.5,287654");
    g.setText(kPipesSheet, gColPipeDownInlet, 6, "99.2");
    g.setText(kPipesSheet, gColPipeLength, 6, "58.6");
    const PipePage page = load(6);
    EXPECT_EQ(page.lowerChamber.chamberName, "J(MH01,MH02)");
    EXPECT_EQ(page.lowerChamber.ID, "");
    {
        // Junction pipes on junction pipes: the down end is the junction ID
        // of the pipe joined, shown whole (without its quotes).
        const std::string one(g.text(kPipesSheet, gColPipeDownId, 6));
        const std::pair<const char*, const char*> names[] = {
            {"J(MH05,3.000,\"J(MH01,12.5,MH02)\")", "J(MH05,J(MH01,12.5,MH02))"},
            {"J(MH06,1.250,J(MH05,3.000,\"J(MH01,12.5,MH02)\"))", "J(MH06,J(MH05,3.000,\"J(MH01,12.5,MH02)\"))"},
            {"J(MH01,MH02)", "J(MH01,MH02)"},
        };
        for (const auto& [id, name] : names) {
            g.setText(kPipesSheet, gColPipeDownId, 6, id);
            EXPECT_EQ(load(6).lowerChamber.chamberName, name) << id;
        }
        g.setText(kPipesSheet, gColPipeDownId, 6, one);
    }
    EXPECT_DOUBLE_EQ(page.lowerChamber.mhLength, 0.001);
    // The junction point 12.5 m along MH01 (412345) -> MH02 (412375).
    EXPECT_NEAR(page.lowerChamber.Easting, 412357.5, 1e-6);
    EXPECT_NEAR(page.lowerChamber.Northing, 287654, 1e-6);
    // No pipe leaves MH05 downwards and none can name the junction point.
    EXPECT_TRUE(page.extraPipes.empty());
    EXPECT_NEAR(page.lowerChamber.nodeDepth, page.lowerChamber.coverLevel - 99.2, 1e-9);
    EXPECT_EQ(page.lowerChamber.nodeDepth, page.lowerChamber.outletLevel);

    // The main pipe's page lists the junction pipe with its angle.
    const PipePage main = load(1);
    ASSERT_EQ(main.juncSegments.size(), 1u);
    const JunctionDetails& v = *main.juncSegments[0].virtualNode;
    EXPECT_EQ(main.juncSegments[0].get_parentPipe(), "MH01~MH02");
    EXPECT_DOUBLE_EQ(v.juncNodeVDnDist, 12.5);
    // At the junction point (412357.5, 287654) the main pipe's up node lies
    // due east and MH05 (412405, 287694) north-east: atan2(40, 47.5).
    EXPECT_NEAR(v.juncNodeVAngle, std::atan2(40.0, 47.5) * 180 / PI, 1e-9);
    EXPECT_NE(v.rotUpX, kMissingValue);
}

// A gully pipe on the Pipes sheet's first row, joining the parallel pipe
// MH01 <- MH02 (covers 100.8 and 101.2, 30 m apart) 12.5 m up from MH01.
TEST_F(LoadingTest, AJunctionPipeOnTheFirstRow) {
    Grid& g = net.grid;
    net.pipe(1, "J(MH02,12.5,MH01)", "MH05", 99.2, 100.2, "S100", "{1D4E7F20-6A3B-4C5D-8E9F-A0B1C2D3E406}");
    g.setText(kPipesSheet, gColPipeConnectsTo, 1, kGuid5);
    g.setText(kPipesSheet, gColPipeJNode, 1, "412357.5,287654");
    g.setText(kPipesSheet, gColPipeDownInlet, 1, "99.2");
    const PipePage page = load(1);
    EXPECT_EQ(page.lowerChamber.chamberName, "J(MH02,MH01)");
    EXPECT_NEAR(page.lowerChamber.Easting, 412357.5, 1e-6);
    // The ground over the point: 100.8 + 12.5 / 30 * (101.2 - 100.8).
    EXPECT_NEAR(page.lowerChamber.coverLevel, 100.966667, 1e-6);
    EXPECT_NEAR(page.lowerChamber.nodeDepth, 100.966667 - 99.2, 1e-6);

    // The same page row without its GUID names no pipe: no ground level.
    PipePageRow row;
    row.key = "J(MH02,12.5,MH01)~MH05";
    row.connectGuid = kGuid5;
    PipePage bare;
    LoadPipeSegments(net.grid, row, bare);
    EXPECT_EQ(bare.lowerChamber.coverLevel, kMissingValue);
}

// A chamber on the Nodes sheet's first row has its depth and rotation; a
// node the sheet does not hold has none, and no library wall; a page row
// without a GUID names no pipe row.
TEST_F(LoadingTest, ChambersOnTheFirstRowAndOnNone) {
    net.grid.setText(kNodesSheet, gColNodeDepth, 1, "1.900");
    net.grid.setText(kNodesSheet, gColNodeRotation, 1, "15");
    const PipePage first = load(1);  // MH01 (down) ~ MH02 (up)
    EXPECT_DOUBLE_EQ(first.lowerChamber.nodeDepth, 1.9);
    EXPECT_NEAR(first.lowerChamber.mhRotation, 15 * PI / 180, 1e-12);  // kept in radians
    PipePageRow row;
    row.key = "MH01~MH09";
    PipePage page;
    LoadPipeSegments(net.grid, row, page);
    EXPECT_EQ(page.upperChamber.ID, "");
    EXPECT_EQ(page.upperChamber.mhColor, 0);
    EXPECT_DOUBLE_EQ(page.upperChamber.mhWallWidth, 0);
    EXPECT_DOUBLE_EQ(page.upperChamber.nodeDepth, 0);
    EXPECT_DOUBLE_EQ(page.upperChamber.mhRotation, 0);
    // A node not on the Nodes sheet sits at 0,0 with a cover level of 0.
    EXPECT_DOUBLE_EQ(page.upperChamber.coverLevel, 0);
    EXPECT_DOUBLE_EQ(page.upperChamber.Easting, 0);
    EXPECT_DOUBLE_EQ(page.upperChamber.Northing, 0);
    EXPECT_EQ(page.pipeRow, 0);
    ASSERT_TRUE(page.currentPipe.pipeSection);
    EXPECT_EQ(page.currentPipe.pipeSection->ID, "");
}

TEST_F(LoadingTest, AGuidOnNoRowGivesAnEmptyPipe) {
    PipePageRow row;
    row.key = "MH01~MH02";
    row.guid = "{00000000-0000-4000-8000-000000000000}";
    PipePage page;
    LoadPipeSegments(net.grid, row, page);
    EXPECT_EQ(page.pipeRow, 0);
    ASSERT_TRUE(page.currentPipe.pipeSection);
    EXPECT_EQ(page.currentPipe.pipeSection->ID, "");
    EXPECT_EQ(page.currentPipe.get_pipeID(), "MH01~MH02");
}

}  // namespace
}  // namespace fluvanta::reports

