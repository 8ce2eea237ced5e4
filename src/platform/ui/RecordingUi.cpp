#include "platform/ui/RecordingUi.h"

#include <algorithm>
#include <cstdio>

namespace fluvanta {

namespace {

const char* kindName(UiEvent::Kind k) {
    switch (k) {
    case UiEvent::Kind::MessageBox: return "message box";
    case UiEvent::Kind::ButtonBox: return "button box";
    case UiEvent::Kind::InputBox: return "input box";
    case UiEvent::Kind::FileOpen: return "file open choice";
    case UiEvent::Kind::FileSave: return "file save choice";
    case UiEvent::Kind::Folder: return "folder choice";
    default: return "event";
    }
}

bool isBox(UiEvent::Kind k) {
    return k == UiEvent::Kind::MessageBox || k == UiEvent::Kind::ButtonBox ||
           k == UiEvent::Kind::InputBox || k == UiEvent::Kind::FileOpen ||
           k == UiEvent::Kind::FileSave || k == UiEvent::Kind::Folder;
}

UiEvent makeEvent(UiEvent::Kind kind, std::string title = {}, std::string text = {},
                  std::string detail = {}, int number = 0) {
    UiEvent e;
    e.kind = kind;
    e.title = std::move(title);
    e.text = std::move(text);
    e.detail = std::move(detail);
    e.number = number;
    return e;
}

std::string describe(const UiEvent& e) {
    return std::string(kindName(e.kind)) + " titled \"" + e.title + "\" saying \"" + e.text + "\"";
}

UiEvent messageEvent(const MessageBoxRequest& r) {
    UiEvent e;
    e.kind = UiEvent::Kind::MessageBox;
    e.title = r.title;
    e.text = r.prompt;
    e.buttons = r.buttons;
    e.icon = r.icon;
    e.defaultButton = r.defaultButton;
    return e;
}

UiEvent buttonEvent(const ButtonBoxRequest& r) {
    UiEvent e;
    e.kind = UiEvent::Kind::ButtonBox;
    e.title = r.title;
    e.text = r.prompt;
    e.captions = r.captions;
    e.defaultButton = r.defaultIndex;
    return e;
}

UiEvent fileEvent(const FileDialogRequest& r) {
    UiEvent e;
    e.kind = r.mode == FileDialogRequest::Mode::Save ? UiEvent::Kind::FileSave : UiEvent::Kind::FileOpen;
    e.title = r.title;
    e.text = r.fileName;
    e.detail = r.filter;
    return e;
}

}  // namespace

// ---- RecordingUi -------------------------------------------------------------

UiEvent& RecordingUi::record(UiEvent e) {
    if (maxEvents_ && events_.size() >= maxEvents_)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(events_.size() / 2));
    events_.push_back(std::move(e));
    return events_.back();
}

std::vector<UiEvent> RecordingUi::boxes() const {
    std::vector<UiEvent> out;
    std::copy_if(events_.begin(), events_.end(), std::back_inserter(out),
                 [](const UiEvent& e) { return isBox(e.kind); });
    return out;
}

int RecordingUi::beeps() const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                          [](const UiEvent& e) { return e.kind == UiEvent::Kind::Beep; }));
}

std::string RecordingUi::statusText(const std::string& panel) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->kind == UiEvent::Kind::Status && it->detail == panel) return it->text;
    return {};
}

void RecordingUi::beep() { record(makeEvent(UiEvent::Kind::Beep)); }

void RecordingUi::setStatusText(const std::string& text, const std::string& panel) {
    record(makeEvent(UiEvent::Kind::Status, {}, text, panel));
}

void RecordingUi::beginProgress(const std::string& text, bool cancellable) {
    progressCancellable_ = cancellable;
    record(makeEvent(UiEvent::Kind::ProgressBegin, {}, text, {}, cancellable ? 1 : 0));
}

bool RecordingUi::updateProgress(const std::string& text, int percent) {
    // Only changes are kept, so a loop of thousands of steps stays small.
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (it->kind == UiEvent::Kind::ProgressUpdate) {
            if (it->text == text && it->number == percent) return false;
            break;
        }
        if (it->kind == UiEvent::Kind::ProgressBegin) break;
    }
    record(makeEvent(UiEvent::Kind::ProgressUpdate, {}, text, {}, percent));
    return false;
}

void RecordingUi::endProgress() { record(makeEvent(UiEvent::Kind::ProgressEnd)); }

// ---- HeadlessUi --------------------------------------------------------------

UiService& headlessUi() {
    static HeadlessUi h;
    return h;
}

void HeadlessUi::echo(const UiEvent& e) const {
    if (!echo_) return;
    std::fprintf(stderr, "[%s] %s: %s -> %d %s\n", kindName(e.kind), e.title.c_str(), e.text.c_str(),
                 e.number, e.answerText.c_str());
}

int HeadlessUi::messageBox(const MessageBoxRequest& request) {
    auto& e = record(messageEvent(request));
    e.number = request.defaultAnswer();
    echo(e);
    return e.number;
}

int HeadlessUi::buttonBox(const ButtonBoxRequest& request) {
    auto& e = record(buttonEvent(request));
    int n = static_cast<int>(request.captions.size());
    e.number = n <= 0 ? 0 : (request.defaultIndex >= 0 && request.defaultIndex < n ? request.defaultIndex : 0);
    echo(e);
    return e.number;
}

std::string HeadlessUi::inputBox(const InputBoxRequest& request) {
    auto& e = record(makeEvent(UiEvent::Kind::InputBox, request.title, request.prompt, request.defaultText));
    e.answerText = request.defaultText;
    echo(e);
    return e.answerText;
}

std::string HeadlessUi::chooseFile(const FileDialogRequest& request) {
    echo(record(fileEvent(request)));
    return {};
}

std::string HeadlessUi::chooseFolder(const FolderDialogRequest& request) {
    echo(record(makeEvent(UiEvent::Kind::Folder, request.title, {}, request.initialFolder)));
    return {};
}

// ---- ScriptedUi --------------------------------------------------------------

void ScriptedUi::pushAnswer(int button) { answers_.emplace_back(button); }
void ScriptedUi::pushText(std::string text) { answers_.emplace_back(std::move(text)); }

ScriptedUi::Answer ScriptedUi::next(const UiEvent& shown) {
    if (answers_.empty())
        throw ScriptedUiError("no answer queued for the " + describe(shown));
    Answer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

int ScriptedUi::messageBox(const MessageBoxRequest& request) {
    auto& e = record(messageEvent(request));
    auto a = next(e);
    auto* button = std::get_if<int>(&a);
    auto offered = request.answers();
    if (!button || std::find(offered.begin(), offered.end(), *button) == offered.end())
        throw ScriptedUiError("the answer queued cannot be given to the " + describe(e));
    e.number = *button;
    return e.number;
}

int ScriptedUi::buttonBox(const ButtonBoxRequest& request) {
    auto& e = record(buttonEvent(request));
    auto a = next(e);
    auto* index = std::get_if<int>(&a);
    if (!index || *index < 0 || *index >= static_cast<int>(request.captions.size()))
        throw ScriptedUiError("the answer queued is no button of the " + describe(e));
    e.number = *index;
    return e.number;
}

std::string ScriptedUi::nextText(UiEvent& e) {
    auto a = next(e);
    auto* text = std::get_if<std::string>(&a);
    if (!text) throw ScriptedUiError("a button was queued, but a text is asked by the " + describe(e));
    e.answerText = *text;
    return e.answerText;
}

std::string ScriptedUi::inputBox(const InputBoxRequest& request) {
    auto& e = record(makeEvent(UiEvent::Kind::InputBox, request.title, request.prompt, request.defaultText));
    return nextText(e);
}

std::string ScriptedUi::chooseFile(const FileDialogRequest& request) {
    auto& e = record(fileEvent(request));
    return nextText(e);
}

std::string ScriptedUi::chooseFolder(const FolderDialogRequest& request) {
    auto& e = record(makeEvent(UiEvent::Kind::Folder, request.title, {}, request.initialFolder));
    return nextText(e);
}

void ScriptedUi::beginProgress(const std::string& text, bool cancellable) {
    RecordingUi::beginProgress(text, cancellable);
    updates_ = 0;
}

bool ScriptedUi::updateProgress(const std::string& text, int percent) {
    RecordingUi::updateProgress(text, percent);
    ++updates_;
    return progressCancellable_ && cancelAtUpdate_ > 0 && updates_ >= cancelAtUpdate_;
}

}  // namespace fluvanta
