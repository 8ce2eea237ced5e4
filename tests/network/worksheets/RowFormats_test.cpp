#include "network/worksheets/RowFormats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // A sheet the grid has but that is none of the four is not formatted
    // either: its cells keep what they had, its row is not made current.
    g->setSheetCount(5);
    g->setMaxCols(5, 12);
    g->setMaxRows(5, 3);
    FormatSheetRow(*g, 5, 2);
    EXPECT_EQ(g->pointers().sheet, kNodesSheet);
    for (std::int32_t c = 1; c <= 12; ++c) {
        EXPECT_EQ(g->cellType(5, c, 2), CellType::Edit) << c;
        EXPECT_EQ(g->backColor(5, c, 2), kCellWhite) << c;
    }
}

// Every column of a row of each sheet as the formats table gives it. Each row
// is formatted twice over cells made different beforehand (read-only or
// editable, left or centred, orange, 2 decimals): what the table leaves unset
// keeps what the cell had, whatever was set shows, whichever way it was.
TEST_F(RowFormatsTest, EveryColumnOfEachSheet) {
    struct Col {
        std::vector<std::int32_t> cols;
        std::optional<CellType> type;  // unset: not touched
        std::optional<HAlign> align;
        std::optional<std::int32_t> back;
        int decimals = -1;  // number cells
    };
    const auto one = [](std::int32_t c) { return std::vector<std::int32_t>{c}; };
    const auto span = [](std::int32_t a, std::int32_t b) {
        std::vector<std::int32_t> v;
        for (std::int32_t c = a; c <= b; ++c) v.push_back(c);
        return v;
    };
    const CellType E = CellType::Edit, S = CellType::Static, N = CellType::Number, M = CellType::Masked;
    const HAlign L = HAlign::Left, R = HAlign::Right, C = HAlign::Centre;
    const std::int32_t W = kCellWhite, G = gCellShadeColour;
    const std::vector<Col> nodes = {
        {one(gColNodeId), {}, {}, {}},
        {one(gColNodeEasting), E, R, {}},     {one(gColNodeNorthing), E, R, {}},
        {one(gColNodeCoverLevel), E, R, {}},  {one(gColNodeInvertLevel), E, R, {}},
        {one(gColNodeDepth), E, R, {}},       {one(gColNodeType), E, {}, W},
        {one(gColNodeRotation), M, R, {}},    {one(gColNodeCoverAngle), M, R, {}},
        {one(gColNodeCoverType), E, {}, W},   {one(gColNodeCoverSlab), E, {}, W},
        {one(gColNodeReduceSlab), E, {}, W},
    };
    const std::vector<Col> pipes = {
        {one(gColPipeDownId), E, {}, W},      {one(gColPipeDownOutlet), S, R, G},
        {one(gColPipeDownInlet), E, R, W},    {one(gColPipeDownOffset), E, R, W},
        {one(gColPipeUpId), E, {}, W},        {one(gColPipeUpOutlet), S, R, G},
        {one(gColPipeUpOffset), E, R, W},     {one(gColPipeType), E, {}, W},
        {one(gColPipeRadius), E, R, W},       {one(gColPipeGradient), S, C, G},
        {one(gColPipeLength), S, R, G},       {one(gColPipeJNode), S, R, G},
        {one(gColPipeJunctionSio), S, C, G},  {one(gColPipeGuid), S, R, G},
        {one(gColPipeConnectsTo), S, R, G},
    };
    const std::vector<Col> nodeComps = {
        {one(gColNodeCompId), S, L, G},
        {one(gColNodeCompType), S, L, G},
        {one(gColNodeCompFirstRingAdjust), N, R, W, 3},
        {one(gColNodeCompTaperDepth), N, R, {}, 3},
        {one(gColNodeCompSlabDepth), N, R, {}, 3},
        {one(gColNodeCompMakeUp), N, R, {}, 3},
        {one(gColNodeCompCoverDepth), N, R, {}, 3},
        {one(gColNodeCompRingLayout), S, R, G},
        {span(gColNodeCompOutletDia, gColNodeCompBaseToFirstRing), S, R, G},
        {gColsNodeCompChamberRings, E, R, {}},
        {gColsNodeCompLandings, E, R, {}},
        {gColsNodeCompShaftRings, E, R, {}},
        {gColsNodeCompOthers, E, R, {}},
        {gColsNodeCompCustom, E, L, {}},
    };
    ASSERT_EQ(gColsPipeCompItems.size(), 5u);  // Stub, Rocker, 2.5, Rocker, Stub
    std::vector<Col> pipeComps = {
        {one(gColPipeCompDownUp), S, L, G},
        {one(gColPipeCompGuidRef), S, R, G},
        {one(gColPipeCompType), S, L, G},
        {one(gColPipeCompMakeUp), S, R, G},
        {gColsPipeCompOthers, E, L, {}},
    };
    for (std::size_t k = 0; k < 5; ++k) pipeComps.push_back({one(gColsPipeCompItems[k]), N, R, {}, k == 2 ? 0 : 3});
    const std::pair<int, const std::vector<Col>*> sheets[] = {
        {kNodesSheet, &nodes}, {kPipesSheet, &pipes}, {kNodeCompSheet, &nodeComps}, {kPipeCompSheet, &pipeComps}};
    const struct {
        CellType type;
        HAlign align;
    } befores[] = {{S, L}, {E, C}};
    const std::int32_t row = 2;
    for (const auto& [sheet, table] : sheets)
        for (const auto& before : befores) {
            SCOPED_TRACE("sheet " + std::to_string(sheet) + (before.type == S ? ", read-only left" : ", editable centred"));
            const CellRange cells = CellRange::block(1, row, g->maxCols(sheet), row);
            g->setCellType(sheet, cells, before.type);
            g->setHAlign(sheet, cells, before.align);
            g->setBackColor(sheet, cells, kCellOrange);
            g->setDecimals(sheet, cells, 2);
            FormatSheetRow(*g, sheet, row);
            for (const Col& c : *table) {
                ASSERT_FALSE(c.cols.empty());
                for (std::int32_t col : c.cols) {
                    SCOPED_TRACE(col);
                    EXPECT_EQ(g->cellType(sheet, col, row), c.type.value_or(before.type));
                    EXPECT_EQ(g->hAlign(sheet, col, row), c.align.value_or(before.align));
                    EXPECT_EQ(g->backColor(sheet, col, row), c.back.value_or(kCellOrange));
                    if (c.decimals >= 0) {
                        EXPECT_EQ(g->decimals(sheet, col, row), c.decimals);
                    }
                }
            }
        }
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
    // The locks shade and protect the sheet themselves, whatever it held before.
    g->setProtect(kPipesSheet, false);
    g->setLockBackColor(kPipesSheet, kCellWhite);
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
    for (std::int32_t c : {gColPipeDownOutlet, gColPipeUpOutlet, gColPipeLength}) EXPECT_FALSE(g->editable(2, c, 9)) << c;
    // Make Up is read-only grey inside the editable block; Cover Depth beside it stays editable.
    g->setMaxRows(kNodeCompSheet, 10);
    EXPECT_FALSE(g->editable(3, gColNodeCompMakeUp, 8));
    EXPECT_EQ(g->backColor(3, gColNodeCompMakeUp, 8), gCellShadeColour);
    EXPECT_TRUE(g->editable(3, gColNodeCompCoverDepth, 8));
    EXPECT_EQ(g->backColor(3, gColNodeCompCoverDepth, 8), kCellWhite);
}

// Pipe Components: the make-up item columns are the ones the user types (editable,
// right, white); the key columns and Make Up are the program's (read-only, grey);
// the Others columns are typed too, left-aligned, and shown.
TEST_F(RowFormatsTest, PipeComponentColumnsByBlock) {
    for (std::int32_t c : gColsPipeCompOthers) {
        g->setColHidden(kPipeCompSheet, c, true);
        g->setCellType(kPipeCompSheet, CellRange::column(c), CellType::Static);
        g->setHAlign(kPipeCompSheet, CellRange::column(c), HAlign::Right);
    }
    for (std::int32_t c : gColsPipeCompItems) g->setCellType(kPipeCompSheet, CellRange::column(c), CellType::Static);
    SetPipeCompCellTypes(*g);
    g->setMaxRows(kPipeCompSheet, 12);
    struct Expect {
        const char* what;
        std::vector<std::int32_t> cols;
        CellType type;
        HAlign align;
        std::int32_t back;
    };
    const Expect blocks[] = {
        {"keys", {gColPipeCompDownUp, gColPipeCompGuidRef, gColPipeCompType}, CellType::Static, HAlign::Right,
         gCellShadeColour},
        {"make up", {gColPipeCompMakeUp}, CellType::Static, HAlign::Right, gCellShadeColour},
        {"items", gColsPipeCompItems, CellType::Edit, HAlign::Right, kCellWhite},
        {"others", gColsPipeCompOthers, CellType::Edit, HAlign::Left, kCellWhite},
    };
    for (const Expect& b : blocks) {
        SCOPED_TRACE(b.what);
        ASSERT_FALSE(b.cols.empty());
        for (std::int32_t c : b.cols)
            for (std::int32_t row : {1, 11}) {
                EXPECT_EQ(g->cellType(kPipeCompSheet, c, row), b.type) << c;
                EXPECT_EQ(g->hAlign(kPipeCompSheet, c, row), b.align) << c;
                EXPECT_EQ(g->backColor(kPipeCompSheet, c, row), b.back) << c;
                EXPECT_EQ(g->editable(kPipeCompSheet, c, row), b.type == CellType::Edit) << c;
            }
    }
    for (std::int32_t c : gColsPipeCompOthers) EXPECT_FALSE(g->colHidden(kPipeCompSheet, c)) << c;
}

// Node Components by block, on a row the sheet grew by (no row format of its
// own): the columns as they were before count for nothing.
TEST_F(RowFormatsTest, NodeComponentColumnsByBlock) {
    const CellRange all = CellRange::columns(1, g->maxCols(kNodeCompSheet));
    g->setCellType(kNodeCompSheet, all, CellType::Masked);
    g->setHAlign(kNodeCompSheet, all, HAlign::Centre);
    g->setBackColor(kNodeCompSheet, all, kCellOrange);
    SetNodeCompCellTypes(*g);
    g->setMaxRows(kNodeCompSheet, 12);
    const std::int32_t row = 11;
    struct Expect {
        const char* what;
        std::vector<std::int32_t> cols;
        CellType type;
        HAlign align;
        std::int32_t back;
    };
    const Expect blocks[] = {
        {"ID and Type", {gColNodeCompId, gColNodeCompType}, CellType::Static, HAlign::Left, gCellShadeColour},
        {"the node rules", {gColNodeCompOutletDia, gColNodeCompExcavation, gColNodeCompBaseToFirstRing},
         CellType::Static, HAlign::Right, gCellShadeColour},
        {"typed", {gColNodeCompFirstRingAdjust, gColNodeCompCoverDepth}, CellType::Edit, HAlign::Right, kCellWhite},
        {"make up and layout", {gColNodeCompMakeUp, gColNodeCompRingLayout}, CellType::Static, HAlign::Right,
         gCellShadeColour},
        {"custom", gColsNodeCompCustom, CellType::Edit, HAlign::Right, kCellWhite},
    };
    for (const Expect& b : blocks) {
        SCOPED_TRACE(b.what);
        ASSERT_FALSE(b.cols.empty());
        for (std::int32_t c : b.cols) {
            EXPECT_EQ(g->cellType(kNodeCompSheet, c, row), b.type) << c;
            EXPECT_EQ(g->hAlign(kNodeCompSheet, c, row), b.align) << c;
            EXPECT_EQ(g->backColor(kNodeCompSheet, c, row), b.back) << c;
        }
    }
}

// Without Custom columns nothing beyond the fixed columns is styled: the
// columns that were Custom keep what they had, the fixed ones get theirs.
TEST_F(RowFormatsTest, AnEmptyCustomListStylesNoOtherColumn) {
    const std::int32_t custom = gColsNodeCompCustom.front();
    gColsNodeCompCustom.clear();
    g->setCellType(kNodeCompSheet, CellRange::column(custom), CellType::Static);
    g->setCellType(kNodeCompSheet, CellRange::column(gColNodeCompRingLayout), CellType::Edit);
    SetNodeCompCellTypes(*g);
    EXPECT_EQ(g->cellType(kNodeCompSheet, custom, 2), CellType::Static);
    EXPECT_EQ(g->cellType(kNodeCompSheet, gColNodeCompRingLayout, 2), CellType::Static);
}

}  // namespace
}  // namespace fluvanta
