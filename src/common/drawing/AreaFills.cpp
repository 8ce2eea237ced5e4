#include "common/drawing/AreaFills.h"

#include <cmath>

#include "common/drawing/DrawingTarget.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "platform/printer/Printer.h"

namespace fluvanta {

namespace {
// One pass of the clipper against the directed edge (ax, ay)-(bx, by);
// `horizontal` edges compare y with c, vertical ones x.
void clipPass(const std::vector<double>& inX, const std::vector<double>& inY, std::vector<double>& outX,
              std::vector<double>& outY, double ax, double ay, double bx, double by, bool horizontal) {
    outX.clear();
    outY.clear();
    const double c = horizontal ? ay : ax;
    auto coord = [&](std::size_t j) { return horizontal ? inY[j] : inX[j]; };
    // A vertex on the clip line is inside: it is kept as it is, and a side
    // that only touches the line does not cross it.
    auto inside = [&](std::size_t j) {
        return FNRIGHTOF(ax, ay, bx, by, inX[j], inY[j]) || coord(j) == c;
    };
    auto crosses = [&](double prev, double cur) { return (prev < c && cur > c) || (prev > c && cur < c); };
    auto addCrossing = [&](std::size_t from, std::size_t to) {
        double x = 0, y = 0;
        bool found = false;
        IntersectBySlopes(inX[from], inY[from], inX[to], inY[to], ax, ay, bx, by, x, y, found);
        outX.push_back(x);
        outY.push_back(y);
    };
    const std::size_t m = inX.size();
    for (std::size_t j = 0; j < m; ++j) {
        if (j > 0 && crosses(coord(j - 1), coord(j))) addCrossing(j - 1, j);
        if (inside(j)) {
            outX.push_back(inX[j]);
            outY.push_back(inY[j]);
        }
    }
    if (!outX.empty() && m > 0 && crosses(coord(m - 1), coord(0))) addCrossing(0, m - 1);
}

// An element of a point array; a subscript outside it is run-time error 9.
double pointAt(const std::vector<double>& v, int i) {
    if (i < 0 || std::size_t(i) >= v.size()) raiseError(err::SubscriptOutOfRange);
    return v[std::size_t(i)];
}

double fixToward0(double v) { return std::trunc(v); }
double signOf(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
}  // namespace

void ClipPolygonToRectangle(const std::vector<double>& xs, const std::vector<double>& ys, int first, int last,
                            std::vector<double>& outXs, std::vector<double>& outYs, double minX, double minY,
                            double maxX, double maxY) {
    std::vector<double> wx, wy;
    for (int i = first; i <= last; ++i) {
        wx.push_back(pointAt(xs, i));
        wy.push_back(pointAt(ys, i));
    }
    // The edges run clockwise (y up), so inside is on their right.
    clipPass(wx, wy, outXs, outYs, minX, maxY, maxX, maxY, true);
    wx.swap(outXs);
    wy.swap(outYs);
    clipPass(wx, wy, outXs, outYs, maxX, maxY, maxX, minY, false);
    wx.swap(outXs);
    wy.swap(outYs);
    clipPass(wx, wy, outXs, outYs, maxX, minY, minX, minY, true);
    wx.swap(outXs);
    wy.swap(outYs);
    clipPass(wx, wy, outXs, outYs, minX, minY, minX, maxY, false);
}

void FillPolygon(Canvas* box, const std::vector<double>& xs, const std::vector<double>& ys, int first, int last,
                 Colour outlineColour, Colour fillColour, bool fill, double minX, double minY, double maxX,
                 double maxY, int hatchStyle, bool noOutline, bool skipDrawing) {
    if (last < first || skipDrawing) return;
    const bool printer = box == nullptr;
    const bool plan = printer && gPrintingPlan;
    const Colour outline = ResolveColour(outlineColour);
    const Colour brushColour = ResolveColour(fillColour);

    std::vector<double> cx, cy;
    IgnoringErrors([&] { ClipPolygonToRectangle(xs, ys, first, last, cx, cy, minX, minY, maxX, maxY); });
    const std::size_t count = cx.size();
    if (count == 0) return;

    IgnoringErrors([&] {
        Canvas& c = TargetCanvas(box);
        if (fill) {
            // Units per device pixel on each axis, and the y direction.
            double fx, fy, sy = 1;
            if (plan) {
                fx = PrinterTwipsPerPixelXOrRaise();
                fy = PrinterTwipsPerPixelYOrRaise();
            } else if (printer) {
                if (gPageWidth == 0 || gPageHeight == 0) raiseError(err::DivisionByZero);
                fx = c.ScaleWidth() * gPrinterTwipsPerPixelX / gPageWidth;
                fy = std::fabs(c.ScaleHeight() * gPrinterTwipsPerPixelY / gPageHeight);
                sy = signOf(c.ScaleHeight());
            } else {
                fx = c.ScaleWidth() * c.TwipsPerPixelX() / c.Width();
                fy = std::fabs(c.ScaleHeight() * c.TwipsPerPixelY() / c.Height());
                sy = signOf(c.ScaleHeight());
            }
            if (fx == 0 || fy == 0) raiseError(err::DivisionByZero);
            Region region;
            region.rule = FillRule::Alternate;
            for (std::size_t i = 0; i < count; ++i) {
                if (plan)
                    region.points.push_back({fixToward0(cx[i] / fx), fixToward0(cy[i] / fy)});
                else
                    region.points.push_back({fixToward0((cx[i] - c.ScaleLeft()) / fx),
                                             sy * fixToward0((cy[i] - c.ScaleTop()) / fy)});
            }
            const Brush brush =
                hatchStyle < 0 ? Brush::solid(brushColour) : Brush::hatched(hatchStyle, brushColour);
            SavedDC saved(c);
            if (printer || hatchStyle >= 0) c.setBkMode(1);
            c.setClip(region);
            c.fillRegion(region, brush);
        }
    });

    if (noOutline) return;
    auto segment = [&](std::size_t k, auto&& draw) {
        const std::size_t next = k + 1 < count ? k + 1 : 0;
        IgnoringErrors([&] { draw(cx[k], cy[k], cx[next], cy[next]); });
    };
    if (plan) {
        std::optional<PrinterPenScope> pen;
        IgnoringErrors([&] { pen.emplace(std::nullopt, outline, 1, 0); });
        for (std::size_t k = 0; k < count; ++k)
            segment(k, [&](double x1, double y1, double x2, double y2) {
                PrinterLine(float(x1), float(y1), float(x2), float(y2), outline, false);
            });
        return;
    }
    IgnoringErrors([&] {
        Canvas& c = TargetCanvas(box);
        for (std::size_t k = 0; k < count; ++k)
            segment(k, [&](double x1, double y1, double x2, double y2) {
                if (printer)
                    c.Line(float(x1), float(y1), float(x2), float(y2), outline);
                else
                    c.Line(x1, y1, x2, y2, outline);
            });
    });
}

void FillArea(Canvas* box, double originX, double originY, const std::vector<double>& xs,
              const std::vector<double>& ys, int first, int last, Colour outlineColour, Colour fillColour) {
    const int n = last - first;
    if (n < 0) return;
    const bool printer = box == nullptr;
    ErrorTrap trap([](const RuntimeError& e) { return AskDrawingErrorHandler(e, "Filling an Area"); });

    Canvas* c = nullptr;
    double fx = 1, fy = 1;
    trap.step([&] {
        c = &TargetCanvas(box);
        if (printer) {
            fx = CurrentPrinter().TwipsPerPixelX();
            fy = CurrentPrinter().TwipsPerPixelY();
        } else {
            fx = std::fabs(c->ScaleWidth() * c->TwipsPerPixelX() / c->Width());
            fy = std::fabs(c->ScaleHeight() * c->TwipsPerPixelY() / c->Height());
        }
        if (fx == 0 || fy == 0 || !std::isfinite(fx) || !std::isfinite(fy)) raiseError(err::DivisionByZero);
    });
    if (trap.left() || !c) return;

    Region region;
    region.rule = FillRule::Winding;
    const bool outline = outlineColour != fillColour;
    for (int i = 0; i <= n && !trap.left(); ++i) {
        const int p = first + i;
        const int q = i < n ? first + i + 1 : first;
        trap.step([&] {
            const double x = pointAt(xs, p), y = pointAt(ys, p);
            if (printer)
                region.points.push_back({RoundToPixel((x - originX) / fx), RoundToPixel((y - originY) / fy)});
            else
                region.points.push_back({RoundToPixel((x - c->ScaleLeft() - originX) / fx),
                                         RoundToPixel(signOf(c->ScaleHeight()) * (y - c->ScaleTop() - originY) / fy)});
        });
        if (!outline) continue;
        trap.step([&] {
            const double x1 = pointAt(xs, p), y1 = pointAt(ys, p), x2 = pointAt(xs, q), y2 = pointAt(ys, q);
            if (printer) {
                const double l = c->ScaleLeft(), t = c->ScaleTop();
                PrinterLine(float(x1 - l), float(y1 - t), float(x2 - l), float(y2 - t), outlineColour, false);
            } else {
                c->Line(x1 - originX, y1 - originY, x2 - originX, y2 - originY, outlineColour);
            }
        });
    }
    if (trap.left()) return;
    trap.step([&] { c->fillRegion(region, Brush::solid(ResolveColour(fillColour))); });
}

}  // namespace fluvanta
