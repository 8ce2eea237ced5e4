#pragma once
// How the worksheet edits and the network dialogs reach the plan picture of
// the main window: the painter of single items, the row marker, and a redraw
// of the whole plan for the view it shows. Every call takes the main window
// as a pointer; with none (a test of the grid alone) nothing is drawn, and
// with no plan drawing installed the calls draw nothing either.
#include <cstdint>

namespace fluvanta {

class Grid;
class MainWindowState;
class PlanPainter;

// The plan's painter (CommandRegistry::planPainter); null when there is none.
PlanPainter* PlanPainterOf(MainWindowState* window);

// Moves the plan's row marker to the node of a worksheet row (the given
// Easting and Northing when both are below 1e38), as the worksheet cursor
// moves: ShowRowNodeMarker on the plan picture, then the plan is shown.
void HighlightPlanNode(MainWindowState* window, const Grid& grid, int sheet, std::int32_t row, double easting,
                       double northing);

// The whole plan drawn again for the view it shows now (the plan picture's
// scale window), in the drawing order; nothing while no plan drawing is
// installed.
void RedrawPlanView(MainWindowState* window);

// The Show menu's Redraw, as the commands that end with it run it.
void RedrawPlanMenu(MainWindowState* window);

}  // namespace fluvanta
