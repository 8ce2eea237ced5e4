#pragma once
// The points of an excavation model built by method 1 (ExcavationSurface.h):
// after the outline's three corners, the ground points inside the outline
// triangle and the ground section points along its three sides, each with
// its level on the outline (Z) and on the ground (Z2). No break lines: the
// triangulation of these points need not follow the ground's edges.
//
// Corners: (X1, Y1, Z1) to (X3, Y3, Z3); side 1 runs from corner 1 to 2,
// side 2 from 2 to 3, side 3 from 3 to 1. Levels in metres, -999 missing.
#include <cstdint>
#include <vector>

#include "ground/models/ModelRecord.h"
#include "ground/models/ModelView.h"

namespace fluvanta::ground {

// Appends to the excavation model (points 1..NumPts, the corners first):
// the ground points inside the outline (AppendModelPointsInTriangle32), each
// with its level on the outline's plane; then, when takeSections, the
// section points of each side (SectionBetweenPoints32, the bad-model
// question answered Yes for their duration), taken in turns - the j-th
// point of each side, the side with the fewest points first - with the
// outline's level interpolated along the side. startTriangle is handed from
// one side's section to the next; `reset` goes to the first.
void AddOutlineSectionPoints32(double X1, double Y1, double Z1, double X2, double Y2, double Z2, double X3, double Y3,
                               double Z3, const ModelView& ground, ModelRecord& excavation, bool takeSections,
                               std::int32_t& startTriangle, bool reset);

// Appends to outX, outY, outZ2 (points 1..count) the ground points, in point
// order, that lie in the outline triangle or on its sides (on the right of
// none of its sides: corners given anticlockwise), have a level, repeat no
// point already there exactly (X, Y and level), and lie farther than 0.0005
// (in X or in Y) from every corner; outZ2 takes the ground level. Only the
// ground points near the outline are looked at when the view has its
// point grid.
void AppendModelPointsInTriangle32(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                                   const ModelView& ground, std::vector<double>& outX, std::vector<double>& outY,
                                   std::vector<double>& outZ2, std::int32_t& count);

}  // namespace fluvanta::ground
