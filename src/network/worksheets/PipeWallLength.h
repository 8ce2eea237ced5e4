#pragma once
// A pipe's length between its chamber walls together with its bedding type:
// what the reports (length rule 2) and the clash checks (rule 1) read of a
// Pipes row.
#include <cstdint>
#include <optional>
#include <string>

namespace fluvanta {

class Grid;

// The wall-to-wall length of Pipes row `row` under `rule` (the length rules
// of PipeWallLine.h) and the bedding type of its pipe definition, lower-cased.
// bedType is "none" when the row has no Type or the library has no such pipe
// (IDs compared without regard to case).
// Returns true when the length could be worked out. Otherwise the length is
// not known (empty, never a number standing for it) and false comes back: a
// row below 1 or without a GUID, an end that cannot be placed, an arc that
// cannot be laid, an Hz Offset outside a round chamber, or a cell that cannot
// be read as a number. The bedding type is given in every case.
bool GetPipeWallLengthAndBedding(const Grid& grid, int rule, std::int32_t row, std::optional<double>& length,
                                 std::string& bedType);

}  // namespace fluvanta
