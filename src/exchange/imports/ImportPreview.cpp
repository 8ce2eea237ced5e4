#include "exchange/imports/ImportPreview.h"

#include <algorithm>
#include <vector>

#include "common/drawing/PictureScaling.h"
#include "common/drawing/PointMarkers.h"
#include "common/geometry/GeometryLibrary.h"
#include "exchange/imports/ImportViewer.h"

namespace fluvanta {

int DrawPreview(Canvas& pic, const ImportViewer& viewer, double minX, double minY, double maxX, double maxY) {
    pic.Cls();
    const std::int32_t rows = viewer.rowCount();
    // One pass over the rows for their points; the view is fitted to the
    // rows whose coordinates are numbers.
    std::vector<ViewerPoint> points(static_cast<std::size_t>(rows) + 1);
    std::vector<bool> has(static_cast<std::size_t>(rows) + 1, false);
    std::vector<bool> surveyed(static_cast<std::size_t>(rows) + 1, false);
    for (std::int32_t r = 1; r <= rows; ++r)
        if (const auto p = viewer.rowPoint(r)) {
            points[static_cast<std::size_t>(r)] = *p;
            has[static_cast<std::size_t>(r)] = true;
            surveyed[static_cast<std::size_t>(r)] = viewer.surveyedPoint(r).has_value();
        }
    if (minX == kPreviewFitPoints) {
        minX = minY = 1e38;
        maxX = maxY = -1e38;
        for (std::int32_t r = 1; r <= rows; ++r) {
            if (!surveyed[static_cast<std::size_t>(r)]) continue;
            const ViewerPoint& p = points[static_cast<std::size_t>(r)];
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        if (maxX < minX) return 0;  // no point to fit to: the view stays
        minX -= (maxX - minX) / 20;
        maxX += (maxX - minX) / 20;
        minY -= (maxY - minY) / 20;
        maxY += (maxY - minY) / 20;
    }
    if (minX > maxX) std::swap(minX, maxX);
    if (minY > maxY) std::swap(minY, maxY);
    if (minX != kPreviewKeepView) FitPictureToExtents(pic, minX, maxX, minY, maxY, 0);
    const double left = pic.ScaleLeft(), right = pic.ScaleLeft() + pic.ScaleWidth();
    const double top = pic.ScaleTop(), bottom = pic.ScaleTop() + pic.ScaleHeight();
    int drawn = 0;
    for (std::int32_t r = 1; r <= rows; ++r) {
        if (!has[static_cast<std::size_t>(r)]) continue;
        const ViewerPoint& p = points[static_cast<std::size_t>(r)];
        if (!FNINBOX(left, bottom, right, top, p.x, p.y)) continue;
        if (viewer.selected(r))
            DrawPointMarker(&pic, 2, 0.75f, 0.1f, 255, p.x, p.y);
        else
            DrawPointMarker(&pic, 1, 0.5f, 0.1f, 16711680, p.x, p.y);
        ++drawn;
    }
    return drawn;
}

}  // namespace fluvanta
