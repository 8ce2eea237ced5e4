// The plot key: footprints of the plot windows and their place in the key box.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "common/printing/PlotState.h"
#include "printing/banners/PlotKey.h"

namespace fluvanta::test {
namespace {

constexpr double T = 56693;

class PlotKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlotState();
        ResetPrintingState();
        gTwipsPerUnit = T;
        def.plotSpaces = {BannerShape{0, 0, float(200 * 56.693), float(100 * 56.693)}};
        def.plotSpaceDefined = {true};
        gPlotWindows = {PlotWindowRecord{1000, 2000, 0, 500, 0}};
    }
    void TearDown() override {
        ResetPlotState();
        ResetPrintingState();
    }
    BannerDefinition def;
};

TEST_F(PlotKeyTest, WorkedExampleOfOneWindow) {
    double w = 0, h = 0;
    PlotKeyPaperSize(def.plotSpace(0), false, w, h);
    EXPECT_NEAR(w, 200, 1e-3);
    EXPECT_NEAR(h, 100, 1e-3);
    const auto p = PlotKeyFootprint(1000, 2000, 500, 0, 200, 100);
    EXPECT_NEAR(p[1][0], 1100, 1e-9);
    EXPECT_NEAR(p[1][1], 2000, 1e-9);
    EXPECT_NEAR(p[2][0], 1100, 1e-9);
    EXPECT_NEAR(p[2][1], 2050, 1e-9);
    EXPECT_NEAR(p[3][0], 1000, 1e-9);
    const BannerShape box{0, 0, 2200, 1200};
    const PlotKeyFrame k = PlotKeyFrameFor(box, def, false);
    EXPECT_NEAR(k.minE, 995, 1e-3);
    EXPECT_NEAR(k.maxE, 1105, 1e-3);
    EXPECT_NEAR(k.minN, 1995, 1e-3);
    EXPECT_NEAR(k.maxN, 2055, 1e-3);
    EXPECT_NEAR(k.factor, 20, 1e-3);
    // Key boxes away from the banner's corner, for the 110 x 60 units: 2200
    // by 2000 twips gives min(2200 / 110, 2000 / 60) = 20, the width
    // deciding; 4000 by 1200 gives min(36.4, 20) = 20, the height deciding.
    EXPECT_NEAR(PlotKeyFrameFor(BannerShape{3000, 500, 5200, 2500}, def, false).factor, 20, 1e-3);
    EXPECT_NEAR(PlotKeyFrameFor(BannerShape{3000, 500, 7000, 1700}, def, false).factor, 20, 1e-3);

    // At 720 dpi: the red frame from (0, 1200) to (2200, 0) twips, the grey
    // footprint from (100, 1100) to (2100, 100).
    DeviceInfo d;
    d.pixelWidth = 8419;
    d.pixelHeight = 5953;
    d.dpiX = d.dpiY = 720;
    RecordingCanvas page(d);
    page.Scale();
    PrintPlotKey(page, box, def, false);
    std::vector<Primitive> red, grey;
    for (const Primitive& q : page.primitives()) {
        if (q.kind != Primitive::Line) continue;
        if (q.pen.colour == RGB(255, 0, 0)) red.push_back(q);
        if (q.pen.colour == RGB(128, 128, 128)) grey.push_back(q);
    }
    ASSERT_EQ(red.size(), 4u);
    EXPECT_EQ(red[0].device[0], (PointD{0, 600}));
    EXPECT_NEAR(red[1].device[1].x, 1100, 1);
    EXPECT_NEAR(red[1].device[1].y, 0, 1);
    ASSERT_EQ(grey.size(), 4u);
    EXPECT_NEAR(grey[0].device[0].x, 50, 1);
    EXPECT_NEAR(grey[0].device[0].y, 550, 1);
    EXPECT_NEAR(grey[1].device[1].x, 1050, 1);
    EXPECT_NEAR(grey[1].device[1].y, 50, 1);
    // The outline closes on its origin corner.
    EXPECT_NEAR(grey[3].device[1].x, 50, 1);
    EXPECT_NEAR(grey[3].device[1].y, 550, 1);
    bool numbered = false;
    for (const Primitive& q : page.primitives()) numbered |= q.kind == Primitive::Text && q.text == "1";
    EXPECT_TRUE(numbered);
}

TEST_F(PlotKeyTest, TurnedWindowRunsNorthThenWest) {
    const auto p = PlotKeyFootprint(1000, 2000, 1000, HALF_PI, 100, 50);
    EXPECT_NEAR(p[1][0], 1000, 1e-9);
    EXPECT_NEAR(p[1][1], 2100, 1e-9);
    EXPECT_NEAR(p[2][0], 950, 1e-9);
    EXPECT_NEAR(p[2][1], 2100, 1e-9);
}

TEST_F(PlotKeyTest, TwoWindowsSideBySideAndARotatedBanner) {
    def.plotSpaces.push_back(def.plotSpaces[0]);
    def.plotSpaceDefined.push_back(true);
    gPlotWindows.push_back(PlotWindowRecord{1100, 2000, 0, 500, 0});
    PlotKeyFrame k = PlotKeyFrameFor(BannerShape{0, 0, 2200, 1200}, def, false);
    EXPECT_NEAR(k.maxE, 1205, 1e-3);
    EXPECT_NEAR(k.maxN, 2055, 1e-3);
    // A rotated banner exchanges each plot space's width and height.
    k = PlotKeyFrameFor(BannerShape{0, 0, 2200, 1200}, def, true);
    EXPECT_NEAR(k.maxE, 1155, 1e-3);
    EXPECT_NEAR(k.maxN, 2105, 1e-3);
}

TEST_F(PlotKeyTest, ZeroWidthSpaceWidensButIsNotOutlined) {
    def.plotSpaces.push_back(BannerShape{0, 0, 0, 100});
    def.plotSpaceDefined.push_back(true);
    gPlotWindows.push_back(PlotWindowRecord{3000, 2000, 0, 500, 0});
    const PlotKeyFrame k = PlotKeyFrameFor(BannerShape{0, 0, 2200, 1200}, def, false);
    EXPECT_NEAR(k.maxE, 3005, 1e-3);
    RecordingCanvas page;
    page.Scale();
    PrintPlotKey(page, BannerShape{0, 0, 2200, 1200}, def, false);
    int grey = 0;
    for (const Primitive& q : page.primitives()) grey += q.kind == Primitive::Line && q.pen.colour == RGB(128, 128, 128);
    EXPECT_EQ(grey, 4);  // the first window only
}

// The window's number, in plain 6 pt Arial, stands at the middle of its
// footprint: (1050, 2025) on the ground, (1100, 600) twips in the key box, so
// (550, 300) pixels at 720 dpi; the frame and outlines are hairlines.
TEST_F(PlotKeyTest, TheWindowNumberStandsPlainAtTheMiddleOfItsFootprint) {
    DeviceInfo d;
    d.pixelWidth = 8419;
    d.pixelHeight = 5953;
    d.dpiX = d.dpiY = 720;
    RecordingCanvas page(d);
    page.Scale();
    page.setFontName("Arial");
    page.setFontSize(6);
    const double w = page.TextWidth("1") / 2, h = page.TextHeight("1") / 2;  // pixels at 2 twips each
    page.setFontBold(true);
    page.setFontItalic(true);
    PrintPlotKey(page, BannerShape{0, 0, 2200, 1200}, def, false);
    int texts = 0;
    for (const Primitive& q : page.primitives()) {
        if (q.kind == Primitive::Line) {
            EXPECT_EQ(q.pen.width, 1);
        }
        if (q.kind != Primitive::Text) continue;
        ++texts;
        EXPECT_EQ(q.text, "1");
        EXPECT_NEAR(q.device[0].x + w / 2, 550, 1.5);
        EXPECT_NEAR(q.device[0].y + h / 2, 300, 1.5);
        EXPECT_FALSE(q.font.bold);
        EXPECT_FALSE(q.font.italic);
        EXPECT_EQ(q.font.escapement, 0);  // upright
    }
    EXPECT_EQ(texts, 1);
}

TEST_F(PlotKeyTest, AKeyBoxWithoutHeightOrWidthOutlinesNoFootprint) {
    const BannerShape boxes[] = {{0, 600, 2200, 600}, {1100, 0, 1100, 1200}};
    for (const BannerShape& box : boxes) {
        RecordingCanvas page;
        page.Scale();
        PrintPlotKey(page, box, def, false);
        int grey = 0, texts = 0;
        for (const Primitive& q : page.primitives()) {
            grey += q.kind == Primitive::Line && q.pen.colour == RGB(128, 128, 128);
            texts += q.kind == Primitive::Text;
        }
        EXPECT_EQ(grey, 0) << box.x1;
        EXPECT_EQ(texts, 0) << box.x1;
    }
}

// Turned a quarter, the footprint runs north from (1000, 2000) and then west:
// its middle (975, 2050) lies in extents 945..1005 by 1995..2105, whose
// height decides the factor, 1200 / 110; so at (30 x f, 1200 - 55 x f) twips:
// (163.6, 300) pixels.
TEST_F(PlotKeyTest, TheNumberOfATurnedWindowStandsAtItsMiddle) {
    gPlotWindows[0].Rotation = HALF_PI;
    DeviceInfo d;
    d.pixelWidth = 8419;
    d.pixelHeight = 5953;
    d.dpiX = d.dpiY = 720;
    RecordingCanvas page(d);
    page.Scale();
    page.setFontName("Arial");
    page.setFontSize(6);
    const double w = page.TextWidth("1") / 2, h = page.TextHeight("1") / 2;
    PrintPlotKey(page, BannerShape{0, 0, 2200, 1200}, def, false);
    const double f = 1200.0 / 110;
    int texts = 0;
    for (const Primitive& q : page.primitives()) {
        if (q.kind != Primitive::Text) continue;
        ++texts;
        EXPECT_NEAR(q.device[0].x + w / 2, 30 * f / 2, 1.5);
        EXPECT_NEAR(q.device[0].y + h / 2, (1200 - 55 * f) / 2, 1.5);
    }
    EXPECT_EQ(texts, 1);
}

}  // namespace
}  // namespace fluvanta::test
