#include "platform/grid/Workbook.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "WorkbookTestFiles.h"
#include "platform/grid/Grid.h"
#include "platform/grid/WorkbookSheets.h"
#include "platform/grid/WorkbookSupport.h"
#include "platform/runtime/RuntimeError.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using namespace workbook_detail;

// The text of one part of a ZIP package; empty when absent.
std::string zipPart(const std::string& path, const std::string& name) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) return {};
    std::string out;
    if (zip_file_t* f = zip_fopen(z, name.c_str(), 0)) {
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
        zip_fclose(f);
    }
    zip_discard(z);
    return out;
}

// The XML element of cell `ref` in a worksheet part ("<c r=\"B2\" ...>...</c>").
std::string cellXml(const std::string& sheetXml, const std::string& ref) {
    auto at = sheetXml.find("<c r=\"" + ref + "\"");
    if (at == std::string::npos) return {};
    auto end = sheetXml.find("</c>", at);
    auto selfClose = sheetXml.find("/>", at);
    if (selfClose != std::string::npos && (end == std::string::npos || selfClose < sheetXml.find('>', at) + 1))
        end = selfClose;
    return sheetXml.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// ---- Numbers and text ------------------------------------------------------------

TEST(WorkbookNumbers, WhichTextsAreWrittenAsNumbers) {
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"12", true, 12},          {"-3.25", true, -3.25},      {"0", true, 0},
        {"0.5", true, 0.5},        {"400123.456", true, 400123.456},
        {"123456789012345", true, 123456789012345.0},
        {"007", false, 0},         {"1:200", false, 0},         {"+5", false, 0},
        {"1E5", false, 0},         {".5", false, 0},            {"5.", false, 0},
        {"-0", false, 0},          {" 5", false, 0},            {"5 ", false, 0},
        {"1,000", false, 0},       {"", false, 0},              {"-", false, 0},
        {"1234567890123456", false, 0},  // 16 digits would lose precision
        {"0x1F", false, 0},        {"12a", false, 0},
        // Noughts among the decimals, as levels are written.
        {"52.300", true, 52.3},    {"51.05", true, 51.05},      {"-0.005", true, -0.005},
        {"51.900", true, 51.9},
        {"0.000000000000001", true, 1e-15},  // fifteen places after "0." are fifteen digits
        {"0.0000000000000001", false, 0},    // sixteen are too many
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(textIsWorkbookNumber(c.text, v), c.number) << c.text;
        if (c.number) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(WorkbookNumbers, PlainTextOfNumbersReadFromWorkbooks) {
    EXPECT_EQ(workbookNumberText(12.0), "12");
    EXPECT_EQ(workbookNumberText(-0.0), "0");
    EXPECT_EQ(workbookNumberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(workbookNumberText(400123.456), "400123.456");
    EXPECT_EQ(workbookNumberText(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(workbookNumberText(-2.5), "-2.5");
    EXPECT_EQ(workbookNumberText(123456789012345.0), "123456789012345");

    EXPECT_EQ(fixedDecimalText(1.005, 2), "1.01");  // as shown with "0.00", not 1.00
    EXPECT_EQ(fixedDecimalText(2.5, 0), "3");
    EXPECT_EQ(fixedDecimalText(-1.5, 0), "-2");
    EXPECT_EQ(fixedDecimalText(-0.001, 2), "0.00");
    EXPECT_EQ(fixedDecimalText(999.995, 2), "1000.00");
    EXPECT_EQ(fixedDecimalText(0.5, 3), "0.500");
    EXPECT_EQ(fixedDecimalText(400123.4567, 3), "400123.457");
    EXPECT_EQ(fixedDecimalText(0.0, 1), "0.0");
    // A level worked out in binary, 52.300 - 0.8995, is held as
    // 51.400499999999994: to fifteen figures that is 51.4005000000000, which
    // rounds half up to three places.
    EXPECT_EQ(fixedDecimalText(52.3 - 0.8995, 3), "51.401");
    EXPECT_EQ(fixedDecimalText(-(52.3 - 0.8995), 3), "-51.401");
}

// Column letters of the problem log's cell names: A to Z, then two letters
// from AA, three from AAA, up to the last column of a workbook.
TEST(WorkbookNumbers, ColumnLettersCountOnFromZToAA) {
    const struct {
        int col;
        const char* letters;
    } cases[] = {{1, "A"},     {3, "C"},     {26, "Z"},    {27, "AA"},  {28, "AB"},
                 {52, "AZ"},   {53, "BA"},   {702, "ZZ"},  {703, "AAA"}, {16384, "XFD"}};
    for (const auto& c : cases) EXPECT_EQ(columnLetters(c.col), c.letters) << c.col;
}

TEST(WorkbookEncoding, EveryWindowsByteSurvivesUtf8AndBack) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    std::size_t lost = 0;
    EXPECT_EQ(utf8ToAnsi(ansiToUtf8(all), &lost), all);
    EXPECT_EQ(lost, 0u);
    EXPECT_EQ(ansiToUtf8("25\xB0"), "25\xC2\xB0");
    EXPECT_EQ(ansiToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(utf8ToAnsi("\xE2\x80\x9Cq\xE2\x80\x9D"), "\x93q\x94");
    // Outside Windows-1252, or malformed: "?" and counted.
    EXPECT_EQ(utf8ToAnsi("\xE6\x97\xA5|\xFF|", &lost), "?|?|");
    EXPECT_EQ(lost, 2u);
}

// ---- Saving and reading back .xlsx ------------------------------------------------

TEST(WorkbookXlsx, SavedWorkbookReadsBackWithTextsNumbersGapsAndNames) {
    TempDir dir;
    Grid g(2);
    g.setSheetName(1, "Nodes");
    g.setSheetName(2, "Pipes \xB0 1");  // degree sign in a sheet name
    const std::vector<std::vector<std::string>> nodes = {
        {"ID", "Easting", "Level", "Note"},
        {"MH1", "400123.456", "12.50", "25\xB0 bend"},
        {"007", "", "-3", "\x80" "5 per m"},  // leading zeros, gap, euro sign
        {"", "", "", ""},                      // an empty row between filled ones
        {"1:200", "1E5", "+5", "\x93quoted\x94"},
        {"_x0041_", "a\r\nb", " lead", "trail "},  // escape look-alike, line end, blanks kept
        {"a\tb", "S1, S2", "say \"6\" in", "<&>"},      // tab, comma, plain quotes, XML's own marks
    };
    for (std::size_t r = 0; r < nodes.size(); ++r)
        for (std::size_t c = 0; c < nodes[r].size(); ++c)
            g.setText(1, static_cast<std::int32_t>(c) + 1, static_cast<std::int32_t>(r) + 1, nodes[r][c]);
    g.setText(2, 3, 2, "42");

    const std::string path = dir.file("out.xlsx");
    WorkbookResult res = saveExcelWorkbook(g, path);
    ASSERT_TRUE(res.ok) << res.message;
    EXPECT_TRUE(isExcel2007File(path));
    EXPECT_FALSE(isExcelFile(path));
    EXPECT_EQ(workbookFormat(path), WorkbookFormat::Xlsx);

    // Numbers are stored as numbers, the rest as strings.
    const std::string sheet1 = zipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(cellXml(sheet1, "B2").find("t=\"s\""), std::string::npos) << cellXml(sheet1, "B2");
    EXPECT_NE(cellXml(sheet1, "B2").find("<v>400123.456</v>"), std::string::npos);
    EXPECT_NE(cellXml(sheet1, "A3").find("t=\"s\""), std::string::npos);  // "007"
    EXPECT_NE(cellXml(sheet1, "A5").find("t=\"s\""), std::string::npos);  // "1:200"
    EXPECT_TRUE(cellXml(sheet1, "B3").empty());                             // the gap stays empty

    std::vector<std::string> names;
    ASSERT_TRUE(readWorkbookSheetNames(path, names).ok);
    EXPECT_EQ(names, (std::vector<std::string>{"Nodes", "Pipes \xB0 1"}));

    Grid back(1);
    res = importExcelBook(back, path);
    ASSERT_TRUE(res.ok) << res.message;
    EXPECT_EQ(res.problems, 0);
    ASSERT_EQ(back.sheetCount(), 2);
    EXPECT_EQ(back.sheetName(2), "Pipes \xB0 1");
    for (std::size_t r = 0; r < nodes.size(); ++r)
        for (std::size_t c = 0; c < nodes[r].size(); ++c)
            EXPECT_EQ(back.text(1, static_cast<std::int32_t>(c) + 1, static_cast<std::int32_t>(r) + 1), nodes[r][c])
                << "row " << r + 1 << " col " << c + 1;
    EXPECT_EQ(back.dataRowCnt(1), 7);
    EXPECT_EQ(back.text(2, 3, 2), "42");
    EXPECT_EQ(back.dataColCnt(2), 3);
}

TEST(WorkbookXlsx, LayoutAndFormatsAreWritten) {
    TempDir dir;
    Grid g(1);
    g.setMaxCols(1, 6);
    g.setMaxRows(1, 20);
    g.setText(1, 1, grid::kHeaderRow1, "ID");
    g.setText(1, 2, grid::kHeaderRow1, "Level");
    g.setText(1, 1, 1, "Title across three");
    g.addCellSpan(1, 1, 1, 3, 1);
    g.setFontBold(1, CellRange::cell(1, 1), true);
    g.setBackColor(1, CellRange::cell(2, 2), Rgb(255, 0, 0));
    g.setText(1, 2, 2, "12.345");
    g.setText(1, 3, 3, "hidden");
    g.setColHidden(1, 3, true);
    g.setColWidth(1, 1, 3000);
    g.setColsFrozen(1, 1);
    g.setRowsFrozen(1, 1);
    g.setCellType(1, CellRange::cell(4, 2), CellType::Number);  // shows two places
    g.setDecimals(1, CellRange::cell(4, 2), 2);
    g.setText(1, 4, 2, "7.5");
    g.setRowHeight(1, grid::kHeaderRow1, 450);  // 450 twips are 22.5 points

    const std::string path = dir.file("layout.xlsx");
    WorkbookResult res = saveExcelWorkbook(g, path);
    ASSERT_TRUE(res.ok) << res.message;
    const std::string sheet = zipPart(path, "xl/worksheets/sheet1.xml");
    const std::string styles = zipPart(path, "xl/styles.xml");
    // Header row first, so the span lands on row 2.
    EXPECT_NE(sheet.find("<mergeCell ref=\"A2:C2\"/>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("xSplit=\"1\" ySplit=\"2\""), std::string::npos);  // header + one frozen row
    EXPECT_NE(sheet.find("hidden=\"1\""), std::string::npos);
    EXPECT_NE(styles.find("<b/>"), std::string::npos);
    EXPECT_NE(styles.find("FFFF0000"), std::string::npos);
    EXPECT_NE(styles.find("formatCode=\"0.000\""), std::string::npos);  // 12.345 keeps three places
    // 3000 twips are 200 pixels; Excel's width for 200 pixels of 7-pixel
    // digits is 200 / 7 in 256ths: 7314 / 256.
    // Only column C is hidden.
    EXPECT_NE(sheet.find("<col min=\"1\" max=\"1\" width=\"28.5703125\" customWidth=\"1\"/>"), std::string::npos)
        << sheet;
    EXPECT_NE(sheet.find("<col min=\"3\" max=\"3\" width=\"9.5703125\" hidden=\"1\" customWidth=\"1\"/>"),
              std::string::npos);
    EXPECT_EQ(sheet.find("hidden=\"1\""), sheet.rfind("hidden=\"1\""));
    const std::size_t row1 = sheet.find("<row r=\"1\"");
    ASSERT_NE(row1, std::string::npos);
    EXPECT_NE(sheet.substr(row1, sheet.find('>', row1) - row1).find("ht=\"22.5\" customHeight=\"1\""),
              std::string::npos)
        << sheet;

    Grid back(1);
    ASSERT_TRUE(importExcelBook(back, path).ok);
    EXPECT_EQ(back.text(1, 1, 1), "ID");
    EXPECT_EQ(back.text(1, 2, 1), "Level");
    EXPECT_EQ(back.text(1, 1, 2), "Title across three");
    EXPECT_EQ(back.text(1, 2, 3), "12.345");
    EXPECT_EQ(back.text(1, 3, 4), "hidden");
    EXPECT_EQ(back.text(1, 4, 3), "7.50");

    // Without the header rows the data starts on row 1.
    WorkbookSaveOptions noHeaders;
    noHeaders.colHeaders = false;
    ASSERT_TRUE(saveExcelWorkbook(g, path, noHeaders).ok);
    EXPECT_NE(zipPart(path, "xl/worksheets/sheet1.xml").find("<mergeCell ref=\"A1:C1\"/>"), std::string::npos);

    // Grid lines are hidden in the workbook only where the sheet hides them.
    EXPECT_EQ(zipPart(path, "xl/worksheets/sheet1.xml").find("showGridLines=\"0\""), std::string::npos);
    g.setGridLinesShown(1, false);
    ASSERT_TRUE(saveExcelWorkbook(g, path, noHeaders).ok);
    EXPECT_NE(zipPart(path, "xl/worksheets/sheet1.xml").find("showGridLines=\"0\""), std::string::npos);
}

// The sides of a cell's border in a saved workbook, as "LTRB" letters.
std::string borderSides(const std::string& path, const std::string& ref) {
    const std::string cell = cellXml(zipPart(path, "xl/worksheets/sheet1.xml"), ref);
    if (cell.empty()) return "(no cell)";
    std::size_t style = 0;
    if (auto at = cell.find(" s=\""); at != std::string::npos) style = std::stoul(cell.substr(at + 4));
    const std::string styles = zipPart(path, "xl/styles.xml");
    // The nth element named `tag` after `from`.
    auto nth = [&](const std::string& from, const std::string& tag, std::size_t n) {
        std::size_t at = styles.find(from);
        for (std::size_t k = 0; k <= n && at != std::string::npos; ++k) at = styles.find("<" + tag + ">", at + 1);
        if (at == std::string::npos) return std::string();
        return styles.substr(at, styles.find("</" + tag + ">", at) - at);
    };
    std::size_t xfAt = styles.find("<cellXfs");
    for (std::size_t k = 0; k <= style && xfAt != std::string::npos; ++k) xfAt = styles.find("<xf ", xfAt + 1);
    const std::string xf = styles.substr(xfAt, styles.find('>', xfAt) - xfAt);
    std::size_t border = 0;
    if (auto at = xf.find("borderId=\""); at != std::string::npos) border = std::stoul(xf.substr(at + 10));
    const std::string b = nth("<borders", "border", border);
    std::string sides;
    if (b.find("<left style=") != std::string::npos) sides += 'L';
    if (b.find("<top style=") != std::string::npos) sides += 'T';
    if (b.find("<right style=") != std::string::npos) sides += 'R';
    if (b.find("<bottom style=") != std::string::npos) sides += 'B';
    return sides;
}

TEST(WorkbookXlsx, OutlinesBecomeThinBordersOnTheirEdges) {
    // A schedule's framed title, its frame round columns B to D of rows 2
    // and 3, and a lone framed cell; D1 and E2 lie outside them.
    TempDir dir;
    Grid g(1);
    for (std::int32_t r = 1; r <= 3; ++r)
        for (std::int32_t c = 1; c <= 5; ++c) g.setText(1, c, r, "MH" + std::to_string(r * 10 + c));
    g.setText(1, 1, 1, "Manhole schedule");  // a framed title across A1:C1
    g.setText(1, 2, 1, "");
    g.setText(1, 3, 1, "");
    g.addCellSpan(1, 1, 1, 3, 1);
    g.addOutline(1, CellRange::block(1, 1, 3, 1));
    g.setText(1, 2, 5, "Total");
    g.addOutline(1, CellRange::block(2, 2, 4, 3));
    g.addOutline(1, CellRange::cell(2, 5));
    const std::string path = dir.file("framed.xlsx");
    ASSERT_TRUE(saveExcelWorkbook(g, path).ok);
    const std::pair<const char*, const char*> cases[] = {
        {"A1", "LTRB"}, {"D1", ""}, {"B2", "LT"}, {"C2", "T"}, {"D2", "TR"}, {"E2", ""},
        {"B3", "LB"}, {"C3", "B"}, {"D3", "RB"}, {"B5", "LTRB"},
    };
    for (const auto& [ref, sides] : cases) EXPECT_EQ(borderSides(path, ref), sides) << ref;
}

// The style record (<xf .../> or <xf ...>...</xf>) of a cell in a saved workbook.
std::string cellStyle(const std::string& path, const std::string& ref) {
    const std::string cell = cellXml(zipPart(path, "xl/worksheets/sheet1.xml"), ref);
    if (cell.empty()) return "(no cell)";
    std::size_t style = 0;
    if (auto at = cell.find(" s=\""); at != std::string::npos) style = std::stoul(cell.substr(at + 4));
    const std::string styles = zipPart(path, "xl/styles.xml");
    std::size_t xfAt = styles.find("<cellXfs");
    for (std::size_t k = 0; k <= style && xfAt != std::string::npos; ++k) xfAt = styles.find("<xf ", xfAt + 1);
    if (xfAt == std::string::npos) return "(no style)";
    const std::size_t close = styles.find('>', xfAt);
    if (styles[close - 1] == '/') return styles.substr(xfAt, close + 1 - xfAt);
    return styles.substr(xfAt, styles.find("</xf>", xfAt) + 5 - xfAt);
}

TEST(WorkbookXlsx, CellsAreAlignedAsTheGridAlignsThem) {
    // A manhole schedule's row: the ID right aligned, the cover type centred,
    // the level in bold left as the grid leaves it.
    TempDir dir;
    Grid g(1);
    g.setText(1, 1, 1, "MH01");
    g.setHAlign(1, CellRange::cell(1, 1), HAlign::Right);
    g.setText(1, 2, 1, "D400");
    g.setHAlign(1, CellRange::cell(2, 1), HAlign::Centre);
    g.setText(1, 3, 1, "48.250");
    g.setFontBold(1, CellRange::cell(3, 1), true);
    const std::string path = dir.file("aligned.xlsx");
    ASSERT_TRUE(saveExcelWorkbook(g, path).ok);
    EXPECT_NE(cellStyle(path, "A1").find("horizontal=\"right\""), std::string::npos) << cellStyle(path, "A1");
    EXPECT_NE(cellStyle(path, "B1").find("horizontal=\"center\""), std::string::npos) << cellStyle(path, "B1");
    const std::string level = cellStyle(path, "C1");
    EXPECT_EQ(level.find("horizontal="), std::string::npos) << level;
    EXPECT_NE(level.find("fontId=\"1\""), std::string::npos) << level;  // the bold font, after the default
}

TEST(WorkbookXlsx, ARowLaidOutOnTheSheetsLastRowNeverFailsTheSave) {
    // The header row moves every data row one down, so the grid's last row
    // (1,048,576) has no worksheet row left: its cell and its height are left
    // out and logged, and the rest is saved.
    TempDir dir;
    Grid g(1);
    const std::int32_t last = workbook_limits::kMaxRows;
    g.setMaxRows(1, last);
    g.setText(1, 1, grid::kHeaderRow1, "ID");
    g.setText(1, 1, 1, "MH01");
    g.setText(1, 1, last, "MH99");
    g.setRowHeight(1, last, 600);
    WorkbookSaveOptions opt;
    opt.logFile = dir.file("save.log");
    const std::string path = dir.file("full.xlsx");
    WorkbookResult r = saveExcelWorkbook(g, path, opt);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.problems, 1);
    EXPECT_NE(test::readFileBytes(opt.logFile).find("1 cell(s) beyond the last row"), std::string::npos);
    Grid back(1);
    ASSERT_TRUE(importExcelBook(back, path).ok);
    EXPECT_EQ(back.text(1, 1, 1), "ID");
    EXPECT_EQ(back.text(1, 1, 2), "MH01");
    EXPECT_EQ(back.text(1, 1, last), "");
}

TEST(WorkbookXlsx, BothHeaderRowsAreWrittenAsTextsAboveTheData) {
    // Two header rows: "Invert" over two columns above "US" and "DS"; a
    // numeric heading (the 150 mm size) stays a text, as in the grid.
    TempDir dir;
    Grid g(1);
    g.setColHeaderRows(1, 2);
    g.setText(1, 1, grid::kHeaderRow1, "Pipe");
    g.addCellSpan(1, 1, grid::kHeaderRow1, 1, 2);  // down both header rows
    g.setText(1, 2, grid::kHeaderRow1, "Invert");
    g.addCellSpan(1, 2, grid::kHeaderRow1, 2, 1);
    g.setText(1, 4, grid::kHeaderRow1, "150");
    g.addCellSpan(1, 4, grid::kHeaderRow1, 2, 1);  // over the size's two columns
    g.setText(1, 2, grid::kHeaderRow2, "US");
    g.setText(1, 3, grid::kHeaderRow2, "DS");
    g.setText(1, 4, grid::kHeaderRow2, "2024");
    g.setText(1, 1, 1, "P1");
    g.setText(1, 2, 1, "47.25");
    g.setText(1, 3, 1, "46.9");
    const std::string path = dir.file("pipes.xlsx");
    ASSERT_TRUE(saveExcelWorkbook(g, path).ok);
    const std::string sheet = zipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<mergeCell ref=\"B1:C1\"/>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<mergeCell ref=\"D1:E1\"/>"), std::string::npos);
    EXPECT_NE(sheet.find("<mergeCell ref=\"A1:A2\"/>"), std::string::npos);
    for (const char* ref : {"A1", "B1", "D1", "B2", "C2", "D2", "A3"})
        EXPECT_NE(cellXml(sheet, ref).find("t=\"s\""), std::string::npos) << ref << ": " << cellXml(sheet, ref);
    EXPECT_EQ(cellXml(sheet, "B3").find("t=\"s\""), std::string::npos);  // data numbers stay numbers
    EXPECT_NE(sheet.find("ySplit=\"2\""), std::string::npos);            // both header rows stay in view
    Grid back(1);
    ASSERT_TRUE(importExcelBook(back, path).ok);
    const std::vector<std::vector<std::string>> rows = {
        {"Pipe", "Invert", "", "150"}, {"", "US", "DS", "2024"}, {"P1", "47.25", "46.9", ""}};
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            EXPECT_EQ(back.text(1, static_cast<std::int32_t>(c) + 1, static_cast<std::int32_t>(r) + 1), rows[r][c])
                << "row " << r + 1 << " col " << c + 1;

    // With one header row, a heading spanned two header rows deep over two
    // columns is merged over those columns in the one row written.
    Grid one(1);
    one.setText(1, 2, grid::kHeaderRow1, "Invert");
    one.addCellSpan(1, 2, grid::kHeaderRow1, 2, 2);
    one.setText(1, 1, 1, "P1");
    one.setText(1, 2, 1, "47.25");
    ASSERT_TRUE(saveExcelWorkbook(one, path).ok);
    EXPECT_NE(zipPart(path, "xl/worksheets/sheet1.xml").find("<mergeCell ref=\"B1:C1\"/>"), std::string::npos);
}

// A one-column sheet of levels: its only heading, in column A, is written.
TEST(WorkbookXlsx, AHeadingInTheFirstColumnAloneIsWritten) {
    TempDir dir;
    Grid g(1);
    g.setText(1, 1, grid::kHeaderRow1, "Cover level");
    g.setText(1, 1, 1, "52.300");
    g.setText(1, 1, 2, "51.900");
    const std::string path = dir.file("levels.xlsx");
    ASSERT_TRUE(saveExcelWorkbook(g, path).ok);
    Grid back(1);
    ASSERT_TRUE(importExcelBook(back, path).ok);
    EXPECT_EQ(back.text(1, 1, 1), "Cover level");
    EXPECT_EQ(back.text(1, 1, 2), "52.300");
    EXPECT_EQ(back.text(1, 1, 3), "51.900");
}

TEST(WorkbookXlsx, ASpanBeyondTheDataTakesItsRowsAndColumnsAlong) {
    // A title over A1:D3 above data in A4:B4: column D, wide, lies beyond
    // the data and is kept.
    TempDir dir;
    Grid g(1);
    g.setText(1, 1, 1, "Site survey");
    g.addCellSpan(1, 1, 1, 4, 3);
    g.setText(1, 2, 2, "");  // under the span
    g.setText(1, 1, 4, "MH1");
    g.setText(1, 2, 4, "47.25");
    g.setColWidth(1, 4, 3000);  // 200 pixels
    g.setRowHeight(1, 3, 600);  // 30 points
    const std::string path = dir.file("title.xlsx");
    ASSERT_TRUE(saveExcelWorkbook(g, path).ok);
    const std::string sheet = zipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<mergeCell ref=\"A1:D3\"/>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<col min=\"4\" max=\"4\" width=\"28.5703125\" customWidth=\"1\"/>"), std::string::npos)
        << sheet;
    EXPECT_EQ(sheet.find("<col min=\"5\""), std::string::npos);  // nothing past the span
    EXPECT_NE(sheet.find("<row r=\"3\" ht=\"30\" customHeight=\"1\""), std::string::npos) << sheet;

    // A title alone over rows 1 and 2 brings its second, tall row too.
    Grid title(1);
    title.setText(1, 1, 1, "Notes");
    title.addCellSpan(1, 1, 1, 2, 2);
    title.setRowHeight(1, 2, 600);
    ASSERT_TRUE(saveExcelWorkbook(title, path).ok);
    const std::string sheet2 = zipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet2.find("<mergeCell ref=\"A1:B2\"/>"), std::string::npos) << sheet2;
    EXPECT_NE(sheet2.find("<row r=\"2\" ht=\"30\" customHeight=\"1\""), std::string::npos) << sheet2;
}

TEST(WorkbookXlsx, HiddenSheetsStayHiddenButNeverAll) {
    // The workbook opens on the grid's active sheet when it is saved and
    // shown, else on the first shown sheet saved, else on the first saved.
    struct Case {
        std::vector<bool> visible;
        int active;               // the grid's active sheet
        std::vector<int> chosen;  // sheets saved, in order; empty: all
        std::vector<bool> hiddenInBook;
        int activeTab;            // 0-based among the saved sheets
    } cases[] = {
        {{true, false, true}, 1, {}, {false, true, false}, 0},
        {{false, false}, 1, {}, {false, true}, 0},  // the first is shown rather than none
        {{true, true, true}, 3, {}, {false, false, false}, 2},
        {{true, true, false}, 3, {}, {false, false, true}, 0},   // the active one hidden
        {{false, true, true}, 1, {}, {true, false, false}, 1},   // ... and so is the first
        {{false, false, true}, 2, {}, {true, true, false}, 2},
        {{true, true, true}, 2, {3, 2}, {false, false}, 1},      // chosen sheets, in their order
        {{true, true, true}, 1, {3, 2}, {false, false}, 0},      // the active one not saved
    };
    for (const Case& c : cases) {
        TempDir dir;
        Grid g(static_cast<int>(c.visible.size()));
        for (int s = 1; s <= g.sheetCount(); ++s) {
            g.setText(s, 1, 1, "MH" + std::to_string(s));
            g.setSheetVisible(s, c.visible[static_cast<std::size_t>(s - 1)]);
        }
        g.setActiveSheet(c.active);
        const std::string path = dir.file("book.xlsx");
        WorkbookSaveOptions options;
        options.sheets = c.chosen;
        ASSERT_TRUE(saveExcelWorkbook(g, path, options).ok);
        const std::string wb = zipPart(path, "xl/workbook.xml");
        std::size_t previous = 0;
        for (std::size_t k = 0; k < c.hiddenInBook.size(); ++k) {
            const int sheet = c.chosen.empty() ? static_cast<int>(k) + 1 : c.chosen[k];
            const std::size_t at = wb.find("<sheet name=\"" + g.sheetName(sheet) + "\"");
            ASSERT_NE(at, std::string::npos) << wb;
            EXPECT_GE(at, previous) << "saved out of order: " << wb;  // in the order asked for
            previous = at;
            const std::string tag = wb.substr(at, wb.find("/>", at) - at);
            EXPECT_EQ(tag.find("state=\"hidden\"") != std::string::npos, c.hiddenInBook[k]) << tag;
        }
        // The workbook names its first sheet active by leaving activeTab out.
        const std::size_t tab = wb.find("activeTab=\"");
        const int activeTab = tab == std::string::npos ? 0 : std::atoi(wb.c_str() + tab + 11);
        EXPECT_EQ(activeTab, c.activeTab) << "active " << c.active << ": " << wb;
    }
}

TEST(WorkbookXlsx, ChosenSheetsOnlyAndExcelSafeNames) {
    TempDir dir;
    Grid g(3);
    g.setSheetName(1, "'A'");  // Excel takes no apostrophe at either end
    g.setSheetName(2, "What? [draft]/1 and a name far longer than thirty-one characters");
    g.setSheetName(3, "a");  // same as "A" without regard to case
    g.setText(2, 1, 1, "two");
    g.setText(3, 1, 1, "three");
    WorkbookSaveOptions opt;
    opt.sheets = {3, 2, 1};
    const std::string path = dir.file("chosen.xlsx");
    ASSERT_TRUE(saveExcelWorkbook(g, path, opt).ok);
    std::vector<std::string> names;
    ASSERT_TRUE(readWorkbookSheetNames(path, names).ok);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "a");
    EXPECT_EQ(names[1], "What_ _draft__1 and a name far ");
    EXPECT_EQ(names[2], "A (2)");

    opt.sheets = {2};
    ASSERT_TRUE(saveExcelWorkbook(g, path, opt).ok);
    Grid back(1);
    ASSERT_TRUE(readExcelSheet(back, 1, path, WorkbookSheetRef::at(1)).ok);
    EXPECT_EQ(back.text(1, 1, 1), "two");
    ASSERT_TRUE(readWorkbookSheetNames(path, names).ok);
    EXPECT_EQ(names.size(), 1u);

    opt.sheets = {4};
    WorkbookResult bad = saveExcelWorkbook(g, path, opt);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.message.find("no sheet 4"), std::string::npos);
}

TEST(WorkbookXlsx, TextsLongerThanACellHoldsAreCutAndLogged) {
    TempDir dir;
    Grid g(1);
    g.setText(1, 1, 1, std::string(40000, 'x'));
    WorkbookSaveOptions opt;
    opt.logFile = dir.file("save.log");
    WorkbookResult r = saveExcelWorkbook(g, dir.file("long.xlsx"), opt);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.problems, 1);
    EXPECT_NE(test::readFileBytes(opt.logFile).find("A1: text longer than 32767 characters was cut"),
              std::string::npos);
    Grid back(1);
    ASSERT_TRUE(importExcelBook(back, dir.file("long.xlsx")).ok);
    EXPECT_EQ(back.text(1, 1, 1), std::string(32767, 'x'));
}

// Runs `body` where the folder cannot be written: as an ordinary user after
// taking the write permission away; as root in a child process that has
// given up its privileges. Returns what body returned.
bool runWhereFolderIsReadOnly(const fs::path& folder, const std::function<bool()>& body) {
    if (::geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        bool r = body();
        fs::permissions(folder, fs::perms::owner_all);
        return r;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(WorkbookXlsx, FailedSaveLeavesTheOldFileIntact) {
    TempDir dir;
    fs::path folder = dir.path() / "reports";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const std::string target = (folder / "schedule.xlsx").string();
    test::writeFileBytes(target, "the last good file");
    Grid g(1);
    g.setText(1, 1, 1, "new");

    bool failedCleanly = runWhereFolderIsReadOnly(folder, [&] {
        WorkbookResult r = saveExcelWorkbook(g, target);
        if (r.ok || r.message.find(target) == std::string::npos) return false;
        try {
            saveExcelWorkbookOrRaise(g, target);
        } catch (const RuntimeError& e) {
            return e.number() == err::PathFileAccess && e.description() == r.message;
        }
        return false;
    });
    EXPECT_TRUE(failedCleanly);
    EXPECT_EQ(test::readFileBytes(target), "the last good file");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);  // no temp file left

    // A save that succeeds replaces it whole, keeping its permissions.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(saveExcelWorkbook(g, target).ok);
    EXPECT_TRUE(isExcel2007File(target));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(WorkbookXlsx, SaveIntoAMissingFolderFailsWithAMessageAndLogsIt) {
    TempDir dir;
    Grid g(1);
    WorkbookSaveOptions opt;
    opt.logFile = dir.file("save.log");
    WorkbookResult r = saveExcelWorkbook(g, dir.file("missing/out.xlsx"), opt);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("No such file or directory"), std::string::npos) << r.message;
    EXPECT_NE(test::readFileBytes(opt.logFile).find(r.message), std::string::npos);
}

// ---- Reading .xls ----------------------------------------------------------------------

// The committed fixture was made by BiffBook (WorkbookTestFiles.cpp):
// set FLUVANTA_REGENERATE_FIXTURES=1 to write it again.
test::BiffBook fixtureBook() {
    test::BiffBook b;
    int s1 = b.addSheet("Survey");
    b.sharedText(s1, 0, 0, "ID");
    b.sharedText(s1, 0, 1, "Easting");
    b.sharedText(s1, 0, 3, "Note");  // column C left empty
    b.sharedText(s1, 1, 0, "MH1");
    b.number(s1, 1, 1, 400123.456);
    b.inlineText(s1, 1, 3, "25\xC2\xB0 bend");  // degree sign, 8-bit form
    b.sharedText(s1, 3, 0, "MH2");             // row 3 left empty
    b.rkInteger(s1, 3, 1, 400124);
    b.rkHundredths(s1, 3, 2, 1250);                // 12.5
    b.sharedText(s1, 3, 3, "\xE2\x82\xAC" "5/m");  // euro sign, UTF-16 form
    b.boolean(s1, 4, 0, true);
    int s2 = b.addSheet("Pipes \xC2\xB0");
    b.number(s2, 0, 0, 0.1 + 0.2);
    b.sharedText(s2, 0, 1, "007");
    return b;
}

TEST(WorkbookXls, FixtureReadsWithTextsNumbersGapsAndNames) {
    const std::string path = test::fixturePath("workbooks/survey.xls");
    if (std::getenv("FLUVANTA_REGENERATE_FIXTURES")) fixtureBook().save(path);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_TRUE(isExcelFile(path));
    EXPECT_FALSE(isExcel2007File(path));

    std::vector<std::string> names;
    ASSERT_TRUE(readWorkbookSheetNames(path, names).ok);
    EXPECT_EQ(names, (std::vector<std::string>{"Survey", "Pipes \xB0"}));

    Grid g(3);
    g.setColHeaderRows(1, 1);
    g.setText(1, 1, grid::kHeaderRow1, "role");  // header texts stay
    g.setMaxCols(1, 2);  // smaller than the worksheet (5 rows, 4 columns): the sheet grows to hold it
    g.setMaxRows(1, 3);
    WorkbookResult r = importExcelBook(g, path);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.problems, 0);
    ASSERT_EQ(g.sheetCount(), 2);
    EXPECT_EQ(g.maxCols(1), 4);
    EXPECT_EQ(g.maxRows(1), 5);
    EXPECT_EQ(g.sheetName(1), "Survey");
    EXPECT_EQ(g.sheetName(2), "Pipes \xB0");
    EXPECT_EQ(g.text(1, 1, grid::kHeaderRow1), "role");
    const std::vector<std::vector<std::string>> expected = {
        {"ID", "Easting", "", "Note"},
        {"MH1", "400123.456", "", "25\xB0 bend"},
        {"", "", "", ""},
        {"MH2", "400124", "12.5", "\x80" "5/m"},
        {"1", "", "", ""},
    };
    for (std::size_t row = 0; row < expected.size(); ++row)
        for (std::size_t c = 0; c < expected[row].size(); ++c)
            EXPECT_EQ(g.text(1, static_cast<std::int32_t>(c) + 1, static_cast<std::int32_t>(row) + 1), expected[row][c])
                << "row " << row + 1 << " col " << c + 1;
    EXPECT_EQ(g.text(2, 1, 1), "0.3");
    EXPECT_EQ(g.text(2, 2, 1), "007");
}

TEST(WorkbookXls, OneSheetByNameOrIndexAndAMissingSheet) {
    TempDir dir;
    const std::string path = dir.file("book.xls");
    fixtureBook().save(path);
    Grid g(2);
    g.setText(2, 5, 5, "old");
    ASSERT_TRUE(readExcelSheet(g, 2, path, WorkbookSheetRef::named("PIPES \xB0"), {}, true).ok);
    EXPECT_EQ(g.text(2, 2, 1), "007");
    EXPECT_EQ(g.text(2, 5, 5), "");  // the sheet's old cells are gone
    EXPECT_EQ(g.sheetName(2), "Pipes \xB0");

    ASSERT_TRUE(openExcel2007File(g, path, "", 0, 0).ok);  // first worksheet into grid sheet 1
    EXPECT_EQ(g.text(1, 1, 2), "MH1");
    ASSERT_TRUE(openExcel2007File(g, path, "", 1, -1).ok);  // the first worksheet (-1) into grid sheet 2
    EXPECT_EQ(g.text(2, 1, 2), "MH1");
    EXPECT_EQ(g.text(2, 2, 1), "Easting");  // where the second worksheet's "007" stood
    EXPECT_EQ(g.sheetName(2), "Pipes \xB0");  // the sheet keeps its name
    Grid whole(3);
    ASSERT_TRUE(openExcel2007File(whole, path, "", -1, -1).ok);  // both -1: the whole workbook
    ASSERT_EQ(whole.sheetCount(), 2);
    EXPECT_EQ(whole.sheetName(1), "Survey");
    EXPECT_EQ(whole.text(2, 2, 1), "007");

    const std::string log = dir.file("import.log");
    WorkbookResult r = readExcelSheet(g, 1, path, WorkbookSheetRef::at(3), log);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("no sheet 3"), std::string::npos) << r.message;
    EXPECT_EQ(g.text(1, 1, 2), "MH1");  // untouched
    EXPECT_NE(test::readFileBytes(log).find("no sheet 3"), std::string::npos);
}

// The .xls reader's helper goes through the sheets with walkSheets; libfreexl
// may fail to give a sheet's name, which no file made here brings about, so
// the names come from a list in which "" stands for a name that cannot be read.
TEST(WorkbookXls, ASheetWhoseNameCannotBeReadIsNeverPassedOverInSilence) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        SheetChoice choice;
        std::vector<unsigned> taken;  // 0-based, in order
        std::string failure;          // empty: the read succeeds
    };
    const std::vector<Case> cases = {
        {"every sheet, all readable", {"Nodes", "Pipes", "Levels"}, {}, {0, 1, 2}, ""},
        {"every sheet, the second unreadable", {"Nodes", "", "Levels"}, {}, {0}, "the name of sheet 2 could not be read"},
        {"every sheet, the first unreadable", {"", "Pipes"}, {}, {}, "the name of sheet 1 could not be read"},
        {"by index, another unreadable", {"Nodes", "", "Levels"}, {false, WorkbookSheetRef::at(3)}, {2}, ""},
        {"by index, that one unreadable", {"Nodes", "", "Levels"}, {false, WorkbookSheetRef::at(2)}, {},
         "the name of sheet 2 could not be read"},
        {"by index, beyond the last", {"Nodes", "Pipes"}, {false, WorkbookSheetRef::at(3)}, {}, "the workbook has no sheet 3"},
        {"by name, found past an unreadable one", {"", "Nodes", "Pipes"}, {false, WorkbookSheetRef::named("PIPES")}, {2}, ""},
        {"by name, not found, one unreadable", {"Nodes", "", ""}, {false, WorkbookSheetRef::named("Pipes")}, {},
         "the workbook has no sheet named \"Pipes\" (the name of sheet 2 could not be read)"},
        {"by name, not found, all readable", {"Nodes"}, {false, WorkbookSheetRef::named("Pipes")}, {},
         "the workbook has no sheet named \"Pipes\""},
    };
    for (const Case& c : cases) {
        std::vector<unsigned> taken;
        ReadOutcome r = walkSheets(
            static_cast<unsigned>(c.names.size()), c.choice,
            [&](unsigned i, std::string& name) {
                name = c.names.at(i);
                return !name.empty();
            },
            [&](unsigned i, const std::string& name) -> ReadOutcome {
                EXPECT_EQ(name, c.names.at(i)) << c.what;
                taken.push_back(i);
                return std::nullopt;
            });
        EXPECT_EQ(r.value_or(""), c.failure) << c.what;
        EXPECT_EQ(r.has_value(), !c.failure.empty()) << c.what;
        EXPECT_EQ(taken, c.taken) << c.what;
    }

    // A failure handed back for a sheet taken ends the walk with it.
    std::vector<unsigned> taken;
    ReadOutcome r = walkSheets(
        3, {},
        [](unsigned i, std::string& name) {
            name = "Sheet" + std::to_string(i + 1);
            return true;
        },
        [&](unsigned i, const std::string& name) -> ReadOutcome {
            taken.push_back(i);
            if (i == 1) return "sheet \"" + name + "\" could not be read";
            return std::nullopt;
        });
    EXPECT_EQ(r.value_or(""), "sheet \"Sheet2\" could not be read");
    EXPECT_EQ(taken, (std::vector<unsigned>{0, 1}));
}

// ---- Reading .xlsx written by other programs --------------------------------------

TEST(WorkbookXlsx, ReaderTakesEveryCellKindAndLogsWhatItCannotKeep) {
    TempDir dir;
    const std::string path = dir.file("other.xlsx");
    const std::string rels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    const std::string wbRels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/data.xml"/>)"
        R"(<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
        R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="../xl/styles.xml"/></Relationships>)";
    const std::string wb =
        R"(<?xml version="1.0"?><x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<x:sheets><x:sheet name="Levels &#176;" sheetId="4" rel:id="rId7"/></x:sheets></x:workbook>)";
    const std::string sst =
        R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<si><t>plain</t></si>)"
        R"(<si><r><t>rich </t></r><r><rPr><b/></rPr><t>text</t></r><rPh><t>PHONETIC</t></rPh></si>)"
        R"(<si><t>line_x000D_end &#26085;</t></si><extLst><ext uri="x"/></extLst></sst>)";
    const std::string styles =
        R"(<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<numFmts count="3"><numFmt numFmtId="164" formatCode="0.000"/><numFmt numFmtId="165" formatCode="0.00%"/>)"
        R"(<numFmt numFmtId="166" formatCode="0"/></numFmts>)"
        R"(<cellXfs count="11"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="2"/>)"
        R"(<xf numFmtId="166"/><xf numFmtId="0"/><xf numFmtId="0"/><xf numFmtId="0"/><xf numFmtId="0"/><xf numFmtId="0"/>)"
        R"(<xf numFmtId="164"/></cellXfs></styleSheet>)";
    const std::string sheet =
        R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="s"><v>1</v></c><c t="s"><v>2</v></c></row>)"
        R"(<row r="3"><c r="A3"><v>3.0000000000000004</v></c><c r="B3"><v>1.5E-3</v></c>)"
        R"(<c r="C3" s="1"><v>2.5</v></c><c r="D3" s="2"><v>0.25</v></c><c r="E3" s="3"><v>7</v></c>)"
        R"(<c r="F3" s="4"><v>47.6</v></c><c r="G3" s="10"><v>1.5</v></c><c r="AB3"><v>12</v></c></row>)"
        R"(<row><c r="A4" t="b"><v>1</v></c><c r="B4" t="b"><v>0</v></c><c r="C4" t="e"><v>#DIV/0!</v></c>)"
        R"(<c r="D4" t="str"><f>A1&amp;"!"</f><v>plain!</v></c><c r="E4"><f>1/0</f></c>)"
        R"(<c r="F4" t="inlineStr"><is><t>inline &#8364;</t></is></c><c r="G4" t="s"><v>99</v></c>)"
        R"(<c r="H4" t="s"><v>3</v></c></row>)"
        R"(</sheetData></worksheet>)";
    test::writeZip(path, {{"[Content_Types].xml", "<Types/>"},
                          {"_rels/.rels", rels},
                          {"xl/workbook.xml", wb},
                          {"xl/_rels/workbook.xml.rels", wbRels},
                          {"xl/sharedStrings.xml", sst},
                          {"xl/styles.xml", styles},
                          {"xl/worksheets/data.xml", sheet}});
    ASSERT_TRUE(isExcel2007File(path));

    Grid g(1);
    const std::string log = dir.file("import.log");
    WorkbookResult r = importExcelBook(g, path, log);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(g.sheetName(1), "Levels \xB0");
    struct Expect {
        std::int32_t col, row;
        const char* text;
    };
    const Expect cells[] = {
        {1, 1, "plain"},   {2, 1, ""},           {3, 1, "rich text"},  {4, 1, "line\rend ?"},
        {1, 3, "3"},       {2, 3, "0.0015"},     {3, 3, "2.500"},      {4, 3, "0.25"},  // a percent stays plain
        {5, 3, "7.00"},    {1, 4, "TRUE"},       {2, 4, "FALSE"},      {3, 4, "#DIV/0!"},
        {4, 4, "plain!"},  {5, 4, ""},           {6, 4, "inline \x80"}, {7, 4, ""},
        {6, 3, "48"},      // a format of its own "0": no decimals
        {7, 3, "1.500"},   // cell style 10, the eleventh, is "0.000"
        {28, 3, "12"},     // AB is column 2 x 26 + 2
        {8, 4, ""},        // three strings: index 3 is none, whatever follows them in the part
    };
    for (const auto& c : cells) EXPECT_EQ(g.text(1, c.col, c.row), c.text) << c.col << "," << c.row;
    EXPECT_EQ(r.problems, 4);  // the formula without a value, shared strings 99 and 3, the lost character
    const std::string logText = test::readFileBytes(log);
    EXPECT_NE(logText.find("E4: formula without a computed value"), std::string::npos) << logText;
    EXPECT_NE(logText.find("G4: shared string 99 does not exist"), std::string::npos);
    EXPECT_NE(logText.find("1 character(s) outside the Windows character set"), std::string::npos);
}

// Parts as other writers than Excel make them: a byte order mark before
// each part, a cell text split by a CDATA section or a comment.
TEST(WorkbookXlsx, PartsWithAByteOrderMarkOrSplitTextsReadWhole) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string decl = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    const std::string wb = bom + decl + R"(<workbook><sheets><sheet name="Survey" sheetId="1"/></sheets></workbook>)";
    const std::string sst = bom + decl + R"(<sst><si><t>MH<![CDATA[12]]></t></si>)"
                                         R"(<si><r><t>S<!-- rich -->MH</t></r><r><t> 4</t></r></si>)"
                                         R"(<si><t>MH1_x0009_</t></si></sst>)";  // a tab, escaped at the end
    const std::string sheet = bom + decl +
                              R"(<worksheet><sheetData><row r="1">)"
                              R"(<c r="A1" t="s"><v>0</v></c><c r="B1"><v>4001<!-- e -->23.5</v></c>)"
                              R"(<c r="C1" t="inlineStr"><is><t>cover <![CDATA[& frame]]></t></is></c>)"
                              R"(<c r="D1" t="s"><v>1</v></c><c r="E1" t="str"><v>9<![CDATA[.25]]></v></c>)"
                              R"(<c r="F1" t="s"><v>2</v></c>)"
                              R"(<c r="G1"><v>40.125</v><f>B1/10000</f></c>)"  // the value before its formula
                              R"(</row></sheetData></worksheet>)";
    TempDir dir;
    const std::string path = dir.file("exported.xlsx");
    test::writeZip(path, {{"xl/workbook.xml", wb}, {"xl/sharedStrings.xml", sst}, {"xl/worksheets/sheet1.xml", sheet}});
    Grid g(1);
    WorkbookResult r = importExcelBook(g, path);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.problems, 0);
    EXPECT_EQ(g.sheetName(1), "Survey");
    EXPECT_EQ(g.text(1, 1, 1), "MH12");
    EXPECT_EQ(g.text(1, 2, 1), "400123.5");
    EXPECT_EQ(g.text(1, 3, 1), "cover & frame");
    EXPECT_EQ(g.text(1, 4, 1), "SMH 4");
    EXPECT_EQ(g.text(1, 5, 1), "9.25");
    EXPECT_EQ(g.text(1, 6, 1), "MH1\t");
    EXPECT_EQ(g.text(1, 7, 1), "40.125");
}

// A sheet's first 50 problems are listed cell by cell; the rest are counted
// on one line, so a badly filled sheet cannot bury the log.
TEST(WorkbookXlsx, ASheetListsItsFirstFiftyProblemsAndCountsTheRest) {
    struct Case {
        int badCells;
        int listed;        // min(badCells, 50)
        const char* more;  // the summary line, "" when there is none
    } cases[] = {
        {49, 49, ""},
        {50, 50, ""},
        {51, 50, "\"Levels\": 1 more problem(s)"},
        {120, 50, "\"Levels\": 70 more problem(s)"},  // 120 - 50
    };
    for (const Case& c : cases) {
        // Column B of rows 1..n holds "n/a" where a cover level belongs.
        std::string rows;
        for (int row = 1; row <= c.badCells; ++row)
            rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\" t=\"inlineStr\"><is><t>MH" +
                    std::to_string(row) + "</t></is></c><c r=\"B" + std::to_string(row) + "\"><v>n/a</v></c></row>";
        TempDir dir;
        const std::string path = dir.file("levels.xlsx");
        test::writeZip(path, {{"xl/workbook.xml", R"(<workbook><sheets><sheet name="Levels" sheetId="1"/></sheets></workbook>)"},
                              {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}});
        Grid g(1);
        const std::string log = dir.file("import.log");
        WorkbookResult r = importExcelBook(g, path, log);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(g.text(1, 2, c.badCells), "n/a");  // read as text, every one of them
        const std::string logText = test::readFileBytes(log);
        int listed = 0;
        for (std::size_t at = logText.find("is not a number"); at != std::string::npos;
             at = logText.find("is not a number", at + 1))
            ++listed;
        EXPECT_EQ(listed, c.listed) << c.badCells;
        EXPECT_NE(logText.find("B" + std::to_string(c.listed) + ": \"n/a\""), std::string::npos) << c.badCells;
        EXPECT_EQ(logText.find("B" + std::to_string(c.listed + 1) + ": \"n/a\""), std::string::npos) << c.badCells;
        if (*c.more) {
            EXPECT_NE(logText.find(c.more), std::string::npos) << logText;
        } else {
            EXPECT_EQ(logText.find("more problem"), std::string::npos) << logText;
        }
        if (c.badCells <= 50) {
            EXPECT_EQ(r.problems, c.badCells);
        }
    }
}

// The last column a sheet holds, XFD (16384 = 24 x 676 + 6 x 26 + 4), names
// a problem of its own by its own letters.
TEST(WorkbookXlsx, AProblemInTheLastColumnIsNamedByItsLetters) {
    TempDir dir;
    const std::string path = dir.file("wide.xlsx");
    test::writeZip(path, {{"xl/workbook.xml", R"(<workbook><sheets><sheet name="Levels" sheetId="1"/></sheets></workbook>)"},
                          {"xl/worksheets/sheet1.xml", R"(<worksheet><sheetData><row r="2"><c r="XFD2"><v>n/a</v></c>)"
                                                       R"(</row></sheetData>)"
                                                       // Parts after the cells, nested as deep as a cell's value:
                                                       // no cell of theirs, and the last cell is not taken again.
                                                       R"(<conditionalFormatting sqref="A1"><cfRule type="expression">)"
                                                       R"(<formula>A1&gt;0</formula></cfRule></conditionalFormatting>)"
                                                       R"(</worksheet>)"}});
    Grid g(1);
    const std::string log = dir.file("import.log");
    const WorkbookResult r = importExcelBook(g, path, log);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.problems, 1);
    EXPECT_NE(test::readFileBytes(log).find("\"Levels\" XFD2: \"n/a\" is not a number"), std::string::npos)
        << test::readFileBytes(log);
}

TEST(WorkbookFiles, AReadTakesUpToItsBudgetAndNoMore) {
    // A small file may hold the floor of 1,000,000 cells and 16 MB of text;
    // a 1 MB file 8 cells and 64 bytes of text a byte: 8,388,608 cells, 64 MB.
    struct Case {
        const char* what;
        std::uint64_t fileBytes;
        std::uint64_t cells;
        std::uint64_t textBytes;
    } cases[] = {
        {"a small file", 4096, 1'000'000, 16u << 20},
        {"a 1 MB file", 1u << 20, 8'388'608, 64u << 20},
    };
    for (const Case& c : cases) {
        ReadBudget cells(c.fileBytes);
        for (std::uint64_t k = 1; k < c.cells; ++k) ASSERT_TRUE(cells.take(0)) << c.what << ", cell " << k;
        EXPECT_TRUE(cells.take(0)) << c.what << ": the last cell it may hold";
        EXPECT_FALSE(cells.exceeded()) << c.what;
        EXPECT_FALSE(cells.take(0)) << c.what << ": one cell more";
        EXPECT_NE(cells.reason().find("more cells than this program reads from a workbook of its size (over " +
                                      std::to_string(c.cells) + ")"),
                  std::string::npos)
            << cells.reason();

        // Text fills up to its limit, even where every cell the file may hold
        // has been counted.
        ReadBudget text(c.fileBytes);
        for (std::uint64_t k = 1; k < c.cells; ++k) text.take(0);
        EXPECT_TRUE(text.take(c.textBytes - 10)) << c.what;
        EXPECT_TRUE(text.takeText(10)) << c.what << ": the last byte it may hold";
        EXPECT_FALSE(text.takeText(1)) << c.what << ": one byte more";
        EXPECT_NE(text.reason().find("more text than this program reads from a workbook of its size (over " +
                                     std::to_string(c.textBytes >> 20) + " MB)"),
                  std::string::npos)
            << text.reason();
    }
}

TEST(WorkbookFiles, FilesThatAreNotWorkbooksAreRefusedAndTheGridKept) {
    TempDir dir;
    const std::string text = dir.file("points.xls");  // a text file named like a workbook
    test::writeFileBytes(text, "ID,E,N\r\n");
    const std::string doc = dir.file("letter.xls");  // an OLE2 file with no workbook stream
    test::writeFileBytes(doc, test::compoundFile("WordDocument", std::string(100, 'x')));
    const std::string zip = dir.file("archive.xlsx");  // a ZIP without a workbook part
    test::writeZip(zip, {{"readme.txt", "hello"}});
    const std::string missing = dir.file("none.xlsx");

    const std::pair<std::string, const char*> cases[] = {
        {text, "it is not an Excel workbook"},
        {doc, "it holds no Excel 97-2003 workbook"},
        {zip, "it is not an Excel workbook"},
        {missing, "the file could not be opened"},
    };
    for (const auto& [path, reason] : cases) {
        EXPECT_FALSE(isExcelFile(path)) << path;
        EXPECT_FALSE(isExcel2007File(path)) << path;
        Grid g(2);
        g.setText(1, 1, 1, "kept");
        const std::string log = dir.file("errors.log");
        WorkbookResult r = importExcelBook(g, path, log);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_NE(r.message.find(path), std::string::npos);
        EXPECT_NE(r.message.find(reason), std::string::npos) << r.message;
        EXPECT_EQ(g.sheetCount(), 2);
        EXPECT_EQ(g.text(1, 1, 1), "kept");
        EXPECT_THROW(importExcelBookOrRaise(g, path), RuntimeError);
        EXPECT_NE(test::readFileBytes(log).find(r.message), std::string::npos);
    }
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

std::string readRefused(const std::string& fixture, int expectedProblems = -1) {
    Grid g(2);
    g.setText(1, 1, 1, "kept");
    WorkbookResult r = importExcelBook(g, test::fixturePath(fixture));
    EXPECT_FALSE(r.ok) << fixture;
    EXPECT_EQ(g.sheetCount(), 2) << fixture;
    EXPECT_EQ(g.text(1, 1, 1), "kept") << fixture;
    if (expectedProblems >= 0) {
        EXPECT_EQ(r.problems, expectedProblems);
    }
    return r.message;
}

// Crafted .xls files crash libfreexl, or make it read outside its buffers,
// while the file type is still being found out. It runs in a helper
// program: the program gets "damaged" and goes on; a sound file still reads.
TEST(WorkbookXls, FilesThatCrashTheReaderAreDamagedFilesToTheProgram) {
    for (const char* fixture : {"workbooks/segv-wild-read-open-info.xls", "workbooks/stack-overread-iconv.min.xls"}) {
        EXPECT_FALSE(isExcelFile(test::fixturePath(fixture))) << fixture;
        EXPECT_EQ(workbookFormat(test::fixturePath(fixture)), WorkbookFormat::None);
        const std::string why = readRefused(fixture);
        // The wild read ends the helper; the over-read goes unnoticed there
        // (unless the helper was built with AddressSanitizer) and libfreexl
        // refuses the text it met.
        if (std::string(fixture).find("segv") != std::string::npos) {
            EXPECT_NE(why.find("damaged"), std::string::npos) << why;
        }
        std::vector<std::string> names;
        EXPECT_FALSE(readWorkbookSheetNames(test::fixturePath(fixture), names).ok);
    }
    Grid g(1);
    ASSERT_TRUE(importExcelBook(g, test::fixturePath("workbooks/survey.xls")).ok);
    EXPECT_TRUE(isExcelFile(test::fixturePath("workbooks/survey.xls")));
}

// A 1.4 KB package whose sheet part, packed with bzip2 (which Excel never
// uses), unpacks to 400 MB: refused before anything is unpacked.
TEST(WorkbookXlsx, PartsPackedInWaysExcelNeverUsesAreRefused) {
    const std::string why = readRefused("workbooks/bzip2-sheet-400MB.xlsx");
    EXPECT_NE(why.find("stored in a way Excel does not use"), std::string::npos) << why;
}

// One 32,767-character shared string stood for by 2,000 cells: 64 MB of
// text from a 1.4 KB file. The read stops at the text a file of its size may
// give, and the grid is kept.
TEST(WorkbookXlsx, TextOutOfAllProportionToTheFileIsRefused) {
    const std::string why = readRefused("workbooks/shared-string-amplified.xlsx");
    EXPECT_NE(why.find("more text than this program reads"), std::string::npos) << why;
}

// A row numbered at the top of the 64-bit range followed by a row without a
// number: the row counter stops past the last row instead of overflowing.
TEST(WorkbookXlsx, RowNumbersBeyondTheSheetNeverOverflowTheCounter) {
    Grid g(1);
    TempDir dir;
    const std::string log = dir.file("import.log");
    WorkbookResult r = importExcelBook(g, test::fixturePath("workbooks/row-counter-overflow.xlsx"), log);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(g.text(1, 1, 1), "10.25");
    EXPECT_EQ(g.maxRows(1) >= 1, true);
    EXPECT_NE(test::readFileBytes(log).find("2 cell(s) beyond the rows or columns"), std::string::npos);
}

// The streaming reader takes what the XML allows and nothing else.
TEST(WorkbookXlsx, MalformedPartsAreRefusedWithTheirName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<worksheet><sheetData><row></sheetData></worksheet>", "does not match"},
        {"<worksheet><sheetData>", "ends inside an element"},
        {"<worksheet/><worksheet/>", "second root"},
        {"<worksheet a=1/>", "without quotes"},
        {"text<worksheet/>", "outside the root"},
        {"<worksheet><![CDATA[x</worksheet>", "does not end"},
        {std::string(300, '<'), "has no name"},
        {"<worksheet><9/></worksheet>", "has no name"},  // a name never starts with a digit
    };
    for (const auto& [sheet, reason] : cases) {
        TempDir dir;
        const std::string path = dir.file("bad.xlsx");
        test::writeZip(path, {{"xl/workbook.xml", R"(<workbook><sheets><sheet name="S" sheetId="1"/></sheets></workbook>)"},
                              {"xl/worksheets/sheet1.xml", sheet}});
        Grid g(1);
        WorkbookResult r = importExcelBook(g, path);
        EXPECT_FALSE(r.ok) << sheet;
        EXPECT_NE(r.message.find("xl/worksheets/sheet1.xml"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(reason), std::string::npos) << r.message;
    }
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// A manhole schedule as a designer keeps it: IDs, cover and invert levels
// falling downstream, a note now and then.
std::unique_ptr<Grid> manholeSchedule(int manholes) {
    auto grid = std::make_unique<Grid>(1);
    Grid& g = *grid;
    g.setSheetName(1, "Manholes");
    g.setText(1, 1, 1, "ID");
    g.setText(1, 2, 1, "Cover Level");
    g.setText(1, 3, 1, "Invert Level");
    g.setText(1, 4, 1, "Note");
    for (int k = 1; k <= manholes; ++k) {
        const std::int32_t row = k + 1;
        char id[16], cover[16], invert[16];
        std::snprintf(id, sizeof id, "MH%03d", k);
        std::snprintf(cover, sizeof cover, "%.3f", 52.400 - 0.125 * k);
        std::snprintf(invert, sizeof invert, "%.3f", 50.900 - 0.125 * k);
        g.setText(1, 1, row, id);
        g.setText(1, 2, row, cover);
        g.setText(1, 3, row, invert);
        if (k % 7 == 0) g.setText(1, 4, row, "backdrop " + std::to_string(k));
    }
    return grid;
}

std::size_t filesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A workbook cut short anywhere - inside the first entry's header, part way
// through an entry, just before the central directory, in its last bytes -
// or with a byte of a part's packed data changed is refused with the file's
// name, and the grid is kept as it was. Only the whole file reads.
TEST(WorkbookXlsx, AWorkbookCutShortOrDamagedIsRefusedAndTheGridKept) {
    TempDir dir;
    const std::string good = dir.file("schedule.xlsx");
    ASSERT_TRUE(saveExcelWorkbook(*manholeSchedule(200), good).ok);
    const std::string bytes = test::readFileBytes(good);
    ASSERT_GT(bytes.size(), 2000u);
    const std::size_t central = bytes.rfind(std::string("PK\x01\x02", 4));
    const std::size_t endRecord = bytes.rfind(std::string("PK\x05\x06", 4));
    ASSERT_NE(central, std::string::npos);
    ASSERT_NE(endRecord, std::string::npos);
    // The first byte of the central directory, counted from its end.
    const std::size_t centralStart = bytes.find(std::string("PK\x01\x02", 4));

    // The sheet part's packed data: after its local header (30 bytes, the
    // name, the extra field).
    const std::string sheetName = "xl/worksheets/sheet1.xml";
    std::size_t header = bytes.find(std::string("PK\x03\x04", 4));
    while (header != std::string::npos && bytes.compare(header + 30, sheetName.size(), sheetName) != 0)
        header = bytes.find(std::string("PK\x03\x04", 4), header + 4);
    ASSERT_NE(header, std::string::npos);
    auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    const std::size_t sheetData = header + 30 + u16(header + 26) + u16(header + 28);

    struct Case {
        const char* what;
        std::string file;
    };
    std::string changed = bytes;
    changed[sheetData + 40] = static_cast<char>(changed[sheetData + 40] ^ 0x5A);
    const std::vector<Case> cases = {
        {"inside the first header", bytes.substr(0, 12)},
        {"part way through the sheet part", bytes.substr(0, sheetData + 100)},
        {"half way", bytes.substr(0, bytes.size() / 2)},
        {"just before the central directory", bytes.substr(0, centralStart)},
        {"inside the central directory", bytes.substr(0, (centralStart + endRecord) / 2)},
        {"before the end record", bytes.substr(0, endRecord)},
        {"one byte short", bytes.substr(0, bytes.size() - 1)},
        {"a byte of the sheet's data changed", changed},
        {"empty", std::string()},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file("damaged.xlsx");
        test::writeFileBytes(path, c.file);
        Grid g(2);
        g.setText(1, 1, 1, "kept");
        const WorkbookResult r = importExcelBook(g, path);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.message.find(path), std::string::npos) << c.what << ": " << r.message;
        EXPECT_EQ(g.sheetCount(), 2) << c.what;
        EXPECT_EQ(g.text(1, 1, 1), "kept") << c.what;
        EXPECT_EQ(g.text(1, 1, 2), "") << c.what;
        Grid one(1);
        one.setText(1, 2, 3, "kept");
        EXPECT_FALSE(readExcelSheet(one, 1, path, WorkbookSheetRef::at(1)).ok) << c.what;
        EXPECT_EQ(one.text(1, 2, 3), "kept") << c.what;
    }

    // The whole file reads, every manhole in its row.
    Grid back(1);
    const WorkbookResult r = importExcelBook(back, good);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(back.text(1, 1, 201), "MH200");
    EXPECT_EQ(back.text(1, 2, 201), "27.400");  // 52.400 - 0.125 * 200
    EXPECT_EQ(back.text(1, 3, 2), "50.775");    // 50.900 - 0.125
    EXPECT_EQ(back.text(1, 4, 8), "backdrop 7");
}

// A save that runs out of room part way (here a limit on the size of the
// files this process writes, as a full disc would) fails with a message,
// leaves the last good workbook as it was and no temporary file beside it.
TEST(WorkbookXlsx, ASaveThatRunsOutOfRoomLeavesTheLastGoodWorkbook) {
    TempDir dir;
    const fs::path folder = dir.path() / "reports";
    fs::create_directories(folder);
    const std::string target = (folder / "schedule.xlsx").string();
    ASSERT_TRUE(saveExcelWorkbook(*manholeSchedule(3), target).ok);
    const std::string lastGood = test::readFileBytes(target);
    ASSERT_LT(lastGood.size(), 16384u);

    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16384, 16384};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        const WorkbookResult r = saveExcelWorkbook(*manholeSchedule(20000), target);
        const bool said = r.message.find(target) != std::string::npos &&
                          r.message.find("did not read back whole") != std::string::npos &&
                          r.message.find("nothing was replaced") != std::string::npos;
        ::_exit(!r.ok && said ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the save ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not report its failure";
    EXPECT_EQ(test::readFileBytes(target), lastGood);
    EXPECT_EQ(filesIn(folder), 1u);
    Grid back(1);
    const WorkbookResult read = importExcelBook(back, target);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(back.text(1, 1, 4), "MH003");
}

// A workbook is put in place as any other file of the program: saved
// through a symbolic link it replaces the file the link names (the link
// stays a link), a read-only workbook is refused and left as it was, and a
// temporary file a killed save left behind is cleared by the next save.
TEST(WorkbookXlsx, ASaveReplacesTheFileALinkNamesLeavesAReadOnlyOneAndClearsAKilledSavesLeftovers) {
    TempDir dir;
    const fs::path shared = dir.path() / "shared", jobs = dir.path() / "jobs";
    fs::create_directories(shared);
    fs::create_directories(jobs);
    const std::string real = (shared / "schedule.xlsx").string(), link = (jobs / "schedule.xlsx").string();
    ASSERT_TRUE(saveExcelWorkbook(*manholeSchedule(3), real).ok);
    fs::create_symlink(real, link);
    ASSERT_TRUE(saveExcelWorkbook(*manholeSchedule(5), link).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    Grid back(1);
    ASSERT_TRUE(importExcelBook(back, real).ok);
    EXPECT_EQ(back.text(1, 1, 6), "MH005");
    EXPECT_EQ(filesIn(jobs), 1u);

    // Read-only: refused, the old workbook kept byte for byte.
    const std::string lastGood = test::readFileBytes(real);
    fs::permissions(real, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const WorkbookResult refused = saveExcelWorkbook(*manholeSchedule(7), real);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find(real), std::string::npos) << refused.message;
    EXPECT_EQ(test::readFileBytes(real), lastGood);
    EXPECT_EQ(filesIn(shared), 1u);
    fs::permissions(real, fs::perms::owner_write, fs::perm_options::add);

    // A killed save's leftover (a process that no longer runs, untouched for
    // an hour) goes with the next save into the folder.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const fs::path leftover = shared / (".schedule.xlsx.tmp-" + std::to_string(gone) + "-0");
    { std::ofstream(leftover) << "PK"; }
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(saveExcelWorkbook(*manholeSchedule(4), real).ok);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(filesIn(shared), 1u);

    // A name as long as a folder takes is saved, and saved over.
    const std::string longest = (shared / (std::string(250, 's') + ".xlsx")).string();
    ASSERT_TRUE(saveExcelWorkbook(*manholeSchedule(3), longest).ok);
    const WorkbookResult again = saveExcelWorkbook(*manholeSchedule(6), longest);
    ASSERT_TRUE(again.ok) << again.message;
    Grid last(1);
    ASSERT_TRUE(importExcelBook(last, longest).ok);
    EXPECT_EQ(last.text(1, 1, 7), "MH006");
    EXPECT_EQ(filesIn(shared), 2u);
}

// The check a written workbook passes before it replaces the old file: a
// whole package passes, pictures and all; a part cut short inside a package
// that is itself in order, a damaged part, a file cut short or a package
// with nothing in it do not, and the fault names the part.
TEST(WorkbookXlsx, OnlyAWholePackageIsTakenAsWrittenWhole) {
    TempDir dir;
    const std::string png(
        "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06"
        "\x00\x00\x00\x1F\x15\xC4\x89\x00\x00\x00\x0D\x49\x44\x41\x54\x78\xDA\x63\x64\x60\xF8\x5F\x0F\x00\x02\x87"
        "\x01\x80\xEB\x47\xBA\x92\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
        70);
    auto schedule = manholeSchedule(30);
    schedule->setCellPicture(1, 5, 2, std::make_shared<const std::vector<std::uint8_t>>(png.begin(), png.end()));
    const std::string saved = dir.file("with-picture.xlsx");
    const WorkbookResult savedRes = saveExcelWorkbook(*schedule, saved);
    ASSERT_TRUE(savedRes.ok) << savedRes.message;
    EXPECT_EQ(savedRes.problems, 0);  // the picture went in: nothing to report
    ASSERT_FALSE(zipPart(saved, "xl/media/image1.png").empty());
    EXPECT_EQ(xlsxPackageFault(saved), std::nullopt);

    const std::string book = R"(<workbook><sheets><sheet name="Manholes" sheetId="1"/></sheets></workbook>)";
    const std::string sheet = R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>MH001</t></is></c></row></sheetData></worksheet>)";
    const std::string bytes = test::readFileBytes(saved);
    std::string changed = bytes;
    const std::size_t sheetAt = bytes.find("xl/worksheets/sheet1.xml");
    ASSERT_NE(sheetAt, std::string::npos);
    changed[sheetAt + 60] = static_cast<char>(changed[sheetAt + 60] ^ 0x21);

    // A picture part that does not pack (its bytes are noise), one byte over
    // a 64 KB piece, with one byte changed far inside it.
    std::string noise(65537, '\0');
    std::uint32_t seed = 12345;
    for (char& b : noise) b = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    const std::string pictured = dir.file("pictured.xlsx");
    test::writeZip(pictured, {{"xl/workbook.xml", book}, {"xl/media/image1.png", noise}});
    std::string pictureChanged = test::readFileBytes(pictured);
    const std::size_t noiseAt = pictureChanged.find(noise.substr(0, 64));
    ASSERT_NE(noiseAt, std::string::npos) << "the picture was packed";
    pictureChanged[noiseAt + 40000] = static_cast<char>(pictureChanged[noiseAt + 40000] ^ 0x10);

    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* fault;  // nullptr: whole
    };
    auto zipOf = [](std::vector<std::pair<std::string, std::string>> parts) {
        return [parts](const std::string& path) { test::writeZip(path, parts); };
    };
    auto bytesOf = [](std::string b) { return [b](const std::string& path) { test::writeFileBytes(path, b); }; };
    const std::vector<Case> cases = {
        {"parts in order", zipOf({{"xl/workbook.xml", book}, {"xl/worksheets/sheet1.xml", sheet}}), nullptr},
        {"a picture is not read as XML",
         zipOf({{"xl/workbook.xml", book}, {"xl/media/image1.png", "<not xml"}}), nullptr},
        {"a sheet part cut short",
         zipOf({{"xl/workbook.xml", book}, {"xl/worksheets/sheet1.xml", sheet.substr(0, 60)}}),
         "part xl/worksheets/sheet1.xml is not well-formed XML"},
        {"a relationships part cut short",
         zipOf({{"_rels/.rels", "<Relationships><Relationship Id=\"rId1\""}, {"xl/workbook.xml", book}}),
         "part _rels/.rels is not well-formed"},
        {"the last part cut short", zipOf({{"xl/workbook.xml", book}, {"xl/sharedStrings.xml", "<sst>"}}),
         "part xl/sharedStrings.xml is not well-formed"},
        {"a byte of a packed part changed", bytesOf(changed), "part xl/worksheets/sheet1.xml is damaged"},
        {"a whole picture", bytesOf(test::readFileBytes(pictured)), nullptr},
        {"a byte of a picture changed", bytesOf(pictureChanged), "part xl/media/image1.png is damaged"},
        {"the file cut short", bytesOf(bytes.substr(0, bytes.size() - 30)), "it does not open as a package"},
        {"a package with nothing in it", bytesOf(std::string("PK\x05\x06", 4) + std::string(18, '\0')),
         "it holds no part"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file("package.xlsx");
        fs::remove(path);
        c.make(path);
        const auto fault = xlsxPackageFault(path);
        if (!c.fault) {
            EXPECT_EQ(fault, std::nullopt) << c.what << ": " << fault.value_or("");
            continue;
        }
        ASSERT_TRUE(fault.has_value()) << c.what;
        EXPECT_EQ(fault->rfind(c.fault, 0), 0u) << c.what << ": " << *fault;
    }
}

// A workbook whose relationships name a shared strings part that is not in
// the package is refused: read, every text cell of it would come back
// empty. Without relationships the part is looked for under its usual name
// and may be absent (a workbook of numbers and inline texts).
TEST(WorkbookXlsx, ANamedSharedStringsPartThatIsMissingIsRefused) {
    const std::string book =
        R"(<workbook xmlns:r="r"><sheets><sheet name="Manholes" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const std::string rels =
        R"(<Relationships><Relationship Id="rId1" Type="http://x/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
        R"(<Relationship Id="rId2" Type="http://x/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";
    const std::string sheet =
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>48.275</v></c></row></sheetData></worksheet>)";
    const std::string inlineSheet =
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>MH001</t></is></c><c r="B1"><v>48.275</v></c></row></sheetData></worksheet>)";
    const std::string sst = R"(<sst><si><t>MH001</t></si></sst>)";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> parts;
        bool reads;
    };
    const std::vector<Case> cases = {
        {"named and there",
         {{"xl/workbook.xml", book}, {"xl/_rels/workbook.xml.rels", rels}, {"xl/worksheets/sheet1.xml", sheet},
          {"xl/sharedStrings.xml", sst}},
         true},
        {"named and missing",
         {{"xl/workbook.xml", book}, {"xl/_rels/workbook.xml.rels", rels}, {"xl/worksheets/sheet1.xml", sheet}},
         false},
        {"not named, none there, inline texts",
         {{"xl/workbook.xml", R"(<workbook><sheets><sheet name="Manholes" sheetId="1"/></sheets></workbook>)"},
          {"xl/worksheets/sheet1.xml", inlineSheet}},
         true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("schedule.xlsx");
        test::writeZip(path, c.parts);
        Grid g(1);
        g.setText(1, 3, 3, "kept");
        const WorkbookResult r = importExcelBook(g, path);
        EXPECT_EQ(r.ok, c.reads) << c.what << ": " << r.message;
        if (c.reads) {
            EXPECT_EQ(g.text(1, 1, 1), "MH001") << c.what;
            EXPECT_EQ(g.text(1, 2, 1), "48.275") << c.what;
        } else {
            EXPECT_NE(r.message.find("shared strings part (xl/sharedStrings.xml) is missing"), std::string::npos)
                << r.message;
            EXPECT_EQ(g.text(1, 3, 3), "kept") << c.what;
        }
    }
}

}  // namespace
}  // namespace fluvanta
