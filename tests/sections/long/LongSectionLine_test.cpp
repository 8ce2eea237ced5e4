#include "sections/long/LongSectionLine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/drawing/PictureScaling.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/ui/RecordingUi.h"
#include "sections/long/LongSectionTestSupport.h"

namespace fluvanta::sections {
namespace {

class LongSectionLineTest : public ::testing::Test, public test::LongSectionRun {
protected:
    LsBandArrays a;
    longSectionClass set;
    ScriptedUi ui;
    UiOverride over{ui};
    void SetUp() override {
        BuildArrays(test::kRunGuids, g, a);
        ASSERT_TRUE(set.AddLine(a, a.szArray, "pipe", RGB(0, 0, 255)));
    }
};

TEST_F(LongSectionLineTest, NodeChainagesOfStraightPipes) {
    std::vector<double> ch;
    double minx = 1e38, miny = 1e38, maxx = -1e38, maxy = -1e38;
    set.DrawLongSection_Pvx(nullptr, 1, ch, minx, miny, maxx, maxy, true);
    ASSERT_EQ(ch.size(), 5u);
    const double expected[] = {0, 0, 50, 110, 140};
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(ch[i], expected[i], 1e-9);
    EXPECT_DOUBLE_EQ(minx, -0.6);
    EXPECT_DOUBLE_EQ(maxx, 140.6);
    EXPECT_NEAR(miny, 27.4, 1e-9);  // lowest cover less depth
    EXPECT_DOUBLE_EQ(maxy, 30.0);
}

// The extents follow the exaggeration of the covers (a depth is taken as
// it is): MH1..MH4 covers 30.00, 29.60, 29.20, 29.00 and depths 1.50, 1.50,
// 1.60, 1.60 (cover less invert). Exaggerated 0.5 the top is 0.5 x 30 = 15
// and the bottom MH4's 14.5 - 1.6 = 12.9; an exaggeration not above 0 counts
// as 1. A run of one pipe has its two nodes, at chainages 0 and 50.
TEST_F(LongSectionLineTest, ExtentsFollowTheExaggerationAndOnePipeHasTwoNodes) {
    struct Case {
        const char* name;
        std::int32_t points;
        double vertE;
        std::vector<double> chainage;
        double maxy, miny;
    } cases[] = {
        {"exaggerated 0.5", 4, 0.5, {0, 50, 110, 140}, 15.0, 12.9},
        {"exaggerated 2", 4, 2, {0, 50, 110, 140}, 60.0, 56.4},  // MH4: 58.0 - 1.6
        {"none given", 4, 0, {0, 50, 110, 140}, 30.0, 27.4},
        {"negative", 4, -2, {0, 50, 110, 140}, 30.0, 27.4},
        {"one pipe", 2, 1, {0, 50}, 30.0, 28.1},  // MH2: 29.60 - 1.50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        longSectionClass s;
        ASSERT_TRUE(s.AddLine(a, c.points, "pipe", 0));
        std::vector<double> ch;
        double minx = 1e38, miny = 1e38, maxx = -1e38, maxy = -1e38;
        s.DrawLongSection_Pvx(nullptr, c.vertE, ch, minx, miny, maxx, maxy, true);
        ASSERT_EQ(ch.size(), c.chainage.size() + 1);
        for (std::size_t i = 0; i < c.chainage.size(); ++i) EXPECT_NEAR(ch[i + 1], c.chainage[i], 1e-9) << i;
        EXPECT_NEAR(maxy, c.maxy, 1e-9);
        EXPECT_NEAR(miny, c.miny, 1e-9);
        EXPECT_DOUBLE_EQ(minx, -0.6);
        EXPECT_DOUBLE_EQ(maxx, c.chainage.back() + 0.6);
    }
}

TEST_F(LongSectionLineTest, ACurvedPipeAddsItsArcToEveryNodeAfterIt) {
    g.setText(kPipesSheet, gColPipeRadius, 2, "-40");
    BuildArrays(test::kRunGuids, g, a);
    longSectionClass curved;
    curved.AddLine(a, a.szArray, "pipe", 0);
    std::vector<double> ch;
    double minx = 1e38, miny = 1e38, maxx = -1e38, maxy = -1e38;
    curved.DrawLongSection_Pvx(nullptr, 1, ch, minx, miny, maxx, maxy, true);
    const double arc = 2 * 40 * std::asin(60.0 / 80.0);
    EXPECT_NEAR(ch[2], 50, 1e-9);
    EXPECT_NEAR(ch[3], 50 + arc, 1e-9);
    EXPECT_NEAR(ch[4], 80 + arc, 1e-9);
    EXPECT_GT(arc, 60);
    // A radius too small to span the chord counts the straight distance.
    g.setText(kPipesSheet, gColPipeRadius, 2, "20");
    BuildArrays(test::kRunGuids, g, a);
    EXPECT_NEAR(NodeChainages(a.lsX, a.lsY, a.lsRadi, 4)[3], 110, 1e-9);
}

TEST_F(LongSectionLineTest, GivenExtentsAreKeptAndPrintItLeavesThePicture) {
    RecordingCanvas pic;
    std::vector<double> ch;
    double minx = 10, miny = 29, maxx = 5, maxy = 28;  // given reversed: only exchanged
    set.DrawLongSection_Pvx(&pic, 1, ch, minx, miny, maxx, maxy, true);
    EXPECT_EQ(minx, 5);
    EXPECT_EQ(maxx, 10);
    EXPECT_EQ(miny, 28);
    EXPECT_EQ(maxy, 29);
    EXPECT_TRUE(pic.primitives().empty());
}

TEST_F(LongSectionLineTest, TheScreenProfileDrawsChambersPipesIdsAndGrid) {
    DeviceInfo d;
    d.pixelWidth = 1100;
    d.pixelHeight = 330;
    RecordingCanvas pic(d);
    std::vector<double> ch;
    double minx = 1e38, miny = 1e38, maxx = -1e38, maxy = -1e38;
    set.DrawLongSection_Pvx(&pic, 1, ch, minx, miny, maxx, maxy, false);
    int boxes = 0, ids = 0, blueLines = 0;
    bool datum = false;
    for (const auto& p : pic.primitives()) {
        if (p.kind == Primitive::Rectangle) ++boxes;
        if (p.kind == Primitive::Text && p.text.rfind("MH", 0) == 0) ++ids;
        if (p.kind == Primitive::Text && p.text.rfind("Datum: ", 0) == 0) datum = true;
        if (p.kind == Primitive::Line && p.pen.colour == RGB(0, 0, 255)) ++blueLines;
    }
    EXPECT_EQ(boxes, 4);
    EXPECT_EQ(ids, 4);
    EXPECT_EQ(blueLines, 6);  // invert and soffit of three pipes
    EXPECT_TRUE(datum);
    EXPECT_LT(pic.ScaleHeight(), 0);  // levels upwards
}

// Exaggerated twice: each chamber a box from its cover level down by its
// depth, both doubled, a chamber length wide about its chainage; each pipe's
// invert and soffit from the right wall of its up chamber to the left wall
// of its down chamber; each ID written at one "X" before the chainage and
// 1.25 of its height below the cover (to the pixel). The picture shows the extents with a
// margin of 3 per cent.
TEST_F(LongSectionLineTest, ChambersPipesAndIdsStandAtTheirChainagesAndLevels) {
    DeviceInfo d;
    d.pixelWidth = 1100;
    d.pixelHeight = 330;
    RecordingCanvas pic(d);
    std::vector<double> ch;
    double minx = 1e38, miny = 1e38, maxx = -1e38, maxy = -1e38;
    pic.setDrawWidth(3);  // a wide pen left by an earlier drawing: chambers and pipes are still a pixel wide
    set.DrawLongSection_Pvx(&pic, 2, ch, minx, miny, maxx, maxy, false);
    RecordingCanvas fitted(d);
    FitPictureToExtents(fitted, minx, maxx, miny, maxy, 3);
    EXPECT_DOUBLE_EQ(pic.ScaleLeft(), fitted.ScaleLeft());
    EXPECT_DOUBLE_EQ(pic.ScaleTop(), fitted.ScaleTop());
    EXPECT_DOUBLE_EQ(pic.ScaleWidth(), fitted.ScaleWidth());
    EXPECT_DOUBLE_EQ(pic.ScaleHeight(), fitted.ScaleHeight());
    std::vector<Primitive> boxes, pipes, ids;
    for (const auto& p : pic.primitives()) {
        if (p.kind == Primitive::Rectangle) boxes.push_back(p);
        if (p.kind == Primitive::Line && p.pen.colour == RGB(0, 0, 255)) pipes.push_back(p);
        if (p.kind == Primitive::Text && p.text.rfind("MH", 0) == 0) ids.push_back(p);
    }
    ASSERT_EQ(boxes.size(), 4u);
    ASSERT_EQ(ids.size(), 4u);
    ASSERT_EQ(pipes.size(), 6u);
    const double chainage[] = {0, 0, 50, 110, 140};
    for (std::size_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const Primitive& b = boxes[i - 1];
        EXPECT_NEAR(std::min(b.world[0].x, b.world[1].x), chainage[i] - a.lsLength[i] / 2, 1e-9);
        EXPECT_NEAR(std::max(b.world[0].x, b.world[1].x), chainage[i] + a.lsLength[i] / 2, 1e-9);
        EXPECT_NEAR(std::max(b.world[0].y, b.world[1].y), 2 * a.lsZ[i], 1e-9);
        EXPECT_NEAR(std::min(b.world[0].y, b.world[1].y), 2 * a.lsZ[i] - 2 * a.lsDepth[i], 1e-9);
        EXPECT_EQ(b.pen.width, 1);
        EXPECT_EQ(ids[i - 1].text, a.lsID[i]);
        // Turned text goes down in the picture's pixels.
        const double lx = chainage[i] - pic.TextWidth("X"), ly = 2 * a.lsZ[i] - 1.25 * pic.TextHeight(a.lsID[i]);
        EXPECT_NEAR(ids[i - 1].device[0].x, (lx - pic.ScaleLeft()) * 1100 / pic.ScaleWidth(), 1);
        EXPECT_NEAR(ids[i - 1].device[0].y, (ly - pic.ScaleTop()) * 330 / pic.ScaleHeight(), 1);
    }
    for (std::size_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const double xa = chainage[i] + a.lsLength[i] / 2, xb = chainage[i + 1] - a.lsLength[i + 1] / 2;
        const Primitive& soffit = pipes[2 * i - 2];
        const Primitive& invert = pipes[2 * i - 1];
        for (const Primitive* p : {&soffit, &invert}) {
            EXPECT_NEAR(p->world[0].x, xa, 1e-9);
            EXPECT_NEAR(p->world[1].x, xb, 1e-9);
        }
        EXPECT_NEAR(soffit.world[0].y, 2 * (a.lsInvT[i] + a.lsDia[i]), 1e-9);
        EXPECT_NEAR(soffit.world[1].y, 2 * (a.lsInvB[i] + a.lsDia[i]), 1e-9);
        EXPECT_NEAR(invert.world[0].y, 2 * a.lsInvT[i], 1e-9);
        EXPECT_NEAR(invert.world[1].y, 2 * a.lsInvB[i], 1e-9);
        EXPECT_EQ(soffit.pen.width, 1);
        EXPECT_EQ(invert.pen.width, 1);
    }
}

// A line needs every table for each of its points: one shorter than that
// adds nothing. Taking the points again replaces them.
TEST_F(LongSectionLineTest, ALineWithAShortTableIsNotAddedAndALineTakesItsPointsOnce) {
    for (const bool shortNames : {false, true}) {
        LsBandArrays cut = a;
        if (shortNames)
            cut.lsTypeP.resize(3);
        else
            cut.lsInvB.resize(3);
        longSectionClass s;
        EXPECT_FALSE(s.AddLine(cut, 4, "short", 0)) << shortNames;
        EXPECT_EQ(s.LineCount(), 0) << shortNames;
    }
    longSectionLine line;
    ASSERT_TRUE(line.Init(a, 4, "pipe", 0));
    ASSERT_TRUE(line.Init(a, 4, "pipe", 0));
    EXPECT_EQ(line.NumberOfPoints(), 4);
}

// Removing the first line leaves the second as line 1; removing a line
// after the primary keeps the primary.
TEST_F(LongSectionLineTest, RemovingALineKeepsTheOthersInOrder) {
    longSectionClass s;
    s.AddLine(a, 2, "one", 0);
    s.AddLine(a, 3, "two", 0);
    s.AddLine(a, 4, "three", 0);
    s.setPrimaryLongSectionLine(2);
    s.RemoveLongSection(3);
    EXPECT_EQ(s.LineCount(), 2);
    EXPECT_EQ(s.PrimaryLongSectionLine(), 2);
    s.RemoveLongSection(1);
    ASSERT_EQ(s.LineCount(), 1);
    EXPECT_EQ(s.line(1)->Label, "two");
}

TEST_F(LongSectionLineTest, LinesAndPrimaryLine) {
    longSectionClass s;
    EXPECT_FALSE(s.AddLine(a, 0, "none", 0));
    EXPECT_EQ(s.PrimaryLongSectionLine(), 0);
    std::vector<double> ch;
    double minx = 1e38, miny = 1e38, maxx = -1e38, maxy = -1e38;
    RecordingCanvas pic;
    s.DrawLongSection_Pvx(&pic, 1, ch, minx, miny, maxx, maxy, false);
    EXPECT_TRUE(ch.empty());
    s.AddLine(a, a.szArray, "one", 0);
    s.AddLine(a, a.szArray, "two", 0);
    s.setPrimaryLongSectionLine(5);
    EXPECT_EQ(s.PrimaryLongSectionLine(), 1);
    s.setPrimaryLongSectionLine(2);
    EXPECT_EQ(s.PrimaryLongSectionLine(), 2);
    s.setPrimaryLongSectionLine(1);  // the first line may be chosen again
    EXPECT_EQ(s.PrimaryLongSectionLine(), 1);
    s.setPrimaryLongSectionLine(0);
    EXPECT_EQ(s.PrimaryLongSectionLine(), 1);
    s.setPrimaryLongSectionLine(2);
    s.RemoveLongSection(2);
    EXPECT_EQ(s.PrimaryLongSectionLine(), 1);
    EXPECT_EQ(s.LineCount(), 1);
    EXPECT_EQ(s.line(1)->GetPoint(2)->mCoordName, "MH2");
    EXPECT_EQ(s.line(1)->GetPoint(5), nullptr);
}

}  // namespace
}  // namespace fluvanta::sections
