#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

using test::TempDir;
using Rows = std::vector<std::vector<std::string>>;

// The sheet's rows 1..dataRowCnt, each cut after its last non-empty cell.
Rows sheetRows(const Grid& g, int sheet) {
    Rows rows;
    for (std::int32_t r = 1; r <= g.dataRowCnt(sheet); ++r) {
        std::vector<std::string> row;
        for (std::int32_t c = 1; c <= g.dataColCnt(sheet); ++c) row.push_back(g.text(sheet, c, r));
        while (!row.empty() && row.back().empty()) row.pop_back();
        rows.push_back(row);
    }
    return rows;
}

struct Load {
    Grid g{1};
    TempDir dir;
    std::string path = dir.file("in.txt");
    std::string log = dir.file("importerrors.log");
    WorkbookResult load(const std::string& bytes, std::string_view col, std::string_view row = "\r",
                        unsigned option = textload::kClearDataOnly, std::string_view quote = "") {
        test::writeFileBytes(path, bytes);
        return loadTextFile(g, 1, path, quote, col, row, option, log);
    }
};

TEST(WorkbookText, QuotesAndMixedLineEnds) {
    Load t;
    WorkbookResult r = t.load(
        "ID,Easting,Note\r\n"
        "\"MH,1\",400123.5,\"say \"\"hi\"\"\"\n"  // delimiter and doubled quotes inside quotes
        "MH2,400124,\r"                           // trailing empty field, CR alone
        "\n"                                      // (part of no line: CR then LF is one line end)
        "\r\n"                                    // an empty line
        "5\" pipe,\"\",x\r\n",                    // a quote inside a field is text; "" is empty
        ",");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.problems, 0);
    EXPECT_EQ(sheetRows(t.g, 1), (Rows{{"ID", "Easting", "Note"},
                                       {"MH,1", "400123.5", "say \"hi\""},
                                       {"MH2", "400124"},
                                       {},
                                       {"5\" pipe", "", "x"}}));
    EXPECT_FALSE(std::filesystem::exists(t.log));  // nothing to report
}

TEST(WorkbookText, DelimiterKinds) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string col, row, quote;
        Rows rows;
    };
    const std::vector<Case> cases = {
        {"no column delimiter: whole lines, quotes kept", "\"a\",b\nc d\n", "", "\r", "", {{"\"a\",b"}, {"c d"}}},
        {"tab", "a\tb\t\tc\n", "\t", "\r", "", {{"a", "b", "", "c"}}},
        {"blanks: runs are one separator, ends ignored", "  MH1   400123.5  12.5  \n\"A B\" C\n", " ", "\r", "",
         {{"MH1", "400123.5", "12.5"}, {"A B", "C"}}},
        {"delimiter of two characters", "a||b|c||\n", "||", "\r", "", {{"a", "b|c"}}},
        {"own row delimiter", "a,b;c,d;", ",", ";", "", {{"a", "b"}, {"c", "d"}}},
        {"apostrophe as the quote", "'a,b',\"c\"\n", ",", "\r\n", "'", {{"a,b", "\"c\""}}},
        {"no final line end", "a\nb", ",", "\n", "", {{"a"}, {"b"}}},
        // CR LF at the very start is one line end: one empty row, then the data.
        {"a blank first line", "\r\nMH1,400123.5\r\n", ",", "\r", "", {{}, {"MH1", "400123.5"}}},
    };
    for (const auto& c : cases) {
        Load t;
        WorkbookResult r = t.load(c.bytes, c.col, c.row, textload::kClearDataOnly, c.quote);
        ASSERT_TRUE(r.ok) << c.name;
        EXPECT_EQ(sheetRows(t.g, 1), c.rows) << c.name;
    }
}

TEST(WorkbookText, BadLinesAreLoggedAndStillLoaded) {
    Load t;
    WorkbookResult r = t.load("ok,1\n\"open,2\nx\"tail,3\n\"closed\"junk,4\n", ",");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.problems, 2);
    EXPECT_EQ(sheetRows(t.g, 1), (Rows{{"ok", "1"}, {"open,2"}, {"x\"tail", "3"}, {"closedjunk", "4"}}));
    const std::string log = test::readFileBytes(t.log);
    EXPECT_NE(log.find("Loading text file " + t.path), std::string::npos) << log;
    EXPECT_NE(log.find("line 2: a quote is not closed"), std::string::npos) << log;
    EXPECT_NE(log.find("line 4: text follows a closing quote"), std::string::npos) << log;
}

TEST(WorkbookText, LoadOptions) {
    Load t;
    t.g.setText(1, 1, grid::kTitleRow, "Easting");
    t.g.setBackColor(1, CellRange::cell(2, 2), Rgb(0, 255, 0));
    for (std::int32_t r = 1; r <= 5; ++r) t.g.setText(1, 1, r, "old");

    // Data only: old rows go, formats and titles stay.
    ASSERT_TRUE(t.load("a\nb\n", ",", "\r", textload::kClearDataOnly).ok);
    EXPECT_EQ(sheetRows(t.g, 1), (Rows{{"a"}, {"b"}}));
    EXPECT_EQ(t.g.text(1, 1, grid::kTitleRow), "Easting");
    EXPECT_EQ(t.g.backColor(1, 2, 2), Rgb(0, 255, 0));

    // Append: below the last row holding data.
    ASSERT_TRUE(t.load("c,d\n", ",", "\r", textload::kAppend).ok);
    EXPECT_EQ(sheetRows(t.g, 1), (Rows{{"a"}, {"b"}, {"c", "d"}}));

    // Replace: cell formats go too.
    ASSERT_TRUE(t.load("e\n", ",", "\r", textload::kReplace).ok);
    EXPECT_EQ(sheetRows(t.g, 1), (Rows{{"e"}}));
    EXPECT_EQ(t.g.backColor(1, 2, 2), Rgb(255, 255, 255));

    // Column and row headers from the file.
    ASSERT_TRUE(t.load("-,X,Y\n1,10,20\n2,11,21\n", ",", "\r", textload::kColHeaders | textload::kRowHeaders).ok);
    EXPECT_EQ(t.g.text(1, 1, grid::kTitleRow), "X");
    EXPECT_EQ(t.g.text(1, 2, grid::kTitleRow), "Y");
    EXPECT_EQ(t.g.text(1, 0, grid::kTitleRow), "-");
    EXPECT_EQ(t.g.text(1, 0, 2), "2");
    EXPECT_EQ(sheetRows(t.g, 1), (Rows{{"10", "20"}, {"11", "21"}}));

    // Column headers alone: the first field heads column 1.
    ASSERT_TRUE(t.load("ID,E,N\nMH1,400100.5,200300.25\n", ",", "\r", textload::kColHeaders).ok);
    EXPECT_EQ(t.g.text(1, 1, grid::kTitleRow), "ID");
    EXPECT_EQ(t.g.text(1, 3, grid::kTitleRow), "N");
    EXPECT_EQ(sheetRows(t.g, 1), (Rows{{"MH1", "400100.5", "200300.25"}}));
}

// Appending below a sheet filled to one row short of a worksheet's last:
// the first line takes that last row, the others are logged and dropped.
TEST(WorkbookText, AppendedLinesStopAtTheLastRowAWorksheetHolds) {
    Load t;
    const std::int32_t last = workbook_limits::kMaxRows;  // 1,048,576
    t.g.setMaxRows(1, last - 1);
    t.g.setText(1, 1, last - 1, "MH1");
    WorkbookResult r = t.load("MH2\nMH3\nMH4\n", ",", "\r", textload::kAppend);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(t.g.text(1, 1, last), "MH2");
    EXPECT_EQ(t.g.maxRows(1), last);
    EXPECT_EQ(t.g.dataRowCnt(1), last);
    EXPECT_NE(test::readFileBytes(t.log).find("2 line(s) beyond row 1048576 were not loaded"), std::string::npos)
        << test::readFileBytes(t.log);

    // Now full: a further append has no row left at all.
    ASSERT_TRUE(t.load("MH5\n", ",", "\r", textload::kAppend).ok);
    EXPECT_EQ(t.g.maxRows(1), last);
    EXPECT_EQ(t.g.text(1, 1, last), "MH2");
    EXPECT_NE(test::readFileBytes(t.log).find("1 line(s) beyond row 1048576 were not loaded"), std::string::npos)
        << test::readFileBytes(t.log);
}

TEST(WorkbookText, SheetGrowsAndNeverShrinks) {
    Load t;
    t.g.setMaxRows(1, 0);
    t.g.setMaxCols(1, 1);
    ASSERT_TRUE(t.load("a,b,c\n\n", ",").ok);  // the empty second line is a row
    EXPECT_EQ(t.g.maxRows(1), 2);
    EXPECT_EQ(t.g.maxCols(1), 3);
    ASSERT_TRUE(t.load("z\n", ",").ok);
    EXPECT_EQ(t.g.maxRows(1), 2);
    EXPECT_EQ(t.g.maxCols(1), 3);
    EXPECT_EQ(sheetRows(t.g, 1), (Rows{{"z"}}));
    // A heading line wider than the data widens the sheet to hold it.
    ASSERT_TRUE(t.load("ID,E,N,Cover\nMH1,400100.5\n", ",", "\r", textload::kColHeaders).ok);
    EXPECT_EQ(t.g.maxCols(1), 4);
    EXPECT_EQ(t.g.text(1, 4, grid::kTitleRow), "Cover");
}

TEST(WorkbookText, Utf8WithByteOrderMarkIsConverted) {
    Load t;
    ASSERT_TRUE(t.load("\xEF\xBB\xBF" "25\xC2\xB0,\xE2\x82\xAC" "5,\xE6\x97\xA5\n", ",").ok);
    EXPECT_EQ(sheetRows(t.g, 1), (Rows{{"25\xB0", "\x80" "5", "?"}}));
    EXPECT_NE(test::readFileBytes(t.log).find("1 character(s)"), std::string::npos);
}

TEST(WorkbookText, MissingFileLoadsNothingAndIsLogged) {
    Load t;
    t.g.setText(1, 1, 1, "kept");
    WorkbookResult r = loadTextFile(t.g, 1, t.dir.file("absent.csv"), "", ",", "\r", textload::kReplace, t.log);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("No such file or directory"), std::string::npos) << r.message;
    EXPECT_EQ(t.g.text(1, 1, 1), "kept");
    EXPECT_NE(test::readFileBytes(t.log).find(r.message), std::string::npos);
    EXPECT_FALSE(loadTextFile(t.g, 2, t.path, "", ",", "\r", 0).ok);  // no sheet 2
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// A line with more fields than a sheet has columns: the sheet takes the
// columns it can hold, the rest is logged; the header and row-header
// options count their own column.
TEST(WorkbookText, FieldsBeyondTheLastColumnAreDroppedAndLogged) {
    const std::string wide = "a" + std::string(20000, ',') + "z";
    struct Case {
        unsigned option;
        std::int32_t cols;
        std::string first;  // column 1 of the first data row
    };
    for (const Case& c : {Case{textload::kClearDataOnly, workbook_limits::kMaxCols, "a"},
                          Case{textload::kRowHeaders, workbook_limits::kMaxCols, ""}}) {
        Load t;
        WorkbookResult r = t.load("x,y\r\n" + wide + "\r\n", ",", "\r", c.option);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(t.g.maxCols(1), c.cols);
        EXPECT_EQ(t.g.text(1, 1, 2), c.first);
        EXPECT_EQ(t.g.text(1, workbook_limits::kMaxCols, 2), "");
        EXPECT_NE(test::readFileBytes(t.log).find("line 2: 20001 fields; those beyond column 16384 were dropped"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace fluvanta
