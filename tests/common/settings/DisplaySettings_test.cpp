// The display settings of fluvanta.ini: first run, reading, window place and
// the save at exit.
#include <gtest/gtest.h>

#include "app/HeadlessMainWindow.h"
#include "common/document/DocumentState.h"
#include "common/window/MainMenus.h"
#include "common/settings/DisplaySettings.h"
#include "common/display/PlanDisplayState.h"
#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::TempDir;

namespace {

class DisplaySettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlanDisplayState();
        ResetDocumentState();
        ResetProfileState();
        SetMenuIndexConstants();
        file = dir.file("fluvanta.ini");
    }
    std::string value(const char* section, const char* key) { return ProfileString(file, section, key, "<absent>"); }
    float read() {
        float ratio = -1;
        ReadDisplaySettings(view, menus, file, ratio);
        return ratio;
    }
    TempDir dir;
    std::string file;
    HeadlessMainWindow view;
    MenuBarState menus;
};

}  // namespace

TEST_F(DisplaySettingsTest, AFirstRunWritesEveryDefaultAndTheDefaultsWin) {
    view.screenMetrics = {28800, 16200, 15, 15};
    const float ratio = read();
    EXPECT_FLOAT_EQ(ratio, 0.7f);
    EXPECT_EQ(value("FLUVANTA", "initial position"), "50,50,0");
    EXPECT_EQ(value("FLUVANTA", "show order"), "1,3,2,4,5,6");
    EXPECT_EQ(value("FLUVANTA", "primary extents"), "1");
    EXPECT_EQ(value("ARROWS", "dist"), "3");
    EXPECT_EQ(value("LONG SECTIONS", "info prop"), "0.75");
    EXPECT_EQ(value("BUILDER OPTIONS", "coverWidth"), "0.650");
    EXPECT_EQ(value("TRENCH", "color"), "16711935");  // no default: the start value is written
    EXPECT_DOUBLE_EQ(gArrowSpacing, 3);
    EXPECT_DOUBLE_EQ(gSelPointSize, 5);
    EXPECT_EQ(gSelPointColour, 1);
    EXPECT_EQ(view.window.left, 50);
    EXPECT_EQ(view.window.state, kWindowNormal);
    EXPECT_EQ(view.window.width, 15000);
    EXPECT_EQ(view.window.height, 10000);
    for (std::int16_t item : {gMnuShowNodes, gMnuShowPipes, gMnuShowTrenches, gMnuShowText, gMnuShowArrows,
                              gMnuShowGeotagPins})
        EXPECT_TRUE(menus.checked(Menu::Show, item));
}

TEST_F(DisplaySettingsTest, ASmallScreenMaximisesTheFirstWindow) {
    view.screenMetrics = {15300, 10400, 15, 15};  // within 500 twips of 15000 x 10000
    read();
    EXPECT_EQ(view.window.state, kWindowMaximised);
}

TEST_F(DisplaySettingsTest, PlaceSizeAndRatio) {
    SetProfileValue(file, "FLUVANTA", "initial position", "100,200");
    SetProfileValue(file, "FLUVANTA", "height", "11000");
    SetProfileValue(file, "FLUVANTA", "width", "19000");
    view.screenMetrics = {20400, 11400, 15, 15};
    const struct {
        const char* ratio;
        float expected;
    } ratios[] = {{"1.5", 0.99f}, {"0", 0.01f}, {"-2", 0.01f}, {"abc", 0.01f}, {"0.4", 0.4f}};
    for (const auto& r : ratios) {
        SetProfileValue(file, "FLUVANTA", "topbotratio", r.ratio);
        view.window.state = kWindowNormal;
        EXPECT_FLOAT_EQ(read(), r.expected) << r.ratio;
    }
    EXPECT_EQ(view.window.left, 100);
    EXPECT_EQ(view.window.top, 200);
    EXPECT_EQ(view.window.state, kWindowNormal);  // no third field: the state is kept
    EXPECT_EQ(view.window.width, 19000);
    EXPECT_EQ(view.window.height, 11000);
    SetProfileValue(file, "FLUVANTA", "width", "20000");
    read();
    EXPECT_EQ(view.window.state, kWindowMaximised);
}

TEST_F(DisplaySettingsTest, AMissingHeightTakesTheWindowsAndIsWritten) {
    SetProfileValue(file, "FLUVANTA", "width", "15000");
    view.window.height = 9000;
    read();
    EXPECT_EQ(value("FLUVANTA", "height"), "9000");
    EXPECT_EQ(value("FLUVANTA", "topbotratio"), "0.7");
}

TEST_F(DisplaySettingsTest, LayerTogglesAndValues) {
    SetProfileValue(file, "FLUVANTA", "showTrenches", "0");
    SetProfileValue(file, "FLUVANTA", "showNodes", "2");
    SetProfileValue(file, "ARROWS", "size", "abc");
    SetProfileValue(file, "ARROWS", "thick", "4");
    SetProfileValue(file, "SELPT", "color", "65280");
    read();
    EXPECT_FALSE(menus.checked(Menu::Show, gMnuShowTrenches));
    EXPECT_TRUE(menus.checked(Menu::Show, gMnuShowNodes));
    EXPECT_FALSE(menus.checked(Menu::Show, gMnuShowText));  // absent: unchecked
    EXPECT_EQ(value("FLUVANTA", "showText"), "<absent>");   // and nothing written
    EXPECT_DOUBLE_EQ(gArrowSize, 15);                       // not a number: kept
    EXPECT_EQ(value("ARROWS", "size"), "abc");
    EXPECT_EQ(gArrowThickness, 4);
    EXPECT_EQ(gSelPointColour, 65280);
    EXPECT_EQ(value("TEXT", "textOpt"), "1");  // missing: the start value written
}

TEST_F(DisplaySettingsTest, TheSaveWritesTheCurrentValuesAndReadsBack) {
    read();
    menus.setChecked(Menu::Show, gMnuShowText, false);
    gShowOrder = {0, 3, 1, 2, 4, 5, 6};
    gArrowSize = 12.5;
    view.window = {300, 400, 16000, 11000, kWindowNormal};
    SaveDisplaySettings(view, menus, file, 0.625f);
    EXPECT_EQ(value("FLUVANTA", "initial position"), "300,400,0");
    EXPECT_EQ(value("FLUVANTA", "topbotratio"), "0.625");
    EXPECT_EQ(value("FLUVANTA", "show order"), "3,1,2,4,5,6");
    EXPECT_EQ(value("FLUVANTA", "showText"), "0");
    EXPECT_EQ(value("FLUVANTA", "showPipes"), "1");
    EXPECT_EQ(value("ARROWS", "size"), "12.5");
    gArrowSize = 1;
    MenuBarState fresh;
    float ratio = 0;
    ReadDisplaySettings(view, fresh, file, ratio);
    EXPECT_FLOAT_EQ(ratio, 0.625f);
    EXPECT_DOUBLE_EQ(gArrowSize, 12.5);
    EXPECT_FALSE(fresh.checked(Menu::Show, gMnuShowText));
}

TEST_F(DisplaySettingsTest, AMinimisedWindowSavesASmallNormalPlace) {
    view.window = {300, 400, 16000, 11000, kWindowMinimised};
    view.screenMetrics = {28800, 16200, 15, 15};
    SaveDisplaySettings(view, menus, file, 0);
    EXPECT_EQ(value("FLUVANTA", "initial position"), "10,10,0");
    EXPECT_EQ(value("FLUVANTA", "width"), "9600");
    EXPECT_EQ(value("FLUVANTA", "height"), "7200");
    EXPECT_EQ(value("FLUVANTA", "topbotratio"), "0.5");
    view.window.state = kWindowMaximised;
    SaveDisplaySettings(view, menus, file, 0.7f);
    EXPECT_EQ(value("FLUVANTA", "initial position"), "300,400,2");
}
