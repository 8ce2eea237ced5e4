#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/grid/Grid.h"

namespace fluvanta {
namespace {

TEST(GridFormula, ReferencesOperatorsAndFunctions) {
    Grid g(1);
    g.setMaxRows(1, 20);
    g.setMaxCols(1, 17);
    g.setText(1, 1, 1, "3");
    g.setText(1, 2, 1, "4");
    struct Case {
        const char* formula;
        const char* expected;
    };
    const Case cases[] = {
        {"RC[-2]+RC[-1]*2", "11"},
        {"-2^2", "4"},  // unary minus binds first, as spreadsheets do
        {"2^3^2", "64"},
        {"(RC1+RC2)/2", "3.5"},
        {"PI()", "3.14159265358979"},
        {"LOG(1000)", "3"},
        {"LOG10(100)", "2"},
        {"SQRT(RC2)", "2"},
        {"1.01E-06*1E6", "1.01"},
        {"RC[-1]/0", "#DIV/0!"},
        {"LOG(-1)", "#NUM!"},
        {"FOO(1)", "#NAME?"},
        {"R[-1]C", "#REF!"},
        {"RC[5]", "0"},  // an empty cell counts as 0
    };
    for (const Case& c : cases) {
        g.setFormula(1, 3, 1, c.formula);
        g.recalc();
        EXPECT_EQ(g.text(1, 3, 1), c.expected) << c.formula;
    }
    g.setText(1, 4, 1, "abc");
    g.setFormula(1, 3, 1, "RC[1]+1");
    g.recalc();
    EXPECT_EQ(g.text(1, 3, 1), "#VALUE!");
}

TEST(GridFormula, NumberCellsShowTheirDecimalsAndChainsFollowEdits) {
    // The design sheet's pattern: row 9 holds the start, each row adds its
    // own value to the row above.
    Grid g(1);
    g.setMaxRows(1, 12);
    g.setMaxCols(1, 12);
    g.setCellType(1, CellRange::column(9), CellType::Number);
    g.setDecimals(1, CellRange::column(9), 3);
    g.setText(1, 9, 9, "5");
    for (int r = 10; r <= 12; ++r) {
        g.setText(1, 8, r, "1.25");
        g.setFormula(1, 9, r, "RC[-1]+R[-1]C");
    }
    g.setFormula(1, 10, 12, "R[-1]C[-1]*2");  // refers to a formula cell below in order
    g.recalc();
    EXPECT_EQ(g.text(1, 9, 10), "6.250");
    EXPECT_EQ(g.text(1, 9, 12), "8.750");
    EXPECT_EQ(g.text(1, 10, 12), "15");
    // A user edit of the start recalculates the sheet.
    g.setActiveSheet(1);
    ASSERT_TRUE(g.userEditCell(9, 9, "0"));
    EXPECT_EQ(g.text(1, 9, 12), "3.750");
    // Typing over a formula replaces it.
    ASSERT_TRUE(g.userEditCell(9, 11, "100"));
    EXPECT_EQ(g.formula(1, 9, 11), "");
    EXPECT_EQ(g.text(1, 9, 12), "101.250");
    // So does a value pasted over one: 200 stays after the next recalculation
    // (the formula would give 2 + 100 = 102), stored to the cell's three
    // decimals as it shows. A cell pasted that held no formula is written as
    // ever.
    ASSERT_TRUE(g.pasteText(1, 8, 12, "2\t200", true));
    EXPECT_EQ(g.formula(1, 9, 12), "");
    g.recalc();
    EXPECT_EQ(g.text(1, 9, 12), "200.000");
    EXPECT_EQ(g.text(1, 8, 12), "2");
}

TEST(GridFormula, SumIfOverTheRowsAbove) {
    // Column 1 down node, column 2 up node, column 12 cumulative value.
    Grid g(1);
    g.setMaxRows(1, 14);
    g.setMaxCols(1, 12);
    const char* down[] = {"A", "B", "a", "C"};
    const char* up[] = {"X", "Y", "Z", "A"};
    const char* own[] = {"1", "2", "4", "8"};
    for (int i = 0; i < 4; ++i) {
        int r = 10 + i;
        g.setText(1, 1, r, down[i]);
        g.setText(1, 2, r, up[i]);
        g.setText(1, 11, r, own[i]);
        g.setText(1, 12, r, own[i]);
    }
    // Row 13 starts where the runs ending at A end: rows 10 and 12 (case-blind).
    g.setFormula(1, 12, 13, "SUMIF(R10C1:R[-1]C1,RC2,R10C:R[-1]C) + RC[-1]");
    g.recalc();
    EXPECT_EQ(g.text(1, 12, 13), "13");
}

TEST(GridFormula, MaxIfsTakesTheLargestMatchingValue) {
    // Column 1 down node, column 2 up node, column 9 a time.
    Grid g(1);
    g.setMaxRows(1, 14);
    g.setMaxCols(1, 9);
    const char* down[] = {"A", "B", "a", "C"};
    const char* up[] = {"X", "Y", "Z", "A"};
    const char* time[] = {"7.5", "20", "4.25", ""};
    for (int i = 0; i < 4; ++i) {
        g.setText(1, 1, 10 + i, down[i]);
        g.setText(1, 2, 10 + i, up[i]);
        g.setText(1, 9, 10 + i, time[i]);
    }
    g.setText(1, 8, 13, "1.5");
    g.setFormula(1, 9, 13, "MAXIFS(R10C:R[-1]C,R10C1:R[-1]C1,RC2)+RC[-1]");
    g.recalc();
    EXPECT_EQ(g.text(1, 9, 13), "9");  // 7.5 (not 7.5 + 4.25) + 1.5
    g.setText(1, 2, 13, "Q");          // nothing arrives: 0
    g.recalc();
    EXPECT_EQ(g.text(1, 9, 13), "1.5");
}

TEST(GridFormula, FormulasReadTheFullResultNotTheShownText) {
    // A third shows as 0.333 in a cell of 3 decimals; every formula that
    // reads it, directly or through a range function, works with the third.
    Grid g(1);
    g.setMaxRows(1, 1);
    g.setMaxCols(1, 8);
    g.setCellType(1, CellRange::all(), CellType::Number);
    g.setDecimals(1, CellRange::all(), 3);
    g.setCellType(1, CellRange::cell(1, 1), CellType::Static);
    g.setText(1, 1, 1, "MH1");
    g.setFormula(1, 2, 1, "1/3");
    const char* readers[] = {"RC2*3000", "SUM(RC2:RC2)*3000", "SUMIF(RC1:RC1,RC1,RC2:RC2)*3000",
                             "MAXIFS(RC2:RC2,RC1:RC1,RC1)*3000"};
    for (int i = 0; i < 4; ++i) g.setFormula(1, 3 + i, 1, readers[i]);
    g.recalc();
    EXPECT_EQ(g.text(1, 2, 1), "0.333");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.text(1, 3 + i, 1), "1000.000") << readers[i];
}

TEST(GridFormula, CircularReferencesStop) {
    Grid g(1);
    g.setMaxCols(1, 3);
    g.setFormula(1, 1, 1, "RC[1]+1");
    g.setFormula(1, 2, 1, "RC[-1]+1");
    g.recalc();
    EXPECT_EQ(g.text(1, 1, 1), "#REF!");
}

TEST(GridFormula, ColebrookWhiteVelocityOfTheDesignSheet) {
    Grid g(1);
    g.setMaxCols(1, 17);
    g.setText(1, 15, 1, "225");  // pipe size, mm
    const std::string f =
        "-2*(2*9.81*(RC[8]/1000)*0.01)^0.5*LOG((0.6/(3.7*RC[8])+(2.5*1.01E-06/((RC[8]/1000)*(2*9.81*(RC[8]/"
        "1000)*0.01)^0.5))))";
    g.setFormula(1, 7, 1, f);
    g.recalc();
    const double D = 0.225, s = 0.01, k = 0.6, d = 225;
    const double root = std::sqrt(2 * 9.81 * D * s);
    const double expected = -2 * root * std::log10(k / (3.7 * d) + 2.5 * 1.01e-6 / (D * root));
    EXPECT_NEAR(std::stod(g.text(1, 7, 1)), expected, 1e-12);
}

// A formula cell without a result (its error shown) that a range function
// reads makes that function's result the error, as in a spreadsheet: a
// later run must not start from a time or an area that leaves out a broken
// pipe. Cells the function does not read keep their errors to themselves.
TEST(GridFormula, AnErrorInARangeIsTheResultOfWhatReadsIt) {
    // Column 1 down node, column 2 up node, column 9 a time: row 11's
    // velocity could not be worked out, row 12's logarithm neither.
    Grid g(1);
    g.setMaxRows(1, 14);
    g.setMaxCols(1, 9);
    const char* down[] = {"A", "B", "a", "D"};
    for (int i = 0; i < 4; ++i) g.setText(1, 1, 10 + i, down[i]);
    g.setText(1, 9, 10, "7.5");
    g.setFormula(1, 9, 11, "1/0");
    g.setFormula(1, 9, 12, "LOG(-1)");
    g.setText(1, 9, 13, "3");
    const struct {
        const char* up;
        const char* formula;
        const char* expected;
    } cases[] = {
        {"B", "MAXIFS(R10C:R[-1]C,R10C1:R[-1]C1,RC2)", "#DIV/0!"},
        {"B", "SUMIF(R10C1:R[-1]C1,RC2,R10C:R[-1]C)", "#DIV/0!"},
        {"A", "MAXIFS(R10C:R[-1]C,R10C1:R[-1]C1,RC2)", "#NUM!"},  // rows 10 and 12 (case-blind)
        {"A", "SUMIF(R10C1:R[-1]C1,RC2,R10C:R[-1]C)", "#NUM!"},
        {"D", "MAXIFS(R10C:R[-1]C,R10C1:R[-1]C1,RC2)", "3"},  // the errors are not read
        {"D", "SUMIF(R10C1:R[-1]C1,RC2,R10C:R[-1]C) + 1", "4"},
        {"Q", "MAXIFS(R10C:R[-1]C,R10C1:R[-1]C1,RC2)", "0"},
        {"Q", "SUM(R10C:R[-1]C)", "#DIV/0!"},  // the first error met, row 11
        {"Q", "SUM(R10C:R10C,R13C:R13C)", "10.5"},
    };
    for (const auto& c : cases) {
        g.setText(1, 2, 14, c.up);
        g.setFormula(1, 9, 14, c.formula);
        g.recalc();
        EXPECT_EQ(g.text(1, 9, 14), c.expected) << c.up << ": " << c.formula;
    }
    EXPECT_EQ(g.text(1, 9, 11), "#DIV/0!");
    EXPECT_EQ(g.text(1, 9, 12), "#NUM!");
}

// Functions at the edges of their ranges, the forms of numbers and
// references, and the order of operators, each worked by hand.
TEST(GridFormula, FunctionsNumbersAndReferencesAtTheirEdges) {
    Grid g(1);
    g.setMaxRows(1, 3);
    g.setMaxCols(1, 5);
    g.setText(1, 1, 1, "3");
    g.setText(1, 2, 1, "4");
    g.setText(1, 1, 2, "-1.5");
    const struct {
        const char* formula;
        const char* expected;
    } cases[] = {
        {"SQRT(0)", "0"},        {"SQRT(-0.01)", "#NUM!"},   {"LOG(0)", "#NUM!"},
        {"LN(1)", "0"},          {"LN(0)", "#NUM!"},         {"EXP(1)", "2.71828182845905"},
        {"ABS(R[1]C1)", "1.5"},  {".5*4", "2"},              {"1E+3/10", "100"},
        {"2.5e-1*4", "1"},       {"RC[+1]", "0"},            {"R1C[-2]", "3"},
        {"rc[-2]*r1c2", "12"},   {"R[1]C[-2]*2", "-3"},      {"10-4-3", "3"},
        {"12/3/2", "2"},         {"2*(3+4)", "14"},          {"1+2*3^2", "19"},
        {"-0*1", "0"},           {"PI(1)", "#NAME?"},        {"SUM(RC1:RC2,5)", "12"},
        {"SUM(RC2:RC1)", "7"},   {"2+", "#NAME?"},           {"(2+3", "#NAME?"},
        {"RCX", "#NAME?"},       {"R1C9", "#REF!"},          {"R0C1", "#REF!"},
        // Rows and columns beyond 32 bits are no cells: 4294967297 is
        // 2^32 + 1 and 4294967298 is 2^32 + 2, which in 32 bits would be
        // row 1 (3) and column 2 (4); R[4294967296] from row 1 would be row 1.
        {"R4294967297C1", "#REF!"}, {"R1C4294967298", "#REF!"}, {"R[4294967296]C1", "#REF!"},
        {"RC[-4294967295]", "#REF!"}, {"SUM(R4294967297C1:R4294967297C2)", "#REF!"},
        {"R2147483648C1", "#REF!"}, {"R[2147483647]C1", "#REF!"},
        // A range running far past the sheet's edge finds the cells in it:
        // row 1 holds 3 and 4, row 2 -1.5 in column 1.
        {"SUMIF(R1C1:R2147483647C1,3)", "3"}, {"SUMIF(R1C1:R2147483647C1,3,R1C2:R2147483647C2)", "4"},
        {"MAXIFS(R1C2:R2147483647C2,R1C1:R2147483647C1,3)", "4"}, {"SUMIF(R[-2000000000]C1:R2C1,-1.5)", "-1.5"},
        {"SUMIF(R2C1:R3C2147483647,-1.5)", "-1.5"},
        // Across a row: 4 matches in column 2, one column on from the range's
        // corner, so its own cell (4) is summed, and the largest taken.
        {"SUMIF(R1C1:R1C2,4)", "4"}, {"MAXIFS(R1C1:R1C2,R1C1:R1C2,4)", "4"},
        // The farthest rows reached from row 1: 1 + 2147483646 is 2^31 - 1,
        // the last row 32 bits hold; an offset of 2^31 - 1 down reaches
        // -2147483646.
        {"SUMIF(R1C1:R[2147483646]C1,3)", "3"}, {"SUMIF(R[-2147483647]C1:R2C1,-1.5)", "-1.5"},
        // The largest of matching values that are all below 0.
        {"MAXIFS(R2C1,R2C1,-1.5)", "-1.5"},
    };
    for (const auto& c : cases) {
        g.setFormula(1, 3, 1, c.formula);
        g.recalc();
        EXPECT_EQ(g.text(1, 3, 1), c.expected) << c.formula;
    }
    // A Number cell rounds to its places, and shows no minus for a zero.
    g.setCellType(1, CellRange::cell(4, 3), CellType::Number);
    const struct {
        int places;
        const char* formula;
        const char* expected;
    } shown[] = {{0, "2.5+0.25", "3"}, {0, "-0.4", "0"}, {2, "-0.001", "0.00"}, {2, "-1.005*2", "-2.01"}, {3, "1/8", "0.125"}};
    for (const auto& c : shown) {
        g.setDecimals(1, CellRange::cell(4, 3), c.places);
        g.setFormula(1, 4, 3, c.formula);
        g.recalc();
        EXPECT_EQ(g.text(1, 4, 3), c.expected) << c.formula << " at " << c.places;
    }
}

// A range function reads formula cells that come after it in the sheet
// with their results of this pass.
TEST(GridFormula, RangesReadFormulasWorkedOutAfterThem) {
    Grid g(1);
    g.setMaxRows(1, 3);
    g.setMaxCols(1, 3);
    g.setText(1, 1, 1, "MH1");
    g.setText(1, 1, 2, "MH1");
    g.setText(1, 1, 3, "MH2");
    g.setFormula(1, 3, 2, "1/4");
    g.setFormula(1, 3, 3, "R[-1]C*6");
    const struct {
        const char* formula;
        const char* expected;
    } cases[] = {
        {"SUM(R2C3:R3C3)", "1.75"},                // 0.25 + 1.5
        {"SUM(R3C3:R2C3)", "1.75"},                // the corners either way round
        {"SUMIF(R2C1:R3C1,RC1,R2C3:R3C3)", "0.25"},  // MH1's row only
        {"MAXIFS(R2C3:R3C3,R2C1:R3C1,R3C1)", "1.5"},
        {"MAX(R2C3:R3C3)", "1.5"},
        {"MAX(R3C3:R2C3)", "1.5"},
        {"MAX(R2C3,0.5)", "0.5"},      // a number beside a cell
        {"MAX(R2C3,-4)", "0.25"},
        {"MAX(-2,-3)", "-2"},          // the largest of numbers below 0, not 0
        {"MAX(R1C1:R3C1)", "0"},       // node names only: no number at all
        {"MAX(R2C1:R3C3)+1", "2.5"},   // the names passed over, 1.5 + 1
    };
    for (const auto& c : cases) {
        g.setFormula(1, 2, 1, c.formula);
        g.recalc();
        EXPECT_EQ(g.text(1, 2, 1), c.expected) << c.formula;
    }
}

// The results written by a recalculation are reported as a change of the
// sheet's texts, and its change stamp moves on.
TEST(GridFormula, RecalculatedResultsAreReported) {
    Grid g(2);
    g.setMaxCols(2, 3);
    g.setText(2, 1, 1, "2.5");
    g.setFormula(2, 2, 1, "RC[-1]*4");
    std::vector<GridChange> seen;
    g.addListener([&](const GridChange& ch) { seen.push_back(ch); });
    const std::uint64_t before = g.changeStamp(2);
    g.recalc();
    EXPECT_EQ(g.text(2, 2, 1), "10");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].sheet, 2);
    EXPECT_TRUE(seen[0].what & GridChange::Text);
    EXPECT_GT(g.changeStamp(2), before);
}

}  // namespace
}  // namespace fluvanta
