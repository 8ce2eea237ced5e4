#pragma once
// Reading a level cell of the Nodes sheet for an edit that must not invent
// levels: a cell that is empty, holds -999 or does not begin with a number
// (or begins with one too large to hold) holds no level.
#include <cstdint>
#include <optional>

namespace fluvanta {

class Grid;

// The level in a Nodes cell (its leading number), or nothing.
std::optional<double> KnownNodeLevel(const Grid& grid, std::int32_t col, std::int32_t row);

}  // namespace fluvanta
