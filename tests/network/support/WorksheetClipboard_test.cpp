// The clipboard and row commands on the network's worksheets and on other grids.
#include "SupportTestSupport.h"
#include "network/support/WorksheetClipboard.h"
#include "network/calc/MakeUp.h"
#include "network/calc/PasteDelete.h"
#include "network/calc/Selections.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta {
namespace {

using Lines = std::vector<std::vector<std::string>>;

TEST(ClipboardBlock, LinesAndCells) {
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    } cases[] = {
        {"two lines each ending CR LF", "MH1\t12.5\r\nMH2\t13\r\n", {{"MH1", "12.5"}, {"MH2", "13"}}},
        {"no final line break", "MH1\t12.5\r\nMH2\t13", {{"MH1", "12.5"}, {"MH2", "13"}}},
        {"CR alone", "a\rb\r", {{"a"}, {"b"}}},
        {"LF alone, as other programs here write", "a\nb\n", {{"a"}, {"b"}}},
        {"cells trimmed, empty cells kept", " a \t\t b\r\n", {{"a", "", "b"}}},
        {"an empty line in the middle is a line", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        {"a lone line break is one empty line", "\r\n", {{""}}},
        {"cut at a NUL", std::string("a\tb\r\nc\0d", 9), {{"a", "b"}, {"c"}}},
        {"a quoted cell with a line break is one cell", "\"Manhole\nnotes\"\t12.5\r\nMH2\t13\r\n",
         {{"Manhole\nnotes", "12.5"}, {"MH2", "13"}}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipboardBlock b = ReadClipboardBlock(c.text);
        EXPECT_EQ(b.lines, c.lines);
        EXPECT_EQ(b.height(), static_cast<std::int32_t>(c.lines.size()));
        EXPECT_EQ(b.width(), c.lines.empty() ? 0 : static_cast<std::int32_t>(c.lines[0].size()));
    }
}

TEST(CommandGridKind, ByControlName) {
    EXPECT_EQ(CommandGridOf("fpS"), CommandGrid::Worksheets);
    EXPECT_EQ(CommandGridOf("FPS"), CommandGrid::Worksheets);
    EXPECT_EQ(CommandGridOf("drainGrid"), CommandGrid::LibraryEditor);
    EXPECT_EQ(CommandGridOf("DRAINGRID"), CommandGrid::LibraryEditor);
    EXPECT_EQ(CommandGridOf("geoGrid"), CommandGrid::Plain);
}

class ClipboardCommandTest : public test::SupportNetworkTest {
protected:
    // A place on the worksheets: the block's top-left is the active cell.
    static GridCommandPlace at(int sheet, std::int32_t col, std::int32_t row, std::int32_t col2, std::int32_t row2) {
        return GridCommandPlace{sheet, col, row, CellRange::block(col, row, col2, row2)};
    }
    static GridCommandPlace cell(int sheet, std::int32_t col, std::int32_t row) { return at(sheet, col, row, col, row); }
    std::string compText(std::int32_t col, std::int32_t nodeRow) const {
        const std::int32_t nc = FindNodeCompRow(*g, GetNodeID(*g, nodeRow));
        return nc > 0 ? text(kNodeCompSheet, col, nc).str() : "<none>";
    }
};

// ---- Copy and Cut -------------------------------------------------------------------

TEST_F(ClipboardCommandTest, CopyPutsTheBlockOnTheClipboard) {
    GridCopy(*g, at(kNodesSheet, gColNodeId, mh1, gColNodeNorthing, mh2));
    EXPECT_EQ(board.text(), "MH1\t412500.000\t286300.000\r\nMH2\t412500.000\t286350.000\r\n");
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(ClipboardCommandTest, CutOfTheTypeColumnEmptiesTheComponentTypeOfEveryNode) {
    for (std::int32_t r : {mh1, mh2, mh3}) ASSERT_EQ(compText(gColNodeCompType, r), "MH1200");
    const std::int32_t last = GridCut(*g, CommandGrid::Worksheets, at(kNodesSheet, gColNodeType, mh1, gColNodeType, mh3));
    EXPECT_EQ(last, mh3);
    EXPECT_EQ(board.text(), "MH1200\r\nMH1200\r\nMH1200\r\n");
    for (std::int32_t r : {mh1, mh2, mh3}) {
        EXPECT_EQ(nodeText(gColNodeType, r), "");
        EXPECT_EQ(compText(gColNodeCompType, r), "");
    }
    EXPECT_EQ(compText(gColNodeCompType, mh4), "MH1200");
    EXPECT_TRUE(gNetworkModified);
}

TEST_F(ClipboardCommandTest, CutOfAPipeTypeEmptiesItsUpNodesOutletDiameter) {
    // The Outlet Dia. of MH3 comes from its outlet pipe MH2 <- MH3 (P300).
    ASSERT_EQ(compText(gColNodeCompOutletDia, mh3), "0.300");
    // Its type cut: the outlet names no size.
    GridCut(*g, CommandGrid::Worksheets, cell(kPipesSheet, gColPipeType, p23));
    EXPECT_EQ(compText(gColNodeCompOutletDia, mh3), "");
    EXPECT_NE(compText(gColNodeCompOutletDia, mh4), "");
    // Its ends cut as well: MH3 has no outlet left and shows the widest pipe
    // entering it, MH3 <- MH4's P300.
    GridCut(*g, CommandGrid::Worksheets, at(kPipesSheet, gColPipeDownId, p23, gColPipeType, p23));
    EXPECT_EQ(compText(gColNodeCompOutletDia, mh3), "[0.300]");
    EXPECT_NE(compText(gColNodeCompOutletDia, mh4), "");
    EXPECT_EQ(pipeText(gColPipeDownId, p23), "");
}

// The down end of MH1 <- MH2 cut alone (the sheet's first column): MH1, the
// first Node Components row, is worked out again with no pipe entering it.
// MH1 is 1.500 deep (52.400 - 50.900); the MH1200 parts take 0.150 + 0.150
// + 0.300, and the P300 that came in 0.300 + 0.050 of wall: a make-up of
// 0.550 before, 0.900 once no pipe is left.
TEST_F(ClipboardCommandTest, CutOfAPipesDownEndRecalculatesItsDownNode) {
    ASSERT_EQ(FindNodeCompRow(*g, "MH1"), 1);
    ASSERT_EQ(compText(gColNodeCompMakeUp, mh1), "0.550");
    GridCut(*g, CommandGrid::Worksheets, cell(kPipesSheet, gColPipeDownId, p12));
    EXPECT_EQ(pipeText(gColPipeDownId, p12), "");
    EXPECT_EQ(compText(gColNodeCompOutletDia, mh1), "[0.000]");
    EXPECT_EQ(compText(gColNodeCompMakeUp, mh1), "0.900");
    EXPECT_EQ(compText(gColNodeCompOutletDia, mh2), "0.300");
}

// A cut on the Node Components sheet empties no other node's cells, also in
// the column that is the Type column on the Pipes sheet.
TEST_F(ClipboardCommandTest, CutOnNodeComponentsLeavesTheOtherNodesAlone) {
    ASSERT_EQ(compText(gColNodeCompOutletDia, mh2), "0.300");
    GridCut(*g, CommandGrid::Worksheets, cell(kNodeCompSheet, gColPipeType, FindNodeCompRow(*g, "MH1")));
    EXPECT_EQ(compText(gColNodeCompOutletDia, mh2), "0.300");
    EXPECT_EQ(compText(gColNodeCompOutletDia, mh3), "0.300");
}

// MH3's Easting cut: the pipes to and from it are worked out again, the
// Pipes sheet as a recalculation of it leaves it.
TEST_F(ClipboardCommandTest, CutOfANodesPositionBringsItsPipesUpToDate) {
    const std::string length = pipeText(gColPipeLength, p23).str();
    GridCut(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeEasting, mh3));
    EXPECT_EQ(board.text(), "412540.000\r\n");
    EXPECT_NE(pipeText(gColPipeLength, p23), length);
    const std::vector<std::string> after = pipesSheet();
    RecalcSheet(*g, kPipesSheet);
    EXPECT_EQ(pipesSheet(), after);
}

// The Make Up of MH1 (the first Node Components row, worked out above as
// 0.550) cut: the row is worked out again where it stands.
TEST_F(ClipboardCommandTest, CutOnNodeComponentsWorksTheRowOutAgain) {
    ASSERT_EQ(FindNodeCompRow(*g, "MH1"), 1);
    ASSERT_EQ(compText(gColNodeCompMakeUp, mh1), "0.550");
    GridCut(*g, CommandGrid::Worksheets, cell(kNodeCompSheet, gColNodeCompMakeUp, 1));
    EXPECT_EQ(board.text(), "0.550\r\n");
    EXPECT_EQ(compText(gColNodeCompMakeUp, mh1), "0.550");
    EXPECT_TRUE(gNetworkModified);
}

// MH1 names a cover, a slab and a reducing slab, whose depths its component
// row shows (0.100, 0.200, 0.250). Cutting its position and Cover Level -
// cells no component cell is taken from - leaves those depths.
TEST_F(ClipboardCommandTest, CutOfCellsNoDepthIsTakenFromLeavesTheDepths) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3)},
                                 {test::Pipe("P300", 0.3, 0.05)}, {test::Cover("C100", 0.1)},
                                 {test::Slab("S200", 0.2), test::Slab("R250", 0.25)});
    g->setText(kNodesSheet, gColNodeCoverType, mh1, "C100");
    g->setText(kNodesSheet, gColNodeCoverSlab, mh1, "S200");
    g->setText(kNodesSheet, gColNodeReduceSlab, mh1, "R250");
    RecalcAllSheets(*g);
    const auto depths = [&] {
        return compText(gColNodeCompCoverDepth, mh1) + "|" + compText(gColNodeCompSlabDepth, mh1) + "|" +
               compText(gColNodeCompTaperDepth, mh1);
    };
    ASSERT_EQ(depths(), "0.100|0.200|0.250");
    ASSERT_LT(gColNodeEasting, gColNodeCoverLevel);
    GridCut(*g, CommandGrid::Worksheets, at(kNodesSheet, gColNodeEasting, mh1, gColNodeCoverLevel, mh1));
    EXPECT_EQ(nodeText(gColNodeCoverLevel, mh1), "");
    EXPECT_EQ(depths(), "0.100|0.200|0.250");
}

TEST_F(ClipboardCommandTest, CutAcrossColumnsWithoutDerivedCellsTouchesNoComponent) {
    const std::string before = compText(gColNodeCompType, mh1);
    GridCut(*g, CommandGrid::Worksheets, at(kNodesSheet, gColNodeId, mh1, gColNodeDepth, mh1));
    EXPECT_EQ(compText(gColNodeCompType, mh1), "<none>");  // the ID went, so the row is not found
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompType, 1), before);
}

TEST_F(ClipboardCommandTest, CutOfALevelLeavesTheComponentDepths) {
    // Cover Level is no source of a component cell: the cover depth typed
    // for MH2 (it names no cover) and its slab depth stay as they were.
    g->setText(kNodeCompSheet, gColNodeCompCoverDepth, FindNodeCompRow(*g, "MH2"), "0.100");
    g->setText(kNodeCompSheet, gColNodeCompSlabDepth, FindNodeCompRow(*g, "MH2"), "0.150");
    const std::string cover = compText(gColNodeCompCoverDepth, mh2), slab = compText(gColNodeCompSlabDepth, mh2);
    ASSERT_GT(Val(cover), 0);
    ASSERT_GT(Val(slab), 0);
    GridCut(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeCoverLevel, mh2));
    EXPECT_EQ(nodeText(gColNodeCoverLevel, mh2), "");
    EXPECT_EQ(compText(gColNodeCompCoverDepth, mh2), cover);
    EXPECT_EQ(compText(gColNodeCompSlabDepth, mh2), slab);
}

// The Nodes cells naming the parts the component depths are taken from
// (Cover Type, CoverSlab and ReduceSlab: the cover, slab and taper depths),
// cut one at a time, as one block over MH1 and MH2 (MH1's is the first Node
// Components row) and as a whole column: each depth of a part no longer
// named falls to 0, the others keep theirs, and the Make Up stands as a
// recalculation of the sheet leaves it.
TEST_F(ClipboardCommandTest, CutOfACoverOrSlabCellEmptiesTheDepthTakenFromIt) {
    ASSERT_EQ(gColNodeCoverSlab, gColNodeCoverType + 1);
    ASSERT_EQ(gColNodeReduceSlab, gColNodeCoverType + 2);
    ASSERT_EQ(FindNodeCompRow(*g, "MH1"), 1);
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3)},
                                 {test::Pipe("P300", 0.3, 0.05)}, {test::Cover("C100", 0.1)},
                                 {test::Slab("S200", 0.2), test::Slab("R250", 0.25)});
    const std::int32_t depthCols[3] = {gColNodeCompCoverDepth, gColNodeCompSlabDepth, gColNodeCompTaperDepth};
    const char* named[3] = {"C100", "S200", "R250"};
    const char* depths[3] = {"0.100", "0.200", "0.250"};
    struct Case {
        std::int32_t first, last;  // the block's columns, 0 to 2 from Cover Type
        std::int32_t lastRow;  // 0: the whole column
    };
    for (const Case& c : {Case{0, 0, mh1}, Case{1, 1, mh1}, Case{2, 2, mh1}, Case{0, 2, mh2}, Case{1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "columns " << c.first << "-" << c.last);
        for (std::int32_t r : {mh1, mh2})
            for (int k = 0; k < 3; ++k) g->setText(kNodesSheet, gColNodeCoverType + k, r, named[k]);
        RecalcAllSheets(*g);
        ASSERT_EQ(compText(gColNodeCompSlabDepth, mh1), "0.200");
        const std::string makeUpBefore = compText(gColNodeCompMakeUp, mh1);
        const std::int32_t col1 = gColNodeCoverType + c.first, col2 = gColNodeCoverType + c.last;
        GridCut(*g, CommandGrid::Worksheets,
                c.lastRow > 0 ? at(kNodesSheet, col1, mh1, col2, c.lastRow)
                              : GridCommandPlace{kNodesSheet, col1, 1, CellRange::columns(col1, col2)});
        for (std::int32_t r : {mh1, mh2}) {
            const bool rowCut = r == mh1 || c.lastRow != mh1;
            for (int k = 0; k < 3; ++k) {
                const bool cut = rowCut && k >= c.first && k <= c.last;
                EXPECT_EQ(compText(depthCols[k], r), cut ? "0.000" : depths[k]) << "node row " << r << ", depth " << k;
            }
        }
        const std::string makeUp = compText(gColNodeCompMakeUp, mh1);
        EXPECT_NE(makeUp, makeUpBefore);
        RecalcSheet(*g, kNodeCompSheet);
        EXPECT_EQ(compText(gColNodeCompMakeUp, mh1), makeUp);
    }
}

// A Nodes cell the node's component row reads (its Type, its Depth) cut
// from the first and from the last node: that row's Make Up is worked out
// again, as a recalculation of the Node Components sheet leaves it.
TEST_F(ClipboardCommandTest, CutOfANodeCellBringsItsComponentRowUpToDate) {
    for (const auto& [col, node] : {std::pair{gColNodeType, mh1}, std::pair{gColNodeDepth, mh1},
                                    std::pair{gColNodeType, mh6}, std::pair{gColNodeDepth, mh6}}) {
        SCOPED_TRACE(testing::Message() << "column " << col << ", node row " << node);
        RecalcAllSheets(*g);
        const std::string before = compText(gColNodeCompMakeUp, node);
        GridCut(*g, CommandGrid::Worksheets, cell(kNodesSheet, col, node));
        const std::string after = compText(gColNodeCompMakeUp, node);
        EXPECT_NE(after, before);
        RecalcSheet(*g, kNodeCompSheet);
        EXPECT_EQ(compText(gColNodeCompMakeUp, node), after);
        GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, col, node));
    }
}

// A Pipe Components row is worked out again once cut: its Type comes from its pipe.
TEST_F(ClipboardCommandTest, CutOnPipeComponentsRecalculatesTheRow) {
    const std::int32_t pc = FindPipeCompRow(*g, pipeText(gColPipeGuid, p23));
    ASSERT_GT(pc, 0);
    const std::string type = pipeText(gColPipeType, p23);
    ASSERT_FALSE(type.empty());
    ASSERT_EQ(text(kPipeCompSheet, gColPipeCompType, pc).str(), UCase(type));
    GridCut(*g, CommandGrid::Worksheets, cell(kPipeCompSheet, gColPipeCompType, pc));
    EXPECT_EQ(board.text(), UCase(type) + "\r\n");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompType, pc).str(), UCase(type));
    EXPECT_TRUE(gNetworkModified);
}

// MH1's Type cut: the library no longer gives the chamber its size, so the
// make-up of the pipe leaving it (MH1 -> MH2, on the first Pipe Components
// row) changes, and stands as a recalculation of that sheet leaves it.
TEST_F(ClipboardCommandTest, CutOfANodeTypeBringsTheFirstPipeComponentRowUpToDate) {
    ASSERT_EQ(FindPipeCompRow(*g, guidOf(p12)), 1);
    const std::string before = text(kPipeCompSheet, gColPipeCompMakeUp, 1).str();
    GridCut(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeType, mh1));
    const std::string after = text(kPipeCompSheet, gColPipeCompMakeUp, 1).str();
    EXPECT_NE(after, before);
    RecalcSheet(*g, kPipeCompSheet);
    EXPECT_EQ(after, text(kPipeCompSheet, gColPipeCompMakeUp, 1).str());
}

TEST_F(ClipboardCommandTest, CutOnAnotherGridIsThePlainCut) {
    Grid other(1);
    other.setText(1, 2, 3, "pin 7");
    const std::int32_t last = GridCut(other, CommandGrid::Plain, cell(1, 2, 3));
    EXPECT_EQ(last, 3);
    EXPECT_EQ(other.text(1, 2, 3), "");
    EXPECT_EQ(board.text(), "pin 7\r\n");
    EXPECT_FALSE(gNetworkModified);
}

// ---- Paste -------------------------------------------------------------------------

TEST_F(ClipboardCommandTest, PasteIntoCalculatedColumnsIsRefused) {
    struct Case {
        const char* name;
        int sheet;
        std::int32_t* col;
    } cases[] = {
        {"Gradient 1:n", kPipesSheet, &gColPipeGradient},
        {"Length", kPipesSheet, &gColPipeLength},
        {"down Outlet Level", kPipesSheet, &gColPipeDownOutlet},
        {"up Outlet Level", kPipesSheet, &gColPipeUpOutlet},
        {"GUID", kPipesSheet, &gColPipeGuid},
        {"component ID", kNodeCompSheet, &gColNodeCompId},
        {"component Excavation", kNodeCompSheet, &gColNodeCompExcavation},
        {"component Make Up", kNodeCompSheet, &gColNodeCompMakeUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.setText("1\r\n");
        const std::string before = text(c.sheet, *c.col, 1);
        EXPECT_EQ(GridPaste(*g, CommandGrid::Worksheets, cell(c.sheet, *c.col, 1)), 0);
        EXPECT_EQ(text(c.sheet, *c.col, 1), before);
        EXPECT_FALSE(gNetworkModified);
    }
}

TEST_F(ClipboardCommandTest, APasteStartingInRadiusIsPastedWhole) {
    board.setText("25\t1:200\r\n");
    EXPECT_EQ(GridPaste(*g, CommandGrid::Worksheets, cell(kPipesSheet, gColPipeRadius, p34)), p34);
    EXPECT_EQ(pipeText(gColPipeRadius, p34), "25");
    EXPECT_EQ(pipeText(gColPipeGradient, p34), "1:200");
    EXPECT_TRUE(gNetworkModified);
    // The component sheet's First ring column takes a paste.
    board.setText("0.3\r\n");
    EXPECT_EQ(GridPaste(*g, CommandGrid::Worksheets, cell(kNodeCompSheet, gColNodeCompFirstRing, 2)), 2);
}

// A number or word pasted into a Node Components cell is left as the same
// text typed there and committed is: a count of rings or landings is a whole
// number, empty for 0 or for a word; an Others length takes the number
// format and is empty for 0. MH1's Make Up is 0.550 with no rings; its first
// two chamber ring columns are given rings 0.150 and 0.250 high, its last
// 1.000. A paste on one row adds no row.
struct NodeCompPaste {
    const char* name;
    std::int32_t (*column)();
    const char* clip;
    const char* shown[2];  // the block's first two cells as the sheet shows them
    const char* makeUp;
};

std::int32_t ChamberRing() { return gColsNodeCompChamberRings.empty() ? 0 : gColsNodeCompChamberRings.front(); }
std::int32_t LastChamberRing() { return gColsNodeCompChamberRings.empty() ? 0 : gColsNodeCompChamberRings.back(); }
std::int32_t FirstRingAdjust() { return gColNodeCompFirstRingAdjust; }
std::int32_t Landing() { return gColsNodeCompLandings.empty() ? 0 : gColsNodeCompLandings.front(); }
std::int32_t Other() { return gColsNodeCompOthers.empty() ? 0 : gColsNodeCompOthers.front(); }

TEST_F(ClipboardCommandTest, APasteOnNodeComponentsLeavesEachCellAsTyped) {
    const NodeCompPaste cases[] = {
        // 3 rings of 0.150 are ordered: 0.550 - 0.450 = 0.100.
        {"a part ring count is whole", ChamberRing, "2.7\r\n", {"3", nullptr}, "0.100"},
        // "two" counts nothing; the 1 beside it is a ring of 0.250: 0.300.
        {"a word for a ring count", ChamberRing, "two\t1\r\n", {"", "1"}, "0.300"},
        // 2 rings of 0.150 and 1 of 0.250: 0.550 - 0.300 - 0.250 = 0.000.
        {"counts rounded half up", ChamberRing, "1.5\t0.5\r\n", {"2", "1"}, "0.000"},
        {"a ring count of 0 empties", ChamberRing, "0\r\n", {"", nullptr}, "0.550"},
        // The block's last column is one of it: one ring of 1.000, 0.550 - 1.000.
        {"the last ring column", LastChamberRing, "1.4\r\n", {"1", nullptr}, "-0.450"},
        {"a part landing count is whole", Landing, "0.6\r\n", {"1", nullptr}, nullptr},
        // A brick course of 0.05: 0.550 - 0.050 = 0.500.
        {"an other is a length", Other, "0.05\r\n", {"0.050", nullptr}, "0.500"},
        {"an other of 0 empties", Other, "0\r\n", {"", nullptr}, "0.550"},
        {"a first ring adjust is a length", FirstRingAdjust, "0.1\r\n", {"0.100", nullptr}, nullptr},
    };
    const std::int32_t nc = FindNodeCompRow(*g, "MH1");
    ASSERT_EQ(nc, 1);
    ASSERT_GE(gColsNodeCompChamberRings.size(), 2u);
    g->setText(kNodeCompSheet, gColsNodeCompChamberRings[0], grid::kHeaderRow2, "0.150");
    g->setText(kNodeCompSheet, gColsNodeCompChamberRings[1], grid::kHeaderRow2, "0.250");
    g->setText(kNodeCompSheet, gColsNodeCompChamberRings.back(), grid::kHeaderRow2, "1.000");
    const std::int32_t compRows = g->dataRowCnt(kNodeCompSheet);
    for (const NodeCompPaste& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t col = c.column();
        ASSERT_GT(col, 0);
        for (const ColumnList* group : {&gColsNodeCompChamberRings, &gColsNodeCompLandings, &gColsNodeCompOthers})
            for (std::int32_t c2 : *group) g->setText(kNodeCompSheet, c2, nc, "");
        g->setText(kNodeCompSheet, gColNodeCompFirstRingAdjust, nc, "");
        RecalcRow(*g, kNodeCompSheet, nc);
        ASSERT_EQ(compText(gColNodeCompMakeUp, mh1), "0.550");
        board.setText(c.clip);
        // As the window does after a paste: the pasted rows worked out again.
        ASSERT_EQ(GridPaste(*g, CommandGrid::Worksheets, cell(kNodeCompSheet, col, nc)), nc);
        RecalcRow(*g, kNodeCompSheet, nc);
        EXPECT_EQ(g->dataRowCnt(kNodeCompSheet), compRows) << "a paste on one row added rows";
        for (std::int32_t k = 0; k < 2 && c.shown[k]; ++k)
            EXPECT_EQ(compText(col + k, mh1), c.shown[k]) << "cell " << k + 1;
        if (c.makeUp) {
            EXPECT_EQ(compText(gColNodeCompMakeUp, mh1), c.makeUp);
        }
    }
}

TEST_F(ClipboardCommandTest, AnEmptyClipboardPastesNothing) {
    board.setText("");
    EXPECT_EQ(GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeCoverLevel, mh1)), 0);
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(ClipboardCommandTest, AClipboardStartingWithANullPastesNothing) {
    board.setText(std::string("\0MH20\r\n", 7));
    EXPECT_EQ(GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeId, mh2)), 0);
    EXPECT_EQ(nodeText(gColNodeId, mh2), "MH2");
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(ClipboardCommandTest, PasteOnAnotherGridIsThePlainPaste) {
    Grid other(1);
    board.setText("pin 7\t12.5\r\npin 8\t13\r\n");
    EXPECT_EQ(GridPaste(other, CommandGrid::Plain, cell(1, 2, 3)), 4);
    EXPECT_EQ(other.text(1, 2, 3), "pin 7");
    EXPECT_EQ(other.text(1, 3, 4), "13");
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(ClipboardCommandTest, APasteGrowsTheSheet) {
    const std::int32_t rows = g->maxRows(kNodesSheet);
    board.setText("MH20\r\nMH21\r\n");
    EXPECT_EQ(GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeId, rows)), rows + 1);
    EXPECT_EQ(g->maxRows(kNodesSheet), rows + 1);
    EXPECT_EQ(nodeText(gColNodeId, rows + 1), "MH21");
}

// Eastings pasted from the last row on: the sheet grows by the rows the
// block needs, and the lower ones arrive as new rows, none dropped.
TEST_F(ClipboardCommandTest, EastingsPastedOnTheLastRowGrowTheSheet) {
    const std::int32_t rows = g->maxRows(kNodesSheet);
    ASSERT_EQ(nodeText(gColNodeId, rows + 1), "");
    board.setText("412600\r\n412610\r\n412620\r\n");
    EXPECT_EQ(GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeEasting, rows)), rows + 2);
    EXPECT_EQ(g->maxRows(kNodesSheet), rows + 2);
    EXPECT_EQ(Val(nodeText(gColNodeEasting, rows)), 412600);
    EXPECT_EQ(Val(nodeText(gColNodeEasting, rows + 1)), 412610);
    EXPECT_EQ(Val(nodeText(gColNodeEasting, rows + 2)), 412620);
}

TEST_F(ClipboardCommandTest, ABlockReachingTheAnglesIsWrittenCellByCell) {
    // Type and Rotation of MH3 and MH4, with blanks around the cells.
    board.setText("BOX \t 045\xB0" "00'00.000\r\nBOX\t090\xB0" "00'00.000\r\n");
    EXPECT_EQ(GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeType, mh3)), mh4);
    EXPECT_EQ(nodeText(gColNodeType, mh3), "BOX");
    EXPECT_EQ(nodeText(gColNodeRotation, mh3), "045\xB0" "00'00.000");
    EXPECT_EQ(nodeText(gColNodeRotation, mh4), "090\xB0" "00'00.000");
    EXPECT_TRUE(gNetworkModified);
}

// The same block pasted on the last row: the sheet grows by the row its
// second line needs, and that line's cells are written there.
TEST_F(ClipboardCommandTest, ABlockReachingTheAnglesGrowsTheSheet) {
    const std::int32_t rows = g->maxRows(kNodesSheet);
    board.setText("BOX\t045\xB0" "00'00.000\r\nBOX\t090\xB0" "00'00.000\r\n");
    EXPECT_EQ(GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeType, rows)), rows + 1);
    EXPECT_EQ(g->maxRows(kNodesSheet), rows + 1);
    EXPECT_EQ(nodeText(gColNodeType, rows + 1), "BOX");
    EXPECT_EQ(nodeText(gColNodeRotation, rows + 1), "090\xB0" "00'00.000");
}

TEST_F(ClipboardCommandTest, TheLibraryEditorsRowsBecomePlainCells) {
    Grid drain(1);
    drain.setMaxRows(1, 3);
    drain.setCellType(1, CellRange::all(), CellType::ComboBox);
    board.setText("MH1200\t1.2\r\nMH1500\t1.5\r\nMH1800\t1.8\r\nMH2100\t2.1\r\n");
    EXPECT_EQ(GridPaste(drain, CommandGrid::LibraryEditor, cell(1, 1, 2)), 5);
    EXPECT_EQ(drain.maxRows(1), 5);
    EXPECT_EQ(drain.cellType(1, 5, 4), CellType::Edit);
    EXPECT_EQ(drain.cellType(1, 1, 1), CellType::ComboBox);
    EXPECT_EQ(drain.text(1, 2, 5), "2.1");
    EXPECT_FALSE(gNetworkModified);
}

// ---- Pasting positions: nodes move -----------------------------------------------

class CoordinatePasteTest : public ClipboardCommandTest {
protected:
    // New Eastings for MH1 (junctions upstream), MH2 and MH3.
    std::int32_t pasteEastings() {
        board.setText("412505\r\n412502\r\n412541\r\n");
        return GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeEasting, mh1));
    }
    void expectPipesUpToDate() {
        const auto after = pipesSheet();
        RecalcSheet(*g, kPipesSheet);
        EXPECT_EQ(after, pipesSheet());
    }
};

TEST_F(CoordinatePasteTest, AsksOnlyForTheNodeWithJunctionsAndYesMovesIt) {
    user.pushAnswer(vbYes);
    EXPECT_EQ(pasteEastings(), mh3);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].title, "Node Shift");
    EXPECT_EQ(pos(mh1), "412505.000,286300.000");
    EXPECT_EQ(nodeText(gColNodeEasting, mh2), "412502");
    EXPECT_EQ(pipeText(gColPipeDownId, j16), "J(MH2,20,MH1)");
    EXPECT_TRUE(gNetworkModified);
    // Lengths, gradients and junction points of every moved node's pipes.
    expectPipesUpToDate();
}

TEST_F(CoordinatePasteTest, NoKeepsTheJunctionAngle) {
    user.pushAnswer(vbNo);
    pasteEastings();
    EXPECT_EQ(pos(mh1), "412505.000,286300.000");
    EXPECT_NE(pipeText(gColPipeDownId, j16), "J(MH2,20,MH1)");
    expectPipesUpToDate();
}

TEST_F(CoordinatePasteTest, CancelPutsTheNodeBackAndLeavesNothingStale) {
    const std::string lengthMain = pipeText(gColPipeLength, p12);
    user.pushAnswer(vbCancel);
    pasteEastings();
    // MH1 stays where its junction was placed; the others moved.
    EXPECT_EQ(pos(mh1), "412500.000,286300.000");
    EXPECT_EQ(nodeText(gColNodeEasting, mh3), "412541");
    EXPECT_EQ(pipeText(gColPipeDownId, j16), "J(MH2,20,MH1)");
    EXPECT_NE(pipeText(gColPipeLength, p12), lengthMain);  // MH2 moved
    expectPipesUpToDate();
}

TEST_F(CoordinatePasteTest, CancelPutsBackBothCoordinatesOfABlockOfTwoColumns) {
    user.pushAnswer(vbCancel);
    board.setText("412505\t286290\r\n");
    ASSERT_EQ(gColNodeNorthing, gColNodeEasting + 1);
    GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeEasting, mh1));
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(pos(mh1), "412500.000,286300.000");
    EXPECT_EQ(pipeText(gColPipeDownId, j16), "J(MH2,20,MH1)");
    expectPipesUpToDate();
}

TEST_F(CoordinatePasteTest, ANodeWhosePositionDidNotChangeIsNotAsked) {
    board.setText("412500.000\r\n");
    EXPECT_EQ(GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeEasting, mh1)), mh1);
    EXPECT_TRUE(user.boxes().empty());
}

TEST_F(CoordinatePasteTest, NorthingsMoveNodesToo) {
    user.pushAnswer(vbYes);
    board.setText("286295\r\n");
    GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeNorthing, mh1));
    EXPECT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(pos(mh1), "412500.000,286295.000");
    expectPipesUpToDate();
}

// Eastings pasted that are no number - a decimal comma from a spreadsheet
// set up that way, a word - move no node: MH1, which carries the junction
// from MH6 upstream, is not asked about, its junction point and the length
// of MH1 <- MH2 stay, and the text stays as pasted (the sheet shows it for
// what it is). A "412505,5" read as far as its comma would have moved the
// junction 5 m, and "n/a" read as 0 over 412 km.
TEST_F(CoordinatePasteTest, AnEastingThatIsNoNumberMovesNoJunction) {
    const std::string jNode = pipeText(gColPipeJNode, j16);
    const std::string length = pipeText(gColPipeLength, p12);
    ASSERT_FALSE(jNode.empty());
    user.pushAnswer(vbYes);
    for (const char* pasted : {"412505,5", "n/a"}) {
        SCOPED_TRACE(pasted);
        board.setText(std::string(pasted) + "\r\n");
        EXPECT_EQ(GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeEasting, mh1)), mh1);
        EXPECT_TRUE(user.boxes().empty());
        EXPECT_EQ(nodeText(gColNodeEasting, mh1), pasted);
        EXPECT_EQ(nodeText(gColNodeNorthing, mh1), "286300.000");
        EXPECT_EQ(pipeText(gColPipeJNode, j16), jNode);
        EXPECT_EQ(pipeText(gColPipeLength, p12), length);
    }
    // A number pasted over the word puts MH1 at 412505 without the question
    // either (no position to move the junction from): the junction keeps its
    // 20 m from MH1 along MH1 <- MH2, and the pipes follow MH1.
    board.setText("412505\r\n");
    GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, gColNodeEasting, mh1));
    EXPECT_TRUE(user.boxes().empty());
    EXPECT_EQ(pipeText(gColPipeDownId, j16), "J(MH2,20,MH1)");
    expectPipesUpToDate();
}

// ---- Clear ---------------------------------------------------------------------------

TEST_F(ClipboardCommandTest, ClearingTheWholeNodesSheetEmptiesEverySheetAndThePlan) {
    test::LinePainter plan;
    g->setActiveCell(kNodesSheet, 3, 4);
    GridClear(*g, CommandGrid::Worksheets, GridCommandPlace{kNodesSheet, 3, 4, CellRange::all()}, &plan);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(g->dataRowCnt(s), 0) << s;
    EXPECT_EQ(plan.clears, 1);
    EXPECT_TRUE(board.text().starts_with("MH1\t412500.000\t286300.000\t"));
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(g->activeCol(kNodesSheet), 1);
    EXPECT_EQ(g->activeRow(kNodesSheet), 1);
}

// The whole sheet is selected when both of either pair of bounds are -1:
// the last row and column, or the first row and column.
TEST_F(ClipboardCommandTest, ClearingTheWholePipesSheetEmptiesTheOutletDiameters) {
    const CellRange wholes[] = {CellRange::all(), CellRange{grid::kAll, grid::kAll, 3, 2},
                                CellRange{3, 2, grid::kAll, grid::kAll}};
    for (const CellRange& whole : wholes) {
        SCOPED_TRACE(testing::Message() << whole.col << "," << whole.row << "," << whole.col2 << "," << whole.row2);
        RecalcAllSheets(*g);
        ASSERT_GT(g->dataRowCnt(kPipesSheet), 0);
        GridClear(*g, CommandGrid::Worksheets, GridCommandPlace{kPipesSheet, 1, 1, whole}, nullptr);
        EXPECT_EQ(g->dataRowCnt(kPipesSheet), 0);
        EXPECT_GT(g->dataRowCnt(kNodesSheet), 0);
        for (std::int32_t r : {mh1, mh2, mh3, mh4}) EXPECT_EQ(compText(gColNodeCompOutletDia, r), "");
        EXPECT_EQ(compText(gColNodeCompType, mh1), "MH1200");
        // The pipes back, for the next selection.
        board.setText(board.text());
        GridPaste(*g, CommandGrid::Worksheets, cell(kPipesSheet, 1, 1));
    }
}

// Whole rows (every column of rows MH2 and MH3) are a block like any other:
// those rows are emptied, the rest of the network stays.
TEST_F(ClipboardCommandTest, ClearingWholeRowsEmptiesOnlyThoseRows) {
    test::LinePainter plan;
    const std::int32_t pipes = g->dataRowCnt(kPipesSheet), comps = g->dataRowCnt(kNodeCompSheet);
    GridClear(*g, CommandGrid::Worksheets, GridCommandPlace{kNodesSheet, 1, mh2, CellRange::rows(mh2, mh3)}, &plan);
    EXPECT_TRUE(board.text().starts_with("MH2\t412500.000\t286350.000\t")) << board.text();
    EXPECT_EQ(GetNodeID(*g, mh1), "MH1");
    EXPECT_EQ(GetNodeID(*g, mh2), "");
    EXPECT_EQ(GetNodeID(*g, mh3), "");
    EXPECT_EQ(GetNodeID(*g, mh4), "MH4");
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), pipes);
    EXPECT_EQ(pipeText(gColPipeDownId, p12), "MH1");
    EXPECT_EQ(g->dataRowCnt(kNodeCompSheet), comps);
    EXPECT_EQ(compText(gColNodeCompType, mh1), "MH1200");
    EXPECT_EQ(plan.clears, 0);
}

// Bounds below 1 (a selection reaching into the headers) count as row and
// column 1.
TEST_F(ClipboardCommandTest, ABlockFromBeforeTheFirstCellStartsThere) {
    GridCopy(*g, GridCommandPlace{kNodesSheet, 1, 1, CellRange::block(0, 0, gColNodeEasting, mh1)});
    EXPECT_EQ(board.text(), "MH1\t412500.000\r\n");
}

TEST_F(ClipboardCommandTest, ClearingABlockCopiesItFirst) {
    test::LinePainter plan;
    GridClear(*g, CommandGrid::Worksheets, at(kNodesSheet, gColNodeCoverLevel, mh2, gColNodeInvertLevel, mh2), &plan);
    EXPECT_EQ(board.text(), "52.900\t51.150\r\n");
    EXPECT_EQ(nodeText(gColNodeCoverLevel, mh2), "");
    EXPECT_EQ(nodeText(gColNodeInvertLevel, mh2), "");
    EXPECT_EQ(nodeText(gColNodeDepth, mh2), "1.750");
    EXPECT_EQ(plan.clears, 0);
}

// ---- Rows ------------------------------------------------------------------------------

TEST_F(ClipboardCommandTest, DeletingNodeRowsDeletesTheirComponentRows) {
    const std::int32_t rows = g->maxRows(kNodesSheet);
    const std::int32_t compRows = g->dataRowCnt(kNodeCompSheet);
    GridDeleteRows(*g, CommandGrid::Worksheets, at(kNodesSheet, 1, mh3, 1, mh4));
    EXPECT_EQ(g->maxRows(kNodesSheet), rows - 2);
    EXPECT_EQ(GetNodeID(*g, mh3), "MH5");
    EXPECT_EQ(g->dataRowCnt(kNodeCompSheet), compRows - 2);
    EXPECT_LT(FindNodeCompRow(*g, "MH3"), 1);
    EXPECT_LT(FindNodeCompRow(*g, "MH4"), 1);
    EXPECT_GT(FindNodeCompRow(*g, "MH5"), 0);
    EXPECT_TRUE(gNetworkModified);
}

TEST_F(ClipboardCommandTest, DeleteRowOnAnotherGridDeletesOnlyTheSelectedRows) {
    Grid pins(1);
    pins.setMaxRows(1, 6);
    for (std::int32_t r = 1; r <= 6; ++r) pins.setText(1, 1, r, "PIN" + std::to_string(r));
    // Reversed bounds, as a drag upwards leaves them.
    GridDeleteRows(pins, CommandGrid::Plain, GridCommandPlace{1, 1, 4, CellRange::rows(4, 3)});
    EXPECT_EQ(pins.maxRows(1), 4);
    std::vector<std::string> left;
    for (std::int32_t r = 1; r <= 4; ++r) left.push_back(pins.text(1, 1, r));
    EXPECT_EQ(left, (std::vector<std::string>{"PIN1", "PIN2", "PIN5", "PIN6"}));
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(ClipboardCommandTest, DeletingRowsAtAndBeyondTheLastRow) {
    struct Case {
        std::int32_t first, last;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {6, 6, {"PIN1", "PIN2", "PIN3", "PIN4", "PIN5"}},
        {5, 9, {"PIN1", "PIN2", "PIN3", "PIN4"}},
        {7, 8, {"PIN1", "PIN2", "PIN3", "PIN4", "PIN5", "PIN6"}},
        {1, 2, {"PIN3", "PIN4", "PIN5", "PIN6"}},
    };
    for (const Case& c : cases) {
        Grid pins(1);
        pins.setMaxRows(1, 6);
        for (std::int32_t r = 1; r <= 6; ++r) pins.setText(1, 1, r, "PIN" + std::to_string(r));
        GridDeleteRows(pins, CommandGrid::Plain, GridCommandPlace{1, 1, c.first, CellRange::rows(c.first, c.last)});
        ASSERT_EQ(pins.maxRows(1), static_cast<std::int32_t>(c.left.size())) << c.first;
        std::vector<std::string> left;
        for (std::int32_t r = 1; r <= pins.maxRows(1); ++r) left.push_back(pins.text(1, 1, r));
        EXPECT_EQ(left, c.left) << c.first;
    }
}

TEST_F(ClipboardCommandTest, AddRowsAppendsAsManyAsSelected) {
    const std::int32_t rows = g->maxRows(kPipesSheet);
    EXPECT_EQ(GridAddRows(*g, CommandGrid::Worksheets, at(kPipesSheet, 1, 5, 1, 7)), 3);
    EXPECT_EQ(g->maxRows(kPipesSheet), rows + 3);
    EXPECT_TRUE(gNetworkModified);
    // Each new row is formatted as the others: its Length is shown, not typed.
    ASSERT_EQ(g->cellType(kPipesSheet, gColPipeLength, p12), CellType::Static);
    for (std::int32_t r = rows + 1; r <= rows + 3; ++r)
        EXPECT_EQ(g->cellType(kPipesSheet, gColPipeLength, r), CellType::Static) << r;
    // A selection of whole columns (no rows) adds one.
    EXPECT_EQ(GridAddRows(*g, CommandGrid::Worksheets, GridCommandPlace{kPipesSheet, 1, 1, CellRange::column(2)}), 1);
    EXPECT_EQ(g->maxRows(kPipesSheet), rows + 4);
}

TEST_F(ClipboardCommandTest, InsertRowsPutsEmptyRowsAboveTheSelection) {
    const std::int32_t rows = g->maxRows(kNodesSheet);
    GridInsertRows(*g, CommandGrid::Worksheets, at(kNodesSheet, 1, mh2, 1, mh3));
    EXPECT_EQ(g->maxRows(kNodesSheet), rows + 2);
    EXPECT_EQ(GetNodeID(*g, mh2), "");
    EXPECT_EQ(GetNodeID(*g, mh2 + 2), "MH2");
    EXPECT_TRUE(gNetworkModified);
}

// Rows inserted among the pipes are formatted as the others: their Length
// is shown, not typed.
TEST_F(ClipboardCommandTest, InsertedRowsAreFormattedAsTheOthers) {
    ASSERT_EQ(g->cellType(kPipesSheet, gColPipeLength, p23), CellType::Static);
    GridInsertRows(*g, CommandGrid::Worksheets, at(kPipesSheet, 1, p23, 1, p23 + 1));
    EXPECT_EQ(g->cellType(kPipesSheet, gColPipeLength, p23), CellType::Static);
    EXPECT_EQ(g->cellType(kPipesSheet, gColPipeLength, p23 + 1), CellType::Static);
    EXPECT_EQ(g->cellType(kPipesSheet, gColPipeLength, p23 + 2), CellType::Static);
}

// Only the Nodes sheet's rows take their Node Components rows with them,
// the first node's (component row 1) included; deleting pipe rows beside
// them leaves every node's components.
TEST_F(ClipboardCommandTest, OnlyNodeRowsTakeTheirComponentRowsWithThem) {
    const std::int32_t compRows = g->dataRowCnt(kNodeCompSheet);
    ASSERT_EQ(FindNodeCompRow(*g, "MH1"), 1);
    GridDeleteRows(*g, CommandGrid::Worksheets, at(kPipesSheet, 1, mh1, 1, mh2));
    EXPECT_EQ(g->dataRowCnt(kNodeCompSheet), compRows);
    EXPECT_EQ(FindNodeCompRow(*g, "MH1"), 1);
    EXPECT_GT(FindNodeCompRow(*g, "MH2"), 0);

    GridDeleteRows(*g, CommandGrid::Worksheets, cell(kNodesSheet, 1, mh1));
    EXPECT_EQ(GetNodeID(*g, mh1), "MH2");
    EXPECT_EQ(g->dataRowCnt(kNodeCompSheet), compRows - 1);
    EXPECT_LT(FindNodeCompRow(*g, "MH1"), 1);
    EXPECT_GT(FindNodeCompRow(*g, "MH2"), 0);
}

// A selection of whole columns names no rows: Delete Row(s) and Insert
// Row(s) leave every row, and every component row, where it is.
TEST_F(ClipboardCommandTest, AWholeColumnSelectionDeletesAndInsertsNoRow) {
    const std::int32_t nodes = g->maxRows(kNodesSheet), compRows = g->dataRowCnt(kNodeCompSheet);
    const GridCommandPlace column{kNodesSheet, 2, 1, CellRange::column(2)};
    GridDeleteRows(*g, CommandGrid::Worksheets, column);
    GridInsertRows(*g, CommandGrid::Worksheets, column);
    EXPECT_EQ(g->maxRows(kNodesSheet), nodes);
    EXPECT_EQ(GetNodeID(*g, mh1), "MH1");
    EXPECT_EQ(GetNodeID(*g, mh6), "MH6");
    EXPECT_EQ(g->dataRowCnt(kNodeCompSheet), compRows);
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(ClipboardCommandTest, TheCommandsLeaveTheCursorAlone) {
    g->setActiveSheet(kPipesSheet);
    g->setActiveCell(kPipesSheet, 3, 2);
    g->pointers() = GridPointers{3, 4, 5, 4, 5, false};
    const GridPointers before = g->pointers();
    board.setText("0.5\r\n");
    GridCopy(*g, cell(kPipesSheet, gColPipeDownOffset, p12));
    GridCut(*g, CommandGrid::Worksheets, cell(kPipesSheet, gColPipeDownOffset, p12));
    GridPaste(*g, CommandGrid::Worksheets, cell(kPipesSheet, gColPipeDownOffset, p12));
    GridAddRows(*g, CommandGrid::Worksheets, cell(kPipesSheet, 1, 1));
    GridInsertRows(*g, CommandGrid::Worksheets, cell(kPipesSheet, 1, 30));
    GridDeleteRows(*g, CommandGrid::Worksheets, cell(kPipesSheet, 1, 30));
    EXPECT_EQ(g->pointers(), before);
    EXPECT_EQ(g->activeSheet(), kPipesSheet);
    EXPECT_EQ(g->activeCol(kPipesSheet), 3);
    EXPECT_EQ(g->activeRow(kPipesSheet), 2);
}

TEST_F(ClipboardCommandTest, CommandPlaceComesFromTheGridsOwnState) {
    g->setActiveSheet(kNodesSheet);
    g->setActiveCell(kNodesSheet, 4, 2);
    g->setSelection(kNodesSheet, CellRange::block(4, 2, 6, 3));
    const GridCommandPlace p = CommandPlaceOf(*g);
    EXPECT_EQ(p.sheet, kNodesSheet);
    EXPECT_EQ(p.activeCol, 4);
    EXPECT_EQ(p.activeRow, 2);
    EXPECT_EQ(p.block, CellRange::block(4, 2, 6, 3));
}

// ---- A paste and a Delete Selected on the network -----------------------------------------

TEST_F(ClipboardCommandTest, CopiedNodesPastedAsNewRowsThenDeletedAgain) {
    // Copy MH3 and MH4, paste them below the last node, rename and recalculate,
    // as the Edit menu does; then select the copies and delete them.
    const std::int32_t last = g->dataRowCnt(kNodesSheet);
    GridCopy(*g, at(kNodesSheet, 1, mh3, gColNodeDepth, mh4));
    EXPECT_EQ(GridPaste(*g, CommandGrid::Worksheets, cell(kNodesSheet, 1, last + 1)), last + 2);
    g->setText(kNodesSheet, gColNodeId, last + 1, "MH7");
    g->setText(kNodesSheet, gColNodeId, last + 2, "MH8");
    RecalcAllSheets(*g);
    EXPECT_GT(FindNodeCompRow(*g, "MH8"), 0);
    const std::int32_t pipes = g->dataRowCnt(kPipesSheet);

    gSelectedNodes.assign(*g, {last + 1, last + 2, mh4});
    EXPECT_EQ(DeleteSelected(*g, gSelectedNodes), (std::vector<std::int32_t>{mh4, last + 1, last + 2}));
    for (int s : {kPipesSheet, kNodeCompSheet, kPipeCompSheet}) RecalcSheet(*g, s);
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), pipes - 1);  // MH3 <- MH4 went with MH4
    EXPECT_LT(FindNodeCompRow(*g, "MH7"), 1);
    EXPECT_LT(FindNodeCompRow(*g, "MH4"), 1);
    for (std::int32_t r = 1; r <= g->dataRowCnt(kPipesSheet); ++r)
        EXPECT_FALSE(orange(kPipesSheet, gColPipeLength, r)) << r;
    EXPECT_TRUE(gNetworkModified);
}

}  // namespace
}  // namespace fluvanta
