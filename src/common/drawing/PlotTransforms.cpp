#include "common/drawing/PlotTransforms.h"

#include <cmath>

#include "common/drawing/DrawingTarget.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"

namespace fluvanta {

namespace {
// The barbs stand 157.5 degrees from the direction of the arrow.
constexpr double kBarbAngle = PI - PI / 8;
}  // namespace

double WorldToPlotX(double x) { return (x - gDrawOriginX) * gDrawScale; }
double WorldToPlotY(double y) { return (gDrawOriginY - y) * gDrawScale; }

void DistanceToPixels(Canvas* target, double dx, double dy, double& outX, double& outY) {
    if (gDrawScale == 0) gDrawScale = 1;
    float rx, ry;
    if (!target) {
        rx = float(gPrinterTwipsPerPixelX / gDrawScale);
        ry = float(gPrinterTwipsPerPixelY / gDrawScale);
    } else {
        if (target->Width() == 0 || target->Height() == 0) raiseError(err::DivisionByZero);
        rx = float(target->TwipsPerPixelX() * target->ScaleWidth() / target->Width());
        ry = float(target->TwipsPerPixelY() * target->ScaleHeight() / target->Height());
    }
    outX = rx != 0 ? std::fabs(dx / rx) : kNoPixelRatio;
    outY = ry != 0 ? std::fabs(dy / ry) : kNoPixelRatio;
}

void LineExtentToPixels(Canvas* target, double x1, double y1, double x2, double y2, double& outWidth,
                        double& outHeight) {
    DistanceToPixels(target, x2 - x1, y2 - y1, outWidth, outHeight);
}

void DrawArrowHead(Canvas* target, int style, float size, float penWidth, double direction, double x, double y,
                   Colour colour) {
    double b1 = direction - kBarbAngle;
    if (b1 < 0) b1 += TWO_PI;
    double b2 = direction + kBarbAngle;
    if (b2 > TWO_PI) b2 -= TWO_PI;
    const bool draws = style == kArrowOpen || style == kArrowClosed;

    if (!target && gPrintingPlan) {
        IgnoringErrors([&] {
            const int w = MillimetresToPixels(penWidth, PrinterTwipsPerPixelXOrRaise());
            PrinterPenScope pen(0, colour, w);
            if (!draws) return;
            // Tip and barbs in plot twips; the barbs are millimetres on paper.
            const double L = MillimetresToTwips(size);
            const double tx = WorldToPlotX(x), ty = WorldToPlotY(y);
            const double p1x = tx + L * std::sin(b1), p1y = ty - L * std::cos(b1);
            const double p2x = tx + L * std::sin(b2), p2y = ty - L * std::cos(b2);
            PrinterLine(float(tx), float(ty), float(p1x), float(p1y), colour);
            PrinterLine(float(tx), float(ty), float(p2x), float(p2y), colour);
            if (style == kArrowClosed) PrinterLine(float(p1x), float(p1y), float(p2x), float(p2y), colour);
        });
        return;
    }

    IgnoringErrors([&] {
        Canvas& c = TargetCanvas(target);
        PenStateGuard saved(c);
        IgnoringErrors([&] {
            c.setDrawWidth(MillimetresToPixels(penWidth, c.TwipsPerPixelX()));
            c.setDrawStyle(0);
            if (c.Width() == 0) raiseError(err::DivisionByZero);
            const double L = size * 56693.0 * c.ScaleWidth() / (1000.0 * c.Width());
            double p1x, p1y, p2x, p2y;
            Polar(x, y, b1, L, p1x, p1y);
            Polar(x, y, b2, L, p2x, p2y);
            c.setCurrentX(x);
            c.setCurrentY(y);
            if (!draws) return;
            c.Line(x, y, p1x, p1y, colour);
            c.Line(x, y, p2x, p2y, colour);
            if (style == kArrowClosed) c.Line(p1x, p1y, p2x, p2y, colour);
        });
    });
}

}  // namespace fluvanta
