#include "common/UncPaths.h"

#include <fstream>
#include <sstream>

#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

bool isSeparatorUncPaths(char c) { return c == '\\' || c == '/'; }

// The text with every "/" turned into "\", for comparing UNC names.
std::string backslashed(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '/') c = '\\';
    }
    return out;
}

// Decodes the octal escapes (\040, \011, \012, \134) of a mount table field.
std::string unescapeMountField(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const auto a = field[i + 1], b = field[i + 2], c = field[i + 3];
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                out += static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool isShareFileSystem(std::string_view type) { return type == "cifs" || type == "smb3" || type == "smbfs"; }

// Whether `path` begins with the share `remote` (both with "\" separators),
// ending at a component boundary.
bool shareBeginsPath(std::string_view path, std::string_view remote) {
    if (remote.empty() || path.size() < remote.size()) return false;
    if (!EqualsNoCase(path.substr(0, remote.size()), remote)) return false;
    return path.size() == remote.size() || path[remote.size()] == '\\';
}

}  // namespace

std::vector<ShareMount> ParseShareMounts(std::string_view mountsText) {
    std::vector<ShareMount> mounts;
    std::istringstream in{std::string(mountsText)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string source, point, type;
        if (!(fields >> source >> point >> type)) continue;
        if (!isShareFileSystem(type)) continue;
        std::string remote = backslashed(unescapeMountField(source));
        while (remote.size() > 2 && remote.back() == '\\') remote.pop_back();
        if (!PathIsUNC(remote)) continue;
        mounts.push_back({unescapeMountField(point), std::move(remote)});
    }
    return mounts;
}

std::vector<ShareMount> CurrentShareMounts() {
    std::ifstream in("/proc/self/mounts", std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseShareMounts(text.str());
}

bool PathIsUNC(std::string_view path) {
    return path.size() > 2 && isSeparatorUncPaths(path[0]) && isSeparatorUncPaths(path[1]) && !isSeparatorUncPaths(path[2]);
}

std::string GetLogicalDriveList() { return GetLogicalDriveList(CurrentShareMounts()); }

std::string GetLogicalDriveList(const std::vector<ShareMount>& mounts) {
    std::string list;
    for (const auto& m : mounts) {
        list += m.root;
        list += '\0';
    }
    return list;
}

std::string GetDriveConnection(std::string_view drive) { return GetDriveConnection(drive, CurrentShareMounts()); }

std::string GetDriveConnection(std::string_view drive, const std::vector<ShareMount>& mounts) {
    const std::string root = CutAtNull(drive);
    for (const auto& m : mounts) {
        if (m.root == root) return m.remoteName;
    }
    return {};
}

std::string FindDriveForShare(std::string_view path, std::string& share) {
    return FindDriveForShare(path, share, CurrentShareMounts());
}

std::string FindDriveForShare(std::string_view path, std::string& share, const std::vector<ShareMount>& mounts) {
    if (!PathIsUNC(path)) {
        share.clear();
        return std::string(path);
    }
    const std::string wanted = backslashed(path);
    const ShareMount* best = nullptr;
    for (const auto& m : mounts) {
        if (m.root.empty() || !shareBeginsPath(wanted, m.remoteName)) continue;
        if (!best || m.remoteName.size() > best->remoteName.size()) best = &m;
    }
    if (!best) return {};
    share = best->remoteName;
    return best->root;
}

std::string ContvertFromUNC(std::string_view path) { return ContvertFromUNC(path, CurrentShareMounts()); }

std::string ContvertFromUNC(std::string_view path, const std::vector<ShareMount>& mounts) {
    std::string result(path);
    if (PathIsUNC(path)) {
        std::string share;
        const std::string root = FindDriveForShare(path, share, mounts);
        if (!root.empty() && !share.empty()) {
            std::string rest(path.substr(share.size()));
            for (char& c : rest) {
                if (c == '\\') c = '/';
            }
            result = root;
            if (!result.empty() && result.back() == '/' && !rest.empty()) result.pop_back();
            result += rest;
        }
    }

    // A file name with a three-character extension leaves its folder.
    if (result.size() < 4 || result[result.size() - 4] != '.') return result;
    const auto cut = result.find_last_of("\\/");
    if (cut == std::string::npos) return {};
    if (cut == 0) return result.substr(0, 1);
    return result.substr(0, cut);
}

}  // namespace fluvanta
