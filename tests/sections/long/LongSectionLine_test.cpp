#include "sections/long/LongSectionLine.h"

#include <gtest/gtest.h>

#include <cmath>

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
    s.RemoveLongSection(2);
    EXPECT_EQ(s.PrimaryLongSectionLine(), 1);
    EXPECT_EQ(s.LineCount(), 1);
    EXPECT_EQ(s.line(1)->GetPoint(2)->mCoordName, "MH2");
    EXPECT_EQ(s.line(1)->GetPoint(5), nullptr);
}

}  // namespace
}  // namespace fluvanta::sections
