#include "network/worksheets/PipeArcs.h"

#include <cmath>

#include "common/geometry/CogoPoint.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"

namespace fluvanta {

void ResetPipeArcGlobals() { gCurveStep = kDefaultCurveStep; }

namespace {

// Bearing at right angles to `bearing`, to the right for a positive sign and
// to the left for a negative one, kept in 0..2*PI so that axis-parallel lines
// keep exact axis bearings (Polar steps exactly along an axis at those).
double squareBearing(double bearing, double sign) {
    double b = bearing + sign * HALF_PI;
    if (b < 0.0) b += TWO_PI;
    if (b >= TWO_PI) b -= TWO_PI;
    return b;
}

double sgn(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

}  // namespace

void OffsetLineEnds(double E1, double N1, double offset1, double E2, double N2, double offset2,
                    double& outE1, double& outN1, double& outE2, double& outN2) {
    // No offset at either end (most pipes): each end moves by a step of
    // nothing along a bearing the line gives, which leaves a coordinate that
    // is not zero exactly as it was. A zero coordinate (whose sign the step
    // may change) or a line too long to measure goes the whole way.
    if (offset1 == 0 && offset2 == 0 && E1 != 0 && N1 != 0 && E2 != 0 && N2 != 0 && std::isfinite(E2 - E1) &&
        std::isfinite(N2 - N1)) {
        outE1 = E1;
        outN1 = N1;
        outE2 = E2;
        outN2 = N2;
        return;
    }
    double b, d;
    Join(E1, N1, E2, N2, b, d);
    double e1, n1, e2, n2;
    Polar(E1, N1, squareBearing(b, sgn(offset1)), std::fabs(offset1), e1, n1);
    Polar(E2, N2, squareBearing(b, sgn(offset2)), std::fabs(offset2), e2, n2);
    outE1 = e1;
    outN1 = n1;
    outE2 = e2;
    outN2 = n2;
}

bool ArcFromChord(double x1, double y1, double x2, double y2, double radius, double& arcLength,
                  double& startBearing, double& endBearing, double& centreX, double& centreY,
                  double& chord, double& sweep) {
    double b, d;
    Join(x1, y1, x2, y2, b, d);
    chord = d;
    if (d / 2.0 > std::fabs(radius)) return false;

    double mx, my;
    Polar(x1, y1, b, 0.5 * d, mx, my);
    const double h = SafeSqrt(radius * radius - 0.25 * d * d);
    double cx, cy;
    Polar(mx, my, radius > 0.0 ? b + HALF_PI : b - HALF_PI, h, cx, cy);

    double sb, eb, dist;
    Join(cx, cy, x1, y1, sb, dist);
    Join(cx, cy, x2, y2, eb, dist);
    double s = eb - sb;
    if (s < 0.0) s += TWO_PI;
    if (radius < 0.0) s = TWO_PI - s;
    // The centre lies on the side the sign picks, so the arc is the minor one
    // and turns at most half a circle. A larger value comes only from rounding
    // of two (nearly) equal bearings, which would otherwise read as a full
    // turn: two coincident ends are a pipe of no length, whatever the sign.
    if (s > PI) s = TWO_PI - s;

    centreX = cx;
    centreY = cy;
    startBearing = sb;
    endBearing = eb;
    sweep = s;
    arcLength = std::fabs(radius) * s;
    return true;
}

void PointAlongMainPipe(double upX, double upY, double downX, double downY, double nodeX,
                        double nodeY, double radius, bool byDistance, double amount,
                        double& result, double& pointX, double& pointY, double downOffset,
                        double upOffset) {
    double bx, by, ax, ay;  // B' (down) and A' (up)
    OffsetLineEnds(downX, downY, downOffset, upX, upY, upOffset, bx, by, ax, ay);

    if (radius != 0.0) {
        // The arc is walked from the down end towards the up end, the opposite
        // way to the pipe's own direction, so the radius changes sign.
        const cogoPoint S(bx, by);
        const cogoPoint T(ax, ay);
        const double walkRadius = -radius;
        auto pointAt = [&](double dist) { return *S.computeCoords(&T, walkRadius, dist, 0.0); };
        auto bearingTo = [](const cogoPoint& from, double x, double y) {
            double b, d;
            Join(from.Easting, from.Northing, x, y, b, d);
            return b;
        };

        if (byDistance) {
            const cogoPoint p1 = pointAt(amount);
            const cogoPoint p2 = pointAt(amount + gCurveStep);
            pointX = p1.Easting;
            pointY = p1.Northing;
            result = AngleDifference(bearingTo(p1, nodeX, nodeY),
                                     bearingTo(p1, p2.Easting, p2.Northing));
            return;
        }

        // Points every gCurveStep from B', A' always last (the points of
        // cogoPoint::CalcPointsAlongLine), made one at a time as the search
        // needs them.
        double entry, exit, length;
        S.EntryAndExitBrg(&T, walkRadius, entry, exit, length);
        // A step of 0 means one step over the whole arc, as for the generator.
        const double step = gCurveStep != 0.0 ? std::fabs(gCurveStep) : length;
        double dist = 0.0;
        cogoPoint p = S;
        for (long k = 1; step > 0.0 && dist < length; ++k) {
            double nextDist = static_cast<double>(k) * step;
            if (nextDist >= length) nextDist = length;
            const cogoPoint next = nextDist >= length ? T : pointAt(nextDist);
            const double a = AngleDifference(bearingTo(p, nodeX, nodeY),
                                             bearingTo(p, next.Easting, next.Northing));
            if (a > amount) break;
            p = next;
            dist = nextDist;
        }
        // The point's own distance from B'. (The count of points times the
        // step would put the junction one step further up the pipe than the
        // point it is drawn at.)
        pointX = p.Easting;
        pointY = p.Northing;
        result = dist;
        return;
    }

    double b, len;
    Join(ax, ay, bx, by, b, len);
    if (byDistance) {
        if (len > amount) {
            Polar(ax, ay, b, len - amount, pointX, pointY);
            result = b;
        }
        return;
    }

    double theta = b + amount;
    if (theta > TWO_PI) theta -= TWO_PI;
    double cx, cy;
    const bool crossed = IntersectLines(ax, ay, b, nodeX, nodeY, theta, cx, cy);
    pointX = cx;
    pointY = cy;
    if (crossed) {
        // Distances along a main pipe run from its down end, as the junction's
        // own distance does; behind the down end the distance is negative.
        double along, offset;
        AlongAndOffsetFromLine(bx, by, b + PI, cx, cy, along, offset);
        result = along;
    }
}

}  // namespace fluvanta
