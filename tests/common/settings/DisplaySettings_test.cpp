// The display settings of fluvanta.ini: first run, reading, window place and
// the save at exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "app/HeadlessMainWindow.h"
#include "common/document/DocumentState.h"
#include "common/window/MainMenus.h"
#include "common/settings/DisplaySettings.h"
#include "common/Folders.h"
#include "common/display/PlanDisplayState.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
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
    } ratios[] = {{"1.5", 0.99f}, {"0", 0.01f}, {"-2", 0.01f}, {"abc", 0.01f}, {"0.4", 0.4f},
                   {"1E+39", 0.99f}, {"-1E+39", 0.01f}};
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
    // A left edge alone: the window goes to the top of the screen.
    SetProfileValue(file, "FLUVANTA", "initial position", "300");
    view.window.state = kWindowNormal;
    view.window.top = 200;
    read();
    EXPECT_EQ(view.window.left, 300);
    EXPECT_EQ(view.window.top, 0);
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

// Every display value the exit saves comes back as it was at the next start,
// fractions, negative offsets and colours of all 24 bits included.
TEST_F(DisplaySettingsTest, EveryValueSavedComesBackAtTheNextStart) {
    read();
    struct Value {
        const char* section;
        const char* key;
        std::function<void()> set;      // an odd value, as the user might leave it
        std::function<void()> reset;    // something else, before the next start
        std::function<bool()> back;     // the odd value again
        const char* text;               // as the file holds it
    };
    const Value values[] = {
        {"PRECISION", "coords", [] { gCoordFormat = "0.0000"; }, [] { gCoordFormat = "0"; },
         [] { return gCoordFormat == "0.0000"; }, "0.0000"},
        {"PRECISION", "rads", [] { gRadFormat = "0.00"; }, [] { gRadFormat = "0"; },
         [] { return gRadFormat == "0.00"; }, "0.00"},
        {"PRECISION", "grads", [] { gGradFormat = "0.0"; }, [] { gGradFormat = "0"; },
         [] { return gGradFormat == "0.0"; }, "0.0"},
        {"ARROWS", "size", [] { gArrowSize = 12.5; }, [] { gArrowSize = 1; }, [] { return gArrowSize == 12.5; }, "12.5"},
        {"ARROWS", "thick", [] { gArrowThickness = 4; }, [] { gArrowThickness = 1; },
         [] { return gArrowThickness == 4; }, "4"},
        {"ARROWS", "dist", [] { gArrowSpacing = 7.25; }, [] { gArrowSpacing = 1; },
         [] { return gArrowSpacing == 7.25; }, "7.25"},
        {"TEXT", "font", [] { gPlanFontName = "Courier New"; }, [] { gPlanFontName = "x"; },
         [] { return gPlanFontName == "Courier New"; }, "Courier New"},
        {"TEXT", "offsetX", [] { gTextOffsetX = -0.5; }, [] { gTextOffsetX = 9; },
         [] { return gTextOffsetX == -0.5; }, "-0.5"},
        {"TEXT", "offsetY", [] { gTextOffsetY = 1.75; }, [] { gTextOffsetY = 9; },
         [] { return gTextOffsetY == 1.75; }, "1.75"},
        {"TEXT", "Wheight", [] { gTextHeightWorld = 0.35; }, [] { gTextHeightWorld = 9; },
         [] { return gTextHeightWorld == 0.35; }, "0.35"},
        {"TEXT", "Pheight", [] { gTextHeightPoints = 8.5; }, [] { gTextHeightPoints = 9; },
         [] { return gTextHeightPoints == 8.5; }, "8.5"},
        {"TEXT", "textOpt", [] { gTextSizeInPoints = 0; }, [] { gTextSizeInPoints = 1; },
         [] { return gTextSizeInPoints == 0; }, "0"},
        {"SELPT", "size", [] { gSelPointSize = 4.5; }, [] { gSelPointSize = 9; },
         [] { return gSelPointSize == 4.5; }, "4.5"},
        {"SELPT", "thick", [] { gSelPointThickness = 3; }, [] { gSelPointThickness = 9; },
         [] { return gSelPointThickness == 3; }, "3"},
        {"SELPT", "color", [] { gSelPointColour = 16777215; }, [] { gSelPointColour = 9; },
         [] { return gSelPointColour == 16777215; }, "16777215"},
        {"TRENCH", "color", [] { gTrenchColour = 32768; }, [] { gTrenchColour = 9; },
         [] { return gTrenchColour == 32768; }, "32768"},
        {"BUILDER OPTIONS", "coverWidth", [] { gCoverWidth = 0.675; }, [] { gCoverWidth = 9; },
         [] { return gCoverWidth == 0.675; }, "0.675"},
        {"BUILDER OPTIONS", "coverLength", [] { gCoverLength = 0.7; }, [] { gCoverLength = 9; },
         [] { return gCoverLength == 0.7; }, "0.7"},
        {"BUILDER OPTIONS", "coverDiameter", [] { gCoverDiameter = 0.55; }, [] { gCoverDiameter = 9; },
         [] { return gCoverDiameter == 0.55; }, "0.55"},
        {"BUILDER OPTIONS", "shaftDiameter", [] { gShaftDiameter = 1.05; }, [] { gShaftDiameter = 9; },
         [] { return gShaftDiameter == 1.05; }, "1.05"},
        {"MATERIAL OPTIONS", "default pelf", [] { gDefaultPelf = 0.05; }, [] { gDefaultPelf = 9; },
         [] { return gDefaultPelf == 0.05; }, "0.05"},
    };
    for (const Value& v : values) v.set();
    gPrimaryExtents = gExtentsBackground;
    SaveDisplaySettings(view, menus, file, 0.7f);
    for (const Value& v : values) {
        EXPECT_EQ(value(v.section, v.key), v.text) << v.key;
        v.reset();
    }
    gPrimaryExtents = gExtentsNetwork;
    read();
    for (const Value& v : values) EXPECT_TRUE(v.back()) << v.section << " " << v.key;
    EXPECT_EQ(gPrimaryExtents, gExtentsBackground);
    EXPECT_EQ(value("FLUVANTA", "topbotratio"), "0.7");
}

// Keys typed into the file by hand, read in their forms: strict numbers
// whole or not at all, whole numbers to the even neighbour and within their
// range, the window's state from the place's third field.
TEST_F(DisplaySettingsTest, HandTypedKeysAreReadInTheirForms) {
    SetProfileValue(file, "FLUVANTA", "initial position", "120.4, 80 ,2");
    SetProfileValue(file, "FLUVANTA", "primary extents", "2.5");  // lenient: 2
    SetProfileValue(file, "ARROWS", "size", " 18 ");      // blanks round it: 18
    SetProfileValue(file, "ARROWS", "thick", "2.5");      // to the even 2
    SetProfileValue(file, "ARROWS", "dist", "12abc");     // not a number: kept
    SetProfileValue(file, "SELPT", "thick", "70000");     // beyond 16 bits: kept
    SetProfileValue(file, "SELPT", "color", "3.5");       // to the even 4
    SetProfileValue(file, "TRENCH", "color", "5000000000");  // beyond 32 bits: kept
    SetProfileValue(file, "TEXT", "textOpt", "0");
    gArrowThickness = 7;
    gArrowSpacing = 10;
    gSelPointThickness = 1;
    gTrenchColour = 16711935;
    read();
    EXPECT_EQ(view.window.left, 120.4);
    EXPECT_EQ(view.window.top, 80);
    EXPECT_EQ(view.window.state, kWindowMaximised);
    EXPECT_EQ(gPrimaryExtents, 2);
    EXPECT_EQ(gArrowSize, 18);
    EXPECT_EQ(gArrowThickness, 2);
    EXPECT_EQ(gArrowSpacing, 10);
    EXPECT_EQ(gSelPointThickness, 1);
    EXPECT_EQ(gSelPointColour, 4);
    EXPECT_EQ(gTrenchColour, 16711935);
    EXPECT_EQ(gTextSizeInPoints, 0);
    // Nothing present is written over.
    EXPECT_EQ(value("ARROWS", "dist"), "12abc");
    EXPECT_EQ(value("SELPT", "thick"), "70000");
}

// A file without a place for the window maximises it and writes the first
// place; one without the extents choice takes the network's and writes it.
TEST_F(DisplaySettingsTest, AFileWithoutThePlaceOrTheExtentsChoice) {
    SetProfileValue(file, "FLUVANTA", "width", "15000");
    gPrimaryExtents = gExtentsBackground;
    read();
    EXPECT_EQ(view.window.state, kWindowMaximised);
    EXPECT_EQ(value("FLUVANTA", "initial position"), "50,50,0");
    EXPECT_EQ(gPrimaryExtents, gExtentsNetwork);
    EXPECT_EQ(value("FLUVANTA", "primary extents"), "1");
}

// A value longer than the reader's 1023 characters is read as its first
// 1023.
TEST_F(DisplaySettingsTest, AValueIsReadToItsFirst1023Characters) {
    // One character over the buffer, and many.
    for (const std::size_t length : {std::size_t(1024), std::size_t(1100)}) {
        SetProfileValue(file, "TEXT", "font", std::string(length, 'A'));
        read();
        EXPECT_EQ(gPlanFontName, std::string(1023, 'A')) << length;
    }
}

// The window's place, field by field: an empty field or one that is no
// number is 0, and a third field is the window's state.
TEST_F(DisplaySettingsTest, ThePlaceIsReadFieldByField) {
    const struct {
        const char* place;
        double left, top;
        int state;
    } cases[] = {{"100,200", 100, 200, kWindowNormal},
                 {",300,2", 0, 300, kWindowMaximised},
                 {"150,,0", 150, 0, kWindowNormal},
                 {"abc,40", 0, 40, kWindowNormal}};
    for (const auto& c : cases) {
        view.window.state = kWindowNormal;
        SetProfileValue(file, "FLUVANTA", "initial position", c.place);
        read();
        EXPECT_EQ(view.window.left, c.left) << c.place;
        EXPECT_EQ(view.window.top, c.top) << c.place;
        EXPECT_EQ(view.window.state, c.state) << c.place;
    }
}

// The window is maximised when its stored size is within 500 twips of the
// screen both ways, to the twip; a ratio of exactly 1 is held to 0.99.
TEST_F(DisplaySettingsTest, TheEdgesOfMaximisingAndOfTheRatio) {
    view.screenMetrics = {20400, 11400, 15, 15};
    const struct {
        const char* height;
        const char* width;
        int state;
    } cases[] = {{"10900", "19900", kWindowMaximised}, {"10899", "19900", kWindowNormal},
                 {"10900", "19899", kWindowNormal}};
    for (const auto& c : cases) {
        view.window.state = kWindowNormal;
        SetProfileValue(file, "FLUVANTA", "initial position", "10,10,0");
        SetProfileValue(file, "FLUVANTA", "height", c.height);
        SetProfileValue(file, "FLUVANTA", "width", c.width);
        read();
        EXPECT_EQ(view.window.state, c.state) << c.height << " x " << c.width;
    }
    SetProfileValue(file, "FLUVANTA", "topbotratio", "1");
    EXPECT_FLOAT_EQ(read(), 0.99f);
    // Minimised at the exit with a ratio of its own: that ratio is kept.
    view.window.state = kWindowMinimised;
    SaveDisplaySettings(view, menus, file, 0.7f);
    EXPECT_EQ(value("FLUVANTA", "topbotratio"), "0.7");
}

// Settings that cannot be written (a file stands where their folder should
// be, or the settings file may not be written): the defaults written at
// start-up pass in silence, as nothing the user chose is lost there; the save
// at exit, which holds the user's window place and layers, tells the user
// once for the folder and leaves what stands on the disc as it was.
TEST_F(DisplaySettingsTest, AnExitSaveThatCannotBeWrittenIsToldOnceAndChangesNothing) {
    const std::string blocker = dir.file("Settings");
    const std::string readOnly = dir.file("Locked/fluvanta.ini");
    const std::string held = "[FLUVANTA]\r\nwidth=15000\r\n";
    test::writeFileBytes(blocker, held);
    std::filesystem::create_directories(dir.file("Locked"));
    test::writeFileBytes(readOnly, held);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    const bool rootIgnoresModes = ::geteuid() == 0;
    struct Case {
        const char* name;
        std::string file;
        std::string standing;  // the file whose bytes must stay
    } const cases[] = {
        {"a file in the folder's place", blocker + "/fluvanta.ini", blocker},
        {"a read-only settings file", readOnly, readOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file == readOnly && rootIgnoresModes) continue;
        ResetFolderState();
        ScriptedUi ui;
        UiOverride over(ui);
        WriteDefaultDisplaySettings(c.file);
        EXPECT_TRUE(ui.boxes().empty());
        view.window = {300, 400, 16000, 11000, kWindowNormal};
        ui.pushAnswer(vbOK);
        SaveDisplaySettings(view, menus, c.file, 0.625f);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, "Settings Not Saved");
        EXPECT_NE(ui.boxes()[0].text.find(c.file), std::string::npos) << ui.boxes()[0].text;
        EXPECT_EQ(test::readFileBytes(c.standing), held);
        SaveDisplaySettings(view, menus, c.file, 0.5f);
        EXPECT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(test::readFileBytes(c.standing), held);
    }
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
    ResetFolderState();
}

// Whole numbers typed far beyond any screen or 16-bit range are still read
// as the numbers they are: a size far larger than the screen maximises the
// window, a large layer flag is on, and a place whose third field is no
// window state leaves the state as it was.
TEST_F(DisplaySettingsTest, LargeWholeNumbersKeepTheirMeaning) {
    view.screenMetrics = {20400, 11400, 15, 15};
    SetProfileValue(file, "FLUVANTA", "initial position", "50,50,0");
    SetProfileValue(file, "FLUVANTA", "height", "5000000000");  // 5E+09 twips, beyond 32 bits
    SetProfileValue(file, "FLUVANTA", "width", "15000");
    read();
    EXPECT_EQ(view.window.state, kWindowNormal);  // width below the screen's: sized, not maximised
    EXPECT_EQ(view.window.height, 5e9);
    EXPECT_EQ(view.window.width, 15000);
    SetProfileValue(file, "FLUVANTA", "width", "9000000000");
    read();
    EXPECT_EQ(view.window.state, kWindowMaximised);

    const struct {
        const char* text;
        bool on;
    } flags[] = {{"70000", true}, {"-40000", true}, {"0.4", false}, {"0.5", false}, {"1.5", true}, {"1e10", true}};
    for (const auto& f : flags) {
        SetProfileValue(file, "FLUVANTA", "showArrows", f.text);
        read();
        EXPECT_EQ(menus.checked(Menu::Show, gMnuShowArrows), f.on) << f.text;
    }

    SetProfileValue(file, "FLUVANTA", "height", "8000");
    SetProfileValue(file, "FLUVANTA", "width", "12000");
    for (const char* place : {"100,200,70000", "100,200,5000000000", "100,200,-3"}) {
        view.window = {0, 0, 20400, 11400, kWindowMaximised};
        SetProfileValue(file, "FLUVANTA", "initial position", place);
        read();
        EXPECT_EQ(view.window.state, kWindowMaximised) << place;  // refused: kept
    }
}

// The first-run defaults written on their own: every key of the first run
// with its literal text, and none for the trench colour, which has no
// default of its own.
TEST_F(DisplaySettingsTest, TheFirstRunDefaultsWrittenOnTheirOwn) {
    gCoordFormat = "0.00";
    WriteDefaultDisplaySettings(file);
    const struct {
        const char* section;
        const char* key;
        const char* text;
    } keys[] = {{"FLUVANTA", "initial position", "50,50,0"},
                {"FLUVANTA", "height", "10000"},
                {"FLUVANTA", "width", "15000"},
                {"FLUVANTA", "topbotratio", "0.7"},
                {"FLUVANTA", "showNodes", "1"},
                {"FLUVANTA", "showGeotags", "1"},
                {"FLUVANTA", "show order", "1,3,2,4,5,6"},
                {"FLUVANTA", "primary extents", "1"},
                {"PRECISION", "coords", "0.00"},  // the format in force
                {"ARROWS", "size", "15"},
                {"ARROWS", "dist", "3"},
                {"TEXT", "Wheight", "0.75"},
                {"TEXT", "font", "Arial"},
                {"SELPT", "size", "5"},
                {"SELPT", "color", "1"},
                {"LONG SECTIONS", "info prop", "0.75"},
                {"BUILDER OPTIONS", "coverDiameter", "0.600"},
                {"BUILDER OPTIONS", "shaftDiameter", "0.900"},
                {"MATERIAL OPTIONS", "default pelf", "0.000"},
                {"TRENCH", "color", "<absent>"}};
    for (const auto& k : keys) EXPECT_EQ(value(k.section, k.key), k.text) << k.section << " " << k.key;
}
