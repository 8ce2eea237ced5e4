#include "printing/plot_dialog/PlotWindowOutlines.h"

#include <algorithm>
#include <cmath>

#include "common/drawing/PictureScaling.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrintingState.h"
#include "common/printing/PlotState.h"

namespace fluvanta {

namespace {

double WrapBearing(double a) { return a < 0 ? a + 2 * PI : a; }

}  // namespace

std::array<PointD, 4> PlotWindowCorners(double originX, double originY, double scale, double rotation,
                                        double paperWidth, double paperHeight) {
    const bool kept = gNoStringScale;
    gNoStringScale = true;
    std::array<PointD, 4> p{};
    p[0] = {originX, originY};
    // Bearings clockwise from north: the page's x axis runs at pi/2 - rotation.
    double a = WrapBearing(PI / 2 - rotation);
    Polar(p[0].x, p[0].y, a, scale * paperWidth / 1000, p[1].x, p[1].y);
    a = WrapBearing(a - PI / 2);
    Polar(p[1].x, p[1].y, a, scale * paperHeight / 1000, p[2].x, p[2].y);
    a = WrapBearing(a - PI / 2);
    Polar(p[2].x, p[2].y, a, scale * paperWidth / 1000, p[3].x, p[3].y);
    gNoStringScale = kept;
    return p;
}

void DrawPlotArea(Canvas& target, double originX, double originY, double scale, double rotation,
                  double paperWidth, double paperHeight, Colour colour, int drawMode) {
    if (target.pixelWidth() <= 0 || target.pixelHeight() <= 0) return;
    const auto p = PlotWindowCorners(originX, originY, scale, rotation, paperWidth, paperHeight);
    if (p[1].x == p[0].x && p[1].y == p[0].y) return;
    const int keptMode = target.DrawMode();
    target.setDrawMode(drawMode);
    for (int i = 0; i < 4; ++i) {
        const PointD& a = p[i];
        const PointD& b = p[(i + 1) % 4];
        target.Line(a.x, a.y, b.x, b.y, colour);
    }
    target.setDrawMode(keptMode);
}

void PlotSpacePaperSize(const std::array<double, 4>& s, double twipsPerUnit, bool rotated, double& width,
                        double& height) {
    width = (s[2] - s[0]) * 1000 / twipsPerUnit;
    height = (s[3] - s[1]) * 1000 / twipsPerUnit;
    if (rotated) std::swap(width, height);
}

void PlanExtents::add(double x, double y) {
    if (x > maxX) maxX = x;
    if (x < minX) minX = x;
    if (y > maxY) maxY = y;
    if (y < minY) minY = y;
}

void DrawPlotWindowOutlines(Canvas& target, const PlanExtents& nodeExtents,
                            const std::vector<std::array<double, 4>>& plotSpaces,
                            const std::vector<PlotWindowRecord>& windows, double twipsPerUnit, bool bannerRotated) {
    target.Cls();
    PlanExtents box = nodeExtents;
    const std::size_t count = std::min(plotSpaces.size(), windows.size());
    for (std::size_t i = 0; i < count; ++i) {
        double w, h;
        PlotSpacePaperSize(plotSpaces[i], twipsPerUnit, bannerRotated, w, h);
        const PlotWindowRecord& r = windows[i];
        // A window without an area yet would pull the plan's origin in.
        if (!(r.Scale > 0)) continue;
        for (const PointD& c : PlotWindowCorners(r.OriginX, r.OriginY, r.Scale, r.Rotation, w, h)) box.add(c.x, c.y);
    }
    if (box.empty()) return;
    FitPictureToExtents(target, box.minX - 5, box.maxX + 5, box.minY - 5, box.maxY + 5, 0);
    target.setDrawStyle(0);
    // No node with both coordinates: no box to show.
    if (!nodeExtents.empty()) {
        const double x1 = nodeExtents.minX, y1 = nodeExtents.minY, x2 = nodeExtents.maxX, y2 = nodeExtents.maxY;
        target.Line(x1, y1, x2, y1, kNodeExtentsRed);
        target.Line(x2, y1, x2, y2, kNodeExtentsRed);
        target.Line(x2, y2, x1, y2, kNodeExtentsRed);
        target.Line(x1, y2, x1, y1, kNodeExtentsRed);
    }
    target.setDrawStyle(2);  // dash
    for (std::size_t i = 0; i < count; ++i) {
        double w, h;
        PlotSpacePaperSize(plotSpaces[i], twipsPerUnit, bannerRotated, w, h);
        const PlotWindowRecord& r = windows[i];
        DrawPlotArea(target, r.OriginX, r.OriginY, r.Scale, r.Rotation, w, h, kPlotWindowGrey, vbNotXorPen);
    }
    target.setForeColor(0);
    target.setDrawStyle(0);
}

PointD BannerToPage(double x, double y, double twipsPerUnit, double pageHeight, bool rotated) {
    const double k = 1000 / twipsPerUnit;
    if (rotated) return {y * k, x * k};
    return {x * k, pageHeight - y * k};
}

double PlotWindowPickDistance(double x, double y, const std::array<double, 4>& s, double twipsPerUnit,
                              double pageHeight, bool rotated, double tolerance) {
    const PointD p1 = BannerToPage(s[0], s[1], twipsPerUnit, pageHeight, rotated);
    const PointD p2 = BannerToPage(s[2], s[3], twipsPerUnit, pageHeight, rotated);
    const double left = std::min(p1.x, p2.x), right = std::max(p1.x, p2.x);
    const double bottom = std::min(p1.y, p2.y), top = std::max(p1.y, p2.y);
    const double corner = std::min({Distance(x, y, left, top), Distance(x, y, right, top),
                                    Distance(x, y, right, bottom), Distance(x, y, left, bottom)});
    if (corner <= tolerance) return corner;
    const bool withinX = x >= left && x <= right;
    const bool withinY = y >= bottom && y <= top;
    if (withinX && withinY) return std::min({top - y, right - x, y - bottom, x - left});
    if (withinX) return y > top ? y - top : bottom - y;
    if (withinY) return x > right ? x - right : left - x;
    return corner;
}

int FindNearestPlotWindow(double x, double y, const std::vector<std::array<double, 4>>& plotSpaces,
                          double twipsPerUnit, double pageHeight, bool rotated, double tolerance) {
    int index = -1;
    double best = 1e38;
    for (std::size_t i = 0; i < plotSpaces.size(); ++i) {
        const double m = PlotWindowPickDistance(x, y, plotSpaces[i], twipsPerUnit, pageHeight, rotated, tolerance);
        if (m < best) {
            best = m;
            index = static_cast<int>(i);
        }
    }
    return index;
}

}  // namespace fluvanta
