#pragma once
// Two general-purpose forms that other windows fill and show:
//
// Pvx_GeneralDialog    a resizable tool window with one multi-line text box,
//                      for showing a block of text (modeless);
// Pvx_GeneralOkCancel  a question with up to three option buttons, three
//                      check boxes, extra labels, OK and Cancel (modal);
//                      btnCode says how it closed: 1 OK, -99 Cancel or closed.
//
// Neither knows its callers. Sizes are twips.
#include <array>
#include <string>
#include <vector>

#include "common/dialogs/GeneralDialogs.h"
#include "plan/dialogs/DialogModelBase.h"

namespace fluvanta {

struct CoverLevelQuestion;

// ---- Pvx_GeneralDialog --------------------------------------------------------------

class GeneralDialog : public DialogModelBase {
public:
    static constexpr const char* kFormName = "Pvx_GeneralDialog";
    static constexpr double kWidth = 8280, kHeight = 3600;  // outer, at design
    static constexpr double kMargin = 120;

    std::string caption = "Dialog Caption";
    std::string msg;                        // the text shown
    std::string fontName = "MS Sans Serif";  // of msg
    double fontSize = 8.25;

    // The client size remembered at load and at each resize (whole twips).
    double clientWidth = 0, clientHeight = 0;

    // The window's client area is now W x H twips (not called while it is
    // minimised): remembers the size; the text box's place keeps the margin.
    ControlPlace resize(double clientW, double clientH);
};

// Shows a block of text in a new general dialog, modeless over the caller.
// The dialog lives until the user closes it; several may be open at once.
void ShowGeneralText(const std::string& caption, const std::string& text, const std::string& fontName,
                     double fontSize);

// ---- Pvx_GeneralOkCancel ------------------------------------------------------------

struct GeneralOption {
    std::string caption;
    bool visible = false;
    bool value = false;
};

struct GeneralLabel {
    std::string caption;
    bool visible = false;
    ControlPlace place;
    int alignment = 0;  // 0 left, 1 right, 2 centre
};

class GeneralOkCancelDialog : public DialogModelBase {
public:
    static constexpr const char* kFormName = "Pvx_GeneralOkCancel";
    static constexpr double kWidth = 6030, kHeight = 3195;
    static constexpr int kCancelled = -99;

    std::string caption;
    std::string lblQuestion = "lblQuestion";
    std::array<GeneralOption, 3> opt{{{"Option1"}, {"Option1"}, {"Option1"}}};
    std::array<GeneralOption, 3> chk{{{"Check1"}, {"Check1"}, {"Check1"}}};
    // lblArray(0) exists (hidden); callers load further elements.
    std::vector<GeneralLabel> lblArray{GeneralLabel{"lblArray()", false, {}, 0}};
    int btnCode = kCancelled;

    void load();
    void clickOption(int index);  // selects that option alone
    void clickCheck(int index);   // ticks or unticks
    void clickOK();
    void clickCancel();
    // Enter with no button focused presses Cancel, the default button.
    void pressEnter() { clickCancel(); }
    // Closing by the window frame, and the caller's unload.
    void unload();
};

// The cover-level question of "Cover Level from background" asked with the
// general OK/Cancel form: two columns of labels above the question (titles
// right-aligned, values left-aligned); true after OK.
bool AskCoverLevelWithGeneralForm(const CoverLevelQuestion& question);

}  // namespace fluvanta
