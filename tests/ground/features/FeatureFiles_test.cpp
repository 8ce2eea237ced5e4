#include "ground/features/FeatureFiles.h"

#include <gtest/gtest.h>

#include "common/ProjectSettings.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureLookup.h"
#include "ground/models/ModelLayers.h"
#include "common/display/PlanDisplayState.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"
#include "common/projects/FeatureFiles.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using fluvanta::test::writeFileBytes;

namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(0, b + 1);
}

struct FeatureFilesRead : testing::Test {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    void SetUp() override {
        ResetProfileState();
        ResetFeatureDefinitions();
        ResetFeatureGraphics();
        ResetModelLayers();
        gSysPath = dir.path().string() + "/";
        gTextHeightWorld = 0.75;
    }
    void TearDown() override {
        ResetFeatureDefinitions();
        ResetFeatureGraphics();
        gSysPath.clear();
    }
    const LineFeatureDef* line(const char* code) {
        for (int i = 1; i <= gLineFeatureCount; ++i)
            if (Trim(gLineFeatureDefs[i].code) == code) return &gLineFeatureDefs[i];
        return nullptr;
    }
    const PointFeatureDef* point(const char* code) {
        for (int i = 1; i <= gPointFeatureCount; ++i)
            if (Trim(gPointFeatureDefs[i].code) == code) return &gPointFeatureDefs[i];
        return nullptr;
    }
};

}  // namespace

TEST(FeatureKeys, WildcardSuffixes) {
    struct Case {
        const char* key;
        const char* code;
        int hash, query;
    } cases[] = {{"FENCE##", "FENCE", 2, 0}, {"KERB?", "KERB", 0, 1},   {"KERB*LEFT", "KERB", 0, -1},
                 {"*KERB", "*KERB", 0, 0},    {"WALL#?", "WALL#", 0, 1}, {"##", "#", 1, 0},
                 {"TREE", "TREE", 0, 0},      {"T", "T", 0, 0},          {"K*", "K", 0, -1}};
    for (const Case& c : cases) {
        const FeatureKey k = ParseFeatureKey(c.key);
        EXPECT_EQ(k.code, c.code) << c.key;
        EXPECT_EQ(k.hashDigits, c.hash) << c.key;
        EXPECT_EQ(k.queryChars, c.query) << c.key;
    }
}

TEST_F(FeatureFilesRead, ProjectFeaturesFileFieldsAndDefaults) {
    const std::string path = dir.file("Features.ini");
    writeFileBytes(path,
                   "[Points]\r\n"
                   // 10 fields: none used.
                   "SHORT=-MH,255,3,1,0,0,1,0,0,2\r\n"
                   // 16 fields, decimals empty; text position 2 with no text.
                   "TREE##=.TREE,32768,2,1,0,0,0.5,0,0,2,2,0.3,2,,Trees,\r\n"
                   // 11 fields: text size, text offsets and symbol sizes each its own.
                   "SIGN=.SIGN,255,1,1,0,0,0.6,0.1,0.2,1.5,2.5\r\n"
                   "[Lines]\r\n"
                   "FENCE#=-FENCE,255,1,1,0,0,0.5,0,0,0,0,1,0,0.35,1,Fence,\" Fences\",2\r\n"
                   "KERB*=-SOLID,0,1,1,0,0,0.5,0,0,0,0,0,0,0.25,0,,Kerbs,3,Arial,0,1,0,0,0,,,1\r\n"
                   // 2 fields: none used, every later field absent.
                   "STUB=-DASH,255\r\n"
                   "[Break Lines]\r\n"
                   "TOE=-DASH,0,1,1,0,0,0.5,0,0,0,0,0,7\r\n"
                   "TOP=-DASH,0,1,1,0,0,0.5,0,0,0,0,0,3\r\n"
                   // Kinds 4 (the last there is), 5 and -1 (none).
                   "SWALE=-DASH,0,1,1,0,0,0.5,0,0,0,0,0,4\r\n"
                   "BERM=-DASH,0,1,1,0,0,0.5,0,0,0,0,0,5\r\n"
                   "SUMP=-DASH,0,1,1,0,0,0.5,0,0,0,0,0,-1\r\n"
                   // Kind 2, parallel 0, thickness 0.45 in field 14.
                   "EDGE=-DASH,0,1,1,0,0,0.5,0,0,0,0,0,2,0,0.45\r\n"
                   "[standard]\r\n"
                   "REC=255,0.5\r\n"
                   "SQR=65280\r\n");
    StartFeatureDefinitionTables();
    ReadFeaturesFile(path);
    ASSERT_EQ(gPointFeatureCount, 3);
    ASSERT_EQ(gLineFeatureCount, 9);

    const PointFeatureDef* sign = point("SIGN");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(Trim(sign->codeReference), ".SIGN");
    EXPECT_FLOAT_EQ(sign->textSize, 0.6f);
    EXPECT_FLOAT_EQ(sign->textX, 0.1f);
    EXPECT_FLOAT_EQ(sign->textY, 0.2f);
    EXPECT_FLOAT_EQ(sign->sizeX, 1.5f);
    EXPECT_FLOAT_EQ(sign->sizeY, 2.5f);
    const LineFeatureDef* edge = line("EDGE");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->breakline, 2);
    EXPECT_FLOAT_EQ(edge->thickness, 0.45f);

    const PointFeatureDef* shortDef = point("SHORT");
    ASSERT_NE(shortDef, nullptr);
    EXPECT_EQ(shortDef->pen, 1);
    EXPECT_EQ(shortDef->colour, 0);
    EXPECT_FALSE(shortDef->use);
    EXPECT_FLOAT_EQ(shortDef->textSize, 0.75f);
    EXPECT_EQ(Trim(shortDef->codeReference), "");
    EXPECT_EQ(shortDef->defAnnotation, 0);
    EXPECT_FLOAT_EQ(shortDef->textX, 0);
    EXPECT_FLOAT_EQ(shortDef->textY, 0);
    EXPECT_FLOAT_EQ(shortDef->sizeX, 0);  // its field 9 says 2
    EXPECT_FLOAT_EQ(shortDef->sizeY, 0);
    EXPECT_EQ(shortDef->annotationIndex, 0);
    EXPECT_EQ(shortDef->extraOption1, 0);
    EXPECT_EQ(shortDef->extraOption2, 0);
    EXPECT_EQ(shortDef->extraOption3, 0);
    EXPECT_FLOAT_EQ(shortDef->thickness, 0.2f);
    EXPECT_EQ(shortDef->decimalPlaces, 3);
    const LineFeatureDef* stub = line("STUB");
    ASSERT_NE(stub, nullptr);
    EXPECT_EQ(stub->colour, 0);
    EXPECT_EQ(stub->pen, 1);
    EXPECT_EQ(stub->smoothing, 0);
    EXPECT_EQ(stub->parallel, 0);
    EXPECT_EQ(stub->breakline, 0);
    EXPECT_FLOAT_EQ(stub->thickness, 0.2f);
    EXPECT_FLOAT_EQ(stub->textSize, 0.75f);
    EXPECT_EQ(stub->textPosition, 0);
    EXPECT_EQ(stub->annotationIndex, 0);
    EXPECT_EQ(stub->decimalPlaces, 3);
    EXPECT_FALSE(stub->block || stub->scaleToNext1 || stub->scaleToNext2 || stub->annotateFirstOnly ||
                 stub->columnText);
    EXPECT_FLOAT_EQ(stub->height, 0);

    const PointFeatureDef* tree = point("TREE");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->hashDigits, 2);
    EXPECT_EQ(tree->colour, 32768);
    EXPECT_TRUE(tree->use);
    EXPECT_FLOAT_EQ(tree->sizeX, 2);
    EXPECT_EQ(tree->textPosition, 0);  // no annotation text
    EXPECT_EQ(tree->decimalPlaces, 3);  // empty field: default of "0.000"
    EXPECT_EQ(gLayerNames[tree->layerIndex], "Trees");

    const LineFeatureDef* fence = line("FENCE");
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->hashDigits, 1);
    EXPECT_EQ(fence->colour, 255);
    EXPECT_EQ(fence->smoothing, 1);
    EXPECT_FLOAT_EQ(fence->thickness, 0.35f);
    EXPECT_EQ(fence->textPosition, 1);
    EXPECT_EQ(gFeatureExtraTable[fence->annotationIndex], "Fence");
    // Quotes are dropped; the leading blank names another layer.
    EXPECT_EQ(gLayerNames[fence->layerIndex], " Fences");

    const LineFeatureDef* kerb = line("KERB");
    ASSERT_NE(kerb, nullptr);
    EXPECT_EQ(kerb->queryChars, -1);
    EXPECT_EQ(gLayerNames[kerb->layerIndex], "Kerbs");
    EXPECT_EQ(kerb->decimalPlaces, 3);
    EXPECT_EQ(kerb->font, "Arial");
    EXPECT_TRUE(kerb->columnText);
    EXPECT_TRUE(kerb->texture.empty());
    EXPECT_TRUE(kerb->scaleToNext1);  // Scale To Next 1: the first kind only
    EXPECT_FALSE(kerb->scaleToNext2);
    EXPECT_FALSE(kerb->block);

    EXPECT_EQ(line("TOE")->breakline, 0);  // 7 is no kind
    EXPECT_EQ(line("TOP")->breakline, 3);
    EXPECT_EQ(line("SWALE")->breakline, 4);
    EXPECT_EQ(line("BERM")->breakline, 0);
    EXPECT_EQ(line("SUMP")->breakline, 0);

    EXPECT_EQ(gLineModeStyles[0].colour, 255);
    EXPECT_FLOAT_EQ(gLineModeStyles[0].widthFactor, 0.5f);
    EXPECT_EQ(gLineModeStyles[1].colour, 65280);
    EXPECT_FLOAT_EQ(gLineModeStyles[1].widthFactor, 0.2f);
    EXPECT_EQ(gLineModeStyles[2].colour, 0);
    EXPECT_FLOAT_EQ(gLineModeStyles[2].widthFactor, 0.2f);
    bool symbols = false;
    for (int i = 0; i < gLayerCount; ++i) symbols |= gLayerNames[i] == "Symbols";
    EXPECT_TRUE(symbols);

    // Sorted: the look-up finds FENCE2 and KERBWEST.
    FeatureCodeMatch m;
    LookUpFeatureCode("fence2", gLineFeatureDefs, gLineFeatureCount, gPointFeatureDefs, gPointFeatureCount, m);
    EXPECT_EQ(m.lineIndex, fence - &gLineFeatureDefs[0]);
    EXPECT_EQ(m.stringNumber, 2);
    LookUpFeatureCode("KERBWEST", gLineFeatureDefs, gLineFeatureCount, gPointFeatureDefs, gPointFeatureCount, m);
    EXPECT_EQ(m.codeSuffix, "WEST");
}

// One entry of each section with every field given and each value its own:
// every value lands in its own place. Points: thickness 11, text position
// 12, annotation 13, layer 14, decimals 15, font 16, options 18, height 19,
// texture 20, options 21 and 22, manhole 23, column text 24. Lines:
// smoothing 11, parallel 12, thickness 13, text position 14, annotation 15,
// layer 16, decimals 17, font 18, block 19, scale to next 20, annotate first
// 21, height 23, texture 24, pipe 25, column text 26. Break lines as lines
// with the kind at 12 and every later field one on.
TEST_F(FeatureFilesRead, EveryFieldOfAFullEntryLandsInItsPlace) {
    const std::string path = dir.file("Features.ini");
    writeFileBytes(path,
                   "[Points]\r\n"
                   // An annotation text without a text position is not kept.
                   "MARKER=.MARK,0,1,1,0,0,0.5,0,0,0,0,0.2,0,Unused,Markers\r\n"
                   "GULLY=.GULLY,255,2,1,0,3,0.6,0.1,0.2,1.5,2.5,0.3,1,Gully,Gullies,2,Arial,x,4,1.75,Iron,7,5,"
                   "MH1200,1\r\n"
                   "[Lines]\r\n"
                   "HEDGE=-HEDGE,65280,3,1,0,2,0.7,0.3,0.4,1.1,1.2,1,2,0.35,1,Hedge,Hedges,1,Times,1,0,1,x,2.5,"
                   "Leaf,P225,1\r\n"
                   "[Break Lines]\r\n"
                   "DITCH=-DASH,255,2,1,0,1,0.5,0.5,0.6,0.8,0.9,1,3,2,0.45,1,Ditch,Ditches,2,Courier,0,2,1,x,1.25,"
                   "Gravel,P150,1\r\n");
    StartFeatureDefinitionTables();
    ReadFeaturesFile(path);

    const PointFeatureDef* gully = point("GULLY");
    ASSERT_NE(gully, nullptr);
    EXPECT_EQ(Trim(gully->codeReference), ".GULLY");
    EXPECT_EQ(gully->colour, 255);
    EXPECT_EQ(gully->pen, 2);
    EXPECT_TRUE(gully->use);
    EXPECT_EQ(gully->defAnnotation, 3);
    EXPECT_FLOAT_EQ(gully->thickness, 0.3f);
    EXPECT_EQ(gully->textPosition, 1);
    EXPECT_EQ(gFeatureExtraTable[gully->annotationIndex], "Gully");
    // The texts kept are numbered from 0 in file order.
    EXPECT_EQ(gully->annotationIndex, 0);
    EXPECT_EQ(line("HEDGE")->annotationIndex, 1);
    EXPECT_EQ(line("DITCH")->annotationIndex, 2);
    const PointFeatureDef* marker = point("MARKER");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->textPosition, 0);
    EXPECT_EQ(marker->annotationIndex, 0);
    EXPECT_EQ(gLayerNames[gully->layerIndex], "Gullies");
    EXPECT_EQ(gully->decimalPlaces, 2);
    EXPECT_EQ(gully->font, "Arial");
    EXPECT_EQ(gully->extraOption1, 4);
    EXPECT_FLOAT_EQ(gully->height, 1.75f);
    EXPECT_EQ(gully->texture, "Iron");
    EXPECT_EQ(gully->extraOption2, 7);
    EXPECT_EQ(gully->extraOption3, 5);
    EXPECT_EQ(gully->manhole, "MH1200");
    EXPECT_TRUE(gully->columnText);

    const struct {
        const char *code, *graphic;
        std::int32_t colour;
        std::int16_t pen, defAnnotation, smoothing, breakline, parallel;
        float thickness;
        const char *annotation, *layer;
        std::int16_t decimals;
        const char* font;
        bool block, scaleToNext1, scaleToNext2;
        float height;
        const char *texture, *pipe;
    } lines[] = {
        {"HEDGE", "-HEDGE", 65280, 3, 2, 1, 0, 2, 0.35f, "Hedge", "Hedges", 1, "Times", true, false, false, 2.5f, "Leaf", "P225"},
        {"DITCH", "-DASH", 255, 2, 1, 1, 3, 2, 0.45f, "Ditch", "Ditches", 2, "Courier", false, true, true, 1.25f, "Gravel", "P150"},
    };
    for (const auto& c : lines) {
        SCOPED_TRACE(c.code);
        const LineFeatureDef* d = line(c.code);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Trim(d->codeReference), c.graphic);
        EXPECT_EQ(d->colour, c.colour);
        EXPECT_EQ(d->pen, c.pen);
        EXPECT_TRUE(d->use);
        EXPECT_EQ(d->defAnnotation, c.defAnnotation);
        EXPECT_EQ(d->smoothing, c.smoothing);
        EXPECT_EQ(d->breakline, c.breakline);
        EXPECT_EQ(d->parallel, c.parallel);
        EXPECT_FLOAT_EQ(d->thickness, c.thickness);
        EXPECT_EQ(d->textPosition, 1);
        EXPECT_EQ(gFeatureExtraTable[d->annotationIndex], c.annotation);
        EXPECT_EQ(gLayerNames[d->layerIndex], c.layer);
        EXPECT_EQ(d->decimalPlaces, c.decimals);
        EXPECT_EQ(d->font, c.font);
        EXPECT_EQ(d->block, c.block);
        EXPECT_EQ(d->scaleToNext1, c.scaleToNext1);
        EXPECT_EQ(d->scaleToNext2, c.scaleToNext2);
        EXPECT_TRUE(d->annotateFirstOnly);
        EXPECT_FLOAT_EQ(d->height, c.height);
        EXPECT_EQ(d->texture, c.texture);
        EXPECT_EQ(d->pipe, c.pipe);
        EXPECT_TRUE(d->columnText);
    }
}

TEST_F(FeatureFilesRead, GraphicsFileAfterTheBuiltInOnes) {
    const std::string path = dir.file("FEATDATA.DAT");
    writeFileBytes(path,
                   "\"-DASH\",3\r\n0,0,0.125,0\r\n0.375,0,0.625,0\r\n0.875,0,1,0\r\n"
                   "\".EMPTY\",0\r\n"
                   "\".MH\",2\r\n-0.5,0,0.5,0\r\n0,-0.5,0,0.5\r\n"
                   "\".CUT\",3\r\n1,2,3,4\r\n");
    ReadFeatureDefinitions(path);
    ASSERT_EQ(gFeatGraphicCount, 8);
    EXPECT_EQ(gFeatGraphicNames[6], "-DASH");
    EXPECT_EQ(gFeatGraphicNames[7], ".MH");
    EXPECT_EQ(gFeatGraphicNames[8], ".CUT");
    std::int32_t first = 0, last = 0;
    FeatureGraphicRowRange(6, first, last);
    EXPECT_EQ(first, 18);
    EXPECT_EQ(last, 20);
    FeatureGraphicRowRange(7, first, last);
    EXPECT_EQ(first, 21);
    EXPECT_EQ(last, 22);
    EXPECT_FLOAT_EQ(gFeatGraphicData[22][1], -0.5f);
    // Rows the end of the file cut off are zero; the count stays.
    EXPECT_EQ(gFeatGraphicRows[8], 3);
    FeatureGraphicRowRange(8, first, last);
    EXPECT_FLOAT_EQ(gFeatGraphicData[first][3], 4.f);
    EXPECT_FLOAT_EQ(gFeatGraphicData[last][2], 0.f);
    // The first graphic of a name wins a look-up without regard to case.
    ASSERT_TRUE(FindFeatureGraphic("-dash", first, last));
    EXPECT_EQ(first, 12);  // the built-in one
    EXPECT_FALSE(FindFeatureGraphic(".NONE", first, last));
    EXPECT_TRUE(ui.boxes().empty());
}

// More graphics than a load starts with room for (100): every one is kept,
// in order, each after the rows of those before it.
TEST_F(FeatureFilesRead, ManyGraphicsAreAllKept) {
    std::string text;
    for (int k = 1; k <= 150; ++k)
        text += "\".G" + std::to_string(k) + "\",1\r\n" + std::to_string(k) + ",0," + std::to_string(k + 1) + ",0\r\n";
    const std::string path = dir.file("FEATDATA.DAT");
    writeFileBytes(path, text);
    ReadFeatureDefinitions(path);
    ASSERT_EQ(gFeatGraphicCount, 155);
    EXPECT_EQ(gFeatGraphicNames[106], ".G101");
    EXPECT_EQ(gFeatGraphicNames[155], ".G150");
    std::int32_t first = 0, last = 0;
    FeatureGraphicRowRange(155, first, last);
    EXPECT_EQ(first, 167);  // 17 built-in rows and 149 before it
    EXPECT_EQ(last, 167);
    EXPECT_FLOAT_EQ(gFeatGraphicData[167][0], 150.f);
    EXPECT_FLOAT_EQ(gFeatGraphicData[167][2], 151.f);
    ASSERT_TRUE(FindFeatureGraphic(".g120", first, last));
    EXPECT_EQ(first, 137);
    EXPECT_FLOAT_EQ(gFeatGraphicData[first][0], 120.f);
}

// Names need no quotes: an unquoted item runs to the next comma or line end,
// blanks before and after it dropped.
TEST_F(FeatureFilesRead, UnquotedNamesEndAtTheSeparator) {
    const std::string path = dir.file("FEATDATA.DAT");
    writeFileBytes(path, "-KERB,1\r\n0,0,1,0\r\n  .TREE ,2\r\n0,0,0,1\r\n0,1,1,1\r\n");
    ReadFeatureDefinitions(path);
    ASSERT_EQ(gFeatGraphicCount, 7);
    EXPECT_EQ(gFeatGraphicNames[6], "-KERB");
    EXPECT_EQ(gFeatGraphicNames[7], ".TREE");
    EXPECT_EQ(gFeatGraphicRows[7], 2);
    EXPECT_FLOAT_EQ(gFeatGraphicData[20][1], 1.f);  // .TREE's second row
    EXPECT_FLOAT_EQ(gFeatGraphicData[20][2], 1.f);
}

// A file that ends after a graphic's name is reported; what was read before
// it stays.
TEST_F(FeatureFilesRead, AFileEndingAfterANameIsReported) {
    const std::string path = dir.file("FEATDATA.DAT");
    writeFileBytes(path, "\".MH\",1\r\n-0.5,0,0.5,0\r\n\".END\"");
    ui.pushAnswer(vbCancel);  // stop reading
    ReadFeatureDefinitions(path);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Reading Feature Definitions");
    EXPECT_NE(ui.boxes()[0].text.find("Input past end of file"), std::string::npos) << ui.boxes()[0].text;
    EXPECT_EQ(gFeatGraphicCount, 6);
    EXPECT_EQ(gFeatGraphicNames[6], ".MH");
}

// A file cut in the middle of a row is reported; stopping there keeps the
// graphic with the numbers the row had, the rest zero.
TEST_F(FeatureFilesRead, AFileCutInsideARowIsReported) {
    const std::string path = dir.file("FEATDATA.DAT");
    writeFileBytes(path, "\".MH\",2\r\n-0.5,0,0.5,0\r\n0,-0.5,");
    ui.pushAnswer(vbCancel);  // stop reading
    ReadFeatureDefinitions(path);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Reading Feature Definitions");
    EXPECT_NE(ui.boxes()[0].text.find("Input past end of file"), std::string::npos) << ui.boxes()[0].text;
    ASSERT_EQ(gFeatGraphicCount, 6);
    EXPECT_EQ(gFeatGraphicRows[6], 2);
    EXPECT_FLOAT_EQ(gFeatGraphicData[19][0], 0.f);
    EXPECT_FLOAT_EQ(gFeatGraphicData[19][1], -0.5f);
    EXPECT_FLOAT_EQ(gFeatGraphicData[19][2], 0.f);
    EXPECT_FLOAT_EQ(gFeatGraphicData[19][3], 0.f);
}

// Blanks may follow the commas inside a row; each number still lands in its
// own place.
TEST_F(FeatureFilesRead, BlanksAfterTheCommasOfARowAreSkipped) {
    const std::string path = dir.file("FEATDATA.DAT");
    writeFileBytes(path, "\".MH\", 1\r\n-0.5,  0.25,\t0.5, -0.75\r\n");
    ReadFeatureDefinitions(path);
    ASSERT_EQ(gFeatGraphicCount, 6);
    EXPECT_EQ(gFeatGraphicRows[6], 1);
    EXPECT_FLOAT_EQ(gFeatGraphicData[18][0], -0.5f);
    EXPECT_FLOAT_EQ(gFeatGraphicData[18][1], 0.25f);
    EXPECT_FLOAT_EQ(gFeatGraphicData[18][2], 0.5f);
    EXPECT_FLOAT_EQ(gFeatGraphicData[18][3], -0.75f);
}

// A number too large for a Single stops the reading when the user says so:
// the graphic being read keeps its rows so far, the bad row with what it had.
TEST_F(FeatureFilesRead, StoppingAtABadNumberKeepsTheRowsRead) {
    const std::string path = dir.file("FEATDATA.DAT");
    writeFileBytes(path, "\".MH\",3\r\n-0.5,0,0.5,0\r\n0,-0.5,1E39,0.5\r\n1,1,1,1\r\n\".NEXT\",1\r\n0,0,1,1\r\n");
    ui.pushAnswer(vbCancel);  // stop reading
    ReadFeatureDefinitions(path);
    ASSERT_EQ(ui.boxes().size(), 1u);
    ASSERT_EQ(gFeatGraphicCount, 6);
    EXPECT_EQ(gFeatGraphicNames[6], ".MH");
    EXPECT_EQ(gFeatGraphicRows[6], 2);
    EXPECT_FLOAT_EQ(gFeatGraphicData[18][2], 0.5f);
    EXPECT_FLOAT_EQ(gFeatGraphicData[19][1], -0.5f);
    EXPECT_FLOAT_EQ(gFeatGraphicData[19][2], 0.f);
}

// A row count is held in 16 bits: 32,767 rows fit, one more is refused
// rather than wrapping to a negative count.
TEST_F(FeatureFilesRead, AGraphicHoldsAtMost32767Rows) {
    StartFeatureGraphics();
    AppendFeatureGraphic("-LONG", std::vector<std::array<float, 4>>(32767, {0, 0, 1, 0}));
    EXPECT_EQ(gFeatGraphicRows[6], 32767);
    EXPECT_THROW(AppendFeatureGraphic("-LONGER", std::vector<std::array<float, 4>>(32768, {0, 0, 1, 0})),
                 RuntimeError);
    EXPECT_EQ(gFeatGraphicCount, 6);
}

TEST_F(FeatureFilesRead, MissingGraphicsFileIsToldOnceAndChangesNothing) {
    StartFeatureGraphics();
    const auto count = gFeatGraphicCount;
    ui.pushAnswer(vbOK);
    ReadFeatureDefinitions(dir.file("nowhere.dat"));
    EXPECT_EQ(gFeatGraphicCount, count);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("Cannot find file"), std::string::npos);
    // The settings folder's copy is the fallback.
    writeFileBytes(gSysPath + "FEATDATA.DAT", "\".MH\",1\r\n-0.5,0,0.5,0\r\n");
    ReadFeatureDefinitions("");
    EXPECT_EQ(gFeatGraphicCount, 6);
    EXPECT_EQ(ui.boxes().size(), 1u);
}

TEST_F(FeatureFilesRead, ReadFeatureDataSaysWhenThereAreNoDefinitions) {
    writeFileBytes(gSysPath + "FEATDATA.DAT", "\".MH\",1\r\n-0.5,0,0.5,0\r\n");
    ui.pushAnswer(vbOK);
    ReadFeatureData("", dir.file("none.ini"), dir.file("none.dat"));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text.rfind("No Features file found for this project.", 0), 0u);
    EXPECT_EQ(gPointFeatureCount, 0);
    EXPECT_EQ(gLineFeatureCount, 0);

    const std::string ini = dir.file("Features.ini");
    writeFileBytes(ini, "[Lines]\r\nWALL=-SOLID,0,1,1,0,0,0.5,0,0,0,0\r\n");
    ReadFeatureData("", ini, dir.file("none.dat"));
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(gLineFeatureCount, 1);
    // Points alone are definitions too.
    writeFileBytes(ini, "[Points]\r\nMH=.MH,0,1,1,0,0,0.5,0,0,0,0\r\n");
    ReadFeatureData("", ini, dir.file("none.dat"));
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(gPointFeatureCount, 1);
    EXPECT_EQ(gLineFeatureCount, 0);
    // A features file without entries, and no DOS list: said so.
    writeFileBytes(ini, "[standard]\r\nREC=255,0.5\r\n");
    ui.pushAnswer(vbOK);
    ReadFeatureData("", ini, dir.file("none.dat"));
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].text, "No Features found in file.");
}

TEST_F(FeatureFilesRead, TheBuiltInDosListGivesPointsAndLines) {
    const std::string path = dir.file("Features.Dat");
    writeFileBytes(path, DefaultFeaturesText());
    writeFileBytes(dir.file("Features.MOR"), "[LINES]\r\nF=255,,,,,,0.5,0.25,2\r\n");
    StartFeatureDefinitionTables();
    ReadDosFeatures(path);
    EXPECT_GT(gPointFeatureCount, 10);
    EXPECT_GT(gLineFeatureCount, 10);
    const PointFeatureDef* tree = point("T");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Trim(tree->codeReference), ".TREE");
    EXPECT_EQ(tree->colour, 0x008000);  // palette 2
    const LineFeatureDef* fence = line("F");
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->colour, 255);  // from the companion
    EXPECT_EQ(fence->smoothing, 2);
    EXPECT_FLOAT_EQ(fence->sizeX, 0.5f);
    const LineFeatureDef* brkl = line("BRKL");
    ASSERT_NE(brkl, nullptr);
    EXPECT_EQ(brkl->breakline, 2);
    EXPECT_EQ(line("#CONTOUR"), nullptr);
}

// The companion's fields are taken wherever the value reaches them: an empty
// field reads as 0 (so the layer becomes number 0 and the text size 0),
// except the colour, which 0 leaves at the palette colour.
TEST_F(FeatureFilesRead, AnEmptyCompanionFieldIsTakenAsZero) {
    const std::string path = dir.file("Features.Dat");
    writeFileBytes(path, "2\r\n\"TP\",1,4,\".TELEPOLE\",-1\r\n\"KB\",2,9,\"-SOLID\",-1\r\n1\r\n\"BRK\",\"CONRIGHT\"\r\n");
    writeFileBytes(dir.file("Features.MOR"),
                   "[POINTS]\r\nTP=,,4,1.5\r\n[LINES]\r\nKB=255,,,,,,0.5,0.25,\r\n[BRKLINES]\r\nBRK=,,2,,0.75\r\n");
    StartFeatureDefinitionTables();
    ReadDosFeatures(path);
    EXPECT_TRUE(ui.boxes().empty());
    // Both features take the default layer "Miscellaneous", the fifth
    // known layer, before their companion entries are applied.
    ASSERT_EQ(gLayerNames[4], "Miscellaneous");
    const PointFeatureDef* pole = point("TP");
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->colour, 128);  // palette 4, (128, 0, 0): the empty colour keeps it
    EXPECT_EQ(pole->layerIndex, 0);
    EXPECT_EQ(pole->defAnnotation, 4);
    EXPECT_FLOAT_EQ(pole->textSize, 1.5f);
    const LineFeatureDef* kerb = line("KB");
    ASSERT_NE(kerb, nullptr);
    EXPECT_EQ(kerb->colour, 255);
    EXPECT_EQ(kerb->layerIndex, 0);
    EXPECT_FLOAT_EQ(kerb->sizeX, 0.5f);
    EXPECT_FLOAT_EQ(kerb->sizeY, 0.25f);
    EXPECT_EQ(kerb->smoothing, 0);  // field 9 there but empty
    const LineFeatureDef* brk = line("BRK");
    ASSERT_NE(brk, nullptr);
    EXPECT_EQ(brk->breakline, 3);
    EXPECT_EQ(brk->layerIndex, 0);
    EXPECT_EQ(brk->defAnnotation, 2);
    EXPECT_FLOAT_EQ(brk->sizeX, 0.0f);
    EXPECT_FLOAT_EQ(brk->sizeY, 0.75f);
    // A companion value that stops short leaves the later fields alone.
    writeFileBytes(dir.file("Features.MOR"), "[POINTS]\r\nTP=255\r\n[BRKLINES]\r\nBRK=16711680\r\n");
    ResetModelLayers();
    StartFeatureDefinitionTables();
    ReadDosFeatures(path);
    pole = point("TP");
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->colour, 255);
    EXPECT_EQ(pole->layerIndex, 4);
    brk = line("BRK");
    ASSERT_NE(brk, nullptr);
    EXPECT_EQ(brk->colour, 16711680);
    EXPECT_EQ(brk->layerIndex, 4);
    // The break line read after the entries stands before them in code order.
    ASSERT_EQ(gLineFeatureCount, 2);
    EXPECT_EQ(Trim(gLineFeatureDefs[1].code), "BRK");
    EXPECT_EQ(Trim(gLineFeatureDefs[2].code), "KB");
}

// A list that ends where its break-line count should stand is short: the
// reading reports it under "Reading DOS Features" (retry or cancel), and
// the entries read before it are kept.
TEST_F(FeatureFilesRead, AListThatEndsBeforeItsBreakLineCountIsReported) {
    const std::string path = dir.file("Features.Dat");
    writeFileBytes(path, "2\r\n\"TP\",1,4,\".TELEPOLE\",-1\r\n\"KB\",2,9,\"-SOLID\",-1\r\n");
    StartFeatureDefinitionTables();
    ui.pushAnswer(vbCancel);
    ReadDosFeatures(path);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Reading DOS Features");
    EXPECT_NE(ui.boxes()[0].text.find("Input past end of file"), std::string::npos) << ui.boxes()[0].text;
    EXPECT_EQ(gPointFeatureCount, 1);
    EXPECT_EQ(gLineFeatureCount, 1);
    // With the count there (no break lines) nothing is said.
    writeFileBytes(path, "2\r\n\"TP\",1,4,\".TELEPOLE\",-1\r\n\"KB\",2,9,\"-SOLID\",-1\r\n0\r\n");
    StartFeatureDefinitionTables();
    ReadDosFeatures(path);
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(gLineFeatureCount, 1);
    // A list that promises more entries than it holds is reported the same
    // way, once, with the entries it does hold kept.
    writeFileBytes(path, "3\r\n\"TP\",1,4,\".TELEPOLE\",-1\r\n\"KB\",2,9,\"-SOLID\",-1\r\n");
    StartFeatureDefinitionTables();
    ui.pushAnswer(vbCancel);
    ReadDosFeatures(path);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_NE(ui.boxes()[1].text.find("Input past end of file"), std::string::npos) << ui.boxes()[1].text;
    EXPECT_EQ(gPointFeatureCount, 1);
    EXPECT_EQ(gLineFeatureCount, 1);
    // So is a list that promises more break lines than it holds.
    writeFileBytes(path, "1\r\n\"TP\",1,4,\".TELEPOLE\",-1\r\n2\r\n\"BK\",\"CONLEFT\",-1\r\n");
    StartFeatureDefinitionTables();
    ui.pushAnswer(vbCancel);
    ReadDosFeatures(path);
    ASSERT_EQ(ui.boxes().size(), 3u);
    EXPECT_NE(ui.boxes()[2].text.find("Input past end of file"), std::string::npos) << ui.boxes()[2].text;
    EXPECT_EQ(gPointFeatureCount, 1);
    EXPECT_EQ(gLineFeatureCount, 1);
    // A list file that is not there gives nothing and says nothing.
    StartFeatureDefinitionTables();
    ReadDosFeatures(dir.file("Elsewhere.Dat"));
    EXPECT_EQ(ui.boxes().size(), 3u);
    EXPECT_EQ(gPointFeatureCount, 0);
    EXPECT_EQ(gLineFeatureCount, 0);
}

// A project with more definitions than the tables start with: the tables
// grow, and every definition is kept whole and found by its code.
// A code is kept in a field of 32 characters: a longer key is cut there,
// a shorter one padded with blanks.
TEST_F(FeatureFilesRead, CodesAreKeptInThirtyTwoCharacters) {
    const std::string path = dir.file("Features.ini");
    writeFileBytes(path, "[Lines]\r\nRETAINING_WALL_NORTH_ABUTMENT_FACE_EAST=-SOLID,0,1,1,0,0,0.5,0,0,0,0\r\n"
                         "KERB=-SOLID,0,1,1,0,0,0.5,0,0,0,0\r\n");
    StartFeatureDefinitionTables();
    ReadFeaturesFile(path);
    ASSERT_EQ(gLineFeatureCount, 2);
    EXPECT_EQ(gLineFeatureDefs[1].code, "KERB" + std::string(28, ' '));
    EXPECT_EQ(gLineFeatureDefs[2].code, "RETAINING_WALL_NORTH_ABUTMENT_FA");
}

// A definition without a layer of its own takes its code's default layer
// from deffeats.ini, looked up without the key's trailing "#"s.
TEST_F(FeatureFilesRead, TheDefaultLayerIsLookedUpWithoutTheNumberSigns) {
    writeFileBytes(gSysPath + "deffeats.ini", "[defaults]\r\nFENCE=Boundaries\r\n");
    const std::string path = dir.file("Features.ini");
    writeFileBytes(path, "[Lines]\r\nFENCE##=-SOLID,0,1,1,0,0,0.5,0,0,0,0\r\nHEDGE=-SOLID,0,1,1,0,0,0.5,0,0,0,0\r\n");
    StartFeatureDefinitionTables();
    ReadFeaturesFile(path);
    ASSERT_NE(line("FENCE"), nullptr);
    EXPECT_EQ(gLayerNames[line("FENCE")->layerIndex], "Boundaries");
    ASSERT_NE(line("HEDGE"), nullptr);
    EXPECT_EQ(gLayerNames[line("HEDGE")->layerIndex], "Miscellaneous");
}

// Layer names are told apart by their letter case: a kerb line on "Kerbs"
// and a channel line on "KERBS" are on two layers, while a second line on
// "Kerbs" shares the first one's.
TEST_F(FeatureFilesRead, LayerNamesDifferingInLetterCaseAreTwoLayers) {
    const std::string path = dir.file("Features.ini");
    writeFileBytes(path,
                   "[Lines]\r\n"
                   "KERB=-SOLID,0,1,1,0,0,0.5,0,0,0,0,0,0,0.25,0,,Kerbs\r\n"
                   "CHANNEL=-SOLID,0,1,1,0,0,0.5,0,0,0,0,0,0,0.25,0,,KERBS\r\n"
                   "DROPKERB=-SOLID,0,1,1,0,0,0.5,0,0,0,0,0,0,0.25,0,,Kerbs\r\n");
    StartFeatureDefinitionTables();
    ReadFeaturesFile(path);
    ASSERT_NE(line("KERB"), nullptr);
    ASSERT_NE(line("CHANNEL"), nullptr);
    ASSERT_NE(line("DROPKERB"), nullptr);
    EXPECT_EQ(gLayerNames[line("KERB")->layerIndex], "Kerbs");
    EXPECT_EQ(gLayerNames[line("CHANNEL")->layerIndex], "KERBS");
    EXPECT_NE(line("KERB")->layerIndex, line("CHANNEL")->layerIndex);
    EXPECT_EQ(line("DROPKERB")->layerIndex, line("KERB")->layerIndex);
}

TEST_F(FeatureFilesRead, ManyDefinitionsAreAllKept) {
    std::string text = "[Points]\r\n";
    for (int i = 1; i <= 150; ++i)
        text += "P" + std::to_string(1000 + i) + "=.TREE,0,1,1,0,0,0.5,0,0," + std::to_string(i) + ",1\r\n";
    text += "[Lines]\r\n";
    for (int i = 1; i <= 250; ++i)
        text += "L" + std::to_string(1000 + i) + "=-SOLID," + std::to_string(i) + ",1,1,0,0,0.5,0,0,0,0\r\n";
    const std::string path = dir.file("Features.ini");
    writeFileBytes(path, text);
    StartFeatureDefinitionTables();
    ReadFeaturesFile(path);
    ASSERT_EQ(gPointFeatureCount, 150);
    ASSERT_EQ(gLineFeatureCount, 250);
    for (int i = 1; i <= 250; ++i) {
        const std::string code = "L" + std::to_string(1000 + i);
        const LineFeatureDef* d = line(code.c_str());
        ASSERT_NE(d, nullptr) << code;
        EXPECT_EQ(d->colour, i) << code;
        FeatureCodeMatch m;
        LookUpFeatureCode(code, gLineFeatureDefs, gLineFeatureCount, gPointFeatureDefs, gPointFeatureCount, m);
        EXPECT_EQ(m.lineIndex, d - &gLineFeatureDefs[0]) << code;
    }
    for (int i = 1; i <= 150; ++i) {
        const std::string code = "P" + std::to_string(1000 + i);
        const PointFeatureDef* d = point(code.c_str());
        ASSERT_NE(d, nullptr) << code;
        EXPECT_FLOAT_EQ(d->sizeX, static_cast<float>(i)) << code;
    }
}

// The DOS colour numbers 0 to 15 are the sixteen colours of the old
// palette, held as red + 256 green + 65536 blue; a number outside them is
// reported, and what was read up to it is kept (its own definition without
// a colour).
TEST_F(FeatureFilesRead, DosColourNumbersAreTheSixteenPaletteColours) {
    const struct {
        int number;
        int red, green, blue;
    } palette[] = {{0, 0, 0, 0},     {1, 0, 0, 128},     {2, 0, 128, 0},     {3, 0, 128, 128},
                   {4, 128, 0, 0},   {5, 128, 0, 128},   {6, 128, 128, 0},   {7, 192, 192, 192},
                   {8, 128, 128, 128}, {9, 0, 0, 255},   {10, 0, 255, 0},    {11, 0, 255, 255},
                   {12, 255, 0, 0},  {13, 255, 0, 255},  {14, 255, 255, 0},  {15, 255, 255, 255}};
    std::string text = "17\r\n";
    // Pens 1 to 3 by turns; every entry in use but C0, which stops at its
    // graphic.
    for (const auto& c : palette) {
        const std::string n = std::to_string(c.number);
        text += "\"C" + n + "\"," + std::to_string(c.number % 3 + 1) + "," + n + ",\"-SOLID\"" +
                (c.number == 0 ? "" : ",1") + "\r\n";
    }
    text += "\"C16\",1,16,\"-SOLID\",1\r\n0\r\n";
    const std::string path = dir.file("Features.Dat");
    writeFileBytes(path, text);
    StartFeatureDefinitionTables();
    ui.pushAnswer(vbOK);  // a program error: the reading stops
    ReadDosFeatures(path);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Reading DOS Features");
    EXPECT_NE(ui.boxes()[0].text.find("Subscript out of range"), std::string::npos);
    ASSERT_EQ(gLineFeatureCount, 17);
    for (const auto& c : palette) {
        const std::string code = "C" + std::to_string(c.number);
        const LineFeatureDef* d = line(code.c_str());
        ASSERT_NE(d, nullptr) << code;
        EXPECT_EQ(d->colour, c.red + 256 * c.green + 65536 * c.blue) << code;
        EXPECT_EQ(d->pen, c.number % 3 + 1) << code;
        EXPECT_EQ(d->use, c.number != 0) << code;
    }
    ASSERT_NE(line("C16"), nullptr);
    EXPECT_EQ(line("C16")->colour, 0);
}

// A DOS line or companion value gives the fields it reaches and no more:
// seven companion fields end at the symbol's length, eight at its width; a
// break line without its third field is not in use.
// Entry lines shorter than their kind's fields, first in their lists: the
// fields they do not reach are empty (a point entry without its graphic
// defines nothing; a break line without its type is a plain one, not in use).
TEST_F(FeatureFilesRead, ShortFirstEntriesReadTheirMissingFieldsAsEmpty) {
    const std::string path = dir.file("Features.Dat");
    writeFileBytes(path, "1\r\n\"MH\",1\r\n1\r\n\"BK\"\r\n");
    StartFeatureDefinitionTables();
    ReadDosFeatures(path);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(gPointFeatureCount, 0);
    ASSERT_EQ(gLineFeatureCount, 1);
    ASSERT_NE(line("BK"), nullptr);
    EXPECT_EQ(line("BK")->breakline, 1);
    EXPECT_FALSE(line("BK")->use);
    // The same break line first in the whole file, after no entries.
    writeFileBytes(path, "0\r\n1\r\n\"BK\"\r\n");
    StartFeatureDefinitionTables();
    ReadDosFeatures(path);
    EXPECT_TRUE(ui.boxes().empty());
    ASSERT_EQ(gLineFeatureCount, 1);
    ASSERT_NE(line("BK"), nullptr);
    EXPECT_EQ(line("BK")->breakline, 1);
    EXPECT_FALSE(line("BK")->use);
}

TEST_F(FeatureFilesRead, ADosValueGivesTheFieldsItReaches) {
    const std::string path = dir.file("Features.Dat");
    writeFileBytes(path, "2\r\n\"MH\",1,4,\".MH\",1\r\n\"GY\",1,4,\".GULLY\",1\r\n"
                         "4\r\n\"BK1\",\"BRK\",1\r\n\"BK2\",\"CONLEFT\"\r\n\"BK3\",\"BRK\",1\r\n"
                         "\"KERB\",\"CONRIGHT\",1\r\n");
    writeFileBytes(dir.file("Features.MOR"), "[POINTS]\r\nMH=0,,2,1.5,0.1,0.2,0.3\r\nGY=0,,2,1.5,0.1,0.2,0.3,0.4\r\n"
                                             "[BRKLINES]\r\nBK1=255,,3,0.6\r\nBK2=1,,5\r\nBK3=0,7,1,0.6,0.4,2\r\n");
    writeFileBytes(gSysPath + "deffeats.ini", "[defaults]\r\nKERB=Kerbs\r\n");
    StartFeatureDefinitionTables();
    ReadDosFeatures(path);
    EXPECT_TRUE(ui.boxes().empty());
    for (const char* code : {"MH", "GY"}) {
        SCOPED_TRACE(code);
        const PointFeatureDef* d = point(code);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->defAnnotation, 2);
        EXPECT_FLOAT_EQ(d->textSize, 1.5f);
        EXPECT_FLOAT_EQ(d->textX, 0.1f);
        EXPECT_FLOAT_EQ(d->textY, 0.2f);
        EXPECT_FLOAT_EQ(d->sizeX, 0.3f);
    }
    EXPECT_FLOAT_EQ(point("MH")->sizeY, 0);
    EXPECT_FLOAT_EQ(point("GY")->sizeY, 0.4f);
    // A break line is in use when its third field says so, and not when it
    // has none.
    ASSERT_NE(line("BK1"), nullptr);
    ASSERT_NE(line("BK2"), nullptr);
    EXPECT_TRUE(line("BK1")->use);
    EXPECT_EQ(line("BK1")->breakline, 1);
    EXPECT_FALSE(line("BK2")->use);
    EXPECT_EQ(line("BK2")->breakline, 2);
    // Their companions: four fields end at the length, three at the
    // annotation; any colour but 0 is taken.
    EXPECT_EQ(line("BK1")->colour, 255);
    EXPECT_EQ(line("BK1")->defAnnotation, 3);
    EXPECT_FLOAT_EQ(line("BK1")->sizeX, 0.6f);
    EXPECT_EQ(line("BK2")->colour, 1);
    EXPECT_EQ(line("BK2")->defAnnotation, 5);
    EXPECT_FLOAT_EQ(line("BK2")->sizeX, 0);
    // Six fields reach the smoothing; the layer is the companion's number.
    ASSERT_NE(line("BK3"), nullptr);
    EXPECT_EQ(line("BK3")->layerIndex, 7);
    EXPECT_FLOAT_EQ(line("BK3")->sizeY, 0.4f);
    EXPECT_EQ(line("BK3")->smoothing, 2);
    // Without a companion a break line stands on its code's default layer.
    ASSERT_NE(line("KERB"), nullptr);
    EXPECT_EQ(line("KERB")->breakline, 3);
    EXPECT_EQ(gLayerNames[line("KERB")->layerIndex], "Kerbs");
}
