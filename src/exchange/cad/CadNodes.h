#pragma once
// The nodes of the Nodes sheet in the 2D drawing: each chamber as a closed
// wide polyline along the middle of its wall (a circle drawn as two half
// circles, or four corners clockwise from the north-west one, turned by the
// node's rotation), and its cover inside it in grey.
//
// Sizes, layer and colour come from the node's manhole and cover
// definitions; a node without a definition is a circle of 0.001 with a wall
// of 0.001 on the layer "unknown", and its cover a circle of gCoverDiameter.
// Rows without a node ID are passed over.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/cad/CadDocument.h"

namespace fluvanta {
class Grid;
struct PlanPoint;
}

namespace fluvanta::exchange {

// The grey of covers (red, green and blue 128).
inline constexpr std::int32_t kCadCoverGrey = 8421504;

void ExportNodes_2D(CadDocument& doc, const Grid& grid, std::string& problems);

// A closed polyline of two half circles whose band runs from radius d/2 out
// to d/2 + width.
cad::Entity& AddNodeCircle(CadDocument& doc, double x, double y, std::int32_t colourValue, double diameter,
                           double width, std::string_view layer);
// A closed four-vertex polyline.
cad::Entity& AddNodeRectangle(CadDocument& doc, const std::vector<PlanPoint>& corners, std::int32_t colourValue,
                              double width, std::string_view layer);

}  // namespace fluvanta::exchange
