#pragma once
// The "Report Options" dialogs of the grid reports, as logic: the schedules
// dialog (Pvx_ScheduleDlg, section [SCHEDULES]) and the measure report's
// dialog (Pvx_VolumeDefDlg, section VOLUMES), both of fluvanta.ini in the
// settings folder. The user chooses the finished, existing ground and
// (measure report) location models among the loaded background models, the
// levels to measure from, (measure report) the dips and the depth band set,
// and ticks the node and pipe classes the report includes.
//
// A caller sets doVolumes and parentGrid, calls Form_Load, shows the dialog
// (ShowReportOptions), reads `ok` and the controls, and drops it. The class
// lists tick every class of the network but those stored as excluded; on OK
// the unticked ones, joined by "|", become exclNodeClasses and
// exclPipeClasses and are stored. A stored class excludes only the class of
// that whole name (ListHoldsName): MANHOLE stored leaves HOLE ticked.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "reports/framework/ExclusionLists.h"
#include "reports/framework/ReportControls.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

class ReportOptionsDialog {
public:
    virtual ~ReportOptionsDialog() = default;

    // ---- set by the caller ----------------------------------------------------
    bool doVolumes = false;
    const Grid* parentGrid = nullptr;
    // The settings file; empty: fluvanta.ini in the settings folder.
    std::string settingsFile;
    // The loaded background models' paths, in model order; empty: those of
    // the loaded models (gBackgroundModels).
    std::vector<std::string> modelPaths;

    // ---- results ---------------------------------------------------------------
    bool ok = false;
    std::string exclNodeClasses, exclPipeClasses;

    // ---- controls ----------------------------------------------------------------
    std::string caption = "Report Options";
    std::string frameCaption;
    std::string lblNote;
    std::array<ListControl, 3> cboModels;  // 0 finished, 1 existing ground, 2 location
    bool locationVisible = true;
    std::array<bool, 2> chkUseDips{};      // apply dips: finished, ground
    std::vector<std::string> optCaptions;  // the level options
    std::vector<bool> optEnabled;
    int optMeasures = 0;                   // the selected level option
    ListControl cboBanding;
    bool bandingVisible = false;
    ExclusionList lstNodeClasses{ExclusionKind::NodeClasses};  // ticked: included
    ExclusionList lstPipeClasses{ExclusionKind::PipeClasses};
    bool okEnabled = true;

    // The dialog's opening: every list filled and the stored choices applied.
    virtual void Form_Load() = 0;
    // OK: the choices stored, ok set, the dialog hidden.
    virtual void OKButton_Click() = 0;
    void cancelButton_Click() { ok = false; }
    // A model list or a level option changed (by the user or by the load).
    virtual void choiceChanged() {}
    // The user chose in model list `box` (0 finished, 1 existing ground, 2
    // location).
    virtual void modelChosen(int /*box*/) { choiceChanged(); }

    // The caption of the selected level option.
    std::string measureCaption() const;
    std::string file() const;

protected:
    void FillModelLists();
    void FillClassLists(const std::string& storedNodes, const std::string& storedPipes);
    void JoinClassLists();
    std::vector<std::string> loadedModelPaths() const;
};

// The measure report's options (Pvx_VolumeDefDlg).
class VolumeDefDlg : public ReportOptionsDialog {
public:
    VolumeDefDlg();
    void Form_Load() override;
    void OKButton_Click() override;
    // OK is disabled while "Lower of Finished and Existing levels" is chosen
    // with neither a finished nor an existing ground model.
    void choiceChanged() override;
};

// The schedules' options (Pvx_ScheduleDlg): no location model, levels
// "Cover levels", "Finished  levels" (only with a finished model) or
// "Existing levels" (only with an existing ground model).
// The schedules' dialog: a model chosen in the finished or existing ground
// list makes its levels the ones reported (finished first); a level option
// whose model is taken away falls back to cover levels.
class ScheduleDlg : public ReportOptionsDialog {
public:
    ScheduleDlg();
    void Form_Load() override;
    void OKButton_Click() override;
    void choiceChanged() override;
    void modelChosen(int box) override;
};

// Shows a dialog modally; it returns when the dialog is closed (OK or
// Cancel). The Qt forms install it; without it the dialog is answered OK
// with its loaded choices (a program without windows).
inline std::function<void(ReportOptionsDialog&)> gShowReportOptions;
void ShowReportOptions(ReportOptionsDialog& dialog);

}  // namespace fluvanta::reports
