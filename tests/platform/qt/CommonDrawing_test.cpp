// Pixels of the drawing helpers on offscreen pictures.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "common/drawing/AreaFills.h"
#include "common/drawing/PictureScaling.h"
#include "common/drawing/PointMarkers.h"
#include "common/drawing/RubberBands.h"
#include "common/drawing/TextBlocks.h"
#include "platform/qt/QtCanvas.h"

namespace fluvanta {
namespace {

bool isColour(const QImage& img, int x, int y, Colour c) {
    const QColor q(img.pixel(x, y));
    return q.red() == RedOf(std::uint32_t(c)) && q.green() == GreenOf(std::uint32_t(c)) &&
           q.blue() == BlueOf(std::uint32_t(c));
}

int countColour(const QImage& img, QRect r, Colour c) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += isColour(img, x, y, c);
    return n;
}

// A white picture 200 x 100 pixels at 96 dpi, showing 0..200 by 0..100, y up.
struct White {
    QtCanvas c{200, 100};
    White() {
        c.setBackColor(RGB(255, 255, 255));
        c.Scale(0, 100, 200, 0);
    }
};

constexpr Colour kWhite = RGB(255, 255, 255);

TEST(CommonDrawing, RubberBandsDrawnTwiceLeaveThePicture) {
    White w;
    w.c.Line(0, 50, 200, 50, RGB(255, 0, 0));
    const QImage before = w.c.image().copy();
    XorBoxesOnPicture(w.c, 20, 20, 60, 80, 100, 90);
    EXPECT_NE(w.c.image(), before);
    // The second box's own edges (the left edge, shared, is drawn twice).
    EXPECT_TRUE(isColour(w.c.image(), 80, 10, RGB(0, 0, 0)));       // white turns black
    EXPECT_TRUE(isColour(w.c.image(), 100, 50, RGB(0, 255, 255)));  // red turns cyan
    EXPECT_TRUE(isColour(w.c.image(), 60, 40, RGB(0, 0, 0)));       // the first box's right edge
    XorBoxesOnPicture(w.c, 20, 20, 60, 80, 100, 90);
    EXPECT_EQ(w.c.image(), before);
    XorLinePair(w.c, 10, 10, 190, 90, 190, 10);
    XorLinePair(w.c, 10, 10, 190, 90, 190, 10);
    EXPECT_EQ(w.c.image(), before);
    EXPECT_EQ(w.c.DrawMode(), vbCopyPen);
}

TEST(CommonDrawing, RubberBandsOnTheOverlayNeverTouchTheBase) {
    White w;
    w.c.setOverlayEnabled(true);
    const QImage before = w.c.image().copy();
    XorBoxesOnPicture(w.c, 20, 20, 20, 20, 100, 90);  // the old band had no size
    EXPECT_EQ(w.c.image(), before);
    EXPECT_TRUE(isColour(w.c.composed(), 60, 10, RGB(0, 0, 0)));  // the top edge, y 90
    XorBoxesOnPicture(w.c, 20, 20, 100, 90, 20, 20);  // back to no size: all gone
    EXPECT_EQ(w.c.composed(), before);
    EXPECT_EQ(w.c.image(), before);
}

TEST(CommonDrawing, FilledPolygonSolidAndHatched) {
    White w;
    const std::vector<double> xs{20, 80, 80, 20}, ys{20, 20, 80, 80};
    FillPolygon(&w.c, xs, ys, 0, 3, RGB(0, 0, 255), RGB(255, 0, 0), true, 0, 0, 200, 100);
    EXPECT_TRUE(isColour(w.c.image(), 50, 50, RGB(255, 0, 0)));   // inside
    EXPECT_TRUE(isColour(w.c.image(), 50, 20, RGB(0, 0, 255)));   // the top side, y 80
    EXPECT_TRUE(isColour(w.c.image(), 90, 50, kWhite));          // outside

    // A cross hatch over green: the green shows between the hatch lines.
    w.c.Line(110, 20, 190, 80, RGB(0, 255, 0), LineKind::FilledBox);
    const std::vector<double> hx{110, 190, 190, 110};
    FillPolygon(&w.c, hx, ys, 0, 3, 0, RGB(0, 0, 0), true, 0, 0, 200, 100, 4, true);
    const QRect inside(120, 30, 60, 40);
    EXPECT_GT(countColour(w.c.image(), inside, RGB(0, 0, 0)), 100);
    EXPECT_GT(countColour(w.c.image(), inside, RGB(0, 255, 0)), 1000);

    // Clipped: nothing beyond the rectangle.
    White v;
    FillPolygon(&v.c, xs, ys, 0, 3, RGB(0, 0, 255), RGB(255, 0, 0), true, 0, 0, 50, 100);
    EXPECT_TRUE(isColour(v.c.image(), 40, 50, RGB(255, 0, 0)));
    EXPECT_EQ(countColour(v.c.image(), QRect(52, 0, 148, 100), RGB(255, 0, 0)), 0);
}

TEST(CommonDrawing, PaleAreaFill) {
    White w;
    const std::vector<double> xs{20, 80, 50}, ys{20, 20, 80};
    const Colour pale = FadeColour(RGB(0, 0, 255), 50);
    FillArea(&w.c, 0, 0, xs, ys, 0, 2, pale, pale);
    EXPECT_TRUE(isColour(w.c.image(), 50, 60, RGB(128, 128, 255)));  // y 40: inside
    EXPECT_TRUE(isColour(w.c.image(), 20, 30, kWhite));
}

TEST(CommonDrawing, PointMarkerPixels) {
    White w;  // 3.78 pixels a millimetre
    DrawPointMarker(&w.c, 2, 2, 0.2f, RGB(255, 0, 0), 50, 50);  // a filled square 7.6 pixels across
    EXPECT_GE(countColour(w.c.image(), QRect(40, 40, 20, 20), RGB(255, 0, 0)), 49);
    EXPECT_LE(countColour(w.c.image(), QRect(40, 40, 20, 20), RGB(255, 0, 0)), 81);
    EXPECT_TRUE(isColour(w.c.image(), 50, 50, RGB(255, 0, 0)));

    DrawPointMarker(&w.c, 7, 4, 0.3f, RGB(0, 0, 255), 150, 50);  // an upright cross
    EXPECT_TRUE(isColour(w.c.image(), 145, 50, RGB(0, 0, 255)));
    EXPECT_TRUE(isColour(w.c.image(), 150, 45, RGB(0, 0, 255)));
    EXPECT_TRUE(isColour(w.c.image(), 145, 45, kWhite));
}

TEST(CommonDrawing, TextBlockInkWhereTheLinesGo) {
    White w;
    w.c.setForeColor(0);
    DrawTextBlock(&w.c, 10, 90, "Ab\nCd", 10, 0);
    const QImage& img = w.c.image();
    const QRect firstLines(8, 0, 60, 60);
    EXPECT_GT(firstLines.width() * firstLines.height() - countColour(img, firstLines, kWhite), 20);
    EXPECT_EQ(countColour(img, QRect(100, 0, 100, 100), kWhite), 100 * 100);  // nothing far right
    EXPECT_EQ(countColour(img, QRect(0, 60, 200, 40), kWhite), 200 * 40);     // nor below two lines
}

}  // namespace
}  // namespace fluvanta
