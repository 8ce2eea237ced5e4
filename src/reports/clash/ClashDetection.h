#pragma once
// Where pipes of the network cross or touch in plan: the table of pipes the
// check works on, the crossing tests of straight and curved pipes, the rules
// that drop a crossing that is no clash, and the clash rows (ClashRows.h)
// the clash report window lists.
//
// Plan only: levels play no part in finding a clash.
//
// Units: plan coordinates (x = Easting, y = Northing, metres); bearings in
// radians clockwise from north. A position of 1e38 is a node that could not
// be found.
//
// Pipe geometry. A pipe's plan line runs from its up end to its down end,
// each end moved sideways by its Hz Offset; a junction pipe's line runs from
// its up node to the junction point on its main pipe, without offsets. A
// curved pipe (Radius not 0) lies on the minor arc of its signed radius
// through the ends of its plan line; its arc box is the quadrilateral between
// the chord and the chord moved out to the arc's crown.
//
// Speed. FindPipeClashes puts the pipes' boxes on a uniform grid and tests
// only pairs whose boxes share a cell, in the order pipe i before pipe j of
// the all-pairs loop, so that its rows are exactly those of the all-pairs
// check (FindPipeClashesAllPairs, kept as the reference), at a cost linear in
// pipes plus candidate pairs.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reports/clash/ClashRows.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

inline constexpr double kUnsetPosition = 1e38;

// The check area (west, south, east, north). A crossing outside it is never
// listed; it does not limit which pipes are tested. Set by each check run and
// read by the row writers; it stays between runs.
inline double clashMinX = 1e38;
inline double clashMinY = 1e38;
inline double clashMaxX = -1e38;
inline double clashMaxY = -1e38;
void ResetClashArea();

// The area question's options.
enum ClashAreaChoice : int { kClashAllPipes = 0, kClashCurrentView = 1 };
struct ClashPipe;
// "All pipes": the extents of every node with an Easting and a Northing,
// widened by the arcs of the curved pipes of the table (a curve may bulge
// beyond every node, and a crossing on it is still in the network).
void SetClashAreaToNetwork(const Grid& grid, const std::vector<ClashPipe>& pipes);
// "Current view": the plan picture's scale (ScaleHeight negative: north up).
void SetClashAreaToView(double scaleLeft, double scaleTop, double scaleWidth, double scaleHeight);

// One usable Pipes row (both node IDs given).
struct ClashPipe {
    double upEast = kUnsetPosition, upNorth = kUnsetPosition;
    double downEast = kUnsetPosition, downNorth = kUnsetPosition;
    double radius = 0;      // signed; 0 straight
    double diameter = 0;    // internal diameter of the Type, 0 when not in the library
    // Wall-to-wall length (centre to centre); empty when it cannot be worked
    // out (an end that cannot be placed, an offset outside a round chamber).
    std::optional<double> wallLength;
    std::int32_t row = 0;
    std::string upId, downId;  // upper case
    double downOffset = 0, upOffset = 0;
    std::string guid, connectsTo;
    double lineUpEast = kUnsetPosition, lineUpNorth = kUnsetPosition;
    double lineDownEast = kUnsetPosition, lineDownNorth = kUnsetPosition;

    // Both ends of the plan line were placed.
    bool placed() const;
};

// The pipe table: every Pipes row with both node IDs, in row order. Reads
// each row once; lookups go through the worksheet indexes.
std::vector<ClashPipe> BuildClashPipes(const Grid& grid);

// The arc of a curved pipe on its plan line. ok false for a straight pipe or
// for a radius too small for its chord (no arc can be laid).
struct ClashArc {
    bool ok = false;
    double centreX = 0, centreY = 0;
    double chord = 0, arcLength = 0;
    double startTangent = 0;  // bearing of the arc at the plan line's up end
};
ClashArc ClashPipeArc(const ClashPipe& pipe);

// 1 when (p1East, p1North) lies in the arc boxes of both pipes, + 2 when the
// second point does. Each box is built on the ends given, from the chord and
// the signed radius; a point on a box's outline counts as inside.
int CheckArcCrossings(double up1East, double up1North, double down1East, double down1North, double chord1,
                      double radius1, double up2East, double up2North, double down2East, double down2North,
                      double chord2, double radius2, double p1East, double p1North, double p2East,
                      double p2North);

// The clash row for a crossing of pipes a and b at (east, north), numbered
// `number`; nothing when the point lies outside the check area, when the
// pipes share a node (IDs compared without regard to case), or when the
// point is a junction pipe's junction point. The primary pipe is the wider,
// then the longer wall to wall, then a; two pipes of one diameter of which
// either length is not known are taken as of one length (a comes first).
// Colours are read from the grid.
std::optional<ClashRow> MakeClashRow(const Grid& grid, const ClashPipe& a, const ClashPipe& b, double east,
                                     double north, int number);

struct PipeClashResult {
    std::vector<ClashRow> rows;
    // Pairs of curved pipes on one circle (same centre and radius): listed
    // to the user, never as a row. Pipes rows.
    std::vector<std::pair<std::int32_t, std::int32_t>> sameCirclePairs;
    std::int64_t pairsTested = 0;
};

// Every clash of the table, through the grid index.
PipeClashResult FindPipeClashes(const Grid& grid, const std::vector<ClashPipe>& pipes);
// The same by testing every pair (the reference for the index).
PipeClashResult FindPipeClashesAllPairs(const Grid& grid, const std::vector<ClashPipe>& pipes);

// The information text for pipes on one circle; empty when there are none.
std::string SameCircleMessage(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs);

// What the check could not do with some pipes of the table, for the user:
// the pipes not checked at all (an end that cannot be placed), and the pipes
// whose wall-to-wall length is not known, so that where one crosses a pipe
// of the same diameter the primary pipe is not chosen by length. Each pipe
// as "down~up (row n)", at most ten a list. Empty when there are none.
std::string UncheckedPipesMessage(const std::vector<ClashPipe>& pipes);

}  // namespace fluvanta::reports
