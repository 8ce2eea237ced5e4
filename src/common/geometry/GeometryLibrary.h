#pragma once
// Plane-geometry predicates and measures: our own implementation of the
// geometry library the program has always called by these names.
//
// Conventions
// - Coordinates are plan coordinates, x = Easting, y = Northing, in project
//   units; angles are radians.
// - "Right of a directed line A->B" is the side a walker from A to B has on
//   the right hand (x east, y north). Points on the line are on neither side.
// - Predicates return bool. Callers that negated the old -1/0 flags bitwise
//   simply use `!`.
// - Every computation works on coordinate differences, so results keep their
//   precision at survey coordinates (eastings near 400000).
// - Nothing here raises an error; routines outside their domain give the
//   documented fallback values.
#include <cmath>
#include <span>

#include "common/geometry/GeometryConstants.h"

namespace fluvanta {

struct PlanXY {
    double x = 0.0;
    double y = 0.0;
};

// a equals b within tol (|a - b| <= tol).
inline bool FNEQUALS2(double a, double b, double tol) { return std::fabs(a - b) <= tol; }
// a equals b within the library tolerance tol::Equals (1e-6, inclusive).
inline bool FNEQUALS(double a, double b) { return FNEQUALS2(a, b, tol::Equals); }

// Signed distance of point 3 from the line through points 1 and 2: positive
// when point 3 lies right of 1->2. When points 1 and 2 coincide, the distance
// from point 1. Callers normally take the magnitude.
double FNPERPENDICULAR(double x1, double y1, double x2, double y2, double x3, double y3);

// y = slope * x + intercept through the two points. An exactly vertical
// segment gives slope tol::VerticalSlopeValue (1e20) and intercept x1; callers
// treat any slope above tol::VerticalSlope (1e8) in magnitude as vertical.
void CALCSLOPEANDINTERCEPT(double x1, double y1, double x2, double y2, double& slope,
                           double& intercept);

// (x, y) lies in the axis-parallel box spanned by the two corners, given in
// either order; the edges count as inside.
bool FNINBOX(double x1, double y1, double x2, double y2, double x, double y);
// The same box widened by tol on every side.
bool FNINBOX2(double x1, double y1, double x2, double y2, double x, double y, double tol);
// (x, y) lies inside the quadrilateral of the four corners taken in order round
// it (convex or not); a point on the outline counts as inside.
bool FNINBOX3(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
              double y4, double x, double y);
// (px, py) lies inside the triangle or on its outline, whatever its winding.
bool FNINTRIANGLE(double x1, double y1, double x2, double y2, double x3, double y3, double px,
                  double py);

// P lies strictly right of the directed line A->B.
bool FNRIGHTOF(double ax, double ay, double bx, double by, double px, double py);
// Side of P against the directed line 1->2: +1 right beyond tol, 0 within tol
// of the line, -1 left.
int FNONLINE3(double x1, double y1, double x2, double y2, double px, double py, double tol);
// P lies on the segment 1-2 within tol. With wholeLine the segment's ends are
// not a limit (the line through the two points).
bool FNONLINE2(double x1, double y1, double x2, double y2, double px, double py, double tol,
               bool wholeLine);
// P lies on the segment 1-2 within tol::OnLine.
bool FNONLINE(double x1, double y1, double x2, double y2, double px, double py);

// Angle at point 2 from the ray 2->1 to the ray 2->3, turned anticlockwise,
// 0 <= angle < 2*PI. 0 when either ray has no length.
double FNLINEANGLE(double x1, double y1, double x2, double y2, double x3, double y3);

// Segments A-B and C-D cross; segments that meet at an end point count (within
// tol::SegmentEnd of the segment parameters). On a crossing, and also when
// only the lines (not the segments) cross, (x, y) receives the crossing of the
// two lines; parallel or overlapping segments give false and leave (x, y)
// untouched.
bool INTERSECTTWOCOORDLINES(double ax, double ay, double bx, double by, double cx, double cy,
                            double dx, double dy, double& x, double& y);

// Clips the segment (sx1, sy1)-(sx2, sy2) to the box of the two corners (either
// order). True when part of the segment lies in the box (edges included): then
// (ox1, oy1) is where that part begins and (ox2, oy2) where it ends, seen from
// the segment's first end, and t1, t2 their fractions along the segment.
// False leaves the outputs untouched.
bool LINEINTERSECTSBOX(double bx1, double by1, double bx2, double by2, double sx1, double sy1,
                       double sx2, double sy2, double& ox1, double& oy1, double& ox2, double& oy2,
                       double& t1, double& t2);

// (x, y) turned clockwise (the sense in which a bearing grows) by angle about
// (a, b): x' = a + dx cos + dy sin, y' = b - dx sin + dy cos.
void ROTATEXYCLOCKWISEAROUNDAB(double x, double y, double angle, double a, double b,
                               double& outX, double& outY);
// (x, y) turned anticlockwise by angle about (a, b) (the mathematical sense;
// on a page whose y runs down, it turns clockwise on the paper).
void ROTATEXYAROUNDAB(double x, double y, double angle, double a, double b, double& outX,
                      double& outY);

// Arcsine in radians. Beyond +-1 the argument is taken as +-1 (PI/2 or -PI/2),
// so that rounding in a chord-to-radius ratio does not fail.
double FNASN(double x);

double FN3DDISTANCE(double x1, double y1, double z1, double x2, double y2, double z2);

// y at x on the line through (x1, y1), (x2, y2); y1 when x1 = x2.
double FNINTERPOLATEY(double x1, double y1, double x2, double y2, double x);

// The point at distance d from (x1, y1) towards (x2, y2) (beyond it for d
// greater than the length, behind it for negative d); (x1, y1) when the two
// points coincide.
void INTERPOLATEALONGLINE(double x1, double y1, double x2, double y2, double d, double& x,
                          double& y);

// Two bearings describe parallel lines (same or opposite direction) within tol.
bool ARELINESPARALLEL(double bearing1, double bearing2, double tol);

// Plan area of a triangle, never negative.
double CALCTRIPLANAREA(double x1, double y1, double x2, double y2, double x3, double y3);
// Area of a triangle in space, never negative.
double CALCTRISURFACEAREA(double x1, double y1, double z1, double x2, double y2, double z2,
                          double x3, double y3, double z3);

// Plan centroid of the closed polygon of points[first..last] (0-based indexes
// into the span). A polygon without area gives the mean of its points.
void CALCCENTROID(std::span<const PlanXY> points, int first, int last, double& cx, double& cy);

// Whether a triangle has to be drawn for a view box: true when any part of it
// may lie in the box (its own box overlaps the view box).
bool TRIANGLEINBOX(double x1, double y1, double x2, double y2, double x3, double y3, double minX,
                   double minY, double maxX, double maxY);

}  // namespace fluvanta
