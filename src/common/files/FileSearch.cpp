#include "common/files/FileSearch.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <vector>

#include "common/files/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "common/TextHelpers.h"
#include "common/Folders.h"
#include "common/ProjectSettings.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

namespace fs = std::filesystem;

namespace {

struct EntryFileSearch {
    std::string name;
    bool isDir = false;
};

// One listing of a folder, in name order (the disc's own order is
// arbitrary on Linux; name order makes "the first found" repeatable).
std::vector<EntryFileSearch> listFolderFileSearch(const std::string& folder) {
    std::vector<EntryFileSearch> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        entries.push_back({it->path().filename().string(), it->is_directory(ec2)});
    }
    std::sort(entries.begin(), entries.end(), [](const EntryFileSearch& a, const EntryFileSearch& b) { return a.name < b.name; });
    return entries;
}

// A working path for a folder text, ending in "/".
std::string workingFolder(const std::string& folder) {
    std::string resolved = ResolvePath(folder);
    if (resolved.empty()) return resolved;
    return AddBackslash(resolved);
}

// Path with every "/" turned into "\", for the form tests of typed paths.
std::string backslashedFileSearch(std::string_view s) {
    std::string r(s);
    std::replace(r.begin(), r.end(), '/', '\\');
    return r;
}

}  // namespace

void ResetFileSearch() { gFileSearch = FileSearchState{}; }

std::string SearchMaskSet(std::string_view setName) {
    if (setName == "allkyr") return "*.; *.gpf; *.pdf; *.nst; *.sec; *.tri; *.rep; *.stn; *.trv; *.tun; *.drg";
    if (setName == "model") return "*.; *.gpf; *.pdf";
    if (setName == "kyr") return "*.; *.nst; *.sec; *.rep; *.stn; *.trv; *.tun; *.drg";
    if (setName == "gif") return "*.gif";
    if (setName == "4backup")
        return "*.; *.ini; *.gpf; *.prs; *.tri; *.cad; *.pdf; *.nst; *.stg; *.ncn; *.dip; *.sec; *.rep; *.stn; "
               "*.trv; *.tun; *.drg; *.trp; *.drg; *.egb; *.egd; *.fgb; *.mhb; *.mhc; *.mhd; *.pcb; *.pcd";
    if (setName == "kyrini") return "kyr.ini";
    return "*." + std::string(setName);
}

std::string Search_For_Files(const std::string& folder, const std::string& setName, bool recurse, bool include) {
    std::string result;
    ErrorTrap trap(HandlerFor("Search_For_Files"));
    trap.step([&] {
        // Results are working paths: the folder is resolved first.
        gFileSearch.root = EnsureTrailingBackslash(folder.empty() ? folder : ResolvePath(folder));
        gFileSearch.masks = SearchMaskSet(setName);
        gFileSearch.recurse = recurse;
        gFileSearch.include = include ? 1 : 0;
    });
    trap.step([&] { result = SearchForFiles(gFileSearch.root); });
    return trap.left() ? std::string{} : result;
}

namespace {

// The folders one search has entered, by device and inode: a folder reached
// again (through a symbolic link to itself or to a folder above it) is not
// searched twice, so a loop of links ends the descent.
using Visited = std::set<std::pair<dev_t, ino_t>>;

void searchFolder(const std::string& root, Visited& visited, std::string& found) {
    ErrorTrap trap(HandlerFor("SearchForFiles"));
    std::vector<EntryFileSearch> entries;
    bool enter = false;
    trap.step([&] {
        const std::string folder = workingFolder(root);
        struct stat st {};
        if (folder.empty() || ::stat(folder.c_str(), &st) != 0) return;
        if (!visited.insert({st.st_dev, st.st_ino}).second) return;
        enter = true;
        entries = listFolderFileSearch(folder);
    });
    if (trap.left() || !enter) return;
    for (const auto& e : entries) {
        if (e.isDir) {
            if (e.name.empty() || e.name[0] == '.' || !gFileSearch.recurse) continue;
            searchFolder(root + e.name + "/", visited, found);
        } else if (MatchesSearchMask(e.name, gFileSearch.masks)) {
            found += root;
            found += e.name;
            found += '\0';
        }
    }
}

}  // namespace

std::string SearchForFiles(const std::string& root) {
    std::string found;
    Visited visited;
    searchFolder(root, visited, found);
    return found;
}

bool PathMatchSpec(std::string_view name, std::string_view masks) {
    for (const auto& part : Split(masks, ";")) {
        std::string mask = Trim(part);
        if (mask.empty()) continue;
        // "*." names the files without an extension, as the file listing
        // treats it.
        if (mask == "*.") {
            if (name.find('.') == std::string_view::npos) return true;
            continue;
        }
        if (MatchesWildcard(name, mask)) return true;
    }
    return false;
}

bool MatchesSearchMask(std::string_view name, std::string_view masks) {
    bool match = PathMatchSpec(name, masks);
    return gFileSearch.include == 1 ? match : !match;
}

std::string EnsureTrailingBackslash(std::string_view text) {
    std::string s(text);
    if (s.empty() || !IsPathSeparator(s.back())) s += '/';
    return s;
}

std::string TextBeforeNull(std::string_view text) { return CutAtNull(text); }

std::string FindFileName(const std::string& pattern) {
    std::string p = TextBeforeNull(pattern);
    if (p.empty()) return {};
    auto sep = p.find_last_of("\\/");
    std::string last = sep == std::string::npos ? p : p.substr(sep + 1);
    std::string folderText = sep == std::string::npos ? std::string{} : p.substr(0, sep + 1);
    std::string folder = folderText.empty() ? std::string(".") : ResolvePath(folderText);
    if (last.find_first_of("*?") == std::string::npos) {
        std::string resolved = ResolvePath(p);
        std::error_code ec;
        return fs::exists(resolved, ec) ? FileNameFromPath(resolved) : std::string{};
    }
    for (const auto& e : listFolderFileSearch(folder))
        if (MatchesWildcard(e.name, last)) return e.name;
    return {};
}

std::string Return_StringPath(const std::string& path) {
    if (path.empty()) return {};
    std::string result;
    ErrorTrap trap(HandlerFor("Return_StringPath"));
    trap.step([&] {
        std::string folder = path;
        if (IsPathSeparator(folder.back()) && folder.size() > 1) folder.pop_back();
        result = folder;
        if (gGeodFolder.empty()) return;
        std::string joined = AddBackslash(folder) + gGeodFolder;
        if (PathFileExists(joined)) result = joined;
    });
    return trap.left() ? std::string{} : result;
}

bool PathFileExists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::exists(ResolvePath(path), ec);
}

bool IsExistingDirectory(const std::string& path) { return !path.empty() && DirExists(ResolvePath(path)); }

bool IsValidFolderPath(const std::string& path, bool checkUNC) {
    std::string p = TextBeforeNull(path);
    if (p.size() >= 2 && p.front() == '"' && p.back() == '"') p = p.substr(1, p.size() - 2);
    std::string b = backslashedFileSearch(p);
    bool unc = b.size() >= 2 && b[0] == '\\' && b[1] == '\\';
    if ((!unc || checkUNC) && PathFileExists(p)) return true;

    // The part after the root. A UNC root cuts only "\\server", so the share
    // is tested as a part.
    std::string rest;
    if (unc) {
        auto sep = b.find('\\', 2);
        if (sep == std::string::npos) return false;
        rest = b.substr(sep + 1);
    } else if (b.size() >= 3 && b[1] == ':' && b[2] == '\\') {
        rest = b.substr(3);
    } else if (!b.empty() && b[0] == '\\') {
        rest = b.substr(1);
    } else {
        return false;
    }
    if (rest.empty()) return false;

    auto parts = Split(rest, "\\");
    std::size_t first = (!parts.empty() && parts[0].empty() && parts.size() > 1) ? 1 : 0;
    bool verdict = false;
    for (std::size_t i = first; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty()) {
            if (i == first) return false;
            continue;  // keeps the verdict of the part before
        }
        for (unsigned char c : part)
            if (c < 32 || std::string_view("*\\:><|?\"/").find(static_cast<char>(c)) != std::string_view::npos)
                return false;
        verdict = true;
    }
    return verdict;
}

bool IsValidFullPath(const std::string& path) {
    std::string s = Replace(backslashedFileSearch(path), "\\.\\", "\\");
    // Root.
    bool rooted = false;
    if (s.size() >= 2 && s[0] == '\\' && s[1] == '\\') rooted = true;
    else if (s.size() >= 2 && s[1] == ':')
        rooted = ToUpperAnsi(s[0]) >= 'A' && ToUpperAnsi(s[0]) <= 'Z' && s.size() >= 3 && s[2] == '\\';
    else rooted = !s.empty() && s[0] == '\\';
    if (!rooted) return false;
    // Characters that no name may hold, after the root.
    if (s.size() > 3 && s.find_first_of(":*?<>|\"", 3) != std::string::npos) return false;
    // Doubled separators after the first two characters.
    if (s.size() > 2 && s.find("\\\\", 2) != std::string::npos) return false;
    // Parts made of dots: only ".." (a parent reference) may stand.
    for (const auto& part : Split(s, "\\")) {
        if (part.empty() || part[0] != '.') continue;
        if (part == "..") continue;
        if (part.find_first_not_of('.') == std::string::npos) return false;
    }
    return true;
}

}  // namespace fluvanta
