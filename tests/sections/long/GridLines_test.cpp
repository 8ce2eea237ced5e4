#include "sections/long/GridLines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/RecordingCanvas.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::sections {
namespace {

TEST(GridLines, AutomaticIntervalsRoundToOneDigit) {
    const std::pair<double, double> cases[] = {{347, 30}, {150, 20}, {250, 20}, {85, 8},    {95, 10}, {1000, 100},
                                               {12, 1},   {5, 1},    {0.4, 1},  {120, 10}, {10.6, 1}, {106, 10}};
    for (auto [extent, interval] : cases) EXPECT_DOUBLE_EQ(AutoGridInterval(extent), interval) << extent;
}

TEST(GridLines, DatumLabels) {
    EXPECT_EQ(DatumLabel(20, 2), "Datum: 10.000");
    EXPECT_EQ(DatumLabel(20, 0), "Datum: 20.000");
    EXPECT_EQ(DatumLabel(-3.5, 1), "Datum: -3.500");
    EXPECT_EQ(DatumLabel(0.25, 1), "Datum: 0.250");
    EXPECT_EQ(DatumLabel(1, 2), "Datum: 0.500");
}

// A picture 347 wide and 120 high, y upwards, from (0, 0).
void Picture347(RecordingCanvas& c) { c.Scale(0, 120, 347, 0); }

TEST(GridLines, EdgeTicksStartAtTheFirstWholeIntervalAndTheDatumIsWritten) {
    ScriptedUi ui;
    UiOverride over(ui);
    RecordingCanvas c;
    Picture347(c);
    c.setDrawWidth(3);
    c.setDrawMode(vbXorPen);
    c.setForeColor(0x123456);
    DrawGridLines(c, 1, true, 0, true, "m", 2, 0, 0, true, 0, 1);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(c.DrawWidth(), 3);
    EXPECT_EQ(c.DrawMode(), vbXorPen);
    // The grid is drawn with a copy pen 1 pixel wide, the bar 4.
    for (const auto& p : c.primitives())
        if (p.kind == Primitive::Line) {
            EXPECT_EQ(p.drawMode, vbCopyPen);
            EXPECT_TRUE(p.pen.width == 1 || (p.pen.width == 4 && p.world[0].y == p.world[1].y)) << p.pen.width;
        }
    EXPECT_EQ(c.primitives().front().pen.width, 1);
    EXPECT_EQ(c.ForeColor(), 0x123456);
    // First vertical tick at 30 (not on the edge at 0), a thirtieth of the height long.
    const auto& first = c.primitives().front();
    EXPECT_DOUBLE_EQ(first.world[0].x, 30);
    EXPECT_DOUBLE_EQ(first.world[0].y, 0);
    EXPECT_DOUBLE_EQ(first.world[1].y, 4);
    bool datum = false, bar = false;
    for (const auto& p : c.primitives()) {
        if (p.kind == Primitive::Text && p.text == "Datum: 0.000") datum = true;
        if (p.kind == Primitive::Text && p.text == " 30 m") bar = true;
    }
    EXPECT_TRUE(datum);
    EXPECT_TRUE(bar);
    // The datum label ends a long tick (a twentieth of the height, 6) short
    // of the right edge and stands a short tick (4) and its height above the
    // bottom edge.
    for (const auto& p : c.primitives())
        if (p.kind == Primitive::Text && p.text == "Datum: 0.000") {
            EXPECT_NEAR(p.world[0].x, 347 - c.TextWidth(p.text) - 6, 1e-9);
            EXPECT_NEAR(p.world[0].y, 4 + std::fabs(c.TextHeight(p.text)), 1e-9);
        }
}

// Picture 0..347 by 0..120, intervals 50: grid lines at 50 .. 300 across.
// The chainage bar (4 wide) is one interval long, at the bottom (1, 2) or
// the top (3, 4), from the first line on (1, 3) or the last line back (2,
// 4); its label starts where the bar does, a short tick (4) and its height
// above the bottom, or a short tick below the top. 0 and 5 draw no bar.
TEST(GridLines, TheChainageBarAndItsLabelStandAtTheirCorner) {
    struct Case {
        int position;
        bool drawn;
        double y, x0, x1;
        bool labelAtTop;
    };
    for (const Case& k : {Case{1, true, 0, 50, 100, false}, Case{2, true, 0, 300, 250, false},
                          Case{3, true, 120, 50, 100, true}, Case{4, true, 120, 300, 250, true},
                          Case{0, false, 0, 0, 0, false}, Case{5, false, 0, 0, 0, false}}) {
        SCOPED_TRACE(k.position);
        RecordingCanvas c;
        Picture347(c);
        DrawGridLines(c, k.position, false, 0, false, "m", 2, 50, 50, true, 0, 1);
        int bars = 0, labels = 0;
        for (const auto& p : c.primitives()) {
            if (p.kind == Primitive::Line && p.pen.width == 4) {
                ++bars;
                EXPECT_NEAR(p.world[0].x, k.x0, 1e-9);
                EXPECT_NEAR(p.world[1].x, k.x1, 1e-9);
                EXPECT_NEAR(p.world[0].y, k.y, 1e-9);
                EXPECT_NEAR(p.world[1].y, k.y, 1e-9);
            }
            if (p.kind == Primitive::Text && p.text == " 50 m") {
                ++labels;
                EXPECT_NEAR(p.world[0].x, k.x0, 1e-9);
                EXPECT_NEAR(p.world[0].y, k.labelAtTop ? 116 : std::fabs(c.TextHeight(p.text)) + 4, 1e-9);
            }
        }
        EXPECT_EQ(bars, k.drawn ? 1 : 0);
        EXPECT_EQ(labels, k.drawn ? 1 : 0);
    }
}

// A bar longer than the picture, shortened by tenths, from the far end:
// chainage 1995 to 2010 takes a bar of 10 from a fortieth of the width
// (0.375) in from the right, levels 99 to 101 one of 1 from a twentieth of
// the height (0.1) below the top. A level line on the top edge itself is no
// line inside: that bar keeps its 100 from it. An interval under 1 shrinks
// as well: levels 99.8 to 100.3 at 1 give 0.1 from 99.825.
TEST(GridLines, ShortenedBarsFromTheFarEndAndOnTheTopEdge) {
    struct Case {
        const char* name;
        double bottom, top, yInterval;
        int xBar, yBar;
        double alongY, alongFrom, alongTo;  // the chainage bar, at alongY
        double upX, upFrom, upTo;           // the level bar, at upX
    };
    const Case cases[] = {
        {"lower right, upper left", 99, 101, 100, 2, 3, 99, 2009.625, 1999.625, 1995, 100.9, 99.9},
        {"upper right twice", 99, 101, 100, 4, 4, 101, 2009.625, 1999.625, 2010, 100.9, 99.9},
        {"a level line on the top edge", 99, 100, 100, 1, 1, 99, 1995.375, 2005.375, 1995, 100, 200},
        {"an interval under 1", 99.8, 100.3, 1, 1, 1, 99.8, 1995.375, 2005.375, 1995, 99.825, 99.925},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedUi ui;
        UiOverride over(ui);
        RecordingCanvas c;
        c.Scale(1995, k.top, 2010, k.bottom);
        DrawGridLines(c, k.xBar, false, k.yBar, false, "m", 2, 1000, k.yInterval, true, 0, 1);
        EXPECT_TRUE(ui.boxes().empty());
        int along = 0, up = 0;
        for (const auto& p : c.primitives()) {
            if (p.kind != Primitive::Line || p.pen.width != 4) continue;
            if (p.world[0].y == p.world[1].y) {
                ++along;
                EXPECT_NEAR(p.world[0].y, k.alongY, 1e-9);
                EXPECT_NEAR(p.world[0].x, k.alongFrom, 1e-9);
                EXPECT_NEAR(p.world[1].x, k.alongTo, 1e-9);
            } else {
                ++up;
                EXPECT_NEAR(p.world[0].x, k.upX, 1e-9);
                EXPECT_NEAR(p.world[0].y, k.upFrom, 1e-9);
                EXPECT_NEAR(p.world[1].y, k.upTo, 1e-9);
            }
        }
        EXPECT_EQ(along, 1);
        EXPECT_EQ(up, 1);
    }
}

// Automatic intervals of their own each way: a picture 347 across and
// levels 40 to 50 has lines every 30 across and every 1 up, at 41 .. 50
// (the top edge's own included).
TEST(GridLines, AutomaticIntervalsEachWayFollowEachExtent) {
    ScriptedUi ui;
    UiOverride over(ui);
    RecordingCanvas c;
    c.Scale(0, 50, 347, 40);
    DrawGridLines(c, 0, false, 0, false, "m", 3, 0, 0, true, 0, 1);
    std::vector<double> levels;
    for (const auto& p : c.primitives())
        if (p.kind == Primitive::Line && p.world[0].y == p.world[1].y) levels.push_back(p.world[0].y);
    ASSERT_EQ(levels.size(), 10u);
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(levels[i], 41.0 + double(i), 1e-9) << i;
}

TEST(GridLines, TooManyGivenLinesAskFirstAndNoDrawsNothing) {
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbNo);
    RecordingCanvas c;
    c.Scale(0, 300, 600, 0);
    c.setDrawWidth(3);
    c.setDrawMode(vbInvert);
    c.setForeColor(0xFF);
    DrawGridLines(c, 1, false, 0, true, "m", 3, 5, 5, true, 0, 1);
    // The picture's pen is as the caller left it.
    EXPECT_EQ(c.DrawWidth(), 3);
    EXPECT_EQ(c.DrawMode(), vbInvert);
    EXPECT_EQ(c.ForeColor(), Colour{0xFF});
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Draw Grid");
    EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui.boxes()[0].defaultButton, 2);  // Enter answers No
    EXPECT_NE(ui.boxes()[0].text.find(" 120 grid lines are required in the x direction."), std::string::npos);
    EXPECT_EQ(ui.boxes()[0].text.find("y direction"), std::string::npos);
    EXPECT_TRUE(c.primitives().empty());
}

// A dot grid asked for with an interval typed far too small, and Yes to the
// question: 90 + 1e-15 is 90 in a double, so stepping by it never reaches the
// far edge. The grid is drawn as far as its bound and the picture comes back,
// whether the level interval or the chainage one is the small one.
TEST(GridLines, ADotGridWithAnIntervalTooSmallToMoveALevelStillEnds) {
    struct Case {
        const char* direction;
        double left, top, right, bottom, xInterval, yInterval;
    } cases[] = {
        // One 10 m column, levels 90 to 100.5.
        {"y direction", 0, 100.5, 15, 90, 10, 1e-15},
        // One 5 m row, chainages 90 to 100.5.
        {"x direction", 90, 6, 100.5, 0, 1e-15, 5},
    };
    for (const Case& k : cases) {
        ScriptedUi ui;
        UiOverride over(ui);
        ui.pushAnswer(vbYes);
        RecordingCanvas c;
        c.Scale(k.left, k.top, k.right, k.bottom);
        DrawGridLines(c, 0, false, 0, false, "m", 1, k.xInterval, k.yInterval, false, 0, 1);
        ASSERT_EQ(ui.boxes().size(), 1u) << k.direction;
        EXPECT_NE(ui.boxes()[0].text.find(k.direction), std::string::npos);
        // One line of dots across the other way and one dot of it per step
        // that does not move, each at most the 100,000 a direction is
        // bounded to.
        EXPECT_LE(c.primitives().size(), 200000u) << k.direction;
        EXPECT_GT(c.primitives().size(), 0u) << k.direction;
        // Both bounds are reached: 100,000 steps along the small interval,
        // one dot each on the single line the other way, and that line's
        // own 100,000 dots along the small interval.
        EXPECT_EQ(c.primitives().size(), 200000u) << k.direction;
    }
}

TEST(GridLines, AGivenIntervalOfZeroDrawsNoLinesAndKeepsThePen) {
    // An interval given one way only: nothing to step by the other way, and
    // no count of lines to ask about in it.
    const struct {
        double xInterval, yInterval;
    } cases[] = {{50, 0}, {0, 50}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.xInterval);
        ScriptedUi ui;
        UiOverride over(ui);
        RecordingCanvas c;
        c.Scale(0, 300, 600, 0);
        c.setDrawWidth(3);
        c.setDrawMode(vbInvert);
        c.setForeColor(0xFF);
        DrawGridLines(c, 0, false, 0, false, "m", 3, k.xInterval, k.yInterval, true, 0, 1);
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_TRUE(c.primitives().empty());
        EXPECT_EQ(c.DrawWidth(), 3);
        EXPECT_EQ(c.DrawMode(), vbInvert);
        EXPECT_EQ(c.ForeColor(), Colour{0xFF});
    }
}

TEST(GridLines, BothDirectionsAreNamedWhenBothCountsAreLarge) {
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbNo);
    RecordingCanvas c;
    c.Scale(0, 130, 150, 0);
    DrawGridLines(c, 0, false, 0, false, "m", 3, 1, 1, true, 0, 1);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find(" 150 grid lines are required in the x direction and 130 grid lines"),
              std::string::npos);
}

// A hundred lines either way is already too many: 500 / 5 across, or 300 /
// 3 up; 495 / 5 (99) is not.
TEST(GridLines, AHundredGivenLinesAskFirst) {
    struct Case {
        double width, height, xInterval, yInterval;
        const char* named;  // "" asks nothing
    };
    for (const Case& k : {Case{500, 300, 5, 300, " 100 grid lines are required in the x direction."},
                          Case{100, 300, 100, 3, " 100 grid lines are required in the y direction."},
                          Case{495, 300, 5, 300, ""}}) {
        SCOPED_TRACE(k.width);
        ScriptedUi ui;
        UiOverride over(ui);
        if (*k.named) ui.pushAnswer(vbNo);
        RecordingCanvas c;
        c.Scale(0, k.height, k.width, 0);
        DrawGridLines(c, 0, false, 0, false, "m", 3, k.xInterval, k.yInterval, true, 0, 1);
        ASSERT_EQ(ui.boxes().size(), *k.named ? 1u : 0u);
        if (*k.named) {
            EXPECT_NE(ui.boxes()[0].text.find(k.named), std::string::npos) << ui.boxes()[0].text;
            EXPECT_TRUE(c.primitives().empty());
        } else {
            EXPECT_FALSE(c.primitives().empty());
        }
    }
}

// Every grid mark, in the order drawn: all vertical marks (each x from the
// first whole interval past the left edge up to and including the right
// edge), then all horizontal ones. Ticks are a thirtieth of the height long
// (a twentieth on x = 0); across, a fiftieth of the width (a fortieth on
// level 0), or the vertical lengths with the same interval both ways.
TEST(GridLines, GridMarksByStyleOnEachPicture) {
    struct Seg {
        double x0, y0, x1, y1;
    };
    struct Case {
        const char* name;
        double left, top, right, bottom;
        int style;
        double xInterval, yInterval;
        bool same;
        std::vector<Seg> marks;
    };
    // Edge ticks: for each x a tick up from the bottom and one down from the
    // top; for each y one in from the left and one in from the right.
    const auto edgeTicks = [](double left, double top, double right, double bottom, std::vector<double> xs,
                              std::vector<double> ys, double zeroV, double shortV, double zeroH, double shortH) {
        std::vector<Seg> out;
        for (double x : xs) {
            const double t = x == 0 ? zeroV : shortV;
            out.push_back({x, bottom, x, bottom + t});
            out.push_back({x, top, x, top - t});
        }
        for (double y : ys) {
            const double t = y == 0 ? zeroH : shortH;
            out.push_back({left, y, left + t, y});
            out.push_back({right, y, right - t, y});
        }
        return out;
    };
    const std::vector<double> fifties = {50, 100, 150, 200, 250, 300};
    std::vector<Seg> full;
    for (double x : fifties) full.push_back({x, 0, x, 120});
    for (double y : {50.0, 100.0}) full.push_back({0, y, 347, y});
    std::vector<Seg> crosses;
    for (double x : {0.5, 1.0, 1.5, 2.0, 2.5, 3.0})
        for (double y : {0.5, 1.0}) crosses.push_back({x, y - 0.02, x, y + 0.02});
    for (double y : {0.5, 1.0})
        for (double x : {0.5, 1.0, 1.5, 2.0, 2.5, 3.0}) crosses.push_back({x - 0.0347, y, x + 0.0347, y});
    std::vector<double> fromMinus180;
    for (double x = -180; x <= 120; x += 30) fromMinus180.push_back(x);
    const Case cases[] = {
        {"edge ticks", 0, 120, 347, 0, 2, 50, 50, false,
         edgeTicks(0, 120, 347, 0, fifties, {50, 100}, 6, 4, 8.675, 6.94)},
        {"lines on the right and top edges", 0, 100, 300, 0, 2, 50, 50, false,
         edgeTicks(0, 100, 300, 0, fifties, {50, 100}, 5, 10.0 / 3, 7.5, 6)},
        {"level 0", 0, 100, 347, -20, 2, 50, 50, false,
         edgeTicks(0, 100, 347, -20, fifties, {0, 50, 100}, 6, 4, 8.675, 6.94)},
        {"chainage below 0", -200, 120, 147, 0, 2, 0, 0, true,
         edgeTicks(-200, 120, 147, 0, fromMinus180, {30, 60, 90, 120}, 6, 4, 6, 4)},
        {"full lines", 0, 120, 347, 0, 3, 50, 50, false, full},
        {"crosses of half a unit", 0, 1.2, 3.47, 0, 1, 0.5, 0.5, false, crosses},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedUi ui;
        UiOverride over(ui);
        RecordingCanvas c;
        c.Scale(k.left, k.top, k.right, k.bottom);
        DrawGridLines(c, 0, k.same, 0, false, "m", k.style, k.xInterval, k.yInterval, true, 0, 1);
        EXPECT_TRUE(ui.boxes().empty());
        ASSERT_EQ(c.primitives().size(), k.marks.size());
        for (std::size_t i = 0; i < k.marks.size(); ++i) {
            const Primitive& p = c.primitives()[i];
            const Seg& e = k.marks[i];
            ASSERT_EQ(p.kind, Primitive::Line) << i;
            EXPECT_NEAR(p.world[0].x, e.x0, 1e-9) << i;
            EXPECT_NEAR(p.world[0].y, e.y0, 1e-9) << i;
            EXPECT_NEAR(p.world[1].x, e.x1, 1e-9) << i;
            EXPECT_NEAR(p.world[1].y, e.y1, 1e-9) << i;
        }
    }
    // A picture whose chainage runs leftwards (347 at its left edge, 0 at its
    // right) steps leftwards by 30 from 330 down to the edge at 0.
    RecordingCanvas c;
    c.Scale(347, 120, 0, 0);
    DrawGridLines(c, 0, true, 0, false, "m", 3, 0, 0, true, 0, 1);
    std::vector<double> xs;
    for (const Primitive& p : c.primitives())
        if (p.world[0].x == p.world[1].x) xs.push_back(p.world[0].x);
    EXPECT_EQ(xs, (std::vector<double>{330, 300, 270, 240, 210, 180, 150, 120, 90, 60, 30, 0}));
}

TEST(GridLines, ANarrowPictureGetsATenthIntervalBar) {
    ScriptedUi ui;
    UiOverride over(ui);
    RecordingCanvas c;
    c.Scale(0, 1, 1.5, 0);
    DrawGridLines(c, 1, true, 0, false, "m", 2, 0, 0, true, 0, 1);
    bool label = false;
    for (const auto& p : c.primitives())
        if (p.kind == Primitive::Text) label = label || p.text == " .1 m";
    EXPECT_TRUE(label);
    // The bar itself is drawn 4 wide, the ticks 1 wide.
    int bars = 0;
    for (const auto& p : c.primitives())
        if (p.kind == Primitive::Line) bars += p.pen.width == 4;
    EXPECT_EQ(bars, 1);
}

// One grid line each way inside the picture (given intervals 1000 along and
// 100 up), so each bar takes a tenth of its interval, and tenths again while
// that is not shorter than the picture. Shortened bars start a fortieth of
// the width and a twentieth of the height in from the lower left corner.
TEST(GridLines, ABarLongerThanThePictureShrinksByTenthsAwayFromTheOrigin) {
    struct Case {
        double left, right, bottom, top;
        double along, up;  // the bars' lengths
        double from;       // where the bar along starts
    };
    for (const Case& k : {
             // Chainage 1995 to 2010 (15 wide): 100 then 10; levels 99 to 101
             // (2 high): 10 then 1.
             Case{1995, 2010, 99, 101, 10, 1, 1995.375},
             // 10 wide and 1 high: a tenth as long as the picture is still
             // not shorter, 10 becomes 1 and 1 becomes 0.1.
             Case{1995, 2005, 99.5, 100.5, 1, 0.1, 1995.25},
             // The line at 2000 on the right edge itself is not inside: the
             // bar along keeps its 1000 from that line.
             Case{1995, 2000, 99, 101, 1000, 1, 2000},
         }) {
        SCOPED_TRACE(k.right - k.left);
        ScriptedUi ui;
        UiOverride over(ui);
        RecordingCanvas c;
        c.Scale(k.left, k.top, k.right, k.bottom);
        DrawGridLines(c, 1, false, 1, false, "m", 2, 1000, 100, true, 0, 1);
        EXPECT_TRUE(ui.boxes().empty());
        const double inY = (k.top - k.bottom) / 20;
        int along = 0, up = 0;
        for (const auto& p : c.primitives()) {
            if (p.kind != Primitive::Line || p.pen.width != 4) continue;
            if (p.world[0].y == p.world[1].y) {
                ++along;
                EXPECT_NEAR(p.world[0].x, k.from, 1e-9);
                EXPECT_NEAR(p.world[1].x, k.from + k.along, 1e-9);
                EXPECT_NEAR(p.world[0].y, k.bottom, 1e-9);
            } else {
                ++up;
                EXPECT_NEAR(p.world[0].x, k.left, 1e-9);
                EXPECT_NEAR(p.world[0].y, k.bottom + inY, 1e-9);
                EXPECT_NEAR(p.world[1].y, k.bottom + inY + k.up, 1e-9);
            }
        }
        EXPECT_EQ(along, 1);
        EXPECT_EQ(up, 1);
        auto label = [](double v) { return v < 1 ? " ." + std::to_string(static_cast<int>(v * 10)) + " m"
                                                 : " " + std::to_string(static_cast<int>(v)) + " m"; };
        int labels = 0;
        for (const auto& p : c.primitives())
            if (p.kind == Primitive::Text) labels += (p.text == label(k.along)) * 10 + (p.text == label(k.up));
        EXPECT_EQ(labels, 11);
    }
}

TEST(GridLines, CrossesStandOnTheIntersections) {
    RecordingCanvas c;
    Picture347(c);
    DrawGridLines(c, 0, false, 0, false, "m", 1, 50, 50, true, 0, 1);
    int arms = 0;
    for (const auto& p : c.primitives()) {
        if (p.kind != Primitive::Line) continue;
        ++arms;
        // Each arm is centred on a grid intersection (multiples of 50).
        const double mx = (p.world[0].x + p.world[1].x) / 2, my = (p.world[0].y + p.world[1].y) / 2;
        EXPECT_NEAR(std::remainder(mx, 50), 0, 1e-9) << mx;
        EXPECT_NEAR(std::remainder(my, 50), 0, 1e-9) << my;
    }
    EXPECT_EQ(arms, 2 * 6 * 2);  // x 50..300, y 50 and 100: two arms each

    // A picture whose right and top edges fall on the grid (0..350 by
    // 0..100) keeps the crosses standing on those edges: x 50..350 and
    // y 50 and 100, each with both arms.
    RecordingCanvas edges;
    edges.Scale(0, 100, 350, 0);
    DrawGridLines(edges, 0, false, 0, false, "m", 1, 50, 50, true, 0, 1);
    int upright = 0, across = 0, onRight = 0, onTop = 0;
    for (const auto& p : edges.primitives()) {
        if (p.kind != Primitive::Line) continue;
        const bool vertical = p.world[0].x == p.world[1].x;
        ++(vertical ? upright : across);
        const double mx = (p.world[0].x + p.world[1].x) / 2, my = (p.world[0].y + p.world[1].y) / 2;
        onRight += std::fabs(mx - 350) < 1e-9;
        onTop += std::fabs(my - 100) < 1e-9;
    }
    EXPECT_EQ(upright, 7 * 2);
    EXPECT_EQ(across, 7 * 2);
    EXPECT_EQ(onRight, 2 * 2);  // the crosses at (350, 50) and (350, 100)
    EXPECT_EQ(onTop, 7 * 2);    // the seven crosses at y 100
}

TEST(GridLines, TheLevelBarStandsAtItsCorner) {
    // Picture 0..347 by 0..120, intervals 50: grid levels 50 and 100. The
    // bar (drawn 4 wide) is one interval long, on the left edge (1, 3) or
    // the right (2, 4), from the first level up (1, 2) or the last down (3, 4).
    // Its label's top stands half an interval above the first level (1),
    // above the bottom edge (2), or below the top edge (3, 4).
    struct Case {
        int position;
        double x, y0, y1, labelY;
    };
    for (const Case& k : {Case{1, 0, 50, 100, 75}, Case{2, 347, 50, 100, 25}, Case{3, 0, 100, 50, 95},
                          Case{4, 347, 100, 50, 95}}) {
        SCOPED_TRACE(k.position);
        RecordingCanvas c;
        Picture347(c);
        DrawGridLines(c, 0, false, k.position, false, "m", 2, 50, 50, true, 0, 1);
        int bars = 0;
        for (const auto& p : c.primitives()) {
            if (p.kind != Primitive::Line || p.pen.width != 4) continue;
            ++bars;
            EXPECT_NEAR(p.world[0].x, k.x, 1e-9);
            EXPECT_NEAR(p.world[1].x, k.x, 1e-9);
            EXPECT_NEAR(p.world[0].y, k.y0, 1e-9);
            EXPECT_NEAR(p.world[1].y, k.y1, 1e-9);
        }
        EXPECT_EQ(bars, 1);
        // Its label stands a fiftieth of the width (6.94) in from its edge.
        int labels = 0;
        for (const auto& p : c.primitives())
            if (p.kind == Primitive::Text && p.text == " 50 m") {
                ++labels;
                EXPECT_NEAR(p.world[0].x, k.x == 0 ? 347.0 / 50 : 347 - c.TextWidth(p.text) - 347.0 / 50, 1e-9);
                EXPECT_NEAR(p.world[0].y, k.labelY, 1e-9);
            }
        EXPECT_EQ(labels, 1);
    }
    // 0 and 5 draw no level bar.
    for (const int position : {0, 5}) {
        RecordingCanvas c;
        Picture347(c);
        DrawGridLines(c, 0, false, position, false, "m", 2, 50, 50, true, 0, 1);
        for (const auto& p : c.primitives()) EXPECT_NE(p.pen.width, 4) << position;
    }
}

TEST(GridLines, NoGridStyleStillDrawsTheDatum) {
    RecordingCanvas c;
    Picture347(c);
    DrawGridLines(c, 0, true, 0, true, "m", 4, 0, 0, true, 0, 2);
    ASSERT_EQ(c.primitives().size(), 1u);
    EXPECT_EQ(c.primitives()[0].text, "Datum: 0.000");
}

}  // namespace
}  // namespace fluvanta::sections
