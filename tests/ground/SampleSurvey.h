#pragma once
// The sample project's survey (samples/projects/Sample/Coord) for the tests
// that read it: copied into a test's own project folder and opened, and
// modelled, as the Background Models window's Add opens it.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "common/recent/RecentFiles.h"
#include "common/ProjectSettings.h"
#include "ground/features/PointStyles.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta::ground::test {

inline std::string SampleFile(const std::string& rel) {
    return ::fluvanta::test::fixturePath("../../samples/" + rel);
}

// A clean start (settings, model buffers, layers, models, recent files,
// point styles), `dir` as the project folder with "Coord" as its coordinate
// folder, an empty FEATDATA.DAT, and the survey's files copied there.
inline void PrepareSampleSurvey(const fluvanta::test::TempDir& dir,
                                std::initializer_list<const char*> files = {"Survey.GPF", "Survey.prs"}) {
    ResetProjectSettings();
    ResetModelReadingBuffers();
    ResetModelLayers();
    ResetBackgroundModels();
    ResetRecentModelFiles();
    ResetPointStyles();
    gProjectFolder = dir.path().string();
    gCoordFolder = "Coord";
    gSysPath = dir.path().string() + "/";
    std::filesystem::create_directories(dir.file("Coord"));
    fluvanta::test::writeFileBytes(dir.file("FEATDATA.DAT"), "");
    for (const char* f : files)
        std::filesystem::copy_file(SampleFile(std::string("projects/Sample/Coord/") + f),
                                   dir.file(std::string("Coord/") + f));
}

// Opens the survey copied by PrepareSampleSurvey, answering Yes to the
// question whether to model it.
inline void OpenSampleSurvey(const fluvanta::test::TempDir& dir, ScriptedUi& ui) {
    struct Link : BackgroundModelsWindowLink {
        std::string file;
        std::string takeFileName() override { return std::exchange(file, std::string()); }
        void PopulateRecentMenu() override {}
    } link;
    link.file = dir.file("Coord/Survey.GPF");
    gModelsWindow = &link;
    ui.pushAnswer(vbYes);  // "This survey has not been modelled. Do you want to model it ?"
    AddBackgroundModel();
    gModelsWindow = nullptr;
}

// Back to no models and the default settings.
inline void CloseSampleSurvey() {
    ResetBackgroundModels();
    ResetRecentModelFiles();
    ResetProjectSettings();
}

}  // namespace fluvanta::ground::test
