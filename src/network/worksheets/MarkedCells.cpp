#include "network/worksheets/MarkedCells.h"

#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

std::string MarkedCellReason(const Grid& grid, int sheet, std::int32_t col, std::int32_t row) {
    if (sheet < 1 || col < 1 || row < 1) return {};
    if (grid.backColor(sheet, col, row) != kCellOrange) return {};
    const std::string text = Trim(grid.text(sheet, col, row).str());
    if (sheet == kPipesSheet && col >= 1 && (col == gColPipeDownId || col == gColPipeUpId))
        return "No node \"" + text + "\" is on the Nodes sheet: the pipe has no node at this end.";
    if (sheet == kNodesSheet && col >= 1 && col == gColNodeId)
        return "Another node already has the ID \"" + text + "\": each node needs an ID of its own.";
    if (!text.empty() && !TryParseNumber(text))
        return "\"" + text + "\" is not a number: it is kept as typed, and nothing is worked out from it until it "
               "is put right.";
    return "This value cannot be used here: check it.";
}

}  // namespace fluvanta
