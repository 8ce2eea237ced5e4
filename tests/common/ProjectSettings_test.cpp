#include "common/ProjectSettings.h"

#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace fluvanta;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;

namespace {

class ProjectSettings : public testing::Test {
protected:
    void SetUp() override {
        ResetProfileState();
        ResetProjectSettings();
        std::filesystem::create_directories(dir.path() / "Projects" / "Job1");
        gProjectFolder = (dir.path() / "Projects" / "Job1").string();
        gProjectName = "Job1";
        project = gProjectFolder + "/Job1.ini";
    }
    void TearDown() override {
        ResetProjectSettings();
        ResetProfileState();
    }
    void writeProject(const std::string& settingsLines) { writeFileBytes(project, "[settings]\r\n" + settingsLines); }

    TempDir dir;
    std::string project;
    std::string kyr = dir.file("kyr.ini");
};

}  // namespace

TEST_F(ProjectSettings, ScaleFactorsFallBackToKyrIniThenOne) {
    struct Case {
        const char* projectLines;
        const char* kyrLines;
        double scale, stringScale;
    } cases[] = {
        {"", "scale factor=0.9996\r\n", 0.9996, 0.9996},
        {"scale factor=1.5\r\n", "scale factor=0.9996\r\nstring scale factor=2\r\n", 1.5, 2},
        {"scale factor=0\r\nstring scale factor=abc\r\n", "", 1, 1},
        {"scale factor=-0.5\r\nstring scale factor=3\r\n", "", -0.5, 3},
        {"scale factor= 1.0002 m\r\n", "string scale factor=Not Found\r\n", 1.0002, 1.0002},
    };
    for (const auto& c : cases) {
        writeProject(c.projectLines);
        writeFileBytes(kyr, std::string("[settings]\r\n") + c.kyrLines);
        gScaleFactor = gStringScaleFactor = 7;  // as a command line may have set them
        ReadProjectSettings(kyr);
        EXPECT_DOUBLE_EQ(gScaleFactor, c.scale) << c.projectLines;
        EXPECT_DOUBLE_EQ(gStringScaleFactor, c.stringScale) << c.projectLines;
    }
}

TEST_F(ProjectSettings, BearingAndCrossFallRules) {
    struct Case {
        const char* lines;
        int bearing, xfall;
    } cases[] = {
        {"", 0, 1},
        {"bearing=1\r\nxfall interpollate=0\r\n", 1, 0},
        {"bearing=2.5\r\nxfall interpollate=2\r\n", 2, 1},
        {"bearing=1.5\r\nxfall interpollate=-1\r\n", 2, 1},
        {"xfall interpollate=abc\r\n", 0, 0},
        {"xfall interpollate=\r\n", 0, 1},
        {"xfall interpollate=0.5\r\n", 0, 0},
        {"xfall interpollate=1e9\r\n", 0, 1},
        {"xfall interpollate=NOT FOUND\r\n", 0, 1},
    };
    for (const auto& c : cases) {
        writeProject(c.lines);
        gXfallInterpolate = 5;
        ReadProjectSettings(kyr);
        EXPECT_EQ(gBearingMode, c.bearing) << c.lines;
        EXPECT_EQ(gXfallInterpolate, c.xfall) << c.lines;
    }
    writeProject("bearing=40000\r\n");
    try {
        ReadProjectSettings(kyr);
        ADD_FAILURE() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::Overflow);
    }
}

TEST_F(ProjectSettings, DefaultFolderNames) {
    writeProject("Def Psion=\r\nDef Coord=Coordinates\r\nDef Geod=not found\r\nDef Fluvanta=Networks\r\n");
    ReadProjectSettings(kyr);
    EXPECT_EQ(gPsionFolder, "Psion");
    EXPECT_EQ(gCoordFolder, "Coordinates");
    EXPECT_EQ(gGeodFolder, "");
    EXPECT_EQ(gFluvantaFolder, "Networks");
}

TEST_F(ProjectSettings, MissingProjectFileGivesDefaultsAndResetsTheDialogFolder) {
    gProjectName = "NoSuchJob";
    gScaleFactor = 3;
    gBearingMode = 2;
    gPsionFolder = "Old";
    gLastDialogFolder = "/somewhere";
    int historyLoads = 0;
    gProjectHistoryLoader = [&] { ++historyLoads; };
    ReadProjectSettings(kyr);
    EXPECT_DOUBLE_EQ(gScaleFactor, 1);
    EXPECT_DOUBLE_EQ(gStringScaleFactor, 1);
    EXPECT_EQ(gBearingMode, 0);
    EXPECT_EQ(gXfallInterpolate, 1);
    EXPECT_EQ(gPsionFolder, "Psion");
    EXPECT_EQ(gCoordFolder, "Coord");
    EXPECT_EQ(gLastDialogFolder, "");
    EXPECT_EQ(historyLoads, 1);
}

TEST_F(ProjectSettings, StoredWindowsProjectFolderIsFound) {
    writeProject("bearing=1\r\n");
    gProjectFolder = dir.path().string() + "\\PROJECTS\\job1\\";
    EXPECT_EQ(ProjectSettingsFile(), gProjectFolder + "Job1.ini");
    ReadProjectSettings(kyr);
    EXPECT_EQ(gBearingMode, 1);
    // The stored folder is never rewritten or lower-cased.
    EXPECT_EQ(gProjectFolder, dir.path().string() + "\\PROJECTS\\job1\\");
}
