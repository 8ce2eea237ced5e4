#include "network/calc/Selections.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "common/ErrorHandler.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/CalcCells.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PolygonGeometry.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using namespace calc;

namespace {

constexpr int kNSelections = kNodesSheet;
constexpr double kUnset = 1e38;

std::string RowId(const Grid& g, std::int32_t row) { return UCase(Cell(g, kNSelections, gColNodeId, row)); }

// Adds by a test over every Nodes row, or keeps only the selected nodes that
// pass it; errors go to the handler ("Somewhere").
template <class Test>
void AddOrFilter(const Grid& g, NodeSelection& sel, bool onlySelected, Test&& passes) {
    BusyCursor busy;
    ErrorTrap trap(HandlerFor("Somewhere"));
    if (onlySelected) {
        std::vector<std::int32_t> kept;
        for (std::int32_t r : sel.rows(g)) {
            trap.step([&] {
                if (passes(r)) kept.push_back(r);
            });
            if (trap.left()) return;
        }
        sel.assign(g, kept);
        return;
    }
    sel.sortByRow(g);
    const std::int32_t last = g.dataRowCnt(kNSelections);
    for (std::int32_t r = 1; r <= last; ++r) {
        trap.step([&] {
            if (passes(r)) sel.add(g, r);
        });
        if (trap.left()) return;
    }
}

double E(const Grid& g, std::int32_t r) { return CellNumber(g, kNSelections, gColNodeEasting, r); }
double N(const Grid& g, std::int32_t r) { return CellNumber(g, kNSelections, gColNodeNorthing, r); }

}  // namespace

// ---- NodeSelection ------------------------------------------------------------

void NodeSelection::refresh(const Grid& g) {
    std::vector<Entry> kept;
    kept.reserve(entries_.size());
    rows_.clear();
    ids_.clear();
    for (Entry& e : entries_) {
        if (RowId(g, e.row) != e.id) e.row = FindNodeRow(g, e.id);
        if (e.row < 1 || !rows_.insert(e.row).second) continue;
        ids_.insert(e.id);
        kept.push_back(std::move(e));
    }
    entries_ = std::move(kept);
}

std::vector<std::int32_t> NodeSelection::rows(const Grid& g) {
    refresh(g);
    std::vector<std::int32_t> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.row);
    return out;
}

bool NodeSelection::add(const Grid& g, std::int32_t row) {
    std::string id = RowId(g, row);
    if (row < 1 || id.empty()) return false;
    if (rows_.count(row) || ids_.count(id)) return false;
    rows_.insert(row);
    ids_.insert(id);
    entries_.push_back({row, std::move(id)});
    return true;
}

void NodeSelection::assign(const Grid& g, const std::vector<std::int32_t>& rows) {
    clear();
    for (std::int32_t r : rows) add(g, r);
}

void NodeSelection::sortByRow(const Grid& g) {
    refresh(g);
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.row < b.row; });
}

void ResetSelections() {
    gSelectedNodes.clear();
    gFirstCornerX = gFirstCornerY = kUnset;
    gRowMarkerRadius = 0;
}

// ---- Selecting ----------------------------------------------------------------

void SelectAllNodeRows(const Grid& g, NodeSelection& sel) {
    BusyCursor busy;
    sel.clear();
    const std::int32_t last = g.dataRowCnt(kNSelections);
    for (std::int32_t r = 1; r <= last; ++r) sel.add(g, r);
}

void SelectNodesInPolygon(const Grid& g, std::span<const PlanXY> vertices, NodeSelection& sel, bool useBox,
                          double minX, double minY, double maxX, double maxY) {
    BusyCursor busy;
    sel.refresh(g);
    const auto n = static_cast<std::int32_t>(vertices.size());
    const std::int32_t last = g.dataRowCnt(kNSelections);
    for (std::int32_t r = 1; r <= last; ++r) {
        try {
            if (PointInPolygon(vertices, n, useBox, minX, minY, maxX, maxY, E(g, r), N(g, r))) sel.add(g, r);
        } catch (const RuntimeError&) {
            // A row that cannot be read is simply not selected.
        }
    }
}

void SelectNodesWithinDistance(const Grid& g, NodeSelection& sel, double cx, double cy, double radius,
                               bool onlySelected) {
    AddOrFilter(g, sel, onlySelected, [&](std::int32_t r) { return Distance(cx, cy, E(g, r), N(g, r)) <= radius; });
}

void SelectNodesInRange(const Grid& g, NodeSelection& sel, double minE, double minN, double minInv, double maxE,
                        double maxN, double maxInv, bool onlySelected) {
    AddOrFilter(g, sel, onlySelected, [&](std::int32_t r) {
        const double e = E(g, r), n = N(g, r), inv = CellNumber(g, kNSelections, gColNodeInvertLevel, r);
        return minE <= e && e <= maxE && minN <= n && n <= maxN && minInv <= inv && inv <= maxInv;
    });
}

// ---- The row marker -------------------------------------------------------------

namespace {

// A coordinate cell read only when it holds a number; kUnset otherwise.
double CoordOrUnset(const Grid& g, std::int32_t col, std::int32_t row) {
    const CellView t = Cell(g, kNSelections, col, row);
    if (t.empty()) return kUnset;
    try {
        return CDbl(t);
    } catch (const RuntimeError&) {
        return kUnset;
    }
}

// The node of a Pipes row: its down node, or its up node when the down end
// is a junction point.
void PipeRowNode(const Grid& g, std::int32_t row, double& x, double& y) {
    std::string id = UCase(Cell(g, kPipesSheet, gColPipeDownId, row));
    if (IsJunctionID(id)) id = UCase(Cell(g, kPipesSheet, gColPipeUpId, row));
    FindNodeXY(id, g, x, y);
}

}  // namespace

void ShowRowNodeMarker(Canvas& plan, const Grid& g, int sheet, std::int32_t row, double easting, double northing,
                       bool markAll) {
    const int oldWidth = plan.DrawWidth();
    const int oldMode = plan.DrawMode();
    const double scaleHeight = std::fabs(plan.ScaleHeight());

    if (markAll) {
        if (scaleHeight > kMarkerMinScaleHeight) {
            plan.setDrawMode(vbCopyPen);
            const std::int32_t last = g.dataRowCnt(kNSelections);
            for (std::int32_t r = 1; r <= last; ++r) plan.Circle(E(g, r), N(g, r), scaleHeight / 50);
        }
        gFirstCornerX = gFirstCornerY = kUnset;
        plan.setDrawWidth(oldWidth);
        plan.setDrawMode(oldMode);
        return;
    }

    double px = kUnset, py = kUnset;
    if (easting < kUnset && northing < kUnset) {
        px = easting;
        py = northing;
    } else if (row > 0) {
        try {
            switch (sheet) {
            case kPipesSheet: PipeRowNode(g, row, px, py); break;
            case kNodeCompSheet:
                FindNodeXY(UCase(Cell(g, kNodeCompSheet, gColNodeCompId, row)), g, px, py);
                break;
            case kPipeCompSheet: {
                const std::int32_t pr = FindPipeRowByGuid(g, Cell(g, kPipeCompSheet, gColPipeCompGuidRef, row));
                if (pr > 0) PipeRowNode(g, pr, px, py);
                break;
            }
            default:
                px = CoordOrUnset(g, gColNodeEasting, row);
                py = CoordOrUnset(g, gColNodeNorthing, row);
                break;
            }
        } catch (const RuntimeError&) {
            // An unreadable cell: no marker for this row.
        }
    }

    // The marker already stands there: drawing it again would take it off.
    if (px == gFirstCornerX && py == gFirstCornerY) return;
    plan.setDrawWidth(2);
    plan.setDrawMode(vbNotXorPen);
    if (gFirstCornerX < kUnset && gFirstCornerY < kUnset && gRowMarkerRadius > 0 &&
        scaleHeight > kMarkerMinScaleHeight)
        plan.Circle(gFirstCornerX, gFirstCornerY, gRowMarkerRadius);
    gFirstCornerX = gFirstCornerY = kUnset;
    const double left = plan.ScaleLeft(), top = plan.ScaleTop();
    if (px < kUnset && py < kUnset &&
        FNINBOX(left, top + plan.ScaleHeight(), left + plan.ScaleWidth(), top, px, py)) {
        gFirstCornerX = px;
        gFirstCornerY = py;
        if (scaleHeight > kMarkerMinScaleHeight) {
            gRowMarkerRadius = scaleHeight / 50;
            plan.Circle(px, py, gRowMarkerRadius);
        }
    }
    plan.setDrawWidth(oldWidth);
    plan.setDrawMode(oldMode);
}

}  // namespace fluvanta
