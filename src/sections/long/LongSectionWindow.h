#pragma once
// The long section window as logic: what its creator hands over, the build
// of the plot from the run, the scales and plot spaces, the tool modes of
// the screen profile (draw and move the plot area), the cursor readout, the
// refresh of the screen profile and the page preview, printing, and the
// set-up commands. The Qt form Pvx_LongSection shows this state and forwards
// its events; tests drive it headless.
//
// Units: the screen profile's user scale is chainage across and level
// upwards; plot spaces are chainage (left, right) and level (top, bottom);
// W and H (subPlotWidthUnits, subPlotHeightUnits) are one plot window's
// profile box on paper in plan units.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "sections/long/GroundAlongSeries.h"
#include "sections/long/LongSectionLine.h"
#include "sections/long/LongSectionOptions.h"
#include "sections/long/LongsectionPlot.h"
#include "sections/long/SeriesData.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::sections {

// What the window logic asks of its form.
class LongSectionView {
public:
    virtual ~LongSectionView() = default;
    // The screen profile and the page preview; null when the form has none.
    virtual Canvas* picFull() = 0;
    virtual Canvas* picPreview() = 0;
    // Controls changed by logic (scale boxes, tool buttons, status, readout).
    virtual void controlsChanged() {}
    // The pictures were drawn anew.
    virtual void picturesChanged() {}
    // Ends the modal run (Print, Cancel).
    virtual void hideWindow() {}
    // The options dialog, modal; true after OK.
    virtual bool showOptionsDialog(LongSectionOptionsDialog& dialog);
    // A colour chosen starting from `current`; the same value when cancelled.
    virtual Colour chooseColour(Colour current) { return current; }
    // The display settings dialog (text styles), modal.
    virtual void showFontSetup();
    // The font help picture of the long-section page.
    virtual void showFontHelp() {}
};

// A view with two recording pictures (tests, benchmarks).
class HeadlessLongSectionView : public LongSectionView {
public:
    HeadlessLongSectionView();
    Canvas* picFull() override;
    Canvas* picPreview() override;
    int hidden = 0;
    int optionsShown = 0;
    bool optionsAnswer = true;
    bool showOptionsDialog(LongSectionOptionsDialog& dialog) override;

private:
    std::unique_ptr<Canvas> full_, preview_;
};

class LongSectionWindow {
public:
    static constexpr const char* kCaption = "Report - Long Section";
    static constexpr double kNoArea = 1e38;

    explicit LongSectionWindow(LongSectionView& view);

    // ---- handed over by the creator ----
    const Grid* parentGrid = nullptr;
    std::string parentDataFile;
    std::vector<std::string> seriesString;  // pipe GUIDs, most upstream first
    LongSectionChoices choices;
    int res = 0;  // 1 printed, 2 Cancel, 0 otherwise

    // ---- controls ----
    int optScaling = 0;  // 0 auto, 1 manual
    std::string txtAutoscaleXY = "1.", txtHS = "0.", txtVS = "0.";
    bool chkManualAutoCtrY = false;
    int cboSpaces = 1;   // plot spaces per page, 1..9
    int optPrintout = 0;  // 0 current page, 1 current to end, 2 full series
    int toolMode = 0;
    bool drawScaleEnabled = true, btnOKEnabled = true, printerSetupEnabled = true;
    std::string lblCH, statusPrinter;
    Colour priColour = 0, sideColour = 42495;

    // ---- state read by the drawings and tests ----
    LsBandArrays arrays;
    std::vector<double> chNode;
    LongsectionPlot plot;
    longSectionClass section;
    GroundProfile fglProfile, oglProfile;
    std::vector<double> spaceLeft, spaceTop, spaceRight, spaceBottom;  // 1..n
    double moveAnchorX = kNoArea, moveAnchorY = kNoArea;
    double subPlotWidthUnits = 0, subPlotHeightUnits = 0;
    double visibleLineFirstPt = 0;
    std::array<std::shared_ptr<const Picture>, 4> logos;  // 1 maker, 2 top client, 3 bottom client
    bool built = false;

    bool HasPlotArea() const { return spaceLeft.size() > 1 && spaceLeft[1] != kNoArea; }

    // ---- build ----
    void BuildLongSection(bool rebuild);
    void Form_Load() { BuildLongSection(false); }
    void Form_Unload();
    std::string PrinterLabel() const;
    static std::string FileLabel(const std::string& path);
    // Width and height of the preview for a given available height.
    static void PreviewSize(double height, int orientation, double& width);
    // The preview in an area of the given size: the whole height with the
    // paper's shape, made smaller to fit the width where that is too narrow.
    static void FitPreview(double areaWidth, double areaHeight, int orientation, double& width, double& height);

    // ---- scales and plot spaces ----
    void optScaling_Click(int index);
    // The key handlers act on digits, Backspace and Delete (and the keypad
    // decimal point in the ratio and Y boxes), as released keys.
    void txtAutoscaleXY_KeyUp(int keyCode);
    void txtHS_KeyUp(int keyCode);
    void txtVS_KeyUp(int keyCode);
    // A box's new text taken as an accepted key takes it: the window calls
    // these for a text that no key of its own will follow (pasted, cut,
    // dropped or undone), so that what the box shows is what is laid out,
    // drawn and printed in its banner.
    void txtAutoscaleXY_Change();
    void txtHS_Change();
    void txtVS_Change();
    void chkManualAutoCtrY_Click(bool ticked);
    void cboSpaces_Click(int n);
    void LayPlotSpaces();
    // The exaggeration the plot windows draw levels with, so that printed
    // levels come out at the Y scale: 1 in auto scale (the plot spaces carry
    // the ratio in their shape), X scale / Y scale in manual scale; 1 when
    // that is no positive number.
    double VerticalExaggeration() const;

    // ---- tools, readout, refresh ----
    void SetToolMode(int mode);
    void Toolbar1_ButtonClick(int button);  // 1..4
    void picFull_MouseDown(int button, double x, double y);  // button 1 left, 2 right
    void picFull_MouseMove(int button, double x, double y);
    void picFull_MouseUp(int button, double x, double y);
    void RefreshLongSection(bool drawBoxes);

    // ---- printing ----
    // Prints the chosen range; false when refused or cancelled.
    bool btnOK_Click();
    // The most pages a print along the run may take: a scale that needs more
    // (a typed 1:0.0001) is refused before anything is laid out.
    static constexpr double kMostPagesAlongRun = 10000;
    // Pages a print along the run takes from the chainage `firstLeft`, each
    // page `pageWidth` of chainage on, until the page that holds `runEnd`.
    static double PagesAlongRun(double firstLeft, double pageWidth, double runEnd);
    void btnCancel_Click();

    // ---- menus and set-up ----
    // File menu: 1 Printer Setup, 2 Font Setup, 3 Banner Setup, 4 Exit.
    void Mnu_File_Click(int index);
    void Mnu_Colours_Click(int index);
    void ApplyReportSetup();
    static std::string SettingsIni();

    // The plot data handed to every plot window.
    LsPlotData PlotData() const;

private:
    Canvas& MeasureTarget();
    void InitScalingAndColours(bool first);
    void LoadLogos();
    void DrawBoxes();
    void DrawBox(int i);
    void ShowScales(double sx, double sy);
    bool DrawPage(Canvas& target, bool printing, const std::vector<double>& L, const std::vector<double>& T,
                  const std::vector<double>& R, const std::vector<double>& B);

    LongSectionView& view_;
    bool isLoading_ = false;
    bool refreshBusy_ = false;
    bool printing_ = false;
    std::unique_ptr<Canvas> fallbackMeasure_;
};

}  // namespace fluvanta::sections
