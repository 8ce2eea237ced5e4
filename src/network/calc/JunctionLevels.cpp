#include "network/calc/JunctionLevels.h"

#include <algorithm>
#include <vector>

#include "common/document/DocumentState.h"
#include "common/ErrorHandler.h"
#include "network/calc/CalcCells.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/PipeCalc.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using namespace calc;

namespace {

constexpr int kPJunctionLevels = kPipesSheet;

// A junction distance may pass the main pipe's plan length by this much
// (rounding of the typed distance) and still count as its up end.
constexpr double kDistanceSlack = 0.001;


void MarkStatic(Grid& g, std::int32_t col, std::int32_t row, std::int32_t colour) {
    if (col < 1 || row < 1) return;
    const CellRange c = CellRange::cell(col, row);
    Paint(g, kPJunctionLevels, col, row, colour);
    if (g.cellType(kPJunctionLevels, col, row) != CellType::Static) g.setCellType(kPJunctionLevels, c, CellType::Static);
    if (g.hAlign(kPJunctionLevels, col, row) != HAlign::Right) g.setHAlign(kPJunctionLevels, c, HAlign::Right);
}

}  // namespace

bool CalcJunctionLevel(Grid& g, double& level, std::string_view junctionId, std::string_view mainDownId,
                       std::string_view mainUpId, double distance, std::int32_t junctionRow, std::string_view mainGuid,
                       KnownPipeNodes* known) {
    std::string id(junctionId);
    if (id.empty()) id = "J(" + UCase(mainUpId) + "," + CStr(distance) + "," + UCase(mainDownId) + ")";

    std::int32_t mainRow = 0;
    double d = 0;
    ErrorTrap trap(HandlerFor("Somewhere"));
    trap.step([&] { FindJunctionMainPipe(g, id, mainGuid, mainRow, d); });
    if (!trap.completed() || mainRow < 1) return false;

    const PipeEndLevels lv = ReadPipeEndLevels(g, mainRow);
    if (!lv.known()) return false;
    const PipePlanGeometry mg = GetPipePlanGeometry(g, mainRow, known);
    if (!mg.ok || !(mg.planLength > 0)) return false;
    if (d < 0 || d > mg.planLength + kDistanceSlack) return false;
    const double ratio = std::min(d / mg.planLength, 1.0);
    double result = lv.down + (lv.up - lv.down) * ratio;

    if (junctionRow >= 1) {
        const std::string sio = Cell(g, kPJunctionLevels, gColPipeJunctionSio, junctionRow);
        if (sio.empty()) {
            PutText(g, kPJunctionLevels, gColPipeJunctionSio, junctionRow, "I");
        } else if (sio.find('S') != std::string::npos) {
            double mainDia = 0, mainWall = 0, juncDia = 0, juncWall = 0;
            GetPipeRowDiaAndWall(g, mainRow, mainDia, mainWall);
            GetPipeRowDiaAndWall(g, junctionRow, juncDia, juncWall);
            result += mainDia - juncDia;
        } else if (sio.find('O') != std::string::npos) {
            // An offset beyond any number is met as an unreadable distance is.
            double offset = 0;
            trap.step([&] { offset = sio.size() > 2 ? Val(std::string_view(sio).substr(2)) : 0.0; });
            if (!trap.completed()) return false;
            result += offset;
        }
    }
    level = result;
    return true;
}

void CalcJunctionInletLevel(Grid& g, std::int32_t row, std::string_view mainGuid, KnownPipeNodes* known) {
    if (row < 1) return;
    const std::string downId = UCase(Cell(g, kPJunctionLevels, gColPipeDownId, row));
    if (downId.empty() || !IsJunctionID(downId)) return;
    std::string guid(mainGuid);
    if (guid.empty()) ChooseMainPipe(g, row, guid);
    if (guid.empty() || FindPipeRowByGuid(g, guid) < 1) {
        MarkStatic(g, gColPipeDownId, row, kCellOrange);
        PutText(g, kPJunctionLevels, gColPipeDownInlet, row, "");
        MarkStatic(g, gColPipeDownInlet, row, kCellOrange);
        return;
    }
    double level = 0;
    if (CalcJunctionLevel(g, level, downId, "", "", 0, row, guid, known)) {
        PutText(g, kPJunctionLevels, gColPipeDownInlet, row, FormatNumber(level));
        MarkStatic(g, gColPipeDownInlet, row, gCellShadeColour);
    } else {
        PutText(g, kPJunctionLevels, gColPipeDownInlet, row, "");
        MarkStatic(g, gColPipeDownInlet, row, kCellOrange);
    }
}

std::int32_t ChooseMainPipe(Grid& g, std::int32_t junctionRow, std::string& mainGuid) {
    mainGuid.clear();
    // The main pipe's up node and its down end: a node, or the junction ID
    // of the junction pipe it is.
    std::string a, distance, b;
    if (!JunctionIdFields(UCase(Cell(g, kPJunctionLevels, gColPipeDownId, junctionRow)), a, distance, b)) return 0;
    std::vector<std::int32_t> candidates;
    for (std::int32_t r = SearchColumn(g, kPJunctionLevels, gColPipeDownId, b); r > 0; r = SearchColumn(g, kPJunctionLevels, gColPipeDownId, b, r))
        if (UCase(Cell(g, kPJunctionLevels, gColPipeUpId, r)) == a) candidates.push_back(r);
    if (candidates.empty()) return 0;

    std::int32_t taken = 0;
    if (candidates.size() == 1) {
        taken = candidates.front();
    } else {
        std::string prompt =
            "This junction pipe is missing information.  There are more than one main pipe it could have connected "
            "to.  From the list below, select the correct main pipe row#.\r\n\r\n";
        for (std::int32_t r : candidates)
            prompt += "row " + std::to_string(r) + ": " + b + " (" +
                      FormatNumber(CellNumber(g, kPJunctionLevels, gColPipeDownOffset, r)) + ")~" + a + " (" +
                      Cell(g, kPJunctionLevels, gColPipeUpOffset, r) + ")\r\n";
        prompt += "Which row# ?";
        const std::string answer = ui().inputBox(prompt, "Junction Missing Main Pipe", "");
        if (answer.empty()) return 0;
        double n = 0;
        try {
            n = RoundHalfEven(Val(answer));
        } catch (const RuntimeError&) {
            return 0;
        }
        for (std::int32_t r : candidates)
            if (r == n) {
                taken = r;
                break;
            }
        if (taken == 0) return 0;
    }
    mainGuid = Cell(g, kPJunctionLevels, gColPipeGuid, taken);
    if (PutText(g, kPJunctionLevels, gColPipeConnectsTo, junctionRow, mainGuid)) gNetworkModified = true;
    return taken;
}

void SetPipeTypeAndJunctions(Grid& g, std::int32_t row, std::string_view newType, double sizeChange) {
    if (row < 1) return;
    if (PutText(g, kPJunctionLevels, gColPipeType, row, newType)) gNetworkModified = true;
    const std::string down = UCase(Cell(g, kPJunctionLevels, gColPipeDownId, row));
    const std::string up = UCase(Cell(g, kPJunctionLevels, gColPipeUpId, row));
    const std::int32_t last = g.dataRowCnt(kPJunctionLevels);
    for (std::int32_t r = 1; r <= last; ++r) {
        const std::string jid = UCase(Cell(g, kPJunctionLevels, gColPipeDownId, r));
        if (!IsJunctionID(jid)) continue;
        std::string a, distance, b;
        if (!JunctionIdFields(jid, a, distance, b)) continue;
        if (!((a == up && b == down) || (a == down && b == up))) continue;
        if (UCase(Cell(g, kPJunctionLevels, gColPipeJunctionSio, r)) == "S") {
            const double inlet = LevelCell(g, kPJunctionLevels, gColPipeDownInlet, r);
            if (!IsMissingLevel(inlet) &&
                PutText(g, kPJunctionLevels, gColPipeDownInlet, r, FormatNumber(inlet + sizeChange)))
                gNetworkModified = true;
        }
        bool changed = false;
        CalcPipeGradient(g, r, changed);
    }
}

void UpdateJunctionPipesOf(Grid& g, std::int32_t nodeRow, double level) {
    const std::string id = GetNodeID(g, nodeRow);
    if (id.empty()) return;
    const std::string text = FormatLevel(level);
    bool changed = false;
    std::vector<std::int32_t> pipes;
    for (auto [idCol, outletCol] : {std::pair{gColPipeUpId, gColPipeUpOutlet}, std::pair{gColPipeDownId, gColPipeDownOutlet}})
        for (std::int32_t r = SearchColumn(g, kPJunctionLevels, idCol, id); r > 0; r = SearchColumn(g, kPJunctionLevels, idCol, id, r)) {
            changed |= PutText(g, kPJunctionLevels, outletCol, r, text);
            // The length runs between the levels too, so it goes before the gradient.
            CalcPipeLength(g, r, changed);
            CalcPipeGradient(g, r, changed);
            pipes.push_back(r);
        }
    std::vector<std::int32_t> junctions;
    for (std::int32_t r : pipes) FindJunctionPipeRows(g, Cell(g, kPJunctionLevels, gColPipeGuid, r), junctions);
    for (std::int32_t r : junctions) {
        CalcJunctionInletLevel(g, r, Cell(g, kPJunctionLevels, gColPipeConnectsTo, r));
        CalcPipeLength(g, r, changed);
        CalcPipeGradient(g, r, changed);
    }
    if (changed) gNetworkModified = true;
}

}  // namespace fluvanta
