#include "plan/drawing/HitTests.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/geometry/PointOnPipeLine.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/JunctionPositions.h"
#include "network/library/DefinitionCollections.h"
#include "common/geometry/AlignmentGeometry.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/TrenchEdges.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/drawing/PlanIndex.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {
constexpr double kUnset = 1e38;
// Nodes nearer than this to the nearest one are measured again in row
// order, so that ties and near-ties fall as a walk over the rows decides.
constexpr double kTieMargin = 1e-3;
// The hover highlight's reach: sideways from a straight pipe, and from the
// arc of a curved one.
constexpr double kStraightHoverReach = 2;
constexpr double kCurvedHoverReach = 1;
constexpr double kHitPixels = 3;

CellView Cell(const Grid& g, int sheet, std::int32_t col, std::int32_t row) {
    return col > 0 ? g.text(sheet, col, row) : CellView();
}

double ChamberHalfDiagonal(std::string_view type) {
    const double w = GetManholeWidth(type), l = GetManholeLength(type);
    return SafeSqrt(w * w + l * l) * 0.5;
}

double LargestChamberHalfDiagonal() {
    double r = 0;
    for (const ManholeDetails& m : DefsOrEmpty(gManholeDefs))
        r = std::max(r, SafeSqrt(m.mhWidth * m.mhWidth + m.mhLength * m.mhLength) * 0.5);
    return r;
}

struct Candidate {
    std::int32_t row;
    double x, y, d;
};
}  // namespace

bool FindTheNearestPoint(const Grid& g, double x, double y, std::vector<std::int32_t>& rows,
                         std::int32_t& nearestRow, double maxDist) {
    rows.assign(1, 0);
    try {
        const PlanIndex& index = PlanIndex::of(g);
        if (index.nodes().empty()) {
            nearestRow = 0;
            return false;
        }
        const auto limitOf = [&](std::int32_t row) {
            if (maxDist > -1) return maxDist;
            if (maxDist == kChamberDistanceLimit)
                return ChamberHalfDiagonal(UCase(Cell(g, kNodesSheet, gColNodeType, row)));
            return kUnset * 2;
        };
        std::vector<IndexedNode> found;
        std::vector<Candidate> admissible;
        const auto gather = [&](double r) {
            index.nodesInBox(x - r, y - r, x + r, y + r, found);
            admissible.clear();
            for (const IndexedNode& n : found) {
                const double d = Distance(x, y, n.x, n.y);
                if (d <= r && d <= limitOf(n.row)) admissible.push_back({n.row, n.x, n.y, d});
            }
        };
        if (maxDist > -1) {
            gather(maxDist);
        } else if (maxDist == kChamberDistanceLimit) {
            gather(LargestChamberHalfDiagonal());
        } else {
            // Widen the search until a node turns up.
            double r = 1;
            for (int i = 0; i < 200; ++i) {
                gather(r);
                if (!admissible.empty() || r > 1e39) break;
                r *= 2;
            }
            if (!admissible.empty()) {
                double dmin = kUnset * 2;
                for (const Candidate& c : admissible) dmin = std::min(dmin, c.d);
                if (dmin + kTieMargin > r) gather(dmin + kTieMargin);
            }
        }
        double dmin = kUnset * 2;
        for (const Candidate& c : admissible) dmin = std::min(dmin, c.d);
        std::vector<Candidate> near;
        for (const Candidate& c : admissible)
            if (c.d <= dmin + kTieMargin) near.push_back(c);
        std::sort(near.begin(), near.end(), [](const Candidate& a, const Candidate& b) { return a.row < b.row; });

        // The walk over the rows, on the rows that can win.
        double best = kUnset, bestX = 0, bestY = 0;
        std::int32_t nearest = 0;
        for (const Candidate& c : near) {
            if (c.d > best) continue;
            double separation = 0;
            if (best == kUnset)
                nearest = c.row;
            else
                separation = Distance(bestX, bestY, c.x, c.y);
            if (separation != 0) {
                rows.assign({0, c.row});
                nearest = c.row;
            } else {
                rows.push_back(c.row);
            }
            best = c.d;
            bestX = c.x;
            bestY = c.y;
        }
        nearestRow = nearest;
        return nearest > 0;
    } catch (const RuntimeError&) {
        ui().msgBox("FindTheNearestPoint error", vbOKOnly);
        return false;
    }
}

std::int32_t NearestNode(const Grid& g, double x, double y) {
    std::vector<std::int32_t> rows;
    std::int32_t row = 0;
    try {
        if (FindTheNearestPoint(g, x, y, rows, row, kNoDistanceLimit) && row > 0) return row;
    } catch (const RuntimeError&) {
    }
    return 0;
}

std::int32_t FindNearestPipe(const Grid& g, double x, double y, std::int32_t& count) {
    count = 0;
    std::int32_t found = 0;
    const PlanIndex& index = PlanIndex::of(g);
    std::vector<std::int32_t> candidates;
    index.pipesInBox(x - kStraightHoverReach, y - kStraightHoverReach, x + kStraightHoverReach,
                     y + kStraightHoverReach, candidates);
    double best = kUnset;
    for (std::int32_t j : candidates) {
        const std::string downId = UCase(Cell(g, kPipesSheet, gColPipeDownId, j));
        const std::string upId = UCase(Cell(g, kPipesSheet, gColPipeUpId, j));
        const double downOffset = LeadingNumber(Cell(g, kPipesSheet, gColPipeDownOffset, j));
        const double upOffset = LeadingNumber(Cell(g, kPipesSheet, gColPipeUpOffset, j));
        const double radius = LeadingNumber(Cell(g, kPipesSheet, gColPipeRadius, j));
        double ux = kUnset, uy = kUnset, dx = kUnset, dy = kUnset;
        if (IsJunctionID(downId)) {
            index.numericNodePosition(index.firstNumericNodeRow(upId), ux, uy);
            ReadJunctionNodePoint(Cell(g, kPipesSheet, gColPipeJNode, j), dx, dy);
        } else {
            index.numericNodePosition(index.lastNumericNodeRow(upId), ux, uy);
            index.numericNodePosition(index.lastNumericNodeRow(downId), dx, dy);
        }
        if (ux >= kUnset || uy >= kUnset || dx >= kUnset || dy >= kUnset) continue;
        OffsetLineEnds(dx, dy, downOffset, ux, uy, upOffset, dx, dy, ux, uy);
        double along = 0, offset = 0;
        ChainageAndOffset(x, y, ux, uy, dx, dy, radius, along, offset);
        if (radius == 0) {
            const double length = Distance(ux, uy, dx, dy);
            if (along > 0 && along <= length && std::fabs(offset) < best && std::fabs(offset) <= kStraightHoverReach) {
                best = std::fabs(offset);
                count = 1;
                found = j;
            }
        } else if (std::fabs(offset) < kCurvedHoverReach) {
            // A curve that cannot span its ends is not drawn, and not found.
            double arcLength = 0, b1 = 0, b2 = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
            if (ArcFromChord(ux, uy, dx, dy, radius, arcLength, b1, b2, cx, cy, chord, sweep) && along <= arcLength) {
                count = 1;
                found = j;
            }
        }
    }
    return count > 0 ? found : 0;
}

std::int32_t FindPipeAtPoint(const Grid& g, const Canvas& plan, double x, double y, double tolerance) {
    const double pixels = plan.pixelWidth() > 0 ? kHitPixels * std::fabs(plan.ScaleWidth()) / plan.pixelWidth() : 0;
    double reach = tolerance;
    if (tolerance == -1) {
        reach = 0;
        for (const PipeDetails& p : DefsOrEmpty(gPipeDefs))
            reach = std::max(reach, p.pInternalDia / 2 + p.pWallWidth);
    }
    reach = std::max(0.0, reach) + pixels;
    std::vector<std::int32_t> candidates;
    PlanIndex::of(g).pipesInBox(x - reach, y - reach, x + reach, y + reach, candidates);
    for (std::int32_t i : candidates) {
        try {
            PipeValues v;
            GetPipeRowValues(g, i, v);
            double ux = kUnset, uy = kUnset, dx = kUnset, dy = kUnset;
            if (!FindNodeXY(v.upId, g, ux, uy)) continue;
            if (IsJunctionID(v.downId)) {
                double angle = 0;
                if (!JunctionPointOnMainPipe(g, v.guid, v.connectsTo, dx, dy, angle, i)) continue;
            } else if (!FindNodeXY(v.downId, g, dx, dy)) {
                continue;
            }
            OffsetLineEnds(dx, dy, v.downOffset, ux, uy, v.upOffset, dx, dy, ux, uy);
            double t = tolerance;
            if (tolerance == -1) {
                t = 0;
                if (!Cell(g, kPipesSheet, gColPipeType, i).empty()) {
                    double dia = 0, wall = 0;
                    GetPipeRowDiaAndWall(g, i, dia, wall);
                    t = dia / 2 + wall;
                }
            }
            t += pixels;
            double bearing = 0, length = 0;
            Join(ux, uy, dx, dy, bearing, length);
            double along = 0, offset = 0, radiusHere = 0, bearingHere = 0;
            if (v.radius == 0) {
                DistOffsetFromElement(0, ux, uy, bearing, 0, 0, 0, x, y, along, offset, radiusHere, bearingHere);
                if (along >= 0 && along <= length && std::fabs(offset) <= t) return i;
            } else {
                double arcLength = 0, b1 = 0, b2 = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
                if (!ArcFromChord(ux, uy, dx, dy, v.radius, arcLength, b1, b2, cx, cy, chord, sweep)) continue;
                const double start = bearing - FNASN(chord / (2 * v.radius));
                DistOffsetFromElement(0, ux, uy, start, v.radius, 0, 0, x, y, along, offset, radiusHere, bearingHere);
                if (along >= 0 && along <= arcLength && std::fabs(offset) <= t) return i;
            }
        } catch (const RuntimeError&) {
            // A row that cannot be measured is passed over.
        }
    }
    return 0;
}

}  // namespace fluvanta
