#include "ground/models/ModelLayers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ModelTestSupport.h"
#include "ground/models/ModelStyles.h"
#include "app/startup/StartupSettings.h"
#include "ground/cad/CadKeys.h"
#include "ground/features/FeatureCoding.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

struct Layers : ::testing::Test {
    ModelProject project;
    // No CAD layer table unless a test makes one (a program started by an
    // earlier test may have left one).
    void SetUp() override { gCadLayerDictionary.reset(); }
    void TearDown() override { gCadLayerDictionary.reset(); }
};

// A coding that adds two layers and marks every second point.
struct FakeCoding : FeatureCoding {
    int reads = 0;
    void ReadFeatureData(const std::string&, const std::string&, const std::string&) override {
        ++reads;
        LayerIndexOf("Kerbs");
        LayerIndexOf("Walls");
    }
    bool ExamineFeatures(ExamineFeaturesRequest& r) override {
        for (std::int32_t i = r.firstPoint; i <= r.lastPoint; ++i) r.marks[i] = i % 2 ? -1 : 0;
        return false;
    }
};

// The program start-up's part in the table (app/startup/Startup.cpp).
void StartUpLayerTable(const std::string& kyrIni) {
    gLayerCount = 3;
    gLayerNames.assign(4, std::string());
    ReadDefaultText(kyrIni, gLayerNames, gLayerCount);
    ReadStringLayers(kyrIni);
    ReadTriangleLayers(kyrIni);
    gLayerFlags.assign(static_cast<std::size_t>(gLayerCount) + 1, 0);
}

}  // namespace

TEST_F(Layers, StartUpAndTheFirstRebuild) {
    project.write("kyr.ini", "[Edit Obs]\r\nstring layers=Roads\r\n");
    StartUpLayerTable(project.dir.file("kyr.ini"));
    std::vector<std::string> hidden;
    std::int16_t count = -1;
    InitialiseLayerList(hidden, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(gLayerCount, 7);
    EXPECT_EQ(gTriangleStyleLayers[0], 3);
    EXPECT_EQ(gTriangleStyleLayers[1], 3);
    EXPECT_EQ(gStringStyleLayers[2], 4);
    EXPECT_EQ(gSymbolsLayer, 1);
    EXPECT_EQ(gDrawingLinesLayer, 1);
    // Later rebuilds keep them whatever layers were added meanwhile.
    LayerIndexOf("Extra");
    InitialiseLayerList(hidden, count);
    EXPECT_EQ(gTriangleStyleLayers[0], 3);
    EXPECT_EQ(gLayerCount, 7);
}

TEST_F(Layers, AStyleLayerOfItsOwnSurvivesAndHiddenLayersAreHandedBack) {
    project.write("kyr.ini", "[Edit Obs]\r\ntriangle layers=Ground,Model\r\n");
    StartUpLayerTable(project.dir.file("kyr.ini"));
    gLayerFlags[static_cast<std::size_t>(LayerIndexOf("Model"))] = -1;
    std::vector<std::string> hidden;
    std::int16_t count = 0;
    InitialiseLayerList(hidden, count);
    EXPECT_EQ(gLayerNames[7], "Ground");  // appended after the seven defaults
    EXPECT_EQ(gTriangleStyleLayers[0], 7);
    EXPECT_EQ(gTriangleStyleLayers[1], 3);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(hidden[0], "Model");
    // The table made afresh shows every layer: the caller hides them again.
    for (std::int16_t i = 0; i < gLayerCount; ++i) EXPECT_EQ(gLayerFlags[static_cast<std::size_t>(i)], 0) << i;
}

// Every hidden layer is handed back in the table's order, the first layer
// ("Text", at 0) as well as the last ("Roads", at 3 in the start-up table
// "Text", "Points", "Model", "Roads").
TEST_F(Layers, TheFirstAndTheLastLayerHiddenAreHandedBack) {
    StartUpLayerTable(project.dir.file("none.ini"));
    ASSERT_EQ(gLayerCount, 4);
    gLayerFlags[0] = -1;
    gLayerFlags[3] = -1;
    std::vector<std::string> hidden;
    std::int16_t count = 0;
    InitialiseLayerList(hidden, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(hidden[0], "Text");
    EXPECT_EQ(hidden[1], "Roads");
    // The table afresh: the seven default layers, the first of them "Text".
    ASSERT_EQ(gLayerCount, 7);
    const char* defaults[7] = {"Text", "Points", "Contours", "Model", "Roads", "Symbols", "DrawingLines"};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(gLayerNames[i], defaults[i]) << i;
}

// Three string style layers, each kept by its own name: after the seven
// defaults "Kerbs" is appended at 7 and "Walls" at 8, "Roads" is the default
// at 4. A table without flags hands back no hidden layer.
TEST_F(Layers, EachStringStyleKeepsItsOwnLayer) {
    project.write("kyr.ini", "[Edit Obs]\r\nstring layers=Kerbs,Roads,Walls\r\n");
    StartUpLayerTable(project.dir.file("kyr.ini"));
    gLayerFlags.clear();
    std::vector<std::string> hidden;
    std::int16_t count = -1;
    InitialiseLayerList(hidden, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(gStringStyleLayers[0], 7);
    EXPECT_EQ(gStringStyleLayers[1], 4);
    EXPECT_EQ(gStringStyleLayers[2], 8);
    EXPECT_EQ(gLayerNames[7], "Kerbs");
    EXPECT_EQ(gLayerNames[8], "Walls");
    EXPECT_EQ(gLayerCount, 9);
}

// Layers hidden before the table is rebuilt are hidden again by name, every
// one of them, and no other.
TEST_F(Layers, EveryLayerHiddenBeforeARebuildIsHiddenAgain) {
    StartUpLayerTable(project.dir.file("none.ini"));
    std::vector<std::string> hidden;
    std::int16_t count = 0;
    InitialiseLayerList(hidden, count);
    LayerIndexOf("Kerbs");
    LayerIndexOf("Walls");
    // "Text" is the table's first layer, at 0.
    const std::vector<std::string> names{"walls", "Contours", "Gone", "TEXT"};
    HideLayersAgain(names, 4);
    ASSERT_EQ(gLayerFlags.size(), gLayerNames.size());
    for (std::int16_t i = 0; i < gLayerCount; ++i) {
        const std::string& n = gLayerNames[static_cast<std::size_t>(i)];
        EXPECT_EQ(gLayerFlags[static_cast<std::size_t>(i)], n == "Walls" || n == "Contours" || n == "Text" ? -1 : 0) << n;
    }
    // A second call starts from every layer shown, and takes only the
    // names counted.
    HideLayersAgain({"Kerbs", "Walls"}, 1);
    for (std::int16_t i = 0; i < gLayerCount; ++i)
        EXPECT_EQ(gLayerFlags[static_cast<std::size_t>(i)], gLayerNames[static_cast<std::size_t>(i)] == "Kerbs" ? -1 : 0)
            << gLayerNames[static_cast<std::size_t>(i)];
}

TEST_F(Layers, ExamineCodingSizesTheOutputsAndMarksPoints) {
    FakeCoding coding;
    setFeatureCoding(&coding);
    struct Case {
        std::int32_t lastPoint;
        std::int32_t lastBlock;
    } const cases[] = {{250, 1}, {150, 0}, {350, 2}, {40, 0}};
    for (const auto& c : cases) {
        ResetModelReadingBuffers();
        gModelNumPts = c.lastPoint;
        gModelX.ensureElement(c.lastPoint);
        gModelPointRecs.ensureElement(c.lastPoint);
        gModelPointRecs.setFlags(2, kPointFromCoordinateFile | kPointMarkedByCoding);
        ExamineCoding(nullptr, nullptr, nullptr);
        // The outputs start empty, with room for the blocks half the points
        // take, which the features found fill without moving them.
        const auto room = static_cast<std::size_t>(c.lastBlock + 1) * 100;
        EXPECT_EQ(gModelLineFeatPts.lastBlock(), 0) << c.lastPoint;
        EXPECT_EQ(gModelPointFeats.lastBlock(), 0) << c.lastPoint;
        EXPECT_GE(gModelLineFeatPts.storage().capacity(), room) << c.lastPoint;
        EXPECT_GE(gModelPointFeats.storage().capacity(), room) << c.lastPoint;
        EXPECT_EQ(gModelLineFeatPtCount, 0);
        EXPECT_EQ(gModelPointRecs.flags(1) & kPointMarkedByCoding, kPointMarkedByCoding);
        EXPECT_EQ(gModelPointRecs.flags(2), kPointFromCoordinateFile);
    }
    EXPECT_EQ(coding.reads, 4);
    // No points: the layer table is rebuilt, no definitions read.
    ResetModelReadingBuffers();
    ExamineCoding(nullptr, nullptr, nullptr);
    EXPECT_EQ(coding.reads, 4);
    EXPECT_EQ(gLayerCount, 7);
    setFeatureCoding(nullptr);
}

TEST_F(Layers, LinkingCadEntitiesToTheirLineTypes) {
    ResetFeatureDefinitions();
    gLineFeatureDefs.resize(3);
    gLineFeatureCount = 2;
    // Definition 2 is the line type's own: the linking finds it there.
    gLineFeatureDefs[2].code = FixedText32("CAD_DASHED");
    gLineFeatureDefs[2].codeReference = FixedText32("CAD_DASHED");
    CadLineTypesDictionary lineTypes;
    auto dashed = std::make_shared<DWG_LineTypes>();
    dashed->Add_Linetype("DASHED", "", "A,.5,-.25");
    lineTypes.Add(GenerateLayerKey("DASHED"), dashed);
    CadEntityData entities;
    auto byLayer = std::make_shared<CAD_Layer_Data>();
    byLayer->Add_Entity("2F1", "LINE", "ByLayer", "KERB", -1, 0, 1, 0, 0, 0, 0, false);
    entities.Add("LINE2F1", byLayer);
    // No CAD layer table: the line type of the layer cannot be found; the
    // entity's own line type of another entity decides.
    auto own = std::make_shared<CAD_Layer_Data>();
    own->Add_Entity("2F2", "LINE", "dashed", "WALL", 255, 0, 2, 0, 0, 0, 0, false);
    entities.Add("LINE2F2", own);
    gLineFeatureDefs[2].colour = 77;
    // The line type has its definition already: nothing is appended.
    gLineFeatureDefs[2].code = gLineFeatureDefs[2].codeReference = FixedText32("CAD_DASHED");
    LinkCadFeatures(nullptr, &lineTypes, &entities);
    EXPECT_EQ(gLineFeatureCount, 2);
    EXPECT_EQ(byLayer->Index, 0);
    EXPECT_EQ(own->Index, 2);
    EXPECT_EQ(gLineFeatureDefs[2].colour, 255);
    EXPECT_EQ(gLineFeatureDefs[2].breakline, 2);
    // With a layer table: BYLAYER in any case takes the layer's line type;
    // a colour of -1 takes the layer's colour, or 0 when the layer is missing.
    StartCadLayerDictionary();
    gCadLayerDictionary->Add(GenerateLayerKey("KERB"), Kyr_Layers{"KERB", 4321, "dashed", true, 3});
    LinkCadFeatures(nullptr, &lineTypes, &entities);
    EXPECT_EQ(byLayer->Index, 2);
    EXPECT_EQ(gLineFeatureDefs[2].colour, 255);  // the later entity in order decides
    // An entity colour of -1 on a layer the table lacks: colour 0.
    own->Colour = -1;
    own->LayerKey = "GONE";
    LinkCadFeatures(nullptr, &lineTypes, &entities);
    EXPECT_EQ(gLineFeatureDefs[2].colour, 0);
    // Without a layer table such an entity leaves the colour as it was.
    gCadLayerDictionary.reset();
    gLineFeatureDefs[2].colour = 77;
    LinkCadFeatures(nullptr, &lineTypes, &entities);
    EXPECT_EQ(gLineFeatureDefs[2].colour, 77);
    // The BYLAYER entity alone takes its layer's colour; a layer whose own
    // colour is -1 gives 0.
    StartCadLayerDictionary();
    gCadLayerDictionary->Add(GenerateLayerKey("KERB"), Kyr_Layers{"KERB", 4321, "dashed", true, 3});
    CadEntityData alone;
    alone.Add("LINE2F1", byLayer);
    LinkCadFeatures(nullptr, &lineTypes, &alone);
    EXPECT_EQ(gLineFeatureDefs[2].colour, 4321);
    gCadLayerDictionary->Add(GenerateLayerKey("FENCE"), Kyr_Layers{"FENCE", -1, "dashed", true, 3});
    byLayer->LayerKey = GenerateLayerKey("FENCE");
    LinkCadFeatures(nullptr, &lineTypes, &alone);
    EXPECT_EQ(gLineFeatureDefs[2].colour, 0);
    // An entity drawn black (colour 0) keeps black, whatever its layer's colour.
    byLayer->LayerKey = GenerateLayerKey("KERB");
    byLayer->Colour = 0;
    gLineFeatureDefs[2].colour = 77;
    LinkCadFeatures(nullptr, &lineTypes, &alone);
    EXPECT_EQ(gLineFeatureDefs[2].colour, 0);
    // Without the entities, or without the line types, no entity is linked.
    gLineFeatureDefs[2].colour = 77;
    LinkCadFeatures(nullptr, &lineTypes, nullptr);
    byLayer->Index = 0;
    LinkCadFeatures(nullptr, nullptr, &alone);
    EXPECT_EQ(byLayer->Index, 0);
    EXPECT_EQ(gLineFeatureDefs[2].colour, 77);
}

TEST_F(Layers, WhetherALineIsDrawn) {
    ResetFeatureDefinitions();
    gLineFeatureDefs.resize(2);
    gLineFeatureDefs[1].layerIndex = 5;
    gLineFeatureCount = 1;
    LineFeatureRecord line;
    line.lineDefIndex = 1;
    std::vector<std::int16_t> flags(10, 0);
    EXPECT_TRUE(ReturnLineIndex(line, nullptr, flags));
    flags[5] = -1;
    EXPECT_FALSE(ReturnLineIndex(line, nullptr, flags));
    // With a CAD layer table, only a layer of that index that is visible.
    StartCadLayerDictionary();
    EXPECT_FALSE(ReturnLineIndex(line, nullptr, flags));
    gCadLayerDictionary->Add("K", Kyr_Layers{"K", 0, "", true, 5});
    EXPECT_TRUE(ReturnLineIndex(line, nullptr, flags));
    // A CAD line: looked up as CAD_ + parts run together.
    CadEntityData entities;
    auto e = std::make_shared<CAD_Layer_Data>();
    e->Add_Entity("2F1", "LINE", "", "Hidden", 0, 0, 3, 0, 0, 0, 0, false);
    e->Index = 1;
    entities.Add("LINE2F1", e);
    gCadLayerDictionary->Add(GenerateLayerKey("Hidden"), Kyr_Layers{"Hidden", 0, "", false, 6});
    LineFeatureRecord cad;
    cad.lineDefIndex = -999;
    cad.undefinedCode = true;
    cad.codeSuffix = "CAD_LINE_2F1";
    EXPECT_FALSE(ReturnLineIndex(cad, &entities, flags));
    EXPECT_EQ(gLineFeatureDefs[1].breakline, 3);
    cad.codeSuffix = "CAD_LINE_999";
    EXPECT_FALSE(ReturnLineIndex(cad, &entities, flags));
}

// A line of a CAD line type is drawn by its entity's layer in the CAD layer
// table: hidden there, not drawn; absent from it, drawn; no table at all, not
// drawn. Whenever the table is there, the entity's break-line kind passes to
// the line type's definition. A surveyed line is drawn by the first layer of
// the table, in the table's order, that stands for its definition's layer.
TEST_F(Layers, WhichLinesTheCadLayerTableDraws) {
    struct Case {
        const char* what;
        bool table;             // a CAD layer table exists
        const char* kerbLayer;  // "" none, "shown" or "hidden": the entity's layer in it
        bool drawn;
        std::int16_t breakline;  // of definition 2 afterwards
    } const cases[] = {
        {"no table", false, "", false, 0},
        {"the entity's layer not in the table", true, "", true, 2},
        {"the entity's layer shown", true, "shown", true, 2},
        {"the entity's layer hidden", true, "hidden", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFeatureDefinitions();
        gLineFeatureDefs.resize(3);
        gLineFeatureDefs[1].layerIndex = 5;
        gLineFeatureDefs[2].layerIndex = 6;
        gLineFeatureCount = 2;
        gCadLayerDictionary.reset();
        if (c.table) {
            StartCadLayerDictionary();
            // Another layer of the drawing, of the same index, comes first.
            gCadLayerDictionary->Add(GenerateLayerKey("Fence"), Kyr_Layers{"Fence", 0, "", false, 6});
            if (*c.kerbLayer)
                gCadLayerDictionary->Add(GenerateLayerKey("Kerb"),
                                         Kyr_Layers{"Kerb", 0, "", std::string(c.kerbLayer) == "shown", 6});
        }
        CadEntityData entities;
        auto kerb = std::make_shared<CAD_Layer_Data>();
        kerb->Add_Entity("1A", "LINE", "DASHED", "Kerb", 0, 0, 2, 0, 0, 0, 0, false);
        kerb->Index = 2;
        entities.Add("LINE1A", kerb);
        LineFeatureRecord line;
        line.lineDefIndex = -999;
        line.undefinedCode = true;
        line.codeSuffix = "CAD_LINE_1A";
        const std::vector<std::int16_t> hidden(10, 0);
        EXPECT_EQ(ReturnLineIndex(line, &entities, hidden), c.drawn);
        EXPECT_EQ(gLineFeatureDefs[2].breakline, c.breakline);
    }
    // A surveyed line of definition 1 (layer 5): the first layer of index 5
    // in the table's order decides.
    LineFeatureRecord kerbLine;
    kerbLine.lineDefIndex = 1;
    const std::vector<std::int16_t> hidden(10, 0);
    for (const bool shownFirst : {true, false}) {
        SCOPED_TRACE(shownFirst);
        gCadLayerDictionary.reset();
        StartCadLayerDictionary();
        gCadLayerDictionary->Add("A", Kyr_Layers{"A", 0, "", shownFirst, 5});
        gCadLayerDictionary->Add("B", Kyr_Layers{"B", 0, "", !shownFirst, 5});
        EXPECT_EQ(ReturnLineIndex(kerbLine, nullptr, hidden), shownFirst);
    }
    // Without a table, a surveyed line is drawn unless its layer is hidden,
    // layer 0 ("Text") as any other; one of a definition the table does not
    // hold is not drawn.
    gCadLayerDictionary.reset();
    struct Row {
        std::int16_t definition, layer;
        bool layerHidden, drawn;
    } const rows[] = {
        {1, 0, true, false},
        {1, 0, false, true},
        {2, 6, true, false},
        {2, 6, false, true},
        {3, 6, false, false},  // definitions 1 and 2 only
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.definition) + " on layer " + std::to_string(r.layer));
        gLineFeatureDefs[1].layerIndex = r.layer;
        std::vector<std::int16_t> flags(10, 0);
        flags[static_cast<std::size_t>(r.layer)] = r.layerHidden ? -1 : 0;
        LineFeatureRecord line;
        line.lineDefIndex = r.definition;
        EXPECT_EQ(ReturnLineIndex(line, nullptr, flags), r.drawn);
    }
}

TEST_F(Layers, LinkingAppendsDefinitionsForBlocksAndLineTypesSortsAndLinksThem) {
    ResetFeatureDefinitions();
    struct Coding : FeatureCoding {
        int sorts = 0;
        std::vector<std::string> graphics;
        void SortFeatureDefs() override { ++sorts; }
        CadGraphicTable graphicTable() override {
            return CadGraphicTable{[this](std::string_view n) {
                                       return std::find(graphics.begin(), graphics.end(), n) != graphics.end();
                                   },
                                   [this](const std::string& n, const std::vector<CadSegmentRow>&) {
                                       graphics.push_back(n);
                                   }};
        }
    } coding;
    setFeatureCoding(&coding);
    CadBlocks blocks;
    auto tree = std::make_shared<DWG_Block_Module>();
    tree->Entity_Name("TREE");
    blocks.Add("TREE", tree);
    CadLineTypesDictionary lineTypes;
    auto dashed = std::make_shared<DWG_LineTypes>();
    dashed->Add_Linetype("DASHED", "", "A,.5,-.25");
    lineTypes.Add(GenerateLayerKey("DASHED"), dashed);
    CadEntityData entities;
    auto line = std::make_shared<CAD_Layer_Data>();
    line->Add_Entity("2F1", "LINE", "DASHED", "KERB", 33, 0, 2, 0, 0, 0, 0, false);
    entities.Add("LINE2F1", line);
    LinkCadFeatures(&blocks, &lineTypes, &entities);
    EXPECT_EQ(coding.sorts, 1);
    ASSERT_EQ(gPointFeatureCount, 1);
    EXPECT_EQ(gPointFeatureDefs[1].code, FixedText32("CAD_TREE"));
    EXPECT_EQ(tree->Index, 1);
    ASSERT_EQ(gLineFeatureCount, 1);
    EXPECT_EQ(gLineFeatureDefs[1].code, FixedText32("CAD_DASHED"));
    EXPECT_EQ(dashed->Index, 1);
    EXPECT_EQ(coding.graphics, std::vector<std::string>{"CAD_DASHED"});
    // The entity is linked to the new definition, which takes its colour.
    EXPECT_EQ(line->Index, 1);
    EXPECT_EQ(gLineFeatureDefs[1].colour, 33);
    EXPECT_EQ(gLineFeatureDefs[1].breakline, 2);
    // Linking again appends nothing, and the sort runs again.
    LinkCadFeatures(&blocks, &lineTypes, &entities);
    EXPECT_EQ(gPointFeatureCount, 1);
    EXPECT_EQ(gLineFeatureCount, 1);
    EXPECT_EQ(coding.sorts, 2);
    setFeatureCoding(nullptr);
}
