// The network edits' painter on the plan picture: nodes and covers in the
// copy pen or reversibly, pipes and plain lines, each shown at once.
#include "plan/drawing/PlanCanvasPainter.h"

#include <gtest/gtest.h>

#include <functional>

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

// The cover stands in its node's chamber, the plan not turned: a round 600
// cover at the cover angle 0 is a circle 0.3 in radius against the north
// wall, 0.6 - 0.3 north of the node.
TEST_F(PlanCanvasPainterTest, ARoundCoverIsACircleAboutItsNode) {
    painter.drawNodeCover(1, 2, "MH1", "MH1200", 0, 0, "C600", PlanPainter::Pen::Copy);
    int circles = 0;
    for (const Primitive& p : plan.primitives()) {
        if (p.kind != Primitive::Ellipse) continue;
        ++circles;
        EXPECT_NEAR(p.world[0].x, 1, 1e-9);
        EXPECT_NEAR(p.world[0].y, 2.3, 1e-9);
        EXPECT_NEAR(p.world[1].x, 0.3, 1e-9);
    }
    EXPECT_EQ(circles, 1);
}

// A Pipes row drawn as the redraw draws it: in the copy pen between its
// chambers, with a flow arrow only while arrows are shown, and shown at once.
TEST_F(PlanCanvasPainterTest, APipeRowAsTheRedrawDrawsIt) {
    node(1, "D", 3, 0);
    node(2, "U", -3, 0);
    pipe(1, "D", "U");
    struct Case {
        const char* what;
        std::function<bool()> arrows;
        bool arrowDrawn;
    } cases[] = {
        {"arrows hidden", [] { return false; }, false},
        {"arrows shown", [] { return true; }, true},
        {"no arrow setting", nullptr, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        int seen = 0;
        PlanCanvasPainter rows{plan, k.arrows, [&seen] { ++seen; }};
        plan.clearRecord();
        rows.drawPipeRow(*g, 1);
        EXPECT_EQ(seen, 1);
        int lines = 0, arrows = 0;
        for (const Primitive& p : plan.primitives()) {
            if (p.kind == Primitive::Line) {
                ++lines;
                EXPECT_EQ(p.drawMode, vbCopyPen);
                // From chamber to chamber, each cut at its inside face, half
                // its 1.2 m from the node.
                EXPECT_NEAR(p.world[0].x, -2.4, 1e-9);
                EXPECT_NEAR(p.world[1].x, 2.4, 1e-9);
            } else if (p.kind == Primitive::Polyline) {
                ++arrows;
            }
        }
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(arrows > 0, k.arrowDrawn);
        EXPECT_EQ(plan.DrawMode(), vbCopyPen);
    }
}

// One pipe in each pen: the copy pen as wide as the pipe (0.2 m at 100
// pixels a metre), the highlight inverting half as wide again, the wiping
// pen the not-XOR pen.
TEST_F(PlanCanvasPainterTest, APipeInEachPen) {
    using Pen = PlanPainter::Pen;
    struct Case {
        Pen pen;
        int mode, width;
    } cases[] = {
        {Pen::Copy, vbCopyPen, 20},
        {Pen::Highlight, vbInvert, 30},
        {Pen::Erase, vbNotXorPen, 20},
    };
    for (const auto& k : cases) {
        plan.clearRecord();
        shown = 0;
        painter.drawPipe(3, 0, -3, 0, "PVC150", k.pen, 0, "MH1200", "MH1200");
        EXPECT_EQ(shown, 1);
        ASSERT_EQ(plan.primitives().size(), 1u) << k.mode;
        const Primitive& p = plan.primitives()[0];
        EXPECT_EQ(p.kind, Primitive::Line);
        EXPECT_EQ(p.drawMode, k.mode);
        EXPECT_EQ(p.pen.width, k.width);
        EXPECT_EQ(plan.DrawMode(), vbCopyPen);
    }
}

}  // namespace
}  // namespace fluvanta::test
