#pragma once
// The text tables and small graphics of a pipe page, drawn from their rows
// into their page boxes: the chamber tables, the pipe data table, the
// legend with the plot scale, the 10 m invert levels, the junction
// connections table and graphic, and the flow arrow.
//
// Each takes the box the page composer gives it; a measure pass (draw
// false) only writes the edges its size decides, the draw pass writes the
// text and the outline. Page units (twips, y down); fonts are the Report
// text style scaled by `zoomY` (1 on paper).
#include <string>
#include <vector>

#include "reports/framework/PageTables.h"

namespace fluvanta {
class Canvas;
class SingleJunctionSegment;
struct JunctionDetails;
}  // namespace fluvanta

namespace fluvanta::reports {

struct PipeDataTable;

// A chamber table: the upper one hangs from the box's top (bottom = top +
// H x (rows + 0.5)), the lower one stands on its bottom; right = left + the
// widest row with eight blanks + 2 X. Draw: the first row bold, the outline.
void DrawChamberTable(Canvas& target, const PipeDataTable& table, bool isUpper, bool draw, PageBox& area,
                      double zoomY);

// The pipe data table, centred on `centreY`: right = left + widest row with
// eight blanks + 2 X, top = centreY - H x (rows + 0.5) / 2, bottom = top +
// H x (rows + 1). Draw: the rows, the outline and, for a radius not drawn
// to scale, the note at the top left. Nothing for a table without rows.
void DrawPipeDataTableBox(Canvas& target, const PipeDataTable& table, double centreY, bool draw,
                          bool radiusNotToScale, PageBox& area, double zoomY);

// The legend ending at the box's right edge: "Legend", the trench swatch
// (hatched "/" for a straight pipe, horizontal lines for a curved one) and
// the plot scale text; sets left, midX and bottom.
void DrawLegendAndPlotScale(Canvas& target, const std::string& plotScaleText, bool curved, bool toPrinter,
                            PageBox& area, double zoomY);

// The 10 m invert levels block ending at the box's right edge, from its
// rows (title first); sets left and bottom.
void DrawInvertLevels10m(Canvas& target, const PipeDataTable& rows, bool draw, PageBox& area, double zoomY);

// The connections table: its heading (sizes the box from its right edge and
// sets bottom to the first row's top), one row per junction pipe (the
// bottom moves down a line), and its outline.
void DrawConnectionsHeader(Canvas& target, PageBox& area, double zoomY);
void DrawConnectionRow(Canvas& target, const JunctionDetails& junction, PageBox& area);
void DrawConnectionsFrame(Canvas& target, const PageBox& area);

// The junction connections graphic: the pipe as a line between two
// chambers, a dot and leader per junction pipe (name and distance above,
// invert, size and angle below) and "(not to scale) ". Measure: left =
// right - 1.5 x the caption's width. Nothing without a pipe definition.
void DrawJunctionConnections(Canvas& target, bool hasPipe, const std::vector<SingleJunctionSegment>& junctions,
                             bool draw, bool toPrinter, PageBox& area, double zoomY);

// The "flow" arrow at 0.9 of the plan box's width, from the upper chamber's
// level down a tenth of the box's height.
void DrawFlowArrow(Canvas& target, const PageBox& plan, bool toPrinter, double zoomY);

}  // namespace fluvanta::reports
