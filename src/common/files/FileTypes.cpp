#include "common/files/FileTypes.h"

#include "common/files/FileSearch.h"
#include "common/files/PathHelpers.h"
#include "common/ProjectSettings.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

std::vector<std::string> FilterTypeNames(std::string_view filter) {
    std::vector<std::string> names;
    auto parts = Split(filter, "|");
    for (std::size_t i = 0; i < parts.size(); i += 2) names.push_back(parts[i]);
    if (names.empty()) names.emplace_back(kAllFilesType);
    return names;
}

std::string TypeMaskOf(std::string_view typeName) {
    auto open = typeName.rfind('(');
    if (open == std::string_view::npos) return "*.*";
    auto close = typeName.rfind(')');
    std::string_view inner =
        (close == std::string_view::npos || close < open) ? typeName.substr(open + 1) : typeName.substr(open + 1, close - open - 1);
    return UCase(Replace(inner, " *.", "; *."));
}

std::string DefaultExtensionOf(std::string_view typeName) {
    auto open = typeName.rfind('(');
    if (open == std::string_view::npos) return {};
    auto close = typeName.rfind(')');
    // The characters from two after "(" up to the ")": "(*.pvx)" gives ".pvx".
    if (close == std::string_view::npos || close < open + 2) return {};
    return LCase(typeName.substr(open + 2, close - open - 2));
}

std::string AppendDefaultExtension(std::string_view name, std::string_view extension) {
    if (name.find(extension) != std::string_view::npos) return std::string(name);
    if (extension == ".*") return std::string(name);
    return std::string(name) + std::string(extension);
}

std::string FolderPart(std::string_view path) {
    auto sep = path.find_last_of("\\/");
    return std::string(sep == std::string_view::npos ? path : path.substr(0, sep + 1));
}

std::string SurveyTypeFolder(std::string_view typeName) {
    static const char* coord[] = {"coordinate files (*.gpf)", "co-ordinate files (*.gpf)", "ground plot files (*.gpf)",
                                  "coordinate files (*.gpf) version 1", "coordinate files (version 1) (*.gpf)"};
    static const char* psion[] = {"psion data files (*.pdf)", "observation files (*.pdf)"};
    static const char* geometry[] = {"section files (*.sec)", "string File (*.nst)", "section files (*.ogl)"};
    for (const char* n : coord)
        if (EqualsNoCase(typeName, n)) return AddBackslash(gProjectFolder) + gCoordFolder;
    for (const char* n : psion)
        if (EqualsNoCase(typeName, n)) return AddBackslash(gProjectFolder) + gPsionFolder;
    for (const char* n : geometry)
        if (EqualsNoCase(typeName, n)) return Return_StringPath(gProjectFolder);
    return {};
}

std::string StatusPathText(std::string_view currentFolder, std::string_view displayName) {
    if (currentFolder.find("::{") != std::string_view::npos) return "Path: " + std::string(displayName);
    return "Path: " + std::string(currentFolder);
}

std::string LastTwoPathParts(std::string_view path) {
    if (path.empty()) return {};
    if (IsPathSeparator(path.back())) return std::string(path);
    auto last = path.find_last_of("\\/");
    if (last == std::string_view::npos) return std::string(path);
    auto before = last == 0 ? std::string_view::npos : path.find_last_of("\\/", last - 1);
    return std::string(before == std::string_view::npos ? path : path.substr(before + 1));
}

}  // namespace fluvanta
