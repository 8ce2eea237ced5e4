#pragma once
// The plan tools' shared state: what a tool has picked so far, and the two
// flags that tie one gesture's mouse events together. Every plan handler -
// toolbar, mouse down, move, up, click, wheel, keys - and the network
// dialogs that the tools open (add pipe, junction wizard) see this one copy.
// The tool mode itself is the main window's toolbarMode (app/MainWindow.h).
//
// Tool modes (toolbarMode):
//   0 no tool (select)    1 zoom window      2 real-time zoom    4 pan
//   20 print-area placement                  21 cross-section line
//   101 add node   102 shift node   103 delete node   105 add pipe
//   107 delete pipe   108 add junction   120 / 121 third point of a curved
//   pipe being added / edited   200 select by click   202 select by polygon
//   203 select by range   207 distance ruler
//
// Positions are plan units. The mouse positions are single precision, as the
// plan's mouse events give them; 1e38 marks a position that is not set (any
// value at or above it counts as not set). Rows are Nodes rows (0: none)
// unless said otherwise.
#include <cstdint>
#include <string>
#include <vector>

#include "common/geometry/GeometryLibrary.h"

namespace fluvanta {

inline constexpr std::int16_t kToolNone = 0;
inline constexpr std::int16_t kToolZoomWindow = 1;
inline constexpr std::int16_t kToolZoomRealtime = 2;
inline constexpr std::int16_t kToolPan = 4;
inline constexpr std::int16_t kToolPrintArea = 20;
inline constexpr std::int16_t kToolSection = 21;
inline constexpr std::int16_t kToolAddNode = 101;
inline constexpr std::int16_t kToolShiftNode = 102;
inline constexpr std::int16_t kToolDeleteNode = 103;
inline constexpr std::int16_t kToolAddPipe = 105;
inline constexpr std::int16_t kToolDeletePipe = 107;
inline constexpr std::int16_t kToolAddJunction = 108;
inline constexpr std::int16_t kToolCurveNew = 120;
inline constexpr std::int16_t kToolCurveEdit = 121;
inline constexpr std::int16_t kToolSelectClick = 200;
inline constexpr std::int16_t kToolSelectPolygon = 202;
inline constexpr std::int16_t kToolSelectRange = 203;
inline constexpr std::int16_t kToolRuler = 207;

// Mouse buttons of the plan's events.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

inline constexpr double kUnsetPoint = 1e38;

struct PlanToolState {
    // The anchor of a two-point gesture, and its moving or second point.
    double firstMouseX = 0, firstMouseY = 0;
    double secondMouseX = 0, secondMouseY = 0;
    // The node's position when a shift starts.
    double shiftFromX = 0, shiftFromY = 0;
    // The first part of a gesture has happened; the second point is taken
    // (the add-pipe dialog is open, or a curve waits for its third point).
    bool picMainFirstmouse = false;
    bool picMainSecondmouse = false;
    // The last left or middle press, or the last release of any button.
    double lastMouseX = 0, lastMouseY = 0;
    std::int32_t startNodeRow = 0;  // add pipe, ruler
    std::int32_t endNodeRow = 0;    // add pipe
    std::int32_t pickedNodeRow = 0;
    std::string pickedNodeId;
    // Pointer less node at the start of a shift.
    double grabOffsetX = 0, grabOffsetY = 0;
    bool shiftHasJunctions = false;
    // The pointer of the latest move (the wheel zooms about it).
    double cursorX = 0, cursorY = 0;
    // The pointer of the previous move; the grab point of the print area.
    double areaDragX = 0, areaDragY = 0;
    // The worksheet cell a plan click left active.
    std::int16_t editSheet = 0;
    std::int32_t editRow = 0;
    std::int16_t editCol = 0;
    // Moves still to be skipped before the next redraw of a pan or zoom.
    std::int16_t redrawSkip = 0;
    // The pipes highlighted under the pointer (index 0 unused).
    std::vector<std::int32_t> hoverPipeRows{0};
    std::int32_t hoverPipeCount = 0;
    // The button of the last press; 2 after a finished zoom window.
    std::int16_t lastMouseButton = 0;
    // The zoom-window key is on.
    bool zoomWindowPressed = false;
    // The curved pipe whose third point is being chosen, and the circle
    // through the three points as drawn (radius 0: none drawn).
    double curveDownX = 0, curveDownY = 0, curveUpX = 0, curveUpY = 0;
    double curveThirdX = 0, curveThirdY = 0;
    double curveCentreX = 0, curveCentreY = 0, curveRadius = 0;
    // What the add-pipe dialog was given last.
    std::int16_t pipeTypeIndex = 0;
    std::int16_t connectIndex = 0;
    double upOffset = 0, downOffset = 0;
    bool straightPipe = false;
    double arcRadius = 0;

    // Shared with the wheel, the pan and the polygon tool.
    double zoomLastY = 0;             // gZoomLastY
    double panLastX = 0, panLastY = 0;  // gPanLastX, gPanLastY
    bool rightClickHeld = false;     // gRightClickHeld (gRightClickX, gRightClickY in PlanDisplayState.h)
    std::vector<PlanXY> lassoPoints;  // gLassoPoints, vertices 1.. as 0..
    std::int32_t lassoCount = 0;      // gLassoCount
};

inline PlanToolState gPlanTools;

// Every value back to its start (program start, tests).
inline void ResetPlanToolState() { gPlanTools = PlanToolState{}; }

}  // namespace fluvanta
