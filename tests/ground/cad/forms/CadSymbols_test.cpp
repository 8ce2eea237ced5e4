// CAD symbols on a picture: the blocks of a side file drawn at survey
// points, a line in a CAD line type's dashes, and the model space of a DXF
// drawing read by the drawing import. The pictures go to the test's own
// folder (FLUVANTA_SHOTS, when set, receives copies to look at).
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "common/drawing/PictureScaling.h"
#include "ground/cad/CadBlockDrawing.h"
#include "ground/cad/CadImportLayers.h"
#include "ground/cad/CadKeys.h"
#include "ground/cad/CadSideFile.h"
#include "platform/cad/DxfReader.h"
#include "platform/qt/QtCanvas.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;

namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kRed = 0x0000FF;

bool Inked(const QImage& img, int x, int y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            QColor c = img.pixelColor(std::clamp(x + dx, 0, img.width() - 1), std::clamp(y + dy, 0, img.height() - 1));
            if (c.red() < 128 || c.green() < 128 || c.blue() < 128) return true;
        }
    return false;
}

void Keep(const QImage& img, const std::string& path) {
    ASSERT_TRUE(img.save(QString::fromStdString(path)));
    if (const char* shots = std::getenv("FLUVANTA_SHOTS"))
        std::filesystem::copy_file(path, std::string(shots) + "/" + std::filesystem::path(path).filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
}

// A line drawn in the dashes of a line type: its segment rows laid one
// repeat after another along the line.
void DashedLine(Canvas& c, const DWG_LineTypes& lt, double x1, double y1, double x2, double y2, double scale,
                Colour colour) {
    std::string title;
    std::vector<CadSegmentRow> rows;
    std::int16_t n = 0;
    if (!lt.Return_Converted_Line(title, rows, n) || rows.empty()) {
        c.Line(x1, y1, x2, y2, colour);
        return;
    }
    double len = std::hypot(x2 - x1, y2 - y1), ux = (x2 - x1) / len, uy = (y2 - y1) / len;
    double repeat = rows.back()[2] * scale;
    for (double at = 0; at < len; at += repeat)
        for (const CadSegmentRow& r : rows) {
            double a = at + r[0] * scale, b = std::min(len, at + r[2] * scale);
            if (a >= len) break;
            c.Line(x1 + ux * a, y1 + uy * a, x1 + ux * b, y1 + uy * b, colour);
        }
}

}  // namespace

TEST(CadSymbols, BlocksAtSurveyPointsAndDashedLines) {
    test::TempDir dir;
    std::string side = dir.file("site.CAD");
    std::filesystem::copy_file(test::fixturePath("cad/site.CAD"), side);
    ScriptedUi ui;
    UiOverride guard(ui);
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbOK);
    CadBlocks blocks;
    CadLineTypesDictionary lineTypes;
    CadEntityData data;
    ReadCadDictionariesFromXml(side, blocks, lineTypes, data);

    QtCanvas c(640, 400);
    c.setBackColor(0xFFFFFF);
    c.Cls();
    FitPictureToExtents(c, 412000, 412016, 286000, 286010, 0);
    // Points coded CAD_TREE_n and CAD_LAMP_n of the survey.
    struct Point {
        double e, n;
        const char* code;
    } points[] = {{412002, 286002, "CAD_TREE_1"}, {412006, 286007, "CAD_TREE_2"}, {412010, 286003, "CAD_LAMP_3"},
                  {412014, 286008, "CAD_Tree 1_4"}, {412004, 286005, "CAD_OAK_5"}};
    for (const Point& p : points) {
        auto block = Return_Block(&blocks, CadBlockKeyFromCode(p.code));
        ASSERT_TRUE(block) << p.code;
        CadBlockPlacement at;
        at.x = p.e;
        at.y = p.n;
        at.scaleX = at.scaleY = std::string(p.code) == "CAD_OAK_5" ? 0.5 : 2.0;
        DrawCadBlock(c, *block, at, kBlack, true, true, true, &blocks);
    }
    // A kerb drawn in its line type's dashes.
    DashedLine(c, **lineTypes.Find("DASHED"), 412000.5, 286000.5, 412015.5, 286000.5, 1.0, kRed);
    DashedLine(c, **lineTypes.Find("DOT2"), 412000.5, 286009.5, 412015.5, 286009.5, 2.0, kRed);
    QImage img = c.image();
    Keep(img, dir.file("cad_symbols.png"));
    // The trees' circles (radius 0.5 x 2) pass 1 to the east of their points.
    EXPECT_TRUE(Inked(img, static_cast<int>(c.toDeviceX(412003)), static_cast<int>(c.toDeviceY(286002)), 2));
    // The lamp's 300 mm square, drawn in millimetres: its corner 0.3 away.
    EXPECT_TRUE(Inked(img, static_cast<int>(c.toDeviceX(412010.3)), static_cast<int>(c.toDeviceY(286003)), 2));
    // Dashes and gaps along the kerb: ink at 0.25, none at 0.625 along.
    EXPECT_TRUE(Inked(img, static_cast<int>(c.toDeviceX(412000.75)), static_cast<int>(c.toDeviceY(286000.5)), 0));
    EXPECT_FALSE(Inked(img, static_cast<int>(c.toDeviceX(412001.125)), static_cast<int>(c.toDeviceY(286000.5)), 0));
}

TEST(CadSymbols, AnImportedDrawing) {
    cad::Drawing d;
    ASSERT_TRUE(cad::ReadDxfFile(test::fixturePath("cad/kinds_2000.dxf"), d).ok);
    CadImportLayerTable layers;
    CadBlocks blocks;
    for (const char* name : {"LAMP", "*D1"}) {
        auto b = std::make_shared<DWG_Block_Module>();
        b->ImportBlock(d, *d.findBlock(name), layers, 2, 36, 2, 36, nullptr, &blocks);
        blocks.Add(GenerateLayerKey(name), b);
    }
    DWG_Block_Module ms;
    ms.ImportBlock(d, *d.modelSpace(), layers, 2, 36, 2, 36, nullptr, &blocks);
    test::TempDir dir;
    QtCanvas c(640, 480);
    c.setBackColor(0xFFFFFF);
    ms.Draw_Block(c, kBlack, true, true, true, true, true);
    QImage img = c.image();
    Keep(img, dir.file("cad_import.png"));
    // The circle of the drawing at (412080, 286070), radius 0.75.
    EXPECT_TRUE(Inked(img, static_cast<int>(c.toDeviceX(412080.75)), static_cast<int>(c.toDeviceY(286070)), 2));
}
