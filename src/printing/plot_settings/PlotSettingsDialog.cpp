#include "printing/plot_settings/PlotSettingsDialog.h"

#include <algorithm>
#include <optional>

#include "common/files/PathHelpers.h"
#include "common/AngleText.h"
#include "common/DialogResult.h"
#include "common/drawing/PictureScaling.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/Canvas.h"
#include "platform/printer/Printer.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "printing/plan/PlanPage.h"
#include "printing/plot_dialog/BannerNoteTexts.h"
#include "printing/plot_dialog/PlotWindowOutlines.h"

namespace fluvanta {

namespace {

// The plot spaces of a setting's banner: none for "No Banner" or a banner
// file that is missing or cannot be read.
struct SettingBanner {
    std::vector<std::array<double, 4>> spaces;
    bool rotated = false;
};

SettingBanner ReadSettingBanner(const PlotSetting& s) {
    SettingBanner out;
    const std::string& file = s.BannerDetails;
    if (file.empty() || file == kNoBanner || !gReadCustomBanner || !CheckFileExists(file, false)) return out;
    if (const auto banner = gReadCustomBanner(file)) {
        out.spaces = banner->plotSpaces;
        out.rotated = banner->rotated;
    }
    return out;
}

}  // namespace

bool PlotSettingWindow(const PlotSetting& s, int w, double& originX, double& originY, double& scale,
                       double& rotation) {
    originX = originY = scale = rotation = 0;
    if (w < 0 || w >= kMaxPlotSettingWindows) return false;
    originX = LeadingNumber(s.OriginX[w]);
    originY = LeadingNumber(s.OriginY[w]);
    scale = LeadingNumber(s.Scale[w]);
    ParseAngleText(s.Rotation[w], rotation);
    return true;
}

PlotSettingsDialog::PlotSettingsDialog(Mode m, PlotSetting handedOver) : mode(m) {
    gDialogOK = false;
    SettingsFile = PlotSettingsFilePath();
    std::vector<std::string> damaged;
    SettingRecords = ReadPlotSettings(SettingsFile, &damaged);
    SettingRecords[0] = std::move(handedOver);
    for (const std::string& key : damaged)
        ui().msgBox("The saved plot setting \"" + key + "\" is damaged and cannot be used.", vbExclamation,
                    "Pvx Plot Open");
    GridEvents& ev = grid.fpProp.events();
    ev.buttonClicked = [this](std::int32_t col, std::int32_t row) { fpProp_ButtonClicked(col, row); };
    ev.editMode = [this](std::int32_t col, std::int32_t row, int mode, bool changeMade) {
        fpProp_EditMode(col, row, mode, changeMade);
    };
    NowFillTable();
    grid.Build();
    CurrentSetting = 0;
    GetCurrentPlotSettings(SettingRecords[0]);
    SetCurrentPlotSettings(SettingRecords[0]);
}

std::vector<std::string> PlotSettingsDialog::names() const {
    std::vector<std::string> out{"Untitled"};
    for (std::size_t i = 1; i < SettingRecords.size(); ++i) out.push_back(SettingRecords[i].Name);
    return out;
}

void PlotSettingsDialog::NowFillTable() {
    List1 = CmboListView = names();
    if (CurrentSetting < static_cast<int>(CmboListView.size())) {
        CmboListIndex = CurrentSetting;
    } else {
        CmboListIndex = static_cast<int>(CmboListView.size()) - 1;
        CurrentSetting = CmboListIndex;
    }
}

void PlotSettingsDialog::GetCurrentPlotSettings(PlotSetting& s) {
    grid.Show(s);
    UpDown1Min = 1;
    UpDown1Max = std::max<int>(s.WindowCount, 1);
    UpDown1_Change(1);
}

void PlotSettingsDialog::SetCurrentPlotSettings(PlotSetting& s) {
    const auto attempt = [](auto&& f) {
        try {
            f();
        } catch (const RuntimeError&) {
        }
    };
    std::optional<PrinterInfo> installed;
    attempt([&] {
        for (const PrinterInfo& p : Printers().printers())
            if (p.deviceName == s.DeviceName && p.port == s.Port) {
                installed = p;
                break;
            }
    });
    attempt([&] {
        const Printer& cp = CurrentPrinter();
        if (installed && (cp.DeviceName() != s.DeviceName || cp.Port() != s.Port))
            SelectPrinterExact(s.DeviceName, s.Port);
    });
    // The grid's paper list is that of the setting's printer, paperIndex its own paper.
    grid.FillSettingPaperLists(s);
    const std::vector<PaperInfo>& papers = grid.papers;
    const int own = grid.paperIndex;
    const auto ownPaper = [&] {
        return own >= 0 && own < static_cast<int>(papers.size()) ? papers[own].number : papers.front().number;
    };
    if (!papers.empty()) {
        if (s.PaperSize <= 0) s.PaperSize = ownPaper();
        const auto it = std::find_if(papers.begin(), papers.end(), [&](const PaperInfo& p) { return p.number == s.PaperSize; });
        if (it == papers.end()) s.PaperSize = ownPaper();
        attempt([&] { CurrentPrinter().setPaperSize(s.PaperSize); });
    }
    // The bin applied is always the printer's own.
    if (installed && !installed->bins.empty()) {
        s.PaperSource = installed->bins.front().code;
        for (const BinInfo& b : installed->bins)
            if (b.code == installed->defaultBin) s.PaperSource = b.code;
        attempt([&] { CurrentPrinter().setPaperBin(s.PaperSource); });
    }
    attempt([&] { CurrentPrinter().setOrientation(s.Orientation); });
}

void PlotSettingsDialog::showCurrent() {
    GetCurrentPlotSettings(SettingRecords[CurrentSetting]);
    SetCurrentPlotSettings(SettingRecords[CurrentSetting]);
    DisplayPlotExtents(CurrentSetting);
    notify();
}

void PlotSettingsDialog::List1_Click(int index) {
    if (index < 0 || index >= static_cast<int>(SettingRecords.size())) return;
    if (mode == Open) {
        CurrentSetting = index;
        CmboListIndex = index;  // the combo names the setting shown
    } else {
        SettingRecords[CurrentSetting].Name = List1[index];
    }
    showCurrent();
}

void PlotSettingsDialog::CmboListView_Change(int index) {
    if (index < 0 || index >= static_cast<int>(SettingRecords.size())) return;
    CmboListIndex = index;
    CurrentSetting = index;
    showCurrent();
}

void PlotSettingsDialog::fpProp_ButtonClicked(std::int32_t col, std::int32_t row) {
    if (grid.ToggleGroup(col, row)) notify();
}

void PlotSettingsDialog::fpProp_EditMode(std::int32_t col, std::int32_t row, int editMode, bool) {
    if (editMode != 0) return;
    grid.StoreEdit(SettingRecords[CurrentSetting], col, row);
    SetCurrentPlotSettings(SettingRecords[CurrentSetting]);
    notify();
}

void PlotSettingsDialog::UpDown1_Change(int value) {
    UpDown1Value = std::clamp(value, UpDown1Min, UpDown1Max);
    txtArea = std::to_string(UpDown1Value);
    const int w = UpDown1Value - 1;
    const PlotSetting& s = SettingRecords[CurrentSetting];
    PlotCoordBox[0] = Format(LeadingNumber(s.OriginX[w]), "0.000");
    PlotCoordBox[1] = Format(LeadingNumber(s.OriginY[w]), "0.000");
    PlotCoordBox[2] = Format(LeadingNumber(s.Scale[w]), "0.0000");
    RotationBox = s.Rotation[w];
    HighlightPlotWindow(CurrentSetting, w);
}

void PlotSettingsDialog::DisplayPlotExtents(int index) {
    if (!ObsPic || index < 0 || index >= static_cast<int>(SettingRecords.size())) return;
    Canvas& pic = *ObsPic;
    pic.Cls();
    const PlotSetting& s = SettingRecords[index];
    const SettingBanner banner = ReadSettingBanner(s);
    PlanExtents box;
    const std::size_t count = std::min<std::size_t>(banner.spaces.size(), kMaxPlotSettingWindows);
    for (std::size_t i = 0; i < count; ++i) {
        double w, h, x, y, scale, rotation;
        PlotSpacePaperSize(banner.spaces[i], gTwipsPerUnit, banner.rotated, w, h);
        // Every number through the leading-number rule: a locale never
        // changes where a window lies.
        PlotSettingWindow(s, static_cast<int>(i), x, y, scale, rotation);
        // A window without an area would pull the plan's origin in.
        if (!(scale > 0)) continue;
        for (const PointD& c : PlotWindowCorners(x, y, scale, rotation, w, h)) box.add(c.x, c.y);
    }
    if (box.empty()) return;
    FitPictureToExtents(pic, box.minX - 25, box.maxX + 25, box.minY - 25, box.maxY + 25, 0);
    pic.setForeColor(kPlotWindowGrey);
    pic.setDrawStyle(0);
    for (std::size_t i = 0; i < count; ++i) {
        double w, h, x, y, scale, rotation;
        PlotSpacePaperSize(banner.spaces[i], gTwipsPerUnit, banner.rotated, w, h);
        PlotSettingWindow(s, static_cast<int>(i), x, y, scale, rotation);
        DrawPlotArea(pic, x, y, scale, rotation, w, h, i == 0 ? kPlotWindowBlue : kPlotWindowGrey, vbNotXorPen);
    }
    pic.setForeColor(0);
}

void PlotSettingsDialog::HighlightPlotWindow(int index, int window) {
    if (!ObsPic || index < 0 || index >= static_cast<int>(SettingRecords.size())) return;
    const PlotSetting& s = SettingRecords[index];
    const SettingBanner banner = ReadSettingBanner(s);
    auto draw = [&](int w, Colour colour) {
        if (w < 0 || w >= static_cast<int>(banner.spaces.size())) return;
        double pw, ph, x, y, scale, rotation;
        PlotSpacePaperSize(banner.spaces[w], gTwipsPerUnit, banner.rotated, pw, ph);
        PlotSettingWindow(s, w, x, y, scale, rotation);
        DrawPlotArea(*ObsPic, x, y, scale, rotation, pw, ph, colour, vbCopyPen);
    };
    if (window != lastHighlighted) draw(lastHighlighted, kPlotWindowGrey);
    draw(window, kPlotWindowBlue);
    lastHighlighted = window;
}

bool PlotSettingsDialog::Command1_Click() {
    if (mode != Open) {
        PlotSetting& s = SettingRecords[CurrentSetting];
        const std::string name = ui().inputBox("Enter Name for New Settings", "New Plotter Settings", s.Name);
        if (name.empty()) return false;  // nothing saved: the dialog stays open
        if (!IsValidPlotSettingName(name)) {
            ui().msgBox("\"" + name + "\" cannot be a setting's name: it may not hold = [ ] ; or \".",
                        vbExclamation, "New Plotter Settings");
            return false;
        }
        int existing = -1;
        for (std::size_t i = 1; i < SettingRecords.size(); ++i)
            if (EqualsNoCase(SettingRecords[i].Name, name)) existing = static_cast<int>(i);
        if (existing > 0 && existing != CurrentSetting &&
            ui().msgBox("A setting named \"" + SettingRecords[existing].Name + "\" exists already. Replace it?",
                        vbYesNo + vbQuestion, "New Plotter Settings") != vbYes)
            return false;
        try {
            WritePlotSetting(SettingsFile, s, name);
        } catch (const RuntimeError& e) {
            ui().msgBox("The setting could not be saved: " + e.description(), vbCritical, "Pvx Plot Open");
            return false;
        }
    }
    gDialogOK = true;
    ok = true;
    return true;
}

void PlotSettingsDialog::btnCancel_Click() {
    gDialogOK = false;
    ok = false;
}

}  // namespace fluvanta
