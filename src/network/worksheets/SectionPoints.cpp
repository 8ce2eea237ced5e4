#include "network/worksheets/SectionPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"

namespace fluvanta {

namespace {

// Points within SECTION_POINT_MATCH of each other lie in the same or
// neighbouring cells of this size, so a new point is compared only with the
// listed points of the nine cells round it.
std::int64_t matchCell(double v) {
    const double c = std::floor(v / SECTION_POINT_MATCH);
    return static_cast<std::int64_t>(std::clamp(c, -4e18, 4e18));
}
std::uint64_t matchKey(std::int64_t i, std::int64_t j) {
    return static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(j);
}

}  // namespace

void AddSectionCrossings(std::vector<SectionCrossing> crossings, double halfLength,
                         std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                         int32_t& count) {
    std::stable_sort(crossings.begin(), crossings.end(),
                     [](const SectionCrossing& a, const SectionCrossing& b) { return a.dist < b.dist; });
    // Room for every crossing, in whole blocks of 100 points.
    const size_t needed = static_cast<size_t>(count) + crossings.size() + 1;
    const size_t blocks = (needed + 99) / 100;
    for (auto* v : {&X, &Y, &Z})
        if (v->size() < blocks * 100) v->resize(blocks * 100, 0.0);

    std::unordered_multimap<std::uint64_t, int32_t> listed;
    listed.reserve(static_cast<size_t>(count) + crossings.size());
    for (int32_t i = 1; i <= count; ++i) listed.emplace(matchKey(matchCell(X[i]), matchCell(Y[i])), i);
    for (const auto& c : crossings) {
        if (!(std::fabs(c.dist) <= halfLength + SECTION_END_REACH)) continue;
        bool known = false;
        const std::int64_t ci = matchCell(c.x), cj = matchCell(c.y);
        for (std::int64_t di = -1; di <= 1 && !known; ++di)
            for (std::int64_t dj = -1; dj <= 1 && !known; ++dj) {
                auto range = listed.equal_range(matchKey(ci + di, cj + dj));
                for (auto it = range.first; it != range.second && !known; ++it) {
                    const int32_t i = it->second;
                    known = FNEQUALS2(X[i], c.x, SECTION_POINT_MATCH) && FNEQUALS2(Y[i], c.y, SECTION_POINT_MATCH) &&
                            FNEQUALS2(Z[i], c.z, SECTION_POINT_MATCH);
                }
            }
        if (known) continue;
        ++count;
        X[count] = c.x;
        Y[count] = c.y;
        Z[count] = c.z;
        listed.emplace(matchKey(ci, cj), count);
    }
}

void ModelSectionBetweenPoints(double E1, double N1, double E2, double N2, const ModelSectionSource& takeSections,
                               std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                               int32_t& count) {
    if (!takeSections) return;
    double bearing, length;
    Join(E1, N1, E2, N2, bearing, length);
    const double half = std::fabs(length / 2.0);
    const double centreE = (E1 + E2) / 2.0;
    const double centreN = (N1 + N2) / 2.0;
    AddSectionCrossings(takeSections(centreE, centreN, bearing, half), half, X, Y, Z, count);
}

}  // namespace fluvanta
