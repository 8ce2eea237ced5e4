#pragma once
// Where a pipe meets the chambers at its ends: whether an end moved sideways
// by a horizontal offset still lies inside its chamber, and where the arc of
// a curved pipe leaves the chambers at its two ends.
//
// Chambers come from the manhole definition of the node's Type (see
// ChamberOutline.h): a rectangle mhWidth x mhLength turned clockwise by the
// node's Rotation when mhWidth > 0, else a circle of diameter mhLength. The
// offset test uses the inner outline; the arc trimming the outer one (the
// wall mhWallWidth added on every side).
//
// Offsets move an end at right angles to the line from the down end to the
// up end, to the right of that direction when positive.
// Bearings are radians clockwise from north.
#include <cstdint>
#include <string_view>

namespace fluvanta {

class Grid;

// Tolerance of the round-chamber fit (offset plus half the bore against the
// radius), so that a pipe exactly touching the wall is accepted.
inline constexpr double kChamberFitTolerance = 1e-9;

// True when the end of Pipes row `pipeRow` (the down end when atDownEnd, else
// the up end), moved sideways by `offset`, lies inside the chamber there:
//  - round chamber: half the length >= |offset| + half the pipe's internal
//    diameter (0 when the pipe type is not in the library);
//  - rectangular chamber: the moved end inside the turned rectangle or on it.
// An offset of 0 keeps the pipe on the node's centre line and is always
// accepted, whatever the chamber. Any other offset is refused when there is
// no chamber to hold it: the row is below 1, the end is a junction point, or
// the node or its manhole definition is missing. Shows nothing; the grid's
// pointers are not moved.
bool IsOffsetInsideChamber(const Grid& grid, std::int32_t pipeRow, double offset, bool atDownEnd);

// Trims the arc of a curved pipe (or an arc concentric with it, such as a
// trench edge) at the outer outlines of the chambers at its ends.
//
//  hasTarget        a drawing target is given: the extra radius applies
//  end1, end2       the arc's two ends; radius its signed radius (the sign
//                   tells on which side of the chord it bends)
//  centre           the arc's centre
//  bearingToEnd1/2  bearings from the centre to the ends (round chambers)
//  extraRadius      added to the radius when hasTarget (half a trench width)
//  end2Type/end1Type, end2Rotation/end1Rotation  the chambers' manhole
//                   types and rotations
// Results: startBearing (at end 1) and endBearing (at end 2), seen from the
// centre, and drawRadius, the radius to draw with. An end whose type names
// no manhole definition keeps the bearing the caller put in its output.
//
// Rectangular chamber: the arc is sampled every gCurveStep from end 1 to
// end 2; walking in from the chamber's end, the first sample outside the
// outline gives the bearing (0..2 PI). When every sample lies inside, the
// arc is hidden by that chamber and the bearing is that of the far end.
// Round chamber: the bearing to the end (2 PI added when negative) moved
// along the arc by asin((L + 2 wall) / (2 |drawRadius|)); towards end 2 for
// the start bearing when drawRadius > 0, the other way otherwise. A chamber
// wider than the arc's diameter moves it by a quarter turn (the ratio is
// taken as 1).
void CurvedPipeDrawPoints(bool hasTarget, double end1X, double end1Y, double end2X, double end2Y, double radius,
                          double centreX, double centreY, double bearingToEnd1, double bearingToEnd2,
                          double extraRadius, std::string_view end2Type, std::string_view end1Type,
                          double& startBearing, double& endBearing, double& drawRadius, double end2Rotation,
                          double end1Rotation);

}  // namespace fluvanta
