#pragma once
// Pipe export of the terrain map: every pipe as an open string along its
// invert between its chambers' outer wall faces. A straight pipe is two
// points from its down end; a curved one runs from its up end along its arc
// every PointIntervalByLength, the down end included, levels interpolated.
// Pipe codes are lines (not breaklines) of the pipe's internal diameter.
#include <string>

namespace fluvanta {
class Grid;
}

namespace fluvanta::exchange {

// 10 above a length of 100, 5 above 50, 2 above 25, else 1.
double PointIntervalByLength(double length);

// Appends the records of every Pipes row to `gpf` and fills gPipeCodes. A
// pipe whose ends cannot be placed (a node missing from the Nodes sheet) is
// left out with a line in `problems`.
void ExportPipes(std::string& gpf, const Grid& grid, std::string& problems, int labelChoice);

}  // namespace fluvanta::exchange
