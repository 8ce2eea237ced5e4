#pragma once
// The full redraw of the plan from the worksheets: the layers in the drawing
// order (node labels, pipes, nodes, trenches, background models, geotag
// pins), each gated by its Show switch, then the marks that lie on top of
// everything (selected-node markers, the worksheet row marker, the live
// section line with its handles).
//
// The drawing order lists layer codes (PlanDisplayState.h) from entry 1; the
// last entry is drawn first, so entry 1 lies on top. A quick redraw (wheel
// zoom, real-time zoom and pan drags) draws the node layer alone - even with
// Show Nodes off - and the row marker and section line.
//
// Drawing only reads the worksheets: no cell changes its text. A row with a
// value no drawing can use is left out, without a message and without
// stopping the redraw. A drawing statement that fails outright shows the box
// "What happened in Draw Routine?" naming the sheet and row, turns that row
// orange and retries the row, goes on with the next or ends the redraw. Node symbols, labels and
// selection markers outside the view window are not drawn; pipes and
// trenches are drawn when any part of them may show.
#include <cstdint>
#include <string>
#include <vector>

#include "plan/drawing/PlanView.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

class Canvas;
class PlanLayerCache;

// A worksheet cell the plan draws from; a column that is not set reads empty.
inline CellView PlanCell(const Grid& g, int sheet, std::int32_t col, std::int32_t row) {
    return col > 0 ? g.text(sheet, col, row) : CellView();
}

// Runs one row's drawing; a row that cannot be drawn is left out and the
// rest of the picture or page goes on.
template <class F>
void DrawPlanRow(F&& f) {
    try {
        f();
    } catch (const RuntimeError&) {
    }
}

// The Show menu's layer switches.
struct PlanLayerSwitches {
    bool nodes = true, pipes = true, trenches = true, text = true, arrows = true, geotags = true;
};

// What a redraw did.
enum class RedrawResult {
    Drawn,
    ZoomLimit,  // "Cannot zoom in this far." was shown; nothing changed
    Busy,       // a redraw is under way already
    Aborted,    // a statement failed and the user chose Abort in the error box
};

// Redraws `picture` for `window` (its own view: the caller takes it from
// the picture's scale). A full redraw checks the rows of the layers it
// shows against the library on the way (orange when invalid), in view or
// not: the Type and Gradient cells of every Pipes row, and the library
// cells of every node with an ID. `cache` may keep the layers under the network
// between redraws of an unchanged view (null: draw them every time).
RedrawResult RedrawPlan(Canvas& picture, Grid& grid, const PlanWindow& window,
                        const std::vector<std::int16_t>& order, bool quickDraw, const PlanLayerSwitches& show,
                        PlanLayerCache* cache = nullptr);

// True while a redraw runs.
bool RedrawBusy();

}  // namespace fluvanta
