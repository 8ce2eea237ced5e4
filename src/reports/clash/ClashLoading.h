#pragma once
// What the page of one clash shows of it, read afresh from the worksheets
// for every page: the four chambers (up and down node of the primary and of
// the second pipe), the two pipes with private copies of their library
// definitions, and the crossing point.
//
// The pipes are found by the GUIDs the clash row keeps, so a row still
// loads the pipes it was found for after Pipes rows have been inserted,
// deleted or sorted while the clash window stayed open; the row numbers of
// the "Rows" cell serve only a row without GUIDs. A pipe that is no longer
// in the network, or a damaged cell, leaves the clash unloaded with a
// message for the user; nothing is thrown.
//
// Missing worksheet data never fails: a node not on the Nodes sheet keeps
// zero levels and the library defaults (a chamber 0.001 long), a node
// without a Node Components row keeps its invert level as outlet level, a
// pipe type not in the library gives an empty definition. A junction member
// (J(...)) gets only its name and position.
#include <cstdint>
#include <string>

#include "network/library/DefinitionRecords.h"
#include "network/worksheets/PipeSegments.h"
#include "reports/clash/ClashRows.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

struct ClashMembers {
    ManholeDetails primaryUpChamber, primaryDownChamber, secondUpChamber, secondDownChamber;
    SinglePipeSegment primaryPipe, secondPipe;
    std::int32_t primaryRow = 0, secondRow = 0;  // Pipes rows as found now
    double intersectEast = 0, intersectNorth = 0;
};

// The length a chamber without a library definition is drawn with.
inline constexpr double kUndefinedChamberLength = 0.001;

// One chamber of a clash: name, position and, for a node that is not a
// junction, its levels, rotation, library fields and Node Components values.
ManholeDetails LoadClashChamber(const Grid& grid, const std::string& name, double easting, double northing);

// The Pipes row of a clash member: by GUID, or by the row number when the
// row keeps no GUID. 0 when the pipe is no longer there.
std::int32_t ClashMemberRow(const Grid& grid, const std::string& guid, std::string_view rowText);

// One pipe of a clash from its Pipes row, keyed by its down and up chambers.
void LoadClashPipe(const Grid& grid, std::int32_t row, const std::string& downName, const std::string& upName,
                   SinglePipeSegment& pipe);

// Loads the pipe clash of a row. False, with `problem` set and `members`
// unchanged, when a cell does not hold its numbers or a pipe has gone.
bool LoadClashPipes(const Grid& grid, const ClashRow& row, ClashMembers& members, std::string& problem);

// Loads the model line clash of a row (17 cells): the pipe with its two end
// nodes, and the line segment as a straight pseudo pipe from its start A
// ("Second A", the down end) to its end B ("Second B", the up end) whose
// ends are point records at the line's levels. The pseudo definition is
// 0.05 wide with a 0.002 wall, the colour of "scolr" and the pipe's trench
// widths. False, with `problem` set, as LoadClashPipes.
bool LoadBackgroundClash(const Grid& grid, const ClashRow& row, ClashMembers& members, std::string& problem);

// An end record that stands for no chamber: a line end, a junction end or a
// node without a library definition; its cover level is its outlet level.
void MakePointRecord(ManholeDetails& record);

}  // namespace fluvanta::reports
