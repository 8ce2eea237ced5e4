#pragma once
// Geometry of one horizontal alignment element: a straight, a circular arc or
// a transition spiral (clothoid).
//
// An element is given by the chainage, plan position and tangent bearing of
// its reference point, a radius (positive turns clockwise, i.e. the centre lies
// right of the direction of travel; negative anticlockwise; 0 with no spiral
// constant is a straight), a second radius whose sign gives the hand of a
// transition, and the spiral constant (radius times distance from the point of
// infinite radius; 0 for straights and arcs). For a transition the reference
// point is where the radius is infinite (1e15 stands for infinite).
//
// Chainages and offsets are project units; offsets are positive to the right
// of the direction of travel; bearings as in PlaneGeometry.h. Bearings of arcs
// are not reduced to one turn. Nothing is trapped: a division by a zero radius
// gives what floating point gives.
namespace fluvanta {

// The point at chainage `dist` and offset `offset` on the element, with the
// radius and tangent bearing there. radiusHere is not written on a straight.
void PointAtDistOffset(double dist, double offset, double startChainage, double startE,
                       double startN, double startBearing, double radius, double radius2,
                       double spiralConstant, double& E, double& N, double& radiusHere,
                       double& bearingHere);

// The chainage and offset of the plan point (E, N) against the element, with
// the radius and tangent bearing at the foot point. On an arc the chainage runs
// round the circle from the reference point in the direction of travel, so a
// point just behind the start gives almost a whole circle. A transition is
// solved by iteration (at most 10 to 60 steps by the size of the constant).
// `converged`, when given, tells whether a transition's iteration settled
// (within 1e-8 radians or a step below 0.002) before its step limit; straights
// and arcs always settle.
void DistOffsetFromElement(double startChainage, double startE, double startN,
                           double startBearing, double radius, double radius2,
                           double spiralConstant, double E, double N, double& dist,
                           double& offset, double& radiusHere, double& bearingHere,
                           bool* converged = nullptr);

// The number of steps the transition iteration may take for a spiral
// constant of this size (60 below 100 down to 10 above 50000; 10 for 0 and
// for sizes between the bands).
int TransitionIterationLimit(double spiralConstant);

// One step of a transition's inverse where the curve at the foot (fE, fN),
// on `bearing`, is as flat as its tangent: the offset of (E, N) from it
// (positive to the right) and the step along to a nearer foot. True when the
// foot is found (the step under 2 mm).
bool OffsetFromFlatFoot(double fE, double fN, double bearing, double E, double N, double& offset, double& step);

}  // namespace fluvanta
