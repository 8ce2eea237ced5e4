#include "ground/features/StationDisplaySettings.h"

#include <gtest/gtest.h>

#include "common/ProjectSettings.h"
#include "common/printing/PrintingState.h"
#include "ground/features/FeatureGraphics.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/profile/Profile.h"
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
