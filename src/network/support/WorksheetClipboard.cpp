#include "network/support/WorksheetClipboard.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/document/DocumentState.h"
#include "network/support/NodeShiftWithJunctions.h"
#include "common/TextHelpers.h"
#include "network/calc/CalcCells.h"
#include "network/calc/ComponentSync.h"
#include "network/calc/MakeUp.h"
#include "network/calc/NodeShift.h"
#include "network/calc/PlanPainter.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using worksheets::Cell;
using calc::RedrawPause;

namespace {

constexpr int kNWorksheetClipboard = kNodesSheet, kPWorksheetClipboard = kPipesSheet, kNCWorksheetClipboard = kNodeCompSheet, kPCWorksheetClipboard = kPipeCompSheet;

// The block with reversed pairs put in order and whole rows or columns
// spelled out: columns 1 to the column count, rows 1 to the last row holding
// data (at least row 1). Bounds below 1 count as 1.
struct Bounds {
    std::int32_t col1 = 1, col2 = 1, row1 = 1, row2 = 1;
};
Bounds BoundsOf(const Grid& g, int sheet, const CellRange& block) {
    const CellRange r = block.normalised();
    Bounds b;
    if (r.allCols()) {
        b.col1 = 1;
        b.col2 = g.maxCols(sheet);
    } else {
        b.col1 = std::max(r.col, 1);
        b.col2 = std::max(r.col2, b.col1);
    }
    if (r.allRows()) {
        b.row1 = 1;
        b.row2 = std::max(g.dataRowCnt(sheet), 1);
    } else {
        b.row1 = std::max(r.row, 1);
        b.row2 = std::max(r.row2, b.row1);
    }
    return b;
}

// The block as the grid's clipboard actions take it: whole rows and columns
// stay whole (-1); other bounds below 1 count as 1.
CellRange ClampedBlock(const CellRange& block) {
    CellRange r = block.normalised();
    auto clamp = [](std::int32_t& v) {
        if (v != grid::kAll && v < 1) v = 1;
    };
    clamp(r.col), clamp(r.col2), clamp(r.row), clamp(r.row2);
    return r;
}

bool WholeSheet(const CellRange& b) {
    return (b.row2 == grid::kAll && b.col2 == grid::kAll) || (b.row == grid::kAll && b.col == grid::kAll);
}

void CopyToClipboard(const Grid& g, int sheet, const CellRange& block) {
    clipboard().setText(g.copyText(sheet, ClampedBlock(block)));
}

void RaiseRowCount(Grid& g, int sheet, std::int32_t lastRow) {
    if (g.maxRows(sheet) < lastRow) g.setMaxRows(sheet, lastRow);
}

// The Node Components column derived from a Nodes column (0: none).
std::int32_t DerivedOfNodeColumn(std::int32_t col) {
    if (col < 1) return 0;
    if (col == gColNodeType) return gColNodeCompType;
    if (col == gColNodeCoverType) return gColNodeCompCoverDepth;
    if (col == gColNodeCoverSlab) return gColNodeCompSlabDepth;
    if (col == gColNodeReduceSlab) return gColNodeCompTaperDepth;
    return 0;
}

// Empties the Node Components cells derived from the cells of the block.
void EmptyDerivedCells(Grid& g, int sheet, const Bounds& b) {
    if (sheet != kNWorksheetClipboard && sheet != kPWorksheetClipboard) return;
    for (std::int32_t r = b.row1; r <= b.row2; ++r) {
        const std::string node = sheet == kNWorksheetClipboard ? Cell(g, kNWorksheetClipboard, gColNodeId, r) : Cell(g, kPWorksheetClipboard, gColPipeUpId, r);
        if (node.empty()) continue;
        const std::int32_t nc = FindNodeCompRow(g, UCase(node));
        if (nc < 1) continue;
        for (std::int32_t c = b.col1; c <= b.col2; ++c) {
            if (sheet == kNWorksheetClipboard) {
                if (const std::int32_t derived = DerivedOfNodeColumn(c); derived > 0)
                    SetNodeCompValue(g, false, derived, "", nc, true);
            } else if (c > 0 && c == gColPipeType && gColNodeCompOutletDia > 0) {
                // An empty pipe type names no diameter: the cell is emptied
                // here, where the writer of the cell would leave it.
                g.setText(kNCWorksheetClipboard, gColNodeCompOutletDia, nc, "");
                WriteNodeMakeUp(g, nc);
            }
        }
    }
}

// Whether a paste with its top-left cell in `col` of the sheet is refused:
// the calculated columns of the Pipes and Node Components sheets.
bool PasteRefused(int sheet, std::int32_t col) {
    if (sheet == kNCWorksheetClipboard)
        return (gColNodeCompId > 0 && col >= gColNodeCompId && col < gColNodeCompFirstRing) ||
               (gColNodeCompMakeUp > 0 && col == gColNodeCompMakeUp);
    if (sheet == kPWorksheetClipboard)
        return (gColPipeRadius > 0 && col > gColPipeRadius) || (gColPipeUpOutlet > 0 && col == gColPipeUpOutlet) ||
               (gColPipeDownOutlet > 0 && col == gColPipeDownOutlet);
    return false;
}

// A paste of Eastings or Northings into the Nodes sheet: nodes move.
void PasteCoordinates(Grid& g, std::string_view text, std::int32_t col, std::int32_t firstRow, std::int32_t lastRow) {
    struct OldPosition {
        std::string easting, northing;
    };
    std::vector<OldPosition> old;
    old.reserve(static_cast<std::size_t>(lastRow - firstRow + 1));
    for (std::int32_t r = firstRow; r <= lastRow; ++r)
        old.push_back({Cell(g, kNWorksheetClipboard, gColNodeEasting, r), Cell(g, kNWorksheetClipboard, gColNodeNorthing, r)});

    g.pasteText(kNWorksheetClipboard, col, firstRow, text);
    g.refresh();

    const std::unordered_set<std::string> withJunctions = NodesWithJunctionPipes(g);
    std::vector<std::int32_t> moved;
    for (std::int32_t r = firstRow; r <= lastRow; ++r) {
        const OldPosition& was = old[static_cast<std::size_t>(r - firstRow)];
        const CellView e = Cell(g, kNWorksheetClipboard, gColNodeEasting, r);
        const CellView n = Cell(g, kNWorksheetClipboard, gColNodeNorthing, r);
        if (e == was.easting && n == was.northing) continue;  // this node did not move
        // A coordinate that is empty or no number ("412505,5", a word) puts
        // the node nowhere: it is kept as pasted and moves nothing, as a
        // typed one. A node that stood nowhere before has no place to shift
        // its junctions from: its pipes simply follow it.
        const auto isNumber = [](std::string_view t) { return worksheets::TypedCellNumber(Trim(t)).has_value(); };
        if (!isNumber(e) || !isNumber(n)) continue;
        const bool wasPlaced = isNumber(was.easting) && isNumber(was.northing);
        if (wasPlaced && withJunctions.count(UCase(GetNodeID(g, r)))) {
            const NodeShiftOutcome outcome = ShiftNodeWithJunctions(
                g, r, Val(was.easting), Val(was.northing), Val(e), Val(n), /*refreshPipes=*/false);
            if (outcome == NodeShiftOutcome::Cancelled || outcome == NodeShiftOutcome::Refused) {
                // Not moved: the row keeps the position its junctions were
                // placed for, so no length or junction point is left stale.
                g.setText(kNWorksheetClipboard, gColNodeEasting, r, was.easting);
                g.setText(kNWorksheetClipboard, gColNodeNorthing, r, was.northing);
                continue;
            }
        }
        moved.push_back(r);
    }
    RefreshPipesAtNodes(g, moved);
}

}  // namespace

CommandGrid CommandGridOf(std::string_view controlName) {
    if (EqualsNoCase(controlName, "fpS")) return CommandGrid::Worksheets;
    if (EqualsNoCase(controlName, "drainGrid")) return CommandGrid::LibraryEditor;
    return CommandGrid::Plain;
}

GridCommandPlace CommandPlaceOf(const Grid& g) {
    GridCommandPlace p;
    p.sheet = g.activeSheet();
    p.activeCol = g.activeCol();
    p.activeRow = g.activeRow();
    p.block = g.selection(p.sheet);
    return p;
}

ClipboardBlock ReadClipboardBlock(std::string_view text) {
    ClipboardBlock block;
    block.lines = Grid::clipboardCells(CutAtNull(text));
    for (auto& cells : block.lines)
        for (std::string& cell : cells) cell = Trim(cell);
    return block;
}

namespace {

std::vector<std::int32_t> RowsFromTo(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> rows;
    for (std::int32_t r = first; r <= last; ++r) rows.push_back(r);
    return rows;
}

// The IDs of the nodes whose Node Components rows read cells of the block
// about to be cut from the Nodes or the Pipes sheet: a node's ID, Type,
// Depth and library cells, a pipe's two ends and its Type (the outlet and
// the widest inlet of its nodes).
std::vector<std::string> NodesReadingBlock(const Grid& g, int sheet, const Bounds& b) {
    const auto covers = [&b](std::initializer_list<std::int32_t> cols) {
        return std::any_of(cols.begin(), cols.end(), [&b](std::int32_t c) { return c > 0 && c >= b.col1 && c <= b.col2; });
    };
    std::vector<std::string> ids;
    if (sheet == kNWorksheetClipboard &&
        covers({gColNodeId, gColNodeType, gColNodeDepth, gColNodeCoverType, gColNodeCoverSlab, gColNodeReduceSlab})) {
        for (std::int32_t r = b.row1; r <= b.row2; ++r) ids.emplace_back(Cell(g, kNWorksheetClipboard, gColNodeId, r));
    } else if (sheet == kPWorksheetClipboard && covers({gColPipeDownId, gColPipeUpId, gColPipeType})) {
        for (std::int32_t r = b.row1; r <= b.row2; ++r)
            for (std::int32_t c : {gColPipeDownId, gColPipeUpId}) ids.emplace_back(Cell(g, kPWorksheetClipboard, c, r));
    }
    return ids;
}

// The cells that follow a block cut from the Nodes, Pipes or Node Components
// sheet, brought up to date: after the Nodes or the Pipes sheet every pipe
// (its outlet levels, length and gradient follow the nodes it names, its
// type is checked), every Pipe Components row, and the Node Components rows
// of `nodes` (NodesReadingBlock's answer); after the Node Components sheet
// the rows of the block. Rows are recalculated where they stand, none added
// or removed: a node ID or a pipe end cut to be pasted elsewhere finds its
// component row still there.
void RecalcAfterCut(Grid& g, int sheet, const Bounds& b, const std::vector<std::string>& nodes) {
    if (sheet == kNCWorksheetClipboard) {
        RecalcRows(g, kNCWorksheetClipboard, RowsFromTo(b.row1, std::min(b.row2, g.maxRows(kNCWorksheetClipboard))));
        return;
    }
    RecalcSheet(g, kPWorksheetClipboard);
    std::vector<std::int32_t> compRows;
    for (const std::string& id : nodes)
        if (const std::int32_t r = id.empty() ? 0 : FindNodeCompRow(g, UCase(id)); r > 0) compRows.push_back(r);
    std::sort(compRows.begin(), compRows.end());
    compRows.erase(std::unique(compRows.begin(), compRows.end()), compRows.end());
    RecalcComponentRows(g, RowsFromTo(1, g.maxRows(kPCWorksheetClipboard)), compRows);
}

}  // namespace

std::int32_t GridCut(Grid& g, CommandGrid kind, const GridCommandPlace& place) {
    GridCursorGuard cursor(g);
    BusyCursor busy;
    RedrawPause pause(g);
    const int sheet = place.sheet;
    const Bounds b = BoundsOf(g, sheet, place.block);
    CopyToClipboard(g, sheet, place.block);
    const ClipboardBlock block = ReadClipboardBlock(clipboard().text());
    const std::int32_t lastRow = b.row1 + std::max(block.height(), 1) - 1;

    std::vector<std::string> nodes;
    if (kind == CommandGrid::Worksheets) {
        nodes = NodesReadingBlock(g, sheet, b);
        EmptyDerivedCells(g, sheet, b);
    }
    g.clearRange(sheet, ClampedBlock(place.block), true);
    if (kind == CommandGrid::Worksheets) {
        if (sheet == kPCWorksheetClipboard) {
            for (std::int32_t r = b.row1; r <= b.row2; ++r) {
                FormatSheetRow(g, kPCWorksheetClipboard, r);
                RecalcRow(g, kPCWorksheetClipboard, r);
            }
        } else if (sheet >= kNWorksheetClipboard && sheet <= kNCWorksheetClipboard) {
            RecalcAfterCut(g, sheet, b, nodes);
        }
        gNetworkModified = true;
    }
    return lastRow;
}

void GridCopy(const Grid& g, const GridCommandPlace& place) { CopyToClipboard(g, place.sheet, place.block); }

void GridClear(Grid& g, CommandGrid kind, const GridCommandPlace& place, PlanPainter* plan) {
    {
        GridCursorGuard cursor(g);
        const int sheet = place.sheet;
        if (WholeSheet(place.block)) {
            CopyToClipboard(g, sheet, place.block);
            RedrawPause pause(g);
            if (kind == CommandGrid::Worksheets && sheet == kNWorksheetClipboard) {
                for (int s = g.sheetCount(); s >= 1; --s) g.clearRange(s, CellRange::all(), true);
                if (plan) plan->clearPlan();
            } else if (kind == CommandGrid::Worksheets && sheet == kPWorksheetClipboard && gColNodeCompOutletDia > 0) {
                g.clearRange(kNCWorksheetClipboard, CellRange::column(gColNodeCompOutletDia), true);
            }
            g.clearRange(sheet, CellRange::all(), true);
            if (kind == CommandGrid::Worksheets) gNetworkModified = true;
        } else {
            GridCut(g, kind, place);
        }
    }
    g.setActiveCell(place.sheet, 1, 1);
}

std::int32_t GridPaste(Grid& g, CommandGrid kind, const GridCommandPlace& place) {
    GridCursorGuard cursor(g);
    const std::string text = clipboard().text();
    BusyCursor busy;
    RedrawPause pause(g);
    if (text.empty()) return 0;

    const ClipboardBlock block = ReadClipboardBlock(text);
    if (block.height() < 1) return 0;
    const int sheet = place.sheet;
    const std::int32_t col = std::max(place.activeCol, 1);
    const std::int32_t row = std::max(place.activeRow, 1);
    const std::int32_t lastRow = row + block.height() - 1;
    const std::int32_t lastCol = col + block.width() - 1;

    auto plainPaste = [&] {
        RaiseRowCount(g, sheet, lastRow);
        g.pasteText(sheet, col, row, text);
        g.refresh();
    };

    switch (kind) {
    case CommandGrid::Worksheets: {
        if (PasteRefused(sheet, col)) return 0;
        const auto reaches = [&](std::int32_t c) { return c > 0 && lastCol >= c; };
        if (sheet == kNWorksheetClipboard && col > 0 && (col == gColNodeEasting || col == gColNodeNorthing)) {
            RaiseRowCount(g, kNWorksheetClipboard, lastRow);
            PasteCoordinates(g, text, col, row, lastRow);
        } else if (sheet == kNWorksheetClipboard && (reaches(gColNodeCoverAngle) || reaches(gColNodeRotation))) {
            // The angle cells take the text as typed, not through their mask.
            RaiseRowCount(g, kNWorksheetClipboard, lastRow);
            for (std::int32_t i = 0; i < block.height(); ++i) {
                const auto& cells = block.lines[static_cast<std::size_t>(i)];
                for (std::size_t k = 0; k < cells.size(); ++k)
                    g.setText(kNWorksheetClipboard, col + static_cast<std::int32_t>(k), row + i, cells[k]);
                FormatSheetRow(g, kNWorksheetClipboard, row + i);
            }
        } else {
            plainPaste();
            // Each pasted component cell is left as the same text typed
            // there is: a part count of rings whole, a word for one empty.
            if (sheet == kNCWorksheetClipboard) {
                const std::int32_t cols = std::min(lastCol, g.maxCols(sheet));
                const std::int32_t rows = std::min(lastRow, g.maxRows(sheet));
                for (std::int32_t r = row; r <= rows; ++r)
                    for (std::int32_t c = col; c <= cols; ++c)
                        if (g.editable(sheet, c, r)) NormaliseNodeCompCell(g, c, r);
            }
        }
        gNetworkModified = true;
        break;
    }
    case CommandGrid::LibraryEditor:
        RaiseRowCount(g, sheet, lastRow);
        g.setCellType(sheet, CellRange::rows(row, lastRow), CellType::Edit);
        plainPaste();
        break;
    case CommandGrid::Plain:
        plainPaste();
        break;
    }
    return lastRow;
}

namespace {

// The selected rows, or nothing for a selection of whole columns.
bool SelectedRows(const GridCommandPlace& place, std::int32_t& first, std::int32_t& count) {
    const CellRange b = place.block.normalised();
    if (b.allRows()) return false;
    first = std::max(b.row, 1);
    count = std::max(b.row2 - b.row + 1, 1);
    return true;
}

}  // namespace

void GridDeleteRows(Grid& g, CommandGrid kind, const GridCommandPlace& place) {
    std::int32_t first = 0, count = 0;
    if (!SelectedRows(place, first, count)) return;
    const int sheet = place.sheet;
    const std::int32_t rows = g.maxRows(sheet);
    if (first > rows) return;
    const std::int32_t n = std::min(count, rows - first + 1);
    GridCursorGuard cursor(g);
    RedrawPause pause(g);
    if (kind == CommandGrid::Worksheets && sheet == kNWorksheetClipboard) {
        std::unordered_set<std::int32_t> compRows;
        for (std::int32_t r = first; r < first + n; ++r) {
            const std::string id = GetNodeID(g, r);
            if (id.empty()) continue;
            if (const std::int32_t nc = FindNodeCompRow(g, UCase(id)); nc > 0) compRows.insert(nc);
        }
        if (!compRows.empty())
            DeleteRowsWhere(g, kNCWorksheetClipboard, [&](std::int32_t r) { return compRows.count(r) > 0; });
    }
    g.deleteRows(sheet, first, n);
    g.setMaxRows(sheet, rows - n);
    if (kind == CommandGrid::Worksheets) gNetworkModified = true;
}

void GridInsertRows(Grid& g, CommandGrid kind, const GridCommandPlace& place) {
    std::int32_t first = 0, count = 0;
    if (!SelectedRows(place, first, count)) return;
    GridCursorGuard cursor(g);
    RedrawPause pause(g);
    const int sheet = place.sheet;
    g.setMaxRows(sheet, g.maxRows(sheet) + count);
    g.insertRows(sheet, first, count);
    if (kind != CommandGrid::Worksheets) return;
    // The new rows are formatted as every other row of the sheet.
    SheetRowFormatter(g, sheet).formatRows(first, first + count - 1);
    gNetworkModified = true;
}

std::int32_t GridAddRows(Grid& g, CommandGrid kind, const GridCommandPlace& place) {
    std::int32_t first = 0, count = 1;
    SelectedRows(place, first, count);
    GridCursorGuard cursor(g);
    RedrawPause pause(g);
    const std::int32_t rows = g.maxRows(place.sheet);
    g.setMaxRows(place.sheet, rows + count);
    if (kind == CommandGrid::Worksheets) {
        SheetRowFormatter(g, place.sheet).formatRows(rows + 1, rows + count);
        gNetworkModified = true;
    }
    return count;
}

}  // namespace fluvanta
