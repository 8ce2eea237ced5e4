// The window caption and the document title it ends with.
#include <gtest/gtest.h>

#include "app/HeadlessMainWindow.h"
#include "app/document/Document.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "common/document/DocumentState.h"

namespace fluvanta {
namespace {

class CaptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedFolder = gProjectFolder;
        savedOperator = gOperator;
        savedProject = gProjectName;
        savedVersion = gVersionText;
        savedTitle = gDocumentTitle;
    }
    void TearDown() override {
        gProjectFolder = savedFolder;
        gOperator = savedOperator;
        gProjectName = savedProject;
        gVersionText = savedVersion;
        gDocumentTitle = savedTitle;
    }
    std::string savedFolder, savedOperator, savedProject, savedVersion, savedTitle;
};

TEST_F(CaptionTest, TheTitleOfAFileInsideAndOutsideTheProjectFolder) {
    const struct {
        const char* folder;
        const char* path;
        const char* title;
    } cases[] = {
        // Inside the project folder (its letter case aside): the file name.
        {"C:\\Jobs\\P1", "C:\\JOBS\\P1\\Fluvanta\\Site.PVX", "site.pvx"},
        {"/jobs/P1", "/jobs/P1/Fluvanta/Site.PVX", "site.pvx"},
        // Elsewhere: the whole path, lower-cased for the caption only.
        {"C:\\Jobs\\P1", "D:\\Other\\Site.PVX", "d:\\other\\site.pvx"},
        {"/jobs/P1", "/home/ann/Site.pvx", "/home/ann/site.pvx"},
    };
    for (const auto& c : cases) {
        gProjectFolder = c.folder;
        EXPECT_EQ(CaptionFileName(c.path), c.title) << c.path;
    }
}

TEST_F(CaptionTest, ANarrowWindowLeavesTheProjectOut) {
    gOperator = "jsmith";
    gVersionText = "2019.01 Build 4";
    gProjectName = "P123";
    gDocumentTitle = "site.pvx";
    const std::string full = "Fluvanta (jsmith) - Version: 2019.01 Build 4 - P123 - site.pvx";
    const std::string shorter = "Fluvanta (jsmith) - Version: 2019.01 Build 4 - site.pvx";
    HeadlessMainWindow view;
    view.captionCharWidth = 100;
    const double needed = static_cast<double>(full.size()) * 100;
    // The full caption while it fits within the width less 500 twips, to
    // the twip; one twip narrower, without " - P123".
    view.window.width = needed + 500;
    SetWindowCaption(view);
    EXPECT_EQ(view.captionText, full);
    view.window.width = needed + 499;
    SetWindowCaption(view);
    EXPECT_EQ(view.captionText, shorter);
    SetWindowCaptionAfterSave(view);
    EXPECT_EQ(view.captionText, shorter);
}

}  // namespace
}  // namespace fluvanta
