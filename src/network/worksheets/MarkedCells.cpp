#include "network/worksheets/MarkedCells.h"

#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

// What a library cell names, for the reason of one the library lacks; ""
// for a cell that names no library entry.
const char* LibraryEntryOf(int sheet, std::int32_t col) {
    if (sheet == kNodesSheet) {
        if (col == gColNodeType) return "node type";
        if (col == gColNodeCoverType) return "cover";
        if (col == gColNodeCoverSlab || col == gColNodeReduceSlab) return "slab";
    }
    if (sheet == kPipesSheet && col == gColPipeType) return "pipe type";
    return "";
}

// A cell's text as a reason quotes it: whole when short, else its first
// characters and "...", so that a slip of the keyboard hundreds of
// characters long (a 400-digit number) cannot fill the status bar.
std::string Quoted(const std::string& text) {
    constexpr std::size_t kWhole = 24, kShown = 20;
    return "\"" + (text.size() <= kWhole ? text : text.substr(0, kShown) + "...") + "\"";
}

}  // namespace

std::string MarkedCellReason(const Grid& grid, int sheet, std::int32_t col, std::int32_t row) {
    if (sheet < 1 || col < 1 || row < 1) return {};
    if (grid.backColor(sheet, col, row) != kCellOrange) return {};
    const std::string text = Trim(grid.text(sheet, col, row).str());
    if (sheet == kPipesSheet && (col == gColPipeDownId || col == gColPipeUpId)) {
        if (col == gColPipeDownId && IsJunctionID(text))
            return "The junction pipe's main pipe cannot be found, or its connection point lies off the main pipe: "
                   "check its junction ID and the pipe it connects to.";
        if (col == gColPipeUpId && !text.empty() &&
            EqualsNoCase(text, Trim(grid.text(sheet, gColPipeDownId, row).str())))
            return "The pipe's up node is its down node: a pipe runs between two different nodes.";
        return "No node " + Quoted(text) + " is on the Nodes sheet: the pipe has no node at this end.";
    }
    if (sheet == kNodesSheet && col == gColNodeId)
        return "Another node already has the ID " + Quoted(text) + ": each node needs an ID of its own.";
    if (const std::string entry = LibraryEntryOf(sheet, col); !entry.empty()) {
        if (text.empty()) return "The pipe has no type: choose one of the library's pipe types.";
        return Quoted(text) + " is not a " + entry + " of the library: it is kept as typed, and nothing is taken "
               "from the library for it until it is put right.";
    }
    if (sheet == kPipesSheet && col == gColPipeGradient)
        return "The pipe's gradient cannot be worked out (a level or its length is missing), or its up end lies below "
               "its down end: check its levels.";
    if (!text.empty() && !worksheets::TypedCellNumber(text))
        return Quoted(text) + " is not a number: it is kept as typed, and nothing is worked out from it until it "
               "is put right.";
    return "This value cannot be used here: check it.";
}

}  // namespace fluvanta
