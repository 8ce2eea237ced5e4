#include "platform/ui/RecordingUi.h"
#include "platform/ui/UiService.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

TEST(MessageBoxRequest, StyleGivesButtonsIconAndDefault) {
    struct Case {
        int style;
        MsgButtons buttons;
        MsgIcon icon;
        std::vector<int> answers;
        int defaultAnswer;
        int escapeAnswer;
    };
    const std::vector<Case> cases = {
        {vbOKOnly, MsgButtons::OK, MsgIcon::None, {vbOK}, vbOK, vbOK},
        {vbOKCancel + vbInformation, MsgButtons::OKCancel, MsgIcon::Information, {vbOK, vbCancel}, vbOK, vbCancel},
        {vbAbortRetryIgnore + vbExclamation + vbDefaultButton2, MsgButtons::AbortRetryIgnore,
         MsgIcon::Exclamation, {vbAbort, vbRetry, vbIgnore}, vbRetry, vbAbort},
        {vbYesNoCancel + vbQuestion + vbDefaultButton3, MsgButtons::YesNoCancel, MsgIcon::Question,
         {vbYes, vbNo, vbCancel}, vbCancel, vbCancel},
        {vbYesNo + vbCritical + vbDefaultButton2, MsgButtons::YesNo, MsgIcon::Critical, {vbYes, vbNo}, vbNo, vbNo},
        {vbRetryCancel + vbExclamation, MsgButtons::RetryCancel, MsgIcon::Exclamation, {vbRetry, vbCancel},
         vbRetry, vbCancel},
        // A default past the last button falls back to the first.
        {vbOKOnly + vbDefaultButton3, MsgButtons::OK, MsgIcon::None, {vbOK}, vbOK, vbOK},
    };
    for (const auto& c : cases) {
        auto r = MessageBoxRequest::fromStyle("p", c.style, "t");
        EXPECT_EQ(r.buttons, c.buttons) << c.style;
        EXPECT_EQ(r.icon, c.icon) << c.style;
        EXPECT_EQ(r.answers(), c.answers) << c.style;
        EXPECT_EQ(r.defaultAnswer(), c.defaultAnswer) << c.style;
        EXPECT_EQ(r.escapeAnswer(), c.escapeAnswer) << c.style;
        EXPECT_EQ(MessageBoxRequest::fromStyle("p", r.style()).defaultAnswer(), c.defaultAnswer);
    }
    EXPECT_EQ(MessageBoxRequest::fromStyle("p", vbYesNo + vbQuestion + vbDefaultButton2).style(),
              vbYesNo + vbQuestion + vbDefaultButton2);
}

// A request built field by field may name a default the box has no button
// for: the first button is the default then, as a MsgBox style past the
// last button gives, and the style carries no default bits for it.
TEST(MessageBoxRequest, ADefaultWithNoButtonOfItsOwnIsTheFirst) {
    struct Case {
        MsgButtons buttons;
        int defaultButton;
        int defaultAnswer;
        int style;
    };
    const Case cases[] = {
        {MsgButtons::YesNo, 0, vbYes, vbYesNo},
        {MsgButtons::YesNo, -1, vbYes, vbYesNo},
        {MsgButtons::YesNo, 3, vbYes, vbYesNo + vbDefaultButton3},
        {MsgButtons::YesNo, 4, vbYes, vbYesNo},
        {MsgButtons::OKCancel, 2, vbCancel, vbOKCancel + vbDefaultButton2},
        {MsgButtons::RetryCancel, 5, vbRetry, vbRetryCancel},
        {MsgButtons::YesNoCancel, 3, vbCancel, vbYesNoCancel + vbDefaultButton3},
    };
    for (const Case& c : cases) {
        MessageBoxRequest r;
        r.buttons = c.buttons;
        r.defaultButton = c.defaultButton;
        SCOPED_TRACE("default button " + std::to_string(c.defaultButton));
        EXPECT_EQ(r.defaultAnswer(), c.defaultAnswer);
        EXPECT_EQ(r.style(), c.style);
        EXPECT_EQ(HeadlessUi(false).messageBox(r), c.defaultAnswer);
    }
}

TEST(FileFilter, SplitsTheWindowsForm) {
    auto f = parseFileFilter("Text (*.txt)|*.txt|Networks| *.pvx ; *.PVX |All (*.*)|*.*");
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].description, "Text (*.txt)");
    EXPECT_EQ(f[0].patterns, std::vector<std::string>{"*.txt"});
    EXPECT_EQ(f[1].patterns, (std::vector<std::string>{"*.pvx", "*.PVX"}));
    EXPECT_EQ(f[2].patterns, std::vector<std::string>{"*.*"});
    EXPECT_TRUE(parseFileFilter("").empty());
    auto lone = parseFileFilter("Everything");
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_EQ(lone[0].patterns, std::vector<std::string>{"*"});
    EXPECT_EQ(parseFileFilter("A|*.a|").size(), 1u);  // a trailing bar adds nothing
    // Every pattern of a list of several stands alone, the middle ones too.
    auto three = parseFileFilter("Pictures|*.jpg;*.png;*.bmp|CAD|*.dxf");
    ASSERT_EQ(three.size(), 2u);
    EXPECT_EQ(three[0].patterns, (std::vector<std::string>{"*.jpg", "*.png", "*.bmp"}));
    EXPECT_EQ(three[1].description, "CAD");
    EXPECT_EQ(three[1].patterns, std::vector<std::string>{"*.dxf"});
}

TEST(ScriptedUi, AnswersFromTheQueueAndRecordsEveryBox) {
    ScriptedUi scripted;
    UiOverride use(scripted);
    scripted.pushAnswer(vbNo);
    scripted.pushText("P7");
    scripted.pushFile("/jobs/a.pvx");
    scripted.pushText("");  // Cancel of the folder choice
    scripted.pushAnswer(2);

    EXPECT_EQ(ui().msgBox("Save changes?", vbYesNoCancel + vbQuestion + vbDefaultButton2, "Close"), vbNo);
    EXPECT_EQ(ui().inputBox("Node ID", "Add Point", "NODE_001"), "P7");
    FileDialogRequest open;
    open.title = "Open Network";
    open.filter = "Networks (*.pvx)|*.pvx";
    EXPECT_EQ(ui().chooseFile(open), "/jobs/a.pvx");
    EXPECT_EQ(ui().chooseFolder({"Pick", "/jobs"}), "");
    EXPECT_EQ(ui().buttonBox({"Drawing Observations", "Banner?", {"&Continue", "&No Banner", "Cancel"}, 1, 2}), 2);
    EXPECT_EQ(scripted.pending(), 0u);

    auto boxes = scripted.boxes();
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0].kind, UiEvent::Kind::MessageBox);
    EXPECT_EQ(boxes[0].title, "Close");
    EXPECT_EQ(boxes[0].text, "Save changes?");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(boxes[0].defaultButton, 2);
    EXPECT_EQ(boxes[0].number, vbNo);
    EXPECT_EQ(boxes[1].detail, "NODE_001");
    EXPECT_EQ(boxes[1].answerText, "P7");
    EXPECT_EQ(boxes[2].kind, UiEvent::Kind::FileOpen);
    EXPECT_EQ(boxes[2].detail, "Networks (*.pvx)|*.pvx");
    EXPECT_EQ(boxes[3].kind, UiEvent::Kind::Folder);
    EXPECT_EQ(boxes[4].captions.size(), 3u);
}

TEST(ScriptedUi, FailsLoudlyInsteadOfWaiting) {
    ScriptedUi scripted;
    EXPECT_THROW(scripted.msgBox("Unexpected", vbOKOnly, "Oops"), ScriptedUiError);
    ASSERT_EQ(scripted.boxes().size(), 1u);  // still recorded

    scripted.pushAnswer(vbYes);  // no Yes on an OK box
    EXPECT_THROW(scripted.msgBox("x", vbOKOnly), ScriptedUiError);
    scripted.pushText("text");  // a text is no button
    EXPECT_THROW(scripted.msgBox("x", vbOKCancel), ScriptedUiError);
    scripted.pushAnswer(vbOK);  // a button is no text
    EXPECT_THROW(scripted.inputBox("x"), ScriptedUiError);
    scripted.pushAnswer(3);  // no fourth button
    EXPECT_THROW(scripted.buttonBox({"t", "p", {"a", "b", "c"}, 0, -1}), ScriptedUiError);
    EXPECT_THROW(scripted.chooseFile({}), ScriptedUiError);
}

TEST(ScriptedUi, BeepStatusBusyAndProgress) {
    ScriptedUi scripted;
    UiOverride use(scripted);
    ui().beep();
    ui().setStatusText("Ready");
    ui().setStatusText("Lib: std.ndf ", "ndf");
    EXPECT_EQ(scripted.beeps(), 1);
    EXPECT_EQ(scripted.statusText(), "Ready");
    EXPECT_EQ(scripted.statusText("ndf"), "Lib: std.ndf ");
    {
        BusyCursor outer;
        {
            BusyCursor inner;
            EXPECT_EQ(ui().busyDepth(), 2);
        }
        EXPECT_TRUE(scripted.busy());
        outer.release();
        EXPECT_FALSE(scripted.busy());
    }
    EXPECT_EQ(ui().busyDepth(), 0);

    scripted.cancelProgressAt(3);
    int steps = 0;
    {
        ProgressScope progress("Triangulating", true);
        for (int i = 0; i < 10 && !progress.update(i * 10); ++i) ++steps;
        EXPECT_TRUE(progress.cancelled());
    }
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(scripted.events().back().kind, UiEvent::Kind::ProgressEnd);

    // Without Cancel offered, the request to cancel is not passed on.
    ProgressScope plain("Reading");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(plain.update(i));
}

TEST(HeadlessUi, IsTheDefaultAndNeverWaits) {
    EXPECT_NE(dynamic_cast<HeadlessUi*>(&ui()), nullptr);
    HeadlessUi h(false);
    EXPECT_EQ(h.msgBox("Overwrite?", vbYesNo + vbExclamation + vbDefaultButton2), vbNo);
    EXPECT_EQ(h.msgBox("Error", vbAbortRetryIgnore), vbAbort);
    EXPECT_EQ(h.inputBox("Name", "T", "kept"), "kept");
    EXPECT_EQ(h.buttonBox({"t", "p", {"a", "b"}, 1, -1}), 1);
    EXPECT_EQ(h.chooseFile({}), "");
    EXPECT_EQ(h.chooseFolder({}), "");
    EXPECT_EQ(h.boxes().size(), 6u);
    EXPECT_EQ(h.boxes()[0].number, vbNo);
}

}  // namespace
}  // namespace fluvanta
