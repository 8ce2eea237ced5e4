#pragma once
#include "support/TestSandbox.h"
// A main window for tests: a private settings folder and project folder, the
// program's globals back at their start values, a scripted user, the
// headless window, and the start-up run against them.
//
//   class MyTest : public test::AppTest {};
//   TEST_F(MyTest, X) { start(); window().Mnu_File_Click(gMnuFileNew); ... }
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <optional>
#include <string>

#include "app/HeadlessMainWindow.h"
#include "app/MainWindow.h"
#include "common/commands/CommandRegistry.h"
#include "common/document/DocumentState.h"
#include "common/files/FileDialogRequest.h"
#include "common/window/MainMenus.h"
#include "common/recent/RecentFiles.h"
#include "ground/models/ModelStyles.h"
#include "common/DialogResult.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "common/SuiteSettings.h"
#include "common/printing/PrintingState.h"
#include "common/document/GeotagPins.h"
#include "ground/features/ExamineFeatures.h"
#include "ground/features/PointStyles.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/OpenBackgroundModel.h"
#include "network/calc/SurfaceLevel.h"
#include "network/calc/Selections.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
#include "common/printing/PlotState.h"
#include "plan/tools/PrintAreaSelection.h"
#include "printing/plan/PlotRun.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/RuntimeError.h"
#include "support/TestSupport.h"

namespace fluvanta::test {

// A collection of geotag pins standing in for the geotag module.
class FakePins : public GeotagPinCollection {
public:
    int pins = 0;
    std::vector<std::string> readFrom;
    bool exists() const override { return true; }
    int count() const override { return pins; }
    void clear() override { pins = 0; }
    void init() override {}
    void readPins(const std::string& file) override { readFrom.push_back(file); }
};

// Every global the main window reads or writes, back at its start value.
inline void ResetProgramState() {
    ResetProjectSettings();
    ResetDocumentState();
    ResetPlanDisplayState();
    ResetPlotState();
    // What one plan print carries to the next in a session (the banner
    // texts, the plot window, the area chosen on the plan) is a new
    // process's again.
    ResetPlotRun();
    ResetPrintAreaState();
    ResetModelStyles();
    ground::ResetModelLayers();
    ground::ResetBackgroundModels();
    ground::ResetPointStyles();
    ground::gSurfaceLevelProvider = nullptr;
    // The start-up puts the survey's feature coding in service; a later test
    // that never started the program must not read features through it.
    ground::RemoveSurveyFeatures();
    ResetSuiteSettings();
    ResetCommands();
    ResetMenuIndexConstants();
    SetMenuIndexConstants();
    ResetWorksheets();
    ResetDefinitionCollections();
    ResetSelections();
    ResetDialogResults();
    ResetPrintingState();
    ResetGlobals();
    ResetProfileState();
    ResetRecentModelFiles();
    ResetFileDialogHooks();
    setGeotagPins(nullptr);
    gCurveStep = 0.1;
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The user's own settings and folders are never touched.
        const std::string home = dir.file("home");
        std::filesystem::create_directories(home + "/.config");
        env.emplace_back(std::make_unique<ScopedEnv>("HOME", home));
        env.emplace_back(std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", home + "/.config"));
        env.emplace_back(std::make_unique<ScopedEnv>("XDG_DATA_HOME", home + "/.local/share"));
        env.emplace_back(std::make_unique<ScopedEnv>("FLUVANTA_USER_REGISTRY", home + "/.config/user-registry.txt"));
        ResetProgramState();
        settings = dir.file("settings") + "/";
        project = dir.file("Jobs/Site 1");
        std::filesystem::create_directories(settings);
        std::filesystem::create_directories(project);
        // A settings folder holds the suite's feature definitions.
        writeFileBytes(settings + "FEATDATA.DAT", "\".MH\",1\r\n-0.5,0,0.5,0\r\n");
        // ... and the features file a new project is given a copy of.
        writeFileBytes(settings + "Features.ini",
                       "[Points]\r\nMH=.MH,255,1,1,0,0,0.5,0,0,1,1\r\n"
                       "[Lines]\r\nKERB=-SOLID,0,1,1,0,0,0.5,0,0,0,0\r\n");
        // A project folder holds at least its settings file.
        writeFileBytes(project + "/P123.ini", "[settings]\r\n");
        ui.emplace();
        over.emplace(*ui);
        // The user's settings and the desktop's folders stay out of reach.
        gWinIniPath = dir.file("win.ini");
    }
    void TearDown() override {
        app.reset();
        view.reset();
        over.reset();
        ResetProgramState();
        env.clear();
    }

    // The command line of the suite for this test's folders.
    std::string commandLine() const { return "jsmith," + project + ",P123,,1," + settings + ",1,Suite Caption"; }

    // Creates the window and runs the start-up (answers queued beforehand
    // on `ui` serve its boxes).
    MainWindow& start(const std::string& line = {}) {
        view = std::make_unique<HeadlessMainWindow>();
        app = std::make_unique<MainWindow>(*view, WorksheetGrid(), line.empty() ? commandLine() : line);
        app->Form_Load();
        app->Form_Activate();
        return *app;
    }
    MainWindow& window() { return *app; }

    void writeSetting(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& value) {
        SetProfileValue(settings + file, section, key, value);
    }

    TempDir dir;
    std::vector<std::unique_ptr<ScopedEnv>> env;  // put back after each test
    std::string settings;
    std::string project;
    std::optional<ScriptedUi> ui;
    std::optional<UiOverride> over;
    std::unique_ptr<HeadlessMainWindow> view;
    std::unique_ptr<MainWindow> app;
};

}  // namespace fluvanta::test
