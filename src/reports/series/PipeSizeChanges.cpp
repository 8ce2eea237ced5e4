#include "reports/series/PipeSizeChanges.h"

#include <algorithm>

#include "common/document/DocumentState.h"
#include "network/calc/JunctionLevels.h"
#include "network/calc/Recalc.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "reports/series/SurfaceWaterDesign.h"

namespace fluvanta::reports {

std::vector<SizeCandidate> SizeCandidates(const std::string& oldType, std::int32_t newSize) {
    std::vector<SizeCandidate> out;
    const auto& defs = DefsOrEmpty(gPipeDefs);
    if (oldType.empty()) return out;
    const PipeDetails* present = nullptr;
    for (const PipeDetails& d : defs)
        if (UCase(d.ID) == UCase(oldType)) {
            present = &d;
            break;
        }
    if (!present) return out;
    const std::string cls = UCase(present->pClassType);
    if (cls.empty()) return out;
    for (const PipeDetails& d : defs)
        if (UCase(d.pClassType) == cls && d.pInternalDia * 1000 >= newSize)
            out.push_back({d.ID, RoundHalfEvenInt32Held(d.pInternalDia * 1000)});
    std::stable_sort(out.begin(), out.end(),
                     [](const SizeCandidate& a, const SizeCandidate& b) { return a.sizeMm < b.sizeMm; });
    return out;
}

std::vector<PipeSizeChange> CollectPipeSizeChanges(const Grid& sheet, const Grid& worksheets) {
    std::vector<PipeSizeChange> out;
    const int S = kDesignSheet;
    for (std::int32_t r = kDesignFirstRow; r <= sheet.dataRowCnt(S); ++r) {
        if (sheet.text(S, kColDown, r).empty()) continue;
        PipeSizeChange c;
        c.reportRow = r;
        c.nodes = UCase(sheet.text(S, kColDown, r)) + "~" + UCase(sheet.text(S, kColUp, r));
        const std::int32_t row = FindPipeRowByGuid(worksheets, sheet.text(S, kColGuid, r));
        c.pipeRow = row > 0 ? row : -1;
        double dia = 0, wall = 0;
        if (row > 0) {
            GetPipeRowType(worksheets, row, c.oldType);
            GetPipeRowDiaAndWall(worksheets, row, dia, wall);
        }
        // The present size as the sheet shows it: a size left untouched is
        // no change, whatever bits metres times 1000 leaves.
        const double newSize = LeadingNumber(sheet.text(S, kColPipeSize, r));
        const double oldSize = Val(PipeSizeText(dia));
        if (newSize == oldSize) continue;
        // A size typed far beyond any pipe ("1e300") is held as the largest
        // whole number, which no pipe reaches, not wrapped round below them all.
        c.newSize = RoundHalfEvenInt32Held(newSize);
        c.oldSize = RoundHalfEvenInt32Held(oldSize);
        c.candidates = SizeCandidates(c.oldType, c.newSize);
        out.push_back(std::move(c));
    }
    return out;
}

int ApplyPipeSizeChanges(Grid& worksheets, const std::vector<PipeSizeChange>& rows) {
    int changed = 0;
    std::vector<std::string> nodeIds;  // the ends of the pipes changed
    for (const PipeSizeChange& c : rows) {
        if (c.pipeRow < 1 || c.candidates.empty()) continue;
        const std::size_t pick = static_cast<std::size_t>(std::clamp<int>(c.chosen, 0, static_cast<int>(c.candidates.size()) - 1));
        const SizeCandidate& type = c.candidates[pick];
        SetPipeTypeAndJunctions(worksheets, c.pipeRow, type.type, (type.sizeMm - c.oldSize) / 1000.0);
        for (std::int32_t col : {gColPipeDownId, gColPipeUpId}) nodeIds.emplace_back(worksheets.text(kPipesSheet, col, c.pipeRow));
        ++changed;
    }
    if (changed) {
        // The pipes at the ends of the pipes changed (those pipes among
        // them), the junction pipes on them and their components, and the
        // chambers' make-up for the new bores: as a recalculation of every
        // sheet leaves them.
        RecalcRowsAtNodes(worksheets, {}, nodeIds);
        RecalcNodeCompRowsOf(worksheets, nodeIds);
        gNetworkModified = true;
    }
    return changed;
}

}  // namespace fluvanta::reports
