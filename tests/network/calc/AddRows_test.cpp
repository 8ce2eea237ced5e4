#include "network/calc/AddRows.h"
#include "network/calc/WholeRecalc.h"

#include "CalcTestSupport.h"
#include "common/ProjectSettings.h"
#include "network/calc/CalcCells.h"
#include "network/calc/Recalc.h"

namespace fluvanta {
namespace {

using test::CalcTest;

class AddRowsTest : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        gBearingMode = BEARING_MODE_DMS;
        ReplaceDefinitionCollections({test::Manhole("ROUND", 0, 1.2), test::Manhole("BOX", 1.0, 1.5)},
                                     {test::Pipe("P150", 0.15)}, {}, {});
    }
    void TearDown() override {
        ResetProjectSettings();
        CalcTest::TearDown();
    }
    std::int32_t addNode(const std::string& id, double e = 0, double n = 0, double cover = -999,
                         double invert = -999, double depth = -999, const std::string& type = "") {
        return AddNodeRow(*g, e, n, gNetworkModified, id, type, cover, invert, depth, 0, "cv", "", "");
    }
};

TEST_F(AddRowsTest, NodeRowsAndTheirIds) {
    // A new network's one empty row takes its first node; the sheet grows after.
    g->setMaxRows(kNodesSheet, 1);
    EXPECT_EQ(addNode("mh 1", 1, 2, 10.5, 9.0), 1);
    EXPECT_EQ(g->maxRows(kNodesSheet), 1);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(nodeText(gColNodeId, 1), "MH 1");
    EXPECT_EQ(nodeText(gColNodeEasting, 1), "1.000");
    EXPECT_EQ(nodeText(gColNodeDepth, 1), "1.500");
    EXPECT_EQ(nodeText(gColNodeRotation, 1), "000\xB0" "00'00.0");
    EXPECT_EQ(nodeText(gColNodeCoverAngle, 1), "000\xB0" "00'00.0");
    EXPECT_EQ(nodeText(gColNodeCoverType, 1), "cv");
    // Blanks round an ID are not part of it (lookups never trim).
    EXPECT_EQ(addNode("  mh2 "), 2);
    EXPECT_EQ(nodeText(gColNodeId, 2), "MH2");
    EXPECT_EQ(nodeText(gColNodeDepth, 2), "-999");
    EXPECT_EQ(addNode("   "), 3);
    EXPECT_EQ(nodeText(gColNodeId, 3), "NODE_003");
    EXPECT_EQ(addNode("MH2"), 4);
    EXPECT_EQ(nodeText(gColNodeId, 4), "MH2_A");
    EXPECT_EQ(addNode("x", 0, 0, 10.0, -999), 5);
    EXPECT_EQ(nodeText(gColNodeDepth, 5), "-999");

    // A full sheet grows by a row; row 1234's automatic ID clashes with row 234's.
    g->setMaxRows(kNodesSheet, 1233);
    for (std::int32_t r = 6; r <= 1233; ++r) g->setText(kNodesSheet, gColNodeId, r, calc::NumberText(r) + "R");
    g->setText(kNodesSheet, gColNodeId, 234, "NODE_234");
    EXPECT_EQ(addNode(""), 1234);
    EXPECT_EQ(g->maxRows(kNodesSheet), 1234);
    EXPECT_EQ(nodeText(gColNodeId, 1234), "NODE_234_A");
    // The grown row gets the row's formats: the angle mask on Rotation.
    EXPECT_EQ(g->cellType(kNodesSheet, gColNodeRotation, 1234), CellType::Masked);
}

// A row the designer has filled in all but its ID (or whose ID was cleared)
// is theirs: a node added from the plan goes to the first row with nothing
// in it, and the typed levels stay where they were typed.
TEST_F(AddRowsTest, ARowWithoutAnIdButWithValuesIsNeverWrittenOver) {
    addNode("A", 5, 5, 10, 9, -999, "BOX");
    addNode("B", 6, 6);
    addNode("D", 8, 8);
    g->setText(kNodesSheet, gColNodeId, 1, "");
    g->setText(kNodesSheet, gColNodeReduceSlab, 1, "OLD");
    // Row 2 emptied whole: free for the next node.
    g->clearRange(kNodesSheet, CellRange::rowOf(2), true);
    EXPECT_EQ(addNode("C", 7, 7), 2);
    EXPECT_EQ(nodeText(gColNodeId, 2), "C");
    EXPECT_EQ(nodeText(gColNodeCoverLevel, 2), "-999");
    EXPECT_EQ(nodeText(gColNodeType, 2), "");
    EXPECT_EQ(nodeText(gColNodeId, 1), "");
    EXPECT_EQ(nodeText(gColNodeType, 1), "BOX");
    EXPECT_EQ(nodeText(gColNodeCoverLevel, 1), "10.000");
    EXPECT_EQ(nodeText(gColNodeReduceSlab, 1), "OLD");
    // No empty row left: the sheet grows.
    EXPECT_EQ(addNode("E", 9, 9), 4);
    EXPECT_EQ(nodeText(gColNodeCoverLevel, 1), "10.000");
    // A row holding only a text in the sheet's last column is kept too.
    const std::int32_t last = g->maxCols(kNodesSheet);
    g->clearRange(kNodesSheet, CellRange::rowOf(4), true);
    g->setText(kNodesSheet, last, 4, "see survey note 12");
    EXPECT_EQ(addNode("F", 10, 10), 5);
    EXPECT_EQ(g->text(kNodesSheet, last, 4), "see survey note 12");
}

TEST_F(AddRowsTest, PipeRowWithItsComponentRow) {
    addNode("mh1", 0, 0, 12, 10);
    addNode("MH2", 0, 10, 12, -999);
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "MH2");
    g->setText(kNodeCompSheet, gColNodeCompCover, 1, "2.000");
    g->setText(kNodesSheet, gColNodeId, 1, "mh1");  // as typed into the sheet
    gNetworkModified = false;
    const std::int32_t row = AddPipeRow(*g, 1, 2, gNetworkModified, "p150", -12.5, 10.4, 0, 0.25);
    ASSERT_EQ(row, 1);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(pipeText(gColPipeDownId, 1), "MH1");
    EXPECT_EQ(pipeText(gColPipeUpId, 1), "MH2");
    EXPECT_EQ(pipeText(gColPipeDownOutlet, 1), "10.000");
    EXPECT_EQ(pipeText(gColPipeUpOutlet, 1), "");  // the up node has no invert
    EXPECT_EQ(pipeText(gColPipeDownInlet, 1), "10.400");
    EXPECT_EQ(pipeText(gColPipeType, 1), "P150");
    EXPECT_EQ(pipeText(gColPipeRadius, 1), "-12.500");
    EXPECT_EQ(pipeText(gColPipeDownOffset, 1), "");
    EXPECT_EQ(pipeText(gColPipeUpOffset, 1), "0.250");
    EXPECT_FALSE(pipeText(gColPipeLength, 1).empty());
    EXPECT_EQ(pipeText(gColPipeGradient, 1), "?");  // no up level yet
    const std::string guid = pipeText(gColPipeGuid, 1);
    ASSERT_EQ(guid.size(), 38u);
    // The up node's Outlet Dia. and the Pipe Components row.
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompOutletDia, 1), "0.150");
    // Its Make Up is worked again: the cover's 2.000, nothing else on the row.
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), "2.000");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, 1), "mh1~MH2");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompGuidRef, 1), guid);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompType, 1), "P150");
    EXPECT_FALSE(text(kPipeCompSheet, gColPipeCompMakeUp, 1).empty());

    // An inlet equal to the down invert, or -999, is not written.
    EXPECT_EQ(AddPipeRow(*g, 1, 2, gNetworkModified, "", 0, 10.0, 0, 0), 2);
    EXPECT_EQ(pipeText(gColPipeDownInlet, 2), "");
    EXPECT_EQ(pipeText(gColPipeRadius, 2), "");
    EXPECT_EQ(AddPipeRow(*g, 1, 2, gNetworkModified, "", 0, -999, 0, 0), 3);
    EXPECT_EQ(pipeText(gColPipeDownInlet, 3), "");
    // A node row without an ID is no node.
    EXPECT_EQ(AddPipeRow(*g, 1, 9, gNetworkModified, "", 0, -999, 0, 0), 0);
    // A full Pipe Components sheet grows by the new pipe's row, formatted
    // as its rows are.
    const std::int32_t full = g->maxRows(kPipeCompSheet);
    for (std::int32_t r = g->dataRowCnt(kPipeCompSheet) + 1; r <= full; ++r)
        g->setText(kPipeCompSheet, gColPipeCompDownUp, r, "X~Y");
    ASSERT_GT(AddPipeRow(*g, 1, 2, gNetworkModified, "P150", 0, -999, 0, 0), 0);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, full + 1), "mh1~MH2");
    EXPECT_EQ(g->hAlign(kPipeCompSheet, gColPipeCompDownUp, full + 1), HAlign::Left);

    // A full Pipes sheet grows by a row too: the new pipe is written there,
    // not dropped beyond the last row.
    const std::int32_t pipes = g->maxRows(kPipesSheet);
    for (std::int32_t r = g->dataRowCnt(kPipesSheet) + 1; r <= pipes; ++r)
        test::SetPipe(*g, r, "MH1", "MH2", "{7D3A91C4-2E5B-4F08-A6D1-" + std::to_string(100000000000LL + r) + "}");
    EXPECT_EQ(AddPipeRow(*g, 1, 2, gNetworkModified, "P150", 0, -999, 0, 0), pipes + 1);
    EXPECT_EQ(g->maxRows(kPipesSheet), pipes + 1);
    EXPECT_EQ(pipeText(gColPipeDownId, pipes + 1), "MH1");
    EXPECT_EQ(pipeText(gColPipeUpId, pipes + 1), "MH2");
    EXPECT_EQ(pipeText(gColPipeGuid, pipes + 1).size(), 38u);
    // With the Pipes row's formats: the outlet level calculated, not typed.
    EXPECT_FALSE(g->editable(kPipesSheet, gColPipeDownOutlet, pipes + 1));
    EXPECT_EQ(g->hAlign(kPipesSheet, gColPipeGradient, pipes + 1), HAlign::Centre);
}

TEST_F(AddRowsTest, UpdatePipeRow) {
    bool modified = false;
    EXPECT_FALSE(UpdatePipeRow(*g, 0, modified, "P150", 1, 0, 0, 0));
    EXPECT_FALSE(modified);
    g->setText(kPipesSheet, gColPipeType, 1, "OLD");
    EXPECT_TRUE(UpdatePipeRow(*g, 1, modified, "", -999, 5, 0, -0.5));
    EXPECT_TRUE(modified);
    EXPECT_EQ(pipeText(gColPipeType, 1), "");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 1), "");
    EXPECT_EQ(pipeText(gColPipeRadius, 1), "5.000");
    EXPECT_EQ(pipeText(gColPipeUpOffset, 1), "-0.500");
}

TEST_F(AddRowsTest, APipeAddedBetweenBoxesLeavesTheSheetsAsAWholeRecalculation) {
    // As the plan's Add Pipe leaves them: the row, the chambers' components,
    // and the boxes turned to the new pipe running east from U to D.
    addNode("U", 100, 100, 12.0, 10.5, -999, "BOX");
    addNode("D", 150, 100, 11.8, 10.2, -999, "BOX");
    RecalcAllSheets(*g);
    const std::int32_t row = AddPipeRow(*g, 2, 1, gNetworkModified, "P150", 0, -999, 0, 0);
    ASSERT_GT(row, 0);
    RecalcSheet(*g, kNodeCompSheet);
    AlignNodesToNewPipe(*g, row);
    EXPECT_EQ(nodeText(gColNodeRotation, 1), "090\xB0" "00'00.0");
    test::ExpectSheetsAsWholeRecalculation(*g);
}

TEST_F(AddRowsTest, RectangularChambersTurnToANewPipe) {
    addNode("U", 100, 100, -999, -999, -999, "BOX");
    addNode("D", 100, 50, -999, -999, -999, "box");
    addNode("R", 100, 0, -999, -999, -999, "ROUND");
    pipe(1, "D", "U", "{1}");
    pipe(2, "R", "D", "{2}");
    pipe(3, "GONE", "U", "{3}");
    gNetworkModified = false;
    AlignNodesToNewPipe(*g, 3);  // a missing node gives no bearing
    EXPECT_EQ(nodeText(gColNodeRotation, 1), "000\xB0" "00'00.0");
    EXPECT_FALSE(gNetworkModified);
    AlignNodesToNewPipe(*g, 1);
    EXPECT_EQ(nodeText(gColNodeRotation, 1), "180\xB0" "00'00.0");
    EXPECT_EQ(nodeText(gColNodeRotation, 2), "180\xB0" "00'00.0");
    EXPECT_TRUE(gNetworkModified);
    // Already turned (even by half a degree), or round: left alone.
    g->setText(kNodesSheet, gColNodeRotation, 2, "000\xB0" "30'00.0");
    AlignNodesToNewPipe(*g, 2);
    EXPECT_EQ(nodeText(gColNodeRotation, 2), "000\xB0" "30'00.0");
    EXPECT_EQ(nodeText(gColNodeRotation, 3), "000\xB0" "00'00.0");
    // A node without a type is no chamber to turn; the sheet's last pipe
    // turns its box: from N (150,100) east to V (200,100).
    addNode("N", 150, 100);
    pipe(4, "N", "U", "{4}");
    AlignNodesToNewPipe(*g, 4);
    EXPECT_EQ(nodeText(gColNodeRotation, 4), "000\xB0" "00'00.0");
    addNode("V", 200, 100, -999, -999, -999, "BOX");
    pipe(5, "V", "N", "{5}");
    AlignNodesToNewPipe(*g, 5);
    EXPECT_EQ(nodeText(gColNodeRotation, 5), "090\xB0" "00'00.0");
    AlignNodesToNewPipe(*g, 9);
}

}  // namespace
}  // namespace fluvanta
