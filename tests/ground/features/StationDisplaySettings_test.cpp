#include "ground/features/StationDisplaySettings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/ProjectSettings.h"
#include "common/geometry/GeometryConstants.h"
#include "common/printing/PrintingState.h"
#include "ground/features/FeatureGraphics.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "platform/canvas/Fonts.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

struct Stations : testing::Test {
    test::TempDir dir;
    void SetUp() override {
        ResetProfileState();
        gSysPath = dir.path().string() + "/";
        gTextHeightWorld = 0.75;
        gNumberFormat = "0.000";
        gFeatureDrawRotation = 0;
        ResetFeatureGraphics();
        StartFeatureGraphics();
    }
    void TearDown() override {
        gSysPath.clear();
        ResetFeatureGraphics();
        ResetProfileState();
    }
};

}  // namespace

TEST_F(Stations, DefaultsWithoutASection) {
    StationDisplaySettings s;
    s.setUsage(1);
    s.ReadSettings();
    EXPECT_EQ(s.sectionName(), "station display settings");
    EXPECT_FALSE(s.showPtNum || s.showLabel || s.showE || s.showN || s.showL);
    EXPECT_EQ(s.TextFontName(), "Arial");
    EXPECT_EQ(s.txtColour, 0);
    EXPECT_FLOAT_EQ(s.EastTextSize(), 0.75f);
    EXPECT_FLOAT_EQ(s.pointNumberTextSize(), 0.75f);
    EXPECT_EQ(s.EastPrecision(), 0);
    EXPECT_EQ(s.levelPrecision(), 0);
    EXPECT_EQ(s.FeatureIndex(), 0);
    s.setUsage(2);
    EXPECT_EQ(s.sectionName(), "station file display settings");
}

// One value that does not read takes its default; the keys after it are
// read all the same.
TEST_F(Stations, ABadValueDoesNotStopTheRest) {
    test::writeFileBytes(gSysPath + "kyr.ini",
                         "[station display settings]\r\n"
                         "show label=perhaps\r\n"
                         "show point number=True\r\n"
                         "text font=arial\r\n"
                         "text colour=255\r\n"
                         "east size=1e999\r\n"
                         "north size=1.5\r\n"
                         "dec places east=99999\r\n"
                         "dec places north=2\r\n"
                         "feature index=400\r\n"
                         "show level=-1\r\n"
                         "show easting=1e999\r\n"
                         "show northing=1\r\n");
    StationDisplaySettings s;
    s.setUsage(1);
    s.ReadSettings();
    EXPECT_FALSE(s.showLabel);
    EXPECT_TRUE(s.showPtNum);
    EXPECT_EQ(s.TextFontName(), "Arial");  // another case than the installed name
    EXPECT_EQ(s.txtColour, 255);
    EXPECT_FLOAT_EQ(s.EastTextSize(), 0.75f);
    EXPECT_FLOAT_EQ(s.northTextSize(), 1.5f);
    EXPECT_EQ(s.EastPrecision(), 0);
    EXPECT_EQ(s.northPrecision(), 2);
    EXPECT_EQ(s.FeatureIndex(), 0);
    EXPECT_TRUE(s.showL);
    EXPECT_FALSE(s.showE);
    EXPECT_TRUE(s.showN);
}

TEST_F(Stations, WrittenAndReadBack) {
    StationDisplaySettings s;
    s.setUsage(1);
    s.showE = s.showL = true;
    s.txtColour = 0x00FF00;
    s.setNorthTextSize(2.5f);
    s.setLevelPrecision(2);
    s.setFeatureIndex(4);
    s.setTextFontName("Times New Roman");
    s.WriteSettings();
    StationDisplaySettings t;
    t.setUsage(1);
    t.ReadSettings();
    EXPECT_TRUE(t.showE && t.showL);
    EXPECT_FALSE(t.showN);
    EXPECT_EQ(t.txtColour, 0x00FF00);
    EXPECT_FLOAT_EQ(t.northTextSize(), 2.5f);
    EXPECT_EQ(t.levelPrecision(), 2);
    EXPECT_EQ(t.FeatureIndex(), 4);
    EXPECT_EQ(t.TextFontName(), "Times New Roman");
    std::string empty;
    EXPECT_EQ(StationDisplaySettings::DecimalsOfFormat(empty), 3);
    EXPECT_EQ(empty, "0.000");
}

TEST_F(Stations, TextLinesCloseUp) {
    RecordingCanvas canvas;
    canvas.Scale(412000, 305050, 412100, 304950);
    StationDisplaySettings s;
    s.setUsage(1);
    s.ReadSettings();
    s.DrawThis(&canvas, 412050, 305000, 101.25, "17", "KERB", 1);
    int texts = 0;
    for (const Primitive& p : canvas.primitives()) texts += p.kind == Primitive::Text;
    EXPECT_EQ(texts, 0);
    EXPECT_FALSE(canvas.primitives().empty());  // the triangle

    canvas.clearRecord();
    s.showPtNum = s.showL = true;
    s.setLevelPrecision(2);
    s.DrawThis(&canvas, 412050, 305000, 101.25, "17", "KERB", 1);
    std::vector<const Primitive*> shown;
    for (const Primitive& p : canvas.primitives())
        if (p.kind == Primitive::Text) shown.push_back(&p);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->text, "17");
    EXPECT_EQ(shown[1]->text, "L: 101.25");
    EXPECT_GT(shown[1]->device[0].y, shown[0]->device[0].y);
}

// A picture 100 x 100 world units over 1000 x 1000 pixels, y up: 10 pixels a
// unit. A text h units high is drawn with its top-left corner h / 5 above its
// position (the descent of the recording font is a fifth of its height).
struct StationDrawing : Stations {
    RecordingCanvas canvas;
    StationDisplaySettings s;
    void SetUp() override {
        Stations::SetUp();
        canvas.Scale(412000, 305050, 412100, 304950);
        s.setUsage(1);
        s.ReadSettings();
        s.txtColour = 0x0000FF;
    }
    void TearDown() override {
        gFeatureDrawRotation = 0;
        Stations::TearDown();
    }
    std::vector<const Primitive*> of(Primitive::Kind kind) const {
        std::vector<const Primitive*> out;
        for (const Primitive& p : canvas.primitives())
            if (p.kind == kind) out.push_back(&p);
        return out;
    }
};

// Every text on: each line starts 1.5 of its own height below the one before,
// all from half a symbol right of and above the station, in the font chosen,
// with the station's own easting, northing and level to the decimals chosen.
TEST_F(StationDrawing, LabelsStandBesideTheStationInOrder) {
    s.showPtNum = s.showLabel = s.showE = s.showN = s.showL = true;
    s.setPointNumberTextSize(1);
    s.setLabelTextSize(2);
    s.setEastTextSize(1);
    s.setNorthTextSize(2);
    s.setLevelTextSize(1);
    s.setEastPrecision(2);
    s.setNorthPrecision(1);
    s.setLevelPrecision(2);
    s.setTextFontName("Times New Roman");
    s.DrawThis(&canvas, 412050.4, 305000.6, 101.256, "17", "KERB", 2);
    const auto t = of(Primitive::Text);
    ASSERT_EQ(t.size(), 5u);
    // x = 412050.4 + 1 is 514 pixels from the left. The lines stand at
    // y = 305001.6, then 1.5 x 1, 1.5 x 2, 1.5 x 1 and 1.5 x 2 lower:
    // 305000.1, 304997.1, 304995.6, 304992.6; their tops a fifth of their
    // height higher: 305001.8, 305000.5, 304997.3, 304996, 304992.8, which
    // are 482, 495, 527, 540 and 572 pixels from the top.
    const struct {
        const char* text;
        double y;
    } want[] = {{"17", 482}, {"KERB", 495}, {"E: 412050.40", 527}, {"N: 305000.6", 540}, {"L: 101.26", 572}};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(t[k]->text, want[k].text);
        EXPECT_EQ(t[k]->device[0].x, 514) << want[k].text;
        EXPECT_EQ(t[k]->device[0].y, want[k].y) << want[k].text;
        EXPECT_EQ(t[k]->font.faceName, "Times New Roman") << want[k].text;
    }
    EXPECT_EQ(canvas.FontName(), kDefaultFontName);  // the picture's font comes back
}

// The northing stands 1.5 easting heights below the easting, whatever its
// own height: east 4, north 1. From y = 305001.6 the northing is 6 lower, at
// 304995.6; the tops, a fifth of each height higher, are 305002.4 and
// 304995.8: 476 and 542 pixels from the top at 10 pixels a metre.
TEST_F(StationDrawing, TheNextLineStepsByTheHeightOfTheLineAboveIt) {
    s.showE = s.showN = true;
    s.setEastTextSize(4);
    s.setNorthTextSize(1);
    s.DrawThis(&canvas, 412050.4, 305000.6, 101.256, "17", "KERB", 2);
    const auto t = of(Primitive::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]->device[0].y, 476);
    EXPECT_EQ(t[1]->device[0].y, 542);
}

// The triangle: side b, its centroid on the station, a corner to the north,
// turned clockwise with a rotated plot page; a dot on the station.
TEST_F(StationDrawing, TriangleHasItsCentroidOnTheStation) {
    const double x = 412050, y = 305000, r3 = std::sqrt(3.0);
    const struct {
        double rotation;
        PointD a, b, c;
    } cases[] = {
        {0, {x - 1, y - 1 / r3}, {x + 1, y - 1 / r3}, {x, y + 2 / r3}},
        // A quarter turn clockwise: (dx, dy) becomes (dy, -dx).
        {HALF_PI, {x - 1 / r3, y + 1}, {x - 1 / r3, y - 1}, {x + 2 / r3, y}},
        // One radian clockwise: (dx, dy) becomes (dx cos 1 + dy sin 1, dy cos 1 - dx sin 1).
        {1.0,
         {x - std::cos(1.0) - std::sin(1.0) / r3, y - std::cos(1.0) / r3 + std::sin(1.0)},
         {x + std::cos(1.0) - std::sin(1.0) / r3, y - std::cos(1.0) / r3 - std::sin(1.0)},
         {x + 2 * std::sin(1.0) / r3, y + 2 * std::cos(1.0) / r3}},
    };
    for (const auto& k : cases) {
        canvas.clearRecord();
        gFeatureDrawRotation = k.rotation;
        s.DrawThis(&canvas, x, y, 101.25, "17", "KERB", 2);
        const auto lines = of(Primitive::Line);
        ASSERT_EQ(lines.size(), 3u) << k.rotation;
        const PointD corners[] = {k.a, k.b, k.c};
        for (std::size_t e = 0; e < 3; ++e) {
            const PointD& from = corners[e];
            const PointD& to = corners[(e + 1) % 3];
            EXPECT_NEAR(lines[e]->world[0].x, from.x, 1e-9) << k.rotation << " edge " << e;
            EXPECT_NEAR(lines[e]->world[0].y, from.y, 1e-9) << k.rotation << " edge " << e;
            EXPECT_NEAR(lines[e]->world[1].x, to.x, 1e-9) << k.rotation << " edge " << e;
            EXPECT_NEAR(lines[e]->world[1].y, to.y, 1e-9) << k.rotation << " edge " << e;
            EXPECT_EQ(lines[e]->pen.colour, 0x0000FFu);
        }
        const auto dots = of(Primitive::Pixel);
        ASSERT_EQ(dots.size(), 1u);
        EXPECT_EQ(dots[0]->device[0], (PointD{500, 500}));
    }
}

// A graphic symbol is fitted b by b and centred on the station, and does not
// turn with the plot page.
TEST_F(StationDrawing, GraphicSymbolIsCentredAndNotTurned) {
    s.setFeatureIndex(4);  // "-DASH": (0, 0.125), (0.375, 0.625), (0.875, 1) along y = 0
    gFeatureDrawRotation = HALF_PI;
    const double x = 412050, y = 305000;
    s.DrawThis(&canvas, x, y, 101.25, "17", "KERB", 2);
    const auto lines = of(Primitive::Line);
    ASSERT_EQ(lines.size(), 3u);
    // One unit of pattern over 2 world units, its middle (0.5) on the station.
    const double from[] = {x - 1, x - 0.25, x + 0.75}, to[] = {x - 0.75, x + 0.25, x + 1};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(lines[k]->world[0].x, from[k], 1e-6);
        EXPECT_NEAR(lines[k]->world[1].x, to[k], 1e-6);
        EXPECT_NEAR(lines[k]->world[0].y, y, 1e-9);
        EXPECT_NEAR(lines[k]->world[1].y, y, 1e-9);
    }
    EXPECT_TRUE(of(Primitive::Pixel).empty());

    // The first graphic ("-SOLID", one stroke) is a graphic too.
    canvas.clearRecord();
    s.setFeatureIndex(1);
    s.DrawThis(&canvas, x, y, 101.25, "17", "KERB", 2);
    const auto solid = of(Primitive::Line);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_NEAR(solid[0]->world[0].x, x - 1, 1e-6);
    EXPECT_NEAR(solid[0]->world[1].x, x + 1, 1e-6);
    EXPECT_TRUE(of(Primitive::Pixel).empty());
}

// On the plan page (one pixel a world unit, the origin at world (0, 100)):
// the triangle's edges are cut at the print box, the dot on the station is
// drawn even outside it.
TEST_F(StationDrawing, OnThePrinterTheTriangleIsClippedToThePrintBox) {
    ResetPrintingState();
    ResetPrinters();
    gPrintingPlan = true;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.5f;
    gDrawScale = 2.5;
    gDrawOriginX = 0;
    gDrawOriginY = 100;
    gPrintBoxX1 = 0;
    gPrintBoxY1 = 0;
    gPrintBoxX2 = 100;
    gPrintBoxY2 = 48;  // the station at y 50 lies beyond it
    s.DrawThis(nullptr, 50, 50, 101.25, "17", "KERB", 20);
    auto& page = static_cast<RecordingCanvas&>(CurrentPrinter().page());
    std::vector<Primitive> lines;
    for (const Primitive& p : page.primitives())
        if (p.kind == Primitive::Line) lines.push_back(p);
    // The dot, the base A-B at y = 50 - 10 / sqrt 3 = 44.23 (pixel 55.77),
    // and the two other edges up to y = 48 (pixel 52).
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].device, (std::vector<PointD>{{50, 50}, {50, 50}}));
    EXPECT_EQ(lines[1].device, (std::vector<PointD>{{40, 56}, {60, 56}}));
    for (std::size_t k = 2; k < 4; ++k)
        for (const PointD& d : lines[k].device) EXPECT_GE(d.y, 52) << "edge " << k;
    EXPECT_EQ(lines[2].device[0], (PointD{60, 56}));  // B, then up towards C
    EXPECT_EQ(lines[3].device[1], (PointD{40, 56}));  // down to A
    EXPECT_EQ(lines[1].pen.colour, 0x0000FFu);
    EXPECT_FALSE(page.selectPen(std::nullopt).has_value()) << "the station's pen left selected";
    ResetPrintingState();
    ResetPrinters();
}

// The symbol's graphic number goes in and comes back out for every graphic;
// 0 or less is the triangle; a number beyond the graphics is refused.
TEST_F(Stations, FeatureIndexAndPrecisionsComeBack) {
    StationDisplaySettings s;
    for (std::int16_t n = 1; n <= 5; ++n) {
        s.setFeatureIndex(n);
        EXPECT_EQ(s.FeatureIndex(), n);
    }
    s.setFeatureIndex(-2);
    EXPECT_EQ(s.FeatureIndex(), 0);
    EXPECT_THROW(s.setFeatureIndex(6), RuntimeError);

    const struct {
        std::int16_t decimals;
        std::int16_t back;
    } precisions[] = {{0, 0}, {1, 1}, {3, 3}, {-1, 0}};
    for (const auto& k : precisions) {
        s.setNorthPrecision(k.decimals);
        EXPECT_EQ(s.northPrecision(), k.back) << k.decimals;
    }
}

// Heights are written as the 32-bit numbers they are: a height of 0.3 is
// "0.3" in the file, not the longer expansion of its nearest float
// (0.300000011920929); they read back the same.
TEST_F(Stations, HeightsAreWrittenAsTheyWereGiven) {
    StationDisplaySettings s;
    s.setUsage(1);
    s.setEastTextSize(0.3f);
    s.setNorthTextSize(1.2f);
    s.setLevelTextSize(0.35f);
    s.setLabelTextSize(2.5f);
    s.WriteSettings();
    const std::string text = test::readFileBytes(gSysPath + "kyr.ini");
    for (const char* line :
         {"east size=0.3\r\n", "north size=1.2\r\n", "level size=0.35\r\n", "label size=2.5\r\n",
          "point number size=0.75\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    StationDisplaySettings t;
    t.setUsage(1);
    t.ReadSettings();
    EXPECT_EQ(t.EastTextSize(), 0.3f);
    EXPECT_EQ(t.levelTextSize(), 0.35f);
}
