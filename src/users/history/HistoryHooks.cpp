#include "users/history/HistoryHooks.h"

#include "common/files/HistoryPanel.h"
#include "common/ProjectSettings.h"
#include "users/history/HistoryGrid.h"
#include "users/history/HistoryStore.h"
#include "users/history/ProjectHistory.h"

namespace fluvanta {

void InstallHistoryHooks() {
    gProjectHistoryLoader = [] { LoadProjectHistory(); };
    gHistoryGridSetup = [](Grid& grid) { SetupHistoryGrid(grid); };
    gHistoryGridFill = [](const std::string& subject, Grid& grid) { DisplayHistoryFile(subject, grid); };
    gHistoryGridSort = [](Grid& grid, std::int32_t column) { SortHistoryGrid(grid, column); };
    gHistoryGridPrint = [](Grid& grid) { return PrintHistoryReport(grid); };
    gHistoryReload = [] { LoadProjectHistory(); };
    gHistoryNoteWriter = [](const std::string& fileName, const std::string& user, std::int32_t group,
                            const std::string& detail, std::int16_t event) {
        WriteTrackingToHistoryFile(fileName, user, group, detail, event);
    };
}

void RemoveHistoryHooks() {
    ResetHistoryPanelHooks();
    gProjectHistoryLoader = nullptr;
}

}  // namespace fluvanta
