#pragma once
// A report sheet (schedules, measure report) as the list printing lays it
// out (common/printing/ListPrinting.h): the sheet's header block becomes the
// heading under the title, its two title rows the column headings, and its
// data rows the printed rows.
//
// The header block's rows (1 up to the last two frozen rows) give one
// heading line each: the left text (column 2) and, when there is one, the
// right text (column 8) set flush with the right margin (character 18).
// Rows with neither are left out; the logo cell prints nothing. Each column
// gets the text of the group row (the first frozen title row) above the
// lines of its title (broken at line feeds), so that every column has the
// same number of heading lines. A sheet without frozen rows prints as the
// list printing collects it (CollectPrintColumns).
#include <cstdint>
#include <string>

#include "common/printing/ListPrinting.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

struct ReportPrintLayout {
    PrintColumns columns;
    std::string heading;       // lines joined by CR LF
    std::int32_t rowCount = 0;  // data rows to print
    double totalWidth = 0;      // of all the columns, twips
};

ReportPrintLayout ReportPrintColumns(const Grid& report, int sheet);

}  // namespace fluvanta::reports
