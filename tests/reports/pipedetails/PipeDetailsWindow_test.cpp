// The pipe page composer: the plot scale, the page's items in their drawing
// order on a recorded page, and the print run with its progress and Cancel.
#include "reports/pipedetails/PipeDetailsWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>

#include "../framework/FrameworkTestSupport.h"
#include "PipePagesTestSupport.h"
#include "common/document/DocumentState.h"
#include "common/printing/PrintingState.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"
#include "platform/ui/RecordingUi.h"
#include "platform/ui/UiService.h"

namespace fluvanta::reports {
namespace {

TEST(PlotScale, AutomaticNearestAndFixed) {
    // A 50 m pipe between chambers 1.2 long with 0.2 walls: 57.6 m drawn;
    // a frame 10000 twips high holds 0.1764 m of paper: about 1:326.6.
    struct Case {
        int index;
        const char* entry;
        const char* nearest;
        double plotScale;
    };
    const Case cases[] = {{0, "auto", "", 326.6},      {1, "nearest...", "50", 350}, {1, "nearest...", "25", 350},
                          {1, "nearest...", "100", 400}, {1, "nearest...", "", 326.6}, {2, "1:500", "", 500},
                          {3, "1:1000", "25", 1000}};
    const double drawn = 50 + (0.6 + 0.2) * 2 + 6;
    for (const Case& c : cases) {
        const PagePlotScale p = ChoosePlotScale(drawn, 2000, 12000, c.index, c.entry, c.nearest);
        EXPECT_NEAR(p.plotScale, c.plotScale, c.plotScale == 326.6 ? 0.05 : 1e-9) << c.entry << c.nearest;
        // The drawing scale follows: paper twips a metre = 56693 / n.
        EXPECT_NEAR(p.scale, kTwipsPerMetre / p.plotScale, 1e-6);
    }
    // An automatic 1:125 with step 25 goes to 1:150.
    const double d125 = 10000 / kTwipsPerMetre * 125;
    EXPECT_NEAR(ChoosePlotScale(d125, 0, 10000, 1, "nearest...", "25").plotScale, 150, 1e-9);
    // Drawings at or above life size: 0.5 m drawn in 10000 twips (0.1764 m
    // of paper) is 1:2.835; 0.1 m is 1:0.567, and "1:1" fixes it at 1:1.
    EXPECT_NEAR(ChoosePlotScale(0.5, 0, 10000, 0, "auto", "").plotScale, 0.5 * kTwipsPerMetre / 10000, 1e-9);
    const PagePlotScale life = ChoosePlotScale(0.1, 0, 10000, 2, "1:1", "");
    EXPECT_NEAR(life.plotScale, 1, 1e-12);
    EXPECT_NEAR(life.scale, kTwipsPerMetre, 1e-6);
    // No frame, a frame turned over (its top below its bottom) or no
    // length: no scale, whatever the choice.
    struct None {
        double drawn, top, bottom;
        int index;
        const char* entry;
    } nones[] = {{drawn, 5000, 5000, 0, "auto"}, {drawn, 5000, 5000, 2, "1:500"}, {drawn, 5000, 5000, 1, "nearest..."},
                 {drawn, 12000, 2000, 0, "auto"}, {drawn, 12000, 2000, 2, "1:500"},
                 {0, 2000, 12000, 0, "auto"},    {0, 2000, 12000, 2, "1:500"}};
    for (const None& n : nones) {
        const PagePlotScale p = ChoosePlotScale(n.drawn, n.top, n.bottom, n.index, n.entry, "50");
        EXPECT_EQ(p.plotScale, 0) << n.drawn << " " << n.entry;
        EXPECT_EQ(p.scale, 0) << n.drawn << " " << n.entry;
    }
}

TEST(TravellerHeight, KeysThatRedraw) {
    struct Case {
        int key;
        const char* text;
        bool redraws;
    };
    const Case cases[] = {{8, "2.", true},     {46, "2.5", true},  {48, "2.50", true}, {57, "2.59", true},
                          {96, "2.50", true},  {105, "3", true},   {110, "3.", true},  {13, "2.5", false},
                          {190, "2.", false},  {47, "2.5", false}, {58, "2.5", false}, {95, "2.5", false},
                          {106, "2.5", false}, {8, "", false},     {50, "", false}};
    for (const Case& c : cases) EXPECT_EQ(TravellerKeyRedraws(c.key, c.text), c.redraws) << c.key << " " << c.text;
}

class ComposerTest : public test::LoadingTest {
protected:
    void SetUp() override {
        test::LoadingTest::SetUp();
        ResetPrintingState();
        ResetPlotState();
        ResetPrinters();
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{PdfPrinterInfo()}));
        for (int s = 0; s < kReportStyleCount; ++s) {
            gReportFontNames[static_cast<std::size_t>(s)] = "Arial";
            gReportFontSizes[static_cast<std::size_t>(s)] = 8;
        }
        // Lengths as the network's calculation leaves them.
        for (std::int32_t row = 1; row <= 5; ++row) net.grid.setText(kPipesSheet, gColPipeLength, row, "30.000");
        window.parentGrid = &net.grid;
        window.RunSetup();
        window.loadingWindow = false;
        window.LoadPages();
    }
    void TearDown() override {
        ResetPrintingState();
        ResetPrinters();
        test::LoadingTest::TearDown();
    }
    static std::size_t IndexOf(const std::vector<Primitive>& prims, const std::function<bool(const Primitive&)>& f) {
        for (std::size_t i = 0; i < prims.size(); ++i)
            if (f(prims[i])) return i;
        return prims.size();
    }
    static bool HasText(const std::vector<Primitive>& prims, const std::string& text) {
        return std::any_of(prims.begin(), prims.end(),
                           [&](const Primitive& p) { return p.kind == Primitive::Text && p.text == text; });
    }
    PipeDetailsWindow window;
};

TEST_F(ComposerTest, APageDrawsItsItemsInOrder) {
    ASSERT_EQ(window.PageCount(), 5);
    const RecordedPage page = window.PreviewPage(1);
    const auto& prims = page.primitives;
    EXPECT_TRUE(HasText(prims, "Pipe Details: MH01 - MH02"));
    EXPECT_TRUE(HasText(prims, "Pipe Details: MH01~MH02"));
    EXPECT_TRUE(HasText(prims, "Legend"));
    EXPECT_TRUE(HasText(prims, "MH01"));
    EXPECT_TRUE(HasText(prims, "flow"));
    EXPECT_TRUE(HasText(prims, "10m Invert Levels"));
    EXPECT_TRUE(HasText(prims, "Pipe type: S150"));
    const std::size_t band = IndexOf(prims, [](const Primitive& p) {
        return p.kind == Primitive::Polygon && p.brush.style == Brush::Hatched;
    });
    const std::size_t chamber = IndexOf(prims, [](const Primitive& p) { return p.kind == Primitive::Ellipse; });
    const std::size_t pipe = IndexOf(prims, [](const Primitive& p) {
        return p.kind == Primitive::Polygon && p.brush.style == Brush::Solid && p.brush.colour == 0xFFFFFF &&
               p.world.size() == 4;
    });
    const std::size_t table = IndexOf(prims, [](const Primitive& p) {
        return p.kind == Primitive::Text && p.text == "Chamber";
    });
    ASSERT_LT(band, prims.size());
    EXPECT_LT(band, chamber);
    EXPECT_LT(chamber, pipe);
    EXPECT_LT(pipe, table);
    // The plan frame holds the drawn length: the automatic scale fits it.
    const PageBox& F = window.pageAreas[9];
    EXPECT_GT(F.x2, F.x1);
    EXPECT_NEAR(F.lowerEndY - F.upperEndY, 30 * kTwipsPerMetre / window.plotScale, 1);
    EXPECT_EQ(window.cboScale.items.front(), "auto");
    // The traveller's depth labels.
    EXPECT_EQ(window.lblUpperDepth.rfind("Upper Depth: ", 0), 0u);
}

TEST_F(ComposerTest, ACurvedPipePageInTheSameOrder) {
    net.grid.setText(kPipesSheet, gColPipeRadius, 2, "40");
    window.LoadPages();
    const RecordedPage page = window.PreviewPage(2);
    const auto& prims = page.primitives;
    EXPECT_TRUE(HasText(prims, "40.0m"));
    const std::size_t band = IndexOf(prims, [](const Primitive& p) {
        return p.kind == Primitive::Polygon && p.brush.style == Brush::Hatched && p.brush.hatch == 0;
    });
    const std::size_t chamber = IndexOf(prims, [](const Primitive& p) { return p.kind == Primitive::Ellipse; });
    // The pipe along its arc: a band of many points in the pipe's colour.
    const std::size_t pipe = IndexOf(prims, [](const Primitive& p) {
        return p.kind == Primitive::Polygon && p.brush.style == Brush::Solid && p.world.size() > 20;
    });
    const std::size_t table = IndexOf(prims, [](const Primitive& p) {
        return p.kind == Primitive::Text && p.text == "Chamber";
    });
    ASSERT_LT(band, prims.size());
    ASSERT_LT(pipe, prims.size());
    EXPECT_LT(band, chamber);
    EXPECT_LT(chamber, pipe);
    EXPECT_LT(pipe, table);
    EXPECT_NE(window.arcRadius, 0);
    EXPECT_FALSE(HasText(prims, "*Pipe radius is not drawn to scale."));
    // A tight curve that bulges wider than the plan frame is drawn flatter,
    // and the data table says so.
    net.grid.setText(kPipesSheet, gColPipeRadius, 2, "16");
    window.LoadPages();
    const RecordedPage tight = window.PreviewPage(2);
    EXPECT_TRUE(window.radiusNotToScale);
    EXPECT_GE(std::abs(window.arcRadius), 32);
    EXPECT_TRUE(HasText(tight.primitives, "*Pipe radius is not drawn to scale."));
}

TEST_F(ComposerTest, TheScaleChoiceHoldsForThePageAndGoesBackToAutoOnAnother) {
    window.PreviewPage(1);
    const double automatic = window.plotScale;
    ASSERT_GT(automatic, 0);
    const auto& items = window.cboScale.items;
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[1], "nearest...");
    // The fixed scales offered are not below the automatic one.
    EXPECT_GE(std::stod(items[2].substr(2)), std::round(automatic));
    // A fixed scale, then "nearest..." with a step of 50.
    window.cboScale.listIndex = 2;
    window.PreviewPage(1);
    EXPECT_DOUBLE_EQ(window.plotScale, std::stod(items[2].substr(2)));
    const PageBox& F = window.pageAreas[9];
    EXPECT_NEAR(F.lowerEndY - F.upperEndY, 30 * kTwipsPerMetre / window.plotScale, 1e-6);
    window.cboScale.listIndex = 1;
    window.cboScale_Click();  // "nearest..." opens the step list
    ASSERT_TRUE(window.cboNearest.enabled);
    window.cboNearest.listIndex = window.cboNearest.indexOfData(0);
    for (int i = 0; i < window.cboNearest.listCount(); ++i)
        if (window.cboNearest.items[static_cast<std::size_t>(i)] == "50") window.cboNearest.listIndex = i;
    window.PreviewPage(1);
    EXPECT_DOUBLE_EQ(window.plotScale, (std::floor(std::round(automatic) / 50) + 1) * 50);
    // Another page: "auto" again, the step list empty and closed.
    window.PreviewPage(2);
    EXPECT_EQ(window.cboScale.listIndex, 0);
    EXPECT_EQ(window.cboNearest.listIndex, 0);
    EXPECT_FALSE(window.cboNearest.enabled);
    // The header caption carries the gradient when asked.
    window.options.chkShow[kShowTitleGradient] = true;
    const RecordedPage page = window.PreviewPage(2);
    EXPECT_TRUE(HasText(page.primitives, "Pipe Details: MH02~MH03 " + window.gradientText));
    EXPECT_EQ(window.gradientText.rfind("Gradient (inner-inner) 1:", 0), 0u);
}

TEST_F(ComposerTest, APipeWithoutADefinitionShowsItsOwnGradientInItsHeader) {
    // Node centres 30 apart, chambers 1.2 across: 28.8 between inner walls.
    // MH02~MH03 falls 0.38 (1:75.789); MH01~MH02, of a type the library
    // lacks, falls 0.4 (1:72, 1.389%): its header shows its own gradient,
    // never the one of the page composed before it.
    net.grid.setText(kPipesSheet, gColPipeType, 1, "NOSUCH");
    window.LoadPages();
    window.options.chkShow[kShowTitleGradient] = true;
    const RecordedPage before = window.PreviewPage(2);
    EXPECT_TRUE(HasText(before.primitives, "Pipe Details: MH02~MH03 Gradient (inner-inner) 1:75.789 (1.319%)"));
    const RecordedPage page = window.PreviewPage(1);
    EXPECT_TRUE(HasText(page.primitives, "Pipe Details: MH01~MH02 Gradient (inner-inner) 1:72.000 (1.389%)"));
}

TEST_F(ComposerTest, WithEveryOptionOffThePlanReachesTheBodysRight) {
    window.options.chkShow.fill(false);
    window.options.optTrJcGraphic = kNoGraphic;
    const RecordedPage page = window.PreviewPage(2);
    EXPECT_FALSE(HasText(page.primitives, "Legend"));
    EXPECT_FALSE(HasText(page.primitives, "flow"));
    EXPECT_LT(window.pageAreas[9].x2, window.pageAreas[1].x2);
    EXPECT_DOUBLE_EQ(window.pageAreas[8].x2, window.pageAreas[1].x2);
    EXPECT_GT(window.pageAreas[9].x2, window.pageAreas[1].x2 - 400);
}

TEST_F(ComposerTest, TheRightColumnStacksUnderTheItemsShown) {
    // Invert levels without the connections table: from the body's top,
    // the legend one X short of it.
    window.options.chkShow[kShowJunctionText] = false;
    const RecordedPage page = window.PreviewPage(1);
    const auto& A = window.pageAreas;
    EXPECT_DOUBLE_EQ(A[6].y1, A[1].y1);
    EXPECT_GT(A[8].x2, A[8].x1);
    EXPECT_LT(A[8].x2, A[6].x1);
    const double X = A[6].x1 - A[8].x2;
    EXPECT_GT(X, 50);
    EXPECT_LT(X, 300);
    // The traveller sits between the invert levels and the cross section,
    // never taller than the pipe data table; the cross section as tall as it.
    const double table = A[3].y2 - A[3].y1;
    EXPECT_NEAR(A[7].y2 - A[7].y1, table, 1e-6);
    EXPECT_DOUBLE_EQ(A[7].y2, A[1].y2);
    EXPECT_LE(A[10].y2 - A[10].y1, table + 1e-6);
    EXPECT_LT(A[10].y2, A[7].y1);
    EXPECT_GT(A[10].y1, A[6].y2);
    EXPECT_DOUBLE_EQ(A[10].x1, A[7].x1);
    // The traveller's staff (the longest upright line in the box's left half)
    // is centred on the box's height; its four leader lines start a quarter
    // across the box, two X short of it.
    const PageBox& T = A[10];
    double staffLength = 0, staffMiddle = 0;
    int leaders = 0;
    const double leaderStart = T.x1 + (T.x2 - T.x1) / 4 - 2 * X;
    for (const Primitive& p : page.primitives) {
        if (p.kind != Primitive::Line || p.world.size() < 2) continue;
        const PointD a = p.world[0], b = p.world[1];
        const bool inBox = a.x >= T.x1 && a.x <= T.x2 && a.y >= T.y1 && a.y <= T.y2;
        if (inBox && a.x == b.x && a.x < (T.x1 + T.x2) / 2 && std::abs(b.y - a.y) > staffLength) {
            staffLength = std::abs(b.y - a.y);
            staffMiddle = (a.y + b.y) / 2;
        }
        if (a.y == b.y && std::abs(a.x - leaderStart) < 1e-6) ++leaders;
    }
    ASSERT_GT(staffLength, 0);
    EXPECT_NEAR(staffMiddle, (T.y1 + T.y2) / 2, 1e-6);
    EXPECT_EQ(leaders, 4);
    // The plan frame between the columns.
    EXPECT_GT(A[9].x1, A[3].x2);
    EXPECT_LT(A[9].x2, A[10].x1);
    EXPECT_GT(A[9].y1, A[1].y1);
}

TEST_F(ComposerTest, WithoutTheCrossSectionTheTravellerReachesDownToTheBodysFoot) {
    // Shown after a page with the cross section: its box there is no
    // longer in the way.
    window.PreviewPage(1);
    ASSERT_LT(window.pageAreas[7].y1, window.pageAreas[7].y2);
    window.options.chkShow[kShowCrossSection] = false;
    window.PreviewPage(1);
    const auto& A = window.pageAreas;
    EXPECT_DOUBLE_EQ(A[7].y1, A[1].y2);
    // One line of text above the foot.
    EXPECT_LT(A[10].y2, A[1].y2);
    EXPECT_GT(A[10].y2, A[1].y2 - 400);
}

// The pipe data table: drawn once, centred on the page body's height (its
// box a quarter line lower, for the half line of room above its rows).
TEST_F(ComposerTest, TheDataTableIsDrawnOnceOnTheBodysMiddle) {
    const RecordedPage page = window.PreviewPage(1);
    int drawn = 0;
    for (const Primitive& p : page.primitives)
        if (p.kind == Primitive::Text && p.text == "Pipe class") ++drawn;
    EXPECT_EQ(drawn, 1);
    const auto& A = window.pageAreas;
    const double middle = (A[1].y1 + A[1].y2) / 2;
    EXPECT_GT((A[3].y1 + A[3].y2) / 2, middle);
    EXPECT_LT((A[3].y1 + A[3].y2) / 2, middle + 200);
}

// A page position outside the list (none yet, or one past the last) gives
// the page's heading and footer alone, never an error.
TEST_F(ComposerTest, APositionOutsideTheListGivesAnEmptyPage) {
    for (int position : {0, 6}) {
        RecordedPage page;
        ASSERT_NO_THROW(page = window.PreviewPage(position)) << position;
        EXPECT_FALSE(std::any_of(page.primitives.begin(), page.primitives.end(), [](const Primitive& p) {
            return p.kind == Primitive::Text && p.text.rfind("Pipe Details: ", 0) == 0;
        })) << position;
    }
}

TEST_F(ComposerTest, OneFlowArrowIntoTheLowerChamber) {
    // Page 2 (MH02 <- MH03): at MH02 the pipe MH01~MH02 twice and MH02~MH04
    // (narrower); only the first of the two widest gets the arrow.
    const RecordedPage page = window.PreviewPage(2);
    std::size_t arrows = 0;
    for (const auto& p : page.primitives)
        if (p.kind == Primitive::Line && p.pen.width == 3) ++arrows;
    // On the preview both are 3 pixels wide: the page's flow arrow (3 lines)
    // and one arrow into the lower chamber (3).
    EXPECT_EQ(arrows, 6u);
    ASSERT_EQ(window.lowerOtherPipes.size(), 3u);
    EXPECT_EQ(window.lowerOtherPipes[0].first, "MH01");
}

TEST_F(ComposerTest, TheChamberTablesStandTopAndBottomLeftWithTheirOtherPipes) {
    // Page 2, MH02 <- MH03 (its row names the nodes "mh02" and "mh03"): the
    // up chamber at the top left with MH05, which drains into it; the down
    // chamber at the bottom left with the pipe's inlet at 99.32, MH01 twice
    // and MH04.
    window.showCompass = true;
    const RecordedPage page = window.PreviewPage(2);
    const auto& A = window.pageAreas;
    const auto textsIn = [&](const PageBox& b) {
        std::vector<std::string> out;
        for (const auto& p : page.primitives)
            if (p.kind == Primitive::Text && p.world[0].x >= b.x1 && p.world[0].x <= b.x2 && p.world[0].y >= b.y1 &&
                p.world[0].y < b.y2)
                out.push_back(p.text);
        return out;
    };
    const auto outlined = [&](const PageBox& b) {
        return std::any_of(page.primitives.begin(), page.primitives.end(), [&](const Primitive& p) {
            return p.kind == Primitive::Rectangle && p.brush.style == Brush::Hollow && std::abs(p.world[0].x - b.x1) < 1e-6 &&
                   std::abs(p.world[0].y - b.y1) < 1e-6 && std::abs(p.world[1].x - b.x2) < 1e-6 &&
                   std::abs(p.world[1].y - b.y2) < 1e-6;
        });
    };
    EXPECT_DOUBLE_EQ(A[2].x1, A[1].x1);
    EXPECT_DOUBLE_EQ(A[2].y1, A[1].y1);
    EXPECT_DOUBLE_EQ(A[4].x1, A[1].x1);
    EXPECT_DOUBLE_EQ(A[4].y2, A[1].y2);
    EXPECT_LT(A[2].y2, A[4].y1);
    const std::vector<std::string> upper = textsIn(A[2]), lower = textsIn(A[4]);
    const auto has = [](const std::vector<std::string>& v, const std::string& t) {
        return std::find(v.begin(), v.end(), t) != v.end();
    };
    EXPECT_TRUE(has(upper, "mh03"));
    EXPECT_TRUE(has(upper, "  MH05"));
    EXPECT_FALSE(has(upper, "Inlet invert level"));
    EXPECT_FALSE(has(upper, "mh02"));
    EXPECT_TRUE(has(lower, "mh02"));
    EXPECT_TRUE(has(lower, "Inlet invert level"));
    EXPECT_TRUE(has(lower, "99.320"));
    EXPECT_TRUE(has(lower, "  MH04"));
    EXPECT_EQ(std::count(lower.begin(), lower.end(), "  MH01"), 2);
    EXPECT_FALSE(has(lower, "mh03"));
    EXPECT_TRUE(outlined(A[2]));
    EXPECT_TRUE(outlined(A[4]));
    // The compass stands in a square of four text lines right of the upper
    // table, one "X" from it, at the body's top: its white box there.
    const double X = A[9].x1 - std::max({A[2].x2, A[3].x2, A[4].x2});
    EXPECT_NEAR(A[11].x1, A[2].x2 + X, 1e-6);
    EXPECT_DOUBLE_EQ(A[11].y1, A[1].y1);
    EXPECT_TRUE(std::any_of(page.primitives.begin(), page.primitives.end(), [&](const Primitive& p) {
        return p.kind == Primitive::Rectangle && p.brush.style == Brush::Solid && p.brush.colour == 0xFFFFFF &&
               std::abs(p.world[0].x - A[11].x1) < 1e-6 && std::abs(p.world[0].y - A[11].y1) < 1e-6 &&
               std::abs(p.world[1].x - A[11].x2) < 1e-6 && std::abs(p.world[1].y - A[11].y2) < 1e-6;
    }));
    EXPECT_GT(A[11].x2, A[11].x1);
}

TEST_F(ComposerTest, TheCompassTurnsWithThePlan) {
    // The plan is turned so that the pipe runs down the page; the compass
    // turns the same way, so its north points where north lies on the page.
    // MH04 moved north-east of MH02 and MH05 south-west of MH03, so the
    // pipes from them run south-west and north-east.
    net.grid.setText(kNodesSheet, gColNodeEasting, 4, "412405.000");
    net.grid.setText(kNodesSheet, gColNodeEasting, 5, "412375.000");
    net.grid.setText(kNodesSheet, gColNodeNorthing, 5, "287624.000");
    for (std::int32_t row : {3, 4}) net.grid.setText(kPipesSheet, gColPipeLength, row, "42.426");
    window.LoadPages();
    window.showCompass = true;
    const double h = std::sqrt(0.5);
    struct Case {
        int position;
        const char* flow;
        double northX, northY;  // north on the page: x right, y down
    } cases[] = {
        {1, "west: north to the left", -1, 0},
        {3, "south-west: north up and left", -h, -h},
        {4, "north-east: north down and right", h, h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow);
        const RecordedPage page = window.PreviewPage(c.position);
        const Primitive* compass = nullptr;
        for (const auto& p : page.primitives)
            if (p.kind == Primitive::Image && p.picture == window.compassPic0.picture) compass = &p;
        ASSERT_NE(compass, nullptr);
        // The picture's north (up) turned counter-clockwise on the page.
        const double t = compass->rotation;
        EXPECT_NEAR(-std::sin(t), c.northX, 1e-9);
        EXPECT_NEAR(-std::cos(t), c.northY, 1e-9);
    }
    // Against the plan's own turn: on MH01~MH02's page the far ends of the
    // other pipes at MH02 stand where the compass says. MH03 lies east of
    // MH02 and MH04 north-east: with north to the left, east is up the page.
    window.PreviewPage(1);
    const auto& up = window.page.upperChamber;
    struct Far {
        const char* pipe;
        double pageX, pageY;  // unit direction from MH02 on the page
    } far[] = {{"MH02~MH03", 0, -1}, {"MH02~MH04", -h, -h}};
    for (const Far& f : far) {
        SCOPED_TRACE(f.pipe);
        const auto p = std::find_if(window.page.extraPipes.begin(), window.page.extraPipes.end(),
                                    [&](const SinglePipeSegment& e) { return e.get_pipeID() == f.pipe; });
        ASSERT_NE(p, window.page.extraPipes.end());
        const double dx = p->pipeExtraEast - up.Easting, dy = -(p->pipeExtraNorth - up.Northing);
        const double d = std::hypot(dx, dy);
        ASSERT_GT(d, 1);
        EXPECT_NEAR(dx / d, f.pageX, 1e-6);
        EXPECT_NEAR(dy / d, f.pageY, 1e-6);
    }
}

TEST_F(ComposerTest, ThePipeRunsDownTheFramesCentreLine) {
    // The chambers' rings (recorded by their centres) on the frame's middle
    // column, 30 m apart at the page's plot scale and halfway down the frame.
    for (int position : {1, 2}) {
        SCOPED_TRACE(position);
        const RecordedPage page = window.PreviewPage(position);
        const PageBox& F = window.pageAreas[9];
        ASSERT_GT(window.plotScale, 0);
        const double half = 0.5 * 30 * kTwipsPerMetre / window.plotScale * window.previewScaleY;
        const double x = (F.x1 + F.x2) / 2, y = (F.y1 + F.y2) / 2;
        const auto ringAt = [&](double cy) {
            return std::any_of(page.primitives.begin(), page.primitives.end(), [&](const Primitive& p) {
                return p.kind == Primitive::Ellipse && !p.world.empty() && std::abs(p.world[0].x - x) < 1e-6 &&
                       std::abs(p.world[0].y - cy) < 1e-6;
            });
        };
        EXPECT_TRUE(ringAt(y - half));
        EXPECT_TRUE(ringAt(y + half));
    }
}

TEST_F(ComposerTest, ThePlanFrameStandsOneXFromTheWidestTableAndTheNearestRightItem) {
    // MH01 and MH05 renamed as a designer names headwalls: page 1's lower
    // chamber and page 4's upper chamber get the widest chamber table.
    const std::string outfall = "OUTFALL HEADWALL TO THE RIVER AT RIVERSIDE WALK NO 01";
    const std::string inlet = "INLET HEADWALL FROM BROOK LANE CULVERT EAST SIDE NO 05";
    net.node(1, outfall, 412345, 287654, 100.8, 98.9, "MH1200");
    net.node(5, inlet, 412405, 287694, 102.3, 100.2, "MH1200");
    net.pipe(1, outfall, "MH02", 98.9, 99.3, "S150", kGuid1);
    net.pipe(5, outfall, "MH02", 98.95, 99.35, "S150", kGuid5);
    net.pipe(4, "MH03", inlet, 99.8, 100.2, "S100", kGuid4);
    for (std::int32_t row = 1; row <= 5; ++row) net.grid.setText(kPipesSheet, gColPipeLength, row, "30.000");
    window.LoadPages();
    const auto& A = window.pageAreas;
    struct Left {
        int position;
        std::size_t widest;  // 2 upper chamber, 4 lower chamber
    } lefts[] = {{1, 4}, {4, 2}};
    for (const Left& l : lefts) {
        SCOPED_TRACE(l.position);
        window.PreviewPage(l.position);
        for (std::size_t other : {2u, 3u, 4u})
            if (other != l.widest) {
                ASSERT_GT(A[l.widest].x2, A[other].x2 + 500) << other;
            }
        EXPECT_GT(A[9].x1 - A[l.widest].x2, 50);
        EXPECT_LT(A[9].x1 - A[l.widest].x2, 300);
    }
    // One item of the right column at a time: the frame ends one "X" short
    // of it, and the traveller and the cross section line up with it.
    struct Right {
        const char* shown;
        int show;  // the one "Show" tick left on, 0 for none
        int graphic;
        std::size_t item;
    } rights[] = {{"connections text", kShowJunctionText, kNoGraphic, 5},
                  {"10 m invert levels", kShowInvertLevels, kNoGraphic, 6},
                  {"cross section", kShowCrossSection, kNoGraphic, 7},
                  {"traveller", 0, kTravellerGraphic, 10},
                  {"junction connections graphic", 0, kJunctionGraphic, 12}};
    for (const Right& r : rights) {
        SCOPED_TRACE(r.shown);
        window.options.chkShow.fill(false);
        if (r.show) window.options.chkShow[static_cast<std::size_t>(r.show)] = true;
        window.options.optTrJcGraphic = r.graphic;
        window.PreviewPage(3);
        const double R = A[r.item].x1;
        ASSERT_LT(R, A[1].x2 - 1000);
        EXPECT_GT(R - A[9].x2, 50);
        EXPECT_LT(R - A[9].x2, 300);
        EXPECT_DOUBLE_EQ(A[7].x1, R);
        EXPECT_DOUBLE_EQ(A[10].x1, R);
        // The legend's right edge: one "X" short of a table heading the
        // column, else the body's right edge.
        if (r.item == 5 || r.item == 6) {
            EXPECT_GT(R - A[8].x2, 50);
            EXPECT_LT(R - A[8].x2, 300);
        } else {
            EXPECT_DOUBLE_EQ(A[8].x2, A[1].x2);
        }
    }
}

TEST_F(ComposerTest, TheRightColumnsBoxesAndWhatTheyHold) {
    // A gully pipe joins MH01~MH02 12.5 m up from MH01; its row in the
    // connections table reads 12.500, 0.100 and the angle 40.1.
    Grid& g = net.grid;
    net.pipe(6, "J(MH01,12.5,MH02)", "MH05", 99.2, 100.2, "S100", "{1D4E7F20-6A3B-4C5D-8E9F-A0B1C2D3E406}");
    g.setText(kPipesSheet, gColPipeConnectsTo, 6, kGuid1);
    g.setText(kPipesSheet, gColPipeJNode, 6, "412357.5,287654");
    g.setText(kPipesSheet, gColPipeDownInlet, 6, "99.2");
    g.setText(kPipesSheet, gColPipeLength, 6, "58.6");
    window.LoadPages();
    const auto& A = window.pageAreas;
    const auto textsIn = [](const RecordedPage& page, const PageBox& b) {
        std::vector<std::string> out;
        for (const auto& p : page.primitives)
            if (p.kind == Primitive::Text && p.world[0].x >= b.x1 && p.world[0].x <= b.x2 && p.world[0].y >= b.y1 &&
                p.world[0].y < b.y2)
                out.push_back(p.text);
        return out;
    };
    const auto has = [](const std::vector<std::string>& v, const std::string& t) {
        return std::find(v.begin(), v.end(), t) != v.end();
    };
    const auto outlined = [](const RecordedPage& page, const PageBox& b) {
        return std::any_of(page.primitives.begin(), page.primitives.end(), [&](const Primitive& p) {
            return p.kind == Primitive::Rectangle && p.brush.style == Brush::Hollow &&
                   std::abs(p.world[0].x - b.x1) < 1e-6 && std::abs(p.world[0].y - b.y1) < 1e-6 &&
                   std::abs(p.world[1].x - b.x2) < 1e-6 && std::abs(p.world[1].y - b.y2) < 1e-6;
        });
    };
    struct Case {
        const char* shown;
        bool connections, invertLevels;
        int graphic;
    } cases[] = {{"connections, invert levels, traveller", true, true, kTravellerGraphic},
                 {"connections and traveller", true, false, kTravellerGraphic},
                 {"invert levels and junction graphic", false, true, kJunctionGraphic},
                 {"nothing but the cross section", false, false, kNoGraphic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        window.options.chkShow[kShowJunctionText] = c.connections;
        window.options.chkShow[kShowInvertLevels] = c.invertLevels;
        window.options.optTrJcGraphic = c.graphic;
        const RecordedPage page = window.PreviewPage(1);
        // The junction's row in the connections table, and nowhere without it.
        const std::vector<std::string> connections = textsIn(page, A[5]);
        EXPECT_EQ(has(connections, "12.500") && has(connections, "0.100") && has(connections, "40.1"),
                  c.connections);
        const bool anywhere = std::any_of(page.primitives.begin(), page.primitives.end(), [](const Primitive& p) {
            return p.kind == Primitive::Text && p.text == "40.1";
        });
        EXPECT_EQ(anywhere, c.connections);
        if (c.connections) {
            EXPECT_TRUE(outlined(page, A[5]));
        }
        // Each item a line under the one above it.
        if (c.connections && c.invertLevels) {
            EXPECT_GT(A[6].y1, A[5].y2 + 50);
            EXPECT_LT(A[6].y1, A[5].y2 + 400);
        }
        const std::size_t graphic = c.graphic == kTravellerGraphic ? 10 : 12;
        if (c.graphic != kNoGraphic) {
            const PageBox& above = c.invertLevels ? A[6] : A[5];
            EXPECT_GT(A[graphic].y1, above.y2 + 50);
            EXPECT_GT(A[7].y1 - A[graphic].y2, 50);
            EXPECT_LT(A[7].y1 - A[graphic].y2, 400);
            EXPECT_LE(A[graphic].y2 - A[graphic].y1, A[3].y2 - A[3].y1 + 1e-6);
            EXPECT_TRUE(outlined(page, A[graphic]));
        }
        // The traveller's staff inside its box.
        const std::vector<std::string> traveller = textsIn(page, A[10]);
        EXPECT_EQ(has(traveller, "Dig Level") && has(traveller, "Top of Pipe"), c.graphic == kTravellerGraphic);
        EXPECT_TRUE(outlined(page, A[7]));
    }
}

TEST_F(ComposerTest, ACrowdedColumnGivesTheTravellerTheRoomLeftUnderTheConnections) {
    // Thirty-four gully pipes join the 30 m MH01~MH02, 0.8 m apart from
    // 0.5 m: their connections table reaches far down the column, so the
    // traveller gets less than the pipe data table's height, one line under
    // the table and one line over the cross section.
    Grid& g = net.grid;
    for (std::int32_t k = 0; k < 34; ++k) {
        const std::int32_t row = 6 + k;
        const double d = 0.5 + 0.8 * k;
        char guid[64];
        std::snprintf(guid, sizeof guid, "{1D4E7F20-6A3B-4C5D-8E9F-A0B1C2D3E5%02d}", k);
        net.pipe(row, "J(MH01," + test::Num(d) + ",MH02)", "MH05", 99.2, 100.2, "S100", guid);
        g.setText(kPipesSheet, gColPipeConnectsTo, row, kGuid1);
        g.setText(kPipesSheet, gColPipeJNode, row, test::Num(412345 + d) + ",287654");
        g.setText(kPipesSheet, gColPipeDownInlet, row, "99.2");
        g.setText(kPipesSheet, gColPipeLength, row, "60.000");
    }
    window.LoadPages();
    window.options.chkShow[kShowInvertLevels] = false;
    window.options.optTrJcGraphic = kTravellerGraphic;
    window.PreviewPage(1);
    const auto& A = window.pageAreas;
    ASSERT_EQ(window.page.juncSegments.size(), 34u);
    const double table = A[3].y2 - A[3].y1;
    ASSERT_LT(A[10].y2 - A[10].y1, table - 100);
    ASSERT_GT(A[10].y2, A[10].y1);
    EXPECT_GT(A[10].y1 - A[5].y2, 50);
    EXPECT_LT(A[10].y1 - A[5].y2, 400);
    EXPECT_NEAR(A[10].y1 - A[5].y2, A[7].y1 - A[10].y2, 1e-6);
}

// On an A5 page the right column is short: the traveller is given what is
// left between the item above it and the cross section, one line from each,
// and stays shorter than the pipe data table. Above it stand the legend
// alone (with the data table listing the pipe's four volumes, 23 lines), or
// the invert levels.
TEST_F(ComposerTest, OnASmallPageTheTravellerTakesTheRoomUnderTheLegendOrTheInvertLevels) {
    for (int i = 0; i < window.SizeList.listCount(); ++i)
        if (window.SizeList.items[static_cast<std::size_t>(i)] == "A5") window.SelectSizeEntry(i);
    ASSERT_EQ(window.SizeList.text(), "A5");
    const auto& A = window.pageAreas;
    struct Case {
        const char* shown;
        bool invertLevels, volumes;
        std::size_t above;
    };
    for (const Case& c : {Case{"the legend", false, true, 8}, Case{"the invert levels", true, false, 6}}) {
        SCOPED_TRACE(c.shown);
        window.options.chkShow[kShowJunctionText] = false;
        window.options.chkShow[kShowInvertLevels] = c.invertLevels;
        window.options.chkShow[kShowLegend] = true;
        window.options.chkPipeVolShow = c.volumes;
        window.options.optTrJcGraphic = kTravellerGraphic;
        window.PreviewPage(1);
        const double table = A[3].y2 - A[3].y1;
        const double line = A[10].y1 - A[c.above].y2;
        EXPECT_GT(line, 50);
        EXPECT_LT(line, 400);
        EXPECT_NEAR(A[7].y1 - A[10].y2, line, 1e-6);
        EXPECT_NEAR(A[7].y2 - A[7].y1, table, 1e-6);
        EXPECT_LT(A[10].y2 - A[10].y1, table - 100);
        EXPECT_GT(A[10].y2 - A[10].y1, 10 * line);
        EXPECT_LT(A[c.above].y2, A[7].y1 - table / 2);
    }
}

// The plan frame starts three lines of the heading's font under the body's
// top, whatever the report's own font: a heading of 16 pt over a report of
// 8 pt sets it twice as far down as a heading of 8 pt.
TEST_F(ComposerTest, ThePlanFrameStartsThreeHeadingLinesDown) {
    const auto planTop = [this](int headingSize) {
        gReportFontSizes[rsHeading] = headingSize;
        window.SetupHeadingLabels();
        window.PreviewPage(1);
        return window.pageAreas[9].y1 - window.pageAreas[1].y1;
    };
    const double small = planTop(8), large = planTop(16);
    ASSERT_GT(small, 100);
    EXPECT_NEAR(large / small, 2, 0.15);
}

TEST_F(ComposerTest, AJunctionPipePageAndItsConnections) {
    window.options.chkShow[kShowJunctionText] = true;
    window.options.optTrJcGraphic = kJunctionGraphic;
    for (int position = 1; position <= window.PageCount(); ++position) {
        const RecordedPage page = window.PreviewPage(position);
        EXPECT_TRUE(HasText(page.primitives, "Connections")) << position;
        EXPECT_TRUE(HasText(page.primitives, "(not to scale) ")) << position;
    }
}

TEST_F(ComposerTest, PrintsTheRangeAsOneDocumentAndSavesTheOptions) {
    ScriptedUi ui;
    UiOverride guard(ui);
    const std::string file = std::string(std::getenv("HOME")) + "/site.pvx";
    { std::ofstream(file) << "[Nodes]\n"; }
    window.parentDataFile = file;
    window.options.txtTrvHt = "3.5";
    window.cboPrintRange.listIndex = kAllPages;
    EXPECT_EQ(window.PrintRun(), ReportWindow::PrintOutcome::Printed);
    PipeReportOptions saved;
    LoadPipeReportSettings(file, saved);
    EXPECT_EQ(saved.txtTrvHt, "3.5");
    auto& printer = static_cast<RecordingPrinter&>(CurrentPrinter());
    EXPECT_EQ(printer.documentsFinished(), 1);
    EXPECT_EQ(printer.lastDocument().size(), 5u);
    std::size_t progress = 0;
    for (const auto& e : ui.events())
        if (e.kind == UiEvent::Kind::ProgressUpdate && e.text.find(" of 5") != std::string::npos) ++progress;
    EXPECT_EQ(progress, 5u);
    // Cancel at the third page: the job is killed, nothing printed, and the
    // options changed since are not saved.
    window.options.txtTrvHt = "3.8";
    ui.cancelProgressAt(3);
    EXPECT_EQ(window.PrintRun(), ReportWindow::PrintOutcome::Cancelled);
    EXPECT_EQ(printer.documentsFinished(), 1);
    EXPECT_EQ(printer.documentsKilled(), 1);
    EXPECT_FALSE(window.printingToPrinter);
    LoadPipeReportSettings(file, saved);
    EXPECT_EQ(saved.txtTrvHt, "3.5");
    // A page text without pages: no message and no job, the options kept.
    window.cboPrintRange.listIndex = kTypedPages;
    window.txtPrintPages.text = " , ";
    window.options.txtTrvHt = "4.0";
    const std::size_t boxes = ui.boxes().size();
    EXPECT_EQ(window.PrintRun(), ReportWindow::PrintOutcome::NothingToPrint);
    EXPECT_EQ(ui.boxes().size(), boxes);
    LoadPipeReportSettings(file, saved);
    EXPECT_EQ(saved.txtTrvHt, "4.0");
    // A refused page text: the message, no job, and the options not saved.
    window.txtPrintPages.text = "2-9";
    window.options.txtTrvHt = "5.0";
    ui.pushAnswer(vbOK);
    EXPECT_EQ(window.PrintRun(), ReportWindow::PrintOutcome::NothingToPrint);
    EXPECT_EQ(ui.events().back().text, kPrintRangeErrorText);
    EXPECT_EQ(printer.documentsFinished() + printer.documentsKilled(), 2);
    LoadPipeReportSettings(file, saved);
    EXPECT_EQ(saved.txtTrvHt, "4.0");
}

// The texts of a page and where they stand on it.
std::vector<std::tuple<std::string, double, double>> PageTexts(const RecordedPage& page) {
    std::vector<std::tuple<std::string, double, double>> out;
    for (const Primitive& p : page.primitives)
        if (p.kind == Primitive::Text && !p.device.empty()) out.emplace_back(p.text, p.device[0].x, p.device[0].y);
    return out;
}

// A printed page carries what its preview shows, at the plot scale chosen
// there: the page on screen with a fixed scale prints at that scale, and
// every page of a run of all pages prints as its own preview does, however
// many pages were composed before it.
TEST_F(ComposerTest, APrintedPageCarriesWhatItsPreviewShows) {
    ScriptedUi ui;
    UiOverride guard(ui);
    auto& printer = static_cast<RecordingPrinter&>(CurrentPrinter());
    window.pages.current = 3;
    window.PreviewPage(3);
    window.cboScale.listIndex = 3;  // the second fixed scale offered
    const std::string fixed = window.cboScale.items.at(3);
    const RecordedPage shown = window.PreviewPage(3);
    ASSERT_DOUBLE_EQ(window.plotScale, std::stod(fixed.substr(2))) << fixed;
    window.cboPrintRange.listIndex = kCurrentPage;
    ASSERT_EQ(window.PrintRun(), ReportWindow::PrintOutcome::Printed);
    ASSERT_EQ(printer.lastDocument().size(), 1u);
    EXPECT_EQ(PageTexts(printer.lastDocument()[0]), PageTexts(shown));
    EXPECT_DOUBLE_EQ(window.plotScale, std::stod(fixed.substr(2)));
    // The window still shows page 3 at that scale.
    EXPECT_EQ(PageTexts(window.PreviewPage(3)), PageTexts(shown));
    EXPECT_EQ(window.cboScale.listIndex, 3);
    // Other pages printed while page 3 is shown take its fixed scale too,
    // and say so in their legends.
    window.options.chkShow[kShowLegend] = true;
    window.PreviewPage(3);
    for (PipePageRow& row : window.pages.rows) row.selected = false;
    window.pages.rows[1].selected = window.pages.rows[3].selected = true;
    window.cboPrintRange.listIndex = kSelectedPages;
    ASSERT_EQ(window.PrintRun(), ReportWindow::PrintOutcome::Printed);
    ASSERT_EQ(printer.lastDocument().size(), 2u);
    for (const RecordedPage& page : printer.lastDocument())
        EXPECT_TRUE(HasText(page.primitives, "1 : " + fixed.substr(2) + " ")) << fixed;
    EXPECT_EQ(window.cboScale.listIndex, 3);
    window.options.chkShow[kShowLegend] = false;

    // "auto" on every page: each printed page is its own preview.
    window.pages.current = 1;
    window.PreviewPage(1);
    ASSERT_EQ(window.cboScale.listIndex, 0);
    window.cboPrintRange.listIndex = kAllPages;
    ASSERT_EQ(window.PrintRun(), ReportWindow::PrintOutcome::Printed);
    const std::vector<RecordedPage> printed = printer.lastDocument();
    ASSERT_EQ(printed.size(), 5u);
    for (int position = 5; position >= 1; --position)
        EXPECT_EQ(PageTexts(printed[static_cast<std::size_t>(position) - 1]), PageTexts(window.PreviewPage(position)))
            << position;
}

TEST_F(ComposerTest, BadDataGivesAReadablePage) {
    // A pipe of a type the library does not hold, a node that is not on the
    // Nodes sheet, levels missing, no length, a radius that cannot span its
    // chambers, an offset wider than the chamber.
    net.grid.setText(kPipesSheet, gColPipeType, 1, "NOSUCH");
    net.grid.setText(kPipesSheet, gColPipeUpId, 2, "MH99");
    net.grid.setText(kPipesSheet, gColPipeDownOutlet, 3, "-999");
    net.grid.setText(kPipesSheet, gColPipeUpOutlet, 3, "");
    net.grid.setText(kPipesSheet, gColPipeLength, 4, "0");
    net.grid.setText(kPipesSheet, gColPipeRadius, 4, "0.5");
    net.grid.setText(kPipesSheet, gColPipeRadius, 5, "-7");
    net.grid.setText(kPipesSheet, gColPipeDownOffset, 5, "3");
    net.grid.setText(kNodesSheet, gColNodeCoverLevel, 1, "-999");
    // A length far beyond any pipe, straight and curved.
    net.grid.setText(kPipesSheet, gColPipeLength, 2, "1E+09");
    net.grid.setText(kPipesSheet, gColPipeLength, 3, "1E+09");
    net.grid.setText(kPipesSheet, gColPipeRadius, 3, "600000000");
    window.LoadPages();
    for (const int rule : {1, 2, 3, 4}) {
        gUsersLengthChoice = static_cast<std::int16_t>(rule);
        for (int position = 1; position <= window.PageCount(); ++position) {
            RecordedPage page;
            ASSERT_NO_THROW(page = window.PreviewPage(position)) << "page " << position << " rule " << rule;
            EXPECT_TRUE(std::any_of(page.primitives.begin(), page.primitives.end(), [](const Primitive& p) {
                return p.kind == Primitive::Text && p.text.rfind("Pipe Details: ", 0) == 0;
            })) << position;
        }
    }
    gUsersLengthChoice = 2;
}

}  // namespace
}  // namespace fluvanta::reports
