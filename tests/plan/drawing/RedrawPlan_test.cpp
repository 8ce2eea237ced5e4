// The full redraw on a recording picture: the layers in the drawing order,
// what a quick redraw draws, culling to the view, rows that cannot be drawn,
// the zoom limit, the cached layers under the network, and the checks of
// the Pipes rows' Type and Gradient cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "network/worksheets/Lookups.h"
#include "plan/PlanTestSupport.h"
#include "plan/drawing/PipeRows.h"
#include "plan/drawing/PlanLayers.h"
#include "plan/drawing/RedrawPlan.h"

namespace fluvanta::test {
namespace {

// A model that draws one filled box over its extents, and counts.
class FakeModels : public PlanModelSource {
public:
    int draws = 0;
    bool busyWhileDrawing = false;  // a redraw is known to be under way while it draws
    std::uint64_t stamp = 1;
    int modelCount() const override { return 1; }
    PlanModelInfo info(int) const override {
        PlanModelInfo i;
        i.loaded = true;
        i.showTriangles = true;
        i.minX = 0;
        i.maxX = 50;
        i.minY = 0;
        i.maxY = 50;
        return i;
    }
    void draw(int, Canvas& p, const PlanWindow&) override {
        ++draws;
        busyWhileDrawing = RedrawBusy();
        p.Line(0, 0, 50, 50, RGB(0, 200, 0), LineKind::FilledBox);
    }
    int primaryModel() const override { return 1; }
    std::int32_t triangleAt(int, double, double) override { return 0; }
    std::int32_t triangleLayer(int, std::int32_t) const override { return 0; }
    std::string layerName(int, std::int32_t) const override { return {}; }
    double levelAt(int, double, double) override { return -999; }
    std::uint64_t drawStamp() const override { return stamp; }
};

// A cache keeping one key.
class FakeCache : public PlanLayerCache {
public:
    bool has = false;
    PlanLayerKey key;
    int stores = 0, restores = 0;
    bool restore(const PlanLayerKey& k) override {
        if (!has || !(k == key)) return false;
        ++restores;
        return true;
    }
    void store(const PlanLayerKey& k) override {
        key = k;
        has = true;
        ++stores;
    }
    void clear() override { has = false; }
};

class RedrawPlanTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        ShowWindow(plan, -5, -5, 60);
        node(1, "MH1", 10, 10);
        node(2, "MH2", 30, 10);
        node(3, "MH3", 30, 30);
        pipe(1, "MH2", "MH1");
        pipe(2, "MH3", "MH2");
    }
    RedrawResult redraw(bool quick = false, PlanLayerCache* cache = nullptr) {
        plan.clearRecord();
        return RedrawPlan(plan, *g, ViewWindowOf(plan), gShowOrder, quick, show, cache);
    }
    // The index of the first primitive matching, or -1.
    int firstOf(const std::function<bool(const Primitive&)>& f) const {
        const auto& p = plan.primitives();
        for (std::size_t i = 0; i < p.size(); ++i)
            if (f(p[i])) return int(i);
        return -1;
    }
    static bool IsText(const Primitive& p) { return p.kind == Primitive::Text; }
    static bool IsModel(const Primitive& p) { return p.kind == Primitive::Rectangle && p.brush.colour == RGB(0, 200, 0); }
    static bool IsTrench(const Primitive& p) { return p.kind == Primitive::Line && p.pen.colour == 0xFF00FF; }
    static bool IsPipe(const Primitive& p) { return p.kind == Primitive::Line && p.pen.colour == 0xFF0000; }
    static bool IsNode(const Primitive& p) { return p.kind == Primitive::Ellipse && p.pen.colour == 0x008000; }
    PlanLayerSwitches show;
    FakeModels models;
};

TEST_F(RedrawPlanTest, LayersFromTheLastEntryOfTheOrderToTheFirst) {
    gPlanModels = &models;
    gShowOrder = {0, 1, 2, 3, 4, 5, 6};
    ASSERT_EQ(redraw(), RedrawResult::Drawn);
    const int model = firstOf(IsModel), trench = firstOf(IsTrench), node = firstOf(IsNode), pipe = firstOf(IsPipe),
              text = firstOf(IsText);
    ASSERT_GE(model, 0);
    ASSERT_GE(trench, 0);
    ASSERT_GE(node, 0);
    ASSERT_GE(pipe, 0);
    ASSERT_GE(text, 0);
    EXPECT_LT(model, trench);
    EXPECT_LT(trench, node);
    EXPECT_LT(node, pipe);
    EXPECT_LT(pipe, text);
    // The start-up order: text, nodes, pipes, trenches, model, pins.
    gShowOrder = {0, 1, 3, 2, 4, 5, 6};
    redraw();
    EXPECT_LT(firstOf(IsPipe), firstOf(IsNode));
}

TEST_F(RedrawPlanTest, ShowSwitchesAndTheQuickRedraw) {
    show.pipes = show.text = show.trenches = false;
    redraw();
    EXPECT_EQ(firstOf(IsPipe), -1);
    EXPECT_EQ(firstOf(IsText), -1);
    EXPECT_GE(firstOf(IsNode), 0);
    show = PlanLayerSwitches{};
    show.nodes = false;
    redraw(true);  // the node layer alone, whatever Show Nodes says
    EXPECT_GE(firstOf(IsNode), 0);
    EXPECT_EQ(firstOf(IsPipe), -1);
    EXPECT_EQ(firstOf(IsText), -1);
    EXPECT_EQ(firstOf(IsTrench), -1);
}

TEST_F(RedrawPlanTest, OnlyWhatTheViewShowsIsDrawn) {
    node(4, "FAR", 5000, 5000);
    node(5, "FAR2", 5100, 5000);
    pipe(3, "FAR2", "FAR");
    redraw();
    for (const Primitive& p : plan.primitives())
        for (const PointD& w : p.world) {
            if (p.userUnits && p.kind != Primitive::Clear) {
                EXPECT_LT(w.x, 1000) << int(p.kind);
            }
        }
}

// Far from the grid's origin (a northing of 5.7 million, where a 32-bit
// float keeps only half metres) each chamber is still drawn centred on its
// node's own position, where the pipes ending on it are trimmed.
TEST_F(RedrawPlanTest, ChambersStandOnTheirNodesFarFromTheOrigin) {
    ShowWindow(plan, 412015, 5712340, 20);
    node(1, "MH1", 412030.37, 5712345.37);
    node(2, "MH2", 412020.37, 5712345.37);
    node(3, "MH3", 412020.37, 5712350.12);
    pipe(1, "MH1", "MH2");
    pipe(2, "MH2", "MH3");
    ASSERT_EQ(redraw(), RedrawResult::Drawn);
    std::vector<PointD> centres;
    for (const Primitive& p : plan.primitives())
        if (IsNode(p)) centres.push_back(p.world[0]);
    ASSERT_EQ(centres.size(), 3u);
    const PointD nodes[] = {{412030.37, 5712345.37}, {412020.37, 5712345.37}, {412020.37, 5712350.12}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(centres[std::size_t(i)].x, nodes[i].x, 1e-6) << i;
        EXPECT_NEAR(centres[std::size_t(i)].y, nodes[i].y, 1e-6) << i;
    }
}

// A rectangular chamber whose Rotation cell is empty stands square to the
// grid: BOX is 1.2 wide and 0.9 long with a 0.1 wall, drawn 1.3 along the
// Easting by 1.0 along the Northing about its node (30, 30).
TEST_F(RedrawPlanTest, ABoxChamberWithoutARotationStandsSquareToTheGrid) {
    node(3, "MH3", 30, 30, "BOX");
    ASSERT_EQ(redraw(), RedrawResult::Drawn);
    std::vector<Primitive> sides;
    for (const Primitive& p : plan.primitives())
        if (p.kind == Primitive::Line && p.pen.colour == 0x800000) sides.push_back(p);
    ASSERT_EQ(sides.size(), 4u);
    const PointD corners[] = {{29.35, 30.5}, {30.65, 30.5}, {30.65, 29.5}, {29.35, 29.5}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(sides[i].world[0].x, corners[i].x, 1e-9) << i;
        EXPECT_NEAR(sides[i].world[0].y, corners[i].y, 1e-9) << i;
        EXPECT_NEAR(sides[i].world[1].x, corners[(i + 1) % 4].x, 1e-9) << i;
        EXPECT_NEAR(sides[i].world[1].y, corners[(i + 1) % 4].y, 1e-9) << i;
    }
}

TEST_F(RedrawPlanTest, RowsWithoutAnIdDoNotEndTheNodeLayer) {
    g->setText(kNodesSheet, gColNodeId, 2, "");
    redraw();
    int nodes = 0, labels = 0;
    for (const Primitive& p : plan.primitives()) {
        nodes += IsNode(p);
        labels += IsText(p);
    }
    EXPECT_EQ(nodes, 2);  // MH1 and, below the empty row, MH3
    EXPECT_EQ(labels, 2);
}

TEST_F(RedrawPlanTest, LabelsAreTheIdsInUpperCase) {
    g->setText(kNodesSheet, gColNodeId, 1, "mh1");
    redraw();
    bool found = false;
    for (const Primitive& p : plan.primitives()) found |= IsText(p) && p.text == "MH1";
    EXPECT_TRUE(found);
}

// A full redraw with the pipes shown checks the Type and Gradient cells of
// every Pipes row, in view or not, drawn or not; no text changes.
TEST_F(RedrawPlanTest, AFullRedrawChecksTheTypeAndGradientOfEveryPipesRow) {
    constexpr std::int32_t kOrange = RGB(255, 128, 0), kWhite = RGB(255, 255, 255);
    node(4, "MH4", 5000, 5000);  // far out of view
    g->setBackColor(kNodesSheet, CellRange{gColNodeType, 1, gColNodeType, 1}, kOrange);
    g->setText(kNodesSheet, gColNodeType, 2, "NOT IN THE LIBRARY");
    struct Case {
        const char *down, *up, *type, *gradient;
        std::int32_t typeColour, gradientColour;
    } cases[] = {
        {"MH2", "MH1", "", "200", kOrange, gCellShadeColour},       // empty Type
        {"MH3", "MH2", "PVC150", "-75", kWhite, kOrange},           // rising
        {"MH4", "MH3", "NOPE", "?", kOrange, kOrange},              // out of view, unknown Type
        {"", "MH3", "CLAY300", "", kWhite, kOrange},                // no down ID: not drawn, still checked
        {"MH3", "MH1", "PVC150", "1:80", kWhite, gCellShadeColour},
    };
    std::int32_t row = 0;
    for (const Case& c : cases) {
        ++row;
        pipe(row, c.down, c.up, c.type);
        g->setText(kPipesSheet, gColPipeGradient, row, c.gradient);
        g->setBackColor(kPipesSheet, CellRange::cell(gColPipeType, row), c.typeColour == kOrange ? kWhite : kOrange);
    }
    auto colours = [&](int col) {
        std::vector<std::int32_t> v;
        for (std::int32_t r = 1; r <= row; ++r) v.push_back(g->backColor(kPipesSheet, col, r));
        return v;
    };
    // Neither a quick redraw nor one with the pipes hidden checks anything.
    const std::vector<std::int32_t> typesBefore = colours(gColPipeType), gradientsBefore = colours(gColPipeGradient);
    redraw(true);
    show.pipes = false;
    redraw();
    EXPECT_EQ(colours(gColPipeType), typesBefore);
    EXPECT_EQ(colours(gColPipeGradient), gradientsBefore);

    show.pipes = true;
    const std::uint64_t nodes = g->changeStamp(kNodesSheet), pipes = g->changeStamp(kPipesSheet);
    redraw();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::int32_t r = std::int32_t(i) + 1;
        EXPECT_EQ(g->backColor(kPipesSheet, gColPipeType, r), cases[i].typeColour) << "row " << r;
        EXPECT_EQ(g->backColor(kPipesSheet, gColPipeGradient, r), cases[i].gradientColour) << "row " << r;
    }
    // The node rows' library cells are checked too: MH1200 is known.
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeType, 1), kWhite);
    EXPECT_EQ(g->backColor(kNodesSheet, gColNodeType, 2), kOrange);
    EXPECT_EQ(g->changeStamp(kNodesSheet), nodes);
    EXPECT_EQ(g->changeStamp(kPipesSheet), pipes);
}

// The Type, Cover Type, CoverSlab and ReduceSlab cells of every node with an
// ID, in view or not, against the library (which holds no slabs here): empty
// is valid. A row without an ID is left alone.
TEST_F(RedrawPlanTest, AFullRedrawChecksTheLibraryCellsOfEveryNode) {
    constexpr std::int32_t kOrange = RGB(255, 128, 0), kWhite = RGB(255, 255, 255);
    struct Case {
        const char *id, *type, *cover, *slab;
        double east;
        std::int32_t colour[3];  // Type, Cover Type, CoverSlab
    } cases[] = {
        {"MH1", "MH1200", "C600", "", 10, {kWhite, kWhite, kWhite}},
        {"MH2", "NOT IN THE LIBRARY", "", "", 30, {kOrange, kWhite, kWhite}},
        {"MH9", "BOX", "X900", "S1", 5000, {kWhite, kOrange, kOrange}},  // far out of view
        {"", "NOPE", "", "", 20, {kWhite, kWhite, kWhite}},              // no ID: not checked
        {"MH10", "NOPE", "", "", 40, {kOrange, kWhite, kWhite}},         // the sheet's last row
    };
    const std::int32_t cols[3] = {gColNodeType, gColNodeCoverType, gColNodeCoverSlab};
    std::int32_t row = 0;
    for (const Case& c : cases) {
        ++row;
        node(row, c.id, c.east, 10, c.type);
        g->setText(kNodesSheet, gColNodeCoverType, row, c.cover);
        g->setText(kNodesSheet, gColNodeCoverSlab, row, c.slab);
        for (int k = 0; k < 3; ++k)
            g->setBackColor(kNodesSheet, CellRange::cell(cols[k], row),
                            c.colour[k] == kOrange || !*c.id ? kWhite : kOrange);
    }
    auto colours = [&] {
        std::vector<std::int32_t> v;
        for (std::int32_t r = 1; r <= row; ++r)
            for (std::int32_t col : cols) v.push_back(g->backColor(kNodesSheet, col, r));
        return v;
    };
    const std::vector<std::int32_t> before = colours();
    redraw(true);
    show.nodes = false;
    redraw();
    EXPECT_EQ(colours(), before);
    show.nodes = true;
    redraw();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(g->backColor(kNodesSheet, cols[k], std::int32_t(i) + 1), cases[i].colour[k])
                << "row " << i + 1 << " column " << k;
}

TEST_F(RedrawPlanTest, ARowThatCannotBeDrawnIsLeftOutWithoutABox) {
    // Node rows with values no drawing can use, and a pipe to a node that is
    // not there.
    g->setText(kNodesSheet, gColNodeRotation, 1, "not an angle");
    g->setText(kPipesSheet, gColPipeUpId, 2, "NOWHERE");
    g->setText(kPipesSheet, gColPipeDownOffset, 1, "0.9");  // beyond the 0.6 radius
    EXPECT_EQ(redraw(), RedrawResult::Drawn);
    EXPECT_TRUE(user.boxes().empty());
    EXPECT_GE(firstOf(IsPipe), 0);
}

// A picture whose drawing fails outright (as an impossible size does) for
// the marks of one colour, a given number of times.
class FailingCanvas : public RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;
    std::int32_t failColour = -1;
    int failuresLeft = 0;

protected:
    void render(const Primitive& p) override {
        if (failuresLeft > 0 && p.pen.colour == failColour) {
            --failuresLeft;
            raiseError(err::Overflow);
        }
        RecordingCanvas::render(p);
    }
};

TEST_F(RedrawPlanTest, AStatementThatFailsAsksAbortRetryOrIgnoreAndMarksItsRow) {
    // MH2 is a box chamber (dark blue) and pipe 2 is clay (blue), so each can
    // be made to fail alone.
    g->setText(kNodesSheet, gColNodeType, 2, "BOX");
    g->setText(kPipesSheet, gColPipeType, 2, "CLAY300");
    struct Case {
        const char* what;
        std::int32_t colour;  // the marks that fail
        int failures;
        std::vector<int> answers;
        int sheet;
        std::int32_t row;
        const char* look;  // the box's last line
        RedrawResult result;
        bool failedDrawn, labelsDrawn;
    };
    const Case cases[] = {
        {"node ignored", 0x800000, 1, {vbIgnore}, kNodesSheet, 2, "Look for Nodes tab, Row 2", RedrawResult::Drawn,
         false, true},
        {"node retried", 0x800000, 1, {vbRetry}, kNodesSheet, 2, "Look for Nodes tab, Row 2", RedrawResult::Drawn,
         true, true},
        {"node retried twice", 0x800000, 2, {vbRetry, vbRetry}, kNodesSheet, 2, "Look for Nodes tab, Row 2",
         RedrawResult::Drawn, true, true},
        {"node aborted", 0x800000, 1, {vbAbort}, kNodesSheet, 2, "Look for Nodes tab, Row 2", RedrawResult::Aborted,
         false, false},
        {"pipe ignored", 0x0000FF, 1, {vbIgnore}, kPipesSheet, 2, "Look for Pipes tab, Row 2", RedrawResult::Drawn,
         false, true},
        {"pipe aborted", 0x0000FF, 1, {vbAbort}, kPipesSheet, 2, "Look for Pipes tab, Row 2", RedrawResult::Aborted,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user.clearEvents();
        for (int sheet : {kNodesSheet, kPipesSheet})
            for (std::int32_t r = 1; r <= 3; ++r) g->setBackColor(sheet, CellRange::rowOf(r), Rgb(255, 255, 255));
        g->setActiveSheet(kNodesSheet);
        g->setActiveCell(4, 3);
        g->setActiveSheet(kPipesSheet);
        g->setActiveCell(3, 2);
        FailingCanvas picture(DeviceInfo{1000, 800, 96, 96});
        picture.setBackColor(0xFFFFFF);
        ShowWindow(picture, -5, -5, 60);
        picture.failColour = c.colour;
        picture.failuresLeft = c.failures;
        // Pens left by whatever drew last: the redraw ends with its own.
        picture.setDrawWidth(4);
        picture.setDrawStyle(3);
        for (int a : c.answers) user.pushAnswer(a);
        EXPECT_EQ(RedrawPlan(picture, *g, ViewWindowOf(picture), gShowOrder, false, show), c.result);
        const auto boxes = user.boxes();
        ASSERT_EQ(boxes.size(), c.answers.size());
        for (const UiEvent& box : boxes) {
            EXPECT_EQ(box.title, "Error");
            EXPECT_EQ(box.buttons, MsgButtons::AbortRetryIgnore);
            EXPECT_EQ(box.icon, MsgIcon::Critical);
            EXPECT_EQ(box.text, std::string("What happened in Draw Routine? \r\n"
                                            "Attempted to draw something with illegal dimension.\r\n") +
                                    c.look);
        }
        // The whole row turns orange, the rows around it do not.
        for (std::int32_t col : {1, 5, 10}) EXPECT_EQ(g->backColor(c.sheet, col, c.row), kCellOrange) << col;
        EXPECT_EQ(g->backColor(c.sheet, 1, 1), Rgb(255, 255, 255));
        EXPECT_EQ(g->backColor(c.sheet, 1, 3), Rgb(255, 255, 255));
        const auto& drawn = picture.primitives();
        const auto has = [&](const std::function<bool(const Primitive&)>& f) {
            return std::any_of(drawn.begin(), drawn.end(), f);
        };
        EXPECT_EQ(has([&](const Primitive& p) { return p.pen.colour == c.colour; }), c.failedDrawn);
        EXPECT_EQ(has(IsText), c.labelsDrawn);
        if (c.result == RedrawResult::Aborted) {
            EXPECT_EQ(g->activeSheet(), kNodesSheet);
            EXPECT_EQ(g->activeCol(), 1);
            EXPECT_EQ(g->activeRow(), 1);
            EXPECT_EQ(picture.DrawMode(), vbCopyPen);
            EXPECT_EQ(picture.DrawWidth(), 1);
            EXPECT_EQ(picture.DrawStyle(), 0);
        } else {
            EXPECT_EQ(g->activeSheet(), kPipesSheet);
            EXPECT_EQ(g->activeCol(), 3);
            EXPECT_EQ(picture.DrawWidth(), 1);
            EXPECT_EQ(picture.DrawStyle(), 0);
        }
        EXPECT_FALSE(RedrawBusy());
    }
    // The nodes after a failed one are still drawn once it is ignored.
    user.clearEvents();
    FailingCanvas picture(DeviceInfo{1000, 800, 96, 96});
    ShowWindow(picture, -5, -5, 60);
    picture.failColour = 0x800000;
    picture.failuresLeft = 1;
    user.pushAnswer(vbIgnore);
    EXPECT_EQ(RedrawPlan(picture, *g, ViewWindowOf(picture), gShowOrder, false, show), RedrawResult::Drawn);
    EXPECT_EQ(std::count_if(picture.primitives().begin(), picture.primitives().end(), IsNode), 2);

    // The first row is named and marked like any other.
    g->setText(kNodesSheet, gColNodeType, 2, "MH1200");
    g->setText(kNodesSheet, gColNodeType, 1, "BOX");
    g->setBackColor(kNodesSheet, CellRange::rowOf(2), Rgb(255, 255, 255));
    user.clearEvents();
    picture.clearRecord();
    picture.failuresLeft = 1;
    user.pushAnswer(vbIgnore);
    EXPECT_EQ(RedrawPlan(picture, *g, ViewWindowOf(picture), gShowOrder, false, show), RedrawResult::Drawn);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_TRUE(user.boxes()[0].text.ends_with("Look for Nodes tab, Row 1"));
    EXPECT_EQ(g->backColor(kNodesSheet, 1, 1), kCellOrange);
    EXPECT_EQ(g->backColor(kNodesSheet, 1, 2), Rgb(255, 255, 255));
}

// A model whose drawing fails outright.
class FailingModels : public FakeModels {
public:
    void draw(int, Canvas&, const PlanWindow&) override { raiseError(err::DivisionByZero); }
};

TEST_F(RedrawPlanTest, AFailureBeforeAnyRowIsDrawnNamesRowNoughtAndMarksNoRow) {
    // With the node and pipe layers off no row has been read when the model
    // layer fails.
    FailingModels failing;
    gPlanModels = &failing;
    show.nodes = show.pipes = false;
    user.pushAnswer(vbIgnore);
    EXPECT_EQ(redraw(), RedrawResult::Drawn);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_TRUE(user.boxes()[0].text.ends_with("Look for Nodes tab, Row 0")) << user.boxes()[0].text;
    for (std::int32_t r = 1; r <= 3; ++r) EXPECT_EQ(g->backColor(kNodesSheet, 1, r), Rgb(255, 255, 255)) << r;
    EXPECT_GE(firstOf(IsText), 0);  // the labels on top are still drawn
}

TEST_F(RedrawPlanTest, ZoomLimitScalesWithTheCoordinates) {
    PlanWindow w{1000000, 0, 1000000.1, 100};
    user.pushAnswer(vbOK);
    plan.clearRecord();
    EXPECT_EQ(RedrawPlan(plan, *g, w, gShowOrder, false, show), RedrawResult::ZoomLimit);
    EXPECT_TRUE(plan.primitives().empty());
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "Cannot zoom in this far.");
    w.maxX = 1000000.5;
    EXPECT_EQ(RedrawPlan(plan, *g, w, gShowOrder, false, show), RedrawResult::Drawn);
}

// The limit is a five-millionth of the window's least coordinate, for the
// width against minX and for the height against minY: 0.2 at a million,
// exactly 1 at five million, where a window exactly 1 across still draws.
TEST_F(RedrawPlanTest, ZoomLimitOfTheWidthAndOfTheHeight) {
    struct Case {
        const char* name;
        PlanWindow w;
        bool limited;
    };
    const Case cases[] = {
        {"0.1 wide at a million", {1000000, 0, 1000000.1, 100}, true},
        {"0.5 wide at a million", {1000000, 0, 1000000.5, 100}, false},
        {"0.1 high at a million", {0, 1000000, 100, 1000000.1}, true},
        {"0.5 high at a million", {0, 1000000, 100, 1000000.5}, false},
        {"exactly the limit wide", {5000000, 0, 5000001, 100}, false},
        {"exactly the limit high", {0, 5000000, 100, 5000001}, false},
        {"0.1 wide west of the origin", {-1000000.1, 0, -1000000, 100}, true},
        {"0.1 high south of the origin", {0, -1000000.1, 100, -1000000}, true},
        // A small window near the origin is no limit.
        {"a millimetre square at the origin", {0, 0, 0.001, 0.001}, false},
    };
    for (const Case& c : cases) {
        if (c.limited) user.pushAnswer(vbOK);
        plan.clearRecord();
        const std::size_t boxes = user.boxes().size();
        EXPECT_EQ(RedrawPlan(plan, *g, c.w, gShowOrder, false, show),
                  c.limited ? RedrawResult::ZoomLimit : RedrawResult::Drawn)
            << c.name;
        ASSERT_EQ(user.boxes().size() - boxes, c.limited ? 1u : 0u) << c.name;
        if (c.limited) {
            const UiEvent box = user.boxes().back();
            EXPECT_EQ(box.text, "Cannot zoom in this far.") << c.name;
            EXPECT_EQ(box.title, "") << c.name;
            EXPECT_EQ(box.buttons, MsgButtons::OK) << c.name;
            EXPECT_EQ(box.icon, MsgIcon::Exclamation) << c.name;
            EXPECT_TRUE(plan.primitives().empty()) << c.name;
        }
    }
}

TEST_F(RedrawPlanTest, TheLayersUnderTheNetworkComeFromTheCache) {
    gPlanModels = &models;
    FakeCache cache;
    redraw(false, &cache);
    EXPECT_EQ(models.draws, 1);
    EXPECT_TRUE(models.busyWhileDrawing);
    EXPECT_FALSE(RedrawBusy());
    EXPECT_EQ(cache.stores, 1);
    redraw(false, &cache);
    EXPECT_EQ(models.draws, 1);
    EXPECT_EQ(cache.restores, 1);
    EXPECT_GE(firstOf(IsNode), 0);
    // A model drawn differently, or another view, draws it again.
    models.stamp = 2;
    redraw(false, &cache);
    EXPECT_EQ(models.draws, 2);
    ShowWindow(plan, 0, 0, 80);
    redraw(false, &cache);
    EXPECT_EQ(models.draws, 3);
    // A model drawn over the network is never taken from the cache.
    gShowOrder = {0, 5, 1, 3, 2, 4, 6};
    redraw(false, &cache);
    redraw(false, &cache);
    EXPECT_EQ(models.draws, 5);
}

TEST_F(RedrawPlanTest, MarksOnTopOfEverything) {
    gFirstCornerX = 30;
    gFirstCornerY = 30;
    gSelectedNodes.add(*g, 1);
    gSectionStartSet = gSectionEndSet = true;
    gSectionLine = {0, 20, 0, 20, 10, 10};
    redraw();
    const auto& p = plan.primitives();
    ASSERT_FALSE(p.empty());
    const int marker = firstOf([](const Primitive& x) { return x.kind == Primitive::Rectangle && x.pen.colour == 255; });
    EXPECT_GE(marker, 0);
    EXPECT_GT(marker, firstOf(IsText));
    // The row marker and the section's three handles, reversible.
    int reversibleCircles = 0;
    for (const Primitive& x : p) reversibleCircles += x.kind == Primitive::Ellipse && x.drawMode == vbNotXorPen;
    EXPECT_EQ(reversibleCircles, 4);
    EXPECT_DOUBLE_EQ(gPlanScaleHeight, plan.ScaleHeight());
    EXPECT_EQ(plan.DrawMode(), vbCopyPen);
    EXPECT_EQ(plan.FillStyle(), 1);
}

// The row marker stands only when both its corner coordinates are set: a
// circle a fiftieth of the view's height (48 / 50) about them, 2 pixels
// wide; the section line only when both its ends are set, its middle handle
// filled green.
TEST_F(RedrawPlanTest, TheMarksNeedBothTheirPoints) {
    struct Case {
        double cornerY;
        bool end;
        int circles;  // reversible circles: the row marker and the section's three handles
    };
    for (const Case c : {Case{30, true, 4}, Case{1e20, true, 3}, Case{30, false, 1}}) {
        SCOPED_TRACE(std::to_string(c.cornerY) + (c.end ? " with the end" : " without the end"));
        gFirstCornerX = 30;
        gFirstCornerY = c.cornerY;
        gSectionStartSet = true;
        gSectionEndSet = c.end;
        gSectionLine = {0, 20, 0, 20, 10, 10};
        redraw();
        int circles = 0, marker = 0, greenCentre = 0;
        for (const Primitive& x : plan.primitives()) {
            if (x.kind != Primitive::Ellipse || x.drawMode != vbNotXorPen) continue;
            ++circles;
            if (std::fabs(x.world[0].x - 30) < 1e-9 && std::fabs(x.world[0].y - 30) < 1e-9) {
                ++marker;
                EXPECT_NEAR(x.world[1].x, 48.0 / 50, 1e-9);
                EXPECT_EQ(x.pen.width, 2);
            }
        }
        // The middle handle (10, 10) is drawn in the picture's pixels: (250, 550).
        for (const Primitive& x : plan.primitives())
            greenCentre += x.kind == Primitive::Ellipse && x.brush.colour == 0xFF00u &&
                           std::fabs((x.device[0].x + x.device[1].x) / 2 - 250) <= 1 &&
                           std::fabs((x.device[0].y + x.device[1].y) / 2 - 550) <= 1;
        EXPECT_EQ(circles, c.circles);
        EXPECT_EQ(marker, c.cornerY == 30 ? 1 : 0);
        EXPECT_EQ(greenCentre, c.end ? 1 : 0);
    }
}

// A label over a geotag pin is written on a patch of the background; the
// labels after it are transparent again, and so is the picture.
TEST_F(RedrawPlanTest, OnlyALabelOverAPinIsWrittenOnAPatch) {
    gGeotagPinCovers = [](Canvas&) { return std::vector<PlanBox>{{8, 8, 14, 12}}; };  // MH1 at (10, 10)
    gShowOrder = {0, 1};
    redraw();
    gGeotagPinCovers = nullptr;
    std::map<std::string, bool> opaque;
    for (const Primitive& x : plan.primitives()) {
        if (!IsText(x)) continue;
        opaque[x.text] = x.opaque;
        EXPECT_EQ(x.drawMode, vbCopyPen) << x.text;
    }
    EXPECT_EQ(opaque, (std::map<std::string, bool>{{"MH1", true}, {"MH2", false}, {"MH3", false}}));
    EXPECT_TRUE(plan.FontTransparent());
}

// A pipe that reaches half a metre into the view from beyond its left edge
// (the view starts at -5) is drawn.
TEST_F(RedrawPlanTest, APipeReachingInFromBeyondTheViewIsDrawn) {
    node(4, "U", -30, 10, "NOPE");
    node(5, "D", -4.5, 10, "NOPE");
    pipe(3, "D", "U");
    redraw();
    bool drawn = false;
    for (const Primitive& x : plan.primitives())
        drawn = drawn || (IsPipe(x) && std::fabs(std::min(x.world[0].x, x.world[1].x) + 30) < 1e-9 &&
                          std::fabs(std::max(x.world[0].x, x.world[1].x) + 4.5) < 1e-9);
    EXPECT_TRUE(drawn);
}

// What a redraw put on the picture, primitive by primitive: kind, device
// points, pen and text.
std::string Picture(const std::vector<Primitive>& drawn) {
    std::string out;
    char b[96];
    for (const Primitive& p : drawn) {
        out += std::to_string(int(p.kind)) + ' ' + std::to_string(p.pen.colour) + ' ' + p.text;
        for (const PointD& d : p.device) {
            std::snprintf(b, sizeof b, " %.0f,%.0f", d.x, d.y);
            out += b;
        }
        out += '\n';
    }
    return out;
}

// The drawing keeps what it read of each pipe row between redraws; an
// edit of the Nodes or Pipes sheet must show on the very next redraw, as a
// drawing that reads every row afresh shows it.
TEST_F(RedrawPlanTest, EditsShowOnTheNextRedrawAsOnAFreshReading) {
    for (std::int32_t r = 1; r <= 3; ++r) g->setText(kNodesSheet, gColNodeCoverLevel, r, "12.000");
    for (std::int32_t r = 1; r <= 2; ++r) {
        g->setText(kPipesSheet, gColPipeUpOutlet, r, r == 1 ? "11.300" : "11.500");
        g->setText(kPipesSheet, gColPipeDownOutlet, r, r == 1 ? "11.200" : "11.300");
    }
    redraw();
    std::string shown = Picture(plan.primitives());
    ASSERT_GE(firstOf(IsTrench), 0);
    struct Edit {
        const char* what;
        int sheet;
        std::int32_t col, row;
        const char* text;
    };
    const Edit edits[] = {
        {"a node moved", kNodesSheet, gColNodeEasting, 1, "12.500"},
        {"a node moved north", kNodesSheet, gColNodeNorthing, 3, "33.000"},
        {"a cover level raised (a deep trench)", kNodesSheet, gColNodeCoverLevel, 3, "14.500"},
        {"a node renamed", kNodesSheet, gColNodeId, 3, "MH3A"},
        {"the pipe following the new name", kPipesSheet, gColPipeDownId, 2, "MH3A"},
        {"a node's chamber changed", kNodesSheet, gColNodeType, 2, "BOX"},
        {"a pipe offset at its end", kPipesSheet, gColPipeDownOffset, 1, "0.300"},
        {"a pipe's type changed", kPipesSheet, gColPipeType, 2, "CLAY300"},
        {"a pipe's invert lowered (a deep trench)", kPipesSheet, gColPipeUpOutlet, 1, "9.000"},
        {"a pipe curved", kPipesSheet, gColPipeRadius, 1, "-40"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        g->setText(e.sheet, e.col, e.row, e.text);
        redraw();
        const std::string edited = Picture(plan.primitives());
        EXPECT_NE(edited, shown);
        ForgetPipeRowReadings();
        redraw();
        EXPECT_EQ(edited, Picture(plan.primitives()));
        shown = edited;
    }
}

// A pipe or a trench whose line lies just beyond an edge of the view, but
// whose wall or trench side reaches into it, is drawn, on every side. The
// view is 0..10 east by 0..8 north at 100 pixels a unit. A PVC150 pipe
// (outer half width 0.075 + 0.025 = 0.1) 0.05 beyond an edge shows its wall;
// a deep trench 2.0 wide (half 1.0, the 3.4 m cut beyond the 1.0 m of a wide
// trench) 0.9 beyond an edge shows its side 0.1 inside.
TEST_F(RedrawPlanTest, APipeOrTrenchJustBeyondAnEdgeOfTheViewIsDrawn) {
    ShowWindow(plan, 0, 0, 10);
    ReplaceDefinitionCollections({}, {PlanPipe("PVC150", 0.15, 0.025), PlanPipe("DEEP", 0.15, 0.025, "SOLID",
                                                                                  0xFF0000, 0.6, 2.0)},
                                 {}, {});
    struct Side {
        const char* name;
        double x1, y1, x2, y2;  // the up and down node of the line beyond the edge
        bool vertical;           // the line runs north-south
    };
    for (const Side& s : {Side{"west", -0.05, 6, -0.05, 2, true}, Side{"east", 10.05, 6, 10.05, 2, true},
                          Side{"south", 8, -0.05, 2, -0.05, false}, Side{"north", 8, 8.05, 2, 8.05, false}}) {
        SCOPED_TRACE(s.name);
        node(4, "U", s.x1, s.y1, "NOPE");
        node(5, "D", s.x2, s.y2, "NOPE");
        pipe(3, "D", "U");
        redraw();
        const double at = s.vertical ? s.x1 : s.y1;
        const auto along = [&](const Primitive& p, double v) {
            return p.world.size() == 2 && std::fabs((s.vertical ? p.world[0].x : p.world[0].y) - v) < 1e-9 &&
                   std::fabs((s.vertical ? p.world[1].x : p.world[1].y) - v) < 1e-9;
        };
        EXPECT_GE(firstOf([&](const Primitive& p) { return IsPipe(p) && along(p, at); }), 0);

        // The trench, 0.9 beyond the edge: its near side lies 0.1 inside.
        const double out = at < 0 ? -0.9 : 0.9, edge = s.vertical ? (at < 0 ? 0 : 10) : (at < 0 ? 0 : 8);
        node(4, "U", s.vertical ? edge + out : s.x1, s.vertical ? s.y1 : edge + out, "NOPE");
        node(5, "D", s.vertical ? edge + out : s.x2, s.vertical ? s.y2 : edge + out, "NOPE");
        g->setText(kPipesSheet, gColPipeType, 3, "DEEP");
        for (std::int32_t r : {4, 5}) g->setText(kNodesSheet, gColNodeCoverLevel, r, "14.500");
        g->setText(kPipesSheet, gColPipeUpOutlet, 3, "11.100");
        g->setText(kPipesSheet, gColPipeDownOutlet, 3, "11.000");
        redraw();
        EXPECT_GE(firstOf([&](const Primitive& p) { return IsTrench(p) && along(p, edge - out / 9); }), 0);
        for (std::int32_t r : {4, 5}) g->setText(kNodesSheet, gColNodeCoverLevel, r, "");
        g->setText(kPipesSheet, gColPipeUpOutlet, 3, "");
        g->setText(kPipesSheet, gColPipeDownOutlet, 3, "");
    }
}

// Trenches are drawn dotted; what is drawn after them (here the background
// model, whose line-mode features keep the picture's pen style) is solid.
// And a redraw leaves the picture's pen solid and one pixel wide, whatever
// it found.
TEST_F(RedrawPlanTest, WhatIsDrawnAfterTheTrenchesIsSolid) {
    for (std::int32_t r = 1; r <= 3; ++r) g->setText(kNodesSheet, gColNodeCoverLevel, r, "12.000");
    g->setText(kPipesSheet, gColPipeUpOutlet, 1, "11.300");
    g->setText(kPipesSheet, gColPipeDownOutlet, 1, "11.200");
    gPlanModels = &models;
    gShowOrder = {0, 5, 4};  // the trenches, then the model on top
    redraw();
    ASSERT_GE(firstOf(IsTrench), 0);
    EXPECT_EQ(plan.primitives()[std::size_t(firstOf(IsTrench))].pen.style, 2);
    ASSERT_GT(firstOf(IsModel), firstOf(IsTrench));
    EXPECT_EQ(plan.primitives()[std::size_t(firstOf(IsModel))].pen.style, 0);

    gShowOrder = {0, 1};  // the labels alone, which leave the pen as it is
    plan.setDrawStyle(3);
    plan.setDrawWidth(4);
    redraw();
    ASSERT_GE(firstOf(IsText), 0);
    EXPECT_EQ(plan.DrawStyle(), 0);
    EXPECT_EQ(plan.DrawWidth(), 1);
}

// A culvert whose definition gives no trench widths stands out of its line
// by its own outer half width: 1.5 bore and 0.1 walls, 0.85 each side. Its
// line 0.8 beyond the east edge of a view 2 wide (500 pixels a unit) puts
// its wall 0.05 inside the view, and it is drawn.
TEST_F(RedrawPlanTest, AWideCulvertJustBeyondTheViewIsDrawn) {
    ShowWindow(plan, 0, 0, 2);
    ReplaceDefinitionCollections({}, {PlanPipe("CULVERT", 1.5, 0.1, "SOLID", 0xFF0000, 0, 0)}, {}, {});
    node(4, "U", 2.8, 1.4, "NOPE");
    node(5, "D", 2.8, 0.2, "NOPE");
    pipe(3, "D", "U", "CULVERT");
    redraw();
    EXPECT_GE(firstOf([](const Primitive& p) {
                  return IsPipe(p) && p.world.size() == 2 && std::fabs(p.world[0].x - 2.8) < 1e-9 &&
                         std::fabs(p.world[1].x - 2.8) < 1e-9;
              }),
              0);
}

// A shallow trench of a definition that gives only the shallow width, 2.0
// (half 1.0): its line 0.9 beyond the east edge puts its side 0.1 inside.
TEST_F(RedrawPlanTest, AShallowTrenchJustBeyondTheViewIsDrawn) {
    ShowWindow(plan, 0, 0, 2);
    ReplaceDefinitionCollections({}, {PlanPipe("SHALLOW", 0.15, 0.025, "SOLID", 0xFF0000, 2.0, 0)}, {}, {});
    node(4, "U", 2.9, 1.4, "NOPE");
    node(5, "D", 2.9, 0.2, "NOPE");
    pipe(3, "D", "U", "SHALLOW");
    for (std::int32_t r : {4, 5}) g->setText(kNodesSheet, gColNodeCoverLevel, r, "12.000");
    g->setText(kPipesSheet, gColPipeUpOutlet, 3, "11.300");  // 0.7 deep: a shallow trench
    g->setText(kPipesSheet, gColPipeDownOutlet, 3, "11.200");
    redraw();
    EXPECT_GE(firstOf([](const Primitive& p) {
                  return IsTrench(p) && p.world.size() == 2 && std::fabs(p.world[0].x - 1.9) < 1e-9 &&
                         std::fabs(p.world[1].x - 1.9) < 1e-9;
              }),
              0);
}

}  // namespace
}  // namespace fluvanta::test
