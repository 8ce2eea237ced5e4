#pragma once
// The two edge lines of a pipe's trench in plan, running from chamber wall to
// chamber wall, half the trench width either side of the pipe.
//
// Conventions
// - x = Easting, y = Northing, project units; bearings radians clockwise from
//   north; levels in project units, -999 (MISSING_LEVEL) when not known.
// - The pipe runs from its up end to its down end. Each end is first moved by
//   its Hz Offset at right angles to the line from the down end to the up end
//   (OffsetLineEnds, PipeArcs.h), to the right for a positive offset; the
//   trench follows the moved line.
// - Edge A lies half the trench width to the right of the moved line looking
//   downstream (from the up end towards the down end), edge B to the left.
//   Both run from their down end to their up end.
// - Trench width: the pipe definition's deep width when the pipe's average
//   depth (cover level less the pipe's invert level, averaged over the ends
//   where both are known) exceeds the library's wide-trench depth, the shallow
//   width otherwise (also when no depth is known). This is the rule by which
//   the measure report and the materials schedule choose the width, so the
//   trench drawn is the trench measured. An unknown pipe type gives width 0:
//   both edges lie on the pipe's line.
// - Straight pipes only are trimmed at the chambers: at the wall of a
//   rectangular chamber (ChamberOutline.h, centred on the node's own position,
//   not the offset end), or, for a circular chamber, by pulling the edge's end
//   back along the edge by the chamber's radius. An edge end outside a
//   rectangular box is left alone; an unknown node type trims nothing. A curved
//   pipe's edges are left untrimmed; its trench is drawn as arcs of radius
//   R +- halfWidth by the caller.
// - A junction pipe's down end is its junction point on the main pipe (the
//   row's "J Node", read with ReadJunctionNodePoint; a row whose J Node holds
//   no point has no trench), with no chamber there.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "network/calc/JunctionPositions.h"  // ReadJunctionNodePoint

namespace fluvanta {

// One end of the pipe, as its row and its node row give it.
struct TrenchEnd {
    std::string nodeId;       // the pipe row's ID at this end; empty: no trench
    double x = 0.0;           // node position; at a junction pipe's down end the
    double y = 0.0;           //   junction point (ReadJunctionNodePoint)
    double offset = 0.0;      // the pipe's Hz Offset at this end
    std::string nodeType;     // the node's Type (manhole definition ID)
    double rotation = 0.0;    // the node's Rotation, radians clockwise
    double coverLevel = MISSING_LEVEL;   // ground level over this end
    double invertLevel = MISSING_LEVEL;  // the pipe's invert level at this end
};

struct TrenchEdgesInput {
    double radius = 0.0;        // the row's Radius; 0 straight
    std::string pipeType;       // the row's Type (pipe definition ID)
    bool junctionPipe = false;  // the row's down ID is a junction ID
    TrenchEnd down;             // first ID, first Hz Offset
    TrenchEnd up;               // second ID, second Hz Offset
};

struct TrenchEdgePoints {
    PlanXY aDown, aUp;  // edge A, right of the pipe looking downstream
    PlanXY bDown, bUp;  // edge B, left of it
    double halfWidth = 0.0;
};

// The trench edges of one pipe. False, `edges` untouched, when an end's node
// ID or the pipe type is empty. wideTrenchDepth is the library's wide-trench
// depth (gWideTrenchDepth).
bool TrenchEdges(const TrenchEdgesInput& pipe, double wideTrenchDepth, TrenchEdgePoints& edges);

class Grid;

// Reads a Pipes row and its two ends (ReadPipeEnds, PipeEnds.h) into `pipe`:
// Radius, Type and the Hz Offsets of the row; per end the node's position,
// Type, Rotation and Cover Level, and the pipe's level there (the up Outlet
// Level; at the down end the Inlet Level, or the down Outlet Level when that
// reads 0; an empty cell is not known). A junction pipe's down end is the
// point in its "J Node" cell with the cover level of its virtual junction
// node. False, `pipe` partly written, when the row is below 1, an
// end's ID is empty, an end's node is on no Nodes row, or a junction pipe's
// J Node holds no point: such a pipe has no trench (never one drawn to 0,0).
bool ReadTrenchEdgesRow(const Grid& grid, std::int32_t row, TrenchEdgesInput& pipe);

// The trench edges of one Pipes row: ReadTrenchEdgesRow, then TrenchEdges.
// False, `edges` untouched, when either says no. Moves no grid pointer.
bool TrenchEdgesOfRow(const Grid& grid, std::int32_t row, double wideTrenchDepth, TrenchEdgePoints& edges);

// Average depth of the pipe below ground over its ends where both levels are
// known; MISSING_LEVEL when neither end has them.
double TrenchAverageDepth(const TrenchEnd& down, const TrenchEnd& up);

// Moves the segment from point 1 to point 2 sideways by |offset|: to the right
// of the direction from point 2 to point 1 for a positive offset, to the left
// for a negative one.
void ShiftLineSideways(double& x1, double& y1, double& x2, double& y2, double offset);

// Where the segment a-b first crosses the sides of the box C1-C2, C2-C3,
// C3-C4, C4-C1, tested in that order. False, with the crossing 1e38, 1e38,
// when no side is crossed.
bool SegmentBoxCrossing(double ax, double ay, double bx, double by, double c1x, double c1y,
                        double c2x, double c2y, double c3x, double c3y, double c4x, double c4y,
                        double& crossX, double& crossY);

// Other names by which callers know TrenchEdges.
inline constexpr auto& NodeOutline = TrenchEdges;
inline constexpr auto& TrenchEdgeLines = TrenchEdges;

}  // namespace fluvanta
