#pragma once
// The list-selection dialogs of the common dialog set:
//
// Pvx_Multiselector  "Multi-select": pick any number of items, with All and
//                    None buttons (and, for some callers, "GSI 8"/"GSI 16"
//                    options or a "String Graphics" button).
// Pvx_SelectorDlg    "Select": pick items from a list; a double click is OK;
//                    a press with Shift, Ctrl or Alt fills the gap between
//                    the first two selected items.
//
// A caller loads the model, fills ItemList, sets Usage and the caption,
// shows it (ShowMultiselector / ShowSelectorDlg) and reads the selection
// and gDialogOK (true after OK). Sizes are twips; the layouts give the outer
// window size and the places of the controls that move.
#include <cstdint>
#include <string>
#include <vector>

#include "common/dialogs/DialogMetrics.h"
#include "common/dialogs/GeneralDialogs.h"
#include "common/dialogs/ItemList.h"

namespace fluvanta {

struct OptionButtonState {
    std::string caption;
    bool visible = false;
    bool value = false;
    double left = 0, top = 0;
};

struct MultiselectorLayout {
    double width = 0, height = 0;  // outer
    double listWidth = 0;
    double buttonsLeft = 0;  // OK, Cancel, String Graphics and All
    double noneLeft = 0;
};

class MultiselectorModel {
public:
    static constexpr const char* kFormName = "Pvx_Multiselector";
    static constexpr double kHeight = 3780;
    static constexpr double kListLeft = 180, kListTop = 660, kListHeight = 2595;
    static constexpr double kOKTop = 600, kCancelTop = 1020, kAllNoneTop = 2880, kOptionsTop = 1500;
    static constexpr double kOptTop = 2040, kOptStep = 300, kCheckTop = 3330;
    static constexpr double kButtonWidth = 975, kButtonHeight = 375;

    std::string caption = "Multi-select";
    std::string prompt = "&Select items:";
    std::string Usage;
    ItemList itemList{true};
    // "String Graphics": hidden unless the caller shows it; its tag reports
    // that it was pressed.
    bool cmdOptionsVisible = false;
    std::string cmdOptionsTag;
    // "Selected points only", hidden unless the caller shows it.
    bool selectedPtsCheckVisible = false;
    bool selectedPtsCheck = false;
    // The option buttons; element 0 exists, hidden and selected.
    std::vector<OptionButtonState> opt;

    // Loading clears gDialogOK and marks the next activation as the first.
    void load();
    // Each activation: sizes from the widest item; on the first activation
    // with Usage "GSI Export", the "GSI 8" and "GSI 16" options.
    MultiselectorLayout activate(const DialogMetrics& metrics);
    MultiselectorLayout layout(const DialogMetrics& metrics) const;

    void clickAll();
    void clickNone();
    void clickOption(int index);  // selects that option button alone
    // Only with the caption "Show String": OK with the tag set.
    void clickOptions();
    void clickOK();
    void clickCancel();
    void keyUp(std::int16_t keyCode, std::int16_t shift);

    DialogState state() const { return state_; }
    void setShown() { state_ = DialogState::Shown; }
    void unload() { state_ = DialogState::Unloaded; }

private:
    bool firstActivation_ = false;
    DialogState state_ = DialogState::Unloaded;
};

struct SelectorLayout {
    double width = 0, height = 0;  // outer
    double promptWidth = 0;
    double listWidth = 0;
    double buttonsLeft = 0;  // OK and Cancel
};

class SelectorDlgModel {
public:
    static constexpr const char* kFormName = "Pvx_SelectorDlg";
    static constexpr double kHeight = 3600;
    static constexpr double kPromptLeft = 240, kPromptTop = 240, kPromptHeight = 555;
    static constexpr double kListLeft = 180, kListTop = 870, kListHeight = 2205;
    static constexpr double kOKTop = 2160, kCancelTop = 2640;
    static constexpr double kButtonWidth = 975, kButtonHeight = 375;

    std::string caption = "Select";
    std::string prompt = "&Select an item:";
    ItemList itemList{true};
    // The hidden option buttons "Option1" and "Option2".
    std::vector<OptionButtonState> selectOption{{"Option1", false, false, 0, 0}, {"Option2", false, false, 0, 0}};

    const std::string& Usage() const { return usage_; }
    // "Strings" also sets the minimum list width to 1275.
    void setUsage(const std::string& usage);
    double minimumWidth() const { return minimumWidth_; }

    void load();
    SelectorLayout activate(const DialogMetrics& metrics);

    // A double click on the list is OK.
    void doubleClickList() { clickOK(); }
    // A mouse press on the list with Shift, Ctrl or Alt held (any of the
    // masks): the items between the first selected item and the next
    // selected one become selected too.
    void mouseDownOnList(std::int16_t shift);
    void clickOK();
    void clickCancel();
    void keyUp(std::int16_t keyCode, std::int16_t shift);

    DialogState state() const { return state_; }
    void setShown() { state_ = DialogState::Shown; }
    void unload() { state_ = DialogState::Unloaded; }

private:
    std::string usage_;
    double minimumWidth_ = 2000;
    DialogState state_ = DialogState::Unloaded;
};

// Shows a loaded and filled dialog through the current presenter; the
// caller then reads gDialogOK and the selection, and unloads it.
void ShowMultiselector(MultiselectorModel& dialog);
void ShowSelectorDlg(SelectorDlgModel& dialog);

}  // namespace fluvanta
