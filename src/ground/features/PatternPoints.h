#pragma once
// Turning a survey line whose vertices are joined by curves into a dense
// table of points on the curve, at most one step apart, for the patterned
// curve drivers (PatternedCurves.h):
//  - CurvePatternPoints: one smooth chain of arcs, each leaving its start
//    vertex along the tangent the previous one arrived with (the first arc
//    through vertices 1, 2, 3);
//  - ArcPatternPoints: arcs through each three vertices (1-2-3, 3-4-5, ...),
//    a last odd segment straight.
// Only segments that cross the clip box are densified; one that misses it
// gives its two vertex rows. Tables are FeaturePoints (rows from 1); the
// result is rows 1..count. Radii are signed: positive turns clockwise (the
// centre right of the direction of travel), |R| >= 1e10 or 0 is straight.
#include <cstdint>

#include "ground/features/FeaturePoints.h"

namespace fluvanta::ground {

struct ClipBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // all 0: no clipping
};

// The step must be above 0 (a step, or a vertex unit length, of 0 or less
// is taken as the whole segment: nothing loops without end). No segment is
// stepped into more than a million pieces, and a line that would make more
// than a million in all has every step widened alike to make about that.
void CurvePatternPoints(const FeaturePoints& vertices, std::int32_t n, double step, const ClipBox& box,
                        FeaturePoints& rows, std::int32_t& count);
void ArcPatternPoints(const FeaturePoints& vertices, std::int32_t n, double step, const ClipBox& box,
                      FeaturePoints& rows, std::int32_t& count);

// The circle through three points: its signed radius (sign from the travel
// 1 -> 2) and the tangent bearing of that travel at point 2 (not reduced to
// 0..2 pi). Collinear points: radius 1e20 and the bearing from 1 to 2.
void ArcThroughThreePoints(double x1, double y1, double x2, double y2, double x3, double y3, double& radius,
                           double& bearing);

// The arc leaving a along bearingIn through b: its tangent bearing at b (not
// reduced) and signed radius (1e10 when b lies on the tangent line).
void TangentArcToPoint(double xa, double ya, double bearingIn, double xb, double yb, double& bearingOut,
                       double& radius);

}  // namespace fluvanta::ground
