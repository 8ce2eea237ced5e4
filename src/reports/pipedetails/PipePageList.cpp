#include "reports/pipedetails/PipePageList.h"

#include <algorithm>

#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Text.h"
#include "reports/framework/ExclusionLists.h"

namespace fluvanta::reports {

std::string PageText(std::int32_t page) {
    std::string digits = std::to_string(page);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return digits;
}

void LoadPipePages(const Grid& grid, const std::string& exclPipeTypes, PipePageList& list) {
    list.rows.clear();
    list.current = 0;
    list.longestKey = 0;
    const int s = kPipesSheet;
    const std::int32_t rows = grid.maxRows(s);
    const std::int32_t dataRows = grid.dataRowCnt(s);
    std::int32_t page = 0, missing = 0;
    for (std::int32_t r = 1; r <= rows; ++r) {
        const CellView down = grid.text(s, gColPipeDownId, r);
        const CellView up = grid.text(s, gColPipeUpId, r);
        if (down.empty() && up.empty()) {
            // A row with other data but no node: a pipe that cannot have a page.
            if (r <= dataRows && (!grid.text(s, gColPipeType, r).empty() || !grid.text(s, gColPipeGuid, r).empty()))
                ++missing;
            continue;
        }
        const std::string key = down + "~" + up;
        list.longestKey = std::max(list.longestKey, key.size());
        const CellView type = grid.text(s, gColPipeType, r);
        if (!exclPipeTypes.empty() && ListHoldsName(exclPipeTypes, type.empty() ? std::string_view(kBlankClass) : std::string_view(type))) continue;
        ++page;
        list.rows.push_back({PageText(page), key, grid.text(s, gColPipeGuid, r), grid.text(s, gColPipeConnectsTo, r), r,
                             false});
    }
    if (!list.rows.empty()) {
        list.rows.front().selected = true;
        list.current = 1;
    }
    list.msg = missing > 0 ? "Missing " + std::to_string(missing) +
                                 " pipes.  Check that pipe type is valid, build information correct."
                           : std::string();
}

void SortPageList(PipePageList& list, int column) {
    if (column != 1 && column != 2) return;
    if (list.sortColumn == column) list.descending = !list.descending;
    else {
        list.sortColumn = column;
        list.descending = false;
    }
    const std::int32_t currentRow = list.current > 0 ? list.rows[static_cast<std::size_t>(list.current - 1)].sheetRow : 0;
    const auto field = [column](const PipePageRow& r) -> const std::string& { return column == 1 ? r.text : r.key; };
    const bool descending = list.descending;
    std::stable_sort(list.rows.begin(), list.rows.end(), [&](const PipePageRow& a, const PipePageRow& b) {
        const int c = CompareNoCase(field(a), field(b));
        return descending ? c > 0 : c < 0;
    });
    list.current = 0;
    for (std::size_t i = 0; i < list.rows.size(); ++i)
        if (list.rows[i].sheetRow == currentRow) list.current = static_cast<std::int32_t>(i + 1);
}

std::string SelectedPagesText(const PipePageList& list) {
    std::string text;
    for (std::size_t i = 0; i < list.rows.size(); ++i)
        if (list.rows[i].selected) text += (text.empty() ? "" : ",") + std::to_string(i + 1);
    return text;
}

}  // namespace fluvanta::reports
