#pragma once
// The default definitions library "defaultPvxlibrary.ndf": a complete library
// built into the program, kept in the support folder and in every project
// folder.
//
// At start-up CheckDefaultLibDefFile writes it into the support folder when
// missing there, renews a support copy whose first line is not the current
// version line (keeping the replaced file as "defaultPvxlibrary_old.ndf"),
// and writes it into the project folder when missing there. A project copy
// that exists is never touched: the project may have edited it.
//
// Every write goes to a temporary file beside the target that is renamed over
// it only when complete, so a failed write never damages a good file.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace fluvanta {

// First line of every current library file.
inline constexpr std::string_view kLibraryVersionLine = "Pvx definitions file version 2.1";
inline constexpr std::string_view kDefaultLibraryFileName = "defaultPvxlibrary.ndf";
inline constexpr std::string_view kDefaultLibraryBackupName = "defaultPvxlibrary_old.ndf";

// The built-in text as lines without their ends.
inline constexpr std::size_t kDefaultLibraryLineCount = 311;
extern const std::array<std::string_view, kDefaultLibraryLineCount> kDefaultLibraryLines;

// The built-in text: every line ended by CR LF (37,438 bytes).
const std::string& DefaultLibraryText();

// Writes the built-in text followed by one more CR LF (so the file is 37,440
// bytes and ends with an empty line), atomically. False when it cannot be
// written; the target is then left as it was.
bool WriteDefaultLibraryFile(const std::string& path);

// Keeps the default library in place; one object per use.
class DefaultFluvantaLibrary {
public:
    // Message of the last failed check; empty until one fails, never cleared.
    const std::string& LastError() const { return lastError_; }

    // Writes the built-in library to `path` ("Create Default Definitions
    // Library"); an empty path writes nothing. Answers whether the file was
    // written, so that the caller can tell the user when it was not.
    bool ManualSave(const std::string& path);

    // True when both folders hold a default library after the call; false
    // with LastError set otherwise. Either folder may end with a separator or
    // not. Messages hold the folder text exactly as passed.
    // Throws RuntimeError when the backup of an outdated support copy cannot
    // be made, or a folder cannot be read after the first checks; the support
    // copy is then left as it was.
    bool CheckDefaultLibDefFile(const std::string& kyrSysPath, const std::string& kyrContractPath);

    // The project's start-up library: key "lib" of section "Startup Library"
    // of the project settings file <folder>/<name>.ini, exactly as stored.
    // Empty when either argument is empty (nothing is read), or when the
    // file, section or key is missing, or the value is empty or exactly
    // "Not Found". Whether the named file exists is not tested.
    std::string CheckForStartupLib(const std::string& kyrContractPath, const std::string& kyrContractName);

private:
    std::string lastError_;
    std::string manualSave_;
};

}  // namespace fluvanta
