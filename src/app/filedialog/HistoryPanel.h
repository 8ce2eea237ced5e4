#pragma once
// The file dialog's side of the project history: which records the panel
// below the file list shows, and the note recorded when a save is accepted.
//
// The history itself belongs to the users and history module, which installs
// its functions here when it starts. Until then the panel lists nothing,
// notes go nowhere, archiving answers false and printing tells the user
// there is nothing to print.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

// One row of the history grid (columns File, Date, Time, User, Event, Detail,
// Hidden).
struct HistoryEntry {
    std::string file;
    std::string date;
    std::string time;
    std::string user;
    std::string event;
    std::string detail;
    std::string hidden;  // the record's stored file name + "\" + its number
};

// The records of the history files whose stored name contains the subject;
// every record for an empty subject.
using HistoryLookup = std::function<std::vector<HistoryEntry>(const std::string& subject)>;
// Records one history event (file name, operator, event number, detail,
// event group).
using HistoryNoteWriter = std::function<void(const std::string& fileName, const std::string& user,
                                             std::int32_t eventNumber, const std::string& detail,
                                             std::int32_t eventGroup)>;

// Archives the history of a file (its path; "" for the whole project);
// true when something was archived.
using HistoryArchiver = std::function<bool(const std::string& path)>;

inline HistoryLookup gHistoryLookup;
inline HistoryNoteWriter gHistoryNoteWriter;
inline HistoryArchiver gHistoryArchiver;
void ResetHistoryPanelHooks();

// The event number of a note, and its group.
inline constexpr std::int32_t kHistoryEventNote = 14;
inline constexpr std::int32_t kHistoryGroupNotes = 0;

// The history subject of a path: the path in lower case with every
// occurrence of the lower-cased project folder removed. (A search key for
// the history's stored names, which are kept in lower case; never a path.)
std::string HistorySubject(const std::string& path);

// The subject when a caller passes none: "" for the mask "*.*", else the
// mask without its first character ("*.PVX" gives ".PVX").
std::string HistorySubjectForMask(const std::string& typeMask);

// The entries for a subject through gHistoryLookup; none when it is not set.
std::vector<HistoryEntry> DisplayHistoryFile(const std::string& subject);

// Asked by the panel's "archive" and "notes" buttons and a row's "Add
// Note": archives nothing and answers false unless the history module has
// installed its archiver.
bool ArchiveHistory(const std::string& path = {});

// The printed columns of the history grid and their widths in characters
// ("Hidden" is never printed).
inline constexpr int kHistoryPrintedColumns = 6;
inline constexpr int kHistoryColumnChars[kHistoryPrintedColumns + 1] = {12, 8, 8, 8, 12, 14, 18};
inline constexpr const char* kHistoryColumnTitles[kHistoryPrintedColumns + 1] = {"File",  "Date",   "Time", "User",
                                                                                 "Event", "Detail", "Hidden"};
inline constexpr const char* kHistoryReportTitle = "History Report";

// Prints the rows the panel shows as the "History Report": the columns File
// to Detail, under the project and operator lines and today's date, through
// the list printing of common/printing/ListPrinting.h on the current
// printer. No rows: the user is told "There is nothing to print." and
// nothing is printed. Errors go to `handler` (default HandleError with
// "Printing ListView"). True when the report was printed.
bool PrintHistoryReport(const std::vector<HistoryEntry>& rows, const ErrorTrap::Handler& handler = {});

// The popup menu of a history row: "Copy", "", "Add Note", and in open mode
// "", "Open " + the row's file name. Commands are the 1-based positions.
std::vector<std::string> HistoryRowMenu(bool saveMode, const std::string& rowFile);

}  // namespace fluvanta
