#pragma once
// Triangulation of a small set of plan points that carry two levels each: the
// outline points of a chamber or trench, or the points of an excavation
// model (ExcavationSurface.h methods 0 and 1).
//
// Points 1..count of X, Y, Z, Z2 (element 0 unused); levels -999 = missing.
// The set is cleaned in place first:
//  1. of points within 0.0001 of each other in easting and in northing, the
//     first (in point order) stays and the later ones go;
//  2. points with either level missing go; the rest close up in their order
//     and `count` becomes their number.
// Then, with more than three points, the convex hull and the triangles are
// built by the in-house triangulator (ConvexHull.h, IncrementalTriangulation.h)
// - every triangle anticlockwise, Delaunay; with `hullIsFirstThree` the hull
// is forced to points 1, 2, 3 (an outline triangle with the others inside
// it). Exactly three points give the one triangle 1, 2, 3 in that order;
// fewer give none.
//
// Tri: element t (1..TriCount) holds triangle t's point numbers. TriCount is
// 0 when no triangle could be built (points in one line, a failed
// insertion); the cleaned points stay as computed.
#include <cstdint>
#include <vector>

#include "ground/models/ModelArrays.h"

namespace fluvanta::ground {

void TriangulatePointSet32(std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                           std::vector<double>& Z2, bool hullIsFirstThree, std::int32_t& count, TriTable& Tri,
                           std::int32_t& TriCount);

}  // namespace fluvanta::ground
