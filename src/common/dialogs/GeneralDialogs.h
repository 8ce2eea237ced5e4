#pragma once
// The general-purpose dialogs that other parts of the program fill at run
// time, and the alignment-string lists.
//
// ChooseOption       the option chooser OptionDlg: a prompt, one option
//                    button per entry, OK and Cancel; it grows with the
//                    longest option and the number of options.
// ShowButtonMessage  the message window GeneralMessage: a prompt and one push
//                    button per caption, in a row or, when a row would be too
//                    wide, in a column.
// GetStringList / FillStringList  the names of the project's alignment
//                    strings (its string folder's sub-folders).
//
// Each dialog is a model here (its state, events and layout) and a thin form
// in forms/. Sizes are twips; a layout's left, top, width and height are the
// window's outer size, as the dialogs were designed (kFrameWidth and
// kFrameHeight give the client area).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/dialogs/DialogMetrics.h"
#include "common/dialogs/ItemList.h"
#include "platform/canvas/Colour.h"

namespace fluvanta {

// Border and caption of a fixed dialog window, in twips: the client area is
// the outer size less these.
inline constexpr double kFrameWidth = 90;
inline constexpr double kFrameHeight = 405;

// The run time's error for a control array element that does not exist.
inline constexpr int kErrNoSuchControl = 340;

enum class DialogState { Loaded, Shown, Hidden, Unloaded };

// ---------------------------------------------------------------- OptionDlg --

struct OptionDlgLayout {
    double left = 0, top = 0, width = 0, height = 0;  // outer
    double innerWidth = 0;
    double promptLeft = 180, promptTop = 180, promptWidth = 0, promptHeight = 0;
    double lineLeft = 180, lineRight = 0, line1Y = 0, line2Y = 0;
    double optionLeft = 180, optionWidth = 0, optionHeight = 255;
    std::vector<double> optionTops;
    double buttonTop = 0, okLeft = 0, cancelLeft = 0, buttonWidth = 1155, buttonHeight = 375;
};

class OptionDlgModel {
public:
    static constexpr const char* kFormName = "OptionDlg";

    std::string caption;
    std::string prompt;
    std::vector<std::string> options;
    std::int32_t helpContextID = 0;

    // Loading clears gDialogOK.
    void load();
    // Where everything goes, from the texts.
    OptionDlgLayout layout(const DialogMetrics& metrics) const;

    // Selects an option as a click does: its index goes into the OK button's
    // tag. Raises kErrNoSuchControl for an index that names no option.
    void clickOption(int index);
    int selectedOption() const { return selected_; }
    // The number in the OK button's tag; -1 when empty.
    int chosenOption() const;

    void clickOK();      // gDialogOK true, dialog hidden
    void clickCancel();  // gDialogOK false, dialog unloaded
    void pressEnter() { clickOK(); }
    void pressEscape() { clickCancel(); }
    // A released key, passed on to the suite's function keys.
    void keyUp(std::int16_t keyCode, std::int16_t shift);

    DialogState state() const { return state_; }
    void setShown() { state_ = DialogState::Shown; }
    void unload() { state_ = DialogState::Unloaded; }

private:
    std::string okTag_;
    int selected_ = -1;
    DialogState state_ = DialogState::Unloaded;
};

// The index of the option chosen with OK, -1 after Cancel, -2 when the
// dialog could not be shown (defaultIndex names no option shown; entries
// past the end of `options` are left out). Shows no message of its own.
std::int16_t ChooseOption(const std::string& caption, const std::string& prompt, std::int16_t lastIndex,
                          const std::vector<std::string>& options, std::int16_t defaultIndex,
                          std::int32_t helpContextID = 0);

// ----------------------------------------------------------- GeneralMessage --

struct ControlPlace {
    double left = 0, top = 0, width = 0, height = 0;
};

struct GeneralMessageLayout {
    double left = 0, top = 0, width = 0, height = 0;  // outer
    bool column = false;
    double promptLeft = 150, promptTop = 150, promptWidth = 0, promptHeight = 0;
    double buttonWidth = 0;
    std::vector<ControlPlace> buttons;  // the buttons, or the swatches in colour mode
    // Colour mode only: OK and Cancel below the swatches.
    ControlPlace okButton, cancelButton;
};

// The access letter of a caption: the character after its first "&", unless
// that "&" ends the caption or is doubled ("&&"); "" when none.
std::string AccessLetter(std::string_view caption);

// Whether a colour swatch shows black text (light colours) rather than
// white; colours are 0x00BBGGRR.
bool SwatchTextIsBlack(Colour colour);

class GeneralMessageModel {
public:
    static constexpr const char* kFormName = "GeneralMessage";
    static constexpr double kButtonWidth = 1245, kButtonHeight = 405;
    static constexpr double kSwatchWidth = 675, kSwatchHeight = 405;
    static constexpr double kOKWidth = 1095, kOKHeight = 375;

    std::string caption = "Message";
    std::string prompt;
    std::vector<std::string> captions;  // one per button (or swatch)
    int defaultButton = 0;
    int cancelButton = -1;  // negative: none
    std::int32_t helpContextID = 0;
    // On entry the number of buttons, a trailing "C" for the colour mode;
    // after a press, the pressed button's index.
    std::string tag;
    // Colour mode: each swatch's background.
    std::vector<Colour> swatchColours;

    // Loading clears gDialogOK.
    void load();
    // Each activation: reads the tag, finds the access letters and places
    // the buttons.
    GeneralMessageLayout activate(const DialogMetrics& metrics);
    // The layout alone (no state change).
    GeneralMessageLayout layout(const DialogMetrics& metrics) const;
    int buttonCount() const;
    bool colourMode() const;
    const std::vector<std::string>& accessLetters() const { return accessLetters_; }

    // Button i pressed: i goes into the tag and the window is hidden.
    void clickButton(int index);
    // A typed character: the first button whose access letter equals it
    // (without regard to case) is pressed. Returns whether one was.
    bool keyPress(char typed);
    void pressEnter();   // the default button
    void pressEscape();  // the cancel button, when there is one
    void keyUp(std::int16_t keyCode, std::int16_t shift);
    // OK and Cancel of the colour mode.
    void clickOK();
    void clickCancel();
    // The number in the tag.
    int result() const;

    DialogState state() const { return state_; }
    void setShown() { state_ = DialogState::Shown; }
    void unload() { state_ = DialogState::Unloaded; }

private:
    std::vector<std::string> accessLetters_;
    DialogState state_ = DialogState::Unloaded;
};

// Shows the button message and answers the index (from 0) of the pressed
// button; 0 at once, with no window, when buttonCount is 0 or less. An index
// of a default or cancel button that names no button, or fewer captions than
// buttons, raises kErrNoSuchControl to the caller.
std::int16_t ShowButtonMessage(const std::string& caption, const std::string& prompt, std::int16_t buttonCount,
                               const std::vector<std::string>& captions, std::int32_t helpContextID = 0,
                               std::int16_t defaultButton = 0, std::int16_t cancelButton = -1);

// ----------------------------------------------------------- string lists --

inline constexpr const char* kNoStringEntry = "<NONE>";

// Appends the names of the alignment strings in `stringFolder` (the folder
// Return_StringPath gives for the project folder): its sub-folders whose
// names hold no ".", in name order without regard to case. Errors go to the
// dialog error handler with the context "Get list of strings".
void GetStringList(const std::string& stringFolder, std::vector<std::string>& names);

// Refills a list with "<NONE>" and the string names, keeping the items when
// they already are those names (same order, without regard to case and outer
// blanks), and selects the string of `slot` (slotNames[slot]; a negative slot
// selects nothing). A slot above 4 is an error for the handler ("Creating
// list of Strings") after the list has been filled.
void FillStringList(int slot, ItemList& list, const std::string& stringFolder,
                    const std::array<std::string, 5>& slotNames);

}  // namespace fluvanta
