#include "common/dialogs/GeneralDialogs.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/dialogs/DialogPresenter.h"
#include "common/dialogs/DialogState.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {
namespace {

[[noreturn]] void raiseNoSuchControl(const char* control, int index) {
    throw RuntimeError(kErrNoSuchControl,
                       "Control array element '" + std::to_string(index) + "' doesn't exist (" + control + ")");
}

int tagNumber(const std::string& tag) {
    if (Trim(tag).empty()) return -1;
    return static_cast<int>(LeadingNumber(tag));
}

}  // namespace

// ---------------------------------------------------------------- OptionDlg --

void OptionDlgModel::load() {
    gDialogOK = false;
    okTag_.clear();
    selected_ = -1;
    state_ = DialogState::Loaded;
}

OptionDlgLayout OptionDlgModel::layout(const DialogMetrics& m) const {
    OptionDlgLayout L;
    double w = 2900;
    for (const auto& option : options) w = std::max(w, m.textWidth(option) + 200);
    if (w > m.screenWidth() - 3000) w = m.screenWidth() - 3000;
    L.width = w + 880;
    L.innerWidth = L.width - 370;

    L.promptWidth = L.innerWidth;
    L.lineRight = L.innerWidth;
    L.promptHeight = m.wrappedHeight(prompt, L.promptWidth);

    double y = std::max(L.promptHeight + 295, 780.0);
    L.line1Y = y;
    y += 210;
    L.optionWidth = L.innerWidth;
    for (std::size_t i = 0; i < options.size(); ++i) L.optionTops.push_back(y + static_cast<double>(i) * 360);

    const double lastIndex = static_cast<double>(options.size()) - 1;
    L.height = std::min(lastIndex * 360 + y + 1800, m.screenHeight());
    L.left = (m.screenWidth() - L.width) / 2;
    L.top = (m.screenHeight() - L.height) / 2;
    L.line2Y = L.height - 1320;
    L.buttonTop = L.height - 1020;
    L.okLeft = L.width / 2 - 850;
    L.cancelLeft = L.width / 2 + 470;
    return L;
}

void OptionDlgModel::clickOption(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) raiseNoSuchControl("Option", index);
    selected_ = index;
    okTag_ = std::to_string(index);
}

int OptionDlgModel::chosenOption() const { return tagNumber(okTag_); }

void OptionDlgModel::clickOK() {
    gDialogOK = true;
    state_ = DialogState::Hidden;
}

void OptionDlgModel::clickCancel() {
    gDialogOK = false;
    state_ = DialogState::Unloaded;
}

void OptionDlgModel::keyUp(std::int16_t keyCode, std::int16_t shift) { DialogKeyUp(keyCode, shift); }

std::int16_t ChooseOption(const std::string& caption, const std::string& prompt, std::int16_t lastIndex,
                          const std::vector<std::string>& options, std::int16_t defaultIndex,
                          std::int32_t helpContextID) {
    std::int16_t result = -1;
    try {
        OptionDlgModel dlg;
        dlg.load();
        dlg.caption = caption;
        dlg.helpContextID = helpContextID;
        dlg.prompt = prompt;
        // Entries past the end of the list are left out rather than shown
        // without a caption.
        const std::size_t count = std::min<std::size_t>(lastIndex < 0 ? 0 : lastIndex + 1, options.size());
        dlg.options.assign(options.begin(), options.begin() + static_cast<std::ptrdiff_t>(count));
        dlg.clickOption(defaultIndex);

        dlg.setShown();
        dialogPresenter().showOptionDlg(dlg);
        if (gDialogOK) {
            result = static_cast<std::int16_t>(dlg.chosenOption());
            dlg.unload();
            gDialogOK = false;
        }
    } catch (const RuntimeError&) {
        return -2;
    }
    return result;
}

// ----------------------------------------------------------- GeneralMessage --

std::string AccessLetter(std::string_view caption) {
    std::size_t amp = caption.find('&');
    if (amp == std::string_view::npos || amp + 1 >= caption.size()) return {};
    if (caption[amp + 1] == '&') return {};
    return std::string(1, caption[amp + 1]);
}

bool SwatchTextIsBlack(Colour colour) {
    const double c = static_cast<double>(colour & 0xFFFFFF);
    const double b = static_cast<double>(static_cast<std::int64_t>(c) & 0xFF00) / 255.0 +
                     static_cast<double>(static_cast<std::int64_t>(c) & 0xFF) +
                     static_cast<double>(static_cast<std::int64_t>(c) & 0xFF0000) / 65535.0;
    return b >= 200;
}

void GeneralMessageModel::load() {
    gDialogOK = false;
    state_ = DialogState::Loaded;
}

int GeneralMessageModel::buttonCount() const {
    int n = static_cast<int>(LeadingNumber(tag));
    return std::max(n, 0);
}

bool GeneralMessageModel::colourMode() const {
    return !tag.empty() && (tag.back() == 'C' || tag.back() == 'c');
}

GeneralMessageLayout GeneralMessageModel::layout(const DialogMetrics& m) const {
    GeneralMessageLayout L;
    const int n = buttonCount();
    const bool colour = colourMode();
    const double firstWidth = colour ? kSwatchWidth : kButtonWidth;
    const double firstHeight = colour ? kSwatchHeight : kButtonHeight;

    double bw = firstWidth;
    for (int i = 0; i < n && i < static_cast<int>(captions.size()); ++i)
        bw = std::max(bw, m.textWidth(captions[static_cast<std::size_t>(i)]) + 300);
    L.buttonWidth = bw;

    L.promptWidth = m.textWidth(prompt);
    L.promptHeight = m.textHeight(prompt);
    const double h = L.promptHeight + 1260 + (colour ? 525 : 0);
    // The row: buttons BW wide, 245 apart, with 245 to spare at either end
    // when the row sets the width.
    const double rowSpan = (bw + 245) * n - 245;
    const double rowWidth = rowSpan + 2 * 245;
    const double needed = std::max(L.promptWidth + 400, rowWidth);
    const double columnHeight = (firstHeight + 150) * (n - 1) + h;
    L.column = 0.75 * m.screenWidth() < needed && columnHeight < m.screenHeight();

    double lastTop = 0;
    if (L.column) {
        L.width = std::max(L.promptWidth + 400, bw + 300);
        L.height = columnHeight;
        double top = RoundHalfEven(L.promptHeight + 300);
        const double left = RoundHalfEven((L.width - bw) / 2 - 50);
        for (int i = 0; i < n; ++i) {
            L.buttons.push_back({left, top, bw, firstHeight});
            top += RoundHalfEven(firstHeight + 150);
        }
        lastTop = top;
    } else {
        L.width = needed;
        L.height = h;
        const double top = RoundHalfEven(L.promptHeight + 300);
        double left = RoundHalfEven((L.width - kFrameWidth - rowSpan) / 2);
        for (int i = 0; i < n; ++i) {
            L.buttons.push_back({left, top, bw, firstHeight});
            left += RoundHalfEven(bw + 245);
        }
        lastTop = RoundHalfEven(top + firstHeight + 150);
    }
    if (colour) {
        const double middle = RoundHalfEven(L.width / 2);
        L.okButton = {middle - 1195, lastTop, kOKWidth, kOKHeight};
        L.cancelButton = {middle + 100, lastTop, kOKWidth, kOKHeight};
    }
    L.left = std::max(0.0, (m.screenWidth() - L.width) / 2 - 100);
    L.top = std::max(0.0, (m.screenHeight() - L.height) / 2 - 100);
    return L;
}

GeneralMessageLayout GeneralMessageModel::activate(const DialogMetrics& metrics) {
    const int n = buttonCount();
    accessLetters_.assign(static_cast<std::size_t>(n), std::string());
    for (int i = 0; i < n && i < static_cast<int>(captions.size()); ++i)
        accessLetters_[static_cast<std::size_t>(i)] = AccessLetter(captions[static_cast<std::size_t>(i)]);
    return layout(metrics);
}

void GeneralMessageModel::clickButton(int index) {
    tag = std::to_string(index);
    state_ = DialogState::Hidden;
}

bool GeneralMessageModel::keyPress(char typed) {
    const std::string_view key(&typed, 1);
    for (std::size_t i = 0; i < accessLetters_.size(); ++i) {
        if (!accessLetters_[i].empty() && EqualsNoCase(accessLetters_[i], key)) {
            clickButton(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void GeneralMessageModel::pressEnter() {
    if (defaultButton >= 0 && defaultButton < buttonCount()) clickButton(defaultButton);
}

void GeneralMessageModel::pressEscape() {
    if (cancelButton >= 0 && cancelButton < buttonCount()) clickButton(cancelButton);
}

void GeneralMessageModel::keyUp(std::int16_t keyCode, std::int16_t shift) { DialogKeyUp(keyCode, shift); }

void GeneralMessageModel::clickOK() {
    gDialogOK = true;
    state_ = DialogState::Hidden;
}

void GeneralMessageModel::clickCancel() {
    gDialogOK = false;
    state_ = DialogState::Unloaded;
}

int GeneralMessageModel::result() const { return tagNumber(tag); }

std::int16_t ShowButtonMessage(const std::string& caption, const std::string& prompt, std::int16_t buttonCount,
                               const std::vector<std::string>& captions, std::int32_t helpContextID,
                               std::int16_t defaultButton, std::int16_t cancelButton) {
    if (buttonCount <= 0) return 0;
    if (static_cast<int>(captions.size()) < buttonCount)
        raiseNoSuchControl("Button", static_cast<int>(captions.size()));
    if (defaultButton < 0 || defaultButton >= buttonCount) raiseNoSuchControl("Button", defaultButton);
    if (cancelButton >= buttonCount) raiseNoSuchControl("Button", cancelButton);

    GeneralMessageModel dlg;
    dlg.load();
    dlg.caption = caption;
    dlg.prompt = prompt;
    dlg.helpContextID = helpContextID;
    dlg.tag = std::to_string(buttonCount);
    dlg.captions.assign(captions.begin(), captions.begin() + buttonCount);
    dlg.defaultButton = defaultButton;
    dlg.cancelButton = cancelButton < 0 ? -1 : cancelButton;

    dlg.setShown();
    dialogPresenter().showGeneralMessage(dlg);
    int result = dlg.result();
    dlg.unload();
    // A window closed without a button press (the desktop's close) counts as
    // the cancel button, or the default one when there is none.
    if (result < 0 || result >= buttonCount) result = cancelButton >= 0 ? cancelButton : defaultButton;
    return static_cast<std::int16_t>(result);
}

// ----------------------------------------------------------- string lists --

void GetStringList(const std::string& stringFolder, std::vector<std::string>& names) {
    ErrorTrap trap([](const RuntimeError& e) { return DialogHandleError(e, "Get list of strings"); });
    trap.step([&] {
        namespace fs = std::filesystem;
        if (stringFolder.empty()) return;
        std::error_code ec;
        const fs::path folder(AnsiToUtf8(stringFolder));
        // A project without a string folder simply has no strings.
        if (!fs::is_directory(folder, ec)) return;
        std::vector<std::string> found;
        fs::directory_iterator it(folder, ec);
        if (ec) throw RuntimeError(err::PathNotFound, "Path not found: " + stringFolder + " (" + ec.message() + ")");
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) break;
            std::error_code typeEc;
            if (!it->is_directory(typeEc)) continue;
            std::string name = Utf8ToAnsi(it->path().filename().string());
            if (name.find('.') != std::string::npos) continue;
            found.push_back(std::move(name));
        }
        // A listing cut short by an error is not taken for the whole list.
        if (ec)
            throw RuntimeError(err::PathFileAccess,
                               "The strings of " + stringFolder + " could not all be listed (" + ec.message() + ")");
        std::stable_sort(found.begin(), found.end(),
                         [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
        names.insert(names.end(), found.begin(), found.end());
    });
}

void FillStringList(int slot, ItemList& list, const std::string& stringFolder,
                    const std::array<std::string, 5>& slotNames) {
    if (list.ListCount() > 0) {
        if (EqualsNoCase(list.List(0), kNoStringEntry)) list.RemoveItem(0);
        else list.Clear();
    }
    std::vector<std::string> names;
    GetStringList(stringFolder, names);

    const int count = static_cast<int>(names.size());
    if (list.ListCount() != count) list.Clear();
    for (int i = 0; i < list.ListCount() && i < count; ++i) {
        if (!EqualsNoCase(Trim(list.List(i)), Trim(names[static_cast<std::size_t>(i)]))) {
            list.Clear();
            break;
        }
    }
    if (list.ListCount() == 0)
        for (const auto& name : names) list.AddItem(name);

    ErrorTrap trap([](const RuntimeError& e) { return DialogHandleError(e, "Creating list of Strings"); });
    trap.step([&] { list.AddItem(kNoStringEntry, 0); });
    trap.step([&] {
        if (slot < 0) return;
        if (slot >= static_cast<int>(slotNames.size())) raiseError(err::SubscriptOutOfRange, "FillStringList");
        const std::string& wanted = slotNames[static_cast<std::size_t>(slot)];
        for (int i = 0; i < list.ListCount(); ++i)
            if (EqualsNoCase(list.List(i), wanted)) list.setListIndex(i);
    });
}

}  // namespace fluvanta
