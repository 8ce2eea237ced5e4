#include "common/geometry/CogoPoint.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/geometry/AlignmentGeometry.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

namespace {

constexpr double kStringChainageTolerance = 0.001;

// No walk along a line or round a circle makes more points than this: an
// interval that small for its length is a mistake, and would otherwise run
// for hours and fill memory.
constexpr double kMaxWalkPoints = 1e6;

void checkWalk(double span, double step, const char* what) {
    if (span / step <= kMaxWalkPoints) return;
    throw RuntimeError(err::InvalidProcedureCall,
                       std::string("Too many points: the interval is too small for the ") + what + ".");
}

// Tangent bearing at the start of the arc of radius r over a chord on
// bearing brg of length hd.
double arcStartTangent(double brg, double hd, double r) {
    double t = brg - FNASN(hd / (2.0 * r));
    if (t < 0) t += TWO_PI;
    return t;
}

double arcLength(double chord, double r) {
    return 2.0 * std::fabs(r) * FNASN(chord / (2.0 * std::fabs(r)));
}

}  // namespace

void LevelByDistanceAlong(std::vector<cogoPoint>& points, double fromLevel, double toLevel, double inter,
                          double end) {
    LevelByDistanceAlong(points, fromLevel, toLevel, 0, inter, end, end);
}

void LevelByDistanceAlong(std::vector<cogoPoint>& points, double fromLevel, double toLevel, double startDist,
                          double inter, double endDist, double length) {
    if (!(length > 0)) return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The last point is the one at endDist, however the steps fell.
        const double d = i + 1 == points.size()
                             ? endDist
                             : std::min(endDist, startDist + static_cast<double>(i) * std::fabs(inter));
        points[i].Altitude = fromLevel + (toLevel - fromLevel) * std::min(1.0, d / length);
    }
}

bool IsStraightPath(double radius, double chord) {
    return radius == 0.0 || std::fabs(radius) < chord / 2.0;
}

double ArrowBearingOnArc(double upE, double upN, double tipE, double tipN, double downE, double downN,
                         double radius) {
    double b = 0, dist = 0;
    Join(tipE, tipN, downE, downN, b, dist);
    if (dist >= 1e-6) return b;
    double chordBrg = 0, chord = 0;
    Join(upE, upN, downE, downN, chordBrg, chord);
    if (IsStraightPath(radius, chord)) return chordBrg;
    double t = chordBrg + FNASN(chord / (2.0 * radius));
    if (t >= TWO_PI) t -= TWO_PI;
    if (t < 0) t += TWO_PI;
    return t;
}

void COGOInfo::calculate(const cogoPoint& basePnt, const cogoPoint& toPnt,
                         const cogoPoint* thirdPnt, double radi) {
    Join(basePnt.Easting, basePnt.Northing, toPnt.Easting, toPnt.Northing, brg, HD);
    // Exact comparisons: -999 is a marker, not a measured level.
    if (basePnt.Altitude != MISSING_LEVEL && toPnt.Altitude != MISSING_LEVEL &&
        basePnt.Altitude != toPnt.Altitude) {
        Sd = FN3DDISTANCE(basePnt.Easting, basePnt.Northing, basePnt.Altitude, toPnt.Easting,
                          toPnt.Northing, toPnt.Altitude);
        htDiff = toPnt.Altitude - basePnt.Altitude;
        // One point straight above the other (a backdrop, a shaft) is a valid
        // pair with no grade; the grade stays 0 rather than failing.
        grade = HD == 0.0 ? 0.0 : htDiff / HD;
    } else {
        Sd = HD;
    }
    if (thirdPnt == nullptr) return;

    const double chord = Distance(basePnt.Easting, basePnt.Northing, toPnt.Easting, toPnt.Northing);
    if (!IsStraightPath(radi, chord)) {
        const double t = arcStartTangent(brg, HD, radi);
        double rh, bh;
        DistOffsetFromElement(0.0, basePnt.Easting, basePnt.Northing, t, radi, radi, 0.0,
                              thirdPnt->Easting, thirdPnt->Northing, thirdDist, thirdOffs, rh, bh);
    } else {
        AlongAndOffsetFromLine(basePnt.Easting, basePnt.Northing, brg, thirdPnt->Easting,
                               thirdPnt->Northing, thirdDist, thirdOffs);
    }
    thirdHtDiff =
        thirdPnt->Altitude - FNINTERPOLATEY(0.0, basePnt.Altitude, HD, toPnt.Altitude, thirdDist);
    Join(basePnt.Easting, basePnt.Northing, thirdPnt->Easting, thirdPnt->Northing, thirdBrg,
         thirdHD);
    if (FNEQUALS(0.0, thirdHD)) {
        thirdBrg = 0.0;
    } else {
        thirdAngleDiff = NormaliseAngle(thirdBrg, brg);
    }
}

bool cogoPoint::ChainageAndOffset(int16_t stringnum, double& Ch, double& off,
                                  const StringChainageFn& stringChainage) const {
    if (stringnum < 0 || !stringChainage) return false;
    return stringChainage(stringnum, Easting, Northing, kStringChainageTolerance, Ch, off);
}

COGOInfo cogoPoint::InfoTo(const cogoPoint& toPnt, const cogoPoint* thirdPnt, double radi) const {
    COGOInfo info;
    info.calculate(*this, toPnt, thirdPnt, radi);
    return info;
}

std::optional<cogoPoint> cogoPoint::CoordsFromPolar(const COGOInfo* toInfo) const {
    if (toInfo == nullptr) return std::nullopt;
    cogoPoint p;
    Polar(Easting, Northing, toInfo->brg, toInfo->HD, p.Easting, p.Northing);
    p.Altitude = Altitude + toInfo->htDiff;
    return p;
}

std::optional<cogoPoint> cogoPoint::computeCoords(const cogoPoint* toPnt, double radi,
                                                  double Dist, double offs) const {
    if (toPnt == nullptr) return std::nullopt;
    COGOInfo info;
    info.calculate(*this, *toPnt, nullptr, 0.0);
    cogoPoint p;
    if (IsStraightPath(radi, info.HD)) {
        double e, n;
        Polar(Easting, Northing, info.brg, Dist, e, n);
        double square = info.brg + HALF_PI;
        if (square > TWO_PI) square -= TWO_PI;
        Polar(e, n, square, offs, p.Easting, p.Northing);
    } else {
        const double t = arcStartTangent(info.brg, info.HD, radi);
        double rh, bh;
        PointAtDistOffset(Dist, offs, 0.0, Easting, Northing, t, radi, radi, 0.0, p.Easting,
                          p.Northing, rh, bh);
    }
    p.Altitude = FNINTERPOLATEY(0.0, Altitude, info.HD, toPnt->Altitude, Dist);
    return p;
}

void cogoPoint::SetQueryChainage(const cogoPoint*, const cogoPoint*, double) const {}

std::optional<std::vector<cogoPoint>> cogoPoint::CalcPointsAlongLine(
    const cogoPoint* toPnt, double& startDist, double& inter, double& endDist, double startOffs,
    double endOffs, double radi, const std::string& Label) const {
    if (toPnt == nullptr) return std::nullopt;
    COGOInfo info;
    info.calculate(*this, *toPnt, nullptr, radi);
    std::vector<cogoPoint> points;
    if (endDist == 0.0) {
        // A radius too small to span the chord is a straight line, here as in
        // computeCoords, so the whole length is the chord.
        endDist = IsStraightPath(radi, info.HD) ? info.HD : arcLength(info.HD, radi);
    }
    if (startDist > endDist) SwapValues(startDist, endDist);
    if (inter == 0.0) inter = endDist - startDist;
    if (!std::isfinite(startDist) || !std::isfinite(endDist) || !std::isfinite(inter))
        return points;
    const double step = std::fabs(inter);
    if (endDist > startDist) checkWalk(endDist - startDist, step, "length of the line");

    double d = startDist;
    bool atEnd = false;
    for (;;) {
        double o;
        InterpolateAlong(startDist, 0.0, startOffs, endDist, 0.0, endOffs, d, 0.0, o);
        cogoPoint p = *computeCoords(toPnt, radi, d, o);
        p.Label = points.empty() ? Label + "/ST" : Label;
        points.push_back(std::move(p));
        if (atEnd) break;
        const double next = d + step;
        // An interval too small to move d on (1e-20 on a 10 m line) would
        // never reach the end: go straight to it.
        d = next > d ? next : endDist;
        if (d >= endDist) {
            d = endDist;
            atEnd = true;
        }
    }
    return points;
}

std::optional<cogoPoint> cogoPoint::PointAlongLine(const cogoPoint* toPnt, double dist, double startOffs,
                                                   double endOffs, double radi, double& endDist) const {
    if (toPnt == nullptr) return std::nullopt;
    COGOInfo info;
    info.calculate(*this, *toPnt, nullptr, radi);
    endDist = IsStraightPath(radi, info.HD) ? info.HD : arcLength(info.HD, radi);
    if (!std::isfinite(endDist) || !std::isfinite(dist)) return std::nullopt;
    // A distance of 0 gives the end, as a walk with no interval does.
    const double step = std::fabs(dist);
    const double d = step > 0.0 && step < endDist ? step : endDist;
    double o;
    InterpolateAlong(0.0, 0.0, startOffs, endDist, 0.0, endOffs, d, 0.0, o);
    return computeCoords(toPnt, radi, d, o);
}

bool cogoPoint::AngleFromSides(double a, double b, double c, double& angle) {
    const double denom = 2.0 * b * c;
    if (denom == 0.0) raiseError(err::DivisionByZero);
    const double cs = (b * b + c * c - a * a) / denom;
    if (std::fabs(cs) > 1.0) return false;
    angle = ArcCos(cs);
    return true;
}

bool cogoPoint::calcDistIntersect(const cogoPoint* toPnt, double Dist1, double dist2,
                                  cogoPoint& Res1, cogoPoint& Res2) const {
    if (toPnt == nullptr) return false;
    double brg, hd;
    Join(Easting, Northing, toPnt->Easting, toPnt->Northing, brg, hd);
    if (!(hd > 0 && Dist1 > 0 && dist2 > 0)) return false;
    double a;
    if (!AngleFromSides(dist2, hd, Dist1, a)) return false;
    double b1 = brg + a;
    if (b1 > TWO_PI) b1 -= TWO_PI;
    double b2 = brg - a;
    if (b2 < 0) b2 += TWO_PI;
    cogoPoint r1, r2;
    Polar(Easting, Northing, b1, Dist1, r1.Easting, r1.Northing);
    Polar(Easting, Northing, b2, Dist1, r2.Easting, r2.Northing);
    double along, offset;
    AlongAndOffsetFromLine(Easting, Northing, brg, r1.Easting, r1.Northing, along, offset);
    r1.Altitude = r2.Altitude = FNINTERPOLATEY(0.0, Altitude, hd, toPnt->Altitude, along);
    Res1 = std::move(r1);
    Res2 = std::move(r2);
    return true;
}

void CirclePositions(double E, double N, double startBrg, double& endBrg, double brgInt, double radi,
                     std::vector<PlanXY>& out) {
    out.clear();
    if (radi == 0.0 || brgInt == 0.0) return;
    const double step = std::fabs(brgInt);
    if (endBrg == startBrg) {
        // A full circle stops one interval short of its start.
        endBrg = startBrg - step;
        if (endBrg < 0) endBrg += TWO_PI;
    }
    if (startBrg > endBrg) endBrg += TWO_PI;
    if (!std::isfinite(startBrg) || !std::isfinite(endBrg)) return;
    checkWalk(endBrg - startBrg, step, "angle of the arc");
    // The steps from the centre depend on the arc alone, and a report asks
    // for the same chamber circle about thousands of centres: the last
    // arc's steps are kept.
    struct Arc {
        double start = 0, end = 0, step = 0, radius = 0;
        bool made = false;
        std::vector<PlanXY> steps;
    };
    thread_local Arc last;
    if (!(last.made && last.start == startBrg && last.end == endBrg && last.step == step && last.radius == radi)) {
        last.made = false;
        last.steps.clear();
        double b = startBrg;
        bool atEnd = false;
        for (;;) {
            PlanXY d;
            PolarStep(b, radi, d.x, d.y);
            last.steps.push_back(d);
            if (atEnd) break;
            const double next = b + step;
            b = next > b ? next : endBrg;  // an interval too small to move b on
            if (b >= endBrg) {
                b = endBrg;
                atEnd = true;
            }
        }
        last.start = startBrg;
        last.end = endBrg;
        last.step = step;
        last.radius = radi;
        last.made = true;
    }
    out.reserve(last.steps.size());
    for (const PlanXY& d : last.steps) out.push_back({E + d.x, N + d.y});
}

std::vector<cogoPoint> cogoPoint::calcCircle(double startBrg, double& endBrg, double brgInt,
                                             double radi) const {
    std::vector<PlanXY> at;
    CirclePositions(Easting, Northing, startBrg, endBrg, brgInt, radi, at);
    std::vector<cogoPoint> points(at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        points[i].Easting = at[i].x;
        points[i].Northing = at[i].y;
        points[i].Altitude = Altitude;
    }
    return points;
}

void cogoPoint::EntryAndExitBrg(const cogoPoint* toPnt, double radi, double& entryBrg,
                                double& exitBrg, double& Length) const {
    if (toPnt == nullptr) return;
    double b, c;
    Join(Easting, Northing, toPnt->Easting, toPnt->Northing, b, c);
    // A radius too small to span the chord is a straight line.
    if (IsStraightPath(radi, c)) {
        entryBrg = exitBrg = b;
        Length = c;
        return;
    }
    const double a = FNASN(c / (2.0 * radi));
    entryBrg = b - a;
    if (entryBrg < 0) entryBrg += TWO_PI;
    exitBrg = b + a;
    if (exitBrg > TWO_PI) exitBrg -= TWO_PI;
    Length = arcLength(c, radi);
}

}  // namespace fluvanta
