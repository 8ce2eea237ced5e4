#pragma once
// Helpers shared by the tests: a private temporary folder per test and
// small file utilities.
#include <filesystem>
#include <string>

#include "support/TestSandbox.h"

namespace fluvanta::test {

// A fresh folder under the system temporary folder, removed when the object
// goes out of scope. Each test gets its own, so tests can run in parallel.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// While it lives, the permission bits of files and folders hold for the
// calling thread even when the tests run as root (a read-only folder refuses
// a new file, a write-only file refuses a read): the rights to read and
// write past them are taken out of the thread's effective set, and given
// back when it goes. active() is false when they could not be taken out.
class FilePermissionsHold {
public:
    FilePermissionsHold();
    ~FilePermissionsHold();
    FilePermissionsHold(const FilePermissionsHold&) = delete;
    FilePermissionsHold& operator=(const FilePermissionsHold&) = delete;
    bool active() const { return active_; }

private:
    unsigned saved_[6] = {};  // the thread's capability sets as they were
    bool active_ = false;
};

// Whole file as bytes; empty when missing.
std::string readFileBytes(const std::string& path);
// Writes bytes exactly as given (no line-end translation).
void writeFileBytes(const std::string& path, const std::string& bytes);
// Where a test saves a screenshot named `name`: in its own folder `dir`, or,
// when FLUVANTA_SCREENSHOT_DIR names a folder, there (to look at them after
// the run).
std::string screenshotPath(const TempDir& dir, const std::string& name);
// Path of a file under tests/fixtures.
std::string fixturePath(const std::string& name);

}  // namespace fluvanta::test
