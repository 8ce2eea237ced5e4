#pragma once
// One flow direction arrow on every pipe in the CAD drawing: an open
// arrowhead of two barbs 0.5 long at 22.5 degrees either side of the pipe,
// drawn as one three-vertex polyline (barb end, tip, barb end) whose tip
// points downstream, gArrowSpacing percent of the pipe's length back from
// the down node. In 3D it is a 3D polyline at the invert level of the tip.
// Colour index 7, layer <pipe layer>_Arrows.
//
// A row whose nodes or pipe type cannot be found, or whose junction down
// node has no point in its J Node text, is left out with a line in the
// problems. On a curved pipe a setting outside 0..100 percent is
// taken as the nearer of the two (the tip stays on the pipe).
#include <string>

#include "exchange/cad/CadDocument.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::exchange {

void ExportArrows_2D(CadDocument& doc, const Grid& grid, std::string& problems);
void ExportArrows_3D(CadDocument& doc, const Grid& grid, std::string& problems);

// The three vertices of an arrow whose tip is at (x, y) on a pipe running
// at bearing b (radians clockwise from north) downstream.
void ArrowVertices(double x, double y, double bearing, double out[3][2]);

}  // namespace fluvanta::exchange
