#include "common/geometry/ReportGeometry.h"

#include <cmath>

namespace fluvanta {

void ExtendExtents(double x, double y, double& minX, double& minY, double& maxX,
                   double& maxY) {
    if (x > maxX) maxX = x;
    if (x < minX) minX = x;
    if (y > maxY) maxY = y;
    if (y < minY) minY = y;
}

void ClampValue(double& value, double low, double high) {
    if (value < low) value = low;
    if (value > high) value = high;
}

void MirrorValue(double centre, double& value) {
    const double t = centre - value;
    value = t + centre;
}

void InterpolateLevel(double levelA, double levelB, double ax, double ay, double bx, double by,
                      double px, double py, double& result) {
    // The program's mark for a level that is not known.
    constexpr double kMissingLevel = -999.0;
    if (levelA == kMissingLevel || levelB == kMissingLevel) {
        result = kMissingLevel;
        return;
    }
    const double diff = levelA - levelB;
    const double ex = ax - bx, ey = ay - by;
    const double lengthSquared = ex * ex + ey * ey;
    if (diff == 0 || lengthSquared < 1e-14) {
        result = levelA;
        return;
    }
    double t = ((px - bx) * ex + (py - by) * ey) / lengthSquared;
    ClampValue(t, 0.0, 1.0);
    result = levelB + diff * t;
}

}  // namespace fluvanta
