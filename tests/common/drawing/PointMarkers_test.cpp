#include "common/drawing/PointMarkers.h"

#include "DrawingTestSupport.h"

namespace fluvanta {
namespace {

using test::Device;
using test::DrawingTest;

// A screen picture of 15 twips a pixel (3.78 pixels a millimetre), 1024
// pixels showing 0..128 both ways, y up.
struct Markers : DrawingTest {
    RecordingCanvas box{Device(1024, 1024)};
    void SetUp() override {
        DrawingTest::SetUp();
        box.Scale(0, 128, 128, 0);
        box.setDrawWidth(3);
        box.setDrawStyle(2);
        box.setForeColor(RGB(1, 2, 3));
    }
    void expectPenBack() const {
        EXPECT_EQ(box.DrawWidth(), 3);
        EXPECT_EQ(box.DrawStyle(), 2);
        EXPECT_EQ(box.ForeColor(), RGB(1, 2, 3));
    }
};

// Half a marker of `mm` in units of the picture: mm * 56.693 * 128 / 15360 / 2.
double half(double mm) { return mm * 56693 * 128 / (1000.0 * 15360) / 2; }

TEST_F(Markers, ShapesAroundTheCentre) {
    const Colour red = RGB(255, 0, 0);
    const double h = half(2);
    struct Case {
        int kind;
        std::vector<Primitive::Kind> kinds;
        std::vector<PointD> firstWorld;
    } cases[] = {
        {1, {Primitive::Rectangle}, {{64 - h, 64 - h}, {64 + h, 64 + h}}},
        {5, {Primitive::Rectangle}, {{64 - h, 64 - h}, {64 + h, 64 + h}}},
        {9, {Primitive::Ellipse}, {{64, 64}, {h, 1}}},
        {7, {Primitive::Line, Primitive::Line}, {{64 - h, 64}, {64 + h, 64}}},
        {8, {Primitive::Line, Primitive::Line}, {{64 - h, 64 - h}, {64 + h, 64 + h}}},
        {10, {Primitive::Rectangle}, {{64 - h, 64 - h}, {64 + h, 64 + h}}},
        {0, {Primitive::Ellipse}, {{64, 64}, {h, 1}}},
        {6, {Primitive::Ellipse, Primitive::Pixel}, {{64, 64}, {h, 1}}},
        {11, {}, {}},
        {-1, {}, {}},
    };
    for (const auto& k : cases) {
        box.clearRecord();
        box.setCurrentX(5);
        box.setCurrentY(6);
        DrawPointMarker(&box, k.kind, 2, 0.3f, red, 64, 64);
        const auto& p = box.primitives();
        ASSERT_EQ(p.size(), k.kinds.size()) << k.kind;
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].kind, k.kinds[i]) << k.kind;
            EXPECT_EQ(p[i].pen.colour, red);
            EXPECT_EQ(p[i].pen.style, 0) << k.kind;  // solid, though the picture's pen was dotted
        }
        // The drawing position is the centre before the shape is drawn: a
        // shape code that draws nothing leaves it there.
        if (p.empty()) {
            EXPECT_EQ(box.CurrentX(), 64) << k.kind;
            EXPECT_EQ(box.CurrentY(), 64) << k.kind;
        }
        if (p.empty()) continue;
        for (std::size_t j = 0; j < 2; ++j) {
            EXPECT_NEAR(p[0].world[j].x, k.firstWorld[j].x, 1e-12) << k.kind;
            EXPECT_NEAR(p[0].world[j].y, k.firstWorld[j].y, 1e-12) << k.kind;
        }
        // The second stroke of a cross: the other diagonal, or the upright.
        const std::vector<PointD> second = k.kind == 8   ? std::vector<PointD>{{64 - h, 64 + h}, {64 + h, 64 - h}}
                                           : k.kind == 7 ? std::vector<PointD>{{64, 64 - h}, {64, 64 + h}}
                                                         : std::vector<PointD>{};
        for (std::size_t j = 0; j < second.size(); ++j) {
            EXPECT_NEAR(p[1].world[j].x, second[j].x, 1e-12) << k.kind;
            EXPECT_NEAR(p[1].world[j].y, second[j].y, 1e-12) << k.kind;
        }
        EXPECT_EQ(p[0].pen.width, 1);  // 0.3 mm is 1.13 pixels
        expectPenBack();
    }
}

// The centre dot of a circle with a dot is one pixel, whatever the pen.
TEST_F(Markers, CentreDotIsOnePixel) {
    DrawPointMarker(&box, 6, 4, 0.6f, RGB(255, 0, 0), 64, 64);  // a 2-pixel pen
    const auto& p = box.primitives();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].pen.width, 2);
    EXPECT_EQ(p[1].kind, Primitive::Pixel);
    EXPECT_EQ(p[1].pen.width, 1);
    EXPECT_EQ(p[1].world[0], (PointD{64, 64}));
    expectPenBack();
}

TEST_F(Markers, FillsAndOutlines) {
    DrawPointMarker(&box, 2, 2, 0.3f, RGB(255, 0, 0), 64, 64);
    DrawPointMarker(&box, 10, 2, 0.3f, RGB(255, 0, 0), 64, 64);
    DrawPointMarker(&box, 9, 2, 0.3f, RGB(255, 0, 0), 64, 64);
    const auto& p = box.primitives();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].brush, Brush::solid(RGB(255, 0, 0)));
    EXPECT_EQ(p[1].brush, Brush::hollow());
    EXPECT_EQ(p[2].brush, Brush::solid(RGB(255, 0, 0)));
    EXPECT_EQ(box.FillColor(), RGB(255, 0, 0));  // kind 9 leaves the fill colour
    EXPECT_EQ(box.FillStyle(), 1);
}

TEST_F(Markers, SmallMarkersBecomeDots) {
    struct Case {
        float size, pen;
        int dotWidth;  // 0: a marker, not a dot
    } cases[] = {
        {0.75f, 0.1f, 0},   // z 3, w 1: a filled square
        {0.5f, 0.1f, 2},    // z 2
        {0.75f, 1.85f, 7},  // z 3, w 7: the pen is too wide
        {0.75f, 1.6f, 0},   // z 3, w 6: a pen of twice the marker is not yet too wide
        {0.1f, 0.1f, 1},    // both round up to 1
    };
    for (const auto& k : cases) {
        box.clearRecord();
        DrawPointMarker(&box, 2, k.size, k.pen, 0, 10, 20);
        const auto& p = box.primitives();
        ASSERT_EQ(p.size(), 1u);
        if (k.dotWidth == 0) {
            EXPECT_EQ(p[0].kind, Primitive::Rectangle) << k.size;
        } else {
            EXPECT_EQ(p[0].kind, Primitive::Pixel) << k.size;
            EXPECT_EQ(p[0].pen.width, k.dotWidth) << k.size;
            EXPECT_EQ(p[0].world[0], (PointD{10, 20}));
        }
        expectPenBack();
    }
}

// A picture of no width or no height has no size for a marker: nothing is
// drawn (no line out to infinity) and the pen is as before.
TEST_F(DrawingTest, APictureWithoutASizeDrawsNoMarker) {
    for (const auto& device : {Device(0, 1024), Device(1024, 0)}) {
        RecordingCanvas flat{device};
        flat.Scale(0, 128, 128, 0);
        flat.setDrawWidth(3);
        DrawPointMarker(&flat, 7, 2, 0.3f, RGB(255, 0, 0), 64, 64);  // 8 pixels: a cross, not a dot
        EXPECT_TRUE(flat.primitives().empty()) << device.pixelWidth;
        EXPECT_EQ(flat.DrawWidth(), 3);
    }
}

// The plan page at 56.693 twips a pixel: one pixel a millimetre, so the
// sizes in millimetres are the pixels; (x, y) in twips.
struct PlanMarkers : DrawingTest {
    const double at = 100 * 56.693;  // pixel 100
    void SetUp() override {
        DrawingTest::SetUp();
        gPrintingPlan = true;
        gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 56.693f;
    }
    std::vector<Primitive> drawn(int kind, float size, float pen) {
        page().clearRecord();
        DrawPointMarker(nullptr, kind, size, pen, RGB(0, 0, 255), at, at);
        EXPECT_FALSE(page().selectPen(std::nullopt).has_value()) << "pen left selected";
        EXPECT_FALSE(page().clip().has_value());
        std::vector<Primitive> out;
        for (const auto& p : page().primitives())
            if (p.kind != Primitive::SetClip && p.kind != Primitive::ClearClip) out.push_back(p);
        return out;
    }
};

TEST_F(PlanMarkers, DrawnInDevicePixels) {
    auto p = drawn(2, 5, 1);  // z 5: r 2
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].kind, Primitive::Polygon);
    EXPECT_EQ(p[0].device, (std::vector<PointD>{{98, 102}, {102, 102}, {102, 98}, {98, 98}}));
    EXPECT_EQ(p[0].brush, Brush::solid(RGB(0, 0, 255)));

    p = drawn(2, 3, 6);  // z 3, w 6: twice the marker is not yet too wide a pen; r 1
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].device, (std::vector<PointD>{{99, 101}, {101, 101}, {101, 99}, {99, 99}}));

    p = drawn(9, 6, 1);  // r 3: a disc one pixel inside the square
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].kind, Primitive::Ellipse);
    EXPECT_EQ(p[0].device, (std::vector<PointD>{{98, 98}, {102, 102}}));

    p = drawn(7, 6, 2);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].device, (std::vector<PointD>{{97, 100}, {103, 100}}));
    EXPECT_EQ(p[1].device, (std::vector<PointD>{{100, 103}, {100, 97}}));
    EXPECT_EQ(p[0].pen, (Pen{0, 2, RGB(0, 0, 255)}));

    p = drawn(8, 6, 1);  // the diagonals of the square 97..103
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].device, (std::vector<PointD>{{97, 103}, {103, 97}}));
    EXPECT_EQ(p[1].device, (std::vector<PointD>{{97, 97}, {103, 103}}));

    p = drawn(10, 6, 1);  // its outline, closed
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].device, (std::vector<PointD>{{97, 103}, {103, 103}}));
    EXPECT_EQ(p[1].device, (std::vector<PointD>{{103, 103}, {103, 97}}));
    EXPECT_EQ(p[2].device, (std::vector<PointD>{{103, 97}, {97, 97}}));
    EXPECT_EQ(p[3].device, (std::vector<PointD>{{97, 97}, {97, 103}}));

    p = drawn(0, 6, 1);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].kind, Primitive::Arc);
    EXPECT_EQ(p[0].device, (std::vector<PointD>{{97, 97}, {103, 103}}));

    p = drawn(6, 6, 1);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].device, (std::vector<PointD>{{100, 100}, {100, 100}}));
}

TEST_F(PlanMarkers, DotIsASmallSquareOutline) {
    const struct {
        float size, pen;
        double h;  // half the side: the larger of z and w, halved and rounded (halves to even)
    } cases[] = {
        {2, 1, 1},  // z 2
        {3, 7, 4},  // z 3, w 7: the pen is too wide; 3.5 goes to 4
        {1, 5, 2},  // z 1, w 5: 2.5 goes to 2
    };
    for (const auto& k : cases) {
        const auto p = drawn(2, k.size, k.pen);
        ASSERT_EQ(p.size(), 4u) << k.pen;
        const double lo = 100 - k.h, hi = 100 + k.h;
        EXPECT_EQ(p[0].device, (std::vector<PointD>{{lo, lo}, {hi, lo}})) << k.pen;
        EXPECT_EQ(p[1].device, (std::vector<PointD>{{hi, lo}, {hi, hi}})) << k.pen;
        EXPECT_EQ(p[2].device, (std::vector<PointD>{{hi, hi}, {lo, hi}})) << k.pen;
        EXPECT_EQ(p[3].device, (std::vector<PointD>{{lo, hi}, {lo, lo}})) << k.pen;
    }
}

TEST_F(PlanMarkers, UnknownPixelSizeDrawsNothingAndLeavesNoPen) {
    gPrinterTwipsPerPixelX = 0;  // page metrics never read
    EXPECT_TRUE(drawn(2, 5, 1).empty());  // drawn() also checks the pen and clip are back
    EXPECT_FALSE(CurrentPrinter().jobOpen());
}

TEST_F(DrawingTest, MarkerOnThePrinterPageInItsOwnScale) {
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.4f;  // the PDF printer's 600 dpi
    DrawPointMarker(nullptr, 1, 2, 0.3f, 0, 5000, 5000);  // the page's scale is twips
    const auto rects = only(page().primitives(), Primitive::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_NEAR(rects[0].world[0].x, 5000 - 56.693, 1e-9);  // half of 2 mm
    EXPECT_NEAR(rects[0].world[1].y, 5000 + 56.693, 1e-9);
    EXPECT_EQ(page().DrawWidth(), 1);
}

// On a printer page drawn in its own scale the sizes become printer pixels
// at 56.693 / (twips a pixel) pixels a millimetre; a printer whose twips a
// pixel is not known (0 or less) takes a millimetre as one pixel. A marker of
// 3 pixels or more is drawn, one under 3 is a dot.
TEST_F(DrawingTest, PrinterPixelsOfAMarkerInThePagesOwnScale) {
    const struct {
        float twipsPerPixel, size;
        bool dot;
    } cases[] = {
        {0, 1.4f, true},       // 1.4 pixels: 1
        {0, 5, false},         // 5 pixels
        {-1, 1.4f, true},
        {-1, 5, false},
        {0.5f, 0.03f, false},  // 2880 dpi: 0.03 mm is 3.4 pixels, so 3
        {0.5f, 0.02f, true},   // 2.27 pixels: 2
        {2.4f, 0.1f, true},    // 600 dpi: 2.36 pixels
        {2.4f, 0.15f, false},  // 3.54 pixels: 4
    };
    for (const auto& k : cases) {
        page().clearRecord();
        gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = k.twipsPerPixel;
        DrawPointMarker(nullptr, 1, k.size, 0.001f, 0, 5000, 5000);
        const auto& p = page().primitives();
        EXPECT_EQ(only(p, Primitive::Pixel).size(), k.dot ? 1u : 0u) << k.twipsPerPixel << " " << k.size;
        EXPECT_EQ(only(p, Primitive::Rectangle).size(), k.dot ? 0u : 1u) << k.twipsPerPixel << " " << k.size;
    }
}

}  // namespace
}  // namespace fluvanta
