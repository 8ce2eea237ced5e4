#include "ground/triangulation/ExternalTriangulator.h"

#include <algorithm>

#include "common/geometry/GeometryLibrary.h"

namespace fluvanta::ground {

bool TriangulateExternal32(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                           std::int32_t n, TriTable& tri, TriTable& adj, std::int32_t& triangleCount,
                           std::vector<std::int32_t>& segments, std::int32_t segmentCount) {
    const auto need = static_cast<std::size_t>(std::max(n, 0)) + 1;
    if (n < 3 || X.size() < need || Y.size() < need || Z.size() < need) return false;
    if (n == 3) {
        tri.assign(2, TriSlots{});
        adj.assign(2, TriSlots{});
        triangleCount = 1;
        tri[1][0] = 1;
        if (FNRIGHTOF(X[1], Y[1], X[2], Y[2], X[3], Y[3])) {
            tri[1][1] = 3;
            tri[1][2] = 2;
        } else {
            tri[1][1] = 2;
            tri[1][2] = 3;
        }
        return true;
    }

    std::vector<double> coords;
    coords.reserve(2 * need);
    std::vector<std::int32_t> pointMap(1, 0);
    pointMap.reserve(need);
    double minX = 1e38, maxX = -1e38, minY = 1e38, maxY = -1e38;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (Z[i] == -999.0) continue;
        coords.push_back(X[i]);
        coords.push_back(Y[i]);
        pointMap.push_back(i);
        minX = std::min(minX, X[i]);
        maxX = std::max(maxX, X[i]);
        minY = std::min(minY, Y[i]);
        maxY = std::max(maxY, Y[i]);
    }
    const auto kept = static_cast<std::int32_t>(pointMap.size()) - 1;
    std::vector<std::int32_t> vertexList(3 * need, 0), neighbourList(3 * need, 0);
    std::vector<double> extra(need, 0.0);
    std::int32_t extraNumber = 0;
    segments.assign(1, 0);
    std::int32_t count = 0;
    CreateTriangles(coords.data(), kept, (minX + maxX) / 2, (minY + maxY) / 2, segments.data(), segmentCount, count,
                    extra, extraNumber, vertexList, neighbourList);
    if (count < 1) {
        triangleCount = count;
        return true;
    }
    tri.assign(static_cast<std::size_t>(count) + 1, TriSlots{});
    adj.assign(static_cast<std::size_t>(count) + 1, TriSlots{});
    for (std::int32_t j = 1; j <= count; ++j) {
        const std::size_t b = 3 * static_cast<std::size_t>(j - 1);
        for (int c = 0; c < 3; ++c) tri[j][c] = pointMap[static_cast<std::size_t>(vertexList[b + c]) + 1];
        // Opposite corner 1 is across edge 2, opposite 2 across 3, opposite 3 across 1.
        adj[j][1] = neighbourList[b] + 1;
        adj[j][2] = neighbourList[b + 1] + 1;
        adj[j][0] = neighbourList[b + 2] + 1;
    }
    triangleCount = count;
    return true;
}

}  // namespace fluvanta::ground
