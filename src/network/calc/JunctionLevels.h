#pragma once
// Levels of junction pipes on their main pipes.
//
// The junction level is the main pipe's invert at the junction: its down
// level and up level (the one rule of the calculations: Inlet Level when it
// holds a level other than 0, else the down Outlet Level; the up Outlet
// Level) interpolated at the junction distance, counted in plan from the
// main pipe's down end, over its plan length between its offset ends (the
// arc length when curved) - the same measure that places the junction point.
// Then the junction pipe's "Junction SIO" rule applies:
//   contains "S"       soffit to soffit: + main diameter - junction diameter
//   else contains "O"  + the number from the third character on ("O:0.25")
//   else (or empty)    invert to invert; an empty cell is given "I".
// (Case counts: "s" is the invert rule.)
//
// The level cannot be computed when the main pipe is not found, one of its
// levels is missing, its plan length cannot be found or is 0, or the distance
// lies outside 0..length: the junction pipe's Inlet Level is then emptied and
// shown orange, never given a made-up number.
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta {

class Grid;
class KnownPipeNodes;

// The junction level into `level`; true when it could be computed (level
// untouched otherwise). An empty junction ID is built from the node IDs and
// the distance; the distance used is always the one in the ID. With
// junctionRow 0 the result is the interpolated invert alone (no rule, no
// cell read or written). Errors in the ID go to the error handler with the
// context "Somewhere". With `known`, the main pipe's nodes are taken from a
// pass over the Pipes sheet that knows them (GetPipePlanGeometry).
bool CalcJunctionLevel(Grid& grid, double& level, std::string_view junctionId, std::string_view mainDownId,
                       std::string_view mainUpId, double distance, std::int32_t junctionRow, std::string_view mainGuid,
                       KnownPipeNodes* known = nullptr);

// Writes the junction pipe's Inlet Level (grey, read-only). An empty main GUID
// asks ChooseMainPipe. Without a main pipe the down ID turns orange and the
// Inlet Level is emptied; a level that cannot be computed empties the Inlet
// Level and turns it orange. Rows that are not junction pipes: nothing.
// `known` as for CalcJunctionLevel.
void CalcJunctionInletLevel(Grid& grid, std::int32_t row, std::string_view mainGuid, KnownPipeNodes* known = nullptr);

// Finds the main pipe of a junction pipe from the node IDs in its junction ID:
// the Pipes rows running from field 3 (down) to field 1 (up). One is taken
// silently; several are offered in an input box titled "Junction Missing Main
// Pipe". The taken row's GUID goes to `mainGuid` and to the junction row's
// "Connects To"; returns its row, or 0 (GUID emptied) when none is taken.
std::int32_t ChooseMainPipe(Grid& grid, std::int32_t junctionRow, std::string& mainGuid);

// Writes a pipe's new Type and keeps its junction pipes in step: the Inlet
// Level of each whose "Junction SIO" is exactly "S" rises by sizeChange (new
// internal diameter minus old), and every junction pipe on it has its
// gradient recalculated.
void SetPipeTypeAndJunctions(Grid& grid, std::int32_t row, std::string_view newType, double sizeChange);

// After a node's level changed: the Outlet Levels of every pipe at the node
// become `level` ("-999" when it is missing), their gradients are
// recalculated, and the junction pipes on those pipes are levelled again.
void UpdateJunctionPipesOf(Grid& grid, std::int32_t nodeRow, double level);

}  // namespace fluvanta
