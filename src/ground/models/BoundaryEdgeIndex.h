#pragma once
// Spatial index over the edges on a model's edge, of two kinds:
//  - surface edges: edges of triangles with surface (flag not 0) that have no
//    neighbour, or whose neighbour has no surface - the outer edge of the
//    modelled surface and the edges of its holes, from which a point off the
//    surface is levelled;
//  - open edges: edges without neighbour (whatever the flags), the edge of
//    the triangulation that sections follow and cross.
//
// The first question it answers is the nearest surface edge to a plan point,
// with the
// very answer of a scan of every triangle in number order (edges 1, 2, 3 of
// each) that keeps an edge only when its distance is strictly smaller than
// the best so far: among edges at the smallest distance, the one of the
// lowest-numbered triangle. Distances are those of SurfaceEdgeDistance.
//
// A uniform grid of cells over the edges' box lists the edges that reach each
// cell; a query visits rings of cells outwards from the point and stops once
// no unvisited cell can hold a nearer edge. Build cost is linear in the
// triangles; a query costs the few edges near the point.
//
// The index keeps its own copy of the edges' end points, so it does not
// depend on the arrays it was built from staying alive; the owner rebuilds it
// when the model changes.
#include <cstdint>
#include <span>
#include <vector>

#include "ground/models/SplitArrays.h"

namespace fluvanta::ground {

// Distance from P to the edge A-B as the boundary search measures it: 0 when
// P is an end; the perpendicular distance when its foot falls on the edge
// (the cosines of the angles at both ends not negative); else the distance to
// the nearer end. An edge of zero length counts as 1E-20 long.
double SurfaceEdgeDistance(double ax, double ay, double bx, double by, double px, double py);

class BoundaryEdgeIndex {
public:
    struct Edge {
        std::int32_t tri = 0;  // triangle number
        int slot = 0;          // 1..3: from vertex slot to vertex slot mod 3 + 1
        double ax = 0, ay = 0, bx = 0, by = 0;
        bool surface = false;  // a surface edge
        bool open = false;     // an edge without neighbour
    };

    // Indexes the surface edges of triangles 1..nTri. Element t of Tri, Adj,
    // flags is triangle t; element i of X, Y is point i. Triangles with a
    // vertex number outside the point arrays are left out; a neighbour number
    // outside 1..nTri counts as no neighbour.
    void build(std::span<const double> X, std::span<const double> Y, std::span<const TriSlots> Tri,
               std::span<const TriSlots> Adj, std::span<const std::int16_t> flags, std::int32_t nTri);
    bool built() const { return built_; }
    std::size_t edgeCount() const { return edges_.size(); }
    const std::vector<Edge>& edges() const { return edges_; }

    // The triangle owning the nearest surface edge (see above); 0 when the
    // model has none.
    std::int32_t nearestTriangle(double px, double py) const;

    // The open edges that may meet the segment (x1, y1)-(x2, y2): those
    // listed in the cells it passes through, each once, in edge order
    // (indexes into edges()). The caller tests each for a crossing.
    void openEdgesAlong(double x1, double y1, double x2, double y2, std::vector<std::int32_t>& out) const;

private:
    bool built_ = false;
    std::vector<Edge> edges_;  // in triangle order, then slot order
    double minX_ = 0, minY_ = 0, cell_ = 1;
    int nx_ = 0, ny_ = 0;
    std::vector<std::int32_t> cellStart_;
    std::vector<std::int32_t> cellEdges_;  // indexes into edges_, increasing per cell
};

}  // namespace fluvanta::ground
