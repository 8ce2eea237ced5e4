#pragma once
// The sample project's survey (tests/ground/SampleSurvey.h) read as a
// background model with the survey feature coding installed: the settings
// folder's graphics and the project's features file beside the survey, its
// presentation file and its CAD side file.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/printing/PrintingState.h"
#include "ground/SampleSurvey.h"
#include "ground/features/ExamineFeatures.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureRecords.h"
#include "common/projects/FeatureFiles.h"

namespace fluvanta::test {

using ground::test::SampleFile;

struct SampleSurveyFixture : ::testing::Test {
    TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};

    void SetUp() override {
        resetCoding();
        ground::test::PrepareSampleSurvey(dir, {"Survey.GPF", "Survey.prs", "Survey.CAD", "Features.ini"});
        std::filesystem::copy_file(SampleFile("settings/FEATDATA.DAT"), dir.file("FEATDATA.DAT"),
                                   std::filesystem::copy_options::overwrite_existing);
        gFeatDataFile = dir.file("FEATDATA.DAT");
        gFeaturesFile = dir.file("Coord/Features.ini");
        gFeaturesDatFile = dir.file("Coord/Features.Dat");
        ground::InstallSurveyFeatures();
    }
    void TearDown() override {
        ground::RemoveSurveyFeatures();
        ground::test::CloseSampleSurvey();
        resetCoding();
    }
    // Reads the survey as model 1 (modelled on the way).
    ground::KyrBackgroundModel& openSurvey() {
        ground::test::OpenSampleSurvey(dir, ui);
        EXPECT_EQ(ground::gModelCount, 1);
        return *ground::gBackgroundModels[1];
    }

private:
    static void resetCoding() {
        ResetPrintingState();
        ground::ResetFeatureDefinitions();
        ground::ResetFeatureGraphics();
        gFeatDataFile.clear();
        gFeaturesFile.clear();
        gFeaturesDatFile.clear();
    }
};

}  // namespace fluvanta::test
