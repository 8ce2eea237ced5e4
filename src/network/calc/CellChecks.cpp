#include "network/calc/CellChecks.h"

#include <string>

#include "network/calc/CalcCells.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace calc;

namespace {

// Colours the cell white, and orange when `known` says the text names no
// definition; a known text is written back in upper case.
// The cell is painted once, with its final colour, so that checking a cell
// again changes nothing.
// The answer is a function of the text and the definitions alone: the last
// two texts checked against a collection are remembered (the rows of a sheet
// mostly name the same few types, often two in turn), the one checked last
// tried first. The collection is held while remembered, so that a library
// loaded since is never taken for it.
template <class Collection>
void CheckAgainst(Grid& g, int sheet, std::int32_t col, std::int32_t row, const Collection& defs, bool emptyIsValid) {
    struct Known {
        Collection defs;
        std::string text, upper;
        bool found = false;
        bool made = false;
    };
    thread_local Known known[2];
    thread_local unsigned lastKnown = 0;
    const CellView text = Cell(g, sheet, col, row);
    if (text.empty() && emptyIsValid) {
        Paint(g, sheet, col, row, kCellWhite);
        return;
    }
    const auto holds = [&](const Known& k) { return k.made && k.defs == defs && k.text == std::string_view(text); };
    if (holds(known[lastKnown])) {
    } else if (holds(known[lastKnown ^ 1u])) {
        lastKnown ^= 1u;
    } else {
        // The older of the two gives its room.
        lastKnown ^= 1u;
        Known& k = known[lastKnown];
        k.defs = defs;
        k.text.assign(text);
        k.found = defs && !text.empty() && defs->find(k.text);
        k.upper = k.found ? UCase(k.text) : std::string();
        k.made = true;
    }
    const Known& last = known[lastKnown];
    if (last.found) {
        // Mostly the type is in upper case already: nothing to write.
        const bool upper = std::string_view(text) == last.upper;
        Paint(g, sheet, col, row, kCellWhite);
        if (!upper) PutText(g, sheet, col, row, last.upper);
        return;
    }
    Paint(g, sheet, col, row, kCellOrange);
}

}  // namespace

void CheckNodeLibraryCells(Grid& g, std::int32_t col, std::int32_t row) {
    if (col < 1 || row < 1) return;
    const int s = kNodesSheet;
    if (col == gColNodeType)
        CheckAgainst(g, s, col, row, gManholeDefs, true);
    else if (col == gColNodeCoverType)
        CheckAgainst(g, s, col, row, gCoverDefs, true);
    else if (col == gColNodeCoverSlab || col == gColNodeReduceSlab)
        CheckAgainst(g, s, col, row, gSlabDefs, true);
}

void CheckPipeTypeCell(Grid& g, std::int32_t row) {
    if (gColPipeType < 1 || row < 1) return;
    CheckAgainst(g, kPipesSheet, gColPipeType, row, gPipeDefs, false);
}

void CheckGradientCell(Grid& g, std::int32_t row) {
    if (gColPipeGradient < 1 || row < 1) return;
    const CellView t = Cell(g, kPipesSheet, gColPipeGradient, row);
    const bool invalid = t.empty() || t.find('-') != std::string::npos || t == "?";
    Paint(g, kPipesSheet, gColPipeGradient, row, invalid ? kCellOrange : gCellShadeColour);
}

void CheckPipeRowCells(Grid& g, std::int32_t row) {
    CheckPipeTypeCell(g, row);
    CheckGradientCell(g, row);
}

void GetNodePipeRows(const Grid& g, std::int32_t nodeRow, std::vector<std::int32_t>& rows) {
    if (nodeRow < 1 || nodeRow > g.maxRows(kNodesSheet)) return;
    const std::string id = GetNodeID(g, nodeRow);
    if (id.empty()) return;
    std::vector<std::int32_t> found;
    for (std::int32_t col : {gColPipeDownId, gColPipeUpId})
        for (std::int32_t r = SearchColumn(g, kPipesSheet, col, id); r > 0; r = SearchColumn(g, kPipesSheet, col, id, r))
            found.push_back(r);
    if (!found.empty()) rows = std::move(found);
}

}  // namespace fluvanta
