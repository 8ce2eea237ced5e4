#include "common/files/FileSearch.h"

#include <filesystem>

#include "common/files/FileTypes.h"
#include "common/ProjectSettings.h"
#include "platform/runtime/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> parts(const std::string& found) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : found) {
        if (c == '\0') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    EXPECT_TRUE(cur.empty()) << "every name ends with a NUL";
    return out;
}

struct FileSearchTest : ::testing::Test {
    test::TempDir dir;
    std::string root;
    void SetUp() override {
        ResetFileSearch();
        fs::create_directories(dir.path() / "Thumbnails" / "Sub");
        fs::create_directories(dir.path() / ".hidden");
        for (const char* f : {"Site.GPF.gif", "b.gif", "notes.txt", "Thumbnails/Sub/Deep.gpf.GIF", ".hidden/x.gif", "README"})
            test::writeFileBytes(dir.file(f), "x");
        root = dir.path().string() + "/";
    }
    void TearDown() override {
        ResetFileSearch();
        ResetProjectSettings();
    }
};

TEST_F(FileSearchTest, NamedSetsRecursionAndExclusion) {
    EXPECT_EQ(parts(Search_For_Files(dir.path().string(), "gif", false, true)),
              (std::vector<std::string>{root + "Site.GPF.gif", root + "b.gif"}));
    // Sub-folder names and file names keep the case on the disc; dot folders are never entered.
    EXPECT_EQ(parts(Search_For_Files(dir.path().string(), "gif", true, true)),
              (std::vector<std::string>{root + "Site.GPF.gif", root + "Thumbnails/Sub/Deep.gpf.GIF", root + "b.gif"}));
    // "*." + "*.gif": only names with a further dot.
    EXPECT_EQ(parts(Search_For_Files(dir.path().string(), "*.gif", true, true)),
              (std::vector<std::string>{root + "Site.GPF.gif", root + "Thumbnails/Sub/Deep.gpf.GIF"}));
    EXPECT_EQ(gFileSearch.masks, "*.*.gif");
    EXPECT_EQ(parts(Search_For_Files(dir.path().string(), "gif", false, false)),
              (std::vector<std::string>{root + "README", root + "notes.txt"}));
    Search_For_Files(dir.path().string(), "GIF", false, true);
    EXPECT_EQ(gFileSearch.masks, "*.GIF");
    EXPECT_EQ(Search_For_Files(dir.file("none"), "gif", true, true), "");
}

// A folder holding two symbolic links to itself (the layout of the
// reproducer make-loop.sh) and one to the folder above: the search ends and
// lists each file once. A link to another folder of the search is entered
// only once too.
TEST_F(FileSearchTest, SymbolicLinkLoopsEndTheDescent) {
    const fs::path loop = dir.path() / "loop-folder";
    fs::create_directories(loop);
    test::writeFileBytes((loop / "a.gif").string(), "x");
    fs::create_directory_symlink(".", loop / "x");
    fs::create_directory_symlink(".", loop / "y");
    fs::create_directory_symlink("..", loop / "up");
    fs::create_directory_symlink("../Thumbnails/Sub", loop / "sub-alias");
    const std::vector<std::string> found = parts(Search_For_Files(loop.string(), "gif", true, true));
    EXPECT_EQ(found, (std::vector<std::string>{loop.string() + "/a.gif", loop.string() + "/sub-alias/Deep.gpf.GIF",
                                               loop.string() + "/up/Site.GPF.gif", loop.string() + "/up/b.gif"}));
    // From the top: the loop folder and the aliased folder are searched once each.
    const std::vector<std::string> all = parts(Search_For_Files(dir.path().string(), "gif", true, true));
    EXPECT_EQ(all.size(), 4u);
}

TEST_F(FileSearchTest, StoredFolderFormIsResolved) {
    std::string stored = dir.path().string() + "\\THUMBNAILS\\sub";
    EXPECT_EQ(parts(Search_For_Files(stored, "gif", false, true)),
              (std::vector<std::string>{root + "Thumbnails/Sub/Deep.gpf.GIF"}));
}

TEST_F(FileSearchTest, SmallPathRules) {
    EXPECT_EQ(EnsureTrailingBackslash(""), "/");
    EXPECT_EQ(EnsureTrailingBackslash("C:\\a\\"), "C:\\a\\");
    EXPECT_EQ(TextBeforeNull(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(FindFileName(root + "*.zzz"), "");
    EXPECT_EQ(FindFileName(root + "*.txt"), "notes.txt");
    EXPECT_TRUE(PathMatchSpec("README", "*.; *.gpf"));
    EXPECT_FALSE(PathMatchSpec("a.txt", "*.; *.gpf"));
    EXPECT_TRUE(PathMatchSpec("A.GPF", "*.; *.gpf"));
    EXPECT_TRUE(PathMatchSpec("anything", "*.*"));
}

TEST_F(FileSearchTest, GeometryFolder) {
    fs::create_directories(dir.path() / "Geom");
    EXPECT_EQ(Return_StringPath(""), "");
    EXPECT_EQ(Return_StringPath(root), dir.path().string());
    EXPECT_EQ(Return_StringPath("/"), "/");  // the root keeps its one separator
    EXPECT_EQ(Return_StringPath("J/"), "J");
    gGeodFolder = "geom";  // stored in another case
    EXPECT_EQ(Return_StringPath(root), root + "geom");
    gGeodFolder = "Missing";
    EXPECT_EQ(Return_StringPath(root), dir.path().string());
    // The survey types open there too.
    gProjectFolder = dir.path().string();
    gGeodFolder = "Geom";
    EXPECT_EQ(SurveyTypeFolder("STRING FILE (*.NST)"), root + "Geom");
    EXPECT_EQ(SurveyTypeFolder("Co-ordinate Files (*.gpf)"), root + "Coord");
    EXPECT_EQ(SurveyTypeFolder("Network Files (*.pvx)"), "");
}

TEST(FileSearchPaths, FullPathForm) {
    struct Case {
        const char* path;
        bool valid;
    } cases[] = {
        {"C:\\Jobs\\net.pvx", true},   {"C:\\\\Jobs\\net.pvx", false}, {"C:\\Jo?s\\net.pvx", false},
        {"C:\\Jobs\\..\\net.pvx", true}, {"C:\\Jobs\\.\\net.pvx", true}, {"C:\\Jobs\\...\\net", false},
        {"/home/ann/net.pvx", true},   {"/home/ann/.config/x", true},  {"net.pvx", false},
        {"\\\\srv\\share\\a", true},   {"1:\\a", false}, {"A:\\Jobs\\net.pvx", true}, {"z:\\a", true},               {"/a/b|c", false},
        // No root at all, though a separator follows the first letter; a last part of one dot.
        {"x\\net.pvx", false},         {"C:\\Jobs\\.", false},
        // A drive root alone; a first character that is no letter before the colon.
        {"C:\\", true},                {"_:\\Jobs\\net.pvx", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidFullPath(c.path), c.valid) << c.path;
}

TEST(FileSearchPaths, FolderPathForm) {
    test::TempDir dir;
    struct Case {
        std::string path;
        bool valid;
        bool checkUNC = true;
    } cases[] = {
        {"C:\\NoSuch\\Folder", true}, {"C:\\No|Such", false},     {"/no/such/folder", true},
        {"\"/no/such\"", true},       {"relative/folder", false}, {"D:", false},
        {dir.path().string(), true},  {"\\\\srv\\share", true},   {"\\\\srv\\sh*re", false},
        // An empty first part after the root is passed over, and an empty
        // part later keeps the verdict.
        {"C:\\\\NoSuch", true},       {"C:\\NoSuch\\\\Folder", true}, {"C:\\NoSuch\\\\F|x", false},
        // A server alone, with or without its backslash, names no folder: the
        // share after it is the first part, and there is none. Without the
        // existence test a UNC path is judged by its parts alone.
        {"\\\\no-such-server\\", false}, {"\\\\no-such-server", false},
        {"\\\\srv\\", false, false},      {"\\\\srv\\share\\Jobs", true, false}, {"\\\\srv\\sh|re", false, false},
        // The two backslashes alone are no root, whatever "//" is on this
        // system; two empty parts after a drive leave an empty part first.
        {"\\\\", false, false},           {"C:\\\\\\NoSuch", false},
        // A folder that exists is valid though its name would not pass the
        // test of its parts; only a network path skips that existence test.
        {dir.file("Jobs|2026"), true, false},
        // A relative path whose second character is a separator has no root; a
        // UNC path with an empty server name tests the parts after it; the
        // first part after a "/" root is tested whole.
        {"J/Drawings/A12", false},        {"\\\\\\Jobs", true, false},      {"/|Jobs", false},
    };
    std::filesystem::create_directories(dir.file("Jobs|2026"));
    for (const auto& c : cases) EXPECT_EQ(IsValidFolderPath(c.path, c.checkUNC), c.valid) << c.path;
    EXPECT_TRUE(IsExistingDirectory(dir.path().string()));
    EXPECT_FALSE(IsExistingDirectory(dir.file("none")));
}

}  // namespace
}  // namespace fluvanta
