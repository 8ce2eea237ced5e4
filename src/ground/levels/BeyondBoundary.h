#pragma once
// The level a model gives to a plan point that lies off its surface: the
// level of the nearest point of the surface's edge (the "Near Level" of the
// beyond-boundary options).
//
// The surface's edge is made of the edges of triangles with surface (flag
// not 0) that have no neighbour or whose neighbour has no surface: the outer
// edge and the edges of holes alike.
//
// Model: a flat view (ModelView.h). With the view's surface-edge index the
// nearest edge is found among the few edges near the point; without it every
// triangle is scanned. Both give the same triangle.
#include <cstdint>

#include "ground/models/ModelView.h"

namespace fluvanta::ground {

// The triangle owning the surface edge nearest to (px, py) (the distance to
// an edge is that of SurfaceEdgeDistance: to the edge itself, or to its
// nearer end); on equal distances the lower-numbered triangle. 0 when the
// model has no surface edge.
void NearestBoundaryTriangle32(double px, double py, const ModelView& model, std::int32_t& tri);

// The level of the nearest point of the surface's edge to (px, py): in the
// nearest edge triangle T, the first edge (1, 2, 3) that the point lies
// outside of (else the first it lies on), from its end farther from the
// point: the foot of the perpendicular when it falls on the edge, with the
// level interpolated along the edge in plan, else the nearer end with its
// level. True with nearX, nearY and level; false with level -999 (nearX,
// nearY unchanged) when the model has no surface edge or the point lies
// inside T. tri = T in both cases. Corner levels are used as they stand.
bool LevelOnModel(double px, double py, const ModelView& model, double& nearX, double& nearY, double& level,
                  std::int32_t& tri);

}  // namespace fluvanta::ground
