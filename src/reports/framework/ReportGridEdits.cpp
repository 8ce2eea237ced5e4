#include "reports/framework/ReportGridEdits.h"

#include <string>

#include "platform/grid/Grid.h"

namespace fluvanta::reports {

void FillDownColumn(Grid& grid, int sheet, std::int32_t col, std::int32_t r1, std::int32_t r2) {
    if (col < 1 || r1 < 1 || r2 <= r1) return;
    const std::string value = grid.text(sheet, col, r1);
    for (std::int32_t r = r1 + 1; r <= r2; ++r)
        if (!grid.text(sheet, 1, r).empty()) grid.setText(sheet, col, r, value);
}

}  // namespace fluvanta::reports
