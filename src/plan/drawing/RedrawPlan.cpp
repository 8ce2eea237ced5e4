#include "plan/drawing/RedrawPlan.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "common/AngleText.h"
#include "common/geometry/GeometryLibrary.h"
#include "network/calc/CellChecks.h"
#include "network/calc/Selections.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "plan/drawing/NodeDrawing.h"
#include "plan/drawing/PipeRows.h"
#include "plan/drawing/PlanIndex.h"
#include "plan/drawing/PlanLayers.h"
#include "plan/drawing/XorPrimitives.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "common/display/LiveSectionState.h"

namespace fluvanta {

namespace {
bool gRedrawBusy = false;

constexpr double kZoomLimitRatio = 5000000;
constexpr double kUnsetMarker = 1e20;
constexpr Colour kGreen = 0xFF00;

double PixelsToUnits(const Canvas& p, double pixels) {
    return p.pixelWidth() > 0 ? pixels * std::fabs(p.ScaleWidth()) / p.pixelWidth() : 0;
}

// How far a pipe or its trench may stand out of the box of its line.
double PipeMargin(const Canvas& p) {
    double m = 0;
    for (const PipeDetails& d : DefsOrEmpty(gPipeDefs))
        m = std::max({m, d.pInternalDia / 2 + d.pWallWidth, d.pDeepDepth / 2, d.pShallowDepth / 2});
    return m + PixelsToUnits(p, gArrowSize + gArrowThickness + 4);
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// Whether a node's label would stand on a geotag pin's icon or name.
bool LabelOverPins(Canvas& p, double x, double y, std::string_view label, const std::vector<PlanBox>& pins) {
    const PlanBox box = PlanTextBox(p, x, y, label);
    return std::any_of(pins.begin(), pins.end(), [&](const PlanBox& pin) { return pin.overlaps(box); });
}

bool StaticLayer(std::int16_t code) { return code == 5 || code == 6 || code < 1 || code > 6; }

// A statement of the redraw that fails: the box names the sheet and the row
// being drawn, the row turns orange, and the user retries the row, goes on
// with the next, or ends the redraw.
struct RedrawAborted {};

class RedrawSteps {
public:
    explicit RedrawSteps(Grid& g) : g_(g) {}
    // The sheet and row (or selection index) the next steps draw from.
    void at(int sheet, std::int32_t row) {
        sheet_ = sheet;
        row_ = row;
    }
    template <class F>
    void run(F&& f) {
        for (;;) {
            try {
                f();
                return;
            } catch (const RuntimeError&) {
                const int answer = ui().msgBox(
                    "What happened in Draw Routine? \r\nAttempted to draw something with illegal dimension.\r\nLook for " +
                        std::string(sheet_ == kNodesSheet ? "Nodes" : "Pipes") + " tab, Row " + std::to_string(row_),
                    vbAbortRetryIgnore + vbCritical, "Error");
                if (row_ >= 1) g_.setBackColor(sheet_, CellRange::rowOf(row_), kCellOrange);
                if (answer == vbRetry) continue;
                if (answer == vbIgnore) return;
                throw RedrawAborted{};
            }
        }
    }
    template <class F>
    void run(int sheet, std::int32_t row, F&& f) {
        at(sheet, row);
        run(std::forward<F>(f));
    }

private:
    Grid& g_;
    int sheet_ = kNodesSheet;
    std::int32_t row_ = 0;
};

class BusyScope {
public:
    BusyScope() { gRedrawBusy = true; }
    ~BusyScope() { gRedrawBusy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

void DrawLayer(Canvas& p, const Grid& g, const PlanWindow& w, std::int16_t code, bool quick,
               const PlanLayerSwitches& show, RedrawSteps& step) {
    if (code == 2) {  // pipes
        if (!show.pipes || quick) return;
        const double m = PipeMargin(p);
        std::vector<std::int32_t> rows;
        PlanIndex::of(g).pipesInBox(w.minX - m, w.minY - m, w.maxX + m, w.maxY + m, rows);
        for (std::int32_t r : rows)
            step.run(kPipesSheet, r, [&] { DrawPipeRow(p, g, r, kNoViewRotation, 0, 0, show.arrows, false); });
    } else if (code == 1) {  // text
        if (!show.text || quick) return;
        std::vector<IndexedNode> nodes;
        PlanIndex::of(g).nodesInBox(w.minX, w.minY, w.maxX, w.maxY, nodes);
        const std::vector<PlanBox> pins =
            show.geotags && gGeotagPinCovers ? gGeotagPinCovers(p) : std::vector<PlanBox>{};
        for (const IndexedNode& n : nodes) {
            const CellView id = PlanCell(g, kNodesSheet, gColNodeId, n.row);
            if (id.empty()) continue;
            step.run(kNodesSheet, n.row, [&] {
                const std::string label = UCase(id);
                const bool overPin = !pins.empty() && LabelOverPins(p, n.x, n.y, label, pins);
                if (overPin) p.setFontTransparent(false);
                DrawPlanText(p, n.x, n.y, label, false);
                if (overPin) p.setFontTransparent(true);
            });
        }
    } else if (code == 3) {  // nodes
        if (!show.nodes && !quick) return;
        std::vector<IndexedNode> nodes;
        PlanIndex::of(g).nodesInBox(w.minX, w.minY, w.maxX, w.maxY, nodes);
        for (const IndexedNode& n : nodes) {
            // A row without an ID is no node; the rows below it still are.
            const CellView id = PlanCell(g, kNodesSheet, gColNodeId, n.row);
            if (id.empty()) continue;
            step.run(kNodesSheet, n.row, [&] {
                const CellView type = PlanCell(g, kNodesSheet, gColNodeType, n.row);
                double rotation = 0, coverAngle = 0;
                ParseAngleText(PlanCell(g, kNodesSheet, gColNodeRotation, n.row), rotation);
                ParseAngleText(PlanCell(g, kNodesSheet, gColNodeCoverAngle, n.row), coverAngle);
                const std::string coverType = UCase(PlanCell(g, kNodesSheet, gColNodeCoverType, n.row));
                // At the node's own position, as the pipes ending on it and
                // the selection marker are: far from the grid's origin a
                // single-precision copy would stand up to half a metre off.
                DrawNode(p, n.x, n.y, type, false, 0, 0, 0, rotation);
                DrawNodeCover(p, n.x, n.y, UCase(id), type, rotation, coverAngle, 0, 0, 0, coverType, false);
            });
        }
    } else if (code == 4) {  // trenches
        if (!show.trenches || quick) return;
        const double m = PipeMargin(p);
        std::vector<std::int32_t> rows;
        PlanIndex::of(g).pipesInBox(w.minX - m, w.minY - m, w.maxX + m, w.maxY + m, rows);
        for (std::int32_t r : rows) step.run(kPipesSheet, r, [&] { DrawTrenchRow(p, g, r); });
        p.setDrawStyle(0);
    } else if (code == 5) {  // background models
        if (quick || !gPlanModels) return;
        step.run([&] { gPlanModels->drawModels(p, w); });
    } else if (code == 6) {  // geotag pins
        if (quick || !show.geotags || !gRenderGeotagPins) return;
        step.run([&] { gRenderGeotagPins(p); });
    }
}
}  // namespace

bool RedrawBusy() { return gRedrawBusy; }

RedrawResult RedrawPlan(Canvas& p, Grid& g, const PlanWindow& w, const std::vector<std::int16_t>& order,
                        bool quick, const PlanLayerSwitches& show, PlanLayerCache* cache) {
    if (gRedrawBusy) return RedrawResult::Busy;
    if (std::fabs(w.maxX - w.minX) < std::fabs(w.minX) / kZoomLimitRatio ||
        std::fabs(w.maxY - w.minY) < std::fabs(w.minY) / kZoomLimitRatio) {
        ui().msgBox("Cannot zoom in this far.", vbOKOnly + vbExclamation, "");
        return RedrawResult::ZoomLimit;
    }
    BusyScope busy;
    BusyCursor hourglass;
    p.setDrawMode(vbCopyPen);
    RedrawSteps step(g);
    try {
        // A full redraw is also a check of the rows against the library: the
        // Type and Gradient cells of every Pipes row, and the Type, Cover Type,
        // CoverSlab and ReduceSlab cells of every node, in view or not.
        if (!quick && show.pipes)
            for (std::int32_t r = 1, n = g.dataRowCnt(kPipesSheet); r <= n; ++r) step.run(kPipesSheet, r, [&] { CheckPipeRowCells(g, r); });
        if (!quick && show.nodes)
            for (std::int32_t r = 1, n = g.dataRowCnt(kNodesSheet); r <= n; ++r) {
                if (PlanCell(g, kNodesSheet, gColNodeId, r).empty()) continue;
                for (std::int32_t col : {gColNodeType, gColNodeCoverType, gColNodeCoverSlab, gColNodeReduceSlab})
                    step.run(kNodesSheet, r, [&] { CheckNodeLibraryCells(g, col, r); });
            }

        // The layers drawn first, under every network layer, may come from the
        // cache when the view and what they show are unchanged.
        std::size_t k = order.size() > 0 ? order.size() - 1 : 0;
        std::size_t firstNetwork = k;
        std::uint64_t content = 0;
        if (!quick) {
            while (firstNetwork >= 1 && StaticLayer(order[firstNetwork])) {
                content = Mix(content, std::uint64_t(order[firstNetwork]) + 1);
                --firstNetwork;
            }
            content = Mix(content, gPlanModels ? gPlanModels->drawStamp() : 0);
            content = Mix(content, show.geotags && gGeotagPinsStamp ? gGeotagPinsStamp() : 0);
            content = Mix(content, std::uint64_t(std::int64_t(p.BackColor())));
        }
        const PlanLayerKey key{ViewWindowOf(p), p.pixelWidth(), p.pixelHeight(), content};
        const bool cacheable = cache && !quick && firstNetwork < k;
        std::size_t next = k;
        gSectionLineShown = false;  // the picture starts again
        if (cacheable && cache->restore(key)) {
            next = firstNetwork;
        } else {
            p.Cls();
            if (cacheable) {
                for (; next > firstNetwork; --next) DrawLayer(p, g, w, order[next], quick, show, step);
                cache->store(key);
            }
        }
        for (; next >= 1 && next < order.size(); --next) DrawLayer(p, g, w, order[next], quick, show, step);

        // Selected nodes.
        if (!quick && !gSelectedNodes.empty()) {
            std::int32_t index = 0;
            for (std::int32_t row : gSelectedNodes.rows(g)) {
                step.run(kNodesSheet, ++index, [&] {
                    const double x = LeadingNumber(PlanCell(g, kNodesSheet, gColNodeEasting, row));
                    const double y = LeadingNumber(PlanCell(g, kNodesSheet, gColNodeNorthing, row));
                    if (FNINBOX(w.minX, w.minY, w.maxX, w.maxY, x, y)) DrawSelectionMarker(p, x, y);
                });
            }
        }
    } catch (const RedrawAborted&) {
        // Ended from the error box: the picture keeps what was drawn, the pens
        // go back to their resting state and the worksheet shows the Nodes
        // sheet from its first cell.
        p.setDrawWidth(1);
        p.setDrawStyle(0);
        p.setFillStyle(1);
        p.setDrawMode(vbCopyPen);
        g.setActiveSheet(kNodesSheet);
        g.setActiveCell(1, 1);
        return RedrawResult::Aborted;
    }

    p.setDrawMode(vbNotXorPen);
    // The row marker, as the worksheet row marker draws it, so that the next
    // move of the marker removes exactly this circle.
    if (gFirstCornerX < kUnsetMarker && gFirstCornerY < kUnsetMarker) {
        const int width = p.DrawWidth();
        p.setDrawWidth(2);
        gRowMarkerRadius = std::fabs(p.ScaleHeight()) / 50;
        if (std::fabs(p.ScaleHeight()) > kMarkerMinScaleHeight) p.Circle(gFirstCornerX, gFirstCornerY, gRowMarkerRadius);
        p.setDrawWidth(width);
    }
    // The live section line.
    if (gSectionStartSet && gSectionEndSet) {
        gSectionHandleSize = std::fabs(p.ScaleHeight()) / 120;
        const SectionLine& s = gSectionLine;
        DrawSectionLine(p, s.startEast, s.startNorth, s.endEast, s.endNorth, 0, 0, gSectionHandleSize, true);
        gSectionLineShown = true;
        const Colour fill = p.FillColor();
        const int fillStyle = p.FillStyle();
        p.setFillStyle(0);
        p.setFillColor(kGreen);
        GdiCircle(&p, s.centreEast, s.centreNorth, gSectionHandleSize, true, -1);
        p.setFillColor(fill);
        p.setFillStyle(fillStyle);
    }
    gPlanScaleHeight = p.ScaleHeight();
    p.setDrawWidth(1);
    p.setDrawStyle(0);
    p.setFillStyle(1);
    p.setDrawMode(vbCopyPen);
    return RedrawResult::Drawn;
}

}  // namespace fluvanta
