#include "reports/framework/ReportWorkbook.h"

#include <algorithm>
#include <vector>

#include "common/Globals.h"
#include "common/files/FileDialogWrappers.h"
#include "common/ProjectSettings.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"
#include "common/ModuleRights.h"

namespace fluvanta::reports {

namespace {

// The rights slot of the reports; below this level no file is overwritten.
constexpr std::size_t kReportRightsSlot = 5;
constexpr int kOverwriteLevel = 9;

std::string WithSlash(const std::string& folder) {
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
    return folder + "/";
}

}  // namespace

std::string ReportFooterText() { return "Report compiled using Kyr  Fluvanta v" + gVersionText; }

bool SaveReportWorkbook(Grid& grid, const std::string& path, std::string& message) {
    const std::string footer = ReportFooterText();
    struct Added {
        int sheet;
        std::int32_t rows, cols;
    };
    std::vector<Added> added;
    for (int s = 1; s <= grid.sheetCount(); ++s) {
        const std::int32_t rows = grid.maxRows(s), cols = std::max<std::int32_t>(1, grid.maxCols(s));
        added.push_back({s, rows, cols});
        grid.setMaxRows(s, rows + 1);
        grid.addCellSpan(s, 1, rows + 1, cols, 1);
        grid.setCellType(s, CellRange::cell(1, rows + 1), CellType::Static);
        grid.setFontBold(s, CellRange::cell(1, rows + 1), true);
        grid.setText(s, 1, rows + 1, footer);
    }
    const WorkbookResult r = saveExcelWorkbook(grid, path);
    // The footer belongs to the saved copy only.
    for (const Added& a : added) {
        grid.removeCellSpan(a.sheet, 1, a.rows + 1);
        grid.setText(a.sheet, 1, a.rows + 1, "");
        grid.setMaxRows(a.sheet, a.rows);
    }
    message = r.message;
    return r.ok;
}

bool SaveReportAs(Grid& grid) {
    // The program's own save dialog: a name the operator may not overwrite
    // is refused there and another asked for; an existing one the operator
    // may overwrite is asked about there.
    const std::string folder = WithSlash(WithSlash(gProjectFolder) + gCoordFolder);
    const bool mayNotOverwrite = gModuleRights[kReportRightsSlot] < kOverwriteLevel;
    int typeIndex = 0, appendMode = 0;
    bool nameToggle = false, cancelled = false;
    const std::string path = SaveFileAsWithTypes({"*.xlsx"}, {"Excel Workbook (*.xlsx)"}, {folder}, 1, typeIndex,
                                                 mayNotOverwrite, appendMode, nameToggle, "", cancelled);
    if (path.empty()) return false;
    // The workbook opens on the report's first sheet, whichever the user
    // was looking at.
    grid.setActiveSheet(1);
    std::string message;
    bool saved = false;
    {
        BusyCursor busy;
        saved = SaveReportWorkbook(grid, path, message);
    }
    if (!saved) {
        ui().msgBox(message, vbOKOnly + vbExclamation, "Save Report");
        return false;
    }
    ui().msgBox("Save completed.", vbOKOnly + vbInformation, "Save Report");
    return true;
}

}  // namespace fluvanta::reports
