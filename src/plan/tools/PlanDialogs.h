#pragma once
// The network dialogs the plan tools open and feed, as the tools see them:
// the add-pipe dialog (Pvx_AddPipeDlg), the Add Point dialog
// (Pvx_AddPointDlg), the junction wizard (Pvx_Junction2), the Range
// Selection dialog (Pvx_RangeSelectDlg), and the live cross-section window
// (Pvx_CrossSection).
//
// The dialogs belong to the worksheet editing and the live sections; each
// installs its hooks here. Without a dialog (a test that loads only the
// tools) the tool that needs it drops what it began; state hooks (is it
// showing, unload it) simply answer "not showing".
//
// The add-pipe tool's remembered state (the start and end nodes, the rubber
// line's ends, the pipe type, level rule and offsets chosen last) lives in
// PlanToolState.h, where the add-pipe dialog's closing routine reads and
// writes it (firstNodeRow = startNodeRow, secondNodeRow = endNodeRow,
// newPipeTypeIndex = pipeTypeIndex, newPipeLevelRule = connectIndex,
// newPipeUpOffset = upOffset, newPipeDownOffset = downOffset).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fluvanta {

class MainWindowState;

// How the add-pipe dialog opens when the second node is picked.
struct AddPipeDialogFill {
    std::int32_t startNodeRow = 0;
    std::int32_t endNodeRow = 0;
    int pipeTypeIndex = 0;  // position in its pipe-type list
    int connectIndex = 2;   // optConnect: 0 soffit to soffit ... 3 backdrop invert
    std::string downOffsetText, upOffsetText;  // in gNumberFormat
    double top = 0, left = 0;                   // twips, the lower right of the main window
    // Always opens for a straight pipe: "Straight" ticked, the radius
    // controls hidden, "Manual entry" chosen; not editing a pipe.
};

// The Add Point dialog's controls, filled by the add-node tool and read
// back after OK (the dialog's ID check sets okTag "Ok").
struct AddPointDialogState {
    std::string east, north, coverLevel, invert, nodeId;  // NewPt(0), NewPt(1), NewPt(2), Invert, NodeID
    int levelOption = 1;            // levelOpt: 1 "&Null level", 2 "Enter level"
    bool modelOptionVisible = false, lineOptionVisible = false;
    std::vector<std::string> nodeTypes, coverTypes, slabTypes, reducerTypes;  // "" first
    int nodeTypeIndex = 0, coverTypeIndex = 0, slabTypeIndex = 0, reducerTypeIndex = 0;  // -1: none chosen
    std::string okTag;
};

// The Range Selection dialog's controls and public values.
struct RangeDialogState {
    bool visible = false;
    bool boxOption = true;  // RangeOpt(0): minimum and maximum; else RangeOpt(1): centre and radius
    std::string min[3], max[3], centre[2], radius;
    bool boundsEnabled = true, circleEnabled = false;
    bool selectedOnly = false;  // "Select only points currently selected"
    double dMinx = 0, dMinY = 0, dMaxX = 0, dMaxY = 0, dMinZ = 0, dMaxZ = 0;
    bool ok = false;  // gDialogOK after it closed
    // The form shows the boxes again (the plan's mouse wrote into them).
    std::function<void()> changed;
};

struct PlanDialogHooks {
    // ---- add-pipe dialog ---------------------------------------------------
    // Loads it afresh for a pipe from the start node (not shown yet).
    std::function<void(MainWindowState&, std::int32_t startNodeRow)> loadAddPipeDialog;
    // Fills and shows it, modeless, owned by the main window.
    std::function<void(MainWindowState&, const AddPipeDialogFill&)> showAddPipeDialog;
    std::function<void()> unloadAddPipeDialog;
    // The Nodes rows of the down and up node of the pipe being added.
    std::function<void(std::int32_t& downRow, std::int32_t& upRow)> addPipeDialogNodeRows;
    // The signed radius shown in its radius box while a third point is chosen.
    std::function<void(const std::string&)> setAddPipeRadiusText;
    std::function<void()> focusAddPipeDialog;

    // ---- Add Point dialog (modal) ----------------------------------------------
    std::function<void(MainWindowState&, AddPointDialogState&)> addPointDialog;
    std::function<void()> unloadAddPointDialog;

    // ---- junction wizard ----------------------------------------------------------
    // Opens it for a new junction (checks Draw > Add Junction, places it,
    // puts its first instruction into the status panel "msg").
    std::function<void(MainWindowState&)> openAddJunctionWizard;
    std::function<int()> junctionWizardStep;  // WhatWizStep, 1..4
    // Step 1 picked on the plan: fills the wizard from the main pipe (its
    // MouseX, MouseY, gridRow) and gives its Next button the focus.
    std::function<void(MainWindowState&, double x, double y, std::int32_t pipeRow)> junctionWizardPickPipe;
    // Step 2: the upstream node.
    std::function<void(MainWindowState&, const std::string& nodeId)> junctionWizardSetUpNode;

    // ---- Range Selection dialog (modeless, no owner) ---------------------------
    // Shows the dialog over the state; the dialog tells the range tool of each
    // change (RangeDialogChanged) and of its closing (RangeDialogClosed).
    std::function<void(MainWindowState&, RangeDialogState&)> showRangeDialog;
    std::function<void()> unloadRangeDialog;

    // ---- live cross-section window ------------------------------------------------
    std::function<bool()> sectionSnapToPoint;  // Settings "Snap section to point" ticked
    std::function<void()> clearSectionStatusPanels;  // panels 2 and 4 of its status bar
    // CalcAndDrawSectionInfo for the line from start to end.
    std::function<void(double startEast, double startNorth, double endEast, double endNorth)> calcAndDrawSection;
    std::function<void(double x, double y)> showSectionCursorPosition;
    // Empties the section's arrays and crossed pipes (the plan's part of
    // ClearLiveSection is the section line's, PlanSectionLine.h).
    std::function<void()> releaseSectionData;
};

inline PlanDialogHooks gPlanDialogs;
inline void ResetPlanDialogHooks() { gPlanDialogs = {}; }

}  // namespace fluvanta
