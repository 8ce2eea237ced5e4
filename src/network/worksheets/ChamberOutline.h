#pragma once
// A chamber's outline in plan, as the pipe and trench geometry trims against it.
//
// A manhole definition with a width above 0 is a rectangular chamber: a box of
// width (along the easting axis) by length (along the northing axis) centred
// on the node, turned clockwise about the node by the node's rotation. A width
// of 0 or less is a circular chamber whose diameter is the length. A type that
// the library does not hold is a circular chamber of diameter 0 (nothing to
// trim against). Sizes are the inner ones; walls are not included.
#include <array>
#include <string_view>

#include "common/geometry/GeometryLibrary.h"

namespace fluvanta {

struct ChamberOutline {
    double width = 0.0;     // along the easting before rotation; <= 0: circular
    double length = 0.0;    // along the northing before rotation, or the diameter
    double rotation = 0.0;  // radians clockwise

    bool isCircular() const { return !(width > 0.0); }
};

// The outline of the manhole definition `manholeType` (found without regard to
// case in the loaded library), turned by `rotation`.
ChamberOutline ChamberOfType(std::string_view manholeType, double rotation);

// Corners of a rectangular chamber centred at (x, y), clockwise from the
// north-west one before rotation: (x - w/2, y + l/2), (x + w/2, y + l/2),
// (x + w/2, y - l/2), (x - w/2, y - l/2), each then turned clockwise about
// (x, y) by the rotation when that is not 0.
std::array<PlanXY, 4> ChamberBoxCorners(double x, double y, const ChamberOutline& chamber);

// (px, py) lies inside the four corners or on their outline.
bool InsideChamberBox(const std::array<PlanXY, 4>& c, double px, double py);

}  // namespace fluvanta
