#include "network/calc/AddRows.h"

#include <optional>
#include <string>
#include <vector>

#include "common/document/DocumentState.h"
#include "common/AngleText.h"
#include "common/ErrorHandler.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/CalcCells.h"
#include "network/calc/MakeUp.h"
#include "network/calc/PipeCalc.h"
#include "network/calc/Recalc.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/NodeIds.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace calc;

namespace {

constexpr int kN = kNodesSheet, kP = kPipesSheet, kPC = kPipeCompSheet;

std::string AngleText(double radians) { return FormatAngle(radians, true, false, "00.0"); }

// "" for 0, else the number formatted.
std::string EmptyForZero(double v) { return v == 0 ? std::string() : FormatNumber(v); }

void FormatRowKeepingPointers(Grid& g, int sheet, std::int32_t row) {
    const GridPointers keep = g.pointers();
    FormatSheetRow(g, sheet, row);
    g.setPointers(keep);
}

// The node's invert from its Nodes row: nullopt for an empty cell; error 13
// for a text that is not a number.
std::optional<double> NodeInvert(const Grid& g, std::int32_t row) {
    const CellView t = Cell(g, kN, gColNodeInvertLevel, row);
    if (t.empty()) return std::nullopt;
    const double v = CDbl(t);
    if (IsMissingLevel(v)) return std::nullopt;
    return v;
}

bool IsRectangularType(std::string_view type) {
    if (type.empty()) return false;
    for (const ManholeDetails& d : DefsOrEmpty(gManholeDefs))
        if (EqualsNoCase(d.ID, type) && d.mhWidth > 0) return true;
    return false;
}

bool RowHoldsNothing(const Grid& g, int sheet, std::int32_t row) {
    for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c)
        if (!g.text(sheet, c, row).empty()) return false;
    return true;
}

}  // namespace

std::int32_t AddNodeRow(Grid& g, double easting, double northing, bool& modified, std::string_view nodeId,
                        std::string_view nodeType, double coverLevel, double invertLevel, double depth,
                        double rotation, std::string_view coverType, std::string_view coverSlab,
                        std::string_view reduceSlab) {
    std::int32_t row = 0, result = 0;
    ErrorTrap trap(HandlerFor("Adding row to grid"));
    trap.step([&] {
        const std::int32_t rows = g.maxRows(kN);
        // The first row with nothing in it is taken. A row without an ID that
        // holds anything else (levels typed before the ID, a node whose ID
        // was cleared) is the designer's and is left as it stands.
        row = -1;
        for (std::int32_t r = rows > 0 ? g.firstEmptyRow(kN, gColNodeId, 1, rows) : -1; r > 0;
             r = r < rows ? g.firstEmptyRow(kN, gColNodeId, r + 1, rows) : -1)
            if (RowHoldsNothing(g, kN, r)) {
                row = r;
                break;
            }
        if (row < 1) {
            row = rows + 1;
            g.setMaxRows(kN, row);
        }
    });
    if (row < 1) return 0;
    trap.step([&] {
        const std::string id = Trim(nodeId);
        g.setText(kN, gColNodeId, row, id.empty() ? "NODE_" + RowNumberText(row) : UCase(id));
        MakeNodeIdUnique(g, row);
    });
    trap.step([&] {
        PutText(g, kN, gColNodeEasting, row, FormatNumber(easting));
        PutText(g, kN, gColNodeNorthing, row, FormatNumber(northing));
        PutText(g, kN, gColNodeCoverLevel, row, FormatLevel(coverLevel));
        PutText(g, kN, gColNodeInvertLevel, row, FormatLevel(invertLevel));
        double d = depth;
        if (IsMissingLevel(d) && !IsMissingLevel(coverLevel) && !IsMissingLevel(invertLevel))
            d = coverLevel - invertLevel;
        PutText(g, kN, gColNodeDepth, row, FormatLevel(d));
        const std::string type = Trim(nodeType);
        if (!type.empty()) PutText(g, kN, gColNodeType, row, UCase(type));
        PutText(g, kN, gColNodeRotation, row, AngleText(rotation));
        PutText(g, kN, gColNodeCoverAngle, row, AngleText(0));
        PutText(g, kN, gColNodeCoverType, row, coverType);
        PutText(g, kN, gColNodeCoverSlab, row, coverSlab);
        PutText(g, kN, gColNodeReduceSlab, row, reduceSlab);
    });
    trap.step([&] {
        FormatRowKeepingPointers(g, kN, row);
        g.refresh();
        modified = true;
        result = row;
    });
    return result;
}

std::int32_t AddPipeRow(Grid& g, std::int32_t downRow, std::int32_t upRow, bool& modified, std::string_view pipeType,
                        double radius, double inletLevel, double downOffset, double upOffset) {
    const std::string downId = GetNodeID(g, downRow);
    const std::string upId = GetNodeID(g, upRow);
    if (downId.empty() || upId.empty()) return 0;
    const std::string type = UCase(Trim(pipeType));

    std::int32_t row = 0, result = 0;
    std::optional<double> downInvert, upInvert;
    ErrorTrap trap(HandlerFor("Adding row to grid"));
    trap.step([&] {
        downInvert = NodeInvert(g, downRow);
        upInvert = NodeInvert(g, upRow);
    });
    // The new pipe leaves its up node: it is that node's outlet pipe, unless
    // the node has one already (the first outlet pipe is the outlet, as the
    // whole recalculation takes it).
    trap.step([&] {
        const std::int32_t nc = FindNodeCompRow(g, upId);
        const std::int32_t outlet = nc > 0 ? FindOutletPipeRow(g, upId) : 0;
        if (nc > 0)
            SetNodeCompValue(g, false, gColNodeCompOutletDia,
                             outlet > 0 ? UCase(Cell(g, kP, gColPipeType, outlet)) : type, nc, true);
    });
    trap.step([&] {
        row = g.dataRowCnt(kP) + 1;
        if (row > g.maxRows(kP)) g.setMaxRows(kP, row);
        FormatRowKeepingPointers(g, kP, row);
    });
    if (row < 1 || trap.left()) return 0;
    trap.step([&] {
        g.setText(kP, gColPipeDownId, row, UCase(downId));
        g.setText(kP, gColPipeUpId, row, UCase(upId));
        PutText(g, kP, gColPipeDownOutlet, row, downInvert ? FormatNumber(*downInvert) : std::string());
        PutText(g, kP, gColPipeUpOutlet, row, upInvert ? FormatNumber(*upInvert) : std::string());
        const bool inletGiven = !IsMissingLevel(inletLevel) && !(downInvert && inletLevel == *downInvert);
        PutText(g, kP, gColPipeDownInlet, row, inletGiven ? FormatNumber(inletLevel) : std::string());
        if (!type.empty()) PutText(g, kP, gColPipeType, row, type);
        PutText(g, kP, gColPipeRadius, row, EmptyForZero(radius));
        PutText(g, kP, gColPipeDownOffset, row, EmptyForZero(downOffset));
        PutText(g, kP, gColPipeUpOffset, row, EmptyForZero(upOffset));
    });
    std::string guid;
    trap.step([&] {
        bool lengthChanged = false, gradientChanged = false;
        CalcPipeLength(g, row, lengthChanged);
        CalcPipeGradient(g, row, gradientChanged);
        guid = EnsurePipeGUID(g, row, kP);
    });
    trap.step([&] {
        g.refresh();
        modified = true;
        result = row;
    });
    if (result == 0) return 0;

    std::int32_t pc = 0;
    trap.step([&] {
        pc = FindPipeCompRow(g, guid);
        if (pc < 1) {
            const std::int32_t last = g.dataRowCnt(kPC);
            if (last >= g.maxRows(kPC)) g.setMaxRows(kPC, last + 1);
            pc = last + 1;
            g.setText(kPC, gColPipeCompDownUp, pc, downId + "~" + upId);
            g.setText(kPC, gColPipeCompGuidRef, pc, guid);
            FormatRowKeepingPointers(g, kPC, pc);
        }
    });
    trap.step([&] {
        if (pc < 1) return;
        if (!type.empty()) PutText(g, kPC, gColPipeCompType, pc, type);
        WritePipeMakeUp(g, pc, guid);
    });
    return result;
}

bool UpdatePipeRow(Grid& g, std::int32_t row, bool& modified, std::string_view pipeType, double inletLevel,
                   double radius, double downOffset, double upOffset) {
    if (row <= 0) return false;
    bool ok = false;
    ErrorTrap trap(HandlerFor("Updating row to grid"));
    trap.step([&] {
        PutText(g, kP, gColPipeDownInlet, row, IsMissingLevel(inletLevel) ? std::string() : FormatNumber(inletLevel));
        PutText(g, kP, gColPipeType, row, UCase(Trim(pipeType)));
        PutText(g, kP, gColPipeRadius, row, EmptyForZero(radius));
        PutText(g, kP, gColPipeDownOffset, row, EmptyForZero(downOffset));
        PutText(g, kP, gColPipeUpOffset, row, EmptyForZero(upOffset));
    });
    trap.step([&] {
        modified = true;
        ok = true;
    });
    return ok;
}

void AlignNodesToNewPipe(Grid& g, std::int32_t pipeRow) {
    if (pipeRow <= 0 || pipeRow > g.dataRowCnt(kP)) return;
    const std::string downId = UCase(Cell(g, kP, gColPipeDownId, pipeRow));
    const std::string upId = UCase(Cell(g, kP, gColPipeUpId, pipeRow));
    double dx = 0, dy = 0, ux = 0, uy = 0;
    // A node that is not there gives no bearing at all (never one from 0, 0).
    if (!FindNodeXY(downId, g, dx, dy) || !FindNodeXY(upId, g, ux, uy)) return;
    double bearing = 0, distance = 0;
    Join(ux, uy, dx, dy, bearing, distance);
    std::vector<std::int32_t> turned;
    for (const std::string& id : {upId, downId}) {
        double invert = 0;
        std::string type;
        GetNodeInvertAndType(id, g, invert, type);
        if (!IsRectangularType(type)) continue;
        const std::int32_t nr = FindNodeRow(g, id);
        if (nr < 1) continue;
        // Only an unturned chamber follows the pipe: a rotation of 0, or an
        // empty cell. A small turn (below a degree) is a turn too.
        double current = 0;
        const CellView text = Cell(g, kN, gColNodeRotation, nr);
        if (!text.empty() && (!ParseAngleText(text, current) || current != 0)) continue;
        if (PutText(g, kN, gColNodeRotation, nr, AngleText(bearing))) {
            gNetworkModified = true;
            turned.push_back(nr);
        }
    }
    if (!turned.empty()) RecalcRowsAtNodes(g, turned);
}

}  // namespace fluvanta
