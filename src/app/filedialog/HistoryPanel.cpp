#include "app/filedialog/HistoryPanel.h"

#include "common/ProjectSettings.h"
#include "common/printing/ListPrinting.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

void ResetHistoryPanelHooks() {
    gHistoryLookup = nullptr;
    gHistoryNoteWriter = nullptr;
    gHistoryArchiver = nullptr;
}

namespace {

// About the average character width of the grid's 8-point face, twips.
constexpr double kHistoryCharTwips = 100;

}  // namespace

bool ArchiveHistory(const std::string& path) { return gHistoryArchiver ? gHistoryArchiver(path) : false; }

bool PrintHistoryReport(const std::vector<HistoryEntry>& rows, const ErrorTrap::Handler& handler) {
    // The panel's rows become a grid sheet like the one it shows, so the
    // report is laid out by the one list printer of the program.
    Grid grid;
    grid.setMaxCols(1, kHistoryPrintedColumns + 1);
    grid.setMaxRows(1, static_cast<std::int32_t>(rows.size()));
    grid.setFont(1, CellRange::all(), "MS Sans Serif", 8);
    for (int c = 1; c <= kHistoryPrintedColumns + 1; ++c) {
        grid.setText(1, c, grid::kTitleRow, kHistoryColumnTitles[c - 1]);
        grid.setColWidth(1, c, kHistoryColumnChars[c - 1] * kHistoryCharTwips);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const HistoryEntry& e = rows[r];
        const std::string* cells[] = {&e.file, &e.date, &e.time, &e.user, &e.event, &e.detail, &e.hidden};
        for (int c = 1; c <= kHistoryPrintedColumns + 1; ++c)
            grid.setText(1, c, static_cast<std::int32_t>(r) + 1, *cells[c - 1]);
    }
    const std::string heading = "Project: " + gProjectName + "\r\nOperator: " + gOperator;
    const std::string dateLine = "Date: " + FormatDate(Now(), "dd/mm/yyyy");
    return PrintListView(grid, 0, kHistoryReportTitle, heading, dateLine, 0, kHistoryPrintedColumns, handler);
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

std::vector<HistoryEntry> DisplayHistoryFile(const std::string& subject) {
    if (!gHistoryLookup) return {};
    return gHistoryLookup(subject);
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
