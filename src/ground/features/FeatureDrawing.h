#pragma once
// What a background model hands the survey feature drawing: its points (drawn
// with point style 2, which the model has set to its own colour) and its
// feature lines (drawn in gModelColour while gUseModelColour is set). The
// survey drawing installs its own drawers; until then the default draws each
// point in view as its style-2 marker and no feature lines.
//
// Target: a picture in world units (north up), or null for the printer page
// of the plan being printed. The view box is in the same (offset) coordinates
// as the points less (offsetX, offsetY). Points, X and Y: element n = point n.
#include <cstdint>
#include <span>
#include <vector>

#include "ground/cad/CadBlock.h"
#include "ground/features/FeatureRecords.h"
#include "ground/models/SplitArrays.h"

namespace fluvanta {
class Canvas;
}

namespace fluvanta::ground {

struct PointDrawing {
    Canvas* target;
    double offsetX, offsetY;
    std::span<const double> X, Y, Z;
    std::int32_t pointCount;
    double minX, minY, maxX, maxY;
    double rotateX, rotateY;
};

struct LineDrawing {
    Canvas* target;
    const SplitArray<LineFeatureRecord>& lines;
    std::int32_t lineCount;
    std::span<const double> X, Y, Z;
    const std::vector<std::int16_t>& layerFlags;
    double rotateX, rotateY;
    CadEntityData* entities;
};

class FeatureDrawing {
public:
    virtual ~FeatureDrawing() = default;
    // The markers of the points in view.
    virtual void DrawPoints(const PointDrawing& request);
    // The model's feature lines.
    virtual void DrawLines(const LineDrawing& /*request*/) {}
};

FeatureDrawing& featureDrawing();
// Installs a drawer (not owned; null: back to the default) and returns the
// one installed before.
FeatureDrawing* setFeatureDrawing(FeatureDrawing* drawing);

}  // namespace fluvanta::ground
