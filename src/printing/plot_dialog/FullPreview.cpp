#include "printing/plot_dialog/FullPreview.h"

#include <algorithm>

#include "common/AngleText.h"
#include "common/DialogResult.h"
#include "common/printing/PrinterSetup.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "printing/plot_dialog/BannerNoteTexts.h"
#include "printing/plot_settings/PlotSettingsFile.h"

namespace fluvanta {

FullPreview::FullPreview() { gDialogOK = false; }

void FullPreview::PlotSettings(const std::string& list) {
    const std::vector<std::string> parts = Split(list, "|");
    const int count = static_cast<int>(parts.size()) - 1;
    if (count > kMaxPlotSettingWindows) throw RuntimeError(9, "Subscript out of range", "Pvx Plot");
    windowCount = std::max(0, count);
    for (int i = 0; i < windowCount; ++i) {
        const std::vector<std::string> v = Split(parts[i], ",");
        if (v.size() < 4) continue;
        OriginX[i] = CStr(LeadingNumber(v[0]));
        OriginY[i] = CStr(LeadingNumber(v[1]));
        Rotation[i] = FormatAngle(LeadingNumber(v[2]), false, false, "00.0");
        Scale[i] = CStr(LeadingNumber(v[3]));
    }
}

void FullPreview::Form_Activate(const std::array<double, 4>& shown) {
    if (activated_) return;
    activated_ = true;
    unzoomed = shown;
}

void FullPreview::ObsPreview_MouseDown(double x, double y) {
    start_ = {x, y};
    if (zoomPressed && !dragging_) {
        last_ = start_;
        dragging_ = true;
    }
}

bool FullPreview::ObsPreview_MouseMove(double x, double y) {
    if (!dragging_) return false;
    last_ = {x, y};
    return true;
}

void FullPreview::ObsPreview_MouseUp(double x, double y) {
    if (!dragging_) return;
    dragging_ = false;
    ZoomToBox(std::min(start_.x, x), std::min(start_.y, y), std::max(start_.x, x), std::max(start_.y, y));
}

void FullPreview::ZoomToBox(double minX, double minY, double maxX, double maxY) {
    // A box with no area keeps the picture as it is.
    if ((maxX - minX) * (maxY - minY) < 0.00001) {
        notify();
        return;
    }
    view = std::array<double, 4>{minX, minY, maxX, maxY};
    notify();
}

void FullPreview::OKButton_Click() {
    gDialogOK = true;
    dialogOK = true;
    visible = false;
}

void FullPreview::Toolbar1_ButtonClick(const std::string& key) {
    if (key == "Print") {
        PrintNow = true;
        OKButton_Click();
    } else if (key == "Properties") {
        try {
            ShowPrinterSetup(std::nullopt, true);
        } catch (const RuntimeError&) {
        }
        UpdatePrintSetting = true;
        notify();
    } else if (key == "Notes") {
        BannerNoteTexts t = NoteTextsOf(*this);
        const bool confirmed = gEditBannerNotes ? gEditBannerNotes(BannerDetails, t) : true;
        gDialogOK = confirmed;
        dialogOK = confirmed;
        if (confirmed) {
            SetNoteTexts(*this, t);
            notify();
        }
    } else if (key == "UnZoom") {
        view = unzoomed;
        notify();
    } else if (key == "Refresh") {
        notify();
    }
}

}  // namespace fluvanta
