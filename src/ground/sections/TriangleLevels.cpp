#include "ground/sections/TriangleLevels.h"

#include "ground/sections/ModelAccess.h"

namespace fluvanta::ground {

bool LevelInTriangle32(std::int32_t t, const ModelView& m, double px, double py, double& level) {
    const TriSlots& v = TriOf(m, t);
    if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) {
        level = ZOf(m, v[0]);
        return true;
    }
    level = LevelFromTriangleVertices(XOf(m, v[0]), YOf(m, v[0]), ZOf(m, v[0]), XOf(m, v[1]), YOf(m, v[1]),
                                      ZOf(m, v[1]), XOf(m, v[2]), YOf(m, v[2]), ZOf(m, v[2]), px, py);
    return true;
}

double LevelOnTrianglePlane(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                            double z3, double px, double py) {
    const double X1 = x1 - px, Y1 = y1 - py;
    const double X2 = x2 - px, Y2 = y2 - py;
    const double X3 = x3 - px, Y3 = y3 - py;
    const double numerator = X1 * Y2 * z3 - X1 * z2 * Y3 + Y1 * z2 * X3 - Y1 * X2 * z3 + z1 * X2 * Y3 - z1 * Y2 * X3;
    const double denominator = X1 * Y2 - X1 * Y3 + Y1 * X3 - Y1 * X2 + Y3 * X2 - X3 * Y2;
    if (denominator == 0) raiseError(err::DivisionByZero);
    return numerator / denominator;
}

}  // namespace fluvanta::ground
