// Page geometry, title, caption, heading and footer, logos and compass of a
// report page, and the page contract on the printer and the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "FrameworkTestSupport.h"
#include "common/Globals.h"
#include "common/printing/PrinterDrawing.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"
#include "platform/ui/UiService.h"
#include "reports/framework/ReportPictures.h"
#include "reports/framework/ReportWindow.h"

namespace fluvanta::reports {
namespace {

using test::ReportFrameworkTest;

// A device on which one page unit is one device pixel: the page is the A4
// default at 1440 dots per inch.
DeviceInfo TwipDevice() {
    DeviceInfo d;
    d.pixelWidth = 11906;
    d.pixelHeight = 16838;
    d.dpiX = d.dpiY = 1440;
    d.printer = true;
    return d;
}

// A window whose page carries the furniture and one line of content.
class TestWindow : public ReportWindow {
public:
    explicit TestWindow(ReportWindowTraits t = ReportWindowTraits::Clash()) : ReportWindow(std::move(t)) {}
    int PageCount() const override { return 3; }
    void ComposePage(Canvas& surface, int page) override {
        BeginPage(surface);
        surface.setCurrentX(pageLeft);
        surface.setCurrentY(headingBottom);
        surface.Print("Content of page " + std::to_string(page));
        PrintPageTitle(surface, "Clash Details: P1 with P2");
        PrintHeaderCaption(surface, "Clash Details: P1 with P2");
    }
};

const Primitive* FindText(const std::vector<Primitive>& prims, const std::string& text) {
    for (const auto& p : prims)
        if (p.kind == Primitive::Text && p.text == text) return &p;
    return nullptr;
}

void SetStyles() {
    for (int s = 0; s < kReportStyleCount; ++s) {
        gReportFontNames[static_cast<std::size_t>(s)] = "Arial";
        gReportFontSizes[static_cast<std::size_t>(s)] = 10;
    }
    gReportFontSizes[rsTitle] = 14;
}

TEST_F(ReportFrameworkTest, TheA4PageWithoutAPrinter) {
    installNoPrinter();
    TestWindow w;
    w.ApplyPrinterDefaults();
    EXPECT_EQ(gPageWidth, 11906);
    EXPECT_EQ(gPageHeight, 16838);
    EXPECT_EQ(gPrinterTwipsPerPixelX, 2.4f);
    EXPECT_EQ(gPrinterName, "Kyr");
    EXPECT_EQ(gPrinterPort, "0");
    EXPECT_EQ(gPaperSizeName, "A4");
    EXPECT_EQ(gPaperOrientation, 1);
    w.CalcPageGeometry();
    struct Member {
        const char* name;
        float value, expected;
    } before[] = {{"pageWidth", w.pageWidth, 11906},  {"pageHeight", w.pageHeight, 16838},
                  {"pageLeft", w.pageLeft, 360},      {"pageRight", w.pageRight, 11546},
                  {"pageTop", w.pageTop, 360},        {"pageBottom", w.pageBottom, 16478},
                  {"pageCentreX", w.pageCentreX, 5953}};
    for (const auto& m : before) EXPECT_FLOAT_EQ(m.value, m.expected) << m.name;
    w.AdjustPageMargins();
    Member after[] = {{"pageLeft", w.pageLeft, 630},     {"pageTop", w.pageTop, 1080},
                      {"pageCentreX", w.pageCentreX, 6088}, {"pageRight", w.pageRight, 11546},
                      {"pageBottom", w.pageBottom, 16478}};
    for (const auto& m : after) EXPECT_FLOAT_EQ(m.value, m.expected) << m.name;
    // A second adjustment widens again: it scales what it finds.
    w.AdjustPageMargins();
    EXPECT_FLOAT_EQ(w.pageLeft, 1.75f * 630);
    EXPECT_FLOAT_EQ(w.pageTop, 3 * 1080);
}

TEST_F(ReportFrameworkTest, WithAPrinterTheSheetIsLargerThanTheFrameItHolds) {
    PrinterInfo p = officePrinter("Office", "LPT1:");
    p.marginLeftMm = p.marginRightMm = p.marginTopMm = p.marginBottomMm = 5;
    installPrinters({p});
    TestWindow w;
    w.FillPrinterList();
    GetDevicePageSize(DeviceCapsOf(CurrentPrinter()), gPageWidth.ref(), gPageHeight.ref(),
                      gPrinterTwipsPerPixelX.ref(), gPrinterTwipsPerPixelY.ref());
    gUnprintableLeft = gUnprintableRight = gUnprintableTop = gUnprintableBottom = 360;
    w.CalcPageGeometry();
    EXPECT_EQ(w.pageWidth, 11906);  // the sheet
    EXPECT_LT(gPageWidth, w.pageWidth);
    EXPECT_FLOAT_EQ(w.pageRight, gPageWidth - 360);  // the frame from the printable page
    EXPECT_FLOAT_EQ(w.pageBottom, gPageHeight - 360);
}

TEST_F(ReportFrameworkTest, TitleAndCaptionPlaces) {
    installNoPrinter();
    SetStyles();
    TestWindow w;
    w.ApplyPrinterDefaults();
    w.lblHead[2] = {"     File: a.pvx", "Arial", 10, true, false};
    RecordingCanvas page(TwipDevice());
    page.setScaleWidth(gPageWidth);
    page.setScaleHeight(gPageHeight);
    w.CalcPageGeometry();
    w.AdjustPageMargins();
    page.setFontUnderline(true);  // left so by an earlier drawing
    w.PrintPageTitle(page, "ABCD");
    // Fixed metrics: an em of 14 pt is 280 twips, a line 350, a letter 140.
    const Primitive* title = FindText(page.primitives(), "ABCD");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->world[0].x, 6088 - 2 * 140, 1e-6);
    EXPECT_NEAR(title->world[0].y, 1080 + 2 * 350, 1e-6);
    EXPECT_FALSE(page.FontUnderline());
    page.setFontUnderline(true);
    w.PrintHeaderCaption(page, "CAP");
    EXPECT_FALSE(page.FontUnderline());
    const Primitive* cap = FindText(page.primitives(), "CAP");
    ASSERT_NE(cap, nullptr);
    // 10 pt: an "X" is 250 twips high and 100 wide.
    EXPECT_FLOAT_EQ(w.headingTextHeight, 250);
    EXPECT_NEAR(cap->world[0].x, 11546 - 4 * 100, 1e-6);  // ends one X short of pageRight
    EXPECT_NEAR(cap->world[0].y, 1080 - 2 * 250, 1e-6);
    EXPECT_TRUE(cap->font.bold);
    // An empty title still takes its three lines; a wide one overhangs both sides.
    page.clearRecord();
    w.PrintPageTitle(page, "");
    EXPECT_NEAR(page.CurrentY(), 1080 + 3 * 350, 1e-6);
    const std::string wide(200, 'W');
    w.PrintPageTitle(page, wide);
    EXPECT_NEAR(FindText(page.primitives(), wide)->world[0].x, 6088 - 100 * 140, 1e-6);
}

TEST_F(ReportFrameworkTest, HeadingBlockAndFooterLine) {
    installNoPrinter();
    struct Case {
        ReportWindowTraits traits;
        int lines;
    } cases[] = {{ReportWindowTraits::PipeDetails(), 3}, {ReportWindowTraits::Clash(), 5},
                 {ReportWindowTraits::BackgroundClash(), 5}, {ReportWindowTraits::Manhole(), 5}};
    for (auto& c : cases) {
        TestWindow w(c.traits);
        w.ApplyPrinterDefaults();
        w.lblHead[1].caption = "Project: Site";
        w.lblHead[2] = {"     File: a.pvx", "Times New Roman", 8, false, true};  // the heading block's font: italic
        w.lblHead[3].caption = "Date Printed: 16/12/2024 14:05  ";
        w.lblHead[4].caption = "    Operator: A Person";
        w.lblFooter = {"Report compiled using ", "Arial", 7, false, false};
        w.lblFooter2 = {"  Fluvanta v1.00 Build 1   www", "Arial", 7, false, false};
        RecordingCanvas page(TwipDevice());
        page.setScaleWidth(gPageWidth);
        page.setScaleHeight(gPageHeight);
        w.CalcPageGeometry();
        w.AdjustPageMargins();
        page.setFontName("Courier New");  // left so by an earlier drawing
        w.PrintPageHeading(page);
        const double L = 8 * 20 * 1.25;  // a line of 8 pt: 200 twips
        EXPECT_FLOAT_EQ(w.headingTextHeight, static_cast<float>(L));
        EXPECT_NEAR(w.headingBottom, 1080 + c.lines * L, 1e-3) << c.lines;
        const auto& prims = page.primitives();
        const Primitive* date = FindText(prims, w.lblHead[3].caption);
        const Primitive* op = FindText(prims, w.lblHead[4].caption);
        ASSERT_TRUE(date && op);
        const double dateWidth = w.lblHead[3].caption.size() * 80.0;
        EXPECT_NEAR(date->world[0].x, 11546 - dateWidth, 1e-6);  // ends at pageRight, blanks included
        EXPECT_NEAR(date->world[0].y, 1080, 1e-6);
        EXPECT_NEAR(op->world[0].x, date->world[0].x, 1e-6);   // under the date
        EXPECT_NEAR(op->world[0].y, 1080 + L, 1e-6);
        EXPECT_NEAR(FindText(prims, "     File: a.pvx")->world[0].x, 630, 1e-6);
        for (const Primitive* t : {date, op, FindText(prims, "Project: Site")}) {
            EXPECT_EQ(t->font.faceName, "Times New Roman");
            EXPECT_TRUE(t->font.italic);
            EXPECT_FALSE(t->font.bold);
            EXPECT_FALSE(t->font.underline);
        }
        // Footer: Yf = pageBottom - X height of 7 pt (175 twips).
        const double yf = 16478 - 175;
        const Primitive* credit = FindText(prims, "Report compiled using   ");
        ASSERT_NE(credit, nullptr);
        EXPECT_NEAR(credit->world[0].y, yf, 1e-6);
        EXPECT_EQ(credit->font.faceName, "Arial");
        EXPECT_FALSE(credit->font.bold);
        EXPECT_FALSE(credit->font.italic);
        // The block is centred on its estimate W: the caption and "XX" at
        // 7 pt (24 x 70 twips) and "KK", "yy", "rr" at 8 pt (6 x 80), 2160
        // twips about the frame's centre (630 + 11546) / 2 = 6088.
        EXPECT_NEAR(credit->world[0].x, 6088 - 2160 / 2.0, 1e-6);
        // The letters follow the caption and its two blanks, bold, a point
        // larger, 2.25 letters apart.
        const double x0 = 6088 - 1080 + 24 * 70;
        for (auto [letter, i] : {std::pair{"K", 0}, {"y", 1}, {"r", 2}}) {
            const Primitive* t = FindText(prims, letter);
            ASSERT_NE(t, nullptr) << letter;
            EXPECT_NEAR(t->world[0].x, x0 + 2.25 * i * 80, 1e-6) << letter;
            EXPECT_NEAR(t->world[0].y, yf, 1e-6) << letter;
            EXPECT_EQ(t->font.faceName, "Arial") << letter;
            EXPECT_TRUE(t->font.bold) << letter;
            EXPECT_FALSE(t->font.underline) << letter;
            EXPECT_NEAR(t->font.pixelHeight, FindText(prims, "Report compiled using   ")->font.pixelHeight * 8 / 7, 1e-6);
        }
        // Three boxes, one size, 1.5 letter widths by 2 letter heights.
        std::vector<const Primitive*> boxes;
        for (const auto& p : prims)
            if (p.kind == Primitive::Rectangle) boxes.push_back(&p);
        ASSERT_EQ(boxes.size(), 3u);
        const double letterW = 8 * 20 / 2.0, letterH = 8 * 20 * 1.25;  // 8 pt bold letters
        EXPECT_NEAR(boxes[0]->world[0].x, x0 - 0.25 * letterW, 1e-6);
        EXPECT_NEAR(boxes[0]->world[0].y, yf - 0.5 * letterH, 1e-6);
        for (const auto* b : boxes) {
            EXPECT_EQ(b->pen.colour, 0u);  // black outlines
            EXPECT_EQ(b->brush.style, Brush::Hollow);
            EXPECT_NEAR(b->world[1].x - b->world[0].x, 1.5 * letterW, 1e-6);
            EXPECT_NEAR(b->world[1].y - b->world[0].y, 2 * letterH, 1e-6);
        }
        EXPECT_NEAR(boxes[1]->world[0].x - boxes[0]->world[0].x, 2.25 * letterW, 1e-6);
        const Primitive* product = FindText(prims, w.lblFooter2.caption);
        EXPECT_NEAR(product->world[0].x + w.lblFooter2.caption.size() * 70.0, 11546, 1e-6);
        // The product text goes back to the plain footer font after the bold letters.
        EXPECT_NEAR(product->world[0].y, yf, 1e-6);
        EXPECT_FALSE(product->font.bold);
        EXPECT_NEAR(product->font.pixelHeight, credit->font.pixelHeight, 1e-6);
    }
}

// Measures in which bold letters are wider (0.6 of the em, else 0.5), so
// that a text measured in the wrong font lands elsewhere.
struct BoldWiderMeasures {
    RecordedTextMeasures before;
    BoldWiderMeasures() {
        RecordedTextMeasures m;
        m.width = [](const FontState& f, std::string_view text) {
            return double(text.size()) * f.pixelHeight * (f.bold ? 0.6 : 0.5);
        };
        before = SetRecordedTextMeasures(m);
    }
    ~BoldWiderMeasures() { SetRecordedTextMeasures(before); }
};

// A bold heading font, a bold italic footer font, the product line's label
// in a font of its own, and a preview at half size: every text is measured
// in the font it is printed in, and every size shrinks with the preview
// while the places stay in page twips. The left frame edge is 630, the
// right 11546, the top 1080, the bottom 16478, the centre 6088.
TEST_F(ReportFrameworkTest, HeadingAndFooterTakeTheirFontsFromTheLabels) {
    installNoPrinter();
    BoldWiderMeasures measures;
    for (double s : {1.0, 0.5}) {
        TestWindow w(ReportWindowTraits::Clash());
        w.ApplyPrinterDefaults();
        w.lblHead[1] = {"Project: Riverside Estate", "Courier New", 20, false, true};  // its own font is not used
        w.lblHead[2] = {"     File: riverside.pvx", "Arial", 8, true, false};
        w.lblHead[3].caption = "Date Printed: 09/03/2026 08:40  ";  // 32 letters
        w.lblHead[4].caption = "    Operator: J Marsh";
        w.lblFooter = {"Report compiled using ", "Arial", 7, true, true};
        w.lblFooter2 = {"  Fluvanta v2.3   www.fluvanta.example", "Courier New", 12, true, false};  // 38 letters
        RecordingCanvas page(TwipDevice());
        page.setScaleWidth(gPageWidth);
        page.setScaleHeight(gPageHeight);
        w.CalcPageGeometry();
        w.AdjustPageMargins();
        w.previewScaleY = static_cast<float>(s);
        page.setCurrentX(5000);  // where an earlier drawing left off
        page.setCurrentY(9000);
        w.PrintPageHeading(page);
        const auto& prims = page.primitives();

        // Heading: 8 pt bold, an em of 160 s, a line of 200 s, a letter 96 s.
        const double L = 200 * s;
        EXPECT_NEAR(w.headingTextHeight, L, 1e-3) << s;
        EXPECT_NEAR(w.headingBottom, 1080 + 5 * L, 1e-3) << s;
        const double rightColumn = 11546 - 32 * 96 * s;
        struct Place {
            const char* text;
            double x, y;
        } places[] = {{"Project: Riverside Estate", 630, 1080},
                      {"Date Printed: 09/03/2026 08:40  ", rightColumn, 1080},
                      {"     File: riverside.pvx", 630, 1080 + L},
                      {"    Operator: J Marsh", rightColumn, 1080 + L}};
        for (const Place& p : places) {
            const Primitive* t = FindText(prims, p.text);
            ASSERT_NE(t, nullptr) << p.text;
            EXPECT_NEAR(t->world[0].x, p.x, 1e-6) << p.text << " " << s;
            EXPECT_NEAR(t->world[0].y, p.y, 1e-6) << p.text << " " << s;
            EXPECT_EQ(t->font.faceName, "Arial") << p.text;
            EXPECT_NEAR(t->font.pixelHeight, 160 * s, 1e-6) << p.text;
            EXPECT_TRUE(t->font.bold) << p.text;
            EXPECT_FALSE(t->font.italic) << p.text;
        }

        // Footer: 7 pt, an em of 140 s, the X 175 s high: Yf = 16478 - 175 s.
        const double yf = 16478 - 175 * s;
        EXPECT_NEAR(w.footerTextHeight, 175 * s, 1e-3);
        // W: the caption and "XX" in the bold footer font (24 x 84 s) and
        // "KK", "yy", "rr" in the 8 pt bold letter font (6 x 96 s): 2592 s.
        const double start = 6088 - 2592 * s / 2;
        const Primitive* credit = FindText(prims, "Report compiled using   ");
        ASSERT_NE(credit, nullptr);
        EXPECT_NEAR(credit->world[0].x, start, 1e-6) << s;
        EXPECT_NEAR(credit->world[0].y, yf, 1e-6);
        EXPECT_FALSE(credit->font.bold);  // the plain footer font keeps italic
        EXPECT_TRUE(credit->font.italic);
        EXPECT_NEAR(credit->font.pixelHeight, 140 * s, 1e-6);
        // The credit is printed plain: 24 x 70 s; the letters follow, 2.25 x
        // 96 s apart, in boxes of 1.5 x 96 s by 2 x 200 s.
        const double x0 = start + 24 * 70 * s, lw = 96 * s, lh = 200 * s;
        std::vector<const Primitive*> boxes;
        for (const auto& p : prims)
            if (p.kind == Primitive::Rectangle) boxes.push_back(&p);
        ASSERT_EQ(boxes.size(), 3u);
        int i = 0;
        for (const char* letter : {"K", "y", "r"}) {
            const Primitive* t = FindText(prims, letter);
            ASSERT_NE(t, nullptr) << letter;
            const double xi = x0 + 2.25 * i * lw;
            EXPECT_NEAR(t->world[0].x, xi, 1e-6) << letter << " " << s;
            EXPECT_NEAR(t->world[0].y, yf, 1e-6) << letter;
            EXPECT_TRUE(t->font.bold) << letter;
            EXPECT_TRUE(t->font.italic) << letter;
            EXPECT_NEAR(t->font.pixelHeight, 160 * s, 1e-6) << letter;
            const Primitive* b = boxes[static_cast<std::size_t>(i)];
            EXPECT_NEAR(b->world[0].x, xi - 0.25 * lw, 1e-6) << letter << " " << s;
            EXPECT_NEAR(b->world[0].y, yf - 0.5 * lh, 1e-6) << letter << " " << s;
            EXPECT_NEAR(b->world[1].x, xi + 1.25 * lw, 1e-6) << letter << " " << s;
            EXPECT_NEAR(b->world[1].y, yf + 1.5 * lh, 1e-6) << letter << " " << s;
            ++i;
        }
        // The product line in the plain footer font, not its own: 38 x 70 s,
        // ending at the right edge.
        const Primitive* product = FindText(prims, "  Fluvanta v2.3   www.fluvanta.example");
        ASSERT_NE(product, nullptr);
        EXPECT_NEAR(product->world[0].x, 11546 - 38 * 70 * s, 1e-6) << s;
        EXPECT_NEAR(product->world[0].y, yf, 1e-6);
        EXPECT_EQ(product->font.faceName, "Arial");
        EXPECT_FALSE(product->font.bold);
        EXPECT_TRUE(product->font.italic);
        EXPECT_NEAR(product->font.pixelHeight, 140 * s, 1e-6);
        // The surface is left in the plain footer font.
        EXPECT_EQ(page.FontName(), "Arial");
        EXPECT_FALSE(page.FontBold());
        EXPECT_NEAR(page.FontSize(), 7 * s, 1e-6);
    }
}

TEST_F(ReportFrameworkTest, LogoAndPageEdgeBand) {
    installNoPrinter();
    TestWindow w;
    w.ApplyPrinterDefaults();
    w.LoadReportLogos();
    ASSERT_TRUE(w.bgPic[0].picture && w.bgPic[1].picture);
    EXPECT_EQ(w.bgPic[0].pixelWidth(), 80);
    RecordingCanvas page(TwipDevice());
    page.setScaleWidth(gPageWidth);
    page.setScaleHeight(gPageHeight);
    w.CalcPageGeometry();
    w.DrawPageLogos(page);
    std::vector<const Primitive*> images;
    for (const auto& p : page.primitives())
        if (p.kind == Primitive::Image) images.push_back(&p);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->picture, w.bgPic[0].picture);  // the logo on top
    EXPECT_EQ(images[1]->picture, w.bgPic[1].picture);  // the band below it
    const auto box = [](const Primitive* p) {
        return std::array<double, 4>{p->device[0].x, p->device[0].y, p->device[1].x, p->device[1].y};
    };
    EXPECT_EQ(box(images[0]), (std::array<double, 4>{270, 360, 1470, 1560}));
    EXPECT_EQ(box(images[1]), (std::array<double, 4>{270, 1560, 1470, 15638}));
    // Both are stretched with halftone, not by dropping pixels.
    EXPECT_TRUE(images[0]->smooth);
    EXPECT_TRUE(images[1]->smooth);
    // The later widening of the margins does not move them.
    w.AdjustPageMargins();
    EXPECT_FLOAT_EQ(w.pageLeft, 630);
}

// A page too short for the band under the logo gets the logo alone. The band
// takes the page's height less its top (360) and twice the logo's height
// (1200): on a sheet 2700 twips high that is 2700 - 360 - 2400 = -60, on one
// of 2760 nothing, on one of 2761 a single pixel, which is drawn.
TEST_F(ReportFrameworkTest, APageTooShortForTheBandGetsTheLogoAlone) {
    installNoPrinter();
    struct Case {
        int sheetHeight;
        std::size_t pictures;
    } cases[] = {{2700, 1}, {2760, 1}, {2761, 2}};
    for (const Case& c : cases) {
        TestWindow w;
        w.ApplyPrinterDefaults();
        w.LoadReportLogos();
        gPageHeight = static_cast<float>(c.sheetHeight);
        DeviceInfo shortSheet = TwipDevice();
        shortSheet.pixelHeight = c.sheetHeight;
        RecordingCanvas page(shortSheet);
        page.setScaleWidth(gPageWidth);
        page.setScaleHeight(gPageHeight);
        w.CalcPageGeometry();
        w.DrawPageLogos(page);
        std::vector<const Primitive*> images;
        for (const auto& p : page.primitives())
            if (p.kind == Primitive::Image) images.push_back(&p);
        ASSERT_EQ(images.size(), c.pictures) << c.sheetHeight;
        EXPECT_EQ(images[0]->picture, w.bgPic[0].picture);
        if (c.pictures == 2) {
            EXPECT_EQ(images[1]->device[0].y, 1560);
            EXPECT_EQ(images[1]->device[1].y, 1561);
        }
    }
}

TEST_F(ReportFrameworkTest, CompassBoxAndTurn) {
    installNoPrinter();
    struct Case {
        ReportWindowTraits traits;
        int frame;
        int outline;  // 0: no outline
        double box;   // twips
    } cases[] = {{ReportWindowTraits::PipeDetails(), 0, 3, 792},
                 {ReportWindowTraits::Clash(), 6, 5, 792},
                 {ReportWindowTraits::Manhole(), 4, 0, 720}};  // the picture's own square, unframed
    for (auto& c : cases) {
        TestWindow w(c.traits);
        w.ApplyPrinterDefaults();
        w.LoadCompassPicture();
        EXPECT_EQ(w.compassPic1Width, 78 * 15 / 3);
        EXPECT_EQ(w.compassPic1Height, 141 * 15 / 3);
        // The worked example: a 48-pixel canvas, a printer of 600 dpi.
        w.compassPic1Height = 48 * 15;
        RecordingCanvas page(w.PageDevice());
        page.setScaleWidth(gPageWidth);
        page.setScaleHeight(gPageHeight);
        const int index = c.traits.compassFrame ? c.traits.compassFrame : c.frame;
        w.pageFrames[static_cast<std::size_t>(index)] = {1000, 1111, 2000, 2222};
        w.DrawCompass(page, 1.0, 2.0, 0.5, c.frame);
        const PageFrame& f = w.pageFrames[static_cast<std::size_t>(index)];
        EXPECT_DOUBLE_EQ(f.left, 1000);
        EXPECT_DOUBLE_EQ(f.top, 2000);
        // 792 twips, a tenth more than the 48 pixels (a 600 dpi page of 4961
        // pixels is not quite 2.4 twips a pixel).
        EXPECT_NEAR(f.right - f.left, c.box, 0.05);
        EXPECT_NEAR(f.bottom - f.top, c.box, 0.05);
        std::vector<Primitive::Kind> kinds;
        for (const auto& p : page.primitives()) kinds.push_back(p.kind);
        ASSERT_GE(kinds.size(), 3u);
        const auto& prims = page.primitives();
        EXPECT_EQ(prims.front().kind, Primitive::Rectangle);  // the white box first
        EXPECT_EQ(prims.front().brush.colour, 0xFFFFFF);
        const Primitive* image = nullptr;
        for (const auto& p : prims)
            if (p.kind == Primitive::Image) image = &p;
        ASSERT_NE(image, nullptr);
        EXPECT_DOUBLE_EQ(image->rotation, 0.5);
        EXPECT_TRUE(image->smooth);
        // The turned picture is clipped to its square canvas: 48 pixels of
        // 15 twips at 2.4 twips a printer pixel, 300 pixels a side, centred
        // where the picture is; the clip is gone again after it.
        const auto clip = std::find_if(prims.begin(), prims.end(),
                                       [](const Primitive& p) { return p.kind == Primitive::SetClip; });
        ASSERT_NE(clip, prims.end());
        ASSERT_EQ(clip->region.points.size(), 2u);
        const PointD a = clip->region.points[0], b = clip->region.points[1];
        EXPECT_NEAR(b.x - a.x, 300, 1e-6);
        EXPECT_NEAR(b.y - a.y, 300, 1e-6);
        EXPECT_NEAR((a.x + b.x) / 2, (image->device[0].x + image->device[1].x) / 2, 1e-6);
        EXPECT_NEAR((a.y + b.y) / 2, (image->device[0].y + image->device[1].y) / 2, 1e-6);
        // The picture itself is the reduced compass at that ratio: 78 / 3 =
        // 26 pixels wide and 48 high, 162.5 by 300 printer pixels.
        EXPECT_NEAR(image->device[1].x - image->device[0].x, 162.5, 0.05);
        EXPECT_NEAR(image->device[1].y - image->device[0].y, 300, 0.05);
        const auto cleared = std::find_if(clip, prims.end(),
                                          [](const Primitive& p) { return p.kind == Primitive::ClearClip; });
        EXPECT_NE(cleared, prims.end());
        EXPECT_GT(cleared - prims.begin(), &*image - &prims.front());
        EXPECT_NEAR(prims.front().world[1].x - prims.front().world[0].x, c.box, 0.05);
        if (c.outline > 0) {
            EXPECT_EQ(prims.back().kind, Primitive::Rectangle);  // the outline last
            EXPECT_EQ(prims.back().pen.width, c.outline);
        } else {
            EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Primitive::Rectangle), 1);  // the white box alone
        }
        EXPECT_EQ(page.DrawWidth(), 1);
    }
}

// A compass picture that could not be loaded leaves the box, white and
// outlined at its size, empty.
TEST_F(ReportFrameworkTest, WithoutItsPictureTheCompassBoxStaysEmpty) {
    installNoPrinter();
    TestWindow w;
    w.ApplyPrinterDefaults();
    w.compassPic1Width = 26 * 15;
    w.compassPic1Height = 48 * 15;
    ASSERT_FALSE(w.compassPic0.picture);
    RecordingCanvas page(w.PageDevice());
    page.setScaleWidth(gPageWidth);
    page.setScaleHeight(gPageHeight);
    w.pageFrames[6] = {1000, 1111, 2000, 2222};
    w.DrawCompass(page, 1, 1, 0, 6);
    std::vector<Primitive::Kind> kinds;
    for (const auto& p : page.primitives())
        if (p.kind != Primitive::SetClip && p.kind != Primitive::ClearClip) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, (std::vector<Primitive::Kind>{Primitive::Rectangle, Primitive::Rectangle}));
    EXPECT_NEAR(w.pageFrames[6].right - w.pageFrames[6].left, 792, 0.05);
}

TEST_F(ReportFrameworkTest, ACompassFrameOutsideTheTableRaisesBeforeDrawing) {
    installNoPrinter();
    TestWindow w;
    w.ApplyPrinterDefaults();
    w.LoadCompassPicture();
    RecordingCanvas page(w.PageDevice());
    for (int frame : {0, 10}) {
        try {
            w.DrawCompass(page, 1, 1, 0, frame);
            ADD_FAILURE() << frame;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
        }
    }
    EXPECT_TRUE(page.primitives().empty());
}

TEST_F(ReportFrameworkTest, ThePreviewIsThePrintedPageItemForItem) {
    installPrinters({PdfPrinterInfo()});
    SetStyles();
    gProjectName = "Site";
    gVersionText = "1.00 Build 1";
    TestWindow w;
    w.parentDataFile = "C:\\jobs\\site.pvx";
    w.RunSetup();
    w.loadingWindow = false;
    EXPECT_FALSE(w.loadAborted);
    const RecordedPage preview = w.PreviewPage(2);
    ASSERT_TRUE(w.PrintPages({2}));
    EXPECT_FALSE(w.printingToPrinter);
    auto& printer = static_cast<RecordingPrinter&>(CurrentPrinter());
    ASSERT_EQ(printer.lastDocument().size(), 1u);
    const auto& printed = printer.lastDocument()[0].primitives;
    ASSERT_EQ(preview.primitives.size(), printed.size());
    for (std::size_t i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(preview.primitives[i].kind, printed[i].kind) << i;
        EXPECT_EQ(preview.primitives[i].device, printed[i].device) << i;
        EXPECT_EQ(preview.primitives[i].text, printed[i].text) << i;
    }
    EXPECT_NE(FindText(printed, "Content of page 2"), nullptr);
    EXPECT_NE(FindText(printed, "Clash Details: P1 with P2"), nullptr);
    EXPECT_NE(FindText(printed, "     File: site.pvx"), nullptr);
}

TEST_F(ReportFrameworkTest, AScreenPicturePlacesEveryItemWhereThePageDoes) {
    installNoPrinter();
    SetStyles();
    TestWindow w;
    w.RunSetup();
    w.loadingWindow = false;
    RecordingCanvas page(w.PageDevice());
    w.ComposePage(page, 1);
    // A picture of 4000 x 5657 twips at 96 dpi, drawn on straight.
    DeviceInfo screen;
    screen.pixelWidth = 267;
    screen.pixelHeight = 377;
    RecordingCanvas picture(screen);
    w.ComposePage(picture, 1);
    EXPECT_NEAR(w.previewScaleY, 377 * 15.0 / 16838, 1e-6);
    const auto texts = [](const std::vector<Primitive>& prims) {
        std::vector<const Primitive*> out;
        for (const auto& p : prims)
            if (p.kind == Primitive::Text && !p.text.empty()) out.push_back(&p);
        return out;
    };
    const auto onPage = texts(page.primitives());
    const auto onPicture = texts(picture.primitives());
    ASSERT_EQ(onPage.size(), onPicture.size());
    int compared = 0;
    for (std::size_t i = 0; i < onPage.size(); ++i) {
        const Primitive& p = *onPage[i];
        const Primitive* q = onPicture[i];
        ASSERT_EQ(q->text, p.text);
        // Same page twips, to within a small share of the page.
        EXPECT_NEAR(q->world[0].x, p.world[0].x, 0.01 * 11906) << p.text;
        EXPECT_NEAR(q->world[0].y, p.world[0].y, 0.01 * 16838) << p.text;
        ++compared;
    }
    EXPECT_GE(compared, 8);
}

// Each report window names its document after its caption, whatever the
// printer's last job was called, with or without the progress box.
TEST_F(ReportFrameworkTest, EachWindowNamesItsOwnDocument) {
    installPrinters({PdfPrinterInfo()});
    ScriptedUi ui;
    UiOverride over(ui);
    struct Case {
        ReportWindowTraits traits;
        const char* name;
    } cases[] = {
        {ReportWindowTraits::PipeDetails(), "Pipe Details Report"},
        {ReportWindowTraits::Clash(), "Clash Report"},
        {ReportWindowTraits::BackgroundClash(), "Clash BG Report"},
        {ReportWindowTraits::Manhole(), "Manhole Builder Report"},
    };
    auto& printer = static_cast<RecordingPrinter&>(CurrentPrinter());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow w(c.traits);
        w.RunSetup();
        w.loadingWindow = false;
        EXPECT_EQ(w.DocumentName(), c.name);
        printer.setDocumentName("Report - Long Section");
        ASSERT_TRUE(w.PrintPages({1}));
        EXPECT_EQ(printer.lastDocumentName(), c.name);
        printer.setDocumentName("Report - Long Section");
        ASSERT_EQ(w.PrintPagesWithProgress({1, 2}), ReportWindow::PrintOutcome::Printed);
        EXPECT_EQ(printer.lastDocumentName(), c.name);
        EXPECT_EQ(printer.DocumentName(), "");
    }
}

TEST_F(ReportFrameworkTest, AFailedPrintKillsTheJobAndClearsPrinting) {
    installPrinters({PdfPrinterInfo()});
    struct Failing : TestWindow {
        void ComposePage(Canvas& s, int page) override {
            TestWindow::ComposePage(s, page);
            if (page == 2) raiseError(err::DeviceIO, "test");
        }
    } w;
    w.RunSetup();
    w.loadingWindow = false;
    EXPECT_THROW(w.PrintPages({1, 2, 3}), RuntimeError);
    EXPECT_FALSE(w.printingToPrinter);
    auto& printer = static_cast<RecordingPrinter&>(CurrentPrinter());
    EXPECT_EQ(printer.documentsFinished(), 0);
    EXPECT_EQ(printer.documentsKilled(), 1);
    EXPECT_FALSE(w.PrintPages({}));
}

TEST_F(ReportFrameworkTest, APrintRunWithProgressEndsCleanlyEveryWay) {
    installPrinters({PdfPrinterInfo()});
    struct Failing : TestWindow {
        bool fail = false;
        void ComposePage(Canvas& s, int page) override {
            TestWindow::ComposePage(s, page);
            if (fail && page == 2) raiseError(err::DeviceIO, "test");
        }
    } w;
    w.RunSetup();
    w.loadingWindow = false;
    ScriptedUi ui;
    UiOverride over(ui);
    auto& printer = static_cast<RecordingPrinter&>(CurrentPrinter());
    EXPECT_EQ(w.PrintPagesWithProgress({}), ReportWindow::PrintOutcome::NothingToPrint);
    EXPECT_EQ(w.PrintPagesWithProgress({1, 2, 3}), ReportWindow::PrintOutcome::Printed);
    EXPECT_EQ(printer.lastDocument().size(), 3u);
    std::vector<std::string> shown;
    for (const auto& e : ui.events())
        if (e.kind == UiEvent::Kind::ProgressUpdate) shown.push_back(e.text);
    const std::vector<std::string> expected{"Printing page 1 of 3", "Printing page 2 of 3", "Printing page 3 of 3"};
    EXPECT_EQ(shown, expected);
    // Cancel at the second page: the first page was never sent, no job.
    ui.cancelProgressAt(2);
    EXPECT_EQ(w.PrintPagesWithProgress({1, 2, 3}), ReportWindow::PrintOutcome::Cancelled);
    EXPECT_EQ(printer.documentsKilled(), 0);
    EXPECT_EQ(printer.documentsFinished(), 1);
    EXPECT_TRUE(printer.pagesSoFar().empty());
    // Cancel at the third: the job the second page started is killed.
    ui.cancelProgressAt(3);
    EXPECT_EQ(w.PrintPagesWithProgress({1, 2, 3}), ReportWindow::PrintOutcome::Cancelled);
    EXPECT_EQ(printer.documentsKilled(), 1);
    EXPECT_EQ(printer.documentsFinished(), 1);
    EXPECT_FALSE(w.printingToPrinter);
    // An error: the job is killed and the error goes on.
    ui.cancelProgressAt(0);
    w.fail = true;
    EXPECT_THROW(w.PrintPagesWithProgress({1, 2, 3}), RuntimeError);
    EXPECT_EQ(printer.documentsKilled(), 2);
    EXPECT_EQ(printer.documentsFinished(), 1);
    EXPECT_FALSE(w.printingToPrinter);
}

// A page composed for the printer knows it is (printingToPrinter, which
// the windows read to draw for paper), and the window is told how each run
// ended: completed after a run that printed, found no page after one whose
// range held none.
TEST_F(ReportFrameworkTest, ARunTellsTheWindowItPrintsAndHowItEnded) {
    installPrinters({PdfPrinterInfo()});
    ScriptedUi ui;
    UiOverride over(ui);
    struct Telling : TestWindow {
        std::vector<bool> forPrinter;
        int completed = 0, foundNone = 0;
        void ComposePage(Canvas& s, int page) override {
            forPrinter.push_back(printingToPrinter);
            TestWindow::ComposePage(s, page);
        }
        void PrintRunCompleted() override { ++completed; }
        void PrintRunFoundNoPage() override { ++foundNone; }
    } w;
    w.RunSetup();
    w.loadingWindow = false;
    ASSERT_TRUE(w.PrintPages({1, 2}));
    EXPECT_EQ(w.forPrinter, (std::vector<bool>{true, true}));
    EXPECT_EQ(w.completed, 1);
    EXPECT_EQ(w.PrintPagesWithProgress({}), ReportWindow::PrintOutcome::NothingToPrint);
    EXPECT_EQ(w.foundNone, 1);
    EXPECT_EQ(w.completed, 1);
    EXPECT_EQ(w.PrintPagesWithProgress({3}), ReportWindow::PrintOutcome::Printed);
    EXPECT_EQ(w.forPrinter, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(w.completed, 2);
    EXPECT_EQ(w.foundNone, 1);
    EXPECT_FALSE(w.printingToPrinter);
}

// A print asked for while another is going out - Print clicked again, in
// the same report window or in another, while the first run lets events
// through between its pages - starts nothing: the run under way sends its
// three pages as one document, none killed, and the next print works.
TEST_F(ReportFrameworkTest, APrintAskedForWhileOneIsUnderWayStartsNothing) {
    installPrinters({PdfPrinterInfo()});
    ScriptedUi ui;
    UiOverride over(ui);
    struct Clicking : TestWindow {
        std::function<void()> duringPageTwo;
        void ComposePage(Canvas& s, int page) override {
            TestWindow::ComposePage(s, page);
            if (page == 2 && duringPageTwo) std::exchange(duringPageTwo, nullptr)();
        }
    } w;
    TestWindow other(ReportWindowTraits::Manhole());
    for (ReportWindow* r : {static_cast<ReportWindow*>(&w), static_cast<ReportWindow*>(&other)}) {
        r->RunSetup();
        r->loadingWindow = false;
    }
    auto& printer = static_cast<RecordingPrinter&>(CurrentPrinter());
    const auto contents = [&] {
        std::vector<std::string> out;
        for (const RecordedPage& page : printer.lastDocument())
            for (const auto& p : page.primitives)
                if (p.kind == Primitive::Text && p.text.rfind("Content of page ", 0) == 0) out.push_back(p.text);
        return out;
    };
    const std::vector<std::string> three{"Content of page 1", "Content of page 2", "Content of page 3"};
    struct Case {
        const char* name;
        std::function<bool()> second;  // true when the second print started nothing
    } cases[] = {
        {"this window, with progress",
         [&] { return w.PrintPagesWithProgress({1}) == ReportWindow::PrintOutcome::UnderWay; }},
        {"this window, without", [&] { return !w.PrintPages({1}); }},
        {"another window, with progress",
         [&] { return other.PrintPagesWithProgress({1}) == ReportWindow::PrintOutcome::UnderWay; }},
        {"another window, without", [&] { return !other.PrintPages({1}); }},
    };
    int finished = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool startedNothing = false;
        w.duringPageTwo = [&] { startedNothing = c.second(); };
        EXPECT_EQ(w.PrintPagesWithProgress({1, 2, 3}), ReportWindow::PrintOutcome::Printed);
        EXPECT_TRUE(startedNothing);
        EXPECT_EQ(printer.documentsFinished(), ++finished);
        EXPECT_EQ(printer.documentsKilled(), 0);
        EXPECT_EQ(contents(), three);
        EXPECT_EQ(printer.lastDocumentName(), "Clash Report");
        EXPECT_FALSE(w.printingToPrinter);
        EXPECT_FALSE(other.printingToPrinter);
    }
    EXPECT_TRUE(other.PrintPages({1, 3}));
    EXPECT_EQ(printer.documentsFinished(), finished + 1);
    EXPECT_EQ(contents(), (std::vector<std::string>{"Content of page 1", "Content of page 3"}));
}

// Whatever way a print ends (an error part way, a Cancel, no printer at
// all), the window is left ready: the next print sends its own pages as one
// document, the preview composes, and every progress box shown was closed.
TEST_F(ReportFrameworkTest, AfterAPrintEndsAnyWayTheNextPrintAndThePreviewWork) {
    installPrinters({PdfPrinterInfo()});
    struct Failing : TestWindow {
        bool fail = false;
        void ComposePage(Canvas& s, int page) override {
            TestWindow::ComposePage(s, page);
            if (fail && page == 2) raiseError(err::DeviceIO, "test");
        }
    } w;
    w.RunSetup();
    w.loadingWindow = false;
    ScriptedUi ui;
    UiOverride over(ui);
    const auto texts = [](const RecordedPage& page) {
        std::vector<std::string> out;
        for (const auto& p : page.primitives)
            if (p.kind == Primitive::Text && p.text.rfind("Content of page ", 0) == 0) out.push_back(p.text);
        return out;
    };
    const auto printTwoPages = [&] {
        SCOPED_TRACE("the next print");
        auto& printer = static_cast<RecordingPrinter&>(CurrentPrinter());
        const int finished = printer.documentsFinished();
        EXPECT_TRUE(w.PrintPages({1, 3}));
        EXPECT_FALSE(w.printingToPrinter);
        EXPECT_EQ(printer.documentsFinished(), finished + 1);
        ASSERT_EQ(printer.lastDocument().size(), 2u);
        EXPECT_EQ(texts(printer.lastDocument()[0]), std::vector<std::string>{"Content of page 1"});
        EXPECT_EQ(texts(printer.lastDocument()[1]), std::vector<std::string>{"Content of page 3"});
        EXPECT_EQ(printer.lastDocumentName(), "Clash Report");
        EXPECT_TRUE(printer.pagesSoFar().empty());
        EXPECT_EQ(texts(w.PreviewPage(2)), std::vector<std::string>{"Content of page 2"});
    };

    w.fail = true;
    EXPECT_THROW(w.PrintPagesWithProgress({1, 2, 3}), RuntimeError);
    w.fail = false;
    printTwoPages();

    ui.cancelProgressAt(2);
    EXPECT_EQ(w.PrintPagesWithProgress({1, 2, 3}), ReportWindow::PrintOutcome::Cancelled);
    ui.cancelProgressAt(0);
    printTwoPages();

    installNoPrinter();
    EXPECT_THROW(w.PrintPagesWithProgress({1, 2, 3}), RuntimeError);
    EXPECT_FALSE(w.printingToPrinter);
    installPrinters({PdfPrinterInfo()});
    printTwoPages();

    int begun = 0, ended = 0;
    for (const auto& e : ui.events()) {
        begun += e.kind == UiEvent::Kind::ProgressBegin;
        ended += e.kind == UiEvent::Kind::ProgressEnd;
    }
    EXPECT_EQ(begun, 2);
    EXPECT_EQ(ended, begun);
}

TEST_F(ReportFrameworkTest, AMissingResourceIsAnError) {
    try {
        LoadReportResourcePicture("NO_SUCH_PICTURE");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrResourceNotFound);
    }
    EXPECT_NE(LoadReportResourcePicture(kSheetLogoResource), nullptr);
}

}  // namespace
}  // namespace fluvanta::reports
