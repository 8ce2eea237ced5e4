#pragma once
// Small triangulated models for the section, level and volume tests: a grid
// of points at survey coordinates with levels on a plane, triangulated with
// every triangle anticlockwise and neighbours that name each other, plus
// helpers to make models from explicit triangles.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "ground/models/ModelRecord.h"

namespace fluvanta::ground::test {

// A record from points (element 0 unused) and triangles (vertex numbers,
// anticlockwise); neighbours worked out from shared edges, flags -1, surface 1.
inline ModelRecord RecordFromTriangles(const std::vector<std::array<double, 3>>& points,
                                       const std::vector<TriSlots>& triangles) {
    ModelRecord r;
    r.NumPts = static_cast<std::int32_t>(points.size());
    r.X.assign(points.size() + 1, 0.0);
    r.Y.assign(points.size() + 1, 0.0);
    r.Z.assign(points.size() + 1, 0.0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        r.X[i + 1] = points[i][0];
        r.Y[i + 1] = points[i][1];
        r.Z[i + 1] = points[i][2];
    }
    r.NumTris = static_cast<std::int32_t>(triangles.size());
    r.Tri.assign(triangles.size() + 1, TriSlots{0, 0, 0});
    r.Adj.assign(triangles.size() + 1, TriSlots{0, 0, 0});
    r.Con.assign(triangles.size() + 1, -1);
    r.Layers.assign(triangles.size() + 1, 1);
    r.Con[0] = 0;
    r.Layers[0] = 0;
    std::map<std::pair<std::int32_t, std::int32_t>, std::pair<std::int32_t, int>> edges;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        r.Tri[t + 1] = triangles[t];
        for (int k = 0; k < 3; ++k)
            edges[{triangles[t][k], triangles[t][(k + 1) % 3]}] = {static_cast<std::int32_t>(t + 1), k};
    }
    for (const auto& [e, tk] : edges) {
        auto it = edges.find({e.second, e.first});
        if (it != edges.end()) r.Adj[tk.first][tk.second] = it->second.first;
    }
    r.MinX = r.MinY = 1e38;
    r.MaxX = r.MaxY = -1e38;
    for (std::int32_t i = 1; i <= r.NumPts; ++i) {
        r.MinX = std::min(r.MinX, r.X[i]);
        r.MaxX = std::max(r.MaxX, r.X[i]);
        r.MinY = std::min(r.MinY, r.Y[i]);
        r.MaxY = std::max(r.MaxY, r.Y[i]);
    }
    return r;
}

// A grid of (nx + 1) x (ny + 1) points, `step` apart, from (x0, y0), each
// cell cut into two triangles along the diagonal from its south-west corner
// (or the other diagonal in alternate cells when `alternate`). Levels from
// `level(x, y)`.
inline ModelRecord GridModel(int nx, int ny, double step, double x0, double y0,
                             const std::function<double(double, double)>& level, bool alternate = false,
                             bool withLocator = true) {
    std::vector<std::array<double, 3>> pts;
    auto id = [&](int i, int j) { return static_cast<std::int32_t>(j * (nx + 1) + i + 1); };
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double x = x0 + i * step, y = y0 + j * step;
            pts.push_back({x, y, level(x, y)});
        }
    std::vector<TriSlots> tris;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const std::int32_t a = id(i, j), b = id(i + 1, j), c = id(i + 1, j + 1), d = id(i, j + 1);
            if (alternate && (i + j) % 2 == 1) {
                tris.push_back({a, b, d});
                tris.push_back({b, c, d});
            } else {
                tris.push_back({a, b, c});
                tris.push_back({a, c, d});
            }
        }
    ModelRecord r = RecordFromTriangles(pts, tris);
    if (withLocator) r.RebuildLocator();
    return r;
}

// The same ground with its triangles numbered from another start, as a
// survey triangulated from another end numbers them: triangle `first` of r
// becomes triangle 1 and the others follow round in their order, each with
// its corners, flag and layer, the neighbours renamed to match. The points
// are unchanged.
inline ModelRecord RenumberedFrom(const ModelRecord& r, std::int32_t first) {
    ModelRecord out = r;
    const std::int32_t n = r.NumTris;
    std::vector<std::int32_t> renamed(static_cast<std::size_t>(n) + 1, 0);
    for (std::int32_t j = 1; j <= n; ++j) renamed[static_cast<std::size_t>((first - 1 + j - 1) % n + 1)] = j;
    for (std::int32_t old = 1; old <= n; ++old) {
        const std::int32_t j = renamed[static_cast<std::size_t>(old)];
        out.Tri[j] = r.Tri[old];
        out.Con[j] = r.Con[old];
        out.Layers[j] = r.Layers[old];
        for (int k = 0; k < 3; ++k) out.Adj[j][k] = r.Adj[old][k] > 0 ? renamed[r.Adj[old][k]] : r.Adj[old][k];
    }
    out.shared.reset();
    if (r.locator) out.RebuildLocator();
    else out.indexes.reset();
    return out;
}

// The plane the section and level tests use: falls east, rises north.
inline double TestPlane(double x, double y) { return 50.0 - 0.02 * (x - 400000.0) + 0.01 * (y - 300000.0); }

}  // namespace fluvanta::ground::test
