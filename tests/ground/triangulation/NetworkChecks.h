#pragma once
// Checks of a triangle network that every triangulation test applies: the
// conventions the network's users rely on, an independent empty-circle test,
// and a few point sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "ground/models/ModelArrays.h"

namespace fluvanta::ground::test {

// Orientation of (a, b, c) in long double, relative to a.
inline long double orient(const std::vector<double>& X, const std::vector<double>& Y, std::int32_t a, std::int32_t b,
                          std::int32_t c) {
    const long double bx = (long double)X[b] - X[a], by = (long double)Y[b] - Y[a];
    const long double cx = (long double)X[c] - X[a], cy = (long double)Y[c] - Y[a];
    return bx * cy - by * cx;
}

// > 0 when d lies strictly inside the circle through a, b, c (anticlockwise).
inline long double inCircle(const std::vector<double>& X, const std::vector<double>& Y, std::int32_t a,
                            std::int32_t b, std::int32_t c, std::int32_t d) {
    const long double ax = (long double)X[a] - X[d], ay = (long double)Y[a] - Y[d];
    const long double bx = (long double)X[b] - X[d], by = (long double)Y[b] - Y[d];
    const long double cx = (long double)X[c] - X[d], cy = (long double)Y[c] - Y[d];
    return (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
           (cx * cx + cy * cy) * (ax * by - bx * ay);
}

// Anticlockwise triangles, neighbours that name each other across the same
// two vertices, hull edges with 0. Returns the summed plan area.
inline long double CheckConventions(const std::vector<double>& X, const std::vector<double>& Y, const TriTable& tri,
                                    const TriTable& adj, std::int32_t count, bool allowFlat = false) {
    long double area = 0;
    for (std::int32_t t = 1; t <= count; ++t) {
        const TriSlots& v = tri[t];
        const long double o = orient(X, Y, v[0], v[1], v[2]);
        if (allowFlat) EXPECT_GE(o, 0) << "triangle " << t;
        else EXPECT_GT(o, 0) << "triangle " << t;
        area += o / 2;
        for (int s = 0; s < 3; ++s) {
            const std::int32_t n = adj[t][s];
            if (n == 0) continue;
            if (n < 1 || n > count) {
                ADD_FAILURE() << "triangle " << t << " has neighbour " << n;
                continue;
            }
            const std::int32_t a = v[s], b = v[(s + 1) % 3];
            bool back = false;
            for (int j = 0; j < 3; ++j)
                if (adj[n][j] == t && tri[n][j] == b && tri[n][(j + 1) % 3] == a) back = true;
            EXPECT_TRUE(back) << "triangle " << t << " slot " << s + 1 << " neighbour " << n;
        }
    }
    return area;
}

// No point of the network strictly inside a triangle's circumcircle (by a
// margin that ignores rounding ties).
inline void CheckEmptyCircles(const std::vector<double>& X, const std::vector<double>& Y, const TriTable& tri,
                              const TriTable& adj, std::int32_t count) {
    int bad = 0;
    for (std::int32_t t = 1; t <= count && bad < 5; ++t) {
        for (int s = 0; s < 3; ++s) {
            const std::int32_t n = adj[t][s];
            if (n <= 0) continue;
            std::int32_t far = 0;
            for (int j = 0; j < 3; ++j)
                if (adj[n][j] == t) far = tri[n][(j + 2) % 3];
            const TriSlots& v = tri[t];
            const long double d = inCircle(X, Y, v[0], v[1], v[2], far);
            // Scale of the determinant: the fourth power of the triangle's size.
            long double size = 0;
            for (int k = 0; k < 3; ++k)
                size = std::max(size, std::fabs((long double)X[v[k]] - X[far]) + std::fabs((long double)Y[v[k]] - Y[far]));
            if (d > 1e-9L * size * size * size * size) {
                ++bad;
                ADD_FAILURE() << "point " << far << " inside the circle of triangle " << t;
            }
        }
    }
}

// The triangles as sets of corners (rotated to start at the smallest).
inline std::set<std::array<std::int32_t, 3>> TriangleSet(const TriTable& tri, std::int32_t count) {
    std::set<std::array<std::int32_t, 3>> out;
    for (std::int32_t t = 1; t <= count; ++t) {
        std::array<std::int32_t, 3> v{tri[t][0], tri[t][1], tri[t][2]};
        std::rotate(v.begin(), std::min_element(v.begin(), v.end()), v.end());
        out.insert(v);
    }
    return out;
}

struct PointSet {
    std::vector<double> X{0}, Y{0}, Z{0};
    std::int32_t n() const { return static_cast<std::int32_t>(X.size()) - 1; }
    void add(double x, double y, double z = 10) {
        X.push_back(x);
        Y.push_back(y);
        Z.push_back(z);
    }
};

inline PointSet RandomPoints(int n, unsigned seed, double ox = 0, double oy = 0, double size = 100) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, size);
    PointSet p;
    for (int i = 0; i < n; ++i) {
        const double x = std::round((ox + u(rng)) * 1000) / 1000;  // millimetres, as surveys are
        const double y = std::round((oy + u(rng)) * 1000) / 1000;
        p.add(x, y, 10 + std::fmod(x + y, 7.0));
    }
    return p;
}

}  // namespace fluvanta::ground::test
