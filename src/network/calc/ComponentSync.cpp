#include "network/calc/ComponentSync.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "network/calc/CalcCells.h"
#include "network/calc/MakeUp.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace calc;

namespace {

void FormatRowKeepingPointersComponentSync(Grid& g, int sheet, std::int32_t row) {
    const GridPointers keep = g.pointers();
    FormatSheetRow(g, sheet, row);
    g.setPointers(keep);
}

// Splits Down~Up at its first "~".
void SplitDownUp(std::string_view text, std::string& down, std::string& up) {
    const auto p = text.find('~');
    down = std::string(text.substr(0, p));
    up = p == std::string_view::npos ? std::string() : std::string(text.substr(p + 1));
}

}  // namespace

void DeleteRowsWhere(Grid& g, int sheet, const std::function<bool(std::int32_t)>& remove) {
    const std::int32_t n = g.maxRows(sheet);
    std::vector<std::int32_t> rows;
    for (std::int32_t r = 1; r <= n; ++r)
        if (remove(r)) rows.push_back(r);
    if (rows.empty()) return;
    const auto removed = static_cast<std::int32_t>(rows.size());
    g.deleteRowSet(sheet, std::move(rows));
    g.setMaxRows(sheet, n - removed);
}

namespace {

void RebuildNodeComps(Grid& g, bool fill, const std::function<void(std::int32_t)>* each = nullptr) {
    const int s = kNodeCompSheet;
    const std::int32_t n = g.maxRows(kNodesSheet);
    // Every data cell goes: rows rebuilt from the nodes must not inherit the
    // make-up or custom cells of whatever row stood there before.
    g.clearRange(s, CellRange::rows(1, g.maxRows(s)), true);
    g.setMaxRows(s, n);
    // The rows are made with room for the cells their recalculation writes
    // after (a row grown later is moved).
    g.reserveRowWidth(s, std::max({gColNodeCompId, gColNodeCompType, gColNodeCompBaseDepth, gColNodeCompCover,
                                   gColNodeCompCoverDepth, gColNodeCompSlabDepth, gColNodeCompTaperDepth,
                                   gColNodeCompOutletDia, gColNodeCompExcavation, gColNodeCompFirstRing,
                                   gColNodeCompBaseToFirstRing, gColNodeCompMakeUp}));
    // Each node with an ID gets the next row: what appending it through
    // SetNodeCompValue writes (ID, formats, zeros, then, when `fill`, Type,
    // Base Depth, Cover and Make Up), without looking for the row or the
    // formats again.
    if (gColNodeCompId < 1) return;
    const GridPointers keep = g.pointers();
    SheetRowFormatter format(g, s);
    const std::string zero = FormatNumber(0);
    // With `each`, the rows to be made (one for every ID) are formatted as
    // one block first (a row's format and its texts are apart), so that
    // what `each` writes over their formats stays.
    if (each) format.formatRows(1, g.colTextCount(kNodesSheet, gColNodeId));
    std::int32_t row = 0;
    for (std::int32_t r = 1; r <= n; ++r) {
        const CellView id = Cell(g, kNodesSheet, gColNodeId, r);
        if (id.empty()) continue;
        ++row;
        // The ID and the zeros in one write (a row's format and its texts
        // are apart: the order of the two does not matter).
        const Grid::CellText cells[] = {{gColNodeCompId, id},
                                        {gColNodeCompOutletDia, zero},
                                        {gColNodeCompTaperDepth, zero},
                                        {gColNodeCompSlabDepth, zero},
                                        {gColNodeCompCoverDepth, zero}};
        WriteRowCells(g, s, row, cells);
        if (each) {
            (*each)(row);
            continue;
        }
        // Rows only: formatted as one block after the last.
        if (!fill) continue;
        format.format(row);
        SetNodeCompValue(g, false, gColNodeCompType, UCase(Cell(g, kNodesSheet, gColNodeType, r)), row, false);
        const double depth = LevelCell(g, kNodesSheet, gColNodeDepth, r);
        if (gColNodeCompCover < 1) continue;
        if (IsMissingLevel(depth))
            SetNodeCompValue(g, false, gColNodeCompCover, std::string(), row, false);
        else
            PutNodeCompNumber(g, gColNodeCompCover, row, depth);
        WriteNodeMakeUp(g, row);
    }
    if (!fill && !each) format.formatRows(1, row);
    g.setPointers(keep);
}

}  // namespace

void RebuildNodeCompSheet(Grid& g) { RebuildNodeComps(g, true); }

void RebuildNodeCompRows(Grid& g) { RebuildNodeComps(g, false); }

void RebuildNodeCompRows(Grid& g, const std::function<void(std::int32_t)>& each) { RebuildNodeComps(g, false, &each); }

namespace {

// True when every pipe got its row with its GUID: the rows are in step with
// the pipes (SyncPipeCompRows would change nothing). `more`, when given (and
// not `fill`): each row's keys are written together with the cells it adds.
bool RebuildPipeComps(Grid& g, bool fill, const PipeCompRowCells* more = nullptr) {
    const int s = kPipeCompSheet, p = kPipesSheet;
    const std::int32_t n = g.maxRows(p);
    g.clearRange(s, CellRange::rows(1, g.maxRows(s)), true);
    g.setMaxRows(s, n);
    // Room for the Type and Make Up written after, as above.
    g.reserveRowWidth(s, std::max({gColPipeCompDownUp, gColPipeCompGuidRef, gColPipeCompType, gColPipeCompMakeUp}));
    bool inStep = gColPipeCompDownUp >= 1 && gColPipeCompGuidRef >= 1 && gColPipeGuid >= 1;
    std::string key;
    for (std::int32_t r = 1; r <= n; ++r) {
        // The pipe's cells read in place, the row looked up once (nothing
        // writes the Pipes sheet here).
        const worksheets::RowView pipe(g, p, r);
        const CellView down = pipe.text(gColPipeDownId), up = pipe.text(gColPipeUpId);
        if (down.empty() || up.empty()) {
            inStep = false;
            continue;
        }
        // UCase(down) + "~" + UCase(up), made in the room of the last key.
        key.assign(down);
        key += '~';
        key += up;
        UCaseInPlace(key);
        const CellView guid = pipe.text(gColPipeGuid);
        if (guid.empty()) inStep = false;
        Grid::CellText cells[2 + kMorePipeCompCells] = {{gColPipeCompDownUp, key}, {gColPipeCompGuidRef, guid}};
        const std::size_t added = more && !fill ? (*more)(r, key, guid, cells + 2) : 0;
        WriteRowCells(g, s, r, std::span<const Grid::CellText>(cells, 2 + std::min(added, kMorePipeCompCells)));
        if (!fill) continue;
        g.setText(s, gColPipeCompType, r, UCase(Cell(g, p, gColPipeType, r)));
        const CellView length = Cell(g, p, gColPipeLength, r);
        g.setText(s, gColPipeCompMakeUp, r, length.empty() ? std::string() : FormatNumber(CellNumber(g, p, gColPipeLength, r)));
    }
    return inStep;
}

}  // namespace

void RebuildPipeCompSheet(Grid& g) { RebuildPipeComps(g, true); }

bool RebuildPipeCompRows(Grid& g) { return RebuildPipeComps(g, false); }

bool RebuildPipeCompRows(Grid& g, const PipeCompRowCells& more) { return RebuildPipeComps(g, false, &more); }

std::int32_t EnsurePipeCompRow(Grid& g, std::int32_t pipeRow) {
    const int s = kPipeCompSheet, p = kPipesSheet;
    const CellView guid = Cell(g, p, gColPipeGuid, pipeRow);
    const std::string down = UCase(Cell(g, p, gColPipeDownId, pipeRow));
    const std::string up = UCase(Cell(g, p, gColPipeUpId, pipeRow));
    if (guid.empty() || down.empty() || up.empty()) return 0;
    const std::string key = down + "~" + up;
    std::int32_t row = FindPipeCompRow(g, guid);
    if (row > 0) {
        PutText(g, s, gColPipeCompDownUp, row, key);
        return row;
    }
    row = g.dataRowCnt(s) + 1;
    if (row > g.maxRows(s)) g.setMaxRows(s, row);
    g.setText(s, gColPipeCompDownUp, row, key);
    g.setText(s, gColPipeCompGuidRef, row, guid);
    FormatRowKeepingPointersComponentSync(g, s, row);
    return row;
}

void SyncNodeCompRows(Grid& g) {
    const int s = kNodeCompSheet;
    // Orphans first, so that appended rows are never examined as orphans.
    worksheets::InStepSearch nodes(g, kNodesSheet, gColNodeId);
    DeleteRowsWhere(g, s, [&](std::int32_t r) { return !nodes.holds(Cell(g, s, gColNodeCompId, r), r); });
    const std::int32_t nodeRows = g.maxRows(kNodesSheet);
    worksheets::InStepSearch comps(g, s, gColNodeCompId);
    for (std::int32_t r = 1; r <= nodeRows; ++r) {
        const std::string id = GetNodeID(g, r);
        if (id.empty() || comps.holds(id, r)) continue;
        const std::int32_t row = g.maxRows(s) + 1;
        g.setMaxRows(s, row);
        g.setText(s, gColNodeCompId, row, id);
        FormatRowKeepingPointersComponentSync(g, s, row);
    }
}

void SyncPipeCompRows(Grid& g) {
    const int s = kPipeCompSheet, p = kPipesSheet;
    const std::int32_t n = g.maxRows(s);
    for (std::int32_t r = 1; r <= n; ++r) {
        const CellView key = Cell(g, s, gColPipeCompDownUp, r);
        if (key.empty() || !Cell(g, s, gColPipeCompGuidRef, r).empty()) continue;
        std::string down, up;
        SplitDownUp(key, down, up);
        PutText(g, s, gColPipeCompGuidRef, r, FindPipeGuidByEnds(g, down, up));
    }
    worksheets::InStepSearch pipes(g, p, gColPipeGuid);
    DeleteRowsWhere(g, s, [&](std::int32_t r) {
        const CellView key = Cell(g, s, gColPipeCompDownUp, r);
        const bool noDown = key.empty() || key.front() == '~';  // the text before the first "~" is empty
        return noDown || !pipes.holds(Cell(g, s, gColPipeCompGuidRef, r), r);
    });
    const std::int32_t pipeRows = g.maxRows(p);
    worksheets::InStepSearch comps(g, s, gColPipeCompGuidRef);
    for (std::int32_t r = 1; r <= pipeRows; ++r) {
        const CellView guid = Cell(g, p, gColPipeGuid, r);
        if (guid.empty() || comps.holds(guid, r)) continue;
        const std::int32_t row = g.maxRows(s) + 1;
        g.setMaxRows(s, row);
        g.setText(s, gColPipeCompDownUp, row,
                  UCase(Cell(g, p, gColPipeDownId, r)) + "~" + UCase(Cell(g, p, gColPipeUpId, r)));
        g.setText(s, gColPipeCompGuidRef, row, guid);
        FormatRowKeepingPointersComponentSync(g, s, row);
    }
}

std::string FindPipeGuidByEnds(const Grid& g, std::string_view downId, std::string_view upId) {
    const int p = kPipesSheet;
    std::string any;
    for (std::int32_t r = SearchColumn(g, p, gColPipeDownId, downId); r > 0;
         r = SearchColumn(g, p, gColPipeDownId, downId, r)) {
        if (!EqualsNoCase(Cell(g, p, gColPipeUpId, r), upId)) continue;
        const CellView guid = Cell(g, p, gColPipeGuid, r);
        if (CellNumber(g, p, gColPipeDownOffset, r) == 0 && CellNumber(g, p, gColPipeUpOffset, r) == 0) return guid;
        if (any.empty() && !guid.empty()) any = guid;
    }
    return any;
}

}  // namespace fluvanta
