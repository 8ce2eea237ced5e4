#include "network/worksheets/NodeIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/worksheets/Lookups.h"
#include "WorksheetTestSupport.h"

namespace fluvanta {
namespace {

class NodeIdsTest : public ::testing::Test {
protected:
    test::WorksheetFixtureState st;
    Grid* g = nullptr;
    void SetUp() override { g = &st.layOut(1100); }
    CellView id(std::int32_t row) { return g->text(kNodesSheet, gColNodeId, row); }
};

TEST_F(NodeIdsTest, RowNumberTextAndLetters) {
    EXPECT_EQ(RowNumberText(7), "007");
    EXPECT_EQ(RowNumberText(42), "042");
    EXPECT_EQ(RowNumberText(123), "123");
    EXPECT_EQ(RowNumberText(1234), "234");
    EXPECT_EQ(NodeIdLetters(0), "A");
    EXPECT_EQ(NodeIdLetters(25), "Z");
    EXPECT_EQ(NodeIdLetters(26), "AA");
    EXPECT_EQ(NodeIdLetters(27), "AB");
    EXPECT_EQ(NodeIdLetters(26 + 26 * 26), "AAA");
}

TEST_F(NodeIdsTest, AutomaticIds) {
    test::SetNode(*g, 5, "", "1", "2");
    EXPECT_EQ(AutoNodeID(*g, 5), "NODE_005");
    EXPECT_EQ(id(5), "NODE_005");
    // Row 1005 shares the base; it gets a letter.
    test::SetNode(*g, 1005, "", "1", "2");
    EXPECT_EQ(AutoNodeID(*g, 1005), "NODE_005A");
    // Taken in any case.
    test::SetNode(*g, 7, "node_007B", "1", "2");
    test::SetNode(*g, 8, "NODE_007", "1", "2");
    test::SetNode(*g, 9, "NODE_007A", "1", "2");
    test::SetNode(*g, 1007, "", "1", "2");
    EXPECT_EQ(AutoNodeID(*g, 1007), "NODE_007C");
    // Nothing without both coordinates, or with an ID already.
    test::SetNode(*g, 10, "", "1", "");
    EXPECT_EQ(AutoNodeID(*g, 10), "");
    EXPECT_EQ(id(10), "");
    EXPECT_EQ(AutoNodeID(*g, 8), "");
    EXPECT_EQ(id(8), "NODE_007");
}

TEST_F(NodeIdsTest, AutomaticIdsStayUniquePastTheLetterZ) {
    // The base and all 26 letters taken: the next ID is still new, and nothing turns orange.
    test::SetNode(*g, 1, "NODE_012", "1", "1");
    for (int k = 0; k < 26; ++k) test::SetNode(*g, 20 + k, "NODE_012" + NodeIdLetters(k), "1", "1");
    test::SetNode(*g, 12, "", "3", "4");
    const std::string got = AutoNodeID(*g, 12);
    EXPECT_EQ(got, "NODE_012AA");
    EXPECT_EQ(FindNodeRow(*g, got), 12);
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeNorthing, 12), kCellWhite);
}

TEST_F(NodeIdsTest, UniqueNodeIdForRow) {
    test::SetNode(*g, 1, "mh1", "1", "1");
    test::SetNode(*g, 2, "MH1", "1", "1");
    // The ID check clears its own cell only: an Easting marked by its own
    // check keeps the mark.
    g->setBackColor(kNodesSheet, CellRange::cell(gColNodeEasting, 2), kCellOrange);
    g->setBackColor(kNodesSheet, CellRange::cell(gColNodeId, 2), kCellOrange);
    EXPECT_EQ(UniqueNodeIdForRow(*g, 2), "MH1_A");
    EXPECT_EQ(id(2), "MH1_A");
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeId, 2), kCellWhite);
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeEasting, 2), kCellOrange);
    test::SetNode(*g, 3, "MH1", "1", "1");
    EXPECT_EQ(UniqueNodeIdForRow(*g, 3), "MH1_B");
    // A unique ID stays.
    test::SetNode(*g, 4, "Z9", "1", "1");
    EXPECT_EQ(UniqueNodeIdForRow(*g, 4), "Z9");
    test::SetNode(*g, 6, "", "1", "1");
    EXPECT_EQ(UniqueNodeIdForRow(*g, 6), "NODE_006");
}

TEST_F(NodeIdsTest, MakeNodeIdUniqueBuildsOnTheCell) {
    test::SetNode(*g, 1, "mh1", "1", "1");
    test::SetNode(*g, 2, "MH1_A", "1", "1");
    test::SetNode(*g, 3, "MH1", "1", "1");
    // Marks of the row's other checks: a rotation that is no angle, a type
    // the library lacks. The ID check clears its own cell only.
    g->setBackColor(kNodesSheet, CellRange::cell(gColNodeId, 3), kCellOrange);
    g->setBackColor(kNodesSheet, CellRange::cell(gColNodeRotation, 3), kCellOrange);
    g->setBackColor(kNodesSheet, CellRange::cell(gColNodeType, 3), kCellOrange);
    MakeNodeIdUnique(*g, 3);
    EXPECT_EQ(id(3), "MH1_A_B");
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeId, 3), kCellWhite);
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeRotation, 3), kCellOrange);
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeType, 3), kCellOrange);
    // The upper row of a pair is changed too when asked (rows above and below are searched).
    test::SetNode(*g, 5, "X", "1", "1");
    test::SetNode(*g, 6, "X", "1", "1");
    MakeNodeIdUnique(*g, 5);
    EXPECT_EQ(id(5), "X_A");
    // The caller's word that no other row holds the ID is taken: nothing is
    // looked for, and the ID stays.
    test::SetNode(*g, 7, "x", "1", "1");
    EXPECT_TRUE(MakeNodeIdUnique(*g, 7, true));
    EXPECT_EQ(id(7), "x");
    // A row with only an Easting stays without ID, and that is no failure.
    test::SetNode(*g, 8, "", "1", "");
    EXPECT_TRUE(MakeNodeIdUnique(*g, 8));
    EXPECT_EQ(id(8), "");
    test::SetNode(*g, 9, "", "1", "2");
    MakeNodeIdUnique(*g, 9);
    EXPECT_EQ(id(9), "NODE_009");
}

TEST_F(NodeIdsTest, MakeNodeIdUniqueMarksTheRowOrangeOnlyWhenTheLettersRunOut) {
    std::string chain = "Q";
    test::SetNode(*g, 1, chain, "1", "1");
    for (int k = 0; k < 26; ++k) {
        chain += "_" + NodeIdLetters(k);
        test::SetNode(*g, 2 + k, chain, "1", "1");
    }
    test::SetNode(*g, 40, "Q", "1", "1");
    EXPECT_FALSE(MakeNodeIdUnique(*g, 40));
    EXPECT_EQ(id(40), chain);
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeId, 40), kCellOrange);
    EXPECT_NE(g->backColor(kNodesSheet, gColNodeEasting, 40), kCellOrange);  // the ID cell is marked, not the row
    // With the last candidate free the row stays white.
    g->setText(kNodesSheet, gColNodeId, 27, "gone");
    g->setText(kNodesSheet, gColNodeId, 40, "other");
    test::SetNode(*g, 41, "Q", "1", "1");
    EXPECT_TRUE(MakeNodeIdUnique(*g, 41));
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeId, 41), kCellWhite);
}

// The ID a node added with a typed ID ends up with, worked out before the
// row exists, is the one MakeNodeIdUnique gives the added row.
TEST_F(NodeIdsTest, UniqueIdForNewNodeIsWhatTheAddedRowGets) {
    struct Case {
        const char* name;
        std::vector<std::string> held;  // IDs on rows 1.. before the node is added
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"free", {"MH2"}, "mh1", "MH1"},
        {"trimmed and upper-cased", {}, "  mh7 ", "MH7"},
        {"held in another case", {"mh1"}, "MH1", "MH1_A"},
        {"built on the last candidate", {"MH1", "mh1_a"}, "mh1", "MH1_A_B"},
        {"a later letter free", {"MH1", "MH1_A", "MH1_A_B"}, "MH1", "MH1_A_B_C"},
        {"empty", {"MH1"}, "  ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid& grid = st.layOut(20);
        std::int32_t row = 0;
        for (const std::string& h : c.held) test::SetNode(grid, ++row, h, "400000", "300000");
        const std::string got = UniqueIdForNewNode(grid, c.typed);
        EXPECT_EQ(got, c.expected);
        if (got.empty()) continue;
        test::SetNode(grid, ++row, UCase(Trim(c.typed)), "400010", "300010");
        EXPECT_TRUE(MakeNodeIdUnique(grid, row));
        EXPECT_EQ(grid.text(kNodesSheet, gColNodeId, row), got);
    }
    // The letters run out as they do for the added row: "_Z" is the last
    // one tried, and the ID it gives is still held.
    g = &st.layOut(40);
    std::string chain = "Q";
    test::SetNode(*g, 1, chain, "1", "1");
    for (int k = 0; k < 26; ++k) {
        chain += "_" + NodeIdLetters(k);
        test::SetNode(*g, 2 + k, chain, "1", "1");
    }
    EXPECT_EQ(UniqueIdForNewNode(*g, "q"), chain);
}

TEST_F(NodeIdsTest, CheckPipeNodeIds) {
    test::SetNode(*g, 1, "A", "1", "1");
    test::SetNode(*g, 3, "MH3", "1", "1");  // below an empty row: still found
    g->setText(kNodesSheet, gColNodeInvertLevel, 3, "10.5");
    test::SetNode(*g, 4, "MH4", "1", "1");
    test::SetPipe(*g, 1, "mh3", "mh4", "");
    g->pointers().sheet = kNodesSheet;
    CheckPipeNodeIds(*g, gColPipeDownId, 1);
    EXPECT_EQ(g->text(kPipesSheet, gColPipeDownId, 1), "mh3");  // another sheet current: nothing
    EXPECT_EQ(g->text(kPipesSheet, gColPipeGuid, 1), "");

    g->pointers().sheet = kPipesSheet;
    CheckPipeNodeIds(*g, gColPipeUpId, 1);
    EXPECT_EQ(g->text(kPipesSheet, gColPipeDownId, 1), "MH3");
    EXPECT_EQ(g->text(kPipesSheet, gColPipeDownOutlet, 1), "10.500");
    EXPECT_EQ(g->text(kPipesSheet, gColPipeUpId, 1), "MH4");
    EXPECT_EQ(g->text(kPipesSheet, gColPipeUpOutlet, 1), "");  // no invert: no made-up -999.000
    EXPECT_EQ(g->text(kPipesSheet, gColPipeGuid, 1).size(), 38u);

    test::SetPipe(*g, 2, "J(MH1,12.5,MH2)", "NOPE", "{G}");
    CheckPipeNodeIds(*g, gColPipeUpId, 2);
    EXPECT_EQ(g->backColor(kPipesSheet, gColPipeDownId, 2), kCellWhite);
    EXPECT_EQ(g->backColor(kPipesSheet, gColPipeUpId, 2), kCellOrange);
    EXPECT_EQ(g->text(kPipesSheet, gColPipeGuid, 2), "{G}");
    // Any other column checks the down end only, and is no node ID itself.
    test::SetPipe(*g, 3, "X1", "X2", "{H}");
    g->setText(kPipesSheet, gColPipeType, 3, "a");
    CheckPipeNodeIds(*g, gColPipeType, 3);
    EXPECT_EQ(g->backColor(kPipesSheet, gColPipeDownId, 3), kCellOrange);
    EXPECT_NE(g->backColor(kPipesSheet, gColPipeUpId, 3), kCellOrange);
    EXPECT_EQ(g->text(kPipesSheet, gColPipeType, 3), "a");
}

// The down end of a pipe checked after a Type edit: the node's ID as the
// Nodes sheet writes it, its Invert Level as a number in the 0.000 format
// (a text that is no number copied as it stands), and the ID cell white again
// once it names a node.
TEST_F(NodeIdsTest, CheckPipeNodeIdsCopiesTheDownNodesInvert) {
    struct Case {
        std::int32_t nodeRow;
        const char* invert;
        const char* outlet;
    };
    const Case cases[] = {
        {1, "10.5", "10.500"},     // the first Nodes row is found too
        {2, "", ""},               // no invert: no -999.000
        {3, "abc", "abc"},         // not a number: copied
        {4, " 7 ", "7.000"},       // blanks around a number
        {5, "-0.25", "-0.250"},    // below the datum
        {6, "48.2506", "48.251"},  // rounded to the format
        {7, "48.250", "48.250"},   // in the format already
        {8, "048.250", "48.250"},  // a leading zero too many
        {9, "-3.125", "-3.125"},   // below the datum, in the format
        // Sixteen digits: shown to fifteen, 1234567890123.46, then the format.
        {10, "1234567890123.456", "1234567890123.460"},
    };
    g->pointers().sheet = kPipesSheet;
    std::int32_t pipe = 0;
    for (const Case& c : cases) {
        const std::string id = "MH" + std::to_string(c.nodeRow);
        test::SetNode(*g, c.nodeRow, id, "400000", "300000");
        g->setText(kNodesSheet, gColNodeInvertLevel, c.nodeRow, c.invert);
        ++pipe;
        test::SetPipe(*g, pipe, "mh" + std::to_string(c.nodeRow), "MH9", "{7F3C2A10-5B6D-4E8F-9A01-23456789ABC" +
                                                                              std::to_string(pipe) + "}");
        g->setText(kPipesSheet, gColPipeDownOutlet, pipe, "1.000");
        g->setBackColor(kPipesSheet, CellRange::cell(gColPipeDownId, pipe), kCellOrange);
        CheckPipeNodeIds(*g, gColPipeType, pipe);
        SCOPED_TRACE(id);
        EXPECT_EQ(g->text(kPipesSheet, gColPipeDownId, pipe), id);
        EXPECT_EQ(g->text(kPipesSheet, gColPipeDownOutlet, pipe), c.outlet);
        EXPECT_EQ(g->backColor(kPipesSheet, gColPipeDownId, pipe), kCellWhite);
    }
}

// A caller that knows the Nodes rows gives them: its answer is the row read.
TEST_F(NodeIdsTest, CheckPipeNodeIdsReadsTheRowsItIsGiven) {
    test::SetNode(*g, 3, "MH3", "400000", "300000");
    g->setText(kNodesSheet, gColNodeInvertLevel, 3, "31.2");
    test::SetNode(*g, 8, "MH8", "400020", "300000");
    g->setText(kNodesSheet, gColNodeInvertLevel, 8, "30.9");
    test::SetPipe(*g, 1, "mh3", "mh8", "{7F3C2A10-5B6D-4E8F-9A01-23456789ABCD}");
    g->pointers().sheet = kPipesSheet;
    std::vector<std::string> asked;
    CheckPipeNodeIds(*g, gColPipeUpId, 1, [&](std::string_view key) {
        asked.emplace_back(key);
        return key == "mh8" ? 8 : 0;
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"mh8", "mh3"}));
    EXPECT_EQ(g->text(kPipesSheet, gColPipeUpId, 1), "MH8");
    EXPECT_EQ(g->text(kPipesSheet, gColPipeUpOutlet, 1), "30.900");
    EXPECT_EQ(g->text(kPipesSheet, gColPipeDownId, 1), "mh3");  // no row given: orange, as an unknown node
    EXPECT_EQ(g->backColor(kPipesSheet, gColPipeDownId, 1), kCellOrange);
}

}  // namespace
}  // namespace fluvanta
