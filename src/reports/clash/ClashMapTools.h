#pragma once
// The clash map's tool buttons and what the map does with the mouse in each
// tool. A pressed button is down until it is clicked again or another tool
// is pressed; "zoomextents" and "clearAll" act at once. With no tool the map
// only shows. Positions are plan units, y up.
//  - zoom window: a click places the first corner, a rubber band follows the
//    pointer, a second click zooms to the window (each side at least 0.001,
//    a tenth added all round) and ends the tool;
//  - realtime zoom: a left drag zooms by 0.9 (pointer up) or 1.1 (down) about
//    the view's middle, one move in three; a right release ends the tool;
//  - pan: a left drag keeps the grabbed point under the pointer, one move in
//    three; a right release ends the tool;
//  - select clash: the clash nearest the pointer (however far) carries the
//    focus mark; a click toggles it and ends the tool;
//  - select pipe: a click selects every clash of the listed pipe nearest it.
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

// Mouse buttons as the map's events give them.
enum ClashMapButton : int { kMapNoButton = 0, kMapLeftButton = 1, kMapRightButton = 2 };

struct ClashMapTools {
    int mapTool = kMapToolNone;
    bool mapDragging = false;
    int mapButton = kMapNoButton;        // the button of the last press
    std::string pressedKey;              // the button down; "" none
    double mapFirstX = kNoMapPoint, mapFirstY = kNoMapPoint;
    double mapLastX = kNoMapPoint, mapLastY = kNoMapPoint;
    double mapZoomLastY = kNoMapPoint;
    double mapGrabX = kNoMapPoint, mapGrabY = kNoMapPoint;
    int mapMovesToSkip = 0;
    int hoverRow = 0;                    // the clash under the focus mark; 0 none
    std::string statusText;

    // The tooltip of a button ("" for "selectpt").
    static std::string ToolTip(const std::string& key);
    // A toolbar button by key ("selectpt", "zoomextents", "zoomin",
    // "zoomreal", "pan", "selectPipe", "selectNode", "clearAll"). True when
    // the map's view or marks changed.
    bool ButtonClick(const std::string& key, ClashReportWindow& w);
    // The key of the pressed button; "" when none is down.
    std::string PressedKey() const { return pressedKey; }
    // Releases every button and ends a drag.
    void ClearToolButtons();
    // Escape: no tool, no button down, no drag, no band.
    void Escape();

    // The rubber band of the zoom window (first corner to last), when one is
    // being drawn.
    bool HasBand() const { return mapTool == kMapToolZoomIn && mapDragging; }

    // The map's mouse events at (x, y). Each answers true when the view, the
    // marks or the selection changed (the map is to be drawn again).
    bool MouseDown(int button, double x, double y);
    // `buttons`: kMapLeftButton while the left button is held, else the
    // buttons held (kMapNoButton none).
    bool MouseMove(int buttons, double x, double y, ClashReportWindow& w);
    bool MouseUp(int button, double x, double y, ClashReportWindow& w);
    // A click (press and release of one button without a drag), after its
    // MouseUp. `reach` is a few pixels in plan units (the pipe tool's pick).
    // `onePicked` is set when the select-clash tool leaves exactly one clash
    // selected (its page is to be shown).
    bool Click(double x, double y, double reach, ClashReportWindow& w, bool* onePicked = nullptr);

    // The old name of a pointer move with no button (the band follows it).
    void PointerMoved(double x, double y) {
        if (HasBand()) mapLastX = x, mapLastY = y;
    }
};

}  // namespace fluvanta::reports
