#pragma once
// What tells one state of a file from another: its stamp as the file system
// gives it (device, inode, size, modification time) and a hash of its bytes.
// A program that holds a file's text keeps both, to learn before it writes
// over the file whether anybody else has written it since.
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta {

struct FileStamp {
    bool exists = false;  // a file (not a folder) stands at the path
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;  // modification time, nanoseconds since 1970 (UTC)
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`, links followed; `exists` is false when
// nothing, or a folder, stands there.
FileStamp StampOfFile(const std::string& path);

// Writes `bytes` over the file at `path` as WriteFileAtomic does, unless the
// file is no longer the one stamped `expected` when the bytes are written and
// only the rename is left: then nothing is replaced and the answer is false.
// Raises as WriteFileAtomic.
bool WriteFileIfUnchanged(const std::string& path, std::string_view bytes, const FileStamp& expected);

// A 64-bit hash of the bytes, reading eight at a time in four lanes, so that
// hashing a file's text costs a small part of reading it. Equal bytes give
// equal hashes; any change of the bytes gives another hash but for a chance
// of one in 2^64. Not a defence against someone who makes collisions on
// purpose.
std::uint64_t HashOfBytes(std::string_view bytes);

}  // namespace fluvanta
