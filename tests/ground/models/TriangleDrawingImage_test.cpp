// The drawing of a whole model against a plain one-triangle-at-a-time drawing
// of the same tables: every check, every corner converted through the
// canvas, every small triangle filled pixel by pixel through the library's
// rounding. Both must give the same primitives (the same image of small
// triangles, pixel for pixel, and the same polygons) for every view and
// switch a user meets: surfaces and triangles on and off, hatches, a rotated
// plot, the view's edge cutting triangles, tiny and large triangles, the
// printed page, and tables with a fault in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "common/ErrorHandler.h"
#include "common/drawing/DrawingTarget.h"
#include "common/drawing/DrawingTestSupport.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PrintingState.h"
#include "ground/models/TriangleDrawing.h"
#include "ground/models/TriangleLocator.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/ui/RecordingUi.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

// ---- the plain drawing -------------------------------------------------

std::uint32_t PlainArgb(Colour c) {
    const std::uint32_t rgb = ResolveColour(c);
    return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

class PlainSheet {
public:
    explicit PlainSheet(Canvas& c) : canvas_(c), w_(c.pixelWidth()), h_(c.pixelHeight()) {}
    void put(int x, int y, std::uint32_t colour) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        pixels()[static_cast<std::size_t>(y) * w_ + static_cast<std::size_t>(x)] = colour;
    }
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

void PlainDrawTriangles(Canvas* target, std::span<const TriSlots> Tri, std::span<const std::int16_t> flags,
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
    std::optional<PlainSheet> sheet;
    if (picture) sheet.emplace(*picture);
    const std::uint32_t outlinePixel = PlainArgb(outlineColour);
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
                    if (wide <= 4 && tall <= 4) {
                        if (showSurface) sheet->fill(dx, dy, PlainArgb(fillColour));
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

// ---- a surveyed site ---------------------------------------------------

// A site of 48 x 36 surveyed points about 5 m apart (a little off the grid,
// as a survey is), two triangles a cell with the diagonals as a triangulator
// leaves them, a ring of large triangles out to the site boundary, four
// surfaces (solid topsoil, hatched hardstanding, hatched verge, solid
// carriageway) and a building pad flagged off.
struct Site {
    static constexpr int kNx = 48, kNy = 36;
    static constexpr double kX0 = 400120, kY0 = 200040, kStep = 5;
    std::vector<double> X{0}, Y{0};
    TriTable tri{{0, 0, 0}};
    FlagTable flags{0}, layers{0};
    std::array<std::int32_t, 256> fill{};
    std::array<std::int16_t, 256> hatch{};
    TriangleLocator locator;

    Site() {
        std::mt19937 rng(20240611);
        std::uniform_real_distribution<double> jitter(-1.6, 1.6);
        for (int j = 0; j < kNy; ++j)
            for (int i = 0; i < kNx; ++i) {
                X.push_back(kX0 + i * kStep + jitter(rng));
                Y.push_back(kY0 + j * kStep + jitter(rng));
            }
        auto point = [](int i, int j) { return std::int32_t(j * kNx + i + 1); };
        for (int j = 0; j + 1 < kNy; ++j)
            for (int i = 0; i + 1 < kNx; ++i) {
                const std::int32_t a = point(i, j), b = point(i + 1, j), c = point(i, j + 1), d = point(i + 1, j + 1);
                const std::int16_t surface = SurfaceAt(i, j);
                const std::int16_t flag = (i >= 20 && i < 26 && j >= 14 && j < 19) ? 0 : -1;  // building pad
                if ((i + j) % 3 == 0) {
                    add({a, b, d}, surface, flag);
                    add({a, d, c}, surface, flag);
                } else {
                    add({a, b, c}, surface, flag);
                    add({c, b, d}, surface, flag);  // clockwise: the corner order varies in a real model
                }
            }
        // The boundary ring: four far corners joined to the grid's edge.
        const std::int32_t far = static_cast<std::int32_t>(X.size());
        const double ox = kX0 - 120, oy = kY0 - 90, ex = kX0 + kNx * kStep + 110, ey = kY0 + kNy * kStep + 80;
        for (const auto& [x, y] : {std::pair{ox, oy}, {ex, oy}, {ex, ey}, {ox, ey}}) {
            X.push_back(x);
            Y.push_back(y);
        }
        for (int i = 0; i + 1 < kNx; i += 6) add({point(i, 0), far, point(std::min(i + 6, kNx - 1), 0)}, 5, -1);
        for (int j = 0; j + 1 < kNy; j += 5) add({point(kNx - 1, j), far + 1, point(kNx - 1, std::min(j + 5, kNy - 1))}, 5, -1);
        add({far, far + 1, point(0, 0)}, 5, -1);
        add({point(0, kNy - 1), far + 2, far + 3}, 5, -1);
        add({point(kNx - 1, kNy - 1), far + 2, point(0, kNy - 1)}, 5, -1);
        hatch.fill(-1);
        fill[1] = 0x7AB08C;  // topsoil
        fill[2] = 0x606060, hatch[2] = 4;  // hardstanding, cross
        fill[3] = 0x2080C0, hatch[3] = 2;  // verge, forward diagonal
        fill[4] = 0x404040;  // carriageway
        fill[5] = 0x90C8E0, hatch[5] = 5;  // beyond the survey, diagonal cross
        locator.build(X, Y, static_cast<std::int32_t>(X.size()) - 1, tri, last());
    }
    static std::int16_t SurfaceAt(int i, int j) {
        if (j >= 16 && j < 20) return 4;
        if (i < 10) return 3;
        if (i > 36 && j < 12) return 2;
        return 1;
    }
    void add(TriSlots v, std::int16_t surface, std::int16_t flag) {
        tri.push_back(v);
        flags.push_back(flag);
        layers.push_back(surface);
    }
    std::int32_t last() const { return static_cast<std::int32_t>(tri.size()) - 1; }
    SurfaceStyles styles() const { return {fill, hatch}; }
};

// ---- comparing two drawings --------------------------------------------

struct Tally {
    int images = 0, polygons = 0, imagePixels = 0;
};

void ExpectSameDrawing(const std::vector<Primitive>& want, const std::vector<Primitive>& got, Tally& tally) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t n = 0; n < want.size(); ++n) {
        SCOPED_TRACE("primitive " + std::to_string(n));
        const Primitive &a = want[n], &b = got[n];
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.userUnits, a.userUnits);
        EXPECT_EQ(b.world, a.world);
        EXPECT_EQ(b.device, a.device);
        EXPECT_EQ(b.pen, a.pen);
        EXPECT_EQ(b.brush, a.brush);
        EXPECT_EQ(b.drawMode, a.drawMode);
        EXPECT_EQ(b.rule, a.rule);
        EXPECT_EQ(b.region, a.region);
        EXPECT_EQ(b.opaque, a.opaque);
        EXPECT_EQ(b.backColour, a.backColour);
        EXPECT_EQ(b.smooth, a.smooth);
        ASSERT_EQ(b.picture == nullptr, a.picture == nullptr);
        if (a.picture) {
            ASSERT_EQ(b.picture->width, a.picture->width);
            ASSERT_EQ(b.picture->height, a.picture->height);
            std::size_t differ = 0;
            for (std::size_t p = 0; p < a.picture->pixels.size(); ++p) differ += a.picture->pixels[p] != b.picture->pixels[p];
            EXPECT_EQ(differ, 0u) << "pixels differ in the image of small triangles";
            ++tally.images;
            for (std::uint32_t p : a.picture->pixels) tally.imagePixels += p != 0;
        }
        tally.polygons += a.kind == Primitive::Polygon;
    }
}

// A view of the site on a picture of the given size: the world box
// (left, top, right, bottom) as the plan sets its scale.
struct DrawnView {
    const char* name;
    int width, height;
    double left, top, right, bottom;
    double rotation = 0;  // a rotated plot: corners turned about the site's middle
};

const DrawnView kViews[] = {
    // The whole site and its boundary ring in a thumbnail: every survey
    // triangle under a pixel.
    {"whole site in a thumbnail", 90, 60, 399960, 200330, 400500, 199920},
    // The site in a small window: survey triangles of about two pixels.
    {"whole site in a small window", 200, 150, 399990, 200300, 400480, 199940},
    // The site on the plan with the survey triangles about four pixels:
    // some drawn as pixels, some as polygons.
    {"triangles about four pixels", 420, 300, 399990, 200300, 400480, 199940},
    // Zoomed in, the view's edges cutting through triangles.
    {"zoomed, edges cutting triangles", 360, 260, 400180.3, 200200.7, 400300.1, 200110.2},
    // A view mirrored left to right (ScaleWidth negative).
    {"mirrored view", 420, 300, 400480, 200300, 399990, 199940},
    // A rotated plot of the whole site.
    {"rotated plot", 420, 300, 399990, 200300, 400480, 199940, 0.35},
    // The view off the site's corner: most triangles outside.
    {"off the corner", 200, 160, 400330, 200070, 400420, 199990},
};

struct Switches {
    bool surface, triangles;
};
const Switches kSwitches[] = {{true, true}, {true, false}, {false, true}, {false, false}};

class WholeModel : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPrintingState();
        ResetDrawingState();
        ResetPrinters();
    }
    void TearDown() override {
        ResetPrintingState();
        ResetDrawingState();
        ResetPrinters();
    }
    Site site;
};

TEST_F(WholeModel, EveryViewAndSwitchDrawsTheSameImageAsThePlainDrawing) {
    Tally tally;
    for (const DrawnView& view : kViews)
        for (const Switches& sw : kSwitches)
            for (const bool indexed : {false, true}) {
                SCOPED_TRACE(std::string(view.name) + (sw.surface ? ", surfaces" : "") +
                             (sw.triangles ? ", triangles" : "") + (indexed ? ", indexed" : ""));
                gFeatureDrawRotation = view.rotation;
                const double mx = Site::kX0 + 120, my = Site::kY0 + 90;
                auto draw = [&](auto&& how) {
                    RecordingCanvas canvas(fluvanta::test::Device(view.width, view.height));
                    canvas.Scale(view.left, view.top, view.right, view.bottom);
                    canvas.setDrawWidth(2);
                    canvas.setDrawStyle(3);
                    how(&canvas, site.tri, site.flags, site.layers, 1, site.last(), site.X, site.Y, 0x3050A0,
                        site.styles(), sw.surface, sw.triangles, mx, my, indexed ? &site.locator : nullptr);
                    EXPECT_EQ(canvas.DrawWidth(), 2);
                    EXPECT_EQ(canvas.DrawStyle(), 3);
                    return canvas.takePrimitives();
                };
                const auto want = draw(PlainDrawTriangles);
                const auto got = draw(DrawTriangles);
                ExpectSameDrawing(want, got, tally);
                gFeatureDrawRotation = 0;
            }
    // The table reaches both ways of drawing a triangle.
    EXPECT_GE(tally.images, 20);
    EXPECT_GE(tally.polygons, 1000);
    EXPECT_GE(tally.imagePixels, 25000);
}

TEST_F(WholeModel, AGridModelWithCornersOnPixelEdgesDrawsTheSame) {
    // A model made from a 1 m terrain grid, drawn at scales where its
    // corners fall on pixel edges and its edges through pixel centres: the
    // last bit of every device position decides pixels here.
    constexpr int kSide = 64;
    std::vector<double> X{0}, Y{0};
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            X.push_back(400200.0 + i);
            Y.push_back(200100.0 + j);
        }
    TriTable tri{{0, 0, 0}};
    FlagTable flags{0}, layers{0};
    for (int j = 0; j + 1 < kSide; ++j)
        for (int i = 0; i + 1 < kSide; ++i) {
            const std::int32_t a = j * kSide + i + 1, b = a + 1, c = a + kSide, d = c + 1;
            // Surface boundaries follow the diagonals here and there; the
            // corner order turns from cell to cell.
            const std::int16_t surface = static_cast<std::int16_t>(1 + (i / 8 + j / 8) % 3);
            const std::int16_t other = (i + 2 * j) % 7 == 0 ? std::int16_t(surface % 3 + 1) : surface;
            if ((i + j) % 2 == 0) {
                tri.push_back({a, b, d});
                tri.push_back({a, d, c});
            } else {
                tri.push_back({a, d, b});
                tri.push_back({a, c, d});
            }
            flags.push_back((i * 5 + j) % 23 == 0 ? 0 : -1), flags.push_back((i * 7 + j * 3) % 29 == 0 ? 0 : -1);
            layers.push_back(surface), layers.push_back(other);
        }
    const std::int32_t last = static_cast<std::int32_t>(tri.size()) - 1;
    TriangleLocator locator;
    locator.build(X, Y, kSide * kSide, tri, last);
    Site styles;  // the site's surface colours and hatches
    const DrawnView views[] = {
        {"a pixel a metre", 64, 64, 400200, 200164, 400264, 200100},
        {"two pixels a metre", 100, 90, 400210, 200150, 400260, 200105},
        {"half a pixel a metre", 40, 40, 400196, 200176, 400276, 200096},
        {"three pixels a metre", 120, 120, 400220.5, 200150.5, 400260.5, 200110.5},
        // Cells exactly four pixels across: each triangle as wide and tall as
        // the largest drawn into the image of small ones.
        {"four pixels a metre", 128, 128, 400200, 200132, 400232, 200100},
        {"a pixel a third of a metre", 150, 150, 400200, 200150, 400250, 200100},
        {"a tenth of a metre off the pixels", 64, 64, 400200.1, 200164.1, 400264.1, 200100.1},
    };
    Tally tally;
    for (const DrawnView& view : views)
        for (const Switches& sw : kSwitches)
            for (const bool indexed : {false, true}) {
                SCOPED_TRACE(std::string(view.name) + (sw.surface ? ", surfaces" : "") +
                             (sw.triangles ? ", triangles" : "") + (indexed ? ", indexed" : ""));
                auto draw = [&](auto&& how) {
                    RecordingCanvas canvas(fluvanta::test::Device(view.width, view.height));
                    canvas.Scale(view.left, view.top, view.right, view.bottom);
                    how(&canvas, tri, flags, layers, 1, last, X, Y, 0x3050A0, styles.styles(), sw.surface,
                        sw.triangles, 0, 0, indexed ? &locator : nullptr);
                    return canvas.takePrimitives();
                };
                ExpectSameDrawing(draw(PlainDrawTriangles), draw(DrawTriangles), tally);
            }
    EXPECT_EQ(tally.images, 7 * 3 * 2);
    EXPECT_GE(tally.imagePixels, 20000);
    // The four-pixel cells again with only the first 1500 triangles asked
    // for: fewer than half as many triangles as points, each looked at on
    // its own.
    Tally part;
    RecordingCanvas plain(fluvanta::test::Device(128, 128)), fast(fluvanta::test::Device(128, 128));
    for (RecordingCanvas* c : {&plain, &fast}) c->Scale(400200, 200132, 400232, 200100);
    PlainDrawTriangles(&plain, tri, flags, layers, 1, 1500, X, Y, 0x3050A0, styles.styles(), true, true, 0, 0, nullptr);
    DrawTriangles(&fast, tri, flags, layers, 1, 1500, X, Y, 0x3050A0, styles.styles(), true, true, 0, 0, nullptr);
    ExpectSameDrawing(plain.takePrimitives(), fast.takePrimitives(), part);
    EXPECT_EQ(part.images, 1);
}

TEST_F(WholeModel, APartOfTheTablesDrawsTheSame) {
    // Triangles 300 to 1900 only, the rest of the model left out.
    Tally tally;
    for (const DrawnView& view : {kViews[1], kViews[2]}) {
        SCOPED_TRACE(view.name);
        auto draw = [&](auto&& how) {
            RecordingCanvas canvas(fluvanta::test::Device(view.width, view.height));
            canvas.Scale(view.left, view.top, view.right, view.bottom);
            how(&canvas, site.tri, site.flags, site.layers, 300, 1900, site.X, site.Y, 0x3050A0, site.styles(), true,
                true, 0, 0, &site.locator);
            return canvas.takePrimitives();
        };
        ExpectSameDrawing(draw(PlainDrawTriangles), draw(DrawTriangles), tally);
    }
    EXPECT_EQ(tally.images, 2);
}

TEST_F(WholeModel, ThePrintedPageIsTheSame) {
    // A plan page at 1:500 on the recording printer, the print box over the
    // middle of the site (its edges cutting triangles), straight and rotated.
    Tally tally;
    for (const double rotation : {0.0, -0.6})
        for (const Switches& sw : kSwitches) {
            SCOPED_TRACE((sw.surface ? "surfaces" : "") + std::string(sw.triangles ? ", triangles" : "") +
                         (rotation != 0 ? ", rotated" : ""));
            auto draw = [&](auto&& how) {
                ResetPrinters();
                gPrintingPlan = true;
                gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.4f;
                gDrawScale = 1440.0 / 25.4 * 1000 / 500;  // twips a metre at 1:500
                gDrawOriginX = 400150;
                gDrawOriginY = 200220;
                gPrintBoxX1 = 400150, gPrintBoxY1 = 200090, gPrintBoxX2 = 400330, gPrintBoxY2 = 200220;
                gFeatureDrawRotation = rotation;
                how(nullptr, site.tri, site.flags, site.layers, 1, site.last(), site.X, site.Y, 0x3050A0,
                    site.styles(), sw.surface, sw.triangles, 400240, 200155, &site.locator);
                auto page = static_cast<RecordingCanvas&>(CurrentPrinter().page()).takePrimitives();
                gFeatureDrawRotation = 0;
                return page;
            };
            const auto want = draw(PlainDrawTriangles);
            const auto got = draw(DrawTriangles);
            ExpectSameDrawing(want, got, tally);
        }
    EXPECT_EQ(tally.images, 0);
    EXPECT_GE(tally.polygons, 3000);
}

TEST_F(WholeModel, AFaultInTheTablesIsReportedAndTheDrawingStopsAsBefore) {
    // A triangle in the middle of the site on a surface number beyond the
    // table, and another with a corner beyond the points: the error box
    // comes up once and the drawing stops there (its only button is OK),
    // with what was drawn so far painted.
    struct Fault {
        const char* name;
        std::function<void(Site&)> plant;
    };
    const Fault faults[] = {
        {"surface 300", [](Site& s) { s.layers[1400] = 300; }},
        {"corner beyond the points", [](Site& s) { s.tri[1400][1] = static_cast<std::int32_t>(s.X.size()) + 5; }},
        {"flag table short", [](Site& s) { s.flags.resize(1400); }},
    };
    Tally tally;
    for (const Fault& fault : faults)
        for (const bool indexed : {false, true}) {
            SCOPED_TRACE(std::string(fault.name) + (indexed ? ", indexed" : ""));
            Site faulty;
            fault.plant(faulty);
            const DrawnView& view = kViews[1];
            auto draw = [&](auto&& how, int& boxes) {
                ScriptedUi ui;
                UiOverride guard(ui);
                ui.pushAnswer(vbOK);
                RecordingCanvas canvas(fluvanta::test::Device(view.width, view.height));
                canvas.Scale(view.left, view.top, view.right, view.bottom);
                how(&canvas, faulty.tri, faulty.flags, faulty.layers, 1, faulty.last(), faulty.X, faulty.Y, 0x3050A0,
                    faulty.styles(), true, true, 0, 0, indexed ? &site.locator : nullptr);
                boxes = static_cast<int>(ui.events().size());
                return canvas.takePrimitives();
            };
            int wantBoxes = 0, gotBoxes = 0;
            const auto want = draw(PlainDrawTriangles, wantBoxes);
            const auto got = draw(DrawTriangles, gotBoxes);
            EXPECT_GT(wantBoxes, 0);
            EXPECT_EQ(gotBoxes, wantBoxes);
            ExpectSameDrawing(want, got, tally);
        }
    EXPECT_EQ(tally.images, 6);
}

}  // namespace
