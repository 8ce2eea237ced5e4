#pragma once
// Chainage and offset along the horizontal alignment of a string slot.
//
// The horizontal rows of a slot (StringSlots.h) describe its elements:
// element i runs from the chainage of row i to that of row i + 1, so n rows
// make n - 1 elements and the last row marks the end. Each element is
// anchored at its row: the anchor chainage (horzStartChainage), the anchor
// point and the bearing there.
//   - transition when horzTransition K is not 0: at distance l from the
//     anchor the radius is |K / l|; chainages above the anchor lie on a
//     spiral tightening forward (an entry transition anchored at its start),
//     chainages at or below it on one measured backward (an exit transition
//     anchored at its end);
//   - arc when horzRadius R is not 0 (for the inverse, also not above
//     100000000, which counts as straight);
//   - straight otherwise.
// Units and signs: chainages, offsets, coordinates and radii in project
// units; bearings whole-circle radians clockwise from north; a positive
// radius turns right (clockwise); offsets are positive to the right of the
// direction of increasing chainage. 1E38 stands for a missing offset or an
// infinite radius.
//
// String scale: the inverse of an arc places the arc's centre at R x s from
// the anchor, s being gStringScaleFactor (ProjectSettings.h) unless it is 0
// or gNoStringScale (PrintingState.h) is set; the offset is measured from
// that circle (R x s - d), so a point on it has offset 0.
//
// Speed. The element of a chainage is found by halving the rows (when their
// chainages rise, as they do in every string; otherwise row by row), and the
// string search of a plan point asks only the elements near the point, from
// a grid over the elements built once after the string tables change - with
// the same answer as asking every element in turn.
#include <cstdint>
#include <string>

#include "common/geometry/CogoPoint.h"

namespace fluvanta {

inline constexpr double kNoOffset = 1e38;

// The element holding the chainage: the last element whose first row's
// chainage is at or below it; 0 when the slot has no rows or the chainage
// is more than 0.000001 beyond either end.
std::int32_t ElementAtChainage(double chainage, std::int16_t slot);

// The centre-line point, tangent bearing and signed radius at the chainage
// on the element. False, with the outputs left alone, when the slot is
// negative or not in use or the element is 0.
bool StringPointAtChainage(double chainage, std::int32_t element, std::int16_t slot, double& easting,
                           double& northing, double& bearing, double& radius);

// The signed radius whose sign gives transition element `element` its hand
// at and before its origin (StringPointAtChainage and the crossings of a
// section with the transition both take it): for element 1 the radius of
// element 2, or its own when element 2 has none; for a later element the
// radius of the element before it when that is an arc (not 0, at most
// 999999 in size), else its own. 0 for a negative slot.
double TransitionRadiusBeforeOrigin(std::int16_t slot, std::int32_t element);

// How many steps the inverse of a transition may take, by the size a of
// its spiral constant: 60 below 100, 50 from 100 to 500, 40 from 501 to
// 1000, 30 from 1001 to 10000, 20 from 10001 to 50000, and 10 above 50000
// and in the gaps between those bands (500 to 501, 1000 to 1001, 10000 to
// 10001).
int TransitionIterations(double a);

// The chainage and offset of the plan point against one element. `within`
// tells whether the chainage lies on the element (chainage of row element
// up to but not including that of row element + 1; the first element
// reaches back 0.0001 before its start; the last row never). `radius` is
// written for transitions only (the radius at the foot point). A straight
// element of an unused slot, or element 0, gives the offset 1E38.
void ElementChainageAndOffset(std::int16_t slot, double easting, double northing, std::int32_t element,
                              double& chainage, double& offset, double& radius, std::int32_t& elementOut,
                              bool& within);

// The chainage and offset of the plan point against the whole string: the
// element (rows 1 to count are tried) whose result lies on it, or whose
// chainage lies in (row chainage - tolerance, row chainage + tolerance],
// with the smallest offset; the first element in order with an offset below
// 0.0001 wins outright. False when the slot has no rows or nothing fits.
bool StringChainageAndOffset(std::int16_t slot, double easting, double northing, double tolerance,
                             double& chainage, double& offset, std::int32_t& element);
// The same, asking every element in order (the reference the grid search
// is held to).
bool StringChainageAndOffsetByScan(std::int16_t slot, double easting, double northing, double tolerance,
                                   double& chainage, double& offset, std::int32_t& element);

// The plan point at a chainage and offset (negative to the left). A
// chainage outside the string gives false and, with showMessage, a warning
// titled "Coordinates from String." saying gChainageName + " is outside
// string.". The reference text names a row of the DOS string's fourth
// table to look up; what it would do to the offset was never settled, so
// the offset is applied as given.
bool CoordsFromChainageOffset(double chainage, double& offset, std::int16_t slot, const std::string& reference,
                              bool showMessage, double& easting, double& northing);

// Distance along, and offset from, the line through a base point on a
// bearing (AlongAndOffsetFromLine).
void DistanceAndOffsetFromLine(double baseE, double baseN, double bearing, double easting, double northing,
                               double& along, double& offset);

// The string service that the coordinate-geometry point asks for its
// chainage and offset (StringChainageAndOffset).
StringChainageFn StringChainageService();

}  // namespace fluvanta
