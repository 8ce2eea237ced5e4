#include "app/filedialog/FilePreview.h"

#include <filesystem>

#include "common/ProjectSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

namespace fs = std::filesystem;

struct PreviewTest : ::testing::Test {
    test::TempDir dir;
    std::string proj;
    void SetUp() override {
        ResetProjectSettings();
        proj = dir.file("Site");
        fs::create_directories(dir.path() / "Site" / "Coord");
        gProjectFolder = proj;
    }
    void TearDown() override { ResetProjectSettings(); }
    void touch(const std::string& rel) {
        fs::create_directories(fs::path(dir.file(rel)).parent_path());
        test::writeFileBytes(dir.file(rel), "x");
    }
};

TEST_F(PreviewTest, ProjectThumbnailsFolderHoldsTheFileNamedWithItsExtension) {
    touch("Site/Thumbnails/old/Ground.GPF.gif");
    touch("Site/Thumbnails/ground.gif");  // no further dot: never matched
    auto found = FindLocalThumbnail(proj + "/Coord", "*.GPF", "ground.gpf");
    EXPECT_FALSE(found.keepPrevious);
    EXPECT_TRUE(found.maskAllowsPreview);
    // Found whatever the case, returned as on the disc.
    EXPECT_EQ(found.thumbnail, proj + "/Thumbnails/old/Ground.GPF.gif");
    EXPECT_EQ(FindLocalThumbnail(proj + "/Coord", "*.GPF", "ground2.gpf").thumbnail, "");
    // A sibling whose name begins with the project's counts as inside it.
    EXPECT_EQ(FindLocalThumbnail(proj + "Old", "*.GPF", "ground.gpf").thumbnail,
              proj + "/Thumbnails/old/Ground.GPF.gif");
}

TEST_F(PreviewTest, MaskMustBeExactlyOneSurveyType) {
    touch("Site/Thumbnails/a.pdf.gif");
    EXPECT_TRUE(FindLocalThumbnail(proj, "*.PDF", "a.pdf").maskAllowsPreview);
    EXPECT_FALSE(FindLocalThumbnail(proj, "*.GPF; *.PDF", "a.pdf").maskAllowsPreview);
    EXPECT_FALSE(FindLocalThumbnail(proj, "*.*", "a.pdf").maskAllowsPreview);
}

TEST_F(PreviewTest, WithoutThumbnailsFolderOrOutsideWithoutSettingsThereIsNone) {
    EXPECT_EQ(FindLocalThumbnail(proj, "*.GPF", "a.gpf").thumbnail, "");
    // Outside the project the folder's tree must hold a settings file.
    touch("Other/pics/a.gpf.gif");
    EXPECT_EQ(FindLocalThumbnail(dir.file("Other"), "*.GPF", "a.gpf").thumbnail, "");
    touch("Other/site.kyr.ini");
    EXPECT_EQ(FindLocalThumbnail(dir.file("Other"), "*.GPF", "a.gpf").thumbnail, dir.file("Other/pics/a.gpf.gif"));
}

TEST_F(PreviewTest, ShellLocationKeepsThePreview) {
    auto found = FindLocalThumbnail("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", "*.GPF", "a.gpf");
    EXPECT_TRUE(found.keepPrevious);
    EXPECT_EQ(found.thumbnail, "");
}

}  // namespace
}  // namespace fluvanta
