#include "plan/drawing/PlanCanvasPainter.h"

#include "common/drawing/DrawingTarget.h"
#include "plan/drawing/NodeDrawing.h"
#include "plan/drawing/PipeDrawing.h"
#include "plan/drawing/PipeRows.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

PlanCanvasPainter::PlanCanvasPainter(Canvas& plan, std::function<bool()> showArrows, std::function<void()> changed)
    : plan_(plan), showArrows_(std::move(showArrows)), changed_(std::move(changed)) {}

void PlanCanvasPainter::drawPipeRow(const Grid& grid, std::int32_t row) {
    IgnoringErrors([&] {
        DrawPipeRow(plan_, grid, row, kNoViewRotation, 0, 0, showArrows_ && showArrows_(), false);
    });
    if (changed_) changed_();
}

void PlanCanvasPainter::drawPipe(double x1, double y1, double x2, double y2, std::string_view pipeType, Pen pen,
                                 double radius, std::string_view downNodeType, std::string_view upNodeType) {
    PipeDrawing d;
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    d.pipeType = std::string(pipeType);
    d.highlight = pen == Pen::Highlight;
    d.notXorPen = pen == Pen::Erase;
    d.radius = radius;
    d.downChamberType = std::string(downNodeType);
    d.upChamberType = std::string(upNodeType);
    IgnoringErrors([&] { DrawPipe(plan_, d); });
    if (changed_) changed_();
}

void PlanCanvasPainter::drawLine(double x1, double y1, double x2, double y2, std::int32_t colour) {
    DrawModeGuard mode(plan_, vbCopyPen);
    plan_.Line(x1, y1, x2, y2, colour);
    if (changed_) changed_();
}

void PlanCanvasPainter::eraseLine(double x1, double y1, double x2, double y2) {
    DrawModeGuard mode(plan_, vbCopyPen);
    plan_.Line(x1, y1, x2, y2, plan_.BackColor());
    if (changed_) changed_();
}

void PlanCanvasPainter::drawNode(double easting, double northing, std::string_view type, double rotation, Pen pen) {
    // The symbol leaves its pen's draw mode set: the plan's comes back.
    DrawModeGuard keep(plan_, plan_.DrawMode());
    IgnoringErrors([&] { DrawNode(plan_, easting, northing, type, pen != Pen::Copy, 0, 0, 0, rotation); });
    if (changed_) changed_();
}

void PlanCanvasPainter::drawNodeCover(double easting, double northing, std::string_view nodeId,
                                      std::string_view type, double rotation, double coverAngle,
                                      std::string_view coverType, Pen pen) {
    DrawModeGuard keep(plan_, plan_.DrawMode());
    IgnoringErrors([&] {
        DrawNodeCover(plan_, easting, northing, nodeId, type, rotation, coverAngle, 0, 0, 0, coverType,
                      pen != Pen::Copy);
    });
    if (changed_) changed_();
}

void PlanCanvasPainter::clearPlan() {
    plan_.Cls();
    if (changed_) changed_();
}

}  // namespace fluvanta
