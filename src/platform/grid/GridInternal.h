#pragma once
// The grid's private state (Grid::Impl), shared by the grid's .cpp files.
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
    GridPointers ptr;
    int activeSheet = 1;
    GridEvents events;

    std::vector<std::pair<int, Listener>> listeners;
    int nextListener = 0;
    bool redraw = true;
    std::vector<GridChange> pending;  // by sheet, while redraw is off
    // The stamp of the last change of texts or structure, by sheet (index 0:
    // the workbook); stamps rise across every grid of the run.
    std::vector<std::uint64_t> changeStamps;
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

    Sheet* sheet(int s);
    const Sheet* sheet(int s) const;
    static int headerIndex(const Sheet& sh, std::int32_t row);
    static Row* rowPtr(Sheet& sh, std::int32_t row);
    static const Row* rowPtr(const Sheet& sh, std::int32_t row);

    void notify(unsigned what, int s, const CellRange& range);
    static CellRange unite(const CellRange& a, const CellRange& b);

    // Text storage with counts and the search index kept right.
    void countText(Sheet& sh, Row& r, std::int32_t row, std::int32_t col, int delta);
    void writeText(Sheet& sh, std::int32_t col, std::int32_t row, std::string_view text);
    static void indexMove(ColumnIndex& idx, std::string_view oldText, std::string_view newText, std::int32_t row);
    static void dropIndexes(Sheet& sh);
    static void structureChanged(Sheet& sh);
    static void shiftIndexes(Sheet& sh, std::int32_t at, std::int32_t n);
    static std::int32_t dataRowCnt(const Sheet& sh);
    const ColumnIndex& indexOf(const Sheet& sh, std::int32_t col) const;

    void truncateRows(Sheet& sh, std::int32_t n);
    void truncateCols(Sheet& sh, std::int32_t n);
    void truncateRowCols(Sheet& sh, Row& r, std::int32_t row, std::int32_t n);
    static void clipSpans(Sheet& sh);
    static std::int32_t lastUsedCol(const Sheet& sh);
    void insertColsRow(Row& r, std::int32_t at, std::int32_t n);

    const FormatPatch* findPatch(const Sheet& sh, std::int32_t col, std::int32_t row, std::uint32_t bit) const;
    CellFormat resolve(const Sheet& sh, std::int32_t col, std::int32_t row) const;
    // Both return whether anything changed.
    bool setCellPatches(Row& r, std::int32_t c1, std::int32_t c2, std::uint32_t deltaId);  // c1 <= c2
    void addCellPatches(Row& r, std::size_t first, std::size_t last, std::int32_t c1, std::int32_t c2,
                        std::uint32_t deltaId);
    bool stripCellBits(Row& r, std::int32_t c1, std::int32_t c2, std::uint32_t bits);
    // Sets the fields of patch `deltaId` on a range (see the format setters).
    void applyFormat(int s, const CellRange& range, std::uint32_t deltaId);

    void copyBlock(int s, const CellRange& src, std::int32_t dc, std::int32_t dr, bool move);
    void endEdit(Grid& g, bool commit);
};

}  // namespace fluvanta
