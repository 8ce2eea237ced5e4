// Banner texts: the wording of each variable and a text fitted to its box,
// level or turned with a rotated banner, on a recording page in twips.
#include <limits>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "common/geometry/GeometryConstants.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/DateTime.h"
#include "common/printing/PlotState.h"
#include "printing/banners/BannerTexts.h"

namespace fluvanta::test {
namespace {

// A4 landscape at 720 dots an inch: 2 twips a pixel.
DeviceInfo A4Landscape() {
    DeviceInfo d;
    d.pixelWidth = 8419;
    d.pixelHeight = 5953;
    d.dpiX = d.dpiY = 720;
    d.printer = true;
    return d;
}

class BannerTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlotState();
        ResetPrintingState();
        gPageWidth = 16838;
        gPageHeight = 11906;
        page.Scale();
        page.setFontName("Arial");
        page.setFontSize(10);
    }
    void TearDown() override {
        ResetPlotState();
        ResetPrintingState();
        gSaveAsFileName.clear();
        gProjectName.clear();
        gOperator.clear();
    }
    std::string value(int index, std::int16_t window = 0, bool rotated = false) {
        BannerVariable v;
        v.variable = index;
        v.plotWindow = window;
        return BannerVariableValue(v, rotated, definition, texts, notes);
    }
    // The one text the page holds.
    const Primitive& written() {
        const Primitive* found = nullptr;
        for (const Primitive& p : page.primitives())
            if (p.kind == Primitive::Text) found = &p;
        EXPECT_NE(found, nullptr);
        static Primitive none;
        return found ? *found : none;
    }
    void draw(const std::string& text, BannerShape box, bool dropFolder, bool rotated = false) {
        page.clearRecord();
        DrawBannerText(BannerPage{page, 16838, 11906, rotated}, text, box, "Arial", false, false, false, 10,
                       dropFolder);
    }
    RecordingCanvas page{A4Landscape()};
    BannerDefinition definition;
    BannerPrintTexts texts;
    int notes = 0;
};

struct RotationCase {
    double radians;
    bool rotated;
    const char* shown;
};

TEST_F(BannerTextTest, RotationInDegreesTurnedWithTheBanner) {
    const RotationCase cases[] = {
        {0.5, false, "28.648"},          {0.5, true, "118.648"},
        {2 * std::numbers::pi, false, "0.000"}, {TWO_PI, false, "0.000"},
        {-0.5, false, "-28.648"},        {3 * HALF_PI, true, "0.000"},
        {0, false, "0.000"},
        // Many turns come off whole: 1e15 and 1e20 radians are
        // 5.7295779513082376e16 and 5.729577951308238e21 degrees, exactly
        // 176 and 296 past a whole number of turns (fmod in Python, with
        // the banner's 57.29577951308238 degrees to the radian).
        {7.5 * TWO_PI, false, "180.000"}, {1e15, false, "176.000"}, {1e20, false, "296.000"},
        // Within half a thousandth of a whole turn it is 0.000, one turn
        // round or two; a thousandth short of it is not.
        {359.9999 / 57.29577951308238, false, "0.000"}, {719.9999 / 57.29577951308238, false, "0.000"},
        {359.999 / 57.29577951308238, false, "359.999"}, {719.999 / 57.29577951308238, false, "359.999"},
        // Exactly half a thousandth short of one turn or two (6.28317658053332
        // and 12.566361887712901 radians make 359.9995 and 719.9995 degrees
        // to the last bit), which "0.000" would round up to 360.000; and
        // exactly half a thousandth from 0, which rounds away from it.
        {6.28317658053332, false, "0.000"}, {12.566361887712901, false, "0.000"},
        {8.72664625997164e-06, false, "0.001"}, {-8.72664625997164e-06, false, "-0.001"},
    };
    for (const RotationCase& c : cases) {
        gPlotWindows[0] = PlotWindowRecord{0, 0, c.radians, 500, 0};
        EXPECT_EQ(value(bvRotation, 0, c.rotated), c.shown) << c.radians << " " << c.rotated;
    }
    // A rotation beyond any number shows as not applicable.
    gPlotWindows[0] = PlotWindowRecord{0, 0, std::numeric_limits<double>::infinity(), 500, 0};
    EXPECT_EQ(value(bvRotation, 0, false), "n/a");
}

TEST_F(BannerTextTest, OriginAndScaleOfTheirPlotWindow) {
    gPlotWindows = {PlotWindowRecord{401234.5, 5000, 0, 1000, 0}, PlotWindowRecord{1, 2, 0, 250.5, 0}};
    definition.plotSpaces = {BannerShape{0, 0, 20000, 56693}};
    definition.plotSpaceDefined = {true};
    gTwipsPerUnit = 56693;
    EXPECT_EQ(value(bvOriginEast), "401234.500");
    EXPECT_EQ(value(bvOriginNorth), "5000.000");
    EXPECT_EQ(value(bvOriginNorth, 0, true), "4000.000");
    // The same 56693 twips of plot space lower on the banner: its height,
    // not its far edge, comes off (58693 - 2000 twips = 1000 m at 1:1000).
    definition.plotSpaces[0] = BannerShape{0, 2000, 20000, 58693};
    EXPECT_EQ(value(bvOriginNorth, 0, true), "4000.000");
    EXPECT_EQ(value(bvOriginNorth, 0, false), "5000.000");
    EXPECT_EQ(value(bvScale), "1 : 1000");
    EXPECT_EQ(value(bvScale, 1), "1 : 250.5");
    gPlotWindows[0].Scale = 1250;
    EXPECT_EQ(value(bvScale), "1 : 1250");
    // Window 3 of a print with two: the list grows, the new windows all 0.
    EXPECT_EQ(value(bvScale, 3), "1 : 0");
    ASSERT_EQ(gPlotWindows.size(), 4u);
    EXPECT_EQ(gPlotWindows[1].Scale, 250.5);
    EXPECT_EQ(value(bvOriginEast, 3), "0.000");
    EXPECT_EQ(value(bvScale, -1), "n/a");
    EXPECT_EQ(gPlotWindows.size(), 4u);
}

TEST_F(BannerTextTest, PrintTextsAndNotesInTheirOrder) {
    texts.drawingNumber = "DR-104";
    texts.titleLines = {"Foul drainage", "Phase 2", "Sheet 1 of 3"};
    texts.client = "Harbour Homes Ltd";
    for (int i = 0; i < 10; ++i) texts.noteLines[static_cast<std::size_t>(i)] = "note " + std::to_string(i);
    texts.datum = "OD Newlyn";
    texts.grid = "OSGB36";
    texts.issue = "C2";
    texts.surveyor = "J. Marsh";
    gSaveAsFileName = "/jobs/site4/drains.pvx";
    gProjectName = "Site 4";
    gOperator = "amy";
    const std::pair<int, const char*> expected[] = {
        {bvFileName, "/jobs/site4/drains.pvx"}, {bvOperator, "amy"},     {bvDrawingNumber, "DR-104"},
        {bvProjectName, "Site 4"},  {bvTitle1, "Foul drainage"},         {bvTitle2, "Phase 2"},
        {bvTitle3, "Sheet 1 of 3"}, {bvClient, "Harbour Homes Ltd"},     {bvDatum, "OD Newlyn"},
        {bvGrid, "OSGB36"},         {bvIssue, "C2"},                     {bvSurveyor, "J. Marsh"},
        {6, "n/a"}, {15, "n/a"}, {16, "n/a"}, {17, "n/a"}, {18, "n/a"}, {19, "n/a"}, {20, "n/a"},
        {21, "n/a"}, {22, "n/a"}, {23, "n/a"}, {28, "n/a"}, {-1, "n/a"},
    };
    for (const auto& [index, shown] : expected) EXPECT_EQ(value(index), shown) << index;
    EXPECT_EQ(value(bvDate), FormatDate(Today(), "ddddd"));
    EXPECT_EQ(notes, 0);
    EXPECT_EQ(value(bvNotes), "note 0");
    EXPECT_EQ(value(bvNotes), "note 1");
    EXPECT_EQ(value(bvNotes), "note 2");
    notes = 9;
    EXPECT_EQ(value(bvNotes), "note 9");  // the tenth has the last line
    EXPECT_EQ(value(bvNotes), "");  // an eleventh has none
}

TEST_F(BannerTextTest, TextsAreCutToTheirBoxFromTheEnd) {
    // 10 points at 720 dpi: a character is 100 twips wide, a line 250 high.
    struct Case {
        const char* text;
        float width;
        bool dropFolder;
        const char* shown;
    } cases[] = {
        {"Project drawing", 10, false, "P"},
        {"Project drawing", 1500, false, "Project drawing"},
        {"Project drawing", 1499, false, "Project drawin"},
        {"C:\\Jobs\\Site 4\\drains.pvx", 1000, true, "drains.pvx"},
        {"C:\\Jobs\\Site 4\\drains.pvx", 900, true, "drains.pv"},
        {"C:\\Jobs\\Site 4\\drains.pvx", 1000, false, "C:\\Jobs\\Si"},
        {"/jobs/site4/drains.pvx", 1000, true, "drains.pvx"},
        {"C:\\Jobs\\Site 4\\drains.pvx", 3000, true, "C:\\Jobs\\Site 4\\drains.pvx"},
    };
    for (const Case& c : cases) {
        draw(c.text, BannerShape{1000, 2000, 1000 + c.width, 2250}, c.dropFolder);
        EXPECT_EQ(written().text, c.shown) << c.text << " " << c.width;
    }
}

TEST_F(BannerTextTest, CentredInTheBoxHeightOrFromItsTop) {
    draw("Title", BannerShape{1000, 2000, 5000, 2500}, false);  // twice the line height
    EXPECT_EQ(written().device.at(0), (PointD{500, 1062}));  // 1062.5, halves to even
    EXPECT_EQ(written().font.escapement, 0);
    draw("Title", BannerShape{1000, 2000, 5000, 2100}, false);  // lower than the text
    EXPECT_EQ(written().device.at(0), (PointD{500, 1000}));
}

TEST_F(BannerTextTest, ThePagesFontComesBack) {
    DrawBannerText(BannerPage{page, 16838, 11906, false}, "Title", BannerShape{0, 0, 5000, 500}, "Times New Roman",
                   true, true, true, 14, false);
    EXPECT_EQ(written().font.pixelHeight, 14 * 10.0);  // 14 points at 720 dpi
    EXPECT_TRUE(written().font.bold);
    EXPECT_EQ(page.FontName(), "Arial");
    EXPECT_EQ(page.FontSize(), 10);
    EXPECT_FALSE(page.FontBold());
    EXPECT_FALSE(page.FontItalic());
    EXPECT_FALSE(page.FontUnderline());
    // A one-point text is one point high (10 pixels at 720 dpi); a size of 0,
    // as a damaged font line gives, keeps the page's 10 points.
    const std::pair<float, double> sizes[] = {{1, 10}, {0, 100}};
    for (const auto& [points, pixels] : sizes) {
        page.clearRecord();
        DrawBannerText(BannerPage{page, 16838, 11906, false}, "Title", BannerShape{0, 0, 5000, 500}, "Arial", false,
                       false, false, points, false);
        EXPECT_EQ(written().font.pixelHeight, pixels) << points;
    }
}

TEST_F(BannerTextTest, RotatedBannerWritesUpThePage) {
    draw("Title", BannerShape{1000, 2000, 5000, 2500}, false, true);
    // (y1 + offset, H - x1), reading upwards.
    EXPECT_EQ(written().device.at(0), (PointD{1062, 5453}));
    EXPECT_EQ(written().font.escapement, 900);
}

}  // namespace
}  // namespace fluvanta::test
