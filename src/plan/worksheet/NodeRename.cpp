#include "plan/worksheet/NodeRename.h"

#include <algorithm>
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
    // Junction IDs naming the node as an end of their main pipe.
    const std::int32_t last = g.dataRowCnt(p);
    for (std::int32_t r = 1; r <= last; ++r) {
        const CellView id = g.text(p, gColPipeDownId, r);
        if (!IsJunctionID(id)) continue;
        std::vector<std::string> f = SplitFieldsList(id.substr(2, id.size() - 3), ",", true, true);
        if (f.size() < 3) continue;
        bool hit = false;
        for (std::size_t k : {std::size_t{0}, std::size_t{2}})
            if (EqualsNoCase(f[k], oldId)) {
                f[k] = std::string(newId);
                hit = true;
            }
        if (!hit) continue;
        g.setText(p, gColPipeDownId, r, MakeJunctionIdText(f[0], f[1], f[2]));
        changed.push_back(r);
    }
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (std::int32_t r : changed) EnsurePipeCompRow(g, r);
    return changed;
}

}  // namespace fluvanta
