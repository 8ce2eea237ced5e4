#pragma once
// A plan point measured against a pipe line: its chainage and offset along a
// straight or curved pipe, and whether a point on the line through two ends
// lies between them.
//
// Units and conventions
// - x = Easting, y = Northing, project units (metres).
// - Bearings are radians clockwise from grid north (GeometryConstants.h).
// - A signed radius: 0 is a straight pipe; a positive radius puts the arc's
//   centre to the right of the direction from the start to the end, a
//   negative one to the left.
// - Offsets are positive to the right of the direction of travel, for
//   either sign of the radius.

namespace fluvanta {

// The chainage and offset of point P against the line from S (start) to E
// (end) of signed radius `radius`.
//
// Straight (radius 0): chainage is the distance along the line from S to the
// foot of P (negative before S); offset the perpendicular distance, positive
// right of S->E.
//
// Curved: chainage is the arc length from S, in the direction of travel, of
// P's radial projection onto the circle: 0 up to (not including) the full
// circle |R| 2 PI; a point on the radius through S has chainage 0. Offset is
// the radial distance from the arc: |R| - distance from the centre, positive
// right of the direction of travel.
//
// A "curve" whose chord S-E is longer than its diameter (|chord / 2R| > 1)
// cannot be laid as an arc; the plan draws it on its chord, so it is measured
// as the straight line it is drawn as.
void ChainageAndOffset(double pointX, double pointY, double startX, double startY, double endX, double endY,
                       double radius, double& chainage, double& offset);

// P, a point on the line through A and B: `between` is true when P lies
// between A and B (either end included), and `distance` is the length PA.
// Beyond the ends `between` is false and `distance` is the length PA when P
// lies beyond B, minus the length PA when it lies beyond A. Decided by the
// directions from P to the two ends (opposite: between), without comparing
// bearings for equality, so that rounding in P never turns "beyond" into
// "between". When A and B coincide, only P at that point lies between.
void PointWithinSegment(double ax, double ay, double bx, double by, double px, double py, bool& between,
                        double& distance);

}  // namespace fluvanta
