#pragma once
// Questions asked of one triangulated model: which triangle holds a plan
// point, the level of the surface there, and the model point nearest to a
// plan position; and the selected-point symbol.
//
// Tables: ModelArrays.h (element n = point or triangle n; both layouts share
// the numbering). Tolerance of the location tests: tol::Locate (0.0001).
// A point within the tolerance of an edge or vertex belongs to the triangle.
//
// Speed: with a TriangleLocator of the same tables, a search starting from no
// triangle is answered from the index, and a walk that leaves the model or
// runs too long is finished from it too (so a point inside a concave model is
// found however the walk went). Without one, the walk across neighbours runs
// from the start triangle (the last triangle when none is given) and falls
// back to a scan of all triangles. FindNearestModelPoint with a PointGrid of
// the same points answers from the grid.
#include <cstdint>
#include <span>

#include "ground/models/ModelArrays.h"

namespace fluvanta {
class Canvas;
}

namespace fluvanta::ground {

class TriangleLocator;
class PointGrid;

// tri: in, the start triangle (0 or beyond nTri: the last one; negative:
// none); out, the triangle that holds (x, y), 0 when none. side: the edge on
// whose line the point was found, else 0. Vertex numbers beyond the point
// arrays end the search with 0. Errors: HandleError "findTri2".
void findTri2(double x, double y, std::span<const double> X, std::span<const double> Y,
              std::span<const TriSlots> Tri, std::span<const TriSlots> Adj, std::int32_t nTri, std::int32_t& tri,
              int& side, const TriangleLocator* locator = nullptr);

// The level at (x, y): -999 when no triangle holds the point, its flag is 0,
// or it yields no level. Errors: HandleError "CalcLevelFromModel"; leaving
// answers 0.
double CalcLevelFromModel(double x, double y, std::span<const TriSlots> Tri, std::span<const TriSlots> Adj,
                          std::span<const std::int16_t> Con, std::int32_t nTri, std::span<const double> X,
                          std::span<const double> Y, std::span<const double> Z, std::int32_t startTri,
                          const TriangleLocator* locator = nullptr);

// The nearest of points 1..count (with levels only, when asked): the first,
// in point order, within 0.0005 of (x, y), else the nearest (the lower
// number on a tie). False with pointNumber 0 when no point qualifies.
// Errors: HandleError "Finding Nearest Point".
bool FindNearestModelPoint(double x, double y, std::span<const double> X, std::span<const double> Y,
                           std::span<const double> Z, std::int32_t count, bool onlyWithLevels,
                           std::int32_t& pointNumber, const PointGrid* grid = nullptr);

// The nearest-point routine of the split layout: a result code of 0 or less
// is success (the point found is not handed back; -1: there is no point).
int FINDNEAREST3D(double x, double y, const SplitArray<double>& X, const SplitArray<double>& Y,
                  const SplitArray<double>& Z, std::int32_t flag, std::int32_t count, std::int32_t& pointNumber);
// True when FINDNEAREST3D reports success; a code above 0 is reported with
// "Finding Nearest Point" and gives false.
bool FindNearestModelPointSplit(double x, double y, const SplitArray<double>& X, const SplitArray<double>& Y,
                                const SplitArray<double>& Z, std::int32_t count, std::int32_t flag);

// The selected-point symbol at (x, y) when the position is in the picture's
// view (bounds included): style 0's marker in the back colour (rubbing out
// the plain symbol), then style 1's in the back colour when `blank`, else in
// gModelColour while gUseModelColour, else in style 1's colour.
void DrawPointSymbol(Canvas& picture, double x, double y, bool blank);

}  // namespace fluvanta::ground
