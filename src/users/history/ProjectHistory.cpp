#include "users/history/ProjectHistory.h"

#include "common/files/PathHelpers.h"
#include "common/ProjectSettings.h"
#include "platform/runtime/TextFile.h"
#include "users/history/HistoryStore.h"
#include "users/history/TrackingConversion.h"

namespace fluvanta {

void LoadProjectHistory(ProgressScope* progress) {
    ClearHistory();
    if (gProjectFolder.empty()) return;
    const std::string history = HistoryFilePath();
    if (FileExists(ResolvePath(history))) {
        gHistoryCount = ReadHistoryFile(history, gHistoryRecords);
        return;
    }
    const std::string tracking = AddBackslash(gProjectFolder) + kTrackingFileName;
    if (FileExists(ResolvePath(tracking))) gHistoryCount = ReadV12HistoryFile(tracking, gHistoryRecords, progress);
}

}  // namespace fluvanta
