#include "common/drawing/PointMarkers.h"

#include <algorithm>
#include <cmath>

#include "common/drawing/DrawingTarget.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"

namespace fluvanta {

namespace {
// Markers this many pixels across or fewer are dots.
constexpr int kDotThreshold = 2;

int wholePixels(double v) { return std::max(1, int(RoundToPixel(v))); }

bool isFilledSquare(int kind) { return kind >= mkFilledSquare && kind <= mkFilledSquareLast; }

// The plan page: device pixels on the printer page with a printer pen.
void drawOnPlanPage(int kind, int z, int w, Colour colour, double x, double y) {
    Canvas& page = TargetCanvas(nullptr);
    PrinterPenScope pen(0, colour, w);
    const double px = RoundToPixel(x / PrinterTwipsPerPixelXOrRaise());
    const double py = RoundToPixel(y / PrinterTwipsPerPixelYOrRaise());
    if (2 * z < w || z <= kDotThreshold) {
        const double h = RoundToPixel(std::max(z, w) / 2.0);
        page.moveTo(px - h, py - h);
        page.lineTo(px + h, py - h);
        page.lineTo(px + h, py + h);
        page.lineTo(px - h, py + h);
        page.lineTo(px - h, py - h);
        return;
    }
    const int r = z / 2;
    const double left = px - r, right = px + r, bottom = py + r, top = py - r;
    if (isFilledSquare(kind) || kind == mkFilledCircle) {
        Region region;
        if (kind == mkFilledCircle) {
            // One pixel inside the square on every side, so the disc is
            // round (the box from (left + 1, bottom + 1) to (right - 1,
            // top - 1) was two pixels taller than wide on a page whose y
            // runs down).
            region.kind = Region::Ellipse;
            region.points = {{left + 1, top + 1}, {right - 1, bottom - 1}};
        } else {
            region.kind = Region::Polygon;
            region.rule = FillRule::Alternate;
            region.points = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        }
        SavedDC saved(page);
        page.setClip(region);
        page.fillRegion(region, Brush::solid(colour));
        return;
    }
    switch (kind) {
        case mkDiagonalCross:
            page.moveTo(left, bottom);
            page.lineTo(right, top);
            page.moveTo(left, top);
            page.lineTo(right, bottom);
            break;
        case mkCross:
            page.moveTo(left, py);
            page.lineTo(right, py);
            page.moveTo(px, bottom);
            page.lineTo(px, top);
            break;
        case mkSquare:
            page.moveTo(left, bottom);
            page.lineTo(right, bottom);
            page.lineTo(right, top);
            page.lineTo(left, top);
            page.lineTo(left, bottom);
            break;
        case mkCircle:
        case mkCircleWithDot:
            page.arc(left, top, right, bottom, px, bottom, px, bottom);
            if (kind == mkCircleWithDot) {
                page.moveTo(px, py);
                page.lineTo(px, py);
            }
            break;
        default: break;
    }
}

// A picture, or the printer page in its own scale.
void drawInUserUnits(Canvas& c, bool printer, int kind, float size, int z, int w, Colour colour, double x,
                     double y) {
    PenStateGuard saved(c);
    IgnoringErrors([&] {
        c.setDrawWidth(w);
        c.setDrawStyle(0);
        if (2 * z < w || z <= kDotThreshold) {
            c.setDrawWidth(std::max(z, w));
            c.PSet(x, y, colour);
            return;
        }
        if (c.Width() == 0 || c.Height() == 0) raiseError(err::DivisionByZero);
        const double s = size * 56693.0 * c.ScaleWidth() / (1000.0 * c.Width());
        const double h = s / 2;
        const double v = printer ? h : std::fabs(size * 56693.0 * c.ScaleHeight() / (2000.0 * c.Height()));
        c.setCurrentX(x);
        c.setCurrentY(y);
        if (isFilledSquare(kind)) {
            c.Line(x - h, y - v, x + h, y + v, colour, LineKind::FilledBox);
            return;
        }
        switch (kind) {
            case mkFilledCircle:
                c.setFillColor(colour);
                c.setFillStyle(0);
                c.Circle(x, y, h, colour);
                c.setFillStyle(1);
                break;
            case mkDiagonalCross:
                c.Line(x - h, y - v, x + h, y + v, colour);
                c.Line(x - h, y + v, x + h, y - v, colour);
                break;
            case mkCross:
                c.Line(x - h, y, x + h, y, colour);
                c.Line(x, y - v, x, y + v, colour);
                break;
            case mkSquare: c.Line(x - h, y - v, x + h, y + v, colour, LineKind::Box); break;
            case mkCircle:
            case mkCircleWithDot:
                c.Circle(x, y, h, colour);
                if (kind == mkCircleWithDot) {
                    c.setDrawWidth(1);
                    c.PSet(x, y, colour);
                }
                break;
            default: break;
        }
    });
}
}  // namespace

void DrawPointMarker(Canvas* target, int kind, float size, float penWidth, Colour colour, double x, double y) {
    IgnoringErrors([&] {
        const bool printer = target == nullptr;
        double pixelsPerMm;
        if (printer)
            pixelsPerMm = gPrinterTwipsPerPixelX > 0 ? 56693.0 / 1000.0 / gPrinterTwipsPerPixelX : 1;
        else
            pixelsPerMm = 56693.0 / 1000.0 / target->TwipsPerPixelX();
        const int w = wholePixels(penWidth * pixelsPerMm);
        const int z = wholePixels(size * pixelsPerMm);
        if (printer && gPrintingPlan)
            drawOnPlanPage(kind, z, w, colour, x, y);
        else
            drawInUserUnits(TargetCanvas(target), printer, kind, size, z, w, colour, x, y);
    });
}

}  // namespace fluvanta
