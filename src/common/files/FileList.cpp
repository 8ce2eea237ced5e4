#include "common/files/FileList.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/files/FileSearch.h"
#include "common/files/PathHelpers.h"
#include "common/Folders.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

namespace fs = std::filesystem;

namespace {

std::string envOrFileList(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string homeFolder() { return envOrFileList("HOME", "/"); }

bool isLocationFileList(std::string_view folder) { return folder.find("::{") != std::string_view::npos; }

std::string withoutTrailingSeparator(std::string p) {
    while (p.size() > 1 && IsPathSeparator(p.back())) p.pop_back();
    return p;
}

bool lessNoCase(const FileListItem& a, const FileListItem& b) {
    int c = CompareNoCase(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
}

}  // namespace

bool HoldsUtf8(std::string_view text) {
    bool beyondAscii = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > text.size()) return false;
        if (len == 2 && b < 0xC2) return false;  // overlong
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        beyondAscii = beyondAscii || len > 1;
        i += len;
    }
    return beyondAscii;
}

std::string DiscNameToText(std::string_view discName) {
    if (!HoldsUtf8(discName)) return std::string(discName);
    std::size_t lost = 0;
    std::string ansi = Utf8ToAnsi(discName, &lost);
    if (lost != 0 || AnsiToUtf8(ansi) != discName) return std::string(discName);
    return ansi;
}

std::string RecentDocsFolder() {
    if (!gRecentDocsFolder.empty()) return gRecentDocsFolder;
    return envOrFileList("XDG_DATA_HOME", homeFolder() + "/.local/share") + "/fluvanta/Recent";
}

std::string SpecialPlaceFolder(std::int32_t csidl) {
    switch (csidl) {
        case CSIDL_PROFILE:
            return homeFolder();
        case CSIDL_DESKTOP: {
            std::string desktop = GetSpecialFolderPath(CSIDL_DESKTOP);
            return !desktop.empty() && DirExists(desktop) ? desktop : homeFolder();
        }
        case CSIDL_PERSONAL: {
            std::string docs = GetSpecialFolderPath(CSIDL_PERSONAL);
            return !docs.empty() && DirExists(docs) ? docs : homeFolder();
        }
        case CSIDL_RECENT:
            return RecentDocsFolder();
        default:
            return {};
    }
}

std::vector<std::string> ComputerPlaces() {
    std::vector<std::string> places{"/", homeFolder()};
    auto addChildren = [&](const std::string& folder, int depth, auto& self) -> void {
        std::error_code ec;
        std::vector<std::string> found;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code ec2;
            if (it->is_directory(ec2)) found.push_back(it->path().string());
        }
        std::sort(found.begin(), found.end());
        for (const auto& f : found) {
            // /media/<user>/<disc> and /run/media/<user>/<disc>: one level more.
            if (depth > 0) self(f, depth - 1, self);
            else places.push_back(f);
        }
    };
    addChildren("/mnt", 0, addChildren);
    addChildren("/media", 0, addChildren);
    if (const char* user = std::getenv("USER")) {
        addChildren(std::string("/media/") + user, 0, addChildren);
        addChildren(std::string("/run/media/") + user, 0, addChildren);
    }
    // /media/<user> itself is no disc.
    if (const char* user = std::getenv("USER"))
        places.erase(std::remove(places.begin(), places.end(), std::string("/media/") + user), places.end());
    return places;
}

DirectoryFileList::DirectoryFileList() {
    std::error_code ec;
    folder_ = fs::current_path(ec).string();
    if (folder_.empty()) folder_ = "/";
}

void DirectoryFileList::setCurrentFolder(const std::string& folder) {
    displayName_.clear();
    if (isLocationFileList(folder)) {
        folder_ = kComputerFolder;
        displayName_ = kComputerName;
        return;
    }
    if (folder.empty()) return;
    std::string base = isLocationFileList(folder_) ? std::string{} : AddBackslash(folder_);
    std::string resolved = ResolvePath(folder, base);
    // "." and ".." are taken out so the folder shown is named by its own
    // name and Up goes to its real parent.
    std::string chosen = resolved.empty() ? folder : resolved;
    if (!chosen.empty() && chosen.front() == '/') chosen = fs::path(chosen).lexically_normal().string();
    folder_ = withoutTrailingSeparator(chosen);
}

std::string DirectoryFileList::FolderDisplayName() const {
    if (!displayName_.empty()) return displayName_;
    if (folder_ == "/") return "/";
    return FileNameFromPath(folder_);
}

void DirectoryFileList::UpOneLevel() {
    if (isLocationFileList(folder_)) return;
    if (folder_ == "/") {
        GoToSpecialFolder(CSIDL_DRIVES);
        return;
    }
    std::string parent = fs::path(folder_).parent_path().string();
    setCurrentFolder(parent.empty() ? "/" : parent);
}

void DirectoryFileList::GoToSpecialFolder(std::int32_t csidl) {
    if (csidl == CSIDL_DRIVES) {
        folder_ = kComputerFolder;
        displayName_ = kComputerName;
        return;
    }
    std::string folder = SpecialPlaceFolder(csidl);
    if (folder.empty()) return;
    folder_ = withoutTrailingSeparator(folder);
    displayName_ = csidl == CSIDL_DESKTOP ? kDesktopName : "";
}

bool DirectoryFileList::CreateFolder(const std::string& name) {
    // Only a folder directly inside the one shown: a path (absolute, with
    // separators or "..") would be made somewhere else.
    if (!IsPlainFolderName(name) || isLocationFileList(folder_)) return false;
    std::error_code ec;
    return fs::create_directory(fs::path(folder_) / name, ec) && !ec;
}

std::vector<FileListItem> DirectoryFileList::Items() const {
    std::vector<FileListItem> folders, files;
    if (isLocationFileList(folder_)) {
        for (const auto& p : ComputerPlaces()) folders.push_back({p, p, true});
        return folders;
    }
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = DiscNameToText(it->path().filename().string());
        if (name.empty() || name[0] == '.') continue;  // hidden, as the desktop hides them
        std::error_code ec2;
        if (it->is_directory(ec2)) folders.push_back({name, it->path().string(), true});
        else if (PathMatchSpec(name, mask_)) files.push_back({name, it->path().string(), false});
    }
    std::sort(folders.begin(), folders.end(), lessNoCase);
    std::sort(files.begin(), files.end(), lessNoCase);
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

}  // namespace fluvanta
