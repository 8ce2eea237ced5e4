#pragma once
// Series strings: the runs of picked pipes that the pipe series builder
// hands to the surface water design sheet, and the GUID run it hands to the
// long section.
//
// A series string is "[" G1~G2~...~Gk [|T] "]" N0~N1~...~Nk [|T]: the GUIDs
// of its pipes from upstream down, then its nodes, one more than its pipes;
// pipe i runs from node i-1 (its up node) to node i. "|T" closes both parts
// of a head run (one whose first pipe is a head pipe). The format has no
// escape, so node IDs and GUIDs holding "~", "[", "]" or "|" are refused
// before any string is built (SeriesTextProblem).
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta::reports {

struct SeriesItem;

// The selected items cut into runs, in the order of emission: runs that
// end at a confluence (walked upstream), then head runs, then the rest
// (walked downstream). Every selected pipe is in exactly one run. Linear in
// the items.
std::vector<std::string> BuildSeriesStrings(const std::vector<SeriesItem>& items);

// Head runs to the front, then non-head runs that share an end node made
// adjacent, then every run placed below all the runs that drain into it
// (PlaceRunsBelowTheirBranches).
void OrderSeriesStrings(std::vector<std::string>& runs);

// Puts every run after each run that has a pipe ending at its first node,
// and so after everything upstream of it: the design sheet sums and compares
// only the rows above a run's first row. Runs keep their order wherever that
// already holds.
void PlaceRunsBelowTheirBranches(std::vector<std::string>& runs);

// The long section's run: the GUIDs of a "|"-terminated text in order.
std::vector<std::string> SplitLongSectionGuids(std::string_view longSectionGuids);

// "" when every selected item's GUID and node IDs can stand in a series
// string, else the message naming the first that cannot.
std::string SeriesTextProblem(const std::vector<SeriesItem>& items);

// One series string read back as the design sheet reads it.
struct SeriesRun {
    std::vector<std::string> guids;
    std::vector<std::string> nodes;
    bool head = false;
};
SeriesRun ParseSeriesString(std::string_view text);

}  // namespace fluvanta::reports
