#include "network/library/LibraryPaths.h"

#include "common/files/PathHelpers.h"

#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

bool HasFolderPart(std::string_view path) { return path.find_first_of("/\\") != std::string_view::npos; }

std::string LibraryWorkingPath(const std::string& path, const std::string& projectFolder) {
    if (path.empty()) return path;
    if (!HasFolderPart(path) && !projectFolder.empty())
        return ResolvePath(AddBackslash(projectFolder) + path);
    return ResolvePath(path);
}

std::string LibraryFileCaption(const std::string& path) {
    if (path.empty()) return {};
    const std::string name = FileNameFromPath(path);
    // Only the name at the end goes: a folder that holds the same letters
    // (C:\Jobs\pipes.ndf.old\pipes.ndf) keeps them.
    return name + "  at " + path.substr(0, path.size() - name.size());
}

}  // namespace fluvanta
