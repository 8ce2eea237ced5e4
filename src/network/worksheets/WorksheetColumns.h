#pragma once
// The column-number globals of the four worksheets: no code addresses a
// worksheet column by a fixed number, it reads the global named after the
// column's title.
//
// One owner, one rule: RecomputeWorksheetColumns(grid) sets EVERY global
// below from the header rows of the sheets as they stand. The sheet set-ups,
// the user-column operations, the import of component titles and the network
// file readers lay the header rows out and then call it; nothing else writes
// these globals. 0 means "the sheet has no such column" (also the value
// before the first set-up).
//
// How a column is recognised (titles compared without regard to case):
//  - Nodes: the title in the (only) header row.
//  - Pipes: the title in the second header row. The first "ID" is the down
//    node's, the second the up node's; likewise "Outlet Level" and
//    "Hz Offset" (or "offset"); "Junction SIO" or "SIO".
//  - Node Components and Pipe Components: a column whose first header cell is
//    spanned over both header rows is a single column titled by that cell; a
//    column under a group caption (the first header row's text spanned over
//    the group) belongs to that group when the caption is a group of the
//    sheet, otherwise it is a single column titled in the second header row
//    (Cover, Excavation, First ring under "Distance from Invert").
//  - When a single title occurs twice, the right-most column wins, as the
//    set-up of a template with a repeated entry leaves it.
// Group lists are in column order; element k-1 is the group's k-th column.
//
// The decimal places of a Pipe Components make-up item column
// (gPipeCompItemCodes) are kept as the tag of the item's second header cell,
// so they travel with the column; an item without one takes 0 when its title
// is a number and 3 otherwise.
#include <cstdint>
#include <string_view>
#include <vector>

namespace fluvanta {

class Grid;

using ColumnList = std::vector<std::int32_t>;

// Nodes (sheet 1).
inline std::int32_t gColNodeId = 0;
inline std::int32_t gColNodeEasting = 0;
inline std::int32_t gColNodeNorthing = 0;
inline std::int32_t gColNodeCoverLevel = 0;
inline std::int32_t gColNodeInvertLevel = 0;
inline std::int32_t gColNodeDepth = 0;
inline std::int32_t gColNodeType = 0;
inline std::int32_t gColNodeRotation = 0;
inline std::int32_t gColNodeCoverAngle = 0;
inline std::int32_t gColNodeCoverType = 0;
inline std::int32_t gColNodeCoverSlab = 0;
inline std::int32_t gColNodeReduceSlab = 0;

// Pipes (sheet 2).
inline std::int32_t gColPipeDownId = 0;
inline std::int32_t gColPipeDownOutlet = 0;
inline std::int32_t gColPipeDownInlet = 0;
inline std::int32_t gColPipeDownOffset = 0;
inline std::int32_t gColPipeUpId = 0;
inline std::int32_t gColPipeUpOutlet = 0;
inline std::int32_t gColPipeUpOffset = 0;
inline std::int32_t gColPipeType = 0;
inline std::int32_t gColPipeRadius = 0;
inline std::int32_t gColPipeGradient = 0;
inline std::int32_t gColPipeLength = 0;
inline std::int32_t gColPipeJNode = 0;
inline std::int32_t gColPipeJunctionSio = 0;
inline std::int32_t gColPipeGuid = 0;
inline std::int32_t gColPipeConnectsTo = 0;

// Node Components (sheet 3).
inline std::int32_t gColNodeCompId = 0;
inline std::int32_t gColNodeCompType = 0;
inline std::int32_t gColNodeCompOutletDia = 0;
inline std::int32_t gColNodeCompBaseDepth = 0;
inline std::int32_t gColNodeCompCover = 0;
inline std::int32_t gColNodeCompExcavation = 0;
inline std::int32_t gColNodeCompFirstRing = 0;
inline std::int32_t gColNodeCompBaseToFirstRing = 0;
inline std::int32_t gColNodeCompFirstRingAdjust = 0;
inline std::int32_t gColNodeCompTaperDepth = 0;
inline std::int32_t gColNodeCompSlabDepth = 0;
inline std::int32_t gColNodeCompMakeUp = 0;
inline std::int32_t gColNodeCompCoverDepth = 0;
inline std::int32_t gColNodeCompRingLayout = 0;
inline ColumnList gColsNodeCompChamberRings;
inline ColumnList gColsNodeCompLandings;
inline ColumnList gColsNodeCompShaftRings;
inline ColumnList gColsNodeCompOthers;
inline ColumnList gColsNodeCompCustom;

// Pipe Components (sheet 4).
inline std::int32_t gColPipeCompDownUp = 0;
inline std::int32_t gColPipeCompGuidRef = 0;
inline std::int32_t gColPipeCompType = 0;
inline std::int32_t gColPipeCompMakeUp = 0;
inline ColumnList gColsPipeCompItems;
inline std::vector<int> gPipeCompItemCodes;  // decimals of each item column, parallel to gColsPipeCompItems
inline ColumnList gColsPipeCompOthers;

// Group captions (first header row) of the component sheets.
inline constexpr std::string_view kCaptionDistanceFromInvert = "Distance from Invert";
inline constexpr std::string_view kCaptionChamberRings = "Rings in Chamber";
inline constexpr std::string_view kCaptionLandings = "Landings";
inline constexpr std::string_view kCaptionShaftRings = "Rings in Shaft";
inline constexpr std::string_view kCaptionOthers = "Others";
inline constexpr std::string_view kCaptionCustom = "Custom";
inline constexpr std::string_view kCaptionPipeItems = "Down Node to Up Node";
inline constexpr std::string_view kCaptionDownNode = "Down Node";
inline constexpr std::string_view kCaptionUpNode = "Up Node";

// Sets every global above from the header rows of `grid` (see the rules at
// the top). Sheets the grid does not have give 0 and empty lists.
void RecomputeWorksheetColumns(const Grid& grid);

// Every global back to 0 and every list empty (for tests).
void ResetWorksheetColumns();

// The tag that keeps a make-up item column's decimal places (see above).
void SetPipeCompItemCode(Grid& grid, std::int32_t col, int decimals);

}  // namespace fluvanta
