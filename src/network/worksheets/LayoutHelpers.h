#pragma once
// Header-row helpers shared by the sheet set-ups and the user-column
// operations.
#include <cstdint>
#include <string_view>

#include "network/worksheets/WorksheetColumns.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::worksheets {

// Empties both header rows of a sheet: texts, tags and spans.
void ClearHeaderRows(Grid& g, int sheet);

// A title over both header rows (first row, spanned one column by two rows).
void WriteBothRowsTitle(Grid& g, int sheet, std::int32_t col, std::string_view title);

// Lays a group caption in the first header row at the group's first column,
// spanned over the group's columns, after taking any caption text and span
// off the group's columns. Raises run-time error 9 (with the caption named)
// when the group has no column.
void LayCaption(Grid& g, int sheet, const ColumnList& cols, std::string_view caption);

// Adds one column to the sheet and inserts it empty at `col` (the columns
// from there on move right); a col past the last column appends one.
void InsertColumn(Grid& g, int sheet, std::int32_t col);

// Deletes the column (the columns to its right move left) and takes one
// column off the sheet.
void RemoveColumn(Grid& g, int sheet, std::int32_t col);

}  // namespace fluvanta::worksheets
