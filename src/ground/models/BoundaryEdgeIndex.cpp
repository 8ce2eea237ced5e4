#include "ground/models/BoundaryEdgeIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"

namespace fluvanta::ground {

namespace {

constexpr int kMaxAxisCells = 4096;

bool pointOk(std::span<const double> X, std::span<const double> Y, std::int32_t v) {
    return v >= 1 && static_cast<std::size_t>(v) < X.size() && static_cast<std::size_t>(v) < Y.size();
}

int clampCell(double v, int n) {
    if (!(v > 0)) return 0;
    if (v >= n) return n - 1;
    return static_cast<int>(v);
}

}  // namespace

double SurfaceEdgeDistance(double ax, double ay, double bx, double by, double px, double py) {
    const double h = std::fabs(FNPERPENDICULAR(ax, ay, bx, by, px, py));
    double L = Distance(ax, ay, bx, by);
    if (L == 0) L = 1e-20;
    const double F = Distance(ax, ay, px, py);
    const double G = Distance(bx, by, px, py);
    if (F == 0 || G == 0) return 0;
    const double cA = (F * F + L * L - G * G) / (2 * L * F);
    const double cB = (G * G + L * L - F * F) / (2 * L * G);
    double d;
    if (cA >= 0 && cB >= 0) {
        d = h;
        if (F < d) d = F;
    } else {
        d = F;
    }
    if (G < d) d = G;
    return d;
}

void BoundaryEdgeIndex::build(std::span<const double> X, std::span<const double> Y, std::span<const TriSlots> Tri,
                              std::span<const TriSlots> Adj, std::span<const std::int16_t> flags, std::int32_t nTri) {
    *this = BoundaryEdgeIndex();
    built_ = true;
    const std::int64_t n = std::min<std::int64_t>({nTri, static_cast<std::int64_t>(Tri.size()) - 1,
                                                   static_cast<std::int64_t>(Adj.size()) - 1,
                                                   static_cast<std::int64_t>(flags.size()) - 1});
    auto hasSurface = [&](std::int32_t t) { return t >= 1 && t <= n && flags[static_cast<std::size_t>(t)] != 0; };
    for (std::int32_t t = 1; t <= n; ++t) {
        const TriSlots& v = Tri[static_cast<std::size_t>(t)];
        if (!pointOk(X, Y, v[0]) || !pointOk(X, Y, v[1]) || !pointOk(X, Y, v[2])) continue;
        const bool withSurface = flags[static_cast<std::size_t>(t)] != 0;
        for (int k = 0; k < 3; ++k) {
            const std::int32_t across = Adj[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)];
            const bool open = !(across >= 1 && across <= n);
            const bool surface = withSurface && !hasSurface(across);
            if (!open && !surface) continue;
            const std::int32_t a = v[static_cast<std::size_t>(k)], b = v[static_cast<std::size_t>((k + 1) % 3)];
            edges_.push_back({t, k + 1, X[static_cast<std::size_t>(a)], Y[static_cast<std::size_t>(a)],
                              X[static_cast<std::size_t>(b)], Y[static_cast<std::size_t>(b)], surface, open});
        }
    }
    if (edges_.empty()) return;
    double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Edge& e : edges_) {
        minX = std::min({minX, e.ax, e.bx});
        maxX = std::max({maxX, e.ax, e.bx});
        minY = std::min({minY, e.ay, e.by});
        maxY = std::max({maxY, e.ay, e.by});
    }
    const double w = std::max(maxX - minX, 1e-9), h = std::max(maxY - minY, 1e-9);
    double cell = std::sqrt(w * h / static_cast<double>(edges_.size()));
    cell = std::max({cell, w / kMaxAxisCells, h / kMaxAxisCells, 1e-9});
    minX_ = minX;
    minY_ = minY;
    cell_ = cell;
    nx_ = std::max(1, std::min(kMaxAxisCells, static_cast<int>(w / cell) + 1));
    ny_ = std::max(1, std::min(kMaxAxisCells, static_cast<int>(h / cell) + 1));

    // Each edge goes into the cells it passes through, row by row: the x
    // range of the edge within each row's band, widened a little so that an
    // edge along a cell border is listed on both sides.
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;  // (cell, edge)
    pairs.reserve(edges_.size() * 3);
    const double pad = cell * 1e-6;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(edges_.size()); ++i) {
        const Edge& e = edges_[static_cast<std::size_t>(i)];
        double x0 = e.ax, y0 = e.ay, x1 = e.bx, y1 = e.by;
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const int r0 = clampCell((y0 - pad - minY_) / cell_, ny_);
        const int r1 = clampCell((y1 + pad - minY_) / cell_, ny_);
        for (int r = r0; r <= r1; ++r) {
            const double b0 = minY_ + r * cell_ - pad, b1 = minY_ + (r + 1) * cell_ + pad;
            double lo = x0, hi = x1;
            if (y1 > y0) {
                const double s = (x1 - x0) / (y1 - y0);
                const double ya = std::max(y0, b0), yb = std::min(y1, b1);
                lo = x0 + (ya - y0) * s;
                hi = x0 + (yb - y0) * s;
            }
            if (lo > hi) std::swap(lo, hi);
            const int c0 = clampCell((lo - pad - minX_) / cell_, nx_);
            const int c1 = clampCell((hi + pad - minX_) / cell_, nx_);
            for (int c = c0; c <= c1; ++c) pairs.emplace_back(r * nx_ + c, i);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    cellStart_.assign(static_cast<std::size_t>(nx_) * ny_ + 1, 0);
    for (const auto& p : pairs) ++cellStart_[static_cast<std::size_t>(p.first) + 1];
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellEdges_.resize(pairs.size());
    for (std::size_t k = 0; k < pairs.size(); ++k) cellEdges_[k] = pairs[k].second;
}

std::int32_t BoundaryEdgeIndex::nearestTriangle(double px, double py) const {
    if (edges_.empty()) return 0;
    // The point's cell, not limited to the grid: the ring distance below
    // bounds the distance to every cell of a ring from it.
    const double fx = std::floor((px - minX_) / cell_), fy = std::floor((py - minY_) / cell_);
    const double big = 1e9;
    const std::int64_t cx = static_cast<std::int64_t>(std::clamp(fx, -big, big));
    const std::int64_t cy = static_cast<std::int64_t>(std::clamp(fy, -big, big));
    // The first ring that reaches the grid.
    const std::int64_t dx = cx < 0 ? -cx : (cx >= nx_ ? cx - (nx_ - 1) : 0);
    const std::int64_t dy = cy < 0 ? -cy : (cy >= ny_ ? cy - (ny_ - 1) : 0);
    std::int64_t r = std::max(dx, dy);
    double best = std::numeric_limits<double>::infinity();
    std::int32_t bestTri = 0;
    auto visitCell = [&](std::int64_t i, std::int64_t j) {
        // The distance from the point to the cell's rectangle bounds the
        // distance to every edge listed in it.
        const double l = minX_ + i * cell_, b = minY_ + j * cell_;
        const double ex = std::max({l - px, 0.0, px - (l + cell_)});
        const double ey = std::max({b - py, 0.0, py - (b + cell_)});
        if (std::sqrt(ex * ex + ey * ey) > best * (1 + 1e-9) + 1e-12) return;
        const std::size_t c = static_cast<std::size_t>(j * nx_ + i);
        for (std::int32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
            const Edge& e = edges_[static_cast<std::size_t>(cellEdges_[static_cast<std::size_t>(k)])];
            if (!e.surface) continue;
            const double d = SurfaceEdgeDistance(e.ax, e.ay, e.bx, e.by, px, py);
            if (d < best || (d == best && e.tri < bestTri)) {
                best = d;
                bestTri = e.tri;
            }
        }
    };
    const std::int64_t maxRing = std::max<std::int64_t>(nx_, ny_) + r + 1;
    for (; r <= maxRing; ++r) {
        if (bestTri != 0 && static_cast<double>(r - 1) * cell_ > best * (1 + 1e-9) + 1e-12) break;
        const std::int64_t i0 = cx - r, i1 = cx + r, j0 = cy - r, j1 = cy + r;
        for (std::int64_t j = std::max<std::int64_t>(j0, 0); j <= std::min<std::int64_t>(j1, ny_ - 1); ++j) {
            if (j == j0 || j == j1) {
                for (std::int64_t i = std::max<std::int64_t>(i0, 0); i <= std::min<std::int64_t>(i1, nx_ - 1); ++i)
                    visitCell(i, j);
            } else {
                if (i0 >= 0 && i0 < nx_) visitCell(i0, j);
                if (i1 >= 0 && i1 < nx_ && i1 != i0) visitCell(i1, j);
            }
        }
    }
    return bestTri;
}

void BoundaryEdgeIndex::openEdgesAlong(double x1, double y1, double x2, double y2,
                                       std::vector<std::int32_t>& out) const {
    out.clear();
    if (edges_.empty()) return;
    // The part of the segment over the grid.
    double ax, ay, bx, by, t1, t2;
    const double pad = cell_ * 1e-6;
    if (!LINEINTERSECTSBOX(minX_ - pad, minY_ - pad, minX_ + nx_ * cell_ + pad, minY_ + ny_ * cell_ + pad, x1, y1, x2,
                           y2, ax, ay, bx, by, t1, t2))
        return;
    if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const int r0 = clampCell((ay - pad - minY_) / cell_, ny_);
    const int r1 = clampCell((by + pad - minY_) / cell_, ny_);
    for (int r = r0; r <= r1; ++r) {
        const double b0 = minY_ + r * cell_ - pad, b1 = minY_ + (r + 1) * cell_ + pad;
        double lo = ax, hi = bx;
        if (by > ay) {
            const double s = (bx - ax) / (by - ay);
            lo = ax + (std::max(ay, b0) - ay) * s;
            hi = ax + (std::min(by, b1) - ay) * s;
        }
        if (lo > hi) std::swap(lo, hi);
        const int c0 = clampCell((lo - pad - minX_) / cell_, nx_);
        const int c1 = clampCell((hi + pad - minX_) / cell_, nx_);
        for (int c = c0; c <= c1; ++c) {
            const std::size_t cell = static_cast<std::size_t>(r) * nx_ + c;
            for (std::int32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const std::int32_t i = cellEdges_[static_cast<std::size_t>(k)];
                if (edges_[static_cast<std::size_t>(i)].open) out.push_back(i);
            }
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace fluvanta::ground
