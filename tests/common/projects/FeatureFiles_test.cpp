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
    // Every record, as the feature coding will read it.
    const char* expected[] = {"40",
        "\"#CONTOUR\",2,6,\"SOLID\",-1",
        "\"#TRIANGLE\",3,1,\"SOLID\",-1",
        "\"#POINTS\",1,12,\"POINT\",-1",
        "\"#GRID\",3,1,\"SOLID\",-1",
        "\"#TITLE\",1,15,\"\",-1",
        "\"#KYR\",4,0,\"\",-1",
        "\"#BREAKLINE\",0,15,\"-SOLID\",-1",
        "\"TP\",1,14,\".TELEPOLE\",-1",
        "\"SQ\",1,7,\".SQUARE\",-1",
        "\"PINE\",3,2,\".PINE\",-1",
        "\"OAK\",3,2,\".OAK\",-1",
        "\"S\",2,12,\".SPOT\",-1",
        "\"SH\",2,7,\".SPOTHEIGHT\",-1",
        "\"REED\",3,2,\".REED\",-1",
        "\"PAS\",3,2,\".PASTURE\",-1",
        "\"BOULD\",1,7,\".BOULDER\",-1",
        "\"TRIG\",1,3,\".TRIGPOINT\",-1",
        "\"MAR\",3,1,\".MARSH\",-1",
        "\"T\",3,2,\".TREE\",-1",
        "\"C\",1,7,\".CIRCLE\",-1",
        "\"P\",1,7,\".POINT\",-1",
        "\"GRAV1\",1,7,\"-GRAVEL1\",-1",
        "\"GRAV2\",1,7,\"-GRAVEL2\",-1",
        "\"MAS1\",1,7,\"-MASONARY1\",-1",
        "\"MAS2\",1,7,\"-MASONARY2\",-1",
        "\"F\",2,5,\"-FENCE\",-1",
        "\"F1\",2,5,\"-FENCE\",-1",
        "\"CL\",1,7,\"-DOTDASH\",-1",
        "\"DOT\",1,7,\"-DOT\",-1",
        "\"LD\",1,11,\"-DASH\",-1",
        "\"LD1\",1,11,\"-DASH\",-1",
        "\"DL\",1,1,\"-THIN\",-1",
        "\"B\",1,7,\"-SOLID\",-1",
        "\"H1\",3,2,\"-HEDGE1\",-1",
        "\"H2\",3,2,\"-HEDGE2\",-1",
        "\"BBL\",1,7,\"-STEEP2\",-1",
        "\"BBR\",1,7,\"-STEEP1\",-1",
        "\"CLFL\",1,7,\"-CLIFF2\",-1",
        "\"CLFR\",1,7,\"-CLIFF1\",-1",
        "\"ARF\",1,7,\"-ARROW2\",-1",
        "3",
        "\"BRK\",\"\",-1",
        "\"BRKL\",\"CONLEFT\",-1",
        "\"BRKR\",\"CONRIGHT\",-1",
    };
    ASSERT_EQ(std::size(expected), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST_F(FeatureFiles, AFolderWithoutSettingsFilesGetsTheBuiltInList) {
    EXPECT_TRUE(CreateDefaultFeaturesFile(coord + "/"));
    EXPECT_EQ(readFileBytes(coord + "/Features.Dat"), DefaultFeaturesText());
    EXPECT_FALSE(fs::exists(coord + "/Features.ini"));
}

// A folder two levels below one that exists is not made (one level only):
// the write fails, the user is asked, and the answer says no file is there.
TEST_F(FeatureFiles, AFolderThatCannotBeMadeAnswersThatItHoldsNone) {
    ui.pushAnswer(vbCancel);  // the error writing Features.Dat
    EXPECT_FALSE(CreateDefaultFeaturesFile(coord + "/Codes/Site 4/"));
    EXPECT_FALSE(fs::exists(coord + "/Codes"));
    ASSERT_FALSE(ui.boxes().empty());
    EXPECT_EQ(ui.boxes().back().title, "Error in Creating Features file");
}

TEST_F(FeatureFiles, AnExistingFeaturesFileIsNeverReplaced) {
    fs::create_directories(coord);
    writeFileBytes(coord + "/FEATURES.INI", "[mine]\r\n");
    writeFileBytes(sys + "Features.Dat", "suite list");
    EXPECT_TRUE(CreateDefaultFeaturesFile(coord + "/"));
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
        EXPECT_TRUE(CreateDefaultFeaturesFile(folder)) << folder;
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

TEST_F(FeatureFiles, ADefinitionsSettingNamingAMissingFileIsPassedBy) {
    SetProfileValue(projectIni(), "settings", "Feature Definitions", dir.file("moved away.dat"));
    writeFileBytes(sys + "FEATDATA.DAT", "defs");
    std::string defs, ini, dat;
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_EQ(defs, sys + "FEATDATA.DAT");
}

// With no features file in the project nor a suite-wide FEATURES.INI, the
// settings folder's first FEATURES.* file is copied in; the models folder is
// made for it when it is missing, and the copy counts as the project's list.
TEST_F(FeatureFiles, TheSettingsFolderFeaturesListIsCopiedIntoANewModelsFolder) {
    writeFileBytes(sys + "FEATDATA.DAT", "defs");
    writeFileBytes(sys + "FEATURES.DAT", "suite list");  // 12 characters: the shortest name taken
    std::string defs, ini, dat;
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(dat, coord + "/FEATURES.DAT");
    EXPECT_EQ(readFileBytes(dat), "suite list");
    EXPECT_EQ(ini, sys + "FEATURES.INI");  // the copy stands: no default list is looked for
    EXPECT_FALSE(fs::exists(ini));
    // The folder made is the user's own to read, write and enter.
    EXPECT_EQ(fs::status(coord).permissions() & fs::perms::owner_all, fs::perms::owner_all);
}

TEST_F(FeatureFiles, AProjectsOwnFeaturesListIsNeverReplacedFromTheSettingsFolder) {
    writeFileBytes(sys + "FEATDATA.DAT", "defs");
    writeFileBytes(sys + "FEATURES.DAT", "suite list");
    fs::create_directories(coord);
    writeFileBytes(coord + "/FEATURES.DAT", "project list");
    std::string defs, ini, dat;
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_EQ(readFileBytes(coord + "/FEATURES.DAT"), "project list");
    EXPECT_EQ(dat, coord + "/FEATURES.DAT");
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
    // Nothing found, nothing recorded.
    EXPECT_FALSE(ProfileValue(sys + "kyr.ini", "settings", "Feature Definitions").has_value());
}

// A settings folder that is named but missing is no settings folder: nothing
// is looked for, copied, recorded or told there.
TEST_F(FeatureFiles, AMissingSettingsFolderIsNotSearched) {
    gSysPath = dir.file("Gone Settings") + "/";
    std::string defs = "from before", ini, dat;
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_EQ(defs, "");
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(fs::exists(dir.file("Gone Settings")));
    EXPECT_FALSE(fs::exists(coord));
}

// The coordinate folder cannot be made (a file has its name): the default
// list cannot be written either, and the user is told no features file was
// found after the error of the write.
TEST_F(FeatureFiles, NoFeaturesFileAfterAllIsTold) {
    writeFileBytes(sys + "FEATDATA.DAT", "defs");
    writeFileBytes(coord, "not a folder");
    ui.pushAnswer(vbCancel);  // the error writing Features.Dat
    ui.pushAnswer(vbOK);      // "Cannot find a copy of the Features file."
    std::string defs, ini, dat;
    LocateFeatureFiles(defs, ini, dat);
    EXPECT_EQ(defs, sys + "FEATDATA.DAT");
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Creating Features file");
    EXPECT_EQ(ui.boxes()[1].text, kNoFeaturesFile);
    EXPECT_EQ(ini, coord + "/FEATURES.INI");
    EXPECT_EQ(dat, coord + "/FEATURES.DAT");
    EXPECT_EQ(readFileBytes(coord), "not a folder");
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
    std::string defs = "from before", ini, dat;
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
