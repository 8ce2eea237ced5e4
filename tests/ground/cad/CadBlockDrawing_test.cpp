#include "ground/cad/CadBlockDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/printing/PrintingState.h"
#include "ground/cad/CadKeys.h"
#include "ground/cad/CadSideFile.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;

namespace {

// The blocks of the site's side file (TREE: a circle of radius 0.5 and a
// line from (-0.5, 0) to (0.5, 0) about its origin).
struct SiteBlocks : ::testing::Test {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    CadBlocks blocks;
    CadLineTypesDictionary lineTypes;
    CadEntityData data;
    void SetUp() override {
        std::string side = dir.file("site.CAD");
        std::filesystem::copy_file(test::fixturePath("cad/site.CAD"), side);
        ui.pushAnswer(vbOK);
        ui.pushAnswer(vbOK);
        ReadCadDictionariesFromXml(side, blocks, lineTypes, data);
        ASSERT_TRUE(blocks.Find("TREE"));
    }
    void TearDown() override { gFeatureDrawRotation = 0; }
};

struct Drawn {
    std::vector<PointD> circles;  // centres
    std::vector<std::vector<PointD>> lines;
};

Drawn Record(const RecordingCanvas& c) {
    Drawn d;
    for (const Primitive& p : c.primitives()) {
        if (p.kind == Primitive::Ellipse && !p.world.empty()) d.circles.push_back(p.world[0]);
        if ((p.kind == Primitive::Line || p.kind == Primitive::Polyline) && p.world.size() >= 2) d.lines.push_back(p.world);
    }
    return d;
}

// Point n's code is element n of the list; beyond it, none.
std::function<std::string_view(std::int32_t)> CodesOf(const std::vector<std::string>& labels) {
    return [&labels](std::int32_t p) {
        return p >= 0 && static_cast<std::size_t>(p) < labels.size() ? std::string_view(labels[static_cast<std::size_t>(p)])
                                                                      : std::string_view();
    };
}

}  // namespace

TEST_F(SiteBlocks, BlocksStandWhereThePointsAreDrawn) {
    // Points 1 and 2 are trees, 3 has a code of no block, 4 a code that is
    // not a CAD code at all.
    const std::vector<std::string> labels{"", "CAD_TREE_1", "cad_tree_2", "CAD_SHED_3", "TREE"};
    const std::vector<double> X{0, 400040, 400060, 400050, 400045};
    const std::vector<double> Y{0, 200120, 200130, 200125, 200122};
    struct Case {
        const char* what;
        double offsetX, offsetY, turn, rotateX, rotateY;
        double minX, minY, maxX, maxY;
        std::vector<PointD> centres;
        bool lineUpright;  // the tree's line turned a quarter
    } cases[] = {
        {"plain", 0, 0, 0, 0, 0, 400000, 200100, 400100, 200150, {{400040, 200120}, {400060, 200130}}, false},
        {"offsets of a plot", 100, 50, 0, 0, 0, 399900, 200050, 400000, 200100,
         {{399940, 200070}, {399960, 200080}},
         false},
        {"a page turned a quarter clockwise", 0, 0, std::numbers::pi / 2, 400000, 200000, 400000, 199900, 400200,
         200000, {{400120, 199960}, {400130, 199940}},
         true},
        {"only the second in view", 0, 0, 0, 0, 0, 400055, 200100, 400100, 200150, {{400060, 200130}}, false},
        // The first point lies 0.4 beyond the view's edge; its circle reaches in.
        {"a block reaching into the view", 0, 0, 0, 0, 0, 400040.4, 200100, 400050, 200150, {{400040, 200120}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gFeatureDrawRotation = c.turn;
        RecordingCanvas canvas;
        canvas.Scale(c.minX, c.maxY, c.maxX, c.minY);
        CadBlockPointsView view{&canvas, c.offsetX, c.offsetY, c.minX, c.minY, c.maxX, c.maxY, c.rotateX, c.rotateY};
        DrawCadBlockPoints(view, blocks, CodesOf(labels), X, Y, 4, 0x808080);
        Drawn d = Record(canvas);
        ASSERT_EQ(d.circles.size(), c.centres.size());
        ASSERT_EQ(d.lines.size(), c.centres.size());
        for (std::size_t i = 0; i < c.centres.size(); ++i) {
            EXPECT_NEAR(d.circles[i].x, c.centres[i].x, 1e-6);
            EXPECT_NEAR(d.circles[i].y, c.centres[i].y, 1e-6);
            const PointD a = d.lines[i].front(), b = d.lines[i].back();
            EXPECT_NEAR((a.x + b.x) / 2, c.centres[i].x, 1e-6);
            EXPECT_NEAR((a.y + b.y) / 2, c.centres[i].y, 1e-6);
            EXPECT_NEAR(std::fabs(a.x - b.x), c.lineUpright ? 0 : 1, 1e-9);
            EXPECT_NEAR(std::fabs(a.y - b.y), c.lineUpright ? 1 : 0, 1e-9);
        }
    }
}

TEST_F(SiteBlocks, PointsBeyondTheirArraysOrNotNumbersAreNotDrawn) {
    const std::vector<std::string> labels{"", "CAD_TREE_1", "CAD_TREE_2"};
    const std::vector<double> X{0, std::nan(""), 400060};
    const std::vector<double> Y{0, 200120, 200130};
    RecordingCanvas canvas;
    canvas.Scale(400000, 200150, 400100, 200100);
    DrawCadBlockPoints(CadBlockPointsView{&canvas, 0, 0, 400000, 200100, 400100, 200150, 0, 0}, blocks, CodesOf(labels), X, Y,
                       40, 0);
    Drawn d = Record(canvas);
    ASSERT_EQ(d.circles.size(), 1u);
    EXPECT_NEAR(d.circles[0].x, 400060, 1e-9);
}

namespace {

Mod_DWG Record(const char* kind, std::vector<double> xs, std::vector<double> ys, std::int32_t colour) {
    Mod_DWG r;
    r.KeyType = kind;
    r.NoPoints = static_cast<std::int32_t>(xs.size());
    xs.insert(xs.begin(), 0);
    ys.insert(ys.begin(), 0);
    r.All_X_Data(std::move(xs));
    r.All_Y_Data(std::move(ys));
    r.p_Colour = colour;
    return r;
}

}  // namespace

// A sign block: a line along x from 1 to 2, a red circle of radius 0.5 at
// (1, 1), a text 0.5 high at (0, 1), a post block inserted at (2, 0) turned
// a quarter and scaled 2 by 3, and the post again at the origin with no
// scale (taken as 1). The post is a line from (0, 0) to (1, 0) and one from
// (0, 0) to (0, 1). Placed at (100, 200), turned a quarter anticlockwise and
// doubled, a sign point (u, v) goes to (100 - 2v, 200 + 2u).
TEST(CadBlockPlacement, EveryRecordIsScaledTurnedAndMoved) {
    auto post = std::make_shared<DWG_Block_Module>();
    post->Entity_Name("POST");
    post->Entities->Add("P1", Record("LINE", {0, 1}, {0, 0}, -1));
    post->Entities->Add("P2", Record("LINE", {0, 0}, {0, 1}, -1));
    CadBlocks blocks;
    blocks.Add("POST", post);

    DWG_Block_Module sign;
    sign.Entity_Name("SIGN");
    sign.Entities->Add("L1", Record("LINE", {1, 2}, {0, 0}, -1));
    Mod_DWG circle = Record("CIRCLE", {}, {}, 0x0000FF);
    circle.p_X1 = 1;
    circle.p_Y1 = 1;
    circle.p_Radius = 0.5;
    sign.Entities->Add("C1", circle);
    Mod_DWG text = Record("TEXT", {0}, {1}, -1);
    text.All_Text({"", "S1"});
    text.p_Size = 0.5;
    sign.Entities->Add("T1", text);
    Mod_DWG insert;
    insert.KeyType = "INSERT";
    insert.p_Block = "POST";
    insert.p_X1 = 2;
    insert.p_Y1 = 0;
    insert.p_Scale_X = 2;
    insert.p_Scale_Y = 3;
    insert.p_Rotation = std::numbers::pi / 2;
    insert.p_Colour = -1;
    sign.Entities->Add("I1", insert);
    Mod_DWG unscaled;
    unscaled.KeyType = "INSERT";
    unscaled.p_Block = "POST";
    unscaled.p_Colour = 0x00FF00;
    sign.Entities->Add("I2", unscaled);

    RecordingCanvas canvas;
    canvas.Scale(90, 210, 110, 190);  // 20 units over 1000 pixels, y up: 50 pixels a unit
    CadBlockPlacement at;
    at.x = 100;
    at.y = 200;
    at.rotation = std::numbers::pi / 2;
    at.scaleX = at.scaleY = 2;
    DrawCadBlock(canvas, sign, at, 0x808080, true, true, true, &blocks);

    std::vector<const Primitive*> lines, circles, texts;
    for (const Primitive& p : canvas.primitives()) {
        if (p.kind == Primitive::Line || p.kind == Primitive::Polyline) lines.push_back(&p);
        if (p.kind == Primitive::Ellipse) circles.push_back(&p);
        if (p.kind == Primitive::Text) texts.push_back(&p);
    }
    ASSERT_EQ(lines.size(), 5u);
    // (1, 0)-(2, 0) of the sign.
    EXPECT_NEAR(lines[0]->world.front().x, 100, 1e-9);
    EXPECT_NEAR(lines[0]->world.front().y, 202, 1e-9);
    EXPECT_NEAR(lines[0]->world.back().x, 100, 1e-9);
    EXPECT_NEAR(lines[0]->world.back().y, 204, 1e-9);
    EXPECT_EQ(lines[0]->pen.colour, 0x808080u);  // its layer's colour: the one given
    // The first post stands at (100, 204), turned half a turn in all: its x
    // (4 units long, 2 x 2) along -x, its y (6 long, 3 x 2) along -y.
    const struct {
        PointD from, to;
        std::uint32_t colour;
    } posts[] = {
        {{100, 204}, {96, 204}, 0x808080u},
        {{100, 204}, {100, 198}, 0x808080u},
        // The second at the sign's origin (100, 200), turned a quarter,
        // doubled: its x along +y, its y along -x, by-layer in the insert's
        // own colour.
        {{100, 200}, {100, 202}, 0x00FF00u},
        {{100, 200}, {98, 200}, 0x00FF00u},
    };
    for (std::size_t k = 0; k < 4; ++k) {
        const Primitive& l = *lines[k + 1];
        EXPECT_NEAR(l.world.front().x, posts[k].from.x, 1e-9) << k;
        EXPECT_NEAR(l.world.front().y, posts[k].from.y, 1e-9) << k;
        EXPECT_NEAR(l.world.back().x, posts[k].to.x, 1e-9) << k;
        EXPECT_NEAR(l.world.back().y, posts[k].to.y, 1e-9) << k;
        EXPECT_EQ(l.pen.colour, posts[k].colour) << k;
    }

    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0]->world[0].x, 98, 1e-9);
    EXPECT_NEAR(circles[0]->world[0].y, 202, 1e-9);
    EXPECT_NEAR(circles[0]->world[1].x, 1, 1e-9);  // the radius doubled
    EXPECT_EQ(circles[0]->pen.colour, 0x0000FFu);

    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "S1");
    // At (98, 200), one unit high (its top 0.2 above), reading up the page.
    EXPECT_EQ(texts[0]->device[0], (PointD{400, 490}));
    EXPECT_EQ(texts[0]->font.escapement, 900);
    EXPECT_EQ(texts[0]->textColour, 0x808080u);
}

// On a plot page turned a quarter clockwise about (400000, 200000), a block
// turns with the points: the point (400050, 200120) stands at
// (400120, 199950), and the block's stroke along +x runs along -y.
TEST(CadBlockPlacement, ABlockTurnsClockwiseWithThePage) {
    auto arrow = std::make_shared<DWG_Block_Module>();
    arrow->Entity_Name("ARROW");
    arrow->Entities->Add("A1", Record("LINE", {0, 1}, {0, 0}, -1));
    CadBlocks blocks;
    blocks.Add(CadBlockKeyFromCode("CAD_ARROW_1"), arrow);
    const std::vector<std::string> labels{"", "CAD_ARROW_1"};
    const std::vector<double> X{0, 400050}, Y{0, 200120};
    gFeatureDrawRotation = std::numbers::pi / 2;
    RecordingCanvas canvas;
    canvas.Scale(400000, 200000, 400200, 199900);
    DrawCadBlockPoints(CadBlockPointsView{&canvas, 0, 0, 400000, 199900, 400200, 200000, 400000, 200000}, blocks,
                       CodesOf(labels), X, Y, 1, 0x808080);
    gFeatureDrawRotation = 0;
    const Drawn d = Record(canvas);
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_NEAR(d.lines[0].front().x, 400120, 1e-6);
    EXPECT_NEAR(d.lines[0].front().y, 199950, 1e-6);
    EXPECT_NEAR(d.lines[0].back().x, 400120, 1e-6);
    EXPECT_NEAR(d.lines[0].back().y, 199949, 1e-6);
}

// Two blocks that insert each other twenty times over (a corrupt side file)
// would give 20^8 strokes down to the nesting limit: the drawing stops at its
// record budget and returns.
TEST(CadBlockPlacement, BlocksInsertingEachOtherStopAtTheBudget) {
    auto a = std::make_shared<DWG_Block_Module>(), b = std::make_shared<DWG_Block_Module>();
    CadBlocks blocks;
    blocks.Add("A", a);
    blocks.Add("B", b);
    for (auto [block, other] : {std::pair{a, "B"}, std::pair{b, "A"}}) {
        block->Entities->Add("L", Record("LINE", {0, 1}, {0, 0}, -1));
        for (int k = 0; k < 20; ++k) {
            Mod_DWG insert;
            insert.KeyType = "INSERT";
            insert.p_Block = other;
            insert.p_X1 = k;
            insert.p_Scale_X = insert.p_Scale_Y = 1;
            block->Entities->Add("I" + std::to_string(k), insert);
        }
    }
    RecordingCanvas canvas;
    canvas.Scale(0, 10, 10, 0);
    DrawCadBlock(canvas, *a, CadBlockPlacement{}, 0, true, true, true, &blocks);
    const std::size_t drawn = canvas.primitives().size();
    EXPECT_GT(drawn, 1000u);      // the nesting is drawn as far as the budget goes
    EXPECT_LE(drawn, 200000u);    // and no further
}

// A unit square block (with a circle of radius 0.5 at its centre) inserted in
// a site block, the site placed on the plan: each case's corners are worked by
// hand, the turn first, then the flips and scales of the levels above it,
// outermost last. The circle's radius is 0.5 times the square root of the
// area the square comes to.
TEST(CadBlockPlacement, NestedInsertsKeepTheirShapeUnderTurnsFlipsAndScales) {
    auto square = std::make_shared<DWG_Block_Module>();
    square->Entity_Name("SQUARE");
    square->Entities->Add("2F1", Record("LWPOLYLINE", {0, 1, 1, 0}, {0, 0, 1, 1}, -1));
    Mod_DWG circle = Record("CIRCLE", {}, {}, -1);
    circle.p_X1 = circle.p_Y1 = circle.p_Radius = 0.5;
    square->Entities->Add("2F2", circle);
    CadBlocks blocks;
    blocks.Add("SQUARE", square);
    const double c30 = std::sqrt(3.0) / 2;  // cos 30 degrees; sin 30 is 0.5
    const double deg30 = std::numbers::pi / 6;
    struct Case {
        const char* what;
        double scaleX, scaleY, rotation;       // the site's placement at (512340, 5712340)
        double insX, insY, insRot, insSx, insSy;  // the square's insert in the site
        bool flipped;                          // the insert's normal points down
        PointD corners[4];                     // of (0,0) (1,0) (1,1) (0,1), less the site's point
        double radius;
        double unit = 1;                       // the square's own unit factor
    } cases[] = {
        {"turned 30 degrees and doubled", 1, 1, 0, 0, 0, deg30, 2, 2, false,
         {{0, 0}, {2 * c30, 1}, {2 * c30 - 1, 1 + 2 * c30}, {-1, 2 * c30}}, 1},
        {"the same inside a site mirrored in x", -1, 1, 0, 5, 0, deg30, 2, 2, false,
         {{-5, 0}, {-5 - 2 * c30, 1}, {-4 - 2 * c30, 1 + 2 * c30}, {-4, 2 * c30}}, 1},
        {"an insert flipped over (its x runs west)", 1, 1, 0, -5, 0, deg30, 2, 2, true,
         {{-5, 0}, {-5 - 2 * c30, 1}, {-4 - 2 * c30, 1 + 2 * c30}, {-4, 2 * c30}}, 1},
        {"a quarter turn inside a site stretched 2 in x", 2, 1, 0, 0, 0, std::numbers::pi / 2, 1, 1, false,
         {{0, 0}, {0, 1}, {-2, 1}, {-2, 0}}, 0.5 * std::sqrt(2.0)},
        {"an insert mirrored in x inside a site turned a quarter", 1, 1, std::numbers::pi / 2, 1, 0, 0, -1, 1, false,
         {{0, 1}, {0, 0}, {-1, 0}, {-1, 1}}, 0.5},
        {"a site mirrored and turned a quarter, its insert turned a quarter", -1, 1, std::numbers::pi / 2, 0, 0,
         std::numbers::pi / 2, 1, 1, false,
         // the insert: (1,0)->(0,1), (1,1)->(-1,1), (0,1)->(-1,0); mirrored:
         // (0,1), (1,1), (1,0); turned a quarter (x,y)->(-y,x).
         {{0, 0}, {-1, 0}, {-1, 1}, {0, 1}}, 0.5},
        // A square drawn in half units, inserted at 2 by 4: 1 by 2 in the site.
        {"a square of half units inserted 2 by 4", 1, 1, 0, 3, 0, 0, 2, 4, false,
         {{3, 0}, {4, 0}, {4, 2}, {3, 2}}, 0.5 * std::sqrt(2.0), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        square->Entity_Unit(c.unit);
        DWG_Block_Module site;
        site.Entity_Name("SITE");
        Mod_DWG insert;
        insert.KeyType = "INSERT";
        insert.p_Block = "SQUARE";
        insert.p_X1 = c.insX;
        insert.p_Y1 = c.insY;
        insert.p_Rotation = c.insRot;
        insert.p_Scale_X = c.insSx;
        insert.p_Scale_Y = c.insSy;
        insert.p_ClockWise = c.flipped;
        insert.p_Colour = -1;
        site.Entities->Add("3A7", insert);
        RecordingCanvas canvas;
        canvas.Scale(512330, 5712350, 512350, 5712330);
        CadBlockPlacement at;
        at.x = 512340;
        at.y = 5712340;
        at.rotation = c.rotation;
        at.scaleX = c.scaleX;
        at.scaleY = c.scaleY;
        DrawCadBlock(canvas, site, at, 0x808080, true, true, true, &blocks);
        const Drawn d = Record(canvas);
        ASSERT_EQ(d.lines.size(), 1u);
        ASSERT_EQ(d.lines[0].size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(d.lines[0][k].x, 512340 + c.corners[k].x, 1e-6) << k;
            EXPECT_NEAR(d.lines[0][k].y, 5712340 + c.corners[k].y, 1e-6) << k;
        }
        // The circle at the square's centre, halfway between opposite corners.
        ASSERT_EQ(d.circles.size(), 1u);
        EXPECT_NEAR(d.circles[0].x, 512340 + (c.corners[0].x + c.corners[2].x) / 2, 1e-6);
        EXPECT_NEAR(d.circles[0].y, 5712340 + (c.corners[0].y + c.corners[2].y) / 2, 1e-6);
        const Primitive* drawn = nullptr;
        for (const Primitive& p : canvas.primitives())
            if (p.kind == Primitive::Ellipse) drawn = &p;
        ASSERT_TRUE(drawn);
        EXPECT_NEAR(drawn->world[1].x, c.radius, 1e-9);
    }
}

// A block that inserts itself (a damaged side file) is drawn once, its
// insert of itself passed over.
TEST(CadBlockPlacement, ABlockInsertingItselfIsDrawnOnce) {
    auto loop = std::make_shared<DWG_Block_Module>();
    loop->Entity_Name("LOOP");
    loop->Entities->Add("1A", Record("LINE", {0, 1}, {0, 0}, -1));
    Mod_DWG insert;
    insert.KeyType = "INSERT";
    insert.p_Block = "LOOP";
    insert.p_X1 = 5;
    insert.p_Scale_X = insert.p_Scale_Y = 1;
    loop->Entities->Add("1B", insert);
    CadBlocks blocks;
    blocks.Add("LOOP", loop);
    RecordingCanvas canvas;
    canvas.Scale(0, 10, 10, 0);
    DrawCadBlock(canvas, *loop, CadBlockPlacement{}, 0, true, true, true, &blocks);
    const Drawn d = Record(canvas);
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_NEAR(d.lines[0].front().x, 0, 1e-12);
}

// A unit square placed straight at a survey point's place: scale 2,
// turned 30 degrees anticlockwise.
TEST(CadBlockPlacement, ABlockPlacedTurnedAndScaledHasItsCornersWhereWorked) {
    DWG_Block_Module square;
    square.Entities->Add("2F1", Record("LWPOLYLINE", {0, 1, 1, 0}, {0, 0, 1, 1}, -1));
    RecordingCanvas canvas;
    canvas.Scale(512330, 5712350, 512350, 5712330);
    CadBlockPlacement at;
    at.x = 512340;
    at.y = 5712340;
    at.rotation = std::numbers::pi / 6;
    at.scaleX = at.scaleY = 2;
    DrawCadBlock(canvas, square, at, 0);
    const Drawn d = Record(canvas);
    ASSERT_EQ(d.lines.size(), 1u);
    const double c30 = std::sqrt(3.0) / 2;
    const PointD corners[4] = {{512340, 5712340},
                               {512340 + 2 * c30, 5712341},
                               {512340 + 2 * c30 - 1, 5712341 + 2 * c30},
                               {512339, 5712340 + 2 * c30}};
    ASSERT_EQ(d.lines[0].size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(d.lines[0][k].x, corners[k].x, 1e-6) << k;
        EXPECT_NEAR(d.lines[0][k].y, corners[k].y, 1e-6) << k;
    }
}

// A text of a square's label, inserted turned 30 degrees inside a site
// mirrored in x: its up direction, (-sin 30, cos 30) mirrored to
// (sin 30, cos 30), stands 60 degrees from east, so the text reads at -30
// degrees and keeps its height of 0.5 times the insert's scale of 2.
TEST(CadBlockPlacement, TextInAMirroredBlockReadsAlongItsMirroredTurn) {
    auto label = std::make_shared<DWG_Block_Module>();
    Mod_DWG text = Record("TEXT", {0}, {0}, -1);
    text.All_Text({"", "MH1"});
    text.p_Size = 0.5;
    label->Entities->Add("4B2", text);
    CadBlocks blocks;
    blocks.Add("LABEL", label);
    DWG_Block_Module site;
    Mod_DWG insert;
    insert.KeyType = "INSERT";
    insert.p_Block = "LABEL";
    insert.p_Rotation = std::numbers::pi / 6;
    insert.p_Scale_X = insert.p_Scale_Y = 2;
    insert.p_Colour = -1;
    site.Entities->Add("3A7", insert);
    RecordingCanvas canvas;
    canvas.Scale(90, 210, 110, 190);  // 50 pixels a unit
    CadBlockPlacement at;
    at.x = 100;
    at.y = 200;
    at.scaleX = -1;
    DrawCadBlock(canvas, site, at, 0, true, true, true, &blocks);
    std::vector<const Primitive*> texts;
    for (const Primitive& p : canvas.primitives())
        if (p.kind == Primitive::Text) texts.push_back(&p);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "MH1");
    EXPECT_EQ(texts[0]->font.escapement, -300);
}

// Texts as the text filler leaves them (their lists grown past their lines):
// each line is drawn once, and a text of no height stands one unit high, as
// high as a text of height 1; one of height 0.5 half as high.
TEST(CadBlockPlacement, TextsAreDrawnLineByLineAndOneOfNoHeightIsOneUnitHigh) {
    DWG_Block_Module label;
    Mod_DWG none;
    none.KeyType = "TEXT";
    none.p_Colour = -1;
    // The filler grows its lists six entries at a time.
    none.NoPoints = 1;
    none.All_X_Data({0, 0, 0, 0, 0, 0, 0});
    none.All_Y_Data({0, 2, 0, 0, 0, 0, 0});
    none.All_Text({"", "MH1", "", "", "", "", ""});
    label.Entities->Add("5C1", none);
    Mod_DWG one = none;
    one.p_Size = 1;
    label.Entities->Add("5C2", one);
    Mod_DWG half = none;
    half.p_Size = 0.5;
    label.Entities->Add("5C3", half);
    ASSERT_GT(none.TextUpper(), none.NoPoints);  // lines beyond the text's own
    RecordingCanvas canvas;
    canvas.Scale(90, 210, 110, 190);  // 50 pixels a unit
    CadBlockPlacement at;
    at.x = 100;
    at.y = 200;
    DrawCadBlock(canvas, label, at, 0);
    std::vector<const Primitive*> texts;
    for (const Primitive& p : canvas.primitives())
        if (p.kind == Primitive::Text) texts.push_back(&p);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text, "MH1");
    EXPECT_EQ(texts[1]->text, "MH1");
    EXPECT_GT(texts[0]->font.pixelHeight, 0);
    EXPECT_EQ(texts[0]->font.pixelHeight, texts[1]->font.pixelHeight);
    // Half a unit high: half the font, to a pixel.
    EXPECT_NEAR(texts[2]->font.pixelHeight, texts[1]->font.pixelHeight / 2, 1.0);
}

TEST(CadBlockPlacement, ARecordOfOneVertexIsADotAndTheBlockPreviewIgnoresItsUnits) {
    // A survey mark: a line record of one vertex at (1, 1) of its block,
    // placed at (100, 200), is a dot at (101, 201).
    DWG_Block_Module mark;
    mark.Entity_Name("MARK");
    mark.Entities->Add("M1", Record("LINE", {1}, {1}, -1));
    RecordingCanvas canvas;
    canvas.Scale(90, 210, 110, 190);
    CadBlockPlacement at;
    at.x = 100;
    at.y = 200;
    DrawCadBlock(canvas, mark, at, 0x808080, true, true, true, nullptr);
    std::vector<const Primitive*> dots;
    for (const Primitive& p : canvas.primitives())
        if (p.kind == Primitive::Pixel) dots.push_back(&p);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_NEAR(dots[0]->world.at(0).x, 101, 1e-9);
    EXPECT_NEAR(dots[0]->world.at(0).y, 201, 1e-9);
    // With lines not drawn, neither is the dot.
    RecordingCanvas noLines;
    DrawCadBlock(noLines, mark, at, 0x808080, true, false, true, nullptr);
    for (const Primitive& p : noLines.primitives()) EXPECT_NE(p.kind, Primitive::Pixel);

    // The library's preview of a block drawn in millimetres (a unit of
    // 0.001) draws its records as they are, fitted to their own extents.
    DWG_Block_Module kerb;
    kerb.Entity_Name("KERB");
    kerb.Entity_Unit(0.001);
    Mod_DWG line = Record("LINE", {0, 2}, {0, 1}, -1);
    line.p_Min_X = 0;
    line.p_Min_Y = 0;
    line.p_Max_X = 2;
    line.p_Max_Y = 1;
    kerb.Entities->Add("K1", line);
    RecordingCanvas preview;
    kerb.Draw_Block(preview, 0x808080, true, true, true, true, true);
    const Drawn drawn = Record(preview);
    ASSERT_EQ(drawn.lines.size(), 1u);
    EXPECT_NEAR(drawn.lines[0].back().x, 2, 1e-9);
    EXPECT_NEAR(drawn.lines[0].back().y, 1, 1e-9);
}
