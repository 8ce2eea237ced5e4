#include "common/files/Thumbnails.h"

#include <filesystem>

#include "common/ProjectSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

namespace fs = std::filesystem;

TEST(Thumbnails, FoundInTheProjectFolderAndSearchedOncePerTree) {
    test::TempDir dir;
    ResetProjectSettings();
    fs::create_directories(dir.path() / "Proj" / "Thumbnails" / "Old");
    fs::create_directories(dir.path() / "Proj" / "Coord");
    test::writeFileBytes(dir.file("Proj/Thumbnails/Old/Site.GPF.gif"), "g");
    test::writeFileBytes(dir.file("Proj/Thumbnails/site.gif"), "g");
    gProjectFolder = dir.file("Proj");
    std::string coord = dir.file("Proj/Coord");

    ThumbnailFinder finder;
    EXPECT_EQ(finder.Find(coord, "site.gpf", "*.GPF"), dir.file("Proj/Thumbnails/Old/Site.GPF.gif"));
    EXPECT_EQ(finder.Find(coord, "other.gpf", "*.GPF"), "");
    EXPECT_EQ(finder.Find(coord, "site.gpf", "*.GPF; *.PDF"), "");  // the mask must name one type
    EXPECT_EQ(finder.searches(), 1);
    EXPECT_EQ(finder.Find("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", "site.gpf", "*.GPF"), std::nullopt);
    finder.clear();
    EXPECT_EQ(finder.Find(coord, "site.gpf", "*.GPF"), dir.file("Proj/Thumbnails/Old/Site.GPF.gif"));
    EXPECT_EQ(finder.searches(), 2);
    ResetProjectSettings();
}

// Outside the project the current folder's own tree is searched, once it
// holds a settings file named with a further dot before ".ini"; among many
// pictures the one named after the file is given, by its whole path.
TEST(Thumbnails, OutsideTheProjectTheFoldersOwnTreeIsSearched) {
    test::TempDir dir;
    ResetProjectSettings();
    gProjectFolder = dir.file("Proj");
    fs::create_directories(dir.path() / "Proj");
    const std::string survey = dir.file("Survey 2024");
    fs::create_directories(fs::path(survey) / "pics");
    // Others before it in any order of names, so that it is not the first found.
    for (const char* name : {"A1.gpf.gif", "B2.gpf.gif", "C3.pdf.gif", "D4.gpf.gif"})
        test::writeFileBytes(survey + "/pics/" + name, "g");
    test::writeFileBytes(survey + "/pics/Site.GPF.gif", "g");
    const std::string wanted = survey + "/pics/Site.GPF.gif";
    struct Case {
        const char* settings;  // the settings file made in the folder, or none
        std::string thumbnail;
    } cases[] = {
        {nullptr, ""},
        {"settings.ini", ""},  // no further dot: no settings file as the search counts them
        {"survey.job.ini", wanted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "none");
        if (c.settings) test::writeFileBytes(survey + "/" + c.settings, "[job]\r\n");
        ThumbnailFinder finder;
        EXPECT_EQ(finder.Find(survey, "site.gpf", "*.GPF"), c.thumbnail);
    }
    ResetProjectSettings();
}

TEST(Thumbnails, PictureFitsTheBoxCentred) {
    auto wide = FitPictureRect(10, 20, 100, 100, 200, 100);
    EXPECT_DOUBLE_EQ(wide.width, 100);
    EXPECT_DOUBLE_EQ(wide.height, 50);
    EXPECT_DOUBLE_EQ(wide.top, 45);
    auto tall = FitPictureRect(0, 0, 100, 100, 50, 100);
    EXPECT_DOUBLE_EQ(tall.width, 50);
    EXPECT_DOUBLE_EQ(tall.left, 25);
    auto same = FitPictureRect(0, 0, 100, 50, 20, 10);
    EXPECT_DOUBLE_EQ(same.width, 100);
    EXPECT_DOUBLE_EQ(same.height, 50);
    // The box's own place counts: 10 from the left, the picture as wide as it.
    EXPECT_DOUBLE_EQ(wide.left, 10);
    // A picture one pixel wide is drawn: as tall as the box, 100 / 50 wide.
    auto line = FitPictureRect(0, 0, 100, 100, 1, 50);
    EXPECT_DOUBLE_EQ(line.height, 100);
    EXPECT_DOUBLE_EQ(line.width, 2);
    EXPECT_DOUBLE_EQ(line.left, 49);
    // A picture one pixel high: as wide as the box, 100 / 50 high.
    auto strip = FitPictureRect(0, 0, 100, 100, 50, 1);
    EXPECT_DOUBLE_EQ(strip.width, 100);
    EXPECT_DOUBLE_EQ(strip.height, 2);
    EXPECT_DOUBLE_EQ(strip.top, 49);
    // A box one high still takes the picture: 15 wide, centred 7.5 in.
    auto thin = FitPictureRect(0, 0, 30, 1, 15, 1);
    EXPECT_DOUBLE_EQ(thin.width, 15);
    EXPECT_DOUBLE_EQ(thin.height, 1);
    EXPECT_DOUBLE_EQ(thin.left, 7.5);
    // A box of no height takes nothing.
    auto flat = FitPictureRect(0, 0, 100, 0, 20, 10);
    EXPECT_DOUBLE_EQ(flat.width, 0);
    EXPECT_DOUBLE_EQ(flat.height, 0);
    EXPECT_DOUBLE_EQ(flat.left, 0);
}

}  // namespace
}  // namespace fluvanta
