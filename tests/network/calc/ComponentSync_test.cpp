#include "network/calc/ComponentSync.h"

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

TEST_F(CalcTest, NodeComponentRowsFollowTheNodes) {
    node(1, "A", "0", "0", "10", "8");
    node(2, "B", "1", "0", "10", "8");
    node(4, "C", "2", "0", "10", "8");
    RecalcSheet(*g, kNodesSheet);
    RecalcSheet(*g, kNodeCompSheet);
    EXPECT_EQ(Column(*g, kNodeCompSheet, gColNodeCompId), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, 1), "2.000");

    // A new node, two neighbouring orphans and a custom value that must stay.
    g->setText(kNodeCompSheet, gColsNodeCompCustom.front(), 3, "kept");
    node(5, "D", "3", "0", "10", "8");
    g->setText(kNodesSheet, gColNodeId, 1, "");
    g->setText(kNodesSheet, gColNodeId, 2, "");
    RecalcSheet(*g, kNodeCompSheet);
    EXPECT_EQ(Column(*g, kNodeCompSheet, gColNodeCompId), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(text(kNodeCompSheet, gColsNodeCompCustom.front(), 1), "kept");

    // No nodes at all: one empty formatted row.
    g->clearRange(kNodesSheet, CellRange::rows(1, g->maxRows(kNodesSheet)));
    RecalcSheet(*g, kNodeCompSheet, false);
    EXPECT_EQ(g->maxRows(kNodeCompSheet), 1);
    EXPECT_EQ(g->dataRowCnt(kNodeCompSheet), 0);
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
}

TEST_F(CalcTest, LostGuidRefsAreFoundByTheEndsPreferringNoOffsets) {
    pipe(1, "A", "B", "{OFF}");
    g->setText(kPipesSheet, gColPipeDownOffset, 1, "0.3");
    pipe(2, "a", "b", "{STRAIGHT}");
    EXPECT_EQ(FindPipeGuidByEnds(*g, "A", "B"), "{STRAIGHT}");
    EXPECT_EQ(FindPipeGuidByEnds(*g, "B", "A"), "");
    g->setText(kPipesSheet, gColPipeUpOffset, 2, "1");
    EXPECT_EQ(FindPipeGuidByEnds(*g, "A", "B"), "{OFF}");

    g->setText(kPipeCompSheet, gColPipeCompDownUp, 1, "A~B");
    SyncPipeCompRows(*g);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompGuidRef, 1), "{OFF}");
    EXPECT_EQ(Column(*g, kPipeCompSheet, gColPipeCompGuidRef), (std::vector<std::string>{"{OFF}", "{STRAIGHT}"}));
}

TEST_F(CalcTest, RebuildPutsEachPipeAtItsOwnRow) {
    pipe(1, "A", "B", "{1}");
    g->setText(kPipesSheet, gColPipeLength, 1, "12.3456");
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
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, 2), "");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, 3), "B~C");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 3), "");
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
