#include "reports/pipedetails/PipePageList.h"

#include <algorithm>

#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "reports/framework/ExclusionLists.h"

namespace fluvanta::reports {

std::string PageText(std::int32_t page) {
    std::string digits = std::to_string(page);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return digits;
}

namespace {

// The loader's own question box; the answer as the error trap takes it.
int AskAfterPipeRowError(const RuntimeError& e, std::int32_t row) {
    MessageBoxRequest box;
    box.prompt = "Error loading pipe(s) information.\r\nPipe tab row " + std::to_string(row) + "\r\n" + e.description();
    box.title = "Error loading report";
    box.buttons = MsgButtons::AbortRetryIgnore;
    box.icon = MsgIcon::Exclamation;
    box.defaultButton = 3;
    switch (ui().messageBox(box)) {
        case vbRetry: return 0;
        case vbIgnore: return 1;
        default: return 2;
    }
}

}  // namespace

void LoadPipePages(const Grid& grid, const std::string& exclPipeTypes, PipePageList& list,
                   const std::function<void(std::int32_t row)>& checkRow) {
    list.rows.clear();
    list.current = 0;
    list.longestKey = 0;
    const int s = kPipesSheet;
    const std::int32_t rows = grid.maxRows(s);
    std::int32_t page = 0;
    std::int32_t r = 1;
    ErrorTrap trap([&r](const RuntimeError& e) { return AskAfterPipeRowError(e, r); });
    for (; r <= rows; ++r) {
        const bool going = trap.step([&] {
            if (checkRow) checkRow(r);
            const CellView down = grid.text(s, gColPipeDownId, r);
            const CellView up = grid.text(s, gColPipeUpId, r);
            if (down.empty() && up.empty()) return;
            const std::string key = down + "~" + up;
            list.longestKey = std::max(list.longestKey, key.size());
            const CellView type = grid.text(s, gColPipeType, r);
            if (!exclPipeTypes.empty() &&
                ListHoldsName(exclPipeTypes, type.empty() ? std::string_view(kBlankClass) : std::string_view(type)))
                return;
            ++page;
            list.rows.push_back(
                {PageText(page), key, grid.text(s, gColPipeGuid, r), grid.text(s, gColPipeConnectsTo, r), r, false});
        });
        if (!going) break;
    }
    if (!trap.left() && !list.rows.empty()) {
        list.rows.front().selected = true;
        list.current = 1;
    }
    // Every data row without a page is missing: excluded pipes too.
    const std::int64_t missing = static_cast<std::int64_t>(grid.dataRowCnt(s)) - static_cast<std::int64_t>(list.rows.size());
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
    // Page texts are digits of at least four places: a longer one is a later
    // page ("10000" after "9999"), so they order by length before text.
    const auto compare = [column](const PipePageRow& a, const PipePageRow& b) {
        if (column == 1 && a.text.size() != b.text.size()) return a.text.size() < b.text.size() ? -1 : 1;
        return column == 1 ? CompareNoCase(a.text, b.text) : CompareNoCase(a.key, b.key);
    };
    const bool descending = list.descending;
    std::stable_sort(list.rows.begin(), list.rows.end(), [&](const PipePageRow& a, const PipePageRow& b) {
        const int c = compare(a, b);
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
