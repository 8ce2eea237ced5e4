#pragma once
// The point table of a survey line as the feature drawers build and draw it:
// points numbered from 1 (element 0 unused), each with its easting (x),
// northing (y), pattern size (size: the line's width in world units, used by
// magnitude; also the offset distance of a parallel line) and pattern unit
// length (unit: the length of one repeat of the line's pattern from this
// point on; 0 keeps the current one). A separate count says how many points
// a table holds; elements beyond it are spare and keep what they held.
//
// Bearings are whole-circle bearings in radians, clockwise from north; the
// pattern drawers' own angles (DrawPatternSegment) are counter-clockwise
// from east, as the graphics are drawn.
#include <cstdint>
#include <vector>

namespace fluvanta::ground {

struct FeaturePoint {
    double x = 0;
    double y = 0;
    double size = 0;
    double unit = 0;
};

using FeaturePoints = std::vector<FeaturePoint>;

// Makes sure element n exists (growing to n + extra, contents kept).
inline void EnsureFeaturePoint(FeaturePoints& points, std::int64_t n, std::int64_t extra = 0) {
    if (n >= static_cast<std::int64_t>(points.size())) points.resize(static_cast<std::size_t>(n + extra) + 1);
}

}  // namespace fluvanta::ground
