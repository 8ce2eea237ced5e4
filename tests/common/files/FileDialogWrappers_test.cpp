#include "common/files/FileDialogWrappers.h"

#include <array>
#include <deque>
#include <filesystem>
#include <functional>

#include "common/files/FileDialogModel.h"
#include "common/files/FileDialogRequest.h"
#include "common/files/FileExistsDialog.h"
#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

namespace fs = std::filesystem;

// What the fake dialog saw, and what it does on each showing.
struct Shown {
    bool save = false;
    std::string caption, folder, name;
    std::vector<std::string> types;
};

struct WrapperTest : ::testing::Test {
    test::TempDir dir;
    RegistryStore store{{dir.file("user.txt"), dir.file("machine.txt")}};
    RegistryOverride guard{store};
    ScriptedUi ui;
    UiOverride uiGuard{ui};
    std::string proj;
    std::vector<Shown> shown;
    // Each showing takes the next action: a text to type and accept, or ""
    // to cancel.
    std::deque<std::string> typed;
    std::deque<int> existsAnswers;  // option index, or -1 for Cancel

    void SetUp() override {
        ResetProjectSettings();
        ResetDialogResults();
        gRecentDocsFolder = dir.file("Recent");
        fs::create_directories(dir.path() / "Proj" / "Coord");
        fs::create_directories(dir.path() / "Other");
        test::writeFileBytes(dir.file("Proj/net1.pvx"), "x");
        test::writeFileBytes(dir.file("Other/book.xlsx"), "x");
        test::writeFileBytes(dir.file("Other/net2.pvx"), "x");
        proj = dir.file("Proj");
        gProjectFolder = proj;
        gFileDialogHooks.showFileDialog = [this](FileDialogModel& d) {
            shown.push_back({d.Set_Mode_As_Save_File(), d.caption(), d.filePath(), d.txtFileName(), d.typeNames()});
            ASSERT_FALSE(typed.empty()) << "the dialog was shown more often than expected";
            std::string t = typed.front();
            typed.pop_front();
            if (t.empty()) return d.cancelClick();
            d.setTxtFileName(t);
            ASSERT_TRUE(d.okClick()) << t;
        };
        gFileDialogHooks.showFileExists = [this](FileExistsDialog& q) {
            ASSERT_FALSE(existsAnswers.empty());
            int a = existsAnswers.front();
            existsAnswers.pop_front();
            if (a < 0) return q.cancelClick();
            ASSERT_TRUE(q.optVisible[static_cast<std::size_t>(a)]);
            q.selected = a;
            q.okClick();
        };
    }
    void TearDown() override {
        ResetFileDialogHooks();
        ResetProjectSettings();
        ResetDialogResults();
        gRecentDocsFolder.clear();
    }
};

TEST(OpenFileFilter, BuildsFromAnExtension) {
    EXPECT_EQ(OpenFileFilter(""), "All Files|*.*");
    EXPECT_EQ(OpenFileFilter("NDF"), "All NDF files (*.NDF)|*.ndf|All Files|*.*");
    EXPECT_EQ(OpenFileFilter("Restricted Types [Kyr] (*.JQV)|"), "Restricted Types [Kyr] (*.JQV)|");
}

TEST_F(WrapperTest, StartFolderRule) {
    std::string other = dir.file("Other") + "/";
    std::string given = dir.file("Given");
    EXPECT_EQ(OpenStartFolder("*.pvx", given, false), given + "/");  // nothing remembered
    EXPECT_EQ(OpenStartFolder("*.pvx", "", false), proj + "/");
    gLastDialogFolder = other;
    EXPECT_EQ(OpenStartFolder("Net (*.pvx)|*.pvx", given, false), other);
    EXPECT_EQ(OpenStartFolder("x|*.NDF", given, false), other);
    EXPECT_EQ(OpenStartFolder("*.pvx", given, false), other);  // a bare mask, found at its first character
    EXPECT_EQ(OpenStartFolder("Text|*.txt", given, false), proj + "/");
    EXPECT_EQ(OpenStartFolder("Text|*.txt", "", false), other);
    EXPECT_EQ(OpenStartFolder("C|*.gpf", proj + "/COORD", false), proj + "/COORD/");
    EXPECT_EQ(OpenStartFolder("C|*.gpf", given, false), other);
    EXPECT_EQ(OpenStartFolder("Net|*.pvx", given, true), given + "/");
    fs::remove_all(dir.path() / "Other");
    EXPECT_EQ(OpenStartFolder("Net|*.pvx", given, false), given + "/");
}

TEST_F(WrapperTest, OpenRemembersTheChosenFilesFolder) {
    typed = {dir.file("Other/book.xlsx"), "", dir.file("Other/net2.pvx"), ""};
    EXPECT_EQ(OpenFile("Workbooks (*.xlsx)|*.xlsx", "", "", ""), dir.file("Other/book.xlsx"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "File Open");
    EXPECT_EQ(shown[0].folder, proj);
    // The folder, also for an extension longer than three letters.
    EXPECT_EQ(gLastDialogFolder, dir.file("Other") + "/");
    // Cancel returns nothing and leaves the remembered folder.
    EXPECT_EQ(Open_File_DLL("Net (*.pvx)|*.pvx", "", "Pick", "", false), "");
    EXPECT_EQ(shown[1].folder, dir.file("Other"));
    EXPECT_EQ(gLastDialogFolder, dir.file("Other") + "/");

    std::vector<std::string> masks{"*.PVX", "*.gpf"}, names{"Networks (*.pvx)", "Coords (*.gpf)"},
        folders{proj, proj + "/Coord"};
    EXPECT_EQ(OpenFileWithTypes(masks, names, folders, 2), dir.file("Other/net2.pvx"));
    EXPECT_EQ(shown[2].types, names);
    EXPECT_FALSE(gDialogOK);
    // A count of one offers the first type only, however many are given.
    EXPECT_EQ(OpenFileWithTypes(masks, names, folders, 1), "");
    EXPECT_EQ(shown[3].types, std::vector<std::string>{names[0]});
}

TEST_F(WrapperTest, SaveRefusesExistingFilesWithoutAuthority) {
    typed = {"net1", "net3"};
    ui.pushAnswer(vbOK);
    EXPECT_EQ(SaveFileAs("", "", "Networks (*.pvx)|*.pvx", true, 0, "", "Save Network"), proj + "/net3.pvx");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].save);
    EXPECT_EQ(shown[0].caption, "Save Network");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Save File");
    EXPECT_EQ(ui.boxes()[0].text, "File " + proj + "/net1.pvx already exists.\r\n"
                                  "You do not have authority to overwrite this file.\r\nPlease chose a new file name.");
    EXPECT_EQ(gSaveAsFileName, proj + "/net3.pvx");
}

TEST_F(WrapperTest, FileExistsAnswers) {
    // Overwrite.
    typed = {"net1"};
    existsAnswers = {FileExistsDialog::kOverwrite};
    EXPECT_EQ(SaveFileAs("", "", "Networks (*.pvx)|*.pvx", false, 0, "", ""), proj + "/net1.pvx");
    // A new name: the dialog comes back with only the file name in its box.
    typed = {proj + "/net1.pvx", "fresh"};
    existsAnswers = {FileExistsDialog::kNewName};
    shown.clear();
    EXPECT_EQ(SaveFileAs("", "", "Networks (*.pvx)|*.pvx", false, 0, "", ""), proj + "/fresh.pvx");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].name, "net1.pvx");
    // Cancel in the question: nothing returned, the name kept in gSaveAsFileName.
    typed = {"net1"};
    existsAnswers = {-1};
    EXPECT_EQ(SaveFileAs("", "", "Networks (*.pvx)|*.pvx", false, 0, "", ""), "");
    EXPECT_EQ(gSaveAsFileName, proj + "/net1.pvx");
}

TEST_F(WrapperTest, SaveWithTypesReportsTypeAppendAndCancel) {
    std::vector<std::string> masks{"*.pvx", "*.txt"}, names{"Networks (*.pvx)", "Text (*.txt)"}, folders{proj, proj};
    int typeIndex = 0, appendMode = 1;  // Append offered, Overwrite hidden
    bool toggle = false, cancelled = false;
    typed = {"net1"};
    existsAnswers = {FileExistsDialog::kAppend};
    EXPECT_EQ(SaveFileAsWithTypes(masks, names, folders, 2, typeIndex, false, appendMode, toggle, "", cancelled),
              proj + "/net1.pvx");
    EXPECT_EQ(appendMode, -1);
    EXPECT_TRUE(toggle);
    EXPECT_FALSE(cancelled);

    typeIndex = 1;
    appendMode = 0;
    typed = {"new"};
    EXPECT_EQ(SaveFileAsWithTypes(masks, names, folders, 2, typeIndex, false, appendMode, toggle, "", cancelled),
              proj + "/new.txt");
    EXPECT_EQ(typeIndex, 1);
    EXPECT_EQ(appendMode, 0);

    typed = {""};
    gSaveCompleted = true;
    EXPECT_EQ(SaveFileAsWithTypes(masks, names, folders, 2, typeIndex, false, appendMode, toggle, "", cancelled), "");
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(gSaveCompleted);
    EXPECT_EQ(gSaveAsFileName, "");
}

// Saving over an existing file through the typed save: the question offers
// Append, Overwrite or both as the caller's mode says; the answer comes back
// in appendMode and cancelled, and the question's own result is not left
// standing for the next caller. The dialog starts in the folder of the type
// chosen first.
TEST_F(WrapperTest, TheFileExistsQuestionFollowsTheAppendMode) {
    const std::string other = dir.file("Other");
    test::writeFileBytes(other + "/levels.txt", "MH1,1000.000,2000.000,45.20\r\n");
    std::vector<std::string> masks{"*.pvx", "*.txt"}, names{"Networks (*.pvx)", "Text (*.txt)"},
        folders{proj, other};
    struct Case {
        const char* why;
        int typeIndex;
        int appendIn;
        std::array<bool, 3> offered;  // Append, Overwrite, New name
        int answer;                   // option, or -1 for Cancel
        std::string result, folder;
        int appendOut;
        bool cancelled;
    } cases[] = {
        {"append offered, overwrite hidden", 0, 1, {true, false, true}, FileExistsDialog::kAppend,
         proj + "/net1.pvx", proj, -1, false},
        {"overwrite offered, append hidden", 0, 0, {false, true, true}, FileExistsDialog::kOverwrite,
         proj + "/net1.pvx", proj, 0, false},
        {"both offered, overwrite chosen", 0, -1, {true, true, true}, FileExistsDialog::kOverwrite,
         proj + "/net1.pvx", proj, 0, false},
        {"both offered, cancelled", 0, -1, {true, true, true}, -1, "", proj, -1, true},
        {"the second type in its own folder", 1, 1, {true, false, true}, FileExistsDialog::kAppend,
         other + "/levels.txt", other, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::array<bool, 3> offered{};
        gFileDialogHooks.showFileExists = [&](FileExistsDialog& q) {
            offered = q.optVisible;
            if (c.answer < 0) return q.cancelClick();
            q.selected = c.answer;
            q.okClick();
        };
        shown.clear();
        typed = {c.typeIndex == 0 ? "net1" : "levels"};
        int typeIndex = c.typeIndex, appendMode = c.appendIn;
        bool toggle = false, cancelled = false;
        EXPECT_EQ(SaveFileAsWithTypes(masks, names, folders, 2, typeIndex, false, appendMode, toggle, "", cancelled),
                  c.result);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].folder, c.folder);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(appendMode, c.appendOut);
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_FALSE(gDialogOK);
    }
}

// The first type, too, opens in its own folder rather than the project's: a
// name typed there is saved in that folder with the type's extension.
TEST_F(WrapperTest, TheFirstTypeStartsInItsOwnFolder) {
    const std::string other = dir.file("Other");
    std::filesystem::create_directories(other);
    std::vector<std::string> masks{"*.pvx", "*.txt"}, names{"Networks (*.pvx)", "Text (*.txt)"},
        folders{other, proj};
    int typeIndex = 0, appendMode = 0;
    bool toggle = false, cancelled = false;
    typed = {"levels"};
    shown.clear();
    EXPECT_EQ(SaveFileAsWithTypes(masks, names, folders, 2, typeIndex, false, appendMode, toggle, "", cancelled),
              other + "/levels.pvx");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].folder, other);
}

// Without forms, the platform's chooser is asked for the type chosen (the
// second of two types is its filter entry 2), in the type's folder, with
// the name proposed, and with no questions of its own: the wrappers ask
// about an existing file themselves, offering every answer the mode allows
// with "Choose a new name" preselected.
TEST_F(WrapperTest, WithoutFormsTheChooserIsAskedForTheTypeAndFolderChosen) {
    struct CapturingUi : ScriptedUi {
        std::vector<FileDialogRequest> asked;
        std::vector<int> cancelIndexes;
        std::string chooseFile(const FileDialogRequest& request) override {
            asked.push_back(request);
            return ScriptedUi::chooseFile(request);
        }
        int buttonBox(const ButtonBoxRequest& request) override {
            cancelIndexes.push_back(request.cancelIndex);
            return ScriptedUi::buttonBox(request);
        }
    } chooser;
    UiOverride chooserGuard{chooser};
    ResetFileDialogHooks();
    const std::string other = dir.file("Other");
    test::writeFileBytes(other + "/levels.txt", "MH1,1000.000,2000.000,45.20\r\n");
    std::vector<std::string> masks{"*.pvx", "*.txt"}, names{"Networks (*.pvx)", "Text (*.txt)"},
        folders{proj, other};
    int typeIndex = 1, appendMode = -1;
    bool toggle = false, cancelled = false;
    chooser.pushFile(other + "/levels.txt");
    chooser.pushAnswer(2);  // Choose a new name ...
    chooser.pushFile("");   // ... then cancel the chooser
    EXPECT_EQ(SaveFileAsWithTypes(masks, names, folders, 2, typeIndex, false, appendMode, toggle, "", cancelled), "");
    EXPECT_TRUE(cancelled);
    ASSERT_EQ(chooser.asked.size(), 2u);
    const FileDialogRequest& first = chooser.asked[0];
    EXPECT_EQ(first.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(first.filterIndex, 2);
    EXPECT_EQ(first.filter, "Networks (*.pvx)|*.PVX|Text (*.txt)|*.TXT");
    EXPECT_EQ(first.initialFolder, other);
    EXPECT_EQ(first.fileName, "");
    // Asked again after the new name, with the name alone in the box.
    EXPECT_EQ(chooser.asked[1].fileName, "levels.txt");
    EXPECT_FALSE(first.overwritePrompt);
    EXPECT_FALSE(first.fileMustExist);
    const std::vector<UiEvent> boxes = chooser.boxes();  // a copy: the question points into it
    const UiEvent* question = nullptr;
    for (const UiEvent& e : boxes)
        if (e.kind == UiEvent::Kind::ButtonBox) question = &e;
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title, "File Exists");
    ASSERT_EQ(question->captions.size(), 4u);
    EXPECT_EQ(question->captions[3], "Cancel");
    EXPECT_EQ(question->defaultButton, 2);
    EXPECT_EQ(chooser.cancelIndexes, std::vector<int>{3});  // Escape answers Cancel
}

// The type the user picks in the dialog is the one reported back, and its
// extension is the one added to a name typed with blanks in it.
TEST_F(WrapperTest, TheTypePickedInTheDialogIsReported) {
    gFileDialogHooks.showFileDialog = [](FileDialogModel& d) {
        d.selectType(1);
        d.setTxtFileName("survey notes");
        ASSERT_TRUE(d.okClick());
    };
    std::vector<std::string> masks{"*.pvx", "*.txt"}, names{"Networks (*.pvx)", "Text (*.txt)"}, folders{proj, proj};
    int typeIndex = 0, appendMode = 0;
    bool toggle = false, cancelled = false;
    EXPECT_EQ(SaveFileAsWithTypes(masks, names, folders, 2, typeIndex, false, appendMode, toggle, "", cancelled),
              proj + "/survey notes.txt");
    EXPECT_EQ(typeIndex, 1);
    EXPECT_FALSE(cancelled);
}

TEST_F(WrapperTest, WithoutFormsTheChoiceGoesThroughTheUserInterface) {
    ResetFileDialogHooks();
    ui.pushFile(dir.file("Other/net2.pvx"));
    EXPECT_EQ(OpenFile("pvx", "", "", ""), dir.file("Other/net2.pvx"));
    // Save over an existing file: the question as a button box.
    ui.pushFile(proj + "/net1.pvx");
    ui.pushAnswer(0);  // with Append hidden the first button is Overwrite
    EXPECT_EQ(SaveFileAs("", "", "Networks (*.pvx)|*.pvx", false, 0, "", ""), proj + "/net1.pvx");
    auto boxes = ui.boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().title, "File Exists");
    EXPECT_EQ(boxes.back().captions,
              (std::vector<std::string>{"&Overwrite it, destroying the old data", "Choose a &new name for your new data",
                                        "Cancel"}));
}

TEST(FileExistsDialog, AnswersFoldInTheResult) {
    ResetDialogResults();
    FileExistsDialog q;
    q.okClick();
    EXPECT_TRUE(gDialogOK);
    EXPECT_FALSE(q.Append());
    EXPECT_FALSE(q.Overwrite());
    q.selected = FileExistsDialog::kOverwrite;
    EXPECT_TRUE(q.Overwrite());
    q.optVisible[0] = false;
    q.cancelClick();
    EXPECT_FALSE(gDialogOK);
    EXPECT_FALSE(q.Overwrite());
    EXPECT_EQ(q.selected, FileExistsDialog::kNewName);
    EXPECT_TRUE(q.optVisible[0]);
    ResetDialogResults();
}

}  // namespace
}  // namespace fluvanta
