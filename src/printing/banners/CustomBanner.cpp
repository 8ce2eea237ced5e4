#include "printing/banners/CustomBanner.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/ErrorHandler.h"
#include "common/drawing/DrawingTarget.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/UiService.h"
#include "common/printing/PlotState.h"
#include "printing/banners/BannerPictures.h"
#include "printing/banners/FeatureLegend.h"
#include "printing/banners/PlotKey.h"

namespace fluvanta {

namespace {
constexpr double kTwipsPerMillimetre = 56.693;
constexpr double kBorderMillimetres = 0.4;
constexpr Colour kBlack = 0;
}  // namespace

PointD PlaceBannerPoint(double x, double y, bool rotated, double H) {
    return rotated ? PointD{y, H - x} : PointD{x, y};
}

PageBox PlaceBannerRectangle(double x1, double y1, double x2, double y2, bool rotated, double W, double H) {
    if (!rotated) return {std::max(1.0, x1), std::max(1.0, y1), std::min(W - 1, x2), std::min(H - 1, y2)};
    return {std::max(1.0, y1), std::max(1.0, H - x2), std::min(W - 1, y2), std::min(H - 1, H - x1)};
}

std::array<double, 4> PlaceBannerPicture(const BannerPicture& p, bool rotated, double H) {
    const double w = double(p.x2) - p.x1, h = double(p.y2) - p.y1;
    if (!rotated) return {p.x1, p.y1, w, h};
    return {p.y1 - (w - h) / 2, H - p.x2 + (w - h) / 2, w, h};
}

int BannerPenPixels(double millimetres, double tppX) {
    const double p = kTwipsPerMillimetre / tppX;
    const double pixels = RoundHalfEven(p * millimetres);
    // A width from a damaged file: at least one pixel, at most a pen a
    // printer can take.
    if (std::isnan(pixels) || pixels < 1) return 1;
    return pixels > kMaxPenPixels ? kMaxPenPixels : static_cast<int>(pixels);
}

void PrintCustomBanner(Canvas& page, const BannerDefinition& def, double plotRotation, const BannerPrintTexts& texts,
                       const std::vector<std::string>& layerNames) {
    BusyCursor busy;
    gTopMargin = gBottomMargin = gLeftMargin = gRightMargin = 0;
    page.Scale();
    const double W = gPageWidth > 0 ? gPageWidth : page.Width();
    const double H = gPageHeight > 0 ? gPageHeight : page.Height();
    const double tppX = page.TwipsPerPixelX(), tppY = page.TwipsPerPixelY();
    const bool rotated = def.rotated;
    const BannerPage bannerPage{page, W, H, rotated};
    // The page's own pen before the banner, put back at the end.
    std::optional<std::optional<Pen>> initialPen;
    auto usePen = [&](int style, Colour colour, int width) {
        std::optional<Pen> replaced = page.selectPen(MakePrinterPen(style, colour, width));
        if (!initialPen) initialPen = replaced;
    };
    auto box = [&](const PageBox& b) { PrinterLineOn(page, tppX, tppY, b.left, b.top, b.right, b.bottom, true); };

    ErrorTrap trap(HandlerFor("Print Custom Banner"));
    auto run = [&](const std::function<void()>& body) { return trap.step(body); };

    bool going = true;
    for (std::size_t i = 0; going && i < def.graphics.size(); ++i)
        going = run([&] {
            const BannerPicture& g = def.graphics[i];
            if (FindBannerPicture(g.fileName).empty()) return;
            const auto b = PlaceBannerPicture(g, rotated, H);
            PrintPicture(page, g.fileName, float(b[0]), float(b[1]), float(b[2]), float(b[3]),
                         rotated ? -HALF_PI : 0.0, false);
        });
    if (going)
        going = run([&] {
            usePen(0, kBlack, BannerPenPixels(kBorderMillimetres, tppX));
            box({0, 0, W, H});
        });
    for (int i = 0; going && i < def.plotSpaceCount(); ++i)
        going = run([&] {
            if (!def.plotSpaceIsDefined(i)) return;
            const BannerShape s = def.plotSpace(i);
            box(PlaceBannerRectangle(s.x1, s.y1, s.x2, s.y2, rotated, W, H));
        });
    for (std::size_t i = 0; going && i < def.lines.size(); ++i)
        going = run([&] {
            const BannerShape& l = def.lines[i];
            const PointD a = PlaceBannerPoint(l.x1, l.y1, rotated, H), b = PlaceBannerPoint(l.x2, l.y2, rotated, H);
            double ox1 = 0, oy1 = 0, ox2 = 0, oy2 = 0, t1 = 0, t2 = 0;
            if (!LINEINTERSECTSBOX(1, 1, W - 1, H - 1, a.x, a.y, b.x, b.y, ox1, oy1, ox2, oy2, t1, t2)) return;
            usePen(l.penStyle, l.colour, BannerPenPixels(l.penWidth, tppX));
            PrinterLineOn(page, tppX, tppY, ox1, oy1, ox2, oy2);
        });
    for (std::size_t i = 0; going && i < def.boxes.size(); ++i)
        going = run([&] {
            const BannerShape& b = def.boxes[i];
            usePen(b.penStyle, b.colour, BannerPenPixels(b.penWidth, tppX));
            box(PlaceBannerRectangle(b.x1, b.y1, b.x2, b.y2, rotated, W, H));
        });
    for (std::size_t i = 0; going && i < def.texts.size(); ++i)
        going = run([&] {
            const BannerText& t = def.texts[i];
            DrawBannerText(bannerPage, t.text, t.box, t.fontName, t.bold, t.italic, t.underline, t.fontSize, false);
        });
    int noteCounter = 0;
    for (std::size_t i = 0; going && i < def.variables.size(); ++i)
        going = run([&] {
            const BannerVariable& v = def.variables[i];
            const std::string wording = BannerVariableValue(v, rotated, def, texts, noteCounter);
            DrawBannerText(bannerPage, wording, v.box, v.fontName, v.bold, v.italic, v.underline, v.fontSize,
                           v.variable == bvFileName);
        });
    if (going && def.hasArrow)
        going = run([&] {
            const auto b = PlaceBannerPicture(def.arrow, rotated, H);
            PrintPicture(page, def.arrow.fileName, float(b[0]), float(b[1]), float(b[2]), float(b[3]), plotRotation,
                         true);
        });
    if (going && def.hasPlotKey)
        going = run([&] {
            const BannerShape& k = def.plotKey;
            usePen(k.penStyle, k.colour, 1);
            const PageBox placed = PlaceBannerRectangle(k.x1, k.y1, k.x2, k.y2, rotated, W, H);
            box(placed);
            // The key plan is laid out north up inside the frame as it
            // stands on the page, turned banner or not.
            BannerShape onPage;
            onPage.x1 = float(placed.left);
            onPage.y1 = float(placed.top);
            onPage.x2 = float(placed.right);
            onPage.y2 = float(placed.bottom);
            PrintPlotKey(page, onPage, def, rotated);
        });
    // The legends draw through the plot transform: on the printer while a
    // plan prints, otherwise on this canvas in page twips with y up.
    Canvas* legendTarget = gPrintingPlan ? nullptr : &page;
    for (std::size_t i = 0; going && i < def.plotFeatures.size(); ++i)
        going = run([&] {
            const BannerPlotFeature& f = def.plotFeatures[i];
            usePen(0, kBlack, 1);
            const PageBox placed = PlaceBannerRectangle(f.x1, f.y1, f.x2, f.y2, rotated, W, H);
            box(placed);
            const double fy1 = rotated ? placed.bottom : placed.top, fy2 = rotated ? placed.top : placed.bottom;
            if (legendTarget) legendTarget->Scale(0, H, W, 0);
            PrintFeatureLegend(legendTarget, f, placed.left, fy1, placed.right, fy2, f.legendKinds, layerNames,
                               f.legendScope == 1);
            if (legendTarget) legendTarget->Scale();
        });
    if (initialPen) page.selectPen(*initialPen);
    page.Scale();
}

}  // namespace fluvanta
