#pragma once
// Report grids saved as Excel workbooks ("Save as..." of the report
// windows): a bold footer row "Report compiled using ..." under every sheet of
// the saved file, the grid on screen left as it was (so a second save writes
// one footer again, not two).
#include <string>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

// "Report compiled using Kyr  Fluvanta v" and the version text.
std::string ReportFooterText();

// Writes the workbook with a footer row under every sheet, the footer rows
// taken out again afterwards. False, with the reason in `message`, when the
// file could not be written (an existing file is then left as it was).
bool SaveReportWorkbook(Grid& grid, const std::string& path, std::string& message);

// Asks for the file through the program's save dialog (".xlsx", starting in
// the project's coordinate-files folder): an existing file is refused, and
// another name asked for, when the operator has no right to overwrite it,
// and the overwrite is asked about otherwise. Makes sheet 1 the grid's
// active sheet, so that the workbook opens on it, saves and says "Save
// completed." (title "Save Report"). A cancelled choice saves nothing and
// says nothing. Answers whether the file was written.
bool SaveReportAs(Grid& grid);

}  // namespace fluvanta::reports
