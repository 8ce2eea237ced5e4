#pragma once
// A node's cover level taken from the background model chosen in the main
// window's model list: the ground level under the node is offered, with the
// node's position and present cover level, and written into Cover Level on
// OK.
//
// Levels in metres. The level comes from the installed surface-level
// provider (network/calc/SurfaceLevel.h): the model's triangles, else, for a point
// beyond the model's edge, the level of the nearest point of that edge.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "network/calc/ShiftSelected.h"

namespace fluvanta {

class Grid;

// Title of the command's messages and of its question: Shift Selected's, whose
// model check (CheckCoverLevelModel) it shares.
inline constexpr std::string_view kCoverLevelTitle = kCoverFromModelTitle;

// The question of the general OK/Cancel dialog: two columns of labels
// (captions right-aligned, values left-aligned; lines joined by CR LF) and
// the question below them.
struct CoverLevelQuestion {
    std::string caption;
    std::string captions;
    std::string values;
    std::string question;
};

// Shows the question modally; true after OK. The dialog's form installs
// itself here; without one the question is asked through ui() as an
// OK/Cancel box listing the caption and value of each line.
using CoverLevelAsker = std::function<bool(const CoverLevelQuestion&)>;
// Installs an asker (an empty one returns to the default); returns the one
// installed before.
CoverLevelAsker SetCoverLevelAsker(CoverLevelAsker asker);
bool AskCoverLevel(const CoverLevelQuestion& question);

// The question for a node: "Model selected:", Easting and Northing (Northing
// first when northFirst, the project's coordinate order), "Cover level:", an
// empty line and "Model level:". The position and cover level are shown as
// the plain text of their numbers (an empty cell as 0), the model level in
// the worksheet number format.
CoverLevelQuestion CoverLevelQuestionFor(std::string_view modelName, double easting, double northing,
                                         double coverLevel, double modelLevel, bool northFirst);

// For Nodes row `row` and model `modelIndex` (the model list's index, named
// `modelName` there): a model without triangles gives "The selected model has
// not been triangulated. Please triangulate the model and re-try this
// operation."; no level at the node (nor at the nearest point of the
// model's edge) gives "No acceptable level could be determined from this
// position."; no model at all says so. Otherwise the question: on OK the
// level goes into Cover Level in the worksheet number format, the Nodes row
// and the node's Node Components row are recalculated and gNetworkModified
// is set. Returns true when the level was written.
bool CoverLevelFromBackground(Grid& grid, std::int32_t row, int modelIndex, std::string_view modelName,
                              bool northFirst);

}  // namespace fluvanta
