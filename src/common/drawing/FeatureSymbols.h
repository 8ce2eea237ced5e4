#pragma once
// Feature graphics: a graphic of the feature definitions is a run of rows of
// the graphic table, each one straight segment (x1, y1, x2, y2) in graphic
// units with y up. These routines measure a run of rows, fit it to a box, and
// draw it scaled, placed, trimmed, turned and (on the printer) clipped.
#include <array>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace fluvanta {

// The graphic table: row i is rows[i] (row 0 is not used; graphics start at
// row 1), columns x1, y1, x2, y2. The upper row bound is size() - 1.
using FeatureGraphicTable = std::vector<std::array<float, 4>>;

// Reference modes of an axis: 0 the graphic's 0, 1 its minimum, 2 its
// maximum, -1 its middle; any other value counts as 0.
inline constexpr int kRefZero = 0;
inline constexpr int kRefMin = 1;
inline constexpr int kRefMax = 2;
inline constexpr int kRefMiddle = -1;

// Fit modes: 1 y takes the x scale, 2 x takes the y scale, 3 one scale
// chosen by the graphic's shape; others: independent scales.
inline constexpr int kFitIndependent = 0;
inline constexpr int kFitToWidth = 1;
inline constexpr int kFitToHeight = 2;
inline constexpr int kFitByShape = 3;

// What one fit gives.
struct FeatureFit {
    double minX = 1e20, maxX = -1e20, minY = 1e20, maxY = -1e20;
    double refX = 0, refY = 0;
    double scaleX = 0, scaleY = 0;
};

// Measures rows firstRow..lastRow (stopping at the table's last row), picks
// the reference point by the modes and the scales that fit the rows into a
// box of boxWidth x boxHeight target units. A zero side takes the graphic's
// proportions from the other; with both zero (or one zero and a graphic with
// no width or height) the scales are left as they came in `fit`. A graphic
// with no width (height) divides by 0.001 instead. An empty run leaves the
// extents at +1e20 / -1e20.
void FitFeatureRows(const FeatureGraphicTable& graphic, int firstRow, int lastRow, int xRefMode, int yRefMode,
                    float boxWidth, float boxHeight, int fitMode, FeatureFit& fit);

// The same with the outputs one by one (scaleX and scaleY are kept when no
// box is given).
void GetArrayRangeExtents(const FeatureGraphicTable& graphic, int firstRow, int lastRow, int xRefMode,
                          int yRefMode, float boxWidth, float boxHeight, int fitMode, double& refX, double& refY,
                          double& scaleX, double& scaleY, double& minX, double& maxX);

// Draws rows firstRow..lastRow with the graphic's reference point (by the
// modes) at (x, y), scaled to the box, with trimLeft / trimRight target units
// cut off its left and right ends (before turning), turned `angle` radians
// anticlockwise about (x, y). Nothing is drawn when the fit gives no positive
// scale (a box of 0 by 0 included). While features are printed
// (gPrintingFeatures) the lines are light grey.
// Picture: its user units. Printer: world units through the plot transform,
// clipped to the print box; with `direct`, not clipped and with y only
// scaled (plot y = y * gDrawScale).
// Overflows are passed over; other errors go to the drawing error handler
// with "Drawing Feature".
void DrawFeature(Canvas* target, const FeatureGraphicTable& graphic, int firstRow, int lastRow, double x, double y,
                 int xRefMode, int yRefMode, float boxWidth, float boxHeight, int fitMode, Colour colour,
                 float angle = 0, double trimLeft = 0, double trimRight = 0, bool direct = false);

}  // namespace fluvanta
