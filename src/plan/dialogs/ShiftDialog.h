#pragma once
// The "Shift" dialog Pvx_ShiftPoints: how the selected nodes are moved and
// re-levelled: a shift of their Eastings and Northings; a shift of their
// invert levels or a level to set them to; a shift of their cover levels, a
// level to set them to, or the level of the selected background model at
// each node (with what to do for a node beyond the model). The Edit menu's
// "Shift Selected" fills it from the values the main window remembers
// (RunShiftDialog) and does the shift after OK; the dialog checks its
// numbers and its model option and writes nothing.
//
// The result is gDialogOK: true after OK, false after Cancel.
#include <string>

#include "plan/dialogs/DialogModelBase.h"

namespace fluvanta {

class MainWindowState;

class ShiftDialog : public DialogModelBase {
public:
    static constexpr const char* kFormName = "Pvx_ShiftPoints";
    static constexpr double kWidth = 4725, kHeight = 5370;

    enum Box { East, North, Cover, Invert };

    std::string caption = "Shift";
    std::string east, north, levelCover, levelInvert;
    int optInvert = 0;      // 0 shift by, 1 set to
    int optCover = 0;       // 0 shift by, 1 set to, 2 from the selected model
    int optOtherModel = -1; // 0 ignore point, 1 extend model, 2 nearest level; -1 none chosen
    bool modelVisible = false;  // lblModel and frmModel
    std::string lblModel;       // the selected background model's name
    bool okEnabled = true;
    bool northFirst = false;    // North above East (set at load)
    // The box to take the focus back after a refusal; -1 none.
    int focusBox = -1;

    void load();
    // A box loses the focus; `toCancel` when the focus goes to Cancel (never
    // blocked). A text that is not a number is refused with "<name> must be
    // numeric" and the box keeps the focus (false); a number is written back
    // in the number format.
    bool leaveBox(Box box, bool toCancel);
    void clickCover(int k);
    void clickInvert(int k);
    void clickOtherModel(int k);
    void clickOK();
    void clickCancel();

    std::string& text(Box box);
};

// The "Shift Selected" dialog of the main window: filled from its remembered
// shift settings and its model list, shown modally; after OK the settings
// are written back and true is answered. Installed as the window's
// shiftDialog hook.
bool RunShiftDialog(MainWindowState& window);

}  // namespace fluvanta
