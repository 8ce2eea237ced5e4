// The toolbar handler: the on/off protocol of tool buttons, prompts, menu
// ticks and pointers, the one-shot keys, the view keys and the zoom to the
// network's extents.
#include "plan/tools/PlanToolTestSupport.h"

namespace fluvanta::test {
namespace {

class PlanToolbarTest : public PlanToolTest {};

TEST_F(PlanToolbarTest, EditToolOnAndOff) {
    startEmpty();
    plan().Toolbar_ButtonClick(2, "ptadd");
    EXPECT_EQ(mode(), kToolAddNode);
    EXPECT_EQ(button(2, "ptadd").value, 1);
    EXPECT_EQ(button(2, "ptadd").tag, "pressed");
    EXPECT_EQ(view->planPointer, PlanPointer::UpArrow);
    EXPECT_EQ(view->panelText(kPanelMsg), "Add Node: left-click on background to add node. ");
    EXPECT_TRUE(view->panelPictures[std::string(kPanelMsg)]);
    EXPECT_TRUE(checked(Menu::Draw, gMnuDrawAddNode));
    plan().Toolbar_ButtonClick(2, "ptadd");
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_EQ(button(2, "ptadd").value, 0);
    EXPECT_EQ(button(2, "ptadd").tag, "");
    EXPECT_EQ(view->planPointer, PlanPointer::CrossHair);
    EXPECT_EQ(view->panelText(kPanelMsg), "");
    EXPECT_FALSE(view->panelPictures[std::string(kPanelMsg)]);
    EXPECT_FALSE(checked(Menu::Draw, gMnuDrawAddNode));
}

TEST_F(PlanToolbarTest, AnotherToolReleasesTheFirst) {
    startEmpty();
    plan().Toolbar_ButtonClick(2, "ptadd");
    plan().Toolbar_ButtonClick(2, "lineadd");
    EXPECT_EQ(button(2, "ptadd").value, 0);
    EXPECT_EQ(button(2, "ptadd").tag, "");
    EXPECT_EQ(button(2, "lineadd").tag, "pressed");
    EXPECT_EQ(mode(), kToolAddPipe);
    EXPECT_EQ(view->planPointer, PlanPointer::UpArrow);
    EXPECT_EQ(view->panelText(kPanelMsg),
              "Add Pipe: left-click (nearest node selected) to select start node, then left-click (nearest node "
              "selected) to select end node. ");
    EXPECT_TRUE(checked(Menu::Draw, gMnuDrawAddPipe));
    EXPECT_FALSE(checked(Menu::Draw, gMnuDrawAddNode));
    // A selection tool releases the edit tools as well.
    plan().Toolbar_ButtonClick(3, "selPoly");
    EXPECT_EQ(button(2, "lineadd").value, 0);
    EXPECT_EQ(mode(), kToolSelectPolygon);
    EXPECT_EQ(view->panelText(kPanelMsg),
              "Select Nodes: left-click to create vertices of polygon, right-click to finish.  ");
}

// A selection tool switched on releases the selection tool on before it
// (and an edit tool), and switched off leaves no button pressed, no prompt
// and no tick.
TEST_F(PlanToolbarTest, SelectionToolsReleaseEachOtherAndGoOffCleanly) {
    startEmpty();
    // The plan's own windows stay open through the switches.
    window().Mnu_Show_Click(gMnuShowInfo);
    ASSERT_TRUE(plan().infoWindows().info().loaded);
    const struct {
        const char *first, *second;
        std::int16_t mode;
        int item;
    } cases[] = {
        {"selMan", "selPoly", kToolSelectPolygon, gMnuSelectPolygon},
        {"selPoly", "selMan", kToolSelectClick, gMnuSelectManual},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        plan().Toolbar_ButtonClick(2, "ptdelete");
        plan().Toolbar_ButtonClick(3, c.first);
        view->planPointer = PlanPointer::Default;
        plan().Toolbar_ButtonClick(3, c.second);
        EXPECT_EQ(button(3, c.first).value, 0);
        EXPECT_EQ(button(3, c.first).tag, "");
        EXPECT_EQ(button(2, "ptdelete").value, 0);
        EXPECT_EQ(button(3, c.second).tag, "pressed");
        EXPECT_EQ(mode(), c.mode);
        EXPECT_EQ(view->planPointer, PlanPointer::UpArrow);
        EXPECT_TRUE(checked(Menu::Select, c.item));
        EXPECT_TRUE(plan().infoWindows().info().loaded);
        plan().Toolbar_ButtonClick(3, c.second);
        for (const char* key : {c.first, c.second}) {
            EXPECT_EQ(button(3, key).value, 0) << key;
            EXPECT_EQ(button(3, key).tag, "") << key;
        }
        EXPECT_EQ(mode(), kToolNone);
        EXPECT_EQ(view->planPointer, PlanPointer::CrossHair);
        EXPECT_EQ(view->panelText(kPanelMsg), "");
        EXPECT_FALSE(view->panelPictures[std::string(kPanelMsg)]);
        EXPECT_FALSE(checked(Menu::Select, c.item));
    }
    // An edit tool switched on releases a selection tool.
    plan().Toolbar_ButtonClick(3, "selMan");
    plan().Toolbar_ButtonClick(2, "ptadd");
    EXPECT_EQ(button(3, "selMan").value, 0);
    EXPECT_EQ(button(3, "selMan").tag, "");
    EXPECT_FALSE(checked(Menu::Select, gMnuSelectManual));
    EXPECT_EQ(mode(), kToolAddNode);
}

// The one-shot keys of the selection toolbar, the zoom to extents and the
// tools keys end whatever edit or selection tool was on: its button
// unpressed, its prompt gone, the cross-hair pointer, no tool. The plan's
// information windows stay open through them.
TEST_F(PlanToolbarTest, OneShotKeysEndTheToolThatWasOn) {
    startEmpty();
    window().Mnu_Show_Click(gMnuShowInfo);
    ASSERT_TRUE(plan().infoWindows().info().loaded);
    const struct {
        int toolbar;
        const char* on;
        int keyToolbar;
        const char* key;
    } cases[] = {
        {2, "ptadd", 3, "selAll"},     {3, "selMan", 3, "selAll"},      {2, "ptdelete", 3, "selNone"},
        {3, "selPoly", 3, "selNone"},  {2, "ptshift", 3, "selPipe"},    {3, "selMan", 3, "selPipe"},
        {2, "lineadd", 4, "toolRuler"}, {3, "selMan", 4, "toolRuler"},  {2, "ptadd", 1, "zoomextents"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.on) + " then " + c.key);
        plan().Toolbar_ButtonClick(c.toolbar, c.on);
        ASSERT_NE(view->panelText(kPanelMsg), "");
        plan().Toolbar_ButtonClick(c.keyToolbar, c.key);
        EXPECT_TRUE(plan().infoWindows().info().loaded);
        EXPECT_EQ(button(c.toolbar, c.on).value, 0);
        EXPECT_EQ(button(c.toolbar, c.on).tag, "");
        if (c.key == std::string("toolRuler")) {
            EXPECT_EQ(mode(), kToolRuler);
            plan().Toolbar_ButtonClick(4, "toolRuler");
        } else {
            EXPECT_EQ(mode(), kToolNone);
            EXPECT_EQ(view->panelText(kPanelMsg), "");
            // The pipe series key leaves the pointer as it was.
            if (c.key != std::string("selPipe")) {
                EXPECT_EQ(view->planPointer, PlanPointer::CrossHair);
            }
        }
        EXPECT_EQ(mode(), kToolNone);
    }
}

TEST_F(PlanToolbarTest, ATaggedButtonShownUnpressedIsSwitchedOff) {
    startEmpty();
    plan().Toolbar_ButtonClick(2, "ptdelete");
    window().toolbars.find(2, "ptdelete")->value = 0;
    plan().Toolbar_ButtonClick(2, "ptdelete");
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_EQ(button(2, "ptdelete").tag, "");
}

TEST_F(PlanToolbarTest, KeysWithoutActionOnlyClearTheMenuTicks) {
    startEmpty();
    plan().Toolbar_ButtonClick(2, "ptadd");
    for (const auto& [toolbar, key] : {std::pair{2, std::string("lineshift")}, std::pair{7, std::string("ptadd")}}) {
        plan().Toolbar_ButtonClick(toolbar, key);
        EXPECT_EQ(mode(), kToolAddNode);
        EXPECT_EQ(button(2, "ptadd").tag, "pressed");
        EXPECT_FALSE(checked(Menu::Draw, gMnuDrawAddNode));
    }
}

TEST_F(PlanToolbarTest, KeysCompareWithoutRegardToCase) {
    startEmpty();
    plan().Toolbar_ButtonClick(3, "SELMAN");
    EXPECT_EQ(mode(), kToolSelectClick);
    EXPECT_TRUE(checked(Menu::Select, gMnuSelectManual));
}

TEST_F(PlanToolbarTest, ToolsThatKeepThePointer) {
    startEmpty();
    view->planPointer = PlanPointer::Default;
    for (const std::string key : {"ptshift", "linedelete"}) {
        plan().Toolbar_ButtonClick(2, key);
        EXPECT_EQ(view->planPointer, PlanPointer::Default) << key;
        plan().Toolbar_ButtonClick(2, key);
        view->planPointer = PlanPointer::Default;
    }
    canvas().setDrawMode(vbNotXorPen);
    plan().Toolbar_ButtonClick(2, "linedelete");
    EXPECT_EQ(canvas().DrawMode(), vbCopyPen);
}

TEST_F(PlanToolbarTest, TheJunctionToolComesBackWhileTheWizardIsOpen) {
    startEmpty();
    bool wizard = false;
    gPlanDialogs.openAddJunctionWizard = [&](MainWindowState&) { wizard = true; };
    gCommands.junctionWizardShowing = [&] { return wizard; };
    gCommands.closeJunctionWizard = [&] { wizard = false; };
    plan().Toolbar_ButtonClick(2, "juncadd");
    EXPECT_EQ(mode(), kToolAddJunction);
    plan().Toolbar_ButtonClick(2, "ptadd");
    plan().Toolbar_ButtonClick(2, "ptadd");
    EXPECT_EQ(mode(), kToolAddJunction);
    EXPECT_EQ(button(2, "juncadd").tag, "pressed");
    EXPECT_TRUE(checked(Menu::Draw, gMnuDrawAddJunction));
    plan().Toolbar_ButtonClick(2, "juncadd");
    EXPECT_FALSE(wizard);
    EXPECT_EQ(mode(), kToolNone);
}

TEST_F(PlanToolbarTest, WithoutTheWizardTheJunctionToolStaysOff) {
    startEmpty();
    plan().Toolbar_ButtonClick(2, "juncadd");
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_EQ(button(2, "juncadd").value, 0);
    EXPECT_EQ(button(2, "juncadd").tag, "");
    EXPECT_EQ(view->panelText(kPanelMsg), "");
}

TEST_F(PlanToolbarTest, SelectionCountAfterEveryKey) {
    startWithSample();
    plan().Toolbar_ButtonClick(3, "selNone");
    EXPECT_EQ(view->panelText(kPanelSelectedNodes), "# selected nodes: 0 ");
    // Select All draws the plan again, so the selection shows at once.
    canvas().clearRecord();
    plan().Toolbar_ButtonClick(3, "selAll");
    EXPECT_FALSE(canvas().primitives().empty());
    const std::int32_t nodes = g().dataRowCnt(kNodesSheet);
    EXPECT_EQ(view->panelText(kPanelSelectedNodes), "# selected nodes: " + std::to_string(nodes) + " ");
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_EQ(view->planPointer, PlanPointer::CrossHair);
    plan().Toolbar_ButtonClick(3, "selNone");
    EXPECT_TRUE(gSelectedNodes.empty());
}

TEST_F(PlanToolbarTest, ZoomWindowKeyTwice) {
    startEmpty();
    plan().Toolbar_ButtonClick(1, "zoomin");
    EXPECT_EQ(mode(), kToolZoomWindow);
    EXPECT_TRUE(gPlanTools.zoomWindowPressed);
    EXPECT_EQ(view->planPointer, PlanPointer::CrossHair);
    const int focus = view->planFocus;
    plan().Toolbar_ButtonClick(1, "zoomin");
    EXPECT_FALSE(gPlanTools.zoomWindowPressed);
    EXPECT_EQ(button(1, "zoomin").value, 0);
    EXPECT_EQ(button(1, "selectpt").value, 1);
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_EQ(view->planFocus, focus + 1);
}

TEST_F(PlanToolbarTest, PanDuringAddPipeThenBackToTheSelectTool) {
    startEmpty();
    plan().Toolbar_ButtonClick(2, "lineadd");
    plan().Toolbar_ButtonClick(1, "pan");
    EXPECT_EQ(mode(), kToolPan);
    EXPECT_EQ(view->planPointer, PlanPointer::Custom);
    EXPECT_EQ(button(2, "lineadd").tag, "pressed");
    plan().Toolbar_ButtonClick(1, "pan");
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_EQ(button(1, "selectpt").value, 1);
    EXPECT_EQ(button(2, "lineadd").tag, "");
    EXPECT_FALSE(checked(Menu::Draw, gMnuDrawAddPipe));
}

TEST_F(PlanToolbarTest, SelectKeyTogglesTheFocus) {
    startEmpty();
    // The window's first activation pressed it.
    EXPECT_EQ(button(1, "selectpt").value, 1);
    view->setPanelText(kPanelMsg, "kept");
    const int sheets = view->worksheetFocus;
    plan().Toolbar_ButtonClick(1, "selectpt");
    EXPECT_EQ(button(1, "selectpt").value, 0);
    EXPECT_EQ(view->worksheetFocus, sheets + 1);
    EXPECT_EQ(view->panelText(kPanelMsg), "kept");
    const int planFocus = view->planFocus;
    plan().Toolbar_ButtonClick(1, "selectpt");
    EXPECT_EQ(button(1, "selectpt").value, 1);
    EXPECT_EQ(view->planFocus, planFocus + 1);
    EXPECT_EQ(view->panelText(kPanelMsg), "");
}

// The one-shot keys of the selection toolbar end any edit or selection tool
// in use: its button comes up untagged and no tool is left on. Select All
// selects the three nodes, Clear Selected none, and Delete Selected with
// nothing selected asks nothing.
TEST_F(PlanToolbarTest, TheOneShotSelectionKeysEndTheToolInUse) {
    startEmpty();
    node(1, "MH1", 412300, 286250);
    node(2, "MH2", 412340, 286250);
    node(3, "MH3", 412380, 286260);
    struct Case {
        const char* oneShot;
        std::size_t selected;  // nodes selected afterwards
    } cases[] = {{"selAll", 3}, {"selNone", 0}, {"selDelete", 0}};
    const std::pair<int, const char*> tools[] = {{3, "selMan"}, {3, "selPoly"}, {2, "ptadd"}, {2, "ptdelete"}};
    for (const Case& c : cases) {
        for (const auto& [toolbar, tool] : tools) {
            SCOPED_TRACE(std::string(c.oneShot) + " after " + tool);
            plan().Toolbar_ButtonClick(toolbar, tool);
            ASSERT_EQ(button(toolbar, tool).value, 1);
            plan().Toolbar_ButtonClick(3, c.oneShot);
            EXPECT_EQ(button(toolbar, tool).value, 0);
            EXPECT_EQ(button(toolbar, tool).tag, "");
            EXPECT_EQ(button(3, c.oneShot).value, 0);
            EXPECT_EQ(mode(), kToolNone);
            EXPECT_EQ(gSelectedNodes.rows(g()).size(), c.selected);
        }
    }
    EXPECT_TRUE(ui->boxes().empty());
}

// A view tool switched on over the Add Node tool (whose pointer is the up
// arrow) shows its own pointer: the cross-hair for the zoom window, the
// north-south arrow for the real-time zoom, the hand for the pan.
TEST_F(PlanToolbarTest, AViewToolShowsItsOwnPointerOverAnEditTool) {
    startEmpty();
    const std::pair<const char*, PlanPointer> cases[] = {
        {"zoomin", PlanPointer::CrossHair}, {"zoomreal", PlanPointer::SizeNS}, {"pan", PlanPointer::Custom}};
    for (const auto& [key, pointer] : cases) {
        SCOPED_TRACE(key);
        plan().Toolbar_ButtonClick(2, "ptadd");
        ASSERT_EQ(view->planPointer, PlanPointer::UpArrow);
        plan().Toolbar_ButtonClick(1, key);
        EXPECT_EQ(view->planPointer, pointer);
        plan().Toolbar_ButtonClick(1, key);  // off again: the select tool
        EXPECT_EQ(view->planPointer, PlanPointer::CrossHair);
        EXPECT_EQ(mode(), kToolNone);
    }
}

TEST_F(PlanToolbarTest, ZoomToExtentsOfASingleNode) {
    startEmpty();
    node(1, "MH1", 500, 300);
    plan().Toolbar_ButtonClick(1, "zoomextents");
    EXPECT_EQ(gNetworkMinX, 495);
    EXPECT_EQ(gNetworkMaxX, 505);
    EXPECT_EQ(gNetworkMinY, 295);
    EXPECT_EQ(gNetworkMaxY, 305);
    const PlanWindow w = ViewWindowOf(canvas());
    EXPECT_NEAR((w.minX + w.maxX) / 2, 500, 1e-9);
    EXPECT_NEAR((w.minY + w.maxY) / 2, 300, 1e-9);
    EXPECT_EQ(button(1, "selectpt").value, 1);
}

// The network's extents before the margin: widened by 5 on every side when
// the smallest and largest Easting, or Northing, are the same in size - one
// node, nodes in a line along either axis, and nodes either side of
// Easting 0 by the same distance - and left as they are otherwise.
TEST_F(PlanToolbarTest, ZoomToExtentsWidensAFlatNetworkOnEverySide) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> nodes;
        double minX, maxX, minY, maxY;
    } cases[] = {
        {"one node", {{500, 300}}, 495, 505, 295, 305},
        {"a line along the Eastings", {{500, 300}, {540, 300}}, 495, 545, 295, 305},
        {"a line along the Northings", {{500, 300}, {500, 360}}, 495, 505, 295, 365},
        {"a run across the plan", {{500, 300}, {540, 330}, {520, 310}}, 500, 540, 300, 330},
        {"either side of Easting 0", {{-20, 300}, {20, 340}}, -25, 25, 295, 345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startEmpty();
        std::int32_t row = 0;
        for (const auto& [e, n] : c.nodes) {
            ++row;
            node(row, "MH" + std::to_string(row), e, n);
        }
        plan().Toolbar_ButtonClick(1, "zoomextents");
        EXPECT_EQ(gNetworkMinX, c.minX);
        EXPECT_EQ(gNetworkMaxX, c.maxX);
        EXPECT_EQ(gNetworkMinY, c.minY);
        EXPECT_EQ(gNetworkMaxY, c.maxY);
        const PlanWindow w = ViewWindowOf(canvas());
        EXPECT_NEAR((w.minX + w.maxX) / 2, (c.minX + c.maxX) / 2, 1e-9);
        EXPECT_NEAR((w.minY + w.maxY) / 2, (c.minY + c.maxY) / 2, 1e-9);
        ResetPlanTools();
        app.reset();
        view.reset();
        ResetProgramState();
        InstallPlanTools();
    }
}

TEST_F(PlanToolbarTest, ZoomToExtentsOfAnEmptyNetworkKeepsTheView) {
    startEmpty();
    view100(100, 200, 50);
    plan().Toolbar_ButtonClick(1, "zoomextents");
    EXPECT_EQ(canvas().ScaleLeft(), 100);
    EXPECT_LT(canvas().ScaleHeight(), 0);
    EXPECT_EQ(button(1, "selectpt").value, 1);
}

TEST_F(PlanToolbarTest, WrapperKeepsTheAddNodeTool) {
    startEmpty();
    node(1, "MH1", 500, 300);
    plan().Toolbar_ButtonClick(2, "ptadd");
    plan().ToolbarWrapper(1, "zoomextents", PlanPointer::UpArrow);
    EXPECT_EQ(mode(), kToolAddNode);
    EXPECT_EQ(view->planPointer, PlanPointer::UpArrow);
    EXPECT_EQ(button(2, "ptadd").value, 0);
    EXPECT_EQ(view->panelText(kPanelMsg), "");
}

TEST_F(PlanToolbarTest, RulerKeyTwice) {
    startEmpty();
    plan().Toolbar_ButtonClick(4, "toolRuler");
    EXPECT_EQ(mode(), kToolRuler);
    EXPECT_TRUE(view->rulerBoxVisible);
    EXPECT_EQ(button(4, "toolRuler").value, 0);
    plan().Toolbar_ButtonClick(4, "toolRuler");
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_FALSE(view->rulerBoxVisible);
}

TEST_F(PlanToolbarTest, ResetToolbarReleasesOneToolbarOrAll) {
    startEmpty();
    plan().Toolbar_ButtonClick(2, "ptadd");
    plan().Toolbar_ButtonClick(1, "zoomin");
    gPlanTools.picMainFirstmouse = true;
    const int closed = view->closeRequests;
    plan().ResetToolbar(2, false);
    EXPECT_EQ(button(2, "ptadd").value, 0);
    EXPECT_EQ(button(1, "zoomin").value, 1);
    EXPECT_FALSE(gPlanTools.picMainFirstmouse);
    EXPECT_EQ(view->closeRequests, closed);
    plan().ResetToolbar(-1, true);
    EXPECT_EQ(button(1, "zoomin").value, 0);
}

}  // namespace
}  // namespace fluvanta::test
