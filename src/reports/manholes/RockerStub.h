#pragma once
// The outline of the stub and rocker pipes where a pipe leaves a manhole
// chamber: six plan points (network metres), three along each side of the
// barrel - at the chamber wall (b), at the stub's end (m) and at the rocker's
// end (f) - left (l) and right (r) as seen from the chamber looking along the
// pipe. Where the wall is depends on the pipe-length rule: 1 centres of
// nodes, 2 inner walls, 3 outer walls, 4 inner walls plus the protrusion.
//
// A straight pipe is outlined exactly; a curved one by walking its arc in
// centimetre steps out from the chamber wall.
#include <string>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

struct RockerStubPoints {
    double blX = 0, blY = 0, mlX = 0, mlY = 0, flX = 0, flY = 0;
    double brX = 0, brY = 0, mrX = 0, mrY = 0, frX = 0, frY = 0;
    double stubLength = 0, rockLength = 0;
};

// What the outline is computed from.
struct RockerStubInput {
    double pE = 0, pN = 0;         // the pipe's end at this node (offset applied)
    double qE = 0, qN = 0;         // its end at the other node
    double nodeE = 0, nodeN = 0;   // this node's centre
    double rotation = 0;           // this node's rotation, radians clockwise
    double offset = 0;             // the pipe's signed Hz Offset at this node
    double L = 0, W = 0, WW = 0;   // chamber length, width (0: circular of diameter L), wall
    double Di = 0, PW = 0;         // pipe internal diameter and wall
    double pel = 0;                // protrusion into the chamber (rule 4)
    int rule = 2;
    double stub = 0, rocker = 0;
    double radius = 0;             // the pipe's radius; 0 straight
};

// The six points of a straight pipe.
RockerStubPoints StraightRockerStub(const RockerStubInput& in);

// The six points of a curved pipe, walked along its arc from the wall. When
// fewer than two points of the arc lie outside the chamber the points keep
// the values given in `entry` (at a box, the wall side points last tried).
RockerStubPoints CurvedRockerStub(const RockerStubInput& in, RockerStubPoints entry);

// The outline of one pipe at one node, read from the worksheets and the
// library (the pipe by its GUID, the rule and protrusion from the document
// settings). Nothing is touched when the grid is missing or the node or GUID
// is empty.
class RockerStubObject {
public:
    std::string fromNode;
    std::string pipeGuidref;
    const Grid* parentGrid = nullptr;
    void RockerStub_6points(RockerStubPoints& out) const;
};

}  // namespace fluvanta::reports
