#pragma once
// Why a worksheet cell is marked orange. The orange colour is the only record
// of a value the program could not use (worksheets/Worksheets.h); this names
// the reason in the user's words, for the cell's tool tip and the status bar,
// from the same checks that marked it.
#include <cstdint>
#include <string>

#include "platform/grid/Grid.h"

namespace fluvanta {

// "" for a cell that is not marked orange.
std::string MarkedCellReason(const Grid& grid, int sheet, std::int32_t col, std::int32_t row);

}  // namespace fluvanta
