#pragma once
// FNONLINE3 for the hot loops of point location and insertion: the same
// answers, with the square root and division only where the point lies
// close to the tolerance band (GeometryLibrary.h gives the convention:
// +1 right of the directed line beyond tol, 0 within tol, -1 left).
#include <algorithm>
#include <cmath>

#include "common/geometry/GeometryLibrary.h"

namespace fluvanta::ground {

inline int SideOfEdge(double x1, double y1, double x2, double y2, double px, double py, double tol) {
    const double dx = x2 - x1, dy = y2 - y1;
    // The perpendicular distance is -cross / length, and the length lies
    // between max(|dx|, |dy|) and |dx| + |dy|.
    const double cross = dx * (py - y1) - dy * (px - x1);
    const double a = std::fabs(cross), adx = std::fabs(dx), ady = std::fabs(dy);
    if (a > tol * (adx + ady) * 1.000001) return cross < 0 ? 1 : -1;
    if (a < tol * std::max(adx, ady) * 0.999999) return 0;
    return FNONLINE3(x1, y1, x2, y2, px, py, tol);
}

}  // namespace fluvanta::ground
