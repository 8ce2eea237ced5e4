#pragma once
// The node import viewer's tools on its small plan: the view tools (zoom
// window, zoom real time, pan), the selection tools (Range, Manual, Polygon),
// the mouse on the plan, the marker circle of the row the user is on, and
// the pointer position text.
//
// Positions are in the preview's world units (plan units, y upwards). The
// window draws the points itself (ImportPreview) and the figures of the
// tools (zoom band, range box, polygon and its rubber line, marker circle)
// on a layer above them, from overlay(): drawing a figure again never
// leaves a trace, and a redraw of the points keeps the band, the box and
// the polygon as they were.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exchange/imports/ImportViewer.h"

namespace fluvanta {

inline constexpr double kNoCorner = 1e38;

// The world window the preview shows: its user scale (height negative, y
// upwards).
struct PreviewWindow {
    double left = 0, top = 0, width = 0, height = 0;
};

// Values of the range dialog ("Select Range").
struct RangeValues {
    double minx = 0, miny = 0, minz = 0, maxx = 0, maxy = 0, maxz = 0;
};

struct OverlayRect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// What the window draws above the points.
struct PreviewOverlay {
    std::optional<OverlayRect> band;      // the zoom window being dragged
    std::optional<OverlayRect> rangeBox;  // the range box while the Range tool is on
    std::vector<ViewerPoint> polygon;     // vertices so far; edges between them
    std::optional<ViewerPoint> rubberEnd; // the line from the last vertex to the pointer
    std::optional<ViewerPoint> marker;    // centre of the marker circle
    double markerRadius = 0;
};

// What a mouse event asks of the window after the tools have acted.
struct ToolAction {
    enum class Redraw { None, KeepView, FitWindow, SetWindow };
    Redraw redraw = Redraw::None;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // FitWindow
    PreviewWindow window;                           // SetWindow (pan)
    std::int32_t activeRow = 0;       // make this the active row of the grid
    bool selectionChanged = false;    // repaint the rows (ShowSelection done)
    bool rangeValuesChanged = false;  // show range() in the range dialog
    bool toolsChanged = false;        // the tool buttons and ticks
};

class ImportViewerTools {
public:
    explicit ImportViewerTools(ImportViewer& viewer) : viewer_(viewer) {}

    // 0 none (pointer), 1 zoom window, 2 zoom real time, 3 pan.
    int viewMode = 0;
    // 0 none, 1 Range, 2 Manual, 3 Polygon.
    int selectMode = 0;
    double dragAnchorX = kNoCorner, dragAnchorY = kNoCorner;
    double bandCornerX = kNoCorner, bandCornerY = kNoCorner;
    double rangeCorner1X = 0, rangeCorner1Y = 0, rangeCorner2X = 0, rangeCorner2Y = 0;
    std::vector<ViewerPoint> polygon;
    ViewerPoint polygonCursor;
    std::int32_t markedRow = 0;
    float previewHeight = 0;
    bool rangeBusy = false;

    // Switches the view tool (choosing the current one changes nothing).
    void SetViewTool(int mode);
    // Switches the selection tool; choosing the current one switches it off.
    // Returns the tool now in force. Turning Range on does not start the
    // range selection: the window calls beginRange() (it owns the dialog).
    int SetSelectTool(int mode);

    // ---- the Range selection -------------------------------------------
    // Starts it: false (and the Range tool off) when another one is under
    // way or no row has a point. Otherwise the dialog's values are the
    // points' extents (levels of a "Level" / "Cover Level" column; 1e38 and
    // -1e38 without one) and the box is drawn round them.
    bool beginRange();
    RangeValues& range() { return range_; }
    // The dialog changed an x or y value: the box follows it.
    void UpdateRange();
    // The dialog closed: with ok the rows inside the values are selected.
    // The Range tool goes off.
    void endRange(bool ok);

    // ---- the mouse (button 1 left, 2 right) -----------------------------
    ToolAction mouseDown(int button, double x, double y);
    ToolAction mouseMove(int buttons, double x, double y, const PreviewWindow& shown);
    ToolAction mouseUp(int button, double x, double y);
    // "X: <x>  Y:<y>    " in the number format.
    static std::string pointerText(double x, double y);

    // The marker circle: row 0 takes the row nearest (x, y). Returns the row
    // marked (0 for none).
    std::int32_t MarkRow(double x, double y, std::int32_t row);
    // The grid's cursor moved to `row`.
    void gridRowEntered(std::int32_t row) { MarkRow(0, 0, row); }

    // After every redraw of the points: the marker circle is gone.
    void previewDrawn(const PreviewWindow& shown);
    PreviewOverlay overlay() const;

private:
    ImportViewer& viewer_;
    RangeValues range_;
};

}  // namespace fluvanta
