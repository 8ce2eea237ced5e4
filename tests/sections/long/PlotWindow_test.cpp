#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "common/printing/PrintingState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"
#include "sections/long/FixedMetrics.h"
#include "sections/long/LongSectionLine.h"
#include "sections/long/LongSectionTestSupport.h"
#include "sections/long/LongsectionPlot.h"

namespace fluvanta::sections {
namespace {

constexpr Colour kGround = RGB(0, 128, 0);

class PlotWindowTest : public ::testing::Test, public test::LongSectionRun {
protected:
    test::FixedTextMeasures fixed;  // "X": 240 x 120 twips
    ScriptedUi ui;
    UiOverride over{ui};
    RecordingCanvas page{PageDevice()};
    LongsectionPlot plot;
    LsBandArrays a;
    std::vector<double> ch;
    GroundProfile ogl;

    static DeviceInfo PageDevice() {
        DeviceInfo d;
        d.pixelWidth = 16000 / 15;
        d.pixelHeight = 11000 / 15;
        d.printer = true;
        return d;
    }

    void SetUp() override {
        ResetPrintingState();
        BuildArrays(test::kRunGuids, g, a);
        ch = NodeChainages(a.lsX, a.lsY, a.lsRadi, a.szArray);
        page.Scale();
        plot.Init();
        plot.SetPaperMargins(16000, 11000, 2, 0, 0, 0, 0, "A4", &page);
        plot.SetPlotTitles(
            "Node~Pipe Type~Cover Level~Invert Level~Gradient %~Gradient 1:~OGL Surface~OGL Level~Chainage", "~");
        plot.SetPageHeader();
        plot.SetPageBanner(page);
        plot.RenumberPlots2(1, page);
        plot.SetVertEx(1);
        // A ground line from above the window to below it and back.
        ogl.present = true;
        ogl.colour = kGround;
        ogl.mdlCh32 = {0, 0, 30, 60, 90, 140};
        ogl.z32 = {0, 31.0, 29.5, 26.0, 29.0, 29.5};
        ogl.layers32 = {0, 2, 2, 3, 3, 3};
        ogl.layerNames = {{2, "Verge, west"}, {3, "Carriageway"}};
        page.clearRecord();
    }
    void TearDown() override { ResetPrintingState(); }

    LsPlotData Data(bool withGround = true) {
        LsPlotData d;
        d.arrays = &a;
        d.chNode = &ch;
        if (withGround) d.ogl = LsSurface{&ogl, false, false, false};
        return d;
    }
    const LsPlotWindow& W() const { return plot.plotWindows[1]; }
    bool HasText(const std::string& t) const {
        return std::any_of(page.primitives().begin(), page.primitives().end(),
                           [&](const Primitive& p) { return p.kind == Primitive::Text && p.text == t; });
    }
};

TEST_F(PlotWindowTest, ProfileAndGroundAreCutToTheProfileBoxOnAllFourEdges) {
    // Chainage 20..80 and levels 28..29: chambers, pipes and the ground all
    // run out of the box on every side.
    plot.DrawPlotWindow2(1, page, true, 20, 28, 80, 29, Data());
    const LsPlotWindow& w = W();
    int profile = 0, ground = 0;
    for (const Primitive& p : page.primitives()) {
        if (p.kind != Primitive::Line) continue;
        const bool isProfile = p.pen.colour == 0, isGround = p.pen.colour == kGround;
        if (!isProfile && !isGround) continue;
        (isProfile ? profile : ground)++;
        for (const PointD& q : p.world) {
            EXPECT_GE(q.x, w.subPlotLeft - 1e-6);
            EXPECT_LE(q.x, w.subPlotRight + 1e-6);
            EXPECT_GE(q.y, w.subPlotTop - 1e-6);
            EXPECT_LE(q.y, w.subPlotBottom + 1e-6);
        }
    }
    EXPECT_GT(profile, 8);
    EXPECT_EQ(ground, 2);  // 30-60 and 60-90, each cut at the top and the bottom
    // On paper the frames take 2 and 3 pixels of the screen (30 and 45
    // twips); the profile after them goes back to 1 (15 twips).
    std::vector<int> frames;
    for (const Primitive& p : page.primitives()) {
        if (p.kind == Primitive::Rectangle && p.pen.colour == 0) frames.push_back(p.pen.width);
        if (p.kind == Primitive::Line && p.pen.colour == 0) {
            EXPECT_EQ(p.pen.width, 15);
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{30, 30, 45, 45}));
}

TEST_F(PlotWindowTest, LevelsAreDrawnAtTheScaleOfTheWindow) {
    // Levels 27..29 fill the box; the invert of pipe 2 (28.10 to 27.60) lies inside.
    plot.SetVertEx(2);
    plot.DrawPlotWindow2(1, page, true, 40, 27, 120, 29, Data(false));
    const LsPlotWindow& w = W();
    const double vScale = (w.subPlotBottom - w.subPlotTop) / 2;  // twips per level unit
    const double hScale = (w.subPlotRight - w.subPlotLeft) / 80;
    const double mid = (w.subPlotTop + w.subPlotBottom) / 2;
    bool found = false;
    for (const Primitive& p : page.primitives()) {
        if (p.kind != Primitive::Line || p.pen.colour != 0 || p.world.size() != 2) continue;
        if (p.world[1].x < p.world[0].x + 1) continue;  // chamber sides and bottoms
        const double x1 = w.subPlotLeft + (50.6 - 40) * hScale;
        if (std::fabs(p.world[0].x - x1) > 1e-6) continue;
        if (std::fabs(p.world[0].y - (mid + (28 - 28.10) * 2 * vScale)) > 1e-6) continue;
        EXPECT_NEAR(p.world[1].y, mid + (28 - 27.60) * 2 * vScale, 1e-6);
        found = true;
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(HasText("Datum: 27.500"));  // the level at the box bottom with the exaggeration
}

TEST_F(PlotWindowTest, ANodeOnTheRightEdgeBelongsToTheNextWindowAndTheResultMarksTheEnd) {
    plot.DrawPlotWindow2(1, page, true, 0, 27, 50, 31, Data(false));
    EXPECT_TRUE(HasText("MH1 "));
    EXPECT_FALSE(HasText("MH2 "));
    struct Case {
        double maxx;
        bool end;
    };
    const Case cases[] = {{140.6, false}, {140.61, true}, {100, false}};
    for (const Case& c : cases) {
        page.clearRecord();
        EXPECT_EQ(plot.DrawPlotWindow2(1, page, true, 90, 27, c.maxx, 31, Data(false)), c.end) << c.maxx;
    }
}

TEST_F(PlotWindowTest, AWindowBetweenNodesNamesTheNodesBeyondItsEdges) {
    plot.DrawPlotWindow2(1, page, true, 60, 27, 100, 31, Data(false));
    EXPECT_TRUE(HasText("< MH2"));
    EXPECT_TRUE(HasText("MH3 >"));
    EXPECT_TRUE(HasText(" S150"));
    EXPECT_TRUE(HasText(" 50.000"));
    EXPECT_TRUE(HasText(" 110.000"));
    EXPECT_TRUE(HasText("Ch: 60.000"));
    EXPECT_TRUE(HasText("Ch: 100.000"));
    // The node on the left stands one X-width (120) inside the box's left
    // edge; the one on the right ends one X-width inside its right edge
    // (every character 120 wide: "MH3 >" is 600).
    for (const Primitive& p : page.primitives()) {
        if (p.kind != Primitive::Text) continue;
        if (p.text == "< MH2") {
            EXPECT_NEAR(p.world[0].x, W().subPlotLeft + 120, 1e-6);
        }
        if (p.text == "MH3 >") {
            EXPECT_NEAR(p.world[0].x, W().subPlotRight - 120 - 600, 1e-6);
        }
        // Both chainages a quarter of a text height below the box's top.
        if (p.text == "Ch: 60.000" || p.text == "Ch: 100.000") {
            EXPECT_NEAR(p.world[0].y, W().subPlotTop + 60, 1e-6) << p.text;
        }
    }
    page.clearRecord();
    plot.DrawPlotWindow2(1, page, true, 150, 27, 190, 31, Data(false));  // beyond the last node
    EXPECT_TRUE(HasText("< MH4"));
    EXPECT_FALSE(HasText("MH4 >"));
    page.clearRecord();
    plot.DrawPlotWindow2(1, page, true, 0, 27, 60, 31, Data(false));  // nodes inside: no "Ch: "
    EXPECT_FALSE(HasText("Ch: 0.000"));
    // The pipe from MH2 (50) on to MH3 (110), whose chamber lies beyond
    // the window, is drawn to the box's right edge: invert and soffit at least.
    int toTheEdge = 0;
    for (const Primitive& p : page.primitives())
        if (p.kind == Primitive::Line && p.pen.colour == 0 &&
            (std::fabs(p.world[0].x - W().subPlotRight) < 1e-6 || std::fabs(p.world[1].x - W().subPlotRight) < 1e-6))
            ++toTheEdge;
    EXPECT_GE(toTheEdge, 2);
}

TEST_F(PlotWindowTest, AWindowBetweenNodesShowsThePiecesOfTheirChambers) {
    // Chambers 1.2 long: MH2 (50) ends at 50.6, MH3 (110) starts at 109.4,
    // MH4 (140, the last) ends at 140.6. A wall inside the window is a
    // black vertical line at its chainage.
    auto wallAt = [&](double minx, double maxx, double c) {
        const double x = W().subPlotLeft + (c - minx) * (W().subPlotRight - W().subPlotLeft) / (maxx - minx);
        return std::any_of(page.primitives().begin(), page.primitives().end(), [&](const Primitive& p) {
            return p.kind == Primitive::Line && p.pen.colour == 0 && std::fabs(p.world[0].x - x) < 1e-6 &&
                   std::fabs(p.world[1].x - x) < 1e-6 && p.world[0].y != p.world[1].y;
        });
    };
    plot.DrawPlotWindow2(1, page, true, 50.3, 27, 109.7, 31, Data(false));
    EXPECT_TRUE(wallAt(50.3, 109.7, 50.6));
    EXPECT_TRUE(wallAt(50.3, 109.7, 109.4));
    page.clearRecord();
    plot.DrawPlotWindow2(1, page, true, 140.3, 27, 180, 31, Data(false));  // beyond the last node
    EXPECT_TRUE(wallAt(140.3, 180, 140.6));
}

TEST_F(PlotWindowTest, TheGroundLineRunsToItsLastPoint) {
    // The ground's points at 60 (26.0), 90 (29.0) and 140 (29.5). A green
    // line from (a, za) to (b, zb) within the window minx..maxx, levels 27..31.
    auto groundLine = [&](double minx, double maxx, double a, double za, double b, double zb) {
        const LsPlotWindow& w = W();
        auto x = [&](double c) { return w.subPlotLeft + (c - minx) * (w.subPlotRight - w.subPlotLeft) / (maxx - minx); };
        auto y = [&](double z) { return (w.subPlotTop + w.subPlotBottom) / 2 - (z - 29) * (w.subPlotBottom - w.subPlotTop) / 4; };
        return std::any_of(page.primitives().begin(), page.primitives().end(), [&](const Primitive& p) {
            return p.kind == Primitive::Line && p.pen.colour == kGround && std::fabs(p.world[0].x - x(a)) < 1e-6 &&
                   std::fabs(p.world[0].y - y(za)) < 1e-6 && std::fabs(p.world[1].x - x(b)) < 1e-6 &&
                   std::fabs(p.world[1].y - y(zb)) < 1e-6;
        });
    };
    // The last segment, 90 to 140, starts inside the window 50..150.
    plot.DrawPlotWindow2(1, page, true, 50, 27, 150, 31, Data());
    EXPECT_TRUE(groundLine(50, 150, 90, 29.0, 140, 29.5));
    // A window inside that segment, 100..130, holds no ground point: the
    // segment is drawn across it, cut at both edges (29.1 and 29.4).
    page.clearRecord();
    plot.DrawPlotWindow2(1, page, true, 100, 27, 130, 31, Data());
    EXPECT_TRUE(groundLine(100, 130, 100, 29.1, 130, 29.4));
    // So is a window inside the first segment, 0 (31.0) to 30 (29.5): 30.75
    // at 5 and 29.75 at 25.
    page.clearRecord();
    plot.DrawPlotWindow2(1, page, true, 5, 27, 25, 31, Data());
    EXPECT_TRUE(groundLine(5, 25, 5, 30.75, 25, 29.75));
}

// The datum label stands in the profile box's bottom right corner: levels
// 26..31 without exaggeration put 26.000 at the bottom edge; the text (13
// characters) and "XX" (every character 120 wide) end at the right edge
// 15940, so it starts at 15940 - 15 x 120 = 14140, 1.25 x 240 above the edge.
TEST_F(PlotWindowTest, TheDatumLabelStandsInTheBottomRightCorner) {
    plot.DrawPlotWindow2(1, page, true, -1, 26, 141, 31, Data(false));
    ASSERT_DOUBLE_EQ(W().subPlotRight, 15940);
    const auto found = std::find_if(page.primitives().begin(), page.primitives().end(), [](const Primitive& p) {
        return p.kind == Primitive::Text && p.text == "Datum: 26.000";
    });
    ASSERT_NE(found, page.primitives().end());
    EXPECT_NEAR(found->world[0].x, 14140, 1e-6);
    EXPECT_NEAR(found->world[0].y, W().subPlotBottom - 300, 1e-6);
    EXPECT_EQ(found->font.escapement, 0);
}

TEST_F(PlotWindowTest, BandTextsOfTheNodesAndPipes) {
    plot.DrawPlotWindow2(1, page, true, -1, 27, 141, 31, Data(false));
    for (const char* t : {"MH1 ", "MH4 ", "   S150 ", " 30.000 ", " 28.500 ", " 50.00 ", " 140.00 ", " 0.8 ", " 125 ",
                          " 150 ", "Node ID", "Gradient 1:", "OGL Surface", "|"})
        EXPECT_TRUE(HasText(t)) << t;
    EXPECT_FALSE(HasText("OGL Level"));  // no existing model chosen: its title is left out
}

TEST_F(PlotWindowTest, EachLevelStandsInItsOwnBand) {
    // Every node's value is written in the band of its title, between that
    // band's top and its bottom; a value written in a neighbouring band
    // (cover levels under "Invert Level") reads as the wrong level.
    plot.DrawPlotWindow2(1, page, true, -1, 27, 141, 31, Data(false));
    const std::vector<std::string> titles = plot.FillBandTitles();
    const std::vector<double> tops = plot.CalcBandTops(page, titles, true, 1);
    const int n = static_cast<int>(titles.size()) - 1;
    struct Band {
        const char* title;
        const std::vector<double>& values;
        std::string format;
    };
    const Band bands[] = {
        {"Cover Level", a.lsZ, gNumberFormat}, {"Invert Level", a.lsInvT, gNumberFormat}, {"Chainage", ch, "0.00"}};
    for (const Band& band : bands) {
        const auto at = std::find(titles.begin() + 1, titles.end(), band.title);
        ASSERT_NE(at, titles.end()) << band.title;
        const int k = static_cast<int>(at - titles.begin());
        const double top = tops[k], bottom = k < n ? tops[k + 1] : W().plotBottom;
        for (std::int32_t i = 1; i <= a.szArray; ++i) {
            const std::string text = " " + Format(band.values[i], band.format) + " ";
            // Texts are recorded where they stand on the device.
            const double deviceTop = page.toDeviceY(top), deviceBottom = page.toDeviceY(bottom);
            const bool inBand = std::any_of(page.primitives().begin(), page.primitives().end(), [&](const Primitive& p) {
                return p.kind == Primitive::Text && p.text == text && !p.device.empty() &&
                       p.device[0].y > deviceTop + 0.5 && p.device[0].y <= deviceBottom + 0.5;
            });
            EXPECT_TRUE(inBand) << band.title << " of node " << a.lsID[i] << ": " << text;
        }
    }
    // The run's levels differ from band to band, so no value could stand in
    // two bands by chance.
    EXPECT_NE(a.lsZ[1], a.lsInvT[1]);
}

TEST_F(PlotWindowTest, PlaceholderGradientsAreNotPrinted) {
    g.setText(kPipesSheet, gColPipeGradient, 1, "1:0");  // flat
    g.setText(kPipesSheet, gColPipeLength, 2, "0");      // no length
    BuildArrays(test::kRunGuids, g, a);
    plot.DrawPlotWindow2(1, page, true, -1, 27, 141, 31, Data(false));
    EXPECT_FALSE(HasText(" 0 "));
    EXPECT_FALSE(HasText(" 1 "));
    EXPECT_FALSE(HasText(" 100000.0 "));
    EXPECT_FALSE(HasText(" 100.0 "));
    EXPECT_TRUE(HasText(" 150 "));  // the real one stays
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(PlotWindowTest, GroundBandsAndLabel) {
    plot.DrawPlotWindow2(1, page, true, -1, 27, 141, 31, Data());
    EXPECT_TRUE(HasText("OGL Level"));
    EXPECT_TRUE(HasText("OGL"));
    EXPECT_TRUE(HasText("| Verge, west"));
    EXPECT_TRUE(HasText("| Carriageway"));
    EXPECT_TRUE(HasText(" 29.500"));
    for (const Primitive& p : page.primitives())
        if (p.kind == Primitive::Text && p.text == " 29.500") {
            EXPECT_EQ(p.font.escapement, 900);  // written upwards
        }
    // Dipped levels asked for while dips are off: both bands stay empty.
    page.clearRecord();
    LsPlotData d = Data();
    d.ogl.dipLevels = true;
    plot.DrawPlotWindow2(1, page, true, -1, 27, 141, 31, d);
    EXPECT_TRUE(HasText("OGL Level(dip)"));
    EXPECT_FALSE(HasText("| Carriageway"));
    EXPECT_FALSE(HasText(" 29.500"));
}

TEST_F(PlotWindowTest, AnEmptyRangeIsDrawnWithoutDividingByZero) {
    // Both ranges empty, or only the chainage range, or only the levels.
    const double ranges[][4] = {{30, 28, 30, 28}, {30, 27, 30, 31}, {20, 28, 80, 28}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r[0]);
        SCOPED_TRACE(r[1]);
        page.clearRecord();
        EXPECT_FALSE(plot.DrawPlotWindow2(1, page, true, r[0], r[1], r[2], r[3], Data()));
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_FALSE(page.primitives().empty());
        for (const Primitive& p : page.primitives())
            for (const PointD& q : p.world) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
    }
}

TEST_F(PlotWindowTest, HeaderAndTitleBlock) {
    plot.SetBannerDetails("fgl.GPF  01/02/2026", "", "run.pvx  01/02/2026", "J Smith", "Riverside", "LS-01", "0",
                          "0", "Main run", "", "", "Check the outfall", "");
    plot.DrawHeader2(page, true, nullptr);
    ASSERT_FALSE(page.primitives().empty());
    EXPECT_EQ(page.primitives()[0].world[0].y, 0);
    plot.DrawBanner2(page, true, "500", "50x", nullptr, nullptr);
    for (const char* t : {"Drains file: ", " run.pvx  01/02/2026", "Project", ": Riverside", "Hscale", ": 500",
                          "Vscale", ": 50", ": LS-01", "Note 1: ", "Check the outfall", "Note 2: ", ": J Smith"})
        EXPECT_TRUE(HasText(t)) << t;
    EXPECT_EQ(plot.bannerVertScale, "50x");
}

// Where every text and rule of the title block stands on a page of 16000 by
// 11000 twips with "X" 240 high and 120 wide in every style (each character
// 120 wide). Worked by hand from the layout: the block runs from 9020 to
// 10880 (7.75 lines above the usable bottom 10880, the usable right edge
// 15940); dividers at X1 = 0.365 W = 5818.1 and X2 = 0.7 W = 11158, the
// right block's midline X3 = 13549.
// The client's header logo stands in the middle of the page header, at the
// size the window gave it.
TEST_F(PlotWindowTest, TheHeaderLogoIsCentredInTheHeader) {
    auto logo = std::make_shared<Picture>();
    logo->width = 16;
    logo->height = 10;
    logo->pixels.assign(160, 0xFF000000u);
    plot.SetBannerDetails("", "", "", "", "", "", "0", "0", "", "client.png", "", "", "");
    plot.SetLogoInfo(2, 0, 0, 1600, 800, "client.png");
    plot.DrawHeader2(page, true, logo);
    auto image = std::find_if(page.primitives().begin(), page.primitives().end(),
                              [](const Primitive& p) { return p.kind == Primitive::Image; });
    ASSERT_NE(image, page.primitives().end());
    // The header runs from 0 to the page's right edge and from 0 to 1080.
    const double middle = (plot.headerLeft + plot.headerRight) / 2;
    EXPECT_NEAR(image->world[0].x, middle - 800, 1e-6);
    EXPECT_NEAR(image->world[0].y, 540 - 400, 1e-6);
    EXPECT_NEAR(image->world[1].x, middle + 800, 1e-6);
    EXPECT_NEAR(image->world[1].y, 540 + 400, 1e-6);
}

TEST_F(PlotWindowTest, TitleBlockLayoutAndNoteWrapping) {
    // Note 1 wraps at words (value column 1080, 39.48 characters to the
    // divider); note 2, one long word, is cut every 39 characters.
    const std::string note2 = "Outfall-invert-to-be-confirmed-on-site-before-the-pipes-are-laid";
    plot.SetBannerDetails("", "", "run.pvx  01/02/2026", "J Smith", "Riverside", "LS-01", "0", "0", "Main run", "",
                          "", "Confirm outfall invert against survey before placing pipes", note2);
    plot.DrawBanner2(page, true, "500", "50", nullptr, nullptr);
    ASSERT_DOUBLE_EQ(plot.bannerTop, 9020);
    ASSERT_DOUBLE_EQ(plot.bannerRight, 15940);
    struct At {
        std::string text;
        double x, y;
    };
    const At texts[] = {
        {"Drains file: ", 120, 10520},
        {" run.pvx  01/02/2026", 1680, 10520},
        {"OGL file: ", 120, 10280},
        {"FGL file: ", 120, 10040},
        {"Note 1: ", 120, 9140},
        {"Confirm outfall invert against survey ", 1080, 9140},
        {"before placing pipes ", 1080, 9380},
        {"Note 2: ", 120, 9620},  // one Heading line below note 1's last line
        {note2.substr(0, 39), 1080, 9620},
        {note2.substr(39), 1080, 9860},
        {"Project", 11278, 9140},
        {": Riverside", 12238, 9140},
        {"Title", 11278, 9380},
        {": Main run", 12238, 9380},
        {"Date", 11278, 9620},
        {"Hscale", 11278, 9980},
        {": 500", 12238, 9980},
        {"Vscale", 13549, 9980},
        {": 50", 14389, 9980},
        {"Operator", 11278, 10340},
        {": J Smith", 12358, 10340},
        {"Drawing", 11278, 10580},
        {": LS-01", 12358, 10580},
    };
    for (const At& t : texts) {
        SCOPED_TRACE(t.text);
        auto it = std::find_if(page.primitives().begin(), page.primitives().end(),
                               [&](const Primitive& p) { return p.kind == Primitive::Text && p.text == t.text; });
        ASSERT_NE(it, page.primitives().end());
        EXPECT_NEAR(it->world[0].x, t.x, 1e-6);
        EXPECT_NEAR(it->world[0].y, t.y, 1e-6);
    }
    // Dividers, the rules about the scales and the separator of the middle
    // block (five Caption lines above the bottom when there is no logo).
    struct Rule {
        double x1, y1, x2, y2;
    };
    const Rule rules[] = {{0, 9020, 15940, 9020},        {0, 9020, 0, 10880},           {15940, 10880, 0, 10880},
                          {15940, 10880, 15940, 9020},  {5818.1, 9020, 5818.1, 10880}, {11158, 9020, 11158, 10880},
                          {11158, 9920, 15940, 9920},   {11158, 10280, 15940, 10280},  {13429, 9920, 13429, 10280},
                          {5818.1, 9680, 11158, 9680}};
    for (const Rule& r : rules) {
        SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2);
        EXPECT_TRUE(std::any_of(page.primitives().begin(), page.primitives().end(), [&](const Primitive& p) {
            return p.kind == Primitive::Line && p.pen.colour == 0 && std::fabs(p.world[0].x - r.x1) < 1e-6 &&
                   std::fabs(p.world[0].y - r.y1) < 1e-6 && std::fabs(p.world[1].x - r.x2) < 1e-6 &&
                   std::fabs(p.world[1].y - r.y2) < 1e-6;
        }));
    }
    // The contact footer on A4 landscape: slots 2 and 3 only, beside the
    // (absent) maker's logo, half a Caption line into each slot.
    const auto footer = plot.ContactFooter();
    for (int i : {2, 3}) {
        auto it = std::find_if(page.primitives().begin(), page.primitives().end(), [&](const Primitive& p) {
            return p.kind == Primitive::Text && p.text == footer[static_cast<std::size_t>(i)];
        });
        ASSERT_NE(it, page.primitives().end()) << i;
        EXPECT_NEAR(it->world[0].x, 6058.1, 1e-6) << i;
        EXPECT_NEAR(it->world[0].y, 9680 + (i - 0.5) * 240, 1e-6) << i;
    }
}

// The maker's logo stands one "X" right of the first divider and one
// Caption line below the separator; a logo taller than five Caption lines
// (1200 twips) lifts the separator so that the logo ends two lines above
// the bottom edge. Notes of three words wrap at words; a note cut by
// characters into whole pieces leaves no empty line before note 2.
TEST_F(PlotWindowTest, TitleBlockMakersLogoAndShortNotes) {
    auto logo = std::make_shared<Picture>();
    logo->width = 16;
    logo->height = 10;
    logo->pixels.assign(160, 0xFF000000u);
    const std::string note1 = std::string(39, 'a') + std::string(39, 'b');  // two pieces of 39
    plot.SetBannerDetails("", "", "", "", "", "", "0", "0", "", "", "", note1,
                          "Outfall-invert-to-be-confirmed on-site-before-the-pipes-are-laid please");
    struct Case {
        double ht, sepY;
    } cases[] = {{1300, 10880 - 720 - 1300}, {1200, 10880 - 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ht);
        page.clearRecord();
        plot.SetLogoInfo(1, 0, 0, 1600, c.ht, "kyr");
        plot.DrawBanner2(page, true, "0", "0", logo, nullptr);
        auto image = std::find_if(page.primitives().begin(), page.primitives().end(),
                                  [](const Primitive& p) { return p.kind == Primitive::Image; });
        ASSERT_NE(image, page.primitives().end());
        EXPECT_NEAR(image->world[0].x, 5938.1, 1e-6);
        EXPECT_NEAR(image->world[0].y, c.sepY + 240, 1e-6);
        EXPECT_NEAR(image->world[1].x, 5938.1 + 1600, 1e-6);
        EXPECT_NEAR(image->world[1].y, c.sepY + 240 + c.ht, 1e-6);
        EXPECT_TRUE(std::any_of(page.primitives().begin(), page.primitives().end(), [&](const Primitive& p) {
            return p.kind == Primitive::Line && std::fabs(p.world[0].y - c.sepY) < 1e-6 &&
                   std::fabs(p.world[1].y - c.sepY) < 1e-6 && std::fabs(p.world[0].x - 5818.1) < 1e-6;
        }));
        // The contact footer stands beside the logo.
        const std::string slot2 = plot.ContactFooter()[2];
        auto footer = std::find_if(page.primitives().begin(), page.primitives().end(),
                                   [&](const Primitive& p) { return p.kind == Primitive::Text && p.text == slot2; });
        ASSERT_NE(footer, page.primitives().end());
        EXPECT_NEAR(footer->world[0].x, 5818.1 + 120 + 1600 + 120, 1e-6);
    }
    // A client footer logo, centred in the middle block above the separator
    // (9680 with the logo of five lines), on A4 portrait paper, whose contact
    // footer fills all four slots from half a line below the separator.
    plot.bannerClientLogoBot = "footer.png";
    plot.SetLogoInfo(3, 0, 0, 900, 600, "footer.png");
    plot.pageOrient = 1;
    page.clearRecord();
    plot.DrawBanner2(page, true, "0", "0", logo, logo);
    std::vector<const Primitive*> images;
    for (const Primitive& p : page.primitives())
        if (p.kind == Primitive::Image) images.push_back(&p);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_NEAR(images[1]->world[0].x, (5818.1 + 11158) / 2 - 450, 1e-6);
    EXPECT_NEAR(images[1]->world[0].y, (9020 + 9680) / 2.0 - 300, 1e-6);
    EXPECT_NEAR(images[1]->world[1].x, (5818.1 + 11158) / 2 + 450, 1e-6);
    EXPECT_NEAR(images[1]->world[1].y, (9020 + 9680) / 2.0 + 300, 1e-6);
    EXPECT_TRUE(images[1]->smooth);
    const auto portrait = plot.ContactFooter();
    for (int i = 1; i <= 4; ++i) {
        auto it = std::find_if(page.primitives().begin(), page.primitives().end(), [&](const Primitive& p) {
            return p.kind == Primitive::Text && p.text == portrait[static_cast<std::size_t>(i)];
        });
        ASSERT_NE(it, page.primitives().end()) << i;
        EXPECT_NEAR(it->world[0].y, 9680 + (i - 0.5) * 240, 1e-6) << i;
    }
    struct At {
        std::string text;
        double y;
    } texts[] = {{note1.substr(0, 39), 9140},
                 {note1.substr(39), 9380},
                 {"Note 2: ", 9620},
                 {"Outfall-invert-to-be-confirmed ", 9620},
                 {"on-site-before-the-pipes-are-laid ", 9860},
                 {"please ", 10100}};
    for (const At& t : texts) {
        SCOPED_TRACE(t.text);
        auto it = std::find_if(page.primitives().begin(), page.primitives().end(),
                               [&](const Primitive& p) { return p.kind == Primitive::Text && p.text == t.text; });
        ASSERT_NE(it, page.primitives().end());
        EXPECT_NEAR(it->world[0].y, t.y, 1e-6);
    }
}

// A line of a wrapped note may reach the first divider exactly: it is cut
// only where a word would cross it. On a title block 24000 wide the divider
// stands at 0.365 x 24000 = 8760; note 1's value column is at 120 + 8 x 120
// = 1080, so a line of 64 characters (7680) ends on the divider.
TEST_F(PlotWindowTest, ANoteLineEndingOnTheDividerKeepsItsWords) {
    const std::string first = "Contractor-to-confirm-the-depth of-the-existing-outfall-chamber ";
    ASSERT_EQ(first.size(), 64u);
    plot.SetBannerDetails("", "", "", "", "", "", "0", "0", "", "", "", first + "beforehand", "");
    plot.bannerLeft = 0;
    plot.bannerRight = 24000;
    plot.DrawBanner2(page, true, "0", "0", nullptr, nullptr);
    const struct {
        std::string text;
        double y;
    } lines[] = {{first, 9140}, {"beforehand ", 9380}};
    for (const auto& l : lines) {
        const auto it = std::find_if(page.primitives().begin(), page.primitives().end(),
                                     [&](const Primitive& p) { return p.kind == Primitive::Text && p.text == l.text; });
        ASSERT_NE(it, page.primitives().end()) << l.text;
        EXPECT_NEAR(it->world[0].x, 1080, 1e-6) << l.text;
        EXPECT_NEAR(it->world[0].y, l.y, 1e-6) << l.text;
    }
}

// A client footer logo is stamped only when one is named, holds a picture
// and has a size on the page.
TEST_F(PlotWindowTest, TheFooterLogoNeedsANamePixelsAndASize) {
    auto logo = std::make_shared<Picture>();
    logo->width = 16;
    logo->height = 10;
    logo->pixels.assign(160, 0xFF000000u);
    const auto empty = std::make_shared<Picture>();
    const struct {
        const char* what;
        std::string name;
        std::shared_ptr<const Picture> picture;
        double wid, ht;
        bool drawn;
    } cases[] = {
        {"a logo", "footer.png", logo, 900, 600, true},
        {"no name", "", logo, 900, 600, false},
        {"no picture", "footer.png", nullptr, 900, 600, false},
        {"an empty picture", "footer.png", empty, 900, 600, false},
        {"no width", "footer.png", logo, 0, 600, false},
        {"no height", "footer.png", logo, 900, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        page.clearRecord();
        plot.bannerClientLogoBot = c.name;
        plot.SetLogoInfo(3, 0, 0, c.wid, c.ht, c.name);
        plot.DrawBanner2(page, true, "0", "0", nullptr, c.picture);
        const auto images = std::count_if(page.primitives().begin(), page.primitives().end(),
                                          [](const Primitive& p) { return p.kind == Primitive::Image; });
        EXPECT_EQ(images, c.drawn ? 1 : 0);
    }
}

// A page whose printer fails once, on the first band title it is given.
class PageFailingOnce : public RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;
    int failures = 1;

protected:
    void render(const Primitive& p) override {
        if (p.kind == Primitive::Text && p.text == "Node ID" && failures > 0) {
            --failures;
            throw RuntimeError(482, "Printer error");
        }
        RecordingCanvas::render(p);
    }
};

// A run-time error while a window is drawn is put to the user once: Abort
// leaves the window with False and draws nothing more; Ignore skips the
// failed step (the band titles) and draws the rest; Retry draws the failed
// step again. The window -1..141 holds the end of the run (140.6).
TEST_F(PlotWindowTest, AnErrorWhileDrawingAsksAbortRetryOrIgnoreOnce) {
    const struct {
        int answer;
        bool result, titles, rest;
    } cases[] = {{vbAbort, false, false, false}, {vbIgnore, true, false, true}, {vbRetry, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        PageFailingOnce failing(PageDevice());
        failing.Scale();
        ui.clearEvents();
        ui.pushAnswer(c.answer);
        EXPECT_EQ(plot.DrawPlotWindow2(1, failing, true, -1, 27, 141, 31, Data(false)), c.result);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, "Error occurred during preview rendering.\r\n482: Printer error");
        EXPECT_EQ(ui.boxes()[0].title, "Error Drawing");
        EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::AbortRetryIgnore);
        auto has = [&](const std::string& t) {
            return std::any_of(failing.primitives().begin(), failing.primitives().end(),
                               [&](const Primitive& p) { return p.kind == Primitive::Text && p.text == t; });
        };
        EXPECT_EQ(has("Node ID"), c.titles);
        EXPECT_EQ(has("MH1 "), c.rest);
    }
}

// A grey rule divides each band from the one above it, across the whole
// plot box; none lies on the top of the first band, the profile box's edge.
TEST_F(PlotWindowTest, GreyRulesDivideTheBands) {
    plot.DrawPlotWindow2(1, page, true, -1, 27, 141, 31, Data(false));
    const std::vector<std::string> titles = plot.FillBandTitles();
    const std::vector<double> tops = plot.CalcBandTops(page, titles, true, 1);
    auto ruleAt = [&](double y) {
        return std::count_if(page.primitives().begin(), page.primitives().end(), [&](const Primitive& p) {
            return p.kind == Primitive::Line && p.pen.colour == RGB(128, 128, 128) && p.world.size() == 2 &&
                   std::fabs(p.world[0].x - W().plotLeft) < 1e-6 && std::fabs(p.world[1].x - W().plotRight) < 1e-6 &&
                   std::fabs(p.world[0].y - y) < 1e-6 && std::fabs(p.world[1].y - y) < 1e-6;
        });
    };
    ASSERT_EQ(titles.size(), 10u);
    EXPECT_EQ(ruleAt(tops[1]), 0);
    for (std::size_t k = 2; k < titles.size(); ++k) EXPECT_EQ(ruleAt(tops[k]), 1) << titles[k];
}

// ---- what the window draws, worked from the run's levels ----------------------
//
// The run: chambers 1.2 long at chainages 0, 50, 110, 140; pipe 1 falls
// from 28.50 to 28.10 (MH1 to MH2), pipe 2 from 28.10 to 27.60, pipe 3 from
// 27.60 to 27.40; diameter 0.15, bed 0.1. A pipe runs from the right wall of
// its up chamber (chainage + 0.6) to the left wall of its down chamber
// (chainage - 0.6), so pipe 2 runs 58.8 from 50.6 to 109.4.
class PlotWindowDrawing : public PlotWindowTest {
protected:
    double minx = 0, maxx = 1, miny = 0, maxy = 1;
    void Draw(double x0, double z0, double x1, double z1, const LsPlotData& d, bool printing = true) {
        minx = x0;
        miny = z0;
        maxx = x1;
        maxy = z1;
        page.clearRecord();
        plot.DrawPlotWindow2(1, page, printing, x0, z0, x1, z1, d);
    }
    // Page positions of a chainage and a level in the last window drawn
    // (no exaggeration).
    double Xp(double c) const { return W().subPlotLeft + (c - minx) * (W().subPlotRight - W().subPlotLeft) / (maxx - minx); }
    double Yp(double z) const {
        return (W().subPlotTop + W().subPlotBottom) / 2 -
               (z - (miny + maxy) / 2) * (W().subPlotBottom - W().subPlotTop) / (maxy - miny);
    }
    const Primitive* LineAt(double c1, double z1, double c2, double z2, Colour colour) const {
        for (const Primitive& p : page.primitives())
            if (p.kind == Primitive::Line && p.pen.colour == colour && p.world.size() == 2 &&
                std::fabs(p.world[0].x - Xp(c1)) < 1e-6 && std::fabs(p.world[0].y - Yp(z1)) < 1e-6 &&
                std::fabs(p.world[1].x - Xp(c2)) < 1e-6 && std::fabs(p.world[1].y - Yp(z2)) < 1e-6)
                return &p;
        return nullptr;
    }
    std::vector<const Primitive*> Texts(const std::string& t) const {
        std::vector<const Primitive*> r;
        for (const Primitive& p : page.primitives())
            if (p.kind == Primitive::Text && p.text == t) r.push_back(&p);
        return r;
    }
    // Top and bottom of the band titled `title` in window 1.
    std::pair<double, double> Band(const std::string& title) {
        const std::vector<std::string> titles = plot.FillBandTitles();
        const std::vector<double> tops = plot.CalcBandTops(page, titles, true, 1);
        const int n = static_cast<int>(titles.size()) - 1;
        for (int k = 1; k <= n; ++k)
            if (titles[k] == title) return {tops[k], k < n ? tops[k + 1] : W().plotBottom};
        ADD_FAILURE() << "no band " << title;
        return {0, 0};
    }
};

TEST_F(PlotWindowDrawing, ChambersAndPipesStandAtTheirLevels) {
    // Pipe 2 at the edges of the window 60..100: its invert falls 0.5 over
    // 58.8, so 28.10 - 0.5 x 9.4 / 58.8 at 60 and 28.10 - 0.5 x 49.4 / 58.8 at 100.
    const double at60 = 28.10 - 0.5 * 9.4 / 58.8, at100 = 28.10 - 0.5 * 49.4 / 58.8;
    struct Case {
        const char* what;
        double minx, maxx;
        double c1, z1, c2, z2;
    } cases[] = {
        {"MH2's cover", -1, 141, 49.4, 29.60, 50.6, 29.60},
        {"MH3's cover", -1, 141, 109.4, 29.20, 110.6, 29.20},
        {"pipe 1 invert", -1, 141, 0.6, 28.50, 49.4, 28.10},
        {"pipe 1 soffit", -1, 141, 0.6, 28.65, 49.4, 28.25},
        {"pipe 3 invert", -1, 141, 110.6, 27.60, 139.4, 27.40},
        {"pipe 2 invert across a window without nodes", 60, 100, 60, at60, 100, at100},
        {"pipe 2 soffit across a window without nodes", 60, 100, 60, at60 + 0.15, 100, at100 + 0.15},
    };
    for (const Case& c : cases) {
        Draw(c.minx, 26, c.maxx, 31, Data(false));
        const Primitive* line = LineAt(c.c1, c.z1, c.c2, c.z2, 0);
        ASSERT_NE(line, nullptr) << c.what;
        EXPECT_EQ(line->pen.style, 0) << c.what;  // solid
    }
}

TEST_F(PlotWindowDrawing, ThePipeBedIsDashed) {
    // Pipe 1's bed, 0.1 below its invert: 28.40 to 28.00 from 0.6 to 49.4.
    auto onBed = [&](const PointD& q) {
        const double c = minx + (q.x - W().subPlotLeft) * (maxx - minx) / (W().subPlotRight - W().subPlotLeft);
        return c > 0.6 - 1e-6 && c < 49.4 + 1e-6 && std::fabs(q.y - Yp(28.40 - 0.4 * (c - 0.6) / 48.8)) < 1e-6;
    };
    // On the preview one line in the canvas's dash style.
    Draw(-1, 26, 141, 31, Data(false), false);
    const Primitive* bed = LineAt(0.6, 28.40, 49.4, 28.00, 0);
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->pen.style, 1);
    // On paper dashes of 0.3 of chainage drawn by hand, one in two left out:
    // some 80 pieces along the 48.8 of the pipe, none longer than a dash.
    Draw(-1, 26, 141, 31, Data(false), true);
    const double dash = 0.3 * (W().subPlotRight - W().subPlotLeft) / 142;
    int pieces = 0;
    for (const Primitive& p : page.primitives()) {
        if (p.kind != Primitive::Line || p.pen.colour != 0 || !onBed(p.world[0]) || !onBed(p.world[1])) continue;
        ++pieces;
        EXPECT_LE(std::hypot(p.world[1].x - p.world[0].x, p.world[1].y - p.world[0].y), dash * 1.01);
    }
    EXPECT_GE(pieces, 75);
    EXPECT_LE(pieces, 90);
}

TEST_F(PlotWindowDrawing, NodeTextsStandAtTheirNodesOnTheTopsOfTheirBands) {
    page.setFontTransparent(false);  // left so by an earlier drawing
    Draw(-1, 26, 141, 31, Data(false));
    const auto nodeBand = Band("Node ID"), typeBand = Band("Pipe Type");
    const auto pctBand = Band("Gradient %"), ratioBand = Band("Gradient 1:");
    // Node IDs start at their node, MH4's (480 wide) ends there: it lies
    // less than its width left of the box's right edge.
    struct At {
        std::string text;
        double x, y;
    } texts[] = {
        {"MH1 ", Xp(0), nodeBand.first},
        {"MH2 ", Xp(50), nodeBand.first},
        {"MH4 ", Xp(140) - 480, nodeBand.first},
        // The pipe types (8 characters, 960 wide) centred on their pipes.
        {"   S150 ", Xp(25) - 480, typeBand.first},
        {"   S150 ", Xp(80) - 480, typeBand.first},
        {"   S150 ", Xp(125) - 480, typeBand.first},
        // The gradients (5 characters, 600 wide) centred on their pipes too:
        // 1:125 is 0.8 %, 1:120 is 0.83 % (0.8), 1:150 is 0.67 % (0.7).
        {" 0.8 ", Xp(25) - 300, pctBand.first},
        {" 0.8 ", Xp(80) - 300, pctBand.first},
        {" 0.7 ", Xp(125) - 300, pctBand.first},
        {" 125 ", Xp(25) - 300, ratioBand.first},
        {" 120 ", Xp(80) - 300, ratioBand.first},
        {" 150 ", Xp(125) - 300, ratioBand.first},
    };
    for (const At& t : texts) {
        const auto found = Texts(t.text);
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const Primitive* p) {
            return std::fabs(p->world[0].x - t.x) < 1e-6 && std::fabs(p->world[0].y - t.y) < 1e-6;
        })) << t.text << " at " << t.x;
    }
    // MH1, the first node, is in the window: nothing stands left of it, so
    // none of the left-edge texts (written without the trailing blank).
    EXPECT_TRUE(Texts("MH1").empty());
    EXPECT_TRUE(Texts(" 30.000").empty());
    EXPECT_TRUE(Texts(" 0.00").empty());  // nor of a node before it: there is none
    // Levels and chainages are written upwards at their node; MH4's, within
    // an X (120) of the right edge (one chainage unit is about 100 here),
    // ends at its node instead: 8 characters, 960 wide.
    struct Up {
        std::string text;
        double x;
    } upwards[] = {{" 29.600 ", Xp(50)}, {" 27.600 ", Xp(110)}, {" 140.00 ", Xp(140) - 960}};
    ASSERT_GE(Xp(140) + 120, W().subPlotRight);
    for (const Up& u : upwards) {
        const auto found = Texts(u.text);
        ASSERT_EQ(found.size(), 1u) << u.text;
        EXPECT_EQ(found[0]->font.escapement, 900) << u.text;
        EXPECT_NEAR(found[0]->device[0].x, page.toDeviceX(u.x), 1.0) << u.text;
    }
    // A tick at every node in the pipe type and both gradient bands.
    for (const char* title : {"Pipe Type", "Gradient %", "Gradient 1:"}) {
        const double top = Band(title).first;
        for (double c : {0.0, 50.0, 110.0, 140.0}) {
            const auto ticks = Texts("|");
            EXPECT_TRUE(std::any_of(ticks.begin(), ticks.end(), [&](const Primitive* p) {
                return std::fabs(p->world[0].x - Xp(c)) < 1e-6 && std::fabs(p->world[0].y - top) < 1e-6;
            })) << title << " at " << c;
        }
    }
    // The band titles, one X in from the plot's left edge, centred in their
    // bands (text height 240).
    const std::vector<std::string> titles = plot.FillBandTitles();
    for (std::size_t k = 1; k < titles.size(); ++k) {
        if (titles[k] == "OGL Level") continue;  // no model: no title
        const auto band = Band(titles[k]);
        const auto found = Texts(titles[k]);
        ASSERT_EQ(found.size(), 1u) << titles[k];
        EXPECT_NEAR(found[0]->world[0].x, W().plotLeft + 120, 1e-6) << titles[k];
        EXPECT_NEAR(found[0]->world[0].y, (band.first + band.second) / 2 - 120, 1e-6) << titles[k];
    }
    // No text paints a background over the drawing.
    for (const Primitive& p : page.primitives())
        if (p.kind == Primitive::Text) {
            EXPECT_FALSE(p.opaque) << p.text;
        }
}

TEST_F(PlotWindowDrawing, TheNodeLeftOfTheWindowIsNamedAtItsLeftEdge) {
    // Window 50.3..150: MH2 (50) lies left of it, its chamber reaching in to
    // 50.6. Its texts stand one X (120) inside the left edge; its pipe's type
    // (4 characters, 480 wide) is centred on pipe 2's middle at 80. Pipe 2
    // falls 1 in 120: 0.8 %.
    Draw(50.3, 26, 150, 31, Data(false));
    const double left = W().subPlotLeft + 120;
    struct At {
        std::string text;
        double x;
        bool upwards;
    } texts[] = {
        {"MH2", left, false},     {"S150", Xp(80) - 240, false}, {" 29.600", left, true}, {" 28.100", left, true},
        {" 50.00", left, true},   {" 0.8 ", left, false},        {" 120 ", left, false},
    };
    for (const At& t : texts) {
        const auto found = Texts(t.text);
        ASSERT_EQ(found.size(), 1u) << t.text;
        EXPECT_NEAR(page.toDeviceX(t.x), found[0]->device[0].x, 1.0) << t.text;
        EXPECT_EQ(found[0]->font.escapement, t.upwards ? 900 : 0) << t.text;
    }
}

// A node exactly at the window's left edge belongs to the window; its texts
// and its node line stand one X (120) inside the edge, clear of the frame.
TEST_F(PlotWindowDrawing, ANodeOnTheLeftEdgeStandsOneXInside) {
    Draw(50, 26, 150, 31, Data(false));
    const double left = W().subPlotLeft + 120;
    const auto id = Texts("MH2 ");
    ASSERT_EQ(id.size(), 1u);
    EXPECT_NEAR(id[0]->world[0].x, left, 1e-6);
    const auto cover = Texts(" 29.600 ");
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_NEAR(cover[0]->device[0].x, page.toDeviceX(left), 1.0);
    const bool nodeLine = std::any_of(page.primitives().begin(), page.primitives().end(), [&](const Primitive& p) {
        return p.kind == Primitive::Line && p.pen.colour == RGB(192, 192, 192) && p.world.size() == 2 &&
               std::fabs(p.world[0].x - left) < 1e-6 && std::fabs(p.world[1].x - left) < 1e-6;
    });
    EXPECT_TRUE(nodeLine);
}

// The pipe type of the node left of the window, centred on its pipe, is
// pushed to end at the box's right edge when centring would carry it over
// (a long type name in a narrow window).
TEST_F(PlotWindowDrawing, ALongPipeTypeOfTheLeftEdgeNodeEndsAtTheRightEdge) {
    Draw(50.3, 26, 150, 31, Data(false));
    // Wide enough that half of it reaches past the right edge from pipe 2's
    // middle at 80 (every character 120 wide).
    const auto chars = static_cast<std::size_t>((W().subPlotRight - Xp(80)) * 2 / 120) + 4;
    a.lsTypeP[2] = std::string(chars, 'S');
    Draw(50.3, 26, 150, 31, Data(false));
    const auto found = Texts(a.lsTypeP[2]);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0]->world[0].x, W().subPlotRight - 120.0 * static_cast<double>(chars), 1e-6);
}

// The chambers beyond a window's edges reach into it as far as their walls
// (0.6 either side of the node), their tops at the cover level, and the pipe
// from the last node in the window runs on to the right edge. Window -1..49:
// MH2's wall (49.4) lies beyond it; pipe 1 falls 0.4 over 48.8 from 28.50 at
// 0.6, so it meets the edge at 28.50 - 0.4 x 48.4 / 48.8.
TEST_F(PlotWindowDrawing, ChambersAndPipesBeyondTheEdgesAreDrawnUpToThem) {
    struct Case {
        const char* what;
        double minx, maxx;
        double c1, z1, c2, z2;
    } cases[] = {
        {"pipe 1 to the right edge", -1, 49, 0.6, 28.50, 49, 28.50 - 0.4 * 48.4 / 48.8},
        {"MH2 at the right edge, after MH1", -1, 49.7, 49.4, 29.60, 49.7, 29.60},
        {"MH4 at the right edge, after MH3", -1, 139.7, 139.4, 29.00, 139.7, 29.00},
        {"MH2 at the left edge, before MH3", 50.3, 150, 50.3, 29.60, 50.6, 29.60},
    };
    for (const Case& c : cases) {
        Draw(c.minx, 26, c.maxx, 31, Data(false));
        EXPECT_NE(LineAt(c.c1, c.z1, c.c2, c.z2, 0), nullptr) << c.what;
    }
}

// A chamber whose right wall lies exactly on the window's left edge does not
// reach into the window: its node is not named there. Pipe 2 still is.
TEST_F(PlotWindowDrawing, AChamberEndingOnTheLeftEdgeIsNotNamed) {
    const double edge = ch[2] + a.lsLength[2] / 2;  // MH2's right wall, 50.6
    Draw(edge, 26, 150, 31, Data(false));
    EXPECT_TRUE(Texts("MH2").empty());
    EXPECT_TRUE(Texts(" 29.600").empty());
    EXPECT_EQ(Texts("MH3 ").size(), 1u);
}

// MH3 moved to a metre past MH2: pipe 2 is shorter than MH2's chamber. In the
// window starting at the pipe's middle (50.5) MH2's chamber still reaches in,
// and its pipe's type (4 characters, 480 wide) is centred on that middle,
// which is the box's left edge: it starts 240 left of it.
TEST_F(PlotWindowDrawing, APipeTypeCentredOnTheLeftEdgeStartsLeftOfIt) {
    Node(3, "MH3", 400030, 300041, 29.20, 27.60, "MH1200");
    BuildArrays(test::kRunGuids, g, a);
    ch = NodeChainages(a.lsX, a.lsY, a.lsRadi, a.szArray);
    ASSERT_DOUBLE_EQ(ch[3], 51);
    Draw((ch[2] + ch[3]) / 2, 26, 90, 31, Data(false));
    const auto found = Texts("S150");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0]->world[0].x, W().subPlotLeft - 240, 1e-6);
}

// Window -1..126: MH3 (110) is the last node in it and pipe 3's middle (125)
// lies one chainage unit, 14020 / 127 = 110 twips, inside the right edge at
// 15940. Centred there, its type (8 characters, 960 wide) and its gradients
// (5 characters, 600 wide) would cross the frame: each is moved to the edge
// and ends there, starting at 15940 - 960 = 14980 and 15940 - 600 = 15340.
TEST_F(PlotWindowDrawing, PipeTextsOfTheLastNodeInTheWindowEndAtTheRightEdge) {
    Draw(-1, 26, 126, 31, Data(false));
    ASSERT_DOUBLE_EQ(W().subPlotRight, 15940);
    ASSERT_LT(W().subPlotRight - Xp(125), 300);
    struct At {
        std::string text, band;
        double x;
    } texts[] = {{"   S150 ", "Pipe Type", 14980}, {" 0.7 ", "Gradient %", 15340}, {" 150 ", "Gradient 1:", 15340}};
    for (const At& t : texts) {
        const double top = Band(t.band).first;
        const auto found = Texts(t.text);
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const Primitive* p) {
            return std::fabs(p->world[0].x - t.x) < 1e-6 && std::fabs(p->world[0].y - top) < 1e-6;
        })) << t.text;
    }
}

// A window in which no node lies names the nodes beyond its edges. Every
// character is 120 wide and the profile box runs from 1920 to 15940, so the
// left texts start at 1920 + 120 = 2040 and the right ones end at
// 15940 - 120 = 15820: "MH3 >" (600) starts at 15220. The type of the pipe
// crossing the window, " S150" (600), is centred on the box at
// (1920 + 15940) / 2 - 300 = 8630. Chainages read upwards from the bottom
// of the Chainage band, the last band, which ends at the plot bottom. The
// chambers of the nodes beyond the edges reach into the window as far as
// their walls (0.6 either side of the node), their tops at the cover level.
TEST_F(PlotWindowDrawing, AWindowWithoutNodesNamesTheNodesBeyondItsEdges) {
    struct Piece {
        double c1, c2, cover;
    };
    struct Case {
        const char* what;
        double minx, maxx;
        std::string leftId, rightId, leftCh, rightCh;
        bool pipeType;
        std::vector<Piece> chambers;
    } cases[] = {
        {"between MH1 and MH2", 0.3, 49.7, "< MH1", "MH2 >", " 0.000", " 50.000", true,
         {{0.3, 0.6, 30.00}, {49.4, 49.7, 29.60}}},
        {"between MH2 and MH3", 50.3, 109.7, "< MH2", "MH3 >", " 50.000", " 110.000", true,
         {{50.3, 50.6, 29.60}, {109.4, 109.7, 29.20}}},
        {"between the last two nodes", 110.3, 139.7, "< MH3", "MH4 >", " 110.000", " 140.000", true,
         {{110.3, 110.6, 29.20}, {139.4, 139.7, 29.00}}},
        // MH3 on the right edge is not in the window: it is the node beyond it.
        {"MH3 on the right edge", 60, 110, "< MH2", "MH3 >", " 50.000", " 110.000", true,
         {{109.4, 110, 29.20}}},
        {"before the first node", -5, -0.3, "", "MH1 >", "", " 0.000", false, {{-0.6, -0.3, 30.00}}},
        {"beyond the last node", 140.3, 180, "< MH4", "", " 140.000", "", false, {{140.3, 140.6, 29.00}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Draw(c.minx, 26, c.maxx, 31, Data(false));
        ASSERT_DOUBLE_EQ(W().subPlotLeft, 1920);
        ASSERT_DOUBLE_EQ(W().subPlotRight, 15940);
        const double nodeTop = Band("Node ID").first, typeTop = Band("Pipe Type").first;
        const double chainageBottom = Band("Chainage").second;
        ASSERT_DOUBLE_EQ(chainageBottom, W().plotBottom);
        struct Flat {
            std::string text;
            double x, y;
        };
        std::vector<Flat> flat;
        if (!c.leftId.empty()) flat.push_back({c.leftId, 2040, nodeTop});
        if (!c.rightId.empty()) flat.push_back({c.rightId, 15820 - 600, nodeTop});
        if (c.pipeType) flat.push_back({" S150", 8630, typeTop});
        for (const Flat& f : flat) {
            const auto found = Texts(f.text);
            ASSERT_EQ(found.size(), 1u) << f.text;
            EXPECT_EQ(found[0]->font.escapement, 0) << f.text;
            EXPECT_NEAR(found[0]->world[0].x, f.x, 1e-6) << f.text;
            EXPECT_NEAR(found[0]->world[0].y, f.y, 1e-6) << f.text;
        }
        EXPECT_EQ(Texts(" S150").size(), c.pipeType ? 1u : 0u);
        struct Up {
            std::string text;
            double x;
        };
        std::vector<Up> upwards;
        if (!c.leftCh.empty()) upwards.push_back({c.leftCh, 2040});
        if (!c.rightCh.empty()) upwards.push_back({c.rightCh, 15820});
        for (const Up& u : upwards) {
            const auto found = Texts(u.text);
            ASSERT_EQ(found.size(), 1u) << u.text;
            EXPECT_EQ(found[0]->font.escapement, 900) << u.text;
            EXPECT_NEAR(found[0]->device[0].x, page.toDeviceX(u.x), 1.0) << u.text;
            EXPECT_NEAR(found[0]->device[0].y, page.toDeviceY(chainageBottom), 1.0) << u.text;
        }
        // Nothing else names a node: one "< " at most, on the left only, and
        // one " >" at most, on the right only.
        int lefts = 0, rights = 0;
        for (const Primitive& p : page.primitives())
            if (p.kind == Primitive::Text) {
                lefts += p.text.rfind("< ", 0) == 0;
                rights += p.text.size() > 2 && p.text.compare(p.text.size() - 2, 2, " >") == 0;
            }
        EXPECT_EQ(lefts, c.leftId.empty() ? 0 : 1);
        EXPECT_EQ(rights, c.rightId.empty() ? 0 : 1);
        for (const Piece& piece : c.chambers)
            EXPECT_NE(LineAt(piece.c1, piece.cover, piece.c2, piece.cover, 0), nullptr)
                << "chamber top at " << piece.cover << " from " << piece.c1;
    }
}

// In a window without nodes the pipe crossing it is drawn from wall to wall,
// the other bands stay empty, and with the Node ID band off the nodes are
// not named while their chainages still are.
TEST_F(PlotWindowDrawing, AWindowWithoutNodesDrawsItsPipeAndOnlyItsMarkers) {
    struct Case {
        double minx, maxx;
        double c1, z1, c2, z2;  // the crossing pipe's invert, wall to wall
    } cases[] = {{0.3, 49.7, 0.6, 28.50, 49.4, 28.10}, {110.3, 139.7, 110.6, 27.60, 139.4, 27.40}};
    for (const Case& c : cases) {
        Draw(c.minx, 26, c.maxx, 31, Data(false));
        EXPECT_NE(LineAt(c.c1, c.z1, c.c2, c.z2, 0), nullptr) << c.minx;
    }
    // No level, gradient or plain node ID of MH2 or MH3 in any band, and no
    // chamber drawn across the window.
    Draw(60, 26, 100, 31, Data(false));
    EXPECT_EQ(LineAt(60, 29.60, 100, 29.60, 0), nullptr);
    EXPECT_EQ(LineAt(60, 29.20, 100, 29.20, 0), nullptr);
    for (const char* t : {" 29.600", " 29.200", " 28.100", " 27.600", " 0.8", " 120", "MH2", "MH3", "   S150 "})
        EXPECT_TRUE(Texts(t).empty()) << t;
    // Before the first node nothing is drawn at the level 0 the run does
    // not hold (there is no pipe before MH1).
    Draw(-5, -0.3, -0.3, 1, Data(false));
    for (const Primitive& p : page.primitives())
        if (p.kind == Primitive::Line && p.pen.colour == 0 && p.world.size() == 2) {
            EXPECT_FALSE(std::fabs(p.world[0].y - Yp(0)) < 1e-6 && std::fabs(p.world[1].y - Yp(0)) < 1e-6)
                << p.world[0].x << " to " << p.world[1].x;
        }

    plot.SetPlotTitles("Pipe Type~Chainage", "~");
    plot.RenumberPlots2(1, page);
    Draw(60, 26, 100, 31, Data(false));
    EXPECT_TRUE(Texts("< MH2").empty());
    EXPECT_TRUE(Texts("MH3 >").empty());
    EXPECT_EQ(Texts(" S150").size(), 1u);
    EXPECT_EQ(Texts(" 50.000").size(), 1u);
    EXPECT_EQ(Texts(" 110.000").size(), 1u);
}

TEST_F(PlotWindowDrawing, ThePreviewDrawsWithThinPens) {
    Draw(-1, 26, 141, 31, Data(), false);
    int lines = 0;
    for (const Primitive& p : page.primitives())
        if (p.kind == Primitive::Line || p.kind == Primitive::Rectangle) {
            ++lines;
            EXPECT_EQ(p.pen.width, 1);
        }
    EXPECT_GT(lines, 20);
}

TEST_F(PlotWindowDrawing, GroundPointsInTheWindowAreMarkedByCrosses) {
    // Levels 26.5..31.5: the ground's points at 0 (31.0), 30 (29.5) and 90
    // (29.0) lie in the box, 60 (26.0) below it and 140 is the line's end.
    // Each point in the box gets an X of four arms at 45 degrees, 10 pixels
    // (150 twips) long on paper, 2 (30 twips) on the preview.
    for (const bool printing : {true, false}) {
        Draw(-1, 26.5, 141, 31.5, Data(), printing);
        const double arm = (printing ? 150.0 : 30.0) / std::sqrt(2.0);
        int arms = 0;
        for (const Primitive& p : page.primitives())
            if (p.kind == Primitive::Line && p.pen.colour == kGround &&
                std::fabs(std::hypot(p.world[1].x - p.world[0].x, p.world[1].y - p.world[0].y) - arm * std::sqrt(2.0)) <
                    1e-6)
                ++arms;
        EXPECT_EQ(arms, 12) << printing;
        for (const auto& [c, z] : {std::pair{0.0, 31.0}, {30.0, 29.5}, {90.0, 29.0}})
            for (const auto& [dx, dy] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) {
                const bool found = std::any_of(page.primitives().begin(), page.primitives().end(), [&](const Primitive& p) {
                    return p.kind == Primitive::Line && p.pen.colour == kGround &&
                           std::fabs(p.world[0].x - Xp(c)) < 1e-6 && std::fabs(p.world[0].y - Yp(z)) < 1e-6 &&
                           std::fabs(p.world[1].x - (Xp(c) + dx * arm)) < 1e-6 &&
                           std::fabs(p.world[1].y - (Yp(z) + dy * arm)) < 1e-6;
                });
                EXPECT_TRUE(found) << c << " " << dx << "," << dy << " printing " << printing;
            }
    }
}

TEST_F(PlotWindowDrawing, GroundEnteringFromTheLeftIsCutThereAndLabelled) {
    // Window 40..150, levels 26.5..31.5. The ground falls from 29.5 at 30 to
    // 26.0 at 60: at the left edge it stands at 29.5 - 3.5 x 10 / 30, and it
    // leaves the box's bottom (26.5) at 30 + 30 x 3 / 3.5. From 60 it rises
    // to 29.0 at 90, back into the box at 60 + 30 x 0.5 / 3.
    const Colour verge = RGB(200, 0, 0), road = RGB(0, 0, 200);
    ogl.layerColours = {{2, verge}, {3, road}};
    LsPlotData d = Data();
    d.ogl.colours = true;
    Draw(40, 26.5, 150, 31.5, d);
    const double atEdge = 29.5 - 3.5 * 10 / 30, leavesAt = 30 + 30 * 3 / 3.5;
    // The entering piece takes the colour of the surface under it (the verge).
    EXPECT_NE(LineAt(40, atEdge, leavesAt, 26.5, verge), nullptr);
    EXPECT_NE(LineAt(65, 26.5, 90, 29.0, road), nullptr);
    EXPECT_NE(LineAt(90, 29.0, 140, 29.5, road), nullptr);
    // "OGL" beside the box, four X widths left of it, centred where the
    // entering piece ends (text height 240).
    const auto label = Texts("OGL");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_NEAR(label[0]->world[0].x, W().subPlotLeft - 480, 1e-6);
    EXPECT_NEAR(label[0]->world[0].y, Yp(26.5) - 120, 1e-6);
}

// A window inside one long ground segment (90 at 29.0 to 140 at 29.5) holds
// no ground point: "OGL" is written where the segment leaves the window on
// the right, at 130: 29.0 + 0.5 x 40 / 50 = 29.4 (text height 240).
TEST_F(PlotWindowDrawing, GroundWithoutAPointInTheWindowIsLabelledWhereItLeaves) {
    Draw(100, 27, 130, 31, Data());
    const auto label = Texts("OGL");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_NEAR(label[0]->world[0].x, W().subPlotLeft - 480, 1e-6);
    EXPECT_NEAR(label[0]->world[0].y, Yp(29.4) - 120, 1e-6);
}

TEST_F(PlotWindowDrawing, TheSecondSurfaceLabelKeepsClearOfTheFirst) {
    // Both surfaces enter the window 40..150 (levels 25..32) from the left,
    // ending their entering pieces at 60: the existing ground at 26.0, the
    // finished ground `dy` twips lower on the page. A label less than one text
    // height (240) below the first goes to one height below it, one less than
    // two heights above it to two heights (480) above it.
    plot.SetPlotTitles("Node~Pipe Type~Chainage", "~");
    plot.RenumberPlots2(1, page);
    struct Case {
        double dy, expected;
    } cases[] = {{100, 240}, {400, 400}, {-300, -480}, {-600, -600}};
    for (const Case& c : cases) {
        minx = 40, maxx = 150, miny = 25, maxy = 32;
        const double perLevel = (W().subPlotBottom - W().subPlotTop) / 7;
        GroundProfile fgl = ogl;
        for (double& z : fgl.z32) z -= c.dy / perLevel;
        LsPlotData d = Data();
        d.fgl = LsSurface{&fgl, false, false, false};
        Draw(40, 25, 150, 32, d);
        const auto first = Texts("OGL"), second = Texts("FGL");
        ASSERT_EQ(first.size(), 1u) << c.dy;
        ASSERT_EQ(second.size(), 1u) << c.dy;
        EXPECT_NEAR(first[0]->world[0].y, Yp(26.0) - 120, 1e-6) << c.dy;
        EXPECT_NEAR(second[0]->world[0].y, Yp(26.0) + c.expected, 1e-6) << c.dy;
    }
}

TEST_F(PlotWindowDrawing, DipsAreDrawnOnceMoreWithThinnerPenAndMayFillTheBands) {
    // The dipped line 0.3 under the ground at the same points; levels
    // 25.5..31.5 hold every point of both.
    ogl.dipsCh32 = ogl.mdlCh32;
    ogl.dipsZ32 = {0, 30.7, 29.2, 25.7, 28.7, 29.2};
    ogl.dipLayers = ogl.layers32;
    ogl.numDips = 5;
    for (const bool dipLevels : {false, true}) {
        LsPlotData d = Data();
        d.ogl = LsSurface{&ogl, false, true, dipLevels};
        Draw(-1, 25.5, 141, 31.5, d);
        // Each line drawn once: its segment 30..60 and the cross at 30. On
        // paper the ground takes 2 pixels (30 twips), the dipped line 1 (15).
        for (const auto& [z30, z60, width] : {std::tuple{29.5, 26.0, 30}, {29.2, 25.7, 15}}) {
            int segments = 0, arms = 0;
            for (const Primitive& p : page.primitives()) {
                if (p.kind != Primitive::Line || p.pen.colour != kGround || p.world.size() != 2) continue;
                if (std::fabs(p.world[0].x - Xp(30)) > 1e-6 || std::fabs(p.world[0].y - Yp(z30)) > 1e-6) continue;
                EXPECT_EQ(p.pen.width, width) << z30;
                if (std::fabs(p.world[1].x - Xp(60)) < 1e-6 && std::fabs(p.world[1].y - Yp(z60)) < 1e-6) ++segments;
                if (std::fabs(std::hypot(p.world[1].x - p.world[0].x, p.world[1].y - p.world[0].y) - 150) < 1e-6)
                    ++arms;
            }
            EXPECT_EQ(segments, 1) << z30 << " " << dipLevels;
            EXPECT_EQ(arms, 4) << z30 << " " << dipLevels;
        }
        // The dipped line runs to its last point: 90 (28.7) to 140 (29.2).
        EXPECT_NE(LineAt(90, 28.7, 140, 29.2, kGround), nullptr) << dipLevels;
        // The level band shows the levels of one line: at 30 29.500 or 29.200.
        EXPECT_EQ(Texts(" 29.500").size(), dipLevels ? 0u : 1u) << dipLevels;
        EXPECT_EQ(Texts(" 29.200").size(), dipLevels ? 1u : 0u) << dipLevels;
        EXPECT_EQ(Texts("| Verge, west").size(), 1u) << dipLevels;
        EXPECT_EQ(Texts("OGL").size(), 1u) << dipLevels;
    }
}

TEST_F(PlotWindowDrawing, AGroundPointOnTheLeftEdgeWritesItsLevelInsideTheBox) {
    Draw(30, 26.5, 150, 31.5, Data());
    const auto level = Texts(" 29.500");
    ASSERT_EQ(level.size(), 1u);
    EXPECT_NEAR(level[0]->device[0].x, page.toDeviceX(W().subPlotLeft + 120), 1.0);
}

// With only the two ground bands, "OGL Surface" is the first band and
// "OGL Level" the last, ending at the plot's bottom. The surface names stand
// on the band's top where the surface changes (MH1's end at 0, then 60); the
// levels of the points in the window (0, 30, 60 and 90) read upwards from
// the plot's bottom.
TEST_F(PlotWindowDrawing, GroundTextsInTheFirstAndTheLastBand) {
    plot.SetPlotTitles("OGL Surface~OGL Level", "~");
    plot.RenumberPlots2(1, page);
    Draw(-1, 25, 141, 32, Data());
    const double top = Band("OGL Surface").first;
    ASSERT_DOUBLE_EQ(Band("OGL Level").second, W().plotBottom);
    struct Flat {
        std::string text;
        double c;
    } names[] = {{"| Verge, west", 0}, {"| Carriageway", 60}};
    for (const Flat& f : names) {
        const auto found = Texts(f.text);
        ASSERT_EQ(found.size(), 1u) << f.text;
        EXPECT_NEAR(found[0]->world[0].x, Xp(f.c), 1e-6) << f.text;
        EXPECT_NEAR(found[0]->world[0].y, top, 1e-6) << f.text;
    }
    struct Up {
        std::string text;
        double c;
    } levels[] = {{" 31.000", 0}, {" 29.500", 30}, {" 26.000", 60}, {" 29.000", 90}};
    for (const Up& u : levels) {
        const auto found = Texts(u.text);
        ASSERT_EQ(found.size(), 1u) << u.text;
        EXPECT_EQ(found[0]->font.escapement, 900) << u.text;
        EXPECT_NEAR(found[0]->device[0].x, page.toDeviceX(Xp(u.c)), 1.0) << u.text;
        EXPECT_NEAR(found[0]->device[0].y, page.toDeviceY(W().plotBottom), 1.0) << u.text;
    }
}

TEST_F(PlotWindowDrawing, NoWindowOrNoExaggerationDrawsNothingWrong) {
    // A window the page does not have draws nothing and does not end a print.
    for (int idx : {0, 2}) {
        page.clearRecord();
        EXPECT_FALSE(plot.DrawPlotWindow2(idx, page, true, 0, 26, 200, 31, Data())) << idx;
        EXPECT_TRUE(page.primitives().empty()) << idx;
    }
    // An exaggeration of 0 draws the levels as 1 does.
    plot.SetVertEx(0);
    Draw(-1, 26, 141, 31, Data(false));
    EXPECT_NE(LineAt(0.6, 28.50, 49.4, 28.10, 0), nullptr);
}

}  // namespace
}  // namespace fluvanta::sections
