#pragma once
// User-interface services that no person sees:
//
// HeadlessUi  the default service: never waits. A message box answers its
//             default button, a button box its default index, an input box
//             its default text (as Enter would), a file or folder choice is
//             cancelled (""). Every box is remembered (the last few thousand
//             events) and written to stderr.
//
// ScriptedUi  for tests: answers from a queue the test fills beforehand
//             (pushAnswer(vbYes), pushText("P1"), pushFile("/tmp/a.pvx")),
//             remembers every box, beep, status and progress for assertions,
//             and throws ScriptedUiError when a box is shown with no answer
//             queued, or with an answer that box cannot give (vbYes to an OK
//             box, a text to a message box) - a test never waits for a person.
#include "platform/ui/UiService.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace fluvanta {

// One thing shown to, or asked of, the user.
struct UiEvent {
    enum class Kind { MessageBox, ButtonBox, InputBox, FileOpen, FileSave, Folder, Beep, Status,
                      ProgressBegin, ProgressUpdate, ProgressEnd };
    Kind kind = Kind::MessageBox;
    std::string title;
    std::string text;     // prompt, status or progress text
    MsgButtons buttons = MsgButtons::OK;  // message boxes
    MsgIcon icon = MsgIcon::None;         // message boxes
    int defaultButton = 0;  // message box: 1..3; button box: index
    std::vector<std::string> captions;    // button box
    std::string detail;   // input box default text, file filter, status panel, start folder
    int number = 0;       // answer given (button or index), or progress percent
    std::string answerText;  // input box / file / folder answer
};

// Remembers events; shared by the two services below.
class RecordingUi : public UiService {
public:
    const std::vector<UiEvent>& events() const { return events_; }
    // Only the boxes and choices (message, button, input, file, folder).
    std::vector<UiEvent> boxes() const;
    int beeps() const;
    // The last text shown on a status panel ("" = main area).
    std::string statusText(const std::string& panel = {}) const;
    bool busy() const { return busyDepth() > 0; }
    void clearEvents() { events_.clear(); }

    void beep() override;
    void setStatusText(const std::string& text, const std::string& panel = {}) override;
    void beginProgress(const std::string& text, bool cancellable) override;
    bool updateProgress(const std::string& text, int percent) override;
    void endProgress() override;

protected:
    void showBusy(bool) override {}
    UiEvent& record(UiEvent e);
    std::vector<UiEvent> events_;
    std::size_t maxEvents_ = 0;  // 0 keeps all; else the oldest half goes when full
    bool progressCancellable_ = false;
};

class HeadlessUi : public RecordingUi {
public:
    // `echo` writes each box to stderr.
    // Keeps the last few thousand events, so a long run does not grow without end.
    explicit HeadlessUi(bool echo = true) : echo_(echo) { maxEvents_ = 4096; }
    int messageBox(const MessageBoxRequest& request) override;
    int buttonBox(const ButtonBoxRequest& request) override;
    std::string inputBox(const InputBoxRequest& request) override;
    using UiService::inputBox;
    std::string chooseFile(const FileDialogRequest& request) override;
    std::string chooseFolder(const FolderDialogRequest& request) override;

private:
    void echo(const UiEvent& e) const;
    bool echo_;
};

class ScriptedUiError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ScriptedUi : public RecordingUi {
public:
    // A button for the next message box (vbYes ...) or an index for the next
    // button box.
    void pushAnswer(int button);
    // A text for the next input box, or a path for the next file or folder
    // choice ("" = Cancel).
    void pushText(std::string text);
    void pushFile(std::string path) { pushText(std::move(path)); }
    // Each progress display from now on reports Cancel at its n-th update
    // (1-based; 0 = never).
    void cancelProgressAt(int update) { cancelAtUpdate_ = update; }

    std::size_t pending() const { return answers_.size(); }

    int messageBox(const MessageBoxRequest& request) override;
    int buttonBox(const ButtonBoxRequest& request) override;
    std::string inputBox(const InputBoxRequest& request) override;
    using UiService::inputBox;
    std::string chooseFile(const FileDialogRequest& request) override;
    std::string chooseFolder(const FolderDialogRequest& request) override;
    void beginProgress(const std::string& text, bool cancellable) override;
    bool updateProgress(const std::string& text, int percent) override;

private:
    using Answer = std::variant<int, std::string>;
    Answer next(const UiEvent& shown);
    std::string nextText(UiEvent& e);
    std::deque<Answer> answers_;
    int cancelAtUpdate_ = 0;
    int updates_ = 0;
};

}  // namespace fluvanta
