#include "common/Globals.h"

#include "common/Folders.h"
#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using namespace fluvanta;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {

class Globals : public testing::Test {
protected:
    void SetUp() override {
        ResetProfileState();
        ResetProjectSettings();
        ResetFolderState();
        ResetGlobals();
        fs::create_directories(dir.path() / "settings");
        gSysPath = settings;
        ShellFolderPaths places;
        places.personal = dir.file("Documents");
        places.programFilesCommon = dir.file("share");
        gShellFolders = places;
    }
    void TearDown() override {
        ResetGlobals();
        ResetFolderState();
        ResetProjectSettings();
        ResetProfileState();
        gAppPath.clear();
        gShellFolders.reset();
    }
    void helpers(const std::string& lines) { writeFileBytes(settings + "fluvanta.ini", "[Helper Programs]\r\n" + lines); }

    TempDir dir;
    std::string settings = dir.path().string() + "/settings/";
    RegistryStore store{RegistryStore::Paths{dir.file("user.txt"), dir.file("machine.txt")}};
    RegistryOverride useStore{store};
    ScriptedUi scripted;
    UiOverride useUi{scripted};
};

bool waitForFile(const fs::path& p) {
    for (int i = 0; i < 500 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(p);
}

}  // namespace

TEST_F(Globals, CharacterConstants) {
    EXPECT_EQ(gCrLf, "\r\n");
    EXPECT_EQ(gTab, "\t");
    EXPECT_EQ(gChr3, std::string(1, '\3'));
    EXPECT_EQ(gChr18, std::string(1, '\22'));
    EXPECT_EQ(gChr31, std::string(1, '\37'));
}

TEST_F(Globals, HelperKeysWithNothingConfiguredDoNothing) {
    // A box would find no answer queued.
    LaunchHelperProgram(vbKeyF8, 0);
    LaunchHelperProgram(vbKeyF8, vbShiftMask);
    LaunchHelperProgram(vbKeyF12, vbShiftMask);
    LaunchHelperProgram(vbKeyF8, 2);
    LaunchHelperProgram(120, 0);
    LaunchHelperProgram(vbKeyF12, 0);
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_FALSE(StartHelperProgram("varnel", "Varnel"));
    helpers("calc=   \r\n");
    EXPECT_FALSE(StartHelperProgram("calc", "the calculator"));
}

TEST_F(Globals, ConfiguredHelpersStartWithoutAShell) {
    std::string made = dir.file("made by tessaro; $(x)");
    helpers("calc=/bin/true\r\ntessaro=touch \"" + made + "\"\r\nvarnel=" + dir.file("gone/varnel") + "\r\n");

    LaunchHelperProgram(vbKeyF8, vbShiftMask);
    EXPECT_TRUE(scripted.boxes().empty());

    LaunchHelperProgram(vbKeyF12, vbShiftMask);
    EXPECT_TRUE(waitForFile(made));
    EXPECT_TRUE(scripted.boxes().empty());

    // A configured program that is not there: nothing starts, nothing is shown.
    EXPECT_FALSE(StartHelperProgram("varnel", "Varnel"));
    LaunchHelperProgram(vbKeyF8, 0);
    EXPECT_TRUE(scripted.boxes().empty());

    EXPECT_TRUE(StartHelperProgram("CALC", "the calculator"));
    EXPECT_EQ(HelperProgramCommand("update checker"), "");
}

TEST_F(Globals, ReadLastSeen) {
    fs::create_directories(dir.path() / "Projects" / "Job1");
    std::string stored = dir.path().string() + "\\PROJECTS\\Job1\\";
    writeFileBytes(settings + "kyr.ini", "[when last seen]\r\ncontract=Job1\r\noperator=Ann\r\n[jobs]\r\nJob1=" + stored +
                                             "\r\n[settings]\r\nByPassSplashScreen=-1\r\nscale factor=0.9996\r\n");
    ReadLastSeen();
    EXPECT_EQ(gSysPath, settings);
    EXPECT_EQ(gProjectName, "Job1");
    EXPECT_EQ(gOperator, "Ann");
    EXPECT_EQ(gProjectFolder, dir.path().string() + "\\PROJECTS\\Job1");  // case kept, separator gone
    EXPECT_TRUE(gSuiteSaveSettings);
    EXPECT_TRUE(gBypassSplashScreen);
    EXPECT_DOUBLE_EQ(gScaleFactor, 0.9996);

    EXPECT_TRUE(ProjectFolderExists("job1"));
    EXPECT_TRUE(ProjectFolderExists(""));
    EXPECT_FALSE(ProjectFolderExists("Other"));
    // A project kyr.ini lists whose folder has since gone has none.
    writeFileBytes(settings + "kyr.ini", "[when last seen]\r\ncontract=Job1\r\n[jobs]\r\nJob1=" + stored +
                                             "\r\nJob3=" + (dir.path() / "Projects" / "Job3").string() + "\r\n");
    EXPECT_FALSE(ProjectFolderExists("Job3"));
    EXPECT_TRUE(ProjectFolderExists("Job1"));

    // A folder listed without a final separator is taken whole.
    writeFileBytes(settings + "kyr.ini", "[when last seen]\r\ncontract=Job2\r\n[jobs]\r\nJob2=/srv/jobs/Job2\r\n");
    ReadLastSeen();
    EXPECT_EQ(gProjectName, "Job2");
    EXPECT_EQ(gProjectFolder, "/srv/jobs/Job2");
}

// The reset puts back what the program starts with: the bare help file name,
// nothing found, no version text, the suite's switches off.
TEST_F(Globals, TheResetPutsEveryValueBackToItsStartValue) {
    gAppHelpFile = "/opt/fluvanta/Fluvanta.chm";
    gHelpFileFound = true;
    gInDesignEnvironment = true;
    gSuiteSaveSettings = true;
    gBypassSplashScreen = true;
    gVersionText = "2.04 Build 17";
    ResetGlobals();
    EXPECT_EQ(gAppHelpFile, "Fluvanta.chm");
    EXPECT_FALSE(gHelpFileFound);
    EXPECT_FALSE(gInDesignEnvironment);
    EXPECT_FALSE(gSuiteSaveSettings);
    EXPECT_FALSE(gBypassSplashScreen);
    EXPECT_EQ(gVersionText, "");
}

TEST_F(Globals, SplitParentFolder) {
    struct Case {
        const char* path;
        const char* parent;
        const char* last;
    } cases[] = {
        {"C:\\jobs\\site", "C:\\jobs\\", "site"},
        {"C:\\jobs\\site\\", "C:\\jobs\\", "site"},
        {"/home/ann/Site 1", "/home/ann/", "Site 1"},
        {"/jobs", "/", "jobs"},
        {"C:\\", "", ""},
        {"site", "", ""},
    };
    for (const auto& c : cases) {
        std::string parent = "x", last = "y";
        EXPECT_TRUE(SplitParentFolder(c.path, parent, last)) << c.path;
        EXPECT_EQ(parent, c.parent) << c.path;
        EXPECT_EQ(last, c.last) << c.path;
    }
    std::string parent = "keep", last = "keep";
    EXPECT_FALSE(SplitParentFolder("", parent, last));
    EXPECT_EQ(parent, "keep");
}

TEST_F(Globals, HelpFileBesideTheProgram) {
    gAppPath = dir.path().string();
    InitGlobalConstants();
    EXPECT_FALSE(gHelpFileFound);
    EXPECT_EQ(gAppHelpFile, dir.path().string() + "/Fluvanta.chm");
    scripted.pushAnswer(vbOK);
    ShowContextHelp();
    EXPECT_EQ(scripted.boxes().size(), 1u);

    ResetGlobals();
    writeFileBytes(dir.file("Fluvanta.chm"), "");
    InitGlobalConstants();
    EXPECT_TRUE(gHelpFileFound);
    EXPECT_EQ(gAppHelpFile, dir.path().string() + "/Fluvanta.chm");
}
