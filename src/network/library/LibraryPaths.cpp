#include "network/library/LibraryPaths.h"

#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

bool HasFolderPart(std::string_view path) { return path.find_first_of("/\\") != std::string_view::npos; }

std::string FileNameFromPath(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string AddFolderSeparator(std::string_view folder) {
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return std::string(folder);
    return std::string(folder) + '/';
}

std::string FileExtension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

std::string LibraryWorkingPath(const std::string& path, const std::string& projectFolder) {
    if (path.empty()) return path;
    if (!HasFolderPart(path) && !projectFolder.empty())
        return ResolvePath(AddFolderSeparator(projectFolder) + path);
    return ResolvePath(path);
}

std::string LibraryFileCaption(const std::string& path) {
    if (path.empty()) return {};
    const std::string name = FileNameFromPath(path);
    return name + "  at " + Replace(path, name, "", 1, -1, CompareMethod::Text);
}

std::string OpenFileFilter(std::string_view ext) {
    if (ext.empty()) return "All Files|*.*";
    if (ext.find('|') != std::string_view::npos) return std::string(ext);
    return "All " + UCase(ext) + " files (*." + UCase(ext) + ")|*." + LCase(ext) + "|All Files|*.*";
}

}  // namespace fluvanta
