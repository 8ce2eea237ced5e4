#include "common/geometry/PointOnPipeLine.h"

#include <cmath>

#include "common/geometry/CogoPoint.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"

namespace fluvanta {

namespace {
// A bearing from the centre this close to the start radius is the start.
constexpr double kStartRadiusTolerance = 1e-8;
// A swept angle this far below 0 is a turn past the start, not rounding.
constexpr double kSweepSlack = 0.000001;
}  // namespace

void ChainageAndOffset(double px, double py, double sx, double sy, double ex, double ey, double radius,
                       double& chainage, double& offset) {
    double b0 = 0, chord = 0;
    Join(sx, sy, ex, ey, b0, chord);
    if (IsStraightPath(radius, chord)) {
        AlongAndOffsetFromLine(sx, sy, b0, px, py, chainage, offset);
        return;
    }
    const double R = radius;
    // Half the angle the chord subtends at the centre, signed as R.
    const double h = FNASN(chord / (2 * R));
    // Tangent bearing at the start, and the centre a quarter turn from it.
    double t = b0 - h;
    if (t > TWO_PI) t -= TWO_PI;
    const double cx = sx + R * std::sin(t + HALF_PI);
    const double cy = sy + R * std::cos(t + HALF_PI);
    double bc = 0, dc = 0;
    Join(cx, cy, px, py, bc, dc);

    double s = 0, a = 0;  // bearing from the centre to the start; swept angle
    if (R > 0) {
        s = t - HALF_PI;
        if (s < -kSweepSlack) s += TWO_PI;
        a = bc + TWO_PI - s;
        offset = R - dc;
    } else {
        s = t + HALF_PI;
        if (s > TWO_PI) s -= TWO_PI;
        a = s + TWO_PI - bc;
        offset = R + dc;
    }
    if (FNEQUALS2(s, bc, kStartRadiusTolerance)) {
        chainage = 0;
        return;
    }
    if (a >= TWO_PI) a -= TWO_PI;
    chainage = std::fabs(R) * a;
}

void PointWithinSegment(double ax, double ay, double bx, double by, double px, double py, bool& between,
                        double& distance) {
    const double pa = Distance(px, py, ax, ay);
    const double pb = Distance(px, py, bx, by);
    // The directions from P to the ends are opposite (or P is an end).
    const double dot = (ax - px) * (bx - px) + (ay - py) * (by - py);
    between = dot <= 0;
    if (between)
        distance = pa;
    else
        distance = pb < pa ? pa : -pa;
}

}  // namespace fluvanta
