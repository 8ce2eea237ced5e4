#pragma once
// What the schedules and the measure report share while they run: the
// report window made ready, the class test, the chosen models taken.
#include <string>

#include "ground/models/ModelRecord.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

class DrainReportWindow;

// The report window with its caption, only File "Save as..." and "Exit"
// left in its menus, an empty status text, shown; its grid reset to two
// empty sheets with sheet 1 current.
DrainReportWindow& PrepareReportWindow(const std::string& caption);

// A class ("" counts as "(blank)") left out by the excluded classes.
bool ClassExcluded(const std::string& excludedClasses, const std::string& typeClass);

// Model k (1-based) of the loaded background models into `record`. False,
// after telling the user that the `which` model ("ground", "location",
// "finished") has not been triangulated, when it has no triangles. Index 0
// leaves the record empty (no model) and answers true.
bool TakeModelRecord(int modelIndex, const std::string& which, ground::ModelRecord& record);

// The width column 1 of a report sheet takes: its widest text and two
// characters more.
void FitFirstColumn(Grid& report, int sheet);

}  // namespace fluvanta::reports
