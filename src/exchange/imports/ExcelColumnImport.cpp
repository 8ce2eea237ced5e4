#include "exchange/imports/ExcelColumnImport.h"

#include <algorithm>

#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "exchange/imports/AsciiImportWizard.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

ExcelColumnImport::ExcelColumnImport(int fieldsToMap)
    : numMapFields(fieldsToMap), fields(static_cast<std::size_t>(std::max(0, fieldsToMap)), 0),
      source_(std::make_unique<Grid>(1)) {}
ExcelColumnImport::~ExcelColumnImport() = default;

bool ExcelColumnImport::chooseFile() {
    BusyCursor busy;
    std::string& folder = gExcelImportFolder;
    const bool keep = !folder.empty();
    const std::string path = Open_File_DLL("Excel Files (*.xls *.xlsx)|*.xls *.xlsx",
                                           keep ? folder : AddBackslash(gProjectFolder), "File Import - Excel", "", keep);
    if (path.empty()) return false;
    folder = path.substr(0, path.size() - FileNameFromPath(path).size());
    lblSrcFile = path;
    load(path);
    return true;
}

bool ExcelColumnImport::finishClicked(Grid* master) const {
    if (!master) return false;
    if (!finish(*master)) {
        if (source_->dataRowCnt(1) >= 1)
            ui().msgBox("The columns and rows chosen hold no data: choose a column for each field and the rows "
                        "to import.  The table was left as it was.",
                        vbExclamation, "File Import");
        return false;
    }
    gDialogOK = true;
    return true;
}

void ExcelColumnImport::cancel() const { gDialogOK = false; }

void ExcelColumnImport::changeFont(bool larger) {
    StepSampleGridFont(*source_, larger);
}

bool ExcelColumnImport::load(const std::string& path) {
    currentFile = path;
    const std::string file = ResolvePath(path);
    loadOk = false;
    if (workbookFormat(file) == WorkbookFormat::None) {
        ui().msgBox("This version of Excel file is not compatible with the importer.", vbExclamation + vbOKCancel,
                    "File Import Error");
    } else {
        Grid fresh(1);
        loadOk = readExcelSheet(fresh, 1, file, WorkbookSheetRef{}).ok;
        if (loadOk) {
            finishEnabled = true;
            Grid& s = *source_;
            s.clearRange(1, CellRange::all(), false);
            const std::int32_t rows = fresh.dataRowCnt(1), cols = fresh.dataColCnt(1);
            s.setMaxRows(1, rows);
            s.setMaxCols(1, cols);
            for (std::int32_t r = 1; r <= rows; ++r)
                for (std::int32_t c = 1; c <= cols; ++c) s.setText(1, c, r, fresh.text(1, c, r));
            s.setCellType(1, CellRange::all(), CellType::Static);
            LetterSampleColumns(s);
            startRow = 1;
            stopRow = rows;
            std::fill(fields.begin(), fields.end(), 0);
        }
    }
    if (!loadOk)
        ui().msgBox("Error occurred reading Excel file.  Make sure file is not already open and not password "
                    "protected.  XLSX files must be converted to XLS.",
                    vbExclamation, "Error reading file");
    return loadOk;
}

bool ExcelColumnImport::finish(Grid& master) const {
    const Grid& s = *source_;
    if (s.dataRowCnt(1) < 1) return false;
    // Rows past the sheet's last row hold nothing: the table ends with the
    // sheet, however far down the stop row was typed.
    const ChosenRows rows = ChosenSampleRows(startRow, stopRow, s.dataRowCnt(1));
    const std::int32_t first = rows.first, n = rows.count, last = first + n - 1;
    // Rows or columns that give no text would only empty the caller's table.
    bool anyText = false;
    for (int i = 1; i <= numMapFields && static_cast<std::size_t>(i) <= fields.size() && !anyText; ++i) {
        const std::int32_t src = fields[static_cast<std::size_t>(i - 1)];
        if (src < 1) continue;
        for (std::int32_t r = first; r <= last && !anyText; ++r) anyText = !s.text(1, src, r).empty();
    }
    if (!anyText) return false;
    master.setActiveSheet(1);
    master.clearRange(1, CellRange::all(), true);
    master.setMaxRows(1, n);
    master.setMaxCols(1, numMapFields);
    for (int i = 1; i <= numMapFields && static_cast<std::size_t>(i) <= fields.size(); ++i) {
        const std::int32_t src = fields[static_cast<std::size_t>(i - 1)];
        if (src < 1) continue;
        for (std::int32_t k = 0; k < n; ++k) master.setText(1, i, 1 + k, s.text(1, src, first + k));
    }
    return true;
}

}  // namespace fluvanta
