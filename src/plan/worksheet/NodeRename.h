#pragma once
// A node's new ID carried into the rows that name it: the down and up IDs of
// the Pipes rows, the end nodes named in junction IDs ("J(A,d,B)") and the
// Down~Up of the renamed pipes' Pipe Components rows. IDs compare without
// regard to case; the new ID is written as the Nodes sheet holds it.
#include <cstdint>
#include <string_view>
#include <vector>

namespace fluvanta {

class Grid;

// Renames `oldId` to `newId` wherever a Pipes row names it; returns the Pipes
// rows changed, in ascending order. A junction ID keeps its distance text as
// it was. Nothing for an empty ID.
std::vector<std::int32_t> RenameNodeInPipes(Grid& grid, std::string_view oldId, std::string_view newId);

}  // namespace fluvanta
