#include "ground/sections/BoundaryWalks.h"

#include "common/geometry/GeometryLibrary.h"
#include "ground/sections/ModelAccess.h"
#include "ground/triangulation/PointInsertion.h"

namespace fluvanta::ground {

void BoundaryEdgeSlot32(const ModelView& m, std::int32_t t, int& slot) {
    slot = 0;
    for (int k = 1; k <= 3; ++k)
        if (NeighbourOf(m, t, k) == 0) slot = k;
}

void FindBoundaryTriangle32(const ModelView& m, std::int32_t& t, int& slot) {
    slot = 0;
    t = 0;
    if (m.TriCount < 1) return;
    t = m.TriCount;
    std::int64_t steps = 0;
    std::int32_t scan = 0;
    for (;;) {
        BoundaryEdgeSlot32(m, t, slot);
        if (slot != 0) return;
        int k = 3;
        for (int e = 1; e <= 2; ++e) {
            const std::int32_t a = VertexOf(m, t, e), b = VertexOf(m, t, e % 3 + 1);
            if (FNRIGHTOF(XOf(m, a), YOf(m, a), XOf(m, b), YOf(m, b), 0, 0)) {
                k = e;
                break;
            }
        }
        if (++steps > m.TriCount) {
            // The scan in number order; past the last triangle there is none
            // (only a corrupt model has no triangle on its edge).
            if (++scan > m.TriCount) {
                t = 0;
                slot = 0;
                return;
            }
            t = scan;
        } else {
            t = NeighbourOf(m, t, k);
            if (t == 0 || t > m.TriCount) raiseError(err::SubscriptOutOfRange);
        }
    }
}

void WalkToBoundaryAroundVertex32(const ModelView& m, std::int32_t count, std::int32_t& t, int& slot) {
    std::int64_t i = 0;
    while (NeighbourOf(m, t, slot) != 0 && i <= 2LL * count) {
        ++i;
        const std::int32_t previous = t;
        t = NeighbourOf(m, t, slot);
        bool notFound = false;
        FindNeighbourSlot(m.Adj, t, previous, slot, notFound);
        slot = slot % 3 + 1;
    }
    if (NeighbourOf(m, t, slot) != 0) {
        t = 0;
        slot = 0;
    }
}

}  // namespace fluvanta::ground
