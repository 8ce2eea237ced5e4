#include "ground/sections/SectionEdges.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/geometry/PlaneGeometry.h"
#include "ground/models/ModelArrays.h"
#include "ground/sections/LineCrossings.h"
#include "ground/sections/ModelAccess.h"
#include "network/worksheets/SectionPoints.h"

namespace fluvanta::ground {

namespace {

// A crossing whose bearing from the centre differs from the direction by
// more than this lies behind the centre.
constexpr double kBehind = 1.0;

}  // namespace

void SectionList::reset() {
    dist.assign(11, 0.0);
    z.assign(11, 0.0);
    x.assign(11, 0.0);
    y.assign(11, 0.0);
    flag.assign(11, 0);
    count = 0;
}

void SectionList::add(double d, double level, double e, double n) {
    ++count;
    const auto need = static_cast<std::size_t>(count) + 1;
    if (dist.size() < need) {
        const std::size_t grown = need + 10;
        dist.resize(grown);
        z.resize(grown);
        x.resize(grown);
        y.resize(grown);
        flag.resize(grown);
    }
    const auto i = static_cast<std::size_t>(count);
    dist[i] = d;
    z[i] = level;
    x[i] = e;
    y[i] = n;
    flag[i] = 0;
}

void SectionList::swap(std::int32_t i, std::int32_t j) {
    const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
    std::swap(dist[a], dist[b]);
    std::swap(z[a], z[b]);
    std::swap(x[a], x[b]);
    std::swap(y[a], y[b]);
    std::swap(flag[a], flag[b]);
}

void SectionList::sortByDistance() {
    std::vector<std::int32_t> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::int32_t a, std::int32_t b) { return dist[static_cast<std::size_t>(a)] < dist[static_cast<std::size_t>(b)]; });
    SectionList sorted;
    sorted.halfLength = halfLength;
    sorted.reset();
    for (std::int32_t i : order) {
        const auto k = static_cast<std::size_t>(i);
        sorted.add(dist[k], z[k], x[k], y[k]);
    }
    *this = std::move(sorted);
}

bool SectionEdgeCrossing(const SectionTransform& tf, double aE, double aN, double bE, double bN, double cE, double cN,
                         double direction, double& E, double& N, double& distance) {
    double xE = 0, xN = 0;
    if (LineSegmentCrossing(cE, cN, direction, aE, aN, bE, bN, xE, xN)) return true;
    E = xE;
    N = xN;
    double b, d;
    Join(cE * tf.scale + tf.originE, cN * tf.scale + tf.originN, xE * tf.scale + tf.originE,
         xN * tf.scale + tf.originN, b, d);
    distance = AngleDifference(direction, b) > kBehind ? -d : d;
    return false;
}

void AddSectionPoint(SectionList& list, bool collect, const ModelView& m, const SectionTransform& tf, double d,
                     double E, double N, std::int32_t prevTri, int prevEdge, std::int32_t tri, int edge) {
    if (list.halfLength != 0 && std::fabs(d) > std::fabs(list.halfLength) + SECTION_END_REACH) return;
    const std::int32_t t = prevTri > 0 ? prevTri : tri;
    const int k = prevTri > 0 ? prevEdge : edge;
    const std::int32_t v1 = VertexOf(m, t, k), v2 = VertexOf(m, t, k % 3 + 1);
    double level = 0;
    InterpolateAlong(XOf(m, v1), YOf(m, v1), ZOf(m, v1), XOf(m, v2), YOf(m, v2), ZOf(m, v2), E, N, level);
    if (!collect) return;
    list.add(d, level, E * tf.scale + tf.originE, N * tf.scale + tf.originN);
}

void SectionByTriangleScan(SectionList& list, bool collect, const ModelView& m, const SectionTransform& tf, double cE,
                           double cN, double direction) {
    for (std::int32_t t = 1; t <= m.TriCount; ++t) {
        if (FlagOf(m, t) == 0) continue;
        for (int k = 1; k <= 3; ++k) {
            const std::int32_t a = VertexOf(m, t, k), b = VertexOf(m, t, k % 3 + 1);
            double E = 0, N = 0, d = 0;
            if (SectionEdgeCrossing(tf, XOf(m, a), YOf(m, a), XOf(m, b), YOf(m, b), cE, cN, direction, E, N, d))
                continue;
            AddSectionPoint(list, collect, m, tf, d, E, N, 0, 0, t, k);
        }
    }
}

bool PointHasLevel(const ModelView& m, std::int32_t n) { return HasLevel(ZOf(m, n)); }

}  // namespace fluvanta::ground
