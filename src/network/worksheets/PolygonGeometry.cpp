#include "network/worksheets/PolygonGeometry.h"

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

namespace {

bool outsideBox(bool useBox, double minX, double minY, double maxX, double maxY, double px,
                double py) {
    return useBox && (px < minX || px > maxX || py < minY || py > maxY);
}

// Crossing count over vertices given by an accessor, 0-based.
template <class At>
bool crossingTest(int32_t n, bool vertexRule, double px, double py, At at) {
    bool inside = false;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t j = i == 0 ? n - 1 : i - 1;
        const PlanXY vi = at(i), vj = at(j);
        const double xi = vi.x - px, yi = vi.y - py;
        const double xj = vj.x - px, yj = vj.y - py;
        if (vertexRule && ((xj == 0 && yj == 0) || (xi == 0 && yi == 0))) return true;
        if ((yi > 0) != (yj > 0)) {
            const double x = (yj * xi - xj * yi) / (yj - yi);
            if (x > 0) inside = !inside;
        }
    }
    return inside;
}

bool pointInTable(std::span<const PlanXY> table, int32_t n, bool useBox, double minX,
                  double minY, double maxX, double maxY, double px, double py, bool vertexRule) {
    if (outsideBox(useBox, minX, minY, maxX, maxY, px, py)) return false;
    if (n < 2) return false;
    if (static_cast<size_t>(n) > table.size()) raiseError(err::SubscriptOutOfRange);
    return crossingTest(n, vertexRule, px, py, [&](int32_t i) { return table[i]; });
}

}  // namespace

bool PointInPolygon(std::span<const PlanXY> table, int32_t n, bool useBox, double minX,
                    double minY, double maxX, double maxY, double px, double py) {
    return pointInTable(table, n, useBox, minX, minY, maxX, maxY, px, py, false);
}

bool PointInPolygonEx(std::span<const PlanXY> table, int32_t n, bool useBox, double minX,
                      double minY, double maxX, double maxY, double px, double py) {
    return pointInTable(table, n, useBox, minX, minY, maxX, maxY, px, py, true);
}

bool PointInPolygonXY(std::span<const double> X, std::span<const double> Y, int32_t n,
                      bool useBox, double minX, double minY, double maxX, double maxY, double px,
                      double py) {
    if (outsideBox(useBox, minX, minY, maxX, maxY, px, py)) return false;
    if (n < 2) return false;
    if (static_cast<size_t>(n) > X.size() || static_cast<size_t>(n) > Y.size())
        raiseError(err::SubscriptOutOfRange);
    return crossingTest(n, true, px, py, [&](int32_t i) { return PlanXY{X[i], Y[i]}; });
}

void PointsExtents(std::span<const PlanXY> table, int32_t n, double& minX, double& minY,
                   double& maxX, double& maxY, bool& ok) {
    ok = false;
    if (n <= 0) return;
    if (static_cast<size_t>(n) > table.size()) raiseError(err::SubscriptOutOfRange);
    minX = maxX = table[0].x;
    minY = maxY = table[0].y;
    for (int32_t i = 1; i < n; ++i) {
        if (table[i].x < minX) minX = table[i].x;
        if (table[i].x > maxX) maxX = table[i].x;
        if (table[i].y < minY) minY = table[i].y;
        if (table[i].y > maxY) maxY = table[i].y;
    }
    ok = true;
}

double VertexAngle(double x1, double y1, double x0, double y0, double x2, double y2,
                   int16_t flag) {
    const double ux = x1 - x0, uy = y1 - y0;
    const double vx = x2 - x0, vy = y2 - y0;
    const double lu = Distance(0, 0, ux, uy);
    const double lv = Distance(0, 0, vx, vy);
    if (lu == 0.0 || lv == 0.0) return 0.0;
    const double ang = ArcCos((ux * vx + uy * vy) / (lu * lv));
    const bool r = FNRIGHTOF(x1, y1, x0, y0, x2, y2);
    if ((!r && flag != -1) || (r && flag != 0)) return TWO_PI - ang;
    return ang;
}

bool IsTurnClockwise(double a, double b) {
    const double d = b - a;
    return std::fabs(d) <= PI ? d > 0 : d < 0;
}

namespace {

// FNLINEANGLE(a, b, c) > PI, answered from the turn's sign where the angle is
// clearly away from 0 and from PI (the two arc tangents then cannot land on
// the other side of PI's 15-digit value), else from the angle itself.
bool angleExceedsPi(double ax, double ay, double bx, double by, double cx, double cy) {
    const double ux = ax - bx, uy = ay - by, vx = cx - bx, vy = cy - by;
    const double cross = ux * vy - uy * vx;
    const double scale = (std::fabs(ux) + std::fabs(uy)) * (std::fabs(vx) + std::fabs(vy));
    if (cross < -1e-12 * scale) return true;
    if (cross > 1e-12 * scale) return false;
    return FNLINEANGLE(ax, ay, bx, by, cx, cy) > PI;
}

}  // namespace

double AnglesBothReflex(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4) {
    // Both angles are always measured.
    const bool first = angleExceedsPi(x1, y1, x2, y2, x3, y3);
    const bool second = angleExceedsPi(x3, y3, x4, y4, x1, y1);
    return first && second ? -1.0 : 0.0;
}

double PointInCircumcircle(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4) {
    // Worked relative to P1: squared survey coordinates (1.6e11 at an easting
    // of 400000) would leave too few digits for the comparison. The test is
    // unchanged by the shift.
    x2 -= x1; y2 -= y1;
    x3 -= x1; y3 -= y1;
    x4 -= x1; y4 -= y1;
    x1 = 0.0; y1 = 0.0;
    const double det = (x2 - x1) * (y3 - y2) - (y2 - y1) * (x3 - x2);
    if (det == 0.0) return -1.0;
    const double s1 = x1 * x1 + y1 * y1;
    const double s2 = x2 * x2 + y2 * y2;
    const double s3 = x3 * x3 + y3 * y3;
    const double cy = ((x2 - x1) * (s3 - s2) / 2.0 - (s2 - s1) * (x3 - x2) / 2.0) / det;
    double cx;
    if (x2 != x1) {
        cx = ((s2 - s1) / 2.0 - cy * (y2 - y1)) / (x2 - x1);
    } else {
        if (x3 == x2) raiseError(err::DivisionByZero);
        cx = ((s3 - s2) / 2.0 - cy * (y3 - y2)) / (x3 - x2);
    }
    return Distance(cx, cy, x4, y4) < Distance(cx, cy, x1, y1) ? -1.0 : 0.0;
}

bool LevelInTriangle(int32_t t, std::span<const double> X, std::span<const double> Y,
                     std::span<const double> Z, std::span<const std::array<int32_t, 3>> Tri,
                     double px, double py, double& level) {
    if (t < 0 || static_cast<size_t>(t) >= Tri.size()) return false;
    int32_t v1 = Tri[t][0], v2 = Tri[t][1], v3 = Tri[t][2];
    auto valid = [&](int32_t v) {
        return v >= 0 && static_cast<size_t>(v) < X.size() && static_cast<size_t>(v) < Y.size() &&
               static_cast<size_t>(v) < Z.size();
    };
    if (v1 == v2 || v2 == v3 || v1 == v3) {
        if (!valid(v1)) return false;
        level = Z[v1];
        return true;
    }
    if (!valid(v1) || !valid(v2) || !valid(v3)) return false;

    level = LevelFromTriangleVertices(X[v1], Y[v1], Z[v1], X[v2], Y[v2], Z[v2], X[v3], Y[v3], Z[v3], px, py);
    return true;
}

double LevelFromTriangleVertices(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                                 double y3, double z3, double px, double py) {
    const double a = Distance(x1, y1, x2, y2);
    const double b = Distance(x2, y2, x3, y3);
    const double c = Distance(x3, y3, x1, y1);
    if (a * a + b * b - c * c < 0) {
        // Obtuse at P2: turn the vertices once so the foot of P1 falls on the
        // edge side the unsigned distances below assume.
        const double tx = x1, ty = y1, tz = z1;
        x1 = x2; y1 = y2; z1 = z2;
        x2 = x3; y2 = y3; z2 = z3;
        x3 = tx; y3 = ty; z3 = tz;
    }
    double L = Distance(x2, y2, x3, y3);
    if (L == 0.0) L = 1e-5;
    const double dz = z3 - z2;
    double h = std::fabs(FNPERPENDICULAR(x2, y2, x3, y3, x1, y1));
    if (h == 0.0) h = 1e-5;
    const double d21x = x1 - x2, d21y = y1 - y2;
    const double t1 = SafeSqrt(std::fabs(d21x * d21x + d21y * d21y - h * h));
    const double zf = z2 + t1 / L * dz;
    const double g = (z1 - zf) / h;
    const double hq = std::fabs(FNPERPENDICULAR(x2, y2, x3, y3, px, py));
    const double dqx = px - x2, dqy = py - y2;
    const double tq = SafeSqrt(std::fabs(dqx * dqx + dqy * dqy - hq * hq));
    return z2 + tq / L * dz + g * hq;
}

}  // namespace fluvanta
