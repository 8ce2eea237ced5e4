#pragma once
// The history panel of the file dialog: a read-only grid of three sheets,
//   1 "History"  one row per listed record,
//   2 "Notes"    one row per listed note (group 14) that has a detail,
//   3 "Results"  kept empty here,
// each with the columns 1 "File", 2 "Date" (dd/mm/yyyy), 3 "Time" (hh:nn:ss,
// 24-hour), 4 "User", 5 "Event" (its background the event's colour),
// 6 "Detail", 7 "Hidden" (never shown: the record's listed file name, "\" and
// the row's record number from 1).
//
// Sorting: each sheet keeps its keys in the grid (sortKey 1 the primary, 2 the
// secondary; order 0 none, 1 ascending, 2 descending) and each column its
// sort indicator in its title cell's tag ("0", "1", "2"). A fresh sheet has
// the primary key column -1, so its first fill lists newest first. Date and
// Time sort as one key, by the date and time they show (not as text); other
// columns without regard to case, empty cells last. Every refill keeps the
// sheet's keys and the sheet on display ("Results" gives way to "History").
//
// Widths are in characters of the grid's font (kHistoryCharTwips each).
#include <cstdint>
#include <string>

#include "platform/grid/Grid.h"

namespace fluvanta {

class ProgressScope;

inline constexpr int kHistorySheet = 1;
inline constexpr int kNotesSheet = 2;
inline constexpr int kResultsSheet = 3;
inline constexpr double kHistoryCharTwips = 150;

// Empties every sheet to one column and one row, leaves one sheet, and turns
// repainting off.
void ClearHistoryGrid(Grid& grid);
// Lays the three sheets out (empty, one data row each); repainting stays off
// until the next fill. The Detail column of "Notes" is twice detailWidth.
void SetupHistoryGrid(Grid& grid, double fileWidth = 12, double dateWidth = 8, double timeWidth = 8,
                      double userWidth = 8, double eventWidth = 12, double detailWidth = 14, double hiddenWidth = 18);

// Refreshes the panel: loads the project history when nothing is loaded,
// then lists every record (empty filter) or the records of the files whose
// names contain the filter (FindHistoryRecords). Shows the busy pointer.
// Errors go to HandleError with "Display History File".
void DisplayHistoryFile(const std::string& filterText, Grid& grid, ProgressScope* progress = nullptr,
                        std::int16_t matchFlag = 0);
// The two fills. A record is listed when its group is 0..22, its event 0..29
// and the event settings table shows it.
void FillHistoryGrid(Grid& grid);
void FillHistoryGridForFile(const std::string& filterText, Grid& grid, std::int16_t matchFlag = 0);

// A click on a title: sorts the sheet on display by that column (Date or
// Time: by date then time, the indicator on Date), flipping the primary
// order (ascending unless it was ascending).
void SortHistoryGrid(Grid& grid, std::int32_t column);
// The sheet's sort indicator of a column (SortOrder as a number).
int HistorySortIndicator(const Grid& grid, int sheet, std::int32_t column);

// Prints the sheet on display through PrintListView: its title ("History
// Report", "History Report - Notes", "History Report - Search Results"),
// the project and operator, the date of printing, and the columns File to
// Detail. True when printed.
bool PrintHistoryReport(Grid& grid);
// The texts of that report.
std::string HistoryReportTitle(int sheet);
std::string HistoryReportHeading();
std::string HistoryReportDateLine(double when);

}  // namespace fluvanta
