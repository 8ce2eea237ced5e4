// The figure constructions of the curve drawer and the drawing of styled
// feature lines on a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>

#include "common/printing/PrintingState.h"
#include "ground/features/ClippedPolyline.h"
#include "ground/features/CurveDrawing.h"
#include "ground/features/FeatureDrawing.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/LineStyles.h"
#include "ground/features/PointStyles.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

// Records 1..n on points 1..n; the figure built by hand in the run's list.
struct Figures : testing::Test {
    std::vector<double> X{0, 0, 0, 5, 10}, Y{0, 0, 10, 8, 0};
    SplitArray<LineFeatureRecord> lines;
    FeatureDrawContext context;
    void SetUp() override {
        context.X = X;
        context.Y = Y;
        context.lines = &lines;
        context.lineCount = 3;
        for (int i = 1; i <= 3; ++i) {
            lines[i].lineDefIndex = 1;
            lines[i].pointNumber = i;
        }
    }
    std::vector<std::pair<double, double>> build(std::int32_t record, std::initializer_list<std::pair<double, double>> pts) {
        CurveRun run(context, 1, 3, 0, 0);
        for (auto [x, y] : pts) {
            ++run.count;
            EnsureFeaturePoint(run.points, run.count, 8);
            run.points[run.count] = {x, y, 0, 0};
        }
        run.construct(record);
        std::vector<std::pair<double, double>> out;
        for (int k = 1; k <= run.count; ++k) out.emplace_back(run.points[k].x, run.points[k].y);
        return out;
    }
};

void ExpectFigure(const std::vector<std::pair<double, double>>& got,
                  const std::vector<std::pair<double, double>>& want, const char* name) {
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(got[k].first, want[k].first, 1e-9) << name << " point " << k + 1;
        EXPECT_NEAR(got[k].second, want[k].second, 1e-9) << name << " point " << k + 1;
    }
}

}  // namespace

TEST_F(Figures, EndConstructions) {
    lines[3].threePointRectangle = true;
    ExpectFigure(build(3, {{0, 0}, {0, 10}, {5, 8}}), {{0, 0}, {0, 10}, {5, 10}, {5, 0}, {0, 0}}, "three points");
    // Off the axes: A B north 10, C 5 east of B's line: corners (5, 30), (5, 20).
    ExpectFigure(build(3, {{0, 20}, {0, 30}, {5, 28}}), {{0, 20}, {0, 30}, {5, 30}, {5, 20}, {0, 20}},
                 "three points off the axes");
    lines[3].threePointRectangle = false;

    struct Case {
        double width;
        std::vector<std::pair<double, double>> want;
    } widths[] = {{3, {{0, 0}, {10, 0}, {10, -3}, {0, -3}, {0, 0}}},
                  {-3, {{0, 0}, {10, 0}, {10, 3}, {0, 3}, {0, 0}}},
                  {999, {{0, 0}, {10, 0}, {10, -10}, {0, -10}, {0, 0}}}};
    for (const Case& c : widths) {
        lines[2].rectangleWidth = c.width;
        ExpectFigure(build(2, {{0, 0}, {10, 0}}), c.want, "width");
    }
    lines[2].rectangleWidth = 0;

    lines[2].diagonalSquare = true;
    ExpectFigure(build(2, {{0, 0}, {10, 0}}), {{0, 0}, {5, 5}, {10, 0}, {5, -5}, {0, 0}}, "diagonal square");
    lines[2].diagonalSquare = false;

    struct Offset {
        double across, along, x, y;
    } offsets[] = {{2, 0, 2, 10}, {0, 5, 0, 15}, {2, 5, 2, 15}, {2, -5, -2, 5}};
    for (const Offset& o : offsets) {
        lines[2].offsetCount = 1;
        lines[2].offsetList = {{0, 0, 0}, {0, o.across, o.along}};
        ExpectFigure(build(2, {{0, 0}, {0, 10}}), {{0, 0}, {0, 10}, {o.x, o.y}}, "offset");
    }
    // A chain of offsets, each from the direction of the last side then:
    // 2 right of (0, 10) heading north is (2, 10); 5 on along the side now
    // heading east is (7, 10); 5 on to (12, 10) and 1 to the right of that
    // step (south) is (12, 9).
    lines[2].offsetCount = 3;
    lines[2].offsetList = {{0, 0, 0}, {0, 2, 0}, {0, 0, 5}, {0, 1, 5}};
    ExpectFigure(build(2, {{0, 0}, {0, 10}}), {{0, 0}, {0, 10}, {2, 10}, {7, 10}, {12, 9}}, "chain of offsets");
    // Only as many entries as the record counts are taken.
    lines[2].offsetCount = 1;
    ExpectFigure(build(2, {{0, 0}, {0, 10}}), {{0, 0}, {0, 10}, {2, 10}}, "first offset of the chain");
    // An offset of nothing adds no point.
    lines[2].offsetCount = 1;
    lines[2].offsetList = {{0, 0, 0}, {0, 0, 0}};
    ExpectFigure(build(2, {{0, 0}, {0, 10}}), {{0, 0}, {0, 10}}, "no offset");
    lines[2].offsetCount = 0;

    // Width from the last point: its offset from the line of the two before.
    lines[2].widthFromLastPoint = true;
    struct Width {
        std::vector<FeaturePoint> points;
        double width;
    } widthsFromLast[] = {
        {{{}, {0, 0, 0, 0}, {10, 0, 0, 0}, {5, 3, 0, 0}}, 3},
        // Along (0.8, 0.6) from (2, 1); the last point 5 along and 4 to the left.
        {{{}, {2, 1, 0, 0}, {10, 7, 0, 0}, {3.6, 7.2, 0, 0}}, 4},
    };
    for (const Width& w : widthsFromLast) {
        CurveRun run(context, 1, 3, 0, 0);
        run.count = 3;
        run.points = w.points;
        run.construct(2);
        ASSERT_EQ(run.count, 2);
        EXPECT_NEAR(run.points[1].size, w.width, 1e-9);
        EXPECT_NEAR(run.points[2].size, w.width, 1e-9);
    }
}

// The constructions on the end of a longer figure away from the origin: the
// point before the last side, (1, 2), stays as it was, and the added corners
// stand on the last side A(3, 4) to B(13, 4) (east, 10 long) or, for the
// rectangle from three points, on A(3, 4), B(3, 14) (north) through C(8, 12).
TEST_F(Figures, EndConstructionsOnALongerFigure) {
    struct Case {
        const char* what;
        std::int32_t record;
        bool threePoints, square;
        double width;
        std::initializer_list<std::pair<double, double>> points;
        std::vector<std::pair<double, double>> want;
    } cases[] = {
        {"width 3 on the right", 2, false, false, 3, {{1, 2}, {3, 4}, {13, 4}},
         {{1, 2}, {3, 4}, {13, 4}, {13, 1}, {3, 1}, {3, 4}}},
        {"width 3 on the left", 2, false, false, -3, {{1, 2}, {3, 4}, {13, 4}},
         {{1, 2}, {3, 4}, {13, 4}, {13, 7}, {3, 7}, {3, 4}}},
        {"width of the side", 2, false, false, 999, {{1, 2}, {3, 4}, {13, 4}},
         {{1, 2}, {3, 4}, {13, 4}, {13, -6}, {3, -6}, {3, 4}}},
        {"square on the diagonal", 2, false, true, 0, {{1, 2}, {3, 4}, {13, 4}},
         {{1, 2}, {3, 4}, {8, 9}, {13, 4}, {8, -1}, {3, 4}}},
        {"three points", 3, true, false, 0, {{1, 2}, {3, 4}, {3, 14}, {8, 12}},
         {{1, 2}, {3, 4}, {3, 14}, {8, 14}, {8, 4}, {3, 4}}},
        // A(10, 10) to B(4, 2) heads south-west, 10 long along (-0.6, -0.8);
        // C(9.2, 0.6) lies 5 across it, on the line through (8, -1) along it.
        {"three points heading south-west", 3, true, false, 0, {{1, 2}, {10, 10}, {4, 2}, {9.2, 0.6}},
         {{1, 2}, {10, 10}, {4, 2}, {8, -1}, {14, 7}, {10, 10}}},
        // Three points asked for on the run's second record fall through
        // to the width; nothing is built on the run's first record.
        {"three points on the second record", 2, true, false, 3, {{1, 2}, {3, 4}, {13, 4}},
         {{1, 2}, {3, 4}, {13, 4}, {13, 1}, {3, 1}, {3, 4}}},
        {"width on the first record", 1, false, false, 3, {{3, 4}, {13, 4}}, {{3, 4}, {13, 4}}},
        {"square on the first record", 1, false, true, 0, {{3, 4}, {13, 4}}, {{3, 4}, {13, 4}}},
    };
    for (const Case& c : cases) {
        lines[c.record].threePointRectangle = c.threePoints;
        lines[c.record].diagonalSquare = c.square;
        lines[c.record].rectangleWidth = c.width;
        ExpectFigure(build(c.record, c.points), c.want, c.what);
        lines[c.record].threePointRectangle = lines[c.record].diagonalSquare = false;
        lines[c.record].rectangleWidth = 0;
    }
}

// On a turned plot page every point of the figure turns clockwise about the
// page's centre (5, 5), the first as well, and the one point of a figure of
// one: a quarter turn takes (0, 0) to (0, 10), (10, 0) to (0, 0) and
// (10, 5) to (5, 0).
TEST_F(Figures, ATurnedPageTurnsEveryPoint) {
    context.rotateX = 5;
    context.rotateY = 5;
    gFeatureDrawRotation = std::numbers::pi / 2;
    CurveRun run(context, 1, 3, 0, 0);
    run.count = 3;
    run.points = {{}, {0, 0, 1, 0}, {10, 0, 1, 0}, {10, 5, 1, 0}};
    run.rotateAndWiden(3);
    gFeatureDrawRotation = 0;
    ExpectFigure({{run.points[1].x, run.points[1].y}, {run.points[2].x, run.points[2].y},
                  {run.points[3].x, run.points[3].y}},
                 {{0, 10}, {0, 0}, {5, 0}}, "quarter turn");
    // A figure of one point: that point turns too.
    gFeatureDrawRotation = std::numbers::pi / 2;
    CurveRun one(context, 1, 3, 0, 0);
    one.count = 1;
    one.points = {{}, {10, 5, 1, 0}};
    one.rotateAndWiden(3);
    gFeatureDrawRotation = 0;
    EXPECT_NEAR(one.points[1].x, 5, 1e-9);
    EXPECT_NEAR(one.points[1].y, 0, 1e-9);
}

namespace {

// A canvas over a survey area in world units.
struct Drawn : testing::Test {
    RecordingCanvas canvas;
    std::vector<double> X{0}, Y{0}, Z{0};
    SplitArray<LineFeatureRecord> lines;
    std::int32_t count = 0;
    std::vector<std::int16_t> layerFlags = std::vector<std::int16_t>(10, 0);
    const double e = 412000, n = 305000;

    void SetUp() override {
        ResetFeatureDefinitions();
        ResetFeatureGraphics();
        StartFeatureGraphics();
        ResetPointStyles();
        gFeatureDrawRotation = 0;
        gPrintingFeatures = false;
        gLineFeatureDefs.resize(101);
        canvas.Scale(e - 10, n + 60, e + 90, n - 40);
    }
    void TearDown() override {
        ResetFeatureDefinitions();
        ResetFeatureGraphics();
    }
    std::int16_t define(const char* code, const char* style, std::int32_t colour, float thickness = 0.25f) {
        LineFeatureDef d;
        d.code = FixedText32(code);
        d.codeReference = FixedText32(style);
        d.colour = colour;
        d.use = true;
        d.thickness = thickness;
        d.layerIndex = 1;
        gLineFeatureDefs[++gLineFeatureCount] = d;
        return gLineFeatureCount;
    }
    std::int32_t point(double x, double y) {
        X.push_back(x);
        Y.push_back(y);
        Z.push_back(100);
        return static_cast<std::int32_t>(X.size() - 1);
    }
    void vertex(std::int16_t def, std::int32_t p, std::int32_t join = 0) {
        LineFeatureRecord& r = lines[++count];
        r.lineDefIndex = def;
        r.pointNumber = p;
        r.joinPoint = join;
        r.sizeY = 0;
    }
    // The drawing context of the records so far.
    FeatureDrawContext contextOf() {
        FeatureDrawContext c;
        c.target = &canvas;
        c.X = X;
        c.Y = Y;
        c.Z = Z;
        c.lines = &lines;
        c.lineCount = count;
        c.useDefinitionsOf(lines, count);
        return c;
    }
    void draw() {
        LineDrawing request{&canvas, lines, count, X, Y, Z, layerFlags, 0, 0, nullptr};
        FeatureDrawing().DrawLines(request);
    }
    std::vector<Primitive> linesDrawn() const {
        std::vector<Primitive> out;
        for (const Primitive& p : canvas.primitives())
            if (p.kind == Primitive::Line || p.kind == Primitive::Polyline) out.push_back(p);
        return out;
    }
};

}  // namespace

TEST_F(Drawn, AStraightFenceInItsColourAndStyle) {
    const std::int16_t fence = define("FENCE", "DASH", 0x0000FF);
    vertex(fence, point(e, n));
    vertex(fence, point(e + 20, n));
    vertex(fence, point(e + 40, n + 10));
    canvas.setDrawWidth(3);
    draw();
    EXPECT_EQ(canvas.DrawWidth(), 1);  // the picture is left one pixel wide
    const auto drawn = linesDrawn();
    ASSERT_FALSE(drawn.empty());
    for (const Primitive& p : drawn) {
        EXPECT_EQ(p.pen.colour, 0x0000FF);
        EXPECT_EQ(p.pen.style, 1);  // dashed
        for (const PointD& w : p.world) {
            EXPECT_GE(w.x, e - 1e-6);
            EXPECT_LE(w.x, e + 40 + 1e-6);
        }
    }
    // The first pass runs through the points; the line ends on the last one.
    bool reachesEnd = false;
    for (const Primitive& p : drawn)
        for (const PointD& w : p.world) reachesEnd |= std::fabs(w.x - (e + 40)) < 1e-6 && std::fabs(w.y - (n + 10)) < 1e-6;
    EXPECT_TRUE(reachesEnd);
}

TEST_F(Drawn, HiddenLayersAndUnusedDefinitionsDrawNothing) {
    const std::int16_t wall = define("WALL", "SOLID", 0);
    vertex(wall, point(e, n));
    vertex(wall, point(e + 20, n));
    layerFlags[1] = -1;
    draw();
    EXPECT_TRUE(linesDrawn().empty());
    layerFlags[1] = 0;
    gLineFeatureDefs[wall].use = false;
    draw();
    EXPECT_TRUE(linesDrawn().empty());
    gLineFeatureDefs[wall].use = true;
    draw();
    EXPECT_FALSE(linesDrawn().empty());
}

TEST_F(Drawn, ModelColourWinsWhileSet) {
    const std::int16_t kerb = define("KERB", "SOLID", 0x00FF00);
    vertex(kerb, point(e, n));
    vertex(kerb, point(e + 30, n + 5));
    gUseModelColour = true;
    gModelColour = 0x804000;
    draw();
    gUseModelColour = false;
    const auto drawn = linesDrawn();
    ASSERT_FALSE(drawn.empty());
    for (const Primitive& p : drawn) EXPECT_EQ(p.pen.colour, 0x804000);
}

// The last run of a model: a single record whose join names another point
// is a line of its own and is drawn.
TEST_F(Drawn, AFinalOneRecordRunIsDrawn) {
    const std::int16_t kerb = define("KERB", "SOLID", 0);
    const std::int16_t fence = define("FENCE", "SOLID", 0x0000FF);
    vertex(kerb, point(e, n));
    vertex(kerb, point(e + 10, n));
    const std::int32_t far = point(e + 50, n + 50);
    vertex(fence, point(e + 50, n), far);
    draw();
    bool fenceDrawn = false;
    for (const Primitive& p : linesDrawn()) fenceDrawn |= p.pen.colour == 0x0000FF;
    EXPECT_TRUE(fenceDrawn);
}

TEST_F(Drawn, CircleModeGoesRoundTheCircleThroughTheLastThreePoints) {
    const std::int16_t ring = define("RING", "SOLID", 0);
    vertex(ring, point(e + 0, n + 10));
    vertex(ring, point(e + 10, n + 0));
    vertex(ring, point(e + 0, n - 10));
    FeatureDrawContext c = contextOf();
    DrawCurveThroughPoints(c, 1, 3, 4, 0);
    std::vector<PointD> pts;
    for (const Primitive& p : linesDrawn())
        for (const PointD& w : p.world) pts.push_back(w);
    ASSERT_GE(pts.size(), 2u);
    EXPECT_NEAR(pts.front().x, e, 1e-6);
    EXPECT_NEAR(pts.front().y, n + 10, 1e-6);
    EXPECT_NEAR(pts[1].x, e + 0.998, 1e-3);
    EXPECT_NEAR(pts[1].y, n + 9.950, 1e-3);
    for (const PointD& w : pts) EXPECT_NEAR(std::hypot(w.x - e, w.y - n), 10, 1e-6);
}

TEST(LineStyleNames, PenStyles) {
    struct Case {
        const char* name;
        int style;
    } cases[] = {{"SOLID", 0},   {"-solid", 0},   {"DASH", 1},     {"-DASH", 1},    {"THIN", 2},
                 {"-DOT", 2},    {"DOTDASH", 3},  {"-DASHDOT", 3}, {".TREE", 0},    {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(LineStyleFromName(c.name), c.style) << c.name;
}

// On a rotated plot page the circle's centre turns with the lines (it used
// to stay where it stood on the unturned plan).
TEST_F(Drawn, CirclesTurnWithARotatedPlot) {
    define("WALL", "SOLID", 0);
    const std::int32_t p = point(e + 20, n);
    LineFeatureRecord& r = lines[++count];
    r.lineDefIndex = -3;
    r.lineKind = 3;
    r.figureSize = 4;
    r.pointNumber = p;
    FeatureDrawContext c = contextOf();
    c.rotateX = e;
    c.rotateY = n;
    for (double rotation : {0.0, std::numbers::pi / 2}) {
        canvas.clearRecord();
        gFeatureDrawRotation = rotation;
        DrawFeatureCircle(c, 1);
        // A quarter turn clockwise about (e, n) takes (e + 20, n) to (e, n - 20).
        const double cx = rotation == 0 ? e + 20 : e, cy = rotation == 0 ? n : n - 20;
        std::size_t seen = 0;
        for (const Primitive& prim : linesDrawn())
            for (const PointD& w : prim.world) {
                EXPECT_NEAR(std::hypot(w.x - cx, w.y - cy), 2, 0.15) << rotation;  // chords and dots of the curve
                ++seen;
            }
        EXPECT_GT(seen, 4u) << rotation;
    }
    gFeatureDrawRotation = 0;
}

namespace {
std::vector<std::pair<double, double>> Corners(const std::vector<Primitive>& drawn) {
    std::vector<std::pair<double, double>> out;
    for (const Primitive& p : drawn)
        if (!p.world.empty()) out.emplace_back(p.world.front().x, p.world.front().y);
    return out;
}
}  // namespace

TEST_F(Drawn, BoxElementsFromTwoPoints) {
    gLineModeStyles[0] = {0.25f, 0x0000FF, 0};
    gLineModeStyles[1] = {0.25f, 0x00FF00, 0};
    const std::int32_t a = point(e, n), b = point(e + 10, n);
    // A line-mode rectangle of width 3 on the side a -> b lies to its right,
    // of width -3 to its left.
    for (double width : {3.0, -3.0}) {
        count = 0;
        canvas.clearRecord();
        LineFeatureRecord& r = lines[++count];
        r.lineDefIndex = -1;
        r.lineKind = 1;
        r.pointNumber = a;
        r.joinPoint = b;
        r.sizeX = static_cast<float>(width);
        FeatureDrawContext c = contextOf();
        DrawBoxElements(c, 1, 1);
        const auto drawn = linesDrawn();
        ASSERT_EQ(drawn.size(), 4u) << width;
        const auto corners = Corners(drawn);
        const std::vector<std::pair<double, double>> want{{e, n}, {e + 10, n}, {e + 10, n - width}, {e, n - width}};
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(corners[k].first, want[k].first, 1e-6) << width << " " << k;
            EXPECT_NEAR(corners[k].second, want[k].second, 1e-6) << width << " " << k;
        }
        for (const Primitive& p : drawn) {
            EXPECT_EQ(p.pen.colour, 0x0000FF);
            EXPECT_EQ(p.pen.width, 1);  // 0.25 mm at 3.78 pixels a millimetre
        }
    }
    // A square on its diagonal, grey while the plan is printed.
    count = 0;
    canvas.clearRecord();
    LineFeatureRecord& s = lines[++count];
    s = LineFeatureRecord{};
    s.lineDefIndex = -2;
    s.lineKind = 2;
    s.pointNumber = a;
    s.joinPoint = b;
    FeatureDrawContext c = contextOf();
    gPrintingFeatures = true;
    DrawBoxElements(c, 1, 1);
    gPrintingFeatures = false;
    const auto drawn = linesDrawn();
    ASSERT_EQ(drawn.size(), 4u);
    const auto corners = Corners(drawn);
    const std::vector<std::pair<double, double>> want{{e, n}, {e + 5, n + 5}, {e + 10, n}, {e + 5, n - 5}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(corners[k].first, want[k].first, 1e-6) << k;
        EXPECT_NEAR(corners[k].second, want[k].second, 1e-6) << k;
    }
    for (const Primitive& p : drawn) EXPECT_EQ(p.pen.colour, RGB(192, 192, 192));
    // A style whose width is typed 1e12 (mm) draws with the widest pen, not
    // one wrapped round to the thinnest.
    gLineModeStyles[1].widthFactor = 1e12f;
    canvas.clearRecord();
    c = contextOf();
    DrawBoxElements(c, 1, 1);
    ASSERT_EQ(linesDrawn().size(), 4u);
    for (const Primitive& p : linesDrawn()) EXPECT_EQ(p.pen.width, 2147483647);
    // No second point: nothing.
    canvas.clearRecord();
    s.joinPoint = 0;
    DrawBoxElements(c, 1, 1);
    EXPECT_TRUE(linesDrawn().empty());
    // Nor in a run of two squares without joins: a box is drawn to its own
    // second point, never to the point of the record after it.
    const LineFeatureRecord square = s;
    LineFeatureRecord& t = lines[++count];
    t = square;
    t.pointNumber = b;
    FeatureDrawContext run = contextOf();
    canvas.clearRecord();
    DrawBoxElements(run, 1, 2);
    EXPECT_TRUE(linesDrawn().empty());
}

TEST_F(Figures, ARunOfOneJoinedRecordAndItsWidths) {
    // Record 1 joined to point 2, no width: two points, the first 0.5 wide,
    // drawn in one pass.
    lines[1].joinPoint = 2;
    lines[1].sizeY = 0;
    CurveRun run(context, 1, 1, 0, 0);
    run.completeFigure(1);
    ASSERT_EQ(run.count, 2);
    EXPECT_DOUBLE_EQ(run.points[1].size, 0.5);
    EXPECT_DOUBLE_EQ(run.points[2].size, 0);
    EXPECT_EQ(run.passCount, 1);
    EXPECT_DOUBLE_EQ(run.points[2].x, 0);
    EXPECT_DOUBLE_EQ(run.points[2].y, 10);

    // A length divisor of 4 on a segment 10 long: units of 2.5 at both ends.
    lines[1].lengthDivisor = 4;
    CurveRun divided(context, 1, 1, 0, 0);
    divided.completeFigure(1);
    EXPECT_DOUBLE_EQ(divided.points[1].unit, 2.5);
    EXPECT_DOUBLE_EQ(divided.points[2].unit, 2.5);
    lines[1].joinPoint = 0;
    lines[1].lengthDivisor = 0;

    // Widths carried forward where a point has none.
    struct Case {
        std::vector<double> in, out;
    } cases[] = {{{2, 0, 0, 5, 0}, {2, 2, 2, 5, 5}}, {{0, 0, 0}, {0.5, 0.5, 0.5}}};
    for (const Case& c : cases) {
        CurveRun w(context, 1, 3, 0, 0);
        w.count = static_cast<std::int32_t>(c.in.size());
        w.points.assign(c.in.size() + 1, FeaturePoint{});
        for (std::size_t k = 0; k < c.in.size(); ++k) w.points[k + 1] = {double(k), 0, c.in[k], 0};
        w.rotateAndWiden(1);
        for (std::size_t k = 0; k < c.in.size(); ++k) EXPECT_DOUBLE_EQ(w.points[k + 1].size, c.out[k]) << k;
    }
}

// Each record inside a figure gives its own point its size across and along:
// the point of record 2 takes record 2's sizes (1.5 and 7), not record 1's
// (2 and 4) that it was written with when the figure started.
TEST_F(Figures, ARecordInsideAFigureSizesItsOwnPoint) {
    lines[1].sizeY = 2;
    lines[1].sizeX = 4;
    lines[2].sizeY = 1.5f;
    lines[2].sizeX = 7;
    CurveRun run(context, 1, 3, 0, 0);
    run.startFigure(1);
    ASSERT_EQ(run.count, 2);
    EXPECT_DOUBLE_EQ(run.points[2].unit, 4);
    run.addPoints(2);
    ASSERT_EQ(run.count, 3);
    ExpectFigure({{run.points[1].x, run.points[1].y}, {run.points[2].x, run.points[2].y},
                  {run.points[3].x, run.points[3].y}},
                 {{0, 0}, {0, 10}, {5, 8}}, "three points");
    EXPECT_DOUBLE_EQ(run.points[1].size, 2);
    EXPECT_DOUBLE_EQ(run.points[1].unit, 4);
    EXPECT_DOUBLE_EQ(run.points[2].size, 1.5);
    EXPECT_DOUBLE_EQ(run.points[2].unit, 7);
    lines[1].sizeY = lines[1].sizeX = lines[2].sizeY = lines[2].sizeX = 0;
}

// A figure that ends at a record while it holds no point yet is the segment
// from that record's point (0, 0) to the next record's (0, 10), 10 long, when
// the next is on the same line; with a length divisor the segment's units
// are its length over the divisor and the pattern's aspect is the record's
// size along over its size across (kept as it was without a size across);
// without a divisor the units are the record's size along and the aspect
// stays 1.
TEST_F(Figures, AnEmptyFigureEndingBeforeTheNextRecordTakesItsPointAndAspect) {
    struct Case {
        float sizeX, sizeY, divisor;
        std::int16_t nextLine;
        std::int32_t count;
        double aspect, unit;
    } cases[] = {
        {8, 2, 4, 1, 2, 4, 2.5},
        {8, 2, 0, 1, 2, 1, 8},
        {8, 0, 4, 1, 2, 1, 2.5},
        {6, 3, 5, 1, 2, 2, 2},
        {8, 2, 0.5, 1, 2, 4, 20},  // a divisor under 1: units longer than the segment
        {8, 2, 4, 2, 0, 1, 0},  // the next record is another line: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sizeX << " " << c.sizeY << " " << c.divisor << " " << c.nextLine);
        lines[1].sizeX = c.sizeX;
        lines[1].sizeY = c.sizeY;
        lines[1].lengthDivisor = c.divisor;
        lines[2].lineDefIndex = c.nextLine;
        CurveRun run(context, 1, 3, 0, 0);
        run.completeFigure(1);
        ASSERT_EQ(run.count, c.count);
        EXPECT_DOUBLE_EQ(run.graphicAspect, c.aspect);
        if (c.count == 2) {
            ExpectFigure({{run.points[1].x, run.points[1].y}, {run.points[2].x, run.points[2].y}}, {{0, 0}, {0, 10}},
                         "segment");
            EXPECT_DOUBLE_EQ(run.points[1].unit, c.unit);
            EXPECT_DOUBLE_EQ(run.points[2].unit, c.unit);
            EXPECT_DOUBLE_EQ(run.points[1].size, c.sizeY);
        }
    }
    lines[1].sizeX = lines[1].sizeY = lines[1].lengthDivisor = 0;
    lines[2].lineDefIndex = 1;
}

// A run of one record ends on the point of another record of its string:
// a closing record on the string's first point, an open one on the next
// record's; a figure already begun takes the next record's point.
TEST_F(Figures, ARunOfOneRecordReachesItsNeighbours) {
    struct Case {
        const char* what;
        std::int32_t first, last, record;
        bool close, begun;
        std::vector<std::pair<double, double>> want;
        double unit;  // the segment's length over a divisor of 4
    };
    const Case cases[] = {
        {"closing", 3, 3, 3, true, false, {{5, 8}, {0, 0}}, std::sqrt(89.0) / 4},
        {"open", 2, 2, 2, false, false, {{0, 10}, {5, 8}}, std::sqrt(29.0) / 4},
        {"begun", 1, 3, 2, false, true, {{0, 0}, {5, 8}}, std::sqrt(89.0) / 4},
    };
    for (const Case& c : cases) {
        for (float divisor : {0.0f, 4.0f}) {
            lines[c.record].closeLine = c.close;
            lines[c.record].lengthDivisor = divisor;
            CurveRun run(context, c.first, c.last, 0, 0);
            if (c.begun) {
                run.count = 1;
                run.points[1] = {0, 0, 0, 0};
            }
            run.completeFigure(c.record);
            std::vector<std::pair<double, double>> got;
            for (int k = 1; k <= run.count; ++k) got.emplace_back(run.points[k].x, run.points[k].y);
            ExpectFigure(got, c.want, c.what);
            if (divisor > 0 && run.count == 2) {
                EXPECT_NEAR(run.points[1].unit, c.unit, 1e-9) << c.what;
                EXPECT_NEAR(run.points[2].unit, c.unit, 1e-9) << c.what;
            }
            lines[c.record].closeLine = false;
            lines[c.record].lengthDivisor = 0;
        }
    }
}

// A closing record alone at the end of its run looks back along its string
// for the record that starts it: here record 2, marked as the string's start
// although record 1 before it is on the same line. The figure runs from
// record 4's point (10, 0) back to record 2's (0, 10).
TEST_F(Figures, AClosingRunOfOneStopsAtTheRecordMarkedAsTheStart) {
    lines[4].lineDefIndex = 1;
    lines[4].pointNumber = 4;
    context.lineCount = 4;
    lines[2].startsLine = true;
    lines[4].closeLine = true;
    CurveRun run(context, 4, 4, 0, 0);
    run.completeFigure(4);
    ASSERT_EQ(run.count, 2);
    ExpectFigure({{run.points[1].x, run.points[1].y}, {run.points[2].x, run.points[2].y}}, {{10, 0}, {0, 10}},
                 "back to the start");
    EXPECT_EQ(run.firstRecord, 2);
    lines[2].startsLine = false;
}

// Tangent arcs, arcs through each three points and splines are drawn
// through the string from its first point, the arcs of points on one circle on that circle, the
// spline on to the last point.
TEST_F(Drawn, ArcAndSplineModesRunThroughThePoints) {
    const std::int16_t kerb = define("KERB", "SOLID", 0);
    // Five points on the circle of radius 10 about (e + 20, n), from west over north to east.
    for (double deg : {180.0, 135.0, 90.0, 45.0, 0.0}) {
        const double a = deg * std::numbers::pi / 180;
        vertex(kerb, point(e + 20 + 10 * std::cos(a), n + 10 * std::sin(a)));
    }
    for (std::int16_t mode : {1, 2, 3}) {
        canvas.clearRecord();
        FeatureDrawContext c = contextOf();
        DrawCurveThroughPoints(c, 1, 5, mode, 0);
        std::vector<PointD> pts;
        for (const Primitive& p : linesDrawn())
            for (const PointD& w : p.world) pts.push_back(w);
        ASSERT_GE(pts.size(), 5u) << mode;
        EXPECT_NEAR(pts.front().x, e + 10, 1e-6) << mode;
        EXPECT_NEAR(pts.front().y, n, 1e-6) << mode;
        // Each mode runs on to the last point.
        EXPECT_NEAR(pts.back().x, e + 30, 1e-6) << mode;
        EXPECT_NEAR(pts.back().y, n, 1e-6) << mode;
        if (mode == 2) {
            // On the circle to within the sagitta of its longest drawn piece
            // (a straight chord between the points would stand 0.76 inside it).
            double longest = 0;
            for (const Primitive& p : linesDrawn())
                for (std::size_t k = 1; k < p.world.size(); ++k)
                    longest = std::max(longest, std::hypot(p.world[k].x - p.world[k - 1].x, p.world[k].y - p.world[k - 1].y));
            ASSERT_LT(longest, 2.0);
            const double sagitta = 10 - std::sqrt(100 - longest * longest / 4);
            for (const PointD& w : pts) EXPECT_NEAR(std::hypot(w.x - (e + 20), w.y - n), 10, sagitta + 1e-9);
        }
    }
}

// The model's last run is drawn as smoothly as any other: a spline line's
// last string bends between its points (it used to be drawn straight).
TEST_F(Drawn, TheLastRunKeepsItsDefinitionsSmoothing) {
    const std::int16_t kerb = define("KERB", "SOLID", 0);
    vertex(kerb, point(e, n));
    vertex(kerb, point(e + 20, n + 10));
    vertex(kerb, point(e + 40, n));
    // Some drawn point lies off both chords.
    const auto offChords = [&](const PointD& w) {
        const double d1 = std::fabs((w.y - n) * 20 - (w.x - e) * 10) / std::hypot(20.0, 10.0);
        const double d2 = std::fabs((w.y - n) * -20 - (w.x - (e + 40)) * 10) / std::hypot(20.0, 10.0);
        return std::min(d1, d2) > 0.2;
    };
    bool bent = false;
    for (std::int16_t smoothing : {3, 2, 1}) {
        canvas.clearRecord();
        gLineFeatureDefs[kerb].smoothing = smoothing;
        draw();
        bent = false;
        for (const Primitive& p : linesDrawn())
            for (const PointD& w : p.world) bent |= offChords(w);
        EXPECT_TRUE(bent) << smoothing;
    }
    // Without smoothing the same string runs straight from point to point.
    canvas.clearRecord();
    gLineFeatureDefs[kerb].smoothing = 0;
    draw();
    bent = false;
    for (const Primitive& p : linesDrawn())
        for (const PointD& w : p.world) bent |= offChords(w);
    EXPECT_FALSE(bent);
}

// Runs wholly beyond the view are passed over before their figure is built;
// the margin keeps what their widths and a next record's point can bring
// into view.
TEST_F(Drawn, RunsBeyondTheViewArePassedOver) {
    const std::int16_t wall = define("WALL", "SOLID", 0);
    // The view is e - 10 .. e + 90 by n - 40 .. n + 60.
    vertex(wall, point(e + 200, n));
    vertex(wall, point(e + 300, n));
    ViewBox view = TargetViewBox(&canvas);
    FeatureDrawContext c = contextOf();
    EXPECT_TRUE(PlainRunOutOfView(c, 1, 2, 0, view));
    EXPECT_FALSE(PlainRunOutOfView(c, 1, 2, 1, view));  // a curve may bend into view
    // A wide line whose parallel reaches into the view is drawn.
    lines[1].sizeY = 30;
    EXPECT_FALSE(PlainRunOutOfView(c, 1, 2, 0, view));
    lines[1].sizeY = 0;
    // A run of one record drawn to the next record's point, in view.
    vertex(wall, point(e + 50, n));
    c = contextOf();
    EXPECT_FALSE(PlainRunOutOfView(c, 2, 2, 0, view));
    EXPECT_TRUE(PlainRunOutOfView(c, 1, 1, 0, view));
    // A run that names a record the model does not have is left to be drawn.
    EXPECT_FALSE(PlainRunOutOfView(c, 1, count + 1, 0, view));
    EXPECT_FALSE(PlainRunOutOfView(c, 0, 1, 0, view));
    // Turned pages, arcs and closing joins are never passed over here.
    lines[1].arcRadius = 5;
    EXPECT_FALSE(PlainRunOutOfView(c, 1, 1, 0, view));
    lines[1].arcRadius = 0;
    gFeatureDrawRotation = 0.5;
    EXPECT_FALSE(PlainRunOutOfView(c, 1, 1, 0, view));
    gFeatureDrawRotation = 0;
}

namespace {
// Pieces of some length drawn twice over the same place (a line's end
// point may be marked by a piece of no length, and two lines ending on one
// point mark it twice).
std::size_t RepeatedPieces(const std::vector<Primitive>& drawn) {
    std::set<std::vector<long long>> pieces;
    std::size_t repeated = 0;
    for (const Primitive& p : drawn) {
        double length = 0;
        std::vector<long long> key;
        for (std::size_t k = 0; k < p.world.size(); ++k) {
            if (k > 0) length += std::hypot(p.world[k].x - p.world[k - 1].x, p.world[k].y - p.world[k - 1].y);
            key.push_back(std::llround(p.world[k].x * 1e6));
            key.push_back(std::llround(p.world[k].y * 1e6));
        }
        if (length > 1e-6 && !pieces.insert(key).second) ++repeated;
    }
    return repeated;
}
}  // namespace

// A line with a width is drawn twice: through its points, then as the line
// parallel to them, its width to the right of the direction of travel; after
// WC the parallel is joined to the line at both ends.
TEST_F(Drawn, AWideLineAndItsParallel) {
    const std::int16_t wall = define("WALL", "SOLID", 0);
    const std::int32_t a = point(e, n), b = point(e + 20, n);
    const auto near = [](const PointD& w, double x, double y) { return std::fabs(w.x - x) < 1e-6 && std::fabs(w.y - y) < 1e-6; };
    for (bool centred : {false, true}) {
        count = 0;
        canvas.clearRecord();
        vertex(wall, a);
        vertex(wall, b);
        for (int k = 1; k <= 2; ++k) {
            lines[k].sizeY = 2;
            lines[k].widthCentred = centred;
        }
        FeatureDrawContext c = contextOf();
        DrawCurveThroughPoints(c, 1, 2, 0, 0);
        // Eastwards, the right is south: the parallel runs along n - 2.
        bool parallelFrom = false, parallelTo = false, joinFrom = false, joinTo = false;
        for (const Primitive& p : linesDrawn()) {
            for (const PointD& w : p.world) {
                const bool onLine = std::fabs(w.y - n) < 1e-6, onParallel = std::fabs(w.y - (n - 2)) < 1e-6;
                EXPECT_TRUE(onLine || onParallel) << centred << " " << w.x - e << " " << w.y - n;
                EXPECT_GE(w.x, e - 1e-6);
                EXPECT_LE(w.x, e + 20 + 1e-6);
                parallelFrom |= near(w, e, n - 2);
                parallelTo |= near(w, e + 20, n - 2);
            }
            for (std::size_t k = 1; k < p.world.size(); ++k) {
                const PointD &u = p.world[k - 1], &v = p.world[k];
                joinFrom |= (near(u, e, n) && near(v, e, n - 2)) || (near(v, e, n) && near(u, e, n - 2));
                joinTo |= (near(u, e + 20, n) && near(v, e + 20, n - 2)) || (near(v, e + 20, n) && near(u, e + 20, n - 2));
            }
        }
        EXPECT_TRUE(parallelFrom) << centred;
        EXPECT_TRUE(parallelTo) << centred;
        EXPECT_EQ(joinFrom, centred);
        EXPECT_EQ(joinTo, centred);
        EXPECT_EQ(RepeatedPieces(linesDrawn()), 0u) << centred;  // each drawn once
    }
}

// The pen of a line: its style by the name of the definition's line style
// (a name not in the list is solid), its colour the definition's, turned to
// its opposite where it would hardly show on the picture's background, its
// width the definition's thickness (at least one pixel; the picture has
// 3.78 pixels a millimetre).
TEST_F(Drawn, PenOfALine) {
    canvas.setBackColor(0xFFFFFF);
    struct Case {
        const char* style;
        Colour colour;
        float thickness;
        int wantStyle;
        Colour wantColour;
        int wantWidth;
    } cases[] = {
        {"DASH", 0x0000FF, 0.25f, 1, 0x0000FF, 1},
        {"-THIN", 0x0000FF, 0.25f, 2, 0x0000FF, 1},
        {"DASHDOT", 0x0000FF, 0.25f, 3, 0x0000FF, 1},
        {"HEDGE", 0x008000, 0.25f, 0, 0x008000, 1},
        {"SOLID", 0x008000, 0.8f, 0, 0x008000, 3},
        {"SOLID", 0x008000, 1.4f, 0, 0x008000, 5},  // 5.29 pixels
        {"SOLID", 0x008000, 0.1f, 0, 0x008000, 1},
        // A thickness typed 1e12 (mm): far wider than any pen, the widest.
        {"SOLID", 0x008000, 1e12f, 0, 0x008000, 2147483647},
        {"SOLID", RGB(240, 240, 240), 0.25f, 0, RGB(15, 15, 15), 1},     // near white on white
        {"SOLID", RGB(200, 240, 240), 0.25f, 0, RGB(200, 240, 240), 1},  // red 55 off white: as it is
    };
    for (const Case& k : cases) {
        ResetFeatureDefinitions();
        gLineFeatureDefs.resize(101);
        count = 0;
        canvas.clearRecord();
        const std::int16_t def = define("FENCE", k.style, k.colour, k.thickness);
        vertex(def, point(e, n));
        vertex(def, point(e + 20, n + 5));
        draw();
        const auto drawn = linesDrawn();
        ASSERT_FALSE(drawn.empty()) << k.style;
        for (const Primitive& p : drawn) {
            EXPECT_EQ(p.pen.style, k.wantStyle) << k.style;
            EXPECT_EQ(p.pen.colour, k.wantColour) << k.style;
            EXPECT_EQ(p.pen.width, k.wantWidth) << k.style << " " << k.thickness;
        }
    }
}

// A run takes its style from its first record, or from its last where the
// first has none; a run with neither is not drawn.
TEST_F(Drawn, ARunsStyleFromItsFirstOrLastRecord) {
    const std::int16_t kerb = define("KERB", "DASH", 0x0000FF);
    const std::int32_t a = point(e, n), b = point(e + 20, n);
    vertex(0, a, b);
    vertex(kerb, b);
    FeatureDrawContext c = contextOf();
    DrawCurveThroughPoints(c, 1, 2, 0, 0);
    auto drawn = linesDrawn();
    ASSERT_FALSE(drawn.empty());
    for (const Primitive& p : drawn) {
        EXPECT_EQ(p.pen.colour, 0x0000FF);
        EXPECT_EQ(p.pen.style, 1);
    }
    canvas.clearRecord();
    lines[2].lineDefIndex = 0;
    c = contextOf();
    DrawCurveThroughPoints(c, 1, 2, 0, 0);
    EXPECT_TRUE(linesDrawn().empty());
}

// On a printed plan page lines go to the printer in its pixels, with the
// pen of the line's style; a solid line keeps the width of its definition's
// thickness.
TEST_F(Drawn, LinesOnAPrintedPlanPage) {
    ResetPrinters();
    gPrintingPlan = true;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.5f;
    gDrawScale = kTwipsPerMetre / 500;  // 1:500: 45.3544 pixels a metre
    gDrawOriginX = e - 10;
    gDrawOriginY = n + 60;
    gPrintBoxX1 = e - 10;
    gPrintBoxY1 = n - 40;
    gPrintBoxX2 = e + 90;
    gPrintBoxY2 = n + 60;
    struct Case {
        const char* style;
        float thickness;
        int wantStyle, wantWidth;
    } cases[] = {
        {"DASH", 0.25f, 1, 1},
        {"SOLID", 0.5f, 0, 11},  // 0.5 mm at 22.677 pixels a millimetre
        {"SOLID", 1e12f, 0, 2147483647},  // far wider than any pen: the widest
    };
    auto& page = static_cast<RecordingCanvas&>(CurrentPrinter().page());
    for (const Case& k : cases) {
        ResetFeatureDefinitions();
        gLineFeatureDefs.resize(101);
        count = 0;
        page.clearRecord();
        const std::int16_t def = define("FENCE", k.style, 0x0000FF, k.thickness);
        vertex(def, point(e, n));
        vertex(def, point(e + 20, n));
        LineDrawing request{nullptr, lines, count, X, Y, Z, layerFlags, 0, 0, nullptr};
        FeatureDrawing().DrawLines(request);
        // The page's own pen is back afterwards, not the line's.
        EXPECT_FALSE(page.selectPen(std::nullopt).has_value()) << k.style << ": pen left selected";
        // (e, n) is 10 m east and 60 m south of the page's corner: pixels
        // 453.5 and 2721.3; (e + 20, n) is at pixel 1360.6 across.
        bool from = false, to = false;
        std::size_t seen = 0;
        for (const Primitive& p : page.primitives()) {
            if (p.kind != Primitive::Line && p.kind != Primitive::Polyline) continue;
            EXPECT_EQ(p.pen.style, k.wantStyle) << k.style;
            EXPECT_EQ(p.pen.width, k.wantWidth) << k.style;
            for (const PointD& d : p.device) {
                ++seen;
                EXPECT_NEAR(d.y, 2721, 0.5) << k.style;
                EXPECT_GE(d.x, 453);
                EXPECT_LE(d.x, 1361);
                from |= std::fabs(d.x - 453.5) <= 0.5;
                to |= std::fabs(d.x - 1361) <= 0.5;
            }
        }
        EXPECT_GT(seen, 0u) << k.style;
        EXPECT_TRUE(from) << k.style;
        EXPECT_TRUE(to) << k.style;
    }
    ResetPrinters();
    ResetPrintingState();
}

// A circle feature of a patterned line style on a printed plan page is drawn
// with the pen of its line's thickness: 0.5 mm at 22.677 pixels a millimetre
// is 11 pixels (the pattern's pieces keep the width of the pen made last).
TEST_F(Drawn, ACircleOnAPrintedPlanPageTakesItsLinesThickness) {
    ResetPrinters();
    gPrintingPlan = true;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.5f;
    gDrawScale = kTwipsPerMetre / 500;
    gDrawOriginX = e - 10;
    gDrawOriginY = n + 60;
    gPrintBoxX1 = e - 10;
    gPrintBoxY1 = n - 40;
    gPrintBoxX2 = e + 90;
    gPrintBoxY2 = n + 60;
    auto& page = static_cast<RecordingCanvas&>(CurrentPrinter().page());
    // A thickness typed 1e12 (mm), far wider than any pen, takes the widest.
    const struct {
        float thickness;
        int wantWidth;
    } cases[] = {{0.5f, 11}, {1e12f, 2147483647}};
    for (const auto& k : cases) {
        ResetFeatureDefinitions();
        gLineFeatureDefs.resize(101);
        count = 0;
        page.clearRecord();
        const std::int16_t post = define("POST", "-DASH", 0x0000FF, k.thickness);
        LineFeatureRecord& r = lines[++count];
        r = LineFeatureRecord{};
        r.lineDefIndex = post;
        r.lineKind = 3;
        r.figureSize = 4;
        r.pointNumber = point(e + 20, n + 10);
        LineDrawing request{nullptr, lines, count, X, Y, Z, layerFlags, 0, 0, nullptr};
        FeatureDrawing().DrawLines(request);
        std::size_t seen = 0;
        for (const Primitive& p : page.primitives()) {
            if (p.kind != Primitive::Line && p.kind != Primitive::Polyline) continue;
            EXPECT_EQ(p.pen.width, k.wantWidth) << k.thickness;
            EXPECT_EQ(p.pen.style, 0);
            ++seen;
        }
        EXPECT_GT(seen, 4u) << k.thickness;
    }
    ResetPrinters();
    ResetPrintingState();
}

namespace {
// Whether (x, y) lies on one of the drawn pieces.
bool OnDrawnPiece(const std::vector<Primitive>& drawn, double x, double y) {
    for (const Primitive& p : drawn)
        for (std::size_t k = 1; k < p.world.size(); ++k) {
            const PointD &a = p.world[k - 1], &b = p.world[k];
            const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
            const double t = l2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / l2, 0.0, 1.0) : 0;
            if (std::hypot(a.x + t * dx - x, a.y + t * dy - y) < 1e-6) return true;
        }
    return false;
}
// Whether the stretch from (x1, y1) to (x2, y2) is drawn: its quarter,
// middle and three-quarter points each lie on a drawn piece.
bool StretchDrawn(const std::vector<Primitive>& drawn, double x1, double y1, double x2, double y2) {
    for (double t : {0.25, 0.5, 0.75})
        if (!OnDrawnPiece(drawn, x1 + t * (x2 - x1), y1 + t * (y2 - y1))) return false;
    return true;
}
// How many drawn pieces pass through (x, y) between their ends.
int TimesDrawn(const std::vector<Primitive>& drawn, double x, double y) {
    int times = 0;
    for (const Primitive& p : drawn)
        for (std::size_t k = 1; k < p.world.size(); ++k) {
            const PointD &a = p.world[k - 1], &b = p.world[k];
            const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
            if (!(l2 > 0)) continue;
            const double t = ((x - a.x) * dx + (y - a.y) * dy) / l2;
            if (t > 1e-9 && t < 1 - 1e-9 && std::hypot(a.x + t * dx - x, a.y + t * dy - y) < 1e-6) ++times;
        }
    return times;
}
std::vector<Primitive> InColour(const std::vector<Primitive>& drawn, Colour colour) {
    std::vector<Primitive> out;
    for (const Primitive& p : drawn)
        if (p.pen.colour == colour) out.push_back(p);
    return out;
}
}  // namespace

// A closed string (CL on its last point) runs back to its first point; the
// string after it starts afresh, never joined to the closing point.
TEST_F(Drawn, AClosedStringMeetsItsFirstPointAndTheNextStartsAfresh) {
    const std::int16_t wall = define("WALL", "SOLID", 0);
    const double ax = e, ay = n, bx = e + 20, by = n, cx = e + 10, cy = n + 15, dx = e + 40, dy = n, fx = e + 60, fy = n + 10;
    vertex(wall, point(ax, ay));
    vertex(wall, point(bx, by));
    vertex(wall, point(cx, cy));
    lines[count].closeLine = true;
    vertex(wall, point(dx, dy));
    vertex(wall, point(fx, fy));
    draw();
    const auto drawn = linesDrawn();
    EXPECT_TRUE(StretchDrawn(drawn, ax, ay, bx, by));
    EXPECT_TRUE(StretchDrawn(drawn, bx, by, cx, cy));
    EXPECT_TRUE(StretchDrawn(drawn, cx, cy, ax, ay));  // the closing side
    EXPECT_TRUE(StretchDrawn(drawn, dx, dy, fx, fy));
    EXPECT_FALSE(OnDrawnPiece(drawn, (cx + dx) / 2, (cy + dy) / 2));
    EXPECT_FALSE(OnDrawnPiece(drawn, (bx + dx) / 2, (by + dy) / 2));
}

// A first record joined away from the string after it is a line of its own,
// in its own colour; the next string keeps its colour.
TEST_F(Drawn, AJoinedFirstRecordIsALineOfItsOwn) {
    const std::int16_t kerb = define("KERB", "SOLID", 0x000000);
    const std::int16_t fence = define("FENCE", "SOLID", 0x0000FF);
    const std::int32_t far = point(e + 10, n + 30);
    vertex(kerb, point(e, n), far);
    vertex(fence, point(e + 40, n));
    vertex(fence, point(e + 60, n + 10));
    draw();
    const auto drawn = linesDrawn();
    EXPECT_TRUE(StretchDrawn(InColour(drawn, 0x000000), e, n, e + 10, n + 30));
    EXPECT_TRUE(StretchDrawn(InColour(drawn, 0x0000FF), e + 40, n, e + 60, n + 10));
    EXPECT_FALSE(OnDrawnPiece(drawn, e + 25, n + 15));  // from the join to the fence
    EXPECT_FALSE(OnDrawnPiece(drawn, e + 20, n));       // from the kerb to the fence
}

// STCV starts a curve (STCV2 arcs through three points; STCV4 and above
// straight); CLOSECV ends it as the whole circle through its last three
// points. The string then goes on straight.
TEST_F(Drawn, ACurveClosedByCloseCurveIsTheCircleThroughItsLastThreePoints) {
    const std::int16_t kerb = define("KERB", "SOLID", 0);
    // P2, P3, P4 on the circle of radius 10 about (e + 20, n): west, north, east.
    const double px[] = {0, e, e + 10, e + 20, e + 30, e + 30, e + 50};
    const double py[] = {0, n, n, n + 10, n, n - 20, n - 20};
    for (std::int16_t mode : {2, 0}) {
        count = 0;
        canvas.clearRecord();
        for (int k = 1; k <= 6; ++k) {
            vertex(kerb, point(px[k], py[k]));
            lines[k].curveMode = -1;
            lines[k].closeCurve = false;
        }
        lines[2].curveMode = mode;
        lines[4].closeCurve = true;
        draw();
        const auto drawn = linesDrawn();
        EXPECT_TRUE(StretchDrawn(drawn, px[1], py[1], px[2], py[2])) << mode;
        // The circle's southern half, which no point of the string reaches.
        bool south = false;
        for (const Primitive& p : drawn)
            for (const PointD& w : p.world) south |= std::fabs(std::hypot(w.x - (e + 20), w.y - n) - 10) < 1e-6 && w.y < n - 9;
        EXPECT_TRUE(south) << mode;
        // On from P4 straight: P4 - P5 - P6.
        EXPECT_TRUE(StretchDrawn(drawn, px[4], py[4], px[5], py[5])) << mode;
        EXPECT_TRUE(StretchDrawn(drawn, px[5], py[5], px[6], py[6])) << mode;
    }
}

// A circle feature is drawn about its point through its four compass points
// with the pen of its line: the style by name, the colour turned where it
// would hardly show on the picture, the width of its thickness (at least one
// pixel): 0.8 mm on a picture of 3.78 pixels a millimetre is 3 pixels,
// 0.25 mm one.
TEST_F(Drawn, CircleFeaturesAmongTheLinesTakeTheirLinesPen) {
    canvas.setBackColor(0xFFFFFF);
    struct Case {
        const char* style;
        Colour colour;
        float thickness;
        int width, wantStyle;
        Colour wantColour;
    } cases[] = {
        {"SOLID", 0x0000FF, 0.8f, 3, 0, 0x0000FF},
        {"SOLID", 0x0000FF, 1e12f, 2147483647, 0, 0x0000FF},  // typed 1e12: the widest pen
        {"DASH", 0x0000FF, 0.25f, 1, 1, 0x0000FF},
        {"DASHDOT", 0x0000FF, 0.25f, 1, 3, 0x0000FF},
        {"SOLID", RGB(240, 240, 240), 0.25f, 1, 0, RGB(15, 15, 15)},
    };
    for (const Case& k : cases) {
        ResetFeatureDefinitions();
        gLineFeatureDefs.resize(101);
        count = 0;
        canvas.clearRecord();
        const std::int16_t post = define("POST", k.style, k.colour, k.thickness);
        const std::int16_t wall = define("WALL", "SOLID", 0);
        const double cx = e + 20, cy = n;
        vertex(post, point(cx, cy));
        lines[count].lineKind = 3;
        lines[count].figureSize = 4;
        vertex(wall, point(e + 40, n));
        vertex(wall, point(e + 60, n));
        draw();
        std::size_t seen = 0;
        bool compass[4] = {false, false, false, false};
        const double at[4][2] = {{cx, cy + 2}, {cx + 2, cy}, {cx, cy - 2}, {cx - 2, cy}};
        for (const Primitive& p : InColour(linesDrawn(), k.wantColour)) {
            EXPECT_EQ(p.pen.width, k.width) << k.style << k.thickness;
            EXPECT_EQ(p.pen.style, k.wantStyle) << k.style << k.thickness;
            for (const PointD& w : p.world) {
                EXPECT_NEAR(std::hypot(w.x - cx, w.y - cy), 2, 0.15) << k.thickness;
                for (int q = 0; q < 4; ++q) compass[q] |= std::hypot(w.x - at[q][0], w.y - at[q][1]) < 1e-6;
                ++seen;
            }
        }
        EXPECT_GT(seen, 4u) << k.style << k.thickness;
        for (int q = 0; q < 4; ++q) EXPECT_TRUE(compass[q]) << k.style << k.thickness << " " << q;
    }
}

// A box of a line definition: a rectangle of the record's figure size to the
// right of the side from its point to the point it joins, in the colour and
// width of the definition.
TEST_F(Drawn, ABoxOfALineDefinition) {
    const std::int16_t wall = define("WALL", "DASH", 0x008000, 0.8f);
    const std::int32_t a = point(e, n), b = point(e + 10, n);
    LineFeatureRecord& r = lines[++count];
    r.lineDefIndex = wall;
    r.lineKind = 1;
    r.pointNumber = a;
    r.joinPoint = b;
    r.figureSize = 3;
    FeatureDrawContext c = contextOf();
    DrawBoxElements(c, 1, 1);
    // DASH names no graphic: the picture's pen style becomes dashed, and
    // stays so (a pen 3 pixels wide is drawn solid all the same).
    EXPECT_EQ(canvas.DrawStyle(), 1);
    const auto drawn = linesDrawn();
    ASSERT_FALSE(drawn.empty());
    const double xs[] = {e, e + 10, e + 10, e, e}, ys[] = {n, n, n - 3, n - 3, n};
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(StretchDrawn(drawn, xs[k], ys[k], xs[k + 1], ys[k + 1])) << k;
    for (const Primitive& p : drawn) {
        EXPECT_EQ(p.pen.colour, 0x008000);
        EXPECT_EQ(p.pen.width, 3);
        for (const PointD& w : p.world) {
            const bool onSide = (std::fabs(w.y - n) < 1e-6 || std::fabs(w.y - (n - 3)) < 1e-6 ||
                                 std::fabs(w.x - e) < 1e-6 || std::fabs(w.x - (e + 10)) < 1e-6) &&
                                w.x > e - 1e-6 && w.x < e + 10 + 1e-6 && w.y > n - 3 - 1e-6 && w.y < n + 1e-6;
            EXPECT_TRUE(onSide) << w.x - e << " " << w.y - n;
        }
    }
}

// A box of a line definition on a printed plan page is drawn with a printer
// pen of the definition's thickness: 0.5 mm at 2.5 twips a pixel is
// 0.5 * 56.693 / 2.5 = 11.34, 11 pixels; a dashed one is one pixel wide.
TEST_F(Drawn, ABoxOfALineDefinitionOnAPrintedPlanPage) {
    ResetPrinters();
    gPrintingPlan = true;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.5f;
    gDrawScale = kTwipsPerMetre / 500;
    gDrawOriginX = e - 10;
    gDrawOriginY = n + 60;
    gPrintBoxX1 = e - 10;
    gPrintBoxY1 = n - 40;
    gPrintBoxX2 = e + 90;
    gPrintBoxY2 = n + 60;
    auto& page = static_cast<RecordingCanvas&>(CurrentPrinter().page());
    struct Case {
        const char* style;
        int wantStyle, wantWidth;
    };
    for (const Case& k : {Case{"SOLID", 0, 11}, Case{"DASH", 1, 1}}) {
        ResetFeatureDefinitions();
        gLineFeatureDefs.resize(101);
        count = 0;
        page.clearRecord();
        const std::int16_t wall = define("WALL", k.style, 0x008000, 0.5f);
        LineFeatureRecord& r = lines[++count];
        r = LineFeatureRecord{};
        r.lineDefIndex = wall;
        r.lineKind = 1;
        r.pointNumber = point(e, n);
        r.joinPoint = point(e + 10, n);
        r.figureSize = 3;
        FeatureDrawContext c = contextOf();
        c.target = nullptr;
        DrawBoxElements(c, 1, 1);
        std::size_t drawn = 0;
        for (const Primitive& p : page.primitives()) {
            if (p.kind != Primitive::Line && p.kind != Primitive::Polyline) continue;
            ++drawn;
            EXPECT_EQ(p.pen.style, k.wantStyle) << k.style;
            EXPECT_EQ(p.pen.width, k.wantWidth) << k.style;
            EXPECT_EQ(p.pen.colour, 0x008000) << k.style;
        }
        EXPECT_GT(drawn, 0u) << k.style;
    }
    // A circle of a plain style: a pen of that style one pixel wide, in the
    // definition's colour, whatever its thickness.
    for (const Case& k : {Case{"DOT", 2, 1}, Case{"SOLID", 0, 1}}) {
        ResetFeatureDefinitions();
        gLineFeatureDefs.resize(101);
        count = 0;
        page.clearRecord();
        const std::int16_t ring = define("RING", k.style, 0x0000FF, 0.5f);
        LineFeatureRecord& r = lines[++count];
        r = LineFeatureRecord{};
        r.lineDefIndex = ring;
        r.lineKind = 3;
        r.pointNumber = point(e + 20, n + 20);
        r.figureSize = 4;
        FeatureDrawContext c = contextOf();
        c.target = nullptr;
        DrawFeatureCircle(c, 1);
        std::size_t drawn = 0;
        for (const Primitive& p : page.primitives()) {
            if (p.kind != Primitive::Line && p.kind != Primitive::Polyline && p.kind != Primitive::Ellipse) continue;
            ++drawn;
            EXPECT_EQ(p.pen.style, k.wantStyle) << k.style;
            EXPECT_EQ(p.pen.width, k.wantWidth) << k.style;
            EXPECT_EQ(p.pen.colour, 0x0000FF) << k.style;
        }
        EXPECT_GT(drawn, 0u) << k.style;
    }
    EXPECT_NEAR(PixelsPerMillimetre(nullptr), 56.693 / 2.5, 1e-9);
    // A 2400 dpi printer: 0.6 twips a pixel, 94.49 pixels a millimetre.
    gPrinterTwipsPerPixelX = 0.6f;
    EXPECT_NEAR(PixelsPerMillimetre(nullptr), 56.693 / 0.6f, 1e-9);
    // A printer that gave no resolution counts one pixel a millimetre.
    gPrinterTwipsPerPixelX = 0;
    EXPECT_EQ(PixelsPerMillimetre(nullptr), 1);
    ResetPrinters();
    ResetPrintingState();
}

// A box of a line definition whose name is a graphic lays the graphic's
// pattern round its sides, repeat after repeat with no gap between them:
// "-DASH" inks 0 to 0.125, 0.375 to 0.625 and 0.875 to 1 of each repeat, so
// with a repeat of 2 m the 10 m first side holds five repeats, 5 m of ink,
// every piece where the distance from the corner, taken modulo 2, falls in
// 0..0.25, 0.75..1.25 or 1.75..2.
TEST_F(Drawn, APatternedBoxRepeatsItsGraphicWithoutGaps) {
    const std::int16_t wall = define("WALL", "-DASH", 0x008000, 0.25f);
    LineFeatureRecord& r = lines[++count];
    r.lineDefIndex = wall;
    r.lineKind = 1;
    r.pointNumber = point(e, n);
    r.joinPoint = point(e + 10, n);
    r.figureSize = 3;
    r.sizeX = 2;     // the repeat length
    r.sizeY = 0.5f;  // the pattern size
    FeatureDrawContext c = contextOf();
    DrawBoxElements(c, 1, 1);
    double ink = 0;
    for (const Primitive& p : linesDrawn()) {
        if (p.world.size() != 2 || std::fabs(p.world[0].y - n) > 1e-9 || std::fabs(p.world[1].y - n) > 1e-9) continue;
        const double a = p.world[0].x - e, b = p.world[1].x - e;
        ink += std::fabs(b - a);
        const double m = std::fmod((a + b) / 2, 2.0);
        EXPECT_TRUE(m < 0.25 || (m > 0.75 && m < 1.25) || m > 1.75) << a << " " << b;
    }
    EXPECT_NEAR(ink, 5, 1e-9);
}

// Two strings of one code, the first ended by EL: each stretch is drawn
// once, and the strings are not joined.
TEST_F(Drawn, EachStretchOfTwoStringsIsDrawnOnce) {
    const std::int16_t wall = define("WALL", "SOLID", 0);
    const double x[] = {0, e, e + 20, e + 20, e + 40, e + 40, e + 60};
    const double y[] = {0, n, n, n + 20, n + 20, n, n};
    for (int k = 1; k <= 6; ++k) vertex(wall, point(x[k], y[k]));
    lines[3].endLine = true;
    draw();
    const auto drawn = linesDrawn();
    for (int k : {1, 2, 4, 5}) EXPECT_TRUE(StretchDrawn(drawn, x[k], y[k], x[k + 1], y[k + 1])) << k;
    EXPECT_FALSE(OnDrawnPiece(drawn, e + 30, n + 20));  // from the EL point to the next string
    EXPECT_EQ(RepeatedPieces(drawn), 0u);
}

// Where a model's records are cut into lines: a new line starts at a record
// whose code text (letter case aside), code or string number differs from
// the line's first record, at one that starts a line, after one that closes,
// ends or boxes its line (a rectangle width counts once rounded to whole
// units, halves to the even one: 0.5 is none, 1.5 is 2), and after one
// joined to a point other than the next record's. The wall runs A B C D;
// each row changes it and says whether the side B C is still drawn.
TEST_F(Drawn, WhereALineEndsAndTheNextBegins) {
    const std::int16_t wall = define("WALL", "SOLID", 0);
    const std::int16_t fence = define("FENCE", "SOLID", 0x0000FF);
    const double ax = e, ay = n, bx = e + 20, by = n, cx = e + 20, cy = n + 20, dx = e + 40, dy = n + 20;
    struct Case {
        const char* what;
        std::function<void(SplitArray<LineFeatureRecord>&)> change;
        bool sideBCDrawn;
        bool sideABDrawn = true;  // a square on the diagonal A B leaves A B out
    } cases[] = {
        {"one line", [](auto&) {}, true},
        {"code text in another case", [](auto& l) { l[3].codeSuffix = l[4].codeSuffix = "a"; }, true},
        {"other code text", [](auto& l) { l[3].codeSuffix = l[4].codeSuffix = "B"; }, false},
        {"other string number", [](auto& l) { l[3].stringNumber = l[4].stringNumber = 2; }, false},
        {"other code", [&](auto& l) { l[3].lineDefIndex = l[4].lineDefIndex = fence; }, false},
        {"a record that starts a line", [](auto& l) { l[3].startsLine = true; }, false},
        {"after an end of line", [](auto& l) { l[2].endLine = true; }, false},
        {"after a closed line", [](auto& l) { l[2].closeLine = true; }, false},
        {"after a square on the diagonal", [](auto& l) { l[2].diagonalSquare = true; }, false, false},
        {"after a rectangle from three points", [](auto& l) { l[2].threePointRectangle = true; }, false},
        {"after a width of 1.5", [](auto& l) { l[2].rectangleWidth = 1.5; }, false},
        {"after a width of 0.5, which rounds to none", [](auto& l) { l[2].rectangleWidth = 0.5; }, true},
    };
    for (const Case& k : cases) {
        count = 0;
        X.resize(1), Y.resize(1), Z.resize(1);
        lines = SplitArray<LineFeatureRecord>();
        canvas.clearRecord();
        vertex(wall, point(ax, ay));
        vertex(wall, point(bx, by));
        vertex(wall, point(cx, cy));
        vertex(wall, point(dx, dy));
        for (int r = 1; r <= 4; ++r) lines[r].codeSuffix = "A";
        k.change(lines);
        draw();
        const auto drawn = linesDrawn();
        EXPECT_EQ(StretchDrawn(drawn, ax, ay, bx, by), k.sideABDrawn) << k.what;
        EXPECT_TRUE(StretchDrawn(drawn, cx, cy, dx, dy)) << k.what;
        EXPECT_EQ(StretchDrawn(drawn, bx, by, cx, cy), k.sideBCDrawn) << k.what;
    }
    // B joined to a point X south of it: B X ends the first line, and the
    // second runs C D alone (X is never joined to D).
    count = 0;
    canvas.clearRecord();
    lines = SplitArray<LineFeatureRecord>();
    const double xx = e + 20, xy = n - 20;
    const std::int32_t pb = point(bx, by), px = point(xx, xy);
    vertex(wall, point(ax, ay));
    vertex(wall, pb, px);
    vertex(wall, point(cx, cy));
    vertex(wall, point(dx, dy));
    draw();
    const auto drawn = linesDrawn();
    EXPECT_TRUE(StretchDrawn(drawn, ax, ay, bx, by));
    EXPECT_TRUE(StretchDrawn(drawn, bx, by, xx, xy));
    EXPECT_TRUE(StretchDrawn(drawn, cx, cy, dx, dy));
    EXPECT_FALSE(StretchDrawn(drawn, xx, xy, dx, dy));
    EXPECT_FALSE(StretchDrawn(drawn, bx, by, cx, cy));
}

// An M record whose string gives no width takes its width from its unit
// length (3 here): the parallel of the line lies 3 to its right; without M
// the first record's width of 2 is carried on. A width on the record after
// the run has no say.
TEST_F(Drawn, WidthsFromTheUnitLength) {
    const std::int16_t wall = define("WALL", "SOLID", 0);
    const std::int16_t fence = define("FENCE", "SOLID", 0x0000FF);
    for (bool m : {false, true}) {
        count = 0;
        canvas.clearRecord();
        for (int k = 0; k < 3; ++k) {
            vertex(wall, point(e + 10 * k, n));
            lines[count].sizeX = 3;
            lines[count].mFlag = m && k > 0;
        }
        lines[1].sizeY = 2;
        vertex(fence, point(e + 40, n + 20));
        lines[count].sizeY = 1;
        FeatureDrawContext c = contextOf();
        DrawCurveThroughPoints(c, 1, 3, 0, 0);
        const auto drawn = linesDrawn();
        const double width = m ? 3 : 2;
        EXPECT_TRUE(StretchDrawn(drawn, e, n - width, e + 20, n - width)) << m;
        EXPECT_FALSE(OnDrawnPiece(drawn, e + 10, n - (m ? 2 : 3))) << m;
        EXPECT_TRUE(StretchDrawn(drawn, e, n, e + 20, n)) << m;
    }
}

// A wall of four records whose second ends its line: the first figure is
// completed at record 3 by appending record 4's point, and its far record is
// record 4, the record after it. Only record 4 asks for widths from the unit
// length (3, its size along, over an aspect of 1), so the parallel lies 3
// off rather than at record 1's width of 2.
TEST_F(Drawn, AFigureEndingBeforeTheLastRecordTakesItsWidthRuleFromTheNext) {
    const std::int16_t wall = define("WALL", "SOLID", 0);
    for (int k = 0; k < 4; ++k) {
        vertex(wall, point(e + 10 * k, n));
        lines[count].sizeX = 3;
    }
    lines[1].sizeY = 2;
    lines[2].endLine = true;
    lines[4].mFlag = true;
    FeatureDrawContext c = contextOf();
    DrawCurveThroughPoints(c, 1, 4, 0, 0);
    const auto drawn = linesDrawn();
    EXPECT_TRUE(StretchDrawn(drawn, e, n, e + 30, n));
    EXPECT_TRUE(StretchDrawn(drawn, e, n - 3, e + 30, n - 3));
    EXPECT_FALSE(OnDrawnPiece(drawn, e + 10, n - 2));
}

// The circle through three points (mode 4) is drawn as the chords between
// its ring points, 0.1 radians apart clockwise from north: every drawn point
// is a ring point of the circle (centre and radius by the perpendicular
// bisectors of the chords between the three points).
TEST_F(Drawn, TheCircleThroughThreePointsIsDrawnThroughItsRingPoints) {
    const std::int16_t ring = define("RING", "SOLID", 0);
    // (e, n + 10), (e + 40, n + 50), (e + 80, n + 10): the bisector of the
    // first and last is x = e + 40; of the first two, x + y = e + n + 50:
    // the centre (e + 40, n + 10), radius 40.
    vertex(ring, point(e, n + 10));
    vertex(ring, point(e + 40, n + 50));
    vertex(ring, point(e + 80, n + 10));
    FeatureDrawContext c = contextOf();
    DrawCurveThroughPoints(c, 1, 3, 4, 0);
    std::size_t seen = 0;
    std::set<long> steps;
    for (const Primitive& p : linesDrawn())
        for (const PointD& w : p.world) {
            ++seen;
            const double dx = w.x - (e + 40), dy = w.y - (n + 10);
            EXPECT_NEAR(std::hypot(dx, dy), 40, 1e-6);
            double bearing = std::atan2(dx, dy);
            if (bearing < 0) bearing += 2 * std::numbers::pi;
            const double k = bearing / 0.1;
            if (std::fabs(k - std::round(k)) < 1e-6) steps.insert(std::lround(k));
            else if (std::fabs(k + 2 * std::numbers::pi / 0.1 - std::round(k + 2 * std::numbers::pi / 0.1)) < 1e-6)
                steps.insert(std::lround(k + 2 * std::numbers::pi / 0.1));  // the one past north
            else ADD_FAILURE() << "off the ring points at bearing " << bearing;
        }
    EXPECT_GT(seen, 60u);
    EXPECT_EQ(steps.size(), 64u);  // bearings 0, 0.1, ... 6.3
}

// ARC on a record draws its segment as an arc of that radius (at least half
// the chord): 10 on a chord of 20 is the half circle on the chord, to one side
// for a positive radius and to the other for a negative one. The records may
// be given last first. The arc's steps of 0.1 are a pixel long here: each is
// drawn as the dot at its middle, within 0.1 * 0.1 / (8 * 10) of the circle.
TEST_F(Drawn, AnArcOnARecord) {
    const std::int16_t kerb = define("KERB", "SOLID", 0);
    vertex(kerb, point(e, n));
    vertex(kerb, point(e + 20, n));
    // A radius shorter than half the chord (0.5 against 10) gives the half
    // circle all the same, on the side its sign chooses.
    const float radii[] = {10, -10, 0.5f, -0.5f};
    double side[4] = {0, 0, 0, 0};
    for (int s = 0; s < 4; ++s) {
        lines[1].arcRadius = radii[s];
        for (bool reversed : {false, true}) {
            canvas.clearRecord();
            FeatureDrawContext c = contextOf();
            if (reversed) DrawCurveThroughPoints(c, 2, 1, 0, 0);
            else DrawCurveThroughPoints(c, 1, 2, 0, 0);
            double farthest = 0;
            std::size_t seen = 0;
            for (const Primitive& p : canvas.primitives()) {
                if (p.kind != Primitive::Line && p.kind != Primitive::Polyline && p.kind != Primitive::Pixel) continue;
                for (const PointD& w : p.world) {
                    ++seen;
                    EXPECT_NEAR(std::hypot(w.x - (e + 10), w.y - n), 10, 2e-4) << s << reversed;
                    if (std::fabs(w.y - n) > std::fabs(farthest)) farthest = w.y - n;
                }
            }
            EXPECT_GT(seen, 100u) << s << reversed;  // pieces of 0.1 along the arc of 31.4
            EXPECT_NEAR(std::fabs(farthest), 10, 1e-3) << s << reversed;
            if (!reversed) side[s] = farthest;
            else EXPECT_EQ(farthest > 0, side[s] > 0) << s;
        }
    }
    EXPECT_LT(side[0] * side[1], 0);  // opposite sides of the chord
    EXPECT_GT(side[0] * side[2], 0);
    EXPECT_GT(side[1] * side[3], 0);
    lines[1].arcRadius = 0;
}

// A curve started on a record that joins another point: the string's
// stretches before it are drawn, and the record's own stretch runs to the
// point it joins, once, whether that is a point of its own or the string's
// first point (point 1 of the model).
TEST_F(Drawn, ACurveStartedOnAJoinedRecord) {
    const std::int16_t kerb = define("KERB", "SOLID", 0);
    const double px[] = {0, e, e + 10, e + 20, e + 30};
    const double py[] = {0, n, n + 5, n, n + 5};
    for (int k = 1; k <= 4; ++k) vertex(kerb, point(px[k], py[k]));
    const std::int32_t q = point(e + 30, n + 30);
    for (std::int32_t join : {q, 1}) {
        canvas.clearRecord();
        lines[4].curveMode = 2;
        lines[4].joinPoint = join;
        draw();
        const auto drawn = linesDrawn();
        EXPECT_TRUE(StretchDrawn(drawn, px[1], py[1], px[2], py[2])) << join;
        EXPECT_TRUE(StretchDrawn(drawn, px[2], py[2], px[3], py[3])) << join;
        EXPECT_TRUE(StretchDrawn(drawn, px[4], py[4], X[join], Y[join])) << join;
        EXPECT_EQ(TimesDrawn(drawn, px[4] + 0.37 * (X[join] - px[4]), py[4] + 0.37 * (Y[join] - py[4])), 1) << join;
    }
}

// The same inside a string: A B C, D (curve start, joined to Q), E F. The
// join ends the string at Q; E F is a string of its own, never joined to Q.
TEST_F(Drawn, ACurveStartedOnAJoinedRecordInsideAString) {
    const std::int16_t kerb = define("KERB", "SOLID", 0);
    const double px[] = {0, e, e + 10, e + 20, e + 30, e + 50, e + 60};
    const double py[] = {0, n, n + 5, n, n + 5, n, n + 5};
    for (int k = 1; k <= 6; ++k) {
        vertex(kerb, point(px[k], py[k]));
        lines[k].curveMode = -1;
    }
    const double qx = e + 30, qy = n + 30;
    lines[4].curveMode = 2;
    lines[4].joinPoint = point(qx, qy);
    draw();
    const auto drawn = linesDrawn();
    EXPECT_TRUE(StretchDrawn(drawn, px[1], py[1], px[2], py[2]));
    EXPECT_TRUE(StretchDrawn(drawn, px[2], py[2], px[3], py[3]));
    EXPECT_TRUE(StretchDrawn(drawn, px[4], py[4], qx, qy));
    EXPECT_EQ(TimesDrawn(drawn, px[4] + 0.37 * (qx - px[4]), py[4] + 0.37 * (qy - py[4])), 1);
    EXPECT_TRUE(StretchDrawn(drawn, px[5], py[5], px[6], py[6]));
    EXPECT_FALSE(OnDrawnPiece(drawn, (qx + px[5]) / 2, (qy + py[5]) / 2));  // Q to E
    EXPECT_FALSE(OnDrawnPiece(drawn, (px[4] + px[5]) / 2, (py[4] + py[5]) / 2));  // D to E
}

// A model drawn with an offset: the circle lies about its point less the
// offset, turned or not.
TEST_F(Drawn, CirclesOfAModelWithAnOffset) {
    define("WALL", "SOLID", 0);
    const std::int32_t p = point(e + 120, n + 200);
    LineFeatureRecord& r = lines[++count];
    r.lineDefIndex = -3;
    r.lineKind = 3;
    r.figureSize = 4;
    r.pointNumber = p;
    FeatureDrawContext c = contextOf();
    c.offsetX = 100;
    c.offsetY = 200;
    DrawFeatureCircle(c, 1);
    std::size_t seen = 0;
    for (const Primitive& prim : linesDrawn())
        for (const PointD& w : prim.world) {
            EXPECT_NEAR(std::hypot(w.x - (e + 20), w.y - n), 2, 0.15);
            ++seen;
        }
    EXPECT_GT(seen, 4u);
}

// A string closed on its last point (CL) closes back to its own first point
// however many curves (STCV ... ENDCV) it holds, and a string before it does
// not change that. Fence F1 F2, then the wall A, B (curve start) C D (curve
// end), E (curve start) F G (curve end), H (CL): after G the wall runs
// straight G H and H back to A.
TEST_F(Drawn, AClosedStringWithCurvesClosesOnItsFirstPoint) {
    const std::int16_t fence = define("FENCE", "SOLID", 0x0000FF);
    const std::int16_t wall = define("WALL", "SOLID", 0);
    const double wx[] = {0, e, e + 10, e + 20, e + 30, e + 40, e + 50, e + 60, e + 60};
    const double wy[] = {0, n, n + 5, n + 10, n + 5, n, n + 5, n + 10, n - 20};
    for (bool fenceFirst : {true, false}) {
        count = 0;
        canvas.clearRecord();
        lines = SplitArray<LineFeatureRecord>();
        if (fenceFirst) {
            vertex(fence, point(e, n - 40));
            vertex(fence, point(e + 20, n - 40));
        }
        const std::int32_t a = count + 1;  // the record of A
        for (int k = 1; k <= 8; ++k) {
            vertex(wall, point(wx[k], wy[k]));
            lines[count].curveMode = -1;
        }
        lines[a + 1].curveMode = 2;  // B
        lines[a + 3].endCurve = true;  // D
        lines[a + 4].curveMode = 2;  // E
        lines[a + 6].endCurve = true;  // G
        lines[a + 7].closeLine = true;  // H
        draw();
        const auto drawn = InColour(linesDrawn(), 0);
        EXPECT_TRUE(StretchDrawn(drawn, wx[1], wy[1], wx[2], wy[2])) << fenceFirst;  // A B, before the first curve
        EXPECT_TRUE(StretchDrawn(drawn, wx[4], wy[4], wx[5], wy[5])) << fenceFirst;  // D E, between the curves
        EXPECT_TRUE(StretchDrawn(drawn, wx[7], wy[7], wx[8], wy[8])) << fenceFirst;  // G H
        EXPECT_TRUE(StretchDrawn(drawn, wx[8], wy[8], wx[1], wy[1])) << fenceFirst;  // the closing side H A
        EXPECT_FALSE(StretchDrawn(drawn, wx[8], wy[8], wx[4], wy[4])) << fenceFirst;  // not to D
    }

    // Without curves: the fence, then the wall A B C closed on C.
    count = 0;
    canvas.clearRecord();
    lines = SplitArray<LineFeatureRecord>();
    vertex(fence, point(e, n - 40));
    vertex(fence, point(e + 20, n - 40));
    vertex(wall, point(wx[1], wy[1]));
    vertex(wall, point(wx[3], wy[3]));
    vertex(wall, point(wx[8], wy[8]));
    lines[count].closeLine = true;
    draw();
    const auto plain = InColour(linesDrawn(), 0);
    EXPECT_TRUE(StretchDrawn(plain, wx[1], wy[1], wx[3], wy[3]));
    EXPECT_TRUE(StretchDrawn(plain, wx[3], wy[3], wx[8], wy[8]));
    EXPECT_TRUE(StretchDrawn(plain, wx[8], wy[8], wx[1], wy[1]));  // the closing side
}

// A box coded without a line definition (a rectangle of the line-mode
// styles) is drawn when it is the model's last record, as anywhere else:
// width 3 on the side P Q (east, 10 long) lies 3 to its right (south).
TEST_F(Drawn, ABoxAsTheModelsLastRecordIsDrawn) {
    gLineModeStyles[0] = {0.25f, 0x0000FF, 0};
    const std::int16_t wall = define("WALL", "SOLID", 0);
    vertex(wall, point(e, n + 20));
    vertex(wall, point(e + 20, n + 20));
    const std::int32_t p = point(e, n), q = point(e + 10, n);
    LineFeatureRecord& r = lines[++count];
    r.lineDefIndex = -1;
    r.lineKind = 1;
    r.pointNumber = p;
    r.joinPoint = q;
    r.sizeX = 3;
    draw();
    const auto box = InColour(linesDrawn(), 0x0000FF);
    EXPECT_TRUE(StretchDrawn(box, e, n, e + 10, n));
    EXPECT_TRUE(StretchDrawn(box, e + 10, n, e + 10, n - 3));
    EXPECT_TRUE(StretchDrawn(box, e + 10, n - 3, e, n - 3));
    EXPECT_TRUE(StretchDrawn(box, e, n - 3, e, n));
    EXPECT_TRUE(StretchDrawn(InColour(linesDrawn(), 0), e, n + 20, e + 20, n + 20));
}

// A figure too short for its curve mode is drawn with the mode it can take:
// two points are one straight segment in every mode (the circle of mode 4
// included); three points of mode 2 or 3 are drawn as mode 1 draws them;
// three points in a line in mode 4 are the two straight segments. The
// picture's dash style is the same afterwards.
TEST_F(Drawn, ShortFiguresAreDrawnWithTheModesTheyCanTake) {
    const std::int16_t kerb = define("KERB", "SOLID", 0);
    const auto drawnPoints = [&](std::int16_t mode) {
        canvas.clearRecord();
        canvas.setDrawStyle(4);
        FeatureDrawContext c = contextOf();
        DrawCurveThroughPoints(c, 1, count, mode, 0);
        EXPECT_EQ(canvas.DrawStyle(), 4) << mode;
        std::vector<PointD> pts;
        for (const Primitive& p : linesDrawn())
            for (const PointD& w : p.world) pts.push_back(w);
        return pts;
    };
    const auto onSegment = [](const PointD& w, double x1, double y1, double x2, double y2) {
        const double dx = x2 - x1, dy = y2 - y1, l = std::hypot(dx, dy);
        const double across = ((w.x - x1) * dy - (w.y - y1) * dx) / l;
        const double along = ((w.x - x1) * dx + (w.y - y1) * dy) / l;
        return std::fabs(across) < 1e-6 && along > -1e-6 && along < l + 1e-6;
    };
    // Two points: P1 (e, n), P2 (e + 20, n + 10).
    vertex(kerb, point(e, n));
    vertex(kerb, point(e + 20, n + 10));
    for (std::int16_t mode : {0, 1, 2, 3, 4}) {
        const auto pts = drawnPoints(mode);
        ASSERT_FALSE(pts.empty()) << mode;
        for (const PointD& w : pts) EXPECT_TRUE(onSegment(w, e, n, e + 20, n + 10)) << mode;
    }
    // Three points in a line, mode 4: on the two sides, reaching both ends.
    count = 0;
    vertex(kerb, point(e, n));
    vertex(kerb, point(e + 10, n));
    vertex(kerb, point(e + 30, n));
    {
        const auto pts = drawnPoints(4);
        ASSERT_FALSE(pts.empty());
        double west = e + 30, east = e;
        for (const PointD& w : pts) {
            EXPECT_NEAR(w.y, n, 1e-6);
            west = std::min(west, w.x), east = std::max(east, w.x);
        }
        EXPECT_NEAR(west, e, 1e-6);
        EXPECT_NEAR(east, e + 30, 1e-6);
    }
    // Three points off a line: mode 1 bends away from the chords, and modes
    // 2 and 3 draw exactly what mode 1 draws.
    count = 0;
    vertex(kerb, point(e, n));
    vertex(kerb, point(e + 10, n + 10));
    vertex(kerb, point(e + 20, n));
    const auto tangent = drawnPoints(1);
    bool bends = false;
    for (const PointD& w : tangent)
        bends |= !onSegment(w, e, n, e + 10, n + 10) && !onSegment(w, e + 10, n + 10, e + 20, n);
    EXPECT_TRUE(bends);
    for (std::int16_t mode : {2, 3}) {
        const auto pts = drawnPoints(mode);
        ASSERT_EQ(pts.size(), tangent.size()) << mode;
        for (std::size_t k = 0; k < pts.size(); ++k) {
            EXPECT_NEAR(pts[k].x, tangent[k].x, 1e-9) << mode << " " << k;
            EXPECT_NEAR(pts[k].y, tangent[k].y, 1e-9) << mode << " " << k;
        }
    }
}

// A circle feature of the line-mode styles (no line definition) among a
// model's lines: any size above nothing is drawn about its point, one pixel
// wide whatever width the picture had; a circle of size 0 draws nothing, and
// the size of a record that is no circle (a rectangle without its second
// point here) draws no circle.
TEST_F(Drawn, CirclesOfEverySizeAboveNothing) {
    struct Case {
        float size;
        std::int16_t kind;
        bool drawn;
    } cases[] = {{1.0f, 3, true}, {4.0f, 3, true}, {0.0f, 3, false}, {4.0f, 1, false}};
    for (const Case& k : cases) {
        count = 0;
        canvas.clearRecord();
        canvas.setDrawWidth(3);
        LineFeatureRecord& r = lines[++count];
        r = LineFeatureRecord{};
        r.lineDefIndex = -3;
        r.lineKind = k.kind;
        r.figureSize = k.size;
        r.pointNumber = point(e + 20, n + 10);
        draw();
        std::size_t seen = 0;
        for (const Primitive& p : canvas.primitives()) {
            if (p.world.empty()) continue;
            for (const PointD& w : p.world) {
                // Arcs through its four compass points: within 4 per cent of
                // the size of the true circle.
                EXPECT_NEAR(std::hypot(w.x - (e + 20), w.y - (n + 10)), k.size / 2, 0.04 * k.size + 1e-9) << k.size;
                ++seen;
            }
            if (p.kind == Primitive::Line || p.kind == Primitive::Polyline) {
                EXPECT_EQ(p.pen.width, 1) << k.size;
            }
        }
        if (k.drawn) EXPECT_GT(seen, 4u) << k.size;
        else EXPECT_EQ(seen, 0u) << k.size << " " << k.kind;
    }
}

// A line that is not drawn (its layer hidden, or its definition not in use)
// leaves the lines after it as they are drawn when it shows: a wall with a
// curve (STCV on B, ENDCV on D) or closed as a circle (CLOSECV on D), then
// the fence F1 F2 F3 closed on F3 (CL), is drawn straight F1 F2 F3 and back
// to F1, never as a circle, whether the wall shows or not.
TEST_F(Drawn, ALineNotDrawnLeavesTheNextLineAsItIs) {
    const std::int16_t wall = define("WALL", "SOLID", 0);
    const std::int16_t fence = define("FENCE", "SOLID", 0x0000FF);
    gLineFeatureDefs[fence].layerIndex = 2;
    const double fx[] = {0, e, e + 20, e + 10}, fy[] = {0, n - 20, n - 20, n - 35};
    struct Case {
        const char* what;
        bool closeCurve;
        std::function<void(bool)> hideWall;
    } cases[] = {
        {"curve, layer hidden", false, [&](bool h) { layerFlags[1] = h ? -1 : 0; }},
        {"circle, layer hidden", true, [&](bool h) { layerFlags[1] = h ? -1 : 0; }},
        {"curve, not in use", false, [&](bool h) { gLineFeatureDefs[wall].use = !h; }},
        {"circle, not in use", true, [&](bool h) { gLineFeatureDefs[wall].use = !h; }},
    };
    for (const Case& k : cases) {
        count = 0;
        lines = SplitArray<LineFeatureRecord>();
        vertex(wall, point(e, n));
        vertex(wall, point(e + 10, n + 5));
        vertex(wall, point(e + 20, n + 10));
        vertex(wall, point(e + 30, n + 5));
        for (int r = 1; r <= 3; ++r) vertex(fence, point(fx[r], fy[r]));
        for (int r = 1; r <= 7; ++r) lines[r].curveMode = -1;
        lines[2].curveMode = 2;
        (k.closeCurve ? lines[4].closeCurve : lines[4].endCurve) = true;
        lines[7].closeLine = true;
        for (bool hidden : {false, true}) {
            k.hideWall(hidden);
            canvas.clearRecord();
            draw();
            k.hideWall(false);
            const auto drawn = InColour(linesDrawn(), 0x0000FF);
            const char* shown = hidden ? " (wall not drawn)" : " (wall drawn)";
            EXPECT_TRUE(StretchDrawn(drawn, fx[1], fy[1], fx[2], fy[2])) << k.what << shown;
            EXPECT_TRUE(StretchDrawn(drawn, fx[2], fy[2], fx[3], fy[3])) << k.what << shown;
            EXPECT_TRUE(StretchDrawn(drawn, fx[3], fy[3], fx[1], fy[1])) << k.what << shown;  // closed
            // Straight: nothing beyond the triangle's box (a circle through
            // the three points would reach 12.5 from its centre).
            for (const Primitive& p : drawn)
                for (const PointD& w : p.world)
                    EXPECT_TRUE(w.x > e - 1e-6 && w.x < e + 20 + 1e-6 && w.y > n - 35 - 1e-6 && w.y < n - 20 + 1e-6)
                        << k.what << shown << " " << w.x - e << " " << w.y - n;
        }
    }
}

// A record on its own between two strings of another code (a fence post
// between two walls) is a run of one: it reaches the next record only when
// that is of its own line, so nothing runs from the post to the second wall.
// And a closed wall whose last point also starts a curve closes on its own
// first point (the record that starts the line), never on the first point
// of the string after it.
TEST_F(Drawn, ARunOfOneStaysOnItsOwnLine) {
    const std::int16_t wall = define("WALL", "SOLID", 0);
    const std::int16_t fence = define("FENCE", "SOLID", 0x0000FF);
    vertex(wall, point(e, n));
    vertex(wall, point(e + 20, n));
    vertex(fence, point(e + 30, n + 10));
    vertex(wall, point(e + 40, n));
    vertex(wall, point(e + 60, n));
    draw();
    {
        const auto drawn = linesDrawn();
        EXPECT_TRUE(StretchDrawn(drawn, e, n, e + 20, n));
        EXPECT_TRUE(StretchDrawn(drawn, e + 40, n, e + 60, n));
        EXPECT_TRUE(InColour(drawn, 0x0000FF).empty());
        EXPECT_FALSE(OnDrawnPiece(drawn, e + 35, n + 5));  // post to the second wall
        EXPECT_FALSE(OnDrawnPiece(drawn, e + 30, n));  // first wall to the second
    }

    count = 0;
    canvas.clearRecord();
    lines = SplitArray<LineFeatureRecord>();
    const double ax = e, ay = n, bx = e + 20, by = n, cx = e + 20, cy = n + 20, dx = e, dy = n + 20;
    const double f1x = e + 50, f1y = n + 40, f2x = e + 70, f2y = n + 40;
    vertex(wall, point(ax, ay));
    lines[count].startsLine = true;
    vertex(wall, point(bx, by));
    vertex(wall, point(cx, cy));
    vertex(wall, point(dx, dy));
    lines[count].closeLine = true;
    lines[count].curveMode = 2;
    vertex(fence, point(f1x, f1y));
    lines[count].startsLine = true;
    vertex(fence, point(f2x, f2y));
    for (int r = 1; r <= 6; ++r)
        if (r != 4) lines[r].curveMode = -1;
    draw();
    const auto walls = InColour(linesDrawn(), 0);
    EXPECT_TRUE(StretchDrawn(walls, ax, ay, bx, by));
    EXPECT_TRUE(StretchDrawn(walls, bx, by, cx, cy));
    EXPECT_TRUE(StretchDrawn(walls, cx, cy, dx, dy));
    EXPECT_TRUE(StretchDrawn(walls, dx, dy, ax, ay));  // the closing side
    EXPECT_FALSE(OnDrawnPiece(walls, (dx + f1x) / 2, (dy + f1y) / 2));  // D to the fence
    EXPECT_TRUE(StretchDrawn(InColour(linesDrawn(), 0x0000FF), f1x, f1y, f2x, f2y));
}

// A closed wall whose first point starts a curve (STCV on A, ENDCV on C),
// with a second curve (STCV on D, ENDCV on F), closed by CL on G, closes on
// A, whether it is the model's first string or follows a fence, and whether
// its first curve bends (STCV2) or runs straight (STCV0).
TEST_F(Drawn, AClosedStringThatBeginsWithACurveClosesOnItsFirstPoint) {
    const std::int16_t fence = define("FENCE", "SOLID", 0x0000FF);
    const std::int16_t wall = define("WALL", "SOLID", 0);
    const double wx[] = {0, e, e + 10, e + 20, e + 30, e + 40, e + 50, e + 50};
    const double wy[] = {0, n, n + 5, n, n - 10, n - 5, n - 10, n - 30};
    for (std::int16_t mode : {2, 0})
        for (bool fenceFirst : {false, true}) {
            count = 0;
            canvas.clearRecord();
            lines = SplitArray<LineFeatureRecord>();
            if (fenceFirst) {
                vertex(fence, point(e, n - 40));
                vertex(fence, point(e + 20, n - 40));
            }
            const std::int32_t a = count + 1;  // the record of A
            for (int k = 1; k <= 7; ++k) {
                vertex(wall, point(wx[k], wy[k]));
                lines[count].curveMode = -1;
            }
            lines[a].curveMode = mode;
            lines[a + 2].endCurve = true;  // C
            lines[a + 3].curveMode = 2;  // D
            lines[a + 5].endCurve = true;  // F
            lines[a + 6].closeLine = true;  // G
            draw();
            const auto drawn = InColour(linesDrawn(), 0);
            const std::string what = std::to_string(mode) + (fenceFirst ? " after a fence" : " first");
            EXPECT_TRUE(StretchDrawn(drawn, wx[3], wy[3], wx[4], wy[4])) << what;  // C D
            EXPECT_TRUE(StretchDrawn(drawn, wx[6], wy[6], wx[7], wy[7])) << what;  // F G
            EXPECT_TRUE(StretchDrawn(drawn, wx[7], wy[7], wx[1], wy[1])) << what;  // the closing side G A
            EXPECT_FALSE(StretchDrawn(drawn, wx[7], wy[7], wx[3], wy[3])) << what;  // not G C
            EXPECT_FALSE(StretchDrawn(drawn, wx[7], wy[7], wx[4], wy[4])) << what;  // not G D
        }
}

// On a turned plot page both points of a box turn, about the page's
// turning point, before its corners are built. A quarter turn clockwise
// about (e - 20, n - 20) takes (e, n) to (e, n - 40) and (e + 10, n) to
// (e, n - 50): the rectangle's side then runs south, its width of 3 lies
// west of it; the square on that diagonal has its other corners 5 m east
// and west of the diagonal's middle. A model drawn with offsets (1000,
// 2000) turns about the same world point and draws every corner less them.
TEST_F(Drawn, BoxElementsOnATurnedPage) {
    gLineModeStyles[0] = {0.25f, 0x0000FF, 0};
    gLineModeStyles[1] = {0.25f, 0x00FF00, 0};
    const std::int32_t a = point(e, n), b = point(e + 10, n);
    struct Case {
        const char* what;
        std::int16_t kind, mode;
        std::vector<std::pair<double, double>> corners;
    } cases[] = {
        {"rectangle", 1, -1, {{e, n - 40}, {e, n - 50}, {e - 3, n - 50}, {e - 3, n - 40}}},
        {"square", 2, -2, {{e, n - 40}, {e + 5, n - 45}, {e, n - 50}, {e - 5, n - 45}}},
    };
    for (const Case& k : cases) {
        count = 0;
        canvas.clearRecord();
        LineFeatureRecord& r = lines[++count];
        r = LineFeatureRecord{};
        r.lineDefIndex = k.mode;
        r.lineKind = k.kind;
        r.pointNumber = a;
        r.joinPoint = b;
        r.sizeX = 3;
        FeatureDrawContext c = contextOf();
        c.offsetX = 1000;
        c.offsetY = 2000;
        c.rotateX = e - 20;
        c.rotateY = n - 20;
        gFeatureDrawRotation = std::numbers::pi / 2;
        DrawBoxElements(c, 1, 1);
        gFeatureDrawRotation = 0;
        const auto drawn = linesDrawn();
        ASSERT_EQ(drawn.size(), 4u) << k.what;
        const auto corners = Corners(drawn);
        for (std::size_t j = 0; j < 4; ++j) {
            EXPECT_NEAR(corners[j].first, k.corners[j].first - 1000, 1e-6) << k.what << " " << j;
            EXPECT_NEAR(corners[j].second, k.corners[j].second - 2000, 1e-6) << k.what << " " << j;
        }
    }
}

// A kerb round a bay, A B C D E, whose curve starts on B and ends on E, the
// model's last record, which also closes the line (CL): the curve runs B C D
// E and closes on A, and the closing side is drawn once, as part of the
// curve. Straight (STCV0) the side E A is drawn once; bent (STCV2) it is the
// arc through D, E and A (centre (e + 10, n + 10), radius 14.14), which
// passes 4.14 west of the chord's middle (e, n + 10): no chord is drawn there.
TEST_F(Drawn, ACurveEndingOnTheModelsLastRecordClosesItsLineOnce) {
    const std::int16_t kerb = define("KERB", "SOLID", 0);
    const double kx[] = {0, e, e + 20, e + 30, e + 20, e};
    const double ky[] = {0, n, n, n + 10, n + 20, n + 20};
    for (std::int16_t mode : {0, 2}) {
        count = 0;
        canvas.clearRecord();
        lines = SplitArray<LineFeatureRecord>();
        for (int k = 1; k <= 5; ++k) {
            vertex(kerb, point(kx[k], ky[k]));
            lines[count].curveMode = -1;
        }
        lines[2].curveMode = mode;
        lines[5].endCurve = true;
        lines[5].closeLine = true;
        draw();
        const auto drawn = linesDrawn();
        EXPECT_TRUE(StretchDrawn(drawn, kx[1], ky[1], kx[2], ky[2])) << mode;  // A B, before the curve
        if (mode == 0) {
            EXPECT_TRUE(StretchDrawn(drawn, kx[5], ky[5], kx[1], ky[1]));
            EXPECT_EQ(TimesDrawn(drawn, e, n + 10), 1);
        } else {
            EXPECT_FALSE(OnDrawnPiece(drawn, e, n + 10));
            double westmost = e;
            for (const Primitive& p : drawn)
                for (const PointD& w : p.world) westmost = std::min(westmost, w.x);
            EXPECT_NEAR(westmost, e + 10 - std::sqrt(200.0), 0.05);
        }
    }
}

// A wall beyond the top of the view (n + 75, the view reaching n + 60) whose
// parallel lies in it: a width of 2 on its first point gives it a second
// pass; its segments are divided into units of 10 / 0.5 = 20, and its last
// point asks for widths from the unit length (M, an aspect of 1), so each
// point's width becomes 20 and the parallel runs 20 to the right of the
// eastward wall, along n + 55. The run is drawn, not passed over as beyond
// the view.
TEST_F(Drawn, AParallelFromTheUnitLengthReachesIntoTheView) {
    const std::int16_t wall = define("WALL", "SOLID", 0);
    for (int k = 0; k < 3; ++k) {
        vertex(wall, point(e + 10 * k, n + 75));
        lines[count].curveMode = -1;
    }
    lines[1].sizeY = 2;
    lines[1].lengthDivisor = 0.5f;
    lines[2].lengthDivisor = 0.5f;
    lines[3].mFlag = true;
    draw();
    const auto drawn = linesDrawn();
    EXPECT_TRUE(StretchDrawn(drawn, e, n + 55, e + 20, n + 55));
    EXPECT_FALSE(OnDrawnPiece(drawn, e + 10, n + 73));  // not at the width of 2
}

// The width rule of a closing run of one reads the last record its search
// back along the string looked at: the record that starts the string when
// the search stops there, else the record before the string (of another
// line). Record 4 (size along 3, no width) closes back to record 2; widths
// come from the unit length (3 over an aspect of 1) when that record asks
// for them (M), else the figure is 0.5 wide.
TEST_F(Figures, AClosingRunOfOneTakesItsWidthRuleFromTheRecordItLookedAtLast) {
    struct Case {
        const char* what;
        bool startsAt2, mOn1, mOn2;
        double width;
    } cases[] = {
        {"stops before record 1, M on it", false, true, false, 3},
        {"stops before record 1, M on record 2", false, false, true, 0.5},
        {"stops at record 2, M on it", true, false, true, 3},
        {"stops at record 2, M on record 1", true, true, false, 0.5},
    };
    context.lineCount = 4;
    for (const Case& c : cases) {
        lines[1].lineDefIndex = 2;
        lines[4].lineDefIndex = 1;
        lines[4].pointNumber = 4;
        lines[4].closeLine = true;
        lines[4].sizeX = 3;
        lines[2].startsLine = c.startsAt2;
        lines[1].mFlag = c.mOn1;
        lines[2].mFlag = c.mOn2;
        CurveRun run(context, 4, 4, 0, 0);
        run.completeFigure(4);
        ASSERT_EQ(run.count, 2) << c.what;
        EXPECT_EQ(run.firstRecord, 2) << c.what;
        run.rotateAndWiden(4);
        EXPECT_DOUBLE_EQ(run.points[1].size, c.width) << c.what;
        EXPECT_DOUBLE_EQ(run.points[2].size, c.width) << c.what;
    }
}

// A figure already begun, completed at the run's last record 3 (size across
// 2.5, along 6): a join appends the joined point 4 (10, 0) and gives the
// point before it record 3's sizes; a closing record appends the point of
// the record it closes on (the run's first, or the one named), only when
// that record is of the same definition; an open end gives its last point
// record 3's sizes. A divisor of 4 divides the segment (0, 10) to (10, 0),
// 14.142 long, into units of 3.5355.
TEST_F(Figures, AFigureBegunIsCompletedWithTheLastRecordsSizes) {
    struct Case {
        const char* what;
        std::int32_t begun, join, closeTo;
        bool close;
        std::int16_t firstDef;
        float divisor;
        std::vector<FeaturePoint> want;
    } cases[] = {
        {"joined", 2, 4, 0, false, 1, 0, {{0, 0, 1, 7}, {0, 10, 2.5, 6}, {10, 0, 2.5, 6}}},
        {"joined after one point", 1, 4, 0, false, 1, 0, {{0, 0, 2.5, 6}, {10, 0, 2.5, 6}}},
        {"joined, divided", 2, 4, 0, false, 1, 4,
         {{0, 0, 1, 7}, {0, 10, 2.5, std::sqrt(200.0) / 4}, {10, 0, 2.5, std::sqrt(200.0) / 4}}},
        {"open", 2, 0, 0, false, 1, 0, {{0, 0, 1, 7}, {0, 10, 2.5, 6}}},
        {"closed on the first", 2, 0, 0, true, 1, 0, {{0, 0, 1, 7}, {0, 10, 2.5, 6}, {0, 0, 2.5, 6}}},
        {"closed on record 2", 2, 0, 2, true, 1, 0, {{0, 0, 1, 7}, {0, 10, 2.5, 6}, {0, 10, 2.5, 6}}},
        {"closed on another definition", 2, 0, 0, true, 2, 0, {{0, 0, 1, 7}, {0, 10, 1, 7}}},
    };
    for (const Case& c : cases) {
        lines[1].lineDefIndex = c.firstDef;
        lines[3].joinPoint = c.join;
        lines[3].closeLine = c.close;
        lines[3].sizeY = 2.5f;
        lines[3].sizeX = 6;
        lines[3].lengthDivisor = c.divisor;
        CurveRun run(context, 1, 3, 0, c.closeTo);
        run.count = c.begun;
        run.points[1] = {0, 0, 1, 7};
        if (c.begun == 2) run.points[2] = {0, 10, 1, 7};
        run.completeFigure(3);
        ASSERT_EQ(run.count, static_cast<std::int32_t>(c.want.size())) << c.what;
        for (std::size_t k = 0; k < c.want.size(); ++k) {
            const FeaturePoint& got = run.points[k + 1];
            EXPECT_NEAR(got.x, c.want[k].x, 1e-9) << c.what << " point " << k + 1;
            EXPECT_NEAR(got.y, c.want[k].y, 1e-9) << c.what << " point " << k + 1;
            EXPECT_NEAR(got.size, c.want[k].size, 1e-9) << c.what << " point " << k + 1;
            EXPECT_NEAR(got.unit, c.want[k].unit, 1e-9) << c.what << " point " << k + 1;
        }
    }
}

// Widths from the pattern's unit length: a point without a width gives the
// point before it the unit length over the aspect (8 / 4 = 2) when none of
// the ending record, the record before it and the far record has a width
// and either the definition scales to the next both ways or one of the three
// asks for it (M); otherwise the width is carried on (0.5 where there was
// none). An aspect of 0 divides nothing.
TEST_F(Figures, WidthsFromTheUnitLengthAndWhenTheyApply) {
    std::vector<LineFeatureDef> defs(2);
    context.lineDefs = &defs;
    context.lineDefCount = 1;
    struct Case {
        const char* what;
        std::int32_t ending, far;
        double aspect;
        bool next1, next2;
        int mOn, widthOn;  // record number, 0 = none
        double firstSize;
        double width;
    } cases[] = {
        {"scales to the next both ways", 3, 1, 4, true, true, 0, 0, 0, 2},
        {"scales to the next one way", 3, 1, 4, true, false, 0, 0, 0, 0.5},
        {"scales to the next the other way", 3, 1, 4, false, true, 0, 0, 0, 0.5},
        {"M on the ending record", 3, 1, 4, false, false, 3, 0, 0, 2},
        {"M on the record before", 3, 1, 4, false, false, 2, 0, 0, 2},
        {"M on the far record", 3, 1, 4, false, false, 1, 0, 0, 2},
        {"M on record 1, before the ending record 2", 2, 3, 4, false, false, 1, 0, 0, 2},
        {"nothing asks", 3, 1, 4, false, false, 0, 0, 0, 0.5},
        {"an aspect of 0", 3, 1, 0, true, true, 3, 0, 0, 0.5},
        {"a width on the ending record", 3, 1, 4, true, true, 0, 3, 0, 0.5},
        {"a width on the record before", 3, 1, 4, true, true, 0, 2, 0, 0.5},
        {"a width on the far record", 3, 1, 4, true, true, 0, 1, 0, 0.5},
        {"a width on record 1, before the ending record 2", 2, 3, 4, true, true, 0, 1, 0, 0.5},
        {"a first point with a width, derived", 3, 1, 4, true, true, 0, 0, 3, 2},
        {"a first point with a width, carried", 3, 1, 4, false, false, 0, 0, 3, 3},
    };
    for (const Case& c : cases) {
        defs[1].scaleToNext1 = c.next1;
        defs[1].scaleToNext2 = c.next2;
        for (int r = 1; r <= 3; ++r) {
            lines[r].mFlag = c.mOn == r;
            lines[r].sizeY = c.widthOn == r ? 1.5f : 0;
        }
        CurveRun run(context, 1, 3, 0, 0);
        run.lineIdx = 1;
        run.farRecord = c.far;
        run.graphicAspect = c.aspect;
        run.count = 2;
        run.points[1] = {0, 0, c.firstSize, 8};
        run.points[2] = {0, 10, 0, 8};
        run.rotateAndWiden(c.ending);
        EXPECT_DOUBLE_EQ(run.points[1].size, c.width) << c.what;
        EXPECT_DOUBLE_EQ(run.points[2].size, c.width) << c.what;
    }
}

// Starting a figure at record `at` and adding the points of a record inside
// one already begun at (0, 0) and (0, 10), both sized 1 across and 7 along.
// Records 1 to 4 stand on points (0, 0), (0, 10), (5, 8) and (10, 0); the
// run is records 1 to 3, record 4 after it of the same definition.
TEST_F(Figures, StartingAndExtendingAFigure) {
    struct Case {
        const char* what;
        bool start;
        std::int32_t at, join;
        std::int16_t nextDef;
        float sizeY, divisor;
        bool offset;  // across 2, along 0
        std::vector<FeaturePoint> want;
        std::int16_t passes;
    } cases[] = {
        {"start joined", true, 1, 4, 1, 2, 0, false, {{0, 0, 2, 6}, {10, 0, 2, 6}}, 2},
        {"start to the next record", true, 1, 0, 1, 0, 0, false, {{0, 0, 0.5, 6}, {0, 10, 0, 6}}, 1},
        {"start before another definition", true, 1, 0, 2, 2, 0, false, {}, 2},
        {"start on the run's last record", true, 3, 0, 1, 2, 0, false, {}, 2},
        {"start joined, divided", true, 1, 4, 1, 2, 4, false, {{0, 0, 2, 2.5}, {10, 0, 2, 2.5}}, 2},
        {"add the next record's point", false, 2, 0, 1, 2, 0, false, {{0, 0, 1, 7}, {0, 10, 2, 6}, {5, 8, 2, 6}}, 2},
        {"add before another definition", false, 2, 0, 2, 2, 0, false, {{0, 0, 1, 7}, {0, 10, 1, 7}}, 2},
        {"add the joined point", false, 2, 4, 1, 2, 0, false, {{0, 0, 1, 7}, {0, 10, 2, 6}, {10, 0, 2, 6}}, 2},
        {"add on the run's last record", false, 3, 0, 1, 2, 0, false, {{0, 0, 1, 7}, {0, 10, 1, 7}}, 2},
        {"add the joined point on the last record", false, 3, 4, 1, 2, 0, false,
         {{0, 0, 1, 7}, {0, 10, 2, 6}, {10, 0, 2, 6}}, 2},
        {"add, divided", false, 2, 0, 1, 2, 4, false,
         {{0, 0, 1, 7}, {0, 10, 2, std::sqrt(29.0) / 4}, {5, 8, 2, std::sqrt(29.0) / 4}}, 2},
        {"add an offset, then the next record's point", false, 2, 0, 1, 2, 0, true,
         {{0, 0, 1, 7}, {0, 10, 1, 7}, {2, 10, 2, 6}, {5, 8, 2, 6}}, 2},
        {"no offset on the run's last record", false, 3, 4, 1, 2, 0, true,
         {{0, 0, 1, 7}, {0, 10, 2, 6}, {10, 0, 2, 6}}, 2},
    };
    context.lineCount = 4;
    lines[4].lineDefIndex = 1;
    lines[4].pointNumber = 4;
    for (const Case& c : cases) {
        LineFeatureRecord& r = lines[c.at];
        r.joinPoint = c.join;
        r.sizeY = c.sizeY;
        r.sizeX = 6;
        r.lengthDivisor = c.divisor;
        r.offsetCount = c.offset ? 1 : 0;
        r.offsetList = {{0, 0, 0}, {0, 2, 0}};
        lines[c.at + 1].lineDefIndex = c.nextDef;
        CurveRun run(context, 1, 3, 0, 0);
        if (c.start) {
            run.startFigure(c.at);
        } else {
            run.count = 2;
            run.points[1] = {0, 0, 1, 7};
            run.points[2] = {0, 10, 1, 7};
            run.addPoints(c.at);
        }
        r = LineFeatureRecord{};
        r.lineDefIndex = 1;
        r.pointNumber = c.at;
        lines[c.at + 1].lineDefIndex = 1;
        ASSERT_EQ(run.count, static_cast<std::int32_t>(c.want.size())) << c.what;
        EXPECT_EQ(run.passCount, c.passes) << c.what;
        for (std::size_t k = 0; k < c.want.size(); ++k) {
            const FeaturePoint& got = run.points[k + 1];
            EXPECT_NEAR(got.x, c.want[k].x, 1e-9) << c.what << " point " << k + 1;
            EXPECT_NEAR(got.y, c.want[k].y, 1e-9) << c.what << " point " << k + 1;
            EXPECT_NEAR(got.size, c.want[k].size, 1e-9) << c.what << " point " << k + 1;
            EXPECT_NEAR(got.unit, c.want[k].unit, 1e-9) << c.what << " point " << k + 1;
        }
    }
    // A figure holding one point, (0, 10), takes record 2's far point (5, 8)
    // and gives its one point record 2's sizes; a divisor of 4 divides the
    // segment, sqrt(29) long.
    lines[2].sizeY = 2;
    lines[2].sizeX = 6;
    lines[2].lengthDivisor = 4;
    CurveRun one(context, 1, 3, 0, 0);
    one.count = 1;
    one.points[1] = {0, 10, 1, 7};
    one.addPoints(2);
    ASSERT_EQ(one.count, 2);
    EXPECT_DOUBLE_EQ(one.points[1].size, 2);
    EXPECT_NEAR(one.points[1].unit, std::sqrt(29.0) / 4, 1e-9);
    EXPECT_NEAR(one.points[2].x, 5, 1e-9);
    EXPECT_NEAR(one.points[2].y, 8, 1e-9);
    EXPECT_DOUBLE_EQ(one.points[2].size, 2);
    EXPECT_NEAR(one.points[2].unit, std::sqrt(29.0) / 4, 1e-9);
}

// The model's first line starts a curve on its first record (STCV2 on A) and
// ends it on E: five points on the circle of radius 10 about (e + 20, n),
// from west over north to east. The curve is drawn on the circle, and the
// chord A B is not drawn besides (its middle stands 0.76 inside the circle).
TEST_F(Drawn, ACurveOnTheModelsFirstRecordIsDrawnWithoutAChordBeneathIt) {
    const std::int16_t kerb = define("KERB", "SOLID", 0);
    std::vector<PointD> at;
    for (double deg : {180.0, 135.0, 90.0, 45.0, 0.0}) {
        const double a = deg * std::numbers::pi / 180;
        at.push_back({e + 20 + 10 * std::cos(a), n + 10 * std::sin(a)});
        vertex(kerb, point(at.back().x, at.back().y));
        lines[count].curveMode = -1;
    }
    lines[1].curveMode = 2;
    lines[5].endCurve = true;
    draw();
    const auto drawn = linesDrawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_FALSE(OnDrawnPiece(drawn, (at[0].x + at[1].x) / 2, (at[0].y + at[1].y) / 2));
    for (const Primitive& p : drawn)
        for (const PointD& w : p.world) EXPECT_NEAR(std::hypot(w.x - (e + 20), w.y - n), 10, 0.1);
}
