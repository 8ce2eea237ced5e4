#pragma once
// What the grid report window does for a surface water design sheet, apart
// from its controls: the IDF table it imports and looks the rainfall up in,
// the impermeability model, the pipe size list and the check of a typed
// size, the peak flow marks, Pipe Sizes, Apply Pipe Changes, the Edit items
// and "Save as...".
//
// One of these lives with each design sheet window; its IDF table, file
// name and areas belong to that sheet alone.
//
// Saving writes a copy of the sheet: the header the sheet was built with,
// row 6 naming the rainfall source, rows from 9 with the values shown (no
// formulas), white cells with their text colours (a red size stays red),
// the hidden GUID column left out, and the footer two rows below the last
// row. The sheet on screen is not changed by a save.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/series/PipeSizeChanges.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

class DesignSheetWindow {
public:
    // The sheet `volGrid` of the window and the worksheets.
    DesignSheetWindow(Grid& volGrid, Grid* masterGrid);
    ~DesignSheetWindow();

    Grid& volGrid() { return vol_; }
    Grid* masterGrid = nullptr;
    std::string idfFile;
    Grid& fpImported() { return *imported_; }
    std::string pipeSizeList;
    std::string textBeforeEdit;
    std::int32_t rightClickCol = 0, rightClickRow = 0;

    // File menu.
    bool SaveAs();
    // Also PreloadIDF: the workbook column import (the main window's
    // importWorkbookColumns) with the fields "Time of Concentration" and
    // "Rainfall" into fpImported, then the rainfall looked up.
    void ImportIdfTable();
    void LoadImpermeabilityModel();
    void ApplyPipeChanges();
    // Pipe Sizes: the available sizes, ascending, laid out in columns.
    std::string PipeSizesText();
    void ShowPipeSizes();

    // The grid's cell events.
    void EditModeEntered(std::int32_t col, std::int32_t row);
    void EditModeLeft(std::int32_t col, std::int32_t row, bool changed);
    void RightClick(std::int32_t col, std::int32_t row) {
        rightClickCol = col;
        rightClickRow = row;
    }
    // Activation re-marks every row.
    void Activate() { CheckPeakFlowFullDischarge(0, true); }

    // Red and bold the pipe size of a row whose peak flow exceeds its
    // full-bore discharge, else black; rows with either empty keep their
    // marks. row > 0: that row; else every data row when `all`.
    void CheckPeakFlowFullDischarge(std::int32_t row, bool all);

    // Edit items (the active cell and selection of the sheet).
    void EditClear();
    // After the grid pasted the clipboard at (col, row), which held
    // `previous`: the sheet is recalculated and followed up as after a typed
    // value; a pasted size is checked as a typed one, at the cell pasted
    // into, and put back to `previous` when it is not available.
    void AfterPaste(std::int32_t col, std::int32_t row, const std::string& previous);
    // Copies (col, r1) down to r2 into rows with a down node, each filled
    // size checked; then every row is re-marked.
    void FillDown(std::int32_t col, std::int32_t r1, std::int32_t r2);
    void Refresh() { CheckPeakFlowFullDischarge(0, true); }

    // The copy that "Save as..." writes (footer not yet added).
    std::unique_ptr<Grid> SaveCopy() const;
    bool SaveTo(const std::string& path, std::string& message) const;

private:
    bool sizeAvailable(const std::string& text);
    // What a changed cell sets going: the rainfall looked up again for a new
    // time of entry, else the size check; then the marks.
    void cellChanged(std::int32_t col, std::int32_t row, const std::string& previous);
    // A size in (col, row) that is not available goes back to `previous`;
    // then the sheet is recalculated and every row re-marked.
    void checkSize(std::int32_t col, std::int32_t row, const std::string& previous);

    Grid& vol_;
    std::unique_ptr<Grid> imported_;
};

// The pipe size changes dialog (Pvx_SWDPipesDlg): the rows shown, rows the
// user deleted taken out and each row's chosen candidate set; true on OK.
inline std::function<bool(std::vector<PipeSizeChange>& rows)> gShowPipeSizeChanges;

}  // namespace fluvanta::reports
