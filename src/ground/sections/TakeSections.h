#pragma once
// The section of a triangulated ground model along a straight line: the
// points where the line crosses triangle edges, each with its signed
// distance from the line's centre and its level along the crossed edge.
//
// The line is a centre C and a bearing B; the section runs along
// D = B + PI/2 and distances are signed along D. The triangle holding C is
// found (TriangleWalk.h); from the two crossings where the line leaves it
// (FindSectionStarts) a walk follows the line from triangle to triangle
// through the neighbour links, behind C and ahead of it, until the crossings
// pass the half length or the walk reaches the model's edge. When C lies off
// the model the walks start where the line crosses the model's edge.
//
// A crossing is recorded when a triangle on either side of it has surface
// (flag -1); holes are crossed without recording. With the model's boundary
// index (ModelView::boundaryEdges) a walk that reaches the model's edge
// within the half length goes on where the line enters the model again, so
// a concave outline or a gap is sectioned beyond it; without it the walk
// ends there, and a centre off the model is taken from the boundary walk
// round the model's edge.
//
// Where the walk cannot go on (no crossing out of a triangle) the section is
// finished by testing every edge of every surface triangle; a model whose
// neighbour links disagree is put to the user first (SectionErrorLog.h) -
// or not, under gIgnoreDtmErrors. Run-time errors are handled as that
// header says; the points recorded so far are kept.
//
// The crossings are appended to the list in the order of the walks; callers
// sort them once (SectionList::sortByDistance).
#include <cstdint>

#include "ground/models/ModelView.h"
#include "ground/sections/SectionEdges.h"

namespace fluvanta::ground {

// A remembered boundary edge from which an off-model centre's boundary walk
// starts, kept between calls until a reset, and only for the model it was
// found in.
struct SectionBoundaryEdge {
    std::int32_t tri = 0;
    int slot = 0;
    const TriSlots* model = nullptr;
    std::int32_t triangles = 0;
};
// Of the sections of a loaded model (its file's boundary cache) and of the
// flat-array sections.
inline SectionBoundaryEdge gGroundFileBoundary;
inline SectionBoundaryEdge gSec32BoundaryEdge;

// The two starts of the walks from the triangle T holding C: where the line
// leaves T (or, when C is a vertex of T, where it crosses the edge opposite
// C in the fan round it, and C itself); a crossing on the model's edge is
// recorded at once instead. Either start may be empty (triangle 0).
void FindSectionStarts(SectionList& list, bool collect, const ModelView& model, const SectionTransform& tf,
                       double cE, double cN, double direction, std::int32_t T, SectionStart& A, SectionStart& B);

// The first two crossings of the line with the model's edge met when
// following it from the boundary edge (t0, s0): A with the smaller distance.
// After 2 x triangles steps every edge without neighbour is tried instead.
// missing: fewer than two found.
void FindBoundaryCrossings(const ModelView& model, const SectionTransform& tf, double cE, double cN, double direction,
                           std::int32_t t0, int s0, SectionStart& A, SectionStart& B, bool& missing);

// The section of a model held in split arrays (viewed flat). tri: in, the
// start of the point location (0: none); out, the triangle holding C (0
// when C lies off the model). reset: forget tri and the remembered boundary
// edge first.
void TakeSections(bool collect, const ModelView& model, const SectionTransform& tf, double cE, double cN,
                  double bearing, std::int32_t& tri, bool reset, SectionList& list);

// The same for a model held in flat arrays, with its own remembered boundary
// edge; the walk also passes a triangle through one of its vertices when the
// line misses both edges ahead, instead of scanning.
void TakeSections32(double cE, double cN, double a, const ModelView& model, std::int32_t& T, bool reset,
                    SectionList& list);

}  // namespace fluvanta::ground
