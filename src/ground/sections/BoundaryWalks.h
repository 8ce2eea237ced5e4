#pragma once
// Walks that find the outer edge of a triangulated model (flat layout,
// ModelView.h): an edge "on the boundary" is an edge without neighbour
// (Adj 0). Slots are 1..3, edge k running from vertex k to vertex k mod 3 + 1;
// slot 0 means none. Nothing is kept between calls and no error is reported
// of their own; neighbour numbers outside the tables raise run-time error 9.
#include <cstdint>

#include "ground/models/ModelView.h"

namespace fluvanta::ground {

// The highest slot of triangle t without a neighbour; 0 when all three have.
void BoundaryEdgeSlot32(const ModelView& model, std::int32_t t, int& slot);

// Some triangle on the boundary and its boundary slot: a walk from the last
// triangle across the first edge (1, 2, 3; the third when neither of the
// first two) that has the point (0, 0) on its right; after as many steps as
// there are triangles, the triangles in number order. t = 0, slot = 0 when
// the model has no triangles or no triangle has an edge without neighbour.
void FindBoundaryTriangle32(const ModelView& model, std::int32_t& t, int& slot);

// Turns about the vertex at which edge `slot` of t begins, across the edges
// that begin at that vertex, to the first edge without neighbour; t and slot
// come back as that edge (unchanged when edge `slot` has none already), or
// both 0 after 2 x `count` steps without one (a vertex inside the model, or
// links that go round in circles).
void WalkToBoundaryAroundVertex32(const ModelView& model, std::int32_t count, std::int32_t& t, int& slot);

}  // namespace fluvanta::ground
