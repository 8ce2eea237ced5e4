#include "common/files/PathHelpers.h"

#include <filesystem>
#include <system_error>

#include "common/ErrorHandler.h"
#include "common/TextHelpers.h"
#include "common/Folders.h"
#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

namespace fs = std::filesystem;

namespace {

bool hasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// The path without one trailing separator (the root "/" stays).
std::string withoutTrailingSeparatorPathHelpers(std::string p) {
    if (p.size() > 1 && IsPathSeparator(p.back())) p.pop_back();
    return p;
}

}  // namespace

std::string AddBackslash(std::string_view text) {
    std::string s(text);
    if (!s.empty() && !IsPathSeparator(s.back())) s += '/';
    return s;
}

std::string AddBackslashToPath(std::string_view path) { return AddBackslash(CutAtNull(path)); }

bool DirectoryExists(const std::string& path) {
    try {
        if (path.empty()) return false;
        std::string p = withoutTrailingSeparatorPathHelpers(path);
        auto sep = p.find_last_of("\\/");
        std::string last = sep == std::string::npos ? p : p.substr(sep + 1);
        if (!hasWildcard(last)) return DirExists(ResolvePath(p));
        std::string folder = sep == std::string::npos ? std::string(".") : ResolvePath(p.substr(0, sep + 1));
        std::error_code ec;
        for (fs::directory_iterator it(folder.empty() ? "/" : folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code ec2;
            if (it->is_directory(ec2) && MatchesWildcard(it->path().filename().string(), last)) return true;
        }
        return false;
    } catch (...) {
        return false;
    }
}

bool CheckFileExists(const std::string& path, bool deleteIt) {
    if (path.empty()) return false;
    std::string resolved = ResolvePath(path);
    if (FileExists(resolved) && deleteIt) {
        std::error_code ec;
        // A read-only file is not deleted without force, as on Windows.
        auto perms = fs::status(resolved, ec).permissions();
        if (!ec && (perms & fs::perms::owner_write) == fs::perms::none) raiseError(err::PermissionDenied, "CheckFileExists");
        if (!fs::remove(resolved, ec) && ec)
            raiseError(ec == std::errc::permission_denied ? err::PermissionDenied : err::PathFileAccess,
                       "CheckFileExists");
    }
    return FileExists(resolved);
}

bool CheckFolderExists(const std::string& path, bool create) {
    if (path.empty()) return false;
    std::string resolved = withoutTrailingSeparatorPathHelpers(ResolvePath(path));
    if (DirExists(resolved)) return true;
    if (!create) return false;
    std::error_code ec;
    fs::path p(resolved);
    if (p.has_parent_path() && !DirExists(p.parent_path().string())) raiseError(err::PathNotFound, "CheckFolderExists");
    fs::create_directory(p, ec);
    if (ec) raiseError(ec == std::errc::permission_denied ? err::PermissionDenied : err::PathFileAccess, "CheckFolderExists");
    return DirExists(resolved);
}

bool IsPlainFolderName(std::string_view name) {
    if (name.find_first_not_of(' ') == std::string_view::npos) return false;
    if (name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string FileNameFromPath(std::string_view path) {
    auto sep = path.find_last_of("\\/");
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string GetFileExtension(std::string_view text) {
    auto dot = text.rfind('.');
    return dot == std::string_view::npos ? std::string{} : std::string(text.substr(dot + 1));
}

bool ReadFileLines(const std::string& path, std::vector<std::string>& lines, std::int32_t& count) {
    lines.assign(101, std::string{});
    count = 0;
    if (path.empty()) return false;
    std::string resolved = ResolvePath(path);
    if (!FileExists(resolved)) return false;

    TextLines text;
    ErrorTrap trap(HandlerFor("Reading File."));
    if (!trap.step([&] { text = ReadTextLines(resolved); }) || trap.skipped()) return false;
    for (auto& line : text.lines) {
        if (line.empty()) continue;
        ++count;
        // Grow before the slot at the upper bound is used, by 100 at a time.
        if (count >= static_cast<std::int32_t>(lines.size()) - 1)
            lines.resize(static_cast<std::size_t>(count) + 101);
        lines[static_cast<std::size_t>(count)] = std::move(line);
    }
    return count > 0;
}

std::string ProgramSettingsFolder() {
    const std::string winIni = WinIniPath();
    const std::size_t sep = winIni.find_last_of('/');
    return sep == std::string::npos ? std::string() : winIni.substr(0, sep + 1);
}

std::string SettingsFolder() {
    if (!gSysPath.empty()) return AddBackslash(gSysPath);
    return ProgramSettingsFolder();
}

}  // namespace fluvanta
