#include "network/calc/PasteDelete.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "common/document/DocumentState.h"
#include "common/ErrorHandler.h"
#include "common/TextHelpers.h"
#include "network/calc/CalcCells.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/ComponentSync.h"
#include "network/calc/MakeUp.h"
#include "network/calc/PlanPainter.h"
#include "network/calc/Recalc.h"
#include "network/calc/Selections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using namespace calc;

namespace {

constexpr int kNPasteDelete = kNodesSheet, kPPasteDelete = kPipesSheet;

// Whether a block of n columns pasted from startCol touched the levels: it
// starts at Depth, or it ends on Cover Level or Invert Level (the block from
// ID, Easting or Northing that ends on Cover Level too: the depth follows
// the new cover over the invert kept).
bool LevelRuleApplies(std::size_t n, std::int32_t startCol) {
    auto is = [&](std::int32_t col) { return col > 0 && startCol == col; };
    if (is(gColNodeDepth)) return true;
    switch (n) {
    case 1: return is(gColNodeInvertLevel) || is(gColNodeCoverLevel);
    case 2: return is(gColNodeCoverLevel) || is(gColNodeNorthing);
    case 3: return is(gColNodeNorthing) || is(gColNodeEasting);
    case 4: return is(gColNodeEasting) || is(gColNodeId);
    case 5: return is(gColNodeId);
    default: return false;
    }
}

// A pasted level, read as a typed one is: none for an empty cell, -999, or
// a text that is not wholly a number (no comma: "12,5" may mean 12.5 as well
// as 125; "1.5 m", "n/a").
std::optional<double> PastedLevel(const Grid& g, std::int32_t col, std::int32_t row) {
    const std::string t = Trim(Cell(g, kNPasteDelete, col, row));
    if (t.empty()) return std::nullopt;
    const std::optional<double> v = worksheets::TypedCellNumber(t);
    if (!v || IsMissingLevel(*v)) return std::nullopt;
    return v;
}

// The pasted cells of the Nodes sheet shown for what they hold: the mark of
// the text a cell held before goes with that text. In the number columns
// (Easting, Northing, and the three levels), as typed ones are: a text that
// is no number keeps its text and is marked orange; a number, or an empty
// cell, is on white. The row's cells the paste did not reach keep their marks.
void MarkPastedCells(Grid& g, std::int32_t firstRow, std::int32_t lastRow, std::int32_t startCol, std::size_t n) {
    const std::int32_t lastCol = std::min(startCol + static_cast<std::int32_t>(n) - 1, g.maxCols(kNPasteDelete));
    const std::int32_t numbers[] = {gColNodeEasting, gColNodeNorthing, gColNodeCoverLevel, gColNodeInvertLevel,
                                    gColNodeDepth};
    for (std::int32_t col = std::max(startCol, 1); col <= lastCol; ++col) {
        const bool numberCol = std::find(std::begin(numbers), std::end(numbers), col) != std::end(numbers);
        for (std::int32_t r = firstRow; r <= lastRow; ++r) {
            bool number = true;
            if (numberCol) {
                const std::string t = Trim(Cell(g, kNPasteDelete, col, r));
                number = t.empty() || worksheets::TypedCellNumber(t).has_value();
            }
            Paint(g, kNPasteDelete, col, r, number ? kCellWhite : kCellOrange);
        }
    }
}

// The clipboard's lines, as the paste of the grid cut them.
std::vector<std::string> ClipLines(std::string_view text) {
    // Text from other programs of this desktop ends its lines with LF alone;
    // every line end splits, as it does when the grid pastes the cells.
    std::vector<std::string> lines;
    if (text.find("\r\n") != std::string_view::npos)
        lines = SplitFieldsList(text, "\r\n", true, true);
    else if (text.find('\r') != std::string_view::npos)
        lines = SplitFieldsList(text, "\r", true, true);
    else if (text.find('\n') != std::string_view::npos)
        lines = SplitFieldsList(text, "\n", true, true);
    if (lines.empty()) lines.emplace_back(text);
    if (lines.back() == "\n" || lines.back() == "\r") lines.pop_back();
    for (std::string& l : lines) std::erase_if(l, [](char c) { return c == '\r' || c == '\n'; });
    return lines;
}

// Deletes the given rows (any order) in one pass; the row count stays.
void DeleteRowRuns(Grid& g, int sheet, std::vector<std::int32_t> rows) { g.deleteRowSet(sheet, std::move(rows)); }

void DeleteCompRowsOf(Grid& g, const std::unordered_set<std::string>& nodeIds,
                      const std::unordered_set<std::string>& pipeGuids) {
    if (!nodeIds.empty())
        DeleteRowsWhere(g, kNodeCompSheet, [&](std::int32_t r) {
            return nodeIds.count(UCase(Cell(g, kNodeCompSheet, gColNodeCompId, r))) > 0;
        });
    if (!pipeGuids.empty())
        DeleteRowsWhere(g, kPipeCompSheet, [&](std::int32_t r) {
            return pipeGuids.count(UCase(Cell(g, kPipeCompSheet, gColPipeCompGuidRef, r))) > 0;
        });
}


}  // namespace

void PasteRows(Grid& g, std::string_view clipText, std::int32_t firstRow, std::int32_t lastRow,
               std::int32_t startCol) {
    if (firstRow > lastRow) std::swap(firstRow, lastRow);
    if (firstRow < 1) firstRow = 1;
    ErrorTrap trap(HandlerFor("Somewhere"));
    std::size_t n = 1;
    trap.step([&] {
        const std::vector<std::string> lines = ClipLines(clipText);
        n = std::max<std::size_t>(1, SplitFieldsList(lines.front(), "\t", true, true).size());
    });
    if (trap.left()) return;
    gNetworkModified = true;

    trap.step([&] { MarkPastedCells(g, firstRow, lastRow, startCol, n); });
    if (LevelRuleApplies(n, startCol)) {
        const bool fromDepth = startCol == gColNodeDepth;
        for (std::int32_t r = firstRow; r <= lastRow && !trap.left(); ++r) {
            trap.step([&] {
                const std::optional<double> cover = PastedLevel(g, gColNodeCoverLevel, r);
                if (cover) PutWorkedOutLevel(g, kNPasteDelete, gColNodeCoverLevel, r, *cover);
                if (!fromDepth) {
                    const std::optional<double> invert = PastedLevel(g, gColNodeInvertLevel, r);
                    if (invert) PutWorkedOutLevel(g, kNPasteDelete, gColNodeInvertLevel, r, *invert);
                    if (cover && invert) PutWorkedOutLevel(g, kNPasteDelete, gColNodeDepth, r, *cover - *invert);
                } else {
                    const std::optional<double> depth = PastedLevel(g, gColNodeDepth, r);
                    if (depth) PutWorkedOutLevel(g, kNPasteDelete, gColNodeDepth, r, *depth);
                    if (cover && depth) PutWorkedOutLevel(g, kNPasteDelete, gColNodeInvertLevel, r, *cover - *depth);
                }
            });
        }
    }

    // Pasted library cells carried into the Node Components rows.
    auto compColFor = [](std::int32_t col) -> std::int32_t {
        if (col < 1) return 0;
        if (col == gColNodeCoverType) return gColNodeCompCoverDepth;
        if (col == gColNodeCoverSlab) return gColNodeCompSlabDepth;
        if (col == gColNodeReduceSlab) return gColNodeCompTaperDepth;
        if (col == gColNodeType) return gColNodeCompType;
        return 0;
    };
    for (std::int32_t r = firstRow; r <= lastRow && !trap.left(); ++r) {
        trap.step([&] {
            const std::int32_t nc = FindNodeCompRow(g, UCase(GetNodeID(g, r)));
            if (nc < 1) return;
            for (std::int32_t c = startCol; c < startCol + static_cast<std::int32_t>(n); ++c)
                if (const std::int32_t cc = compColFor(c); cc > 0)
                    SetNodeCompValue(g, false, cc, Cell(g, kNPasteDelete, c, r), nc, true);
        });
    }
}

namespace {

// The end nodes of a Pipes row, upper-cased (a junction pipe's down end is
// on its main pipe, not at a node).
void AddEndNodes(const Grid& g, std::int32_t row, std::unordered_set<std::string>& ends) {
    const std::string down = UCase(Cell(g, kPPasteDelete, gColPipeDownId, row));
    if (!down.empty() && !IsJunctionID(down)) ends.insert(down);
    if (std::string up = UCase(Cell(g, kPPasteDelete, gColPipeUpId, row)); !up.empty()) ends.insert(std::move(up));
}

// After pipes were deleted: the Node Components rows of the chambers left at
// their ends, whose make-up the pipes they lost change, recalculated.
void RecalcChambersLeft(Grid& g, const std::unordered_set<std::string>& ends) {
    const std::vector<std::string> ids(ends.begin(), ends.end());
    RecalcNodeCompRowsOf(g, ids);
}

}  // namespace

std::vector<std::int32_t> DeleteSelected(Grid& g, NodeSelection& selection) {
    BusyCursor busy;
    std::vector<std::int32_t> nodeRows;
    std::vector<std::int32_t> pipeRows;
    std::unordered_set<std::string> ids, guids, ends;
    try {
        nodeRows = selection.rows(g);
        for (std::int32_t r : nodeRows) ids.insert(UCase(GetNodeID(g, r)));
        ids.erase("");

        // Pipes that end at a deleted node, or whose junction names one.
        const std::int32_t last = g.dataRowCnt(kPPasteDelete);
        std::vector<bool> gone(static_cast<std::size_t>(last) + 1, false);
        for (std::int32_t r = 1; r <= last; ++r) {
            const std::string up = UCase(Cell(g, kPPasteDelete, gColPipeUpId, r));
            const std::string down = UCase(Cell(g, kPPasteDelete, gColPipeDownId, r));
            bool del = ids.count(up) > 0;
            if (!del && IsJunctionID(down)) {
                std::string a, distance, b;
                del = JunctionIdFields(down, a, distance, b) && (ids.count(a) > 0 || ids.count(b) > 0);
            } else if (!del) {
                del = ids.count(down) > 0;
            }
            if (!del) continue;
            gone[static_cast<std::size_t>(r)] = true;
            if (const std::string guid = UCase(Cell(g, kPPasteDelete, gColPipeGuid, r)); !guid.empty()) guids.insert(guid);
        }
        // Junction pipes left hanging on a deleted pipe go with it, and those
        // hanging on them in turn, whatever their rows.
        std::unordered_map<std::string, std::vector<std::int32_t>> hanging;  // by the GUID they join
        for (std::int32_t r = 1; r <= last; ++r) {
            if (gone[static_cast<std::size_t>(r)]) continue;
            if (std::string to = UCase(Cell(g, kPPasteDelete, gColPipeConnectsTo, r)); !to.empty())
                hanging[std::move(to)].push_back(r);
        }
        std::vector<std::string> mains(guids.begin(), guids.end());
        while (!mains.empty()) {
            const auto on = hanging.find(mains.back());
            mains.pop_back();
            if (on == hanging.end()) continue;
            for (std::int32_t r : on->second) {
                if (gone[static_cast<std::size_t>(r)]) continue;
                gone[static_cast<std::size_t>(r)] = true;
                if (std::string guid = UCase(Cell(g, kPPasteDelete, gColPipeGuid, r)); !guid.empty() && guids.insert(guid).second)
                    mains.push_back(std::move(guid));
            }
        }
        for (std::int32_t r = 1; r <= last; ++r)
            if (gone[static_cast<std::size_t>(r)]) {
                pipeRows.push_back(r);
                AddEndNodes(g, r, ends);
            }
    } catch (const RuntimeError& e) {
        HandleError(e, "Somewhere");
        return {};
    }

    {
        RedrawPause pause(g);
        DeleteRowRuns(g, kPPasteDelete, pipeRows);
        DeleteRowRuns(g, kNPasteDelete, nodeRows);
        DeleteCompRowsOf(g, ids, guids);
        for (const std::string& id : ids) ends.erase(id);
        RecalcChambersLeft(g, ends);
    }
    selection.clear();
    if (!nodeRows.empty() || !pipeRows.empty()) gNetworkModified = true;
    std::sort(nodeRows.begin(), nodeRows.end());
    return nodeRows;
}

namespace {

// One pipe to wipe off the plan before its row goes.
struct DoomedPipe {
    std::int32_t row = 0;
    std::string guid;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0;
    std::string type, downType, upType;
    bool junction = false;
};

DoomedPipe ReadDoomed(const Grid& g, std::int32_t row) {
    PipeValues p;
    GetPipeRowValues(g, row, p);
    DoomedPipe d;
    d.row = row;
    d.guid = p.guid;
    d.type = p.type;
    NodeValues up;
    GetNodeValues(g, p.upId, up);
    d.x2 = up.easting;
    d.y2 = up.northing;
    d.upType = up.type;
    if (!p.connectsTo.empty()) {
        d.junction = true;
        const auto parts = SplitFieldsList(p.jNode, ",", true, false);
        if (parts.size() >= 2) {
            d.x1 = Val(parts[0]);
            d.y1 = Val(parts[1]);
        }
    } else {
        NodeValues down;
        GetNodeValues(g, p.downId, down);
        d.x1 = down.easting;
        d.y1 = down.northing;
        d.downType = down.type;
        d.radius = p.radius;
    }
    return d;
}

}  // namespace

int DeletePipeRow(PlanPainter* plan, Grid& g, std::int32_t row) {
    if (row < 1) return 0;
    std::vector<DoomedPipe> doomed;
    try {
        const DoomedPipe pipe = ReadDoomed(g, row);
        if (!pipe.junction && pipe.guid.empty()) return 0;
        // The junction pipes on it go first, and those on them in turn: none
        // is left hanging on a pipe that is gone.
        std::unordered_set<std::int32_t> taken{row};
        std::vector<std::string> mains;
        if (!pipe.guid.empty()) mains.push_back(pipe.guid);
        for (std::size_t i = 0; i < mains.size(); ++i) {
            const std::string main = mains[i];
            for (std::int32_t r = SearchColumn(g, kPPasteDelete, gColPipeConnectsTo, main); r > 0;
                 r = SearchColumn(g, kPPasteDelete, gColPipeConnectsTo, main, r)) {
                if (!taken.insert(r).second) continue;
                doomed.push_back(ReadDoomed(g, r));
                if (!doomed.back().guid.empty()) mains.push_back(doomed.back().guid);
            }
        }
        doomed.push_back(pipe);
    } catch (const RuntimeError& e) {
        ui().msgBox("The pipe could not be deleted: " + e.description() + "\r\nNothing has been deleted.",
                    vbOKOnly + vbExclamation, "Delete Pipe");
        return 0;
    }

    if (plan) {
        for (const DoomedPipe& d : doomed) {
            // The main pipe and a junction pipe picked by the tool carry the
            // tool's highlight, which comes off before the line is wiped.
            if (d.row == row) plan->drawPipe(d.x1, d.y1, d.x2, d.y2, d.type, PlanPainter::Pen::Highlight, d.radius,
                                             d.downType, d.upType);
            plan->drawPipe(d.x1, d.y1, d.x2, d.y2, d.type, PlanPainter::Pen::Erase, d.radius, d.downType, d.upType);
        }
    }
    std::vector<std::int32_t> rows;
    std::unordered_set<std::string> guids, ends;
    for (const DoomedPipe& d : doomed) {
        rows.push_back(d.row);
        if (!d.guid.empty()) guids.insert(UCase(d.guid));
        AddEndNodes(g, d.row, ends);
    }
    {
        RedrawPause pause(g);
        DeleteRowRuns(g, kPPasteDelete, rows);
        DeleteCompRowsOf(g, {}, guids);
        RecalcChambersLeft(g, ends);
    }
    g.refresh();
    gNetworkModified = true;
    return static_cast<int>(rows.size());
}

void DeletePipeCompRow(Grid& g, std::int32_t row) {
    if (row < 1) return;
    const std::int32_t n = g.maxRows(kPipeCompSheet);
    g.deleteRows(kPipeCompSheet, row, 1);
    g.setMaxRows(kPipeCompSheet, n - 1);
    gNetworkModified = true;
}

}  // namespace fluvanta
