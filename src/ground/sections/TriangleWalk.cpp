#include "ground/sections/TriangleWalk.h"

#include <algorithm>

#include "common/geometry/GeometryLibrary.h"
#include "ground/models/EdgeSide.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelTolerances.h"
#include "ground/sections/ModelAccess.h"
#include "ground/sections/TriangleLevels.h"

namespace fluvanta::ground {

namespace {

[[gnu::always_inline]] inline int sideOf(const ModelView& m, std::int32_t a, std::int32_t b, double px, double py) {
    return SideOfEdge(XOf(m, a), YOf(m, a), XOf(m, b), YOf(m, b), px, py, tol::Locate);
}

bool inExtent(const ModelView& m, std::int32_t a, std::int32_t b, double px, double py) {
    return FNINBOX2(XOf(m, a), YOf(m, a), XOf(m, b), YOf(m, b), px, py, tol::Locate);
}

// The tests of one triangle, edge by edge as the walk makes them: the first
// edge the point lies beyond, or where it stops.
struct TriangleTest {
    int beyondEdge = 0;  // 1..3: the point lies beyond this edge
    int edge = 0;        // the edge reported when it stops here
    bool onEdge = false; // it stopped on an edge within the edge's extent
};

[[gnu::always_inline]] inline TriangleTest testTriangle(const ModelView& m, std::int32_t t, double px, double py) {
    TriangleTest r;
    for (int n = 1; n <= 3; ++n) {
        const std::int32_t a = VertexOf(m, t, n), b = VertexOf(m, t, n % 3 + 1);
        const int s = sideOf(m, a, b, px, py);
        if (s > 0) {
            r.beyondEdge = n;
            r.edge = 0;
            return r;
        }
        if (s == 0) {
            r.edge = n;
            if (inExtent(m, a, b, px, py)) {
                r.onEdge = true;
                return r;
            }
        }
    }
    return r;
}

enum class Walk { Found, LeftModel, TooLong };

Walk walkTriangleWalk(const ModelView& m, double px, double py, std::int32_t& tri, int& edge, bool& onEdge, std::int64_t limit) {
    std::int64_t steps = 0;
    for (;;) {
        const TriangleTest r = testTriangle(m, tri, px, py);
        if (r.beyondEdge == 0) {
            edge = r.edge;
            onEdge = r.onEdge;
            return Walk::Found;
        }
        const std::int32_t next = NeighbourOf(m, tri, r.beyondEdge);
        edge = 0;
        if (next == 0) {
            tri = 0;
            return Walk::LeftModel;
        }
        if (next > m.TriCount) raiseError(err::SubscriptOutOfRange);
        tri = next;
        if (++steps > limit) return Walk::TooLong;
    }
}

void fromIndex(const ModelView& m, double px, double py, std::int32_t& tri, int& edge, bool& onEdge) {
    tri = m.locator->locate(px, py);
    edge = 0;
    onEdge = false;
    if (tri == 0) return;
    const TriangleTest r = testTriangle(m, tri, px, py);
    if (r.beyondEdge == 0) {
        edge = r.edge;
        onEdge = r.onEdge;
    }
}

// Every triangle from the last down; the first that no edge rejects.
void scan(const ModelView& m, double px, double py, std::int32_t& tri, int& edge, bool& onEdge) {
    for (tri = m.TriCount; tri >= 1; --tri) {
        const TriangleTest r = testTriangle(m, tri, px, py);
        if (r.beyondEdge == 0) {
            edge = r.edge;
            onEdge = r.onEdge;
            return;
        }
    }
    tri = 0;
    edge = 0;
    onEdge = false;
}

bool usableIndex(const ModelView& m) { return m.locator && m.locator->built() && m.locator->triangleCount() > 0; }

void locate(double px, double py, const ModelView& m, std::int32_t& tri, int& edge, bool& onEdge) {
    edge = 0;
    onEdge = false;
    if (m.TriCount <= 0) {
        tri = 0;
        return;
    }
    const bool index = usableIndex(m);
    if (tri <= 0 || tri > m.TriCount) {
        if (index) {
            fromIndex(m, px, py, tri, edge, onEdge);
            return;
        }
        tri = m.TriCount;
    }
    const std::int64_t limit = index ? std::min<std::int64_t>(m.TriCount, kWalkStepLimit) : m.TriCount;
    const Walk w = walkTriangleWalk(m, px, py, tri, edge, onEdge, limit);
    if (w == Walk::Found) return;
    if (index) {
        fromIndex(m, px, py, tri, edge, onEdge);
        return;
    }
    if (w == Walk::TooLong) scan(m, px, py, tri, edge, onEdge);
}

}  // namespace

void FindTriangleByWalk32(double px, double py, const ModelView& model, std::int32_t& tri, int& edge) {
    bool onEdge = false;
    locate(px, py, model, tri, edge, onEdge);
}

void FindTriangleByWalk(double px, double py, const ModelView& m, std::int32_t& tri, int& edge) {
    bool onEdge = false;
    locate(px, py, m, tri, edge, onEdge);
    if (tri == 0 || !onEdge || FlagOf(m, tri) != 0) return;
    // On an edge or a vertex of a triangle without surface: go round.
    const std::int32_t saved = tri;
    const int n = edge;
    std::int32_t previous = tri;
    int e = n;
    // A consistent model brings the turn back to the start within the
    // triangles round one vertex; the bound ends it on inconsistent links.
    for (int guard = 0; guard < 4096; ++guard) {
        tri = NeighbourOf(m, tri, e);
        int found = 0;
        if (tri != 0) {
            for (int k = 1; k <= 3 && found == 0; ++k) {
                if (NeighbourOf(m, tri, k) == previous) continue;
                const std::int32_t a = VertexOf(m, tri, k), b = VertexOf(m, tri, k % 3 + 1);
                if (sideOf(m, a, b, px, py) == 0 && inExtent(m, a, b, px, py)) found = k;
            }
        }
        if (found != 0) {
            previous = tri;
            e = found;
        } else {
            tri = saved;
            e = n;
        }
        if (tri == saved || FlagOf(m, tri) != 0) {
            edge = e;
            return;
        }
    }
    tri = saved;
    edge = n;
}

double ModelLevelAtPoint(double x, double y, const ModelView& m, std::int32_t& tri) {
    int edge = 0;
    FindTriangleByWalk(x, y, m, tri, edge);
    if (tri < 1 || FlagOf(m, tri) == 0) return kNoLevel;
    double level = kNoLevel;
    if (!LevelInTriangle32(tri, m, x, y, level)) return kNoLevel;
    return level;
}

}  // namespace fluvanta::ground
