#include <cmath>
#include <gtest/gtest.h>

#include <numbers>
#include <map>

#include "ground/cad/CadBlock.h"
#include "ground/cad/CadBlockDrawing.h"
#include "ground/cad/CadImportLayers.h"
#include "ground/cad/CadKeys.h"
#include "ground/cad/CadLayerData.h"
#include "ground/cad/CadSideFile.h"
#include "platform/cad/DxfReader.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;

namespace {

struct Expected {
    std::string file, block, handle, tag;
    double x, y, z, r;
};

std::vector<Expected> ExpectedPoints() {
    std::vector<Expected> rows;
    TextLines t = ReadTextLines(test::fixturePath("cad/kinds_expected.csv"));
    for (std::size_t i = 1; i < t.lines.size(); ++i) {
        std::vector<std::string> f = Split(t.lines[i], ",");
        if (f.size() != 8) continue;
        rows.push_back({f[0], f[1], f[2], f[3], std::stod(f[4]), std::stod(f[5]), std::stod(f[6]), std::stod(f[7])});
    }
    return rows;
}

// Every block of a drawing imported into CAD blocks, model space last so
// that its inserts find theirs.
struct Imported {
    cad::Drawing drawing;
    CadImportLayerTable layers;
    CadBlocks blocks;
    CadEntityData entityData;
};

std::unique_ptr<Imported> ImportAll(const std::string& file, std::int16_t arcOption = 1, std::int16_t ellipseOption = 2) {
    auto im = std::make_unique<Imported>();
    cad::DxfReadResult r = cad::ReadDxfFile(test::fixturePath("cad/" + file), im->drawing);
    EXPECT_TRUE(r.ok) << r.message;
    std::vector<const cad::Block*> order;
    for (const cad::Block& b : im->drawing.blocks)
        if (!EqualsNoCase(b.name, cad::kModelSpace)) order.push_back(&b);
    if (const cad::Block* ms = im->drawing.modelSpace()) order.push_back(ms);
    for (const cad::Block* b : order) {
        auto block = std::make_shared<DWG_Block_Module>();
        block->ImportBlock(im->drawing, *b, im->layers, arcOption, 36, ellipseOption, 36, &im->entityData, &im->blocks);
        im->blocks.Add(GenerateLayerKey(b->name), block);
    }
    return im;
}

const Mod_DWG* RecordCadDrawingImport(const Imported& im, const std::string& blockName, const std::string& handle) {
    auto b = Return_Block(&im.blocks, blockName);
    if (!b) return nullptr;
    const cad::Block* src = im.drawing.findBlock(blockName);
    return b->Entities->Find(src->handle + handle);
}

constexpr double kTol = 1e-6;

}  // namespace

// Our points against ezdxf's object-to-world conversion of the same files
// (tests/fixtures/cad/ezdxf_points.py wrote kinds_expected.csv).
TEST(CadDrawingImport, PointsMatchTheObjectToWorldConversion) {
    std::map<std::string, std::unique_ptr<Imported>> files;
    std::vector<Expected> rows = ExpectedPoints();
    ASSERT_GT(rows.size(), 100u);
    int checked = 0;
    for (const Expected& x : rows) {
        auto& im = files[x.file];
        if (!im) im = ImportAll(x.file);
        const Mod_DWG* r = RecordCadDrawingImport(*im, x.block, x.handle);
        ASSERT_NE(r, nullptr) << x.file << " " << x.block << " " << x.handle;
        std::string where = x.file + " " + x.handle + " " + x.tag;
        if (x.tag == "p") {
            if (r->KeyType == "TEXT" || r->KeyType == "ATTDEF") {
                // A text's first line: single-line texts stand at their height
                // less the line gap, the others at their insertion point.
                bool single = false;
                for (const cad::Entity& e : im->drawing.findBlock(x.block)->entities)
                    if (e.handle == x.handle) single = cad::ObjectName(e) == "AcDbText";
                EXPECT_NEAR(r->X_Data(1), x.x, kTol) << where;
                EXPECT_NEAR(r->Y_Data(1), single ? x.y + r->p_Size - 0.1 : x.y, kTol) << where;
                EXPECT_NEAR(r->Z_Data(1), x.z, kTol) << where;
            } else {
                EXPECT_NEAR(r->p_X1, x.x, kTol) << where;
                EXPECT_NEAR(r->p_Y1, x.y, kTol) << where;
                EXPECT_NEAR(r->p_Z1, x.z, kTol) << where;
            }
        } else if (x.tag == "s" || x.tag == "e") {
            EXPECT_NEAR(x.tag == "s" ? r->s_X : r->e_X, x.x, kTol) << where;
            EXPECT_NEAR(x.tag == "s" ? r->s_Y : r->e_Y, x.y, kTol) << where;
            EXPECT_NEAR(x.tag == "s" ? r->s_Z : r->e_Z, x.z, kTol) << where;
        } else if (x.tag[0] == 'v') {
            // Vertex i of the entity is one of the record's points, in order.
            int i = std::stoi(x.tag.substr(1));
            int seen = 0;
            bool found = false;
            for (std::int32_t k = 1; k <= r->NoPoints && !found; ++k) {
                bool same = std::fabs(r->X_Data(k) - x.x) < kTol && std::fabs(r->Y_Data(k) - x.y) < kTol &&
                            std::fabs(r->Z_Data(k) - x.z) < kTol;
                if (same && ++seen == 1) found = true;
            }
            EXPECT_TRUE(found) << where << " vertex " << i;
        } else if (x.tag[0] == 'c') {
            // The points laid along a bulge lie on its arc.
            int onArc = 0;
            for (std::int32_t k = 1; k <= r->NoPoints; ++k) {
                double d = std::hypot(r->X_Data(k) - x.x, r->Y_Data(k) - x.y);
                if (std::fabs(d - x.r) < kTol) ++onArc;
            }
            EXPECT_GE(onArc, 10) << where;
        } else if (x.tag[0] == 't') {
            int k = std::stoi(x.tag.substr(1));
            ASSERT_GE(r->NoPoints, k + 1) << where;
            EXPECT_NEAR(r->X_Data(k + 1), x.x, kTol) << where;
            EXPECT_NEAR(r->Y_Data(k + 1), x.y, kTol) << where;
        } else if (x.tag[0] == 'u') {
            double f = std::stod(x.tag.substr(1));
            std::int32_t k = 1 + static_cast<std::int32_t>(std::lround(f * (r->NoPoints - 1)));
            EXPECT_NEAR(r->X_Data(k), x.x, kTol) << where;
            EXPECT_NEAR(r->Y_Data(k), x.y, kTol) << where;
            EXPECT_NEAR(r->Z_Data(k), x.z, kTol) << where;
        } else if (x.tag.rfind("a:", 0) == 0) {
            const DWG_Attributes* a = r->attributes.Find(x.tag.substr(2));
            ASSERT_NE(a, nullptr) << where;
            EXPECT_NEAR(a->Ip(0), x.x, kTol) << where;
            EXPECT_NEAR(a->Ip(1), x.y, kTol) << where;
            EXPECT_NEAR(a->Ip(2), x.z, kTol) << where;
        } else {
            ADD_FAILURE() << "unknown tag " << where;
        }
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(rows.size()));
}

TEST(CadDrawingImport, BlocksCountsAndRecords) {
    auto im = ImportAll("kinds_r12.dxf");
    auto ms = Return_Block(&im->blocks, "*Model_Space");
    ASSERT_TRUE(ms);
    EXPECT_EQ(ms->Entity_Name(), "MODELSPACE");  // the block's key
    EXPECT_EQ(ms->p_Count, 19);
    EXPECT_EQ(ms->Count_line, 2);
    EXPECT_EQ(ms->Count_Point, 2);
    EXPECT_EQ(ms->Count_Circle, 3);
    EXPECT_EQ(ms->Count_Arc, 4);
    EXPECT_EQ(ms->Count_PolyLine, 4);  // three polylines and a face
    EXPECT_EQ(ms->Count_Text, 2);
    EXPECT_EQ(ms->Count_Insertions, 2);
    EXPECT_EQ(ms->Count_Face, 0);
    // The model space of an R12 file has no handle of its own: the records
    // keep the entities' handles and get entity data.
    const Mod_DWG* line = ms->Entities->Find("100");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->KeyType, "LINE");
    EXPECT_EQ(line->p_LayerName, "KERB");
    EXPECT_EQ(line->p_Colour, -1);  // by layer
    EXPECT_EQ(line->p_Linetype, "BYLAYER");
    EXPECT_NE(line->fileName.find("kinds_r12.dxf"), std::string::npos);
    auto data = Return_Enitiies_From_CAD("LINE100", &im->entityData);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Break, 1);
    EXPECT_EQ(data->LayerName, "KERB");
    EXPECT_EQ(data->LineType, "ByLayer");
    // The import gives the entity data no extents of its own.
    EXPECT_FALSE(data->HasExtents);
    EXPECT_EQ(data->minx, 0);
    EXPECT_EQ(data->miny, 0);
    EXPECT_EQ(data->maxx, 0);
    EXPECT_EQ(data->maxy, 0);
    EXPECT_EQ(Return_Enitiies_From_CAD("POINT102", &im->entityData), nullptr);  // points get none
    EXPECT_EQ(Return_Enitiies_From_CAD("TEXT10F", &im->entityData), nullptr);
    auto circle = Return_Enitiies_From_CAD("CIRCLE104", &im->entityData);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->Break, 0);
    // The import layer table: layers in the order met, with CONTINUOUS.
    ASSERT_GE(im->layers.count, 3);
    EXPECT_EQ(im->layers.names[1], "TREES");
    EXPECT_EQ(im->layers.records[1].lineType, "CONTINUOUS");
    // Points of a colour of their own: blue (index 5) is RGB 0x0000FF, so
    // 65536 * 255.
    EXPECT_EQ(ms->Entities->Find("102")->p_Colour, 255 * 65536);

    // The block TREE, read before the model space, with its import handle.
    auto tree = Return_Block(&im->blocks, "TREE");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->p_Count, 3);
    ASSERT_NE(tree->Entities->Find("2021"), nullptr);
    EXPECT_EQ(tree->Entities->Find("2021")->KeyType, "CIRCLE");
    EXPECT_EQ(Return_Enitiies_From_CAD("CIRCLE2021", &im->entityData), nullptr);  // import handle given
    const Mod_DWG* attdef = tree->Entities->Find("2023");
    ASSERT_NE(attdef, nullptr);
    EXPECT_EQ(attdef->KeyType, "ATTDEF");
    EXPECT_EQ(attdef->p_AttribType, "Level");
    EXPECT_EQ(attdef->p_LineWidth, 1);  // texts of every kind are drawn one pixel wide
    EXPECT_EQ(attdef->p_Size, 0.25);  // the height, with or without a printer
    EXPECT_EQ(attdef->p_Min_X, attdef->p_Max_X);
    EXPECT_EQ(attdef->Text(1), "0.000");
}

TEST(CadDrawingImport, InsertsKeepTheirAttributesAndAreNotNegatedTwice) {
    auto im = ImportAll("kinds_r12.dxf");
    auto ms = Return_Block(&im->blocks, "*Model_Space");
    const Mod_DWG* up = ms->Entities->Find("111");
    const Mod_DWG* down = ms->Entities->Find("112");
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(up->p_Block, "TREE");
    EXPECT_FALSE(up->p_ClockWise);
    EXPECT_TRUE(down->p_ClockWise);
    // Both stand at the same place in the world: the mirror is applied once.
    EXPECT_NEAR(up->p_X1, 412070, kTol);
    EXPECT_NEAR(down->p_X1, 412070, kTol);
    EXPECT_NEAR(up->p_Rotation, 30 * 3.14159265358979 / 180, 1e-12);
    EXPECT_EQ(up->p_Scale_X, 2.0);
    ASSERT_EQ(up->attributes.Count(), 1);
    const DWG_Attributes* level = up->attributes.Find("LEVEL");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Text, "44.750");
    EXPECT_EQ(level->AttName, "LEVEL");
    EXPECT_EQ(level->Layer(), "SPOT HTS");
    EXPECT_EQ(level->p_Size, 0.25);
    EXPECT_NEAR(level->p_Rotation, 30 * 3.14159265358979 / 180, 1e-12);  // 30 degrees, held in radians
    EXPECT_EQ(level->p_Colour, 255 * 65536);
    double h = 0;
    EXPECT_TRUE(level->IsAttribute_SpotHight(h, true, 40, 50));
    EXPECT_EQ(h, 44.75);
    EXPECT_GE(level->p_LayerNo, 1);
    EXPECT_EQ(im->layers.names[static_cast<std::size_t>(level->p_LayerNo)], "SPOT HTS");
}

TEST(CadDrawingImport, KindsOfThe2000File) {
    auto im = ImportAll("kinds_2000.dxf");
    auto ms = Return_Block(&im->blocks, "*Model_Space");
    ASSERT_TRUE(ms);
    // A hatch is passed over; a dimension is an insert of its block.
    EXPECT_EQ(ms->Entities->Find("4120C"), nullptr);
    const Mod_DWG* dim = ms->Entities->Find("4120B");
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->KeyType, "INSERT");
    EXPECT_EQ(dim->p_Block, "D1");  // "*" left out of the name
    // A dimension's block stands where it is drawn, at its own scale.
    EXPECT_EQ(dim->p_Scale_X, 1);
    EXPECT_EQ(dim->p_Scale_Y, 1);
    EXPECT_EQ(dim->p_Scale_Z, 1);
    EXPECT_EQ(dim->p_Rotation, 0);
    EXPECT_EQ(Return_Block(&im->blocks, dim->p_Block), Return_Block(&im->blocks, "*D1"));
    EXPECT_TRUE(Return_Block(&im->blocks, dim->p_Block));
    const Mod_DWG* lamp = ms->Entities->Find("41208");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->p_Scale_X, 1000.0);  // a block in millimetres in a drawing in metres
    EXPECT_EQ(lamp->p_Scale_Y, 1000.0);
    EXPECT_EQ(lamp->p_Scale_Z, 1000.0);
    EXPECT_EQ(lamp->attributes.Find("LABEL")->Text, "L7");
    const Mod_DWG* mtext = ms->Entities->Find("41205");
    ASSERT_NE(mtext, nullptr);
    EXPECT_EQ(mtext->KeyType, "TEXT");
    ASSERT_EQ(mtext->NoPoints, 2);
    EXPECT_EQ(mtext->Text(1), "Manhole MH1");
    EXPECT_EQ(mtext->Text(2), "Cover 47.250");
    EXPECT_NEAR(mtext->Y_Data(2), 286060 - 1.6, kTol);
    const Mod_DWG* spline = ms->Entities->Find("41204");
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->KeyType, "SPLINE");
    EXPECT_EQ(spline->NoPoints, 17);
    EXPECT_EQ(ms->Count_Spline, 1);
    EXPECT_EQ(ms->Count_Ellispse, 2);
    const Mod_DWG* colour = ms->Entities->Find("41201");
    EXPECT_EQ(colour->p_Colour, 255 + 256 * 128);  // true colour FF8000
    // Paper space: the sheet and the 1:1 viewport are not taken.
    auto ps = Return_Block(&im->blocks, "*Paper_Space");
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->Count_VP, 1);
    EXPECT_EQ(ps->p_Count, 1);  // three viewports, one of them taken
    EXPECT_EQ(ps->Entities->Find("4320D"), nullptr);
    EXPECT_EQ(ps->Entities->Find("4320E"), nullptr);
    const Mod_DWG* vp = ps->Entities->Find("4320F");
    ASSERT_NE(vp, nullptr);
    ASSERT_EQ(vp->NoPoints, 5);
    EXPECT_EQ(vp->X_Data(1), 160);
    EXPECT_EQ(vp->Y_Data(2), 188.5);
    EXPECT_EQ(vp->X_Data(5), vp->X_Data(1));
    EXPECT_EQ(vp->p_Colour, 16777215);
}

TEST(CadDrawingImport, OptionsAndSkippedEntities) {
    auto im = ImportAll("kinds_r12.dxf", 0);
    auto ms = Return_Block(&im->blocks, "*Model_Space");
    EXPECT_EQ(ms->Count_Arc, 0);
    EXPECT_EQ(ms->Entities->Find("107"), nullptr);
    EXPECT_EQ(ms->p_Count, 15);

    // An insert of an unknown block is passed over.
    cad::Drawing d;
    std::string text =
        "0\nSECTION\n2\nENTITIES\n0\nINSERT\n5\n1\n8\n0\n2\nNOSUCH\n0\nVIEW\n5\n2\n0\nLINE\n5\n3\n8\n$X\n10\n0\n11\n1\n"
        "0\nLINE\n5\n4\n8\nBYLAYER\n10\n0\n11\n1\n0\nLINE\n5\n5\n8\nKERB\n62\n7\n10\n0\n11\n1\n0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    DWG_Block_Module b;
    CadImportLayerTable layers;
    CadBlocks blocks;
    b.ImportBlock(d, *d.modelSpace(), layers, 1, 36, 1, 36, nullptr, &blocks);
    EXPECT_EQ(b.p_Count, 3);
    EXPECT_EQ(b.Count_Insertions, 0);
    // Layers the table refuses keep their own names, with no index.
    const Mod_DWG* dollar = b.Entities->Find("3");
    ASSERT_NE(dollar, nullptr);
    EXPECT_EQ(dollar->p_LayerName, "$X");
    EXPECT_EQ(dollar->p_LayerNo, 0);
    EXPECT_EQ(b.Entities->Find("4")->p_LayerName, "BYLAYER");
    EXPECT_EQ(layers.count, 2);  // 0 (the insert and the view) and KERB
    EXPECT_EQ(layers.names[2], "KERB");
    EXPECT_EQ(b.Entities->Find("5")->p_LayerNo, 2);
    EXPECT_EQ(b.Entities->Find("5")->p_Colour, 0);  // white comes out black
}

TEST(CadDrawingImport, EllipsesAreTakenFromOptionOne) {
    // The model space of the 2000 file holds two ellipses: skipped, they
    // are neither counted nor stored.
    auto all = ImportAll("kinds_2000.dxf", 1, 1);
    const std::int32_t withEllipses = Return_Block(&all->blocks, "*Model_Space")->p_Count;
    for (const std::int16_t option : {std::int16_t{-1}, std::int16_t{0}, std::int16_t{1}, std::int16_t{2}}) {
        auto im = ImportAll("kinds_2000.dxf", 1, option);
        auto ms = Return_Block(&im->blocks, "*Model_Space");
        ASSERT_TRUE(ms);
        EXPECT_EQ(ms->p_Count, option > 0 ? withEllipses : withEllipses - 2) << option;
        EXPECT_EQ(ms->Entities->Count(), ms->p_Count) << option;
        EXPECT_EQ(ms->Count_Ellispse, option > 0 ? 2 : 0) << option;
        int stored = 0, ellipses = 0;
        for (const cad::Entity& e : im->drawing.modelSpace()->entities) {
            if (e.type != "ELLIPSE") continue;
            ++ellipses;
            stored += RecordCadDrawingImport(*im, "*Model_Space", e.handle) != nullptr;
        }
        EXPECT_EQ(ellipses, 2);
        EXPECT_EQ(stored, option > 0 ? 2 : 0) << option;
    }
}

TEST(CadDrawingImport, LeavingAfterAFailureCountsNothing) {
    // Two kerb lines of one handle: the second cannot be stored, and the
    // message of that failure has OK alone, which leaves the import. The
    // first line stays, the count is 0.
    std::string text = "0\nSECTION\n2\nENTITIES\n"
                       "0\nLINE\n5\n5A\n8\nKERB\n10\n412000\n20\n286000\n30\n45.2\n11\n412010\n21\n286004\n31\n45.1\n"
                       "0\nLINE\n5\n5A\n8\nKERB\n10\n412010\n20\n286004\n30\n45.1\n11\n412020\n21\n286008\n31\n45.0\n"
                       "0\nENDSEC\n0\nEOF\n";
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    ScriptedUi ui;
    UiOverride guard{ui};
    ui.pushAnswer(vbOK);
    DWG_Block_Module b;
    CadImportLayerTable layers;
    b.ImportBlock(d, *d.modelSpace(), layers, 1, 36, 1, 36, nullptr, nullptr);
    EXPECT_EQ(ui.pending(), 0u);  // the failure was put to the user
    EXPECT_EQ(b.p_Count, 0);
    EXPECT_EQ(b.Entities->Count(), 1);
    ASSERT_NE(b.Entities->Find("5A"), nullptr);
    EXPECT_EQ(b.Entities->Find("5A")->X_Data(1), 412000);
}

namespace {
// A drawing of a gully block inserted in the model space, read from its
// text: the block imported and kept for the inserts, then the model space
// imported and drawn over the gully's corner of the site.
struct DrawnGully {
    cad::Drawing d;
    CadImportLayerTable layers;
    CadBlocks blocks;
    std::shared_ptr<DWG_Block_Module> gully = std::make_shared<DWG_Block_Module>();
    DWG_Block_Module ms;
    RecordingCanvas canvas;
};

void ImportAndDraw(DrawnGully& g, const std::string& text) {
    ASSERT_TRUE(cad::ReadDxfText(text, "gully.dxf", g.d).ok);
    g.gully->ImportBlock(g.d, *g.d.findBlock("GULLY"), g.layers, 1, 36, 1, 36, nullptr, &g.blocks);
    g.blocks.Add("GULLY", g.gully);
    g.ms.ImportBlock(g.d, *g.d.modelSpace(), g.layers, 1, 36, 1, 36, nullptr, &g.blocks);
    g.canvas.Scale(412340, 286130, 412360, 286110);
    DrawCadBlock(g.canvas, g.ms, CadBlockPlacement{}, 0x000000, true, true, true, &g.blocks);
}
}  // namespace

// A gully drawn in millimetres (its block record's units 4) in a drawing in
// metres ($INSUNITS 6): a grating edge from (-225, -150) to (225, 150) mm.
// An insert's scales are what the drawing shows it at (0.001 when the CAD
// program scaled the millimetres to metres), so the block's records land
// at insertion point + R(rotation) (sx x, sy y), whatever the units say.
TEST(CadDrawingImport, ABlockInOtherUnitsLandsWhereTheInsertDrawsIt) {
    struct Case {
        const char* sx;
        const char* sy;
        const char* rotation;
        PointD from, to;  // worked by hand, metres
    } cases[] = {
        // Scaled from millimetres: 0.225 by 0.15 about (412350.5, 286120.25).
        {"0.001", "0.001", "0", {412350.275, 286120.1}, {412350.725, 286120.4}},
        // Twice as wide, then a quarter turn: (x, y) -> (-y, x).
        {"0.002", "0.001", "90", {412350.65, 286119.8}, {412350.35, 286120.7}},
        // Taken as it stands: one drawing unit a millimetre.
        {"1", "1", "0", {412125.5, 285970.25}, {412575.5, 286270.25}},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n6\n0\nENDSEC\n"
                                             "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n"
                                             "0\nBLOCK_RECORD\n5\n3A\n2\nGULLY\n70\n4\n"
                                             "0\nBLOCK_RECORD\n5\n1F\n2\n*Model_Space\n70\n4\n0\nENDTAB\n0\nENDSEC\n"
                                             "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n3B\n2\nGULLY\n70\n0\n10\n0\n20\n0\n30\n0\n"
                                             "0\nLINE\n5\n3C\n8\n0\n10\n-225\n20\n-150\n30\n0\n11\n225\n21\n150\n31\n0\n"
                                             "0\nENDBLK\n5\n3D\n0\nENDSEC\n"
                                             "0\nSECTION\n2\nENTITIES\n0\nINSERT\n5\n4E1\n8\nDRAINAGE\n2\nGULLY\n"
                                             "10\n412350.5\n20\n286120.25\n30\n0\n41\n") +
                                 c.sx + "\n42\n" + c.sy + "\n43\n1\n50\n" + c.rotation + "\n0\nENDSEC\n0\nEOF\n";
        DrawnGully g;
        ImportAndDraw(g, text);
        if (HasFatalFailure()) return;
        EXPECT_EQ(g.gully->Entity_Unit(), 0.001) << c.sx;  // millimetres to metres
        EXPECT_EQ(g.ms.Entity_Unit(), 1.0);  // the model space is in the drawing's units, whatever its record says
        std::vector<const Primitive*> lines;
        for (const Primitive& p : g.canvas.primitives())
            if ((p.kind == Primitive::Line || p.kind == Primitive::Polyline) && p.world.size() >= 2) lines.push_back(&p);
        ASSERT_EQ(lines.size(), 1u) << c.sx;
        EXPECT_NEAR(lines[0]->world.front().x, c.from.x, 1e-6) << c.sx << " " << c.rotation;
        EXPECT_NEAR(lines[0]->world.front().y, c.from.y, 1e-6) << c.sx << " " << c.rotation;
        EXPECT_NEAR(lines[0]->world.back().x, c.to.x, 1e-6) << c.sx << " " << c.rotation;
        EXPECT_NEAR(lines[0]->world.back().y, c.to.y, 1e-6) << c.sx << " " << c.rotation;
    }
}

// A gully block made from lines drawn where they stood: its record keeps
// their drawing coordinates about its base point (1000, 2000), a grating
// edge from (999.775, 1999.85) to (1000.225, 2000.15) and a 0.1 circle on
// the base point. Inserted at (412350.5, 286120.25), the base point lands on
// the insertion point: the edge from insertion + R(rotation)(-0.225, -0.15)
// to insertion + R(rotation)(0.225, 0.15), the circle on the insertion point.
TEST(CadDrawingImport, ABlocksBasePointLandsOnTheInsertionPoint) {
    struct Case {
        const char* rotation;
        PointD from, to;  // worked by hand
    } cases[] = {
        {"0", {412350.275, 286120.1}, {412350.725, 286120.4}},
        // A quarter turn: (x, y) -> (-y, x).
        {"90", {412350.65, 286120.025}, {412350.35, 286120.475}},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n6\n0\nENDSEC\n"
                                             "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n"
                                             "0\nBLOCK_RECORD\n5\n3A\n2\nGULLY\n70\n6\n0\nENDTAB\n0\nENDSEC\n"
                                             "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n3B\n2\nGULLY\n70\n0\n10\n1000\n20\n2000\n30\n0\n"
                                             "0\nLINE\n5\n3C\n8\n0\n10\n999.775\n20\n1999.85\n30\n0\n11\n1000.225\n21\n2000.15\n31\n0\n"
                                             "0\nCIRCLE\n5\n3E\n8\n0\n10\n1000\n20\n2000\n30\n0\n40\n0.1\n"
                                             "0\nARC\n5\n3F\n8\n0\n10\n1000\n20\n2000\n30\n0\n40\n0.3\n50\n0\n51\n90\n"
                                             "0\nENDBLK\n5\n3D\n0\nENDSEC\n"
                                             "0\nSECTION\n2\nENTITIES\n0\nINSERT\n5\n4E1\n8\nDRAINAGE\n2\nGULLY\n"
                                             "10\n412350.5\n20\n286120.25\n30\n0\n50\n") +
                                 c.rotation + "\n0\nENDSEC\n0\nEOF\n";
        DrawnGully g;
        ImportAndDraw(g, text);
        if (HasFatalFailure()) return;
        // Kept about the base point: the edge's extents and the arc's ends
        // (a quarter of radius 0.3 from east to north about it).
        const Mod_DWG* edge = g.gully->Entities->Find("3B3C");
        const Mod_DWG* arc = g.gully->Entities->Find("3B3F");
        ASSERT_TRUE(edge && arc);
        const double kept[][2] = {{edge->p_Min_X, -0.225}, {edge->p_Max_X, 0.225}, {edge->p_Min_Y, -0.15},
                                  {edge->p_Max_Y, 0.15},   {arc->s_X, 0.3},      {arc->s_Y, 0},
                                  {arc->e_X, 0},           {arc->e_Y, 0.3}};
        for (const auto& k : kept) EXPECT_NEAR(k[0], k[1], 1e-9) << c.rotation << " " << k[1];
        std::vector<const Primitive*> lines, circles;
        for (const Primitive& p : g.canvas.primitives()) {
            if ((p.kind == Primitive::Line || p.kind == Primitive::Polyline) && p.world.size() == 2) lines.push_back(&p);
            if (p.kind == Primitive::Ellipse) circles.push_back(&p);
        }
        ASSERT_EQ(lines.size(), 1u) << c.rotation;
        EXPECT_NEAR(lines[0]->world.front().x, c.from.x, 1e-6) << c.rotation;
        EXPECT_NEAR(lines[0]->world.front().y, c.from.y, 1e-6) << c.rotation;
        EXPECT_NEAR(lines[0]->world.back().x, c.to.x, 1e-6) << c.rotation;
        EXPECT_NEAR(lines[0]->world.back().y, c.to.y, 1e-6) << c.rotation;
        ASSERT_EQ(circles.size(), 1u) << c.rotation;
        ASSERT_FALSE(circles[0]->world.empty());
        EXPECT_NEAR(circles[0]->world.front().x, 412350.5, 1e-6) << c.rotation;
        EXPECT_NEAR(circles[0]->world.front().y, 286120.25, 1e-6) << c.rotation;
    }
}

// ---- fillers one by one ------------------------------------------------------------

namespace {
const cad::Entity& EntityOf(const cad::Drawing& d, const std::string& handle) {
    for (const cad::Block& b : d.blocks)
        for (const cad::Entity& e : b.entities)
            if (e.handle == handle) return e;
    throw std::runtime_error("no entity " + handle);
}
}  // namespace

TEST(CadFillers, AClosedPolylineAtElevationFive) {
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfFile(test::fixturePath("cad/kinds_2000.dxf"), d).ok);
    for (double unit : {1.0, 2.0}) {
        Mod_DWG r;
        std::int32_t count = 0;
        ASSERT_TRUE(r.Add_PolyLine(d, EntityOf(d, "200"), "Kerb", 3, -1, "ByLayer", unit, count, ""));
        EXPECT_EQ(count, 1);
        EXPECT_EQ(r.KeyType, "POLYLINE");
        EXPECT_EQ(r.Handle(), "200");
        EXPECT_EQ(r.p_LayerName, "KERB");
        EXPECT_EQ(r.p_LayerKey, "KERB");
        EXPECT_EQ(r.p_Linetype, "BYLAYER");
        ASSERT_EQ(r.NoPoints, 4);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(r.Z_Data(i), 5 * unit);
        EXPECT_EQ(r.X_Data(4), r.X_Data(1));
        EXPECT_EQ(r.Y_Data(4), r.Y_Data(1));
        EXPECT_EQ(r.X_Data(2), 412004 * unit);
        EXPECT_EQ(r.p_Min_X, 412001);  // extents are not scaled
        EXPECT_EQ(r.p_Max_Y, 286005);
        // The new lists hold nothing but the vertices: entry 0 stays 0.
        EXPECT_EQ(r.X_Data(0), 0);
        EXPECT_EQ(r.Y_Data(0), 0);
        EXPECT_EQ(r.Z_Data(0), 0);
    }
}

TEST(CadFillers, AnExtrusionOfAnyLengthIsOnlyADirection) {
    // A kerb polyline at level 47.5 and a cover ring at 45.0, written with
    // extrusions that are not of unit length: the extrusion gives only the
    // direction of the entity's plane, so both land where a unit extrusion
    // of that direction puts them, at their own levels.
    struct Case {
        const char* extrusion;               // groups 210, 220, 230
        double vertexX, vertexY, elevation;  // the kerb's vertex and level in its own system
        double circleX, circleY, circleZ;    // the ring's centre in its own system
    };
    const Case cases[] = {
        {"210\n0\n220\n0\n230\n2\n", 412001.5, 286002.25, 47.5, 412020, 286010, 45},
        {"210\n0\n220\n0\n230\n0.5\n", 412001.5, 286002.25, 47.5, 412020, 286010, 45},
        // Turned over: x and the level change sign in the entity's system.
        {"210\n0\n220\n0\n230\n-2\n", -412001.5, 286002.25, -47.5, -412020, 286010, -45},
        // Drawn upright facing east: the system's x runs north, its y up and its z east.
        {"210\n3\n220\n0\n230\n0\n", 286002.25, 47.5, 412001.5, 286010, 45, 412020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extrusion);
        std::string text = std::string("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n5\n3B0\n8\nKERB\n90\n1\n70\n0\n38\n") +
                           std::to_string(c.elevation) + "\n10\n" + std::to_string(c.vertexX) + "\n20\n" +
                           std::to_string(c.vertexY) + "\n" + c.extrusion + "0\nCIRCLE\n5\n3B1\n8\nCOVERS\n10\n" +
                           std::to_string(c.circleX) + "\n20\n" + std::to_string(c.circleY) + "\n30\n" +
                           std::to_string(c.circleZ) + "\n40\n0.6\n" + c.extrusion + "0\nENDSEC\n0\nEOF\n";
        cad::Drawing d;
        ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
        Mod_DWG kerb;
        std::int32_t count = 0;
        ASSERT_TRUE(kerb.Add_PolyLine(d, EntityOf(d, "3B0"), "Kerb", 3, -1, "ByLayer", 1.0, count, ""));
        ASSERT_EQ(kerb.NoPoints, 1);
        EXPECT_NEAR(kerb.X_Data(1), 412001.5, kTol);
        EXPECT_NEAR(kerb.Y_Data(1), 286002.25, kTol);
        EXPECT_NEAR(kerb.Z_Data(1), 47.5, kTol);
        Mod_DWG ring;
        ring.Add_Circle(d, EntityOf(d, "3B1"), "Covers", 4, -1, "ByLayer", count, "", 1.0);
        EXPECT_NEAR(ring.p_X1, 412020, kTol);
        EXPECT_NEAR(ring.p_Y1, 286010, kTol);
        EXPECT_NEAR(ring.p_Z1, 45, kTol);
        EXPECT_EQ(ring.p_Radius, 0.6);
    }
}

// A gully block inserted at (412030, 286015) with its extrusion pointing
// up or down, at unit length, at another length or a rounding short of it:
// every insert facing down is seen mirrored, as an arc facing down is, and
// stands where its turned-over point lands (x and the level change sign in
// its own system).
TEST(CadFillers, AnInsertFacingDownIsMirroredWhateverItsExtrusionsLength) {
    struct Case {
        const char* z;  // group 230
        bool down;
    };
    for (const Case& c : {Case{"1", false}, Case{"2", false}, Case{"-1", true}, Case{"-2", true},
                          Case{"-0.9999999999", true}, Case{"-0.5", true}}) {
        SCOPED_TRACE(c.z);
        const double sign = c.down ? -1 : 1;
        const std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nGULLY\n10\n0\n20\n0\n0\nCIRCLE\n8\n0\n10\n0\n"
                                 "20\n0\n40\n0.3\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n5\nA\n8\n"
                                 "GULLIES\n2\nGULLY\n10\n" +
                                 std::to_string(sign * 412030) + "\n20\n286015\n30\n" + std::to_string(sign * 44.5) +
                                 "\n210\n0\n220\n0\n230\n" + c.z + "\n0\nENDSEC\n0\nEOF\n";
        cad::Drawing d;
        ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
        Mod_DWG r;
        std::int32_t count = 0;
        CadImportLayerTable layers;
        r.Add_Insert(d, EntityOf(d, "A"), "Gullies", 1, -1, count, "", {}, layers);
        EXPECT_EQ(r.p_ClockWise, c.down);
        EXPECT_NEAR(r.p_X1, 412030, kTol);
        EXPECT_NEAR(r.p_Y1, 286015, kTol);
        EXPECT_NEAR(r.p_Z1, 44.5, kTol);
    }
}

TEST(CadFillers, PolylinesOfOneVertexOrNone) {
    cad::Drawing d;
    std::string text = "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n5\nA\n66\n1\n70\n8\n0\nVERTEX\n10\n1\n20\n2\n30\n3\n"
                       "70\n32\n0\nSEQEND\n0\nLWPOLYLINE\n5\nB\n90\n0\n70\n0\n"
                       "0\nLWPOLYLINE\n5\nC\n90\n0\n70\n1\n0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    Mod_DWG one;
    std::int32_t count = 0;
    EXPECT_TRUE(one.Add_PolyLine(d, EntityOf(d, "A"), "0", 1, -1, "", 1.0, count, ""));
    EXPECT_EQ(one.NoPoints, 1);
    EXPECT_EQ(one.Z_Data(1), 3);
    Mod_DWG none;
    EXPECT_FALSE(none.Add_PolyLine(d, EntityOf(d, "B"), "0", 1, -1, "", 1.0, count, ""));
    EXPECT_EQ(count, 2);
    // Closed, but with no vertex to close on: still nothing.
    Mod_DWG closedNone;
    EXPECT_FALSE(closedNone.Add_PolyLine(d, EntityOf(d, "C"), "0", 1, -1, "", 1.0, count, ""));
    EXPECT_EQ(closedNone.NoPoints, 0);
    EXPECT_EQ(count, 3);
}

TEST(CadFillers, AFaceIsNeverClosed) {
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfFile(test::fixturePath("cad/kinds_r12.dxf"), d).ok);
    Mod_DWG r;
    std::int32_t count = 0;
    ASSERT_TRUE(r.Add_PolyLine(d, EntityOf(d, "10E"), "0", 1, -1, "", 1.0, count, ""));
    EXPECT_EQ(r.NoPoints, 4);
    EXPECT_EQ(r.X_Data(4), r.X_Data(3));
}

TEST(CadFillers, LineWithoutLevels) {
    cad::Drawing d;
    std::string text = "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\nA\n10\n1\n20\n2\n11\n3\n21\n4\n0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    Mod_DWG r;
    std::int32_t count = 0;
    r.Add_Line(d, EntityOf(d, "A"), "0", 1, 5, "Dashed", count, "BLK", 2.0);
    EXPECT_EQ(r.Handle(), "BLKA");
    EXPECT_EQ(r.NoPoints, 2);
    EXPECT_EQ(r.Z_Data(1), 0);
    EXPECT_EQ(r.Z_Data(2), 0);
    EXPECT_EQ(r.X_Data(2), 6);
    EXPECT_EQ(r.X_Data(1), 2);
    EXPECT_EQ(r.Y_Data(1), 4);
    EXPECT_EQ(r.Y_Data(2), 8);
    EXPECT_EQ(r.XUpper(), 12);
    EXPECT_EQ(r.p_Linetype, "DASHED");
}

TEST(CadFillers, LinesAndCirclesTakeTheBlockUnit) {
    // A kerb line falling from 47.5 to 47.25, and a tree circle at 45.0.
    const std::string text = "0\nSECTION\n2\nENTITIES\n"
                             "0\nLINE\n5\n4C0\n8\nKERB\n10\n412001.5\n20\n286002.25\n30\n47.5\n"
                             "11\n412011.5\n21\n286007.75\n31\n47.25\n"
                             "0\nCIRCLE\n5\n4C1\n8\nTREES\n10\n412020\n20\n286010\n30\n45\n40\n1.25\n"
                             "0\nPOINT\n5\n4C2\n8\nSPOT\n10\n412003\n20\n286004\n30\n46.25\n"
                             "0\nENDSEC\n0\nEOF\n";
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    std::int32_t count = 0;
    Mod_DWG line;
    line.Add_Line(d, EntityOf(d, "4C0"), "Kerb", 1, -1, "", count, "", 2.0);
    ASSERT_EQ(line.NoPoints, 2);
    EXPECT_EQ(line.X_Data(1), 824003);
    EXPECT_EQ(line.Y_Data(1), 572004.5);
    EXPECT_EQ(line.Z_Data(1), 95);
    EXPECT_EQ(line.X_Data(2), 824023);
    EXPECT_EQ(line.Y_Data(2), 572015.5);
    EXPECT_EQ(line.Z_Data(2), 94.5);
    Mod_DWG circle;
    circle.Add_Circle(d, EntityOf(d, "4C1"), "Trees", 2, -1, "", count, "", 2.0);
    EXPECT_EQ(circle.KeyType, "CIRCLE");
    EXPECT_EQ(circle.p_X1, 824040);
    EXPECT_EQ(circle.p_Y1, 572020);
    EXPECT_EQ(circle.p_Z1, 90);
    EXPECT_EQ(circle.p_Radius, 2.5);
    EXPECT_EQ(count, 2);
    // A point takes no block unit; it counts one vertex but holds none.
    Mod_DWG spot;
    std::int32_t points = 0;
    spot.Add_Point(d, EntityOf(d, "4C2"), "Spot", 3, -1, points, "");
    EXPECT_EQ(spot.KeyType, "POINT");
    EXPECT_EQ(spot.NoPoints, 1);
    EXPECT_EQ(spot.p_LineWidth, 1);
    EXPECT_EQ(spot.p_X1, 412003);
    EXPECT_EQ(spot.p_Y1, 286004);
    EXPECT_EQ(spot.p_Z1, 46.25);
    EXPECT_EQ(points, 1);
}

TEST(CadFillers, Ellipses) {
    cad::Drawing d;
    std::string text =
        "0\nSECTION\n2\nENTITIES\n"
        "0\nELLIPSE\n5\nA\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n0\n42\n0.05\n"   // end within 0.1 of 0
        "0\nELLIPSE\n5\nB\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n1\n42\n1\n"      // start = end: a full turn
        "0\nELLIPSE\n5\nC\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n5.0\n42\n1.0\n"  // through 0
        "0\nELLIPSE\n5\nD\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n-1e300\n42\n1e300\n"  // never more than a turn
        "0\nELLIPSE\n5\nE\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n0\n42\n12.56637061435916\n"  // two turns
        "0\nELLIPSE\n5\nF\n10\n412000\n20\n286000\n30\n45\n11\n2\n21\n0\n40\n0.5\n41\n0\n42\n1.5707963267948966\n"
        "0\nELLIPSE\n5\nG\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n6.0\n42\n0.5\n"  // a short way through 0
        "0\nELLIPSE\n5\nH\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n0.5\n42\n7.566370614359172\n"  // a turn and a bit
        "0\nELLIPSE\n5\nI\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n0\n42\n0.11\n"  // end beyond 0.1 of 0
        "0\nELLIPSE\n5\nJ\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n1.0\n42\n1.05\n"  // less than a step
        "0\nENDSEC\n0\nEOF\n";
    const std::string small =
        "0\nSECTION\n2\nENTITIES\n"
        // A cover 1.6 long and 0.8 wide, its long axis to the north, seen
        // from above and from below; then two that have lost an axis.
        "0\nELLIPSE\n5\nK\n10\n412010\n20\n286010\n30\n0\n11\n0\n21\n0.8\n31\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n"
        "0\nELLIPSE\n5\nL\n10\n412010\n20\n286010\n30\n0\n11\n0\n21\n0.8\n31\n0\n210\n0\n220\n0\n230\n-1\n"
        "40\n0.5\n41\n0\n42\n6.283185307179586\n"
        "0\nELLIPSE\n5\nM\n10\n412010\n20\n286010\n30\n0\n11\n0\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n"
        "0\nELLIPSE\n5\nN\n10\n412010\n20\n286010\n30\n0\n11\n2\n21\n0\n31\n0\n40\n0\n41\n0\n42\n6.283185307179586\n"
        "0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    std::int32_t count = 0;
    Mod_DWG a;
    a.Add_Ellipse(d, EntityOf(d, "A"), "0", 1, -1, "", count, "", 2, 36, 1.0);
    EXPECT_DOUBLE_EQ(a.p_endAngle, 6.28318530717958);
    EXPECT_EQ(a.NoPoints, 37);  // 36 steps and the end
    EXPECT_NEAR(a.X_Data(1), 2, 1e-12);
    EXPECT_NEAR(a.X_Data(37), 2, 1e-9);
    EXPECT_NEAR(a.Y_Data(10), 1.0, 1e-12);  // a quarter turn: the minor axis (2 x 0.5)
    EXPECT_EQ(a.pX_MajorRadius, 2);
    EXPECT_EQ(a.pX_MinorRadius, 1);
    EXPECT_EQ(a.pX_Major, 2);
    EXPECT_EQ(a.pY_Minor, 1);
    EXPECT_EQ(a.p_Ratio, 0.5);
    Mod_DWG b;
    b.Add_Ellipse(d, EntityOf(d, "B"), "0", 1, -1, "", count, "", 2, 36, 1.0);
    EXPECT_NEAR(b.p_startAngle, 1 - 6.28318530717958, 1e-12);
    EXPECT_EQ(b.NoPoints, 37);
    Mod_DWG c;
    c.Add_Ellipse(d, EntityOf(d, "C"), "0", 1, -1, "", count, "", 2, 36, 1.0);
    // Anticlockwise from 5.0 on through 0 to 1.0: the last point is the end.
    EXPECT_NEAR(c.X_Data(c.NoPoints), 2 * std::cos(1.0), 1e-9);
    EXPECT_NEAR(c.Y_Data(c.NoPoints), std::sin(1.0), 1e-9);
    Mod_DWG huge;
    huge.Add_Ellipse(d, EntityOf(d, "D"), "0", 1, -1, "", count, "", 2, 36, 1.0);
    EXPECT_LE(huge.NoPoints, 37);
    // From 6.0 on through 0 to 0.5: a sweep of 0.5 - 6.0 + 2 pi = 0.7832,
    // 0.7832 / 2 pi x 36 = 4.49 steps, so 4, and the end: 5 points.
    std::int32_t shortCount = 0;
    Mod_DWG shortWay;
    shortWay.Add_Ellipse(d, EntityOf(d, "G"), "0", 1, -1, "", shortCount, "", 2, 36, 1.0);
    EXPECT_EQ(shortWay.NoPoints, 5);
    EXPECT_NEAR(shortWay.X_Data(1), 2 * std::cos(6.0), 1e-9);
    EXPECT_NEAR(shortWay.X_Data(5), 2 * std::cos(0.5), 1e-9);
    EXPECT_NEAR(shortWay.Y_Data(5), std::sin(0.5), 1e-9);
    // From 0.5 to 7.5664, a turn and 0.7832 more: drawn as the 0.7832 beyond
    // the turn, the same 5 points, ending at 0.5 + 0.7832 = 1.2832.
    Mod_DWG beyondATurn;
    beyondATurn.Add_Ellipse(d, EntityOf(d, "H"), "0", 1, -1, "", shortCount, "", 2, 36, 1.0);
    EXPECT_EQ(beyondATurn.NoPoints, 5);
    EXPECT_NEAR(beyondATurn.X_Data(1), 2 * std::cos(0.5), 1e-9);
    EXPECT_NEAR(beyondATurn.X_Data(5), 2 * std::cos(1.2831853071795862), 1e-9);
    EXPECT_NEAR(beyondATurn.Y_Data(5), std::sin(1.2831853071795862), 1e-9);
    Mod_DWG chord;
    chord.Add_Ellipse(d, EntityOf(d, "C"), "0", 1, -1, "", count, "", 1, 36, 1.0);
    EXPECT_EQ(chord.NoPoints, 2);
    EXPECT_NEAR(chord.X_Data(1), 2 * std::cos(5.0), 1e-9);
    // Two whole turns are drawn as one.
    Mod_DWG twice;
    twice.Add_Ellipse(d, EntityOf(d, "E"), "0", 1, -1, "", count, "", 2, 36, 1.0);
    EXPECT_EQ(twice.NoPoints, 37);
    EXPECT_NEAR(twice.Y_Data(10), 1.0, 1e-9);
    // The chord of a quarter at level 45: plan positions take the block
    // unit, levels do not.
    Mod_DWG quarter;
    quarter.Add_Ellipse(d, EntityOf(d, "F"), "0", 1, -1, "", count, "", 1, 36, 2.0);
    ASSERT_EQ(quarter.NoPoints, 2);
    EXPECT_NEAR(quarter.X_Data(1), 824004, 1e-9);
    EXPECT_NEAR(quarter.Y_Data(1), 572000, 1e-9);
    EXPECT_EQ(quarter.Z_Data(1), 45);
    EXPECT_NEAR(quarter.X_Data(2), 824000, 1e-9);
    EXPECT_NEAR(quarter.Y_Data(2), 572002, 1e-9);
    EXPECT_EQ(quarter.Z_Data(2), 45);
    Mod_DWG untouched;
    untouched.Add_Ellipse(d, EntityOf(d, "C"), "0", 1, -1, "", count, "", 0, 36, 1.0);
    EXPECT_EQ(untouched.KeyType, "");
    EXPECT_EQ(untouched.Handle(), "");
    EXPECT_EQ(count, 7);
    EXPECT_EQ(a.X_Data(0), 0);
    EXPECT_EQ(a.Y_Data(0), 0);
    EXPECT_EQ(a.Z_Data(0), 0);

    // An end 0.11 past 0 is an end: 0.11 / 2 pi x 36 = 0.63 steps, so one
    // step, start and end. The lists run to that count + 10.
    Mod_DWG past;
    past.Add_Ellipse(d, EntityOf(d, "I"), "0", 1, -1, "", count, "", 2, 36, 1.0);
    EXPECT_EQ(past.p_endAngle, 0.11);
    ASSERT_EQ(past.NoPoints, 2);
    EXPECT_EQ(past.XUpper(), 11);
    EXPECT_NEAR(past.X_Data(1), 2, 1e-12);
    EXPECT_NEAR(past.Y_Data(1), 0, 1e-12);
    EXPECT_NEAR(past.X_Data(2), 2 * std::cos(0.11), 1e-12);
    EXPECT_NEAR(past.Y_Data(2), std::sin(0.11), 1e-12);
    // 0.05 / 2 pi x 36 = 0.29 steps rounds to none; it still takes one.
    Mod_DWG sliver;
    sliver.Add_Ellipse(d, EntityOf(d, "J"), "0", 1, -1, "", count, "", 2, 36, 1.0);
    ASSERT_EQ(sliver.NoPoints, 2);
    EXPECT_NEAR(sliver.X_Data(1), 2 * std::cos(1.0), 1e-12);
    EXPECT_NEAR(sliver.Y_Data(1), std::sin(1.0), 1e-12);
    EXPECT_NEAR(sliver.X_Data(2), 2 * std::cos(1.05), 1e-12);
    EXPECT_NEAR(sliver.Y_Data(2), std::sin(1.05), 1e-12);

    // At four points a turn the quarter points are the axis ends: from
    // above the minor axis (normal x major, times 0.5) points west, from
    // below east. An ellipse without a major axis stays at its centre; one
    // without a minor axis runs along its major axis.
    cad::Drawing covers;
    ASSERT_TRUE(cad::ReadDxfText(small, "covers.dxf", covers).ok);
    struct Row {
        const char* handle;
        double xy[5][2];
    } rows[] = {
        {"K", {{412010, 286010.8}, {412009.6, 286010}, {412010, 286009.2}, {412010.4, 286010}, {412010, 286010.8}}},
        {"L", {{412010, 286010.8}, {412010.4, 286010}, {412010, 286009.2}, {412009.6, 286010}, {412010, 286010.8}}},
        {"M", {{412010, 286010}, {412010, 286010}, {412010, 286010}, {412010, 286010}, {412010, 286010}}},
        {"N", {{412012, 286010}, {412010, 286010}, {412008, 286010}, {412010, 286010}, {412012, 286010}}},
    };
    for (const Row& row : rows) {
        Mod_DWG r;
        r.Add_Ellipse(covers, EntityOf(covers, row.handle), "Covers", 4, -1, "", count, "", 2, 4, 1.0);
        ASSERT_EQ(r.NoPoints, 5) << row.handle;
        for (int k = 1; k <= 5; ++k) {
            EXPECT_NEAR(r.X_Data(k), row.xy[k - 1][0], 1e-9) << row.handle << " " << k;
            EXPECT_NEAR(r.Y_Data(k), row.xy[k - 1][1], 1e-9) << row.handle << " " << k;
            EXPECT_EQ(r.Z_Data(k), 0) << row.handle << " " << k;
        }
    }
}

TEST(CadFillers, InsertOfAnEmptyBlockStandsAtItsPoint) {
    std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nEMPTY\n10\n0\n20\n0\n0\nENDBLK\n0\nENDSEC\n"
                       "0\nSECTION\n2\nENTITIES\n0\nINSERT\n5\nA\n2\nempty\n10\n5\n20\n6\n0\nENDSEC\n0\nEOF\n";
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    Mod_DWG r;
    std::int32_t count = 0;
    CadImportLayerTable layers;
    r.Add_Insert(d, EntityOf(d, "A"), "0", 1, -1, count, "", {}, layers);
    EXPECT_EQ(r.p_Block, "EMPTY");
    EXPECT_EQ(r.p_Min_X, 5);
    EXPECT_EQ(r.p_Max_X, 5);
    EXPECT_EQ(r.p_Min_Y, 6);
    EXPECT_EQ(r.p_Max_Y, 6);
    EXPECT_EQ(r.attributes.Count(), 0);
    // What is neither a block reference nor a dimension is refused.
    const std::string lineText =
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\nB\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n";
    cad::Drawing withLine;
    ASSERT_TRUE(cad::ReadDxfText(lineText, "x.dxf", withLine).ok);
    Mod_DWG notInsert;
    EXPECT_THROW(notInsert.Add_Insert(withLine, EntityOf(withLine, "B"), "0", 1, -1, count, "", {}, layers),
                 RuntimeError);
}

TEST(CadFillers, TextsSplitAtParagraphBreaksAndFreedOfFormatCodes) {
    std::string text =
        "0\nSECTION\n2\nENTITIES\n"
        "0\nTEXT\n5\nA\n10\n0\n20\n100\n40\n2\n1\nLevel\n"
        "0\nATTRIB\n5\nB\n10\n0\n20\n100\n40\n2\n1\nA\\PB\n2\nT\n"
        "0\nATTRIB\n5\nC\n10\n0\n20\n100\n40\n2\n1\n\\H2xno end\n2\nT\n"
        "0\nATTRIB\n5\nD\n10\n0\n20\n100\n40\n2\n1\n{\\fArial|b1;Level}\n2\nT\n"
        "0\nLINE\n5\nE\n"
        "0\nENDSEC\n0\nEOF\n";
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    std::int32_t count = 0;
    Mod_DWG a;
    a.Add_Text(d, EntityOf(d, "A"), "t", 1, -1, count, "");
    ASSERT_EQ(a.NoPoints, 1);
    EXPECT_DOUBLE_EQ(a.Y_Data(1), 101.9);  // 100 + 4 - 2.1
    EXPECT_EQ(a.XUpper(), 6);
    Mod_DWG b;
    b.Add_Text(d, EntityOf(d, "B"), "t", 1, -1, count, "");
    ASSERT_EQ(b.NoPoints, 2);
    EXPECT_EQ(b.Text(1), "A");
    EXPECT_EQ(b.Text(2), "B");
    EXPECT_DOUBLE_EQ(b.Y_Data(2), 100 - 2.1);
    Mod_DWG c;
    c.Add_Text(d, EntityOf(d, "C"), "t", 1, -1, count, "");
    EXPECT_EQ(c.Text(1), "\\H2xno end");
    Mod_DWG dd;
    dd.Add_Text(d, EntityOf(d, "D"), "t", 1, -1, count, "");
    EXPECT_EQ(dd.Text(1), "Level");
    EXPECT_EQ(count, 4);
    Mod_DWG e;
    e.Add_Text(d, EntityOf(d, "E"), "t", 1, -1, count, "");
    EXPECT_EQ(e.KeyType, "TEXT");
    EXPECT_EQ(e.p_LineWidth, 1);
    EXPECT_EQ(e.Handle(), "");
    EXPECT_EQ(e.NoPoints, 0);
    EXPECT_EQ(count, 4);
    Mod_DWG notDef;
    EXPECT_FALSE(notDef.Add_AttDef(d, EntityOf(d, "E"), "t", 1, -1, count, ""));
    EXPECT_EQ(count, 4);
}

// Rotations come in degrees and are kept in radians; a multiline text hangs
// from its insertion point, turned by its direction when it has one.
TEST(CadFillers, TextRotationsAndMultilineTexts) {
    std::string text =
        "0\nSECTION\n2\nENTITIES\n"
        "0\nTEXT\n5\nA\n10\n5\n20\n100\n40\n2\n50\n90\n1\nMH1\n"
        "0\nMTEXT\n5\nB\n10\n5\n20\n100\n40\n2\n50\n30\n1\nA\\PB\n"
        "0\nMTEXT\n5\nC\n10\n5\n20\n100\n40\n1\n11\n0\n21\n1\n1\nUP\n"
        "0\nATTDEF\n5\nD\n10\n5\n20\n100\n40\n2\n50\n180\n1\n12\\P14\n2\nSIZE\n3\nSize\n"
        "0\nENDSEC\n0\nEOF\n";
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    std::int32_t count = 0;
    Mod_DWG a;
    a.Add_Text(d, EntityOf(d, "A"), "t", 1, -1, count, "");
    EXPECT_NEAR(a.p_Rotation, std::numbers::pi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(a.p_Size, 2);
    Mod_DWG b;
    b.Add_Text(d, EntityOf(d, "B"), "t", 1, -1, count, "");
    EXPECT_NEAR(b.p_Rotation, std::numbers::pi / 6, 1e-12);
    ASSERT_EQ(b.NoPoints, 2);
    EXPECT_EQ(b.Text(1), "A");
    EXPECT_DOUBLE_EQ(b.X_Data(1), 5);
    EXPECT_DOUBLE_EQ(b.Y_Data(1), 100);
    EXPECT_EQ(b.Text(2), "B");
    EXPECT_DOUBLE_EQ(b.Y_Data(2), 100 - 2.1);
    Mod_DWG c;
    c.Add_Text(d, EntityOf(d, "C"), "t", 1, -1, count, "");
    EXPECT_NEAR(c.p_Rotation, std::numbers::pi / 2, 1e-12);  // its direction (0, 1)
    EXPECT_DOUBLE_EQ(c.p_Size, 1);
    EXPECT_EQ(count, 3);
    Mod_DWG def;
    EXPECT_TRUE(def.Add_AttDef(d, EntityOf(d, "D"), "t", 1, -1, count, ""));
    EXPECT_NEAR(def.p_Rotation, std::numbers::pi, 1e-12);
    EXPECT_EQ(def.p_AttribType, "Size");
    ASSERT_EQ(def.NoPoints, 2);  // its lines hang from its point too
    EXPECT_EQ(def.Text(2), "14");
    EXPECT_DOUBLE_EQ(def.Y_Data(1), 100);
    EXPECT_DOUBLE_EQ(def.Y_Data(2), 100 - 2.1);
    EXPECT_EQ(count, 4);
}

TEST(CadFillers, SplinesHaveHandlesAndDoNotCollide) {
    std::string text = "0\nSECTION\n2\nENTITIES\n"
                       "0\nSPLINE\n8\n0\n70\n8\n71\n1\n40\n0\n40\n0\n40\n1\n40\n1\n10\n0\n20\n0\n10\n4\n20\n2\n"
                       "0\nSPLINE\n8\n0\n70\n8\n71\n1\n40\n0\n40\n0\n40\n1\n40\n1\n10\n0\n20\n0\n10\n4\n20\n3\n"
                       "0\nENDSEC\n0\nEOF\n";
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    DWG_Block_Module b;
    CadImportLayerTable layers;
    b.ImportBlock(d, *d.modelSpace(), layers, 1, 36, 1, 36, nullptr, nullptr);
    EXPECT_EQ(b.p_Count, 2);
    EXPECT_EQ(b.Entities->Count(), 2);
    for (const auto& [key, r] : *b.Entities) {
        EXPECT_EQ(r.KeyType, "SPLINE");
        EXPECT_NEAR(r.X_Data(r.NoPoints), 4, 1e-12);
        EXPECT_NEAR(r.X_Data(9), 2, 1e-12);  // a straight of degree 1, half way
    }
}

TEST(CadFillers, BulgesBecomeArcsNotChords) {
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfFile(test::fixturePath("cad/kinds_r12.dxf"), d).ok);
    // A resolution of 0 (none given) lays the arc out at 36 points a turn.
    for (const double resolution : {36.0, 0.0}) {
        Mod_DWG r;
        std::int32_t count = 0;
        ASSERT_TRUE(r.Add_PolyLine(d, EntityOf(d, "10B"), "0", 1, -1, "", 1.0, count, "", resolution));
        // Half a circle of radius 2 about (412044, 286002) between vertices 2 and 3.
        int onArc = 0;
        double maxOff = 0;
        for (std::int32_t k = 1; k <= r.NoPoints; ++k) {
            double dd = std::hypot(r.X_Data(k) - 412044, r.Y_Data(k) - 286002);
            if (std::fabs(dd - 2) < 1e-9) {
                ++onArc;
                maxOff = std::max(maxOff, r.X_Data(k) - 412044);
            }
        }
        EXPECT_EQ(onArc, 19) << resolution;  // both vertices and 17 between (18 steps of a half turn)
        EXPECT_NEAR(maxOff, 2, 1e-9) << resolution;  // it bulges out to the east
    }
}

// A drawing imported with no arc resolution (arcs skipped, resolution 0)
// still lays its polylines' bulges out along their arcs, 36 points a turn:
// the half circle of 10B takes 18 steps, so 19 of its points lie on it.
TEST(CadFillers, BulgesWithoutAnArcResolutionTake36PointsATurn) {
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfFile(test::fixturePath("cad/kinds_r12.dxf"), d).ok);
    for (const double resolution : {0.0, -1.0}) {
        DWG_Block_Module b;
        CadImportLayerTable layers;
        CadBlocks blocks;
        b.ImportBlock(d, *d.modelSpace(), layers, 0, resolution, 0, 0, nullptr, &blocks);
        const Mod_DWG* r = b.Entities->Find("10B");
        ASSERT_NE(r, nullptr) << resolution;
        int onArc = 0;
        for (std::int32_t k = 1; k <= r->NoPoints; ++k)
            if (std::fabs(std::hypot(r->X_Data(k) - 412044, r->Y_Data(k) - 286002) - 2) < 1e-9) ++onArc;
        EXPECT_EQ(onArc, 19) << resolution;
    }
    // A resolution of its own, however coarse, is kept: at 1 point a turn the
    // half circle needs half a step, and takes the fewest, 2 - one point
    // between its two vertices.
    DWG_Block_Module coarse;
    CadImportLayerTable layers;
    CadBlocks blocks;
    coarse.ImportBlock(d, *d.modelSpace(), layers, 0, 1.0, 0, 0, nullptr, &blocks);
    const Mod_DWG* r = coarse.Entities->Find("10B");
    ASSERT_NE(r, nullptr);
    int onArc = 0;
    for (std::int32_t k = 1; k <= r->NoPoints; ++k)
        if (std::fabs(std::hypot(r->X_Data(k) - 412044, r->Y_Data(k) - 286002) - 2) < 1e-9) ++onArc;
    EXPECT_EQ(onArc, 3);
}

// A closed polyline whose closing segment bulges: the arc runs from the
// last vertex back to the first. A 2 m square from (412000, 286000) with a
// bulge of 1 (a half circle, anticlockwise) on its fourth vertex: the half
// circle from (412000, 286002) to (412000, 286000) has its centre at
// (412000, 286001) and radius 1, and passes (411999, 286001) on the way.
// At 4 points a turn the half turn takes 2 steps: one point between.
TEST(CadFillers, TheClosingSegmentsBulgeRunsBackToTheFirstVertex) {
    const std::string text =
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLWPOLYLINE\n5\n4C0\n8\nKERB\n90\n4\n70\n1\n"
        "10\n412000\n20\n286000\n10\n412002\n20\n286000\n10\n412002\n20\n286002\n"
        "10\n412000\n20\n286002\n42\n1\n"
        "0\nENDSEC\n0\nEOF\n";
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    Mod_DWG r;
    std::int32_t count = 0;
    ASSERT_TRUE(r.Add_PolyLine(d, EntityOf(d, "4C0"), "Kerb", 1, -1, "", 1.0, count, "", 4));
    const double expected[][2] = {{412000, 286000}, {412002, 286000}, {412002, 286002},
                                  {412000, 286002}, {411999, 286001}, {412000, 286000}};
    ASSERT_EQ(r.NoPoints, 6);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_NEAR(r.X_Data(k), expected[k - 1][0], 1e-9) << k;
        EXPECT_NEAR(r.Y_Data(k), expected[k - 1][1], 1e-9) << k;
    }
}

TEST(CadFillers, WalkedArcsLieOnTheSideTheyAreDrawn) {
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfFile(test::fixturePath("cad/kinds_r12.dxf"), d).ok);
    constexpr double kPi = 3.14159265358979;
    // Radius 2 each. 107: anticlockwise from east to north. 108: the same
    // quarter in its own system, turned upside down, so in the world it
    // runs clockwise from west to north. 10A: anticlockwise from 300 to 45
    // degrees, over 0; its count comes from |45 - 300| = 255 degrees, 25.5
    // steps at 36 a turn, halved to even: 26.
    struct Case {
        const char* handle;
        double cx, startX, startY, endX, endY;
        double fromDegrees, toDegrees;  // the drawn part, anticlockwise from east
        std::int32_t points;            // walked, then the end
        bool clockwise;
    } cases[] = {
        {"107", 412030, 412032, 286030, 412030, 286032, 0, 90, 9 + 1 + 1, false},
        {"108", 412030, 412028, 286030, 412030, 286032, 90, 180, 9 + 1 + 1, true},
        {"10A", 412035, 412035 + 1, 286030 - std::sqrt(3.0), 412035 + std::sqrt(2.0), 286030 + std::sqrt(2.0), -60,
         45, 26 + 1 + 1, false},
    };
    for (const Case& c : cases) {
        Mod_DWG r;
        std::int32_t count = 0;
        EXPECT_TRUE(r.Add_Arc(d, EntityOf(d, c.handle), "Kerb", 2, -1, "ByLayer", count, "", 2, 36, 1.0));
        EXPECT_EQ(count, 1);
        EXPECT_EQ(r.p_ClockWise, c.clockwise) << c.handle;
        // The walk fills the lists from entry 1; entry 0 stays 0.
        EXPECT_EQ(r.X_Data(0), 0) << c.handle;
        EXPECT_EQ(r.Y_Data(0), 0) << c.handle;
        EXPECT_EQ(r.Z_Data(0), 0) << c.handle;
        ASSERT_EQ(r.NoPoints, c.points) << c.handle;
        EXPECT_NEAR(r.X_Data(1), c.startX, kTol) << c.handle;
        EXPECT_NEAR(r.Y_Data(1), c.startY, kTol) << c.handle;
        // The last step lands on the end, and the end follows it.
        for (std::int32_t k : {c.points - 1, c.points}) {
            EXPECT_NEAR(r.X_Data(k), c.endX, kTol) << c.handle << " " << k;
            EXPECT_NEAR(r.Y_Data(k), c.endY, kTol) << c.handle << " " << k;
        }
        for (std::int32_t k = 1; k <= r.NoPoints; ++k) {
            const double dx = r.X_Data(k) - c.cx, dy = r.Y_Data(k) - 286030;
            EXPECT_NEAR(std::hypot(dx, dy), 2, kTol) << c.handle << " " << k;
            // Within half the drawn part of its middle.
            const double middle = (c.fromDegrees + c.toDegrees) / 2, half = (c.toDegrees - c.fromDegrees) / 2;
            const double off = std::remainder(std::atan2(dy, dx) * 180 / kPi - middle, 360.0);
            EXPECT_LE(std::fabs(off), half + 1e-6) << c.handle << " " << k;
            EXPECT_EQ(r.Z_Data(k), 44) << c.handle << " " << k;
        }
        // Even steps: every walked point is as far from the one before.
        const double chord = std::hypot(r.X_Data(2) - r.X_Data(1), r.Y_Data(2) - r.Y_Data(1));
        for (std::int32_t k = 2; k < c.points; ++k)
            EXPECT_NEAR(std::hypot(r.X_Data(k) - r.X_Data(k - 1), r.Y_Data(k) - r.Y_Data(k - 1)), chord, 1e-9)
                << c.handle << " " << k;
    }
}

TEST(CadFillers, BulgesTurnToTheirOwnSide) {
    // A lightweight polyline at level 47.5, east along the northing 286000:
    // a quarter turn anticlockwise (bulge tan 22.5 degrees) from 412000 to
    // 412010, a quarter turn clockwise on to 412020, half a turn anticlockwise
    // over the next metre, then a quarter turn anticlockwise north to 286010.
    // At 36 points a turn a quarter takes 9 steps (8 points between its
    // vertices), the half 18 (17 between).
    const std::string text =
        "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n5\n2B0\n8\nKERB\n90\n5\n70\n0\n38\n47.5\n"
        "10\n412000\n20\n286000\n42\n0.41421356237309515\n"
        "10\n412010\n20\n286000\n42\n-0.41421356237309515\n"
        "10\n412020\n20\n286000\n42\n1\n"
        "10\n412021\n20\n286000\n42\n0.41421356237309515\n"
        "10\n412021\n20\n286010\n0\nENDSEC\n0\nEOF\n";
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    Mod_DWG r;
    std::int32_t count = 0;
    ASSERT_TRUE(r.Add_PolyLine(d, EntityOf(d, "2B0"), "Kerb", 1, -1, "", 1.0, count, "", 36));
    ASSERT_EQ(r.NoPoints, 1 + 8 + 1 + 8 + 1 + 17 + 1 + 8 + 1);
    constexpr double kDegree = 3.14159265358979323846 / 180;
    const double radius = 5 * std::sqrt(2.0);
    struct Run {
        std::int32_t vertex;       // the record's index of the run's first vertex
        int between;
        double cx, cy, r, fromDegrees, stepDegrees;
    } runs[] = {
        // Centre north of the chord: from 225 degrees round to 315, passing south.
        {1, 8, 412005, 286005, radius, 225, 10},
        // Centre south of the chord: from 135 degrees back to 45, passing north.
        {10, 8, 412015, 285995, radius, 135, -10},
        // Centre on the chord: from 180 degrees round to 360, passing south.
        {19, 17, 412020.5, 286000, 0.5, 180, 10},
        // Northward, centre west of the chord: from -45 degrees round to 45, passing east.
        {37, 8, 412016, 286005, radius, -45, 10},
    };
    for (const Run& run : runs) {
        for (int i = 1; i <= run.between; ++i) {
            const double t = (run.fromDegrees + run.stepDegrees * i) * kDegree;
            EXPECT_NEAR(r.X_Data(run.vertex + i), run.cx + run.r * std::cos(t), 1e-6) << run.vertex << " " << i;
            EXPECT_NEAR(r.Y_Data(run.vertex + i), run.cy + run.r * std::sin(t), 1e-6) << run.vertex << " " << i;
            EXPECT_EQ(r.Z_Data(run.vertex + i), 47.5);
        }
    }
    const double vertices[][2] = {
        {412000, 286000}, {412010, 286000}, {412020, 286000}, {412021, 286000}, {412021, 286010}};
    const std::int32_t at[] = {1, 10, 19, 37, 46};
    for (int v = 0; v < 5; ++v) {
        EXPECT_EQ(r.X_Data(at[v]), vertices[v][0]);
        EXPECT_EQ(r.Y_Data(at[v]), vertices[v][1]);
    }
}

TEST(CadFillers, AClosedPolylineEndsOnItsFirstVertex) {
    // A closed 3D polyline of three survey points, and a closed lightweight
    // polyline of one vertex: each gets its first vertex again at the end.
    const std::string text =
        "0\nSECTION\n2\nENTITIES\n"
        "0\nPOLYLINE\n5\n3B0\n8\nKERB\n66\n1\n70\n9\n"
        "0\nVERTEX\n5\n3B1\n8\nKERB\n10\n412000\n20\n286000\n30\n47.5\n70\n32\n"
        "0\nVERTEX\n5\n3B2\n8\nKERB\n10\n412010\n20\n286005\n30\n47.0\n70\n32\n"
        "0\nVERTEX\n5\n3B3\n8\nKERB\n10\n412004\n20\n286012\n30\n46.75\n70\n32\n"
        "0\nSEQEND\n5\n3B4\n8\nKERB\n"
        "0\nLWPOLYLINE\n5\n3B5\n8\nKERB\n90\n1\n70\n1\n38\n45.25\n10\n412030\n20\n286040\n"
        "0\nENDSEC\n0\nEOF\n";
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    std::int32_t count = 0;
    Mod_DWG ring;
    ASSERT_TRUE(ring.Add_PolyLine(d, EntityOf(d, "3B0"), "Kerb", 1, -1, "", 2.0, count, ""));
    ASSERT_EQ(ring.NoPoints, 4);
    const double expected[][3] = {{412000, 286000, 47.5}, {412010, 286005, 47.0}, {412004, 286012, 46.75},
                                  {412000, 286000, 47.5}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(ring.X_Data(k), 2 * expected[k - 1][0]) << k;
        EXPECT_EQ(ring.Y_Data(k), 2 * expected[k - 1][1]) << k;
        EXPECT_EQ(ring.Z_Data(k), 2 * expected[k - 1][2]) << k;
    }
    Mod_DWG one;
    ASSERT_TRUE(one.Add_PolyLine(d, EntityOf(d, "3B5"), "Kerb", 1, -1, "", 1.0, count, ""));
    ASSERT_EQ(one.NoPoints, 2);
    EXPECT_EQ(one.X_Data(2), 412030);
    EXPECT_EQ(one.Y_Data(2), 286040);
    EXPECT_EQ(one.Z_Data(2), 45.25);
    EXPECT_EQ(count, 2);
}

TEST(CadFillers, AQuadraticSplineFollowsItsControlFrame) {
    // Degree 2, knots 0 0 0 1 2 2 2, control points P0 (412000, 286000),
    // P1 (412010, 286000), P2 (412010, 286010), P3 (412020, 286010), at
    // level 45. On the first span the weights are (1 - u)^2, u(1 - u) +
    // u(2 - u) / 2 and u^2 / 2: at u = 0.5 they are 0.25, 0.625 and 0.125.
    // At u = 1 the curve passes half way along P1 P2; the second half is the
    // first turned about that point. 16 samples a span: u = i / 16. Knots
    // that start at 1 (1 1 1 2 3 3 3) are the same curve: the weights hang
    // on the knots' differences alone.
    for (const char* knots : {"40\n0\n40\n0\n40\n0\n40\n1\n40\n2\n40\n2\n40\n2\n",
                              "40\n1\n40\n1\n40\n1\n40\n2\n40\n3\n40\n3\n40\n3\n"}) {
        const std::string text = std::string("0\nSECTION\n2\nENTITIES\n0\nSPLINE\n5\n5D0\n8\nKERB\n70\n8\n71\n2\n72\n7\n73\n4\n") +
                                 knots +
                                 "10\n412000\n20\n286000\n30\n45\n10\n412010\n20\n286000\n30\n45\n"
                                 "10\n412010\n20\n286010\n30\n45\n10\n412020\n20\n286010\n30\n45\n"
                                 "0\nENDSEC\n0\nEOF\n";
        cad::Drawing d;
        ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
        Mod_DWG r;
        std::int32_t count = 0;
        r.Add_Spline(d, EntityOf(d, "5D0"), "Kerb", 1, -1, "", count, "", 1.0);
        ASSERT_EQ(r.NoPoints, 33) << knots;
        EXPECT_EQ(r.p_NoTotalSplinePts, 33);
        // u = 0.25: weights 0.5625, 0.40625, 0.03125.
        struct Case {
            std::int32_t index;
            double x, y;
        } cases[] = {
            {1, 412000, 286000},           {5, 412004.375, 286000.3125},  {9, 412007.5, 286001.25},
            {17, 412010, 286005},          {25, 412012.5, 286008.75},     {29, 412015.625, 286009.6875},
            {33, 412020, 286010},
        };
        for (const Case& c : cases) {
            EXPECT_NEAR(r.X_Data(c.index), c.x, 1e-9) << c.index << " " << knots;
            EXPECT_NEAR(r.Y_Data(c.index), c.y, 1e-9) << c.index << " " << knots;
            EXPECT_NEAR(r.Z_Data(c.index), 45, 1e-9) << c.index;
        }
        // With a block unit of 2 every coordinate and level doubles.
        Mod_DWG twice;
        twice.Add_Spline(d, EntityOf(d, "5D0"), "Kerb", 1, -1, "", count, "", 2.0);
        ASSERT_EQ(twice.NoPoints, 33);
        for (const Case& c : cases) {
            EXPECT_NEAR(twice.X_Data(c.index), 2 * c.x, 1e-9) << c.index << " " << knots;
            EXPECT_NEAR(twice.Y_Data(c.index), 2 * c.y, 1e-9) << c.index << " " << knots;
            EXPECT_NEAR(twice.Z_Data(c.index), 90, 1e-9) << c.index;
        }
    }
}

TEST(CadFillers, AnArcTurnedOverWithinRoundingWalksClockwise) {
    // The quarter arc 0 to 90 degrees about (-412030, 286030) in its own
    // system, whose extrusion points down but for the last bit of its
    // third component: in the world it runs clockwise from west to north
    // about (412030, 286030), like one turned over exactly.
    const std::string text = "0\nSECTION\n2\nENTITIES\n0\nARC\n5\n2A1\n8\nKERB\n10\n-412030\n20\n286030\n30\n-44\n"
                             "40\n2\n50\n0\n51\n90\n210\n0\n220\n0\n230\n-0.9999999999999999\n0\nENDSEC\n0\nEOF\n";
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    const cad::Entity& arc = EntityOf(d, "2A1");
    ASSERT_NE(arc.extrusion.z, -1.0);
    Mod_DWG r;
    std::int32_t count = 0;
    EXPECT_TRUE(r.Add_Arc(d, arc, "Kerb", 2, -1, "ByLayer", count, "", 2, 36, 1.0));
    EXPECT_TRUE(r.p_ClockWise);
    ASSERT_EQ(r.NoPoints, 9 + 1 + 1);
    EXPECT_NEAR(r.X_Data(1), 412028, kTol);
    EXPECT_NEAR(r.Y_Data(1), 286030, kTol);
    EXPECT_NEAR(r.X_Data(10), 412030, kTol);
    EXPECT_NEAR(r.Y_Data(10), 286032, kTol);
    for (std::int32_t k = 1; k <= r.NoPoints; ++k) {
        // West of the centre and north of it: the quarter between.
        EXPECT_LE(r.X_Data(k), 412030 + kTol) << k;
        EXPECT_GE(r.Y_Data(k), 286030 - kTol) << k;
        EXPECT_NEAR(std::hypot(r.X_Data(k) - 412030, r.Y_Data(k) - 286030), 2, kTol) << k;
    }
}

TEST(CadFillers, AnArcUpWithinRoundingWalksAnticlockwise) {
    // The quarter arc 0 to 90 degrees about (412030, 286030), its extrusion
    // up but for the last bit: seen from above it runs anticlockwise from
    // east to north, as one whose extrusion is exactly up.
    const std::string text = "0\nSECTION\n2\nENTITIES\n0\nARC\n5\n2A2\n8\nKERB\n10\n412030\n20\n286030\n30\n44\n"
                             "40\n2\n50\n0\n51\n90\n210\n0\n220\n0\n230\n0.9999999999999999\n0\nENDSEC\n0\nEOF\n";
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    const cad::Entity& arc = EntityOf(d, "2A2");
    ASSERT_NE(arc.extrusion.z, 1.0);
    Mod_DWG r;
    std::int32_t count = 0;
    EXPECT_TRUE(r.Add_Arc(d, arc, "Kerb", 2, -1, "ByLayer", count, "", 2, 36, 1.0));
    EXPECT_FALSE(r.p_ClockWise);
    ASSERT_EQ(r.NoPoints, 9 + 1 + 1);
    EXPECT_NEAR(r.X_Data(1), 412032, kTol);
    EXPECT_NEAR(r.Y_Data(1), 286030, kTol);
    EXPECT_NEAR(r.X_Data(10), 412030, kTol);
    EXPECT_NEAR(r.Y_Data(10), 286032, kTol);
    for (std::int32_t k = 1; k <= r.NoPoints; ++k) {
        // East of the centre and north of it: the quarter between.
        EXPECT_GE(r.X_Data(k), 412030 - kTol) << k;
        EXPECT_GE(r.Y_Data(k), 286030 - kTol) << k;
        EXPECT_NEAR(std::hypot(r.X_Data(k) - 412030, r.Y_Data(k) - 286030), 2, kTol) << k;
    }
}

TEST(CadFillers, AViewportIsAClosedRectangleUnlessAtOneToOne) {
    // An A3 sheet's viewport 400 x 277 about (210, 148.5), showing 554 high
    // of the model (1:2); the same viewport showing 277 high is at 1:1.
    cad::Drawing d;
    cad::Entity vp;
    vp.type = "VIEWPORT";
    vp.handle = "3F1";
    cad::ViewportData data;
    data.centre = {210, 148.5, 0};
    data.width = 400;
    data.height = 277;
    data.viewHeight = 554;
    vp.data = data;
    Mod_DWG r;
    std::int32_t count = 0;
    ASSERT_TRUE(r.Add_Viewport(d, vp, "Viewports", 4, count, ""));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(r.KeyType, "VIEWPORT");
    EXPECT_EQ(r.Handle(), "3F1");
    EXPECT_EQ(r.p_LayerName, "VIEWPORTS");
    EXPECT_EQ(r.p_Linetype, "CONTINUOUS");
    EXPECT_EQ(r.p_Colour, 16777215);
    EXPECT_EQ(r.p_LineWidth, 0);
    // 210 -/+ 200 and 148.5 -/+ 138.5.
    EXPECT_EQ(r.p_Min_X, 10);
    EXPECT_EQ(r.p_Max_X, 410);
    EXPECT_EQ(r.p_Min_Y, 10);
    EXPECT_EQ(r.p_Max_Y, 287);
    ASSERT_EQ(r.NoPoints, 5);
    EXPECT_EQ(r.XUpper(), 5);  // new lists of exactly the five corners
    EXPECT_EQ(r.X_Data(0), 0);
    EXPECT_EQ(r.Y_Data(0), 0);
    EXPECT_EQ(r.Z_Data(0), 0);
    EXPECT_EQ(r.All_Y_Data().size(), 6u);
    EXPECT_EQ(r.All_Z_Data().size(), 6u);
    const double corners[5][2] = {{10, 10}, {10, 287}, {410, 287}, {410, 10}, {10, 10}};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(r.X_Data(k), corners[k - 1][0]) << k;
        EXPECT_EQ(r.Y_Data(k), corners[k - 1][1]) << k;
        EXPECT_EQ(r.Z_Data(k), 0) << k;
    }
    data.viewHeight = 277;
    vp.data = data;
    Mod_DWG oneToOne;
    EXPECT_FALSE(oneToOne.Add_Viewport(d, vp, "Viewports", 4, count, ""));
    EXPECT_EQ(count, 1);
}

TEST(CadFillers, ArcsTakeTheBlockUnitInTheirRadiusAndOnlyDownTurnedOnesAreMirrored) {
    // A kerb quarter of radius 2 in plan, and a soffit arc of radius 1.5
    // drawn upright, facing east (extrusion (1, 0, 0)): its centre
    // (286030, 44, 412030) in its own system is (412030, 286030, 44) in the
    // world, and it is seen neither from above nor from below.
    const std::string text = "0\nSECTION\n2\nENTITIES\n"
                             "0\nARC\n5\n2B0\n8\nKERB\n10\n412030\n20\n286030\n30\n44\n40\n2\n50\n0\n51\n90\n"
                             "0\nARC\n5\n2B1\n8\nSOFFIT\n10\n286030\n20\n44\n30\n412030\n40\n1.5\n50\n0\n51\n180\n"
                             "210\n1\n220\n0\n230\n0\n"
                             "0\nENDSEC\n0\nEOF\n";
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    std::int32_t count = 0;
    Mod_DWG kerb;
    EXPECT_TRUE(kerb.Add_Arc(d, EntityOf(d, "2B0"), "Kerb", 2, -1, "ByLayer", count, "", 1, 36, 2.0));
    EXPECT_EQ(kerb.p_Radius, 4);
    EXPECT_EQ(kerb.p_X1, 412030);  // the centre, start and end take no unit
    EXPECT_EQ(kerb.p_Z1, 44);
    EXPECT_FALSE(kerb.p_ClockWise);
    Mod_DWG soffit;
    EXPECT_TRUE(soffit.Add_Arc(d, EntityOf(d, "2B1"), "Soffit", 3, -1, "ByLayer", count, "", 1, 36, 2.0));
    EXPECT_EQ(soffit.p_Radius, 3);
    EXPECT_EQ(soffit.p_X1, 412030);
    EXPECT_EQ(soffit.p_Y1, 286030);
    EXPECT_EQ(soffit.p_Z1, 44);
    EXPECT_FALSE(soffit.p_ClockWise);
    EXPECT_EQ(count, 2);
}

TEST(CadFillers, AnInsertsAttributesAreKeptUnderTheirTags) {
    // A manhole block with its cover level twice (once in error) and a note
    // on an anonymous layer that the layer table refuses.
    const std::string text =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nMH\n70\n2\n10\n0\n20\n0\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n0.6\n"
        "0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n0\nINSERT\n5\n3C0\n8\nMANHOLES\n66\n1\n2\nMH\n10\n412040\n20\n286050\n"
        "0\nATTRIB\n5\n3C1\n8\nLEVELS\n10\n412040.5\n20\n286050\n40\n0.25\n1\n47.250\n2\nCL\n"
        "0\nATTRIB\n5\n3C2\n8\nLEVELS\n10\n412040.5\n20\n286049.5\n40\n0.25\n1\n47.205\n2\nCL\n"
        "0\nATTRIB\n5\n3C3\n8\n*NOTES\n10\n412040.5\n20\n286049\n40\n0.25\n1\nS1\n2\nNOTE\n"
        "0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfText(text, "x.dxf", d).ok);
    const cad::Entity& insert = EntityOf(d, "3C0");
    ASSERT_EQ(insert.as<cad::InsertData>()->attributes.size(), 3u);
    Mod_DWG r;
    std::int32_t count = 0;
    CadImportLayerTable layers;
    r.Add_Insert(d, insert, "Manholes", 1, -1, count, "", insert.as<cad::InsertData>()->attributes, layers);
    ASSERT_EQ(r.attributes.Count(), 3);
    const DWG_Attributes* first = r.attributes.Find("CL");
    const DWG_Attributes* again = r.attributes.Find("CL#2");  // the second of the list
    const DWG_Attributes* note = r.attributes.Find("NOTE");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(first->Text, "47.250");
    EXPECT_EQ(again->Text, "47.205");
    EXPECT_EQ(first->p_LayerNo, 1);
    EXPECT_EQ(again->p_LayerNo, 1);
    EXPECT_EQ(note->p_LayerNo, 0);  // no layer of its own
    EXPECT_EQ(layers.count, 1);
}

TEST(CadFillers, APolylineWithoutItsVerticesIsReportedNotTakenAsEmpty) {
    // Entities named as polylines and faces that carry no vertex data.
    cad::Drawing d;
    for (const char* type : {"LWPOLYLINE", "POLYLINE", "3DFACE"}) {
        cad::Entity e;
        e.type = type;
        e.handle = "4D0";
        Mod_DWG r;
        std::int32_t count = 0;
        EXPECT_THROW(r.Add_PolyLine(d, e, "Kerb", 1, -1, "", 1.0, count, ""), RuntimeError) << type;
    }
}
