#include "users/history/HistoryStore.h"

#include <cerrno>
#include <csignal>
#include <functional>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include "common/files/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "common/UncPaths.h"
#include "common/ProjectSettings.h"
#include "platform/profile/IniDocument.h"
#include "platform/profile/Profile.h"
#include "platform/profile/ProfileLock.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"
#include "users/history/ComputerName.h"

namespace fluvanta {
namespace {

HistoryEventSetting gTable[kHistoryGroupSlots][kHistoryEventSlots];

// The positions of the names of one list, kept in step with it: entries
// [0, indexed) are in the map. The first position of a name wins, as a scan
// from the top would find it.
struct NameIndex {
    std::unordered_map<std::string, std::int32_t> map;
    std::int32_t indexed = 0;
    void reset() {
        map.clear();
        indexed = 0;
    }
    void catchUp(const std::vector<std::string>& list, std::int32_t count) {
        if (count < indexed) reset();
        for (; indexed < count && indexed < static_cast<std::int32_t>(list.size()); ++indexed)
            map.emplace(LCase(list[static_cast<std::size_t>(indexed)]), indexed);
    }
};
NameIndex gFileIndex, gUserIndex;

// The path whose last read found it damaged ("" when none).
std::string gDamagedPath;

// The batch of list keys waiting to be written, when one is open.
IniFile* gBatch = nullptr;

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// A file-size limit (ulimit -f) raises SIGXFSZ on a write beyond it, which
// would end the program; ignored, the write fails with EFBIG and the append
// is reported and undone like one on a full disc. Set on every append, as
// on every whole-file save.
void ignoreFileSizeSignal() {
    struct sigaction sa {};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGXFSZ, &sa, nullptr);
}

void writeAllAt(int fd, const std::string& bytes, off_t at) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseError(FileErrorNumber(errno));
        }
        done += static_cast<std::size_t>(n);
    }
}

// Where the first `count` records of an open history file end, walking their
// fixed parts and detail lengths; none when the file ends before them.
// `bytes` receives what the file holds.
std::optional<off_t> countedRecordsEnd(int fd, std::int32_t count, off_t size, std::string& bytes) {
    bytes.assign(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseError(FileErrorNumber(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    std::size_t pos = kHistoryHeadBytes;
    for (std::int32_t i = 0; i < count; ++i) {
        std::size_t lengthAt = pos + kHistoryRecordFixedBytes - 2;
        std::uint16_t detail = 0;
        if (!GetUInt16(bytes, lengthAt, detail)) return std::nullopt;
        pos = lengthAt + detail;
        if (pos > bytes.size()) return std::nullopt;
    }
    return static_cast<off_t>(pos);
}

void emptyList(std::vector<std::string>& list, std::int32_t& count, NameIndex& index) {
    list.assign(1, std::string{});
    count = 0;
    index.reset();
}

void loadList(const std::string& ini, const char* section, std::vector<std::string>& list, std::int32_t& count,
              NameIndex& index) {
    list = ProfileKeyNames(ini, section);
    count = static_cast<std::int32_t>(list.size());
    list.emplace_back();
    index.reset();
    index.catchUp(list, count);
}

// A name as the settings file lists it as a key: without the blanks at
// either end, which the file does not keep. A key that starts with ";" is
// read back as a comment and never listed, so it could hold no position:
// such a name is refused as a key the file cannot hold.
std::string listKey(const std::string& lowerName) {
    std::string key(TrimProfileBlanks(lowerName));
    if (!key.empty() && !IsListableKeyName(key)) raiseError(err::InvalidProcedureCall);
    return key;
}

std::int32_t listIndex(const std::string& name, const std::string& ini, const char* section,
                       std::vector<std::string>& list, std::int32_t& count, NameIndex& index) {
    const std::string lowerName = listKey(name);
    // A list that was emptied (a new project, a conversion) is taken from the
    // settings file first: a new name must get the position its key will
    // have there, after the keys already listed.
    if (count == 0) loadList(ini, section, list, count, index);
    index.catchUp(list, count);
    if (auto it = index.map.find(lowerName); it != index.map.end()) return it->second;
    std::optional<ProfileFileLock> lock;
    if (!gBatch) {
        // Another copy of the program may have listed names since this one
        // read the list. A name's position is its place in the file, so the
        // list is read again before a new name takes the next place, and no
        // other copy lists a name from that read to this one's write: two
        // names never claim one position.
        lock.emplace(ini);
        loadList(ini, section, list, count, index);
        if (auto it = index.map.find(lowerName); it != index.map.end()) return it->second;
    }
    const std::int32_t at = count;
    // The key first: a name the settings file refuses is not added, so the
    // positions in memory never drift from the positions in the file.
    if (gBatch)
        gBatch->setValue(section, lowerName, std::to_string(at));
    else
        SetProfileValue(ini, section, lowerName, std::to_string(at));
    if (static_cast<std::int32_t>(list.size()) < at + 2) list.resize(static_cast<std::size_t>(at) + 2);
    list[static_cast<std::size_t>(at)] = lowerName;
    count = at + 1;
    index.catchUp(list, count);
    return at;
}

std::string listName(const std::vector<std::string>& list, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return {};
    return list[static_cast<std::size_t>(index)];
}

void storeAt(std::int32_t position, const HistoryRecord& record) {
    if (static_cast<std::int32_t>(gHistoryRecords.size()) <= position) {
        // Grows by at least half again, so a long run of appends costs O(1)
        // each; the spare records are empty.
        std::size_t want = static_cast<std::size_t>(position) + 1;
        gHistoryRecords.reserve(std::max(want, gHistoryRecords.size() + gHistoryRecords.size() / 2 + 100));
        gHistoryRecords.resize(want);
    }
    gHistoryRecords[static_cast<std::size_t>(position)] = record;
}

// `why` says where the file ends; `listed` whether records were read from it.
void tellDamaged(const std::string& path, const std::string& why, bool listed) {
    ui().msgBox("The history file " + path + " is damaged: " + why + "." +
                    (listed ? " The records read are listed;" : " No record can be read from it;") +
                    " nothing is added to the file until it is mended.",
                vbOKOnly + vbExclamation, "Read History File");
}

void tellLeftAlone(const std::string& path, const std::string& why) {
    ui().msgBox("The history file " + path + " " + why +
                    " The event was not recorded, and the file was left as it was.",
                vbOKOnly + vbExclamation, "Update History File");
}

bool projectOpen() { return !gProjectFolder.empty(); }

// Two separators at the start: a server and a share.
bool IsNetworkPath(const std::string& p) { return p.size() >= 2 && IsPathSeparator(p[0]) && IsPathSeparator(p[1]); }

}  // namespace

HistoryEventSetting& HistoryEventSettings(int group, int event) {
    if (group < 0 || group >= kHistoryGroupSlots || event < 0 || event >= kHistoryEventSlots)
        raiseError(err::SubscriptOutOfRange);
    return gTable[group][event];
}

void ResetHistoryEventSettings() {
    for (auto& row : gTable)
        for (auto& e : row) e = HistoryEventSetting{};
}

void ClearHistory() {
    gHistoryRecords.assign(1, HistoryRecord{});
    gHistoryCount = 0;
    emptyList(gHistoryFiles, gHistoryFileCount, gFileIndex);
    emptyList(gHistoryUsers, gHistoryUserCount, gUserIndex);
}

void ClearTrackingRecords() {
    gTrackingRecords.assign(1, HistoryRecord{});
    gTrackingCount = 0;
}

void EraseHistoryArrays() {
    gHistoryRecords = {};
    gHistoryRecords.emplace_back();
    gHistoryCount = 0;
    gHistoryFiles = {};
    gHistoryFiles.emplace_back();
    gHistoryUsers = {};
    gHistoryUsers.emplace_back();
    gHistoryFileCount = gHistoryUserCount = 0;
    gFileIndex.reset();
    gUserIndex.reset();
    gTrackingRecords = {};
    gTrackingRecords.emplace_back();
    gTrackingCount = 0;
}

void ResetHistoryStore() {
    EraseHistoryArrays();
    ResetHistoryEventSettings();
    gDamagedPath.clear();
}

bool HistoryFileDamaged(const std::string& path) {
    return !gDamagedPath.empty() && gDamagedPath == ResolvePath(path);
}

std::int32_t GetHistoryFileIndex(std::string& name, const std::string& ini) {
    if (name.empty()) return -1;
    name = LCase(name);
    return listIndex(name, ini, kHistoryFilesSection, gHistoryFiles, gHistoryFileCount, gFileIndex);
}

std::int32_t GetHistoryUserIndex(const std::string& user, const std::string& ini) {
    if (user.empty()) return -1;
    return listIndex(LCase(user), ini, kHistoryUsersSection, gHistoryUsers, gHistoryUserCount, gUserIndex);
}

std::string HistoryFileName(std::int32_t index) { return listName(gHistoryFiles, index); }
std::string HistoryUserName(std::int32_t index) { return listName(gHistoryUsers, index); }

struct HistoryListBatch::Impl {
    // Names take the places their keys have in the file: no other copy lists
    // a name from the read to the write.
    std::optional<ProfileFileLock> lock;
    std::unique_ptr<IniFile> file;
    IniFile* previous = nullptr;
    bool committed = false;  // commit() was called, whether or not it succeeded
};

HistoryListBatch::HistoryListBatch(const std::string& ini) : d_(new Impl) {
    d_->lock.emplace(ini);
    d_->file = std::make_unique<IniFile>(ini);
    d_->previous = gBatch;
    gBatch = d_->file.get();
}

void HistoryListBatch::commit() {
    d_->committed = true;
    if (d_->file && d_->file->modified()) d_->file->save();
}

HistoryListBatch::~HistoryListBatch() {
    gBatch = d_->previous;
    try {
        // A commit that failed was reported by its caller; it is not tried
        // again here, which would report the same failure twice.
        if (!d_->committed) commit();
    } catch (const RuntimeError& e) {
        HandleError(e, "History Lists");
    }
    delete d_;
}

void CreatFilePath(const std::string& path) {
    if (path.empty()) return;
    std::string p = path;
    if (IsNetworkPath(p)) {
        // A share is reached through the folder it is mounted on; one that
        // is not mounted here has no folder that could be made.
        std::string share;
        const std::string root = FindDriveForShare(p, share);
        if (root.empty() || share.empty() || share.size() > p.size()) return;
        p = root + "/" + p.substr(share.size());
    }
    p = ResolvePath(p);
    if (FileExists(p) || DirExists(p)) return;
    std::vector<std::string> parts = Split(p, "/");
    std::string prefix = !p.empty() && p[0] == '/' ? "/" : "";
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        prefix += parts[i] + "/";
        if (!DirExists(prefix) && ::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
            raiseError(FileErrorNumber(errno));
    }
}

std::string HistoryBackupPath(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    const std::string folder = cut == std::string::npos ? std::string{} : path.substr(0, cut + 1);
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    if (name.size() >= 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".bin"))
        name = name.substr(0, name.size() - 4) + name.substr(name.size() - 3) + ".bak";
    else
        name += ".bak";
    return folder + name;
}

std::int32_t ReadHistoryFile(const std::string& path, std::vector<HistoryRecord>& records) {
    records.assign(1, HistoryRecord{});
    emptyList(gHistoryFiles, gHistoryFileCount, gFileIndex);
    emptyList(gHistoryUsers, gHistoryUserCount, gUserIndex);
    const std::string resolved = ResolvePath(path);
    if (gDamagedPath == resolved) gDamagedPath.clear();
    if (!FileExists(resolved)) return 0;

    std::int32_t result = 0;
    ErrorTrap trap(HandlerFor("Read History File"));
    trap.step([&] {
        std::string bytes;
        try {
            if (!ReadFileBytes(resolved, bytes)) return;
        } catch (const RuntimeError&) {
            return;  // a file that cannot be opened holds no records
        }
        const HistoryHead head = ReadHistoryHead(bytes);
        if (head.kind == HistoryHead::Kind::WrongHeader) {
            ui().msgBox(kInvalidHistoryFile, vbOKOnly);
            return;
        }
        if (head.kind == HistoryHead::Kind::Short) {
            gDamagedPath = resolved;
            tellDamaged(path, "it ends inside its head, before its record count", false);
            return;
        }
        if (head.kind != HistoryHead::Kind::Valid || head.lastIndex < 0) return;
        const std::int64_t expected = static_cast<std::int64_t>(head.lastIndex) + 1;
        // Never trust the count for the size: each record takes 20 bytes at least.
        records.clear();
        records.reserve(static_cast<std::size_t>(
            std::min<std::int64_t>(expected, static_cast<std::int64_t>(bytes.size() / kHistoryRecordFixedBytes) + 1)));
        std::size_t pos = kHistoryHeadBytes;
        HistoryRecord r;
        for (std::int64_t i = 0; i < expected; ++i) {
            if (!DecodeHistoryRecord(bytes, pos, r)) break;
            records.push_back(std::move(r));
        }
        result = static_cast<std::int32_t>(records.size());
        if (records.empty()) records.emplace_back();
        if (result < expected) {
            gDamagedPath = resolved;
            tellDamaged(path,
                        "its count gives " + std::to_string(expected) + " records but only " +
                            std::to_string(result) + " could be read",
                        result > 0);
        }
    });
    if (trap.left()) return 0;
    trap.step([&] {
        const std::string ini = HistoryIniPath();
        loadList(ini, kHistoryFilesSection, gHistoryFiles, gHistoryFileCount, gFileIndex);
        loadList(ini, kHistoryUsersSection, gHistoryUsers, gHistoryUserCount, gUserIndex);
    });
    if (trap.left()) return 0;
    return result;
}

std::int32_t UpdateHistoryFile(const std::string& path, const HistoryRecord& record) {
    const std::string resolved = ResolvePath(path);
    if (gDamagedPath == resolved) {
        tellLeftAlone(path, "is damaged (it ends inside a record).");
        return gHistoryCount;
    }
    // The history's lock file (".History.bin.lock" beside it) is held while
    // the records are counted and the new one written after them: two
    // copies appending at once never write over each other's records.
    ProfileFileLock lock(resolved);
    ErrorTrap trap(HandlerFor("Update History File"));
    std::int32_t c = 0;
    bool refused = false;
    trap.step([&] {
        c = 0;
        refused = false;
        if (!FileExists(resolved)) return;
        Fd f;
        f.fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
        if (f.fd < 0) {
            refused = true;
            tellLeftAlone(path, "cannot be opened for reading, so its records cannot be counted.");
            return;
        }
        struct stat st {};
        ::fstat(f.fd, &st);
        std::string head(kHistoryHeadBytes, '\0');
        const ssize_t n = ::pread(f.fd, head.data(), head.size(), 0);
        if (n < 0) raiseError(FileErrorNumber(errno));
        head.resize(static_cast<std::size_t>(n));
        const HistoryHead h = ReadHistoryHead(head);
        switch (h.kind) {
        case HistoryHead::Kind::Empty:
            return;
        case HistoryHead::Kind::WrongHeader:
            refused = true;
            ui().msgBox(kInvalidHistoryFile, vbOKOnly);
            return;
        case HistoryHead::Kind::Short:
            refused = true;
            tellLeftAlone(path, "is damaged (it ends inside its head).");
            return;
        case HistoryHead::Kind::Valid:
            break;
        }
        if (h.lastIndex >= 0) {
            if (h.lastIndex == INT32_MAX) raiseError(err::Overflow);
            c = h.lastIndex + 1;
        } else if (st.st_size > static_cast<off_t>(kHistoryHeadBytes)) {
            // A negative count with bytes after the head: those bytes have no
            // place in the store, so the file is not touched.
            refused = true;
            tellLeftAlone(path, "has a negative record count but holds records.");
        }
    });
    if (trap.left()) return 0;
    if (refused) return gHistoryCount;

    trap.step([&] {
        if (c == 0) {
            std::string bytes = EncodeHistoryHead(0);
            EncodeHistoryRecord(bytes, record);
            WriteFileAtomic(resolved, bytes);
            gHistoryCount = 1;
            storeAt(0, record);
            return;
        }
        Fd f;
        f.fd = ::open(resolved.c_str(), O_RDWR | O_CLOEXEC);
        if (f.fd < 0) raiseError(FileErrorNumber(errno));
        struct stat st {};
        if (::fstat(f.fd, &st) != 0) raiseError(FileErrorNumber(errno));
        std::string onDisc;
        const std::optional<off_t> end = countedRecordsEnd(f.fd, c, st.st_size, onDisc);
        if (!end) {
            refused = true;
            tellLeftAlone(path, "is damaged (its records end before its count).");
            return;
        }
        std::string bytes;
        EncodeHistoryRecord(bytes, record);
        ignoreFileSizeSignal();
        try {
            // The record first, where the count will reach; then the count.
            // Cut between the two, the file keeps its old count and the next
            // append writes over this record.
            writeAllAt(f.fd, bytes, *end);
            const off_t newEnd = *end + static_cast<off_t>(bytes.size());
            if (st.st_size > newEnd && ::ftruncate(f.fd, newEnd) != 0) raiseError(FileErrorNumber(errno));
            if (::fdatasync(f.fd) != 0) raiseError(FileErrorNumber(errno));
            if (gHistoryAppendBetweenWrites) gHistoryAppendBetweenWrites();
            std::string count;
            PutInt32(count, c);
            writeAllAt(f.fd, count, static_cast<off_t>(kHistoryCountOffset));
            if (::fdatasync(f.fd) != 0) raiseError(FileErrorNumber(errno));
        } catch (const RuntimeError&) {
            // Leave the counted records as they were: drop what was added
            // and put the count back.
            if (::ftruncate(f.fd, *end) == 0) {
                std::string count;
                PutInt32(count, c - 1);
                try {
                    writeAllAt(f.fd, count, static_cast<off_t>(kHistoryCountOffset));
                } catch (const RuntimeError&) {
                }
            }
            throw;
        }
        if (gHistoryCount != c) {
            // The file is not the one the store was filled from (another copy
            // appended to it since, or the store was emptied): the store takes
            // the file's records and the lists they point into, so that no
            // blank record stands for one it did not read.
            std::size_t pos = kHistoryHeadBytes;
            for (std::int32_t i = 0; i < c; ++i) {
                HistoryRecord r;
                if (!DecodeHistoryRecord(onDisc, pos, r)) break;
                storeAt(i, r);
            }
            const std::string ini = HistoryIniPath();
            loadList(ini, kHistoryFilesSection, gHistoryFiles, gHistoryFileCount, gFileIndex);
            loadList(ini, kHistoryUsersSection, gHistoryUsers, gHistoryUserCount, gUserIndex);
        }
        gHistoryCount = c + 1;
        storeAt(c, record);
    });
    if (trap.left()) return 0;
    return gHistoryCount;
}

bool WriteOut_HistoryFile(const std::string& path, const std::vector<HistoryRecord>& records,
                          std::int32_t lastRecordIndex) {
    BusyCursor busy;
    const std::string resolved = ResolvePath(path);
    ErrorTrap trap(HandlerFor("WriteOut_HistoryFile"));
    trap.step([&] {
        if (!FileExists(resolved)) return;
        // A file read as damaged never takes the place of the copy made of
        // a sound one: its readable records are those written out now.
        const std::string backup = HistoryBackupPath(resolved);
        if (gDamagedPath == resolved && FileExists(backup)) return;
        std::string old;
        if (ReadFileBytes(resolved, old)) WriteFileAtomic(backup, old);
    });
    trap.step([&] { CreatFilePath(resolved); });
    bool written = false;
    trap.step([&] {
        const std::int64_t wanted = static_cast<std::int64_t>(lastRecordIndex) + 1;
        const std::int32_t n = static_cast<std::int32_t>(
            std::max<std::int64_t>(0, std::min<std::int64_t>(wanted, static_cast<std::int64_t>(records.size()))));
        std::string bytes = EncodeHistoryHead(n - 1);
        std::size_t size = bytes.size();
        for (std::int32_t i = 0; i < n; ++i) size += EncodedSize(records[static_cast<std::size_t>(i)]);
        bytes.reserve(size);
        for (std::int32_t i = 0; i < n; ++i) EncodeHistoryRecord(bytes, records[static_cast<std::size_t>(i)]);
        WriteFileAtomic(resolved, bytes);
        if (gDamagedPath == resolved) gDamagedPath.clear();
        written = true;
    });
    return written;
}

void WriteTrackingToHistoryFile(const std::string& fileName, const std::string& operatorName,
                                std::int32_t eventGroup, const std::string& detail, std::int16_t eventNumber) {
    if (!projectOpen()) return;
    const std::string path = HistoryFilePath();
    const std::string ini = HistoryIniPath();
    ErrorTrap trap(HandlerFor("Write Tracking to History File"));
    bool tracked = false;
    trap.step([&] { tracked = HistoryEventSettings(eventGroup, eventNumber).tracked; });
    if (trap.left()) return;

    auto flushWaiting = [&](std::int32_t fileIndex) {
        for (std::int32_t i = 0; i < gTrackingCount; ++i) {
            HistoryRecord waiting = gTrackingRecords[static_cast<std::size_t>(i)];
            waiting.fileIndex = static_cast<std::int16_t>(fileIndex);
            UpdateHistoryFile(path, waiting);
        }
        ClearTrackingRecords();
    };
    // A name the settings file cannot hold as a key ("=", a line break, a
    // leading "[" or ";") cannot be listed: the user is told once and nothing
    // is recorded.
    bool unlisted = false;
    auto listed = [&](const std::function<std::int32_t()>& lookUp, const std::string& what) {
        try {
            return lookUp();
        } catch (const RuntimeError& e) {
            if (e.number() != err::InvalidProcedureCall) throw;
            unlisted = true;
            ui().msgBox("The history cannot record this event: " + what +
                            " cannot be kept in the project settings file's lists.",
                        vbOKOnly + vbExclamation, "Write Tracking to History File");
            return std::int32_t{-2};
        }
    };
    auto fileIndexOf = [&](std::int32_t& index) {
        std::string name = fileName;
        index = listed([&] { return GetHistoryFileIndex(name, ini); }, "the file name " + fileName);
        if (index > INT16_MAX) raiseError(err::Overflow);
    };

    if (tracked) {
        std::int32_t fileIndex = -1, userIndex = -1;
        trap.step([&] { fileIndexOf(fileIndex); });
        if (!unlisted)
            trap.step([&] {
                const std::string user = operatorName + " on " + ComputerName();
                userIndex = listed([&] { return GetHistoryUserIndex(user, ini); }, "the user " + user);
                if (userIndex > INT16_MAX) raiseError(err::Overflow);
            });
        if (!trap.completed() || unlisted) return;
        HistoryRecord record;
        record.fileKind = 0;
        record.fileIndex = static_cast<std::int16_t>(fileIndex);
        record.userIndex = static_cast<std::int16_t>(userIndex);
        record.eventGroup = static_cast<std::int16_t>(eventGroup);
        record.eventNumber = eventNumber;
        record.when = Now();
        record.detail = detail;
        if (fileIndex == -1) {
            if (static_cast<std::int32_t>(gTrackingRecords.size()) <= gTrackingCount)
                gTrackingRecords.resize(static_cast<std::size_t>(gTrackingCount) + 1);
            gTrackingRecords[static_cast<std::size_t>(gTrackingCount)] = record;
            ++gTrackingCount;
            return;
        }
        trap.step([&] {
            if (gTrackingCount > 0) flushWaiting(fileIndex);
            UpdateHistoryFile(path, record);
        });
        return;
    }
    if (gTrackingCount > 0) {
        std::int32_t fileIndex = -1;
        trap.step([&] { fileIndexOf(fileIndex); });
        if (!trap.completed() || unlisted || fileIndex == -1) return;
        trap.step([&] { flushWaiting(fileIndex); });
    }
}

}  // namespace fluvanta
