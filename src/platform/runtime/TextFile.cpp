#include "platform/runtime/TextFile.h"

#include "platform/runtime/LargePages.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <ctime>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fluvanta {
namespace {

int fileErrorFromErrno(int e) {
    switch (e) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return err::PermissionDenied;
    case ENOENT:
    case ENOTDIR:
        return err::PathNotFound;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return err::DiskFull;
    default:
        return err::PathFileAccess;
    }
}

[[noreturn]] void raiseFromErrno(int e) { raiseError(fileErrorFromErrno(e)); }

// Closes a descriptor on every way out.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

std::string folderOfTextFile(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool pathExists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Name of the entry of `dir` equal to `name` without regard to case; the
// first in byte order when several are. Empty when none.
std::string findNoCase(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string best;
    while (dirent* e = ::readdir(d)) {
        std::string_view entry(e->d_name);
        if (entry == "." || entry == "..") continue;
        if (EqualsNoCase(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    ::closedir(d);
    return best;
}

struct Walk {
    std::string path;
    std::size_t components = 0;
    std::size_t found = 0;  // leading components that exist
};

Walk walkPath(const std::string& p, const std::string& base, PathLook* look) {
    Walk w;
    const bool absolute = !p.empty() && p[0] == '/';
    const bool trailing = p.size() > 1 && p.back() == '/';
    std::vector<std::string_view> parts;  // in p
    for (std::size_t i = 0; i < p.size();) {
        auto j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        if (j > i) parts.emplace_back(std::string_view(p).substr(i, j - i));
        i = j + 1;
    }
    w.components = parts.size();

    std::string lookup;  // folder that the next component is looked up in
    std::string out;
    if (absolute) {
        lookup = "/";
        out = "/";
    } else if (!base.empty()) {
        lookup = base;
        out = base.back() == '/' ? base : base + "/";
    } else {
        lookup = ".";
    }
    // A path that exists as written is its own answer, found with one look
    // at the disc: every folder on the way to it exists then too, so each
    // component would be found under its own name.
    if (!parts.empty()) {
        std::string exact = lookup;
        exact.reserve(lookup.size() + p.size() + 1);
        for (std::string_view name : parts) {
            if (exact.back() != '/') exact += '/';
            exact += name;
        }
        struct stat st;
        if (::stat(exact.c_str(), &st) == 0) {
            if (look && !trailing) {
                look->found = true;
                look->st = st;
            }
            out.reserve(out.size() + p.size() + 1);
            for (std::size_t i = 0; i < parts.size(); ++i) {
                if (i > 0) out += '/';
                out += parts[i];
            }
            if (trailing) out += '/';
            w.path = std::move(out);
            w.found = parts.size();
            return w;
        }
    }
    // Most paths not found as written name a file still to be made, or one
    // stored in another case, in a folder that is there as written: then
    // every component but the last is found under its own name, as above,
    // and only the last is looked for.
    std::size_t first = 0;
    bool lastMissing = false;  // the whole path as written was looked at above: not there
    if (parts.size() >= 2) {
        std::string folder = lookup;
        folder.reserve(lookup.size() + p.size() + 1);
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            if (folder.back() != '/') folder += '/';
            folder += parts[i];
        }
        if (pathExists(folder)) {
            for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
                if (i > 0) out += '/';
                out += parts[i];
            }
            lookup = std::move(folder);
            first = parts.size() - 1;
            w.found = first;
            lastMissing = true;
        }
    }
    bool lost = false;
    for (std::size_t i = first; i < parts.size(); ++i) {
        std::string name(parts[i]);
        if (!lost) {
            std::string exact = join(lookup, name);
            if (name == "." || name == ".." || (!lastMissing && pathExists(exact))) {
                lookup = exact;
            } else {
                std::string found = findNoCase(lookup, name);
                if (found.empty()) {
                    lost = true;
                } else {
                    name = found;
                    lookup = join(lookup, name);
                }
            }
            if (!lost) ++w.found;
        }
        if (i > 0) out += '/';
        out += name;
    }
    if (trailing && !parts.empty()) out += '/';
    // Not found in its folder under any case: the path given back is the
    // one looked at above.
    if (look && lastMissing && lost && !trailing) look->missing = true;
    w.path = out;
    return w;
}

// Temporary files of our own naming: "." + the target's name + ".tmp-" +
// the writer's process id + "-" + a counter. Returns the process id, or 0
// when the name is not of that form.
pid_t tempFileWriter(std::string_view name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    const auto tag = name.rfind(".tmp-");
    if (tag == std::string_view::npos || tag < 2) return 0;
    std::string_view rest = name.substr(tag + 5);
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return 0;
    const std::string_view pid = rest.substr(0, dash), count = rest.substr(dash + 1);
    if (pid.size() > 9 || count.size() > 10) return 0;
    for (char c : rest.substr(0, dash)) if (c < '0' || c > '9') return 0;
    for (char c : count) if (c < '0' || c > '9') return 0;
    return static_cast<pid_t>(std::atol(std::string(pid).c_str()));
}

// A save that was killed leaves its temporary file behind. When the folder
// is saved into next, such files are removed: ours by name, owned by this
// user, written by a process that no longer runs on this machine, and not
// touched for a while (a save under way on another machine sharing the
// folder keeps writing to its file).
constexpr int kStaleTempSeconds = 60;
// The longest name of one file the file systems take, in bytes.
constexpr std::size_t kLongestFileName = 255;

void removeStaleTempFiles(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const time_t now = ::time(nullptr);
    while (dirent* e = ::readdir(d)) {
        const pid_t pid = tempFileWriter(e->d_name);
        if (pid <= 0 || pid == ::getpid()) continue;
        const std::string path = join(dir, e->d_name);
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
        if (now - st.st_mtime < kStaleTempSeconds) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // its writer may still be at work
        ::unlink(path.c_str());
    }
    ::closedir(d);
}

// A file-size limit (ulimit -f) makes a write beyond it raise SIGXFSZ, which
// ends the program; ignored, the write fails with EFBIG instead and the save
// reports it like a full disc. Set on every save (one system call beside the
// disc sync), so that nothing that put the default back since can let a save
// end the program.
void ignoreFileSizeSignal() {
    struct sigaction sa {};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGXFSZ, &sa, nullptr);
}

// Reads up to n bytes into `into`; 0 at the file's end. An interrupted read
// is read again; a failed one raises its file error.
std::size_t readSome(int fd, char* into, std::size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd, into, n);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) raiseFromErrno(errno);
    }
}

// Opens a file to read it: false when it, or a folder on its path, does not
// exist; raises 70 when it may not be read and 75 for a folder.
bool openForReading(const std::string& path, Fd& f, struct stat& st) {
    f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (f.fd < 0) {
        int e = errno;
        if (e == ENOENT || e == ENOTDIR) return false;
        raiseFromErrno(e);
    }
    if (::fstat(f.fd, &st) != 0) raiseFromErrno(errno);
    if (S_ISDIR(st.st_mode)) raiseError(err::PathFileAccess);
    return true;
}

}  // namespace

bool ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    Fd f;
    struct stat st;
    if (!openForReading(path, f, st)) return false;
    bytes.resize(limit);
    std::size_t have = 0;
    while (have < limit) {
        const std::size_t n = readSome(f.fd, bytes.data() + have, limit - have);
        if (n == 0) break;
        have += n;
    }
    bytes.resize(have);
    return true;
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    Fd f;
    struct stat st;
    if (!openForReading(path, f, st)) return false;
    // Straight into the text, at the size the file has; a file that grows
    // meanwhile is read on below, one that shrinks is cut where it ends.
    std::size_t have = 0;
    if (st.st_size > 0) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        while (have < bytes.size()) {
            const std::size_t n = readSome(f.fd, bytes.data() + have, bytes.size() - have);
            if (n == 0) break;
            have += n;
        }
        if (have < bytes.size()) {
            bytes.resize(have);
            return true;
        }
    }
    char buf[1 << 16];
    for (std::size_t n; (n = readSome(f.fd, buf, sizeof buf)) > 0;) bytes.append(buf, n);
    return true;
}

bool FileHoldsBytes(const std::string& path, std::string_view bytes) {
    Fd f;
    f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (f.fd < 0) return false;
    struct stat st;
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) != bytes.size())
        return false;
    // One piece's room, used again for every piece: a large file costs no
    // fresh memory. Each read asks for one byte more than is still to come,
    // so that a file grown since its size was taken shows.
    constexpr std::size_t kRoom = (std::size_t{1} << 17) + 1;
    const auto room = std::make_unique_for_overwrite<char[]>(kRoom);
    std::size_t at = 0;
    try {
        for (;;) {
            const std::size_t want = std::min(kRoom, bytes.size() - at + 1);
            const std::size_t n = readSome(f.fd, room.get(), want);
            if (n == 0) return at == bytes.size();
            if (n > bytes.size() - at || std::memcmp(room.get(), bytes.data() + at, n) != 0) return false;
            at += n;
        }
    } catch (const RuntimeError&) {
        return false;
    }
}

namespace {

constexpr std::size_t kLargePage = std::size_t{1} << 21;
// Below this the heap serves a text, and keeps the memory of one freed for
// the next of its size (the C library's heap gives back, at once, only
// blocks of more than 32 MiB).
constexpr std::size_t kHeapLimit = std::size_t{32} << 20;

// `room` bytes for a file's text: from the heap below kHeapLimit, else
// mapped on their own, on large pages (the mapping cut to start at a
// large-page boundary so that all of it can be). Null when the system has
// no memory to give.
char* takeRoom(std::size_t room) {
    if (room < kHeapLimit) return static_cast<char*>(std::malloc(room));
    void* p = ::mmap(nullptr, room + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    auto* start = static_cast<char*>(p);
    const auto at = reinterpret_cast<std::uintptr_t>(start);
    const std::size_t head = ((at + kLargePage - 1) & ~(kLargePage - 1)) - at;
    if (head) ::munmap(start, head);
    if (kLargePage - head) ::munmap(start + head + room, kLargePage - head);
    start += head;
    AdviseLargePages(start, room);
    return start;
}

void giveRoom(char* data, std::size_t room) noexcept {
    if (room < kHeapLimit)
        std::free(data);
    else
        ::munmap(data, room);
}

// Whole pages for n bytes (at least one).
std::size_t pagesFor(std::size_t n) {
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return std::max<std::size_t>((n + page - 1) / page, 1) * page;
}

}  // namespace

FileBytes::FileBytes(FileBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      room_(std::exchange(other.room_, 0)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        clear();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        room_ = std::exchange(other.room_, 0);
    }
    return *this;
}

FileBytes::~FileBytes() { clear(); }

void FileBytes::clear() noexcept {
    if (data_) giveRoom(data_, room_);
    data_ = nullptr;
    size_ = room_ = 0;
}

bool ReadFileBytes(const std::string& path, FileBytes& bytes) {
    bytes.clear();
    Fd f;
    struct stat st;
    if (!openForReading(path, f, st)) return false;
    // Room for the size the file has and a page more, so that the read that
    // finds its end needs no more; a file that grows meanwhile moves to
    // twice the room, as often as it needs.
    std::size_t room = pagesFor(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1);
    FileBytes text;
    for (;;) {
        char* to = takeRoom(room);
        if (!to) throw std::bad_alloc();
        if (text.size_) std::memcpy(to, text.data_, text.size_);
        const std::size_t have = text.size_;
        text.clear();
        text.data_ = to;
        text.room_ = room;
        text.size_ = have;
        while (text.size_ < room) {
            const std::size_t n = readSome(f.fd, text.data_ + text.size_, room - text.size_);
            if (n == 0) {
                if (text.size_ == 0) text.clear();
                bytes = std::move(text);
                return true;
            }
            text.size_ += n;
        }
        room *= 2;
    }
}

bool ReadFileInLines(const std::string& path, TextPieces& into, std::size_t piece) {
    Fd f;
    struct stat st;
    if (!openForReading(path, f, st)) return false;
    piece = std::max<std::size_t>(piece, 1);
    std::string buf;
    std::size_t held = 0;  // text read and not handed on yet: the start of a line
    for (;;) {
        if (buf.size() < held + piece) buf.resize(held + piece);
        const std::size_t n = readSome(f.fd, buf.data() + held, piece);
        if (n == 0) break;
        const char* fresh = buf.data() + held;
        held += n;
        // What was held before holds no line feed: the last one is in the fresh bytes.
        const void* lf = ::memrchr(fresh, '\n', n);
        if (!lf) continue;
        const auto cut = static_cast<std::size_t>(static_cast<const char*>(lf) - buf.data()) + 1;
        into.text(std::string_view(buf.data(), cut));
        std::memmove(buf.data(), buf.data() + cut, held - cut);
        held -= cut;
    }
    if (held > 0) into.text(std::string_view(buf.data(), held));
    return true;
}

FileLines::~FileLines() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileLines::open(const std::string& path, std::size_t piece) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buf_.clear();
    held_ = cut_ = 0;
    passed_ = size_ = 0;
    eof_ = true;
    cursor_ = LineCursor(std::string_view());
    Fd f;
    struct stat st;
    if (!openForReading(path, f, st)) return false;
    fd_ = std::exchange(f.fd, -1);
    size_ = static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0));
    piece_ = std::max<std::size_t>(piece, 1);
    eof_ = false;
    nextPiece();
    return true;
}

bool FileLines::nextPiece() {
    passed_ += cut_;
    std::memmove(buf_.data(), buf_.data() + cut_, held_ - cut_);
    held_ -= cut_;
    cut_ = 0;
    // What is held holds no line feed: read until one comes, or the end.
    std::size_t looked = 0;
    while (!eof_) {
        const void* lf = held_ > looked ? ::memrchr(buf_.data() + looked, '\n', held_ - looked) : nullptr;
        if (lf) {
            cut_ = static_cast<std::size_t>(static_cast<const char*>(lf) - buf_.data()) + 1;
            break;
        }
        looked = held_;
        if (buf_.size() < held_ + piece_) buf_.resize(held_ + piece_);
        const std::size_t n = readSome(fd_, buf_.data() + held_, piece_);
        if (n == 0) eof_ = true;
        held_ += n;
    }
    if (eof_) cut_ = held_;
    cursor_ = LineCursor(std::string_view(buf_.data(), cut_));
    return cut_ > 0;
}

bool FileLines::next(std::string_view& line) {
    if (cursor_.next(line)) return true;
    if (eof_ && cut_ == held_) return false;
    return nextPiece() && cursor_.next(line);
}

namespace {

// The first CR or LF from p on, or end (with kNul, a NUL as well): in one
// pass, sixteen characters at a time where the processor compares so many at
// once.
template <bool kNul>
const char* FindLineBreakOr(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), nul = _mm_setzero_si128();
    for (; end - p >= 16; p += 16) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(chars, cr), _mm_cmpeq_epi8(chars, lf));
        if constexpr (kNul) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chars, nul));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (found != 0) return p + std::countr_zero(found);
    }
#endif
    while (p < end && *p != '\r' && *p != '\n' && (!kNul || *p != '\0')) ++p;
    return p;
}

}  // namespace

const char* FindLineBreak(const char* p, const char* end) { return FindLineBreakOr<false>(p, end); }

void LineCursor::take(std::size_t j, std::string_view& line) {
    line = text_.substr(pos_, j - pos_);
    if (j < text_.size()) {
        if (text_[j] == '\r' && j + 1 < text_.size() && text_[j + 1] == '\n') ++j;
        ++j;
    }
    pos_ = j;
}

bool LineCursor::next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    // The first CR or LF ends the line.
    const char* end = text_.data() + text_.size();
    take(static_cast<std::size_t>(FindLineBreak(text_.data() + pos_, end) - text_.data()), line);
    return true;
}

bool LineCursor::next(std::string_view& line, bool& nul) {
    if (pos_ >= text_.size()) return false;
    // The line's end and its NULs looked for together: a NUL found, the
    // search goes on past it.
    const char* end = text_.data() + text_.size();
    const char* p = FindLineBreakOr<true>(text_.data() + pos_, end);
    nul = false;
    while (p < end && *p == '\0') {
        nul = true;
        p = FindLineBreakOr<true>(p + 1, end);
    }
    take(static_cast<std::size_t>(p - text_.data()), line);
    return true;
}

bool LineCursor::skipToLineWith(char c) {
    if (pos_ >= text_.size()) return false;
    const void* hit = std::memchr(text_.data() + pos_, c, text_.size() - pos_);
    if (!hit) {
        pos_ = text_.size();
        return false;
    }
    // Back to the start of the line it stands in.
    auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data());
    while (at > pos_ && text_[at - 1] != '\n' && text_[at - 1] != '\r') --at;
    pos_ = at;
    return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) lines.emplace_back(line);
    return lines;
}

TextLines ReadTextLines(const std::string& path) {
    TextLines t;
    std::string bytes;
    t.existed = ReadFileBytes(path, bytes);
    t.lines = SplitLines(bytes);
    return t;
}

namespace {

// Writes what it is given to a descriptor, raising the file error of a
// failed write.
// Every megabyte handed on is sent on to the disc, without waiting for it,
// when the maker hands on more: the disc writes the start of a large file
// while the rest is still being made, and the fsync at the end waits for the
// tail alone. So is all that was handed on when the maker says it may go
// (sendOn). The last piece, and a text handed on whole, go in the fsync:
// started just before it, their writing would end no sooner.
class FileOut final : public ByteSink {
public:
    static constexpr std::size_t kStartWriteback = std::size_t{1} << 20;
    explicit FileOut(int fd) : fd_(fd) {}
    void put(std::string_view bytes) override {
        if (written_ - sent_ >= kStartWriteback) startWriteback();
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                raiseFromErrno(errno);
            }
            done += static_cast<std::size_t>(n);
        }
        written_ += bytes.size();
    }
    // Pieces go to the system together, a megabyte or IOV_MAX of them at a
    // time, each megabyte sent on to the disc when more follow, as if each
    // piece had been put on its own.
    void putPieces(const std::string_view* pieces, std::size_t count) override {
        std::vector<iovec> vec;
        vec.reserve(std::min<std::size_t>(count, IOV_MAX));
        std::size_t next = 0;  // the first piece not yet in vec
        std::size_t held = 0;  // bytes in vec
        while (next < count || !vec.empty()) {
            while (next < count && vec.size() < IOV_MAX && held < kStartWriteback) {
                const std::string_view piece = pieces[next++];
                if (piece.empty()) continue;
                vec.push_back({const_cast<char*>(piece.data()), piece.size()});
                held += piece.size();
            }
            if (vec.empty()) break;
            if (written_ - sent_ >= kStartWriteback) startWriteback();
            const ssize_t n = ::writev(fd_, vec.data(), static_cast<int>(vec.size()));
            if (n < 0) {
                if (errno == EINTR) continue;
                raiseFromErrno(errno);
            }
            // Drops what went out: whole pieces, then the written start of the next.
            auto done = static_cast<std::size_t>(n);
            written_ += done;
            held -= done;
            std::size_t whole = 0;
            while (whole < vec.size() && done >= vec[whole].iov_len) done -= vec[whole++].iov_len;
            vec.erase(vec.begin(), vec.begin() + static_cast<std::ptrdiff_t>(whole));
            if (done > 0) {
                vec.front().iov_base = static_cast<char*>(vec.front().iov_base) + done;
                vec.front().iov_len -= done;
            }
        }
    }
    void sendOn() override {
        if (written_ > sent_) startWriteback();
    }

private:
    void startWriteback() {
#if defined(__linux__)
        // Only a hint: the fsync still decides. Its failure changes nothing.
        (void)::sync_file_range(fd_, static_cast<off_t>(sent_), static_cast<off_t>(written_ - sent_),
                                SYNC_FILE_RANGE_WRITE);
#endif
        sent_ = written_;
    }
    int fd_;
    std::size_t written_ = 0, sent_ = 0;
};

ChangeOwnerCall gChangeOwner = &::fchown;

std::string groupName(gid_t gid) {
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name)
        return found->gr_name;
    return std::to_string(gid);
}

std::string ownerAndGroup(const struct stat& st) {
    return AccountName(st.st_uid) + ", group " + groupName(st.st_gid);
}

// Whether the account is a member of the group (its own group included).
bool memberOf(uid_t uid, gid_t gid) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return false;
    // Asked first how many groups there are, then for them (its own first).
    int count = 0;
    (void)::getgrouplist(found->pw_name, found->pw_gid, nullptr, &count);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 1)));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) return false;
    groups.resize(static_cast<std::size_t>(count));
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

// What the account may do with a file of that owner, group and mode: the
// read and write bits that apply to it (all of them for root).
unsigned readWriteOf(uid_t uid, const struct stat& st) {
    if (uid == 0) return 06;
    if (uid == st.st_uid) return (st.st_mode >> 6) & 06;
    if (memberOf(uid, st.st_gid)) return (st.st_mode >> 3) & 06;
    return st.st_mode & 06;
}

// Gives the new file the owner and group of the file it replaces, so that a
// file shared through its group stays shared. Root may give it any; another
// user only a group they belong to, so the owner (or a group the user is
// not in) may not follow. Where that takes from the old owner, or from the
// old group's members, what they could do with the file, the user is asked
// before the file changes hands; false when they would rather keep the old
// file. (A file saved in turn by the members of its group changes owner at
// each save and loses no one anything: nobody is asked then.)
bool keepOwnerAndGroup(int fd, const std::string& target, const struct stat& old) {
    struct stat now;
    if (::fstat(fd, &now) != 0) return true;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
    if (gChangeOwner(fd, old.st_uid, old.st_gid) == 0) return true;
    if (now.st_gid != old.st_gid) (void)gChangeOwner(fd, static_cast<uid_t>(-1), old.st_gid);
    if (::fstat(fd, &now) != 0) return true;
    now.st_mode = old.st_mode;  // the new file takes the old one's mode
    const bool ownerLoses = (readWriteOf(old.st_uid, old) & ~readWriteOf(old.st_uid, now)) != 0;
    const bool groupLoses = now.st_gid != old.st_gid && (((old.st_mode >> 3) & 06) & ~(old.st_mode & 06)) != 0;
    if (!ownerLoses && !groupLoses) return true;
    const std::string prompt = target + " belongs to " + ownerAndGroup(old) + ". Saved by you, it will belong to " +
                               ownerAndGroup(now) +
                               ", and some who could read or change it until now may no longer be able to.\r\n\r\n"
                               "Replace it all the same?";
    return ui().msgBox(prompt, vbYesNo + vbExclamation + vbDefaultButton2, "Replacing " + nameOf(target)) == vbYes;
}

// Bytes held whole, handed on in one piece.
class WholeBytes final : public BytesProducer {
public:
    explicit WholeBytes(std::string_view bytes) : bytes_(bytes) {}
    void produce(ByteSink& out) override { out.put(bytes_); }

private:
    std::string_view bytes_;
};

}  // namespace

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    WholeBytes whole(bytes);
    WriteFileAtomic(path, whole);
}

std::string TemporaryPathBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    // A name the folder takes however long the file's own name is (up to
    // 255 bytes): the file's name is shortened in it.
    const std::string tag = ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::string stem = nameOf(path);
    if (1 + stem.size() + tag.size() > kLongestFileName) stem.resize(kLongestFileName - 1 - tag.size());
    return join(folderOfTextFile(path), "." + stem + tag);
}

void WriteFileAtomic(const std::string& path, BytesProducer& bytes) {
    if (path.empty()) raiseError(err::PathNotFound);
    std::string target = path;
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Replace the file the link points at, not the link itself.
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    const bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) raiseError(err::PathFileAccess);
    // A read-only file stays unchanged, although its folder would let the
    // rename replace it. Its mode bits say so even to root, to whom access()
    // answers yes whatever they hold.
    if (existed && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) raiseFromErrno(EACCES);
    if (existed && ::access(target.c_str(), W_OK) != 0) raiseFromErrno(errno);
    if (!target.empty() && target.back() == '/') raiseError(err::PathFileAccess);

    const std::string dir = folderOfTextFile(target);
    ignoreFileSizeSignal();
    removeStaleTempFiles(dir);
    std::string temp;
    Fd f;
    for (int attempt = 0; f.fd < 0; ++attempt) {
        temp = TemporaryPathBeside(target);
        f.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existed ? 0600 : 0666);
        if (f.fd < 0 && (errno != EEXIST || attempt > 100)) raiseFromErrno(errno);
    }
    // The temporary file closed and removed: the old file stays as it was.
    auto discard = [&] {
        ::close(f.fd);
        f.fd = -1;
        ::unlink(temp.c_str());
    };
    auto fail = [&](int e) {
        discard();
        raiseFromErrno(e);
    };
    if (existed && !keepOwnerAndGroup(f.fd, target, st)) {
        discard();
        throw RuntimeError(err::PermissionDenied,
                           nameOf(target) + " was not replaced, so that it keeps its owner and group",
                           "WriteFileAtomic");
    }
    // The bytes go to the temporary file as they come; any error on the way
    // (the writer's own or a full disc) leaves the old file as it was.
    FileOut sink(f.fd);
    try {
        bytes.produce(sink);
    } catch (...) {
        discard();
        throw;
    }
    // After the owner: giving a file away clears its set-id bits.
    if (existed) ::fchmod(f.fd, st.st_mode & 07777);
    if (::fsync(f.fd) != 0) fail(errno);
    int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        raiseFromErrno(e);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        raiseFromErrno(e);
    }
    // Make the rename itself durable; a failure here leaves a good file.
    Fd d;
    d.fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d.fd >= 0) ::fsync(d.fd);
}

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string bytes;
    std::size_t total = 0;
    for (const auto& l : lines) total += l.size() + 2;
    bytes.reserve(total);
    for (const auto& l : lines) {
        bytes += l;
        bytes += "\r\n";
    }
    WriteFileAtomic(path, bytes);
}

int FileErrorNumber(int systemError) { return fileErrorFromErrno(systemError); }

std::string AccountName(uid_t uid) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return "user " + std::to_string(uid);
}

ChangeOwnerCall SetChangeOwnerCall(ChangeOwnerCall call) {
    const ChangeOwnerCall before = gChangeOwner;
    gChangeOwner = call ? call : &::fchown;
    return before;
}

void FileCopy(const std::string& source, const std::string& dest) {
    std::string bytes;
    if (!ReadFileBytes(source, bytes)) raiseError(err::FileNotFound);
    WriteFileAtomic(dest, bytes);
}

bool FileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ResolvePath(const std::string& stored, const std::string& base) {
    return ResolvePath(stored, base, nullptr);
}

std::string ResolvePath(const std::string& stored, const std::string& base, PathLook* look) {
    if (look) *look = PathLook{};
    std::string p = stored;
    for (char& c : p)
        if (c == '\\') c = '/';
    const bool drive = p.size() >= 2 && p[1] == ':' &&
                       ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
    if (drive && p.size() > 2) {
        Walk rest = walkPath(p.substr(2), base, look);
        if (rest.found + 1 >= rest.components) return rest.path;
        if (look) *look = PathLook{};
        return p;
    }
    if (drive) return p;
    return walkPath(p, base, look).path;
}

}  // namespace fluvanta
