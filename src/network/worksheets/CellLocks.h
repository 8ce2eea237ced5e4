#pragma once
// Cell kinds, locks and colours of whole columns of the worksheets: grey,
// locked or read-only for the columns the program calculates, white and
// editable for the columns the user types. Run after a sheet is laid out and
// after its columns change.
//
// Each setting is made on whole columns, so it holds for every row of the
// sheet, rows added later included. Per-row formats (FormatSheetRow) are
// finer and win over these. Columns come from the column globals; a block
// whose global is 0 (no such column) is skipped. The grid's pointers are not
// moved.
namespace fluvanta {

class Grid;

// Nodes: nothing (its columns are formatted per row).
void GridNoOp(Grid& grid);

// Pipes: locks both Outlet Level columns and every column from "Gradient 1:n"
// through "Connects To" (by position), protects the sheet and shows locked
// cells in gCellShadeColour.
void LockPipeCalcColumns(Grid& grid);

// Node Components: ID..Type read-only left grey; Outlet Dia...Base to First
// Ring read-only right grey; First Ring Adjust..Cover Depth editable right
// white; then Make Up and Ring Layout read-only right grey; the Custom
// columns editable right white.
void SetNodeCompCellTypes(Grid& grid);

// Pipe Components: Down~Up..Type and Make Up read-only right grey; the
// make-up item columns editable right white; the Others columns editable
// left white and shown.
void SetPipeCompCellTypes(Grid& grid);

}  // namespace fluvanta
