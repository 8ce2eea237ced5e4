#pragma once
// Plan geometry of a pipe between its two ends: the ends moved sideways by the
// pipe's Hz Offsets, the circular arc of a curved pipe, and the point where a
// junction meets its main pipe.
//
// Units and conventions
// - x = Easting, y = Northing, project units (metres).
// - Bearings are radians clockwise from grid north, 0 <= b < 2*PI, with the
//   15-digit PI of GeometryConstants.h.
// - Signed radius R: R > 0 puts the arc's centre to the right of the direction
//   from the first point to the second (the arc turns clockwise), R < 0 to the
//   left (anticlockwise), R = 0 is straight. A radius whose size is below half
//   the chord cannot span it: ArcFromChord answers false, and the point
//   generator of cogoPoint lays such a "curve" on the straight chord.
// - A Pipes row is measured from its up end to its down end: the pipe length
//   and PointAlongMainPipe pass the up end first, so a positive Radius puts the
//   centre on the right looking downstream.
// - Hz Offsets move an end at right angles to the line from the down end to
//   the up end, to the right of that direction for a positive offset.
//
// Nothing here keeps state apart from gCurveStep. Arithmetic faults raise
// RuntimeError to the caller.

namespace fluvanta {

// The interval at which points are generated along arcs and curved pipes.
inline double gCurveStep = 0.1;
// The coarser interval, where fewer points along a curve will do.
inline double gCurveStepCoarse = 0.3;
inline constexpr double kDefaultCurveStep = 0.1;

// Puts gCurveStep back to its start-up value (tests).
void ResetPipeArcGlobals();

// Moves both ends of the line from point 1 to point 2 sideways: with b the
// bearing from point 1 to point 2, point 1 moves |offset1| on bearing
// b + sign(offset1) * PI/2, point 2 moves |offset2| on b + sign(offset2) * PI/2.
// A positive offset moves its end to the right of the direction from point 1
// to point 2, a negative one to the left, 0 leaves it in place. The outputs may
// be the variables passed as inputs. Callers pass the pipe's down end as point 1.
void OffsetLineEnds(double E1, double N1, double offset1, double E2, double N2, double offset2,
                    double& outE1, double& outN1, double& outE2, double& outN2);

// The arc of signed radius `radius` from point 1 to point 2 (always the minor
// arc: the centre lies on the side the sign picks). chord is always written.
// False, with nothing else written, when chord / 2 > |radius| (R = 0 with two
// distinct points included; a chord of exactly 2 |R| is a half circle).
// On true: the centre, the bearings from the centre to point 1 (startBearing)
// and to point 2 (endBearing), both in 0..2*PI, the angle swept from point 1 to
// point 2 in 0..PI, and arcLength = |radius| * sweep.
// Two coincident points give sweep 0 and arcLength 0 for either sign.
bool ArcFromChord(double x1, double y1, double x2, double y2, double radius, double& arcLength,
                  double& startBearing, double& endBearing, double& centreX, double& centreY,
                  double& chord, double& sweep);

// Where a junction meets its main pipe. The main pipe runs from its up node
// (upX, upY) to its down node (downX, downY); both ends are first moved by the
// pipe's Hz Offsets (OffsetLineEnds, the down end as point 1), giving A' (up)
// and B' (down). (nodeX, nodeY) is the junction's node C, the far end of the
// connecting line. radius is the main pipe's signed Radius (0 straight).
//
// byDistance true, `amount` a distance along the pipe from B':
// - curved: (pointX, pointY) is the point at arc distance `amount` from B'
//   towards A'; result is the angle at that point between the line to C and
//   the pipe's direction towards the up end, 0..PI. A distance beyond the arc
//   continues round the circle.
// - straight: only when the pipe is longer than `amount`: the point `amount`
//   from B' towards A', result the bearing from A' to B'. Otherwise nothing is
//   written.
// byDistance false, `amount` an angle in radians:
// - curved: walking from B' towards A' in steps of gCurveStep, the first point
//   at which the angle between the line to C and the direction to the next
//   point exceeds `amount`, A' when none does; result is that point's arc
//   distance from B' (the arc length when it is A').
// - straight: the crossing of the pipe's line with the line through C on
//   bearing (bearing A'->B' + amount), both lines unbounded; result is the
//   signed distance of the crossing from B' towards A' (negative behind B').
//   Parallel lines give (1e20, 1e20) and leave result unwritten.
// In every case a distance result is measured from the down end B'.
void PointAlongMainPipe(double upX, double upY, double downX, double downY, double nodeX,
                        double nodeY, double radius, bool byDistance, double amount,
                        double& result, double& pointX, double& pointY, double downOffset,
                        double upOffset);

// Other names by which callers know these two.
inline constexpr auto& PipeEndAtWall = ArcFromChord;
inline constexpr auto& PipeArcPoints = PointAlongMainPipe;

}  // namespace fluvanta
