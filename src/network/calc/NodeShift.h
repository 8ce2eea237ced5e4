#pragma once
// Moving a node, and the junction pipes that hang on its pipes.
//
// A junction pipe's down ID "J(A,d,B)" places its connection point on the
// main pipe from A (up) to B (down), d measured in plan from the main pipe's
// down end back towards its up end, both ends first moved sideways by the
// main pipe's Hz Offsets: the same measure the junction positions and levels
// use. Moving B therefore moves every such connection point. Two ways to
// settle it:
//  - SetNodeXY keeps every d: the connection points slide with the pipe;
//  - ShiftNode keeps the angle between each junction pipe and its main pipe:
//    the main pipe turns about its up end, each junction pipe turns about its
//    own up node by the same angle, and d becomes the distance of the new
//    crossing from the main pipe's new down end.
// Junction pipes on a curved main pipe keep their d under ShiftNode too.
// A junction pipe on a re-connected junction pipe keeps its distance from
// that pipe's junction point, and its ID takes that pipe's new junction ID
// as its down end.
//
// Neither recalculates lengths, levels or junction points: callers
// recalculate the Pipes sheet and redraw. Coordinates are written in the
// worksheet number format. The grid's pointers are left where they were.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace fluvanta {

class Grid;

// Title of ShiftNode's questions and refusals.
inline constexpr std::string_view kNodeShiftTitle = "Node Shift Error";

// True when moving the node would move junction connection points: some pipe
// ends at the node (its down node) and some Pipes row's down ID is a junction
// ID naming that pipe's two nodes, in either order. Nodes are compared as
// whole IDs without regard to case.
bool NodeHasJunctionPipes(std::string_view nodeId, const Grid& grid);

// Every node for which NodeHasJunctionPipes answers true, upper-cased, found
// in one pass over the Pipes sheet: for a command that asks about many nodes.
std::unordered_set<std::string> NodesWithJunctionPipes(const Grid& grid);

// Writes the node row's Easting and Northing, refreshes the grid and sets
// changed (callers pass gNetworkModified).
void SetNodeXY(Grid& grid, double easting, double northing, std::int32_t nodeRow, bool& changed);

// Writes the node row's Cover Type upper-cased and sets gNetworkModified.
void SetNodeCoverType(Grid& grid, std::int32_t nodeRow, std::string_view coverType);

// Moves the node of nodeRow from its old to its new position, re-connecting
// the junction pipes on the pipes that end at it (junction IDs ending with
// the node) at their old angles. Each rewritten ID is upper-case with the new
// distance in the worksheet number format.
//
// All or nothing: either every junction ID and the node's coordinates are
// written and changed is set, or nothing is written at all and the user is
// told why. The shift is refused, with a box titled kNodeShiftTitle, when a
// junction ID cannot be read, a node it names or a junction pipe's up node is
// missing, a main pipe's up invert lies below its down invert, or a junction
// pipe would run parallel to its main pipe. A new connection point off the
// main pipe (beyond the node, or behind the main pipe's up end) is put to
// the user: Yes keeps it and marks the junction ID orange, No refuses the
// whole shift. Returns true when the node was moved.
bool ShiftNode(Grid& grid, std::int32_t nodeRow, double oldEasting, double oldNorthing, double newEasting,
               double newNorthing, bool& changed);

}  // namespace fluvanta
