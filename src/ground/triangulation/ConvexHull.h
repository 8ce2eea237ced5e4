#pragma once
// The convex hull of the points that have a level, found by gift wrapping one
// hull point per call: the first step of the in-house triangulation.
//
// Calling protocol: set hullCount to 0 and done to false, size the two
// working arrays to the points (elements 0..n), and call until done. Then
// hull[1..hullCount] holds the hull anticlockwise (east right, north up),
// starting at the point with the smallest northing (the smallest easting
// among equal northings, the first in point order among duplicates), without
// repeating it at the end. A point whose level is exactly -999 never enters
// the hull, nor does a point at exactly the place of a hull point already
// listed (the start point's or another's): each place is listed once. No point
// with a level: done at once with an empty hull. A run stopped by the guard
// (more hull points than points) ends with hullCount n + 1.
//
// Two twins with one algorithm and a few differences:
//  * CalculateConvexHull32 (flat arrays; the triangulation driver) lists
//    points that lie on a hull edge between two corners as hull points,
//    nearest first, so all-collinear points are listed one by one along the
//    line;
//  * CalculateConvexHull (split arrays; opening a survey without triangle
//    file) lists the corners only and leaves edge points to the insertion
//    step.
//
// Directions are compared by a pseudo-angle (sector 1..4 from east, north,
// west, south and a tangent that grows with the angle inside a sector), with
// the tolerances of ModelTolerances.h. The flat twin never takes a point that
// lies ahead on the last edge's line (within 1e-9) as turning clockwise,
// whatever the tangents say: close to the last hull point they carry the
// rounding of the coordinates.
//
// Speed: each call of the gift wrapping looks at every point that can still
// become a hull point. The first call finds the points within a narrow band
// of the exact hull's outline (at least a millimetre and a millionth of the
// model's size, far wider than the tolerances of the comparisons can move a
// choice): the points deep inside the octagon of extreme points are passed
// over in O(n), and the outline is worked out from the rest in O(m log m).
// Only the band's points are ever candidates, so a hull of h points costs
// O(n + m log m + h x band points) instead of O(h x n), with the same hull
// list as looking at every point; and the candidates a call finds behind the
// sweep leave the list, so each call reads only those still ahead.
//
// State between calls is kept at module level, one set per twin: one run of
// each at a time. Run-time errors go to HandleError with "Calculating Convex
// Hull" (leave ends the run).
#include <cstdint>
#include <vector>

#include "ground/models/SplitArrays.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta::ground {

// Hull list: element k (1..hullCount) is a point number; element 0 unused.
using HullList = std::vector<std::int32_t>;

void CalculateConvexHull32(const std::vector<double>& X, const std::vector<double>& Y,
                           const std::vector<double>& Z, std::int32_t n, Canvas* picture, bool draw, Colour colour,
                           HullList& hull, std::int32_t& hullCount, bool& done, std::vector<std::int16_t>& sectors,
                           std::vector<double>& tangents);

void CalculateConvexHull(const SplitArray<double>& X, const SplitArray<double>& Y, const SplitArray<double>& Z,
                         std::int32_t n, Canvas* picture, bool draw, Colour colour, HullList& hull,
                         std::int32_t& hullCount, bool& done, SplitArray<std::int16_t>& sectors,
                         SplitArray<double>& tangents);

// The pseudo-angle of P seen from O.
void HullPseudoAngle(double ox, double oy, double px, double py, std::int16_t& sector, double& tangent);

// The hull point that follows the current one (next: in, the current point
// at cx cy; out, the following one or 0), looking at every point 1..n; the
// current direction (sector, tangent) in and out, and the hull point before
// the current one at px py (not read on the first call, whose sector is 0).
// `split` selects the split twin's rules. Z is not read.
void NextHullPoint32(const double* X, const double* Y, std::int32_t n, double px, double py, double cx, double cy,
                     std::int32_t& next, std::int16_t& sector, double& tangent, std::int16_t* sectors,
                     double* tangents, bool split = false);

// The whole hull in one call (the flat twin's rules unless `split`), for
// callers that need no progress between points.
HullList ConvexHullOf(const double* X, const double* Y, const double* Z, std::int32_t n, bool split = false);

}  // namespace fluvanta::ground
