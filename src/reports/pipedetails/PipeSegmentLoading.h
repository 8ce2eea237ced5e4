#pragma once
// What one page of the pipe details report shows of its pipe, read afresh
// from the worksheets for every page: the pipe with its library definition,
// its two chambers (the down one is the junction point for a junction pipe)
// with their Node Components values, the junction pipes on it, the further
// pipes at its chambers and its Pipe Components values.
//
// The page frame: the plan is turned about the up node so that the pipe runs
// due south from the up node to its down end; pageRotation is minus the
// bearing (radians, clockwise from north) from the up node to the down end,
// 0 when the two coincide. Points turned into the frame are stored with the
// records (pipeRotatedEast/North, rotUpX/Y, rotVX/Y, pipeExtraEast/North).
//
// Lookups go through the worksheets' indexes (node ID, GUID, Connects To),
// so a page costs the pipes at its chambers, not a walk over the sheets.
// Missing data is replaced, not reported: a node not on the Nodes sheet sits
// at 0,0 with no levels, a type not in the library gives a chamber 0.001
// long or an empty pipe definition, a GUID on no row gives an empty pipe.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "network/library/DefinitionRecords.h"
#include "network/worksheets/PipeSegments.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

struct PipePageRow;

struct PipePage {
    ManholeDetails upperChamber;
    ManholeDetails lowerChamber;
    SinglePipeSegment currentPipe;
    std::int32_t pipeRow = 0;  // the pipe's Pipes row, 0 when its GUID is on none
    double pageRotation = 0;
    std::vector<SingleJunctionSegment> juncSegments;
    std::vector<SinglePipeSegment> extraPipes;  // extraPipeRowNums count from 1
    // Row 0 the titles, row 1 the values: entries 1..n the make-up items,
    // n + 1 the Make Up column; entry 0 empty.
    std::array<std::vector<std::string>, 2> pipeComponents;
};

// Loads the page of one page-list row.
void LoadPipeSegments(const Grid& grid, const PipePageRow& row, PipePage& page);

// The turn into the page frame: (x, y) turned clockwise by pi - bearing about
// the up end (ux, uy), where bearing is that of the down end (dx, dy) from
// the up end; unturned when the two ends coincide.
void TurnIntoPageFrame(double ux, double uy, double dx, double dy, double x, double y, double& outX, double& outY);

// The angle in degrees (0..180) at the junction point between the directions
// to the main pipe's up node and to the junction pipe's up node.
double CalcJunctionAngle(double mainUpX, double mainUpY, double juncUpX, double juncUpY, double juncX, double juncY);

}  // namespace fluvanta::reports
