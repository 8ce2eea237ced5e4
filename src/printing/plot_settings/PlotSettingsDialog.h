#pragma once
// "Load Print Settings" / "Save Print Settings" (Pvx_PlotOpen): the
// project's named plot settings listed by name, "Untitled" first (what the
// plot dialog handed over), one setting at a time shown in a property grid
// with the origin, scale and rotation of one of its plot windows ("Report
// Area") and, when loading, a picture of its plot windows' extents. Open
// takes the chosen one; Save writes the handed-over setting under a name
// asked for.
//
// The setting shown is applied to the current printer at once (printer,
// paper, bin and orientation): when the dialog opens, on each name chosen
// and after each edit. Cancel undoes none of that; what the plot dialog takes
// back (its texts, banner and windows) it takes only on OK, and its Print
// applies its own printer and paper again. An empty name saves nothing and
// is no confirmation; a name that another saved setting has already is
// overwritten only when the user agrees.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "printing/plot_settings/PlotSettingGrid.h"
#include "printing/plot_settings/PlotSettingsFile.h"

namespace fluvanta {

class Canvas;

class PlotSettingsDialog {
public:
    enum Mode { Open = 0, Save = 1, SaveAs = 2 };
    // Reads the project's settings; entry 0 is `handedOver`. Builds the grid
    // and shows entry 0.
    PlotSettingsDialog(Mode mode, PlotSetting handedOver);

    Mode mode;
    std::vector<PlotSetting> SettingRecords;
    int CurrentSetting = 0;
    std::string SettingsFile;
    std::string caption() const { return mode == Open ? "Load Print Settings" : "Save Print Settings"; }
    std::string okCaption() const { return mode == Save ? "Save" : mode == SaveAs ? "Save As" : "OK"; }
    // Layout of the mode: the name lists are hidden when saving under a new
    // name (Save); the extents picture shows only when loading.
    bool namesVisible() const { return mode != Save; }
    bool extentsVisible() const { return mode == Open; }
    // "Untitled" and the saved names.
    std::vector<std::string> names() const;

    // ---- the name lists -------------------------------------------------------
    // List1 and CmboListView hold names(); the combo's selection follows
    // CurrentSetting (NowFillTable).
    std::vector<std::string> List1, CmboListView;
    int CmboListIndex = 0;
    void NowFillTable();
    // A name clicked: loading shows that setting; saving names the current
    // setting after it (the name then offered).
    void List1_Click(int index);
    // A name chosen in the combo shows that setting; -1 (typed text) nothing.
    void CmboListView_Change(int index);

    // ---- the property grid ------------------------------------------------------
    PlotSettingGrid grid;
    // Shows a setting in the grid and sets the window spinner to its first window.
    void GetCurrentPlotSettings(PlotSetting& s);
    // Applies a setting to the current printer: its printer when installed
    // (name and port exactly), its paper (the printer's own when it lacks
    // it, stored in the setting), the printer's own bin (stored in the
    // setting) and its orientation. Failures to apply are passed over.
    void SetCurrentPlotSettings(PlotSetting& s);
    // The grid's events (installed on grid.fpProp by the constructor).
    void fpProp_ButtonClicked(std::int32_t col, std::int32_t row);
    void fpProp_EditMode(std::int32_t col, std::int32_t row, int mode, bool changeMade);

    // ---- "Report Area": one plot window of the current setting ------------------
    int UpDown1Min = 1, UpDown1Max = 1, UpDown1Value = 1;
    std::string txtArea = "1";
    std::array<std::string, 3> PlotCoordBox{};  // origin X, origin Y ("0.000"), scale ("0.0000")
    std::string RotationBox;                    // the stored rotation text
    void UpDown1_Change(int value);

    // ---- the extents picture (ObsPic), drawn when loading -------------------------
    // The form gives its picture; null draws nothing.
    Canvas* ObsPic = nullptr;
    // All plot windows of setting `index` (one per plot space of its banner),
    // the picture fitted to them with 25 plan units to spare; the first in
    // blue, the others grey.
    void DisplayPlotExtents(int index);
    // Window `window` of setting `index` marked blue, the one marked before
    // drawn grey again.
    void HighlightPlotWindow(int index, int window);
    int lastHighlighted = 0;
    // Called after anything the form shows changed.
    std::function<void()> changed;

    // OK / Save / Save As: true when the dialog closes confirmed.
    bool Command1_Click();
    void btnCancel_Click();
    bool ok = false;
    const PlotSetting& chosen() const { return SettingRecords[CurrentSetting]; }

private:
    void showCurrent();
    void notify() {
        if (changed) changed();
    }
};

// Shows the dialog modally (the form installs it); without it, cancelled.
inline std::function<void(PlotSettingsDialog&)> gShowPlotSettingsDialog;

// The numbers of a saved plot window: origin, scale (the leading number of
// the text, "." whatever the locale) and rotation (an angle text in the
// current bearing mode, radians). False for a window the setting lacks.
bool PlotSettingWindow(const PlotSetting& s, int window, double& originX, double& originY, double& scale,
                       double& rotation);

}  // namespace fluvanta
