#pragma once
// Changes of many rows at once: finishing a paste into the Nodes sheet, and
// deleting the selected nodes, one pipe with its junction pipes, or one Pipe
// Components row.
//
// Levels on the Nodes sheet: a level cell that is empty or holds -999 is a
// missing level, and one whose text is not wholly a number ("12,5", "1.5 m",
// "n/a") holds no level either. A paste never turns such a cell into a
// number: it is left as it stands, and a level computed from it (Depth from
// Cover and Invert, Invert from Cover and Depth) is not written. A pasted
// Easting, Northing or level that is no number is marked orange, as a typed
// one is; the pasted numbers of those columns are on white.
//
// Every change sets gNetworkModified. The grid's pointers are left where
// they were.
#include <cstdint>
#include <string_view>
#include <vector>

namespace fluvanta {

class Grid;
class NodeSelection;
class PlanPainter;

// Finishes a paste of clipboard text into Nodes rows firstRow..lastRow whose
// first pasted column is startCol (the grid has already written the cells).
// The clipboard's first line decides the number of pasted columns n; lines
// end with CR LF, LF or CR, as the grid splits them when it pastes. The
// pasted cells lose the marks of the texts they held (a pasted text that is
// no number, in a number column, is marked orange); the cells the paste did
// not reach keep theirs. When
// the block touched the levels (n and the start column as below), the
// levels of each pasted row are rewritten in the number format and the third
// level is computed from the other two:
//     n = 1: start at Depth, Invert Level or Cover Level
//     n = 2: Depth, Cover Level or Northing;   n = 3: Depth, Northing or Easting
//     n = 4: Depth, Easting or ID;   n = 5: Depth or ID;   n >= 6: Depth
// (every block that starts at Depth or ends on Cover Level or Invert Level)
// starting at Depth: Invert = Cover - Depth; otherwise Depth = Cover - Invert.
// Then pasted Cover Type, CoverSlab, ReduceSlab and Type cells are carried
// into the node's Node Components row (Cover Depth, Slab Depth, Taper Depth,
// Type) with its Make Up recomputed; a node without one is skipped.
// Run-time errors go to the error handler ("Somewhere").
void PasteRows(Grid& grid, std::string_view clipText, std::int32_t firstRow, std::int32_t lastRow,
               std::int32_t startCol);

// Deletes the selected nodes with every pipe that ends at one of them, every
// junction pipe whose junction ID names one of them as an end of its main
// pipe, and every junction pipe on a deleted pipe; and the Node Components
// and Pipe Components rows of what was deleted. Nodes are compared as whole
// IDs without regard to case. The selection is emptied. Returns the Nodes
// rows deleted, in ascending order. Nothing is deleted when reading the rows
// fails (the error goes to the handler, "Somewhere").
std::vector<std::int32_t> DeleteSelected(Grid& grid, NodeSelection& selection);

// The Delete Pipe tool: deletes Pipes row `row` (0: nothing) with its Pipe
// Components row; a main pipe first loses every junction pipe connected to
// it (by "Connects To", without regard to case) and theirs. Each deleted
// pipe is wiped off the plan when a painter is given. A main pipe without a
// GUID is not deleted. All or nothing: when a row cannot be read, nothing is
// deleted and the user is told. Returns the number of Pipes rows deleted.
int DeletePipeRow(PlanPainter* plan, Grid& grid, std::int32_t row);

// Deletes a Pipe Components row and lowers the sheet's row count by one.
void DeletePipeCompRow(Grid& grid, std::int32_t row);

}  // namespace fluvanta
