#pragma once
// Two copies of the program (or of any program of the suite) that change the
// same settings file must not lose each other's keys: each change reads the
// file, edits it and writes it whole, and a copy that read before the other
// wrote would write the other's key away. A change therefore holds an
// exclusive lock on a hidden lock file beside the settings file
// (".<name>.lock", open to everyone who shares the folder) from its read to
// its write; a second copy waits, then reads what the first wrote.
//
// The lock is taken again freely on the thread that holds it (a caller that
// reads a list and then adds to it holds it over both, and the write inside
// takes it once more). A folder where the lock file cannot be made or opened
// (read-only) is written without it, as before.
#include <string>

namespace fluvanta {

class ProfileFileLock {
public:
    // `file` as the profile calls take it (resolved with ResolvePath).
    explicit ProfileFileLock(const std::string& file);
    ~ProfileFileLock();
    ProfileFileLock(const ProfileFileLock&) = delete;
    ProfileFileLock& operator=(const ProfileFileLock&) = delete;

private:
    std::string lockPath_;
};

// For tests: called by a change to a settings file after the file was read
// and edited and before it is written (the resolved path). Null for none.
inline void (*gProfileChangeBeforeWrite)(const std::string& path) = nullptr;

}  // namespace fluvanta
