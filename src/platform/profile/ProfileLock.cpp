#include "platform/profile/ProfileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <unordered_map>

#include "platform/runtime/TextFile.h"

namespace fluvanta {
namespace {

struct HeldLock {
    int fd = -1;
    int depth = 0;
};

// The locks this thread holds, by lock file. Another thread of this copy
// opens the lock file on its own and waits for this one like another copy.
thread_local std::unordered_map<std::string, HeldLock> tHeld;

// The lock file beside a settings file; "" for no file name, which names no
// file to guard (every write to it is refused) and must not leave a lock
// file in the current folder.
std::string lockPathFor(const std::string& file) {
    if (file.empty()) return {};
    const std::string resolved = ResolvePath(file);
    const auto cut = resolved.find_last_of('/');
    if (cut == std::string::npos) return "." + resolved + ".lock";
    return resolved.substr(0, cut + 1) + "." + resolved.substr(cut + 1) + ".lock";
}

}  // namespace

ProfileFileLock::ProfileFileLock(const std::string& file) : lockPath_(lockPathFor(file)) {
    if (lockPath_.empty()) return;
    HeldLock& held = tHeld[lockPath_];
    if (held.depth++ > 0) return;
    held.fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A lock file made by a colleague who left it read-only still locks.
    if (held.fd < 0 && errno == EACCES) held.fd = ::open(lockPath_.c_str(), O_RDONLY | O_CLOEXEC);
    if (held.fd >= 0)
        while (::flock(held.fd, LOCK_EX) != 0 && errno == EINTR) {
        }
}

ProfileFileLock::~ProfileFileLock() {
    auto it = tHeld.find(lockPath_);
    if (it == tHeld.end() || --it->second.depth > 0) return;
    if (it->second.fd >= 0) ::close(it->second.fd);  // closing releases the lock
    tHeld.erase(it);
}

}  // namespace fluvanta
