#pragma once
// Drawing one survey line segment by segment, on a plan picture (its user
// units are world units, y up) or, with no picture, on the printer page of
// a plan print (world units through the plot transform, cut to the print
// box).
//
// Each segment on its own: one wholly beyond an edge of the view is skipped;
// one under a pixel both ways is a dot at its middle; under two pixels a
// plain line; one on which a repeat of the line's pattern would be shorter
// than four pixels a solid line in the current pen; any other gets the
// line's pattern laid along it (DrawPatternSegment), repeat after repeat,
// a repeat that runs past the segment's end being finished on the next.
//
// Colours: while the plan is printed (gPrintingFeatures) light grey; while
// a model draws in its own colour (gUseModelColour) that colour, which wins.
#include <cstdint>

#include "ground/features/FeaturePoints.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta::ground {

// The visible area of a target in world units: a picture's scale extent,
// the print box on the printer.
struct ViewBox {
    double left = 0, bottom = 0, right = 0, top = 0;
    double width() const { return right - left; }
    double height() const { return top - bottom; }
};
ViewBox TargetViewBox(Canvas* target);

// The colour a survey line is drawn in (the printing grey, then the model
// colour).
Colour SurveyLineColour(Colour colour);

// The pattern unit length for a target: the world length that ten inches of
// it show, held between half and three times the pattern size when that is
// above 0. A view of no size gives no length of its own.
double PatternUnitLength(Canvas* target, double viewWidth, double viewHeight, double size);

// Lays the line pattern (graphic rows firstRow..lastRow of the feature
// graphics; 0, 0 for none: plain lines) along the segment, the pattern
// size going from width1 to width2, starting at the segment's visible part.
// carry: the length by which the last repeat of the segment before ran past
// its end (read and updated). gap: world units between repeats.
void DrawPatternSegment(Canvas* target, double x1, double y1, double x2, double y2, std::int32_t firstRow,
                        std::int32_t lastRow, float unit, float width1, float width2, Colour colour, double& carry,
                        double gap);

// The segment rules above for a run of segments, with the state they carry
// (pattern unit length and carry) from one to the next.
class SegmentPainter {
public:
    // raiseWidth: in the solid case on a picture, the pen is first widened
    // to the pattern size (the patterned curve drivers do that).
    SegmentPainter(Canvas* target, std::int32_t firstRow, std::int32_t lastRow, Colour colour, double gap,
                   bool raiseWidth, double firstSize);
    void segment(const FeaturePoint& a, const FeaturePoint& b);

private:
    Canvas* target_;
    std::int32_t firstRow_, lastRow_;
    Colour colour_;
    double gap_;
    bool raiseWidth_;
    ViewBox view_;
    float unit_;
    double carry_ = 0;
};

// Points 1..count as one line (fewer than 2: nothing). Errors: HandleError
// "drawPolyline"; overflows are passed over.
void drawPolyline(Canvas* target, const FeaturePoints& points, std::int32_t count, std::int32_t firstRow,
                  std::int32_t lastRow, Colour colour, double gap);

// A plain line in world units: on a picture in the colour; on the printer
// cut to the print box and drawn with the selected printer pen.
void SurveyLine(Canvas* target, double x1, double y1, double x2, double y2, Colour colour);

}  // namespace fluvanta::ground
