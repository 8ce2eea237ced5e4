// The junction wizard's result as Pipes rows.
#include "EditTestSupport.h"
#include "network/calc/WholeRecalc.h"
#include "network/calc/JunctionLevels.h"
#include "network/calc/JunctionWizard.h"
#include "network/calc/Recalc.h"

namespace fluvanta {
namespace {

class JunctionWizardTest : public test::EditTest {
protected:
    std::int32_t mainRow = 0;
    void SetUp() override {
        EditTest::SetUp();
        const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.5);
        const auto mh2 = addNode("MH2", 130, 140, 12.3, 10.75);
        addNode("MH4", 142, 76, 12.5, 11.0);
        mainRow = addPipe(mh1, mh2);
    }
};

TEST_F(JunctionWizardTest, NewJunctionTakesItsLevelFromTheMainPipe) {
    test::RecordingPainter plan;
    g->setMaxRows(kPipesSheet, g->dataRowCnt(kPipesSheet));  // the last data row is the sheet's last row
    const std::int32_t rows = g->maxRows(kPipesSheet);
    gNetworkModified = false;

    const std::int32_t row = ApplyJunctionPipe(&plan, *g, "J(MH2,20,MH1)", "mh4", gNetworkModified, "p150", "99.000",
                                               "I", guidOf(mainRow));

    ASSERT_EQ(row, mainRow + 1);
    EXPECT_EQ(g->maxRows(kPipesSheet), rows + 1);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(pipeText(gColPipeUpId, row), "mh4");  // a new row keeps the IDs as passed
    EXPECT_EQ(pipeText(gColPipeType, row), "P150");
    // 10.500 + 0.25 x 20/50, not the wizard's number.
    EXPECT_EQ(pipeText(gColPipeDownInlet, row), "10.600");
    EXPECT_EQ(pipeText(gColPipeUpOutlet, row), "11.000");
    EXPECT_EQ(pipeText(gColPipeJNode, row), "112.000,116.000");
    EXPECT_EQ(pipeText(gColPipeLength, row), "50.002");
    EXPECT_EQ(pipeText(gColPipeGradient, row), "1:125");
    EXPECT_EQ(pipeText(gColPipeConnectsTo, row), guidOf(mainRow));
    EXPECT_FALSE(guidOf(row).empty());
    EXPECT_NE(guidOf(row), guidOf(mainRow));
    for (std::int32_t col : {gColPipeDownOffset, gColPipeUpOffset}) {
        EXPECT_TRUE(g->locked(kPipesSheet, col, row));
        EXPECT_TRUE(grey(kPipesSheet, col, row));
    }
    // A junction pipe runs straight to its main pipe, at the level worked
    // out for it: neither its Radius nor its Inlet Level can be typed.
    EXPECT_TRUE(g->editable(kPipesSheet, gColPipeRadius, mainRow));
    EXPECT_FALSE(g->editable(kPipesSheet, gColPipeRadius, row));
    EXPECT_FALSE(g->editable(kPipesSheet, gColPipeDownInlet, row));
    // The row the sheet grew by is laid out as any other: the rule shown
    // centred, not typed over.
    EXPECT_EQ(g->hAlign(kPipesSheet, gColPipeJunctionSio, row), HAlign::Centre);
    EXPECT_FALSE(g->editable(kPipesSheet, gColPipeJunctionSio, row));
    EXPECT_EQ(plan.rowsDrawn, std::vector<std::int32_t>{row});
}

TEST_F(JunctionWizardTest, TheJunctionPipeReachesThePipeComponentsSheet) {
    // As a recalculation of every sheet leaves them, after the junction is
    // added and after it is edited to another point and type.
    RecalcAllSheets(*g);
    const std::int32_t row =
        ApplyJunctionPipe(nullptr, *g, "J(MH2,20,MH1)", "MH4", gNetworkModified, "P150", "", "I", guidOf(mainRow));
    const std::int32_t comp = FindPipeCompRow(*g, guidOf(row));
    ASSERT_GT(comp, 0);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, comp), "J(MH2,20,MH1)~MH4");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompType, comp), "P150");
    test::ExpectSheetsAsWholeRecalculation(*g, "added");

    UpdateJunctionPipeRow(*g, "J(MH2,25,MH1)", "MH4", row, gNetworkModified, "P300", "0", "I", guidOf(mainRow));
    // As the wizard's finish goes on: the level, the point, the components.
    CalcJunctionInletLevel(*g, row, guidOf(mainRow));
    ASSERT_TRUE(PlaceJunctionPoint(*g, row, guidOf(row), guidOf(mainRow)));
    RefreshJunctionPipeComponents(*g, row);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, comp), "J(MH2,25,MH1)~MH4");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompType, comp), "P300");
    test::ExpectSheetsAsWholeRecalculation(*g, "edited");
}

TEST_F(JunctionWizardTest, AddingTheRowAloneMarksTheNetworkAndShowsIt) {
    int repaints = 0;
    const int listener = g->addListener([&](const GridChange& c) { repaints += (c.what & GridChange::Repaint) != 0; });
    bool modified = false;
    std::int32_t row = 0;
    std::string guid;
    AddJunctionPipeRow(*g, "J(MH2,20,MH1)", "MH4", row, modified, "P150", "10.6", "I", guidOf(mainRow), guid);
    g->removeListener(listener);
    ASSERT_EQ(row, mainRow + 1);
    EXPECT_TRUE(modified);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(guid, guidOf(row));
    // The wizard's junction invert stands until the level is worked out.
    EXPECT_EQ(pipeText(gColPipeDownInlet, row), "10.600");
    // Editing the row shows it once too.
    repaints = 0;
    modified = false;
    const int again = g->addListener([&](const GridChange& c) { repaints += (c.what & GridChange::Repaint) != 0; });
    UpdateJunctionPipeRow(*g, "J(MH2,25,MH1)", "MH4", row, modified, "P150", "", "I", guidOf(mainRow));
    g->removeListener(again);
    EXPECT_TRUE(modified);
    EXPECT_EQ(repaints, 1);
}

TEST_F(JunctionWizardTest, EditingKeepsTheGuidAndAZeroInvertKeepsTheLevel) {
    const std::int32_t row =
        ApplyJunctionPipe(nullptr, *g, "J(MH2,20,MH1)", "mh4", gNetworkModified, "P150", "", "I", guidOf(mainRow));
    const std::string guid = guidOf(row);
    gNetworkModified = false;
    // A mark left from before goes: the row is formatted afresh.
    g->setBackColor(kPipesSheet, CellRange::cell(gColPipeDownId, row), kCellOrange);

    UpdateJunctionPipeRow(*g, "j(mh2,25,mh1)", "mh4", row, gNetworkModified, "p300", "0", "S", guidOf(mainRow));
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(pipeText(gColPipeDownId, row), "J(MH2,25,MH1)");
    EXPECT_EQ(pipeText(gColPipeUpId, row), "MH4");
    EXPECT_EQ(pipeText(gColPipeType, row), "P300");
    EXPECT_EQ(pipeText(gColPipeJunctionSio, row), "S");
    EXPECT_EQ(pipeText(gColPipeDownInlet, row), "10.600");
    EXPECT_TRUE(grey(kPipesSheet, gColPipeDownInlet, row));
    EXPECT_FALSE(g->editable(kPipesSheet, gColPipeDownInlet, row));
    EXPECT_FALSE(orange(kPipesSheet, gColPipeDownId, row));
    EXPECT_EQ(guidOf(row), guid);

    ASSERT_TRUE(PlaceJunctionPoint(*g, row, guid, guidOf(mainRow)));
    EXPECT_EQ(pipeText(gColPipeJNode, row), "115.000,120.000");
    // From there to MH4 (142,76): 27 east, 44 south, 0.4 up: sqrt(2665.16)
    // = 51.625 long, 1 in 129.
    EXPECT_EQ(pipeText(gColPipeLength, row), "51.625");
    EXPECT_EQ(pipeText(gColPipeGradient, row), "1:129");
}

TEST_F(JunctionWizardTest, AJunctionOnTheFirstRowIsUpdatedToo) {
    g->insertRows(kPipesSheet, 1, 1);
    test::SetPipe(*g, 1, "J(MH2,20,MH1)", "MH4", "{9B2E4F60-1C3D-4E5F-8A7B-6C5D4E3F2A1B}", guidOf(mainRow + 1));
    UpdateJunctionPipeRow(*g, "J(MH2,30,MH1)", "MH4", 1, gNetworkModified, "P150", "", "I", guidOf(mainRow + 1));
    EXPECT_EQ(pipeText(gColPipeDownId, 1), "J(MH2,30,MH1)");
    // Its point, 30 along the 50 m main pipe from MH1 (100,100) towards MH2
    // (130,140): (100 + 0.6 x 30, 100 + 0.8 x 30).
    ASSERT_TRUE(PlaceJunctionPoint(*g, 1, "{9B2E4F60-1C3D-4E5F-8A7B-6C5D4E3F2A1B}", guidOf(mainRow + 1)));
    EXPECT_EQ(pipeText(gColPipeJNode, 1), "118.000,124.000");
    // No row: nothing is placed.
    EXPECT_FALSE(PlaceJunctionPoint(*g, 0, "{9B2E4F60-1C3D-4E5F-8A7B-6C5D4E3F2A1B}", guidOf(mainRow + 1)));
}

TEST_F(JunctionWizardTest, AnUpNodeWithoutALevelGivesNoOutletLevel) {
    addNode("MH5", 150, 90);  // no invert
    std::int32_t row = 0;
    std::string guid;
    AddJunctionPipeRow(*g, "J(MH2,20,MH1)", "MH5", row, gNetworkModified, "P150", "", "I", guidOf(mainRow), guid);
    EXPECT_EQ(pipeText(gColPipeUpOutlet, row), "");
    AddJunctionPipeRow(*g, "J(MH2,20,MH1)", "NOWHERE", row, gNetworkModified, "P150", "", "I", guidOf(mainRow), guid);
    EXPECT_EQ(pipeText(gColPipeUpOutlet, row), "");
    EXPECT_EQ(guidOf(row), guid);
}

TEST_F(JunctionWizardTest, TheRowWritersLeaveTheGridWhereItWas) {
    // The user is on the Nodes sheet, at the cover level of the second node.
    g->setActiveSheet(kNodesSheet);
    GridPointers at;
    at.sheet = kNodesSheet;
    at.col = at.col2 = gColNodeCoverLevel;
    at.row = at.row2 = 2;
    g->setPointers(at);
    // The sheet has room below the last pipe: it keeps its length.
    const std::int32_t rows = g->maxRows(kPipesSheet);
    ASSERT_GT(rows, g->dataRowCnt(kPipesSheet) + 1);
    std::int32_t row = 0;
    std::string guid;
    AddJunctionPipeRow(*g, "J(MH2,20,MH1)", "MH4", row, gNetworkModified, "P150", "", "O:0.3", guidOf(mainRow), guid);
    ASSERT_EQ(row, mainRow + 1);
    EXPECT_EQ(g->maxRows(kPipesSheet), rows);
    EXPECT_EQ(pipeText(gColPipeJunctionSio, row), "O:0.3");
    for (std::int32_t col : {gColPipeDownOffset, gColPipeUpOffset}) {
        EXPECT_TRUE(g->locked(kPipesSheet, col, row));
        EXPECT_TRUE(grey(kPipesSheet, col, row));
    }
    EXPECT_FALSE(g->editable(kPipesSheet, gColPipeDownInlet, row));
    EXPECT_EQ(g->activeSheet(), kNodesSheet);
    EXPECT_EQ(g->pointers(), at);
    UpdateJunctionPipeRow(*g, "J(MH2,25,MH1)", "MH4", row, gNetworkModified, "P150", "", "I", guidOf(mainRow));
    EXPECT_EQ(g->activeSheet(), kNodesSheet);
    EXPECT_EQ(g->pointers(), at);
}

TEST_F(JunctionWizardTest, EditingMovesTheJunctionToAnotherMainPipeAndUpNode) {
    // A second main pipe from MH2 (130,140) up to MH3 (154,172): 24 east,
    // 32 north, 40 long; and an up node MH5 with its own invert.
    const std::int32_t mh3 = addNode("MH3", 154, 172, 12.6, 11.05);
    const std::int32_t mh2 = 2;
    ASSERT_EQ(nodeText(gColNodeId, mh2), "MH2");
    const std::int32_t secondMain = addPipe(mh2, mh3);
    ASSERT_EQ(pipeText(gColPipeDownId, secondMain), "MH2");
    addNode("MH5", 150, 120, 12.8, 11.2);
    const std::int32_t row =
        ApplyJunctionPipe(nullptr, *g, "J(MH2,20,MH1)", "MH4", gNetworkModified, "P150", "", "I", guidOf(mainRow));
    const std::string guid = guidOf(row);

    // The wizard's own junction invert stands until the level is worked out.
    UpdateJunctionPipeRow(*g, "J(MH3,10,MH2)", "mh5", row, gNetworkModified, "P150", "10.85", "I",
                          guidOf(secondMain));
    EXPECT_EQ(pipeText(gColPipeDownId, row), "J(MH3,10,MH2)");
    EXPECT_EQ(pipeText(gColPipeUpId, row), "MH5");
    EXPECT_EQ(pipeText(gColPipeConnectsTo, row), guidOf(secondMain));
    EXPECT_EQ(pipeText(gColPipeUpOutlet, row), "11.200");
    EXPECT_EQ(pipeText(gColPipeDownInlet, row), "10.850");
    EXPECT_EQ(g->hAlign(kPipesSheet, gColPipeDownInlet, row), HAlign::Right);

    // 10 along from MH2: (130 + 0.6 x 10, 140 + 0.8 x 10).
    ASSERT_TRUE(PlaceJunctionPoint(*g, row, guid, guidOf(secondMain)));
    EXPECT_EQ(pipeText(gColPipeJNode, row), "136.000,148.000");
    // From there to MH5 (150,120): 14 east, 28 south, 11.2 - 10.85 = 0.35 up:
    // sqrt(196 + 784 + 0.1225) = 31.3069 long, 31.305 / 0.35 = 89.4 -> 1:89.
    EXPECT_EQ(pipeText(gColPipeLength, row), "31.307");
    EXPECT_EQ(pipeText(gColPipeGradient, row), "1:89");

    // 60 along a main pipe 40 long: no point; the cells stay as they were.
    UpdateJunctionPipeRow(*g, "J(MH3,60,MH2)", "MH5", row, gNetworkModified, "P150", "", "I", guidOf(secondMain));
    EXPECT_FALSE(PlaceJunctionPoint(*g, row, guid, guidOf(secondMain)));
    EXPECT_EQ(pipeText(gColPipeJNode, row), "136.000,148.000");
}

TEST_F(JunctionWizardTest, TheInletLevelIsTypedOnlyWhereTheDownEndIsANode) {
    const std::int32_t row =
        ApplyJunctionPipe(nullptr, *g, "J(MH2,20,MH1)", "MH4", gNetworkModified, "P150", "", "I", guidOf(mainRow));
    const struct {
        const char* downId;
        bool editable, grey;
    } cases[] = {{"MH2", true, false}, {"J(MH2,25,MH1)", false, true}, {"MH1", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.downId);
        UpdateJunctionPipeRow(*g, c.downId, "MH4", row, gNetworkModified, "P150", "", "I", guidOf(mainRow));
        EXPECT_EQ(g->editable(kPipesSheet, gColPipeDownInlet, row), c.editable);
        EXPECT_EQ(grey(kPipesSheet, gColPipeDownInlet, row), c.grey);
        EXPECT_EQ(g->hAlign(kPipesSheet, gColPipeDownInlet, row), HAlign::Right);
    }
}

}  // namespace
}  // namespace fluvanta
