#include "reports/pipedetails/PipePageDrawings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/printing/PrintingState.h"
#include "network/worksheets/PipeSegments.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/Format.h"

namespace fluvanta::reports {
namespace {

// A recording page whose user units are page twips (15 twips a pixel).
struct Page {
    Page() { canvas.Scale(0, 0, 15000, 15000); }
    std::vector<const Primitive*> of(Primitive::Kind kind) const {
        std::vector<const Primitive*> out;
        for (const auto& p : canvas.primitives())
            if (p.kind == kind) out.push_back(&p);
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto* p : of(Primitive::Text)) out.push_back(p->text);
        return out;
    }
    RecordingCanvas canvas;
};

TEST(DimensionArrow, LeaderHeadAndFill) {
    struct Case {
        double direction;
        double leaderX, leaderY, outerX, outerY;
        bool backEdgeUpright;
        double backEdgeX, backEdgeY;  // the fill's first point on the back edge
    };
    // Arrow at (3000, 3000), 500 long, head 50%: a = 250, h = 75.
    const Case cases[] = {{kArrowRight, 2500, 3000, 2750, 3075, true, 2750, 3000},
                          {kArrowUp, 3000, 3500, 3075, 3250, false, 3000, 3250},
                          {kArrowLeft, 3500, 3000, 3250, 2925, true, 3250, 2925},
                          {kArrowDown, 3000, 2500, 2925, 2750, false, 2925, 2750}};
    for (const auto& c : cases) {
        Page page;
        DrawDimensionArrow(page.canvas, 3000, 3000, 500, 50, c.direction);
        const auto lines = page.of(Primitive::Line);
        ASSERT_GE(lines.size(), 4u);
        // The leader, then apex to the outer corner, in page units.
        EXPECT_DOUBLE_EQ(lines[0]->world[1].x, c.leaderX);
        EXPECT_DOUBLE_EQ(lines[0]->world[1].y, c.leaderY);
        EXPECT_DOUBLE_EQ(lines[1]->world[1].x, c.outerX);
        EXPECT_DOUBLE_EQ(lines[1]->world[1].y, c.outerY);
        // The head is filled with a line per pixel across its 75-twip back
        // edge, from the apex to points 15 twips apart along that edge.
        ASSERT_EQ(lines.size(), 3u + 6u);
        for (std::size_t j = 0; j < 6; ++j) {
            const double along = 15.0 * static_cast<double>(j);
            EXPECT_DOUBLE_EQ(lines[3 + j]->world[0].x, 3000) << j;
            EXPECT_DOUBLE_EQ(lines[3 + j]->world[0].y, 3000) << j;
            EXPECT_DOUBLE_EQ(lines[3 + j]->world[1].x, c.backEdgeX + (c.backEdgeUpright ? 0 : along)) << j;
            EXPECT_DOUBLE_EQ(lines[3 + j]->world[1].y, c.backEdgeY + (c.backEdgeUpright ? along : 0)) << j;
        }
        for (const auto* l : lines) EXPECT_EQ(l->pen.colour, 0u) << "black";
    }
    Page none;
    DrawDimensionArrow(none.canvas, 3000, 3000, 500, 50, 1.0);
    EXPECT_TRUE(none.canvas.primitives().empty());
}

// An arrow from a pipe size no page can hold (a damaged library's 1e300 m
// diameter), of no finite size, or at a place where a pixel's step no longer
// moves a coordinate, is drawn and the print goes on.
TEST(DimensionArrow, AHeadNoPageHoldsEndsItsFill) {
    // An upward head's fill runs across from x to x + 75 (15 twips a pixel);
    // at x = 1e20 doubles are 16,384 apart, so that run is one line.
    struct Case {
        double x, length;
        std::size_t lines;
    } cases[] = {{3000, 1e300, 3},
                 {3000, INFINITY, 3},
                 {1e20, 500, 3 + 1},
                 // A back edge of 1,500,000 twips (0.15 of 1e7) is 100,000
                 // steps of a pixel: filled, the most that are. One step
                 // more, or 300,000 (3e7), is no page's.
                 {3000, 1e7, 3 + 100001},
                 {3000, 1e7 + 100, 3},
                 {3000, 3e7, 3}};
    for (const auto& c : cases) {
        Page page;
        DrawDimensionArrow(page.canvas, c.x, 3000, c.length, 50, kArrowUp);
        EXPECT_EQ(page.of(Primitive::Line).size(), c.lines) << c.x << " " << c.length;
    }
}

class TravellerTest : public ::testing::Test {
protected:
    TravellerTest() {
        pipe.pipeSection = std::make_shared<PipeDetails>();
        pipe.pipeSection->pInternalDia = 0.15;
        pipe.pipeSection->pWallWidth = 0.05;
        pipe.pipeSection->pBedDepth = 0.1;
        box.x1 = 9000;
        box.x2 = 14000;
        box.y1 = 8000;
        box.y2 = 12000;
        box.midX = 11500;
        box.midY = 10000;
        box.leaderX = 11500;
    }
    SinglePipeSegment pipe;
    ManholeDetails lower;
    PageBox box;
    PageDrawState state;
    Page page;
};

TEST_F(TravellerTest, MeasurePassSizesTheBox) {
    DrawTravellerGraphic(page.canvas, &pipe, &lower, 2.5, false, box, state);
    EXPECT_DOUBLE_EQ(box.x1, 14000 - 2 * page.canvas.TextWidth("Trav height = 2.500m"));
    EXPECT_TRUE(page.canvas.primitives().empty());
}

TEST_F(TravellerTest, DrawPassInOrder) {
    DrawTravellerGraphic(page.canvas, &pipe, &lower, 2.5, true, box, state);
    const auto texts = page.texts();
    const std::vector<std::string> expected = {"Trav height = 2.500m", "Dig Level", " ", "Bed Level", " ",
                                               "Invert Level", " ", "Top of Pipe", " ",
                                               "  2.650  ", "  2.550  ", "  2.500  ", "  2.300  "};
    EXPECT_EQ(texts, expected);
    // The staff: the first line, 2.65 m at e = 4000 / (2.65 + 0.5) page units a metre.
    const auto lines = page.of(Primitive::Line);
    ASSERT_FALSE(lines.empty());
    const double e = 4000 / 3.15;
    EXPECT_NEAR(std::abs(lines[0]->world[1].y - lines[0]->world[0].y), 2.65 * e, 1e-9);
    EXPECT_DOUBLE_EQ(box.leaderX, 11500 - 2 * page.canvas.TextWidth("X"));
    EXPECT_EQ(page.canvas.DrawWidth(), 1);
    EXPECT_FALSE(page.canvas.FontBold());
    // The labels half a character into their column, which ends a character
    // left of the box's middle (11500); the four dimension lines stand 2.5,
    // 4.5, 6.5 and 8.5 characters in from the box's right side (14000) and
    // run down to the staff's foot.
    const double tw = page.canvas.TextWidth("X");
    const double labelX = 11500 - tw - page.canvas.TextWidth("Top of SurroundX") + tw / 2;
    for (const auto* t : page.of(Primitive::Text))
        if (t->text.find("Level") != std::string::npos || t->text == "Top of Pipe") {
            EXPECT_DOUBLE_EQ(t->world[0].x, labelX) << t->text;
        }
    // On the screen one pixel wide; each label on a white box with a black edge.
    for (const auto* l : lines) EXPECT_EQ(l->pen.width, 1);
    // A line of text high, down from the label's row.
    int white = 0, edged = 0;
    const double th = page.canvas.TextHeight("X");
    for (const auto* r : page.of(Primitive::Rectangle)) {
        white += r->brush == Brush::solid(0xFFFFFF);
        edged += r->brush == Brush::hollow() && r->pen.colour == 0u;
        EXPECT_NEAR(r->world[1].y - r->world[0].y, th, 1e-9);
    }
    EXPECT_EQ(white, 4);
    EXPECT_EQ(edged, 4);
    // On paper three pixels wide.
    Page paper;
    PageBox paperBox = box;
    paperBox.leaderX = 11500;
    PageDrawState printing;
    printing.toPrinter = true;
    DrawTravellerGraphic(paper.canvas, &pipe, &lower, 2.5, true, paperBox, printing);
    const auto paperLines = paper.of(Primitive::Line);
    ASSERT_FALSE(paperLines.empty());
    for (const auto* l : paperLines) EXPECT_EQ(l->pen.width, 3);
    const double foot = 10000 + 2.65 / 2 * e;
    for (const double in : {2.5, 4.5, 6.5, 8.5}) {
        const double x = 14000 - in * tw;
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const Primitive* l) {
            return l->world[0].x == x && l->world[1].x == x && std::abs(l->world[1].y - foot) < 1e-9 &&
                   l->world[0].y < foot - 100;
        });
        EXPECT_TRUE(found) << in;
    }
    // Each dimension line has its arrows: one pointing up at its own row
    // (the dig row, 2.65 m above the foot, for the first) and one down at
    // the foot, each 500 long with its head back half of that.
    const auto drawn = [&](double x0, double y0, double x1, double y1) {
        return std::any_of(lines.begin(), lines.end(), [&](const Primitive* l) {
            return std::abs(l->world[0].x - x0) < 1e-9 && std::abs(l->world[0].y - y0) < 1e-9 &&
                   std::abs(l->world[1].x - x1) < 1e-9 && std::abs(l->world[1].y - y1) < 1e-9;
        });
    };
    const double digRow = foot - 2.65 * e, first = 14000 - 2.5 * tw;
    EXPECT_TRUE(drawn(first, digRow, first, digRow + 500));
    EXPECT_TRUE(drawn(first + 75, digRow + 250, first, digRow + 250));
    for (const double in : {2.5, 4.5, 6.5, 8.5}) {
        const double x = 14000 - in * tw;
        EXPECT_TRUE(drawn(x, foot, x, foot - 500)) << in;
        EXPECT_TRUE(drawn(x, foot, x - 75, foot - 250)) << in;
    }
}

TEST_F(TravellerTest, NothingWithoutAHeightOrADefinition) {
    DrawTravellerGraphic(page.canvas, &pipe, &lower, 0, true, box, state);
    SinglePipeSegment bare;
    DrawTravellerGraphic(page.canvas, &bare, &lower, 2.5, true, box, state);
    DrawTravellerGraphic(page.canvas, nullptr, &lower, 2.5, true, box, state);
    EXPECT_TRUE(page.canvas.primitives().empty());
    EXPECT_DOUBLE_EQ(box.x1, 9000);
    // Without the lower chamber the draw pass draws nothing and ends with line width 1.
    state.toPrinter = true;
    DrawTravellerGraphic(page.canvas, &pipe, nullptr, 2.5, true, box, state);
    EXPECT_TRUE(page.canvas.primitives().empty());
    EXPECT_EQ(page.canvas.DrawWidth(), 1);
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

// A 30 m pipe drawn up the page from (5000, 9000) to (5000, 3000): 200 page
// units a metre, sampled every 1000 (5 m), trench 0.6 / 1.0 m = 120 / 200 wide.
TEST(TrenchBand, WidthsByPattern) {
    struct Case {
        int pattern;
        double downOffset, switchDistance;
        std::vector<double> left, right;  // widths, samples from the lower end
    };
    const double s = 120, d = 200;
    const Case cases[] = {
        {3, 0, 0, {s, s, s, s, s, s, s}, {s, s, s, s, s, s, s}},
        {4, 0, 0, {d, d, d, d, d, d, d}, {d, d, d, d, d, d, d}},
        // Switch past 2500 (12.5 m): the sample at 3000 is the first beyond.
        {1, 0, 2500, {s, s, s, d, d, d, d}, {s, s, s, s, d, d, d}},
        {2, 0, 2500, {d, d, d, s, s, s, s}, {d, d, d, d, s, s, s}},
        // Chainage 0: the first sample lies at 0 (no switch), the second switches.
        {1, 0, 0, {s, d, d, d, d, d, d}, {s, s, d, d, d, d, d}},
        // With the pipe offset sideways the first sample already lies beyond.
        {1, 40, 0, {d, d, d, d, d, d, d}, {s, d, d, d, d, d, d}},
        // Never past the switch point: the first width throughout.
        {1, 0, 9000, {s, s, s, s, s, s, s}, {s, s, s, s, s, s, s}},
    };
    for (const auto& c : cases) {
        const auto band = TrenchBandPolygon(5000 + c.downOffset, 9000, 5000 + c.downOffset, 3000, 5000, 9000, 1000, 0, c.pattern, s,
                                            d, c.switchDistance);
        ASSERT_EQ(band.size(), 14u) << c.pattern;
        for (std::size_t k = 0; k < 7; ++k) {
            const PointD& l = band[k];
            const PointD& r = band[13 - k];
            EXPECT_DOUBLE_EQ(l.y, 9000 - 1000.0 * static_cast<double>(k));
            EXPECT_DOUBLE_EQ(r.y, l.y);
            EXPECT_NEAR(r.x - l.x, (c.left[k] + c.right[k]) / 2, 1e-6) << c.pattern << " " << k;
            EXPECT_NEAR(r.x - (l.x + c.left[k] / 2), c.right[k] / 2, 1e-6) << c.pattern << " " << k;
        }
    }
}

// The band is sampled every metre of ground when the chambers stand 20 m or
// more apart, every 0.3 m from 10 m, every 0.1 m below; at 200 page units a
// metre that is every 200, 60 or 20 units along the pipe drawn as long as
// the chambers are apart, plus the upper end: 20 m gives 0..4000 by 200,
// 21 samples; 19.9 m 3980 / 60 = 66.3, 67 samples and the end; 10 m
// 2000 / 60 = 33.3, 34 and the end; 9.95 m 1990 / 20 = 99.5, 100 and the end.
TEST(TrenchBand, SampledByHowFarApartTheChambersAre) {
    SinglePipeSegment pipe;
    pipe.pipeSection = std::make_shared<PipeDetails>();
    pipe.pipeSection->pShallowDepth = 0.6;
    pipe.pipeSection->pDeepDepth = 1.0;
    struct Case {
        double apart;
        std::size_t samples;
    };
    const Case cases[] = {{20, 21}, {19.9, 68}, {10, 35}, {9.95, 101}};
    for (const Case& c : cases) {
        Page page;
        DrawPlanTrenchBand(page.canvas, &pipe, 287654 + c.apart, 287654, 5000, 9000 - c.apart * 200, 5000, 9000, 200, 4,
                           0, 0, PageDrawState{});
        const auto polygons = page.of(Primitive::Polygon);
        ASSERT_EQ(polygons.size(), 1u) << c.apart;
        EXPECT_EQ(polygons[0]->world.size(), 2 * c.samples) << c.apart;
    }
}

TEST(TrenchBand, CurvedPipeEdgesAreTheArcShiftedSideways) {
    // A 6000-unit chord on an arc of radius 5000.
    const auto band = TrenchBandPolygon(5000, 9000, 5000, 3000, 5000, 9000, 500, 5000, 3, 120, 200, 0);
    const std::size_t n = band.size() / 2;
    ASSERT_GT(n, 3u);
    double bulge = 0;
    for (std::size_t k = 0; k < n; ++k) {
        EXPECT_NEAR(band[2 * n - 1 - k].x - band[k].x, 120, 1e-6);
        bulge = std::max(bulge, std::abs(band[k].x + 60 - 5000));
    }
    // 5000 - sqrt(5000^2 - 3000^2) = 1000 at the middle of the chord.
    EXPECT_NEAR(bulge, 1000, 30);
}

// A radius beyond any arc (1.7e308 page units, twice it no number) lays the
// band on the chord: samples every 1000 units from 9000 up to 3000, the
// edges 60 either side of x 5000.
TEST(TrenchBand, ARadiusBeyondAnyArcLaysTheBandOnItsChord) {
    for (double radius : {1.7e308, -1.7e308}) {
        const auto band = TrenchBandPolygon(5000, 9000, 5000, 3000, 5000, 9000, 1000, radius, 3, 120, 200, 0);
        ASSERT_EQ(band.size(), 14u) << radius;
        for (std::size_t k = 0; k < 7; ++k) {
            EXPECT_NEAR(band[k].x, 4940, 1e-6) << radius << " " << k;
            EXPECT_NEAR(band[k].y, 9000 - 1000.0 * static_cast<double>(k), 1e-6) << radius << " " << k;
            EXPECT_NEAR(band[13 - k].x, 5060, 1e-6) << radius << " " << k;
        }
    }
}

TEST(TrenchBand, DrawnAsOneHatchedPolygon) {
    Page page;
    SinglePipeSegment pipe;
    pipe.pipeSection = std::make_shared<PipeDetails>();
    pipe.pipeSection->pShallowDepth = 0.6;
    pipe.pipeSection->pDeepDepth = 1.0;
    PageDrawState state;
    state.toPrinter = true;
    // A solid red fill beforehand: the band leaves the fill transparent and black.
    page.canvas.setFillStyle(0);
    page.canvas.setFillColor(RGB(255, 0, 0));
    DrawPlanTrenchBand(page.canvas, &pipe, 100, 70, 5000, 3000, 5000, 9000, 200, 4, 0, 0, state);
    const auto polygons = page.of(Primitive::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->world.size(), 2u * 31u);  // 30 m apart: a sample every metre
    EXPECT_EQ(polygons[0]->pen.width, 3);  // on paper; on the screen 1
    EXPECT_EQ(page.canvas.DrawWidth(), 1);
    EXPECT_EQ(page.canvas.FillStyle(), 1);  // transparent
    EXPECT_EQ(page.canvas.FillColor(), 0u);
    {
        Page screen;
        DrawPlanTrenchBand(screen.canvas, &pipe, 100, 70, 5000, 3000, 5000, 9000, 200, 4, 0, 0, PageDrawState{});
        ASSERT_EQ(screen.of(Primitive::Polygon).size(), 1u);
        EXPECT_EQ(screen.of(Primitive::Polygon)[0]->pen.width, 1);
    }
    SinglePipeSegment bare;
    Page none;
    DrawPlanTrenchBand(none.canvas, &bare, 100, 70, 5000, 3000, 5000, 9000, 200, 4, 0, 0, state);
    EXPECT_TRUE(none.canvas.primitives().empty());
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

class SectionTest : public ::testing::Test {
protected:
    SectionTest() {
        pipe.pipeSection = std::make_shared<PipeDetails>();
        PipeDetails& d = *pipe.pipeSection;
        d.ID = "s150";
        d.pInternalDia = 0.15;
        d.pWallWidth = 0.01;
        d.pBedDepth = 0.1;
        d.pDepthAboveBedtop = 0.2;
        d.pDepthSurround = 0.3;
        d.pShallowDepth = 0.6;
        d.pDeepDepth = 1.0;
        pipe.pipeDownInlet = 98.9;
        pipe.pipeUpOutlet = 99.3;
        down.coverLevel = 100.8;
        up.coverLevel = 101.0;
        box = {9000, 8000, 14000, 12000, 0, 0, 0};
    }
    SinglePipeSegment pipe;
    ManholeDetails up, down;
    PageBox box;
    PageDrawState state;
    Page page;
};

TEST_F(SectionTest, ChamberAndDepthOfTheSection) {
    struct Case {
        const char* what;
        double downCover, upCover, upInvert;
        bool upper;
        double cover, invert;
    };
    const Case cases[] = {
        {"the lower chamber, deeper", 100.8, 101.0, 99.3, false, 100.8, 98.9},
        {"the upper chamber deeper, with its own invert", 100.8, 102.0, 99.3, true, 102.0, 99.3},
        {"the pipe not under the lower cover", 99.0, 101.0, 99.3, true, 101.0, 99.3},
        {"the lower cover not known", -999, 101.0, 99.3, true, 101.0, 99.3},
        {"the upper cover not known", 100.8, -999, 99.3, false, 100.8, 98.9},
    };
    for (const auto& c : cases) {
        down.coverLevel = c.downCover;
        up.coverLevel = c.upCover;
        pipe.pipeUpOutlet = c.upInvert;
        const SectionDepth d = TrenchSectionDepth(pipe, up, down);
        EXPECT_EQ(d.upper, c.upper) << c.what;
        EXPECT_DOUBLE_EQ(d.cover, c.cover) << c.what;
        EXPECT_DOUBLE_EQ(d.invert, c.invert) << c.what;
    }
    down.coverLevel = up.coverLevel = -999;
    const SectionDepth none = TrenchSectionDepth(pipe, up, down);
    EXPECT_NEAR(none.cover - none.invert, 0.17, 1e-12);  // the pipe just covered
}

TEST_F(SectionTest, MeasureThenDraw) {
    DrawTrenchSection(page.canvas, &pipe, &up, &down, 1, false, box, state);
    EXPECT_DOUBLE_EQ(box.x1, 14000 - 1.5 * page.canvas.TextWidth("Name, [distance from down]"));
    EXPECT_TRUE(page.canvas.primitives().empty());
    box.x1 = 9000;
    DrawTrenchSection(page.canvas, &pipe, &up, &down, 1, true, box, state);
    const std::vector<std::string> expected = {"0.100", "0.170", "0.600", "1.000", "0.200", "0.300",
                                               "fill",  "Pipe type: S150", " Cover level"};
    EXPECT_EQ(page.texts(), expected);
    // Depth 100.8 - 98.9 = 1.9: R = 1.9 + 0.1 + 0.01 + 1 = 3.01 metres over 4000 page units.
    const double s = 4000 / 3.01;
    const auto discs = page.of(Primitive::Ellipse);
    ASSERT_EQ(discs.size(), 1u);
    // The disc: its centre on the trench's middle, its radius the pipe's outside radius.
    ASSERT_GE(discs[0]->world.size(), 2u);
    EXPECT_DOUBLE_EQ(discs[0]->world[0].x, 11500);
    EXPECT_NEAR(discs[0]->world[1].x, 0.085 * s, 1e-9);
    EXPECT_EQ(discs[0]->brush, Brush::solid(0x808080));  // solid grey, not the backfill's hatch
    EXPECT_DOUBLE_EQ(box.midX, 11500);
    EXPECT_DOUBLE_EQ(box.midY, 10000);
    EXPECT_EQ(page.canvas.DrawWidth(), 1);
}

// Thin bands keep their sizes apart: a pipe laid with no selected fill
// over 0.09 of side fill has three sizes at the trench's left (bed, side
// fill, selected fill) within a text height; each stands on its own line.
TEST_F(SectionTest, TheSizesOfThinBandsNeverPrintOverEachOther) {
    struct Case { double bed, side, surround; };
    for (const Case& k : {Case{0.1, 0.09, 0.0}, Case{0.0, 0.0, 0.0}, Case{0.1, 0.2, 0.3}}) {
        pipe.pipeSection->pBedDepth = k.bed;
        pipe.pipeSection->pDepthAboveBedtop = k.side;
        pipe.pipeSection->pDepthSurround = k.surround;
        Page sheet;
        PageBox b = box;
        DrawTrenchSection(sheet.canvas, &pipe, &up, &down, 1, true, b, state);
        const double th = sheet.canvas.TextHeight("X");
        // Printed in the order bed, outside diameter, two widths, side fill,
        // selected fill: the left-hand sizes are the first, fifth and sixth.
        const auto texts = sheet.of(Primitive::Text);
        ASSERT_GE(texts.size(), 6u);
        const std::vector<const Primitive*> left{texts[0], texts[4], texts[5]};
        EXPECT_EQ(left[0]->text, Format(k.bed, "0.000"));
        EXPECT_EQ(left[1]->text, Format(k.side, "0.000"));
        EXPECT_EQ(left[2]->text, Format(k.surround, "0.000"));
        for (std::size_t i = 1; i < left.size(); ++i)
            EXPECT_LE(left[i]->world[0].y + th, left[i - 1]->world[0].y + 1e-6)
                << left[i]->text << " over " << left[i - 1]->text << " (side fill " << k.side << ")";
    }
}

// The section of the sample pipe: R = 3.01 m over the box's 4000 units, so
// s = 4000 / 3.01 a metre, the trench 1.0 m wide about x 11500. From the
// box's top (8000): the cover 0.5 m down, the dig 2.51, the bed's top 2.41,
// the side fill's 2.21, the surround's 1.91.
TEST_F(SectionTest, BandsAndDimensionLinesWhereTheLevelsPutThem) {
    DrawTrenchSection(page.canvas, &pipe, &up, &down, 1, true, box, state);
    const double s = 4000 / 3.01, xL = 11500 - 0.5 * s, xR = 11500 + 0.5 * s;
    const double yCover = 8000 + 0.5 * s, yDig = 8000 + 2.51 * s, yBed = 8000 + 2.41 * s, ySide = 8000 + 2.21 * s,
                 ySurr = 8000 + 1.91 * s;
    const Colour grey = 0x808080;
    struct Band {
        double top, bottom;
        Brush brush;
    };
    const Band want[] = {{yBed, yDig, Brush::hatched(5, grey)},     // bed: cross-hatched
                         {ySide, yBed, Brush::hatched(2, grey)},    // side fill: "\"
                         {ySurr, ySide, Brush::hatched(3, grey)},   // surround: "/"
                         {yCover, ySurr, Brush::hatched(4, grey)}};  // backfill: "+"
    std::vector<const Primitive*> bands;
    for (const auto* r : page.of(Primitive::Rectangle))
        if (r->brush.style == Brush::Hatched) bands.push_back(r);
    ASSERT_EQ(bands.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(bands[i]->world[0].x, xL, 1e-6) << i;
        EXPECT_NEAR(bands[i]->world[1].x, xR, 1e-6) << i;
        EXPECT_NEAR(bands[i]->world[0].y, want[i].top, 1e-6) << i;
        EXPECT_NEAR(bands[i]->world[1].y, want[i].bottom, 1e-6) << i;
        EXPECT_EQ(bands[i]->brush, want[i].brush) << i;
        EXPECT_EQ(bands[i]->pen.colour, 0u) << i;
    }
    const double tw = page.canvas.TextWidth("X"), th = page.canvas.TextHeight("X");
    const auto lines = page.of(Primitive::Line);
    const auto hasLine = [&](double x1, double x2, double y) {
        return std::any_of(lines.begin(), lines.end(), [&](const Primitive* l) {
            return std::abs(l->world[0].x - x1) < 1e-6 && std::abs(l->world[1].x - x2) < 1e-6 &&
                   std::abs(l->world[0].y - y) < 1e-6 && std::abs(l->world[1].y - y) < 1e-6;
        });
    };
    // The left-hand dimension ticks, a character long, two characters out.
    for (const double y : {yDig, yBed, ySide, ySurr}) EXPECT_TRUE(hasLine(xL - 2 * tw, xL - tw, y)) << y;
    // The outside diameter's ticks right of the trench, one character out: at
    // the bed's top and 0.17 m above it, the pipe's crown.
    for (const double y : {yBed, 8000 + 2.24 * s}) EXPECT_TRUE(hasLine(xR + tw, xR + 2 * tw, y)) << y;
    // The ground line across the box, two characters in from each side.
    EXPECT_TRUE(hasLine(9000 + 2 * tw, 14000 - 2 * tw, yCover));
    // The backfill's tick at the surround's top, right of the trench.
    EXPECT_TRUE(hasLine(xR + tw, xR + 2 * tw, ySurr));
    // Every dimension arrow: its point and the far end of its leader, as long
    // as the pipe's bore radius on the page (0.075 m).
    const double r = 0.075 * s, yCrown = 8000 + 2.24 * s, yW2 = yDig + 1.5 * th;
    struct Arrow {
        const char* what;
        double x, y, toX, toY;
    };
    const Arrow arrows[] = {
        {"bed, top", xL - tw, yBed, xL - tw, yBed - r},      {"bed, dig", xL - tw, yDig, xL - tw, yDig + r},
        {"pipe, crown", xR + 2 * tw, yCrown, xR + 2 * tw, yCrown - r},
        {"pipe, bed", xR + 2 * tw, yBed, xR + 2 * tw, yBed + r},
        {"width, left", xL, yW2, xL + r, yW2},                {"width, right", xR, yW2, xR - r, yW2},
        {"side fill", xL - tw, ySide, xL - tw, ySide + r},    {"surround", xL - tw, ySurr, xL - tw, ySurr + r},
        {"fill, cover", xR + tw, yCover, xR + tw, yCover + r}, {"fill, surround", xR + tw, ySurr, xR + tw, ySurr - r},
    };
    for (const Arrow& a : arrows) {
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const Primitive* l) {
            return std::abs(l->world[0].x - a.x) < 1e-6 && std::abs(l->world[0].y - a.y) < 1e-6 &&
                   std::abs(l->world[1].x - a.toX) < 1e-6 && std::abs(l->world[1].y - a.toY) < 1e-6;
        });
        EXPECT_TRUE(found) << a.what;
    }
    // The pipe's disc rests on the bed: its centre 0.085 m above the bed's top.
    const auto discs = page.of(Primitive::Ellipse);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_NEAR(discs[0]->world[0].y, yBed - 0.085 * s, 1e-6);
    // The widths under the dig, one a line below the other, centred.
    const double textX = 11500 - page.canvas.TextWidth("9.999") / 2;
    std::vector<const Primitive*> widths;
    for (const auto* t : page.of(Primitive::Text))
        if (t->text == "0.600" || t->text == "1.000") widths.push_back(t);
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_NEAR(widths[0]->world[0].x, textX, 1e-6);
    EXPECT_NEAR(widths[0]->world[0].y, yDig + th, 1e-6);
    EXPECT_NEAR(widths[1]->world[0].x, textX, 1e-6);
    EXPECT_NEAR(widths[1]->world[0].y, yDig + 2 * th, 1e-6);
    // The trench width's two ticks, at either side, from half a line to one
    // and a half lines below the dig.
    const auto hasTick = [&](double x) {
        return std::any_of(lines.begin(), lines.end(), [&](const Primitive* l) {
            return std::abs(l->world[0].x - x) < 1e-6 && std::abs(l->world[1].x - x) < 1e-6 &&
                   std::abs(l->world[0].y - (yDig + th / 2)) < 1e-6 && std::abs(l->world[1].y - yW2) < 1e-6;
        });
    };
    EXPECT_TRUE(hasTick(xL));
    EXPECT_TRUE(hasTick(xR));
    // The outside diameter, 0.170, right of the trench at the middle of the
    // pipe: half a line above halfway between its crown and the bed.
    const auto printed = page.of(Primitive::Text);
    const auto outside =
        std::find_if(printed.begin(), printed.end(), [](const Primitive* t) { return t->text == "0.170"; });
    ASSERT_NE(outside, printed.end());
    EXPECT_NEAR((*outside)->world[0].x, xR + 2 * tw, 1e-6);
    EXPECT_NEAR((*outside)->world[0].y, (yCrown + yBed) / 2 - th / 2, 1e-6);
    // The bed's size, the lowest at the left, centred on its band's middle.
    const auto bedSize =
        std::find_if(printed.begin(), printed.end(), [](const Primitive* t) { return t->text == "0.100"; });
    ASSERT_NE(bedSize, printed.end());
    EXPECT_NEAR((*bedSize)->world[0].y, (yBed + yDig) / 2 - th / 2, 1e-6);
    // The heading on a white box a line high, half a line below the box's top.
    const double w = page.canvas.TextWidth("Pipe type: S150");
    const auto boxes = page.of(Primitive::Rectangle);
    const bool headed = std::any_of(boxes.begin(), boxes.end(), [&](const Primitive* r) {
        return r->brush == Brush::solid(0xFFFFFF) && std::abs(r->world[0].x - (11500 - w / 2)) < 1e-6 &&
               std::abs(r->world[0].y - (8000 + th / 2)) < 1e-6 && std::abs(r->world[1].x - (11500 + w / 2)) < 1e-6 &&
               std::abs(r->world[1].y - (8000 + 1.5 * th)) < 1e-6;
    });
    EXPECT_TRUE(headed);
    const auto texts = page.of(Primitive::Text);
    const auto heading = std::find_if(texts.begin(), texts.end(), [](const Primitive* t) {
        return t->text == "Pipe type: S150";
    });
    ASSERT_NE(heading, texts.end());
    EXPECT_NEAR((*heading)->world[0].x, 11500 - w / 2, 1e-6);
    EXPECT_NEAR((*heading)->world[0].y, 8000 + th / 2, 1e-6);
    // On paper three pixels wide, and the pen handed back one pixel wide.
    Page paper;
    PageBox paperBox = box;
    PageDrawState printing;
    printing.toPrinter = true;
    DrawTrenchSection(paper.canvas, &pipe, &up, &down, 1, true, paperBox, printing);
    const auto paperLines = paper.of(Primitive::Line);
    ASSERT_FALSE(paperLines.empty());
    EXPECT_EQ(paperLines.front()->pen.width, 3);
    EXPECT_EQ(paper.canvas.DrawWidth(), 1);
}

// A shallow pipe in a wide trench: 1.0 m from the cover at 99.9 to the
// invert at 98.9 gives R = 1.0 + 0.1 + 0.01 + 1 = 2.11 m, under twice the
// 1.2 m trench, so the picture is 2 x 1.2 + 1 = 3.4 m high: s = 4000 / 3.4
// a metre. From the box's top (8000): the dig 2.9 m down, the bed's top
// 2.8, the side fill's 2.5, the surround's 2.1 and the ground 2.8 - 0.01 -
// 1.0 = 1.79, well below half a metre.
TEST_F(SectionTest, AShallowPipeInAWideTrenchIsDrawnTallerThanItsDepth) {
    PipeDetails& d = *pipe.pipeSection;
    d.pDeepDepth = 1.2;
    d.pDepthAboveBedtop = 0.3;
    d.pDepthSurround = 0.4;
    down.coverLevel = 99.9;
    up.coverLevel = 100.2;  // 0.9 above its invert at 99.3: the lower chamber is the deeper
    DrawTrenchSection(page.canvas, &pipe, &up, &down, 1, true, box, state);
    const double s = 4000 / 3.4, xL = 11500 - 0.6 * s, xR = 11500 + 0.6 * s;
    const double yCover = 8000 + 1.79 * s, ySurr = 8000 + 2.1 * s, ySide = 8000 + 2.5 * s, yBed = 8000 + 2.8 * s,
                 yDig = 8000 + 2.9 * s;
    const double tw = page.canvas.TextWidth("X"), th = page.canvas.TextHeight("X");
    const auto at = [&](const std::string& t) -> const Primitive* {
        for (const auto* p : page.of(Primitive::Text))
            if (p->text == t) return p;
        return nullptr;
    };
    struct Placed {
        const char* text;
        double x, y;
    };
    const Placed placed[] = {
        // The left-hand sizes end three X left of the trench, on their bands' middles.
        {"0.100", xL - 3 * tw - page.canvas.TextWidth("0.100"), (yBed + yDig) / 2 - th / 2},
        {"0.300", xL - 3 * tw - page.canvas.TextWidth("0.300"), (ySide + yBed) / 2 - th / 2},
        {"0.400", xL - 3 * tw - page.canvas.TextWidth("0.400"), (ySurr + ySide) / 2 - th / 2},
        // "fill" one X right of the trench, its top at the backfill's middle.
        {"fill", xR + tw, (yCover + ySurr) / 2},
        // The label just above the ground line, ending one X right of the trench.
        {" Cover level", xR + tw - page.canvas.TextWidth(" Cover level"), yCover - th},
    };
    for (const Placed& p : placed) {
        const Primitive* t = at(p.text);
        ASSERT_NE(t, nullptr) << p.text;
        EXPECT_NEAR(t->world[0].x, p.x, 1e-6) << p.text;
        EXPECT_NEAR(t->world[0].y, p.y, 1e-6) << p.text;
    }
    // The backfill band from the ground down to the surround, the trench 1.2 m wide.
    bool backfill = false;
    for (const auto* r : page.of(Primitive::Rectangle))
        backfill = backfill || (r->brush == Brush::hatched(4, 0x808080) && std::abs(r->world[0].x - xL) < 1e-6 &&
                                std::abs(r->world[1].x - xR) < 1e-6 && std::abs(r->world[0].y - yCover) < 1e-6 &&
                                std::abs(r->world[1].y - ySurr) < 1e-6);
    EXPECT_TRUE(backfill);
    // The ground line at the cover, two X in from the box's sides.
    bool ground = false;
    for (const auto* l : page.of(Primitive::Line))
        ground = ground || (std::abs(l->world[0].x - (9000 + 2 * tw)) < 1e-6 &&
                            std::abs(l->world[1].x - (14000 - 2 * tw)) < 1e-6 && std::abs(l->world[0].y - yCover) < 1e-6 &&
                            std::abs(l->world[1].y - yCover) < 1e-6);
    EXPECT_TRUE(ground);
    // Every dimension arrow: its leader as long as the bore's radius on the
    // page (r = 0.075 m), its head half of that long and 0.15 of it wide,
    // on the clockwise side of where it points.
    const double r = 0.075 * s, a = 0.5 * r, w = 0.15 * r;
    const double yCrown = yBed - 0.17 * s, yW2 = yDig + 1.5 * th;
    enum Dir { Up, Down, Left, Right };
    struct Arrow {
        const char* what;
        double x, y;
        Dir dir;
    };
    const Arrow arrows[] = {{"bed, top", xL - tw, yBed, Down},          {"bed, dig", xL - tw, yDig, Up},
                            {"pipe, crown", xR + 2 * tw, yCrown, Down}, {"pipe, bed", xR + 2 * tw, yBed, Up},
                            {"width, left", xL, yW2, Left},             {"width, right", xR, yW2, Right},
                            {"side fill", xL - tw, ySide, Up},          {"surround", xL - tw, ySurr, Up},
                            {"fill, cover", xR + tw, yCover, Up},       {"fill, surround", xR + tw, ySurr, Down}};
    const auto hasLine = [&](double x1, double y1, double x2, double y2) {
        for (const auto* l : page.of(Primitive::Line))
            if (std::abs(l->world[0].x - x1) < 1e-6 && std::abs(l->world[0].y - y1) < 1e-6 &&
                std::abs(l->world[1].x - x2) < 1e-6 && std::abs(l->world[1].y - y2) < 1e-6)
                return true;
        return false;
    };
    for (const Arrow& k : arrows) {
        double lx = k.x, ly = k.y, ox = k.x, oy = k.y;
        switch (k.dir) {
            case Up: ly += r, ox += w, oy += a; break;
            case Down: ly -= r, ox -= w, oy -= a; break;
            case Left: lx += r, ox += a, oy -= w; break;
            case Right: lx -= r, ox -= a, oy += w; break;
        }
        EXPECT_TRUE(hasLine(k.x, k.y, lx, ly)) << k.what << ": leader";
        EXPECT_TRUE(hasLine(k.x, k.y, ox, oy)) << k.what << ": head";
    }
}

// An invert typed 1.75 m above its cover, on a pipe with no trench width,
// leaves the section no height to scale: nothing is drawn.
TEST_F(SectionTest, NoHeightToScaleDrawsNothing) {
    PipeDetails& d = *pipe.pipeSection;
    d.pBedDepth = 0.5;
    d.pWallWidth = 0.25;
    d.pDeepDepth = 0;
    up.coverLevel = down.coverLevel = 100;
    pipe.pipeUpOutlet = pipe.pipeDownInlet = 101.75;  // 100 - 101.75 + 0.5 + 0.25 + 1 = 0
    DrawTrenchSection(page.canvas, &pipe, &up, &down, 1, true, box, state);
    EXPECT_TRUE(page.canvas.primitives().empty());
}

// A section needs both chambers: with one of them missing nothing is drawn.
TEST_F(SectionTest, OneChamberMissingDrawsNothing) {
    DrawTrenchSection(page.canvas, &pipe, &up, nullptr, 1, true, box, state);
    DrawTrenchSection(page.canvas, &pipe, nullptr, &down, 1, true, box, state);
    EXPECT_TRUE(page.of(Primitive::Rectangle).empty());
    EXPECT_TRUE(page.of(Primitive::Text).empty());
}

TEST_F(SectionTest, ShallowOrDeepThroughoutShowOneWidth) {
    DrawTrenchSection(page.canvas, &pipe, &up, &down, 4, true, box, state);
    const auto texts = page.texts();
    EXPECT_EQ(texts[2], "1.000");
    EXPECT_EQ(texts[3], "0.200");
    SinglePipeSegment bare;
    Page none;
    DrawTrenchSection(none.canvas, &bare, &up, &down, 4, true, box, state);
    EXPECT_TRUE(none.canvas.primitives().empty());
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

TEST(ChamberOutline, CircularRing) {
    Page page;
    ManholeDetails mh;
    mh.mhLength = 1.2;
    mh.mhWallWidth = 0.1;
    mh.mhColor = 0x0000FF;
    mh.mhRotation = 0.7;  // plays no part for a circle
    for (double width : {0.0, -999.0}) {
        mh.mhWidth = width;
        page.canvas.clearRecord();
        DrawChamberOutline(page.canvas, &mh, 5000, 3000, -1.2, 200, 200, PageDrawState{});
        const auto circles = page.of(Primitive::Ellipse);
        ASSERT_EQ(circles.size(), 3u);
        const double radii[] = {0.7 * 200, 0.7 * 200, 0.6 * 200};
        // White under the wall, the wall cross-hatched in the chamber's colour, the inside white.
        const Brush brushes[] = {Brush::solid(0xFFFFFF), Brush::hatched(5, 0x0000FF), Brush::solid(0xFFFFFF)};
        for (int k = 0; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(circles[static_cast<std::size_t>(k)]->world[0].x, 5000);
            EXPECT_NEAR(circles[static_cast<std::size_t>(k)]->world[1].x, radii[k], 1e-9);
            EXPECT_EQ(circles[static_cast<std::size_t>(k)]->brush, brushes[k]) << k;
        }
    }
}

TEST(ChamberOutline, RectangleTurnedByBothRotations) {
    ManholeDetails mh;
    mh.mhLength = 1.5;
    mh.mhWidth = 1.2;
    mh.mhWallWidth = 0.1;
    mh.mhColor = 0x008000;  // the wall's pen, not left on the canvas
    struct Case {
        double chamberRotation, pageRotation;
        // Across the page outside and inside the wall (metres), where the
        // rectangle lies square to the page; 0 where it does not.
        double across, insideAcross;
        // Where the inside's top right corner (120, -150 from the centre)
        // lands: turned clockwise as seen on the page, as in the plan.
        double cornerX, cornerY;
    };
    const Case cases[] = {
        {0.6, -0.6, 1.4, 1.2, 5120, 2850},
        {0, 0, 1.4, 1.2, 5120, 2850},
        {1.570796326794895, 0, 1.7, 1.5, 5150, 3120},
        // 30 degrees: x = 120 cos + 150 sin, y = 120 sin - 150 cos.
        {0.5235987755982988, 0, 0, 0, 5000 + 103.9230484541326 + 75, 3000 + 60 - 129.9038105676658},
    };
    const auto across = [](const std::vector<PointD>& q) {
        return std::abs(q[1].x - q[0].x) + std::abs(q[2].x - q[1].x);
    };
    for (const auto& c : cases) {
        Page page;
        mh.mhRotation = c.chamberRotation;
        DrawChamberOutline(page.canvas, &mh, 5000, 3000, c.pageRotation, 200, 200, PageDrawState{});
        const auto quads = page.of(Primitive::Polygon);
        ASSERT_EQ(quads.size(), 3u);
        ASSERT_EQ(quads[0]->world.size(), 4u);
        ASSERT_EQ(quads[2]->world.size(), 4u);
        if (c.across > 0) {
            EXPECT_NEAR(across(quads[0]->world), c.across * 200, 1e-6);
            EXPECT_NEAR(across(quads[2]->world), c.insideAcross * 200, 1e-6);
        }
        EXPECT_NEAR(quads[2]->world[2].x, c.cornerX, 1e-6) << c.chamberRotation;
        EXPECT_NEAR(quads[2]->world[2].y, c.cornerY, 1e-6) << c.chamberRotation;
        EXPECT_EQ(page.canvas.DrawWidth(), 1);
        EXPECT_EQ(page.canvas.ForeColor(), 0u);  // the pen handed back black
        EXPECT_EQ(quads[1]->pen.colour, 0x008000u);  // the wall and the inside in the chamber's colour
        EXPECT_EQ(quads[2]->pen.colour, 0x008000u);
        // White under the wall, the wall cross-hatched in the chamber's
        // colour, the inside white again.
        EXPECT_EQ(quads[0]->brush, Brush::solid(0xFFFFFF));
        EXPECT_EQ(quads[1]->brush.style, Brush::Hatched);
        EXPECT_EQ(quads[1]->brush.colour, 0x008000u);
        EXPECT_EQ(quads[2]->brush, Brush::solid(0xFFFFFF));
    }
    Page none;
    DrawChamberOutline(none.canvas, nullptr, 5000, 3000, 0, 200, 200, PageDrawState{});
    EXPECT_TRUE(none.canvas.primitives().empty());
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

// On a screen picture drawn at half the page's width (zoom 0.5 across, 1
// down) the band's widths and the pipe's offsets shrink across the page as
// the chambers and the pipe beside it do: a 1.0 m deep trench at 200 units a
// metre is 100 wide, and offsets of 0.4 m move it 40 right of the centre
// line at 5000: from 4990 to 5090. Down the page nothing changes: 30 m at a
// sample a metre, 31 samples from 9000 up to 3000.
TEST(TrenchBand, ThePreviewsZoomAcrossScalesWidthsAndOffsets) {
    Page page;
    SinglePipeSegment pipe;
    pipe.pipeSection = std::make_shared<PipeDetails>();
    pipe.pipeSection->pShallowDepth = 0.6;
    pipe.pipeSection->pDeepDepth = 1.0;
    pipe.pipeUpOffset = pipe.pipeDownOffset = 0.4;
    PageDrawState state;
    state.pageZoomX = 0.5;
    DrawPlanTrenchBand(page.canvas, &pipe, 100, 70, 5000, 3000, 5000, 9000, 200, 4, 0, 0, state);
    const auto polygons = page.of(Primitive::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    const std::vector<PointD>& band = polygons[0]->world;
    ASSERT_EQ(band.size(), 62u);
    for (std::size_t k = 0; k < 31; ++k) {
        EXPECT_NEAR(band[k].x, 4990, 1e-6) << k;
        EXPECT_NEAR(band[61 - k].x, 5090, 1e-6) << k;
        EXPECT_NEAR(band[k].y, 9000 - 200.0 * static_cast<double>(k), 1e-6) << k;
    }
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

// The traveller and the trench section print in the report style, never
// underlined, whatever the page's font was left with; the traveller's
// texts, but its turned lengths, on a clear background.
TEST(PipePageTexts, NeverUnderlined) {
    SinglePipeSegment pipe;
    pipe.pipeSection = std::make_shared<PipeDetails>();
    PipeDetails& d = *pipe.pipeSection;
    d.ID = "S150";
    d.pInternalDia = 0.15;
    d.pWallWidth = 0.01;
    d.pBedDepth = 0.1;
    d.pDepthAboveBedtop = 0.2;
    d.pDepthSurround = 0.3;
    d.pShallowDepth = 0.6;
    d.pDeepDepth = 1.0;
    pipe.pipeDownInlet = 98.9;
    pipe.pipeUpOutlet = 99.3;
    ManholeDetails up, down;
    up.coverLevel = 101.0;
    down.coverLevel = 100.8;
    // The Report style (the third) apart from the Caption style after it.
    ResetPrintingState();
    gReportFontNames = {"Times New Roman", "Times New Roman", "Arial", "Courier New", "Courier New"};
    for (const bool section : {false, true}) {
        Page page;
        page.canvas.setFontUnderline(true);
        page.canvas.setFontTransparent(false);
        PageBox box{9000, 8000, 14000, 12000, 11500, 10000, 11500};
        if (section) DrawTrenchSection(page.canvas, &pipe, &up, &down, 1, true, box, PageDrawState{});
        else DrawTravellerGraphic(page.canvas, &pipe, &down, 2.5, true, box, PageDrawState{});
        const auto texts = page.of(Primitive::Text);
        ASSERT_GT(texts.size(), 5u) << section;
        for (const auto* t : texts) EXPECT_FALSE(t->font.underline) << t->text;
        for (const auto* t : texts) EXPECT_EQ(t->font.faceName, "Arial") << t->text;
        // The traveller's caption and labels print on a clear background.
        if (!section) {
            for (const auto* t : texts) {
                if (t->font.escapement == 0) {
                    EXPECT_FALSE(t->opaque) << t->text;
                }
            }
        }
    }
    ResetPrintingState();
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

// The four traveller lengths stand turned to read downwards one character
// right of their dimension lines, each centred on the middle between the
// last label row and the dig line, on a background of their own. At
// e = 4000 / 3.15 a metre the staff runs 2.65 m about the box's middle
// (10000); the label rows take two text lines each from its top.
TEST_F(TravellerTest, TurnedLengthsCentredBesideTheirLines) {
    DrawTravellerGraphic(page.canvas, &pipe, &lower, 2.5, true, box, state);
    const double tw = page.canvas.TextWidth("X"), th = page.canvas.TextHeight("X");
    const double e = 4000 / 3.15, yT0 = 10000 - 2.65 / 2 * e, yT1 = 10000 + 2.65 / 2 * e;
    const double m = yT1 - (yT1 - (yT0 + 8 * th)) / 2;
    page.canvas.setFontBold(true);  // the lengths are printed in bold
    struct Row {
        const char* text;
        double in;  // characters in from the box's right side
    };
    for (const Row& k : {Row{"  2.650  ", 2.5}, Row{"  2.550  ", 4.5}, Row{"  2.500  ", 6.5}, Row{"  2.300  ", 8.5}}) {
        const auto texts = page.of(Primitive::Text);
        const auto at = std::find_if(texts.begin(), texts.end(), [&](const Primitive* t) { return t->text == k.text; });
        ASSERT_NE(at, texts.end()) << k.text;
        // Recorded in pixels of 15 twips.
        EXPECT_NEAR((*at)->world[0].x, (14000 - k.in * tw + tw) / 15, 1) << k.text;
        EXPECT_NEAR((*at)->world[0].y, (m - page.canvas.TextWidth(k.text) / 2) / 15, 1) << k.text;
        EXPECT_TRUE((*at)->opaque) << k.text;
        EXPECT_EQ((*at)->font.escapement, 2700) << k.text;
    }
}

}  // namespace
}  // namespace fluvanta::reports
