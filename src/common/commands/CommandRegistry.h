#pragma once
// The program's commands that the main window hands to other parts: the
// plan tools and drawing, the worksheet events and network dialogs, the
// reports, printing, exports and imports, the geotag manager, the
// background models window and drawing dictionaries, and the banners.
//
// Each part registers its commands here while it is loaded (a module object
// whose lifetime is the registration, see common/commands/Module.h);
// the main window and the other parts run them through RunCommand(), which
// does nothing for a command no loaded part provides (a test that loads
// only some parts). Tests register their own and put them back with
// ResetCommands().
//
// Arguments follow the main window's commands; the main window is passed
// where the command needs its state or window (common/window/MainWindowState.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fluvanta {

class Grid;
class MainWindowState;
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

struct CommandRegistry {
    // ---- background models (the models themselves: ground/models) --------------------
    // Empties and drops the dictionaries of model drawing and plan printing.
    std::function<void()> releaseModelDictionaries;
    // The background models window, modeless (Load > Ground Model, the button
    // beside the model list).
    std::function<void(MainWindowState&)> showBackgroundModels;
    // Asks before a model is rendered over an empty network (Show > Redraw).
    std::function<void(MainWindowState&)> renderBackgroundModels;

    // ---- banners --------------------------------------------------------------------------
    // Reads a custom banner file; false when it is no banner (it says why).
    std::function<bool(const std::string& file, BannerFileInfo& info)> readBannerFile;

    // ---- plan view drawing and tools --------------------------------------------------
    // The toolbar handler of the plan tools: toolbar 1..4 and the key of the
    // pressed button (common/window/Toolbars.h).
    std::function<void(MainWindowState&, int toolbar, const std::string& key)> toolbarButtonClick;
    // The painter of the plan picture (network/calc/PlanPainter.h) through
    // which edits draw single pipes and nodes; null while there is none.
    std::function<PlanPainter*(MainWindowState&)> planPainter;
    // Clears and redraws the plan for the view (min X, min Y, max X, max Y).
    std::function<void(MainWindowState&, double minX, double minY, double maxX, double maxY)> redrawPlan;
    std::function<void(MainWindowState&)> centreOnNode;
    // Un-presses toolbar buttons (index -1 with closeForms: all, and closes
    // every other window); clears the first-mouse flag.
    std::function<void(MainWindowState&, int toolbar, bool closeForms)> resetToolbar;
    std::function<void(MainWindowState&)> resetEditState;
    std::function<void(MainWindowState&)> showInfoDialog;
    std::function<void(MainWindowState&)> closeInfoDialog;
    std::function<void(MainWindowState&)> showShiftInfoDialog;
    std::function<void(MainWindowState&)> hideShiftInfoDialog;
    std::function<void(MainWindowState&)> setPrintArea;
    // The junction wizard and the cross-section window are showing.
    std::function<bool()> junctionWizardShowing;
    std::function<void()> closeJunctionWizard;
    std::function<bool()> crossSectionShowing;
    std::function<void(MainWindowState&)> startCrossSection;
    std::function<void(MainWindowState&)> stopCrossSection;
    // Recalculates and redraws the live cross section (a model's colour or
    // section flag changed).
    std::function<void(MainWindowState&)> refreshCrossSection;

    // ---- worksheet editing and network dialogs ---------------------------------------
    std::function<void(MainWindowState&)> findReplace;
    std::function<void(MainWindowState&)> editJunction;
    std::function<void(MainWindowState&)> editNodeRotation;
    std::function<void(MainWindowState&)> swapPipeNodes;
    std::function<void(MainWindowState&)> editPipe;
    // Add, delete or rename the column at the active cell (the pop-up index).
    std::function<void(MainWindowState&, int popupIndex)> editComponentsColumn;
    // The "Shift" dialog, modal: fills the dialog from the settings, and on
    // OK writes them back and answers true.
    std::function<bool(MainWindowState&)> shiftDialog;
    // The export and delete dialog of the selection, modal; `deleting` sets
    // it up for Delete Selected. Answers the chosen file type (1 network
    // file, 2 workbook) for an export, 0 for Cancel; for a delete 1 or 0.
    std::function<int(MainWindowState&, bool deleting, const std::string& text, Grid& output)> exportSelectionDialog;

    // ---- reports ---------------------------------------------------------------------------
    std::function<void(MainWindowState&, int kind)> scheduleReport;
    std::function<void(MainWindowState&, int kind)> measureReport;
    std::function<void(MainWindowState&)> materialsReport;
    // The pipe series builder: finishedReport (a report constant, 0 to select
    // nodes) and its caption.
    std::function<void(MainWindowState&, int finishedReport, const std::string& caption)> pipeSeriesBuilder;
    std::function<void(MainWindowState&)> manholeDetailsReport;
    // The manhole builder editor (the hidden Tools item "TEST_MHBE").
    std::function<void(MainWindowState&)> manholeBuilderEditor;
    std::function<void(MainWindowState&)> pipeDetailsReport;
    std::function<void(MainWindowState&)> clashReport;
    std::function<void(MainWindowState&)> backgroundClashReport;
    std::function<void()> depthBandsDialog;
    // The long section of a run the pipe series builder picked: the pipe
    // GUIDs in flow order, most upstream first, the worksheets and the
    // network file (its settings). The long-section window owns its options
    // dialog.
    std::function<void(Grid& worksheets, const std::string& dataFile, const std::vector<std::string>& guids)>
        longSectionOfSeries;

    // ---- printing -------------------------------------------------------------------------
    std::function<void(MainWindowState&)> printPlan;

    // ---- settings dialogs --------------------------------------------------------------
    // The display settings dialog, modal; true after OK.
    std::function<bool(MainWindowState&)> displaySettingsDialog;
    std::function<void(MainWindowState&)> drawingOrderDialog;
    // The geotag manager, modeless: the network file holding the library
    // reference, the default colour, the observation point.
    std::function<void(MainWindowState&, const std::string& prsFile, const std::string& defaultColour, double obsX,
                       double obsY)>
        geotagManager;
    // "Closest GeoPin Data": the pin nearest the plan point (x, y) among
    // those in view framed on the plan and shown in the GeoPin Properties
    // window.
    std::function<void(MainWindowState&, double x, double y)> closestGeopinData;

    // ---- exports and imports -------------------------------------------------------------
    std::function<void(MainWindowState&)> exportCad2D;
    std::function<void(MainWindowState&)> exportCad3D;
    std::function<void(MainWindowState&)> exportKml;
    std::function<void(MainWindowState&)> exportTerrainMap;
    // The import of component titles: builder section 1 (Node Components) or
    // 2 (Pipe Components), modal.
    std::function<void(MainWindowState&, int builderSection)> importComponentTitles;
    // The column import wizard onto the Nodes and Pipes sheets, modal:
    // typeofImport 1 delimited text, 2 Excel workbook. The caller
    // recalculates afterwards.
    std::function<void(MainWindowState&, int typeofImport)> importColumnsWizard;
    // The node import viewer: shows it and waits until the user closes it,
    // then hands it over (ok, GetArrayData) until the returned object goes,
    // which unloads it. Null when no viewer could be shown.
    std::function<std::unique_ptr<NodeImportViewer>(MainWindowState&)> runNodeImportViewer;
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

inline CommandRegistry gCommands;
inline void ResetCommands() { gCommands = {}; }

// Runs a command when a loaded part provides it.
template <class Command, class... Args>
void RunCommand(const Command& command, Args&&... args) {
    if (command) command(std::forward<Args>(args)...);
}

}  // namespace fluvanta
