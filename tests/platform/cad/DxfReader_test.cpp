#include "platform/cad/DxfReader.h"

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
