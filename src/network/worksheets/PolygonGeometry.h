#pragma once
// Plane geometry over whole polygons, point tables and model triangles:
// point-in-polygon tests, the extents of a point table, the angle at a vertex,
// the turn between two bearings, the reflex-angle and in-circle tests of the
// triangulation, and the level of a point inside a model triangle.
//
// Coordinates are plan coordinates (x = Easting, y = Northing); bearings as in
// PlaneGeometry.h.
//
// Point tables are spans whose element i - 1 holds point i (points 1..n); n may
// be less than the span's size. An n beyond the span raises RuntimeError 9.
#include <array>
#include <cstdint>
#include <span>

#include "common/geometry/GeometryLibrary.h"

namespace fluvanta {

// Point in polygon by the crossing count of a ray towards +x. With useBox, a
// point outside the box (minX, minY)-(maxX, maxY) is outside at once (a point
// on the box's edge passes). Fewer than 2 vertices give false. A point exactly
// on an edge, other than at a vertex, is inside or outside as the count gives.
// PointInPolygon has no vertex rule (by the count alone a vertex may fall
// either way); PointInPolygonEx and PointInPolygonXY count a point exactly on a
// vertex as inside.
bool PointInPolygon(std::span<const PlanXY> table, int32_t n, bool useBox, double minX,
                    double minY, double maxX, double maxY, double px, double py);
bool PointInPolygonEx(std::span<const PlanXY> table, int32_t n, bool useBox, double minX,
                      double minY, double maxX, double maxY, double px, double py);
// The same over separate coordinate lists X[0..n-1], Y[0..n-1].
bool PointInPolygonXY(std::span<const double> X, std::span<const double> Y, int32_t n,
                      bool useBox, double minX, double minY, double maxX, double maxY, double px,
                      double py);

// Box of points 1..n; ok = false (and nothing else written) when n is 0.
void PointsExtents(std::span<const PlanXY> table, int32_t n, double& minX, double& minY,
                   double& maxX, double& maxY, bool& ok);

// Angle at P0 between the directions to P1 and P2: the inner angle (0..PI) or
// its reflex complement 2*PI - angle. With r = "P2 lies right of P1->P0", the
// reflex side is taken when r is false and flag is not -1, or when r is true
// and flag is not 0 (for a Boolean flag, -1 true / 0 false: when r equals
// flag). 0 when P1 or P2 coincides with P0.
double VertexAngle(double x1, double y1, double x0, double y0, double x2, double y2,
                   int16_t flag);

// Turning from bearing a to bearing b by the shorter way is clockwise.
bool IsTurnClockwise(double a, double b);

// -1 when the angle P1-P2-P3 and the angle P3-P4-P1 (FNLINEANGLE, measured
// anticlockwise) both exceed PI, else 0.
double AnglesBothReflex(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4);

// -1 when P4 lies strictly inside the circle through P1, P2, P3, or when P1, P2,
// P3 are in line; else 0.
double PointInCircumcircle(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4);

// Level at (px, py) from the triangle with corners (x1, y1, z1), (x2, y2, z2),
// (x3, y3, z3), by perpendicular distances: the level along the base line
// (corner 2 to corner 3, after one cyclic relabelling when the angle at
// corner 2 is obtuse) plus the slope away from it times the distance from it.
// Inside the triangle this is the level on its plane; outside it, distances
// are taken without sign, so a point beyond the base line gets the level of
// its mirror image in it. A zero base or apex height counts as 0.00001, so
// the result is always defined. Corner levels are used as they stand (-999
// included).
double LevelFromTriangleVertices(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                                 double y3, double z3, double px, double py);

// Level at (px, py) on the plane of model triangle t. X, Y, Z hold point n at
// index n; Tri holds the three vertex numbers of triangle t at index t. A
// triangle with a repeated vertex number gives the level of its first vertex.
// False, level untouched, when t or a vertex number lies outside the tables.
bool LevelInTriangle(int32_t t, std::span<const double> X, std::span<const double> Y,
                     std::span<const double> Z, std::span<const std::array<int32_t, 3>> Tri,
                     double px, double py, double& level);

}  // namespace fluvanta
