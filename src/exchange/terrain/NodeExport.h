#pragma once
// Node export of the terrain map: every chamber as two closed rings, its
// inside outline at the cover level and its outer wall face at the base of
// the excavation (invert + excavation). A rectangular chamber (width > 0)
// gives two rectangles from their north-west corners clockwise, turned by
// the node's rotation; a circular one two circles from due north clockwise.
// A node without a library definition is a circle of 0.001 with a wall of
// 0.001, colour 0.
#include <string>

namespace fluvanta {
class Grid;
}

namespace fluvanta::exchange {

// The step in radians between the points of a circular outline of diameter d:
// 5 degrees above 5, 10 above 2, else 20 (the full turn 6.28318530717958).
double ArcStepAngle(double diameter);

// Appends the records of every Node Components row to `gpf` and fills
// gNodeCodes. A row whose ID is not on the Nodes sheet is left out with a
// line in `problems`.
void ExportNodes(std::string& gpf, const Grid& grid, std::string& problems, int labelChoice);

}  // namespace fluvanta::exchange
