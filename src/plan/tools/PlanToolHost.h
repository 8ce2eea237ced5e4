#pragma once
// What the plan controller's helpers (the print area frame, the information
// windows and the range selection) use of the controller that owns them: the
// main window, the plan picture, the worksheets, a redraw of the plan and
// the toolbar keys.
// PlanController (PlanController.h) is the one host; the helpers see it only
// through this.
#include <string>

namespace fluvanta {

class Canvas;
class Grid;
class MainWindowState;

class PlanToolHost {
public:
    virtual ~PlanToolHost() = default;
    virtual MainWindowState& window() = 0;
    virtual Canvas& plan() = 0;
    virtual Grid& grid() = 0;
    // The whole plan over its current view (quick: the node layer alone).
    virtual void RedrawPlan(bool quick = false) = 0;
    // A key of toolbar 1..4, as the user's click presses it.
    virtual void Toolbar_ButtonClick(int toolbar, const std::string& key) = 0;
    // The node, pipe and selection tool in use ends: a window takes the plan over.
    virtual void EndEditAndSelectionTools() = 0;
};

}  // namespace fluvanta
