#include "network/library/StartupLibrary.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/profile/Profile.h"
#include "platform/runtime/Text.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::readFileBytes;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;

namespace {

struct Project {
    TempDir dir;
    TempDir elsewhere;
    std::string folder = dir.path().string();
    std::string ini = dir.file("A12.ini");
    ScriptedUi ui;
    UiOverride guard{ui};
    SetLibraryDialog dlg;
    Project() {
        dlg.projectFolder = folder;
        dlg.projectName = "A12";
    }
    std::string key() const { return ProfileString(ini, "Startup Library", "lib", "Not Found"); }
};

}  // namespace

TEST(StartupLibrary, CheckForStartupLib) {
    TempDir dir;
    DefaultFluvantaLibrary lib;
    const std::string folder = dir.path().string();
    EXPECT_EQ(lib.CheckForStartupLib(folder, "A12"), "");  // no settings file
    struct Case {
        const char* stored;
        const char* answer;
    };
    const Case cases[] = {
        {"C:\\Libs\\Roads.ndf", "C:\\Libs\\Roads.ndf"},
        {"not found", "not found"},
        {"Not Found", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        writeFileBytes(dir.file("A12.ini"), std::string("[Startup Library]\r\nlib=") + c.stored + "\r\n");
        EXPECT_EQ(lib.CheckForStartupLib(folder, "A12"), c.answer) << c.stored;
        EXPECT_EQ(lib.CheckForStartupLib(folder + "/", "A12"), c.answer) << c.stored;
    }
    EXPECT_EQ(lib.CheckForStartupLib("", "A12"), "");
    // No project name: the folder's ".ini" (no project's settings) is not read.
    writeFileBytes(dir.file(".ini"), "[Startup Library]\r\nlib=C:\\Libs\\Roads.ndf\r\n");
    EXPECT_EQ(lib.CheckForStartupLib(folder, ""), "");
}

// A file chosen inside the project folder needs no copy, also when the
// folder is held in other letter case than the chosen path spells it.
TEST(StartupLibrary, InsideTheProjectWhateverTheLetterCase) {
    Project p;
    const std::string inside = p.dir.file("Libs/x.ndf");
    std::filesystem::create_directories(p.dir.file("Libs"));
    writeFileBytes(inside, "lib");
    p.dlg.projectFolder = UCase(p.folder);
    p.ui.pushFile(inside);
    p.dlg.btnFileOpen_Click();
    EXPECT_FALSE(p.dlg.chkCopyEnabled);
    EXPECT_EQ(p.dlg.txtNew, inside);
}

// OK fails, says so and stays open, writing nothing, when the copy cannot be
// written (its folder is missing) or the key cannot be recorded (the project
// folder is gone).
TEST(StartupLibrary, FailuresOnOkKeepTheDialogOpen) {
    {
        Project p;
        const std::string source = p.elsewhere.file("Roads.ndf");
        writeFileBytes(source, "new library");
        p.dlg.Form_Load();
        p.ui.pushFile(source);
        p.dlg.btnFileOpen_Click();
        p.dlg.chkCopyChecked = true;
        p.dlg.chkCopy_Click();
        p.dlg.txtNew = p.dir.file("no such folder/Roads.ndf");
        p.ui.pushAnswer(vbOK);
        EXPECT_FALSE(p.dlg.OKButton_Click());
        ASSERT_EQ(p.ui.boxes().size(), 2u);  // the open dialog, then the warning
        EXPECT_EQ(p.ui.boxes().back().text, "File already exists at destination.");
        EXPECT_FALSE(std::filesystem::exists(p.dir.file("no such folder")));
        EXPECT_EQ(p.key(), "Not Found");
        EXPECT_FALSE(p.dlg.closed);
    }
    {
        Project p;
        p.dlg.Form_Load();
        p.dlg.projectFolder = p.dir.file("gone");
        p.dlg.txtNew = "/srv/libs/Roads.ndf";
        p.ui.pushAnswer(vbOK);
        EXPECT_FALSE(p.dlg.OKButton_Click());
        ASSERT_EQ(p.ui.boxes().size(), 1u);
        EXPECT_EQ(p.ui.boxes().back().title, "Set Startup Library");
        EXPECT_FALSE(std::filesystem::exists(p.dir.file("gone")));
        EXPECT_FALSE(p.dlg.closed);
    }
}

TEST(StartupLibrary, DialogShowsTheDefaultAndOkWritesIt) {
    Project p;
    p.dlg.Form_Load();
    EXPECT_EQ(p.dlg.txtCurrent, p.folder + "/defaultPvxlibrary.ndf");
    EXPECT_EQ(p.dlg.txtNew, p.dlg.txtCurrent);
    EXPECT_FALSE(p.dlg.chkCopyEnabled);
    EXPECT_TRUE(p.dlg.OKButton_Click());
    EXPECT_TRUE(p.dlg.closed);
    EXPECT_EQ(p.key(), p.folder + "/defaultPvxlibrary.ndf");
}

TEST(StartupLibrary, ExtensionIsAddedWhenMissing) {
    const std::pair<const char*, const char*> cases[] = {
        {"/libs/roads", "/libs/roads.ndf"},
        {"/libs/roads.txt", "/libs/roads.txt.ndf"},
        {"/libs/ROADS.NDF", "/libs/ROADS.NDF"},
        // A pasted line loses the blanks and line break at both its ends.
        {"  /libs/roads.ndf \r\n", "/libs/roads.ndf"},
        {"\t/libs/roads\n", "/libs/roads.ndf"},
    };
    for (const auto& [typed, written] : cases) {
        Project p;
        p.dlg.Form_Load();
        p.dlg.txtNew = typed;
        EXPECT_TRUE(p.dlg.OKButton_Click());
        EXPECT_EQ(p.key(), written);
    }
}

TEST(StartupLibrary, CopyIntoTheProjectFolder) {
    Project p;
    const std::string source = p.elsewhere.file("Roads.ndf");
    writeFileBytes(source, "new library");
    writeFileBytes(p.dir.file("Roads.ndf"), "old copy");
    p.dlg.Form_Load();
    p.ui.pushFile(source);
    p.dlg.btnFileOpen_Click();
    EXPECT_TRUE(p.dlg.chkCopyEnabled);
    EXPECT_EQ(p.dlg.txtNew, source);
    p.dlg.chkCopyChecked = true;
    p.dlg.chkCopy_Click();
    EXPECT_EQ(p.dlg.txtNew, p.folder + "/Roads.ndf");
    EXPECT_TRUE(p.dlg.OKButton_Click());
    EXPECT_EQ(readFileBytes(p.dir.file("Roads.ndf")), "new library");
    EXPECT_EQ(p.key(), p.folder + "/Roads.ndf");
}

TEST(StartupLibrary, ChoosingInsideTheProjectNeedsNoCopy) {
    Project p;
    const std::string inside = p.dir.file("x.ndf");
    writeFileBytes(inside, "lib");
    p.dlg.Form_Load();
    p.dlg.projectFolder = p.folder;
    p.ui.pushFile(inside);
    p.dlg.btnFileOpen_Click();
    EXPECT_FALSE(p.dlg.chkCopyEnabled);
    EXPECT_EQ(p.dlg.txtNew, inside);
}

TEST(StartupLibrary, SaveDestinationWithoutCopying) {
    Project p;
    p.dlg.Form_Load();
    const std::string dest = p.elsewhere.file("dest.ndf");
    p.ui.pushFile(dest);
    p.dlg.btnSavePath_Click();
    EXPECT_EQ(p.ui.boxes().back().title, "Save Definition Library File");
    EXPECT_TRUE(p.dlg.OKButton_Click());
    EXPECT_EQ(p.key(), dest);
    EXPECT_FALSE(std::filesystem::exists(dest));
}

TEST(StartupLibrary, CancelledDialogs) {
    Project p;
    p.dlg.Form_Load();
    p.ui.pushFile("");
    p.dlg.btnFileOpen_Click();
    EXPECT_EQ(p.dlg.txtNew, p.dlg.txtCurrent);
    p.ui.pushFile("");
    p.dlg.btnSavePath_Click();
    EXPECT_EQ(p.dlg.txtNew, "");
    EXPECT_FALSE(p.dlg.OKButton_Click());
    EXPECT_TRUE(p.dlg.focusOnTxtNew);
    EXPECT_FALSE(p.dlg.closed);
    EXPECT_EQ(p.key(), "Not Found");
    p.dlg.CancelButton_Click();
    EXPECT_TRUE(p.dlg.closed);
}

// A ticked box left over from an earlier choice makes OK copy the file onto
// itself: that fails with the warning and nothing is written.
TEST(StartupLibrary, CopyOntoItselfFails) {
    Project p;
    const std::string outside = p.elsewhere.file("o.ndf");
    const std::string inside = p.dir.file("i.ndf");
    writeFileBytes(outside, "o");
    writeFileBytes(inside, "i");
    p.dlg.Form_Load();
    p.ui.pushFile(outside);
    p.dlg.btnFileOpen_Click();
    p.dlg.chkCopyChecked = true;
    p.dlg.chkCopy_Click();
    p.ui.pushFile(inside);
    p.dlg.btnFileOpen_Click();
    EXPECT_TRUE(p.dlg.chkCopyChecked);
    EXPECT_FALSE(p.dlg.chkCopyEnabled);
    p.ui.pushAnswer(vbOK);
    EXPECT_FALSE(p.dlg.OKButton_Click());
    EXPECT_EQ(p.ui.boxes().back().text, "File already exists at destination.");
    EXPECT_EQ(p.ui.boxes().back().icon, MsgIcon::Exclamation);
    EXPECT_EQ(readFileBytes(inside), "i");
    EXPECT_EQ(p.key(), "Not Found");
    EXPECT_FALSE(p.dlg.closed);
}
