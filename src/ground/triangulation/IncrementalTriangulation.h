#pragma once
// The in-house triangulation: from the convex hull (ConvexHull.h) a fan of
// triangles is built, then every other point with a level is inserted, one
// point per call, with the insertion cases and edge flips of
// PointInsertion.h.
//
// Calling protocol: with a hull of at least three points, set count to 0 and
// done to false, size the insert flags (and, flat, the dropped flags, all
// false) to the points, and call until done; then read succeeded. The tables
// may start at any size: they are grown as needed. Each call deals with one
// point; progress is Int(k / n * 100) after the k-th call, so with 100 points
// the call that deals with the 29th reports 28.
//
// What the caller gets:
//  - every triangle anticlockwise, neighbours that name each other across the
//    same two vertices, hull edges with neighbour 0;
//  - the Delaunay triangulation of the points: no point strictly inside any
//    triangle's circumcircle (where four points lie on one circle, the tie is
//    left as the insertions met it);
//  - points whose level is -999 (within 0.0001) are left out;
//  - of points within 0.0001 of one another in easting and in northing only
//    one is kept: the highest, the first in point order among equal levels
//    (a hull corner stays on a tie); in the flat twin a hull point already
//    in the network stays against one a hair from it, whatever their
//    levels, and a point takes another's place only where every triangle
//    round it keeps its area; the flat twin sets the dropped flag of every
//    other one;
//  - the fan is built over the hull's corners, convex: in the flat twin a
//    hull point is a corner only where it turns between the corners either
//    side of it;
//  - the fan is made Delaunay before the first insertion, so no long fan
//    edge survives where it should have been flipped;
//  - no triangle without an area: the walk places a point to 0.0001, and
//    where the case it chose would leave a triangle of no area (a point on a
//    straight fence beside a long, thin triangle along it), the point is
//    placed again with exact signs.
// The contour flags and layers of the tables are copied from triangle to
// triangle and otherwise left to the caller.
//
// Order and speed: the points are inserted in a spatially coherent order
// (rounds of growing size, each sorted along a Hilbert curve) and each point
// is located by a walk from the triangle found for the point before it, so
// a million points take seconds. Coincident points are settled by the rule
// above whatever order they meet in. A point that neither the walk nor the
// fallback scan places is left out.
//
// Failure: a run-time error while the fan is built, or while a point is
// located or inserted, ends the run with succeeded false (a run that failed
// part way never passes for a triangulation). A hull of fewer than three
// points, or one that encloses no area (all points on one line), fails at the
// first call.
//
// State between calls is kept at module level, one set per twin.
#include <cstdint>
#include <span>
#include <vector>

#include "ground/models/ModelArrays.h"
#include "ground/triangulation/ConvexHull.h"
#include "ground/triangulation/PointInsertion.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta::ground {

using DroppedFlags = std::vector<std::uint8_t>;

void CalculateTriangles32(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                          std::vector<std::int16_t>& insertFlags, DroppedFlags& dropped, std::int32_t n,
                          Canvas* picture, double xOffset, double yOffset, bool draw, Colour colour,
                          const HullList& hull, std::int32_t hullCount, TriTable& tri, TriTable& adj,
                          FlagTable& flags, FlagTable& layers, std::int32_t& count, int& progress, bool& done,
                          bool& succeeded);

void CalculateTriangles(const SplitArray<double>& X, const SplitArray<double>& Y, const SplitArray<double>& Z,
                        SplitArray<std::int16_t>& insertFlags, std::int32_t n, Canvas* picture, double xOffset,
                        double yOffset, bool draw, Colour colour, const HullList& hull, std::int32_t hullCount,
                        SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj, SplitArray<std::int16_t>& flags,
                        SplitArray<std::int16_t>& layers, std::int32_t& count, int& progress, bool& done,
                        bool& succeeded);

// Locates point p (all tolerances 0.0001): t in, the triangle to start from
// (0 or beyond the count: the last triangle); out, the triangle found or 0.
// At most one of onEdge (edgeSlot 1..3) and onVertex (vertexSlot 1..3) is
// set. A walk across neighbours from t; after more steps than there are
// triangles, or off the network, a scan of all triangles.
void FindContainingTriangle32(const double* X, const double* Y, std::int32_t p, const TriTable& tri,
                              const TriTable& adj, std::int32_t count, std::int32_t& t, bool& onEdge, int& edgeSlot,
                              bool& onVertex, int& vertexSlot);
void FindContainingTriangle(const SplitArray<double>& X, const SplitArray<double>& Y, std::int32_t p,
                            const SplitArray<TriSlots>& tri, const SplitArray<TriSlots>& adj,
                            const SplitArray<std::int16_t>& contourFlags, std::int32_t count, std::int32_t& t,
                            bool& onEdge, int& edgeSlot, bool& onVertex, int& vertexSlot);

// Makes every interior edge of the network meet the flip test (Lawson's
// flips until none is wanted), for a network that did not come from
// insertions (the starting fan), however many flips that takes (up to one
// for each pair of points). Stops, leaving a consistent network, only
// beyond that, should degenerate input keep flipping.
void LegaliseAllEdges(const double* X, const double* Y, std::vector<TriSlots>& tri, std::vector<TriSlots>& adj,
                      std::int32_t count, bool guard);

// The order in which the run inserts the given points: rounds of doubling
// size (the points shuffled by a fixed seed), each sorted along a Hilbert
// curve over the points' box. Deterministic.
std::vector<std::int32_t> SpatialInsertionOrder(const double* X, const double* Y, std::vector<std::int32_t> points);
// The same order, given to the points where they stand.
void SpatialInsertionOrderInPlace(const double* X, const double* Y, std::span<std::int32_t> points);

}  // namespace fluvanta::ground
