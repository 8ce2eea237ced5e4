#pragma once
// The drawing of the pipe series builder's preview: every listed pipe with
// its node markers (and the node IDs when "Display Text" is ticked), the
// picked pipes over them, and the highlights of the pick tools, on any
// canvas whose user scale the caller has set (world units, y up).
//
// Pipe ends are moved sideways by the pipe's horizontal offsets read from
// the Pipes sheet by GUID; curved pipes are drawn as their arc. The
// highlights are drawn with the inverting pen, so drawing one twice leaves
// the picture as it was.
#include <string>
#include <string_view>

#include "platform/canvas/Colour.h"

namespace fluvanta {
class Canvas;
class Grid;
}  // namespace fluvanta

namespace fluvanta::reports {

class PipeSeriesList;
struct SeriesItem;

inline constexpr Colour kPreviewPipeColour = RGB(125, 125, 125);
inline constexpr Colour kPreviewHeadNodeColour = RGB(189, 183, 107);
inline constexpr Colour kPreviewNodeColour = RGB(0, 255, 0);
inline constexpr Colour kPreviewSelectedColour = RGB(255, 0, 255);

// Half the side of a node's square marker from the width of its chamber's
// definition: 0 (a circle of radius 1) when the node has no Type or the
// width is 0, 1 below 2, 2 below 4, else 3.
int NodeMarkerSize(const Grid& grid, std::string_view nodeId);

// Clears the canvas and draws every listed pipe with its node markers; with
// `displayText` the node IDs in the plan's font at no more than 6 points.
// The pen, fill and font state are put back afterwards.
void DrawSeriesPreview(Canvas& box, const Grid& grid, const PipeSeriesList& list, bool displayText);
// One item's pipe in the picked style (magenta, width 3).
void DrawSelectedPipe(Canvas& box, const Grid& grid, const SeriesItem& item);
// Every picked item's pipe, in list order.
void DrawSelectedPipes(Canvas& box, const Grid& grid, const PipeSeriesList& list);
// Both of the above: the preview's redraw.
void RedrawSeriesPreview(Canvas& box, const Grid& grid, const PipeSeriesList& list, bool displayText);

// The pick-pipe tool's highlight of one item (inverting pen, width 5).
void ToggleHoverPipe(Canvas& box, const Grid& grid, const SeriesItem& item);
// The pick-node tool's highlight of "ID:easting:northing": a filled circle
// of radius 1 (inverting pen, width 6). Nothing for an empty text.
void ToggleHoverNode(Canvas& box, std::string_view nodeText);

}  // namespace fluvanta::reports
