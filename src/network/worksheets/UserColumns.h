#pragma once
// User columns of the component sheets: add and delete columns of the
// groups the user chooses (Node Components: "Rings in Chamber", "Landings",
// "Rings in Shaft", "Others", "Custom"; Pipe Components: "Others"), and
// rebuild the Pipe Components columns from a title list. Each operation lays
// the header rows out and then recomputes every column global from them
// (RecomputeWorksheetColumns), so the globals always describe the sheets.
// The column templates in fluvanta.ini are not changed.
//
// Group names are compared exactly (case counts). Pointers are not moved.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

class Grid;

inline constexpr std::string_view kDuplicateColumnHeader = "Duplicate column header provided.";

// Adds a column to a Node Components group. Ring and landing groups take the
// title's leading number, keep their columns in ascending size and write the
// title in gNumberFormat; a size the group already has returns
// kDuplicateColumnHeader with nothing changed. "Others" appends after its last
// column, "Custom" at the end of the sheet (800 wide), the title unchanged.
// Returns "" on success, a reason otherwise.
std::string AddNodeCompColumn(Grid& grid, std::string_view group, std::string_view title);

// Deletes column `col` of a Node Components group with its cells. Nothing
// happens when the column is not in the group or is the group's only column.
void DeleteNodeCompColumn(Grid& grid, std::string_view group, std::int32_t col);

// Appends an "Others" column (800 wide) to Pipe Components. Other groups:
// nothing. Always returns "".
std::string AddPipeCompColumn(Grid& grid, std::string_view group, std::string_view title);

// Deletes an "Others" column of Pipe Components (not the group's only one).
void DeletePipeCompColumn(Grid& grid, std::string_view group, std::int32_t col);

// Rebuilds the Pipe Components columns from a title list: any text up to
// "]=", then entries "title;number," in column order: "Down~Up;-1",
// "Guid Ref;-1", "Type;-1", the make-up items with their decimals (an item
// without a number takes 0 when its title is a number, else 3; an empty
// item is titled "[]"), "Make Up;-1", the Others columns, a final comma.
// The whole list is read and checked before the sheet is touched: a list
// without the four fixed columns, or with no item or no Others column,
// raises run-time error 5 and changes nothing; so does an item number that
// is not an integer (13 or 6).
// Leaves the sheet with one empty row.
void LoadPipeCompTitles(Grid& grid, std::string_view titles);

// The same, then fills the rebuilt sheet with `rows` (cell k of a row goes to
// column k + 1) and formats each row: for the user-column dialog, which
// hands back the rows it edited, so the sheet is never left emptied.
void LoadPipeCompTitles(Grid& grid, std::string_view titles, const std::vector<std::vector<std::string>>& rows);

}  // namespace fluvanta
