#include "platform/cad/CadGeometry.h"

#include <cmath>

namespace fluvanta {

void SetIdentityMatrix(OcsMatrix& m) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0 : 0.0;
}

bool VectorsEqual(const Vector3D& a, const Vector3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

Vector3D CrossProduct(const Vector3D& a, const Vector3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3D NormaliseVector(const Vector3D& v) {
    double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (len == 0.0) return {};
    return {v.x / len, v.y / len, v.z / len};
}

void FillOcsMatrix(const Vector3D& xAxis, const Vector3D& yAxis, const Vector3D& zAxis, OcsMatrix& m) {
    SetIdentityMatrix(m);
    const Vector3D* rows[3] = {&xAxis, &yAxis, &zAxis};
    for (int i = 0; i < 3; ++i) {
        m[i][0] = rows[i]->x;
        m[i][1] = rows[i]->y;
        m[i][2] = rows[i]->z;
    }
}

void BuildOcsMatrix(const Vector3D& normal, OcsMatrix& m) {
    SetIdentityMatrix(m);
    if (VectorsEqual(normal, Vector3D{0, 0, 1})) return;
    const double threshold = 1.0 / 64.0;
    Vector3D xAxis = (std::fabs(normal.x) < threshold && std::fabs(normal.y) < threshold)
                         ? NormaliseVector(CrossProduct(Vector3D{0, 1, 0}, normal))
                         : NormaliseVector(CrossProduct(Vector3D{0, 0, 1}, normal));
    Vector3D yAxis = NormaliseVector(CrossProduct(normal, xAxis));
    FillOcsMatrix(xAxis, yAxis, normal, m);
}

Vector3D OcsToWorld(const OcsMatrix& m, const Vector3D& p) {
    Vector3D r;
    r.x = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
    r.y = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
    r.z = p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2];
    return r;
}

Vector3D WorldToOcs(const OcsMatrix& m, const Vector3D& p) {
    Vector3D q{p.x - m[3][0], p.y - m[3][1], p.z - m[3][2]};
    Vector3D r;
    r.x = q.x * m[0][0] + q.y * m[0][1] + q.z * m[0][2];
    r.y = q.x * m[1][0] + q.y * m[1][1] + q.z * m[1][2];
    r.z = q.x * m[2][0] + q.y * m[2][1] + q.z * m[2][2];
    return r;
}

}  // namespace fluvanta
