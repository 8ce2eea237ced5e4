#include "ground/levels/OutlinePoints.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/sections/ModelAccess.h"
#include "ground/sections/SectionBetweenPoints.h"
#include "ground/sections/SectionErrorLog.h"
#include "ground/sections/TriangleLevels.h"

namespace fluvanta::ground {

namespace {

// A ground point this close to a corner in easting and in northing is that
// corner.
constexpr double kAtCorner = 0.0005;

class IgnoreBadModelScope {
public:
    IgnoreBadModelScope() : saved_(gIgnoreDtmErrors) { gIgnoreDtmErrors = true; }
    ~IgnoreBadModelScope() { gIgnoreDtmErrors = saved_; }
    IgnoreBadModelScope(const IgnoreBadModelScope&) = delete;
    IgnoreBadModelScope& operator=(const IgnoreBadModelScope&) = delete;

private:
    bool saved_;
};

void grow(std::vector<double>& v, std::size_t n) {
    if (v.size() < n) v.resize(n, 0.0);
}

}  // namespace

void AppendModelPointsInTriangle32(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                                   const ModelView& g, std::vector<double>& outX, std::vector<double>& outY,
                                   std::vector<double>& outZ2, std::int32_t& count) {
    const double minX = MinOf(X1, MinOf(X2, X3)), maxX = MaxOf(X1, MaxOf(X2, X3));
    const double minY = MinOf(Y1, MinOf(Y2, Y3)), maxY = MaxOf(Y1, MaxOf(Y2, Y3));
    std::vector<std::int32_t> candidates;
    if (const PointGrid* grid = g.pointGrid()) {
        grid->pointsInBox(minX, minY, maxX, maxY, candidates);
    } else {
        candidates.reserve(static_cast<std::size_t>(std::max(g.PointCount, 0)));
        for (std::int32_t i = 1; i <= g.PointCount; ++i) candidates.push_back(i);
    }
    std::set<std::tuple<double, double, double>> listed;
    for (std::int32_t k = 1; k <= count; ++k)
        listed.emplace(outX[static_cast<std::size_t>(k)], outY[static_cast<std::size_t>(k)],
                       outZ2[static_cast<std::size_t>(k)]);
    const double cx[3] = {X1, X2, X3}, cy[3] = {Y1, Y2, Y3};
    for (std::int32_t i : candidates) {
        if (i < 1 || i > g.PointCount) continue;
        const double x = XOf(g, i), y = YOf(g, i), z = ZOf(g, i);
        if (!FNINBOX(minX, minY, maxX, maxY, x, y)) continue;
        if (z == kNoLevel) continue;
        if (FNRIGHTOF(X1, Y1, X2, Y2, x, y) || FNRIGHTOF(X2, Y2, X3, Y3, x, y) || FNRIGHTOF(X3, Y3, X1, Y1, x, y))
            continue;
        if (listed.count({x, y, z}) != 0) continue;
        bool atCorner = false;
        for (int c = 0; c < 3 && !atCorner; ++c)
            atCorner = std::fabs(x - cx[c]) < kAtCorner && std::fabs(y - cy[c]) < kAtCorner;
        if (atCorner) continue;
        ++count;
        const auto n = static_cast<std::size_t>(count);
        if (outX.size() <= n) {
            grow(outX, n + 100);
            grow(outY, n + 100);
            grow(outZ2, n + 100);
        }
        outX[n] = x;
        outY[n] = y;
        outZ2[n] = z;
        listed.emplace(x, y, z);
    }
}

void AddOutlineSectionPoints32(double X1, double Y1, double Z1, double X2, double Y2, double Z2, double X3, double Y3,
                               double Z3, const ModelView& g, ModelRecord& e, bool takeSections,
                               std::int32_t& startTriangle, bool reset) {
    std::int32_t count = e.NumPts;
    const std::int32_t first = count + 1;
    AppendModelPointsInTriangle32(X1, Y1, X2, Y2, X3, Y3, g, e.X, e.Y, e.Z2, count);
    grow(e.Z, e.X.size());
    for (std::int32_t i = first; i <= count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        e.Z[k] = LevelFromTriangleVertices(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, e.X[k], e.Y[k]);
    }

    const double cx[4] = {0, X1, X2, X3}, cy[4] = {0, Y1, Y2, Y3}, cz[4] = {0, Z1, Z2, Z3};
    std::vector<double> sx[4], sy[4], sz[4];
    std::int32_t sn[4] = {0, 0, 0, 0};
    {
        IgnoreBadModelScope ignore;
        if (takeSections) {
            for (int s = 1; s <= 3; ++s) {
                const int to = s % 3 + 1;
                sx[s].assign(1, 0.0);
                sy[s].assign(1, 0.0);
                sz[s].assign(1, 0.0);
                SectionBetweenPoints32(cx[s], cy[s], cx[to], cy[to], g, sx[s], sy[s], sz[s], sn[s], startTriangle,
                                       s == 1 && reset);
            }
        }
    }
    const std::int32_t n = std::max({sn[1], sn[2], sn[3]});
    int order[3];
    if (sn[1] <= sn[2] && sn[1] <= sn[3]) {
        if (sn[2] < sn[3]) order[0] = 1, order[1] = 2, order[2] = 3;
        else order[0] = 1, order[1] = 3, order[2] = 2;
    } else if (sn[2] <= sn[1] && sn[2] <= sn[3]) {
        if (sn[1] <= sn[3]) order[0] = 2, order[1] = 1, order[2] = 3;
        else order[0] = 2, order[1] = 3, order[2] = 1;
    } else {
        if (sn[1] < sn[2]) order[0] = 3, order[1] = 1, order[2] = 2;
        else order[0] = 3, order[1] = 2, order[2] = 1;
    }
    const std::size_t need = static_cast<std::size_t>(count + sn[1] + sn[2] + sn[3]) + 1;
    grow(e.X, need);
    grow(e.Y, need);
    grow(e.Z, need);
    grow(e.Z2, need);
    for (std::int32_t j = 1; j <= n; ++j)
        for (int s : order) {
            if (j > sn[s]) continue;
            const int to = s % 3 + 1;
            const auto k = static_cast<std::size_t>(j);
            ++count;
            const auto c = static_cast<std::size_t>(count);
            e.X[c] = sx[s][k];
            e.Y[c] = sy[s][k];
            e.Z2[c] = sz[s][k];
            InterpolateAlong(cx[s], cy[s], cz[s], cx[to], cy[to], cz[to], e.X[c], e.Y[c], e.Z[c]);
        }
    e.NumPts = count;
    grow(e.Z2Mark, e.X.size());
}

}  // namespace fluvanta::ground
