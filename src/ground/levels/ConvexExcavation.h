#pragma once
// The ground dug out over a convex plan outline with a planar bottom (level,
// or sloping as a trench's), cut directly from the few model triangles under
// it.
//
// The outline is clipped by each triangle of the location model under it
// (each part takes that triangle's surface number), and each part again by
// each triangle of the measured model under it; over every such convex piece
// the measured surface is one plane, so the volume between it and the bottom
// is the exact integral of a linear depth. The result is the volume the
// excavation models of ExcavationSurface.h give for the same outline, without
// building a model per plan triangle.
//
// Only the plain case is answered here, where the pieces cannot differ from
// those models':
//  - the measured model has triangles, and a location model either has none
//    (everything then lies on surface 1) or has them;
//  - each model's triangles under the outline (from its locator) cover the
//    whole outline, each with a flag other than 0, vertex numbers of its own
//    points and levels other than -999;
//  - the ground (less the dip of its surface with applyDip) lies more than
//    0.001 above the bottom at every corner of every piece, so the depth
//    never changes sign or comes near nothing.
// Anything else returns false and adds nothing: the caller then measures
// through the excavation models, which know the rules for model edges,
// holes, missing levels and fill.
//
// volumesBySurface (at least 256 long): the volume of each piece is added at
// the location surface under it (clamped to 0..255). total: the sum.
// skipSurfaceZero: pieces over measured triangles of surface number 0 or
// less add nothing (they still count towards covering the outline).
#include <vector>

#include "common/geometry/GeometryLibrary.h"
#include "ground/models/ModelRecord.h"

namespace fluvanta::ground {

// The bottom: level at (x0, y0), rising slopeX per metre east and slopeY
// per metre north.
struct BottomPlane {
    double x0 = 0, y0 = 0, level = 0, slopeX = 0, slopeY = 0;
    double at(double x, double y) const { return level + slopeX * (x - x0) + slopeY * (y - y0); }
};

bool ConvexExcavationVolume(const std::vector<PlanXY>& outline, const BottomPlane& bottom,
                            const ModelRecord& measured, const ModelRecord& location, bool applyDip,
                            std::vector<double>& volumesBySurface, double& total, bool skipSurfaceZero = false);

// Whether parts of an outline's area make up the whole: to a fraction 1e-9
// of it, and to what the last digits of the coordinates allow along its
// edges.
bool PartsCoverOutline(double parts, double whole, const std::vector<PlanXY>& outline);

// A level bottom.
inline bool ConvexExcavationVolume(const std::vector<PlanXY>& outline, double bottomLevel,
                                   const ModelRecord& measured, const ModelRecord& location, bool applyDip,
                                   std::vector<double>& volumesBySurface, double& total,
                                   bool skipSurfaceZero = false) {
    return ConvexExcavationVolume(outline, BottomPlane{0, 0, bottomLevel, 0, 0}, measured, location, applyDip,
                                  volumesBySurface, total, skipSurfaceZero);
}

}  // namespace fluvanta::ground
