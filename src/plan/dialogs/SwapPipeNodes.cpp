#include "plan/dialogs/SwapPipeNodes.h"

#include <string>
#include <vector>

#include "common/window/MainWindowState.h"
#include "common/document/DocumentState.h"
#include "common/TextHelpers.h"
#include "network/calc/CalcCells.h"
#include "network/calc/ComponentSync.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/worksheet/PlanUpdates.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr int kPSwapPipeNodes = kPipesSheet;

// A level cell written in the number format; a cell that holds no number is
// left as it is (never written as 0).
std::string LevelText(const std::string& text) {
    const auto v = TryParseNumber(Trim(text));
    return v ? calc::FormatNumber(*v) : text;
}

// An offset or a radius seen from the other end: its sign turned (0 empty).
std::string TurnedOffset(const std::string& text) {
    const auto v = TryParseNumber(Trim(text));
    if (!v) return text;
    return *v == 0 ? std::string() : calc::FormatNumber(-*v);
}

}  // namespace

void SwapPipeNodes(MainWindowState& window) {
    Grid& g = window.fpS();
    if (g.activeSheet() != kPSwapPipeNodes || g.dataRowCnt(kPSwapPipeNodes) < 1) return;
    const GridPointers keep = g.pointers();
    const std::int32_t row = g.activeRow();
    const std::string down = g.text(kPSwapPipeNodes, gColPipeDownId, row);
    if (row < 1 || IsJunctionID(down) || down.empty()) return;
    const std::string up = g.text(kPSwapPipeNodes, gColPipeUpId, row);
    const std::string downOutlet = g.text(kPSwapPipeNodes, gColPipeDownOutlet, row);
    const std::string upOutlet = g.text(kPSwapPipeNodes, gColPipeUpOutlet, row);
    const std::string inlet = g.text(kPSwapPipeNodes, gColPipeDownInlet, row);
    const std::string downOffset = g.text(kPSwapPipeNodes, gColPipeDownOffset, row);
    const std::string upOffset = g.text(kPSwapPipeNodes, gColPipeUpOffset, row);
    const std::string radius = g.text(kPSwapPipeNodes, gColPipeRadius, row);
    // Junctions name their distance from the pipe's down end: from the other
    // end it is the pipe's length less that, so a pipe whose length cannot be
    // worked out keeps its direction rather than lose where they join it.
    std::vector<std::int32_t> junctions;
    FindJunctionPipeRows(g, g.text(kPSwapPipeNodes, gColPipeGuid, row), junctions);
    if (!junctions.empty() && !GetPipePlanGeometry(g, row).ok) {
        ui().msgBox("The nodes of pipe " + down + " - " + up +
                        " have not been swapped: its length cannot be worked out (a node is not on the Nodes sheet, "
                        "or its radius is too small for the distance between its nodes), so the junctions along it "
                        "could not be measured from its other end.",
                    vbOKOnly + vbExclamation, "Swap Pipe Nodes");
        return;
    }

    g.setText(kPSwapPipeNodes, gColPipeDownId, row, up);
    g.setText(kPSwapPipeNodes, gColPipeDownOutlet, row, LevelText(upOutlet));
    if (LeadingNumber(inlet) != 0) g.setText(kPSwapPipeNodes, gColPipeDownInlet, row, LevelText(inlet));
    g.setText(kPSwapPipeNodes, gColPipeUpId, row, down);
    g.setText(kPSwapPipeNodes, gColPipeUpOutlet, row, LevelText(downOutlet));
    g.setText(kPSwapPipeNodes, gColPipeDownOffset, row, TurnedOffset(upOffset));
    g.setText(kPSwapPipeNodes, gColPipeUpOffset, row, TurnedOffset(downOffset));
    // A curve keeps its side: the centre right of the old flow is left of the new.
    g.setText(kPSwapPipeNodes, gColPipeRadius, row, TurnedOffset(radius));
    g.setPointers(keep);

    // The pipe itself, then the junctions measured along it from its new down end.
    RecalcRow(g, kPSwapPipeNodes, row);
    const double length = GetPipePlanGeometry(g, row).planLength;
    // The junction pipes on those name them by their old IDs: renamed too.
    std::vector<std::int32_t> joined;
    for (std::int32_t j : junctions) {
        std::string mainUp, mainDown;
        double distance = 0;
        const std::string old = g.text(kPSwapPipeNodes, gColPipeDownId, j);
        if (!ParseJunctionId(old, mainUp, distance, mainDown)) continue;
        g.setText(kPSwapPipeNodes, gColPipeDownId, j, MakeJunctionId(mainDown, length - distance, mainUp));
        RenameJunctionPipesOn(g, j, old, joined);
        EnsurePipeCompRow(g, j);
    }
    for (std::int32_t j : joined) EnsurePipeCompRow(g, j);
    junctions.insert(junctions.end(), joined.begin(), joined.end());
    if (!junctions.empty()) UpdateJunctionNodes(g);
    for (std::int32_t j : junctions) RecalcRow(g, kPSwapPipeNodes, j);
    const std::int32_t comp = EnsurePipeCompRow(g, row);
    if (comp > 0) RecalcRow(g, kPipeCompSheet, comp);
    for (const std::string& id : {down, up}) {
        const std::int32_t nodeComp = FindNodeCompRow(g, id);
        if (nodeComp > 0) RecalcRow(g, kNodeCompSheet, nodeComp);
    }
    g.setPointers(keep);
    gNetworkModified = true;
    RedrawPlanMenu(&window);
}

}  // namespace fluvanta
