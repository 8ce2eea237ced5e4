#include "platform/cad/DxfReader.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

using namespace fluvanta;
using namespace fluvanta::cad;

namespace {

// DXF text from "code value" pairs written one after the other.
std::string Dxf(std::initializer_list<std::pair<int, const char*>> pairs) {
    std::string s;
    for (const auto& [code, value] : pairs) s += std::to_string(code) + "\n" + value + "\n";
    return s;
}

std::string Entities(const std::string& body) {
    return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}

const Entity& Only(const Drawing& d) {
    const Block* ms = d.modelSpace();
    EXPECT_NE(ms, nullptr);
    EXPECT_EQ(ms->entities.size(), 1u);
    return ms->entities.front();
}

}  // namespace

TEST(DxfReader, TheR12FixtureReadsEveryKind) {
    Drawing d;
    DxfReadResult r = ReadDxfFile(test::fixturePath("cad/kinds_r12.dxf"), d);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(d.header.acadVer, "AC1009");
    ASSERT_EQ(d.layers.size(), 4u);
    EXPECT_EQ(d.findLayer("kerb")->colourIndex, 1);
    EXPECT_EQ(d.findLayer("KERB")->lineType, "DASHED");
    const LineType* dashed = d.findLineType("dashed");
    ASSERT_NE(dashed, nullptr);
    EXPECT_EQ(dashed->description, "__ __ __ __");
    ASSERT_EQ(dashed->elements.size(), 2u);
    EXPECT_EQ(dashed->elements[1].length, -0.25);
    const Block* tree = d.findBlock("tree");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->entities.size(), 3u);
    EXPECT_EQ(tree->entities[2].type, "ATTDEF");
    EXPECT_EQ(tree->entities[2].as<TextData>()->prompt, "Level");
    EXPECT_EQ(tree->entities[2].as<TextData>()->tag, "LEVEL");

    const Block* ms = d.modelSpace();
    ASSERT_NE(ms, nullptr);
    std::vector<std::string> types;
    for (const Entity& e : ms->entities) types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<std::string>{"LINE", "LINE", "POINT", "POINT", "CIRCLE", "CIRCLE", "CIRCLE", "ARC",
                                               "ARC", "ARC", "ARC", "POLYLINE", "POLYLINE", "POLYLINE", "3DFACE",
                                               "TEXT", "TEXT", "INSERT", "INSERT"}));
    const Entity& arc = ms->entities[8];
    EXPECT_EQ(arc.handle, "108");
    EXPECT_EQ(arc.extrusion.z, -1.0);
    EXPECT_EQ(arc.as<ArcData>()->endAngle, 90.0);
    const Entity& pl = ms->entities[11];
    const PolylineData* p = pl.as<PolylineData>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->vertices.size(), 3u);
    EXPECT_EQ(p->vertices[1].bulge, 1.0);
    EXPECT_EQ(p->elevation.z, 5.0);
    EXPECT_TRUE(p->closed());
    EXPECT_EQ(ObjectName(pl), "AcDb2dPolyline");
    EXPECT_EQ(ObjectName(ms->entities[13]), "AcDb3dPolyline");
    const InsertData* ins = ms->entities[17].as<InsertData>();
    ASSERT_NE(ins, nullptr);
    EXPECT_EQ(ins->blockName, "TREE");
    ASSERT_EQ(ins->attributes.size(), 1u);
    EXPECT_EQ(ins->attributes[0].as<TextData>()->text, "44.750");
    EXPECT_EQ(ins->attributes[0].as<TextData>()->tag, "LEVEL");
    EXPECT_EQ(ins->scale.x, 2.0);
    EXPECT_EQ(ins->rotation, 30.0);
}

TEST(DxfReader, The2000FixtureReadsEveryKind) {
    Drawing d;
    DxfReadResult r = ReadDxfFile(test::fixturePath("cad/kinds_2000.dxf"), d);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(d.header.acadVer, "AC1015");
    EXPECT_EQ(d.header.insUnits, 6);
    const Block* lamp = d.findBlock("LAMP");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->units, 4);  // millimetres, from its block record
    EXPECT_EQ(lamp->recordHandle, "40");
    const Block* ms = d.modelSpace();
    ASSERT_NE(ms, nullptr);
    std::vector<std::string> types;
    for (const Entity& e : ms->entities) types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<std::string>{"LWPOLYLINE", "LWPOLYLINE", "ELLIPSE", "ELLIPSE", "SPLINE", "MTEXT",
                                               "ARC", "CIRCLE", "INSERT", "DIMENSION", "HATCH"}));
    const Entity& lw = ms->entities[0];
    EXPECT_EQ(lw.as<LwPolylineData>()->elevation, 5.0);
    EXPECT_EQ(lw.as<LwPolylineData>()->vertices.size(), 3u);
    const Entity& lw2 = ms->entities[1];
    ASSERT_TRUE(lw2.trueColour);
    EXPECT_EQ(*lw2.trueColour, 0xFF8000);
    Colour c = EntityColour(lw2);
    EXPECT_EQ(c.red, 255);
    EXPECT_EQ(c.green, 128);
    EXPECT_EQ(c.blue, 0);
    const SplineData* sp = ms->entities[4].as<SplineData>();
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->controlPoints.size(), 4u);
    EXPECT_EQ(sp->knots.size(), 8u);
    EXPECT_EQ(ms->entities[5].as<MTextData>()->text, "{\\fArial|b0|i0;Manhole} MH1\\PCover 47.250");
    EXPECT_EQ(ms->entities[10].as<OtherData>()->groups.empty(), false);
    EXPECT_EQ(ObjectName(ms->entities[8]), "AcDbBlockReference");
    EXPECT_EQ(ObjectName(ms->entities[9]), "AcDbDimension");
    EXPECT_EQ(ObjectName(ms->entities[10]), "AcDbHatch");
    const Block* ps = d.paperSpace();
    ASSERT_NE(ps, nullptr);
    ASSERT_EQ(ps->entities.size(), 3u);
    EXPECT_EQ(ViewportStandardScale(*ps->entities[1].as<ViewportData>()), 2);
    EXPECT_EQ(ViewportStandardScale(*ps->entities[2].as<ViewportData>()), 1);
    EXPECT_EQ(InsUnitsFactor(d, *ms->entities[8].as<InsertData>()), 0.001);
}

TEST(DxfReader, RefusedFilesNameTheFileAndLine) {
    struct Case {
        std::string text;
        const char* says;
        long line;
    } cases[] = {
        {"AC1027\x00\x00\x00rest of a DWG", "DWG", 0},
        {std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "binary DXF", 0},
        {"", "empty", 0},
        {"0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1.5x\n", "not a number", 8},
        {"0\nSECTION\n2\nENTITIES\nten\nLINE\n", "group code", 5},
        {"0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n", "ends after a group code", 7},
        {"0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1.0\n", "ends inside the ENTITIES", 4},
        {"0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nX\n0\nLINE\n0\nENDSEC\n", "no ENDBLK", 5},
        {"999\nmade by hand\n2\nHEADER\n", "0 SECTION", 3},
        {"0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n62\n99999\n0\nENDSEC\n0\nEOF\n", "out of range", 8},
        {"0\nSECTION\n2\nENTITIES\n0\nARC\n40\n1e999\n0\nENDSEC\n0\nEOF\n", "not a number", 8},
        // Cut off after a whole section: the tables are there, the entities
        // that should follow are not. The last line read is ENDSEC's, line 6.
        {"0\nSECTION\n2\nTABLES\n0\nENDSEC\n", "may be incomplete", 6},
        {"0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$INSUNITS\r\n70\r\n6\r\n0\r\nENDSEC\r\n", "0 EOF", 10},
        // The same with an empty last line: the seventh, read and found empty.
        {"0\nSECTION\n2\nTABLES\n0\nENDSEC\n\n", "0 EOF", 7},
        // A code that begins as a number but does not end as one (line 7).
        {"0\nSECTION\n2\nENTITIES\n0\nLINE\n10x\n1.5\n0\nENDSEC\n0\nEOF\n", "group code", 7},
    };
    for (const Case& c : cases) {
        Drawing d;
        d.fileName = "kept";
        DxfReadResult r = ReadDxfText(c.text, "site.dxf", d);
        EXPECT_FALSE(r.ok) << c.says;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_EQ(r.message.rfind("site.dxf", 0), 0u) << r.message;
        EXPECT_EQ(r.line, c.line) << r.message;
        EXPECT_EQ(d.fileName, "kept");  // nothing half-read handed out
    }
}

TEST(DxfReader, AMissingFileIsReported) {
    Drawing d;
    DxfReadResult r = ReadDxfFile("/no/such/folder/site.dxf", d);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("does not exist"), std::string::npos);
}

TEST(DxfReader, LenientLayout) {
    // Padded codes, CR LF, comments, a blank-padded EOF and no line end after it.
    std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n999\r\nhand made\r\n  0\r\nLINE\r\n  8\r\nKERB\r\n"
                       " 10\r\n1.5\r\n 20\r\n+2\r\n 11\r\n3\r\n 21\r\n4\r\n  0\r\nENDSEC\r\n  0\r\nEOF ";
    Drawing d;
    DxfReadResult r = ReadDxfText(text, "a.dxf", d);
    ASSERT_TRUE(r.ok) << r.message;
    const Entity& e = Only(d);
    EXPECT_EQ(e.layer, "KERB");
    EXPECT_EQ(e.as<LineData>()->start.y, 2.0);
    EXPECT_EQ(e.as<LineData>()->end.x, 3.0);
    EXPECT_EQ(e.colourIndex, kColourByLayer);
    EXPECT_EQ(e.lineType, "");
}

TEST(DxfReader, HandlesAreGivenWhereTheFileHasNone) {
    std::string text = Dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$HANDSEED"}, {5, "2A"}, {0, "ENDSEC"}}) +
                       Entities(Dxf({{0, "SPLINE"}, {8, "0"}, {0, "SPLINE"}, {5, "3F"}, {8, "0"},
                                     {0, "MTEXT"}, {8, "0"}, {1, "A"}}));
    Drawing d;
    ASSERT_TRUE(ReadDxfText(text, "a.dxf", d).ok);
    const Block* ms = d.modelSpace();
    ASSERT_EQ(ms->entities.size(), 3u);
    EXPECT_EQ(ms->entities[0].handle, "40");  // above every handle in use and the seed
    EXPECT_EQ(ms->entities[1].handle, "3F");
    EXPECT_EQ(ms->entities[2].handle, "41");
    EXPECT_EQ(d.header.handSeed, "42");
}

TEST(DxfReader, HandlesAreGivenAboveABlocksEndAndFromOneInAFileWithoutAny) {
    // No seed: the block's ENDBLK holds the highest handle, 7A, so the line
    // without one gets 7B and the seed becomes 7C.
    std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n20\n8\n0\n2\nTREE\n10\n0\n20\n0\n0\nCIRCLE\n5\n21\n"
                       "8\n0\n40\n0.5\n0\nENDBLK\n5\n7A\n8\n0\n0\nENDSEC\n" +
                       Entities(Dxf({{0, "LINE"}, {8, "KERB"}, {10, "412000"}, {20, "286000"}, {11, "412010"},
                                     {21, "286004"}}));
    Drawing d;
    ASSERT_TRUE(ReadDxfText(text, "a.dxf", d).ok);
    EXPECT_EQ(Only(d).handle, "7B");
    EXPECT_EQ(d.header.handSeed, "7C");
    // A file with nothing in it: the first free handle is 1.
    Drawing none;
    ASSERT_TRUE(ReadDxfText("0\nEOF\n", "b.dxf", none).ok);
    EXPECT_EQ(none.header.handSeed, "1");
}

// A handle given to an entity without one is above the handles of every
// table entry and block too, whichever of them holds the highest: a drawing
// written back holds no handle twice.
TEST(DxfReader, AGivenHandleIsAboveEveryTableEntrysAndBlocks) {
    const char* owners[] = {"the line type", "the layer", "the text style", "the block record", "the block"};
    for (int top = 0; top < 5; ++top) {
        SCOPED_TRACE(owners[top]);
        const char* handles[] = {"21", "22", "23", "24", "25"};
        handles[top] = "9F";
        auto h = [&handles](int i) { return handles[i]; };
        const std::string text =
            Dxf({{0, "SECTION"}, {2, "TABLES"},
                 {0, "TABLE"}, {2, "LTYPE"}, {0, "LTYPE"}, {5, h(0)}, {2, "DASHED"}, {70, "0"}, {0, "ENDTAB"},
                 {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {5, h(1)}, {2, "KERB"}, {70, "0"}, {62, "7"},
                 {6, "DASHED"}, {0, "ENDTAB"},
                 {0, "TABLE"}, {2, "STYLE"}, {0, "STYLE"}, {5, h(2)}, {2, "LEVELS"}, {70, "0"}, {40, "0"},
                 {0, "ENDTAB"},
                 {0, "TABLE"}, {2, "BLOCK_RECORD"}, {0, "BLOCK_RECORD"}, {5, h(3)}, {2, "GULLY"}, {0, "ENDTAB"},
                 {0, "ENDSEC"},
                 {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {5, h(4)}, {8, "0"}, {2, "GULLY"}, {10, "0"},
                 {20, "0"}, {0, "ENDBLK"}, {5, "20"}, {8, "0"}, {0, "ENDSEC"}}) +
            Entities(Dxf({{0, "LINE"}, {8, "KERB"}, {10, "412000"}, {20, "286000"}, {11, "412010"}, {21, "286004"}}));
        Drawing d;
        const DxfReadResult r = ReadDxfText(text, "a.dxf", d);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(Only(d).handle, "A0");
        EXPECT_EQ(d.header.handSeed, "A1");
    }
}

TEST(DxfReader, GroupsLandInTheFieldsOfTheirKind) {
    std::string text = Entities(Dxf({
        // A ground mesh of 3 by 4 vertices (its vertices left out here).
        {0, "POLYLINE"}, {8, "GROUND"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "16"}, {71, "3"}, {72, "4"},
        {0, "SEQEND"}, {8, "GROUND"},
        // A kerb spline through two fit points.
        {0, "SPLINE"}, {8, "KERB"}, {70, "8"}, {71, "3"}, {74, "2"}, {11, "412000.5"}, {21, "286000.25"},
        {31, "45.5"}, {11, "412010"}, {21, "286004"}, {31, "45.1"},
        // A slanted label.
        {0, "TEXT"}, {8, "TEXT"}, {10, "412001"}, {20, "286002"}, {30, "0"}, {40, "0.25"}, {1, "MH1"},
        {50, "30"}, {51, "15"},
        // A hatch with a note of an application: the note is no group of it.
        {0, "HATCH"}, {8, "PAVING"}, {2, "SOLID"}, {70, "1"}, {1001, "APP"}, {1000, "laid 2019"},
        // The largest whole number a 16-bit group holds.
        {0, "CIRCLE"}, {8, "TREES"}, {10, "412020"}, {20, "286010"}, {40, "1.25"}, {62, "32767"},
        // And the smallest.
        {0, "CIRCLE"}, {8, "TREES"}, {10, "412021"}, {20, "286011"}, {40, "1.25"}, {62, "-32768"}}));
    Drawing d;
    const DxfReadResult r = ReadDxfText(text, "a.dxf", d);
    ASSERT_TRUE(r.ok) << r.message;
    const auto& es = d.modelSpace()->entities;
    ASSERT_EQ(es.size(), 6u);
    const auto* mesh = es[0].as<PolylineData>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->meshM, 3);
    EXPECT_EQ(mesh->meshN, 4);
    const auto* sp = es[1].as<SplineData>();
    ASSERT_NE(sp, nullptr);
    ASSERT_EQ(sp->fitPoints.size(), 2u);
    EXPECT_EQ(sp->fitPoints[0].x, 412000.5);
    EXPECT_EQ(sp->fitPoints[0].y, 286000.25);
    EXPECT_EQ(sp->fitPoints[0].z, 45.5);
    EXPECT_EQ(sp->fitPoints[1].y, 286004);
    const auto* t = es[2].as<TextData>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rotation, 30);
    EXPECT_EQ(t->oblique, 15);
    const auto* hatch = es[3].as<OtherData>();
    ASSERT_NE(hatch, nullptr);
    for (const GroupPair& g : hatch->groups) EXPECT_LT(g.code, 1000) << g.value;
    ASSERT_EQ(hatch->groups.size(), 2u);
    EXPECT_EQ(es[4].colourIndex, 32767);
    EXPECT_EQ(es[5].colourIndex, -32768);
}

// The groups every entity may carry, each read into its own field exactly
// as written, and the coordinates of lines and points.
TEST(DxfReader, CommonGroupsAndPointsAreReadExactly) {
    std::string text = Entities(Dxf({
        // A dashed kerb line, hidden, on a tilted plane, owned by 1F (the
        // second owner group is a reactor's and is not the owner).
        {0, "LINE"}, {5, "2F1"}, {330, "1F"}, {330, "AB"}, {100, "AcDbEntity"}, {8, "KERB"}, {6, "DASHED"},
        {62, "1"}, {420, "33521664"}, {370, "35"}, {48, "0.5"}, {60, "1"}, {39, "0.15"}, {100, "AcDbLine"},
        {10, "412000.125"}, {20, "286000.25"}, {30, "45.375"}, {11, "412010.5"}, {21, "286004.75"},
        {31, "45.0625"}, {210, "0.6"}, {220, "0.8"}, {230, "0"},
        // A survey point of the paper space, shown (60 = 0).
        {0, "POINT"}, {5, "2F2"}, {8, "SPOT"}, {67, "1"}, {60, "0"}, {10, "412001.5"}, {20, "286002.5"},
        {30, "44.875"}, {50, "33.5"},
        // A paving hatch: its subclass markers are no groups of it.
        {0, "HATCH"}, {5, "2F3"}, {100, "AcDbEntity"}, {8, "PAVING"}, {100, "AcDbHatch"}, {2, "SOLID"},
        {70, "1"}}));
    Drawing d;
    const DxfReadResult r = ReadDxfText(text, "a.dxf", d);
    ASSERT_TRUE(r.ok) << r.message;
    const Block* ms = d.modelSpace();
    const Block* ps = d.paperSpace();
    ASSERT_NE(ms, nullptr);
    ASSERT_NE(ps, nullptr);
    ASSERT_EQ(ms->entities.size(), 2u);
    ASSERT_EQ(ps->entities.size(), 1u);

    const Entity& kerb = ms->entities[0];
    EXPECT_EQ(kerb.handle, "2F1");
    EXPECT_EQ(kerb.ownerHandle, "1F");
    EXPECT_EQ(kerb.layer, "KERB");
    EXPECT_EQ(kerb.lineType, "DASHED");
    EXPECT_EQ(kerb.colourIndex, 1);
    ASSERT_TRUE(kerb.trueColour);
    EXPECT_EQ(*kerb.trueColour, 0xFF8000);  // 0x01FF8000 without its top byte
    EXPECT_EQ(kerb.lineweight, 35);
    EXPECT_EQ(kerb.lineTypeScale, 0.5);
    EXPECT_TRUE(kerb.invisible);
    EXPECT_FALSE(kerb.paperSpace);
    EXPECT_EQ(kerb.thickness, 0.15);
    EXPECT_EQ(kerb.extrusion.x, 0.6);
    EXPECT_EQ(kerb.extrusion.y, 0.8);
    EXPECT_EQ(kerb.extrusion.z, 0.0);
    const LineData* l = kerb.as<LineData>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->start.x, 412000.125);
    EXPECT_EQ(l->start.y, 286000.25);
    EXPECT_EQ(l->start.z, 45.375);
    EXPECT_EQ(l->end.x, 412010.5);
    EXPECT_EQ(l->end.y, 286004.75);
    EXPECT_EQ(l->end.z, 45.0625);

    const Entity& spot = ps->entities[0];
    EXPECT_EQ(spot.handle, "2F2");
    EXPECT_TRUE(spot.paperSpace);
    EXPECT_FALSE(spot.invisible);
    EXPECT_EQ(spot.lineweight, kLineweightByLayer);
    EXPECT_EQ(spot.lineTypeScale, 1.0);
    const PointData* p = spot.as<PointData>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->location.x, 412001.5);
    EXPECT_EQ(p->location.y, 286002.5);
    EXPECT_EQ(p->location.z, 44.875);
    EXPECT_EQ(p->angle, 33.5);

    const OtherData* hatch = ms->entities[1].as<OtherData>();
    ASSERT_NE(hatch, nullptr);
    ASSERT_EQ(hatch->groups.size(), 2u);
    EXPECT_EQ(hatch->groups[0].code, 2);
    EXPECT_EQ(hatch->groups[0].value, "SOLID");
    EXPECT_EQ(hatch->groups[1].code, 70);
}

// Each kind's own groups, each into its own field exactly as written: the
// values differ from one another and from every default, so a group read
// into the wrong field, or not read, shows.
TEST(DxfReader, EachKindsGroupsAreReadIntoTheirFields) {
    std::string text = Entities(Dxf({
        // 0: a kerb ellipse.
        {0, "ELLIPSE"}, {5, "301"}, {8, "KERB"}, {10, "412020.5"}, {20, "286010.25"}, {30, "45.125"},
        {11, "3.5"}, {21, "1.25"}, {31, "0.75"}, {40, "0.4"}, {41, "0.3"}, {42, "2.9"},
        // 1: a closed lightweight polyline at elevation 44.5, of two
        // vertices with widths and a bulge; a 20 before any vertex has none
        // to go to.
        {0, "LWPOLYLINE"}, {5, "302"}, {8, "KERB"}, {90, "2"}, {70, "1"}, {38, "44.5"}, {43, "0.05"},
        {10, "412030.5"}, {20, "286011.5"}, {40, "0.1"}, {41, "0.2"}, {42, "0.25"},
        {10, "412032.75"}, {20, "286013.25"},
        // 2: a 2D polyline of two vertices at elevation 43.75 with its
        // widths, and a polyface vertex with its face indices.
        {0, "POLYLINE"}, {5, "303"}, {8, "WALL"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "43.75"}, {70, "1"},
        {40, "0.35"}, {41, "0.45"}, {71, "5"}, {72, "6"},
        {0, "VERTEX"}, {5, "304"}, {8, "WALL"}, {10, "412040.5"}, {20, "286020.5"}, {30, "43.75"}, {40, "0.15"},
        {41, "0.25"}, {42, "-0.5"}, {70, "32"}, {1001, "APP"}, {1010, "9"},
        {0, "VERTEX"}, {5, "305"}, {8, "WALL"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "128"}, {71, "1"},
        {72, "-2"}, {73, "3"}, {74, "4"},
        {0, "SEQEND"}, {5, "306"}, {8, "WALL"},
        // 3: a face of four distinct corners, its edges 2 and 3 hidden.
        {0, "3DFACE"}, {5, "307"}, {8, "GROUND"}, {10, "1"}, {20, "2"}, {30, "3"}, {11, "4"}, {21, "5"},
        {31, "6"}, {12, "7"}, {22, "8"}, {32, "9"}, {13, "10"}, {23, "11"}, {33, "12"}, {70, "6"},
        // 4: a rational spline with tangents and tolerances.
        {0, "SPLINE"}, {5, "308"}, {8, "KERB"}, {70, "4"}, {71, "2"}, {42, "1e-9"}, {43, "2e-9"}, {44, "3e-9"},
        {12, "0.6"}, {22, "0.8"}, {32, "0.1"}, {13, "-0.8"}, {23, "0.6"}, {33, "0.2"},
        {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"}, {41, "1"}, {41, "0.5"}, {41, "1"},
        {10, "412050"}, {20, "286030"}, {30, "42.5"}, {10, "412051.5"}, {20, "286031.5"}, {30, "42.25"},
        {10, "412053"}, {20, "286030.5"}, {30, "42"}, {11, "412050.25"}, {21, "286030.75"}, {31, "41.5"},
        // 5: a single-line label aligned to a second point.
        {0, "TEXT"}, {5, "309"}, {8, "TEXT"}, {10, "412060.5"}, {20, "286040.5"}, {30, "40.5"}, {40, "0.35"},
        {1, "MH7"}, {7, "ROMANS"}, {41, "0.8"}, {50, "12.5"}, {51, "7.5"}, {71, "2"}, {72, "1"}, {11, "412061.5"},
        {21, "286041.5"}, {31, "40.25"}, {73, "3"},
        // 6: a multiline note in two chunks, its direction given by a vector.
        {0, "MTEXT"}, {5, "30A"}, {8, "NOTES"}, {10, "412070.5"}, {20, "286050.5"}, {30, "39.5"}, {40, "0.45"},
        {41, "6.5"}, {71, "5"}, {72, "3"}, {3, "Cover level "}, {1, "47.250"}, {7, "NOTES"}, {44, "1.5"},
        {50, "20"}, {11, "0.48"}, {21, "0.64"}, {31, "0.6"},
        // 7: an array insert of a gully with one attribute.
        {0, "INSERT"}, {5, "30B"}, {8, "DRAINAGE"}, {66, "1"}, {2, "GULLY"}, {10, "412080.5"}, {20, "286060.5"},
        {30, "38.5"}, {41, "1.5"}, {42, "2.5"}, {43, "3.5"}, {50, "45"}, {70, "2"}, {71, "3"}, {44, "4.5"},
        {45, "5.5"},
        {0, "ATTRIB"}, {5, "30C"}, {8, "LEVELS"}, {10, "412081"}, {20, "286061"}, {30, "0"}, {40, "0.25"},
        {1, "38.500"}, {2, "IL"}, {70, "8"}, {73, "12"}, {74, "2"},
        {0, "SEQEND"}, {5, "30D"}, {8, "DRAINAGE"},
        // 8: a dimension drawn by its block.
        {0, "DIMENSION"}, {5, "30E"}, {8, "DIMS"}, {2, "*D4"}, {10, "412090.5"}, {20, "286070.5"}, {30, "0.5"},
        {11, "412091.5"}, {21, "286071.5"}, {31, "0.25"}, {70, "33"}, {1, "<> m"}, {3, "ISO-25"},
        // 9: a viewport of the paper space.
        {0, "VIEWPORT"}, {5, "30F"}, {8, "VPORTS"}, {67, "1"}, {10, "148.5"}, {20, "105.25"}, {30, "0"},
        {40, "250.5"}, {41, "180.25"}, {68, "2"}, {69, "3"}, {12, "412100.5"}, {22, "286080.5"}, {45, "90.5"},
        // 10: a kind that is kept as its groups.
        {0, "SOLID"}, {5, "310"}, {8, "FILL"}, {10, "1.5"}, {20, "2.5"}, {62, "3"}}));
    Drawing d;
    const DxfReadResult r = ReadDxfText(text, "a.dxf", d);
    ASSERT_TRUE(r.ok) << r.message;
    const auto& es = d.modelSpace()->entities;
    ASSERT_EQ(es.size(), 10u);
    ASSERT_EQ(d.paperSpace()->entities.size(), 1u);

    const EllipseData* el = es[0].as<EllipseData>();
    ASSERT_NE(el, nullptr);
    EXPECT_EQ(el->centre.x, 412020.5);
    EXPECT_EQ(el->centre.y, 286010.25);
    EXPECT_EQ(el->centre.z, 45.125);
    EXPECT_EQ(el->majorAxis.x, 3.5);
    EXPECT_EQ(el->majorAxis.y, 1.25);
    EXPECT_EQ(el->majorAxis.z, 0.75);
    EXPECT_EQ(el->ratio, 0.4);
    EXPECT_EQ(el->startParam, 0.3);
    EXPECT_EQ(el->endParam, 2.9);

    const LwPolylineData* lw = es[1].as<LwPolylineData>();
    ASSERT_NE(lw, nullptr);
    EXPECT_TRUE(lw->closed());
    EXPECT_EQ(lw->elevation, 44.5);
    EXPECT_EQ(lw->constantWidth, 0.05);
    ASSERT_EQ(lw->vertices.size(), 2u);
    EXPECT_EQ(lw->vertices[0].x, 412030.5);
    EXPECT_EQ(lw->vertices[0].y, 286011.5);
    EXPECT_EQ(lw->vertices[0].startWidth, 0.1);
    EXPECT_EQ(lw->vertices[0].endWidth, 0.2);
    EXPECT_EQ(lw->vertices[0].bulge, 0.25);
    EXPECT_EQ(lw->vertices[1].x, 412032.75);
    EXPECT_EQ(lw->vertices[1].y, 286013.25);
    EXPECT_EQ(lw->vertices[1].startWidth, 0.0);
    EXPECT_EQ(lw->vertices[1].bulge, 0.0);

    const PolylineData* pl = es[2].as<PolylineData>();
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->flags, 1);
    EXPECT_EQ(pl->elevation.z, 43.75);
    EXPECT_EQ(pl->startWidth, 0.35);
    EXPECT_EQ(pl->endWidth, 0.45);
    EXPECT_EQ(pl->meshM, 5);
    EXPECT_EQ(pl->meshN, 6);
    EXPECT_EQ(pl->seqendHandle, "306");
    ASSERT_EQ(pl->vertices.size(), 2u);
    const PolylineVertex& v = pl->vertices[0];
    EXPECT_EQ(v.location.x, 412040.5);
    EXPECT_EQ(v.location.y, 286020.5);
    EXPECT_EQ(v.location.z, 43.75);
    EXPECT_EQ(v.startWidth, 0.15);
    EXPECT_EQ(v.endWidth, 0.25);
    EXPECT_EQ(v.bulge, -0.5);
    EXPECT_EQ(v.flags, 32);
    EXPECT_EQ(pl->vertices[1].flags, 128);
    EXPECT_EQ(pl->vertices[1].faceIndices, (std::array<std::int16_t, 4>{1, -2, 3, 4}));

    const FaceData* f = es[3].as<FaceData>();
    ASSERT_NE(f, nullptr);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(f->corners[k].x, 3.0 * k + 1) << k;
        EXPECT_EQ(f->corners[k].y, 3.0 * k + 2) << k;
        EXPECT_EQ(f->corners[k].z, 3.0 * k + 3) << k;
    }
    EXPECT_EQ(f->invisibleEdges, 6);

    const SplineData* sp = es[4].as<SplineData>();
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->flags, 4);
    EXPECT_EQ(sp->degree, 2);
    EXPECT_EQ(sp->knotTolerance, 1e-9);
    EXPECT_EQ(sp->controlTolerance, 2e-9);
    EXPECT_EQ(sp->fitTolerance, 3e-9);
    EXPECT_EQ(sp->knots, (std::vector<double>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(sp->weights, (std::vector<double>{1, 0.5, 1}));
    ASSERT_EQ(sp->controlPoints.size(), 3u);
    EXPECT_EQ(sp->controlPoints[1].x, 412051.5);
    EXPECT_EQ(sp->controlPoints[1].y, 286031.5);
    EXPECT_EQ(sp->controlPoints[1].z, 42.25);
    EXPECT_EQ(sp->controlPoints[2].z, 42.0);
    ASSERT_EQ(sp->fitPoints.size(), 1u);
    EXPECT_EQ(sp->fitPoints[0].x, 412050.25);
    EXPECT_EQ(sp->fitPoints[0].y, 286030.75);
    EXPECT_EQ(sp->fitPoints[0].z, 41.5);
    EXPECT_EQ(sp->startTangent.x, 0.6);
    EXPECT_EQ(sp->startTangent.y, 0.8);
    EXPECT_EQ(sp->startTangent.z, 0.1);
    EXPECT_EQ(sp->endTangent.x, -0.8);
    EXPECT_EQ(sp->endTangent.y, 0.6);
    EXPECT_EQ(sp->endTangent.z, 0.2);

    const TextData* t = es[5].as<TextData>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->insertion.x, 412060.5);
    EXPECT_EQ(t->insertion.y, 286040.5);
    EXPECT_EQ(t->insertion.z, 40.5);
    EXPECT_TRUE(t->hasAlignment);
    EXPECT_EQ(t->alignment.x, 412061.5);
    EXPECT_EQ(t->alignment.y, 286041.5);
    EXPECT_EQ(t->alignment.z, 40.25);
    EXPECT_EQ(t->height, 0.35);
    EXPECT_EQ(t->text, "MH7");
    EXPECT_EQ(t->style, "ROMANS");
    EXPECT_EQ(t->widthFactor, 0.8);
    EXPECT_EQ(t->rotation, 12.5);
    EXPECT_EQ(t->oblique, 7.5);
    EXPECT_EQ(t->generation, 2);
    EXPECT_EQ(t->hAlign, 1);
    EXPECT_EQ(t->vAlign, 3);          // a text's 73
    EXPECT_EQ(t->fieldLength, 0.0);

    const MTextData* m = es[6].as<MTextData>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->insertion.x, 412070.5);
    EXPECT_EQ(m->insertion.y, 286050.5);
    EXPECT_EQ(m->insertion.z, 39.5);
    EXPECT_EQ(m->height, 0.45);
    EXPECT_EQ(m->width, 6.5);
    EXPECT_EQ(m->attachment, 5);
    EXPECT_EQ(m->drawingDirection, 3);
    EXPECT_EQ(m->text, "Cover level 47.250");  // the chunks (3) first, the last part (1) after them
    EXPECT_EQ(m->style, "NOTES");
    EXPECT_EQ(m->lineSpacing, 1.5);
    EXPECT_EQ(m->rotation, 20.0);
    ASSERT_TRUE(m->xDirection);
    EXPECT_EQ(m->xDirection->x, 0.48);
    EXPECT_EQ(m->xDirection->y, 0.64);
    EXPECT_EQ(m->xDirection->z, 0.6);

    const InsertData* ins = es[7].as<InsertData>();
    ASSERT_NE(ins, nullptr);
    EXPECT_EQ(ins->blockName, "GULLY");
    EXPECT_EQ(ins->insertion.x, 412080.5);
    EXPECT_EQ(ins->insertion.y, 286060.5);
    EXPECT_EQ(ins->insertion.z, 38.5);
    EXPECT_EQ(ins->scale.x, 1.5);
    EXPECT_EQ(ins->scale.y, 2.5);
    EXPECT_EQ(ins->scale.z, 3.5);
    EXPECT_EQ(ins->rotation, 45.0);
    EXPECT_EQ(ins->columns, 2);
    EXPECT_EQ(ins->rows, 3);
    EXPECT_EQ(ins->columnSpacing, 4.5);
    EXPECT_EQ(ins->rowSpacing, 5.5);
    EXPECT_EQ(ins->seqendHandle, "30D");
    ASSERT_EQ(ins->attributes.size(), 1u);
    const Entity& il = ins->attributes[0];
    EXPECT_EQ(il.handle, "30C");
    EXPECT_EQ(il.layer, "LEVELS");
    const TextData* at = il.as<TextData>();
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->tag, "IL");
    EXPECT_EQ(at->text, "38.500");
    EXPECT_EQ(at->attributeFlags, 8);
    EXPECT_EQ(at->fieldLength, 12.0);  // an attribute's 73
    EXPECT_EQ(at->vAlign, 2);          // and its 74
    EXPECT_EQ(at->insertion.x, 412081.0);

    const DimensionData* dm = es[8].as<DimensionData>();
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->blockName, "*D4");
    EXPECT_EQ(dm->definitionPoint.x, 412090.5);
    EXPECT_EQ(dm->definitionPoint.y, 286070.5);
    EXPECT_EQ(dm->definitionPoint.z, 0.5);
    EXPECT_EQ(dm->textMidpoint.x, 412091.5);
    EXPECT_EQ(dm->textMidpoint.y, 286071.5);
    EXPECT_EQ(dm->textMidpoint.z, 0.25);
    EXPECT_EQ(dm->type, 33);
    EXPECT_EQ(dm->text, "<> m");
    EXPECT_EQ(dm->style, "ISO-25");

    const ViewportData* vp = d.paperSpace()->entities[0].as<ViewportData>();
    ASSERT_NE(vp, nullptr);
    EXPECT_EQ(vp->centre.x, 148.5);
    EXPECT_EQ(vp->centre.y, 105.25);
    EXPECT_EQ(vp->width, 250.5);
    EXPECT_EQ(vp->height, 180.25);
    EXPECT_EQ(vp->status, 2);
    EXPECT_EQ(vp->id, 3);
    EXPECT_EQ(vp->viewCentre.x, 412100.5);
    EXPECT_EQ(vp->viewCentre.y, 286080.5);
    EXPECT_EQ(vp->viewHeight, 90.5);

    const OtherData* solid = es[9].as<OtherData>();
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(es[9].colourIndex, 3);
    ASSERT_EQ(solid->groups.size(), 2u);
    EXPECT_EQ(solid->groups[0].code, 10);
    EXPECT_EQ(solid->groups[0].value, "1.5");
    EXPECT_EQ(solid->groups[1].code, 20);
    EXPECT_EQ(solid->groups[1].value, "2.5");
}

// Coordinates a point leaves out are 0, and a group the kind does not have
// (a fifth corner of a face) is passed over.
TEST(DxfReader, LeftOutCoordinatesAreZeroAndForeignGroupsArePassedOver) {
    std::string text = Entities(Dxf({
        {0, "SPLINE"}, {5, "320"}, {8, "KERB"}, {71, "1"}, {10, "412050.5"}, {10, "412051.5"}, {20, "286031.5"},
        {11, "412052.5"},
        {0, "3DFACE"}, {5, "321"}, {8, "GROUND"}, {10, "1"}, {20, "2"}, {30, "3"}, {11, "4"}, {21, "5"},
        {31, "6"}, {12, "7"}, {22, "8"}, {32, "9"}, {13, "10"}, {23, "11"}, {33, "12"}, {70, "6"}, {14, "13"},
        {24, "14"}, {34, "15"},
        // An insert that does not say attributes follow takes none.
        {0, "INSERT"}, {5, "323"}, {8, "DRAINAGE"}, {2, "GULLY"}, {10, "412070"}, {20, "286050"},
        {0, "ATTRIB"}, {5, "324"}, {8, "LEVELS"}, {1, "38.500"}, {2, "IL"},
        {0, "MTEXT"}, {5, "322"}, {8, "NOTES"}, {10, "412060"}, {20, "286040"}, {1, "MH9"}, {11, "0.5"}}));
    Drawing d;
    const DxfReadResult r = ReadDxfText(text, "a.dxf", d);
    ASSERT_TRUE(r.ok) << r.message;
    const auto& es = d.modelSpace()->entities;
    ASSERT_EQ(es.size(), 5u);
    const SplineData* sp = es[0].as<SplineData>();
    ASSERT_NE(sp, nullptr);
    ASSERT_EQ(sp->controlPoints.size(), 2u);
    EXPECT_EQ(sp->controlPoints[0].x, 412050.5);
    EXPECT_EQ(sp->controlPoints[0].y, 0.0);
    EXPECT_EQ(sp->controlPoints[0].z, 0.0);
    EXPECT_EQ(sp->controlPoints[1].y, 286031.5);
    EXPECT_EQ(sp->controlPoints[1].z, 0.0);
    ASSERT_EQ(sp->fitPoints.size(), 1u);
    EXPECT_EQ(sp->fitPoints[0].x, 412052.5);
    EXPECT_EQ(sp->fitPoints[0].y, 0.0);
    EXPECT_EQ(sp->fitPoints[0].z, 0.0);
    const FaceData* f = es[1].as<FaceData>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->invisibleEdges, 6);
    EXPECT_EQ(f->corners[3].x, 10.0);
    EXPECT_EQ(f->corners[3].z, 12.0);
    const InsertData* ins = es[2].as<InsertData>();
    ASSERT_NE(ins, nullptr);
    EXPECT_TRUE(ins->attributes.empty());
    EXPECT_EQ(es[3].type, "ATTRIB");
    const MTextData* m = es[4].as<MTextData>();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->xDirection);
    EXPECT_EQ(m->xDirection->x, 0.5);
    EXPECT_EQ(m->xDirection->y, 0.0);
    EXPECT_EQ(m->xDirection->z, 0.0);
}

TEST(DxfReader, TextsBecomeWindows1252) {
    // AutoCAD 2007 and later write UTF-8; earlier ones escape.
    std::string newer = Dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1021"}, {0, "ENDSEC"}}) +
                        Entities(Dxf({{0, "TEXT"}, {8, "B\xC3\xA4ume"}, {1, "47\xC2\xB0 \xE2\x82\xAC 5"}}));
    Drawing d;
    ASSERT_TRUE(ReadDxfText(newer, "a.dxf", d).ok);
    EXPECT_EQ(Only(d).layer, "B\xE4ume");
    EXPECT_EQ(Only(d).as<TextData>()->text, "47\xB0 \x80 5");
    std::string older = Dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"}}) +
                        Entities(Dxf({{0, "TEXT"}, {8, "B\xE4ume"}, {1, "\\U+00B0 \\U+20AC \\U+4E2D x^Iy"}}));
    Drawing d2;
    ASSERT_TRUE(ReadDxfText(older, "b.dxf", d2).ok);
    EXPECT_EQ(Only(d2).layer, "B\xE4ume");
    EXPECT_EQ(Only(d2).as<TextData>()->text, "\xB0 \x80 ? x\ty");
    // An R12 file of entities alone says no version: it is in its code page.
    Drawing d3;
    ASSERT_TRUE(ReadDxfText(Entities(Dxf({{0, "TEXT"}, {8, "B\xE4ume"}, {1, "\\U+00B0 45.1"}})), "c.dxf", d3).ok);
    EXPECT_EQ(Only(d3).layer, "B\xE4ume");
    EXPECT_EQ(Only(d3).as<TextData>()->text, "\xB0 45.1");
}

TEST(DxfReader, ExtendedDataAndApplicationGroupsArePassedOver) {
    std::string text = Entities(Dxf({{0, "CIRCLE"}, {5, "1F0"}, {102, "{ACAD_REACTORS"}, {330, "99"}, {102, "}"},
                                     {330, "1F"}, {100, "AcDbEntity"}, {8, "TREES"}, {62, "3"}, {100, "AcDbCircle"},
                                     {10, "412020"}, {20, "286010"}, {30, "45"}, {40, "1.25"},
                                     {1001, "APP"}, {1040, "99"}, {1010, "5"}}));
    Drawing d;
    ASSERT_TRUE(ReadDxfText(text, "a.dxf", d).ok);
    const Entity& e = Only(d);
    EXPECT_EQ(e.ownerHandle, "1F");
    EXPECT_EQ(e.colourIndex, 3);
    EXPECT_EQ(e.as<CircleData>()->radius, 1.25);
    EXPECT_EQ(e.as<CircleData>()->centre.x, 412020);
}

TEST(DxfReader, PaletteColours) {
    struct Case {
        int index;
        std::array<std::uint8_t, 3> rgb;
    } cases[] = {
        {0, {255, 255, 255}}, {1, {255, 0, 0}},     {7, {255, 255, 255}}, {8, {128, 128, 128}}, {10, {255, 0, 0}},
        {23, {165, 103, 82}}, {90, {0, 255, 0}},    {131, {127, 255, 255}}, {170, {0, 0, 255}},
        {179, {19, 19, 38}},  {250, {51, 51, 51}},  {255, {255, 255, 255}}, {256, {255, 255, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(PaletteRgb(c.index), c.rgb) << c.index;
}

TEST(DxfReader, BoundingBoxes) {
    Drawing d;
    ASSERT_TRUE(ReadDxfFile(test::fixturePath("cad/kinds_r12.dxf"), d).ok);
    const Block* ms = d.modelSpace();
    Point3 lo, hi;
    // The quarter arc 107: centre (412030, 286030), radius 2, 0 to 90 degrees.
    ASSERT_TRUE(BoundingBox(d, ms->entities[7], lo, hi));
    EXPECT_NEAR(lo.x, 412030, 1e-9);
    EXPECT_NEAR(lo.y, 286030, 1e-9);
    EXPECT_NEAR(hi.x, 412032, 1e-9);
    EXPECT_NEAR(hi.y, 286032, 1e-9);
    // The same arc upside down is mirrored: 412028 to 412030.
    ASSERT_TRUE(BoundingBox(d, ms->entities[8], lo, hi));
    EXPECT_NEAR(lo.x, 412028, 1e-9);
    EXPECT_NEAR(hi.x, 412030, 1e-9);
    // Arc 10A runs through 0 degrees from 300 to 45.
    ASSERT_TRUE(BoundingBox(d, ms->entities[10], lo, hi));
    EXPECT_NEAR(hi.x, 412037, 1e-9);
    // The insert of TREE (a circle of radius 0.5 at twice the size).
    ASSERT_TRUE(BoundingBox(d, ms->entities[17], lo, hi));
    EXPECT_LE(lo.x, 412069.0 + 1e-9);
    EXPECT_GE(hi.x, 412071.0 - 1e-9);
}

TEST(DxfReader, AnInsertOfAnEmptyBlockHasNoBox) {
    std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nEMPTY\n10\n0\n20\n0\n0\nENDBLK\n0\nENDSEC\n" +
                       Entities(Dxf({{0, "INSERT"}, {2, "EMPTY"}, {10, "5"}, {20, "6"}}));
    Drawing d;
    ASSERT_TRUE(ReadDxfText(text, "a.dxf", d).ok);
    Point3 lo, hi;
    EXPECT_FALSE(BoundingBox(d, Only(d), lo, hi));
    EXPECT_EQ(lo.x, 1e20);
    EXPECT_EQ(hi.y, -1e20);
}

TEST(DxfReader, NestedInsertsThatReferThemselvesEnd) {
    std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n0\nINSERT\n2\nA\n0\nLINE\n10\n0\n11\n1\n0\nENDBLK\n"
                       "0\nENDSEC\n" +
                       Entities(Dxf({{0, "INSERT"}, {2, "A"}}));
    Drawing d;
    ASSERT_TRUE(ReadDxfText(text, "a.dxf", d).ok);
    Point3 lo, hi;
    EXPECT_TRUE(BoundingBox(d, Only(d), lo, hi));
}

namespace {

std::string FixtureText(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(test::fixturePath("cad/" + name), bytes)) << name;
    return bytes;
}

// Where the end mark's last letter ends: a cut at or after it leaves the
// file whole (only its last line end is missing).
// A line without its blanks and its carriage return.
std::string Bare(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return std::string(line);
}

std::size_t EndOfEndMark(const std::string& text) {
    std::size_t eof = text.rfind("EOF");
    EXPECT_NE(eof, std::string::npos);
    return eof + 3;
}

}  // namespace

// A drawing cut off anywhere, in a code, in a value, in a text, between two
// entities or between two sections, is refused and the drawing handed in
// is left as it was; only a cut after the end mark reads.
TEST(DxfReader, AFileCutAnywhereIsRefused) {
    for (const char* name : {"kinds_r12.dxf", "kinds_2000.dxf"}) {
        const std::string text = FixtureText(name);
        Drawing whole;
        ASSERT_TRUE(ReadDxfText(text, name, whole).ok) << name;
        const std::size_t end = EndOfEndMark(text);
        std::size_t refused = 0;
        for (std::size_t n = 0; n < text.size(); ++n) {
            Drawing d;
            d.fileName = "kept";
            DxfReadResult r = ReadDxfText(std::string_view(text).substr(0, n), name, d);
            if (n < end) {
                EXPECT_FALSE(r.ok) << name << " cut after " << n << " of " << text.size() << " bytes";
                EXPECT_EQ(d.fileName, "kept") << name << " cut after " << n;
                EXPECT_FALSE(r.message.empty());
                refused += r.ok ? 0 : 1;
            } else {
                ASSERT_TRUE(r.ok) << name << " cut after " << n << ": " << r.message;
                EXPECT_EQ(d.modelSpace()->entities.size(), whole.modelSpace()->entities.size());
            }
        }
        EXPECT_EQ(refused, end) << name;
    }
}

// A file that lost the end of one section or block (a "0 ENDSEC" or
// "0 ENDBLK" pair taken out) is refused: what follows would otherwise be
// read into the part that is open - the tables into the header, the next
// block's entities into this block, the objects into the entities.
TEST(DxfReader, APartWithoutItsEndIsRefused) {
    for (const char* name : {"kinds_r12.dxf", "kinds_2000.dxf"}) {
        const std::string text = FixtureText(name);
        std::vector<std::string> lines = Split(text, "\n");
        int ends = 0;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            std::string value = Bare(lines[i]);
            if (Bare(lines[i - 1]) != "0" || (value != "ENDSEC" && value != "ENDBLK")) continue;
            ++ends;
            std::string cut;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                if (k == i - 1 || k == i) continue;
                cut += lines[k];
                if (k + 1 < lines.size()) cut += "\n";
            }
            Drawing d;
            d.fileName = "kept";
            DxfReadResult r = ReadDxfText(cut, name, d);
            EXPECT_FALSE(r.ok) << name << " without the " << value << " of line " << i + 1;
            EXPECT_NE(r.message.find(value), std::string::npos) << r.message;
            EXPECT_EQ(d.fileName, "kept");
        }
        EXPECT_GE(ends, 5) << name;
    }
}

TEST(DxfReader, ANewSectionOrBlockInsideAnOpenOneNamesWhere) {
    struct Case {
        std::string text;
        const char* says;
        long line;
    } cases[] = {
        // The header's ENDSEC is missing: the tables would be taken as the
        // value of $INSUNITS. The second "0 SECTION" is on line 9.
        {"0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n6\n0\nSECTION\n2\nTABLES\n0\nENDSEC\n0\nEOF\n",
         "the HEADER section has no ENDSEC", 9},
        {"0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nKERB\n0\nENDTAB\n"
         "0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n0\nEOF\n",
         "the TABLES section has no ENDSEC", 15},
        {"0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\nACDBDICTIONARYWDFLT\n"
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n11\n2\n0\nENDSEC\n0\nEOF\n",
         "the CLASSES section has no ENDSEC", 9},
        {"0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nKERB\n10\n412001.5\n11\n412011.5\n"
         "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n0\nENDSEC\n0\nEOF\n",
         "the ENTITIES section has no ENDSEC", 13},
        // The block TREE lost its ENDBLK: LAMP's circle would be TREE's.
        {"0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTREE\n0\nCIRCLE\n40\n0.5\n"
         "0\nBLOCK\n2\nLAMP\n0\nCIRCLE\n40\n0.2\n0\nENDBLK\n0\nENDSEC\n0\nEOF\n",
         "the block \"TREE\" has no ENDBLK", 5},
    };
    for (const Case& c : cases) {
        Drawing d;
        d.fileName = "kept";
        DxfReadResult r = ReadDxfText(c.text, "site.dxf", d);
        EXPECT_FALSE(r.ok) << c.says;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_EQ(r.line, c.line) << r.message;
        EXPECT_EQ(d.fileName, "kept");
    }
}
