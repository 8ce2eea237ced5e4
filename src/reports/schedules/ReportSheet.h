#pragma once
// Writing the sheets of the grid reports (schedules, measure report): the
// header block, title rows, and the cells of the rows.
//
// Cells. Text cells hold their text as written. Number cells show three
// decimals: their text is the value with three decimals ("-999.000"), which
// is also what reads back (GetReportModelLevel) and what a saved workbook
// holds as a number. A value "formatted with the number format" is first
// turned into text with gNumberFormat, then shown with three decimals (with
// "0.00", 1.2345 shows 1.230). A level of -999 is shown on red.
//
// Title rows are bold, centred both ways, wrapped where asked, framed by a
// solid black outline, and as tall as their tallest title needs.
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {
class Grid;
struct CellFormat;
}

namespace fluvanta::reports {

// The red of a missing level and the orange of a row that raised an error.
inline constexpr std::int32_t kMissingLevelRed = 0x0000FF;      // RGB(255, 0, 0)
inline constexpr std::int32_t kErrorRowOrange = 0x00A5FF;       // RGB(255, 165, 0)
inline constexpr std::int32_t kWhiteBackground = 0xFFFFFF;
// The rows above a report sheet's data rows: the header block (1 to 6) and
// the title rows (7 and 8), which stay in view.
inline constexpr std::int32_t kReportFrozenRows = 8;
// One character of a column width, twips (the width the grid's texts are
// fitted with takes two more).
inline constexpr double kCharacterWidthTwips = 120;
// A level that is not known.
inline constexpr double kMissingLevel = -999.0;

// One line of a header block: its text and whether it is bold.
struct HeaderLine {
    std::string text;
    bool bold = true;
};

// The six-row block at the top of a report sheet: the sheet made current
// and shown, 8 rows frozen, named "Nodes" (sheet 1) or "Pipes", grid lines
// hidden, every cell a static text cell; column 1 rows 1 to 5 joined into the
// picture cell of the small logo, column 1 made twice as wide; `left` lines
// in column 2 from row 2 on and `right` lines in column 8 from row 2 on, each
// joined over six columns.
void WriteSheetHeaderBlock(Grid& report, int sheet, const std::vector<HeaderLine>& left,
                           const std::vector<HeaderLine>& right);

// What a column of the data rows holds.
enum class CellKind { Text, Number };

class ReportSheet {
public:
    ReportSheet(Grid& grid, int sheet) : g_(grid), sheet_(sheet) {}

    // The data rows' cells, column by column from 1: every cell centred,
    // text cells static, number cells showing three decimals. formatDataRow
    // gives a row these formats (one row format kept for all the rows).
    void setRowKinds(const std::vector<CellKind>& kinds);
    void formatDataRow(std::int32_t row);
    // Writing into a row so formatted: the text, or the value as a number
    // cell shows it.
    void put(std::int32_t col, std::int32_t row, const std::string& text);
    void putNumber(std::int32_t col, std::int32_t row, double value);
    void putFormatted(std::int32_t col, std::int32_t row, double value);
    void putLevel(std::int32_t col, std::int32_t row, double value);
    Grid& grid() { return g_; }
    int sheet() const { return sheet_; }

    // A centred static text cell.
    void text(std::int32_t col, std::int32_t row, const std::string& text);
    // A centred number cell showing three decimals.
    void number(std::int32_t col, std::int32_t row, double value);
    // The value formatted with gNumberFormat first.
    void formatted(std::int32_t col, std::int32_t row, double value);
    // A level: a number cell, on red when it is -999.
    void level(std::int32_t col, std::int32_t row, double value);
    void background(std::int32_t col, std::int32_t row, std::int32_t colour);

    // The title row: each title bold, not underlined; every cell centred
    // both ways; wrapped where `wrap` says (one flag per title); an outline
    // round columns 1..lastCol; the row as tall as its tallest title.
    void titleRow(std::int32_t row, const std::vector<std::string>& titles, const std::vector<bool>& wrap,
                  std::int32_t lastCol);
    // A bold centred group title spanning columns first..last.
    void groupTitle(std::int32_t row, std::int32_t first, std::int32_t last, const std::string& title);
    // The row's height set to what its tallest (wrapped) text needs.
    void fitRowHeight(std::int32_t row);
    // A row's cells from column 1 to the sheet's last column on a colour.
    void paintRow(std::int32_t row, std::int32_t colour);
    // The sheet's row and column counts cut to the last row and column that
    // hold data; cell (1, 1) made the active cell.
    void finish();

    // The lines a text takes in a wrapping cell of this width (twips),
    // broken between words as the grid breaks them.
    double WrappedLineCount(const std::string& line, double width, const CellFormat& format) const;

private:
    Grid& g_;
    int sheet_;
    int rowFormat_ = 0;
};

// The text of a value formatted with the worksheets' number format and read
// back as the number it shows.
double ValueInNumberFormat(double value);

}  // namespace fluvanta::reports
