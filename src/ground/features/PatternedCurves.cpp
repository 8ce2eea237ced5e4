#include "ground/features/PatternedCurves.h"

#include <cmath>

#include "common/drawing/DrawingTarget.h"
#include "ground/features/ClippedPolyline.h"
#include "ground/features/PatternPoints.h"
#include "ground/features/SplineCurves.h"

namespace fluvanta::ground {

namespace {

enum class Driver { TangentArcs, ThreePointArcs, Spline };

void fillUnits(FeaturePoints& v, std::int32_t n) {
    for (std::int32_t i = 2; i <= n; ++i)
        if (v[static_cast<std::size_t>(i)].unit == 0) v[static_cast<std::size_t>(i)].unit = v[static_cast<std::size_t>(i - 1)].unit;
}

void drive(Driver driver, Canvas* target, FeaturePoints& v, std::int32_t& n, std::int32_t firstRow,
           std::int32_t lastRow, Colour colour) {
    n = std::min<std::int32_t>(n, static_cast<std::int32_t>(v.size()) - 1);
    if (n < 1) return;
    fillUnits(v, n);
    SegmentPainter painter(target, firstRow, lastRow, colour, 0, true, v[1].size);
    const ViewBox view = TargetViewBox(target);
    const ClipBox box{view.left, view.bottom, view.right, view.top};
    const double viewDiagonal = std::hypot(view.width(), view.height());
    const double unit = PatternUnitLength(target, std::fabs(view.width()), std::fabs(view.height()), std::fabs(v[1].size));
    FeaturePoints rows;
    std::int32_t count = 0;
    switch (driver) {
        case Driver::TangentArcs: {
            double step = viewDiagonal / 100;
            if (!target) {
                const Canvas& page = TargetCanvas(nullptr);
                step = std::min(unit / 4, std::hypot(page.ScaleWidth(), page.ScaleHeight()) / 100);
            }
            CurvePatternPoints(v, n, step, box, rows, count);
            ++count;
            EnsureFeaturePoint(rows, count);
            const FeaturePoint& last = v[static_cast<std::size_t>(n)];
            rows[static_cast<std::size_t>(count)] = {last.x, last.y, std::fabs(last.size), last.unit};
            break;
        }
        case Driver::ThreePointArcs: ArcPatternPoints(v, n, unit, box, rows, count); break;
        case Driver::Spline: SplineThroughPoints(v, n, viewDiagonal / 50, rows, count); break;
    }
    for (std::int32_t k = 1; k < count; ++k)
        painter.segment(rows[static_cast<std::size_t>(k)], rows[static_cast<std::size_t>(k + 1)]);
}

}  // namespace

void DrawTangentArcLine(Canvas* target, FeaturePoints& vertices, std::int32_t count, std::int32_t firstRow,
                        std::int32_t lastRow, Colour colour) {
    drive(Driver::TangentArcs, target, vertices, count, firstRow, lastRow, colour);
}

void DrawThreePointArcLine(Canvas* target, FeaturePoints& vertices, std::int32_t count, std::int32_t firstRow,
                           std::int32_t lastRow, Colour colour) {
    drive(Driver::ThreePointArcs, target, vertices, count, firstRow, lastRow, colour);
}

void DrawSplineLine(Canvas* target, FeaturePoints& vertices, std::int32_t& count, std::int32_t firstRow,
                    std::int32_t lastRow, Colour colour) {
    drive(Driver::Spline, target, vertices, count, firstRow, lastRow, colour);
}

}  // namespace fluvanta::ground
