#include "network/calc/ComponentSync.h"
#include "network/calc/MakeUp.h"

#include "CalcTestSupport.h"
#include "network/calc/Recalc.h"

#include <set>

namespace fluvanta {
namespace {

using test::CalcTest;

std::vector<std::string> Column(const Grid& g, int sheet, std::int32_t col) {
    std::vector<std::string> out;
    for (std::int32_t r = 1; r <= g.maxRows(sheet); ++r) out.push_back(g.text(sheet, col, r));
    return out;
}

// A node whose depth is no longer known (its invert level gone) shows no
// cover on its components row, rather than the depth it had.
TEST_F(CalcTest, ANodeComponentsRowLosesItsCoverWithTheNodesDepth) {
    node(1, "MH1", "451200", "286400", "52.000", "50.500");
    RecalcSheet(*g, kNodesSheet);
    RecalcSheet(*g, kNodeCompSheet);
    ASSERT_EQ(text(kNodeCompSheet, gColNodeCompCover, 1), "1.500");
    g->setText(kNodesSheet, gColNodeInvertLevel, 1, "");
    g->setText(kNodesSheet, gColNodeDepth, 1, "");
    RecalcSheet(*g, kNodesSheet);
    RecalcSheet(*g, kNodeCompSheet);
    EXPECT_EQ(text(kNodesSheet, gColNodeDepth, 1), "");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, 1), "");
}

// The Node Components rows a recalculation of all sheets builds from
// nothing end the same whether every Nodes row holds an ID or one row holds
// none (its empty components row then goes after the rows are made): the
// same texts, formats and colours, cell by cell.
TEST_F(CalcTest, NodeComponentRowsBuiltFromNothingEndAlikeWithAnUnnamedNodeRow) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3)},
                                 {test::Pipe("P150", 0.15, 0.02)}, {test::Cover("D400", 0.1)}, {});
    const auto built = [&](std::int32_t nodeRows) {
        g = &st.layOut(20);
        // Rows without the layout's formats, as rows beyond those the sheet
        // was laid out with: each row made gets its format from the rebuild.
        g->clearRange(kNodeCompSheet, CellRange::rows(1, g->maxRows(kNodeCompSheet)), false);
        node(1, "MH1", "451200", "286400", "52.000", "50.500", "", "MH1200");
        node(2, "MH2", "451230", "286400", "52.200", "50.800", "", "MH1200");
        node(3, "MH3", "451260", "286400", "52.400", "", "1.400", "F9_900");  // a type the library lacks
        g->setText(kNodesSheet, gColNodeCoverType, 1, "D400");
        g->setMaxRows(kNodesSheet, nodeRows);
        pipe(1, "MH1", "MH2", "{3C1E5A00-0000-4000-8000-000000000001}", "", "", "", "P150");
        pipe(2, "MH2", "MH3", "{3C1E5A00-0000-4000-8000-000000000002}", "", "", "", "P150");
        RecalcAllSheets(*g);
        std::vector<std::string> texts{std::to_string(g->maxRows(kNodeCompSheet))};
        std::vector<CellFormat> formats;
        for (std::int32_t r = 1; r <= g->maxRows(kNodeCompSheet); ++r)
            for (std::int32_t c = 1; c <= g->maxCols(kNodeCompSheet); ++c) {
                texts.push_back(std::string(g->text(kNodeCompSheet, c, r)) + "|" +
                                std::to_string(g->editable(kNodeCompSheet, c, r)));
                formats.push_back(g->format(kNodeCompSheet, c, r));
            }
        return std::pair(texts, formats);
    };
    const auto named = built(3);
    EXPECT_EQ(Column(*g, kNodeCompSheet, gColNodeCompId), (std::vector<std::string>{"MH1", "MH2", "MH3"}));
    // MH1's depth 52.000 - 50.500; its cover's depth, shaded as a named part's.
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, 1), "1.500");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, 1), "0.100");
    EXPECT_TRUE(grey(kNodeCompSheet, gColNodeCompCoverDepth, 1));
    EXPECT_TRUE(g->editable(kNodeCompSheet, gColNodeCompCoverDepth, 2));
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompType, 3), "");  // no such chamber
    const auto unnamed = built(4);  // row 4 holds no ID
    EXPECT_EQ(named.first, unnamed.first);
    EXPECT_TRUE(named.second == unnamed.second);  // every field of every cell's format
}

TEST_F(CalcTest, NodeComponentRowsFollowTheNodes) {
    node(1, "A", "0", "0", "10", "8");
    node(2, "B", "1", "0", "10", "8");
    node(4, "C", "2", "0", "10", "8");
    RecalcSheet(*g, kNodesSheet);
    RecalcSheet(*g, kNodeCompSheet);
    EXPECT_EQ(Column(*g, kNodeCompSheet, gColNodeCompId), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, 1), "2.000");

    // A new node, two neighbouring orphans and a custom value that must stay.
    // The deleted B's own value goes with B: the new D never takes it.
    g->setText(kNodeCompSheet, gColsNodeCompCustom.front(), 3, "kept");
    g->setText(kNodeCompSheet, gColsNodeCompCustom.front(), 2, "B's");
    node(5, "D", "3", "0", "10", "8");
    g->setText(kNodesSheet, gColNodeId, 1, "");
    g->setText(kNodesSheet, gColNodeId, 2, "");
    RecalcSheet(*g, kNodeCompSheet);
    EXPECT_EQ(Column(*g, kNodeCompSheet, gColNodeCompId), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(text(kNodeCompSheet, gColsNodeCompCustom.front(), 1), "kept");
    EXPECT_EQ(text(kNodeCompSheet, gColsNodeCompCustom.front(), 2), "");

    // A node typed on the Nodes sheet's first row gets its row as well.
    node(1, "F", "5", "0", "10", "8");
    RecalcSheet(*g, kNodeCompSheet);
    EXPECT_EQ(Column(*g, kNodeCompSheet, gColNodeCompId), (std::vector<std::string>{"C", "D", "F"}));

    // A node on the Nodes sheet's last row gets its row, in step and rebuilt.
    const std::int32_t last = g->maxRows(kNodesSheet);
    node(last, "E", "4", "0", "10", "8", "2");
    RecalcSheet(*g, kNodeCompSheet);
    EXPECT_EQ(Column(*g, kNodeCompSheet, gColNodeCompId), (std::vector<std::string>{"C", "D", "F", "E"}));
    ReplaceDefinitionCollections({}, {}, {test::Cover("C250", 0.1)}, {});
    SetNodeCompValue(*g, false, gColNodeCompCoverDepth, "C250", 1, false);
    ASSERT_FALSE(g->editable(kNodeCompSheet, gColNodeCompCoverDepth, 1));
    RebuildNodeCompSheet(*g);
    const std::int32_t e = FindNodeCompRow(*g, "E");
    ASSERT_GE(e, 1);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, e), "2.000");  // its depth
    // Each rebuilt row is laid out afresh: a Cover Depth shaded for the
    // cover a row named before is open to typing again.
    EXPECT_TRUE(g->editable(kNodeCompSheet, gColNodeCompCoverDepth, 1));

    // No nodes at all: one empty formatted row.
    g->clearRange(kNodesSheet, CellRange::rows(1, g->maxRows(kNodesSheet)));
    RecalcSheet(*g, kNodeCompSheet, false);
    EXPECT_EQ(g->maxRows(kNodeCompSheet), 1);
    EXPECT_EQ(g->dataRowCnt(kNodeCompSheet), 0);
}

// A rebuilt row takes its node's chamber: the Type upper-cased with the
// definition's Base Depth, the node's depth as Cover, and the Make Up of
// those alone (Cover - Base Depth, no rings, no Base to First Ring).
TEST_F(CalcTest, ARebuiltNodeComponentsRowTakesItsChamberAndDepth) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3)}, {}, {}, {});
    node(1, "MH1", "451200", "286400", "52.000", "50.500", "1.500", "mh1200");
    node(2, "MH2", "451230", "286400", "52.200", "50.800", "1.400", "F9_900");  // a type the library lacks
    RebuildNodeCompSheet(*g);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompType, 1), "MH1200");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompBaseDepth, 1), "0.150");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, 1), "1.500");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), "1.350");  // 1.500 - 0.150
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompType, 2), "");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompBaseDepth, 2), "0.000");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 2), "1.400");
}

TEST_F(CalcTest, PipeComponentRowsAddAndRemoveInOneCall) {
    node(1, "A", "0", "0", "10", "8");
    node(2, "B", "10", "0", "10", "8");
    pipe(1, "A", "B", "{1}");
    pipe(2, "B", "A", "{2}");
    RecalcSheet(*g, kPipesSheet);
    RecalcSheet(*g, kPipeCompSheet);
    EXPECT_EQ(Column(*g, kPipeCompSheet, gColPipeCompGuidRef), (std::vector<std::string>{"{1}", "{2}"}));
    // One pipe deleted and another added: both put right by one recalculation.
    g->clearRange(kPipesSheet, CellRange::rowOf(1));
    pipe(3, "A", "B", "{3}");
    RecalcSheet(*g, kPipeCompSheet);
    EXPECT_EQ(Column(*g, kPipeCompSheet, gColPipeCompGuidRef), (std::vector<std::string>{"{2}", "{3}"}));
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, 2), "A~B");
    // A pipe on the sheet's last row gets its row too.
    const std::int32_t last = g->maxRows(kPipesSheet);
    pipe(last, "B", "A", "{4}");
    RecalcSheet(*g, kPipeCompSheet);
    EXPECT_EQ(Column(*g, kPipeCompSheet, gColPipeCompGuidRef), (std::vector<std::string>{"{2}", "{3}", "{4}"}));
    // Each row added is laid out as the rows above it.
    for (std::int32_t r = 2; r <= 3; ++r)
        EXPECT_EQ(g->hAlign(kPipeCompSheet, gColPipeCompDownUp, r), g->hAlign(kPipeCompSheet, gColPipeCompDownUp, 1)) << r;
}

TEST_F(CalcTest, APipeGetsItsComponentRowOnce) {
    const std::string guid = "{7A1C2E3F-4B5D-4E6F-8A9B-0C1D2E3F4A5B}";
    pipe(1, "mh1", "mh2", guid);
    pipe(2, "MH2", "MH3", "");
    // The sheet full: the row comes after its last, formatted as the others.
    const std::int32_t full = g->maxRows(kPipeCompSheet);
    for (std::int32_t r = 1; r <= full; ++r) g->setText(kPipeCompSheet, gColPipeCompDownUp, r, "X~Y");
    EXPECT_EQ(EnsurePipeCompRow(*g, 1), full + 1);
    EXPECT_EQ(g->maxRows(kPipeCompSheet), full + 1);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, full + 1), "MH1~MH2");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompGuidRef, full + 1), guid);
    EXPECT_EQ(g->hAlign(kPipeCompSheet, gColPipeCompDownUp, full + 1), HAlign::Left);
    // Renamed: the same row, its Down~Up following.
    g->setText(kPipesSheet, gColPipeUpId, 1, "mh4");
    EXPECT_EQ(EnsurePipeCompRow(*g, 1), full + 1);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, full + 1), "MH1~MH4");
    // No GUID: no row.
    EXPECT_EQ(EnsurePipeCompRow(*g, 2), 0);
    EXPECT_EQ(g->maxRows(kPipeCompSheet), full + 1);
}

// A pipe whose row is the sheet's first keeps it: renamed, its Down~Up
// follows there and no second row is made.
TEST_F(CalcTest, APipeOnTheFirstComponentRowKeepsIt) {
    const std::string guid = "{2D7F0C1B-93A4-4E5D-B6C7-1F2E3D4C5B6A}";
    pipe(1, "MH1", "MH2", guid);
    g->setText(kPipeCompSheet, gColPipeCompDownUp, 1, "MH1~MH2");
    g->setText(kPipeCompSheet, gColPipeCompGuidRef, 1, guid);
    const std::int32_t rows = g->maxRows(kPipeCompSheet);
    g->setText(kPipesSheet, gColPipeUpId, 1, "mh3");
    EXPECT_EQ(EnsurePipeCompRow(*g, 1), 1);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, 1), "MH1~MH3");
    EXPECT_EQ(g->dataRowCnt(kPipeCompSheet), 1);
    EXPECT_EQ(g->maxRows(kPipeCompSheet), rows);
}

TEST_F(CalcTest, LostGuidRefsAreFoundByTheEndsPreferringNoOffsets) {
    pipe(1, "A", "B", "{OFF}");
    g->setText(kPipesSheet, gColPipeDownOffset, 1, "0.3");
    pipe(2, "a", "b", "{STRAIGHT}");
    EXPECT_EQ(FindPipeGuidByEnds(*g, "A", "B"), "{STRAIGHT}");
    EXPECT_EQ(FindPipeGuidByEnds(*g, "B", "A"), "");
    g->setText(kPipesSheet, gColPipeUpOffset, 2, "1");
    EXPECT_EQ(FindPipeGuidByEnds(*g, "A", "B"), "{OFF}");

    // The row keeps its place and its counts.
    g->setText(kPipeCompSheet, gColPipeCompDownUp, 1, "A~B");
    g->setText(kPipeCompSheet, gColsPipeCompItems.front(), 1, "4");
    SyncPipeCompRows(*g);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompGuidRef, 1), "{OFF}");
    EXPECT_EQ(text(kPipeCompSheet, gColsPipeCompItems.front(), 1), "4");
    EXPECT_EQ(Column(*g, kPipeCompSheet, gColPipeCompGuidRef), (std::vector<std::string>{"{OFF}", "{STRAIGHT}"}));
    // A row on the sheet's last row finds its pipe too, and keeps its counts.
    const std::int32_t last = g->maxRows(kPipeCompSheet);
    g->clearRange(kPipeCompSheet, CellRange::rows(1, last));
    g->setText(kPipeCompSheet, gColPipeCompDownUp, last, "A~B");
    g->setText(kPipeCompSheet, gColsPipeCompItems.front(), last, "4");
    SyncPipeCompRows(*g);
    EXPECT_EQ(Column(*g, kPipeCompSheet, gColPipeCompGuidRef), (std::vector<std::string>{"{OFF}", "{STRAIGHT}"}));
    EXPECT_EQ(text(kPipeCompSheet, gColsPipeCompItems.front(), 1), "4");
}

TEST_F(CalcTest, RebuildPutsEachPipeAtItsOwnRow) {
    pipe(1, "A", "B", "{1}");
    g->setText(kPipesSheet, gColPipeLength, 1, "12.3456");
    g->setText(kPipesSheet, gColPipeType, 1, "p150");
    pipe(3, "b", "c", "{3}");
    g->setText(kPipeCompSheet, gColPipeCompDownUp, 2, "OLD~ROW");
    // Counts left from before on the first row go with the rest.
    ASSERT_GE(gColsPipeCompItems.size(), 3u);
    g->setText(kPipeCompSheet, gColsPipeCompItems[2], 1, "4");
    RebuildPipeCompSheet(*g);
    EXPECT_EQ(text(kPipeCompSheet, gColsPipeCompItems[2], 1), "");
    EXPECT_EQ(g->maxRows(kPipeCompSheet), g->maxRows(kPipesSheet));
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, 1), "A~B");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "12.346");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompType, 1), "P150");  // upper-cased, as the pipe types are looked up
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, 2), "");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, 3), "B~C");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 3), "");

    // A pipe drawn from C but not yet joined at its up end, and one whose
    // down end was cleared: neither gets a row (nor its GUID).
    pipe(4, "C", "", "{5B0D3E41-7A2C-4F18-9E6B-2D4C8A1F0E34}");
    pipe(5, "", "D", "{5B0D3E41-7A2C-4F18-9E6B-2D4C8A1F0E35}");
    RebuildPipeCompSheet(*g);
    for (std::int32_t r : {4, 5}) {
        EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, r), "") << r;
        EXPECT_EQ(text(kPipeCompSheet, gColPipeCompGuidRef, r), "") << r;
    }
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, 3), "B~C");
}

TEST(DeleteRowsWhere, RunsAnywhere) {
    Grid g(1);
    g.setMaxRows(1, 10);
    for (std::int32_t r = 1; r <= 10; ++r) g.setText(1, 1, r, std::to_string(r));
    const std::set<std::int32_t> gone{1, 2, 5, 7, 8, 10};
    DeleteRowsWhere(g, 1, [&](std::int32_t r) { return gone.count(r) > 0; });
    ASSERT_EQ(g.maxRows(1), 4);
    std::vector<std::string> left;
    for (std::int32_t r = 1; r <= 4; ++r) left.push_back(g.text(1, 1, r));
    EXPECT_EQ(left, (std::vector<std::string>{"3", "4", "6", "9"}));
    EXPECT_EQ(g.searchCol(1, 1, 0, -1, "9"), 4);
}

}  // namespace
}  // namespace fluvanta
