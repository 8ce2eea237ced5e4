#pragma once
// The line style rules of survey features, and the figures that are not
// plain strings: rectangles and squares (box elements) and circles.
//
// A definition's style name (its codeReference) is first looked up among
// the feature graphics by exact name (case aside): a graphic found is laid
// along the line as its pattern with a solid pen; any other name picks the
// pen's dash style:
//   SOLID, -SOLID 0 solid; DASH, -DASH 1 dashed; THIN, -THIN, DOT, -DOT
//   2 dotted; DOTDASH, -DOTDASH, DASHDOT, -DASHDOT 3 dash-dot; others solid.
// Widths of definitions and line modes are millimetres on paper or screen.
//
// A figure record (lineKind 1 rectangle on a side, 2 square on a diagonal,
// 3 circle) without a line definition (lineDefIndex -1, -2, -3) is drawn in
// the REC, SQR or C style of the features file, or in its point
// definition's colour and layer when it was made from a point code.
// A box runs from its record's point to the record's own join point; a
// record without one draws no box.
#include <cstdint>
#include <string_view>

#include "ground/features/FeatureDrawContext.h"

namespace fluvanta::ground {

// The pen style of a style name (compared without regard to case).
std::int16_t LineStyleFromName(std::string_view name);

// Millimetres to device pixels of the target: 56.693 twips a millimetre
// over the screen's (or the printer's) twips per pixel; 1 on a printer whose
// twips per pixel are not known.
double PixelsPerMillimetre(Canvas* target);

// The box elements (rectangles and squares) of records first..last (either
// order; a run of one draws only a rectangle or square). Each box runs from
// its record's point to the point it joins to; a record without a join
// draws no box. The target's
// DrawWidth is put back at the end; its DrawStyle and the printer pen stay
// as the last box set them.
void DrawBoxElements(const FeatureDrawContext& context, std::int32_t first, std::int32_t last);

// The circle of record i: diameter figureSize about its point, through its
// four quadrant points as one smooth curve, in its definition's (or
// definition 1's) style. On a rotated plot page its centre is turned with
// the other features. Errors: HandleError "Drawing Circle".
void DrawFeatureCircle(const FeatureDrawContext& context, std::int32_t i);

}  // namespace fluvanta::ground
