#pragma once
// The outside triangulator route: instead of the in-house hull and insertion,
// the points with a level are handed to CreateTriangles (a Delaunay
// triangulation, CGAL's) and its result is turned into the network's own
// vertex and neighbour tables.
//
// CreateTriangles' contract (0-based on its side):
//  - points: x0, y0, x1, y1, ... as unshifted project coordinates; the centre
//    ((min + max) / 2 of the points passed) is used to shift them for
//    precision;
//  - out: triangleCount (below 1 = no network: fewer than three distinct
//    points, or all on one line); for triangle j (0-based) vertexList
//    [3j..3j+2] the positions of its corners in anticlockwise order, and
//    neighbourList[3j + i] the triangle opposite corner i, -1 for none;
//  - both lists are enlarged when the result needs more room than given;
//  - constraint segments are not honoured (the system never passes any: break
//    lines are forced afterwards by the break line step), nor is the extra
//    list or number read back.
// Points at exactly the same place become one corner (the first passed).
#include <cstdint>
#include <vector>

#include "ground/models/ModelArrays.h"

namespace fluvanta::ground {

void CreateTriangles(const double* points, std::int32_t pointCount, double centreX, double centreY,
                     const std::int32_t* segments, std::int32_t segmentCount, std::int32_t& triangleCount,
                     std::vector<double>& extra, std::int32_t& extraNumber, std::vector<std::int32_t>& vertexList,
                     std::vector<std::int32_t>& neighbourList);

// Triangulates points 1..n (X, Y, Z element i = point i) through
// CreateTriangles. Exactly three points: one triangle of all three (levels
// not looked at), turned anticlockwise when FNRIGHTOF says the third lies to
// the right. Fewer than three: false, nothing changed. Otherwise the points
// whose level is not exactly -999 are passed in order; when a network comes
// back the tables become (1..3, 0..count) with the corners mapped back to the
// point numbers and neighbour slot s across edge s (the triangle opposite
// corner 1 lies across edge 2, opposite 2 across edge 3, opposite 3 across
// edge 1), -1 becoming 0; a count below 1 leaves the tables as they were.
// The segment list is replaced by a list of one entry, 0.
bool TriangulateExternal32(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                           std::int32_t n, TriTable& tri, TriTable& adj, std::int32_t& triangleCount,
                           std::vector<std::int32_t>& segments, std::int32_t segmentCount);

}  // namespace fluvanta::ground
