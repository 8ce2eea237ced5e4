#include "common/drawing/RubberBands.h"

#include <algorithm>
#include <vector>

#include "common/drawing/DrawingTarget.h"

namespace fluvanta {

namespace {
// Black under the not-XOR pen inverts what is there.
constexpr Colour kBandColour = 0;

void xorBox(Canvas& picture, double x0, double y0, double x1, double y1) {
    // One closed outline, so that each pixel is inverted once.
    picture.Polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}, kBandColour);
}
}  // namespace

void XorLinePair(Canvas& picture, double x0, double y0, double x1, double y1, double x2, double y2) {
    DrawModeGuard mode(picture, vbNotXorPen);
    // A line of no length draws nothing (a band that has not left its
    // anchor), so it never leaves a dot behind.
    if (x1 != x0 || y1 != y0) picture.Line(x0, y0, x1, y1, kBandColour);
    if (x2 != x0 || y2 != y0) picture.Line(x0, y0, x2, y2, kBandColour);
}

void XorBoxesOnPicture(Canvas& picture, double x0, double y0, double x1, double y1, double x2, double y2) {
    DrawModeGuard mode(picture, vbNotXorPen);
    xorBox(picture, x0, y0, x1, y1);
    xorBox(picture, x0, y0, x2, y2);
}

void XorPolygon(Canvas& p, std::span<const PlanXY> v, std::int32_t count) {
    const std::size_t n = count < 0 ? 0 : std::min<std::size_t>(std::size_t(count), v.size());
    if (n == 0) return;
    DrawModeGuard mode(p, vbNotXorPen);
    std::vector<PointD> pts;
    pts.reserve(n + 1);
    pts.push_back({v[n - 1].x, v[n - 1].y});
    for (std::size_t i = 0; i < n; ++i) pts.push_back({v[i].x, v[i].y});
    p.Polyline(pts);
}

}  // namespace fluvanta
