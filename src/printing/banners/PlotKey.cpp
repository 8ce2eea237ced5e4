#include "printing/banners/PlotKey.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/drawing/DrawingTarget.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/Canvas.h"
#include "common/printing/PlotState.h"

namespace fluvanta {

namespace {
// Plan units the key's extents are widened by on every side.
constexpr double kKeyMargin = 5;
constexpr Colour kKeyFrameColour = RGB(255, 0, 0);
constexpr Colour kFootprintColour = RGB(128, 128, 128);

double Turned(double bearing) { return bearing < 0 ? bearing + TWO_PI : bearing; }

PlotWindowRecord Window(int i) {
    return static_cast<std::size_t>(i) < gPlotWindows.size() ? gPlotWindows[static_cast<std::size_t>(i)]
                                                             : PlotWindowRecord{};
}
}  // namespace

std::array<std::array<double, 2>, 4> PlotKeyFootprint(double originE, double originN, double scale,
                                                      double rotation, double paperW, double paperH) {
    const double width = paperW * scale / 1000, height = paperH * scale / 1000;
    const double b = Turned(HALF_PI - rotation);
    std::array<std::array<double, 2>, 4> p{};
    p[0] = {originE, originN};
    Polar(p[0][0], p[0][1], b, width, p[1][0], p[1][1]);
    Polar(p[1][0], p[1][1], Turned(b - HALF_PI), height, p[2][0], p[2][1]);
    Polar(p[2][0], p[2][1], Turned(b - PI), width, p[3][0], p[3][1]);
    return p;
}

void PlotKeyPaperSize(const BannerShape& space, bool rotated, double& w, double& h) {
    w = (double(space.x2) - space.x1) / gTwipsPerUnit * 1000;
    h = (double(space.y2) - space.y1) / gTwipsPerUnit * 1000;
    if (rotated) std::swap(w, h);
}

PlotKeyFrame PlotKeyFrameFor(const BannerShape& keyBox, const BannerDefinition& definition, bool rotated) {
    PlotKeyFrame k;
    ResetExtents(k.minE, k.minN, k.maxE, k.maxN);
    const bool keep = gNoStringScale;
    gNoStringScale = true;
    for (int i = 0; i < definition.plotSpaceCount(); ++i) {
        double w = 0, h = 0;
        PlotKeyPaperSize(definition.plotSpace(i), rotated, w, h);
        const PlotWindowRecord r = Window(i);
        for (const auto& c : PlotKeyFootprint(r.OriginX, r.OriginY, r.Scale, r.Rotation, w, h)) {
            k.minE = std::min(k.minE, c[0]);
            k.maxE = std::max(k.maxE, c[0]);
            k.minN = std::min(k.minN, c[1]);
            k.maxN = std::max(k.maxN, c[1]);
        }
    }
    gNoStringScale = keep;
    k.minE -= kKeyMargin;
    k.minN -= kKeyMargin;
    k.maxE += kKeyMargin;
    k.maxN += kKeyMargin;
    const double bw = std::fabs(double(keyBox.x2) - keyBox.x1), bh = std::fabs(double(keyBox.y2) - keyBox.y1);
    const double ew = k.maxE - k.minE, eh = k.maxN - k.minN;
    if (ew > 0 && eh > 0) k.factor = std::min(bw / ew, bh / eh);
    return k;
}

void PrintPlotKey(Canvas& page, const BannerShape& keyBox, const BannerDefinition& definition, bool rotated) {
    if (definition.plotSpaceCount() <= 0) return;
    const PlotKeyFrame k = PlotKeyFrameFor(keyBox, definition, rotated);
    const double tppX = page.TwipsPerPixelX(), tppY = page.TwipsPerPixelY();
    auto px = [&](double e) { return keyBox.x1 + (e - k.minE) * k.factor; };
    auto py = [&](double n) { return keyBox.y2 - (n - k.minN) * k.factor; };
    SavedDC keepDC(page);
    page.selectPen(MakePrinterPen(0, kKeyFrameColour, 1));
    PrinterLineOn(page, tppX, tppY, px(k.minE), py(k.minN), px(k.maxE), py(k.maxN), true);
    if (keyBox.x2 == keyBox.x1 || keyBox.y2 == keyBox.y1) return;
    page.selectPen(MakePrinterPen(0, kFootprintColour, 1));
    FontGuard keepFont(page);
    page.setFontName("Arial");
    page.setFontSize(6);
    page.setFontBold(false);
    page.setFontItalic(false);
    for (int i = 0; i < definition.plotSpaceCount(); ++i) {
        double w = 0, h = 0;
        PlotKeyPaperSize(definition.plotSpace(i), rotated, w, h);
        const PlotWindowRecord r = Window(i);
        const auto p = PlotKeyFootprint(r.OriginX, r.OriginY, r.Scale, r.Rotation, w, h);
        if (p[0] == p[1]) continue;
        for (int e = 0; e < 4; ++e) {
            const auto& a = p[static_cast<std::size_t>(e)];
            const auto& b = p[static_cast<std::size_t>((e + 1) % 4)];
            PrinterLineOn(page, tppX, tppY, px(a[0]), py(a[1]), px(b[0]), py(b[1]));
        }
        // The window's number at the middle of its footprint.
        const std::string number = std::to_string(i + 1);
        const double cx = px((p[0][0] + p[2][0]) / 2) - page.TextWidth(number) / 2;
        const double cy = py((p[0][1] + p[2][1]) / 2) - page.TextHeight(number) / 2;
        DrawTextAtAngle(&page, cx, cy, number, 0, false, 1);
    }
}

}  // namespace fluvanta
