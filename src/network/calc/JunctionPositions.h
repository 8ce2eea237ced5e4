#pragma once
// Where a junction pipe meets its main pipe in plan (the virtual junction
// node), the "J Node" cell that keeps that point, and the cover level of the
// virtual junction node.
//
// A junction pipe's down ID is "J(" + main up node + "," + distance + "," +
// main down node + ")"; its "Connects To" holds the main pipe's GUID. The
// distance is measured in plan along the main pipe (along its arc when it is
// curved) from the main pipe's DOWN end, after both ends of the main pipe
// have been moved sideways by their Hz Offsets. Every routine here, and the
// junction levels, count it from that same end.
//
// Coordinates are Easting and Northing in project units; angles radians.
// None of these moves the grid's pointers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

class Grid;

// What a pass over the Pipes sheet knows of the pipes' nodes: the Nodes rows
// of a Pipes row's down and up IDs (FindNodeRow's answers, 0 for not found;
// below 0 where it did not look), and the nodes' Easting and Northing as
// CellNumber reads them (false for a row below 1).
class KnownPipeNodes {
public:
    virtual ~KnownPipeNodes() = default;
    virtual std::int32_t downNode(std::int32_t pipeRow) const = 0;
    virtual std::int32_t upNode(std::int32_t pipeRow) const = 0;
    virtual bool position(const Grid& grid, std::int32_t nodeRow, double& x, double& y) = 0;
    // A junction pipe's point on the main pipe its own "Connects To" names,
    // as the pass found it already (JunctionPointOnMainPipe's outputs), by the
    // junction pipe's Pipes row; nullptr when the pass knows none.
    struct JunctionPoint {
        double x = 0, y = 0, angle = 0;
    };
    virtual const JunctionPoint* junctionPoint(std::int32_t /*junctionRow*/) const { return nullptr; }
    // Keeps a point found for the pass when it asked for them; the point
    // holds while neither the two pipes' rows nor the Nodes sheet change,
    // the main pipe being no junction pipe (its down end not a J Node that
    // the pass may write after).
    virtual void tookJunctionPoint(std::int32_t /*junctionRow*/, const JunctionPoint& /*point*/) {}
};

// The plan geometry of one Pipes row: its two ends (node centres, or for a
// junction pipe's down end the point in its "J Node" cell), Hz Offsets and
// Radius, and its plan length between the offset ends (the arc length for a
// curved pipe). ok is false when an end cannot be placed (a node that no
// Nodes row holds, an empty or unreadable "J Node") or a curved pipe's arc
// cannot span its chord; planLength is then 0.
struct PipePlanGeometry {
    bool ok = false;
    double downX = 0, downY = 0, upX = 0, upY = 0;
    double downOffset = 0, upOffset = 0, radius = 0;
    double planLength = 0;
};
// With `known`, the Nodes rows it knows for the pipe's IDs are taken instead
// of searched for, and the nodes' positions read through it.
PipePlanGeometry GetPipePlanGeometry(const Grid& grid, std::int32_t row, KnownPipeNodes* known = nullptr);

// The junction point of a junction pipe on its main pipe.
// The junction pipe's row is `junctionRow`, or when that is 0 the row whose
// GUID is `junctionGuid`; an empty `mainGuid` means the junction row's
// "Connects To". Straight main pipe: the point lies `distance` from the
// offset down end towards the offset up end, and angle is the bearing from
// the up end to the down end. Curved: the point lies that arc length from the
// down end, and angle is the angle there between the line to the junction
// pipe's up node and the arc's direction towards the up end (0..PI).
// Returns false, outputs untouched, when no point results: no main pipe with
// that GUID, a main pipe node or the junction row missing, a distance field
// that is not a number, a negative distance, or a straight main pipe not
// longer than the distance. Writes no cell. With `known`, the nodes of the
// junction pipe and of its main pipe are found and read through it
// (GetPipePlanGeometry).
bool JunctionPointOnMainPipe(const Grid& grid, std::string_view junctionGuid, std::string_view mainGuid,
                             double& easting, double& northing, double& angle, std::int32_t junctionRow,
                             KnownPipeNodes* known = nullptr);

// The junction point held in a junction pipe's "J Node" cell: easting, a comma
// and northing. False, x and y untouched, when the text holds no comma, fewer
// than two fields, or a field that is not a number.
bool ReadJunctionNodePoint(std::string_view jNode, double& x, double& y);

// Reads the row's "J Node" (Easting "," Northing) into the outputs when it
// holds two parts, and its "Length" into length; cover is set to -1. Row 0
// changes nothing. Returns true when a point was read.
bool GetJunctionNodePoint(const Grid& grid, double& easting, double& northing, std::int32_t row, double& cover,
                          double& length);

// Writes "J Node" of the row: Easting and Northing in the worksheet number
// format joined by ",".
void SetPipeJNode(Grid& grid, std::int32_t row, double easting, double northing);

// Recomputes "J Node" of every junction pipe; a junction whose point cannot
// be found gets an empty "J Node" (never a number standing for "not set").
void UpdateJunctionNodes(Grid& grid);

// Cover level of the virtual junction node named by a junction ID: the cover
// levels of the main pipe's nodes interpolated at the junction distance,
// counted from the main pipe's down node (field 3 of the ID). With the main
// pipe's GUID the ratio is taken over the main pipe's plan length (as the
// junction point is placed); without it, over the plan distance between the
// two node centres. For a junction pipe on a junction pipe the down end
// (field 3) is the junction ID of the main pipe, and its cover level is that
// of the point where the main pipe joins its own main pipe, found the same
// way; the main pipe's GUID is then needed. Returns -999 when it cannot be
// computed: fewer than three fields, a distance that is not a number, a node
// or its cover level missing, a nested down end whose main pipe no row holds
// or cannot be placed, or a length of 0.
double GetJuncVirtualCoverLevel(const Grid& grid, std::string_view junctionId, std::string_view mainGuid = {});

// The fields of a junction ID: the text between "J(" and its last character,
// upper-cased, split at commas (double quotes group a field). Field 1 is the
// main up node, field 2 the distance, field 3 the main down node.
// JunctionDistance needs field 2 only; ParseJunctionId all three. Both are
// false, outputs untouched, when the ID is too short, a field is missing or
// the distance is not a number (read strictly).
bool JunctionDistance(std::string_view junctionId, double& distance);

// The junction ID of the point `distance` along the main pipe, measured
// from its down node (IDs upper-cased, the up node named first): "J(" + up +
// "," + distance + "," + down + ")". A node ID holding a comma is written between double quotes,
// so that the ID reads back through ParseJunctionId with the same fields.
// The distance is JunctionDistanceText's.
std::string MakeJunctionId(std::string_view mainUpId, double distance, std::string_view mainDownId);
// The same with the distance field given as text (kept as it stands).
std::string MakeJunctionIdText(std::string_view mainUpId, std::string_view distanceText, std::string_view mainDownId);

// A junction distance as junction IDs carry it: in the worksheet number
// format, but never with fewer than three decimals, so that the connection
// point does not move by the rounding of a coarse format ("0.0" would move
// it by up to 5 cm).
std::string JunctionDistanceText(double distance);
// The fields of a junction ID as ParseJunctionId reads them (upper-cased,
// the distance read strictly); false, outputs untouched, when it has fewer
// than three fields or the distance is not a number.
bool ParseJunctionId(std::string_view junctionId, std::string& mainUpId, double& distance, std::string& mainDownId);

// The three fields of a junction ID "J(A,d,B)": the main pipe's up node A
// (between quotes when it holds a comma), the distance d, and the main
// pipe's down end B, the rest of the text: for a junction pipe on a junction
// pipe, the junction ID of the pipe it joins, commas and all (from the
// third level on it is written without quotes). Case is kept. False when
// the ID is shorter than "J()" or has fewer fields.
bool JunctionIdFields(std::string_view id, std::string& up, std::string& distance, std::string& down);

// The junction ID `id` of a junction pipe on the pipe whose down ID was
// `oldDown`, with that ID, its down end, replaced by `newDown` (its up node
// and distance kept as they stand, written by MakeJunctionIdText); nothing
// when the ID does not read or its down end is not `oldDown` (compared
// without regard to case).
std::optional<std::string> JunctionIdOnRenamedPipe(std::string_view id, std::string_view oldDown,
                                                   std::string_view newDown);

// After the down ID of the pipe on `row` was rewritten from `oldDownId`:
// every junction pipe joined to it (its Connects To), and every one joined
// to those to any depth, names the pipe it joins by that pipe's down ID as
// its own down end; each is written again with the new ID in its place
// (JunctionIdOnRenamedPipe), so that it still names a pipe that is there.
// A junction pipe whose down end does not name the old ID is left as it is,
// and so are the ones joined to it. Appends the rows rewritten, each once.
void RenameJunctionPipesOn(Grid& grid, std::int32_t row, std::string_view oldDownId,
                           std::vector<std::int32_t>& rewritten);

// After the up ID of the pipe on `row` was rewritten from `oldUpId`: every
// junction pipe joined to it (its Connects To) whose junction ID names
// `oldUpId` as its main pipe's up node is written again with the pipe's new
// up ID in its place (distance and down end kept, MakeJunctionIdText), and
// the junction pipes joined to those follow their new junction IDs
// (RenameJunctionPipesOn). A pipe without a GUID has no junction pipes.
// Appends the rows rewritten, each once.
void RenameJunctionPipesOnUpEnd(Grid& grid, std::int32_t row, std::string_view oldUpId,
                                std::vector<std::int32_t>& rewritten);

// A junction ID without its distance, as reports name the junction point:
// "J(A,d,B)" gives "J(A,B)", B whole when it is the junction ID of the pipe
// joined. An ID that does not read is given back as it stands.
std::string JunctionShortName(std::string_view junctionId);

}  // namespace fluvanta
