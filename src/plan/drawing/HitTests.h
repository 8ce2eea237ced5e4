#pragma once
// Which node or pipe lies at a plan point: the nearest node (with or without
// a distance limit), the pipe under the pointer for the hover highlight, and
// the first pipe whose drawn width covers a point. Straight from the
// worksheets, through the plan's spatial index (PlanIndex.h); nothing here
// draws or changes a cell.
//
// Units: plan units. Tie-breaks are those of a walk over the rows from the
// first: among nodes equally near on different positions the LAST row in
// sheet order wins; among nodes on one position the FIRST row wins and all
// of them are listed in row order.
#include <cstdint>
#include <vector>

namespace fluvanta {

class Canvas;
class Grid;

// Distance limits of FindTheNearestPoint.
inline constexpr double kNoDistanceLimit = -1;
// Each node limited to half the diagonal of its own chamber (width and
// length of its manhole definition; 0 when the library has none).
inline constexpr double kChamberDistanceLimit = -2;

// The node nearest to (x, y). maxDist above -1 is a plain limit; exactly -2
// the chamber rule; anything else no limit. `rows` gets index 0 empty and,
// from index 1, every row standing on the chosen position; nearestRow the
// chosen row (0: none). True when a node was found. Shows
// "FindTheNearestPoint error" should a value of the sheet make the search
// fail, and answers false.
bool FindTheNearestPoint(const Grid& grid, double x, double y, std::vector<std::int32_t>& rows,
                         std::int32_t& nearestRow, double maxDist);

// The Nodes row nearest to (x, y), no limit; 0 when no node has a position.
std::int32_t NearestNode(const Grid& grid, double x, double y);

// The pipe under the pointer for the hover highlight: a straight pipe with
// 0 < along <= its length and at most 2 plan units sideways, the nearest
// such; a curved pipe less than 1 unit off its arc replaces what came before
// it. Nodes are found by ID among the rows whose ID, Easting and Northing
// are all filled with numbers (the last of equal IDs; for a junction pipe's
// up end the first); a junction pipe's down end is its J Node point. A
// coordinate that is no number leaves its node out (no error). `count` gets
// 1 and the row is returned, or 0 and 0.
std::int32_t FindNearestPipe(const Grid& grid, double x, double y, std::int32_t& count);

// The first Pipes row whose pipe passes within `tolerance` plan units of
// (x, y), between its ends; tolerance -1 stands for the pipe's outer half
// width (0 without a Type). Either way 3 pixels of `plan` are added. 0 when
// none. A row that cannot be read or measured is passed over.
std::int32_t FindPipeAtPoint(const Grid& grid, const Canvas& plan, double x, double y, double tolerance);

}  // namespace fluvanta
