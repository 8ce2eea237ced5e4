#pragma once
// The per-project list of the network files (*.pvx) opened or saved most
// recently, newest first, at most 20, kept in recentfiles.ini in the suite
// settings folder: section = the project name, keys "1".."20" = full paths.
//
// Entries are full paths, and a file is found by its full path: two files of
// the same name in different folders stay two entries, and the Recent menu
// should open entries by position (GetFileByIndex) or by MenuCaption, which
// shows the full path whenever a name occurs twice.
//
// Two entries are the same file when their texts, trimmed, name the same
// file once resolved (ResolvePath): stored Windows forms in other letter case
// of one file merge, while two Linux files whose names differ only in case
// stay apart.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fluvanta {

inline constexpr int kRecentNetworkFileCount = 20;

class EditorRecentFiles {
public:
    // gSysPath + "recentfiles.ini" (joined with AddBackslash).
    static std::string RecentFilesIni();

    // Puts the file at the front (removing the same file listed before), keeps
    // at most 20, and writes keys "1".."N" of the project's section. An empty
    // name leaves the list as it is (and still writes it). A file that cannot
    // be written keeps what it held and the list in memory stays right; the
    // user is told (TellSettingsNotWritten, once for the folder).
    void AddFile(const std::string& fileName, const std::string& projectName);
    // Writes key i = entry i; nothing when there is no list.
    void WriteoutRecents(const std::string& projectName) const;
    // Replaces the list by keys "1".."20" of the project's section, skipping
    // empty and absent values, files that do not exist, files whose extension
    // is not "pvx" (any case) and repeats.
    void ReadInRecents(const std::string& projectName);
    // The entry whose full path equals `name` (a caption from MenuCaption);
    // else the most recent entry whose file name equals `name` (trimmed,
    // without regard to case); "" when none.
    std::string GetFileByName(const std::string& name) const;
    // The entry at the 1-based position; "" outside 1..count.
    std::string GetFileByIndex(std::int16_t index) const;
    // The caption of entry `index` in a Recent menu: its file name, or its
    // full path when another entry has the same file name.
    std::string MenuCaption(std::int16_t index) const;
    void tearDown() { list_.reset(); }
    std::int16_t NumberOfFiles() const;

private:
    std::optional<std::vector<std::string>> list_;
};

}  // namespace fluvanta
