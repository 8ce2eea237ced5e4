#include "network/support/NodeShiftWithJunctions.h"

#include <algorithm>

#include "common/document/DocumentState.h"
#include "network/calc/CellChecks.h"
#include "network/calc/JunctionLevels.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/NodeShift.h"
#include "network/calc/PipeCalc.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {
constexpr char kDegree = '\xB0';  // the degree sign of Windows-1252
}  // namespace

std::string NodeShiftQuestionText() {
    const std::string crlf = "\r\n";
    return "This node has junctions upstream of it." + crlf +
           "Do you want the connection-point-to-down node length(s) to remain the same? " + crlf + crlf +
           "(Yes: if the connection-point-to-down node length was 10 meters, then the connection-point-to-down "
           "node length after shift will still be 10 meters, but the node-to-main pipe angle and length will "
           "have changed)." +
           crlf + "(No: if the node-to-main pipe angle was 90" + kDegree +
           ", then the node-to-main pipe angle after shift will still be 90" + kDegree +
           ", but the connection-point-to-down node length and node-to-main pipe length will have changed).";
}

NodeShiftOutcome ShiftNodeWithJunctions(Grid& g, std::int32_t nodeRow, double oldEasting, double oldNorthing,
                                        double newEasting, double newNorthing, bool refreshPipes) {
    const int answer = ui().msgBox(NodeShiftQuestionText(), vbYesNoCancel + vbQuestion,
                                   std::string(kNodeShiftQuestionTitle));
    NodeShiftOutcome outcome = NodeShiftOutcome::Cancelled;
    if (answer == vbYes) {
        SetNodeXY(g, newEasting, newNorthing, nodeRow, gNetworkModified);
        outcome = NodeShiftOutcome::KeptDistances;
    } else if (answer == vbNo) {
        if (!ShiftNode(g, nodeRow, oldEasting, oldNorthing, newEasting, newNorthing, gNetworkModified))
            return NodeShiftOutcome::Refused;
        outcome = NodeShiftOutcome::KeptAngles;
    } else {
        return NodeShiftOutcome::Cancelled;
    }
    if (refreshPipes) RefreshPipesAtNodes(g, {nodeRow});
    return outcome;
}

void RefreshPipesAtNodes(Grid& g, const std::vector<std::int32_t>& nodeRows) {
    using worksheets::Cell;
    if (nodeRows.empty()) return;
    UpdateJunctionNodes(g);

    // The pipes at the nodes, each once, in row order.
    std::vector<std::int32_t> pipes;
    for (std::int32_t nodeRow : nodeRows) {
        std::vector<std::int32_t> rows;
        GetNodePipeRows(g, nodeRow, rows);
        pipes.insert(pipes.end(), rows.begin(), rows.end());
    }
    std::sort(pipes.begin(), pipes.end());
    pipes.erase(std::unique(pipes.begin(), pipes.end()), pipes.end());

    // The junction pipes among them and on them: a connection point that
    // moved with its main pipe (or along it) changes the junction pipe's
    // level, length and gradient.
    std::vector<std::int32_t> junctions;
    for (std::int32_t r : pipes) {
        if (IsJunctionID(Cell(g, kPipesSheet, gColPipeDownId, r))) junctions.push_back(r);
        FindJunctionPipeRows(g, Cell(g, kPipesSheet, gColPipeGuid, r), junctions);
    }
    std::sort(junctions.begin(), junctions.end());
    junctions.erase(std::unique(junctions.begin(), junctions.end()), junctions.end());
    // A junction pipe that moved moves the junctions on it in turn: they
    // follow it, each after the pipe it joins (also when both were found at
    // the nodes, the one joined in a later row).
    std::vector<std::int32_t> ordered = junctions;
    const std::vector<bool> taken = AddJunctionPipesOnThem(g, ordered);
    OrderJunctionPipesAfterTheirMains(g, ordered);

    bool changed = false;
    for (std::int32_t r : pipes) {
        if (taken[static_cast<std::size_t>(r)]) continue;
        CalcPipeLength(g, r, changed);
        CalcPipeGradient(g, r, changed);
    }
    for (std::int32_t j : ordered) {
        const CellView mainGuid = Cell(g, kPipesSheet, gColPipeConnectsTo, j);
        if (!mainGuid.empty()) CalcJunctionInletLevel(g, j, mainGuid);
        CalcPipeLength(g, j, changed);
        CalcPipeGradient(g, j, changed);
    }
    // Their Pipe Components rows: the make-up lengths follow the new lengths.
    std::vector<std::int32_t> comps;
    const auto addComp = [&](std::int32_t r) {
        const std::int32_t c = FindPipeCompRow(g, Cell(g, kPipesSheet, gColPipeGuid, r));
        if (c > 0) comps.push_back(c);
    };
    for (std::int32_t r : pipes) addComp(r);
    for (std::int32_t j : ordered) addComp(j);
    std::sort(comps.begin(), comps.end());
    comps.erase(std::unique(comps.begin(), comps.end()), comps.end());
    RecalcComponentRows(g, comps, {});
    if (changed) gNetworkModified = true;
    g.refresh();
}

}  // namespace fluvanta
