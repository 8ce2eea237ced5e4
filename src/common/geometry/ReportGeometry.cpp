#include "common/geometry/ReportGeometry.h"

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

}  // namespace fluvanta
