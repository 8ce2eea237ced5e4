#include "network/calc/CellChecks.h"

#include "CalcTestSupport.h"

namespace fluvanta {
namespace {

using test::CalcTest;

TEST_F(CalcTest, NodeLibraryCells) {
    ReplaceDefinitionCollections({test::Manhole("MH-A", 0, 1.2)}, {test::Pipe("P1", 0.1)}, {test::Cover("CV1", 0.1)},
                                 {});
    node(1, "N", "0", "0");
    struct Case {
        std::int32_t col;
        const char *typed, *after;
        bool isOrange;
    };
    // In turn on one row: an emptied cell loses the mark of the unknown type before.
    for (const Case& c : {Case{gColNodeType, "mh-a", "MH-A", false}, Case{gColNodeType, "MH-B", "MH-B", true},
                          Case{gColNodeType, "", "", false}, Case{gColNodeCoverType, "cv1", "CV1", false},
                          Case{gColNodeCoverType, "", "", false},
                          // No slab definitions loaded: any slab is unknown, an empty one is fine.
                          Case{gColNodeCoverSlab, "S1", "S1", true}, Case{gColNodeReduceSlab, "", "", false}}) {
        SCOPED_TRACE(c.typed);
        g->setText(kNodesSheet, c.col, 1, c.typed);
        CheckNodeLibraryCells(*g, c.col, 1);
        EXPECT_EQ(nodeText(c.col, 1), c.after);
        EXPECT_EQ(orange(kNodesSheet, c.col, 1), c.isOrange);
    }
    ResetDefinitionCollections();
    g->setText(kNodesSheet, gColNodeType, 1, "MH-A");
    CheckNodeLibraryCells(*g, gColNodeType, 1);
    EXPECT_TRUE(orange(kNodesSheet, gColNodeType, 1));
    // Each check follows the library loaded last, one type after another on
    // rows of their own, the same text checked again after each load.
    node(2, "N2", "10", "0");
    const struct Load {
        std::vector<ManholeDetails> manholes;
        const char *typed, *after;
        bool isOrange;
    } loads[] = {{{test::Manhole("MH-B", 0, 1.2)}, "mh-b", "MH-B", false},
                 {{test::Manhole("MH-B", 0, 1.2)}, "mh-a", "mh-a", true},
                 {{test::Manhole("MH-A", 0, 1.2)}, "mh-a", "MH-A", false},
                 {{test::Manhole("MH-C", 0, 1.2)}, "mh-a", "mh-a", true},
                 {{}, "mh-c", "mh-c", true}};
    for (const Load& l : loads) {
        SCOPED_TRACE(l.typed);
        ReplaceDefinitionCollections(l.manholes, {}, {}, {});
        for (std::int32_t r : {1, 2}) {
            g->setText(kNodesSheet, gColNodeType, r, l.typed);
            CheckNodeLibraryCells(*g, gColNodeType, r);
            EXPECT_EQ(nodeText(gColNodeType, r), l.after);
            EXPECT_EQ(orange(kNodesSheet, gColNodeType, r), l.isOrange);
        }
    }
}

TEST_F(CalcTest, PipeTypeAndGradientCells) {
    ReplaceDefinitionCollections({}, {test::Pipe("P150", 0.15)}, {}, {});
    for (auto [typed, isOrange] : {std::pair{"p150", false}, std::pair{"", true}, std::pair{"P999", true}}) {
        g->setText(kPipesSheet, gColPipeType, 1, typed);
        CheckPipeTypeCell(*g, 1);
        EXPECT_EQ(orange(kPipesSheet, gColPipeType, 1), isOrange) << typed;
    }
    EXPECT_EQ(pipeText(gColPipeType, 1), "P999");
    for (auto [typed, isOrange] : {std::pair{"1:100", false}, std::pair{"1:9999", false}, std::pair{"1:-100", true},
                                   std::pair{"", true}, std::pair{"?", true}}) {
        g->setText(kPipesSheet, gColPipeGradient, 1, typed);
        CheckGradientCell(*g, 1);
        EXPECT_EQ(orange(kPipesSheet, gColPipeGradient, 1), isOrange) << typed;
        EXPECT_EQ(grey(kPipesSheet, gColPipeGradient, 1), !isOrange);
    }
    // Both at once, as the plan's redraw checks every pipe row.
    g->setText(kPipesSheet, gColPipeType, 2, "P999");
    g->setText(kPipesSheet, gColPipeGradient, 2, "?");
    CheckPipeRowCells(*g, 2);
    EXPECT_TRUE(orange(kPipesSheet, gColPipeType, 2));
    EXPECT_TRUE(orange(kPipesSheet, gColPipeGradient, 2));
}

TEST_F(CalcTest, PipeRowsOfANode) {
    node(1, "N", "0", "0");
    node(2, "LONE", "0", "0");
    pipe(1, "X", "n", "{1}");
    pipe(2, "N", "Y", "{2}");
    pipe(3, "n", "Z", "{3}");
    std::vector<std::int32_t> rows{42};
    GetNodePipeRows(*g, 2, rows);
    EXPECT_EQ(rows, std::vector<std::int32_t>{42});
    GetNodePipeRows(*g, 1, rows);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{2, 3, 1}));
    // The sheet's last row is a node like any other.
    const std::int32_t last = g->maxRows(kNodesSheet);
    node(last, "END", "5", "5");
    pipe(4, "END", "N", "{4}");
    GetNodePipeRows(*g, last, rows);
    EXPECT_EQ(rows, std::vector<std::int32_t>{4});
}

TEST_F(CalcTest, TypesInTurnDownTheSheetFollowTheLibrary) {
    ReplaceDefinitionCollections({test::Manhole("MH-A", 0, 1.2), test::Manhole("BOX", 1.2, 0.9)}, {}, {}, {});
    const struct {
        const char *typed, *after;
        bool isOrange;
    } rows[] = {{"mh-a", "MH-A", false}, {"MH-X", "MH-X", true}, {"mh-a", "MH-A", false},
                {"MH-X", "MH-X", true},  {"box", "BOX", false},  {"mh-a", "MH-A", false}};
    std::int32_t r = 0;
    for (const auto& c : rows) {
        ++r;
        SCOPED_TRACE(r);
        node(r, "N" + std::to_string(r), std::to_string(10 * r), "0");
        g->setText(kNodesSheet, gColNodeType, r, c.typed);
        CheckNodeLibraryCells(*g, gColNodeType, r);
        EXPECT_EQ(nodeText(gColNodeType, r), c.after);
        EXPECT_EQ(orange(kNodesSheet, gColNodeType, r), c.isOrange);
    }
    // The library closed: the type found a moment ago is unknown now.
    ResetDefinitionCollections();
    node(7, "N7", "70", "0");
    g->setText(kNodesSheet, gColNodeType, 7, "mh-a");
    CheckNodeLibraryCells(*g, gColNodeType, 7);
    EXPECT_EQ(nodeText(gColNodeType, 7), "mh-a");
    EXPECT_TRUE(orange(kNodesSheet, gColNodeType, 7));
}

}  // namespace
}  // namespace fluvanta
