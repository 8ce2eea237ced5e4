#pragma once
// The ground-model files most recently loaded as background models, newest
// first, at most 10, kept in fluvanta.ini in the suite settings folder as
// the keys "Last file 1".."Last file 10" of the section "background models".
// The main window owns one list, gRecentModelFiles.
//
// A file occurs once: two entries are the same file when their paths name
// the same file once resolved (ResolvePath), so stored Windows forms in other
// letter case merge while distinct Linux files stay apart.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fluvanta {

inline constexpr const char* kBackgroundModelsSection = "background models";
inline constexpr const char* kLastFileKey = "Last file ";
inline constexpr int kRecentModelFileCount = 10;

class RecentFiles {
public:
    // Adds an existing file that is not yet listed at the front (keeping at
    // most 10); writes the list when section and settingsFile are both given.
    // A missing or already listed file changes nothing.
    void AddFile(const std::string& fileName, const std::string& section, const std::string& settingsFile);
    // The entry at the 1-based position; "" outside 1..count.
    std::string GetFilename(std::int32_t index) const;
    std::int32_t NumberOfFiles() const;
    // Writes entry i as "Last file " + i; nothing when there is no list. A
    // file that cannot be written (here or in PurgeFiles) keeps what it held;
    // the user is told (TellSettingsNotWritten, once for the folder).
    void writeOutFiles(const std::string& section, const std::string& settingsFile) const;
    // Empties the keys of the listed positions in fluvanta.ini, and those of
    // positions that hold a file not listed (missing when the list was
    // read), then drops the list.
    void PurgeFiles();
    // Fills the list from fluvanta.ini (positions 10 down to 1, existing
    // files only), writing nothing: the start-up reading.
    void ReadFromSettings();

    // fluvanta.ini in the settings folder (SettingsFolder(): gSysPath, or the
    // program's own settings folder while none was given).
    static std::string SettingsFile();

private:
    std::optional<std::vector<std::string>> list_;
};

inline std::unique_ptr<RecentFiles> gRecentModelFiles;
inline void ResetRecentModelFiles() { gRecentModelFiles.reset(); }

}  // namespace fluvanta
