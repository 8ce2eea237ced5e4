#include "common/geometry/NodeOutline.h"

#include <array>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

// The run time's "subscript out of range".
constexpr int kErrSubscript = err::SubscriptOutOfRange;

PlanPoint PolarFrom(const PlanPoint& p, double bearing, double distance) {
    PlanPoint q;
    Polar(p.Easting, p.Northing, bearing, distance, q.Easting, q.Northing);
    return q;
}

}  // namespace

void NodeOutlinePoints(std::vector<PlanPoint>& corners, const PlanPoint& centre, double chamberSize, double rotation,
                       double coverAngle, std::string_view shape, double coverLength, double coverWidth,
                       std::vector<PlanPoint>& outline, PlanPoint& coverCentre, bool widthAcrossChamber) {
    const double q = HALF_PI, h = PI;
    const double c = coverAngle, d = coverLength, w = coverWidth;
    double L = chamberSize;
    const bool circularCover = LCase(shape) == "circle";
    const bool rectangle = LCase(shape) == "rectangle";
    outline.clear();
    std::array<PlanPoint, 4> p{};  // outline points 1 to 4

    if (corners.empty()) {
        if (circularCover) {
            Polar(centre.Easting, centre.Northing, c, L / 2 - d / 2, coverCentre.Easting, coverCentre.Northing);
            return;
        }
        // Depth of the circle segment cut off by the cover's outer edge.
        const double s = L < d ? L / 2 : L / 2 - SafeSqrt(L * L / 4 - d * d / 4);
        const PlanPoint outer = PolarFrom(centre, c, L / 2 - s);
        p[0] = PolarFrom(outer, c - q, d / 2);
        p[3] = PolarFrom(outer, c + q, d / 2);
        const PlanPoint inner = PolarFrom(centre, c, L / 2 - (s + w));
        if (rectangle) {
            p[1] = PolarFrom(inner, c - q, d / 2);
            p[2] = PolarFrom(inner, c + q, d / 2);
        } else {
            p[1] = p[2] = inner;
        }
    } else {
        if (corners.size() < 4) throw RuntimeError(kErrSubscript, "Subscript out of range", "NodeOutlinePoints");
        if (rotation != 0)
            for (int i = 0; i < 4; ++i) {
                PlanPoint& k = corners[static_cast<std::size_t>(i)];
                ROTATEXYCLOCKWISEAROUNDAB(k.Easting, k.Northing, rotation, centre.Easting, centre.Northing, k.Easting,
                                          k.Northing);
            }
        if (L == 0) L = Distance(corners[0].Easting, corners[0].Northing, corners[2].Easting, corners[2].Northing);
        const PlanPoint far = PolarFrom(centre, c, 2 * L);

        // The wall met from the centre towards the far point.
        int side = 0;  // 0-based: side k runs from corner k to corner k + 1
        double b = 0, t = 0, length = 0;
        PlanPoint X = corners[0];
        for (int k = 0; k < 4; ++k) {
            const PlanPoint& a = corners[static_cast<std::size_t>(k)];
            const PlanPoint& e = corners[static_cast<std::size_t>((k + 1) % 4)];
            double x = 0, y = 0;
            if (INTERSECTTWOCOORDLINES(a.Easting, a.Northing, e.Easting, e.Northing, centre.Easting, centre.Northing,
                                       far.Easting, far.Northing, x, y)) {
                side = k;
                X.Easting = x;
                X.Northing = y;
                Join(a.Easting, a.Northing, e.Easting, e.Northing, b, length);
                t = Distance(a.Easting, a.Northing, x, y);
                break;
            }
            if (k == 3) {  // no side crosses: side 1 at corner 1
                Join(corners[0].Easting, corners[0].Northing, corners[1].Easting, corners[1].Northing, b, length);
                t = 0;
            }
        }
        const double A = Distance(corners[0].Easting, corners[0].Northing, corners[1].Easting, corners[1].Northing);
        const double B = Distance(corners[0].Easting, corners[0].Northing, corners[3].Easting, corners[3].Northing);
        const double sideLength = side % 2 == 0 ? A : B;
        const double across = widthAcrossChamber && side % 2 == 0 ? B : A;
        const bool fits = w > 0 ? d <= sideLength && w <= across : d <= A && d <= B;
        if (fits && !(d / 2 <= t && t + d / 2 <= sideLength))
            X = PolarFrom(corners[static_cast<std::size_t>(side)], b, d / 2);

        if (circularCover) {
            Polar(X.Easting, X.Northing, b + q, d / 2, coverCentre.Easting, coverCentre.Northing);
            return;
        }
        p[0] = PolarFrom(X, b, d / 2);
        p[3] = PolarFrom(X, b - h, d / 2);
        if (rectangle) {
            p[1] = PolarFrom(p[0], b + q, w);
            p[2] = PolarFrom(p[3], b + q, w);
        } else {
            p[1] = p[2] = PolarFrom(X, b + q, w);
        }
    }

    double sumE = 0, sumN = 0;
    for (PlanPoint& k : p) {
        k.Level = centre.Level;
        sumE += k.Easting;
        sumN += k.Northing;
    }
    outline.assign(p.begin(), p.end());
    coverCentre.Easting = sumE / 4;
    coverCentre.Northing = sumN / 4;
}

}  // namespace fluvanta
