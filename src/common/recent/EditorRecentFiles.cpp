#include "common/recent/EditorRecentFiles.h"

#include <algorithm>

#include "common/files/PathHelpers.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

namespace {

// Two list texts name the same file: equal once trimmed and resolved.
bool sameFile(const std::string& a, const std::string& b) {
    std::string ta = Trim(a), tb = Trim(b);
    if (ta == tb) return true;
    return ResolvePath(ta) == ResolvePath(tb);
}

// The list as the file holds it: network files that still exist, each exact
// path once, newest (key 1) first.
std::vector<std::string> listInFile(const std::string& iniPath, const std::string& projectName) {
    std::vector<std::string> list;
    // Nothing is written while the list is read, so the file is opened once.
    const IniFile ini(iniPath);
    for (int i = 1; i <= kRecentNetworkFileCount; ++i) {
        std::string value = ReadIniString(projectName, std::to_string(i), ini, kAbsent, kIniSize);
        if (value.empty() || value == kAbsent) continue;
        if (!FileExists(ResolvePath(value))) continue;
        if (UCase(GetFileExtension(value)) != "PVX") continue;
        // An exact repeat only: entries are kept apart by their full paths.
        if (std::find(list.begin(), list.end(), value) != list.end()) continue;
        list.push_back(std::move(value));
    }
    return list;
}

}  // namespace

std::string EditorRecentFiles::RecentFilesIni() { return AddBackslash(gSysPath) + "recentfiles.ini"; }

void EditorRecentFiles::AddFile(const std::string& fileName, const std::string& projectName) {
    if (!list_) list_.emplace();
    if (!fileName.empty()) {
        auto same = std::find_if(list_->begin(), list_->end(), [&](const std::string& e) { return sameFile(e, fileName); });
        if (same != list_->end()) list_->erase(same);
        list_->insert(list_->begin(), fileName);
    }
    try {
        // Another copy of the program may have written the list since this
        // one read it or last wrote it: what that copy added is newer than
        // anything else this copy holds, and follows the file just added.
        auto at = list_->begin() + (fileName.empty() || list_->empty() ? 0 : 1);
        for (std::string& e : listInFile(RecentFilesIni(), projectName))
            if (std::none_of(list_->begin(), list_->end(), [&](const std::string& held) { return sameFile(held, e); }))
                at = list_->insert(at, std::move(e)) + 1;
        if (list_->size() > static_cast<std::size_t>(kRecentNetworkFileCount)) list_->resize(kRecentNetworkFileCount);
        WriteoutRecents(projectName);
    } catch (const RuntimeError& e) {
        // The list in memory stays right; its file keeps what it held.
        TellSettingsNotWritten(RecentFilesIni(), e.description());
    }
}

void EditorRecentFiles::WriteoutRecents(const std::string& projectName) const {
    if (!list_) return;
    IniFile file(RecentFilesIni());
    for (std::size_t i = 0; i < list_->size(); ++i) file.setValue(projectName, std::to_string(i + 1), (*list_)[i]);
    file.save();
}

void EditorRecentFiles::ReadInRecents(const std::string& projectName) {
    list_ = listInFile(RecentFilesIni(), projectName);
}

std::string EditorRecentFiles::GetFileByName(const std::string& name) const {
    if (!list_) return {};
    std::string wanted = Trim(name);
    for (const auto& e : *list_)
        if (Trim(e) == wanted) return e;
    for (const auto& e : *list_)
        if (UCase(Trim(FileNameFromPath(e))) == UCase(wanted)) return e;
    return {};
}

std::string EditorRecentFiles::GetFileByIndex(std::int16_t index) const {
    if (!list_ || index < 1 || index > static_cast<int>(list_->size())) return {};
    return (*list_)[static_cast<std::size_t>(index - 1)];
}

std::string EditorRecentFiles::MenuCaption(std::int16_t index) const {
    std::string entry = GetFileByIndex(index);
    if (entry.empty()) return {};
    std::string name = Trim(FileNameFromPath(entry));
    int sameName = 0;
    for (const auto& e : *list_)
        if (UCase(Trim(FileNameFromPath(e))) == UCase(name)) ++sameName;
    return sameName > 1 ? entry : name;
}

std::int16_t EditorRecentFiles::NumberOfFiles() const {
    return list_ ? static_cast<std::int16_t>(list_->size()) : 0;
}

}  // namespace fluvanta
