#pragma once
// Which triangle of a model (flat layout, ModelView.h) holds a plan point,
// and the model's level there.
//
// The walk: from a start triangle, step to the neighbour across the first
// edge (in the order 1, 2, 3) that the point lies beyond, until no edge has
// the point beyond it or the point lies on an edge within the edge's extent;
// every line and extent test uses the tolerance tol::Locate (0.0001). A
// triangle is wound anticlockwise, so "beyond" is FNONLINE3 > 0.
//
// Results
// - tri: the triangle that holds the point; 0 when the point lies off the
//   model (or the model has no triangles).
// - edge: the edge (1..3) of `tri` on whose line the point was found - the
//   first edge in order 1, 2, 3 that holds it within its extent, else the
//   last edge on whose line (beyond its extent) it lies; 0 when the point is
//   strictly inside or no triangle was found.
//
// Speed. A start of 0 (or beyond the triangle count) is answered from the
// model's triangle index when the view has one. Otherwise the walk runs from
// the start given (from the last triangle when there is none); callers that
// locate many nearby points pass back the triangle of their last search.
// A walk that leaves the model across an edge without neighbour (a concave
// outline), or runs for more than kWalkStepLimit steps, is finished from the
// index; without an index, after more steps than there are triangles, every
// triangle is tried from the last down. So the answer is the walk's wherever
// the walk arrives, and the index's (the lower-numbered triangle of an edge
// shared by two) where it would not.
//
// Errors: vertex and neighbour numbers outside the arrays raise run-time
// error 9 to the caller.
#include <cstdint>

#include "ground/models/ModelView.h"

namespace fluvanta::ground {

// Steps after which a walk hands over to the triangle index.
inline constexpr std::int32_t kWalkStepLimit = 2048;

void FindTriangleByWalk32(double px, double py, const ModelView& model, std::int32_t& tri, int& edge);

// The same walk; then, when the point lies on an edge of a triangle that is
// not part of the surface (flag 0), a point at a vertex is carried round the
// vertex, triangle by triangle across the edges that hold it, to the first
// triangle with surface (back to the first one found when none has). A point
// inside an edge keeps the triangle first found.
void FindTriangleByWalk(double px, double py, const ModelView& model, std::int32_t& tri, int& edge);

// The model's level at (x, y): FindTriangleByWalk from `tri` (0: no start),
// then LevelInTriangle32; -999 when no triangle holds the point or its flag
// is 0. `tri` is left at the triangle found (0 for none), the start of the
// caller's next search.
double ModelLevelAtPoint(double x, double y, const ModelView& model, std::int32_t& tri);

}  // namespace fluvanta::ground
