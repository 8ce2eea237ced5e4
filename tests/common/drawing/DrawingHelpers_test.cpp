// Styled lines, rotated ellipse arcs and the size grip, drawn on a recording canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/drawing/DrawingHelpers.h"
#include "common/geometry/GeometryConstants.h"
#include "platform/canvas/RecordingCanvas.h"

namespace fluvanta {
namespace {

// The lines drawn, in user units, from x1 to x2 along the line y = 5 (each
// piece lies on the line itself, none beside it).
std::vector<std::pair<double, double>> Spans(const RecordingCanvas& c) {
    std::vector<std::pair<double, double>> out;
    for (const Primitive& p : c.primitives())
        if (p.kind == Primitive::Line) {
            EXPECT_DOUBLE_EQ(p.world[0].y, 5);
            EXPECT_DOUBLE_EQ(p.world[1].y, 5);
            out.emplace_back(p.world[0].x, p.world[1].x);
        }
    return out;
}

// Which pieces (1-based, of length 1 from x = 0) were drawn.
std::vector<int> PiecesDrawn(const RecordingCanvas& c) {
    std::vector<int> out;
    for (const auto& [x1, x2] : Spans(c)) {
        EXPECT_NEAR(x2 - x1, 1.0, 1e-9);
        out.push_back(static_cast<int>(std::lround(x1)) + 1);
    }
    return out;
}

class StyledLineTest : public ::testing::Test {
protected:
    RecordingCanvas canvas;
    void SetUp() override { canvas.Scale(0, 20, 20, 0); }
    std::vector<int> pieces(int style, double length = 10) {
        canvas.clearRecord();
        DrawStyledLine(&canvas, true, 0, 5, length, 5, 0x0000FF, style, 1.0);
        return PiecesDrawn(canvas);
    }
};

TEST_F(StyledLineTest, PiecesFollowTheStylesPattern) {
    using V = std::vector<int>;
    EXPECT_EQ(pieces(3), (V{1, 2, 3, 4, 6, 8, 9, 10}));
    EXPECT_EQ(pieces(3, 14), (V{1, 2, 3, 4, 6, 8, 9, 10, 12, 14}));
    EXPECT_EQ(pieces(4, 17), (V{1, 2, 3, 4, 6, 8, 10, 11, 12, 14, 16}));
    EXPECT_EQ(pieces(1), (V{1, 3, 5, 7, 9}));
    EXPECT_EQ(pieces(2), (V{1, 3, 5, 7, 9}));
    EXPECT_EQ(pieces(0), (V{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(pieces(6), (V{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(StyledLineTest, PiecesAreSolidInTheGivenColourAndTheStyleIsKept) {
    canvas.setDrawStyle(2);
    pieces(3);
    for (const Primitive& p : canvas.primitives()) {
        EXPECT_EQ(p.pen.colour, 0x0000FF);
        EXPECT_EQ(p.pen.style, 2);  // the target's own style, untouched
    }
    EXPECT_EQ(canvas.DrawStyle(), 2);
}

TEST_F(StyledLineTest, AShortLastPieceEndsAtTheEnd) {
    canvas.clearRecord();
    DrawStyledLine(&canvas, true, 0, 5, 2.5, 5, 0, 0, 1.0);
    const auto spans = Spans(canvas);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_DOUBLE_EQ(spans.back().second, 2.5);
    // A piece length of 0 gives the whole line as one piece.
    canvas.clearRecord();
    DrawStyledLine(&canvas, true, 0, 5, 7, 5, 0, 1, 0);
    EXPECT_EQ(Spans(canvas), (std::vector<std::pair<double, double>>{{0, 7}}));
}

// A dashed line shorter than two units (across a chamber 1.2 wide, in
// pieces of 0.3) stays straight: its four pieces lie on the line itself.
TEST_F(StyledLineTest, AShortLineIsDrawnStraight) {
    DrawStyledLine(&canvas, true, 0, 5, 1.2, 5, 0, 0, 0.3);
    const auto spans = Spans(canvas);
    ASSERT_EQ(spans.size(), 4u);
    for (std::size_t k = 0; k < spans.size(); ++k) {
        EXPECT_NEAR(spans[k].first, 0.3 * static_cast<double>(k), 1e-9) << k;
        EXPECT_NEAR(spans[k].second, 0.3 * static_cast<double>(k + 1), 1e-9) << k;
    }
}

TEST_F(StyledLineTest, WithoutPiecesOneLineInTheStyle) {
    canvas.setDrawStyle(0);
    DrawStyledLine(&canvas, false, 1, 2, 9, 2, 0x00FF00, 2, 1.0);
    ASSERT_EQ(canvas.primitives().size(), 1u);
    EXPECT_EQ(canvas.primitives()[0].pen.style, 2);
    EXPECT_EQ(canvas.primitives()[0].pen.colour, 0x00FF00);
    EXPECT_EQ(canvas.DrawStyle(), 0);
    DrawStyledLine(nullptr, false, 1, 2, 9, 2, 0, 2, 1.0);
    DrawStyledLine(nullptr, true, 1, 2, 9, 2, 0, 2, 1.0);
}

TEST(RotatedEllipse, AClosedPolygonOfWholeSteps) {
    RecordingCanvas canvas;
    canvas.Scale(0, 100, 100, 0);
    canvas.setForeColor(0x123456);
    DrawRotatedEllipse(canvas, 0, TWO_PI, PI / 16, 1, 1, 0, 10, 50, 40);
    const auto& p = canvas.primitives();
    ASSERT_EQ(p.size(), 32u);
    EXPECT_NEAR(p.front().world[0].x, 60, 1e-9);
    EXPECT_NEAR(p.front().world[0].y, 40, 1e-9);
    EXPECT_NEAR(p.back().world[1].x, 60, 1e-9);
    EXPECT_NEAR(p.back().world[1].y, 40, 1e-9);
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].pen.colour, 0x123456);
        EXPECT_NEAR(std::hypot(p[i].world[1].x - 50, p[i].world[1].y - 40), 10, 1e-9);
        if (i > 0) { EXPECT_EQ(p[i].world[0], p[i - 1].world[1]); }
        EXPECT_NEAR(std::hypot(p[i].world[1].x - p[i].world[0].x, p[i].world[1].y - p[i].world[0].y),
                    2 * 10 * std::sin(PI / 32), 1e-9);
    }
    EXPECT_NEAR(canvas.CurrentX(), 60, 1e-9);
}

TEST(RotatedEllipse, ScalesAndRotation) {
    RecordingCanvas canvas;
    canvas.Scale(0, 100, 100, 0);
    // A quarter of an ellipse 2 x 1 (radius 5), turned a quarter turn anticlockwise.
    DrawRotatedEllipse(canvas, 0, HALF_PI, HALF_PI / 3, 2, 1, HALF_PI, 5, 50, 50);
    const auto& p = canvas.primitives();
    ASSERT_EQ(p.size(), 3u);
    // Start (10, 0) turned to (0, 10); end (0, 5) turned to (-5, 0).
    EXPECT_NEAR(p.front().world[0].x, 50, 1e-9);
    EXPECT_NEAR(p.front().world[0].y, 60, 1e-9);
    EXPECT_NEAR(p.back().world[1].x, 45, 1e-9);
    EXPECT_NEAR(p.back().world[1].y, 50, 1e-9);
}

// A quarter of an ellipse half as high as wide (radius 10, Y scale 0.5),
// in one step: from (60, 50) to (50, 50 + 10 x 0.5) = (50, 55).
TEST(RotatedEllipse, TheYScaleShortensTheHeight) {
    RecordingCanvas canvas;
    canvas.Scale(0, 100, 100, 0);
    DrawRotatedEllipse(canvas, 0, HALF_PI, HALF_PI, 1, 0.5, 0, 10, 50, 50);
    const auto& p = canvas.primitives();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0].world[0].x, 60, 1e-9);
    EXPECT_NEAR(p[0].world[0].y, 50, 1e-9);
    EXPECT_NEAR(p[0].world[1].x, 50, 1e-9);
    EXPECT_NEAR(p[0].world[1].y, 55, 1e-9);
}

TEST(RotatedEllipse, AStepNotSmallerThanTheSweepIsOneChord) {
    for (double step : {PI, 10.0, 0.0, -0.1}) {
        RecordingCanvas canvas;
        canvas.Scale(0, 100, 100, 0);
        DrawRotatedEllipse(canvas, 0, PI, step, 1, 1, 0, 10, 50, 50);
        ASSERT_EQ(canvas.primitives().size(), 1u) << step;
        EXPECT_NEAR(canvas.primitives()[0].world[1].x, 40, 1e-9);
    }
}

TEST(SizeGrip, ClearsItsSquareAndDrawsFourGreyDiagonals) {
    RecordingCanvas form;
    form.Scale(0, 0, 3000, 2000);
    form.setBackColor(0xC0C0C0);
    form.clearRecord();
    DrawSizeGrip(form, 3000, 2000);
    const auto& p = form.primitives();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].kind, Primitive::Rectangle);
    EXPECT_EQ(p[0].world, (std::vector<PointD>{{2780, 2000}, {3000, 1780}}));
    EXPECT_EQ(p[0].brush.colour, 0xC0C0C0);
    const double d[] = {200, 150, 100, 50};
    for (int i = 0; i < 4; ++i) {
        const Primitive& line = p[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(line.kind, Primitive::Line);
        EXPECT_EQ(line.pen.colour, 0x808080);
        EXPECT_EQ(line.world, (std::vector<PointD>{{3000 - d[i], 2000}, {3000, 2000 - d[i]}}));
    }
}

}  // namespace
}  // namespace fluvanta
