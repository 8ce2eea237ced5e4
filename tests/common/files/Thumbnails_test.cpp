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
}

}  // namespace
}  // namespace fluvanta
