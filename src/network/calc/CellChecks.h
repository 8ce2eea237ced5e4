#pragma once
// Checks that mark worksheet cells by their back colour alone: orange
// RGB(255,128,0) for a value that is invalid, white (or grey for calculated
// cells) otherwise. Nothing is logged and no message is shown.
#include <cstdint>
#include <vector>

namespace fluvanta {

class Grid;

// One library cell of a Nodes row: Type against the manhole definitions,
// Cover Type against the covers, CoverSlab and ReduceSlab against the slabs
// (IDs compared without regard to case). An empty cell is valid. A match
// stays white and has its text rewritten in upper case; no match, or no
// library loaded, turns the cell orange. Any other column: nothing.
void CheckNodeLibraryCells(Grid& grid, std::int32_t col, std::int32_t row);

// The Type cell of a Pipes row against the pipe definitions; an empty Type
// is invalid too.
void CheckPipeTypeCell(Grid& grid, std::int32_t row);

// The Gradient 1:n cell of a Pipes row: grey, or orange when its text is
// empty, holds a minus sign, or is the "?" of a gradient that cannot be
// computed.
void CheckGradientCell(Grid& grid, std::int32_t row);

// Both checks of a Pipes row as the plan drawing makes them: its Type cell,
// then its Gradient cell.
void CheckPipeRowCells(Grid& grid, std::int32_t row);

// The Pipes rows whose down node, then whose up node, is the node of the
// Nodes row, in row order within each (a pipe from the node to itself is
// listed twice). `rows` is replaced by the list when at least one pipe is
// found and left as it was otherwise.
void GetNodePipeRows(const Grid& grid, std::int32_t nodeRow, std::vector<std::int32_t>& rows);

}  // namespace fluvanta
