#pragma once
// The loaded background models (OpenBackgroundModel.h) as the program's
// source of ground levels.

namespace fluvanta::ground {

// Installs the models as the program's source of ground levels
// (SurfaceLevel.h): model i of the main window's list gives the level of its
// triangles at a point; a model without triangles is NotTriangulated. A
// point off the model, or on a triangle that is not part of the surface, is
// levelled as asked: Ignore, none (OffModel); Extend and StoredOption, by the
// remembered beyond-boundary option (LevelOnSecondModel, which may ask the
// user when that option is negative); NearestPlane, the plane of the nearest
// edge triangle extended (ExtendTriLevel); NearLevel, the level of the
// nearest point of the model's edge (LevelOnModel). No level from these is
// OffModel too.
void InstallBackgroundModelLevels();

}  // namespace fluvanta::ground
