#include "ground/cad/CadOcs.h"

namespace fluvanta {

Vector3D Fix_OCS(const Vector3D& point, const Vector3D& normal) {
    // An extrusion is a direction: one written at another length than 1
    // would otherwise scale the levels (only z: the x and y axes are made
    // unit), so a kerb at 47.5 with extrusion (0, 0, 2) would land at 95.
    OcsMatrix m;
    BuildOcsMatrix(NormaliseVector(normal), m);
    return OcsToWorld(m, point);
}

}  // namespace fluvanta
