#pragma once
// Flow arrow export of the terrain map: one chevron per pipe (barb, tip,
// barb: an open string of three points), its tip on the pipe gArrowSpacing
// percent of the pipe's length from the down node, pointing at the down
// node; barbs 0.5 long at 22.5 degrees, all three at the pipe's level there.
#include <string>

namespace fluvanta {
class Grid;
}

namespace fluvanta::exchange {

// Appends three records per pipe to `gpf` and one gArrowCodes entry (the
// first pipe's colour). A pipe whose nodes cannot be found, or a junction
// whose J Node is not two numbers, is left out with a line in `problems`.
void ExportArrows(std::string& gpf, const Grid& grid, std::string& problems, const std::string& label);

}  // namespace fluvanta::exchange
