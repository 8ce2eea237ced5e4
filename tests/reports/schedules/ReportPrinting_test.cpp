// A report sheet as the list printing lays it out: its header block as the
// heading, its two title rows as the column headings, its data rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/grid/Grid.h"
#include "reports/schedules/ReportPrinting.h"

namespace fluvanta::reports {
namespace {

// A pipe sheet of three columns as the schedules write it: the header block
// in rows 2 to 6 (left texts in column 2, right texts in column 8), the
// group row 7, the title row 8 and three pipes below.
struct PrintedPipeSheet {
    Grid g{1};
    explicit PrintedPipeSheet(std::int32_t frozen = 8) {
        g.setMaxCols(1, 8);
        g.setMaxRows(1, 40);  // more rows than hold data
        g.setRowsFrozen(1, frozen);
        g.setText(1, 2, 2, "Project: Riverside");
        g.setText(1, 8, 2, "Finished Level file: None");
        g.setText(1, 2, 3, "  Operator: A Designer  ");
        g.setText(1, 2, 5, "Manhole and Pipe Volume Report");
        g.setText(1, 8, 5, "Levels using: Cover levels");
        g.setText(1, 8, 6, "Depth Band option: 0.5 m bands");  // a right text alone
        g.setText(1, 2, 7, "Down End");                      // a group title
        g.setText(1, 1, 8, "Down Manhole\nName");
        g.setText(1, 2, 8, "Cover Level");
        g.setText(1, 3, 8, "Pipe\r\nLength\n(m)");
        const char* rows[3][3] = {{"MH01", "25.400", "30.000"}, {"MH02", "25.100", "42.500"}, {"MH03", "24.800", "12.250"}};
        for (std::int32_t r = 0; r < 3; ++r)
            for (std::int32_t c = 0; c < 3; ++c) g.setText(1, c + 1, 9 + r, rows[r][c]);
        const double widths[8] = {1800, 1200, 1500, 900, 900, 900, 900, 2400};
        for (std::int32_t c = 1; c <= 8; ++c) g.setColWidth(1, c, widths[c - 1]);
    }
};

std::vector<std::string> PrintedHeadings(const PrintColumn& col) {
    std::vector<std::string> lines;
    for (std::int32_t k = 0; k < col.NoColRows(); ++k) lines.push_back(col.DisplayName(k));
    return lines;
}

TEST(ReportPrintColumns, TheHeaderBlockTitlesAndRowsOfAFrozenSheet) {
    PrintedPipeSheet s;
    ReportPrintLayout layout = ReportPrintColumns(s.g, 1);
    // Rows 2 to 6 of the block, each "left" and, when there is one, the right
    // text after character 18; row 4 (empty) left out, the group row not a
    // heading line.
    EXPECT_EQ(layout.heading,
              "Project: Riverside\x12" "Finished Level file: None\r\n"
              "Operator: A Designer\r\n"
              "Manhole and Pipe Volume Report\x12" "Levels using: Cover levels\r\n"
              "\x12" "Depth Band option: 0.5 m bands");
    // The three data rows only: rows 9 to 11 of the 40.
    EXPECT_EQ(layout.rowCount, 3);
    ASSERT_EQ(layout.columns.Count(), 8);
    // Every column: the group text over its title lines, as many lines as
    // the tallest title (3) needs, plus the group line.
    struct Case {
        const char* key;
        std::vector<std::string> headings;
        const char* name;
        std::int32_t width;
        const char* first;
        const char* last;
    } cases[] = {
        {"0", {"", "Down Manhole", "Name", ""}, "Down Manhole", 1800, "MH01", "MH03"},
        {"1", {"Down End", "Cover Level", "", ""}, "Cover Level", 1200, "25.400", "24.800"},
        {"2", {"", "Pipe", "Length", "(m)"}, "Pipe", 1500, "30.000", "12.250"},
        {"7", {"", "", "", ""}, "", 2400, " ", " "},  // an empty value prints as a blank
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto col = layout.columns.Item(c.key);
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(PrintedHeadings(*col), c.headings);
        EXPECT_EQ(col->Name, c.name);
        EXPECT_EQ(col->Width, c.width);
        EXPECT_EQ(col->data(0), c.first);
        EXPECT_EQ(col->data(2), c.last);
    }
    // 1800 + 1200 + 1500 + 4 x 900 + 2400.
    EXPECT_DOUBLE_EQ(layout.totalWidth, 10500);
}

// A title of one line: the column's name is that line, not the group text.
TEST(ReportPrintColumns, AOneLineTitleNamesItsColumn) {
    PrintedPipeSheet s;
    s.g.setText(1, 1, 8, "Down Manhole");
    s.g.setText(1, 3, 8, "Length");
    ReportPrintLayout layout = ReportPrintColumns(s.g, 1);
    const auto cover = layout.columns.Item("1");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(PrintedHeadings(*cover), (std::vector<std::string>{"Down End", "Cover Level"}));
    EXPECT_EQ(cover->Name, "Cover Level");
}

// Two frozen rows are the group row and the title row with no header block;
// a sheet with fewer prints as the list printing collects it, every column's
// width counted.
TEST(ReportPrintColumns, SheetsWithTwoFrozenRowsOrFewer) {
    Grid g{1};
    g.setMaxCols(1, 2);
    g.setMaxRows(1, 10);
    g.setText(1, 1, 1, "Pipes");
    g.setText(1, 1, 2, "Length");
    g.setText(1, 2, 2, "Gradient");
    g.setText(1, 1, 3, "30.000");
    g.setText(1, 2, 4, "1:150");
    g.setColWidth(1, 1, 1000);
    g.setColWidth(1, 2, 1300);
    g.setRowsFrozen(1, 2);
    ReportPrintLayout layout = ReportPrintColumns(g, 1);
    EXPECT_EQ(layout.heading, "");
    EXPECT_EQ(layout.rowCount, 2);
    ASSERT_EQ(layout.columns.Count(), 2);
    EXPECT_EQ(PrintedHeadings(*layout.columns.Item("0")), (std::vector<std::string>{"Pipes", "Length"}));
    EXPECT_EQ(layout.columns.Item("1")->data(1), "1:150");
    EXPECT_DOUBLE_EQ(layout.totalWidth, 2300);

    for (std::int32_t frozen : {0, 1}) {
        SCOPED_TRACE(frozen);
        g.setRowsFrozen(1, frozen);
        layout = ReportPrintColumns(g, 1);
        EXPECT_EQ(layout.heading, "");
        EXPECT_EQ(layout.rowCount, 4);  // the rows that hold data
        ASSERT_EQ(layout.columns.Count(), 2);
        const auto second = layout.columns.Item("1");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->NoColRows(), 1);
        EXPECT_EQ(second->data(1), "Gradient");
        EXPECT_EQ(second->Width, 1300);
        EXPECT_DOUBLE_EQ(layout.totalWidth, 2300);
    }
}

}  // namespace
}  // namespace fluvanta::reports
