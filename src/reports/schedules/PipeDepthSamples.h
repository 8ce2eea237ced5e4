#pragma once
// A pipe's depth below a straight ground line, sampled every 10 along it,
// and its length shared out among depth bands.
//
// Samples. Along a pipe of length L from its down end: one sample at 0, one
// every 10 up to the first multiple of 10 not below L - 10, and one at the
// up end (L = 5 or 10: at 0 and L; L = 20: at 0, 10 and L; L = 25: at 0, 10,
// 20 and L). A sample's depth is the ground line's level there less the
// pipe's invert there, both straight lines between the ends (their slopes
// taken as the angles atan(rise / L)). The average depth is the plain mean
// of the samples; the short last piece does not weigh less.
//
// Bands. Each piece between two samples goes whole to the band of the depth
// at its far end: every piece but the last is 10 long, the last L less the
// start of the piece. The down end's depth (sample 1) counts in the average,
// never in a band. Depths in no band add nothing, so the band lengths sum to
// L only when every far-end depth lies in some band.
//
// Junction pipes (their down end is a point on a main pipe): the ground at
// the down end lies on the straight line between the cover levels of the
// main pipe's two ends, the junction's distance from the end named third
// in the junction ID. That end is a node, or, for a junction pipe on a
// junction pipe, the junction ID of the pipe joined: its end is then where
// that pipe joins its own main pipe (its J Node, at its down level), and the
// ground there is found by the same rule one level down.
//
// Levels and lengths in project units; the step is kDepthSampleStep.
#include <optional>
#include <string_view>
#include <vector>

#include "sections/long/PointRecords.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

inline constexpr double kDepthSampleStep = 10.0;

// The samples of a pipe (element 0 holds 0 and is not read; 1 the down end,
// the last the up end). downGround, upGround: the ground line's ends;
// downLevel, upLevel: the invert line's ends. L 0 gives the two end samples
// with level lines (slopes 0).
std::vector<double> SampleDepths(double L, double downGround, double upGround, double downLevel, double upLevel);
// The mean of samples 1..n.
double MeanDepth(const std::vector<double>& samples);

// The ground level at a junction pipe's down end on the cover line of its
// main pipe: ends A (the node named first in the ID) and B (named third: a
// node, or the junction ID of a main pipe that is a junction pipe, placed as
// above), the main pipe found by its GUID (its Radius: a curved main pipe's
// length is taken along its arc), the junction distance d from B. nullopt
// when an end cannot be placed: a node not on the Nodes sheet, or a nested B
// whose main pipe no row holds, whose J Node is no position or whose down
// level is empty. A main pipe of length 0 raises error 11, at any level.
std::optional<double> JunctionCoverGround(const Grid& worksheets, std::string_view junctionId,
                                          std::string_view mainGuid);

// Whether the main pipe's end B named third in the junction ID can be
// placed (as JunctionCoverGround places it, its ground not read).
bool JunctionMainDownEndKnown(const Grid& worksheets, std::string_view junctionId, std::string_view mainGuid);

// SamplePipeDepths: the average depth of a pipe from the straight ground
// line between its cover levels (for a junction pipe, from the main pipe's
// cover line at its down end) to its invert line, with the samples. The
// grid's cursor is left as it was. nullopt when a junction's node is missing.
std::optional<double> SamplePipeDepths(const Grid& worksheets, std::string_view downId, double downLevel,
                                       std::string_view mainGuid, double upInvert, double downCover,
                                       double upCover, double L, std::vector<double>& samples);

// AddDepthBandLengths: adds the pipe's pieces to `totals` (indexes as the
// band set's; the caller clears them per pipe).
void AddDepthBandLengths(double L, const std::vector<double>& samples, const BandSet& bands,
                         std::vector<double>& totals);

}  // namespace fluvanta::reports
