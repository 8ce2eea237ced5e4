#include "plan/dialogs/ShiftDialog.h"

#include "common/window/MainWindowState.h"
#include "common/DialogResult.h"
#include "common/SuiteSettings.h"
#include "network/worksheets/Worksheets.h"
#include "plan/dialogs/NetworkDialogHost.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

const char* BoxName(ShiftDialog::Box box) {
    switch (box) {
        case ShiftDialog::East: return "East";
        case ShiftDialog::North: return "North";
        case ShiftDialog::Cover: return "Cover";
        default: return "Invert";
    }
}

double NumberIn(const std::string& text) {
    const auto v = TryParseNumber(Trim(text));
    return v ? *v : 0;
}

}  // namespace

std::string& ShiftDialog::text(Box box) {
    switch (box) {
        case East: return east;
        case North: return north;
        case Cover: return levelCover;
        default: return levelInvert;
    }
}

void ShiftDialog::load() {
    northFirst = gNorthEast;
    gDialogOK = false;
}

bool ShiftDialog::leaveBox(Box box, bool toCancel) {
    if (toCancel) return true;
    std::string& t = text(box);
    const std::string trimmed = Trim(t);
    if (!trimmed.empty() && !IsNumeric(trimmed)) {
        ui().msgBox(std::string(BoxName(box)) + " must be numeric", vbOKOnly + vbExclamation);
        focusBox = box;
        changed();
        return false;
    }
    if (!trimmed.empty()) t = Format(NumberIn(trimmed), gNumberFormat);
    changed();
    return true;
}

void ShiftDialog::clickCover(int k) {
    if (k < 0 || k > 2) return;
    optCover = k;
    if (k == 2) {
        modelVisible = true;
        levelCover = Format(0.0, gNumberFormat);
        okEnabled = !lblModel.empty() && lblModel != "<None>";
    } else {
        modelVisible = false;
        okEnabled = true;
    }
    changed();
}

void ShiftDialog::clickInvert(int k) {
    if (k < 0 || k > 1) return;
    optInvert = k;
    changed();
}

void ShiftDialog::clickOtherModel(int k) {
    if (k < 0 || k > 2) return;
    optOtherModel = k;
    changed();
}

void ShiftDialog::clickOK() {
    if (!okEnabled) return;
    // Every box is checked again: a value that is not a number never reaches
    // the shift as 0.
    for (Box b : {East, North, Cover, Invert})
        if (!leaveBox(b, false)) return;
    if (optCover == 2 && optOtherModel < 0) {
        ui().msgBox("You need to select a Model Level option.", vbOKOnly + vbExclamation, "Missing option");
        return;
    }
    gDialogOK = true;
    setVisible(false);
}

void ShiftDialog::clickCancel() {
    gDialogOK = false;
    setVisible(false);
}

bool RunShiftDialog(MainWindowState& window) {
    ShiftSettings& s = window.shiftSettings;
    ShiftDialog d;
    d.load();
    d.east = Format(s.eastShift, "0.000");
    d.north = Format(s.northShift, "0.000");
    d.levelCover = Format(s.coverValue, "0.000");
    d.levelInvert = Format(s.invertValue, "0.000");
    d.optInvert = s.invertMode == 0 ? 0 : 1;
    if (s.coverMode == 2) d.optOtherModel = s.outsideModelMode;
    const ModelListState& models = window.primaryList;
    d.lblModel = models.listIndex >= 0 && models.listIndex < static_cast<int>(models.items.size())
                     ? models.items[static_cast<std::size_t>(models.listIndex)]
                     : std::string("<None>");
    // Choosing the remembered cover option runs its click (which shows the
    // model controls and zeroes the cover value for the model option).
    d.clickCover(s.coverMode >= 0 && s.coverMode <= 2 ? s.coverMode : 0);
    networkDialogs().showShift(d);
    if (!gDialogOK) return false;
    s.eastShift = NumberIn(d.east);
    s.northShift = NumberIn(d.north);
    s.coverValue = NumberIn(d.levelCover);
    s.invertValue = NumberIn(d.levelInvert);
    s.invertMode = d.optInvert == 0 ? 0 : 1;
    s.coverMode = d.optCover;
    s.outsideModelMode = d.optOtherModel < 0 ? 0 : d.optOtherModel;
    return true;
}

}  // namespace fluvanta
