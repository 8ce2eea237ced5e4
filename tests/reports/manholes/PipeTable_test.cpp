#include <gtest/gtest.h>

#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/Numbers.h"
#include "reports/manholes/MakeUpBuild.h"
#include "reports/manholes/ManholeTestSupport.h"
#include "reports/manholes/PipeTable.h"

namespace fluvanta::reports {
namespace {

TEST(PipeTable, GradientTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"1:150", "1:150  (0.667%)"}, {"1:-150", "1:-150  (-0.667%)"}, {"1:9999", "1:9999  (0.010%)"},
        {"1:0", "1:0  ( %)"},         {"?", "?  "},                    {"1:2:3", "1:2:3  "},
        {"", "  "},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(GradientCellText(in), out) << in;
}

TEST(PipeTable, TwoLineSplit) {
    auto measure = [](std::string_view s) { return 10.0 * static_cast<double>(s.size()); };
    EXPECT_EQ(TwoLineSplit("S150", 40, measure), (std::pair<std::string, std::string>{"S150", ""}));
    // 60 wide: a line holds 5 characters (5 + "X" = 60).
    EXPECT_EQ(TwoLineSplit("ABCDEFGHIJ", 60, measure), (std::pair<std::string, std::string>{"ABCDE", "FGHIJ"}));
    EXPECT_EQ(TwoLineSplit("ABCDEFGHIJKLMNOP", 60, measure), (std::pair<std::string, std::string>{"ABCDE", "FGHIJ"}));
    EXPECT_EQ(TwoLineSplit("ABCDEFG", 60, measure), (std::pair<std::string, std::string>{"ABCDE", "FG"}));
}

class PipeTableColumns_ : public ::testing::Test {
protected:
    test::ManholeNetwork net;
    ScriptedUi ui_;
    UiOverride over_{ui_};
    ManholePage page;
};

TEST_F(PipeTableColumns_, SampleManholeRows) {
    BuildNodeMakeUp(net.grid, 2, page);
    const auto cols = PipeTableColumns(page);
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_EQ(cols[0].column, 2);
    EXPECT_EQ(cols[0].reference, "T");
    EXPECT_EQ(cols[0].angle, "0.000\xb0");
    EXPECT_EQ(cols[0].diameter, "0.225");
    EXPECT_EQ(cols[0].type, "S225");
    EXPECT_EQ(cols[0].description, "storm");
    EXPECT_EQ(cols[0].invert, "99.300");
    EXPECT_EQ(cols[0].length, "30.000");
    EXPECT_EQ(cols[0].gradient, "1:75  (1.333%)");
    EXPECT_EQ(cols[1].column, 3);
    EXPECT_EQ(cols[1].reference, "1");
    EXPECT_EQ(cols[1].angle, "270.000\xb0");
    EXPECT_EQ(cols[1].invert, "99.450");
    EXPECT_EQ(cols[2].reference, "2");
    EXPECT_EQ(cols[2].angle, "180.000\xb0");
    EXPECT_EQ(cols[2].invert, "99.420");
}

TEST_F(PipeTableColumns_, PlaceholderLeavesTheOutletColumnEmpty) {
    net.nodeComp(3, "MH01", "MH1200");
    BuildNodeMakeUp(net.grid, 3, page);
    const auto cols = PipeTableColumns(page);
    ASSERT_EQ(cols.size(), 1u);
    EXPECT_EQ(cols[0].column, 3);
    EXPECT_EQ(cols[0].reference, "1");
}

TEST_F(PipeTableColumns_, FurtherOutletIsNumberedWithItsOwnInvertAndUnknownTypesShowZero) {
    test::SetNodeRow(net.grid, 5, "MH05", 412375, 287600, 100.5, 98.8, "MH1200");
    test::SetPipeRow(net.grid, 4, "MH05", "MH02", "X99", "{6F1C2A40-3B5D-4E6F-8A9B-0C1D2E3F4A05}", 98.8, 99.32, 54,
                     "1:250");
    BuildNodeMakeUp(net.grid, 2, page);
    const auto cols = PipeTableColumns(page);
    ASSERT_EQ(cols.size(), 4u);
    EXPECT_EQ(cols[1].reference, "1");
    EXPECT_EQ(cols[1].invert, "99.320");  // its own outlet level, not an inlet's 0
    EXPECT_EQ(cols[1].diameter, "0.000");
    EXPECT_EQ(cols[1].type, "");
    EXPECT_EQ(cols[2].reference, "2");
    EXPECT_EQ(cols[3].reference, "3");
}

TEST_F(PipeTableColumns_, PipeEndingOnTheNodeShowsNoAngle) {
    test::SetNodeRow(net.grid, 4, "MH04", 412375, 287654, 101.6, 99.8, "MH1200");  // on top of MH02
    BuildNodeMakeUp(net.grid, 2, page);
    const auto cols = PipeTableColumns(page);
    EXPECT_EQ(cols[1].angle, "");  // not 270 degrees
}

TEST_F(PipeTableColumns_, TheOutletReadsZeroDegreesWhicheverWayItLeaves) {
    // The chamber at (1000, 1000) and its outlet manhole on every point of a
    // 2 m grid around it: the outlet is the direction the angles are measured
    // from, so its angle always reads 0.000, never a whole turn.
    test::SetNodeRow(net.grid, 2, "MH02", 1000, 1000, 101.2, 99.3, "MH1200");
    test::SetNodeRow(net.grid, 3, "MH03", 970, 1000, 101.9, 99.7, "MH1200");
    test::SetNodeRow(net.grid, 4, "MH04", 1000, 1020, 101.6, 99.8, "MH1200");
    int directions = 0;
    for (int i = -10; i <= 10; ++i) {
        for (int j = -10; j <= 10; ++j) {
            if (i == 0 && j == 0) continue;
            test::SetNodeRow(net.grid, 1, "MH01", 1000 + 2.0 * i, 1000 + 2.0 * j, 100.8, 98.9, "MH1200");
            BuildNodeMakeUp(net.grid, 2, page);
            const auto cols = PipeTableColumns(page);
            ASSERT_FALSE(cols.empty());
            ASSERT_EQ(cols[0].reference, "T");
            EXPECT_EQ(cols[0].angle, "0.000\xb0") << "outlet towards (" << 2 * i << ", " << 2 * j << ")";
            for (const auto& c : cols) EXPECT_LT(Val(c.angle), 360.0) << c.angle;
            ++directions;
        }
    }
    EXPECT_EQ(directions, 440);
}

TEST_F(PipeTableColumns_, OnlyAnOutletDrawsThreeVerticalLines) {
    net.grid.clearRange(kPipesSheet, CellRange{1, 2, 40, 3});
    BuildNodeMakeUp(net.grid, 2, page);
    RecordingCanvas c;
    c.Scale(0, 0, 11906, 16838);
    const double left = DrawPipeTable(c, page, 630, 11546, 8000, false, 1);
    int vertical = 0, horizontal = 0;
    for (const Primitive& p : c.primitives()) {
        if (p.kind != Primitive::Line) continue;
        (p.world[0].x == p.world[1].x ? vertical : horizontal)++;
    }
    EXPECT_EQ(vertical, 3);
    EXPECT_EQ(horizontal, 10);
    EXPECT_LT(left, (630 + 11546) / 2.0);
    bool inlet = false;
    for (const Primitive& p : c.primitives())
        if (p.kind == Primitive::Text && p.text == "Inlet ") inlet = true;
    EXPECT_FALSE(inlet);
}

}  // namespace
}  // namespace fluvanta::reports
