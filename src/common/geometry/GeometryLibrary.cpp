#include "common/geometry/GeometryLibrary.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/GeometryConstants.h"

namespace fluvanta {

namespace {

// Cross product of (b - a) and (p - a): negative when p is right of a->b.
double cross(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

bool inRange(double v, double a, double b, double slack) {
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    return v >= lo - slack && v <= hi + slack;
}

}  // namespace

double FNPERPENDICULAR(double x1, double y1, double x2, double y2, double x3, double y3) {
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (len == 0.0) return std::hypot(x3 - x1, y3 - y1);
    return -cross(x1, y1, x2, y2, x3, y3) / len;
}

void CALCSLOPEANDINTERCEPT(double x1, double y1, double x2, double y2, double& slope,
                           double& intercept) {
    const double dx = x2 - x1;
    if (dx == 0.0) {
        slope = tol::VerticalSlopeValue;
        intercept = x1;
        return;
    }
    slope = (y2 - y1) / dx;
    intercept = y1 - slope * x1;
}

bool FNINBOX(double x1, double y1, double x2, double y2, double x, double y) {
    return inRange(x, x1, x2, tol::OnEdge) && inRange(y, y1, y2, tol::OnEdge);
}

bool FNINBOX2(double x1, double y1, double x2, double y2, double x, double y, double tol) {
    return inRange(x, x1, x2, tol) && inRange(y, y1, y2, tol);
}

bool FNINBOX3(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
              double y4, double x, double y) {
    const double xs[4] = {x1, x2, x3, x4};
    const double ys[4] = {y1, y2, y3, y4};
    // On the outline counts as inside.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 3) % 4;
        if (FNONLINE2(xs[j], ys[j], xs[i], ys[i], x, y, tol::OnEdge, false)) return true;
    }
    bool inside = false;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 3) % 4;
        const double yi = ys[i] - y, yj = ys[j] - y;
        if ((yi > 0) != (yj > 0)) {
            const double xi = xs[i] - x, xj = xs[j] - x;
            const double cx = (yj * xi - xj * yi) / (yj - yi);
            if (cx > 0) inside = !inside;
        }
    }
    return inside;
}

bool FNINTRIANGLE(double x1, double y1, double x2, double y2, double x3, double y3, double px,
                  double py) {
    const double c1 = cross(x1, y1, x2, y2, px, py);
    const double c2 = cross(x2, y2, x3, y3, px, py);
    const double c3 = cross(x3, y3, x1, y1, px, py);
    const bool anyNeg = c1 < 0 || c2 < 0 || c3 < 0;
    const bool anyPos = c1 > 0 || c2 > 0 || c3 > 0;
    if (!(anyNeg && anyPos)) return true;
    // Rounding can put a point computed onto an edge a hair outside.
    return FNONLINE2(x1, y1, x2, y2, px, py, tol::OnEdge, false) ||
           FNONLINE2(x2, y2, x3, y3, px, py, tol::OnEdge, false) ||
           FNONLINE2(x3, y3, x1, y1, px, py, tol::OnEdge, false);
}

bool FNRIGHTOF(double ax, double ay, double bx, double by, double px, double py) {
    return cross(ax, ay, bx, by, px, py) < 0;
}

int FNONLINE3(double x1, double y1, double x2, double y2, double px, double py, double tol) {
    // Most points lie well off the tolerance band or well inside it: the
    // square root of the squared length, within a few units in the last
    // place of the exact length, settles them. Only a point within a
    // billionth of the band's edge needs the distance itself.
    const double dx = x2 - x1, dy = y2 - y1, l2 = dx * dx + dy * dy;
    if (l2 > 1e-280 && l2 < 1e280 && tol >= 0) {
        const double c = cross(x1, y1, x2, y2, px, py);
        const double band = tol * std::sqrt(l2), off = std::fabs(c);
        if (off > band * (1 + 1e-9)) return c < 0 ? 1 : -1;  // the distance is -c / length
        if (off < band * (1 - 1e-9)) return 0;
    }
    const double d = FNPERPENDICULAR(x1, y1, x2, y2, px, py);
    if (std::fabs(d) <= tol) return 0;
    return d > 0 ? 1 : -1;
}

bool FNONLINE2(double x1, double y1, double x2, double y2, double px, double py, double tol,
               bool wholeLine) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0.0) return std::hypot(px - x1, py - y1) <= tol;
    if (std::fabs(FNPERPENDICULAR(x1, y1, x2, y2, px, py)) > tol) return false;
    if (wholeLine) return true;
    // Along-line position, allowed tol beyond either end.
    const double len = std::sqrt(len2);
    const double along = ((px - x1) * dx + (py - y1) * dy) / len;
    return along >= -tol && along <= len + tol;
}

bool FNONLINE(double x1, double y1, double x2, double y2, double px, double py) {
    return FNONLINE2(x1, y1, x2, y2, px, py, tol::OnLine, false);
}

double FNLINEANGLE(double x1, double y1, double x2, double y2, double x3, double y3) {
    const double ax = x1 - x2, ay = y1 - y2, cx = x3 - x2, cy = y3 - y2;
    if ((ax == 0 && ay == 0) || (cx == 0 && cy == 0)) return 0.0;
    double a = std::atan2(cy, cx) - std::atan2(ay, ax);
    if (a < 0) a += TWO_PI;
    if (a >= TWO_PI) a -= TWO_PI;
    return a;
}

bool INTERSECTTWOCOORDLINES(double ax, double ay, double bx, double by, double cx, double cy,
                            double dx, double dy, double& x, double& y) {
    const double rx = bx - ax, ry = by - ay;
    const double sx = dx - cx, sy = dy - cy;
    const double denom = rx * sy - ry * sx;
    if (denom == 0.0) return false;  // parallel, overlapping or degenerate
    const double qx = cx - ax, qy = cy - ay;
    const double t = (qx * sy - qy * sx) / denom;  // along A-B
    const double u = (qx * ry - qy * rx) / denom;  // along C-D
    x = ax + t * rx;
    y = ay + t * ry;
    // Snap to an end point that the crossing meets, so a clipped line ends on
    // the exact coordinate and no rounding leaves it a hair outside.
    if (t == 0.0) { x = ax; y = ay; }
    if (t == 1.0) { x = bx; y = by; }
    if (u == 0.0) { x = cx; y = cy; }
    if (u == 1.0) { x = dx; y = dy; }
    const double e = tol::SegmentEnd;
    return t >= -e && t <= 1 + e && u >= -e && u <= 1 + e;
}

bool LINEINTERSECTSBOX(double bx1, double by1, double bx2, double by2, double sx1, double sy1,
                       double sx2, double sy2, double& ox1, double& oy1, double& ox2, double& oy2,
                       double& t1, double& t2) {
    const double minX = std::min(bx1, bx2), maxX = std::max(bx1, bx2);
    const double minY = std::min(by1, by2), maxY = std::max(by1, by2);
    const double dx = sx2 - sx1, dy = sy2 - sy1;
    double lo = 0.0, hi = 1.0;
    // Liang-Barsky: each edge limits the parameter range.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {sx1 - minX, maxX - sx1, sy1 - minY, maxY - sy1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;  // parallel to this edge and outside it
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) {
            if (r > hi) return false;
            lo = std::max(lo, r);
        } else {
            if (r < lo) return false;
            hi = std::min(hi, r);
        }
    }
    if (lo > hi) return false;
    ox1 = lo == 0.0 ? sx1 : sx1 + lo * dx;
    oy1 = lo == 0.0 ? sy1 : sy1 + lo * dy;
    ox2 = hi == 1.0 ? sx2 : sx1 + hi * dx;
    oy2 = hi == 1.0 ? sy2 : sy1 + hi * dy;
    t1 = lo;
    t2 = hi;
    return true;
}

void ROTATEXYCLOCKWISEAROUNDAB(double x, double y, double angle, double a, double b,
                               double& outX, double& outY) {
    const double dx = x - a, dy = y - b;
    const double c = std::cos(angle), s = std::sin(angle);
    outX = a + dx * c + dy * s;
    outY = b - dx * s + dy * c;
}

void ROTATEXYAROUNDAB(double x, double y, double angle, double a, double b, double& outX,
                      double& outY) {
    const double dx = x - a, dy = y - b;
    const double c = std::cos(angle), s = std::sin(angle);
    outX = a + dx * c - dy * s;
    outY = b + dx * s + dy * c;
}

double FNASN(double x) {
    if (x >= 1.0) return HALF_PI;
    if (x <= -1.0) return -HALF_PI;
    return std::asin(x);
}

double FN3DDISTANCE(double x1, double y1, double z1, double x2, double y2, double z2) {
    const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double FNINTERPOLATEY(double x1, double y1, double x2, double y2, double x) {
    if (x2 == x1) return y1;
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

void INTERPOLATEALONGLINE(double x1, double y1, double x2, double y2, double d, double& x,
                          double& y) {
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (len == 0.0) {
        x = x1;
        y = y1;
        return;
    }
    x = x1 + (x2 - x1) * d / len;
    y = y1 + (y2 - y1) * d / len;
}

bool ARELINESPARALLEL(double bearing1, double bearing2, double tol) {
    double d = std::fmod(std::fabs(bearing1 - bearing2), PI);
    return d <= tol || PI - d <= tol;
}

double CALCTRIPLANAREA(double x1, double y1, double x2, double y2, double x3, double y3) {
    return std::fabs(cross(x1, y1, x2, y2, x3, y3)) / 2.0;
}

double CALCTRISURFACEAREA(double x1, double y1, double z1, double x2, double y2, double z2,
                          double x3, double y3, double z3) {
    const double ux = x2 - x1, uy = y2 - y1, uz = z2 - z1;
    const double vx = x3 - x1, vy = y3 - y1, vz = z3 - z1;
    const double cx = uy * vz - uz * vy;
    const double cy = uz * vx - ux * vz;
    const double cz = ux * vy - uy * vx;
    return std::sqrt(cx * cx + cy * cy + cz * cz) / 2.0;
}

void CALCCENTROID(std::span<const PlanXY> points, int first, int last, double& cx, double& cy) {
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(points.size()) - 1);
    if (last < first) return;
    // Relative to the first point, for precision at survey coordinates.
    const double ox = points[first].x, oy = points[first].y;
    double a2 = 0.0, sx = 0.0, sy = 0.0, mx = 0.0, my = 0.0;
    for (int i = first; i <= last; ++i) {
        const int j = i == last ? first : i + 1;
        const double xi = points[i].x - ox, yi = points[i].y - oy;
        const double xj = points[j].x - ox, yj = points[j].y - oy;
        const double c = xi * yj - xj * yi;
        a2 += c;
        sx += (xi + xj) * c;
        sy += (yi + yj) * c;
        mx += xi;
        my += yi;
    }
    if (a2 == 0.0) {
        const double n = last - first + 1;
        cx = ox + mx / n;
        cy = oy + my / n;
        return;
    }
    cx = ox + sx / (3.0 * a2);
    cy = oy + sy / (3.0 * a2);
}

bool TRIANGLEINBOX(double x1, double y1, double x2, double y2, double x3, double y3, double minX,
                   double minY, double maxX, double maxY) {
    const double lx = std::min({x1, x2, x3}), hx = std::max({x1, x2, x3});
    const double ly = std::min({y1, y2, y3}), hy = std::max({y1, y2, y3});
    return !(hx < std::min(minX, maxX) || lx > std::max(minX, maxX) ||
             hy < std::min(minY, maxY) || ly > std::max(minY, maxY));
}

}  // namespace fluvanta
