#include "common/files/HistoryPanel.h"

#include "common/ProjectSettings.h"
#include "common/printing/ListPrinting.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

void ResetHistoryPanelHooks() {
    gHistoryGridSetup = nullptr;
    gHistoryGridFill = nullptr;
    gHistoryGridSort = nullptr;
    gHistoryGridPrint = nullptr;
    gHistoryReload = nullptr;
    gHistoryNoteWriter = nullptr;
    gHistoryArchiver = nullptr;
}

bool ArchiveHistory(const std::string& path) { return gHistoryArchiver ? gHistoryArchiver(path) : false; }

void SetupHistoryPanel(Grid& grid) {
    if (gHistoryGridSetup) gHistoryGridSetup(grid);
}

void ShowHistoryPanel(const std::string& subject, Grid& grid) {
    if (gHistoryGridFill) gHistoryGridFill(subject, grid);
}

void SortHistoryPanel(Grid& grid, std::int32_t column) {
    if (gHistoryGridSort) gHistoryGridSort(grid, column);
}

void ReloadHistoryPanel() {
    if (gHistoryReload) gHistoryReload();
}

bool PrintHistoryPanel(Grid& grid) {
    if (gHistoryGridPrint) return gHistoryGridPrint(grid);
    const std::string heading = "Project: " + gProjectName + "\r\nOperator: " + gOperator;
    const std::string dateLine = "Date: " + FormatDate(Now(), "dd/mm/yyyy");
    return PrintListView(grid, 0, kHistoryReportTitle, heading, dateLine, 0, kHistoryPrintedColumns);
}

std::string HistoryRowFile(const Grid& grid, int sheet, std::int32_t row) {
    if (row < 1 || row > grid.maxRows(sheet)) return {};
    const CellView key = grid.text(sheet, kHistoryHiddenColumn, row);
    const auto cut = key.find_last_of('\\');
    return std::string(cut == std::string::npos ? std::string_view(key) : key.substr(0, cut));
}

std::string HistorySubject(const std::string& path) {
    std::string subject = LCase(path);
    std::string project = LCase(gProjectFolder);
    return project.empty() ? subject : Replace(subject, project, "");
}

std::string HistorySubjectForMask(const std::string& typeMask) {
    if (typeMask == "*.*" || typeMask.empty()) return {};
    return typeMask.substr(1);
}

std::vector<std::string> HistoryRowMenu(bool saveMode, const std::string& rowFile) {
    std::vector<std::string> menu{"Copy", "", "Add Note"};
    if (!saveMode) {
        menu.emplace_back("");
        menu.push_back("Open " + rowFile);
    }
    return menu;
}

}  // namespace fluvanta
