#pragma once
// The pipes of the Pipes sheet in the 2D drawing: each pipe from where it
// leaves its down node's wall to where it leaves its up node's (under the
// user's pipe-length rule), as a two-vertex lightweight polyline with the
// pipe definition's layer, colour and line type; a curved pipe carries the
// bulge of its arc on its first vertex. A solid pipe ("SOLID" or
// "SELECT...") is as wide as its bore, any other line 0.
//
// A pipe whose ends cannot be placed, or whose type is not in the library,
// is left out with a line in the problems.
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/cad/CadDocument.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::exchange {

void ExportPipes_2D(CadDocument& doc, const Grid& grid, std::string& problems);
// In 3D: a straight pipe is a line between the invert levels of its ends
// with the bore as its thickness; a curved one a closed 3D outline of its
// invert and crown along the arc, a point every gCadSectionInterval (an
// interval of 0 or less, or one giving more than 10,000 points, is taken
// as the pipe's length over 10,000).
void ExportPipes_3D(CadDocument& doc, const Grid& grid, std::string& problems);

// The bulge of an arc of the radius over the chord between its ends:
// tan(included angle / 4), signed as the radius; 0 for a straight path (a
// radius of 0 or one too small to span the chord).
double PipeBulge(double radius, double chord);

cad::Entity& AddPipePolyline(CadDocument& doc, double x1, double y1, double x2, double y2, double bulge1,
                             double bulge2, std::int32_t colourValue, double width, std::string_view layer,
                             std::string_view lineStyle);

}  // namespace fluvanta::exchange
