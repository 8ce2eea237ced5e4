#include "printing/plot_dialog/PlotDialog.h"

#include <algorithm>

#include "common/files/PathHelpers.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/TextHelpers.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrinterSetup.h"
#include "common/printing/PrintingState.h"
#include "platform/printer/Printer.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"
#include "common/printing/PlotState.h"
#include "plan/tools/PrintAreaSelection.h"
#include "printing/plan/PlotRun.h"
#include "printing/plot_settings/PlotSettingsDialog.h"
#include "printing/plot_settings/PlotSettingsFile.h"
#include "platform/runtime/DateTime.h"
#include "common/DialogResult.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "common/Globals.h"
#include "platform/profile/Profile.h"
#include "common/geometry/GeometryLibrary.h"
#include "network/worksheets/Lookups.h"
#include "platform/shell/Shell.h"
#include "printing/plot_dialog/FullPreview.h"
#include "common/ModuleRights.h"

namespace fluvanta {

bool BannerFitsPaper(const CustomBannerLayout& b, double paperWidth, double paperHeight) {
    return BannerPaperMatches(b, paperWidth, paperHeight) && b.hasPlotArea && !b.plotSpaces.empty();
}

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
    for (int i = 0; i < std::max(1, Plot_Count); ++i) out.push_back("Plot Area " + std::to_string(i + 1));
    return out;
}

std::string PlotWindowList(std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count && i < gPlotWindows.size(); ++i) {
        const PlotWindowRecord& w = gPlotWindows[i];
        list += CStr(w.OriginX) + "," + CStr(w.OriginY) + "," + CStr(w.Rotation) + "," + CStr(w.Scale) + "|";
    }
    return list;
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
        CustomBannerPath = AddBackslash(AddBackslash(gSupportDirectory) + "Banners");
    chkShowPreview = false;
    Location = 1;
    controlsReady_ = false;
    // 5 mm of paper in page units (thousandths of the plan unit).
    mPickTolerance = 0.005 * 56693 * 1000 / gTwipsPerUnit;
    unreadable_.clear();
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
    // The banner listed for this paper, not the last print's file: a banner
    // that does not fit is not chosen and the page goes without one.
    Location = cboBanner.empty() || cboBanner == kNoBanner ? 4 : 5;
    gBannerPosition = static_cast<std::int16_t>(Location);
    mNodeExtents = PlanExtents{};
    if (parentGrid) {
        double minX = 1e20, maxX = -1e20, minY = 1e20, maxY = -1e20;
        GetNodeExtents(*parentGrid, minX, maxX, minY, maxY);
        if (minX <= maxX && minY <= maxY && maxX < 1e20) mNodeExtents = PlanExtents{minX, minY, maxX, maxY};
    }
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
    // What the printer uses now (the current printer's own settings when it
    // is the one chosen): its orientation, its paper (else the first) and
    // its bin (else the first).
    std::string device, port;
    SplitPrinterEntry(PrinterList[index], device, port);
    for (const PrinterInfo& p : Printers().printers()) {
        if (p.deviceName != device || p.port != port) continue;
        const PrinterCurrentValues now = CurrentValuesOfPrinter(p);
        if (now.orientation == 1 || now.orientation == 2) Orientation = now.orientation;
        sizeIndex = SizeList.empty() ? -1 : 0;
        for (std::size_t i = 0; i < SizeList.size(); ++i)
            if (SizeList[i].number == now.paperSize) {
                sizeIndex = static_cast<int>(i);
                break;
            }
        sourceIndex = SourceList.empty() ? -1 : 0;
        for (std::size_t i = 0; i < SourceList.size(); ++i)
            if (SourceList[i].code == now.paperBin) {
                sourceIndex = static_cast<int>(i);
                break;
            }
        break;
    }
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
    // A rebuild keeps what the user chose here; until then the banner of the
    // last print is looked for.
    const std::string keep = bannerChosen_ ? cboBanner : gBannerFile;
    ReturnAppropriateBanners(CustomBannerPath, keep);
}

std::optional<CustomBannerLayout> PlotDialog::readBanner(const std::string& path, bool quietWhenKnown) {
    if (!gReadCustomBanner) return std::nullopt;
    // A file found unreadable once is not read again while the dialog lives:
    // its reader's warning comes once, not at every rebuild of the list.
    if (quietWhenKnown && unreadable_.count(path)) return std::nullopt;
    std::optional<CustomBannerLayout> b = gReadCustomBanner(path);
    if (!b) unreadable_[path] = true;
    else unreadable_.erase(path);
    return b;
}

int PlotDialog::ReturnAppropriateBanners(const std::string& folder, const std::string& bannerFile) {
    try {
        GetPageMetrics();
    } catch (const RuntimeError&) {
    }
    cboBannerList = {kNoBanner};
    std::vector<std::string> names;
    if (gListBannerFiles) names = gListBannerFiles(folder);
    else if (!folder.empty())
        ListFilesInFolder(folder, "*.ban", names);
    for (const std::string& name : names) {
        const std::string path = AddBackslash(folder) + name;
        if (!CheckFileExists(path, false)) continue;
        // An unreadable file is left out; the other banners are unaffected.
        const std::optional<CustomBannerLayout> b = readBanner(path, true);
        if (b && BannerFitsPaper(*b, gPaperWidth, gPaperHeight)) cboBannerList.push_back(FileNameFromPath(name));
    }
    std::string select = kNoBanner;
    if (!bannerFile.empty()) {
        const std::string wanted = FileNameFromPath(bannerFile);
        for (const std::string& entry : cboBannerList)
            if (!wanted.empty() && LCase(entry).rfind(LCase(wanted), 0) == 0) {
                select = entry;
                break;
            }
    }
    const bool quiet = cboBanner == select;
    cboBanner = select;
    if (!quiet || (select != kNoBanner && !mBanner)) takeBannerLayout();
    return static_cast<int>(cboBannerList.size());
}

void PlotDialog::takeBannerLayout() {
    mBanner.reset();
    mPlotSpaces.clear();
    Plot_Count = 1;
    if (!cboBanner.empty() && cboBanner != kNoBanner) {
        const std::string path = CustomBannerLabel();
        mBanner = readBanner(path, false);
        if (mBanner) {
            // The banner's paper as it lies on the page, which the print-area
            // tool compares with the printer's paper.
            gBannerWidth = static_cast<float>(mBanner->rotated ? mBanner->paperHeight : mBanner->paperWidth);
            gBannerHeight = static_cast<float>(mBanner->rotated ? mBanner->paperWidth : mBanner->paperHeight);
        }
        if (mBanner && (!mBanner->hasPlotArea || mBanner->plotSpaces.empty())) {
            // Nothing of such a banner is drawn; the user is told once per choice.
            ui().msgBox("Banner file " + path + " cannot be used." + gCrLf +
                            "It does not contain a definition of the plot area.",
                        vbExclamation, "Define Banner");
            mBanner.reset();
        }
        if (mBanner) {
            mPlotSpaces = mBanner->plotSpaces;
            Plot_Count = static_cast<int>(mPlotSpaces.size());
            gBannerRotated = mBanner->rotated;
            for (int i = 0; i < 9 && i < 4; ++i) gBannerPlotSpace[i] = static_cast<float>(mPlotSpaces[0][i]);
        }
    }
    if (static_cast<int>(gPlotWindows.size()) < Plot_Count) EnsurePlotWindow(Plot_Count - 1);
    // The page's banner location follows the choice, also when a change of
    // paper has dropped the banner from the list (else the print would look
    // for a banner file called "No Banner"); the first plot window is current.
    Location = cboBanner.empty() || cboBanner == kNoBanner ? 4 : 5;
    gBannerPosition = static_cast<std::int16_t>(Location);
    if (PlotWindow != 0) cboList_Click(0);
}

void PlotDialog::cboBanner_Click(const std::string& text) {
    const std::string path = text == kNoBanner ? text : AddBackslash(CustomBannerPath) + text;
    if (text.empty()) return;
    // A banner whose file has gone is ignored.
    if (path != kNoBanner && !CheckFileExists(path, false)) return;
    cboBanner = text;
    bannerChosen_ = true;
    takeBannerLayout();
    Location_Click(text == kNoBanner ? 4 : 5);
    mSettingsChanged = true;
}

void PlotDialog::MNU_Banner_Path_Click() {
    std::string start = CustomBannerPath;
    if (start.empty() || !FolderExists(start)) start = AddBackslash(AddBackslash(gSupportDirectory) + "Banners");
    const std::string chosen = BrowseForFolder("Browse for Banner Folder", start);
    if (chosen.empty()) return;
    // The folder is kept as chosen: a path's letter case is part of it here.
    CustomBannerPath = chosen;
    SetProfileValue(AddBackslash(gSysPath) + "kyr.ini", "Settings", "Last Banner Path", chosen);
    ReturnAppropriateBanners(CustomBannerPath, gBannerFile);
    changed();
}

void PlotDialog::btnBanner_Click() {
    gBannerFile.clear();
    if (!cboBanner.empty()) gBannerFile = AddBackslash(CustomBannerPath) + cboBanner;
    const std::string command = HelperProgramCommand(kBannerEditorKey);
    std::vector<std::string> parts = SplitCommandLine(command);
    if (parts.empty()) {
        ui().msgBox("Cannot find the custom banner executable at location:" + gCrLf + "[" + kHelperSection + "] " +
                        kBannerEditorKey + " in fluvanta.ini",
                    vbCritical, "Edit Custom Banner");
        return;
    }
    const Printer& p = CurrentPrinter();
    // Every field as the command line carries it: the editor reads the fields
    // as this program reads its own (the project name always in quotes).
    const std::string fields = CommandLineField(gOperator) + "," + CommandLineField(gProjectFolder) + "," +
                               CommandLineField(gProjectName, true) + "," + std::to_string(gModuleRights[5]) + "," +
                               CommandLineField(gBannerFile) + "," + CommandLineField(p.DeviceName()) + "," +
                               std::to_string(p.PaperSize()) + "," + std::to_string(p.Orientation());
    const std::string program = parts.front();
    parts.erase(parts.begin());
    parts.push_back(fields);
    // The editor runs on its own; one that cannot be started is passed over.
    StartProgram(program, parts);
}

bool PlotDialog::btnNotes_Click() {
    const std::string path = CustomBannerLabel();
    BannerNoteTexts t = NoteTextsOf(*this);
    const bool confirmed = gEditBannerNotes ? gEditBannerNotes(path, t) : true;
    gDialogOK = confirmed;
    if (!confirmed) return false;
    SetNoteTexts(*this, t);
    gBannerFile = path;
    return true;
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
    if (static_cast<std::size_t>(index) < mPlotSpaces.size())
        for (int i = 0; i < 4; ++i) gBannerPlotSpace[i] = static_cast<float>(mPlotSpaces[index][i]);
    PrintAreaLabel = PrintAreaText(gPlotWindows[index]);
    changed();
}

void PlotDialog::PaperPic_MouseDown(double x, double y) {
    const int i = FindNearestPlotWindow(x, y, mPlotSpaces, gTwipsPerUnit, mPageHeight, gBannerRotated, mPickTolerance);
    // The window picked is current as a choice in the list makes it: the
    // list and the print area shown, and the plot space the print-area tool
    // sizes its frame by, are all its own.
    if (i >= 0) cboList_Click(i);
}

void PlotDialog::ObsPreview_MouseDown(int index) {
    if (index < 0) return;
    PlotWindow = index;
    cboList_Click(index);
}

void PlotDialog::ObsPreview_Click(int index) {
    ObsPreview_MouseDown(index);
    SetPrintAreaButton_Click();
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
    if (!btnNotes_Click()) return false;
    gPrintAreaSet = true;
    if (mSettingsChanged) {
        const int answer =
            ui().msgBox("Save Print Settings?", vbYesNoCancel + vbInformation, "Changes Have Been Made");
        if (answer == vbCancel) return false;
        if (answer == vbYes) {
            MMNU_File_Save_Click();
            if (!gDialogOK) return false;
        }
    }
    gBannerFile = CustomBannerLabel();
    okTag = "Ok";
    visible = false;
    return true;
}

void PlotDialog::CancelButton_Click() {
    gDialogOK = false;
    okTag.clear();
    visible = false;
}

void PlotDialog::SetPrintAreaButton_Click() {
    if (PrinterList.empty()) return;
    SetPrinter();
    gBannerFile = CustomBannerLabel();
    EnsurePlotWindow(PlotWindow);
    setPrintAreaTag = "SetArea";
    visible = false;
    mSettingsChanged = true;
}

bool PlotDialog::btnPreview_Click() {
    gBannerFile = cboBanner == kNoBanner ? std::string(kNoBanner) : CustomBannerLabel();
    FullPreview w;
    w.BannerDetails = gBannerFile;
    if (static_cast<int>(gPlotWindows.size()) < Plot_Count) EnsurePlotWindow(Plot_Count - 1);
    try {
        w.PlotSettings(PlotWindowList(static_cast<std::size_t>(std::max(1, Plot_Count))));
    } catch (const RuntimeError& e) {
        ui().msgBox("Error " + std::to_string(e.number()) + ": " + e.description(), vbCritical, "Pvx Plot");
    }
    SetNoteTexts(w, NoteTextsOf(*this));
    if (gShowFullPreview) gShowFullPreview(w);
    if (!w.dialogOK) return false;
    SetNoteTexts(*this, NoteTextsOf(w));
    changed();
    return w.PrintNow && OKButton_Click();
}

PlotSetting PlotDialog::SettingToSave(double now) const {
    PlotSetting s;
    // The windows of the page: one per plot space of its banner.
    SetPlotWindowList(s, PlotWindowList(static_cast<std::size_t>(std::clamp(Plot_Count, 1, kMaxPlotSettingWindows))),
                      now);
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
    // The banners listed are those of the setting's paper, as after a choice
    // of paper or orientation in the dialog.
    refreshBanners();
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
        for (std::size_t c; (c = piece.find(',', a)) != std::string::npos; a = c + 1) v.push_back(LeadingNumber(piece.substr(a, c - a)));
        v.push_back(LeadingNumber(piece.substr(a)));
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
    // The combo shows the setting's banner even when its file has gone and
    // the click below ignores it.
    cboBanner = name.empty() ? std::string(kNoBanner) : name;
    cboBanner_Click(cboBanner);
    // The windows are the setting's now: the first is current and its print
    // area is the one shown.
    cboList_Click(0);
}

void PlotDialog::MMNU_File_Save_Click() {
    // A setting holds so many windows and no more: a page of more is not
    // saved at all rather than saved without its last windows as if whole.
    if (Plot_Count > kMaxPlotSettingWindows) {
        gDialogOK = false;
        ui().msgBox("This page has " + std::to_string(Plot_Count) + " plot windows; a saved plot setting holds at most " +
                        std::to_string(kMaxPlotSettingWindows) + "." + gCrLf + "The setting is not saved.",
                    vbExclamation, "Pvx Plot");
        return;
    }
    PlotSettingsDialog d(PlotSettingsDialog::Save, SettingToSave(Now()));
    if (gShowPlotSettingsDialog) gShowPlotSettingsDialog(d);
    if (d.ok) mSettingsChanged = false;
}

void PlotDialog::MMNU_File_Open_Click() {
    PlotSettingsDialog d(PlotSettingsDialog::Open, SettingToSave(Now()));
    if (gShowPlotSettingsDialog) gShowPlotSettingsDialog(d);
    // "Untitled" too: what was typed into its grid is taken back.
    if (d.ok) TakeSetting(d.chosen());
}

void PlotDialog::btnSetup_Click(float left, float top) {
    try {
        ShowPrinterSetup(OwnerPlacement{left, top}, true);
        SetPrinterTextStyle(2);
    } catch (const RuntimeError&) {
    }
}

}  // namespace fluvanta
