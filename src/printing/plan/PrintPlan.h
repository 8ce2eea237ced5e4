#pragma once
// File > Print Plan: the plot dialog preset with the banner texts, the banner
// choice and the print area, shown, and then, by the way the user left it,
// the sheet printed (Print), the plan's Set Print Area tool started with the
// dialog kept for the return (Set Print Area...), or the run closed
// (Cancel). The run's dialog lives in gPlotDialog from the first entry until
// the run closes; while it is open a File > Print Plan resumes the run.
//
// The plan prints on the whole printable page: the printer margins are 0
// while the run is open and are put back when it closes.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/DialogResult.h"
#include "plan/drawing/RedrawPlan.h"
#include "printing/plot_dialog/PlotDialog.h"
#include "common/commands/Module.h"

namespace fluvanta {

class Grid;
class PlotDialog;
class PlanPagePreview;

// What the print command needs of the main window.
struct PrintPlanContext {
    const Grid* grid = nullptr;
    std::string networkFile;
    PlanLayerSwitches show;
    // Starts the plan's Set Print Area tool (File > Set Print Area).
    std::function<void()> setPrintArea;
    // Gives the plan picture the focus.
    std::function<void()> focusPlan;
};

// Shows the dialog until it hides itself (the form's own wait); `preview`
// receives the page preview.
inline std::function<void(PlotDialog& dialog)> gShowPlotDialog;
// The preview pictures of the open dialog (the form sets it while it lives).
inline PlanPagePreview* gPlotDialogPreview = nullptr;

// The grid and Show switches of the run, for the dialog's preview.
inline const Grid* gPlotDialogGrid = nullptr;
inline PlanLayerSwitches gPlotDialogShow;

// The dialog of the open print run; null between runs.
inline std::unique_ptr<PlotDialog> gPlotDialog;

// The command. True when the run was closed normally.
bool PrintPlan(PrintPlanContext& context);

// Ends an open run without printing (a new document, the program closing).
void AbandonPrintRun();

}  // namespace fluvanta

namespace fluvanta {

// File > Print Plan of the main window runs PrintPlan.
void InstallPrintPlan();
void RemovePrintPlan();
// Loads them for its lifetime.
using PrintPlanModule = Module<InstallPrintPlan, RemovePrintPlan>;
}  // namespace fluvanta
