#include "plan/dialogs/ColumnDialogs.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/window/MainWindowState.h"
#include "common/document/DocumentState.h"
#include "common/window/MainMenus.h"
#include "common/DialogResult.h"
#include "common/ErrorHandler.h"
#include "network/calc/CalcCells.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/UserColumns.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/dialogs/NetworkDialogHost.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using grid::kHeaderRow1;
using grid::kHeaderRow2;

namespace {

constexpr int kNCColumnDialogs = kNodeCompSheet, kPC = kPipeCompSheet;
constexpr int kEdit = 1;  // the editor's one sheet
constexpr const char* kLineBreak = "\r\n";

bool HasSeparator(std::string_view title) {
    return title.find(',') != std::string_view::npos || title.find(';') != std::string_view::npos;
}

bool IsNumberTitle(std::string_view title) { return IsNumeric(Trim(title)); }

}  // namespace

// ---- Pvx_AddColumn ---------------------------------------------------------------------

void AddColumnDialog::load() {
    opt = -1;
    Label2.clear();
    text1Visible = false;
    firstActivation_ = true;
    gDialogOK = false;
}

void AddColumnDialog::activate() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    if (!theVal.empty()) {
        clickOpt(theOpt);
        Text1 = theVal;
    }
    changed();
}

void AddColumnDialog::clickOpt(int index) {
    if (index != kLengths && index != kQuantities) return;
    opt = index;
    Label2 = index == kLengths ? "Please enter what you want the header to read as:"
                               : "Please enter the length of pipe to use as the header:";
    text1Visible = true;
    changed();
}

void AddColumnDialog::clickOK() {
    focusText1 = false;
    if (Text1.empty()) {
        focusText1 = text1Visible;
        changed();
        return;
    }
    if (opt == kQuantities && !IsNumberTitle(Text1)) {
        focusText1 = true;
        ui().msgBox("You selected numeric for this field.  You must enter a numeric-only header (example: 2.5)",
                    vbOKOnly + vbExclamation);
        changed();
        return;
    }
    if (HasSeparator(Text1)) {
        focusText1 = true;
        ui().msgBox(kTitleSeparatorRefusal, vbOKOnly + vbExclamation);
        changed();
        return;
    }
    gDialogOK = true;
    setVisible(false);
}

void AddColumnDialog::clickCancel() {
    gDialogOK = false;
    setVisible(false);
}

// ---- Pvx_ColumnEditor ------------------------------------------------------------------

void ColumnEditorDialog::load() {
    gDialogOK = false;
    fpEdit.setColHeaderRows(kEdit, 1);
}

void ColumnEditorDialog::activate() {
    delEnabled = highCol != lowCol;
    const std::int32_t c = selectedCol();
    if (c < lowCol || c > highCol) selectCol(lowCol);
    changed();
}

void ColumnEditorDialog::selectCol(std::int32_t col) {
    fpEdit.setActiveCell(kEdit, col, 1);
    fpEdit.setSelection(kEdit, CellRange::column(col));
}

void ColumnEditorDialog::clickHeader(std::int32_t col) {
    if (col < lowCol || col > highCol) return;
    selectCol(col);
    changed();
}

void ColumnEditorDialog::clickAdd() {
    AddColumnDialog add;
    add.load();
    gDialogOK = false;
    networkDialogs().showAddColumn(add);
    if (!gDialogOK) return;
    gDialogOK = false;
    const std::int32_t n = fpEdit.maxCols(kEdit);
    const std::int32_t col = highCol + 1;
    fpEdit.setMaxCols(kEdit, n + 1);
    fpEdit.insertCols(kEdit, col, 1);
    fpEdit.setColHidden(kEdit, col, false);
    fpEdit.setText(kEdit, col, kHeaderRow1, add.Text1);
    const std::int32_t rows = fpEdit.maxRows(kEdit);
    if (rows >= 1) {
        const CellRange cells = CellRange::block(col, 1, col, rows);
        fpEdit.setCellType(kEdit, cells, CellType::Number);
        fpEdit.setHAlign(kEdit, cells, HAlign::Right);
        fpEdit.setDecimals(kEdit, cells, add.opt == AddColumnDialog::kQuantities ? 0 : 3);
    }
    ++highCol;
    delEnabled = highCol != lowCol;
    changed();
}

void ColumnEditorDialog::clickDelete() {
    const std::int32_t col = selectedCol();
    if (col < lowCol || col > highCol || highCol == lowCol) return;
    const std::string title = fpEdit.text(kEdit, col, kHeaderRow1);
    if (ui().msgBox("Do you wish to delete column '" + title + "' (and all data contained within it)?",
                    vbYesNo + vbQuestion) == vbYes) {
        fpEdit.deleteCols(kEdit, col, 1);
        --highCol;
        fpEdit.setMaxCols(kEdit, fpEdit.maxCols(kEdit) - 1);
        selectCol(lowCol);
        delEnabled = highCol != lowCol;
    }
    changed();
}

void ColumnEditorDialog::clickRename() {
    const std::int32_t col = selectedCol();
    if (col < lowCol || col > highCol) return;
    const std::string old = fpEdit.text(kEdit, col, kHeaderRow1);
    AddColumnDialog add;
    add.load();
    add.theOpt = fpEdit.decimals(kEdit, col, 1) == 0 ? AddColumnDialog::kQuantities : AddColumnDialog::kLengths;
    add.theVal = old;
    gDialogOK = false;
    networkDialogs().showAddColumn(add);
    if (!gDialogOK) return;
    gDialogOK = false;
    // A quantity column keeps a number title and a length column a text one:
    // the column's data would not fit the other kind.
    if (IsNumberTitle(old) == IsNumberTitle(add.Text1)) {
        fpEdit.setText(kEdit, col, kHeaderRow1, add.Text1);
    } else {
        ui().msgBox("Based on the name pattern, it was determined the column data would not match, so no changes "
                    "were made.",
                    vbOKOnly + vbInformation);
    }
    changed();
}

void ColumnEditorDialog::swapWith(std::int32_t neighbour) {
    const std::int32_t col = selectedCol();
    const bool redraw = fpEdit.reDraw();
    fpEdit.setReDraw(false);
    // The column moves to the other side of its neighbour.
    fpEdit.moveCols(kEdit, col, 1, neighbour < col ? neighbour : neighbour + 1);
    fpEdit.setReDraw(redraw);
    selectCol(neighbour);
    changed();
}

void ColumnEditorDialog::clickLeft() {
    const std::int32_t col = selectedCol();
    if (col <= lowCol || col > highCol) return;
    swapWith(col - 1);
}

void ColumnEditorDialog::clickRight() {
    const std::int32_t col = selectedCol();
    if (col >= highCol || col < lowCol) return;
    swapWith(col + 1);
}

void ColumnEditorDialog::clickOK() {
    gDialogOK = true;
    setVisible(false);
}

void ColumnEditorDialog::clickCancel() {
    gDialogOK = false;
    setVisible(false);
}

// ---- EditComponentsColumn ---------------------------------------------------------------

namespace {

struct Group {
    std::string_view caption;
    const ColumnList* cols;
};

std::optional<Group> NodeCompGroupOf(std::int32_t col) {
    for (Group g : {Group{kCaptionChamberRings, &gColsNodeCompChamberRings}, Group{kCaptionLandings, &gColsNodeCompLandings},
                    Group{kCaptionShaftRings, &gColsNodeCompShaftRings}, Group{kCaptionOthers, &gColsNodeCompOthers},
                    Group{kCaptionCustom, &gColsNodeCompCustom}})
        if (!g.cols->empty() && col >= g.cols->front() && col <= g.cols->back()) return g;
    return std::nullopt;
}

bool DeleteQuestion(std::string_view group, std::size_t columns) {
    if (columns <= 1) {
        ui().msgBox("Cannot delete this column - a minimum of 1 column is required in this section.",
                    vbOKOnly + vbExclamation, "Delete Column");
        return false;
    }
    return ui().msgBox("You are about to delete a column from '" + std::string(group) + "'." + kLineBreak +
                           "Column data will be permanently deleted.  Do you still wish to proceed?",
                       vbOKCancel + vbQuestion, "Delete Components Column") == vbOK;
}

void AddRefused(const std::string& reason) {
    ui().msgBox("Failed column add.  Reason: " + reason, vbOKOnly + vbCritical, "Error Column Add");
}

void MakeCurrent(Grid& g, int sheet) {
    g.setActiveSheet(sheet);
    g.pointers().sheet = sheet;
}

// Each statement of weight is a step of `trap`: a run-time error asks the
// program's error handler, which may run the step again, pass over it, or
// end the command where it stands.
void NodeCompColumn(Grid& g, ErrorTrap& trap, int index, std::int32_t col) {
    const auto group = NodeCompGroupOf(col);
    if (!group) return;
    const std::string name(group->caption);
    const bool sized = group->caption != kCaptionOthers && group->caption != kCaptionCustom;
    if (index == gMnuGridAddColumn) {
        const std::string prompt =
            sized ? "You are about to add a new column to '" + name + "'." + kLineBreak + kLineBreak +
                        "Please provide a new column title. " + kLineBreak + "   * the title must be numeric" +
                        kLineBreak + "   * all titles for this section will be reordered in ascending size"
                  : "You are about to add a new column to '" + name + "'." + kLineBreak + kLineBreak +
                        "Please provide a new column title." + kLineBreak +
                        "   * values for this column will be of format " + gNumberFormat;
        std::string answer;
        trap.step([&] { answer = ui().inputBox(prompt, "Add Components Column"); });
        if (!answer.empty()) {
            if (sized && !IsNumeric(Trim(answer))) {
                trap.step([&] {
                    ui().msgBox("Failed column add - value is not numeric.", vbOKOnly + vbCritical, "Error Column Add");
                });
            } else {
                std::string reason;
                bool added = false;
                trap.step([&] {
                    reason = AddNodeCompColumn(g, group->caption, answer);
                    added = reason.empty();
                });
                if (added) gNetworkModified = true;
                if (!reason.empty()) trap.step([&] { AddRefused(reason); });
            }
        }
    } else if (index == gMnuGridDeleteColumn) {
        bool proceed = false;
        trap.step([&] { proceed = DeleteQuestion(group->caption, group->cols->size()); });
        if (!proceed) return;
        trap.step([&] {
            DeleteNodeCompColumn(g, group->caption, col);
            gNetworkModified = true;
        });
        trap.step([&] { RecalcSheet(g, kNCColumnDialogs); });
    } else if (index == gMnuGridRenameColumn) {
        if (gColsNodeCompOthers.empty() || col < gColsNodeCompOthers.front()) return;
        std::string old, answer;
        trap.step([&] { old = g.text(kNCColumnDialogs, col, kHeaderRow2); });
        trap.step([&] {
            answer = ui().inputBox("You are about to change column '" + old + "' in " + name + "." + kLineBreak +
                                       kLineBreak + "Please provide a new column title." + kLineBreak +
                                       "   * values for this column will be of format " + gNumberFormat,
                                   "Rename Components Column");
        });
        if (!answer.empty()) {
            trap.step([&] {
                g.setText(kNCColumnDialogs, col, kHeaderRow2, answer);
                gNetworkModified = true;
            });
            trap.step([&] { g.setColWidth(kNCColumnDialogs, col, g.maxTextColWidth(kNCColumnDialogs, col)); });
        }
    } else {
        return;
    }
    trap.step([&] { MakeCurrent(g, kNCColumnDialogs); });
}

// Runs the column editor over a copy of the Pipe Components sheet; on OK the
// sheet is rebuilt from it in one step and keeps its values as the editor
// left them (no recalculation).
void PipeCompItemColumns(Grid& g, ErrorTrap& trap) {
    if (gColsPipeCompItems.empty()) return;
    ColumnEditorDialog d;
    trap.step([&] {
        d.load();
        const std::int32_t cols = g.maxCols(kPC);
        const std::int32_t rows = std::max<std::int32_t>(1, g.maxRows(kPC));
        d.fpEdit.setMaxCols(kEdit, cols);
        d.fpEdit.setMaxRows(kEdit, rows);
        const auto fixed = [](std::int32_t c) {
            return c == gColPipeCompDownUp || c == gColPipeCompGuidRef || c == gColPipeCompType ||
                   c == gColPipeCompMakeUp;
        };
        for (std::int32_t c = 1; c <= cols; ++c) {
            d.fpEdit.setText(kEdit, c, kHeaderRow1, g.text(kPC, c, fixed(c) ? kHeaderRow1 : kHeaderRow2));
            for (std::int32_t r = 1; r <= rows; ++r) {
                const CellRange cell = CellRange::cell(c, r);
                d.fpEdit.setText(kEdit, c, r, g.text(kPC, c, r));
                d.fpEdit.setCellType(kEdit, cell, g.cellType(kPC, c, r));
                d.fpEdit.setDecimals(kEdit, cell, g.decimals(kPC, c, r));
                d.fpEdit.setHAlign(kEdit, cell, g.hAlign(kPC, c, r));
            }
            d.fpEdit.setColWidth(kEdit, c, g.colWidth(kPC, c));
            const bool item = c >= gColsPipeCompItems.front() && c <= gColsPipeCompItems.back();
            d.fpEdit.setColHidden(kEdit, c, !item);
        }
        d.lowCol = gColsPipeCompItems.front();
        d.highCol = gColsPipeCompItems.back();
    });
    gDialogOK = false;
    trap.step([&] { networkDialogs().showColumnEditor(d); });
    if (!gDialogOK || trap.left()) return;
    gDialogOK = false;
    // The title list of the new sheet, then its rows, and the sheet built
    // from both at once.
    std::string titles = "[]=";
    std::vector<std::vector<std::string>> data;
    bool built = false;
    trap.step([&] {
        titles = "[]=";
        data.clear();
        const std::int32_t n = d.fpEdit.maxCols(kEdit);
        for (std::int32_t c = 1; c <= n; ++c) {
            const std::string title = d.fpEdit.text(kEdit, c, kHeaderRow1);
            const bool item = c >= d.lowCol && c <= d.highCol;
            const int code = item ? (d.fpEdit.decimals(kEdit, c, 1) == 3 ? 3 : 0) : -1;
            titles += title + ";" + std::to_string(code) + ",";
        }
        const std::int32_t editRows = d.fpEdit.dataRowCnt(kEdit);
        for (std::int32_t r = 1; r <= editRows; ++r) {
            std::vector<std::string> row;
            for (std::int32_t c = 1; c <= n; ++c) row.push_back(d.fpEdit.text(kEdit, c, r));
            data.push_back(std::move(row));
        }
        built = true;
    });
    if (!built) return;  // no half-made title list over the sheet
    trap.step([&] {
        calc::RedrawPause pause(g);
        LoadPipeCompTitles(g, titles, data);
        gNetworkModified = true;
    });
}

void PipeCompColumn(Grid& g, ErrorTrap& trap, int index, std::int32_t col) {
    if (col == gColPipeCompDownUp || col == gColPipeCompType || col == gColPipeCompMakeUp) return;
    const bool other = col > gColPipeCompMakeUp && col <= g.maxCols(kPC);
    if (other) {
        if (index == gMnuGridAddColumn) {
            std::string answer;
            trap.step([&] {
                answer = ui().inputBox("You are about to add a new column to '" + std::string(kCaptionOthers) + "'." +
                                           kLineBreak + kLineBreak + "Please provide a new column title.",
                                       "Add Components Column");
            });
            if (!answer.empty()) {
                if (HasSeparator(answer)) {
                    trap.step([&] { AddRefused(kTitleSeparatorRefusal); });
                } else {
                    trap.step([&] {
                        AddPipeCompColumn(g, kCaptionOthers, answer);
                        gNetworkModified = true;
                    });
                    trap.step([&] { RecalcSheet(g, kPC); });
                }
            }
        } else if (index == gMnuGridDeleteColumn) {
            bool proceed = false;
            trap.step([&] { proceed = DeleteQuestion(kCaptionOthers, gColsPipeCompOthers.size()); });
            if (!proceed) return;
            trap.step([&] {
                DeletePipeCompColumn(g, kCaptionOthers, col);
                gNetworkModified = true;
            });
            trap.step([&] { RecalcSheet(g, kPC); });
        } else {
            return;  // the Others columns of this sheet are not renamed
        }
    } else if (index == gMnuGridAddColumn || index == gMnuGridDeleteColumn) {
        PipeCompItemColumns(g, trap);
    } else {
        return;
    }
    trap.step([&] { MakeCurrent(g, kPC); });
}

}  // namespace

void EditComponentsColumn(MainWindowState& window, int popupIndex) {
    Grid& g = window.fpS();
    const int sheet = g.activeSheet();
    const std::int32_t col = g.activeCol();
    // The grid's drawing comes back on whatever the handler answers: a
    // sheet left undrawn would look empty to the designer.
    ErrorTrap trap([&g](const RuntimeError& e) {
        g.setReDraw(true);
        return HandleError(e, "grid column selected");
    });
    if (sheet == kNCColumnDialogs)
        NodeCompColumn(g, trap, popupIndex, col);
    else if (sheet == kPC)
        PipeCompColumn(g, trap, popupIndex, col);
}

}  // namespace fluvanta
