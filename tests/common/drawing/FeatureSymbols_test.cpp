#include "common/drawing/FeatureSymbols.h"

#include "DrawingTestSupport.h"
#include "common/geometry/GeometryConstants.h"

namespace fluvanta {
namespace {

using test::DrawingTest;

// Row 0 is not used; each graphic below is one or more rows from row 1.
FeatureGraphicTable Table(std::vector<std::array<float, 4>> rows) {
    rows.insert(rows.begin(), std::array<float, 4>{});
    return rows;
}

TEST(GetArrayRangeExtents, ReferencePointAndScales) {
    const auto wide = Table({{0, 0, 10, 5}});
    const auto tall = Table({{0, 0, 5, 10}});
    const auto dot = Table({{3, 3, 3, 3}});
    const auto unitHigh = Table({{0, 0, 2, 1}});
    struct Case {
        const FeatureGraphicTable* graphic;
        int xRef, yRef;
        float boxW, boxH;
        int fit;
        double refX, refY, scaleX, scaleY;
    } cases[] = {
        {&wide, -1, -1, 20, 20, 3, 5, 2.5, 2, 2},  // fitted to the width
        {&tall, -1, -1, 20, 20, 3, 2.5, 5, 2, 2},  // fitted to the height
        {&tall, 1, 2, 20, 0, 3, 0, 10, 4, 4},      // box height 40 from the width
        {&wide, 0, 7, 20, 20, 1, 0, 0, 2, 2},
        {&wide, 2, 0, 20, 20, 2, 10, 0, 4, 4},
        {&wide, 0, 0, 20, 20, 0, 0, 0, 2, 4},
        {&dot, 1, 1, 20, 10, 0, 3, 3, 20000, 10000},  // no size: / 0.001
        {&wide, 0, 0, 0, 0, 0, 0, 0, 7, 7},           // no box: scales as they came
        {&dot, 0, 0, 20, 0, 0, 0, 0, 7, 7},           // a flat graphic cannot take proportions
        {&wide, 0, 0, 0, 10, 0, 0, 0, 2, 2},          // box width 20 from the height
        {&unitHigh, 0, 0, 20, 0, 0, 0, 0, 10, 10},    // 2 wide, 1 high: box height 10
    };
    for (const auto& k : cases) {
        double refX, refY, scaleX = 7, scaleY = 7, minX, maxX;
        GetArrayRangeExtents(*k.graphic, 1, 1, k.xRef, k.yRef, k.boxW, k.boxH, k.fit, refX, refY, scaleX, scaleY,
                             minX, maxX);
        EXPECT_DOUBLE_EQ(refX, k.refX);
        EXPECT_DOUBLE_EQ(refY, k.refY);
        EXPECT_DOUBLE_EQ(scaleX, k.scaleX) << k.fit << " " << k.boxW << "x" << k.boxH;
        EXPECT_DOUBLE_EQ(scaleY, k.scaleY) << k.fit << " " << k.boxW << "x" << k.boxH;
    }
}

TEST(GetArrayRangeExtents, RowsStopAtTheTable) {
    const auto two = Table({{0, 0, 1, 1}, {4, 0, 6, 1}});
    double refX, refY, scaleX = 0, scaleY = 0, minX, maxX;
    GetArrayRangeExtents(two, 1, 99, 0, 0, 10, 10, 0, refX, refY, scaleX, scaleY, minX, maxX);
    EXPECT_DOUBLE_EQ(minX, 0);
    EXPECT_DOUBLE_EQ(maxX, 6);
    GetArrayRangeExtents(two, 3, 5, 0, 0, 10, 10, 0, refX, refY, scaleX, scaleY, minX, maxX);
    EXPECT_DOUBLE_EQ(minX, 1e20);
    EXPECT_DOUBLE_EQ(maxX, -1e20);
    EXPECT_LT(scaleX, 0);
}

const auto kSquare = Table({{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}});

struct Feature : DrawingTest {
    RecordingCanvas box;
    void SetUp() override {
        DrawingTest::SetUp();
        box.Scale(0, 100, 200, 0);
    }
    std::vector<std::vector<PointD>> lines() const {
        std::vector<std::vector<PointD>> out;
        for (const auto& p : box.primitives()) out.push_back(p.world);
        return out;
    }
};

TEST_F(Feature, CentredScaledAndTurned) {
    DrawFeature(&box, kSquare, 1, 4, 100, 50, -1, -1, 20, 20, 3, RGB(0, 128, 0));
    ASSERT_EQ(box.primitives().size(), 4u);
    EXPECT_EQ(lines()[0], (std::vector<PointD>{{90, 40}, {110, 40}}));
    EXPECT_EQ(lines()[2], (std::vector<PointD>{{110, 60}, {90, 60}}));
    EXPECT_EQ(box.primitives()[0].pen.colour, RGB(0, 128, 0));

    box.clearRecord();
    DrawFeature(&box, kSquare, 1, 1, 100, 50, -1, -1, 20, 20, 3, 0, float(HALF_PI));
    ASSERT_EQ(box.primitives().size(), 1u);
    // The one row alone is flat, centred on (100, 50) from 90 to 110, then
    // turned a quarter anticlockwise about that point.
    const auto& w = box.primitives()[0].world;
    EXPECT_NEAR(w[0].x, 100, 1e-5);
    EXPECT_NEAR(w[0].y, 40, 1e-5);
    EXPECT_NEAR(w[1].x, 100, 1e-5);
    EXPECT_NEAR(w[1].y, 60, 1e-5);
}

TEST_F(Feature, TrimsCutAtTheLimitsAndDropWhatIsOutside) {
    // Lower-left corner at (0, 0), one unit a graphic unit; kept span 2..7.
    const auto g = Table({{0, 0, 10, 0}, {5, -1, 5, 1}, {0, -1, 1, -1}});
    DrawFeature(&box, g, 1, 3, 0, 0, 1, 1, 10, 2, 0, 0, 0, 2, 3);
    ASSERT_EQ(box.primitives().size(), 2u);
    EXPECT_EQ(lines()[0], (std::vector<PointD>{{2, 1}, {7, 1}}));
    EXPECT_EQ(lines()[1], (std::vector<PointD>{{5, 0}, {5, 2}}));  // vertical, inside: whole
}

// Upright strokes standing exactly on the trim limits (x = 2 and x = 7 of the
// kept span 2..7 above) lie inside it and are drawn whole: only an end beyond
// a limit is moved onto it, and an upright stroke has no slope to move along.
// A level stroke drawn right to left (placed at y = 1, from x 10 to 0) has
// its first end moved back to 7 and its second on to 2, both still at y = 1.
TEST_F(Feature, UprightStrokesOnTheTrimLimitsAreDrawnWhole) {
    const auto g = Table({{0, 0, 10, 0}, {2, -1, 2, 1}, {7, -1, 7, 1}, {10, 0, 0, 0}});
    DrawFeature(&box, g, 1, 4, 0, 0, 1, 1, 10, 2, 0, 0, 0, 2, 3);
    ASSERT_EQ(box.primitives().size(), 4u);
    EXPECT_EQ(lines()[0], (std::vector<PointD>{{2, 1}, {7, 1}}));
    EXPECT_EQ(lines()[1], (std::vector<PointD>{{2, 0}, {2, 2}}));
    EXPECT_EQ(lines()[2], (std::vector<PointD>{{7, 0}, {7, 2}}));
    EXPECT_EQ(lines()[3], (std::vector<PointD>{{7, 1}, {2, 1}}));
}

// Trims about a centred, scaled graphic: one line from (0, 0) to (10, 5)
// and the same line the other way, centred on (100, 50) at 2 units a unit
// (90, 45)-(110, 55); 3 off the left and 4 off the right keep x 93..106,
// where the line (y = x / 2) is at 46.5 and 53.
TEST_F(Feature, TrimsOfAScaledCentredGraphic) {
    const auto g = Table({{0, 0, 10, 5}, {10, 5, 0, 0}});
    DrawFeature(&box, g, 1, 2, 100, 50, -1, -1, 20, 20, 1, 0, 0, 3, 4);
    ASSERT_EQ(box.primitives().size(), 2u);
    const auto l = lines();
    EXPECT_NEAR(l[0][0].x, 93, 1e-9);
    EXPECT_NEAR(l[0][0].y, 46.5, 1e-9);
    EXPECT_NEAR(l[0][1].x, 106, 1e-9);
    EXPECT_NEAR(l[0][1].y, 53, 1e-9);
    EXPECT_NEAR(l[1][0].x, 106, 1e-9);
    EXPECT_NEAR(l[1][0].y, 53, 1e-9);
    EXPECT_NEAR(l[1][1].x, 93, 1e-9);
    EXPECT_NEAR(l[1][1].y, 46.5, 1e-9);
}

// One trim alone cuts its own end: the graphic above placed from x 0 to 10
// keeps 2..10 with 2 off the left only (the short stroke at 0..1 goes), and
// 0..9.5 with half a unit off the right only; half a unit off the left cuts
// both strokes that start at 0 back to 0.5.
TEST_F(Feature, OneTrimAloneCutsItsOwnEnd) {
    const auto g = Table({{0, 0, 10, 0}, {5, -1, 5, 1}, {0, -1, 1, -1}});
    using Lines = std::vector<std::vector<PointD>>;
    const struct {
        double trimLeft, trimRight;
        Lines expected;
    } cases[] = {
        {2, 0, Lines{{{2, 1}, {10, 1}}, {{5, 0}, {5, 2}}}},
        {0, 3, Lines{{{0, 1}, {7, 1}}, {{5, 0}, {5, 2}}, {{0, 0}, {1, 0}}}},
        {0.5, 0, Lines{{{0.5, 1}, {10, 1}}, {{5, 0}, {5, 2}}, {{0.5, 0}, {1, 0}}}},
        {0, 0.5, Lines{{{0, 1}, {9.5, 1}}, {{5, 0}, {5, 2}}, {{0, 0}, {1, 0}}}},
    };
    for (const auto& k : cases) {
        box.clearRecord();
        DrawFeature(&box, g, 1, 3, 0, 0, 1, 1, 10, 2, 0, 0, 0, k.trimLeft, k.trimRight);
        EXPECT_EQ(lines(), k.expected) << k.trimLeft << " / " << k.trimRight;
    }
}

// The flat row (90, 50)-(110, 50) turned anticlockwise about (100, 50): a
// half turn swaps its ends, three quarters stand it from (100, 60) down to
// (100, 40), and one radian puts its first end at
// (100 - 10 cos 1, 50 - 10 sin 1) = (94.59698, 41.58529).
TEST_F(Feature, TurnedAnticlockwiseAboutItsPlace) {
    const struct {
        float angle;
        PointD first, second;
    } cases[] = {
        {float(PI), {110, 50}, {90, 50}},
        {float(THREE_HALF_PI), {100, 60}, {100, 40}},
        {1.0f, {94.5969769, 41.5852902}, {105.4030231, 58.4147098}},
    };
    for (const auto& k : cases) {
        box.clearRecord();
        DrawFeature(&box, kSquare, 1, 1, 100, 50, -1, -1, 20, 20, 3, 0, k.angle);
        ASSERT_EQ(box.primitives().size(), 1u) << k.angle;
        const auto& w = box.primitives()[0].world;
        EXPECT_NEAR(w[0].x, k.first.x, 1e-5) << k.angle;
        EXPECT_NEAR(w[0].y, k.first.y, 1e-5) << k.angle;
        EXPECT_NEAR(w[1].x, k.second.x, 1e-5) << k.angle;
        EXPECT_NEAR(w[1].y, k.second.y, 1e-5) << k.angle;
    }
}

TEST_F(Feature, NothingWithoutAScaleAndGreyWhilePrintingFeatures) {
    DrawFeature(&box, kSquare, 1, 4, 100, 50, -1, -1, 0, 0, 3, 0);
    EXPECT_TRUE(box.primitives().empty());
    gPrintingFeatures = true;
    DrawFeature(&box, kSquare, 1, 1, 100, 50, -1, -1, 20, 20, 3, RGB(255, 0, 0));
    ASSERT_EQ(box.primitives().size(), 1u);
    EXPECT_EQ(box.primitives()[0].pen.colour, RGB(192, 192, 192));
}

// On the plan page: 2 twips a world unit, 2.5 twips a pixel.
struct PrintedFeature : DrawingTest {
    void SetUp() override {
        DrawingTest::SetUp();
        gPrintingPlan = true;
        gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.5f;
        gDrawScale = 2;
        gDrawOriginX = 0;
        gDrawOriginY = 5000;
        gPrintBoxX1 = 0;
        gPrintBoxY1 = 0;
        gPrintBoxX2 = 150;
        gPrintBoxY2 = 5000;
    }
};

TEST_F(PrintedFeature, DirectScalesYOnlyOtherwiseClipsToThePrintBox) {
    const auto g = Table({{0, 100, 200, 100}});  // reference 0, 0; scale 1 (200 wide; y takes the x scale)
    DrawFeature(nullptr, g, 1, 1, 0, 0, 0, 0, 200, 1, 1, 0, 0, 0, 0, true);
    auto lines = only(page().primitives(), Primitive::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].device, (std::vector<PointD>{{0, 80}, {160, 80}}));  // y 100 * 2 / 2.5

    page().clearRecord();
    DrawFeature(nullptr, g, 1, 1, 0, 0, 0, 0, 200, 1, 1, 0, 0, 0, 0, false);
    lines = only(page().primitives(), Primitive::Line);
    ASSERT_EQ(lines.size(), 1u);
    // Plot y = (5000 - 100) * 2; x stops at the print box's 150.
    EXPECT_EQ(lines[0].device, (std::vector<PointD>{{0, 3920}, {120, 3920}}));
}

// A failing line goes to the drawing error handler; leaving stops the rows.
TEST_F(PrintedFeature, AFailureIsAskedAbout) {
    std::vector<std::string> asked;
    gDrawingErrorHandler = [&](const RuntimeError&, std::string_view context) {
        asked.emplace_back(context);
        return 2;  // leave
    };
    gPrinterTwipsPerPixelX = 0;  // the page's pixels cannot be placed
    const auto g = Table({{0, 100, 200, 100}, {0, 200, 200, 200}});
    DrawFeature(nullptr, g, 1, 2, 0, 0, 0, 0, 200, 1, 1, 0, 0, 0, 0, true);
    EXPECT_EQ(asked, (std::vector<std::string>{"Drawing Feature"}));
    EXPECT_TRUE(only(page().primitives(), Primitive::Line).empty());
}

}  // namespace
}  // namespace fluvanta
