#include "common/files/FileDialogSettings.h"

#include <limits>

#include "common/IniSettings.h"
#include "common/RegistryProfile.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

FileDialogStoredState LoadFileDialogSettings() {
    FileDialogStoredState state;
    Ini2Registry reg;
    auto read = [&](const std::string& key) -> std::optional<std::string> {
        std::string v = reg.ReadFromRegistry(kFileDialogSection, key, kFileDialogProfile, kAbsent);
        if (v.empty() || EqualsNoCase(v, "not found")) return std::nullopt;
        return v;
    };
    // A number beyond a Double ("1e400") cannot be read: it counts as
    // absent, and the values read before and after it still hold.
    auto readNumber = [&](const std::string& key) -> std::optional<double> {
        auto v = read(key);
        if (!v) return std::nullopt;
        return TryVal(*v);
    };
    // A whole number no group or button state can be ("1e10") is absent too.
    auto readWhole = [&](const std::string& key) -> std::optional<int> {
        auto v = readNumber(key);
        if (!v) return std::nullopt;
        const double whole = RoundHalfEven(*v);
        if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(whole);
    };

    for (int n = 1; n <= kVisitedFolderCount; ++n)
        if (auto v = read("FolderVisited " + std::to_string(n))) state.visitedFolders.push_back(*v);
    for (int n = 1; n <= kCustomFolderCount; ++n)
        if (auto v = read("Custom " + std::to_string(n))) state.customFolders[static_cast<std::size_t>(n)] = *v;
    if (auto v = read("LastDirUsed")) state.lastFolderUsed = *v;
    state.lastTab = readWhole("Last Tab");
    state.left = readNumber("Left");
    state.top = readNumber("Top");
    state.height = readNumber("Height");
    state.width = readNumber("Width");
    state.showThumbs = readWhole("Show Thumbs");
    return state;
}

}  // namespace fluvanta
