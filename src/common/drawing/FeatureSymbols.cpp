#include "common/drawing/FeatureSymbols.h"

#include <cmath>

#include "common/drawing/DrawingTarget.h"
#include "common/drawing/PlotTransforms.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"

namespace fluvanta {

namespace {
// A graphic with no width or height is scaled as if it were this wide.
constexpr double kFlatGraphic = 0.001;

double reference(int mode, double lo, double hi) {
    switch (mode) {
        case kRefMin: return lo;
        case kRefMax: return hi;
        case kRefMiddle: return (lo + hi) / 2;
        default: return 0;
    }
}

int lastUsableRow(const FeatureGraphicTable& graphic, int lastRow) {
    const int upper = int(graphic.size()) - 1;
    return lastRow < upper ? lastRow : upper;
}

double roundTo5(double v) { return RoundToPixel(v * 1e5) / 1e5; }
}  // namespace

void FitFeatureRows(const FeatureGraphicTable& graphic, int firstRow, int lastRow, int xRefMode, int yRefMode,
                    float boxWidth, float boxHeight, int fitMode, FeatureFit& fit) {
    float minX = 1e20f, maxX = -1e20f, minY = 1e20f, maxY = -1e20f;
    const int last = lastUsableRow(graphic, lastRow);
    for (int i = firstRow < 0 ? 0 : firstRow; i <= last; ++i) {
        const auto& r = graphic[std::size_t(i)];
        for (float v : {r[0], r[2]}) {
            if (v < minX) minX = v;
            if (v > maxX) maxX = v;
        }
        for (float v : {r[1], r[3]}) {
            if (v < minY) minY = v;
            if (v > maxY) maxY = v;
        }
    }
    // An empty run keeps the markers exactly (1e20 is not a float).
    fit.minX = minX == 1e20f ? 1e20 : minX;
    fit.maxX = maxX == -1e20f ? -1e20 : maxX;
    fit.minY = minY == 1e20f ? 1e20 : minY;
    fit.maxY = maxY == -1e20f ? -1e20 : maxY;
    fit.refX = reference(xRefMode, fit.minX, fit.maxX);
    fit.refY = reference(yRefMode, fit.minY, fit.maxY);

    double bw = boxWidth, bh = boxHeight;
    const double gw = fit.maxX - fit.minX, gh = fit.maxY - fit.minY;
    if (bw == 0 && bh == 0) return;
    if (bw == 0 || bh == 0) {
        if (gw == 0 || gh == 0) return;
        if (bw == 0)
            bw = gw * bh / gh;
        else
            bh = gh * bw / gw;
    }
    fit.scaleX = bw / (gw != 0 ? gw : kFlatGraphic);
    fit.scaleY = bh / (gh != 0 ? gh : kFlatGraphic);
    switch (fitMode) {
        case kFitToWidth: fit.scaleY = fit.scaleX; break;
        case kFitToHeight: fit.scaleX = fit.scaleY; break;
        case kFitByShape:
            if (gh >= gw && bh != 0)
                fit.scaleX = fit.scaleY;
            else
                fit.scaleY = fit.scaleX;
            break;
        default: break;
    }
}

void GetArrayRangeExtents(const FeatureGraphicTable& graphic, int firstRow, int lastRow, int xRefMode,
                          int yRefMode, float boxWidth, float boxHeight, int fitMode, double& refX, double& refY,
                          double& scaleX, double& scaleY, double& minX, double& maxX) {
    FeatureFit fit;
    fit.scaleX = scaleX;
    fit.scaleY = scaleY;
    FitFeatureRows(graphic, firstRow, lastRow, xRefMode, yRefMode, boxWidth, boxHeight, fitMode, fit);
    refX = fit.refX;
    refY = fit.refY;
    scaleX = fit.scaleX;
    scaleY = fit.scaleY;
    minX = fit.minX;
    maxX = fit.maxX;
}

void DrawFeature(Canvas* target, const FeatureGraphicTable& graphic, int firstRow, int lastRow, double x, double y,
                 int xRefMode, int yRefMode, float boxWidth, float boxHeight, int fitMode, Colour colour,
                 float angle, double trimLeft, double trimRight, bool direct) {
    if (gPrintingFeatures) colour = RGB(192, 192, 192);
    ErrorTrap trap([](const RuntimeError& e) {
        if (e.number() == err::Overflow) return int(ErrorAnswer::Next);
        return AskDrawingErrorHandler(e, "Drawing Feature");
    });

    FeatureFit fit;
    trap.step([&] { FitFeatureRows(graphic, firstRow, lastRow, xRefMode, yRefMode, boxWidth, boxHeight, fitMode, fit); });
    if (trap.left() || fit.scaleX <= 0 || fit.scaleY <= 0) return;

    const bool trimming = trimLeft > 0 || trimRight > 0;
    double Lx = 0, Rx = 0;
    if (trimming) {
        Lx = (fit.minX - fit.refX) * fit.scaleX + x + roundTo5(trimLeft);
        Rx = (fit.maxX - fit.refX) * fit.scaleX + x - roundTo5(trimRight);
    }
    const int last = lastUsableRow(graphic, lastRow);
    for (int i = firstRow < 0 ? 0 : firstRow; i <= last && !trap.left(); ++i) {
        const auto& r = graphic[std::size_t(i)];
        double X1 = (r[0] - fit.refX) * fit.scaleX + x;
        double Y1 = (r[1] - fit.refY) * fit.scaleY + y;
        double X2 = (r[2] - fit.refX) * fit.scaleX + x;
        double Y2 = (r[3] - fit.refY) * fit.scaleY + y;
        if (trimming) {
            double m = 0, c = 0;
            CALCSLOPEANDINTERCEPT(X1, Y1, X2, Y2, m, c);
            if ((X1 < Lx && X2 < Lx) || (X1 > Rx && X2 > Rx)) continue;
            if (X1 < Lx) { X1 = Lx; Y1 = Lx * m + c; }
            if (X1 > Rx) { X1 = Rx; Y1 = Rx * m + c; }
            if (X2 < Lx) { X2 = Lx; Y2 = Lx * m + c; }
            if (X2 > Rx) { X2 = Rx; Y2 = Rx * m + c; }
        }
        if (angle != 0) {
            double a = 0, b = 0;
            ROTATEXYAROUNDAB(X1, Y1, angle, x, y, a, b);
            X1 = a;
            Y1 = b;
            ROTATEXYAROUNDAB(X2, Y2, angle, x, y, a, b);
            X2 = a;
            Y2 = b;
        }
        trap.step([&] {
            if (target) {
                target->Line(X1, Y1, X2, Y2, colour);
            } else if (direct) {
                PrinterLine(float(WorldToPlotX(X1)), float(WorldToPlotY(gDrawOriginY - Y1)),
                            float(WorldToPlotX(X2)), float(WorldToPlotY(gDrawOriginY - Y2)), colour, false);
            } else {
                double ox1, oy1, ox2, oy2, t1, t2;
                if (LINEINTERSECTSBOX(gPrintBoxX1, gPrintBoxY1, gPrintBoxX2, gPrintBoxY2, X1, Y1, X2, Y2, ox1, oy1,
                                      ox2, oy2, t1, t2))
                    PrinterLine(float(WorldToPlotX(ox1)), float(WorldToPlotY(oy1)), float(WorldToPlotX(ox2)),
                                float(WorldToPlotY(oy2)), colour, false);
            }
        });
    }
}

}  // namespace fluvanta
