#pragma once
// Crossings of a straight line with circles, circular arcs, transition
// curves and segments, and where a point lies along a string element.
//
// Conventions: Easting E, Northing N in project units; bearings whole-circle
// radians clockwise from north, with PI the 15-digit constant of
// GeometryConstants.h. A line is a point and a bearing and runs both ways
// unless a length limits it (then from the point forward). A segment is two
// points.
//
// A string element: start chainage and point, start bearing (the tangent in
// the direction of increasing chainage), signed radius R (> 0 turns
// clockwise, the centre right of the direction of travel), transition
// constant A (radius times distance from the start; 0: no transition), and
// the radius of the element before it (near side) and after it (far side),
// which give a transition its hand. R = A = 0 is a straight. Offsets are
// positive to the right of the direction of travel. The element geometry is
// that of AlignmentGeometry.h (PointAtDistOffset, DistOffsetFromElement).
//
// Nothing keeps state or reports errors: answers are counts and flags.
#include <array>
#include <optional>

namespace fluvanta::ground {

struct LineCrossing {
    double E = 0, N = 0;
    double lineDistance = 0;  // along the line from its point (negative behind it)
    double arcDistance = 0;   // along the arc from its start
};

// The crossings of the line with the arc (start point and bearing, length,
// centre, signed radius): 0, 1 or 2 that lie on both. A line with a length
// is its point to length ahead (no tolerance). With two, the first is the
// one nearer along the line (the circle's first point on a tie). A crossing
// lies on the arc when its distance round the arc from the start is at most
// the arc's length (a point just before the start counts as almost a full
// circle on). With one crossing on the arc, it is the first.
int IntersectLineWithArc(double lineE, double lineN, double lineBearing, std::optional<double> lineLength,
                         double arcStartE, double arcStartN, double arcStartBearing, double arcLength,
                         double centreE, double centreN, double radius, LineCrossing& first, LineCrossing& second);

// Two circles: -1 the same circle, 0 no crossing (concentric circles
// included), 1 touching (A = B), 2 two crossings. A is the eastern point
// when the centres share an easting, else the northern one.
int IntersectCircles(double E1, double N1, double R1, double E2, double N2, double R2, double& aE, double& aN,
                     double& bE, double& bN);

// The unbounded line with the circle; true when they meet (touching
// included: two equal points). A line within 4.7e-7 of due north or south
// is taken as north-south (crossing 1 the northern point); any other line by
// its slope (crossing 1 the eastern point).
bool LineCircleCrossings(double E, double N, double bearing, double centreE, double centreN, double radius,
                         double& e1, double& n1, double& e2, double& n2);
bool VerticalLineCircleCrossings(double E, double centreE, double centreN, double radius, double& n1, double& n2);
bool SlopeLineCircleCrossings(double m, double c, double centreE, double centreN, double radius, double& e1,
                              double& n1, double& e2, double& n2);

// Where the line crosses the segment S1-S2. Returns `missed`: false when it
// crosses. A line parallel to the segment (within 5e-5 radians) crosses it
// only when it runs along it (within 0.0005), the crossing then being S1.
// Otherwise the crossing of the two lines counts when it lies within the
// segment's box widened by 0.0005 on every side; (E, N) holds it even when
// it does not.
bool LineSegmentCrossing(double lineE, double lineN, double bearing, double s1E, double s1N, double s2E, double s2N,
                         double& E, double& N);

// The chainage and offset of P against the element; the result tells
// whether a transition's iteration settled.
bool ChainageOffsetFromElement(double startChainage, double startE, double startN, double startBearing,
                               double radius, double transition, double pE, double pN, double nearRadius,
                               double farRadius, double& chainage, double& offset);

// The point at a chainage of the element, with the tangent bearing there
// (reduced below two pi) and the radius there (0 on a straight).
void PointAtElementChainage(double chainage, double startChainage, double startE, double startN,
                            double startBearing, double nearRadius, double radius, double farRadius,
                            double transition, double& E, double& N, double& tangentBearing, double& radiusHere);

// Up to two crossings of the line with a curved element from its start S
// (chainage 0) to its end T over `length` (its size is used): E, N, the
// distance from the line's point, and the chainage along the element, in
// the order found. The curve is bisected chord by chord; a crossing counts
// when its point lies within 0.002 of the curve.
struct CurveCrossings {
    int count = 0;
    std::array<double, 3> E{}, N{}, distance{}, chainage{};  // 1..count
};
void LineCurvedElementCrossings(double startE, double startN, double startBearing, double radius, double transition,
                                double length, double nearRadius, double farRadius, double endE, double endN,
                                double lineE, double lineN, double lineBearing, CurveCrossings& out);

}  // namespace fluvanta::ground
