#pragma once
// Read operations of the network model: nodes and pipes by ID, row and GUID,
// the pipes of a junction, and the distinct types and classes in use. Every
// plan tool, calculation, drawing, report and export reads the network
// through these; none of them changes a cell (except where noted) or moves
// the grid's pointers.
//
// Conventions:
//  - Rows count from 1. Columns come from the column globals; a global of 0
//    (no such column) reads as an empty cell.
//  - Node IDs compare without regard to case and are never trimmed ("MH1 "
//    is not "MH1"). Where an ID or GUID stands in several rows the first row
//    from the top wins.
//  - "Read as a number" is the leading-number rule (Val): an empty or
//    non-numeric cell reads 0. Where a level lookup says so, an empty level
//    cell reads kMissingValue (-999) instead.
//  - Out-arguments are written only when the lookup says so: on "not found"
//    they keep what the caller put in them, so callers set defaults first.
//  - A "raw" row result is the search's answer: a row, or a value below 1
//    (here -1) when nothing matches. Callers test it only for > 0 or < 1.
//
// Speed: lookups by ID, GUID or junction are answered from the grid's column
// index (kept right by the grid under every edit, insert, delete and sort),
// never by a walk over the rows, so a redraw of thousands of pipes may call
// them freely. Only the extents and the type and class lists walk the rows.
//
// Errors: a number beyond the range of a Double in a cell raises run-time
// error 6 to the caller, except in FindNodeXY, GetNodeInvertAndType,
// GetNodeCoverAndDepth and GetNodeExtents, which skip the value they cannot
// read.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

class Grid;

// The "no gradient" answer of GetPipeRowGradient, and the n that stands for
// a gradient text "1:0".
inline constexpr double kNoGradient = 0.99999;
inline constexpr double kZeroGradientN = 0.00001;

// ---- Nodes ---------------------------------------------------------------

// Row of the first Nodes row whose ID equals `nodeId` (case-blind); 0 when the
// ID is empty or not found.
std::int32_t FindNodeRow(const Grid& grid, std::string_view nodeId);

// The place of the node on a Nodes row: its Easting and Northing read by the
// leading-number rule (an empty cell gives 0). A cell holding a text that is
// no number ("n/a", "412505,5": marked orange when typed or pasted) puts the
// node nowhere: false, both left untouched, and nothing is measured from it.
// False for a row below 1.
bool NodePlaceOfRow(const Grid& grid, std::int32_t row, double& easting, double& northing);

// The node's place (NodePlaceOfRow). Untouched, and false, when the ID is
// empty or not found, or the node stands nowhere.
bool FindNodeXY(std::string_view nodeId, const Grid& grid, double& easting, double& northing);

// Invert level (-999 for an empty cell) and Type upper-cased ("" for an empty
// cell). Untouched, and false, when not found.
bool GetNodeInvertAndType(std::string_view nodeId, const Grid& grid, double& invert, std::string& type);

// Cover level and depth, each -999 for an empty cell. Untouched when not found.
bool GetNodeCoverAndDepth(std::string_view nodeId, const Grid& grid, double& cover, double& depth);

// Excavation of the node's Node Components row read as a number; 0 when the
// ID is empty or has no row.
double GetNodeExcavation(const Grid& grid, std::string_view nodeId);

// True when the node's Type is the ID of a manhole definition of the loaded
// library (case-blind); false when the node, its type or the library is missing.
bool NodeTypeInLibrary(const Grid& grid, std::string_view nodeId);

// Widens the caller's extents to hold every Nodes row with both coordinates
// (each converted strictly; a coordinate that does not convert leaves its row
// out). Rows without an ID count too. 1e38 seeds mark extents not yet set.
void GetNodeExtents(const Grid& grid, double& minEasting, double& maxEasting, double& minNorthing,
                    double& maxNorthing);

// Lowers the minimum or raises the maximum of each axis that the point lies outside.
void GrowExtents(double easting, double northing, double& minEasting, double& maxEasting, double& minNorthing,
                 double& maxNorthing);

// The ID cell of a Nodes row as it stands ("" for an empty cell or a row below 1).
std::string GetNodeID(const Grid& grid, std::int32_t row);

// True when a Nodes row holds the ID (case-blind); false for an empty ID.
bool NodeIdExists(const Grid& grid, std::string_view nodeId);

// One node row's values. Rotation and Cover Angle are radians (read with
// ParseAngleText in the project's bearing mode; a text it cannot read leaves
// the field as the parser leaves it); Cover Type, CoverSlab, ReduceSlab and Type are
// upper-cased.
struct NodeValues {
    std::int32_t row = 0;
    std::string id;
    double easting = 0, northing = 0, coverLevel = 0, invertLevel = 0, depth = 0;
    double rotation = 0, coverAngle = 0;
    std::string coverType, coverSlab, reduceSlab, type;
};

// By ID: v.row = the row, or 0 when not found (then nothing else is touched);
// v.id is not touched.
void GetNodeValues(const Grid& grid, std::string_view nodeId, NodeValues& v);
// By row: v.id = the ID upper-cased and the other fields; row below 1: untouched.
void GetNodeRowValues(const Grid& grid, std::int32_t row, NodeValues& v);

// Rotation in radians; 0 when not found.
double GetNodeRotation(const Grid& grid, std::string_view nodeId);
// Cover Type upper-cased; "" when not found.
std::string GetNodeCoverType(const Grid& grid, std::string_view nodeId);

// Node Components row of the node; -999 when none (also for an empty ID).
std::int32_t GetNodeCompRow(const Grid& grid, std::string_view nodeId);
// The same search, raw: 0 for an empty ID, below 1 when not found.
std::int32_t FindNodeCompRow(const Grid& grid, std::string_view nodeId);

// ---- Pipes ---------------------------------------------------------------

// One pipe row's values. IDs and type upper-cased; gradient, J Node, SIO,
// GUID and Connects To as the cells hold them.
struct PipeValues {
    std::int32_t row = 0;
    std::string downId;
    double downOutlet = 0;
    double downInlet = 0;  // by row: the Inlet Level, or the down Outlet Level when it reads 0
    std::string upId;
    double upOutlet = 0;
    std::string type;
    double radius = 0, length = 0;
    std::string gradient, jNode, junctionSio;
    double downOffset = 0, upOffset = 0;
    std::string guid;
    std::string connectsTo;
};

// By row (sets v.row and v.guid too); row below 1: untouched.
void GetPipeRowValues(const Grid& grid, std::int32_t row, PipeValues& v);
// By GUID (case-blind search): v.downInlet is the Inlet Level as read (0 when
// empty). Empty GUID: untouched. Not found: only v.row, set to the raw
// result below 1. v.guid is not touched.
void GetPipeValuesByGuid(const Grid& grid, std::string_view guid, PipeValues& v);

// Raw row of the pipe with the GUID (case-blind); below 1 when none or empty.
std::int32_t FindPipeRowByGuid(const Grid& grid, std::string_view guid);

// Length, Gradient 1:n and Type texts of the first pipe whose GUID matches
// exactly (case counts). Untouched, and false, when none or the GUID is empty.
bool GetPipeLengthGradientType(const Grid& grid, std::string_view guid, std::string& length,
                               std::string& gradient, std::string& type);

// Type upper-cased; row below 1: untouched.
void GetPipeRowType(const Grid& grid, std::int32_t row, std::string& type);
// Up Outlet Level; Inlet Level, or the down Outlet Level when it reads 0.
// Row below 1: untouched.
void GetPipeRowEndLevels(const Grid& grid, std::int32_t row, double& upOutlet, double& downLevel);

// The pipe's slope 1/n from its "1:n" Gradient text. Returns true when that
// is a real gradient. Otherwise returns false and gives the long sections'
// placeholders: kNoGradient when the row has no Length above 0 or no "1:n"
// text (or n is not a number), 100000 (n taken as kZeroGradientN) for "1:0".
bool GetPipeRowGradient(const Grid& grid, std::int32_t row, double& gradient);

// The two Hz Offsets read as numbers (0 for a row below 1).
void GetPipeRowOffsets(const Grid& grid, std::int32_t row, double& downOffset, double& upOffset);
// The GUID and Connects To texts ("" for a row below 1).
void GetPipeRowGuids(const Grid& grid, std::int32_t row, std::string& guid, std::string& connectsTo);

// Internal diameter and wall width of the row's pipe type from the library;
// untouched when the row is below 1, its type empty or not in the library.
void GetPipeRowDiaAndWall(const Grid& grid, std::int32_t row, double& internalDia, double& wallWidth);
// Colour of the row's pipe type; untouched under the same conditions.
void GetPipeRowColour(const Grid& grid, std::int32_t row, std::int32_t& colour);
// Bed-top and surround materials of a pipe type, lower-cased; "none" for both
// when the type is empty or "none"; untouched (false) when not in the library.
bool GetPipeFillMaterials(std::string_view pipeType, std::string& bedTopMaterial, std::string& surroundMaterial);
// Width, length and shape of a cover definition; untouched (false) when none.
bool GetCoverSize(std::string_view coverType, double& width, double& length, std::string& shape);

// Radius of the pipe with the GUID (case-blind) read as a number; 0 when the
// GUID is empty or not found.
double GetPipeRadiusByGuid(const Grid& grid, std::string_view guid);

// First Pipes row whose up node is the node (its outlet pipe): 0 for an empty
// ID, raw below 1 when none.
std::int32_t FindOutletPipeRow(const Grid& grid, std::string_view nodeId);

// Pipe Components row of the pipe: 0 for an empty GUID, raw below 1 when none.
std::int32_t FindPipeCompRow(const Grid& grid, std::string_view guid);

// ---- Junctions -------------------------------------------------------------

// "J(" + node + "," + distance + "," + node + ")", in any case: the text
// starts with "J(" and ends with ")". An empty text is not one.
bool IsJunctionID(std::string_view text);

// True when the pipe with the GUID has a junction ID as its down ID.
bool IsJunctionPipeByGuid(const Grid& grid, std::string_view guid);

// Row of the main pipe (0 when not found) and the distance of the junction
// ID (its second field, converted strictly); both 0 when the GUID is empty.
// Raises run-time error 5 for a junction ID too short to hold "J(" and ")",
// 9 for one with fewer than two fields, 13 when the distance is not a number.
void FindJunctionMainPipe(const Grid& grid, std::string_view junctionId, std::string_view mainGuid,
                          std::int32_t& row, double& distance);

// Appends, in ascending row order, every Pipes row whose Connects To equals
// the main pipe's GUID exactly (case counts). An empty GUID appends nothing.
void FindJunctionPipeRows(const Grid& grid, std::string_view mainGuid, std::vector<std::int32_t>& rows);

// Appends to `rows` (distinct Pipes rows) the junction pipes on any of them,
// to any depth, each once and after the pipe it joins. Returns the rows now
// held, flagged by row number.
std::vector<bool> AddJunctionPipesOnThem(const Grid& grid, std::vector<std::int32_t>& rows);

// Puts junction pipes (distinct Pipes rows) in the order their levels are
// taken: the order given, except that a junction pipe whose main pipe is
// itself one of them comes after it. Its level is read from its main pipe's
// down level and connection point; taken before that pipe is levelled, it
// would be the level from before the change.
void OrderJunctionPipesAfterTheirMains(const Grid& grid, std::vector<std::int32_t>& junctions);

// ---- Distinct lists ---------------------------------------------------------
// Entries in the order first met, compared without regard to case (the first
// form met is kept), joined by "|". An empty Type counts only while the list
// is still empty. Class lists give "(blank)" for a type without a class.
std::string ListNodeTypes(const Grid& grid);
std::string ListNodeClasses(const Grid& grid);
std::string ListPipeTypes(const Grid& grid);
std::string ListPipeClasses(const Grid& grid);

}  // namespace fluvanta
