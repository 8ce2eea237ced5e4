#include "network/worksheets/MarkedCells.h"

#include <gtest/gtest.h>

#include "WorksheetTestSupport.h"

namespace fluvanta {
namespace {

class MarkedCellsTest : public ::testing::Test {
protected:
    test::WorksheetFixtureState st;
    Grid* g = nullptr;
    void SetUp() override { g = &st.layOut(3); }
    std::string reasonOf(int sheet, std::int32_t col, const std::string& text) {
        g->setText(sheet, col, 2, text);
        g->setBackColor(sheet, CellRange::cell(col, 2), kCellOrange);
        return MarkedCellReason(*g, sheet, col, 2);
    }
};

// Each marked cell says why in the terms of its column: a library cell names
// the library's kind of entry, never numbers.
TEST_F(MarkedCellsTest, EachColumnGivesItsOwnReason) {
    struct Case {
        const char* what;
        int sheet;
        std::int32_t col;
        const char* text;
        const char* says;
    } cases[] = {
        {"node type", kNodesSheet, gColNodeType, "F3Z_1200", "\"F3Z_1200\" is not a node type of the library"},
        {"cover", kNodesSheet, gColNodeCoverType, "B125", "\"B125\" is not a cover of the library"},
        {"cover slab", kNodesSheet, gColNodeCoverSlab, "CS1 X", "\"CS1 X\" is not a slab of the library"},
        {"reducing slab", kNodesSheet, gColNodeReduceSlab, "RS9", "\"RS9\" is not a slab of the library"},
        {"pipe type", kPipesSheet, gColPipeType, "PVC150", "\"PVC150\" is not a pipe type of the library"},
        // A type that reads as a number is still a type.
        {"numeric pipe type", kPipesSheet, gColPipeType, "150", "\"150\" is not a pipe type of the library"},
        {"empty pipe type", kPipesSheet, gColPipeType, "", "The pipe has no type"},
        {"gradient", kPipesSheet, gColPipeGradient, "1:-40", "The pipe's gradient cannot be worked out"},
        {"unknown gradient", kPipesSheet, gColPipeGradient, "?", "The pipe's gradient cannot be worked out"},
        {"level", kNodesSheet, gColNodeCoverLevel, "11.3a", "\"11.3a\" is not a number"},
        {"radius", kPipesSheet, gColPipeRadius, "12 m", "\"12 m\" is not a number"},
        {"decimal comma", kNodesSheet, gColNodeCoverLevel, "11,3", "\"11,3\" is not a number"},
        {"pipe end", kPipesSheet, gColPipeDownId, "MH99", "No node \"MH99\" is on the Nodes sheet"},
        {"up end", kPipesSheet, gColPipeUpId, "MH98", "No node \"MH98\" is on the Nodes sheet"},
        // Marked when no main pipe is found, or a point off it was accepted.
        {"junction pipe's down end", kPipesSheet, gColPipeDownId, "J(MH2,20.000,MH1)",
         "The junction pipe's main pipe cannot be found, or its connection point lies off the main pipe"},
        {"node ID", kNodesSheet, gColNodeId, "MH01", "Another node already has the ID \"MH01\""},
        {"a number that cannot be used", kNodesSheet, gColNodeDepth, "-1.500", "This value cannot be used here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string why = reasonOf(c.sheet, c.col, c.text);
        EXPECT_EQ(why.rfind(c.says, 0), 0u) << why;
        if (c.col != gColNodeCoverLevel && c.col != gColPipeRadius) {
            EXPECT_EQ(why.find("not a number"), std::string::npos) << why;
        }
    }
}

// A text too long to read in a status bar is quoted by its first 20
// characters and "...": a 400-digit slip of the keyboard in a level, a
// long pipe type. One of 24 characters is still quoted whole.
TEST_F(MarkedCellsTest, ALongTextIsQuotedByItsBeginning) {
    const std::string digits(400, '4');
    const struct {
        int sheet;
        std::int32_t col;
        std::string text;
        std::string says;
    } cases[] = {
        {kNodesSheet, gColNodeCoverLevel, digits, "\"44444444444444444444...\" is not a number: it is kept as typed"},
        {kPipesSheet, gColPipeType, "FD_0150G_" + std::string(40, 'X'),
         "\"FD_0150G_XXXXXXXXXXX...\" is not a pipe type of the library"},
        {kNodesSheet, gColNodeCoverLevel, "12.5m_" + std::string(18, 'x'), "\"12.5m_xxxxxxxxxxxxxxxxxx\" is not a number"},
        {kNodesSheet, gColNodeCoverLevel, "12.5m_" + std::string(19, 'x'), "\"12.5m_xxxxxxxxxxxxxx...\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        const std::string why = reasonOf(c.sheet, c.col, c.text);
        EXPECT_EQ(why.rfind(c.says, 0), 0u) << why;
    }
}

// An up node marked because it is the pipe's down node as well, in any case.
TEST_F(MarkedCellsTest, APipeFromANodeToItselfSaysSo) {
    g->setText(kPipesSheet, gColPipeDownId, 2, "MH1");
    EXPECT_EQ(reasonOf(kPipesSheet, gColPipeUpId, "mh1"),
              "The pipe's up node is its down node: a pipe runs between two different nodes.");
    EXPECT_EQ(reasonOf(kPipesSheet, gColPipeUpId, "MH12").rfind("No node \"MH12\"", 0), 0u);
}

TEST_F(MarkedCellsTest, TheFirstRowGivesItsReasonsToo) {
    g->setText(kNodesSheet, gColNodeCoverLevel, 1, "11.3a");
    g->setBackColor(kNodesSheet, CellRange::cell(gColNodeCoverLevel, 1), kCellOrange);
    EXPECT_EQ(MarkedCellReason(*g, kNodesSheet, gColNodeCoverLevel, 1).rfind("\"11.3a\" is not a number", 0), 0u);
}

TEST_F(MarkedCellsTest, ACellThatIsNotMarkedHasNoReason) {
    g->setText(kNodesSheet, gColNodeType, 2, "F3Z_1200");
    EXPECT_EQ(MarkedCellReason(*g, kNodesSheet, gColNodeType, 2), "");
    g->setBackColor(kNodesSheet, CellRange::cell(gColNodeType, 2), gCellShadeColour);
    EXPECT_EQ(MarkedCellReason(*g, kNodesSheet, gColNodeType, 2), "");
    EXPECT_EQ(MarkedCellReason(*g, kNodesSheet, 0, 2), "");
}

}  // namespace
}  // namespace fluvanta
