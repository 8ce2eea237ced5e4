#include "common/document/DocumentFile.h"

#include <filesystem>
#include <system_error>

#include "platform/profile/Profile.h"

namespace fluvanta {

namespace {

std::filesystem::path Normal(const std::string& p) {
    std::error_code ec;
    std::filesystem::path n = std::filesystem::weakly_canonical(std::filesystem::path(p), ec);
    if (ec) n = std::filesystem::absolute(std::filesystem::path(p), ec).lexically_normal();
    return n;
}

// A write of the program's own through the settings functions: when it began
// from the recorded bytes, what it wrote is the file's recorded state now.
void FollowOwnWrite(const std::string& path, std::string_view before, std::string_view written) {
    const DocumentFileRecord& r = gDocumentFile;
    if (r.path.empty() || !SameFilePath(path, r.path)) return;
    if (static_cast<std::int64_t>(before.size()) != r.size || HashOfBytes(before) != r.hash) return;
    RecordDocumentFile(r.path, written, r.whole);
}

}  // namespace

bool SameFilePath(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (a.empty() || b.empty()) return false;
    return Normal(a) == Normal(b);
}

void RecordDocumentFile(const std::string& path, std::string_view bytes, bool whole) {
    static const bool watching = [] {
        SetProfileWriteWatcher(&FollowOwnWrite);
        return true;
    }();
    (void)watching;
    DocumentFileRecord r;
    r.path = path;
    r.stamp = StampOfFile(path);
    r.size = static_cast<std::int64_t>(bytes.size());
    r.hash = HashOfBytes(bytes);
    r.whole = whole;
    if (SameFilePath(path, gDocumentFile.path)) r.geotagLibrary = std::move(gDocumentFile.geotagLibrary);
    r.libraryReference = std::move(gDocumentFile.libraryReference);
    gDocumentFile = std::move(r);
}

void ForgetDocumentFile() { gDocumentFile = DocumentFileRecord(); }

DocumentFileState CheckDocumentFile(const std::string& path, bool exists, std::string_view bytes) {
    const DocumentFileRecord& r = gDocumentFile;
    if (!exists || r.path.empty() || !SameFilePath(path, r.path)) return DocumentFileState::NotRecorded;
    if (static_cast<std::int64_t>(bytes.size()) != r.size || HashOfBytes(bytes) != r.hash)
        return DocumentFileState::Changed;
    return r.whole ? DocumentFileState::Unchanged : DocumentFileState::NotReadWhole;
}

}  // namespace fluvanta
