#pragma once
// The arbitrary-axis transform of the DXF format and the vector helpers it
// rests on.
//
// Entities of a drawing may hold their coordinates in an object coordinate
// system (OCS) defined by the entity's extrusion direction (its normal).
// BuildOcsMatrix makes the object-to-world matrix of a normal, OcsToWorld
// turns a point through it:
//   - the normal (0, 0, 1) gives the identity;
//   - otherwise the x axis is (0, 1, 0) x normal when both |normal.x| and
//     |normal.y| are below 1/64, else (0, 0, 1) x normal, scaled to unit
//     length; the y axis is normal x (x axis), scaled to unit length; the
//     normal itself is the z axis, not rescaled;
//   - a world point is x * (x axis) + y * (y axis) + z * normal.
// So (1, 2, 3) with normal (0, 0, -1) is (-1, 2, -3), and with normal
// (1, 0, 0) it is (3, 1, 2). A zero normal gives zero axes and every point
// (0, 0, 0); nothing here raises an error.
//
// The matrix: element [i][j] is column j (x, y, z, w) of row i. Rows 0, 1
// and 2 hold the x axis, y axis and normal in columns 0 to 2; row 3 is the
// translation, always 0 here; column 3 keeps the identity's values.
#include <array>

namespace fluvanta {

struct Vector3D {
    double x = 0;
    double y = 0;
    double z = 0;
};

using OcsMatrix = std::array<std::array<double, 4>, 4>;

void SetIdentityMatrix(OcsMatrix& m);
// Exact equality of the three components, no tolerance.
bool VectorsEqual(const Vector3D& a, const Vector3D& b);
Vector3D CrossProduct(const Vector3D& a, const Vector3D& b);
// v over its length; the zero vector for a vector of length 0.
Vector3D NormaliseVector(const Vector3D& v);
// The identity, then rows 0, 1, 2 = the three axes.
void FillOcsMatrix(const Vector3D& xAxis, const Vector3D& yAxis, const Vector3D& zAxis, OcsMatrix& m);
void BuildOcsMatrix(const Vector3D& normal, OcsMatrix& m);
// Component j = x m[0][j] + y m[1][j] + z m[2][j] + m[3][j].
Vector3D OcsToWorld(const OcsMatrix& m, const Vector3D& point);

// The inverse of OcsToWorld for a unit normal (the matrix's rows are then
// orthonormal): component i = (point - row 3) . row i.
Vector3D WorldToOcs(const OcsMatrix& m, const Vector3D& point);

}  // namespace fluvanta
