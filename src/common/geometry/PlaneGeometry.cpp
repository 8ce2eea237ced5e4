#include "common/geometry/PlaneGeometry.h"

#include <cmath>

#include "common/geometry/GeometryLibrary.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

void RaiseSqrtOfNegative() { raiseError(ERR_INVALID_PROCEDURE_CALL); }

void Join(double E1, double N1, double E2, double N2, double& bearing, double& distance,
          int /*option*/) {
    const double dE = E2 - E1;
    const double dN = N2 - N1;
    if (dN == 0.0) {
        bearing = dE >= 0.0 ? HALF_PI : THREE_HALF_PI;
    } else {
        // Kept in this order so that due north gives 0 and due south PI exactly.
        double b = std::atan(dE / dN) - PI;
        if (dN > 0.0) b += PI;
        if (b < 0.0) b += TWO_PI;
        bearing = b;
    }
    distance = SafeSqrt(dE * dE + dN * dN);
}

void PolarStep(double bearing, double distance, double& dE, double& dN) {
    // At the bearings Join gives for axis-parallel lines the step runs exactly
    // along the axis: sin(PI) and cos(PI/2) of the 15-digit PI are not 0, and
    // their trace would move a point off its grid line.
    if (bearing == HALF_PI) {
        dE = distance;
        dN = 0.0;
    } else if (bearing == THREE_HALF_PI) {
        dE = -distance;
        dN = 0.0;
    } else if (bearing == 0.0) {
        dE = 0.0;
        dN = distance;
    } else if (bearing == PI) {
        dE = 0.0;
        dN = -distance;
    } else {
        dE = distance * std::sin(bearing);
        dN = distance * std::cos(bearing);
    }
}

void Polar(double E, double N, double bearing, double distance, double& outE, double& outN,
           int /*option*/) {
    double dE, dN;
    PolarStep(bearing, distance, dE, dN);
    outE = E + dE;
    outN = N + dN;
}

std::string MaxOf(std::string_view a, std::string_view b) {
    return std::string(CompareNoCase(a, b) > 0 ? a : b);
}

std::string MinOf(std::string_view a, std::string_view b) {
    return std::string(CompareNoCase(a, b) < 0 ? a : b);
}

bool IntersectLines(double E1, double N1, double B1, double E2, double N2, double B2, double& E,
                    double& N) {
    auto eastWest = [](double b) {
        return FNEQUALS2(b, HALF_PI, tol::EastWestBearing) ||
               FNEQUALS2(b, THREE_HALF_PI, tol::EastWestBearing);
    };
    auto fail = [&] {
        E = tol::NoIntersection;
        N = tol::NoIntersection;
        return false;
    };
    const bool ew1 = eastWest(B1);
    const bool ew2 = eastWest(B2);
    if (ew1) {
        if (ew2) return fail();
        N = N1;
        E = E2 - std::tan(B2) * (N2 - N1);
        return true;
    }
    if (ew2) {
        N = N2;
        E = E1 - std::tan(B1) * (N1 - N2);
        return true;
    }
    const double t1 = std::tan(B1);
    const double t2 = std::tan(B2);
    if (std::fabs(t1 - t2) < tol::ParallelTangents) return fail();
    const double dN = ((E2 - E1) - (N2 - N1) * t2) / (t1 - t2);
    const double dE = t1 * dN;
    // Crossings far from point 1 on either axis, in either direction, are
    // refused: a near-parallel pair meeting 100 km away is no construction
    // point. (Testing the easting with its sign let far western crossings
    // through.)
    if (std::fabs(dN) > tol::IntersectReach || std::fabs(dE) > tol::IntersectReach) return fail();
    E = E1 + dE;
    N = N1 + dN;
    return true;
}

bool CircleThroughThreePoints(double x1, double y1, double x2, double y2, double x3, double y3,
                              double& cx, double& cy, double& radius) {
    if (!(std::fabs(FNPERPENDICULAR(x1, y1, x2, y2, x3, y3)) > tol::CircleCollinear)) return false;
    if (!(Distance(x1, y1, x2, y2) > tol::CircleMinSpacing)) return false;
    if (!(Distance(x1, y1, x3, y3) > tol::CircleMinSpacing)) return false;
    if (!(Distance(x2, y2, x3, y3) > tol::CircleMinSpacing)) return false;
    // Meeting point of the perpendicular bisectors, worked relative to point 1
    // so that survey coordinates keep their precision. Chords parallel to an
    // axis need no special case.
    const double bx = x2 - x1, by = y2 - y1;
    const double qx = x3 - x1, qy = y3 - y1;
    const double d = 2.0 * (bx * qy - by * qx);
    const double b2 = bx * bx + by * by;
    const double q2 = qx * qx + qy * qy;
    const double ux = (qy * b2 - by * q2) / d;
    const double uy = (bx * q2 - qx * b2) / d;
    cx = x1 + ux;
    cy = y1 + uy;
    radius = Distance(cx, cy, x1, y1);
    return true;
}

void IntersectBySlopes(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                       double bx2, double by2, double& x, double& y, bool& found) {
    double m1, c1, m2, c2;
    CALCSLOPEANDINTERCEPT(ax1, ay1, ax2, ay2, m1, c1);
    CALCSLOPEANDINTERCEPT(bx1, by1, bx2, by2, m2, c2);
    x = ax1;
    y = ay1;
    found = false;
    const bool vA = std::fabs(m1) > tol::VerticalSlope;
    const bool vB = std::fabs(m2) > tol::VerticalSlope;
    if ((vA && vB) || m1 == m2) return;
    // Intercepts are taken about A1 rather than the grid origin: at survey
    // coordinates an intercept at x = 0 would lose most of its digits.
    const double ox = ax1, oy = ay1;
    const double k1 = (ay1 - oy) - m1 * (ax1 - ox);
    const double k2 = (by1 - oy) - m2 * (bx1 - ox);
    if (vA) {
        x = ax1;
        y = oy + m2 * (ax1 - ox) + k2;
    } else if (vB) {
        x = bx1;
        y = oy + m1 * (bx1 - ox) + k1;
    } else {
        const double rx = (k2 - k1) / (m1 - m2);
        x = ox + rx;
        y = oy + rx * m1 + k1;
    }
    found = FNINBOX(ax1, ay1, ax2, ay2, x, y) && FNINBOX(bx1, by1, bx2, by2, x, y);
}

double ArcCos(double x) {
    if (FNEQUALS2(x, 1.0, tol::ArcCosUnit)) return 0.0;
    if (FNEQUALS2(x, -1.0, tol::ArcCosUnit)) return PI;
    return std::atan(-x / SafeSqrt(1.0 - x * x)) + HALF_PI;
}

void TriangleCentroid(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
                      double& y) {
    x = (x1 + x2 + x3) / 3.0;
    y = (y1 + y2 + y3) / 3.0;
}

void InterpolateAlong(double X0, double Y0, double V0, double X1, double Y1, double V1, double Xq,
                      double Yq, double& value) {
    const double L = Distance(X0, Y0, X1, Y1);
    const double d = Distance(X0, Y0, Xq, Yq);
    const double gradient = L == 0.0 ? 1e10 : (V1 - V0) / L;
    value = V0 + d * gradient;
}

double NormaliseAngle(double a, double b) {
    const double t = (a - b) / TWO_PI;
    const double turns = std::floor(static_cast<double>(static_cast<float>(t)));
    return (t - turns) * TWO_PI;
}

double AngleDifference(double a, double b) {
    const double r = NormaliseAngle(a, b);
    return r > PI ? TWO_PI - r : r;
}

void AlongAndOffsetFromLine(double baseE, double baseN, double bearing, double E, double N,
                            double& along, double& offset) {
    double b, d;
    Join(baseE, baseN, E, N, b, d);
    along = std::cos(b - bearing) * d;
    offset = std::sin(b - bearing) * d;
}

}  // namespace fluvanta
