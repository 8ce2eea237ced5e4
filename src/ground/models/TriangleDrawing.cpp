#include "ground/models/TriangleDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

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

// Whole pixels of device coordinates known to lie well inside the range of
// an int: the same as static_cast<int>(std::floor(v)) and std::ceil(v).
inline int FloorPixel(double v) {
    const int t = static_cast<int>(v);
    return t - (v < t);
}
inline int CeilPixel(double v) {
    const int t = static_cast<int>(v);
    return t + (v > t);
}

// Device coordinates this far from the picture's origin are never those of a
// small triangle in view; a triangle with a corner beyond them (or not a
// number) takes the general path.
constexpr double kDeviceReach = 1 << 28;

inline bool WithinReach(const double* v) {
    return v[0] > -kDeviceReach && v[0] < kDeviceReach && v[1] > -kDeviceReach && v[1] < kDeviceReach &&
           v[2] > -kDeviceReach && v[2] < kDeviceReach;
}

// The smallest and the largest of three numbers, none of them NaN: the same
// as std::min({...}) and std::max({...}).
inline double Low(const double* v) {
    double lo = v[0];
    if (v[1] < lo) lo = v[1];
    if (v[2] < lo) lo = v[2];
    return lo;
}
inline double High(const double* v) {
    double hi = v[0];
    if (v[1] > hi) hi = v[1];
    if (v[2] > hi) hi = v[2];
    return hi;
}

// Triangles of a few pixels, drawn into one image of the picture's size and
// painted in one go: one primitive for any number of them.
class PixelSheet {
public:
    explicit PixelSheet(Canvas& c)
        : canvas_(c), w_(std::max(0, c.pixelWidth())), h_(std::max(0, c.pixelHeight())) {}

    void put(int x, int y, std::uint32_t colour) {
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(w_) || static_cast<unsigned>(y) >= static_cast<unsigned>(h_))
            return;
        std::uint32_t* data = data_ ? data_ : allocate();
        data[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)] = colour;
    }
    // The pixels whose centres lie in the triangle (device coordinates).
    void fill(const double* px, const double* py, std::uint32_t colour) {
        if (WithinReach(px) && WithinReach(py)) {
            fillWithinReach(px, py, colour);
            return;
        }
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
    // The same for corners within kDeviceReach: whole pixels without the
    // library's rounding calls, and each edge's two products worked out once
    // per row and once per column. A product is the same number however often
    // it is worked out, and the difference of two finite numbers has the sign
    // of their comparison, so every pixel centre is judged as above.
    void fillWithinReach(const double* px, const double* py, std::uint32_t colour) {
        const int x0 = FloorPixel(Low(px)), x1 = CeilPixel(High(px));
        const int y0 = FloorPixel(Low(py)), y1 = CeilPixel(High(py));
        const double area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
        const double ex[3] = {px[1] - px[0], px[2] - px[1], px[0] - px[2]};
        const double ey[3] = {py[1] - py[0], py[2] - py[1], py[0] - py[2]};
        // Columns of the box: B*(cx - px[k]) for each edge.
        constexpr int kColumns = 16;
        double colTerm[kColumns][3];
        const int columns = x1 - x0 + 1;
        if (columns > kColumns) {
            fillBox(px, py, colour, x0, x1, y0, y1, area);
            return;
        }
        for (int c = 0; c < columns; ++c) {
            const double cx = (x0 + c) + 0.5;
            for (int k = 0; k < 3; ++k) colTerm[c][k] = ey[k] * (cx - px[k]);
        }
        const bool any = area >= 0 ? scan<true>(colTerm, columns, x0, y0, y1, ex, py, colour)
                                   : scan<false>(colTerm, columns, x0, y0, y1, ex, py, colour);
        if (!any) put(FloorPixel(px[0]), FloorPixel(py[0]), colour);
    }
    void line(double ax, double ay, double bx, double by, std::uint32_t colour) {
        if (ax > -kDeviceReach && ax < kDeviceReach && ay > -kDeviceReach && ay < kDeviceReach &&
            bx > -kDeviceReach && bx < kDeviceReach && by > -kDeviceReach && by < kDeviceReach) {
            line(FloorPixel(ax), FloorPixel(ay), FloorPixel(bx), FloorPixel(by), colour);
            return;
        }
        line(static_cast<int>(std::floor(ax)), static_cast<int>(std::floor(ay)), static_cast<int>(std::floor(bx)),
             static_cast<int>(std::floor(by)), colour);
    }
    // From pixel (x, y) to pixel (xe, ye), both ends drawn.
    void line(int x, int y, int xe, int ye, std::uint32_t colour) {
        if (x == xe && y == ye) {
            put(x, y, colour);
            return;
        }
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
    // The three edges of a triangle (corners within kDeviceReach), 1-2, 2-3
    // and 3-1, as line() draws them. When the corners' pixels lie within two
    // columns and two rows each edge is just its two end pixels.
    void outline(const double* px, const double* py, std::uint32_t colour) {
        const int x[3] = {FloorPixel(px[0]), FloorPixel(px[1]), FloorPixel(px[2])};
        const int y[3] = {FloorPixel(py[0]), FloorPixel(py[1]), FloorPixel(py[2])};
        outline(x, y, colour);
    }
    // The same from the corners' pixels.
    void outline(const int* x, const int* y, std::uint32_t colour) {
        const int xl = std::min(x[0], std::min(x[1], x[2])), xh = std::max(x[0], std::max(x[1], x[2]));
        const int yl = std::min(y[0], std::min(y[1], y[2])), yh = std::max(y[0], std::max(y[1], y[2]));
        if (xh - xl <= 1 && yh - yl <= 1) {
            put(x[0], y[0], colour);
            put(x[1], y[1], colour);
            put(x[2], y[2], colour);
            return;
        }
        line(x[0], y[0], x[1], y[1], colour);
        line(x[1], y[1], x[2], y[2], colour);
        line(x[2], y[2], x[0], y[0], colour);
    }
    void paint() {
        if (picture_) canvas_.stretchPicture(picture_, 0, 0, w_, h_, false);
    }

private:
    // The rows of fillWithinReach's box: a pixel is in when every edge's row
    // product is on the side of its column product that the triangle's turn
    // asks for. True when any pixel was put.
    template <bool Positive>
    bool scan(const double (*colTerm)[3], int columns, int x0, int y0, int y1, const double* ex, const double* py,
              std::uint32_t colour) {
        bool any = false;
        for (int y = y0; y <= y1; ++y) {
            const double cy = y + 0.5;
            const double r0 = ex[0] * (cy - py[0]), r1 = ex[1] * (cy - py[1]), r2 = ex[2] * (cy - py[2]);
            for (int c = 0; c < columns; ++c) {
                const double* q = colTerm[c];
                const bool inside = Positive ? ((r0 >= q[0]) & (r1 >= q[1]) & (r2 >= q[2]))
                                             : ((r0 <= q[0]) & (r1 <= q[1]) & (r2 <= q[2]));
                if (inside) {
                    put(x0 + c, y, colour);
                    any = true;
                }
            }
        }
        return any;
    }
    // The general box of fill() (a box of more columns than fillWithinReach keeps).
    void fillBox(const double* px, const double* py, std::uint32_t colour, int x0, int x1, int y0, int y1,
                 double area) {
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
        if (!any) put(FloorPixel(px[0]), FloorPixel(py[0]), colour);
    }
    // The image, made at the first pixel put into it.
    [[gnu::noinline]] std::uint32_t* allocate() {
        picture_ = std::make_shared<Picture>();
        picture_->width = w_;
        picture_->height = h_;
        picture_->pixels.assign(static_cast<std::size_t>(w_) * h_, 0u);
        data_ = picture_->pixels.data();
        return data_;
    }
    Canvas& canvas_;
    int w_, h_;
    std::shared_ptr<Picture> picture_;
    std::uint32_t* data_ = nullptr;
};

// A triangle no wider or taller than this many device pixels is drawn into
// the pixel sheet: at that size hatches and dashes cannot be told apart.
constexpr double kSmallTrianglePixels = 4;
// Corners whose pixels span no more than this many pixels lie less than
// kSmallTrianglePixels apart; corners whose pixels span more than two
// further lie more than kSmallTrianglePixels + 1 apart.
constexpr int kSmallPixelSpan = 3;
// How many triangles ahead the points are fetched.
constexpr std::size_t kLookAhead = 12;

// Canvas::toDeviceX/Y of one picture with its scale read once: the same
// operations in the same order, so the same numbers to the last bit.
struct DeviceScale {
    double left, top, width, height, pixelsX, pixelsY;
    explicit DeviceScale(const Canvas& c)
        : left(c.ScaleLeft()),
          top(c.ScaleTop()),
          width(c.ScaleWidth()),
          height(c.ScaleHeight()),
          pixelsX(c.pixelWidth()),
          pixelsY(c.pixelHeight()) {}
    double x(double v) const { return (v - left) * pixelsX / width; }
    double y(double v) const { return (v - top) * pixelsY / height; }
};

// The largest less the smallest of three numbers, none of them NaN: the same
// as std::max({...}) - std::min({...}).
inline double Spread(const double* v) {
    double lo = v[0], hi = v[0];
    if (v[1] < lo) lo = v[1];
    if (v[1] > hi) hi = v[1];
    if (v[2] < lo) lo = v[2];
    if (v[2] > hi) hi = v[2];
    return hi - lo;
}

// Every point of a model on one picture: its device position, the pixel it
// falls in, and on which sides of the view it lies (one bit a side), so that
// a triangle lies wholly outside the view exactly when its three corners share
// a side. A point with a coordinate that is not a number, or a device
// position beyond kDeviceReach, is marked unusual: its triangles are looked at
// the long way.
struct ViewedPoints {
    static constexpr std::uint32_t kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8, kUnusual = 16;
    // Half a cache line a point: the triangles reach their points in any
    // order, and one line then brings all a triangle's corner needs.
    struct alignas(32) Point {
        double x, y;           // device position
        std::int32_t px, py;   // the pixel
        std::uint32_t side;
    };
    std::vector<Point> point;

    void take(std::span<const double> X, std::span<const double> Y, std::size_t count, const DeviceScale& device,
              double vx1, double vy1, double vx2, double vy2) {
        // As TRIANGLEINBOX orders the box's corners.
        const double minX = std::min(vx1, vx2), maxX = std::max(vx1, vx2);
        const double minY = std::min(vy1, vy2), maxY = std::max(vy1, vy2);
        if (point.size() < count) point.resize(count);
        // Both coordinates at once, each exactly as DeviceScale works it out.
        using Pair = double __attribute__((vector_size(16)));
        const Pair origin{device.left, device.top}, pixels{device.pixelsX, device.pixelsY},
            size{device.width, device.height};
        for (std::size_t p = 0; p < count; ++p) {
            const double x = X[p], y = Y[p];
            const Pair d = (Pair{x, y} - origin) * pixels / size;
            const double dx = d[0], dy = d[1];
            const std::uint32_t code = (x < minX ? kLeft : 0) | (x > maxX ? kRight : 0) |
                                       (y < minY ? kBelow : 0) | (y > maxY ? kAbove : 0);
            if (x == x && y == y && dx > -kDeviceReach && dx < kDeviceReach && dy > -kDeviceReach &&
                dy < kDeviceReach)
                point[p] = {dx, dy, FloorPixel(dx), FloorPixel(dy), code};
            else
                point[p] = {dx, dy, 0, 0, kUnusual};
        }
    }
};

// What a drawing works in: the triangles in view and the viewed points,
// kept between drawings so that a redraw of a large model does not ask the
// system for its memory again. A drawing started while another is under way
// on the same thread (behind an error box, say) gets its own.
struct DrawingScratch {
    std::vector<std::int32_t> inView;
    ViewedPoints viewed;
    bool inUse = false;
};

class ScratchLease {
public:
    ScratchLease() {
        thread_local DrawingScratch kept;
        scratch_ = kept.inUse ? &own_.emplace() : &kept;
        scratch_->inUse = true;
        scratch_->inView.clear();
    }
    ~ScratchLease() { scratch_->inUse = false; }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    DrawingScratch* operator->() const { return scratch_; }

private:
    std::optional<DrawingScratch> own_;
    DrawingScratch* scratch_;
};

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
    const ScratchLease scratch;
    std::vector<std::int32_t>& inView = scratch->inView;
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

    // One triangle with every check and the error handler's answers: taken
    // whenever a triangle's tables or layer are not as they should be, or
    // when drawing it went wrong. False when the user chose to leave.
    auto drawChecked = [&](std::int32_t i) -> bool {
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
                if (flags[static_cast<std::size_t>(i)] == 0) return true;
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
                if (!TRIANGLEINBOX(cx[0], cy[0], cx[1], cy[1], cx[2], cy[2], vx1, vy1, vx2, vy2)) return true;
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
                        return true;
                    }
                }
                FillTriangle(target, cx[0], cy[0], cx[1], cy[1], cx[2], cy[2], outlineColour, fillColour, hatch,
                             showSurface, !showTriangles);
                return true;
            } catch (const RuntimeError& e) {
                const ErrorAnswer a = toErrorAnswer(HandleError(e, "Drawing Triangles"));
                if (a == ErrorAnswer::Retry) continue;
                return a != ErrorAnswer::Leave;
            }
        }
    };

    // The outline pen is set as each triangle is taken up; it is set again
    // only after something else may have drawn with the picture.
    bool penSet = false;
    auto outlinePen = [&] {
        if (penSet || !showTriangles || !picture) return;
        picture->setDrawWidth(1);
        picture->setDrawStyle(1);
        penSet = true;
    };
    // Fill colours by surface, worked out once.
    std::array<std::uint32_t, 256> fillPixel{};
    const std::size_t knownFills = std::min<std::size_t>(256, styles.fillColour.size());
    if (showSurface && sheet)
        for (std::size_t s = 0; s < knownFills; ++s) fillPixel[s] = argb(styles.fillColour[s]);
    auto fillPixelOf = [&](std::size_t s) { return s < knownFills ? fillPixel[s] : argb(styles.fillColour[s]); };
    const std::size_t pointCount = std::min(X.size(), Y.size());
    std::optional<DeviceScale> device;
    if (picture) device.emplace(*picture);

    // A small triangle (device corners within kDeviceReach) into the sheet.
    auto sheetTriangle = [&](const double* dx, const double* dy, std::size_t s) {
        if (showSurface) sheet->fillWithinReach(dx, dy, fillPixelOf(s));
        if (showTriangles) sheet->outline(dx, dy, outlinePixel);
    };
    // A triangle too big for the sheet, or on the printer. False when the
    // user chose to leave after an error.
    auto fillOne = [&](std::int32_t i, const double* cx, const double* cy, std::size_t s) -> bool {
        try {
            penSet = false;
            FillTriangle(target, cx[0], cy[0], cx[1], cy[1], cx[2], cy[2], outlineColour, styles.fillColour[s],
                         styles.hatch[s], showSurface, !showTriangles);
            return true;
        } catch (const RuntimeError& e) {
            const ErrorAnswer a = toErrorAnswer(HandleError(e, "Drawing Triangles"));
            if (a == ErrorAnswer::Leave) return false;
            return a != ErrorAnswer::Retry || drawChecked(i);
        }
    };
    // A triangle whose tables are sound, corner by corner from the point
    // arrays.
    auto drawPlain = [&](std::int32_t i, const TriSlots& v, std::size_t s) -> bool {
        double cx[3], cy[3];
        for (int k = 0; k < 3; ++k) {
            cx[k] = X[static_cast<std::size_t>(v[k])];
            cy[k] = Y[static_cast<std::size_t>(v[k])];
            if (rotated) ROTATEXYCLOCKWISEAROUNDAB(cx[k], cy[k], gFeatureDrawRotation, rotateX, rotateY, cx[k], cy[k]);
        }
        if (!TRIANGLEINBOX(cx[0], cy[0], cx[1], cy[1], cx[2], cy[2], vx1, vy1, vx2, vy2)) return true;
        if (sheet) {
            double dx[3], dy[3];
            for (int k = 0; k < 3; ++k) {
                dx[k] = device->x(cx[k]);
                dy[k] = device->y(cy[k]);
            }
            if (WithinReach(dx) && WithinReach(dy)) {
                if (Spread(dx) <= kSmallTrianglePixels && Spread(dy) <= kSmallTrianglePixels) {
                    sheetTriangle(dx, dy, s);
                    return true;
                }
            } else {
                const double wide = std::max({dx[0], dx[1], dx[2]}) - std::min({dx[0], dx[1], dx[2]});
                const double tall = std::max({dy[0], dy[1], dy[2]}) - std::min({dy[0], dy[1], dy[2]});
                if (wide <= kSmallTrianglePixels && tall <= kSmallTrianglePixels) {
                    if (showSurface) sheet->fill(dx, dy, fillPixelOf(s));
                    if (showTriangles)
                        for (int k = 0; k < 3; ++k)
                            sheet->line(dx[k], dy[k], dx[(k + 1) % 3], dy[(k + 1) % 3], outlinePixel);
                    return true;
                }
            }
        }
        return fillOne(i, cx, cy, s);
    };

    // With many triangles to look at, each point's device position and where
    // it lies against the view are worked out once (a point serves about six
    // triangles).
    const std::size_t visits =
        useIndex ? inView.size() : static_cast<std::size_t>(std::max<std::int64_t>(0, std::int64_t(last) - first + 1));
    const bool byPoint = sheet && !rotated && pointCount > 0 && visits >= pointCount / 2;
    ViewedPoints& viewed = scratch->viewed;
    if (byPoint) viewed.take(X, Y, pointCount, *device, vx1, vy1, vx2, vy2);

    while (nextTriangle()) {
        const auto t = static_cast<std::size_t>(i);
        if (t >= flags.size() || t >= layers.size() || layers[t] < 0 || layers[t] > 255) {
            penSet = false;
            if (!drawChecked(i)) break;
            continue;
        }
        const auto s = static_cast<std::size_t>(layers[t]);
        if (flags[t] == 0) {
            outlinePen();
            continue;
        }
        const TriSlots& v = Tri[t];
        if (v[0] < 0 || v[1] < 0 || v[2] < 0 || static_cast<std::size_t>(v[0]) >= pointCount ||
            static_cast<std::size_t>(v[1]) >= pointCount || static_cast<std::size_t>(v[2]) >= pointCount) {
            penSet = false;
            if (!drawChecked(i)) break;
            continue;
        }
        outlinePen();
        if (!byPoint) {
            if (!drawPlain(i, v, s)) break;
            continue;
        }
        // The points of a triangle further on are asked for now: a model's
        // triangles reach their points in any order.
        std::int64_t ahead = std::int64_t{i} + static_cast<std::int64_t>(kLookAhead);
        if (useIndex) ahead = cursor + kLookAhead - 1 < inView.size() ? inView[cursor + kLookAhead - 1] : -1;
        if (ahead >= 0 && ahead <= last) {
            const TriSlots& w = Tri[static_cast<std::size_t>(ahead)];
            for (int k = 0; k < 3; ++k)
                if (static_cast<std::size_t>(w[k]) < pointCount) __builtin_prefetch(&viewed.point[static_cast<std::size_t>(w[k])]);
        }
        const auto a = static_cast<std::size_t>(v[0]), b = static_cast<std::size_t>(v[1]),
                   c = static_cast<std::size_t>(v[2]);
        const ViewedPoints::Point &ca = viewed.point[a], &cb = viewed.point[b], &cc = viewed.point[c];
        if ((ca.side | cb.side | cc.side) & ViewedPoints::kUnusual) {
            if (!drawPlain(i, v, s)) break;
            continue;
        }
        if (ca.side & cb.side & cc.side) continue;  // wholly to one side of the view
        // Small when no wider or taller than kSmallTrianglePixels: the
        // corners' pixels settle it unless they span 4 or 5 pixels.
        const int px[3] = {ca.px, cb.px, cc.px}, py[3] = {ca.py, cb.py, cc.py};
        const int spanX = std::max(ca.px, std::max(cb.px, cc.px)) - std::min(ca.px, std::min(cb.px, cc.px));
        const int spanY = std::max(ca.py, std::max(cb.py, cc.py)) - std::min(ca.py, std::min(cb.py, cc.py));
        bool small = spanX <= kSmallPixelSpan && spanY <= kSmallPixelSpan;
        if (!small && spanX <= kSmallPixelSpan + 2 && spanY <= kSmallPixelSpan + 2) {
            const double dx[3] = {ca.x, cb.x, cc.x};
            const double dy[3] = {ca.y, cb.y, cc.y};
            small = Spread(dx) <= kSmallTrianglePixels && Spread(dy) <= kSmallTrianglePixels;
        }
        if (small) {
            if (showSurface) {
                const double dx[3] = {ca.x, cb.x, cc.x};
                const double dy[3] = {ca.y, cb.y, cc.y};
                sheet->fillWithinReach(dx, dy, fillPixelOf(s));
            }
            if (showTriangles) sheet->outline(px, py, outlinePixel);
            continue;
        }
        const double cx[3] = {X[a], X[b], X[c]}, cy[3] = {Y[a], Y[b], Y[c]};
        if (!fillOne(i, cx, cy, s)) break;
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
