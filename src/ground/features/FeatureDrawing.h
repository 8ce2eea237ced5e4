#pragma once
// What a background model hands the survey feature drawing: its points
// (DrawPoints: a marker of point style 2, which the model has set to its own
// colour, on every point in view) and its feature lines (DrawLines: the line
// records cut into runs and drawn in their styles, in gModelColour while
// gUseModelColour is set).
//
// Target: a picture in world units (north up), or null for the printer page
// of the plan being printed. The view box is in the same (offset) coordinates
// as the points less (offsetX, offsetY). Points, X and Y: element n = point n.
// On a rotated plot page (gFeatureDrawRotation) points and lines turn
// clockwise about (rotateX, rotateY).
//
// The drawing is the default of the service; tests may install another.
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
    // The markers of the points in view. Errors: HandleError "Drawing
    // Points" (overflows passed over).
    virtual void DrawPoints(const PointDrawing& request);
    // The model's feature lines: runs of plain strings through the curve
    // drawer (CurveDrawing.h), rectangles and squares as boxes, circles
    // (LineStyles.h). Lines of hidden layers, or of definitions not in use,
    // are not drawn. Errors: HandleError "Drawing Lines".
    virtual void DrawLines(const LineDrawing& request);
};

struct FeatureDrawContext;
struct ViewBox;
// A run of a plain string (line mode 0, no arcs, constructions, offsets or
// closing join, on an unturned page) whose points, widened by what its
// widths can add, lie wholly beyond the view: DrawLines passes it over
// without building its figure.
bool PlainRunOutOfView(const FeatureDrawContext& context, std::int32_t first, std::int32_t last,
                       std::int16_t lineMode, const ViewBox& view);

FeatureDrawing& featureDrawing();
// Installs a drawer (not owned; null: back to the default) and returns the
// one installed before.
FeatureDrawing* setFeatureDrawing(FeatureDrawing* drawing);

}  // namespace fluvanta::ground
