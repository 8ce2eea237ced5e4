#include <gtest/gtest.h>

#include "common/printing/PrintingState.h"
#include "network/library/DefinitionCollections.h"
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
        // Two colons, side by side or at the end, make three parts: no bracket.
        {"1::150", "1::150  "},           {"1:150:", "1:150:  "},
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

// A pipe whose far end lies on bearing 200 degrees from the chamber reads
// 200 - 180 = 20 degrees, one on 170 degrees 350, one on 90 degrees 270.
TEST_F(PipeTableColumns_, TheAngleIsTheFarEndsBearingLessHalfATurn) {
    BuildNodeMakeUp(net.grid, 2, page);
    ManholePipeInfo& outlet = page.pagePipes[1];
    const double e0 = page.pageNode->Easting, n0 = page.pageNode->Northing;
    for (const auto& [bearing, text] : {std::pair{200.0, "20.000"}, std::pair{170.0, "350.000"},
                                        std::pair{90.0, "270.000"}, std::pair{236.0, "56.000"}}) {
        const double b = bearing / 57.29577951308238;
        outlet.farEasting = e0 + 10 * std::sin(b);
        outlet.farNorthing = n0 + 10 * std::cos(b);
        EXPECT_EQ(PipeAngleText(page, outlet), text) << bearing;
    }
}

TEST_F(PipeTableColumns_, TheTypeIsShownInCapitals) {
    BuildNodeMakeUp(net.grid, 2, page);
    page.pagePipes[1].pipeType = "s225-glazed";
    ReplaceDefinitionCollections({}, {test::MakePipe("s225-glazed", "storm", 0.225, 0.02)}, {}, {});
    EXPECT_EQ(PipeTableColumns(page)[0].type, "S225-GLAZED");
}

TEST_F(PipeTableColumns_, PipeEndingOnTheNodeShowsNoAngle) {
    test::SetNodeRow(net.grid, 4, "MH04", 412375, 287654, 101.6, 99.8, "MH1200");  // on top of MH02
    BuildNodeMakeUp(net.grid, 2, page);
    const auto cols = PipeTableColumns(page);
    EXPECT_EQ(cols[1].angle, "");  // not 270 degrees
}

// An outlet whose far end lies exactly due south of the node (bearing pi)
// is the direction the angles are measured from: 0 degrees, not a whole
// turn; clockwise from there, an inlet due west is a quarter turn, one due
// north half a turn.
TEST(PipeAngleAtNode, DueSouthIsZeroAndTheRestClockwiseFromIt) {
    ManholePage page;
    page.pageNode.emplace();
    page.pageNode->Easting = 412375;
    page.pageNode->Northing = 287654;
    page.pageNode->mhLength = 1.2;
    const struct {
        const char* direction;
        double dE, dN, degrees;
    } cases[] = {{"down", 0, -30, 0}, {"up", 0, 20, 180}, {"up", -30, 0, 90}};
    for (const auto& c : cases) {
        ManholePipeInfo p;
        p.direction = c.direction;
        p.farEasting = 412375 + c.dE;
        p.farNorthing = 287654 + c.dN;
        ASSERT_TRUE(PipeAngleAtNode(page, p).has_value());
        EXPECT_NEAR(*PipeAngleAtNode(page, p), c.degrees, 1e-9) << c.dE << " " << c.dN;
    }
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
    // The outlet's column is as wide as any (two "Inlet XX"): its type,
    // S225, fits on the first line whole.
    const auto cols = PipeTableColumns(page);
    ASSERT_EQ(cols.size(), 1u);
    ASSERT_EQ(cols[0].type, "S225");
    bool type = false;
    for (const Primitive& p : c.primitives())
        if (p.kind == Primitive::Text && p.text == "S225") type = true;
    EXPECT_TRUE(type);
}

// MH02's table as drawn: the outlet T and two inlets (n = 3) in the Report
// style at 10 points, in italics. The positions are worked from the layout rules
// with the canvas's own text measures in the bold font: the table W =
// w(XX) + 6 w(Inlet XX) + w(Pipe LengthXX) + w(XX) wide centred on the
// area, the label column at w(XX) in, the pipe columns 2 w(Inlet XX) wide;
// row k one line of "X" below row k - 1, from the top. The outlet's type
// and description are long enough to take both lines of their cells.
TEST_F(PipeTableColumns_, TheTableAsDrawn) {
    struct StylesBack {
        decltype(gReportFontNames) names = gReportFontNames;
        decltype(gReportFontSizes) sizes = gReportFontSizes;
        decltype(gReportFontBold) bold = gReportFontBold;
        decltype(gReportFontItalic) italic = gReportFontItalic;
        ~StylesBack() {
            gReportFontNames = names;
            gReportFontSizes = sizes;
            gReportFontBold = bold;
            gReportFontItalic = italic;
        }
    } back;
    gReportFontNames[2] = "Arial";
    gReportFontNames[3] = "Courier New";  // another style's font and weight, not the table's
    gReportFontBold[3] = true;
    gReportFontSizes[2] = 10;
    gReportFontBold[2] = false;
    gReportFontItalic[2] = true;  // the Report style in italics, the next style upright
    gReportFontItalic[3] = false;
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_EQ(page.pagePipes.size(), 4u);
    page.pagePipes[1].pipeType = "vc225-clay-socketed";
    PipeDetails vc = test::MakePipe("VC225-CLAY-SOCKETED", "vitrified clay surface water", 0.225, 0.02);
    ReplaceDefinitionCollections({}, {vc, test::MakePipe("S150", "storm", 0.15, 0.015)}, {}, {});

    RecordingCanvas c;
    c.Scale(0, 0, 11906, 16838);
    const double top = 8000;
    const double tableLeft = DrawPipeTable(c, page, 630, 11546, top, false, 1);
    RecordingCanvas m;
    m.Scale(0, 0, 11906, 16838);
    m.setFontName("Arial");
    m.setFontSize(10);
    m.setFontBold(true);
    m.setFontItalic(true);
    const auto w = [&](std::string_view s) { return m.TextWidth(s); };
    const double h = m.TextHeight("X");
    const double width = w("XX") + 6 * w("Inlet XX") + w("Pipe LengthXX") + w("XX");
    EXPECT_NEAR(tableLeft, (630 + 11546) / 2.0 - width / 2, 1e-6);
    double colX[6] = {0, tableLeft + w("XX")};
    colX[2] = colX[1] + w("Pipe LengthXX");
    for (int k = 3; k <= 5; ++k) colX[k] = colX[k - 1] + 2 * w("Inlet XX");
    const auto rowY = [&](int k) { return top + (k - 1) * h; };

    struct Placed {
        std::string text;
        int col, row;
        bool bold;
    };
    const auto type = TwoLineSplit("VC225-CLAY-SOCKETED", colX[3] - colX[2], w);
    const auto descr = TwoLineSplit("vitrified clay surface water", colX[3] - colX[2], w);
    ASSERT_FALSE(type.second.empty());
    ASSERT_FALSE(descr.second.empty());
    const Placed placed[] = {
        {"Outlet", 2, 1, true},       {"Inlet ", 3, 1, true},        {"Inlet ", 4, 1, true},
        {"Reference", 1, 2, false},   {"Angle", 1, 3, false},        {"Pipe Dia.", 1, 4, false},
        {"Pipe Type", 1, 5, false},   {"Type Descr.", 1, 7, false},  {"Pipe Invert", 1, 9, false},
        {"Pipe Length", 1, 10, false}, {"Gradient", 1, 11, false},   {"T", 2, 2, false},
        {"0.000\xb0", 2, 3, false},   {"0.225", 2, 4, false},        {type.first, 2, 5, false},
        {type.second, 2, 6, false},   {descr.first, 2, 7, false},    {descr.second, 2, 8, false},
        {"99.300", 2, 9, false},      {"30.000", 2, 10, false},      {"1:75  (1.333%)", 2, 11, false},
        {"1", 3, 2, false},           {"270.000\xb0", 3, 3, false}, {"99.450", 3, 9, false},
        {"2", 4, 2, false},           {"99.420", 4, 9, false},
    };
    std::vector<const Primitive*> texts;
    for (const Primitive& p : c.primitives())
        if (p.kind == Primitive::Text) texts.push_back(&p);
    for (const Placed& want : placed) {
        const auto at = std::find_if(texts.begin(), texts.end(), [&](const Primitive* p) {
            return p->text == want.text && std::fabs(p->world[0].x - colX[want.col]) < 1e-6 &&
                   std::fabs(p->world[0].y - rowY(want.row)) < 1e-6;
        });
        ASSERT_NE(at, texts.end()) << want.text << " in column " << want.col << ", row " << want.row;
        EXPECT_EQ((*at)->font.bold, want.bold) << want.text;
        EXPECT_EQ((*at)->font.faceName, "Arial") << want.text;
        EXPECT_TRUE((*at)->font.italic) << want.text;
        texts.erase(at);
    }

    // The grid, all grey: uprights at the table's left, an X-width before
    // each pipe column and at the right edge; rules at every row top but
    // those of the second lines (6 and 8).
    std::vector<double> uprights, rules;
    for (const Primitive& p : c.primitives()) {
        if (p.kind != Primitive::Line) continue;
        EXPECT_EQ(p.pen.colour, RGB(128, 128, 128));
        if (p.world[0].x == p.world[1].x) {
            uprights.push_back(p.world[0].x);
            EXPECT_NEAR(p.world[0].y, rowY(1), 1e-6);
            EXPECT_NEAR(p.world[1].y, rowY(12), 1e-6);
        } else {
            rules.push_back(p.world[0].y);
            EXPECT_NEAR(p.world[0].x, tableLeft, 1e-6);
            EXPECT_NEAR(p.world[1].x, colX[5], 1e-6);
        }
    }
    const double wantUprights[] = {tableLeft, colX[2] - w("X"), colX[3] - w("X"), colX[4] - w("X"), colX[5]};
    ASSERT_EQ(uprights.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(uprights[i], wantUprights[i], 1e-6) << i;
    const int ruled[] = {1, 2, 3, 4, 5, 7, 9, 10, 11, 12};
    ASSERT_EQ(rules.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_NEAR(rules[i], rowY(ruled[i]), 1e-6) << ruled[i];
}

// The Report style's 10 points drawn at the preview's scale (0.5 gives the
// size of a 5-point font) with 1-pixel rules; on the printer at 10 points
// with 3-pixel rules. The table takes the Report style's font whatever the
// Caption style holds (here no name at all).
TEST_F(PipeTableColumns_, ThePreviewScalesTheFontAndThePrinterDrawsWideRules) {
    const auto names = gReportFontNames;
    const auto sizes = gReportFontSizes;
    gReportFontNames[2] = "Arial";
    gReportFontNames[3] = "";
    gReportFontSizes[2] = 10;
    BuildNodeMakeUp(net.grid, 2, page);
    const struct {
        bool toPrinter;
        double scale, points;
        int rule;
    } cases[] = {{false, 0.5, 5, 1}, {true, 1, 10, 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.toPrinter ? "printer" : "preview");
        RecordingCanvas c, ref;
        c.Scale(0, 0, 11906, 16838);
        ref.Scale(0, 0, 11906, 16838);
        DrawPipeTable(c, page, 630, 11546, 8000, k.toPrinter, k.scale);
        ref.setFontName("Arial");
        ref.setFontSize(k.points);
        ref.Print("Reference", false);
        const Primitive* want = nullptr;
        for (const Primitive& p : ref.primitives())
            if (p.kind == Primitive::Text) want = &p;
        ASSERT_NE(want, nullptr);
        int texts = 0, lines = 0;
        for (const Primitive& p : c.primitives()) {
            if (p.kind == Primitive::Text && p.text == "Reference") {
                ++texts;
                EXPECT_DOUBLE_EQ(p.font.pixelHeight, want->font.pixelHeight);
                EXPECT_EQ(p.font.faceName, "Arial");
            }
            if (p.kind == Primitive::Line) {
                ++lines;
                EXPECT_EQ(p.pen.width, k.rule);
            }
        }
        EXPECT_EQ(texts, 1);
        EXPECT_GT(lines, 0);
    }
    gReportFontNames = names;
    gReportFontSizes = sizes;
}

}  // namespace
}  // namespace fluvanta::reports
