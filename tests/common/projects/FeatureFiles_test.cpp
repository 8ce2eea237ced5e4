#include "common/projects/FeatureFiles.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "common/TextHelpers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::readFileBytes;
using fluvanta::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {

struct FeatureFiles : testing::Test {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    std::string sys, jobs, project, coord;
    void SetUp() override {
        ResetProfileState();
        ResetProjectSettings();
        sys = dir.path().string() + "/Settings/";
        jobs = dir.path().string() + "/Jobs/";
        project = jobs + "007 Main Street";
        coord = project + "/Models";
        fs::create_directories(sys);
        fs::create_directories(project);
        gSysPath = sys;
        gProjectFolder = project;
        gProjectName = "007 Main Street";
        gProjectParentFolder = jobs;
        gCoordFolder = "Models";
    }
    void TearDown() override {
        ResetProjectSettings();
        ResetProfileState();
    }
    std::string projectIni() const { return project + "/007 Main Street.ini"; }
};

}  // namespace

TEST(DefaultFeatures, TheBuiltInListIs45Lines) {
    const std::string& t = DefaultFeaturesText();
    const auto lines = SplitLines(t);
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_TRUE(t.ends_with("\r\n"));
    EXPECT_EQ(CountOccurrences(t, "\r\n"), 45);
    EXPECT_EQ(lines[0], "40");
    EXPECT_EQ(lines[1], "\"#CONTOUR\",2,6,\"SOLID\",-1");
    EXPECT_EQ(lines[6], "\"#KYR\",4,0,\"\",-1");
    EXPECT_EQ(lines[40], "\"ARF\",1,7,\"-ARROW2\",-1");
    EXPECT_EQ(lines[41], "3");
    EXPECT_EQ(lines[42], "\"BRK\",\"\",-1");
    EXPECT_EQ(lines[44], "\"BRKR\",\"CONRIGHT\",-1");
}

TEST_F(FeatureFiles, AFolderWithoutSettingsFilesGetsTheBuiltInList) {
    CreateDefaultFeaturesFile(coord + "/");
    EXPECT_EQ(readFileBytes(coord + "/Features.Dat"), DefaultFeaturesText());
    EXPECT_FALSE(fs::exists(coord + "/Features.ini"));
}

TEST_F(FeatureFiles, AnExistingFeaturesFileIsNeverReplaced) {
    fs::create_directories(coord);
    writeFileBytes(coord + "/FEATURES.INI", "[mine]\r\n");
    writeFileBytes(sys + "Features.Dat", "suite list");
    CreateDefaultFeaturesFile(coord + "/");
    EXPECT_EQ(readFileBytes(coord + "/FEATURES.INI"), "[mine]\r\n");
    EXPECT_FALSE(fs::exists(coord + "/Features.Dat"));
}

TEST_F(FeatureFiles, TheSettingsFolderFilesAreCopiedFirst) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> suite;
        std::vector<std::pair<std::string, std::string>> expected;
        bool defaultWritten;
    } cases[] = {
        {{{"Features.Ini", "ini"}}, {{"Features.ini", "ini"}}, false},
        {{{"Features.Ini", "ini"}, {"Features.Dat", "dat"}}, {{"Features.ini", "ini"}, {"Features.Dat", "dat"}}, false},
        {{{"FEATDATA.Dat", "defs"}}, {{"Features.Dat", "defs"}}, false},
        {{}, {}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string folder = dir.path().string() + "/case" + std::to_string(n++) + "/";
        fs::remove_all(sys);
        fs::create_directories(sys);
        for (const auto& [name, text] : c.suite) writeFileBytes(sys + name, text);
        CreateDefaultFeaturesFile(folder);
        for (const auto& [name, text] : c.expected) EXPECT_EQ(readFileBytes(folder + name), text) << folder << name;
        if (c.defaultWritten) { EXPECT_EQ(readFileBytes(folder + "Features.Dat"), DefaultFeaturesText()); }
    }
}

TEST_F(FeatureFiles, AProjectSettingPointingAtADefinitionsFileIsKept) {
    writeFileBytes(dir.file("defs.dat"), "x");
    SetProfileValue(projectIni(), "settings", "Feature Definitions", dir.file("defs.dat"));
    std::string defs, ini, dat;
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_EQ(defs, dir.file("defs.dat"));
    EXPECT_FALSE(fs::exists(sys + "kyr.ini"));
}

TEST_F(FeatureFiles, TheSettingsFolderDefinitionsAreFoundAndRecorded) {
    writeFileBytes(sys + "FEATDATA.DAT", "defs");
    std::string defs, ini, dat;
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_EQ(defs, sys + "FEATDATA.DAT");
    EXPECT_EQ(ProfileString(sys + "kyr.ini", "settings", "Feature Definitions", ""), sys + "FEATDATA.DAT");
    // No features anywhere: the settings folder's FEATDATA is the list.
    EXPECT_EQ(dat, coord + "/Features.Dat");
    EXPECT_EQ(readFileBytes(dat), "defs");
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(FeatureFiles, DefinitionsAboveTheProjectAreCopiedIntoTheSettingsFolder) {
    writeFileBytes(jobs + "FeatData.Dat", "parent defs");
    std::string defs, ini, dat;
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_EQ(defs, sys + "FEATDATA.DAT");
    EXPECT_EQ(readFileBytes(defs), "parent defs");
}

TEST_F(FeatureFiles, NothingAnywhereTellsOnceAndWritesTheDefaultList) {
    std::string defs = "old", ini, dat;
    ui.pushAnswer(vbOK);
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_EQ(defs, "");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, kNoFeatureDefinitions);
    EXPECT_EQ(dat, coord + "/Features.Dat");
    EXPECT_EQ(readFileBytes(dat), DefaultFeaturesText());
    EXPECT_EQ(ini, coord + "/FEATURES.INI");
    EXPECT_FALSE(fs::exists(ini));
}

TEST_F(FeatureFiles, ASettingsFolderFeaturesIniServesEveryProject) {
    writeFileBytes(sys + "FEATDATA.DAT", "defs");
    writeFileBytes(sys + "Features.Ini", "[codes]\r\n");
    std::string defs, ini, dat;
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_EQ(ini, sys + "Features.Ini");
    EXPECT_FALSE(fs::exists(coord));
}

TEST_F(FeatureFiles, AMissingProjectValueDoesNotFallBackToTheSuite) {
    writeFileBytes(sys + "FEATDATA.DAT", "defs");
    SetProfileValue(projectIni(), "settings", "Features File", dir.file("gone.ini"));
    writeFileBytes(dir.file("suite.ini"), "x");
    SetProfileValue(sys + "kyr.ini", "Features", "Features file", dir.file("suite.ini"));
    fs::create_directories(coord);
    writeFileBytes(coord + "/features.ini", "coord");
    std::string defs, ini, dat;
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_EQ(ini, coord + "/features.ini");
}

TEST_F(FeatureFiles, ATrailingSeparatorLeavesTheProjectFolder) {
    writeFileBytes(sys + "FEATDATA.DAT", "defs");
    gProjectFolder = project + "/";
    std::string defs, ini, dat;
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_EQ(gProjectFolder, project);
}

TEST_F(FeatureFiles, WithoutAProjectOrSettingsFolderNothingIsMadeAnywhere) {
    const fs::path here = fs::current_path();
    fs::current_path(dir.path());
    gProjectFolder.clear();
    gSysPath.clear();
    std::string defs, ini, dat;
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_EQ(defs, "");
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(fs::exists(dir.path() / "kyr.ini"));
    EXPECT_FALSE(fs::exists("/" + gCoordFolder + "/Features.Dat"));
    gSysPath = sys;
    writeFileBytes(sys + "FEATDATA.DAT", "defs");
    gProjectFolder = dir.file("gone");
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(fs::exists(dir.file("gone")));
    fs::current_path(here);
}
