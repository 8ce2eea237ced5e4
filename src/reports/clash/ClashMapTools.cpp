#include "reports/clash/ClashMapTools.h"

#include <algorithm>
#include <cmath>

#include "reports/clash/ClashReportWindow.h"

namespace fluvanta::reports {

namespace {

// Distance from (x, y) to the segment a-b.
double SegmentDistance(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// The member's ends when they are known.
bool MemberEnds(const ClashRow& r, bool primary, double& ax, double& ay, double& bx, double& by) {
    const auto up = PairNumbers(r.cell(primary ? kClashPupCoords : kClashSupCoords));
    const auto dn = PairNumbers(r.cell(primary ? kClashPdnCoords : kClashSdnCoords));
    if (!up || !dn) return false;
    if (std::max({std::abs(up->first), std::abs(up->second), std::abs(dn->first), std::abs(dn->second)}) >= kNoMapPoint)
        return false;
    ax = up->first, ay = up->second, bx = dn->first, by = dn->second;
    return true;
}

std::string MemberKey(const ClashRow& r, bool primary) {
    const std::string& guid = primary ? r.primaryGuid : r.secondGuid;
    if (!guid.empty()) return guid;
    return r.cell(primary ? kClashPrimaryUp : kClashSecondUp) + "~" + r.cell(primary ? kClashPrimaryDown : kClashSecondDown);
}

int ToolOf(const std::string& key) {
    if (key == "zoomin") return kMapToolZoomIn;
    if (key == "zoomreal") return kMapToolZoomReal;
    if (key == "pan") return kMapToolPan;
    if (key == "selectPipe") return kMapToolSelectPipe;
    if (key == "selectNode") return kMapToolSelectNode;
    return kMapToolNone;
}

}  // namespace

std::string ClashMapTools::ToolTip(const std::string& key) {
    if (key == "zoomin") return "Click to draw zoom window.";
    if (key == "zoomreal") return "Click to zoom in/out.";
    if (key == "zoomextents") return "Click to zoom to drawing extents.";
    if (key == "pan") return "Click to pan drawing.";
    if (key == "selectPipe") return "Click to select clash intersections along a pipe.";
    if (key == "selectNode") return "Click to select/unselect a clash intersection.";
    if (key == "clearAll") return "Click to unselect all clash intersections.";
    return {};
}

void ClashMapTools::ClearToolButtons() {
    pressedKey.clear();
    mapDragging = false;
}

void ClashMapTools::Escape() {
    mapTool = kMapToolNone;
    ClearToolButtons();
    mapFirstX = mapFirstY = mapLastX = mapLastY = mapZoomLastY = kNoMapPoint;
}

bool ClashMapTools::ButtonClick(const std::string& key, ClashReportWindow& w) {
    const bool down = pressedKey == key;
    const bool hadHover = hoverRow != 0;
    const auto dropFocus = [&] { hoverRow = 0; };
    if (key == "selectpt") {
        if (!down) {
            ClearToolButtons();
            pressedKey = key;
        } else {
            pressedKey.clear();
        }
        mapTool = kMapToolNone;
        return false;
    }
    if (key == "zoomextents" || key == "clearAll") {
        ClearToolButtons();
        if (key == "zoomextents") w.ZoomMapExtents();
        else w.SelectAllClashes(false);
        dropFocus();
        mapTool = kMapToolNone;
        ButtonClick("selectpt", w);
        return true;
    }
    const int tool = ToolOf(key);
    if (tool == kMapToolNone) return false;
    if ((tool == kMapToolSelectPipe || tool == kMapToolSelectNode) && w.seriesLV.empty()) return false;
    if (tool != kMapToolSelectPipe) dropFocus();
    if (!down) {
        ClearToolButtons();
        pressedKey = key;
        mapTool = tool;
        if (tool == kMapToolSelectPipe) statusText = "Click to select clash intersections along a pipe.";
        if (tool == kMapToolSelectNode) statusText = "Click drawing to select clash intersection in list box.";
        return hadHover && hoverRow == 0;
    }
    pressedKey.clear();
    mapTool = kMapToolNone;
    if (tool == kMapToolSelectPipe || tool == kMapToolSelectNode) statusText.clear();
    // The zoom window and the select tools hand over to "selectpt"; realtime
    // zoom and pan leave no button down.
    if (tool == kMapToolZoomIn || tool == kMapToolSelectPipe || tool == kMapToolSelectNode) ButtonClick("selectpt", w);
    return hadHover && hoverRow == 0;
}

bool ClashMapTools::MouseDown(int button, double x, double y) {
    mapButton = button;
    if (button != kMapLeftButton || mapDragging) return false;
    if (mapTool == kMapToolZoomReal) {
        mapFirstX = mapLastX = x;
        mapFirstY = mapLastY = y;
        mapZoomLastY = y;
        mapDragging = true;
    } else if (mapTool == kMapToolPan) {
        mapFirstX = mapLastX = mapGrabX = x;
        mapFirstY = mapLastY = mapGrabY = y;
        mapDragging = true;
        mapMovesToSkip = 0;
    }
    return false;
}

bool ClashMapTools::MouseMove(int buttons, double x, double y, ClashReportWindow& w) {
    if (buttons == kMapNoButton && mapDragging && mapTool == kMapToolZoomIn) {
        mapLastX = x;
        mapLastY = y;
        return false;  // the band only
    }
    if (buttons == kMapLeftButton && mapDragging && (mapTool == kMapToolZoomReal || mapTool == kMapToolPan)) {
        bool changed = false;
        if (mapMovesToSkip > 0) {
            --mapMovesToSkip;
        } else {
            if (mapTool == kMapToolZoomReal) {
                const double factor = y > mapZoomLastY ? 0.9 : y < mapZoomLastY ? 1.1 : 0;
                if (factor > 0) w.ZoomMap(factor, (w.mapMinX + w.mapMaxX) / 2, (w.mapMinY + w.mapMaxY) / 2);
            } else {
                w.PanMap(-(x - mapGrabX), -(y - mapGrabY));
            }
            mapMovesToSkip = 2;
            changed = true;
        }
        mapZoomLastY = y;
        return changed;
    }
    if (buttons == kMapNoButton && mapTool == kMapToolSelectNode) {
        const int near = w.ClashNear(x, y, kNoMapPoint);
        if (near == 0 || near == hoverRow) return false;  // no usable point: the mark stays
        hoverRow = near;
        return true;
    }
    return false;
}

bool ClashMapTools::MouseUp(int button, double x, double y, ClashReportWindow& w) {
    if (button == kMapLeftButton && mapTool == kMapToolZoomIn) {
        if (!mapDragging) {
            mapFirstX = mapLastX = x;
            mapFirstY = mapLastY = y;
            mapDragging = true;
            return false;
        }
        mapDragging = false;
        double x1 = std::min(mapFirstX, x), x2 = std::max(mapFirstX, x);
        double y1 = std::min(mapFirstY, y), y2 = std::max(mapFirstY, y);
        // Each side at least 0.001, then a tenth added all round.
        if (x2 - x1 < 0.001) {
            const double c = (x1 + x2) / 2;
            x1 = c - 0.0005, x2 = c + 0.0005;
        }
        if (y2 - y1 < 0.001) {
            const double c = (y1 + y2) / 2;
            y1 = c - 0.0005, y2 = c + 0.0005;
        }
        const double mx = (x2 - x1) * 0.1, my = (y2 - y1) * 0.1;
        w.mapMinX = x1 - mx;
        w.mapMaxX = x2 + mx;
        w.mapMinY = y1 - my;
        w.mapMaxY = y2 + my;
        ButtonClick("zoomin", w);  // releases it; "selectpt" is pressed
        return true;
    }
    if (button == kMapLeftButton && mapTool == kMapToolPan && mapDragging) {
        mapDragging = false;
        return false;
    }
    if (button == kMapRightButton && (mapTool == kMapToolZoomReal || mapTool == kMapToolPan)) {
        mapDragging = false;
        ButtonClick(mapTool == kMapToolZoomReal ? "zoomreal" : "pan", w);
        return true;
    }
    return false;
}

bool ClashMapTools::Click(double x, double y, double reach, ClashReportWindow& w, bool* onePicked) {
    if (onePicked) *onePicked = false;
    if (mapButton != kMapLeftButton) return false;
    if (mapTool == kMapToolSelectNode) {
        bool changed = false;
        if (hoverRow > 0 && hoverRow <= static_cast<int>(w.seriesLV.size())) {
            w.selected.resize(w.seriesLV.size(), false);
            const auto k = static_cast<std::size_t>(hoverRow) - 1;
            w.selected[k] = !w.selected[k];
            if (onePicked) *onePicked = w.SelectedCount() == 1;
            changed = true;
        }
        ButtonClick("selectNode", w);  // one clash a time: the tool ends
        return changed;
    }
    if (mapTool == kMapToolSelectPipe) {
        // The listed member nearest the click, within reach; a model line is
        // not a pipe. A pipe without a GUID is known by its two nodes.
        const bool secondIsPipe = w.SecondMemberIsPipe();
        std::string best;
        double bestD = reach;
        for (const auto& r : w.seriesLV)
            for (bool primary : {true, false}) {
                if (!primary && !secondIsPipe) continue;
                double ax, ay, bx, by;
                if (!MemberEnds(r, primary, ax, ay, bx, by)) continue;
                const double d = SegmentDistance(x, y, ax, ay, bx, by);
                if (d < bestD || (best.empty() && d <= bestD)) {
                    bestD = d;
                    best = MemberKey(r, primary);
                }
            }
        if (best.empty()) return false;
        w.selected.resize(w.seriesLV.size(), false);
        for (std::size_t k = 0; k < w.seriesLV.size(); ++k) {
            const auto& r = w.seriesLV[k];
            if (MemberKey(r, true) == best || (secondIsPipe && MemberKey(r, false) == best))
                w.selected[k] = true;
        }
        if (onePicked) *onePicked = w.SelectedCount() == 1;
        return true;
    }
    return false;
}

}  // namespace fluvanta::reports
