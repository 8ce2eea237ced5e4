#include "ground/features/ClippedPolyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/printing/PrintingState.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/PatternedCurves.h"
#include "ground/features/PointStyles.h"
#include "platform/canvas/RecordingCanvas.h"
#include "common/printing/PrinterDrawing.h"
#include "platform/printer/Printer.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

struct Clipped : testing::Test {
    RecordingCanvas canvas;  // 1000 pixels across
    const double e = 412000, n = 305000;
    void SetUp() override {
        ResetPointStyles();
        ResetFeatureGraphics();
        StartFeatureGraphics();
        gPrintingFeatures = false;
        canvas.Scale(e, n + 100, e + 100, n);  // 10 pixels a metre
    }
    void TearDown() override { ResetFeatureGraphics(); }
    FeaturePoints line(std::initializer_list<std::pair<double, double>> pts) {
        FeaturePoints out(1);
        for (auto [x, y] : pts) out.push_back({x, y, 0.2, 0});
        return out;
    }
    int count(Primitive::Kind kind) const {
        int c = 0;
        for (const Primitive& p : canvas.primitives()) c += p.kind == kind;
        return c;
    }
};

}  // namespace

TEST_F(Clipped, SegmentsOutsideTheViewAreSkipped) {
    auto pts = line({{e + 10, n + 10}, {e + 20, n + 20}, {e + 300, n + 20}, {e + 400, n + 30}});
    drawPolyline(&canvas, pts, 4, 0, 0, 0x0000FF, 0);
    EXPECT_GE(count(Primitive::Line), 2);
    for (const Primitive& p : canvas.primitives()) {
        EXPECT_EQ(p.pen.colour, 0x0000FF);
        // The third segment lies wholly east of the view.
        for (const PointD& w : p.world) EXPECT_LE(w.x, e + 300 + 1e-6);
    }

    canvas.clearRecord();
    drawPolyline(&canvas, pts, 1, 0, 0, 0, 0);
    EXPECT_TRUE(canvas.primitives().empty());
}

TEST_F(Clipped, AZeroLengthSegmentIsADot) {
    auto pts = line({{e + 50, n + 50}, {e + 50, n + 50}});
    drawPolyline(&canvas, pts, 2, 0, 0, 0, 0);
    EXPECT_EQ(count(Primitive::Line), 0);
    EXPECT_GE(count(Primitive::Pixel) + count(Primitive::Ellipse), 1);
}

// The curve drivers: vertices without a unit length of their own take the
// one before theirs, and a line of one vertex is a dot on the tangent-arc
// curve (its last vertex is appended), nothing on three-point arcs.
TEST_F(Clipped, CurveDriversInheritUnitLengthsAndDrawOneVertexAsADot) {
    for (bool tangent : {true, false}) {
        SCOPED_TRACE(tangent ? "tangent arcs" : "three-point arcs");
        auto pts = line({{e + 10, n + 10}, {e + 20, n + 30}, {e + 30, n + 10}, {e + 40, n + 30}});
        pts[1].unit = 2;
        pts[3].unit = 5;
        if (tangent) DrawTangentArcLine(&canvas, pts, 4, 0, 0, 0);
        else DrawThreePointArcLine(&canvas, pts, 4, 0, 0, 0);
        EXPECT_EQ(pts[2].unit, 2);
        EXPECT_EQ(pts[3].unit, 5);
        EXPECT_EQ(pts[4].unit, 5);

        canvas.clearRecord();
        auto one = line({{e + 50, n + 50}});
        if (tangent) DrawTangentArcLine(&canvas, one, 1, 0, 0, 0);
        else DrawThreePointArcLine(&canvas, one, 1, 0, 0, 0);
        EXPECT_EQ(count(Primitive::Line), 0);
        EXPECT_EQ(count(Primitive::Pixel) + count(Primitive::Ellipse) >= 1, tangent);
        canvas.clearRecord();
    }
}

TEST_F(Clipped, GreyWhilePrintingUnlessTheModelsColourIsInForce) {
    auto pts = line({{e + 10, n + 10}, {e + 60, n + 10}});
    gPrintingFeatures = true;
    drawPolyline(&canvas, pts, 2, 0, 0, 0x0000FF, 0);
    for (const Primitive& p : canvas.primitives()) EXPECT_EQ(p.pen.colour, RGB(192, 192, 192));
    canvas.clearRecord();
    gUseModelColour = true;
    gModelColour = 0x008000;
    drawPolyline(&canvas, pts, 2, 0, 0, 0x0000FF, 0);
    for (const Primitive& p : canvas.primitives()) EXPECT_EQ(p.pen.colour, 0x008000);
    gUseModelColour = false;
    gPrintingFeatures = false;
}

TEST_F(Clipped, APatternIsLaidAlongTheSegment) {
    std::int32_t first = 0, last = 0;
    ASSERT_TRUE(FindFeatureGraphic("-DASH", first, last));
    auto pts = line({{e + 10, n + 50}, {e + 90, n + 50}});
    pts[1].unit = 4;  // a repeat every 4 m: 40 pixels
    drawPolyline(&canvas, pts, 2, first, last, 0, 0);
    // Twenty repeats of three dashes (the end dash of one and the start dash
    // of the next may touch).
    EXPECT_GE(count(Primitive::Line), 40);
    for (const Primitive& p : canvas.primitives())
        for (const PointD& w : p.world) {
            EXPECT_GE(w.x, e + 10 - 1e-6);
            EXPECT_LE(w.x, e + 90 + 1e-6);
        }
    // A unit length of 0 or below never loops: one length from the view.
    pts[1].unit = 0;
    canvas.clearRecord();
    drawPolyline(&canvas, pts, 2, first, last, 0, 0);
    EXPECT_FALSE(canvas.primitives().empty());
}

// A dashed line's dashes lie along its segment whichever way the segment
// runs: across each quarter, and straight up and down.
TEST_F(Clipped, DashesLieAlongTheSegmentInEveryDirection) {
    std::int32_t first = 0, last = 0;
    ASSERT_TRUE(FindFeatureGraphic("-DASH", first, last));
    struct Case {
        double x1, y1, x2, y2;
    } const cases[] = {{10, 10, 70, 50},  {70, 10, 10, 50}, {70, 50, 10, 10}, {10, 50, 70, 10},
                       {40, 10, 40, 90},  {40, 90, 40, 10}, {10, 40, 90, 40}, {90, 40, 10, 40},
                       // Nearly north and south: half a metre east over 80 m.
                       {40, 10, 40.5, 90}, {40.5, 90, 40, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        auto pts = line({{e + c.x1, n + c.y1}, {e + c.x2, n + c.y2}});
        pts[1].unit = 4;
        canvas.clearRecord();
        drawPolyline(&canvas, pts, 2, first, last, 0, 0);
        ASSERT_GE(count(Primitive::Line), 20);
        const double dx = c.x2 - c.x1, dy = c.y2 - c.y1, len = std::hypot(dx, dy);
        for (const Primitive& p : canvas.primitives())
            for (const PointD& w : p.world) {
                const double rx = w.x - (e + c.x1), ry = w.y - (n + c.y1);
                EXPECT_NEAR((rx * dy - ry * dx) / len, 0, 0.01);  // on the line
                const double along = (rx * dx + ry * dy) / len;
                EXPECT_GE(along, -0.01);
                EXPECT_LE(along, len + 0.01);
            }
    }
}

namespace {
// Whether (x, y) lies on one of the lines drawn.
bool OnALine(const std::vector<Primitive>& drawn, double x, double y) {
    for (const Primitive& p : drawn) {
        if (p.kind != Primitive::Line && p.kind != Primitive::Polyline) continue;
        for (std::size_t k = 1; k < p.world.size(); ++k) {
            const PointD &a = p.world[k - 1], &b = p.world[k];
            const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
            const double t = l2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / l2, 0.0, 1.0) : 0;
            if (std::hypot(a.x + t * dx - x, a.y + t * dy - y) < 1e-6) return true;
        }
    }
    return false;
}
}  // namespace

// The pattern unit length is the world length that ten inches of the
// picture show: 10 pixels a metre at 96 pixels an inch is 96 m. A pattern
// size holds it between half and three times that size.
TEST_F(Clipped, PatternUnitLengthIsTenInchesHeldByThePatternSize) {
    struct Case {
        double size, want;
    } cases[] = {
        {0, 96},      // no size: ten inches, unlimited
        {10, 30},     // 3 x 10 is below 96
        {40, 96},     // 20 <= 96 <= 120
        {300, 150},   // half of 300 is above 96
        {30, 90},     // 3 x 30 is just below 96
        {50, 96},     // 25 <= 96 <= 150
    };
    for (const Case& k : cases) EXPECT_NEAR(PatternUnitLength(&canvas, 100, 100, k.size), k.want, 1e-4) << k.size;
    // A view of no size shows no length: nothing to hold.
    EXPECT_EQ(PatternUnitLength(&canvas, 0, 0, 0), 0);
}

// A segment with one end in the view and one beyond an edge is drawn from
// the edge (less a tenth of a repeat: the box is widened by that) to its end
// in the view; one that passes a corner of the view, or lies wholly beyond
// one edge, draws nothing.
TEST_F(Clipped, SegmentsEnteringTheViewAreDrawnFromItsEdge) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        bool drawn;
    } cases[] = {
        {"from the west", -50, 50, 50, 50, true},  {"from the east", 150, 50, 50, 50, true},
        {"from the south", 50, -50, 50, 50, true}, {"from the north", 50, 150, 50, 50, true},
        {"past the corner", -10, 5, 5, -10, false}, {"wholly west", -50, 50, -10, 60, false},
    };
    for (const Case& k : cases) {
        canvas.clearRecord();
        auto pts = line({{e + k.x1, n + k.y1}, {e + k.x2, n + k.y2}});
        pts[1].unit = 4;  // plain pieces of 4 m; the box widened by 0.4
        drawPolyline(&canvas, pts, 2, 0, 0, 0, 0);
        const auto& drawn = canvas.primitives();
        if (!k.drawn) {
            EXPECT_TRUE(drawn.empty()) << k.what;
            continue;
        }
        // Points along it at 1, 25 and 49 m inside the view, from its edge.
        for (double t : {1.0, 25.0, 49.0}) {
            const double x = k.x1 < 0 || k.x1 > 100 ? (k.x1 < 0 ? t : 100 - t) : 50;
            const double y = k.y1 < 0 || k.y1 > 100 ? (k.y1 < 0 ? t : 100 - t) : 50;
            EXPECT_TRUE(OnALine(drawn, e + x, n + y)) << k.what << " " << t;
        }
        for (const Primitive& p : drawn)
            for (const PointD& w : p.world) {
                EXPECT_GE(w.x, e - 0.4 - 1e-6) << k.what;
                EXPECT_LE(w.x, e + 100.4 + 1e-6) << k.what;
                EXPECT_GE(w.y, n - 0.4 - 1e-6) << k.what;
                EXPECT_LE(w.y, n + 100.4 + 1e-6) << k.what;
            }
    }
}

// The dashes of -DASH lie at 0 to 1/8, 3/8 to 5/8 and 7/8 to 1 of each
// repeat (4 m here): from the line's start A the line is dashed on
// 4k + [-0.5, 0.5] and 4k + [1.5, 2.5]. A repeat that runs past a segment's
// end is finished at the start of the next, so the pattern runs on unbroken
// over a corner B 2 m from A (a dash across it), and the line is dashed the
// same whether it is one segment or two. A segment that enters the view at
// its west edge starts its pattern there: at the edge less 0.4 (a tenth of a
// repeat).
TEST_F(Clipped, APatternRunsOnOverTheSegmentsAndStartsAtTheViewsEdge) {
    std::int32_t first = 0, last = 0;
    ASSERT_TRUE(FindFeatureGraphic("-DASH", first, last));
    const auto dashed = [](double t) {
        const double r = std::fmod(t, 4.0);
        return r < 0.5 || (r > 1.5 && r < 2.5) || r > 3.5;
    };
    struct Case {
        const char* what;
        std::vector<double> xs;  // eastings of the points, all at n + 50
        double origin;           // where the pattern starts
    } cases[] = {
        {"one segment", {10, 30}, 10},
        {"two segments", {10, 12, 30}, 10},
        {"three segments", {10, 12, 13, 30}, 10},
        {"from beyond the west edge", {-7, 20}, -0.4},
    };
    for (const Case& k : cases) {
        canvas.clearRecord();
        FeaturePoints pts(1);
        for (double x : k.xs) pts.push_back({e + x, n + 50, 0.2, 0});
        pts[1].unit = 4;
        drawPolyline(&canvas, pts, static_cast<std::int32_t>(k.xs.size()), first, last, 0, 0);
        const auto& drawn = canvas.primitives();
        // Samples every 0.25 m, none on a dash end.
        for (double t = 0.125; k.origin + t < k.xs.back(); t += 0.25) {
            if (k.origin + t < 0) continue;
            EXPECT_EQ(OnALine(drawn, e + k.origin + t, n + 50), dashed(t)) << k.what << " at " << t;
        }
    }
}

// Each repeat of a graphic is as wide as the pattern size where it starts,
// the size going evenly from the segment's first point to its last; a size
// of 0 is a fortieth of the view's height (100 m: 2.5), never more than the
// pattern unit length. The graphic here: a stroke along the line and a tick
// across it at its middle, as long as the width.
TEST_F(Clipped, EachRepeatIsAsWideAsThePatternSizeWhereItStarts) {
    AppendFeatureGraphic("TICK", {{0, 0, 1, 0}, {0.5f, 0, 0.5f, 1}});
    std::int32_t first = 0, last = 0;
    ASSERT_TRUE(FindFeatureGraphic("TICK", first, last));
    const auto ticks = [&]() {
        // The ticks: pieces square to the line (which runs east), by their
        // easting, with their length (the repeat that starts at the
        // segment's end is cut to nothing).
        std::vector<std::pair<double, double>> out;
        for (const Primitive& p : canvas.primitives())
            for (std::size_t j = 1; j < p.world.size(); ++j)
                if (std::fabs(p.world[j].x - p.world[j - 1].x) < 1e-6 && p.world[j].y != p.world[j - 1].y)
                    out.emplace_back(p.world[j].x - e, std::fabs(p.world[j].y - p.world[j - 1].y));
        std::sort(out.begin(), out.end());
        return out;
    };
    struct Case {
        const char* what;
        float size1, size2, unit;
        std::vector<std::pair<double, double>> want;  // easting less e, length
    } cases[] = {
        // Sizes 1 to 3 over 20 m: at the repeats' starts 0, 4, 8, 12, 16 the
        // width is 1 + 2 d / 20; each tick stands 2 m on.
        {"widening", 1, 3, 4, {{12, 1}, {16, 1.4}, {20, 1.8}, {24, 2.2}, {28, 2.6}}},
        {"narrowing", 3, 1, 4, {{12, 3}, {16, 2.6}, {20, 2.2}, {24, 1.8}, {28, 1.4}}},
        {"no size", 0, 0, 4, {{12, 2.5}, {16, 2.5}, {20, 2.5}, {24, 2.5}, {28, 2.5}}},
        // Repeats of 2 m: the fortieth of the view, 2.5, is cut to 2.
        {"no size, short repeats", 0, 0, 2,
         {{11, 2}, {13, 2}, {15, 2}, {17, 2}, {19, 2}, {21, 2}, {23, 2}, {25, 2}, {27, 2}, {29, 2}}},
    };
    for (const Case& k : cases) {
        canvas.clearRecord();
        FeaturePoints pts(1);
        pts.push_back({e + 10, n + 50, k.size1, k.unit});
        pts.push_back({e + 30, n + 50, k.size2, 0});
        drawPolyline(&canvas, pts, 2, first, last, 0, 0);
        const auto got = ticks();
        ASSERT_EQ(got.size(), k.want.size()) << k.what;
        for (std::size_t j = 0; j < got.size(); ++j) {
            EXPECT_NEAR(got[j].first, k.want[j].first, 1e-4) << k.what << " " << j;
            EXPECT_NEAR(got[j].second, k.want[j].second, 1e-4) << k.what << " " << j;
        }
    }
}

// A graphic of one stroke along the line (both its ends on the line) is a
// continuous line: one repeat (one stroke) covers the segment's visible
// part. A one-stroke graphic that leaves the line (a slant) is repeated
// every unit length as any other: on 20 m with repeats of 4 m, five strokes
// (the repeat that would start at the segment's end is cut to nothing).
TEST_F(Clipped, AOneStrokeGraphicAlongTheLineIsOneRepeatOverTheSegment) {
    AppendFeatureGraphic("HALF", {{0, 0, 0.5f, 0}});
    AppendFeatureGraphic("SLANT", {{0, 0, 0.5f, 0.5f}});
    const auto strokes = [&] {
        int c = 0;
        for (const Primitive& p : canvas.primitives())
            c += p.kind == Primitive::Line && p.world.size() == 2 &&
                 std::hypot(p.world[1].x - p.world[0].x, p.world[1].y - p.world[0].y) > 1e-6;
        return c;
    };
    auto pts = line({{e + 10, n + 50}, {e + 30, n + 50}});
    pts[1].unit = 4;
    struct Case {
        const char* graphic;
        int strokes;
    } cases[] = {{"HALF", 1}, {"SLANT", 5}};
    for (const Case& k : cases) {
        std::int32_t first = 0, last = 0;
        ASSERT_TRUE(FindFeatureGraphic(k.graphic, first, last));
        canvas.clearRecord();
        drawPolyline(&canvas, pts, 2, first, last, 0, 0);
        EXPECT_EQ(strokes(), k.strokes) << k.graphic;
    }
    // The continuous one runs the whole segment.
    std::int32_t first = 0, last = 0;
    ASSERT_TRUE(FindFeatureGraphic("HALF", first, last));
    canvas.clearRecord();
    drawPolyline(&canvas, pts, 2, first, last, 0, 0);
    for (double t : {0.5, 10.0, 19.5}) EXPECT_TRUE(OnALine(canvas.primitives(), e + 10 + t, n + 50)) << t;
}

namespace {

// A plan page printed at 1:500 on a printer of 2.5 twips a pixel: a metre
// is 56693 / 500 = 113.386 twips, 45.354 pixels; the page's corner is the
// print box's north-west corner (e, n + 100), the box 100 m square.
struct PrintedPolyline : testing::Test {
    const double e = 412000, n = 305000;
    RecordingCanvas* page = nullptr;
    void SetUp() override {
        ResetPrinters();
        ResetPointStyles();
        ResetFeatureGraphics();
        StartFeatureGraphics();
        gPrintingPlan = true;
        gPrintingFeatures = false;
        gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.5f;
        gDrawScale = kTwipsPerMetre / 500;
        gDrawOriginX = e;
        gDrawOriginY = n + 100;
        gPrintBoxX1 = e;
        gPrintBoxY1 = n;
        gPrintBoxX2 = e + 100;
        gPrintBoxY2 = n + 100;
        page = &static_cast<RecordingCanvas&>(CurrentPrinter().page());
        page->clearRecord();
    }
    void TearDown() override {
        ResetFeatureGraphics();
        ResetPrinters();
        ResetPrintingState();
    }
    // Device pixels of a world point.
    static double px(double metres) { return std::round(metres * kTwipsPerMetre / 500 / 2.5); }
    // The device ends of every line drawn, as (x1, y1, x2, y2).
    std::vector<std::array<double, 4>> drawn() const {
        std::vector<std::array<double, 4>> out;
        for (const Primitive& p : page->primitives())
            if ((p.kind == Primitive::Line || p.kind == Primitive::Polyline) && p.device.size() >= 2)
                out.push_back({p.device.front().x, p.device.front().y, p.device.back().x, p.device.back().y});
        return out;
    }
};

}  // namespace

// Ten inches of paper at 1:500 are 127 m (14400 twips over 113.386 twips a
// metre), whatever the printer's pixels, held by the pattern size between
// half and three times it.
TEST_F(PrintedPolyline, PatternUnitLengthIsTenInchesOfPaper) {
    struct Case {
        double size, want;
    } cases[] = {{0, 14400 * 500 / kTwipsPerMetre}, {10, 30}, {40, 120}, {50, 14400 * 500 / kTwipsPerMetre}, {300, 150}};
    for (const Case& k : cases) EXPECT_NEAR(PatternUnitLength(nullptr, 100, 100, k.size), k.want, 1e-3) << k.size;
    // A print box narrower than a pixel (0.01 m, 0.45 pixels) shows the same
    // ten inches.
    EXPECT_NEAR(PatternUnitLength(nullptr, 0.01, 0.01, 0), 14400 * 500 / kTwipsPerMetre, 1e-3);
    // The same ten inches on a printer of 1440 pixels an inch (a twip a pixel).
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 1;
    EXPECT_NEAR(PatternUnitLength(nullptr, 100, 100, 0), 14400 * 500 / kTwipsPerMetre, 1e-3);
}

// On the printer a repeat of no pattern size is a fortieth of the print
// box's height wide: 100 m / 40 = 2.5 m, 113.4 pixels, less than the
// repeat of 4 m. The graphic: a stroke along the line and a tick across it
// at its middle, as long as the width; five ticks along 20 m.
TEST_F(PrintedPolyline, ARepeatOfNoSizeIsAFortiethOfThePrintBoxHigh) {
    AppendFeatureGraphic("TICK", {{0, 0, 1, 0}, {0.5f, 0, 0.5f, 1}});
    std::int32_t first = 0, last = 0;
    ASSERT_TRUE(FindFeatureGraphic("TICK", first, last));
    FeaturePoints pts(1);
    pts.push_back({e + 10, n + 50, 0, 4});
    pts.push_back({e + 30, n + 50, 0, 0});
    drawPolyline(nullptr, pts, 2, first, last, 0x0000FF, 0);
    int ticks = 0;
    for (const auto& l : drawn())
        if (l[0] == l[2] && l[1] != l[3]) {
            ++ticks;
            EXPECT_NEAR(std::fabs(l[3] - l[1]), 2.5 * kTwipsPerMetre / 500 / 2.5, 1.5);
        }
    EXPECT_EQ(ticks, 5);
}

// Segments under a pixel (0.022 m) are a dot at their middle, printed only
// when the middle lies in the print box; under two pixels a plain line cut
// at the print box. At the box's west edge, 50 m south of its top (pixel
// row 2268).
TEST_F(PrintedPolyline, DotsAndShortLinesKeepToThePrintBox) {
    struct Case {
        const char* what;
        double x1, x2;  // eastings less e
        std::vector<std::array<double, 4>> want;
    } cases[] = {
        {"dot, middle inside", -0.004, 0.008, {{0, 2268, 0, 2268}}},
        {"dot, middle outside", -0.008, 0.004, {}},
        {"short line across the edge", -0.02, 0.02, {{0, 2268, 1, 2268}}},
        {"short line inside", 0.02, 0.05, {{1, 2268, 2, 2268}}},
    };
    for (const Case& k : cases) {
        page->clearRecord();
        FeaturePoints pts(1);
        pts.push_back({e + k.x1, n + 50, 0, 0});
        pts.push_back({e + k.x2, n + 50, 0, 0});
        drawPolyline(nullptr, pts, 2, 0, 0, 0x0000FF, 0);
        const auto got = drawn();
        ASSERT_EQ(got.size(), k.want.size()) << k.what;
        for (std::size_t j = 0; j < got.size(); ++j) EXPECT_EQ(got[j], k.want[j]) << k.what;
    }
}

// A line without a graphic is continuous: on a patterned segment one
// repeat covers the visible part, from where the segment enters the box
// widened by a tenth of a repeat (0.4 m west of the print box for repeats
// of 4 m), and the plain line is then cut at the print box itself. Here
// 10 m west of the box to 10 m inside it (pixel 454), then 10 m north to
// pixel row 1814. A repeat shorter than four pixels (0.05 m) is one solid
// line in the colour, cut in the same way, with the width of the pen made
// last. (Lines of no length, the dots the repeat loop leaves at a
// segment's end, are passed over here.)
TEST_F(PrintedPolyline, APlainLineIsCutAtThePrintBox) {
    FeaturePoints pts(1);
    pts.push_back({e - 10, n + 50, 0.2, 4});
    pts.push_back({e + 10, n + 50, 0.2, 0});
    pts.push_back({e + 10, n + 60, 0.2, 0});
    drawPolyline(nullptr, pts, 3, 0, 0, 0x0000FF, 0);
    const double row = px(50), col = px(10);
    std::vector<std::array<double, 4>> lines;
    for (const auto& l : drawn())
        if (l[0] != l[2] || l[1] != l[3]) lines.push_back(l);
    const std::vector<std::array<double, 4>> want = {{0, row, col, row}, {col, row, col, px(40)}};
    EXPECT_EQ(lines, want);

    page->clearRecord();
    SetPrinterPen(0, 0, 7);
    pts[1].unit = 0.05;
    drawPolyline(nullptr, pts, 2, 0, 0, 0x0000FF, 0);
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0], (std::array<double, 4>{0, row, col, row}));
    EXPECT_EQ(page->primitives().back().pen.colour, 0x0000FFu);
    EXPECT_EQ(page->primitives().back().pen.width, 7);
}

// In the solid case of a curve driver on a picture the pen is widened to
// the pattern size in pixels, to the nearest whole pixel: a size of 0.37 m
// at 10 pixels a metre is 3.7 pixels, a pen of 4; 0.34 m a pen of 3. The
// pieces are 0.3 m (3 pixels), too short for a repeat of four pixels.
TEST_F(Clipped, ACurveDriverWidensThePenToThePatternSizeInWholePixels) {
    struct Case {
        double size;
        int width;
    } cases[] = {{0.37, 4}, {0.34, 3}, {0.05, 1}};
    for (const Case& k : cases) {
        canvas.clearRecord();
        canvas.setDrawWidth(1);
        FeaturePoints pts(1);
        pts.push_back({e + 10, n + 50, k.size, 0.3});
        pts.push_back({e + 20, n + 50, k.size, 0});
        DrawTangentArcLine(&canvas, pts, 2, 0, 0, 0x0000FF);
        EXPECT_EQ(canvas.DrawWidth(), k.width) << k.size;
        ASSERT_GE(count(Primitive::Line), 1) << k.size;
        for (const Primitive& p : canvas.primitives()) {
            if (p.kind != Primitive::Line) continue;
            EXPECT_EQ(p.pen.width, k.width) << k.size;
        }
    }
    canvas.setDrawWidth(1);
}

// The dashes of -DASH lie at 0 to 1/8, 3/8 to 5/8 and 7/8 to 1 of each
// repeat, whatever its length: repeats of 0.8 m (8 pixels) along 8 m, and
// repeats of 600 m along 2000 m of a view 5 km across (5 m a pixel, a
// repeat 120 pixels). A gap that cancels the repeat (-4 against 4) would
// not step on: the start's one repeat is drawn, 0 to 0.5, 1.5 to 2.5 and
// 3.5 to 4, and nothing beyond it.
TEST_F(Clipped, DashesAtTheirFractionsOfShortAndLongRepeats) {
    std::int32_t first = 0, last = 0;
    ASSERT_TRUE(FindFeatureGraphic("-DASH", first, last));
    const auto dashed = [](double t, double unit) {
        const double r = std::fmod(t, unit) / unit;
        return r < 0.125 || (r > 0.375 && r < 0.625) || r > 0.875;
    };
    struct Case {
        const char* what;
        double viewWidth, x1, x2, unit, gap, repeats;  // repeats: how far along it is dashed, in repeats
    } cases[] = {
        {"short repeats", 100, 10, 18, 0.8, 0, 10},
        {"long repeats", 5000, 1000, 3000, 600, 0, 2000.0 / 600},
        {"a gap that cancels the repeat", 100, 10, 30, 4, -4, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        canvas.clearRecord();
        canvas.Scale(e, n + k.viewWidth, e + k.viewWidth, n);
        const double y = n + k.viewWidth / 2;
        FeaturePoints pts(1);
        pts.push_back({e + k.x1, y, 0.2, k.unit});
        pts.push_back({e + k.x2, y, 0.2, 0});
        drawPolyline(&canvas, pts, 2, first, last, 0, k.gap);
        const auto& drawn = canvas.primitives();
        // Samples at a sixteenth of a repeat and every eighth after it, none
        // on a dash end.
        for (double t = k.unit / 16; k.x1 + t < k.x2; t += k.unit / 8)
            EXPECT_EQ(OnALine(drawn, e + k.x1 + t, y), t < k.repeats * k.unit && dashed(t, k.unit)) << t;
    }
    canvas.Scale(e, n + 100, e + 100, n);
}

// A plain line that crosses the whole view is one piece from where it
// enters the view widened by a tenth of a repeat to where it leaves it:
// 0.4 m beyond each edge for repeats of 4 m, 0.2 m for repeats of 2 m,
// whichever way it runs.
TEST_F(Clipped, APlainLineAcrossTheViewRunsFromEdgeToEdge) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2, unit;
        double fromX, fromY, toX, toY;  // the piece in the view, less (e, n)
    } cases[] = {
        {"west to east", -50, 50, 150, 50, 4, -0.4, 50, 100.4, 50},
        {"east to west", 150, 50, -50, 50, 4, 100.4, 50, -0.4, 50},
        {"west to east, repeats of 2 m", -50, 50, 150, 50, 2, -0.2, 50, 100.2, 50},
        {"south to north", 30, -50, 30, 150, 4, 30, -0.4, 30, 100.4},
    };
    for (const Case& k : cases) {
        canvas.clearRecord();
        FeaturePoints pts(1);
        pts.push_back({e + k.x1, n + k.y1, 0.2, k.unit});
        pts.push_back({e + k.x2, n + k.y2, 0.2, 0});
        drawPolyline(&canvas, pts, 2, 0, 0, 0x0000FF, 0);
        bool found = false;
        for (const Primitive& p : canvas.primitives())
            if (p.kind == Primitive::Line && p.world.size() == 2 &&
                std::hypot(p.world[0].x - (e + k.fromX), p.world[0].y - (n + k.fromY)) < 1e-6 &&
                std::hypot(p.world[1].x - (e + k.toX), p.world[1].y - (n + k.toY)) < 1e-6)
                found = true;
        EXPECT_TRUE(found) << k.what;
    }
}

// A segment of no length lays nothing and leaves the carried length as it
// was.
TEST_F(Clipped, ASegmentOfNoLengthLaysNothing) {
    std::int32_t first = 0, last = 0;
    ASSERT_TRUE(FindFeatureGraphic("-DASH", first, last));
    double carry = 1.5;
    DrawPatternSegment(&canvas, e + 50, n + 50, e + 50, n + 50, first, last, 4, 0.2f, 0.2f, 0x0000FF, carry, 0);
    EXPECT_TRUE(canvas.primitives().empty());
    EXPECT_EQ(carry, 1.5);
}

// A kerb of two segments, 8 m at repeats of 4 m and 12 m at repeats of
// 6 m (a length divisor of 2 on each). The last repeat of the first
// segment starts on its end and runs 4 m past it; 4 is less than 6, so the
// second segment finishes a repeat of 6 m that began 2 m before its start:
// from the corner B the line is dashed where (t + 2) mod 6 lies in
// [0, 0.75], [2.25, 3.75] or [5.25, 6], t the distance from B.
TEST_F(Clipped, ARepeatEndingOnACornerIsFinishedAtTheNextUnitLength) {
    std::int32_t first = 0, last = 0;
    ASSERT_TRUE(FindFeatureGraphic("-DASH", first, last));
    FeaturePoints pts(1);
    pts.push_back({e + 10, n + 50, 0.2, 4});
    pts.push_back({e + 18, n + 50, 0.2, 6});
    pts.push_back({e + 30, n + 50, 0.2, 0});
    drawPolyline(&canvas, pts, 3, first, last, 0, 0);
    const auto dashed = [](double r, double unit) {
        const double f = r / unit;
        return f < 0.125 || (f > 0.375 && f < 0.625) || f > 0.875;
    };
    for (double t = 0.125; t < 8; t += 0.25)
        EXPECT_EQ(OnALine(canvas.primitives(), e + 10 + t, n + 50), dashed(std::fmod(t, 4.0), 4)) << "first, " << t;
    for (double t = 0.125; t < 12; t += 0.25)
        EXPECT_EQ(OnALine(canvas.primitives(), e + 18 + t, n + 50), dashed(std::fmod(t + 2, 6.0), 6)) << "second, " << t;
}

// A gap that all but cancels the repeat (4 m less 3.999) lays a repeat
// every millimetre of the visible part: a line from 1000 m west of the view
// to 50 m inside it is laid from 0.4 m west of the view to its end, 50.4 m:
// 50,401 repeats (one slanting stroke each).
TEST_F(Clipped, AGapThatAlmostCancelsTheRepeatLaysOneEachMillimetre) {
    AppendFeatureGraphic("SLANT", {{0, 0, 0.5f, 0.5f}});
    std::int32_t first = 0, last = 0;
    ASSERT_TRUE(FindFeatureGraphic("SLANT", first, last));
    FeaturePoints pts(1);
    pts.push_back({e - 1000, n + 50, 0.2, 4});
    pts.push_back({e + 50, n + 50, 0.2, 0});
    drawPolyline(&canvas, pts, 2, first, last, 0, -3.999);
    const int strokes = count(Primitive::Line);
    EXPECT_GE(strokes, 50400);
    EXPECT_LE(strokes, 50402);
}

// A straight kerb line keeps the picture's pen whatever its pattern size:
// only the curve drivers widen it. Pieces of 0.3 m (3 pixels) with sizes
// of 0.37 m and 0.5 m are drawn solid, with a pen of 1.
TEST_F(Clipped, AStraightLineKeepsThePicturesPen) {
    for (double size : {0.37, 0.5}) {
        canvas.clearRecord();
        canvas.setDrawWidth(1);
        FeaturePoints pts(1);
        pts.push_back({e + 10, n + 50, size, 0.3});
        pts.push_back({e + 20, n + 50, size, 0});
        drawPolyline(&canvas, pts, 2, 0, 0, 0x0000FF, 0);
        EXPECT_EQ(canvas.DrawWidth(), 1) << size;
        ASSERT_GE(count(Primitive::Line), 1) << size;
        for (const Primitive& p : canvas.primitives()) {
            if (p.kind != Primitive::Line) continue;
            EXPECT_EQ(p.pen.width, 1) << size;
        }
    }
}

// At 10 pixels a metre a piece under a pixel both ways is a dot; one that
// is under a pixel across but 1.5 pixels high is a short line.
TEST_F(Clipped, OnlyAPieceUnderAPixelBothWaysIsADot) {
    struct Case {
        double dx, dy;
        bool dot;
    } cases[] = {{0.05, 0.05, true}, {0.05, 0.15, false}, {0.15, 0.05, false}};
    for (const Case& c : cases) {
        canvas.clearRecord();
        auto pts = line({{e + 50, n + 50}, {e + 50 + c.dx, n + 50 + c.dy}});
        drawPolyline(&canvas, pts, 2, 0, 0, 0, 0);
        EXPECT_EQ(count(Primitive::Line), c.dot ? 0 : 1) << c.dx << " " << c.dy;
        EXPECT_EQ(count(Primitive::Pixel) + count(Primitive::Ellipse), c.dot ? 1 : 0) << c.dx << " " << c.dy;
    }
}
