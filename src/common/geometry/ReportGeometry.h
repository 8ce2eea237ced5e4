#pragma once
// Small numeric helpers shared by the report drawings (clash pages, pipe
// details pages, manhole pages). None keeps state; each works only on its
// arguments, in plan units or page twips alike.

namespace fluvanta {

// Widens the box minX..maxX by minY..maxY to hold (x, y). Start a box at
// (1e38, 1e38, -1e38, -1e38) so the first point sets all four bounds.
// Comparisons are strict: a coordinate equal to a bound leaves it alone.
void ExtendExtents(double x, double y, double& minX, double& minY, double& maxX,
                   double& maxY);

// Brings value into low..high; the upper bound is tested last, so it wins
// when low > high.
void ClampValue(double& value, double low, double high);

// Reflects value about centre (2 * centre - value).
void MirrorValue(double centre, double& value);

// The level at P on the member running from A (levelA) to B (levelB): P is
// projected onto AB, held between A and B, and the level interpolated along
// it, so P at B gives levelB and P beyond A gives levelA. A and B at one
// position give levelA. A missing level (-999) on either end gives -999.
void InterpolateLevel(double levelA, double levelB, double ax, double ay, double bx, double by,
                      double px, double py, double& result);

}  // namespace fluvanta
