// The "File Exists" question asked through the platform's button box, where
// no form of the program's own is installed.
#include "common/files/FileDialogRequest.h"

#include "common/DialogResult.h"
#include "common/files/FileExistsDialog.h"
#include "platform/ui/RecordingUi.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

struct FileExistsBoxTest : ::testing::Test {
    ScriptedUi ui;
    UiOverride uiGuard{ui};
    void SetUp() override {
        ResetFileDialogHooks();
        ResetDialogResults();
    }
    void TearDown() override { ResetFileDialogHooks(); }
};

// Each visible choice is a button, then Cancel; the answer is the choice of
// the button pressed, Cancel cancels, and nothing is overwritten unasked.
TEST_F(FileExistsBoxTest, TheButtonPressedIsTheChoiceAndCancelOverwritesNothing) {
    const struct {
        const char* what;
        std::array<bool, 3> visible;
        int button;         // pressed
        bool overwrite, append;
        int selected;       // after the box
    } cases[] = {
        // Append hidden: Overwrite, New name, Cancel.
        {"overwrite", {false, true, true}, 0, true, false, FileExistsDialog::kOverwrite},
        {"new name", {false, true, true}, 1, false, false, FileExistsDialog::kNewName},
        {"cancel", {false, true, true}, 2, false, false, FileExistsDialog::kNewName},
        // All three: Append, Overwrite, New name, Cancel.
        {"append", {true, true, true}, 0, false, true, FileExistsDialog::kAppend},
        {"overwrite of three", {true, true, true}, 1, true, false, FileExistsDialog::kOverwrite},
        {"cancel of three", {true, true, true}, 3, false, false, FileExistsDialog::kNewName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clearEvents();
        FileExistsDialog q;
        q.fileName = "/jobs/Site/Coord/site.pvx";
        q.optVisible = c.visible;
        ui.pushAnswer(c.button);
        ShowFileExistsModal(q);
        EXPECT_EQ(q.Overwrite(), c.overwrite);
        EXPECT_EQ(q.Append(), c.append);
        EXPECT_EQ(q.selected, c.selected);
        const auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "File Exists");
        EXPECT_NE(boxes[0].text.find("/jobs/Site/Coord/site.pvx"), std::string::npos);
        ASSERT_FALSE(boxes[0].captions.empty());
        EXPECT_EQ(boxes[0].captions.back(), "Cancel");
        EXPECT_EQ(boxes[0].captions.size(), c.visible[0] ? 4u : 3u);
        // The new name, chosen at load, is the button ready to be pressed.
        EXPECT_EQ(boxes[0].captions[static_cast<std::size_t>(boxes[0].defaultButton)],
                  "Choose a &new name for your new data");
    }
    // Cancel after an earlier OK, on a question that held Overwrite: the
    // question goes back to its load state and nothing is overwritten.
    ui.clearEvents();
    gDialogOK = true;
    FileExistsDialog q;
    q.selected = FileExistsDialog::kOverwrite;
    ui.pushAnswer(3);
    ShowFileExistsModal(q);
    EXPECT_FALSE(gDialogOK);
    EXPECT_FALSE(q.Overwrite());
    EXPECT_EQ(q.selected, FileExistsDialog::kNewName);
}

}  // namespace
}  // namespace fluvanta
