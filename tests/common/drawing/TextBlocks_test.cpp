#include "common/drawing/TextBlocks.h"

#include "DrawingTestSupport.h"
#include "common/geometry/GeometryConstants.h"
#include "common/printing/PrinterDrawing.h"
#include "platform/canvas/Fonts.h"

namespace fluvanta {
namespace {

using test::DrawingTest;

// A recording picture 1000 x 1000 pixels (15 twips each) showing the world
// 0..100 by 0..100, y up: 10 pixels a world unit.
//
// With the recording metrics (ascent E, descent E/4, height 1.25 E, every
// character E/2 wide), a text 2 units high sizes its font to
// 2 * 2048 / 341.33 = 12 points, times (1.25 + 0.25) / 1 = 18 points:
// lines 3 units apart, characters 1.2 units wide, and the descent shift is
// 0.25 / 1.25 * 2 = 0.4 units.
struct World : DrawingTest {
    RecordingCanvas box;
    World() { box.Scale(0, 100, 100, 0); }
    std::vector<Primitive> texts() const { return only(box.primitives(), Primitive::Text); }
};

TEST_F(World, LinesFollowEachOneLineApartAndFontIsPutBack) {
    DrawTextBlock(&box, 10, 50, "A\nB", 2, 0);
    const auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "A");
    EXPECT_EQ(t[0].device[0], (PointD{100, 496}));  // y + 0.4 shift
    EXPECT_EQ(t[1].device[0], (PointD{100, 526}));  // 3 units lower
    EXPECT_DOUBLE_EQ(t[0].font.pixelHeight, 24);     // 18 points at 96 dpi
    EXPECT_EQ(t[0].font.escapement, 0);
    EXPECT_EQ(box.FontName(), kDefaultFontName);
    EXPECT_DOUBLE_EQ(box.FontSize(), kDefaultFontSize);
}

TEST_F(World, NextLineStepsAcrossTheTextDirection) {
    struct Case {
        double angle;
        double secondX;  // device x of the second line
        int escapement;
        double height = 2;
        double secondY = 496;  // device y of the second line
    } cases[] = {
        {HALF_PI, 130, 900},          // reading upwards: next line to the right
        {THREE_HALF_PI, 70, 2700},    // reading downwards: to the left
        {-HALF_PI, 70, -900},         // the general formula
        // A text 20 units high (lines 30 apart, shifted 4) four thousandths
        // of a radian past upright is no longer taken as upright: the next
        // line also moves 30 * sin(0.004) = 0.12 units up, from device y
        // (100 - 54) * 10 = 460 to 458.8, shown at 459; x 10 + 30 cos(0.004)
        // is 400 device pixels either way.
        {HALF_PI + 0.004, 400, 902, 20, 459},
        {HALF_PI + 0.0004, 400, 900, 20, 460},  // within the tolerance: x only
        // Lines 300 units apart (a text 200 high, shifted 40): within the
        // tolerance the next line keeps device y (100 - 90) * 10 = 100,
        // where the general formula would move it 300 * 0.0004 = 0.12 units
        // (1.2 pixels).
        {HALF_PI + 0.0004, 3100, 900, 200, 100},
        {THREE_HALF_PI + 0.0004, -2900, 2700, 200, 100},
        // Upside down: the next line is one step up the world, 50 + 3 + 0.4
        // units, device y (100 - 53.4) * 10 = 466, at the same x.
        {PI, 100, 1800, 2, 466},
    };
    for (const auto& k : cases) {
        box.clearRecord();
        DrawTextBlock(&box, 10, 50, "A\nB", k.height, k.angle);
        const auto t = texts();
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[1].device[0].x, k.secondX) << k.angle;
        EXPECT_EQ(t[1].device[0].y, k.secondY) << k.angle;
        EXPECT_EQ(t[0].font.escapement, k.escapement) << k.angle;
    }
}

TEST_F(World, WrapsAndLimitsLines) {
    struct Case {
        const char* text;
        double wrapWidth, maxHeight;
        std::vector<std::string> lines;
    } cases[] = {
        {"alpha beta", 10, 0, {"alpha", "beta"}},  // 10 units hold 8 characters
        // A word break is taken even when the rest does not fit on one line.
        {"alpha beta gamma", 10, 0, {"alpha", "beta", "gamma"}},
        {"a\nb\nc", 0, 3.5, {"a", "b", "c"}},      // a height limit without a width: no limit
        {"alpha beta", 0, 0, {"alpha beta"}},
        {"a\nb\nc", 10, 6.5, {"a", "b"}},           // room for two lines
        {"alpha beta", 10, 6.5, {"alpha", "beta"}},  // two lines with room for two: word breaks kept
        {"alpha beta", 10, 3.5, {"alpha be"}},       // room for one: cut hard at the width
        {"a\nb\nc", 10, 1, {"a"}},                  // less than a line still allows one
        {"abc", 0.5, 3.5, {"a"}},                    // a width under a unit limits the lines too
        {"x\r\ny", 0, 0, {"x\r", "y"}},             // a carriage return stays
        {"", 10, 0, {}},
    };
    for (const auto& k : cases) {
        box.clearRecord();
        DrawTextBlock(&box, 10, 50, k.text, 2, 0, k.wrapWidth, k.maxHeight);
        std::vector<std::string> got;
        for (const auto& p : texts()) got.push_back(p.text);
        EXPECT_EQ(got, k.lines) << k.text;
    }
}

TEST_F(World, TooSmallOrTooLargeTextIsNotDrawn) {
    DrawTextBlock(&box, 10, 50, "A", 2, 0, 0, 0, 21);  // 20 pixels high, 21 asked
    DrawTextBlock(&box, 10, 50, "A", 1000, 0);         // a tenth of it fills the picture
    EXPECT_TRUE(texts().empty());
    EXPECT_DOUBLE_EQ(box.FontSize(), kDefaultFontSize);
    DrawTextBlock(&box, 10, 50, "A", 2, 0, 0, 0, 20);  // exactly as high as asked: drawn
    EXPECT_EQ(texts().size(), 1u);
}

// A font whose metrics give no ascent cannot be sized: nothing is drawn.
TEST_F(World, AFontWithoutAscentDrawsNothing) {
    RecordedTextMeasures m;
    m.metrics = [](const FontState&) {
        TextMetrics t;
        t.height = 10;
        t.descent = 2;
        return t;
    };
    m.width = [](const FontState&, std::string_view s) { return 5.0 * double(s.size()); };
    const RecordedTextMeasures before = SetRecordedTextMeasures(m);
    DrawTextBlock(&box, 10, 50, "A", 2, 0);
    SetRecordedTextMeasures(before);
    EXPECT_TRUE(texts().empty());
}

// A font that measures no line height cannot be sized: on a picture that is
// a division error for the caller; the printer passes over it and prints
// nothing. The font is put back either way.
TEST_F(World, AFontOfNoLineHeightIsADivisionErrorOnAPictureOnly) {
    RecordedTextMeasures m;
    m.metrics = [](const FontState&) {
        TextMetrics t;
        t.ascent = 8;
        t.descent = 2;
        return t;  // height 0
    };
    m.width = [](const FontState&, std::string_view s) { return 5.0 * double(s.size()); };
    const RecordedTextMeasures before = SetRecordedTextMeasures(m);
    EXPECT_THROW(DrawTextBlock(&box, 10, 50, "A", 2, 0), RuntimeError);
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.4f;
    gDrawScale = 1000;
    EXPECT_NO_THROW(DrawTextBlock(nullptr, 10, 50, "A", 1, 0));
    SetRecordedTextMeasures(before);
    EXPECT_TRUE(texts().empty());
    EXPECT_TRUE(only(page().primitives(), Primitive::Text).empty());
    EXPECT_DOUBLE_EQ(box.FontSize(), kDefaultFontSize);
}

TEST_F(World, FontSizeIsHeldBelow2048ButNotRaisedTo8) {
    DrawTextBlock(&box, 10, 50, "A", 5000.0 / 9, 0);  // would be 5000 points
    DrawTextBlock(&box, 10, 50, "A", 1.0 / 3, 0);     // 3 points
    const auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[0].font.pixelHeight, MulDiv(2048, 96, 72));
    EXPECT_DOUBLE_EQ(t[1].font.pixelHeight, 4);  // 3 points at 96 dpi
}

// A plan view away from the world's origin (eastings 1000..1100, northings
// 2000..2100, 10 pixels a unit): the line goes at (1010 - 1000) * 10 = 100,
// (2100 - 2050.4) * 10 = 496, in the picture's own face and weight, on a
// transparent background; the picture's opaque setting is as it was after.
// A face name longer than a logical font holds is cut to its 31 characters.
TEST_F(DrawingTest, ALineIsWrittenInThePicturesFontAtItsPlaceInTheView) {
    RecordingCanvas view;
    view.Scale(1000, 2100, 1100, 2000);
    view.setFontBold(true);
    view.setFontTransparent(false);
    const struct {
        const char* name;
        const char* face;
    } fonts[] = {
        {"Times New Roman", "Times New Roman"},
        {"Fluvanta Drainage Symbols Extra Condensed", "Fluvanta Drainage Symbols Extra"},
    };
    for (const auto& f : fonts) {
        view.clearRecord();
        view.setFontName(f.name);
        DrawTextBlock(&view, 1010, 2050, "MH12", 2, 0);
        const auto t = only(view.primitives(), Primitive::Text);
        ASSERT_EQ(t.size(), 1u) << f.name;
        EXPECT_EQ(t[0].device[0], (PointD{100, 496})) << f.name;
        EXPECT_EQ(t[0].font.faceName, f.face);
        EXPECT_TRUE(t[0].font.bold);
        EXPECT_FALSE(t[0].opaque);
        EXPECT_FALSE(view.FontTransparent());
        EXPECT_EQ(view.FontName(), f.name);
    }
}

// A picture one pixel high (a pane dragged shut) shows no text; one two
// pixels high does.
TEST_F(DrawingTest, APictureOnePixelHighShowsNoText) {
    for (int pixels : {1, 2}) {
        RecordingCanvas strip(test::Device(1000, pixels));
        strip.Scale(0, 100, 100, 0);
        DrawTextBlock(&strip, 10, 50, "A", 2, 0);
        EXPECT_EQ(only(strip.primitives(), Primitive::Text).size(), pixels == 1 ? 0u : 1u) << pixels;
    }
}

// The font is sized from a measurement at 2048 points, where a line's fixed
// leading (10 pixels here, on top of 1.25 em) hardly counts: the line at
// 2048 points is (1.25 * 2730.67 + 10) / 10 = 342.33 units, giving
// 2 * 2048 / 342.33 = 11.965 points, times (3423.33 + 682.67) / 2730.67:
// 17.99 points, drawn at 18 (24 pixels). Lines are then
// (1.25 * 23.99 + 10) / 10 = 3.9985 units apart, and the shift is
// 682.67 / 3423.33 * 2 = 0.3988: the second line at device y
// (100 - (50 - 3.9985 + 0.3988)) * 10 = 536.
TEST_F(World, TheFontIsSizedFromAMeasurementAt2048Points) {
    RecordedTextMeasures m;
    m.metrics = [](const FontState& f) {
        TextMetrics t;
        t.ascent = f.pixelHeight;
        t.descent = f.pixelHeight / 4;
        t.height = 1.25 * f.pixelHeight + 10;
        return t;
    };
    m.width = [](const FontState& f, std::string_view s) { return f.pixelHeight / 2 * double(s.size()); };
    const RecordedTextMeasures before = SetRecordedTextMeasures(m);
    DrawTextBlock(&box, 10, 50, "A\nB", 2, 0);
    SetRecordedTextMeasures(before);
    const auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[0].font.pixelHeight, 24);
    EXPECT_EQ(t[0].device[0], (PointD{100, 496}));
    EXPECT_EQ(t[1].device[0], (PointD{100, 536}));
}

// a * b / c to the nearest whole number, halves away from 0 on both sides.
TEST(MulDiv, RoundsToTheNearestAndHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {2048, 96, 72, 2731},  // 2730.67: a 2048-point font at 96 dpi
        {7, 1, 2, 4},          // 3.5
        {-7, 1, 2, -4},        // -3.5
        {-23, 1, 10, -2},      // -2.3
        {-27, 1, 10, -3},      // -2.7
        {49, 1, 20, 2},        // 2.45, just under the half
        {-49, 1, 20, -2},      // -2.45
        {1, 1, 2, 1},          // 0.5
        {12, 96, 72, 16},      // exactly 16
        {5, 5, 0, -1},         // no divisor
    };
    for (const auto& k : cases) EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.expected) << k.a << "*" << k.b << "/" << k.c;
}

TEST(WrapTextLine, BreaksAtSpacesHyphensOrHard) {
    // Characters one unit wide: 7.5 points is 10 pixels, a character 5
    // pixels, and the picture shows 200 units over 1000 pixels.
    RecordingCanvas box;
    box.setFontSize(7.5);
    box.Scale(0, 0, 200, 200);
    struct Case {
        const char* text;
        float width;
        bool hardCut, skipRestCheck;
        const char* line;
        const char* rest;
    } cases[] = {
        {"alpha beta", 8, false, true, "alpha", "beta"},
        {"ab-cd", 4, false, true, "ab-", "cd"},
        {"abcdef", 3, false, true, "abc", "def"},
        {"abc", 0.5f, false, true, "a", "bc"},          // not even one fits: one character
        {"abc   def", 3, false, true, "abc", "def"},    // hard cut drops the leading spaces
        {"abc   def", 4, false, true, "abc", "  def"},  // only the breaking space goes
        {"abc", 5, false, true, "abc", ""},
        {"alpha beta", 8, true, true, "alpha be", "ta"},
        {"ab cdefgh", 4, false, false, "ab c", "defgh"},  // the rest would not fit
        {"ab cdefgh", 4, false, true, "ab", "cdefgh"},
        {"a bcdef", 3, false, true, "a", "bcdef"},       // a space as the second character
        {"a-bcdef", 3, false, true, "a-", "bcdef"},      // a hyphen as the second character
        {" abcdef", 3, false, true, " ab", "cdef"},      // a leading space is no break
        {"abcdef", 5, false, true, "abcde", "f"},        // all but the last character fit
    };
    for (const auto& k : cases) {
        // What the strings held before is replaced, not added to.
        std::string line = "stale line", rest = "stale rest";
        WrapTextLine(&box, k.text, k.width, k.hardCut, k.skipRestCheck, line, rest);
        EXPECT_EQ(line, k.line) << k.text << " / " << k.width;
        EXPECT_EQ(rest, k.rest) << k.text << " / " << k.width;
    }
}

// The printer: 600 dpi (2.4 twips a pixel), 1000 twips a world unit, the page
// origin at world (1000, 2000). A text 1 unit high is 1000 twips: sized to
// 2048 * 1000 / 51200 = 40 points, times 1.5 = 60 points (500 pixels), lines
// 1500 twips (1.5 units) apart, shifted 0.2 units.
struct OnPrinter : DrawingTest {
    void SetUp() override {
        DrawingTest::SetUp();
        gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.4f;
        gDrawScale = 1000;
        gDrawOriginX = 1000;
        gDrawOriginY = 2000;
    }
};

TEST_F(OnPrinter, DrawsThroughThePlotTransform) {
    DrawTextBlock(nullptr, 1010, 1990, "A\nB", 1, 0);
    const auto t = only(page().primitives(), Primitive::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].device[0], (PointD{4167, 4083}));  // (10, 9.8) units * 1000 / 2.4
    EXPECT_EQ(t[1].device[0], (PointD{4167, 4708}));  // 1.5 units lower
    EXPECT_DOUBLE_EQ(t[0].font.pixelHeight, 500);
    EXPECT_EQ(page().FontName(), "Arial");
    EXPECT_DOUBLE_EQ(page().FontSize(), 10);
}

// While a plan page prints, the visible area is the page in world units
// (1000 twips a unit): a text whose tenth is as wide or as high as the page
// is left out.
// A text 0.1 unit high (100 twips) would be 2048 * 100 / 51200 * 1.5 = 6
// points; the printer gets 8: 8 * 600 / 72 = 66.7, 67 pixels, lines
// 8 * 20 * 1.25 = 200 twips (0.2 units) apart. The descent shift is 0.02
// units: the first line at (2000 - 1990.02) * 1000 / 2.4 = 4158.3, the
// second at 10.18 units, 4241.7.
TEST_F(OnPrinter, SmallTextIsRaisedToEightPoints) {
    DrawTextBlock(nullptr, 1010, 1990, "A\nB", 0.1, 0);
    const auto t = only(page().primitives(), Primitive::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[0].font.pixelHeight, 67);
    EXPECT_EQ(t[0].device[0], (PointD{4167, 4158}));
    EXPECT_EQ(t[1].device[0], (PointD{4167, 4242}));
}

TEST_F(OnPrinter, OnThePlanPageTheVisibleAreaIsThePage) {
    gPrintingPlan = true;
    const struct {
        float pageWidth, pageHeight;  // twips
        double textHeight;
        bool drawn;
    } cases[] = {
        {16000, 16000, 159, true},     // a tenth 15.9 < 16 units
        {16000, 16000, 160, false},
        {16000, 1600000, 160, false},  // the width rules
        {1600000, 16000, 160, false},  // the height rules
        {1600000, 1600000, 160, true},
    };
    for (const auto& k : cases) {
        page().clearRecord();
        gPageWidth = k.pageWidth;
        gPageHeight = k.pageHeight;
        DrawTextBlock(nullptr, 1010, 1990, "A", k.textHeight, 0);
        EXPECT_EQ(only(page().primitives(), Primitive::Text).size(), k.drawn ? 1u : 0u)
            << k.pageWidth << " x " << k.pageHeight << " / " << k.textHeight;
    }
}

TEST_F(OnPrinter, TextUnderTwoPixelsOpensNoJob) {
    DrawTextBlock(nullptr, 1010, 1990, "A", 0.004, 0);  // 4 twips < 4.8
    EXPECT_TRUE(page().primitives().empty());
    EXPECT_FALSE(CurrentPrinter().jobOpen());
}

// At 720 dpi a printer pixel is 2 twips: a text exactly two pixels high
// (0.004 units at 1000 twips a unit) is printed, one a little lower is not.
TEST_F(OnPrinter, TextOfExactlyTwoPixelsIsPrinted) {
    CurrentPrinter().setPrintQuality(720);
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2;
    const struct {
        double height;
        bool printed;
    } cases[] = {{0.0039, false}, {0.004, true}, {0.005, true}};
    for (const auto& k : cases) {
        page().clearRecord();
        DrawTextBlock(nullptr, 1010, 1990, "A", k.height, 0);
        EXPECT_EQ(only(page().primitives(), Primitive::Text).size(), k.printed ? 1u : 0u) << k.height;
    }
}

TEST_F(OnPrinter, UnknownPixelSizeLeavesLinesOutAndFontBack) {
    gPrinterTwipsPerPixelX = 0;  // metrics never read
    DrawTextBlock(nullptr, 1010, 1990, "A\nB", 1, 0);
    EXPECT_TRUE(page().primitives().empty());
    EXPECT_FALSE(CurrentPrinter().jobOpen());
    EXPECT_FALSE(page().selectFont(std::nullopt).has_value());  // no font left selected
    EXPECT_DOUBLE_EQ(page().FontSize(), 10);
}

}  // namespace
}  // namespace fluvanta
