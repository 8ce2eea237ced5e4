#include "app/filedialog/HistoryPanel.h"

#include "common/ProjectSettings.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

void ResetHistoryPanelHooks() {
    gHistoryLookup = nullptr;
    gHistoryNoteWriter = nullptr;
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
