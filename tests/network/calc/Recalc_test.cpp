#include "network/calc/Recalc.h"

#include "CalcTestSupport.h"

namespace fluvanta {
namespace {

using test::CalcTest;

TEST_F(CalcTest, NodeLevelsFillEachOther) {
    struct Case {
        const char *cover, *invert, *depth;
        const char *coverAfter, *invertAfter, *depthAfter;
    };
    const Case cases[] = {
        {"10.000", "8.500", "7", "10.000", "8.500", "1.500"},  // a known depth is overwritten
        {"10.000", "", "2.000", "10.000", "8.000", "2.000"},
        {"", "8.5", "2", "", "8.5", "2"},                       // nothing computed
        {"10", "-999", "", "10", "-999", ""},                   // -999 is missing too
    };
    std::int32_t row = 0;
    for (const Case& c : cases) {
        ++row;
        node(row, std::string(1, static_cast<char>('@' + row)), "0", std::to_string(row), c.cover, c.invert, c.depth);
    }
    RecalcSheet(*g, kNodesSheet);
    row = 0;
    for (const Case& c : cases) {
        ++row;
        SCOPED_TRACE(row);
        EXPECT_EQ(nodeText(gColNodeCoverLevel, row), c.coverAfter);
        EXPECT_EQ(nodeText(gColNodeInvertLevel, row), c.invertAfter);
        EXPECT_EQ(nodeText(gColNodeDepth, row), c.depthAfter);
    }
}

TEST_F(CalcTest, ANodeWithoutLevelsKeepsThemMissingOnBothRoads) {
    node(1, "A", "0", "0");
    node(2, "B", "1", "0");
    RecalcRow(*g, kNodesSheet, 1);
    RecalcSheet(*g, kNodesSheet);
    for (std::int32_t row : {1, 2})
        for (std::int32_t col : {gColNodeCoverLevel, gColNodeInvertLevel, gColNodeDepth})
            EXPECT_EQ(nodeText(col, row), "-999") << row;
    // A row with coordinates but no ID gets one; a row with neither stays empty.
    node(3, "", "5", "5");
    RecalcRow(*g, kNodesSheet, 3);
    EXPECT_EQ(nodeText(gColNodeId, 3), "NODE_003");
    RecalcRow(*g, kNodesSheet, 4);
    EXPECT_EQ(nodeText(gColNodeId, 4), "");
    EXPECT_EQ(nodeText(gColNodeCoverLevel, 4), "");
}

TEST_F(CalcTest, PipeEndsThatAreNotNodes) {
    ReplaceDefinitionCollections({}, {test::Pipe("P1", 0.1)}, {}, {});
    node(1, "A", "0", "0", "10", "8");
    node(2, "B", "3", "4", "10", "8.5");
    pipe(1, "A", "A", "", "", "", "", "P1");   // up equals down
    pipe(2, "GONE", "B", "", "", "", "", "P1");  // down node missing
    pipe(3, "a", "b", "", "", "", "", "");       // fine, but no type
    g->setPointers({3, 4, 5, 4, 5, false});
    const GridPointers before = g->pointers();
    RecalcSheet(*g, kPipesSheet);
    EXPECT_EQ(g->pointers(), before);

    EXPECT_TRUE(orange(kPipesSheet, gColPipeUpId, 1));
    EXPECT_EQ(pipeText(gColPipeLength, 1), "");
    for (std::int32_t col : {gColPipeDownId, gColPipeGradient, gColPipeRadius, gColPipeLength})
        EXPECT_TRUE(orange(kPipesSheet, col, 2)) << col;
    EXPECT_EQ(pipeText(gColPipeUpOutlet, 2), "8.5");  // the up end is still looked up
    for (std::int32_t row : {1, 2, 3}) EXPECT_EQ(pipeText(gColPipeGuid, row).size(), 38u);
    EXPECT_EQ(pipeText(gColPipeLength, 3), "5.025");
    EXPECT_TRUE(orange(kPipesSheet, gColPipeType, 3));
    EXPECT_FALSE(orange(kPipesSheet, gColPipeType, 1));
}

TEST_F(CalcTest, JunctionPipesWaitForTheirMainPipes) {
    node(1, "D", "0", "0", "12", "10");
    node(2, "U", "0", "20", "12", "11");
    node(3, "K", "10", "5", "12", "11");
    // The junction pipe stands above its main pipe on the sheet.
    pipe(1, "J(U,5,D)", "K", "{J}");
    g->setText(kPipesSheet, gColPipeConnectsTo, 1, "{M}");
    g->setText(kPipesSheet, gColPipeDownOutlet, 1, "3.000");
    pipe(2, "D", "U", "{M}");
    RecalcSheet(*g, kPipesSheet);
    EXPECT_EQ(pipeText(gColPipeDownOutlet, 1), "");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 1), "10.250");
    EXPECT_EQ(pipeText(gColPipeLength, 1), "10.028");  // (0,5)-(10,5), fall 0.75: sqrt(100.5625)
    EXPECT_EQ(pipeText(gColPipeGradient, 1), "1:13");
    for (std::int32_t col : {gColPipeDownOffset, gColPipeDownInlet, gColPipeRadius})
        EXPECT_FALSE(g->editable(kPipesSheet, col, 1)) << col;
    // The same row recalculated on its own gives the same.
    g->setText(kPipesSheet, gColPipeDownInlet, 1, "");
    RecalcRow(*g, kPipesSheet, 1);
    EXPECT_EQ(pipeText(gColPipeDownInlet, 1), "10.250");
    // Made an ordinary pipe again, its cells can be typed into.
    g->setText(kPipesSheet, gColPipeDownId, 1, "D");
    RecalcRow(*g, kPipesSheet, 1);
    EXPECT_TRUE(g->editable(kPipesSheet, gColPipeDownInlet, 1));
}

TEST_F(CalcTest, ComponentRowsWithoutTheirNodeOrPipe) {
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "NOBODY");
    RecalcRow(*g, kNodeCompSheet, 1);
    EXPECT_TRUE(orange(kNodeCompSheet, gColNodeCompId, 1));
    g->setText(kPipeCompSheet, gColPipeCompDownUp, 1, "A~B");
    g->setText(kPipeCompSheet, gColPipeCompGuidRef, 1, "{NONE}");
    g->setText(kPipeCompSheet, gColPipeCompDownUp, 2, "NOTILDE");
    g->setText(kPipeCompSheet, gColPipeCompMakeUp, 2, "1.000");
    RecalcRow(*g, kPipeCompSheet, 1);
    RecalcRow(*g, kPipeCompSheet, 2);
    EXPECT_TRUE(orange(kPipeCompSheet, gColPipeCompDownUp, 1));
    EXPECT_FALSE(orange(kPipeCompSheet, gColPipeCompDownUp, 2));
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 2), "1.000");
}

TEST_F(CalcTest, OtherSheetNumbersDoNothing) {
    RecalcSheet(*g, 5);
    RecalcRow(*g, 0, 1);
    EXPECT_EQ(g->dataRowCnt(kNodesSheet), 0);
    EXPECT_EQ(user.busyDepth(), 0);
}

}  // namespace
}  // namespace fluvanta
