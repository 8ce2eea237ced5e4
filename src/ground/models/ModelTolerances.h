#pragma once
// The tolerances of the ground-model and triangulation code, in one place.
// All are in plan units (project units, metres or feet) unless said otherwise.
//
// Sign conventions they go with (GeometryLibrary.h): FNONLINE3 is positive
// right of a directed line, 0 within the tolerance of it (a difference equal
// to the tolerance counts as on the line), negative left; triangles run
// anticlockwise, so positive means outside an edge. FNEQUALS2 is inclusive.
// FNONLINE2 with wholeLine false tests the segment (its ends widened by the
// tolerance), as the triangulation's "flag 0" asks.
namespace fluvanta::ground::tol {

// Point location and point insertion: a point this close to an edge's line is
// on it; this close to a vertex in easting and in northing, on the vertex.
inline constexpr double Locate = 1e-4;
// A level within this of -999 is no level.
inline constexpr double NoLevel = 1e-4;
// Break lines and contour boundaries: on the line of a segment.
inline constexpr double BreakLine = 0.001;
// Convex hull: equal eastings or northings (pseudo-angle), and two
// candidates in the same direction (tangents).
inline constexpr double HullCoordinate = 1e-5;
inline constexpr double HullSameDirection = 1e-8;
// Convex hull, flat layout: the margins by which a tangent may fall short of
// the sweep before the point counts as behind it (the start point's sector)
// or as turning clockwise (the last edge). Tangents, not plan units.
inline constexpr double HullBehindSweep = 0.000002;
inline constexpr double HullTurnBack = 0.00000005;
// Convex hull, flat layout: a point this close to the last edge's line, ahead
// of it, is never taken as turning clockwise (plan units).
inline constexpr double HullOnLastEdgeLine = 1e-9;
// Nearest model point: a point this close ends the search.
inline constexpr double NearestStop = 0.0005;
// The flip test's threshold for a reflex angle: 15 digits of pi, a few units
// in the last place below the true value, so an angle of exactly pi counts.
inline constexpr double ReflexAngle = 3.14159265358979;

}  // namespace fluvanta::ground::tol
