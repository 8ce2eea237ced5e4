// The clash report window's lists, scales and page.
#include "reports/clash/ClashReportWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <iterator>
#include <memory>

#include "ClashTestSupport.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"
#include "platform/ui/RecordingUi.h"
#include "reports/clash/ClashDetection.h"
#include "reports/manholes/ManholeTestSupport.h"
#include "reports/pipedetails/PipePageFigures.h"
#include "common/display/PlanDisplayState.h"
#include "common/document/DocumentState.h"
#include "network/library/DefinitionCollections.h"
#include "platform/runtime/Format.h"

namespace fluvanta::reports {
namespace {

using test::ClashNetwork;

TEST(ClashScales, NearestStepMovesToTheNextMultipleAbove) {
    struct Case { double scale, step, expected; };
    const Case cases[] = {{37.4, 5, 40}, {40, 5, 45}, {33.65, 10, 40}, {99.6, 25, 125}, {37.4, 0, 37.4}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(NearestPlotScale(c.scale, c.step), c.expected) << c.scale;
}

// An A4 page's section block is 6739 twips high; a level range of 3 m
// gives 1:33.65, printed 1:34, and the nearest steps move it up.
TEST(ClashScales, TheAutomaticScaleAndItsNearestSteps) {
    const double autoScale = AutoSectionScale(6739, 3);
    EXPECT_NEAR(autoScale, 33.65, 0.005);
    EXPECT_EQ(SectionScaleText(autoScale), "Plot Scale  1 : 34");
    struct Case { double step, expected; };
    for (const Case& c : {Case{5, 35}, Case{10, 40}, Case{25, 50}, Case{50, 50}, Case{100, 100}})
        EXPECT_DOUBLE_EQ(NearestPlotScale(autoScale, c.step), c.expected) << c.step;
    EXPECT_DOUBLE_EQ(NearestPlotScale(40, 10), 50);
    EXPECT_DOUBLE_EQ(AutoSectionScale(6739, -1), 0);  // no levels: no scale, no division
    EXPECT_DOUBLE_EQ(AutoSectionScale(0, 3), 0);
}

TEST(ClashScales, TextsAndFixedEntries) {
    EXPECT_EQ(SectionScaleText(33.65), "Plot Scale  1 : 34");
    EXPECT_EQ(SectionScaleText(50), "Plot Scale  1 : 50");
    EXPECT_DOUBLE_EQ(FixedPlotScale("1:100"), 100);
    EXPECT_DOUBLE_EQ(FixedPlotScale("1:1250"), 1250);
    EXPECT_DOUBLE_EQ(FixedPlotScale("auto"), 0);
    EXPECT_EQ(LevelText(-999), "n/a");
    EXPECT_EQ(LevelText(51.25), "51.250");
}

// The shortest entries of the scale list and a box with no choice; a range
// under a metre: an A4 section block of 6739 twips (0.11887 m of paper) at
// 56692.9 twips a metre holds 1.5 m at 1:12.62 and 1 m at 1:8.41.
TEST(ClashScales, ShortEntriesAndLevelRangesUnderAMetre) {
    EXPECT_DOUBLE_EQ(FixedPlotScale("1:5"), 5);
    EXPECT_DOUBLE_EQ(FixedPlotScale("1:1"), 1);
    EXPECT_DOUBLE_EQ(FixedPlotScale("1:"), 0);
    EXPECT_DOUBLE_EQ(FixedPlotScale(""), 0);
    EXPECT_NEAR(AutoSectionScale(6739, 0.5), 12.619, 0.0005);
    EXPECT_NEAR(AutoSectionScale(6739, 0), 8.4127, 0.0005);
}

class ClashWindowTest : public ::testing::Test {
protected:
    ClashNetwork net;
    ClashReportWindow w;
    void SetUp() override {
        // Two crossings: a storm pipe over a foul pipe at (10,0), a second
        // storm pipe crossing the same foul pipe at (30,0) from a VORTEX node.
        net.nodes({{"MH1", 0, 0}, {"MH2", 40, 0}, {"MH3", 10, -10}, {"MH4", 10, 10}, {"MH5", 30, -10},
                   {"MH6", 30, 10}});
        net.g->setText(kNodesSheet, gColNodeType, 6, "XMH1200");
        net.pipes({{"MH2", "MH1", "P300"}, {"MH4", "MH3", "P225"}, {"MH6", "MH5", "P225"}});
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 1, "50.400");
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 1, "50.000");
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, w);
        WriteDefaultPage();
    }
};

TEST_F(ClashWindowTest, ACheckFillsBothListsAndARepeatedCheckReplacesThem) {
    ASSERT_EQ(w.seriesLVhid.size(), 2u);
    ASSERT_EQ(w.seriesLV.size(), 2u);
    EXPECT_EQ(w.currentRow, 1);
    EXPECT_EQ(w.PageCount(), 2);
    net.g->setText(kPipesSheet, gColPipeUpId, 3, "");
    RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, w);
    EXPECT_EQ(w.seriesLVhid.size(), 1u);
    EXPECT_EQ(w.seriesLV.size(), 1u);  // the visible list shows this run, not the last
}

TEST_F(ClashWindowTest, ExcludedTypesMatchWholeNamesAndRenumber) {
    w.exclNodeTypes = "MH1200X|XMH";  // neither is a whole type of the network
    w.FillClashList();
    EXPECT_EQ(w.seriesLV.size(), 2u);
    w.exclNodeTypes = "XMH1200";
    w.FillClashList();
    ASSERT_EQ(w.seriesLV.size(), 1u);
    EXPECT_EQ(w.seriesLV[0].cell(kClashNumber), "1");
    EXPECT_EQ(w.seriesLV[0].cell(kClashIntersect), "412010.000~286000.000");
    w.exclNodeTypes.clear();
    w.exclPipeTypes = "P225";
    w.FillClashList();
    EXPECT_TRUE(w.seriesLV.empty());
    EXPECT_EQ(w.currentRow, 0);
}

TEST_F(ClashWindowTest, ThePageCarriesTitleTablesSectionAndDatum) {
    RecordingCanvas page;
    page.Scale(0, 0, 11906, 16838);
    w.BeginPage(page);
    ASSERT_TRUE(w.LoadClashPipes(1)) << w.loadProblem;
    w.ComposePage(page, 1);
    std::string all;
    for (const auto& p : page.primitives()) all += p.text + "\n";
    EXPECT_NE(all.find("Clash Details: MH2~MH1 with MH4~MH3"), std::string::npos) << all;
    EXPECT_NE(all.find("Datum: "), std::string::npos);
    EXPECT_NE(all.find("Plot Scale  1 : "), std::string::npos);
    EXPECT_NE(all.find("  pipe invert level"), std::string::npos);
    EXPECT_NE(all.find("50.300"), std::string::npos);  // 50.4 at MH1 to 50.0 at MH2, a quarter of the way
    EXPECT_NE(all.find("Legend"), std::string::npos);
    EXPECT_GT(w.plotScale, 0);
}

// The map inset draws every pipe of the network on every page; what it
// drew of the network is kept from page to page of a print run, so an edit
// of the Nodes or Pipes sheet must show on the next page as on the page of
// a window that never drew one.
TEST_F(ClashWindowTest, TheMapInsetFollowsEditsAsAFreshWindowDraws) {
    // Windows that checked the same network and drew no page yet, one for
    // each edit below.
    std::vector<std::unique_ptr<ClashReportWindow>> untouched;
    for (int k = 0; k < 5; ++k) {
        untouched.push_back(std::make_unique<ClashReportWindow>());
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, *untouched.back());
    }
    const auto insetLines = [](ClashReportWindow& window) {
        RecordingCanvas page;
        page.Scale(0, 0, 11906, 16838);
        window.BeginPage(page);
        window.printingToPrinter = true;
        window.ComposePage(page, 1);
        window.printingToPrinter = false;
        std::vector<std::vector<PointD>> lines;
        for (const Primitive& p : page.primitives()) {
            if (p.kind == Primitive::Line && p.pen.colour == 0xC8C8C8) lines.push_back(p.device);
            if (p.kind == Primitive::Lines && p.pen.colour == 0xC8C8C8)
                for (std::size_t k = 0; k + 1 < p.device.size(); k += 2)
                    lines.push_back({p.device[k], p.device[k + 1]});
        }
        return lines;
    };
    auto shown = insetLines(w);
    EXPECT_EQ(shown.size(), 3u + 5 * 4);  // three pipes, five square chambers (XMH1200 has no definition)
    struct Edit {
        const char* what;
        int sheet;
        std::int32_t col, row;
        const char* text;
    };
    const Edit edits[] = {
        {"a node moved", kNodesSheet, gColNodeEasting, 3, "412012.500"},
        {"a node moved north", kNodesSheet, gColNodeNorthing, 5, "285992.000"},
        {"a pipe's up node cleared", kPipesSheet, gColPipeUpId, 3, ""},
        {"a node renamed away from its pipe", kNodesSheet, gColNodeId, 2, "MH2X"},
        {"the pipe following the new name", kPipesSheet, gColPipeDownId, 1, "MH2X"},
    };
    for (std::size_t k = 0; k < std::size(edits); ++k) {
        const Edit& e = edits[k];
        SCOPED_TRACE(e.what);
        net.g->setText(e.sheet, e.col, e.row, e.text);
        const auto edited = insetLines(w);
        EXPECT_NE(edited, shown);
        EXPECT_EQ(edited, insetLines(*untouched[k]));
        shown = edited;
    }
}

// The map draws each clash's pipes with their own Hz Offsets after the
// Pipes rows have been sorted while the window stayed open, as a window
// that checked the sorted sheet draws them.
TEST_F(ClashWindowTest, TheMapDrawsEachPipeWithItsOwnOffsetsAfterASort) {
    net.g->setText(kPipesSheet, gColPipeDownOffset, 2, "0.500");
    net.g->setText(kPipesSheet, gColPipeUpOffset, 2, "0.500");
    RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, w);
    const auto stormLines = [](const ClashReportWindow& window) {
        RecordingCanvas map(DeviceInfo{448, 267, 96, 96});
        map.Scale(window.mapMinX, window.mapMaxY, window.mapMaxX, window.mapMinY);
        window.DrawClashMap(map, true, false);
        std::vector<std::vector<PointD>> lines;
        for (const Primitive& p : map.primitives())
            if (p.kind == Primitive::Line && p.pen.colour == 0xFF0000) lines.push_back(p.device);
        std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                [](PointD p, PointD q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
        });
        return lines;
    };
    const auto before = stormLines(w);
    ASSERT_EQ(before.size(), 2u);  // the two storm laterals
    {
        // The offset lateral (MH4 to MH3 at x = 10) stands half a metre to
        // one side of its nodes, both ends alike; the other stays on its own.
        RecordingCanvas map(DeviceInfo{448, 267, 96, 96});
        map.Scale(w.mapMinX, w.mapMaxY, w.mapMaxX, w.mapMinY);
        w.DrawClashMap(map, true, false);
        int offsetLaterals = 0;
        for (const Primitive& p : map.primitives()) {
            if (p.kind != Primitive::Line || p.pen.colour != 0xFF0000) continue;
            const double x0 = p.world[0].x - test::kE0, x1 = p.world[1].x - test::kE0;
            if (std::abs(x0 - 10) > 1) continue;  // the other lateral, at x = 30
            ++offsetLaterals;
            EXPECT_NEAR(std::abs(x0 - 10), 0.5, 1e-6);
            EXPECT_NEAR(x1, x0, 1e-6);
        }
        EXPECT_EQ(offsetLaterals, 1);
    }
    // The laterals' rows change places.
    for (std::int32_t col = 1; col <= net.g->maxCols(kPipesSheet); ++col) {
        const std::string a = net.g->text(kPipesSheet, col, 2), b = net.g->text(kPipesSheet, col, 3);
        net.g->setText(kPipesSheet, col, 2, b);
        net.g->setText(kPipesSheet, col, 3, a);
    }
    EXPECT_EQ(stormLines(w), before);
    ClashReportWindow fresh;
    RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, fresh);
    EXPECT_EQ(stormLines(w), stormLines(fresh));
    // Pipes without GUIDs are found by the rows the clash names, each
    // member by its own.
    for (std::int32_t r = 1; r <= 3; ++r) net.g->setText(kPipesSheet, gColPipeGuid, r, "");
    ClashReportWindow unnamed;
    RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, unnamed);
    ASSERT_EQ(unnamed.seriesLV.size(), 2u);
    ASSERT_EQ(unnamed.seriesLV[0].secondGuid, "");
    EXPECT_EQ(stormLines(unnamed), before);
}

// The page's blocks for A4 upright, 360 twips unprintable, a heading that
// ends at 2280 twips with 240 twips lines and a map window of 6720 x 4000
// twips (worked by hand): content 630..11546 x 2520..15998, its middle at
// 6088, 9259; the inset 4000/6720 of 5458 tall; the plan a square of 5458.
class ComposedClashPage : public ClashReportWindow {
public:
    using ClashReportWindow::ComposeClashPage;
};

TEST_F(ClashWindowTest, ThePagesBlocksStandWhereTheLayoutPutsThem) {
    ComposedClashPage page;
    RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
    ASSERT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
    RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
    printer.Scale(0, 0, 11906, 16838);
    page.lblHead[2].fontSize = 8;  // the legend strip keeps its height with an 8 point text
    page.pageLeft = 630;
    page.pageRight = 11546;
    page.pageBottom = 16478;
    page.headingBottom = 2280;
    page.headingTextHeight = 240;
    page.previewScaleX = page.previewScaleY = 1;
    page.printingToPrinter = true;
    page.ComposeClashPage(printer);
    std::vector<std::array<double, 4>> frames;
    for (const Primitive& p : printer.primitives())
        if (p.kind == Primitive::Rectangle && p.pen.colour == 0 && p.brush.style == 1 && p.world.size() == 2)
            frames.push_back({p.world[0].x, p.world[0].y, p.world[1].x, p.world[1].y});
    struct Block { const char* what; double x1, y1, x2, y2; };
    const Block blocks[] = {
        {"map inset", 630, 2520, 6088, 5769.1},      {"plan", 6088, 2520, 11546, 7978},
        {"intersection table", 630, 5769.1, 6088, 7978}, {"section", 6088, 9259, 11546, 15998},
        {"legend", 630, 8618.5, 11546, 9259},        {"upper table", 630, 9259, 6088, 12628.5},
        {"lower table", 630, 12628.5, 6088, 15998},
    };
    for (const Block& b : blocks) {
        SCOPED_TRACE(b.what);
        const bool found = std::any_of(frames.begin(), frames.end(), [&](const std::array<double, 4>& f) {
            return std::abs(f[0] - b.x1) < 1 && std::abs(f[1] - b.y1) < 1 && std::abs(f[2] - b.x2) < 1 &&
                   std::abs(f[3] - b.y2) < 1;
        });
        EXPECT_TRUE(found);
    }
}

// Where the tables and the legend put their texts, page twips: the
// intersection table's first row one text line below its block's top, a
// member table's half a line; the legend's columns one pitch apart (the
// swatch, three blanks and its longest text "Secondary pipe ", then "XXX"),
// each column's entries half a line above and below the heading's line.
TEST_F(ClashWindowTest, TablesAndLegendStartWhereTheirLinesFall) {
    // Colours as the program keeps them (0xBBGGRR): red 0x0000FF, blue 0xFF0000.
    // On paper the swatches are outlined 5 pixels wide, on the preview 1.
    struct Case { const char* what; double pageRight; Colour primary, second, secondSwatch; bool paper; };
    const Case cases[] = {{"A4 upright, a red and a blue pipe", 11546, 0x0000FF, 0xFF0000, 0xFF0000, false},
                          {"both black: the secondary swatch blue", 11546, 0, 0, 0xFF0000, false},
                          {"both red: the secondary swatch black, on paper", 11546, 0x0000FF, 0x0000FF, 0, true},
                          {"a strip too narrow for the legend", 6000, 0x0000FF, 0xFF0000, 0xFF0000, false}};
    const auto legendText = [](const std::string& t) {
        return t == "Legend" || t == "Primary pipe " || t == "Secondary pipe " || t == "Base " || t == "Surround " ||
               t == "Backfill " || t == "Chamber ";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComposedClashPage page;
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
        ASSERT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
        for (auto [pipe, colour] : {std::pair{&page.members.primaryPipe, c.primary}, {&page.members.secondPipe, c.second}}) {
            auto d = std::make_shared<PipeDetails>(*pipe->pipeSection);
            d->pColor = colour;
            pipe->pipeSection = d;
        }
        RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
        printer.Scale(0, 0, 11906, 16838);
        page.lblHead[2].fontSize = 8;
        page.pageLeft = 630;
        page.pageRight = c.pageRight;
        page.pageBottom = 16478;
        page.headingBottom = 2280;
        page.headingTextHeight = 240;
        page.previewScaleX = page.previewScaleY = 1;
        page.showLegend = true;
        page.printingToPrinter = c.paper;
        page.ComposeClashPage(printer);
        // The legend leaves the fill black and transparent.
        EXPECT_EQ(printer.FillColor(), 0);
        EXPECT_EQ(printer.FillStyle(), 1);
        // The legend's texts keep to its strip and clear of each other.
        std::vector<Primitive> legendPage;
        for (const Primitive& p : printer.primitives())
            if (p.kind == Primitive::Rectangle || (p.kind == Primitive::Text && legendText(p.text)))
                legendPage.push_back(p);
        EXPECT_EQ(test::PageLayoutFaults(legendPage), "");
        for (const test::PageText& t : test::PageTexts(legendPage))
            EXPECT_LE(t.right, printer.toDeviceX(c.pageRight) + 1) << t.text;
        if (c.pageRight != 11546) continue;
        // 8 points at 600 dpi: 66.7 pixels an em, lines 1.25 em, letters
        // half an em; 2.4 twips a pixel.
        const double th = printer.TextHeight("X"), cw = printer.TextWidth("X");
        ASSERT_NEAR(th, 200, 0.1);
        ASSERT_NEAR(cw, 80, 0.1);
        std::vector<PointD> lower, legend;
        std::vector<double> intersection;
        for (const Primitive& p : printer.primitives()) {
            if (p.kind != Primitive::Text || p.world.empty()) continue;
            if (p.text == "Lower chamber") lower.push_back(p.world[0]);
            if (p.text == "Intersection") intersection.push_back(p.world[0].y);
            if (legendText(p.text)) legend.push_back(p.world[0]);
        }
        // The intersection table (block from 5769.1): "Intersection" is its third row.
        ASSERT_EQ(intersection.size(), 1u);
        EXPECT_NEAR(intersection[0], 5769.1 + th + 2 * th, 0.5);
        // The member tables (blocks from 9259 and 12628.5): "Lower chamber" is the second row.
        ASSERT_EQ(lower.size(), 2u);
        std::sort(lower.begin(), lower.end(), [](const PointD& a, const PointD& b) { return a.y < b.y; });
        EXPECT_NEAR(lower[0].y, 9259 + 0.5 * th + th, 0.5);
        EXPECT_NEAR(lower[1].y, 12628.5 + 0.5 * th + th, 0.5);
        // The legend strip ends at 9259; x0 = 630 + "X"; the first swatch
        // after "LegendXXX", its text "X" after the swatch.
        ASSERT_EQ(legend.size(), 8u);
        const double x0 = 630 + cw, p1 = x0 + 9 * cw, pitch = std::nearbyint(23 * cw) + 3 * cw;
        const PointD expected[] = {{x0, 9259 - 2 * th},
                                   {p1 + 6 * cw, 9259 - 2.5 * th},
                                   {p1 + 6 * cw, 9259 - 1.5 * th},
                                   {p1 + pitch + 6 * cw, 9259 - 2.5 * th},
                                   {p1 + pitch + 6 * cw, 9259 - 1.5 * th},
                                   {p1 + 2 * pitch + 6 * cw, 9259 - 2.5 * th},
                                   {p1 + 2 * pitch + 6 * cw, 9259 - 1.5 * th},
                                   {p1 + 3 * pitch + 6 * cw, 9259 - 2.5 * th}};
        for (std::size_t k = 0; k < legend.size(); ++k) {
            EXPECT_NEAR(legend[k].x, expected[k].x, 0.5) << k;
            EXPECT_NEAR(legend[k].y, expected[k].y, 0.5) << k;
        }
        // Each entry's swatch: five letters wide, a tenth of a line inside
        // its line at top and bottom, "X" before its text; solid in the
        // pipes' colours, hatched or empty in black for the rest
        // (hatches: 5 diagonal cross, 3 upward, 2 downward, 4 cross).
        const Brush brushes[] = {Brush::solid(c.primary), Brush::solid(c.secondSwatch), Brush::hatched(5, 0),
                                 Brush::hollow(), Brush::hatched(3, 0), Brush::hatched(2, 0), Brush::hatched(4, 0)};
        for (std::size_t k = 1; k < legend.size(); ++k) {
            SCOPED_TRACE(k);
            const double left = legend[k].x - 6 * cw, top = legend[k].y + 0.1 * th;
            const Primitive* swatch = nullptr;
            for (const Primitive& p : printer.primitives())
                if (p.kind == Primitive::Rectangle && p.world.size() == 2 && std::abs(p.world[0].x - left) < 0.5 &&
                    std::abs(p.world[0].y - top) < 0.5)
                    swatch = &p;
            ASSERT_NE(swatch, nullptr);
            EXPECT_NEAR(swatch->world[1].x, left + 5 * cw, 0.5);
            EXPECT_NEAR(swatch->world[1].y, legend[k].y + 0.9 * th, 0.5);
            EXPECT_EQ(swatch->brush, brushes[k - 1]);
            EXPECT_EQ(swatch->pen.colour, brushes[k - 1].colour);
            EXPECT_EQ(swatch->pen.width, c.paper ? 5 : 1);
        }
    }
}

// The inset is the map window's drawing without its markers: the grey
// network, the clash's pipes in their colours, no clash points and no
// names, and the clash marked by a magenta square of 30 screen pixels
// (450 twips on paper, 187.5 pixels of a 600 dpi printer).
TEST_F(ClashWindowTest, TheMapInsetIsTheMapWindowsDrawingWithTheClashMarked) {
    w.chkText = true;  // names and points stay off the inset whatever the ticks say
    w.chkClashImg = true;
    w.selected.assign(w.seriesLV.size(), true);
    WriteDefaultPage();
    RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
    printer.Scale(0, 0, 11906, 16838);
    w.BeginPage(printer);
    w.printingToPrinter = true;
    w.ComposePage(printer, 1);
    w.printingToPrinter = false;
    int blue = 0, red = 0, clips = 0;
    std::vector<const Primitive*> squares;
    bool inInset = false;  // the inset is drawn inside a clip to its block
    for (const Primitive& p : printer.primitives()) {
        if (p.kind == Primitive::SetClip) ++clips, inInset = true;
        if (p.kind == Primitive::ClearClip) inInset = false;
        if (!inInset) continue;
        if (p.kind == Primitive::Line && p.pen.colour == 0x0000FF) ++red;   // the foul pipe, RGB red
        if (p.kind == Primitive::Line && p.pen.colour == 0xFF0000) ++blue;  // the storm pipes
        if (p.kind == Primitive::Rectangle && p.pen.colour == 0xFF00FF) squares.push_back(&p);
        EXPECT_FALSE(p.kind == Primitive::Ellipse && p.brush.colour == 0x00FF00) << "a clash point on the inset";
        EXPECT_NE(p.text, "MH3");
    }
    EXPECT_EQ(clips, 1);
    EXPECT_EQ(red, 1);   // drawn once, though in both clashes
    EXPECT_EQ(blue, 2);  // both storm pipes
    ASSERT_EQ(squares.size(), 1u);
    const auto& d = squares[0]->device;
    EXPECT_NEAR(d[1].x - d[0].x, 187.5, 3);
    EXPECT_NEAR(d[1].y - d[0].y, 187.5, 3);
}

// Every text of the page stays in its own frame and clear of the others:
// the two member tables, the intersection table and the legend, on A4
// upright and across, and on the preview's smaller picture.
TEST_F(ClashWindowTest, ThePagesTextsKeepToTheirFramesAndClearOfEachOther) {
    struct Case { const char* what; double width, height; DeviceInfo device; };
    const Case cases[] = {{"A4 upright", 11906, 16838, DeviceInfo{4960, 7016, 600, 600}},
                          {"A4 across", 16838, 11906, DeviceInfo{7016, 4960, 600, 600}},
                          {"preview", 11906, 16838, DeviceInfo{595, 842, 72, 72}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteDefaultPage(c.width > c.height ? 2 : 1);
        RecordingCanvas page(c.device);
        page.Scale(0, 0, c.width, c.height);
        w.BeginPage(page);
        w.ComposePage(page, 1);
        EXPECT_EQ(test::PageLayoutFaults(page.primitives()), "");
        bool units = false;
        for (const auto& t : test::PageTexts(page.primitives())) units = units || t.text == "(dimensions in meters)";
        EXPECT_TRUE(units);
    }
    WriteDefaultPage();
}

// The clearance is the gap between the pipes' outsides: the distance
// between their centres less half of each outside diameter, whichever lies
// higher and however thick each wall is.
TEST(ClashSection, TheClearanceIsTheGapBetweenThePipesOutsides) {
    struct Case { const char* what; double invertA, boreA, wallA, invertB, boreB, wallB, expected; };
    const Case cases[] = {
        // A 300 foul pipe (30 mm wall) 1.735 m above a 225 storm pipe (20 mm
        // wall): outside bottom 49.970, outside top 48.245 below it.
        {"apart, walls unequal", 50.0, 0.3, 0.03, 48.0, 0.225, 0.02, 1.725},
        {"the same pair the other way round", 48.0, 0.225, 0.02, 50.0, 0.3, 0.03, 1.725},
        // The storm pipe's outside top just meets the foul pipe's bottom.
        {"touching", 50.0, 0.3, 0.03, 49.725, 0.225, 0.02, 0.0},
        // Inverts 0.2 m apart: centres 50.45 and 50.2125, outsides
        // reaching 0.18 and 0.1325 from them.
        {"overlapping", 50.3, 0.3, 0.03, 50.1, 0.225, 0.02, -0.075},
        // A thin-walled 150 over a 600 with an 80 mm wall: outside bottom
        // 50.990 over outside top 50.680.
        {"a thick lower wall", 51.0, 0.15, 0.01, 50.0, 0.6, 0.08, 0.31},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PipeClearance(c.invertA, c.boreA, c.wallA, c.invertB, c.boreB, c.wallB), c.expected, 1e-9)
            << c.what;
}

// The page prints the clearance of its two pipes at the crossing: the foul
// pipe at 50.300 over the storm pipe at 50.100 overlap by 75 mm; with the
// storm pipe laid a metre deeper they stand 0.925 m apart (outside bottom
// 50.270 over outside top 49.345).
TEST_F(ClashWindowTest, ThePageGivesTheClearanceBetweenThePipesOutsides) {
    const auto clearance = [&] {
        RecordingCanvas page;
        page.Scale(0, 0, 11906, 16838);
        w.ComposePage(page, 1);
        for (const auto& p : page.primitives())
            if (p.kind == Primitive::Text && p.text.rfind("Clearance: ", 0) == 0) return p.text;
        return std::string("no clearance");
    };
    EXPECT_EQ(clearance(), "Clearance: -0.075");
    net.g->setText(kPipesSheet, gColPipeDownOutlet, 2, "49.000");
    net.g->setText(kPipesSheet, gColPipeUpOutlet, 2, "49.200");
    EXPECT_EQ(clearance(), "Clearance: 0.925");
}

TEST_F(ClashWindowTest, MissingLevelsStayOutOfTheRange) {
    ASSERT_TRUE(w.LoadClashPipes(1));
    // The storm pipe lies lower at the crossing (50.1 less its 0.02 wall)
    // than the foul pipe (50.3 less 0.03); the covers are at 52.
    EXPECT_NEAR(w.CalcIntersectionLevels(), 52.0 - (50.1 - 0.02), 1e-9);
    // Missing levels never enter: without the covers a frame one unit deep
    // stands on the storm pipe's trench bottom; without any level there is none.
    w.members.primaryPipe.pipeUpOutlet = -999;
    w.members.primaryUpChamber.coverLevel = -999;
    w.members.secondUpChamber.coverLevel = -999;
    EXPECT_NEAR(w.CalcIntersectionLevels(), 1, 1e-9);
    w.members.secondPipe.pipeUpOutlet = -999;
    EXPECT_DOUBLE_EQ(w.CalcIntersectionLevels(), -1);
    // Covers without any invert: a frame one unit deep hangs from the
    // higher cover (52 at both ends of the storm pipe).
    w.members.secondUpChamber.coverLevel = 52.0;
    EXPECT_NEAR(w.CalcIntersectionLevels(), 1, 1e-9);
    RecordingCanvas page;
    page.Scale(0, 0, 11906, 16838);
    w.ComposePage(page, 1);  // reloads the members; never divides by zero
    EXPECT_GT(w.plotScale, 0);
}

TEST_F(ClashWindowTest, TablesHoldChainagesAndLevelsAtTheCrossing) {
    net.g->setText(kNodesSheet, gColNodeCoverLevel, 4, "");  // MH4's cover not surveyed
    ASSERT_TRUE(w.LoadClashPipes(1));
    int widest = -1;
    const auto inter = w.IntersectionRows(widest);
    ASSERT_EQ(inter.size(), 8u);
    EXPECT_EQ(inter[6], (std::pair<std::string, std::string>{"  primary (from MH2)", "30.000"}));
    EXPECT_EQ(inter[7], (std::pair<std::string, std::string>{"  secondary (from MH4)", "10.000"}));
    EXPECT_EQ(widest, 7);
    const auto primary = w.MemberRows(true, widest);
    ASSERT_EQ(primary.size(), 14u);
    EXPECT_EQ(primary[11], (std::pair<std::string, std::string>{"  pipe invert level", "50.300"}));
    EXPECT_EQ(primary[9].second, "50.630");   // top of pipe: 50.3 + 0.3 + 0.03
    EXPECT_EQ(primary[13].second, "50.270");  // trench base: 50.3 - 0.03
    EXPECT_EQ(primary[5].second, "1.730");    // trench depth under the cover at 52
    const auto second = w.MemberRows(false, widest);
    EXPECT_EQ(second[7].second, "n/a");  // no cover level: no depth, no width
    EXPECT_EQ(second[5].second, "n/a");
    EXPECT_EQ(second[6].second, "n/a");
    EXPECT_EQ(second[11].second, "50.100");
}

TEST(ClashTables, ChainageAlongStraightAndCurvedMembers) {
    ManholeDetails lower;
    lower.Easting = 0;
    lower.Northing = 0;
    EXPECT_DOUBLE_EQ(ClashChainage(lower, 0, 3, 4), 5);
    // A quarter circle of radius 10 from (10,0) round to (0,10)... the chord
    // is 10 * sqrt(2); the arc 10 * pi / 2.
    lower.Easting = 10;
    EXPECT_NEAR(ClashChainage(lower, 10, 0, 10), 10 * 3.14159265358979 / 2, 1e-9);
    // A radius too small to span: the straight distance, not 0.
    EXPECT_NEAR(ClashChainage(lower, 2, 0, 10), 10 * std::sqrt(2.0), 1e-9);
}

// A storm pipe leaving a chamber of cover 52.5 is crossed 0.3 m from the
// chamber's centre, inside its wall: its table lists the chamber's levels.
TEST(ClashTables, ACrossingInsideAChamberListsTheChambersLevels) {
    ClashReportWindow w;
    auto& m = w.members;
    m.primaryUpChamber.chamberName = "MH4";
    m.primaryUpChamber.Easting = test::kE0, m.primaryUpChamber.Northing = test::kN0;
    m.primaryUpChamber.coverLevel = 52.5;
    m.primaryUpChamber.mhLength = 1.2;
    m.primaryUpChamber.mhWallWidth = 0.1;
    m.primaryUpChamber.bld_distExcav = -0.35;
    m.primaryUpChamber.mhBaseDepth = 0.2;
    m.primaryUpChamber.bld_Height = 2.35;
    m.primaryDownChamber = m.primaryUpChamber;
    m.primaryDownChamber.chamberName = "MH3";
    m.primaryDownChamber.Easting = test::kE0 + 20;
    m.primaryDownChamber.coverLevel = 52.1;
    m.primaryPipe.pipeSection = std::make_shared<PipeDetails>(test::MakePipe("P400", "Storm", 0.4, 0.03));
    m.primaryPipe.pipeUpOutlet = m.primaryPipe.pipeDownInlet = 50.3;
    m.secondPipe = m.primaryPipe;
    m.secondUpChamber = m.primaryDownChamber;
    m.secondDownChamber = m.primaryUpChamber;
    m.secondUpChamber.Easting = test::kE0 + 10, m.secondUpChamber.Northing = test::kN0 + 10;
    m.secondDownChamber.Easting = test::kE0 + 10, m.secondDownChamber.Northing = test::kN0 - 10;
    m.intersectEast = test::kE0 + 0.3, m.intersectNorth = test::kN0;
    EXPECT_EQ(w.ChamberLevelList(true), "chamber depth|2.35,(cover level)|52.5,top of pipe|50.730,pipe invert level|50.300,"
                                        "chamber base top|50.150,chamber base bottom|49.950");
    EXPECT_EQ(w.ChamberLevelList(false), "");  // the second pipe's chambers are 10 m off
    int widest = 0;
    const auto rows = w.MemberRows(true, widest);
    ASSERT_EQ(rows.size(), 11u);  // five heading rows and six levels
    const std::pair<std::string, std::string> expected[] = {
        {"At Intersection", " "},        {"  chamber depth", "2.350"},     {"  (cover level)", "52.500"},
        {"  top of pipe", "50.730"},     {"  pipe invert level", "50.300"}, {"  chamber base top", "50.150"},
        {"  chamber base bottom", "49.950"}};
    for (std::size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(rows[4 + k], expected[k]) << k;
    EXPECT_EQ(widest, 10);  // "  chamber base bottom|49.950" is the longest
    EXPECT_EQ(w.MemberRows(false, widest).size(), 14u);  // no chamber: the nine computed levels
    m.primaryUpChamber.coverLevel = -999;
    m.primaryPipe.pipeUpOutlet = m.primaryPipe.pipeDownInlet = -999;
    EXPECT_EQ(w.ChamberLevelList(true), "chamber depth|2.35,(cover level)|n/a,top of pipe|n/a,pipe invert level|n/a,"
                                        "chamber base top|n/a,chamber base bottom|n/a");
    EXPECT_EQ(w.MemberRows(true, widest)[6].second, "n/a");
}

// A storm pipe laid north-south 0.3 m east of MH02's centre crosses the
// outlet MH02-MH01 inside MH02's chamber: the outlet's table gives the
// chamber's depth, the height of its make-up on Node Components (4.575,
// worked by hand in the manhole page's tests), not 0.
TEST(ClashTables, AChamberAtTheCrossingGivesItsDepthFromItsMakeUp) {
    test::ManholeNetwork net;
    test::SetNodeRow(net.grid, 5, "MH05", 412375.3, 287644, 101.3, 100.6, "MH1200");
    test::SetNodeRow(net.grid, 6, "MH06", 412375.3, 287664, 101.5, 100.8, "MH1200");
    test::SetPipeRow(net.grid, 4, "MH05", "MH06", "S150", "{6F1C2A40-3B5D-4E6F-8A9B-0C1D2E3F4A04}", 100.6, 100.8, 20,
               "1:100");
    ClashReportWindow w;
    RunPipeClashCheck(net.grid, "", kClashAllPipes, 0, 0, 0, 0, w);
    ASSERT_EQ(w.seriesLV.size(), 1u);
    ASSERT_TRUE(w.LoadClashPipes(1)) << w.loadProblem;
    ASSERT_EQ(w.members.primaryPipe.get_pipeID(), "MH01~MH02");
    EXPECT_NEAR(w.members.primaryUpChamber.bld_Height, 4.575, 1e-9);
    EXPECT_EQ(w.ChamberLevelList(true).substr(0, 20), "chamber depth|4.575,");
    int widest = 0;
    const auto rows = w.MemberRows(true, widest);
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[5], (std::pair<std::string, std::string>{"  chamber depth", "4.575"}));
    // A node without a Node Components row has no make-up to measure.
    EXPECT_DOUBLE_EQ(LoadClashChamber(net.grid, "MH01", 412405, 287654).bld_Height, 0);
}

// A member running east from its up chamber MH4 at (0,0) to its down chamber
// MH3 at (20,0), both 1.2 m round chambers with 0.1 m walls, crossed at
// (along, 0); flat at `invert`, under covers at `cover` at both ends.
void LayStraightMember(ClashReportWindow& w, const PipeDetails& def, double invert, double cover, double along) {
    auto& m = w.members;
    m.primaryUpChamber = ManholeDetails();
    m.primaryUpChamber.chamberName = "MH4";
    m.primaryUpChamber.Easting = test::kE0, m.primaryUpChamber.Northing = test::kN0;
    m.primaryUpChamber.coverLevel = cover;
    m.primaryUpChamber.mhLength = 1.2;
    m.primaryUpChamber.mhWallWidth = 0.1;
    m.primaryDownChamber = m.primaryUpChamber;
    m.primaryDownChamber.chamberName = "MH3";
    m.primaryDownChamber.Easting = test::kE0 + 20;
    m.primaryPipe = SinglePipeSegment();
    m.primaryPipe.let_pipeID("MH3", "MH4");
    m.primaryPipe.pipeSection = std::make_shared<PipeDetails>(def);
    m.primaryPipe.pipeUpOutlet = m.primaryPipe.pipeDownInlet = invert;
    m.intersectEast = test::kE0 + along, m.intersectNorth = test::kN0;
}

// The nine levels of a member crossed away from its chambers, worked by hand
// from its definition: trench base = invert - wall - bed; depth = cover -
// trench base; the deep width from a depth of gWideTrenchDepth (1.5) on;
// fills from the bed top (invert - wall) up.
TEST(ClashTables, TheComputedLevelsAndTrenchWidthOfAMember) {
    PipeDetails p300 = test::MakePipe("P300", "Foul", 0.3, 0.03);
    p300.pBedDepth = 0.1;
    p300.pDepthAboveBedtop = 0.15;
    p300.pDepthSurround = 0.3;
    p300.pShallowDepth = 0.6;
    p300.pDeepDepth = 0.9;
    // Sizes in binary fractions, so that the depth comes out at exactly 1.5:
    // 51.5 - (50.1875 - 0.0625 - 0.125) = 1.5.
    PipeDetails p375 = test::MakePipe("P375", "Foul", 0.375, 0.0625);
    p375.pBedDepth = 0.125;
    p375.pDepthAboveBedtop = 0.25;
    p375.pDepthSurround = 0.25;
    p375.pShallowDepth = 0.75;
    p375.pDeepDepth = 1.0;
    struct Case {
        const char* what;
        const PipeDetails* def;
        double invert, cover;
        std::vector<std::string> levels;  // depth, width, cover, selected, top, side, invert, base, trench base
    };
    const Case cases[] = {
        {"deep: 52 - 50.17 = 1.83", &p300, 50.3, 52.0,
         {"1.830", "0.900", "52.000", "50.720", "50.630", "50.420", "50.300", "50.270", "50.170"}},
        {"shallow: 51.5 - 50.17 = 1.33", &p300, 50.3, 51.5,
         {"1.330", "0.600", "51.500", "50.720", "50.630", "50.420", "50.300", "50.270", "50.170"}},
        {"a depth of exactly gWideTrenchDepth is deep", &p375, 50.1875, 51.5,
         {"1.500", "1.000", "51.500", "50.625", "50.625", "50.375", "50.188", "50.125", "50.000"}},
    };
    const double wide = gWideTrenchDepth;
    gWideTrenchDepth = 1.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClashReportWindow w;
        LayStraightMember(w, *c.def, c.invert, c.cover, 10);
        int widest = -1;
        const auto rows = w.MemberRows(true, widest);
        ASSERT_EQ(rows.size(), 14u);
        for (std::size_t k = 0; k < c.levels.size(); ++k) EXPECT_EQ(rows[5 + k].second, c.levels[k]) << rows[5 + k].first;
        EXPECT_EQ(rows[13].first, "  trench base");
        EXPECT_EQ(widest, 8);  // "  top of selected fill|50.720": 29 characters, the key row 20
    }
    gWideTrenchDepth = wide;
}

// Which chamber holds the crossing: a round one within half its length plus
// its wall of the centre (0.6 + 0.1 = 0.7 for a 1.2 m chamber), a
// rectangular one within the half diagonal of its outside, sqrt(0.65^2 +
// 0.5^2) = 0.820 for 1.2 by 0.9 with 0.1 walls; the up chamber first.
TEST(ClashTables, TheChamberAtTheCrossingByItsShape) {
    struct Case {
        const char* what;
        double width, along, downAt;
        double expectedDepth;  // bld_Height of the chamber listed; 0: none
    };
    const Case cases[] = {
        {"round, 0.68 from the centre: inside", 0, 0.68, 20, 2.1},
        {"round, 0.75 from the centre: outside", 0, 0.75, 20, 0},
        {"rectangular, 0.80 from the centre: inside", 0.9, 0.80, 20, 2.1},
        {"rectangular, 0.85 from the centre: outside", 0.9, 0.85, 20, 0},
        {"rectangular, 0.90 from the centre: outside", 0.9, 0.90, 20, 0},
        {"in both chambers of a 1 m pipe: the up chamber", 0, 0.5, 1, 2.1},
        {"in the down chamber only", 0, 0.9, 1, 2.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClashReportWindow w;
        LayStraightMember(w, test::MakePipe("P300", "Foul", 0.3, 0.03), 50.3, 52.4, c.along);
        auto& m = w.members;
        m.primaryUpChamber.mhWidth = m.primaryDownChamber.mhWidth = c.width;
        m.primaryUpChamber.bld_Height = 2.1;
        m.primaryDownChamber.bld_Height = 2.6;
        m.primaryDownChamber.Easting = test::kE0 + c.downAt;
        const std::string list = w.ChamberLevelList(true);
        if (c.expectedDepth == 0) EXPECT_EQ(list, "");
        else EXPECT_EQ(list.substr(0, list.find(',')), "chamber depth|" + CStr(c.expectedDepth));
    }
}

// A branch ending at a junction on its main pipe has no cover level there
// (0): the page takes its up chamber's cover (52.4) for that end, so its
// table shows 52.4 all along it. A chamber whose cover reads 0 keeps it:
// half way the cover is (52.4 + 0) / 2 = 26.2.
TEST(ClashTables, AJunctionEndWithoutACoverTakesTheUpChambers) {
    for (const bool junction : {true, false}) {
        SCOPED_TRACE(junction ? "junction" : "chamber");
        ClashReportWindow w;
        LayStraightMember(w, test::MakePipe("P300", "Foul", 0.3, 0.03), 50.3, 52.4, 10);
        auto& m = w.members;
        m.primaryDownChamber.chamberName = junction ? "J(MH8,12.5,MH9)" : "MH3";
        m.primaryDownChamber.coverLevel = 0;
        m.secondPipe = m.primaryPipe;
        m.secondUpChamber = m.primaryUpChamber;
        m.secondDownChamber = m.primaryUpChamber;
        m.secondDownChamber.chamberName = "MH7";
        m.secondDownChamber.Northing = test::kN0 + 20;
        w.CalcIntersectionLevels();  // the page works its levels before its tables
        int widest = 0;
        EXPECT_EQ(w.MemberRows(true, widest)[7].second, junction ? "52.400" : "26.200");
        EXPECT_DOUBLE_EQ(m.primaryDownChamber.coverLevel, junction ? 52.4 : 0);
    }
}

// The rows that set a table's width: the key row when the chamber names are
// long, the secondary key when only the second member's are; never a
// heading.
TEST(ClashTables, LongChamberNamesMakeTheKeyRowTheWidest) {
    ClashReportWindow w;
    LayStraightMember(w, test::MakePipe("P300", "Foul", 0.3, 0.03), 50.3, 52.0, 10);
    auto& m = w.members;
    m.secondPipe = m.primaryPipe;
    m.secondUpChamber = m.primaryUpChamber;
    m.secondDownChamber = m.primaryDownChamber;
    int widest = -1;
    w.IntersectionRows(widest);
    EXPECT_EQ(widest, 7);  // "  secondary (from MH3)|10.000": 29
    // A longer name at the primary's lower end: "  primary (from FMH103)|10.000", 30.
    m.primaryDownChamber.chamberName = "FMH103";
    m.primaryPipe.let_pipeID("FMH103", "MH4");
    w.IntersectionRows(widest);
    EXPECT_EQ(widest, 6);
    // "Secondary pipe|SW-MANHOLE-0002~SW-MANHOLE-0001" (46) against
    // "  secondary (from SW-MANHOLE-0002)|10.000" (41).
    m.secondDownChamber.chamberName = "SW-MANHOLE-0002";
    m.secondUpChamber.chamberName = "SW-MANHOLE-0001";
    m.secondPipe.let_pipeID("SW-MANHOLE-0002", "SW-MANHOLE-0001");
    w.IntersectionRows(widest);
    EXPECT_EQ(widest, 1);
    // "Primary pipe|FW-MANHOLE-00012~FW-MANHOLE-00011" is as long (46): the
    // earlier row stays the widest.
    m.primaryDownChamber.chamberName = "FW-MANHOLE-00012";
    m.primaryUpChamber.chamberName = "FW-MANHOLE-00011";
    m.primaryPipe.let_pipeID("FW-MANHOLE-00012", "FW-MANHOLE-00011");
    w.IntersectionRows(widest);
    EXPECT_EQ(widest, 0);
    w.MemberRows(true, widest);
    EXPECT_EQ(widest, 0);  // 46 characters against the levels' 29
}

TEST(ClashTables, TheLongestRowInCharactersSetsTheWidthTheEarlierOnATie) {
    const std::vector<std::pair<std::string, std::string>> rows{{"ab", "c"}, {"abc", "d"}, {"ab", "cd"}, {"x", "y"}};
    int widest = 0;
    for (int r : {1, 2, 3}) FindWidestTableRow(widest, r, rows);
    EXPECT_EQ(widest, 1);
}

TEST_F(ClashWindowTest, TheMapZoomsPansCentresAndPicksTheNearestClash) {
    const double w0 = w.mapMaxX - w.mapMinX;
    EXPECT_DOUBLE_EQ(w.mapMinX, w.lockMinX - 0.05 * (w.lockMaxX - w.lockMinX));  // the extents and a twentieth
    w.ZoomMap(0.5, test::kE0 + 10, test::kN0);
    EXPECT_NEAR(w.mapMaxX - w.mapMinX, w0 / 2, 1e-9);
    EXPECT_NEAR((w.mapMinX + w.mapMaxX) / 2, (w.lockMinX + w.lockMaxX) / 2 * 0.5 + (test::kE0 + 10) * 0.5, 1e-6);
    w.CentreMapOnClash(2);  // the crossing at (30,0)
    EXPECT_NEAR((w.mapMinX + w.mapMaxX) / 2, test::kE0 + 30, 1e-6);
    EXPECT_NEAR((w.mapMinY + w.mapMaxY) / 2, test::kN0, 1e-6);
    EXPECT_NEAR(w.mapMaxX - w.mapMinX, w0 / 2, 1e-9);
    w.PanMap(5, -2);
    EXPECT_NEAR((w.mapMinX + w.mapMaxX) / 2, test::kE0 + 35, 1e-6);
    w.ZoomMapExtents();
    EXPECT_DOUBLE_EQ(w.mapMaxY, w.lockMaxY + 0.05 * (w.lockMaxY - w.lockMinY));
    EXPECT_EQ(w.ClashNear(test::kE0 + 29, test::kN0 + 1, 2), 2);
    EXPECT_EQ(w.ClashNear(test::kE0 + 20, test::kN0 + 1, 2), 0);
    w.SelectAllClashes(true);
    EXPECT_EQ(w.SelectedPagesText(), "1,2");
    w.SelectAllClashes(false);
    EXPECT_EQ(w.SelectedCount(), 0);
}

TEST_F(ClashWindowTest, AFixedScaleIsKeptWhateverTheBox) {
    RecordingCanvas page;
    page.Scale(0, 0, 11906, 16838);
    w.ComposePage(page, 1);
    const auto& items = w.cboScale.items;
    w.cboScale.listIndex = static_cast<int>(std::find(items.begin(), items.end(), "1:100") - items.begin());
    ASSERT_LT(w.cboScale.listIndex, w.cboScale.listCount());
    w.ComposePage(page, 1);
    EXPECT_DOUBLE_EQ(w.plotScale, 100);
}

// Each clash's page offers the fixed scales from its own automatic scale
// on; a choice holds while the page is shown, another clash starts at "auto".
TEST_F(ClashWindowTest, TheScaleListFollowsEachPagesAutomaticScale) {
    RecordingCanvas page;
    page.Scale(0, 0, 11906, 16838);
    w.ComposePage(page, 1);
    const double automatic = w.plotScale;
    ASSERT_GT(automatic, 0);
    const auto& items = w.cboScale.items;
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0], "auto");
    EXPECT_EQ(items[1], "nearest...");
    const double first = FixedPlotScale(items[2]);
    EXPECT_GE(first, std::nearbyint(automatic));  // nothing larger-scale than the page allows
    EXPECT_EQ(items.back(), "1:5000");
    for (double n : {1.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0})
        if (n >= std::nearbyint(automatic)) { EXPECT_NE(std::find(items.begin(), items.end(), "1:" + std::to_string(static_cast<int>(n))), items.end()) << n; }
    // "nearest..." with a step of 5 on the same page: the list stays, the scale moves up.
    w.cboScale.listIndex = 1;
    w.FillNearestScaleList();
    w.cboNearest.listIndex = 1;  // "5"
    ASSERT_EQ(w.cboNearest.text(), "5");
    w.ComposePage(page, 1);
    EXPECT_EQ(w.cboScale.listIndex, 1);
    EXPECT_DOUBLE_EQ(w.plotScale, NearestPlotScale(automatic, 5));
    // A step of 20 typed over the list is the step taken.
    w.cboNearest.typed = "20";
    w.ComposePage(page, 1);
    EXPECT_DOUBLE_EQ(w.plotScale, (std::floor(std::nearbyint(automatic) / 20) + 1) * 20);
    // The second clash: "auto" again, its own list.
    w.ComposePage(page, 2);
    EXPECT_EQ(w.cboScale.listIndex, 0);
    EXPECT_EQ(w.cboNearest.listIndex, 0);
    EXPECT_EQ(w.cboNearest.text(), "");
    EXPECT_EQ(w.cboScale.items[0], "auto");
    // Printing leaves the preview's list and choice alone.
    w.cboScale.listIndex = 2;
    const auto shown = w.cboScale.items;
    w.printingToPrinter = true;
    w.ComposePage(page, 1);
    w.printingToPrinter = false;
    EXPECT_EQ(w.cboScale.items, shown);
    EXPECT_EQ(w.cboScale.listIndex, 2);
}

TEST_F(ClashWindowTest, SettingsAreWrittenInTheirOrderAndReadBack) {
    const std::string file = net.sheets.dir.file("riverside.pvx");
    test::writeFileBytes(file, "[General]\r\nname=Riverside\r\n");
    w.parentDataFile = file;
    w.showLegend = true;
    w.showCompass = true;
    w.chkText = false;
    w.exclNodeTypes = "A|B";
    w.SaveSettings();
    const std::string text = test::readFileBytes(file);
    const std::vector<std::string> lines{"showLegend=1", "showCompass=1", "exclude node classes=",
                                         "exclude node types=A|B", "exclude pipe classes=", "exclude pipe types=",
                                         "display text=0"};
    std::size_t at = text.find("[Clash Report]");
    ASSERT_NE(at, std::string::npos) << text;
    for (const auto& line : lines) {
        const std::size_t next = text.find(line, at);
        ASSERT_NE(next, std::string::npos) << line << " after " << at << " in\n" << text;
        at = next + line.size();
    }
    EXPECT_NE(text.find("name=Riverside"), std::string::npos);

    ClashReportWindow again;
    again.parentDataFile = file;
    again.showLegend = false;
    again.chkText = true;
    again.LoadDisplaySettings();
    EXPECT_TRUE(again.showLegend);
    EXPECT_TRUE(again.showCompass);
    EXPECT_FALSE(again.chkText);
}

// Settings kept where the network file cannot be written (its folder gone,
// a file standing in its place): the choices stay in force, the user is told
// once, and what stands on the disc keeps its bytes.
TEST_F(ClashWindowTest, SettingsThatCannotBeKeptInTheNetworkFileAreTold) {
    const std::string blocker = net.sheets.dir.file("Riverside");
    test::writeFileBytes(blocker, "job notes\r\n");
    w.parentDataFile = blocker + "/riverside.pvx";
    ResetFolderState();
    ScriptedUi user;
    UiOverride over(user);
    user.pushAnswer(vbOK);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        w.showLegend = false;
        w.SaveSettings();
        EXPECT_FALSE(w.showLegend);
        ASSERT_EQ(user.boxes().size(), 1u);
        EXPECT_EQ(user.boxes()[0].title, "Settings Not Saved");
        EXPECT_NE(user.boxes()[0].text.find(w.parentDataFile), std::string::npos) << user.boxes()[0].text;
        EXPECT_EQ(test::readFileBytes(blocker), "job notes\r\n");
    }
    ResetFolderState();
}

TEST_F(ClashWindowTest, SelectedCountAndPagesTexts) {
    EXPECT_EQ(w.SelectedCountText(), "Selected count: 0");
    EXPECT_EQ(w.SelectedPagesText(), "");
    w.selected = {true, true};
    EXPECT_EQ(w.SelectedCountText(), "Selected count: 2");
    EXPECT_EQ(w.SelectedPagesText(), "1,2");
}

TEST_F(ClashWindowTest, PrintingShowsPageProgressAndCancelSendsNothing) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    ScriptedUi user;
    UiOverride scope{user};
    const std::string file = net.sheets.dir.file("riverside.pvx");
    w.parentDataFile = file;
    // The paper chosen for the report: the printer's last paper and bin.
    auto& printer = static_cast<RecordingPrinter&>(CurrentPrinter());
    const int paper = PaperNumbers(printer.info()).back(), bin = BinNumbers(printer.info()).back();
    printer.setPaperSize(paper);
    printer.setPaperBin(bin);
    ASSERT_EQ(w.PrintPagesWithProgress({1, 2}), ReportWindow::PrintOutcome::Printed);
    EXPECT_EQ(printer.lastDocument().size(), 2u);
    // The run leaves the printer with the orientation, paper and bin chosen,
    // and printed on them.
    EXPECT_EQ(printer.Orientation(), 1);
    EXPECT_EQ(printer.PaperSize(), paper);
    EXPECT_EQ(printer.PaperBin(), bin);
    EXPECT_EQ(printer.lastDocument().back().paper.number, paper);
    bool sawPage2 = false;
    for (const auto& e : user.events()) sawPage2 = sawPage2 || e.text == "Printing page 2 of 2";
    EXPECT_TRUE(sawPage2);
    EXPECT_NE(test::readFileBytes(file).find("showLegend=1"), std::string::npos);  // saved by the completed run

    user.cancelProgressAt(2);
    EXPECT_EQ(w.PrintPagesWithProgress({1, 2}), ReportWindow::PrintOutcome::Cancelled);
    EXPECT_EQ(printer.documentsFinished(), 1);
    EXPECT_FALSE(w.printingToPrinter);
    InstallPrinterSystem(nullptr);
}

// The inset's magenta square stands on its page's crossing: where the foul
// main (red) meets the storm lateral of that clash (blue), the lateral at
// 10 m east on page 1 and the one at 30 m on page 2.
TEST_F(ClashWindowTest, TheInsetsSquareStandsOnItsPagesCrossing) {
    for (const int pageNumber : {1, 2}) {
        SCOPED_TRACE(pageNumber);
        RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
        printer.Scale(0, 0, 11906, 16838);
        w.BeginPage(printer);
        w.printingToPrinter = true;
        w.ComposePage(printer, pageNumber);
        w.printingToPrinter = false;
        std::vector<const Primitive*> red, blue, squares;
        bool inInset = false;
        for (const Primitive& p : printer.primitives()) {
            if (p.kind == Primitive::SetClip) inInset = true;
            if (p.kind == Primitive::ClearClip) inInset = false;
            if (!inInset) continue;
            if (p.kind == Primitive::Line && p.pen.colour == 0x0000FF) red.push_back(&p);
            if (p.kind == Primitive::Line && p.pen.colour == 0xFF0000) blue.push_back(&p);
            if (p.kind == Primitive::Rectangle && p.pen.colour == 0xFF00FF) squares.push_back(&p);
        }
        ASSERT_EQ(red.size(), 1u);
        ASSERT_EQ(blue.size(), 2u);
        ASSERT_EQ(squares.size(), 1u);
        // The main runs across the inset, the laterals up it; west is left.
        const double mainY = (red[0]->device[0].y + red[0]->device[1].y) / 2;
        const double west = std::min(blue[0]->device[0].x, blue[1]->device[0].x);
        const double east = std::max(blue[0]->device[0].x, blue[1]->device[0].x);
        EXPECT_NEAR(red[0]->device[0].y, red[0]->device[1].y, 0.5);
        const auto& d = squares[0]->device;
        EXPECT_NEAR((d[0].x + d[1].x) / 2, pageNumber == 1 ? west : east, 1);
        EXPECT_NEAR((d[0].y + d[1].y) / 2, mainY, 1);
    }
}

// A page laid out on A4 upright as the blocks' test lays it (the section
// block 6088..11546 x 9259..15998, 6739 twips high).
void LayOutA4Upright(ComposedClashPage& page) {
    page.lblHead[2].fontSize = 8;
    page.pageLeft = 630;
    page.pageRight = 11546;
    page.pageBottom = 16478;
    page.headingBottom = 2280;
    page.headingTextHeight = 240;
    page.previewScaleX = page.previewScaleY = 1;
    page.printingToPrinter = true;
}

// The section's frame runs from the higher cover plus half a metre (52.5)
// to the lower trench bottom less half a metre (the storm pipe's 50.080 at
// the crossing: 49.580), its middle 51.04. At the automatic scale the 2.92
// m fill the block's 0.118868 m of paper: 1:24.6, printed 1:25, and the
// datum is the frame's bottom. A chosen scale widens the frame about its
// middle: at 1:100 the block shows 11.887 m, datum 45.097; the nearest 10
// above 1:25 is 1:30, 3.566 m, datum 49.257.
TEST_F(ClashWindowTest, TheSectionsDatumAndScaleFollowTheChosenScale) {
    struct Case { const char* what; int scaleIndex; const char* datum; const char* scale; };
    const Case cases[] = {{"auto", 0, "Datum: 49.580", "Plot Scale  1 : 25"},
                          {"nearest 10", 1, "Datum: 49.257", "Plot Scale  1 : 30"},
                          {"fixed 1:100", 2, "Datum: 45.097", "Plot Scale  1 : 100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComposedClashPage page;
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
        ASSERT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
        LayOutA4Upright(page);
        page.cboScale.clear();
        for (const char* e : {"auto", "nearest...", "1:100"}) page.cboScale.addItem(e);
        page.cboScale.listIndex = c.scaleIndex;
        page.cboNearest.clear();
        for (const char* e : {"", "5", "10"}) page.cboNearest.addItem(e);
        page.cboNearest.listIndex = 2;
        RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
        printer.Scale(0, 0, 11906, 16838);
        page.ComposeClashPage(printer);
        std::string datum, scale;
        for (const Primitive& p : printer.primitives()) {
            if (p.text.rfind("Datum: ", 0) == 0) datum = p.text;
            if (p.text.rfind("Plot Scale", 0) == 0) scale = p.text;
        }
        EXPECT_EQ(datum, c.datum);
        EXPECT_EQ(scale, c.scale);
        EXPECT_EQ(printer.DrawWidth(), 1);  // the page leaves a one-pixel pen
    }
}

// The member lying higher at the crossing has its table on top (the upper
// table 9259..12628.5, the lower one below): the foul pipe at 50.300 over
// the storm pipe at 50.100; the storm pipe raised to 51.100, the other way
// round; both laid flat at 50.300, the primary pipe on top.
TEST_F(ClashWindowTest, TheHigherMembersTableStandsOnTop) {
    struct Case { const char* what; const char* down; const char* up; bool primaryOnTop; };
    const Case cases[] = {{"the foul pipe higher", "50.000", "50.200", true},
                          {"the storm pipe higher", "51.000", "51.200", false},
                          {"both at one level", "50.300", "50.300", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 2, c.down);
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 2, c.up);
        if (std::string(c.down) == c.up) {  // the main laid flat at the same level
            net.g->setText(kPipesSheet, gColPipeDownOutlet, 1, c.down);
            net.g->setText(kPipesSheet, gColPipeUpOutlet, 1, c.up);
        }
        ComposedClashPage page;
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
        ASSERT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
        LayOutA4Upright(page);
        RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
        printer.Scale(0, 0, 11906, 16838);
        page.ComposeClashPage(printer);
        double primaryY = -1, secondY = -1;
        for (const Primitive& p : printer.primitives()) {
            if (p.kind != Primitive::Text || p.world.empty() || p.world[0].y < 9259) continue;
            if (p.text == "Primary pipe") primaryY = p.world[0].y;
            if (p.text == "Secondary pipe") secondY = p.world[0].y;
        }
        ASSERT_GT(primaryY, 0);
        ASSERT_GT(secondY, 0);
        EXPECT_EQ(primaryY < 12628.5, c.primaryOnTop);
        EXPECT_EQ(secondY < 12628.5, !c.primaryOnTop);
    }
}

// The plan draws each chamber to the plan's scale: the four ends span 40 by
// 20 m, widened by the largest chamber and its wall (1.3 m) all round, so
// the 5458 twips square shows 42.6 m, 128.12 twips a metre. A 1.2 m chamber
// with a 0.1 m wall is 179.4 twips across outside and 153.7 inside: round
// as two rings, square as two squares.
TEST_F(ClashWindowTest, ThePlanDrawsTheChambersToItsScale) {
    const double sx = 5458 / 42.6, px = 600.0 / 1440;
    for (const double width : {0.0, 1.2}) {
        SCOPED_TRACE(width);
        ManholeDetails mh = test::MakeManhole("MH1200", "Manhole", 1.2, width, 0.1);
        mh.mhColor = 0x008000;
        ReplaceDefinitionCollections({mh}, {test::MakePipe("P300", "Foul", 0.3, 0.03), test::MakePipe("P225", "Storm", 0.225, 0.02)},
                                     {}, {});
        ComposedClashPage page;
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
        ASSERT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
        LayOutA4Upright(page);
        RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
        printer.Scale(0, 0, 11906, 16838);
        page.ComposeClashPage(printer);
        std::vector<double> sizes;  // across, device pixels
        bool inInset = false;
        for (const Primitive& p : printer.primitives()) {
            if (p.kind == Primitive::SetClip) inInset = true;
            if (p.kind == Primitive::ClearClip) inInset = false;
            if (inInset || p.pen.colour != 0x008000 || p.device.empty()) continue;
            if (p.kind != Primitive::Ellipse && p.kind != Primitive::Polygon) continue;
            double lo = 1e9, hi = -1e9;
            for (const PointD& d : p.device) lo = std::min(lo, d.x), hi = std::max(hi, d.x);
            sizes.push_back(hi - lo);
        }
        ASSERT_EQ(sizes.size(), 8u);  // four chambers, outside and inside each
        for (std::size_t k = 0; k < sizes.size(); ++k)
            EXPECT_NEAR(sizes[k], (k % 2 == 0 ? 1.4 : 1.2) * sx * px, 1.5) << k;
    }
}

// The end names in the plan, centred up and down on their ends and a
// chamber's size (1.2 m, 153.75 twips at 128.12 twips a metre) clear of
// them. The main runs right from its up end MH1 (6254.56) to MH2
// (11379.44): MH1's name goes left, but starting before the square's left
// edge (6088) it is set right of MH1 instead; MH2's goes right, but running
// past the right edge (11546) it is set left. The lateral runs straight up
// the page at 7535.78 from MH3 (6530.22) to MH4 (3967.78): the up end's name
// goes right, the down end's left.
TEST_F(ClashWindowTest, ThePlanNamesTheEndsBesideTheirChambers) {
    ComposedClashPage page;
    RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
    ASSERT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
    LayOutA4Upright(page);
    RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
    printer.Scale(0, 0, 11906, 16838);
    page.ComposeClashPage(printer);
    const double sx = 5458 / 42.6, k = 1.2 * sx;
    const double t = printer.TextWidth("MH1"), th = printer.TextHeight("X");
    ASSERT_GT(t, 6254.56 - 6088 - k);  // MH1's name would start before the edge
    ASSERT_EQ(printer.TextWidth("MH2"), t);
    struct Case { const char* name; double x, y; };
    const Case cases[] = {{"MH1", 8817 - 20 * sx + k, 5249 - th / 2},
                          {"MH2", 8817 + 20 * sx - k - t, 5249 - th / 2},
                          {"MH3", 8817 - 10 * sx + k, 5249 + 10 * sx - th / 2},
                          {"MH4", 8817 - 10 * sx - k - t, 5249 - 10 * sx - th / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int found = 0;
        for (const Primitive& p : printer.primitives()) {
            if (p.kind != Primitive::Text || p.text != c.name || p.world.empty()) continue;
            if (p.world[0].y < 2520 || p.world[0].y > 7978 || p.world[0].x < 5000) continue;
            ++found;
            EXPECT_NEAR(p.world[0].x, c.x, 0.01);
            EXPECT_NEAR(p.world[0].y, c.y, 0.01);
        }
        EXPECT_EQ(found, 1);
    }
}

// Each pipe of the plan is as wide as its outside at the plan's scale
// (128.12 twips a metre, 2.4 twips a pixel at 600 dpi): the foul main 0.36 m,
// 46.1 twips, 19 pixels; the storm lateral 0.265 m, 34.0 twips, 14 pixels; a
// pipe whose type is not in the library is drawn one pixel wide in black.
// On paper the chambers are outlined with a 5 pixel pen.
TEST_F(ClashWindowTest, ThePlanDrawsEachPipeAsWideAsItsOutside) {
    for (const bool known : {true, false}) {
        SCOPED_TRACE(known ? "in the library" : "storm type unknown");
        if (!known) net.g->setText(kPipesSheet, gColPipeType, 2, "P999");
        ComposedClashPage page;
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
        ASSERT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
        LayOutA4Upright(page);
        RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
        printer.Scale(0, 0, 11906, 16838);
        page.ComposeClashPage(printer);
        int mainWidth = 0, lateralWidth = 0, chamberPens = 0;
        bool inInset = false;
        for (const Primitive& p : printer.primitives()) {
            if (p.kind == Primitive::SetClip) inInset = true;
            if (p.kind == Primitive::ClearClip) inInset = false;
            if (inInset || p.world.size() < 2 || p.world[0].y < 2520 || p.world[0].y > 7978) continue;
            if (p.kind == Primitive::Line && p.world.size() == 2 && p.world[0].x >= 6088) {
                // The main along the middle, the lateral across it at 7535.78.
                if (std::abs(p.world[0].y - 5249) < 1 && std::abs(p.world[1].y - 5249) < 1 &&
                    std::abs(p.world[1].x - p.world[0].x) > 5000) {
                    mainWidth = p.pen.width;
                    EXPECT_EQ(p.pen.colour, 0x0000FFu);
                }
                if (std::abs(p.world[0].x - 7535.78) < 1 && std::abs(p.world[1].x - 7535.78) < 1 &&
                    std::abs(p.world[1].y - p.world[0].y) > 2500) {
                    lateralWidth = p.pen.width;
                    EXPECT_EQ(p.pen.colour, known ? 0xFF0000u : 0u);
                }
            }
            // The square chambers' insides, white.
            if (p.kind == Primitive::Polygon && p.brush.style == Brush::Solid && p.brush.colour == 0xFFFFFF &&
                p.world[0].x >= 6088) {
                ++chamberPens;
                EXPECT_EQ(p.pen.width, 5);
            }
        }
        EXPECT_EQ(mainWidth, 19);
        EXPECT_EQ(lateralWidth, known ? 14 : 1);
        EXPECT_EQ(chamberPens, 4);  // the inside of each chamber
    }
}

// The map centres on either clash's crossing; a row outside the list
// leaves the view.
TEST_F(ClashWindowTest, TheMapCentresOnEitherClashOnly) {
    const double across = w.mapMaxX - w.mapMinX;
    w.CentreMapOnClash(1);
    EXPECT_NEAR((w.mapMinX + w.mapMaxX) / 2, test::kE0 + 10, 1e-6);
    EXPECT_NEAR((w.mapMinY + w.mapMaxY) / 2, test::kN0, 1e-6);
    EXPECT_NEAR(w.mapMaxX - w.mapMinX, across, 1e-9);
    const double left = w.mapMinX;
    for (int row : {0, 3, -1}) {
        w.CentreMapOnClash(row);
        EXPECT_DOUBLE_EQ(w.mapMinX, left) << row;
    }
    // A row that fails to load leaves the members marked unloaded.
    ASSERT_TRUE(w.LoadClashPipes(1));
    EXPECT_TRUE(w.membersLoaded);
    w.seriesLV[1].cells[kClashIntersect] = "412030.000";
    EXPECT_FALSE(w.LoadClashPipes(2));
    EXPECT_FALSE(w.membersLoaded);
}

// A clash is left out when its primary pipe's type is excluded too: the
// foul main is the primary pipe of both.
TEST_F(ClashWindowTest, AnExcludedPrimaryPipeTypeLeavesItsClashesOut) {
    w.exclPipeTypes = "P300";
    w.FillClashList();
    EXPECT_TRUE(w.seriesLV.empty());
}

// The plan of page 1 at 128.12 twips a metre about the ends' middle (20 m
// east of MH1) in the 6088..11546 x 2520..7978 square, centre 8817, 5249:
// the main from MH1 (6254.6) to MH2 (11379.4) across the middle; the
// lateral up the page at 7535.8 from MH3 (6530.2) to MH4 (3967.8). A flow
// arrow 750 twips long leaves each down end along the pipe, held in the
// square: the main's stops at its right edge. Bowed to a radius of 15 m the
// lateral passes 3.82 m west of its chord at the main.
TEST_F(ClashWindowTest, ThePlanDrawsThePipesAndFlowArrowsWhereTheyLie) {
    const auto compose = [&](ComposedClashPage& page) {
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
        EXPECT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
        EXPECT_EQ(page.PageTitle(), "Clash Details: MH2~MH1 with MH4~MH3");
        LayOutA4Upright(page);
        auto printer = std::make_unique<RecordingCanvas>(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
        printer->Scale(0, 0, 11906, 16838);
        page.ComposeClashPage(*printer);
        // What lies in the plan's square, outside the map inset.
        std::vector<Primitive> plan;
        bool inInset = false;
        for (const Primitive& p : printer->primitives()) {
            if (p.kind == Primitive::SetClip) inInset = true;
            if (p.kind == Primitive::ClearClip) inInset = false;
            if (inInset || p.world.empty()) continue;
            const bool inside = std::all_of(p.world.begin(), p.world.end(), [](PointD q) {
                return q.x >= 6087 && q.x <= 11547 && q.y >= 2519 && q.y <= 7979;
            });
            if (inside) plan.push_back(p);
        }
        return plan;
    };
    const auto near = [](const std::vector<PointD>& line, PointD a, PointD b) {
        return line.size() == 2 && std::hypot(line[0].x - a.x, line[0].y - a.y) < 1 &&
               std::hypot(line[1].x - b.x, line[1].y - b.y) < 1;
    };
    {
        ComposedClashPage page;
        const auto plan = compose(page);
        bool main = false, lateral = false, mainArrow = false, lateralArrow = false;
        for (const Primitive& p : plan) {
            if (p.kind != Primitive::Line) continue;
            main = main || (p.pen.colour == 0x0000FF && near(p.world, {6254.6, 5249}, {11379.4, 5249}));
            lateral = lateral || (p.pen.colour == 0xFF0000 && near(p.world, {7535.8, 6530.2}, {7535.8, 3967.8}));
            mainArrow = mainArrow || (p.pen.colour == 0 && near(p.world, {11379.4, 5249}, {11546, 5249}));
            lateralArrow = lateralArrow || (p.pen.colour == 0 && near(p.world, {7535.8, 3967.8}, {7535.8, 3217.8}));
        }
        EXPECT_TRUE(main);
        EXPECT_TRUE(lateral);
        EXPECT_TRUE(mainArrow);
        EXPECT_TRUE(lateralArrow);
    }
    net.g->setText(kPipesSheet, gColPipeRadius, 2, "15");
    ComposedClashPage page;
    const auto plan = compose(page);
    const Primitive* arc = nullptr;
    for (const Primitive& p : plan)
        if (p.kind == Primitive::Polyline && p.pen.colour == 0xFF0000) arc = &p;
    ASSERT_NE(arc, nullptr);
    ASSERT_EQ(arc->world.size() % 2, 1u);
    const PointD middle = arc->world[arc->world.size() / 2];
    EXPECT_NEAR(middle.x, 8817 + (10 - (15 - std::sqrt(125.0)) - 20) * 5458 / 42.6, 2);
    EXPECT_NEAR(middle.y, 5249, 2);
    EXPECT_NEAR(arc->world.front().y, 6530.2, 1);  // from the up end
    EXPECT_NEAR(arc->world.back().y, 3967.8, 1);   // round to the down end
    // Its flow arrow leaves the down end along the arc: the centre lies at
    // (21.18, 0), so at MH4 (10,10) the arc runs on towards 10 east and
    // 11.18 north, a bearing of 41.8 degrees: the tip 750 twips on, at
    // (8035.8, 3408.8), within the last step's turn.
    bool arrow = false;
    for (const Primitive& p : plan)
        arrow = arrow || (p.kind == Primitive::Line && p.pen.colour == 0 && p.world.size() == 2 &&
                          std::hypot(p.world[0].x - 7535.78, p.world[0].y - 3967.78) < 1 &&
                          std::hypot(p.world[1].x - 8035.8, p.world[1].y - 3408.8) < 15);
    EXPECT_TRUE(arrow);
    // Bent the other way (radius -15) the lateral passes as far east of its chord.
    net.g->setText(kPipesSheet, gColPipeRadius, 2, "-15");
    ComposedClashPage other;
    const auto bent = compose(other);
    arc = nullptr;
    for (const Primitive& p : bent)
        if (p.kind == Primitive::Polyline && p.pen.colour == 0xFF0000) arc = &p;
    ASSERT_NE(arc, nullptr);
    ASSERT_EQ(arc->world.size() % 2, 1u);
    EXPECT_NEAR(arc->world[arc->world.size() / 2].x, 8817 + (10 + (15 - std::sqrt(125.0)) - 20) * 5458 / 42.6, 2);
    EXPECT_NEAR(arc->world.front().y, 6530.2, 1);
    EXPECT_NEAR(arc->world.back().y, 3967.8, 1);
}

// The section of page 1 with trenches: both pipes bedded on 0.1 m, side fill
// 0.15 m above the bed, 0.3 m of surround, a 0.6 m trench. The frame runs
// from 52.5 down to 49.48 (the storm pipe's trench bottom 49.98 less half a
// metre): 3.02 m over the 6739 twips block, 2231.46 twips a metre, its
// middle 50.99 at 12628.5. The storm pipe's centre (50.2125) lies at
// 14363.5, its outside R = 296 twips from it, its mid-wall r = 273 twips; the
// trench 1338.9 twips wide about 8817. Square to the main the storm pipe is
// cut along its length: a band across the trench. Crossing at 60 degrees it
// is cut 1 / sin 30 degrees = 2 times as wide as its outside: 0.265 m, 591.3
// twips either side; its wall is a ring drawn out across by 591.3 / 296,
// 545.4 twips either side at mid-wall and 273 up and down, with a pen as wide
// as the wall (0.02 m, 44.6 twips: 19 pixels at 600 dpi), about a white bore.
namespace {
// The extents (page twips) of the section's lines in `colour` drawn with a
// pen `width` pixels wide.
struct LineExtents {
    int count = 0;
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
};
LineExtents SectionLines(const std::vector<Primitive>& ps, Colour colour, int width) {
    LineExtents e;
    for (const Primitive& p : ps) {
        if (p.kind != Primitive::Line || p.pen.colour != colour || p.pen.width != width) continue;
        if (p.world.empty() || p.world[0].y < 9259 || p.world[0].x < 6088) continue;
        ++e.count;
        for (const PointD& q : p.world) {
            e.left = std::min(e.left, q.x);
            e.right = std::max(e.right, q.x);
            e.top = std::min(e.top, q.y);
            e.bottom = std::max(e.bottom, q.y);
        }
    }
    return e;
}
// The solid shapes of the section block in `colour`.
std::vector<Primitive> SectionSolids(const std::vector<Primitive>& ps, Colour colour) {
    const double px = 600.0 / 1440;
    std::vector<Primitive> out;
    for (const Primitive& p : ps)
        if ((p.kind == Primitive::Rectangle || p.kind == Primitive::Ellipse) && p.brush.style == Brush::Solid &&
            p.brush.colour == colour && !p.device.empty() && p.device[0].y >= 9259 * px &&
            p.device[0].x >= 6088 * px)
            out.push_back(p);
    return out;
}
}  // namespace

TEST_F(ClashWindowTest, TheSectionCutsTheSecondPipeByItsCrossingAngle) {
    PipeDetails p300 = test::MakePipe("P300", "Foul", 0.3, 0.03), p225 = test::MakePipe("P225", "Storm", 0.225, 0.02);
    p300.pColor = 0x0000FF;
    p225.pColor = 0xFF0000;
    for (PipeDetails* p : {&p300, &p225}) {
        p->pBedDepth = 0.1;
        p->pDepthAboveBedtop = 0.15;
        p->pDepthSurround = 0.3;
        p->pShallowDepth = p->pDeepDepth = 0.6;
    }
    ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1)}, {p300, p225}, {}, {});
    const double v = 6739 / 3.02;
    const double cy = 12628.5 + (50.99 - 50.2125) * v;
    const auto section = [&] {
        ComposedClashPage page;
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
        EXPECT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
        LayOutA4Upright(page);
        auto printer = std::make_unique<RecordingCanvas>(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
        printer->Scale(0, 0, 11906, 16838);
        page.ComposeClashPage(*printer);
        return printer->primitives();
    };
    {
        SCOPED_TRACE("square");
        const auto cut = SectionSolids(section(), 0xFF0000);
        ASSERT_EQ(cut.size(), 1u);
        ASSERT_EQ(cut[0].kind, Primitive::Rectangle);
        EXPECT_EQ(cut[0].pen.width, 1);
        ASSERT_EQ(cut[0].world.size(), 2u);
        EXPECT_NEAR(cut[0].world[0].x, 8817 - 0.3 * v, 1);
        EXPECT_NEAR(cut[0].world[1].x, 8817 + 0.3 * v, 1);
        EXPECT_NEAR(cut[0].world[0].y, cy + 296, 1);
        EXPECT_NEAR(cut[0].world[1].y, cy - 296, 1);
    }
    // The lateral turned to cross the main at 60 degrees about the same point.
    net.g->setText(kNodesSheet, gColNodeEasting, 3, Format(test::kE0 + 10 - 10 / std::sqrt(3.0), "0.000"));
    net.g->setText(kNodesSheet, gColNodeEasting, 4, Format(test::kE0 + 10 + 10 / std::sqrt(3.0), "0.000"));
    {
        SCOPED_TRACE("60 degrees");
        const auto ps = section();
        // No solid shape in the pipe's colour: the bore is not filled in.
        EXPECT_TRUE(SectionSolids(ps, 0xFF0000).empty());
        const LineExtents ring = SectionLines(ps, 0xFF0000, 19);
        EXPECT_EQ(ring.count, 32);
        EXPECT_NEAR(ring.left, 8817 - 545.4, 1);
        EXPECT_NEAR(ring.right, 8817 + 545.4, 1);
        EXPECT_NEAR(ring.top, cy - 273, 1);
        EXPECT_NEAR(ring.bottom, cy + 273, 1);
        // The white bore under it: a disc of the mid-wall radius drawn with
        // the wall's pen, its centre the pipe's.
        const auto whites = SectionSolids(ps, 0xFFFFFF);
        const Primitive* bore = nullptr;
        for (const Primitive& p : whites)
            if (p.kind == Primitive::Ellipse && std::abs(p.world[0].y - cy) < 1) bore = &p;
        ASSERT_NE(bore, nullptr);
        EXPECT_NEAR(bore->world[0].x, 8817, 1);
        EXPECT_EQ(bore->world[1].x, 273);
        EXPECT_EQ(bore->pen.width, 19);
        EXPECT_EQ(bore->pen.colour, 0xFFFFFFu);
        // The section's texts after the ring are black again.
        int texts = 0;
        for (const Primitive& p : ps)
            if (p.kind == Primitive::Text && (p.text.rfind("Plot Scale", 0) == 0 || p.text.rfind("Datum: ", 0) == 0)) {
                ++texts;
                EXPECT_EQ(p.textColour, 0u) << p.text;
            }
        EXPECT_EQ(texts, 2);
    }
    // The lateral turned to cross the main at 80 degrees, from (8.237,-10) to
    // (11.763,10): 10 degrees from square its cut, 0.1325 / sin 10 degrees =
    // 0.763 m either side, is wider than the trench: held to the trench's
    // edges, a band across it as for a pipe square to the main.
    net.g->setText(kNodesSheet, gColNodeEasting, 3, Format(test::kE0 + 8.237, "0.000"));
    net.g->setText(kNodesSheet, gColNodeEasting, 4, Format(test::kE0 + 11.763, "0.000"));
    {
        SCOPED_TRACE("80 degrees");
        const auto cut = SectionSolids(section(), 0xFF0000);
        ASSERT_EQ(cut.size(), 1u);
        ASSERT_EQ(cut[0].kind, Primitive::Rectangle);
        EXPECT_NEAR(cut[0].world[0].x, 8817 - 0.3 * v, 1);
        EXPECT_NEAR(cut[0].world[1].x, 8817 + 0.3 * v, 1);
        EXPECT_NEAR(cut[0].world[0].y, cy + 296, 1);
    }
    // The main turned to run north from MH1 to MH2 (0,40) and the lateral
    // through (0,10) on a bearing of 150 degrees, from MH3 (-5,18.66) to MH4
    // (5,1.34): the levels at the crossing and so the frame stay as they
    // were; the pipes cross 150 degrees apart, 60 degrees from square. The
    // cut: 0.1325 / sin 60 degrees = 0.153 m, 341.4 twips either side; the
    // ring 341.4 / 296 x 273 = 314.9 twips either side.
    net.g->setText(kNodesSheet, gColNodeEasting, 2, Format(test::kE0, "0.000"));
    net.g->setText(kNodesSheet, gColNodeNorthing, 2, Format(test::kN0 + 40, "0.000"));
    net.g->setText(kNodesSheet, gColNodeEasting, 3, Format(test::kE0 - 5, "0.000"));
    net.g->setText(kNodesSheet, gColNodeNorthing, 3, Format(test::kN0 + 18.66, "0.000"));
    net.g->setText(kNodesSheet, gColNodeEasting, 4, Format(test::kE0 + 5, "0.000"));
    net.g->setText(kNodesSheet, gColNodeNorthing, 4, Format(test::kN0 + 1.34, "0.000"));
    {
        SCOPED_TRACE("150 degrees apart");
        const auto ps = section();
        EXPECT_TRUE(SectionSolids(ps, 0xFF0000).empty());
        const LineExtents ring = SectionLines(ps, 0xFF0000, 19);
        EXPECT_EQ(ring.count, 32);
        EXPECT_NEAR(ring.left, 8817 - 314.9, 1);
        EXPECT_NEAR(ring.right, 8817 + 314.9, 1);
        EXPECT_NEAR(ring.top, cy - 273, 1);
        EXPECT_NEAR(ring.bottom, cy + 273, 1);
    }
}

// Pipes of one colour: the second is drawn in a colour of its own, blue on a
// black main and black on any other, and two lines at the foot of the
// section say so in that colour (50 twips in from its left edge, the lines
// one and two text lines above its foot 15998). Of two colours each keeps
// its own and there is no note.
TEST_F(ClashWindowTest, TheSectionRecoloursASecondPipeOfTheMainsColour) {
    struct Case { const char* what; Colour main, second, drawn; bool note; };
    const Case cases[] = {{"both black", 0x000000, 0x000000, 0xFF0000, true},
                          {"both green", 0x00FF00, 0x00FF00, 0x000000, true},
                          {"blue and red", 0xFF0000, 0x0000FF, 0x0000FF, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PipeDetails p300 = test::MakePipe("P300", "Foul", 0.3, 0.03), p225 = test::MakePipe("P225", "Storm", 0.225, 0.02);
        p300.pColor = static_cast<std::int32_t>(c.main);
        p225.pColor = static_cast<std::int32_t>(c.second);
        for (PipeDetails* p : {&p300, &p225}) p->pShallowDepth = p->pDeepDepth = 0.6;
        ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1)}, {p300, p225}, {}, {});
        ComposedClashPage page;
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
        ASSERT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
        LayOutA4Upright(page);
        RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
        printer.Scale(0, 0, 11906, 16838);
        page.ComposeClashPage(printer);
        const double th = printer.TextHeight("X");
        int notes = 0;
        for (const Primitive& p : printer.primitives()) {
            if (p.kind != Primitive::Text || p.world.empty()) continue;
            if (p.text == "* Secondary pipe colour changed") {
                ++notes;
                EXPECT_EQ(p.textColour, c.drawn);
                EXPECT_NEAR(p.world[0].x, 6088 + 50, 0.01);
                EXPECT_NEAR(p.world[0].y, 15998 - 2 * th, 0.01);
            }
            if (p.text == "  to aid in identification.") {
                ++notes;
                EXPECT_EQ(p.textColour, c.drawn);
                EXPECT_NEAR(p.world[0].y, 15998 - th, 0.01);
            }
        }
        EXPECT_EQ(notes, c.note ? 2 : 0);
        // What the section prints after the note is black again.
        for (const Primitive& p : printer.primitives())
            if (p.kind == Primitive::Text && p.text.rfind("Clearance: ", 0) == 0) {
                EXPECT_EQ(p.textColour, 0u);
            }
        // The second pipe's cut (a band: it runs square to the main) in the colour it is drawn in.
        int bands = 0;
        for (const Primitive& p : printer.primitives())
            if (p.kind == Primitive::Rectangle && p.brush == Brush::solid(c.drawn) && p.pen.colour == c.drawn &&
                p.world.size() == 2 && p.world[0].y >= 9259 && p.world[0].x >= 6088)
                ++bands;
        EXPECT_EQ(bands, 1);
    }
}

// The trench layers of the section, page twips (worked by hand). Both pipes
// are bedded on 0.1 m with side fill 0.15 m above the bed and 0.3 m of
// surround; the foul main (blue, 0.3 m bore, 0.03 m wall) lies at 50.3 at
// the crossing, its trench bottom 50.17, its bed top 50.27; the storm pipe
// (red, 0.225 m, 0.02 m wall) at the level of each case, its trench bottom
// 0.12 below it. Covers 52. The frame runs from 52.5 to the lower trench
// bottom less 0.5 over the 6739 twips block, its middle at 12628.5. Each
// trench: bed (diagonal cross), side and selected fill (white; the storm
// pipe's see-through where its side fill lies below the main's), backfill
// (the main's "/" and the storm pipe's "\") up to the cover, unless the
// other trench cuts it short. The main's 1.83 m depth takes the deep width
// from 1 m on (0.6 m), the shallow one (0.9 m) when the deep width starts
// at 2 m.
TEST_F(ClashWindowTest, TheSectionsTrenchLayersStandAtTheirLevels) {
    struct Box { double bottom, top; Brush brush; };
    struct Case {
        const char* what;
        const char* stormDown; const char* stormUp;  // levels at its ends: the crossing halfway
        double wide;                                  // depth from which the deep width applies
        double halfWidth;                             // the trench's half width, twips
        Box boxes[6];                                 // main: bed, fill, backfill; storm: the same
    };
    const Colour blue = 0x0000FF, red = 0xFF0000;
    const Brush white = Brush::solid(0xFFFFFF);
    // a: 50.1, frame 49.48..52.5, 2231.457 twips a metre: neither trench cut.
    // b: 49.1, frame 48.48..52.5, 1676.368: the storm pipe's backfill stops at
    //    the main's trench bottom.
    // c: 51.1, frame 49.67..52.5, 2381.272: the main's backfill stops at the
    //    storm pipe's trench bottom; the storm pipe's fill is white.
    // d: 49.8, frame 49.18..52.5, 2029.819: the storm pipe's selected fill
    //    reaches into the main's bed: its backfill stops at the main's bed top.
    const Case cases[] = {
        {"a", "50.000", "50.200", 1.0, 669.437,
         {{14458.295, 14235.149, Brush::hatched(5, blue)}, {14235.149, 13230.993, white},
          {13230.993, 10374.728, Brush::hatched(3, blue)}, {14882.272, 14659.126, Brush::hatched(5, red)},
          {14659.126, 13654.970, Brush::hollow()}, {13654.970, 10374.728, Brush::hatched(2, red)}}},
        {"a, shallow width", "50.000", "50.200", 2.0, 1004.156,
         {{14458.295, 14235.149, Brush::hatched(5, blue)}, {14235.149, 13230.993, white},
          {13230.993, 10374.728, Brush::hatched(3, blue)}, {14882.272, 14659.126, Brush::hatched(5, red)},
          {14659.126, 13654.970, Brush::hollow()}, {13654.970, 10374.728, Brush::hatched(2, red)}}},
        {"b", "49.000", "49.200", 1.0, 502.910,
         {{13164.938, 12997.301, Brush::hatched(5, blue)}, {12997.301, 12242.935, white},
          {12242.935, 10097.184, Brush::hatched(3, blue)}, {15159.816, 14992.179, Brush::hatched(5, red)},
          {14992.179, 14237.813, Brush::hollow()}, {14237.813, 13164.938, Brush::hatched(2, red)}}},
        {"c", "51.000", "51.200", 1.0, 714.382,
         {{14807.364, 14569.237, Brush::hatched(5, blue)}, {14569.237, 13497.664, white},
          {13497.664, 12878.534, Brush::hatched(3, blue)}, {12878.534, 12640.406, Brush::hatched(5, red)},
          {12640.406, 11568.834, white}, {11568.834, 10449.636, Brush::hatched(2, red)}}},
        {"d", "49.700", "49.900", 1.0, 608.946,
         {{13988.479, 13785.497, Brush::hatched(5, blue)}, {13785.497, 12872.078, white},
          {12872.078, 10273.910, Brush::hatched(3, blue)}, {14983.090, 14780.108, Brush::hatched(5, red)},
          {14780.108, 13866.690, Brush::hollow()}, {13866.690, 13785.497, Brush::hatched(2, red)}}},
    };
    PipeDetails p300 = test::MakePipe("P300", "Foul", 0.3, 0.03), p225 = test::MakePipe("P225", "Storm", 0.225, 0.02);
    p300.pColor = blue;
    p225.pColor = red;
    for (PipeDetails* p : {&p300, &p225}) {
        p->pBedDepth = 0.1;
        p->pDepthAboveBedtop = 0.15;
        p->pDepthSurround = 0.3;
        p->pShallowDepth = 0.9;
        p->pDeepDepth = 0.6;
    }
    ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1)}, {p300, p225}, {}, {});
    const double wide = gWideTrenchDepth;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gWideTrenchDepth = c.wide;
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 2, c.stormDown);
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 2, c.stormUp);
        ComposedClashPage page;
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
        ASSERT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
        LayOutA4Upright(page);
        RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
        printer.Scale(0, 0, 11906, 16838);
        page.ComposeClashPage(printer);
        std::vector<const Primitive*> boxes;  // the trench boxes, outlined in the pipes' colours
        for (const Primitive& p : printer.primitives())
            if (p.kind == Primitive::Rectangle && (p.pen.colour == blue || p.pen.colour == red) &&
                !(p.brush.style == Brush::Solid && p.brush.colour == p.pen.colour) && p.world.size() == 2 &&
                p.world[0].y >= 9259)
                boxes.push_back(&p);
        ASSERT_EQ(boxes.size(), 6u);
        for (std::size_t k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            const Primitive& p = *boxes[k];
            EXPECT_EQ(p.pen.colour, k < 3 ? blue : red);
            EXPECT_EQ(p.brush, c.boxes[k].brush);
            EXPECT_NEAR(p.world[0].x, 8817 - c.halfWidth, 0.01);
            EXPECT_NEAR(p.world[1].x, 8817 + c.halfWidth, 0.01);
            EXPECT_NEAR(p.world[0].y, c.boxes[k].bottom, 0.01);
            EXPECT_NEAR(p.world[1].y, c.boxes[k].top, 0.01);
        }
    }
    gWideTrenchDepth = wide;
}

// The main's cut in the section of case "a" above (2231.457 twips a metre,
// frame middle 50.99 at 12628.5): its centre half its 0.3 m bore above its
// 50.3 invert, at 13833.49; a white bore of 335 twips (0.15 m) and a ring at
// its mid-wall radius 0.165 m, 368 twips, drawn with a pen as wide as its
// 0.03 m wall: 66.9 twips, 28 pixels at 600 dpi.
TEST_F(ClashWindowTest, TheSectionCutsTheMainSquareAcrossAsABoreAndItsWall) {
    PipeDetails p300 = test::MakePipe("P300", "Foul", 0.3, 0.03), p225 = test::MakePipe("P225", "Storm", 0.225, 0.02);
    p300.pColor = 0x0000FF;
    p225.pColor = 0xFF0000;
    for (PipeDetails* p : {&p300, &p225}) {
        p->pBedDepth = 0.1;
        p->pDepthAboveBedtop = 0.15;
        p->pDepthSurround = 0.3;
        p->pShallowDepth = p->pDeepDepth = 0.6;
    }
    ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1)}, {p300, p225}, {}, {});
    ComposedClashPage page;
    RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
    ASSERT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
    LayOutA4Upright(page);
    RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
    printer.Scale(0, 0, 11906, 16838);
    page.ComposeClashPage(printer);
    const Primitive *bore = nullptr, *wall = nullptr;
    for (const Primitive& p : printer.primitives()) {
        if (p.kind != Primitive::Ellipse || p.world.size() != 2 || p.world[0].y < 9259) continue;
        if (p.pen.colour == 0xFFFFFF && p.brush == Brush::solid(0xFFFFFF)) bore = bore ? bore : &p;
        if (p.pen.colour == 0x0000FF) wall = &p;
    }
    ASSERT_NE(bore, nullptr);
    ASSERT_NE(wall, nullptr);
    for (const Primitive* p : {bore, wall}) {
        EXPECT_NEAR(p->world[0].x, 8817, 0.01);
        EXPECT_NEAR(p->world[0].y, 13833.487, 0.01);
    }
    EXPECT_EQ(bore->world[1].x, 335);
    EXPECT_EQ(bore->pen.width, 1);
    EXPECT_EQ(wall->world[1].x, 368);
    EXPECT_EQ(wall->pen.width, 28);
    EXPECT_EQ(wall->brush.style, Brush::Hollow);
}

// Thin-walled pipes (0.005 m walls) at the fixed scale 1:100, 566.93 twips
// a metre: a wall is 2.8 twips, under a pixel and a half, drawn with a one
// pixel pen. The frame runs from 49.495 (the storm pipe's trench bottom
// 49.995 less 0.5) to 52.5, its middle 50.9975. The main's wall at its
// mid-wall radius 0.1525 m, 86 twips, about a 85 twips bore, its centre
// (50.45) at 12938.89; the storm pipe's white bore drawn with the wall's
// pen at its mid-wall radius 0.115 m, 65 twips, its centre (50.2125) at
// 13073.54.
TEST_F(ClashWindowTest, TheSectionDrawsAThinWallWithAOnePixelPen) {
    PipeDetails p300 = test::MakePipe("P300", "Foul", 0.3, 0.005), p225 = test::MakePipe("P225", "Storm", 0.225, 0.005);
    p300.pColor = 0x0000FF;
    p225.pColor = 0xFF0000;
    for (PipeDetails* p : {&p300, &p225}) {
        p->pBedDepth = 0.1;
        p->pShallowDepth = p->pDeepDepth = 0.6;
    }
    ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1)}, {p300, p225}, {}, {});
    ComposedClashPage page;
    RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
    ASSERT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
    LayOutA4Upright(page);
    page.cboScale.clear();
    for (const char* e : {"auto", "nearest...", "1:100"}) page.cboScale.addItem(e);
    page.cboScale.listIndex = 2;
    RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
    printer.Scale(0, 0, 11906, 16838);
    page.ComposeClashPage(printer);
    const Primitive *bore = nullptr, *wall = nullptr;
    for (const Primitive& p : printer.primitives()) {
        if (p.kind != Primitive::Ellipse || p.world.size() != 2 || p.world[0].y < 9259) continue;
        if (p.pen.colour == 0xFFFFFF && p.brush == Brush::solid(0xFFFFFF)) bore = bore ? bore : &p;
        if (p.pen.colour == 0x0000FF) wall = &p;
    }
    ASSERT_NE(bore, nullptr);
    ASSERT_NE(wall, nullptr);
    EXPECT_NEAR(wall->world[0].y, 12938.894, 0.01);
    EXPECT_EQ(bore->world[1].x, 85);
    EXPECT_EQ(wall->world[1].x, 86);
    EXPECT_EQ(wall->pen.width, 1);
    const Primitive* second = nullptr;
    for (const Primitive& p : printer.primitives())
        if (p.kind == Primitive::Ellipse && p.world.size() == 2 && p.pen.colour == 0xFFFFFF &&
            std::abs(p.world[0].y - 13073.540) < 0.01)
            second = &p;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->world[1].x, 65);
    EXPECT_EQ(second->pen.width, 1);
}

// A wall typed 1E+39 in the library, the section at the fixed scale 1:100:
// far wider than any pen, the pipe's wall in the section and its band on the
// plan are drawn with the widest pen, never with one wrapped round to the
// thinnest. The main (blue) and the storm pipe over it (red) alike.
TEST_F(ClashWindowTest, AWallFarWiderThanAnyPenTakesTheWidest) {
    constexpr int kWidest = 2147483647;
    for (const bool mainsWall : {true, false}) {
        SCOPED_TRACE(mainsWall ? "the main's wall" : "the storm pipe's wall");
        PipeDetails p300 = test::MakePipe("P300", "Foul", 0.3, mainsWall ? 1e39 : 0.005);
        PipeDetails p225 = test::MakePipe("P225", "Storm", 0.225, mainsWall ? 0.005 : 1e39);
        p300.pColor = 0x0000FF;
        p225.pColor = 0xFF0000;
        for (PipeDetails* p : {&p300, &p225}) {
            p->pBedDepth = 0.1;
            p->pShallowDepth = p->pDeepDepth = 0.6;
        }
        ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1)}, {p300, p225}, {}, {});
        ComposedClashPage page;
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
        ASSERT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
        LayOutA4Upright(page);
        page.cboScale.clear();
        for (const char* e : {"auto", "nearest...", "1:100"}) page.cboScale.addItem(e);
        page.cboScale.listIndex = 2;
        RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
        printer.Scale(0, 0, 11906, 16838);
        page.ComposeClashPage(printer);
        const Colour colour = mainsWall ? 0x0000FF : 0xFF0000;
        bool sectionWall = false, planBand = false;
        for (const Primitive& p : printer.primitives()) {
            if (p.pen.width != kWidest) continue;
            if (p.kind == Primitive::Ellipse && p.world.size() == 2 && p.world[0].y >= 9259) sectionWall = true;
            if (p.kind == Primitive::Line && p.pen.colour == colour) planBand = true;
        }
        EXPECT_TRUE(sectionWall);
        EXPECT_TRUE(planBand);
    }
}

// What bounds the trenches of the section (frames worked as in the layers'
// case "a", 2231.457 twips a metre, unless a case says otherwise):
// - a 3 m deep-trench width is 6694 twips, wider than the 5458 twips block:
//   held to the block's edges, 6088 and 11546;
// - a main whose covers are not known has no depth: the shallow width
//   (0.9 m, 1004.16 twips either side), and its backfill reaches the block's
//   top (9259);
// - a storm pipe without levels has no trench: the main's three boxes alone,
//   its backfill up to its cover 52; the frame 49.67..52.5, 2381.272 twips a
//   metre, the main's boxes as in the layers' case "c";
// - the lateral moved to cross the main 0.3 m from MH1's centre, inside its
//   chamber: the main at 50.397 there shows one cross-hatched box from its
//   excavation 0.35 m below that invert (50.047, 14732.76) up to its cover.
TEST_F(ClashWindowTest, TheSectionsTrenchesKeepToTheBlockAndTheKnownLevels) {
    PipeDetails p300 = test::MakePipe("P300", "Foul", 0.3, 0.03), p225 = test::MakePipe("P225", "Storm", 0.225, 0.02);
    p300.pColor = 0x0000FF;
    p225.pColor = 0xFF0000;
    for (PipeDetails* p : {&p300, &p225}) {
        p->pBedDepth = 0.1;
        p->pDepthAboveBedtop = 0.15;
        p->pDepthSurround = 0.3;
        p->pShallowDepth = 0.9;
        p->pDeepDepth = 0.6;
    }
    const auto boxesOf = [&](ComposedClashPage& page) {
        LayOutA4Upright(page);
        auto printer = std::make_unique<RecordingCanvas>(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
        printer->Scale(0, 0, 11906, 16838);
        page.ComposeClashPage(*printer);
        std::vector<Primitive> boxes;
        for (const Primitive& p : printer->primitives())
            if (p.kind == Primitive::Rectangle && (p.pen.colour == 0x0000FF || p.pen.colour == 0xFF0000) &&
                !(p.brush.style == Brush::Solid && p.brush.colour == p.pen.colour) && p.world.size() == 2 &&
                p.world[0].y >= 9259)
                boxes.push_back(p);
        return boxes;
    };
    const auto load = [&](ComposedClashPage& page) {
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
        EXPECT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
    };
    {
        SCOPED_TRACE("a trench wider than the block");
        PipeDetails wide = p300;
        wide.pDeepDepth = 3.0;
        ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1)}, {wide, p225}, {}, {});
        ComposedClashPage page;
        load(page);
        const auto boxes = boxesOf(page);
        ASSERT_EQ(boxes.size(), 6u);
        for (const Primitive& p : boxes) {
            EXPECT_NEAR(p.world[0].x, 6088, 0.01);
            EXPECT_NEAR(p.world[1].x, 11546, 0.01);
            EXPECT_EQ(p.pen.width, 1);
        }
    }
    ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1)}, {p300, p225}, {}, {});
    {
        SCOPED_TRACE("the main's covers not known");
        ComposedClashPage page;
        load(page);
        page.members.primaryUpChamber.coverLevel = page.members.primaryDownChamber.coverLevel = -999;
        const auto boxes = boxesOf(page);
        ASSERT_EQ(boxes.size(), 6u);
        for (const Primitive& p : boxes) {
            EXPECT_NEAR(p.world[0].x, 8817 - 1004.156, 0.01);
            EXPECT_NEAR(p.world[1].x, 8817 + 1004.156, 0.01);
        }
        EXPECT_NEAR(boxes[2].world[1].y, 9259, 0.01);
    }
    {
        SCOPED_TRACE("the storm pipe's levels not known");
        ComposedClashPage page;
        load(page);
        page.members.secondPipe.pipeUpOutlet = page.members.secondPipe.pipeDownInlet = -999;
        const auto boxes = boxesOf(page);
        ASSERT_EQ(boxes.size(), 3u);
        const double want[3][2] = {{14807.364, 14569.237}, {14569.237, 13497.664}, {13497.664, 10449.636}};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(boxes[k].pen.colour, 0x0000FFu);
            EXPECT_NEAR(boxes[k].world[0].y, want[k][0], 0.01) << k;
            EXPECT_NEAR(boxes[k].world[1].y, want[k][1], 0.01) << k;
        }
    }
    {
        SCOPED_TRACE("the main's levels not known");
        ComposedClashPage page;
        load(page);
        page.members.primaryPipe.pipeUpOutlet = page.members.primaryPipe.pipeDownInlet = -999;
        // No depth of the main: the shallow width for the storm pipe's boxes,
        // the frame 49.48..52.5 as in case "a".
        const auto boxes = boxesOf(page);
        ASSERT_EQ(boxes.size(), 3u);
        for (const Primitive& p : boxes) {
            EXPECT_EQ(p.pen.colour, 0xFF0000u);
            EXPECT_NEAR(p.world[0].x, 8817 - 1004.156, 0.01);
        }
    }
    {
        SCOPED_TRACE("the main's depth exactly where the deep width starts");
        // The main laid flat at 50.3: its depth at the crossing is 52 less its
        // trench bottom 50.3 - 0.03 - 0.1.
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 1, "50.300");
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 1, "50.300");
        const double wide = gWideTrenchDepth;
        gWideTrenchDepth = 52.0 - (50.3 - 0.03 - 0.1);
        ComposedClashPage page;
        load(page);
        const auto boxes = boxesOf(page);
        gWideTrenchDepth = wide;
        ASSERT_EQ(boxes.size(), 6u);
        EXPECT_NEAR(boxes[0].world[0].x, 8817 - 669.437, 0.01);  // the deep 0.6 m
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 1, "50.400");
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 1, "50.000");
    }
    {
        SCOPED_TRACE("both pipes alike, both flat at 50.3");
        // The storm pipe bedded and walled as the main: their side fills
        // end level, so the storm pipe's fill is drawn white, not see-through.
        PipeDetails alike = p225;
        alike.pWallWidth = p300.pWallWidth;
        ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1)}, {p300, alike}, {}, {});
        for (int row : {1, 2}) {
            net.g->setText(kPipesSheet, gColPipeUpOutlet, row, "50.300");
            net.g->setText(kPipesSheet, gColPipeDownOutlet, row, "50.300");
        }
        ComposedClashPage page;
        load(page);
        const auto boxes = boxesOf(page);
        ASSERT_EQ(boxes.size(), 6u);
        EXPECT_EQ(boxes[4].brush, Brush::solid(0xFFFFFF));
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 1, "50.400");
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 1, "50.000");
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 2, "50.200");
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 2, "50.000");
        ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1)}, {p300, p225}, {}, {});
    }
    {
        SCOPED_TRACE("crossing in MH3's chamber");
        // The lateral laid flat at 50.1 from MH3, moved to 0.3 m south of the
        // main, to MH4: the crossing lies in MH3's chamber; the frame and the
        // main's boxes as in case "a"; the lateral shows one cross-hatched box
        // from 0.35 m below its invert (49.75, 15395.51) up to its cover.
        net.g->setText(kNodesSheet, gColNodeNorthing, 3, Format(test::kN0 - 0.3, "0.000"));
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 2, "50.100");
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 2, "50.100");
        ComposedClashPage page;
        load(page);
        page.members.secondUpChamber.bld_distExcav = -0.35;
        const auto boxes = boxesOf(page);
        ASSERT_EQ(boxes.size(), 4u);  // the main's three, the lateral's chamber box
        EXPECT_EQ(boxes[3].pen.colour, 0xFF0000u);
        EXPECT_EQ(boxes[3].brush, Brush::hatched(4, 0xFF0000));
        EXPECT_NEAR(boxes[3].world[0].y, 15395.507, 0.01);
        EXPECT_NEAR(boxes[3].world[1].y, 10374.728, 0.01);
        net.g->setText(kNodesSheet, gColNodeNorthing, 3, Format(test::kN0 - 10, "0.000"));
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 2, "50.200");
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 2, "50.000");
    }
    {
        SCOPED_TRACE("crossing in MH1's chamber");
        net.g->setText(kNodesSheet, gColNodeEasting, 3, Format(test::kE0 + 0.3, "0.000"));
        net.g->setText(kNodesSheet, gColNodeEasting, 4, Format(test::kE0 + 0.3, "0.000"));
        ComposedClashPage page;
        load(page);
        ASSERT_EQ(page.seriesLV[0].cell(kClashIntersect), "412000.300~286000.000");
        page.members.primaryUpChamber.bld_distExcav = -0.35;
        const auto boxes = boxesOf(page);
        ASSERT_EQ(boxes.size(), 4u);  // the main's chamber box, the storm pipe's three
        EXPECT_EQ(boxes[0].pen.colour, 0x0000FFu);
        EXPECT_EQ(boxes[0].brush, Brush::hatched(4, 0x0000FF));
        EXPECT_NEAR(boxes[0].world[0].y, 14732.764, 0.01);
        EXPECT_NEAR(boxes[0].world[1].y, 10374.728, 0.01);
    }
}

// The lateral bent on a radius of 25 from (10,-5) up to (10,35): centre
// (25,15), bulging west; it crosses the main at (5,0), where the radius to
// the centre runs 20 east and 15 north. Its tangent there leans from square
// to the main by the angle whose sine is 15 / 25 = 0.6, so the section cuts
// it 1 / 0.6 times as wide as high: (0.1125 + 0.02) / 0.6 = 0.221 m either
// side, inside the 0.6 m trench, and its ring is drawn out across as much.
TEST_F(ClashWindowTest, TheSectionCutsACurvedSecondPipeByItsTangent) {
    PipeDetails p300 = test::MakePipe("P300", "Foul", 0.3, 0.03), p225 = test::MakePipe("P225", "Storm", 0.225, 0.02);
    p300.pColor = 0x0000FF;
    p225.pColor = 0xFF0000;
    for (PipeDetails* p : {&p300, &p225}) p->pShallowDepth = p->pDeepDepth = 0.6;
    ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1)}, {p300, p225}, {}, {});
    net.g->setText(kNodesSheet, gColNodeNorthing, 3, Format(test::kN0 - 5, "0.000"));
    net.g->setText(kNodesSheet, gColNodeNorthing, 4, Format(test::kN0 + 35, "0.000"));
    net.g->setText(kPipesSheet, gColPipeRadius, 2, "25");
    ComposedClashPage page;
    RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, page);
    ASSERT_TRUE(page.LoadClashPipes(1)) << page.loadProblem;
    ASSERT_EQ(page.seriesLV[0].cell(kClashIntersect), "412005.000~286000.000");
    LayOutA4Upright(page);
    RecordingCanvas printer(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
    printer.Scale(0, 0, 11906, 16838);
    page.ComposeClashPage(printer);
    // Not the band of a pipe square to the main, and no solid shape.
    EXPECT_TRUE(SectionSolids(printer.primitives(), 0xFF0000).empty());
    int wall = 0;
    LineExtents ring;
    for (int w = 1; w < 60 && ring.count != 32; ++w) ring = SectionLines(printer.primitives(), 0xFF0000, wall = w);
    ASSERT_EQ(ring.count, 32);
    EXPECT_GT(wall, 1);
    EXPECT_NEAR((ring.right - ring.left) / (ring.bottom - ring.top), 1 / 0.6, 0.02);
    // Blue on red: the second pipe keeps its own colour, and no note says otherwise.
    for (const Primitive& p : printer.primitives())
        EXPECT_NE(p.text, "* Secondary pipe colour changed");
}

// The map of the listed clashes, in plan units: each member between its
// listed ends in its own colour (the foul main red, the storm laterals
// blue, down end first), its chambers outlined in the library's colour two
// pixels wide, and a solid green point numbered in the plan font at each
// crossing. A curved lateral is drawn as its arc.
TEST_F(ClashWindowTest, TheMapDrawsTheMembersChambersAndPointsWhereTheyLie) {
    ManholeDetails mh = test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1);
    mh.mhColor = 0x008000;
    PipeDetails p300 = test::MakePipe("P300", "Foul", 0.3, 0.03), p225 = test::MakePipe("P225", "Storm", 0.225, 0.02);
    p300.pColor = 0x0000FF;
    p225.pColor = 0xFF0000;
    ReplaceDefinitionCollections({mh}, {p300, p225}, {}, {});
    const auto draw = [](const ClashReportWindow& window) {
        auto map = std::make_unique<RecordingCanvas>(DeviceInfo{448, 267, 96, 96});
        map->Scale(window.mapMinX, window.mapMaxY, window.mapMaxX, window.mapMinY);
        window.DrawClashMap(*map, true, true);
        return map;
    };
    const auto at = [](double e, double n) { return PointD{test::kE0 + e, test::kN0 + n}; };
    const auto same = [](PointD a, PointD b) { return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6; };
    // The clash numbers' font: the plan font at 6 points (the plan's 7 is larger).
    RecordingCanvas reference(DeviceInfo{448, 267, 96, 96});
    reference.setFontName(gPlanFontName);
    reference.setFontSize(6);
    reference.Print("1");
    const FontState sixPoints = reference.primitives().back().font;
    {
        const auto map = draw(w);
        std::vector<std::vector<PointD>> red, blue;
        int chamberSides = 0, points = 0;
        std::vector<std::string> numbers;
        for (const Primitive& p : map->primitives()) {
            if (p.kind == Primitive::Line && p.pen.colour == 0x0000FF) red.push_back(p.world);
            if (p.kind == Primitive::Line && p.pen.colour == 0xFF0000) blue.push_back(p.world);
            if (p.kind == Primitive::Line && (p.pen.colour == 0x0000FF || p.pen.colour == 0xFF0000)) {
                EXPECT_EQ(p.pen.width, 1);  // the pipes thinner than their chambers
            }
            if (p.kind == Primitive::Line && p.pen.colour == 0x008000) {
                ++chamberSides;
                EXPECT_EQ(p.pen.width, 2);
            }
            if (p.kind == Primitive::Ellipse && p.pen.colour == 0x00FF00) {
                ++points;
                EXPECT_EQ(p.brush.style, Brush::Solid);
                EXPECT_EQ(p.brush.colour, 0x00FF00);
                EXPECT_DOUBLE_EQ(p.world[1].x, 0.5);
                EXPECT_EQ(p.pen.width, 2);
            }
            if (p.kind == Primitive::Text && (p.text == "1" || p.text == "2")) {
                numbers.push_back(p.text);
                EXPECT_EQ(p.font.faceName, gPlanFontName);
                EXPECT_EQ(p.font, sixPoints);
            }
        }
        ASSERT_EQ(red.size(), 1u);
        EXPECT_TRUE(same(red[0][0], at(40, 0)) && same(red[0][1], at(0, 0)));
        ASSERT_EQ(blue.size(), 2u);
        EXPECT_TRUE(same(blue[0][0], at(10, 10)) && same(blue[0][1], at(10, -10)));
        EXPECT_TRUE(same(blue[1][0], at(30, 10)) && same(blue[1][1], at(30, -10)));
        EXPECT_EQ(chamberSides, 5 * 4);  // MH6's XMH1200 has no definition
        EXPECT_EQ(points, 2);
        EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2"}));
    }
    // The second lateral bowed to a radius of 15 m: an arc, the first lateral still a line.
    net.g->setText(kPipesSheet, gColPipeRadius, 3, "15");
    RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, w);
    int arcs = 0, lines = 0;
    const auto bowed = draw(w);
    for (const Primitive& p : bowed->primitives()) {
        if (p.pen.colour != 0xFF0000) continue;
        if (p.kind == Primitive::Arc) {
            ++arcs;
            // From one end of the pipe to the other, the short way round
            // the 15 m circle through them.
            const PointD c = p.world[0];
            const double r = p.world[1].x;
            EXPECT_NEAR(r, 15, 1e-9);
            const PointD from{c.x + r * std::cos(p.startAngle), c.y + r * std::sin(p.startAngle)};
            const PointD to{c.x + r * std::cos(p.endAngle), c.y + r * std::sin(p.endAngle)};
            EXPECT_TRUE((same(from, at(30, 10)) && same(to, at(30, -10))) ||
                        (same(from, at(30, -10)) && same(to, at(30, 10))));
            double sweep = p.endAngle - p.startAngle;
            if (sweep < 0) sweep += 2 * PI;
            EXPECT_LT(sweep, PI);
        }
        if (p.kind == Primitive::Line) ++lines;
    }
    EXPECT_EQ(arcs, 1);
    EXPECT_EQ(lines, 1);
}

// The backdrop draws every pipe and every node of the sheets, the last
// rows too: two pipes and three square chambers fill a three-row sheet.
TEST(ClashNetworkDrawing, TheBackdropDrawsEveryRowOfTheSheets) {
    ClashNetwork net(3);
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 40, 0}});
    net.pipes({{"MH2", "MH1"}, {"MH3", "MH2"}});
    ASSERT_EQ(net.g->maxRows(kNodesSheet), 3);
    ClashReportWindow w;
    w.parentGrid = net.g;
    RecordingCanvas c;
    w.DrawClashNetwork(c);
    int grey = 0;
    for (const Primitive& p : c.primitives()) grey += p.kind == Primitive::Line && p.pen.colour == 0xC8C8C8;
    EXPECT_EQ(grey, 2 + 3 * 4);
}

// Without the storm pipe's levels the page gives no clearance; the map
// marks every selected clash with a magenta dot.
TEST_F(ClashWindowTest, NoClearanceWithoutBothLevelsAndSelectedClashesMarked) {
    net.g->setText(kPipesSheet, gColPipeUpOutlet, 2, "-999");  // the mark of a level not known
    net.g->setText(kPipesSheet, gColPipeDownOutlet, 2, "-999");
    ASSERT_TRUE(w.LoadClashPipes(1));
    ASSERT_DOUBLE_EQ(LevelAtCrossing(w.members.secondUpChamber, w.members.secondDownChamber, w.members.secondPipe.pipeUpOutlet,
                                     w.members.secondPipe.pipeDownInlet, w.members.intersectEast, w.members.intersectNorth),
                     -999);
    RecordingCanvas page;
    page.Scale(0, 0, 11906, 16838);
    w.ComposePage(page, 1);
    for (const auto& p : page.primitives()) EXPECT_NE(p.text.rfind("Clearance", 0), 0u) << p.text;
    w.selected = {false, true};
    RecordingCanvas map(DeviceInfo{448, 267, 96, 96});
    map.Scale(w.mapMinX, w.mapMaxY, w.mapMaxX, w.mapMinY);
    w.DrawClashMap(map, true, true);
    int marks = 0;
    for (const Primitive& p : map.primitives())
        if (p.kind == Primitive::Ellipse && p.brush.colour == 0xFF00FF) {
            ++marks;
            EXPECT_NEAR((p.world[0].x), test::kE0 + 30, 1e-6);
        }
    EXPECT_EQ(marks, 1);
}

// The selected mark: a magenta dot of radius 0.25 under a 10 pixel pen on
// each selected clash, its number in white in the plan font at 8 points; the
// focus mark: a grey dot of radius 0.1 under a 10 pixel not-XOR pen on the
// clash of its row alone. The map's pen, fill and colours are put back.
TEST_F(ClashWindowTest, SelectedAndFocusMarksStandOnTheirClashes) {
    ASSERT_EQ(w.seriesLV.size(), 2u);
    const PointD at[2] = {{test::kE0 + 10, test::kN0}, {test::kE0 + 30, test::kN0}};
    RecordingCanvas map(DeviceInfo{448, 267, 96, 96});
    map.Scale(test::kE0 - 5, test::kN0 + 15, test::kE0 + 45, test::kN0 - 15);
    map.setDrawWidth(3);
    map.setFillStyle(1);
    map.setFillColor(0x00FFFF);
    map.setForeColor(0x123456);
    // The font of a white number at 8 points, as the plan font gives it.
    RecordingCanvas reference(DeviceInfo{448, 267, 96, 96});
    reference.setFontName(gPlanFontName);
    reference.setFontSize(8);
    reference.Print("1");
    const FontState eightPoints = reference.primitives().back().font;

    map.setDrawMode(vbNotXorPen);  // a focus mark was being drawn
    w.selected = {true, true};
    w.MarkSelectedClashes(map);
    int dots = 0, numbers = 0;
    for (const Primitive& p : map.primitives()) {
        if (p.kind == Primitive::Ellipse) {
            ASSERT_LT(dots, 2);
            EXPECT_NEAR(p.world[0].x, at[dots].x, 1e-6);
            EXPECT_NEAR(p.world[0].y, at[dots].y, 1e-6);
            EXPECT_DOUBLE_EQ(p.world[1].x, 0.25);
            EXPECT_EQ(p.pen.width, 10);
            EXPECT_EQ(p.pen.colour, 0xFF00FFu);
            EXPECT_EQ(p.brush, Brush::solid(0xFF00FF));
            EXPECT_EQ(p.drawMode, vbCopyPen);
            ++dots;
        } else if (p.kind == Primitive::Text) {
            ++numbers;
            EXPECT_EQ(p.text, std::to_string(numbers));
            EXPECT_EQ(p.font, eightPoints);
            EXPECT_EQ(p.textColour, 0xFFFFFFu);
        }
    }
    EXPECT_EQ(dots, 2);
    EXPECT_EQ(numbers, 2);
    EXPECT_EQ(map.DrawWidth(), 3);
    EXPECT_EQ(map.FillStyle(), 1);
    EXPECT_EQ(map.FillColor(), 0x00FFFFu);
    EXPECT_EQ(map.ForeColor(), 0x123456u);
    EXPECT_EQ(map.DrawMode(), vbNotXorPen);
    map.setDrawMode(vbCopyPen);

    struct Case {
        int row;
        bool drawn;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.row);
        map.clearRecord();
        w.DrawHoverMark(map, c.row);
        std::vector<Primitive> marks;
        for (const Primitive& p : map.primitives())
            if (p.kind == Primitive::Ellipse) marks.push_back(p);
        ASSERT_EQ(marks.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        const Primitive& m = marks[0];
        EXPECT_NEAR(m.world[0].x, at[c.row - 1].x, 1e-6);
        EXPECT_NEAR(m.world[0].y, at[c.row - 1].y, 1e-6);
        EXPECT_DOUBLE_EQ(m.world[1].x, 0.1);
        EXPECT_EQ(m.pen.width, 10);
        EXPECT_EQ(m.pen.colour, 0x7D7D7Du);
        EXPECT_EQ(m.brush, Brush::solid(0x7D7D7D));
        EXPECT_EQ(m.drawMode, vbNotXorPen);
        EXPECT_EQ(map.DrawWidth(), 3);
        EXPECT_EQ(map.FillStyle(), 1);
        EXPECT_EQ(map.FillColor(), 0x00FFFFu);
        EXPECT_EQ(map.DrawMode(), vbCopyPen);
    }
}

// "Display Text": every member's end names stand at their listed points,
// moved by the plan's text offsets.
TEST_F(ClashWindowTest, DisplayTextNamesTheMembersEndsAtTheirPoints) {
    const double offsetX = gTextOffsetX, offsetY = gTextOffsetY;
    gTextOffsetX = 0.5;
    gTextOffsetY = 0.25;
    w.chkText = true;
    RecordingCanvas map(DeviceInfo{448, 267, 96, 96});
    map.Scale(w.mapMinX, w.mapMaxY, w.mapMaxX, w.mapMinY);
    w.DrawClashMap(map, false, true);
    gTextOffsetX = offsetX;
    gTextOffsetY = offsetY;
    std::map<std::string, PointD> names;
    for (const Primitive& p : map.primitives())
        if (p.kind == Primitive::Text && p.text.rfind("MH", 0) == 0) names[p.text] = p.world[0];
    const std::map<std::string, PointD> expected{
        {"MH1", {test::kE0 + 0.5, test::kN0 + 0.25}},   {"MH2", {test::kE0 + 40.5, test::kN0 + 0.25}},
        {"MH3", {test::kE0 + 10.5, test::kN0 - 9.75}},  {"MH4", {test::kE0 + 10.5, test::kN0 + 10.25}},
        {"MH5", {test::kE0 + 30.5, test::kN0 - 9.75}},  {"MH6", {test::kE0 + 30.5, test::kN0 + 10.25}}};
    ASSERT_EQ(names.size(), expected.size());
    for (const auto& [name, point] : expected) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(names.count(name));
        EXPECT_NEAR(names[name].x, point.x, 1e-6);
        EXPECT_NEAR(names[name].y, point.y, 1e-6);
    }
}

TEST(ClashNetworkDrawing, NodeSymbolsFollowTheirDefinitionAndRotation) {
    ClashNetwork net;
    ManholeDetails round = test::MakeManhole("MH1200", "Manhole", 1.2, 0, 0.1);
    ManholeDetails box = test::MakeManhole("BOX", "Chamber", 1.5, 1.0, 0.1);
    ReplaceDefinitionCollections({round, box}, {}, {}, {});
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.g->setText(kNodesSheet, gColNodeType, 1, "MH1200");
    net.g->setText(kNodesSheet, gColNodeType, 2, "BOX");
    net.g->setText(kNodesSheet, gColNodeRotation, 2, "90");
    RecordingCanvas c;
    DrawNodeSymbol(c, *net.g, "MH1", test::kE0, test::kN0, true, 0xC8C8C8);
    ASSERT_EQ(c.primitives().size(), 1u);
    DrawNodeSymbol(c, *net.g, "MH2", test::kE0 + 20, test::kN0, true, 0xC8C8C8);
    EXPECT_EQ(c.primitives().size(), 5u);  // four sides
    DrawNodeSymbol(c, *net.g, "MH9", test::kE0, test::kN0, true, 0xC8C8C8);
    EXPECT_EQ(c.primitives().size(), 5u);  // no definition: nothing of size
}

}  // namespace
}  // namespace fluvanta::reports
