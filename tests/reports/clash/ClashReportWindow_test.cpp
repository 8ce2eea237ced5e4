// The clash report window's lists, scales and page.
#include "reports/clash/ClashReportWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "ClashTestSupport.h"
#include "common/IniSettings.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"
#include "platform/ui/RecordingUi.h"
#include "reports/clash/ClashDetection.h"
#include "reports/manholes/ManholeTestSupport.h"
#include "reports/pipedetails/PipePageFigures.h"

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
