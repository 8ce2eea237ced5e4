// The sample survey's feature lines on a printed plan page: drawn through
// the printer layer (no picture) to the PDF printer at 1:1250. With
// FLUVANTA_SCREENSHOT_DIR naming a folder the PDF is kept there for a person
// to look at (render it with pdftoppm).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/recent/RecentFiles.h"
#include "common/ProjectSettings.h"
#include "common/printing/PrintingState.h"
#include "ground/features/ExamineFeatures.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureRecords.h"
#include "ground/features/PointStyles.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/ModelPlanDrawing.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"
#include "platform/qt/QtPrinter.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"
#include "users/projects/FeatureFiles.h"

using namespace fluvanta;
using namespace fluvanta::ground;
namespace fs = std::filesystem;

namespace {
std::string SampleFile(const std::string& rel) { return std::string(FLUVANTA_FIXTURES) + "/../../samples/" + rel; }
}  // namespace

TEST(FeaturePlanPdf, TheSampleSurveysLinesPrintOnAPlanPage) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    ResetProjectSettings();
    ResetModelReadingBuffers();
    ResetModelLayers();
    ResetBackgroundModels();
    ResetRecentModelFiles();
    ResetPointStyles();
    ResetFeatureDefinitions();
    ResetFeatureGraphics();
    ResetPrintingState();
    gProjectFolder = dir.path().string();
    gCoordFolder = "Coord";
    gSysPath = dir.path().string() + "/";
    fs::create_directories(dir.file("Coord"));
    fs::copy_file(SampleFile("settings/FEATDATA.DAT"), dir.file("FEATDATA.DAT"));
    for (const char* f : {"Survey.GPF", "Survey.prs", "Survey.CAD", "Features.ini"})
        fs::copy_file(SampleFile(std::string("projects/Sample/Coord/") + f), dir.file(std::string("Coord/") + f));
    gFeatDataFile = dir.file("FEATDATA.DAT");
    gFeaturesFile = dir.file("Coord/Features.ini");
    gFeaturesDatFile = dir.file("Coord/Features.Dat");
    InstallSurveyFeatures();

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
    ASSERT_EQ(gModelCount, 1);
    KyrBackgroundModel& m = *gBackgroundModels[1];
    m.setShowPoints(false);
    m.setShowLines(true);
    m.setColour(0x000000);

    const char* keep = std::getenv("FLUVANTA_SCREENSHOT_DIR");
    const std::string out = keep ? std::string(keep) + "/sample-survey-features.pdf" : dir.file("plan.pdf");
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(out));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName));
    Printer& printer = CurrentPrinter();
    printer.setOrientation(2);
    // 1:1250, the page's top left 10 m beyond the survey's corner.
    gPrintingPlan = true;
    gPrinterTwipsPerPixelX = static_cast<float>(printer.TwipsPerPixelX());
    gPrinterTwipsPerPixelY = static_cast<float>(printer.TwipsPerPixelY());
    gDrawScale = kTwipsPerMetre / 1250;
    gDrawOriginX = 399965;
    gDrawOriginY = 200155;
    gPrintBoxX1 = 399975;
    gPrintBoxY1 = 199975;
    gPrintBoxX2 = 400315;
    gPrintBoxY2 = 200145;
    DrawBackgroundModels(nullptr, gPrintBoxX1, gPrintBoxY1, gPrintBoxX2, gPrintBoxY2);
    const std::size_t drawn = static_cast<RecordingCanvas&>(printer.page()).primitives().size();
    printer.EndDoc();
    EXPECT_GT(drawn, 50u);
    EXPECT_EQ(ui.boxes().size(), 1u);  // the question whether to model it
    ASSERT_TRUE(fs::exists(out));
    EXPECT_EQ(test::readFileBytes(out).rfind("%PDF", 0), 0u);

    RemoveSurveyFeatures();
    ResetPrinters();
    ResetPrintingState();
    ResetBackgroundModels();
    ResetRecentModelFiles();
    ResetProjectSettings();
    ResetFeatureDefinitions();
    ResetFeatureGraphics();
    gFeatDataFile.clear();
    gFeaturesFile.clear();
    gFeaturesDatFile.clear();
}
