#include "plan/drawing/PlanView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/drawing/PictureScaling.h"

namespace fluvanta {

PlanWindow ViewWindowOf(const Canvas& p) {
    PlanWindow w;
    w.minX = p.ScaleLeft();
    w.maxX = p.ScaleLeft() + p.ScaleWidth();
    w.maxY = p.ScaleTop();
    w.minY = p.ScaleTop() + p.ScaleHeight();
    if (w.minX > w.maxX) std::swap(w.minX, w.maxX);
    if (w.minY > w.maxY) std::swap(w.minY, w.maxY);
    return w;
}

double PlanMarkerRadius() { return std::fabs(gPlanScaleHeight) / 50; }

namespace {
// A side shorter than this is widened to it, so a click without a drag
// cannot ask for a window of no size.
constexpr double kMinWindowSide = 0.001;

void WidenSide(double a, double& b) {
    if (std::fabs(a - b) < kMinWindowSide) b = b >= a ? a + kMinWindowSide : a - kMinWindowSide;
}

// A window too small (two clicks on one point, a real-time zoom drawn on
// and on) or too large to be shown leaves the view the picture had.
void FitZoomKeepingView(Canvas& picture, double marginPercent) {
    FitPictureKeepingView(picture, gZoomMinX, gZoomMaxX, gZoomMinY, gZoomMaxY, marginPercent);
}
}  // namespace

void ZoomToWindow(Canvas& picture, double x1, double y1, double x2, double y2) {
    WidenSide(x1, x2);
    WidenSide(y1, y2);
    gZoomMinX = x1;
    gZoomMaxX = x2;
    gZoomMinY = y1;
    gZoomMaxY = y2;
    if (gZoomMinX > gZoomMaxX) std::swap(gZoomMinX, gZoomMaxX);
    if (gZoomMinY > gZoomMaxY) std::swap(gZoomMinY, gZoomMaxY);
    FitZoomKeepingView(picture, 10);
}

void ZoomAboutPoint(Canvas& picture, double x, double y, double factor, double& previousHeight) {
    if (factor == 0) return;
    const double w = picture.ScaleWidth();
    const double h = picture.ScaleHeight();
    gZoomMinX = x - factor * w / 2;
    gZoomMinY = y - factor * h / 2;
    gZoomMaxX = x + factor * w / 2;
    gZoomMaxY = y + factor * h / 2;
    if (gZoomMinY > gZoomMaxY) std::swap(gZoomMinY, gZoomMaxY);
    if (gZoomMinX > gZoomMaxX) std::swap(gZoomMinX, gZoomMaxX);
    previousHeight = std::fabs(picture.ScaleHeight());
    FitZoomKeepingView(picture, 0);
}

namespace {
// A picture smaller than this on either side gives no trustworthy scale.
constexpr int kMinScalePixels = 16;
// Units per pixel along the two axes that differ by less than this share
// count as one square scale.
constexpr double kSquareScaleTolerance = 1e-3;
}  // namespace

void KeepViewOnResize(Canvas& picture, const PlanWindow& before, int oldPixelWidth, int oldPixelHeight) {
    const int w = picture.pixelWidth(), h = picture.pixelHeight();
    if (w <= 0 || h <= 0) return;
    const double spanX = before.maxX - before.minX, spanY = before.maxY - before.minY;
    if (!(spanX > 0) || !(spanY > 0)) return;
    if (oldPixelWidth >= kMinScalePixels && oldPixelHeight >= kMinScalePixels) {
        const double ux = spanX / oldPixelWidth, uy = spanY / oldPixelHeight;
        if (std::fabs(ux - uy) <= kSquareScaleTolerance * std::max(ux, uy)) {
            const double cx = (before.minX + before.maxX) / 2, cy = (before.minY + before.maxY) / 2;
            const double halfW = ux * w / 2, halfH = ux * h / 2;
            picture.Scale(cx - halfW, cy + halfH, cx + halfW, cy - halfH);
            return;
        }
    }
    FitPictureToExtents(picture, before.minX, before.maxX, before.minY, before.maxY, 0);
}

void ResetPlanView() {
    gZoomMinX = gZoomMinY = gZoomMaxX = gZoomMaxY = 0;
    gPlanScaleHeight = 0;
}

}  // namespace fluvanta
