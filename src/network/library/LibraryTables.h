#pragma once
// The four library sheets as plain tables: the texts of their cells and the
// background colours of their colour cells, with the sheets' row and column
// counts, and nothing of the cell types, combo lists, widths and events that
// the editor's grid (LibrarySheets.h) carries for the user. A library put in
// use straight from its file is read into these: the reader, the checks and
// the records are the very ones of the grid, which go through the members
// below by the grid's own names, with the grid's rules for them:
//  - a text outside the counts is dropped, and reads empty;
//  - fewer rows or columns drop what lay beyond, texts and colours;
//  - row grid::kTitleRow (0) holds the column titles.
// A cell no colour was given reads white.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/Grid.h"

namespace fluvanta {

class LibraryTables {
public:
    // The sheets as ClearLibrarySheets leaves the grid's: each its fixed
    // columns and titles, and 10 empty rows.
    LibraryTables();

    std::int32_t maxRows(int sheet) const;
    void setMaxRows(int sheet, std::int32_t rows);
    std::int32_t maxCols(int sheet) const;
    void setMaxCols(int sheet, std::int32_t cols);
    // The last row that holds any text, 0 when none.
    std::int32_t dataRowCnt(int sheet) const;

    std::string_view text(int sheet, std::int32_t col, std::int32_t row) const;
    void setText(int sheet, std::int32_t col, std::int32_t row, std::string_view text);
    std::int32_t backColor(int sheet, std::int32_t col, std::int32_t row) const;
    // `cells` is one cell (CellRange::cell): the tables colour no other.
    void setBackColor(int sheet, const CellRange& cells, std::int32_t colour);
    // The text colour is the grid's alone: nothing is kept.
    void setForeColor(int, const CellRange&, std::int32_t) {}

private:
    struct Row {
        std::vector<std::string> cells;        // from column 0
        std::vector<std::int32_t> backColors;  // from column 0; shorter: white
    };
    struct Sheet {
        std::int32_t cols = 0;
        Row titles;
        std::vector<Row> rows;  // row r at r - 1
    };
    const Sheet* sheet(int s) const;
    Sheet* sheet(int s);
    const Row* row(const Sheet& sh, std::int32_t r) const;
    Row* row(Sheet& sh, std::int32_t r);

    std::vector<Sheet> sheets_;
};

// The defaults of a new row in the plain tables: the texts and colour the
// grid's new row holds (PutNewRowTexts), the tables keeping no cell types.
void InitNewRow(LibraryTables& t, int sheet, std::int32_t row);

}  // namespace fluvanta
