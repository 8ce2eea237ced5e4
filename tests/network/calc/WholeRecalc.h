#pragma once
// The four network sheets beside a recalculation of all of them: an edit
// that leaves any cell otherwise has left a sheet stale.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "network/calc/Recalc.h"
#include "network/worksheets/SheetNumbers.h"
#include "platform/grid/Grid.h"

namespace fluvanta::test {

// One sheet's texts as far as its last data row, each cell followed by "|".
inline std::string SheetText(const Grid& g, int sheet) {
    std::string t;
    for (std::int32_t r = 1; r <= g.dataRowCnt(sheet); ++r)
        for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c) t += std::string(g.text(sheet, c, r)) + '|';
    return t;
}

// Expects every sheet to stand as RecalcAllSheets leaves it (which has then
// run on the grid).
inline void ExpectSheetsAsWholeRecalculation(Grid& g, const std::string& what = {}) {
    constexpr int kSheets[] = {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet};
    std::string before[4];
    for (int k = 0; k < 4; ++k) before[k] = SheetText(g, kSheets[k]);
    RecalcAllSheets(g);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(before[k], SheetText(g, kSheets[k])) << what << " sheet " << kSheets[k];
}

}  // namespace fluvanta::test
