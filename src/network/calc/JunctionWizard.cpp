#include "network/calc/JunctionWizard.h"

#include "common/ErrorHandler.h"
#include "network/calc/CalcCells.h"
#include "network/calc/ComponentSync.h"
#include "network/calc/JunctionLevels.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/PipeCalc.h"
#include "network/calc/PlanPainter.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace calc;

namespace {

constexpr int kPJunctionWizard = kPipesSheet;

void FormatRowKeepingPointersJunctionWizard(Grid& g, std::int32_t row) {
    const GridPointers keep = g.pointers();
    const int active = g.activeSheet();
    FormatSheetRow(g, kPJunctionWizard, row);
    g.setPointers(keep);
    g.setActiveSheet(active);
}

// The up node's invert for its outlet level: "" when the node has no invert
// or is not on the Nodes sheet.
std::string UpOutletText(const Grid& g, std::string_view upNode) {
    double invert = kMissingValue;
    std::string type;
    if (!GetNodeInvertAndType(upNode, g, invert, type) || IsMissingLevel(invert)) return {};
    return FormatNumber(invert);
}

// Writes the junction invert when it reads other than 0.
void PutJunctionInvert(Grid& g, std::int32_t row, std::string_view junctionInvert) {
    const double v = LeadingNumber(junctionInvert);
    if (v != 0) PutText(g, kPJunctionWizard, gColPipeDownInlet, row, FormatNumber(v));
}

void LockGrey(Grid& g, std::int32_t col, std::int32_t row) {
    if (col < 1) return;
    g.setLocked(kPJunctionWizard, CellRange::cell(col, row), true);
    Paint(g, kPJunctionWizard, col, row, gCellShadeColour);
}

}  // namespace

void AddJunctionPipeRow(Grid& g, std::string_view junctionId, std::string_view upNode, std::int32_t& newRow,
                        bool& modified, std::string_view type, std::string_view junctionInvert,
                        std::string_view rule, std::string_view mainGuid, std::string& newGuid) {
    newRow = 0;
    newGuid.clear();
    std::int32_t row = 0;
    ErrorTrap trap(HandlerFor("Adding row to grid"));
    trap.step([&] {
        row = g.dataRowCnt(kPJunctionWizard) + 1;
        if (row > g.maxRows(kPJunctionWizard)) g.setMaxRows(kPJunctionWizard, row);
    });
    if (row < 1 || trap.left()) return;
    trap.step([&] { FormatRowKeepingPointersJunctionWizard(g, row); });
    trap.step([&] { g.setText(kPJunctionWizard, gColPipeDownId, row, junctionId); });
    trap.step([&] { g.setText(kPJunctionWizard, gColPipeUpId, row, upNode); });
    trap.step([&] {
        PutJunctionInvert(g, row, junctionInvert);
        if (gColPipeDownInlet > 0) g.setCellType(kPJunctionWizard, CellRange::cell(gColPipeDownInlet, row), CellType::Static);
    });
    trap.step([&] {
        if (gColPipeRadius > 0) g.setCellType(kPJunctionWizard, CellRange::cell(gColPipeRadius, row), CellType::Static);
    });
    trap.step([&] { PutText(g, kPJunctionWizard, gColPipeUpOutlet, row, UpOutletText(g, upNode)); });
    trap.step([&] { PutText(g, kPJunctionWizard, gColPipeType, row, UCase(type)); });
    trap.step([&] { PutText(g, kPJunctionWizard, gColPipeJunctionSio, row, rule); });
    trap.step([&] {
        g.setText(kPJunctionWizard, gColPipeGuid, row, CreateGUID());
        newGuid = Cell(g, kPJunctionWizard, gColPipeGuid, row);
    });
    trap.step([&] { PutText(g, kPJunctionWizard, gColPipeConnectsTo, row, mainGuid); });
    trap.step([&] { LockGrey(g, gColPipeDownOffset, row); });
    trap.step([&] { LockGrey(g, gColPipeUpOffset, row); });
    g.refresh();
    modified = true;
    newRow = row;
}

std::int32_t ApplyJunctionPipe(PlanPainter* plan, Grid& g, std::string_view junctionId, std::string_view upNode,
                               bool& modified, std::string_view type, std::string_view junctionInvert,
                               std::string_view rule, std::string_view mainGuid) {
    std::int32_t row = 0;
    std::string guid;
    AddJunctionPipeRow(g, junctionId, upNode, row, modified, type, junctionInvert, rule, mainGuid, guid);
    if (row < 1) return 0;
    CalcJunctionInletLevel(g, row, mainGuid);
    bool changed = false;
    CalcPipeLength(g, row, changed);
    CalcPipeGradient(g, row, changed);
    RefreshJunctionPipeComponents(g, row);
    if (plan) plan->drawPipeRow(g, row);
    modified = true;
    return row;
}

void RefreshJunctionPipeComponents(Grid& g, std::int32_t row) {
    // A row of 0 (none found) is passed by.
    const std::int32_t pipeRows[] = {EnsurePipeCompRow(g, row)};
    const std::int32_t nodeRows[] = {FindNodeCompRow(g, UCase(Cell(g, kPJunctionWizard, gColPipeUpId, row)))};
    RecalcComponentRows(g, pipeRows, nodeRows);
}

void UpdateJunctionPipeRow(Grid& g, std::string_view junctionId, std::string_view upNode, std::int32_t row,
                           bool& modified, std::string_view type, std::string_view junctionInvert,
                           std::string_view rule, std::string_view mainGuid) {
    if (row < 1) return;
    ErrorTrap trap(HandlerFor("Updating row in grid"));
    trap.step([&] { FormatRowKeepingPointersJunctionWizard(g, row); });
    trap.step([&] { g.setText(kPJunctionWizard, gColPipeDownId, row, UCase(junctionId)); });
    trap.step([&] { g.setText(kPJunctionWizard, gColPipeUpId, row, UCase(upNode)); });
    trap.step([&] { PutText(g, kPJunctionWizard, gColPipeType, row, UCase(type)); });
    trap.step([&] {
        PutJunctionInvert(g, row, junctionInvert);
        if (gColPipeDownInlet < 1) return;
        const CellRange c = CellRange::cell(gColPipeDownInlet, row);
        if (IsJunctionID(junctionId)) {
            g.setCellType(kPJunctionWizard, c, CellType::Static);
            g.setHAlign(kPJunctionWizard, c, HAlign::Right);
            Paint(g, kPJunctionWizard, gColPipeDownInlet, row, gCellShadeColour);
        } else {
            g.setCellType(kPJunctionWizard, c, CellType::Edit);
            g.setHAlign(kPJunctionWizard, c, HAlign::Right);
        }
    });
    trap.step([&] { PutText(g, kPJunctionWizard, gColPipeConnectsTo, row, mainGuid); });
    trap.step([&] { PutText(g, kPJunctionWizard, gColPipeUpOutlet, row, UpOutletText(g, UCase(upNode))); });
    trap.step([&] { PutText(g, kPJunctionWizard, gColPipeJunctionSio, row, rule); });
    g.refresh();
    modified = true;
}

bool PlaceJunctionPoint(Grid& g, std::int32_t row, std::string_view junctionGuid, std::string_view mainGuid) {
    if (row < 1) return false;
    double e = 0, n = 0, angle = 0;
    if (!JunctionPointOnMainPipe(g, junctionGuid, mainGuid, e, n, angle, row)) return false;
    SetPipeJNode(g, row, e, n);
    bool changed = false;
    CalcPipeLength(g, row, changed);
    CalcPipeGradient(g, row, changed);
    return true;
}

}  // namespace fluvanta
