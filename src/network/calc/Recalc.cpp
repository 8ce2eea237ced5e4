#include "network/calc/Recalc.h"

#include <string>
#include <vector>

#include "network/calc/CalcCells.h"
#include "network/calc/CellChecks.h"
#include "network/calc/ComponentSync.h"
#include "network/calc/JunctionLevels.h"
#include "network/calc/MakeUp.h"
#include "network/calc/PipeCalc.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/NodeIds.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using namespace calc;

namespace {

constexpr int kN = kNodesSheet, kP = kPipesSheet, kNC = kNodeCompSheet, kPC = kPipeCompSheet;

void FormatRow(Grid& g, int sheet, std::int32_t row) { FormatSheetRow(g, sheet, row); }

// ---- Nodes ---------------------------------------------------------------------

// `components`: also bring the node's Node Components row up to date (its
// cover, slab and taper depths and Make Up). A recalculation of all sheets
// leaves that to the Node Components pass, which rewrites every one of those
// cells anyway.
void RecalcNodeRow(Grid& g, std::int32_t row, bool components = true) {
    MakeNodeIdUnique(g, row);
    const std::string id = Cell(g, kN, gColNodeId, row);
    if (id.empty()) return;
    CheckNodeLibraryCells(g, gColNodeType, row);

    const double c = LevelCell(g, kN, gColNodeCoverLevel, row);
    const double i = LevelCell(g, kN, gColNodeInvertLevel, row);
    const double d = LevelCell(g, kN, gColNodeDepth, row);
    if (IsMissingLevel(c) && IsMissingLevel(i) && IsMissingLevel(d)) {
        for (std::int32_t col : {gColNodeCoverLevel, gColNodeInvertLevel, gColNodeDepth}) PutText(g, kN, col, row, "-999");
        return;
    }
    if (!IsMissingLevel(c) && !IsMissingLevel(i))
        PutText(g, kN, gColNodeDepth, row, FormatNumber(c - i));
    else if (!IsMissingLevel(c) && !IsMissingLevel(d))
        PutText(g, kN, gColNodeInvertLevel, row, FormatNumber(c - d));

    if (!components) return;
    const std::int32_t nc = FindNodeCompRow(g, id);
    if (nc > 0) {
        // Each write would recompute the Make Up; the last one stands, so it
        // is computed once, after all three.
        bool any = false;
        any |= SetNodeCompValue(g, false, gColNodeCompCoverDepth, Cell(g, kN, gColNodeCoverType, row), nc, false) >= 1;
        any |= SetNodeCompValue(g, false, gColNodeCompSlabDepth, Cell(g, kN, gColNodeCoverSlab, row), nc, false) >= 1;
        any |= SetNodeCompValue(g, false, gColNodeCompTaperDepth, Cell(g, kN, gColNodeReduceSlab, row), nc, false) >= 1;
        if (any) WriteNodeMakeUp(g, nc);
    }
}

// ---- Pipes ---------------------------------------------------------------------

void SetJunctionLocks(Grid& g, std::int32_t row, bool locked) {
    for (std::int32_t col : {gColPipeDownOffset, gColPipeDownInlet, gColPipeRadius}) {
        if (col < 1) continue;
        const CellRange cell = CellRange::cell(col, row);
        if (g.locked(kP, col, row) != locked) g.setLocked(kP, cell, locked);
        if (locked) Paint(g, kP, col, row, gCellShadeColour);
    }
}

void CalcPipeCells(Grid& g, std::int32_t row) {
    bool changed = false;
    CheckPipeTypeCell(g, row);
    CalcPipeLength(g, row, changed);
    CalcPipeGradient(g, row, changed);
}

// The same for a pipe whose two nodes are found already.
void CalcPipeCells(Grid& g, std::int32_t row, std::int32_t downNodeRow, std::int32_t upNodeRow) {
    bool changed = false;
    CheckPipeTypeCell(g, row);
    CalcPipeLength(g, row, changed, downNodeRow, upNodeRow);
    CalcPipeGradient(g, row, changed);
}

// The row steps of one pipe; true when it is a junction pipe left for the
// junction pass.
bool RecalcPipeRow(Grid& g, std::int32_t row) {
    const std::string down = UCase(Cell(g, kP, gColPipeDownId, row));
    const std::string up = UCase(Cell(g, kP, gColPipeUpId, row));
    if (down.empty() && up.empty()) return false;

    bool downFound = false;
    const bool junction = IsJunctionID(down);
    std::int32_t nr = 0;
    if (junction) {
        PutText(g, kP, gColPipeDownOutlet, row, "");
    } else {
        SetJunctionLocks(g, row, false);
        nr = FindNodeRow(g, down);
        if (nr > 0) {
            downFound = true;
            PutText(g, kP, gColPipeDownOutlet, row, Cell(g, kN, gColNodeInvertLevel, nr));
        } else {
            for (std::int32_t col : {gColPipeDownId, gColPipeGradient, gColPipeRadius, gColPipeLength})
                Paint(g, kP, col, row, kCellOrange);
        }
    }
    bool upFound = false;
    const std::int32_t ur = FindNodeRow(g, up);
    if (ur > 0 && up != down) {
        upFound = true;
        PutText(g, kP, gColPipeUpOutlet, row, Cell(g, kN, gColNodeInvertLevel, ur));
    } else {
        Paint(g, kP, gColPipeUpId, row, kCellOrange);
    }
    if (downFound && upFound) CalcPipeCells(g, row, nr, ur);
    FillPipeGUID(g, row, kP);
    return junction;
}

void JunctionPass(Grid& g, std::int32_t row) {
    SetJunctionLocks(g, row, true);
    CalcJunctionInletLevel(g, row, Cell(g, kP, gColPipeConnectsTo, row));
    CalcPipeCells(g, row);
}

// ---- Node Components -------------------------------------------------------------

void RecalcNodeCompRow(Grid& g, std::int32_t row) {
    const std::string id = UCase(Cell(g, kNC, gColNodeCompId, row));
    if (id.empty()) return;
    const std::int32_t nr = FindNodeRow(g, id);
    if (nr < 1) {
        Paint(g, kNC, gColNodeCompId, row, kCellOrange);
        return;
    }
    SetNodeCompValue(g, false, gColNodeCompType, UCase(Cell(g, kN, gColNodeType, nr)), row, false);
    const double depth = LevelCell(g, kN, gColNodeDepth, nr);
    if (IsMissingLevel(depth))
        SetNodeCompValue(g, false, gColNodeCompCover, std::string(), row, false);
    else
        PutNodeCompNumber(g, gColNodeCompCover, row, depth);
    // Covers, slabs and pipe types are found without regard to case.
    SetNodeCompValue(g, false, gColNodeCompCoverDepth, Cell(g, kN, gColNodeCoverType, nr), row, false);
    SetNodeCompValue(g, false, gColNodeCompSlabDepth, Cell(g, kN, gColNodeCoverSlab, nr), row, false);
    SetNodeCompValue(g, false, gColNodeCompTaperDepth, Cell(g, kN, gColNodeReduceSlab, nr), row, false);
    const std::int32_t outlet = FindOutletPipeRow(g, id);
    SetNodeCompValue(g, false, gColNodeCompOutletDia,
                     outlet > 0 ? std::string_view(Cell(g, kP, gColPipeType, outlet)) : std::string_view("**"), row,
                     false);
    WriteNodeCompRules(g, row, id, nr);
    WriteNodeMakeUp(g, row);
}

// ---- Pipe Components -------------------------------------------------------------

void RecalcPipeCompRow(Grid& g, std::int32_t row) {
    const std::string guid = Cell(g, kPC, gColPipeCompGuidRef, row);
    const CellView key = Cell(g, kPC, gColPipeCompDownUp, row);
    const auto p = key.find('~');
    if (p == std::string::npos || p == 0 || p + 1 >= key.size()) return;
    const std::int32_t pr = FindPipeRowByGuid(g, guid);
    if (pr < 1) {
        Paint(g, kPC, gColPipeCompDownUp, row, kCellOrange);
        return;
    }
    PutText(g, kPC, gColPipeCompType, row, UCase(Cell(g, kP, gColPipeType, pr)));
    WritePipeMakeUp(g, row, guid, pr);
}

}  // namespace

void RecalcRow(Grid& g, int sheet, std::int32_t row) {
    if (sheet < kN || sheet > kPC || row < 1) return;
    BusyCursor busy;
    GridCursorGuard cursor(g);
    RedrawPause pause(g);
    switch (sheet) {
        case kN:
            if (g.dataRowCnt(kN) > 0) {
                FormatRow(g, kN, row);
                RecalcNodeRow(g, row);
            }
            break;
        case kP:
            FormatRow(g, kP, row);
            if (g.dataRowCnt(kP) > 0 && RecalcPipeRow(g, row)) JunctionPass(g, row);
            break;
        case kNC:
            FormatRow(g, kNC, row);
            RecalcNodeCompRow(g, row);
            break;
        default:
            FormatRow(g, kPC, row);
            if (g.dataRowCnt(kPC) > 0) RecalcPipeCompRow(g, row);
            break;
    }
}

namespace {

void RecalcWholeSheet(Grid& g, int sheet, bool keepRows, bool nodeComponents) {
    BusyCursor busy;
    GridCursorGuard cursor(g);
    RedrawPause pause(g);
    switch (sheet) {
        case kN: {
            const std::int32_t n = g.maxRows(kN);
            SheetRowFormatter format(g, kN);
            for (std::int32_t r = 1; r <= n; ++r) format.format(r);
            if (g.dataRowCnt(kN) > 0)
                for (std::int32_t r = 1; r <= n; ++r) RecalcNodeRow(g, r, nodeComponents);
            break;
        }
        case kP: {
            const std::int32_t n = g.maxRows(kP);
            SheetRowFormatter format(g, kP);
            for (std::int32_t r = 1; r <= n; ++r) format.format(r);
            if (g.dataRowCnt(kP) > 0) {
                std::vector<std::int32_t> junctions;
                for (std::int32_t r = 1; r <= n; ++r)
                    if (RecalcPipeRow(g, r)) junctions.push_back(r);
                for (std::int32_t r : junctions) JunctionPass(g, r);
            }
            break;
        }
        case kNC: {
            // Every row is recalculated below: the rows alone are rebuilt.
            if (!keepRows || g.dataRowCnt(kNC) < 1) RebuildNodeCompRows(g);
            if (g.dataRowCnt(kNC) < 1) {
                g.setMaxRows(kNC, 1);
                FormatRow(g, kNC, 1);
                break;
            }
            SyncNodeCompRows(g);
            const std::int32_t n = g.maxRows(kNC);
            SheetRowFormatter format(g, kNC);
            for (std::int32_t r = 1; r <= n; ++r) {
                format.format(r);
                RecalcNodeCompRow(g, r);
            }
            break;
        }
        default: {
            if (!keepRows || g.dataRowCnt(kPC) < 1) RebuildPipeCompSheet(g);
            SheetRowFormatter format(g, kPC);
            for (std::int32_t r = 1, n = g.maxRows(kPC); r <= n; ++r) format.format(r);
            if (g.dataRowCnt(kPC) > 0) {
                SyncPipeCompRows(g);
                const std::int32_t n = g.maxRows(kPC);
                for (std::int32_t r = 1; r <= n; ++r) RecalcPipeCompRow(g, r);
            }
            break;
        }
    }
}

}  // namespace

void RecalcSheet(Grid& g, int sheet, bool keepRows) {
    if (sheet < kN || sheet > kPC) return;
    RecalcWholeSheet(g, sheet, keepRows, true);
}

void RecalcAllSheets(Grid& g) {
    // The Node Components pass recalculates every component row from its node,
    // so the Nodes pass need not touch them first.
    for (int sheet : {kN, kP, kNC, kPC}) RecalcWholeSheet(g, sheet, true, false);
}

}  // namespace fluvanta
