#pragma once
// The grid's private state (Grid::Impl), shared by the grid's .cpp files.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/grid/GridImpl.h"

namespace fluvanta {

// A new change stamp: larger than every stamp given before, in any grid.
std::uint64_t NextChangeStamp();

namespace gridimpl {
// The leading number of a text: blanks skipped, sign, digits, one "." and an
// exponent; 0 when the text does not start with a number.
double leadingNumber(std::string_view t);
// True when the whole text (blanks around it allowed) is a decimal number.
bool wholeNumber(std::string_view t, double& v);
}  // namespace gridimpl

struct Grid::Impl {
    using Sheet = gridimpl::Sheet;
    using Row = gridimpl::Row;
    using FormatPatch = gridimpl::FormatPatch;
    using ColumnIndex = gridimpl::ColumnIndex;

    std::vector<std::unique_ptr<Sheet>> sheets;
    gridimpl::FormatPool pool;
    gridimpl::TemplatePool templates;
    // The last template stripped of some fields (stripCellBits).
    struct StripMemo {
        std::uint32_t from = 0;
        std::int32_t c1 = 0, c2 = 0;
        std::uint32_t bits = 0, to = 0;
    } stripMemo;
    GridPointers ptr;
    int activeSheet = 1;
    GridEvents events;

    std::vector<std::pair<int, Listener>> listeners;
    int nextListener = 0;
    bool redraw = true;
    std::vector<GridChange> pending;  // by sheet, while redraw is off
    // The stamp of the last change of texts or structure, by sheet (index 0:
    // the workbook); stamps rise across every grid of the run. A change only
    // marks its sheet's stamp due (kStampDue); the stamp is drawn when it is
    // next asked for, so that a run of writes draws one instead of one each.
    std::vector<std::uint64_t> changeStamps;
    static constexpr std::uint64_t kStampDue = ~std::uint64_t{0};
    std::uint64_t stampOf(std::size_t at);
    std::uint64_t createdStamp = NextChangeStamp();

    TextMeasure measure;
    bool hasFormulas = false;  // some cell has had a formula: user edits recalculate

    // Edit state.
    bool editing = false;
    bool inBeforeEdit = false;
    bool refuseEdit = false;
    int editSheet = 0;
    std::int32_t editCol = 0, editRow = 0;
    std::string textAtStart, editText;
    std::int32_t caret = 0;
    bool editReplace = true;
    bool arrowsExit = true;

    Sheet* sheet(int s) {
        return s >= 1 && s <= static_cast<int>(sheets.size()) ? sheets[static_cast<std::size_t>(s - 1)].get() : nullptr;
    }
    const Sheet* sheet(int s) const { return const_cast<Impl*>(this)->sheet(s); }
    static int headerIndex(const Sheet& sh, std::int32_t row);
    static Row* rowPtr(Sheet& sh, std::int32_t row) {
        if (row >= 1) return row <= sh.maxRows ? &sh.rows[static_cast<std::size_t>(row - 1)] : nullptr;
        const int h = headerIndex(sh, row);
        return h >= 0 ? &sh.header[h] : nullptr;
    }
    static const Row* rowPtr(const Sheet& sh, std::int32_t row) { return rowPtr(const_cast<Sheet&>(sh), row); }

    // Reports a change to the listeners (merged while redraw is off).
    void notify(unsigned what, int s, const CellRange& range) {
        if (what & (GridChange::Text | GridChange::Structure | GridChange::Sheets)) stamp(s);
        if (!listeners.empty()) notifyListeners(what, s, range);
    }
    void notifyListeners(unsigned what, int s, const CellRange& range);
    void stamp(int s) {
        const auto at = static_cast<std::size_t>(s < 0 ? 0 : s);
        if (changeStamps.size() <= at) growStamps(at);
        changeStamps[at] = kStampDue;
    }
    void growStamps(std::size_t at);
    static CellRange unite(const CellRange& a, const CellRange& b);

    // Text storage with counts and the search index kept right.
    void countText(Sheet& sh, Row& r, std::int32_t row, std::int32_t col, int delta);
    void writeText(Sheet& sh, std::int32_t col, std::int32_t row, std::string_view text);
    // writeText into data row `row` (r) at a column 1..maxCols whose cell
    // is known to hold another text.
    void writeOtherText(Sheet& sh, Row& r, std::int32_t col, std::int32_t row, std::string_view text);
    // setRowTexts into a data row that holds no text yet, in one pass; false
    // (nothing done) for any other row.
    // lo and hi: the first and last column given.
    bool fillEmptyRow(Sheet& sh, Row& r, std::int32_t row, std::span<const CellText> cells, std::int32_t& lo,
                      std::int32_t& hi);
    static void indexMove(ColumnIndex& idx, std::string_view oldText, std::string_view newText, std::int32_t row);
    static void dropIndexes(Sheet& sh);
    static void structureChanged(Sheet& sh);
    static void shiftIndexes(Sheet& sh, std::int32_t at, std::int32_t n);
    static std::int32_t dataRowCnt(const Sheet& sh);
    const ColumnIndex& indexOf(const Sheet& sh, std::int32_t col) const;

    // Appends sheets of rows by cols up to n sheets ("Sheet<k>"), then tells the listeners.
    void addSheets(int n, std::int32_t rows, std::int32_t cols);
    void truncateRows(Sheet& sh, std::int32_t n);
    void truncateCols(Sheet& sh, std::int32_t n);
    class TemplateEdit;
    void truncateRowCols(Sheet& sh, Row& r, std::int32_t row, std::int32_t n, TemplateEdit& cutFormats);
    static void clipSpans(Sheet& sh);
    static std::int32_t lastUsedCol(const Sheet& sh);
    void insertColsRow(Row& r, std::int32_t at, std::int32_t n, TemplateEdit& shiftFormats);

    // The patch that gives a cell's field `bit` (nullptr: the default), read
    // in place by every getter of a field.
    const FormatPatch* findPatch(const Sheet& sh, std::int32_t col, std::int32_t row, std::uint32_t bit) const {
        const Row* r = rowPtr(sh, row);
        return r ? fieldOf(sh, *r, col, row, bit) : nullptr;
    }
    // The same for a given row (numbered `row`; row >= 1 reads the column and sheet patches too).
    const FormatPatch* fieldOf(const Sheet& sh, const Row& r, std::int32_t col, std::int32_t row,
                               std::uint32_t bit) const;
    CellFormat resolve(const Sheet& sh, std::int32_t col, std::int32_t row) const;
    // The row's own patch of a cell (0: none), and the cell's whole patch:
    // its row template's with its own over it.
    static std::uint32_t ownPatch(const Row& r, std::int32_t col);
    std::uint32_t cellPatch(const Row& r, std::int32_t col);
    // Writes a templated row's cell patches out whole (no template), and
    // back: a row whose cells hold the template's settings refers to it again.
    void materialize(Row& r);
    void retemplate(Row& r, std::uint32_t tmplId);
    // All return whether anything changed.
    bool setCellPatches(Row& r, std::int32_t c1, std::int32_t c2, std::uint32_t deltaId);  // c1 <= c2
    bool setTemplatedCellPatches(Row& r, std::int32_t c1, std::int32_t c2, std::uint32_t deltaId);
    void addCellPatches(Row& r, std::size_t first, std::size_t last, std::int32_t c1, std::int32_t c2,
                        std::uint32_t deltaId);
    bool stripCellBits(Row& r, std::int32_t c1, std::int32_t c2, std::uint32_t bits);
    bool stripOwnBits(Row& r, std::int32_t c1, std::int32_t c2, std::uint32_t bits);

    // Applies one edit of a row's cell patch list to the row templates as
    // well, each template edited once, so that rows that shared a template
    // share the edited one.
    class TemplateEdit {
    public:
        using Cells = std::vector<std::pair<std::int32_t, std::uint32_t>>;
        TemplateEdit(Impl& d, std::function<void(Cells&)> edit) : d_(d), edit_(std::move(edit)) {}
        std::uint32_t operator()(std::uint32_t id);
        // Edits the row's own list and its template.
        void apply(Row& r) {
            edit_(r.fmts);
            r.tmpl = (*this)(r.tmpl);
        }

    private:
        Impl& d_;
        std::function<void(Cells&)> edit_;
        std::uint32_t from_ = 0, to_ = 0;
    };

    // Row formats (GridRowFormat.cpp).
    const gridimpl::RowFormatPlan& rowFormatPlan(Sheet& sh, std::size_t index);
    bool formatRowBlocks(Sheet& sh, Row& r, std::int32_t row, const gridimpl::RowFormatPlan& plan);
    bool formatRowTemplated(Sheet& sh, Row& r, const gridimpl::RowFormatPlan& plan);
    // showCellFormats on a cell of data row `row` (r) inside the sheet; true
    // when the cell's patches changed (the change is reported).
    bool showCell(Sheet& sh, Row& r, int s, std::int32_t col, std::int32_t row, std::optional<CellType> type,
                  std::optional<HAlign> align, std::optional<std::int32_t> backColor);
    // Sets the fields of patch `deltaId` on a range (see the format setters).
    void applyFormat(int s, const CellRange& range, std::uint32_t deltaId);

    void copyBlock(int s, const CellRange& src, std::int32_t dc, std::int32_t dr, bool move);
    void endEdit(Grid& g, bool commit);
};

}  // namespace fluvanta
