#pragma once
// The nodes in the 3D drawing: each Node Components row as the stack of its
// make-up, from the bottom of the excavation (cover level - (|excavation| +
// depth)) up: base, base to first ring, rings in chamber, landings, taper,
// rings in shaft, slab (the columns up to Slab Depth, in column order; ring
// groups from their last column to their first), then make-up, the other
// pieces and the cover, which always stands from cover level - cover depth
// to cover level. Circular pieces are circles with thickness; rectangular
// ones four lines with thickness along the inside face of the chamber. Once
// shaft rings are met, the shaft, slab and make-up are circles of
// gShaftDiameter about the cover centre.
//
// Rows whose ID is empty are passed over; rows naming no node are left out
// with a line in the problems.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/cad/CadDocument.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::exchange {

void ExportNodes_3D(CadDocument& doc, const Grid& grid, std::string& problems);

cad::Entity& AddNodeCircle3D(CadDocument& doc, const cad::Point3& centre, double diameter, double addedRadius,
                             double thickness, std::int32_t colourValue, std::string_view layer);
void AddNodeOutline3D(CadDocument& doc, const std::vector<cad::Point3>& points, double thickness,
                      std::int32_t colourValue, std::string_view layer);

}  // namespace fluvanta::exchange
