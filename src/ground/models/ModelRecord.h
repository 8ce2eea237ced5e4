#pragma once
// The record of one triangulated model that other subsystems (cover levels,
// volumes, depth reports) take for their level look-ups: flat copies of the
// points and triangles (element n = point or triangle n), the extents of the
// points (worked out afresh, points without level included), the surface
// table and the highest layer.
//
// `locator` indexes the record's own triangles, so a look-up finds the
// triangle under a point without walking or scanning the whole model; it is
// built over this record's arrays and shared by its copies (copying the
// record copies the arrays the locator reads, so a copy must take a fresh
// one with RebuildLocator).
//
// The record of a loaded model (KyrBackgroundModel::GetModelRecord) copies
// nothing: its own arrays stay empty and `shared` holds the model's points,
// triangles and locator, which every reader reaches through ViewOf.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ground/models/ModelArrays.h"
#include "ground/models/ModelView.h"
#include "ground/models/PresentationFile.h"
#include "ground/models/TriangleLocator.h"

namespace fluvanta::ground {

// The arrays of a loaded model as records borrow them: views of the model's
// own storage (points 0..NumPts, triangles 0..NumTris), its triangle locator
// and, when the model had built one, its point grid. Before the model
// changes or drops those arrays (a reload, closing the model) it hands the
// storage over to `kept`, so the views stay good for as long as a record
// holds them.
struct SharedModelArrays {
    std::span<const double> X, Y, Z;
    std::span<const TriSlots> Tri, Adj;
    std::span<const std::int16_t> Con, Layers;
    const TriangleLocator* locator = nullptr;
    const PointGrid* points = nullptr;
    struct Storage {
        SplitArray<double> X, Y, Z;
        SplitArray<TriSlots> Tri, Adj;
        SplitArray<std::int16_t> Con, Layers;
        std::unique_ptr<TriangleLocator> locator;
        std::unique_ptr<PointGrid> points;
    } kept;
};

struct ModelRecord {
    std::string Name;
    std::vector<double> X, Y, Z;
    // The second level of each point and its mark, in an excavation model
    // (ExcavationSurface.h): the ground level, and -999 for a corner that was
    // levelled beyond the ground model's edge. Empty for a loaded model.
    std::vector<double> Z2, Z2Mark;
    std::int32_t NumPts = 0;
    TriTable Tri, Adj;
    FlagTable Con;
    FlagTable Layers;
    std::int32_t NumTris = 0;
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    std::array<double, kSurfaceCount> Dip{};
    std::array<std::string, kSurfaceCount> SurfName{};
    std::array<std::int32_t, kSurfaceCount> CutCol{};
    std::array<std::int32_t, kSurfaceCount> FillCol{};
    std::array<std::int16_t, kSurfaceCount> Use{};
    std::int16_t MaxLayer = 0;
    std::shared_ptr<TriangleLocator> locator;
    // The point grid, surface-edge index and level cache of ModelView.h,
    // made on first use by ViewOf and remade when they belong to other
    // arrays (a copy of the record).
    mutable std::shared_ptr<ModelIndexes> indexes;
    // The loaded model's arrays in place of the record's own (null: the
    // record's own arrays).
    std::shared_ptr<const SharedModelArrays> shared;

    // Builds the locator over this record's arrays and drops the other
    // indexes (whoever fills or changes the arrays calls this).
    void RebuildLocator() {
        indexes.reset();
        locator = std::make_shared<TriangleLocator>();
        locator->build(X, Y, NumPts, Tri, NumTris);
    }
};

// The view of a model record (of the shared arrays when it has them), with
// its locator (the shared one, or one built over this record's own arrays)
// and its indexes (made on first use and kept with the
// record, see `indexes` above).
ModelView ViewOf(const ModelRecord& record);

// The level of the record's surface at (x, y): -999 off the model, on a
// triangle with flag 0, or without triangles.
double LevelFromRecord(const ModelRecord& record, double x, double y);

}  // namespace fluvanta::ground
