#pragma once
// The coordinate-geometry point: a plan position with a level, a point number
// and a label, and the survey constructions that start from it.
//
// Lines and arcs. The path from this point to a second point is a straight
// line when the radius is 0 or when |radius| is less than half the chord (a
// radius that cannot span the chord); otherwise it is the minor circular arc
// of that radius between the points. A positive radius turns clockwise (the
// centre lies right of the direction of travel), a negative one anticlockwise.
// Offsets are positive to the right of the direction of travel. Distances
// along an arc are measured along the arc.
//
// Levels: Altitude -999 (MISSING_LEVEL) marks a missing level in the callers'
// data; only COGOInfo::calculate looks for it.
//
// "Nothing": an operation given no second point (a null pointer) returns an
// empty optional. Points and records are plain values; every operation makes
// new points and never changes this one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/geometry/GeometryLibrary.h"

namespace fluvanta {

class cogoPoint;

// The plan positions of the points cogoPoint::calcCircle gives about (E, N)
// (the same points in the same order; endBrg written back alike), into
// `out`.
void CirclePositions(double E, double N, double startBrg, double& endBrg, double brgInt, double radi,
                     std::vector<PlanXY>& out);

// Measurements from a base point to a second point and, optionally, a third.
class COGOInfo {
public:
    double brg = 0.0;             // bearing base -> second point
    double HD = 0.0;              // horizontal distance
    double Sd = 0.0;              // slope distance, or HD when levels do not allow it
    double htDiff = 0.0;          // second level minus base level
    double grade = 0.0;           // htDiff / HD
    double thirdDist = 0.0;       // along the line or arc from the base
    double thirdOffs = 0.0;       // offset, positive right
    double thirdHtDiff = 0.0;     // third level minus the line's level there
    double thirdAngleDiff = 0.0;  // clockwise angle from brg to thirdBrg, 0..2*PI
    double thirdBrg = 0.0;        // bearing base -> third point
    double thirdHD = 0.0;         // horizontal distance base -> third point

    // Fills the record. Slope distance, height difference and grade are set
    // only when both levels are known (not -999) and differ; otherwise Sd = HD
    // and htDiff, grade keep their values. Two points in one plan position with
    // different levels (one above the other) have Sd = |htDiff| and grade 0.
    void calculate(const cogoPoint& basePnt, const cogoPoint& toPnt, const cogoPoint* thirdPnt,
                   double radi);
};

// Chainage and offset of a plan point against an alignment string slot, as the
// alignment strings module measures it: (slot, E, N, tolerance, out chainage,
// out offset) -> found.
using StringChainageFn =
    std::function<bool(int16_t slot, double E, double N, double tolerance, double& chainage,
                       double& offset)>;

class cogoPoint {
public:
    double Easting = 0.0;
    double Northing = 0.0;
    double Altitude = 0.0;
    std::string PointNumber;
    std::string Label;

    cogoPoint() = default;
    cogoPoint(double e, double n, double alt = 0.0) : Easting(e), Northing(n), Altitude(alt) {}

    // Chainage and offset of this point against alignment string slot
    // `stringnum` (tolerance 0.001). False for a negative slot or when no
    // string service is given.
    bool ChainageAndOffset(int16_t stringnum, double& Ch, double& off,
                           const StringChainageFn& stringChainage) const;

    // A new record measured from this point.
    COGOInfo InfoTo(const cogoPoint& toPnt, const cogoPoint* thirdPnt, double radi) const;

    // The point at the record's bearing and horizontal distance, its level this
    // level plus the record's htDiff.
    std::optional<cogoPoint> CoordsFromPolar(const COGOInfo* toInfo) const;

    // The point at distance Dist along the line or arc to toPnt and offset offs
    // from it. Its level is interpolated linearly in Dist over the chord length,
    // on arcs too (no test for -999).
    std::optional<cogoPoint> computeCoords(const cogoPoint* toPnt, double radi, double Dist,
                                           double offs) const;

    // Computes nothing.
    void SetQueryChainage(const cogoPoint* toPnt, const cogoPoint* queryPnt, double Chain) const;

    // Points along the line or arc to toPnt from startDist to endDist every
    // `inter`, the offset changing linearly from startOffs to endOffs. Written
    // back: endDist 0 becomes the whole length; startDist and endDist are
    // swapped when in the wrong order; inter 0 becomes endDist - startDist.
    // The point at endDist is always produced, once (start = end gives two
    // points). Labels are Label, the first Label + "/ST". A negative interval
    // is used by its magnitude. An interval that would make more than a
    // million points raises RuntimeError 5 ("Too many points: ...").
    // The one point CalcPointsAlongLine gives second for a start of 0 and an
    // interval `dist` (the point `dist` along the line or arc, or its end
    // when `dist` reaches past it), without walking to the end. endDist is
    // written the whole length. Nothing when toPnt is null or a distance is
    // not finite.
    std::optional<cogoPoint> PointAlongLine(const cogoPoint* toPnt, double dist, double startOffs,
                                            double endOffs, double radi, double& endDist) const;
    std::optional<std::vector<cogoPoint>> CalcPointsAlongLine(const cogoPoint* toPnt,
                                                              double& startDist, double& inter,
                                                              double& endDist, double startOffs,
                                                              double endOffs, double radi,
                                                              const std::string& Label) const;

    // The two points Dist1 from this point and dist2 from toPnt: Res1 right of
    // the line to toPnt, Res2 left, both levelled on the line. False (results
    // untouched) when the circles do not meet or a distance is not positive.
    bool calcDistIntersect(const cogoPoint* toPnt, double Dist1, double dist2, cogoPoint& Res1,
                           cogoPoint& Res2) const;

    // Points on the circle of radius radi about this point from startBrg to
    // endBrg every brgInt (clockwise). endBrg = startBrg is a full circle,
    // ending one interval before the start (endBrg is written back). Empty when
    // radi or brgInt is 0. A negative interval is used by its magnitude; one
    // that would make more than a million points raises RuntimeError 5.
    std::vector<cogoPoint> calcCircle(double startBrg, double& endBrg, double brgInt,
                                      double radi) const;

    // Tangent bearings at both ends of the line or arc to toPnt, and its length.
    // Nothing happens when toPnt is null.
    void EntryAndExitBrg(const cogoPoint* toPnt, double radi, double& entryBrg, double& exitBrg,
                         double& Length) const;

private:
    static bool AngleFromSides(double a, double b, double c, double& angle);
};

// Levels the points CalcPointsAlongLine gave from a start distance of 0
// every `inter` to `end` by their distance along the line or arc, from
// `fromLevel` at the first to `toLevel` at the last. The points' own levels
// run by the chord's grade, which on an arc overshoots the far end's level.
void LevelByDistanceAlong(std::vector<cogoPoint>& points, double fromLevel, double toLevel, double inter,
                          double end);
// The same for points CalcPointsAlongLine gave from `startDist` every `inter`
// to `endDist` of a line or arc `length` long: each point takes the level at
// its own distance, `fromLevel` at distance 0 and `toLevel` at `length`.
void LevelByDistanceAlong(std::vector<cogoPoint>& points, double fromLevel, double toLevel, double startDist,
                          double inter, double endDist, double length);

// A radius that gives a straight path over a chord: 0, or too small to span it.
bool IsStraightPath(double radius, double chord);

// The bearing a flow arrow's tip points along on an arc of `radius` from the
// up to the down end: on towards the down end, or, with the tip on that end
// (within a micrometre), the arc's own direction there: the chord from up to
// down turned by half the arc's turn.
double ArrowBearingOnArc(double upE, double upN, double tipE, double tipN, double downE, double downN,
                         double radius);

}  // namespace fluvanta
