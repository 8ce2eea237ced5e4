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

// The member's pipe key (up "~" down node) when its ends are known.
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

}  // namespace

std::string ClashMapTools::PressedKey() const {
    switch (mapTool) {
        case kMapToolZoomIn: return "zoomin";
        case kMapToolZoomReal: return "zoomreal";
        case kMapToolPan: return "pan";
        case kMapToolSelectPipe: return "selectPipe";
        case kMapToolSelectNode: return "selectNode";
        default: return "selectpt";
    }
}

void ClashMapTools::Escape() {
    mapTool = kMapToolNone;
    mapDragging = false;
    mapFirstX = mapFirstY = mapLastX = mapLastY = kNoMapPoint;
    statusText.clear();
}

bool ClashMapTools::ButtonClick(const std::string& key, ClashReportWindow& w) {
    if (key == "zoomextents") {
        Escape();
        w.ZoomMapExtents();
        return true;
    }
    if (key == "clearAll") {
        Escape();
        w.SelectAllClashes(false);
        return true;
    }
    int tool = kMapToolNone;
    if (key == "zoomin") tool = kMapToolZoomIn;
    else if (key == "zoomreal") tool = kMapToolZoomReal;
    else if (key == "pan") tool = kMapToolPan;
    else if (key == "selectPipe") tool = kMapToolSelectPipe;
    else if (key == "selectNode") tool = kMapToolSelectNode;
    else if (key != "selectpt") return false;
    if ((tool == kMapToolSelectPipe || tool == kMapToolSelectNode) && w.seriesLV.empty()) return false;
    const bool release = tool != kMapToolNone && tool == mapTool;
    Escape();
    if (release) return false;
    mapTool = tool;
    if (tool == kMapToolSelectPipe) statusText = "Click to select clash intersections along a pipe.";
    else if (tool == kMapToolSelectNode) statusText = "Click drawing to select clash intersection in list box.";
    return false;
}

void ClashMapTools::PointerMoved(double x, double y) {
    if (!HasBand()) return;
    mapLastX = x;
    mapLastY = y;
}

bool ClashMapTools::Click(double x, double y, double reach, ClashReportWindow& w) {
    switch (mapTool) {
        case kMapToolZoomIn: {
            if (!mapDragging) {
                mapFirstX = mapLastX = x;
                mapFirstY = mapLastY = y;
                mapDragging = true;
                return false;
            }
            const double x1 = std::min(mapFirstX, x), x2 = std::max(mapFirstX, x);
            const double y1 = std::min(mapFirstY, y), y2 = std::max(mapFirstY, y);
            Escape();
            if (!(x2 > x1) && !(y2 > y1)) return false;  // one point: no window
            const double mx = (x2 - x1) * 0.1, my = (y2 - y1) * 0.1;
            w.mapMinX = x1 - mx;
            w.mapMaxX = x2 + mx;
            w.mapMinY = y1 - my;
            w.mapMaxY = y2 + my;
            return true;
        }
        case kMapToolSelectNode: {
            const int row = w.ClashNear(x, y, kNoMapPoint);
            Escape();
            if (row < 1) return false;
            w.selected.resize(w.seriesLV.size(), false);
            w.selected[static_cast<std::size_t>(row) - 1] = !w.selected[static_cast<std::size_t>(row) - 1];
            return true;
        }
        case kMapToolSelectPipe: {
            // The listed member nearest the click, within reach.
            std::string best;
            double bestD = reach;
            for (const auto& r : w.seriesLV)
                for (bool primary : {true, false}) {
                    if (!primary && r.secondGuid.empty()) continue;  // a model line is not a pipe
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
                if (MemberKey(r, true) == best || (!r.secondGuid.empty() && MemberKey(r, false) == best))
                    w.selected[k] = true;
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace fluvanta::reports
