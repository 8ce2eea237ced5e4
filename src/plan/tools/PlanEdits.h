#pragma once
// What the plan does for one node or pipe, and for a network that has no
// node yet: the Pipes row of the node nearest a click, and the offer to show
// a background model over an empty network.
#include <cstdint>

#include "plan/drawing/PlanView.h"

namespace fluvanta {

class Grid;
class PlanController;

// The nearest node that is the end of some pipe, and the first Pipes row
// naming it (its up-ID column searched first, then its down-ID column):
// pipeRow 0 and the position 1e38, 1e38 when no node has a pipe.
void FindNearestNodePipeRow(const Grid& grid, double x, double y, std::int32_t& pipeRow, double& nodeX,
                            double& nodeY);

// Zoom to the extents and Show > Redraw, while the Nodes sheet is empty: the
// first shown background model is offered ("Render Background Model"); on
// Yes the plan is fitted to it and its extents are kept as those of the
// network until the network has a node or another network is begun. The
// worksheets are not changed. Asked once per network.
void RenderBackgroundModels(PlanController& plan);
// The model extents taken on Yes; false when there are none.
bool RenderedModelExtents(PlanWindow& extents);
// Forgets the answer and the extents (File New, File Open, tests).
void ForgetModelRendering();

// The Add Point dialog's remembered choices back to none (tests).
void ResetAddPointMemory();

}  // namespace fluvanta
