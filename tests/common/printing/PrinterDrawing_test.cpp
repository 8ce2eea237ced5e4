#include "common/printing/PrinterDrawing.h"

#include "PrintingTestSupport.h"

namespace fluvanta {
namespace {

using test::PrintingTest;

TEST_F(PrintingTest, DevicePageSizeFromDotsOrMillimetres) {
    struct Case {
        std::map<int, int> caps;
        float width, twipsPerPixel;
        bool colour;
    } cases[] = {
        {{{LOGPIXELSX, 600}, {HORZRES, 4800}, {NUMCOLORS, 256}}, 11520, 2.4f, true},
        {{{HORZSIZE, 200}, {HORZRES, 4000}, {NUMCOLORS, 2}}, 200 * 56.693f, 200 * 56.693f / 4000, false},
        {{{HORZSIZE, 200}}, 200 * 56.693f, 7, false},  // no pixels: the pixel size is left alone
        // One pixel across is still a pixel: it is the whole 200 mm.
        {{{HORZSIZE, 200}, {HORZRES, 1}}, 200 * 56.693f, 200 * 56.693f, false},
    };
    for (const auto& k : cases) {
        float w = 0, h = 0, tx = 7, ty = 7;
        GetDevicePageSize(Caps(k.caps), w, h, tx, ty);
        EXPECT_FLOAT_EQ(w, k.width);
        EXPECT_FLOAT_EQ(tx, k.twipsPerPixel);
        EXPECT_EQ(gColourPrinter, k.colour);
    }
}

TEST_F(PrintingTest, SelectDefaultPrinterReadsThePageOrFindsNoPrinter) {
    SelectDefaultPrinter();
    EXPECT_TRUE(gPrinterAvailable);
    EXPECT_TRUE(gPrinterSetUp);
    EXPECT_FLOAT_EQ(gPrinterTwipsPerPixelX, 2.4f);  // the PDF printer at 600 dpi
    EXPECT_GT(gPageWidth, 11000);

    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{}));
    SelectDefaultPrinter();
    EXPECT_FALSE(gPrinterAvailable);
    EXPECT_TRUE(IsWindowsNT());
}

TEST_F(PrintingTest, PrinterPenKinds) {
    const int flags = int(Pen::CapFlat) | int(Pen::JoinMiter);
    struct Case {
        std::optional<int> style;
        std::optional<Colour> colour;
        int width;
        Pen expected;
    } cases[] = {
        {6, 1, 1, {0, 3, 1, Pen::CapFlat, Pen::JoinMiter}},   // style 6: solid, 3 wide
        {2, 2, 5, {2, 1, 2}},                            // dotted pens are 1 wide
        {0, 3, 5, {0, 5, 3, Pen::CapFlat, Pen::JoinMiter}},
        {std::nullopt, 4, 1, {0, 5, 4, Pen::CapFlat, Pen::JoinMiter}},  // width of the last pen
        {1, std::nullopt, 1, {1, 1, 4}},                 // colour of the last pen
        {0, 5, 1, {0, 1, 5}},                            // solid 1 wide: a plain pen, no end or join flags
        {-1, 6, 1, {0, 1, 6}},                           // a style below 0 is solid
    };
    // No pen made yet: a missing colour is black.
    SetPrinterPen(2, std::nullopt, 1, flags);
    EXPECT_EQ(page().currentPen(), (Pen{2, 1, 0}));
    for (const auto& k : cases) {
        const PreviousPen previous = SetPrinterPen(k.style, k.colour, k.width, flags);
        EXPECT_TRUE(previous.created);
        EXPECT_EQ(page().currentPen(), k.expected) << k.width;
    }
    // Neither style nor colour: nothing made, nothing changed.
    const Pen before = page().currentPen();
    EXPECT_FALSE(SetPrinterPen(std::nullopt, std::nullopt).created);
    EXPECT_EQ(page().currentPen(), before);
}

TEST_F(PrintingTest, PenScopePutsThePreviousPenBack) {
    {
        PrinterPenScope outer(0, RGB(255, 0, 0), 3);
        {
            PrinterPenScope inner(2, RGB(0, 255, 0));
            EXPECT_EQ(page().currentPen().style, 2);
        }
        EXPECT_EQ(page().currentPen(), (Pen{0, 3, RGB(255, 0, 0)}));
    }
    EXPECT_FALSE(page().selectPen(std::nullopt).has_value());
}

TEST_F(PrintingTest, PrinterLineOnThePlanPageAndInThePageScale) {
    gPrintingPlan = true;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.5f;
    PrinterLine(25, 50, 250, 500, RGB(255, 0, 0), true);
    const auto& p = page().primitives();
    ASSERT_EQ(p.size(), 4u);
    const PointD corners[] = {{10, 20}, {100, 20}, {100, 200}, {10, 200}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p[i].device, (std::vector<PointD>{corners[i], corners[(i + 1) % 4]}));
    EXPECT_EQ(p[0].pen.colour, 0);  // the selected pen's colour, not the argument

    page().clearRecord();
    gPrintingPlan = false;
    page().setScaleLeft(100);
    PrinterLine(1, 2, 3, 4, RGB(255, 0, 0));
    ASSERT_EQ(page().primitives().size(), 1u);
    EXPECT_EQ(page().primitives()[0].world, (std::vector<PointD>{{101, 2}, {103, 4}}));
    EXPECT_EQ(page().primitives()[0].pen.colour, RGB(255, 0, 0));

    // 1440 dots an inch: a twip is a pixel.
    page().clearRecord();
    gPrintingPlan = true;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 1;
    PrinterLine(25, 50, 250, 500, 0);
    ASSERT_EQ(page().primitives().size(), 1u);
    EXPECT_EQ(page().primitives()[0].device, (std::vector<PointD>{{25, 50}, {250, 500}}));

    gPrinterTwipsPerPixelX = 0;
    EXPECT_THROW(PrinterLine(1, 2, 3, 4, 0), RuntimeError);  // the page metrics were never read
    gPrinterTwipsPerPixelX = 2.5f;
    gPrinterTwipsPerPixelY = 0;
    EXPECT_THROW(PrinterLine(1, 2, 3, 4, 0), RuntimeError);
}

TEST_F(PrintingTest, TextAtAnAngleOnThePrinter) {
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.5f;
    // Arial 10: -(10 * 20 / 2.5) = -80 pixels, each character 40 wide, lines 100.
    struct Case {
        double x, y;
        bool plan;
        float hShift, vShift;
        PointD at;
        double left = 0, top = 0;  // the page's ScaleLeft and ScaleTop
    } cases[] = {
        {100, -100, true, 0, 0, {80, 80}},        // north up, 2 twips a unit
        {100, 1e38, true, 0, 0, {80, 0}},         // no y
        {100, -100, true, -0.5f, 0.5f, {40, 30}},  // centred on the point
        {250, 500, false, 0, 0, {100, 200}},      // in the page's scale
        // From the scale's corner: (100 - 10) * 2 / 2.5, (20 + 100) * 2 / 2.5.
        {100, -100, true, 0, 0, {72, 96}, 10, 20},
        // (250 - 100) / 2.5, (500 - 50) / 2.5.
        {250, 500, false, 0, 0, {60, 180}, 100, 50},
    };
    const double width = page().ScaleWidth(), height = page().ScaleHeight();
    gPageWidth = float(width);
    gPageHeight = float(height);
    for (const auto& k : cases) {
        page().clearRecord();
        page().Scale(k.left, k.top, k.left + width, k.top + height);
        DrawTextAtAngle(nullptr, k.x, k.y, "AB", 90, k.plan, 2, k.hShift, k.vShift, true);
        const auto& p = page().primitives();
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].device[0], k.at) << k.x << "," << k.y;
        EXPECT_EQ(p[0].font.escapement, 900);
        EXPECT_DOUBLE_EQ(p[0].font.pixelHeight, 80);
        EXPECT_EQ(p[0].font.faceName, "Arial");
        EXPECT_FALSE(p[0].opaque);
    }
    EXPECT_FALSE(page().selectFont(std::nullopt).has_value());  // font put back
}

TEST_F(PrintingTest, TextAtAnAngleOnAPictureIgnoresTheShift) {
    DeviceInfo d;
    d.pixelWidth = d.pixelHeight = 1024;
    RecordingCanvas box(d);
    box.Scale(0, 128, 128, 0);
    DrawTextAtAngle(&box, 8, 120, "AB", 45, false, 1, -0.5f, 0.5f, false);
    const auto& p = box.primitives();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].device[0], (PointD{64, 64}));
    EXPECT_EQ(p[0].font.escapement, 450);
    EXPECT_DOUBLE_EQ(p[0].font.pixelHeight, 11);  // 8.25 points at 15 twips a pixel
    EXPECT_TRUE(p[0].opaque);
    EXPECT_TRUE(box.FontTransparent());  // the picture's own setting is kept
}

}  // namespace
}  // namespace fluvanta
