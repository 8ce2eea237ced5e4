#pragma once
// Everything that asks or tells the user goes through one service: message
// boxes, input boxes, the beep, the busy (hourglass) pointer, status text,
// progress with an optional Cancel, and file and folder choices.
//
// Texts are Windows-1252 bytes, as everywhere in the program's logic; the Qt
// implementation converts at its edge.
//
// The process has one current service, ui(). Until the program installs its
// Qt service (or a test installs a ScriptedUi), it is a HeadlessUi that never
// waits: it answers every box with its default button and remembers it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

// ---- message box styles and answers, as MsgBox takes and gives them -------

// Buttons (low four bits of a style).
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
// Icons.
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
// Default button.
constexpr int vbDefaultButton1 = 0;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;
// Answers: the button pressed.
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };

// One message box. Build it from a MsgBox style (`vbYesNo + vbQuestion`) or
// field by field.
struct MessageBoxRequest {
    std::string prompt;
    std::string title;  // "" = the program's name
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1;  // 1, 2 or 3; a number past the last button means the first

    static MessageBoxRequest fromStyle(std::string prompt, int style, std::string title = {});
    int style() const;
    // The answers of the buttons in the order they stand (vbYes, vbNo, ...).
    std::vector<int> answers() const;
    // The answer of the default button.
    int defaultAnswer() const;
    // The answer that Escape or closing the box gives: Cancel where there is
    // one, No for Yes-No, OK for OK alone, Abort for Abort-Retry-Ignore.
    int escapeAnswer() const;
};

// A box with buttons of the caller's captions ("&Continue", "&No Banner",
// "Cancel"); the answer is the index (from 0) of the button pressed.
struct ButtonBoxRequest {
    std::string title;
    std::string prompt;
    std::vector<std::string> captions;  // "&" marks the access key
    int defaultIndex = 0;
    int cancelIndex = -1;  // the button Escape presses; -1 for none
};

struct InputBoxRequest {
    std::string prompt;
    std::string title;
    std::string defaultText;
};

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    std::string title;
    // Windows form: "Text (*.txt)|*.txt|All (*.*)|*.*" (pairs of description
    // and ";"-separated patterns). Patterns match without regard to case.
    std::string filter;
    int filterIndex = 1;  // 1-based, as the common dialog counts
    std::string initialFolder;
    std::string fileName;        // proposed name (Save) or preselected file
    std::string defaultExt;      // without the dot; added when the name has none
    bool overwritePrompt = true; // Save: ask before replacing a file
    bool fileMustExist = true;   // Open: only existing files
};

struct FolderDialogRequest {
    std::string title;
    std::string initialFolder;
};

// One description-and-patterns pair of a Windows filter text.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;  // "*.txt", "*.*"
};
// Splits "A|*.a;*.b|B|*.c" into its pairs; a missing last pattern list gives
// "*" (everything). Blanks around patterns are dropped.
std::vector<FileFilter> parseFileFilter(std::string_view filter);

class UiService {
public:
    virtual ~UiService() = default;

    // The button pressed (vbOK ... vbNo).
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    int msgBox(std::string prompt, int style = vbOKOnly, std::string title = {}) {
        return messageBox(MessageBoxRequest::fromStyle(std::move(prompt), style, std::move(title)));
    }
    // The index of the button pressed.
    virtual int buttonBox(const ButtonBoxRequest& request) = 0;
    // The text typed; "" on Cancel.
    virtual std::string inputBox(const InputBoxRequest& request) = 0;
    std::string inputBox(std::string prompt, std::string title = {}, std::string defaultText = {}) {
        return inputBox(InputBoxRequest{std::move(prompt), std::move(title), std::move(defaultText)});
    }
    // The full path chosen; "" on Cancel.
    virtual std::string chooseFile(const FileDialogRequest& request) = 0;
    // The folder chosen, without a final separator; "" on Cancel.
    virtual std::string chooseFolder(const FolderDialogRequest& request) = 0;

    virtual void beep() = 0;

    // Status bar text; `panel` "" is the main message area, other names are
    // the window's own panels ("ndf", "selectedNodes", ...).
    virtual void setStatusText(const std::string& text, const std::string& panel = {}) = 0;

    // Busy pointer: shown while the depth is above 0. Use BusyCursor.
    void pushBusy();
    void popBusy();
    int busyDepth() const { return busyDepth_; }

    // Progress of a long operation; use ProgressScope. updateProgress returns
    // true when the user has asked to cancel (only when cancellable).
    virtual void beginProgress(const std::string& text, bool cancellable) = 0;
    virtual bool updateProgress(const std::string& text, int percent) = 0;  // percent -1: unknown
    virtual void endProgress() = 0;

protected:
    // Called when the busy pointer should appear (true) or go (false).
    virtual void showBusy(bool busy) = 0;

private:
    int busyDepth_ = 0;
};

// The current service.
UiService& ui();
// Installs a service (not owned; null returns to the headless default) and
// returns the one installed before (null for the default).
UiService* setUi(UiService* service);
// The headless default, used while none is installed (a HeadlessUi, defined
// with its class in RecordingUi.cpp).
UiService& headlessUi();

// Installs a service for the life of the guard.
class UiOverride {
public:
    explicit UiOverride(UiService& service) : previous_(setUi(&service)) {}
    ~UiOverride() { setUi(previous_); }
    UiOverride(const UiOverride&) = delete;
    UiOverride& operator=(const UiOverride&) = delete;

private:
    UiService* previous_;
};

// The hourglass while the guard lives (nestable). release() ends it early,
// where a procedure restores the pointer before showing a box.
class BusyCursor {
public:
    BusyCursor() : service_(&ui()) { service_->pushBusy(); }
    ~BusyCursor() { release(); }
    void release() {
        if (service_) service_->popBusy();
        service_ = nullptr;
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    UiService* service_;
};

// A progress display while the guard lives.
class ProgressScope {
public:
    explicit ProgressScope(std::string text, bool cancellable = false);
    ~ProgressScope();
    // Shows the text and percentage (0..100, -1 unknown); true once the user
    // has asked to cancel.
    bool update(int percent);
    bool update(const std::string& text, int percent);
    bool cancelled() const { return cancelled_; }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    UiService* service_;
    std::string text_;
    bool cancelled_ = false;
};

}  // namespace fluvanta
