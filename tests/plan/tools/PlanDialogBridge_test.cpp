// The plan tools with the network dialogs of the worksheet editing: a pipe
// added with the mouse through the add-pipe dialog, a node through the Add
// Point dialog, a range through the Range Selection dialog and a junction
// through the wizard, on the sample network; the dialogs answered as the
// user would.
#include "plan/dialogs/ScriptedNetworkDialogs.h"
#include "plan/tools/PlanDialogBridge.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "common/commands/CommandRegistry.h"
#include "plan/dialogs/AddPipeDialog.h"
#include "plan/dialogs/AddPointDialog.h"
#include "plan/dialogs/JunctionWizardDialog.h"
#include "plan/dialogs/JunctionWizardRoutines.h"
#include "plan/dialogs/PipeAddEdit.h"
#include "plan/dialogs/RangeSelectDialog.h"
#include "plan/tools/PlanToolTestSupport.h"
#include "plan/worksheet/NetworkEditing.h"
#include "plan/worksheet/PlanUpdates.h"
#include "network/calc/JunctionWizard.h"
#include "network/worksheets/Lookups.h"
#include "common/SuiteSettings.h"

namespace fluvanta::test {
namespace {

// The scripted dialogs, keeping the Range Selection dialog shown last.
class Dialogs : public ScriptedNetworkDialogs {
public:
    RangeSelectDialog* range = nullptr;
    void showRangeSelect(RangeSelectDialog& d) override {
        range = &d;
        ScriptedNetworkDialogs::showRangeSelect(d);
    }
};

class PlanDialogBridgeTest : public PlanToolTest {
protected:
    Dialogs dialogs;
    std::unique_ptr<NetworkDialogsOverride> useDialogs;
    std::unique_ptr<NetworkEditing> editing;

    MainWindow& begin() {
        MainWindow& w = startWithSample();
        useDialogs = std::make_unique<NetworkDialogsOverride>(dialogs);
        editing = std::make_unique<NetworkEditing>(w);
        InstallPlanDialogBridge();
        gNetworkModified = false;
        return w;
    }
    void TearDown() override {
        RemovePlanDialogBridge();
        editing.reset();
        useDialogs.reset();
        PlanToolTest::TearDown();
    }
    void at(const std::string& id, double& x, double& y) { ASSERT_TRUE(FindNodeXY(id, g(), x, y)); }
    // Reversible lines recorded since the record was cleared that are still
    // on the picture: each drawn an odd number of times.
    std::size_t rubberLinesLeft() {
        std::map<std::vector<std::pair<double, double>>, int> count;
        for (const Primitive& p : canvas().primitives()) {
            if (p.kind != Primitive::Line || p.drawMode != vbNotXorPen) continue;
            std::vector<std::pair<double, double>> pts;
            for (const PointD& d : p.device) pts.push_back({d.x, d.y});
            if (pts.size() == 2 && pts[1] < pts[0]) std::swap(pts[0], pts[1]);
            ++count[pts];
        }
        std::size_t odd = 0;
        for (const auto& [pts, n] : count) odd += n % 2;
        return odd;
    }
    std::string pipeText(std::int32_t col, std::int32_t row) { return g().text(kPipesSheet, col, row); }
};

TEST_F(PlanDialogBridgeTest, APipeFromNodeToNodeThroughTheDialogAndTheChainGoesOn) {
    begin();
    double x9, y9, x1, y1, x5, y5;
    at("MH09", x9, y9);
    at("MH01", x1, y1);
    at("MH05", x5, y5);
    const std::int32_t pipes = g().dataRowCnt(kPipesSheet);
    plan().Toolbar_ButtonClick(2, "lineadd");
    canvas().clearRecord();
    plan().picMain_MouseDown(kLeftButton, float(x9 + 0.2), float(y9));
    plan().picMain_MouseMove(0, float(x9 + 8), float(y9 - 3));
    plan().picMain_MouseDown(kLeftButton, float(x1), float(y1 + 0.3));
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back(), "Pvx_AddPipeDlg");
    AddPipeDialog& d = *addPipeTool()->dialog;
    EXPECT_TRUE(d.visible());
    // MH01 lies lower: it is the down node.
    EXPECT_EQ(d.downnodeRow(), FindNodeRow(g(), "MH01"));
    EXPECT_EQ(d.upnodeRow(), FindNodeRow(g(), "MH09"));
    d.clickOK();
    ASSERT_EQ(g().dataRowCnt(kPipesSheet), pipes + 1);
    EXPECT_EQ(pipeText(gColPipeDownId, pipes + 1), "MH01");
    EXPECT_EQ(pipeText(gColPipeUpId, pipes + 1), "MH09");
    EXPECT_TRUE(gNetworkModified);
    // The tool goes on from MH01, the line from it following the mouse.
    const PlanToolState& t = gPlanTools;
    EXPECT_TRUE(t.picMainFirstmouse);
    EXPECT_FALSE(t.picMainSecondmouse);
    EXPECT_EQ(t.startNodeRow, FindNodeRow(g(), "MH01"));
    EXPECT_EQ(t.firstMouseX, float(x1));
    EXPECT_EQ(t.firstMouseY, float(y1));
    EXPECT_EQ(rubberLinesLeft(), 0u);
    plan().picMain_MouseMove(0, float(x1 + 20), float(y1 + 20));
    EXPECT_EQ(rubberLinesLeft(), 1u);
    // The next node picked makes the next pipe, from MH01.
    plan().picMain_MouseDown(kLeftButton, float(x5), float(y5));
    EXPECT_EQ(d.downnodeRow(), FindNodeRow(g(), "MH05"));  // the lower invert
    EXPECT_EQ(d.upnodeRow(), FindNodeRow(g(), "MH01"));
    d.clickCancel();
    EXPECT_EQ(g().dataRowCnt(kPipesSheet), pipes + 1);
    // Cancel keeps MH01 for another end node; Esc ends it and no line stays.
    EXPECT_TRUE(t.picMainFirstmouse);
    EXPECT_EQ(t.startNodeRow, FindNodeRow(g(), "MH01"));
    plan().picMain_MouseMove(0, float(x1 + 5), float(y1 + 9));
    plan().Form_KeyPress(27);
    EXPECT_EQ(rubberLinesLeft(), 0u);
    EXPECT_FALSE(d.visible());
}

// The circle through a curved pipe's third point is drawn on the plan while
// the point is chosen and goes when it is picked; once the pipe is added no
// circle of it comes back when the next curved pipe's third point is chosen.
TEST_F(PlanDialogBridgeTest, TheThirdPointCircleOfOnePipeIsNotDrawnAgainForTheNext) {
    begin();
    double x9, y9, x1, y1, x5, y5;
    at("MH09", x9, y9);
    at("MH01", x1, y1);
    at("MH05", x5, y5);
    // Reversible circles still on the picture: each drawn an odd number of times.
    const auto circlesLeft = [this] {
        std::map<std::vector<std::pair<double, double>>, int> count;
        for (const Primitive& p : canvas().primitives()) {
            if (p.kind != Primitive::Ellipse || p.drawMode != vbNotXorPen) continue;
            std::vector<std::pair<double, double>> box;
            for (const PointD& d : p.device) box.push_back({d.x, d.y});
            ++count[box];
        }
        std::size_t odd = 0;
        for (const auto& [box, n] : count) odd += n % 2;
        return odd;
    };
    // A point off the chord between two nodes: 5 to the side of its middle.
    const auto aside = [](double ax, double ay, double bx, double by, float& x, float& y) {
        const double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
        x = float((ax + bx) / 2 - 5 * dy / len);
        y = float((ay + by) / 2 + 5 * dx / len);
    };
    plan().Toolbar_ButtonClick(2, "lineadd");
    plan().picMain_MouseDown(kLeftButton, float(x9), float(y9));
    plan().picMain_MouseDown(kLeftButton, float(x1), float(y1));
    AddPipeDialog& d = *addPipeTool()->dialog;
    d.clickStraight(false);
    d.clickOptRadius(1);
    ASSERT_EQ(mode(), kToolCurveNew);
    canvas().clearRecord();
    float mx = 0, my = 0;
    aside(x9, y9, x1, y1, mx, my);
    plan().picMain_MouseMove(0, mx, my);
    ASSERT_EQ(circlesLeft(), 1u);
    ASSERT_FALSE(d.txtRadius.empty());
    // 5 m to the right of the pipe seen from MH01: a shallow arc whose
    // centre lies far to the left, anticlockwise of the chord: positive.
    EXPECT_NE(d.txtRadius.front(), '-') << d.txtRadius;
    {
        // Moved on to a point 0.9 of the half chord off the chord's middle,
        // on the left of the pipe seen from its down node MH01: nearly a
        // half circle, whose centre lies just right of the middle, 0.106 rad
        // (atan 0.1056) clockwise of the chord from MH01, so the radius is
        // shown negative. The circle before comes off.
        const double dx = x1 - x9, dy = y1 - y9, half = std::hypot(dx, dy) / 2;
        const float fx = float((x9 + x1) / 2 + 0.9 * half * dy / (2 * half));
        const float fy = float((y9 + y1) / 2 - 0.9 * half * dx / (2 * half));
        plan().picMain_MouseMove(0, fx, fy);
        EXPECT_EQ(circlesLeft(), 1u);
        ASSERT_FALSE(d.txtRadius.empty());
        EXPECT_EQ(d.txtRadius.front(), '-') << d.txtRadius;
        plan().picMain_MouseMove(0, mx, my);
        EXPECT_EQ(circlesLeft(), 1u);
    }
    click(mx, my);
    EXPECT_EQ(circlesLeft(), 0u);
    ASSERT_EQ(mode(), kToolAddPipe);
    // The third point chosen again for the same pipe: one circle at a time.
    d.clickOptRadius(1);
    plan().picMain_MouseMove(0, mx + 1, my);
    EXPECT_EQ(circlesLeft(), 1u);
    click(mx + 1, my);
    EXPECT_EQ(circlesLeft(), 0u);
    d.clickOK();
    // The chain goes on from MH01 to MH05, curved as well.
    plan().picMain_MouseDown(kLeftButton, float(x5), float(y5));
    ASSERT_TRUE(d.visible());
    d.clickStraight(false);
    d.clickOptRadius(1);
    ASSERT_EQ(mode(), kToolCurveNew);
    aside(x1, y1, x5, y5, mx, my);
    plan().picMain_MouseMove(0, mx, my);
    EXPECT_EQ(circlesLeft(), 1u);  // the new pipe's circle alone
}

// The radius the Add Pipe dialog shows for the curve through the pointer
// carries the side of its centre: negative when the centre lies right of the
// pipe seen from its down node, positive on its left. MH20 is the down node
// of both pipes (its invert is the lower). Worked by hand: the chord 100 m
// east from MH20 to MH21, with the
// pointer 20 m off its middle, bends round a centre 52.5 m off the middle on
// the other side, radius sqrt(50^2 + 52.5^2) = 72.5. The chord 141.421 m
// north-west to MH22 (bearing 315 deg), with the pointer 28.284 m off its
// middle, bends round a centre 74.246 m off the middle on the other side,
// radius 72.5 x sqrt 2 = 102.530; seen from MH20 that centre bears 1.4 deg
// (right of 315 deg, across north) or 268.6 deg (left).
TEST_F(PlanDialogBridgeTest, TheCurvesRadiusIsNegativeWithItsCentreRightOfThePipe) {
    begin();
    constexpr double E = 412500, N = 286300;
    node(15, "MH20", E, N);
    node(16, "MH21", E + 100, N);
    node(17, "MH22", E - 100, N + 100);
    for (const auto& [row, cover, invert] : {std::tuple{15, "11.400", "10.000"}, std::tuple{16, "11.900", "10.500"},
                                              std::tuple{17, "11.950", "10.550"}}) {
        g().setText(kNodesSheet, gColNodeCoverLevel, row, cover);
        g().setText(kNodesSheet, gColNodeInvertLevel, row, invert);
    }
    const struct {
        const char* name;
        double upE, upN, x, y;
        const char* radius;
    } cases[] = {
        {"east, pointer north: centre south", E + 100, N, E + 50, N + 20, "-72.500"},
        {"east, pointer south: centre north", E + 100, N, E + 50, N - 20, "72.500"},
        {"north-west, pointer south-west: centre north-east", E - 100, N + 100, E - 70, N + 30, "-102.530"},
        {"north-west, pointer north-east: centre south-west", E - 100, N + 100, E - 30, N + 70, "102.530"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plan().Toolbar_ButtonClick(2, "lineadd");
        plan().picMain_MouseDown(kLeftButton, E, N);
        plan().picMain_MouseDown(kLeftButton, c.upE, c.upN);
        ASSERT_NE(addPipeTool()->dialog, nullptr);
        AddPipeDialog& d = *addPipeTool()->dialog;
        d.clickStraight(false);
        d.clickOptRadius(1);
        ASSERT_EQ(mode(), kToolCurveNew);
        // First the pointer on the chord's middle: no circle passes through
        // three points in a line, so none is drawn and the box stays as it was.
        const std::string before = d.txtRadius;
        canvas().clearRecord();
        plan().picMain_MouseMove(0, (E + c.upE) / 2, (N + c.upN) / 2);
        EXPECT_EQ(d.txtRadius, before);
        for (const Primitive& q : canvas().primitives()) EXPECT_NE(q.kind, Primitive::Ellipse);
        const int refreshes = view->planRefreshes;
        plan().picMain_MouseMove(0, c.x, c.y);
        EXPECT_EQ(d.txtRadius, c.radius);
        EXPECT_GT(view->planRefreshes, refreshes);  // the circle is shown
        plan().Form_KeyPress(27);
        ASSERT_EQ(mode(), kToolNone);
    }
}

// Esc while the third point of a curved pipe is being chosen takes the
// circle through it off the plan and forgets it, as picking the point does.
TEST_F(PlanDialogBridgeTest, EscWhileChoosingTheThirdPointTakesItsCircleOff) {
    begin();
    double x9, y9, x1, y1;
    at("MH09", x9, y9);
    at("MH01", x1, y1);
    const auto circlesLeft = [this] {
        std::map<std::vector<std::pair<double, double>>, int> count;
        for (const Primitive& p : canvas().primitives()) {
            if (p.kind != Primitive::Ellipse || p.drawMode != vbNotXorPen) continue;
            std::vector<std::pair<double, double>> box;
            for (const PointD& d : p.device) box.push_back({d.x, d.y});
            ++count[box];
        }
        std::size_t odd = 0;
        for (const auto& [box, n] : count) odd += n % 2;
        return odd;
    };
    plan().Toolbar_ButtonClick(2, "lineadd");
    plan().picMain_MouseDown(kLeftButton, float(x9), float(y9));
    plan().picMain_MouseDown(kLeftButton, float(x1), float(y1));
    AddPipeDialog& d = *addPipeTool()->dialog;
    d.clickStraight(false);
    d.clickOptRadius(1);
    ASSERT_EQ(mode(), kToolCurveNew);
    canvas().clearRecord();
    plan().picMain_MouseMove(0, float((x9 + x1) / 2 + 3), float((y9 + y1) / 2 + 4));
    EXPECT_EQ(circlesLeft(), 1u);
    plan().Form_KeyPress(27);
    EXPECT_EQ(circlesLeft(), 0u);
    EXPECT_EQ(gPlanTools.curveRadius, 0);
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_FALSE(d.visible());
    // Esc before the pointer has moved: no circle was drawn, none is.
    plan().Toolbar_ButtonClick(2, "lineadd");
    plan().picMain_MouseDown(kLeftButton, float(x9), float(y9));
    plan().picMain_MouseDown(kLeftButton, float(x1), float(y1));
    AddPipeDialog& again = *addPipeTool()->dialog;
    again.clickStraight(false);
    again.clickOptRadius(1);
    ASSERT_EQ(mode(), kToolCurveNew);
    canvas().clearRecord();
    plan().Form_KeyPress(27);
    EXPECT_EQ(circlesLeft(), 0u);
    EXPECT_EQ(mode(), kToolNone);
}

TEST_F(PlanDialogBridgeTest, RepeatStartsAgainFromAFirstNode) {
    begin();
    double x9, y9, x1, y1;
    at("MH09", x9, y9);
    at("MH01", x1, y1);
    plan().Toolbar_ButtonClick(2, "lineadd");
    plan().picMain_MouseDown(kLeftButton, float(x9), float(y9));
    plan().picMain_MouseDown(kLeftButton, float(x1), float(y1));
    addPipeTool()->dialog->clickRepeat();
    EXPECT_FALSE(gPlanTools.picMainFirstmouse);
    EXPECT_EQ(mode(), kToolAddPipe);
    const std::int32_t last = g().dataRowCnt(kPipesSheet);
    EXPECT_EQ(pipeText(gColPipeDownId, last), "MH01");
    EXPECT_EQ(pipeText(gColPipeUpId, last), "MH09");
}

TEST_F(PlanDialogBridgeTest, ANodeThroughTheAddPointDialog) {
    begin();
    dialogs.push<AddPointDialog>([](AddPointDialog& d) {
        EXPECT_EQ(d.NewPt[0], "400300.000");
        EXPECT_EQ(d.NewPt[1], "200100.000");
        d.NodeID = "MH20";
        d.clickOK();
    });
    plan().Toolbar_ButtonClick(2, "ptadd");
    click(400300, 200100);
    EXPECT_EQ(dialogs.pending(), 0u);
    const std::int32_t row = FindNodeRow(g(), "MH20");
    ASSERT_GT(row, 0);
    EXPECT_EQ(g().text(kNodesSheet, gColNodeEasting, row), "400300.000");
    EXPECT_EQ(g().text(kNodesSheet, gColNodeNorthing, row), "200100.000");
    EXPECT_TRUE(gNetworkModified);
    // Cancel adds nothing.
    const std::int32_t nodes = g().dataRowCnt(kNodesSheet);
    dialogs.push<AddPointDialog>([](AddPointDialog& d) { d.clickCancel(); });
    click(400320, 200120);
    EXPECT_EQ(g().dataRowCnt(kNodesSheet), nodes);
}

// With the suite's order North before East, the Add Point dialog the tool
// shows puts North above East, and its first box still holds the Easting.
TEST_F(PlanDialogBridgeTest, TheAddPointDialogOfTheToolFollowsTheNorthEastOrder) {
    begin();
    const bool was = gNorthEast;
    gNorthEast = true;
    bool northFirst = false;
    std::string east, north;
    dialogs.push<AddPointDialog>([&](AddPointDialog& d) {
        northFirst = d.northFirst;
        east = d.NewPt[0];
        north = d.NewPt[1];
        d.clickCancel();
    });
    plan().Toolbar_ButtonClick(2, "ptadd");
    click(400310, 200130);
    gNorthEast = was;
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_TRUE(northFirst);
    EXPECT_EQ(east, "400310.000");
    EXPECT_EQ(north, "200130.000");
}

TEST_F(PlanDialogBridgeTest, ARangeDraggedOnThePlanAndAcceptedInTheDialog) {
    begin();
    plan().Toolbar_ButtonClick(3, "selRange");
    ASSERT_NE(dialogs.range, nullptr);
    RangeSelectDialog& d = *dialogs.range;
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(d.Min[0], "399999.999");
    // The drag fills the dialog's boxes.
    plan().picMain_MouseDown(kLeftButton, 399990, 199990);
    plan().picMain_MouseMove(kLeftButton, 400090, 200015);
    EXPECT_EQ(d.Min[0], "399990.000");
    EXPECT_EQ(d.Max[1], "200015.000");
    plan().picMain_MouseUp(kLeftButton, 400090, 200015);
    // A box typed in the dialog moves the outline.
    d.setText(RangeSelectDialog::Max0, "400050");
    EXPECT_EQ(plan().rangeSelection().dialog().max[0], "400050");
    d.clickOK();
    EXPECT_EQ(gSelectedNodes.size(), 2u);  // MH01, MH02
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_FALSE(d.visible());
}

// Coordinates typed with thousands separators pass the dialog's own check as
// numbers, and the range selects by the whole number, not by what stands
// before the first comma (400 for "400,050").
TEST_F(PlanDialogBridgeTest, ARangeTypedWithThousandsSeparatorsSelectsByTheWholeNumber) {
    const struct {
        const char* name;
        bool circle;
        std::vector<std::pair<RangeSelectDialog::Box, const char*>> typed;
        std::vector<std::string> selected;
    } cases[] = {
        // E 399990 to 400050, N 199990 to 200015: MH01 (400000, 200000) and
        // MH02 (400040, 200005); MH03 lies at E 400080, SW01 at N 199985.
        {"box, largest Easting", false,
         {{RangeSelectDialog::Min0, "399990"}, {RangeSelectDialog::Max0, "400,050.000"},
          {RangeSelectDialog::Min1, "199990"}, {RangeSelectDialog::Max1, "200015"}},
         {"MH01", "MH02"}},
        // E 400030 to 400090, N 199990 to 200015: MH02 and MH03 (400080,
        // 200012); MH01 lies west of it, SW01 south.
        {"box, smallest Easting", false,
         {{RangeSelectDialog::Min0, "400,030"}, {RangeSelectDialog::Max0, "400090"},
          {RangeSelectDialog::Min1, "199,990.000"}, {RangeSelectDialog::Max1, "200015"}},
         {"MH02", "MH03"}},
        // Within 41 of MH01: MH02 lies sqrt(40^2 + 5^2) = 40.31 away, MH03
        // sqrt(80^2 + 12^2) = 80.90, SW01 sqrt(92^2 + 15^2) = 93.21.
        {"circle", true,
         {{RangeSelectDialog::Ctr0, "400,000"}, {RangeSelectDialog::Ctr1, "200,000.000"},
          {RangeSelectDialog::RadiusBox, "41"}},
         {"MH01", "MH02"}},
    };
    begin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gSelectedNodes.clear();
        plan().Toolbar_ButtonClick(3, "selRange");
        ASSERT_NE(dialogs.range, nullptr);
        RangeSelectDialog& d = *dialogs.range;
        ASSERT_TRUE(d.visible());
        d.clickRangeOpt(c.circle ? 1 : 0);
        for (const auto& [box, text] : c.typed) {
            d.setText(box, text);
            EXPECT_TRUE(d.leaveBox(box, false)) << text;
        }
        EXPECT_TRUE(ui->boxes().empty());
        d.clickOK();
        ASSERT_FALSE(d.visible());
        std::vector<std::string> ids;
        for (const auto& e : gSelectedNodes.entries()) ids.push_back(e.id);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.selected);
    }
}

TEST_F(PlanDialogBridgeTest, AJunctionPickedOnThePlanThroughTheWizard) {
    begin();
    double x1, y1, x2, y2, x9, y9;
    at("MH01", x1, y1);
    at("MH02", x2, y2);
    at("MH09", x9, y9);
    plan().Toolbar_ButtonClick(2, "juncadd");
    EXPECT_EQ(mode(), kToolAddJunction);
    JunctionWizardDialog* wizard = junctionWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->WhatWizStep(), 1);
    // Step 1: the main pipe, from MH01 down to MH02.
    const float mx = float((x1 + x2) / 2), my = float((y1 + y2) / 2);
    plan().picMain_MouseMove(0, mx, my);
    plan().picMain_MouseDown(kLeftButton, mx, my);
    plan().picMain_MouseUp(kLeftButton, mx, my);
    plan().picMain_Click();
    EXPECT_EQ(wizard->mainDown, "MH02");
    EXPECT_EQ(wizard->mainUp, "MH01");
    EXPECT_NEAR(wizard->MouseX, mx, 1e-3);
    // Step 2: the junction pipe's upstream node.
    wizard->clickNext();
    ASSERT_EQ(wizard->WhatWizStep(), 2);
    plan().picMain_MouseMove(0, float(x9), float(y9));
    plan().picMain_MouseDown(kLeftButton, float(x9), float(y9));
    plan().picMain_MouseUp(kLeftButton, float(x9), float(y9));
    plan().picMain_Click();
    EXPECT_EQ(wizard->juncupNode(), "MH09");
    // The tool off: the wizard goes.
    plan().Toolbar_ButtonClick(2, "juncadd");
    EXPECT_EQ(junctionWizard(), nullptr);
}

// An edit of a junction left open when the add-junction tool is taken: the
// edit ends there (its tick goes), and the junction added next is written
// on Finish, not taken for the edit that was left.
TEST_F(PlanDialogBridgeTest, AJunctionAddedWhileAnEditWasOpenIsWritten) {
    begin();
    double x1, y1, x2, y2, x9, y9;
    at("MH01", x1, y1);
    at("MH02", x2, y2);
    at("MH09", x9, y9);
    std::int32_t mainRow = 0;
    for (std::int32_t r = 1; r <= g().dataRowCnt(kPipesSheet); ++r)
        if (pipeText(gColPipeDownId, r) == "MH02" && pipeText(gColPipeUpId, r) == "MH01") mainRow = r;
    ASSERT_GT(mainRow, 0);
    const std::int32_t edited = ApplyJunctionPipe(nullptr, g(), "J(MH01,5.000,MH02)", "MH09", gNetworkModified, "",
                                                  "", "I", pipeText(gColPipeGuid, mainRow));
    ASSERT_GT(edited, 0);
    const std::int32_t rows = g().dataRowCnt(kPipesSheet);
    g().setActiveSheet(kPipesSheet);
    g().setActiveCell(gColPipeType, edited);
    ShowJuncEditForm2(window());
    ASSERT_TRUE(junctionWizard() && junctionWizard()->doingEdit);
    ASSERT_TRUE(window().menus.checked(Menu::Edit, gMnuEditPipeJunction));

    plan().Toolbar_ButtonClick(2, "juncadd");
    JunctionWizardDialog* wizard = junctionWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->caption, "Add Junction Pipe Wizard");
    EXPECT_FALSE(window().menus.checked(Menu::Edit, gMnuEditPipeJunction));
    // The main pipe MH01 -> MH02, the node MH09, 3 from MH02, the first type.
    const float mx = float((x1 + x2) / 2), my = float((y1 + y2) / 2);
    plan().picMain_MouseMove(0, mx, my);
    plan().picMain_MouseDown(kLeftButton, mx, my);
    plan().picMain_MouseUp(kLeftButton, mx, my);
    plan().picMain_Click();
    wizard->clickNext();
    plan().picMain_MouseMove(0, float(x9), float(y9));
    plan().picMain_MouseDown(kLeftButton, float(x9), float(y9));
    plan().picMain_MouseUp(kLeftButton, float(x9), float(y9));
    plan().picMain_Click();
    wizard->clickNext();
    wizard->typeDist("3");
    wizard->leaveDist();
    wizard->clickNext();
    wizard->clickJType(1);
    const std::string type = wizard->cboJType.List(1);
    wizard->clickNext();  // Finish
    EXPECT_TRUE(ui->boxes().empty());
    ASSERT_EQ(g().dataRowCnt(kPipesSheet), rows + 1);
    EXPECT_EQ(pipeText(gColPipeDownId, rows + 1), "J(MH01,3.000,MH02)");
    EXPECT_EQ(pipeText(gColPipeUpId, rows + 1), "MH09");
    EXPECT_EQ(pipeText(gColPipeType, rows + 1), type);
    EXPECT_EQ(pipeText(gColPipeDownId, edited), "J(MH01,5.000,MH02)");
    EXPECT_EQ(junctionWizard(), nullptr);
    EXPECT_EQ(mode(), kToolNone);
}

TEST_F(PlanDialogBridgeTest, TheEditsDrawOnThePlansPainter) {
    begin();
    EXPECT_EQ(PlanPainterOf(&window()), &plan().painter());
}

// A window's editing that is gone leaves no command behind that would open
// its dialogs, and is no longer the one installed.
TEST_F(PlanDialogBridgeTest, TheEditingTakesItsDialogCommandsWithItWhenItGoes) {
    begin();
    EXPECT_EQ(networkEditing(), editing.get());
    EXPECT_TRUE(gCommands.editPipe);
    EXPECT_TRUE(gCommands.findReplace);
    editing.reset();
    EXPECT_EQ(networkEditing(), nullptr);
    EXPECT_FALSE(gCommands.editPipe);
    EXPECT_FALSE(gCommands.findReplace);
    EXPECT_FALSE(gCommands.shiftDialog);
}

}  // namespace
}  // namespace fluvanta::test
