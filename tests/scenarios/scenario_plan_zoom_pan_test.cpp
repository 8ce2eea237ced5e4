// Zooming and panning the plan as a designer does: the wheel over a manhole,
// a drag with the Pan tool, a drag with the middle button, and a larger
// window. Whatever the view, the plan keeps its pipes, and the curved pipe
// MH04-MH05 stays joined to its manholes.
#include <QToolButton>

#include <cmath>

#include "app/forms/FluvantaMain.h"
#include "network/worksheets/PipeArcs.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/QtCanvas.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

// The sample's storm pipes (FD_0150G .. FD_0300G) are drawn in this blue.
const QColor kPipeBlue(1, 127, 192);
constexpr int kPipeTolerance = 12;

class ScenarioPlanZoomPan : public Scenario {
protected:
    // The pixel of the plan picture that shows the plan point (e, n).
    QPointF pixelOf(double e, double n) {
        const QtCanvas& c = plan().canvas();
        return QPointF((e - c.ScaleLeft()) * plan().width() / c.ScaleWidth(),
                       (n - c.ScaleTop()) * plan().height() / c.ScaleHeight());
    }
    QPoint pointOf(double e, double n) { return pixelOf(e, n).toPoint(); }
    // Plan units a pixel of the picture stands for.
    double unitsPerPixel() { return std::fabs(plan().canvas().ScaleWidth()) / plan().width(); }
    int pipePixels() { return countPixels(grabPlan(), kPipeBlue, kPipeTolerance); }
    // Pipe-coloured pixels within `radius` pixels of a point of the picture.
    int pipePixelsNear(const QImage& image, QPointF at, int radius = 3) {
        const QPoint c = at.toPoint();
        return countPixels(image, kPipeBlue, kPipeTolerance, QRect(c.x() - radius, c.y() - radius, 2 * radius + 1,
                                                                    2 * radius + 1));
    }
    // Sample points along the middle of the curved pipe MH04-MH05 (down MH05,
    // up MH04, radius 60), in plan units.
    std::vector<QPointF> curvePoints() {
        double arcLength = 0, bUp = 0, bDown = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
        EXPECT_TRUE(ArcFromChord(400120, 200020, 400160, 200030, 60, arcLength, bUp, bDown, cx, cy, chord, sweep));
        // The points of the circle through both manholes, between them.
        std::vector<QPointF> points;
        const double a0 = std::atan2(200020 - cy, 400120 - cx), a1 = std::atan2(200030 - cy, 400160 - cx);
        double span = a1 - a0;
        if (span > M_PI) span -= 2 * M_PI;
        if (span < -M_PI) span += 2 * M_PI;
        for (double f : {0.3, 0.4, 0.5, 0.6, 0.7})
            points.emplace_back(cx + 60 * std::cos(a0 + f * span), cy + 60 * std::sin(a0 + f * span));
        return points;
    }
};

TEST_F(ScenarioPlanZoomPan, TheWheelZoomsAboutThePointerAndThePipesStay) {
    start();
    openSample();
    ASSERT_GT(pipePixels(), 300) << "the sample's pipes are not drawn at the start";
    // Two notches away from the user with the pointer on MH05.
    const QPoint at = pointOf(400160, 200030);
    const double before = unitsPerPixel();
    moveMouse(&plan(), at);
    wheel(&plan(), at, 2);
    EXPECT_NEAR(unitsPerPixel(), before * 0.64, before * 1e-3);
    // MH05 is still under the pointer.
    EXPECT_NEAR(plan().planX(at.x()), 400160, 2 * unitsPerPixel());
    EXPECT_NEAR(plan().planY(at.y()), 200030, 2 * unitsPerPixel());
    // Once the wheel rests the whole plan is there again: pipes and labels.
    settle(400);
    const QImage zoomed = grabPlan();
    screenshot(&main(), "plan-after-wheel.png");
    EXPECT_GT(countPixels(zoomed, kPipeBlue, kPipeTolerance), 300) << "the pipes are gone after a wheel zoom";
    // The pipe MH06-MH07 runs through the middle of its two manholes.
    EXPECT_GT(pipePixelsNear(zoomed, pixelOf(400220, 200055)), 0);
}

TEST_F(ScenarioPlanZoomPan, ADragWithThePanToolOrTheMiddleButtonMovesThePlanWithItsPipes) {
    start();
    openSample();
    wheel(&plan(), pointOf(400160, 200030), 2);
    settle(400);
    struct Drag {
        const char* how;
        bool panTool;
        Qt::MouseButton button;
    };
    for (const Drag d : {Drag{"the Pan tool", true, Qt::LeftButton}, Drag{"the middle button", false, Qt::MiddleButton}}) {
        if (d.panTool) {
            auto* pan = main().findChild<QToolButton*>("pan");
            ASSERT_NE(pan, nullptr);
            click(pan, pan->rect().center());
        }
        const QPointF mh06 = pixelOf(400200, 200045);
        const QPoint from = pointOf(400180, 200040);
        drag(&plan(), from, from + QPoint(-120, 60), d.button);
        // The plan went with the pointer: MH06 is 120 pixels left, 60 down.
        const QPointF moved = pixelOf(400200, 200045);
        EXPECT_NEAR(moved.x() - mh06.x(), -120, 2) << d.how;
        EXPECT_NEAR(moved.y() - mh06.y(), 60, 2) << d.how;
        const QImage image = grabPlan();
        EXPECT_GT(countPixels(image, kPipeBlue, kPipeTolerance), 300) << "the pipes are gone after a drag with " << d.how;
        EXPECT_GT(pipePixelsNear(image, pixelOf(400220, 200055)), 0) << d.how;
        screenshot(&main(), std::string("plan-after-drag-") + (d.panTool ? "pan" : "middle") + ".png");
        // Right click on the plan ends the pan tool, as it ends every view tool.
        click(&plan(), pointOf(400180, 200040), Qt::RightButton);
        settle(50);
    }
}

TEST_F(ScenarioPlanZoomPan, AResizedWindowKeepsTheCurvedPipeOnItsManholes) {
    FluvantaMain& w = start();
    openSample();
    for (const QSize size : {QSize(1500, 700), QSize(1100, 900), QSize(1700, 950)}) {
        static_cast<QWidget&>(w).resize(size);
        settle(200);
        // One plan unit is as long across as up.
        const QtCanvas& c = plan().canvas();
        EXPECT_NEAR(std::fabs(c.ScaleWidth()) / plan().width(), std::fabs(c.ScaleHeight()) / plan().height(),
                    1e-3 * std::fabs(c.ScaleWidth()) / plan().width())
            << size.width() << "x" << size.height();
        // Even after F5.
        key(Qt::Key_F5, Qt::NoModifier, &plan());
        settle(50);
        const QImage image = grabPlan();
        for (const QPointF& p : curvePoints())
            EXPECT_GT(pipePixelsNear(image, pixelOf(p.x(), p.y())), 0)
                << "the curve MH04-MH05 is drawn away from (" << p.x() << ", " << p.y() << ") at " << size.width()
                << "x" << size.height();
        screenshot(&w, "plan-resized-" + std::to_string(size.width()) + ".png");
    }
}

}  // namespace
}  // namespace fluvanta::scenario
