#include "reports/series/PreviewPicks.h"

#include <cmath>

#include "common/geometry/PointOnPipeLine.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/worksheets/PipeArcs.h"
#include "platform/runtime/Format.h"
#include "reports/series/PipeSeriesList.h"

namespace fluvanta::reports {

namespace {
constexpr double kNoPosition = 1e38;
constexpr double kStraightReach = 2, kCurvedReach = 1;

bool Placed(double e, double n) { return e < kNoPosition && n < kNoPosition; }
}  // namespace

std::int64_t PickListedPipe(const PipeSeriesList& list, double x, double y) {
    std::int64_t pick = -1;
    double best = 1e38;
    const auto& items = list.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const SeriesItem& it = items[i];
        if (!Placed(it.downEast, it.downNorth) || !Placed(it.upEast, it.upNorth)) continue;
        double along = 0, offset = 0;
        if (it.radius == 0) {
            ChainageAndOffset(x, y, it.downEast, it.downNorth, it.upEast, it.upNorth, 0, along, offset);
            const double length = Distance(it.downEast, it.downNorth, it.upEast, it.upNorth);
            if (along > 0 && along <= length && std::fabs(offset) < best && std::fabs(offset) <= kStraightReach) {
                pick = static_cast<std::int64_t>(i);
                best = std::fabs(offset);
            }
        } else {
            // A pipe's radius is signed from its up end to its down end, as
            // the preview draws its arc: measured the other way round, the
            // pick would look for the pipe on the mirror image of its arc.
            ChainageAndOffset(x, y, it.upEast, it.upNorth, it.downEast, it.downNorth, it.radius, along, offset);
            double arc = 0, b1 = 0, b2 = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
            if (!PipeEndAtWall(it.upEast, it.upNorth, it.downEast, it.downNorth, it.radius, arc, b1, b2, cx, cy, chord,
                               sweep))
                arc = Distance(it.downEast, it.downNorth, it.upEast, it.upNorth);
            if (std::fabs(offset) < kCurvedReach && along <= arc) pick = static_cast<std::int64_t>(i);
        }
    }
    return pick;
}

std::string FindNearestListedNode(const PipeSeriesList& list, double x, double y, std::string current) {
    double best = 1e38;
    for (const SeriesItem& it : list.items()) {
        const std::pair<const std::string*, std::pair<double, double>> ends[] = {
            {&it.downId, {it.downEast, it.downNorth}}, {&it.upId, {it.upEast, it.upNorth}}};
        for (const auto& [id, at] : ends) {
            if (!Placed(at.first, at.second)) continue;
            const double d = Distance(at.first, at.second, x, y);
            if (d < best) {
                best = d;
                current = *id + ":" + CStr(at.first) + ":" + CStr(at.second);
            }
        }
    }
    return current;
}

std::string NodeOfHover(const std::string& hoverNode) { return hoverNode.substr(0, hoverNode.find(':')); }

void ListItemReleased(PipeSeriesList& list, std::int64_t index, int mode) {
    if (mode != kSeriesModeLongSection || index < 0 || index >= static_cast<std::int64_t>(list.items().size())) return;
    const SeriesItem& it = list.items()[static_cast<std::size_t>(index)];
    const std::string from = it.selected ? it.upId : it.downId;
    list.selectDownstreamRun(from, mode);
}

}  // namespace fluvanta::reports
