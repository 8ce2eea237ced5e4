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

// A number stored beyond what its value can be - beyond a Double, or a whole
// number no int holds - cannot be read: that value is absent and every other
// value still reads. Each row stores good values everywhere, then the bad
// text under one name.
TEST_F(FileDialogSettingsTest, NumbersBeyondWhatTheirValueCanBeAreAbsent) {
    struct Case {
        const char* key;
        const char* stored;
        bool absent;
    } cases[] = {
        {"Left", "1e400", true},           {"Width", "-1e400", true},         {"Last Tab", "1e10", true},
        {"Show Thumbs", "99999999999", true}, {"Last Tab", "2147483648", true}, {"Last Tab", "-2147483649", true},
        {"Last Tab", "2147483647.5", true}, {"Last Tab", "2147483647", false}, {"Show Thumbs", "-2147483648", false},
        {"Height", "1e300", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        put("Custom 3", "/jobs/Shared Drawings");
        put("LastDirUsed", "/jobs/Depot/");
        put("Last Tab", "3");
        put("Show Thumbs", "1");
        for (const char* key : {"Left", "Top", "Height", "Width"}) put(key, "1440");
        put(c.key, c.stored);
        FileDialogStoredState s;
        ASSERT_NO_THROW(s = LoadFileDialogSettings());
        EXPECT_EQ(s.customFolders[3], "/jobs/Shared Drawings");
        EXPECT_EQ(s.lastFolderUsed, "/jobs/Depot/");
        const std::string key = c.key;
        EXPECT_EQ(s.lastTab, key == "Last Tab" ? (c.absent ? std::nullopt : std::optional<int>(std::stoi(c.stored)))
                                               : std::optional<int>(3));
        EXPECT_EQ(s.showThumbs, key == "Show Thumbs"
                                    ? (c.absent ? std::nullopt : std::optional<int>(std::stoi(c.stored)))
                                    : std::optional<int>(1));
        const std::optional<double> height = key == "Height" ? std::optional<double>(1e300) : 1440.0;
        EXPECT_EQ(s.left, key == "Left" ? std::nullopt : std::optional<double>(1440));
        EXPECT_EQ(s.top, std::optional<double>(1440));
        EXPECT_EQ(s.height, height);
        EXPECT_EQ(s.width, key == "Width" ? std::nullopt : std::optional<double>(1440));
    }
}

}  // namespace
}  // namespace fluvanta
