// Paste into the Nodes sheet and the deletion of nodes and pipes.
#include <ostream>

#include "EditTestSupport.h"
#include "network/calc/WholeRecalc.h"
#include "network/calc/MakeUp.h"
#include "network/calc/PasteDelete.h"
#include "network/calc/Recalc.h"

namespace fluvanta {
namespace {

using Ids = std::vector<std::string>;

class PasteTest : public test::EditTest {
protected:
    std::int32_t row = 0;
    void SetUp() override {
        EditTest::SetUp();
        row = addNode("MH1", 100, 100, 12.0, 10.0);
    }
    std::string levels() const {
        return nodeText(gColNodeCoverLevel, row) + "|" + nodeText(gColNodeInvertLevel, row) + "|" +
               nodeText(gColNodeDepth, row);
    }
};

TEST_F(PasteTest, LevelRule) {
    struct Case {
        const char* name;
        std::int32_t* startCol;
        const char* clip;
        const char *cover, *invert, *depth;  // the cells as the grid pasted them
        const char* expected;
    } cases[] = {
        {"one cover", &gColNodeCoverLevel, "12.5", "12.5", "10.0", "2", "12.500|10.000|2.500"},
        {"one depth", &gColNodeDepth, "1.5", "12", "10", "1.5", "12.000|10.500|1.500"},
        // One invert, or cover and invert: the depth follows (12.5 - 9.75).
        {"one invert", &gColNodeInvertLevel, "9.75", "12.5", "9.75", "2", "12.500|9.750|2.750"},
        {"cover and invert", &gColNodeCoverLevel, "12.5\t9.75", "12.5", "9.75", "2", "12.500|9.750|2.750"},
        // Invert Level and Depth: two cells from Invert Level touch no other level.
        {"invert and depth", &gColNodeInvertLevel, "10\t3", "12", "10", "3", "12|10|3"},
        // Blocks that end on Cover Level: the invert stays, the depth follows
        // the new cover (12.5 - 10 = 2.5).
        {"northing and cover", &gColNodeNorthing, "100\t12.5", "12.5", "10", "2", "12.500|10.000|2.500"},
        {"easting to cover", &gColNodeEasting, "105\t100\t12.5", "12.5", "10", "2", "12.500|10.000|2.500"},
        {"id to cover", &gColNodeId, "MH1\t105\t100\t12.5", "12.5", "10", "2", "12.500|10.000|2.500"},
        // Blocks that end on Invert Level: the depth follows both (12.5 - 9.75).
        {"northing to invert", &gColNodeNorthing, "100\t12.5\t9.75", "12.5", "9.75", "2", "12.500|9.750|2.750"},
        {"easting to invert", &gColNodeEasting, "105\t100\t12.5\t9.75", "12.5", "9.75", "2",
         "12.500|9.750|2.750"},
        {"id to invert", &gColNodeId, "MH1\t105\t100\t12.5\t9.75", "12.5", "9.75", "2", "12.500|9.750|2.750"},
        // Blocks that reach Depth as well leave the three as pasted.
        {"cover to depth", &gColNodeCoverLevel, "12.5\t10\t3", "12.5", "10", "3", "12.5|10|3"},
        {"northing to depth", &gColNodeNorthing, "100\t12.5\t10\t3", "12.5", "10", "3", "12.5|10|3"},
        {"easting to depth", &gColNodeEasting, "105\t100\t12.5\t10\t3", "12.5", "10", "3", "12.5|10|3"},
        {"id to depth", &gColNodeId, "MH1\t105\t100\t12.5\t10\t3", "12.5", "10", "3", "12.5|10|3"},
        {"easting past depth", &gColNodeEasting, "105\t100\t12.5\t10\t3\tMH1200", "12.5", "10", "3",
         "12.5|10|3"},
        // Only a coordinate pasted: no level is touched.
        {"easting alone", &gColNodeEasting, "105", "12.5", "10", "3", "12.5|10|3"},
        {"id and easting", &gColNodeId, "MH1\t105", "12.5", "10", "3", "12.5|10|3"},
        {"id to northing", &gColNodeId, "MH1\t105\t100", "12.5", "10", "3", "12.5|10|3"},
        // From Depth on, whatever follows: the invert from cover - depth.
        {"depth and type", &gColNodeDepth, "1.5\tMH1200", "12", "10", "1.5", "12.000|10.500|1.500"},
        // A trailing line end adds an empty line but does not change the cell count.
        {"cover with a line end", &gColNodeCoverLevel, "12.5\r\n", "12.5", "10", "", "12.500|10.000|2.500"},
        // A missing level stays missing: nothing is computed from it.
        {"empty cover", &gColNodeCoverLevel, "", "", "10", "1", "|10.000|1"},
        {"empty depth", &gColNodeDepth, "", "12", "10", "", "12.000|10|"},
        {"cover not a number", &gColNodeCoverLevel, "n/a", "n/a", "10", "2", "n/a|10.000|2"},
        // Nor is a number too large to hold.
        {"cover too large", &gColNodeCoverLevel, "1e400", "1e400", "10", "2", "1e400|10.000|2"},
        {"depth too large", &gColNodeDepth, "-9E999", "12", "10", "-9E999", "12.000|10|-9E999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->setText(kNodesSheet, gColNodeCoverLevel, row, c.cover);
        g->setText(kNodesSheet, gColNodeInvertLevel, row, c.invert);
        g->setText(kNodesSheet, gColNodeDepth, row, c.depth);
        gNetworkModified = false;
        PasteRows(*g, c.clip, row, row, *c.startCol);
        EXPECT_EQ(levels(), c.expected);
        EXPECT_TRUE(gNetworkModified);
    }
}
// Two levels pasted so far apart that the third cannot be held (1e308 over
// -1e308 is a depth of 2e308, past the largest number): the cell worked out
// keeps its text and turns orange, as when the levels are typed; never
// "Infinity".
TEST_F(PasteTest, ALevelThatCannotBeHeldKeepsItsTextAndIsMarked) {
    struct Case {
        const char* name;
        std::int32_t* startCol;
        const char* clip;
        const char *cover, *invert, *depth;  // the cells as the grid pasted them
        std::int32_t* workedOut;
        const char* kept;
    } cases[] = {
        {"depth of cover over invert", &gColNodeCoverLevel, "1e308\t-1e308", "1e308", "-1e308", "2",
         &gColNodeDepth, "2"},
        {"invert from cover less depth", &gColNodeDepth, "-1e308", "1e308", "10", "-1e308", &gColNodeInvertLevel,
         "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->setText(kNodesSheet, gColNodeCoverLevel, row, c.cover);
        g->setText(kNodesSheet, gColNodeInvertLevel, row, c.invert);
        g->setText(kNodesSheet, gColNodeDepth, row, c.depth);
        g->setBackColor(kNodesSheet, CellRange::cell(*c.workedOut, row), kCellWhite);
        PasteRows(*g, c.clip, row, row, *c.startCol);
        EXPECT_EQ(nodeText(*c.workedOut, row), c.kept);
        EXPECT_EQ(g->backColor(kNodesSheet, *c.workedOut, row), kCellOrange);
    }
    // Levels that can be held again: worked out and white (12 - 10 = 2).
    g->setText(kNodesSheet, gColNodeCoverLevel, row, "12");
    g->setText(kNodesSheet, gColNodeInvertLevel, row, "10");
    g->setText(kNodesSheet, gColNodeDepth, row, "2");
    g->setBackColor(kNodesSheet, CellRange::cell(gColNodeDepth, row), kCellOrange);
    PasteRows(*g, "12\t10", row, row, gColNodeCoverLevel);
    EXPECT_EQ(levels(), "12.000|10.000|2.000");
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeDepth, row), kCellWhite);
}

// Levels pasted over cells marked orange for a text that was no level (a
// cover typed "12.5 m", a depth typed "two"): each pasted level is written as
// a number on white, as a typed one is, and the mark goes with the old text.
TEST_F(PasteTest, ALevelPastedOverAMarkedCellLosesTheMark) {
    struct Case {
        const char* name;
        std::int32_t* startCol;
        const char* clip;
        const char *cover, *invert, *depth;  // the cells as the grid pasted them
        std::vector<std::int32_t*> marked;
        const char* expected;
    } cases[] = {
        {"cover and invert", &gColNodeCoverLevel, "12.5\t9.75", "12.5", "9.75", "two",
         {&gColNodeCoverLevel, &gColNodeInvertLevel, &gColNodeDepth}, "12.500|9.750|2.750"},
        {"depth", &gColNodeDepth, "1.5", "12", "10", "1.5", {&gColNodeDepth, &gColNodeInvertLevel},
         "12.000|10.500|1.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->setText(kNodesSheet, gColNodeCoverLevel, row, c.cover);
        g->setText(kNodesSheet, gColNodeInvertLevel, row, c.invert);
        g->setText(kNodesSheet, gColNodeDepth, row, c.depth);
        for (std::int32_t* col : c.marked) g->setBackColor(kNodesSheet, CellRange::cell(*col, row), kCellOrange);
        PasteRows(*g, c.clip, row, row, *c.startCol);
        EXPECT_EQ(levels(), c.expected);
        for (std::int32_t* col : c.marked) EXPECT_EQ(g->backColor(kNodesSheet, *col, row), kCellWhite) << *col;
    }
}

// A pasted text that is not a number where a level or a coordinate belongs
// (a decimal comma from a spreadsheet set up that way, a unit after the
// number, a word) is read as a typed one is: kept as pasted and marked
// orange, and no level is worked out from it - never 12,5 taken as 12.000,
// nor 1.5 m as 1.500. The numbers pasted beside it are written on white.
TEST_F(PasteTest, APastedTextThatIsNoNumberIsKeptAndMarked) {
    struct Case {
        const char* name;
        std::int32_t* startCol;
        const char* clip;
        const char *cover, *invert, *depth;  // the cells as the grid pasted them
        const char* easting;
        const char* expected;                // cover|invert|depth
        std::vector<std::int32_t*> orange, white;
    } cases[] = {
        {"cover with a decimal comma", &gColNodeCoverLevel, "12,5", "12,5", "10.0", "2", "100", "12,5|10.000|2",
         {&gColNodeCoverLevel}, {&gColNodeInvertLevel}},
        {"invert with a decimal comma", &gColNodeInvertLevel, "9,75", "12.5", "9,75", "2", "100", "12.500|9,75|2",
         {&gColNodeInvertLevel}, {&gColNodeCoverLevel}},
        {"depth with its unit", &gColNodeDepth, "1.5 m", "12", "10", "1.5 m", "100", "12.000|10|1.5 m",
         {&gColNodeDepth}, {&gColNodeCoverLevel}},
        {"a word for the cover beside an invert", &gColNodeCoverLevel, "n/a\t9.75", "n/a", "9.75", "2", "100",
         "n/a|9.750|2", {&gColNodeCoverLevel}, {&gColNodeInvertLevel}},
        // A depth pasted under a cover typed with a comma: no invert from it.
        {"depth under a cover with a comma", &gColNodeDepth, "1.5", "12,5", "10", "1.5", "100", "12,5|10|1.500",
         {}, {&gColNodeDepth}},
        // Blocks the level rule leaves as pasted are marked all the same.
        {"cover to depth with a word for the invert", &gColNodeCoverLevel, "12.5\tten\t3", "12.5", "ten", "3", "100",
         "12.5|ten|3", {&gColNodeInvertLevel}, {&gColNodeCoverLevel, &gColNodeDepth}},
        {"easting with a decimal comma", &gColNodeEasting, "100,5", "12", "10", "2", "100,5", "12|10|2",
         {&gColNodeEasting}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->setText(kNodesSheet, gColNodeCoverLevel, row, c.cover);
        g->setText(kNodesSheet, gColNodeInvertLevel, row, c.invert);
        g->setText(kNodesSheet, gColNodeDepth, row, c.depth);
        g->setText(kNodesSheet, gColNodeEasting, row, c.easting);
        g->setBackColor(kNodesSheet, CellRange::rowOf(row), kCellWhite);
        PasteRows(*g, c.clip, row, row, *c.startCol);
        EXPECT_EQ(levels(), c.expected);
        EXPECT_EQ(nodeText(gColNodeEasting, row), c.easting);
        for (std::int32_t* col : c.orange) EXPECT_EQ(g->backColor(kNodesSheet, *col, row), kCellOrange) << *col;
        for (std::int32_t* col : c.white) EXPECT_EQ(g->backColor(kNodesSheet, *col, row), kCellWhite) << *col;
    }
}

// A paste paints only the cells it reached. MH1's Invert, worked out from a
// cover of 1e308 less a depth of -1e308, cannot be held: it keeps its 10 and
// is marked orange. A Northing pasted alone (the column two before the
// Invert) leaves that mark, and the cover and depth cells as they were.
TEST_F(PasteTest, APasteMarksOnlyTheCellsItReached) {
    g->setText(kNodesSheet, gColNodeCoverLevel, row, "1e308");
    g->setText(kNodesSheet, gColNodeInvertLevel, row, "10");
    g->setText(kNodesSheet, gColNodeDepth, row, "-1e308");
    PasteRows(*g, "-1e308", row, row, gColNodeDepth);
    ASSERT_EQ(g->backColor(kNodesSheet, gColNodeInvertLevel, row), kCellOrange);
    ASSERT_EQ(gColNodeInvertLevel, gColNodeNorthing + 2);
    g->setText(kNodesSheet, gColNodeNorthing, row, "105");
    PasteRows(*g, "105", row, row, gColNodeNorthing);
    EXPECT_EQ(nodeText(gColNodeInvertLevel, row), "10");
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeInvertLevel, row), kCellOrange);
}

// The marks of the cells a paste reached go with the text they held; the
// row's other cells keep theirs. MH1's Type and Rotation, marked orange for
// a rotation typed "4x", are pasted over with MH1200 turned 45 degrees: both
// are white. Its Cover Angle, typed "NE" and marked, was not reached.
TEST_F(PasteTest, APasteClearsTheMarksOfTheCellsItReachedAlone) {
    ASSERT_EQ(gColNodeRotation, gColNodeType + 1);
    ASSERT_EQ(gColNodeCoverAngle, gColNodeRotation + 1);
    g->setText(kNodesSheet, gColNodeCoverAngle, row, "NE");
    for (std::int32_t col : {gColNodeType, gColNodeRotation, gColNodeCoverAngle})
        g->setBackColor(kNodesSheet, CellRange::cell(col, row), kCellOrange);
    g->setText(kNodesSheet, gColNodeType, row, "MH1200");
    g->setText(kNodesSheet, gColNodeRotation, row, "45");
    PasteRows(*g, "MH1200\t45\r\n", row, row, gColNodeType);
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeType, row), kCellWhite);
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeRotation, row), kCellWhite);
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeCoverAngle, row), kCellOrange);
    EXPECT_EQ(nodeText(gColNodeCoverAngle, row), "NE");
}

TEST_F(PasteTest, RowsEndedByAnyLineEndCountTheCellsOfTheFirstRowAlone) {
    // Cover and Invert Level of two nodes pasted from Cover Level, as the grid
    // pasted them; the Depth cells still hold what was there before.
    const std::int32_t r2 = addNode("MH2", 110, 100, 12, 10);
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(end == std::string("\r\n") ? "CR LF" : end == std::string("\n") ? "LF" : "CR");
        g->setText(kNodesSheet, gColNodeCoverLevel, row, "12.5");
        g->setText(kNodesSheet, gColNodeInvertLevel, row, "10");
        g->setText(kNodesSheet, gColNodeCoverLevel, r2, "13.25");
        g->setText(kNodesSheet, gColNodeInvertLevel, r2, "11");
        for (std::int32_t r : {row, r2}) g->setText(kNodesSheet, gColNodeDepth, r, "9");
        const std::string clip = std::string("12.5\t10") + end + "13.25\t11" + end;
        PasteRows(*g, clip, row, r2, gColNodeCoverLevel);
        EXPECT_EQ(levels(), "12.500|10.000|2.500");
        EXPECT_EQ(nodeText(gColNodeDepth, r2), "2.250");
    }
}

TEST_F(PasteTest, CoverTypesReachTheirComponentRows) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1)}, {}, {test::Cover("CV1", 0.1),
                                  test::Cover("CV2", 0.15)}, {test::Slab("S150", 0.15)});
    addNode("MH2", 110, 100, 12, 10);
    const std::int32_t r3 = addNode("MH3", 120, 100, 12, 10);
    RecalcSheet(*g, kNodeCompSheet);
    const char* types[] = {"CV1", "CV2", "CV1"};
    for (std::int32_t r = row; r <= r3; ++r) g->setText(kNodesSheet, gColNodeCoverType, r, types[r - row]);
    PasteRows(*g, "CV1\r\nCV2\r\nCV1\r\n", row, r3, gColNodeCoverType);
    for (std::int32_t r = row; r <= r3; ++r) {
        const std::int32_t nc = FindNodeCompRow(*g, GetNodeID(*g, r));
        ASSERT_GT(nc, 0);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, nc), r == row + 1 ? "0.150" : "0.100");
    }
    // A reducing slab gives the taper depth; a pasted Easting touches no depth.
    const std::int32_t nc = FindNodeCompRow(*g, "MH1");
    g->setText(kNodesSheet, gColNodeReduceSlab, row, "S150");
    PasteRows(*g, "S150", row, row, gColNodeReduceSlab);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompTaperDepth, nc), "0.150");
    const std::string type = text(kNodeCompSheet, gColNodeCompType, nc);
    g->setText(kNodesSheet, gColNodeEasting, row, "105");
    PasteRows(*g, "105", row, row, gColNodeEasting);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompTaperDepth, nc), "0.150");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, nc), "0.100");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompType, nc), type);
    // A cover type pasted alone carries nothing from the column after it:
    // a slab depth typed by hand stays.
    g->setText(kNodesSheet, gColNodeCoverSlab, row, "S150");
    g->setText(kNodeCompSheet, gColNodeCompSlabDepth, nc, "0.200");
    g->setText(kNodesSheet, gColNodeCoverType, row, "CV2");
    PasteRows(*g, "CV2", row, row, gColNodeCoverType);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, nc), "0.150");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompSlabDepth, nc), "0.200");
    // Nor from the columns before it: a cover depth typed by hand stays.
    g->setText(kNodeCompSheet, gColNodeCompCoverDepth, nc, "0.300");
    PasteRows(*g, "S150", row, row, gColNodeCoverSlab);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompSlabDepth, nc), "0.150");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, nc), "0.300");
}

// The pasted rows given either way round, or from a row before the first:
// every node of the block, and only those, has its levels made consistent
// (MH1 cover 12.5 over invert 10, depth 2.5; MH2 13.25 over 11, 2.25).
TEST_F(PasteTest, TheBlockOfRowsTakenInEitherOrder) {
    const std::int32_t r2 = addNode("MH2", 110, 100, 12, 10);
    const std::int32_t r3 = addNode("MH3", 120, 100, 12, 10);
    ASSERT_EQ(row, 1);
    struct Case {
        const char* what;
        std::int32_t first, last;
    } const cases[] = {{"top down", row, r2}, {"bottom up", r2, row}, {"from row 0", 0, r2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->setText(kNodesSheet, gColNodeCoverLevel, row, "12.5");
        g->setText(kNodesSheet, gColNodeCoverLevel, r2, "13.25");
        g->setText(kNodesSheet, gColNodeInvertLevel, r2, "11");
        for (std::int32_t r : {row, r2, r3}) g->setText(kNodesSheet, gColNodeDepth, r, "9");
        PasteRows(*g, "12.5\r\n13.25\r\n", c.first, c.last, gColNodeCoverLevel);
        EXPECT_EQ(levels(), "12.500|10.000|2.500");
        EXPECT_EQ(nodeText(gColNodeDepth, r2), "2.250");
        EXPECT_EQ(nodeText(gColNodeDepth, r3), "9");  // not pasted
    }
}

// A manhole type pasted into the Type column gives the node's components row
// that chamber and its base depth; a cover pasted after it, the cover's
// depth and the Make Up less that depth.
TEST_F(PasteTest, APastedManholeTypeReachesItsComponentRow) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.2, 0.3)}, {},
                                 {test::Cover("CV1", 0.1)}, {});
    g->setText(kNodesSheet, gColNodeType, row, "");
    RecalcSheet(*g, kNodeCompSheet);
    const std::int32_t nc = FindNodeCompRow(*g, "MH1");
    ASSERT_GT(nc, 0);
    ASSERT_EQ(text(kNodeCompSheet, gColNodeCompType, nc), "");
    g->setText(kNodesSheet, gColNodeType, row, "MH1200");
    PasteRows(*g, "MH1200", row, row, gColNodeType);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompType, nc), "MH1200");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompBaseDepth, nc), "0.200");
    // A cover pasted then: its 0.100 deep frame comes off the Make Up at once.
    const double before = std::stod(std::string(text(kNodeCompSheet, gColNodeCompMakeUp, nc)));
    g->setText(kNodesSheet, gColNodeCoverType, row, "CV1");
    PasteRows(*g, "CV1", row, row, gColNodeCoverType);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, nc), "0.100");
    EXPECT_NEAR(std::stod(std::string(text(kNodeCompSheet, gColNodeCompMakeUp, nc))), before - 0.1, 1e-9);
}

// MH1 <- MH2 <- MH3, MH10 <- MH2, H10 <- MH3; a junction on MH1 <- MH2 from MH4.
class DeleteTest : public test::EditTest {
protected:
    std::int32_t mh1 = 0, mh2 = 0, mh3 = 0, mh4 = 0, mh10 = 0, h10 = 0;
    std::int32_t p12 = 0, p23 = 0, p102 = 0, ph3 = 0, j = 0;
    void SetUp() override {
        EditTest::SetUp();
        mh1 = addNode("MH1", 100, 100, 12, 10);
        mh2 = addNode("MH2", 100, 150, 12, 10.5);
        mh3 = addNode("MH3", 100, 200, 12, 11);
        mh4 = addNode("MH4", 120, 120, 12, 11);
        mh10 = addNode("MH10", 50, 150, 12, 10);
        h10 = addNode("H10", 50, 200, 12, 10);
        p12 = addPipe(mh1, mh2);
        p23 = addPipe(mh2, mh3);
        p102 = addPipe(mh10, mh2);
        ph3 = addPipe(h10, mh3);
        j = addJunction("J(MH2,20,MH1)", "MH4", p12);
        RecalcAllSheets(*g);
    }
    Ids pipeEnds() const {
        Ids out;
        for (std::int32_t r = 1; r <= g->dataRowCnt(kPipesSheet); ++r)
            out.push_back(pipeText(gColPipeDownId, r) + "<" + pipeText(gColPipeUpId, r));
        return out;
    }
    Ids nodes() const {
        Ids out;
        for (std::int32_t r = 1; r <= g->dataRowCnt(kNodesSheet); ++r) out.push_back(GetNodeID(*g, r));
        return out;
    }
};

TEST_F(DeleteTest, DeletingANodeTakesItsPipesAndTheJunctionsNamingIt) {
    gSelectedNodes.assign(*g, {mh1, mh10});
    const std::int32_t compRows = g->dataRowCnt(kPipeCompSheet);
    gNetworkModified = false;
    const auto deleted = DeleteSelected(*g, gSelectedNodes);
    EXPECT_EQ(deleted, (std::vector<std::int32_t>{mh1, mh10}));
    EXPECT_TRUE(gSelectedNodes.empty());
    EXPECT_TRUE(gNetworkModified);
    // H10's pipe stays although MH10 ends with its ID.
    EXPECT_EQ(pipeEnds(), (Ids{"MH2<MH3", "H10<MH3"}));
    EXPECT_EQ(nodes(), (Ids{"MH2", "MH3", "MH4", "H10"}));
    EXPECT_EQ(g->dataRowCnt(kPipeCompSheet), compRows - 3);
    EXPECT_LT(FindNodeCompRow(*g, "MH1"), 1);
    EXPECT_GT(FindNodeCompRow(*g, "MH2"), 0);
}

TEST_F(DeleteTest, AJunctionGoesByItsIdOrByItsConnectsTo) {
    // j has lost its Connects To but names MH1; the last row names nodes
    // that are gone but hangs on MH1 <- MH2.
    g->setText(kPipesSheet, gColPipeConnectsTo, j, "");
    addJunction("J(MH9,5,MH8)", "MH4", p12);
    RecalcAllSheets(*g);
    gSelectedNodes.assign(*g, {mh1});
    DeleteSelected(*g, gSelectedNodes);
    EXPECT_EQ(pipeEnds(), (Ids{"MH2<MH3", "MH10<MH2", "H10<MH3"}));
    // Their Pipe Components rows went with them.
    test::ExpectSheetsAsWholeRecalculation(*g);
}

// A junction pipe hangs on its main pipe by either end named in its ID.
// A junction pipe hangs on its main pipe by either end named in its ID, and
// on no other node.
TEST_F(DeleteTest, AJunctionGoesWithTheNodeAtEitherEndOfItsMainPipe) {
    g->setText(kPipesSheet, gColPipeConnectsTo, j, "");
    gSelectedNodes.assign(*g, {h10});
    DeleteSelected(*g, gSelectedNodes);
    EXPECT_EQ(pipeEnds(), (Ids{"MH1<MH2", "MH2<MH3", "MH10<MH2", "J(MH2,20,MH1)<MH4"}));
    gSelectedNodes.assign(*g, {FindNodeRow(*g, "MH2")});
    DeleteSelected(*g, gSelectedNodes);
    EXPECT_EQ(pipeEnds(), (Ids{}));
}

// No recalculation after the Connects To is emptied: the junction ID alone
// ties the junction pipe to its main pipe's ends MH2 and MH1.
struct OrphanCase {
    const char* deleted;
    Ids left;
};
void PrintTo(const OrphanCase& c, std::ostream* os) { *os << c.deleted; }

class JunctionByIdTest : public DeleteTest, public ::testing::WithParamInterface<OrphanCase> {};

TEST_P(JunctionByIdTest, AJunctionWithoutConnectsToGoesWithEitherEndNodeOfItsMainPipe) {
    g->setText(kPipesSheet, gColPipeConnectsTo, j, "");
    gSelectedNodes.assign(*g, {FindNodeRow(*g, GetParam().deleted)});
    DeleteSelected(*g, gSelectedNodes);
    EXPECT_EQ(pipeEnds(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Delete, JunctionByIdTest,
                         ::testing::Values(OrphanCase{"MH1", {"MH2<MH3", "MH10<MH2", "H10<MH3"}},
                                           OrphanCase{"MH2", {"H10<MH3"}},
                                           OrphanCase{"MH4", {"MH1<MH2", "MH2<MH3", "MH10<MH2", "H10<MH3"}},
                                           OrphanCase{"MH3", {"MH1<MH2", "MH10<MH2", "J(MH2,20,MH1)<MH4"}}));

// Junction pipes on junction pipes: SB joins the junction pipe from MH4, SC
// joins SB's pipe and stands above it in the sheet.
class JunctionChainTest : public DeleteTest {
public:
    // The rows picked by the cases below; p12 and j as DeleteTest has them.
    std::int32_t sb = 0, sc = 0, jb = 0, jc = 0;
    using DeleteTest::j;
    using DeleteTest::p12;

protected:
    void SetUp() override {
        DeleteTest::SetUp();
        sb = addNode("SB", 130, 110, 12.2, 11.3);
        sc = addNode("SC", 140, 100, 12.4, 11.6);
        // The junction pipe from SC first, on the row above SB's.
        jc = addJunction("J(SB,4,J(MH4,5,\"J(MH2,20,MH1)\"))", "SC", j);
        jb = addJunction("J(MH4,5,\"J(MH2,20,MH1)\")", "SB", j);
        g->setText(kPipesSheet, gColPipeGuid, jb, "{5E0C2A71-94B3-4F6D-A2C8-1B7E3D9F4A60}");
        g->setText(kPipesSheet, gColPipeGuid, jc, "{8A4D6F10-2C3B-4E5A-9B7C-0D1E2F3A4B5C}");
        g->setText(kPipesSheet, gColPipeConnectsTo, jb, guidOf(j));
        g->setText(kPipesSheet, gColPipeConnectsTo, jc, guidOf(jb));
        RecalcAllSheets(*g);
    }
};

TEST_F(JunctionChainTest, DeletingANodeTakesTheJunctionPipesHangingOnItsPipesToAnyDepth) {
    gSelectedNodes.assign(*g, {mh1});
    DeleteSelected(*g, gSelectedNodes);
    EXPECT_EQ(pipeEnds(), (Ids{"MH2<MH3", "MH10<MH2", "H10<MH3"}));
    test::ExpectSheetsAsWholeRecalculation(*g);
}

// A junction pipe of the chain that has lost its Connects To goes by the
// nodes its ID names: its main pipe's up node, or its down end.
struct ChainOrphanCase {
    const char* name;
    std::int32_t JunctionChainTest::*orphan;
    const char* deleted;
    Ids left;
};
void PrintTo(const ChainOrphanCase& c, std::ostream* os) { *os << c.name; }

class ChainOrphanTest : public JunctionChainTest, public ::testing::WithParamInterface<ChainOrphanCase> {};

TEST_P(ChainOrphanTest, AJunctionPipeWithoutConnectsToGoesWithTheNodesItsIdNames) {
    const ChainOrphanCase& c = GetParam();
    g->setText(kPipesSheet, gColPipeConnectsTo, this->*c.orphan, "");
    gSelectedNodes.assign(*g, {FindNodeRow(*g, c.deleted)});
    DeleteSelected(*g, gSelectedNodes);
    EXPECT_EQ(pipeEnds(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Delete, ChainOrphanTest,
    ::testing::Values(
        // SC's ID, three levels deep, names SB as its main pipe's up node.
        ChainOrphanCase{"third level by its up node", &JunctionChainTest::jc, "SB",
                        {"MH1<MH2", "MH2<MH3", "MH10<MH2", "H10<MH3", "J(MH2,20,MH1)<MH4"}},
        // SB's, two levels deep, names MH4; SC's hangs on it by its GUID.
        ChainOrphanCase{"second level by its up node", &JunctionChainTest::jb, "MH4",
                        {"MH1<MH2", "MH2<MH3", "MH10<MH2", "H10<MH3"}},
        // Its own up node takes it alone.
        ChainOrphanCase{"third level by its own up node", &JunctionChainTest::jc, "SC",
                        {"MH1<MH2", "MH2<MH3", "MH10<MH2", "H10<MH3", "J(MH2,20,MH1)<MH4",
                         "J(MH4,5,\"J(MH2,20,MH1)\")<SB"}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

struct PickCase {
    const char* name;
    std::int32_t JunctionChainTest::*picked;
    int deleted;
    Ids left;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class DeletePipeChainTest : public JunctionChainTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(DeletePipeChainTest, DeletePipeTakesTheJunctionPipesHangingOnItToAnyDepth) {
    const PickCase& c = GetParam();
    const std::int32_t compRows = g->dataRowCnt(kPipeCompSheet);
    EXPECT_EQ(DeletePipeRow(nullptr, *g, this->*c.picked), c.deleted);
    EXPECT_EQ(pipeEnds(), c.left);
    EXPECT_EQ(g->dataRowCnt(kPipeCompSheet), compRows - c.deleted);
    test::ExpectSheetsAsWholeRecalculation(*g);
}

INSTANTIATE_TEST_SUITE_P(
    Delete, DeletePipeChainTest,
    ::testing::Values(
        // The main pipe: the junction pipe on it, and the two hanging on that.
        PickCase{"main pipe", &JunctionChainTest::p12, 4, {"MH2<MH3", "MH10<MH2", "H10<MH3"}},
        // The junction pipe from MH4: the two on it go first.
        PickCase{"junction pipe", &JunctionChainTest::j, 3, {"MH1<MH2", "MH2<MH3", "MH10<MH2", "H10<MH3"}},
        // SB's, on which SC's hangs, though it stands above it.
        PickCase{"junction pipe on a junction pipe", &JunctionChainTest::jb, 2,
                 {"MH1<MH2", "MH2<MH3", "MH10<MH2", "H10<MH3", "J(MH2,20,MH1)<MH4"}},
        // The last of the chain has nothing on it.
        PickCase{"last of the chain", &JunctionChainTest::jc, 1,
                 {"MH1<MH2", "MH2<MH3", "MH10<MH2", "H10<MH3", "J(MH2,20,MH1)<MH4",
                  "J(MH4,5,\"J(MH2,20,MH1)\")<SB"}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(DeleteTest, APipeComponentsRowDeletedLowersTheRowCountByOne) {
    const std::int32_t rows = g->maxRows(kPipeCompSheet);
    const std::string second = text(kPipeCompSheet, gColPipeCompGuidRef, 2);
    DeletePipeCompRow(*g, 1);
    EXPECT_EQ(g->maxRows(kPipeCompSheet), rows - 1);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompGuidRef, 1), second);
}

TEST_F(DeleteTest, SelectedRowsGoFromTheBottomUp) {
    gSelectedNodes.assign(*g, {3, 6, 5});
    EXPECT_EQ(DeleteSelected(*g, gSelectedNodes), (std::vector<std::int32_t>{3, 5, 6}));
    EXPECT_EQ(nodes(), (Ids{"MH1", "MH2", "MH4"}));
}

TEST_F(DeleteTest, DeletePipeTakesItsJunctionPipes) {
    // A second junction, above its main pipe in the sheet.
    g->insertRows(kPipesSheet, 1, 1);
    test::SetPipe(*g, 1, "J(MH2,30,MH1)", "MH4", "{J0}", guidOf(p12 + 1));
    RecalcSheet(*g, kPipeCompSheet);
    const std::int32_t compRows = g->dataRowCnt(kPipeCompSheet);
    test::RecordingPainter plan;

    EXPECT_EQ(DeletePipeRow(&plan, *g, p12 + 1), 3);
    EXPECT_EQ(pipeEnds(), (Ids{"MH2<MH3", "MH10<MH2", "H10<MH3"}));
    EXPECT_EQ(g->dataRowCnt(kPipeCompSheet), compRows - 3);
    // Each line wiped; the picked main pipe's highlight taken off first.
    EXPECT_EQ(plan.pens, (std::vector<PlanPainter::Pen>{PlanPainter::Pen::Erase, PlanPainter::Pen::Erase,
                                                         PlanPainter::Pen::Highlight, PlanPainter::Pen::Erase}));
    // All of them straight lines: the junction pipes from their junction
    // points to MH4 (120,120), the main pipe from MH1 (100,100) to MH2
    // (100,150). The junction 20 m up from MH1 lies at (100,120); the one
    // typed above it has no junction point yet.
    EXPECT_EQ(plan.radii, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(plan.lines, (Ids{"0,0 120,120", "100,120 120,120", "100,100 100,150", "100,100 100,150"}));

    EXPECT_EQ(DeletePipeRow(&plan, *g, 0), 0);
    EXPECT_EQ(pipeEnds().size(), 3u);
}

TEST_F(DeleteTest, TheSheetsStandAsAWholeRecalculationLeavesThem) {
    // A pipe deleted on the plan, with its junction pipe, and then a node
    // with its pipes: the chambers left behind have lost pipes.
    ASSERT_EQ(DeletePipeRow(nullptr, *g, p12), 2);
    test::ExpectSheetsAsWholeRecalculation(*g, "pipe deleted");
    gSelectedNodes.assign(*g, {FindNodeRow(*g, "MH10")});
    DeleteSelected(*g, gSelectedNodes);
    test::ExpectSheetsAsWholeRecalculation(*g, "node deleted");
}

TEST_F(DeleteTest, AMainPipeWithoutAGuidIsNotDeleted) {
    // Its junction pipes cannot be told from others without it.
    g->setText(kPipesSheet, gColPipeGuid, p23, "");
    EXPECT_EQ(DeletePipeRow(nullptr, *g, p23), 0);
    EXPECT_EQ(pipeEnds().size(), 5u);
    // A junction pipe without one goes, alone.
    g->setText(kPipesSheet, gColPipeGuid, j, "");
    EXPECT_EQ(DeletePipeRow(nullptr, *g, j), 1);
    EXPECT_EQ(pipeEnds(), (Ids{"MH1<MH2", "MH2<MH3", "MH10<MH2", "H10<MH3"}));
}

TEST_F(DeleteTest, DeletePipeIsAllOrNothing) {
    // A junction point beyond the range of a number cannot be read.
    g->setText(kPipesSheet, gColPipeJNode, j, "1e999,5");
    user.pushAnswer(vbOK);
    EXPECT_EQ(DeletePipeRow(nullptr, *g, p12), 0);
    EXPECT_EQ(pipeEnds().size(), 5u);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].title, "Delete Pipe");
}

}  // namespace
}  // namespace fluvanta
