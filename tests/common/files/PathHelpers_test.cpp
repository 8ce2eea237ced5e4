#include "common/files/PathHelpers.h"

#include <filesystem>

#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

namespace fs = std::filesystem;

TEST(PathHelpers, JoinAndSplit) {
    struct Case {
        const char* in;
        const char* backslash;
        const char* name;
        const char* ext;
    } cases[] = {
        {"", "", "", ""},
        {"/data", "/data/", "data", ""},
        {"/data/", "/data/", "", ""},
        {"C:\\data", "C:\\data/", "data", ""},
        {"C:\\data\\", "C:\\data\\", "", ""},
        {"/jobs/Site1/Net.PVX", "/jobs/Site1/Net.PVX/", "Net.PVX", "PVX"},
        {"C:\\Jobs\\v1.5\\net", "C:\\Jobs\\v1.5\\net/", "net", "5\\net"},
        {"net.", "net./", "net.", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddBackslash(c.in), c.backslash) << c.in;
        EXPECT_EQ(FileNameFromPath(c.in), c.name) << c.in;
        EXPECT_EQ(GetFileExtension(c.in), c.ext) << c.in;
    }
    EXPECT_EQ(AddBackslashToPath(std::string("/a\0junk", 7)), "/a/");
}

// A name joined to a folder must name a folder directly inside it.
TEST(PathHelpers, OnlyOnePlainFolderNamePasses) {
    struct Case {
        std::string name;
        bool plain;
    } cases[] = {{"Depot", true},   {"007 Main Street", true}, {"Site 2.1", true}, {"...", true},
                 {".hidden", true}, {".", false},              {"..", false},      {"", false},
                 {"   ", false},     {"a/b", false},            {"..\\x", false},   {"../Other", false},
                 {"/abs", false},   {std::string("a\0b", 3), false}};
    for (const Case& c : cases) EXPECT_EQ(IsPlainFolderName(c.name), c.plain) << "[" << c.name << "]";
}

// The settings folder is gSysPath when it is set, else the profile layer's
// own folder; both end in a separator.
TEST(PathHelpers, SettingsFolders) {
    const std::string own = std::filesystem::path(WinIniPath()).parent_path().string() + "/";
    EXPECT_EQ(ProgramSettingsFolder(), own);
    const std::string saved = gSysPath;
    gSysPath.clear();
    EXPECT_EQ(SettingsFolder(), own);
    gSysPath = "/srv/kyr/Settings";
    EXPECT_EQ(SettingsFolder(), "/srv/kyr/Settings/");
    gSysPath = "/srv/kyr/Settings/";
    EXPECT_EQ(SettingsFolder(), "/srv/kyr/Settings/");
    gSysPath = saved;
}

TEST(PathHelpers, TestsFindStoredPathsWhateverTheirCase) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "Jobs" / "Site1");
    test::writeFileBytes(dir.file("Jobs/Site1/Net.pvx"), "x");
    std::string stored = dir.path().string() + "\\JOBS\\site1";

    EXPECT_TRUE(DirectoryExists(stored));
    EXPECT_TRUE(DirectoryExists(stored + "\\"));
    EXPECT_TRUE(DirectoryExists("/"));  // the root keeps its one separator
    // A plain file is no folder (callers go on to use the "folder").
    EXPECT_FALSE(DirectoryExists(stored + "\\NET.PVX"));
    EXPECT_TRUE(DirectoryExists(dir.path().string() + "/Jo*"));
    EXPECT_FALSE(DirectoryExists(dir.path().string() + "/Zz*"));
    EXPECT_FALSE(DirectoryExists(""));

    EXPECT_FALSE(CheckFileExists("", true));
    EXPECT_TRUE(CheckFileExists(stored + "\\NET.PVX", false));
    EXPECT_FALSE(CheckFileExists(stored, false));  // a folder
    EXPECT_FALSE(CheckFileExists(stored + "\\net.PVX", true));
    EXPECT_FALSE(fs::exists(dir.path() / "Jobs" / "Site1" / "Net.pvx"));

    EXPECT_FALSE(CheckFileExists(dir.file("missing.pvx"), true));
}

TEST(PathHelpers, FolderCreationMakesOneLevel) {
    test::TempDir dir;
    EXPECT_FALSE(CheckFolderExists("", true));
    EXPECT_FALSE(CheckFolderExists(dir.file("New"), false));
    EXPECT_TRUE(CheckFolderExists(dir.file("New"), true));
    EXPECT_TRUE(fs::is_directory(dir.path() / "New"));
    EXPECT_TRUE(CheckFolderExists(dir.path().string() + "\\NEW\\", false));
    // A folder typed with its final separator is made just the same.
    EXPECT_TRUE(CheckFolderExists(dir.file("Fluvanta") + "\\", true));
    EXPECT_TRUE(fs::is_directory(dir.path() / "Fluvanta"));
    try {
        CheckFolderExists(dir.file("a/b/c"), true);
        FAIL() << "a missing parent is an error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

TEST(PathHelpers, ReadFileLinesSkipsEmptyLinesAndGrowsByHundreds) {
    test::TempDir dir;
    std::vector<std::string> lines{"stale"};
    std::int32_t count = 7;
    EXPECT_FALSE(ReadFileLines(dir.file("missing.txt"), lines, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], "");
    lines = {"stale"};
    count = 7;
    EXPECT_FALSE(ReadFileLines("", lines, count));  // no file named
    EXPECT_EQ(count, 0);
    EXPECT_EQ(lines.size(), 101u);

    test::writeFileBytes(dir.file("three.txt"), "first\r\n\r\nthird\r\n");
    EXPECT_TRUE(ReadFileLines(dir.file("three.txt"), lines, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(lines[1], "first");
    EXPECT_EQ(lines[2], "third");

    // One line is enough; a file of empty lines holds none.
    test::writeFileBytes(dir.file("one.txt"), "MH1 102.450");
    EXPECT_TRUE(ReadFileLines(dir.file("one.txt"), lines, count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(lines[1], "MH1 102.450");
    test::writeFileBytes(dir.file("blank.txt"), "\r\n\r\n\n");
    EXPECT_FALSE(ReadFileLines(dir.file("blank.txt"), lines, count));
    EXPECT_EQ(count, 0);

    std::string hundred;
    for (int i = 1; i <= 100; ++i) hundred += "line " + std::to_string(i) + "\r\n";
    test::writeFileBytes(dir.file("hundred.txt"), hundred);
    EXPECT_TRUE(ReadFileLines(dir.file("hundred.txt"), lines, count));
    EXPECT_EQ(count, 100);
    EXPECT_EQ(lines.size(), 201u);
    EXPECT_EQ(lines[100], "line 100");
}

TEST(PathHelpers, ReadFileLinesTakesLineFeedOnlyFiles) {
    // Files written on Linux end their lines with LF alone: each is a line.
    test::TempDir dir;
    test::writeFileBytes(dir.file("Unix.txt"), "a\nb\n\nc");
    std::vector<std::string> lines;
    std::int32_t count = 0;
    EXPECT_TRUE(ReadFileLines(dir.path().string() + "\\UNIX.TXT", lines, count));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(lines[1], "a");
    EXPECT_EQ(lines[3], "c");
}

}  // namespace
}  // namespace fluvanta
