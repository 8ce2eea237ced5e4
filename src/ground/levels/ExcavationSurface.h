#pragma once
// The excavation surface of one triangle of a trench or chamber outline,
// built against a ground model, ready for the volume of each of its
// triangles (SurfaceVolume.h).
//
// How the measure report's volumes use it (chamber and trench classes):
//
//   ExcavationSettings settings;            // method 2, option Near Level ...
//   for each outline triangle (from TriangulatePointSet32, SmallTriangulation.h):
//     ModelRecord located; std::vector<std::int32_t> underLocated;
//     if (BuildExcavationModel(outline, ViewOf(locationModel), located, underLocated,
//                              settings) == ExcavationStatus::Cancelled) stop the run;
//     for each triangle t of `located` (corners: located.X, .Y and .Z):
//       ModelRecord piece; std::vector<std::int32_t> underPiece;
//       BuildExcavationModel(corners of t, ViewOf(measuredModel), piece, underPiece, settings);
//       for each triangle u of `piece`:
//         VolumeBetweenSurfaces({x, y, piece.Z, piece.Z2 of its corners}, totals)
//         (volumeBelow: ground above the bottom, to dig out), filed under
//         located.Layers[t] (the location surface), counted where
//         piece.Layers[u] > 0 as the class requires.
//
// The excavation model (a ModelRecord, ModelRecord.h) as built here:
//  - points 1..NumPts: X, Y; Z, the level on the outline's plane (the bottom
//    of the excavation); Z2, the level of the ground model there (-999 when
//    none could be had); Z2Mark, -999 for a corner that lay in no usable
//    ground triangle and was levelled by the beyond-boundary handling;
//    points 1..3 are the outline's corners in the order given (methods 0 and
//    1 may drop a corner whose level is missing);
//  - triangles 1..NumTris: Tri, Adj; Con, the flag of the ground triangle
//    under the triangle's centroid; Layers, that ground triangle's surface
//    number (0 when the centroid lies on no ground triangle);
//  - MinX .. MaxY: the extents of its points.
// groundTriangles[t] is the ground triangle under triangle t's centroid (0:
// none).
//
// Methods: 2 (what the reports use) cuts the ground model to the outline
// (OutlineCut.h) and triangulates the corners, the ground vertices inside
// and the crossings, with every piece of ground edge inside the outline
// forced in as a break line, so that each excavation triangle lies within a
// single ground triangle and the volume over it is exact. 1 adds the ground
// points inside and the section points along the sides (OutlinePoints.h),
// 0 keeps the corners only; both triangulate with TriangulatePointSet32.
//
// Settings left as they were: the remembered beyond-boundary option is set
// to extendOption (when 0 or more) for the build and put back afterwards,
// and section errors are logged (gLogSectionErrors) only while it runs.
//
// Result: Built; Failed when no triangle could be made (an outline in one
// line, a failed triangulation, a run-time error on the way, which leaves
// the model as far as it was filled); Cancelled when the user chose Cancel
// Run in the Point Beyond Model Boundary dialog during this build - the
// caller then ends its whole run and reports nothing as measured.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "network/calc/SurfaceLevel.h"
#include "ground/levels/OutlineCut.h"
#include "ground/levels/SurfaceVolume.h"
#include "ground/models/ModelRecord.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelView.h"

namespace fluvanta::ground {

struct ExcavationSettings {
    int method = 2;
    // A corner off the ground model takes its ground level from
    // LevelOnSecondModel (else -999).
    bool useSecondModelLevels = true;
    // The corners are levelled on the ground model (else their own levels
    // are taken as ground levels).
    bool levelCorners = true;
    // Not -999: a constant ground level (the one-triangle case).
    double fixedLevel = kNoLevel;
    // 0 or more: the beyond-boundary option while this build runs (the
    // reports use Near Level, so no question is asked).
    int extendOption = kExtendNearLevel;
};

enum class ExcavationStatus { Built, Failed, Cancelled };

ExcavationStatus BuildExcavationModel(const OutlineCorners& outline, const ModelView& ground, ModelRecord& excavation,
                                      std::vector<std::int32_t>& groundTriangles,
                                      const ExcavationSettings& settings = {});

// One triangle of an outline's excavation surface: its corners with the
// bottom's level (z, on the outline's plane) and the ground's (z2), and the
// surface number of the ground triangle it lies on.
struct ExcavationTriangle {
    std::array<SurfaceCorner, 3> corners;
    std::int16_t surface = 0;
};

// The excavation surface of the outline (method 2, Near Level beyond the
// ground) as triangles, appended to `out`: ClipExcavationTriangles where it
// answers, else the triangles of BuildExcavationModel's model (a point
// without ground level at -999, a triangle beyond the surface table on
// surface 0). The status is BuildExcavationModel's (Built when clipped);
// nothing is appended unless Built.
ExcavationStatus ExcavationTriangles(const OutlineCorners& outline, const ModelView& ground,
                                     std::span<const double> dips, std::vector<ExcavationTriangle>& out);

// The same surface cut straight from the ground: each ground triangle the
// outline meets (found by walking across the ground's edges from the corners'
// triangles) clipped to the outline, and each part fanned into triangles. The
// volume between two planes over a convex part does not depend on how it is
// cut into triangles, so the cut and fill of each surface are the exact
// volumes over the outline, without a triangulation. BuildExcavationModel's
// agree to rounding wherever its triangulation keeps every point of its cut;
// on a long thin outline it can leave out a crossing on a side, and the
// triangle then made across two ground triangles measures the ground wrongly
// (by as much as 2 % of the cut on the trench-shaped outlines tried).
//
// It answers only where the model it would build measures the same; false,
// appending nothing, wherever that model's own rules decide:
//  - a corner not levelled in a ground triangle with surface (beyond the
//    ground, on a hole: the beyond-boundary handling), a corner level of
//    -999, an outline level of -999;
//  - the outline not wholly covered by ground triangles with flag other than
//    0 and levels other than -999 (it leaves the ground or crosses a hole);
//  - ground triangles of more than one surface number under it (the model
//    files each of its triangles by the ground triangle under its centroid,
//    which near an edge between surfaces may be the neighbour);
//  - two points of the cut closer than 0.000002 without being one, or a part
//    that narrow anywhere (the model's cut takes points within 0.000001 for
//    corners and ground vertices): a degenerate outline, a ground vertex or
//    edge that just misses a corner or a side;
//  - the ground within 0.001 of the bottom at a point of the cut, with or
//    without the dip of its surface (dips: the ground model's dips by surface
//    number, may be empty), where the volume of a triangle changes by the
//    tolerances of VolumeBetweenSurfaces;
//  - a ground triangle wound clockwise, a vertex or neighbour number outside
//    the ground's arrays.
// The corners take their ground levels as BuildExcavationModel levels them
// (LevelOutlineCorners32), the ground vertices their own, the points where a
// ground edge crosses a side the level along that edge.
bool ClipExcavationTriangles(const OutlineCorners& outline, const ModelView& ground, std::span<const double> dips,
                             std::vector<ExcavationTriangle>& out);

// The three corners of the outline as points 1..3 of the excavation model,
// with their ground levels (Z2) and the ground triangle each was levelled
// in (cornerTriangles[1..3], 0 for none). A corner on a ground edge next to a
// triangle without surface is tried in the triangle across that edge, and a
// corner on a ground vertex also across the other edge through it. With
// useSecondModelLevels a corner levelled by none gets LevelOnSecondModel's
// level and mark -999. allKnown: all six levels known. False when the user
// cancelled the run in the beyond-boundary dialog (the corners after the
// one asked about are then not levelled).
bool LevelOutlineCorners32(const OutlineCorners& outline, const ModelView& ground, ModelRecord& excavation,
                           bool& allKnown, bool useSecondModelLevels, std::array<std::int32_t, 4>& cornerTriangles);

}  // namespace fluvanta::ground
