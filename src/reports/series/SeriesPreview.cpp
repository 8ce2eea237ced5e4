#include "reports/series/SeriesPreview.h"

#include <cmath>
#include <numbers>

#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "common/display/PlanDisplayState.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "reports/series/PipeSeriesList.h"

namespace fluvanta::reports {

namespace {

constexpr double kPiSeriesPreview = std::numbers::pi;

// A bearing (clockwise from north) as a drawing angle (counter-clockwise
// from east), 0..2 pi.
double DrawingAngle(double bearing) {
    double a = kPiSeriesPreview / 2 - bearing;
    if (a < 0) a += 2 * kPiSeriesPreview;
    return a;
}

// The pipe as drawn: its ends moved by the horizontal offsets, then a line
// or the arc of its radius in `colour` at the canvas's pen.
void DrawPipeShape(Canvas& box, const Grid& grid, const SeriesItem& item, Colour colour) {
    PipeValues v;
    GetPipeValuesByGuid(grid, item.key, v);
    const double downOffset = v.row >= 1 ? v.downOffset : 0;
    const double upOffset = v.row >= 1 ? v.upOffset : 0;
    double dE = 0, dN = 0, uE = 0, uN = 0;
    OffsetLineEnds(item.downEast, item.downNorth, downOffset, item.upEast, item.upNorth, upOffset, dE, dN, uE, uN);
    if (item.radius == 0) {
        box.Line(dE, dN, uE, uN, colour);
        return;
    }
    double arcLength = 0, upBearing = 0, downBearing = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
    // A radius too small for the chord has no arc: nothing is drawn.
    if (!PipeEndAtWall(uE, uN, dE, dN, item.radius, arcLength, upBearing, downBearing, cx, cy, chord, sweep)) return;
    double start = DrawingAngle(upBearing), end = DrawingAngle(downBearing);
    if (item.radius > 0) std::swap(start, end);
    box.Circle(cx, cy, std::abs(item.radius), colour, start, end);
}

void DrawNodeMarker(Canvas& box, double x, double y, int halfSize, Colour colour) {
    box.setFillColor(colour);
    if (halfSize > 0)
        box.Line(x - halfSize, y - halfSize, x + halfSize, y + halfSize, colour, LineKind::FilledBox);
    else
        box.Circle(x, y, 1, colour);
}

}  // namespace

int NodeMarkerSize(const Grid& grid, std::string_view nodeId) {
    double invert = 0;
    std::string type;
    GetNodeInvertAndType(nodeId, grid, invert, type);
    if (type.empty()) return 0;
    const double width = GetManholeWidth(type);
    if (width == 0) return 0;
    if (width < 2) return 1;
    if (width < 4) return 2;
    return 3;
}

void DrawSeriesPreview(Canvas& box, const Grid& grid, const PipeSeriesList& list, bool displayText) {
    const std::string fontName = box.FontName();
    const double fontSize = box.FontSize();
    box.Cls();
    box.setDrawMode(vbCopyPen);
    const int fillStyle = box.FillStyle();
    const Colour fillColour = box.FillColor();
    for (const SeriesItem& item : list.items()) {
        const Colour upColour = kPreviewNodeColour;
        const Colour downColour = item.topist == "T" ? kPreviewHeadNodeColour : kPreviewNodeColour;
        const int downSize = NodeMarkerSize(grid, item.downId);
        const int upSize = NodeMarkerSize(grid, item.upId);
        box.setDrawWidth(2);
        box.setFillStyle(0);
        DrawNodeMarker(box, item.downEast, item.downNorth, downSize, downColour);
        DrawNodeMarker(box, item.upEast, item.upNorth, upSize, upColour);
        box.setDrawWidth(1);
        box.setFillColor(fillColour);
        box.setFillStyle(fillStyle);
        DrawPipeShape(box, grid, item, kPreviewPipeColour);
        if (displayText) {
            box.setFontName(gPlanFontName);
            box.setFontSize(std::min(gTextHeightPoints, 6.0));
            box.setCurrentX(item.downEast + gTextOffsetX);
            box.setCurrentY(item.downNorth + gTextOffsetY);
            box.Print(item.downId);
            box.setCurrentX(item.upEast + gTextOffsetX);
            box.setCurrentY(item.upNorth + gTextOffsetY);
            box.Print(item.upId);
        }
    }
    box.setDrawWidth(1);
    box.setFillColor(fillColour);
    box.setFillStyle(fillStyle);
    box.setFontName(fontName);
    box.setFontSize(fontSize);
}

void DrawSelectedPipe(Canvas& box, const Grid& grid, const SeriesItem& item) {
    box.setDrawMode(vbCopyPen);
    box.setDrawWidth(3);
    DrawPipeShape(box, grid, item, kPreviewSelectedColour);
    box.setDrawWidth(1);
}

void DrawSelectedPipes(Canvas& box, const Grid& grid, const PipeSeriesList& list) {
    for (const SeriesItem& item : list.items())
        if (item.selected) DrawSelectedPipe(box, grid, item);
}

void RedrawSeriesPreview(Canvas& box, const Grid& grid, const PipeSeriesList& list, bool displayText) {
    DrawSeriesPreview(box, grid, list, displayText);
    DrawSelectedPipes(box, grid, list);
}

void ToggleHoverPipe(Canvas& box, const Grid& grid, const SeriesItem& item) {
    const int mode = box.DrawMode(), fillStyle = box.FillStyle();
    const Colour fillColour = box.FillColor();
    box.setDrawMode(vbInvert);
    box.setDrawWidth(5);
    DrawPipeShape(box, grid, item, kPreviewPipeColour);
    box.setDrawMode(mode);
    box.setFillStyle(fillStyle);
    box.setFillColor(fillColour);
    box.setDrawWidth(1);
}

void ToggleHoverNode(Canvas& box, std::string_view nodeText) {
    const auto parts = Split(nodeText, ":");
    if (parts.size() < 3) return;
    const int mode = box.DrawMode(), fillStyle = box.FillStyle(), width = box.DrawWidth();
    const Colour fillColour = box.FillColor();
    box.setDrawMode(vbInvert);
    box.setDrawWidth(6);
    box.setFillStyle(0);
    box.Circle(LeadingNumber(parts[1]), LeadingNumber(parts[2]), 1, kPreviewPipeColour);
    box.setDrawMode(mode);
    box.setFillStyle(fillStyle);
    box.setFillColor(fillColour);
    box.setDrawWidth(width);
}

}  // namespace fluvanta::reports
