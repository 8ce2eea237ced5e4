#pragma once
// The working state of one triangulation run, kept at module level so that
// the step procedures the driver calls again and again (break lines, contour
// boundaries) carry their work from one call to the next. The driver
// (TriangulationDriver.h) sets it up at the start of every run; one run at a
// time.
#include <cstdint>
#include <string>
#include <vector>

#include "ground/models/ModelArrays.h"
#include "ground/triangulation/ConvexHull.h"
#include "ground/triangulation/IncrementalTriangulation.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta::ground {

struct TriangulationRunState {
    std::int32_t pointCount = 0;
    bool draw = false;
    Colour edgeColour = 0;
    Colour fillColour = 0;
    HullList hull;
    std::int32_t hullCount = 0;
    std::vector<std::int16_t> insertTable;  // 0..n
    DroppedFlags dropped;                   // 0..n: left out in favour of a coinciding point
    std::int32_t breakLineCounter = 0;  // record reached by the break line step
    std::int32_t boundaryCounter = 0;   // triangle reached by the boundary step
    // Set by a step whose error was answered with leave, or by Cancel during
    // the boundary step.
    bool abort = false;
};

inline TriangulationRunState gTriangulationRun;
// The picture the run draws its progress on, when drawing is on.
inline Canvas* gTriangulatePicture = nullptr;

// Whether the last run left point i out of its network in favour of a
// coinciding point: no segment can be forced to it.
inline bool LeftOutOfLastRun(std::int32_t i) {
    const DroppedFlags& dropped = gTriangulationRun.dropped;
    return i >= 0 && static_cast<std::size_t>(i) < dropped.size() && dropped[static_cast<std::size_t>(i)];
}

// True when each of the three sides (1-2, 2-3, 1-3) is not longer than the
// limit (a side equal to the limit is within it).
bool SidesWithinLimit(double limit, double x1, double y1, double x2, double y2, double x3, double y3);

}  // namespace fluvanta::ground
