#pragma once
// A ground model cut to a triangular excavation outline: the points and break
// lines from which the excavation surface over the outline is triangulated
// (ExcavationSurface.h, method 2), so that every triangle of that surface
// lies within a single ground triangle and both surfaces are planar over it.
//
// ClipModelToOutline32 appends to the output points (which hold the three
// corners as points 1 to 3 on entry):
//  - every ground vertex strictly inside the outline (a vertex on a corner is
//    that corner, never a point of its own);
//  - every point where a ground edge crosses a side of the outline;
// each with two levels: OutLevel, on the outline's plane (from the corners'
// levels), and OutGround, on the ground model; and it lists as break lines
// the pieces of ground edges inside the outline, as pairs of output point
// numbers (corners 1..3 included).
//
// The work is a depth-first walk over the ground triangles that touch the
// outline, from a triangle holding a corner (or, when no corner lies on the
// model, one whose edge crosses a side), each shared edge handled once.
// Only triangles with surface (flag not 0) are entered. Where triangles
// without surface part the ground under the outline, each part is walked in
// turn: from a corner's triangle not yet walked, and from each triangle with
// surface reached across the triangles without surface the walks met
// (through edges that reach the outline), so that no hole loses a part of
// the cut (a gap beyond the model's own edge is not crossed: a part there
// is walked only when a corner lies on it). Ground vertices are
// inside or out by FNINTRIANGLE (the outline itself counts as inside);
// equality with corners and crossings by FNEQUALS.
//
// Model: flat view (ModelView.h) with its extents; cornerTriangles[1..3]:
// the ground triangle holding each corner (below 1: none). Output vectors are
// 1-based (element 0 unused) and grown as needed; counts are 32-bit.
#include <array>
#include <cstdint>
#include <vector>

#include "ground/models/ModelView.h"

namespace fluvanta::ground {

struct OutlineCorners {
    std::array<double, 4> X{}, Y{}, Level{};  // corners 1..3 (element 0 unused)
};

// A two-point break line between output points.
using BreakSegment = std::array<std::int32_t, 2>;

struct OutlinePoints {
    std::vector<double> X, Y, Level, Ground;  // points 1..count
    std::int32_t count = 0;
    std::vector<BreakSegment> breakLines;
};

void ClipModelToOutline32(const OutlineCorners& corners, const ModelView& model,
                          const std::array<std::int32_t, 4>& cornerTriangles, OutlinePoints& out);

// A ground triangle to start the cut from when no corner lies on the model:
// triangle 1 when its first vertex lies in the outline; else the triangle
// holding the outline's centroid; else, when the outline and the model's
// extents overlap, a boundary triangle whose edge crosses a side; else 0.
std::int32_t FindOutlineStartTriangle32(const OutlineCorners& corners, const ModelView& model);

}  // namespace fluvanta::ground
