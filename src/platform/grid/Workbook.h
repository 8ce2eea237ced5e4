#pragma once
// Workbook files of the spreadsheet grid: saving sheets as an Excel workbook,
// reading Excel workbooks into sheets, and loading delimited text files.
//
//   * Saving writes the newer Excel format (.xlsx, through libxlsxwriter),
//     whatever the extension the user chose: cell texts, numbers (a text that
//     reads wholly as a plain decimal number is written as a number; "007",
//     "1:200", "+5" or "1E5" stay texts), sheet names, header rows, column
//     widths, hidden columns and rows, frozen columns and rows, spans, bold,
//     italic, fills, text colours, alignment and wrapping. The file is written
//     beside the target under a temporary name and renamed over it only when
//     complete: a failed save never damages an existing file.
//   * Reading takes the older format (.xls, BIFF through libfreexl) and the
//     newer one (.xlsx, through libzip and pugixml), told apart by the file's
//     signature, not by its name. Numbers become their plain text ("12",
//     "0.5", "400123.456": integers without a point, others to 15 significant
//     digits, "." as the decimal point whatever the locale); formulas give
//     their last computed value; booleans "TRUE"/"FALSE" (the older format's
//     reader gives "1"/"0"); dates stay as the workbook stores them (the newer
//     format keeps the day number, the older one gives "YYYY-MM-DD"). In the
//     newer format a number whose cell shows fixed decimals ("0", "0.00")
//     reads with those decimals, so a saved "12.50" reads back as "12.50".
//   * The delimited-text loader fills one sheet, one row per line.
//
// Text in the grid is Windows-1252; workbooks hold Unicode. Characters
// outside Windows-1252 read as "?" and are reported in the log.
//
// Failures never throw from the status-returning calls: they return a
// WorkbookResult with ok false and a message that names the file and the
// cause, and a reading failure leaves the grid as it was. The *OrRaise
// variants raise a RuntimeError carrying that message instead.
//
// Log files: every call takes a log file path, empty for none. Problems with
// the input (lines or cells that could not be taken as they are, characters
// that could not be kept, cells beyond the sheet's limits) are appended to
// it, one line each, after a line naming the file being read or written.
// Nothing is written to the log when there is nothing to report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

class Grid;

struct WorkbookResult {
    bool ok = true;
    std::string message;  // why it failed; empty on success
    int problems = 0;     // problems written (or that would be written) to the log
    explicit operator bool() const { return ok; }
};

// ---- Saving ---------------------------------------------------------------

struct WorkbookSaveOptions {
    // Grid sheet numbers to save, in this order; empty saves every sheet.
    std::vector<int> sheets;
    // The column header rows (when shown and holding any text) become the
    // first rows of each worksheet.
    bool colHeaders = true;
    // The row-header column becomes the first column of each worksheet.
    bool rowHeaders = false;
    std::string logFile;
};

// Saves sheets of `grid` as an .xlsx workbook at `path`.
WorkbookResult saveExcelWorkbook(const Grid& grid, const std::string& path,
                                 const WorkbookSaveOptions& options = {});
// The same; raises RuntimeError(err::PathFileAccess, message, "Workbook") on
// failure.
void saveExcelWorkbookOrRaise(const Grid& grid, const std::string& path,
                              const WorkbookSaveOptions& options = {});

// ---- Workbook tests -------------------------------------------------------

// An older-format workbook: an OLE2 compound file (D0 CF 11 E0 A1 B1 1A E1)
// that libfreexl can open. False for a missing or unreadable file.
bool isExcelFile(const std::string& path);
// A newer-format workbook: a ZIP archive holding xl/workbook.xml.
bool isExcel2007File(const std::string& path);

enum class WorkbookFormat { None, Xls, Xlsx };
WorkbookFormat workbookFormat(const std::string& path);

// ---- Reading --------------------------------------------------------------

// The sheet names of a workbook, in workbook order (empty when the file
// cannot be read; see the result).
WorkbookResult readWorkbookSheetNames(const std::string& path, std::vector<std::string>& names);

// Which worksheet of a workbook: by 1-based position, or by name (compared
// without regard to case).
struct WorkbookSheetRef {
    int index = 1;
    std::string name;  // used when not empty
    static WorkbookSheetRef at(int i) { return {i, {}}; }
    static WorkbookSheetRef named(std::string n) { return {0, std::move(n)}; }
};

// Reads one worksheet into grid sheet `sheet`. The sheet's cell texts are
// emptied first (header texts, formats and widths stay); its row and column
// counts grow to hold the worksheet and never shrink; cell (1,1) of the
// worksheet lands on grid cell (1,1). With renameSheet the grid sheet takes
// the worksheet's name.
WorkbookResult readExcelSheet(Grid& grid, int sheet, const std::string& path, const WorkbookSheetRef& which,
                              const std::string& logFile = {}, bool renameSheet = false);

// Imports a whole workbook (either format): the grid gets as many sheets as
// the workbook (at least one), named as its worksheets, each filled as
// readExcelSheet does. Nothing changes when the file cannot be read.
WorkbookResult importExcelBook(Grid& grid, const std::string& path, const std::string& logFile = {});
void importExcelBookOrRaise(Grid& grid, const std::string& path, const std::string& logFile = {});

// Opens a newer-format workbook the way the import windows ask for it:
// sheetIndex and excelSheetIndex both -1 import every worksheet (as
// importExcelBook); otherwise worksheet excelSheetIndex (0-based, -1 = the
// first) is read into grid sheet sheetIndex (0-based, -1 = the addressed
// sheet of the grid's pointers). A password cannot be honoured: encrypted
// workbooks are refused with a message. Reads older-format files too.
WorkbookResult openExcel2007File(Grid& grid, const std::string& path, const std::string& password,
                                 int sheetIndex, int excelSheetIndex, const std::string& logFile = {});

// ---- Delimited text -------------------------------------------------------

// Load options: bits, combined as the callers pass them.
namespace textload {
constexpr unsigned kReplace = 0;         // empty the sheet's cells (texts and cell formats) first
constexpr unsigned kColHeaders = 1;      // the first line fills the (last) column header row
constexpr unsigned kRowHeaders = 2;      // the first field of each line fills the row-header column
constexpr unsigned kClearDataOnly = 4;   // empty only the cell texts; formats and header texts stay
constexpr unsigned kAppend = 8;          // keep every cell; rows go below the last row holding data
}  // namespace textload

// The most rows and columns a load or a workbook read fills (the limits of
// an Excel worksheet); lines and cells beyond them are logged and dropped.
namespace workbook_limits {
constexpr std::int32_t kMaxRows = 1048576;
constexpr std::int32_t kMaxCols = 16384;
constexpr std::size_t kMaxCellText = 32767;  // characters a cell holds
}  // namespace workbook_limits

// Loads a delimited text file into grid sheet `sheet`, one row per line.
//   cellDelimiter   the quote that may surround a field ("" means the double
//                   quote). A field that starts with it runs to the next
//                   single one; a doubled quote inside stands for one. A
//                   quote elsewhere in a field is kept as text.
//   colDelimiter    separates fields; "" puts each whole line in column 1.
//                   A single blank " " treats a run of blanks as one
//                   separator and ignores blanks at the line's ends.
//   rowDelimiter    ends a line; "", CR, LF or CR LF each accept any of CR LF,
//                   LF and CR; any other text is matched exactly.
//   loadOption      textload bits.
// Empty lines give empty rows (a final line end adds no row). The sheet's row
// and column counts grow as needed and never shrink. An unterminated quote,
// or text after a closing quote, is logged and the line still loads as well
// as it can. A missing or unreadable file loads nothing and leaves the sheet
// as it was.
WorkbookResult loadTextFile(Grid& grid, int sheet, const std::string& path, std::string_view cellDelimiter,
                            std::string_view colDelimiter, std::string_view rowDelimiter,
                            unsigned loadOption, const std::string& logFile = {});

// ---- Helpers shared with callers --------------------------------------------

// True when `text` reads wholly as a plain decimal number that a workbook
// can hold without changing how it reads: an optional "-", digits with no
// leading zero (other than a lone "0" before the point), an optional point
// with at least one digit after it, at most 15 significant digits. Sets
// `value` when true.
bool textIsWorkbookNumber(std::string_view text, double& value);

// The plain text of a number read from a workbook: integers (|v| < 1e15)
// without a point, others to 15 significant digits; "." as the point.
std::string workbookNumberText(double v);

}  // namespace fluvanta
