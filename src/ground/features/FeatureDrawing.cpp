#include "ground/features/FeatureDrawing.h"

#include <cmath>
#include <unordered_set>

#include "common/drawing/PointMarkers.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PrintingState.h"
#include "ground/features/PointStyles.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta::ground {

namespace {
FeatureDrawing gDefaultDrawing;
FeatureDrawing* gDrawing = nullptr;
}  // namespace

void FeatureDrawing::DrawPoints(const PointDrawing& r) {
    if (r.pointCount < 1) return;
    const PointStyle& style = gPointStyles[2];
    const float size = gPointStyleSizes[2];
    const double minX = std::min(r.minX, r.maxX), maxX = std::max(r.minX, r.maxX);
    const double minY = std::min(r.minY, r.maxY), maxY = std::max(r.minY, r.maxY);
    const bool rotated = gFeatureDrawRotation != 0;
    // On a picture one marker per cell of the marker's own size is enough:
    // more would cover the same pixels.
    double cell = 0;
    std::unordered_set<std::int64_t> drawn;
    if (r.target) {
        const double pixels = std::max(1.0, size * 56.693 / r.target->TwipsPerPixelX());
        cell = std::max(1.0, std::floor(pixels / 2));
    }
    const auto n = std::min<std::int64_t>({r.pointCount, static_cast<std::int64_t>(r.X.size()) - 1,
                                           static_cast<std::int64_t>(r.Y.size()) - 1});
    for (std::int64_t i = 1; i <= n; ++i) {
        double x = r.X[static_cast<std::size_t>(i)], y = r.Y[static_cast<std::size_t>(i)];
        if (rotated) ROTATEXYCLOCKWISEAROUNDAB(x, y, gFeatureDrawRotation, r.rotateX, r.rotateY, x, y);
        x -= r.offsetX;
        y -= r.offsetY;
        if (x < minX || x > maxX || y < minY || y > maxY) continue;
        if (r.target) {
            const auto cx = static_cast<std::int64_t>(std::floor(r.target->toDeviceX(x) / cell));
            const auto cy = static_cast<std::int64_t>(std::floor(r.target->toDeviceY(y) / cell));
            if (!drawn.insert((cy << 32) ^ (cx & 0xFFFFFFFF)).second) continue;
        }
        DrawPointMarker(r.target, style.shape, size, style.penSize, style.colour, x, y);
    }
}

FeatureDrawing& featureDrawing() { return gDrawing ? *gDrawing : gDefaultDrawing; }

FeatureDrawing* setFeatureDrawing(FeatureDrawing* drawing) {
    FeatureDrawing* before = gDrawing;
    gDrawing = drawing;
    return before;
}

}  // namespace fluvanta::ground
