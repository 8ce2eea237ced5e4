// The file list over the disc: moving up to the root and on to Computer,
// and new folders.
#include "common/files/FileList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/TestSupport.h"

namespace fluvanta {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const FileList& list) {
    std::vector<std::string> names;
    for (const FileListItem& i : list.Items()) names.push_back(i.name);
    return names;
}

// Up from a folder goes to its parent, from "/" to Computer (which lists
// the root and the home folder), and from Computer nowhere.
TEST(DirectoryFileList, UpGoesToTheParentThenFromTheRootToMyComputer) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "Job" / "Drainage");
    DirectoryFileList list;
    list.setCurrentFolder((dir.path() / "Job" / "Drainage").string());
    list.UpOneLevel();
    EXPECT_EQ(list.CurrentFolder(), (dir.path() / "Job").string());
    EXPECT_EQ(list.FolderDisplayName(), "Job");

    list.setCurrentFolder("/tmp");
    list.UpOneLevel();
    EXPECT_EQ(list.CurrentFolder(), "/");
    EXPECT_EQ(list.FolderDisplayName(), "/");
    list.UpOneLevel();
    EXPECT_EQ(list.CurrentFolder(), kComputerFolder);
    EXPECT_EQ(list.FolderDisplayName(), kComputerName);
    const std::vector<std::string> places = Names(list);
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.front(), "/");
    EXPECT_NE(std::find(places.begin(), places.end(), test::SandboxHome().string()), places.end());
    for (const FileListItem& i : list.Items()) EXPECT_TRUE(i.isFolder) << i.name;
    list.UpOneLevel();
    EXPECT_EQ(list.CurrentFolder(), kComputerFolder);
}

// A new folder is made in the folder shown and listed among the folders,
// before the files; a name already there, an empty name, a name under a
// folder that does not exist and Computer make nothing.
TEST(DirectoryFileList, CreateFolderMakesASubFolderOfTheFolderShown) {
    test::TempDir dir;
    test::writeFileBytes(dir.file("aaa.pvx"), "x");
    DirectoryFileList list;
    list.setCurrentFolder(dir.path().string());
    EXPECT_TRUE(list.CreateFolder("Surveys 2026"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "Surveys 2026"));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Surveys 2026", "aaa.pvx"}));
    EXPECT_TRUE(list.Items().front().isFolder);

    EXPECT_FALSE(list.CreateFolder("Surveys 2026"));
    EXPECT_FALSE(list.CreateFolder("aaa.pvx"));
    EXPECT_FALSE(list.CreateFolder(""));
    EXPECT_FALSE(list.CreateFolder("missing/inner"));
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
    EXPECT_EQ(list.CurrentFolder(), dir.path().string());

    list.GoToSpecialFolder(CSIDL_DRIVES);
    EXPECT_FALSE(list.CreateFolder("Surveys"));
}

// Folders come first, then files, each in name order whatever the case.
TEST(DirectoryFileList, FoldersFirstThenFilesEachByNameWhateverTheirCase) {
    test::TempDir dir;
    for (const char* f : {"b.pvx", "A.pvx", "c.pvx", "a2.pvx", "B2.pvx"}) test::writeFileBytes(dir.file(f), "x");
    for (const char* f : {"zeta", "Alpha", "beta"}) fs::create_directories(dir.path() / f);
    DirectoryFileList list;
    list.setCurrentFolder(dir.path().string());
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"Alpha", "beta", "zeta", "A.pvx", "a2.pvx", "b.pvx", "B2.pvx", "c.pvx"}));
}

// A typed name makes a folder inside the folder shown or nothing: a path
// reaching beside it, above it or anywhere else is refused.
TEST(DirectoryFileList, ANewFolderNeverLandsOutsideTheFolderShown) {
    test::TempDir dir;
    const fs::path shown = dir.path() / "Job" / "Drainage";
    fs::create_directories(shown / "Surveys");
    DirectoryFileList list;
    list.setCurrentFolder(shown.string());
    const std::string elsewhere = (dir.path() / "Elsewhere").string();
    for (const std::string& name : {elsewhere, std::string("../Beside"), std::string("Surveys/../../Above"),
                                   std::string("Surveys/2026"), std::string("Surveys\\2026"), std::string(".."),
                                   std::string("."), std::string("   ")}) {
        EXPECT_FALSE(list.CreateFolder(name)) << name;
    }
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_FALSE(fs::exists(dir.path() / "Job" / "Beside"));
    EXPECT_FALSE(fs::exists(dir.path() / "Job" / "Above"));
    EXPECT_FALSE(fs::exists(shown / "Surveys" / "2026"));
    EXPECT_FALSE(fs::exists(shown / "Surveys\\2026"));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Surveys"}));
}

// A folder typed or stored in any of the usual spellings opens the folder
// meant: relative to the one shown, with "..", with a trailing separator,
// with blanks, or written Windows-style in another letter case.
TEST(DirectoryFileList, AFolderTypedAnyUsualWayOpensTheFolderMeant) {
    test::TempDir dir;
    const fs::path job = dir.path() / "Job 12";
    fs::create_directories(job / "Site A" / "Surveys");
    const std::string top = dir.path().string();
    struct Case {
        std::string typed, opens;
    } const cases[] = {
        {(job / "Site A").string() + "/", (job / "Site A").string()},
        {"Surveys", (job / "Site A" / "Surveys").string()},  // relative to the folder shown
        {"..", job.string()},
        {"../Site A/Surveys/", (job / "Site A" / "Surveys").string()},
        {top + "\\JOB 12\\site a\\", (job / "Site A").string()},
    };
    for (const Case& c : cases) {
        DirectoryFileList list;
        list.setCurrentFolder((job / "Site A").string());
        list.setCurrentFolder(c.typed);
        EXPECT_EQ(list.CurrentFolder(), c.opens) << c.typed;
        EXPECT_EQ(list.FolderDisplayName(), fs::path(c.opens).filename().string()) << c.typed;
    }
    // Up from a folder reached with ".." goes to its parent, not back down.
    DirectoryFileList list;
    list.setCurrentFolder((job / "Site A").string());
    list.setCurrentFolder("..");
    list.UpOneLevel();
    EXPECT_EQ(list.CurrentFolder(), top);
}

}  // namespace
}  // namespace fluvanta
