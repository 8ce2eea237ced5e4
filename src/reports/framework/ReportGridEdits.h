#pragma once
// Edits the grid report window makes in its report grid from its Edit items,
// for every kind of report it shows.
#include <cstdint>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

// Fill Down: the text of (col, r1) goes into (col, r) for each r from r1 + 1
// to r2 whose column 1 holds something (spacer rows are passed over); no
// other column changes. Nothing for a block of one row.
void FillDownColumn(Grid& grid, int sheet, std::int32_t col, std::int32_t r1, std::int32_t r2);

}  // namespace fluvanta::reports
