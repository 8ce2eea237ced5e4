#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "reports/manholes/MakeUpBuild.h"
#include "reports/manholes/ManholeDrawings.h"
#include "reports/manholes/PipeTable.h"
#include "reports/manholes/ManholeTestSupport.h"

namespace fluvanta::reports {
namespace {

using test::ManholeNetwork;

class MakeUpBuild : public ::testing::Test {
protected:
    ManholeNetwork net;
    ScriptedUi ui_;
    UiOverride over_{ui_};
    ManholePage page;
};

// MH02 worked by hand:
//  height = base 0.2 + base to first ring 0.05 + taper 0.3 + slab 0.15
//         + cover 0.1 + make up 0.03 + chamber 2 x 0.5 + 2 x 1.0
//         + landing 0.15 + shaft 2 x 0.25 + joints 0.02 + brick 0.075 = 4.575
//  above the chamber H = 0.1 + 0.095 + 0.15 + 0.5 + 0.3 = 1.145; the top
//  section takes one 1.0 ring (T = 2.0, 2.0 / 1 is not above 2.0); the lower
//  section 1.0, 0.5, 0.5.
//  The outlet runs due east (bearing pi/2): the page turns by -pi/2, the
//  outlet's far end comes 30 m due south, MH04 (20 m north) comes due east,
//  MH03 (30 m west) due north.
TEST_F(MakeUpBuild, SampleManholeWorkedByHand) {
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_TRUE(page.pageNode);
    const ManholeDetails& n = *page.pageNode;
    EXPECT_EQ(n.ID, "MH1200");
    EXPECT_EQ(n.chamberName, "MH02");
    EXPECT_DOUBLE_EQ(n.mhLength, 1.2);
    EXPECT_DOUBLE_EQ(n.mhWallWidth, 0.1);
    EXPECT_DOUBLE_EQ(n.mhBaseDepth, 0.2);
    EXPECT_EQ(n.mhCoverType, "C600");
    EXPECT_EQ(n.bld_outletDia, "[0.225]");
    EXPECT_DOUBLE_EQ(n.outletLevel, 1.9);
    EXPECT_DOUBLE_EQ(n.bld_distExcav, 0.15);
    EXPECT_EQ(n.bld_chamberString, "0.150|0,0.250|0,0.500|2,0.750|0,1.000|2,");
    EXPECT_EQ(n.bld_numRingsCh, 5);
    EXPECT_EQ(n.bld_landString, "0.150|1,0.200|0,");
    EXPECT_EQ(n.bld_numRingsLand, 2);
    EXPECT_EQ(n.bld_shaftString, "0.150|0,0.250|2,0.500|0,0.750|0,1.000|0,");
    EXPECT_EQ(n.bld_othersString, "Joints|0.02,Brick Depth|0.075,");
    EXPECT_EQ(n.bld_numOthers, 2);
    EXPECT_NEAR(n.bld_Height, 4.575, 1e-9);
    EXPECT_EQ(n.bld_ringLayoutString, "1|0.15|0.5;0.5;1");
    EXPECT_TRUE(page.ringsLeftOut.empty());
    EXPECT_DOUBLE_EQ(n.Easting, 412375);
    EXPECT_DOUBLE_EQ(n.Northing, 287654);
    EXPECT_DOUBLE_EQ(n.coverLevel, 101.2);
    EXPECT_EQ(n.bld_coverSlabType, "CS1200");

    EXPECT_NEAR(page.outletAngle, -std::numbers::pi / 2, 1e-12);
    ASSERT_EQ(page.pagePipes.size(), 4u);
    EXPECT_TRUE(page.pagePipes[0].direction.empty());
    const ManholePipeInfo& out = page.pagePipes[1];
    EXPECT_EQ(out.direction, "down");
    EXPECT_EQ(out.farNodeId, "MH01");
    EXPECT_EQ(out.pipeType, "S225");
    EXPECT_NEAR(out.farEasting, 412375, 1e-6);
    EXPECT_NEAR(out.farNorthing, 287624, 1e-6);
    EXPECT_DOUBLE_EQ(out.wallWidth, 0.02);
    EXPECT_DOUBLE_EQ(out.internalDia, 0.225);
    EXPECT_DOUBLE_EQ(out.upOutletLevel, 99.3);
    EXPECT_DOUBLE_EQ(out.downInletLevel, 0);
    EXPECT_EQ(out.gradientText, "1:75");
    EXPECT_DOUBLE_EQ(out.stubLength, 0.6);
    EXPECT_DOUBLE_EQ(out.rockerLength, 0.45);

    const ManholePipeInfo& north = page.pagePipes[2];
    EXPECT_EQ(north.direction, "up");
    EXPECT_EQ(north.farNodeId, "MH04");
    EXPECT_NEAR(north.farEasting, 412395, 1e-6);
    EXPECT_NEAR(north.farNorthing, 287654, 1e-6);
    EXPECT_DOUBLE_EQ(north.downInletLevel, 99.45);  // Inlet Level empty: the down Outlet Level
    EXPECT_DOUBLE_EQ(north.wallWidth, 0);
    EXPECT_DOUBLE_EQ(north.internalDia, 0);
    EXPECT_DOUBLE_EQ(north.stubLength, 0.5);
    EXPECT_DOUBLE_EQ(north.rockerLength, 0.4);

    const ManholePipeInfo& west = page.pagePipes[3];
    EXPECT_EQ(west.farNodeId, "MH03");
    EXPECT_NEAR(west.farEasting, 412375, 1e-6);
    EXPECT_NEAR(west.farNorthing, 287684, 1e-6);
    EXPECT_DOUBLE_EQ(west.downInletLevel, 99.42);
    EXPECT_DOUBLE_EQ(west.stubLength, 0);  // no Pipe Components row
    EXPECT_DOUBLE_EQ(west.rockerLength, 0);
    EXPECT_TRUE(ui_.events().empty());
}

// The stub and the rocker come from the item columns the Pipe Components
// sheet has: an outlet's from its last two, an inlet's from its first two.
// With two columns the outlet's stub is the second and its rocker the
// first; with none every pipe has neither, whatever column 1 holds.
// A Node Components layout without one of the columns the page reads (its
// number below 1) gives the page nothing from it, never the row header's
// text (here the row's number, 2): no First Ring Adjust (0), no outlet
// diameter (""), no ID (""), and without a Type column no manhole, and no
// box about one.
TEST_F(MakeUpBuild, AColumnTheLayoutHasNotGivesThePageNothing) {
    net.grid.setText(kNodeCompSheet, 0, 2, "2");
    for (std::int32_t* col :
         {&gColNodeCompFirstRingAdjust, &gColNodeCompOutletDia, &gColNodeCompId, &gColNodeCompType}) {
        const std::int32_t saved = *col;
        *col = 0;
        BuildNodeMakeUp(net.grid, 2, page);
        *col = saved;
        SCOPED_TRACE(saved);
        if (col == &gColNodeCompType) {
            EXPECT_FALSE(page.pageNode);
            continue;
        }
        ASSERT_TRUE(page.pageNode);
        EXPECT_EQ(page.pageNode->chamberName, col == &gColNodeCompId ? "" : "MH02");
        EXPECT_EQ(page.pageNode->bld_firstRingAdj, 0);
        EXPECT_EQ(page.pageNode->bld_outletDia, col == &gColNodeCompOutletDia ? "" : "[0.225]");
    }
    EXPECT_TRUE(ui_.events().empty());
}

// Without a Ring Layout column the node has no stored layout, and the row
// header (column 0, here the row's number) is not taken for one: the layout
// is worked afresh, as in the sample above: "1|0.15|0.5;0.5;1".
TEST_F(MakeUpBuild, NoRingLayoutColumnWorksTheLayoutAfresh) {
    net.grid.setText(kNodeCompSheet, 0, 2, "2");
    const std::int32_t saved = gColNodeCompRingLayout;
    gColNodeCompRingLayout = 0;
    BuildNodeMakeUp(net.grid, 2, page);
    gColNodeCompRingLayout = saved;
    ASSERT_TRUE(page.pageNode);
    EXPECT_EQ(page.pageNode->bld_ringLayoutString, "1|0.15|0.5;0.5;1");
}

TEST_F(MakeUpBuild, StubsAndRockersFromTheItemColumnsThereAre) {
    const std::vector<std::int32_t> all = gColsPipeCompItems;
    ASSERT_GE(all.size(), 4u);
    net.grid.setText(kPipeCompSheet, all[0], 1, "0.3");
    net.grid.setText(kPipeCompSheet, all[1], 1, "0.35");
    net.grid.setText(kPipeCompSheet, 1, 1, "12");
    net.grid.setText(kPipeCompSheet, 1, 2, "13");
    // Three of the 2.5 m units on the outlet: a count, not a stub.
    ASSERT_EQ(net.grid.text(kPipeCompSheet, all[2], grid::kHeaderRow2), "2.5");
    net.grid.setText(kPipeCompSheet, all[2], 1, "3");
    struct Case {
        std::vector<std::int32_t> items;
        double outStub, outRocker, northStub, northRocker;
    } cases[] = {{{all[0], all[1]}, 0.35, 0.3, 0.5, 0.4},
                 {{all[1], all[2]}, 0, 0.35, 0.4, 0},
                 {{}, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        gColsPipeCompItems = c.items;
        BuildNodeMakeUp(net.grid, 2, page);
        ASSERT_EQ(page.pagePipes.size(), 4u);
        EXPECT_DOUBLE_EQ(page.pagePipes[1].stubLength, c.outStub) << c.items.size();
        EXPECT_DOUBLE_EQ(page.pagePipes[1].rockerLength, c.outRocker) << c.items.size();
        EXPECT_DOUBLE_EQ(page.pagePipes[2].stubLength, c.northStub) << c.items.size();
        EXPECT_DOUBLE_EQ(page.pagePipes[2].rockerLength, c.northRocker) << c.items.size();
    }
    gColsPipeCompItems = all;
}

// A pipe whose GUID cell is empty has no Pipe Components row: a row there
// whose Guid Ref is empty too (its values typed before the GUID) is not its
// row, so MH03's pipe keeps a stub and rocker of 0, not 0.7 and 0.55.
TEST_F(MakeUpBuild, APipeWithoutAGuidTakesNoRowsPieces) {
    net.grid.setText(kPipesSheet, gColPipeGuid, 3, "");
    net.grid.setText(kPipeCompSheet, gColsPipeCompItems[0], 3, "0.7");
    net.grid.setText(kPipeCompSheet, gColsPipeCompItems[1], 3, "0.55");
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_EQ(page.pagePipes.size(), 4u);
    const ManholePipeInfo& west = page.pagePipes[3];
    EXPECT_EQ(west.farNodeId, "MH03");
    EXPECT_TRUE(west.pipeGuid.empty());
    EXPECT_DOUBLE_EQ(west.stubLength, 0);
    EXPECT_DOUBLE_EQ(west.rockerLength, 0);
    // The north pipe, with its GUID, still reads its own row.
    EXPECT_DOUBLE_EQ(page.pagePipes[2].stubLength, 0.5);
}

TEST_F(MakeUpBuild, StoredRingLayoutIsKept) {
    net.grid.setText(kNodeCompSheet, gColNodeCompRingLayout, 2, "0.5;0.5|0.15|1;1");
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_TRUE(page.pageNode);
    EXPECT_EQ(page.pageNode->bld_ringLayoutString, "0.5;0.5|0.15|1;1");
}

TEST_F(MakeUpBuild, RingsThatFitNoSectionAreReported) {
    // 0.5 x 2 and 1.0 x 12 (T 13, A 6.5) with H 1.145: the top section takes
    // four 1.0 rings and a 0.5 (5.645 with H), the lower one six 1.0 rings;
    // a 0.5 and two 1.0 rings are left over.
    net.grid.setText(kNodeCompSheet, gColsNodeCompChamberRings[4], 2, "12");
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_TRUE(page.pageNode);
    EXPECT_EQ(page.pageNode->bld_ringLayoutString, "0.5;1;1;1;1|0.15|1;1;1;1;1;1");
    EXPECT_EQ(page.ringsLeftOut, (std::vector<double>{0.5, 1.0, 1.0}));
    // The next page, a node whose layout is stored, has no rings left out:
    // nothing of the page before is reported for it.
    net.nodeComp(3, "MH04", "MH1200");
    net.grid.setText(kNodeCompSheet, gColNodeCompRingLayout, 3, "0.5;0.5|0.15|1;1");
    BuildNodeMakeUp(net.grid, 3, page);
    ASSERT_TRUE(page.pageNode);
    EXPECT_TRUE(page.ringsLeftOut.empty());
}

TEST_F(MakeUpBuild, UnknownTypeShowsTheBoxAndDropsThePreviousPipes) {
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_EQ(page.pagePipes.size(), 4u);
    net.nodeComp(3, "MH04", "NOSUCH");
    ui_.pushAnswer(vbOK);
    BuildNodeMakeUp(net.grid, 3, page);
    EXPECT_FALSE(page.pageNode);
    EXPECT_EQ(page.pagePipes.size(), 1u);  // the previous node's pipes are gone
    EXPECT_EQ(page.outletAngle, 0);
    ASSERT_EQ(ui_.events().size(), 1u);
    EXPECT_EQ(ui_.events()[0].title, kManholeTypeMissingTitle);
    EXPECT_EQ(ui_.events()[0].text, kManholeTypeMissingText);
}

TEST_F(MakeUpBuild, EmptyTypeIsSilent) {
    net.nodeComp(3, "MH04", "");
    BuildNodeMakeUp(net.grid, 3, page);
    EXPECT_FALSE(page.pageNode);
    EXPECT_EQ(page.pagePipes.size(), 1u);
    EXPECT_TRUE(ui_.events().empty());
}

TEST_F(MakeUpBuild, NodeWithoutOutletGetsAPlaceholderOfItsWidestInlet) {
    // MH01 takes only the S225 outlet of MH02.
    net.nodeComp(3, "MH01", "MH1200");
    BuildNodeMakeUp(net.grid, 3, page);
    ASSERT_EQ(page.pagePipes.size(), 3u);
    EXPECT_EQ(page.pagePipes[1].direction, "down~");
    EXPECT_EQ(page.pagePipes[1].pipeType, "S225");
    EXPECT_DOUBLE_EQ(page.pagePipes[1].wallWidth, 0.02);
    EXPECT_DOUBLE_EQ(page.pagePipes[1].internalDia, 0);
    EXPECT_EQ(page.pagePipes[2].direction, "up");
    EXPECT_EQ(page.outletAngle, 0);
    // Not turned: MH02 stays 30 m west.
    EXPECT_NEAR(page.pagePipes[2].farEasting, 412375, 1e-9);
    // A node with no pipe at all: a placeholder without a type.
    test::SetNodeRow(net.grid, 5, "MH09", 412500, 287700, 100, 98, "MH1200");
    net.nodeComp(4, "MH09", "MH1200");
    BuildNodeMakeUp(net.grid, 4, page);
    ASSERT_EQ(page.pagePipes.size(), 2u);
    EXPECT_EQ(page.pagePipes[1].direction, "down~");
    EXPECT_EQ(page.pagePipes[1].pipeType, "");
}

// A pipe from or to a node not on the Nodes sheet (typed on the pipe, never
// added) has no known far end: it stands on the node, so the pipe has no
// direction, is not drawn and leaves the pipe table's angle empty, and never
// turns the page toward the grid's origin.
//
// MH77 drains into MH09 (412500, 287700), which has no outlet: the far end is
// MH09's own position and the page is not turned.
TEST_F(MakeUpBuild, AnInletFromAMissingNodeStandsOnTheNode) {
    test::SetNodeRow(net.grid, 5, "MH09", 412500, 287700, 100, 98, "MH1200");
    test::SetPipeRow(net.grid, 4, "MH09", "MH77", "S150", "{8C3B2A19-5D4E-4F60-9A7B-1C2D3E4F5A6B}", 98.0, 98.4, 25,
                     "1:62");
    net.nodeComp(4, "MH09", "MH1200");
    BuildNodeMakeUp(net.grid, 4, page);
    ASSERT_EQ(page.pagePipes.size(), 3u);
    const ManholePipeInfo& in = page.pagePipes[2];
    EXPECT_EQ(in.direction, "up");
    EXPECT_EQ(in.farNodeId, "MH77");
    EXPECT_EQ(in.farEasting, 412500);
    EXPECT_EQ(in.farNorthing, 287700);
    EXPECT_EQ(PipeAngleText(page, in), "");
    EXPECT_EQ(page.outletAngle, 0);
}

// MH09's only outlet runs to MH88, which is not on the Nodes sheet; MH10,
// 30 m due north, drains into MH09. The outlet has no direction, so the page
// keeps north up (no turn) and the inlet stays 30 m north: its angle in the
// pipe table, clockwise from the outlet's usual due-south place, is 180.
// (Aimed at the origin the page used to turn by 4.103373 and give the inlet
// 124.9 instead.)
TEST_F(MakeUpBuild, AnOutletToAMissingNodeStandsOnTheNodeAndTurnsNothing) {
    test::SetNodeRow(net.grid, 5, "MH09", 412500, 287700, 100, 98, "MH1200");
    test::SetNodeRow(net.grid, 6, "MH10", 412500, 287730, 100.4, 98.5, "MH1200");
    test::SetPipeRow(net.grid, 4, "MH88", "MH09", "S150", "{2B7D4E91-6A3C-4F05-8E1D-7C9A0B3F5D62}", 97.6, 98.0, 40,
                     "1:100");
    test::SetPipeRow(net.grid, 5, "MH09", "MH10", "S150", "{2B7D4E91-6A3C-4F05-8E1D-7C9A0B3F5D63}", 98.1, 98.5, 30,
                     "1:75");
    net.nodeComp(4, "MH09", "MH1200");
    BuildNodeMakeUp(net.grid, 4, page);
    ASSERT_EQ(page.pagePipes.size(), 3u);
    const ManholePipeInfo& out = page.pagePipes[1];
    EXPECT_EQ(out.direction, "down");
    EXPECT_EQ(out.farNodeId, "MH88");
    EXPECT_EQ(page.outletAngle, 0);
    EXPECT_EQ(out.farEasting, 412500);
    EXPECT_EQ(out.farNorthing, 287700);
    EXPECT_EQ(PipeAngleText(page, out), "");
    const ManholePipeInfo& in = page.pagePipes[2];
    EXPECT_EQ(in.farNodeId, "MH10");
    EXPECT_NEAR(in.farEasting, 412500, 1e-9);
    EXPECT_NEAR(in.farNorthing, 287730, 1e-9);
    EXPECT_NEAR(*PipeAngleAtNode(page, in), 180, 1e-9);
    // The plan and its compass stay north up with the table: MH10 is drawn
    // above the chamber, where the table's 180 puts it.
    EXPECT_EQ(PlanRotation(page), 0);
}

// MH09's main outlet (S225) runs to MH88, missing from the Nodes sheet; its
// second outlet (S150) runs to MH11, 40 m due north. The second outlet sets
// the frame: bearing 0, so outletAngle is 0, every far end turns a half turn
// (MH11 comes 40 m due south) and the plan turns by -pi to match.
TEST_F(MakeUpBuild, ASecondOutletSetsTheFrameWhenTheMainOneHasNoDirection) {
    test::SetNodeRow(net.grid, 5, "MH09", 412500, 287700, 100, 98, "MH1200");
    test::SetNodeRow(net.grid, 6, "MH11", 412500, 287740, 99.5, 97.5, "MH1200");
    test::SetPipeRow(net.grid, 4, "MH88", "MH09", "S225", "{2B7D4E91-6A3C-4F05-8E1D-7C9A0B3F5D62}", 97.6, 98.0, 40,
                     "1:100");
    test::SetPipeRow(net.grid, 5, "MH11", "MH09", "S150", "{2B7D4E91-6A3C-4F05-8E1D-7C9A0B3F5D64}", 97.5, 98.0, 40,
                     "1:80");
    net.nodeComp(4, "MH09", "MH1200");
    BuildNodeMakeUp(net.grid, 4, page);
    ASSERT_EQ(page.pagePipes.size(), 3u);
    EXPECT_EQ(page.pagePipes[1].direction, "down");
    EXPECT_EQ(page.pagePipes[2].direction, "down2");
    EXPECT_EQ(page.outletAngle, 0);
    EXPECT_NEAR(page.pagePipes[2].farEasting, 412500, 1e-9);
    EXPECT_NEAR(page.pagePipes[2].farNorthing, 287660, 1e-9);
    EXPECT_NEAR(PlanRotation(page), -std::numbers::pi, 1e-12);
}

struct OutletCase {
    const char* name;
    std::vector<std::string> types;
    std::vector<std::string> directions;
    double outletAngle;  // the page's turn: minus the bearing of the pipe that sets the frame
};
void PrintTo(const OutletCase& c, std::ostream* os) { *os << c.name; }

class MainOutlet : public ::testing::TestWithParam<OutletCase> {};

TEST_P(MainOutlet, FirstOfTheWidestKeepsDown) {
    ManholeNetwork net;
    const char* ends[] = {"MH01", "MH03", "MH04"};
    for (int r = 1; r <= 3; ++r) net.grid.clearRange(kPipesSheet, CellRange{1, r, 30, r});
    const auto& types = GetParam().types;
    for (std::size_t i = 0; i < types.size(); ++i)
        test::SetPipeRow(net.grid, static_cast<std::int32_t>(i + 1), ends[i], "MH02", types[i],
                         "{6F1C2A40-3B5D-4E6F-8A9B-0C1D2E3F4B0" + std::to_string(i) + "}", 99, 99.3, 30, "1:75");
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    std::vector<std::string> got;
    for (std::size_t k = 1; k < page.pagePipes.size(); ++k) got.push_back(page.pagePipes[k].direction);
    EXPECT_EQ(got, GetParam().directions);
    for (const auto& d : got) EXPECT_TRUE(IsOutgoingPipe(d));
    EXPECT_NEAR(page.outletAngle, GetParam().outletAngle, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, MainOutlet,
    // The pipes leave MH02 for MH01 (east), MH03 (west) and MH04 (north) in
    // turn; the widest sets the frame, else the last.
    ::testing::Values(OutletCase{"ThreeSizes", {"S225", "S150", "S300"}, {"down1", "down2", "down"}, 0},
                      OutletCase{"WidestBetween", {"S150", "S300", "S225"}, {"down1", "down", "down3"},
                                 -3 * std::numbers::pi / 2},
                      OutletCase{"EqualSizes", {"S225", "S225"}, {"down", "down2"}, -std::numbers::pi / 2},
                      OutletCase{"UnknownTypes", {"X1", "X2"}, {"down1", "down2"}, -3 * std::numbers::pi / 2},
                      OutletCase{"One", {"X1"}, {"down"}, -std::numbers::pi / 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A second, narrower outlet from MH02 due south to MH05, after the main
// outlet (east): the page turns by the main outlet, -pi/2, and every pipe
// turns with it: the main outlet comes due south, the second one due west
// (south turned by pi/2), MH04 (north) due east, MH03 (west) due north.
TEST_F(MakeUpBuild, TheMainOutletSetsThePageFrameForEveryPipe) {
    test::SetNodeRow(net.grid, 5, "MH05", 412375, 287600, 100.5, 98.8, "MH1200");
    test::SetPipeRow(net.grid, 4, "MH05", "MH02", "S150", "{6F1C2A40-3B5D-4E6F-8A9B-0C1D2E3F4A05}", 98.8, 99.32, 54,
                     "1:250");
    BuildNodeMakeUp(net.grid, 2, page);
    EXPECT_NEAR(page.outletAngle, -std::numbers::pi / 2, 1e-12);
    ASSERT_EQ(page.pagePipes.size(), 5u);
    struct Far {
        const char* direction;
        const char* id;
        double east, north;
    };
    const Far expected[] = {{"down", "MH01", 412375, 287654 - 30},
                            {"down2", "MH05", 412375 - 54, 287654},
                            {"up", "MH04", 412375 + 20, 287654},
                            {"up", "MH03", 412375, 287654 + 30}};
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const ManholePipeInfo& p = page.pagePipes[k + 1];
        EXPECT_EQ(p.direction, expected[k].direction) << k;
        EXPECT_EQ(p.farNodeId, expected[k].id) << k;
        EXPECT_NEAR(p.farEasting, expected[k].east, 1e-6) << k;
        EXPECT_NEAR(p.farNorthing, expected[k].north, 1e-6) << k;
    }
    // Neither outlet's type in the library: no main outlet, and the last
    // outgoing pipe (south to MH05) sets the frame: it turns by pi - pi = 0.
    net.grid.setText(kPipesSheet, gColPipeType, 1, "X1");
    net.grid.setText(kPipesSheet, gColPipeType, 4, "X2");
    BuildNodeMakeUp(net.grid, 2, page);
    EXPECT_NEAR(page.outletAngle, -std::numbers::pi, 1e-12);
    EXPECT_NEAR(page.pagePipes[1].farEasting, 412375 + 30, 1e-6);  // MH01 stays east
    EXPECT_NEAR(page.pagePipes[2].farNorthing, 287654 - 54, 1e-6);
    // MH05 moved onto MH02: the last outgoing pipe with a length is now the
    // first, east to MH01. It turns the page by -pi/2 and comes due south.
    test::SetNodeRow(net.grid, 5, "MH05", 412375, 287654, 100.5, 98.8, "MH1200");
    BuildNodeMakeUp(net.grid, 2, page);
    EXPECT_NEAR(page.outletAngle, -std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(page.pagePipes[1].farEasting, 412375, 1e-6);
    EXPECT_NEAR(page.pagePipes[1].farNorthing, 287654 - 30, 1e-6);
}

TEST_F(MakeUpBuild, CoincidentOutletSetsNoTurn) {
    test::SetNodeRow(net.grid, 1, "MH01", 412375, 287654, 100.8, 98.9, "MH1200");  // on top of MH02
    BuildNodeMakeUp(net.grid, 2, page);
    EXPECT_EQ(page.outletAngle, 0);
    EXPECT_DOUBLE_EQ(page.pagePipes[1].farEasting, 412375);
    EXPECT_DOUBLE_EQ(page.pagePipes[1].farNorthing, 287654);
    // Inlets are not turned either.
    EXPECT_DOUBLE_EQ(page.pagePipes[2].farNorthing, 287674);
}

TEST_F(MakeUpBuild, AnInletAMetreAwayTurnsWithTheOutlet) {
    // MH04 1 m north of MH02; the outlet east turns the page by -pi/2 and
    // brings MH04 1 m due east.
    test::SetNodeRow(net.grid, 4, "MH04", 412375, 287655, 101.6, 99.8, "MH1200");
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_EQ(page.pagePipes.size(), 4u);
    EXPECT_EQ(page.pagePipes[2].farNodeId, "MH04");
    EXPECT_NEAR(page.pagePipes[2].farEasting, 412376, 1e-9);
    EXPECT_NEAR(page.pagePipes[2].farNorthing, 287654, 1e-9);
}

TEST_F(MakeUpBuild, OutletDueNorthGivesNoTurnAndSouthGivesMinusPi) {
    test::SetNodeRow(net.grid, 1, "MH01", 412375, 287700, 100.8, 98.9, "MH1200");
    BuildNodeMakeUp(net.grid, 2, page);
    EXPECT_NEAR(page.outletAngle, 0, 1e-12);
    EXPECT_NEAR(page.pagePipes[1].farNorthing, 287654 - 46, 1e-6);
    test::SetNodeRow(net.grid, 1, "MH01", 412375, 287600, 100.8, 98.9, "MH1200");
    BuildNodeMakeUp(net.grid, 2, page);
    EXPECT_NEAR(page.outletAngle, -std::numbers::pi, 1e-12);
}

// MH06 drains by a junction pipe onto the outlet MH01 <- MH02, 10 m up from
// MH01 at (412395, 287654): the pipe's far end is that connection point, 10 m
// east and 10 m north of MH06, bearing pi/4. The page turns by -pi/4 and
// brings it 10 x sqrt 2 due south.
TEST_F(MakeUpBuild, AJunctionOutletEndsAtItsConnectionPoint) {
    test::SetNodeRow(net.grid, 5, "MH06", 412385, 287644, 101.0, 99.6, "MH1200");
    const std::string id = "J(MH02,10,MH01)";
    test::SetPipeRow(net.grid, 4, id, "MH06", "S150", "{3E7A9C51-0D2B-4F86-A1C4-9B5E2D7F0A38}", 99.033, 99.6, 14.153,
                     "1:25");
    net.grid.setText(kPipesSheet, gColPipeConnectsTo, 4, test::kOutGuid);
    net.nodeComp(3, "MH06", "MH1200");
    BuildNodeMakeUp(net.grid, 3, page);
    ASSERT_TRUE(page.pageNode);
    EXPECT_NEAR(page.outletAngle, -std::numbers::pi / 4, 1e-12);
    ASSERT_EQ(page.pagePipes.size(), 2u);
    const ManholePipeInfo& out = page.pagePipes[1];
    EXPECT_EQ(out.direction, "down");
    EXPECT_EQ(out.farNodeId, id);
    EXPECT_NEAR(out.farEasting, 412385, 1e-6);
    EXPECT_NEAR(out.farNorthing, 287644 - 10 * std::numbers::sqrt2, 1e-6);
}

TEST(IsOutgoingPipe, Directions) {
    EXPECT_TRUE(IsOutgoingPipe("down"));
    EXPECT_TRUE(IsOutgoingPipe("down2"));
    EXPECT_TRUE(IsOutgoingPipe("down~"));
    EXPECT_FALSE(IsOutgoingPipe("up"));
    EXPECT_FALSE(IsOutgoingPipe(""));
    EXPECT_TRUE(IsPlaceholderOutlet("down~"));
    EXPECT_FALSE(IsPlaceholderOutlet("down"));
}

}  // namespace
}  // namespace fluvanta::reports
