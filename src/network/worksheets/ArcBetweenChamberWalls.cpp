#include "network/worksheets/ArcBetweenChamberWalls.h"

#include <cmath>
#include <optional>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/worksheets/PipeArcs.h"

namespace fluvanta {

namespace {

double wrapUp(double a) { return a < 0.0 ? a + TWO_PI : a; }

double wrapBoth(double a) {
    if (a < 0.0) return a + TWO_PI;
    if (a > TWO_PI) return a - TWO_PI;
    return a;
}

// The arc from the first point, described by its centre, the bearing from the
// centre to the first point, the signed radius and its length.
struct Arc {
    double cx, cy, startBearing, radius, length;

    // Bearing from the centre to the point `dist` along the arc: a positive
    // radius turns clockwise, the way bearings grow.
    double bearingAt(double dist) const { return startBearing + dist / radius; }

    bool insideAt(const std::array<PlanXY, 4>& box, double dist) const {
        double x, y;
        Polar(cx, cy, bearingAt(dist), std::fabs(radius), x, y);
        return InsideChamberBox(box, x, y);
    }

    // Drawing angle of the point `dist` along the arc, within 0..2*PI. The
    // bearing is the point's as seen from the centre (one turn at most), not
    // bearingAt's running sum, which passes 2*PI on an arc that crosses north.
    double drawingAngleAt(double dist) const {
        double x, y, bearing, d;
        Polar(cx, cy, bearingAt(dist), std::fabs(radius), x, y);
        Join(cx, cy, x, y, bearing, d);
        return wrapBoth(HALF_PI - bearing);
    }
};

// Whether a long counts the arc's points (its ends some 4.6e16 m apart,
// coordinates typed far out, are beyond): an arc it cannot count is not
// walked either way, and no point of it is found outside.
bool Countable(const Arc& arc) { return arc.length / kChamberArcStep < 9223372036854775807.0; }

// Distance along the arc of the first of the points 0, step, 2 step, ..., the
// arc's end, that lies outside the box; empty when all lie inside.
std::optional<double> leaveFromStart(const Arc& arc, const std::array<PlanXY, 4>& box) {
    if (!arc.insideAt(box, 0.0)) return 0.0;
    if (!Countable(arc)) return std::nullopt;
    for (long k = 1;; ++k) {
        double d = static_cast<double>(k) * kChamberArcStep;
        const bool last = d >= arc.length;
        if (last) d = arc.length;
        if (!arc.insideAt(box, d)) return d;
        if (last) return std::nullopt;
    }
}

// The same points walked backwards from the arc's end.
std::optional<double> leaveFromEnd(const Arc& arc, const std::array<PlanXY, 4>& box) {
    if (!arc.insideAt(box, arc.length)) return arc.length;
    // The walk back starts from the count of points, held in a long.
    if (!Countable(arc)) return std::nullopt;
    long k = static_cast<long>(std::ceil(arc.length / kChamberArcStep)) - 1;
    while (k > 0 && static_cast<double>(k) * kChamberArcStep >= arc.length) --k;
    for (; k >= 0; --k) {
        const double d = static_cast<double>(k) * kChamberArcStep;
        if (!arc.insideAt(box, d)) return d;
    }
    return std::nullopt;
}

}  // namespace

bool ArcBetweenChamberWalls(double x1, double y1, double x2, double y2, double radius,
                            const ChamberOutline& first, const ChamberOutline& second,
                            double& arcLength, double& startAngle, double& endAngle,
                            double& centreX, double& centreY, double& chord, double& sweep) {
    double length, sb, eb, cx, cy, turn;
    // A straight pipe has no arc (only two coincident ends would pass the
    // chord test with a radius of 0).
    if (radius == 0.0) {
        chord = Distance(x1, y1, x2, y2);
        return false;
    }
    if (!ArcFromChord(x1, y1, x2, y2, radius, length, sb, eb, cx, cy, chord, turn)) return false;
    centreX = cx;
    centreY = cy;
    const Arc arc{cx, cy, sb, radius, length};
    const double r = std::fabs(radius);

    // Angles turned inside the first and the second chamber.
    double inFirst, inSecond;
    double start, end;
    if (first.isCircular()) {
        inFirst = FNASN(first.length / (2.0 * r));
        start = wrapUp(HALF_PI - sb);
        start = radius > 0.0 ? start - inFirst : start + inFirst;
    } else {
        const auto d = leaveFromStart(arc, ChamberBoxCorners(x1, y1, first));
        if (!d) return false;
        inFirst = *d / r;
        start = arc.drawingAngleAt(*d);
    }
    if (second.isCircular()) {
        inSecond = FNASN(second.length / (2.0 * r));
        end = wrapUp(HALF_PI - eb);
        end = radius > 0.0 ? end + inSecond : end - inSecond;
    } else {
        const auto d = leaveFromEnd(arc, ChamberBoxCorners(x2, y2, second));
        if (!d) return false;
        inSecond = (length - *d) / r;
        end = arc.drawingAngleAt(*d);
    }

    startAngle = start;
    endAngle = end;
    sweep = MaxOf(0.0, turn - inFirst - inSecond);
    arcLength = r * sweep;
    return true;
}

bool ArcBetweenChamberWalls(double x1, double y1, double x2, double y2, double radius,
                            std::string_view firstType, std::string_view secondType,
                            double firstRotation, double secondRotation, double& arcLength,
                            double& startAngle, double& endAngle, double& centreX,
                            double& centreY, double& chord, double& sweep) {
    return ArcBetweenChamberWalls(x1, y1, x2, y2, radius, ChamberOfType(firstType, firstRotation),
                                  ChamberOfType(secondType, secondRotation), arcLength,
                                  startAngle, endAngle, centreX, centreY, chord, sweep);
}

}  // namespace fluvanta
