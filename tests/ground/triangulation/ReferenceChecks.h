#pragma once
// A plain reference for a finished triangle network, independent of the
// code that built it: exact signs from the points' own doubles (every double
// is an integer times a power of two, so the determinants are worked in
// whole numbers), the convex hull by the monotone chain, and the checks a
// Delaunay triangulation of the points must pass:
//  - every triangle turns anticlockwise with an area, exactly;
//  - no point of the network lies strictly inside any triangle's circle
//    (every triangle against every point, not only its neighbours');
//  - every point meant to be in it is a corner, and no other;
//  - the triangles' areas add up exactly to the hull's (shoelace), and
//    there are 2n - h - 2 of them (n corners, h on the hull's outline), so
//    they tile the hull without overlap or gap.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "ground/models/ModelArrays.h"

namespace fluvanta::ground::test {

class ExactPoints {
public:
    using Int = boost::multiprecision::cpp_int;

    // X and Y from element 1 on; element 0 is not read.
    ExactPoints(const std::vector<double>& X, const std::vector<double>& Y) : X_(X), Y_(Y) {
        // The finest binary place any coordinate uses.
        int finest = 0;
        for (std::size_t i = 1; i < X.size(); ++i)
            for (double v : {X[i], Y[i]}) finest = std::max(finest, fractionBits(v));
        shift_ = finest;
        ix_.resize(X.size());
        iy_.resize(Y.size());
        for (std::size_t i = 1; i < X.size(); ++i) {
            ix_[i] = toInt(X[i]);
            iy_[i] = toInt(Y[i]);
        }
    }

    // Twice the signed area of (a, b, c), in units of 2^-2shift.
    Int area2(std::int32_t a, std::int32_t b, std::int32_t c) const {
        return (ix_[b] - ix_[a]) * (iy_[c] - iy_[a]) - (iy_[b] - iy_[a]) * (ix_[c] - ix_[a]);
    }
    int orient(std::int32_t a, std::int32_t b, std::int32_t c) const {
        // Most triangles are settled in long double, with a margin far above
        // its rounding.
        const long double bx = (long double)X_[b] - X_[a], by = (long double)Y_[b] - Y_[a];
        const long double cx = (long double)X_[c] - X_[a], cy = (long double)Y_[c] - Y_[a];
        const long double l = bx * cy, r = by * cx, d = l - r;
        if (std::fabs(d) > 1e-12L * (std::fabs(l) + std::fabs(r))) return d > 0 ? 1 : -1;
        const Int e = area2(a, b, c);
        return e > 0 ? 1 : (e < 0 ? -1 : 0);
    }
    // +1 when d lies strictly inside the circle through a, b, c (taken
    // anticlockwise), 0 on it, -1 outside.
    int inCircle(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) const {
        const long double adx = (long double)X_[a] - X_[d], ady = (long double)Y_[a] - Y_[d];
        const long double bdx = (long double)X_[b] - X_[d], bdy = (long double)Y_[b] - Y_[d];
        const long double cdx = (long double)X_[c] - X_[d], cdy = (long double)Y_[c] - Y_[d];
        const long double al = adx * adx + ady * ady, bl = bdx * bdx + bdy * bdy, cl = cdx * cdx + cdy * cdy;
        const long double det = al * (bdx * cdy - cdx * bdy) + bl * (cdx * ady - adx * cdy) + cl * (adx * bdy - bdx * ady);
        const long double perm = al * (std::fabs(bdx * cdy) + std::fabs(cdx * bdy)) +
                                 bl * (std::fabs(cdx * ady) + std::fabs(adx * cdy)) +
                                 cl * (std::fabs(adx * bdy) + std::fabs(bdx * ady));
        if (std::fabs(det) > 1e-12L * perm) return det > 0 ? 1 : -1;
        const Int ax = ix_[a] - ix_[d], ay = iy_[a] - iy_[d], bx = ix_[b] - ix_[d], by = iy_[b] - iy_[d];
        const Int cx = ix_[c] - ix_[d], cy = iy_[c] - iy_[d];
        const Int e = (ax * ax + ay * ay) * (bx * cy - cx * by) + (bx * bx + by * by) * (cx * ay - ax * cy) +
                      (cx * cx + cy * cy) * (ax * by - bx * ay);
        return e > 0 ? 1 : (e < 0 ? -1 : 0);
    }
    bool same(std::int32_t a, std::int32_t b) const { return ix_[a] == ix_[b] && iy_[a] == iy_[b]; }
    bool less(std::int32_t a, std::int32_t b) const {
        return ix_[a] != ix_[b] ? ix_[a] < ix_[b] : iy_[a] < iy_[b];
    }
    // p on the closed segment a-b.
    bool onSegment(std::int32_t a, std::int32_t b, std::int32_t p) const {
        if (area2(a, b, p) != 0) return false;
        return std::min(ix_[a], ix_[b]) <= ix_[p] && ix_[p] <= std::max(ix_[a], ix_[b]) &&
               std::min(iy_[a], iy_[b]) <= iy_[p] && iy_[p] <= std::max(iy_[a], iy_[b]);
    }

    // Half of twice an area in the units of area2, in square metres.
    long double squareMetres(const Int& twice) const {
        return std::ldexp(static_cast<long double>(twice), -2 * shift_) / 2;
    }
    // p on the closed segment a-b, or within `tolerance` of it.
    bool nearSegment(std::int32_t a, std::int32_t b, std::int32_t p, long double tolerance) const {
        if (onSegment(a, b, p)) return true;
        const long double ux = (long double)X_[b] - X_[a], uy = (long double)Y_[b] - Y_[a];
        const long double px = (long double)X_[p] - X_[a], py = (long double)Y_[p] - Y_[a];
        const long double len2 = ux * ux + uy * uy;
        const long double s = len2 > 0 ? std::clamp((px * ux + py * uy) / len2, 0.0L, 1.0L) : 0.0L;
        return std::hypot(px - s * ux, py - s * uy) <= tolerance;
    }

private:
    static int fractionBits(double v) {
        if (v == 0) return 0;
        int e = 0;
        const double m = std::frexp(v, &e);  // v = m 2^e, 0.5 <= |m| < 1
        auto M = static_cast<std::int64_t>(std::ldexp(m, 53));
        int bits = 53 - e;
        while (bits > 0 && M % 2 == 0) {
            M /= 2;
            --bits;
        }
        return std::max(bits, 0);
    }
    Int toInt(double v) const {
        if (v == 0) return 0;
        int e = 0;
        const double m = std::frexp(v, &e);
        Int M = static_cast<std::int64_t>(std::ldexp(m, 53));
        const int up = shift_ + e - 53;
        return up >= 0 ? Int(M << up) : Int(M >> -up);
    }
    const std::vector<double>& X_;
    const std::vector<double>& Y_;
    int shift_ = 0;
    std::vector<Int> ix_, iy_;
};

// The strict corners of the convex hull of the points, anticlockwise (the
// monotone chain).
inline std::vector<std::int32_t> ReferenceHull(const ExactPoints& e, std::vector<std::int32_t> pts) {
    std::sort(pts.begin(), pts.end(), [&](std::int32_t a, std::int32_t b) { return e.less(a, b); });
    pts.erase(std::unique(pts.begin(), pts.end(), [&](std::int32_t a, std::int32_t b) { return e.same(a, b); }),
              pts.end());
    if (pts.size() < 3) return pts;
    std::vector<std::int32_t> h(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && e.orient(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    for (std::size_t i = pts.size() - 1, lo = k + 1; i-- > 0;) {
        while (k >= lo && e.orient(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    h.resize(k - 1);
    return h;
}

// Checks triangles 1..count against the reference: `corners` are the points
// that must be the network's corners (each exactly once in the set of
// corners used), from which the hull is worked out. Without `delaunay` (a
// network with forced break lines) the circles are not looked at.
inline void CheckAgainstReference(const std::vector<double>& X, const std::vector<double>& Y, const TriTable& tri,
                                  const TriTable& adj, std::int32_t count, const std::vector<std::int32_t>& corners,
                                  bool delaunay = true) {
    const ExactPoints e(X, Y);
    std::set<std::int32_t> used;
    ExactPoints::Int sum2 = 0;
    int flat = 0;
    for (std::int32_t t = 1; t <= count; ++t) {
        const TriSlots& v = tri[static_cast<std::size_t>(t)];
        for (std::int32_t c : v) used.insert(c);
        if (e.orient(v[0], v[1], v[2]) <= 0 && ++flat <= 5)
            ADD_FAILURE() << "triangle " << t << " (" << v[0] << ", " << v[1] << ", " << v[2]
                          << ") has no area or turns clockwise";
        sum2 += e.area2(v[0], v[1], v[2]);
        for (int s = 0; s < 3; ++s) {
            const std::int32_t n = adj[static_cast<std::size_t>(t)][static_cast<std::size_t>(s)];
            if (n == 0) continue;
            ASSERT_TRUE(n >= 1 && n <= count) << "triangle " << t << " has neighbour " << n;
            const std::int32_t a = v[static_cast<std::size_t>(s)], b = v[static_cast<std::size_t>((s + 1) % 3)];
            bool back = false;
            for (int j = 0; j < 3; ++j)
                if (adj[n][j] == t && tri[n][j] == b && tri[n][(j + 1) % 3] == a) back = true;
            EXPECT_TRUE(back) << "triangle " << t << " slot " << s + 1 << " neighbour " << n;
        }
    }
    const std::set<std::int32_t> wanted(corners.begin(), corners.end());
    for (std::int32_t c : wanted) EXPECT_TRUE(used.count(c)) << "point " << c << " is no corner";
    for (std::int32_t c : used) EXPECT_TRUE(wanted.count(c)) << "point " << c << " should be no corner";

    // Empty circles, every triangle against every corner.
    int bad = 0;
    for (std::int32_t t = 1; t <= count && bad < 5 && delaunay; ++t) {
        const TriSlots& v = tri[static_cast<std::size_t>(t)];
        for (std::int32_t p : used)
            if (p != v[0] && p != v[1] && p != v[2] && e.inCircle(v[0], v[1], v[2], p) > 0 && ++bad <= 5)
                ADD_FAILURE() << "point " << p << " inside the circle of triangle " << t;
    }

    // The hull of the points meant to be corners, its area and the count of
    // a triangulation. A point on the outline may lie a rounding error inside
    // the hull's side (one worked out onto a straight line, a survey's
    // millimetres along a gentle curve), where the network's outline passes
    // through it and leaves a sliver of no real area: such a point counts as
    // on the outline, and such slivers, below a square millimetre in all, as
    // no gap.
    const std::vector<std::int32_t> hull = ReferenceHull(e, corners);
    ExactPoints::Int hull2 = 0;
    for (std::size_t k = 1; k + 1 < hull.size(); ++k) hull2 += e.area2(hull[0], hull[k], hull[k + 1]);
    EXPECT_LE(std::fabs(e.squareMetres(hull2 - sum2)), 1e-6L)
        << "the triangles cover " << e.squareMetres(sum2) << " m2 of the hull's " << e.squareMetres(hull2);
    std::int32_t onOutline = 0;
    for (std::int32_t p : used)
        for (std::size_t k = 0; k < hull.size(); ++k)
            if (e.nearSegment(hull[k], hull[(k + 1) % hull.size()], p, 1e-6)) {
                ++onOutline;
                break;
            }
    EXPECT_EQ(count, 2 * static_cast<std::int32_t>(used.size()) - onOutline - 2);
}

// Whether the segment a-b runs along edges of the network, worked from exact
// signs: no edge of any triangle crosses it at a point inside both (the ends
// of one on the other's line do not count). In a network that tiles its hull
// this is the same as the segment being a chain of edges through the points
// exactly on it, so no triangle spans across it. The first crossing edge is
// given back in `crossing` (0, 0 when none).
inline bool SegmentIsHonoured(const ExactPoints& e, const TriTable& tri, std::int32_t count, std::int32_t a,
                              std::int32_t b, std::pair<std::int32_t, std::int32_t>* crossing = nullptr) {
    for (std::int32_t t = 1; t <= count; ++t)
        for (int s = 0; s < 3; ++s) {
            const std::int32_t p = std::abs(tri[static_cast<std::size_t>(t)][static_cast<std::size_t>(s)]);
            const std::int32_t q = std::abs(tri[static_cast<std::size_t>(t)][static_cast<std::size_t>((s + 1) % 3)]);
            if (p == a || p == b || q == a || q == b) continue;
            const int sp = e.orient(a, b, p), sq = e.orient(a, b, q);
            const int sa = e.orient(p, q, a), sb = e.orient(p, q, b);
            if (sp * sq < 0 && sa * sb < 0) {
                if (crossing) *crossing = {p, q};
                return false;
            }
        }
    if (crossing) *crossing = {0, 0};
    return true;
}

}  // namespace fluvanta::ground::test
