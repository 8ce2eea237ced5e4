// Background model defaults, point styles, drawing order and style layers.
#include <gtest/gtest.h>

#include "common/window/MainMenus.h"
#include "ground/models/ModelStyles.h"
#include "ground/features/PointStyles.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/OpenBackgroundModel.h"
#include "common/display/PlanDisplayState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using fluvanta::test::TempDir;

namespace {
class ModelStylesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModelStyles();
        ResetBackgroundModels();
        ResetPlanDisplayState();
        ResetModelLayers();
        ResetProfileState();
        SetMenuIndexConstants();
        gLayerNames = {"Text", "Points", "Model", ""};
        gLayerCount = 3;
        kyr = dir.file("kyr.ini");
        zentora = dir.file("Zentora.ini");
        fluvanta = dir.file("fluvanta.ini");
    }
    TempDir dir;
    std::string kyr, zentora, fluvanta;
};
}  // namespace

// A model colour that is no number keeps the default grey (128,128,128 =
// 8421504); one that is a number is taken, rounded.
TEST_F(ModelStylesTest, AModelColourThatIsNoNumberKeepsTheDefaultGrey) {
    const struct {
        const char* stored;
        std::int32_t colour;
    } cases[] = {{"grey", 8421504}, {"", 8421504}, {"65280", 65280}, {"254.6", 255}};
    for (const auto& c : cases) {
        gBgDefaultColour = 1;
        fluvanta::test::writeFileBytes(zentora, std::string("[background model defaults]\r\ncolour=") + c.stored + "\r\n");
        ReadBackgroundModelDefaults(zentora);
        EXPECT_EQ(gBgDefaultColour, c.colour) << c.stored;
    }
}

TEST_F(ModelStylesTest, WithoutSettingsFilesEverythingIsItsDefault) {
    gBgDefaultColour = 1;
    gBgDefaultShowTriangles = true;
    RecordingCanvas plan;
    plan.setBackColor(0x123456);
    AllocateStyleTables();
    ReadBackgroundModelDefaults(zentora);
    ReadModelDisplayColours(kyr, &plan);
    ReadShowOrder(fluvanta);
    ReadStringLayers(kyr);
    ReadTriangleLayers(kyr);
    EXPECT_EQ(gSectionModelIndex, -1);
    EXPECT_EQ(gBgDefaultColour, 8421504);
    EXPECT_TRUE(gBgDefaultShowPoints);
    EXPECT_TRUE(gBgDefaultShowLines);
    EXPECT_FALSE(gBgDefaultShowTriangles);
    EXPECT_FALSE(gBgDefaultShowSurfaces);
    EXPECT_TRUE(gBgDefaultShowSections);
    EXPECT_EQ(gPointStyles[0].colour, 128);
    EXPECT_EQ(gPointStyles[1].shape, 5);
    EXPECT_EQ(gPointStyles[2].colour, 8421504);
    EXPECT_EQ(gPointStyles[3].colour, 255);
    EXPECT_FLOAT_EQ(gPointStyleSizes[0], 0.2f);
    // Every style as the start-up gives it: size, colour, style number and
    // size factor (styles 0 and 1 in display colour 1, 128).
    struct Style {
        float size;
        std::int32_t colour;
        std::int16_t shape;
        float factor;
    } defaults[] = {{0.1f, 128, 0, 0.2f}, {0.1f, 128, 5, 1}, {0.1f, 8421504, 7, 0.7f}, {0.1f, 255, 5, 0.3f},
                    {0.1f, 0, 0, 1}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(gPointStyles[i].penSize, defaults[i].size);
        EXPECT_EQ(gPointStyles[i].colour, defaults[i].colour);
        EXPECT_EQ(gPointStyles[i].shape, defaults[i].shape);
        EXPECT_FLOAT_EQ(gPointStyleSizes[i], defaults[i].factor);
    }
    EXPECT_EQ(plan.BackColor(), 0x123456);  // the plan keeps its colour
    EXPECT_EQ(gShowOrder, (std::vector<std::int16_t>{0, 1, 3, 2, 4, 5, 6}));
    EXPECT_EQ(gTriangleStyleLayers[0], 2);  // "Model"
    EXPECT_EQ(gTriangleStyleLayers[1], 2);
    EXPECT_EQ(gStringStyleLayers[0], 3);    // a new layer "Roads"
    EXPECT_EQ(gStringStyleLayers[2], 3);
    EXPECT_EQ(gLayerCount, 4);
    EXPECT_EQ(gLayerNames[3], "Roads");
}

TEST_F(ModelStylesTest, DisplayColoursAndPointStyles) {
    RecordingCanvas plan;
    plan.setBackColor(0x123456);
    gSectionModelColour = 77;
    SetProfileValue(kyr, "Edit Obs", "display colours", "100,0,0,0,0,16777215,0,0");
    SetProfileValue(kyr, "Edit Obs", "point styles", "255,3,0.5,2,65280,4");
    ReadModelDisplayColours(kyr, &plan);
    EXPECT_EQ(plan.BackColor(), 16777215);
    EXPECT_EQ(gSectionModelColour, 77);  // only eight fields
    EXPECT_EQ(gPointStyles[0].colour, 255);
    EXPECT_EQ(gPointStyles[0].shape, 3);
    EXPECT_FLOAT_EQ(gPointStyles[0].penSize, 0.5f);
    EXPECT_FLOAT_EQ(gPointStyleSizes[0], 2);
    EXPECT_EQ(gPointStyles[1].colour, 65280);
    EXPECT_EQ(gPointStyles[1].shape, 4);
    EXPECT_FLOAT_EQ(gPointStyles[1].penSize, 0.1f);  // not given: the default
    EXPECT_EQ(gPointStyles[2].colour, 8421504);
    // Five fields: style 1 gets its colour only and keeps style number 5.
    SetProfileValue(kyr, "Edit Obs", "point styles", "255,3,0.5,2,65280");
    ReadModelDisplayColours(kyr, &plan);
    EXPECT_EQ(gPointStyles[1].colour, 65280);
    EXPECT_EQ(gPointStyles[1].shape, 5);
}

// Of "display colours" three fields count: the first is the colour of the
// model's points and lines, the sixth the plan's back colour, the ninth the
// section's model colour; each only when the value has that many fields.
TEST_F(ModelStylesTest, TheThreeDisplayColoursByTheirFields) {
    const struct Case {
        const char* value;
        std::int32_t colour1, back, section;
    } cases[] = {
        {"100,0,0,0,0,16777215,0,0,65280", 100, 16777215, 65280},
        {"200,1,2,3,4,4210752", 200, 4210752, 77},  // six fields: no section colour
        {"300,1,2,3,4", 300, 0x123456, 77},          // five: the plan keeps its colour
        {"5.6", 6, 0x123456, 77},                    // rounded to a whole colour
        {"400,,,,,4210752", 400, 4210752, 77},       // empty fields keep their places
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        RecordingCanvas plan;
        plan.setBackColor(0x123456);
        gSectionModelColour = 77;
        SetProfileValue(kyr, "Edit Obs", "display colours", c.value);
        ReadModelDisplayColours(kyr, &plan);
        EXPECT_EQ(gPointStyles[0].colour, c.colour1);
        EXPECT_EQ(gPointStyles[1].colour, c.colour1);
        EXPECT_EQ(gPointStyles[2].colour, 8421504);
        EXPECT_EQ(plan.BackColor(), c.back);
        EXPECT_EQ(gSectionModelColour, c.section);
    }
}

// A size or size factor too large for a Single (above 3.4E+38) is no size:
// the style keeps its default, and the fields around it are still taken.
TEST_F(ModelStylesTest, APointSizeBeyondASinglesRangeKeepsItsDefault) {
    SetProfileValue(kyr, "Edit Obs", "point styles", "255,3,1E+39,-1E+39,65280,4,0.25,3E+38");
    ReadModelDisplayColours(kyr, nullptr);
    EXPECT_EQ(gPointStyles[0].colour, 255);
    EXPECT_EQ(gPointStyles[0].shape, 3);
    EXPECT_FLOAT_EQ(gPointStyles[0].penSize, 0.1f);
    EXPECT_FLOAT_EQ(gPointStyleSizes[0], 0.2f);
    EXPECT_EQ(gPointStyles[1].colour, 65280);
    EXPECT_EQ(gPointStyles[1].shape, 4);
    EXPECT_FLOAT_EQ(gPointStyles[1].penSize, 0.25f);
    EXPECT_FLOAT_EQ(gPointStyleSizes[1], 3E+38f);  // large, but a Single
}

// Four fields a style, style 0 first; a field applies only when given, an
// empty one keeps its place (and reads 0), and fields past the fifth style
// carry nothing.
TEST_F(ModelStylesTest, PointStylesFieldByField) {
    const struct Case {
        const char* value;
        std::int32_t colour;
        std::int16_t shape;
        float size, factor;
    } cases[] = {
        {"255,3,0.5", 255, 3, 0.5f, 0.2f},  // three fields: no size factor
        {"255,,0.5,2", 255, 0, 0.5f, 2},    // an empty style number is 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetProfileValue(kyr, "Edit Obs", "point styles", c.value);
        ReadModelDisplayColours(kyr, nullptr);
        EXPECT_EQ(gPointStyles[0].colour, c.colour);
        EXPECT_EQ(gPointStyles[0].shape, c.shape);
        EXPECT_FLOAT_EQ(gPointStyles[0].penSize, c.size);
        EXPECT_FLOAT_EQ(gPointStyleSizes[0], c.factor);
        EXPECT_EQ(gPointStyles[1].colour, 128);  // style 1 not given: display colour 1
    }
    // Six groups of four: the five styles take theirs, the sixth is dropped.
    std::string six;
    for (int s = 1; s <= 6; ++s) {
        if (s > 1) six += ',';
        six += std::to_string(s * 1000) + "," + std::to_string(s) + "," + std::to_string(s) + ".5," + std::to_string(s);
    }
    SetProfileValue(kyr, "Edit Obs", "point styles", six);
    ReadModelDisplayColours(kyr, nullptr);
    for (std::size_t s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(gPointStyles[s].colour, static_cast<std::int32_t>((s + 1) * 1000));
        EXPECT_EQ(gPointStyles[s].shape, static_cast<std::int16_t>(s + 1));
        EXPECT_FLOAT_EQ(gPointStyles[s].penSize, static_cast<float>(s) + 1.5f);
        EXPECT_FLOAT_EQ(gPointStyleSizes[s], static_cast<float>(s + 1));
    }
}

TEST_F(ModelStylesTest, ShowOrder) {
    const struct {
        const char* value;
        std::vector<std::int16_t> order;
    } cases[] = {{"6,5,4,3,2,1", {0, 6, 5, 4, 3, 2, 1}},
                 {"1,2,3,4,5", {0, 1, 3, 2, 4, 5, 6}},         // five: the default
                 {"3,1,,2,4,5,6", {0, 3, 1, 2, 4, 5, 6}},      // empty fields do not count
                 {"3,1,x,2,4,5", {0, 1, 3, 2, 4, 5, 6}},       // a code that is no number
                 // Each layer named once, or the default: a layer named
                 // twice, or one there is not, would leave layers undrawn.
                 {"1,1,1,1,1,1", {0, 1, 3, 2, 4, 5, 6}},
                 {"1,3,2,4,5,7", {0, 1, 3, 2, 4, 5, 6}},
                 {"0,3,2,4,5,6", {0, 1, 3, 2, 4, 5, 6}}};
    for (const auto& c : cases) {
        SetProfileValue(fluvanta, "FLUVANTA", "show order", c.value);
        ReadShowOrder(fluvanta);
        EXPECT_EQ(gShowOrder, c.order) << c.value;
    }
}

TEST_F(ModelStylesTest, StyleLayers) {
    SetProfileValue(kyr, "Edit Obs", "triangle layers", ",Model");
    ReadTriangleLayers(kyr);
    EXPECT_EQ(gTriangleStyleLayers[0], 3);  // an empty layer name appended
    EXPECT_EQ(gLayerNames[3], "");
    EXPECT_EQ(gTriangleStyleLayers[1], 2);

    ResetModelLayers();
    gLayerNames = {"Text", "Points", "Model", ""};
    gLayerCount = 3;
    SetProfileValue(kyr, "Edit Obs", "string layers", ",Model");
    ReadStringLayers(kyr);
    EXPECT_EQ(gStringStyleLayers[0], 2);
    EXPECT_EQ(gStringStyleLayers[1], 3);
    EXPECT_EQ(gStringStyleLayers[2], 3);
    EXPECT_EQ(gLayerCount, 4);

    SetProfileValue(kyr, "Edit Obs", "string layers", "text,TEXT,points");
    ReadStringLayers(kyr);
    EXPECT_EQ(gStringStyleLayers[0], 0);
    EXPECT_EQ(gStringStyleLayers[2], 1);
    EXPECT_EQ(gLayerCount, 4);  // nothing appended
}

TEST_F(ModelStylesTest, TheLayerListGrowsByTwentyWhenFull) {
    gLayerNames = {"Text", "Points", "Model"};
    SetProfileValue(kyr, "Edit Obs", "string layers", "Roads,Kerbs,Walls");
    ReadStringLayers(kyr);
    EXPECT_EQ(gLayerCount, 6);
    EXPECT_EQ(gLayerNames.size(), 24u);
    EXPECT_EQ(gLayerNames[5], "Walls");
}
