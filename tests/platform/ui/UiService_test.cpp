#include "platform/ui/RecordingUi.h"
#include "platform/ui/UiService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
    // A pair whose description is blank still offers its patterns.
    auto blank = parseFileFilter("Text|*.txt||*.dat");
    ASSERT_EQ(blank.size(), 2u);
    EXPECT_EQ(blank[1].description, "");
    EXPECT_EQ(blank[1].patterns, std::vector<std::string>{"*.dat"});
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

// The scripted Cancel comes at the update asked for and only then, as a user
// pressing Cancel between two steps; 0 is never.
TEST(ScriptedUi, ProgressCancelsAtTheUpdateAskedFor) {
    struct Case {
        int cancelAt;
        bool cancellable;
        int stepsDone;  // of 6
    };
    const Case cases[] = {
        {0, true, 6}, {1, true, 0}, {2, true, 1}, {6, true, 5}, {7, true, 6}, {1, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cancel at " + std::to_string(c.cancelAt) + (c.cancellable ? "" : ", no Cancel offered"));
        ScriptedUi scripted;
        UiOverride use(scripted);
        scripted.cancelProgressAt(c.cancelAt);
        int steps = 0;
        {
            ProgressScope progress("Exporting to AutoCAD...", c.cancellable);
            for (int i = 0; i < 6 && !progress.update(i * 20); ++i) ++steps;
        }
        EXPECT_EQ(steps, c.stepsDone);
        const auto& begin = scripted.events().front();
        EXPECT_EQ(begin.kind, UiEvent::Kind::ProgressBegin);
        EXPECT_EQ(begin.number, c.cancellable ? 1 : 0);
    }
}

// The progress that nobody sees keeps only its changes, and an update that
// repeats the last one is no request to cancel.
TEST(HeadlessUi, ProgressKeepsItsChangesAndIsNeverCancelled) {
    HeadlessUi h(false);
    UiOverride use(h);
    {
        ProgressScope progress("Reading survey.gpf", true);
        for (int i = 0; i < 1000; ++i) EXPECT_FALSE(progress.update(i / 250 * 25)) << i;
        ui().setStatusText("Ready");
        EXPECT_FALSE(progress.update(75));  // the same step again, a status text between
        EXPECT_FALSE(progress.update("Coding features", 75));
    }
    std::vector<int> percents;
    std::vector<std::string> texts;
    for (const auto& e : h.events())
        if (e.kind == UiEvent::Kind::ProgressUpdate) {
            percents.push_back(e.number);
            texts.push_back(e.text);
        }
    EXPECT_EQ(percents, (std::vector<int>{0, 25, 50, 75, 75}));
    EXPECT_EQ(texts.back(), "Coding features");
    EXPECT_EQ(texts.front(), "Reading survey.gpf");
    EXPECT_EQ(h.events().back().kind, UiEvent::Kind::ProgressEnd);
}

// Without a window every box goes to the standard error stream with what it
// said and the answer it was given.
TEST(HeadlessUi, WritesEachBoxToStandardError) {
    HeadlessUi h(true);
    testing::internal::CaptureStderr();
    h.msgBox("Node MH3 has no cover level", vbExclamation, "Levels");
    h.buttonBox({"Drawing Observations", "Banner?", {"&Continue", "&No Banner", "Cancel"}, 1, 2});
    h.inputBox("Node ID", "Add Point", "MH4");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("[message box] Levels: Node MH3 has no cover level -> 1"), std::string::npos) << written;
    EXPECT_NE(written.find("[button box] Drawing Observations: Banner? -> 1"), std::string::npos) << written;
    EXPECT_NE(written.find("[input box] Add Point: Node ID -> 0 MH4"), std::string::npos) << written;
    HeadlessUi quiet(false);
    testing::internal::CaptureStderr();
    quiet.msgBox("Nothing to say");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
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

// A long run without a window (a batch of boxes answered by their defaults)
// keeps only the latest few thousand events: the oldest half goes once 4096
// are held, so the newest box is always there and the record never grows
// past 4096.
TEST(HeadlessUi, KeepsTheLatestEventsOfALongRun) {
    HeadlessUi h(false);
    std::size_t most = 0;
    for (int i = 1; i <= 10000; ++i) {
        h.msgBox("Node N" + std::to_string(i) + " has no level", vbOKOnly);
        most = std::max(most, h.events().size());
        ASSERT_EQ(h.events().back().text, "Node N" + std::to_string(i) + " has no level");
    }
    EXPECT_EQ(most, 4096u);
    // Full before boxes 4097, 6145 and 8193, each time 2048 go:
    // 10000 - 3 * 2048 = 3856 remain, boxes 6145 to 10000.
    ASSERT_EQ(h.events().size(), 3856u);
    EXPECT_EQ(h.events().front().text, "Node N" + std::to_string(10000 - 3856 + 1) + " has no level");
}

}  // namespace
}  // namespace fluvanta
