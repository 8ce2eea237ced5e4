#pragma once
// What the schedules and the measure report share while they run: the
// report window made ready, the class test, the chosen models taken.
#include <cstdint>
#include <optional>
#include <string>

#include "ground/models/ModelRecord.h"
#include "network/calc/PipeEnds.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

class DrainReportWindow;
class ReportSheet;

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

// The columns of a pipe row that the pipe schedule and the measure report
// share, for the pipe whose ends are `ends`: the ends' model levels (2, 8)
// as the manhole rows of `report` show them (GetReportModelLevel of the
// upper-cased IDs; empty when they show none), the cover and invert levels
// of each end that was placed (3, 4 and 9, 10), and the Inlet Level (5) and
// the Hz Offsets (6, 11) when they are not 0. Answers the two model levels.
struct PipeEndModelLevels {
    std::optional<double> down, up;
};
PipeEndModelLevels WritePipeEndColumns(ReportSheet& pipes, const Grid& report, std::int32_t row,
                                       const PipeRowEnds& ends, const std::string& downId, const std::string& upId,
                                       double inlet, double downOffset, double upOffset);

}  // namespace fluvanta::reports
