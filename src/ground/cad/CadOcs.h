#pragma once
// Object coordinates of a drawing's entities to drawing coordinates.
//
// Every filler of the drawing import passes each point it reads through
// Fix_OCS with the normal of the coordinate system the point is held in
// (cad::ObjectSystemNormal: the entity's extrusion for the kinds held in
// their object system, (0, 0, 1) for the kinds held in the world). The user
// coordinate system is the world, so the point goes through the
// arbitrary-axis matrix of the normal and nothing else: a point (x, y, z) of
// an entity with normal (0, 0, -1) lands at (-x, y, -z), mirrored as the
// entity is drawn, and no filler negates a coordinate of its own. The
// normal is taken as a direction only: (0, 0, 2) is (0, 0, 1).
#include "platform/cad/CadGeometry.h"

namespace fluvanta {

Vector3D Fix_OCS(const Vector3D& point, const Vector3D& normal);

}  // namespace fluvanta
