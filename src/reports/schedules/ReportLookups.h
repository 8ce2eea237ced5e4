#pragma once
// Three services of the grid reports while they fill their rows:
//
// GetReportModelLevel  the model level a report has written for a manhole on
//                      its sheet 1 (ID in column 1, level in column 4), read
//                      back as the cell shows it ("-999.000"), so a pipe row
//                      shows exactly the levels of its manhole rows;
// GetMaxInletLevel     the highest level at which a pipe enters a node;
// CalcPipeAverageDepth the average depth of a pipe below its cover levels
//                      (the mean of its two end depths) or below the model
//                      levels of its ends (the mean of depths sampled every 10).
//
// Lookups are answered from the grids' column indexes (never a walk over all
// the rows per call), so a report of 10,000 nodes and pipes stays linear.
// None moves a grid's cursor.
#include <optional>
#include <string>
#include <string_view>

#include "ground/models/ModelRecord.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

// Column 4 of the first row of sheet 1 whose column 1 equals the ID without
// regard to case (a whole text: a prefix finds nothing); "" when none.
std::string GetReportModelLevel(const Grid& report, std::string_view nodeId);

// The largest level at which a pipe enters the node: over the Pipes rows
// whose down ID is the node (without regard to case), the Inlet Level, or
// the down Outlet Level where the Inlet Level reads 0; 0 when none is above 0.
double GetMaxInletLevel(const Grid& worksheets, std::string_view nodeId);

// The pipe's ends as CalcPipeAverageDepth takes them.
struct PipeDepthArgs {
    std::int32_t pipeRow = 0;
    std::string downId, upId;
    double radius = 0;
    double downLevel = 0;          // Inlet Level, or the down invert where that reads 0
    double downOffset = 0, upOffset = 0;
    std::string connectsTo;        // a junction pipe's main pipe GUID
    double upInvert = 0;
    double downCover = 0;          // a junction's: its cover level at the junction
    // The model levels of the two manhole rows; none where the manhole row
    // shows no level (left out of the schedule, a type the library lacks).
    std::optional<double> downModelLevel, upModelLevel;
    double upCover = 0;
};

// The average depth; useModel: from the model levels, sampled every 10 (a
// junction's down end levelled on `model` at its J Node). nullopt when it
// cannot be worked out: a node that is not on the Nodes sheet, a junction
// whose J Node is not an easting and a northing, and, from the model levels,
// an end with no model level (none shown, or -999 off the model); a pipe
// level not known (-999, an empty cell), and from the covers a cover not
// known: a depth from a missing level would be a number of no meaning. A junction's main
// pipe of length 0 raises error 11.
std::optional<double> CalcPipeAverageDepth(const Grid& worksheets, const PipeDepthArgs& pipe,
                                           const ground::ModelRecord& model, bool useModel);

}  // namespace fluvanta::reports
