#include "platform/runtime/FileStamp.h"

#include <sys/stat.h>

#include <bit>
#include <cstring>

#include "platform/runtime/TextFile.h"

namespace fluvanta {

FileStamp StampOfFile(const std::string& path) {
    FileStamp s;
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return s;
    s.exists = true;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return s;
}

namespace {

// The file's stamp moved on while the bytes were being written.
struct StampMoved {};

class CheckedBytes final : public BytesProducer {
public:
    CheckedBytes(std::string_view bytes, const std::string& path, const FileStamp& expected)
        : bytes_(bytes), path_(path), expected_(expected) {}
    void produce(ByteSink& out) override {
        out.put(bytes_);
        if (!(StampOfFile(path_) == expected_)) throw StampMoved{};
    }

private:
    std::string_view bytes_;
    const std::string& path_;
    const FileStamp& expected_;
};

}  // namespace

bool WriteFileIfUnchanged(const std::string& path, std::string_view bytes, const FileStamp& expected) {
    CheckedBytes checked(bytes, path, expected);
    try {
        WriteFileAtomic(path, checked);
    } catch (const StampMoved&) {
        return false;
    }
    return true;
}

namespace {

constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kP2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kP3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kP4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kP5 = 0x27D4EB2F165667C5ULL;

std::uint64_t Word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native != std::endian::little) w = __builtin_bswap64(w);
    return w;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t w) { return std::rotl(lane + w * kP2, 31) * kP1; }

std::uint64_t Merge(std::uint64_t h, std::uint64_t lane) { return (h ^ Round(0, lane)) * kP1 + kP4; }

}  // namespace

std::uint64_t HashOfBytes(std::string_view bytes) {
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    std::uint64_t h;
    if (n >= 32) {
        std::uint64_t a = kP1 + kP2, b = kP2, c = 0, d = 0 - kP1;
        for (; i + 32 <= n; i += 32) {
            a = Round(a, Word(p + i));
            b = Round(b, Word(p + i + 8));
            c = Round(c, Word(p + i + 16));
            d = Round(d, Word(p + i + 24));
        }
        h = std::rotl(a, 1) + std::rotl(b, 7) + std::rotl(c, 12) + std::rotl(d, 18);
        h = Merge(Merge(Merge(Merge(h, a), b), c), d);
    } else {
        h = kP5;
    }
    h += static_cast<std::uint64_t>(n);
    for (; i + 8 <= n; i += 8) h = std::rotl(h ^ Round(0, Word(p + i)), 27) * kP1 + kP4;
    for (; i < n; ++i) h = std::rotl(h ^ (static_cast<unsigned char>(p[i]) * kP5), 11) * kP1;
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    h ^= h >> 32;
    return h;
}

}  // namespace fluvanta
