#include "platform/profile/Profile.h"

#include "platform/profile/ProfileLock.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace fluvanta {

// How a batch's write of one file came out; shared by the batch and the
// IniFiles saved into it for that file.
struct ProfileBatchWrite {
    enum class State : unsigned char { Pending, Written, Failed };
    State state = State::Pending;
};

struct IniFile::BatchedSave {
    std::shared_ptr<const ProfileBatchWrite> write;
    std::shared_ptr<const IniDocument> original;  // the text the handed edits started from
    bool existed = false;
    std::vector<IniEdit> edits;  // the edits handed, in order
};

namespace {

// What identifies one state of a file on the disc.
struct Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    std::int64_t mtime = 0;  // nanoseconds
    std::int64_t ctime = 0;
    bool operator==(const Stamp&) const = default;
};

std::int64_t nanos(const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

std::int64_t nowNanos() {
    timespec t;
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanos(t);
}

// The stamp of a file as stat tells it; false for a folder.
bool stampOf(const struct stat& st, Stamp& stamp) {
    if (S_ISDIR(st.st_mode)) return false;
    stamp = {st.st_dev, st.st_ino, st.st_size, nanos(st.st_mtim), nanos(st.st_ctim)};
    return true;
}

bool statFile(const std::string& path, Stamp& stamp) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && stampOf(st, stamp);
}

struct Entry {
    Stamp stamp;
    std::shared_ptr<const IniDocument> doc;
    std::int64_t verifiedAt = 0;  // the bytes were known to match at this time
    std::uint64_t lastUse = 0;
};

constexpr std::size_t kMaxCachedFiles = 8;

std::mutex gCacheMutex;
std::unordered_map<std::string, Entry> gCache;
std::uint64_t gUseCounter = 0;

const std::shared_ptr<const IniDocument>& emptyDocument() {
    static const auto empty = std::make_shared<const IniDocument>();
    return empty;
}

void storeLocked(const std::string& path, Entry e) {
    e.lastUse = ++gUseCounter;
    if (gCache.size() >= kMaxCachedFiles && !gCache.count(path)) {
        auto oldest = gCache.begin();
        for (auto it = gCache.begin(); it != gCache.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        gCache.erase(oldest);
    }
    gCache[path] = std::move(e);
}

// The current document of a resolved path. Missing or unreadable: empty;
// for a file that stands on the disc but cannot be read, `readError` (when
// given) takes the reading error, so that no write is made from that
// emptiness (it would put the one key written in place of all the file holds).
// `look`: what the lookup of the path just found of it on the disc, when it did.
std::shared_ptr<const IniDocument> loadDocument(const std::string& path, bool& existed, int* readError = nullptr,
                                                const PathLook* look = nullptr) {
    existed = false;
    if (readError) *readError = 0;
    Stamp stamp;
    std::lock_guard lock(gCacheMutex);
    const bool onDisc = !look || (!look->found && !look->missing) ? statFile(path, stamp)
                                                                   : look->found && stampOf(look->st, stamp);
    if (!onDisc) {
        gCache.erase(path);
        return emptyDocument();
    }
    auto it = gCache.find(path);
    if (it != gCache.end() && it->second.stamp == stamp) {
        Entry& e = it->second;
        e.lastUse = ++gUseCounter;
        if (e.verifiedAt - stamp.mtime >= kProfileRacyWindowNs) {
            existed = true;
            return e.doc;
        }
        // Written moments ago: the copy is trusted once the file's bytes
        // are found to be its bytes still, compared as they are read.
        const std::int64_t before = nowNanos();
        if (FileHoldsBytes(path, e.doc->bytes())) {
            e.verifiedAt = before;
            existed = true;
            return e.doc;
        }
    }
    const std::int64_t before = nowNanos();
    std::string bytes;
    try {
        if (!ReadFileBytes(path, bytes)) {
            gCache.erase(path);
            return emptyDocument();
        }
    } catch (const RuntimeError& e) {
        gCache.erase(path);
        if (readError) *readError = e.number();
        return emptyDocument();
    }
    existed = true;
    auto doc = std::make_shared<const IniDocument>(std::move(bytes));
    storeLocked(path, Entry{stamp, doc, before, 0});
    return doc;
}

ProfileWriteWatcher gWriteWatcher = nullptr;

// Makes one kept edit on a document or an IniFile; true when it changed the text.
template <class Doc>
bool applyEdit(Doc& doc, const IniEdit& e) {
    switch (e.kind) {
        case IniEdit::Kind::SetValue: return doc.setValue(e.section, e.key, e.value);
        case IniEdit::Kind::DeleteKey: return doc.deleteKey(e.section, e.key);
        case IniEdit::Kind::DeleteSection: return doc.deleteSection(e.section);
    }
    return false;
}

// What a write puts on the disc, worked out under the file's lock: the text
// to write (null when there is nothing to write) and the text it replaces.
struct ToWrite {
    std::shared_ptr<const IniDocument> doc, before;
};

// While the file still holds the text the edits started from, the edited
// text. When another copy has written it since, the text it wrote with the
// same edits made again: the other copy's keys stay, and a key both changed
// takes ours. Raises the reading error of a file that can no longer be read.
ToWrite withDisc(const std::string& path, std::shared_ptr<const IniDocument> edited,
                 std::shared_ptr<const IniDocument> original, const std::vector<IniEdit>& edits) {
    bool existed = false;
    int readError = 0;
    std::shared_ptr<const IniDocument> onDisc = loadDocument(path, existed, &readError);
    if (readError != 0) raiseError(readError);
    if (onDisc == original || onDisc->bytes() == original->bytes()) return {std::move(edited), std::move(original)};
    auto merged = std::make_unique<IniDocument>(*onDisc);
    for (const IniEdit& e : edits) applyEdit(*merged, e);
    if (merged->bytes() == onDisc->bytes()) return {nullptr, std::move(onDisc)};
    return {std::shared_ptr<const IniDocument>(std::move(merged)), std::move(onDisc)};
}

// A document's text handed to the file as the pieces it is made of, so that
// changed values are not first joined into a new text.
class DocumentPieces final : public BytesProducer {
public:
    explicit DocumentPieces(const IniDocument& doc) : doc_(doc) {}
    void produce(ByteSink& out) override {
        const std::vector<std::string_view> pieces = doc_.pieces();
        out.putPieces(pieces.data(), pieces.size());
    }

private:
    const IniDocument& doc_;
};

// Writes a document and keeps it as the cached copy of the file; the watcher
// learns of it (`before`: the text the edits started from, null for none).
// The text goes out in pieces; when `before` was the last holder of the text
// besides `doc` (the cache's copy of it let go here), the changed values then
// settle into that text where it stands.
void writeDocument(const std::string& path, const std::shared_ptr<const IniDocument>& doc,
                   std::shared_ptr<const IniDocument> before) {
    DocumentPieces pieces(*doc);
    WriteFileAtomic(path, pieces);
    if (gWriteWatcher) gWriteWatcher(path, before ? before->bytes() : std::string_view(), doc->bytes());
    const std::int64_t after = nowNanos();
    if (before) {
        std::lock_guard lock(gCacheMutex);
        if (auto it = gCache.find(path); it != gCache.end() && it->second.doc == before) gCache.erase(it);
    }
    before.reset();
    // Settled before any other thread can see it (the cache's copies are
    // read by many threads at once).
    (void)doc->bytes();
    Stamp stamp;
    std::lock_guard lock(gCacheMutex);
    if (statFile(path, stamp))
        storeLocked(path, Entry{stamp, doc, after, 0});
    else
        gCache.erase(path);
}

// The files edited under the batch open on this thread, in the order first
// changed, each with its text as edited.
struct PendingFile {
    std::string path;  // resolved
    std::unique_ptr<IniDocument> doc;
    std::shared_ptr<const IniDocument> original;  // the text the batch's edits started from
    std::string given;                            // the name a call first gave ("" when unknown)
    std::vector<IniEdit> edits;                   // the edits that changed the text, in order
    std::shared_ptr<ProfileBatchWrite> write = std::make_shared<ProfileBatchWrite>();
};
struct OpenBatch {
    int depth = 0;
    std::vector<PendingFile> files;
};
thread_local OpenBatch tBatch;

// The resolved path of a file name. Inside a batch, a name that a write of
// the batch gave already is not looked up on the disc again: a dialog's OK
// writes a thousand keys to one file.
PendingFile* givenFile(const std::string& file) {
    if (tBatch.depth > 0 && !file.empty())
        for (auto& f : tBatch.files)
            if (f.given == file) return &f;
    return nullptr;
}

std::string resolvedPath(const std::string& file, PathLook* look = nullptr) {
    if (const PendingFile* f = givenFile(file)) return f->path;
    return ResolvePath(file, {}, look);
}

PendingFile* batchedFile(const std::string& resolved) {
    if (tBatch.depth == 0) return nullptr;
    for (auto& f : tBatch.files)
        if (f.path == resolved) return &f;
    return nullptr;
}

// Raises the error a write of the file would meet before any byte went
// out: a folder that is missing or not writable, a read-only file.
void checkWritable(const std::string& path) {
    if (path.empty()) raiseError(err::PathNotFound);
    struct stat st;
    const bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) raiseError(err::PathFileAccess);
    if (existed && ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0))
        raiseError(FileErrorNumber(EACCES));
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) raiseError(FileErrorNumber(errno));
}

// Hands an IniFile's edited text and its edits to the open batch (refused at
// once when the file cannot be written). A file the batch holds already takes
// the edits on the text it holds, which may have changed since the IniFile
// was read. Returns what the batch's write of the file comes to.
std::shared_ptr<const ProfileBatchWrite> putInBatch(const std::string& resolved, const IniDocument& doc,
                                                    const std::shared_ptr<const IniDocument>& original,
                                                    const std::vector<IniEdit>& edits) {
    if (PendingFile* p = batchedFile(resolved)) {
        for (const IniEdit& e : edits)
            if (applyEdit(*p->doc, e)) p->edits.push_back(e);
        return p->write;
    }
    checkWritable(resolved);
    tBatch.files.push_back({resolved, std::make_unique<IniDocument>(doc), original, std::string(), edits});
    return tBatch.files.back().write;
}

std::shared_ptr<const IniDocument> currentDocument(const std::string& file, std::string* resolved = nullptr) {
    PathLook look;
    std::string path = resolvedPath(file, &look);
    if (const PendingFile* pending = batchedFile(path)) {
        // The batch's edits, held by the batch for as long as the caller looks.
        std::shared_ptr<const IniDocument> doc(std::shared_ptr<const IniDocument>(), pending->doc.get());
        if (resolved) *resolved = std::move(path);
        return doc;
    }
    bool existed = false;
    auto doc = loadDocument(path, existed, nullptr, &look);
    if (resolved) *resolved = std::move(path);
    return doc;
}

// Makes an edit of a file: in the open batch, or read, edited and written at
// once. The first change a batch makes to a file copies the file's text once,
// into the batch.
void editFile(const std::string& file, IniEdit edit) {
    if (tBatch.depth > 0) {
        PendingFile* p = givenFile(file);
        std::string resolved;
        if (!p) {
            resolved = ResolvePath(file);
            p = batchedFile(resolved);
        }
        if (p) {
            if (applyEdit(*p->doc, edit)) p->edits.push_back(std::move(edit));
            if (p->given.empty()) p->given = file;
            return;
        }
        bool existed = false;
        int readError = 0;
        std::shared_ptr<const IniDocument> original = loadDocument(resolved, existed, &readError);
        if (readError != 0) raiseError(readError);
        auto doc = std::make_unique<IniDocument>(*original);
        if (!applyEdit(*doc, edit)) return;
        checkWritable(resolved);
        std::vector<IniEdit> edits;
        edits.push_back(std::move(edit));
        tBatch.files.push_back({resolved, std::move(doc), std::move(original), file, std::move(edits)});
        return;
    }
    // From the read to the write: another copy's change in between would be
    // written away (ProfileLock.h).
    ProfileFileLock lock(file);
    IniFile f(file);
    if (f.readError() != 0) raiseError(f.readError());
    if (!applyEdit(f, edit)) return;
    if (gProfileChangeBeforeWrite) gProfileChangeBeforeWrite(f.path());
    f.save();
}

// Copies a string into a Windows-style buffer: cut to size - 1, NUL ended.
std::size_t copyString(std::string_view s, char* buffer, std::size_t size) {
    if (!buffer || size == 0) return 0;
    std::size_t n = s.size() < size - 1 ? s.size() : size - 1;
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return n;
}

// Copies a NUL-separated, double-NUL-ended list into a buffer.
std::size_t copyList(const std::vector<std::string>& items, char* buffer, std::size_t size) {
    if (!buffer || size == 0) return 0;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t total = 0;
    for (const auto& s : items) total += s.size() + 1;
    if (total + 1 <= size) {
        std::size_t at = 0;
        for (const auto& s : items) {
            std::memcpy(buffer + at, s.data(), s.size());
            at += s.size();
            buffer[at++] = '\0';
        }
        buffer[at] = '\0';
        if (items.empty() && size >= 2) buffer[1] = '\0';
        return at;
    }
    // Does not fit: as many characters as leave room for two NULs.
    std::size_t room = size - 2, at = 0;
    for (const auto& s : items) {
        if (at >= room) break;
        std::size_t n = s.size() < room - at ? s.size() : room - at;
        std::memcpy(buffer + at, s.data(), n);
        at += n;
        if (at < room) buffer[at++] = '\0';
    }
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

std::string defaultText(const char* def) {
    std::string_view d = def ? def : "";
    while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
    return std::string(d);
}

}  // namespace

std::string WinIniPath() {
    if (!gWinIniPath.empty()) return gWinIniPath;
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = ".";
    return base + "/fluvanta/win.ini";
}

void SetProfileWriteWatcher(ProfileWriteWatcher watcher) { gWriteWatcher = watcher; }

void ResetProfileState() {
    std::lock_guard lock(gCacheMutex);
    gCache.clear();
    gWinIniPath.clear();
    gProfileLastError = 0;
}

// ---- IniFile -------------------------------------------------------------------

IniFile::IniFile(const std::string& path) {
    PathLook look;
    path_ = ResolvePath(path, {}, &look);
    if (const PendingFile* pending = batchedFile(path_)) {
        original_ = std::make_shared<const IniDocument>(*pending->doc);
        existed_ = true;
        return;
    }
    original_ = loadDocument(path_, existed_, &readError_, &look);
}

IniDocument& IniFile::editable() {
    if (!edited_) edited_ = std::make_unique<IniDocument>(*original_);
    return *edited_;
}

bool IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const bool changed = editable().setValue(section, key, value);
    if (changed) edits_.push_back({IniEdit::Kind::SetValue, std::string(section), std::string(key), std::string(value)});
    modified_ = modified_ || changed;
    return changed;
}

bool IniFile::deleteKey(std::string_view section, std::string_view key) {
    const bool changed = editable().deleteKey(section, key);
    if (changed) edits_.push_back({IniEdit::Kind::DeleteKey, std::string(section), std::string(key), {}});
    modified_ = modified_ || changed;
    return changed;
}

bool IniFile::deleteSection(std::string_view section) {
    const bool changed = editable().deleteSection(section);
    if (changed) edits_.push_back({IniEdit::Kind::DeleteSection, std::string(section), {}, {}});
    modified_ = modified_ || changed;
    return changed;
}

bool IniFile::modified() const {
    return modified_ || (batched_ && batched_->write->state != ProfileBatchWrite::State::Written);
}

void IniFile::settleBatchedSave() {
    if (!batched_ || batched_->write->state == ProfileBatchWrite::State::Pending) return;
    if (batched_->write->state == ProfileBatchWrite::State::Failed) {
        // The text shown stays the edited one; the write starts again from
        // the text the handed edits started from, with them first.
        if (!edited_) edited_ = std::make_unique<IniDocument>(*original_);
        original_ = std::move(batched_->original);
        existed_ = batched_->existed;
        edits_.insert(edits_.begin(), batched_->edits.begin(), batched_->edits.end());
        modified_ = true;
    }
    batched_.reset();
}

void IniFile::save() {
    settleBatchedSave();
    if (!modified_) return;
    if (readError_ != 0) raiseError(readError_);
    std::shared_ptr<const IniDocument> doc = std::move(edited_);
    try {
        if (tBatch.depth > 0) {
            std::shared_ptr<const ProfileBatchWrite> write = putInBatch(path_, *doc, original_, edits_);
            if (!batched_)
                batched_ = std::make_shared<BatchedSave>(BatchedSave{std::move(write), original_, existed_, {}});
            batched_->edits.insert(batched_->edits.end(), edits_.begin(), edits_.end());
        } else {
            // From the look at the disc to the write: no other copy writes
            // in between.
            ProfileFileLock lock(path_);
            ToWrite w = withDisc(path_, doc, original_, edits_);
            if (w.doc) writeDocument(path_, w.doc, w.before);
            doc = w.doc ? std::move(w.doc) : std::move(w.before);
        }
    } catch (...) {
        // A save that failed keeps the edits, so that it can be tried again.
        edited_ = std::make_unique<IniDocument>(*doc);
        throw;
    }
    original_ = doc;
    existed_ = true;
    modified_ = false;
    edits_.clear();
}

// ---- Convenient forms -------------------------------------------------------------

std::optional<std::string> ProfileValue(const std::string& file, std::string_view section, std::string_view key) {
    return currentDocument(file)->value(section, key);
}

std::string ProfileString(const std::string& file, std::string_view section, std::string_view key,
                          std::string_view defaultValue) {
    auto v = ProfileValue(file, section, key);
    return v ? *v : std::string(defaultValue);
}

int ProfileInt(const std::string& file, std::string_view section, std::string_view key, int defaultValue) {
    auto v = ProfileValue(file, section, key);
    if (!v || v->empty()) return defaultValue;
    return ProfileTextToInt(*v);
}

std::vector<std::string> ProfileSectionNames(const std::string& file) {
    return currentDocument(file)->sectionNames();
}

std::vector<std::string> ProfileKeyNames(const std::string& file, std::string_view section) {
    return currentDocument(file)->keyNames(section);
}

std::vector<std::string> ProfileSectionLines(const std::string& file, std::string_view section) {
    return currentDocument(file)->sectionLines(section);
}

std::shared_ptr<const IniDocument> ProfileFileOnDisc(const std::string& file) {
    bool existed = false;
    PathLook look;
    const std::string path = ResolvePath(file, {}, &look);
    std::shared_ptr<const IniDocument> doc = loadDocument(path, existed, nullptr, &look);
    if (!existed) return nullptr;
    return doc;
}

void SetProfileValue(const std::string& file, std::string_view section, std::string_view key,
                     std::string_view value) {
    editFile(file, {IniEdit::Kind::SetValue, std::string(section), std::string(key), std::string(value)});
}

void DeleteProfileKey(const std::string& file, std::string_view section, std::string_view key) {
    editFile(file, {IniEdit::Kind::DeleteKey, std::string(section), std::string(key), {}});
}

void DeleteProfileSection(const std::string& file, std::string_view section) {
    editFile(file, {IniEdit::Kind::DeleteSection, std::string(section), {}, {}});
}

// ---- Batches ---------------------------------------------------------------------------

ProfileWriteBatch::ProfileWriteBatch() : outermost_(tBatch.depth == 0) { ++tBatch.depth; }

ProfileWriteBatch::~ProfileWriteBatch() {
    if (!done_ && outermost_) {
        try {
            commit();
        } catch (const RuntimeError& e) {
            gProfileLastError = e.number();
        }
    }
    if (!done_) --tBatch.depth;
}

void ProfileWriteBatch::commit() {
    if (done_) return;
    done_ = true;
    --tBatch.depth;
    if (!outermost_) return;
    std::vector<PendingFile> files = std::move(tBatch.files);
    tBatch.files.clear();
    int firstError = 0;
    try {
        for (auto& f : files) {
            try {
                ProfileFileLock lock(f.path);
                ToWrite w = withDisc(f.path, std::shared_ptr<const IniDocument>(std::move(f.doc)),
                                     std::move(f.original), f.edits);
                if (w.doc) writeDocument(f.path, std::move(w.doc), std::move(w.before));
                f.write->state = ProfileBatchWrite::State::Written;
            } catch (const RuntimeError& e) {
                f.write->state = ProfileBatchWrite::State::Failed;
                if (firstError == 0) firstError = e.number();
            }
        }
    } catch (...) {
        // The files not reached are not on the disc either.
        for (auto& f : files)
            if (f.write->state == ProfileBatchWrite::State::Pending) f.write->state = ProfileBatchWrite::State::Failed;
        throw;
    }
    if (firstError != 0) raiseError(firstError);
}

bool ProfileBatchOpen() { return tBatch.depth > 0; }

// ---- Windows-shaped calls ------------------------------------------------------------

namespace {

std::size_t profileString(const IniDocument& doc, const char* section, const char* key, const char* defaultValue,
                          char* buffer, std::size_t size) {
    if (!section) return copyList(doc.sectionNames(), buffer, size);
    if (!key) {
        auto names = doc.keyNames(section);
        if (names.empty()) return copyString(defaultText(defaultValue), buffer, size);
        return copyList(names, buffer, size);
    }
    auto v = doc.value(section, key);
    return copyString(v ? *v : defaultText(defaultValue), buffer, size);
}

}  // namespace

std::size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    char* buffer, std::size_t size, const std::string& file) {
    return profileString(*currentDocument(file), section, key, defaultValue, buffer, size);
}

std::size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    char* buffer, std::size_t size, const IniFile& file) {
    return profileString(file.document(), section, key, defaultValue, buffer, size);
}

std::size_t GetPrivateProfileSectionNames(char* buffer, std::size_t size, const std::string& file) {
    return copyList(currentDocument(file)->sectionNames(), buffer, size);
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const std::string& file) {
    if (!section || !key) return defaultValue;
    return ProfileInt(file, section, key, defaultValue);
}

std::size_t GetPrivateProfileSection(const char* section, char* buffer, std::size_t size, const std::string& file) {
    if (!section) return copyList({}, buffer, size);
    return copyList(currentDocument(file)->sectionLines(section), buffer, size);
}

std::size_t GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                             std::size_t size) {
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, WinIniPath());
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const std::string& file) {
    gProfileLastError = 0;
    if (!section && !key && !value) return true;  // cache flush: nothing is cached stale
    if (!section) {
        gProfileLastError = 5;
        return false;
    }
    try {
        if (!key)
            editFile(file, {IniEdit::Kind::DeleteSection, section, {}, {}});
        else if (!value)
            editFile(file, {IniEdit::Kind::DeleteKey, section, key, {}});
        else
            editFile(file, {IniEdit::Kind::SetValue, section, key, value});
        return true;
    } catch (const RuntimeError& e) {
        gProfileLastError = e.number();
        return false;
    }
}

bool WriteProfileString(const char* section, const char* key, const char* value) {
    // The folder of the stand-in may not exist yet on a new account.
    const std::string path = WinIniPath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return WritePrivateProfileString(section, key, value, path);
}

}  // namespace fluvanta
