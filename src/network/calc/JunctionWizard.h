#pragma once
// The junction wizard's result turned into a Pipes row: a new junction pipe
// appended and completed, or an existing junction pipe rewritten.
//
// A junction pipe's down ID is "J(" + main up node + "," + distance from the
// main pipe's down end + "," + main down node + ")"; its "Connects To" holds
// the main pipe's GUID and its "Junction SIO" the connection rule: "S"
// soffit to soffit, "I" invert to invert, "O:" + height above the main
// pipe's invert.
//
// The junction invert is text as the wizard shows it; a value that reads 0
// (empty included) leaves "Inlet Level" as it stands. The up node's invert
// goes into the up "Outlet Level"; when the up node has no invert, or is not
// on the Nodes sheet, that cell is left empty (a missing level is never
// written as a number).
//
// Every routine sets `modified` (callers pass gNetworkModified) and leaves
// the grid's pointers where they were. Run-time errors in the row writers go
// to the error handler ("Adding row to grid", "Updating row in grid").
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta {

class Grid;
class PlanPainter;

// Appends the junction pipe row: IDs as passed, the invert, the up node's
// invert, Type upper-cased, the rule, a new GUID, the main GUID, grey locked
// Hz Offsets and static Inlet Level and Radius cells. The sheet grows by a
// row when the last data row is its last row. newRow and newGuid receive the
// row and its GUID (0 and "" when the handler made it leave first).
void AddJunctionPipeRow(Grid& grid, std::string_view junctionId, std::string_view upNode, std::int32_t& newRow,
                        bool& modified, std::string_view type, std::string_view junctionInvert,
                        std::string_view rule, std::string_view mainGuid, std::string& newGuid);

// AddJunctionPipeRow, then the Inlet Level from the main pipe by the rule
// (replacing the wizard's number), the length (with "J Node") and gradient,
// its Pipe Components row, and the row drawn on the plan (when a painter is
// given). Returns the row.
std::int32_t ApplyJunctionPipe(PlanPainter* plan, Grid& grid, std::string_view junctionId, std::string_view upNode,
                               bool& modified, std::string_view type, std::string_view junctionInvert,
                               std::string_view rule, std::string_view mainGuid);

// Rewrites junction pipe row `row`: IDs and Type upper-cased, the invert
// (grey and static when the ID is a junction ID, editable otherwise), the
// main GUID, the up node's invert and the rule. The GUID stays.
void UpdateJunctionPipeRow(Grid& grid, std::string_view junctionId, std::string_view upNode, std::int32_t row,
                           bool& modified, std::string_view type, std::string_view junctionInvert,
                           std::string_view rule, std::string_view mainGuid);

// After UpdateJunctionPipeRow: the junction point on the main pipe into
// "J Node", then the row's length and gradient again. False when no point
// can be found (the cells then stay as they were, the length orange).
bool PlaceJunctionPoint(Grid& grid, std::int32_t row, std::string_view junctionGuid, std::string_view mainGuid);

// The junction pipe's Pipe Components row, labelled by the row's ends (one
// added when the pipe has none) and worked out again from the row, and the
// Node Components row of the chamber at its up end, which the pipe joins.
void RefreshJunctionPipeComponents(Grid& grid, std::int32_t row);

}  // namespace fluvanta
