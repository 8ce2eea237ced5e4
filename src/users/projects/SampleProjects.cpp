#include "users/projects/SampleProjects.h"

#include <algorithm>
#include <filesystem>

#include "common/Folders.h"
#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

int ListSampleFolders(std::vector<std::string>& names) {
    names.clear();
    const std::string sample = ResolvePath(SettingsFilePath("Sample"));
    std::error_code ec;
    std::filesystem::directory_iterator it(sample, ec);
    if (ec) raiseError(err::PathNotFound);
    // A listing that fails part way is no listing: nothing of it is kept.
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code e2;
        if (it->is_directory(e2)) names.push_back(it->path().filename().string());
    }
    if (ec) {
        names.clear();
        raiseError(err::PathFileAccess);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    return static_cast<int>(names.size());
}

void RegisterSampleProjects() {
    try {
        std::vector<std::string> names;
        if (ListSampleFolders(names) == 0) return;
        IniFile kyr(SettingsFilePath("kyr.ini"));
        for (const std::string& name : names) {
            try {
                kyr.setValue("Jobs", name, SettingsFilePath("Sample/" + name));
            } catch (const RuntimeError&) {
                // a name the settings file cannot hold: the others still go in
            }
        }
        kyr.save();
    } catch (const RuntimeError&) {
    }
}

}  // namespace fluvanta
