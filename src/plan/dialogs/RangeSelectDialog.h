#pragma once
// The "Range Selection" dialog Pvx_RangeSelectDlg: the range of the range
// selection tool, either the smallest and largest Easting, Northing and
// level of a box, or the Easting and Northing of a centre and a radius. It
// checks that what is typed is numeric, can reset the bounds to the values it
// was given (dMinx ... dMaxZ), and reports OK or Cancel through gDialogOK.
//
// The range tool (plan tools) fills it, shows it modeless (a tool window over
// the main window) and draws the outline while it is open. In place of a
// loop that polls the dialog, the dialog tells the tool: onEdited after any
// change of a box or option (the outline follows), onClosed when OK or Cancel
// hid it (the tool then reads the boxes and unloads it).
#include <array>
#include <functional>
#include <string>

#include "plan/dialogs/DialogModelBase.h"

namespace fluvanta {

class RangeSelectDialog : public DialogModelBase {
public:
    static constexpr const char* kFormName = "Pvx_RangeSelectDlg";
    static constexpr double kWidth = 5475, kHeight = 3780;

    enum Box { Min0, Min1, Min2, Max0, Max1, Max2, Ctr0, Ctr1, RadiusBox };

    std::string caption = "Range Selection";
    // The values the boxes started with; read only by "Reset Min/Max".
    double dMinx = 0, dMinY = 0, dMaxX = 0, dMaxY = 0, dMinZ = 0, dMaxZ = 0;
    std::array<std::string, 3> Min{"0.000", "0.000", "0.000"};  // E, N, L
    std::array<std::string, 3> Max{"0.000", "0.000", "0.000"};
    std::array<std::string, 2> Ctr{"0.000", "0.000"};
    std::string Radius = "0.000";
    int rangeOpt = 0;  // 0 box (the bounds), 1 circle (centre and radius)
    bool SelectedCheck = false;
    // The box to take the focus back after a refusal; -1 none.
    int focusBox = -1;

    std::function<void()> onEdited;
    std::function<void(bool ok)> onClosed;

    void load();
    // A box's text as typed (the form calls it on every change).
    void setText(Box box, const std::string& text);
    std::string& text(Box box);
    // A box loses the focus (to Cancel: never blocked). A non-empty text
    // that is not a number: "Coordinate must be numeric" ("Radius must be
    // numeric" for the radius) and the focus goes back (false).
    bool leaveBox(Box box, bool toCancel);
    // The option is set: the circle enables the centre and radius and
    // disables the bounds, the box the reverse. The option already set:
    // nothing changes.
    void clickRangeOpt(int index);
    bool boundsEnabled() const { return rangeOpt == 0; }
    bool circleEnabled() const { return rangeOpt == 1; }
    void clickResetMinMax();
    // OK: refused, as leaving the box would refuse it, while a box of the
    // option chosen holds a text that is no number.
    void clickOK();
    void clickCancel();

private:
    void edited();
};

}  // namespace fluvanta
