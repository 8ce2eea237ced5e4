#include "plan/drawing/PlanView.h"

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
    FitPictureToExtents(picture, gZoomMinX, gZoomMaxX, gZoomMinY, gZoomMaxY, 10);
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
    FitPictureToExtents(picture, gZoomMinX, gZoomMaxX, gZoomMinY, gZoomMaxY, 0);
}

void ResetPlanView() {
    gZoomMinX = gZoomMinY = gZoomMaxX = gZoomMaxY = 0;
    gPlanScaleHeight = 0;
}

}  // namespace fluvanta
