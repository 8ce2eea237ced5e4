#pragma once
// The clipboard and row commands of a spreadsheet grid: cut, copy, clear,
// paste, delete rows, insert rows and add rows. The worksheet pop-up menu
// runs them on the network's worksheets, the library editor and the geotag
// editor on their own grids.
//
// On any grid a command does the grid's own clipboard or row action. On the
// network's worksheets it also keeps the network consistent:
//  - cutting a Type, Cover Type, CoverSlab or ReduceSlab cell of a node, or a
//    pipe's Type, empties the Node Components cell derived from it (Type,
//    Cover Depth, Slab Depth, Taper Depth; the up node's Outlet Dia.);
//  - pasting into the calculated columns of the Pipes and Node Components
//    sheets is refused (nothing pasted, no message);
//  - pasting Eastings or Northings moves nodes: a node with junctions
//    upstream asks the Node Shift question (NodeShiftWithJunctions.h), and
//    the pipes of every node moved get their lengths and gradients again;
//  - deleting node rows deletes their Node Components rows;
//  - every command that changes the worksheets sets gNetworkModified.
// Recalculating the sheets that depend on the rows changed, and redrawing,
// is left to the menu handler that runs the command.
//
// The clipboard is the platform's (platform/clipboard/Clipboard.h): TAB
// between cells, a line break between rows (CR LF, a lone CR or a lone LF);
// a final line break adds no row.
//
// A command acts where the caller says (GridCommandPlace: the sheet shown,
// its active cell and its selected block); CommandPlaceOf reads that from
// the grid's own state. The commands leave the grid's pointers and active
// cell as they found them, except that GridClear makes (1, 1) the active cell.
// Run-time errors are not trapped: they reach the calling handler.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/Grid.h"

namespace fluvanta {

class PlanPainter;

// Which grid a command works on.
enum class CommandGrid {
    Worksheets,     // the network's four worksheets ("fpS")
    LibraryEditor,  // the definitions library editor's grid ("drainGrid")
    Plain,          // any other grid: the plain action only
};

// The kind of a grid by its control name, compared without regard to case.
CommandGrid CommandGridOf(std::string_view controlName);

// Where a command acts: the sheet, its active cell (the anchor of the
// selection; a paste puts its top-left cell here) and the selected block
// (either pair may be reversed; -1 marks whole rows or columns; CellRange::all()
// is the whole sheet).
struct GridCommandPlace {
    int sheet = 1;
    std::int32_t activeCol = 1;
    std::int32_t activeRow = 1;
    CellRange block = CellRange::cell(1, 1);
};

// The active sheet, its active cell and its selection, as the grid holds them.
GridCommandPlace CommandPlaceOf(const Grid& grid);

// A clipboard text as a block of cells: lines split at CR LF, lone CR or lone
// LF (an empty piece after the text's final line break is no line), the text
// cut at its first NUL; each line split at TAB, a quoted cell read as one
// cell (Grid::clipboardCells), each cell trimmed of blanks, empty cells
// kept. Height = the number of lines, width = the cells of line 1.
struct ClipboardBlock {
    std::vector<std::vector<std::string>> lines;
    std::int32_t height() const { return static_cast<std::int32_t>(lines.size()); }
    std::int32_t width() const { return lines.empty() ? 0 : static_cast<std::int32_t>(lines.front().size()); }
};
ClipboardBlock ReadClipboardBlock(std::string_view text);

// Cuts the selected block to the clipboard (its data; formats stay), first
// emptying the Node Components cells derived from it; on the Pipe Components
// sheet each row of the block is then formatted and recalculated, on the
// Node Components sheet each row of the block recalculated, and after the
// Nodes or the Pipes sheet the Pipes sheet recalculated, then every Pipe
// Components row and the Node Components rows of the nodes that read the
// cut cells, each where it stands (none added or removed). Returns the last
// row of the block.
std::int32_t GridCut(Grid& grid, CommandGrid kind, const GridCommandPlace& place);

// Copies the selected block to the clipboard.
void GridCopy(const Grid& grid, const GridCommandPlace& place);

// Copies the selected block to the clipboard and empties it. A whole-sheet
// selection empties the sheet; on the worksheets' Nodes sheet it empties all
// four sheets and the plan picture (`plan` may be null), on the Pipes sheet
// also the Node Components Outlet Dia. column. Any other block is cut
// (GridCut). The active cell then goes to column 1, row 1.
void GridClear(Grid& grid, CommandGrid kind, const GridCommandPlace& place, PlanPainter* plan);

// Pastes the clipboard block with its top-left cell at the active cell,
// growing the sheet to hold it. Returns the last row of the block; 0 when
// nothing was pasted (an empty clipboard, or a refused column):
//  - Node Components: refused when the active column lies from ID up to (not
//    including) First ring, or is Make Up;
//  - Pipes: refused when the active column lies after Radius, or is either
//    Outlet Level;
//  - Nodes, a block starting in Easting or Northing: pasted, then each node
//    with junctions upstream whose position changed gets the Node Shift
//    question; a node whose shift is cancelled (or refused) gets its old
//    Easting and Northing back. The pipes of every node moved then get their
//    J Nodes, lengths and gradients (RefreshPipesAtNodes). An Easting or
//    Northing pasted empty or as no number ("412505,5", a word) moves
//    nothing and asks nothing; a node whose old one was so is not asked;
//  - Nodes, a block reaching Rotation or Cover Angle: written cell by cell
//    (the trimmed cells) and each row formatted;
//  - the library editor's grid: the block's rows become plain edit cells
//    first.
std::int32_t GridPaste(Grid& grid, CommandGrid kind, const GridCommandPlace& place);

// Deletes the selected rows (at least one; the sheet's row count drops by as
// many); on the worksheets' Nodes sheet with their nodes' Node Components
// rows. A selection of whole columns (rows -1) deletes nothing.
void GridDeleteRows(Grid& grid, CommandGrid kind, const GridCommandPlace& place);

// Inserts as many empty rows above the selection as it has rows (at least
// one); the sheet grows by as many. A selection of whole columns inserts
// nothing.
void GridInsertRows(Grid& grid, CommandGrid kind, const GridCommandPlace& place);

// Appends as many empty rows as the selection has (at least one) and returns
// their number.
std::int32_t GridAddRows(Grid& grid, CommandGrid kind, const GridCommandPlace& place);

}  // namespace fluvanta
