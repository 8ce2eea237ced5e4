#include "printing/plot_dialog/PlotDialog.h"

#include <algorithm>

#include "app/filedialog/PathHelpers.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrinterSetup.h"
#include "common/printing/PrintingState.h"
#include "platform/printer/Printer.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"
#include "printing/PlotState.h"
#include "plan/tools/PrintAreaSelection.h"
#include "printing/plan/PlotRun.h"
#include "printing/plot_settings/PlotSettingsDialog.h"
#include "printing/plot_settings/PlotSettingsFile.h"
#include "platform/runtime/DateTime.h"
#include "common/DialogResult.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
// A printer setting the printer does not take is passed over.
template <class F>
void Try380(F&& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        if (e.number() != err::InvalidPropertyValue) throw;
    }
}
}  // namespace

void SplitPrinterEntry(const std::string& entry, std::string& device, std::string& port) {
    const auto at = entry.find(" on ");
    if (at == std::string::npos) {
        device = entry;
        port.clear();
    } else {
        device = entry.substr(0, at);
        port = entry.substr(at + 4);
    }
}

PlotDialog::PlotDialog() { cboBannerList = {kNoBanner}; }

std::string PlotDialog::CustomBannerLabel() const {
    if (cboBanner.empty() || cboBanner == kNoBanner) return cboBanner;
    return AddBackslash(CustomBannerPath) + cboBanner;
}

std::vector<std::string> PlotDialog::cboListEntries() const {
    std::vector<std::string> out;
    const std::size_t n = std::max<std::size_t>(1, gPlotWindows.size());
    for (std::size_t i = 0; i < n; ++i) out.push_back("Plot Area " + std::to_string(i + 1));
    return out;
}

void PlotDialog::Form_Load() {
    PrinterList.clear();
    for (const PrinterInfo& p : Printers().printers()) PrinterList.push_back(p.deviceName + " on " + p.port);
    printEnabled = !PrinterList.empty() && gPrinterAvailable;
    okTag.clear();
    setPrintAreaTag.clear();
    ReadPageMetrics();
    const std::string ini = AddBackslash(gSysPath) + "kyr.ini";
    CustomBannerPath = ReadIniString("Settings", "Last Banner Path", ini);
    if (CustomBannerPath.empty() || IsAbsent(CustomBannerPath) || !FolderExists(CustomBannerPath))
        CustomBannerPath = gSupportDirectory + "Banners\\";
    chkShowPreview = false;
    Location = 1;
    controlsReady_ = false;
}

void PlotDialog::Form_Activate() {
    if (controlsReady_) return;
    const Printer& current = CurrentPrinter();
    for (std::size_t i = 0; i < PrinterList.size(); ++i) {
        if (PrinterList[i].find(" on ") == std::string::npos) continue;
        std::string device, port;
        SplitPrinterEntry(PrinterList[i], device, port);
        if (device == current.DeviceName() && port == current.Port()) {
            printerIndex = static_cast<int>(i);
            fillPaperLists();
            break;
        }
    }
    Orientation = current.Orientation();
    for (std::size_t i = 0; i < SizeList.size(); ++i)
        if (SizeList[i].number == current.PaperSize()) {
            sizeIndex = static_cast<int>(i);
            break;
        }
    for (std::size_t i = 0; i < SourceList.size(); ++i)
        if (SourceList[i].code == current.PaperBin()) {
            sourceIndex = static_cast<int>(i);
            break;
        }
    controlsReady_ = true;
    refreshBanners();
    Location = (!gBannerFile.empty() && gBannerFile != kNoBanner) ? 5 : 4;
    gBannerPosition = static_cast<std::int16_t>(Location);
    changed();
}

void PlotDialog::fillPaperLists() {
    SizeList.clear();
    SourceList.clear();
    sizeIndex = sourceIndex = -1;
    if (printerIndex < 0) return;
    std::string device, port;
    SplitPrinterEntry(PrinterList[printerIndex], device, port);
    for (const PrinterInfo& p : Printers().printers()) {
        if (p.deviceName != device || p.port != port) continue;
        SizeList = p.papers;
        SourceList = p.bins;
        break;
    }
}

void PlotDialog::PrinterList_Click(int index) {
    if (index < 0 || index >= static_cast<int>(PrinterList.size())) return;
    if (PrinterList[index].find(" on ") == std::string::npos) return;
    printerIndex = index;
    fillPaperLists();
    // The printer's own paper, when the new printer has it.
    std::string device, port;
    SplitPrinterEntry(PrinterList[index], device, port);
    for (const PrinterInfo& p : Printers().printers())
        if (p.deviceName == device && p.port == port)
            for (std::size_t i = 0; i < SizeList.size(); ++i)
                if (SizeList[i].number == p.defaultPaper) sizeIndex = static_cast<int>(i);
    SetPrinter();
    refreshBanners();
    changed();
}

void PlotDialog::OrientOpt_Click(int orientation) {
    if (!controlsReady_) return;
    Orientation = orientation == 2 ? 2 : 1;
    SetPrinter();
    refreshBanners();
    mSettingsChanged = true;
    changed();
}

void PlotDialog::SizeList_Click(int index) {
    if (!controlsReady_ || index < 0 || index >= static_cast<int>(SizeList.size())) return;
    sizeIndex = index;
    SetPrinter();
    refreshBanners();
    changed();
}

void PlotDialog::SetPrinter() {
    if (printerIndex >= 0) {
        std::string device, port;
        SplitPrinterEntry(PrinterList[printerIndex], device, port);
        SelectPrinterExact(device, port);
    }
    Printer& p = CurrentPrinter();
    // The printer keeps what it cannot take; the rest is still applied.
    Try380([&] { p.setOrientation(Orientation); });
    Try380([&] { p.setColorMode(ReadIniInt("Settings", "PlotColourOption", AddBackslash(gSysPath) + "kyr.ini", 0) == 0 ? 2 : 1); });
    if (sizeIndex >= 0 && sizeIndex < static_cast<int>(SizeList.size()))
        Try380([&] { p.setPaperSize(SizeList[sizeIndex].number); });
    if (sourceIndex >= 0 && sourceIndex < static_cast<int>(SourceList.size()))
        Try380([&] { p.setPaperBin(SourceList[sourceIndex].code); });
    ReadPageMetrics();
    gPaperSizeName = p.paper().name;
    gPaperSizeCode = p.PaperSize();
}

void PlotDialog::ReadPageMetrics() {
    try {
        GetPageMetrics();
    } catch (const RuntimeError&) {
    }
    mPageWidth = gPageWidth * 1000 / gTwipsPerUnit;
    mPageHeight = gPageHeight * 1000 / gTwipsPerUnit;
}

void PlotDialog::refreshBanners() {
    const std::string keep = cboBanner;
    cboBannerList = {kNoBanner};
    if (gListBannerFiles)
        for (const std::string& f : gListBannerFiles(CustomBannerPath)) cboBannerList.push_back(f);
    cboBanner = std::find(cboBannerList.begin(), cboBannerList.end(), keep) != cboBannerList.end() ? keep
                                                                                                 : kNoBanner;
}

void PlotDialog::cboBanner_Click(const std::string& text) {
    cboBanner = text;
    Location_Click(text.empty() || text == kNoBanner ? 4 : 5);
    mSettingsChanged = true;
}

void PlotDialog::Location_Click(int index) {
    if (index < 0 || index > 5) return;
    Location = index;
    gBannerPosition = static_cast<std::int16_t>(index);
    changed();
}

void PlotDialog::cboList_Click(int index) {
    if (index < 0) return;
    PlotWindow = index;
    EnsurePlotWindow(index);
    changed();
}

bool PlotDialog::OKButton_Click() {
    if (!printEnabled) return false;
    if (gPageWidth == 0 || gPageHeight == 0) {
        ui().msgBox("Cannot get printer paper size and so cannot print.\r\nCheck the printer set-up.", vbCritical,
                    "Print");
        return false;
    }
    if (gPlotWindows.empty() || !(gPlotWindows[0].Scale > 0)) {
        PlotWindow = 0;
        ui().msgBox("Please select print area before printing.", vbExclamation, "Print");
        focusSetPrintArea = true;
        return false;
    }
    gPrintAreaSet = true;
    gBannerFile = CustomBannerLabel();
    okTag = "Ok";
    visible = false;
    return true;
}

void PlotDialog::CancelButton_Click() {
    okTag.clear();
    visible = false;
}

void PlotDialog::SetPrintAreaButton_Click() {
    SetPrinter();
    EnsurePlotWindow(PlotWindow);
    setPrintAreaTag = "SetArea";
    visible = false;
}

PlotSetting PlotDialog::SettingToSave(double now) const {
    PlotSetting s;
    std::string list;
    for (const PlotWindowRecord& w : gPlotWindows)
        list += CStr(w.OriginX) + "," + CStr(w.OriginY) + "," + CStr(w.Rotation) + "," + CStr(w.Scale) + "|";
    SetPlotWindowList(s, list, now);
    s.BannerDetails = CustomBannerLabel();
    s.Titles = Title;
    s.DrawingNumber = DrawingNum;
    s.Client = ClientData;
    s.Notes = NotesData;
    if (printerIndex >= 0) SplitPrinterEntry(PrinterList[printerIndex], s.DeviceName, s.Port);
    if (sizeIndex >= 0 && sizeIndex < static_cast<int>(SizeList.size())) s.PaperSize = SizeList[sizeIndex].number;
    if (sourceIndex >= 0 && sourceIndex < static_cast<int>(SourceList.size()))
        s.PaperSource = SourceList[sourceIndex].code;
    s.Orientation = static_cast<std::int16_t>(Orientation == 1 ? 1 : 2);
    s.Datum = BannerDatum;
    s.Grid = Bannergrid;
    s.Issue = BannerIssue;
    s.Surveyor = BannerSurveyor;
    s.FeaturesToShow = WhatFeatures2Show;
    return s;
}

void PlotDialog::TakeSetting(const PlotSetting& s) {
    for (std::size_t i = 0; i < PrinterList.size(); ++i) {
        std::string device, port;
        SplitPrinterEntry(PrinterList[i], device, port);
        if (device == s.DeviceName && port == s.Port) {
            printerIndex = static_cast<int>(i);
            fillPaperLists();
            break;
        }
    }
    for (std::size_t i = 0; i < SizeList.size(); ++i)
        if (SizeList[i].number == s.PaperSize) {
            sizeIndex = static_cast<int>(i);
            break;
        }
    Orientation = s.Orientation == 1 ? 1 : 2;
    SetPrinter();
    DrawingNum = s.DrawingNumber;
    ClientData = s.Client;
    Title = s.Titles;
    NotesData = s.Notes;
    BannerDatum = s.Datum;
    Bannergrid = s.Grid;
    BannerIssue = s.Issue;
    BannerSurveyor = s.Surveyor;
    WhatFeatures2Show = s.FeaturesToShow;
    // The windows made afresh from the setting's list.
    std::vector<PlotWindowRecord> windows;
    const std::string list = PlotWindowListText(s);
    std::size_t from = 0;
    for (std::size_t bar; (bar = list.find('|', from)) != std::string::npos; from = bar + 1) {
        const std::string piece = list.substr(from, bar - from);
        std::vector<double> v;
        std::size_t a = 0;
        for (std::size_t c; (c = piece.find(',', a)) != std::string::npos; a = c + 1) v.push_back(Val(piece.substr(a, c - a)));
        v.push_back(Val(piece.substr(a)));
        PlotWindowRecord r;
        if (v.size() >= 4) r = PlotWindowRecord{v[0], v[1], v[2], v[3], 0};
        windows.push_back(r);
    }
    if (windows.empty()) windows.emplace_back();
    gPlotWindows = std::move(windows);
    const std::string& banner = s.BannerDetails;
    const auto slash = banner.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? banner : banner.substr(slash + 1);
    if (std::find(cboBannerList.begin(), cboBannerList.end(), name) == cboBannerList.end() && !name.empty() &&
        name != kNoBanner)
        cboBannerList.push_back(name);
    gBannerFile = (name.empty() || name == kNoBanner) ? name : AddBackslash(CustomBannerPath) + name;
    cboBanner_Click(name.empty() ? std::string(kNoBanner) : name);
}

void PlotDialog::MMNU_File_Save_Click() {
    PlotSettingsDialog d(PlotSettingsDialog::Save, SettingToSave(Now()));
    if (gShowPlotSettingsDialog) gShowPlotSettingsDialog(d);
    if (d.ok) mSettingsChanged = false;
}

void PlotDialog::MMNU_File_Open_Click() {
    PlotSettingsDialog d(PlotSettingsDialog::Open, SettingToSave(Now()));
    if (gShowPlotSettingsDialog) gShowPlotSettingsDialog(d);
    if (d.ok && d.CurrentSetting > 0) TakeSetting(d.chosen());
}

void PlotDialog::btnSetup_Click(float left, float top) {
    try {
        ShowPrinterSetup(OwnerPlacement{left, top}, true);
        SetPrinterTextStyle(2);
    } catch (const RuntimeError&) {
    }
}

}  // namespace fluvanta
