#include "network/library/DefaultLibrary.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSource = "DefaultFluvantaLibrary";

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The folder without one trailing separator (a lone separator, the root,
// stays as it is).
std::string RemoveTrailingSeparator(const std::string& folder) {
    if (folder.size() > 1 && isSeparator(folder.back())) return folder.substr(0, folder.size() - 1);
    return folder;
}

// The folder with a trailing "/" (a trailing "\" from a Windows-style
// setting becomes "/"); an empty text gives a lone "/".
std::string EnsureTrailingSeparator(const std::string& folder) {
    if (!folder.empty() && folder.back() == '/') return folder;
    if (!folder.empty() && folder.back() == '\\') return folder.substr(0, folder.size() - 1) + '/';
    return folder + '/';
}

// Run-time error number for a failed file operation.
int errorNumberFor(const std::error_code& ec) {
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return err::PermissionDenied;
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return err::PathNotFound;
    if (ec == std::errc::no_space_on_device) return err::DiskFull;
    return err::PathFileAccess;
}

// Writes through the shared crash-safe writer; false when it failed.
bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    try {
        WriteFileAtomic(path, bytes);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

// A folder "lists a file" when it holds at least one ordinary, visible file
// (folders and hidden files do not count). Any error counts as not.
bool folderListsAFile(const std::string& folderWithSeparator) {
    std::error_code ec;
    fs::directory_iterator it(folderWithSeparator, ec);
    if (ec) return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return false;
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        std::error_code typeEc;
        if (it->is_regular_file(typeEc)) return true;
    }
    return false;
}

// A path exists when it names a folder or a file.
bool pathExists(const std::string& path) {
    std::error_code ec;
    bool exists = fs::exists(path, ec);
    if (ec) raiseError(errorNumberFor(ec), kSource);
    return exists;
}

// A file exists when the exact path names an ordinary file.
bool fileExists(const std::string& path) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        raiseError(errorNumberFor(ec), kSource);
    return fs::is_regular_file(st);
}

// The first line of a file, up to the first CR (a lone LF does not end it);
// empty when the file is missing, unreadable or empty.
std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string line;
    std::getline(in, line, '\r');
    return line;
}

std::string pleaseResolve(std::string_view start, const std::string& folder) {
    return std::string(start) + folder + ".  Please resolve immediately.";
}

}  // namespace

const std::string& DefaultLibraryText() {
    static const std::string text = [] {
        std::string t;
        t.reserve(38000);
        for (std::string_view line : kDefaultLibraryLines) {
            t += line;
            t += "\r\n";
        }
        return t;
    }();
    return text;
}

bool WriteDefaultLibraryFile(const std::string& path) {
    std::string bytes = DefaultLibraryText();
    bytes += "\r\n";
    return writeFileAtomically(path, bytes);
}

bool DefaultFluvantaLibrary::ManualSave(const std::string& path) {
    manualSave_ = path;
    if (path.empty()) return false;
    return WriteDefaultLibraryFile(path);
}

bool DefaultFluvantaLibrary::CheckDefaultLibDefFile(const std::string& kyrSysPath,
                                                    const std::string& kyrContractPath) {
    const std::string projectFailure =
        pleaseResolve("Invalid path provided for project and path: ", kyrContractPath);
    const std::string supportFailure =
        pleaseResolve("Invalid path provided for support and path: ", kyrSysPath);

    // An empty project folder would mean the root folder; it is no project.
    if (kyrContractPath.empty()) {
        lastError_ = projectFailure;
        return false;
    }
    const std::string projectDir = EnsureTrailingSeparator(kyrContractPath);
    const std::string supportDir = EnsureTrailingSeparator(kyrSysPath);

    // A project folder holds at least its settings file; one without any
    // ordinary file is not taken for a project.
    if (!folderListsAFile(projectDir)) {
        lastError_ = projectFailure;
        return false;
    }
    if (kyrSysPath.empty()) {
        lastError_ = supportFailure;
        return false;
    }
    if (!pathExists(RemoveTrailingSeparator(kyrSysPath))) {
        lastError_ = supportFailure;
        return false;
    }
    if (!pathExists(RemoveTrailingSeparator(kyrContractPath))) {
        lastError_ = projectFailure;
        return false;
    }

    const std::string supportCopy = supportDir + std::string(kDefaultLibraryFileName);
    if (!fileExists(supportCopy)) {
        if (!WriteDefaultLibraryFile(supportCopy)) {
            lastError_ = pleaseResolve("Error encountered creating default library file to ", kyrSysPath);
            return false;
        }
    } else {
        const std::string first = ReadFirstLine(supportCopy);
        if (first.empty() || first != kLibraryVersionLine) {
            // Outdated: keep it as the backup (replacing an older one), then
            // renew it. A failed renewal leaves the old copy in use.
            std::ifstream in(supportCopy, std::ios::binary);
            if (!in) raiseError(err::PermissionDenied, kSource);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad()) raiseError(err::DeviceIO, kSource);
            in.close();
            WriteFileAtomic(supportDir + std::string(kDefaultLibraryBackupName), bytes);
            WriteDefaultLibraryFile(supportCopy);
        }
    }

    const std::string projectCopy = projectDir + std::string(kDefaultLibraryFileName);
    if (!fileExists(projectCopy)) {
        if (!WriteDefaultLibraryFile(projectCopy)) {
            lastError_ = pleaseResolve("Error encountered creating default library file to ", kyrContractPath);
            return false;
        }
    }
    return true;
}

}  // namespace fluvanta
