#include "common/ErrorHandler.h"

#include "platform/ui/RecordingUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fluvanta {
namespace {

constexpr const char* CRLF = "\r\n";

struct HandlerTest : ::testing::Test {
    ScriptedUi ui;
    UiOverride guard{ui};
    void SetUp() override { ResetErrorHandlerState(); }
    void TearDown() override { ResetErrorHandlerState(); }

};

// The answer each button gives, by button set; OK's answer comes from the row.
std::vector<std::pair<int, int>> buttonAnswers(MsgButtons b, int okGives) {
    switch (b) {
        case MsgButtons::OK: return {{vbOK, okGives}};
        case MsgButtons::OKCancel: return {{vbOK, okGives}, {vbCancel, 2}};
        case MsgButtons::AbortRetryIgnore: return {{vbAbort, 2}, {vbRetry, 0}, {vbIgnore, 1}};
        case MsgButtons::RetryCancel: return {{vbRetry, 0}, {vbCancel, 2}};
        default: return {};
    }
}

struct Row {
    int number;
    MsgButtons buttons;
    MsgIcon icon;
    int okGives;
    const char* advice;  // the first advice line (layouts A and B); "" for C
};

using B = MsgButtons;
constexpr MsgIcon Stop = MsgIcon::Critical;
constexpr MsgIcon Excl = MsgIcon::Exclamation;

// One number of every row of the advice table, and the ends of its ranges.
const Row kRows[] = {
    {3, B::OK, Stop, 2, "A program error has occurred."},
    {13, B::OK, Stop, 2, "A program error has occurred."},
    {420, B::OK, Stop, 2, "A program error has occurred."},
    {425, B::OK, Stop, 2, "A program error has occurred."},
    {31659, B::OK, Stop, 2, "A program error has occurred."},
    {30005, B::OK, Excl, 2, "A program error has occurred."},
    {5, B::OKCancel, Excl, 0, "This error could be caused by many things."},
    {6, B::OKCancel, Excl, 0, "Attempting to continue with operation."},
    {7, B::AbortRetryIgnore, Excl, 2, "Try to free up memory or resources before retrying."},
    {11, B::AbortRetryIgnore, Excl, 2, "A calculation involving a division by zero has occurred."},
    {14, B::OKCancel, Excl, 0, "The amount of text that can can be handled has been exceeded."},
    {48, B::AbortRetryIgnore, Excl, 2, "Check that the file exists and that the path is correct."},
    {53, B::AbortRetryIgnore, Excl, 2, "Check that the file exists and that the path is correct."},
    {57, B::RetryCancel, Excl, 2, "Check that the device is connected and set up properly."},
    {58, B::AbortRetryIgnore, Excl, 2, "Change the destination name of the file."},
    {61, B::RetryCancel, Excl, 2, "Your hard drive has run out of space.  Delete"},
    {62, B::RetryCancel, Excl, 2, "File is not in the expected format."},
    {64, B::RetryCancel, Excl, 2, "File name contains invalid characters."},
    {68, B::RetryCancel, Excl, 2, "Windows can't access this device.  Check that"},
    {70, B::RetryCancel, Excl, 2, "This drive or file has been write-protected."},
    {71, B::RetryCancel, Excl, 2, "The floppy drive is not ready.  Make sure that it contains"},
    {74, B::RetryCancel, Excl, 2, "Use the drives box to select the new drive."},
    {76, B::RetryCancel, Excl, 2, "The path/file name specified either does not exist"},
    {280, B::OK, Stop, 2, "Unexpected error in dynamic data link.  Operation will fail."},
    {297, B::OK, Stop, 2, "Unexpected error in dynamic data link.  Operation will fail."},
    {320, B::OKCancel, Excl, 0, "Enter a new file name."},
    {321, B::OK, Excl, 2, "You may retry using a different format."},
    {344, B::OK, Stop, 2, "Internal error accessing control array.  Operation will fail."},
    {345, B::OK, Stop, 2, "Unable to create new item.  Application will continue."},
    {360, B::OK, Excl, 2, "Application will continue."},
    {362, B::OK, Excl, 2, "Attempt to load/unload object failed.  Application will continue."},
    {363, B::OK, Stop, 2, "This file must be present in your Windows system folder."},
    {364, B::OK, Excl, 2, "Attempt to show object failed as object unloaded itself."},
    {385, B::OK, Excl, 2, "Internal error.  Application will continue."},
    {384, B::OKCancel, Excl, 0, "Use the Restore command from the System menu or"},
    {400, B::OK, Excl, 2, "Click anywhere on the form to bring it to the front."},
    {402, B::OKCancel, Excl, 0, "Close topmost form and repeat operation."},
    {431, B::OK, Excl, 2, "Click on a form or control to make it active."},
    {461, B::OK, Excl, 2, "Clipboard operation failed.  Application will continue."},
    {481, B::OKCancel, Excl, 0, "Unable to carry out graphical operation."},
    {482, B::AbortRetryIgnore, Excl, 2, "An error has occurred which prevents printing."},
    {521, B::RetryCancel, Excl, 2, "It is likely that the Clipboard has been locked by"},
    {30001, B::OK, Excl, 2, "Fixed rows may not be inserted or deleted.  Application will continue."},
    {30010, B::OK, Excl, 2, "First row/column is zero; check number of rows/columns in grid."},
    {30003, B::OK, Excl, 2, "AddItem operation failed.  Application will continue."},
    {30008, B::OK, Excl, 2, "Graphics operation failed."},
    {30011, B::OK, Stop, 2, "Internal Windows error.  Close Windows and try again. Save your work first!"},
    {30014, B::OK, Excl, 2, "Operation to set row height or column width failed.  Application will continue."},
    {30015, B::OK, Excl, 2, "Grid must contain at least one row."},
    {31660, B::OK, Excl, 2, "Cannot complete operation on child window.  Application will continue."},
    {31655, B::OK, Excl, 2, "Child window property set to illegal value.  Application will continue."},
    {32765, B::OK, Stop, 2, "Common dialogue failed during initialisation."},
    {32761, B::OK, Stop, 2, "Internal Windows error loading common dialogue."},
    {20478, B::OK, Stop, 2, "Internal Windows error loading common dialogue."},
    {32755, B::OK, Excl, 2, "Cancel was pressed in a common dialogue."},
    {28669, B::OK, Stop, 2, "Common dialogue was unable to parse [device] strings in WIN.INI."},
    {28664, B::OK, Stop, 2, "No printer device drivers were found."},
    {28663, B::OK, Stop, 2, "A default printer does not exist."},
    {28660, B::OK, Stop, 2, "Printer not found."},
    {24574, B::OK, Stop, 2, "No fonts exist."},
    {20477, B::OKCancel, Stop, 2, "Invalid filename."},
    {8000, B::AbortRetryIgnore, Excl, 2, ""},
    {8020, B::AbortRetryIgnore, Excl, 2, ""},
    {8003, B::OKCancel, Stop, 2, ""},
    // Every other number the table names, each in its row.
    {9, B::OK, Stop, 2, "A program error has occurred."},
    {10, B::OK, Stop, 2, "A program error has occurred."},
    {16, B::OK, Stop, 2, "A program error has occurred."},
    {17, B::OK, Stop, 2, "A program error has occurred."},
    {19, B::OK, Stop, 2, "A program error has occurred."},
    {20, B::OK, Stop, 2, "A program error has occurred."},
    {28, B::OK, Stop, 2, "A program error has occurred."},
    {35, B::OK, Stop, 2, "A program error has occurred."},
    {51, B::OK, Stop, 2, "A program error has occurred."},
    {52, B::OK, Stop, 2, "A program error has occurred."},
    {54, B::OK, Stop, 2, "A program error has occurred."},
    {55, B::OK, Stop, 2, "A program error has occurred."},
    {59, B::OK, Stop, 2, "A program error has occurred."},
    {63, B::OK, Stop, 2, "A program error has occurred."},
    {67, B::OK, Stop, 2, "A program error has occurred."},
    {382, B::OK, Stop, 2, "A program error has occurred."},
    {383, B::OK, Stop, 2, "A program error has occurred."},
    {386, B::OK, Stop, 2, "A program error has occurred."},
    {387, B::OK, Stop, 2, "A program error has occurred."},
    {388, B::OK, Stop, 2, "A program error has occurred."},
    {30004, B::OK, Excl, 2, "A program error has occurred."},
    {75, B::RetryCancel, Excl, 2, "The path/file name specified either does not exist"},
    {340, B::OK, Stop, 2, "Internal error accessing control array.  Operation will fail."},
    {341, B::OK, Stop, 2, "Internal error accessing control array.  Operation will fail."},
    {343, B::OK, Stop, 2, "Internal error accessing control array.  Operation will fail."},
    {342, B::OK, Stop, 2, "Unable to create new item.  Application will continue."},
    {361, B::OK, Excl, 2, "Attempt to load/unload object failed.  Application will continue."},
    {380, B::OK, Excl, 2, "Internal error.  Application will continue."},
    {381, B::OK, Excl, 2, "Internal error.  Application will continue."},
    {401, B::OKCancel, Excl, 0, "Close topmost form and repeat operation."},
    {430, B::OK, Excl, 2, "Click on a form or control to make it active."},
    {460, B::OK, Excl, 2, "Clipboard operation failed.  Application will continue."},
    {480, B::OKCancel, Excl, 0, "Unable to carry out graphical operation."},
    {520, B::RetryCancel, Excl, 2, "It is likely that the Clipboard has been locked by"},
    {30000, B::OK, Excl, 2, "Fixed rows may not be inserted or deleted.  Application will continue."},
    {30002, B::OK, Excl, 2, "First row/column is zero; check number of rows/columns in grid."},
    {30009, B::OK, Excl, 2, "First row/column is zero; check number of rows/columns in grid."},
    {30013, B::OK, Excl, 2, "Operation to set row height or column width failed.  Application will continue."},
    {31645, B::OK, Excl, 2, "Cannot complete operation on child window.  Application will continue."},
    {31647, B::OK, Excl, 2, "Cannot complete operation on child window.  Application will continue."},
    {31648, B::OK, Excl, 2, "Cannot complete operation on child window.  Application will continue."},
    {31656, B::OK, Excl, 2, "Cannot complete operation on child window.  Application will continue."},
    {31657, B::OK, Excl, 2, "Cannot complete operation on child window.  Application will continue."},
    {31658, B::OK, Excl, 2, "Cannot complete operation on child window.  Application will continue."},
    {31646, B::OK, Excl, 2, "Child window property set to illegal value.  Application will continue."},
    {31649, B::OK, Excl, 2, "Child window property set to illegal value.  Application will continue."},
    {28665, B::OK, Stop, 2, "Common dialogue failed during initialisation."},
    {28661, B::OK, Stop, 2, "Internal Windows error loading common dialogue."},
    {28662, B::OK, Stop, 2, "Internal Windows error loading common dialogue."},
    {28666, B::OK, Stop, 2, "Internal Windows error loading common dialogue."},
    {28667, B::OK, Stop, 2, "Internal Windows error loading common dialogue."},
    {28668, B::OK, Stop, 2, "Internal Windows error loading common dialogue."},
    {28670, B::OK, Stop, 2, "Internal Windows error loading common dialogue."},
    {28671, B::OK, Stop, 2, "Internal Windows error loading common dialogue."},
    {32751, B::OK, Stop, 2, "Internal Windows error loading common dialogue."},
    {32752, B::OK, Stop, 2, "Internal Windows error loading common dialogue."},
    {32757, B::OK, Stop, 2, "Internal Windows error loading common dialogue."},
    {8001, B::AbortRetryIgnore, Excl, 2, ""},
    {8002, B::AbortRetryIgnore, Excl, 2, ""},
    {8005, B::AbortRetryIgnore, Excl, 2, ""},
    {8017, B::AbortRetryIgnore, Excl, 2, ""},
    {8019, B::AbortRetryIgnore, Excl, 2, ""},
    {8004, B::OKCancel, Stop, 2, ""},
    // Just outside the ranges, and numbers nobody names.
    {419, B::OK, Stop, 2, "An unexpected error has occurred."},
    {426, B::OK, Stop, 2, "An unexpected error has occurred."},
    {298, B::OK, Stop, 2, "An unexpected error has occurred."},
    {8021, B::OK, Stop, 2, "An unexpected error has occurred."},
    {-2147194455, B::OK, Stop, 2, "An unexpected error has occurred."},
    {1, B::OK, Stop, 2, "An unexpected error has occurred."},
    {4, B::OK, Stop, 2, "An unexpected error has occurred."},
    {12, B::OK, Stop, 2, "An unexpected error has occurred."},
    {279, B::OK, Stop, 2, "An unexpected error has occurred."},
    {379, B::OK, Stop, 2, "An unexpected error has occurred."},
    {389, B::OK, Stop, 2, "An unexpected error has occurred."},
    {403, B::OK, Stop, 2, "An unexpected error has occurred."},
    {8021, B::OK, Stop, 2, "An unexpected error has occurred."},
    {30006, B::OK, Stop, 2, "An unexpected error has occurred."},
    {30007, B::OK, Stop, 2, "An unexpected error has occurred."},
    {30012, B::OK, Stop, 2, "An unexpected error has occurred."},
    {30016, B::OK, Stop, 2, "An unexpected error has occurred."},
    {31644, B::OK, Stop, 2, "An unexpected error has occurred."},
    {31661, B::OK, Stop, 2, "An unexpected error has occurred."},
    {28659, B::OK, Stop, 2, "An unexpected error has occurred."},
    {28672, B::OK, Stop, 2, "An unexpected error has occurred."},
    {32750, B::OK, Stop, 2, "An unexpected error has occurred."},
    {32753, B::OK, Stop, 2, "An unexpected error has occurred."},
    {32754, B::OK, Stop, 2, "An unexpected error has occurred."},
    {32756, B::OK, Stop, 2, "An unexpected error has occurred."},
    {32762, B::OK, Stop, 2, "An unexpected error has occurred."},
    {32764, B::OK, Stop, 2, "An unexpected error has occurred."},
};

TEST_F(HandlerTest, EveryRowShowsItsButtonsIconAdviceAndAnswers) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.number);
        RuntimeError e(row.number, "Something broke");
        for (auto [button, answer] : buttonAnswers(row.buttons, row.okGives)) {
            ui.clearEvents();
            ui.pushAnswer(button);
            EXPECT_EQ(HandleError(e, "Selecting Range"), answer);
            ASSERT_EQ(ui.boxes().size(), 1u);
            const UiEvent box = ui.boxes()[0];
            EXPECT_EQ(ui.beeps(), 1);
            EXPECT_EQ(box.title, "Error in Selecting Range");
            EXPECT_EQ(box.buttons, row.buttons);
            EXPECT_EQ(box.icon, row.icon);
            // Enter presses the first button; only a read past the end
            // (which a retry cannot mend) defaults to Cancel.
            EXPECT_EQ(box.defaultButton, row.number == 62 ? 2 : 1);
            if (*row.advice) {
                // Layouts A and B: the description on the first line, then the advice.
                std::string sep = box.text.find(std::string("Something broke") + CRLF + CRLF) == 0 ? "\r\n\r\n" : "\r\n";
                EXPECT_EQ(box.text.rfind("Something broke" + sep + row.advice, 0), 0u) << box.text;
            } else {
                EXPECT_EQ(box.text.find("Something broke"), std::string::npos);
            }
        }
    }
}

TEST_F(HandlerTest, MessageLayouts) {
    struct Case {
        int number;
        std::string expected;
    };
    const std::string E = "Bad";
    const Case cases[] = {
        // A: a blank line before the advice lines.
        {5, E + CRLF + CRLF + "This error could be caused by many things." + CRLF +
                "Ignoring it may cause further errors elsewhere."},
        // B: headline on the next line, a blank line, then the rest.
        {28663, E + CRLF + "A default printer does not exist." + CRLF + CRLF +
                    "Set a default printer using Control Panel."},
        // B with a headline alone.
        {32755, E + CRLF + "Cancel was pressed in a common dialogue."},
        // C: the comms text instead of the description.
        {8005, std::string("Port already open") + CRLF + "Check the comms settings and try again."},
        {8017, std::string(CRLF) + "Check the comms settings and try again."},
        {8004, "Property is read only at runtime"},
        {999, E + CRLF + CRLF + "An unexpected error has occurred."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ui.pushAnswer(c.number == 8005 || c.number == 8017 ? vbAbort : c.number == 8004 || c.number == 5 ? vbCancel : vbOK);
        HandleError(RuntimeError(c.number, E), "x");
        EXPECT_EQ(ui.boxes().back().text, c.expected);
    }
}

// An error the program raises by its number (a list told to select an entry
// it does not have, a print cancelled part way) shows the run time's own
// words for it: they carry no number, so a general text would leave the user
// nothing to go by.
TEST_F(HandlerTest, RaisedErrorsShowTheRunTimesWordsForTheirNumber) {
    struct Case {
        int number;
        int press;
        std::string expected;
    };
    const Case cases[] = {
        {380, vbOK, std::string("Invalid property value") + CRLF + CRLF + "Internal error.  Application will continue."},
        {381, vbOK,
         std::string("Invalid property array index") + CRLF + CRLF + "Internal error.  Application will continue."},
        {18, vbOK, std::string("User interrupt occurred") + CRLF + CRLF + "An unexpected error has occurred."},
        {14, vbCancel,
         std::string("Out of string space") + CRLF + CRLF +
             "The amount of text that can can be handled has been exceeded."},
        {17, vbOK, std::string("Can't perform requested operation") + CRLF + CRLF + "A program error has occurred."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ui.pushAnswer(c.press);
        try {
            raiseError(c.number, "ItemList");
        } catch (const RuntimeError& e) {
            EXPECT_EQ(HandleError(e, "Printer Set-up"), 2);
        }
        ASSERT_FALSE(ui.boxes().empty());
        EXPECT_EQ(ui.boxes().back().text, c.expected);
        EXPECT_EQ(ui.boxes().back().title, "Error in Printer Set-up");
    }
}

TEST_F(HandlerTest, TitleNumberPrefixAndLine) {
    ui.pushAnswer(vbOK);
    HandleError(RuntimeError(999, "Application-defined or object-defined error"), "");
    EXPECT_EQ(ui.boxes().back().title, "Error in unidentified routine.");
    EXPECT_EQ(ui.boxes().back().text.find("Application-defined"), 0u);  // no number in front

    ui.pushAnswer(vbOK);
    HandleError(RuntimeError(33000, "user-defined error"), "Load", 120);
    EXPECT_EQ(ui.boxes().back().text.rfind("[33000]  user-defined error on line number 120. \r\n\r\n", 0), 0u);

    ui.pushAnswer(vbOK);
    HandleError(RuntimeError(-2147194455, "Unexpected registry failure"), "Load");
    EXPECT_EQ(ui.boxes().back().text.rfind("[-2147194455]  Unexpected registry failure\r\n", 0), 0u);
}

TEST_F(HandlerTest, ExpectedErrorIsRecordedSilentlyOnce) {
    gExpectError = true;
    gExpectedErrorLine = 77;
    EXPECT_EQ(HandleError(RuntimeError(33000, "Expected"), "Finding Node", 42), 1);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_FALSE(gExpectError);
    EXPECT_EQ(gExpectedErrorLine, 42);
    EXPECT_EQ(gExpectedErrorRoutine, "Finding Node");

    // The flag is clear now: the next 33000 is an ordinary error.
    ui.pushAnswer(vbOK);
    EXPECT_EQ(HandleError(RuntimeError(33000, "Expected"), "Finding Node"), 2);
    EXPECT_EQ(ui.boxes().back().text, std::string("Expected") + CRLF + CRLF + "An unexpected error has occurred.");
    EXPECT_EQ(gExpectedErrorLine, 0);  // every error resets it
    EXPECT_EQ(gExpectedErrorRoutine, "Finding Node");

    // An expected error on the first line records that line too.
    gExpectError = true;
    EXPECT_EQ(HandleError(RuntimeError(33000, "Expected"), "Finding Node", 1), 1);
    EXPECT_EQ(gExpectedErrorLine, 1);

    // Another number leaves the flag set.
    gExpectError = true;
    ui.pushAnswer(vbOK);
    HandleError(RuntimeError(9, "Subscript out of range"), "x");
    EXPECT_TRUE(gExpectError);
}

TEST_F(HandlerTest, NoPendingErrorShowsNothingAndLeaves) {
    EXPECT_EQ(HandleError(RuntimeError(0, ""), "x"), kNoPendingError);
    EXPECT_EQ(ui.beeps(), 0);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(toErrorAnswer(kNoPendingError), ErrorAnswer::Leave);
}

TEST_F(HandlerTest, FileQuestions) {
    struct Case {
        int number;
        const char* message;
        MsgButtons buttons;
    };
    const Case cases[] = {
        {52, "Illegal filename.", B::OKCancel},
        {64, "Illegal filename.", B::OKCancel},
        {53, "File does not exist.", B::RetryCancel},
        {54, "Cannot open file for type of access specified.", B::OKCancel},
        {55, "File already open.", B::OKCancel},
        {57, "Internal disc error.", B::RetryCancel},
        {61, "Disc is full.", B::OKCancel},
        {62, "Attempt made to read past end of file.", B::OKCancel},
        {68, "Device unavailable.", B::RetryCancel},
        {71, "Drive not ready: insert disc in drive and close door.", B::RetryCancel},
        {75, "File access error (possibly a network error).", B::RetryCancel},
        {76, "Path does not exist.", B::OKCancel},
        {8002, "Selected Communications Port not available.", B::RetryCancel},
        {8012, "Unable to open Selected Communications Port", B::RetryCancel},
        {8014, "Unable to open Selected Communications Port", B::RetryCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        RuntimeError e(c.number, errorDescription(c.number));
        int first = c.buttons == B::OKCancel ? vbOK : vbRetry;
        ui.pushAnswer(first);
        EXPECT_EQ(FileErrorMessage(e, "/jobs/a.pvx", "Read Banner File"), 0);
        ui.pushAnswer(vbCancel);
        EXPECT_EQ(FileErrorMessage(e, "/jobs/a.pvx", "Read Banner File"), 2);
        const UiEvent box = ui.boxes().back();
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.title, "Read Banner File: File Error in /jobs/a.pvx");
        EXPECT_EQ(box.buttons, c.buttons);
        EXPECT_EQ(box.icon, MsgIcon::Question);
    }
    EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(HandlerTest, FileQuestionTitlesDiscHintAndFallBack) {
    ui.pushAnswer(vbRetry);
    EXPECT_EQ(FileErrorMessage(RuntimeError(53, "File not found"), "A:\\JOB.PVX", ""), 0);
    EXPECT_EQ(ui.boxes().back().text, "File does not exist.\r\nThere may be a problem with the disc you are using.");
    EXPECT_EQ(ui.boxes().back().title, "File Error in A:\\JOB.PVX");

    ui.pushAnswer(vbOK);
    FileErrorMessage(RuntimeError(55, "File already open"), "", "");
    EXPECT_EQ(ui.boxes().back().title, "Unidentified File Error");

    // Any other number is HandleError's box, with its beep and answers.
    ui.pushAnswer(vbOK);
    EXPECT_EQ(FileErrorMessage(RuntimeError(5, "Invalid procedure call or argument"), "a.txt", "Saving"), 0);
    EXPECT_EQ(ui.boxes().back().title, "Error in Saving");
    EXPECT_EQ(ui.boxes().back().buttons, B::OKCancel);
    EXPECT_EQ(ui.beeps(), 1);
}

TEST(CommErrorText, KnownNumbersOnly) {
    EXPECT_EQ(CommErrorText(8000), "Operation not valid while the port is opened");
    EXPECT_EQ(CommErrorText(8007), "The Device 's baud rate is unsupported");
    EXPECT_EQ(CommErrorText(8020), "Error reading comm device");
    EXPECT_EQ(CommErrorText(8017), "");
    EXPECT_EQ(CommErrorText(7999), "");
}

TEST_F(HandlerTest, TrapRetriesSkipsAndLeavesOnTheBoxAnswers) {
    int tries = 0;
    ErrorTrap trap(HandlerFor("Saving"));
    ui.pushAnswer(vbOK);  // error 6: OK runs the step again
    trap.step([&] {
        if (++tries == 1) raiseError(err::Overflow);
    });
    EXPECT_EQ(tries, 2);
    EXPECT_TRUE(trap.completed());
    ui.pushAnswer(vbIgnore);  // error 11: Ignore goes on, the step's work undone
    trap.step([] { raiseError(err::DivisionByZero); });
    EXPECT_FALSE(trap.left());
    EXPECT_FALSE(trap.completed());
    ui.pushAnswer(vbAbort);
    EXPECT_FALSE(trap.step([] { raiseError(err::DivisionByZero); }));
    EXPECT_TRUE(trap.left());

    ErrorTrap fileTrap(FileHandlerFor("/a/b.txt", "Reading"));
    ui.pushAnswer(vbCancel);
    fileTrap.step([] { raiseError(err::FileNotFound); });
    EXPECT_TRUE(fileTrap.left());
    EXPECT_EQ(ui.boxes().back().title, "Reading: File Error in /a/b.txt");
}

// A triangle file that ends early raises "Input past end of file" at every
// try. Answered with Enter, its box must end the read, not repeat it: one box,
// whether the message comes from the general handler or the file question.
TEST(ReadPastTheEnd, EnterCancelsInsteadOfRetrying) {
    struct Case {
        const char* name;
        ErrorTrap::Handler handler;
    } cases[] = {{"general", HandlerFor("Reading Triangles")},
                 {"file", FileHandlerFor("/jobs/Depot/ground.tri", "Reading Triangles")}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessUi enter(false);  // every box answered by its default button
        UiOverride guard{enter};
        int tries = 0;
        ErrorTrap trap(c.handler);
        trap.step([&] {
            // Bounded, so that a box that retries shows its count instead of
            // running for ever.
            if (++tries <= 20) raiseError(err::InputPastEnd);
        });
        EXPECT_EQ(tries, 1);
        EXPECT_EQ(enter.boxes().size(), 1u);
        EXPECT_TRUE(trap.left());
        ASSERT_FALSE(enter.boxes().empty());
        EXPECT_EQ(enter.boxes()[0].number, vbCancel);
    }
}

}  // namespace
}  // namespace fluvanta
