#pragma once
// The signs that shape a triangle network, decided exactly for any pair of
// double coordinates: a turn that is straight is straight in every
// orientation and in every order of its points, and a point on a circle is
// on it. Rounding can therefore never make a triangle of no area, nor flip a
// diagonal one way and its mirror image the other.
//
// Each sign is first worked out in plain doubles beside a bound on the
// rounding error of that working (Shewchuk's static bounds for the
// orientation and in-circle determinants); only when the value lies within
// its bound, so that rounding could have changed the sign, is it decided by
// CGAL's filtered exact predicates (CgalDelaunay.cpp, the one file that
// includes CGAL). The quick answer is given only where it is certain, so the
// signs are those of the exact predicates, always.

namespace fluvanta::ground {

// The exact predicates alone (CGAL), which the signs below fall back on.
int OrientationSignExact(double ax, double ay, double bx, double by, double cx, double cy);
int InCircleSignExact(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);

namespace detail {
// Half the distance from 1 to the next double: the unit rounding error.
inline constexpr double kUnitRoundoff = 1.1102230246251565e-16;
inline constexpr double kOrientBound = (3.0 + 16.0 * kUnitRoundoff) * kUnitRoundoff;
inline constexpr double kInCircleBound = (10.0 + 96.0 * kUnitRoundoff) * kUnitRoundoff;
inline double absolute(double v) { return v < 0 ? -v : v; }
}  // namespace detail

// +1 when a, b, c turn anticlockwise (east right, north up), -1 when they
// turn clockwise, 0 when they lie on one line (two of them equal included).
inline int OrientationSign(double ax, double ay, double bx, double by, double cx, double cy) {
    const double left = (ax - cx) * (by - cy), right = (ay - cy) * (bx - cx);
    const double det = left - right;
    const double bound = detail::kOrientBound * (detail::absolute(left) + detail::absolute(right));
    if (det > bound) return 1;
    if (-det > bound) return -1;
    return OrientationSignExact(ax, ay, bx, by, cx, cy);
}

// InCircleSign for a, b, c whose OrientationSign `turn` (+1 or -1) is known.
inline int InCircleSignOfTurn(int turn, double ax, double ay, double bx, double by, double cx, double cy, double dx,
                              double dy) {
    const double adx = ax - dx, ady = ay - dy, bdx = bx - dx, bdy = by - dy, cdx = cx - dx, cdy = cy - dy;
    const double bc = bdx * cdy, cb = cdx * bdy, ca = cdx * ady, ac = adx * cdy, ab = adx * bdy, ba = bdx * ady;
    const double aLift = adx * adx + ady * ady, bLift = bdx * bdx + bdy * bdy, cLift = cdx * cdx + cdy * cdy;
    const double det = aLift * (bc - cb) + bLift * (ca - ac) + cLift * (ab - ba);
    using detail::absolute;
    const double permanent = (absolute(bc) + absolute(cb)) * aLift + (absolute(ca) + absolute(ac)) * bLift +
                             (absolute(ab) + absolute(ba)) * cLift;
    const double bound = detail::kInCircleBound * permanent;
    // Inside the circle through a, b, c taken anticlockwise is a positive
    // determinant; taken clockwise, a negative one.
    if (det > bound) return turn;
    if (-det > bound) return -turn;
    return InCircleSignExact(ax, ay, bx, by, cx, cy, dx, dy);
}

// For a, b, c not on one line, in either rotational sense: +1 when d lies
// strictly inside the circle through them, 0 on it, -1 outside. Three points
// on one line give 0.
inline int InCircleSign(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    const int turn = OrientationSign(ax, ay, bx, by, cx, cy);
    return turn == 0 ? 0 : InCircleSignOfTurn(turn, ax, ay, bx, by, cx, cy, dx, dy);
}

}  // namespace fluvanta::ground
