// The File, Edit and Help menus of the library editor.
#include "common/TextHelpers.h"
#include "network/library/DefinitionEditor.h"
#include "network/library/LibrarySheets.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"
#include "network/library/LibraryPaths.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {
constexpr std::string_view kCrLfDefinitionEditorMenus = "\r\n";
}

void DefinitionEditor::Mnu_File_Click(int index) {
    switch (index) {
        case libmenu::New: {
            const int sheet = drainGrid.activeSheet();
            if (drainGrid.dataRowCnt(sheet) == 0 || ui().msgBox("Clear data?", vbYesNo, "Fluvanta") == vbYes)
                ClearLibrary();
            if (focusGrid) focusGrid();
            break;
        }
        case libmenu::Open: {
            std::string path;
            OpenLibraryFile(path);
            if (focusGrid) focusGrid();
            break;
        }
        case libmenu::Save:
            if (CheckLibraryData()) {
                std::string path = currentFile_;
                SaveLibraryAs(path);
            }
            break;
        case libmenu::SaveAs:
            if (CheckLibraryData()) {
                std::string path;
                SaveLibraryAs(path);
            }
            break;
        default:
            break;
    }
}

void DefinitionEditor::Mnu_Edit_Click(int index) {
    const int sheet = drainGrid.activeSheet();
    const std::int32_t activeCol = drainGrid.activeCol(), activeRow = drainGrid.activeRow();
    BusyCursor busy;
    const CellRange sel = drainGrid.selection(sheet).normalised();
    auto firstRow = [&] { return sel.allRows() ? 1 : sel.row; };
    auto lastRow = [&] { return sel.allRows() ? drainGrid.maxRows(sheet) : sel.row2; };

    switch (index) {
        case libmenu::Clear: {
            drainGrid.clearRange(sheet, sel, false);
            // Cleared combo cells get their lists back.
            if (sel.allCols() || sel.col > 8 || sel.col2 > 8) SetComboLists(drainGrid, firstRow(), lastRow(), 0);
            break;
        }
        case libmenu::Copy:
            setClipboard(drainGrid.copyText(sheet, sel));
            break;
        case libmenu::Paste: {
            pasteClipboard();
            if (IsLibraryColourColumn(sheet, activeCol)) {
                const std::string text = clipboard();
                const std::string_view lineBreak = text.find("\r\n") != std::string::npos ? "\r\n"
                                                   : text.find('\r') != std::string::npos ? "\r"
                                                                                          : "\n";
                std::string first;
                if (CountOccurrences(text, lineBreak) >= 1) first = text.substr(0, text.find(lineBreak));
                else first = text;
                first = first.substr(0, first.find('\t'));
                if (!first.empty()) {
                    std::optional<std::int32_t> colour;
                    try {
                        if (IsNumeric(first)) colour = CLng(CDbl(first));
                    } catch (const RuntimeError&) {
                    }
                    if (colour) {
                        drainGrid.setText(sheet, activeCol, activeRow, first);
                        drainGrid.setBackColor(sheet, CellRange::cell(activeCol, activeRow), *colour);
                        drainGrid.setForeColor(sheet, CellRange::cell(activeCol, activeRow), *colour);
                    } else {
                        SetColourCell(drainGrid, sheet, activeCol, activeRow, 1);
                    }
                }
            }
            drainGrid.setReDraw(false);
            for (std::int32_t r = 1; r <= drainGrid.dataRowCnt(sheet); ++r) recolourAndFormatRow(sheet, r);
            drainGrid.setReDraw(true);
            break;
        }
        case libmenu::FillDown: {
            if (!drainGrid.isBlockSelected(sheet)) break;
            const std::int32_t c = sel.allCols() ? 1 : sel.col;
            const std::int32_t r1 = firstRow(), r2 = lastRow();
            const std::string value = drainGrid.text(sheet, c, r1);
            drainGrid.setReDraw(false);
            for (std::int32_t r = r1 + 1; r <= r2; ++r) {
                drainGrid.setText(sheet, c, r, value);
                recolourAndFormatRow(sheet, r);
            }
            drainGrid.setReDraw(true);
            break;
        }
        case libmenu::AddRow: {
            const std::int32_t rows = drainGrid.maxRows(sheet) + 1;
            drainGrid.setMaxRows(sheet, rows);
            InitNewRow(drainGrid, sheet, rows);
            break;
        }
        case libmenu::DeleteRow: {
            // With whole columns selected only the active row goes.
            std::int32_t r1 = sel.allRows() ? activeRow : sel.row;
            std::int32_t n = sel.allRows() ? 1 : sel.row2 - sel.row + 1;
            if (n < 1) n = 1;
            if (r1 < 1 || r1 > drainGrid.maxRows(sheet)) break;
            n = std::min(n, drainGrid.maxRows(sheet) - r1 + 1);
            drainGrid.setReDraw(false);
            drainGrid.deleteRows(sheet, r1, n);
            drainGrid.setMaxRows(sheet, drainGrid.maxRows(sheet) - n);
            drainGrid.setReDraw(true);
            break;
        }
        case libmenu::AddColumn: {
            busy.release();
            const std::string title = ui().inputBox("Please provide a new column title.", "Add Pipe Column", "");
            if (title.empty()) break;
            const std::int32_t cols = drainGrid.maxCols(sheet) + 1;
            drainGrid.setMaxCols(sheet, cols);
            drainGrid.setText(sheet, cols, grid::kTitleRow, title);
            break;
        }
        case libmenu::DeleteColumn: {
            busy.release();
            const std::string heading = drainGrid.text(sheet, activeCol, grid::kTitleRow);
            if (activeCol > colPipeNotes) {
                const std::string q = "You are about to delete this column '" + heading + "'." + std::string(kCrLfDefinitionEditorMenus) +
                                      "Column data will be permanently deleted.  Do you still wish to proceed?";
                if (ui().msgBox(q, vbOKCancel + vbQuestion, "Delete Pipe Column") == vbOK) {
                    drainGrid.deleteCols(sheet, activeCol, 1);
                    drainGrid.setMaxCols(sheet, drainGrid.maxCols(sheet) - 1);
                }
            } else {
                ui().msgBox("Cannot delete this column '" + heading + "'.", vbExclamation + vbOKOnly,
                            "Delete Pipe Column");
            }
            break;
        }
        case libmenu::RenameColumn: {
            busy.release();
            if (activeCol > colPipeNotes) {
                const std::string heading = drainGrid.text(sheet, activeCol, grid::kTitleRow);
                const std::string title =
                    ui().inputBox("You are about to rename existing column (" + heading + ")." + std::string(kCrLfDefinitionEditorMenus) +
                                      "New column title: ",
                                  "Rename Pipe Column", "");
                if (!title.empty()) drainGrid.setText(sheet, activeCol, grid::kTitleRow, title);
            } else {
                ui().msgBox("Cannot rename this column.", vbExclamation + vbOKOnly, "Rename Pipe Column");
            }
            break;
        }
        case libmenu::FreezeColumn:
            drainGrid.setColsFrozen(sheet, activeCol);
            menus.freezeChecked = true;
            notifyMenus();
            break;
        case libmenu::UnfreezeColumn:
            drainGrid.setColsFrozen(sheet, 0);
            menus.freezeChecked = false;
            notifyMenus();
            break;
        default:
            break;
    }
    drainGrid.setActiveSheet(sheet);
    drainGrid.pointers().sheet = sheet;
    drainGrid.setActiveCell(sheet, activeCol, activeRow);
}

void DefinitionEditor::Mnu_Help_Click(int index) {
    if (index >= libmenu::NodeHelp && index <= libmenu::PipeHelp) {
        if (showHelpPicture) showHelpPicture(kLibraryHelpPictures[index - 1]);
        return;
    }
    if (index != libmenu::About) return;
    std::string text;
    if (currentFile_.empty()) {
        text = "Node and Pipe Library: no library file has been opened or saved in this window.";
    } else {
        TextLines lines;
        try {
            lines = ReadTextLines(LibraryWorkingPath(currentFile_, projectFolder));
        } catch (const RuntimeError&) {
        }
        if (!lines.existed) text = "Node and Pipe Library: the file '" + currentFile_ + "' cannot be read.";
        else text = "Node and Pipe Library " + (lines.lines.empty() ? std::string() : lines.lines.front());
    }
    ui().msgBox(text, vbOKOnly, "About Library");
}

}  // namespace fluvanta
