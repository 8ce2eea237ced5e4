#include "network/worksheets/NodeIds.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/ErrorHandler.h"
#include "network/calc/CalcCells.h"
#include "network/calc/PipeCalc.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace worksheets;

namespace {

// Does a Nodes row other than `row` hold the ID? One look-up of the column
// index lists every row that holds it (mostly `row` alone).
bool HeldByAnotherRow(const Grid& g, std::string_view id, std::int32_t row) {
    if (gColNodeId < 1 || id.empty()) return false;
    thread_local std::vector<std::int32_t> holders;
    holders.clear();
    g.searchColAll(kNodesSheet, gColNodeId, id, holders);
    return std::any_of(holders.begin(), holders.end(), [row](std::int32_t r) { return r != row; });
}

}  // namespace

std::string RowNumberText(std::int32_t row) {
    std::string s = "000" + std::to_string(row);
    return s.substr(s.size() - 3);
}

std::string NodeIdLetters(int n) {
    std::string s;
    for (++n; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
    return s;
}

std::string AutoNodeID(Grid& g, std::int32_t row) {
    const int s = kNodesSheet;
    if (gColNodeId < 1 || !Cell(g, s, gColNodeId, row).empty()) return {};
    if (Cell(g, s, gColNodeEasting, row).empty() || Cell(g, s, gColNodeNorthing, row).empty()) return {};
    const std::string base = "NODE_" + RowNumberText(row);
    std::string candidate = base;
    for (int k = 0; SearchColumn(g, s, gColNodeId, candidate) > 0; ++k) candidate = base + NodeIdLetters(k);
    g.setText(s, gColNodeId, row, candidate);
    return candidate;
}

std::string UniqueNodeIdForRow(Grid& g, std::int32_t row) {
    // Only the ID cell is this check's to clear: the row's other cells keep
    // the marks their own checks gave them (a paste of some columns leaves
    // the others, and their marks, as they were).
    calc::Paint(g, kNodesSheet, gColNodeId, row, kCellWhite);
    std::string result;
    const std::string id = Cell(g, kNodesSheet, gColNodeId, row);
    if (id.empty()) {
        result = AutoNodeID(g, row);
    } else {
        std::string candidate = id;
        for (int k = 0; HeldByAnotherRow(g, candidate, row); ++k) candidate = id + "_" + NodeIdLetters(k);
        g.setText(kNodesSheet, gColNodeId, row, candidate);
        result = candidate;
    }
    g.refresh();
    return result;
}

bool MakeNodeIdUnique(Grid& g, std::int32_t row, bool heldByNoOtherRow) {
    const int s = kNodesSheet;
    if (gColNodeId < 1) return true;
    // Only the ID cell is this check's to mark: the row's other cells keep
    // the marks their own checks gave them (a rotation that is no angle, a
    // type the library lacks).
    // A cell that shows the colour already is left as it is (mostly an ID
    // cell white from its row's format, on every row of a recalculation).
    auto markId = [&](std::int32_t colour) { calc::Paint(g, s, gColNodeId, row, colour); };
    markId(kCellWhite);
    if (Cell(g, s, gColNodeId, row).empty()) {
        AutoNodeID(g, row);
        if (Cell(g, s, gColNodeId, row).empty()) return true;
    } else if (heldByNoOtherRow) {
        return true;
    }
    for (int letter = 0; letter < 26; ++letter) {
        if (!HeldByAnotherRow(g, Cell(g, s, gColNodeId, row), row)) return true;
        g.setText(s, gColNodeId, row, Cell(g, s, gColNodeId, row) + "_" + NodeIdLetters(letter));
    }
    // The letters ran out: the last one written is checked like the others.
    if (!HeldByAnotherRow(g, Cell(g, s, gColNodeId, row), row)) return true;
    markId(kCellOrange);
    return false;
}

std::string UniqueIdForNewNode(const Grid& g, std::string_view id) {
    std::string candidate = UCase(Trim(id));
    if (candidate.empty()) return candidate;
    for (int letter = 0; letter < 26 && SearchColumn(g, kNodesSheet, gColNodeId, candidate) > 0; ++letter)
        candidate += "_" + NodeIdLetters(letter);
    return candidate;
}

void CheckPipeNodeIds(Grid& g, std::int32_t col, std::int32_t row) {
    CheckPipeNodeIds(g, col, row, [&g](std::string_view id) { return FindNodeRow(g, id); });
}

void CheckPipeNodeIds(Grid& g, std::int32_t col, std::int32_t row,
                      const std::function<std::int32_t(std::string_view)>& findNode) {
    if (g.pointers().sheet != kPipesSheet) return;
    const int s = kPipesSheet;
    // HandlerFor("somewhere"), its context held as the literal it is.
    ErrorTrap trap([](const RuntimeError& e) { return HandleError(e, "somewhere"); });
    // What the steps read, in one place: each step's body holds its address
    // alone, small enough to be kept without an allocation.
    struct Step {
        Grid& g;
        const std::function<std::int32_t(std::string_view)>& findNode;
        std::int32_t col, row, outletCol;
    } at{g, findNode, col, row, 0};
    for (int pass = 0; pass < 2 && !trap.left(); ++pass) {
        if (at.col >= 1 && (at.col == gColPipeDownId || at.col == gColPipeUpId)) {
            at.outletCol = at.col == gColPipeDownId ? gColPipeDownOutlet : gColPipeUpOutlet;
            // The cells are written only where they show something else: an
            // end checked again, as on every edit of its row, mostly holds
            // what the check gives already.
            trap.step([&at] { calc::Paint(at.g, s, at.col, at.row, kCellWhite); });
            trap.step([&at] {
                Grid& g = at.g;
                const std::string id = Cell(g, s, at.col, at.row);
                if (id.empty()) return;
                const std::int32_t nodeRow = at.findNode(id);
                if (nodeRow > 0) {
                    calc::PutText(g, s, at.col, at.row, Cell(g, kNodesSheet, gColNodeId, nodeRow));
                    // An unknown invert stays an empty cell rather than a level of -999.
                    // Format(invert, gNumberFormat), the pattern read once for every
                    // pipe end that copies a node's invert.
                    const CellView invert = Cell(g, kNodesSheet, gColNodeInvertLevel, nodeRow);
                    // An invert in that format already is copied as it stands.
                    if (at.outletCol >= 1 && calc::InNumberFormat(invert)) {
                        calc::PutText(g, s, at.outletCol, at.row, invert);
                    } else if (at.outletCol >= 1) {
                        const std::optional<double> level = TryParseNumber(invert);
                        calc::PutText(g, s, at.outletCol, at.row,
                                      level ? calc::FormatNumber(*level) : std::string(invert));
                    }
                } else if (!IsJunctionID(UCase(id))) {
                    calc::Paint(g, s, at.col, at.row, kCellOrange);
                }
            });
        }
        at.col = at.col == gColPipeDownId ? gColPipeUpId : gColPipeDownId;
    }
    trap.step([&at] { FillPipeGUID(at.g, at.row, kPipesSheet); });
}

}  // namespace fluvanta
