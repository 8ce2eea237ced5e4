#include "ground/models/ModelView.h"

#include "ground/models/ModelRecord.h"

namespace fluvanta::ground {

const PointGrid& ModelIndexes::points(std::span<const double> X, std::span<const double> Y, std::int32_t n) {
    if (sharedPoints) return *sharedPoints;
    if (!points_) {
        points_ = std::make_unique<PointGrid>();
        points_->build(X, Y, n);
    }
    return *points_;
}

const BoundaryEdgeIndex& ModelIndexes::boundaryEdges(std::span<const double> X, std::span<const double> Y,
                                                    std::span<const TriSlots> Tri, std::span<const TriSlots> Adj,
                                                    std::span<const std::int16_t> flags, std::int32_t nTri) {
    if (!edges_) {
        edges_ = std::make_unique<BoundaryEdgeIndex>();
        edges_->build(X, Y, Tri, Adj, flags, nTri);
    }
    return *edges_;
}

const PointGrid* ModelView::pointGrid() const {
    if (!indexes) return nullptr;
    return &indexes->points(X, Y, PointCount);
}

const BoundaryEdgeIndex* ModelView::boundaryEdges() const {
    if (!indexes) return nullptr;
    return &indexes->boundaryEdges(X, Y, Tri, Adj, TriFlag, TriCount);
}

ModelView ViewOf(const ModelRecord& r) {
    ModelView v;
    v.X = r.X;
    v.Y = r.Y;
    v.Z = r.Z;
    v.PointCount = r.NumPts;
    v.Tri = r.Tri;
    v.Adj = r.Adj;
    v.TriFlag = r.Con;
    v.Surface = r.Layers;
    v.TriCount = r.NumTris;
    v.MinX = r.MinX;
    v.MaxX = r.MaxX;
    v.MinY = r.MinY;
    v.MaxY = r.MaxY;
    if (r.locator && r.locator->builtOver(r.X, r.Tri)) v.locator = r.locator.get();
    ModelIndexes* ix = r.indexes.get();
    if (!ix || ix->builtForX != r.X.data() || ix->builtForTri != r.Tri.data() || ix->builtForPoints != r.NumPts ||
        ix->builtForTriangles != r.NumTris) {
        r.indexes = std::make_shared<ModelIndexes>();
        ix = r.indexes.get();
        ix->builtForX = r.X.data();
        ix->builtForTri = r.Tri.data();
        ix->builtForPoints = r.NumPts;
        ix->builtForTriangles = r.NumTris;
    }
    v.indexes = ix;
    return v;
}

}  // namespace fluvanta::ground
