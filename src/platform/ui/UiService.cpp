#include "platform/ui/UiService.h"

#include "platform/runtime/Text.h"

namespace fluvanta {

MessageBoxRequest MessageBoxRequest::fromStyle(std::string prompt, int style, std::string title) {
    MessageBoxRequest r;
    r.prompt = std::move(prompt);
    r.title = std::move(title);
    switch (style & 0xF) {
    case vbOKCancel: r.buttons = MsgButtons::OKCancel; break;
    case vbAbortRetryIgnore: r.buttons = MsgButtons::AbortRetryIgnore; break;
    case vbYesNoCancel: r.buttons = MsgButtons::YesNoCancel; break;
    case vbYesNo: r.buttons = MsgButtons::YesNo; break;
    case vbRetryCancel: r.buttons = MsgButtons::RetryCancel; break;
    default: r.buttons = MsgButtons::OK; break;
    }
    switch (style & 0x70) {
    case vbCritical: r.icon = MsgIcon::Critical; break;
    case vbQuestion: r.icon = MsgIcon::Question; break;
    case vbExclamation: r.icon = MsgIcon::Exclamation; break;
    case vbInformation: r.icon = MsgIcon::Information; break;
    default: r.icon = MsgIcon::None; break;
    }
    r.defaultButton = ((style & 0x300) >> 8) + 1;
    return r;
}

int MessageBoxRequest::style() const {
    int s = static_cast<int>(buttons);  // the enum follows the vb order
    switch (icon) {
    case MsgIcon::Critical: s += vbCritical; break;
    case MsgIcon::Question: s += vbQuestion; break;
    case MsgIcon::Exclamation: s += vbExclamation; break;
    case MsgIcon::Information: s += vbInformation; break;
    case MsgIcon::None: break;
    }
    if (defaultButton >= 2 && defaultButton <= 3) s += (defaultButton - 1) * 256;
    return s;
}

std::vector<int> MessageBoxRequest::answers() const {
    switch (buttons) {
    case MsgButtons::OK: return {vbOK};
    case MsgButtons::OKCancel: return {vbOK, vbCancel};
    case MsgButtons::AbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case MsgButtons::YesNoCancel: return {vbYes, vbNo, vbCancel};
    case MsgButtons::YesNo: return {vbYes, vbNo};
    case MsgButtons::RetryCancel: return {vbRetry, vbCancel};
    }
    return {vbOK};
}

int MessageBoxRequest::defaultAnswer() const {
    auto a = answers();
    std::size_t i = defaultButton >= 1 ? static_cast<std::size_t>(defaultButton - 1) : 0;
    return i < a.size() ? a[i] : a[0];
}

int MessageBoxRequest::escapeAnswer() const {
    switch (buttons) {
    case MsgButtons::OK: return vbOK;
    case MsgButtons::YesNo: return vbNo;
    case MsgButtons::AbortRetryIgnore: return vbAbort;
    default: return vbCancel;
    }
}

std::vector<FileFilter> parseFileFilter(std::string_view filter) {
    std::vector<std::string_view> parts;
    std::size_t pos = 0;
    while (pos <= filter.size() && !filter.empty()) {
        auto bar = filter.find('|', pos);
        if (bar == std::string_view::npos) bar = filter.size();
        parts.push_back(filter.substr(pos, bar - pos));
        pos = bar + 1;
    }
    std::vector<FileFilter> out;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        FileFilter f;
        f.description = Trim(parts[i]);
        if (i + 1 < parts.size()) {
            auto list = parts[i + 1];
            std::size_t p = 0;
            while (p <= list.size()) {
                auto semi = list.find(';', p);
                if (semi == std::string_view::npos) semi = list.size();
                auto pat = Trim(list.substr(p, semi - p));
                if (!pat.empty()) f.patterns.push_back(pat);
                p = semi + 1;
            }
        }
        if (f.patterns.empty()) f.patterns.push_back("*");
        if (f.description.empty() && i + 1 >= parts.size()) break;  // a trailing "|"
        out.push_back(std::move(f));
    }
    return out;
}

void UiService::pushBusy() {
    if (busyDepth_++ == 0) showBusy(true);
}

void UiService::popBusy() {
    if (busyDepth_ == 0) return;
    if (--busyDepth_ == 0) showBusy(false);
}

namespace {
UiService* gCurrentUi = nullptr;
}  // namespace

UiService& ui() { return gCurrentUi ? *gCurrentUi : headlessUi(); }

UiService* setUi(UiService* service) {
    auto* before = gCurrentUi;
    gCurrentUi = service;
    return before;
}

ProgressScope::ProgressScope(std::string text, bool cancellable)
    : service_(&ui()), text_(std::move(text)) {
    service_->beginProgress(text_, cancellable);
}

ProgressScope::~ProgressScope() { service_->endProgress(); }

bool ProgressScope::update(int percent) { return update(text_, percent); }

bool ProgressScope::update(const std::string& text, int percent) {
    text_ = text;
    if (service_->updateProgress(text_, percent)) cancelled_ = true;
    return cancelled_;
}

}  // namespace fluvanta
