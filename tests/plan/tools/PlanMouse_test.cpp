// The plan's mouse, wheel and Esc, driven with synthetic events in plan
// units on the sample network and on small typed networks; questions are
// answered by the scripted user.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "common/Globals.h"
#include "network/calc/WholeRecalc.h"
#include "network/calc/AddRows.h"
#include "network/calc/NodeShift.h"
#include "network/support/NodeShiftWithJunctions.h"
#include "network/worksheets/WorksheetTestSupport.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "network/calc/Selections.h"
#include "network/worksheets/Lookups.h"
#include "plan/tools/PlanToolTestSupport.h"

namespace fluvanta::test {
namespace {

class PlanMouseTest : public PlanToolTest {
protected:
    // The reversible (XOR) figures recorded since `from` that are still on
    // the picture: each drawn an odd number of times.
    static std::size_t ReversibleLeft(const std::vector<Primitive>& record, std::size_t from = 0, int kind = -1) {
        std::map<std::tuple<int, std::vector<std::pair<double, double>>>, int> count;
        for (std::size_t i = from; i < record.size(); ++i) {
            const Primitive& p = record[i];
            if (p.drawMode != vbNotXorPen && p.drawMode != vbInvert && p.drawMode != vbXorPen) continue;
            if (kind >= 0 && int(p.kind) != kind) continue;
            std::vector<std::pair<double, double>> pts;
            for (const PointD& d : p.device) pts.push_back({d.x, d.y});
            if (p.kind == Primitive::Line && pts.size() == 2 && pts[1] < pts[0]) std::swap(pts[0], pts[1]);
            ++count[{int(p.kind), pts}];
        }
        std::size_t odd = 0;
        for (const auto& [k, n] : count) {
            odd += n % 2;
            if (n % 2 && getenv("PLAN_DEBUG")) {
                std::cerr << "odd kind " << std::get<0>(k);
                for (auto& pt : std::get<1>(k)) std::cerr << " (" << pt.first << "," << pt.second << ")";
                std::cerr << "\n";
            }
        }
        return odd;
    }
    void nodeXY(const std::string& id, double& x, double& y) { ASSERT_TRUE(FindNodeXY(id, g(), x, y)); }
    // The figures of one kind and pen recorded since `from` whose middle
    // lies within 1 unit of (cx, cy).
    int drawnAt(double cx, double cy, int drawMode, Primitive::Kind kind, std::size_t from = 0) {
        int n = 0;
        const std::vector<Primitive>& record = canvas().primitives();
        for (std::size_t i = from; i < record.size(); ++i) {
            const Primitive& q = record[i];
            if (q.kind != kind || q.drawMode != drawMode || q.world.empty()) continue;
            double mx = 0, my = 0;
            for (const PointD& w : q.world) {
                mx += w.x / double(q.world.size());
                my += w.y / double(q.world.size());
            }
            if (std::fabs(mx - cx) < 1 && std::fabs(my - cy) < 1) ++n;
        }
        return n;
    }
};

TEST_F(PlanMouseTest, CoordinatesOnTheStatusBar) {
    startEmpty();
    plan().picMain_MouseMove(0, 234.5f, 678.25f);
    EXPECT_EQ(view->panelText(kPanelMouse), " E:234.500, N:678.250 ");
    EXPECT_EQ(gPlanTools.cursorX, 234.5);
    EXPECT_EQ(view->panelText(kPanelTriSurface), "");
}

// A primary model whose surface lookup fails the first `failures` times.
class FailingSurfaceModel : public PlanModelSource {
public:
    mutable int failures = 1;
    int modelCount() const override { return 1; }
    PlanModelInfo info(int) const override {
        PlanModelInfo i;
        i.loaded = true;
        return i;
    }
    void draw(int, Canvas&, const PlanWindow&) override {}
    int primaryModel() const override { return 1; }
    std::int32_t triangleAt(int, double, double) override { return 7; }
    std::int32_t triangleLayer(int, std::int32_t) const override {
        if (failures > 0) {
            --failures;
            throw RuntimeError(482, "Printer error");
        }
        return 3;
    }
    std::string layerName(int, std::int32_t layer) const override { return layer == 3 ? "Road" : "?"; }
    double levelAt(int, double, double) override { return 12.3456; }
    std::uint64_t drawStamp() const override { return 1; }
};

// A failing statement of a move asks the error handler, whose answer repeats
// it, goes on with the next statement, or ends the move; while the rubber
// line of the add-pipe tool follows the pointer a failure is passed over.
TEST_F(PlanMouseTest, AnErrorDuringAMoveIsRetriedPassedOverOrEndsTheMove) {
    struct Case {
        const char* name;
        bool rubberLine;
        int answer;  // 0: no box expected
        const char* surface;
        const char* level;
    };
    const Case cases[] = {
        {"retry", false, vbRetry, "Surface 3: Road", "A: 12.346"},
        {"ignore", false, vbIgnore, "Surface 0: ?", "A: 12.346"},
        {"abort", false, vbAbort, "before", "before"},
        {"rubber line", true, 0, "Surface 0: ?", "A: 12.346"},
    };
    startEmpty();
    FailingSurfaceModel model;
    gPlanModels = &model;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.failures = 1;
        ui->clearEvents();
        gPlanTools.picMainFirstmouse = c.rubberLine;
        gPlanTools.picMainSecondmouse = false;
        window().toolbarMode = c.rubberLine ? kToolAddPipe : 0;
        view->setPanelText(kPanelTriSurface, "before");
        view->setPanelText(kPanelTriHeight, "before");
        if (c.answer != 0) ui->pushAnswer(c.answer);
        plan().picMain_MouseMove(0, 10.0f, 20.0f);
        const auto boxes = ui->boxes();
        ASSERT_EQ(boxes.size(), c.answer != 0 ? 1u : 0u);
        if (c.answer != 0) {
            EXPECT_EQ(boxes[0].title, "Error in somewhere");
        }
        EXPECT_EQ(view->panelText(kPanelTriSurface), c.surface);
        EXPECT_EQ(view->panelText(kPanelTriHeight), c.level);
        EXPECT_EQ(ui->pending(), 0u);
    }
    gPlanModels = nullptr;
    gPlanTools.picMainFirstmouse = false;
    window().toolbarMode = 0;
}

TEST_F(PlanMouseTest, AddPipeFromNodeToNodeOpensTheDialog) {
    startWithSample();
    std::int32_t loaded = 0, unloaded = 0;
    AddPipeDialogFill shown;
    int shows = 0;
    gPlanDialogs.loadAddPipeDialog = [&](MainWindowState&, std::int32_t row) { loaded = row; };
    gPlanDialogs.showAddPipeDialog = [&](MainWindowState&, const AddPipeDialogFill& f) {
        shown = f;
        ++shows;
    };
    gPlanDialogs.unloadAddPipeDialog = [&] { ++unloaded; };
    gPlanTools.pipeTypeIndex = 4;
    gPlanTools.downOffset = 0.25;
    plan().Toolbar_ButtonClick(2, "lineadd");
    canvas().clearRecord();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    nodeXY("MH09", x1, y1);
    nodeXY("MH01", x2, y2);
    plan().picMain_MouseDown(kLeftButton, float(x1 + 0.3), float(y1 - 0.2));
    EXPECT_EQ(loaded, FindNodeRow(g(), "MH09"));
    EXPECT_TRUE(gPlanTools.picMainFirstmouse);
    EXPECT_EQ(gPlanTools.connectIndex, 2);
    plan().picMain_MouseMove(0, float(x1 + 5), float(y1));
    // The start node again is no end node.
    plan().picMain_MouseDown(kLeftButton, float(x1), float(y1));
    EXPECT_EQ(shows, 0);
    plan().picMain_MouseDown(kLeftButton, float(x2 + 1), float(y2));
    ASSERT_EQ(shows, 1);
    EXPECT_EQ(shown.startNodeRow, FindNodeRow(g(), "MH09"));
    EXPECT_EQ(shown.endNodeRow, FindNodeRow(g(), "MH01"));
    EXPECT_EQ(shown.pipeTypeIndex, 4);
    EXPECT_EQ(shown.connectIndex, 2);
    EXPECT_EQ(shown.downOffsetText, "0.250");
    EXPECT_TRUE(gPlanTools.picMainSecondmouse);
    EXPECT_EQ(gPlanTools.secondMouseX, float(x2));
    // A right release cancels: the dialog goes, the line goes, the tool ends.
    plan().picMain_MouseUp(kRightButton, 0, 0);
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(mode(), kToolNone);
    // Of the reversible figures only the row marker's move is left: off the
    // node it stood on, onto the start node.
    EXPECT_EQ(ReversibleLeft(canvas().primitives()), 2u);
}

TEST_F(PlanMouseTest, WithoutTheAddPipeDialogTheSecondNodeSaysSo) {
    startWithSample();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    nodeXY("MH01", x1, y1);
    nodeXY("MH02", x2, y2);
    plan().Toolbar_ButtonClick(2, "lineadd");
    canvas().clearRecord();
    plan().picMain_MouseDown(kLeftButton, float(x1), float(y1));
    plan().picMain_MouseMove(0, float(x1 + 10), float(y1 + 3));
    ui->pushAnswer(vbOK);
    plan().picMain_MouseDown(kLeftButton, float(x2), float(y2));
    EXPECT_FALSE(gPlanTools.picMainFirstmouse);
    // The rubber line is gone; the row marker stood on MH01 already.
    EXPECT_EQ(ReversibleLeft(canvas().primitives(), 0), 0u);
}

TEST_F(PlanMouseTest, DeleteNodeTakesItsPipesJunctionsAndComponentRows) {
    startWithSample();
    const std::int32_t pipes = g().dataRowCnt(kPipesSheet);
    const std::int32_t comps = g().dataRowCnt(kPipeCompSheet);
    gNetworkModified = false;
    plan().Toolbar_ButtonClick(2, "ptdelete");
    double x = 0, y = 0;
    nodeXY("MH06", x, y);
    const std::int32_t row = FindNodeRow(g(), "MH06");
    ui->pushAnswer(vbYes);
    plan().picMain_MouseDown(kLeftButton, float(x + 0.1), float(y));
    const UiEvent q = ui->boxes().at(0);
    EXPECT_EQ(q.title, "Delete Node");
    EXPECT_EQ(q.text, "Are you sure you want to delete this node?" + gCrLf + "  Row " + std::to_string(row) + gCrLf +
                          " East 400200" + gCrLf + "North 200045" + gCrLf);
    EXPECT_EQ(FindNodeRow(g(), "MH06"), 0);
    // MH07~MH06, MH06~MH05 and the junction pipe on MH06~MH05.
    EXPECT_EQ(g().dataRowCnt(kPipesSheet), pipes - 3);
    EXPECT_EQ(g().dataRowCnt(kPipeCompSheet), comps - 3);
    EXPECT_LT(FindNodeCompRow(g(), "MH06"), 1);
    // MH05 drained through MH06~MH05: its Node Components row is worked out
    // again without that outlet (the 300 mm pipe), from its 225 mm inlet.
    const std::int32_t mh05 = FindNodeCompRow(g(), "MH05");
    ASSERT_GT(mh05, 0);
    EXPECT_EQ(g().text(kNodeCompSheet, gColNodeCompOutletDia, mh05), "[0.225]");
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(mode(), kToolNone);
}

TEST_F(PlanMouseTest, DeleteNodeAnsweredNoRemovesNothingButEndsTheTool) {
    startWithSample();
    const std::int32_t nodes = g().dataRowCnt(kNodesSheet);
    plan().Toolbar_ButtonClick(2, "ptdelete");
    double x = 0, y = 0;
    nodeXY("MH03", x, y);
    ui->pushAnswer(vbNo);
    plan().picMain_MouseDown(kLeftButton, float(x), float(y));
    EXPECT_EQ(g().dataRowCnt(kNodesSheet), nodes);
    EXPECT_EQ(mode(), kToolNone);
}

TEST_F(PlanMouseTest, ShiftNodeKeepsTheGrabOffsetAndRecalculatesItsPipes) {
    startWithSample();
    plan().Toolbar_ButtonClick(2, "ptshift");
    double x = 0, y = 0;
    nodeXY("MH02", x, y);
    const std::string oldLength = g().text(kPipesSheet, gColPipeLength, 1);
    plan().picMain_MouseDown(kLeftButton, float(x + 0.5), float(y + 0.25));
    EXPECT_TRUE(gPlanTools.picMainFirstmouse);
    EXPECT_FLOAT_EQ(float(gPlanTools.grabOffsetX), 0.5f);
    plan().picMain_MouseMove(kLeftButton, float(x + 3.5), float(y + 4.25));
    plan().picMain_MouseMove(kLeftButton, float(x + 5.5), float(y + 2.25));
    canvas().clearRecord();
    const int refreshes = view->planRefreshes;
    plan().picMain_MouseUp(kLeftButton, float(x + 5.5), float(y + 2.25));
    // The picture shows the node where it was let go.
    EXPECT_GT(view->planRefreshes, refreshes);
    double nx = 0, ny = 0;
    nodeXY("MH02", nx, ny);
    EXPECT_NEAR(nx, x + 5, 1e-3);
    EXPECT_NEAR(ny, y + 2, 1e-3);
    // On the plan the node is rubbed out where it stood and drawn where it
    // was let go (at this zoom its chamber is a dot and its cover a small
    // square of four lines); the pen is the plain one again afterwards.
    EXPECT_EQ(drawnAt(x, y, vbNotXorPen, Primitive::Pixel), 1);
    EXPECT_EQ(drawnAt(x, y, vbNotXorPen, Primitive::Line), 4);
    EXPECT_EQ(drawnAt(x, y, vbCopyPen, Primitive::Pixel) + drawnAt(x, y, vbCopyPen, Primitive::Line), 0);
    EXPECT_EQ(drawnAt(x + 5, y + 2, vbCopyPen, Primitive::Pixel), 1);
    EXPECT_EQ(drawnAt(x + 5, y + 2, vbCopyPen, Primitive::Line), 4);
    EXPECT_EQ(canvas().DrawMode(), vbCopyPen);
    EXPECT_NE(g().text(kPipesSheet, gColPipeLength, 1), oldLength);
    EXPECT_TRUE(ui->boxes().empty());  // no junction hangs on MH02
    EXPECT_EQ(mode(), kToolShiftNode);
    // The tool stays on for the next node: MH03 dragged 3 m east.
    double x3 = 0, y3 = 0;
    nodeXY("MH03", x3, y3);
    plan().picMain_MouseDown(kLeftButton, x3, y3);
    plan().picMain_MouseMove(kLeftButton, x3 + 3, y3);
    plan().picMain_MouseUp(kLeftButton, x3 + 3, y3);
    EXPECT_EQ(g().text(kNodesSheet, gColNodeEasting, 3), "400083.000");
    EXPECT_EQ(g().text(kNodesSheet, gColNodeNorthing, 3), "200012.000");
}

// On a grid whose northings run in millions (a UTM zone), a node dragged by
// 2.37 m east and 5.37 m north lands there, to the millimetre: the pointer's
// plan position is not rounded to the half metre that single precision
// holds at 5.7 million.
TEST_F(PlanMouseTest, ANodeDraggedOnAGridOfMillionsLandsWhereItIsLetGo) {
    startEmpty();
    node(1, "MH1", 512340, 5712340);
    node(2, "MH2", 512370, 5712380);
    pipe(1, "MH2", "MH1", "{5B0E6D1C-8F1A-4C62-9E07-2D3A4B5C6D7E}");
    view100(512300, 5712300, 120);
    plan().Toolbar_ButtonClick(2, "ptshift");
    plan().picMain_MouseDown(kLeftButton, 512340.0, 5712340.0);
    ASSERT_TRUE(gPlanTools.picMainFirstmouse);
    plan().picMain_MouseMove(kLeftButton, 512341.25, 5712343.125);
    plan().picMain_MouseMove(kLeftButton, 512342.37, 5712345.37);
    plan().picMain_MouseUp(kLeftButton, 512342.37, 5712345.37);
    EXPECT_EQ(g().text(kNodesSheet, gColNodeEasting, 1), "512342.370");
    EXPECT_EQ(g().text(kNodesSheet, gColNodeNorthing, 1), "5712345.370");
    // The status bar shows where the pointer is, to the millimetre too.
    plan().picMain_MouseMove(0, 512355.123, 5712361.789);
    EXPECT_EQ(view->panelText(kPanelMouse), " E:512355.123, N:5712361.789 ");
}

TEST_F(PlanMouseTest, ShiftingANodeWithJunctionsAsksAndCancelLeavesIt) {
    startWithSample();
    plan().Toolbar_ButtonClick(2, "ptshift");
    double x = 0, y = 0;
    nodeXY("MH06", x, y);
    plan().picMain_MouseDown(kLeftButton, float(x), float(y));
    plan().picMain_MouseMove(kLeftButton, float(x + 2), float(y));
    ui->pushAnswer(vbCancel);
    plan().picMain_MouseUp(kLeftButton, float(x + 2), float(y));
    ASSERT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(ui->boxes()[0].title, "Node Shift");
    EXPECT_NE(ui->boxes()[0].text.find("90\xB0"), std::string::npos);
    double nx = 0, ny = 0;
    nodeXY("MH06", nx, ny);
    EXPECT_EQ(nx, x);
}

// MH06 (400200, 200045) dragged up its inlet pipe towards MH05 (400160,
// 200030) until it stands 15 m from MH05, at (400174.045, 200035.267), with
// the junction pipes keeping their angles (No). The junction from MH12
// joins that pipe 20 m up from MH06, 22.720 m down from MH05; at its old
// angle it would now join 7.720 m beyond MH06, and the user declines that
// at the second question. The node stays where it was, on the sheet and on
// the plan: nothing of it is rubbed out, nothing drawn at the drop point.
TEST_F(PlanMouseTest, AShiftDeclinedAtTheJunctionQuestionLeavesTheNodeOnThePlanWhereItIs) {
    startWithSample();
    plan().Toolbar_ButtonClick(2, "ptshift");
    const double x = 400200, y = 200045, nx = 400174.045, ny = 200035.267;
    const std::size_t drawn = canvas().primitives().size();
    plan().picMain_MouseDown(kLeftButton, x, y);
    ASSERT_TRUE(gPlanTools.shiftHasJunctions);
    plan().picMain_MouseMove(kLeftButton, nx, ny);
    ui->pushAnswer(vbNo);  // keep the angles
    ui->pushAnswer(vbNo);  // not beyond the node
    plan().picMain_MouseUp(kLeftButton, nx, ny);
    ASSERT_EQ(ui->boxes().size(), 2u);
    EXPECT_EQ(ui->boxes()[0].title, "Node Shift");
    EXPECT_NE(ui->boxes()[1].text.find("negative distance"), std::string::npos);
    EXPECT_EQ(g().text(kNodesSheet, gColNodeEasting, 6), "400200.000");
    EXPECT_EQ(g().text(kNodesSheet, gColNodeNorthing, 6), "200045.000");
    EXPECT_EQ(g().text(kPipesSheet, gColPipeDownId, 11), "J(MH05,20.000,MH06)");
    for (const Primitive::Kind kind : {Primitive::Pixel, Primitive::Line}) {
        EXPECT_EQ(drawnAt(x, y, vbNotXorPen, kind, drawn), 0) << "rubbed out where it still is";
        EXPECT_EQ(drawnAt(nx, ny, vbCopyPen, kind, drawn), 0) << "drawn where it is not";
    }
    EXPECT_EQ(ReversibleLeft(canvas().primitives(), drawn, Primitive::Ellipse), 0u);  // the grab marker is gone
}

// A node dragged on the plan moves the junction pipes on its pipes as Node
// Shift does: their points, levels and lengths, nested ones after the pipe
// they join even from a higher row. MH1 <- MH2 runs 50 m north, inverts 50.900
// to 51.150; MH6 joins it 20 m up from MH1; MH8 joins it 35 m up, and MH9
// joins that junction pipe 5 m from its connection point (the row above it).
// MH1 is dragged 10 m south, so the main pipe is 60 m long.
TEST_F(PlanMouseTest, DraggingANodeMovesTheJunctionPipesOnItsPipes) {
    constexpr double E0 = 412500, N0 = 286300;
    const double f = 5 / std::hypot(15.0, 10.0);  // 5 m up the 18.028 m from (E0, N0 + 25) to MH8
    const struct {
        const char* name;
        int answer;
        const char *id6, *point6;  // MH6's junction ID and J Node
        double inlet6;             // its level on the main pipe
    } cases[] = {
        // The 20 m kept: the point moves south with MH1.
        {"Yes keeps the distances", vbYes, "J(MH2,20,MH1)", "412500.000,286310.000", 50.9 + 0.25 * 20 / 60},
        // The right angle kept: the point stays, now 30 m from MH1.
        {"No keeps the angles", vbNo, "J(MH2,30.000,MH1)", "412500.000,286320.000", 50.9 + 0.25 * 30 / 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startEmpty();
        Grid& grid = g();
        bool modified = false;
        const auto addNode = [&](const char* id, double e, double n, double cover, double invert) {
            return AddNodeRow(grid, e, n, modified, id, "MH1200", cover, invert, -999, 0, "", "", "");
        };
        const std::int32_t mh1 = addNode("MH1", E0, N0, 52.4, 50.9);
        const std::int32_t mh2 = addNode("MH2", E0, N0 + 50, 52.9, 51.15);
        addNode("MH6", E0 + 15, N0 + 20, 52.8, 51.3);
        addNode("MH8", E0 - 15, N0 + 35, 53.0, 51.45);
        addNode("MH9", E0 - 12, N0 + 45, 53.1, 51.7);
        const std::int32_t main = AddPipeRow(grid, mh1, mh2, modified, "P300", 0, -999, 0, 0);
        ASSERT_EQ(main, 1);
        const std::string mainGuid = grid.text(kPipesSheet, gColPipeGuid, main);
        const std::string outerGuid = "{5B0E7C2A-93D4-4F61-A8E2-1C7D94B03F6E}";
        grid.setMaxRows(kPipesSheet, std::max<std::int32_t>(grid.maxRows(kPipesSheet), 4));
        SetPipe(grid, 2, "J(MH2,20,MH1)", "MH6", "{0C4E2B7A-5D19-4E83-B6F0-2A9C71D3E845}", mainGuid);
        SetPipe(grid, 3, "J(MH8,5,J(MH2,35,MH1))", "MH9", "{E21A6F3C-0B58-4D97-9C4E-7A3B15D80F29}", outerGuid);
        SetPipe(grid, 4, "J(MH2,35,MH1)", "MH8", outerGuid, mainGuid);
        for (std::int32_t r = 2; r <= 4; ++r) grid.setText(kPipesSheet, gColPipeJunctionSio, r, "I");
        RecalcAllSheets(grid);
        view100(E0 - 100, N0 - 50, 250);
        plan().Toolbar_ButtonClick(2, "ptshift");
        const std::size_t drawn = canvas().primitives().size();
        plan().picMain_MouseDown(kLeftButton, float(E0), float(N0));
        plan().picMain_MouseMove(kLeftButton, float(E0), float(N0 - 10));
        ui->pushAnswer(c.answer);
        plan().picMain_MouseUp(kLeftButton, float(E0), float(N0 - 10));
        ASSERT_EQ(ui->boxes().size(), 1u);
        EXPECT_EQ(ui->boxes()[0].text, NodeShiftQuestionText());
        EXPECT_EQ(ui->boxes()[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(ui->boxes()[0].icon, MsgIcon::Question);
        EXPECT_EQ(ReversibleLeft(canvas().primitives(), drawn, Primitive::Ellipse), 0u);  // the grab marker is gone
        EXPECT_EQ(grid.text(kNodesSheet, gColNodeNorthing, mh1), "286290.000");
        EXPECT_EQ(grid.text(kPipesSheet, gColPipeDownId, 2), c.id6);
        EXPECT_EQ(grid.text(kPipesSheet, gColPipeJNode, 2), c.point6);
        EXPECT_NEAR(Val(grid.text(kPipesSheet, gColPipeDownInlet, 2)), c.inlet6, 0.0005);
        // The plan length from MH6 (E0 + 15, N0 + 20) to its point, along the slope.
        const double plan6 = std::hypot(15.0, N0 + 20 - Val(grid.text(kPipesSheet, gColPipeJNode, 2).substr(11)));
        EXPECT_NEAR(Val(grid.text(kPipesSheet, gColPipeLength, 2)), std::hypot(plan6, 51.3 - c.inlet6), 0.0015);
        if (c.answer == vbYes) {
            const double outer = 50.9 + 0.25 * 35 / 60;
            EXPECT_EQ(grid.text(kPipesSheet, gColPipeJNode, 4), "412500.000,286325.000");
            EXPECT_NEAR(Val(grid.text(kPipesSheet, gColPipeDownInlet, 4)), outer, 0.0005);
            EXPECT_EQ(grid.text(kPipesSheet, gColPipeJNode, 3),
                      Format(E0 - 15 * f, "0.000") + "," + Format(N0 + 25 + 10 * f, "0.000"));
            EXPECT_NEAR(Val(grid.text(kPipesSheet, gColPipeDownInlet, 3)), outer + (51.45 - outer) * f, 0.0005);
        }
        // The sheet as a full recalculation leaves it.
        std::vector<std::string> after;
        for (std::int32_t r = 1; r <= 4; ++r)
            for (std::int32_t col = 1; col <= grid.dataColCnt(kPipesSheet); ++col)
                after.push_back(grid.text(kPipesSheet, col, r));
        RecalcSheet(grid, kPipesSheet);
        std::size_t i = 0;
        for (std::int32_t r = 1; r <= 4; ++r)
            for (std::int32_t col = 1; col <= grid.dataColCnt(kPipesSheet); ++col, ++i)
                EXPECT_EQ(after[i], grid.text(kPipesSheet, col, r)) << "Pipes row " << r << " column " << col;
        TearDown();
        SetUp();
    }
}

TEST_F(PlanMouseTest, PolygonSelectsTheNodesInsideAndEndsTheTool) {
    startWithSample();
    plan().Toolbar_ButtonClick(3, "selPoly");
    // A box around MH01 .. MH04.
    const float corners[][2] = {{399990, 199990}, {400130, 199990}, {400130, 200025}, {399990, 200025}};
    for (const auto& c : corners) {
        click(c[0], c[1]);
        plan().picMain_MouseMove(0, c[0] + 1, c[1] + 1);
    }
    EXPECT_EQ(gPlanTools.lassoCount, 4);
    click(400000, 200000, kRightButton);
    EXPECT_EQ(gSelectedNodes.size(), 4u);
    EXPECT_EQ(view->panelText(kPanelSelectedNodes), "# selected nodes: 4 ");
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_EQ(gPlanTools.lassoCount, 0);
}

TEST_F(PlanMouseTest, EscWithOneOrTwoVerticesErasesExactlyWhatWasDrawn) {
    for (int vertices : {1, 2, 3}) {
        startWithSample();
        plan().Toolbar_ButtonClick(3, "selPoly");
        canvas().clearRecord();
        for (int i = 0; i < vertices; ++i) {
            click(400000.f + 10 * i, 200000.f + 7 * (i % 2));
            plan().picMain_MouseMove(0, 400005.f + 10 * i, 200020.f);
        }
        plan().Form_KeyPress(27);
        EXPECT_EQ(ReversibleLeft(canvas().primitives()), 0u) << vertices;
        for (const Primitive& p : canvas().primitives())
            for (const PointD& w : p.world) EXPECT_FALSE(w.x == 0 && w.y == 0) << "a line to the origin";
        EXPECT_EQ(mode(), kToolNone);
        EXPECT_EQ(button(1, "selectpt").value, 1);
        // No gesture is left begun: the next tool starts from its first click.
        EXPECT_FALSE(gPlanTools.picMainFirstmouse) << vertices;
        ResetPlanTools();
        app.reset();
        view.reset();
        ResetProgramState();
        InstallPlanTools();
    }
}

// Esc after the first corner of a zoom window takes its rubber frame away,
// however far the pointer went (or not at all), and the view stays.
TEST_F(PlanMouseTest, EscAfterTheFirstCornerOfAZoomWindowErasesTheFrame) {
    for (int moves : {0, 1, 3}) {
        SCOPED_TRACE(moves);
        startWithSample();
        plan().Toolbar_ButtonClick(1, "zoomin");
        ASSERT_EQ(mode(), kToolZoomWindow);
        const double left = canvas().ScaleLeft(), width = canvas().ScaleWidth();
        canvas().clearRecord();
        click(400010, 199990);
        for (int i = 1; i <= moves; ++i) plan().picMain_MouseMove(0, 400010.f + 25 * i, 199990.f + 12 * i);
        if (moves > 0) {
            EXPECT_GT(ReversibleLeft(canvas().primitives()), 0u);
        }
        plan().Form_KeyPress(27);
        EXPECT_EQ(ReversibleLeft(canvas().primitives()), 0u);
        EXPECT_EQ(mode(), kToolNone);
        EXPECT_EQ(button(1, "selectpt").value, 1);
        EXPECT_EQ(button(1, "zoomin").value, 0);
        EXPECT_EQ(canvas().ScaleLeft(), left);
        EXPECT_EQ(canvas().ScaleWidth(), width);
        ResetPlanTools();
        app.reset();
        view.reset();
        ResetProgramState();
        InstallPlanTools();
    }
}

// Esc ends a tool of any toolbar: its button is released (also one whose
// mode Esc does nothing special for), its menu item unticked, the prompt
// cleared, no first point kept, and the select tool taken.
TEST_F(PlanMouseTest, EscReleasesTheButtonOfTheToolItEnds) {
    const struct {
        int toolbar;
        const char* key;
        std::int16_t mode;
        Menu menu;
        std::int16_t* item;
    } cases[] = {
        {3, "selMan", kToolSelectClick, Menu::Select, &gMnuSelectManual},
        {4, "toolRuler", kToolRuler, Menu::Tools, &gMnuToolsRuler},
        {2, "ptdelete", kToolDeleteNode, Menu::Draw, &gMnuDrawDeleteNode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        startWithSample();
        plan().Toolbar_ButtonClick(c.toolbar, c.key);
        ASSERT_EQ(mode(), c.mode);
        EXPECT_TRUE(checked(c.menu, *c.item));
        if (c.mode == kToolRuler) {
            click(400000, 200000);  // the ruler's first point
            ASSERT_TRUE(gPlanTools.picMainFirstmouse);
        }
        plan().Form_KeyPress(27);
        EXPECT_FALSE(gPlanTools.picMainFirstmouse);
        EXPECT_EQ(gPlanTools.lastMouseX, kUnsetPoint);
        EXPECT_EQ(gPlanTools.lastMouseY, kUnsetPoint);
        EXPECT_EQ(mode(), kToolNone);
        EXPECT_EQ(button(c.toolbar, c.key).value, 0);
        EXPECT_FALSE(checked(c.menu, *c.item));
        EXPECT_FALSE(view->rulerBoxVisible);
        EXPECT_EQ(view->panelText(kPanelMsg), "");
        EXPECT_EQ(button(1, "selectpt").value, 1);
        ResetPlanTools();
        app.reset();
        view.reset();
        ResetProgramState();
        InstallPlanTools();
    }
}

TEST_F(PlanMouseTest, EscClosesEveryOtherWindowTheJunctionWizardToo) {
    startWithSample();
    bool wizard = true, section = true;
    gCommands.junctionWizardShowing = [&] { return wizard; };
    gCommands.closeJunctionWizard = [&] { wizard = false; };
    gCommands.crossSectionShowing = [&] { return section; };
    gCommands.stopCrossSection = [&](MainWindowState&) { section = false; };
    plan().Toolbar_ButtonClick(2, "ptadd");
    view->otherWindows = 2;
    // The plan's two information windows open: Esc closes them as well;
    // "Node \ Pipe Info" loses its tick, "Shift Node Info" keeps its own.
    window().Mnu_Show_Click(gMnuShowInfo);
    window().Mnu_Show_Click(gMnuShowShiftInfo);
    ASSERT_TRUE(plan().infoWindows().info().visible);
    ASSERT_TRUE(plan().infoWindows().shift().visible);
    plan().Form_KeyPress(27);
    EXPECT_FALSE(plan().infoWindows().info().loaded);
    EXPECT_FALSE(plan().infoWindows().shift().loaded);
    EXPECT_FALSE(window().menus.checked(Menu::Show, gMnuShowInfo));
    EXPECT_TRUE(window().menus.checked(Menu::Show, gMnuShowShiftInfo));
    EXPECT_FALSE(wizard);
    EXPECT_FALSE(section);
    EXPECT_EQ(view->otherWindows, 0);
    EXPECT_EQ(view->closeRequests, 0);
    // Any other key does nothing.
    plan().Toolbar_ButtonClick(2, "ptdelete");
    plan().Form_KeyPress(13);
    plan().Form_KeyPress('a');
    EXPECT_EQ(mode(), kToolDeleteNode);
}

TEST_F(PlanMouseTest, ZoomWindowFromTwoReleases) {
    startWithSample();
    plan().Toolbar_ButtonClick(1, "zoomin");
    plan().picMain_MouseDown(kLeftButton, 400000, 200000);
    plan().picMain_MouseUp(kLeftButton, 400000, 200000);
    plan().picMain_MouseMove(0, 400050, 200030);
    plan().picMain_MouseDown(kLeftButton, 400100, 200040);
    plan().picMain_MouseUp(kLeftButton, 400100, 200040);
    EXPECT_EQ(gZoomMinX, 400000);
    EXPECT_EQ(gZoomMaxX, 400100);
    EXPECT_EQ(gZoomMaxY, 200040);
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_EQ(gPlanTools.lastMouseButton, kRightButton);
    EXPECT_EQ(button(1, "selectpt").value, 1);
}

TEST_F(PlanMouseTest, TheWheelKeepsThePlanPointUnderThePointerInItsPlace) {
    // Where the pointer stands, as a share of the view across and up from
    // its lower left corner.
    struct Case {
        double across, up;
        int delta;
        double size;  // the view's size afterwards, as a share of before
    };
    for (const Case k : {Case{0, 0, 120, 0.8}, Case{0, 0, -120, 1.2}, Case{0.25, 0.7, 120, 0.8},
                         Case{0.9, 0.15, -240, 1.44}, Case{0.6, 0.4, 360, 0.512}}) {
        startWithSample();
        Canvas& c = canvas();
        const PlanWindow before = ViewWindowOf(c);
        const double w0 = before.maxX - before.minX, h0 = before.maxY - before.minY;
        const float x = float(before.minX + k.across * w0), y = float(before.minY + k.up * h0);
        plan().picMain_MouseMove(0, x, y);
        int delta = k.delta;
        bool handled = false;
        plan().MouseHelper1_Wheel(true, true, delta, handled);
        EXPECT_TRUE(handled);
        const PlanWindow after = ViewWindowOf(c);
        const double w1 = after.maxX - after.minX, h1 = after.maxY - after.minY;
        EXPECT_NEAR(w1, w0 * k.size, 1e-6 * w0) << k.across << "," << k.up << " " << k.delta;
        EXPECT_NEAR(h1, h0 * k.size, 1e-6 * h0) << k.across << "," << k.up << " " << k.delta;
        EXPECT_NEAR((x - after.minX) / w1, (x - before.minX) / w0, 1e-9) << k.across << "," << k.up << " " << k.delta;
        EXPECT_NEAR((y - after.minY) / h1, (y - before.minY) / h0, 1e-9) << k.across << "," << k.up << " " << k.delta;
        ResetPlanTools();
        app.reset();
        view.reset();
        ResetProgramState();
        InstallPlanTools();
    }
}

// The labels of the redraw last drawn on the picture (after its last clear).
std::vector<std::string> LabelsOnThePicture(const RecordingCanvas& c) {
    std::vector<std::string> labels;
    for (const Primitive& p : c.primitives()) {
        if (p.kind == Primitive::Clear) labels.clear();
        if (p.kind == Primitive::Text) labels.push_back(p.text);
    }
    return labels;
}

bool Holds(const std::vector<std::string>& labels, const std::string& label) {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

TEST_F(PlanMouseTest, TheWheelDrawsTheNodesAloneThenThePlanWholeWhenItRests) {
    startWithSample();
    Canvas& c = canvas();
    ASSERT_TRUE(Holds(LabelsOnThePicture(canvas()), "MH05"));
    plan().picMain_MouseMove(0, 400160, 200030);
    int delta = 240;
    bool handled = false;
    plan().MouseHelper1_Wheel(true, true, delta, handled);
    const double zoomed = c.ScaleWidth();
    EXPECT_FALSE(Holds(LabelsOnThePicture(canvas()), "MH05"));  // the quick redraw: nodes alone
    plan().FinishQuickRedraw();
    EXPECT_TRUE(Holds(LabelsOnThePicture(canvas()), "MH05"));
    EXPECT_EQ(c.ScaleWidth(), zoomed);
    // After a full redraw there is nothing to finish.
    canvas().clearRecord();
    plan().FinishQuickRedraw();
    EXPECT_TRUE(canvas().primitives().empty());
}

TEST_F(PlanMouseTest, APanDragDrawsThePlanWholeWhereItIsReleased) {
    for (const int button : {kLeftButton, kMiddleButton}) {
        startWithSample();
        Canvas& c = canvas();
        if (button == kLeftButton) plan().Toolbar_ButtonClick(1, "pan");
        const double left = c.ScaleLeft(), top = c.ScaleTop();
        // The points are where the pointer stands over the plan as it is
        // then: the grabbed point 400100 stays under the pointer.
        plan().picMain_MouseDown(button, 400100, 200000);
        plan().picMain_MouseMove(button, 400110, 200000);  // 10 right: the plan follows
        EXPECT_NEAR(c.ScaleLeft(), left - 10, 1e-6);
        EXPECT_FALSE(Holds(LabelsOnThePicture(canvas()), "MH05")) << button;
        plan().picMain_MouseMove(button, 400110, 200005);  // 10 more right, 5 up: a move that waits
        EXPECT_NEAR(c.ScaleLeft(), left - 10, 1e-6);
        plan().picMain_MouseUp(button, 400110, 200005);
        EXPECT_TRUE(Holds(LabelsOnThePicture(canvas()), "MH05")) << button;
        EXPECT_NEAR(c.ScaleLeft(), left - 20, 1e-6) << button;
        EXPECT_NEAR(c.ScaleTop(), top - 5, 1e-6) << button;
        ResetPlanTools();
        app.reset();
        view.reset();
        ResetProgramState();
        InstallPlanTools();
    }
}

TEST_F(PlanMouseTest, WheelNotchesScaleTheViewAboutThePointer) {
    startWithSample();
    Canvas& c = canvas();
    const double w0 = c.ScaleWidth();
    plan().picMain_MouseMove(0, float(c.ScaleLeft()), float(c.ScaleTop() + c.ScaleHeight()));
    int delta = 360;
    bool handled = false;
    plan().MouseHelper1_Wheel(true, true, delta, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(delta, 120);
    EXPECT_NEAR(c.ScaleWidth(), w0 * 0.512, 1e-6 * w0);
    EXPECT_EQ(mode(), kToolZoomRealtime);
    delta = -240;
    plan().MouseHelper1_Wheel(true, true, delta, handled);
    EXPECT_NEAR(c.ScaleWidth(), w0 * 0.512 * 1.44, 1e-6 * w0);
    // Less than a notch: no zoom, but the redraw and the handled flag.
    const double w1 = c.ScaleWidth();
    delta = 60;
    handled = false;
    plan().MouseHelper1_Wheel(true, true, delta, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(c.ScaleWidth(), w1);
    EXPECT_EQ(delta, 120);
    // No turn at all (a wheel tilted sideways): no zoom, and the delta is
    // given back as one notch away from the user.
    delta = 0;
    plan().MouseHelper1_Wheel(true, true, delta, handled);
    EXPECT_EQ(c.ScaleWidth(), w1);
    EXPECT_EQ(delta, 120);
    // During a pan, or over something that is no picture, nothing.
    handled = false;
    delta = 120;
    plan().MouseHelper1_Wheel(true, false, delta, handled);
    plan().Toolbar_ButtonClick(1, "pan");
    plan().MouseHelper1_Wheel(true, true, delta, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(c.ScaleWidth(), w1);
}

// The row marker and the wheel: turned over the node of the current
// worksheet row, the view shrinks about that node and the marker is drawn
// on it again, whether or not it stood there before. While the zoom-window
// tool is pressed the marker is neither forgotten nor drawn again: it stays
// where it stood, or stays away.
TEST_F(PlanMouseTest, TheWheelMarksTheCurrentRowAgainUnlessTheZoomWindowIsPressed) {
    struct Case {
        const char* what;
        bool zoomWindow;
        bool markedBefore;
        bool markedAfter;
    } cases[] = {
        {"marked before", false, true, true},
        {"not marked before", false, false, true},
        {"zoom window pressed, marked before", true, true, true},
        {"zoom window pressed, not marked before", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWithSample();
        double x = 0, y = 0;
        nodeXY("MH07", x, y);
        view100(x - 100, y - 50, 200);
        window().currentSheet = kNodesSheet;
        g().setActiveSheet(kNodesSheet);
        g().setActiveCell(1, FindNodeRow(g(), "MH07"));
        if (c.zoomWindow) plan().Toolbar_ButtonClick(1, "zoomin");
        ASSERT_EQ(gPlanTools.zoomWindowPressed, c.zoomWindow);
        gFirstCornerX = c.markedBefore ? x : 1e38;
        gFirstCornerY = c.markedBefore ? y : 1e38;
        plan().picMain_MouseMove(0, float(x), float(y));
        int delta = 120;
        bool handled = false;
        plan().MouseHelper1_Wheel(true, true, delta, handled);
        EXPECT_TRUE(handled);
        EXPECT_NEAR(canvas().ScaleWidth(), 160, 1e-6);
        EXPECT_EQ(gFirstCornerX, c.markedAfter ? x : 1e38);
        EXPECT_EQ(gFirstCornerY, c.markedAfter ? y : 1e38);
        ResetPlanTools();
        app.reset();
        view.reset();
        ResetProgramState();
        InstallPlanTools();
    }
}

TEST_F(PlanMouseTest, RealTimeZoomRedrawsOnEveryThirdMove) {
    startWithSample();
    Canvas& c = canvas();
    plan().Toolbar_ButtonClick(1, "zoomreal");
    const double w0 = c.ScaleWidth();
    plan().picMain_MouseDown(kLeftButton, 400100, 200000);
    plan().picMain_MouseMove(kLeftButton, 400100, 200010);  // up the plan: in
    plan().picMain_MouseMove(kLeftButton, 400100, 200020);
    plan().picMain_MouseMove(kLeftButton, 400100, 200030);
    EXPECT_NEAR(c.ScaleWidth(), w0 * 0.9, 1e-6 * w0);
    plan().picMain_MouseMove(kLeftButton, 400100, 200040);
    EXPECT_NEAR(c.ScaleWidth(), w0 * 0.81, 1e-6 * w0);
    plan().picMain_MouseUp(kRightButton, 400100, 200040);
    EXPECT_EQ(mode(), kToolNone);
}

// A real-time zoom follows the pointer up and down only: a move sideways
// leaves the view's size alone.
TEST_F(PlanMouseTest, RealTimeZoomIgnoresAMoveSideways) {
    startWithSample();
    Canvas& c = canvas();
    plan().Toolbar_ButtonClick(1, "zoomreal");
    const double w0 = c.ScaleWidth();
    plan().picMain_MouseDown(kLeftButton, 400100, 200000);
    plan().picMain_MouseMove(kLeftButton, 400130, 200000);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), w0);
    // Down the plan, out: on the third move after, 1.1 times as wide.
    plan().picMain_MouseMove(kLeftButton, 400130, 199990);
    plan().picMain_MouseMove(kLeftButton, 400130, 199980);
    plan().picMain_MouseMove(kLeftButton, 400130, 199970);
    EXPECT_NEAR(c.ScaleWidth(), w0 * 1.1, 1e-6 * w0);
}

// A pan holds the point pressed under the pointer both ways: dragged 10 m
// east and 5 m north, the view's left and top edges go back by as much.
TEST_F(PlanMouseTest, APanFollowsThePointerEastAndNorth) {
    startWithSample();
    Canvas& c = canvas();
    const double left = c.ScaleLeft(), top = c.ScaleTop();
    plan().picMain_MouseDown(kMiddleButton, 400100, 200000);
    plan().picMain_MouseMove(kMiddleButton, 400110, 200005);
    EXPECT_NEAR(c.ScaleLeft(), left - 10, 1e-6);
    EXPECT_NEAR(c.ScaleTop(), top - 5, 1e-6);
}

TEST_F(PlanMouseTest, MiddlePressWithNoToolStartsAPanThatStays) {
    startWithSample();
    Canvas& c = canvas();
    const double left = c.ScaleLeft();
    plan().picMain_MouseDown(kMiddleButton, 400100, 200000);
    EXPECT_EQ(mode(), kToolPan);
    plan().picMain_MouseMove(kMiddleButton, 400110, 200000);
    EXPECT_NEAR(c.ScaleLeft(), left - 10, 1e-6);
    plan().picMain_MouseUp(kMiddleButton, 400110, 200000);
    EXPECT_EQ(mode(), kToolPan);
    EXPECT_FALSE(gPlanTools.picMainFirstmouse);
}

TEST_F(PlanMouseTest, RulerShowsTheDistanceAndARightReleaseClearsIt) {
    startWithSample();
    plan().Toolbar_ButtonClick(4, "toolRuler");
    double x = 0, y = 0;
    nodeXY("MH01", x, y);
    canvas().clearRecord();
    plan().picMain_MouseDown(kLeftButton, float(x + 1), float(y));
    plan().picMain_MouseMove(0, float(x + 3), float(y + 4));
    EXPECT_EQ(view->rulerText, "5.000");
    plan().picMain_MouseUp(kRightButton, float(x + 3), float(y + 4));
    EXPECT_EQ(view->rulerText, "");
    EXPECT_EQ(mode(), kToolRuler);
    EXPECT_EQ(ReversibleLeft(canvas().primitives(), 0, Primitive::Line), 0u);  // the ruler's line is gone
}

TEST_F(PlanMouseTest, DeletePipeFromTheHoverHighlight) {
    startWithSample();
    plan().Toolbar_ButtonClick(2, "linedelete");
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    nodeXY("MH10", x1, y1);
    nodeXY("MH09", x2, y2);
    canvas().clearRecord();
    plan().picMain_MouseMove(0, float((x1 + x2) / 2 + 0.3), float((y1 + y2) / 2));
    ASSERT_EQ(gPlanTools.hoverPipeCount, 1);
    const std::int32_t row = gPlanTools.hoverPipeRows[1];
    EXPECT_EQ(g().text(kPipesSheet, gColPipeUpId, row), "MH09");
    plan().picMain_MouseMove(0, float((x1 + x2) / 2 + 0.4), float((y1 + y2) / 2));
    EXPECT_EQ(ReversibleLeft(canvas().primitives()), 1u);  // one highlight shown
    const std::int32_t pipes = g().dataRowCnt(kPipesSheet);
    ui->pushAnswer(vbYes);
    click(float((x1 + x2) / 2 + 0.4), float((y1 + y2) / 2));
    EXPECT_EQ(ui->boxes().at(0).title, "Delete Pipe");
    EXPECT_EQ(ui->boxes().at(0).text,
              "Are you sure you want to delete this pipe MH10(0.000)~MH09(0.000) (and associated junctions)?" + gCrLf);
    EXPECT_EQ(g().dataRowCnt(kPipesSheet), pipes - 1);
    EXPECT_EQ(mode(), kToolNone);
}

TEST_F(PlanMouseTest, SelectByClickTogglesTheNearestNode) {
    startWithSample();
    plan().Toolbar_ButtonClick(3, "selMan");
    double x = 0, y = 0;
    nodeXY("MH04", x, y);
    click(float(x + 1), float(y));
    ASSERT_EQ(gSelectedNodes.size(), 1u);
    EXPECT_EQ(view->panelText(kPanelSelectedNodes), "# selected nodes: 1 ");
    click(float(x - 1), float(y));
    EXPECT_TRUE(gSelectedNodes.empty());
    EXPECT_EQ(view->panelText(kPanelSelectedNodes), "# selected nodes: 0 ");
    EXPECT_EQ(mode(), kToolSelectClick);
}

TEST_F(PlanMouseTest, AClickWithNoToolPicksTheNodeRowOrItsPipeRow) {
    startWithSample();
    double x = 0, y = 0;
    nodeXY("MH09", x, y);
    g().setActiveSheet(kNodesSheet);
    click(float(x + 1), float(y));
    EXPECT_EQ(gPlanTools.pickedNodeRow, FindNodeRow(g(), "MH09"));
    EXPECT_EQ(gFirstCornerX, x);
    g().setActiveSheet(kPipesSheet);
    click(float(x + 1), float(y));
    const std::int32_t r = g().activeRow();
    EXPECT_EQ(g().text(kPipesSheet, gColPipeUpId, r), "MH09");
    EXPECT_EQ(g().activeCol(), gColPipeUpId);
}

TEST_F(PlanMouseTest, AddNodeThroughTheAddPointDialog) {
    startWithSample();
    int dialogs = 0;
    gPlanDialogs.addPointDialog = [&](MainWindowState&, AddPointDialogState& d) {
        ++dialogs;
        // The library's types offered in order whatever the case, after an empty choice.
        for (const std::vector<std::string>* list : {&d.nodeTypes, &d.coverTypes, &d.slabTypes}) {
            ASSERT_GE(list->size(), 3u);
            EXPECT_EQ(list->front(), "");
            for (std::size_t i = 2; i < list->size(); ++i)
                EXPECT_LE(UCase((*list)[i - 1]), UCase((*list)[i])) << (*list)[i - 1] << " " << (*list)[i];
        }
        EXPECT_EQ(d.nodeTypes.size(), DefsOrEmpty(gManholeDefs).size() + 1);
        EXPECT_EQ(d.east, "400300.000");
        EXPECT_EQ(d.levelOption, dialogs == 1 ? 1 : 2);
        EXPECT_EQ(d.coverLevel, "");
        EXPECT_EQ(d.invert, "");
        if (dialogs == 1) {
            d.levelOption = 2;
            d.coverLevel = "12.500";
            d.invert = "";
            d.nodeId = "mh20";
            d.nodeTypeIndex = 1;
            d.okTag = "Ok";
        }
    };
    plan().Toolbar_ButtonClick(2, "ptadd");
    click(400300, 200100);
    const std::int32_t row = FindNodeRow(g(), "MH20");
    ASSERT_GT(row, 0);
    EXPECT_EQ(g().text(kNodesSheet, gColNodeCoverLevel, row), "12.500");
    // No invert typed: the level stays missing (never a level of 0).
    EXPECT_NE(Val(g().text(kNodesSheet, gColNodeInvertLevel, row)), 0);
    const std::int32_t comp = FindNodeCompRow(g(), "MH20");
    ASSERT_GT(comp, 0);
    // Its depth is not known: not the cover level less an invert of 0.
    EXPECT_NE(g().text(kNodeCompSheet, gColNodeCompCover, comp), "12.500");
    EXPECT_EQ(mode(), kToolAddNode);
    EXPECT_TRUE(gNetworkModified);
    // The second time the dialog opens as it was confirmed; Cancel adds nothing.
    const std::int32_t nodes = g().dataRowCnt(kNodesSheet);
    click(400300, 200100);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(g().dataRowCnt(kNodesSheet), nodes);
}

TEST_F(PlanMouseTest, ANodeAddedWhereAPipeAlreadyEndsLeavesTheSheetsAsAWholeRecalculation) {
    // The sample's first pipe made to run up to MH20, which is not on the
    // Nodes sheet yet; the node added on the plan gives it its other end.
    startWithSample();
    g().setText(kPipesSheet, gColPipeUpId, 1, "MH20");
    RecalcAllSheets(g());
    gPlanDialogs.addPointDialog = [&](MainWindowState&, AddPointDialogState& d) {
        d.levelOption = 2;
        d.coverLevel = "12.500";
        d.invert = "10.900";
        d.nodeId = "MH20";
        d.nodeTypeIndex = 1;
        d.okTag = "Ok";
    };
    plan().Toolbar_ButtonClick(2, "ptadd");
    click(400300, 200100);
    ASSERT_GT(FindNodeRow(g(), "MH20"), 0);
    test::ExpectSheetsAsWholeRecalculation(g());
}

TEST_F(PlanMouseTest, ANodeBelowDatumGetsItsDepthFromCoverToInvert) {
    startWithSample();
    struct Case {
        std::string id, cover, invert, depth;
    };
    // Levels below the datum: the depth is the cover less the invert, never
    // the difference of their sizes (which would be -1.5 for the first).
    float east = 400300;
    plan().Toolbar_ButtonClick(2, "ptadd");  // the tool stays on from node to node
    for (const Case& c : {Case{"MH21", "-1.000", "-2.500", "1.5"}, Case{"MH22", "0.500", "-0.700", "1.2"},
                          Case{"MH23", "12.000", "10.250", "1.75"}}) {
        east += 30;
        gPlanDialogs.addPointDialog = [&](MainWindowState&, AddPointDialogState& d) {
            d.levelOption = 2;
            d.coverLevel = c.cover;
            d.invert = c.invert;
            d.nodeId = c.id;
            d.okTag = "Ok";
        };
        click(east, 200100);
        const std::int32_t comp = FindNodeCompRow(g(), c.id);
        ASSERT_GT(comp, 0) << c.id;
        EXPECT_NEAR(Val(g().text(kNodeCompSheet, gColNodeCompCover, comp)), Val(c.depth), 1e-9) << c.id;
    }
}

TEST_F(PlanMouseTest, CentreOnNodeKeepsTheZoom) {
    startWithSample();
    view100(900, 400, 200);
    g().setActiveSheet(kNodesSheet);
    g().setActiveCell(1, FindNodeRow(g(), "MH07"));
    ASSERT_NE(gFirstCornerX, 400240);
    canvas().clearRecord();
    plan().CentreOnNode();
    const PlanWindow w = ViewWindowOf(canvas());
    EXPECT_NEAR(w.maxX - w.minX, 200, 1e-6);
    EXPECT_NEAR((w.minX + w.maxX) / 2, 400240, 1e-6);
    EXPECT_NEAR((w.minY + w.maxY) / 2, 200065, 1e-6);
    // The plan is drawn again over the new view, and the row marker stands
    // on the node.
    EXPECT_TRUE(Holds(LabelsOnThePicture(canvas()), "MH07"));
    EXPECT_EQ(gFirstCornerX, 400240);
    EXPECT_EQ(gFirstCornerY, 200065);
}

// A node at Easting or Northing 0, or with either cell empty (read as 0),
// has no place to centre on, and the Pipe Components sheet names no node:
// the view stays where it was.
TEST_F(PlanMouseTest, CentreOnNodeWithoutAPlaceLeavesTheView) {
    startWithSample();
    const std::int32_t row = FindNodeRow(g(), "MH07");
    ASSERT_GT(row, 0);
    const std::string east = g().text(kNodesSheet, gColNodeEasting, row);
    const std::string north = g().text(kNodesSheet, gColNodeNorthing, row);
    const struct {
        std::string east, north;
        int sheet;
    } cases[] = {{"0", north, kNodesSheet},  {"", north, kNodesSheet},   {east, "0", kNodesSheet},
                 {east, "", kNodesSheet},    {east, north, kPipeCompSheet}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.east + " " + c.north + " sheet " + std::to_string(c.sheet));
        g().setText(kNodesSheet, gColNodeEasting, row, c.east);
        g().setText(kNodesSheet, gColNodeNorthing, row, c.north);
        view100(900, 400, 200);
        const PlanWindow before = ViewWindowOf(canvas());
        g().setActiveSheet(c.sheet);
        g().setActiveCell(1, row);
        plan().CentreOnNode();
        const PlanWindow after = ViewWindowOf(canvas());
        EXPECT_EQ(after.minX, before.minX);
        EXPECT_EQ(after.maxX, before.maxX);
        EXPECT_EQ(after.minY, before.minY);
        EXPECT_EQ(after.maxY, before.maxY);
    }
}

// Centre on Node from each sheet: the node of the Nodes or Node Components
// row, the down or up node of a Pipes row by the column the cursor is in, and
// for a junction pipe's down end the point where it joins its main pipe.
TEST_F(PlanMouseTest, CentreOnNodeFromEverySheet) {
    startWithSample();
    const std::string junction = "J(MH05,20.000,MH06)";
    std::int32_t jRow = 0;
    for (std::int32_t r = 1; r <= g().dataRowCnt(kPipesSheet) && jRow == 0; ++r)
        if (g().text(kPipesSheet, gColPipeDownId, r) == junction) jRow = r;
    ASSERT_GT(jRow, 0);
    // The joining point as the sheet holds it: "easting,northing".
    const std::string jNode = g().text(kPipesSheet, gColPipeJNode, jRow);
    const std::size_t comma = jNode.find(',');
    ASSERT_NE(comma, std::string::npos);
    const double jx = std::stod(jNode.substr(0, comma)), jy = std::stod(jNode.substr(comma + 1));
    double x07 = 0, y07 = 0, x12 = 0, y12 = 0;
    nodeXY("MH07", x07, y07);
    nodeXY("MH12", x12, y12);
    ASSERT_NE(jx, jy);
    const struct {
        const char* name;
        int sheet;
        std::int32_t col, row;
        double x, y;
    } cases[] = {
        {"a Nodes row", kNodesSheet, 1, FindNodeRow(g(), "MH07"), x07, y07},
        {"a Node Components row", kNodeCompSheet, 1, FindNodeCompRow(g(), "MH07"), x07, y07},
        {"a junction pipe's down end", kPipesSheet, gColPipeDownId, jRow, jx, jy},
        {"a junction pipe's up end", kPipesSheet, gColPipeUpId, jRow, x12, y12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.row, 0);
        view100(400000, 200000, 200);
        g().setActiveSheet(c.sheet);
        g().setActiveCell(c.col, c.row);
        plan().CentreOnNode();
        const PlanWindow w = ViewWindowOf(canvas());
        EXPECT_NEAR(w.maxX - w.minX, 200, 1e-6);
        EXPECT_NEAR((w.minX + w.maxX) / 2, c.x, 1e-6);
        EXPECT_NEAR((w.minY + w.maxY) / 2, c.y, 1e-6);
    }
}

// A junction pipe under the pointer is highlighted too: it runs from the
// point where it joins its main pipe, not from a node of its own.
TEST_F(PlanMouseTest, AJunctionPipeUnderThePointerIsHighlighted) {
    startWithSample();
    std::int32_t jRow = 0;
    for (std::int32_t r = 1; r <= g().dataRowCnt(kPipesSheet) && jRow == 0; ++r)
        if (g().text(kPipesSheet, gColPipeDownId, r) == "J(MH05,20.000,MH06)") jRow = r;
    ASSERT_GT(jRow, 0);
    const std::string jNode = g().text(kPipesSheet, gColPipeJNode, jRow);
    const double jx = std::stod(jNode.substr(0, jNode.find(','))), jy = std::stod(jNode.substr(jNode.find(',') + 1));
    double ux = 0, uy = 0;
    nodeXY("MH12", ux, uy);
    plan().Toolbar_ButtonClick(2, "linedelete");
    canvas().clearRecord();
    plan().picMain_MouseMove(0, float((jx + ux) / 2), float((jy + uy) / 2));
    ASSERT_EQ(gPlanTools.hoverPipeCount, 1);
    EXPECT_EQ(gPlanTools.hoverPipeRows[1], jRow);
    EXPECT_EQ(ReversibleLeft(canvas().primitives()), 1u);
}

// A pipe drawn beside its nodes (Hz Offsets at its ends) is highlighted
// where it is drawn. MH1 (412300, 286250) is the down node, MH2 40 m due
// east the up node; an offset moves its end to the right of the line from
// the down end to the up end, here south: the down end 0.5 to (412300,
// 286249.5), the up end 0.3 to (412340, 286249.7).
TEST_F(PlanMouseTest, AnOffsetPipeIsHighlightedWhereItIsDrawn) {
    startEmpty();
    node(1, "MH1", 412300, 286250);
    node(2, "MH2", 412340, 286250);
    pipe(1, "MH1", "MH2", "{5E2B9C71-0A4D-4F63-9B18-C7D2E6A0F354}");
    g().setText(kPipesSheet, gColPipeDownOffset, 1, "0.5");
    g().setText(kPipesSheet, gColPipeUpOffset, 1, "0.3");
    view100(412290, 286230, 60);
    plan().Toolbar_ButtonClick(2, "linedelete");
    canvas().clearRecord();
    plan().picMain_MouseMove(0, 412320.f, 286249.6f);
    ASSERT_EQ(gPlanTools.hoverPipeCount, 1);
    std::vector<const Primitive*> shown;
    for (const Primitive& q : canvas().primitives())
        if (q.drawMode == vbInvert) shown.push_back(&q);  // drawn again, it goes
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_GE(shown[0]->world.size(), 2u);
    // Its two ends, west first (the line's own direction is the drawing's).
    PointD from = shown[0]->world.front(), to = shown[0]->world.back();
    if (from.x > to.x) std::swap(from, to);
    EXPECT_NEAR(from.x, 412300, 1e-6);
    EXPECT_NEAR(from.y, 286249.5, 1e-6);
    EXPECT_NEAR(to.x, 412340, 1e-6);
    EXPECT_NEAR(to.y, 286249.7, 1e-6);
}

TEST_F(PlanMouseTest, ResetEditStateForgetsTheGesture) {
    startWithSample();
    gPlanTools.picMainFirstmouse = true;
    gPlanTools.picMainSecondmouse = true;
    gPlanTools.pipeTypeIndex = 3;
    gPlanTools.pickedNodeRow = 4;
    ui->pushAnswer(vbNo);  // keep the library
    window().Mnu_File_Click(gMnuFileNew);
    EXPECT_FALSE(gPlanTools.picMainFirstmouse);
    EXPECT_TRUE(gPlanTools.picMainSecondmouse);
    EXPECT_EQ(gPlanTools.pipeTypeIndex, 3);
    EXPECT_EQ(gPlanTools.pickedNodeRow, 0);
    EXPECT_EQ(gPlanTools.lastMouseX, kUnsetPoint);
    EXPECT_EQ(gPlanTools.hoverPipeCount, 0);
}

}  // namespace
}  // namespace fluvanta::test

// A touchpad's or fine wheel's parts of a notch: the whole notches each turn
// completes, and what is kept towards the next.
TEST(WheelNotches, PartsAddUpToWholeNotchesAndATurnBackStartsAfresh) {
    struct Step {
        int part, whole, kept;
    };
    const Step steps[] = {{40, 0, 40},    {40, 0, 80},     {40, 120, 0},   {-60, 0, -60}, {60, 0, 60},
                          {60, 120, 0},   {-150, -120, -30}, {-90, -120, 0}, {1, 0, 1},     {-120, -120, 0},
                          {-1, 0, -1},    {1, 0, 1},       {119, 120, 0},  {-119, 0, -119}, {0, 0, -119},
                          {360, 360, 0},  {-250, -240, -10}};
    int parts = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(fluvanta::TakeWholeWheelNotches(parts, s.part), s.whole) << s.part;
        EXPECT_EQ(parts, s.kept) << s.part;
    }
}
