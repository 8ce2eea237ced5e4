#pragma once
// Spatial index over the triangles of a model: which triangle holds a plan
// point, and which triangles lie in a window, without walking or scanning the
// whole table.
//
// A uniform grid of cells (about two triangles per cell) covers the model's
// extents; each cell lists, in increasing order, the triangles that may reach
// it (each triangle is scan-converted row by row, widened by the location
// tolerance, so long slivers along a model's edge list only the cells they
// cross). Build cost is linear in the triangles; a query looks at the few
// triangles of one cell.
//
// The index reads the tables it was built over (spans into the owner's
// arrays): the owner rebuilds it whenever those arrays change. Triangles
// with a vertex number outside 1..point count are left out.
//
// Point-location rule (the same as the neighbour walk's): a point lies in a
// triangle when FNONLINE3 (tolerance tol::Locate) is not positive for any of
// its three edges, i.e. it is inside or within the tolerance of the outline.
// A point on an edge shared by two triangles gets the lower-numbered one.
#include <cstdint>
#include <span>
#include <vector>

#include "ground/models/SplitArrays.h"

namespace fluvanta::ground {

class TriangleLocator {
public:
    TriangleLocator() = default;

    // Indexes triangles 1..nTri of `tri` (element t = triangle t), whose
    // vertices are point numbers into X, Y (element i = point i, 1..nPts).
    void build(std::span<const double> X, std::span<const double> Y, std::int32_t nPts,
               std::span<const TriSlots> tri, std::int32_t nTri);
    void clear();
    bool built() const { return built_; }
    std::int32_t triangleCount() const { return nTri_; }
    // Whether the index was built over these point and triangle tables.
    bool builtOver(std::span<const double> X, std::span<const TriSlots> tri) const {
        return built_ && X.data() == X_.data() && tri.data() == tri_.data();
    }

    // The triangle that holds (x, y), 0 when none. `side` receives the number
    // (1..3) of the first edge on whose line (within the tolerance) the point
    // lies, 0 when none.
    std::int32_t locate(double x, double y, int& side) const;
    std::int32_t locate(double x, double y) const {
        int side = 0;
        return locate(x, y, side);
    }
    // Whether triangle t holds (x, y) by the rule above; side as for locate.
    bool contains(std::int32_t t, double x, double y, int& side) const;

    // The triangles whose cells meet the box, each once, in increasing order.
    // A box that covers most of the model gives every indexed triangle.
    void trianglesInBox(double minX, double minY, double maxX, double maxY, std::vector<std::int32_t>& out) const;

    // Extents of the indexed vertices.
    double minX() const { return minX_; }
    double minY() const { return minY_; }
    double maxX() const { return maxX_; }
    double maxY() const { return maxY_; }

private:
    bool cellRange(double minX, double minY, double maxX, double maxY, int& cx0, int& cy0, int& cx1,
                   int& cy1) const;

    bool built_ = false;
    std::span<const double> X_, Y_;
    std::span<const TriSlots> tri_;
    std::int32_t nPts_ = 0, nTri_ = 0;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    double cellW_ = 1, cellH_ = 1;
    int nx_ = 0, ny_ = 0;
    std::vector<std::int32_t> cellStart_;  // nx * ny + 1 offsets into cellTris_
    std::vector<std::int32_t> cellTris_;
    std::vector<std::int32_t> valid_;      // indexed triangles in order
};

// Spatial index over model points for the nearest-point questions.
class PointGrid {
public:
    // Indexes points 1..n of X, Y (element i = point i).
    void build(std::span<const double> X, std::span<const double> Y, std::int32_t n);
    void clear();
    bool built() const { return built_; }

    // The answer of the nearest-point rule (FindNearestModelPoint): among the
    // points that qualify (a level other than exactly -999 when
    // onlyWithLevels, Z indexed like X), the lowest-numbered one within
    // tol::NearestStop of (x, y) when there is one, else the nearest, the
    // lower number on a tie. 0 when no point qualifies.
    std::int32_t nearest(double x, double y, std::span<const double> Z, bool onlyWithLevels) const;

    // The points whose cells meet the box (each once, in increasing
    // number); the caller tests each point itself.
    void pointsInBox(double minX, double minY, double maxX, double maxY, std::vector<std::int32_t>& out) const;

private:
    bool built_ = false;
    std::span<const double> X_, Y_;
    std::int32_t n_ = 0;
    double minX_ = 0, minY_ = 0, cell_ = 1;
    int nx_ = 0, ny_ = 0;
    std::vector<std::int32_t> cellStart_;
    std::vector<std::int32_t> cellPts_;
};

}  // namespace fluvanta::ground
