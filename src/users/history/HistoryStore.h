#pragma once
// The history store: the project history held in memory (the records of the
// project's History.bin, the two name lists of the project settings file
// that the records point into, and the records that wait for a file name),
// and the routines that load it, append to it, write it whole and record a
// tracked event.
//
// One project at a time; everything runs on the user-interface thread.
//
// Name lists. The project settings file holds the sections "History Files"
// and "History Users": one key per name (lower case), in the order the names
// were added; a record's file index or user index is the position of its key
// in its section, from 0. Names are compared in lower case. The lists are
// indexed, so finding a name does not scan the list; a list may hold any
// number of names, but a record can only point at the first 32768 of them
// (its index fields are 16-bit), and recording an event for a later name is
// refused with error 6 (overflow).
//
// The event settings table says which events are recorded (tracked) and
// which the history panel lists (shown), and the colour of a listed event.
// Every event is tracked and shown, on a white background, unless a caller
// changes the table: the notes typed in the file dialog and the project
// wizard's events are recorded, and the events other programs of the suite
// wrote are listed.
//
// Files. An append writes the record at the end of the file, then the count,
// and flushes; it never rewrites earlier records. It holds the lock file
// ".History.bin.lock" beside the history meanwhile, so that two copies of the
// program appending at once each keep their record. A whole-file write keeps a
// backup of the old file beside it ("History.bin" is kept as "Historybin.bak")
// and writes through WriteFileAtomic. A file that cannot be read, does not
// start with the header, or ends inside a record is reported and left as it
// is: nothing is appended to it until it is mended.
#include <cstdint>
#include <string>
#include <vector>

#include "users/history/HistoryFile.h"

namespace fluvanta {

class ProgressScope;

// ---- The store -----------------------------------------------------------

// The loaded records at 0 .. gHistoryCount - 1 (the array may hold spare
// empty records beyond; it always holds at least one).
inline std::vector<HistoryRecord> gHistoryRecords{HistoryRecord{}};
inline std::int32_t gHistoryCount = 0;
// The "History Files" list (lower-case file names) at 0 .. gHistoryFileCount - 1.
inline std::vector<std::string> gHistoryFiles{std::string{}};
inline std::int32_t gHistoryFileCount = 0;
// The "History Users" list ("<operator> on <computer>", lower case).
inline std::vector<std::string> gHistoryUsers{std::string{}};
inline std::int32_t gHistoryUserCount = 0;
// Tracked events that had no file name yet, in the order they happened.
inline std::vector<HistoryRecord> gTrackingRecords{HistoryRecord{}};
inline std::int32_t gTrackingCount = 0;

inline constexpr const char* kHistoryFilesSection = "History Files";
inline constexpr const char* kHistoryUsersSection = "History Users";
inline constexpr const char* kTrackingFileName = "Tracking.bin";

// ---- The event settings table ------------------------------------------------

inline constexpr int kHistoryGroupSlots = 23;   // groups 0..22
inline constexpr int kHistoryEventSlots = 36;   // events 0..35
struct HistoryEventSetting {
    bool shown = true;
    bool tracked = true;
    std::int32_t colour = 0x00FFFFFF;  // white (red in the low byte)
};
// The entry of (group, event); raises error 9 outside 0..22 / 0..35.
HistoryEventSetting& HistoryEventSettings(int group, int event);
// Every entry back to tracked, shown, white.
void ResetHistoryEventSettings();

// ---- Routines ------------------------------------------------------------------

// The loading of the current project's history, which may convert an older
// tracking file, is LoadProjectHistory (ProjectHistory.h).

// Reads a history file into `records` (positions 0 .. result - 1) and reloads
// both name lists from the project settings file; returns the number of
// records. A missing file gives 0 and leaves both lists empty. A file that
// cannot be read gives 0 without a message; a wrong header is reported as
// "Invalid History File" and gives 0 (the lists are read); a file that ends
// inside a record keeps the records before it, is reported, and is marked
// damaged so that no append touches it. Errors go to HandleError with
// "Read History File"; leaving gives 0.
std::int32_t ReadHistoryFile(const std::string& path, std::vector<HistoryRecord>& records);

// Appends one record to the file and to the store; returns gHistoryCount
// afterwards. No file, or an empty one: the file is written anew holding the
// record (gHistoryCount 1). A valid file: the record goes right after the records the count holds (over any bytes a save
// cut short left beyond them, which the file then loses), is flushed, then the
// count field is raised and flushed (gHistoryCount = the file's new record
// count). When the file holds another number of records than the store (another
// copy appended meanwhile, or the store was emptied), the store takes the
// file's records and both lists are read again. A save cut between the two writes leaves the file with its old
// count, which the next append then follows. A file that cannot be opened,
// has a wrong header, a negative count with records after it, records that end
// before its count, or was found damaged is reported and left as it was;
// gHistoryCount is returned unchanged. Errors go to HandleError with "Update
// History File"; leaving gives 0.
std::int32_t UpdateHistoryFile(const std::string& path, const HistoryRecord& record);

// Called by an append between the record's write and the count's (tests cut
// the writer there); nullptr normally.
inline void (*gHistoryAppendBetweenWrites)() = nullptr;

// Writes a complete history file of records[0 .. lastRecordIndex] (or as many
// as the array holds), keeping a copy of the old file as its backup
// (HistoryBackupPath) - unless the old file was read as damaged and a backup
// already stands, which is then kept; missing folders are made first. Shows the busy
// pointer meanwhile. Errors go to HandleError with "WriteOut_HistoryFile".
// True when the file was written.
bool WriteOut_HistoryFile(const std::string& path, const std::vector<HistoryRecord>& records,
                          std::int32_t lastRecordIndex);

// The backup of a history file: the same folder, its name with the final
// ".bin" (any case) replaced by "bin.bak" ("History.bin" -> "Historybin.bak");
// a name without ".bin" gets ".bak". Nothing is lower-cased.
std::string HistoryBackupPath(const std::string& path);

// Records one event when the table tracks it, under "<operator> on
// <computer>" and the present date and time. An event without a file name
// waits in gTrackingRecords; the next event that names a file (tracked or not)
// writes the waiting records first, with that file's index. Errors (a group
// outside 0..22 or an event outside 0..35: error 9) go to HandleError with
// "Write Tracking to History File". Nothing is recorded without a project
// folder.
void WriteTrackingToHistoryFile(const std::string& fileName, const std::string& operatorName,
                                std::int32_t eventGroup, const std::string& detail, std::int16_t eventNumber);

// The position of a file name in the "History Files" list, adding it (and its
// key in the project settings file `ini`) when new; -1 for an empty name,
// which changes nothing. `name` comes back in lower case. Raises the writing
// error when the key cannot be written (the name is then not added).
std::int32_t GetHistoryFileIndex(std::string& name, const std::string& ini);
// The same over "History Users"; the caller's text is left as it is.
std::int32_t GetHistoryUserIndex(const std::string& user, const std::string& ini);

// The list entry at a position; "" outside the list.
std::string HistoryFileName(std::int32_t index);
std::string HistoryUserName(std::int32_t index);

// While a batch lives, the keys the list routines add are collected and
// written to the project settings file once, when it ends (or at commit();
// a batch that was committed is not written again when it ends).
// Used where many names are added at one time (the conversion of an older
// tracking file).
class HistoryListBatch {
public:
    explicit HistoryListBatch(const std::string& ini);
    ~HistoryListBatch();
    // Writes the collected keys now; raises the writing error.
    void commit();
    HistoryListBatch(const HistoryListBatch&) = delete;
    HistoryListBatch& operator=(const HistoryListBatch&) = delete;

private:
    struct Impl;
    Impl* d_;
};

// gHistoryRecords one empty record, gHistoryCount 0, both lists empty.
void ClearHistory();
// The waiting records are dropped.
void ClearTrackingRecords();
// Frees the store (at shut-down).
void EraseHistoryArrays();
// Makes every missing folder of a file path (the last part is the file).
// Parts that exist, and the share root of a network path, are left alone.
// Raises the error of a folder that cannot be made.
void CreatFilePath(const std::string& path);

// Whether the last read found the file damaged (ReadHistoryFile).
bool HistoryFileDamaged(const std::string& path);

// Puts the store and the table back to their initial state (for tests).
void ResetHistoryStore();

}  // namespace fluvanta
