#pragma once
// Where the parts of the program that the main window hands its commands to
// plug in: the plan tools and drawing, the worksheet events and network
// dialogs, the reports, printing, exports and imports, the geotag manager,
// the background models window and drawing dictionaries, and the banners.
// (Parts that are in the program - the users and history, the CAD layers,
// the worksheet clipboard, the background models and the layer table, the
// survey feature coding service - are called directly.)
//
// Each hook is empty until its part installs it (gNeighbourHooks.x = ...).
// The main window calls a command hook through RunCommand(), which says
// CommandNotAvailableYet(name) while the hook is empty; a state hook (one
// the start-up, a new document or the shut-down call on their way) simply
// does nothing while empty. Tests install their own and put them back with
// ResetNeighbourHooks().
//
// Arguments follow the main window's commands; the main window itself is
// passed where the command needs its state or window (app/MainWindow.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandNotAvailable.h"

namespace fluvanta {

class Grid;
class MainWindow;
class NodeImportViewer;
class PlanPainter;

// What a banner file reader hands back (see the banners module).
struct BannerFileInfo {
    float width = 0;   // twips
    float height = 0;
    bool rotated = false;
    bool firstPlotSpaceSet = false;
    std::vector<float> firstPlotSpace;  // nine values
};

struct NeighbourHooks {
    // ---- background models (the models themselves: ground/models) --------------------
    // Empties and drops the dictionaries of model drawing and plan printing.
    std::function<void()> releaseModelDictionaries;
    // The background models window, modeless (Load > Ground Model, the button
    // beside the model list).
    std::function<void(MainWindow&)> showBackgroundModels;
    // Asks before a model is rendered over an empty network (Show > Redraw).
    std::function<void(MainWindow&)> renderBackgroundModels;

    // ---- banners --------------------------------------------------------------------------
    // Reads a custom banner file; false when it is no banner (it says why).
    std::function<bool(const std::string& file, BannerFileInfo& info)> readBannerFile;

    // ---- plan view drawing and tools --------------------------------------------------
    // The toolbar handler of the plan tools: toolbar 1..4 and the key of the
    // pressed button (app/menus/Toolbars.h).
    std::function<void(MainWindow&, int toolbar, const std::string& key)> toolbarButtonClick;
    // The painter of the plan picture (network/calc/PlanPainter.h) through
    // which edits draw single pipes and nodes; null while there is none.
    std::function<PlanPainter*(MainWindow&)> planPainter;
    // Clears and redraws the plan for the view (min X, min Y, max X, max Y).
    std::function<void(MainWindow&, double minX, double minY, double maxX, double maxY)> redrawPlan;
    std::function<void(MainWindow&)> centreOnNode;
    // Un-presses toolbar buttons (index -1 with closeForms: all, and closes
    // every other window); clears the first-mouse flag.
    std::function<void(MainWindow&, int toolbar, bool closeForms)> resetToolbar;
    std::function<void(MainWindow&)> resetEditState;
    std::function<void(MainWindow&)> showInfoDialog;
    std::function<void(MainWindow&)> closeInfoDialog;
    std::function<void(MainWindow&)> showShiftInfoDialog;
    std::function<void(MainWindow&)> hideShiftInfoDialog;
    std::function<void(MainWindow&)> setPrintArea;
    // The junction wizard and the cross-section window are showing.
    std::function<bool()> junctionWizardShowing;
    std::function<void()> closeJunctionWizard;
    std::function<bool()> crossSectionShowing;
    std::function<void(MainWindow&)> startCrossSection;
    std::function<void(MainWindow&)> stopCrossSection;
    // Recalculates and redraws the live cross section (a model's colour or
    // section flag changed).
    std::function<void(MainWindow&)> refreshCrossSection;

    // ---- worksheet editing and network dialogs ---------------------------------------
    std::function<void(MainWindow&)> findReplace;
    std::function<void(MainWindow&)> editJunction;
    std::function<void(MainWindow&)> editNodeRotation;
    std::function<void(MainWindow&)> swapPipeNodes;
    std::function<void(MainWindow&)> editPipe;
    // Add, delete or rename the column at the active cell (the pop-up index).
    std::function<void(MainWindow&, int popupIndex)> editComponentsColumn;
    // The "Shift" dialog, modal: fills the dialog from the settings, and on
    // OK writes them back and answers true.
    std::function<bool(MainWindow&)> shiftDialog;
    // The export and delete dialog of the selection, modal; `deleting` sets
    // it up for Delete Selected. Answers the chosen file type (1 network
    // file, 2 workbook) for an export, 0 for Cancel; for a delete 1 or 0.
    std::function<int(MainWindow&, bool deleting, const std::string& text, Grid& output)> exportSelectionDialog;

    // ---- reports ---------------------------------------------------------------------------
    std::function<void(MainWindow&, int kind)> scheduleReport;
    std::function<void(MainWindow&, int kind)> measureReport;
    std::function<void(MainWindow&)> materialsReport;
    // The pipe series builder: finishedReport (a report constant, 0 to select
    // nodes) and its caption.
    std::function<void(MainWindow&, int finishedReport, const std::string& caption)> pipeSeriesBuilder;
    std::function<void(MainWindow&)> manholeDetailsReport;
    // The manhole builder editor (the hidden Tools item "TEST_MHBE").
    std::function<void(MainWindow&)> manholeBuilderEditor;
    std::function<void(MainWindow&)> pipeDetailsReport;
    std::function<void(MainWindow&)> clashReport;
    std::function<void(MainWindow&)> backgroundClashReport;
    std::function<void()> depthBandsDialog;

    // ---- printing -------------------------------------------------------------------------
    std::function<void(MainWindow&)> printPlan;

    // ---- settings dialogs --------------------------------------------------------------
    // The display settings dialog, modal; true after OK.
    std::function<bool(MainWindow&)> displaySettingsDialog;
    std::function<void(MainWindow&)> drawingOrderDialog;
    // The geotag manager, modeless: the network file holding the library
    // reference, the default colour, the observation point.
    std::function<void(MainWindow&, const std::string& prsFile, const std::string& defaultColour, double obsX,
                       double obsY)>
        geotagManager;
    // "Closest GeoPin Data": the pin nearest the plan point (x, y) among
    // those in view framed on the plan and shown in the GeoPin Properties
    // window.
    std::function<void(MainWindow&, double x, double y)> closestGeopinData;

    // ---- exports and imports -------------------------------------------------------------
    std::function<void(MainWindow&)> exportCad2D;
    std::function<void(MainWindow&)> exportCad3D;
    std::function<void(MainWindow&)> exportKml;
    std::function<void(MainWindow&)> exportTerrainMap;
    // The import of component titles: builder section 1 (Node Components) or
    // 2 (Pipe Components), modal.
    std::function<void(MainWindow&, int builderSection)> importComponentTitles;
    // The column import wizard onto the Nodes and Pipes sheets, modal:
    // typeofImport 1 delimited text, 2 Excel workbook. The caller
    // recalculates afterwards.
    std::function<void(MainWindow&, int typeofImport)> importColumnsWizard;
    // The node import viewer: shows it and waits until the user closes it,
    // then hands it over (ok, GetArrayData) until the returned object goes,
    // which unloads it. Null when no viewer could be shown.
    std::function<std::unique_ptr<NodeImportViewer>(MainWindow&)> runNodeImportViewer;
    // A workbook's columns onto a grid a window owns (the IDF table of the
    // surface water design report), modal: the window's title extended by
    // titleSuffix, one association row per field title; `master` replaced
    // on Finish (sheet 1, the chosen rows, one column per field, as text).
    // chosenFile gets the workbook chosen last ("" when none), also after
    // Cancel. True after Finish.
    std::function<bool(Grid& master, const std::string& titleSuffix, const std::vector<std::string>& fieldTitles,
                       std::string& chosenFile)>
        importWorkbookColumns;
};

inline NeighbourHooks gNeighbourHooks;
inline void ResetNeighbourHooks() { gNeighbourHooks = {}; }

// Runs a command hook, or tells the user that `name` is not available yet.
template <class Hook, class... Args>
void RunCommand(const Hook& hook, std::string_view name, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
    else
        CommandNotAvailableYet(name);
}

// Runs a state hook when installed.
template <class Hook, class... Args>
void RunIfInstalled(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace fluvanta
