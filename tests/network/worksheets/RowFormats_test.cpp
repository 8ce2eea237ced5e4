#include "network/worksheets/RowFormats.h"

#include <gtest/gtest.h>

#include "network/worksheets/CellLocks.h"
#include "WorksheetTestSupport.h"

namespace fluvanta {
namespace {

class RowFormatsTest : public ::testing::Test {
protected:
    test::WorksheetFixtureState st;
    Grid* g = nullptr;
    void SetUp() override { g = &st.layOut(3); }
};

TEST_F(RowFormatsTest, WhiteAndGreyColumnsLoseOrangeOthersKeepIt) {
    g->setBackColor(kPipesSheet, CellRange::cell(gColPipeType, 2), kCellOrange);
    g->setBackColor(kNodesSheet, CellRange::cell(gColNodeEasting, 2), kCellOrange);
    g->setActiveSheet(3);
    g->pointers().sheet = 3;
    FormatSheetRow(*g, kPipesSheet, 2);
    EXPECT_EQ(g->backColor(kPipesSheet, gColPipeType, 2), kCellWhite);
    EXPECT_EQ(g->pointers().sheet, kPipesSheet);
    FormatSheetRow(*g, kNodesSheet, 2);
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeEasting, 2), kCellOrange);
    EXPECT_EQ(g->pointers().sheet, kNodesSheet);
    FormatSheetRow(*g, 7, 2);  // no such sheet: nothing
    EXPECT_EQ(g->pointers().sheet, kNodesSheet);
}

TEST_F(RowFormatsTest, CellKindsOfEachSheet) {
    EXPECT_EQ(g->cellType(1, gColNodeId, 1), CellType::Edit);
    EXPECT_EQ(g->hAlign(1, gColNodeEasting, 1), HAlign::Right);
    EXPECT_EQ(g->cellType(1, gColNodeCoverAngle, 1), CellType::Masked);
    EXPECT_EQ(g->format(1, gColNodeCoverAngle, 1).mask, "999\xB0" "99'99.999");
    EXPECT_EQ(g->cellType(2, gColPipeDownOutlet, 1), CellType::Static);
    EXPECT_EQ(g->backColor(2, gColPipeDownOutlet, 1), gCellShadeColour);
    EXPECT_EQ(g->hAlign(2, gColPipeJunctionSio, 1), HAlign::Centre);
    EXPECT_EQ(g->cellType(3, gColNodeCompExcavation, 1), CellType::Static);
    EXPECT_EQ(g->cellType(3, gColsNodeCompChamberRings[2], 1), CellType::Edit);
    EXPECT_EQ(g->hAlign(3, gColsNodeCompCustom[0], 1), HAlign::Left);
    EXPECT_EQ(g->hAlign(4, gColsPipeCompOthers[0], 1), HAlign::Left);
    EXPECT_EQ(g->hAlign(4, gColPipeCompDownUp, 1), HAlign::Left);
}

TEST_F(RowFormatsTest, AnEmptyCustomGroupIsLeftAlone) {
    const std::int32_t custom = gColsNodeCompCustom.front();
    gColsNodeCompCustom.clear();
    g->setCellType(3, CellRange::cell(custom, 3), CellType::Static);
    g->setBackColor(3, CellRange::cell(gColNodeCompId, 3), kCellOrange);
    FormatSheetRow(*g, 3, 3);
    EXPECT_EQ(g->cellType(3, custom, 3), CellType::Static);
    EXPECT_EQ(g->backColor(3, gColNodeCompId, 3), gCellShadeColour);
}

TEST_F(RowFormatsTest, LocksAndColumnKinds) {
    const GridPointers before = g->pointers();
    for (int pass = 0; pass < 2; ++pass) {
        LockPipeCalcColumns(*g);
        SetNodeCompCellTypes(*g);
        SetPipeCompCellTypes(*g);
        GridNoOp(*g);
    }
    EXPECT_EQ(g->pointers(), before);
    for (std::int32_t c : {gColPipeDownOutlet, gColPipeUpOutlet, gColPipeGradient, gColPipeLength, gColPipeGuid}) {
        EXPECT_FALSE(g->editable(2, c, 1)) << c;
        EXPECT_EQ(g->shownBackColor(2, c, 1), gCellShadeColour) << c;
    }
    EXPECT_TRUE(g->editable(2, gColPipeDownInlet, 1));
    // Rows added later within or beyond the count are locked too.
    g->setMaxRows(kPipesSheet, 10);
    EXPECT_FALSE(g->editable(2, gColPipeLength, 9));
    // Make Up is read-only grey inside the editable block; Cover Depth beside it stays editable.
    g->setMaxRows(kNodeCompSheet, 10);
    EXPECT_FALSE(g->editable(3, gColNodeCompMakeUp, 8));
    EXPECT_EQ(g->backColor(3, gColNodeCompMakeUp, 8), gCellShadeColour);
    EXPECT_TRUE(g->editable(3, gColNodeCompCoverDepth, 8));
    EXPECT_EQ(g->backColor(3, gColNodeCompCoverDepth, 8), kCellWhite);
}

}  // namespace
}  // namespace fluvanta
