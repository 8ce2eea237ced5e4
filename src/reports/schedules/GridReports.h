#pragma once
// The grid reports of the Report menu: the manhole and pipe schedules and
// the measure report of depths and excavation volumes by depth band. Each
// asks for its options (ReportOptions.h), checks the chosen ground models,
// fills the two sheets of the report window (DrainReportWindow.h: sheet 1
// "Nodes", sheet 2 "Pipes"), leaves the window open, and puts the
// worksheets' current sheet, row and column back. Neither writes a
// worksheet cell.
//
// Sheets: rows 1 to 6 the header block, 7 group titles (pipe sheets), 8 the
// column titles, the rows from 9, one per included node or pipe in
// worksheet order. A node or pipe is included unless its class ("(blank)"
// for none) stands in the excluded classes (ListHoldsName: whole names).
// Levels of -999 show on red. Lookups go through the grids' indexes, so a
// report is linear in the rows.
//
// Errors: the schedules hand a run-time error to the error handler (context
// " "; retry the row, go on, or leave); the measure report paints the row
// that failed orange, goes on, and lists the rows it skipped at the end.
#include <cstdint>
#include <string>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

class ReportOptionsDialog;

// The untriangulated-model messages and their title.
inline constexpr const char* kMeasureTitle = "Fluvanta Measure";
std::string UntriangulatedMessage(const std::string& which);  // "ground", "location", "finished"

// The Report menu's schedules command (reportKind: the menu item; the
// schedules item gives the caption "Report - Schedules", any other "Report").
void ScheduleReport(Grid& worksheets, int reportKind);

// The Report menu's measure command ("Report - Measure" for the measure
// item). A long run shows its progress with Cancel; a cancelled run says it
// stopped, and its sheets hold only the rows written before.
void MeasureReport(Grid& worksheets, int reportKind);

// The header blocks of the two reports' sheets (sheet 1 or 2), their
// option lines read from the dialog as the user left it.
void WriteScheduleHeader(const ReportOptionsDialog& dialog, Grid& report, int sheet);
void WriteVolumeReportHeader(const ReportOptionsDialog& dialog, Grid& report, int sheet);

}  // namespace fluvanta::reports
