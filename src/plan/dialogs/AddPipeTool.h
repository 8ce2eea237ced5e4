#pragma once
// The add-pipe tool's state (plan/dialogs/PipeAddEdit.h runs the tool), kept
// by the main window's network dialogs (NetworkDialogs.h), which hold it
// without the routines that use it.
#include <cstdint>
#include <memory>
#include <string>

namespace fluvanta {

class AddPipeDialog;

// The add-pipe tool's state, shared by the plan's tool (which picks the
// nodes and draws the rubber line) and the closing routines.
struct AddPipeTool {
    // The rubber line between the picked nodes (plan units).
    double rubberStartX = 0, rubberStartY = 0, rubberEndX = 0, rubberEndY = 0;
    // A first node has been picked; the second has (the dialog is up).
    bool picMainFirstmouse = false;
    bool picMainSecondmouse = false;
    std::int32_t firstNodeRow = 0;   // Nodes rows
    std::int32_t secondNodeRow = 0;
    // The circle through three points of a curved pipe (third-point modes).
    double curvePoint1X = 0, curvePoint1Y = 0, curvePoint2X = 0, curvePoint2Y = 0, curvePoint3X = 0,
           curvePoint3Y = 0;
    double curveCentreX = 0, curveCentreY = 0, curveRadius = 0;
    // Remembered for the next pipe of the add road.
    int newPipeTypeIndex = 0;
    int newPipeLevelRule = 2;
    double newPipeUpOffset = 0, newPipeDownOffset = 0;
    bool newPipeStraight = true;
    double newPipeRadius = 0;
    // The row the edit road was opened for (its GUID).
    std::string editGuid;
    // The dialog, loaded by the first pick or by ShowPipeEditForm and kept
    // (hidden) after it closes until the next load or the tool's end.
    std::unique_ptr<AddPipeDialog> dialog;

    AddPipeTool();
    ~AddPipeTool();
    void clearCurve();
};

}  // namespace fluvanta
