#include "common/ErrorHandler.h"

#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace fluvanta {

void ResetErrorHandlerState() {
    gExpectError = false;
    gExpectedErrorLine = 0;
    gExpectedErrorRoutine.clear();
}

namespace {

constexpr const char* kCrLf = "\r\n";

// How the advice lines join the error text.
enum class Layout {
    A,  // E, a blank line, the advice lines
    B,  // E, a line break, the headline, a blank line, the other lines
    C,  // the comms error text, a line break, the advice lines (E not shown)
};

struct Range {
    int from;
    int to;
};

struct AdviceRow {
    std::vector<Range> numbers;
    MsgButtons buttons;
    MsgIcon icon;
    int okGives;  // the answer of OK where the box has one
    Layout layout;
    std::vector<const char*> advice;
    int defaultButton = 1;  // the button Enter presses
};

Range one(int n) { return {n, n}; }

const std::vector<AdviceRow>& adviceTable() {
    using B = MsgButtons;
    using I = MsgIcon;
    constexpr I Stop = I::Critical;
    constexpr I Excl = I::Exclamation;
    static const std::vector<AdviceRow> rows = {
        {{one(3), one(9), one(10), one(13), one(16), one(17), one(19), one(20), one(28), one(35), one(51),
          one(52), one(54), one(55), one(59), one(63), one(67), one(382), one(383), one(386), one(387),
          one(388), {420, 425}, one(31659)},
         B::OK, Stop, 2, Layout::A, {"A program error has occurred."}},
        {{one(30004), one(30005)}, B::OK, Excl, 2, Layout::A, {"A program error has occurred."}},
        {{one(5)}, B::OKCancel, Excl, 0, Layout::A,
         {"This error could be caused by many things.", "Ignoring it may cause further errors elsewhere."}},
        {{one(6)}, B::OKCancel, Excl, 0, Layout::A, {"Attempting to continue with operation."}},
        {{one(7)}, B::AbortRetryIgnore, Excl, 2, Layout::A,
         {"Try to free up memory or resources before retrying.", "Close other applications if possible."}},
        {{one(11)}, B::AbortRetryIgnore, Excl, 2, Layout::A,
         {"A calculation involving a division by zero has occurred.", "Check your data for possible reasons."}},
        {{one(14)}, B::OKCancel, Excl, 0, Layout::A,
         {"The amount of text that can can be handled has been exceeded."}},
        {{one(48), one(53)}, B::AbortRetryIgnore, Excl, 2, Layout::A,
         {"Check that the file exists and that the path is correct.",
          "You may be able to track it down with Windows Explorer", "Search command."}},
        {{one(57)}, B::RetryCancel, Excl, 2, Layout::A, {"Check that the device is connected and set up properly."}},
        {{one(58)}, B::AbortRetryIgnore, Excl, 2, Layout::A, {"Change the destination name of the file."}},
        {{one(61)}, B::RetryCancel, Excl, 2, Layout::A,
         {"Your hard drive has run out of space.  Delete", "some files before retrying or use a different drive."}},
        // A read past the end fails again on a retry, so Enter cancels.
        {{one(62)}, B::RetryCancel, Excl, 2, Layout::A, {"File is not in the expected format."}, 2},
        {{one(64)}, B::RetryCancel, Excl, 2, Layout::A, {"File name contains invalid characters."}},
        {{one(68)}, B::RetryCancel, Excl, 2, Layout::A,
         {"Windows can't access this device.  Check that", "it is connected and set up properly."}},
        {{one(70)}, B::RetryCancel, Excl, 2, Layout::A,
         {"This drive or file has been write-protected.", "Remove protection before retrying."}},
        {{one(71)}, B::RetryCancel, Excl, 2, Layout::A,
         {"The floppy drive is not ready.  Make sure that it contains", "a disk and the door has been closed."}},
        {{one(74)}, B::RetryCancel, Excl, 2, Layout::A, {"Use the drives box to select the new drive."}},
        {{one(75), one(76)}, B::RetryCancel, Excl, 2, Layout::A,
         {"The path/file name specified either does not exist", "or is being used inappropriately."}},
        {{{280, 297}}, B::OK, Stop, 2, Layout::A, {"Unexpected error in dynamic data link.  Operation will fail."}},
        {{one(320)}, B::OKCancel, Excl, 0, Layout::A, {"Enter a new file name."}},
        {{one(321)}, B::OK, Excl, 2, Layout::A, {"You may retry using a different format."}},
        {{one(340), one(341), one(343), one(344)}, B::OK, Stop, 2, Layout::A,
         {"Internal error accessing control array.  Operation will fail."}},
        {{one(342), one(345)}, B::OK, Stop, 2, Layout::A, {"Unable to create new item.  Application will continue."}},
        {{one(360)}, B::OK, Excl, 2, Layout::A, {"Application will continue."}},
        {{one(361), one(362)}, B::OK, Excl, 2, Layout::A,
         {"Attempt to load/unload object failed.  Application will continue."}},
        {{one(363)}, B::OK, Stop, 2, Layout::A,
         {"This file must be present in your Windows system folder.",
          "This application will terminate.  Other applications using the same",
          "control will also fail.  Use a file manager to attempt to recover the", "file into your system directory."}},
        {{one(364)}, B::OK, Excl, 2, Layout::A, {"Attempt to show object failed as object unloaded itself."}},
        {{one(380), one(381), one(385)}, B::OK, Excl, 2, Layout::A, {"Internal error.  Application will continue."}},
        {{one(384)}, B::OKCancel, Excl, 0, Layout::A,
         {"Use the Restore command from the System menu or", "press the restore button at the top right."}},
        {{one(400)}, B::OK, Excl, 2, Layout::A, {"Click anywhere on the form to bring it to the front."}},
        {{one(401), one(402)}, B::OKCancel, Excl, 0, Layout::A, {"Close topmost form and repeat operation."}},
        {{one(430), one(431)}, B::OK, Excl, 2, Layout::A, {"Click on a form or control to make it active."}},
        {{one(460), one(461)}, B::OK, Excl, 2, Layout::A, {"Clipboard operation failed.  Application will continue."}},
        {{one(480), one(481)}, B::OKCancel, Excl, 0, Layout::A, {"Unable to carry out graphical operation."}},
        {{one(482)}, B::AbortRetryIgnore, Excl, 2, Layout::A,
         {"An error has occurred which prevents printing.", "Try checking the following possible causes:",
          "* No printer selected from Control Panel.", "* Printer off line, jammed or out of paper.",
          "* Graphic data sent to text-only printer."}},
        {{one(520), one(521)}, B::RetryCancel, Excl, 2, Layout::A,
         {"It is likely that the Clipboard has been locked by",
          "another application.  Closing the other application may",
          "clear the problem, as may clearing the Clipboard using Windows'", "Clipboard Viewer utility."}},
        {{one(30000), one(30001)}, B::OK, Excl, 2, Layout::A,
         {"Fixed rows may not be inserted or deleted.  Application will continue."}},
        {{one(30002), one(30009), one(30010)}, B::OK, Excl, 2, Layout::A,
         {"First row/column is zero; check number of rows/columns in grid."}},
        {{one(30003)}, B::OK, Excl, 2, Layout::A, {"AddItem operation failed.  Application will continue."}},
        {{one(30008)}, B::OK, Excl, 2, Layout::A, {"Graphics operation failed."}},
        {{one(30011)}, B::OK, Stop, 2, Layout::A,
         {"Internal Windows error.  Close Windows and try again. Save your work first!"}},
        {{one(30013), one(30014)}, B::OK, Excl, 2, Layout::A,
         {"Operation to set row height or column width failed.  Application will continue."}},
        {{one(30015)}, B::OK, Excl, 2, Layout::A, {"Grid must contain at least one row."}},
        {{one(31645), one(31647), one(31648), one(31656), one(31657), one(31658), one(31660)}, B::OK, Excl, 2,
         Layout::A, {"Cannot complete operation on child window.  Application will continue."}},
        {{one(31646), {31649, 31655}}, B::OK, Excl, 2, Layout::A,
         {"Child window property set to illegal value.  Application will continue."}},
        {{one(28665), one(32765)}, B::OK, Stop, 2, Layout::B,
         {"Common dialogue failed during initialisation.", "Try closing other applications to free up memory."}},
        {{one(20478), one(28661), one(28662), one(28666), one(28667), one(28668), one(28670), one(28671),
          one(32751), one(32752), {32757, 32761}},
         B::OK, Stop, 2, Layout::B,
         {"Internal Windows error loading common dialogue.", "Try closing other applications to free up memory."}},
        {{one(32755)}, B::OK, Excl, 2, Layout::B, {"Cancel was pressed in a common dialogue."}},
        {{one(28669)}, B::OK, Stop, 2, Layout::B,
         {"Common dialogue was unable to parse [device] strings in WIN.INI.",
          "The initialisation file WIN.INI contains Windows' setup information,",
          "including information about printers.  Reset the printer(s) from Control Panel,",
          "or examine WIN.INI with a text editor to see if has become corrupt.",
          "Before attempting to alter WIN.INI, read the Write file WININI.WRI",
          "supplied with Windows, and ensure you have a backup."}},
        {{one(28664)}, B::OK, Stop, 2, Layout::B,
         {"No printer device drivers were found.", "Reset the printer(s) from Control Panel, or examine the Windows",
          "initialisation file WIN.INI with a text editor to see if has become corrupt.",
          "Before attempting to alter WIN.INI, read the Write file WININI.WRI",
          "supplied with Windows, and ensure you have a backup."}},
        {{one(28663)}, B::OK, Stop, 2, Layout::B,
         {"A default printer does not exist.", "Set a default printer using Control Panel."}},
        {{one(28660)}, B::OK, Stop, 2, Layout::B,
         {"Printer not found.", "Your WIN.INI initialisation file does not contain an",
          "entry for the printer you requested.  Use Windows Setup to",
          "let Windows know about this printer.  If your printer came",
          "with its own Windows drivers, make sure you have these to hand."}},
        {{one(24574)}, B::OK, Stop, 2, Layout::B,
         {"No fonts exist.", "Use another Windows application such as Write to check whether",
          "fonts are still present.  If not, you may need to reinstall Windows.",
          "If fonts are present but not recognised by Kyr, please contact Kyr."}},
        {{one(20477)}, B::OKCancel, Stop, 2, Layout::B,
         {"Invalid filename.", "Enter a new filename.  Check your MS-DOS or Windows documentation",
          "if you are not sure what constitutes a valid filename."}},
        {{{8000, 8002}, {8005, 8020}}, B::AbortRetryIgnore, Excl, 2, Layout::C,
         {"Check the comms settings and try again."}},
        {{one(8003), one(8004)}, B::OKCancel, Stop, 2, Layout::C, {}},
    };
    return rows;
}

const AdviceRow& adviceFor(int number) {
    static const AdviceRow unexpected{{}, MsgButtons::OK, MsgIcon::Critical, 2, Layout::A,
                                      {"An unexpected error has occurred."}};
    for (const AdviceRow& row : adviceTable())
        for (const Range& r : row.numbers)
            if (number >= r.from && number <= r.to) return row;
    return unexpected;
}

std::string joinLines(const std::vector<const char*>& lines, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (i > from) out += kCrLf;
        out += lines[i];
    }
    return out;
}

std::string errorText(const RuntimeError& error, long line) {
    std::string e = error.description();
    if (InStr(1, e, "Unexpected", true) > 0 || InStr(1, e, "User-defined", true) > 0)
        e = "[" + Format(error.number(), "#####") + "]  " + e;
    if (line != 0) e += " on line number " + std::to_string(line) + ". ";
    return e;
}

std::string messageFor(const AdviceRow& row, const RuntimeError& error, long line) {
    switch (row.layout) {
        case Layout::A:
            return errorText(error, line) + kCrLf + kCrLf + joinLines(row.advice, 0);
        case Layout::B: {
            std::string m = errorText(error, line) + kCrLf + row.advice.front();
            if (row.advice.size() > 1) m += std::string(kCrLf) + kCrLf + joinLines(row.advice, 1);
            return m;
        }
        case Layout::C: {
            std::string m = CommErrorText(error.number());
            if (!row.advice.empty()) m += kCrLf + joinLines(row.advice, 0);
            return m;
        }
    }
    return {};
}

}  // namespace

int HandleError(const RuntimeError& error, std::string_view context, long line) {
    if (error.number() == 0) return kNoPendingError;
    ui().beep();
    gExpectedErrorLine = 0;
    if (gExpectError && error.number() == kExpectedErrorNumber) {
        if (line != 0) gExpectedErrorLine = line;
        gExpectedErrorRoutine = std::string(context);
        gExpectError = false;
        return 1;
    }

    const AdviceRow& row = adviceFor(error.number());
    MessageBoxRequest box;
    box.title = context.empty() ? std::string("Error in unidentified routine.") : "Error in " + std::string(context);
    box.prompt = messageFor(row, error, line);
    box.buttons = row.buttons;
    box.icon = row.icon;
    box.defaultButton = row.defaultButton;
    switch (ui().messageBox(box)) {
        case vbOK: return row.okGives;
        case vbRetry: return 0;
        case vbIgnore: return 1;
        default: return 2;  // Cancel, Abort, or a box closed some other way
    }
}

int FileErrorMessage(const RuntimeError& error, std::string_view fileName, std::string_view context) {
    struct Question {
        std::initializer_list<int> numbers;
        const char* message;
        MsgButtons buttons;
        int defaultButton = 1;
    };
    static const Question questions[] = {
        {{52, 64}, "Illegal filename.", MsgButtons::OKCancel},
        {{53}, "File does not exist.", MsgButtons::RetryCancel},
        {{54}, "Cannot open file for type of access specified.", MsgButtons::OKCancel},
        {{55}, "File already open.", MsgButtons::OKCancel},
        {{57}, "Internal disc error.", MsgButtons::RetryCancel},
        {{61}, "Disc is full.", MsgButtons::OKCancel},
        {{62}, "Attempt made to read past end of file.", MsgButtons::OKCancel, 2},
        {{68}, "Device unavailable.", MsgButtons::RetryCancel},
        {{71}, "Drive not ready: insert disc in drive and close door.", MsgButtons::RetryCancel},
        {{75}, "File access error (possibly a network error).", MsgButtons::RetryCancel},
        {{76}, "Path does not exist.", MsgButtons::OKCancel},
        {{8002}, "Selected Communications Port not available.", MsgButtons::RetryCancel},
        {{8012, 8014}, "Unable to open Selected Communications Port", MsgButtons::RetryCancel},
    };
    const Question* found = nullptr;
    for (const Question& q : questions)
        for (int n : q.numbers)
            if (n == error.number()) found = &q;
    if (!found) return HandleError(error, context);

    MessageBoxRequest box;
    box.prompt = found->message;
    if (EqualsNoCase(Left(fileName, 2), "a:")) box.prompt += std::string(kCrLf) + "There may be a problem with the disc you are using.";
    if (!context.empty()) box.title = std::string(context) + ": ";
    box.title += fileName.empty() ? std::string("Unidentified File Error") : "File Error in " + std::string(fileName);
    box.buttons = found->buttons;
    box.defaultButton = found->defaultButton;
    box.icon = MsgIcon::Question;
    switch (ui().messageBox(box)) {
        case vbOK:
        case vbRetry: return 0;
        case vbIgnore: return 1;
        case vbCancel:
        case vbAbort: return 2;
        default: return 3;
    }
}

std::string CommErrorText(int number) {
    switch (number) {
        case 8000: return "Operation not valid while the port is opened";
        case 8001: return "Timeout value must be greater than zero";
        case 8002: return "Invalid Port Number";
        case 8003: return "Property available only at run time";
        case 8004: return "Property is read only at runtime";
        case 8005: return "Port already open";
        case 8006: return "The device identifier is invalid or unsupported";
        case 8007: return "The Device 's baud rate is unsupported";
        case 8008: return "The specified byte size is invalid";
        case 8009: return "The default parameters are in error";
        case 8010: return "The hardware is not available (locked by another device)";
        case 8011: return "The function cannot allocate the queues";
        case 8012: return "The device is not open";
        case 8013: return "The device is already open";
        case 8014: return "Could not enable comm notification";
        case 8015: return "Could not set comm state";
        case 8016: return "Could not set comm event mask";
        case 8018: return "Operation valid only when the port is open";
        case 8019: return "Device busy";
        case 8020: return "Error reading comm device";
        default: return {};
    }
}

ErrorTrap::Handler HandlerFor(std::string context) {
    return [context = std::move(context)](const RuntimeError& e) { return HandleError(e, context); };
}

ErrorTrap::Handler FileHandlerFor(std::string fileName, std::string context) {
    return [fileName = std::move(fileName), context = std::move(context)](const RuntimeError& e) {
        return FileErrorMessage(e, fileName, context);
    };
}

}  // namespace fluvanta
