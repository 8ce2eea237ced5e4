#include "common/dialogs/AboutBox.h"

#include <gtest/gtest.h>

#include "platform/ui/RecordingUi.h"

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

TEST(AboutBox, UpdateCheckerStartsOnlyWhenConfigured) {
    ScriptedUi scripted;
    UiOverride use(scripted);
    gUpdateCheckerStarter = nullptr;
    scripted.pushAnswer(vbOK);
    CheckForUpdates();
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].text, kUpdateCheckerNotAvailable);

    int started = 0;
    gUpdateCheckerStarter = [&] { return ++started > 0; };
    CheckForUpdates();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(scripted.boxes().size(), 1u);
    gUpdateCheckerStarter = nullptr;
}

TEST(AboutBox, LogoComesFromTheBuiltInResource) {
    PicturePtr logo = AboutLogo();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width, 265);
    EXPECT_EQ(logo->height, 209);
}

}  // namespace
}  // namespace fluvanta
