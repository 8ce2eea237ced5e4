#pragma once
// The part of a curved pipe's arc that lies between the walls of its two
// chambers, as the pipe details drawings show it.
//
// Angles returned are drawing angles: radians anticlockwise from east, the
// form in which arcs are drawn (PI/2 minus the bearing from the centre). The
// radius is signed as for ArcFromChord (PipeArcs.h): positive turns clockwise
// from the first point to the second.
//
// A rectangular chamber is left at the first of the points spaced
// kChamberArcStep along the arc that lies outside its box, so the angle found
// lies within one spacing of the true wall crossing, on the outside of the
// wall. A circular chamber of diameter l is left at the angle
// arcsin(l / (2 |R|)) from the chamber's point, seen from the centre (about
// half the diameter along the arc).
#include <string_view>

#include "network/worksheets/ChamberOutline.h"

namespace fluvanta {

// Spacing of the arc points tested against a rectangular chamber's walls.
inline constexpr double kChamberArcStep = 0.005;

// Arc of signed radius `radius` from the first chamber's point (x1, y1) to the
// second's (x2, y2). chord is always written. False, nothing else written,
// when chord / 2 > |radius|. False, with the centre written, when every arc
// point lies inside the first chamber's box (or, from the other end, inside
// the second's). On true:
// - centre: the arc's centre, as ArcFromChord gives it;
// - startAngle: drawing angle where the arc leaves the first chamber. For a
//   rectangular chamber it is wrapped into 0..2*PI; for a circular one it is
//   the end's own angle (wrapped) moved along the arc, which may leave 0..2*PI;
// - endAngle: likewise where the arc enters the second chamber;
// - sweep: the angle the arc turns between the two walls (0 when the chambers
//   overlap along the arc), arcLength = |radius| * sweep.
bool ArcBetweenChamberWalls(double x1, double y1, double x2, double y2, double radius,
                            const ChamberOutline& first, const ChamberOutline& second,
                            double& arcLength, double& startAngle, double& endAngle,
                            double& centreX, double& centreY, double& chord, double& sweep);

// The same with the chambers given by their manhole definition IDs (found
// without regard to case in the loaded library; an unknown ID is a circular
// chamber of diameter 0) and their rotations, radians clockwise.
bool ArcBetweenChamberWalls(double x1, double y1, double x2, double y2, double radius,
                            std::string_view firstType, std::string_view secondType,
                            double firstRotation, double secondRotation, double& arcLength,
                            double& startAngle, double& endAngle, double& centreX,
                            double& centreY, double& chord, double& sweep);

}  // namespace fluvanta
