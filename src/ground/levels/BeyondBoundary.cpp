#include "ground/levels/BeyondBoundary.h"

#include <cmath>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/models/ModelArrays.h"
#include "ground/sections/ModelAccess.h"

namespace fluvanta::ground {

void NearestBoundaryTriangle32(double px, double py, const ModelView& m, std::int32_t& tri) {
    if (const BoundaryEdgeIndex* index = m.boundaryEdges()) {
        tri = index->nearestTriangle(px, py);
        return;
    }
    tri = 0;
    double best = 1e20;
    for (std::int32_t t = 1; t <= m.TriCount; ++t) {
        if (FlagOf(m, t) == 0) continue;
        for (int k = 1; k <= 3; ++k) {
            const std::int32_t n = NeighbourOf(m, t, k);
            if (n != 0 && FlagOf(m, n) != 0) continue;
            const std::int32_t a = VertexOf(m, t, k), b = VertexOf(m, t, k % 3 + 1);
            const double d = SurfaceEdgeDistance(XOf(m, a), YOf(m, a), XOf(m, b), YOf(m, b), px, py);
            if (d < best) {
                best = d;
                tri = t;
            }
        }
    }
}

bool LevelOnModel(double px, double py, const ModelView& m, double& nearX, double& nearY, double& level,
                  std::int32_t& tri) {
    level = kNoLevel;
    NearestBoundaryTriangle32(px, py, m, tri);
    if (tri < 1) return false;
    int edge = 0;
    for (int i = 1; i <= 3 && edge == 0; ++i) {
        const std::int32_t a = VertexOf(m, tri, i), b = VertexOf(m, tri, i % 3 + 1);
        if (FNRIGHTOF(XOf(m, a), YOf(m, a), XOf(m, b), YOf(m, b), px, py)) edge = i;
    }
    for (int i = 1; i <= 3 && edge == 0; ++i) {
        const std::int32_t a = VertexOf(m, tri, i), b = VertexOf(m, tri, i % 3 + 1);
        if (FNONLINE(XOf(m, a), YOf(m, a), XOf(m, b), YOf(m, b), px, py)) edge = i;
    }
    if (edge == 0) return false;  // inside the triangle
    std::int32_t f = VertexOf(m, tri, edge), n = VertexOf(m, tri, edge % 3 + 1);
    if (Distance(XOf(m, n), YOf(m, n), px, py) > Distance(XOf(m, f), YOf(m, f), px, py)) std::swap(f, n);
    double bE, len, bP, dP;
    Join(XOf(m, f), YOf(m, f), XOf(m, n), YOf(m, n), bE, len);
    Join(XOf(m, f), YOf(m, f), px, py, bP, dP);
    const double L = std::cos(bP - bE) * dP;
    if (L > len || len == 0) {
        nearX = XOf(m, n);
        nearY = YOf(m, n);
        level = ZOf(m, n);
    } else {
        Polar(XOf(m, f), YOf(m, f), bE, L, nearX, nearY);
        // Along the edge in plan: the share L / len of the rise from F to N.
        level = ZOf(m, f) + (ZOf(m, n) - ZOf(m, f)) * L / len;
    }
    return true;
}

}  // namespace fluvanta::ground
