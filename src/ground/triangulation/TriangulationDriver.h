#pragma once
// The triangulation driver: turns points held in flat tables into a triangle
// network (vertex and neighbour tables, a contour flag and a layer per
// triangle, the triangle count) in fixed steps:
//   1. the convex hull and the triangles, in-house (ConvexHull.h,
//      IncrementalTriangulation.h), or the outside triangulator
//      (ExternalTriangulator.h: every triangle layer 1, flag -1);
//   2. optionally the break lines (BreakLines.h);
//   3. the contour boundaries (ContourBoundaries.h), or the longest-side
//      limit alone (a triangle with a side longer than it gets flag 0).
// Each step runs as repeated calls; between calls the driver reports the
// step's percentage and honours a Cancel. Tables: ModelArrays.h conventions.
//
// Result: true when the network was built (and no step was left after an
// error). False:
//  - fewer than three points, or all at one place: silently, count 0;
//  - the hull or the outside triangulator gives no network with an area
//    (fewer than three points with levels, or all on one line): the message
//    "Couldn't triangulate these points" with the reason (unless
//    gLogSectionErrors), count 0;
//  - the in-house insertion failed: count 0, no message;
//  - Cancel: at once; the tables keep what was built, the count is not reset
//    (a boundary step stopped part way leaves no edge mark on a vertex);
//  - a step's error answered with leave: the later steps see the abort flag.
// The message argument comes back empty.
#include <cstdint>
#include <string>
#include <vector>

#include "ground/triangulation/BreakLines.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta {
class ProgressScope;
}

namespace fluvanta::ground {

// What the driver needs of a progress display.
class TriangulationProgress {
public:
    virtual ~TriangulationProgress() = default;
    virtual void setStatus(bool status) = 0;  // set false at the start of a run
    virtual bool cancelRequested() = 0;       // read after every call of a step
    virtual void setPercentage(int percent) = 0;  // written when the step's percentage changed
    virtual void beginStep() = 0;  // before the triangles, break line and boundary steps
    virtual void endStep() = 0;    // after each of them
};

// Where the driver shows the step it is on.
class StepTextSink {
public:
    virtual ~StepTextSink() = default;
    virtual void showStepText(const std::string& text) = 0;
};

// The program's progress display as both: the step text becomes its text,
// its Cancel the cancel request.
class ProgressScopeTriangulation : public TriangulationProgress, public StepTextSink {
public:
    explicit ProgressScopeTriangulation(ProgressScope& scope) : scope_(scope) {}
    void setStatus(bool status) override { status_ = status; }
    bool cancelRequested() override;
    void setPercentage(int percent) override;
    void beginStep() override {}
    void endStep() override {}
    void showStepText(const std::string& text) override;
    bool status() const { return status_; }

private:
    ProgressScope& scope_;
    std::string text_;
    int percent_ = 0;
    bool status_ = false;
};

bool Triangulate(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                 std::int32_t n, LineRecords& records, std::int32_t recordCount, TriTable& tri, TriTable& adj,
                 FlagTable& flags, FlagTable& layers, std::int32_t& triangleCount, double longestSide, bool draw,
                 bool applyBreakLines, bool applyBoundaries, bool setPictureScale, Colour edgeColour,
                 Colour fillColour, std::string& message, TriangulationProgress* progress, StepTextSink* stepText,
                 bool inHouse);

}  // namespace fluvanta::ground
