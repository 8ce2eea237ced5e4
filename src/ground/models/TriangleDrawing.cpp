#include "ground/models/TriangleDrawing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/ErrorHandler.h"
#include "common/drawing/AreaFills.h"
#include "common/drawing/DrawingTarget.h"
#include "common/drawing/PlotTransforms.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PrintingState.h"
#include "ground/models/TriangleLocator.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

std::uint32_t argb(Colour c) {
    const std::uint32_t rgb = ResolveColour(c);
    return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

// Triangles of a few pixels, drawn into one image of the picture's size and
// painted in one go: one primitive for any number of them.
class PixelSheet {
public:
    explicit PixelSheet(Canvas& c) : canvas_(c), w_(c.pixelWidth()), h_(c.pixelHeight()) {}

    void put(int x, int y, std::uint32_t colour) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        pixels()[static_cast<std::size_t>(y) * w_ + static_cast<std::size_t>(x)] = colour;
    }
    // The pixels whose centres lie in the triangle (device coordinates).
    void fill(const double* px, const double* py, std::uint32_t colour) {
        const int x0 = static_cast<int>(std::floor(std::min({px[0], px[1], px[2]})));
        const int x1 = static_cast<int>(std::ceil(std::max({px[0], px[1], px[2]})));
        const int y0 = static_cast<int>(std::floor(std::min({py[0], py[1], py[2]})));
        const int y1 = static_cast<int>(std::ceil(std::max({py[0], py[1], py[2]})));
        const double area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
        bool any = false;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double cx = x + 0.5, cy = y + 0.5;
                bool inside = true;
                for (int k = 0; k < 3 && inside; ++k) {
                    const int j = (k + 1) % 3;
                    const double e = (px[j] - px[k]) * (cy - py[k]) - (py[j] - py[k]) * (cx - px[k]);
                    inside = area >= 0 ? e >= 0 : e <= 0;
                }
                if (inside) {
                    put(x, y, colour);
                    any = true;
                }
            }
        // A sliver that covers no pixel centre still shows.
        if (!any) put(static_cast<int>(std::floor(px[0])), static_cast<int>(std::floor(py[0])), colour);
    }
    void line(double ax, double ay, double bx, double by, std::uint32_t colour) {
        int x = static_cast<int>(std::floor(ax)), y = static_cast<int>(std::floor(ay));
        const int xe = static_cast<int>(std::floor(bx)), ye = static_cast<int>(std::floor(by));
        const int dx = std::abs(xe - x), dy = -std::abs(ye - y), sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
        int err = dx + dy;
        for (int guard = 0; guard < 64; ++guard) {
            put(x, y, colour);
            if (x == xe && y == ye) break;
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x += sx;
            if (e2 <= dx) err += dx, y += sy;
        }
    }
    void paint() {
        if (picture_) canvas_.stretchPicture(picture_, 0, 0, w_, h_, false);
    }

private:
    std::vector<std::uint32_t>& pixels() {
        if (!picture_) {
            picture_ = std::make_shared<Picture>();
            picture_->width = w_;
            picture_->height = h_;
            picture_->pixels.assign(static_cast<std::size_t>(w_) * h_, 0u);
        }
        return picture_->pixels;
    }
    Canvas& canvas_;
    int w_, h_;
    std::shared_ptr<Picture> picture_;
};

// A triangle no wider or taller than this many device pixels is drawn into
// the pixel sheet: at that size hatches and dashes cannot be told apart.
constexpr double kSmallTrianglePixels = 4;

}  // namespace

void GetTriangleCoordinates(const SplitArray<TriSlots>& Tri, const SplitArray<double>& X,
                            const SplitArray<double>& Y, std::int32_t n, double& x1, double& y1, double& x2,
                            double& y2, double& x3, double& y3) {
    if (n <= 0 || BlockOf(n) > Tri.lastBlock()) return;
    for (;;) {
        try {
            const TriSlots& v = Tri[n];
            const double a1 = X[v[0]], b1 = Y[v[0]], a2 = X[v[1]], b2 = Y[v[1]], a3 = X[v[2]], b3 = Y[v[2]];
            x1 = a1, y1 = b1, x2 = a2, y2 = b2, x3 = a3, y3 = b3;
            return;
        } catch (const RuntimeError& e) {
            if (toErrorAnswer(HandleError(e, "Getting Triangle Coordinates")) != ErrorAnswer::Retry) return;
        }
    }
}

void DrawTriangleEdges(Canvas* picture, double x1, double y1, double x2, double y2, double x3, double y3,
                       Colour colour) {
    if (!picture) return;
    IgnoringErrors([&] { picture->Line(x1, y1, x2, y2, colour); });
    IgnoringErrors([&] { picture->Line(x2, y2, x3, y3, colour); });
    IgnoringErrors([&] { picture->Line(x3, y3, x1, y1, colour); });
}

void FillTriangle(Canvas* target, double x1, double y1, double x2, double y2, double x3, double y3,
                  Colour outlineColour, Colour fillColour, int hatch, bool fill, bool noOutline) {
    if (noOutline && !fill) return;
    std::vector<double> xs{x1, x2, x3}, ys{y1, y2, y3};
    double minX, minY, maxX, maxY;
    if (target) {
        minX = target->ScaleLeft();
        maxX = target->ScaleLeft() + target->ScaleWidth();
        minY = target->ScaleTop() + target->ScaleHeight();
        maxY = target->ScaleTop();
    } else {
        for (int i = 0; i < 3; ++i) {
            xs[i] = WorldToPlotX(xs[i]);
            ys[i] = WorldToPlotY(ys[i]);
        }
        minX = WorldToPlotX(gPrintBoxX1);
        minY = WorldToPlotY(gPrintBoxY2);
        maxX = WorldToPlotX(gPrintBoxX2);
        maxY = WorldToPlotY(gPrintBoxY1);
    }
    if (minX > maxX) std::swap(minX, maxX);
    if (minY > maxY) std::swap(minY, maxY);
    try {
        FillPolygon(target, xs, ys, 0, 2, outlineColour, fillColour, fill, minX, minY, maxX, maxY, hatch,
                    noOutline, false);
    } catch (const RuntimeError& e) {
        if (e.number() != err::Overflow) throw;
    }
}

void DrawTriangles(Canvas* target, std::span<const TriSlots> Tri, std::span<const std::int16_t> flags,
                   std::span<const std::int16_t> layers, std::int32_t first, std::int32_t last,
                   std::span<const double> X, std::span<const double> Y, Colour outlineColour,
                   const SurfaceStyles& styles, bool showSurface, bool showTriangles, double rotateX,
                   double rotateY, const TriangleLocator* locator) {
    if (last == 0) return;
    Canvas* picture = target;
    std::optional<PenStateGuard> pen;
    if (picture) {
        pen.emplace(*picture);
        picture->setDrawWidth(1);
        picture->setDrawStyle(0);
    }
    double vx1, vy1, vx2, vy2;
    if (picture) {
        vx1 = picture->ScaleLeft();
        vx2 = picture->ScaleLeft() + picture->ScaleWidth();
        vy1 = picture->ScaleTop() - std::fabs(picture->ScaleHeight());
        vy2 = picture->ScaleTop();
        if (vx1 > vx2) std::swap(vx1, vx2);
    } else {
        vx1 = gPrintBoxX1;
        vy1 = gPrintBoxY1;
        vx2 = gPrintBoxX2;
        vy2 = gPrintBoxY2;
    }
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(Tri.size()) - 1);
    const bool rotated = gFeatureDrawRotation != 0;

    // Which triangles to look at: those of the view's cells when an index is
    // at hand, else all of first..last.
    std::vector<std::int32_t> inView;
    const bool useIndex = locator && locator->built() && !rotated && picture;
    if (useIndex) locator->trianglesInBox(vx1, vy1, vx2, vy2, inView);
    std::size_t cursor = 0;
    std::int32_t i = first - 1;
    auto nextTriangle = [&]() -> bool {
        if (!useIndex) return ++i <= last;
        while (cursor < inView.size() && inView[cursor] < first) ++cursor;
        if (cursor >= inView.size() || inView[cursor] > last) return false;
        i = inView[cursor++];
        return true;
    };

    std::optional<PixelSheet> sheet;
    if (picture) sheet.emplace(*picture);
    const std::uint32_t outlinePixel = argb(outlineColour);

    while (nextTriangle()) {
        for (;;) {
            try {
                if (static_cast<std::size_t>(i) >= flags.size() || static_cast<std::size_t>(i) >= layers.size())
                    raiseError(err::SubscriptOutOfRange);
                const std::int16_t s = layers[static_cast<std::size_t>(i)];
                if (s < 0 || s > 255) raiseError(err::SubscriptOutOfRange);
                const Colour fillColour = styles.fillColour[static_cast<std::size_t>(s)];
                const int hatch = styles.hatch[static_cast<std::size_t>(s)];
                if (showTriangles && picture) {
                    picture->setDrawWidth(1);
                    picture->setDrawStyle(1);
                }
                const TriSlots& v = Tri[static_cast<std::size_t>(i)];
                if (flags[static_cast<std::size_t>(i)] == 0) break;
                double cx[3], cy[3];
                for (int k = 0; k < 3; ++k) {
                    if (v[k] < 0 || static_cast<std::size_t>(v[k]) >= X.size() ||
                        static_cast<std::size_t>(v[k]) >= Y.size())
                        raiseError(err::SubscriptOutOfRange);
                    cx[k] = X[static_cast<std::size_t>(v[k])];
                    cy[k] = Y[static_cast<std::size_t>(v[k])];
                    if (rotated)
                        ROTATEXYCLOCKWISEAROUNDAB(cx[k], cy[k], gFeatureDrawRotation, rotateX, rotateY, cx[k], cy[k]);
                }
                if (!TRIANGLEINBOX(cx[0], cy[0], cx[1], cy[1], cx[2], cy[2], vx1, vy1, vx2, vy2)) break;
                if (sheet) {
                    double dx[3], dy[3];
                    for (int k = 0; k < 3; ++k) {
                        dx[k] = picture->toDeviceX(cx[k]);
                        dy[k] = picture->toDeviceY(cy[k]);
                    }
                    const double wide = std::max({dx[0], dx[1], dx[2]}) - std::min({dx[0], dx[1], dx[2]});
                    const double tall = std::max({dy[0], dy[1], dy[2]}) - std::min({dy[0], dy[1], dy[2]});
                    if (wide <= kSmallTrianglePixels && tall <= kSmallTrianglePixels) {
                        if (showSurface) sheet->fill(dx, dy, argb(fillColour));
                        if (showTriangles)
                            for (int k = 0; k < 3; ++k)
                                sheet->line(dx[k], dy[k], dx[(k + 1) % 3], dy[(k + 1) % 3], outlinePixel);
                        break;
                    }
                }
                FillTriangle(target, cx[0], cy[0], cx[1], cy[1], cx[2], cy[2], outlineColour, fillColour, hatch,
                             showSurface, !showTriangles);
                break;
            } catch (const RuntimeError& e) {
                const ErrorAnswer a = toErrorAnswer(HandleError(e, "Drawing Triangles"));
                if (a == ErrorAnswer::Retry) continue;
                if (a == ErrorAnswer::Leave) {
                    if (sheet) sheet->paint();
                    return;
                }
                break;
            }
        }
    }
    if (sheet) sheet->paint();
}

void DrawTrianglesSnapshot(Canvas& picture, std::span<const double> X, std::span<const double> Y,
                           std::span<const TriSlots> Tri, std::span<const TriSlots> Adj,
                           std::span<const std::int16_t> flags, std::int32_t count, Colour colour) {
    BusyCursor busy;
    DrawModeGuard mode(picture, vbCopyPen);
    const double bx1 = picture.ScaleLeft(), by1 = picture.ScaleTop() + picture.ScaleHeight();
    const double bx2 = picture.ScaleLeft() + picture.ScaleWidth(), by2 = picture.ScaleTop();
    std::vector<char> done(static_cast<std::size_t>(std::max(count, 0)) + 1, 0);
    for (std::int32_t i = 1; i <= count; ++i) {
        if (static_cast<std::size_t>(i) >= Tri.size() || static_cast<std::size_t>(i) >= Adj.size() ||
            static_cast<std::size_t>(i) >= flags.size())
            raiseError(err::SubscriptOutOfRange);
        if (flags[static_cast<std::size_t>(i)] == 0) continue;
        const TriSlots& v = Tri[static_cast<std::size_t>(i)];
        const TriSlots& n = Adj[static_cast<std::size_t>(i)];
        for (int j = 0; j < 3; ++j) {
            if (n[j] < 0 || n[j] > count) raiseError(err::SubscriptOutOfRange);
            if (n[j] != 0 && done[static_cast<std::size_t>(n[j])]) continue;
            const std::int32_t a = v[j], b = v[(j + 1) % 3];
            if (a < 0 || b < 0 || static_cast<std::size_t>(a) >= X.size() || static_cast<std::size_t>(b) >= X.size())
                continue;
            const double ax = X[static_cast<std::size_t>(a)], ay = Y[static_cast<std::size_t>(a)];
            const double bx = X[static_cast<std::size_t>(b)], by = Y[static_cast<std::size_t>(b)];
            if (!FNINBOX(bx1, by1, bx2, by2, ax, ay) && !FNINBOX(bx1, by1, bx2, by2, bx, by)) continue;
            picture.Line(ax, ay, bx, by, colour);
        }
        done[static_cast<std::size_t>(i)] = 1;
    }
}

}  // namespace fluvanta::ground
