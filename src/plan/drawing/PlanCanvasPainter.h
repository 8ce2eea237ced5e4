#pragma once
// The network edits' view of the plan (network/calc/PlanPainter.h) drawn on
// the plan picture: a Pipes row as the redraw draws it, one pipe in the copy,
// inverting or wiping pen, a plain line of a colour and its removal, a node's
// chamber and cover (the highlighting and wiping pens both the not-XOR pen,
// so that the same call again takes the symbol off), and the emptying of the
// plan. Each drawing is shown at once.
#include <functional>

#include "network/calc/PlanPainter.h"

namespace fluvanta {

class Canvas;

class PlanCanvasPainter : public PlanPainter {
public:
    // `showArrows` answers whether flow arrows are shown now (Show menu);
    // `changed` shows what was drawn.
    PlanCanvasPainter(Canvas& plan, std::function<bool()> showArrows, std::function<void()> changed);

    void drawPipeRow(const Grid& grid, std::int32_t row) override;
    void drawPipe(double x1, double y1, double x2, double y2, std::string_view pipeType, Pen pen, double radius,
                  std::string_view downNodeType, std::string_view upNodeType) override;
    void drawLine(double x1, double y1, double x2, double y2, std::int32_t colour) override;
    void drawNode(double easting, double northing, std::string_view type, double rotation, Pen pen) override;
    void drawNodeCover(double easting, double northing, std::string_view nodeId, std::string_view type,
                       double rotation, double coverAngle, std::string_view coverType, Pen pen) override;
    void eraseLine(double x1, double y1, double x2, double y2) override;
    void clearPlan() override;

private:
    Canvas& plan_;
    std::function<bool()> showArrows_;
    std::function<void()> changed_;
};

}  // namespace fluvanta
