#pragma once
// The signs that shape a triangle network, decided exactly for any pair of
// double coordinates: a turn that is straight is straight in every
// orientation and in every order of its points, and a point on a circle is
// on it. Rounding can therefore never make a triangle of no area, nor flip a
// diagonal one way and its mirror image the other.
//
// Implemented with CGAL's filtered predicates in CgalDelaunay.cpp, the one
// file that includes CGAL.

namespace fluvanta::ground {

// +1 when a, b, c turn anticlockwise (east right, north up), -1 when they
// turn clockwise, 0 when they lie on one line (two of them equal included).
int OrientationSign(double ax, double ay, double bx, double by, double cx, double cy);

// For a, b, c not on one line, in either rotational sense: +1 when d lies
// strictly inside the circle through them, 0 on it, -1 outside. Three points
// on one line give 0.
int InCircleSign(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);

}  // namespace fluvanta::ground
