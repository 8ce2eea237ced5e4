#include "common/dialogs/AboutBox.h"

#include <gtest/gtest.h>

#include "common/ProjectSettings.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

TEST(AboutBox, TextsShowTheVersionAndDateAsGiven) {
    AboutBoxTexts t = MakeAboutBoxTexts("1.04 Build 17", "built 3rd of May");
    EXPECT_EQ(t.caption, "Kyr Survey System");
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

TEST(AboutBox, UpdateCheckerStartsOnlyWhenConfigured) {
    test::TempDir dir;
    ResetProjectSettings();
    gSysPath = dir.path().string() + "/";
    ScriptedUi scripted;
    UiOverride use(scripted);

    // Nothing set up: the user is told, nothing starts.
    scripted.pushAnswer(vbOK);
    EXPECT_FALSE(CheckForUpdates());
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_NE(scripted.boxes()[0].text.find("update checker"), std::string::npos);
    EXPECT_NE(scripted.boxes()[0].text.find("[Helper Programs]"), std::string::npos);

    // A configured command starts, with no box.
    test::writeFileBytes(dir.file("fluvanta.ini"), "[Helper Programs]\r\nupdate checker=/bin/true --quiet\r\n");
    EXPECT_TRUE(CheckForUpdates());
    EXPECT_EQ(scripted.boxes().size(), 1u);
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
