// The pipe plan of a pipe page: the pipe's ends at its chambers under the
// four length rules, the drawn band, its make-up pieces, a curved pipe, the
// other pipes at the chambers and a junction pipe.
#include "reports/pipedetails/PipePlanDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "network/worksheets/PipeSegments.h"
#include "platform/canvas/RecordingCanvas.h"
#include "reports/pipedetails/PipePageDrawings.h"

namespace fluvanta::reports {
namespace {

constexpr Colour kPipeColour = 0x0000C0;

std::shared_ptr<PipeDetails> Pipe150() {
    auto d = std::make_shared<PipeDetails>();
    d->ID = "S150";
    d->pInternalDia = 0.15;
    d->pWallWidth = 0.01;
    d->pColor = kPipeColour;
    return d;
}

// Chambers in the page frame: the pipe runs due south from the up chamber
// at (412375, 287654) to the down chamber 30 m away.
ManholeDetails Chamber(const std::string& name, double north, double length, double width, double wall) {
    ManholeDetails m;
    m.ID = width > 0 ? "MHR" : "MH1200";
    m.chamberName = name;
    m.pipeRotatedEast = 412375;
    m.pipeRotatedNorth = north;
    m.mhLength = length;
    m.mhWidth = width;
    m.mhWallWidth = wall;
    m.mhColor = 0x404040;
    return m;
}

struct Plan {
    Plan() {
        pipe.let_pipeID("MH01", "MH02");
        pipe.pipeSection = Pipe150();
        pipe.pipeLength = 30;
        state.box = {1000, 1000, 9000, 15000};
        state.box.upperEndX = state.box.lowerEndX = 5000;
        state.box.upperEndY = 2000;
        state.box.lowerEndY = 14000;
        canvas.Scale(0, 0, 15000, 15000);
    }
    SinglePipeSegment pipe;
    PlanPageState state;
    RecordingCanvas canvas;
    std::vector<const Primitive*> polygons() const {
        std::vector<const Primitive*> out;
        for (const auto& p : canvas.primitives())
            if (p.kind == Primitive::Polygon) out.push_back(&p);
        return out;
    }
};

TEST(StraightPipeEnds, CircularChambersUnderEachLengthRule) {
    // Outside diameter 0.17; chambers 1.2 across with 0.1 walls; protrusion 0.05.
    const double o = 0.085, pel = 0.05;
    struct Case {
        int rule;
        double upOffset;
        double upCut;  // metres south of the up centre where the pipe's up end stands
    };
    const double chord = std::sqrt(0.36 - o * o);
    const Case cases[] = {
        {1, 0, 0},                  // centre to centre: at the centres
        {2, 0, 0.6},                // inner wall
        {3, 0, 0.7},                // outer wall
        {4, 0, chord - pel},        // the pipe's side on the inner wall, less the protrusion
        {2, 0.8, 0.6},              // passing outside the chamber: on the radius, no failure
        {4, 0.58, 0.6},             // its side outside the chamber: on the radius
    };
    for (const Case& c : cases) {
        Plan p;
        p.state.lengthRule = c.rule;
        p.state.pelf = pel;
        p.pipe.pipeUpOffset = c.upOffset;
        const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
        const PipeEnds e = StraightPipeEnds(p.pipe, up, down, 0.17, p.state);
        EXPECT_NEAR(e.leftStart.y, 287654 - c.upCut, 1e-9) << "rule " << c.rule << " offset " << c.upOffset;
        EXPECT_NEAR(e.rightStart.y, e.leftStart.y, 1e-9);
        // Square ends, the pipe's width apart, shifted by the offset.
        EXPECT_NEAR(e.leftStart.x, 412375 + c.upOffset + o, 1e-9);
        EXPECT_NEAR(e.rightStart.x, 412375 + c.upOffset - o, 1e-9);
        EXPECT_NEAR(e.leftEnd.x, 412375 + o, 1e-9);
        EXPECT_NEAR(e.rightEnd.x, 412375 - o, 1e-9);
        if (c.upOffset == 0) { EXPECT_NEAR(e.leftEnd.y, 287624 + c.upCut, 1e-9) << "rule " << c.rule; }
    }
    // A 1000 mm pipe with 80 mm walls (1.16 outside) still fits the 1.2 m
    // chamber: under rule 4 its side meets the wall sqrt(0.6^2 - 0.58^2) =
    // 0.1536229 m south of the centre, less the protrusion.
    Plan big;
    big.state.lengthRule = 4;
    big.state.pelf = pel;
    big.pipe.pipeSection->pInternalDia = 1.0;
    big.pipe.pipeSection->pWallWidth = 0.08;
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    const PipeEnds e = StraightPipeEnds(big.pipe, up, down, 1.16, big.state);
    EXPECT_NEAR(e.leftStart.y, 287654 - (0.1536229 - pel), 1e-7);
    // A 1050 mm pipe with 75 mm walls is 1.2 outside, the chamber's inside
    // exactly: still cut, its sides on the wall at the centre line, so the
    // end stands the protrusion past the centre (0.6 - (0 - 0.05) short of
    // the radius).
    big.pipe.pipeSection->pInternalDia = 1.05;
    big.pipe.pipeSection->pWallWidth = 0.075;
    const PipeEnds full = StraightPipeEnds(big.pipe, up, down, 1.2, big.state);
    EXPECT_NEAR(full.leftStart.y, 287654 + pel, 1e-7);
    EXPECT_NEAR(full.leftEnd.y, 287624 - pel, 1e-7);
    // A 1100 mm pipe with 100 mm walls is 1.3 outside, wider than the 1.2 m
    // chamber: entering 0.3 m east of the centre to the inner walls it is not
    // cut, and ends on the radius, 0.6 m south of the centre (a pipe that
    // fitted would end sqrt(0.6^2 - 0.3^2) = 0.5196 m south of it).
    Plan broad;
    broad.state.lengthRule = 2;
    broad.pipe.pipeSection->pInternalDia = 1.1;
    broad.pipe.pipeSection->pWallWidth = 0.1;
    broad.pipe.pipeUpOffset = 0.3;
    const PipeEnds broadEnds = StraightPipeEnds(broad.pipe, up, down, 1.3, broad.state);
    EXPECT_NEAR(broadEnds.leftStart.y, 287654 - 0.6, 1e-9);
    // Chambers 2.0 across (an inside radius of 1), the pipe entering the up
    // one 0.6 off its centre: on the inner wall sqrt(1 - 0.36) = 0.8 south.
    Plan wide;
    wide.state.lengthRule = 2;
    wide.pipe.pipeUpOffset = 0.6;
    const auto up2 = Chamber("MH02", 287654, 2.0, 0, 0.15), down2 = Chamber("MH01", 287624, 2.0, 0, 0.15);
    const PipeEnds w = StraightPipeEnds(wide.pipe, up2, down2, 0.17, wide.state);
    EXPECT_NEAR(w.leftStart.y, 287654 - 0.8, 1e-9);
    EXPECT_NEAR(w.leftEnd.y, 287624 + 1.0, 1e-9);
}

TEST(StraightPipeEnds, RectangularChambersCutAtTheirOutline) {
    // Chambers 1.0 long, 0.8 wide, 0.1 walls, not turned; turned half a
    // turn, which meets the pipe with the other short side; or turned by the
    // pipe's bearing, which the page takes off again.
    struct Case {
        int rule;
        double upCut, downCut;
        double rotation = 0, pageRotation = 0;
    };
    const double halfTurn = 3.141592653589793;
    const Case cases[] = {{1, 0, 0},
                          {2, 0.5, 0.5},
                          {3, 0.6, 0.6},
                          {4, 0.45, 0.45},
                          {2, 0.5, 0.5, halfTurn},
                          {3, 0.6, 0.6, halfTurn},
                          {2, 0.5, 0.5, 0.6, -0.6}};
    for (const Case& c : cases) {
        Plan p;
        p.state.lengthRule = c.rule;
        p.state.pelf = 0.05;
        auto up = Chamber("MH02", 287654, 1.0, 0.8, 0.1), down = Chamber("MH01", 287624, 1.0, 0.8, 0.1);
        up.mhRotation = down.mhRotation = c.rotation;
        p.state.pageRotation = c.pageRotation;
        const PipeEnds e = StraightPipeEnds(p.pipe, up, down, 0.17, p.state);
        EXPECT_NEAR(e.leftStart.y, 287654 - c.upCut, 1e-6) << "rule " << c.rule;
        EXPECT_NEAR(e.rightStart.y, 287654 - c.upCut, 1e-6) << "rule " << c.rule;
        EXPECT_NEAR(e.leftEnd.y, 287624 + c.downCut, 1e-6) << "rule " << c.rule;
        EXPECT_NEAR(e.rightEnd.y, 287624 + c.downCut, 1e-6) << "rule " << c.rule;
        // Square to the pipe: the left (east) edge 0.085 m off the axis at both ends.
        EXPECT_NEAR(e.leftStart.x, 412375 + 0.085, 1e-6) << "rule " << c.rule;
        EXPECT_NEAR(e.leftEnd.x, 412375 + 0.085, 1e-6) << "rule " << c.rule;
        EXPECT_NEAR(e.rightEnd.x, 412375 - 0.085, 1e-6) << "rule " << c.rule;
    }
    // A pipe 0.6 m off the centre line passes beside the 0.8 m wide chambers:
    // its ends stay level with the centres.
    Plan p;
    p.pipe.pipeUpOffset = p.pipe.pipeDownOffset = 0.6;
    const auto up = Chamber("MH02", 287654, 1.0, 0.8, 0.1), down = Chamber("MH01", 287624, 1.0, 0.8, 0.1);
    const PipeEnds e = StraightPipeEnds(p.pipe, up, down, 0.17, p.state);
    EXPECT_NEAR(e.leftStart.y, 287654, 1e-6);
    EXPECT_NEAR(e.rightStart.y, 287654, 1e-6);
    EXPECT_NEAR(e.leftEnd.y, 287624, 1e-6);
    EXPECT_NEAR(e.leftStart.x, 412375 + 0.6 + 0.085, 1e-6);
}

TEST(StraightPipeEnds, MixedChambersTakeTheProtrusionOnceAtEachEnd) {
    // A circular up chamber and a rectangular down chamber under rule 4: the
    // up end keeps its own protrusion, the down end gets the rectangle's.
    Plan p;
    p.state.lengthRule = 4;
    p.state.pelf = 0.05;
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.0, 0.8, 0.1);
    const PipeEnds e = StraightPipeEnds(p.pipe, up, down, 0.17, p.state);
    EXPECT_NEAR(e.leftStart.y, 287654 - (std::sqrt(0.36 - 0.085 * 0.085) - 0.05), 1e-9);
    EXPECT_NEAR(e.leftEnd.y, 287624 + 0.45, 1e-6);
    // And the other way round: the rectangle at the up end gets its protrusion.
    const auto up2 = Chamber("MH02", 287654, 1.0, 0.8, 0.1), down2 = Chamber("MH01", 287624, 1.2, 0, 0.1);
    const PipeEnds e2 = StraightPipeEnds(p.pipe, up2, down2, 0.17, p.state);
    EXPECT_NEAR(e2.leftStart.y, 287654 - 0.45, 1e-6);
    EXPECT_NEAR(e2.leftEnd.y, 287624 + (std::sqrt(0.36 - 0.085 * 0.085) - 0.05), 1e-9);
}

TEST(DrawPipePlan, APipeBandWithAWhiteBoreBetweenTheChambers) {
    Plan p;
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    const PageDrawState onPaper{true, 1, 1};
    // 400 page units a metre: the pipe is 12000 long on the page.
    DrawPipePlan(p.canvas, &p.pipe, up, down, 400, 400, onPaper, p.state);
    const auto polys = p.polygons();
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0]->brush.colour, kPipeColour);
    EXPECT_EQ(polys[0]->pen.colour, kPipeColour);
    EXPECT_EQ(polys[0]->pen.width, 3);
    EXPECT_EQ(polys[1]->brush.colour, 0xFFFFFF);
    EXPECT_EQ(polys[1]->pen.colour, kPipeColour);
    // Outside 0.17 m wide = 68 units about x 5000; the up end at the inner
    // wall 0.6 m (240 units) below the up chamber's centre.
    const auto& w = polys[0]->world;  // rightStart, rightEnd, leftEnd, leftStart
    ASSERT_EQ(w.size(), 4u);
    EXPECT_NEAR(w[0].x, 5000 - 34, 1e-6);
    EXPECT_NEAR(w[3].x, 5000 + 34, 1e-6);
    EXPECT_NEAR(w[0].y, 2000 + 240, 1e-6);
    EXPECT_NEAR(w[1].y, 14000 - 240, 1e-6);
    const auto& bore = polys[1]->world;
    EXPECT_NEAR(bore[3].x - bore[0].x, 60, 1e-6);
    // The surface is left transparent, with fill colour 0, black and one
    // pixel wide.
    EXPECT_EQ(p.canvas.FillStyle(), 1);
    EXPECT_EQ(p.canvas.FillColor(), 0);
    EXPECT_EQ(p.canvas.ForeColor(), 0);
    EXPECT_EQ(p.canvas.DrawWidth(), 1);
    // On the preview the outlines are one pixel wide, whatever the surface had.
    Plan screen;
    screen.canvas.setDrawWidth(5);
    DrawPipePlan(screen.canvas, &screen.pipe, up, down, 400, 400, PageDrawState{}, screen.state);
    ASSERT_EQ(screen.polygons().size(), 2u);
    EXPECT_EQ(screen.polygons()[0]->pen.width, 1);
    EXPECT_EQ(screen.polygons()[1]->pen.width, 1);
    // Nothing at all without a pipe definition.
    Plan none;
    none.pipe.pipeSection.reset();
    DrawPipePlan(none.canvas, &none.pipe, up, down, 400, 400, onPaper, none.state);
    EXPECT_TRUE(none.canvas.primitives().empty());
}

TEST(DrawPipePlan, AnEndAtATurnedChamberSlantsAlongItsDrawnWall) {
    // The up chamber, 1.0 long and 0.8 wide, turned 30 degrees clockwise as
    // in the plan; the pipe (0.17 outside) ends at its inner wall. The wall
    // facing the pipe has the inward normal (-sin, -cos) at 0.5 m from the
    // centre, so an edge at x = +-0.085 meets it (0.5 +- 0.085 sin) / cos
    // south of the centre: 0.6264250 m on the east, 0.5282755 m on the west.
    Plan p;
    auto up = Chamber("MH02", 287654, 1.0, 0.8, 0.1);
    up.mhRotation = 0.5235987755982988;
    const auto down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    DrawPipePlan(p.canvas, &p.pipe, up, down, 400, 400, PageDrawState{}, p.state);
    const auto band = p.polygons();
    ASSERT_EQ(band.size(), 2u);
    const auto& w = band[0]->world;  // rightStart, rightEnd, leftEnd, leftStart
    ASSERT_EQ(w.size(), 4u);
    EXPECT_NEAR(w[3].x, 5000 + 34, 1e-6);
    EXPECT_NEAR(w[3].y, 2000 + 0.6264250420707 * 400, 1e-6);
    EXPECT_NEAR(w[0].x, 5000 - 34, 1e-6);
    EXPECT_NEAR(w[0].y, 2000 + 0.5282754963085 * 400, 1e-6);
    // Both corners lie on the inside wall of the chamber as the page draws it.
    RecordingCanvas chamberPage;
    chamberPage.Scale(0, 0, 15000, 15000);
    DrawChamberOutline(chamberPage, &up, 5000, 2000, p.state.pageRotation, 400, 400, PageDrawState{});
    std::vector<PointD> inside;
    for (const auto& prim : chamberPage.primitives())
        if (prim.kind == Primitive::Polygon) inside = prim.world;
    ASSERT_EQ(inside.size(), 4u);
    const PointD& a = inside[0];  // the side first built along the page's bottom
    const PointD& b = inside[1];
    for (const PointD& q : {w[0], w[3]}) {
        const double cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        EXPECT_NEAR(cross / std::hypot(b.x - a.x, b.y - a.y), 0, 1e-6) << q.x;
    }
}

TEST(DrawPipePlan, MakeUpPiecesAtBothEnds) {
    struct Case {
        std::vector<std::string> titles, values;
        std::size_t polygons;
    };
    const Case cases[] = {
        // Stub and rocker at each end: two grey bands a end.
        {{"", "Stub", "Rocker", "2.5", "Rocker", "Stub", "Make Up"}, {"", "0.6", "1.2", "2", "1.2", "0.6", "1"}, 2 + 4},
        // Lengths of standard pipe only: no pieces.
        {{"", "2.5", "2.5", "Make Up"}, {"", "2", "2", "1"}, 2},
        // A single named item stands at the down end only.
        {{"", "Stub", "2.5", "Make Up"}, {"", "0.6", "2", "1"}, 2 + 2},
    };
    for (const Case& c : cases) {
        Plan p;
        const std::array<std::vector<std::string>, 2> makeUp{c.titles, c.values};
        p.state.makeUp = &makeUp;
        p.state.showComponents = true;
        const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
        DrawPipePlan(p.canvas, &p.pipe, up, down, 400, 400, PageDrawState{}, p.state);
        const auto polys = p.polygons();
        ASSERT_EQ(polys.size(), c.polygons) << c.titles[1];
        if (c.polygons == 6) {
            EXPECT_EQ(polys[2]->brush.colour, 0x808080);
            EXPECT_EQ(polys[3]->brush.colour, 0xC8C8C8);
            // The down stub is 0.6 m (240 units) long, running up the page
            // from the down end at the inner wall.
            const auto& stub = polys[2]->world;
            EXPECT_NEAR(stub[0].y, 14000 - 240, 1e-6);
            EXPECT_NEAR(stub[1].y, 14000 - 480, 1e-6);
            // The up stub runs down the page from the up end.
            const auto& upStub = polys[4]->world;
            EXPECT_NEAR(upStub[0].y, 2000 + 240, 1e-6);
            EXPECT_NEAR(upStub[1].y, 2000 + 480, 1e-6);
        }
        // Without the option the pieces are not drawn.
        Plan off;
        off.state.makeUp = &makeUp;
        DrawPipePlan(off.canvas, &off.pipe, up, down, 400, 400, PageDrawState{}, off.state);
        EXPECT_EQ(off.polygons().size(), 2u);
    }
}

// The make-up pieces of a straight pipe, each drawn from its own end's
// chamber: here the page puts the down chamber 11000 units below the up one
// (not the 30 m x 400 of the frame), so a piece placed by the wrong chamber
// would stand 1000 units off. Both ends at the inner walls of 1.2 m
// chambers, 0.6 m (240 units) from the centres: the down end at y 12760,
// the up end at 2240; each band the pipe's outside (0.17 m = 68 units) wide
// about x 5000. The named piece nearest each chamber in dark grey, the item
// next to it along the pipe in light grey, each as long as its value.
TEST(DrawPipePlan, MakeUpPiecesStandOnTheirOwnChambersEnds) {
    struct Case {
        std::vector<std::string> titles, values;
        double downPiece, downNext, upPiece, upNext;  // metres
    };
    const Case cases[] = {
        // Stub 0.6 and rocker 1.2 at the down end; stub 0.45 and rocker 0.9 at the up end.
        {{"", "Stub", "Rocker", "2.5", "Rocker", "Stub", "Make Up"}, {"", "0.6", "1.2", "2", "0.9", "0.45", "1"},
         0.6, 1.2, 0.45, 0.9},
        // A standard length first: the stub after it is the down piece with
        // the rocker next to it; the rocker is also the named item nearest
        // the up chamber, with the stub before it as its neighbour.
        {{"", "2.5", "Stub", "Rocker", "2.5", "Make Up"}, {"", "2", "0.6", "1.2", "2", "1"}, 0.6, 1.2, 1.2, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles[1]);
        Plan p;
        p.state.box.lowerEndY = 13000;
        const std::array<std::vector<std::string>, 2> makeUp{c.titles, c.values};
        p.state.makeUp = &makeUp;
        p.state.showComponents = true;
        const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
        DrawPipePlan(p.canvas, &p.pipe, up, down, 400, 400, PageDrawState{}, p.state);
        const auto polys = p.polygons();
        ASSERT_EQ(polys.size(), 6u);
        EXPECT_NEAR(polys[0]->world[1].y, 12760, 1e-6);  // the pipe's own down end
        EXPECT_EQ(polys[1]->pen.style, 0);               // the bore outlined solid
        // Corners right start, right end, left end, left start, as the pipe's.
        const auto quad = [](double from, double to) {
            return std::vector<PointD>{{4966, from}, {4966, to}, {5034, to}, {5034, from}};
        };
        const double d1 = 12760 - 400 * c.downPiece, d2 = d1 - 400 * c.downNext;
        const double u1 = 2240 + 400 * c.upPiece, u2 = u1 + 400 * c.upNext;
        const std::vector<PointD> want[] = {quad(12760, d1), quad(d1, d2), quad(2240, u1), quad(u1, u2)};
        const Colour colours[] = {0x808080, 0xC8C8C8, 0x808080, 0xC8C8C8};
        for (std::size_t k = 0; k < 4; ++k) {
            const auto& w = polys[2 + k]->world;
            ASSERT_EQ(w.size(), 4u) << k;
            for (std::size_t v = 0; v < 4; ++v) {
                EXPECT_NEAR(w[v].x, want[k][v].x, 1e-6) << k << " corner " << v;
                EXPECT_NEAR(w[v].y, want[k][v].y, 1e-6) << k << " corner " << v;
            }
            EXPECT_EQ(polys[2 + k]->brush.colour, colours[k]) << k;
            EXPECT_EQ(polys[2 + k]->pen.colour, colours[k]) << k;
        }
        EXPECT_EQ(p.canvas.ForeColor(), 0);  // the greys' pen not left on
    }
}

TEST(CurvedPipe, AxisCutWhereTheOuterEdgeMeetsEachCircle) {
    Plan p;
    p.state.arcRadius = 60;
    p.state.lengthRule = 2;
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    const auto axis = CurvedPipeAxis(p.pipe, up, down, 400, 400, p.state);
    ASSERT_GT(axis.size(), 10u);
    // r = 0.6 m = 240 units, outer diameter 0.17 m = 68 units.
    const double cut = std::sqrt(240.0 * 240.0 - 68.0 * 68.0 / 4);
    EXPECT_NEAR(std::hypot(axis.front().x - 5000, axis.front().y - 14000), cut, 1e-6);
    EXPECT_NEAR(std::hypot(axis.back().x - 5000, axis.back().y - 2000), cut, 1e-6);
    // Centre to centre: no cut at either end.
    p.state.lengthRule = 1;
    const auto whole = CurvedPipeAxis(p.pipe, up, down, 400, 400, p.state);
    EXPECT_NEAR(whole.front().y, 14000, 1e-6);
    EXPECT_NEAR(whole.back().y, 2000, 1e-6);
    // A pipe entering its down chamber 0.5 m east of the centre starts 200 units right of it.
    p.pipe.pipeDownOffset = 0.5;
    EXPECT_NEAR(CurvedPipeAxis(p.pipe, up, down, 400, 400, p.state).front().x, 5200, 1e-6);
    p.pipe.pipeDownOffset = 0;
    // A chamber without an ID is not cut.
    auto unnamed = up;
    unnamed.ID.clear();
    p.state.lengthRule = 2;
    const auto half = CurvedPipeAxis(p.pipe, unnamed, down, 400, 400, p.state);
    EXPECT_NEAR(half.back().y, 2000, 1e-6);
}

// A curved pipe between two 1.2 m chambers with 0.1 m walls, 400 units a
// metre, its outer edge 34 units off the axis: to the outer walls (radius
// 280 units) the ends stand sqrt(280^2 - 34^2) = 277.928 units from the
// centres; to the inner walls with 0.05 m of protrusion, sqrt(240^2 - 34^2)
// - 20 = 217.579. Centre to centre with the pipe entering the up chamber
// 0.5 m east of its centre, the up end is 200 units right of it.
TEST(CurvedPipe, OuterWallsProtrusionAndTheUpEndsOffset) {
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    struct Case {
        int rule;
        double cut;
    };
    for (const Case& c : {Case{3, std::sqrt(280.0 * 280.0 - 34.0 * 34.0)}, Case{4, std::sqrt(240.0 * 240.0 - 34.0 * 34.0) - 20}}) {
        Plan p;
        p.state.arcRadius = 60;
        p.state.lengthRule = c.rule;
        p.state.pelf = 0.05;
        const auto axis = CurvedPipeAxis(p.pipe, up, down, 400, 400, p.state);
        ASSERT_GT(axis.size(), 10u);
        EXPECT_NEAR(std::hypot(axis.front().x - 5000, axis.front().y - 14000), c.cut, 1e-6) << c.rule;
        EXPECT_NEAR(std::hypot(axis.back().x - 5000, axis.back().y - 2000), c.cut, 1e-6) << c.rule;
    }
    Plan p;
    p.state.arcRadius = 60;
    p.state.lengthRule = 1;
    p.pipe.pipeUpOffset = 0.5;
    const auto axis = CurvedPipeAxis(p.pipe, up, down, 400, 400, p.state);
    EXPECT_NEAR(axis.back().x, 5200, 1e-6);
    EXPECT_NEAR(axis.back().y, 2000, 1e-6);
    EXPECT_NEAR(axis.front().x, 5000, 1e-6);
}

TEST(CurvedPipe, AFarTooLongPipeStaysAFewThousandPoints) {
    Plan p;
    p.state.arcRadius = 6e8;
    p.state.lengthRule = 1;
    p.state.box.upperEndY = 2000;
    p.state.box.lowerEndY = 2000 + 1e9 * 0.01;  // a billion metres at 0.01 units a metre
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    const auto axis = CurvedPipeAxis(p.pipe, up, down, 0.01, 0.01, p.state);
    EXPECT_GE(axis.size(), 2u);
    EXPECT_LE(axis.size(), 40000u);
}

// A radius of 1.7e308 m is beyond any arc the page can lay (at 400 units a
// metre it is no number at all): the pipe is drawn on its chord, cut where
// its outer edge meets each 1.2 m chamber, sqrt(240^2 - 34^2) = 237.579
// units from the centres, as a radius of 1e12 m (as good as straight) is.
TEST(CurvedPipe, ARadiusBeyondAnyArcIsDrawnOnItsChord) {
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    const double cut = std::sqrt(240.0 * 240.0 - 34.0 * 34.0);
    for (double radius : {1e12, 1.7e308, -1.7e308}) {
        Plan p;
        p.state.arcRadius = radius;
        const auto axis = CurvedPipeAxis(p.pipe, up, down, 400, 400, p.state);
        ASSERT_GE(axis.size(), 2u) << radius;
        EXPECT_NEAR(axis.front().x, 5000, 1e-6) << radius;
        EXPECT_NEAR(axis.front().y, 14000 - cut, 1e-6) << radius;
        EXPECT_NEAR(axis.back().x, 5000, 1e-6) << radius;
        EXPECT_NEAR(axis.back().y, 2000 + cut, 1e-6) << radius;
        DrawPipePlan(p.canvas, &p.pipe, up, down, 400, 400, PageDrawState{}, p.state);
        const auto polys = p.polygons();
        ASSERT_EQ(polys.size(), 2u) << radius;
        // The band 0.17 m (68 units) across, the bore 0.15 m (60 units).
        double left = 1e9, right = -1e9;
        for (const auto& pt : polys[0]->world) left = std::min(left, pt.x), right = std::max(right, pt.x);
        EXPECT_NEAR(right - left, 68, 1e-6) << radius;
    }
}

// A rectangular chamber a metre wide and 1.2 m long (inner face 0.6 m = 240
// units from its centre) at either end of a curved pipe whose other chamber
// is round: the axis ends on that face, where a circle's cut would leave it
// sqrt(240^2 - 34^2) = 237.58 units from the centre.
TEST(CurvedPipe, AMetreWideChamberAtEitherEndCutsOnItsFace) {
    for (const bool rectangleUp : {true, false}) {
        Plan p;
        p.state.arcRadius = 60;
        p.state.lengthRule = 2;
        const auto up = Chamber("MH02", 287654, 1.2, rectangleUp ? 1.0 : 0, 0.1);
        const auto down = Chamber("MH01", 287624, 1.2, rectangleUp ? 0 : 1.0, 0.1);
        const auto axis = CurvedPipeAxis(p.pipe, up, down, 400, 400, p.state);
        ASSERT_GT(axis.size(), 10u);
        const double circleCut = std::sqrt(240.0 * 240.0 - 34.0 * 34.0);
        if (rectangleUp) {
            EXPECT_NEAR(axis.back().y, 2000 + 240, 1e-6);
            EXPECT_NEAR(std::hypot(axis.front().x - 5000, axis.front().y - 14000), circleCut, 1e-6);
        } else {
            EXPECT_NEAR(axis.front().y, 14000 - 240, 1e-6);
            EXPECT_NEAR(std::hypot(axis.back().x - 5000, axis.back().y - 2000), circleCut, 1e-6);
        }
    }
}

// Two 0.45 m gullies only 0.4 m (160 units) apart: each end's cut, 83.33
// units in, reaches past the other's. The down end is cut first, 83.33 units
// up the pipe; the up end then has no sample beyond its cut and keeps its
// end point on the up gully's centre.
TEST(CurvedPipe, GulliesWhoseCutsOverlapAreCutFromTheDownEnd) {
    Plan p;
    p.state.arcRadius = 60;
    p.state.lengthRule = 2;
    p.state.box.lowerEndY = 2160;
    const auto up = Chamber("MH02", 287654, 0.45, 0, 0.05), down = Chamber("MH01", 287653.6, 0.45, 0, 0.05);
    const auto axis = CurvedPipeAxis(p.pipe, up, down, 400, 400, p.state);
    ASSERT_EQ(axis.size(), 2u);
    const double cut = std::sqrt(90.0 * 90.0 - 34.0 * 34.0);
    EXPECT_NEAR(std::hypot(axis.front().x - 5000, axis.front().y - 2160), cut, 1e-6);
    EXPECT_NEAR(axis.back().x, 5000, 1e-6);
    EXPECT_NEAR(axis.back().y, 2000, 1e-6);
    // Two samples are still a band and its bore, four corners each.
    DrawPipePlan(p.canvas, &p.pipe, up, down, 400, 400, PageDrawState{}, p.state);
    const auto polys = p.polygons();
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0]->world.size(), 4u);
    EXPECT_EQ(polys[1]->world.size(), 4u);
}

TEST(CurvedPipe, BandDrawnWithWholeWalls) {
    Plan p;
    p.state.arcRadius = 60;
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    DrawPipePlan(p.canvas, &p.pipe, up, down, 400, 400, PageDrawState{}, p.state);
    const auto polys = p.polygons();
    ASSERT_EQ(polys.size(), 2u);
    const auto axis = CurvedPipeAxis(p.pipe, up, down, 400, 400, p.state);
    ASSERT_EQ(polys[0]->world.size(), 2 * axis.size());
    // The outer edge half the outside diameter (0.085 m = 34 units) from the
    // axis, the bore half the inside one (30 units).
    const auto& outer = polys[0]->world;
    EXPECT_NEAR(std::hypot(outer[0].x - axis[0].x, outer[0].y - axis[0].y), 34, 1e-6);
    const auto& bore = polys[1]->world;
    EXPECT_NEAR(std::hypot(bore[0].x - axis[0].x, bore[0].y - axis[0].y), 30, 1e-6);
    // Each edge point lies square to the chord from its axis point to the
    // next, the +pi/2 side first (the polygon's first row), the -pi/2 side
    // walked back after it. With u the chord's unit vector, bearing + pi/2
    // points along (u.y, -u.x) (bearings clockwise from +y).
    const std::size_t n = axis.size();
    for (const std::size_t i : {std::size_t{0}, n / 2, n - 2}) {
        const double dx = axis[i + 1].x - axis[i].x, dy = axis[i + 1].y - axis[i].y, len = std::hypot(dx, dy);
        const double sx = dy / len, sy = -dx / len;  // the +pi/2 side
        EXPECT_NEAR(outer[i].x, axis[i].x + 34 * sx, 1e-6) << i;
        EXPECT_NEAR(outer[i].y, axis[i].y + 34 * sy, 1e-6) << i;
        EXPECT_NEAR(outer[2 * n - 1 - i].x, axis[i].x - 34 * sx, 1e-6) << i;
        EXPECT_NEAR(outer[2 * n - 1 - i].y, axis[i].y - 34 * sy, 1e-6) << i;
        EXPECT_NEAR(bore[i].x, axis[i].x + 30 * sx, 1e-6) << i;
        EXPECT_NEAR(bore[i].y, axis[i].y + 30 * sy, 1e-6) << i;
        EXPECT_NEAR(bore[2 * n - 1 - i].x, axis[i].x - 30 * sx, 1e-6) << i;
        EXPECT_NEAR(bore[2 * n - 1 - i].y, axis[i].y - 30 * sy, 1e-6) << i;
    }
    // The last column takes the last pair's chord.
    {
        const double dx = axis[n - 1].x - axis[n - 2].x, dy = axis[n - 1].y - axis[n - 2].y, len = std::hypot(dx, dy);
        EXPECT_NEAR(outer[n - 1].x, axis[n - 1].x + 34 * dy / len, 1e-6);
        EXPECT_NEAR(outer[n - 1].y, axis[n - 1].y - 34 * dx / len, 1e-6);
        EXPECT_NEAR(outer[n].x, axis[n - 1].x - 34 * dy / len, 1e-6);
    }
}

TEST(ExtraInletPipe, EntryBandArrowAndName) {
    Plan p;
    auto down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    SinglePipeSegment other;
    other.let_pipeID("MH01", "MH04");
    other.pipeSection = Pipe150();
    other.pipeDownInlet = 98.95;
    other.pipeExtraEast = 412375 + 20;  // its up node 20 m east of the down chamber
    other.pipeExtraNorth = 287624;
    std::vector<std::pair<std::string, double>> others;
    DrawExtraInletPipe(p.canvas, &other, *other.pipeSection, &down, others, false, true, 30, 400, 400,
                       PageDrawState{}, p.state);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].first, "MH04");
    EXPECT_DOUBLE_EQ(others[0].second, 98.95);
    const auto polys = p.polygons();
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0]->brush.colour, 0xFFFFFF);
    EXPECT_EQ(polys[0]->pen.colour, kPipeColour);
    // The far end is cut at the plan box's right edge (x 9000).
    double maxX = 0;
    for (const auto& v : polys[0]->world) maxX = std::max(maxX, v.x);
    EXPECT_NEAR(maxX, 9000, 1e-6);
    // The near end where the band's outer edges meet the inner wall: 0.085 m
    // either side of the line east from the centre, sqrt(0.6^2 - 0.085^2) m
    // out (400 units a metre); the band's corners run B, B2, A2, A, B on the
    // south side.
    const double wallX = 5000 + 400 * std::sqrt(0.36 - 0.085 * 0.085);
    ASSERT_EQ(polys[0]->world.size(), 4u);
    EXPECT_NEAR(polys[0]->world[0].x, wallX, 1e-6);
    EXPECT_NEAR(polys[0]->world[0].y, 14000 + 34, 1e-6);
    EXPECT_NEAR(polys[0]->world[3].x, wallX, 1e-6);
    EXPECT_NEAR(polys[0]->world[3].y, 14000 - 34, 1e-6);
    // The arrow: three black lines, the shaft from the chamber's centre to
    // its inner wall (0.6 m = 240 units east).
    std::vector<const Primitive*> lines;
    for (const auto& q : p.canvas.primitives())
        if (q.kind == Primitive::Line) lines.push_back(&q);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NEAR(lines[0]->world[1].x, 5000 + 240, 1e-6);
    EXPECT_NEAR(lines[0]->world[1].y, 14000, 1e-6);
    // The name where the pipe's line meets the band's cut end (9000, 14000),
    // centred on it but kept inside the box: its right edge on the box's.
    const Primitive* name = nullptr;
    for (const auto& q : p.canvas.primitives())
        if (q.kind == Primitive::Text && q.text == "MH04") name = &q;
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->world[0].x, 9000 - p.canvas.TextWidth("MH04"), 1e-6);
    EXPECT_NEAR(name->world[0].y, 14000 - std::abs(p.canvas.TextHeight("MH04")) / 2, 1e-6);
    // On a white box of the name's size, drawn before it.
    const Primitive* white = nullptr;
    for (const auto& q : p.canvas.primitives()) {
        if (&q == name) break;
        if (q.kind == Primitive::Rectangle) white = &q;
    }
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->brush.colour, 0xFFFFFF);
    EXPECT_NEAR(white->world[0].x, name->world[0].x, 1e-6);
    EXPECT_NEAR(white->world[0].y, name->world[0].y, 1e-6);
    EXPECT_NEAR(white->world[1].x, 9000, 1e-6);
    EXPECT_NEAR(white->world[1].y, name->world[0].y + std::abs(p.canvas.TextHeight("MH04")), 1e-6);
}

// The other pipe's band leaves the 1.2 m chamber where its outer edges
// meet the inner wall, 0.085 m (34 units) either side of its line, and is cut
// at the side of the plan box (1000..9000 x 1000..15000) it runs beyond. Its
// far node's name, centred where the line meets the cut end, is kept inside
// the box: below its bottom it sits a line above the bottom, above its top
// two lines below the top.
TEST(ExtraInletPipe, TheBandIsCutAtTheBoxSideItRunsBeyond) {
    const double wall = 400 * std::sqrt(0.36 - 0.085 * 0.085);  // 237.58 units out
    struct Case {
        const char* what;
        bool atUp;
        double east, north;  // the far node from the chamber's centre, metres
        double nearX, nearY;  // the band's middle at the wall (page)
        int axis;             // 0: cut at x = cut, 1: at y = cut
        double cut;
        double nameY;         // -1: the name's top where the line meets the cut end
    };
    const Case cases[] = {
        {"west, at the down chamber", false, -20, 0, 5000 - wall, 14000, 0, 1000, -1},
        {"south, at the down chamber", false, 0, -20, 5000, 14000 + wall, 1, 15000, 15000},
        {"north, at the up chamber", true, 0, 20, 5000, 2000 - wall, 1, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Plan p;
        const auto chamber = c.atUp ? Chamber("MH02", 287654, 1.2, 0, 0.1) : Chamber("MH01", 287624, 1.2, 0, 0.1);
        SinglePipeSegment other;
        other.let_pipeID(c.atUp ? "MH02" : "MH01", c.atUp ? "MH05" : "MH04");
        other.pipeSection = Pipe150();
        other.pipeUpOutlet = 99.6;
        other.pipeExtraEast = chamber.pipeRotatedEast + c.east;
        other.pipeExtraNorth = chamber.pipeRotatedNorth + c.north;
        std::vector<std::pair<std::string, double>> others;
        DrawExtraInletPipe(p.canvas, &other, *other.pipeSection, &chamber, others, c.atUp, false, 30, 400, 400,
                           PageDrawState{true, 1, 1}, p.state);
        const auto polys = p.polygons();
        ASSERT_EQ(polys.size(), 1u);
        const auto& w = polys[0]->world;  // B, B2, A2, A
        ASSERT_EQ(w.size(), 4u);
        EXPECT_EQ(polys[0]->pen.width, 3);  // on paper
        // The near corners on the wall, the far ones on the box's side.
        EXPECT_NEAR((w[0].x + w[3].x) / 2, c.nearX, 1e-6);
        EXPECT_NEAR((w[0].y + w[3].y) / 2, c.nearY, 1e-6);
        EXPECT_NEAR(std::hypot(w[0].x - w[3].x, w[0].y - w[3].y), 68, 1e-6);
        for (const std::size_t k : {std::size_t{1}, std::size_t{2}})
            EXPECT_NEAR(c.axis == 0 ? w[k].x : w[k].y, c.cut, 1e-6) << k;
        const std::string name = c.atUp ? "MH05" : "MH04";
        const Primitive* label = nullptr;
        for (const auto& q : p.canvas.primitives())
            if (q.kind == Primitive::Text && q.text == name) label = &q;
        ASSERT_NE(label, nullptr);
        const double th = std::abs(p.canvas.TextHeight(name));
        if (c.nameY == 15000) {
            EXPECT_NEAR(label->world[0].y, 15000 - th, 1e-6);
        }
        if (c.nameY == 1000) {
            EXPECT_NEAR(label->world[0].y, 1000 + 2 * th, 1e-6);
        }
        if (c.nameY < 0) {
            EXPECT_NEAR(label->world[0].x, 1000, 1e-6);  // kept inside on the left
            EXPECT_NEAR(label->world[0].y, 14000 - th / 2, 1e-6);
        }
        EXPECT_EQ(p.canvas.DrawWidth(), 1);
    }
}

// The flow arrow into the 1.0 x 0.8 rectangular down chamber, whatever the
// chamber's own turn when the page takes it off again (0.6 on a page turned
// -0.6): the band starts at the chamber's east side 0.4 m (160 units) out,
// and the shaft runs from the centre to that side, its barbs 0.2 either side
// of the way back, a third (0.33) of its length long.
TEST(ExtraInletPipe, TheArrowIntoARectangularChamberEndsAtItsSide) {
    for (const double turn : {0.0, 0.6}) {
        SCOPED_TRACE(turn);
        Plan p;
        p.state.pageRotation = -turn;
        auto down = Chamber("MH01", 287624, 1.0, 0.8, 0.1);
        down.mhRotation = turn;
        SinglePipeSegment other;
        other.let_pipeID("MH01", "MH04");
        other.pipeSection = Pipe150();
        other.pipeDownInlet = 98.95;
        other.pipeExtraEast = 412375 + 20;
        other.pipeExtraNorth = 287624;
        std::vector<std::pair<std::string, double>> others;
        DrawExtraInletPipe(p.canvas, &other, *other.pipeSection, &down, others, false, true, 30, 400, 400,
                           PageDrawState{}, p.state);
        const auto polys = p.polygons();
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_NEAR(polys[0]->world[0].x, 5160, 1e-6);
        EXPECT_NEAR(polys[0]->world[3].x, 5160, 1e-6);
        std::vector<const Primitive*> lines;
        for (const auto& q : p.canvas.primitives())
            if (q.kind == Primitive::Line) lines.push_back(&q);
        ASSERT_EQ(lines.size(), 3u);
        const double back = 0.33 * 160;
        const PointD want[3][2] = {{{5000, 14000}, {5160, 14000}},
                                   {{5160, 14000}, {5160 - back * std::cos(0.2), 14000 - back * std::sin(0.2)}},
                                   {{5160, 14000}, {5160 - back * std::cos(0.2), 14000 + back * std::sin(0.2)}}};
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t e = 0; e < 2; ++e) {
                EXPECT_NEAR(lines[k]->world[e].x, want[k][e].x, 1e-6) << k << "," << e;
                EXPECT_NEAR(lines[k]->world[e].y, want[k][e].y, 1e-6) << k << "," << e;
            }
        EXPECT_EQ(lines[0]->pen.width, 3);  // on the screen; 5 on paper
    }
}

// A gully exactly twice the pipe's outside across (0.34 m for a 0.17 m pipe
// with no wall): the edges are set back to where they meet the wall,
// sqrt(0.17^2 - 0.085^2) = 0.147224 m (58.890 units) out from the centre.
TEST(ExtraInletPipe, AGullyTwiceThePipesWidthSetsTheEdgesBack) {
    Plan p;
    const auto gully = Chamber("G2", 287624, 0.34, 0, 0.05);
    SinglePipeSegment other;
    other.let_pipeID("G2", "MH04");
    other.pipeSection = Pipe150();
    other.pipeSection->pInternalDia = 0.17;
    other.pipeSection->pWallWidth = 0;
    other.pipeDownInlet = 98.95;
    other.pipeExtraEast = 412375 + 20;
    other.pipeExtraNorth = 287624;
    std::vector<std::pair<std::string, double>> others;
    DrawExtraInletPipe(p.canvas, &other, *other.pipeSection, &gully, others, false, false, 30, 400, 400,
                       PageDrawState{}, p.state);
    const auto polys = p.polygons();
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_NEAR(polys[0]->world[0].x, 5058.889727457, 1e-6);
    EXPECT_NEAR(polys[0]->world[3].x, 5058.889727457, 1e-6);
}

// A 300 pipe with 20 mm walls (0.34 outside) at a 0.45 gully (radius
// 0.225, less than the pipe's outside width): no set-back, both edges start
// on the wall point of the pipe's axis, 0.225 m (90 units) east of the
// centre, 0.17 m (68 units) either side of the line.
TEST(ExtraInletPipe, APipeWiderThanTheGullysRadiusStartsOnTheAxisAtTheWall) {
    Plan p;
    auto gully = Chamber("G1", 287624, 0.45, 0, 0.05);
    SinglePipeSegment other;
    other.let_pipeID("G1", "MH04");
    other.pipeSection = Pipe150();
    other.pipeSection->pInternalDia = 0.3;
    other.pipeSection->pWallWidth = 0.02;
    other.pipeDownInlet = 98.95;
    other.pipeExtraEast = 412375 + 20;
    other.pipeExtraNorth = 287624;
    std::vector<std::pair<std::string, double>> others;
    DrawExtraInletPipe(p.canvas, &other, *other.pipeSection, &gully, others, false, false, 30, 400, 400,
                       PageDrawState{}, p.state);
    const auto polys = p.polygons();
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0]->world.size(), 4u);
    EXPECT_NEAR(polys[0]->world[0].x, 5090, 1e-6);
    EXPECT_NEAR(polys[0]->world[0].y, 14068, 1e-6);
    EXPECT_NEAR(polys[0]->world[3].x, 5090, 1e-6);
    EXPECT_NEAR(polys[0]->world[3].y, 13932, 1e-6);
}

// The other pipe at a 1.0 x 0.8 rectangular down chamber (page (5000,
// 14000)), coming from 20 m east: its band, 0.17 m (68 units) wide about the
// line east from the centre, starts at the chamber's east side (0.4 m, 160
// units out) and is cut at the plan box's right edge.
TEST(ExtraInletPipe, BandFromARectangularChambersSide) {
    Plan p;
    const auto down = Chamber("MH01", 287624, 1.0, 0.8, 0.1);
    SinglePipeSegment other;
    other.let_pipeID("MH01", "MH04");
    other.pipeSection = Pipe150();
    other.pipeDownInlet = 98.95;
    other.pipeExtraEast = 412375 + 20;
    other.pipeExtraNorth = 287624;
    std::vector<std::pair<std::string, double>> others;
    DrawExtraInletPipe(p.canvas, &other, *other.pipeSection, &down, others, false, false, 30, 400, 400,
                       PageDrawState{}, p.state);
    const auto polys = p.polygons();
    ASSERT_EQ(polys.size(), 1u);
    const PointD want[] = {{5160, 14034}, {9000, 14034}, {9000, 13966}, {5160, 13966}};
    ASSERT_EQ(polys[0]->world.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(polys[0]->world[i].x, want[i].x, 1e-6) << i;
        EXPECT_NEAR(polys[0]->world[i].y, want[i].y, 1e-6) << i;
    }
}

TEST(ExtraInletPipe, NameAndInvertOfTheFarNode) {
    struct Case {
        const char* down;
        const char* up;
        bool atUp;
        double inlet, outlet;
        const char* name;
        double invert;
    };
    const Case cases[] = {{"MH02", "MH04", true, 99.45, 99.8, "MH04", 99.45},
                          {"MH01", "MH05", false, -999, 99.1, "MH05", 99.1},
                          {"MH07", "MH01", false, -999, -999, "MH07", -999},
                          // The chamber's own name in another letter case is still this chamber.
                          {"MH01", "MH04", false, 99.45, 99.8, "MH04", 99.45}};
    for (const Case& c : cases) {
        SinglePipeSegment s;
        s.let_pipeID(c.down, c.up);
        s.pipeDownInlet = c.inlet;
        s.pipeUpOutlet = c.outlet;
        ManholeDetails chamber;
        chamber.chamberName = &c == &cases[3] ? "mh01" : "MH01";
        const auto e = OtherPipeEntry(s, chamber, c.atUp);
        EXPECT_EQ(e.first, c.name);
        EXPECT_DOUBLE_EQ(e.second, c.invert);
    }
}

// A further pipe whose far node stands on the chamber itself has no far end
// for its name: the name goes 0.33 of the sum of the plan box's left and
// right edges (0.33 x (1000 + 9000) = 3300 page units) from the chamber's
// centre on the pipe's bearing, centred there. Between two points that
// coincide the bearing is pi / 2, across the page to the right.
TEST(ExtraInletPipe, ANameWithoutAFarEndStandsAThirdOfTheBoxsEdgesAway) {
    Plan p;
    auto up = Chamber("MH02", 287654, 1.2, 0, 0.1);
    SinglePipeSegment other;
    other.let_pipeID("MH02", "MH05");
    other.pipeSection = Pipe150();
    other.pipeDownInlet = 99.5;
    other.pipeExtraEast = up.pipeRotatedEast;
    other.pipeExtraNorth = up.pipeRotatedNorth;
    std::vector<std::pair<std::string, double>> others;
    DrawExtraInletPipe(p.canvas, &other, *other.pipeSection, &up, others, true, false, 30, 400, 400,
                       PageDrawState{}, p.state);
    const Primitive* name = nullptr;
    for (const auto& q : p.canvas.primitives())
        if (q.kind == Primitive::Text && q.text == "MH05") name = &q;
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->world[0].x, 5000 + 3300 - p.canvas.TextWidth("MH05") / 2, 1e-6);
    EXPECT_NEAR(name->world[0].y, 2000 - std::abs(p.canvas.TextHeight("MH05")) / 2, 1e-6);
}

TEST(JunctionPipe, ChamberInsideTheBoxOrAnArrowAtItsEdge) {
    for (const bool inside : {true, false}) {
        Plan p;
        const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1);
        SingleJunctionSegment j;
        j.pipeSection = Pipe150();
        j.topNode = std::make_shared<ManholeDetails>(Chamber("MH04", 0, 1.2, 0, 0.1));
        j.virtualNode = std::make_shared<JunctionDetails>();
        j.virtualNode->juncNodeUpId = "MH04";
        j.virtualNode->rotVX = 412375;
        j.virtualNode->rotVY = 287644;  // 10 m down the pipe
        j.virtualNode->rotUpX = 412375 + (inside ? 5 : 50);
        j.virtualNode->rotUpY = 287644;
        DrawJunctionPipe(p.canvas, j.virtualNode.get(), j, 400, 400, up, PageDrawState{}, p.state);
        std::size_t ellipses = 0, texts = 0, lines = 0;
        for (const auto& q : p.canvas.primitives()) {
            ellipses += q.kind == Primitive::Ellipse;
            texts += q.kind == Primitive::Text && q.text == "MH04";
            lines += q.kind == Primitive::Line;
        }
        EXPECT_EQ(texts, 1u);
        if (inside) {
            EXPECT_GE(ellipses, 3u);  // the chamber's rings
            EXPECT_EQ(lines, 0u);
        } else {
            EXPECT_EQ(ellipses, 0u);
            EXPECT_EQ(lines, 3u + 16u + 16u);  // the head and its two fans
        }
    }
}

// The junction's top node 10 m down the pipe (page (5000, 6000)) and 5 m
// or 50 m east of it: inside the box, its name under the chamber drawn
// there, right-aligned at the chamber's east side; outside, the band cut at
// the box's right edge (x 9000), the name half a chamber length below it.
TEST(JunctionPipe, TheNameBesideTheChamberOrTheBoxEdge) {
    struct Case {
        double east;
        bool printer;
        double nameRight, nameY;  // the name's "MH04  " right end and top
        int penWidth;             // of the band and the arrow
    };
    const Case cases[] = {
        {5, false, 7000 + 240, 6000 + 480, 1},  // 1.2 m chamber: 240 units its half, 480 its length
        {50, false, 9000, 6000 + 240, 1},
        {50, true, 9000, 6000 + 240, 3},
    };
    for (const Case& k : cases) {
        Plan p;
        const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1);
        SingleJunctionSegment j;
        j.pipeSection = Pipe150();
        j.topNode = std::make_shared<ManholeDetails>(Chamber("MH04", 0, 1.2, 0, 0.1));
        j.virtualNode = std::make_shared<JunctionDetails>();
        j.virtualNode->juncNodeUpId = "MH04";
        j.virtualNode->rotVX = 412375;
        j.virtualNode->rotVY = 287644;
        j.virtualNode->rotUpX = 412375 + k.east;
        j.virtualNode->rotUpY = 287644;
        const PageDrawState state{k.printer, 1, 1};
        DrawJunctionPipe(p.canvas, j.virtualNode.get(), j, 400, 400, up, state, p.state);
        const Primitive* name = nullptr;
        for (const auto& q : p.canvas.primitives())
            if (q.kind == Primitive::Text && q.text == "MH04") name = &q;
        ASSERT_NE(name, nullptr) << k.east;
        EXPECT_NEAR(name->world[0].x, k.nameRight - p.canvas.TextWidth("MH04  "), 1e-6) << k.east;
        EXPECT_NEAR(name->world[0].y, k.nameY, 1e-6) << k.east;
        if (k.east == 5) continue;
        // The band from the box's edge back to the junction's point, the pipe's
        // bore (0.15 m, 30 units either side) wide.
        const auto polys = p.polygons();
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(polys[0]->pen.width, k.penWidth) << k.printer;
        const PointD band[] = {{9000, 6030}, {5000, 6030}, {5000, 5970}, {9000, 5970}};
        ASSERT_EQ(polys[0]->world.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(polys[0]->world[i].x, band[i].x, 1e-6) << i;
            EXPECT_NEAR(polys[0]->world[i].y, band[i].y, 1e-6) << i;
        }
        // The arrow head: its tip on the edge, its back 0.95 of the way from
        // the junction's point (x 8800), twice the bore (120 units) either side.
        std::vector<std::array<double, 4>> head;
        for (const auto& q : p.canvas.primitives())
            if (q.kind == Primitive::Line && head.size() < 3)
                head.push_back({q.world[0].x, q.world[0].y, q.world[1].x, q.world[1].y});
        const std::array<double, 4> wantHead[] = {
            {9000, 6000, 8800, 5880}, {9000, 6000, 8800, 6120}, {8800, 5880, 8800, 6120}};
        ASSERT_EQ(head.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t m = 0; m < 4; ++m) EXPECT_NEAR(head[i][m], wantHead[i][m], 1e-6) << i << " " << m;
        for (const auto& q : p.canvas.primitives())
            if (q.kind == Primitive::Line && q.pen.colour == 0) { EXPECT_EQ(q.pen.width, k.penWidth) << k.printer; }
        EXPECT_EQ(p.canvas.DrawWidth(), 1);
    }
    // 50 m west: the band cut at the box's left edge (x 1000), the name
    // starting there, a chamber length (480 units) below the pipe's line.
    Plan west;
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1);
    SingleJunctionSegment j;
    j.pipeSection = Pipe150();
    j.topNode = std::make_shared<ManholeDetails>(Chamber("MH04", 0, 1.2, 0, 0.1));
    j.virtualNode = std::make_shared<JunctionDetails>();
    j.virtualNode->juncNodeUpId = "MH04";
    j.virtualNode->rotVX = 412375;
    j.virtualNode->rotVY = 287644;
    j.virtualNode->rotUpX = 412375 - 50;
    j.virtualNode->rotUpY = 287644;
    DrawJunctionPipe(west.canvas, j.virtualNode.get(), j, 400, 400, up, PageDrawState{}, west.state);
    const Primitive* name = nullptr;
    for (const auto& q : west.canvas.primitives())
        if (q.kind == Primitive::Text && q.text == "MH04") name = &q;
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->world[0].x, 1000, 1e-6);
    EXPECT_NEAR(name->world[0].y, 6000 + 480, 1e-6);
}

// A curved pipe from a circular down chamber (page (5000, 14000)) to a
// 1.0 x 0.8 rectangular up chamber (page (5000, 2000)), to the inner walls:
// the down end where the outer edge meets the circle, as for two circles;
// the up end on the rectangle's inner face, square or turned 30 degrees.
TEST(CurvedPipe, AxisCutAtARectangularChambersInnerFace) {
    // Turned 30, 150 and -110 degrees too: the first samples in from the
    // centre lie inside the turned face, the cut is where the axis leaves it.
    // A chamber turned 0.6 on a page turned -0.6 stands square.
    struct Turn {
        double chamber, page;
    };
    for (const Turn& t : {Turn{0, 0}, Turn{0.5235987755982988, 0}, Turn{2.617993877991494, 0},
                          Turn{-1.9198621771937625, 0}, Turn{0.6, -0.6}}) {
        const double rotation = t.chamber + t.page;
        Plan p;
        p.state.arcRadius = 60;
        p.state.lengthRule = 2;
        p.state.pageRotation = t.page;
        auto up = Chamber("MH02", 287654, 1.0, 0.8, 0.1);
        up.mhRotation = t.chamber;
        const auto down = Chamber("MH01", 287624, 1.2, 0, 0.1);
        const auto axis = CurvedPipeAxis(p.pipe, up, down, 400, 400, p.state);
        ASSERT_GT(axis.size(), 10u);
        const double cut = std::sqrt(240.0 * 240.0 - 68.0 * 68.0 / 4);
        EXPECT_NEAR(std::hypot(axis.front().x - 5000, axis.front().y - 14000), cut, 1e-6) << rotation;
        // Back into the chamber's own frame (metres, north up, not turned):
        // on the face, one of |x| / 0.4 and |y| / 0.5 is 1 and the other no more.
        const double dx = (axis.back().x - 5000) / 400, dy = -(axis.back().y - 2000) / 400;
        const double c = std::cos(rotation), s = std::sin(rotation);
        const double x = dx * c - dy * s, y = dx * s + dy * c;
        EXPECT_NEAR(std::max(std::abs(x) / 0.4, std::abs(y) / 0.5), 1, 1e-9) << rotation;
        if (rotation == 0) { EXPECT_NEAR(axis.back().y, 2000 + 200, 1e-6) << t.chamber; }
    }
}

// Pipes a metre and 0.75 m long between two 0.45 m gullies (inner radius 90
// units, the outer edge 34 off the axis): cut sqrt(90^2 - 34^2) = 83.33
// units in from each centre although they have only a few points along them.
TEST(CurvedPipe, ShortPipesAreCutAtBothChambers) {
    for (const double chord : {400.0, 300.0}) {
        Plan p;
        p.state.arcRadius = 60;
        p.state.lengthRule = 2;
        p.state.box.lowerEndY = 2000 + chord;
        const auto up = Chamber("MH02", 287654, 0.45, 0, 0.05), down = Chamber("MH01", 287653, 0.45, 0, 0.05);
        const auto axis = CurvedPipeAxis(p.pipe, up, down, 400, 400, p.state);
        ASSERT_GE(axis.size(), 2u);
        const double cut = std::sqrt(90.0 * 90.0 - 34.0 * 34.0);
        EXPECT_NEAR(std::hypot(axis.front().x - 5000, axis.front().y - 2000 - chord), cut, 1e-6) << chord;
        EXPECT_NEAR(std::hypot(axis.back().x - 5000, axis.back().y - 2000), cut, 1e-6) << chord;
        // The arc (radius 60 m = 24000 units) has a sample 200 units along it
        // from the down end; the up end is cut on the chord towards that
        // sample, the last before it.
        const double R = 24000, h = chord / 2, rise = std::sqrt(R * R - h * h);
        const double cx = 5000 - rise, at = std::atan2(h, rise) - 200 / R;  // centre (cx, 2000 + h)
        const PointD sample{cx + R * std::cos(at), 2000 + h + R * std::sin(at)};
        const double side = cut * (sample.x - 5000) / std::hypot(sample.x - 5000, sample.y - 2000);
        EXPECT_NEAR(std::abs(axis.back().x - 5000), std::abs(side), 1e-6) << chord;
    }
}

// Make-up pieces on a curved pipe are drawn over its half-metre samples: a
// 1.0 m stub over two samples at the down end and three at the up end, the
// 1.5 m rocker next to it over three and four, from the stub's last sample.
// Each strip has its samples twice (there and back).
TEST(CurvedPipe, MakeUpPiecesOverTheSamples) {
    Plan p;
    p.state.arcRadius = 60;
    const std::array<std::vector<std::string>, 2> makeUp{
        std::vector<std::string>{"", "Stub", "Rocker", "2.5", "Rocker", "Stub", "Make Up"},
        std::vector<std::string>{"", "1.0", "1.5", "2", "1.5", "1.0", "1"}};
    p.state.makeUp = &makeUp;
    p.state.showComponents = true;
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    DrawPipePlan(p.canvas, &p.pipe, up, down, 400, 400, PageDrawState{}, p.state);
    const auto polys = p.polygons();
    ASSERT_EQ(polys.size(), 6u);
    const std::size_t n = polys[0]->world.size() / 2;  // the band's samples
    const std::size_t want[] = {2 * 2, 2 * 3, 2 * 3, 2 * 4};
    const Colour colours[] = {0x808080, 0xC8C8C8, 0x808080, 0xC8C8C8};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(polys[2 + i]->world.size(), want[i]) << i;
        EXPECT_EQ(polys[2 + i]->brush.colour, colours[i]) << i;
    }
    // The down stub starts on the band's first outer point, the up one on its last.
    const auto& band = polys[0]->world;
    EXPECT_EQ(polys[2]->world.front(), band[0]);
    EXPECT_EQ(polys[4]->world.front(), band[n - 1]);
    // The pen is handed back black and solid, the fill transparent.
    EXPECT_EQ(p.canvas.ForeColor(), 0);
    EXPECT_EQ(p.canvas.DrawStyle(), 0);
    EXPECT_EQ(p.canvas.FillStyle(), 1);
    // A make-up of standard pipe lengths and the Make Up only has no piece
    // to shade: the band and its bore alone.
    const std::array<std::vector<std::string>, 2> unnamed{std::vector<std::string>{"", "2.5", "2.5", "Make Up"},
                                                          std::vector<std::string>{"", "2", "1", "0.3"}};
    Plan plain;
    plain.state.arcRadius = 60;
    plain.state.makeUp = &unnamed;
    plain.state.showComponents = true;
    DrawPipePlan(plain.canvas, &plain.pipe, up, down, 400, 400, PageDrawState{}, plain.state);
    EXPECT_EQ(plain.polygons().size(), 2u);
    // A metre-long pipe between 0.45 m gullies has three samples: the pieces
    // stop at the last one. The down stub over two, its rocker over the
    // other two; the up stub over all three, its rocker over the first alone.
    Plan shortPipe;
    shortPipe.state.arcRadius = 60;
    shortPipe.state.box.lowerEndY = 2400;
    shortPipe.state.makeUp = &makeUp;
    shortPipe.state.showComponents = true;
    const auto gullyUp = Chamber("MH02", 287654, 0.45, 0, 0.05), gullyDown = Chamber("MH01", 287653, 0.45, 0, 0.05);
    DrawPipePlan(shortPipe.canvas, &shortPipe.pipe, gullyUp, gullyDown, 400, 400, PageDrawState{}, shortPipe.state);
    const auto few = shortPipe.polygons();
    ASSERT_EQ(few.size(), 6u);
    ASSERT_EQ(few[0]->world.size(), 2u * 3u);
    const std::size_t fewWant[] = {2 * 2, 2 * 2, 2 * 3, 2 * 1};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(few[2 + i]->world.size(), fewWant[i]) << i;
}

// A stub's samples on a curved pipe: its length over the half-metre step,
// rounded half to even, at the down end; one more at the up end; 2 when the
// length is no more than one step. 0.5 m is one step: 2 and 2; 0.6 m 1.2:
// 1 and 2; 1.25 m 2.5: 2 and 3; 1.75 m 3.5: 4 and 5. Each strip has its
// samples twice.
TEST(CurvedPipe, StubSamplesRoundHalfToEven) {
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    struct Case {
        const char* stub;
        std::size_t downSamples, upSamples;
    };
    for (const Case& c : {Case{"0.5", 2, 2}, Case{"0.6", 1, 2}, Case{"1.25", 2, 3}, Case{"1.75", 4, 5}}) {
        const std::array<std::vector<std::string>, 2> makeUp{
            std::vector<std::string>{"", "Stub", "2.5", "Stub", "Make Up"},
            std::vector<std::string>{"", c.stub, "2", c.stub, "1"}};
        Plan p;
        p.state.arcRadius = 60;
        p.state.makeUp = &makeUp;
        p.state.showComponents = true;
        DrawPipePlan(p.canvas, &p.pipe, up, down, 400, 400, PageDrawState{}, p.state);
        const auto polys = p.polygons();
        ASSERT_EQ(polys.size(), 6u) << c.stub;
        EXPECT_EQ(polys[2]->world.size(), 2 * c.downSamples) << c.stub;
        EXPECT_EQ(polys[4]->world.size(), 2 * c.upSamples) << c.stub;
    }
}

// Make-up pieces of a curved pipe with stubs of no length (0 at the down
// end, empty at the up end): each stub still spans two samples, on the
// pipe's outer edges (34 units off the axis); each 1.5 m rocker (three half
// metres) spans three samples at the down end and four at the up end from
// the stub's last, on the bore's edges (30 units off). Every outline solid,
// and the pen handed back black, with or without the pieces.
TEST(CurvedPipe, StubsOfNoLengthSpanOneStepAndRockersLieOnTheBore) {
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    Plan bare;
    bare.state.arcRadius = 60;
    DrawPipePlan(bare.canvas, &bare.pipe, up, down, 400, 400, PageDrawState{}, bare.state);
    EXPECT_EQ(bare.canvas.ForeColor(), 0);

    Plan p;
    p.state.arcRadius = 60;
    const std::array<std::vector<std::string>, 2> makeUp{
        std::vector<std::string>{"", "Stub", "Rocker", "2.5", "Rocker", "Stub", "Make Up"},
        std::vector<std::string>{"", "0", "1.5", "2", "1.5", "", "1"}};
    p.state.makeUp = &makeUp;
    p.state.showComponents = true;
    p.canvas.setDrawStyle(2);  // a dashed pen left by an earlier drawing
    DrawPipePlan(p.canvas, &p.pipe, up, down, 400, 400, PageDrawState{}, p.state);
    const auto axis = CurvedPipeAxis(p.pipe, up, down, 400, 400, p.state);
    const std::size_t n = axis.size();
    ASSERT_GT(n, 10u);
    const auto polys = p.polygons();
    ASSERT_EQ(polys.size(), 6u);
    // Each piece: its columns there (first row) and back (second row), and how far off the axis.
    struct Piece {
        std::vector<std::size_t> columns;
        double off;
    };
    const Piece pieces[] = {{{0, 1, 1, 0}, 34},
                            {{1, 2, 3, 3, 2, 1}, 30},
                            {{n - 1, n - 2, n - 2, n - 1}, 34},
                            {{n - 2, n - 3, n - 4, n - 5, n - 5, n - 4, n - 3, n - 2}, 30}};
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& w = polys[2 + k]->world;
        ASSERT_EQ(w.size(), pieces[k].columns.size()) << k;
        for (std::size_t v = 0; v < w.size(); ++v) {
            const PointD& a = axis[pieces[k].columns[v]];
            EXPECT_NEAR(std::hypot(w[v].x - a.x, w[v].y - a.y), pieces[k].off, 1e-6) << k << " vertex " << v;
        }
        EXPECT_EQ(polys[2 + k]->pen.style, 0) << k;
    }
    EXPECT_EQ(p.canvas.ForeColor(), 0);
}

// A stub or rocker longer than the whole curved pipe, up to a value far
// beyond any pipe (1e300 m, a damaged make-up row), covers the arc's n
// samples and no more. A stub over all n leaves its rocker the last sample
// alone (the down end) or the first (the up end); a 1.0 m stub spans two
// samples at the down end and three at the up end, and a rocker over the
// rest runs from the stub's last sample to the pipe's far end: n - 1 samples
// at the down end, n - 2 at the up end. Each strip has its samples twice.
TEST(CurvedPipe, PiecesLongerThanTheArcCoverItsSamplesAndNoMore) {
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    Plan bare;
    bare.state.arcRadius = 60;
    const std::size_t n = CurvedPipeAxis(bare.pipe, up, down, 400, 400, bare.state).size();
    ASSERT_GT(n, 10u);
    struct Case {
        const char *stub, *rocker;
        std::size_t downStub, downRocker, upStub, upRocker;  // samples
    };
    const Case cases[] = {
        {"1e300", "1.5", n, 1, n, 1},
        {"40", "1.5", n, 1, n, 1},
        {"1.0", "1e300", 2, n - 1, 3, n - 2},
        {"1E+300", "1e300", n, 1, n, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stub) + " " + c.rocker);
        const std::array<std::vector<std::string>, 2> makeUp{
            std::vector<std::string>{"", "Stub", "Rocker", "2.5", "Rocker", "Stub", "Make Up"},
            std::vector<std::string>{"", c.stub, c.rocker, "2", c.rocker, c.stub, "1"}};
        Plan p;
        p.state.arcRadius = 60;
        p.state.makeUp = &makeUp;
        p.state.showComponents = true;
        DrawPipePlan(p.canvas, &p.pipe, up, down, 400, 400, PageDrawState{}, p.state);
        const auto polys = p.polygons();
        ASSERT_EQ(polys.size(), 6u);
        ASSERT_EQ(polys[0]->world.size(), 2 * n);
        const std::size_t want[] = {c.downStub, c.downRocker, c.upStub, c.upRocker};
        for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(polys[2 + k]->world.size(), 2 * want[k]) << k;
        // The stubs start on the band's own ends, the rockers lie on the bore.
        EXPECT_EQ(polys[2]->world.front(), polys[0]->world[0]);
        EXPECT_EQ(polys[4]->world.front(), polys[0]->world[n - 1]);
        EXPECT_EQ(polys[3]->world.back(), polys[1]->world[2 * n - 1 - (c.downStub - 1)]);
    }
}

// A make-up with a single named item on a curved pipe shades it at both
// ends: at the down end the 1.0 m stub over two half-metre samples with the
// 2 m item after it over four; at the up end the stub over three with the
// item before it, which there is none of (no length), over two.
TEST(CurvedPipe, ASingleNamedItemIsShadedAtBothEnds) {
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    const std::array<std::vector<std::string>, 2> makeUp{std::vector<std::string>{"", "Stub", "2.5", "Make Up"},
                                                         std::vector<std::string>{"", "1.0", "2", "1"}};
    Plan p;
    p.state.arcRadius = 60;
    p.state.makeUp = &makeUp;
    p.state.showComponents = true;
    DrawPipePlan(p.canvas, &p.pipe, up, down, 400, 400, PageDrawState{}, p.state);
    const auto polys = p.polygons();
    ASSERT_EQ(polys.size(), 6u);
    const std::size_t want[] = {2 * 2, 2 * 4, 2 * 3, 2 * 2};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(polys[2 + k]->world.size(), want[k]) << k;
}

// A pen left dashed by an earlier drawing: the straight pipe's bore and its
// make-up pieces are still outlined solid.
TEST(DrawPipePlan, TheBoreAndPiecesAreOutlinedSolidAfterADashedPen) {
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1), down = Chamber("MH01", 287624, 1.2, 0, 0.1);
    const std::array<std::vector<std::string>, 2> makeUp{
        std::vector<std::string>{"", "Stub", "Rocker", "2.5", "Rocker", "Stub", "Make Up"},
        std::vector<std::string>{"", "0.6", "1.2", "2", "1.2", "0.6", "1"}};
    Plan p;
    p.state.makeUp = &makeUp;
    p.state.showComponents = true;
    p.canvas.setDrawStyle(2);
    DrawPipePlan(p.canvas, &p.pipe, up, down, 400, 400, PageDrawState{}, p.state);
    const auto polys = p.polygons();
    ASSERT_EQ(polys.size(), 6u);
    for (std::size_t k = 1; k < 6; ++k) EXPECT_EQ(polys[k]->pen.style, 0) << k;
    EXPECT_EQ(p.canvas.DrawStyle(), 0);
}

// A curved pipe into a 0.45 m long, 0.3 m wide rectangular gully (its inner
// face 0.225 m = 90 units from the centre, page (5000, 2000)) from a point
// without a chamber (no ID: no cut there). 0.4 m (160 units) long, the pipe
// is only its two end points, and still ends on the face, at y 2090.
// 30 m long, the sample nearest the gully lies beyond the face (farther
// from the centre than the gully's corners, 0.2704 m): it is kept, and the
// end that follows it is on the face, whether the gully stands square or
// turned 30 degrees. The samples are those of the same pipe between two
// points without chambers.
TEST(CurvedPipe, AnEndInASmallRectangularGullyIsOnItsFace) {
    auto gully = Chamber("G1", 287654, 0.45, 0.3, 0.05);
    auto start = Chamber("", 287653.6, 1.2, 0, 0.1);
    start.ID.clear();
    {
        Plan p;
        p.state.arcRadius = 60;
        p.state.box.lowerEndY = 2160;
        const auto axis = CurvedPipeAxis(p.pipe, gully, start, 400, 400, p.state);
        ASSERT_EQ(axis.size(), 2u);
        EXPECT_NEAR(axis.front().x, 5000, 1e-6);
        EXPECT_NEAR(axis.front().y, 2160, 1e-6);
        EXPECT_NEAR(axis.back().x, 5000, 1e-6);
        EXPECT_NEAR(axis.back().y, 2090, 1e-6);
    }
    start.pipeRotatedNorth = 287624;
    for (const double turn : {0.0, 0.5235987755982988}) {
        SCOPED_TRACE(turn);
        gully.mhRotation = turn;
        Plan p;
        p.state.arcRadius = 60;
        auto point = gully;
        point.ID.clear();
        point.mhWidth = 0;
        const auto whole = CurvedPipeAxis(p.pipe, point, start, 400, 400, p.state);
        const std::size_t n = whole.size();
        ASSERT_GT(n, 10u);
        ASSERT_GT(std::hypot(whole[n - 2].x - 5000, whole[n - 2].y - 2000), 0.2704 * 400);
        const auto axis = CurvedPipeAxis(p.pipe, gully, start, 400, 400, p.state);
        ASSERT_EQ(axis.size(), n);
        EXPECT_EQ(axis[n - 2], whole[n - 2]);
        EXPECT_EQ(axis.front(), whole.front());
        // In the gully's own frame (metres, north up, not turned): on the face.
        const double dx = (axis.back().x - 5000) / 400, dy = -(axis.back().y - 2000) / 400;
        const double c = std::cos(turn), s = std::sin(turn);
        const double x = dx * c - dy * s, y = dx * s + dy * c;
        EXPECT_NEAR(std::max(std::abs(x) / 0.15, std::abs(y) / 0.225), 1, 1e-9);
    }
}

// The other pipe's band and the flow arrow: on the preview the band one
// pixel wide and the arrow three, on paper three and five; the surface is
// left one pixel wide.
TEST(ExtraInletPipe, PenWidthsOnThePreviewAndOnPaper) {
    struct Case {
        bool toPrinter;
        int band, arrow;
    };
    for (const Case& k : {Case{false, 1, 3}, Case{true, 3, 5}}) {
        Plan p;
        const auto down = Chamber("MH01", 287624, 1.2, 0, 0.1);
        SinglePipeSegment other;
        other.let_pipeID("MH01", "MH04");
        other.pipeSection = Pipe150();
        other.pipeDownInlet = 98.95;
        other.pipeExtraEast = 412375 + 20;
        other.pipeExtraNorth = 287624;
        std::vector<std::pair<std::string, double>> others;
        p.canvas.setDrawWidth(7);
        DrawExtraInletPipe(p.canvas, &other, *other.pipeSection, &down, others, false, true, 30, 400, 400,
                           PageDrawState{k.toPrinter, 1, 1}, p.state);
        const auto polys = p.polygons();
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(polys[0]->pen.width, k.band) << k.toPrinter;
        std::size_t lines = 0;
        for (const auto& q : p.canvas.primitives())
            if (q.kind == Primitive::Line) {
                ++lines;
                EXPECT_EQ(q.pen.width, k.arrow) << k.toPrinter;
            }
        EXPECT_EQ(lines, 3u);
        EXPECT_EQ(p.canvas.DrawWidth(), 1);
    }
}

// A junction pipe whose top node lies inside the plan box, 5 m east of the
// junction point 10 m down the pipe (page (7000, 6000) and (5000, 6000)):
// the band from the node to the junction point, the pipe's bore (0.15 m,
// 30 units either side) wide, white and outlined in the node's colour.
// With the node outside the box, 20 m straight up the page from the
// junction point, the band is cut at the box's top edge (y 1000), where a
// white box covers the band's end from half a chamber length (240 units)
// left and above to a chamber length (480) below, and the name stands at
// the edge's point, right-aligned on it, half a chamber length below.
TEST(JunctionPipe, TheBandToANodeInsideAndTheEndAtTheTopEdge) {
    const auto up = Chamber("MH02", 287654, 1.2, 0, 0.1);
    const auto junction = [](double east, double north) {
        SingleJunctionSegment j;
        j.pipeSection = Pipe150();
        j.topNode = std::make_shared<ManholeDetails>(Chamber("MH04", 0, 1.2, 0, 0.1));
        j.virtualNode = std::make_shared<JunctionDetails>();
        j.virtualNode->juncNodeUpId = "MH04";
        j.virtualNode->rotVX = 412375;
        j.virtualNode->rotVY = 287644;
        j.virtualNode->rotUpX = 412375 + east;
        j.virtualNode->rotUpY = 287644 + north;
        return j;
    };
    {
        Plan p;
        const SingleJunctionSegment j = junction(5, 0);
        DrawJunctionPipe(p.canvas, j.virtualNode.get(), j, 400, 400, up, PageDrawState{}, p.state);
        const auto polys = p.polygons();
        ASSERT_EQ(polys.size(), 1u);
        const PointD band[] = {{7000, 6030}, {5000, 6030}, {5000, 5970}, {7000, 5970}};
        ASSERT_EQ(polys[0]->world.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(polys[0]->world[i].x, band[i].x, 1e-6) << i;
            EXPECT_NEAR(polys[0]->world[i].y, band[i].y, 1e-6) << i;
        }
        EXPECT_EQ(polys[0]->brush.colour, 0xFFFFFF);
        EXPECT_EQ(polys[0]->pen.colour, 0x404040);
    }
    Plan p;
    const SingleJunctionSegment j = junction(0, 20);
    DrawJunctionPipe(p.canvas, j.virtualNode.get(), j, 400, 400, up, PageDrawState{}, p.state);
    const Primitive* cover = nullptr;
    const Primitive* name = nullptr;
    for (const auto& q : p.canvas.primitives()) {
        if (q.kind == Primitive::Rectangle && !cover) cover = &q;
        if (q.kind == Primitive::Text && q.text == "MH04") name = &q;
    }
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->brush.colour, 0xFFFFFF);
    const PointD corners[] = {{5000 - 240, 1000 + 480}, {5000 + 240, 1000 - 240}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(cover->world[i].x, corners[i].x, 1e-6) << i;
        EXPECT_NEAR(cover->world[i].y, corners[i].y, 1e-6) << i;
    }
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->world[0].x, 5000 - p.canvas.TextWidth("MH04  "), 1e-6);
    EXPECT_NEAR(name->world[0].y, 1000 + 240, 1e-6);
}

}  // namespace
}  // namespace fluvanta::reports
