#pragma once
// The four sheets of the library editor's grid, through which every library
// passes on its way between a file, the user and the definition collections:
// 1 "Nodes", 2 "Pipes", 3 "Covers", 4 "Slabs", one definition per row from
// row 1, column 1 the definition's ID ("Name").
//
// Cell conventions:
//  - number cells show three decimals; their text is kept as written and
//    shown with the decimals by the view and the writer (ShownLibraryText);
//  - a check box cell reads "1" when ticked, "0" or empty when not;
//  - a combo cell holds one item of its list (FeatureList, LineStyleList,
//    ShapeList) or the prompt "select...", which stands for nothing chosen
//    and blocks the commit;
//  - a colour cell's colour is its BACKGROUND colour (a Windows colour, red
//    in the low byte); its text repeats the number and is drawn in the same
//    colour so the cell shows a plain patch. Black is kept as 1, never 0.
//
// The Pipes sheet may carry the user's own extra columns after column 17
// (colPipeNotes); no other sheet has extra columns.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/grid/Grid.h"

namespace fluvanta {


inline constexpr int kSheetNodes = 1;
inline constexpr int kSheetPipes = 2;
inline constexpr int kSheetCovers = 3;
inline constexpr int kSheetSlabs = 4;
inline constexpr int kLibrarySheetCount = 4;

// Nodes columns.
inline constexpr int colMhName = 1;
inline constexpr int colMhClass = 2;
inline constexpr int colMhLength = 3;
inline constexpr int colMhWidth = 4;
inline constexpr int colMhWallWidth = 5;
inline constexpr int colMhCadLayer = 6;
inline constexpr int colMhColour = 7;
inline constexpr int colMhMeasureToCenter = 8;
inline constexpr int colMhFeature = 9;
inline constexpr int colMhFirstRingDim = 10;
inline constexpr int colMhTopBaseDim = 11;
inline constexpr int colMhBaseDepth = 12;
inline constexpr int colMhNotes = 13;

// Pipes columns; columns after colPipeNotes are the extra pipe columns.
inline constexpr int colPipeName = 1;
inline constexpr int colPipeClass = 2;
inline constexpr int colPipeInternalDia = 3;
inline constexpr int colPipeWallWidth = 4;
inline constexpr int colPipeShallowWidth = 5;
inline constexpr int colPipeDeepWidth = 6;
inline constexpr int colPipeCadLayer = 7;
inline constexpr int colPipeColour = 8;
inline constexpr int colPipeLineStyle = 9;
inline constexpr int colPipeBedding = 10;
inline constexpr int colPipeBedDepth = 11;
inline constexpr int colPipeSideFill = 12;
inline constexpr int colPipeSideFillDepth = 13;
inline constexpr int colPipeSelectedFill = 14;
inline constexpr int colPipeSelectedFillDepth = 15;
inline constexpr int colPipeRoughness = 16;
inline constexpr int colPipeNotes = 17;

// Covers and slabs are addressed by column number.
inline constexpr int colCoverShape = 2;

inline constexpr int kLibraryPreparedRows = 50;  // rows SetupLibraryGrid gives each sheet
inline constexpr int kLibraryEmptyRows = 10;     // rows of a new or cleared library
inline constexpr std::string_view kSelectPrompt = "select...";
// Black as a colour cell keeps it: 1, never 0, so that the text "1" and the
// colour agree and a new row reads back from a file as it was written.
inline constexpr std::int32_t kStoredBlack = 1;
// Marks a Name cell that failed the name check.
inline constexpr std::int32_t kNameProblemColour = Rgb(255, 128, 0);

// Combo lists: items joined by TAB, the prompt "select..." first.
const std::string& FeatureList();
const std::string& LineStyleList();
const std::string& ShapeList();
// Whether `text` is an item of a TAB-joined list: the list holds a TAB
// followed by the text, compared without regard to case (so the prompt,
// standing first, never counts, and an item's prefix does).
bool IsComboListItem(std::string_view list, std::string_view text);

// Number of fixed columns of a sheet (13, 17, 6, 5); 0 for other numbers.
int LibraryFixedColumns(int sheet);
// The title of a fixed column; empty for other columns.
std::string_view LibraryColumnTitle(int sheet, int col);
// The sheet's name ("Nodes" ...).
std::string_view LibrarySheetName(int sheet);
// Whether (sheet, col) is a colour cell column (Nodes 7, Pipes 8).
bool IsLibraryColourColumn(int sheet, std::int32_t col);
// The combo column of a sheet (Nodes 9, Pipes 9, Covers 2), 0 for Slabs.
int LibraryComboColumn(int sheet);
const std::string& LibraryComboList(int sheet);

// Gives the grid the four sheets with their names, titles, column counts,
// 50 rows each, whole-column cell types and the widths of the Name and
// notes columns. Combo cells get no list here.
void SetupLibraryGrid(Grid& g);
// SetupLibraryGrid, then FormatLibraryRows for every row of every sheet.
void PrepareLibrarySheets(Grid& g);
// Removes every cell and extra column, prepares the sheets again and
// leaves 10 empty rows on each; the Nodes sheet is shown and addressed.
void ClearLibrarySheets(Grid& g);
// Gives the fixed cells of one row their cell types and lists; texts stay.
void FormatLibraryRow(Grid& g, int sheet, std::int32_t row);
// The same for rows first..last of a sheet (none when last < first).
void FormatLibraryRows(Grid& g, int sheet, std::int32_t first, std::int32_t last);
// Gives the combo cells of rows first..last of a sheet their list (texts
// unchanged). Sheet 4: nothing; any number other than 1 to 4: the Pipes
// and Covers combos of those rows. Rows 0 and 0: rows 1 to the row count of
// the sheet addressed at the call. The addressing pointers are restored.
void SetComboLists(Grid& g, std::int32_t firstRow, std::int32_t lastRow, int sheet);
// The defaults of a new row: "select..." in its combo cell, a black colour
// cell reading "1" (Nodes, Pipes), the centred check box (Nodes).
void InitNewRow(Grid& g, int sheet, std::int32_t row);

// What a new row holds, in the grid's sheets or in the plain tables
// (LibraryTables): the prompt in its combo cell, and a black colour cell
// reading "1".
template <class Sheets>
void PutNewRowTexts(Sheets& g, int sheet, std::int32_t row) {
    if (const int combo = LibraryComboColumn(sheet); combo > 0) g.setText(sheet, combo, row, kSelectPrompt);
    const std::int32_t col = sheet == kSheetNodes ? colMhColour : sheet == kSheetPipes ? colPipeColour : 0;
    if (col == 0) return;
    const CellRange colour = CellRange::cell(col, row);
    g.setText(sheet, col, row, "1");
    g.setForeColor(sheet, colour, kStoredBlack);
    g.setBackColor(sheet, colour, kStoredBlack);
}

// Puts a colour into a colour cell: background and text colour, and the
// number as its text.
void SetColourCell(Grid& g, int sheet, std::int32_t col, std::int32_t row, std::int32_t colour);

// The text a cell shows: a Number cell whose whole text is a number shows
// it with the cell's decimals ("1.2" shows "1.200"); other cells their text.
std::string ShownLibraryText(const Grid& g, int sheet, std::int32_t col, std::int32_t row);

// Number of rows that hold any text (the last such row), 0 when none.
std::int32_t LibraryLastDataRow(const Grid& g, int sheet);

}  // namespace fluvanta
