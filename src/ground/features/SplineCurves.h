#pragma once
// A smooth curve through all the vertices of a survey line: a natural
// cubic spline parametrised by chord length (no bending at the two ends),
// sampled at a regular step for the patterned spline driver.
//
// On span i (vertex i to i + 1, chord h(i)), for 0 <= s <= h(i):
// easting(s) = a0 + a1 s + a2 s^2 + a3 s^3, northing likewise with b0..b3.
#include <cstdint>
#include <vector>

#include "ground/features/FeaturePoints.h"

namespace fluvanta::ground {

struct SplineSpans {
    // Rows 1..n-1 (element 0 unused).
    std::vector<double> h, a0, a1, a2, a3, b0, b1, b2, b3;
};

// Removes repeated vertices (a trailing repeat dropped, of two coincident
// inner vertices the first kept; vertices and n changed in place) and fits
// the spline. n of 1 or less gives no spans.
void CalculateSplines(FeaturePoints& vertices, std::int32_t& n, SplineSpans& spans);

// Calls CalculateSplines and samples each span at the step in force (the
// given step until a vertex gives a unit length of its own, which then holds
// for later spans): rows at s = 0, t, 2t, ... and one at the span's end.
// Each row carries the pattern size interpolated by magnitude and the unit
// of its span's vertex (or of the row before when that is 0). A step of 0
// or less samples each span once at its ends; no span is cut into more
// than a million pieces, and a line that would be cut into more than a
// million in all has every span's step widened alike to make about that.
void SplineThroughPoints(FeaturePoints& vertices, std::int32_t& n, double step, FeaturePoints& rows,
                         std::int32_t& count);

}  // namespace fluvanta::ground
