#pragma once
// The spreadsheet grid: a headless model of a workbook of numbered sheets of
// text cells, with the formats, cursor, selection, search, sort, clipboard
// text and user events that the worksheets, the library editor, the report
// grids and the import windows rely on. The Qt view draws it and feeds the
// user's actions back through the user* entry points; workbook readers and
// writers fill and read it through the same calls as the program's logic.
//
// Addressing (all numbers 1-based, 32-bit):
//   sheet   1..sheetCount()
//   col     1..maxCols(sheet);  0 = the row-header column;  -1 = every column
//   row     1..maxRows(sheet);  -1 = every row
//           kHeaderRow1 (-1000) = the first column-header row,
//           kHeaderRow2 (-999)  = the second (when the sheet has two),
//           0 = the title row, i.e. the sheet's LAST header row
//             (-1000 with one header row, -999 with two).
// Reading outside the sheet gives the empty text and default formats; writing
// outside it is ignored, as the control did. Nothing here throws for a bad
// address.
//
// Text is bytes as the files hold them (Windows-1252). "Without regard to
// case" folds through EqualsNoCase/UCase of platform/runtime/Text.h.
//
// Widths and heights are in twips (1/1440 inch); that is the grid's width
// unit, so colWidthToTwips() is the identity. The default column width is
// 1000, the default row height 255.
//
// Colours are 32-bit with red in the low byte (RGB(r,g,b) = r | g<<8 | b<<16).
//
// Events: programmatic calls (setText, setActiveSheet, setActiveCell ...)
// raise NO user event, as the control did not (code that writes a cell does
// not re-enter its own change handler). The view reports the user's actions
// through the user* entry points, which raise the events of GridEvents in the
// order the control raised them. Every change of data, format or layout is
// also reported to listeners (addListener) for repainting and caches; while
// ReDraw is off those reports are merged and delivered when it goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/CellView.h"
#include "platform/grid/StoredText.h"

namespace fluvanta {

namespace grid {
constexpr std::int32_t kAll = -1;            // every row or every column
constexpr std::int32_t kHeaderRow1 = -1000;  // first column-header row
constexpr std::int32_t kHeaderRow2 = -999;   // second column-header row
constexpr std::int32_t kTitleRow = 0;        // the sheet's last header row
constexpr std::int32_t kRowHeaderCol = 0;    // the row-header column
constexpr double kDefaultColWidth = 1000.0;  // twips
constexpr double kDefaultRowHeight = 255.0;  // twips
constexpr std::int32_t kDefaultMaxRows = 500;
constexpr std::int32_t kDefaultMaxCols = 500;
constexpr std::int32_t kMaxHeaderRows = 2;
}  // namespace grid

// RGB(r, g, b) with red in the low byte.
constexpr std::int32_t Rgb(int r, int g, int b) {
    return static_cast<std::int32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Cell kinds, numbered as the program's callers pass them.
enum class CellType : std::int8_t {
    Edit = 1,       // editable text, any characters, no case change
    Masked = 4,     // text typed through an input mask (mask(), pattern)
    Static = 5,     // shown, not editable
    Button = 7,
    ComboBox = 8,   // drop-down list; items in comboList(), TAB-separated;
                    // with comboEditable any text may be typed as well
    Picture = 9,
    CheckBox = 10,  // text "1" ticked, "0" or empty not
    Number = 13,    // number with decimals() places
};

enum class HAlign : std::int8_t { Left = 0, Right = 1, Centre = 2 };

// A rectangle of cells; -1 in col/col2 (row/row2) means every column (row).
// Either pair may be reversed; normalised() orders them.
struct CellRange {
    std::int32_t col = 1, row = 1, col2 = 1, row2 = 1;

    static CellRange cell(std::int32_t c, std::int32_t r) { return {c, r, c, r}; }
    static CellRange block(std::int32_t c, std::int32_t r, std::int32_t c2, std::int32_t r2) {
        return {c, r, c2, r2};
    }
    static CellRange column(std::int32_t c) { return {c, grid::kAll, c, grid::kAll}; }
    static CellRange columns(std::int32_t c, std::int32_t c2) { return {c, grid::kAll, c2, grid::kAll}; }
    static CellRange rowOf(std::int32_t r) { return {grid::kAll, r, grid::kAll, r}; }
    static CellRange rows(std::int32_t r, std::int32_t r2) { return {grid::kAll, r, grid::kAll, r2}; }
    static CellRange all() { return {grid::kAll, grid::kAll, grid::kAll, grid::kAll}; }

    bool allCols() const { return col == grid::kAll || col2 == grid::kAll; }
    bool allRows() const { return row == grid::kAll || row2 == grid::kAll; }
    CellRange normalised() const;
    bool operator==(const CellRange&) const = default;
};

// The resolved format of one cell (cell over row over column over sheet).
struct CellFormat {
    CellType type = CellType::Edit;
    std::int8_t decimals = 2;          // Number cells
    HAlign hAlign = HAlign::Left;
    bool locked = false;               // effective only while the sheet is protected
    bool bold = false;
    bool italic = false;
    bool wrap = false;
    std::int32_t backColor = Rgb(255, 255, 255);
    std::int32_t foreColor = Rgb(0, 0, 0);
    float fontSize = 8.25f;
    std::string fontName = "MS Sans Serif";
    std::string comboList;             // ComboBox items joined by TAB
    bool comboEditable = false;        // ComboBox: text may be typed, not only picked
    std::string mask;                  // Masked input mask
    std::string buttonText;            // Button caption
    bool operator==(const CellFormat&) const = default;
};

// The formats a row format gives a run of columns (first..last) of a row;
// fields left empty are not set. See Grid::formatRow.
struct RowFormatBlock {
    std::int32_t first = 0, last = 0;
    std::optional<CellType> type;
    std::optional<HAlign> align;
    std::optional<int> decimals;        // set clamped to 0..15, as setDecimals does
    std::optional<std::int32_t> backColor;
    std::string_view mask;              // an input mask (text that outlives the grid)
    bool operator==(const RowFormatBlock&) const = default;
};

// One span: the cells (col..col+cols-1, row..row+rows-1) show as one, with
// the text and format of the anchor (col, row). Header rows may span too.
struct CellSpan {
    std::int32_t col = 0, row = 0, cols = 1, rows = 1;
    bool operator==(const CellSpan&) const = default;
};

// A solid outline round a block of cells (the report grids frame their
// title rows), in a colour.
struct CellOutline {
    CellRange block;
    std::int32_t colour = 0;
    bool operator==(const CellOutline&) const = default;
};

// A picture shown in a cell: the bytes of an encoded picture file (PNG,
// JPEG or BMP), shared, not copied.
using CellPictureBytes = std::shared_ptr<const std::vector<std::uint8_t>>;
struct CellPicture {
    std::int32_t col = 0, row = 0;
    CellPictureBytes bytes;
};

// Search options of searchCol/searchRow. None: the whole text must equal the
// key without regard to case.
enum SearchFlags : unsigned {
    kSearchNone = 0,
    kSearchPartial = 1,        // the cell's text contains the key
    kSearchCaseSensitive = 2,  // case counts
};

enum class SortOrder : std::int8_t { None = 0, Ascending = 1, Descending = 2 };
struct SortKey {
    std::int32_t col = 1;  // for a sort by rows: the key column
    SortOrder order = SortOrder::Ascending;
};

// The addressing pointers (the control's Sheet, Col, Row, Col2, Row2 and
// BlockMode). Plain state: cell calls take their address explicitly, the
// pointers exist for the procedures that read and restore them.
struct GridPointers {
    std::int32_t sheet = 1, col = 1, row = 1, col2 = 1, row2 = 1;
    bool blockMode = false;
    bool operator==(const GridPointers&) const = default;
};

// What changed, for listeners. `what` is a set of Change bits; `range` is the
// bounding rectangle of the changed cells (CellRange::all() for whole-sheet
// or structural changes); sheet 0 means the workbook (sheet count, names).
struct GridChange {
    enum : unsigned {
        Text = 1,        // cell texts (header texts included)
        Format = 2,      // cell formats, spans, widths, heights, hidden
        Structure = 4,   // rows/cols inserted, deleted, sorted; counts changed
        Sheets = 8,      // sheet count, names, visibility
        Cursor = 16,     // active sheet or cell, selection, edit mode
        Repaint = 32,    // refresh() asked for a repaint
    };
    unsigned what = 0;
    std::int32_t sheet = 0;
    CellRange range = CellRange::all();
};

// User events, raised only by the user* entry points (the view) with the
// arguments the handlers read. Handlers run synchronously; a `cancel` or a
// key code set to 0 refuses the action.
struct GridEvents {
    // Just before a cell of the active sheet enters edit mode. action: 0 by
    // mouse or F2, 1 by Enter, 2 by typing a character (the typed text
    // replaces the old). Cancel keeps the cell out of edit mode.
    std::function<void(std::int32_t col, std::int32_t row, int action, bool& cancel)> beforeEditMode;
    // mode 1: the cell entered edit mode; mode 0: it left it. changeMade: the
    // edit changed the text (already stored when mode 0 is raised).
    std::function<void(std::int32_t col, std::int32_t row, int mode, bool changeMade)> editMode;
    // After an edit by the user changed a cell's text (after editMode 0).
    std::function<void(std::int32_t col, std::int32_t row)> change;
    // The active cell is about to move; newCol/newRow are -1 when the cursor
    // leaves the grid. Cancel keeps it where it is.
    std::function<void(std::int32_t col, std::int32_t row, std::int32_t newCol, std::int32_t newRow,
                       bool& cancel)>
        leaveCell;
    // row < 1 is a header cell (the header row's own number), col 0 the row header.
    std::function<void(std::int32_t col, std::int32_t row)> click;
    std::function<void(std::int32_t col, std::int32_t row)> dblClick;
    // clickType 0 single, 1 double; x, y in twips inside the grid.
    std::function<void(int clickType, std::int32_t col, std::int32_t row, int x, int y)> rightClick;
    // Windows key codes (13 Enter, 39 Right, 40 Down, 46 Delete ...); shift
    // bits 1 Shift, 2 Ctrl, 4 Alt. Setting keyCode to 0 swallows the key.
    std::function<void(int& keyCode, int shift)> keyDown;
    std::function<void(int& keyAscii)> keyPress;
    // The user chose another sheet tab.
    std::function<void(int oldSheet, int newSheet)> sheetChanged;
    // The choice of a drop-down list cell changed while the user edits it.
    std::function<void(std::int32_t col, std::int32_t row)> comboSelChange;
    // A button cell was pressed.
    std::function<void(std::int32_t col, std::int32_t row)> buttonClicked;
};

class Grid {
public:
    // A grid with `sheetCount` empty sheets named "Sheet1", "Sheet2", ...
    explicit Grid(int sheetCount = 1);
    // The same with sheets of `rows` rows and `cols` columns rather than the
    // default 500 by 500, for a caller that sizes every sheet itself before
    // use: the default rows and columns would only be made to be cut away.
    Grid(int sheetCount, std::int32_t rows, std::int32_t cols);
    ~Grid();
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // ---- Sheets -----------------------------------------------------------
    int sheetCount() const;
    // Grows with empty sheets or drops the last sheets with their cells.
    void setSheetCount(int n);
    const std::string& sheetName(int sheet) const;
    void setSheetName(int sheet, std::string name);
    bool sheetVisible(int sheet) const;
    void setSheetVisible(int sheet, bool visible);

    // Size. Setting a count grows with empty rows/columns or removes those
    // beyond it with their cells and formats; 0 removes every cell, format
    // and span of the data area (header texts beyond the count go too).
    std::int32_t maxRows(int sheet) const;
    void setMaxRows(int sheet, std::int32_t rows);
    std::int32_t maxCols(int sheet) const;
    void setMaxCols(int sheet, std::int32_t cols);
    // The last row (column) holding any non-empty text, 0 when none. Header
    // rows and the row-header column do not count.
    std::int32_t dataRowCnt(int sheet) const;
    std::int32_t dataColCnt(int sheet) const;

    // Column header rows: 1 or 2 (addressed as kHeaderRow1, kHeaderRow2).
    int colHeaderRows(int sheet) const;
    void setColHeaderRows(int sheet, int rows);
    bool colHeadersShown(int sheet) const;
    void setColHeadersShown(int sheet, bool shown);
    bool rowHeadersShown(int sheet) const;
    void setRowHeadersShown(int sheet, bool shown);

    // ---- Cell text --------------------------------------------------------
    // The text of a cell; header rows and the row-header column included.
    // The text stays valid until the next change of the grid.
    CellView text(int sheet, std::int32_t col, std::int32_t row) const;
    // The texts of a row by column (index 0 the row header) as far as its
    // last written column; columns beyond the span are empty. For readers of
    // whole rows; valid until the next change of the grid. Empty for a row
    // outside the sheet.
    std::span<const StoredText> rowTexts(int sheet, std::int32_t row) const;
    // A hint for a pass down a sheet, row by row: the texts of row `row` are
    // brought towards the processor's cache, and the row `row` + `ahead`
    // itself, so that the pass need not wait for memory when it gets there
    // (call it a row or two ahead of the pass). Nothing changes; rows
    // outside the data are passed over.
    void prefetchRow(int sheet, std::int32_t row, std::int32_t ahead = 1) const;
    // A hint for a pass that fills rows and then writes more texts into
    // them: rows given their first texts from now on have room for texts up
    // to column `col` (at most the sheet's last), so that the later texts
    // take no new room. Nothing any read gives changes.
    void reserveRowWidth(int sheet, std::int32_t col);
    // Programmatic write: no user event. A whole row or column (-1) sets each
    // cell. Writes outside the sheet are ignored.
    void setText(int sheet, std::int32_t col, std::int32_t row, std::string_view text);
    // setText when the cell's text differs from `text`; true when it did.
    // A cell already holding the text is left alone and nothing is reported.
    bool replaceText(int sheet, std::int32_t col, std::int32_t row, std::string_view text);
    // replaceText for a cell inside the sheet (a data row up to maxRows, a
    // column 1..maxCols): Written or Same; Outside, and nothing done, for
    // any other cell.
    enum class Put : std::int8_t { Outside, Same, Written };
    Put replaceInsideText(int sheet, std::int32_t col, std::int32_t row, std::string_view text);
    // setText for several cells of one row, in the given order, with one
    // notice of the change for the columns written (for readers filling a
    // sheet row by row).
    struct CellText {
        std::int32_t col = 0;
        std::string_view text;
    };
    void setRowTexts(int sheet, std::int32_t row, std::span<const CellText> cells);
    // replaceText for several cells of one data row, in the given order
    // (the later of two texts for one column wins), with one notice of the
    // change for the columns written and none when no cell changed. Columns
    // outside 1..maxCols are left alone. Returns the number of texts written.
    int replaceRowTexts(int sheet, std::int32_t row, std::span<const CellText> cells);
    // The cell's value as the leading number of its text (0 when none).
    double value(int sheet, std::int32_t col, std::int32_t row) const;
    // Empties the cells of a range; with dataOnly false their cell formats,
    // tags, formulas and spans go too.
    void clearRange(int sheet, const CellRange& range, bool dataOnly = true);

    // ---- Formats ----------------------------------------------------------
    // Each setter applies to a range. A whole sheet (-1,-1), column (c,-1)
    // or row (-1,r) stores the setting once, so later rows and columns get it,
    // and drops the same setting from the finer levels inside the range: the
    // last setting made wins. A block sets each of its cells.
    CellFormat format(int sheet, std::int32_t col, std::int32_t row) const;
    void setCellType(int sheet, const CellRange& r, CellType type);
    CellType cellType(int sheet, std::int32_t col, std::int32_t row) const;
    void setDecimals(int sheet, const CellRange& r, int places);
    int decimals(int sheet, std::int32_t col, std::int32_t row) const;
    void setComboList(int sheet, const CellRange& r, std::string_view tabSeparatedItems);
    std::string comboList(int sheet, std::int32_t col, std::int32_t row) const;
    // A ComboBox cell whose text may also be typed (the list then completes
    // what is typed); otherwise only an item of the list can be chosen.
    void setComboEditable(int sheet, const CellRange& r, bool editable);
    void setMask(int sheet, const CellRange& r, std::string_view mask);
    void setButtonText(int sheet, const CellRange& r, std::string_view caption);
    void setHAlign(int sheet, const CellRange& r, HAlign align);
    HAlign hAlign(int sheet, std::int32_t col, std::int32_t row) const;
    void setLocked(int sheet, const CellRange& r, bool locked);
    bool locked(int sheet, std::int32_t col, std::int32_t row) const;
    // Whether locked() holds for a cell of the row at any of the columns,
    // the row looked up once.
    bool anyLocked(int sheet, std::int32_t row, std::span<const std::int32_t> cols) const;
    void setBackColor(int sheet, const CellRange& r, std::int32_t colour);
    std::int32_t backColor(int sheet, std::int32_t col, std::int32_t row) const;
    void setForeColor(int sheet, const CellRange& r, std::int32_t colour);
    std::int32_t foreColor(int sheet, std::int32_t col, std::int32_t row) const;
    void setFontBold(int sheet, const CellRange& r, bool bold);
    bool fontBold(int sheet, std::int32_t col, std::int32_t row) const;
    void setFontItalic(int sheet, const CellRange& r, bool italic);
    void setFont(int sheet, const CellRange& r, std::string_view name, float size);
    void setWrap(int sheet, const CellRange& r, bool wrap);
    // Of one cell, each of the type, alignment and back colour given that
    // the cell does not show already is set: what reading each and setting
    // the ones that differ does (cellType and setCellType, hAlign and
    // setHAlign, backColor and setBackColor, in that order), with one look-up
    // of the cell and one notice of the change.
    void showCellFormats(int sheet, std::int32_t col, std::int32_t row, std::optional<CellType> type,
                         std::optional<HAlign> align, std::optional<std::int32_t> backColor);
    // showCellFormats for several cells of one row, in the given order: the
    // cells end with the same formats and the same notices are given, one
    // for each cell that changed. Rows formatted alike and shown alike (the
    // rows of a recalculated sheet) are worked out once for all of them.
    struct CellShow {
        std::int32_t col = 0;
        std::optional<CellType> type;
        std::optional<HAlign> align;
        std::optional<std::int32_t> backColor;
    };
    void showRowCellFormats(int sheet, std::int32_t row, std::span<const CellShow> cells);
    // The colour shown for every locked cell of a protected sheet.
    std::int32_t lockBackColor(int sheet) const;
    void setLockBackColor(int sheet, std::int32_t colour);
    bool protect(int sheet) const;
    void setProtect(int sheet, bool on);
    // Locked (and protected) or static: the user cannot edit the cell.
    bool editable(int sheet, std::int32_t col, std::int32_t row) const;
    // The colour the view paints: the lock colour for a locked cell of a
    // protected sheet, else backColor.
    std::int32_t shownBackColor(int sheet, std::int32_t col, std::int32_t row) const;

    // Formats a data row by a row format: block by block, in order, a block
    // whose cells all show its settings already is left as it is, any other
    // block gets its settings on each of its cells (those beyond the column
    // count are read as default cells and not set), and a block with a mask
    // is set on every call. Blocks with a column below 1 or first > last are
    // passed over. Only the cells' own formats change, as the setters do.
    //
    // The cell formats a row format gives a row are kept once for all the
    // rows formatted with it, and a row keeps only the cells where its own
    // formats differ (orange marks, locks): formatting a row already
    // formatted costs next to nothing. Formats read back, copied, moved and
    // sorted exactly as if each block had been set cell by cell.
    void formatRow(int sheet, std::int32_t row, const std::vector<RowFormatBlock>& blocks);
    // The same blocks held by the grid for many rows: an id (1, 2, ...) for
    // the sheet, the same id for the same blocks; 0 for no sheet.
    int rowFormatId(int sheet, const std::vector<RowFormatBlock>& blocks);
    void formatRow(int sheet, std::int32_t row, int rowFormatId);
    // The same for each of the rows first .. last (a sheet just read).
    void formatRows(int sheet, std::int32_t first, std::int32_t last, int rowFormatId);

    // A text kept with each cell, not shown.
    const std::string& cellTag(int sheet, std::int32_t col, std::int32_t row) const;
    void setCellTag(int sheet, std::int32_t col, std::int32_t row, std::string_view tag);
    // An integer kept with each row, returned unchanged (moves with the row).
    std::int32_t rowItemData(int sheet, std::int32_t row) const;
    void setRowItemData(int sheet, std::int32_t row, std::int32_t data);

    // ---- Spans ------------------------------------------------------------
    // Adds a span; spans it overlaps are removed first.
    void addCellSpan(int sheet, std::int32_t col, std::int32_t row, std::int32_t cols, std::int32_t rows);
    // Removes the span anchored at or covering (col, row).
    void removeCellSpan(int sheet, std::int32_t col, std::int32_t row);
    // The span covering (col, row), if any.
    std::optional<CellSpan> cellSpan(int sheet, std::int32_t col, std::int32_t row) const;
    std::vector<CellSpan> spans(int sheet) const;

    // ---- Decorations of report grids ---------------------------------------
    // Grid lines between cells (shown on a new sheet).
    bool gridLinesShown(int sheet) const;
    void setGridLinesShown(int sheet, bool shown);
    // Outlines drawn round blocks, in the order added; they stay until the
    // sheet is removed or clearOutlines.
    void addOutline(int sheet, const CellRange& block, std::int32_t colour = 0);
    std::vector<CellOutline> outlines(int sheet) const;
    void clearOutlines(int sheet);
    // The picture of a cell (a Picture cell); null bytes remove it. A span
    // anchored at the cell shows it over the whole span.
    void setCellPicture(int sheet, std::int32_t col, std::int32_t row, CellPictureBytes bytes);
    CellPictureBytes cellPicture(int sheet, std::int32_t col, std::int32_t row) const;
    std::vector<CellPicture> cellPictures(int sheet) const;

    // ---- Columns and rows -------------------------------------------------
    // Column width in twips; col -1 sets every column.
    double colWidth(int sheet, std::int32_t col) const;
    void setColWidth(int sheet, std::int32_t col, double twips);
    static double colWidthToTwips(double width) { return width; }
    static double twipsToColWidth(double twips) { return twips; }
    // The width (twips) the widest text of a column needs, header rows
    // included, through the text measure (installed by the view; a default
    // of 100 twips per character otherwise).
    double maxTextColWidth(int sheet, std::int32_t col) const;
    using TextMeasure = std::function<double(std::string_view text, const CellFormat& fmt)>;
    void setTextMeasure(TextMeasure measure);
    // The width (twips) one line of text needs in a format, through the same
    // measure.
    double measureText(std::string_view text, const CellFormat& fmt) const;
    bool colHidden(int sheet, std::int32_t col) const;
    void setColHidden(int sheet, std::int32_t col, bool hidden);
    std::int32_t colsFrozen(int sheet) const;
    void setColsFrozen(int sheet, std::int32_t n);
    std::int32_t rowsFrozen(int sheet) const;
    void setRowsFrozen(int sheet, std::int32_t n);
    // Row height in twips; row -1 sets every row, header rows addressable.
    double rowHeight(int sheet, std::int32_t row) const;
    void setRowHeight(int sheet, std::int32_t row, double twips);
    bool rowHidden(int sheet, std::int32_t row) const;
    void setRowHidden(int sheet, std::int32_t row, bool hidden);

    // Insert n empty columns (rows) before `at`; the columns (rows) from `at`
    // on move right (down) with their cells, titles, formats and spans. The
    // count stays, so the last ones fall off, except that the count grows
    // rather than drop a column (row) that holds text.
    void insertCols(int sheet, std::int32_t at, std::int32_t n);
    void insertRows(int sheet, std::int32_t at, std::int32_t n);
    // Delete n columns (rows) from `at`; the rest move left (up) and empty
    // ones appear at the end: the count stays (callers lower it).
    void deleteCols(int sheet, std::int32_t at, std::int32_t n);
    void deleteRows(int sheet, std::int32_t at, std::int32_t n);
    // Deletes the given rows (any order; duplicates and rows outside the
    // sheet ignored) in one pass: the result of deleting each, bottom up,
    // with deleteRows, at a cost linear in the sheet however scattered the
    // rows are. The count stays (callers lower it).
    void deleteRowSet(int sheet, std::vector<std::int32_t> rows);
    // Move n columns from `from` so that they stand before column `to`
    // (numbered before the move), cells, titles, formats and spans with them.
    void moveCols(int sheet, std::int32_t from, std::int32_t n, std::int32_t to);
    // Copy (or move, emptying the source) a block of texts and cell formats
    // so that its top-left cell lands on (destCol, destRow).
    void copyRange(int sheet, const CellRange& src, std::int32_t destCol, std::int32_t destRow);
    void moveRange(int sheet, const CellRange& src, std::int32_t destCol, std::int32_t destRow);

    // ---- Search and sort --------------------------------------------------
    // The first row r with afterRow < r <= toRow (toRow -1: the row count)
    // whose cell in `col` matches `key` (see SearchFlags), the first from the
    // top; -1 when none. A whole-text, case-blind search is answered from a
    // per-column index kept correct under every change.
    std::int32_t searchCol(int sheet, std::int32_t col, std::int32_t afterRow, std::int32_t toRow,
                           std::string_view key, unsigned flags = kSearchNone) const;
    // Every row whose cell in `col` equals `key` without regard to case, in
    // ascending order, appended to `rows` in one index look-up (as many
    // searchCol calls, each after the row found, would give them). An empty
    // key or a column below 1 appends nothing.
    void searchColAll(int sheet, std::int32_t col, std::string_view key, std::vector<std::int32_t>& rows) const;
    // Whether no two rows of the column hold the same text without regard
    // to case (empty cells aside), answered from the column's index; the
    // texts of rows that share an index key are compared, so that texts
    // that merely share the key count as different.
    bool colTextsDistinct(int sheet, std::int32_t col) const;
    // How many data rows hold a text in the column (kept as texts are
    // written: no cell is read). 0 for a column outside the sheet.
    std::int32_t colTextCount(int sheet, std::int32_t col) const;
    // The same along one row, between columns: the first column c with
    // afterCol < c <= toCol; -1 when none.
    std::int32_t searchRow(int sheet, std::int32_t row, std::int32_t afterCol, std::int32_t toCol,
                           std::string_view key, unsigned flags = kSearchNone) const;
    // The first row from `fromRow` to `toRow` whose cell in `col` is empty, -1
    // when none.
    std::int32_t firstEmptyRow(int sheet, std::int32_t col, std::int32_t fromRow, std::int32_t toRow) const;

    // Sorts the rows of a range (whole rows when its columns are -1, moving
    // texts, formats, tags and item data) by the keys in turn. Cells whose
    // whole text reads as a number sort by value, before texts; texts compare
    // without regard to case; empty cells go last in either order; equal rows
    // keep their order.
    void sortRows(int sheet, const CellRange& range, const std::vector<SortKey>& keys);
    // The control's sort-key settings, read and flipped by header clicks.
    SortKey sortKey(int sheet, int index = 1) const;
    void setSortKey(int sheet, int index, SortKey key);

    // ---- Clipboard text ---------------------------------------------------
    // The tab-separated text that spreadsheets exchange. A block is
    // TAB-separated cells, each row ended by CR LF. A cell whose text holds a
    // TAB, a CR or an LF, or begins with a double quote, is written between
    // double quotes with each of its quotes doubled ("a""b"); every other
    // cell is written as it stands.
    std::string copyText(int sheet, const CellRange& range) const;
    // Writes a clipboard block with its top-left at (col, row): lines end with
    // CR LF, LF or CR (a final line end adds no row), cells are TAB-separated;
    // a cell that begins with a double quote and closes with one just before
    // a TAB, a line end or the end of the text is the text between them, ""
    // standing for one quote and TABs and line breaks inside being the cell's
    // own (so what copyText writes comes back cell for cell); any other cell
    // is taken as it stands, but for a number pasted into a Number cell,
    // which is stored as the cell shows it (EnteredCellNumber, as a typed
    // one is). Cells beyond the sheet's counts are not written;
    // with respectLocks, cells the user cannot edit keep their text. Returns
    // the block covered (the rectangle the text spans inside the sheet), or
    // nullopt when the text is empty.
    std::optional<CellRange> pasteText(int sheet, std::int32_t col, std::int32_t row, std::string_view text,
                                       bool respectLocks = false);
    // The size of a clipboard block: lines (rows) and the most cells in a line.
    static void clipboardBlockSize(std::string_view text, std::int32_t& rows, std::int32_t& cols);
    // The cells of a clipboard block, line by line, read as pasteText reads
    // them.
    static std::vector<std::vector<std::string>> clipboardCells(std::string_view text);

    // ---- Cursor, selection and view state ---------------------------------
    // The control's Sheet, Col, Row, Col2, Row2 and BlockMode, read and
    // written freely: g.pointers().row = 5.
    GridPointers& pointers();
    const GridPointers& pointers() const;
    void setPointers(const GridPointers& p) { pointers() = p; }

    int activeSheet() const;
    void setActiveSheet(int sheet);  // no event
    std::int32_t activeCol() const;  // of the active sheet
    std::int32_t activeRow() const;
    std::int32_t activeCol(int sheet) const;
    std::int32_t activeRow(int sheet) const;
    void setActiveCell(std::int32_t col, std::int32_t row);  // on the active sheet; no event
    void setActiveCell(int sheet, std::int32_t col, std::int32_t row);

    // The user's selected block (SelBlockCol/Row/Col2/Row2), as set: either
    // pair may be reversed; -1 marks whole rows or columns.
    CellRange selection(int sheet) const;
    void setSelection(int sheet, const CellRange& block);
    // Back to the active cell alone.
    void clearSelection(int sheet);
    bool isBlockSelected(int sheet) const;

    std::int32_t topRow(int sheet) const;
    void setTopRow(int sheet, std::int32_t row);
    std::int32_t leftCol(int sheet) const;
    void setLeftCol(int sheet, std::int32_t col);

    // Edit state of the active cell, kept for the view and read by handlers.
    bool editMode() const;
    void setEditMode(bool on);  // off ends an edit in progress, keeping the typed text
    std::int32_t editCaret() const;  // caret position in the edited text (0 = before the first)
    void setEditCaret(std::int32_t pos);
    const std::string& editText() const;  // the text being typed
    void setEditText(std::string_view text);
    bool editModeReplace() const;  // entering edit mode selects the text
    void setEditModeReplace(bool on);
    bool arrowsExitEditMode() const;
    void setArrowsExitEditMode(bool on);

    // ---- Drawing ----------------------------------------------------------
    bool reDraw() const;
    // Off: change reports are merged; on: the merged reports are delivered.
    void setReDraw(bool on);
    // Asks listeners to repaint now.
    void refresh();
    using Listener = std::function<void(const GridChange&)>;
    int addListener(Listener listener);
    void removeListener(int id);
    // A stamp that moves on with every change of the sheet's texts or
    // structure (inserts, deletes, sorts, counts), at once whether ReDraw is
    // on or off. Stamps rise across every grid of the run, so no two states
    // of any grids share one: a cache built from a sheet is stale when the
    // stamp differs from the one it was built at.
    std::uint64_t changeStamp(int sheet) const;

    // ---- User actions (the view calls these) -------------------------------
    GridEvents& events();
    // The user starts editing (col,row) of the active sheet: raises
    // beforeEditMode, then editMode(col,row,1,false). False when refused
    // (cancelled, locked or static cell).
    bool userBeginEdit(std::int32_t col, std::int32_t row, int action = 0);
    // The user ends the edit: with commit, the edit text becomes the cell's
    // text; raises editMode(col,row,0,changed) and, when changed, change.
    void userEndEdit(bool commit = true);
    // The whole edit in one call (begin, type, commit); false when refused.
    bool userEditCell(std::int32_t col, std::int32_t row, std::string_view newText, int action = 0);
    // The user moves the active cell: raises leaveCell; moves unless cancelled.
    bool userMoveTo(std::int32_t col, std::int32_t row);
    void userClick(std::int32_t col, std::int32_t row);
    void userDblClick(std::int32_t col, std::int32_t row);
    void userRightClick(int clickType, std::int32_t col, std::int32_t row, int x = 0, int y = 0);
    // Raises keyDown; returns the key code left by the handler (0: swallowed).
    int userKeyDown(int keyCode, int shift = 0);
    int userKeyPress(int keyAscii);
    // The user picks a sheet tab: makes it active and raises sheetChanged.
    void userSelectSheet(int sheet);
    void userComboSelChange(std::int32_t col, std::int32_t row);
    void userButtonClick(std::int32_t col, std::int32_t row);

    // ---- Formulas (stored; see recalc) ------------------------------------
    // A cell formula in R1C1 notation ("RC[-1]*2"); empty removes it.
    void setFormula(int sheet, std::int32_t col, std::int32_t row, std::string_view formula);
    const std::string& formula(int sheet, std::int32_t col, std::int32_t row) const;
    // A user's edit of a formula cell replaces the formula by the typed value;
    // every user edit that changes a cell recalculates.
    //
    // Recomputes every formula of the grid and writes the results as the
    // cells' texts (Number cells with their decimals, others with up to 15
    // significant digits; errors as "#DIV/0!", "#NUM!", "#VALUE!", "#REF!",
    // "#NAME?"). Supported: R1C1 references (RC[-1], R[-1]C, R9C, RC2) and
    // ranges, + - * / ^, unary minus, PI(), LOG()/LOG10() (base 10), LN,
    // SQRT, ABS, EXP, SUM, MAX, SUMIF(range, criterion, sum range), MAXIFS(max
    // range, criteria range, criterion). Returns true.
    bool recalc();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Restores the grid's pointers, active sheet and active cell when it leaves
// scope: the "record the cursor and restore it on every way out" of the
// lookups.
class GridCursorGuard {
public:
    explicit GridCursorGuard(Grid& g)
        : g_(g), p_(g.pointers()), sheet_(g.activeSheet()), col_(g.activeCol()), row_(g.activeRow()) {}
    ~GridCursorGuard() {
        g_.setPointers(p_);
        g_.setActiveSheet(sheet_);
        g_.setActiveCell(col_, row_);
    }
    GridCursorGuard(const GridCursorGuard&) = delete;
    GridCursorGuard& operator=(const GridCursorGuard&) = delete;

private:
    Grid& g_;
    GridPointers p_;
    int sheet_;
    std::int32_t col_, row_;
};

}  // namespace fluvanta
