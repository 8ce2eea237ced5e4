#include "common/recent/RecentFiles.h"
#include "common/files/PathHelpers.h"

#include <algorithm>

#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

std::string RecentFiles::SettingsFile() { return SettingsFolder() + "fluvanta.ini"; }

void RecentFiles::AddFile(const std::string& fileName, const std::string& section, const std::string& settingsFile) {
    if (!list_) list_.emplace();
    if (fileName.empty()) return;
    std::string resolved = ResolvePath(fileName);
    if (!FileExists(resolved)) return;
    // Listed already: under any stored form that names this same file.
    bool listed = std::any_of(list_->begin(), list_->end(), [&](const std::string& e) {
        return e == fileName || ResolvePath(e) == resolved;
    });
    if (listed) return;
    list_->insert(list_->begin(), fileName);
    if (list_->size() > static_cast<std::size_t>(kRecentModelFileCount)) list_->resize(kRecentModelFileCount);
    if (!section.empty() && !settingsFile.empty()) writeOutFiles(section, settingsFile);
}

std::string RecentFiles::GetFilename(std::int32_t index) const {
    if (!list_ || index < 1 || index > static_cast<std::int32_t>(list_->size())) return {};
    return (*list_)[static_cast<std::size_t>(index - 1)];
}

std::int32_t RecentFiles::NumberOfFiles() const { return list_ ? static_cast<std::int32_t>(list_->size()) : 0; }

void RecentFiles::writeOutFiles(const std::string& section, const std::string& settingsFile) const {
    if (!list_) return;
    try {
        IniFile file(settingsFile);
        for (std::size_t i = 0; i < list_->size(); ++i)
            file.setValue(section, kLastFileKey + std::to_string(i + 1), (*list_)[i]);
        file.save();
    } catch (const RuntimeError& e) {
        // The list in memory stays right; its file keeps what it held.
        TellSettingsNotWritten(settingsFile, e.description());
    }
}

void RecentFiles::PurgeFiles() {
    if (!list_) return;
    try {
        // Every position that holds a file, listed or not: one whose file was
        // missing when the list was read (a drive not connected) would
        // otherwise come back once its file is there again.
        IniFile file(SettingsFile());
        for (int i = 1; i <= kRecentModelFileCount; ++i) {
            const std::string key = kLastFileKey + std::to_string(i);
            if (static_cast<std::size_t>(i) <= list_->size() ||
                !ReadIniString(kBackgroundModelsSection, key, file, "", kIniSize).empty())
                file.setValue(kBackgroundModelsSection, key, "");
        }
        file.save();
    } catch (const RuntimeError& e) {
        TellSettingsNotWritten(SettingsFile(), e.description());
    }
    list_.reset();
}

void RecentFiles::ReadFromSettings() {
    // Adding to the list writes nothing, so the file is opened once.
    const IniFile ini(SettingsFile());
    for (int i = kRecentModelFileCount; i >= 1; --i) {
        std::string value = ReadIniString(kBackgroundModelsSection, kLastFileKey + std::to_string(i), ini, kAbsent, kIniSize);
        if (value.empty() || IsAbsent(value)) continue;
        AddFile(value, {}, {});
    }
}

}  // namespace fluvanta
