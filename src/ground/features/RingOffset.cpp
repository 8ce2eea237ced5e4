#include "ground/features/RingOffset.h"

#include <cmath>
#include <vector>

#include "common/geometry/PlaneGeometry.h"
#include "network/worksheets/PolygonGeometry.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::ground {

namespace {
constexpr std::int64_t kMaxRingPoints = 1000000;

double quarterRight(double bearing) {
    double a = bearing + kPi15Digits / 2;
    if (a > kTwoPi15Digits) a -= kTwoPi15Digits;
    return a;
}
}  // namespace

void RingPoints(double centreX, double centreY, double radius, double angleStep, FeaturePoints& points,
                std::int32_t& count) {
    count = 0;
    if (!(angleStep > 0) || kTwoPi15Digits / angleStep > kMaxRingPoints) return;
    const auto upper = static_cast<std::int64_t>(RoundHalfEven(kTwoPi15Digits / angleStep)) + 1;
    EnsureFeaturePoint(points, std::max<std::int64_t>(upper, 1));
    const FeaturePoint first = points[1];
    for (double angle = 0; angle <= angleStep + kTwoPi15Digits; angle += angleStep) {
        ++count;
        EnsureFeaturePoint(points, count, 8);
        FeaturePoint& p = points[static_cast<std::size_t>(count)];
        Polar(centreX, centreY, angle, radius, p.x, p.y);
        p.size = first.size;
        p.unit = first.unit;
    }
}

void OffsetPolyline(FeaturePoints& points, std::int32_t& count, bool joinEnds) {
    const std::int32_t n = count;
    if (n < 2 || static_cast<std::int64_t>(points.size()) <= n) return;
    struct XY {
        double x, y;
    };
    std::vector<XY> out;
    out.reserve(static_cast<std::size_t>(n) + 4);
    const auto P = [&](std::int32_t k) -> const FeaturePoint& { return points[static_cast<std::size_t>(k)]; };
    const auto add = [&](double x, double y) { out.push_back({x, y}); };
    const auto polarFrom = [&](std::int32_t k, double bearing, double distance) {
        double x = 0, y = 0;
        Polar(P(k).x, P(k).y, bearing, distance, x, y);
        add(x, y);
    };
    if (joinEnds) add(P(1).x, P(1).y);
    double last = 0, d = 0;
    Join(P(1).x, P(1).y, P(2).x, P(2).y, last, d);
    polarFrom(1, quarterRight(last), P(1).size);
    for (std::int32_t j = 2; j <= n - 1; ++j) {
        const double d1 = Distance(P(j - 1).x, P(j - 1).y, P(j).x, P(j).y);
        const double d2 = Distance(P(j).x, P(j).y, P(j + 1).x, P(j + 1).y);
        if (d1 <= 0.02 || d2 <= 0.02) continue;
        double b = 0;
        Join(P(j).x, P(j).y, P(j + 1).x, P(j + 1).y, b, d);
        const double v = VertexAngle(P(j - 1).x, P(j - 1).y, P(j).x, P(j).y, P(j + 1).x, P(j + 1).y, 0);
        const double s = std::sin(v / 2);
        if (std::fabs(s) * kOffsetMitreLimit < 1) {
            // A hairpin: a mitre would lie far out; bevel the corner.
            double in = 0;
            Join(P(j - 1).x, P(j - 1).y, P(j).x, P(j).y, in, d);
            polarFrom(j, quarterRight(in), P(j).size);
            polarFrom(j, quarterRight(b), P(j).size);
        } else {
            double a = v / 2 + b;
            if (a > kTwoPi15Digits) a -= kTwoPi15Digits;
            polarFrom(j, a, P(j).size / s);
        }
        last = b;
    }
    polarFrom(n, quarterRight(last), P(n).size);
    if (joinEnds) add(P(n).x, P(n).y);
    const auto m = static_cast<std::int32_t>(out.size());
    EnsureFeaturePoint(points, m);
    for (std::int32_t k = 1; k <= m; ++k) {
        points[static_cast<std::size_t>(k)].x = out[static_cast<std::size_t>(k - 1)].x;
        points[static_cast<std::size_t>(k)].y = out[static_cast<std::size_t>(k - 1)].y;
    }
    count = m;
}

}  // namespace fluvanta::ground
