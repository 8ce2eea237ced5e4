#pragma once
// The plan print's dialog "Printing...", as logic: the printer, paper and
// orientation chosen and applied to the current printer, the banner choice,
// the plot windows and the print area text, the banner texts the print
// command hands in and reads back, and the three ways out: Print, Set Print
// Area... and Cancel. The Qt form (forms/Pvx_Plot) shows this state and
// forwards its events here; it draws the page preview through the page
// renderer (printing/plan/PlanPage.h).
//
// Units: page sizes in twips; mPageWidth and mPageHeight in thousandths of
// the plan unit (paper millimetres in a metric project).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/printer/Paper.h"
#include "printing/plot_dialog/BannerNoteTexts.h"
#include "printing/plan/PlanPage.h"
#include "printing/plot_dialog/PlotWindowOutlines.h"

namespace fluvanta {

class Grid;
struct PlotSetting;

// Lists the banner files of `folder` (names, no folder); the plot dialog
// keeps those that fit the printer's paper (BannerFitsPaper). Without it the
// folder's "*.ban" files are listed.
inline std::function<std::vector<std::string>(const std::string& folder)> gListBannerFiles;

// A banner suits the printer's paper (twips) when its paper, turned when the
// banner is, is the same within 40 mm each way and it defines a plot area.
bool BannerFitsPaper(const CustomBannerLayout& banner, double paperWidth, double paperHeight);

// The plot-window list text of the first `count` records of gPlotWindows:
// "originX,originY,rotation in radians,scale|" each, numbers with a full
// stop whatever the locale.
std::string PlotWindowList(std::size_t count);

// The helper command of the banner editor in [Helper Programs].
inline constexpr const char* kBannerEditorKey = "banner editor";

class PlotDialog {
public:
    PlotDialog();

    // ---- what the print command writes before showing and reads back -------
    std::string DrawingNum;
    std::array<std::string, 3> Title{};
    std::string BannerDatum, Bannergrid, BannerIssue, BannerSurveyor, ClientData;
    std::array<std::string, 10> NotesData{};
    std::int16_t WhatFeatures2Show = 0;
    bool printToOpt0 = true;      // "&Windows Printer:" (hidden, the only output)
    bool PlotPointsCheck = true;  // "Draw all p&oints"
    int Location = 1;             // the option selected: 0 bottom .. 5 custom banner
    bool RotateCheck = false;
    bool chkShowPreview = false;  // "Show Points": draw the plan in the preview
    std::string PrintAreaLabel = "none selected";
    int PlotWindow = 0;           // the plot window chosen, from 0
    // The ways out: Print sets the first to "Ok"; Set Print Area... the second.
    std::string okTag, setPrintAreaTag;
    bool visible = false;

    // ---- printer and paper --------------------------------------------------
    // "device on port", one per printer, in the system's order.
    std::vector<std::string> PrinterList;
    int printerIndex = -1;
    std::vector<PaperInfo> SizeList;
    int sizeIndex = -1;
    std::vector<BinInfo> SourceList;
    int sourceIndex = -1;
    int Orientation = 1;  // 1 portrait, 2 landscape
    bool printEnabled = false;
    double mPageWidth = 0, mPageHeight = 0;
    bool mSettingsChanged = false;

    // ---- banner --------------------------------------------------------------
    std::string CustomBannerPath;             // the banner folder
    std::vector<std::string> cboBannerList;   // "No Banner" first
    std::string cboBanner = kNoBanner;
    // The chosen banner's full path, or the choice itself when it is
    // "No Banner" or empty.
    std::string CustomBannerLabel() const;

    // The plot windows of the page: "Plot Area 1" ... one per plot space.
    std::vector<std::string> cboListEntries() const;
    int Plot_Count = 1;
    // The chosen custom banner as read (none for "No Banner") and its plot
    // spaces (x1, y1, x2, y2 twips from the printable page's top left).
    std::optional<CustomBannerLayout> mBanner;
    std::vector<std::array<double, 4>> mPlotSpaces;
    // Extents of the network's nodes (first activation) and the distance
    // within which a press picks a plot window's corner (page units, 5 mm).
    PlanExtents mNodeExtents;
    double mPickTolerance = 0;
    const Grid* parentGrid = nullptr;
    // Lists the banners of `folder` that fit the paper, "No Banner" first,
    // and selects the one named by `bannerFile` (else "No Banner"). Returns
    // the number of entries. A file that cannot be read is left out and its
    // reader's warning comes once per dialog, not at every rebuild.
    int ReturnAppropriateBanners(const std::string& folder, const std::string& bannerFile);
    // "..." (Banner Path): another banner folder, kept in kyr.ini.
    void MNU_Banner_Path_Click();
    // "Edit": the banner editor configured in [Helper Programs].
    void btnBanner_Click();
    // The notes step of Print: false when the user cancelled.
    bool btnNotes_Click();

    // ---- events ----------------------------------------------------------------
    // Fills the printer list and the page size (Form_Load).
    void Form_Load();
    // First activation: the controls follow the current printer.
    void Form_Activate();
    // A printer chosen in the list: its papers and bins, then SetPrinter.
    void PrinterList_Click(int index);
    void OrientOpt_Click(int orientation);
    void SizeList_Click(int index);
    void cboBanner_Click(const std::string& text);
    void Location_Click(int index);
    void cboList_Click(int index);
    // Print: false and the dialog stays open when the page has no size,
    // window 0 no area (the user is told), the notes step is cancelled or the
    // question "Save Print Settings?" is answered Cancel (or Yes and the save
    // cancelled).
    bool OKButton_Click();
    // A press on the page preview (page units) makes the nearest plot window
    // current; a press on a plot window's picture makes it current, a click
    // also leaves for Set Print Area.
    void PaperPic_MouseDown(double x, double y);
    void ObsPreview_MouseDown(int index);
    void ObsPreview_Click(int index);
    // "Full Preview": the page in the full preview window; the texts edited
    // there come back when it closes with Close or Print, and Print prints.
    // True when the dialog closed for printing.
    bool btnPreview_Click();
    void CancelButton_Click();
    void SetPrintAreaButton_Click();
    // Setup: the program's Print Setup dialog at (left, top) twips; the
    // dialog's own controls keep what they show.
    void btnSetup_Click(float left, float top);

    // Applies the chosen printer, orientation, paper and bin to the current
    // printer and reads the page size back.
    void SetPrinter();
    void ReadPageMetrics();

    // ---- saved settings (File > Save and File > Open) -----------------------
    // The dialog's printer, paper, orientation, banner, texts and plot
    // windows as a named setting (saved-at `now`).
    PlotSetting SettingToSave(double now) const;
    // A chosen setting taken back: printer, paper, orientation, texts, banner
    // and plot windows (gPlotWindows made afresh, overlaps 0).
    void TakeSetting(const PlotSetting& setting);

    // File > Save and File > Open through the named-settings dialog.
    void MMNU_File_Save_Click();
    void MMNU_File_Open_Click();

    // Called whenever the preview should be drawn again (the form sets it).
    std::function<void()> previewChanged;
    // Set Print Area... was pressed: the dialog stays loaded, hidden.
    bool focusSetPrintArea = false;

private:
    void fillPaperLists();
    void refreshBanners();
    void changed() {
        if (previewChanged) previewChanged();
    }
    bool controlsReady_ = false;
    bool bannerChosen_ = false;  // a banner (or "No Banner") was chosen in this dialog
    // Banner files found unreadable while this dialog lives.
    std::map<std::string, bool> unreadable_;
    std::optional<CustomBannerLayout> readBanner(const std::string& path, bool quietWhenKnown);
    void takeBannerLayout();
};

class FullPreview;
// Shows the full preview window modally (the form installs it).
inline std::function<void(FullPreview&)> gShowFullPreview;

// The device and port of a printer-list entry, split at its first " on ".
void SplitPrinterEntry(const std::string& entry, std::string& device, std::string& port);

}  // namespace fluvanta
