#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/printing/PrintingState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "sections/long/FixedMetrics.h"
#include "sections/long/LongsectionPlot.h"

namespace fluvanta::sections {
namespace {

class PlotPageTest : public ::testing::Test {
protected:
    test::FixedTextMeasures fixed;  // "X": 240 high, 120 wide
    RecordingCanvas measure;
    LongsectionPlot plot;
    void SetUp() override {
        ResetPrintingState();
        plot.Init();
    }
    void TearDown() override { ResetPrintingState(); }
};

TEST_F(PlotPageTest, PaperMarginsGiveTheUsablePage) {
    plot.SetPaperMargins(16000, 11000, 2, 360, 360, 300, 300, "A4", &measure);
    EXPECT_EQ(plot.pageRight, 16000 - 60);
    EXPECT_EQ(plot.pageBottom, 11000 - 120);
    plot.SetPaperMargins(16000, 11000, 2, 360, 360, 300, 300, "A4", nullptr);  // no printer
    EXPECT_EQ(plot.pageRight, 16000);
    EXPECT_EQ(plot.pageBottom, 11000);
    EXPECT_EQ(plot.pageOrient, 2);
    EXPECT_EQ(plot.pagePaperName, "A4");
}

TEST_F(PlotPageTest, HeaderIs1080AndTheTitleBlock775HeadingLines) {
    plot.SetPaperMargins(11000, 16000, 1, 0, 0, 0, 0, "A4", nullptr);
    plot.SetPageHeader();
    plot.SetPageBanner(measure);
    EXPECT_EQ(LongsectionPlot::PageHeaderHeight(), 1080);
    EXPECT_EQ(plot.PageHeaderBottom(), 1080);
    EXPECT_DOUBLE_EQ(plot.PageBannerHeight(), 1860);  // 7.75 x 240
    EXPECT_DOUBLE_EQ(plot.PageBannerTop(), 16000 - 1860);
    // The measure keeps the Heading style, its size rounded half to even.
    for (const auto& [size, rounded] : {std::pair{10.5f, 10.0}, {11.5f, 12.0}, {9.4f, 9.0}}) {
        gReportFontSizes[rsHeading] = size;
        plot.SetPageBanner(measure);
        EXPECT_DOUBLE_EQ(measure.FontSize(), rounded) << size;
    }
}

TEST_F(PlotPageTest, PreviewScaleShowsTheWholeSheet) {
    plot.SetPaperMargins(16000, 11000, 2, 360, 360, 300, 300, "A4", nullptr);
    DeviceInfo d;
    d.pixelWidth = 836;
    d.pixelHeight = 580;
    RecordingCanvas preview(d);
    plot.SetDocScales(&preview);
    EXPECT_DOUBLE_EQ(preview.ScaleWidth(), 16720);
    EXPECT_DOUBLE_EQ(preview.ScaleHeight(), 11600);
    EXPECT_DOUBLE_EQ(preview.ScaleLeft(), -360);
    EXPECT_DOUBLE_EQ(preview.ScaleTop(), -300);
    EXPECT_DOUBLE_EQ(plot.previewScaleX, 836 * 15.0 / 16720);
    EXPECT_DOUBLE_EQ(plot.previewScaleY, 580 * 15.0 / 11600);
    plot.SetDocScales(nullptr);  // no picture: nothing
    // A sheet of no width or no height has nothing to show: the preview and
    // its scales stay as they were, never divided by nothing.
    for (const auto& [wid, ht] : {std::pair{0.0, 11000.0}, {16000.0, 0.0}}) {
        plot.SetPaperMargins(wid, ht, 2, 0, 0, 0, 0, "A4", nullptr);
        plot.SetDocScales(&preview);
        EXPECT_DOUBLE_EQ(preview.ScaleWidth(), 16720) << wid;
        EXPECT_DOUBLE_EQ(preview.ScaleHeight(), 11600) << wid;
        EXPECT_DOUBLE_EQ(plot.previewScaleX, 836 * 15.0 / 16720) << wid;
        EXPECT_DOUBLE_EQ(plot.previewScaleY, 580 * 15.0 / 11600) << wid;
    }
}

TEST_F(PlotPageTest, BandListsFollowTheHeaderString) {
    struct Case {
        const char* hdr;
        int count;
        int longest;
    };
    const Case cases[] = {
        {"Node~Chainage", 2, 8},
        {"node~pipe type", 2, 9},
        {"Node~Pipe Type~Invert Level", 3, 12},
        {"FGL Chainage", 1, 14},
        {"fgl level~OGL CHAINAGE", 2, 14},
        {"Node~Pipe Type~Cover Level~Invert Level~Gradient %~Gradient 1:~FGL Surface~FGL Level~OGL Surface~OGL "
         "Level~Chainage",
         11, 14},
        // Each band of the longest title alone beside Node ID.
        {"Node~Cover Level", 2, 11},
        {"Node~FGL Surface", 2, 11},
        {"Node~Gradient %", 2, 10},
        {"Node~Gradient 1:", 2, 11},
        {"Node~OGL Surface", 2, 11},
        {"Node~OGL Level", 2, 14},
        {"Nonsense~Node~Node", 1, 7},  // last: the empty string below keeps its flags
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hdr);
        plot.SetPlotTitles(c.hdr, "~");
        EXPECT_EQ(plot.BandCount(), c.count);
        EXPECT_EQ(plot.LongestBandTitle(), c.longest);
    }
    plot.SetPlotTitles("", "~");  // empty: the earlier flags stay
    EXPECT_EQ(plot.BandCount(), 1);
    EXPECT_TRUE(plot.showNodeId);
    LongsectionPlot none;
    EXPECT_EQ(none.BandCount(), 0);
    EXPECT_EQ(none.LongestBandTitle(), 0);
}

TEST_F(PlotPageTest, BandTitlesStandInBandOrder) {
    plot.SetPlotTitles("Chainage~Node~Gradient %~Cover Level", "~");
    const auto t = plot.FillBandTitles();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[1], "Node ID");
    EXPECT_EQ(t[2], "Cover Level");
    EXPECT_EQ(t[3], "Gradient %");
    EXPECT_EQ(t[4], "Chainage");
}

TEST_F(PlotPageTest, PlotWindowsStackBetweenHeaderAndTitleBlock) {
    // Three windows, 9000 between header and title block, TH 240: h = (9000 - 480) / 3.
    plot.SetPaperMargins(16000, 20000, 1, 0, 0, 0, 0, "A3", nullptr);
    plot.SetPageHeader();
    plot.bannerTop = plot.headerBottom + 9000;
    plot.SetPlotTitles("Node~Cover Level~Chainage", "~");
    plot.RenumberPlots2(3, measure);
    ASSERT_EQ(plot.plotWindows.size(), 4u);
    const double h = (9000 - 4 * 120) / 3.0;
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const LsPlotWindow& w = plot.plotWindows[i];
        EXPECT_DOUBLE_EQ(w.plotTop, 1080 + (i - 1) * h + i * 120);
        EXPECT_DOUBLE_EQ(w.plotBottom, w.plotTop + h);
        EXPECT_DOUBLE_EQ(w.subPlotBottom, w.plotBottom - (240 + 2 * 6.5 * 120));
        EXPECT_DOUBLE_EQ(w.subPlotLeft, (11 + 2) * 120.0);
        EXPECT_DOUBLE_EQ(w.subPlotRight, w.plotRight);
        EXPECT_DOUBLE_EQ(w.subPlotTop, w.plotTop);
    }
    EXPECT_DOUBLE_EQ(plot.plotWindows[3].plotBottom, plot.bannerTop - 120);
    // Never more than nine windows, nor fewer than one.
    for (const auto& [asked, windows] : {std::pair{12, 9}, std::pair{0, 1}}) {
        LongsectionPlot many;
        many.Init();
        many.bannerTop = 10080;
        many.headerBottom = 1080;
        many.RenumberPlots2(asked, measure);
        EXPECT_EQ(many.plotWindows.size(), static_cast<std::size_t>(windows) + 1) << asked;
    }
    double l = 0, b = 0, r = 0, t = 0;
    plot.GetSubPlotDimensions(2, l, b, r, t);
    EXPECT_EQ(b, plot.plotWindows[2].subPlotBottom);
    EXPECT_EQ(t, plot.plotWindows[2].subPlotTop);

    LongsectionPlot bare;  // no band: the title column is two widths
    bare.SetPaperMargins(16000, 20000, 1, 0, 0, 0, 0, "A3", nullptr);
    bare.SetPageHeader();
    bare.bannerTop = 10080;
    bare.RenumberPlots2(1, measure);
    EXPECT_DOUBLE_EQ(bare.plotWindows[1].plotTop, 1080 + 120);
    EXPECT_DOUBLE_EQ(bare.plotWindows[1].plotBottom, 10080 - 120);
    EXPECT_DOUBLE_EQ(bare.plotWindows[1].subPlotBottom, bare.plotWindows[1].plotBottom);
    EXPECT_DOUBLE_EQ(bare.plotWindows[1].subPlotLeft, 240);

    // Gaps and band rows are measured in Heading (12 points: TH 240), the
    // title column and tall bands in Report (8 points: X 80 wide), whatever
    // font the measure held before.
    test::ScaledTextMeasures scaled;
    gReportFontSizes[rsHeading] = 12;
    gReportFontSizes[rsReport] = 8;
    SetReportStyle(measure, rsReport, 1.0);
    plot.RenumberPlots2(3, measure);
    const LsPlotWindow& w2 = plot.plotWindows[2];
    EXPECT_NEAR(w2.plotTop, 1080 + h + 2 * 120, 1e-9);
    EXPECT_NEAR(w2.subPlotBottom, w2.plotBottom - (240 + 2 * 6.5 * 80), 1e-9);
    EXPECT_NEAR(w2.subPlotLeft, (11 + 2) * 80.0, 1e-9);
}

TEST_F(PlotPageTest, MoreBandsThanAWindowHoldsLeaveAnEmptyProfileNotANegativeOne) {
    plot.SetPaperMargins(16000, 11000, 2, 0, 0, 0, 0, "A4", nullptr);
    plot.SetPageHeader();
    plot.bannerTop = 4080;  // 3000 for the windows
    plot.SetPlotTitles("Node~Pipe Type~Cover Level~Invert Level~Chainage~OGL Level", "~");
    plot.RenumberPlots2(3, measure);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(plot.plotWindows[i].subPlotBottom, plot.plotWindows[i].subPlotTop);
}

TEST_F(PlotPageTest, BandTopsStackUpFromThePlotBottom) {
    plot.SetPaperMargins(16000, 20000, 1, 0, 0, 0, 0, "A3", nullptr);
    plot.SetPageHeader();
    plot.bannerTop = 10080;
    plot.SetPlotTitles("Node~Cover Level~Chainage", "~");
    plot.RenumberPlots2(1, measure);
    const auto titles = plot.FillBandTitles();
    const auto tops = plot.CalcBandTops(measure, titles, true, 1);
    const double bottom = plot.plotWindows[1].plotBottom;
    EXPECT_DOUBLE_EQ(tops[3], bottom - 780);
    EXPECT_DOUBLE_EQ(tops[2], bottom - 1560);
    EXPECT_DOUBLE_EQ(tops[1], bottom - 1800);

    // The heights follow the styles' sizes: Heading 12 points gives TH 240
    // twips, Report 8 points an "X" 80 twips wide, so a tall band is 520; on
    // the preview the sizes are times previewScaleY (0.5: 120 and 260).
    test::ScaledTextMeasures scaled;
    gReportFontSizes[rsHeading] = 12;
    gReportFontSizes[rsReport] = 8;
    plot.previewScaleY = 0.5;
    struct Case {
        bool printing;
        double tall, node;
    };
    for (const Case& c : {Case{true, 520, 240}, Case{false, 260, 120}}) {
        SCOPED_TRACE(c.printing);
        const auto t = plot.CalcBandTops(measure, titles, c.printing, 1);
        EXPECT_NEAR(t[3], bottom - c.tall, 1e-9);
        EXPECT_NEAR(t[2], bottom - 2 * c.tall, 1e-9);
        EXPECT_NEAR(t[1], bottom - 2 * c.tall - c.node, 1e-9);
    }
    plot.previewScaleY = 0.5;  // the preview's fonts are halved, and so are the bands
    const auto half = plot.CalcBandTops(measure, titles, false, 1);
    EXPECT_LT(half[1], bottom);
}

TEST_F(PlotPageTest, FullSeriesFirstWindowStartsOneChamberBeforeTheRun) {
    struct Case {
        std::vector<double> chNode, lengths;
        double minx, maxx;
    };
    // The window, 50 long, starts the first chamber's length before the
    // first node, whatever the chambers after it.
    const Case cases[] = {
        {{0, 0, 50}, {0, 1.2, 1.2}, -1.2, 48.8},
        {{0, 0, 50}, {0, 1.2, 1.5}, -1.2, 48.8},
        {{0, 5}, {0, 0.9}, 4.1, 54.1},  // a run of one node
    };
    for (const Case& c : cases) {
        double minx = 37, maxx = 87;
        LongsectionPlot::FullPrint_FirstMinx(minx, maxx, c.chNode, c.lengths);
        EXPECT_DOUBLE_EQ(minx, c.minx) << c.chNode.size();
        EXPECT_DOUBLE_EQ(maxx, c.maxx) << c.chNode.size();
    }
}

TEST_F(PlotPageTest, FullSeriesLevelsFollowTheRun) {
    const std::vector<double> ch{0, 0, 50, 110}, z{0, 30, 29.6, 29.2}, depth{0, 1.5, 1.5, 1.6};
    struct Case {
        double minx, maxx, miny, maxy, wantMiny, wantMaxy;
        double vertEx = 1;
    };
    const Case cases[] = {
        {200, 250, 28, 31, 28, 31},           // no node inside: unchanged
        {0, 50, 28, 31, 28, 31},              // nodes only on the edges: not inside
        {40, 60, 28, 31, 28 - 0.0, 31 - 0.0}, // cover above, bottom (28.1) above miny: unchanged
        {40, 60, 28.5, 29.5, 28.1, 29.1},     // bottom below miny: drops by the distance to it
        // Cover (29.6) below the centre (30.5): down by 0.9 + 0.1 to 27.5;
        // the bottom (28.1) stays above it, so the range stays there.
        {40, 60, 28.5, 32.5, 27.5, 31.5},
        // Centre (28) below the bottom (28.1): up by the depth + 0.1 to
        // 21.6; no bottom is under it, so it stays there.
        {40, 60, 20, 36, 21.6, 37.6, 2},
        // Centre exactly on MH2's bottom (28.1), a metre of window round it:
        // the bottom is not above the centre, so nothing is lifted.
        {40, 60, 29.6 - 1.5 - 0.5, 29.6 - 1.5 + 0.5, 29.6 - 1.5 - 0.5, 29.6 - 1.5 + 0.5},
        // Nodes 0 and 50 on the window's edges (the first one's bottom,
        // 28.5, under miny) are not in it.
        {0, 50, 29, 31, 29, 31},
        // The first node alone: cover 30 on the centre is not below it;
        // bottom 28.5 under miny 29: down by 0.5.
        {-10, 10, 29, 31, 28.5, 30.5},
        // Two nodes, each cover below the centre as it stands by then: MH2
        // takes the range down by 0.4 + 0.1 to 28.5 (centre 29.5), MH3 by
        // 0.3 + 0.1 to 28.1 (centre 29.1); the lowest bottom, MH3's 27.6,
        // is 0.5 under that.
        {40, 120, 29, 31, 27.6, 29.6},
        // Two nodes with the centre under their bottoms, exaggerated 2: MH2
        // lifts the range by 1.5 + 0.1 to 23.6 (centre 28.6), which leaves
        // MH3 (bottom 27.6) under the centre and, drawn at 28.6 - 1 x 2 =
        // 26.6, inside the range: it stays at 23.6.
        {40, 120, 22, 32, 23.6, 33.6, 2},
        // Exaggeration 0.5: MH2's bottom drawn at 29 - 0.9 x 0.5 = 28.55,
        // inside the range: unchanged.
        {40, 60, 28.5, 29.5, 28.5, 29.5, 0.5},
        // No exaggeration set (0) draws as 1: as the fourth case.
        {40, 60, 28.5, 29.5, 28.1, 29.1, 0},
    };
    for (const Case& c : cases) {
        plot.SetVertEx(c.vertEx);
        double miny = c.miny, maxy = c.maxy;
        plot.FullPrint_AdjustY(c.minx, c.maxx, miny, maxy, ch, z, depth);
        EXPECT_NEAR(miny, c.wantMiny, 1e-9) << c.minx << " " << c.miny;
        EXPECT_NEAR(maxy - miny, c.maxy - c.miny, 1e-9);
        EXPECT_NEAR(maxy, c.wantMaxy, 1e-9);
    }
    // A shallow chamber (0.5 deep) whose cover, 30, stands exactly on the
    // centre of 29 to 31: the cover is not below the centre, its bottom
    // (29.5) neither above the centre nor under miny, so the range stays.
    {
        const std::vector<double> ch1{0, 20}, z1{0, 30}, depth1{0, 0.5};
        plot.SetVertEx(1);
        double miny = 29, maxy = 31;
        plot.FullPrint_AdjustY(10, 30, miny, maxy, ch1, z1, depth1);
        EXPECT_NEAR(miny, 29, 1e-9);
        EXPECT_NEAR(maxy, 31, 1e-9);
    }
}

// Page after page along a run, each window starting from the range of the
// one before it (as the full-series print does): the windows climb with a
// rising run and sink with a falling one, and every chamber inside a window
// stays in view, cover and bottom. Chambers 1.5 deep every 40 m, windows
// 50 m long and 4 m high, no exaggeration.
TEST_F(PlotPageTest, FullSeriesWindowsFollowARisingAndAFallingRun) {
    const std::vector<double> ch{0, 0, 40, 80, 120, 160, 200}, depth{0, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5};
    struct Case {
        const char* name;
        std::vector<double> z;
        double miny;                 // the first window's bottom as drawn on screen
        std::vector<double> wanted;  // each window's bottom after the fitting
    };
    const Case cases[] = {
        // Rising 1 m a chamber. Window 1 (-1.2 to 48.8) holds covers 30 and
        // 31 in 28-32: no change. Window 2 holds 80 (cover 32, bottom 30.5):
        // the centre 30 is under the bottom, up by 1.6 to 29.6. Window 3
        // (cover 33, bottom 31.5): centre 31.6 is not under it. Window 4
        // (34, 32.5): centre 31.6 under it, up to 31.2; window 5 (35, 33.5):
        // centre 33.2 under it, up to 32.8.
        {"rising", {0, 30, 31, 32, 33, 34, 35}, 28, {28, 29.6, 29.6, 31.2, 32.8}},
        // Falling 1 m a chamber from 33-37 (centre 35). Window 1: cover 35 is
        // not under it; cover 34 is: down by 1 + 0.1 to 31.9. Window 2 (33,
        // centre 33.9): down by 1 to 30.9; and so on by 1 a window.
        {"falling", {0, 35, 34, 33, 32, 31, 30}, 33, {31.9, 30.9, 29.9, 28.9, 27.9}},
    };
    plot.SetVertEx(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double minx = 0, maxx = 50, miny = c.miny, maxy = c.miny + 4;
        LongsectionPlot::FullPrint_FirstMinx(minx, maxx, ch, std::vector<double>(ch.size(), 1.2));
        for (double want : c.wanted) {
            plot.FullPrint_AdjustY(minx, maxx, miny, maxy, ch, c.z, depth);
            EXPECT_NEAR(miny, want, 1e-9) << minx;
            EXPECT_NEAR(maxy, want + 4, 1e-9) << minx;
            for (std::size_t i = 1; i < ch.size(); ++i) {
                if (!(minx < ch[i] && ch[i] < maxx)) continue;
                EXPECT_LE(c.z[i], maxy) << ch[i];
                EXPECT_GE(c.z[i] - depth[i], miny) << ch[i];
            }
            minx = maxx;
            maxx = minx + 50;
        }
    }
}

TEST_F(PlotPageTest, ClampToBoxCutsBackIntoTheProfileBox) {
    double x1 = -50, y1 = 100, x2 = -10, y2 = 300;
    LongsectionPlot::ClampToBox(x1, y1, x2, y2, 0, 1000, 500, 50);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 0);
    EXPECT_EQ(y1, 100);
    EXPECT_EQ(y2, 300);
    x1 = 10, y1 = 10, x2 = 2000, y2 = 900;
    LongsectionPlot::ClampToBox(x1, y1, x2, y2, 0, 1000, 500, 50);
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(y1, 50);
    EXPECT_EQ(x2, 1000);
    EXPECT_EQ(y2, 500);
    LongsectionPlot::DrawRectangleLines(nullptr, 0, 0, 1, 1, 0);  // no target: nothing
    // A box is its four sides, each once.
    RecordingCanvas c;
    LongsectionPlot::DrawRectangleLines(&c, 10, 20, 110, 70, 0xFF);
    std::vector<std::array<double, 4>> sides;
    for (const auto& p : c.primitives()) {
        ASSERT_EQ(p.kind, Primitive::Line);
        // Each side from its lower to its higher end.
        std::array<double, 4> s{p.world[0].x, p.world[0].y, p.world[1].x, p.world[1].y};
        if (s[0] > s[2] || s[1] > s[3]) s = {s[2], s[3], s[0], s[1]};
        sides.push_back(s);
    }
    std::sort(sides.begin(), sides.end());
    const std::vector<std::array<double, 4>> want{
        {10, 20, 10, 70}, {10, 20, 110, 20}, {10, 70, 110, 70}, {110, 20, 110, 70}};
    EXPECT_EQ(sides, want);
}

TEST_F(PlotPageTest, HandMadeDashesFollowTheStyle) {
    // Points every 1 along a line of 20: segment j runs from j - 1 to j.
    struct Case {
        int style;
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {1, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
        {2, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
        {3, {1, 2, 3, 4, 6, 8, 9, 10, 12, 14, 15, 16, 18, 20}},
        {4, {1, 2, 3, 4, 6, 8, 10, 11, 12, 14, 16, 18, 19, 20}},
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        LongsectionPlot::PlotStyledLine(canvas, true, 0, 0, 20, 0, 0, c.style, 1);
        std::vector<int> drawn;
        for (const auto& p : canvas.primitives()) drawn.push_back(static_cast<int>(std::lround(p.world[1].x)));
        EXPECT_EQ(drawn, c.drawn) << c.style;
    }
    RecordingCanvas one;  // an interval longer than the line: one segment
    LongsectionPlot::PlotStyledLine(one, true, 0, 0, 8, 0, 0, 1, 20);
    EXPECT_EQ(one.primitives().size(), 1u);
    // A line shorter than one unit is dashed too: 0.75 long with dashes of
    // 0.25 gives points at 0, 0.25, 0.5 and 0.75, drawn 0 to 0.25 and 0.5 to 0.75.
    RecordingCanvas shortLine;
    LongsectionPlot::PlotStyledLine(shortLine, true, 0, 0, 0.75, 0, 0, 1, 0.25);
    ASSERT_EQ(shortLine.primitives().size(), 2u);
    EXPECT_DOUBLE_EQ(shortLine.primitives()[0].world[1].x, 0.25);
    EXPECT_DOUBLE_EQ(shortLine.primitives()[1].world[0].x, 0.5);
    EXPECT_DOUBLE_EQ(shortLine.primitives()[1].world[1].x, 0.75);
    RecordingCanvas none;  // no interval: one segment too
    LongsectionPlot::PlotStyledLine(none, true, 0, 0, 8, 0, 0, 0, 0);
    EXPECT_EQ(none.primitives().size(), 1u);
    // A slanting line away from the origin, 13 long (5-12-13), solid: 13
    // segments of 1 along it, the last ending at its end.
    RecordingCanvas slant;
    LongsectionPlot::PlotStyledLine(slant, true, 100, 50, 112, 55, 0, 0, 1);
    ASSERT_EQ(slant.primitives().size(), 13u);
    for (std::size_t k = 0; k < 13; ++k) {
        const auto& end = slant.primitives()[k].world[1];
        const double d = k == 12 ? 13 : static_cast<double>(k + 1);
        EXPECT_NEAR(end.x, 100 + 12 * d / 13, 1e-9) << k;
        EXPECT_NEAR(end.y, 50 + 5 * d / 13, 1e-9) << k;
    }
    RecordingCanvas preview;  // the canvas's own dash style, put back afterwards
    LongsectionPlot::PlotStyledLine(preview, false, 0, 0, 8, 0, 0, 1, 1);
    ASSERT_EQ(preview.primitives().size(), 1u);
    EXPECT_EQ(preview.primitives()[0].pen.style, 1);
    EXPECT_EQ(preview.DrawStyle(), 0);
}

// A section of 412 km (one node's Easting left empty, so it stands at 0)
// printed in a window 200 mm wide (11,339 twips) puts its 0.3 m dashes
// 0.0083 twip apart: the bed line across the window would be 1.37 million
// pieces. It is laid in 20,000 pieces of 11339 / 20000 = 0.56695 twip,
// still every other one drawn, from the line's start to its end.
TEST_F(PlotPageTest, DashesFarFinerThanThePageAreWidened) {
    const double left = 1440, right = 1440 + 11339, y = 6000;
    const double interval = 0.3 * 11339 / 412000;
    RecordingCanvas page;
    LongsectionPlot::PlotStyledLine(page, true, left, y, right, y, 0, 1, interval);
    const auto& lines = page.primitives();
    ASSERT_GE(lines.size(), 9999u);
    ASSERT_LE(lines.size(), 10001u);
    const double piece = 11339.0 / 20000;
    EXPECT_DOUBLE_EQ(lines.front().world[0].x, left);
    EXPECT_NEAR(lines.front().world[1].x, left + piece, 1e-6);
    for (std::size_t k = 1; k < lines.size(); ++k)
        ASSERT_NEAR(lines[k].world[0].x - lines[k - 1].world[0].x, 2 * piece, 1e-6) << k;
    EXPECT_NEAR(lines.back().world[1].x, right - piece, piece);
    EXPECT_LE(lines.back().world[1].x, right);
}

TEST_F(PlotPageTest, DragBoxesAreNotXorAndOpenOnTheirLeft) {
    RecordingCanvas c;
    LongsectionPlot::drawDragBox10(c, false, 0, 10, 20, 0, 0, 0, 0xFF, false);
    ASSERT_EQ(c.primitives().size(), 1u);
    EXPECT_EQ(c.primitives()[0].drawMode, vbNotXorPen);
    EXPECT_EQ(c.DrawMode(), vbCopyPen);
    c.clearRecord();
    LongsectionPlot::drawDragBox10(c, false, 0, 10, 20, 0, 0, 0, 0xFF, true);
    ASSERT_EQ(c.primitives().size(), 3u);
    for (const auto& p : c.primitives()) {
        EXPECT_EQ(p.kind, Primitive::Line);
        EXPECT_FALSE(p.world[0].x == 0 && p.world[1].x == 0);  // no side at oX
    }
}

TEST_F(PlotPageTest, PlotTextWritesNothingWhenNotShown) {
    RecordingCanvas c;
    c.setCurrentX(100);
    c.setFontSize(7);
    plot.PlotText(c, false, true, false, "MH1", 100, 0, 0, true);
    EXPECT_TRUE(c.primitives().empty());
    EXPECT_EQ(c.CurrentX(), 100);
    EXPECT_EQ(c.FontSize(), 7);
    plot.PlotText(c, true, true, false, "MH1", 1000, 0, 0, true);  // ends at x
    ASSERT_EQ(c.primitives().size(), 1u);
    EXPECT_NEAR(c.primitives()[0].world[0].x, 1000 - 3 * 120, 1e-6);
}

TEST_F(PlotPageTest, ContactFooterLayoutFollowsThePaper) {
    struct Case {
        const char* paper;
        int orient;
        bool fourLines;
    };
    const Case cases[] = {{"A4", 1, true}, {"A4", 2, false}, {"a4", 1, false}, {"A3", 1, false}};
    for (const Case& c : cases) {
        plot.pagePaperName = c.paper;
        plot.pageOrient = c.orient;
        const auto f = plot.ContactFooter();
        EXPECT_EQ(!f[1].empty() && !f[4].empty(), c.fourLines) << c.paper << c.orient;
        EXPECT_FALSE(f[2].empty());
        EXPECT_FALSE(f[3].empty());
    }
}

}  // namespace
}  // namespace fluvanta::sections
