#pragma once
// Two rewrites of a feature point table (FeaturePoints.h) in place: points
// around a whole circle, and the line parallel to the points.
#include <cstdint>

#include "ground/features/FeaturePoints.h"

namespace fluvanta::ground {

// At most this many offsets a corner point may lie from its vertex, in
// offsets: a sharper corner is bevelled (two points, each square to one of
// its segments) rather than mitred to a point far out.
inline constexpr double kOffsetMitreLimit = 4.0;

// Fills the table with the circle about (centreX, centreY) of `radius`:
// points at bearings 0, step, 2 step, ... while the bearing is not beyond
// step + 2 pi (so from north, clockwise, the last one step past north; 64
// points for a step of 0.1), each with the size and unit of point 1. A step
// of 0 or less, or one giving more than a million points, leaves count 0.
void RingPoints(double centreX, double centreY, double radius, double angleStep, FeaturePoints& points,
                std::int32_t& count);

// Replaces points 1..count by the line parallel to them, each point moved
// by its own size to the right of the direction of travel: the ends square
// to their segments, an inner point along the bisector of its corner (a
// point next to a segment of 0.02 or less is left out; a corner sharper than
// the mitre limit gets two bevel points). With joinEnds the unmoved first
// and last points are put before and after. Sizes and units stay with the
// positions; count becomes the number of new points. Fewer than 2 points:
// nothing changes.
void OffsetPolyline(FeaturePoints& points, std::int32_t& count, bool joinEnds);

}  // namespace fluvanta::ground
