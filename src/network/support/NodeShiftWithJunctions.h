#pragma once
// Moving a node that carries junctions upstream: the node is the down node
// of a main pipe on which junction pipes are connected. The user decides
// what stays fixed: each connection point's distance from the down node
// along the main pipe (SetNodeXY), or the angle at which each junction pipe
// meets its main pipe (ShiftNode, network/calc/NodeShift.h). Afterwards the
// pipes touched by the move are brought up to date.
//
// Coordinates are Easting and Northing in project units. Every change sets
// gNetworkModified (through the routines called). The grid's pointers are
// left where they were.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

class Grid;

// Title of the question.
inline constexpr std::string_view kNodeShiftQuestionTitle = "Node Shift";

// The question, line by line (CR LF), with the degree sign of the
// Windows-1252 code page.
std::string NodeShiftQuestionText();

enum class NodeShiftOutcome {
    KeptDistances,  // Yes: the node moved; connection points keep their distances
    KeptAngles,     // No: the node moved; junction pipes keep their angles
    Cancelled,      // Cancel: nothing was done
    Refused,        // No, but the shift could not keep the angles (the user was
                    // told why by ShiftNode); nothing was written
};

// Asks the Node Shift question (Yes, No, Cancel) and moves the node of Nodes
// row `nodeRow` from the old to the new position by the answer. After Yes or
// No, unless refreshPipes is false, RefreshPipesAtNodes for that row.
//
// Nothing here puts a row back: when the row already holds the new position
// (a paste wrote it) and the answer is Cancel or the shift was refused, the
// caller decides what the row holds (GridPaste puts the old position back).
NodeShiftOutcome ShiftNodeWithJunctions(Grid& grid, std::int32_t nodeRow, double oldEasting, double oldNorthing,
                                        double newEasting, double newNorthing, bool refreshPipes = true);

// After nodes moved: the J Node of every junction pipe from its main pipe
// (UpdateJunctionNodes), then the Length and Gradient 1:n of every pipe that
// ends at one of the nodes, and of every junction pipe on such a pipe with
// its Inlet Level first (the distance along a moved main pipe gives another
// level), then the Pipe Components rows of all of them (their make-up
// lengths). Each pipe once, in time linear in the rows.
void RefreshPipesAtNodes(Grid& grid, const std::vector<std::int32_t>& nodeRows);

}  // namespace fluvanta
