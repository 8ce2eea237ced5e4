#include "ground/features/LineStyles.h"

#include <cmath>
#include <optional>

#include "common/TextHelpers.h"
#include "common/drawing/DrawingTarget.h"
#include "common/drawing/PictureScaling.h"
#include "common/drawing/PlotTransforms.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "ground/features/ClippedPolyline.h"
#include "ground/features/ErrorSteps.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/PatternedCurves.h"
#include "ground/features/PointStyles.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta::ground {

namespace {


bool isOverflowOrImageLineStyles(const RuntimeError& e) { return e.number() == err::Overflow || e.number() == 480; }

struct BoxPen {
    bool visible = false;
    Colour colour = 0;
    std::int32_t firstRow = 0, lastRow = 0;
    bool lineMode = false;
};

void turn(const FeatureDrawContext& c, double& x, double& y) {
    if (gFeatureDrawRotation != 0) ROTATEXYCLOCKWISEAROUNDAB(x, y, gFeatureDrawRotation, c.rotateX, c.rotateY, x, y);
}

// The pen of a figure without a line definition (REC, SQR, C styles).
BoxPen lineModePen(const FeatureDrawContext& c, const LineFeatureRecord& r, double pixelsPerMm) {
    BoxPen pen;
    pen.lineMode = true;
    const std::size_t k = static_cast<std::size_t>(-r.lineDefIndex - 1);
    const PointFeatureDef* pd = r.figurePointDefIndex > 0 ? c.pointDef(r.figurePointDefIndex) : nullptr;
    pen.visible = !c.layerHidden(pd ? pd->layerIndex : c.lineModeTypes[k]);
    if (!pen.visible) return pen;
    if (gPrintingFeatures) pen.colour = RGB(192, 192, 192);
    else if (gUseModelColour) pen.colour = gModelColour;
    else pen.colour = pd ? pd->colour : c.lineModeStyles[k].colour;
    const int w = RoundHalfEvenInt32Held(c.lineModeStyles[k].widthFactor * pixelsPerMm);
    if (c.target) c.target->setDrawWidth(std::max(w, 1));
    else SetPrinterPen(0, pen.colour, w);
    return pen;
}

// The pen of a figure with a line definition.
BoxPen definedPen(const FeatureDrawContext& c, const LineFeatureRecord& r, double pixelsPerMm) {
    BoxPen pen;
    const LineFeatureDef* d = c.lineDef(c.layerStyleIndex(r));
    if (!d || c.layerHidden(d->layerIndex) || !d->use) return pen;
    pen.visible = true;
    if (gPrintingFeatures) pen.colour = RGB(192, 192, 192);
    else if (gUseModelColour) pen.colour = gModelColour;
    else pen.colour = c.target ? ContrastColour(d->colour, c.target->BackColor(), false) : d->colour;
    const std::string name = UCase(CutAtNullAndTrim(d->codeReference));
    int style = 0;
    if (!FindFeatureGraphic(name, pen.firstRow, pen.lastRow)) style = LineStyleFromName(name);
    const int w = RoundHalfEvenInt32Held(d->thickness * pixelsPerMm);
    if (c.target) {
        c.target->setDrawWidth(std::max(w, 1));
        c.target->setDrawStyle(style);
    } else {
        SetPrinterPen(style, pen.colour, w);
    }
    return pen;
}

}  // namespace

std::int16_t LineStyleFromName(std::string_view name) {
    const std::string n = UCase(Trim(name));
    if (n == "DASH" || n == "-DASH") return 1;
    if (n == "THIN" || n == "-THIN" || n == "DOT" || n == "-DOT") return 2;
    if (n == "DOTDASH" || n == "-DOTDASH" || n == "DASHDOT" || n == "-DASHDOT") return 3;
    return 0;
}

double PixelsPerMillimetre(Canvas* target) {
    if (target) return 56.693 / target->TwipsPerPixelX();
    return gPrinterTwipsPerPixelX > 0 ? 56.693 / gPrinterTwipsPerPixelX : 1;
}

void DrawBoxElements(const FeatureDrawContext& c, std::int32_t first, std::int32_t last) {
    if (first > last) std::swap(first, last);
    if (!c.hasRecord(first) || !c.hasRecord(last)) return;
    if (first == last && c.record(first).lineKind != 1 && c.record(first).lineKind != 2) return;
    Canvas& canvas = TargetCanvas(c.target);
    const int savedWidth = canvas.DrawWidth();
    const double pixelsPerMm = PixelsPerMillimetre(c.target);
    ErrorSteps step("Drawing Lines");
    step.passOver(isOverflowOrImageLineStyles);
    for (std::int32_t n = first; n <= last && !step.left(); ++n) {
        const LineFeatureRecord& r = c.record(n);
        if (r.lineKind != 1 && r.lineKind != 2) continue;
        step([&] {
            double x1 = 0, y1 = 0, z = 0;
            c.point(r.pointNumber, x1, y1, z);
            const bool lineMode = r.lineDefIndex < 0 && r.lineDefIndex >= -3 && !r.undefinedCode;
            const BoxPen pen = lineMode ? lineModePen(c, r, pixelsPerMm) : definedPen(c, r, pixelsPerMm);
            if (!pen.visible) return;
            // A box is drawn to its own second point (the point it joins to);
            // a box without one draws nothing.
            const std::int32_t second = r.joinPoint;
            if (second < 1) return;
            double x2 = 0, y2 = 0;
            c.point(second, x2, y2, z);
            // The offsets come back for the rotation and go again below.
            x1 += c.offsetX, y1 += c.offsetY, x2 += c.offsetX, y2 += c.offsetY;
            turn(c, x1, y1);
            turn(c, x2, y2);
            double cx[5] = {x1, 0, 0, 0, x1}, cy[5] = {y1, 0, 0, 0, y1};
            double b = 0, d = 0;
            if (r.lineKind == 1) {
                cx[1] = x2, cy[1] = y2;
                Join(x1, y1, x2, y2, b, d);
                const double width = lineMode ? r.sizeX : r.figureSize;
                b += 1.570796326794895;
                if (b > kTwoPi15Digits) b -= kTwoPi15Digits;
                if (b < 0) b += kTwoPi15Digits;
                Polar(x2, y2, b, width, cx[2], cy[2]);
                Polar(x1, y1, b, width, cx[3], cy[3]);
            } else {
                cx[2] = x2, cy[2] = y2;
                Join(x1, y1, x2, y2, b, d);
                const double h = std::fabs(d / std::sqrt(2.0));
                Polar(x1, y1, b - 0.7853981633974475, h, cx[1], cy[1]);
                Polar(x1, y1, b + 0.7853981633974475, h, cx[3], cy[3]);
            }
            for (int k = 0; k < 5; ++k) cx[k] -= c.offsetX, cy[k] -= c.offsetY;
            if (lineMode) {
                for (int k = 0; k < 4; ++k) SurveyLine(c.target, cx[k], cy[k], cx[k + 1], cy[k + 1], pen.colour);
                return;
            }
            FeaturePoints block(6);
            for (int k = 0; k < 5; ++k) block[static_cast<std::size_t>(k + 1)] = {cx[k], cy[k], r.sizeY, r.sizeX};
            drawPolyline(c.target, block, 5, pen.firstRow, pen.lastRow, pen.colour, 0);
        });
    }
    IgnoringErrors([&] { canvas.setDrawWidth(savedWidth); });
}

void DrawFeatureCircle(const FeatureDrawContext& c, std::int32_t i) {
    if (!c.hasRecord(i)) return;
    const LineFeatureRecord& r = c.record(i);
    ErrorSteps step("Drawing Circle");
    const LineFeatureDef* d = nullptr;
    Colour colour = 0;
    std::string name;
    std::int32_t firstRow = 0, lastRow = 0;
    int style = 0;
    FeaturePoints block(6);
    bool ready = step([&] {
        std::int16_t index = c.layerStyleIndex(r);
        if (index < 1) index = 1;
        d = c.lineDef(index);
        if (d) {
            name = UCase(CutAtNullAndTrim(d->codeReference));
            colour = c.target ? ContrastColour(d->colour, c.target->BackColor(), false) : d->colour;
        }
        if (!FindFeatureGraphic(name, firstRow, lastRow)) style = LineStyleFromName(name);
        double cx = 0, cy = 0, z = 0;
        c.point(r.pointNumber, cx, cy, z);
        // A rotated plot page turns the circle's centre with the lines.
        cx += c.offsetX, cy += c.offsetY;
        turn(c, cx, cy);
        cx -= c.offsetX, cy -= c.offsetY;
        const double radius = r.figureSize / 2.0;
        const double xs[5] = {cx, cx + radius, cx, cx - radius, cx};
        const double ys[5] = {cy + radius, cy, cy - radius, cy, cy + radius};
        const double size = r.sizeY != 0 ? r.sizeY : 0.5;
        for (int k = 0; k < 5; ++k) block[static_cast<std::size_t>(k + 1)] = {xs[k], ys[k], size, r.sizeX};
        if (r.lengthDivisor > 0) {
            const double chord = Distance(xs[0], ys[0], xs[1], ys[1]);
            for (int k = 1; k <= 5; ++k) block[static_cast<std::size_t>(k)].unit = 4 * chord / r.lengthDivisor;
        }
    });
    if (!ready) return;
    const bool pattern = !(firstRow == 0 && lastRow == 0);
    std::optional<PrinterPenScope> printerPen;
    std::optional<PenStateGuard> pictureStyle;
    if (c.target) {
        pictureStyle.emplace(*c.target);
        if (!pattern) c.target->setDrawStyle(style);
    } else if (!pattern) {
        printerPen.emplace(style, colour, 1);
    }
    step([&] { DrawTangentArcLine(c.target, block, 5, firstRow, lastRow, colour); });
}

}  // namespace fluvanta::ground
