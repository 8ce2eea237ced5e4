#pragma once
// The two ends of a Pipes row as the schedules, the measure report, the info
// window, the trench exports, the materials, the pipe details and the trench
// edges read them: where each end stands, the ground over it and the levels
// there. One reading, so that every report and export shows the same ends.
//
// An ordinary end is its node's row on the Nodes sheet. A junction pipe's
// down end (its down ID a junction ID) has no node row: it stands at the
// point in the row's "J Node" cell, the ground over it is the cover level of
// its virtual junction node (the main pipe's node covers interpolated at the
// junction distance, the main pipe named by the row's "Connects To"), and
// its invert is the pipe's own down level.
//
// Levels follow the missing-level rule: an empty level cell reads -999.
#include <cstdint>
#include <string>

#include "network/library/DefinitionRecords.h"
#include "network/worksheets/Lookups.h"

namespace fluvanta {

class Grid;

struct PipeEnd {
    // The end could be placed: its node is on the Nodes sheet, or (a junction
    // end) its J Node holds a point. Nothing below is read otherwise.
    bool found = false;
    // A junction end whose J Node holds a comma but no point (a part that is
    // not a number): not found, and a fault the reports name.
    bool unreadable = false;
    std::int32_t nodeRow = 0;  // the node's row; 0 at a junction end
    double easting = 0, northing = 0;
    double coverLevel = kMissingValue;
    // The node's Invert Level; at a junction end the pipe's down level (its
    // Inlet Level, or its down Outlet Level when that reads 0).
    double invertLevel = kMissingValue;
    // The node's Depth; at a junction end the cover less the invert (-999
    // when either is not known).
    double depth = kMissingValue;
    std::string type;     // the node's Type, upper-cased; "" at a junction end
    double rotation = 0;  // the node's Rotation, radians
};

struct PipeRowEnds {
    bool junction = false;  // the down ID is a junction ID
    PipeEnd down, up;
};

// The ends of the row whose values `pipe` holds (GetPipeRowValues).
PipeRowEnds ReadPipeEnds(const Grid& grid, const PipeValues& pipe);

}  // namespace fluvanta
