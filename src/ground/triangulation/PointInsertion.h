#pragma once
// Inserting one point into a triangle network, and the edge flips that keep
// the network Delaunay (no point strictly inside a triangle's circumcircle).
//
// Tables (ModelArrays.h): the vertex table and the neighbour table hold three
// slots per triangle, element t = triangle t; flags and layers one value per
// triangle; `count` is the number of triangles. Conventions every operation
// keeps and relies on:
//  - vertices run anticlockwise; edge s of a triangle runs from vertex s to
//    vertex s mod 3 + 1 and neighbour slot s lies across it (0: hull edge);
//  - two neighbours name each other across the same two vertices;
//  - a triangle an insertion creates or reshapes has the new point as its
//    vertex 3 (its edge 1 faces the point); a triangle a flip creates has the
//    tested apex as its vertex 1 (its edge 2 faces it);
//  - new triangles take the next numbers and copy the flag and layer of the
//    triangle they were split from; none is ever removed or renumbered.
//
// The flat operations (suffix 32) grow the tables to count + 100 triangles
// when full; their split twins grow them by whole blocks of 100. Otherwise
// the twins behave alike.
//
// Flip test of edge k of t (whose far vertex is the point just inserted):
// the quadrilateral of t and its neighbour must be strictly convex at both
// ends of the shared edge (a straight angle is not) and the neighbour's far
// apex must lie strictly inside t's circumcircle (also yes for a collinear
// triangle); then the diagonal is swapped and the two edges that came from
// the neighbour are tested in turn, depth first. Both signs are decided
// exactly (ExactPredicates.h), so points on one line never give a triangle
// of no area, whatever their orientation. The flat twin never flips four
// points that lie on one line parallel to an axis.
//
// The flips are tested with an explicit stack in the order the recursive
// description gives, so no run of flips can exhaust the call stack. A
// neighbour table that is not consistent (t missing among the neighbours of
// its neighbour) is reported with a beep and that edge is left alone.
//
// Progress drawing: while gTriDrawProgress is set, new and changed triangles
// are drawn on gTriProgressPicture (flipped pairs rubbed out first). The
// insertion cases draw at (X - xOffset, Y - yOffset).
#include <cstdint>
#include <span>
#include <vector>

#include "ground/models/ModelArrays.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta::ground {

inline bool gTriDrawProgress = false;
inline Canvas* gTriProgressPicture = nullptr;

// ---- flat tables ------------------------------------------------------------

void InsertPointInTriangle32(double xOffset, double yOffset, const double* X, const double* Y, TriTable& tri,
                             TriTable& adj, FlagTable& flags, FlagTable& layers, std::int32_t& count,
                             std::int32_t t, std::int32_t p, bool draw, Canvas* picture, bool checkFlips);
void InsertPointOnHullEdge32(double xOffset, double yOffset, const double* X, const double* Y, TriTable& tri,
                             TriTable& adj, FlagTable& flags, FlagTable& layers, std::int32_t& count,
                             std::int32_t p, std::int32_t t, int k, bool draw, Canvas* picture, bool checkFlips);
void InsertPointOnSharedEdge32(double xOffset, double yOffset, const double* X, const double* Y, TriTable& tri,
                               TriTable& adj, FlagTable& flags, FlagTable& layers, std::int32_t& count,
                               std::int32_t p, std::int32_t t, int k, bool draw, Canvas* picture, bool checkFlips);
// p takes the place of vertex s of t in every triangle around it when p's
// level is strictly higher; nothing else changes.
void ReplaceCoincidentVertex32(const double* Z, TriTable& tri, TriTable& adj, std::int32_t p, std::int32_t t, int s);
void CheckEdgeFlip32(const double* X, const double* Y, TriTable& tri, TriTable& adj, std::int32_t t, int k);
void ReplaceNeighbour32(TriTable& adj, std::int32_t t, std::int32_t oldN, std::int32_t newN);

// The slot (1..3) of t whose neighbour is n; t = 0 leaves slot untouched and
// notFound false; a triangle that is no neighbour gives slot 3, notFound true.
// A t outside the table raises run-time error 9.
void FindNeighbourSlot(std::span<const TriSlots> adj, std::int32_t t, std::int32_t n, int& slot, bool& notFound);

// ---- split twins -----------------------------------------------------------------

void InsertPointInTriangle(double xOffset, double yOffset, const SplitArray<double>& X, const SplitArray<double>& Y,
                           SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj, SplitArray<std::int16_t>& flags,
                           SplitArray<std::int16_t>& layers, std::int32_t& count, std::int32_t t, std::int32_t p,
                           bool draw, Canvas* picture, bool checkFlips);
void InsertPointOnHullEdge(double xOffset, double yOffset, const SplitArray<double>& X, const SplitArray<double>& Y,
                           SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj, SplitArray<std::int16_t>& flags,
                           SplitArray<std::int16_t>& layers, std::int32_t& count, std::int32_t p, std::int32_t t,
                           int k, bool draw, Canvas* picture, bool checkFlips);
void InsertPointOnSharedEdge(double xOffset, double yOffset, const SplitArray<double>& X,
                             const SplitArray<double>& Y, SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj,
                             SplitArray<std::int16_t>& flags, SplitArray<std::int16_t>& layers, std::int32_t& count,
                             std::int32_t p, std::int32_t t, int k, bool draw, Canvas* picture, bool checkFlips);
void ReplaceCoincidentVertex(const SplitArray<double>& Z, SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj,
                             std::int32_t p, std::int32_t t, int s);
void CheckEdgeFlip(const SplitArray<double>& X, const SplitArray<double>& Y, SplitArray<TriSlots>& tri,
                   SplitArray<TriSlots>& adj, std::int32_t t, int k);
void ReplaceNeighbour(SplitArray<TriSlots>& adj, std::int32_t t, std::int32_t oldN, std::int32_t newN);
// The split twin of FindNeighbourSlot.
void FindNeighbourEdge(const SplitArray<TriSlots>& adj, std::int32_t t, std::int32_t n, int& slot, bool& notFound);

// ---- the shared machinery (both twins, and the triangulation steps) ------

// The tables of one run as the operations above see them: element t of each
// vector is triangle t. `split` selects the growth rule.
struct TriangleTables {
    std::vector<TriSlots>& tri;
    std::vector<TriSlots>& adj;
    std::vector<std::int16_t>& flags;
    std::vector<std::int16_t>& layers;
    bool split = false;
    // Makes room for triangles up to `count`.
    void grow(std::int32_t count);
};

namespace detail {
void insertInTriangle(TriangleTables& tb, const double* X, const double* Y, double xOffset, double yOffset,
                      std::int32_t& count, std::int32_t t, std::int32_t p, bool draw, Canvas* picture,
                      bool checkFlips);
void insertOnHullEdge(TriangleTables& tb, const double* X, const double* Y, double xOffset, double yOffset,
                      std::int32_t& count, std::int32_t p, std::int32_t t, int k, bool draw, Canvas* picture,
                      bool checkFlips);
void insertOnSharedEdge(TriangleTables& tb, const double* X, const double* Y, double xOffset, double yOffset,
                        std::int32_t& count, std::int32_t p, std::int32_t t, int k, bool draw, Canvas* picture,
                        bool checkFlips);
// With `force`, p takes the vertex's place whatever the two levels.
void replaceCoincidentVertex(const double* Z, std::vector<TriSlots>& tri, std::vector<TriSlots>& adj,
                             std::int32_t p, std::int32_t t, int s, bool force = false);
// Tests edge k of t and, after a flip, the edges that came from the
// neighbour, depth first. `guard` is the flat twin's axis-parallel guard.
void checkEdgeFlip(const double* X, const double* Y, std::vector<TriSlots>& tri, std::vector<TriSlots>& adj,
                   std::int32_t t, int k, bool guard);
void replaceNeighbour(std::vector<TriSlots>& adj, std::int32_t t, std::int32_t oldN, std::int32_t newN);
// Swaps the diagonal of t and t2, where edge k of t is edge j of t2: t becomes
// (P3, P1, P6) and t2 (P3, P6, P2), the outer neighbours relinked.
void flipDiagonal(std::vector<TriSlots>& tri, std::vector<TriSlots>& adj, std::int32_t t, int k, std::int32_t t2,
                  int j);
// The flip decision of CheckEdgeFlip for triangle (P1, P2, P3) and the far
// apex P6 beyond edge P1-P2.
bool FlipWanted(double x1, double y1, double x2, double y2, double x3, double y3, double x6, double y6, bool guard);
}  // namespace detail

}  // namespace fluvanta::ground
