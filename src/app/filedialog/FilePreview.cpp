#include "app/filedialog/FilePreview.h"

#include "app/filedialog/FileSearch.h"
#include "app/filedialog/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "common/ProjectSettings.h"
#include "platform/runtime/Text.h"

#include <string_view>

namespace fluvanta {

namespace {

// The first NUL-separated entry of `found` whose lower-cased text holds the
// lower-cased entry name (after a separator) past its first character.
std::string FirstMatching(const std::string& found, const std::string& lowerName) {
    std::size_t start = 0;
    while (start < found.size()) {
        std::size_t end = found.find('\0', start);
        if (end == std::string::npos) end = found.size();
        const std::string part = found.substr(start, end - start);
        const std::string lower = LCase(part);
        for (const char sep : {'/', '\\'}) {
            const std::size_t at = lower.find(std::string(1, sep) + lowerName);
            if (at != std::string::npos && at > 0) return part;
        }
        start = end + 1;
    }
    return {};
}

bool IsPreviewMask(const std::string& mask) {
    return EqualsNoCase(mask, "*.GPF") || EqualsNoCase(mask, "*.PDF");
}

}  // namespace

ThumbnailLookup FindLocalThumbnail(const std::string& currentFolder, const std::string& fileMask,
                                   const std::string& itemName) {
    ThumbnailLookup result;
    const std::string folder = LCase(AddBackslash(currentFolder));
    if (folder.find("::{") != std::string::npos) {
        result.keepPrevious = true;
        return result;
    }
    result.maskAllowsPreview = IsPreviewMask(fileMask);
    const std::string lowerName = LCase(itemName);
    if (lowerName.empty()) return result;

    ErrorTrap trap(HandlerFor("File Open - FindLocalThumnailDirectory"));
    std::string found;
    // An empty project folder would be "held" by every folder: without a
    // project, every folder counts as outside it.
    const std::string project = LCase(gProjectFolder);
    const bool inProject = !project.empty() && folder.find(project) != std::string::npos;
    if (inProject) {
        const std::string thumbs = AddBackslash(gProjectFolder) + "Thumbnails";
        bool exists = false;
        trap.step([&] { exists = DirectoryExists(thumbs); });
        if (!exists) return result;
        trap.step([&] { found = Search_For_Files(thumbs, "*.gif", true, true); });
    } else {
        bool hasSettings = false;
        trap.step([&] { hasSettings = !Search_For_Files(currentFolder, "*.ini", true, true).empty(); });
        if (!hasSettings) return result;
        trap.step([&] { found = Search_For_Files(currentFolder, "*.gif", true, true); });
    }
    if (trap.left() || found.empty()) return result;
    result.thumbnail = FirstMatching(found, lowerName);
    return result;
}

}  // namespace fluvanta
