// The live section: what a line across the pipes and the models leaves in the
// section's state, the picture, the readouts and the cursor marker.
#include "sections/live/LiveSectionWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "common/drawing/PictureScaling.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelFileReading.h"
#include "ground/models/ModelTestSupport.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/sections/ModelSectionServices.h"
#include "network/worksheets/Worksheets.h"
#include "platform/ui/RecordingUi.h"
#include "sections/live/LiveSectionTestSupport.h"
#include "sections/live/SectionCrossingSort.h"

namespace fluvanta::sections {
namespace {

using test::RecordingSectionView;
using test::TrenchPipe;

class LiveSectionTest : public ::testing::Test {
protected:
    LiveSectionTest() : window(state) {
        window.setView(&view);
        window.viewTicks[LiveSectionWindow::kLineIntersections] = true;
    }
    ~LiveSectionTest() override {
        ground::gBackgroundModels.clear();
        ground::gModelCount = 0;
        ground::gPrimaryModel = 0;
        ground::gModelNumPts = 0;
    }
    void pipes(std::vector<SectionPipe> list) {
        std::vector<std::string> guids;
        for (std::size_t i = 0; i < list.size(); ++i)
            guids.push_back("{6F9619FF-8B86-D011-B42D-00C04FC964F" + std::to_string(i) + "}");
        state.gSectionPipes.assign(std::move(list), std::move(guids));
    }
    LiveSectionState state;
    RecordingSectionView view;
    LiveSectionWindow window;
};

TEST(SortSectionCrossings, ExchangeOrderKeepsItsTieRule) {
    // A and B 1 from the start, C on it: C, B, A.
    const std::vector<double> E{0, 1, 0, 0}, N{0, 0, 1, 0};
    const auto order = SectionCrossingOrder(0, 0, E, N, 3);
    EXPECT_EQ(order, (std::vector<std::int32_t>{0, 3, 2, 1}));
    std::vector<std::string> labels{"", "A", "B", "C"};
    ApplySectionOrder(labels, order);
    EXPECT_EQ(labels, (std::vector<std::string>{"", "C", "B", "A"}));
    // Already in order, and reversed.
    const std::vector<double> E4{0, 1, 2, 3, 4}, N4(5, 0.0);
    EXPECT_EQ(SectionCrossingOrder(0, 0, E4, N4, 4), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(SectionCrossingOrder(5, 0, E4, N4, 4), (std::vector<std::int32_t>{0, 4, 3, 2, 1}));
}

TEST_F(LiveSectionTest, OneCrossingGivesItsLevelAndRoomForTheBuildHeight) {
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 255, 0);
    ASSERT_EQ(state.gSectionCrossCount, 1);
    EXPECT_NEAR(state.crossings[1].level, 9.6, 1e-12);
    EXPECT_NEAR(state.gSectionChainage[1], 5, 1e-12);
    EXPECT_NEAR(state.gSectionFullMinX, 5, 1e-12);
    EXPECT_NEAR(state.gSectionFullMaxX, 5, 1e-12);
    EXPECT_NEAR(state.gSectionFullMinY, 9.6, 1e-12);
    // 0.1 of bed and 0.3 of surround above the lowest level.
    EXPECT_NEAR(state.gSectionFullMaxY, 10.0, 1e-12);
    EXPECT_EQ(state.gSectionViewMaxY, state.gSectionFullMaxY);
    EXPECT_EQ(state.gLastSectionModelColour, 255);
    EXPECT_TRUE(window.modColVisible);
}

TEST_F(LiveSectionTest, ExaggerationMultipliesLevelsNotChainages) {
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(3, 0, 3, 10, 8, 7, 0, "MH4~MH3")});
    struct Case {
        const char* box;
        double plotted1, plotted2;
    };
    for (const Case& c : {Case{"1", 9.6, 7.6}, Case{"0", 9.6, 7.6}, Case{"2", 19.2, 15.2}, Case{"x", 9.6, 7.6}}) {
        window.ExagerateBox = c.box;
        window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
        ASSERT_EQ(state.gSectionChainageCount, 2) << c.box;
        EXPECT_NEAR(state.gSectionChainage[1], 5, 1e-12) << c.box;
        EXPECT_NEAR(state.gSectionChainage[2], 8, 1e-12) << c.box;
        EXPECT_NEAR(state.gSectionLevelPlotted[1], c.plotted1, 1e-12) << c.box;
        EXPECT_NEAR(state.gSectionLevelPlotted[2], c.plotted2, 1e-12) << c.box;
        EXPECT_NEAR(state.crossings[2].level, 7.6, 1e-12) << c.box;  // the level itself is never exaggerated
    }
}

TEST_F(LiveSectionTest, CrossingsAreOrderedAlongTheLineWhateverTheirListOrder) {
    pipes({TrenchPipe(6, 0, 6, 10, 10, 9, 0, "C"), TrenchPipe(2, 0, 2, 10, 10, 9, 0, "A"),
           TrenchPipe(4, 0, 4, 10, 10, 9, 0, "B")});
    window.CalcAndDrawSectionInfo(0, 5, 10, 5, 0, 0);
    ASSERT_EQ(state.gSectionCrossCount, 3);
    EXPECT_EQ(state.crossings[1].label, "A");
    EXPECT_EQ(state.crossings[2].label, "B");
    EXPECT_EQ(state.crossings[3].label, "C");
    // Dragged the other way: C first.
    window.CalcAndDrawSectionInfo(10, 5, 0, 5, 0, 0);
    EXPECT_EQ(state.crossings[1].label, "C");
    EXPECT_NEAR(state.gSectionChainage[3], 8, 1e-12);
}

TEST_F(LiveSectionTest, NothingCutLeavesAnEmptySectionAndNoStaleResult) {
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    ASSERT_EQ(state.gSectionChainageCount, 1);
    view.pic.clearRecord();
    window.CalcAndDrawSectionInfo(10, 4, 20, 4, 0, 0);  // misses the pipe
    EXPECT_EQ(state.gSectionChainageCount, 0);
    EXPECT_FALSE(state.hasContent());
    ASSERT_FALSE(view.pic.primitives().empty());
    for (const Primitive& p : view.pic.primitives()) EXPECT_EQ(p.kind, Primitive::Clear);
    // Without "Line intersections" no pipe is cut.
    window.viewTicks[LiveSectionWindow::kLineIntersections] = false;
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    EXPECT_EQ(state.gSectionCrossCount, 0);
}

TEST_F(LiveSectionTest, ParallelPipesWithOneIdAreBothCutAndDrawn) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(6, 0, 6, 10, 10, 9)});  // same ID "MH2~MH1"
    window.CalcAndDrawSectionInfo(-5, 4, 11, 4, 0, 0);
    ASSERT_EQ(state.gSectionCrossCount, 2);
    EXPECT_NE(state.crossings[1].index, state.crossings[2].index);
    // Each pipe: bed and surround (8 lines) and two ellipses of 32 segments.
    view.pic.clearRecord();
    window.DrawSectionPipes();
    EXPECT_EQ(view.pic.primitives().size(), 2u * (8 + 32 + 32));
}

// With the pipe details shown, each network pipe cut keeps its label.
TEST_F(LiveSectionTest, PipeDetailsKeepThePipesLabels) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    window.viewTicks[LiveSectionWindow::kText] = true;
    pipes({TrenchPipe(2, 0, 2, 10, 10, 9, 0, "A"), TrenchPipe(6, 0, 6, 10, 10, 9, 0, "B")});
    view.pic.clearRecord();
    window.CalcAndDrawSectionInfo(-5, 4, 11, 4, 0, 0);
    ASSERT_EQ(state.gSectionCrossCount, 2);
    std::vector<std::string> texts;
    for (const Primitive& p : view.pic.primitives())
        if (p.kind == Primitive::Text) texts.push_back(p.text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "A"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "B"), 1);
}

// The full view, from its toolbar button, draws the pipes cut as well as
// the ground: the same beds, surrounds, walls and bores as drawn alone.
TEST_F(LiveSectionTest, TheFullViewDrawsThePipesCut) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(6, 0, 6, 10, 10, 9)});
    window.CalcAndDrawSectionInfo(-5, 4, 11, 4, 0, 0);
    ASSERT_EQ(state.gSectionCrossCount, 2);
    view.pic.clearRecord();
    window.DrawSectionPipes();
    const std::vector<Primitive> alone = view.pic.primitives();
    ASSERT_EQ(alone.size(), 2u * (8 + 32 + 32));
    view.pic.clearRecord();
    window.Toolbar1_ButtonClick(2, true);
    const std::vector<Primitive>& full = view.pic.primitives();
    ASSERT_GE(full.size(), alone.size());
    const std::size_t from = full.size() - alone.size();
    for (std::size_t i = 0; i < alone.size(); ++i) {
        ASSERT_EQ(full[from + i].kind, alone[i].kind) << i;
        ASSERT_EQ(full[from + i].world.size(), alone[i].world.size()) << i;
        for (std::size_t k = 0; k < alone[i].world.size(); ++k) {
            EXPECT_DOUBLE_EQ(full[from + i].world[k].x, alone[i].world[k].x) << i;
            EXPECT_DOUBLE_EQ(full[from + i].world[k].y, alone[i].world[k].y) << i;
        }
    }
}

// The wall and the bore of a pipe cut by the section: the ellipses' widths
// across (in chainage) and heights (in plotted level).
struct EllipseBox {
    double width = 0, height = 0, centreX = 0, centreY = 0;
};
EllipseBox BoxOf(const std::vector<Primitive>& prims, std::size_t from, std::size_t count) {
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (std::size_t i = from; i < from + count && i < prims.size(); ++i)
        for (const PointD& w : prims[i].world) {
            x0 = std::min(x0, w.x);
            x1 = std::max(x1, w.x);
            y0 = std::min(y0, w.y);
            y1 = std::max(y1, w.y);
        }
    return {x1 - x0, y1 - y0, (x0 + x1) / 2, (y0 + y1) / 2};
}

TEST_F(LiveSectionTest, PipeWallAndBoreWidenByTheAngleOfTheCut) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    const double outer = 0.15 + 0.025, inner = 0.15;
    struct Case {
        const char* name;
        double sE, sN, eE, eN, exaggeration, widen, chainage;
    };
    const double s60 = std::sin(M_PI / 3);
    // A section that starts or ends inside the bore (0.1 from the centre
    // line) cuts the wall and the bore on one side only: the other side is
    // mirrored about the centre line, so both stay whole, centred on the
    // crossing 0.1 or 5 along the line (at 60 degrees 0.1 / sin 60 along,
    // and as wide along the line as a whole cut there).
    const Case cases[] = {
        {"square", -5, 4, 5, 4, 1, 1, 5},
        {"square, exaggerated 2", -5, 4, 5, 4, 2, 1, 5},
        {"60 degrees", -5, 4 - 5 / std::sqrt(3.0), 5, 4 + 5 / std::sqrt(3.0), 1, 1 / s60, 5},
        {"square, starting inside the bore", -0.1, 4, 5, 4, 1, 1, 0.1},
        {"square, ending inside the bore", -5, 4, 0.1, 4, 1, 1, 5},
        {"60 degrees, starting inside the bore", -0.1, 4 - 0.1 / std::sqrt(3.0), 5, 4 + 5 / std::sqrt(3.0), 1, 1 / s60,
         0.2 / std::sqrt(3.0)},
    };
    for (const Case& c : cases) {
        pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
        window.ExagerateBox = c.exaggeration == 1 ? "1" : "2";
        window.CalcAndDrawSectionInfo(c.sE, c.sN, c.eE, c.eN, 0, 0);
        view.pic.clearRecord();
        window.DrawSectionPipes();
        const auto& prims = view.pic.primitives();
        ASSERT_EQ(prims.size(), 8u + 32 + 32) << c.name;
        const EllipseBox wall = BoxOf(prims, 8, 32), bore = BoxOf(prims, 40, 32);
        // A square cut of a falling pipe meets the wall at one invert on both
        // sides: no tilt. At 60 degrees the sides lie at different inverts, so
        // only the width along the line is checked there.
        EXPECT_NEAR(wall.width, 2 * outer * c.widen, 2e-3) << c.name;
        EXPECT_NEAR(bore.width, 2 * inner * c.widen, 2e-3) << c.name;
        if (c.widen == 1) {
            EXPECT_NEAR(wall.height, 2 * outer * c.exaggeration, 1e-9) << c.name;
            EXPECT_NEAR(bore.height, 2 * inner * c.exaggeration, 1e-9) << c.name;
            // Centred on the pipe's axis above the invert at the crossing.
            EXPECT_NEAR(bore.centreY, (9.6 + inner) * c.exaggeration, 1e-9) << c.name;
            EXPECT_NEAR(bore.centreX, c.chainage, 1e-9) << c.name;
            EXPECT_NEAR(wall.centreX, c.chainage, 1e-9) << c.name;
        }
        // The bed: 0.9 wide trench cut at the angle, 0.1 bed plus the wall under the invert.
        const EllipseBox bed = BoxOf(prims, 0, 4);
        EXPECT_NEAR(bed.width, 0.9 * c.widen, 1e-9) << c.name;
        if (c.widen == 1) { EXPECT_NEAR(bed.centreY - bed.height / 2, (9.6 - 0.025 - 0.1) * c.exaggeration, 1e-9) << c.name; }
    }
}

TEST_F(LiveSectionTest, BedSurroundAndTrenchSidesStandOnTheInvert) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    view.pic.clearRecord();
    window.DrawSectionPipes();
    const auto& prims = view.pic.primitives();
    // Bed from the invert 9.6 down by wall and bed (9.475); surround from
    // the invert up to the surround top 9.475 + 0.1 + 0.3.
    const EllipseBox bed = BoxOf(prims, 0, 4), surround = BoxOf(prims, 4, 4);
    EXPECT_NEAR(bed.centreY - bed.height / 2, 9.475, 1e-9);
    EXPECT_NEAR(bed.centreY + bed.height / 2, 9.6, 1e-9);
    EXPECT_NEAR(surround.centreY - surround.height / 2, 9.6, 1e-9);
    EXPECT_NEAR(surround.centreY + surround.height / 2, 9.875, 1e-9);
    EXPECT_NEAR(bed.centreX, 5, 1e-9);
}

// A section at 45 degrees across a falling pipe: the pipe from (0, 0) north
// to (0, 10), inverts 10 to 9, and the line y = x + 4. The trench edges
// x = -0.45 and x = 0.45 are cut at (-0.45, 3.55) and (0.45, 4.45), where
// the inverts are 9.645 and 9.555; the bed's top runs between the two, at
// their chainages, whichever way the line runs and wherever it ends inside
// the trench (a straight pipe's missing edge mirrors the other exactly).
TEST_F(LiveSectionTest, BedAcrossAnAngledCutRunsBetweenTheInvertsAtTheTrenchEdges) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    struct Case {
        const char* what;
        double sE, sN, eE, eN;
    };
    const Case cases[] = {
        {"both edges cut", -5, -1, 5, 9},
        {"the other way", 5, 9, -5, -1},
        {"ending inside the trench", -5, -1, 0.2, 4.2},
        {"starting inside the trench", 0.2, 4.2, -5, -1},
        {"ending inside the trench short of the west edge", 5, 9, -0.2, 3.8},
        {"starting inside the trench short of the west edge", -0.2, 3.8, 5, 9},
    };
    for (const Case& c : cases) {
        pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
        window.CalcAndDrawSectionInfo(c.sE, c.sN, c.eE, c.eN, 0, 0);
        ASSERT_EQ(state.gSectionCrossCount, 1) << c.what;
        view.pic.clearRecord();
        window.DrawSectionPipes();
        const auto& prims = view.pic.primitives();
        ASSERT_GE(prims.size(), 8u) << c.what;
        // Chainage along the line from its start, signed; the invert there.
        const double length = std::hypot(c.eE - c.sE, c.eN - c.sN);
        const auto chainage = [&](double x, double y) {
            return ((x - c.sE) * (c.eE - c.sE) + (y - c.sN) * (c.eN - c.sN)) / length;
        };
        const PointD west{chainage(-0.45, 3.55), 9.645}, east{chainage(0.45, 4.45), 9.555};
        const auto& top = prims[0].world;
        ASSERT_EQ(top.size(), 2u) << c.what;
        const bool westFirst = std::fabs(top[0].x - west.x) < 1e-9;
        const PointD& a = westFirst ? west : east;
        const PointD& b = westFirst ? east : west;
        EXPECT_NEAR(top[0].x, a.x, 1e-9) << c.what;
        EXPECT_NEAR(top[0].y, a.y, 1e-9) << c.what;
        EXPECT_NEAR(top[1].x, b.x, 1e-9) << c.what;
        EXPECT_NEAR(top[1].y, b.y, 1e-9) << c.what;
    }
}

TEST_F(LiveSectionTest, SectionEndingInsideTheTrenchMirrorsTheMissingEdge) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
    // Ends 0.2 east of the centre line: the east trench edge (0.45) is not cut.
    window.CalcAndDrawSectionInfo(-5, 4, 0.2, 4, 0, 0);
    view.pic.clearRecord();
    window.DrawSectionPipes();
    const auto& prims = view.pic.primitives();
    ASSERT_GE(prims.size(), 8u);
    const EllipseBox bed = BoxOf(prims, 0, 4);
    EXPECT_NEAR(bed.width, 0.9, 1e-9);
    EXPECT_NEAR(bed.centreX, 5, 1e-9);
}

TEST_F(LiveSectionTest, CurvedPipeCutTwiceUsesEachCrossingOnce) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    // Half circle of radius 5 bulging east from (0,0) to (0,10); the line x = 4
    // cuts it twice.
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9, -5)});
    window.CalcAndDrawSectionInfo(4, -1, 4, 11, 0, 0);
    ASSERT_EQ(state.gSectionCrossCount, 2);
    view.pic.clearRecord();
    window.DrawSectionPipes();
    const auto& prims = view.pic.primitives();
    ASSERT_EQ(prims.size(), 2u * (8 + 32 + 32));
    const EllipseBox first = BoxOf(prims, 40, 32), second = BoxOf(prims, 72 + 40, 32);
    EXPECT_NEAR(first.centreX, state.gSectionChainage[1], 1e-9);
    EXPECT_NEAR(second.centreX, state.gSectionChainage[2], 1e-9);
    EXPECT_GT(first.centreY, second.centreY);  // the arc falls: the first crossing is higher
}

TEST_F(LiveSectionTest, CurvedPipeCutTwiceWithATrenchEdgeBeyondTheSectionsEnds) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    // The half circle of radius 5 round (0,5); the line x = 4 cuts its centre
    // line at y = 2 and y = 8 and its trench edges, 4.55 and 5.45 from the
    // centre, at y = 5 -+ sqrt(4.55^2 - 16) and y = 5 -+ sqrt(5.45^2 - 16)
    // (2.83, 7.17 and 1.30, 8.70). A crossing whose outer edge lies beyond
    // the section's end has that edge mirrored about the centre line's
    // crossing; it never takes the edge of the other crossing.
    const double inner = std::sqrt(4.55 * 4.55 - 16), outer = std::sqrt(5.45 * 5.45 - 16);
    struct Case {
        const char* name;
        double fromN, toN;
        bool firstWhole, secondWhole;  // both edges cut at the crossing
    };
    const Case cases[] = {
        {"both outer edges beyond", 1.5, 8.3, false, false},
        {"the far outer edge beyond", -1, 8.3, true, false},
        {"the near outer edge behind", 1.5, 11, false, true},
        {"every edge cut", -1, 11, true, true},
    };
    for (const Case& c : cases) {
        pipes({TrenchPipe(0, 0, 0, 10, 10, 9, -5)});
        window.CalcAndDrawSectionInfo(4, c.fromN, 4, c.toN, 0, 0);
        ASSERT_EQ(state.gSectionCrossCount, 2) << c.name;
        view.pic.clearRecord();
        window.DrawSectionPipes();
        const auto& prims = view.pic.primitives();
        ASSERT_EQ(prims.size(), 2u * (8 + 32 + 32)) << c.name;
        // The beds' ends as northings on the line x = 4.
        const double first0 = c.firstWhole ? 5 - outer : 2 - (3 - inner), first1 = 5 - inner;
        const double second0 = 5 + inner, second1 = c.secondWhole ? 5 + outer : 8 + (3 - inner);
        const EllipseBox first = BoxOf(prims, 0, 4), second = BoxOf(prims, 72, 4);
        EXPECT_NEAR(first.width, first1 - first0, 1e-9) << c.name;
        EXPECT_NEAR(first.centreX, (first0 + first1) / 2 - c.fromN, 1e-9) << c.name;
        EXPECT_NEAR(second.width, second1 - second0, 1e-9) << c.name;
        EXPECT_NEAR(second.centreX, (second0 + second1) / 2 - c.fromN, 1e-9) << c.name;
    }
    // The mirror image: a clockwise half circle (radius +5) bulging west, cut
    // by the line x = -4, gives the same beds.
    for (const Case& c : cases) {
        pipes({TrenchPipe(0, 0, 0, 10, 10, 9, 5)});
        window.CalcAndDrawSectionInfo(-4, c.fromN, -4, c.toN, 0, 0);
        ASSERT_EQ(state.gSectionCrossCount, 2) << c.name;
        view.pic.clearRecord();
        window.DrawSectionPipes();
        const auto& prims = view.pic.primitives();
        ASSERT_EQ(prims.size(), 2u * (8 + 32 + 32)) << c.name;
        const double first0 = c.firstWhole ? 5 - outer : 2 - (3 - inner), first1 = 5 - inner;
        const double second0 = 5 + inner, second1 = c.secondWhole ? 5 + outer : 8 + (3 - inner);
        const EllipseBox first = BoxOf(prims, 0, 4), second = BoxOf(prims, 72, 4);
        EXPECT_NEAR(first.width, first1 - first0, 1e-9) << c.name << " clockwise";
        EXPECT_NEAR(first.centreX, (first0 + first1) / 2 - c.fromN, 1e-9) << c.name << " clockwise";
        EXPECT_NEAR(second.width, second1 - second0, 1e-9) << c.name << " clockwise";
        EXPECT_NEAR(second.centreX, (second0 + second1) / 2 - c.fromN, 1e-9) << c.name << " clockwise";
    }
    // Cut once, from y = 5: each edge is cut once, and both are this crossing's.
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9, -5)});
    window.CalcAndDrawSectionInfo(4, 5, 4, 11, 0, 0);
    ASSERT_EQ(state.gSectionCrossCount, 1);
    view.pic.clearRecord();
    window.DrawSectionPipes();
    const EllipseBox once = BoxOf(view.pic.primitives(), 0, 4);
    EXPECT_NEAR(once.width, outer - inner, 1e-9);
    EXPECT_NEAR(once.centreX, (inner + outer) / 2, 1e-9);
}

// A pipe on a curve, MH1 (0, 0) at invert 10.00 to MH2 (0, 16) at 9.50,
// radius 10 bulging east (centre (-6, 8)), cut twice by the line x = 2; the
// mirror image, radius +10 bulging west (centre (6, 8)), cut by x = -2, is
// the same drawing. Worked by hand: a circle of radius r round the centre
// meets the line where (y - 8)^2 = r^2 - 64, so the centre line (r 10) at
// y = 2 and 14, the trench edge on the inside of the curve (r 9.55) at
// 8 -+ 5.21560 and the one on the outside (r 10.45) at 8 -+ 6.72328. The
// invert falls with the angle swept at the centre: the up end lies at
// atan2(-8, 6) = -53.130 deg, the down end at +53.130 (106.260 deg in all),
// a point (2, y) at atan2(y - 8, 8). So the inverts are 9.92349 and 9.57651
// at the centre crossings, 9.90576 and 9.59424 at the inside edge, 9.93842
// and 9.56158 at the outside edge.
// Where the section stops inside the trench the outside edge is not cut: it
// is set across the centre crossing from the inside edge, at the level
// mirrored about the centre crossing's invert. From y = 1.5 north, the first
// bed then runs from (chainage -0.28440, 2 x 9.92349 - 9.90576 = 9.94122) to
// (1.28440, 9.90576), falling north as the pipe does there; the second from
// (11.71560, 9.59424) to (13.28440, 2 x 9.57651 - 9.59424 = 9.55878). Each
// bed tilts by its own edges, whichever end of the line the other lies near.
// The line x = 3.5 cuts the pipe at only 18 degrees (the centre line at
// 8 -+ sqrt(100 - 9.5^2) = 4.87750 and 11.12250, inverts 9.83561 and
// 9.66439; the inside edge at 7.02404 and 8.97596, 9.77760 and 9.72240; the
// outside edge at 3.64655 and 12.35345): a section so near the pipe's own
// line still has each bed falling with the pipe. The view then leaves out
// walls and bores reaching past the crossings, so the beds are looked for
// among all the lines drawn.
TEST_F(LiveSectionTest, CurvedPipeCutTwiceTiltsEachMirroredBedByItsOwnEdges) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    const double a0 = std::atan2(-8.0, 6.0), sweep = -2 * a0;
    struct Case {
        const char* name;
        double east, fromN, toN;  // the line's distance from the chord, its ends
    };
    const Case cases[] = {
        {"both outside edges beyond the ends", 2, 1.5, 14.5},
        {"the far outside edge beyond the end", 2, -1, 14.5},
        {"the near outside edge behind the start", 2, 1.5, 17},
        {"every edge cut", 2, -1, 17},
        {"southwards, both outside edges beyond the ends", 2, 14.5, 1.5},
        {"southwards, the far outside edge beyond the end", 2, 17, 1.5},
        {"southwards, the near outside edge behind the start", 2, 14.5, -1},
        {"at 18 degrees, both outside edges beyond the ends", 3.5, 4, 12},
        {"at 18 degrees, the far outside edge beyond the end", 3.5, 3, 12},
        {"at 18 degrees southwards, both outside edges beyond the ends", 3.5, 12, 4},
    };
    const auto holdsLine = [](const std::vector<Primitive>& prims, const PointD& a, const PointD& b) {
        const auto at = [](const PointD& p, const PointD& q) {
            return std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9;
        };
        return std::any_of(prims.begin(), prims.end(), [&](const Primitive& q) {
            return q.world.size() == 2 &&
                   ((at(q.world[0], a) && at(q.world[1], b)) || (at(q.world[0], b) && at(q.world[1], a)));
        });
    };
    for (const double radius : {-10.0, 10.0}) {
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + (radius < 0 ? ", bulging east" : ", bulging west");
            const double across = c.east + 6;  // from the centre
            const auto invert = [&](double y) { return 10 - 0.5 * (std::atan2(y - 8, across) - a0) / sweep; };
            const auto reach = [&](double r) { return std::sqrt(r * r - across * across); };
            pipes({TrenchPipe(0, 0, 0, 16, 10.00, 9.50, radius)});
            const double x = radius < 0 ? c.east : -c.east;
            window.CalcAndDrawSectionInfo(x, c.fromN, x, c.toN, 0, 0);
            ASSERT_EQ(state.gSectionCrossCount, 2) << name;
            view.pic.clearRecord();
            window.DrawSectionPipes();
            const auto& prims = view.pic.primitives();
            const double lo = std::min(c.fromN, c.toN), hi = std::max(c.fromN, c.toN);
            const double way = c.toN > c.fromN ? 1 : -1;
            const auto chainage = [&](double y) { return (y - c.fromN) * way; };
            for (const double toward : {-1.0, 1.0}) {
                const double yc = 8 + toward * reach(10), yIn = 8 + toward * reach(9.55),
                             yOut = 8 + toward * reach(10.45);
                const PointD a{chainage(yIn), invert(yIn)};
                const PointD b = lo <= yOut && yOut <= hi ? PointD{chainage(yOut), invert(yOut)}
                                                          : PointD{2 * chainage(yc) - a.x, 2 * invert(yc) - a.y};
                EXPECT_TRUE(holdsLine(prims, a, b)) << name << ": no bed from (" << a.x << ", " << a.y << ") to ("
                                                    << b.x << ", " << b.y << ")";
            }
        }
    }
    // Ending at y = 14.1, inside the bore at the second crossing: the wall's
    // outer side (r 10.175, y 14.287) and the bore's (r 10.15, y 14.247) are
    // not cut, so wall and bore stand across the centre crossing from their
    // inner sides, at 8 + sqrt(9.825^2 - 64) = 13.704 and
    // 8 + sqrt(9.85^2 - 64) = 13.747: twice 0.296 and 0.253 wide along the
    // line (tilted by a few millimetres only, which leaves the width).
    pipes({TrenchPipe(0, 0, 0, 16, 10.00, 9.50, -10)});
    window.CalcAndDrawSectionInfo(2, -1, 2, 14.1, 0, 0);
    ASSERT_EQ(state.gSectionCrossCount, 2);
    view.pic.clearRecord();
    window.DrawSectionPipes();
    const auto& prims = view.pic.primitives();
    ASSERT_EQ(prims.size(), 2u * (8 + 32 + 32));
    const EllipseBox wall = BoxOf(prims, 72 + 8, 32), bore = BoxOf(prims, 72 + 40, 32);
    EXPECT_NEAR(wall.width, 2 * (6 - std::sqrt(9.825 * 9.825 - 64)), 1e-3);
    EXPECT_NEAR(bore.width, 2 * (6 - std::sqrt(9.85 * 9.85 - 64)), 1e-3);
    EXPECT_NEAR(wall.centreX, 15, 1e-3);
}

// A tight curve keeps the same rule: MH1 (0, 0) at 10.00 to MH2 (0, 2) at
// 9.90 on a radius of +1 round (0, 1), bulging west, cut by x = -0.8 from
// y = -1 to 3. The inside trench edge (r 0.55) never reaches the line, so
// at both crossings (y 0.4 and 1.6, chainages 1.4 and 2.6) the outside edge
// (r 1.45, at y = 1 -+ sqrt(1.45^2 - 0.64) = -0.20934 and 2.20934) is
// mirrored. The invert falls with the angle swept clockwise from the up end:
// 53.13 and 126.87 deg at the centre crossings (9.97048, 9.92952), 33.49 and
// 146.51 at the edges (9.98140, 9.91860) of 180. So the first bed runs from
// (0.79066, 9.98140) to (2.00934, 2 x 9.97048 - 9.98140 = 9.95957), the
// second from (1.99066, 9.94043) to (3.20934, 9.91860).
TEST_F(LiveSectionTest, TightlyCurvedPipeCutTwiceTiltsBothMirroredBedsWithThePipe) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    pipes({TrenchPipe(0, 0, 0, 2, 10.00, 9.90, 1)});
    window.CalcAndDrawSectionInfo(-0.8, -1, -0.8, 3, 0, 0);
    ASSERT_EQ(state.gSectionCrossCount, 2);
    view.pic.clearRecord();
    window.DrawSectionPipes();
    const auto& prims = view.pic.primitives();
    // The view fits the centre crossings (chainage 1.21 on), so the first
    // crossing's wall, from 1 - sqrt(1.175^2 - 0.64) = 0.138 north (chainage
    // 1.14), lies off its left and only its bed and surround are drawn.
    ASSERT_EQ(prims.size(), 8u + (8 + 32 + 32));
    // Angle swept clockwise from the up end, straight down from the centre
    // (3/2 pi anticlockwise from east), to (-0.8, y).
    const auto invert = [](double y) {
        const double a = std::atan2(y - 1, -0.8);
        return 10 - 0.1 * (1.5 * M_PI - (a < 0 ? a + 2 * M_PI : a)) / M_PI;
    };
    const double h = std::sqrt(1.45 * 1.45 - 0.64);
    struct Bed {
        double centreN, edgeN;
    };
    const Bed beds[] = {{0.4, 1 - h}, {1.6, 1 + h}};
    for (std::size_t k = 0; k < 2; ++k) {
        const double ch = beds[k].centreN + 1, edge = beds[k].edgeN + 1;
        PointD a{edge, invert(beds[k].edgeN)}, b{2 * ch - edge, 2 * invert(beds[k].centreN) - a.y};
        const auto& top = prims[8 * k].world;
        ASSERT_EQ(top.size(), 2u);
        if (std::fabs(top[0].x - a.x) > 1e-9) std::swap(a, b);
        EXPECT_NEAR(top[0].x, a.x, 1e-9) << "crossing " << k + 1;
        EXPECT_NEAR(top[0].y, a.y, 1e-9) << "crossing " << k + 1;
        EXPECT_NEAR(top[1].x, b.x, 1e-9) << "crossing " << k + 1;
        EXPECT_NEAR(top[1].y, b.y, 1e-9) << "crossing " << k + 1;
    }
}

TEST_F(LiveSectionTest, TheWallAndBoreAreLeftOutWhereTheViewCutsThem) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    // The pipe stands at chainage 5, its wall from 4.825 to 5.175. A view
    // from chainage 5 cuts the wall and the bore: only the bed and the
    // surround are drawn; a view from 4 holds them whole. A section ending
    // 0.1 east of the centre line, inside the bore, has the wall's and the
    // bore's east sides set across the centre from their west ones (4.825
    // and 4.85): whole in a view from 4.7 or 4.8, not from 4.9.
    struct Case {
        double endE, left;
        std::size_t primitives;
    };
    const Case cases[] = {{5, 5, 8},   {5, 4, 8 + 32 + 32},   {0.1, 4.7, 8 + 32 + 32},
                          {0.1, 4.9, 8}, {0.1, 4.8, 8 + 32 + 32}};
    for (const Case& c : cases) {
        pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
        window.CalcAndDrawSectionInfo(-5, 4, c.endE, 4, 0, 0);
        window.ZoomSectionView(c.left, c.left + 10, 9, 10);
        ASSERT_DOUBLE_EQ(view.pic.ScaleLeft(), c.left);
        view.pic.clearRecord();
        window.DrawSectionPipes();
        EXPECT_EQ(view.pic.primitives().size(), c.primitives) << c.endE << " " << c.left;
    }
}

TEST_F(LiveSectionTest, DrawSectionFitsWithItsMargins) {
    // 0..100 by 10..20 shows -5..105.25 by 8..22.4, fitted with equal scales.
    RecordingCanvas expected(DeviceInfo{1000, 400, 96, 96});
    FitPictureToExtents(expected, -5, 105.25, 8, 22.4, 0);
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    window.DrawSection(0, 100, 10, 20, true);
    EXPECT_DOUBLE_EQ(view.pic.ScaleLeft(), expected.ScaleLeft());
    EXPECT_DOUBLE_EQ(view.pic.ScaleWidth(), expected.ScaleWidth());
    EXPECT_DOUBLE_EQ(view.pic.ScaleTop(), expected.ScaleTop());
    EXPECT_DOUBLE_EQ(view.pic.ScaleHeight(), expected.ScaleHeight());
    // One crossing alone: minX +- 1 by minY +- 1.
    RecordingCanvas single(DeviceInfo{1000, 400, 96, 96});
    FitPictureToExtents(single, 4, 6, 8.6, 10.6, 0);
    window.DrawSection(5, 5, 9.6, 9.6, true);
    EXPECT_DOUBLE_EQ(view.pic.ScaleLeft(), single.ScaleLeft());
    EXPECT_DOUBLE_EQ(view.pic.ScaleTop(), single.ScaleTop());
    // Kept view (pan and zoom): exactly the window asked for.
    RecordingCanvas kept(DeviceInfo{1000, 400, 96, 96});
    FitPictureToExtents(kept, 0, 100, 10, 20, 0);
    window.ZoomSectionView(0, 100, 10, 20);
    EXPECT_DOUBLE_EQ(view.pic.ScaleLeft(), kept.ScaleLeft());
    EXPECT_DOUBLE_EQ(view.pic.ScaleHeight(), kept.ScaleHeight());
    EXPECT_FALSE(state.gSectionKeepView);
}

TEST_F(LiveSectionTest, PanMovesTheViewAndUnzoomShowsAllAgain) {
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(3, 0, 3, 10, 8, 7, 0, "X")});
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    const double x0 = state.gSectionViewMinX, x1 = state.gSectionViewMaxX;
    const double y0 = state.gSectionViewMinY, y1 = state.gSectionViewMaxY;
    const double left = view.pic.ScaleLeft(), width = view.pic.ScaleWidth(), top = view.pic.ScaleTop();
    window.PanSectionView(2, -1);
    EXPECT_NE(view.pic.ScaleLeft(), left);
    EXPECT_DOUBLE_EQ(state.gSectionViewMinX, x0 + 2);
    EXPECT_DOUBLE_EQ(state.gSectionViewMaxX, x1 + 2);
    EXPECT_DOUBLE_EQ(state.gSectionViewMinY, y0 - 1);
    EXPECT_DOUBLE_EQ(state.gSectionViewMaxY, y1 - 1);
    window.Toolbar1_ButtonClick(2, false);
    EXPECT_DOUBLE_EQ(state.gSectionViewMinX, x0);
    EXPECT_DOUBLE_EQ(state.gSectionViewMaxY, y1);
    // The picture shows the whole section again, margins and all.
    EXPECT_DOUBLE_EQ(view.pic.ScaleLeft(), left);
    EXPECT_DOUBLE_EQ(view.pic.ScaleWidth(), width);
    EXPECT_DOUBLE_EQ(view.pic.ScaleTop(), top);
}

TEST_F(LiveSectionTest, LineWidthFollowsTheThicknessInPixels) {
    struct Case {
        float thickness;
        int pixels;
    };
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(3, 0, 3, 10, 8, 7, 0, "X")});
    // A thickness answered far past any pen (1e9 mm) is the widest pen.
    for (const Case& c : {Case{0.1f, 1}, Case{1.0f, 4}, Case{2.0f, 8}, Case{1e9f, 2147483647}}) {
        window.LineThickness = c.thickness;
        window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
        // The end markers are drawn with the section's own width.
        bool seen = false;
        for (const Primitive& p : view.pic.primitives())
            if (p.kind == Primitive::Ellipse && p.brush.style == Brush::Solid) {
                EXPECT_EQ(p.pen.width, c.pixels) << c.thickness;
                seen = true;
            }
        EXPECT_TRUE(seen) << c.thickness;
        EXPECT_EQ(view.pic.DrawWidth(), 1);  // put back
        view.pic.clearRecord();
    }
}

TEST_F(LiveSectionTest, ScaleReadoutIsTheWholeDenominatorRoundedUp) {
    // 1000 pixels at 96 dpi: 264.583 mm across.
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    window.DrawSection(0, 0.264583333 * 250, 0, 1, true);
    EXPECT_EQ(window.ScaleLabel, "250");
    window.DrawSection(0, 0.264583333 * 250.2, 0, 1, true);
    EXPECT_EQ(window.ScaleLabel, "251");
}

// The section's ends: filled red at the picture's left edge at the first
// crossing's plotted level and blue at its right edge at the last one's, as
// the handles of the line on the plan; each crossing ringed in the text
// colour, a text height across.
TEST_F(LiveSectionTest, EndMarkersAndCrossingRingsTakeTheirPlacesAndColours) {
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(3, 0, 3, 10, 8, 7, 0, "X")});
    state.gSectionTextColour = 0x00AA00;
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    const Canvas& pic = view.pic;
    const double r = std::fabs(pic.ScaleHeight()) / 50, h = std::fabs(pic.ScaleHeight()) / 100;
    int red = 0, blue = 0, rings = 0;
    for (const Primitive& p : view.pic.primitives()) {
        if (p.kind != Primitive::Ellipse) continue;
        const bool filled = p.brush.style == Brush::Solid;
        if (filled && p.brush.colour == 0xFF) {
            ++red;
            EXPECT_NEAR(p.world[0].x, pic.ScaleLeft() + r, 1e-9);
            EXPECT_NEAR(p.world[0].y, 9.6, 1e-9);
        } else if (filled && p.brush.colour == 0xFF0000) {
            ++blue;
            EXPECT_NEAR(p.world[0].x, pic.ScaleLeft() + pic.ScaleWidth() - r, 1e-9);
            EXPECT_NEAR(p.world[0].y, 7.6, 1e-9);
        } else {
            ++rings;
            EXPECT_EQ(p.brush.style, Brush::Hollow);  // a ring: outline only
            EXPECT_EQ(p.pen.colour, 0x00AA00u);
            EXPECT_NEAR(p.world[1].x, h, 1e-9);
            EXPECT_NEAR(p.world[0].y, rings == 1 ? 9.6 : 7.6, 1e-9);
        }
    }
    EXPECT_EQ(red, 1);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(rings, 2);
}

TEST_F(LiveSectionTest, LabelsLeanAwayWhenMarkersCrowd) {
    window.viewTicks[LiveSectionWindow::kText] = true;
    // Two pipes 0.002 apart: closer than the text height (a hundredth of
    // the picture's height, about 0.006 here).
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9, 0, "P1"), TrenchPipe(0.002, 0, 0.002, 10, 10, 9, 0, "P2")});
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    std::vector<double> escapements;
    for (const Primitive& p : view.pic.primitives())
        if (p.kind == Primitive::Text && (escapements.empty() ? p.text == "P1" : p.text == "P2"))
            escapements.push_back(p.font.escapement);
    ASSERT_EQ(escapements.size(), 2u);
    EXPECT_NEAR(escapements[0], 3150, 1);  // 7 pi / 4: down to the right (far from 0, 0)
    EXPECT_NEAR(escapements[1], 450, 1);   // pi / 4
    EXPECT_EQ(state.gSectionTextSizeFactor, 100);
}

// A marker exactly a text height from the one before it (here the position
// 0, 0 before the first crossing) is not closer than a text height: its label
// leans down to the right. The picture is 500 high at a factor of 100, so
// the text height is 5, and the crossing at (3, 4) stands 5 from (0, 0).
TEST_F(LiveSectionTest, AMarkerExactlyATextHeightAwayKeepsItsLabelLeaningDown) {
    window.viewTicks[LiveSectionWindow::kText] = true;
    state.gSectionTextSizeFactor = 100;
    SectionCrossing c;
    c.east = 400103;
    c.north = 300204;
    c.level = 4;
    c.label = "S12~S11";
    state.crossings = {SectionCrossing{}, c};
    state.gSectionCrossCount = state.gSectionPointCount = state.gSectionChainageCount = 1;
    state.gSectionChainage = state.gSectionCrossChainage = {0, 3};
    state.gSectionLevelPlotted = state.gSectionCrossPlotLevel = {0, 4};
    view.pic.Scale(-10, 500, 1240, 0);
    window.DrawSection(0, 10, 0, 10, false);
    int labels = 0;
    for (const Primitive& p : view.pic.primitives())
        if (p.kind == Primitive::Text && p.text == "S12~S11") {
            ++labels;
            EXPECT_NEAR(p.font.escapement, 3150, 1);  // 7 pi / 4
        }
    EXPECT_EQ(labels, 1);
}

TEST_F(LiveSectionTest, ReadoutGrades) {
    window.viewInfoList = true;
    struct Case {
        const char* name;
        std::vector<SectionPipe> list;
        std::vector<std::string> grades;
    };
    const std::vector<Case> cases = {
        {"one crossing", {TrenchPipe(0, 0, 0, 10, 10, 9)}, {"n/a"}},
        {"level", {TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(2, 0, 2, 10, 10, 9, 0, "B")}, {"infinity", "n/a"}},
        // 25 apart, 0.5 lower, then 0.5 higher.
        {"falling", {TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(25, 0, 25, 10, 9.5, 8.5, 0, "B")}, {"1:-50.00", "n/a"}},
        {"rising", {TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(25, 0, 25, 10, 10.5, 9.5, 0, "B")}, {"1:50.00", "n/a"}},
        // Two pipes crossing at one plan point.
        {"one point", {TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(-1, 3, 1, 5, 11, 10, 0, "B")}, {"infinity", "n/a"}},
    };
    for (const Case& c : cases) {
        pipes(c.list);
        window.CalcAndDrawSectionInfo(-5, 4, 30, 4, 0, 0);
        ASSERT_EQ(window.details.size(), c.grades.size()) << c.name;
        ASSERT_EQ(window.lstDetails.size(), c.grades.size() + 1) << c.name;
        EXPECT_EQ(window.lstDetails[0], "Off:\tLevel:\tCode\tGrade");
        for (std::size_t k = 0; k < c.grades.size(); ++k) EXPECT_EQ(window.details[k][3], c.grades[k]) << c.name;
    }
    pipes(cases[2].list);
    window.CalcAndDrawSectionInfo(-5, 4, 30, 4, 0, 0);
    EXPECT_EQ(window.lstDetails[1], "5.000\t9.600\tMH2~MH1\t1:-50.00");
    EXPECT_EQ(window.details[1][0], "30.000");
    // A later section along another line lists only its own crossings: along
    // y = 6 the first pipe's invert is 10 - 0.6 = 9.4, 5 from the start, and
    // the second's 9.5 - 0.6 = 8.9, 30 from it.
    window.CalcAndDrawSectionInfo(-5, 6, 30, 6, 0, 0);
    ASSERT_EQ(window.details.size(), 2u);
    EXPECT_EQ(window.lstDetails[1], "5.000\t9.400\tMH2~MH1\t1:-50.00");
    EXPECT_EQ(window.details[1][0], "30.000");
    EXPECT_EQ(window.details[1][1], "8.900");
}

TEST_F(LiveSectionTest, ReadoutsFollowTheInfoListTicks) {
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
    window.viewInfoList = true;
    window.viewInfoLineIntersections = false;
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    EXPECT_EQ(window.lstDetails.size(), 1u);  // the header only
    EXPECT_TRUE(window.details.empty());
    window.viewInfoLineIntersections = true;
    window.viewInfoList = false;  // hidden: nothing listed
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    EXPECT_TRUE(window.lstDetails.empty());
    EXPECT_EQ(state.gInfoCount, 0);
    // Shown, then hidden again: no row of the shown section is left behind.
    window.viewInfoList = true;
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    ASSERT_EQ(window.details.size(), 1u);
    window.viewInfoList = false;
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    EXPECT_TRUE(window.lstDetails.empty());
    EXPECT_TRUE(window.details.empty());
}

// A model of feature lines only, whose crossings come from the model in
// any order: they are put in order along the line, east and north together.
TEST_F(LiveSectionTest, FeatureLineCrossingsOfAModelWithoutTrianglesAreOrderedAlongTheLine) {
    struct Crossings : ground::ModelSections {
        void SectionFeatureLines(double, double, double, double, const ground::SplitArray<double>&,
                                 const ground::SplitArray<double>&, const ground::SplitArray<double>&,
                                 const ground::SplitArray<ground::LineFeatureRecord>&, std::int32_t,
                                 std::vector<double>& levels, std::vector<double>& east, std::vector<double>& north,
                                 std::vector<std::string>&, std::vector<std::int32_t>&, std::int32_t& n,
                                 CadEntityData*) override {
            // The line from (0, 0) to (30, 40) crossed 40, 10 and 25 from its start.
            const double found[3][3] = {{24, 32, 3}, {6, 8, 1}, {15, 20, 2}};
            for (const auto& f : found) {
                ++n;
                east[static_cast<std::size_t>(n)] = f[0];
                north[static_cast<std::size_t>(n)] = f[1];
                levels[static_cast<std::size_t>(n)] = f[2];
            }
        }
    } crossings;
    ground::ModelSections* before = ground::setModelSections(&crossings);
    auto model = std::make_shared<ground::KyrBackgroundModel>();
    ASSERT_EQ(model->NumberOfTrriangles(), 0);
    ground::gBackgroundModels = {nullptr, model};
    ground::gModelCount = 1;
    window.ExagerateBox = "2";
    window.CalcAndDrawSectionInfo(0, 0, 30, 40, 0, 0);
    ground::setModelSections(before);
    const SectionModelLine& lines = state.gModelLine[1];
    ASSERT_EQ(lines.count, 3);
    for (std::int32_t j = 1; j <= 3; ++j) {
        EXPECT_NEAR(lines.chainage[static_cast<std::size_t>(j)], 10 + 15 * (j - 1), 1e-9) << j;
        EXPECT_NEAR(lines.plotLevel[static_cast<std::size_t>(j)], 2.0 * j, 1e-9) << j;
    }
    EXPECT_NEAR(state.gSectionFullMinX, 10, 1e-9);
    EXPECT_NEAR(state.gSectionFullMaxX, 40, 1e-9);
}

// A model's feature-line crossings are joined in the model's colour once
// there are two of them; one crossing alone makes no line.
TEST_F(LiveSectionTest, TwoFeatureLineCrossingsAreJoinedInTheModelsColour) {
    struct Crossings : ground::ModelSections {
        void SectionFeatureLines(double, double, double, double, const ground::SplitArray<double>&,
                                 const ground::SplitArray<double>&, const ground::SplitArray<double>&,
                                 const ground::SplitArray<ground::LineFeatureRecord>&, std::int32_t,
                                 std::vector<double>& levels, std::vector<double>& east, std::vector<double>& north,
                                 std::vector<std::string>&, std::vector<std::int32_t>&, std::int32_t& n,
                                 CadEntityData*) override {
            // Along the line from (0, 0) to (30, 40): 10 and 25 from its start.
            const double found[2][3] = {{6, 8, 41.2}, {15, 20, 41.5}};
            for (int k = 0; k < count; ++k) {
                ++n;
                east[static_cast<std::size_t>(n)] = found[k][0];
                north[static_cast<std::size_t>(n)] = found[k][1];
                levels[static_cast<std::size_t>(n)] = found[k][2];
            }
        }
        int count = 0;
    } crossings;
    ground::ModelSections* before = ground::setModelSections(&crossings);
    auto model = std::make_shared<ground::KyrBackgroundModel>();
    model->setShowSection(true);
    model->setColour(0x0080FF);
    ground::gBackgroundModels = {nullptr, model};
    ground::gModelCount = 1;
    window.viewTicks[LiveSectionWindow::kBackgroundModel] = true;
    for (const int count : {1, 2}) {
        SCOPED_TRACE(count);
        crossings.count = count;
        view.pic.clearRecord();
        window.CalcAndDrawSectionInfo(0, 0, 30, 40, 0, 0);
        ASSERT_EQ(state.gModelLine[1].count, count);
        std::vector<std::vector<PointD>> lines;
        for (const Primitive& p : view.pic.primitives())
            if (p.kind == Primitive::Polyline && p.pen.colour == 0x0080FF) lines.push_back(p.world);
        if (count == 1) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            ASSERT_EQ(lines[0].size(), 2u);
            EXPECT_NEAR(lines[0][0].x, 10, 1e-9);
            EXPECT_NEAR(lines[0][0].y, 41.2, 1e-9);
            EXPECT_NEAR(lines[0][1].x, 25, 1e-9);
            EXPECT_NEAR(lines[0][1].y, 41.5, 1e-9);
        }
    }
    ground::setModelSections(before);
}

// The grid stands behind two crossings or more; one crossing alone has none.
TEST_F(LiveSectionTest, TwoCrossingsHaveAGridAndOneHasNone) {
    struct Case {
        std::vector<SectionPipe> list;
        int datums;
    };
    const Case cases[] = {
        {{TrenchPipe(0, 0, 0, 10, 10, 9)}, 0},
        {{TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(3, 0, 3, 10, 8, 7, 0, "X")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.size());
        pipes(c.list);
        view.pic.clearRecord();
        window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
        ASSERT_EQ(state.gSectionChainageCount, static_cast<std::int32_t>(c.list.size()));
        int datums = 0;
        for (const Primitive& p : view.pic.primitives())
            if (p.kind == Primitive::Text && p.text.starts_with("Datum: ")) ++datums;
        EXPECT_EQ(datums, c.datums);
    }
}

TEST_F(LiveSectionTest, CursorMarkerOnlyAlongTheLine) {
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(3, 0, 3, 10, 8, 7, 0, "X")});
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    const int before = view.pictures;
    window.ShowCursorPosition(2, 9);  // not ticked: nothing
    EXPECT_EQ(view.pictures, before);
    EXPECT_FALSE(window.cursorMarker);
    window.viewTicks[LiveSectionWindow::kCursorPosition] = true;
    struct Case {
        double e, n;
        std::optional<double> marker;
    };
    for (const Case& c : {Case{2, 9, 7.0}, Case{-5, 0, 0.0}, Case{5, 4, 10.0}, Case{-6, 4, std::nullopt},
                          Case{6, 7, std::nullopt}}) {
        window.ShowCursorPosition(c.e, c.n);
        ASSERT_EQ(window.cursorMarker.has_value(), c.marker.has_value()) << c.e;
        if (c.marker) { EXPECT_NEAR(*window.cursorMarker, *c.marker, 1e-9) << c.e; }
    }
    EXPECT_GT(view.pictures, before);
    // A zoomed view stays as it is while the cursor moves.
    window.ZoomSectionView(4, 6, 9, 10);
    const double left = view.pic.ScaleLeft(), width = view.pic.ScaleWidth(), top = view.pic.ScaleTop();
    window.ShowCursorPosition(2, 9);
    EXPECT_DOUBLE_EQ(view.pic.ScaleLeft(), left);
    EXPECT_DOUBLE_EQ(view.pic.ScaleWidth(), width);
    EXPECT_DOUBLE_EQ(view.pic.ScaleTop(), top);
    ASSERT_TRUE(window.cursorMarker);
    EXPECT_NEAR(*window.cursorMarker, 7, 1e-9);
}

TEST_F(LiveSectionTest, TheCursorRedrawKeepsThePipesDrawn) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    window.viewTicks[LiveSectionWindow::kCursorPosition] = true;
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    view.pic.clearRecord();
    window.DrawSectionPipes();
    const std::vector<Primitive> pipe = view.pic.primitives();
    ASSERT_EQ(pipe.size(), 8u + 32 + 32);
    view.pic.clearRecord();
    window.ShowCursorPosition(2, 9);
    const auto& redrawn = view.pic.primitives();
    // The section again, the pipe drawn over it last.
    ASSERT_GE(redrawn.size(), pipe.size());
    for (std::size_t i = 0; i < pipe.size(); ++i) {
        EXPECT_EQ(redrawn[redrawn.size() - pipe.size() + i].kind, pipe[i].kind) << i;
        EXPECT_EQ(redrawn[redrawn.size() - pipe.size() + i].world, pipe[i].world) << i;
    }
}

TEST_F(LiveSectionTest, SectionOffsetToPlan) {
    double e = -1, n = -1;
    EXPECT_FALSE(window.SectionOffsetToPlan(3, e, n, false));  // no section
    EXPECT_EQ(e, -1);
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(3, 0, 3, 10, 8, 7, 0, "X")});
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    EXPECT_FALSE(window.SectionOffsetToPlan(5, e, n, true));
    EXPECT_EQ(e, -1);
    ASSERT_TRUE(window.SectionOffsetToPlan(5, e, n, false));
    EXPECT_NEAR(e, 0, 1e-9);
    EXPECT_NEAR(n, 4, 1e-9);
    window.SectionOffsetToPlan(8, e, n, false);
    EXPECT_NEAR(e, 3, 1e-9);
    window.SectionOffsetToPlan(4, e, n, false);  // before the first point: behind it
    EXPECT_NEAR(e, -1, 1e-9);
    // One pipe cut, or two cut at one point, give no direction of their own:
    // the point lies along the section line all the same. A line due north
    // from (4, -5) cuts a pipe running east from (0, 0) at (4, 0), chainage 5
    // (and a second pipe, from (1, -3) to (7, 3), at the same point).
    struct Case {
        const char* what;
        std::vector<SectionPipe> cut;
    };
    const Case cases[] = {
        {"one pipe", {TrenchPipe(0, 0, 10, 0, 10, 9)}},
        {"two pipes at one point", {TrenchPipe(0, 0, 10, 0, 10, 9), TrenchPipe(1, -3, 7, 3, 10, 9, 0, "MH4~MH3")}},
    };
    for (const Case& c : cases) {
        pipes(c.cut);
        window.CalcAndDrawSectionInfo(4, -5, 4, 5, 0, 0);
        ASSERT_EQ(state.gSectionCrossCount, static_cast<std::int32_t>(c.cut.size())) << c.what;
        ASSERT_NEAR(state.gSectionChainage[1], 5, 1e-9) << c.what;
        for (const double chainage : {7.0, 5.0, 3.0}) {
            ASSERT_TRUE(window.SectionOffsetToPlan(chainage, e, n, false)) << c.what;
            EXPECT_NEAR(e, 4, 1e-9) << c.what << " at " << chainage;
            EXPECT_NEAR(n, chainage - 5, 1e-9) << c.what << " at " << chainage;
        }
    }
}

TEST_F(LiveSectionTest, ClearLiveSectionForgetsTheSection) {
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    window.ClearLiveSection();
    EXPECT_EQ(state.gSectionChainageCount, 0);
    EXPECT_EQ(state.gSectionCrossCount, 0);
    EXPECT_EQ(state.gLastSectionStartEast, 0);
    EXPECT_EQ(state.gSectionPipes.size(), 0u);
    // Refresh after the reset does nothing.
    view.pic.clearRecord();
    window.RefreshLastSection();
    EXPECT_TRUE(view.pic.primitives().empty());
}

TEST_F(LiveSectionTest, MouseMovesAreCoalescedToTheNewestLine) {
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
    EXPECT_TRUE(window.requestSection(-5, 1, 5, 1, 0, 0));
    EXPECT_FALSE(window.requestSection(-5, 2, 5, 2, 0, 0));
    EXPECT_FALSE(window.requestCursor(0, 2));
    EXPECT_FALSE(window.requestSection(-5, 3, 5, 3, 0, 0));  // supersedes the cursor too
    const int shown = view.pictures;
    window.flushPending();
    EXPECT_EQ(view.pictures, shown + 1);  // the newest line's section shown, once
    EXPECT_FALSE(window.pending());
    EXPECT_EQ(state.gLastSectionStartNorth, 3);
    EXPECT_NEAR(state.crossings[1].level, 9.7, 1e-12);
    EXPECT_TRUE(window.requestCursor(0, 3));
}

// What the plan asked for is taken once: a cursor mark shown lets the next
// one ask for a flush again; a new line drops a cursor mark asked for along
// the old one, though the point lies on both; a refresh asked for while a
// new line waits is that line's section; the section cleared drops all of
// it, and its marker.
TEST_F(LiveSectionTest, RequestsAreTakenOnceAndDroppedWithTheSection) {
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
    window.viewTicks[LiveSectionWindow::kCursorPosition] = true;
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    EXPECT_TRUE(window.requestCursor(0, 4));
    window.flushPending();
    ASSERT_TRUE(window.cursorMarker);
    EXPECT_NEAR(*window.cursorMarker, 5, 1e-9);
    EXPECT_FALSE(window.pending());
    EXPECT_TRUE(window.requestCursor(1, 4));
    window.flushPending();

    // (0, 4) lies on the new line from (-5, 2) to (5, 6) as well.
    EXPECT_TRUE(window.requestCursor(0, 4));
    EXPECT_FALSE(window.requestSection(-5, 2, 5, 6, 0, 0));
    window.flushPending();
    EXPECT_EQ(state.gLastSectionStartNorth, 2);
    EXPECT_FALSE(window.cursorMarker) << "the old line's cursor mark was shown on the new one";

    EXPECT_TRUE(window.requestRefresh());
    EXPECT_FALSE(window.requestRefresh());
    EXPECT_FALSE(window.requestSection(-5, 4, 5, 4, 0, 0));
    window.flushPending();
    EXPECT_EQ(state.gLastSectionStartNorth, 4);
    EXPECT_NEAR(state.crossings[1].level, 9.6, 1e-12);
    EXPECT_FALSE(window.pending());

    window.ShowCursorPosition(0, 4);
    ASSERT_TRUE(window.cursorMarker);
    EXPECT_TRUE(window.requestSection(-5, 1, 5, 1, 0, 0));
    EXPECT_FALSE(window.requestCursor(0, 1));
    EXPECT_FALSE(window.requestRefresh());
    window.ClearLiveSection();
    EXPECT_FALSE(window.cursorMarker);
    EXPECT_FALSE(window.pending());
    view.pic.clearRecord();
    window.flushPending();
    EXPECT_EQ(state.gLastSectionStartEast, 0);
    EXPECT_FALSE(window.cursorMarker);
    EXPECT_TRUE(view.pic.primitives().empty());
}

TEST_F(LiveSectionTest, NeedsRefreshTakesTheLastSectionAgain) {
    pipes({TrenchPipe(0, 0, 0, 10, 10, 9)});
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 77, 88);
    window.ExagerateBox = "3";
    window.ExagerateBox_Change();
    EXPECT_NEAR(state.gSectionLevelPlotted[1], 28.8, 1e-9);
    EXPECT_EQ(state.gLastSectionSecondColour, 88);
    EXPECT_FALSE(window.NeedsRefresh());
    // A text that is no number is put back when the box loses the focus.
    window.ExagerateBox_GotFocus();
    window.ExagerateBox = "3x";
    window.ExagerateBox_Change();
    EXPECT_NEAR(state.gSectionLevelPlotted[1], 28.8, 1e-9);  // not taken again at 1
    window.ExagerateBox_LostFocus();
    EXPECT_EQ(window.ExagerateBox, "3");
    // Leaving the box takes the section again in every case: a factor set
    // without a change event (2) is drawn once the box loses the focus.
    window.ExagerateBox_GotFocus();
    window.ExagerateBox = "2";
    window.ExagerateBox_LostFocus();
    EXPECT_NEAR(state.gSectionLevelPlotted[1], 19.2, 1e-9);  // invert 9.6 at the line, twice
}

// ---- through the ground models -------------------------------------------------------

class LiveSectionModelTest : public LiveSectionTest {
protected:
    LiveSectionModelTest() {
        const std::string gpf = project.site(true, true);
        ScriptedUi quiet;
        UiOverride q(quiet);
        if (!ground::ReadModelFile(gpf)) ADD_FAILURE() << "site model not read";
        auto model = std::make_shared<ground::KyrBackgroundModel>();
        model->setName(gpf);
        model->LoadModelData(ground::gSurfaces);
        model->setShowSection(true);
        model->setColour(0x00FF00);
        ground::gBackgroundModels = {nullptr, model};
        ground::gModelCount = 1;
        ground::gPrimaryModel = 1;
        window.viewTicks[LiveSectionWindow::kBackgroundModel] = true;
    }
    ground::test::ModelProject project;
};

TEST_F(LiveSectionModelTest, GroundLineFollowsTheModelWithoutAnyPipeCut) {
    // The model covers 400100..400130 by 300200..300230; the line starts 5
    // off its west edge. No pipe is cut, and the last file read had no points.
    ground::gModelNumPts = 0;
    const double N = 300215;
    window.CalcAndDrawSectionInfo(400095, N, 400125, N, 0, 0);
    EXPECT_EQ(state.gSectionCrossCount, 0);
    ASSERT_EQ(state.gSectionModelsCut, 1);
    const SectionModelLine& g = state.gModelSec[1];
    ASSERT_GE(g.count, 2);
    EXPECT_NEAR(g.chainage[1], 5, 1e-6);  // enters the model at its edge
    EXPECT_NEAR(g.chainage[static_cast<std::size_t>(g.count)], 30, 1e-6);  // the line's end on the model
    for (std::int32_t j = 1; j <= g.count; ++j) {
        const double e = 400095 + g.chainage[static_cast<std::size_t>(j)];
        EXPECT_NEAR(g.plotLevel[static_cast<std::size_t>(j)], ground::test::SiteLevel(e, N), 1e-6) << j;
        if (j > 1) { EXPECT_GE(g.chainage[static_cast<std::size_t>(j)], g.chainage[static_cast<std::size_t>(j - 1)]); }
    }
    EXPECT_NEAR(state.gSectionFullMinX, 5, 1e-6);
    EXPECT_NEAR(state.gSectionFullMaxX, 30, 1e-6);
    // Drawn: one ground line in the model's colour, from the model's west
    // edge (chainage 5) to the line's end.
    int ground = 0;
    for (const Primitive& p : view.pic.primitives())
        if (p.kind == Primitive::Polyline && p.pen.colour == 0x00FF00) {
            ++ground;
            ASSERT_EQ(static_cast<std::int32_t>(p.world.size()), g.count);
            EXPECT_NEAR(p.world.front().x, 5, 1e-6);
            EXPECT_NEAR(p.world.front().y, ground::test::SiteLevel(400100, N), 1e-6);
            EXPECT_NEAR(p.world.back().x, 30, 1e-6);
            EXPECT_NEAR(p.world.back().y, ground::test::SiteLevel(400125, N), 1e-6);
        }
    EXPECT_EQ(ground, 1);
    // The ground line alone has its grid, with the datum told.
    int datums = 0;
    for (const Primitive& p : view.pic.primitives())
        if (p.kind == Primitive::Text && p.text.starts_with("Datum: ")) ++datums;
    EXPECT_EQ(datums, 1);
}

// Two models crossed: each ground line in its own colour, the later model
// drawn over the earlier one.
TEST_F(LiveSectionModelTest, EveryModelsGroundLineIsDrawnInTheModelsOrder) {
    const std::string gpf = ground::gBackgroundModels[1]->Name();
    {
        ScriptedUi quiet;
        UiOverride q(quiet);
        ASSERT_TRUE(ground::ReadModelFile(gpf));
    }
    auto second = std::make_shared<ground::KyrBackgroundModel>();
    second->setName(gpf);
    second->LoadModelData(ground::gSurfaces);
    second->setShowSection(true);
    second->setColour(0x0000FF);
    ground::gBackgroundModels.push_back(second);
    ground::gModelCount = 2;
    window.CalcAndDrawSectionInfo(400095, 300215, 400125, 300215, 0, 0);
    ASSERT_EQ(state.gSectionModelsCut, 2);
    std::vector<Colour> order;
    for (const Primitive& p : view.pic.primitives())
        if (p.kind == Primitive::Polyline && (p.pen.colour == 0x00FF00 || p.pen.colour == 0x0000FF))
            order.push_back(p.pen.colour);
    EXPECT_EQ(order, (std::vector<Colour>{0x00FF00, 0x0000FF}));
}

TEST_F(LiveSectionModelTest, TheMouseOverAGroundLineReadsItsPlanPoint) {
    // No pipe cut: the ground line alone. Chainage 12 along the line due east
    // from (400095, 300215) stands at (400107, 300215).
    window.CalcAndDrawSectionInfo(400095, 300215, 400125, 300215, 0, 0);
    ASSERT_EQ(state.gSectionCrossCount, 0);
    ASSERT_GE(state.gModelSec[1].count, 2);
    window.Picture1_MouseMove(0, 12, ground::test::SiteLevel(400107, 300215));
    EXPECT_EQ(window.statusPanels[3], "East:400107.000 North:300215.000");
}

TEST_F(LiveSectionModelTest, ExaggeratedGroundAndHiddenSections) {
    window.ExagerateBox = "2";
    window.CalcAndDrawSectionInfo(400105, 300210, 400125, 300220, 0, 0);
    const SectionModelLine& g = state.gModelSec[1];
    ASSERT_GE(g.count, 2);
    EXPECT_NEAR(g.chainage[1], 0, 1e-9);  // starts on the model
    // Every point at twice its level, along the line at its chainage.
    const double length = std::hypot(20.0, 10.0);
    for (std::int32_t j = 1; j <= g.count; ++j) {
        const double c = g.chainage[static_cast<std::size_t>(j)];
        EXPECT_NEAR(g.plotLevel[static_cast<std::size_t>(j)],
                    2 * ground::test::SiteLevel(400105 + c * 20 / length, 300210 + c * 10 / length), 1e-6)
            << j;
    }
    ground::gBackgroundModels[1]->setShowSection(false);
    view.pic.clearRecord();
    window.CalcAndDrawSectionInfo(400105, 300210, 400125, 300220, 0, 0);
    for (const Primitive& p : view.pic.primitives())
        EXPECT_FALSE(p.kind == Primitive::Polyline && p.pen.colour == 0x00FF00);
}

TEST_F(LiveSectionModelTest, TrenchSidesRiseToThePrimaryModelsGround) {
    window.viewTicks[LiveSectionWindow::kPipeDetails] = true;
    const double E = 400115, N = 300215;
    pipes({TrenchPipe(E, N - 5, E, N + 5, 23.0, 22.9)});
    window.CalcAndDrawSectionInfo(E - 10, N, E + 10, N, 0, 0);
    ASSERT_EQ(state.gSectionCrossCount, 1);
    const std::vector<Primitive> section = view.pic.primitives();
    view.pic.clearRecord();
    window.DrawSectionPipes();
    const auto& prims = view.pic.primitives();
    ASSERT_EQ(prims.size(), 8u + 2 + 32 + 32);
    // The section itself ends with the same pipe, drawn over the rest.
    ASSERT_GE(section.size(), prims.size());
    for (std::size_t i = 0; i < prims.size(); ++i) {
        const Primitive& a = section[section.size() - prims.size() + i];
        EXPECT_EQ(a.kind, prims[i].kind) << i;
        EXPECT_EQ(a.world, prims[i].world) << i;
    }
    const double surroundTop = 22.95 - 0.025 - 0.1 + 0.1 + 0.3;
    for (std::size_t i : {8u, 9u}) {
        const auto& w = prims[i].world;
        ASSERT_EQ(w.size(), 2u);
        EXPECT_NEAR(w[0].y, surroundTop, 1e-9);
        const double east = E - 10 + w[1].x;
        EXPECT_NEAR(w[1].y, ground::test::SiteLevel(east, N), 1e-6);
    }
}

}  // namespace
}  // namespace fluvanta::sections
