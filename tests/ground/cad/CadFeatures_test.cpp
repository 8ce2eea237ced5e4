#include "ground/cad/CadFeatures.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

#include "ground/cad/CadKeys.h"
#include "ground/cad/CadSideFile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;

namespace {

using ground::FixedText32;
using ground::LineFeatureDef;
using ground::PointFeatureDef;

template <class Def>
std::vector<Def> Defs(std::initializer_list<const char*> codes, std::int16_t& count) {
    std::vector<Def> defs(1);
    for (const char* c : codes) {
        Def d;
        d.code = FixedText32(c);
        d.codeReference = FixedText32(c);
        d.use = true;
        defs.push_back(d);
    }
    count = static_cast<std::int16_t>(defs.size() - 1);
    return defs;
}

ground::LineFeatureRecord RecordCadFeatures(std::int16_t def, const char* code, bool cad) {
    ground::LineFeatureRecord r;
    r.lineDefIndex = def;
    r.codeSuffix = code;
    r.undefinedCode = cad;
    return r;
}

std::shared_ptr<DWG_Block_Module> Block(const char* name) {
    auto b = std::make_shared<DWG_Block_Module>();
    b->Entity_Name(name);
    return b;
}

std::shared_ptr<DWG_LineTypes> LineType(const char* name, const char* data) {
    auto lt = std::make_shared<DWG_LineTypes>();
    lt->Add_Linetype(name, "", data);
    return lt;
}

std::shared_ptr<CAD_Layer_Data> Entity(const char* kind, const char* handle, const char* layer, const char* lineType,
                                       std::int32_t colour, std::int16_t brk) {
    auto e = std::make_shared<CAD_Layer_Data>();
    e->Add_Entity(handle, kind, lineType, layer, colour, 0, brk, 0, 0, 0, 0, false);
    return e;
}

class CadFeatures : public testing::Test {
protected:
    void SetUp() override { gCadLayerDictionary.reset(); }
    void TearDown() override { gCadLayerDictionary.reset(); }
};

}  // namespace

TEST_F(CadFeatures, BlocksBecomePointDefinitionsOnce) {
    CadBlocks blocks;
    blocks.Add("TREE", Block("TREE"));
    blocks.Add("LAMP", Block("LAMP"));
    std::int16_t count = 0;
    std::vector<PointFeatureDef> defs = Defs<PointFeatureDef>({"MH", "GULLY"}, count);
    EXPECT_TRUE(AddBlocksToPointFeatures(defs, count, &blocks));
    ASSERT_EQ(count, 4);
    EXPECT_EQ(defs[3].code, FixedText32("CAD_TREE"));
    EXPECT_EQ(defs[3].codeReference, FixedText32("CAD_TREE"));
    EXPECT_TRUE(defs[3].use);
    EXPECT_TRUE(defs[3].cadBlock);
    EXPECT_EQ(defs[4].code, FixedText32("CAD_LAMP"));
    EXPECT_EQ(defs[4].colour, 0);
    EXPECT_EQ(defs.size(), 153u);  // grown by 150 when full
    // Examining the model again appends nothing more.
    EXPECT_FALSE(AddBlocksToPointFeatures(defs, count, &blocks));
    EXPECT_EQ(count, 4);
    UpdatePointPointers(defs, count, &blocks);
    EXPECT_EQ(blocks.Find("TREE")->get()->Index, 3);
    EXPECT_EQ(blocks.Find("LAMP")->get()->Index, 4);
    EXPECT_FALSE(AddBlocksToPointFeatures(defs, count, nullptr));
}

TEST_F(CadFeatures, AProjectFeatureOfTheBlocksNameKeepsItsOwn) {
    CadBlocks blocks;
    blocks.Add("TREE", Block("TREE"));
    blocks.Add("LAMP", Block("LAMP"));
    std::int16_t count = 0;
    std::vector<PointFeatureDef> defs = Defs<PointFeatureDef>({"tree "}, count);
    EXPECT_TRUE(AddBlocksToPointFeatures(defs, count, &blocks));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(defs[2].code, FixedText32("CAD_LAMP"));
    UpdatePointPointers(defs, count, &blocks);
    EXPECT_EQ(blocks.Find("TREE")->get()->Index, 0);
    EXPECT_EQ(blocks.Find("LAMP")->get()->Index, 2);
}

TEST_F(CadFeatures, LineTypesBecomeLineDefinitionsAndGraphics) {
    CadLineTypesDictionary lineTypes;
    lineTypes.Add("DASHED", LineType("DASHED", "A,.5,-.25"));
    lineTypes.Add("GAS", LineType("GAS", "A,.5,-.2,[\"GAS\",ltypeshp.shx],-.25"));
    std::int16_t count = 0;
    std::vector<LineFeatureDef> defs = Defs<LineFeatureDef>({"KERB"}, count);
    EXPECT_TRUE(AddLineTypesToLineFeatures(defs, count, &lineTypes));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(defs[2].code, FixedText32("CAD_DASHED"));
    EXPECT_EQ(defs[2].breakline, 1);
    EXPECT_TRUE(defs[3].cadLine);
    EXPECT_FALSE(AddLineTypesToLineFeatures(defs, count, &lineTypes));
    EXPECT_EQ(count, 3);

    std::map<std::string, std::vector<CadSegmentRow>> graphics{{"-SOLID", {}}};
    CadGraphicTable table{[&](std::string_view n) { return graphics.count(std::string(n)) > 0; },
                          [&](const std::string& n, const std::vector<CadSegmentRow>& rows) { graphics[n] = rows; }};
    UpdateLinePointers(defs, count, &lineTypes, table);
    EXPECT_EQ(lineTypes.Find("DASHED")->get()->Index, 2);
    EXPECT_EQ(lineTypes.Find("GAS")->get()->Index, 3);
    ASSERT_EQ(graphics.count("CAD_DASHED"), 1u);
    EXPECT_EQ(graphics["CAD_DASHED"].size(), 2u);
    EXPECT_FLOAT_EQ(graphics["CAD_DASHED"][1][0], 0.75f);
    ASSERT_EQ(graphics.count("CAD_GAS"), 1u);  // shapes: a graphic with no rows
    EXPECT_TRUE(graphics["CAD_GAS"].empty());
    graphics["CAD_DASHED"].clear();
    UpdateLinePointers(defs, count, &lineTypes, table);
    EXPECT_TRUE(graphics["CAD_DASHED"].empty());  // an existing graphic is kept

    // A drawing with a single line type gets its definition too.
    CadLineTypesDictionary one;
    one.Add("HEDGE", LineType("HEDGE", "A,1,-.5"));
    std::int16_t oneCount = 0;
    std::vector<LineFeatureDef> oneDefs = Defs<LineFeatureDef>({"KERB"}, oneCount);
    EXPECT_TRUE(AddLineTypesToLineFeatures(oneDefs, oneCount, &one));
    ASSERT_EQ(oneCount, 2);
    EXPECT_EQ(oneDefs[2].code, FixedText32("CAD_HEDGE"));
    // No line types and no layer table: nothing to add.
    EXPECT_FALSE(AddLineTypesToLineFeatures(oneDefs, oneCount, nullptr));
    EXPECT_EQ(oneCount, 2);
}

// A project without feature definitions of its own: the drawing's blocks
// and line types become definitions 1 and 2, and each links to its own.
TEST_F(CadFeatures, WithoutProjectDefinitionsTheFirstCadDefinitionIsNumberOne) {
    CadBlocks blocks;
    blocks.Add("TREE", Block("TREE"));
    blocks.Add("LAMP", Block("LAMP"));
    std::int16_t pointCount = 0;
    std::vector<PointFeatureDef> points = Defs<PointFeatureDef>({}, pointCount);
    EXPECT_TRUE(AddBlocksToPointFeatures(points, pointCount, &blocks));
    ASSERT_EQ(pointCount, 2);
    EXPECT_EQ(points[1].code, FixedText32("CAD_TREE"));
    UpdatePointPointers(points, pointCount, &blocks);
    EXPECT_EQ(blocks.Find("TREE")->get()->Index, 1);
    EXPECT_EQ(blocks.Find("LAMP")->get()->Index, 2);

    CadLineTypesDictionary lineTypes;
    lineTypes.Add("DASHED", LineType("DASHED", "A,2,-1"));
    lineTypes.Add("HIDDEN", LineType("HIDDEN", "A,.25,-.125"));
    std::int16_t lineCount = 0;
    std::vector<LineFeatureDef> lines = Defs<LineFeatureDef>({}, lineCount);
    EXPECT_TRUE(AddLineTypesToLineFeatures(lines, lineCount, &lineTypes));
    ASSERT_EQ(lineCount, 2);
    EXPECT_EQ(lines[1].code, FixedText32("CAD_DASHED"));
    std::map<std::string, std::vector<CadSegmentRow>> graphics;
    CadGraphicTable table{[&](std::string_view n) { return graphics.count(std::string(n)) > 0; },
                          [&](const std::string& n, const std::vector<CadSegmentRow>& rows) { graphics[n] = rows; }};
    UpdateLinePointers(lines, lineCount, &lineTypes, table);
    EXPECT_EQ(lineTypes.Find("DASHED")->get()->Index, 1);
    EXPECT_EQ(lineTypes.Find("HIDDEN")->get()->Index, 2);
    ASSERT_EQ(graphics.count("CAD_DASHED"), 1u);
    ASSERT_EQ(graphics["CAD_DASHED"].size(), 2u);  // 0 to 2, and the tick at 3 that closes the 1 m gap
    EXPECT_FLOAT_EQ(graphics["CAD_DASHED"][0][2], 2.0f);
    EXPECT_FLOAT_EQ(graphics["CAD_DASHED"][1][0], 3.0f);
}

// Codes are 32-character fields: two line types whose "CAD_" names agree
// in their first 32 characters ("CAD_" and 28 of the 30 letters of
// BOUNDARY_FENCE_POST_AND_WIRE_A / _B) share one definition, while each
// keeps a graphic under its full name.
TEST_F(CadFeatures, LongLineTypeNamesShareTheirCutDefinition) {
    CadLineTypesDictionary lineTypes;
    lineTypes.Add("BOUNDARY_FENCE_POST_AND_WIRE_A", LineType("BOUNDARY_FENCE_POST_AND_WIRE_A", "A,1,-.5"));
    lineTypes.Add("BOUNDARY_FENCE_POST_AND_WIRE_B", LineType("BOUNDARY_FENCE_POST_AND_WIRE_B", "A,2,-.5"));
    std::int16_t count = 0;
    std::vector<LineFeatureDef> defs = Defs<LineFeatureDef>({"KERB"}, count);
    EXPECT_TRUE(AddLineTypesToLineFeatures(defs, count, &lineTypes));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(defs[2].code, FixedText32("CAD_BOUNDARY_FENCE_POST_AND_WIRE"));
    std::map<std::string, std::vector<CadSegmentRow>> graphics;
    CadGraphicTable table{[&](std::string_view n) { return graphics.count(std::string(n)) > 0; },
                          [&](const std::string& n, const std::vector<CadSegmentRow>& rows) { graphics[n] = rows; }};
    UpdateLinePointers(defs, count, &lineTypes, table);
    EXPECT_EQ(lineTypes.Find("BOUNDARY_FENCE_POST_AND_WIRE_A")->get()->Index, 2);
    EXPECT_EQ(lineTypes.Find("BOUNDARY_FENCE_POST_AND_WIRE_B")->get()->Index, 2);
    EXPECT_EQ(graphics.count("CAD_BOUNDARY_FENCE_POST_AND_WIRE_A"), 1u);
    EXPECT_EQ(graphics.count("CAD_BOUNDARY_FENCE_POST_AND_WIRE_B"), 1u);
}

// Only definitions 1 to the count are searched: a record left beyond the
// count (the arrays grow in steps and keep what they held) links nothing.
TEST_F(CadFeatures, DefinitionsBeyondTheCountAreNotLinked) {
    CadLineTypesDictionary lineTypes;
    lineTypes.Add("DASHED", LineType("DASHED", "A,.5,-.25"));
    std::int16_t count = 0;
    std::vector<LineFeatureDef> defs = Defs<LineFeatureDef>({"KERB", "CAD_DASHED"}, count);
    count = 1;
    std::map<std::string, std::vector<CadSegmentRow>> graphics;
    CadGraphicTable table{[&](std::string_view n) { return graphics.count(std::string(n)) > 0; },
                          [&](const std::string& n, const std::vector<CadSegmentRow>& rows) { graphics[n] = rows; }};
    UpdateLinePointers(defs, count, &lineTypes, table);
    EXPECT_EQ(lineTypes.Find("DASHED")->get()->Index, 0);
    EXPECT_TRUE(graphics.empty());
}

TEST_F(CadFeatures, LayerLineTypesGetDefinitionsToo) {
    StartCadLayerDictionary();
    Kyr_Layers kerb;
    kerb.Name = "Kerb";
    kerb.LineType = "Dashed";
    gCadLayerDictionary->Add("KERB", kerb);
    CadLineTypesDictionary lineTypes;
    lineTypes.Add("DASHED", LineType("DASHED", "A,.5,-.25"));
    std::int16_t count = 0;
    std::vector<LineFeatureDef> defs = Defs<LineFeatureDef>({}, count);
    EXPECT_TRUE(AddLineTypesToLineFeatures(defs, count, &lineTypes));
    EXPECT_EQ(count, 1);  // the layer's Dashed is CAD_DASHED, without regard to case
    Kyr_Layers fence;
    fence.Name = "Fence";
    fence.LineType = "Fence";
    gCadLayerDictionary->Add("FENCE", fence);
    EXPECT_TRUE(AddLineTypesToLineFeatures(defs, count, &lineTypes));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(defs[2].code, FixedText32("CAD_Fence"));
}

TEST_F(CadFeatures, CodesResolveToBlocksAndLineTypes) {
    CadBlocks blocks;
    blocks.Add("TREE", Block("TREE"));
    blocks.Add(GenerateLayerKey("TREE-1"), Block("TREE-1"));
    blocks.Find("TREE")->get()->Index = 7;
    blocks.Find("TREE1")->get()->Index = 8;
    blocks.Add("BUSH", Block("BUSH"));
    blocks.Find("BUSH")->get()->Index = 1;  // the first point feature
    CadLineTypesDictionary lineTypes;
    lineTypes.Add(CadLineTypeKey("dashed"), LineType("dashed", "A,.5,-.25"));
    lineTypes.Add("UNLINKED", LineType("UNLINKED", "A,1"));
    lineTypes.Find("DASHED")->get()->Index = 2;
    lineTypes.Add("HEDGE", LineType("HEDGE", "A,1,-.5"));
    lineTypes.Find("HEDGE")->get()->Index = 1;  // the first line definition
    lineTypes.Add("FENCE", LineType("FENCE", "A,2,-1"));
    lineTypes.Find("FENCE")->get()->Index = 4;  // a spare slot beyond the count
    CadEntityData data;
    data.Add("LINE2F5", Entity("LINE", "2F5", "Boundary", "HEDGE", 3, 1));
    data.Add("LINE2F6", Entity("LINE", "2F6", "Boundary", "FENCE", 5, 1));
    data.Add("LINE2F1", Entity("LINE", "2F1", "Kerb", "Dashed", 255, 2));
    data.Add("LINE2F2", Entity("LINE", "2F2", "Kerb", "BYLAYER", -1, 1));
    data.Add("LINE2F3", Entity("LINE", "2F3", "Kerb", "unlinked", -1, 1));
    data.Add("LINE2F4", Entity("LINE", "2F4", "Kerb", "DASHED", -1, 3));
    std::int16_t count = 0;
    std::vector<LineFeatureDef> lineDefs = Defs<LineFeatureDef>({"KERB", "CAD_dashed"}, count);
    lineDefs.resize(6);  // room beyond the count, as the definitions grow
    std::vector<PointFeatureDef> pointDefs(1);
    bool isPoint = false;
    std::string name;
    struct Case {
        const char* code;
        std::int16_t index;
        bool point;
        const char* name;
    } cases[] = {
        {"CAD_TREE_12", 7, true, "CAD_TREE_12"},
        {"cad_tree_12", 7, true, "cad_tree_12"},
        {"CAD_TREE-1_12", 8, true, "CAD_TREE-1_12"},   // the block TREE-1, kept as TREE1
        {"CAD_BUSH_3", 1, true, "CAD_BUSH_3"},
        {"CAD_LINE_2F1", 2, false, "CAD_dashed"},      // a line type found whatever its case
        {"CAD_LINE_2F2", 0, false, "CAD_LINE_2F2"},    // BYLAYER, no layer, no such line type
        {"CAD_LINE_2F3", 0, false, "CAD_UNLINKED"},    // not linked yet
        {"CAD_ARC_99", 0, false, "CAD_ARC_99"},
        {"CAD_LINE_2F5", 1, false, "CAD_HEDGE"},       // linked to definition 1
        {"CAD_LINE_2F6", 4, false, "CAD_FENCE"},       // linked beyond the count: no style taken
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckCADFeat(c.code, lineDefs, count, pointDefs, 0, isPoint, name, &blocks, &lineTypes, &data),
                  c.index)
            << c.code;
        EXPECT_EQ(isPoint, c.point) << c.code;
        EXPECT_EQ(name, c.name) << c.code;
    }
    EXPECT_EQ(lineDefs[1].colour, 3);  // the hedge's colour on definition 1
    EXPECT_EQ(lineDefs[4].colour, 0);  // the spare slot is left alone
    EXPECT_EQ(lineDefs[4].breakline, 0);
    // The entity's colour and breakline kind went to line definition 2.
    EXPECT_EQ(data.Find("LINE2F1")->get()->Index, 2);
    EXPECT_EQ(lineDefs[2].colour, 255);
    EXPECT_EQ(lineDefs[2].breakline, 2);
    // By layer, without a layer table, the colour stays as it was.
    lineDefs[2].colour = 99;
    EXPECT_EQ(CheckCADFeat("CAD_LINE_2F4", lineDefs, count, pointDefs, 0, isPoint, name, &blocks, &lineTypes, &data), 2);
    EXPECT_EQ(lineDefs[2].colour, 99);
    EXPECT_EQ(lineDefs[2].breakline, 3);
    // With an empty layer table a by-layer colour is 0.
    StartCadLayerDictionary();
    EXPECT_EQ(CheckCADFeat("CAD_LINE_2F4", lineDefs, count, pointDefs, 0, isPoint, name, &blocks, &lineTypes, &data), 2);
    EXPECT_EQ(lineDefs[2].colour, 0);
    // The layer table gives a by-layer line type and colour.
    Kyr_Layers kerb;
    kerb.Name = "Kerb";
    kerb.LineType = "Dashed";
    kerb.Colour = -1;
    gCadLayerDictionary->Add("KERB", kerb);
    lineDefs[2].colour = 99;
    EXPECT_EQ(CheckCADFeat("CAD_LINE_2F2", lineDefs, count, pointDefs, 0, isPoint, name, &blocks, &lineTypes, &data), 2);
    EXPECT_EQ(lineDefs[2].colour, 0);  // -1 read as 0
    EXPECT_EQ(CheckCADFeat("CAD_LINE_2F1", lineDefs, count, pointDefs, 0, isPoint, name, nullptr, nullptr, &data), 0);
    // Without entity data a line code is not resolved.
    EXPECT_EQ(CheckCADFeat("CAD_LINE_2F1", lineDefs, count, pointDefs, 0, isPoint, name, &blocks, &lineTypes, nullptr), 0);
    EXPECT_EQ(name, "CAD_LINE_2F1");
}

TEST_F(CadFeatures, DrawingStyleOfCadLines) {
    CadEntityData data;
    data.Add("LINE2F1", Entity("LINE", "2F1", "Kerb", "DASHED", 255, 2));
    data.Add("LINE2F2", Entity("LINE", "2F2", "Kerb", "DASHED", -1, 4));
    data.Find("LINE2F1")->get()->Index = 2;
    data.Find("LINE2F2")->get()->Index = 2;
    std::int16_t count = 0;
    std::vector<LineFeatureDef> defs = Defs<LineFeatureDef>({"KERB", "CAD_DASHED"}, count);
    ground::LineFeatureRecord cad = RecordCadFeatures(-999, "CAD_LINE_2F1", true);
    EXPECT_EQ(ApplyCadLayerStyle(defs, cad, &data), 2);
    EXPECT_EQ(defs[2].colour, 255);
    EXPECT_EQ(defs[2].breakline, 2);
    EXPECT_EQ(cad.breakline, 2);
    EXPECT_TRUE(cad.undefinedCode);
    // The definition holds the values of the element handled last.
    ground::LineFeatureRecord byLayer = RecordCadFeatures(-999, "cad_line_2f2", true);
    StartCadLayerDictionary();
    Kyr_Layers kerb;
    kerb.Colour = -1;
    gCadLayerDictionary->Add("KERB", kerb);
    EXPECT_EQ(ApplyCadLayerStyle(defs, byLayer, &data), 2);
    EXPECT_EQ(defs[2].colour, -1);  // the layer's colour, -1 included
    EXPECT_EQ(defs[2].breakline, 4);
    // Unknown entity: 0; an ordinary line: its own definition, the CAD mark cleared.
    ground::LineFeatureRecord missing = RecordCadFeatures(-999, "CAD_LINE_777", true);
    EXPECT_EQ(ApplyCadLayerStyle(defs, missing, &data), 0);
    ground::LineFeatureRecord noData = RecordCadFeatures(-999, "CAD_LINE_2F1", true);
    EXPECT_EQ(ApplyCadLayerStyle(defs, noData, nullptr), 0);  // no entity data: not resolved
    ground::LineFeatureRecord plain = RecordCadFeatures(1, "KERB", true);
    EXPECT_EQ(ApplyCadLayerStyle(defs, plain, &data), 1);
    EXPECT_FALSE(plain.undefinedCode);
    // Definition 0 is no CAD line either, whatever its code says.
    ground::LineFeatureRecord none = RecordCadFeatures(0, "CAD_LINE_2F1", true);
    none.breakline = 7;
    EXPECT_EQ(ApplyCadLayerStyle(defs, none, &data), 0);
    EXPECT_FALSE(none.undefinedCode);
    EXPECT_EQ(none.breakline, 7);
    // Colour 0 (by block) is the element's own, not its layer's; an element
    // of definition 1 styles definition 1.
    data.Add("LINE2F7", Entity("LINE", "2F7", "Kerb", "CONTINUOUS", 0, 1));
    data.Find("LINE2F7")->get()->Index = 1;
    defs[1].colour = 99;
    ground::LineFeatureRecord byBlock = RecordCadFeatures(-999, "CAD_LINE_2F7", true);
    EXPECT_EQ(ApplyCadLayerStyle(defs, byBlock, &data), 1);
    EXPECT_EQ(defs[1].colour, 0);
    EXPECT_EQ(defs[1].breakline, 1);
    // An element not linked to a definition yet (index 0) styles none.
    data.Add("LINE2F8", Entity("LINE", "2F8", "Kerb", "HIDDEN", 6, 2));
    ground::LineFeatureRecord unlinked = RecordCadFeatures(-999, "CAD_LINE_2F8", true);
    EXPECT_EQ(ApplyCadLayerStyle(defs, unlinked, &data), 0);
    EXPECT_EQ(defs[0].colour, 0);
    EXPECT_EQ(unlinked.breakline, 2);
    // The break flag alone writes no definition.
    defs[2].breakline = 9;
    ground::LineFeatureRecord brk = RecordCadFeatures(-999, "CAD_LINE_2F1", true);
    EXPECT_EQ(SetCadLineBreakFlag(brk, &data), 2);
    EXPECT_EQ(brk.breakline, 2);
    EXPECT_EQ(defs[2].breakline, 9);
    EXPECT_EQ(SetCadLineBreakFlag(brk, nullptr), 0);
    ground::LineFeatureRecord other = RecordCadFeatures(-2, "X", true);
    EXPECT_EQ(SetCadLineBreakFlag(other, &data), 0);  // below 0 and CAD: looked up, not found
    EXPECT_TRUE(other.undefinedCode);
    ground::LineFeatureRecord kerbLine = RecordCadFeatures(1, "KERB", true);
    EXPECT_EQ(SetCadLineBreakFlag(kerbLine, &data), 1);  // an ordinary line: its own, the CAD mark cleared
    EXPECT_FALSE(kerbLine.undefinedCode);
    // Definition 0 is not below 0: the line is no CAD line, even with the
    // code of an entity the side file holds.
    ground::LineFeatureRecord atZero = RecordCadFeatures(0, "CAD_LINE_2F1", true);
    atZero.breakline = 7;
    EXPECT_EQ(SetCadLineBreakFlag(atZero, &data), 0);
    EXPECT_FALSE(atZero.undefinedCode);
    EXPECT_EQ(atZero.breakline, 7);
}

TEST_F(CadFeatures, TheSiteSideFileLinksEnd2End) {
    test::TempDir dir;
    std::string path = dir.file("site.CAD");
    std::filesystem::copy_file(test::fixturePath("cad/site.CAD"), path);
    ScriptedUi ui;
    UiOverride guard(ui);
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbOK);
    CadBlocks blocks;
    CadLineTypesDictionary lineTypes;
    CadEntityData data;
    ReadCadDictionariesFromXml(path, blocks, lineTypes, data);
    std::int16_t pointCount = 0, lineCount = 0;
    std::vector<PointFeatureDef> pointDefs = Defs<PointFeatureDef>({"MH"}, pointCount);
    std::vector<LineFeatureDef> lineDefs = Defs<LineFeatureDef>({"KERB"}, lineCount);
    bool points = AddBlocksToPointFeatures(pointDefs, pointCount, &blocks);
    bool lines = AddLineTypesToLineFeatures(lineDefs, lineCount, &lineTypes);
    EXPECT_TRUE(points);
    EXPECT_TRUE(lines);
    UpdatePointPointers(pointDefs, pointCount, &blocks);
    std::map<std::string, std::vector<CadSegmentRow>> graphics;
    CadGraphicTable table{[&](std::string_view n) { return graphics.count(std::string(n)) > 0; },
                          [&](const std::string& n, const std::vector<CadSegmentRow>& rows) { graphics[n] = rows; }};
    UpdateLinePointers(lineDefs, lineCount, &lineTypes, table);
    EXPECT_EQ(pointCount, 6);  // MH and five blocks
    EXPECT_EQ(lineCount, 5);   // KERB and four line types
    bool isPoint = false;
    std::string name;
    EXPECT_GT(CheckCADFeat("CAD_Tree 1_3", lineDefs, lineCount, pointDefs, pointCount, isPoint, name, &blocks,
                           &lineTypes, &data),
              0);
    EXPECT_TRUE(isPoint);
    std::int16_t kerb = CheckCADFeat("CAD_LINE_2F1", lineDefs, lineCount, pointDefs, pointCount, isPoint, name,
                                     &blocks, &lineTypes, &data);
    EXPECT_EQ(kerb, lineTypes.Find("DASHED")->get()->Index);
    EXPECT_EQ(lineDefs[static_cast<std::size_t>(kerb)].colour, 255);
    EXPECT_EQ(lineDefs[static_cast<std::size_t>(kerb)].breakline, 2);
    EXPECT_EQ(graphics.size(), 4u);
}
