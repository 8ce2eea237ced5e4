#include "platform/canvas/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/canvas/Fonts.h"

namespace fluvanta {
namespace {

// 400 x 200 pixels at 96 dpi: 15 twips a pixel, 6000 x 3000 twips.
DeviceInfo box400x200() {
    DeviceInfo d;
    d.pixelWidth = 400;
    d.pixelHeight = 200;
    return d;
}

TEST(RoundToPixel, HalvesGoToEven) {
    struct Case {
        double in, out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (const auto& c : cases) EXPECT_EQ(RoundToPixel(c.in), c.out) << c.in;
}

TEST(RecordingCanvas, StartsInTwipsWithOriginTopLeft) {
    RecordingCanvas c(box400x200());
    EXPECT_EQ(c.ScaleMode(), vbTwips);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), 6000);
    EXPECT_DOUBLE_EQ(c.ScaleHeight(), 3000);
    EXPECT_DOUBLE_EQ(c.TwipsPerPixelX(), 15);
    EXPECT_DOUBLE_EQ(c.Width(), 6000);
    EXPECT_DOUBLE_EQ(c.toDeviceX(1500), 100);
}

TEST(RecordingCanvas, UserScaleWithYUpMapsWorldToPixels) {
    RecordingCanvas c(box400x200());
    // A plan window: x 1000..1100 east, y 550..500 north (y up).
    c.Scale(1000, 550, 1100, 500);
    EXPECT_EQ(c.ScaleMode(), vbUser);
    EXPECT_DOUBLE_EQ(c.ScaleHeight(), -50);
    EXPECT_DOUBLE_EQ(c.toDeviceX(1050), 200);
    EXPECT_DOUBLE_EQ(c.toDeviceY(500), 200);
    EXPECT_DOUBLE_EQ(c.toDeviceY(550), 0);
    EXPECT_DOUBLE_EQ(c.fromDeviceY(100), 525);

    c.Line(1000, 500, 1050, 525);
    ASSERT_EQ(c.primitives().size(), 1u);
    const Primitive& p = c.primitives()[0];
    EXPECT_TRUE(p.userUnits);
    EXPECT_EQ(p.world[1], (PointD{1050, 525}));
    EXPECT_EQ(p.device[0], (PointD{0, 200}));
    EXPECT_EQ(p.device[1], (PointD{200, 100}));
    EXPECT_DOUBLE_EQ(c.CurrentX(), 1050);
    EXPECT_DOUBLE_EQ(c.CurrentY(), 525);
}

TEST(RecordingCanvas, PixelsRoundHalvesToEven) {
    RecordingCanvas c(box400x200());
    c.Scale(0, 0, 800, 400);  // half a pixel per unit
    c.PSet(5, 7);             // 2.5, 3.5 pixels
    c.PSet(3, 1);             // 1.5, 0.5
    EXPECT_EQ(c.primitives()[0].device[0], (PointD{2, 4}));
    EXPECT_EQ(c.primitives()[1].device[0], (PointD{2, 0}));
}

TEST(RecordingCanvas, SettingScaleValuesSwitchesToUserAndResetRestoresTwips) {
    RecordingCanvas c(box400x200());
    c.setScaleHeight(-100);
    EXPECT_EQ(c.ScaleMode(), vbUser);
    c.setScaleHeight(0);  // refused
    EXPECT_DOUBLE_EQ(c.ScaleHeight(), -100);
    c.Scale();
    EXPECT_EQ(c.ScaleMode(), vbTwips);
    EXPECT_DOUBLE_EQ(c.ScaleLeft(), 0);
    EXPECT_DOUBLE_EQ(c.ScaleHeight(), 3000);
    c.setScaleMode(vbPixels);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), 400);
    c.setScaleMode(vbMillimeters);
    EXPECT_NEAR(c.ScaleWidth(), 6000 / 56.6929, 1e-3);
}

TEST(RecordingCanvas, ScaleXAndScaleYConvertBetweenUnits) {
    RecordingCanvas c(box400x200());
    c.Scale(0, 100, 40, 0);  // 10 pixels per unit across, 2 down, y up
    EXPECT_DOUBLE_EQ(c.ScaleX(1, vbUser, vbPixels), 10);
    EXPECT_DOUBLE_EQ(c.ScaleX(150, vbTwips, vbUser), 1);
    EXPECT_DOUBLE_EQ(c.ScaleY(1, vbUser, vbPixels), -2);  // signed with the scale
    EXPECT_DOUBLE_EQ(c.ScaleY(1440, vbTwips, vbInches), 1);
    EXPECT_DOUBLE_EQ(c.ScaleX(1, vbPixels, vbTwips), 15);
}

TEST(RecordingCanvas, PrintMovesCurrentPositionAsTheRunTimeDid) {
    RecordingCanvas c(box400x200());
    c.Scale(-50, 0, 350, 200);  // one unit a pixel, left edge at -50
    c.setFontSize(9);           // 12 px em: line 15 px, 6 px a character
    c.setCurrentX(100);
    c.setCurrentY(20);
    c.Print("abc", false);
    EXPECT_DOUBLE_EQ(c.CurrentX(), 118);
    EXPECT_DOUBLE_EQ(c.CurrentY(), 20);
    c.Print("de");
    EXPECT_DOUBLE_EQ(c.CurrentX(), -50);  // back to the left edge, not to 100
    EXPECT_DOUBLE_EQ(c.CurrentY(), 35);
    c.Print("x\r\ny");
    EXPECT_DOUBLE_EQ(c.CurrentY(), 65);
    ASSERT_EQ(c.primitives().size(), 4u);
    EXPECT_EQ(c.primitives()[1].device[0], (PointD{168, 20}));
    EXPECT_EQ(c.primitives()[3].device[0], (PointD{0, 50}));
    EXPECT_EQ(c.primitives()[3].text, "y");
    EXPECT_EQ(c.primitives()[3].font.family, "Liberation Sans");
    c.Cls();
    EXPECT_DOUBLE_EQ(c.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(c.CurrentY(), 0);
}

// The advance across printed text is measured when the position is next
// wanted; what follows sees the same position as if measured at once.
TEST(RecordingCanvas, PrintedTextMovesThePositionForWhatFollows) {
    RecordingCanvas c(box400x200());
    c.Scale(-50, 0, 350, 200);
    c.setFontSize(9);  // 6 px a character
    c.setCurrentX(100);
    c.setCurrentY(20);
    c.Print("abc", false);
    c.Print("d", false);  // printed where "abc" ended
    c.LineTo(0, 0);       // from where "d" ended
    ASSERT_EQ(c.primitives().size(), 3u);
    EXPECT_EQ(c.primitives()[1].device[0], (PointD{168, 20}));
    EXPECT_EQ(c.primitives()[2].world[0], (PointD{124, 20}));
    // A position set after printing wins over the text's advance, and a new
    // scale does not change an advance already made.
    c.Print("ab", false);
    c.setCurrentX(7);
    EXPECT_DOUBLE_EQ(c.CurrentX(), 7);
    c.Print("ab", false);
    c.Scale(-50, 0, 750, 200);
    EXPECT_DOUBLE_EQ(c.CurrentX(), 19);
}

TEST(RecordingCanvas, TextSizesFollowTheScaleSignAndIgnoreItForTheFont) {
    RecordingCanvas c(box400x200());
    c.setFontSize(12);  // 16 px em at 96 dpi whatever the scale
    c.Scale(0, 100, 200, 0);
    EXPECT_DOUBLE_EQ(c.TextWidth("abcd"), 16);           // 32 px, half a unit a pixel
    EXPECT_DOUBLE_EQ(c.TextHeight(""), -10);             // 20 px line, y up
    EXPECT_DOUBLE_EQ(c.TextHeight("a\nb"), -20);
    EXPECT_DOUBLE_EQ(c.TextWidth("ab\nabcdef"), 24);     // the longest line
    c.Scale(0, 0, 4000, 2000);
    EXPECT_DOUBLE_EQ(c.textMetrics().height, 20);
}

TEST(RecordingCanvas, PenAndFillStateReachThePrimitives) {
    RecordingCanvas c(box400x200());
    c.setForeColor(RGB(255, 0, 0));
    c.setFillColor(RGB(0, 0, 255));
    c.setFillStyle(6);
    c.setDrawWidth(3);
    c.setDrawStyle(2);  // dotted asked, but a 3-pixel pen draws solid
    c.setDrawMode(vbNotXorPen);
    c.Line(0, 0, 1500, 1500, Canvas::kUseForeColor, LineKind::Box);
    const Primitive& box = c.primitives().back();
    EXPECT_EQ(box.kind, Primitive::Rectangle);
    EXPECT_EQ(box.pen.colour, 0x0000FFu);
    EXPECT_EQ(box.pen.width, 3);
    EXPECT_EQ(box.pen.style, 0);
    EXPECT_EQ(box.brush.style, Brush::Hatched);
    EXPECT_EQ(box.brush.hatch, 4);
    EXPECT_EQ(box.brush.colour, 0xFF0000u);
    EXPECT_EQ(box.drawMode, vbNotXorPen);

    c.setDrawWidth(1);
    c.Line(0, 0, 15, 15, RGB(0, 255, 0), LineKind::FilledBox);
    EXPECT_EQ(c.primitives().back().brush, Brush::solid(0x00FF00));
    EXPECT_EQ(c.primitives().back().pen.style, 2);

    c.setFillStyle(9);  // refused
    EXPECT_EQ(c.FillStyle(), 6);
    c.setDrawMode(0);  // refused
    EXPECT_EQ(c.DrawMode(), vbNotXorPen);
}

TEST(RecordingCanvas, CircleRadiusUsesTheHorizontalScaleAndAnglesMarkRadii) {
    RecordingCanvas c(box400x200());
    c.Scale(0, 100, 200, 0);  // 2 px a unit across, 2 down, y up
    c.setFillStyle(0);
    c.Circle(100, 50, 10);
    const Primitive& full = c.primitives().back();
    EXPECT_EQ(full.kind, Primitive::Ellipse);
    EXPECT_EQ(full.device[0], (PointD{180, 80}));
    EXPECT_EQ(full.device[1], (PointD{220, 120}));
    EXPECT_EQ(full.brush.style, Brush::Solid);

    c.Circle(100, 50, 10, Canvas::kUseForeColor, -0.5, 2.0, 0.5);
    const Primitive& arc = c.primitives().back();
    EXPECT_EQ(arc.kind, Primitive::Arc);
    EXPECT_TRUE(arc.radiusAtStart);
    EXPECT_FALSE(arc.radiusAtEnd);
    EXPECT_DOUBLE_EQ(arc.startAngle, 0.5);
    EXPECT_EQ(arc.brush.style, Brush::Hollow);  // only a pie is filled
    EXPECT_EQ(arc.device[0], (PointD{180, 90}));  // aspect 0.5: 10 px high
    EXPECT_DOUBLE_EQ(c.CurrentX(), 100);

    c.Circle(100, 50, 10, Canvas::kUseForeColor, -1, -2);
    EXPECT_EQ(c.primitives().back().brush.style, Brush::Solid);
    // Only a negative angle marks a radius: one of 0 is east, with none.
    c.Circle(100, 50, 10, Canvas::kUseForeColor, 0, 0);
    EXPECT_FALSE(c.primitives().back().radiusAtStart);
    EXPECT_FALSE(c.primitives().back().radiusAtEnd);
}

TEST(RecordingCanvas, DeviceLayerSelectsAndRestoresObjects) {
    RecordingCanvas c(box400x200());
    const auto oldPen = c.selectPen(Pen{0, 5, RGB(1, 2, 3), Pen::CapFlat, Pen::JoinMiter});
    EXPECT_FALSE(oldPen.has_value());
    c.moveTo(10, 10);
    c.lineTo(20.5, 10);
    EXPECT_EQ(c.primitives().back().pen.width, 5);
    EXPECT_EQ(c.primitives().back().device[1], (PointD{20, 10}));
    EXPECT_EQ(c.devicePosition(), (PointD{20, 10}));
    c.selectPen(oldPen);
    EXPECT_EQ(c.currentPen().width, 1);

    const int saved = c.saveDC();
    c.setClip(Region{Region::Ellipse, {{0, 0}, {100, 50}}});
    c.setBkMode(2);
    EXPECT_TRUE(c.restoreDC(saved));
    EXPECT_FALSE(c.clip().has_value());
    EXPECT_EQ(c.bkMode(), 1);
    EXPECT_EQ(c.primitives().back().kind, Primitive::ClearClip);
    EXPECT_FALSE(c.restoreDC());

    // An escaped font, 20 px em, reads as 25 px cell metrics.
    LogFont lf;
    lf.height = -20;
    lf.escapement = 900;
    lf.faceName = "Courier New";
    c.selectFont(lf);
    c.textOut(50, 60, "up");
    const Primitive& t = c.primitives().back();
    EXPECT_EQ(t.font.family, "Liberation Mono");
    EXPECT_DOUBLE_EQ(t.font.escapement, 900);
    EXPECT_DOUBLE_EQ(c.textMetrics().height, 25);
    EXPECT_DOUBLE_EQ(c.textExtent("abcd").x, 40);
    lf.height = 25;  // a cell height gives the same 20 px em
    c.selectFont(lf);
    EXPECT_DOUBLE_EQ(c.currentFont().pixelHeight, 20);
    // The lowest height a font record can hold is an em of 2^31 pixels.
    lf.height = std::numeric_limits<std::int32_t>::min();
    c.selectFont(lf);
    EXPECT_DOUBLE_EQ(c.currentFont().pixelHeight, 2147483648.0);
}

// A font record is bold from semi-bold (600) up, and one of height 0 keeps
// the canvas's own font size (8.25 points: 11 px at 96 dots an inch).
TEST(RecordingCanvas, AFontRecordIsBoldFromSemiBoldAndHeightZeroKeepsTheSize) {
    struct Case {
        std::int32_t weight;
        bool bold;
    };
    for (const Case k : {Case{400, false}, Case{599, false}, Case{600, true}, Case{700, true}}) {
        RecordingCanvas c(box400x200());
        c.setFontSize(8.25);
        LogFont lf;
        lf.weight = k.weight;
        lf.height = 0;
        c.selectFont(lf);
        EXPECT_EQ(c.currentFont().bold, k.bold) << k.weight;
        EXPECT_DOUBLE_EQ(c.currentFont().pixelHeight, 11) << k.weight;
    }
}

// A device's capabilities: an A4 page at 600 dots an inch, its sizes in
// whole millimetres; a printer page starts black on white.
TEST(RecordingCanvas, DeviceCapabilitiesOfAnA4PageAt600Dpi) {
    DeviceInfo a4;
    a4.pixelWidth = 4960;
    a4.pixelHeight = 7015;
    a4.dpiX = a4.dpiY = 600;
    a4.numColors = 256;
    a4.printer = true;
    const struct {
        int index, answer;
    } caps[] = {
        {HORZSIZE, 210},  // 4960 / 600 * 25.4 = 209.97
        {VERTSIZE, 297},  // 7015 / 600 * 25.4 = 296.97
        {HORZRES, 4960}, {VERTRES, 7015}, {LOGPIXELSX, 600}, {LOGPIXELSY, 600},
        {PHYSICALWIDTH, 4960}, {PHYSICALHEIGHT, 7015},  // no sheet given: the drawing area
        {PHYSICALOFFSETX, 0}, {NUMCOLORS, 256}, {12, 0},  // an index it does not know
    };
    RecordingCanvas page(a4);
    for (const auto& k : caps) EXPECT_EQ(page.deviceCaps(k.index), k.answer) << k.index;
    EXPECT_EQ(page.ForeColor(), RGB(0, 0, 0));
    EXPECT_EQ(page.BackColor(), RGB(255, 255, 255));
    EXPECT_EQ(page.FontName(), "Arial");
    // A picture of no pixels counts a user unit as a twip.
    RecordingCanvas none(DeviceInfo{});
    none.Scale(0, 0, 10, 10);
    EXPECT_DOUBLE_EQ(none.ScaleX(100, vbUser, vbTwips), 100);
    EXPECT_DOUBLE_EQ(none.ScaleY(100, vbUser, vbTwips), 100);
    // Nor does a printed line break move down it: it has no lines to move by.
    none.setCurrentY(2);
    none.Print("MH1\nMH2");
    EXPECT_DOUBLE_EQ(none.CurrentY(), 2);
    // A picture of one pixel's height still moves down a line for each line: 8.25
    // points is an 11 px em in a 13.75 px cell, 206.25 twips at 15 a pixel,
    // and the two lines printed each end with a break.
    DeviceInfo strip;
    strip.pixelWidth = 400;
    strip.pixelHeight = 1;
    RecordingCanvas thin(strip);
    thin.setFontSize(8.25);
    thin.Print("MH1\nMH2");
    EXPECT_DOUBLE_EQ(thin.CurrentY(), 2 * 206.25);
}

// Figures of the run-time layer are marked as drawn in user units, those of
// the device layer as drawn in pixels; font sizes above 0 and up to 2048
// points are taken.
TEST(RecordingCanvas, FiguresTellTheirUnitsAndFontSizesStayInRange) {
    RecordingCanvas c(box400x200());
    c.Scale(0, 100, 200, 0);
    c.Line(1, 2, 3, 4);
    c.Circle(50, 50, 10);
    c.Circle(50, 50, 10, RGB(0, 0, 0), 0, 1);
    c.PSet(5, 5);
    c.Polyline({{1, 1}, {2, 2}});
    const auto logo = std::make_shared<const Picture>(Picture{2, 2, {0, 0, 0, 0}});
    c.PaintPicture(logo, 10, 10, 20, 20);
    for (const Primitive& p : c.primitives()) EXPECT_TRUE(p.userUnits) << p.kind;
    c.clearRecord();
    c.moveTo(1, 1);
    c.lineTo(5, 5);
    c.rectangle(1, 1, 5, 5);
    c.ellipse(1, 1, 5, 5);
    c.polygon({{1, 1}, {5, 1}, {5, 5}});
    c.textOut(1, 1, "MH1");
    for (const Primitive& p : c.primitives()) EXPECT_FALSE(p.userUnits) << p.kind;
    // A pixel set on the device is one pixel of its own colour, whatever pen
    // is selected.
    c.selectPen(Pen{0, 7, RGB(0, 0, 255)});
    c.setPixel(3, 4, RGB(255, 0, 0));
    EXPECT_EQ(c.primitives().back().kind, Primitive::Pixel);
    EXPECT_EQ(c.primitives().back().pen, (Pen{0, 1, RGB(255, 0, 0)}));
    EXPECT_EQ(c.primitives().back().device, (std::vector<PointD>{{3, 4}}));

    struct Size {
        double asked, kept;
    } sizes[] = {{0.5, 0.5}, {0, 0.5}, {-3, 0.5}, {12, 12}, {2048, 2048}, {3000, 2048}};
    for (const auto& k : sizes) {
        c.setFontSize(k.asked);
        EXPECT_DOUBLE_EQ(c.FontSize(), k.kept) << k.asked;
    }
}

// Saves stack up: restoring the n-th (or the n-th from the top) brings back
// what was saved then and drops it and every later save.
TEST(RecordingCanvas, SavedDeviceStatesComeBackByNumberOrFromTheTop) {
    struct Case {
        int which;
        bool restored;
        int penWidth;   // the pen after it
        double at;      // the device position after it (x and y)
        int savesLeft;  // saves still there to restore from the top
    } cases[] = {
        {-1, true, 3, 5, 2},  // the last save: the pen of 3 selected before it
        {-2, true, 2, 5, 1},
        {-3, true, 1, 0, 0},  // the first: no pen selected, the run-time pen of 1
        {1, true, 1, 0, 0},
        {2, true, 2, 5, 1},
        {3, true, 3, 5, 2},
        {0, false, 4, 9, 3},  // no save 0
        {4, false, 4, 9, 3},  // nor a fourth
        {-4, false, 4, 9, 3},
    };
    for (const auto& k : cases) {
        RecordingCanvas c(box400x200());
        EXPECT_EQ(c.saveDC(), 1);
        c.selectPen(Pen{0, 2, 0});
        c.moveTo(5, 5);
        EXPECT_EQ(c.saveDC(), 2);
        c.selectPen(Pen{0, 3, 0});
        EXPECT_EQ(c.saveDC(), 3);
        c.selectPen(Pen{0, 4, 0});
        c.moveTo(9, 9);
        EXPECT_EQ(c.restoreDC(k.which), k.restored) << k.which;
        EXPECT_EQ(c.currentPen().width, k.penWidth) << k.which;
        EXPECT_EQ(c.devicePosition(), (PointD{k.at, k.at})) << k.which;
        int left = 0;
        while (c.restoreDC()) ++left;
        EXPECT_EQ(left, k.savesLeft) << k.which;
    }
}

// An arc runs counter-clockwise from the radial through its start point to
// the radial through its end point, angles as seen on the device (y down).
TEST(RecordingCanvas, ArcsTakeTheirAnglesFromTheRadials) {
    constexpr double kPi = 3.14159265358979323846;
    struct Case {
        double left, top, right, bottom, xs, ys, xe, ye;
        double start, end;
    } cases[] = {
        {0, 0, 100, 50, 100, 25, 50, 0, 0, kPi / 2},           // east to north
        {0, 0, 100, 50, 0, 25, 50, 50, kPi, 3 * kPi / 2},      // west to south
        {100, 50, 0, 0, 150, 125, 50, -10, 7 * kPi / 4, kPi / 2},  // a box given the wrong way round
        // One radial twice (a whole ellipse): 25 down and 20 right of the centre.
        {0, 0, 100, 50, 70, 50, 70, 50, 3 * kPi / 2 + std::atan(0.8), 3 * kPi / 2 + std::atan(0.8)},
    };
    for (const auto& k : cases) {
        RecordingCanvas c(box400x200());
        c.arc(k.left, k.top, k.right, k.bottom, k.xs, k.ys, k.xe, k.ye);
        const Primitive& p = c.primitives().back();
        EXPECT_EQ(p.kind, Primitive::Arc);
        EXPECT_EQ(p.device, (std::vector<PointD>{{0, 0}, {100, 50}}));
        EXPECT_NEAR(p.startAngle, k.start, 1e-12) << k.xs << "," << k.ys;
        EXPECT_NEAR(p.endAngle, k.end, 1e-12) << k.xe << "," << k.ye;
    }
}

TEST(RecordingCanvas, ReplayScalesDeviceGeometryToTheTarget) {
    RecordingCanvas page(box400x200());
    page.selectPen(Pen{0, 4, 0});
    page.moveTo(100, 50);
    page.lineTo(300, 150);
    page.setFontSize(12);
    page.textOut(10, 10, "x");
    DeviceInfo half = box400x200();
    half.pixelWidth = 200;
    half.pixelHeight = 100;
    RecordingCanvas preview(half);
    page.replayOnto(preview);
    ASSERT_EQ(preview.primitives().size(), 2u);
    EXPECT_EQ(preview.primitives()[0].device[1], (PointD{150, 75}));
    EXPECT_EQ(preview.primitives()[0].pen.width, 2);
    EXPECT_DOUBLE_EQ(preview.primitives()[1].font.pixelHeight, 8);
}

// A page recorded on a device of no size (a printer that reported none) is
// played back as it was drawn, not stretched to no size or past any; one of
// a single pixel is stretched to the whole target.
TEST(RecordingCanvas, ReplayFromADeviceOfNoSizeKeepsTheGeometry) {
    struct Case {
        int width, height;
        PointD end;
    };
    const Case cases[] = {{0, 0, {30, 20}}, {1, 1, {30 * 400, 20 * 200}}, {0, 1, {30, 20 * 200}},
                          {1, 0, {30 * 400, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        RecordingCanvas page(box400x200());
        page.moveTo(0, 0);
        page.lineTo(30, 20);
        DeviceInfo recordedOn = box400x200();
        recordedOn.pixelWidth = c.width;
        recordedOn.pixelHeight = c.height;
        RecordingCanvas target(box400x200());
        RecordingCanvas::replayOnto(page.primitives(), recordedOn, target);
        ASSERT_EQ(target.primitives().size(), 1u);
        EXPECT_EQ(target.primitives()[0].device[1], c.end);
    }
}

// A wide pen replayed at another size keeps its share of the page: twice
// the size, twice as wide; the widest pen a page can hold stays the widest
// instead of wrapping round to a hairline.
TEST(RecordingCanvas, ReplayScalesPenWidthsWithinTheirRange) {
    struct Case {
        int width, targetWidth, targetHeight, expected;
    } cases[] = {
        {5, 800, 400, 10},                          // twice the size
        {5, 200, 100, 2},                           // half: 2.5 pixels, to the even 2
        {1, 800, 400, 1},                           // a one-pixel pen stays a hairline
        {1 << 30, 1600, 800, 2147483647},           // four times a huge pen is past the range
        {2147483647, 800, 400, 2147483647},
        {2147483647, 200, 100, 1073741824},         // half of 2^31 - 1 is 2^30 - 0.5, to the even 2^30
    };
    for (const auto& k : cases) {
        RecordingCanvas page(box400x200());
        page.selectPen(Pen{0, k.width, 0});
        page.moveTo(100, 50);
        page.lineTo(300, 150);
        DeviceInfo target = box400x200();
        target.pixelWidth = k.targetWidth;
        target.pixelHeight = k.targetHeight;
        RecordingCanvas copy(target);
        page.replayOnto(copy);
        ASSERT_EQ(copy.primitives().size(), 1u);
        EXPECT_EQ(copy.primitives()[0].pen.width, k.expected) << k.width << " onto " << k.targetWidth;
    }
}

// A batch of lines is one primitive holding, pair by pair, the pixels and
// the user points Line gives each line, with Line's pen; the current point
// ends where the last line does.
TEST(RecordingCanvas, LinesHoldWhatLineGivesEachLine) {
    const std::vector<std::array<double, 4>> pipes = {
        {412010.25, 286020.5, 412030.75, 286004.125},  // falls to the south-east
        {412030.75, 286004.125, 412030.75, 285990.5},  // on to the south
        {412001.5, 285995.0, 412044.0, 286015.25},     // crossing both
        {412020.0, 286000.0, 412020.0, 286000.0},      // of no length
    };
    const auto setUp = [](RecordingCanvas& c) {
        c.Scale(412000, 286025, 412050, 285985);  // a plan, north up
        c.setDrawWidth(2);
        c.setDrawStyle(0);
        c.setDrawMode(vbCopyPen);
    };
    RecordingCanvas one(box400x200()), batch(box400x200());
    setUp(one);
    setUp(batch);
    for (const auto& p : pipes) one.Line(p[0], p[1], p[2], p[3], RGB(128, 128, 128));
    batch.Lines(pipes, RGB(128, 128, 128));

    ASSERT_EQ(batch.primitives().size(), 1u);
    const Primitive& b = batch.primitives()[0];
    EXPECT_EQ(b.kind, Primitive::Lines);
    EXPECT_TRUE(b.userUnits);
    ASSERT_EQ(b.device.size(), 2 * pipes.size());
    ASSERT_EQ(b.world.size(), 2 * pipes.size());
    for (std::size_t k = 0; k < pipes.size(); ++k) {
        const Primitive& l = one.primitives()[k];
        EXPECT_EQ(b.device[2 * k], l.device[0]) << k;
        EXPECT_EQ(b.device[2 * k + 1], l.device[1]) << k;
        EXPECT_EQ(b.world[2 * k], l.world[0]) << k;
        EXPECT_EQ(b.world[2 * k + 1], l.world[1]) << k;
        EXPECT_EQ(b.pen, l.pen);
        EXPECT_EQ(b.drawMode, l.drawMode);
    }
    EXPECT_EQ(batch.CurrentX(), one.CurrentX());
    EXPECT_EQ(batch.CurrentY(), one.CurrentY());

    batch.Lines({}, RGB(128, 128, 128));
    EXPECT_EQ(batch.primitives().size(), 1u);  // nothing to draw, nothing sent
}

TEST(Colours, SystemColoursResolveThroughOneTable) {
    EXPECT_EQ(ResolveColour(RGB(10, 20, 30)), 0x1E140Au);
    EXPECT_EQ(ResolveColour(0x8000000F), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ResolveColour(std::int32_t(0x80000005)), 0xFFFFFFu);  // negative 32-bit form
    EXPECT_EQ(ResolveColour(SystemColour(COLOR_WINDOWTEXT)), 0u);
    EXPECT_EQ(GetSysColor(999), 0u);
    EXPECT_TRUE(IsSystemColour(0x1000000));
    EXPECT_FALSE(IsSystemColour(0xFFFFFF));

    RecordingCanvas c;
    c.PSet(0, 0, SystemColour(COLOR_HIGHLIGHT));
    EXPECT_EQ(c.primitives().back().pen.colour, GetSysColor(COLOR_HIGHLIGHT));
}

TEST(DrawModes, RasterOperationsActOnPenAndDestination) {
    const std::uint32_t d = 0x00F0F0F0, p = 0x000000FF;
    EXPECT_EQ(ApplyDrawMode(vbCopyPen, d, p), p);
    EXPECT_EQ(ApplyDrawMode(vbInvert, d, p), 0x0F0F0Fu);
    EXPECT_EQ(ApplyDrawMode(vbXorPen, d, p), 0xF0F00Fu);
    EXPECT_EQ(ApplyDrawMode(vbNotXorPen, d, p), 0x0F0FF0u);
    EXPECT_EQ(ApplyDrawMode(vbMaskPen, d, p), 0xF0u);
    EXPECT_EQ(ApplyDrawMode(vbNop, d, p), d);
    EXPECT_EQ(ApplyDrawMode(vbBlackness, d, p), 0u);
    EXPECT_EQ(ApplyDrawMode(vbWhiteness, d, p), 0xFFFFFFu);
    // Drawing twice with an XOR-type mode gives the destination back.
    for (int mode : {vbInvert, vbXorPen, vbNotXorPen})
        EXPECT_EQ(ApplyDrawMode(mode, ApplyDrawMode(mode, d, p), p), d) << mode;
}

TEST(Fonts, WindowsNamesMapToMetricCompatibleFamilies) {
    EXPECT_EQ(MapFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(MapFontFamily("ms sans serif"), "Liberation Sans");
    EXPECT_EQ(MapFontFamily("Small Fonts"), "Liberation Sans");
    EXPECT_EQ(MapFontFamily("Courier"), "Liberation Mono");
    EXPECT_EQ(MapFontFamily("COURIER NEW"), "Liberation Mono");
    EXPECT_EQ(MapFontFamily("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(MapFontFamily(""), "Liberation Sans");
    EXPECT_EQ(MapFontFamily("DejaVu Sans"), "DejaVu Sans");
}

TEST(Fonts, KnownFacesAreSpeltAsTheTableSpellsThem) {
    EXPECT_TRUE(IsKnownFontFace("Arial"));
    EXPECT_TRUE(IsKnownFontFace("Times New Roman"));
    EXPECT_TRUE(IsKnownFontFace("Liberation Mono"));
    EXPECT_FALSE(IsKnownFontFace("arial"));  // another case
    EXPECT_FALSE(IsKnownFontFace("Wingdings"));
    EXPECT_FALSE(IsKnownFontFace(""));
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {
TEST(RecordingCanvas, FillStylesGiveTheirBrushes) {
    struct Case {
        int fillStyle;
        int style;
        int hatch;
    } cases[] = {{0, Brush::Solid, 0},   {1, Brush::Hollow, 0},  {2, Brush::Hatched, 0}, {3, Brush::Hatched, 1},
                 {4, Brush::Hatched, 3}, {5, Brush::Hatched, 2}, {6, Brush::Hatched, 4}, {7, Brush::Hatched, 5}};
    RecordingCanvas c;
    for (const auto& k : cases) {
        c.setFillStyle(k.fillStyle);
        EXPECT_EQ(c.currentBrush().style, k.style) << k.fillStyle;
        if (k.style == Brush::Hatched) {
            EXPECT_EQ(c.currentBrush().hatch, k.hatch) << k.fillStyle;
        }
    }
}
}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

TEST(RecordingCanvasMeasures, InstalledMeasuresReplaceTheFixedMetrics) {
    RecordingCanvas page;
    page.setFontSize(12);  // 16 pixels at 96 dpi
    const double fixed = page.TextWidth("abcd");
    RecordedTextMeasures m;
    m.width = [](const FontState&, std::string_view text) { return 7.0 * double(text.size()); };
    m.metrics = [](const FontState&) {
        TextMetrics t;
        t.height = 20;
        return t;
    };
    const RecordedTextMeasures before = SetRecordedTextMeasures(m);
    EXPECT_DOUBLE_EQ(page.TextWidth("abcd"), 28 * 15);  // twips: 15 a pixel
    EXPECT_DOUBLE_EQ(page.TextHeight("X"), 20 * 15);
    SetRecordedTextMeasures(before);
    EXPECT_DOUBLE_EQ(page.TextWidth("abcd"), fixed);
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// The fixed metrics that drawing tests reckon by hand, for fonts of the
// sizes the program uses (em E pixels = points * 96 / 72 on the default
// device): ascent E, descent and internal leading E / 4, height 1.25 E, no
// external leading, E / 2 a character.
TEST(RecordingCanvasMeasures, FixedMetricsOfTheDefaultDevice) {
    struct Case {
        double points;
        double em;
    };
    const Case cases[] = {{12, 16}, {9, 12}, {7.5, 10}, {24, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        RecordingCanvas page;
        EXPECT_EQ(page.pixelWidth(), 1000);
        EXPECT_EQ(page.pixelHeight(), 1000);
        EXPECT_DOUBLE_EQ(page.Width(), 15000);  // twips: 15 a pixel at 96 dpi
        page.setFontSize(c.points);
        const TextMetrics m = page.textMetrics();
        EXPECT_DOUBLE_EQ(m.ascent, c.em);
        EXPECT_DOUBLE_EQ(m.descent, c.em / 4);
        EXPECT_DOUBLE_EQ(m.internalLeading, c.em / 4);
        EXPECT_DOUBLE_EQ(m.externalLeading, 0);
        EXPECT_DOUBLE_EQ(m.height, c.em * 1.25);
        EXPECT_DOUBLE_EQ(m.aveCharWidth, c.em / 2);
        EXPECT_DOUBLE_EQ(page.textExtent("MH12").x, 4 * c.em / 2);
    }
}

// The printer's page recorder hands each page over and starts the next one
// empty; the canvas keeps its state for it.
TEST(RecordingCanvas, TakingThePrimitivesLeavesAnEmptyRecord) {
    RecordingCanvas page;
    page.setForeColor(RGB(255, 0, 0));
    page.Line(0, 0, 100, 100);
    page.Line(100, 100, 200, 0);
    const std::vector<Primitive> first = page.takePrimitives();
    EXPECT_EQ(first.size(), 2u);
    EXPECT_TRUE(page.primitives().empty());
    page.Line(0, 0, 50, 50);
    ASSERT_EQ(page.primitives().size(), 1u);
    EXPECT_EQ(page.primitives()[0].pen.colour, 0xFFu);  // the red set before the hand-over
    EXPECT_EQ(page.takePrimitives().size(), 1u);
    EXPECT_TRUE(page.takePrimitives().empty());
}

}  // namespace
}  // namespace fluvanta
