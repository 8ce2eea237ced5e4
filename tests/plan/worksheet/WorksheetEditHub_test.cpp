// The cell-edit hub, driven through the grid model's user entry points as the
// grid view drives it.
#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "network/calc/WholeRecalc.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/CellLocks.h"
#include "network/worksheets/NodeIds.h"
#include "platform/runtime/Numbers.h"
#include "common/commands/CommandRegistry.h"
#include "network/calc/AddRows.h"
#include "support/AppTestSupport.h"

namespace fluvanta {
namespace {

using test::HubTest;

// ---- Nodes: levels ------------------------------------------------------------------

struct LevelCase {
    const char* name;
    int edited;  // 0 cover, 1 invert, 2 depth
    const char* cover;
    const char* invert;
    const char* depth;
    const char* typed;
    const char* wantCover;
    const char* wantInvert;
    const char* wantDepth;
};

class LevelsTest : public HubTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelsTest, OneLevelFromTheOtherTwo) {
    const LevelCase& c = GetParam();
    node(1, "MH1", "100", "200", c.cover, c.invert, c.depth, "MH1200");
    const std::int32_t cols[] = {gColNodeCoverLevel, gColNodeInvertLevel, gColNodeDepth};
    ASSERT_TRUE(typeNode(cols[c.edited], 1, c.typed));
    EXPECT_EQ(nodeText(gColNodeCoverLevel, 1), c.wantCover);
    EXPECT_EQ(nodeText(gColNodeInvertLevel, 1), c.wantInvert);
    EXPECT_EQ(nodeText(gColNodeDepth, 1), c.wantDepth);
    EXPECT_TRUE(gNetworkModified);
}

// 1e308 and 1.7e308 in the number format: the digits of the whole number
// and three places.
const std::string kE308 = "1" + std::string(308, '0') + ".000";
const std::string kE308x17 = "17" + std::string(307, '0') + ".000";
const std::string kMinusE308 = "-" + kE308;
const std::string kMinusE308x17 = "-" + kE308x17;

INSTANTIATE_TEST_SUITE_P(
    Hub, LevelsTest,
    ::testing::Values(
        // The Part's figure: Depth 1.5 under Cover 100 gives Invert 98.500.
        LevelCase{"DepthUnderCover", 2, "100", "", "", "1.5", "100.000", "98.500", "1.500"},
        LevelCase{"InvertUnderCover", 1, "100", "", "7", "98", "100.000", "98.000", "2.000"},
        LevelCase{"InvertWithDepthOnly", 1, "", "", "2", "95", "97.000", "95.000", "2.000"},
        LevelCase{"DepthWithInvertOnly", 2, "", "95", "", "2", "97.000", "95.000", "2.000"},
        LevelCase{"CoverWithInvert", 0, "", "98", "5", "101", "101.000", "98.000", "3.000"},
        LevelCase{"CoverWithDepthOnly", 0, "", "", "2", "101", "101.000", "99.000", "2.000"},
        // A level of 0 is a datum, not a missing level.
        LevelCase{"CoverOverInvertZero", 0, "", "0", "", "100", "100.000", "0.000", "100.000"},
        LevelCase{"InvertTypedZero", 1, "100", "", "", "0", "100.000", "0.000", "100.000"},
        // Missing levels stay missing: never written back as 0.000.
        LevelCase{"OthersEmpty", 1, "", "", "", "98", "", "98.000", ""},
        LevelCase{"OthersMissingMarker", 2, "-999", "-999", "", "1.5", "-999", "-999", "1.500"},
        LevelCase{"EmptiedInvertDerivesNothing", 1, "100", "98", "2", "", "100.000", "", "2.000"},
        // Text that is no level is kept; nothing is derived from it.
        LevelCase{"NotALevel", 0, "100", "98", "2", "1OO", "1OO", "98", "2"},
        // Nor is one written with a comma, decimal or grouping.
        LevelCase{"DecimalCommaInvert", 1, "100", "", "2", "98,5", "100", "98,5", "2"},
        LevelCase{"GroupedCover", 0, "100", "98", "2", "1,100", "1,100", "98", "2"},
        // Nor is a number too large to hold, at either end of the range.
        LevelCase{"CoverTooLarge", 0, "100", "98", "2", "1e400", "1e400", "98", "2"},
        LevelCase{"InvertTooLarge", 1, "100", "", "2", "-1E+309", "100", "-1E+309", "2"},
        LevelCase{"DepthTooLarge", 2, "", "98", "", "2d999", "", "98", "2d999"},
        // Levels that can be held whose difference or sum cannot (1e308 less
        // -1e308, -1.7e308 under 1.7e308, 1.7e308 above 1.7e308) give no level: the derived cell
        // keeps what it showed.
        LevelCase{"DepthBetweenFarLevels", 0, "", "-1e308", "2", "1e308", kE308.c_str(), kMinusE308.c_str(),
                  "2.000"},
        LevelCase{"InvertUnderAFarCover", 2, "1.7e308", "", "", "-1.7e308", kE308x17.c_str(), "",
                  kMinusE308x17.c_str()},
        LevelCase{"CoverOverAFarInvert", 1, "", "", "1.7e308", "1.7e308", "", kE308x17.c_str(), kE308x17.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, ALevelThatIsNotANumberTurnsOrangeAndBackToWhiteWhenMended) {
    node(1, "MH1", "100", "200", "100", "98", "2", "MH1200");
    typeNode(gColNodeCoverLevel, 1, "abc");
    EXPECT_TRUE(orange(kNodesSheet, gColNodeCoverLevel, 1));
    EXPECT_EQ(nodeText(gColNodeDepth, 1), "2");  // untouched
    typeNode(gColNodeCoverLevel, 1, "100.5");
    EXPECT_FALSE(orange(kNodesSheet, gColNodeCoverLevel, 1));
    EXPECT_EQ(nodeText(gColNodeDepth, 1), "2.500");
    // A level derived into a cell that held no level mends it too.
    typeNode(gColNodeDepth, 1, "x");
    EXPECT_TRUE(orange(kNodesSheet, gColNodeDepth, 1));
    typeNode(gColNodeInvertLevel, 1, "98.5");
    EXPECT_EQ(nodeText(gColNodeDepth, 1), "2.000");
    EXPECT_FALSE(orange(kNodesSheet, gColNodeDepth, 1));
}

// A level that cannot be derived shows it: its cell turns orange, and white
// again once the levels give one.
TEST_F(HubTest, ALevelThatCannotBeDerivedTurnsOrangeUntilOneCanBe) {
    node(1, "MH1", "100", "200", "", "-1e308", "2", "MH1200");
    typeNode(gColNodeCoverLevel, 1, "1e308");
    EXPECT_EQ(nodeText(gColNodeDepth, 1), "2.000");
    EXPECT_TRUE(orange(kNodesSheet, gColNodeDepth, 1));
    typeNode(gColNodeInvertLevel, 1, "1e308");
    EXPECT_EQ(nodeText(gColNodeDepth, 1), "0.000");
    EXPECT_FALSE(orange(kNodesSheet, gColNodeDepth, 1));
}

TEST_F(HubTest, ALevelEditReachesThePipesAndTheirJunctions) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.5);
    const auto mh2 = addNode("MH2", 130, 140, 12.3, 10.75);
    const auto mh4 = addNode("MH4", 142, 76, 12.5, 11.0);
    const auto main = addPipe(mh1, mh2);
    (void)mh4;
    const std::int32_t junction = addJunction("J(MH2,20,MH1)", "MH4", main);
    RecalcSheet(*g, kPipesSheet);
    ASSERT_EQ(pipeText(gColPipeDownInlet, junction), "10.600");
    gNetworkModified = false;

    // The main pipe's down node goes 0.5 lower: its outlet level, gradient and
    // the junction's level on it follow.
    typeNode(gColNodeInvertLevel, mh1, "10");
    EXPECT_EQ(nodeText(gColNodeDepth, mh1), "2.000");
    EXPECT_EQ(pipeText(gColPipeDownOutlet, main), "10.000");
    EXPECT_EQ(pipeText(gColPipeDownInlet, junction), "10.300");  // 10 + 0.75 x 20/50
    EXPECT_EQ(pipeText(gColPipeGradient, main), "1:67");
    EXPECT_TRUE(gNetworkModified);
}

TEST_F(HubTest, RetypingInAnotherLetterCaseIsNoChange) {
    node(1, "MH1", "100", "200", "", "", "", "MH1200");
    typeNode(gColNodeType, 1, "mh1200");
    EXPECT_FALSE(gNetworkModified);
    EXPECT_EQ(hub->changes(), 0);
    // The library check still rewrites it as the library has it.
    EXPECT_EQ(nodeText(gColNodeType, 1), "MH1200");
}

TEST_F(HubTest, AnEditMarksTheNetworkModifiedOnce) {
    node(1, "MH1", "100", "200", "100", "98", "", "MH1200");
    typeNode(gColNodeEasting, 1, "101");
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(hub->edits(), 1);
    EXPECT_EQ(hub->changes(), 1);
    EXPECT_EQ(nodeText(gColNodeEasting, 1), "101.000");
    EXPECT_TRUE(hub->textBeforeEdit.empty());
}

TEST_F(HubTest, AModeOtherThanZeroAndOneDoesNothing) {
    node(1, "MH1", "100", "200", "100", "98");
    g->setText(kNodesSheet, gColNodeCoverLevel, 1, "50");
    hub->fpS_EditMode(gColNodeCoverLevel, 1, 2, true);
    EXPECT_EQ(nodeText(gColNodeCoverLevel, 1), "50");
    EXPECT_EQ(hub->edits(), 0);
    EXPECT_FALSE(gNetworkModified);
}

// ---- Nodes: positions -----------------------------------------------------------------

TEST_F(HubTest, MovingANodeByItsEastingMovesItsPipes) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
    const auto pipe = addPipe(mh1, mh2);
    ASSERT_EQ(pipeText(gColPipeLength, pipe), "30.001");
    typeNode(gColNodeNorthing, mh2, "140");
    EXPECT_EQ(pipeText(gColPipeLength, pipe), "40.001");
    EXPECT_EQ(pipeText(gColPipeGradient, pipe), "1:133");
    // A coordinate of -999 is a place like any other (a level of -999 would
    // be a missing one): written in the number format.
    typeNode(gColNodeEasting, mh2, "-999");
    EXPECT_EQ(nodeText(gColNodeEasting, mh2), "-999.000");
}

TEST_F(HubTest, ACoordinateThatIsNotANumberMovesNothing) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
    const auto pipe = addPipe(mh1, mh2);
    typeNode(gColNodeNorthing, mh2, "1x0");
    EXPECT_EQ(nodeText(gColNodeNorthing, mh2), "1x0");
    EXPECT_TRUE(orange(kNodesSheet, gColNodeNorthing, mh2));
    EXPECT_EQ(pipeText(gColPipeLength, pipe), "30.001");
}

TEST_F(HubTest, MovingANodeWithJunctionsUpstreamAsksAndCancelPutsItBack) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.5);
    const auto mh2 = addNode("MH2", 130, 140, 12.3, 10.75);
    addNode("MH4", 142, 76, 12.5, 11.0);
    const auto main = addPipe(mh1, mh2);
    addJunction("J(MH2,20,MH1)", "MH4", main);
    user.pushAnswer(vbCancel);
    typeNode(gColNodeEasting, mh1, "105");
    EXPECT_EQ(nodeText(gColNodeEasting, mh1), "100.000");
    ASSERT_EQ(user.boxes().size(), 1u);
    user.pushAnswer(vbYes);  // keep the distances
    typeNode(gColNodeEasting, mh1, "105");
    EXPECT_EQ(nodeText(gColNodeEasting, mh1), "105.000");
}

// A node with a junction upstream moved by a typed Easting or Northing, the
// junctions' angles kept (No): the main pipe turns about MH2 and the
// junction pipe about MH4 by the same angle, and the junction sits where the
// two cross. MH1 from (100,100): to (100,90) the crossing lies 22.209 from
// it, to (95,100) 27.814 (plane geometry worked in the test's notes: the
// junction pipe's direction (-30,40) turned by the main pipe's turn, met
// with the new main pipe).
struct ShiftCase {
    const char* name;
    bool northing;
    const char* typed;
    const char* junctionId;
};

class TypedShiftTest : public HubTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(TypedShiftTest, KeepingTheAnglesTurnsTheJunctions) {
    const ShiftCase& c = GetParam();
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.5);
    const auto mh2 = addNode("MH2", 130, 140, 12.3, 10.75);
    addNode("MH4", 142, 76, 12.5, 11.0);
    const auto main = addPipe(mh1, mh2);
    const auto junction = addJunction("J(MH2,20,MH1)", "MH4", main);
    user.pushAnswer(vbNo);  // keep the angles
    typeNode(c.northing ? gColNodeNorthing : gColNodeEasting, mh1, c.typed);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(pipeText(gColPipeDownId, junction), c.junctionId);
}

INSTANTIATE_TEST_SUITE_P(Hub, TypedShiftTest,
                         ::testing::Values(ShiftCase{"Northing", true, "90", "J(MH2,22.209,MH1)"},
                                           ShiftCase{"Easting", false, "95", "J(MH2,27.814,MH1)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Nodes: ID ----------------------------------------------------------------------------

TEST_F(HubTest, ANewNodeIdReachesPipesJunctionIdsAndComponentRows) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.5);
    const auto mh2 = addNode("MH2", 130, 140, 12.3, 10.75);
    addNode("MH4", 142, 76, 12.5, 11.0);
    const auto main = addPipe(mh1, mh2);
    const std::int32_t junction = addJunction("J(MH2,20.0,MH1)", "MH4", main);
    RecalcSheet(*g, kNodeCompSheet, false);
    RecalcSheet(*g, kPipeCompSheet, false);

    typeNode(gColNodeId, mh1, "inlet,a");
    EXPECT_EQ(nodeText(gColNodeId, mh1), "inlet,a");
    EXPECT_EQ(pipeText(gColPipeDownId, main), "inlet,a");
    EXPECT_FALSE(orange(kPipesSheet, gColPipeDownId, main));
    // The junction ID keeps its distance as it was; the comma is quoted.
    EXPECT_EQ(pipeText(gColPipeDownId, junction), "J(MH2,20.0,\"INLET,A\")");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompId, FindNodeCompRow(*g, "INLET,A")), "INLET,A");
    EXPECT_LT(FindNodeCompRow(*g, "MH1"), 1);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, FindPipeCompRow(*g, guidOf(main))), "INLET,A~MH2");
    // The junction still finds its level on the renamed main pipe.
    RecalcSheet(*g, kPipesSheet);
    EXPECT_EQ(pipeText(gColPipeDownInlet, junction), "10.600");
}

// A pipe typed with the ID of a node not yet on the sheet finds its node
// when a node is given that ID, and is measured then.
TEST_F(HubTest, APipeNamingANodeNotYetThereIsMeasuredWhenTheNodeTakesTheId) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto mh2 = addNode("MH2", 100, 140, 12.0, 10.4);
    const auto mh3 = addNode("MH3", 100, 130, 12.0, 10.3);
    const auto pipe = addPipe(mh1, mh3);
    ASSERT_EQ(pipe, 1);
    ASSERT_EQ(pipeText(gColPipeLength, pipe), "30.001");
    typePipe(gColPipeUpId, pipe, "MH5");
    EXPECT_TRUE(orange(kPipesSheet, gColPipeUpId, pipe));
    // sqrt(40^2 + 0.4^2) = 40.002
    typeNode(gColNodeId, mh2, "MH5");
    EXPECT_FALSE(orange(kPipesSheet, gColPipeUpId, pipe));
    EXPECT_EQ(pipeText(gColPipeUpId, pipe), "MH5");
    EXPECT_EQ(pipeText(gColPipeLength, pipe), "40.002");
    EXPECT_EQ(pipeText(gColPipeGradient, pipe), "1:100");
}

TEST_F(HubTest, ADuplicateIdIsMadeUniqueAndThePipesTakeTheUniqueOne) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.5);
    const auto mh2 = addNode("MH2", 130, 140, 12.3, 10.75);
    const auto pipe = addPipe(mh1, mh2);
    typeNode(gColNodeId, mh1, "MH2");
    EXPECT_EQ(nodeText(gColNodeId, mh1), "MH2_A");
    EXPECT_EQ(pipeText(gColPipeDownId, pipe), "MH2_A");
    EXPECT_EQ(pipeText(gColPipeUpId, pipe), "MH2");
}

TEST_F(HubTest, PipesKeepAnIdThatAnotherNodeStillHolds) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.5);
    const auto mh2 = addNode("MH2", 130, 140, 12.3, 10.75);
    const auto pipe = addPipe(mh1, mh2);
    // A duplicate MH1 typed straight into the sheet, then renamed.
    const std::int32_t dup = 3;
    node(dup, "MH1", "10", "10");
    typeNode(gColNodeId, dup, "MH9");
    EXPECT_EQ(pipeText(gColPipeDownId, pipe), "MH1");
}

// A node given its first ID gets a Node Components row of its own below the
// others; the rows of the other nodes keep their IDs.
TEST_F(HubTest, ANodeNamedForTheFirstTimeGetsAComponentsRowOfItsOwn) {
    addNode("MH1", 451000, 286000, 52.3, 50.0);
    addNode("MH2", 451000, 286030, 51.9, 50.3);
    RecalcSheet(*g, kNodeCompSheet, false);
    const std::int32_t first = FindNodeCompRow(*g, "MH1");
    ASSERT_EQ(first, 1);
    node(3, "", "451000", "286060", "51.400", "50.600", "", "MH1200");
    typeNode(gColNodeId, 3, "mh3");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompId, first), "MH1");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompId, 3), "MH3");
    EXPECT_EQ(FindNodeCompRow(*g, "MH3"), 3);
}

// ---- Nodes: types, rotation and cover angle -----------------------------------------------

TEST_F(HubTest, ATypeReachesTheNodeComponentsRowWhichIsAddedWhenMissing) {
    node(1, "MH1", "100", "200", "100", "98", "2", "");
    typeNode(gColNodeType, 1, "mh1200");
    const std::int32_t comp = FindNodeCompRow(*g, "MH1");
    ASSERT_GT(comp, 0);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompType, comp), "MH1200");
    EXPECT_EQ(nodeText(gColNodeType, 1), "MH1200");
    typeNode(gColNodeType, 1, "NOSUCH");
    EXPECT_TRUE(orange(kNodesSheet, gColNodeType, 1));
}

struct RotationCase {
    const char* name;
    const char* type;
    const char* typed;
    const char* want;
    bool orange;
};

class RotationTest : public HubTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, RotationCell) {
    const RotationCase& c = GetParam();
    node(1, "MH1", "100", "200", "100", "98", "", c.type);
    // (The grid refuses to start editing a circular node's rotation; the
    // hub empties one given by any other way.)
    hub->commitEdit(kNodesSheet, gColNodeRotation, 1, c.typed);
    EXPECT_EQ(nodeText(gColNodeRotation, 1), c.want);
    EXPECT_EQ(orange(kNodesSheet, gColNodeRotation, 1), c.orange);
}

INSTANTIATE_TEST_SUITE_P(
    Hub, RotationTest,
    ::testing::Values(RotationCase{"Degrees", "BOX", "12.5", "012\xB0" "30'00.0", false},
                      RotationCase{"Masked", "BOX", "045'30'15.0", "045\xB0" "30'15.0", false},
                      RotationCase{"ZeroEmpties", "BOX", "0", "", false},
                      RotationCase{"CircularEmpties", "MH1200", "12.5", "", false},
                      RotationCase{"UnknownTypeEmpties", "NOSUCH", "12.5", "", false},
                      RotationCase{"UnreadableKept", "BOX", "12x", "12x", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, ARotationMendedLosesItsMarkAndTheChambersPipesFollowIt) {
    const auto box = addNode("BX1", 100, 100, 12.0, 10.0, "BOX");
    const auto mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
    addPipe(box, mh2);
    RecalcSheet(*g, kPipeCompSheet, false);
    const std::string before(g->text(kPipeCompSheet, gColPipeCompMakeUp, 1));
    typeNode(gColNodeRotation, box, "12x");
    EXPECT_TRUE(orange(kNodesSheet, gColNodeRotation, box));
    typeNode(gColNodeRotation, box, "45");
    EXPECT_EQ(nodeText(gColNodeRotation, box), "045\xB0" "00'00.0");
    EXPECT_FALSE(orange(kNodesSheet, gColNodeRotation, box));
    // The pipe meets the turned chamber's wall elsewhere: its make-up length
    // is the one a whole recalculation gives.
    const std::vector<std::string> edited = test::SheetCells(*g);
    RecalcSheet(*g, kPipeCompSheet, false);
    EXPECT_EQ(test::CellDifferences(edited, test::SheetCells(*g)), "");
    EXPECT_NE(std::string(g->text(kPipeCompSheet, gColPipeCompMakeUp, 1)), before);
}

// A rotation left unreadable on a box chamber is orange; once the node is a
// round chamber, a rotation typed there is emptied and the mark goes.
TEST_F(HubTest, ARotationEmptiedOnARoundChamberLosesItsMark) {
    node(1, "MH1", "100", "200", "100", "98", "", "BOX");
    hub->commitEdit(kNodesSheet, gColNodeRotation, 1, "12x");
    ASSERT_TRUE(orange(kNodesSheet, gColNodeRotation, 1));
    g->setText(kNodesSheet, gColNodeType, 1, "MH1200");
    hub->commitEdit(kNodesSheet, gColNodeRotation, 1, "12.5");
    EXPECT_EQ(nodeText(gColNodeRotation, 1), "");
    EXPECT_FALSE(orange(kNodesSheet, gColNodeRotation, 1));
}

TEST_F(HubTest, ACoverAngleKeepsItsTextAndZeroEmptiesIt) {
    node(1, "MH1", "100", "200", "100", "98", "", "BOX");
    typeNode(gColNodeCoverAngle, 1, "45");
    EXPECT_EQ(nodeText(gColNodeCoverAngle, 1), "45");
    typeNode(gColNodeCoverAngle, 1, "0");
    EXPECT_EQ(nodeText(gColNodeCoverAngle, 1), "");
    // An angle that cannot be read is kept and marked; mended, the mark goes.
    typeNode(gColNodeCoverAngle, 1, "12x");
    EXPECT_EQ(nodeText(gColNodeCoverAngle, 1), "12x");
    EXPECT_TRUE(orange(kNodesSheet, gColNodeCoverAngle, 1));
    typeNode(gColNodeCoverAngle, 1, "30");
    EXPECT_EQ(nodeText(gColNodeCoverAngle, 1), "30");
    EXPECT_FALSE(orange(kNodesSheet, gColNodeCoverAngle, 1));
}

// A number too large to hold, put into any number cell the way Replace All
// and the dialogs put their values (commitEdit), and as the user types it:
// the hub goes on, the cell keeps the text and shows it for what it is.
// A comma is a decimal comma ("12,5" meant as 12.5) as often as digit
// grouping: neither is taken, as 125 or 1234.5 would be, but kept and marked.
TEST_F(HubTest, ANumberTooLargeToHoldOrWrittenWithACommaIsKeptAndMarkedInEveryNumberColumn) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
    const auto pipe = addPipe(mh1, mh2);
    RecalcSheet(*g, kNodeCompSheet, false);
    struct Case {
        int sheet;
        std::int32_t col;
        std::int32_t row;
    };
    const Case cases[] = {
        {kNodesSheet, gColNodeEasting, mh1},      {kNodesSheet, gColNodeNorthing, mh1},
        {kNodesSheet, gColNodeCoverLevel, mh2},   {kNodesSheet, gColNodeInvertLevel, mh2},
        {kNodesSheet, gColNodeDepth, mh1},        {kPipesSheet, gColPipeDownInlet, pipe},
        {kPipesSheet, gColPipeRadius, pipe},      {kPipesSheet, gColPipeDownOffset, pipe},
        {kPipesSheet, gColPipeUpOffset, pipe},
    };
    for (const bool typed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.sheet) + ":" + std::to_string(c.col) + (typed ? " typed" : " committed"));
            const std::string before = g->text(c.sheet, c.col, c.row);
            for (const std::string& big : {std::string(typed ? "-1.8e308" : "1e400"), std::string("12,5"),
                                          std::string("1,234.5")}) {
                SCOPED_TRACE(big);
                if (typed) {
                    g->setActiveSheet(c.sheet);
                    ASSERT_NO_THROW(ASSERT_TRUE(g->userEditCell(c.col, c.row, big)));
                } else {
                    ASSERT_NO_THROW(ASSERT_TRUE(hub->commitEdit(c.sheet, c.col, c.row, big)));
                }
                EXPECT_EQ(g->text(c.sheet, c.col, c.row).str(), big);
                EXPECT_TRUE(orange(c.sheet, c.col, c.row));
                // Put back, the value is read and formatted again.
                ASSERT_TRUE(hub->commitEdit(c.sheet, c.col, c.row, before));
                EXPECT_FALSE(orange(c.sheet, c.col, c.row));
            }
        }
    }
    // The pipe was worked out from its nodes' own values throughout.
    EXPECT_EQ(pipeText(gColPipeLength, pipe), "30.001");
}

// ---- Pipes ----------------------------------------------------------------------------------

class PipeHubTest : public HubTest {
protected:
    std::int32_t mh1 = 0, mh2 = 0, box = 0, pipe = 0;
    void SetUp() override {
        HubTest::SetUp();
        mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
        mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
        box = addNode("BX1", 130, 130, 12.0, 10.6, "BOX");
        pipe = addPipe(mh1, mh2);
        RecalcSheet(*g, kNodeCompSheet, false);
        gNetworkModified = false;
    }
};

TEST_F(PipeHubTest, AnOffsetOutsideTheChamberIsRefusedAndTheOldValueComesBack) {
    typePipe(gColPipeDownOffset, pipe, "0.25");
    EXPECT_EQ(pipeText(gColPipeDownOffset, pipe), "0.250");
    user.pushAnswer(vbOK);
    typePipe(gColPipeDownOffset, pipe, "5");
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "New offset exceeds acceptable manhole dimensions.");
    EXPECT_EQ(user.boxes()[0].title, "Error with value");
    EXPECT_EQ(pipeText(gColPipeDownOffset, pipe), "0.250");
    typePipe(gColPipeDownOffset, pipe, "0");
    EXPECT_EQ(pipeText(gColPipeDownOffset, pipe), "");
}

// A refused offset changes nothing else: MH2 has two outlets, P300 to MH1
// (its Outlet Dia. 0.3, the first on the sheet) and P150 to BX1; refusing
// an offset of the P150 must not write that pipe's size into MH2's row.
TEST_F(PipeHubTest, ARefusedOffsetLeavesEveryOtherCellAsItWas) {
    const auto second = addPipe(box, mh2, "P150");
    RecalcAllSheets(*g);
    const std::vector<std::string> before = test::SheetCells(*g);
    user.pushAnswer(vbOK);
    typePipe(gColPipeUpOffset, second, "5");
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(test::CellDifferences(before, test::SheetCells(*g)), "");
}

// Leaving a Pipes cell unchanged gives the row a GUID only once both of its
// ends are named.
TEST_F(PipeHubTest, AnUnchangedCellGivesAGuidOnlyToARowWithBothEnds) {
    const std::int32_t row = 2;
    g->setText(kPipesSheet, gColPipeDownId, row, "MH2");
    ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeType, row, ""));
    EXPECT_EQ(guidOf(row), "");
    g->setText(kPipesSheet, gColPipeUpId, row, "BX1");
    ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeType, row, ""));
    EXPECT_FALSE(guidOf(row).empty());
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(PipeHubTest, AnOffsetThatIsNotANumberIsKeptAndMarked) {
    typePipe(gColPipeUpOffset, pipe, "left");
    EXPECT_EQ(pipeText(gColPipeUpOffset, pipe), "left");
    EXPECT_TRUE(orange(kPipesSheet, gColPipeUpOffset, pipe));
    EXPECT_EQ(pipeText(gColPipeLength, pipe), "30.001");
}

TEST_F(PipeHubTest, ARadiusOfZeroIsEmptiedAfterTheStraightPipeIsComputed) {
    typePipe(gColPipeRadius, pipe, "20");
    EXPECT_EQ(pipeText(gColPipeRadius, pipe), "20.000");
    EXPECT_NE(pipeText(gColPipeLength, pipe), "30.001");
    typePipe(gColPipeRadius, pipe, "0");
    EXPECT_EQ(pipeText(gColPipeRadius, pipe), "");
    EXPECT_EQ(pipeText(gColPipeLength, pipe), "30.001");
}

TEST_F(PipeHubTest, ATypeReachesTheUpNodesOutletDiameter) {
    const std::int32_t comps = g->dataRowCnt(kNodeCompSheet);
    typePipe(gColPipeType, pipe, "p150");
    EXPECT_EQ(pipeText(gColPipeType, pipe), "P150");
    const std::int32_t comp = FindNodeCompRow(*g, "MH2");
    EXPECT_EQ(Val(text(kNodeCompSheet, gColNodeCompOutletDia, comp)), 0.15);
    EXPECT_EQ(g->dataRowCnt(kNodeCompSheet), comps);  // the node's own row, no other
    EXPECT_TRUE(gNetworkModified);
}

// Each end's offset is checked against the chamber at that end. A pipe from
// BX1 north to MH7: BOX is 1.2 wide east-west, so the down end moved 0.5
// sideways stays inside its 0.6 half width; MH1200 is round, 1.2 across,
// and 0.5 with the P300's half bore of 0.15 passes its 0.6 radius.
TEST_F(PipeHubTest, EachOffsetIsCheckedAgainstTheChamberAtItsOwnEnd) {
    const auto north = addNode("MH7", 130, 160, 12.0, 10.9);
    const auto row = addPipe(box, north);
    typePipe(gColPipeDownOffset, row, "0.5");
    EXPECT_EQ(pipeText(gColPipeDownOffset, row), "0.500");
    EXPECT_TRUE(user.boxes().empty());
    user.pushAnswer(vbOK);
    typePipe(gColPipeUpOffset, row, "0.5");
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "New offset exceeds acceptable manhole dimensions.");
    EXPECT_EQ(pipeText(gColPipeUpOffset, row), "");
    typePipe(gColPipeUpOffset, row, "0.45");
    EXPECT_EQ(pipeText(gColPipeUpOffset, row), "0.450");
    EXPECT_EQ(user.boxes().size(), 1u);
}

TEST_F(PipeHubTest, TheSameIdAtBothEndsIsNotComputed) {
    const std::string length = pipeText(gColPipeLength, pipe);
    typePipe(gColPipeUpId, pipe, "mh1");
    EXPECT_EQ(pipeText(gColPipeLength, pipe), length);
    // A new up node is computed and gets its component row's Down~Up.
    typePipe(gColPipeUpId, pipe, "BX1");
    EXPECT_EQ(pipeText(gColPipeUpOutlet, pipe), "10.600");
    EXPECT_EQ(pipeText(gColPipeLength, pipe), "42.431");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, FindPipeCompRow(*g, guidOf(pipe))), "MH1~BX1");
}

TEST_F(PipeHubTest, APipeTypedIntoTheSheetGetsItsGuidAndComponentRow) {
    const std::int32_t row = 2;
    typePipe(gColPipeDownId, row, "MH2");
    EXPECT_FALSE(guidOf(row).empty());
    EXPECT_LT(FindPipeCompRow(*g, guidOf(row)), 1);
    typePipe(gColPipeUpId, row, "BX1");
    EXPECT_GT(FindPipeCompRow(*g, guidOf(row)), 0);
    EXPECT_EQ(pipeText(gColPipeLength, row), "30.001");
}

TEST_F(PipeHubTest, AnUnknownEndTurnsOrange) {
    typePipe(gColPipeUpId, pipe, "NOWHERE");
    EXPECT_TRUE(orange(kPipesSheet, gColPipeUpId, pipe));
}

// ---- Component sheets ---------------------------------------------------------------------

class CompHubTest : public HubTest {
protected:
    std::int32_t comp = 0;
    void SetUp() override {
        HubTest::SetUp();
        const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
        const auto mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
        addPipe(mh1, mh2);
        RecalcSheet(*g, kNodeCompSheet, false);
        RecalcSheet(*g, kPipeCompSheet, false);
        comp = FindNodeCompRow(*g, "MH1");
        ASSERT_GT(comp, 0);
    }
};

TEST_F(CompHubTest, RingCountsAreWholeAndZeroEmpties) {
    const std::int32_t col = gColsNodeCompChamberRings.front();
    type(kNodeCompSheet, col, comp, "2.6");
    EXPECT_EQ(text(kNodeCompSheet, col, comp), "3");
    type(kNodeCompSheet, col, comp, "0");
    EXPECT_EQ(text(kNodeCompSheet, col, comp), "");
}

TEST_F(CompHubTest, AnEmptiedCoverDepthIsZeroAndFirstRingAdjustZeroEmpties) {
    type(kNodeCompSheet, gColNodeCompCoverDepth, comp, "");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, comp), "0.000");
    type(kNodeCompSheet, gColNodeCompFirstRingAdjust, comp, "0");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompFirstRingAdjust, comp), "");
}

TEST_F(CompHubTest, MakeUpTurnsOrangeWhenTheRingsDoNotFit) {
    const std::int32_t col = gColsNodeCompChamberRings.back();
    type(kNodeCompSheet, col, comp, "50");
    EXPECT_LT(Val(text(kNodeCompSheet, gColNodeCompMakeUp, comp)), 0);
    EXPECT_TRUE(orange(kNodeCompSheet, gColNodeCompMakeUp, comp));
    type(kNodeCompSheet, col, comp, "");
    EXPECT_FALSE(orange(kNodeCompSheet, gColNodeCompMakeUp, comp));
}

// An edit of any cell of a Node Components row gives the row the sheet's
// cell formats again: a Taper Depth that had become a plain text cell (as on
// a row written past the sheet's layout) is a right-aligned number cell of
// three decimals once a ring count of the row is typed.
TEST_F(CompHubTest, AnEditGivesTheRowItsCellFormatsAgain) {
    const CellRange taper = CellRange::cell(gColNodeCompTaperDepth, comp);
    g->setCellType(kNodeCompSheet, taper, CellType::Edit);
    g->setHAlign(kNodeCompSheet, taper, HAlign::Left);
    ASSERT_TRUE(hub->commitEdit(kNodeCompSheet, gColsNodeCompChamberRings.front(), comp, "2"));
    EXPECT_EQ(g->cellType(kNodeCompSheet, gColNodeCompTaperDepth, comp), CellType::Number);
    EXPECT_EQ(g->decimals(kNodeCompSheet, gColNodeCompTaperDepth, comp), 3);
    EXPECT_EQ(g->hAlign(kNodeCompSheet, gColNodeCompTaperDepth, comp), HAlign::Right);
}

TEST_F(CompHubTest, PipeItemsOfZeroAreEmptiedAndTextIsKeptAndMarked) {
    const std::int32_t row = 1;
    const std::int32_t item = gColsPipeCompItems.front();
    type(kPipeCompSheet, item, row, "0");
    EXPECT_EQ(text(kPipeCompSheet, item, row), "");
    type(kPipeCompSheet, item, row, "two");
    EXPECT_EQ(text(kPipeCompSheet, item, row), "two");
    EXPECT_TRUE(orange(kPipeCompSheet, item, row));
    // Committed as the Delete key commits, the last sheet's cell takes the
    // same steps.
    EXPECT_TRUE(hub->commitEdit(kPipeCompSheet, item, row, "0"));
    EXPECT_EQ(text(kPipeCompSheet, item, row), "");
    EXPECT_FALSE(orange(kPipeCompSheet, item, row));
    // A free-text Others column keeps its text.
    if (!gColsPipeCompOthers.empty()) {
        type(kPipeCompSheet, gColsPipeCompOthers.front(), row, "bend here");
        EXPECT_EQ(text(kPipeCompSheet, gColsPipeCompOthers.front(), row), "bend here");
    }
}

TEST_F(CompHubTest, APipeWhoseItemsAreLongerThanItShowsANegativeMakeUp) {
    const std::int32_t row = 1;
    std::int32_t quantity = 0;
    for (std::size_t k = 0; k < gColsPipeCompItems.size(); ++k)
        if (gPipeCompItemCodes[k] == 0) quantity = gColsPipeCompItems[k];
    ASSERT_GT(quantity, 0);
    type(kPipeCompSheet, quantity, row, "100");
    EXPECT_TRUE(orange(kPipeCompSheet, gColPipeCompMakeUp, row));
    EXPECT_LT(Val(text(kPipeCompSheet, gColPipeCompMakeUp, row)), 0);
}

// What a typed value becomes on the two component sheets (format "0.000").
// Ring and landing counts are whole numbers; Others and First Ring Adjust
// are lengths that are empty when 0; the depth columns always hold a
// length; a make-up item of the Pipe Components sheet takes its column's
// decimal places and is empty when 0 or emptied.
struct CompCellCase {
    const char* name;
    int sheet;
    std::int32_t (*column)();
    const char* typed;
    const char* want;
};

void PrintTo(const CompCellCase& c, std::ostream* os) { *os << c.name; }

class CompCellTest : public CompHubTest, public ::testing::WithParamInterface<CompCellCase> {};

TEST_P(CompCellTest, TypedValueIsNormalised) {
    const CompCellCase& c = GetParam();
    const std::int32_t col = c.column();
    ASSERT_GT(col, 0);
    const std::int32_t row = c.sheet == kNodeCompSheet ? comp : 1;
    ASSERT_TRUE(hub->commitEdit(c.sheet, col, row, c.typed));
    EXPECT_EQ(text(c.sheet, col, row), c.want);
}

std::int32_t FirstChamberRing() { return gColsNodeCompChamberRings.empty() ? 0 : gColsNodeCompChamberRings.front(); }
std::int32_t LastChamberRing() { return gColsNodeCompChamberRings.empty() ? 0 : gColsNodeCompChamberRings.back(); }
std::int32_t FirstOther() { return gColsNodeCompOthers.empty() ? 0 : gColsNodeCompOthers.front(); }
std::int32_t LastOther() { return gColsNodeCompOthers.empty() ? 0 : gColsNodeCompOthers.back(); }
std::int32_t TaperDepth() { return gColNodeCompTaperDepth; }
std::int32_t FirstRingAdjust() { return gColNodeCompFirstRingAdjust; }
// The Pipe Components item that counts whole items (0 decimal places).
std::int32_t QuantityItem() {
    for (std::size_t k = 0; k < gColsPipeCompItems.size() && k < gPipeCompItemCodes.size(); ++k)
        if (gPipeCompItemCodes[k] == 0) return gColsPipeCompItems[k];
    return 0;
}

INSTANTIATE_TEST_SUITE_P(
    Hub, CompCellTest,
    ::testing::Values(CompCellCase{"RingRoundsToWhole", kNodeCompSheet, FirstChamberRing, "2.6", "3"},
                      CompCellCase{"RingZeroEmpties", kNodeCompSheet, FirstChamberRing, "0", ""},
                      CompCellCase{"LastRingRoundsToWhole", kNodeCompSheet, LastChamberRing, "1.6", "2"},
                      CompCellCase{"OtherIsALength", kNodeCompSheet, FirstOther, "0.5", "0.500"},
                      CompCellCase{"LastOtherIsALength", kNodeCompSheet, LastOther, "0.35", "0.350"},
                      CompCellCase{"OtherZeroEmpties", kNodeCompSheet, FirstOther, "0", ""},
                      CompCellCase{"TaperDepthIsALength", kNodeCompSheet, TaperDepth, "0.25", "0.250"},
                      CompCellCase{"AdjustIsALength", kNodeCompSheet, FirstRingAdjust, "0.1", "0.100"},
                      CompCellCase{"ItemWhole", kPipeCompSheet, QuantityItem, "2", "2"},
                      CompCellCase{"ItemEmptiedStaysEmpty", kPipeCompSheet, QuantityItem, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- edits made for the user --------------------------------------------------------------

// A pipe's end retyped: the node it left, the node it reaches and a junction
// pipe's own level follow, and the sheets end as a whole recalculation leaves
// them. On the street, MH2 <- MH3 (P300) is MH3's outlet; once it starts at
// SA instead, or has no up end, MH3 is left with MH3 <- MH4 (P150) entering
// it: Outlet Dia. [0.150]. The junction pipe from SA, moved to start at MH4,
// leaves SA without a pipe: [0.000]. Its junction point moved from 10 m to
// 5 m up MH2 <- MH3 from MH2 (invert 50.080; MH3 50.120; 25 m apart), it is
// levelled at 50.080 + 0.040 x 5 / 25 = 50.088 (it was 50.096), and is
// sqrt(7.5² + 18² + (50.700 - 50.088)²) = 19.510 long.
struct PipeEndCase {
    const char* name;
    bool junctionRow;  // else the chain pipe MH2 <- MH3
    bool upEnd;        // else the down end
    const char* typed;
    const char* nodeId;  // whose Outlet Dia. is checked ("": the junction pipe's levels)
    const char* want;
    bool asWhole;  // the sheets compared with a whole recalculation
};

void PrintTo(const PipeEndCase& c, std::ostream* os) { *os << c.name; }

class PipeEndEditTest : public test::StreetTest, public ::testing::WithParamInterface<PipeEndCase> {};

TEST_P(PipeEndEditTest, TheNodesLeftAndReachedAndTheJunctionLevelFollow) {
    const PipeEndCase& c = GetParam();
    buildStreet(kLengthInnerWalls);
    const std::int32_t row = c.junctionRow ? junction : chain[1];
    ASSERT_EQ(pipeText(gColPipeDownInlet, junction), "50.096");
    ASSERT_TRUE(typePipe(c.upEnd ? gColPipeUpId : gColPipeDownId, row, c.typed));
    if (*c.nodeId) {
        const std::int32_t nc = FindNodeCompRow(*g, c.nodeId);
        ASSERT_GT(nc, 0);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompOutletDia, nc), c.want);
    } else {
        EXPECT_EQ(pipeText(gColPipeDownInlet, junction), c.want);
        EXPECT_EQ(pipeText(gColPipeLength, junction), "19.510");
    }
    if (!c.asWhole) return;
    const std::vector<std::string> edited = test::SheetCells(*g);
    RecalcAllSheets(*g);
    EXPECT_EQ(test::CellDifferences(edited, test::SheetCells(*g)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Hub, PipeEndEditTest,
    ::testing::Values(PipeEndCase{"UpEndMovedToAnotherNode", false, true, "SA", "MH3", "[0.150]", true},
                      PipeEndCase{"UpEndEmptied", false, true, "", "MH3", "[0.150]", false},
                      PipeEndCase{"JunctionPipesUpEndMoved", true, true, "MH4", "SA", "[0.000]", true},
                      PipeEndCase{"JunctionPointMoved", true, false, "J(MH3,5,MH2)", "", "50.088", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A main pipe's end retyped: the junction pipes on it name it by its up node
// and its down end, so they follow the new end (distance kept), and a
// junction pipe on one of those follows its new junction ID; a junction pipe
// on another pipe, an edit in letter case only and an emptied end change
// none. On the street: SA joins MH2 <- MH3 10 m from MH2 by J(MH3,10,MH2),
// SB joins that junction pipe 8 m along it, and SC joins MH3 <- MH4.
struct JunctionFollowCase {
    const char* name;
    bool upEnd;
    const char* typed;
    const char* wantJunction;
    const char* wantOnJunction;
};

void PrintTo(const JunctionFollowCase& c, std::ostream* os) { *os << c.name; }

class JunctionFollowTest : public test::StreetTest, public ::testing::WithParamInterface<JunctionFollowCase> {};

TEST_P(JunctionFollowTest, JunctionPipesFollowTheEndOfTheirMainPipe) {
    const JunctionFollowCase& c = GetParam();
    buildStreet(kLengthInnerWalls);
    addNode("SB", 451262.5, 286430, 52.70, 50.85);
    addNode("SC", 451287.5, 286385, 52.65, 50.80);
    const std::int32_t onJunction = addJunction("J(SA,8,J(MH3,10,MH2))", "SB", junction);
    const std::int32_t elsewhere = addJunction("J(MH4,5,MH3)", "SC", chain[2]);
    RecalcAllSheets(*g);
    ASSERT_EQ(pipeText(gColPipeDownId, junction), "J(MH3,10,MH2)");

    ASSERT_TRUE(typePipe(c.upEnd ? gColPipeUpId : gColPipeDownId, chain[1], c.typed));
    EXPECT_EQ(pipeText(gColPipeDownId, junction), c.wantJunction);
    EXPECT_EQ(pipeText(gColPipeDownId, onJunction), c.wantOnJunction);
    EXPECT_EQ(pipeText(gColPipeDownId, elsewhere), "J(MH4,5,MH3)");
    // Their Pipe Components rows carry the new names.
    const auto downUp = [&](std::int32_t row) {
        const std::int32_t comp = FindPipeCompRow(*g, guidOf(row));
        return comp > 0 ? text(kPipeCompSheet, gColPipeCompDownUp, comp) : std::string("no row");
    };
    EXPECT_EQ(downUp(junction), std::string(c.wantJunction) + "~SA");
    EXPECT_EQ(downUp(onJunction), std::string(c.wantOnJunction) + "~SB");
    // Each still joins the pipe it joined.
    EXPECT_EQ(pipeText(gColPipeConnectsTo, junction), guidOf(chain[1]));
    EXPECT_EQ(pipeText(gColPipeConnectsTo, onJunction), guidOf(junction));
    // And stand where a whole recalculation puts them on the pipe's new
    // line, the junction pipe on the junction pipe too. (A pipe left with an
    // end emptied is measured again only once it has both.)
    if (*c.typed != '\0') test::ExpectSheetsAsWholeRecalculation(*g, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Hub, JunctionFollowTest,
    ::testing::Values(
        JunctionFollowCase{"DownEndToAnotherNode", false, "MH1", "J(MH3,10,MH1)", "J(SA,8,\"J(MH3,10,MH1)\")"},
        JunctionFollowCase{"UpEndToAnotherNode", true, "MH4", "J(MH4,10,MH2)", "J(SA,8,\"J(MH4,10,MH2)\")"},
        JunctionFollowCase{"DownEndInOtherCase", false, "mh2", "J(MH3,10,MH2)", "J(SA,8,J(MH3,10,MH2))"},
        JunctionFollowCase{"UpEndInOtherCase", true, "mh3", "J(MH3,10,MH2)", "J(SA,8,J(MH3,10,MH2))"},
        JunctionFollowCase{"DownEndEmptied", false, "", "J(MH3,10,MH2)", "J(SA,8,J(MH3,10,MH2))"},
        JunctionFollowCase{"UpEndEmptied", true, "", "J(MH3,10,MH2)", "J(SA,8,J(MH3,10,MH2))"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, ACommittedEditRunsTheHubAndRefusesLockedCells) {
    node(1, "MH1", "100", "200", "100", "", "", "MH1200");
    EXPECT_TRUE(hub->commitEdit(kNodesSheet, gColNodeDepth, 1, "1.5"));
    EXPECT_EQ(nodeText(gColNodeInvertLevel, 1), "98.500");
    EXPECT_TRUE(gNetworkModified);
    LockPipeCalcColumns(*g);
    EXPECT_FALSE(hub->commitEdit(kPipesSheet, gColPipeLength, 1, "5"));
    EXPECT_FALSE(hub->commitEdit(kPipesSheet, 0, 1, "5"));
}

TEST_F(HubTest, ABatchRecalculatesOnceAtItsEnd) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
    const auto pipe = addPipe(mh1, mh2);
    {
        WorksheetEditHub::Batch batch(*hub);
        hub->commitEdit(kNodesSheet, gColNodeInvertLevel, mh1, "9");
        hub->commitEdit(kNodesSheet, gColNodeInvertLevel, mh2, "9.5");
        // Not yet: the Pipes sheet is recalculated when the batch ends.
        EXPECT_EQ(pipeText(gColPipeDownOutlet, pipe), "10.000");
    }
    EXPECT_EQ(pipeText(gColPipeDownOutlet, pipe), "9.000");
    EXPECT_EQ(pipeText(gColPipeUpOutlet, pipe), "9.500");
    // A pipe edit in a batch: the component rows of the nodes it reaches,
    // the first row's among them, stand as a whole recalculation leaves
    // them. MH1 (row 1) has no outlet pipe, so its Outlet Dia. shows its
    // largest inlet's bore in brackets: its only inlet, a P150 (0.150
    // inside), then none once that pipe is moved to MH3.
    ASSERT_EQ(FindNodeCompRow(*g, "MH1"), 1);
    addNode("MH3", 90, 95, 12.1, 9.8);
    RecalcSheet(*g, kNodeCompSheet, false);
    hub->commitEdit(kPipesSheet, gColPipeType, pipe, "P150");
    const std::string inletBefore(text(kNodeCompSheet, gColNodeCompOutletDia, 1));
    {
        WorksheetEditHub::Batch batch(*hub);
        hub->commitEdit(kPipesSheet, gColPipeDownId, pipe, "MH3");
    }
    ASSERT_EQ(inletBefore, "[0.150]");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompOutletDia, 1), "[0.000]");
    test::ExpectSheetsAsWholeRecalculation(*g, "a pipe edit in a batch");
}

// ---- the plan's symbols ---------------------------------------------------------------

// The hub on the main window's grid, the plan's painter recording the
// symbols it is asked to draw.
class HubOnPlanTest : public test::AppTest {
protected:
    struct Symbol {
        std::string what;
        double e, n, angle;
        PlanPainter::Pen pen;
    };
    struct Painter : PlanPainter {
        std::vector<Symbol> drawn;
        void drawPipeRow(const Grid&, std::int32_t) override {}
        void drawPipe(double, double, double, double, std::string_view, Pen, double, std::string_view,
                      std::string_view) override {}
        void drawNode(double e, double n, std::string_view, double rotation, Pen pen) override {
            drawn.push_back({"node", e, n, rotation, pen});
        }
        void drawNodeCover(double e, double n, std::string_view, std::string_view, double, double coverAngle,
                           std::string_view, Pen pen) override {
            drawn.push_back({"cover", e, n, coverAngle, pen});
        }
    } painter;
    std::function<PlanPainter*(MainWindowState&)> keptPainter;
    std::unique_ptr<WorksheetEditHub> hub;
    std::int32_t row = 0;

    void SetUp() override {
        AppTest::SetUp();
        start();
        ReplaceDefinitionCollections({test::Manhole("BOX", 1.2, 0.9, 0.1)}, {test::Pipe("P150", 0.15, 0.025)}, {}, {});
        keptPainter = gCommands.planPainter;
        gCommands.planPainter = [this](MainWindowState&) -> PlanPainter* { return &painter; };
        hub = std::make_unique<WorksheetEditHub>(window().fpS(), &window());
        bool modified = false;
        row = AddNodeRow(window().fpS(), 451020.5, 286040.25, modified, "MH7", "BOX", 52.3, 50.1, -999, 0, "", "",
                         "");
        ASSERT_GT(row, 0);
        painter.drawn.clear();
    }
    void TearDown() override {
        hub.reset();
        gCommands.planPainter = keptPainter;
        AppTest::TearDown();
    }
    void expectAllAtTheNode() {
        for (const Symbol& s : painter.drawn) {
            EXPECT_DOUBLE_EQ(s.e, 451020.5) << s.what;
            EXPECT_DOUBLE_EQ(s.n, 286040.25) << s.what;
        }
    }
};

TEST_F(HubOnPlanTest, ACoverTurnedInTheSheetIsDrawnAgainAtItsNode) {
    ASSERT_TRUE(hub->commitEdit(kNodesSheet, gColNodeCoverAngle, row, "30"));
    // The old cover taken off with the inverting pen, the new one drawn.
    ASSERT_EQ(painter.drawn.size(), 2u);
    EXPECT_EQ(painter.drawn[0].what, "cover");
    EXPECT_EQ(painter.drawn[0].pen, PlanPainter::Pen::Highlight);
    EXPECT_EQ(painter.drawn[0].angle, 0);
    EXPECT_EQ(painter.drawn[1].pen, PlanPainter::Pen::Copy);
    EXPECT_NE(painter.drawn[1].angle, 0);
    expectAllAtTheNode();
}

TEST_F(HubOnPlanTest, AChamberTurnedInTheSheetIsDrawnAgainAtItsNode) {
    ASSERT_TRUE(hub->commitEdit(kNodesSheet, gColNodeRotation, row, "45"));
    std::vector<std::string> order;
    for (const Symbol& s : painter.drawn) order.push_back(s.what);
    EXPECT_EQ(order, (std::vector<std::string>{"cover", "node", "node", "cover"}));
    expectAllAtTheNode();
}

// Turned a second time, the old cover and chamber are taken off at the
// angle they were drawn at: 30 and 45 degrees, pi/6 and pi/4 radians.
TEST_F(HubOnPlanTest, ASecondTurnTakesOffTheSymbolsAtTheirOldAngle) {
    ASSERT_TRUE(hub->commitEdit(kNodesSheet, gColNodeCoverAngle, row, "30"));
    painter.drawn.clear();
    ASSERT_TRUE(hub->commitEdit(kNodesSheet, gColNodeCoverAngle, row, "60"));
    ASSERT_EQ(painter.drawn.size(), 2u);
    EXPECT_EQ(painter.drawn[0].pen, PlanPainter::Pen::Highlight);
    EXPECT_NEAR(painter.drawn[0].angle, 0.5235987755982988, 1e-12);
    EXPECT_NEAR(painter.drawn[1].angle, 1.0471975511965976, 1e-12);

    ASSERT_TRUE(hub->commitEdit(kNodesSheet, gColNodeRotation, row, "45"));
    painter.drawn.clear();
    ASSERT_TRUE(hub->commitEdit(kNodesSheet, gColNodeRotation, row, "90"));
    ASSERT_EQ(painter.drawn.size(), 4u);
    EXPECT_EQ(painter.drawn[1].what, "node");
    EXPECT_EQ(painter.drawn[1].pen, PlanPainter::Pen::Highlight);
    EXPECT_NEAR(painter.drawn[1].angle, 0.7853981633974483, 1e-12);
    EXPECT_NEAR(painter.drawn[2].angle, 1.5707963267948966, 1e-12);
}

// A pipe's Type, Radius, an offset that fits its chamber or a retyped end
// redraws the plan once each; its Inlet Level touches only its own row and
// redraws nothing.
TEST_F(HubOnPlanTest, APipeTypeRadiusOrOffsetRedrawsThePlan) {
    bool modified = false;
    const std::int32_t up = AddNodeRow(window().fpS(), 451020.5, 286070.25, modified, "MH8", "BOX", 52.6, 50.4, -999,
                                       0, "", "", "");
    const std::int32_t pipe = AddPipeRow(window().fpS(), row, up, modified, "P150", 0, -999, 0, 0);
    ASSERT_GT(pipe, 0);
    int redraws = 0;
    const auto keptRedraw = gCommands.redrawPlan;
    gCommands.redrawPlan = [&](MainWindowState&, double, double, double, double) { ++redraws; };
    ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeDownInlet, pipe, "50.15"));
    EXPECT_EQ(redraws, 0);
    // (P225 is not in this library: orange, and recalculated all the same.)
    ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeType, pipe, "P225"));
    EXPECT_EQ(redraws, 1);
    ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeRadius, pipe, "40"));
    EXPECT_EQ(redraws, 2);
    ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeDownOffset, pipe, "0.1"));
    EXPECT_EQ(redraws, 3);
    // An end retyped to another node: the pipe leaves its old place.
    AddNodeRow(window().fpS(), 451050.5, 286070.25, modified, "MH9", "BOX", 52.8, 50.6, -999, 0, "", "", "");
    ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeUpId, pipe, "MH9"));
    EXPECT_EQ(redraws, 4);
    gCommands.redrawPlan = keptRedraw;
}

// A node given a new ID is drawn again with its new label.
TEST_F(HubOnPlanTest, ANodeRenamedInTheSheetRedrawsThePlan) {
    int redraws = 0;
    const auto keptRedraw = gCommands.redrawPlan;
    gCommands.redrawPlan = [&](MainWindowState&, double, double, double, double) { ++redraws; };
    ASSERT_TRUE(hub->commitEdit(kNodesSheet, gColNodeId, row, "MH17"));
    EXPECT_EQ(redraws, 1);
    gCommands.redrawPlan = keptRedraw;
}

// A node moved by its Easting: the default symbol is drawn at its new place
// with the inverting pen, and the plan is drawn again so that its pipes
// follow. With its Northing emptied the node has no place: no symbol.
TEST_F(HubOnPlanTest, ANodeMovedInTheSheetIsDrawnAtItsNewPlace) {
    int redraws = 0;
    const auto keptRedraw = gCommands.redrawPlan;
    gCommands.redrawPlan = [&](MainWindowState&, double, double, double, double) { ++redraws; };
    ASSERT_TRUE(hub->commitEdit(kNodesSheet, gColNodeEasting, row, "451025.5"));
    ASSERT_EQ(painter.drawn.size(), 1u);
    EXPECT_EQ(painter.drawn[0].what, "node");
    EXPECT_EQ(painter.drawn[0].pen, PlanPainter::Pen::Highlight);
    EXPECT_DOUBLE_EQ(painter.drawn[0].e, 451025.5);
    EXPECT_DOUBLE_EQ(painter.drawn[0].n, 286040.25);
    EXPECT_EQ(redraws, 1);
    painter.drawn.clear();
    window().fpS().setText(kNodesSheet, gColNodeNorthing, row, "");
    ASSERT_TRUE(hub->commitEdit(kNodesSheet, gColNodeEasting, row, "451030"));
    EXPECT_TRUE(painter.drawn.empty());
    gCommands.redrawPlan = keptRedraw;
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// The Nodes sheet sorted outside the hub after some pipe edits (MH1 and MH4
// change rows): an end ID retyped afterwards is checked against the nodes as
// they now stand. The down end still names MH1 and takes MH1's invert
// (50.040), never the node that holds MH1's old row. Parameter: the pipes
// (of the chain) whose Type was edited before, so that the hub's memory of
// node rows is left in each of its states.
class NodesSortedAfterEditsTest : public test::StreetTest,
                                  public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(NodesSortedAfterEditsTest, ARetypedEndFindsItsNodeWhereItNowStands) {
    buildStreet(kLengthInnerWallsPelf);
    int n = 0;
    for (int pipe : GetParam())
        typePipe(gColPipeType, chain[static_cast<std::size_t>(pipe)], ++n % 2 == 1 ? "P150" : "P300");
    const std::int32_t mh1 = FindNodeRow(*g, "MH1"), mh4 = FindNodeRow(*g, "MH4");
    ASSERT_EQ(mh1, 1);
    ASSERT_EQ(mh4, 4);
    for (std::int32_t c = 1; c <= g->maxCols(kNodesSheet); ++c) {
        const std::string a(nodeText(c, mh1)), b(nodeText(c, mh4));
        g->setText(kNodesSheet, c, mh1, b);
        g->setText(kNodesSheet, c, mh4, a);
    }
    typePipe(gColPipeUpId, chain[0], "MH3");
    EXPECT_EQ(pipeText(gColPipeDownId, chain[0]), "MH1");
    EXPECT_EQ(pipeText(gColPipeDownOutlet, chain[0]), "50.040");
    EXPECT_EQ(pipeText(gColPipeUpId, chain[0]), "MH3");
}

INSTANTIATE_TEST_SUITE_P(Edits, NodesSortedAfterEditsTest,
                         ::testing::Values(std::vector<int>{}, std::vector<int>{0}, std::vector<int>{0, 0},
                                           std::vector<int>{1, 0}, std::vector<int>{2, 0}, std::vector<int>{0, 1, 0},
                                           std::vector<int>{1, 2}));

}  // namespace
}  // namespace fluvanta
