#pragma once
// The node import viewer's small plan: every row's point, selected rows as
// red markers and the others blue, fitted to the points or to a window, or
// keeping the view. Drawn on a Canvas in its user scale (plan units, y up).
#include "platform/canvas/Canvas.h"

namespace fluvanta {

class ImportViewer;

// What DrawPreview's minX asks for.
inline constexpr double kPreviewFitPoints = 1e38;
inline constexpr double kPreviewKeepView = -1e38;

// Redraws the preview: minX kPreviewFitPoints fits the view to the points
// (widened by a twentieth each way), kPreviewKeepView keeps the view, any
// other value fits the window (minX, minY)-(maxX, maxY). Rows whose point
// lies outside the view are not drawn. Returns the number of points drawn.
int DrawPreview(Canvas& pic, const ImportViewer& viewer, double minX, double minY, double maxX, double maxY);

}  // namespace fluvanta
