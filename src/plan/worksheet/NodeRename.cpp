#include "plan/worksheet/NodeRename.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/TextHelpers.h"
#include "network/calc/CalcCells.h"
#include "network/calc/ComponentSync.h"
#include "network/calc/JunctionPositions.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

// A junction pipe joined to a junction pipe holds that pipe's junction ID
// as its own down end; deeper than this no chain is followed.
constexpr int kDeepestJunctionChain = 64;

// The junction ID with the node renamed wherever it names it, in a junction
// ID it holds too; nothing when it does not name the node.
std::optional<std::string> RenamedJunctionId(std::string_view id, std::string_view oldId, std::string_view newId,
                                             int depth = 0) {
    if (depth > kDeepestJunctionChain || !IsJunctionID(id)) return std::nullopt;
    std::string up, distance, down;
    if (!JunctionIdFields(id, up, distance, down)) return std::nullopt;
    bool hit = false;
    if (EqualsNoCase(up, oldId)) {
        up = std::string(newId);
        hit = true;
    }
    if (EqualsNoCase(down, oldId)) {
        down = std::string(newId);
        hit = true;
    } else if (std::optional<std::string> inner = RenamedJunctionId(down, oldId, newId, depth + 1)) {
        down = std::move(*inner);
        hit = true;
    }
    if (!hit) return std::nullopt;
    return MakeJunctionIdText(up, distance, down);
}

}  // namespace

std::vector<std::int32_t> RenameNodeInPipes(Grid& g, std::string_view oldId, std::string_view newId) {
    std::vector<std::int32_t> changed;
    if (oldId.empty() || newId.empty()) return changed;
    const int p = kPipesSheet;
    // Plain ends, through the column indexes.
    for (std::int32_t col : {gColPipeDownId, gColPipeUpId}) {
        std::vector<std::int32_t> rows;
        for (std::int32_t r = calc::SearchColumn(g, p, col, oldId); r > 0; r = calc::SearchColumn(g, p, col, oldId, r))
            rows.push_back(r);
        for (std::int32_t r : rows) {
            g.setText(p, col, r, newId);
            changed.push_back(r);
        }
    }
    // Junction IDs naming the node as an end of their main pipe, or of the
    // main pipe of the junction pipe they join.
    const std::int32_t last = g.dataRowCnt(p);
    for (std::int32_t r = 1; r <= last; ++r) {
        const CellView id = g.text(p, gColPipeDownId, r);
        if (!IsJunctionID(id)) continue;
        std::optional<std::string> renamed = RenamedJunctionId(id, oldId, newId);
        if (!renamed) continue;
        g.setText(p, gColPipeDownId, r, *renamed);
        changed.push_back(r);
    }
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (std::int32_t r : changed) EnsurePipeCompRow(g, r);
    return changed;
}

}  // namespace fluvanta
