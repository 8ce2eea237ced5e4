#include "ground/sections/LineCrossings.h"

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/geometry/AlignmentGeometry.h"

namespace fluvanta::ground {

namespace {

// A bearing this close to north or south is a north-south line.
constexpr double kNorthSouth = 4.7e-07;
// Lines this close in bearing are parallel; a parallel line this close to a
// segment runs along it; a crossing may lie this far outside a segment's box.
constexpr double kParallel = 5e-05;
constexpr double kOnSegment = 0.0005;
// A point of a curve's chord counts as on the curve within this offset.
constexpr double kOnCurve = 0.002;
// An arc angle this close to a full turn is the arc's start.
constexpr double kFullTurn = 1e-5;

// The radius that gives an element's geometry its hand before its start:
// for a transition the near side's, or its own when the near side has none.
double handRadius(double radius, double transition, double nearRadius) {
    if (transition == 0) return radius;
    return nearRadius != 0 ? nearRadius : radius;
}

double alongLine(double lineE, double lineN, double lineBearing, double e, double n) {
    double b, d;
    Join(lineE, lineN, e, n, b, d);
    return d * std::cos(b - lineBearing);
}

}  // namespace

bool VerticalLineCircleCrossings(double E, double cE, double cN, double R, double& n1, double& n2) {
    const double t = R * R - (E - cE) * (E - cE);
    if (t < 0) return false;
    n1 = cN + std::sqrt(t);
    n2 = cN - std::sqrt(t);
    return true;
}

bool SlopeLineCircleCrossings(double m, double c, double cE, double cN, double R, double& e1, double& n1, double& e2,
                              double& n2) {
    const double D = R * R * (1 + m * m) - (c - cN + m * cE) * (c - cN + m * cE);
    if (D < 0) return false;
    e1 = (cE - m * (c - cN) + std::sqrt(D)) / (1 + m * m);
    e2 = (cE - m * (c - cN) - std::sqrt(D)) / (1 + m * m);
    n1 = m * e1 + c;
    n2 = m * e2 + c;
    return true;
}

bool LineCircleCrossings(double E, double N, double B, double cE, double cN, double R, double& e1, double& n1,
                         double& e2, double& n2) {
    if (std::fabs(B) < kNorthSouth || std::fabs(B - PI) < kNorthSouth || std::fabs(B + PI) < kNorthSouth ||
        std::fabs(B - TWO_PI) < kNorthSouth) {
        e1 = e2 = E;
        return VerticalLineCircleCrossings(E, cE, cN, R, n1, n2);
    }
    const double m = std::tan(HALF_PI - B);
    // The line's equation is taken relative to the circle's centre, so that
    // survey coordinates keep their precision.
    double a1, b1, a2, b2;
    if (!SlopeLineCircleCrossings(m, (N - cN) - m * (E - cE), 0, 0, R, a1, b1, a2, b2)) return false;
    e1 = cE + a1;
    n1 = cN + b1;
    e2 = cE + a2;
    n2 = cN + b2;
    return true;
}

int IntersectCircles(double E1, double N1, double R1, double E2, double N2, double R2, double& aE, double& aN,
                     double& bE, double& bN) {
    if (E1 == E2 && N1 == N2) return R1 == R2 ? -1 : 0;
    // Relative to the first centre, for precision at survey coordinates.
    const double e2 = E2 - E1, n2 = N2 - N1;
    double t;
    if (e2 == 0) {
        const double nc = ((R1 * R1 - R2 * R2) - (0 - n2 * n2)) / (-2 * (0 - n2));
        t = 0 - (0 + nc * nc - R1 * R1);
        if (t < 0) return 0;
        aE = E1 + std::sqrt(t);
        bE = E1 - std::sqrt(t);
        aN = bN = N1 + nc;
    } else {
        const double m = -(0 - n2) / (0 - e2);
        const double h = ((0 - e2 * e2 + 0 - n2 * n2) - (R1 * R1 - R2 * R2)) / (2 * (0 - e2));
        const double Q = h, G = Q * m;
        t = G * G - (Q * Q - R1 * R1) * (m * m + 1);
        if (t < 0) return 0;
        const double na = (std::sqrt(t) - G) / (m * m + 1), nb = (-G - std::sqrt(t)) / (m * m + 1);
        aN = N1 + na;
        bN = N1 + nb;
        aE = E1 + m * na + h;
        bE = E1 + m * nb + h;
    }
    return t == 0 ? 1 : 2;
}

bool LineSegmentCrossing(double lineE, double lineN, double bearing, double s1E, double s1N, double s2E, double s2N,
                         double& E, double& N) {
    double b, len;
    Join(s1E, s1N, s2E, s2N, b, len);
    if (ARELINESPARALLEL(bearing, b, kParallel)) {
        if (FNONLINE2(s1E, s1N, s2E, s2N, lineE, lineN, kOnSegment, true)) {
            E = s1E;
            N = s1N;
            return false;
        }
        return true;
    }
    if (!IntersectLines(lineE, lineN, bearing, s1E, s1N, b, E, N)) return true;
    const bool inside = E >= std::min(s1E, s2E) - kOnSegment && E <= std::max(s1E, s2E) + kOnSegment &&
                        N >= std::min(s1N, s2N) - kOnSegment && N <= std::max(s1N, s2N) + kOnSegment;
    return !inside;
}

bool ChainageOffsetFromElement(double c0, double sE, double sN, double B0, double R, double A, double pE, double pN,
                               double nearRadius, double farRadius, double& chainage, double& offset) {
    double radiusHere = 0, bearingHere = 0;
    bool converged = true;
    DistOffsetFromElement(c0, sE, sN, B0, handRadius(R, A, nearRadius), farRadius, A, pE, pN, chainage, offset,
                          radiusHere, bearingHere, &converged);
    // On an arc, a point at the start or a hair before it is at the start,
    // not a full turn on.
    if (A == 0 && R != 0 && FNEQUALS2((chainage - c0) / std::fabs(R), TWO_PI, kFullTurn)) chainage = c0;
    return converged;
}

void PointAtElementChainage(double chainage, double c0, double sE, double sN, double B0, double nearRadius, double R,
                            double farRadius, double A, double& E, double& N, double& tangentBearing,
                            double& radiusHere) {
    radiusHere = 0;
    PointAtDistOffset(chainage, 0, c0, sE, sN, B0, handRadius(R, A, nearRadius), farRadius, A, E, N, radiusHere,
                      tangentBearing);
    if (R == 0 && A == 0) radiusHere = 0;
    while (tangentBearing > TWO_PI) tangentBearing -= TWO_PI;
}

int IntersectLineWithArc(double lineE, double lineN, double lineBearing, std::optional<double> lineLength,
                         double arcStartE, double arcStartN, double arcStartBearing, double arcLength,
                         double centreE, double centreN, double radius, LineCrossing& first, LineCrossing& second) {
    double e1, n1, e2, n2;
    if (!LineCircleCrossings(lineE, lineN, lineBearing, centreE, centreN, std::fabs(radius), e1, n1, e2, n2)) return 0;
    LineCrossing p1{e1, n1, alongLine(lineE, lineN, lineBearing, e1, n1), 0};
    LineCrossing p2{e2, n2, alongLine(lineE, lineN, lineBearing, e2, n2), 0};
    int count = 2;
    if (lineLength) {
        const bool on1 = p1.lineDistance >= 0 && p1.lineDistance <= *lineLength;
        const bool on2 = p2.lineDistance >= 0 && p2.lineDistance <= *lineLength;
        if (!on1 && !on2) return 0;
        if (on1 != on2) {
            first = on1 ? p1 : p2;
            count = 1;
        }
    }
    if (count == 2) {
        first = p2.lineDistance < p1.lineDistance ? p2 : p1;
        second = p2.lineDistance < p1.lineDistance ? p1 : p2;
    }
    auto arcDistance = [&](LineCrossing& c) {
        double offset = 0;
        ChainageOffsetFromElement(0, arcStartE, arcStartN, arcStartBearing, radius, 0, c.E, c.N, 0, 0, c.arcDistance,
                                  offset);
        return c.arcDistance <= arcLength;
    };
    const bool firstOn = arcDistance(first);
    if (count == 1) return firstOn ? 1 : 0;
    const bool secondOn = arcDistance(second);
    if (!firstOn && !secondOn) return 0;
    if (firstOn && !secondOn) return 1;
    if (!firstOn) {
        first = second;
        return 1;
    }
    return 2;
}

void LineCurvedElementCrossings(double sE, double sN, double B0, double R, double A, double length, double nearRadius,
                                double farRadius, double tE, double tN, double lineE, double lineN, double BL,
                                CurveCrossings& out) {
    out.count = 0;
    if (R < 0 && A > 0) A = -A;
    // Quick rejection: a line that misses the triangle of the start, the
    // foot of the end on the start tangent, and the end misses the curve.
    {
        double b, d, fE, fN, x, y;
        Join(sE, sN, tE, tN, b, d);
        const double along = d * std::cos(NormaliseAngle(b, B0));
        Polar(sE, sN, B0, along, fE, fN);
        int misses = 0;
        misses += LineSegmentCrossing(lineE, lineN, BL, sE, sN, fE, fN, x, y) ? 1 : 0;
        misses += LineSegmentCrossing(lineE, lineN, BL, fE, fN, tE, tN, x, y) ? 1 : 0;
        misses += LineSegmentCrossing(lineE, lineN, BL, sE, sN, tE, tN, x, y) ? 1 : 0;
        if (misses >= 2) return;
    }
    const int limit = TransitionIterationLimit(A);
    const double L = std::fabs(length);
    double c1 = 0;
    auto pointAt = [&](double c, double& e, double& n, double& tangent) {
        double r = 0;
        PointAtElementChainage(c, 0, sE, sN, B0, nearRadius, R, farRadius, A, e, n, tangent, r);
    };
    // One bisection pass over the chainages between P0 and P2.
    auto pass = [&](double p0E, double p0N, double p2E, double p2N, double mid, double step) {
        for (int k = 1; k <= limit + 1; ++k) {
            step /= 2;
            double p1E, p1N, t1;
            pointAt(mid, p1E, p1N, t1);
            double xE, xN, c = 0, o = 0;
            auto accepted = [&](double aE, double aN, double bE, double bN) {
                if (LineSegmentCrossing(lineE, lineN, BL, aE, aN, bE, bN, xE, xN)) return 0;  // no crossing
                const bool conv = ChainageOffsetFromElement(0, sE, sN, B0, R, A, xE, xN, nearRadius, farRadius, c, o);
                return conv && FNEQUALS2(o, 0, kOnCurve) ? 2 : 1;
            };
            const int firstHalf = accepted(p0E, p0N, p1E, p1N);
            if (firstHalf == 2) {
                ++out.count;
                out.E[out.count] = xE;
                out.N[out.count] = xN;
                double b, d;
                Join(lineE, lineN, xE, xN, b, d);
                out.distance[out.count] = d;
                out.chainage[out.count] = c;
                return true;
            }
            if (firstHalf == 1) {
                mid -= step;
                p2E = p1E;
                p2N = p1N;
                continue;
            }
            const int secondHalf = accepted(p1E, p1N, p2E, p2N);
            if (secondHalf == 2) {
                ++out.count;
                out.E[out.count] = xE;
                out.N[out.count] = xN;
                double b, d;
                Join(lineE, lineN, xE, xN, b, d);
                out.distance[out.count] = d;
                out.chainage[out.count] = c;
                return true;
            }
            if (secondHalf == 1) {
                mid += step;
                p0E = p1E;
                p0N = p1N;
                continue;
            }
            // Neither chord is crossed: the half towards which the line's
            // bearing lies, in the direction the curve turns. A line has no
            // way of its own: it is taken either way round.
            // (The tangent of a curve turning left through north comes back
            // below 0.)
            const double tm = t1 < 0 ? t1 + TWO_PI : t1;
            auto towardsFirst = [&](double bl) {
                if (R > 0) return tm > B0 ? (B0 <= bl && bl <= tm) : ((0 <= bl && bl <= tm) || (B0 <= bl && bl <= TWO_PI));
                return tm < B0 ? (tm <= bl && bl <= B0) : ((tm <= bl && bl <= TWO_PI) || (0 <= bl && bl <= B0));
            };
            const bool firstHalfTaken = towardsFirst(BL) || towardsFirst(BL < PI ? BL + PI : BL - PI);
            if (firstHalfTaken) {
                mid -= step;
                p2E = p1E;
                p2N = p1N;
            } else {
                mid += step;
                p0E = p1E;
                p0N = p1N;
            }
        }
        return false;
    };
    // The same crossing found again is no second crossing: where the line
    // crosses at a slant, the two finds of one crossing may lie further apart
    // along the curve than kOnCurve, but the curve between them keeps to the
    // line, while between two crossings it leaves it.
    auto sameCrossing = [&](double a, double b) {
        if (std::fabs(a - b) < kOnCurve) return true;
        double e, n, t;
        pointAt((a + b) / 2, e, n, t);
        return std::fabs((e - lineE) * std::cos(BL) - (n - lineN) * std::sin(BL)) <= kOnCurve;
    };
    auto keepSecond = [&]() {
        if (out.count == 2 && sameCrossing(out.chainage[2], c1)) {
            out.count = 1;
            return false;
        }
        return true;
    };

    if (!pass(sE, sN, tE, tN, L / 2, L / 2)) return;
    c1 = out.chainage[1];
    // A search that finds the first crossing again is taken again from
    // further off it (at a slant the curve keeps near the line a while).
    for (double gap = 0.002; gap < c1; gap *= 4) {
        double e, n, t;
        pointAt(c1 - gap, e, n, t);
        if (!pass(sE, sN, e, n, (c1 - gap) / 2, (c1 - gap) / 2)) break;
        if (keepSecond()) return;
    }
    for (double gap = 0.001; c1 + 2 * gap < L; gap *= 4) {
        double e, n, t;
        pointAt(c1 + gap, e, n, t);
        if (!pass(e, n, tE, tN, (L + c1 + 2 * gap) / 2, (L - c1 - 2 * gap) / 2) || keepSecond()) return;
    }
}

}  // namespace fluvanta::ground
