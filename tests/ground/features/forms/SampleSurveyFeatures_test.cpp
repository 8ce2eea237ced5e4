// The sample survey drawn with its feature coding: the project's features
// file and the settings folder's graphics are read, the model's coded points
// become kerbs, a fence and tree canopies, and the plan shows them. With
// FLUVANTA_SCREENSHOT_DIR naming a folder the picture is kept there as a PNG
// for a person to look at.
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ground/models/ModelPlanDrawing.h"
#include "platform/qt/QtCanvas.h"
#include "ground/features/forms/SampleSurvey.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using fluvanta::ground::test::SampleFile;
namespace fs = std::filesystem;

namespace {

using SampleFeatures = fluvanta::test::SampleSurveyFixture;

bool Inked(const QImage& img, int x, int y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            int px = std::clamp(x + dx, 0, img.width() - 1), py = std::clamp(y + dy, 0, img.height() - 1);
            if (img.pixel(px, py) != qRgb(255, 255, 255)) return true;
        }
    return false;
}

}  // namespace

TEST_F(SampleFeatures, KerbsFenceAndTreesAreDrawnInThePlan) {
    KyrBackgroundModel& m = openSurvey();
    ASSERT_EQ(gModelCount, 1);
    // 42 kerb vertices, 17 fence vertices, 6 canopies and the CAD lines.
    EXPECT_GE(m.lineFeatureCount(), 42 + 17 + 6);
    for (const UiEvent& b : ui.boxes()) EXPECT_EQ(b.text.find("No Features"), std::string::npos) << b.text;
    // The examination ran inside a progress display of its own.
    bool examining = false;
    for (const UiEvent& ev : ui.events())
        examining |= ev.kind == UiEvent::Kind::ProgressBegin && ev.text == "Examining features";
    EXPECT_TRUE(examining);

    m.setShowPoints(false);
    m.setShowLines(true);
    m.setColour(0x206020);
    QtCanvas canvas(960, 520);
    canvas.setBackColor(0xFFFFFF);
    canvas.Cls();
    const double minX = 399980, maxX = 400310, h = (maxX - minX) * 520 / 960, cy = 200060;
    canvas.Scale(minX, cy + h / 2, maxX, cy - h / 2);
    DrawBackgroundModels(&canvas, minX, cy - h / 2, maxX, cy + h / 2);
    const QImage& image = canvas.image();
    if (const char* folder = std::getenv("FLUVANTA_SCREENSHOT_DIR"))
        image.save(QString::fromStdString(std::string(folder) + "/sample-survey-features.png"));
    auto at = [&](double x, double y) {
        return std::pair{static_cast<int>(canvas.toDeviceX(x)), static_cast<int>(canvas.toDeviceY(y))};
    };
    // The fence along northing 200135, between two of its posts.
    auto [fx, fy] = at(400095, 200135);
    EXPECT_TRUE(Inked(image, fx, fy, 1));
    // The kerb 2 between 400005,200005.943 and 400020,200011.680.
    auto [kx, ky] = at(400012.5, (200005.943 + 200011.680) / 2);
    EXPECT_TRUE(Inked(image, kx, ky, 1));
    // The canopy of the oak at 400060, 200118 (6 m across), drawn with a
    // line as wide as the canopy: inked at its edge, clear a few metres beyond it.
    auto [tx, ty] = at(400063, 200118);
    EXPECT_TRUE(Inked(image, tx, ty, 1));
    auto [cx, cyy] = at(400070, 200118);
    EXPECT_FALSE(Inked(image, cx, cyy, 1));
    // Open ground between the kerbs and the fence.
    auto [ex, ey] = at(400130, 200100);
    EXPECT_FALSE(Inked(image, ex, ey, 2));
}

// The sample folders as scripts/run starts on them: the settings folder's
// graphics and the project's features file are found without a word to the
// user, and they give the sample's definitions.
TEST(SampleFolders, FeatureFilesAreFoundAndRead) {
    fluvanta::test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    fs::copy(SampleFile(""), dir.path(), fs::copy_options::recursive);
    ResetProjectSettings();
    ResetFeatureDefinitions();
    ResetFeatureGraphics();
    gSysPath = dir.file("settings") + "/";
    gProjectFolder = dir.file("projects/Sample");
    gProjectName = "Sample";
    gCoordFolder = "Coord";
    std::string defs, ini, dat;
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(defs, gSysPath + "FEATDATA.DAT");
    EXPECT_EQ(fs::path(ini).filename(), "Features.ini");
    InstallSurveyFeatures();
    featureCoding().ReadFeatureData(defs, ini, dat);
    RemoveSurveyFeatures();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(gPointFeatureCount, 3);
    EXPECT_EQ(gLineFeatureCount, 6);
    std::int32_t first = 0, last = 0;
    EXPECT_TRUE(FindFeatureGraphic(".TREE", first, last));

    // A project without a features file of its own is given the settings
    // folder's, which defines the same codes.
    fs::remove(dir.file("projects/Sample/Coord/Features.ini"));
    LocateFeatureFiles(defs, ini, dat);
    InstallSurveyFeatures();
    featureCoding().ReadFeatureData(defs, ini, dat);
    RemoveSurveyFeatures();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(gLineFeatureCount, 6);
    ResetFeatureDefinitions();
    ResetFeatureGraphics();
    ResetProjectSettings();
}
