#pragma once
// INI settings files with the semantics of the Windows profile functions:
// the files of the suite (kyr.ini, fluvanta.ini, project settings ...) and the
// settings sections kept inside the network (.pvx) and library (.ndf) files,
// whose worksheet rows stand before and between the sections and are never
// moved or changed by an edit. The reading and editing rules are those of
// IniDocument (IniDocument.h).
//
// Paths: every call resolves its path with ResolvePath (TextFile.h), so a
// stored Windows path ("C:\Projects\Job1\NET.PVX") finds the file whatever
// the letter case on the disc. A relative path is taken from the current
// folder.
//
// Freshness: nothing is read from a stale copy. Parsed files are cached, but
// a cached copy is used only while the file's device, inode, size, change and
// modification times (nanoseconds) are all unchanged; and while the
// modification time is within kProfileRacyWindowNs of the moment the copy was
// taken (a second writer could change the file inside one clock tick without
// moving the times), the bytes are read again and compared before the copy is
// trusted. So a write by another program is always seen by the next call.
//
// Writing: every change is written with WriteFileAtomic (a temporary file
// renamed over the old one), so a failed or interrupted write leaves the old
// file whole. The file (not its folder) is created when needed. Writing a
// value equal to the stored one leaves the file untouched.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/IniDocument.h"

namespace fluvanta {

// Path of the win.ini stand-in read by GetProfileString; empty means the
// default: $XDG_CONFIG_HOME/fluvanta/win.ini, or ~/.config/fluvanta/win.ini.
inline std::string gWinIniPath;
std::string WinIniPath();

// How long after a file's modification time its cached copy is checked
// byte for byte before being trusted.
constexpr std::int64_t kProfileRacyWindowNs = 100'000'000;  // 0.1 s

// Forgets every cached file, gWinIniPath and gProfileLastError (for tests).
void ResetProfileState();

// Told of every file the calls below write, once it is written: its resolved
// path, the text the edits started from (as read from the file; "" for a new
// file) and the text written. One watcher at a time; null for none.
using ProfileWriteWatcher = void (*)(const std::string& path, std::string_view before, std::string_view written);
void SetProfileWriteWatcher(ProfileWriteWatcher watcher);

// One edit of a settings text, kept by an IniFile and a ProfileWriteBatch
// so that it can be made again on the text another copy wrote meanwhile.
struct IniEdit {
    enum class Kind : unsigned char { SetValue, DeleteKey, DeleteSection };
    Kind kind = Kind::SetValue;
    std::string section, key, value;
};

// ---- A file read once, edited, written once --------------------------------
//
// For callers that read or write many keys at one time (a dialog saving its
// section): the file is read once, every edit applies in memory, save()
// writes once.
//
// Another copy of the program may write the file between the read and the
// save (a dialog stays open for minutes). The write is made under the file's
// lock (ProfileLock.h), from the file as it then stands: when it is no longer
// the text that was read, the edits are made again on the text the other
// copy wrote, so that its keys stay beside ours (a key both changed takes
// ours). The same holds for a ProfileWriteBatch at commit.
class IniFile {
public:
    // Reads the file (through the cache). A missing or unreadable file is an
    // empty document; existed() tells which. A file that stands on the disc
    // but cannot be read is never written from that empty document:
    // readError() holds the error reading it met (70, 75; 0 when it was read
    // or is missing), and save() raises it with the file left as it is.
    explicit IniFile(const std::string& path);

    const std::string& path() const { return path_; }  // the resolved path
    bool existed() const { return existed_; }
    int readError() const { return readError_; }
    const IniDocument& document() const { return edited_ ? *edited_ : *original_; }

    std::optional<std::string> value(std::string_view section, std::string_view key) const {
        return document().value(section, key);
    }
    std::vector<std::string> sectionNames() const { return document().sectionNames(); }
    std::vector<std::string> keyNames(std::string_view section) const { return document().keyNames(section); }
    std::vector<std::string> sectionLines(std::string_view section) const {
        return document().sectionLines(section);
    }

    // Edits in memory; true when the text changed. Names or values that would
    // not read back raise run-time error 5.
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    bool deleteKey(std::string_view section, std::string_view key);
    bool deleteSection(std::string_view section);
    // Whether edits wait to be written. A save inside a ProfileWriteBatch
    // hands them to the batch, and they count as saved only once the batch
    // has written the file; when its write fails at commit, they wait again
    // and the next save() writes them.
    bool modified() const;

    // Writes the edits (nothing when unmodified). Raises RuntimeError 70, 76,
    // 61 or 75 on failure, leaving the file as it was.
    void save();

private:
    // A save handed to a batch that has not yet written the file: the text
    // and the edits it started from.
    struct BatchedSave;

    IniDocument& editable();
    // Once the batch has written the file, forgets the save; when its write
    // failed, takes the save's edits back as unsaved.
    void settleBatchedSave();

    std::string path_;
    bool existed_ = false;
    int readError_ = 0;
    bool modified_ = false;
    std::shared_ptr<const IniDocument> original_;
    std::unique_ptr<IniDocument> edited_;
    std::vector<IniEdit> edits_;  // the edits that changed the text, in order
    std::shared_ptr<BatchedSave> batched_;  // the last save into a batch, until it is written
};

// ---- The writes of one command written together -----------------------------
//
// While a batch is open on a thread, every write that thread makes through
// the calls below (SetProfileValue, DeleteProfileKey, DeleteProfileSection,
// WritePrivateProfileString, WriteProfileString) edits the file in memory,
// and every read of that file on the thread sees the edits. commit() then
// writes each changed file once with WriteFileAtomic, in the order the files
// were first changed, so a dialog's OK that sets a thousand keys rewrites its
// file once, and a failed or interrupted write leaves the old file whole.
// Batches nest: an inner one only adds to the outer, which writes them all.
//
// A file that cannot be written (missing folder, read-only file or folder),
// or that stands on the disc but cannot be read, is refused at its first
// write, as without a batch. A write that still fails at commit (a full disc)
// raises from commit() (RuntimeError 70, 76, 61 or 75, the first error met,
// after every other file was written), and an IniFile saved into the batch
// for that file holds its edits as unsaved again; a batch that ends without
// commit() writes in its destructor and keeps such an error in
// gProfileLastError instead.
class ProfileWriteBatch {
public:
    ProfileWriteBatch();
    ~ProfileWriteBatch();
    ProfileWriteBatch(const ProfileWriteBatch&) = delete;
    ProfileWriteBatch& operator=(const ProfileWriteBatch&) = delete;

    void commit();

private:
    bool outermost_ = false;
    bool done_ = false;
};

// Whether a batch is open on this thread.
bool ProfileBatchOpen();

// ---- Convenient forms --------------------------------------------------------
// Reads never fail: a missing file, section or key gives nullopt, the default
// or an empty list (so does a file that cannot be read). Writes raise
// RuntimeError (5 for a name or value that would not read back; 70, 76, 61
// or 75 when the file cannot be written, or stands on the disc but cannot be
// read: its settings are never replaced by the one key written).

std::optional<std::string> ProfileValue(const std::string& file, std::string_view section, std::string_view key);
std::string ProfileString(const std::string& file, std::string_view section, std::string_view key,
                          std::string_view defaultValue);
int ProfileInt(const std::string& file, std::string_view section, std::string_view key, int defaultValue);
std::vector<std::string> ProfileSectionNames(const std::string& file);
std::vector<std::string> ProfileKeyNames(const std::string& file, std::string_view section);
std::vector<std::string> ProfileSectionLines(const std::string& file, std::string_view section);

// The whole of a file as it stands on the disc (edits of an open batch not
// applied), parsed: the copy the reads above share, so a file read here
// whole and then read through them is parsed once. Null when the file is
// missing or cannot be read.
std::shared_ptr<const IniDocument> ProfileFileOnDisc(const std::string& file);

void SetProfileValue(const std::string& file, std::string_view section, std::string_view key,
                     std::string_view value);
void DeleteProfileKey(const std::string& file, std::string_view section, std::string_view key);
void DeleteProfileSection(const std::string& file, std::string_view section);

// ---- The Windows-shaped calls ------------------------------------------------
// Buffers are filled as the Windows functions fill them; `size` counts the
// buffer's bytes, the NULs included. Names are taken without regard to case.

// Value of a key, quotes removed, cut to size - 1 characters and
// NUL-terminated; returns the number of characters copied (not the NUL).
// Absent key: the default (null = ""), trailing blanks removed.
// Null section: the section names; null key: the key names of the section
// (key lines only). A list is NUL-separated and ends with a second NUL; the
// result counts everything but that last NUL. A list that does not fit is
// cut and ends with two NULs, and the result is size - 2. A key list that is
// empty (section absent or without keys) gives the default instead.
std::size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    char* buffer, std::size_t size, const std::string& file);
// Section names as a list (as GetPrivateProfileString with a null section).
// The same read from a file opened once for many reads (nothing written to
// it in between): each read answers as the call above would have when the
// file was opened.
std::size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    char* buffer, std::size_t size, const IniFile& file);
std::size_t GetPrivateProfileSectionNames(char* buffer, std::size_t size, const std::string& file);
// The integer at the start of the value (ProfileTextToInt: optional sign,
// leading digits, "0x" hexadecimal; 0 when none); the default when the key
// is absent or its value is empty.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const std::string& file);
// Every non-blank, non-comment line of the section as a list (key lines as
// name=value without the blanks around "=", plain lines trimmed); cut as
// above.
std::size_t GetPrivateProfileSection(const char* section, char* buffer, std::size_t size, const std::string& file);
// GetPrivateProfileString on the win.ini stand-in.
std::size_t GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                             std::size_t size);
// Sets a key (creating file, section and key as needed); a null value
// deletes the key, a null key deletes the section; all of section, key and
// value null only flushes (nothing to do here: nothing is cached stale).
// Returns false, changing nothing, when the file cannot be written or a name
// or value would not read back; gProfileLastError then holds the run-time
// error number (0 after a success).
bool WritePrivateProfileString(const char* section, const char* key, const char* value, const std::string& file);
bool WriteProfileString(const char* section, const char* key, const char* value);
inline int gProfileLastError = 0;

}  // namespace fluvanta
