// The network edits' painter on the plan picture: nodes and covers in the
// copy pen or reversibly, pipes and plain lines, each shown at once.
#include "plan/drawing/PlanCanvasPainter.h"

#include <gtest/gtest.h>

#include "plan/PlanTestSupport.h"

namespace fluvanta::test {
namespace {

class PlanCanvasPainterTest : public PlanTest {
protected:
    int shown = 0;
    PlanCanvasPainter painter{plan, [] { return false; }, [this] { ++shown; }};
    void SetUp() override {
        PlanTest::SetUp();
        ShowWindow(plan, -5, -4, 10);  // 100 pixels a unit
    }
};

TEST_F(PlanCanvasPainterTest, NodeAndCoverByPen) {
    using Pen = PlanPainter::Pen;
    struct Case {
        Pen pen;
        int mode;
    };
    for (const Case c : {Case{Pen::Copy, vbCopyPen}, Case{Pen::Highlight, vbNotXorPen}, Case{Pen::Erase, vbNotXorPen}}) {
        plan.clearRecord();
        painter.drawNode(1, 2, "BOX", 0, c.pen);
        ASSERT_EQ(plan.primitives().size(), 4u);  // the box chamber's four sides
        for (const Primitive& p : plan.primitives()) EXPECT_EQ(p.drawMode, c.mode);
        EXPECT_NEAR(plan.primitives()[0].world[0].x, 1 - 0.65, 1e-12);
        plan.clearRecord();
        painter.drawNodeCover(1, 2, "MH1", "MH1200", 0, 0, "C600", c.pen);
        ASSERT_FALSE(plan.primitives().empty());
        for (const Primitive& p : plan.primitives()) EXPECT_EQ(p.drawMode, c.mode);
    }
    EXPECT_EQ(shown, 6);
    // The pen is put back as it was.
    EXPECT_EQ(plan.DrawMode(), vbCopyPen);
}

TEST_F(PlanCanvasPainterTest, ATypeTheLibraryLacksIsTheDefaultDot) {
    painter.drawNode(0, 0, "default", 0, PlanPainter::Pen::Copy);
    ASSERT_EQ(plan.primitives().size(), 1u);
    EXPECT_EQ(plan.primitives()[0].kind, Primitive::Pixel);
    plan.clearRecord();
    painter.drawNodeCover(0, 0, "MH1", "default", 0, 0, "", PlanPainter::Pen::Copy);
    EXPECT_TRUE(plan.primitives().empty());
}

TEST_F(PlanCanvasPainterTest, LinesInAColourAndWipedInTheBackColour) {
    painter.drawLine(0, 0, 3, 4, 0x0000FF);
    painter.eraseLine(0, 0, 3, 4);
    ASSERT_EQ(plan.primitives().size(), 2u);
    EXPECT_EQ(plan.primitives()[0].pen.colour, 0x0000FF);
    EXPECT_EQ(plan.primitives()[1].pen.colour, 0xFFFFFF);
    EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace fluvanta::test
