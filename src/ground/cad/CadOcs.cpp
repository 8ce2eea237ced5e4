#include "ground/cad/CadOcs.h"

namespace fluvanta {

Vector3D Fix_OCS(const Vector3D& point, const Vector3D& normal) {
    OcsMatrix m;
    BuildOcsMatrix(normal, m);
    return OcsToWorld(m, point);
}

}  // namespace fluvanta
