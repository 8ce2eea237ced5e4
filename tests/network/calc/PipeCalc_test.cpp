#include "network/calc/PipeCalc.h"

#include <cmath>
#include <vector>

#include "CalcTestSupport.h"
#include "network/calc/CalcCells.h"
#include "network/calc/Recalc.h"

namespace fluvanta {
namespace {

using test::CalcTest;

TEST(GradientFor, TextsAndColoursHalvesToEven) {
    struct Case {
        double length, fall;
        const char* text;
        bool orange;
    };
    const Case cases[] = {
        {50, 0.5, "1:100", false},  {50, 0.4, "1:125", false},   {2.5, 1, "1:2", false},
        {3.5, 1, "1:4", false},     {50, -0.5, "1:-100", true},  {-50, 0.5, "1:-100", true},
        {0, 0.5, "?", true},        {50, 0, "1:9999", false},
        // A pipe shorter than a metre falling the right way is not marked.
        {0.75, 0.01, "1:75", false}, {0.6, -0.004, "1:-150", true},
        // A fall so small that n passes 32 bits is a level pipe, not an overflow.
        {50, 1e-12, "1:9999", false}, {50, -1e-12, "1:9999", false},
        {2147483647.0, 1, "1:2147483647", false}, {2147483648.0, 1, "1:9999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GradientCell cell = GradientFor(c.length, c.fall);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.orange, c.orange);
    }
}

class PipeCalcTest : public CalcTest {
protected:
    // Down node A at (0, 0), up node B at (3, 4); pipe row 1 from A to B.
    void SetUp() override {
        CalcTest::SetUp();
        node(1, "A", "0", "0");
        node(2, "B", "3", "4");
        pipe(1, "A", "B", "{G1}", "10", "10");
    }
    std::string length() {
        bool changed = false;
        CalcPipeLength(*g, 1, changed);
        return pipeText(gColPipeLength, 1);
    }
    std::string gradient() {
        bool changed = false;
        CalcPipeGradient(*g, 1, changed);
        return pipeText(gColPipeGradient, 1);
    }
};

TEST_F(PipeCalcTest, NumbersFollowTheNumberFormatAndWritesOutsideTheSheetAreIgnored) {
    // Zero is kept ready-made for the format: a changed format must still show.
    struct Format {
        const char* pattern;
        double value;
        const char* text;
    } formats[] = {
        {"0.000", 0, "0.000"}, {"0.000", 1.5, "1.500"}, {"0.00", 0, "0.00"},
        {"0.00", 2.5, "2.50"}, {"0.0", 0, "0.0"},   {"0.000", 0, "0.000"},
    };
    const std::string kept = gNumberFormat;
    for (const Format& f : formats) {
        SCOPED_TRACE(std::string(f.pattern) + " " + std::to_string(f.value));
        gNumberFormat = f.pattern;
        EXPECT_EQ(calc::FormatNumber(f.value), f.text);
    }
    gNumberFormat = kept;

    // A write counts when the cell's text changes; outside the sheet nothing
    // is written, but any text other than the empty one counts.
    const std::int32_t rows = g->maxRows(kNodesSheet), cols = g->maxCols(kNodesSheet);
    struct Write {
        std::int32_t col, row;
        const char* text;
        bool counts;
        const char* reads;
    } writes[] = {
        {1, 1, "MH9", true, "MH9"},
        {1, 1, "MH9", false, "MH9"},
        {2, 1, "250.000", true, "250.000"},
        {0, 1, "x", false, ""},
        {1, 0, "x", false, "ID"},  // the heading stays
        {1, rows + 1, "x", true, ""},
        {1, rows + 1, "", false, ""},
        {cols + 1, 1, "x", true, ""},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(std::to_string(w.col) + "," + std::to_string(w.row) + " " + w.text);
        EXPECT_EQ(calc::PutText(*g, kNodesSheet, w.col, w.row, w.text), w.counts);
        EXPECT_EQ(std::string(g->text(kNodesSheet, w.col, w.row)), w.reads);
    }
}

TEST_F(PipeCalcTest, StraightLengthInThreeDimensionsAndOffsets) {
    EXPECT_EQ(length(), "5.000");
    EXPECT_TRUE(grey(kPipesSheet, gColPipeLength, 1));
    g->setText(kPipesSheet, gColPipeUpOutlet, 1, "22");
    EXPECT_EQ(length(), "13.000");
    g->setText(kPipesSheet, gColPipeUpOutlet, 1, "10");
    // Both ends moved the same way keep the length; one end alone changes it.
    g->setText(kPipesSheet, gColPipeDownOffset, 1, "1");
    g->setText(kPipesSheet, gColPipeUpOffset, 1, "1");
    EXPECT_EQ(length(), "5.000");
    g->setText(kPipesSheet, gColPipeUpOffset, 1, "");
    EXPECT_EQ(length(), "5.099");  // sqrt(5^2 + 1^2)
}

TEST_F(PipeCalcTest, CurvedLengthAndAnArcThatCannotSpanItsChord) {
    node(2, "B", "10", "0");
    for (const char* radius : {"10", "-10"}) {
        g->setText(kPipesSheet, gColPipeRadius, 1, radius);
        EXPECT_EQ(length(), "10.472") << radius;  // 2 x 10 x asin(0.5)
    }
    g->setText(kPipesSheet, gColPipeRadius, 1, "4");
    EXPECT_EQ(length(), "10.472");  // old text kept
    EXPECT_TRUE(orange(kPipesSheet, gColPipeLength, 1));
    // A fall so large that the 3-D chord passes the diameter: the plan arc
    // climbing evenly, never an arcsine beyond 1.
    g->setText(kPipesSheet, gColPipeRadius, 1, "10");
    g->setText(kPipesSheet, gColPipeUpOutlet, 1, "40");
    const double arc = 20 * std::asin(0.5);
    EXPECT_EQ(length(), calc::FormatNumber(std::hypot(arc, 30.0)));
    EXPECT_TRUE(grey(kPipesSheet, gColPipeLength, 1));
    // At the edge: a plan chord of 6 on a radius of 5 with a rise of 8 makes
    // a 3-D chord of exactly the diameter, still taken as a half circle of
    // 5 x pi; a rise of 8.5 passes it, and the plan arc 10 x asin(0.6) =
    // 6.43501 climbs the 8.5 m: sqrt(6.43501^2 + 8.5^2).
    struct Edge {
        const char* rise;
        const char* length;
    } const edges[] = {{"18", "15.708"}, {"18.5", "10.661"}};
    node(2, "B", "6", "0");
    g->setText(kPipesSheet, gColPipeRadius, 1, "5");
    for (const Edge& e : edges) {
        g->setText(kPipesSheet, gColPipeUpOutlet, 1, e.rise);
        EXPECT_EQ(length(), e.length) << e.rise;
    }
}

// Ends, levels or a radius so far out that the length cannot be held: a fall
// of 2e308 between outlets of 1e308 and -1e308, an up node 1e300 m away
// (its square passes the largest double), a radius of 1e308 (twice it is
// infinite, and infinity times asin(0) is no number). No length can be
// computed: orange with the old text, as for an arc that cannot span its
// chord, never "Infinity" or "NaN"; put right, the pipe is measured again.
TEST_F(PipeCalcTest, ALengthTooLargeToHoldIsMarkedAndItsOldTextKept) {
    struct Cell {
        int sheet;
        std::int32_t col, row;
        const char* far;
        const char* back;
    };
    struct Far {
        const char* what;
        std::vector<Cell> cells;
    } const cases[] = {
        {"outlets", {{kPipesSheet, gColPipeUpOutlet, 1, "1e308", "10"}, {kPipesSheet, gColPipeDownOutlet, 1, "-1e308", "10"}}},
        {"up node", {{kNodesSheet, gColNodeEasting, 2, "1e300", "3"}}},
        {"radius", {{kPipesSheet, gColPipeRadius, 1, "1e308", ""}}},
    };
    ASSERT_EQ(length(), "5.000");
    for (const Far& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Cell& cell : c.cells) g->setText(cell.sheet, cell.col, cell.row, cell.far);
        EXPECT_EQ(length(), "5.000");
        EXPECT_TRUE(orange(kPipesSheet, gColPipeLength, 1));
        for (const Cell& cell : c.cells) g->setText(cell.sheet, cell.col, cell.row, cell.back);
        EXPECT_EQ(length(), "5.000");
        EXPECT_TRUE(grey(kPipesSheet, gColPipeLength, 1));
    }
}

// A node whose Easting or Northing holds a text that is no number stands
// nowhere: its pipe keeps the length it showed, marked, whether measured on
// its own or by the whole sheet's recalculation (never the 5 km or so from
// a coordinate read as 0 or as the digits before a comma). An empty cell
// still reads 0.
TEST_F(PipeCalcTest, ANodeThatStandsNowhereGivesNoLength) {
    node(1, "A", "412000", "286000");
    node(2, "B", "412030", "286040");
    ASSERT_EQ(length(), "50.000");
    struct Case {
        std::int32_t nodeRow, col;
        const char* text;
        const char* length;  // "" for no length: the old text kept and marked
    } const cases[] = {
        {2, gColNodeEasting, "n/a", ""},         {2, gColNodeEasting, "412030,5", ""},
        {1, gColNodeNorthing, "286000 m", ""},   {1, gColNodeNorthing, "-", ""},
        {2, gColNodeEasting, " 412030.000", "50.000"}, {2, gColNodeEasting, "4.1203e5", "50.000"},
        {2, gColNodeEasting, "412060", "72.111"},
    };
    for (const bool wholeSheet : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + (wholeSheet ? " (whole sheet)" : ""));
            const std::string was(g->text(kNodesSheet, c.col, c.nodeRow));
            g->setText(kPipesSheet, gColPipeLength, 1, "50.000");
            g->setText(kNodesSheet, c.col, c.nodeRow, c.text);
            if (wholeSheet) RecalcSheet(*g, kPipesSheet);
            const std::string now = wholeSheet ? pipeText(gColPipeLength, 1) : length();
            EXPECT_EQ(now, *c.length ? c.length : "50.000");
            EXPECT_EQ(orange(kPipesSheet, gColPipeLength, 1), !*c.length);
            g->setText(kNodesSheet, c.col, c.nodeRow, was);
        }
    // An empty Easting is 0, as it always was: B at (0, 286040).
    g->setText(kNodesSheet, gColNodeEasting, 2, "");
    EXPECT_EQ(length(), "412000.002");
}

TEST_F(PipeCalcTest, OneInletRuleForLengthAndGradient) {
    node(2, "B", "0", "50");
    g->setText(kPipesSheet, gColPipeUpOutlet, 1, "10.5");
    // Inlet 0 means "none": the down Outlet Level is used by both.
    g->setText(kPipesSheet, gColPipeDownInlet, 1, "0");
    EXPECT_EQ(length(), "50.002");
    EXPECT_EQ(gradient(), "1:100");
    // A negative inlet level is a level for both (not only the gradient).
    g->setText(kPipesSheet, gColPipeDownOutlet, 1, "-2");
    g->setText(kPipesSheet, gColPipeDownInlet, 1, "-1.5");
    g->setText(kPipesSheet, gColPipeUpOutlet, 1, "-1");
    EXPECT_EQ(length(), "50.002");
    EXPECT_EQ(gradient(), "1:100");
}

TEST_F(PipeCalcTest, MissingLevelsNeverBecomeZero) {
    node(2, "B", "0", "50");
    g->setText(kPipesSheet, gColPipeDownOutlet, 1, "-999");
    // The plan length, not a pipe falling 1009 m.
    EXPECT_EQ(length(), "50.000");
    EXPECT_EQ(gradient(), "?");
    EXPECT_TRUE(orange(kPipesSheet, gColPipeGradient, 1));
    g->setText(kPipesSheet, gColPipeDownOutlet, 1, "");
    EXPECT_EQ(length(), "50.000");
    EXPECT_EQ(gradient(), "?");
    // Nor does a text that is no number ("9,75" is not 9, "n/a" not 0), as
    // the whole sheet's recalculation copies it from the node's Invert.
    for (const char* text : {"9,75", "n/a", "10.5 m"}) {
        SCOPED_TRACE(text);
        g->setText(kPipesSheet, gColPipeDownOutlet, 1, text);
        EXPECT_EQ(length(), "50.000");
        EXPECT_EQ(gradient(), "?");
        g->setText(kNodesSheet, gColNodeInvertLevel, 1, text);
        RecalcSheet(*g, kPipesSheet);
        EXPECT_EQ(pipeText(gColPipeDownOutlet, 1), text);
        EXPECT_EQ(pipeText(gColPipeLength, 1), "50.000");
        EXPECT_EQ(pipeText(gColPipeGradient, 1), "?");
    }
}

TEST_F(PipeCalcTest, StopsAndMarks) {
    g->setText(kPipesSheet, gColPipeLength, 1, "7.000");
    g->setText(kPipesSheet, gColPipeGradient, 1, "1:7");
    // A node that is not on the Nodes sheet: orange, old text kept (no length from 0, 0).
    g->setText(kPipesSheet, gColPipeUpId, 1, "NOPE");
    EXPECT_EQ(length(), "7.000");
    EXPECT_TRUE(orange(kPipesSheet, gColPipeLength, 1));
    // Empty IDs and an empty Length stop with the text unchanged and grey.
    g->setText(kPipesSheet, gColPipeUpId, 1, "");
    EXPECT_EQ(length(), "7.000");
    EXPECT_TRUE(grey(kPipesSheet, gColPipeLength, 1));
    EXPECT_EQ(gradient(), "1:7");  // one ID alone is not a pipe
    g->setText(kPipesSheet, gColPipeUpId, 1, "B");
    g->setText(kPipesSheet, gColPipeLength, 1, "");
    EXPECT_EQ(gradient(), "1:7");
    EXPECT_TRUE(grey(kPipesSheet, gColPipeGradient, 1));
    // A Length of 0 gives "?", a level pipe "1:9999".
    g->setText(kPipesSheet, gColPipeLength, 1, "0");
    EXPECT_EQ(gradient(), "?");
    g->setText(kPipesSheet, gColPipeLength, 1, "5");
    EXPECT_EQ(gradient(), "1:9999");
    EXPECT_TRUE(grey(kPipesSheet, gColPipeGradient, 1));
}

TEST_F(PipeCalcTest, ChangedFlagOnlyOnChange) {
    bool changed = false;
    CalcPipeLength(*g, 1, changed);
    EXPECT_TRUE(changed);
    changed = false;
    CalcPipeLength(*g, 1, changed);
    CalcPipeGradient(*g, 1, changed);
    EXPECT_TRUE(changed);  // the gradient was new
    changed = false;
    CalcPipeGradient(*g, 1, changed);
    EXPECT_FALSE(changed);
}

TEST_F(PipeCalcTest, GuidKeptOrCreated) {
    EXPECT_EQ(EnsurePipeGUID(*g, 1), "{G1}");
    g->setText(kPipesSheet, gColPipeGuid, 1, "");
    const std::string guid = EnsurePipeGUID(*g, 1);
    ASSERT_EQ(guid.size(), 38u);
    EXPECT_EQ(guid.front(), '{');
    EXPECT_EQ(guid.back(), '}');
    EXPECT_EQ(guid, UCase(guid));
    EXPECT_EQ(pipeText(gColPipeGuid, 1), guid);
    EXPECT_NE(CreateGUID(), CreateGUID());
}

}  // namespace
}  // namespace fluvanta
