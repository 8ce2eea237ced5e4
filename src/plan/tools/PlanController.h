#pragma once
// The plan tools: the one handler of the toolbar keys, and the plan
// picture's mouse, wheel, key and drag-and-drop handling, over the shared
// tool state (PlanToolState.h) and the main window's toolbarMode.
//
// The plan picture (a Qt widget, or a test) hands its events here in plan
// units; every change of the plan, the worksheets, the menus, the toolbars
// and the status bar goes through the main window's logic (app/MainWindow.h)
// and its view. Handlers keep the names of the window's events.
//
// Errors: a run-time error in a toolbar, press, move, release or click
// handler goes to the program's error handler with the context "somewhere"
// (retry, next step or leave); the wheel uses "Wheel Mouse". A move that
// draws the rubber line of the two-click tools passes over its failing steps
// without a box.
//
// One controller per main window (PlanControllerFor). Not thread-safe.
#include <cstdint>
#include <memory>
#include <string>

#include "common/window/MainWindowView.h"
#include "common/commands/Module.h"
#include "plan/tools/PlanToolHost.h"

namespace fluvanta {

class Canvas;
class Grid;
class MainWindowState;
class PlanCanvasPainter;
class PlanLayerCache;
class PlanPainter;
class PrintAreaSelection;
class InfoWindows;
class RangeSelection;
struct PlanLayerSwitches;

// What can be dropped on the plan picture.
enum class PlanDragSource { Other, SplitterBar, PrintAreaFrame };

// Touchpads and fine wheels turn in parts of a notch (120). `parts` keeps
// what has been turned towards the next notch; `part` is the turn just
// made. Gives the whole notches now turned (a signed multiple of 120, 0 when
// none) and keeps the rest; a turn the other way starts a notch afresh.
int TakeWholeWheelNotches(int& parts, int part);

class PlanController : public PlanToolHost {
public:
    explicit PlanController(MainWindowState& window);
    ~PlanController() override;
    PlanController(const PlanController&) = delete;
    PlanController& operator=(const PlanController&) = delete;

    MainWindowState& window() override { return w_; }
    Canvas& plan() override;
    Grid& grid() override;

    // ---- toolbars ---------------------------------------------------------------
    // A key of toolbar 1..4 (common/window/Toolbars.h), as the user's click or
    // any other code presses it.
    void Toolbar_ButtonClick(int toolbar, const std::string& key) override;
    // The same, keeping the tool mode, then the plan pointer.
    void ToolbarWrapper(int toolbar, const std::string& key, PlanPointer pointer);
    // Releases every button of a toolbar (toolbar -1 with `all`: toolbars 1
    // to 3, and closes the other windows); always ends a gesture.
    void ResetToolbar(int toolbar, bool all);
    // A window takes the plan over (or gives it back): the node, pipe and
    // selection tool in use ends, its button released and its Draw or
    // Select menu tick taken off; no tool is in use.
    void EndEditAndSelectionTools() override;
    // Closes every other window of the program, the junction wizard too.
    void UnloadSecondaryForms();
    // File New and Open: the gesture state back to nothing picked.
    void ResetEditState();

    // ---- the plan picture's events (plan units; buttons 1 left, 2 right,
    // 4 middle, 0 none on a move) -----------------------------------------------
    void picMain_MouseDown(int button, double x, double y);
    void picMain_MouseMove(int button, double x, double y);
    void picMain_MouseUp(int button, double x, double y);
    // After a press and release on the picture.
    void picMain_Click();
    // The mouse wheel over a control of the main window: overPicture tells
    // whether it is a picture; delta in multiples of 120 a notch (negative
    // towards the user).
    void MouseHelper1_Wheel(bool overControl, bool overPicture, int& delta, bool& handled);
    // A key of the main window (key preview): only Esc (27) acts.
    void Form_KeyPress(int keyAscii);
    // A drop on the plan picture at (x, y) plan units.
    void picMain_DragDrop(PlanDragSource source, double x, double y);
    void picMain_DragOver(PlanDragSource source);

    // ---- drawing for the other parts ------------------------------------------------
    // The whole plan over its current view (quick: the node layer alone).
    void RedrawPlan(bool quick = false) override;
    // Wheel notches and real-time zoom and pan drags redraw the node layer
    // alone, for speed; once the user stops, the plan is drawn whole again.
    // The picture calls this when no wheel notch has come for a moment (a
    // drag's release does it itself); nothing happens when the last redraw
    // was a full one.
    void FinishQuickRedraw();
    // Plan view: the node of the current worksheet row in the middle.
    void CentreOnNode();
    // Adds a node at (x, y) through the Add Point dialog: the new row, 0 when
    // cancelled.
    std::int32_t AddNodeAtClick(double x, double y);
    // The hover highlight of a Pipes row (a second call takes it off).
    void HighlightPipe(std::int32_t row);
    // Marks the node of a worksheet row (ShowRowNodeMarker) and shows it.
    void MarkRowNode(int sheet, std::int32_t row, double x, double y, bool all);
    PlanLayerSwitches layerSwitches() const;
    PlanPainter& painter();
    void setLayerCache(PlanLayerCache* cache) { cache_ = cache; }

    PrintAreaSelection& printArea();
    InfoWindows& infoWindows();
    RangeSelection& rangeSelection();

    // Status panel "msg": a prompt (with its picture) or nothing.
    void setPrompt(const std::string& text);
    void clearPrompt();
    void setPointer(PlanPointer pointer);

private:
    // Toolbars.
    void viewKey(const std::string& key);
    void editKey(const std::string& key);
    void selectionKey(const std::string& key);
    void toolsKey(const std::string& key);
    void zoomExtents();
    void closingSteps();
    bool isOn(int toolbar, const std::string& key) const;
    void press(int toolbar, const std::string& key, bool on);
    void toolbarsChanged();

    // Mouse.
    void pickNode(double x, double y, double& e, double& n);
    void deleteNodeAt(double x, double y);
    void moveGrabbedNode(int button);
    void selectionByClick();
    void polygonVertex(int button);

    MainWindowState& w_;
    std::unique_ptr<PlanCanvasPainter> painter_;
    std::unique_ptr<PrintAreaSelection> printArea_;
    std::unique_ptr<InfoWindows> info_;
    std::unique_ptr<RangeSelection> range_;
    PlanLayerCache* cache_ = nullptr;
    // The worksheet position read as the toolbar handler was entered.
    int entrySheet_ = 0;
    std::int32_t entryCol_ = 0, entryRow_ = 0;
    bool uncheckBusy_ = false;
    // The picture shows a quick redraw (the node layer alone).
    bool quickOnScreen_ = false;
    // The view of the picture on the screen (left, top, right, bottom), so
    // that a view refused for the zoom limit can be given up.
    struct ShownView {
        bool set = false;
        double left = 0, top = 0, right = 0, bottom = 0;
    } shown_;
};

// The controller of a main window (made on first use, dropped with it).
PlanController& PlanControllerFor(MainWindowState& window);
// Drops the controller (the window is closing, tests).
void ReleasePlanController();

// Installs the plan into the main window's hooks (common/commands/CommandRegistry.h).
void InstallPlanTools();
// Loads them for its lifetime.
using PlanToolsModule = Module<InstallPlanTools, ReleasePlanController>;

}  // namespace fluvanta
