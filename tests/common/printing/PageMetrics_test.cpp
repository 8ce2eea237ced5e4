#include "common/printing/PageMetrics.h"

#include "PrintingTestSupport.h"

namespace fluvanta {
namespace {

using test::PrintingTest;

TEST_F(PrintingTest, TextStylesOnThePrinterFont) {
    gReportFontNames[rsReport] = "Times New Roman";
    gReportFontSizes[rsReport] = 12;
    gReportFontBold[rsReport] = true;
    gReportFontItalic[rsReport] = true;
    EXPECT_TRUE(SetPrinterTextStyle(rsReport));
    EXPECT_EQ(page().FontName(), "Times New Roman");
    EXPECT_DOUBLE_EQ(page().FontSize(), 12);
    EXPECT_TRUE(page().FontBold());
    EXPECT_TRUE(page().FontItalic());

    struct Case {
        int style;
        bool result;
    } fallbacks[] = {
        {rsTitle, true},  // empty: size 0
        {rsHeading, true},
        {5, false},
        {-1, false},
    };
    gReportFontNames[rsTitle] = "Arial";  // a name without a size is still empty
    gReportFontSizes[rsHeading] = 14;     // a size without a name too
    for (const auto& k : fallbacks) {
        page().setFontName("Arial");
        page().setFontSize(20);
        EXPECT_EQ(SetPrinterTextStyle(k.style), k.result) << k.style;
        EXPECT_EQ(page().FontName(), kFallbackReportFont);
        EXPECT_DOUBLE_EQ(page().FontSize(), 10);
        EXPECT_TRUE(page().FontBold());  // bold and italic are left alone
        EXPECT_TRUE(page().FontItalic());
    }

    gReportFontNames[rsFooter] = "Arial";
    gReportFontSizes[rsFooter] = -3;  // a size the printer refuses
    EXPECT_FALSE(SetPrinterTextStyle(rsFooter));
    EXPECT_EQ(page().FontName(), "Arial");
}

TEST_F(PrintingTest, PageMetricsOfADevice) {
    struct Case {
        std::map<int, int> caps;
        float pageW, pageH, paperW, paperH, left, right, top, bottom, tppX;
        bool colour;
    } cases[] = {
        // An A4 sheet at 600 dpi with strips of 80 and 100 pixels round it.
        {{{LOGPIXELSX, 600}, {LOGPIXELSY, 600}, {HORZRES, 4800}, {VERTRES, 6815}, {PHYSICALWIDTH, 4960},
          {PHYSICALHEIGHT, 7015}, {PHYSICALOFFSETX, 80}, {PHYSICALOFFSETY, 100}, {NUMCOLORS, 256}},
         11520, 16356, 11904, 16836, 192, 192, 240, 240, 2.4f, true},
        // No dots per inch: from the millimetres. Two colours is black and white.
        {{{HORZSIZE, 210}, {HORZRES, 4960}, {PHYSICALWIDTH, 4960}, {NUMCOLORS, 2}},
         210 * 56.693f, 0, 210 * 56.693f, 0, 0, 0, 0, 0, 210 * 56.693f / 4960, false},
        // A device that answers nothing.
        {{}, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    };
    for (const auto& k : cases) {
        float pw = -1, ph = -1, paperH = -1, paperW = -1, l = -1, r = -1, t = -1, b = -1, tx = -1, ty = -1;
        GetPageMetrics(Caps(k.caps), pw, ph, paperH, paperW, l, r, t, b, tx, ty);
        EXPECT_NEAR(pw, k.pageW, 0.01);
        EXPECT_NEAR(ph, k.pageH, 0.01);
        EXPECT_NEAR(paperW, k.paperW, 0.01);
        EXPECT_NEAR(paperH, k.paperH, 0.01);
        EXPECT_NEAR(l, k.left, 0.01);
        EXPECT_NEAR(r, k.right, 0.01);
        EXPECT_NEAR(t, k.top, 0.01);
        EXPECT_NEAR(b, k.bottom, 0.01);
        EXPECT_FLOAT_EQ(tx, k.tppX);
        EXPECT_EQ(gColourPrinter, k.colour);
    }

    float pw = -1, ph = -1, paperH = -1, paperW = -1, l = -1, r = -1, t = -1, b = -1, tx = -1, ty = -1;
    // More than two colours is a colour printer.
    for (const auto& [colours, colour] : {std::pair{2, false}, {3, true}}) {
        GetPageMetrics(Caps({{NUMCOLORS, colours}}), pw, ph, paperH, paperW, l, r, t, b, tx, ty);
        EXPECT_EQ(gColourPrinter, colour) << colours;
    }

    // A device whose every query fails measures as one that answers nothing.
    const DeviceCapsFn failing = [](int) -> int { raiseError(err::InvalidPropertyValue, "Printer"); };
    GetPageMetrics(failing, pw, ph, paperH, paperW, l, r, t, b, tx, ty);
    for (const float v : {pw, ph, paperH, paperW, l, r, t, b, tx, ty}) EXPECT_FLOAT_EQ(v, 0);
    EXPECT_FALSE(gColourPrinter);
}

TEST_F(PrintingTest, PageMetricsOfTheCurrentPrinterGoToTheGlobals) {
    GetPageMetrics();  // the PDF printer: A4 at 600 dpi, no strips
    EXPECT_FLOAT_EQ(gPaperWidth, 11904);
    EXPECT_FLOAT_EQ(gPaperHeight, 16836);
    EXPECT_FLOAT_EQ(gPageWidth, 11904);
    EXPECT_FLOAT_EQ(gUnprintableRight, 0);
    EXPECT_FLOAT_EQ(gPrinterTwipsPerPixelY, 2.4f);
    EXPECT_TRUE(gColourPrinter);

    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{}));
    GetPageMetrics();  // no printer at all
    EXPECT_FLOAT_EQ(gPaperWidth, 0);
    EXPECT_FLOAT_EQ(gPrinterTwipsPerPixelX, 0);
}

}  // namespace
}  // namespace fluvanta
