#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace fluvanta {
namespace {

QColor at(const QImage& img, int x, int y) { return QColor(img.pixel(x, y)); }
bool isColourQtCanvas(const QImage& img, int x, int y, int r, int g, int b) {
    const QColor c = at(img, x, y);
    return c.red() == r && c.green() == g && c.blue() == b;
}

// Pixels in a rectangle that are not white.
int inkIn(const QImage& img, QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) ++n;
    return n;
}

// Every 32-bit word of two pictures of one size the same.
bool SameBits(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.width()) * 4) != 0) return false;
    return true;
}

// A white 200 x 100 picture with a world scale of 0..200 by 0..100, y up.
struct WhiteQtCanvas {
    QtCanvas c{200, 100};
    WhiteQtCanvas() {
        c.setBackColor(RGB(255, 255, 255));
        c.Scale(0, 100, 200, 0);
    }
};

TEST(QtCanvas, LinesLandOnTheirPixels) {
    WhiteQtCanvas w;
    w.c.setForeColor(RGB(255, 0, 0));
    w.c.Line(10, 90, 190, 90);  // device y 10
    w.c.setDrawWidth(5);
    w.c.Line(100, 0, 100, 100, RGB(0, 0, 255));  // device x 100, 5 wide
    const QImage& img = w.c.image();
    EXPECT_TRUE(isColourQtCanvas(img, 50, 10, 255, 0, 0));
    EXPECT_TRUE(isColourQtCanvas(img, 50, 11, 255, 255, 255));
    EXPECT_TRUE(isColourQtCanvas(img, 98, 50, 0, 0, 255));
    EXPECT_TRUE(isColourQtCanvas(img, 102, 50, 0, 0, 255));
    EXPECT_TRUE(isColourQtCanvas(img, 104, 50, 255, 255, 255));
    EXPECT_TRUE(isColourQtCanvas(img, 5, 10, 255, 255, 255));  // before the start
}

// A batch of lines on a picture has the pixels of its lines drawn one by
// one with Line, crossings and all, whatever the pen and raster operation.
TEST(QtCanvas, LinesInOneBatchHaveThePixelsOfLineByLine) {
    // Pipes of a plan across a 200 x 100 box, meeting at manholes and
    // crossing one another; one of no length.
    const std::vector<std::array<double, 4>> pipes = {
        {12.5, 80.25, 60.75, 61.5},  {60.75, 61.5, 60.75, 20.5}, {60.75, 20.5, 131.25, 14.75},
        {5.5, 30.0, 190.0, 72.5},    {131.25, 14.75, 188.0, 95.5}, {100.0, 5.0, 100.0, 95.0},
        {150.0, 50.0, 150.0, 50.0},  {20.0, 10.0, 180.0, 90.0},
    };
    struct Case {
        const char* what;
        int width, style, mode;
    };
    const Case cases[] = {
        {"thin solid", 1, 0, vbCopyPen}, {"dotted", 1, 2, vbCopyPen},   {"dash-dot", 1, 3, vbCopyPen},
        {"wide", 4, 0, vbCopyPen},       {"XOR pen", 1, 0, vbXorPen},   {"wide not-XOR", 3, 0, vbNotXorPen},
        {"mask pen", 2, 0, vbMaskPen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        White one, batch;
        for (White* w : {&one, &batch}) {
            w->c.setDrawWidth(c.width);
            w->c.setDrawStyle(c.style);
            w->c.setDrawMode(c.mode);
        }
        for (const auto& p : pipes) one.c.Line(p[0], p[1], p[2], p[3], RGB(40, 120, 200));
        batch.c.Lines(pipes, RGB(40, 120, 200));
        EXPECT_EQ(batch.c.image(), one.c.image());
        EXPECT_GT(inkIn(batch.c.image(), QRect(0, 0, 200, 100)), 300);
    }
}

TEST(QtCanvas, DashedOnlyWhenThePenIsOnePixel) {
    WhiteQtCanvas w;
    w.c.setDrawStyle(2);  // dots of 3 on, 3 off
    w.c.Line(0, 80, 200, 80, RGB(0, 0, 0));
    int gaps = 0;
    for (int x = 10; x < 190; ++x) gaps += at(w.c.image(), x, 20).red() == 255;
    EXPECT_GT(gaps, 60);
    w.c.setDrawWidth(3);
    w.c.Line(0, 40, 200, 40, RGB(0, 0, 0));
    for (int x = 10; x < 190; ++x) ASSERT_EQ(at(w.c.image(), x, 60).red(), 0) << x;
}

TEST(QtCanvas, HatchedPolygonFillsInsideOnlyInHatchLines) {
    WhiteQtCanvas w;
    w.c.setForeColor(RGB(0, 0, 0));
    w.c.setFillColor(RGB(0, 128, 0));
    w.c.setFillStyle(2);  // horizontal lines
    w.c.Polygon({{20, 80}, {180, 80}, {180, 20}, {20, 20}});
    const QImage& img = w.c.image();
    int green = 0, white = 0;
    for (int y = 30; y < 70; ++y) {
        const QColor c = at(img, 100, y);
        if (c == QColor(0, 128, 0)) ++green;
        if (c == QColor(255, 255, 255)) ++white;
        // A horizontal hatch: the whole row agrees.
        EXPECT_EQ(at(img, 60, y), c) << y;
    }
    EXPECT_GT(green, 3);
    EXPECT_GT(white, 20);  // transparent gaps
    EXPECT_TRUE(isColourQtCanvas(img, 100, 95, 255, 255, 255));  // outside untouched
    EXPECT_TRUE(isColourQtCanvas(img, 20, 50, 0, 0, 0));          // outline

    // A diagonal hatch in a small winding polygon.
    w.c.setFillStyle(5);
    w.c.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, FillRule::Winding);
    int diag = 0;
    for (int y = 91; y < 99; ++y)
        for (int x = 1; x < 9; ++x) diag += at(img, x, y) == QColor(0, 128, 0);
    EXPECT_GT(diag, 4);
}

TEST(QtCanvas, UpwardDiagonalHatchRisesToTheRight) {
    WhiteQtCanvas w;
    w.c.setForeColor(RGB(255, 255, 255));
    w.c.setFillColor(RGB(0, 0, 0));
    w.c.setFillStyle(4);  // upward diagonal: "/" lines
    w.c.Scale();
    w.c.setScaleMode(vbPixels);
    w.c.Line(40, 20, 80, 60, Canvas::kUseForeColor, LineKind::Box);
    const QImage& img = w.c.image();
    // Along a "/" line, the pixel one right and one up is inked too.
    int along = 0, against = 0, inked = 0;
    for (int y = 30; y < 50; ++y)
        for (int x = 50; x < 70; ++x) {
            if (at(img, x, y).red() != 0) continue;
            ++inked;
            along += at(img, x + 1, y - 1).red() == 0;
            against += at(img, x + 1, y + 1).red() == 0;
        }
    EXPECT_GT(inked, 10);
    EXPECT_GT(along, against);
}

TEST(QtCanvas, RotatedTextRunsUpwards) {
    QtCanvas c(300, 300);
    c.setBackColor(RGB(255, 255, 255));
    LogFont lf;
    lf.height = -30;
    lf.escapement = 900;
    lf.faceName = "Arial";
    c.selectFont(lf);
    c.setForeColor(RGB(0, 0, 0));
    c.textOut(150, 280, "HHHHHHHH");
    const QImage& img = c.image();
    // Written upwards from (150, 280): the ink lies above the point and, the
    // cell's top facing left, to the right of it.
    EXPECT_GT(inkIn(img, QRect(150, 100, 40, 180)), 200);
    EXPECT_EQ(inkIn(img, QRect(0, 0, 148, 300)), 0);
    EXPECT_EQ(inkIn(img, QRect(0, 285, 300, 15)), 0);

    // The same text unturned goes to the right of the point instead.
    c.Cls();
    lf.escapement = 0;
    c.selectFont(lf);
    c.textOut(20, 20, "HHHHHHHH");
    EXPECT_GT(inkIn(img, QRect(20, 20, 150, 35)), 200);
    EXPECT_EQ(inkIn(img, QRect(0, 60, 300, 240)), 0);
    const TextMetrics m = c.textMetrics();
    EXPECT_GT(m.ascent, m.descent);
    EXPECT_NEAR(m.height - m.internalLeading, 30, 1.0);
    EXPECT_GT(c.textExtent("HHHH").x, 40);
}

// An arc whose start angle is given negative has a radius to its start, and
// only there. Centre (100, 50) on the picture, radius 40, from 60 to 180
// degrees: the radius runs to (100 + 40 cos 60, 50 - 40 sin 60) = (120, 15.4),
// so its middle is at (110, 32.7); the end at 180 degrees has no radius, so
// the middle of where it would run, (80, 50), stays white.
TEST(QtCanvas, AnArcHasARadiusOnlyAtTheAngleGivenNegative) {
    WhiteQtCanvas w;
    const double pi = 3.14159265358979;
    w.c.Circle(100, 50, 40, RGB(0, 0, 0), -pi / 3, pi);
    const QImage img = w.c.image();
    EXPECT_GT(inkIn(img, QRect(109, 31, 3, 3)), 0);   // the middle of the start's radius
    EXPECT_GT(inkIn(img, QRect(99, 9, 3, 3)), 0);     // the arc at 90 degrees
    EXPECT_EQ(inkIn(img, QRect(78, 48, 5, 5)), 0);    // no radius to the end
    EXPECT_EQ(inkIn(img, QRect(118, 48, 5, 5)), 0);   // nor along 0 degrees
}

TEST(QtCanvas, NotXorRubberBandDrawnTwiceLeavesTheComposedImageAsTheBase) {
    QtCanvas c(200, 150);
    c.setBackColor(RGB(240, 240, 240));
    c.setOverlayEnabled(true);
    c.Scale(0, 150, 200, 0);
    // The base drawing: a filled box and a line.
    c.setFillStyle(0);
    c.setFillColor(RGB(30, 90, 200));
    c.Line(20, 20, 120, 100, RGB(0, 0, 0), LineKind::Box);
    c.Line(0, 75, 200, 75, RGB(200, 0, 0));
    const QImage base = c.image().copy();

    c.setDrawMode(vbNotXorPen);
    c.setForeColor(RGB(0, 0, 0));
    c.Line(10, 10, 190, 140);
    c.Line(50, 50, 150, 130, Canvas::kUseForeColor, LineKind::Box);
    EXPECT_EQ(c.image(), base);        // the base is never touched
    EXPECT_NE(c.composed(), base);     // the band shows
    // Not-XOR with a black pen inverts what is under it.
    const QPoint onLine(10, 140);
    EXPECT_EQ(QColor(c.composed().pixel(onLine)), QColor(15, 15, 15));

    c.Line(10, 10, 190, 140);  // drawn again: gone
    c.Line(50, 50, 150, 130, Canvas::kUseForeColor, LineKind::Box);
    EXPECT_EQ(c.composed(), base);
    EXPECT_EQ(c.image(), base);

    // Invert works the same way, and Cls clears the overlay too.
    c.setDrawMode(vbInvert);
    c.Circle(100, 75, 30);
    EXPECT_NE(c.composed(), base);
    c.Circle(100, 75, 30);
    EXPECT_EQ(c.composed(), base);
}

// The composed picture is a value: what later drawing does to the canvas
// (a copy-pen line, a band on the overlay, Cls, a new size) never reaches a
// picture handed out before, whether the overlay is off, on with nothing
// drawn on it yet, or on with a band drawn and taken away again. A picture
// with no band on it is the base's pixels, handed out without a copy.
TEST(QtCanvas, ComposedPictureKeepsItsPixelsWhateverIsDrawnAfter) {
    enum class Overlay { Off, OnUntouched, OnBandTakenAway };
    enum class Then { CopyPenLine, BandOnOverlay, Cls, NewSize };
    for (const Overlay overlay : {Overlay::Off, Overlay::OnUntouched, Overlay::OnBandTakenAway}) {
        for (const Then then : {Then::CopyPenLine, Then::BandOnOverlay, Then::Cls, Then::NewSize}) {
            SCOPED_TRACE(testing::Message() << "overlay " << int(overlay) << ", then " << int(then));
            QtCanvas c(120, 80);
            c.setBackColor(RGB(255, 255, 255));
            c.setOverlayEnabled(overlay != Overlay::Off);
            c.Scale(0, 80, 120, 0);
            c.Line(10, 10, 110, 70, RGB(0, 0, 255));
            if (overlay == Overlay::OnBandTakenAway) {
                c.setDrawMode(vbInvert);
                c.Line(0, 40, 120, 40);
                c.Line(0, 40, 120, 40);
                c.setDrawMode(vbCopyPen);
            }
            const QImage shown = c.composed();
            const QImage pixels = shown.copy();
            ASSERT_EQ(shown, c.image());
            if (overlay != Overlay::OnBandTakenAway) {
                EXPECT_EQ(shown.constBits(), c.image().constBits());
            }

            switch (then) {
                case Then::CopyPenLine: c.Line(10, 70, 110, 10, RGB(200, 0, 0)); break;
                case Then::BandOnOverlay:
                    c.setDrawMode(vbInvert);
                    c.Line(60, 0, 60, 80);
                    break;
                case Then::Cls: c.Cls(); break;
                case Then::NewSize: c.resize(60, 40); break;
            }
            EXPECT_TRUE(SameBits(shown, pixels));
            EXPECT_NE(c.composed(), pixels);  // the later drawing shows on a new picture
            if (then == Then::BandOnOverlay && overlay == Overlay::Off) {
                EXPECT_TRUE(isColourQtCanvas(c.image(), 60, 5, 0, 0, 0));  // inverted on the base itself
            } else if (then == Then::BandOnOverlay) {
                EXPECT_TRUE(SameBits(c.image(), pixels));  // the base is untouched
                EXPECT_TRUE(isColourQtCanvas(c.composed(), 60, 5, 0, 0, 0));
            }
            if (overlay != Overlay::Off) {
                // The overlay is always there to read, clear at the canvas's
                // size unless a band is on it.
                EXPECT_EQ(c.overlay().size(), c.image().size());
                QImage clear(c.image().size(), QImage::Format_RGB32);
                clear.fill(QColor(0, 0, 0));
                EXPECT_EQ(SameBits(c.overlay(), clear), then != Then::BandOnOverlay);
            }
        }
    }
}

// Wide lines and polylines are XORed straight into the overlay; other
// figures go through a scratch image. Either way each pixel a figure covers
// changes once: the composed picture is what the same figures drawn on the
// image itself give, joins and crossings too.
TEST(QtCanvas, LinesOnTheOverlayCoverTheSamePixelsAsOnTheImage) {
    auto draw = [](QtCanvas& c) {
        c.setBackColor(RGB(255, 255, 255));
        c.Scale(0, 100, 200, 0);
        c.Cls();
        struct Case {
            int mode, width, style;
            Colour colour;
        };
        int k = 0;
        for (const Case& t : {Case{vbNotXorPen, 2, 0, RGB(200, 30, 60)}, Case{vbXorPen, 3, 0, RGB(0, 128, 255)},
                              Case{vbInvert, 1, 2, RGB(0, 0, 0)}, Case{vbNotXorPen, 1, 0, RGB(10, 200, 10)}}) {
            c.setDrawMode(t.mode);
            c.setDrawWidth(t.width);
            c.setDrawStyle(t.style);
            const double y = 15 + 20 * k++;
            c.Polyline({{10, y}, {60, y + 12}, {20, y + 14}, {150, y - 8}}, t.colour);
            c.Line(100, y - 10, 190, y + 10, t.colour);
        }
    };
    QtCanvas direct(200, 100);
    draw(direct);
    QtCanvas overlaid(200, 100);
    overlaid.setOverlayEnabled(true);
    draw(overlaid);
    QtCanvas blank(200, 100);
    blank.setBackColor(RGB(255, 255, 255));
    blank.Cls();
    EXPECT_EQ(overlaid.image(), blank.image());  // the base is untouched
    EXPECT_EQ(overlaid.composed(), direct.image());
    EXPECT_GT(inkIn(overlaid.composed(), QRect(0, 0, 200, 100)), 500);
}

// The painter stays open between figures: what one figure sets (a turn for
// its text, a clip, a font) does not carry over to the next.
TEST(QtCanvas, NothingOneFigureSetsCarriesOverToTheNext) {
    WhiteQtCanvas w;
    w.c.setForeColor(RGB(0, 0, 0));
    LogFont lf;
    lf.height = -20;
    lf.escapement = 900;  // text turned upwards
    lf.faceName = "Arial";
    w.c.selectFont(lf);
    w.c.textOut(100, 60, "HHH");
    w.c.Line(0, 90, 40, 90, RGB(0, 0, 0));  // near the top left, not turned
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 20, 10, 0, 0, 0));
    w.c.setClip(Region{Region::Rectangle, {{150, 0}, {200, 100}}});
    w.c.Line(0, 30, 200, 30, RGB(255, 0, 0));
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 20, 70, 255, 255, 255));  // clipped away
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 180, 70, 255, 0, 0));
    w.c.clearClip();
    w.c.Line(0, 20, 200, 20, RGB(0, 0, 255));
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 20, 80, 0, 0, 255));
    // A second text in another size and unturned is drawn so.
    lf.height = -40;
    lf.escapement = 0;
    w.c.selectFont(lf);
    w.c.textOut(2, 20, "H");
    EXPECT_GT(inkIn(w.c.image(), QRect(0, 20, 30, 40)), 100);
    EXPECT_EQ(inkIn(w.c.image(), QRect(0, 0, 60, 8)), 0);
}

TEST(QtCanvas, RasterOperationsWithoutOverlayActOnTheImage) {
    WhiteQtCanvas w;
    w.c.setDrawMode(vbXorPen);
    w.c.setDrawWidth(3);
    w.c.Line(0, 50, 200, 50, RGB(255, 0, 0));
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 100, 50, 0, 255, 255));
    w.c.Line(0, 50, 200, 50, RGB(255, 0, 0));
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 100, 50, 255, 255, 255));
    w.c.setDrawMode(vbMaskPen);
    w.c.Line(0, 50, 200, 50, RGB(0, 255, 0));
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 100, 50, 0, 255, 0));
}

TEST(QtCanvas, ClipRegionLimitsDrawingAndPicturesStretch) {
    WhiteQtCanvas w;
    w.c.setClip(Region{Region::Ellipse, {{50, 0}, {150, 100}}});
    w.c.fillRegion(Region{Region::Rectangle, {{0, 0}, {200, 100}}}, Brush::solid(RGB(0, 0, 0)));
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 100, 50, 0, 0, 0));
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 52, 3, 255, 255, 255));  // outside the ellipse
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 10, 50, 255, 255, 255));
    w.c.clearClip();

    auto pic = std::make_shared<Picture>();
    pic->width = 2;
    pic->height = 1;
    pic->pixels = {0xFFFF0000u, 0xFF0000FFu};  // red, blue
    w.c.stretchPicture(pic, 0, 0, 40, 20, false);
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 5, 10, 255, 0, 0));
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 35, 10, 0, 0, 255));
    // Turned by a half turn the halves swap.
    w.c.rotatedPicture(pic, 100, 50, 40, 20, 3.14159265358979, false);
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 85, 50, 0, 0, 255));
    EXPECT_TRUE(isColourQtCanvas(w.c.image(), 115, 50, 255, 0, 0));
}

TEST(QtCanvas, TextTakesAnsiBytes) {
    EXPECT_EQ(toQString("\x80 \xB0"), QString::fromUtf8("\u20AC \u00B0"));
    QtCanvas c(100, 50);
    c.setFontName("Times New Roman");
    EXPECT_EQ(QtCanvas::toQFont(c.currentFont()).family(), QString("Liberation Serif"));
    EXPECT_GT(c.TextWidth("\x80\x80"), 0);
}

// A font's family is a Windows-1252 name like every text of the program, and
// its height is one pixel at least and the largest the font engines take at
// most, however large or odd the height asked for: never wrapped round.
TEST(QtCanvas, FontsTakeAnsiFamiliesAndHeightsWithinWhatTheEnginesTake) {
    FontState f;
    f.family = "Caf\xE9 Sans";
    f.pixelHeight = 12;
    EXPECT_EQ(QtCanvas::toQFont(f).family(), QString::fromUtf8("Caf\u00E9 Sans"));
    struct Case {
        double asked;
        int pixels;
    } cases[] = {
        {12.4, 12},          {12.6, 13},          {1, 1},
        {1.6, 2},            {0.2, 1},            {0, 1},              {-40, 1},
        {65535, 65535},      {65536, 65535},      {3e9, 65535},
        {1e300, 65535},      {std::numeric_limits<double>::infinity(), 65535},
        {std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const Case& c : cases) {
        f.pixelHeight = c.asked;
        EXPECT_EQ(QtCanvas::toQFont(f).pixelSize(), c.pixels) << c.asked;
    }
    // The style goes with it, drawn without hinting (as the pages measure it).
    f.pixelHeight = 12;
    for (const int style : {0, 1, 2, 4, 7}) {
        f.italic = style & 1;
        f.underline = style & 2;
        f.strikeOut = style & 4;
        const QFont styled = QtCanvas::toQFont(f, style != 7);
        EXPECT_EQ(styled.italic(), f.italic) << style;
        EXPECT_EQ(styled.underline(), f.underline) << style;
        EXPECT_EQ(styled.strikeOut(), f.strikeOut) << style;
        EXPECT_EQ(styled.hintingPreference(), QFont::PreferNoHinting) << style;
        EXPECT_EQ(styled.styleStrategy() == QFont::NoAntialias, style == 7) << style;
    }
    // Text in a font of a cell height beyond every int still draws.
    QtCanvas c(100, 50);
    LogFont huge;
    huge.faceName = "Arial";
    huge.height = -2147483647;
    c.selectFont(huge);
    c.setCurrentX(0);
    c.setCurrentY(0);
    c.Print("MH1");
    EXPECT_EQ(QtCanvas::toQFont(c.currentFont()).pixelSize(), 65535);
}

// The flow arrows of a redraw are wide polylines XORed into the overlay; the
// canvas keeps the pixels of each shape and moves them to where the next
// arrow of that shape goes. The overlay must hold, bit for bit, what Qt's
// own stroke XORed in would leave: the same shape in many places, turned,
// wider, and cut by the picture's edges.
TEST(QtCanvas, WideXorStrokesCoverThePixelsQtsStrokeCovers) {
    struct Stroke {
        int width;
        std::vector<QPoint> points;
        std::uint32_t colour;  // 0x00BBGGRR
    };
    std::vector<Stroke> strokes;
    const std::vector<std::vector<QPoint>> shapes = {
        {{-10, -4}, {0, 0}, {-10, 4}},     // an arrow pointing east
        {{4, -10}, {0, 0}, {-4, -10}},     // north
        {{-7, 3}, {0, 0}, {-3, 7}},        // south-east, 45 degrees
        {{-13, -2}, {0, 0}, {-11, 6}},     // turned a little
        {{0, 0}, {25, 9}},                 // a wide line
        {{0, 0}, {9, -4}, {17, 3}, {30, 3}},  // a longer polyline
    };
    const QPoint places[] = {{40, 40}, {95, 17}, {3, 60}, {157, 50}, {80, 118}, {120, 2}, {41, 41}};
    int k = 0;
    for (int width : {2, 3, 5})
        for (const auto& shape : shapes)
            for (const QPoint& at : places) {
                Stroke s{width, {}, std::uint32_t(RGB(40 * k % 256, 200, (13 * k) % 256))};
                for (const QPoint& q : shape) s.points.push_back(q + at);
                strokes.push_back(s);
                ++k;
            }
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smoothed picture" : "plain picture");
        QtCanvas c(160, 120);
        // A smoothed picture (the sections, the plan) draws its bands
        // unsmoothed all the same: XORed pixels are wholly in or out.
        c.setAntialiasing(smooth);
        c.setOverlayEnabled(true);
        c.setBackColor(RGB(255, 255, 255));
        c.Scale(0, 0, 160, 120);  // user units are the pixels
        c.setDrawMode(vbNotXorPen);
        QImage expected(160, 120, QImage::Format_RGB32);
        expected.fill(QColor(0, 0, 0));
        QPainter g(&expected);
        g.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (const Stroke& s : strokes) {
            c.setDrawWidth(s.width);
            std::vector<PointD> pts;
            QPolygonF poly;
            for (const QPoint& q : s.points) {
                pts.push_back({double(q.x()), double(q.y())});
                poly << QPointF(q);
            }
            c.Polyline(pts, Colour(s.colour));
            // Not-XOR: the inverse of the pen is XORed in.
            QPen pen(QColor(255 - RedOf(s.colour), 255 - GreenOf(s.colour), 255 - BlueOf(s.colour)));
            pen.setWidthF(s.width);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            g.setPen(pen);
            g.drawPolyline(poly);
        }
        g.end();
        EXPECT_TRUE(SameBits(c.overlay(), expected));
        EXPECT_GT(inkIn(c.composed(), QRect(0, 0, 160, 120)), 1000);
        // Drawn again, every arrow is gone.
        for (const Stroke& s : strokes) {
            c.setDrawWidth(s.width);
            std::vector<PointD> pts;
            for (const QPoint& q : s.points) pts.push_back({double(q.x()), double(q.y())});
            c.Polyline(pts, Colour(s.colour));
        }
        QImage clear(160, 120, QImage::Format_RGB32);
        clear.fill(QColor(0, 0, 0));
        EXPECT_TRUE(SameBits(c.overlay(), clear));
    }
}

// A wide band or highlight whose ends lie far beyond the picture (a long
// pipe seen close up) is XORed in where it crosses the picture, bit for bit
// as Qt's own stroke XORed in leaves it.
TEST(QtCanvas, WideXorStrokesReachingFarBeyondThePictureAreDrawn) {
    struct Case {
        int width;
        std::vector<QPoint> points;
    } cases[] = {
        {3, {{-400000, -199950}, {400000, 200050}}},  // y = x / 2 + 50, across the picture
        {3, {{-3000000, -1499950}, {3000000, 1500050}}},  // the same, three million pixels out
        {2, {{-1000000, 60}, {1000000, 40}}},         // nearly level, ends a million pixels out
        {5, {{80, -300000}, {100, 50}, {300000, 70}}},  // a bend inside, both ends far out
        {3, {{-300, -100}, {500, 300}}},              // a few hundred pixels past either edge
        {4, {{20, 20}, {180, 90}}},                   // wholly inside
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "width " << k.width << " from " << k.points.front().x() << ","
                                        << k.points.front().y());
        QtCanvas c(200, 100);
        c.setOverlayEnabled(true);
        c.setBackColor(RGB(255, 255, 255));
        c.Scale(0, 0, 200, 100);  // user units are the pixels
        c.setDrawMode(vbNotXorPen);
        c.setDrawWidth(k.width);
        std::vector<PointD> pts;
        QPolygonF poly;
        for (const QPoint& q : k.points) {
            pts.push_back({double(q.x()), double(q.y())});
            poly << QPointF(q);
        }
        if (pts.size() == 2)
            c.Line(pts[0].x, pts[0].y, pts[1].x, pts[1].y, RGB(0, 0, 0));
        else
            c.Polyline(pts, RGB(0, 0, 0));
        // Not-XOR with a black pen XORs white in.
        QImage expected(200, 100, QImage::Format_RGB32);
        expected.fill(QColor(0, 0, 0));
        {
            QPainter g(&expected);
            g.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            QPen pen(QColor(255, 255, 255));
            pen.setWidthF(k.width);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            g.setPen(pen);
            g.drawPolyline(poly);
        }
        EXPECT_TRUE(SameBits(c.overlay(), expected));
        // Each crosses at least 100 columns of the picture, its width deep.
        EXPECT_GE(inkIn(c.composed(), QRect(0, 0, 200, 100)), 100 * k.width);
        // Drawn again (the band moved on), it is gone.
        if (pts.size() == 2)
            c.Line(pts[0].x, pts[0].y, pts[1].x, pts[1].y, RGB(0, 0, 0));
        else
            c.Polyline(pts, RGB(0, 0, 0));
        QImage clear(200, 100, QImage::Format_RGB32);
        clear.fill(QColor(0, 0, 0));
        EXPECT_TRUE(SameBits(c.overlay(), clear));
    }
}

// A pen wider than Qt draws with (a width worked out of a damaged setting,
// a pipe seen very close) still draws as a wide pen: a line or a dot of it
// anywhere on the picture covers the whole picture, in every draw mode.
TEST(QtCanvas, PensWiderThanQtDrawsStillCoverAsWidePens) {
    struct Mode {
        int drawMode;
        bool overlay;
    };
    for (const int width : {40000, 1 << 30, 2147483647})
        for (const Mode m : {Mode{vbCopyPen, false}, Mode{vbInvert, false}, Mode{vbInvert, true}})
            for (const bool dot : {false, true}) {
                SCOPED_TRACE(testing::Message() << "width " << width << ", mode " << m.drawMode << ", overlay "
                                                << m.overlay << (dot ? ", a dot" : ", a line"));
                QtCanvas c(200, 100);
                c.setBackColor(RGB(255, 255, 255));
                c.Scale(0, 0, 200, 100);
                c.setOverlayEnabled(m.overlay);
                c.setDrawMode(m.drawMode);
                c.setDrawWidth(width);
                if (dot)
                    c.PSet(60, 35, RGB(0, 0, 0));
                else
                    c.Line(10, 10, 110, 60, RGB(0, 0, 0));
                // Black on white, white inverted: black everywhere.
                QImage black(200, 100, QImage::Format_RGB32);
                black.fill(QColor(0, 0, 0));
                EXPECT_TRUE(SameBits(c.composed(), black));
            }
}

// A figure with no number for a position (a level or coordinate that never
// was) draws nothing, in any draw mode, and leaves the picture as it was.
TEST(QtCanvas, FiguresAtNoNumberDrawNothing) {
    const double nan = std::nan("");
    struct Mode {
        int drawMode;
        bool overlay;
    };
    for (const Mode m : {Mode{vbCopyPen, false}, Mode{vbXorPen, false}, Mode{vbNotXorPen, true}})
        for (const int width : {1, 5}) {
            SCOPED_TRACE(testing::Message() << "mode " << m.drawMode << ", width " << width);
            QtCanvas c(200, 100);
            c.setBackColor(RGB(255, 255, 255));
            c.Scale(0, 0, 200, 100);
            c.setOverlayEnabled(m.overlay);
            const QImage before = c.composed().copy();
            c.setDrawMode(m.drawMode);
            c.setDrawWidth(width);
            c.Line(10, 10, nan, 60, RGB(255, 0, 0));
            c.Polyline({{nan, nan}, {50, 50}, {nan, 20}}, RGB(0, 0, 255));
            c.Line(nan, nan, nan, nan, RGB(0, 0, 0), LineKind::FilledBox);
            EXPECT_TRUE(SameBits(c.composed(), before));
        }
}

// A bold text is drawn in the bold face: wider strokes, more ink than the
// same text plain.
TEST(QtCanvas, BoldTextIsDrawnInTheBoldFace) {
    auto inkOf = [](bool bold) {
        WhiteQtCanvas w;
        w.c.setForeColor(RGB(0, 0, 0));
        LogFont lf;
        lf.height = -30;
        lf.weight = bold ? 700 : 400;
        lf.faceName = "Arial";
        w.c.selectFont(lf);
        w.c.textOut(5, 5, "WWWW");
        return inkIn(w.c.image(), QRect(0, 0, 200, 100));
    };
    const int plain = inkOf(false), bold = inkOf(true);
    EXPECT_GT(plain, 100);
    EXPECT_GT(bold, plain * 11 / 10);
}

// Text on an opaque background fills its cell in the back colour from the
// cell's own left edge.
TEST(QtCanvas, OpaqueTextFillsItsCellFromItsLeftEdge) {
    QtCanvas c(200, 100);
    c.setBackColor(RGB(255, 255, 0));  // clears to yellow
    c.Scale(0, 0, 200, 100);
    c.Line(0, 0, 200, 100, RGB(255, 255, 255), LineKind::FilledBox);
    c.setForeColor(RGB(0, 0, 0));
    LogFont lf;
    lf.height = -20;
    lf.faceName = "Arial";
    c.selectFont(lf);
    c.setBkMode(2);
    c.textOut(20, 30, "__");  // ink only near the foot of the cell
    const QImage& img = c.image();
    EXPECT_TRUE(isColourQtCanvas(img, 20, 31, 255, 255, 0));   // the cell's first column
    EXPECT_TRUE(isColourQtCanvas(img, 19, 31, 255, 255, 255));  // just left of it
    EXPECT_TRUE(isColourQtCanvas(img, 20, 29, 255, 255, 255));  // just above it
}

// A picture stretched smoothly blends its pixels; stretched plainly each
// pixel stays a block of its own colour.
TEST(QtCanvas, PicturesStretchSmoothlyOnlyWhenAsked) {
    auto picture = std::make_shared<Picture>();
    picture->width = 2;
    picture->height = 1;
    picture->pixels = {0xFF000000u, 0xFFFFFFFFu};  // black, white
    for (const bool smooth : {false, true}) {
        QtCanvas c(200, 100);
        c.stretchPicture(picture, 0, 0, 200, 100, smooth);
        int greys = 0;
        for (int x = 0; x < 200; ++x) {
            const QColor q = at(c.image(), x, 50);
            if (q.red() != 0 && q.red() != 255) ++greys;
        }
        if (smooth)
            EXPECT_GT(greys, 10);
        else
            EXPECT_EQ(greys, 0);
    }
}

// Clearing a surface drawn through a painter (a page, a preview) fills all
// of it in the back colour, whatever clip the drawing has set.
TEST(QtCanvas, ClearingThroughAPainterFillsTheWholeSurface) {
    for (const bool clipped : {false, true}) {
        QImage surface(100, 50, QImage::Format_RGB32);
        surface.fill(Qt::white);
        {
            QPainter g(&surface);
            DeviceInfo d;
            d.pixelWidth = 100;
            d.pixelHeight = 50;
            QtCanvas c(&g, d);
            if (clipped) c.setClip(Region{Region::Rectangle, {{10, 10}, {20, 20}}});
            c.setBackColor(RGB(255, 0, 0));  // a picture is cleared as its colour is set
        }
        QImage red(100, 50, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        EXPECT_TRUE(SameBits(surface, red)) << clipped;
    }
}

// A clear through a painter covers the whole surface, and then the painter's
// own clip (a report's frame) holds again for what is drawn after it, and
// the owner gets its painter back as it came.
TEST(QtCanvas, AClearThroughAPainterLeavesThePaintersClipInPlace) {
    QImage surface(100, 50, QImage::Format_RGB32);
    surface.fill(Qt::white);
    {
        QPainter g(&surface);
        g.setClipRect(QRect(0, 0, 50, 50));
        {
            DeviceInfo d;
            d.pixelWidth = 100;
            d.pixelHeight = 50;
            QtCanvas c(&g, d);
            c.Scale(0, 0, 100, 50);  // user units are the pixels
            c.setBackColor(RGB(255, 0, 0));
            c.setDrawWidth(3);
            c.Line(5, 25, 95, 25, RGB(0, 0, 0));
        }
        EXPECT_TRUE(g.hasClipping());
        EXPECT_EQ(g.clipBoundingRect(), QRectF(0, 0, 50, 50));
    }
    EXPECT_EQ(at(surface, 75, 10), QColor(255, 0, 0));  // cleared beyond the clip
    EXPECT_EQ(at(surface, 25, 25), QColor(0, 0, 0));    // the line inside it
    EXPECT_EQ(at(surface, 75, 25), QColor(255, 0, 0));  // and not beyond it
}

// A picture keeps its resolution with its pixels (a copy pasted elsewhere
// keeps its size in inches): 96 dots an inch is 3780 dots a metre.
TEST(QtCanvas, APictureCarriesItsResolution) {
    for (const auto& [dpi, dotsPerMetre] : {std::pair{96.0, 3780}, std::pair{600.0, 23622}}) {
        QtCanvas c(20, 10, dpi);
        EXPECT_EQ(c.image().dotsPerMeterX(), dotsPerMetre) << dpi;
        EXPECT_EQ(c.image().dotsPerMeterY(), dotsPerMetre) << dpi;
    }
}

// A picture made, resized and cleared again and again before anything is
// drawn on it (the plan as the main window opens) is its last back colour
// all over, at its last size and the resolution it was made at; drawn on
// and cleared, it is that colour again and keeps its resolution.
TEST(QtCanvas, APictureResizedAndClearedBeforeItIsDrawnIsItsLastBackColour) {
    QtCanvas c(50, 30, 600);
    c.setBackColor(RGB(255, 0, 0));
    c.resize(80, 40);
    c.Cls();
    c.setBackColor(RGB(0, 0, 255));
    c.resize(70, 20);
    EXPECT_EQ(c.imageSize(), QSize(70, 20));
    QImage blue(70, 20, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    EXPECT_TRUE(SameBits(c.image(), blue));
    EXPECT_EQ(c.image().dotsPerMeterX(), 23622);
    EXPECT_EQ(c.image().dotsPerMeterY(), 23622);

    c.Scale(0, 20, 70, 0);
    c.Line(0, 10, 70, 10, RGB(0, 0, 0));
    EXPECT_FALSE(SameBits(c.image(), blue));
    c.setBackColor(RGB(0, 255, 0));
    QImage green(70, 20, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    EXPECT_TRUE(SameBits(c.composed(), green));
    EXPECT_EQ(c.image().dotsPerMeterX(), 23622);
}

// A picture cleared and not drawn on since is one colour, told without
// making its pixels (the plan's snapshot and its painting take the colour);
// a line on it, or a band on its overlay, makes it more than that colour.
TEST(QtCanvas, APictureOfOneColourTellsItsColourUntilSomethingIsDrawnOnIt) {
    QtCanvas c(60, 40);
    c.setBackColor(RGB(250, 240, 200));
    c.setOverlayEnabled(true);
    c.Scale(0, 40, 60, 0);
    ASSERT_TRUE(c.blankColour());
    EXPECT_EQ(c.blankColour()->rgb(), qRgb(250, 240, 200));

    c.Line(0, 20, 60, 20, RGB(0, 0, 0));
    EXPECT_FALSE(c.blankColour());
    c.Cls();
    ASSERT_TRUE(c.blankColour());
    EXPECT_EQ(c.blankColour()->rgb(), qRgb(250, 240, 200));

    // A rubber band on the overlay: the composed picture is not one colour,
    // although the base still is.
    c.setDrawMode(vbNotXorPen);
    c.Line(0, 10, 60, 30);
    EXPECT_FALSE(c.blankColour());

    // Cleared to a colour as a snapshot of one colour is put back: the
    // band is gone and the picture is that colour, pixel for pixel.
    QImage blue(60, 40, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    c.clearToColour(QColor(0, 0, 255));
    EXPECT_TRUE(SameBits(c.composed(), blue));

    // Without a band drawn since it was made, the picture cleared so is
    // that one colour again.
    QtCanvas plain(60, 40);
    plain.Scale(0, 40, 60, 0);
    plain.Line(0, 20, 60, 20, RGB(0, 0, 0));
    EXPECT_FALSE(plain.blankColour());
    plain.clearToColour(QColor(0, 0, 255));
    ASSERT_TRUE(plain.blankColour());
    EXPECT_EQ(plain.blankColour()->rgb(), qRgb(0, 0, 255));
    EXPECT_TRUE(SameBits(plain.composed(), blue));
}

// Recorded pages measured with Qt's fonts: a line is the font's ascent and
// descent high, as Qt lays it out.
TEST(QtCanvas, RecordedPagesMeasureWithQtsFonts) {
    const RecordedTextMeasures before = InstallQtRecordedTextMeasures();
    RecordingCanvas page;
    page.setFontName("Arial");
    page.setFontSize(12);
    const TextMetrics m = page.textMetrics();
    const QFontMetricsF qt(QtCanvas::toQFont(page.currentFont()));
    EXPECT_DOUBLE_EQ(m.ascent, qt.ascent());
    EXPECT_DOUBLE_EQ(m.descent, qt.descent());
    EXPECT_DOUBLE_EQ(m.height, qt.ascent() + qt.descent());
    EXPECT_DOUBLE_EQ(page.textExtent("Manhole 12").x, qt.horizontalAdvance(QStringLiteral("Manhole 12")));
    SetRecordedTextMeasures(before);
}

// Texts drawn again (a node's label on every redraw) keep their laid-out
// glyphs; the pixels must be those of Qt drawing the text afresh, wherever
// the text lands, in every size and face used.
TEST(QtCanvas, TextDrawnAgainHasThePixelsOfQtsOwnText) {
    struct Label {
        const char* face;
        double points;
        bool bold;
        const char* text;
        int x, y;
    };
    const Label labels[] = {
        {"Arial", 8, false, "MH12", 4, 4},     {"Arial", 8, false, "MH12", 61, 33},
        {"Arial", 8, false, "MH12", 150, 90},  {"Arial", 8, false, "SW-07a", 10, 70},
        {"Arial", 11, true, "MH12", 90, 5},    {"Times New Roman", 9, false, "Outfall 3", 100, 60},
        {"Arial", 8, false, "MH12", 195, 40},  {"Arial", 11, true, "MH12", 30, 95},
    };
    QtCanvas c(220, 120);
    c.setBackColor(RGB(255, 255, 255));
    c.Scale(0, 0, 220, 120);
    c.setForeColor(RGB(0, 0, 128));
    QImage expected(220, 120, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter g(&expected);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    g.setPen(QColor(0, 0, 128));
    for (const Label& l : labels) {
        c.setFontName(l.face);
        c.setFontSize(l.points);
        c.setFontBold(l.bold);
        c.setCurrentX(l.x);
        c.setCurrentY(l.y);
        c.Print(l.text);
        const QFont font = QtCanvas::toQFont(c.currentFont());
        g.setFont(font);
        g.drawText(QPointF(l.x, l.y + QFontMetricsF(font).ascent()), QString::fromLatin1(l.text));
    }
    g.end();
    EXPECT_TRUE(SameBits(c.image(), expected));
    EXPECT_GT(inkIn(c.image(), QRect(0, 0, 220, 120)), 200);
}

// Small circles (chambers, covers) and wide dots in the copy pen are put on
// the picture from the pixels kept for their shape, pen and brush; the
// picture must be, bit for bit, what Qt drawing each of them gives: over one
// another, in every pen width, filled or hollow, and cut by the edges.
TEST(QtCanvas, SmallCirclesAndDotsHaveThePixelsQtDraws) {
    struct Figure {
        bool dot;
        int x, y, r, width;
        bool filled;
        std::uint32_t pen, fill;  // 0x00BBGGRR
    };
    std::vector<Figure> figures;
    const QPoint places[] = {{30, 30}, {97, 61}, {2, 50}, {158, 10}, {70, 119}, {31, 31}};
    int k = 0;
    for (const QPoint& at : places)
        for (int r : {3, 6, 11})
            for (int width : {1, 2, 4}) {
                const bool filled = k % 3 == 0;
                figures.push_back({false, at.x() + 2 * (k % 4), at.y(), r, width, filled,
                                   std::uint32_t(RGB(20 * k % 256, 90, 200)), std::uint32_t(RGB(250, 200, 7 * k % 256))});
                ++k;
            }
    for (const QPoint& at : places)
        for (int width : {2, 3, 6}) figures.push_back({true, at.x() + 5, at.y() + 3, 0, width, true, 0x00C08040, 0});
    QtCanvas c(160, 120);
    c.setBackColor(RGB(255, 255, 255));
    c.Scale(0, 0, 160, 120);  // user units are the pixels
    QImage expected(160, 120, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter g(&expected);
    const auto qc = [](std::uint32_t v) { return QColor(RedOf(v), GreenOf(v), BlueOf(v)); };
    for (const Figure& f : figures) {
        c.setDrawWidth(f.width);
        if (f.dot) {
            c.PSet(f.x, f.y, Colour(f.pen));
            g.setPen(Qt::NoPen);
            g.setBrush(qc(f.pen));
            g.drawEllipse(QPointF(f.x, f.y), f.width / 2.0, f.width / 2.0);
            continue;
        }
        c.setFillStyle(f.filled ? 0 : 1);
        c.setFillColor(Colour(f.fill));
        c.Circle(f.x, f.y, f.r, Colour(f.pen));
        QPen pen(qc(f.pen));
        pen.setWidthF(f.width);
        if (f.width > 1) {
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        } else {
            pen.setCapStyle(Qt::FlatCap);
        }
        g.setPen(pen);
        g.setBrush(f.filled ? QBrush(qc(f.fill)) : QBrush(Qt::NoBrush));
        g.drawEllipse(QRectF(QPointF(f.x - f.r, f.y - f.r), QPointF(f.x + f.r, f.y + f.r)));
    }
    g.end();
    EXPECT_TRUE(SameBits(c.image(), expected));
    EXPECT_GT(inkIn(c.image(), QRect(0, 0, 160, 120)), 1500);
}

}  // namespace
}  // namespace fluvanta
