#pragma once
// A read-only view of one triangulated model in the flat layout, as the
// point location, levels, sections and excavation code take it, with the
// indexes that keep their questions quick on models of millions of points.
//
// Layout (ModelArrays.h): element n of X, Y, Z is point n, element t of Tri,
// Adj, TriFlag, Surface is triangle t; element 0 is never a point or a
// triangle. Tri holds vertex numbers, Adj the triangle across the edge from
// vertex slot k to slot k mod 3 + 1 (0 or below: none). TriFlag 0 means the
// triangle is not part of the modelled surface. Surface may be empty (no
// surface numbers). Levels in metres, -999 when missing.
//
// The view owns nothing. It is made from a model record (ViewOf,
// ModelRecord.h) or from a loaded model (ViewOfModel, BackgroundModel.h),
// which also supply:
//  - `locator`: the triangle index of the same arrays (TriangleLocator.h);
//    null: the searches walk and scan as they always did;
//  - `indexes`: the point grid, the surface-edge index and the beyond-boundary
//    level cache of the same model (built on first use, dropped with the
//    model's arrays); null: the searches scan.
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "ground/models/BoundaryEdgeIndex.h"
#include "ground/models/SplitArrays.h"
#include "ground/models/TriangleLocator.h"

namespace fluvanta::ground {

// Levels already given to points beyond a model in the current run of the
// beyond-boundary handling (LevelOnSecondModel), kept with the model they
// were taken from so that they can never pass to another model. `key` says
// under which choice they were taken (option and slope); a different key
// empties the cache.
struct LevelCache {
    struct Entry {
        double x = 0, y = 0, level = 0;
    };
    std::vector<Entry> entries;  // in the order stored
    bool inUse = false;          // false once dropped for the rest of the run
    std::int32_t count = 0;      // entries stored this run (also counted after a drop)
    int option = -1000;
    double slope = 0;
    // Plan position -> entries, by a grid of cells of the comparison
    // tolerance: an entry is found from the 3 x 3 cells around a position.
    std::unordered_multimap<std::uint64_t, std::int32_t> cells;
    void clear() { *this = LevelCache(); }
};

// The indexes of one model that the level questions use.
class ModelIndexes {
public:
    // Built for the given view's arrays on first use.
    const PointGrid& points(std::span<const double> X, std::span<const double> Y, std::int32_t n);
    const BoundaryEdgeIndex& boundaryEdges(std::span<const double> X, std::span<const double> Y,
                                          std::span<const TriSlots> Tri, std::span<const TriSlots> Adj,
                                          std::span<const std::int16_t> flags, std::int32_t nTri);
    LevelCache& levelCache() { return cache_; }
    // A point grid the model keeps already, used instead of a second one.
    const PointGrid* sharedPoints = nullptr;
    // The arrays these indexes were made for (their first elements).
    const double* builtForX = nullptr;
    const TriSlots* builtForTri = nullptr;
    std::int32_t builtForPoints = -1, builtForTriangles = -1;

private:
    std::unique_ptr<PointGrid> points_;
    std::unique_ptr<BoundaryEdgeIndex> edges_;
    LevelCache cache_;
};

struct ModelView {
    std::span<const double> X, Y, Z;
    std::int32_t PointCount = 0;
    std::span<const TriSlots> Tri, Adj;
    std::span<const std::int16_t> TriFlag;
    std::span<const std::int16_t> Surface;
    std::int32_t TriCount = 0;
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    const TriangleLocator* locator = nullptr;
    ModelIndexes* indexes = nullptr;

    // The point grid and surface-edge index (null without `indexes`).
    const PointGrid* pointGrid() const;
    const BoundaryEdgeIndex* boundaryEdges() const;
};

}  // namespace fluvanta::ground
