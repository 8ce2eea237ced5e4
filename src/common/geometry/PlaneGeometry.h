#pragma once
// Small plane-geometry routines used by nearly every drawing, calculation,
// report and export: distances, bearings, points at a bearing and distance,
// angle arithmetic, line and circle constructions and interpolation.
//
// Units and conventions
// - x = Easting, y = Northing, project units (metres).
// - Bearings are radians clockwise from grid north (north 0, east PI/2,
//   south PI, west 3*PI/2); Join returns 0 <= b < 2*PI, Polar accepts any.
// - The angle constants are those of GeometryConstants.h (PI is the 15-digit
//   literal); the routines compare bearings with them for exact equality.
// - Nothing keeps state. Arithmetic faults raise RuntimeError to the caller:
//   error 5 for the square root of a negative number.
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "common/geometry/GeometryConstants.h"

namespace fluvanta {

// RuntimeError 5 (invalid procedure call): SafeSqrt of a negative number.
[[noreturn]] void RaiseSqrtOfNegative();

// Square root; 0 for |x| < 1e-14 (rounding noise), RuntimeError 5 for a
// negative x beyond that. (Inline: volumes and walks take it for every
// side of every triangle.)
inline double SafeSqrt(double x) {
    if (std::fabs(x) < tol::SqrtZero) return 0.0;
    if (x < 0) RaiseSqrtOfNegative();
    return std::sqrt(x);
}

// Distance between two plan points.
inline double Distance(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    return SafeSqrt(dx * dx + dy * dy);
}

// Bearing and distance from point 1 to point 2. Points on the same northing
// give exactly PI/2 (E2 >= E1, equal points included) or 3*PI/2; due north
// gives 0 and due south exactly PI. The trailing option plays no part.
void Join(double E1, double N1, double E2, double N2, double& bearing, double& distance,
          int option = 0);

// The point at a bearing and distance from (E, N). At the four axis bearings
// 0, PI/2, PI and 3*PI/2 (the values Join returns) the step runs exactly along
// the axis, with no sine or cosine rounding in either coordinate. A negative
// distance goes the opposite way. The trailing option plays no part.
void Polar(double E, double N, double bearing, double distance, double& outE, double& outN,
           int option = 0);
// The step Polar adds to (E, N): Polar's point is (E + dE, N + dN).
void PolarStep(double bearing, double distance, double& dE, double& dN);

template <class T>
void SwapValues(T& a, T& b) {
    std::swap(a, b);
}

// The larger (smaller) of two numbers; on equal values the second.
template <class T>
T MaxOf(const T& a, const T& b) {
    return a > b ? a : b;
}
template <class T>
T MinOf(const T& a, const T& b) {
    return a < b ? a : b;
}
// Texts compare without regard to case.
std::string MaxOf(std::string_view a, std::string_view b);
std::string MinOf(std::string_view a, std::string_view b);

// Crossing of the line through point 1 on bearing B1 with the line through
// point 2 on bearing B2 (both lines run both ways). A bearing within 1e-11 of
// PI/2 or 3*PI/2 is an east-west line. False, with both outputs 1e20, when the
// lines are parallel, both east-west, or (neither east-west) the crossing lies
// more than 100000 from point 1 along either axis, in either direction.
// 1e20 (tol::NoIntersection) is this routine's "no crossing" for every
// caller; it is not the 1e38 that marks an unset coordinate elsewhere.
bool IntersectLines(double E1, double N1, double B1, double E2, double N2, double B2, double& E,
                    double& N);

// Circle through three points. False, outputs untouched, when the points are
// within 0.0001 of one line or any two of them are 0.001 or less apart.
bool CircleThroughThreePoints(double x1, double y1, double x2, double y2, double x3, double y3,
                              double& cx, double& cy, double& radius);

// Crossing of segment A (A1-A2) with segment B (B1-B2) through slopes and
// intercepts. The outputs start as A1; parallel segments (equal slopes, or both
// vertical) give found = false. Otherwise (x, y) is the crossing of the two
// lines and found tells whether it lies in the boxes of both segments.
void IntersectBySlopes(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                       double bx2, double by2, double& x, double& y, bool& found);

// Arc cosine, 0..PI; arguments within 1e-9 of +-1 are taken as +-1, beyond that
// RuntimeError 5.
double ArcCos(double x);

void TriangleCentroid(double x1, double y1, double x2, double y2, double x3, double y3, double& x,
                      double& y);

// Value at Q on the gradient from P0 (value V0) to P1 (value V1): V0 plus the
// straight distance P0-Q times (V1 - V0) / |P0P1|; the gradient is 1e10 when
// P0 = P1. The distance is not projected onto the line.
void InterpolateAlong(double X0, double Y0, double V0, double X1, double Y1, double V1, double Xq,
                      double Yq, double& value);

// a - b reduced to one turn, 0..2*PI. The whole-turn count is taken from the
// ratio rounded to single precision, as it always has been, so a result may
// fall a hair outside the range when the ratio lies next to a whole number.
double NormaliseAngle(double a, double b);
// Angle between two directions, 0..PI.
double AngleDifference(double a, double b);

// Along-line distance and offset of point (E, N) from the line through the base
// point on the given bearing: along = cos(b - bearing) * d, offset =
// sin(b - bearing) * d with b, d from Join; offset positive to the right.
void AlongAndOffsetFromLine(double baseE, double baseN, double bearing, double E, double N,
                            double& along, double& offset);

}  // namespace fluvanta
