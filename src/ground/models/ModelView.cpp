#include "ground/models/ModelView.h"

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

}  // namespace fluvanta::ground
