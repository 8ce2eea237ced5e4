// One node or pipe at a time: the hover highlight, centring the plan on a
// node, the Pipes row of the node nearest a click, a node added at a click;
// and the background model offered over an empty network.
#include "plan/tools/PlanEdits.h"

#include <algorithm>
#include <cmath>

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "common/document/DocumentState.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/TextHelpers.h"
#include "common/drawing/DrawingTarget.h"
#include "common/drawing/PictureScaling.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/AddRows.h"
#include "network/calc/CalcCells.h"
#include "network/calc/MakeUp.h"
#include "network/calc/Recalc.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/TrenchEdges.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/drawing/PipeDrawing.h"
#include "plan/drawing/PlanIndex.h"
#include "plan/drawing/PlanLayers.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanDialogs.h"
#include "plan/tools/PlanToolState.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using worksheets::Cell;

namespace {
constexpr double kUnsetPlanEdits = 1e38;

// What the Add Point dialog was given last, while the program runs.
struct AddPointMemory {
    int levelOption = 0;  // 0 never set (counts as 1), 1 null level, 2 entered
    int typeIndex = 0, coverIndex = 0, slabIndex = 0, reducerIndex = 0;
};
AddPointMemory gAddPointMemory;

// The model offered over an empty network: asked once per network.
bool gModelRenderAsked = false;
bool gModelRendered = false;
PlanWindow gModelExtents;

template <class Record>
std::vector<std::string> SortedIds(const std::shared_ptr<const DefinitionCollection<Record>>& defs) {
    std::vector<std::string> ids{""};
    for (const Record& r : DefsOrEmpty(defs)) ids.push_back(r.ID);
    std::stable_sort(ids.begin() + 1, ids.end(),
                     [](const std::string& a, const std::string& b) { return UCase(a) < UCase(b); });
    return ids;
}

std::string ItemAt(const std::vector<std::string>& list, int index) {
    return index >= 0 && std::size_t(index) < list.size() ? list[std::size_t(index)] : std::string();
}

int ListIndexOrNone(const std::vector<std::string>& list, int index) {
    return index >= 0 && std::size_t(index) < list.size() ? index : -1;
}

// A level typed in a box: missing (-999) when the box is empty or holds no
// number, never 0 in its place.
double TypedLevel(const std::string& text) {
    if (Trim(text).empty()) return kMissingValue;
    try {
        return CDbl(text);
    } catch (const RuntimeError&) {
        return kMissingValue;
    }
}
}  // namespace

// ---- hover highlight --------------------------------------------------------------------

void PlanController::HighlightPipe(std::int32_t row) {
    const Grid& g = grid();
    const std::string upId = UCase(Cell(g, kPipesSheet, gColPipeUpId, row));
    const std::string downId = UCase(Cell(g, kPipesSheet, gColPipeDownId, row));
    PipeDrawing d;
    d.pipeType = Cell(g, kPipesSheet, gColPipeType, row);
    d.radius = LeadingNumber(Cell(g, kPipesSheet, gColPipeRadius, row));
    const double downOffset = LeadingNumber(Cell(g, kPipesSheet, gColPipeDownOffset, row));
    const double upOffset = LeadingNumber(Cell(g, kPipesSheet, gColPipeUpOffset, row));
    double ux = kUnsetPlanEdits, uy = kUnsetPlanEdits, dx = kUnsetPlanEdits, dy = kUnsetPlanEdits;
    FindNodeXY(upId, g, ux, uy);
    if (IsJunctionID(downId))
        ReadJunctionNodePoint(Cell(g, kPipesSheet, gColPipeJNode, row), dx, dy);
    else
        FindNodeXY(downId, g, dx, dy);
    if (ux >= kUnsetPlanEdits || uy >= kUnsetPlanEdits || dx >= kUnsetPlanEdits || dy >= kUnsetPlanEdits) return;
    OffsetLineEnds(dx, dy, downOffset, ux, uy, upOffset, d.x1, d.y1, d.x2, d.y2);
    double level = 0;
    if (!upId.empty()) GetNodeInvertAndType(upId, g, level, d.upChamberType);
    if (!downId.empty()) GetNodeInvertAndType(downId, g, level, d.downChamberType);
    d.highlight = true;
    IgnoringErrors([&] { DrawPipe(plan(), d); });
    w_.view().planChanged();
}

// ---- centring -----------------------------------------------------------------------------

void PlanController::CentreOnNode() {
    Grid& g = grid();
    ErrorTrap trap(HandlerFor("Somewhere"));
    double e = 0, n = 0;
    std::int32_t row = 0;
    if (!trap.step([&] {
            const int sheet = g.activeSheet();
            row = g.activeRow();
            if (sheet == kNodesSheet) {
                e = LeadingNumber(Cell(g, kNodesSheet, gColNodeEasting, row));
                n = LeadingNumber(Cell(g, kNodesSheet, gColNodeNorthing, row));
            } else if (sheet == kPipesSheet) {
                const std::int32_t col = g.activeCol() < gColPipeUpId ? gColPipeDownId : gColPipeUpId;
                const std::string id = UCase(Cell(g, kPipesSheet, col, row));
                if (id.empty()) return;
                if (id.rfind("J(", 0) == 0) {
                    const auto parts = SplitFieldsList(Cell(g, kPipesSheet, gColPipeJNode, row), ",", true, false);
                    if (parts.size() >= 2) {
                        e = Val(parts[0]);
                        n = Val(parts[1]);
                    }
                } else {
                    FindNodeXY(id, g, e, n);
                }
            } else if (sheet == kNodeCompSheet) {
                const std::string id = UCase(Cell(g, kNodeCompSheet, gColNodeCompId, row));
                if (id.empty()) return;
                FindNodeXY(id, g, e, n);
            }
        }))
        return;
    if (e == 0 || n == 0) return;
    trap.step([&] {
        Canvas& p = plan();
        const double dx = e - (p.ScaleLeft() + p.ScaleWidth() / 2);
        const double dy = n - (p.ScaleTop() + p.ScaleHeight() / 2);
        p.setScaleLeft(p.ScaleLeft() + dx);
        p.setScaleTop(p.ScaleTop() + dy);
        RedrawPlan();
        MarkRowNode(g.activeSheet(), -1, e, n, false);
    });
}

// ---- the Pipes row of the nearest node ------------------------------------------------------

void FindNearestNodePipeRow(const Grid& g, double x, double y, std::int32_t& pipeRow, double& nodeX,
                            double& nodeY) {
    pipeRow = 0;
    nodeX = nodeY = kUnsetPlanEdits;
    std::vector<IndexedNode> nodes = PlanIndex::of(g).nodes();
    std::vector<double> distance(nodes.size());
    std::vector<std::size_t> order(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        distance[i] = Distance(nodes[i].x, nodes[i].y, x, y);
        order[i] = i;
    }
    // Nearest first; equal distances keep row order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return distance[a] < distance[b]; });
    for (std::size_t i : order) {
        try {
            const std::string id = GetNodeID(g, nodes[i].row);
            if (id.empty()) continue;
            std::int32_t r = worksheets::SearchColumn(g, kPipesSheet, gColPipeUpId, id);
            if (r < 1) r = worksheets::SearchColumn(g, kPipesSheet, gColPipeDownId, id);
            if (r < 1) continue;
            pipeRow = r;
            FindNodeXY(id, g, nodeX, nodeY);
            return;
        } catch (const RuntimeError&) {
        }
    }
}

// ---- a node added at a click ------------------------------------------------------------------

std::int32_t PlanController::AddNodeAtClick(double x, double y) {
    AddPointMemory& m = gAddPointMemory;
    AddPointDialogState dlg;
    dlg.east = Format(x, gNumberFormat);
    dlg.north = Format(y, gNumberFormat);
    dlg.modelOptionVisible = dlg.lineOptionVisible = false;
    if (m.levelOption == 0) m.levelOption = 1;
    dlg.levelOption = m.levelOption;
    // No level is typed yet: empty boxes, which stay "no level" unless the
    // user types one (a 0 here would become a real level of 0).
    dlg.invert.clear();
    dlg.coverLevel.clear();
    dlg.nodeTypes = SortedIds(gManholeDefs);
    dlg.coverTypes = SortedIds(gCoverDefs);
    dlg.slabTypes = SortedIds(gSlabDefs);
    dlg.reducerTypes = dlg.slabTypes;
    dlg.nodeTypeIndex = ListIndexOrNone(dlg.nodeTypes, m.typeIndex);
    dlg.coverTypeIndex = ListIndexOrNone(dlg.coverTypes, m.coverIndex);
    dlg.slabTypeIndex = ListIndexOrNone(dlg.slabTypes, m.slabIndex);
    dlg.reducerTypeIndex = ListIndexOrNone(dlg.reducerTypes, m.reducerIndex);
    if (!gPlanDialogs.addPointDialog) {
        return 0;
    }
    gPlanDialogs.addPointDialog(w_, dlg);
    std::int32_t row = 0;
    if (dlg.okTag == "Ok") {
        m.typeIndex = std::max(0, dlg.nodeTypeIndex);
        m.coverIndex = std::max(0, dlg.coverTypeIndex);
        m.slabIndex = std::max(0, dlg.slabTypeIndex);
        m.reducerIndex = std::max(0, dlg.reducerTypeIndex);
        m.levelOption = dlg.levelOption == 1 ? 1 : 2;
        double east = 0, north = 0;
        try {
            east = CDbl(dlg.east);
            north = CDbl(dlg.north);
        } catch (const RuntimeError&) {
            if (gPlanDialogs.unloadAddPointDialog) gPlanDialogs.unloadAddPointDialog();
            return 0;  // no position: no node
        }
        const double cover = m.levelOption == 1 ? kMissingValue : TypedLevel(dlg.coverLevel);
        const double invert = TypedLevel(dlg.invert);
        Grid& g = grid();
        const std::string type = ItemAt(dlg.nodeTypes, dlg.nodeTypeIndex);
        row = AddNodeRow(g, east, north, gNetworkModified, dlg.nodeId, type, cover, invert, kMissingValue, 0,
                         ItemAt(dlg.coverTypes, m.coverIndex), ItemAt(dlg.slabTypes, m.slabIndex),
                         ItemAt(dlg.reducerTypes, m.reducerIndex));
        if (row > 0) {
            IgnoringErrors([&] {
                const std::string id = GetNodeID(g, row);
                const std::int32_t comp = SetNodeCompValue(g, true, gColNodeCompId, id, 0, false);
                if (comp > 0) {
                    SetNodeCompValue(g, false, gColNodeCompType, type, comp, false);
                    // The depth from cover to invert, when both are known.
                    const std::string depth =
                        calc::IsMissingLevel(cover) || calc::IsMissingLevel(invert) ? std::string() : CStr(cover - invert);
                    SetNodeCompValue(g, false, gColNodeCompCover, depth, comp, false);
                    SetNodeCompValue(g, false, gColNodeCompExcavation, CStr(CalcNodeExcavation(g, id)), comp, false);
                    SetNodeCompValue(g, false, gColNodeCompFirstRing, CStr(CalcNodeFirstRing(g, id)), comp, false);
                }
            });
            IgnoringErrors([&] { RecalcSheet(g, kNodeCompSheet); });
            IgnoringErrors([&] { RecalcSheet(g, kPipesSheet); });
            // A pipe already on the sheet may end at the new node.
            IgnoringErrors([&] { RecalcSheet(g, kPipeCompSheet); });
            ToolbarWrapper(1, "zoomextents", PlanPointer::UpArrow);
        }
    }
    if (gPlanDialogs.unloadAddPointDialog) gPlanDialogs.unloadAddPointDialog();
    return row;
}

// ---- background models over an empty network ------------------------------------------------

void RenderBackgroundModels(PlanController& plan) {
    if (!gPlanModels || gModelRenderAsked) return;
    MainWindowState& w = plan.window();
    for (int m = 1; m <= gPlanModels->modelCount(); ++m) {
        const PlanModelInfo info = gPlanModels->info(m);
        if (!info.loaded || !info.showsAnything()) continue;
        if (w.fpS().dataRowCnt(kNodesSheet) >= 1) continue;
        gModelRenderAsked = true;
        const int answer = ui().msgBox("There is a background model marked as show but the drain data grid doesn't "
                                       "have any information." +
                                           gCrLf + gCrLf + "Do you still wish to render the background model?",
                                       vbYesNo + vbQuestion, "Render Background Model");
        if (answer != vbYes) {
            if (gCommands.junctionWizardShowing && gCommands.junctionWizardShowing() &&
                w.toolbarMode == kToolNone)
                w.toolbarMode = kToolAddJunction;
        } else if (info.minX != 0 && info.maxX != 0 && info.minY != 0 && info.maxY != 0) {
            // The network stays as it is: the model's extents stand in for
            // the network's until it has a node.
            gModelRendered = true;
            gModelExtents = {info.minX, info.minY, info.maxX, info.maxY};
            FitPictureToExtents(plan.plan(), info.minX, info.maxX, info.minY, info.maxY, 10);
        }
        return;
    }
}

bool RenderedModelExtents(PlanWindow& extents) {
    if (!gModelRendered) return false;
    extents = gModelExtents;
    return true;
}

void ForgetModelRendering() {
    gModelRenderAsked = false;
    gModelRendered = false;
    gModelExtents = {};
}

void ResetAddPointMemory() { gAddPointMemory = {}; }

}  // namespace fluvanta
