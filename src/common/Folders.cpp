#include "common/Folders.h"

#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/registry/EnvironmentStrings.h"
#include "platform/registry/RegistryStore.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fluvanta {
namespace {

bool endsWithSeparator(std::string_view s) { return !s.empty() && (s.back() == '/' || s.back() == '\\'); }
std::string withSeparator(std::string s) {
    if (!endsWithSeparator(s)) s += '/';
    return s;
}
std::string withoutSeparator(std::string s) {
    if (s.size() > 1 && endsWithSeparator(s)) s.pop_back();
    return s;
}

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

// The fallbacks the user has been told about in this run, so a repeated
// search does not tell them again.
std::set<std::string>& toldNotes() {
    static std::set<std::string> told;
    return told;
}

void tellOnce(const std::string& note) {
    if (toldNotes().insert(note).second) ui().msgBox(note, vbExclamation, "Support Folder");
}

// Without a handler: tell the user and go on with the next step.
int reportAndGoOn(const RuntimeError& e) {
    ui().msgBox(e.description() + "\r\n\r\nError number " + std::to_string(e.number()), vbExclamation,
                "Error in Return_SysPath");
    return static_cast<int>(ErrorAnswer::Next);
}

// A registry value as text (a string kind, expanded when it is REG_EXPAND_SZ;
// a number as its decimal); "" when the key or value is absent.
std::string registryText(std::string_view name, RegValue* raw = nullptr) {
    RegValue v;
    if (registry().queryValue(HKEY_LOCAL_MACHINE, kMakerKey, name, v) != ERROR_SUCCESS) return {};
    if (raw) *raw = v;
    if (v.type == REG_DWORD) return std::to_string(v.dwordValue());
    if (v.type == REG_EXPAND_SZ) return ExpandEnvironmentStrings(v.text());
    return v.text();
}

// Entries of a folder (not "." or ".."), sorted without regard to case.
struct Entry {
    std::string name;
    bool isDir = false;
};
std::vector<Entry> listFolder(const std::string& folder) {
    std::vector<Entry> out;
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        out.push_back({name, DirExists(withSeparator(folder) + name)});
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        int c = CompareNoCase(a.name, b.name);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return out;
}

void storeAt(std::vector<std::string>& list, std::int16_t& count, std::string value) {
    if (count == std::numeric_limits<std::int16_t>::max()) raiseError(err::Overflow);
    if (list.size() <= static_cast<std::size_t>(count)) list.resize(static_cast<std::size_t>(count) + 1);
    list[static_cast<std::size_t>(count)] = std::move(value);
    ++count;
}

}  // namespace

std::string AppPath() {
    if (!gAppPath.empty()) return withoutSeparator(gAppPath);
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string exe(buf, static_cast<std::size_t>(n));
    auto slash = exe.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : exe.substr(0, slash);
}

ShellFolderPaths DefaultShellFolders() {
    ShellFolderPaths p;
    std::string home = envOr("HOME", "");
    p.desktop = envOr("XDG_DESKTOP_DIR", home.empty() ? "" : home + "/Desktop");
    p.personal = envOr("XDG_DOCUMENTS_DIR", home.empty() ? "" : home + "/Documents");
    p.fonts = "/usr/share/fonts";
    p.commonAppData = "/var/lib";
    p.programFilesCommon = envOr("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share");
    return p;
}

std::string GetFolderPathByCsidl(std::int32_t, std::int32_t csidl, std::int32_t) {
    ShellFolderPaths p = gShellFolders ? *gShellFolders : DefaultShellFolders();
    switch (csidl) {
    case CSIDL_DESKTOP: return withoutSeparator(p.desktop);
    case CSIDL_PERSONAL: return withoutSeparator(p.personal);
    case CSIDL_FONTS: return withoutSeparator(p.fonts);
    case CSIDL_COMMON_APPDATA: return withoutSeparator(p.commonAppData);
    case CSIDL_PROGRAM_FILES_COMMON: return withoutSeparator(p.programFilesCommon);
    default: return {};
    }
}

std::string GetSpecialFolderPath(std::int32_t csidl) { return GetFolderPathByCsidl(0, csidl, 0); }

SupportFolders FindSupportFolders(const ErrorTrap::Handler& handler) {
    SupportFolders out;
    ErrorTrap trap(handler ? handler : ErrorTrap::Handler(reportAndGoOn));

    bool keyExists = false, allUsers = false;
    std::string supportPath, commonPath;
    trap.step([&] { keyExists = registry().openKey(HKEY_LOCAL_MACHINE, kMakerKey) == ERROR_SUCCESS; });
    trap.step([&] {
        if (!keyExists) return;
        RegValue raw;
        std::string text = registryText("ALLUSERS", &raw);
        if (raw.type == REG_DWORD) allUsers = raw.dwordValue() != 0;
        else if (!text.empty()) allUsers = CBool(text);
    });
    trap.step([&] {
        if (keyExists) supportPath = registryText("Support Path");
    });
    trap.step([&] {
        if (keyExists) commonPath = registryText("Common Path");
    });

    // The common folder. Linux has no DLL search folder to set; the folder is
    // still found (and made) so the suite's shared files have their place.
    trap.step([&] {
        if (commonPath.empty()) {
            std::string base = GetFolderPathByCsidl(0, CSIDL_PROGRAM_FILES_COMMON, 0);
            if (!base.empty()) out.common = withSeparator(base) + kSuiteFolderName;
        } else {
            std::string found = withoutSeparator(ResolvePath(commonPath));
            if (DirExists(found)) out.common = found;
        }
    });
    trap.step([&] {
        if (out.common.empty() || DirExists(out.common)) return;
        // The shared-files folder is a per-user one here (~/.local/share),
        // which a fresh account may not have yet: it is made with its parents.
        std::error_code ec;
        std::filesystem::create_directories(out.common, ec);
        if (ec && !DirExists(out.common)) {
            int e = ec.value();
            raiseError(e == EACCES || e == EPERM ? err::PermissionDenied
                       : e == ENOENT             ? err::PathNotFound
                                                 : err::PathFileAccess,
                       "Return_SysPath");
        }
    });

    // The support folder.
    std::string problem;
    trap.step([&] {
        if (supportPath.empty()) {
            if (!gSysPath.empty()) {
                out.support = withSeparator(gSysPath);
                return;
            }
            std::string base = GetFolderPathByCsidl(0, allUsers ? CSIDL_COMMON_APPDATA : CSIDL_PERSONAL,
                                                    allUsers ? 0 : 1);
            if (!base.empty()) out.support = withSeparator(base) + kSuiteFolderName + "/";
            else problem = "No documents folder is known on this machine (HOME is not set).";
            return;
        }
        std::string found = ResolvePath(supportPath);
        if (DirExists(found)) out.support = withSeparator(found);
        else
            problem = "The support folder \"" + supportPath +
                      "\" named in the machine registry (" + kMakerKey + ", \"Support Path\") does not exist.";
    });
    if (trap.left() && problem.empty())
        problem = "The support folder could not be found (the search was stopped after an error).";

    if (out.support.empty()) {
        std::string fallback;
        if (!gSysPath.empty()) fallback = withSeparator(gSysPath);
        else if (std::string docs = GetFolderPathByCsidl(0, CSIDL_PERSONAL, 1); !docs.empty())
            fallback = withSeparator(docs) + kSuiteFolderName + "/";
        else fallback = withSeparator(AppPath());
        out.support = fallback;
        out.fellBack = true;
        out.note = problem + "\r\n\r\nSettings files are read from and written to \"" + fallback + "\".";
        tellOnce(out.note);
    }
    return out;
}

std::string Return_SysPath(const ErrorTrap::Handler& handler) { return FindSupportFolders(handler).support; }

std::string GetSupportFolder() {
    std::string text;
    if (registry().openKey(HKEY_LOCAL_MACHINE, kMakerKey) == ERROR_SUCCESS) text = registryText("Support Path");
    if (!text.empty()) {
        std::string found = ResolvePath(text);
        if (DirExists(found)) return withSeparator(found);
    }
    std::string docs = GetFolderPathByCsidl(0, CSIDL_PERSONAL, 1);
    if (docs.empty()) return {};
    return withSeparator(docs) + kSuiteFolderName;
}

std::string SettingsFilePath(std::string_view name) {
    std::string folder = gSysPath.empty() ? Return_SysPath() : withSeparator(gSysPath);
    return folder + std::string(name);
}

namespace {

// The settings folders whose failed writes the user has been told about.
std::set<std::string>& toldUnwritable() {
    static std::set<std::string> told;
    return told;
}

}  // namespace

void TellSettingsNotWritten(const std::string& file, const std::string& why) {
    const std::size_t sep = file.find_last_of("/\\");
    const std::string folder = sep == std::string::npos ? std::string() : file.substr(0, sep + 1);
    if (!toldUnwritable().insert(ResolvePath(folder)).second) return;
    ui().msgBox("The settings file \"" + file + "\" could not be written" + (why.empty() ? "" : ": " + why) +
                    ".\r\n\r\nThe settings stay in use until the program is closed, but they are not saved, and "
                    "nothing already in the folder is changed. Other settings files in this folder that cannot be "
                    "written are not reported again.",
                vbExclamation, "Settings Not Saved");
}

bool SaveSettingsFile(IniFile& ini) {
    try {
        ini.save();
        return true;
    } catch (const RuntimeError& e) {
        TellSettingsNotWritten(ini.path(), e.description());
        return false;
    }
}

bool WriteSettingsTogether(const std::string& file, const std::function<void(const SettingsKeyWriter&)>& writes) {
    std::optional<std::string> why;
    {
        ProfileWriteBatch batch;
        writes([&](std::string_view section, std::string_view key, std::string_view value) {
            try {
                SetProfileValue(file, section, key, value);
            } catch (const RuntimeError& e) {
                if (!why) why = e.description();
            }
        });
        try {
            batch.commit();
        } catch (const RuntimeError& e) {
            if (!why) why = e.description();
        }
    }
    if (!why) return true;
    TellSettingsNotWritten(file, *why);
    return false;
}

void ResetFolderState() {
    toldNotes().clear();
    toldUnwritable().clear();
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*") pattern = "*";
    // Iterative match with one backtrack point per "*".
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // A "*" of the pattern is a wildcard also where the name holds a "*".
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || ToUpperAnsi(pattern[p]) == ToUpperAnsi(name[n]))) {
            ++n;
            ++p;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool AnyFileMatches(const std::string& pattern) {
    std::string path = pattern;
    for (char& c : path)
        if (c == '\\') c = '/';
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
    std::string mask = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string resolved = folder.empty() ? std::string{} : ResolvePath(folder);
    for (const auto& e : listFolder(resolved))
        if (!e.isDir && MatchesWildcard(e.name, mask)) return true;
    return false;
}

bool FolderExists(const std::string& path) {
    if (path.empty()) return false;
    std::string p = path;
    if (p.size() > 1 && endsWithSeparator(p)) p.pop_back();
    return DirExists(ResolvePath(p));
}

std::int16_t ListFilesInFolder(const std::string& folder, const std::string& mask, std::vector<std::string>& names) {
    names.assign(51, std::string{});
    std::int16_t count = 0;
    for (const auto& e : listFolder(ResolvePath(withSeparator(folder))))
        if (!e.isDir && MatchesWildcard(e.name, mask)) storeAt(names, count, e.name);
    return count;
}

std::int16_t FindFilesByExtension(const std::string& folder, std::vector<std::string>& paths, std::string extension) {
    if (extension.empty()) extension = "bmp";
    std::string mask = "*." + extension;
    std::string top = withSeparator(ResolvePath(withSeparator(folder)));
    paths.assign(1501, std::string{});
    std::int16_t count = 0;
    std::vector<std::string> subFolders;
    for (const auto& e : listFolder(top)) {
        if (e.isDir) subFolders.push_back(e.name);
        else if (InStr(1, e.name, "." + extension, true) > 0) storeAt(paths, count, top + e.name);
    }
    for (const auto& sub : subFolders)
        for (const auto& e : listFolder(top + sub))
            if (!e.isDir && MatchesWildcard(e.name, mask)) storeAt(paths, count, top + sub + "/" + e.name);
    return count;
}

std::string BrowseForFolder(const std::string& title, const std::string& startFolder) {
    FolderDialogRequest request;
    request.title = title;
    // The start folder is often a stored Windows path ("C:\Kyr\Data\"):
    // it is resolved on the disc so the chooser really opens there. A folder
    // that has gone opens at its nearest existing parent rather than at
    // wherever the process happens to stand.
    if (!startFolder.empty()) {
        std::string folder = withoutSeparator(ResolvePath(startFolder));
        while (!folder.empty() && !DirExists(folder)) {
            auto slash = folder.rfind('/');
            if (slash == std::string::npos) folder.clear();
            else folder = slash == 0 ? std::string("/") : folder.substr(0, slash);
        }
        request.initialFolder = folder;
    }
    return withoutSeparator(ui().chooseFolder(request));
}

}  // namespace fluvanta
