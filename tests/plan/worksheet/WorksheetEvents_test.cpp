// The worksheet events other than the end of an edit.
#include <gmock/gmock.h>

#include "HubTestSupport.h"
#include "app/HeadlessMainWindow.h"
#include "app/MainWindow.h"
#include "common/commands/CommandRegistry.h"
#include "common/window/MainMenus.h"
#include "network/calc/Recalc.h"
#include "network/calc/Selections.h"
#include "network/worksheets/CellLocks.h"
#include "platform/canvas/RecordingCanvas.h"

namespace fluvanta {
namespace {

using test::HubTest;

constexpr int kKeyRight = 39, kKeyDown = 40, kKeyDelete = 46, kKeyEnter = 13;

TEST_F(HubTest, LibraryCellsOfferTheLibraryWhileEditedAndGetTheirTypeBack) {
    node(1, "MH1", "100", "200", "100", "98", "", "BOX");
    g->setActiveSheet(kNodesSheet);
    ASSERT_TRUE(g->userBeginEdit(gColNodeType, 1));
    EXPECT_EQ(g->cellType(kNodesSheet, gColNodeType, 1), CellType::ComboBox);
    EXPECT_EQ(g->comboList(kNodesSheet, gColNodeType, 1), "MH1200\tBOX");
    EXPECT_EQ(nodeText(gColNodeType, 1), "BOX");
    EXPECT_EQ(hub->textBeforeEdit, "BOX");
    g->setEditText("MH1200");
    g->userEndEdit(true);
    EXPECT_EQ(g->cellType(kNodesSheet, gColNodeType, 1), CellType::Edit);
    EXPECT_EQ(nodeText(gColNodeType, 1), "MH1200");
    // The cover cell offers the library's covers, the two slab cells its
    // slabs (none in this one).
    for (const std::int32_t col : {gColNodeCoverType, gColNodeCoverSlab, gColNodeReduceSlab}) {
        SCOPED_TRACE(col);
        const CellType own = g->cellType(kNodesSheet, col, 1);
        ASSERT_TRUE(g->userBeginEdit(col, 1));
        EXPECT_EQ(g->cellType(kNodesSheet, col, 1), CellType::ComboBox);
        g->userEndEdit(false);
        EXPECT_EQ(g->cellType(kNodesSheet, col, 1), own);
    }

    test::SetPipe(*g, 1, "MH1", "MH2", "{G1}");
    g->setActiveSheet(kPipesSheet);
    ASSERT_TRUE(g->userBeginEdit(gColPipeType, 1));
    EXPECT_EQ(g->comboList(kPipesSheet, gColPipeType, 1), "P300\tP150");
    g->userEndEdit(false);
    EXPECT_EQ(g->cellType(kPipesSheet, gColPipeType, 1), CellType::Edit);
}

TEST_F(HubTest, ARotationOfACircularChamberIsRefusedAndEmptied) {
    node(1, "MH1", "100", "200", "100", "98", "", "MH1200");
    g->setText(kNodesSheet, gColNodeRotation, 1, "012\xB0" "00'00.0");
    user.pushAnswer(vbOK);
    EXPECT_FALSE(typeNode(gColNodeRotation, 1, "15"));
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "Node is circular - no rotation required.");
    EXPECT_EQ(user.boxes()[0].title, "Node Rotation");
    EXPECT_EQ(nodeText(gColNodeRotation, 1), "");
    EXPECT_TRUE(gNetworkModified);
    // Without a value to remove nothing changes.
    gNetworkModified = false;
    user.pushAnswer(vbOK);
    EXPECT_FALSE(typeNode(gColNodeRotation, 1, "15"));
    EXPECT_FALSE(gNetworkModified);
}

// Any chamber with a width takes a rotation, however narrow: a 600 wide
// box as well as the 1200 one. A width of 0 (a round chamber) or a type the
// library lacks is refused.
TEST_F(HubTest, EveryChamberWithAWidthTakesARotation) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1), test::Manhole("BOX", 1.2, 0.9, 0.1),
                                  test::Manhole("BOX600", 0.6, 0.45, 0.1)},
                                 {test::Pipe("P300", 0.3, 0.05)}, {}, {});
    struct Case {
        const char* type;
        bool turns;
    };
    for (const Case& c : {Case{"BOX600", true}, Case{"BOX", true}, Case{"MH1200", false}, Case{"MH9999", false}}) {
        SCOPED_TRACE(c.type);
        node(1, "MH1", "100", "200", "100", "98", "", c.type);
        g->setText(kNodesSheet, gColNodeRotation, 1, "012\xB0" "00'00.0");
        g->setActiveSheet(kNodesSheet);
        const std::size_t boxes = user.boxes().size();
        if (!c.turns) user.pushAnswer(vbOK);
        const bool began = g->userBeginEdit(gColNodeRotation, 1);
        EXPECT_EQ(began, c.turns);
        EXPECT_EQ(user.boxes().size(), boxes + (c.turns ? 0 : 1));
        EXPECT_EQ(nodeText(gColNodeRotation, 1), c.turns ? "012\xB0" "00'00.0" : "");
        if (began) g->userEndEdit(false);
    }
}

TEST_F(HubTest, StartingAnEditOfALevelRecordsTheInvert) {
    node(1, "MH1", "100", "200", "100", "98.25", "", "MH1200");
    g->setActiveSheet(kNodesSheet);
    ASSERT_TRUE(g->userBeginEdit(gColNodeCoverLevel, 1));
    EXPECT_DOUBLE_EQ(hub->invertBeforeEdit, 98.25);
    g->userEndEdit(false);
}

// ---- header sort -----------------------------------------------------------------------

TEST_F(HubTest, HeaderClicksSortTheDataRowsInTurnsOfDirection) {
    node(1, "B", "1", "1");
    node(2, "C", "2", "2");
    node(3, "A", "3", "3");
    g->setActiveSheet(kNodesSheet);
    const std::int32_t rows = g->maxRows(kNodesSheet);
    g->userClick(gColNodeId, grid::kHeaderRow1);
    EXPECT_EQ(nodeIds({1, 2, 3}), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(gNetworkModified);
    // Another column: the direction turns all the same.
    g->userClick(gColNodeEasting, grid::kHeaderRow1);
    EXPECT_EQ(nodeIds({1, 2, 3}), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(nodeText(gColNodeEasting, 1), "3");
    // The empty rows stay below the data.
    EXPECT_EQ(g->dataRowCnt(kNodesSheet), 3);
    EXPECT_EQ(g->maxRows(kNodesSheet), rows);
}

TEST_F(HubTest, ASortKeepsEachRowWhole) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
    addPipe(mh1, mh2);
    g->setActiveSheet(kNodesSheet);
    g->userClick(gColNodeId, grid::kHeaderRow1);
    g->userClick(gColNodeId, grid::kHeaderRow1);
    EXPECT_EQ(nodeText(gColNodeId, 1), "MH2");
    EXPECT_EQ(nodeText(gColNodeInvertLevel, 1), "10.300");
    RecalcSheet(*g, kPipesSheet);
    EXPECT_EQ(pipeText(gColPipeDownOutlet, 1), "10.000");
}

// ---- keys ---------------------------------------------------------------------------------

TEST_F(HubTest, DownOnTheLastRowAddsARowToNodesAndPipesOnly) {
    for (int sheet : {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet}) {
        g->setActiveSheet(sheet);
        const std::int32_t rows = g->maxRows(sheet);
        g->setActiveCell(1, rows);
        g->userKeyDown(kKeyDown);
        const bool grows = sheet == kNodesSheet || sheet == kPipesSheet;
        EXPECT_EQ(g->maxRows(sheet), rows + (grows ? 1 : 0)) << sheet;
    }
    // The Pipes sheet's calculated columns stay locked in the new row.
    EXPECT_TRUE(g->locked(kPipesSheet, gColPipeLength, g->maxRows(kPipesSheet)));
}

TEST_F(HubTest, RightAtTheEndOfTheTextEndsTheEditAndSkipsOneHiddenColumn) {
    node(1, "MH1", "100", "200", "100", "98", "", "BOX");
    g->setActiveSheet(kNodesSheet);
    g->setColHidden(kNodesSheet, gColNodeNorthing, true);
    ASSERT_TRUE(g->userBeginEdit(gColNodeEasting, 1));
    g->setEditText("105");
    g->setEditCaret(1);
    EXPECT_EQ(g->userKeyDown(kKeyRight), kKeyRight);  // only the caret moves
    EXPECT_TRUE(g->editMode());
    g->setEditCaret(3);
    EXPECT_EQ(g->userKeyDown(kKeyRight), 0);
    EXPECT_FALSE(g->editMode());
    EXPECT_EQ(nodeText(gColNodeEasting, 1), "105.000");  // the hub took it
    EXPECT_EQ(g->activeCol(), gColNodeNorthing + 1);
    EXPECT_EQ(hub->gridCol, gColNodeNorthing + 1);
    // With the next column shown, the move is one column only.
    g->setColHidden(kNodesSheet, gColNodeNorthing, false);
    g->setActiveCell(gColNodeEasting, 1);
    ASSERT_TRUE(g->userBeginEdit(gColNodeEasting, 1));
    g->setEditText("106");
    g->setEditCaret(3);
    EXPECT_EQ(g->userKeyDown(kKeyRight), 0);
    EXPECT_EQ(nodeText(gColNodeEasting, 1), "106.000");
    EXPECT_EQ(g->activeCol(), gColNodeNorthing);
    EXPECT_EQ(hub->gridCol, gColNodeNorthing);
}

TEST_F(HubTest, RightInTheLastColumnEndsTheEditAndStaysThere) {
    node(1, "MH1", "100", "200", "100", "98", "", "BOX");
    g->setActiveSheet(kNodesSheet);
    const std::int32_t last = g->maxCols(kNodesSheet);
    ASSERT_TRUE(g->userBeginEdit(last, 1));
    g->setEditText("7");
    g->setEditCaret(1);
    EXPECT_EQ(g->userKeyDown(kKeyRight), kKeyRight);
    EXPECT_FALSE(g->editMode());
    EXPECT_EQ(g->activeCol(), last);
}

TEST_F(HubTest, EnterKeepsTheTextWhenEditingStartsAndOtherKeysReplaceIt) {
    g->setActiveSheet(kNodesSheet);
    g->userKeyDown(kKeyEnter);
    EXPECT_FALSE(g->editModeReplace());
    g->userKeyDown('A');
    EXPECT_TRUE(g->editModeReplace());
}

TEST_F(HubTest, DeleteEmptiesTheCellAsAnEdit) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
    const auto pipe = addPipe(mh1, mh2);
    g->setActiveSheet(kNodesSheet);
    g->setActiveCell(gColNodeInvertLevel, mh2);
    EXPECT_EQ(g->userKeyDown(kKeyDelete), 0);
    EXPECT_EQ(nodeText(gColNodeInvertLevel, mh2), "");
    EXPECT_TRUE(gNetworkModified);
    // The pipe has lost its up level: not a made-up number.
    EXPECT_EQ(pipeText(gColPipeUpOutlet, pipe), "");
    EXPECT_EQ(pipeText(gColPipeGradient, pipe), "?");
}

TEST_F(HubTest, DeleteInALockedCellDoesNothing) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
    const auto pipe = addPipe(mh1, mh2);
    LockPipeCalcColumns(*g);
    g->setActiveSheet(kPipesSheet);
    g->setActiveCell(gColPipeLength, pipe);
    g->userKeyDown(kKeyDelete);
    EXPECT_EQ(pipeText(gColPipeLength, pipe), "30.001");
    EXPECT_FALSE(gNetworkModified);
}

// ---- with the main window: the plan marker, the pop-up and the sheet change ------------

class WindowEventsTest : public HubTest {
protected:
    std::unique_ptr<HeadlessMainWindow> view;
    std::unique_ptr<MainWindow> window;
    std::int32_t mh1 = 0, mh2 = 0, mh3 = 0, p1 = 0, p2 = 0;
    void SetUp() override {
        HubTest::SetUp();
        events.reset();
        hub.reset();
        ResetMenuIndexConstants();
        SetMenuIndexConstants();
        view = std::make_unique<HeadlessMainWindow>();
        window = std::make_unique<MainWindow>(*view, *g);
        hub = std::make_unique<WorksheetEditHub>(*g, window.get());
        events = std::make_unique<WorksheetEvents>(*g, *hub, window.get());
        view->plan().Scale(0, 200, 200, 0);
        mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
        mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
        mh3 = addNode("MH3", 130, 130, 12.0, 10.6);
        p1 = addPipe(mh1, mh2);
        p2 = addPipe(mh2, mh3);
        RecalcSheet(*g, kNodeCompSheet, false);
        ResetSelections();
    }
    void TearDown() override {
        events.reset();
        hub.reset();
        window.reset();
        view.reset();
        ResetMenuIndexConstants();
        HubTest::TearDown();
    }
};

TEST_F(WindowEventsTest, MovingDownANodesColumnMarksTheNewRowsNode) {
    g->setActiveSheet(kNodesSheet);
    g->setActiveCell(gColNodeId, mh1);
    g->userMoveTo(gColNodeId, mh3);
    EXPECT_EQ(gFirstCornerX, 130);
    EXPECT_EQ(gFirstCornerY, 130);
    EXPECT_EQ(events->lastRow, mh1);
}

// Leaving a Nodes row redraws the node left as the plain default symbol
// with the normal pen, where its position is known: not for a row whose
// Easting is empty.
TEST_F(WindowEventsTest, LeavingANodesRowRedrawsItsNodePlain) {
    struct Painter : test::RecordingPainter {
        std::vector<std::string> drawn;
        void drawNode(double e, double n, std::string_view type, double, Pen pen) override {
            drawn.push_back(std::to_string(static_cast<int>(e)) + "," + std::to_string(static_cast<int>(n)) + " " +
                            std::string(type) + (pen == Pen::Copy ? " copy" : " other"));
        }
    } painter;
    const auto kept = gCommands.planPainter;
    gCommands.planPainter = [&painter](MainWindowState&) -> PlanPainter* { return &painter; };
    g->setActiveSheet(kNodesSheet);
    g->setActiveCell(gColNodeId, mh1);
    g->userMoveTo(gColNodeId, mh3);
    EXPECT_EQ(painter.drawn, (std::vector<std::string>{"100,100 default copy"}));
    painter.drawn.clear();
    g->setText(kNodesSheet, gColNodeEasting, mh3, "");
    g->userMoveTo(gColNodeId, mh2);
    EXPECT_TRUE(painter.drawn.empty());
    gCommands.planPainter = kept;
}

// On Node Components the row's node is marked; a row whose node is not on
// the Nodes sheet takes the marker off.
TEST_F(WindowEventsTest, MovingDownNodeComponentsMarksTheRowsNode) {
    const std::int32_t c1 = FindNodeCompRow(*g, "MH1"), c3 = FindNodeCompRow(*g, "MH3");
    ASSERT_GE(c1, 1);
    ASSERT_GE(c3, 1);
    g->setActiveSheet(kNodeCompSheet);
    g->setActiveCell(gColNodeCompId, c1);
    g->userMoveTo(gColNodeCompId, c3);
    EXPECT_EQ(gFirstCornerX, 130);
    EXPECT_EQ(gFirstCornerY, 130);
    g->userMoveTo(gColNodeCompId, c1);
    EXPECT_EQ(gFirstCornerX, 100);
    EXPECT_EQ(gFirstCornerY, 100);
    g->setText(kNodeCompSheet, gColNodeCompId, c3, "MH7");
    g->userMoveTo(gColNodeCompId, c3);
    EXPECT_EQ(gFirstCornerX, 1e38);
    EXPECT_EQ(gFirstCornerY, 1e38);
}

TEST_F(WindowEventsTest, OnThePipesSheetTheHalfOfTheColumnDecidesTheEndMarked) {
    g->setActiveSheet(kPipesSheet);
    // Leaving a down-half column for the next row: that row's down node.
    g->setActiveCell(gColPipeDownId, p1);
    g->userMoveTo(gColPipeDownId, p2);
    EXPECT_EQ(gFirstCornerX, 100);
    EXPECT_EQ(gFirstCornerY, 130);
    // Along the row into the up half: the row's up node.
    g->userMoveTo(gColPipeUpId, p2);
    EXPECT_EQ(gFirstCornerX, 130);
    EXPECT_EQ(gFirstCornerY, 130);
    // Up the up half to the row before: MH2, the up node of MH1-MH2.
    g->userMoveTo(gColPipeUpId, p1);
    EXPECT_EQ(gFirstCornerX, 100);
    EXPECT_EQ(gFirstCornerY, 130);
}

TEST_F(WindowEventsTest, ARightClickRecordsTheCellAndShowsThePopUp) {
    g->setActiveSheet(kPipesSheet);
    g->userRightClick(0, gColPipeType, p2);
    EXPECT_EQ(hub->gridRow, p2);
    EXPECT_EQ(hub->gridCol, gColPipeType);
    EXPECT_EQ(window->currentSheet, kPipesSheet);
    ASSERT_EQ(view->popups.size(), 1u);
    EXPECT_EQ(view->popups[0], Menu::Grid);
    g->userRightClick(1, gColPipeType, p2);
    EXPECT_EQ(view->popups.size(), 1u);
}

TEST_F(WindowEventsTest, ASheetChangeFollowsTheNode) {
    // The click records the cell left on the sheet.
    const auto leaveFrom = [&](int sheet, std::int32_t col, std::int32_t row) {
        g->setActiveSheet(sheet);
        g->setActiveCell(col, row);
        g->userClick(col, row);
    };
    // MH3 leaves by pipe 2 (its up node).
    leaveFrom(kNodesSheet, gColNodeId, mh3);
    g->userSelectSheet(kPipesSheet);
    EXPECT_EQ(g->activeRow(), p2);
    EXPECT_EQ(g->activeCol(), gColPipeUpId);
    EXPECT_EQ(window->currentSheet, kPipesSheet);
    // MH2 leaves by pipe 1, the first row: found there by its up ID.
    leaveFrom(kNodesSheet, gColNodeId, mh2);
    g->userSelectSheet(kPipesSheet);
    EXPECT_EQ(g->activeRow(), p1);
    EXPECT_EQ(g->activeCol(), gColPipeUpId);
    // MH1 leaves by no pipe: the first pipe entering it.
    leaveFrom(kNodesSheet, gColNodeId, mh1);
    g->userSelectSheet(kPipesSheet);
    EXPECT_EQ(g->activeRow(), p1);
    EXPECT_EQ(g->activeCol(), gColPipeDownId);
    // From a down-half column of a pipe: its down node; from the up half its up node.
    leaveFrom(kPipesSheet, gColPipeDownOutlet, p2);
    g->userSelectSheet(kNodeCompSheet);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompId, g->activeRow()), "MH2");
    leaveFrom(kPipesSheet, gColPipeDownId, p2);  // the down ID itself
    g->userSelectSheet(kNodesSheet);
    EXPECT_EQ(nodeText(gColNodeId, g->activeRow()), "MH2");
    leaveFrom(kPipesSheet, gColPipeUpId, p2);  // the up ID itself
    g->userSelectSheet(kNodesSheet);
    EXPECT_EQ(nodeText(gColNodeId, g->activeRow()), "MH3");
    leaveFrom(kPipesSheet, gColPipeType, p2);
    g->userSelectSheet(kNodesSheet);
    EXPECT_EQ(nodeText(gColNodeId, g->activeRow()), "MH3");
    g->userSelectSheet(kPipeCompSheet);
    EXPECT_EQ(g->activeRow(), 1);
    EXPECT_EQ(g->activeCol(), gColPipeCompDownUp);
}

// Entering Node Components writes each node's cover, slab and reducer
// depths afresh from the definitions its Nodes row names.
TEST_F(WindowEventsTest, EnteringNodeComponentsWritesTheCoverAndSlabDepths) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3),
                                  test::Manhole("BOX", 1.2, 0.9, 0.1)},
                                 {test::Pipe("P300", 0.3, 0.05), test::Pipe("P150", 0.15, 0.025)},
                                 {test::Cover("C600", 0.1)}, {test::Slab("S1200", 0.2), test::Slab("R1200", 0.25)});
    g->setText(kNodesSheet, gColNodeCoverType, mh1, "C600");
    g->setText(kNodesSheet, gColNodeCoverSlab, mh1, "S1200");
    g->setText(kNodesSheet, gColNodeReduceSlab, mh1, "R1200");
    g->userSelectSheet(kNodeCompSheet);
    const std::int32_t comp = FindNodeCompRow(*g, "MH1");
    ASSERT_GE(comp, 1);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, comp), "0.100");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompSlabDepth, comp), "0.200");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompTaperDepth, comp), "0.250");
}

// The depths taken afresh on entering the sheet are worked into the Make
// Up: MH1's cover (0.100), slab (0.200) and taper (0.250) take 0.550 off it.
TEST_F(WindowEventsTest, EnteringNodeComponentsWorksTheNewDepthsIntoTheMakeUp) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3),
                                  test::Manhole("BOX", 1.2, 0.9, 0.1)},
                                 {test::Pipe("P300", 0.3, 0.05), test::Pipe("P150", 0.15, 0.025)},
                                 {test::Cover("C600", 0.1)}, {test::Slab("S1200", 0.2), test::Slab("R1200", 0.25)});
    const std::int32_t comp = FindNodeCompRow(*g, "MH1");
    ASSERT_GE(comp, 1);
    RecalcSheet(*g, kNodeCompSheet, false);
    const double before = LeadingNumber(text(kNodeCompSheet, gColNodeCompMakeUp, comp));
    g->setText(kNodesSheet, gColNodeCoverType, mh1, "C600");
    g->setText(kNodesSheet, gColNodeCoverSlab, mh1, "S1200");
    g->setText(kNodesSheet, gColNodeReduceSlab, mh1, "R1200");
    g->userSelectSheet(kNodeCompSheet);
    EXPECT_NEAR(LeadingNumber(text(kNodeCompSheet, gColNodeCompMakeUp, comp)), before - 0.55, 1e-9);
}

TEST_F(WindowEventsTest, EnteringNodeComponentsRecoloursTheMakeUps) {
    const std::int32_t comp = FindNodeCompRow(*g, "MH1");
    g->setText(kNodeCompSheet, gColsNodeCompChamberRings.back(), comp, "50");
    g->setBackColor(kNodeCompSheet, CellRange::cell(gColNodeCompMakeUp, comp), kCellWhite);
    g->userSelectSheet(kNodeCompSheet);
    EXPECT_TRUE(orange(kNodeCompSheet, gColNodeCompMakeUp, comp));
}

TEST_F(WindowEventsTest, ASlabDepthTypedForANodeWithoutOneStaysThroughSheetChanges) {
    // MH2 names no slab: its make-up less the 0.15 typed.
    const std::int32_t comp = FindNodeCompRow(*g, "MH2");
    ASSERT_GE(comp, 1);
    const auto makeUp = [&] { return LeadingNumber(text(kNodeCompSheet, gColNodeCompMakeUp, comp)); };
    const double without = makeUp();
    ASSERT_TRUE(type(kNodeCompSheet, gColNodeCompSlabDepth, comp, "0.15"));
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompSlabDepth, comp), "0.150");
    EXPECT_NEAR(makeUp(), without - 0.15, 1e-9);
    for (int sheet : {kNodesSheet, kNodeCompSheet, kPipesSheet, kNodeCompSheet}) {
        SCOPED_TRACE(sheet);
        g->userSelectSheet(sheet);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompSlabDepth, comp), "0.150");
        EXPECT_NEAR(makeUp(), without - 0.15, 1e-9);
    }
}

// A node with no row on the sheet entered leaves the cursor where it stood
// there: MH4 has no pipe.
TEST_F(WindowEventsTest, ANodeWithoutARowThereLeavesTheCursorWhereItStood) {
    const std::int32_t mh4 = addNode("MH4", 160, 130, 12.0, 10.9);
    g->setActiveCell(kPipesSheet, gColPipeType, p2);
    g->setActiveSheet(kNodesSheet);
    g->setActiveCell(gColNodeId, mh4);
    g->userClick(gColNodeId, mh4);
    g->userSelectSheet(kPipesSheet);
    EXPECT_EQ(g->activeRow(), p2);
    EXPECT_EQ(g->activeCol(), gColPipeType);
}

TEST_F(WindowEventsTest, NothingFollowsWhileAFileLoads) {
    gGridLoading = true;
    g->setActiveCell(kPipesSheet, 3, 4);
    g->userSelectSheet(kPipesSheet);
    EXPECT_EQ(g->activeRow(), 4);
    gGridLoading = false;
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

using test::HubTest;

// Whole columns and whole rows selected: Delete empties them on every data
// row from the first, and in every column from the first (the ID too).
TEST_F(HubTest, DeleteEmptiesWholeColumnsAndRowsFromTheFirst) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
    g->setActiveSheet(kNodesSheet);
    g->setActiveCell(gColNodeInvertLevel, mh1);
    g->setSelection(kNodesSheet, CellRange::column(gColNodeInvertLevel));
    g->userKeyDown(46);
    EXPECT_EQ(nodeText(gColNodeInvertLevel, mh1), "");
    EXPECT_EQ(nodeText(gColNodeInvertLevel, mh2), "");
    g->setActiveCell(gColNodeEasting, mh1);
    g->setSelection(kNodesSheet, CellRange::rowOf(mh1));
    g->userKeyDown(46);
    // The ID emptied as an edit gives the node an automatic ID.
    EXPECT_NE(nodeText(gColNodeId, mh1), "MH1");
    for (std::int32_t c = 1; c <= g->maxCols(kNodesSheet); ++c) {
        if (c == gColNodeId) continue;
        EXPECT_EQ(nodeText(c, mh1), "") << c;
    }
    EXPECT_EQ(nodeText(gColNodeId, mh2), "MH2");
}

TEST_F(HubTest, DeleteEmptiesASelectedBlockAsEditsRecalculatedOnce) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
    const auto pipe = addPipe(mh1, mh2);
    g->setActiveSheet(kNodesSheet);
    g->setActiveCell(gColNodeInvertLevel, mh1);
    g->setSelection(kNodesSheet, CellRange::block(gColNodeInvertLevel, mh1, gColNodeInvertLevel, mh2));
    g->userKeyDown(46);
    EXPECT_EQ(nodeText(gColNodeInvertLevel, mh1), "");
    EXPECT_EQ(nodeText(gColNodeInvertLevel, mh2), "");
    EXPECT_EQ(hub->edits(), 2);
    EXPECT_EQ(pipeText(gColPipeDownOutlet, pipe), "");
    EXPECT_EQ(pipeText(gColPipeUpOutlet, pipe), "");
}

}  // namespace
}  // namespace fluvanta
