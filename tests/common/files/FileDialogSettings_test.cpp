#include "common/files/FileDialogSettings.h"

#include <gtest/gtest.h>

#include "common/RegistryProfile.h"
#include "platform/registry/RegistryStore.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

struct FileDialogSettingsTest : ::testing::Test {
    test::TempDir dir;
    RegistryStore store{{dir.file("user.txt"), dir.file("machine.txt")}};
    RegistryOverride guard{store};
    void put(const std::string& key, const std::string& value) {
        Ini2Registry{}.Write2Registriy(kFileDialogSection, key, value, kFileDialogProfile);
    }
};

// Nothing stored: no folders, no window place, every number absent.
TEST_F(FileDialogSettingsTest, NothingStoredGivesNothing) {
    const FileDialogStoredState s = LoadFileDialogSettings();
    EXPECT_TRUE(s.visitedFolders.empty());
    for (const std::string& slot : s.customFolders) EXPECT_EQ(slot, "");
    EXPECT_EQ(s.lastFolderUsed, "");
    EXPECT_FALSE(s.lastTab || s.left || s.top || s.height || s.width || s.showThumbs);
}

// The visited folders are read in order 1 to 10, newest first, a gap closing
// up; an eleventh is not read. Custom folders keep their slots.
TEST_F(FileDialogSettingsTest, VisitedFoldersCloseUpAndCustomFoldersKeepTheirSlots) {
    put("FolderVisited 1", "/jobs/Depot/Models");
    put("FolderVisited 2", "");
    put("FolderVisited 3", "/jobs/Depot/Surveys");
    put("FolderVisited 4", "NOT FOUND");
    for (int n = 5; n <= 11; ++n) put("FolderVisited " + std::to_string(n), "/jobs/Site " + std::to_string(n));
    put("Custom 2", "/jobs/Shared");
    put("Custom 10", "/jobs/Archive");
    put("Custom 11", "/jobs/Beyond");
    const FileDialogStoredState s = LoadFileDialogSettings();
    const std::vector<std::string> visited = {"/jobs/Depot/Models", "/jobs/Depot/Surveys", "/jobs/Site 5", "/jobs/Site 6",
                                              "/jobs/Site 7",       "/jobs/Site 8",        "/jobs/Site 9", "/jobs/Site 10"};
    EXPECT_EQ(s.visitedFolders, visited);
    for (int n = 0; n <= kCustomFolderCount; ++n) {
        const std::string want = n == 2 ? "/jobs/Shared" : n == 10 ? "/jobs/Archive" : "";
        EXPECT_EQ(s.customFolders[static_cast<std::size_t>(n)], want) << n;
    }
}

// Numbers by their leading number; the places group and the preview button
// rounded half to even.
TEST_F(FileDialogSettingsTest, NumbersAreReadByTheirLeadingNumber) {
    struct Case {
        const char* stored;
        int whole;      // Last Tab, Show Thumbs
        double number;  // Left, Top, Height, Width
    } cases[] = {{"3", 3, 3}, {"2.5", 2, 2.5}, {"3.5", 4, 3.5}, {"1500 twips", 1500, 1500}, {"-120", -120, -120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        for (const char* key : {"Last Tab", "Show Thumbs", "Left", "Top", "Height", "Width"}) put(key, c.stored);
        put("LastDirUsed", "/jobs/Depot/");
        const FileDialogStoredState s = LoadFileDialogSettings();
        EXPECT_EQ(s.lastTab.value_or(-999), c.whole);
        EXPECT_EQ(s.showThumbs.value_or(-999), c.whole);
        EXPECT_EQ(s.left.value_or(-999), c.number);
        EXPECT_EQ(s.top.value_or(-999), c.number);
        EXPECT_EQ(s.height.value_or(-999), c.number);
        EXPECT_EQ(s.width.value_or(-999), c.number);
        EXPECT_EQ(s.lastFolderUsed, "/jobs/Depot/");
    }
    for (const char* absent : {"", "not found", "Not Found"}) {
        SCOPED_TRACE(absent);
        for (const char* key : {"Last Tab", "Show Thumbs", "Left", "Top", "Height", "Width", "LastDirUsed"})
            put(key, absent);
        const FileDialogStoredState s = LoadFileDialogSettings();
        EXPECT_FALSE(s.lastTab || s.left || s.top || s.height || s.width || s.showThumbs);
        EXPECT_EQ(s.lastFolderUsed, "");
    }
}

}  // namespace
}  // namespace fluvanta
