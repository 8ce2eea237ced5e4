#pragma once
// Printing a list or grid as a report: a title block, the column headings and
// the rows of texts, laid out in columns across the page and paged down, on
// the current printer (one print job) or on a picture box (one page, as a
// preview).
//
// The road from a grid to paper:
//   PrintListView(grid ...)            collects the columns of the grid's
//     -> CollectPrintColumns           current sheet (title, width, texts)
//     -> Kyr_Grid_Print_Using_Dictionary   lays them out and prints them
// Callers that hold their rows as plain data build the columns with
// MakePrintColumns and call the printing routine directly.
//
// Page layout (all twips on the target, origin at the top left of the
// printable area, y down):
// - The page is the printable area of the target; on the printer it is also
//   held to gPageWidth x gPageHeight when those are set and smaller (a page
//   chosen in the printer set-up). Inside it a margin of kGridPrintMargin on
//   every side.
// - Every page repeats the title block and the column headings, and ends
//   with a footer "Page n of m" at the bottom right.
// - Title block: the title in the Title style, the heading and the date line
//   in the Heading style (an empty style falls back on the Report style,
//   bold). Each text is split into lines at CR LF (a lone CR or LF breaks a
//   line too; a final line break ends the last line and adds none). Within a
//   line: a TAB moves on to the next tab stop (every kGridPrintTabStop from
//   the left margin); character 3 centres the line; character 18 splits the
//   line, and what follows it is set flush with the right margin. Long plain
//   lines wrap at the margin.
// - The column headings (the columns' DisplayName lines) in the Report style,
//   bold, with a rule above and below; the rows in the Report style. Only
//   visible columns of positive width are printed, at their own widths;
//   columns wider together than the page are narrowed in proportion. A cell
//   text wider than its column wraps within the column, so nothing is cut
//   off; a row taller than a whole page goes on over the next page.
// - The footer in the Footer style (empty: the Report style).
// The Report style is what the rows are printed in; PrintListView sets it
// from the grid's font for the length of the print.
//
// Failure: a run-time error while a page is printed kills the print job (no
// part of the document is sent) and puts the target's scale, font and pen
// back before the error goes on to the caller.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/printing/PrintingState.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

class Canvas;
class Grid;


// The context the list printing hands to the error handler.
inline constexpr const char* kPrintListViewContext = "Printing ListView";
// The message when a list holds nothing to print.
inline constexpr const char* kNothingToPrint = "There is nothing to print.";

// Layout constants, twips.
inline constexpr double kGridPrintMargin = 567;    // 1 cm on every side
inline constexpr double kGridPrintTabStop = 720;   // half an inch
inline constexpr double kGridPrintCellPad = 60;    // inside each side of a cell

// One printable column.
class PrintColumn {
public:
    std::string Name;        // the column title
    std::string IndexKey;    // its key in the column collection ("0", "1", ...)
    std::int32_t Width = 1000;  // twips
    bool Visible = true;

    // Heading lines DisplayName(0) .. DisplayName(NoColRows - 1). Setting the
    // count makes the lines anew (earlier ones are dropped).
    std::int16_t NoColRows() const { return noColRows_; }
    void setNoColRows(std::int16_t n);
    // Reading or writing a heading line outside 0..NoColRows-1 raises error 9.
    const std::string& DisplayName(std::int32_t index) const;
    void setDisplayName(std::int32_t index, std::string text);

    // Values data(0) .. data(NoData). Setting NoData = n (n >= 0) makes n + 1
    // empty positions anew; a negative n is stored and the values kept.
    std::int32_t NoData() const { return noData_; }
    void setNoData(std::int32_t n);
    // Reading outside the values raises error 9. Writing past the end grows
    // the values to that index (the earlier ones kept); an empty text is
    // stored as a single blank " ".
    const std::string& data(std::int32_t index) const;
    void setData(std::int32_t index, std::string text);
    std::int32_t dataUpperBound() const { return std::int32_t(values_.size()) - 1; }

    // Writes values startpt..EndPt into `column` of a grid sheet, value
    // startpt at row TopRow and each next one a row further down: the column
    // is made CellWidth twips wide when Fit2Page, else Width; a value that is
    // not a number makes its cell a text cell; each row written is 225 twips
    // high. Nothing is written when EndPt < startpt; values outside the array
    // raise error 9.
    void FillGridCol(Grid& grid, int sheet, std::int32_t column, std::int32_t TopRow, std::int32_t startpt,
                     std::int32_t EndPt, std::int32_t CellWidth, bool Fit2Page) const;
    // Every value into `column` from row 1, width as above.
    void QuickFillGridCol(Grid& grid, int sheet, std::int32_t column, std::int32_t CellWidth,
                          bool Fit2Page) const;

private:
    std::int16_t noColRows_ = 0;
    std::int32_t noData_ = 0;
    std::vector<std::string> headings_ = std::vector<std::string>(1);
    std::vector<std::string> values_ = std::vector<std::string>(1);
};

// The column collection: each column under its IndexKey, in column order.
using PrintColumns = Dictionary<std::shared_ptr<PrintColumn>>;

// The columns of a sheet: columns 1..N (N = columnLimit when above 0, else
// the sheet's column count), each with its trimmed header text as Name and
// its one heading line, its width in twips, key c - 1, and the texts of rows
// 1..the sheet's row count (an empty cell as " "), in a collection of
// NoData = row count (one spare empty position at the end).
PrintColumns CollectPrintColumns(const Grid& grid, int sheet, std::int32_t columnLimit);

// Columns from plain data: titles[c], widths[c] (twips; a missing width is
// 1000) and rows[r][c] (a missing cell is empty).
PrintColumns MakePrintColumns(const std::vector<std::string>& titles, const std::vector<double>& widths,
                              const std::vector<std::vector<std::string>>& rows);

// What one print produced.
struct GridPrintResult {
    bool printed = false;  // at least one page was drawn
    int pages = 0;         // pages of the document
};

// Prints rows 0..rowCount-1 of the first colCount columns of the collection
// (see the layout above). box nullptr: the whole document on the current
// printer as one print job, ended with EndDoc. A picture box: page
// `pageOnBox` (1-based) drawn on it, the box's scale kept as it was.
// Nothing is printed, and printed is false, when there is no visible column
// or no row; a page too small for the title block, the headings and one
// line raises error 482 ("Printer error"). Run-time errors go to the caller
// after the print job has been killed. passOn is taken and not used.
GridPrintResult Kyr_Grid_Print_Using_Dictionary(const PrintColumns& columns, const std::string& title,
                                                const std::string& heading, const std::string& dateLine,
                                                std::int32_t rowCount, std::int32_t colCount,
                                                std::int32_t passOn = 0, Canvas* box = nullptr,
                                                int pageOnBox = 1);

// Prints the current sheet of a grid as a report (the history panel's
// print button). columnLimit 0 or less: every column. The Report style is
// the grid's font for the length of the print and is put back on every way
// out. Unless "use HPGL" of section "DTM report" in the suite's kyr.ini is
// true, the current printer's page size is measured first (gPageWidth,
// gPageHeight, twips per pixel; gPrinterSetUp set); with HPGL on, the page
// size chosen before stands and only limits the layout. (The suite sends its
// terrain reports to an HPGL plotter when that key is on; this program has
// no plotter output, so the report still goes to the current printer and
// the key changes nothing but the page size used.)
// An empty sheet, or one with no printable column, tells the user "There is
// nothing to print." and touches nothing else. Run-time errors go to
// `handler` (default: HandleError with "Printing ListView"): 0 runs the step
// again, 1 goes on, 2 leaves. A failed print never leaves a print job open.
// True when the document was printed.
bool PrintListView(const Grid& grid, std::int32_t ignored, const std::string& title, const std::string& heading,
                   const std::string& dateLine, std::int32_t passOn, std::int32_t columnLimit,
                   const ErrorTrap::Handler& handler = {});

// The text, unchanged (the banner drawing passes printed texts through it).
std::string CopyPrintText(const std::string& text, std::int32_t = 0, std::int32_t = 0);

// gPrinterSetUp back to false (tests).
void ResetListPrintingState();

}  // namespace fluvanta
