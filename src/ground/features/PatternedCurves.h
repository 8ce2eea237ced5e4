#pragma once
// The drivers of survey lines whose vertices are not joined straight: each
// turns the vertex table into a dense table of points on the curve and
// draws every piece between two of them by the segment rules of
// ClippedPolyline.h (in the solid case on a picture, the pen is first
// widened to the pattern size and left so).
//  - DrawTangentArcLine: a smooth chain of tangent arcs (curve mode 1),
//    densified only where it crosses the view, ending on the last vertex;
//  - DrawThreePointArcLine: arcs through each three vertices (mode 2);
//  - DrawSplineLine: a chord-length natural cubic spline (mode 3), which may
//    lower the count when it removes repeated vertices.
// Each first fills zero unit lengths of vertices 2..n from the vertex
// before (the table is changed in place).
#include <cstdint>

#include "ground/features/FeaturePoints.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta::ground {

void DrawTangentArcLine(Canvas* target, FeaturePoints& vertices, std::int32_t count, std::int32_t firstRow,
                        std::int32_t lastRow, Colour colour);
void DrawThreePointArcLine(Canvas* target, FeaturePoints& vertices, std::int32_t count, std::int32_t firstRow,
                           std::int32_t lastRow, Colour colour);
void DrawSplineLine(Canvas* target, FeaturePoints& vertices, std::int32_t& count, std::int32_t firstRow,
                    std::int32_t lastRow, Colour colour);

}  // namespace fluvanta::ground
