// The sample survey's feature lines on the main window's plan, under the
// sample network: the survey added as the Background Models window adds it
// (read, modelled, its codes examined with the project's features file), and
// the plan redrawn. The screenshot goes to FLUVANTA_SCREENSHOT_DIR when it is
// set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <filesystem>

#include "app/forms/FluvantaMain.h"
#include "common/ProjectSettings.h"
#include "ground/models/OpenBackgroundModel.h"
#include "plan/forms/PlanForms.h"
#include "plan/forms/PlanPicture.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanToolState.h"
#include "platform/qt/QtCanvas.h"
#include "support/AppTestSupport.h"

namespace fluvanta::test {
namespace {

namespace fs = std::filesystem;

class PlanSurveyFeaturesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ReleasePlanController();
        ResetPlanToolState();
        InstallPlanTools();
    }
    void TearDown() override {
        ground::ResetBackgroundModels();
        RemovePlanForms();
        ReleasePlanController();
        main.reset();
        ResetPlanToolState();
        AppTest::TearDown();
    }
    std::unique_ptr<FluvantaMain> main;
};

TEST_F(PlanSurveyFeaturesTest, KerbsFenceAndTreesUnderTheSampleNetwork) {
    const std::string sample = project + "/Sample.pvx";
    fs::copy_file(fixturePath("../../samples/projects/Sample/Sample.pvx"), sample, fs::copy_options::overwrite_existing);
    fs::copy_file(fixturePath("../../samples/settings/FEATDATA.DAT"), settings + "FEATDATA.DAT",
                  fs::copy_options::overwrite_existing);
    fs::create_directories(project + "/Coord");
    for (const char* f : {"Survey.GPF", "Survey.prs", "Survey.CAD", "Features.ini"})
        fs::copy_file(fixturePath(std::string("../../samples/projects/Sample/Coord/") + f),
                      project + "/Coord/" + f);
    main = std::make_unique<FluvantaMain>(WorksheetGrid(), commandLine());
    InstallPlanForms(*main);
    main->resize(1280, 860);
    main->load();
    main->show();
    QApplication::processEvents();
    main->logic().OpenNetworkFile(sample);
    QApplication::processEvents();

    struct Link : ground::BackgroundModelsWindowLink {
        std::string file;
        std::string takeFileName() override { return std::exchange(file, std::string()); }
        void PopulateRecentMenu() override {}
    } link;
    link.file = project + "/Coord/Survey.GPF";
    ground::gModelsWindow = &link;
    ui->pushAnswer(vbYes);  // model it
    ground::AddBackgroundModel();
    ground::gModelsWindow = nullptr;
    ASSERT_EQ(ground::gModelCount, 1);
    ground::KyrBackgroundModel& m = *ground::gBackgroundModels[1];
    EXPECT_GE(m.lineFeatureCount(), 42 + 17 + 6);
    m.setColour(0x808080);
    m.setShowPoints(false);
    m.setShowLines(true);
    m.setShowTriangles(false);
    m.setShowSurface(false);
    PlanController& plan = PlanControllerFor(main->logic());
    plan.RedrawPlan();
    QApplication::processEvents();
    const QImage image = main->picMain->canvas().composed();
    int grey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) grey += (image.pixel(x, y) & 0xFFFFFF) == 0x808080;
    // Six canopies and the kerbs across the site, in the model's colour.
    EXPECT_GT(grey, 1500);
    QtCanvas& canvas = main->picMain->canvas();
    const auto greyNear = [&](double x, double y) {
        const int px = static_cast<int>(canvas.toDeviceX(x)), py = static_cast<int>(canvas.toDeviceY(y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(px + dx, py + dy) && (image.pixel(px + dx, py + dy) & 0xFFFFFF) == 0x808080)
                    return true;
        return false;
    };
    // Kerb 2 between 400005,200005.943 and 400020,200011.680.
    EXPECT_TRUE(greyNear(400012.5, (200005.943 + 200011.680) / 2));
    const std::string path = screenshotPath(dir, "plan_survey_features.png");
    EXPECT_TRUE(main->grab().save(QString::fromStdString(path)));
}

}  // namespace
}  // namespace fluvanta::test
