// The symbols of a node: chamber outline or dot, cover, label and the
// selected-node marker.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/geometry/PlaneGeometry.h"
#include "plan/PlanTestSupport.h"
#include "plan/drawing/NodeDrawing.h"
#include "plan/drawing/PlanView.h"

namespace fluvanta::test {
namespace {

class NodeDrawingTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        ShowWindow(plan, -5, -4, 10);  // 100 pixels a unit
    }
};

TEST_F(NodeDrawingTest, RoundChamberOfItsLengthAndWall) {
    DrawNode(plan, 0, 0, "MH1200", false, 0, 0, 0, 0);
    ASSERT_EQ(plan.primitives().size(), 1u);
    const Primitive& c = plan.primitives()[0];
    EXPECT_EQ(c.kind, Primitive::Ellipse);
    EXPECT_NEAR(c.world[1].x, 0.65, 1e-12);
    EXPECT_EQ(c.pen.colour, 0x008000);  // the definition's colour
    EXPECT_EQ(c.pen.width, 10);         // the 0.1 wall, 10 pixels
    EXPECT_EQ(c.drawMode, vbCopyPen);
}

TEST_F(NodeDrawingTest, RectangularChamberTurnsWithTheNode) {
    DrawNode(plan, 0, 0, "BOX", true, 0, 0, 0, 0);
    ASSERT_EQ(plan.primitives().size(), 4u);
    const Primitive& top = plan.primitives()[0];
    EXPECT_NEAR(top.world[0].x, -0.65, 1e-12);
    EXPECT_NEAR(top.world[0].y, 0.5, 1e-12);
    EXPECT_NEAR(top.world[1].x, 0.65, 1e-12);
    EXPECT_EQ(top.drawMode, vbNotXorPen);
    plan.clearRecord();
    DrawNode(plan, 0, 0, "BOX", false, 0, 0, 0, HALF_PI);
    // Turned clockwise a quarter: the first corner (-0.65, 0.5) goes to (0.5, 0.65).
    EXPECT_NEAR(plan.primitives()[0].world[0].x, 0.5, 1e-9);
    EXPECT_NEAR(plan.primitives()[0].world[0].y, 0.65, 1e-9);
}

// The outline's four sides run corner to corner in order from the top
// left, (-0.65, 0.5) (0.65, 0.5) (0.65, -0.5) (-0.65, -0.5) for the box 1.3
// by 1.0 over its wall; turned clockwise about the node by its rotation,
// then about the view's centre by the view's turn.
TEST_F(NodeDrawingTest, RectangularChamberSidesRunCornerToCorner) {
    struct Case {
        double rotation, viewAngle, centreX;
        PointD corners[4];
    };
    const Case cases[] = {
        {0, 0, 0, {{-0.65, 0.5}, {0.65, 0.5}, {0.65, -0.5}, {-0.65, -0.5}}},
        {HALF_PI, 0, 0, {{0.5, 0.65}, {0.5, -0.65}, {-0.5, -0.65}, {-0.5, 0.65}}},
        {1.0, 0, 0, {{0.069539, 0.817107}, {0.771932, -0.276805}, {-0.069539, -0.817107}, {-0.771932, 0.276805}}},
        {0, HALF_PI, 1, {{1.5, 1.65}, {1.5, 0.35}, {0.5, 0.35}, {0.5, 1.65}}},
    };
    for (const Case& c : cases) {
        plan.clearRecord();
        DrawNode(plan, 0, 0, "BOX", false, c.viewAngle, c.centreX, 0, c.rotation);
        ASSERT_EQ(plan.primitives().size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const Primitive& side = plan.primitives()[std::size_t(i)];
            EXPECT_EQ(side.kind, Primitive::Line);
            EXPECT_NEAR(side.world[0].x, c.corners[i].x, 1e-6) << c.rotation << " " << c.viewAngle << " side " << i;
            EXPECT_NEAR(side.world[0].y, c.corners[i].y, 1e-6) << c.rotation << " " << c.viewAngle << " side " << i;
            EXPECT_NEAR(side.world[1].x, c.corners[(i + 1) % 4].x, 1e-6) << c.rotation << " side " << i;
            EXPECT_NEAR(side.world[1].y, c.corners[(i + 1) % 4].y, 1e-6) << c.rotation << " side " << i;
        }
    }
    // A round chamber's centre turns with the view: (1, 0) a quarter
    // clockwise about the origin is (0, -1).
    plan.clearRecord();
    DrawNode(plan, 1, 0, "MH1200", false, HALF_PI, 0, 0, 0);
    ASSERT_EQ(plan.primitives().size(), 1u);
    EXPECT_NEAR(plan.primitives()[0].world[0].x, 0, 1e-9);
    EXPECT_NEAR(plan.primitives()[0].world[0].y, -1, 1e-9);
}

// The chamber's size from its definition, at 128 pixels a unit (so the
// sizes below are whole pixels): a rectangle is width + wall across and
// length + wall along, 1 along when it has no length and 1 across when
// width and wall come to nothing (a corrupt library's wall of minus the
// width); a round one is length + wall across. The
// outline pen is the wall in pixels rounded half to even, 1 below a pixel,
// and solid whatever the picture's own style; under 3 pixels both ways the
// chamber is a dot.
TEST_F(NodeDrawingTest, ChamberSizeAndPenFromItsDefinition) {
    struct Case {
        const char* name;
        double width, length, wall;
        Primitive::Kind kind;
        double across, along;  // plan units; a circle's across is its diameter
        int pen;  // 0: not looked at
    };
    const double px = 1.0 / 128;
    const Case cases[] = {
        {"small box", 0.5, 0.375, 0.0625, Primitive::Line, 0.5625, 0.4375, 8},
        {"box without length", 1.25, 0, 0.125, Primitive::Line, 1.375, 1, 16},
        {"box without size", 0.5, 0.5, -0.5, Primitive::Line, 1, 0, 0},
        {"round", 0, 1.125, 0.125, Primitive::Ellipse, 1.25, 1.25, 16},
        {"wall of 1.5 pixels", 0, 1, 1.5 * px, Primitive::Ellipse, 1 + 1.5 * px, 1 + 1.5 * px, 2},
        {"wall of 2.5 pixels", 0, 1, 2.5 * px, Primitive::Ellipse, 1 + 2.5 * px, 1 + 2.5 * px, 2},
        {"wall under a pixel", 0, 1, 0.5 * px, Primitive::Ellipse, 1 + 0.5 * px, 1 + 0.5 * px, 1},
        {"3 pixels across", 2 * px, px, px, Primitive::Line, 3 * px, 2 * px, 1},
        {"3 pixels along", px, 2 * px, px, Primitive::Line, 2 * px, 3 * px, 1},
        {"2 pixels both ways", px, px, px, Primitive::Pixel, 0, 0, 4},
    };
    ShowWindow(plan, -4, -3, 1000.0 / 128);
    plan.setDrawStyle(2);
    for (const Case& c : cases) {
        ReplaceDefinitionCollections({PlanManhole("CH", c.width, c.length, c.wall, 0x008000)}, {}, {}, {});
        plan.clearRecord();
        DrawNode(plan, 0, 0, "CH", false, 0, 0, 0, 0);
        ASSERT_FALSE(plan.primitives().empty()) << c.name;
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const Primitive& p : plan.primitives()) {
            EXPECT_EQ(p.kind, c.kind) << c.name;
            if (c.pen > 0) {
                EXPECT_EQ(p.pen.width, c.pen) << c.name;
            }
            if (p.kind == Primitive::Pixel) continue;
            EXPECT_EQ(p.pen.style, 0) << c.name;
            if (p.kind == Primitive::Ellipse) {
                minX = -p.world[1].x, maxX = p.world[1].x, minY = -p.world[1].x, maxY = p.world[1].x;
                continue;
            }
            for (const PointD& q : p.world) {
                minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
                minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
            }
        }
        if (c.kind == Primitive::Pixel) continue;
        EXPECT_EQ(plan.primitives().size(), c.kind == Primitive::Line ? 4u : 1u) << c.name;
        EXPECT_NEAR(maxX - minX, c.across, 1e-12) << c.name;
        EXPECT_NEAR(maxY - minY, c.along, 1e-12) << c.name;
    }
    EXPECT_EQ(plan.DrawStyle(), 2);  // put back
}

// Pens in millimetres of the picture: a chamber without a definition is a
// dot of 0.4 mm, a cover drawn with 0.2 mm, at 96, 300 and 600 dots an inch
// (3.78, 11.81 and 23.62 pixels a millimetre).
TEST_F(NodeDrawingTest, DotAndCoverPensAreMillimetresOfThePicture) {
    struct Case {
        double dpi;
        int dot, cover;
    };
    for (const Case c : {Case{96, 2, 1}, Case{300, 5, 2}, Case{600, 9, 5}}) {
        RecordingCanvas picture(DeviceInfo{1000, 800, c.dpi, c.dpi});
        ShowWindow(picture, -5, -4, 10);
        picture.setDrawWidth(7);
        DrawNode(picture, 1, 1, "NOSUCH", false, 0, 0, 0, 0);
        DrawNodeCover(picture, 0, 0, "MH1", "MH1200", 0, 0, 0, 0, 0, "", false);
        ASSERT_EQ(picture.primitives().size(), 2u) << c.dpi;
        EXPECT_EQ(picture.primitives()[0].kind, Primitive::Pixel);
        EXPECT_EQ(picture.primitives()[0].pen.width, c.dot) << c.dpi;
        EXPECT_EQ(picture.primitives()[1].pen.width, c.cover) << c.dpi;
        EXPECT_EQ(picture.DrawWidth(), 7);
    }
}

TEST_F(NodeDrawingTest, UnknownTypesAndSmallChambersAreDots) {
    for (const std::string type : {"default", "NOSUCH", ""}) {
        plan.clearRecord();
        DrawNode(plan, 1, 1, type, false, 0, 0, 0, 0);
        ASSERT_EQ(plan.primitives().size(), 1u) << type;
        EXPECT_EQ(plan.primitives()[0].kind, Primitive::Pixel) << type;
        EXPECT_EQ(plan.primitives()[0].pen.width, 2) << type;  // 0.4 mm at 15 twips a pixel
        EXPECT_EQ(plan.primitives()[0].pen.colour, RGB(128, 0, 0)) << type;
    }
    // Zoomed out until the chamber is under 3 pixels both ways: a dot of
    // 1 mm (3.78 pixels) in the chamber's colour, its 0.1 wall far under a pixel.
    ShowWindow(plan, 0, 0, 1000);
    plan.clearRecord();
    DrawNode(plan, 1, 1, "MH1200", false, 0, 0, 0, 0);
    EXPECT_EQ(plan.primitives()[0].kind, Primitive::Pixel);
    EXPECT_EQ(plan.primitives()[0].pen.width, 4);
    EXPECT_EQ(plan.primitives()[0].pen.colour, 0x008000);
}

TEST_F(NodeDrawingTest, DefaultColourOnADarkRedBackground) {
    plan.setBackColor(RGB(120, 10, 10));
    EXPECT_EQ(DefaultSymbolColour(plan), RGB(127, 255, 255));
    plan.setBackColor(0xFFFFFF);
    EXPECT_EQ(DefaultSymbolColour(plan), RGB(128, 0, 0));
}

TEST_F(NodeDrawingTest, CoverByItsDefinitionOrTheDefaultDiameter) {
    DrawNodeCover(plan, 0, 0, "MH1", "MH1200", 0, 0, 0, 0, 0, "", false);
    ASSERT_EQ(plan.primitives().size(), 1u);
    EXPECT_NEAR(plan.primitives()[0].world[1].x, 0.3, 1e-12);  // gCoverDiameter 0.6
    plan.clearRecord();
    DrawNodeCover(plan, 0, 0, "MH1", "MH1200", 0, 0, 0, 0, 0, "R600", false);
    EXPECT_EQ(plan.primitives().size(), 4u);  // a rectangular cover
    plan.clearRecord();
    DrawNodeCover(plan, 0, 0, "MH1", "default", 0, 0, 0, 0, 0, "R600", false);
    DrawNodeCover(plan, 0, 0, "MH1", "NOSUCH", 0, 0, 0, 0, 0, "R600", false);
    EXPECT_TRUE(plan.primitives().empty());
    // The default round cover (0.6) in a box 0.9 wide by 0.8 long, its angle
    // towards (-0.35, 0.4) on the top wall, 0.1 from the first corner: it
    // fits that wall and both sides, but would overhang the corner, so it
    // starts at the corner: its outer point (-0.45 + 0.3, 0.4) and its centre
    // half its diameter inward, (-0.15, 0.1).
    ReplaceDefinitionCollections({PlanManhole("SMALLBOX", 0.9, 0.8, 0, 0x800000)}, {}, {}, {});
    plan.clearRecord();
    DrawNodeCover(plan, 0, 0, "MH1", "SMALLBOX", 0, 2 * PI - std::atan2(0.35, 0.4), 0, 0, 0, "", false);
    ASSERT_EQ(plan.primitives().size(), 1u);
    EXPECT_EQ(plan.primitives()[0].kind, Primitive::Ellipse);
    EXPECT_NEAR(plan.primitives()[0].world[0].x, -0.15, 1e-9);
    EXPECT_NEAR(plan.primitives()[0].world[0].y, 0.1, 1e-9);
    EXPECT_NEAR(plan.primitives()[0].world[1].x, 0.3, 1e-12);
    // A chamber 0.01 long or less has no room for a cover.
    for (const auto& [length, covers] : {std::pair{0.01, 0u}, std::pair{0.015, 1u}}) {
        ReplaceDefinitionCollections({PlanManhole("TINY", 0, length, 0, 0x008000)}, {}, {}, {});
        plan.clearRecord();
        DrawNodeCover(plan, 0, 0, "MH1", "TINY", 0, 0, 0, 0, 0, "", false);
        EXPECT_EQ(plan.primitives().size(), covers) << length;
    }
}

// A cover is drawn as four sides only when its definition gives it a width
// into the chamber; a round cover, or one of no width whatever its shape, is
// a circle of its length, 0.6 across, on the wall the angle 0 points at:
// the top of the 1.2 round chamber, its centre 0.3 below the wall.
TEST_F(NodeDrawingTest, ACoverIsRoundUnlessItHasAWidth) {
    ReplaceDefinitionCollections(
        {PlanManhole("MH1200", 0, 1.2, 0.1, 0x008000)}, {},
        {PlanCover("C600", "circle", 0.6, 0), PlanCover("C600W", "circle", 0.6, 0.5),
         PlanCover("R600FLAT", "rectangle", 0.6, 0), PlanCover("R600", "rectangle", 0.6, 0.45)},
        {});
    struct Case {
        const char* cover;
        std::size_t sides;  // 0: a circle
    };
    for (const Case c : {Case{"C600", 0}, Case{"C600W", 0}, Case{"R600FLAT", 0}, Case{"R600", 4}}) {
        plan.clearRecord();
        DrawNodeCover(plan, 0, 0, "MH1", "MH1200", 0, 0, 0, 0, 0, c.cover, false);
        if (c.sides == 0) {
            ASSERT_EQ(plan.primitives().size(), 1u) << c.cover;
            EXPECT_EQ(plan.primitives()[0].kind, Primitive::Ellipse) << c.cover;
            EXPECT_NEAR(plan.primitives()[0].world[1].x, 0.3, 1e-12) << c.cover;
        } else {
            EXPECT_EQ(plan.primitives().size(), c.sides) << c.cover;
        }
    }
}

// The symbol routines draw solid whatever the picture's style, and put back
// the pen width, style and fill they found, a one-pixel pen included.
TEST_F(NodeDrawingTest, TheSymbolsLeaveThePenAsTheyFoundIt) {
    const std::function<void()> draws[] = {
        [&] { DrawNode(plan, 0, 0, "MH1200", false, 0, 0, 0, 0); },
        [&] { DrawNode(plan, 0, 0, "NOSUCH", false, 0, 0, 0, 0); },
        [&] { DrawNodeCover(plan, 0, 0, "MH1", "MH1200", 0, 0, 0, 0, 0, "", false); },
        [&] { DrawPlanText(plan, 0, 0, "MH1", false); },
    };
    for (const int width : {1, 4}) {
        int n = 0;
        for (const auto& draw : draws) {
            plan.setDrawWidth(width);
            plan.setDrawStyle(2);
            plan.setFillStyle(1);
            plan.clearRecord();
            draw();
            ASSERT_FALSE(plan.primitives().empty()) << n;
            for (const Primitive& p : plan.primitives()) EXPECT_EQ(p.pen.style, 0) << n;
            EXPECT_EQ(plan.DrawWidth(), width) << n;
            EXPECT_EQ(plan.DrawStyle(), 2) << n;
            EXPECT_EQ(plan.FillStyle(), 1) << n;
            ++n;
        }
    }
}

// The default round cover (0.6) in a box 1.0 wide by 0.8 long at (0, 0),
// the box turned 1 radian clockwise and the cover's angle 1 radian: it
// points at the middle of the turned top wall, 0.4 out, where the cover fits;
// its centre stands half its diameter inward, 0.1 out on bearing 1:
// (0.1 sin 1, 0.1 cos 1). On paper the same cover is black, 1 pixel wide. A
// rectangular cover is four sides running round from corner to corner.
TEST_F(NodeDrawingTest, ACoverTurnsWithItsBoxAndPrintsBlack) {
    ReplaceDefinitionCollections({PlanManhole("BOX1000", 1.0, 0.8, 0, 0x800000)}, {},
                                 {PlanCover("R600", "rectangle", 0.6, 0.45)}, {});
    for (const bool onPaper : {false, true}) {
        plan.clearRecord();
        if (onPaper)
            PrintNodeCover(plan, 0, 0, "MH1", "BOX1000", 1, 1, 0, 0, 0, "");
        else
            DrawNodeCover(plan, 0, 0, "MH1", "BOX1000", 1, 1, 0, 0, 0, "", false);
        ASSERT_EQ(plan.primitives().size(), 1u) << onPaper;
        const Primitive& c = plan.primitives()[0];
        EXPECT_NEAR(c.world[0].x, 0.1 * std::sin(1.0), 1e-9) << onPaper;
        EXPECT_NEAR(c.world[0].y, 0.1 * std::cos(1.0), 1e-9) << onPaper;
        EXPECT_NEAR(c.world[1].x, 0.3, 1e-12) << onPaper;
        if (onPaper) {
            EXPECT_EQ(c.pen.colour, 0u);
            EXPECT_EQ(c.pen.width, 1);
        }
    }
    plan.clearRecord();
    DrawNodeCover(plan, 0, 0, "MH1", "BOX1000", 1, 1, 0, 0, 0, "R600", false);
    const std::vector<Primitive>& sides = plan.primitives();
    ASSERT_EQ(sides.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Primitive& next = sides[(i + 1) % 4];
        EXPECT_NEAR(sides[i].world[1].x, next.world[0].x, 1e-12) << i;
        EXPECT_NEAR(sides[i].world[1].y, next.world[0].y, 1e-12) << i;
    }
}

// A label's box is measured in the label's own font: the plan font at its
// size in points (2 at least), set on the picture and measured here; from
// the offset point (2.5, 3.25) down by the text's height and across by its
// width. A label in plan units 0.5 high takes 0.5 a letter across and 0.5
// above and below the offset point. The picture keeps its font.
TEST_F(NodeDrawingTest, ALabelsBoxIsMeasuredInItsOwnSize) {
    gTextOffsetX = 0.5;
    gTextOffsetY = 0.25;
    gPlanFontName = "Courier New";
    const auto measured = [&](double points) {
        const std::string name = plan.FontName();
        const double size = plan.FontSize();
        plan.setFontName("Courier New");
        plan.setFontSize(points);
        const double w = std::fabs(plan.TextWidth("MH1")), h = std::fabs(plan.TextHeight("MH1"));
        plan.setFontName(name);
        plan.setFontSize(size);
        return PlanBox{2.5, 3.25 - h, 2.5 + w, 3.25};
    };
    struct Case {
        int inPoints;
        double points;
        PlanBox box;
    };
    gTextHeightWorld = 0.5;
    for (const Case& c : {Case{1, 24, measured(24)}, Case{1, 1, measured(2)}, Case{-1, 24, {2.5, 2.75, 4, 3.75}}}) {
        SCOPED_TRACE(testing::Message() << c.inPoints << " " << c.points);
        gTextSizeInPoints = c.inPoints;
        gTextHeightPoints = c.points;
        const PlanBox box = PlanTextBox(plan, 2, 3, "MH1");
        EXPECT_NEAR(box.minX, c.box.minX, 1e-12);
        EXPECT_NEAR(box.minY, c.box.minY, 1e-12);
        EXPECT_NEAR(box.maxX, c.box.maxX, 1e-12);
        EXPECT_NEAR(box.maxY, c.box.maxY, 1e-12);
        EXPECT_EQ(plan.FontSize(), 8.25);
    }
    EXPECT_GT(measured(24).maxY - measured(24).minY, measured(2).maxY - measured(2).minY);
}

// On paper a chamber and its cover are drawn over the page in their own
// colours, never mixed with it, whatever mode the picture was left in.
TEST_F(NodeDrawingTest, OnPaperChambersAndCoversCopyTheirColours) {
    plan.setDrawMode(vbNotXorPen);
    PrintNodeChamber(plan, 0, 0, "MH1200", 0, 0, 0, 0);
    PrintNodeCover(plan, 0, 0, "MH1", "MH1200", 0, 0, 0, 0, 0, "");
    ASSERT_EQ(plan.primitives().size(), 2u);
    for (const Primitive& p : plan.primitives()) EXPECT_EQ(p.drawMode, vbCopyPen);
}

TEST_F(NodeDrawingTest, LabelInPointsOrInPlanUnits) {
    gTextSizeInPoints = 1;
    gTextHeightPoints = 1;
    DrawPlanText(plan, 2, 3, "MH1", false);
    ASSERT_EQ(plan.primitives().size(), 1u);
    EXPECT_EQ(plan.primitives()[0].kind, Primitive::Text);
    EXPECT_EQ(plan.primitives()[0].world[0].x, 3);  // offset 1 plan unit
    EXPECT_EQ(plan.FontSize(), 8.25);                // the font is put back
    plan.clearRecord();
    gTextSizeInPoints = -1;
    DrawPlanText(plan, 2, 3, "MH1", false);
    EXPECT_FALSE(plan.primitives().empty());
}

TEST_F(NodeDrawingTest, SelectionMarkerSquareOfItsPixels) {
    gSelPointSize = 3;
    gSelPointThickness = 0;
    // The picture's pen as the last drawing left it: the marker is drawn
    // solid with its own 1-pixel pen whatever it was, and the pen is put back.
    struct Pen {
        int width, style;
    };
    for (const Pen before : {Pen{1, 0}, Pen{3, 2}}) {
        plan.clearRecord();
        plan.setDrawWidth(before.width);
        plan.setDrawStyle(before.style);
        plan.setDrawMode(vbNotXorPen);
        DrawSelectionMarker(plan, 1, 1);
        ASSERT_EQ(plan.primitives().size(), 1u);
        const Primitive& b = plan.primitives()[0];
        EXPECT_EQ(b.kind, Primitive::Rectangle);
        EXPECT_NEAR(b.world[1].x - b.world[0].x, 0.03, 1e-12);
        EXPECT_EQ(b.pen.width, 1) << before.width;
        EXPECT_EQ(b.pen.style, 0) << before.style;
        EXPECT_EQ(b.pen.colour, 255);
        EXPECT_EQ(plan.DrawMode(), vbCopyPen);
        EXPECT_EQ(plan.DrawWidth(), before.width);
        EXPECT_EQ(plan.DrawStyle(), before.style);
    }
}

// At 100 pixels a unit a marker of 3 pixels is 0.03 across: the square from
// (0.985, 1.985) to (1.015, 2.015) about the node (1, 2). A marker colour
// within 50 of a white background in red, green and blue is drawn in its
// inverse: RGB(250, 250, 250) as RGB(5, 5, 5); RGB(200, 250, 250) stays.
TEST_F(NodeDrawingTest, SelectionMarkerCentredOnItsNodeInAContrastingColour) {
    gSelPointSize = 3;
    struct Case {
        Colour marker, drawn;
    };
    for (const Case c : {Case{RGB(250, 250, 250), RGB(5, 5, 5)}, Case{RGB(200, 250, 250), RGB(200, 250, 250)}}) {
        gSelPointColour = c.marker;
        plan.clearRecord();
        DrawSelectionMarker(plan, 1, 2);
        ASSERT_EQ(plan.primitives().size(), 1u);
        const Primitive& b = plan.primitives()[0];
        EXPECT_EQ(b.pen.colour, c.drawn);
        EXPECT_NEAR(std::min(b.world[0].x, b.world[1].x), 0.985, 1e-12);
        EXPECT_NEAR(std::max(b.world[0].x, b.world[1].x), 1.015, 1e-12);
        EXPECT_NEAR(std::min(b.world[0].y, b.world[1].y), 1.985, 1e-12);
        EXPECT_NEAR(std::max(b.world[0].y, b.world[1].y), 2.015, 1e-12);
    }
}

TEST(PlanView, ZoomAboutPointScalesTheWindowAboutTheCentre) {
    RecordingCanvas c{DeviceInfo{1000, 800, 96, 96}};
    c.Scale(450, 340, 550, 260);  // 100 wide, 80 high, centre (500, 300)
    double previous = -1;
    ZoomAboutPoint(c, 500, 300, 0.9, previous);
    EXPECT_NEAR(gZoomMinX, 455, 1e-9);
    EXPECT_NEAR(gZoomMaxX, 545, 1e-9);
    EXPECT_NEAR(gZoomMinY, 264, 1e-9);
    EXPECT_NEAR(gZoomMaxY, 336, 1e-9);
    EXPECT_EQ(previous, 80);
    EXPECT_NEAR(c.ScaleLeft(), 455, 1e-9);
    EXPECT_NEAR(c.ScaleWidth(), 90, 1e-9);
    EXPECT_NEAR(c.ScaleTop(), 336, 1e-9);
    previous = -1;
    ZoomAboutPoint(c, 0, 0, 0, previous);
    EXPECT_EQ(previous, -1);
    EXPECT_NEAR(c.ScaleWidth(), 90, 1e-9);
}

TEST(PlanView, ZoomToWindowWidensAndOrdersTheCorners) {
    RecordingCanvas c{DeviceInfo{1000, 800, 96, 96}};
    ZoomToWindow(c, 100, 5, 100, 9);
    EXPECT_DOUBLE_EQ(gZoomMinX, 100);
    EXPECT_DOUBLE_EQ(gZoomMaxX, 100.001);
    ZoomToWindow(c, 200, 50, 100, 80);
    EXPECT_EQ(gZoomMinX, 100);
    EXPECT_EQ(gZoomMaxX, 200);
    EXPECT_EQ(gZoomMinY, 50);
    EXPECT_EQ(gZoomMaxY, 80);
    // A 10 per cent margin, y up.
    EXPECT_NEAR(c.ScaleLeft(), 90, 1e-9);
    EXPECT_LT(c.ScaleHeight(), 0);
}

}  // namespace
}  // namespace fluvanta::test
