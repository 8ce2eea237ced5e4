#include "reports/schedules/ReportLookups.h"

#include <cmath>
#include <vector>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/CalcCells.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "reports/schedules/MeasureSurfaces.h"
#include "reports/schedules/PipeDepthSamples.h"

namespace fluvanta::reports {

std::string GetReportModelLevel(const Grid& report, std::string_view nodeId) {
    if (nodeId.empty()) return {};
    const std::int32_t row = report.searchCol(1, 1, 0, -1, UCase(nodeId));
    return row > 0 ? report.text(1, 4, row) : std::string();
}

double GetMaxInletLevel(const Grid& g, std::string_view nodeId) {
    if (nodeId.empty()) return 0;
    std::vector<std::int32_t> rows;
    g.searchColAll(kPipesSheet, gColPipeDownId, nodeId, rows);
    double best = 0;
    const std::int32_t last = g.dataRowCnt(kPipesSheet);
    for (std::int32_t r : rows) {
        if (r > last) continue;
        double level = LeadingNumber(g.text(kPipesSheet, gColPipeDownInlet, r));
        if (level == 0) level = LeadingNumber(g.text(kPipesSheet, gColPipeDownOutlet, r));
        if (level > best) best = level;
    }
    return best;
}

namespace {

// The 3-D length of a pipe between two plan positions at two levels, taken
// along the arc of a curved pipe (0 when no arc of that radius joins them).
double PipeLength(double x1, double y1, double z1, double x2, double y2, double z2, double radius) {
    double l = FN3DDISTANCE(x1, y1, z1, x2, y2, z2);
    if (radius == 0) return l;
    double arc = 0, sb = 0, eb = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
    if (!ArcFromChord(x2, y2, x1, y1, radius, arc, sb, eb, cx, cy, chord, sweep)) arc = 0;
    const double plan = Distance(x1, y1, x2, y2);
    return plan > 0 ? l * arc / plan : 0;
}

}  // namespace

std::optional<double> CalcPipeAverageDepth(const Grid& g, const PipeDepthArgs& p, const ground::ModelRecord& model,
                                           bool useModel) {
    const auto known = [](const std::optional<double>& level) { return level && *level != kNoModelLevel; };
    const bool junction = IsJunctionID(UCase(p.downId));
    if (useModel && (!known(p.upModelLevel) || (!junction && !known(p.downModelLevel)))) return std::nullopt;
    // An empty level cell reads -999: a depth worked from it would read
    // some 500 m. So would one from the covers when a cover is not known.
    if (calc::IsMissingLevel(p.downLevel) || calc::IsMissingLevel(p.upInvert)) return std::nullopt;
    if (!useModel && (calc::IsMissingLevel(p.upCover) || (!junction && calc::IsMissingLevel(p.downCover))))
        return std::nullopt;
    const double radius = p.radius;
    double downX = 0, downY = 0, upX = 0, upY = 0;
    double downSurface = useModel ? p.downModelLevel.value_or(0) : p.downCover;
    double upSurface = useModel ? p.upModelLevel.value_or(0) : p.upCover;
    if (!junction) {
        NodeValues down, up;
        GetNodeValues(g, p.downId, down);
        GetNodeValues(g, p.upId, up);
        if (down.row < 1 || up.row < 1) return std::nullopt;
        downX = down.easting;
        downY = down.northing;
        upX = up.easting;
        upY = up.northing;
    } else {
        // The main pipe's end named third must be there (a node, or for a
        // junction pipe on a junction pipe the point where that one joins
        // its own main pipe). From the covers the depth is the mean of the
        // two end depths, so the down end's position plays no part; from
        // the model it is the J Node.
        if (!JunctionMainDownEndKnown(g, p.downId, p.connectsTo)) return std::nullopt;
        if (!useModel) {
            const auto ground = JunctionCoverGround(g, p.downId, p.connectsTo);
            if (!ground) return std::nullopt;
            downSurface = *ground;
        } else {
            const auto jnode = Split(g.text(kPipesSheet, gColPipeJNode, p.pipeRow), ",");
            if (jnode.size() != 2) return std::nullopt;
            downX = Val(jnode[0]);
            downY = Val(jnode[1]);
            std::int32_t tri = 0;
            downSurface = ModelLevelAtPoint(downX, downY, model, tri);
            if (downSurface == kNoModelLevel || downSurface < 0)
                downSurface = ModelLevelWithExtension(downX, downY, model, false, tri);
            if (downSurface == kNoModelLevel) return std::nullopt;
        }
        NodeValues up;
        GetNodeValues(g, p.upId, up);
        if (up.row < 1) return std::nullopt;
        upX = up.easting;
        upY = up.northing;
    }
    // From the covers the length plays no part.
    if (!useModel) return ((upSurface - p.upInvert) + (downSurface - p.downLevel)) / 2;
    OffsetLineEnds(downX, downY, p.downOffset, upX, upY, p.upOffset, downX, downY, upX, upY);
    const double L = PipeLength(downX, downY, p.downLevel, upX, upY, p.upInvert, radius);
    return MeanDepth(SampleDepths(L, downSurface, upSurface, p.downLevel, p.upInvert));
}

}  // namespace fluvanta::reports
