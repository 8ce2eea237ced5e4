#pragma once
// The file dialog's side of the project history: the grid below the file
// list that lists the history (ListHistory), and the note recorded when a
// save is accepted.
//
// The history itself belongs to the users and history module, which installs
// its functions here when it starts (users/history/HistoryHooks.h). Until
// then the panel's grid stays as it is, notes go nowhere, archiving answers
// false and printing prints the panel's rows as they stand (telling the user
// when there are none).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fluvanta {

class Grid;

// Lays the panel's grid out (its sheets and columns); called when the dialog
// loads.
using HistoryGridSetup = std::function<void(Grid& grid)>;
// Fills the panel's grid with the records of the history files whose stored
// name contains the subject; every record for an empty subject.
using HistoryGridFill = std::function<void(const std::string& subject, Grid& grid)>;
// A click on a column title of the sheet on display.
using HistoryGridSort = std::function<void(Grid& grid, std::int32_t column)>;
// Prints the sheet on display; true when printed.
using HistoryGridPrint = std::function<bool(Grid& grid)>;
// Reads the project history again (the toolbar's "refresh").
using HistoryReload = std::function<void()>;
// Records one history event: file name, operator, event group, detail,
// event number.
using HistoryNoteWriter = std::function<void(const std::string& fileName, const std::string& user,
                                             std::int32_t eventGroup, const std::string& detail,
                                             std::int16_t eventNumber)>;
// Archives the history of a file (its path; "" for the whole project);
// true when something was archived.
using HistoryArchiver = std::function<bool(const std::string& path)>;

inline HistoryGridSetup gHistoryGridSetup;
inline HistoryGridFill gHistoryGridFill;
inline HistoryGridSort gHistoryGridSort;
inline HistoryGridPrint gHistoryGridPrint;
inline HistoryReload gHistoryReload;
inline HistoryNoteWriter gHistoryNoteWriter;
inline HistoryArchiver gHistoryArchiver;
void ResetHistoryPanelHooks();

// The event group of a note, and its event number (group 14 "Note", event 0).
inline constexpr std::int32_t kHistoryGroupNotes = 14;
inline constexpr std::int16_t kHistoryEventNote = 0;

// The history subject of a path: the path in lower case with every
// occurrence of the lower-cased project folder removed. (A search key for
// the history's stored names, which are kept in lower case; never a path.)
std::string HistorySubject(const std::string& path);

// The subject when a caller passes none: "" for the mask "*.*", else the
// mask without its first character ("*.PVX" gives ".PVX").
std::string HistorySubjectForMask(const std::string& typeMask);

// The panel's operations, through the installed functions.
void SetupHistoryPanel(Grid& grid);
void ShowHistoryPanel(const std::string& subject, Grid& grid);
void SortHistoryPanel(Grid& grid, std::int32_t column);
void ReloadHistoryPanel();
// Without an installed printer of the history: the rows of the sheet on
// display, columns File to Detail, as the "History Report"; "There is nothing
// to print." when it has none.
bool PrintHistoryPanel(Grid& grid);

// The full file name of a history row: its Hidden cell (the name, "\", the
// record number) without the part from its last "\"; "" for no such row.
std::string HistoryRowFile(const Grid& grid, int sheet, std::int32_t row);

// Asked by the panel's "archive" and "notes" buttons and a row's "Add
// Note": archives nothing and answers false unless the history module has
// installed its archiver.
bool ArchiveHistory(const std::string& path = {});

inline constexpr const char* kHistoryReportTitle = "History Report";
// The columns of the panel's grid: File to Detail, and Hidden.
inline constexpr int kHistoryPrintedColumns = 6;
inline constexpr int kHistoryHiddenColumn = 7;

// The popup menu of a history row: "Copy", "", "Add Note", and in open mode
// "", "Open " + the row's file name. Commands are the 1-based positions.
std::vector<std::string> HistoryRowMenu(bool saveMode, const std::string& rowFile);

}  // namespace fluvanta
