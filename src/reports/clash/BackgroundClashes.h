#pragma once
// Where pipes cross the feature lines of a loaded ground model in plan: the
// model's feature codes for the window's list and one clash row per crossing
// of a pipe with a straight piece of a model line (ClashRows.h). The pipe is
// always the primary member of the row and the line the second one; a
// line's end is its "up" side and its start its "down" side.
//
// Rows come pipe by pipe (row order), segment by segment (segment order).
// The segments are put on a uniform grid once, so that each pipe meets only
// the segments near it: cost linear in pipes and segments plus crossings.
// No node test applies: a pipe touching a line at a manhole is listed.
#include <string>
#include <vector>

#include "ground/models/BackgroundModel.h"
#include "reports/clash/ClashDetection.h"

namespace fluvanta::reports {

// The distinct feature codes of the model's points, upper-cased, sorted
// without regard to case; empty codes left out.
std::vector<std::string> ModelFeatureCodes(const ground::KyrBackgroundModel& model);

// The row for a crossing of the pipe with segment `segmentIndex` at (east,
// north), numbered `number`; nothing outside the check area.
std::optional<ClashRow> MakeBackgroundClashRow(const Grid& grid, const ClashPipe& pipe,
                                               const ground::SingleBGSegment& segment, std::int32_t segmentIndex,
                                               double east, double north, int number);

// Every crossing of the pipes with the segments (segments[1..s]; element 0
// unused, as the model hands them out). Through the segment grid.
std::vector<ClashRow> FindBackgroundClashes(const Grid& grid, const std::vector<ClashPipe>& pipes,
                                            const std::vector<ground::SingleBGSegment>& segments);
// The same testing every pipe against every segment (the reference).
std::vector<ClashRow> FindBackgroundClashesAllPairs(const Grid& grid, const std::vector<ClashPipe>& pipes,
                                                    const std::vector<ground::SingleBGSegment>& segments);

}  // namespace fluvanta::reports
