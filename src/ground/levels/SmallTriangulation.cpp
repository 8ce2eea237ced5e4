#include "ground/levels/SmallTriangulation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "common/geometry/GeometryLibrary.h"
#include "ground/triangulation/ConvexHull.h"
#include "ground/triangulation/IncrementalTriangulation.h"

namespace fluvanta::ground {

namespace {

// Points this close in easting and in northing are one point.
constexpr double kSamePoint = 1e-4;

std::uint64_t cellKey(std::int64_t i, std::int64_t j) {
    return static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(j);
}

std::int64_t cellOf(double v) { return static_cast<std::int64_t>(std::floor(v / kSamePoint)); }

// Step 1: a later point that coincides with a point still kept loses both
// levels. Each point is compared with the points of its own and the
// neighbouring cells only, with the result of comparing every later point.
void dropLaterDuplicates(const std::vector<double>& X, const std::vector<double>& Y, std::vector<double>& Z,
                         std::vector<double>& Z2, std::int32_t count) {
    std::unordered_multimap<std::uint64_t, std::int32_t> cells;
    cells.reserve(static_cast<std::size_t>(count) * 2);
    for (std::int32_t i = 1; i <= count; ++i) cells.emplace(cellKey(cellOf(X[i]), cellOf(Y[i])), i);
    std::vector<std::int32_t> near;
    for (std::int32_t o = 1; o < count; ++o) {
        if (Z[o] == kNoLevel || Z2[o] == kNoLevel) continue;
        const std::int64_t ci = cellOf(X[o]), cj = cellOf(Y[o]);
        near.clear();
        for (std::int64_t di = -1; di <= 1; ++di)
            for (std::int64_t dj = -1; dj <= 1; ++dj) {
                auto range = cells.equal_range(cellKey(ci + di, cj + dj));
                for (auto it = range.first; it != range.second; ++it)
                    if (it->second > o) near.push_back(it->second);
            }
        for (std::int32_t i : near)
            if (FNEQUALS2(X[i], X[o], kSamePoint) && FNEQUALS2(Y[i], Y[o], kSamePoint)) {
                Z[i] = kNoLevel;
                Z2[i] = kNoLevel;
            }
    }
}

}  // namespace

void TriangulatePointSet32(std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                           std::vector<double>& Z2, bool hullIsFirstThree, std::int32_t& count, TriTable& Tri,
                           std::int32_t& TriCount) {
    TriCount = 0;
    count = std::min<std::int64_t>({count, static_cast<std::int64_t>(X.size()) - 1,
                                    static_cast<std::int64_t>(Y.size()) - 1, static_cast<std::int64_t>(Z.size()) - 1,
                                    static_cast<std::int64_t>(Z2.size()) - 1});
    if (count < 0) count = 0;
    dropLaterDuplicates(X, Y, Z, Z2, count);
    std::int32_t kept = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        if (Z[i] == kNoLevel || Z2[i] == kNoLevel) continue;
        ++kept;
        X[kept] = X[i];
        Y[kept] = Y[i];
        Z[kept] = Z[i];
        Z2[kept] = Z2[i];
    }
    count = kept;

    if (count == 3) {
        Tri.assign(6, TriSlots{0, 0, 0});
        Tri[1] = {1, 2, 3};
        TriCount = 1;
        return;
    }
    if (count < 3) return;

    const auto need = static_cast<std::size_t>(count) + 1;
    Tri.assign(need + 2, TriSlots{0, 0, 0});
    HullList hull(need + 2, 0);
    std::int32_t hullCount = 0;
    std::vector<std::int16_t> sectors(need + 2), insertFlags(need);
    std::vector<double> tangents(need + 2);
    const std::int32_t toHull = hullIsFirstThree ? 3 : count;
    bool done = false;
    while (!done && hullCount <= count && !(hullIsFirstThree && hullCount > 3))
        CalculateConvexHull32(X, Y, Z2, toHull, nullptr, false, 0, hull, hullCount, done, sectors, tangents);
    if (hullIsFirstThree && hullCount > 3) {
        hull[1] = 1;
        hull[2] = 2;
        hull[3] = 3;
        hullCount = 3;
    } else if (hullCount > count) {
        hullCount = 0;
    }
    if (hullCount <= 2) return;

    TriTable adj(need + 2, TriSlots{0, 0, 0});
    FlagTable flags(need + 2, 0), layers(need + 2, 0);
    DroppedFlags dropped(need, 0);
    int progress = 0;
    bool succeeded = true;
    done = false;
    while (!done)
        CalculateTriangles32(X, Y, Z2, insertFlags, dropped, count, nullptr, 0, 0, false, 0, hull, hullCount, Tri, adj,
                             flags, layers, TriCount, progress, done, succeeded);
    if (!succeeded) TriCount = 0;
}

}  // namespace fluvanta::ground
