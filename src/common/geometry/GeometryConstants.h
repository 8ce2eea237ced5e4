#pragma once
// Angle constants and numerical tolerances of the plane geometry, in one place.
//
// Angles are radians. Bearings are whole-circle bearings clockwise from grid
// north (north 0, east PI/2, south PI, west 3*PI/2), 0 <= b < 2*PI.
//
// PI is deliberately the 15-digit decimal 3.14159265358979, a few units in the
// last place below the true value. Every angle constant derives from it, and
// several routines compare bearings with these values for exact equality (a
// bearing returned by Join for a due-east line is HALF_PI bit for bit, and
// Polar recognises it). Never mix in std::numbers::pi or M_PI.

#include "platform/runtime/Numbers.h"

namespace fluvanta {

inline constexpr double PI = kPi15Digits;
inline constexpr double HALF_PI = PI / 2;               // 1.570796326794895
inline constexpr double THREE_HALF_PI = 4.712388980384685;  // == 3 * PI / 2
inline constexpr double TWO_PI = kTwoPi15Digits;  // == 2 * PI exactly
inline constexpr double RAD_TO_DEG = 57.29577951308238;  // 180 / PI
inline constexpr double RAD_TO_GRAD = 63.6619772367582;  // 200 / PI
inline constexpr double DEG_TO_RAD = 0.017453292519943278;
inline constexpr double GRAD_TO_RAD = 0.01570796326794895;

static_assert(TWO_PI == 2 * PI, "full turn must be exactly twice PI");
static_assert(THREE_HALF_PI == 3 * PI / 2, "three quadrants must derive from PI");

// A level that is not known.
inline constexpr double MISSING_LEVEL = -999.0;

// Run-time error raised for an invalid argument (square root of a negative).
inline constexpr int ERR_INVALID_PROCEDURE_CALL = 5;

namespace tol {
// Square roots of arguments this small are taken as 0 (rounding noise around 0).
inline constexpr double SqrtZero = 1e-14;
// A bearing this close to PI/2 or 3*PI/2 is an east-west line.
inline constexpr double EastWestBearing = 1e-11;
// ArcCos takes arguments this close to +-1 as exactly +-1.
inline constexpr double ArcCosUnit = 1e-9;
// Two lines whose bearing tangents differ by less than this are parallel.
inline constexpr double ParallelTangents = 1e-15;
// IntersectLines refuses crossings farther than this from the first point.
inline constexpr double IntersectReach = 100000.0;
// Output of IntersectLines when the lines do not meet.
inline constexpr double NoIntersection = 1e20;
// CircleThroughThreePoints: third point this far off the line of the others,
// and every pair of points farther apart than the spacing.
inline constexpr double CircleCollinear = 0.0001;
inline constexpr double CircleMinSpacing = 0.001;
// A slope of larger magnitude stands for a vertical segment.
inline constexpr double VerticalSlope = 1e8;
// Slope given for an exactly vertical segment.
inline constexpr double VerticalSlopeValue = 1e20;

// The geometry library's own tolerance for FNEQUALS (angles and distances
// read back from text with seven decimals still compare equal).
inline constexpr double Equals = 1e-6;
// Slack of the box and outline tests, so that a point computed onto an edge
// (a crossing, a clipped end) still counts as on it at survey coordinates
// (an easting of 400000 has a last-place unit of about 6e-11).
inline constexpr double OnEdge = 1e-9;
// Slack in the segment parameters of a crossing, so that segments that meet at
// an end point count as crossing.
inline constexpr double SegmentEnd = 1e-10;
// Default distance within which a point is on a line (FNONLINE).
inline constexpr double OnLine = 1e-6;

// The radius that stands for "infinite" on transition elements.
inline constexpr double InfiniteRadius = 1e15;
}  // namespace tol

}  // namespace fluvanta
