#pragma once
// Selecting nodes by range: a box of Easting, Northing and invert-level
// bounds, or a circle in plan, typed into the Range Selection dialog while
// the plan shows the box or circle as a live outline; OK selects the nodes
// inside. The range accepted last is remembered for the next use while the
// program runs.
//
// The dialog is modeless and the main window stays live: rather than wait in
// a loop of its own, the tool is told by the dialog when a value changed
// (RangeDialogChanged) and when it closed (RangeDialogClosed).
//
// Units: plan units; levels are the Invert Level.
#include <cstdint>

#include "plan/tools/PlanDialogs.h"

namespace fluvanta {

class Grid;
class PlanToolHost;

// The range accepted last (all six bounds 0: none; radius 0: a box).
inline double gRangeMinX = 0, gRangeMinY = 0, gRangeMinZ = 0;
inline double gRangeMaxX = 0, gRangeMaxY = 0, gRangeMaxZ = 0;
inline double gRangeCentreX = 0, gRangeCentreY = 0, gRangeRadius = 0;
void ResetRangeSelection();

// The smallest and largest Easting, Northing and Invert Level over the Nodes
// rows 1 .. the data row count, empty cells and rows reading 0; 1e38 and
// -1e38 when there are no rows.
void Extents3D(const Grid& grid, double& minX, double& minY, double& maxX, double& maxY, double& minZ,
               double& maxZ);

class RangeSelection {
public:
    explicit RangeSelection(PlanToolHost& plan) : plan_(plan) {}

    RangeDialogState& dialog() { return dialog_; }
    bool dialogVisible() const { return dialog_.visible; }

    // The range tool is switched on: the dialog opens with the range
    // accepted last, or the network's extents widened by 0.001.
    void SelectNodesByRange();
    // The dialog's values changed: the outline follows them.
    void RangeDialogChanged();
    // The dialog was hidden by OK or Cancel (dialog().ok): the outline
    // comes off, OK selects, the dialog unloads, the tool is switched off.
    void RangeDialogClosed();
    // The plan's mouse while the dialog is open: the press point, and the
    // drag from it.
    void pressAt(double x, double y);
    void dragTo(double x, double y);
    // The dialog goes without selecting (Esc, the other windows closed).
    void abandon();

private:
    void drawOutline();
    void shown() {
        if (dialog_.changed) dialog_.changed();
    }

    PlanToolHost& plan_;
    RangeDialogState dialog_;
    bool open_ = false;
    // The outline as drawn on the plan.
    bool drawn_ = false;
    bool box_ = true;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0, cx_ = 0, cy_ = 0, radius_ = 0;
};

}  // namespace fluvanta
