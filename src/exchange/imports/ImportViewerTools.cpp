#include "exchange/imports/ImportViewerTools.h"

#include <algorithm>
#include <cmath>

#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"

namespace fluvanta {

void ImportViewerTools::SetViewTool(int mode) {
    if (mode == viewMode) return;
    // The old tool's band goes with it.
    if (viewMode >= 1 && viewMode <= 3) dragAnchorX = bandCornerX = kNoCorner;
    viewMode = mode;
    if (mode >= 1 && mode <= 3) dragAnchorX = bandCornerX = kNoCorner;
}

int ImportViewerTools::SetSelectTool(int mode) {
    if (mode == selectMode)
        mode = 0;
    else
        SetViewTool(0);
    selectMode = mode;
    if (mode == 3) polygon.clear();
    return mode;
}

bool ImportViewerTools::beginRange() {
    if (rangeBusy) return false;
    RangeValues v;
    if (!viewer_.pointExtents(v.minx, v.miny, v.minz, v.maxx, v.maxy, v.maxz)) {
        if (selectMode == 1) SetSelectTool(0);
        return false;
    }
    rangeBusy = true;
    range_ = v;
    rangeCorner1X = v.minx;
    rangeCorner1Y = v.miny;
    rangeCorner2X = v.maxx;
    rangeCorner2Y = v.maxy;
    return true;
}

void ImportViewerTools::UpdateRange() {
    rangeCorner1X = range_.minx;
    rangeCorner1Y = range_.miny;
    rangeCorner2X = range_.maxx;
    rangeCorner2Y = range_.maxy;
}

void ImportViewerTools::endRange(bool ok) {
    if (ok && rangeBusy) {
        viewer_.selectRange(range_.minx, range_.miny, range_.minz, range_.maxx, range_.maxy, range_.maxz);
        viewer_.ShowSelection();
    }
    rangeBusy = false;
    if (selectMode == 1) SetSelectTool(0);
}

ToolAction ImportViewerTools::mouseDown(int button, double x, double y) {
    ToolAction a;
    if (button != 1) return a;
    if (viewMode == 2 || viewMode == 3) {
        dragAnchorX = x;
        dragAnchorY = y;
    } else if (viewMode == 0 && selectMode == 1) {
        // A new box is dragged from here.
        rangeCorner1X = rangeCorner2X = x;
        rangeCorner1Y = rangeCorner2Y = y;
    }
    return a;
}

ToolAction ImportViewerTools::mouseMove(int buttons, double x, double y, const PreviewWindow& shown) {
    ToolAction a;
    if (buttons == 0) {
        if (viewMode == 0 && selectMode == 3 && !polygon.empty()) polygonCursor = {x, y};
        if (viewMode == 1 && dragAnchorX != kNoCorner) {
            bandCornerX = x;
            bandCornerY = y;
        }
        return a;
    }
    if (!(buttons & 1)) return a;
    if (viewMode == 2 && dragAnchorX != kNoCorner) {
        if (y == dragAnchorY) return a;
        // Up the picture zooms in, down zooms out.
        const double factor = y > dragAnchorY ? 0.9 : 1.1;
        const double cx = shown.left + shown.width / 2, cy = shown.top + shown.height / 2;
        a.redraw = ToolAction::Redraw::FitWindow;
        a.minX = cx - factor * shown.width / 2;
        a.maxX = cx + factor * shown.width / 2;
        a.minY = cy - factor * shown.height / 2;
        a.maxY = cy + factor * shown.height / 2;
        dragAnchorY = y;
    } else if (viewMode == 3 && dragAnchorX != kNoCorner) {
        // The grabbed point stays under the pointer.
        a.redraw = ToolAction::Redraw::SetWindow;
        a.window = shown;
        a.window.left -= x - dragAnchorX;
        a.window.top -= y - dragAnchorY;
    } else if (viewMode == 0 && selectMode == 1) {
        rangeCorner2X = x;
        rangeCorner2Y = y;
    }
    return a;
}

ToolAction ImportViewerTools::mouseUp(int button, double x, double y) {
    ToolAction a;
    if (button == 1) {
        if (viewMode == 1) {
            if (dragAnchorX == kNoCorner) {
                dragAnchorX = bandCornerX = x;
                dragAnchorY = bandCornerY = y;
            } else {
                a.redraw = ToolAction::Redraw::FitWindow;
                a.minX = dragAnchorX;
                a.minY = dragAnchorY;
                a.maxX = x;
                a.maxY = y;
                dragAnchorX = dragAnchorY = kNoCorner;
                SetViewTool(0);
                a.toolsChanged = true;
            }
            return a;
        }
        if (viewMode != 0) return a;
        if (selectMode == 0 || selectMode == 2) {
            const std::int32_t row = MarkRow(x, y, 0);
            if (row) a.activeRow = row;
            if (row && selectMode == 2) {
                viewer_.toggleNearest(x, y);
                viewer_.ShowSelection();
                a.selectionChanged = true;
                a.redraw = ToolAction::Redraw::KeepView;
            }
        } else if (selectMode == 1) {
            range_.minx = std::min(rangeCorner1X, rangeCorner2X);
            range_.maxx = std::max(rangeCorner1X, rangeCorner2X);
            range_.miny = std::min(rangeCorner1Y, rangeCorner2Y);
            range_.maxy = std::max(rangeCorner1Y, rangeCorner2Y);
            a.rangeValuesChanged = true;
        } else if (selectMode == 3) {
            polygon.push_back({x, y});
            polygonCursor = {x, y};
        }
        return a;
    }
    if (button == 2) {
        if (viewMode == 0 && selectMode == 3) {
            SetSelectTool(3);  // the current tool: off
            std::vector<double> xs, ys;
            for (const ViewerPoint& p : polygon) {
                xs.push_back(p.x);
                ys.push_back(p.y);
            }
            viewer_.selectInPolygon(xs, ys);
            viewer_.ShowSelection();
            polygon.clear();
            a.selectionChanged = true;
            a.toolsChanged = true;
            a.redraw = ToolAction::Redraw::KeepView;
        } else if (viewMode == 2 || viewMode == 3) {
            SetViewTool(0);
            a.toolsChanged = true;
        }
    }
    return a;
}

std::string ImportViewerTools::pointerText(double x, double y) {
    return "X: " + Format(x, gNumberFormat) + "  Y:" + Format(y, gNumberFormat) + "    ";
}

std::int32_t ImportViewerTools::MarkRow(double x, double y, std::int32_t row) {
    std::int32_t xc = 0, yc = 0;
    if (!viewer_.findCoordColumns(xc, yc)) return 0;
    if (row == 0) row = viewer_.nearestRow(x, y);
    if (row == 0) return 0;
    if (viewer_.rowPoint(row)) markedRow = row;
    return row;
}

void ImportViewerTools::previewDrawn(const PreviewWindow& shown) {
    previewHeight = static_cast<float>(std::fabs(shown.height));
    markedRow = 0;
}

PreviewOverlay ImportViewerTools::overlay() const {
    PreviewOverlay o;
    if (viewMode == 1 && dragAnchorX != kNoCorner && bandCornerX != kNoCorner &&
        (bandCornerX != dragAnchorX || bandCornerY != dragAnchorY))
        o.band = OverlayRect{dragAnchorX, dragAnchorY, bandCornerX, bandCornerY};
    if (viewMode == 0 && selectMode == 1 && rangeBusy)
        o.rangeBox = OverlayRect{rangeCorner1X, rangeCorner1Y, rangeCorner2X, rangeCorner2Y};
    if (selectMode == 3 && !polygon.empty()) {
        o.polygon = polygon;
        if (viewMode == 0) o.rubberEnd = polygonCursor;
    }
    if (markedRow > 0 && previewHeight > 0)
        if (const auto p = viewer_.rowPoint(markedRow)) {
            o.marker = *p;
            o.markerRadius = previewHeight / 50.0;
        }
    return o;
}

}  // namespace fluvanta
