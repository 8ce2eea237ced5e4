#include "ground/models/TriangleLocator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/models/EdgeSide.h"
#include "ground/models/ModelTolerances.h"

namespace fluvanta::ground {

namespace {

// How far beyond a triangle's own box a point may lie and still count as in
// the triangle: the location tolerance, with room for rounding. Beyond it the
// tolerance band of a very acute corner (which reaches far past the vertex)
// no longer counts, so a sliver never claims points away from itself.
constexpr double kPad = 2 * tol::Locate;
// Grid size limits: cells per axis, and cells in all.
constexpr int kMaxAxisCellsTriangleLocator = 8192;
constexpr std::int64_t kMaxCells = std::int64_t(1) << 23;

struct BoxTriangleLocator {
    double minX, minY, maxX, maxY;
};

BoxTriangleLocator triangleBox(const double* X, const double* Y, const TriSlots& v) {
    const double x1 = X[v[0]], x2 = X[v[1]], x3 = X[v[2]];
    const double y1 = Y[v[0]], y2 = Y[v[1]], y3 = Y[v[2]];
    return {std::min({x1, x2, x3}), std::min({y1, y2, y3}), std::max({x1, x2, x3}), std::max({y1, y2, y3})};
}

// The x range of the triangle within the band b0 <= y <= b1 (false when the
// triangle misses the band).
bool xRangeInBand(const double* X, const double* Y, const TriSlots& v, double b0, double b1, double& lo,
                  double& hi) {
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    for (int e = 0; e < 3; ++e) {
        double px = X[v[e]], py = Y[v[e]];
        double qx = X[v[(e + 1) % 3]], qy = Y[v[(e + 1) % 3]];
        if (py > qy) {
            std::swap(px, qx);
            std::swap(py, qy);
        }
        if (qy < b0 || py > b1) continue;
        double ax = px, bx = qx;
        if (qy > py) {
            const double s = (qx - px) / (qy - py);
            if (py < b0) ax = px + (b0 - py) * s;
            if (qy > b1) bx = px + (b1 - py) * s;
        }
        lo = std::min({lo, ax, bx});
        hi = std::max({hi, ax, bx});
    }
    return lo <= hi;
}

int clampCellTriangleLocator(double v, int n) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= n) return n - 1;
    return static_cast<int>(v);
}

}  // namespace

void TriangleLocator::clear() { *this = TriangleLocator(); }

void TriangleLocator::build(std::span<const double> X, std::span<const double> Y, std::int32_t nPts,
                            std::span<const TriSlots> tri, std::int32_t nTri) {
    clear();
    X_ = X;
    Y_ = Y;
    tri_ = tri;
    nPts_ = std::min<std::int64_t>({nPts, static_cast<std::int64_t>(X.size()) - 1,
                                    static_cast<std::int64_t>(Y.size()) - 1});
    nTri_ = std::min<std::int64_t>(nTri, static_cast<std::int64_t>(tri.size()) - 1);
    if (nPts_ < 0) nPts_ = 0;
    if (nTri_ < 0) nTri_ = 0;
    built_ = true;

    minX_ = minY_ = std::numeric_limits<double>::infinity();
    maxX_ = maxY_ = -minX_;
    valid_.reserve(static_cast<std::size_t>(nTri_));
    for (std::int32_t t = 1; t <= nTri_; ++t) {
        const TriSlots& v = tri[t];
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            if (v[k] < 1 || v[k] > nPts_ || !std::isfinite(X[v[k]]) || !std::isfinite(Y[v[k]])) ok = false;
        }
        if (!ok) continue;
        valid_.push_back(t);
        const BoxTriangleLocator b = triangleBox(X.data(), Y.data(), v);
        minX_ = std::min(minX_, b.minX);
        minY_ = std::min(minY_, b.minY);
        maxX_ = std::max(maxX_, b.maxX);
        maxY_ = std::max(maxY_, b.maxY);
    }
    if (valid_.empty()) return;

    const double w = std::max(maxX_ - minX_, 1e-9), h = std::max(maxY_ - minY_, 1e-9);
    std::int64_t cells = std::max<std::int64_t>(1, static_cast<std::int64_t>(valid_.size()) / 2);
    cells = std::min(cells, kMaxCells);
    nx_ = std::clamp(static_cast<int>(std::lround(std::sqrt(cells * w / h))), 1, kMaxAxisCellsTriangleLocator);
    ny_ = std::clamp(static_cast<int>(std::lround(static_cast<double>(cells) / nx_)), 1, kMaxAxisCellsTriangleLocator);
    cellW_ = w / nx_;
    cellH_ = h / ny_;

    const double* px = X.data();
    const double* py = Y.data();
    // Two passes: count the entries of each cell, then fill them.
    cellStart_.assign(static_cast<std::size_t>(nx_) * ny_ + 1, 0);
    auto visit = [&](std::int32_t t, auto&& emit) {
        const TriSlots& v = tri[t];
        const BoxTriangleLocator b = triangleBox(px, py, v);
        const int cy0 = clampCellTriangleLocator((b.minY - kPad - minY_) / cellH_, ny_);
        const int cy1 = clampCellTriangleLocator((b.maxY + kPad - minY_) / cellH_, ny_);
        for (int cy = cy0; cy <= cy1; ++cy) {
            const double b0 = std::max(b.minY, minY_ + cy * cellH_ - kPad);
            const double b1 = std::min(b.maxY, minY_ + (cy + 1) * cellH_ + kPad);
            double lo, hi;
            if (!xRangeInBand(px, py, v, b0, b1, lo, hi)) {
                // A band thinner than rounding: take the whole box row.
                lo = b.minX;
                hi = b.maxX;
            }
            const int cx0 = clampCellTriangleLocator((lo - kPad - minX_) / cellW_, nx_);
            const int cx1 = clampCellTriangleLocator((hi + kPad - minX_) / cellW_, nx_);
            for (int cx = cx0; cx <= cx1; ++cx) emit(static_cast<std::size_t>(cy) * nx_ + cx);
        }
    };
    for (std::int32_t t : valid_) visit(t, [&](std::size_t c) { ++cellStart_[c + 1]; });
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellTris_.resize(static_cast<std::size_t>(cellStart_.back()));
    std::vector<std::int32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::int32_t t : valid_) visit(t, [&](std::size_t c) { cellTris_[fill[c]++] = t; });
}

bool TriangleLocator::contains(std::int32_t t, double x, double y, int& side) const {
    side = 0;
    if (t < 1 || t > nTri_) return false;
    const TriSlots& v = tri_[t];
    for (int k = 0; k < 3; ++k)
        if (v[k] < 1 || v[k] > nPts_) return false;
    const BoxTriangleLocator b = triangleBox(X_.data(), Y_.data(), v);
    if (x < b.minX - kPad || x > b.maxX + kPad || y < b.minY - kPad || y > b.maxY + kPad) return false;
    for (int e = 0; e < 3; ++e) {
        const std::int32_t a = v[e], c = v[(e + 1) % 3];
        const int r = SideOfEdge(X_[a], Y_[a], X_[c], Y_[c], x, y, tol::Locate);
        if (r > 0) {
            side = 0;
            return false;
        }
        if (r == 0 && side == 0) side = e + 1;
    }
    return true;
}

std::int32_t TriangleLocator::locate(double x, double y, int& side) const {
    side = 0;
    if (!built_ || nx_ == 0) return 0;
    if (!(x >= minX_ - kPad && x <= maxX_ + kPad && y >= minY_ - kPad && y <= maxY_ + kPad)) return 0;
    const int cx = clampCellTriangleLocator((x - minX_) / cellW_, nx_);
    const int cy = clampCellTriangleLocator((y - minY_) / cellH_, ny_);
    const std::size_t c = static_cast<std::size_t>(cy) * nx_ + cx;
    for (std::int32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i) {
        const std::int32_t t = cellTris_[i];
        if (contains(t, x, y, side)) return t;
    }
    side = 0;
    return 0;
}

bool TriangleLocator::cellRange(double minX, double minY, double maxX, double maxY, int& cx0, int& cy0, int& cx1,
                                int& cy1) const {
    if (!built_ || nx_ == 0) return false;
    if (maxX < minX_ - kPad || minX > maxX_ + kPad || maxY < minY_ - kPad || minY > maxY_ + kPad) return false;
    cx0 = clampCellTriangleLocator((minX - minX_) / cellW_, nx_);
    cx1 = clampCellTriangleLocator((maxX - minX_) / cellW_, nx_);
    cy0 = clampCellTriangleLocator((minY - minY_) / cellH_, ny_);
    cy1 = clampCellTriangleLocator((maxY - minY_) / cellH_, ny_);
    return true;
}

void TriangleLocator::trianglesInBox(double minX, double minY, double maxX, double maxY,
                                     std::vector<std::int32_t>& out) const {
    out.clear();
    if (minX > maxX) std::swap(minX, maxX);
    if (minY > maxY) std::swap(minY, maxY);
    int cx0, cy0, cx1, cy1;
    if (!cellRange(minX, minY, maxX, maxY, cx0, cy0, cx1, cy1)) return;
    const std::int64_t cells = std::int64_t(cx1 - cx0 + 1) * (cy1 - cy0 + 1);
    if (cells * 3 >= std::int64_t(nx_) * ny_) {
        out = valid_;
        return;
    }
    for (int cy = cy0; cy <= cy1; ++cy) {
        const std::size_t row = static_cast<std::size_t>(cy) * nx_;
        out.insert(out.end(), cellTris_.begin() + cellStart_[row + cx0], cellTris_.begin() + cellStart_[row + cx1 + 1]);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// ---- PointGrid --------------------------------------------------------------

void PointGrid::clear() { *this = PointGrid(); }

void PointGrid::build(std::span<const double> X, std::span<const double> Y, std::int32_t n) {
    clear();
    built_ = true;
    X_ = X;
    Y_ = Y;
    n_ = std::max<std::int64_t>(0, std::min<std::int64_t>({n, static_cast<std::int64_t>(X.size()) - 1,
                                                           static_cast<std::int64_t>(Y.size()) - 1}));
    if (n_ == 0) return;
    double maxX = -std::numeric_limits<double>::infinity(), maxY = maxX;
    minX_ = minY_ = std::numeric_limits<double>::infinity();
    for (std::int32_t i = 1; i <= n_; ++i) {
        if (!std::isfinite(X[i]) || !std::isfinite(Y[i])) continue;
        minX_ = std::min(minX_, X[i]);
        maxX = std::max(maxX, X[i]);
        minY_ = std::min(minY_, Y[i]);
        maxY = std::max(maxY, Y[i]);
    }
    if (!(minX_ <= maxX)) {
        n_ = 0;
        return;
    }
    const double w = maxX - minX_, h = maxY - minY_;
    const double cells = std::max(1.0, n_ / 2.0);
    cell_ = std::max({std::sqrt(w * h / cells), std::max(w, h) / cells, 1e-9});
    for (;;) {
        nx_ = static_cast<int>(std::min(w / cell_, 1e9)) + 1;
        ny_ = static_cast<int>(std::min(h / cell_, 1e9)) + 1;
        if (std::int64_t(nx_) * ny_ <= std::int64_t(4) * n_ + 16) break;
        cell_ *= 2;
    }
    cellStart_.assign(static_cast<std::size_t>(nx_) * ny_ + 1, 0);
    auto cellOf = [&](std::int32_t i) -> std::size_t {
        return static_cast<std::size_t>(clampCellTriangleLocator((Y[i] - minY_) / cell_, ny_)) * nx_ +
               clampCellTriangleLocator((X[i] - minX_) / cell_, nx_);
    };
    for (std::int32_t i = 1; i <= n_; ++i)
        if (std::isfinite(X[i]) && std::isfinite(Y[i])) ++cellStart_[cellOf(i) + 1];
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellPts_.resize(static_cast<std::size_t>(cellStart_.back()));
    std::vector<std::int32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::int32_t i = 1; i <= n_; ++i)
        if (std::isfinite(X[i]) && std::isfinite(Y[i])) cellPts_[fill[cellOf(i)]++] = i;
}

void PointGrid::pointsInBox(double minX, double minY, double maxX, double maxY, std::vector<std::int32_t>& out) const {
    out.clear();
    if (!built_ || n_ == 0 || !(minX <= maxX) || !(minY <= maxY)) return;
    auto cellCoord = [&](double v, double origin, int n) {
        const double c = std::floor((v - origin) / cell_);
        return static_cast<int>(std::clamp(c, -1.0, static_cast<double>(n)));
    };
    const int cx0 = std::max(cellCoord(minX, minX_, nx_), 0), cx1 = std::min(cellCoord(maxX, minX_, nx_), nx_ - 1);
    const int cy0 = std::max(cellCoord(minY, minY_, ny_), 0), cy1 = std::min(cellCoord(maxY, minY_, ny_), ny_ - 1);
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            const std::size_t c = static_cast<std::size_t>(cy) * nx_ + cx;
            for (std::int32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) out.push_back(cellPts_[k]);
        }
    std::sort(out.begin(), out.end());
}

std::int32_t PointGrid::nearest(double x, double y, std::span<const double> Z, bool onlyWithLevels) const {
    if (!built_ || n_ == 0) return 0;
    auto qualifies = [&](std::int32_t i) {
        return !onlyWithLevels || (static_cast<std::size_t>(i) < Z.size() && Z[i] != -999.0);
    };
    // Cells are listed by point number within each cell.
    auto scanCells = [&](int cx0, int cy0, int cx1, int cy1, auto&& take) {
        cx0 = std::max(cx0, 0);
        cy0 = std::max(cy0, 0);
        cx1 = std::min(cx1, nx_ - 1);
        cy1 = std::min(cy1, ny_ - 1);
        for (int cy = cy0; cy <= cy1; ++cy)
            for (int cx = cx0; cx <= cx1; ++cx) {
                const std::size_t c = static_cast<std::size_t>(cy) * nx_ + cx;
                for (std::int32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) take(cellPts_[k]);
            }
    };
    auto cellCoord = [&](double v, double origin, int n) {
        const double c = std::floor((v - origin) / cell_);
        return static_cast<int>(std::clamp(c, -1.0, static_cast<double>(n)));
    };

    // A qualifying point within the stop distance ends the search; the lowest
    // number among them is the one a search in point order meets first.
    const double stop = tol::NearestStop;
    std::int32_t within = 0;
    scanCells(cellCoord(x - stop, minX_, nx_), cellCoord(y - stop, minY_, ny_), cellCoord(x + stop, minX_, nx_),
              cellCoord(y + stop, minY_, ny_), [&](std::int32_t i) {
                  if ((within == 0 || i < within) && qualifies(i) && Distance(x, y, X_[i], Y_[i]) <= stop)
                      within = i;
              });
    if (within) return within;

    // Otherwise the nearest, rings of cells outwards from the point's cell.
    const int pcx = cellCoord(x, minX_, nx_), pcy = cellCoord(y, minY_, ny_);
    std::int32_t best = 0;
    double bestD = std::numeric_limits<double>::infinity();
    auto take = [&](std::int32_t i) {
        if (!qualifies(i)) return;
        const double d = Distance(x, y, X_[i], Y_[i]);
        if (d < bestD || (d == bestD && i < best)) {
            bestD = d;
            best = i;
        }
    };
    // The distance from (x, y) to the grid cells cx0..cx1 by cy0..cy1 (clipped
    // to the grid); infinite when none is left.
    auto distanceToCells = [&](int cx0, int cy0, int cx1, int cy1) {
        cx0 = std::max(cx0, 0);
        cy0 = std::max(cy0, 0);
        cx1 = std::min(cx1, nx_ - 1);
        cy1 = std::min(cy1, ny_ - 1);
        if (cx0 > cx1 || cy0 > cy1) return std::numeric_limits<double>::infinity();
        const double x0 = minX_ + cx0 * cell_, x1 = minX_ + (cx1 + 1) * cell_;
        const double y0 = minY_ + cy0 * cell_, y1 = minY_ + (cy1 + 1) * cell_;
        const double dx = x < x0 ? x0 - x : (x > x1 ? x - x1 : 0.0);
        const double dy = y < y0 ? y0 - y : (y > y1 ? y - y1 : 0.0);
        return std::sqrt(dx * dx + dy * dy);
    };
    for (int r = 0;; ++r) {
        if (r > 0) {
            // Every cell not yet looked at lies outside the square of rings
            // 0..r-1: in one of the four strips around it.
            const int lo = r - 1;
            const double bound = std::min({distanceToCells(0, 0, pcx - lo - 1, ny_ - 1),
                                           distanceToCells(pcx + lo + 1, 0, nx_ - 1, ny_ - 1),
                                           distanceToCells(pcx - lo, 0, pcx + lo, pcy - lo - 1),
                                           distanceToCells(pcx - lo, pcy + lo + 1, pcx + lo, ny_ - 1)});
            if (bound == std::numeric_limits<double>::infinity()) break;
            if (best && bestD < bound) break;
        }
        if (r == 0) {
            scanCells(pcx, pcy, pcx, pcy, take);
        } else {
            scanCells(pcx - r, pcy - r, pcx + r, pcy - r, take);
            scanCells(pcx - r, pcy + r, pcx + r, pcy + r, take);
            scanCells(pcx - r, pcy - r + 1, pcx - r, pcy + r - 1, take);
            scanCells(pcx + r, pcy - r + 1, pcx + r, pcy + r - 1, take);
        }
    }
    return best;
}

}  // namespace fluvanta::ground
