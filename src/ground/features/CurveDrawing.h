#pragma once
// Drawing one run of line records (a stretch of one feature string) as a
// line through the points its records name.
//
// Each record stands for one segment: from its point to its join point, or
// to the point of the record after it. The run is walked record by record;
// a figure ends where a join breaks or a vertex says EL, and is then
// completed (closed back to its start where CL asks), given the end
// construction its last record asks for (a rectangle from three points, a
// rectangle of a width on the last side, a square on the last side as its
// diagonal, offset points, or the width from an extra point), turned for a
// rotated plot page, given widths where its points have none, and drawn:
// straight, as one of the curves (1 tangent arcs, 2 arcs through three
// points, 3 spline), or as the full circle through its last three points
// (mode 4) - once, or twice when the line has a width, the second time as
// the line parallel to it (joined to it at both ends after WC).
//
// The point list is kept in FigureBuilder so that each step can be tested
// without drawing. Colour: the model's colour while gUseModelColour, else
// the definition's. Errors: HandleError "Drawing Curve Through Points".
#include <cstdint>
#include <vector>

#include "ground/features/FeatureDrawContext.h"
#include "ground/features/FeaturePoints.h"

namespace fluvanta::ground {

// The working state of one run (the procedure's locals).
struct CurveRun {
    const FeatureDrawContext& context;
    std::int32_t firstRecord, lastRecord;
    std::int32_t closeToRecord = 0;
    std::int16_t lineMode = 0;
    FeaturePoints points;     // 1..count
    std::vector<double> levels;
    std::int32_t count = 0;
    std::int16_t passCount = 2;
    double graphicAspect = 1;
    std::int16_t lineIdx = 0;
    Colour colour = 0;
    std::int16_t drawStyle = 0;
    double patternParameter = 0;
    std::int16_t patternSelector = 0;
    std::int32_t farRecord = 0;

    CurveRun(const FeatureDrawContext& c, std::int32_t first, std::int32_t last, std::int16_t mode,
             std::int32_t closeTo);

    // Point k of the list from model point p with record r's sizes.
    void writePoint(std::int32_t k, std::int32_t p, const LineFeatureRecord& r);
    // The segment k-1 -> k, written with r, divided into r.lengthDivisor units.
    void unitLength(std::int32_t k, const LineFeatureRecord& r);
    // Appends model point p with r (the point before takes r's sizes).
    void append(std::int32_t p, const LineFeatureRecord& r);

    // The steps of a record i (FigureBuilder runs them in order).
    void completeFigure(std::int32_t i);
    void arc(std::int32_t i);
    void construct(std::int32_t i);
    void appendOffsetPoints(const LineFeatureRecord& r);
    void rotateAndWiden(std::int32_t i);
    void startFigure(std::int32_t i);
    void addPoints(std::int32_t i);
    // Draws the figure (and empties the list).
    void draw(std::int32_t i);
    // The whole walk of the run.
    void walk();

    // The two records are on one feature line.
    static bool sameLine(const LineFeatureRecord& a, const LineFeatureRecord& b);
};

// The procedure: draws records firstRecord..lastRecord (either order) of the
// context in curve mode lineMode. closeToRecord: the record whose point
// closes a figure of a chain of curve runs (0: the run's first).
void DrawCurveThroughPoints(const FeatureDrawContext& context, std::int32_t firstRecord, std::int32_t lastRecord,
                            std::int16_t lineMode, std::int32_t closeToRecord);

}  // namespace fluvanta::ground
