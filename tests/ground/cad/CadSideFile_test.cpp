#include "ground/cad/CadSideFile.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "ground/cad/CadKeys.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;

namespace {

class CadSideFile : public testing::Test {
protected:
    void SetUp() override { ReleaseCadSideFileCache(); }
    void TearDown() override { ReleaseCadSideFileCache(); }

    std::string write(const std::string& name, const std::string& xml) {
        std::string path = dir.file(name);
        test::writeFileBytes(path, xml);
        return path;
    }
    std::string site() {
        std::string path = dir.file("site.CAD");
        std::filesystem::copy_file(test::fixturePath("cad/site.CAD"), path);
        return path;
    }

    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    CadBlocks blocks;
    CadLineTypesDictionary lineTypes;
    CadEntityData data;
};

std::string Doc(const std::string& body) { return "<?xml version=\"1.0\"?>\n<CadData>\n" + body + "</CadData>\n"; }

}  // namespace

TEST_F(CadSideFile, NoSideFileGivesEmptyDictionariesWithoutAWord) {
    blocks.Add("OLD", std::make_shared<DWG_Block_Module>());
    ReadBlocksFromXml(dir.file("missing.CAD"), blocks);
    ReadLineTypesFromXml(dir.file("missing.CAD"), lineTypes);
    ReadDataFromXml(dir.file("missing.CAD"), data);
    EXPECT_EQ(blocks.Count(), 0);
    EXPECT_EQ(lineTypes.Count(), 0);
    EXPECT_EQ(data.Count(), 0);
    EXPECT_TRUE(ui.boxes().empty());
    // Nor is anything left over from the side file read before, by the
    // readers one by one or together.
    for (bool together : {false, true}) {
        ReadCadDictionariesFromXml(write("before.CAD", Doc("<Block Name=\"A\" Units=\"1\"/>\n"
                                                           "<CadLineType Name=\"DASHED\" Data=\"A,.5,-.25\"/>\n"
                                                           "<EntityData Handle=\"2F1\" KeyType=\"LINE\"/>\n")),
                                   blocks, lineTypes, data);
        ASSERT_GT(blocks.Count(), 0);
        ASSERT_GT(lineTypes.Count(), 0);
        ASSERT_GT(data.Count(), 0);
        if (together) {
            ReadCadDictionariesFromXml(dir.file("missing.CAD"), blocks, lineTypes, data);
        } else {
            ReadLineTypesFromXml(dir.file("missing.CAD"), lineTypes);
            ReadDataFromXml(dir.file("missing.CAD"), data);
        }
        if (together) {
            EXPECT_EQ(blocks.Count(), 0);
        }
        EXPECT_EQ(lineTypes.Count(), 0) << together;
        EXPECT_EQ(data.Count(), 0) << together;
    }
}

TEST_F(CadSideFile, BlocksOfTheSiteFile) {
    std::string path = site();
    ui.pushAnswer(vbOK);  // "TREE-1" and "tree 1" are the block "Tree 1"
    ReadBlocksFromXml(path, blocks);
    EXPECT_EQ(blocks.Keys(), (std::vector<std::string>{"TREE", "LAMP", "TREE1", "OAK", "MHCOVER"}));

    auto tree = Return_Block(&blocks, "tree");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Entity_Name(), "TREE");
    EXPECT_EQ(tree->Entity_Unit(), 1.0);
    EXPECT_EQ(tree->p_Count, 2);
    EXPECT_EQ(tree->Count_Circle, 1);
    EXPECT_EQ(tree->Count_line, 1);
    ASSERT_EQ(tree->Entities->Keys(), (std::vector<std::string>{"1A", "1B"}));
    const Mod_DWG& circle = *tree->Entities->Find("1A");
    EXPECT_EQ(circle.KeyType, "CIRCLE");
    EXPECT_EQ(circle.p_Colour, -1);
    EXPECT_EQ(circle.p_LayerName, "TREES");
    EXPECT_EQ(circle.p_Linetype, "BYLAYER");
    EXPECT_EQ(circle.p_Radius, 0.5);
    EXPECT_EQ(circle.p_X1, 0);  // no vertex lines: the centre attributes hold
    const Mod_DWG& line = *tree->Entities->Find("1B");
    EXPECT_EQ(line.p_Colour, 32768);
    EXPECT_EQ(line.p_LineWidth, 13);
    ASSERT_EQ(line.NoPoints, 2);
    EXPECT_EQ(line.X_Data(1), -0.5);
    EXPECT_EQ(line.X_Data(2), 0.5);

    // Units written before Name: attributes are read by name.
    auto lamp = Return_Block(&blocks, "LAMP");
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->Entity_Unit(), 0.001);
    EXPECT_EQ(lamp->Entities->Find("2C")->NoPoints, 5);

    // "Tree 1", "TREE-1" and "tree 1" have one key, TREE1: the first is
    // kept under every spelling, the other two are left out and reported.
    auto tree1 = Return_Block(&blocks, "Tree 1");
    ASSERT_TRUE(tree1);
    EXPECT_EQ(tree1->Entity_Name(), "TREE 1");
    const Mod_DWG& point = *tree1->Entities->Find("3D");
    EXPECT_EQ(point.p_X1, 0.25);
    EXPECT_EQ(point.p_Y1, 0.75);
    EXPECT_EQ(point.p_Z1, 12.5);
    EXPECT_EQ(point.NoPoints, 0);
    EXPECT_EQ(Return_Block(&blocks, "TREE1").get(), tree1.get());
    EXPECT_EQ(Return_Block(&blocks, "tree-1").get(), tree1.get());
    ASSERT_EQ(ui.boxes().size(), 1u);
    const std::string told = ui.boxes()[0].text;
    EXPECT_NE(told.find("\"TREE-1\" (line 36) has the name of \"Tree 1\" (line 25)"), std::string::npos) << told;
    EXPECT_NE(told.find("\"tree 1\" (line 37) has the name of \"Tree 1\" (line 25)"), std::string::npos) << told;
    EXPECT_NE(told.find(path), std::string::npos);
    EXPECT_NE(told.find("blocks are left out"), std::string::npos);

    // A block without entities stands for its points with one placeholder.
    auto cover = Return_Block(&blocks, "MH COVER");
    ASSERT_TRUE(cover);
    ASSERT_EQ(cover->Entities->Count(), 1);
    const Mod_DWG& dummy = *cover->Entities->Find("DUMMY");
    EXPECT_EQ(dummy.KeyType, "DUMMY");
    EXPECT_EQ(dummy.p_LayerName, "BYLAYER");
    EXPECT_EQ(Return_Block(&blocks, "NOSUCH"), nullptr);
    EXPECT_EQ(Return_Block(nullptr, "TREE"), nullptr);
}

TEST_F(CadSideFile, TextVerticesKeepTextsWithBlanks) {
    std::string path = site();
    ui.pushAnswer(vbOK);
    ReadBlocksFromXml(path, blocks);
    auto oak = Return_Block(&blocks, "Oak");
    ASSERT_TRUE(oak);
    const Mod_DWG& text = *oak->Entities->Find("4E");
    EXPECT_EQ(text.KeyType, "TEXT");
    EXPECT_EQ(text.p_Rotation, 0.5);
    ASSERT_EQ(text.NoPoints, 2);
    // The first line has no text, the second does: the list is still made.
    EXPECT_EQ(text.Text(1), "");
    EXPECT_EQ(text.Text(2), "Oak T12 girth 1.2m");
    EXPECT_EQ(text.Y_Data(2), 1.5);
}

TEST_F(CadSideFile, LineTypesOfTheSiteFile) {
    std::string path = site();
    ui.pushAnswer(vbOK);  // "dashed" collides with "DASHED"
    ReadLineTypesFromXml(path, lineTypes);
    EXPECT_EQ(lineTypes.Keys(), (std::vector<std::string>{"DASHED", "DOT2", "FENCE", "GAS"}));
    auto* dashed = lineTypes.Find(CadLineTypeKey("dashed"));
    ASSERT_TRUE(dashed);
    EXPECT_EQ((*dashed)->Name(), "DASHED");
    EXPECT_EQ((*dashed)->Desciption(), "__ __ __ __");
    EXPECT_TRUE((*dashed)->converted());
    EXPECT_FALSE((*lineTypes.Find("GAS"))->converted());  // shapes
    EXPECT_EQ((*lineTypes.Find("FENCE"))->Name(), "Fence");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("\"dashed\""), std::string::npos);
}

TEST_F(CadSideFile, EntityDataOfTheSiteFile) {
    std::string path = site();
    ReadDataFromXml(path, data);
    EXPECT_EQ(data.Keys(), (std::vector<std::string>{"LINE2F1", "POLYLINE2F2", "LINE2F2"}));
    auto kerb = Return_Enitiies_From_CAD("line2f1", &data);
    ASSERT_TRUE(kerb);
    EXPECT_EQ(kerb->LayerName, "Kerb-Line 2");  // the first of the key wins
    EXPECT_EQ(kerb->LayerKey, "KERBLINE2");
    EXPECT_EQ(kerb->LineType, "DASHED");
    EXPECT_EQ(kerb->LineWidth, 25);
    EXPECT_EQ(kerb->Colour, 255);
    EXPECT_EQ(kerb->Break, 2);
    EXPECT_EQ(kerb->minx, 412030.5);
    EXPECT_EQ(kerb->maxy, 286412);
    EXPECT_TRUE(kerb->HasExtents);
    EXPECT_EQ(kerb->Index, 0);
    auto fence = Return_Enitiies_From_CAD("POLYLINE2F2", &data);
    EXPECT_EQ(fence->Break, 1);  // no Breakline: 1
    EXPECT_EQ(fence->Colour, -1);
    EXPECT_FALSE(fence->HasExtents);
    EXPECT_FALSE(Return_Enitiies_From_CAD("LINE2F2", &data)->HasExtents);  // MinX 0 only
    EXPECT_EQ(Return_Enitiies_From_CAD("ARC1", &data), nullptr);
    EXPECT_EQ(Return_Enitiies_From_CAD("LINE2F1", nullptr), nullptr);
    EXPECT_TRUE(ui.boxes().empty());
    // One entity's data alone is found too.
    ReleaseCadSideFileCache();
    ReadDataFromXml(write("one.CAD", Doc("<EntityData Handle=\"2F1\" KeyType=\"LINE\" LayerName=\"KERB\"/>\n")), data);
    ASSERT_EQ(data.Count(), 1);
    ASSERT_TRUE(Return_Enitiies_From_CAD("LINE2F1", &data));
    EXPECT_EQ(Return_Enitiies_From_CAD("LINE2F1", &data)->LayerName, "KERB");
}

TEST_F(CadSideFile, TheThreeReadersParseTheFileOnce) {
    std::string path = site();
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbOK);
    std::size_t before = CadSideFileParseCount();
    ReadBlocksFromXml(path, blocks);
    ReadLineTypesFromXml(path, lineTypes);
    ReadDataFromXml(path, data);
    EXPECT_EQ(CadSideFileParseCount(), before + 1);
    EXPECT_EQ(blocks.Count(), 5);
    EXPECT_EQ(lineTypes.Count(), 4);
    EXPECT_EQ(data.Count(), 3);
    // A fourth read parses again.
    ReadDataFromXml(path, data);
    EXPECT_EQ(CadSideFileParseCount(), before + 2);
    EXPECT_EQ(data.Count(), 3);

    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbOK);
    ReadCadDictionariesFromXml(path, blocks, lineTypes, data);
    EXPECT_EQ(CadSideFileParseCount(), before + 3);
    EXPECT_EQ(blocks.Count(), 5);
    EXPECT_EQ(lineTypes.Count(), 4);
    EXPECT_EQ(data.Count(), 3);
}

TEST_F(CadSideFile, AChangedFileIsParsedAgain) {
    std::string path = write("a.CAD", Doc("<Block Name=\"A\" Units=\"1\"/>"));
    ReadBlocksFromXml(path, blocks);
    EXPECT_EQ(blocks.Keys(), std::vector<std::string>{"A"});
    write("a.CAD", Doc("<Block Name=\"B\" Units=\"1\"/><CadLineType Name=\"X\" Data=\"A,1\"/>"));
    // Force a different modification time even on coarse file systems.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
    ReadLineTypesFromXml(path, lineTypes);
    EXPECT_EQ(lineTypes.Keys(), std::vector<std::string>{"X"});
    ReadBlocksFromXml(path, blocks);
    EXPECT_EQ(blocks.Keys(), std::vector<std::string>{"B"});
}

TEST_F(CadSideFile, MalformedXmlIsReportedOnceNamingFileAndLine) {
    std::string path = write("bad.CAD", "<?xml version=\"1.0\"?>\n<CadData>\n  <Block Name=\"TREE\" Units=\"1\">\n"
                                        "    <LINE Handle=\"1\">\n  </Block>\n</CadData>\n");
    blocks.Add("OLD", std::make_shared<DWG_Block_Module>());
    ui.pushAnswer(vbOK);
    ReadBlocksFromXml(path, blocks);
    ReadLineTypesFromXml(path, lineTypes);
    ReadDataFromXml(path, data);
    EXPECT_EQ(blocks.Count(), 0);
    EXPECT_EQ(lineTypes.Count(), 0);
    EXPECT_EQ(data.Count(), 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    const std::string text = ui.boxes()[0].text;  // boxes() hands out a copy
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find("line 5"), std::string::npos) << text;
    // Where the parser finds the mismatch: "  </Block>" ends a LINE, and its
    // name starts at the fifth character of line 5.
    EXPECT_NE(text.find("at line 5, column 5."), std::string::npos) << text;
    // A side file left empty fails at its very first character.
    ReleaseCadSideFileCache();
    ui.pushAnswer(vbOK);
    ReadBlocksFromXml(write("empty.CAD", ""), blocks);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_NE(ui.boxes()[1].text.find("at line 1, column 1."), std::string::npos) << ui.boxes()[1].text;
    EXPECT_EQ(blocks.Count(), 0);
}

TEST_F(CadSideFile, ABadBlockValueLeavesNoBlocksAndNamesTheLine) {
    std::string path = write("bad.CAD", Doc("<Block Name=\"A\" Units=\"1\"/>\n"
                                            "<Block Name=\"B\" Units=\"1\">\n"
                                            "  <LINE Handle=\"1\" Colour=\"bylayer\"/>\n"
                                            "</Block>\n"
                                            "<CadLineType Name=\"DASHED\" Data=\"A,.5,-.25\"/>\n"));
    ui.pushAnswer(vbOK);
    ReadBlocksFromXml(path, blocks);
    ReadLineTypesFromXml(path, lineTypes);
    EXPECT_EQ(blocks.Count(), 0);        // nothing half-read stays
    EXPECT_EQ(lineTypes.Count(), 1);     // the line types are sound
    ASSERT_EQ(ui.boxes().size(), 1u);
    const std::string text = ui.boxes()[0].text;  // boxes() hands out a copy
    EXPECT_NE(text.find("line 5"), std::string::npos) << text;
    EXPECT_NE(text.find("Colour=\"bylayer\""), std::string::npos) << text;
}

TEST_F(CadSideFile, StrictAndLenientValues) {
    struct Case {
        const char* attributes;
        bool ok;
    } cases[] = {
        {"Units=\"abc\"", false},
        {"Units=\"1.5\"", true},
        {"Units=\" 2 \"", true},
        {"Count=\"2.5\"", true},       // rounds half to even
        {"Count=\"1e12\"", false},     // beyond a 32-bit count
        {"Units=\"\"", false},
    };
    for (const Case& c : cases) {
        ReleaseCadSideFileCache();
        std::string path =
            write("v.CAD", Doc(std::string("<Block Name=\"A\" ") + c.attributes + "><LINE Handle=\"1\"/></Block>"));
        if (!c.ok) ui.pushAnswer(vbOK);
        ReadBlocksFromXml(path, blocks);
        EXPECT_EQ(blocks.Count(), c.ok ? 1 : 0) << c.attributes;
    }
    ReleaseCadSideFileCache();
    std::string path = write("w.CAD", Doc("<Block Name=\"A\" Count=\"2.5\"><LINE Handle=\"1\" ScaleX=\"2.5m\" "
                                          "Clockwise=\"True\" Linewidth=\"13\"/>"
                                          "<LINE Handle=\"2\" Linewidth=\"32767\"/></Block>"));
    ReadBlocksFromXml(path, blocks);
    auto a = Return_Block(&blocks, "A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Entity_Unit(), 1.0);  // no Units: 1
    EXPECT_EQ(a->p_Count, 2);
    const Mod_DWG& line = *a->Entities->Find("1");
    EXPECT_EQ(line.p_Scale_X, 2.5);  // lenient
    EXPECT_TRUE(line.p_ClockWise);
    EXPECT_EQ(a->Entities->Find("2")->p_LineWidth, 32767);  // the largest 16-bit width is in range
}

TEST_F(CadSideFile, BlocksWithoutNamesAndEntitiesWithoutHandles) {
    std::string path = write("n.CAD", Doc("<Block Name=\"\" Units=\"1\"><LINE Handle=\"1\"/></Block>\n"
                                          "<Block Units=\"1\"/>\n"
                                          "<Block Name=\"A\" Units=\"1\">\n"
                                          "  <LINE Layer=\"L\"/>\n"
                                          "  <LINE Handle=\"5\" Layer=\"first\"/>\n"
                                          "  <ARC Handle=\"5\" Layer=\"second\"/>\n"
                                          "</Block>\n"));
    ReadBlocksFromXml(path, blocks);
    EXPECT_EQ(blocks.Keys(), std::vector<std::string>{"A"});
    auto a = Return_Block(&blocks, "A");
    ASSERT_EQ(a->Entities->Count(), 1);
    EXPECT_EQ(a->Entities->Find("5")->p_LayerName, "first");
}

TEST_F(CadSideFile, VertexLines) {
    std::string path =
        write("v.CAD", Doc("<Block Name=\"A\" Units=\"1\">\n"
                           "  <POLYLINE Handle=\"1\"><V>X=412030.125 Y=286410.5 Z=47.25</V><V>X=1  Y=2   Z=3</V></POLYLINE>\n"
                           "  <TEXT Handle=\"2\"><V>X=1 Y=2 Z=3 Txt=Level 47.25 m</V><V>X=1 Y=1 Z=3 Txt=</V></TEXT>\n"
                           "  <TEXT Handle=\"3\"><P>X=1 Y=2 Z=3\nX=4 Y=5 Z=6 Txt=B</P></TEXT>\n"
                           "  <INSERT Handle=\"4\" CenterX=\"7\" Block_Name=\"TREE\"><V>X=10 Y=20 Z=30</V></INSERT>\n"
                           "  <CIRCLE Handle=\"5\" CenterX=\"7.5\" CenterY=\"-2\" Radius=\"0.25\"/>\n"
                           "  <TEXT Handle=\"6\"><V>X=1 Y=2 Z=3 Spot 12</V></TEXT>\n"
                           "  <TEXT Handle=\"7\"><V>X=412030.5 Y=286410.25 Z=47.1 MH12</V></TEXT>\n"
                           "  <TEXT Handle=\"8\"><V>X=412031 Y=286411 Z=47.2</V></TEXT>\n"
                           "</Block>\n"));
    ReadBlocksFromXml(path, blocks);
    auto a = Return_Block(&blocks, "A");
    ASSERT_TRUE(a);
    const Mod_DWG& pl = *a->Entities->Find("1");
    ASSERT_EQ(pl.NoPoints, 2);
    EXPECT_EQ(pl.X_Data(1), 412030.125);
    EXPECT_EQ(pl.Y_Data(1), 286410.5);
    EXPECT_EQ(pl.Z_Data(1), 47.25);
    EXPECT_EQ(pl.Z_Data(2), 3);  // repeated blanks between values
    const Mod_DWG& t = *a->Entities->Find("2");
    ASSERT_EQ(t.NoPoints, 2);
    EXPECT_EQ(t.Text(1), "Level 47.25 m");
    EXPECT_EQ(t.Text(2), "");
    const Mod_DWG& t3 = *a->Entities->Find("3");
    ASSERT_EQ(t3.NoPoints, 2);  // one child with two lines
    EXPECT_EQ(t3.Text(2), "B");
    EXPECT_EQ(t3.X_Data(2), 4);
    const Mod_DWG& ins = *a->Entities->Find("4");
    EXPECT_EQ(ins.p_X1, 10);  // the vertex replaces the centre
    EXPECT_EQ(ins.p_Z1, 30);
    EXPECT_EQ(ins.p_Block, "TREE");
    EXPECT_EQ(ins.NoPoints, 0);
    const Mod_DWG& circle = *a->Entities->Find("5");
    EXPECT_EQ(circle.p_X1, 7.5);  // no vertex lines: the centre attributes hold
    EXPECT_EQ(circle.p_Y1, -2);
    const Mod_DWG& unmarked = *a->Entities->Find("6");  // a text without its "Txt=": the rest of the line
    ASSERT_EQ(unmarked.NoPoints, 1);
    EXPECT_EQ(unmarked.Text(1), "Spot 12");
    const Mod_DWG& word = *a->Entities->Find("7");  // a one-word text without its marker
    ASSERT_EQ(word.NoPoints, 1);
    EXPECT_EQ(word.Text(1), "MH12");
    EXPECT_DOUBLE_EQ(word.Z_Data(1), 47.1);
    const Mod_DWG& bare = *a->Entities->Find("8");  // no line carries a text: no text list
    ASSERT_EQ(bare.NoPoints, 1);
    EXPECT_EQ(bare.TextUpper(), 0);
}

TEST_F(CadSideFile, AShortVertexIsReported) {
    std::string path = write("v.CAD", Doc("<Block Name=\"A\" Units=\"1\">\n  <LINE Handle=\"1\">\n"
                                          "    <V>X=1 Y=2</V>\n  </LINE>\n</Block>\n"));
    ui.pushAnswer(vbOK);
    ReadBlocksFromXml(path, blocks);
    EXPECT_EQ(blocks.Count(), 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("line 5"), std::string::npos) << ui.boxes()[0].text;
}

TEST_F(CadSideFile, WindowsEncodingAndUtf8) {
    std::string path = write("e.CAD", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<CadData>"
                                      "<Block Name=\"B\xE4ume\" Units=\"1\"/></CadData>\n");
    ReadBlocksFromXml(path, blocks);
    EXPECT_EQ(blocks.Keys(), std::vector<std::string>{"BUME"});  // no accented letter in a key
    EXPECT_EQ((*blocks.Find("BUME"))->Entity_Name(), "B\xC4UME");
    ReleaseCadSideFileCache();
    std::string path8 = write("u.CAD", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CadData>"
                                       "<CadLineType Name=\"Z\xC3\xA4un\" Data=\"A,1\"/></CadData>\n");
    ReadLineTypesFromXml(path8, lineTypes);
    EXPECT_EQ(lineTypes.Keys(), std::vector<std::string>{"Z\xC4UN"});
    EXPECT_EQ((*lineTypes.Find("Z\xC4UN"))->Name(), "Z\xE4un");
}

TEST_F(CadSideFile, StoredWindowsPathsAreFound) {
    std::string path = site();
    std::string stored = dir.path().string() + "\\SITE.cad";
    ui.pushAnswer(vbOK);
    ReadBlocksFromXml(stored, blocks);
    EXPECT_EQ(blocks.Count(), 5);
}

// A side file whose line type holds a number beyond a float (a fuzzing
// finding) is read whole: that line type is kept unconverted, the rest as
// usual, and every reader agrees.
TEST(CadSideFileFixture, ALineTypeNumberBeyondAFloatDoesNotEndTheRead) {
    const std::string path = test::fixturePath("cad/side-linetype-overflow.CAD");
    CadLineTypesDictionary lineTypes, lineTypes2;
    CadBlocks blocks;
    CadEntityData entities;
    EXPECT_NO_THROW(ReadLineTypesFromXml(path, lineTypes));
    EXPECT_NO_THROW(ReadCadDictionariesFromXml(path, blocks, lineTypes2, entities));
    EXPECT_GT(lineTypes.Count(), 0);
    EXPECT_EQ(lineTypes.Keys(), lineTypes2.Keys());
}

// A side file cut short (a copy that stopped part way, a disc that filled
// up) is never taken as whole: wherever it ends, none of it is used and the
// user is told once, naming the file.
TEST_F(CadSideFile, ACutShortFileIsRefusedWhereverItEnds) {
    const std::string whole = test::readFileBytes(test::fixturePath("cad/site.CAD"));
    const std::size_t closing = whole.rfind("</CadData>");
    ASSERT_NE(closing, std::string::npos);
    // Part way through the blocks, the line types and the entity data; just
    // before the closing tag; and inside it.
    for (std::size_t length : {whole.size() / 4, whole.size() / 2, whole.rfind("<EntityData"), closing, closing + 5,
                               std::size_t{0}}) {
        ReleaseCadSideFileCache();
        const std::string path = write("cut.CAD", whole.substr(0, length));
        const std::size_t told = ui.boxes().size();
        ui.pushAnswer(vbOK);
        ReadCadDictionariesFromXml(path, blocks, lineTypes, data);
        EXPECT_EQ(blocks.Count(), 0) << length;
        EXPECT_EQ(lineTypes.Count(), 0) << length;
        EXPECT_EQ(data.Count(), 0) << length;
        ASSERT_EQ(ui.boxes().size(), told + 1) << length;
        const std::string text = ui.boxes()[told].text;
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_NE(text.find("not used"), std::string::npos) << text;

        // The three readers one by one agree, with one message between them.
        ReleaseCadSideFileCache();
        ui.pushAnswer(vbOK);
        ReadBlocksFromXml(path, blocks);
        ReadLineTypesFromXml(path, lineTypes);
        ReadDataFromXml(path, data);
        EXPECT_EQ(blocks.Count() + lineTypes.Count() + data.Count(), 0) << length;
        EXPECT_EQ(ui.boxes().size(), told + 2) << length;
    }
    // The whole file is read.
    ReleaseCadSideFileCache();
    const std::string path = write("cut.CAD", whole);
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbOK);
    ReadCadDictionariesFromXml(path, blocks, lineTypes, data);
    EXPECT_EQ(blocks.Count(), 5);
    EXPECT_EQ(lineTypes.Count(), 4);
    EXPECT_EQ(data.Count(), 3);
}
