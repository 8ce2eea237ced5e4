#include "plan/dialogs/RangeSelectDialog.h"

#include "common/DialogResult.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

void RangeSelectDialog::load() { gDialogOK = false; }

std::string& RangeSelectDialog::text(Box box) {
    switch (box) {
        case Min0: return Min[0];
        case Min1: return Min[1];
        case Min2: return Min[2];
        case Max0: return Max[0];
        case Max1: return Max[1];
        case Max2: return Max[2];
        case Ctr0: return Ctr[0];
        case Ctr1: return Ctr[1];
        default: return Radius;
    }
}

void RangeSelectDialog::edited() {
    changed();
    if (onEdited) onEdited();
}

void RangeSelectDialog::setText(Box box, const std::string& t) {
    if (text(box) == t) return;
    text(box) = t;
    if (onEdited) onEdited();
}

bool RangeSelectDialog::leaveBox(Box box, bool toCancel) {
    if (toCancel) return true;
    const std::string t = Trim(text(box));
    if (t.empty() || IsNumeric(t)) return true;  // an empty box reads 0
    ui().msgBox(box == RadiusBox ? "Radius must be numeric" : "Coordinate must be numeric", vbOKOnly + vbExclamation);
    focusBox = box;
    changed();
    return false;
}

void RangeSelectDialog::clickRangeOpt(int index) {
    if ((index != 0 && index != 1) || index == rangeOpt) return;
    rangeOpt = index;
    edited();
}

void RangeSelectDialog::clickResetMinMax() {
    const struct {
        double lo, hi;
        std::size_t i;
    } axes[] = {{dMinx, dMaxX, 0}, {dMinY, dMaxY, 1}, {dMinZ, dMaxZ, 2}};
    for (const auto& a : axes) {
        if (a.lo > a.hi) continue;  // an axis given the wrong way round keeps its boxes
        Min[a.i] = Format(a.lo - 0.001, gNumberFormat);
        Max[a.i] = Format(a.hi + 0.001, gNumberFormat);
    }
    edited();
}

void RangeSelectDialog::clickOK() {
    // Enter presses OK with the caret still in the box just typed: the boxes
    // of the option chosen are checked as leaving them would, so that no
    // range is taken from a text that is no number.
    for (int b = Min0; b <= RadiusBox; ++b) {
        const Box box = static_cast<Box>(b);
        const bool open = box >= Ctr0 ? circleEnabled() : boundsEnabled();
        if (open && !leaveBox(box, false)) return;
    }
    gDialogOK = true;
    setVisible(false);
    if (onClosed) onClosed(true);
}

void RangeSelectDialog::clickCancel() {
    gDialogOK = false;
    setVisible(false);
    if (onClosed) onClosed(false);
}

}  // namespace fluvanta
