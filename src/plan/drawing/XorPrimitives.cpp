#include "plan/drawing/XorPrimitives.h"

#include <cmath>
#include <limits>

#include "common/drawing/DrawingTarget.h"
#include "common/geometry/PlaneGeometry.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta {

namespace {
constexpr Colour kBlack = 0;
constexpr Colour kRed = 0xFF;
constexpr Colour kGreenXorPrimitives = 0xFF00;
constexpr Colour kBlue = 0xFF0000;

void LineIfLong(Canvas& p, double x0, double y0, double x1, double y1, Colour c) {
    if (x0 == x1 && y0 == y1) return;
    p.Line(x0, y0, x1, y1, c);
}

// ForeColor, FillColor and FillStyle back at the end of a scope.
class FillGuard {
public:
    explicit FillGuard(Canvas& c) : c_(c), fill_(c.FillColor()), style_(c.FillStyle()) {}
    ~FillGuard() {
        c_.setFillColor(fill_);
        c_.setFillStyle(style_);
    }
    FillGuard(const FillGuard&) = delete;
    FillGuard& operator=(const FillGuard&) = delete;

private:
    Canvas& c_;
    Colour fill_;
    int style_;
};
}  // namespace

void XorDottedLinePair(Canvas& p, double x0, double y0, double x1, double y1, double x2, double y2) {
    DrawModeGuard mode(p, vbNotXorPen);
    const int style = p.DrawStyle();
    p.setDrawStyle(2);
    LineIfLong(p, x0, y0, x1, y1, kBlack);
    LineIfLong(p, x0, y0, x2, y2, kBlack);
    p.setDrawStyle(style);
}

void XorRubberBoxes(Canvas& p, bool two, double x0, double y0, double x1, double y1, double x2, double y2) {
    DrawModeGuard mode(p, vbNotXorPen);
    // One closed outline per box, so that each pixel is inverted once.
    p.Polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}, kBlack);
    if (two) p.Polyline({{x0, y0}, {x2, y0}, {x2, y2}, {x0, y2}, {x0, y0}}, kBlack);
}

void XorLassoPolygon(Canvas& p, std::span<const PlanXY> v) {
    IgnoringErrors([&] { XorPolygon(p, v, std::int32_t(v.size())); });
}

void DrawBox(Canvas& p, int drawMode, double offX, double offY, double x1, double y1, double x2, double y2, double x3,
             double y3, double x4, double y4) {
    if (x1 == x2 && y1 == y2) return;
    DrawModeGuard mode(p, drawMode);
    IgnoringErrors([&] {
        p.Polyline({{x1 - offX, y1 - offY},
                    {x2 - offX, y2 - offY},
                    {x3 - offX, y3 - offY},
                    {x4 - offX, y4 - offY},
                    {x1 - offX, y1 - offY}},
                   kBlack);
    });
}

RotatedBoxCorners RotatedBoxOf(double originX, double originY, double scale, double rotation, double plotWidth,
                               double plotHeight) {
    RotatedBoxCorners c;
    double b = HALF_PI - rotation;
    if (b < 0) b += TWO_PI;
    c.p[0] = {originX, originY};
    Polar(c.p[0].x, c.p[0].y, b, scale * plotWidth / 1000, c.p[1].x, c.p[1].y);
    b -= HALF_PI;
    if (b < 0) b += TWO_PI;
    Polar(c.p[1].x, c.p[1].y, b, scale * plotHeight / 1000, c.p[2].x, c.p[2].y);
    b -= HALF_PI;
    if (b < 0) b += TWO_PI;
    Polar(c.p[2].x, c.p[2].y, b, scale * plotWidth / 1000, c.p[3].x, c.p[3].y);
    return c;
}

void DrawRotatedBox(Canvas& p, double originX, double originY, double scale, double rotation, double plotWidth,
                    double plotHeight, bool force, bool store, int drawMode, double offX, double offY,
                    RotatedBoxCorners& stored) {
    if (p.Width() == 0 || p.Height() == 0) return;
    const RotatedBoxCorners c = RotatedBoxOf(originX, originY, scale, rotation, plotWidth, plotHeight);
    const bool changed = !(c == stored);
    if (store) stored = c;
    if (!(changed || force)) return;
    if (c.p[0].x == c.p[1].x && c.p[0].y == c.p[1].y) return;
    DrawBox(p, drawMode, offX, offY, c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y, c.p[3].x, c.p[3].y);
}

void DrawSectionLine(Canvas& p, double x1, double y1, double x2, double y2, double offX, double offY, double radius,
                     bool lineLast) {
    DrawModeGuard mode(p, vbNotXorPen);
    FillGuard fill(p);
    p.setFillStyle(0);
    if (!lineLast) GdiLineOrBox(&p, x1 - offX, y1 - offY, x2 - offX, y2 - offY, true, kBlack, false);
    p.setFillColor(kRed);
    GdiCircle(&p, x1, y1, radius, true, -1);
    p.setFillColor(kBlue);
    GdiCircle(&p, x2, y2, radius, true, -1);
    if (lineLast) GdiLineOrBox(&p, x1 - offX, y1 - offY, x2 - offX, y2 - offY, true, kBlack, false);
}

void WorldToPixel(double x, double y, const Canvas& p, std::int32_t& px, std::int32_t& py) {
    if (p.ScaleWidth() == 0 || p.ScaleHeight() == 0) return;
    const double u = (x - p.ScaleLeft()) * p.pixelWidth() / p.ScaleWidth();
    const double v = (p.ScaleTop() - y) * p.pixelHeight() / std::fabs(p.ScaleHeight());
    if (const auto r = TryCLng(u)) px = *r;
    if (const auto r = TryCLng(v)) py = *r;
}

namespace {
// ForeColor for the call, put back afterwards.
class PenColourScope {
public:
    PenColourScope(Canvas& c, std::int32_t colour) : c_(c), old_(c.ForeColor()) {
        if (colour != -1) c.setForeColor(colour);
    }
    ~PenColourScope() { c_.setForeColor(old_); }
    PenColourScope(const PenColourScope&) = delete;
    PenColourScope& operator=(const PenColourScope&) = delete;

private:
    Canvas& c_;
    Colour old_;
};

void DevicePoint(const Canvas& p, double x, double y, bool inWorld, double& px, double& py) {
    if (inWorld) {
        std::int32_t ix = 0, iy = 0;
        WorldToPixel(x, y, p, ix, iy);
        px = ix;
        py = iy;
    } else {
        px = RoundToPixel(x);
        py = RoundToPixel(y);
    }
}
}  // namespace

void GdiLineOrBox(Canvas* picture, double x1, double y1, double x2, double y2, bool inWorld, std::int32_t penColour,
                  bool box) {
    if (!picture) return;
    Canvas& p = *picture;
    PenColourScope colour(p, penColour);
    double ax, ay, bx, by;
    DevicePoint(p, x1, y1, inWorld, ax, ay);
    DevicePoint(p, x2, y2, inWorld, bx, by);
    if (box)
        p.rectangle(ax, ay, bx, by);
    else if (ax != bx || ay != by)
        p.polyline({{ax, ay}, {bx, by}});
}

void GdiCircle(Canvas* picture, double x, double y, double radius, bool inWorld, std::int32_t penColour) {
    if (!picture) return;
    Canvas& p = *picture;
    PenColourScope colour(p, penColour);
    double ax, ay, bx, by;
    DevicePoint(p, x - radius, y - radius, inWorld, ax, ay);
    DevicePoint(p, x + radius, y + radius, inWorld, bx, by);
    p.ellipse(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by));
}

}  // namespace fluvanta
