// The sample survey with its CAD side file: its CAD_ points stand as the
// blocks of the side file, and the side file's blocks and line types get
// their feature definitions. With FLUVANTA_SCREENSHOT_DIR naming a folder the
// picture is kept there as a PNG for a person to look at.
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/recent/RecentFiles.h"
#include "common/ProjectSettings.h"
#include "ground/cad/CadKeys.h"
#include "ground/features/FeatureRecords.h"
#include "ground/features/PointStyles.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/ModelPlanDrawing.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/qt/QtCanvas.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using namespace fluvanta::ground;
namespace fs = std::filesystem;

namespace {

std::string SampleFile(const std::string& rel) { return ::fluvanta::test::fixturePath("../../samples/" + rel); }

struct SampleSurvey : ::testing::Test {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    void SetUp() override {
        ResetProjectSettings();
        ResetModelReadingBuffers();
        ResetModelLayers();
        ResetBackgroundModels();
        ResetRecentModelFiles();
        ResetPointStyles();
        ResetFeatureDefinitions();
        gProjectFolder = dir.path().string();
        gCoordFolder = "Coord";
        gSysPath = dir.path().string() + "/";
        fs::create_directories(dir.file("Coord"));
        test::writeFileBytes(dir.file("FEATDATA.DAT"), "");
        for (const char* f : {"Survey.GPF", "Survey.prs", "Survey.CAD"})
            fs::copy_file(SampleFile(std::string("projects/Sample/Coord/") + f), dir.file(std::string("Coord/") + f));
    }
    void TearDown() override {
        ResetBackgroundModels();
        ResetRecentModelFiles();
        ResetProjectSettings();
        ResetFeatureDefinitions();
    }
    void openSurvey() {
        struct Link : BackgroundModelsWindowLink {
            std::string file;
            std::string takeFileName() override { return std::exchange(file, std::string()); }
            void PopulateRecentMenu() override {}
        } link;
        link.file = dir.file("Coord/Survey.GPF");
        gModelsWindow = &link;
        ui.pushAnswer(vbYes);  // model it
        AddBackgroundModel();
        gModelsWindow = nullptr;
    }
};

bool InkedSampleSurveyCad(const QImage& img, int x, int y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            int px = std::clamp(x + dx, 0, img.width() - 1), py = std::clamp(y + dy, 0, img.height() - 1);
            if (img.pixel(px, py) != qRgb(255, 255, 255)) return true;
        }
    return false;
}

}  // namespace

TEST_F(SampleSurvey, CadPointsStandAsTheirBlocks) {
    openSurvey();
    ASSERT_EQ(gModelCount, 1);
    KyrBackgroundModel& m = *gBackgroundModels[1];
    std::shared_ptr<CadBlocks> blocks;
    std::shared_ptr<CadLineTypesDictionary> lineTypes;
    m.Get_Cad_Blocks(blocks);
    m.Get_Cad_Lines(lineTypes);
    ASSERT_TRUE(blocks);
    EXPECT_EQ(blocks->Keys(), (std::vector<std::string>{"TREE", "LAMP"}));
    ASSERT_TRUE(lineTypes);
    ASSERT_EQ(lineTypes->Count(), 1);
    // The side file's blocks and line type have their definitions, linked.
    bool tree = false, dashed = false;
    for (std::int16_t i = 1; i <= gPointFeatureCount; ++i)
        tree = tree || gPointFeatureDefs[static_cast<std::size_t>(i)].code == FixedText32("CAD_TREE");
    for (std::int16_t i = 1; i <= gLineFeatureCount; ++i)
        dashed = dashed || gLineFeatureDefs[static_cast<std::size_t>(i)].code == FixedText32("CAD_DASHED");
    EXPECT_TRUE(tree);
    EXPECT_TRUE(dashed);
    EXPECT_GT(blocks->Find("TREE")->get()->Index, 0);
    EXPECT_GT(lineTypes->Find("DASHED")->get()->Index, 0);

    m.setShowPoints(true);
    m.setColour(0x808080);
    QtCanvas canvas(960, 520);
    canvas.setBackColor(0xFFFFFF);
    canvas.Cls();
    const double minX = 399990, maxX = 400270, h = (maxX - minX) * 520 / 960, cy = 200070;
    canvas.Scale(minX, cy + h / 2, maxX, cy - h / 2);
    DrawBackgroundModels(&canvas, minX, cy - h / 2, maxX, cy + h / 2);
    const QImage& image = canvas.image();
    if (const char* folder = std::getenv("FLUVANTA_SCREENSHOT_DIR"))
        image.save(QString::fromStdString(std::string(folder) + "/sample-survey-cad-symbols.png"));
    // The canopy of tree 1 (radius 2.5 about 400040, 200120) and the lamp's
    // 1.2 m square about (400080, 200027).
    auto at = [&](double x, double y) {
        return std::pair{static_cast<int>(canvas.toDeviceX(x)), static_cast<int>(canvas.toDeviceY(y))};
    };
    auto [tx, ty] = at(400042.5, 200120);
    EXPECT_TRUE(InkedSampleSurveyCad(image, tx, ty, 1));
    auto [lx, ly] = at(400080.6, 200027);
    EXPECT_TRUE(InkedSampleSurveyCad(image, lx, ly, 1));
    auto [ex, ey] = at(400065, 200105);  // open ground between them
    EXPECT_FALSE(InkedSampleSurveyCad(image, ex, ey, 1));
}
