#include "common/files/Thumbnails.h"

#include "common/files/FileSearch.h"
#include "common/files/PathHelpers.h"
#include "common/ProjectSettings.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

std::string ThumbnailFinder::search(const std::string& folder, const std::string& setName) {
    std::string key = folder + '\n' + setName;
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    ++searches_;
    std::string found = Search_For_Files(folder, setName, true, true);
    cache_.emplace(key, found);
    return found;
}

std::optional<std::string> ThumbnailFinder::Find(const std::string& currentFolder, const std::string& itemName,
                                                 const std::string& fileMask) {
    std::string folder = AddBackslash(currentFolder);
    if (folder.find("::{") != std::string::npos) return std::nullopt;
    std::string name = "/" + LCase(itemName);
    std::string found;
    if (!gProjectFolder.empty() && InStr(1, folder, ResolvePath(gProjectFolder), true) > 0) {
        std::string thumbs = AddBackslash(ResolvePath(gProjectFolder)) + "Thumbnails";
        if (!DirExists(ResolvePath(thumbs))) return std::string{};
        found = search(ResolvePath(thumbs), "*.gif");
    } else {
        if (search(folder, "*.ini").empty()) return std::string{};
        found = search(folder, "*.gif");
    }
    std::string thumbnail;
    std::size_t start = 0;
    while (start < found.size()) {
        std::size_t end = found.find('\0', start);
        if (end == std::string::npos) end = found.size();
        std::string part = found.substr(start, end - start);
        // The entry's own name with ".gif" after it, as a whole file name.
        std::string lower = LCase(part);
        auto at = lower.find(name);
        if (at != std::string::npos && at > 0) {
            thumbnail = part;
            break;
        }
        start = end + 1;
    }
    if (fileMask != "*.GPF" && fileMask != "*.PDF") return std::string{};
    return thumbnail;
}

PictureRect FitPictureRect(double boxLeft, double boxTop, double boxWidth, double boxHeight, double picWidth,
                           double picHeight) {
    PictureRect r;
    if (boxHeight <= 0 || picHeight <= 0 || picWidth <= 0) return r;
    double ratio = picWidth / picHeight;
    if (boxWidth / boxHeight > ratio) {
        r.height = boxHeight;
        r.width = ratio * boxHeight;
    } else {
        r.width = boxWidth;
        r.height = boxWidth / ratio;
    }
    r.left = (boxWidth - r.width) / 2 + boxLeft;
    r.top = (boxHeight - r.height) / 2 + boxTop;
    return r;
}

}  // namespace fluvanta
