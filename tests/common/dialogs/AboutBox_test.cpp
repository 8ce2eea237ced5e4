#include "common/dialogs/AboutBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/Folders.h"

#include "common/ProjectSettings.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

TEST(AboutBox, TextsShowTheVersionAndDateAsGiven) {
    AboutBoxTexts t = MakeAboutBoxTexts("1.04 Build 17", "built 3rd of May");
    EXPECT_EQ(t.caption, "Kyr Survey System for Windows");
    EXPECT_EQ(t.title, "Kyr Fluvanta Modelling");
    EXPECT_EQ(t.versionLabel, "Version");
    EXPECT_EQ(t.dateLabel, "Compilation Date");
    EXPECT_EQ(t.version, "1.04 Build 17");
    EXPECT_EQ(t.buildDate, "built 3rd of May");
    ASSERT_EQ(t.contactLines.size(), 4u);
    EXPECT_EQ(t.contactLines[0].rfind("Tel: ", 0), 0u);
    EXPECT_EQ(t.contactLines[1].rfind("Fax: ", 0), 0u);
    EXPECT_EQ(t.contactLines[2].rfind("EMail: ", 0), 0u);
    EXPECT_EQ(t.contactLines[3].rfind("WWW: ", 0), 0u);

    std::string date = ProgramBuildDate();
    ASSERT_EQ(date.size(), 10u);
    EXPECT_EQ(date[4], '-');
    EXPECT_GE(date.substr(0, 4), "2024");
}

TEST(AboutBox, UpdateCheckerStartsSilentlyFromItsCommandOrBesideTheProgram) {
    test::TempDir dir;
    ResetProjectSettings();
    gSysPath = dir.path().string() + "/";
    std::filesystem::create_directories(dir.path() / "bin");
    gAppPath = dir.file("bin");
    ScriptedUi scripted;
    UiOverride use(scripted);

    // Nothing set up and no checker beside the program: nothing starts, nothing is shown.
    EXPECT_FALSE(CheckForUpdates());

    // "Quorvel.exe" beside the program is started.
    const std::string checker = dir.file("bin/Quorvel.exe");
    const std::string marker = dir.file("checked");
    test::writeFileBytes(checker, "#!/bin/sh\necho run > \"" + marker + "\"\n");
    std::filesystem::permissions(checker, std::filesystem::perms::owner_all);
    EXPECT_TRUE(CheckForUpdates());
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(marker));

    // A command set up in fluvanta.ini comes first; one that cannot start shows nothing.
    test::writeFileBytes(dir.file("fluvanta.ini"), "[Helper Programs]\r\nupdate checker=/bin/true --quiet\r\n");
    EXPECT_TRUE(CheckForUpdates());
    test::writeFileBytes(dir.file("fluvanta.ini"),
                         "[Helper Programs]\r\nupdate checker=\"" + dir.file("none/quorvel") + "\"\r\n");
    EXPECT_FALSE(CheckForUpdates());
    EXPECT_TRUE(scripted.boxes().empty());
    gAppPath.clear();
    ResetProjectSettings();
}

TEST(AboutBox, ShellOpenFileSkipsMissingFilesSilently) {
    ScriptedUi scripted;
    UiOverride use(scripted);
    test::TempDir dir;
    EXPECT_FALSE(ShellOpenFile(dir.file("Quorvel.exe"), ""));
    EXPECT_FALSE(ShellOpenFile("", ""));
    EXPECT_FALSE(ShellOpenFile("NOTEPAD.EXE", ""));
    EXPECT_FALSE(ShellOpenFile("notepad.exe", dir.file("missing.txt")));
    EXPECT_TRUE(ShellOpenFile("/bin/true", "a \"b c\""));
    EXPECT_TRUE(scripted.boxes().empty());
}

TEST(AboutBox, LogoComesFromTheBuiltInResource) {
    PicturePtr logo = AboutLogo();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width, 265);
    EXPECT_EQ(logo->height, 209);
}

}  // namespace
}  // namespace fluvanta
