#pragma once
// The clash map's tool buttons and what the map does with the pointer in
// each tool: the zoom window (two clicks, a rubber band between them), the
// clash picked under the pointer, every clash along a picked pipe, and the
// buttons that act at once (extents, clear all). Positions are plan units.
#include <string>

namespace fluvanta::reports {

class ClashReportWindow;

enum ClashMapTool : int {
    kMapToolNone = 0,  // "selectpt"
    kMapToolZoomIn = 1,
    kMapToolZoomReal = 2,
    kMapToolPan = 3,
    kMapToolSelectPipe = 4,
    kMapToolSelectNode = 5,
};

inline constexpr double kNoMapPoint = 1e38;

struct ClashMapTools {
    int mapTool = kMapToolNone;
    bool mapDragging = false;
    double mapFirstX = kNoMapPoint, mapFirstY = kNoMapPoint;
    double mapLastX = kNoMapPoint, mapLastY = kNoMapPoint;
    std::string statusText;

    // A toolbar button by key ("selectpt", "zoomextents", "zoomin",
    // "zoomreal", "pan", "selectPipe", "selectNode", "clearAll"): pressing a
    // tool releases the one before, pressing it again releases it.
    // "zoomextents" and "clearAll" act at once. The select tools do nothing
    // while the list is empty. True when the map's view or marks changed.
    bool ButtonClick(const std::string& key, ClashReportWindow& w);
    // The key of the pressed button ("selectpt" when no tool is active).
    std::string PressedKey() const;
    // Escape: no tool, no drag, no band.
    void Escape();

    // The rubber band of the zoom window (first corner to last), when one is
    // being drawn.
    bool HasBand() const { return mapTool == kMapToolZoomIn && mapDragging; }
    // The pointer moved to (x, y) with no button down.
    void PointerMoved(double x, double y);
    // A left click at (x, y), `reach` plan units being a few pixels. The
    // zoom window's first click starts the band, its second zooms to it
    // (10 per cent margin) and ends the tool; the clash tool toggles the
    // nearest clash and ends; the pipe tool selects every clash of the
    // nearest listed pipe within reach. True when the view or the
    // selection changed.
    bool Click(double x, double y, double reach, ClashReportWindow& w);
};

}  // namespace fluvanta::reports
