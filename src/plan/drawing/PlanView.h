#pragma once
// The plan's view: the window of plan coordinates that the plan picture
// shows, how it is set to a window or zoomed about a point, and the state the
// redraw leaves for the other drawers.
//
// Units: plan units (Easting to the right, Northing up). The plan picture's
// user scale has the y axis upwards, so its ScaleHeight is negative; a view
// window is always given with min <= max on both axes.
#include "platform/canvas/Canvas.h"

namespace fluvanta {

// The last window set by ZoomToWindow or ZoomAboutPoint, min <= max.
inline double gZoomMinX = 0;
inline double gZoomMinY = 0;
inline double gZoomMaxX = 0;
inline double gZoomMaxY = 0;

// The plan picture's ScaleHeight (negative) at the end of the last redraw;
// markers drawn between redraws take their radius from it (|value| / 50).
inline double gPlanScaleHeight = 0;

// A window of plan coordinates.
struct PlanWindow {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    bool operator==(const PlanWindow&) const = default;
};

// The window the picture shows now: ScaleLeft .. ScaleLeft + ScaleWidth by
// ScaleTop + ScaleHeight .. ScaleTop.
PlanWindow ViewWindowOf(const Canvas& picture);

// Radius of the row marker, the shift marker and the selection circles:
// |gPlanScaleHeight| / 50.
double PlanMarkerRadius();

// Sets the picture's user scale so that the window with corners (x1, y1) and
// (x2, y2) fills it with a 10 per cent margin, aspect kept, y up. A side
// shorter than 0.001 is widened to 0.001; the corners may come in any order.
// A window still too small to be shown (two clicks on one point) leaves the
// view the picture had. Does not redraw.
void ZoomToWindow(Canvas& picture, double x1, double y1, double x2, double y2);

// Zooms the picture about (x, y): the visible width and height times
// `factor` (below 1 zooms in); 0 does nothing. `previousHeight` receives
// |ScaleHeight| before the zoom (untouched for factor 0). A view zoomed in
// too far to be shown stays as it was. Does not redraw.
void ZoomAboutPoint(Canvas& picture, double x, double y, double factor, double& previousHeight);

// The view a picture keeps when it has been resized to its present size from
// oldPixelWidth x oldPixelHeight pixels, over which it showed `before`. The
// centre of the view stays in the middle and a plan unit keeps its length on
// the screen, the same along both axes: a larger picture shows more of the
// plan, and a circle stays a circle, so arcs meet the nodes they join. A view
// that was not drawn square (a picture of a few pixels, or stretched before)
// is fitted whole into the new picture instead. Does not redraw.
void KeepViewOnResize(Canvas& picture, const PlanWindow& before, int oldPixelWidth, int oldPixelHeight);

// Puts the view state back to its start (tests).
void ResetPlanView();

}  // namespace fluvanta
