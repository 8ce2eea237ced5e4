#pragma once
// Adding and updating network rows: a node on the Nodes sheet, a pipe on the
// Pipes sheet with its length, gradient, GUID and Pipe Components row, the
// user-editable cells of a pipe, and the turn of rectangular chambers to a
// new pipe.
//
// Levels: -999 (kMissingValue) stands for a level or depth not given, in the
// arguments and in the cells. Numbers are written in gNumberFormat, angles
// with FormatAngle in the project's bearing mode ("000°30'00.0" style).
// IDs and types the program writes are upper-cased and trimmed of blanks.
//
// `modified` is set to true once a row is complete (callers pass
// gNetworkModified) and never cleared. Run-time errors in the adders go to
// the error handler ("Adding row to grid", "Updating row to grid"), whose
// answer retries the step, skips it or leaves. None of these moves the grid's
// pointers.
#include <cstdint>
#include <string_view>

namespace fluvanta {

class Grid;

// Writes a node into the first Nodes row with nothing in it (the sheet grows
// by a row when there is none). A row without an ID that holds anything else
// is never written over. An ID empty or only blanks gets
// "NODE_" + the last three digits of the row; the ID is then made unique.
// Depth -999 is computed from the cover and invert levels when both are
// given, else written "-999". Returns the row, or 0 when the error handler
// made it leave before the row was complete.
std::int32_t AddNodeRow(Grid& grid, double easting, double northing, bool& modified, std::string_view nodeId,
                        std::string_view nodeType, double coverLevel, double invertLevel, double depth,
                        double rotation, std::string_view coverType, std::string_view coverSlab,
                        std::string_view reduceSlab);

// Writes a pipe from the node of Nodes row `downRow` to that of `upRow`:
// IDs, outlet levels from the nodes' inverts (empty when a node has none), the
// inlet level (only when given and not the down node's invert), type, radius
// and offsets; then length, gradient and GUID; passes the type to the up
// node's Outlet Dia.; and makes or updates the pipe's Pipe Components row with
// its make-up length. Returns the Pipes row, or 0 when either Nodes row has no
// ID or the error handler made it leave before the Pipes row was complete.
std::int32_t AddPipeRow(Grid& grid, std::int32_t downRow, std::int32_t upRow, bool& modified,
                        std::string_view pipeType, double radius, double inletLevel, double downOffset,
                        double upOffset);

// Rewrites Inlet Level (empty for -999), Type (empty for ""), Radius (empty
// for 0) and both Hz Offsets (empty for 0) of a Pipes row. False for a row
// below 1. Recalculation is the caller's.
bool UpdatePipeRow(Grid& grid, std::int32_t row, bool& modified, std::string_view pipeType, double inletLevel,
                   double radius, double downOffset, double upOffset);

// Turns the rectangular chamber (a manhole definition with a width above 0)
// at each end of the pipe to the pipe's bearing from its up node to its down
// node, when the node's Rotation is 0 or empty. Nothing when the row is out
// of range or either node is not on the Nodes sheet. Sets gNetworkModified
// when it turns one. A chamber turned changes where the pipes at it meet its
// walls: the pipes at the turned nodes and their Pipe Components rows are
// recalculated.
void AlignNodesToNewPipe(Grid& grid, std::int32_t pipeRow);

}  // namespace fluvanta
