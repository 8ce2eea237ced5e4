#pragma once
// The cover of a node placed in its chamber: the cover's outline points and
// its centre in plan, for plan drawing and CAD export.
//
// The chamber is circular (its diameter) or rectangular (its four corners);
// the cover is a circle, a rectangle or a triangle. The cover lies against
// the chamber wall met from the node in the direction of the node's cover
// angle, its length along that wall and its width reaching into the chamber.
//
// Units and conventions
// - Easting, Northing and levels in project units (metres).
// - Angles are radians; bearings are whole-circle bearings clockwise from
//   north (GeometryConstants.h: the quarter turn is HALF_PI).
// - A rectangular chamber's corners run clockwise on a north-up plan: for a
//   chamber of width w (Easting) and length l (Northing) about the node,
//   (-w/2, +l/2), (+w/2, +l/2), (+w/2, -l/2), (-w/2, -l/2) from the node.
#include <string_view>
#include <vector>

namespace fluvanta {

struct PlanPoint {
    double Easting = 0;
    double Northing = 0;
    double Level = 0;
};

// Places the cover.
//
// corners     empty for a circular chamber; otherwise corners[0..3] are the
//             chamber's four corners clockwise (a list of 1 to 3 corners
//             raises run-time error 9). When `rotation` is not exactly 0
//             they are first turned clockwise by it about the centre, in
//             place.
// centre      the node; its Level is given to every outline point.
// chamberSize the diameter of a circular chamber; for a rectangular one the
//             reach of the search for the wall (0: the diagonal from corner 1
//             to corner 3).
// coverAngle  bearing from the centre towards the wall that holds the cover.
// shape       "circle", "rectangle" (any letter case); anything else is a
//             triangle.
// coverLength along the wall (a circle's diameter); coverWidth into the
//             chamber.
// outline     replaced: empty for a circular cover; otherwise four points in
//             drawing order: 1 on the wall, 2 inward from it, 3 inward from
//             4, 4 on the wall (a triangle's apex is both 2 and 3).
// coverCentre Easting and Northing of the cover's centre (the mean of the
//             four outline points; a circle's centre); its Level is left.
//
// Circular chamber: the cover's outer edge is the chord of length
// coverLength, and its depth into the circle s = L/2 - sqrt(L^2/4 - d^2/4)
// (L/2 when the cover is longer than the diameter).
// Rectangular chamber: the first side (1-2, 2-3, 3-4, 4-1) that the line
// from the centre to twice the reach along the cover angle crosses holds the
// cover; none crossing gives side 1 at corner 1. A cover that fits the side
// but would overhang a corner is moved to start at the side's first corner;
// one that does not fit is centred where the line met the side. A cover
// with a width fits when its length is no more than the side's and its
// width no more than side 1's; with widthAcrossChamber (the printed plan)
// its width is held to the chamber's size across from the side it stands
// on instead: the length on sides 1 and 3, the width on sides 2 and 4.
void NodeOutlinePoints(std::vector<PlanPoint>& corners, const PlanPoint& centre, double chamberSize, double rotation,
                       double coverAngle, std::string_view shape, double coverLength, double coverWidth,
                       std::vector<PlanPoint>& outline, PlanPoint& coverCentre, bool widthAcrossChamber = false);

}  // namespace fluvanta
