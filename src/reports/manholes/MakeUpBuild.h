#pragma once
// The make-up of one manhole page: the node's library definition, its Node
// Components row (build depths, ring, landing, shaft and other counts) and its
// Nodes row joined into one ManholeDetails record, and the node's pipes with
// their far ends turned about the node so that the main outlet points due
// south (down the page). Read from the worksheets and the library only; no
// cell is written.
//
// Units: levels, lengths and plan positions in metres; angles in radians,
// bearings clockwise from north.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/library/DefinitionRecords.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

// One pipe at a page node.
struct ManholePipeInfo {
    // "down" the main outlet; "down<n>" a further outgoing pipe at position n
    // of the page's pipe list; "down~" the placeholder outlet of a node
    // without an outgoing pipe; "up" an incoming pipe.
    std::string direction;
    std::string pipeType;        // pipe definition ID, upper case
    std::string farNodeId;       // upper case; a junction ID when the pipe ends on one
    double upOutletLevel = 0;
    double downInletLevel = 0;   // incoming pipes only
    double pipeLength = 0;
    std::string gradientText;
    double farNorthing = 0;      // far end, turned into the page's frame
    double farEasting = 0;
    double downOffset = 0;
    double upOffset = 0;
    std::string pipeGuid;
    std::string connectsTo;
    double wallWidth = 0;        // outgoing and placeholder entries
    double internalDia = 0;      // outgoing pipes
    double stubLength = 0;
    double rockerLength = 0;
};

// An outgoing entry: "down", "down<n>" or "down~". Every consumer tells
// outgoing from incoming pipes with this one test (a further outlet is never
// an inlet, whatever its number).
bool IsOutgoingPipe(std::string_view direction);
// The placeholder outlet of a node without an outgoing pipe.
bool IsPlaceholderOutlet(std::string_view direction);

// The page state that the page composer, the pipe table, the compass, the
// drawings and the supplier order read.
struct ManholePage {
    std::optional<ManholeDetails> pageNode;     // none: empty Type or not in the library
    std::vector<ManholePipeInfo> pagePipes;     // 1-based; element 0 is present and empty
    double outletAngle = 0;                     // minus the outlet's bearing
    std::vector<double> ringsLeftOut;           // chamber rings that fitted no section
    std::int32_t nodeCompRow = 0;
    // Built with MakeUpScope::NodeAndPipes: the ring fields are still to come
    // (CompleteNodeMakeUp).
    bool ringFieldsLeftOut = false;
};

// What a build makes of the page: all of it, or (for a caller that reads
// only the node's library and Nodes-row fields and the pipes, as the
// supplier order does) all but the ring fields: the build depths, the ring,
// shaft, landing and others strings and counts, the build height and the
// ring layout with the rings left out of it.
enum class MakeUpScope { Whole, NodeAndPipes };

inline constexpr const char* kManholeTypeMissingText =
    "Unable to generate object.  There are missing required details for manhole.  Please check that you "
    "have this manhole type configured in your 'Nodes and Pipes Definitions'.";
inline constexpr const char* kManholeTypeMissingTitle = "Error with manhole";

// The build string of a Node Components column group for one row: per
// column its second header-row title, "|", the cell as shortest decimal text
// (0 when empty), ",". `count` gets the number of columns.
std::string NodeCompBuildString(const Grid& grid, const std::vector<std::int32_t>& columns, std::int32_t row,
                                std::int16_t& count);

// Builds the page of the node on Node Components row `row`. A Type naming no
// library manhole shows the "Error with manhole" box; an empty Type shows
// nothing; in both cases the page has no node and no pipes (only element 0).
// A run-time error shows the "Error loading report" box: Retry builds again,
// Abort and Ignore keep what was built so far.
void BuildNodeMakeUp(const Grid& grid, std::int32_t row, ManholePage& page,
                     MakeUpScope scope = MakeUpScope::Whole);

// Adds the ring fields to a page built without them, so that it stands as a
// whole build of its row would have left it (the ring fields depend on
// nothing else the build makes, and nothing else depends on them). Nothing
// for a page built whole.
void CompleteNodeMakeUp(const Grid& grid, ManholePage& page);

// Whether building the ring fields can raise no run-time error whatever the
// rows hold: the second header-row titles of the four column groups hold no
// "|", "," or quote and read as numbers that a Double holds (the cells enter
// the ring strings as shortest decimal texts, which always read back). Only
// then may a caller build pages without them and complete the one it keeps,
// with the boxes of a whole build.
bool RingFieldsNeverRaise(const Grid& grid);

}  // namespace fluvanta::reports
