#pragma once
// The level of a plan point from the three corners of a triangle.
//
// - LevelInTriangle32: triangle t of a model (flat layout), by the
//   perpendicular-distance method of LevelFromTriangleVertices
//   (network/worksheets/PolygonGeometry.h, the one implementation of it). A
//   triangle with a repeated vertex number gives its first corner's level.
// - LevelFromTriangleVertices: the same method on three given corners.
// - LevelOnTrianglePlane: the level of the plane through the three corners,
//   inside the triangle and beyond it alike.
//
// Inside a triangle (or on its outline) all three give the level of its
// plane. Beyond it the perpendicular-distance method does not extrapolate:
// a point past the base line gets its mirror image's level. Corner levels are
// not checked (-999 takes part as a number): callers that must not mix
// missing levels check the corners first.
#include <cstdint>

#include "ground/models/ModelView.h"
#include "network/worksheets/PolygonGeometry.h"

namespace fluvanta::ground {

using fluvanta::LevelFromTriangleVertices;

// True with the level at (px, py) in triangle t. Vertex numbers outside the
// arrays, or t outside the triangle table: run-time error 9.
bool LevelInTriangle32(std::int32_t t, const ModelView& model, double px, double py, double& level);

// The level at (px, py) of the plane through the three corners. Corners in
// one line in plan have no plane: run-time error 11 (division by zero).
double LevelOnTrianglePlane(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                            double z3, double px, double py);

}  // namespace fluvanta::ground
