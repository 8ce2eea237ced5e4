#pragma once
// The volume between two surfaces over one plan triangle.
//
// Both surfaces are planar over the triangle: each corner carries a level on
// the first surface (z) and on the second (z2). Where the two planes cross,
// the triangle is cut in two, and each part goes to the group of its side:
//   above - the first surface lies higher than the second (z > z2),
//   below - the first surface lies lower.
// For each group the routine adds the volume (the level difference without
// sign times plan area, exact for planes), the plan area, the area measured
// on the first surface, and folds the part's plan centroid into the group's
// volume-weighted centroid. Levels in metres, areas in square metres,
// volumes in cubic metres.
//
// Excavation (ExcavationSurface.h): with the excavation bottom as the first
// surface and the ground as the second, volumeBelow is the ground to dig out
// above the bottom, volumeAbove the part where the bottom lies above ground.
//
// Nothing is added, and the totals stay exactly as they were, when a corner
// has a level of exactly -999 on either surface, when two corners are less
// than 0.0000001 apart in plan, or when the two surfaces meet at all three
// corners within 0.0001.
//
// The routine keeps no state; measuring a triangulated surface is one call
// per triangle into the same totals.
#include <array>

namespace fluvanta::ground {

struct SurfaceCorner {
    double x = 0, y = 0;
    double z = 0;   // first surface
    double z2 = 0;  // second surface
};

struct VolumeTotals {
    double volumeAbove = 0, volumeBelow = 0;
    double planAreaAbove = 0, planAreaBelow = 0;
    double surfaceAreaAbove = 0, surfaceAreaBelow = 0;
    // Volume-weighted plan centroids of everything added to each group; they
    // stay meaningful only while the group's volume is kept with them.
    double centroidXBelow = 0, centroidYBelow = 0;
    double centroidXAbove = 0, centroidYAbove = 0;
};

void VolumeBetweenSurfaces(const std::array<SurfaceCorner, 3>& corners, VolumeTotals& totals);
// The volumes alone (volumeAbove, volumeBelow), added exactly as
// VolumeBetweenSurfaces adds them; the areas and centroids are left as
// they were.
void AddVolumesBetweenSurfaces(const std::array<SurfaceCorner, 3>& corners, VolumeTotals& totals);

}  // namespace fluvanta::ground
