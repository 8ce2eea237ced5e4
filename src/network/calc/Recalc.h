#pragma once
// Recalculation of one worksheet row, or of every row of one sheet: node IDs
// made unique, node levels and depths filled from each other, pipe outlet
// levels taken from the nodes, pipe lengths, gradients and GUIDs, junction
// pipes levelled on their main pipes, and the make-up columns of the two
// component sheets. Cells that are invalid or cannot be computed end up
// orange.
//
// Sheets: 1 Nodes, 2 Pipes, 3 Node Components, 4 Pipe Components; any other
// number does nothing. RecalcSheet on a component sheet first brings its
// rows in step with the Nodes or Pipes sheet (ComponentSync.h), rebuilding it
// when it holds no data or keepRows is false. Opening a network recalculates
// sheets 1, 2, 3 and 4 in that order (RecalcAllSheets).
//
// A node row without any level gets "-999" in Cover Level, Invert Level and
// Depth (a missing level stays missing; it never becomes 0.000). Junction
// pipes are levelled after every ordinary pipe of the sheet, with their down
// Hz Offset, Inlet Level and Radius locked.
//
// A recalculation rewrites derived cells only; it does not set
// gNetworkModified. It runs in time linear in the rows of the sheet: every
// lookup goes through the grid's column indexes. Repaint is off while it runs
// and the busy pointer shows; the grid's pointers and active cell are left
// as they were. Run-time errors are not trapped.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace fluvanta {

class Grid;

void RecalcRow(Grid& grid, int sheet, std::int32_t row);
// RecalcRow for each of `rows` in turn, with one busy pointer and one pause
// of the repaint for all of them.
void RecalcRows(Grid& grid, int sheet, std::span<const std::int32_t> rows);
void RecalcSheet(Grid& grid, int sheet, bool keepRows = true);

// RecalcRows of the Pipe Components sheet for `pipeCompRows`, then of the
// Node Components sheet for `nodeCompRows`, with the same cells (a batch of
// edits brings the component rows it touched up to date once, at its end).
// When the rows are many, the nodes of every pipe and the pipes at every
// node are found once for all of them, as a recalculation of all sheets
// finds them for its component passes.
void RecalcComponentRows(Grid& grid, std::span<const std::int32_t> pipeCompRows,
                         std::span<const std::int32_t> nodeCompRows);

// The Node Components rows of the nodes with these IDs (any letter case),
// each once, recalculated by RecalcComponentRows: the chambers whose pipes
// changed. An ID without a row is passed by.
void RecalcNodeCompRowsOf(Grid& grid, std::span<const std::string> nodeIds);

// Sheets 1, 2, 3 and 4 in that order, as after a network file is read.
void RecalcAllSheets(Grid& grid);

// After the levels of some nodes changed: the Pipes rows that end at one of
// those nodes (by the ID each node row holds now, or by an ID in `ids`), the
// junction pipes on them (and on those, to any depth), and the Pipe
// Components rows of all of them, recalculated as RecalcSheet of the Pipes
// sheet and then of the Pipe Components sheet would leave them: ordinary
// pipes in row order, then the junction pipes in row order, then the
// component rows. Of sheets recalculated before the levels changed it leaves
// the same cells as those two whole-sheet recalculations, in time that
// grows with the rows reached, not with the sheets (every row is found
// through the grid's column indexes).
void RecalcRowsAtNodes(Grid& grid, std::span<const std::int32_t> nodeRows, std::span<const std::string> ids = {});

// The change stamps of the four sheets (Grid::changeStamp): equal stamps mean
// that no text of any of them has changed in between.
using SheetStamps = std::array<std::uint64_t, 4>;
SheetStamps NetworkSheetStamps(const Grid& grid);
// True while the Pipes and Pipe Components sheets stand as their whole
// recalculations leave them: no text of the four sheets has changed since
// RecalcAllSheets ended, or since RecalcSheet of the Pipe Components sheet
// followed RecalcSheet of the Pipes sheet with no other sheet changed in
// between.
bool PipeSheetsAsRecalculated(const Grid& grid);

}  // namespace fluvanta
