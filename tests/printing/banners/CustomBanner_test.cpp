// A custom banner drawn on a recording A4 landscape page at 720 dpi (two
// twips a pixel): placements, pens, clipping, pictures and the order of the
// elements.
#include <gtest/gtest.h>

#include <limits>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "common/ProjectSettings.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/ui/RecordingUi.h"
#include "platform/ui/UiService.h"
#include "common/printing/PlotState.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureRecords.h"
#include "printing/banners/BannerPictures.h"
#include "printing/banners/CustomBanner.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

constexpr double W = 16838, H = 11906;

DeviceInfo A4LandscapeCustomBanner() {
    DeviceInfo d;
    d.pixelWidth = 8419;
    d.pixelHeight = 5953;
    d.dpiX = d.dpiY = 720;
    d.printer = true;
    return d;
}

// A 24-bit BMP of `w` x `h` pixels, rows from the top, each 0xRRGGBB.
void WriteBmp(const std::string& path, int w, int h, const std::vector<std::uint32_t>& rgb) {
    const int rowBytes = (w * 3 + 3) / 4 * 4;
    const std::uint32_t size = 54 + rowBytes * h;
    std::string b(size, '\0');
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = rgb[static_cast<std::size_t>((h - 1 - y) * w + x)];
            const std::size_t at = 54 + static_cast<std::size_t>(y) * rowBytes + x * 3;
            b[at] = static_cast<char>(c & 0xFF);
            b[at + 1] = static_cast<char>((c >> 8) & 0xFF);
            b[at + 2] = static_cast<char>((c >> 16) & 0xFF);
        }
    std::ofstream(path, std::ios::binary) << b;
}

class CustomBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlotState();
        ResetPrintingState();
        gPageWidth = float(W);
        gPageHeight = float(H);
        gLeftMargin = 567;
        gTopMargin = 283;
        gSysPath = dir.path().string() + "/";
        gPlotWindows[0] = PlotWindowRecord{1000, 2000, 0.5, 500, 0};
    }
    void TearDown() override {
        ResetPlotState();
        ResetPrintingState();
        gSysPath.clear();
    }
    void print() {
        page.clearRecord();
        PrintCustomBanner(page, def, 0.5, texts, {"Text", "Points"});
    }
    std::vector<Primitive> lines() const {
        std::vector<Primitive> out;
        for (const Primitive& p : page.primitives())
            if (p.kind == Primitive::Line) out.push_back(p);
        return out;
    }
    std::vector<Primitive> images() const {
        std::vector<Primitive> out;
        for (const Primitive& p : page.primitives())
            if (p.kind == Primitive::Image) out.push_back(p);
        return out;
    }
    TempDir dir;
    RecordingCanvas page{A4LandscapeCustomBanner()};
    BannerDefinition def;
    BannerPrintTexts texts;
    ScriptedUi user;
    UiOverride over{user};
};

TEST_F(CustomBannerTest, EmptyBannerStillFramesThePage) {
    print();
    const auto ls = lines();
    ASSERT_EQ(ls.size(), 4u);
    EXPECT_EQ(ls[0].device[0], (PointD{0, 0}));
    EXPECT_EQ(ls[0].device[1], (PointD{8419, 0}));
    EXPECT_EQ(ls[1].device[1], (PointD{8419, 5953}));
    EXPECT_EQ(ls[3].device[1], (PointD{0, 0}));
    // 0.4 mm at 28.35 pixels a millimetre is 11.34: 11 pixels, solid black.
    EXPECT_EQ(ls[0].pen.width, 11);
    EXPECT_EQ(ls[0].pen.style, 0);
    EXPECT_EQ(ls[0].pen.colour, 0);
    EXPECT_EQ(gLeftMargin, 0);
    EXPECT_EQ(gTopMargin, 0);
    EXPECT_EQ(gRightMargin, 0);
    EXPECT_EQ(gBottomMargin, 0);
    // The page's own pen is selected again.
    EXPECT_EQ(page.selectPen(std::nullopt), std::nullopt);
    // With no page size known yet the page's own size is taken: the border
    // still runs round the whole page, 8419 x 5953 pixels.
    gPageWidth = gPageHeight = 0;
    print();
    ASSERT_EQ(lines().size(), 4u);
    EXPECT_EQ(lines()[1].device[0], (PointD{8419, 0}));
    EXPECT_EQ(lines()[1].device[1], (PointD{8419, 5953}));
}

TEST_F(CustomBannerTest, UndefinedPlotSpaceHasNoFrame) {
    ASSERT_TRUE(ReadBannerFile("No Banner", def));
    print();
    EXPECT_EQ(lines().size(), 4u);
    def.plotSpaces = {BannerShape{100, 100, 8000, 6000}};
    def.plotSpaceDefined = {true};
    print();
    ASSERT_EQ(lines().size(), 8u);
    EXPECT_EQ(lines()[4].device[0], (PointD{50, 50}));
}

struct PenCase {
    const char* name;
    std::int16_t style;
    float width;
    int pixels, deviceStyle;
};

TEST_F(CustomBannerTest, LinePensClippingAndColour) {
    const PenCase cases[] = {
        {"hair", 0, 0, 1, 0},  {"half mm", 0, 0.5f, 14, 0}, {"dotted", 2, 3, 1, 2},
        {"style 6", 6, 0.1f, 3, 0}, {"style 5", 5, 2, 2, 0}, {"dash", 1, 0.2f, 1, 1},
    };
    for (const PenCase& c : cases) {
        def.lines = {BannerShape{-500, 100, 500, 100, c.width, 0x0000FF, c.style}};
        print();
        const auto ls = lines();
        ASSERT_EQ(ls.size(), 5u) << c.name;
        EXPECT_EQ(ls[4].device[0], (PointD{0, 50})) << c.name;  // clipped at x = 1 twip
        EXPECT_EQ(ls[4].device[1], (PointD{250, 50})) << c.name;
        EXPECT_EQ(ls[4].pen.width, c.pixels) << c.name;
        EXPECT_EQ(ls[4].pen.style, c.deviceStyle) << c.name;
        EXPECT_EQ(ls[4].pen.colour, 0x0000FF) << c.name;
    }
    def.lines = {BannerShape{0, -900, 5000, -100, 0.5f, 0, 0}};  // above the page
    print();
    EXPECT_EQ(lines().size(), 4u);
    // Off the right edge: clipped at W - 1 = 16837 twips, 8418.5 pixels,
    // halved to the even 8418.
    def.lines = {BannerShape{16000, 100, 17500, 100, 0, 0, 0}};
    print();
    ASSERT_EQ(lines().size(), 5u);
    EXPECT_EQ(lines()[4].device[0], (PointD{8000, 50}));
    EXPECT_EQ(lines()[4].device[1], (PointD{8418, 50}));
}

TEST_F(CustomBannerTest, BoxesAreClampedToThePageLimits) {
    def.boxes = {BannerShape{-100, -100, float(W + 100), float(H + 100), 0.35f, 0xFF0000, 0}};
    print();
    const auto ls = lines();
    ASSERT_EQ(ls.size(), 8u);
    EXPECT_EQ(ls[4].device[0], (PointD{0, 0}));  // (1, 1) twips, 0.5 pixel, halves to even
    EXPECT_EQ(ls[5].device[1], (PointD{8418, 5952}));  // (W - 1, H - 1)
    EXPECT_EQ(ls[4].pen.colour, 0xFF0000);
    EXPECT_EQ(ls[4].pen.width, 10);  // 0.35 mm: 9.92 pixels
}

struct RectCase {
    const char* name;
    bool rotated;
    double x1, y1, x2, y2;
    PageBox placed;
};

TEST(BannerPlacement, RectanglesPointsAndPictures) {
    const RectCase cases[] = {
        {"level", false, 100, 200, 1100, 700, {100, 200, 1100, 700}},
        {"level beyond", false, -100, -100, W + 100, H + 100, {1, 1, W - 1, H - 1}},
        {"turned", true, 100, 200, 1100, 700, {200, 10806, 700, 11806}},
        {"turned beyond", true, -100, -100, H + 100, W + 100, {1, 1, W - 1, H - 1}},
    };
    for (const RectCase& c : cases)
        EXPECT_EQ(PlaceBannerRectangle(c.x1, c.y1, c.x2, c.y2, c.rotated, W, H), c.placed) << c.name;
    EXPECT_EQ(PlaceBannerPoint(0, 500, true, H), (PointD{500, H}));
    EXPECT_EQ(PlaceBannerPoint(0, 500, false, H), (PointD{0, 500}));
    const BannerPicture g{0, 0, 2000, 1000, "logo.bmp"};
    EXPECT_EQ(PlaceBannerPicture(g, true, H), (std::array<double, 4>{-500, H - 1500, 2000, 1000}));
    EXPECT_EQ(PlaceBannerPicture(g, false, H), (std::array<double, 4>{0, 0, 2000, 1000}));
    EXPECT_EQ(BannerPenPixels(0, 2), 1);
    EXPECT_EQ(BannerPenPixels(0.4, 2), 11);
    // Widths from a damaged file stay within a pen.
    EXPECT_EQ(BannerPenPixels(2.2e22, 2), kMaxPenPixels);
    EXPECT_EQ(BannerPenPixels(std::numeric_limits<double>::infinity(), 2), kMaxPenPixels);
    EXPECT_EQ(BannerPenPixels(std::numeric_limits<double>::quiet_NaN(), 2), 1);
    EXPECT_EQ(BannerPenPixels(-5, 2), 1);
}

TEST_F(CustomBannerTest, RotatedBannerLinesAndBoxes) {
    def.rotated = true;
    def.boxes = {BannerShape{100, 200, 1100, 700, 0.2f, 0, 0}};
    def.lines = {BannerShape{0, 500, 1000, 500, 0.2f, 0, 0}, BannerShape{0, 0, 1000, 0, 0.2f, 0, 0}};
    print();
    const auto ls = lines();
    ASSERT_EQ(ls.size(), 9u);  // border, one line, one box
    EXPECT_EQ(ls[4].device[0], (PointD{250, 5952}));   // (500, 11905): 5952.5 halves to even
    EXPECT_EQ(ls[4].device[1], (PointD{250, 5453}));   // (500, 10906)
    EXPECT_EQ(ls[5].device[0], (PointD{100, 5403}));   // (200, 10806)
    EXPECT_EQ(ls[6].device[1], (PointD{350, 5903}));   // (700, 11806)
}

TEST_F(CustomBannerTest, PicturesPrintAtTheirOwnSizeAsOneImage) {
    // 4 x 2 pixels: red, green, white, blue over four black ones.
    const std::string logo = dir.file("logo.bmp");
    WriteBmp(logo, 4, 2, {0xFF0000, 0x00FF00, 0xFFFFFF, 0x0000FF, 0, 0, 0, 0});
    def.graphics = {BannerPicture{1000, 2000, 4000, 5000, logo}, BannerPicture{0, 0, 10, 10, dir.file("gone.bmp")}};
    print();
    auto im = images();
    ASSERT_EQ(im.size(), 1u);
    // 15 twips a picture pixel: 60 x 30 twips, 30 x 15 device pixels.
    EXPECT_EQ(im[0].device[0], (PointD{500, 1000}));
    EXPECT_EQ(im[0].device[1], (PointD{530, 1015}));
    ASSERT_EQ(im[0].picture->width, 4);
    EXPECT_EQ(im[0].picture->pixels[2] >> 24, 0u);  // white prints nothing
    EXPECT_EQ(im[0].picture->pixels[0] & 0xFFFFFF, 0xFF0000u);
    // Pictures come first, the border over them.
    EXPECT_EQ(page.primitives().front().kind, Primitive::Image);
    // A box narrower than the picture cuts it at its right edge.
    def.graphics = {BannerPicture{1000, 2000, 1030, 5000, logo}};
    print();
    im = images();
    ASSERT_EQ(im.size(), 1u);
    EXPECT_EQ(im[0].picture->width, 2);
    // A box lower than the picture cuts it at its bottom edge: 15 twips
    // hold one row.
    def.graphics = {BannerPicture{1000, 2000, 4000, 2015, logo}};
    print();
    im = images();
    ASSERT_EQ(im.size(), 1u);
    EXPECT_EQ(im[0].picture->height, 1);
    EXPECT_EQ(im[0].picture->width, 4);
    // A box whose far corner a file writes as 3E+38 (more pixels than an int
    // counts) shows the whole picture at its own size, as any larger box does.
    for (const BannerPicture& far : {BannerPicture{1000, 2000, 3e38f, 5000, logo},
                                     BannerPicture{1000, 2000, 4000, 3e38f, logo},
                                     BannerPicture{1000, 2000, 3.3e10f, 5000, logo},  // 2.2e9 pixels
                                     BannerPicture{1000, 2000, 3e38f, 3e38f, logo}}) {
        def.graphics = {far};
        print();
        im = images();
        ASSERT_EQ(im.size(), 1u) << far.x2 << " " << far.y2;
        EXPECT_EQ(im[0].picture->width, 4);
        EXPECT_EQ(im[0].picture->height, 2);
        EXPECT_EQ(im[0].device[1], (PointD{530, 1015}));
    }
    // A box of no width, or one whose corners are written the wrong way
    // round, shows nothing.
    for (const BannerPicture& none : {BannerPicture{1000, 2000, 1000, 5000, logo},
                                      BannerPicture{1000, 2000, 4000, 2000, logo},
                                      BannerPicture{4000, 2000, 1000, 5000, logo},
                                      BannerPicture{1000, 2000, -3e38f, 5000, logo}}) {
        def.graphics = {none};
        print();
        EXPECT_TRUE(images().empty()) << none.x1 << " " << none.x2 << " " << none.y2;
    }
    // Found in the banner folder when the folder written in the banner is gone.
    def.graphics = {BannerPicture{1000, 2000, 4000, 5000, "C:\\Art\\logo.bmp"}};
    print();
    EXPECT_EQ(images().size(), 1u);
}

TEST_F(CustomBannerTest, ArrowTurnsWithThePlotOnAnyBanner) {
    const std::string north = dir.file("north.bmp");
    WriteBmp(north, 2, 2, {0, 0, 0, 0});
    def.arrow = BannerPicture{1000, 1000, 2000, 2000, north};
    def.hasArrow = true;
    for (bool rotated : {false, true}) {
        def.rotated = rotated;
        print();
        const auto im = images();
        ASSERT_EQ(im.size(), 1u) << rotated;
        EXPECT_DOUBLE_EQ(im[0].rotation, -0.5) << rotated;
        // 2 x 2 pixels, 30 twips square, 15 device pixels.
        EXPECT_NEAR(im[0].device[1].x - im[0].device[0].x, 15, 1e-9);
    }
}

// An arrow in a box 2000 x 1000 twips at (1000, 1500): the 2 x 2 pixel
// picture (30 twips square) stands at the box's top-left corner, its centre
// (1015, 1515) turned by the plot's 0.5 radians about the box's centre
// (2000, 2000) in the page's y-down frame: (1368.10, 1102.13) twips.
TEST_F(CustomBannerTest, TheArrowTurnsAboutItsBoxsCentre) {
    const std::string north = dir.file("north.bmp");
    WriteBmp(north, 2, 2, {0, 0, 0, 0});
    def.arrow = BannerPicture{1000, 1500, 3000, 2500, north};
    def.hasArrow = true;
    print();
    const auto im = images();
    ASSERT_EQ(im.size(), 1u);
    const double dx = 1015 - 2000, dy = 1515 - 2000;
    const double cx = 2000 + dx * std::cos(0.5) - dy * std::sin(0.5);
    const double cy = 2000 + dx * std::sin(0.5) + dy * std::cos(0.5);
    EXPECT_NEAR(cx, 1368.10, 0.01);
    EXPECT_NEAR((im[0].device[0].x + im[0].device[1].x) / 2, cx / 2, 1e-3);
    EXPECT_NEAR((im[0].device[0].y + im[0].device[1].y) / 2, cy / 2, 1e-3);
    EXPECT_NEAR(im[0].device[1].x - im[0].device[0].x, 15, 1e-9);
}

// The plot key's frame and each feature legend's frame are drawn with a
// solid black one-pixel pen, and a legend's table lies inside its frame.
TEST_F(CustomBannerTest, KeyAndLegendFramesAndTheLegendInsideItsFrame) {
    using namespace ground;
    gPointFeatureDefs.assign(2, PointFeatureDef{});
    gPointFeatureDefs[1].code = FixedText32("MH");
    gPointFeatureDefs[1].layerIndex = 1;
    gPointFeatureCount = 1;
    StartFeatureGraphics();
    def.hasPlotKey = true;
    def.plotKey = BannerShape{12000, 6000, 16000, 8000};
    BannerPlotFeature legend;
    legend.x1 = 12000;
    legend.y1 = 9000;
    legend.x2 = 16000;
    legend.y2 = 11000;
    legend.legendKinds = 1;
    def.plotFeatures = {legend};
    page.Scale(0, H, W, 0);
    print();
    struct Frame {
        double left, top, right, bottom;
    } frames[] = {{12000, 6000, 16000, 8000}, {12000, 9000, 16000, 11000}};
    for (const Frame& f : frames) {
        int sides = 0;
        for (const Primitive& p : page.primitives()) {
            if (p.kind != Primitive::Line) continue;
            const PointD a = p.device[0], b = p.device[1];
            if (a == PointD{f.left / 2, f.top / 2} && b == PointD{f.right / 2, f.top / 2}) {
                ++sides;
                EXPECT_EQ(p.pen.width, 1) << f.top;
                EXPECT_EQ(p.pen.style, 0) << f.top;
                EXPECT_EQ(p.pen.colour, 0u) << f.top;
            }
        }
        EXPECT_EQ(sides, 1) << f.top;
    }
    std::vector<const Primitive*> texts;
    for (const Primitive& p : page.primitives())
        if (p.kind == Primitive::Text) texts.push_back(&p);
    ASSERT_EQ(texts.size(), 2u);  // the code and its layer
    for (const Primitive* t : texts) {
        EXPECT_GE(t->device[0].x, 12000 / 2.0) << t->text;
        EXPECT_LE(t->device[0].x, 16000 / 2.0) << t->text;
        EXPECT_GE(t->device[0].y, 9000 / 2.0) << t->text;
        EXPECT_LE(t->device[0].y, 11000 / 2.0) << t->text;
    }
    EXPECT_EQ(page.ScaleMode(), vbTwips);
    gPointFeatureDefs.assign(1, PointFeatureDef{});
    gPointFeatureCount = 0;
    ResetFeatureGraphics();
}

// A legend that fails part way (its feature's layer is not among the layer
// names) is reported, and the page still ends in twips from its top left,
// as what prints after the banner expects.
TEST_F(CustomBannerTest, ALegendThatFailsLeavesThePageInTwips) {
    using namespace ground;
    gPointFeatureDefs.assign(2, PointFeatureDef{});
    gPointFeatureDefs[1].code = FixedText32("MH");
    gPointFeatureDefs[1].layerIndex = 5;
    gPointFeatureCount = 1;
    StartFeatureGraphics();
    BannerPlotFeature legend;
    legend.x1 = 12000;
    legend.y1 = 9000;
    legend.x2 = 16000;
    legend.y2 = 11000;
    legend.legendKinds = 1;
    def.plotFeatures = {legend};
    user.pushAnswer(vbOK);
    print();
    EXPECT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(page.ScaleMode(), vbTwips);
    EXPECT_DOUBLE_EQ(page.ScaleTop(), 0);
    EXPECT_GT(page.ScaleHeight(), 0);
    gPointFeatureDefs.assign(1, PointFeatureDef{});
    gPointFeatureCount = 0;
    ResetFeatureGraphics();
}

// The part of a picture a box shows: at most so many columns and rows from
// its top-left corner, white and fully clear pixels made clear, any other
// pixel - faint ones too - kept as it is; nothing when no ink is left.
TEST(BannerPictureCrop, TheTopLeftPartWithWhiteMadeClear) {
    Picture p;
    p.width = 3;
    p.height = 2;
    p.pixels = {0xFFFF0000u, 0xFFFFFFFFu, 0x000000FFu,   // red, white, clear blue
                0xFF0000FFu, 0x01ABCDEFu, 0xFF00FF00u};  // blue, faint, green
    struct Case {
        int columns, rows;
        std::vector<std::uint32_t> pixels;  // none: no picture
        int width;
    } cases[] = {
        {3, 2, {0xFFFF0000u, 0, 0, 0xFF0000FFu, 0x01ABCDEFu, 0xFF00FF00u}, 3},
        {9, 9, {0xFFFF0000u, 0, 0, 0xFF0000FFu, 0x01ABCDEFu, 0xFF00FF00u}, 3},
        {1, 2, {0xFFFF0000u, 0xFF0000FFu}, 1},
        {2, 1, {0xFFFF0000u, 0}, 2},
        {0, 2, {}, 0},
        {2, 0, {}, 0},
    };
    for (const Case& c : cases) {
        const PicturePtr shown = BannerPictureCrop(p, c.columns, c.rows);
        if (c.pixels.empty()) {
            EXPECT_EQ(shown, nullptr) << c.columns << "x" << c.rows;
            continue;
        }
        ASSERT_NE(shown, nullptr) << c.columns << "x" << c.rows;
        EXPECT_EQ(shown->width, c.width);
        EXPECT_EQ(shown->pixels, c.pixels) << c.columns << "x" << c.rows;
    }
    Picture white;
    white.width = 2;
    white.height = 1;
    white.pixels = {0xFFFFFFFFu, 0x00123456u};
    EXPECT_EQ(BannerPictureCrop(white, 2, 1), nullptr);
}

TEST_F(CustomBannerTest, TurnedPictureOfARotatedBanner) {
    const std::string logo = dir.file("logo.bmp");
    WriteBmp(logo, 4, 2, {1, 1, 1, 1, 1, 1, 1, 1});
    def.rotated = true;
    def.graphics = {BannerPicture{0, 0, 60, 30, logo}};
    print();
    const auto im = images();
    ASSERT_EQ(im.size(), 1u);
    EXPECT_NEAR(im[0].rotation, 3.14159265358979 / 2, 1e-12);
    EXPECT_FALSE(im[0].smooth);  // samples as they are, never blurred
    // The picture fills the box (60 x 30) turned about its centre, which lands
    // at page (15, H - 30): device (7.5, 5938).
    EXPECT_NEAR((im[0].device[0].x + im[0].device[1].x) / 2, 7.5, 1e-6);
    EXPECT_NEAR((im[0].device[0].y + im[0].device[1].y) / 2, (H - 30) / 2, 1e-6);
}

TEST_F(CustomBannerTest, TextsAndVariablesInTheirOrder) {
    def.texts = {BannerText{"Site Plan", BannerShape{12100, 200, 15000, 600}, "Arial", true, false, false, 14}};
    BannerVariable notes;
    notes.variable = bvNotes;
    notes.box = BannerShape{12100, 700, 16000, 1000};
    notes.fontName = "Arial";
    notes.fontSize = 8;
    BannerVariable scale = notes;
    scale.variable = bvScale;
    def.variables = {notes, scale, notes};
    texts.noteLines[0] = "Do not scale";
    texts.noteLines[1] = "All levels in metres";
    print();
    std::vector<std::string> written;
    for (const Primitive& p : page.primitives())
        if (p.kind == Primitive::Text) written.push_back(p.text);
    EXPECT_EQ(written, (std::vector<std::string>{"Site Plan", "Do not scale", "1 : 500", "All levels in metres"}));
    // The next page numbers its notes afresh.
    print();
    int shown = 0;
    for (const Primitive& p : page.primitives()) shown += p.kind == Primitive::Text && p.text == "Do not scale";
    EXPECT_EQ(shown, 1);
    // In a box of 1000 twips (twelve characters of 8 points at 720 dpi, 80
    // twips each) a File Name loses its folder first; a fixed text with
    // backslashes only loses its end.
    gSaveAsFileName = "C:\\Jobs\\Site 4\\drains.pvx";
    BannerVariable file = notes;
    file.variable = bvFileName;
    file.box = BannerShape{12100, 1100, 13100, 1400};
    def.texts = {BannerText{"C:\\Jobs\\Site 4\\drains.pvx", BannerShape{12100, 1500, 13100, 1800}, "Arial", false,
                            false, false, 8}};
    def.variables = {file};
    // The page is put in twips before the texts are measured, whatever scale
    // what was drawn on it before left it in (here the page is 1 unit wide,
    // in which every text would fit its box whole).
    page.Scale(0, 0, 1, 1);
    print();
    written.clear();
    for (const Primitive& p : page.primitives())
        if (p.kind == Primitive::Text) written.push_back(p.text);
    gSaveAsFileName.clear();
    EXPECT_EQ(written, (std::vector<std::string>{"C:\\Jobs\\Site", "drains.pvx"}));
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

TEST_F(CustomBannerTest, MetafilesAreRefusedWithAWarningAndTheExtensionDecides) {
    // A metafile: the loader's "Invalid picture" through the error box, and
    // nothing on the page.
    const std::string seal = dir.file("seal.wmf");
    writeFileBytes(seal, std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0'));
    def.graphics = {BannerPicture{1000, 2000, 4000, 5000, seal}};
    user.pushAnswer(vbOK);
    print();
    EXPECT_TRUE(images().empty());
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].title, "Error in SafeLoadPicture");
    // ".wmf" inside a name is no metafile: the last extension decides.
    user.clearEvents();
    const std::string plan = dir.file("plan.WMF.bmp");
    WriteBmp(plan, 2, 2, {0, 0, 0, 0});
    def.graphics = {BannerPicture{1000, 2000, 4000, 5000, plan}};
    print();
    EXPECT_EQ(images().size(), 1u);
    EXPECT_TRUE(user.boxes().empty());
}

struct FolderCase {
    const char* name;
    const char* ini;  // kyr.ini text; nullptr: no file
    bool settingsFolder;
};

TEST_F(CustomBannerTest, BannerFolderFromTheLastBannerPath) {
    const std::string art = dir.file("Art");
    std::filesystem::create_directory(art);
    const FolderCase cases[] = {
        {"no kyr.ini", nullptr, true},
        {"no key", "[Settings]\r\nsavesettings=-1\r\n", true},
        {"not found", "[Settings]\r\nLast Banner Path=Not Found\r\n", true},
        {"empty", "[Settings]\r\nLast Banner Path=\r\n", true},
        {"a folder", "[Settings]\r\nLast Banner Path=ART\r\n", false},
    };
    for (const FolderCase& c : cases) {
        std::filesystem::remove(dir.file("kyr.ini"));
        std::string ini = c.ini ? c.ini : "";
        if (!c.settingsFolder) ini = "[Settings]\r\nLast Banner Path=" + art + "\r\n";
        if (c.ini) writeFileBytes(dir.file("kyr.ini"), ini);
        EXPECT_EQ(BannerPictureFolder(), c.settingsFolder ? gSysPath : art + "/") << c.name;
    }
    // seal.bmp written as "D:\Art\seal.bmp" is found in the banner folder.
    WriteBmp(art + "/seal.bmp", 1, 1, {0});
    EXPECT_EQ(FindBannerPicture("D:\\Art\\seal.bmp"), art + "/seal.bmp");
    EXPECT_EQ(FindBannerPicture("seal.bmp"), art + "/seal.bmp");
    EXPECT_EQ(FindBannerPicture("other.bmp"), "");
}

}  // namespace
}  // namespace fluvanta::test
