#pragma once
// Picks on the pipe series builder's preview and the pipe list's events:
// the pipe under the pointer (pick-pipe tool), the listed node nearest to it
// (pick-node tool), and the long section's run from a clicked pipe.
//
// World units are plan units. Pipes are measured between their two node
// centres: a straight one from the down node, a curved one on its arc as the
// preview draws it (its radius signed from the up end to the down end). An
// end without a position (1e38 or more) is never picked.
#include <cstdint>
#include <string>

namespace fluvanta::reports {

class PipeSeriesList;

// The list index of the pipe under (x, y), -1 for none: a straight pipe
// within 2 units beside it (its foot strictly past the down node and not
// past the up node), the nearest such; a curved pipe within 1 unit of its
// arc and not past its end, taken whatever the straight ones' offsets. Of
// several, the last qualifying in list order wins.
std::int64_t PickListedPipe(const PipeSeriesList& list, double x, double y);

// The nearest listed node to (x, y) as "ID:easting:northing" (no distance
// limit; of equally near nodes the first met); `current` when no node has
// a position.
std::string FindNearestListedNode(const PipeSeriesList& list, double x, double y, std::string current);

// The node ID of a FindNearestListedNode text.
std::string NodeOfHover(const std::string& hoverNode);

// A left-button release on list item `index` in long section mode: the run
// from that pipe down when it is selected, from the pipe below it when it
// was just deselected. Nothing in other modes or for an index off the list.
void ListItemReleased(PipeSeriesList& list, std::int64_t index, int mode);

}  // namespace fluvanta::reports
