#include "common/dialogs/SelectionDialogs.h"

#include <algorithm>

#include "common/dialogs/DialogPresenter.h"
#include "common/dialogs/DialogState.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {
namespace {

double widestItem(const ItemList& list, const DialogMetrics& m, double atLeast) {
    double w = atLeast;
    for (int i = 0; i < list.ListCount(); ++i) w = std::max(w, m.textWidth(list.List(i)));
    return w;
}

}  // namespace

// ---------------------------------------------------------- Multiselector --

void MultiselectorModel::load() {
    gDialogOK = false;
    opt.assign(1, OptionButtonState{"", false, true, 0, 0});
    cmdOptionsTag.clear();
    firstActivation_ = true;
    state_ = DialogState::Loaded;
}

MultiselectorLayout MultiselectorModel::layout(const DialogMetrics& m) const {
    MultiselectorLayout L;
    const double w = widestItem(itemList, m, 2000);
    L.width = w + 2030;
    L.height = kHeight + (selectedPtsCheckVisible ? 300 : 0);
    L.listWidth = w + 200;
    L.buttonsLeft = w + 545;
    L.noneLeft = w + 1205;
    return L;
}

MultiselectorLayout MultiselectorModel::activate(const DialogMetrics& m) {
    MultiselectorLayout L;
    ErrorTrap trap([this](const RuntimeError& e) { return DialogHandleError(e, caption); });
    trap.step([&] {
        L = layout(m);
        cmdOptionsTag.clear();
        if (firstActivation_ && Usage == "GSI Export") {
            if (opt.empty()) opt.push_back({"", false, true, 0, 0});
            opt[0].caption = "GSI 8";
            opt.push_back({"GSI 16", false, false, 0, 0});
            for (std::size_t i = 0; i < 2; ++i) {
                opt[i].visible = true;
                opt[i].left = L.buttonsLeft;
                opt[i].top = kOptTop + kOptStep * static_cast<double>(i);
            }
        }
        // Options keep their column when the list grows or shrinks.
        for (auto& o : opt)
            if (o.visible) o.left = L.buttonsLeft;
        firstActivation_ = false;
    });
    return L;
}

void MultiselectorModel::clickAll() {
    for (int i = 0; i < itemList.ListCount(); ++i) itemList.setSelected(i, true);
}

void MultiselectorModel::clickNone() {
    for (int i = 0; i < itemList.ListCount(); ++i) itemList.setSelected(i, false);
}

void MultiselectorModel::clickOption(int index) {
    if (index < 0 || index >= static_cast<int>(opt.size())) return;
    for (std::size_t i = 0; i < opt.size(); ++i) opt[i].value = static_cast<int>(i) == index;
}

void MultiselectorModel::clickOptions() {
    if (Trim(caption) != "Show String") return;
    gDialogOK = true;
    cmdOptionsTag = "Options Button was clicked.";
    state_ = DialogState::Hidden;
}

void MultiselectorModel::clickOK() {
    gDialogOK = true;
    state_ = DialogState::Hidden;
}

void MultiselectorModel::clickCancel() {
    gDialogOK = false;
    state_ = DialogState::Unloaded;
}

void MultiselectorModel::keyUp(std::int16_t keyCode, std::int16_t shift) { DialogKeyUp(keyCode, shift); }

// ------------------------------------------------------------ SelectorDlg --

void SelectorDlgModel::setUsage(const std::string& usage) {
    usage_ = usage;
    if (usage == "Strings") minimumWidth_ = 1275;
}

void SelectorDlgModel::load() {
    gDialogOK = false;
    state_ = DialogState::Loaded;
}

SelectorLayout SelectorDlgModel::activate(const DialogMetrics& m) {
    SelectorLayout L;
    ErrorTrap trap([this](const RuntimeError& e) { return DialogHandleError(e, caption); });
    trap.step([&] {
        if (usage_ != "Strings") minimumWidth_ = 2000;
        minimumWidth_ = widestItem(itemList, m, minimumWidth_);
        L.width = minimumWidth_ + 2030;
        L.height = kHeight;
        L.promptWidth = minimumWidth_ + 1685;
        L.listWidth = minimumWidth_ + 200;
        L.buttonsLeft = minimumWidth_ + 545;
    });
    return L;
}

void SelectorDlgModel::mouseDownOnList(std::int16_t shift) {
    if ((shift & (kShiftMask | kCtrlMask | kAltMask)) == 0) return;
    std::vector<int> selected = itemList.selectedIndexes();
    if (selected.size() < 2) return;
    for (int i = selected[0] + 1; i < selected[1]; ++i) itemList.setSelected(i, true);
}

void SelectorDlgModel::clickOK() {
    gDialogOK = true;
    state_ = DialogState::Hidden;
}

void SelectorDlgModel::clickCancel() {
    gDialogOK = false;
    state_ = DialogState::Unloaded;
}

void SelectorDlgModel::keyUp(std::int16_t keyCode, std::int16_t shift) { DialogKeyUp(keyCode, shift); }

void ShowMultiselector(MultiselectorModel& dialog) {
    dialog.setShown();
    dialogPresenter().showMultiselector(dialog);
}

void ShowSelectorDlg(SelectorDlgModel& dialog) {
    dialog.setShown();
    dialogPresenter().showSelectorDlg(dialog);
}

}  // namespace fluvanta
