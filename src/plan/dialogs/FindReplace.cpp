#include "plan/dialogs/FindReplace.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "network/calc/CalcCells.h"
#include "plan/worksheet/WorksheetEditHub.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

// ---- the dialog -----------------------------------------------------------------------

void FindReplaceDialog::load() { firstReplaceClick_ = true; }

void FindReplaceDialog::activate() {
    if (!FindBox.empty()) okEnabled = replaceButtonEnabled = true;
    changed();
}

void FindReplaceDialog::setFindText(const std::string& text) {
    FindBox = text;
    okEnabled = replaceButtonEnabled = !text.empty();
    changed();
}

void FindReplaceDialog::request(Request r) {
    if (onRequest) onRequest(r);
}

void FindReplaceDialog::clickFind() {
    if (okEnabled) request(Request::Find);
}

void FindReplaceDialog::clickReplace() {
    if (firstReplaceClick_) {
        // The first click only shows the replace controls.
        firstReplaceClick_ = false;
        replaceCaption = "Replace";
        replaceAllVisible = replaceAllEnabled = true;
        replaceVisible = true;
        changed();
        return;
    }
    if (!FindBox.empty()) request(Request::Replace);
}

void FindReplaceDialog::clickReplaceAll() {
    if (!FindBox.empty()) request(Request::ReplaceAll);
}

void FindReplaceDialog::clickCancel() {
    setVisible(false);
    request(Request::Cancel);
}

// ---- the driver -----------------------------------------------------------------------

FindReplaceDriver::FindReplaceDriver(Grid& grid, WorksheetEditHub& hub, FindReplaceDialog& dialog)
    : grid_(grid), hub_(hub), dialog_(dialog) {
    savedRow_ = grid_.pointers().row;
    savedCol_ = grid_.pointers().col;
    rowPointer_ = savedRow_;
}

std::string FindReplaceDriver::searchText() const { return Trim(dialog_.FindBox); }

FindReplaceDriver::Search FindReplaceDriver::search() const {
    Search s;
    s.text = searchText();
    s.upper = UCase(s.text);
    s.matchCase = dialog_.MatchCase;
    s.wholeCell = dialog_.MatchWholeWord;
    return s;
}

bool FindReplaceDriver::Search::matches(std::string_view cell) const {
    if (text.empty()) return false;
    if (!mayMatch(cell)) return false;
    if (matchCase) return wholeCell ? cell == text : cell.find(text) != std::string_view::npos;
    if (wholeCell) return EqualsNoCase(cell, text);
    return UCase(cell).find(upper) != std::string::npos;
}

bool FindReplaceDriver::matches(const std::string& cell) const { return search().matches(cell); }

std::string FindReplaceDriver::replaced(const std::string& cell) const { return replaced(search(), cell); }

std::string FindReplaceDriver::replaced(const Search& s, std::string_view cell) const {
    if (!s.matches(cell)) return std::string(cell);
    // The text found is the text replaced: the same search text, the same
    // case rule (a whole-cell match is the whole cell).
    if (s.wholeCell) return dialog_.ReplaceBox;
    return Replace(cell, s.text, dialog_.ReplaceBox, 1, -1, s.matchCase ? CompareMethod::Binary : CompareMethod::Text);
}

void FindReplaceDriver::select(std::int32_t col, std::int32_t row) {
    const int sheet = grid_.activeSheet();
    grid_.pointers().col = col;
    grid_.pointers().row = row;
    grid_.clearSelection(sheet);
    grid_.setActiveCell(col, row);
}

bool FindReplaceDriver::replaceIn(const Search& s, std::int32_t col, std::int32_t row) {
    const int sheet = grid_.activeSheet();
    const CellView text = grid_.text(sheet, col, row);
    const std::string now = replaced(s, text);
    if (now == text) return true;
    return hub_.commitEdit(sheet, col, row, now);
}

bool FindReplaceDriver::searchAllColumns() {
    const int sheet = grid_.activeSheet();
    const std::int32_t lastRow = grid_.dataRowCnt(sheet);
    const std::int32_t lastCol = grid_.maxCols(sheet);
    const std::int32_t startRow = grid_.activeRow(), startCol = grid_.activeCol();
    const Search s = search();
    // The rest of the sheet from the cell after the active one, then once
    // more from row 1.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::int32_t r = pass == 0 ? startRow : 1; r <= lastRow; ++r)
            for (std::int32_t c = (pass == 0 && r == startRow) ? startCol + 1 : 1; c <= lastCol; ++c)
                if (s.matches(grid_.text(sheet, c, r))) {
                    select(c, r);
                    return true;
                }
    }
    return false;
}

bool FindReplaceDriver::searchCurrentColumn() {
    const int sheet = grid_.activeSheet();
    const std::int32_t col = grid_.activeCol();
    const std::int32_t last = grid_.maxRows(sheet);
    const Search s = search();
    for (std::int32_t r = rowPointer_ + 1; r <= last; ++r)
        if (s.matches(grid_.text(sheet, col, r))) {
            rowPointer_ = r;
            select(col, r);
            return true;
        }
    for (std::int32_t r = 1; r < rowPointer_ && r <= last; ++r)
        if (s.matches(grid_.text(sheet, col, r))) {
            rowPointer_ = r;
            select(col, r);
            return true;
        }
    return false;
}

void FindReplaceDriver::find() {
    if (finished_) return;
    if (dialog_.ThisCol) {
        if (searchCurrentColumn()) return;
        ui().msgBox("Unable to find a match", vbOKOnly + vbInformation);
        finish();
        return;
    }
    if (!searchAllColumns()) ui().msgBox("Unable to find a match.", vbOKOnly + vbInformation);
}

void FindReplaceDriver::replace() {
    if (finished_) return;
    const int sheet = grid_.activeSheet();
    const std::int32_t col = grid_.activeCol(), row = grid_.activeRow();
    const Search s = search();
    if (s.matches(grid_.text(sheet, col, row))) replaceIn(s, col, row);
    find();
}

void FindReplaceDriver::replaceAll() {
    if (finished_) return;
    const int sheet = grid_.activeSheet();
    // Every matching cell once, in reading order; the edits are recalculated
    // together when the last is made.
    std::vector<std::pair<std::int32_t, std::int32_t>> cells;
    const Search s = search();
    if (dialog_.ThisCol) {
        const std::int32_t col = grid_.activeCol(), last = grid_.maxRows(sheet);
        for (std::int32_t r = 1; r <= last; ++r)
            if (s.matches(grid_.text(sheet, col, r))) cells.emplace_back(col, r);
    } else {
        const std::int32_t lastRow = grid_.dataRowCnt(sheet), lastCol = grid_.maxCols(sheet);
        for (std::int32_t r = 1; r <= lastRow; ++r) {
            // The row's texts as far as its last written column: the empty
            // cells beyond match no search text.
            const std::span<const StoredText> row = grid_.rowTexts(sheet, r);
            const auto last = std::min<std::int64_t>(lastCol, static_cast<std::int64_t>(row.size()) - 1);
            for (std::int32_t c = 1; c <= last; ++c) {
                const CellView cell = row[static_cast<std::size_t>(c)].view();
                if (s.mayMatch(cell) && s.matches(cell)) cells.emplace_back(c, r);
            }
        }
    }
    int refused = 0;
    {
        // The worksheet's views hear of the cells changed once, when the
        // last edit is recalculated, not once for every cell written.
        calc::RedrawPause pause(grid_);
        WorksheetEditHub::Batch batch(hub_);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // The next cell's row brought nearer while this one is edited.
            if (i + 1 < cells.size() && cells[i + 1].second != cells[i].second)
                grid_.prefetchRow(sheet, cells[i + 1].second);
            if (!replaceIn(s, cells[i].first, cells[i].second)) ++refused;
        }
    }
    if (!cells.empty()) {
        select(cells.back().first, cells.back().second);
        if (dialog_.ThisCol) rowPointer_ = cells.back().second;
    }
    std::string message = "Replace All completed.";
    if (refused > 0)
        message += "\r\n" + std::to_string(refused) +
                   (refused == 1 ? " cell that cannot be edited was" : " cells that cannot be edited were") +
                   " left as it stood.";
    ui().msgBox(message, vbOKOnly + vbInformation);
    if (dialog_.ThisCol) finish();
}

void FindReplaceDriver::finish() {
    if (finished_) return;
    finished_ = true;
    dialog_.setVisible(false);
    grid_.pointers().row = savedRow_;
    grid_.pointers().col = savedCol_;
    if (onFinished) onFinished();
}

}  // namespace fluvanta
