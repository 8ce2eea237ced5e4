#pragma once
// The sample project's survey in a test folder of its own, read as a
// background model with the survey feature coding installed: the settings
// folder's graphics and the project's features file, the survey, its
// presentation file and its CAD side file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "app/recent/RecentFiles.h"
#include "common/ProjectSettings.h"
#include "common/printing/PrintingState.h"
#include "ground/features/ExamineFeatures.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureRecords.h"
#include "ground/features/PointStyles.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"
#include "users/projects/FeatureFiles.h"

namespace fluvanta::test {

inline std::string SampleFile(const std::string& rel) {
    return std::string(FLUVANTA_FIXTURES) + "/../../samples/" + rel;
}

struct SampleSurveyFixture : ::testing::Test {
    TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};

    void SetUp() override {
        resetAll();
        namespace fs = std::filesystem;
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
        ground::InstallSurveyFeatures();
    }
    void TearDown() override {
        ground::RemoveSurveyFeatures();
        resetAll();
    }
    // Reads the survey as model 1 (modelled on the way).
    ground::KyrBackgroundModel& openSurvey() {
        struct Link : ground::BackgroundModelsWindowLink {
            std::string file;
            std::string takeFileName() override { return std::exchange(file, std::string()); }
            void PopulateRecentMenu() override {}
        } link;
        link.file = dir.file("Coord/Survey.GPF");
        ground::gModelsWindow = &link;
        ui.pushAnswer(vbYes);  // model it
        ground::AddBackgroundModel();
        ground::gModelsWindow = nullptr;
        EXPECT_EQ(ground::gModelCount, 1);
        return *ground::gBackgroundModels[1];
    }

private:
    static void resetAll() {
        ResetProjectSettings();
        ResetPrintingState();
        ground::ResetModelReadingBuffers();
        ground::ResetModelLayers();
        ground::ResetBackgroundModels();
        ResetRecentModelFiles();
        ground::ResetPointStyles();
        ground::ResetFeatureDefinitions();
        ground::ResetFeatureGraphics();
        gFeatDataFile.clear();
        gFeaturesFile.clear();
        gFeaturesDatFile.clear();
    }
};

}  // namespace fluvanta::test
