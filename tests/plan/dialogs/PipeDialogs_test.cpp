// The add-pipe dialog, its preview and the add and edit closing routines.
#include <gmock/gmock.h>

#include "DialogTestSupport.h"
#include "network/calc/JunctionWizard.h"
#include "network/calc/WholeRecalc.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/Lookups.h"
#include "plan/dialogs/AddPipeDialog.h"
#include "plan/dialogs/PipeAddEdit.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "network/library/DefinitionCollections.h"
#include "common/AngleText.h"

namespace fluvanta {
namespace {

class AddPipeTest : public test::DialogTest {
protected:
    std::int32_t mh1 = 0, mh2 = 0, mh3 = 0, bare = 0;
    void SetUp() override {
        DialogTest::SetUp();
        mh1 = addNode("MH1", 0, 0, 12.0, 10.0);
        mh2 = addNode("MH2", 10, 0, 12.5, 10.5);
        mh3 = addNode("MH3", 20, 0, 12.0, 10.0);
        bare = addNode("MH9", 0, 10);  // no levels
        RecalcSheet(*g, kNodeCompSheet, false);
        gNetworkModified = false;
    }
    AddPipeTool& tool() { return *addPipeTool(); }
    AddPipeDialog& dlg() { return *tool().dialog; }
    // The two picks of the add-pipe tool.
    AddPipeDialog& pick(std::int32_t first, std::int32_t second) {
        AddPipeFirstPick(*window, first);
        AddPipeSecondPick(*window, second);
        return dlg();
    }
    int typeIndex(const std::string& id) {
        for (int i = 0; i < dlg().codeList.ListCount(); ++i)
            if (dlg().codeList.List(i) == id) return i;
        return -1;
    }
};

TEST_F(AddPipeTest, TheLowerInvertIsTheDownNodeAndTheSecondPickWhenEqual) {
    AddPipeDialog& d = pick(mh2, mh1);
    EXPECT_EQ(d.drawDirection(), "toDOWN");
    EXPECT_EQ(d.downnodeRow(), mh1);
    EXPECT_EQ(d.upnodeRow(), mh2);
    pick(mh1, mh2);
    EXPECT_EQ(dlg().drawDirection(), "toUP");
    EXPECT_EQ(dlg().downnodeRow(), mh1);
    pick(mh1, mh3);  // equal inverts: the node picked second
    EXPECT_EQ(dlg().downnodeRow(), mh3);
    // A node without an invert: the pick order decides.
    pick(mh1, bare);
    EXPECT_EQ(dlg().downnodeRow(), bare);
    pick(bare, mh1);
    EXPECT_EQ(dlg().downnodeRow(), mh1);
    EXPECT_EQ(dialogs.shown().back(), "Pvx_AddPipeDlg");
}

TEST_F(AddPipeTest, LevelRules) {
    AddPipeDialog& d = pick(mh2, mh1);  // down MH1 (invert 10)
    // Without an outlet pipe at the down node "soffit to soffit" is disabled.
    EXPECT_FALSE(d.optEnabled[AddPipeDialog::kSoffitToSoffit]);
    d.clickConnect(AddPipeDialog::kBackdropOutlet);
    d.txtOffset = "0.5";
    d.offsetKeyUp('5');
    EXPECT_EQ(d.lblWithOffset[1], "10.500");
    EXPECT_EQ(d.newInlet(), 10.5);
    d.clickConnect(AddPipeDialog::kBackdropInvert);
    EXPECT_EQ(d.txtInvert, "-999");
    EXPECT_EQ(d.lblWithOffset[3], "10.000");  // -999: the down node's invert
    d.txtInvert = "9.25";
    d.invertKeyUp('5');
    EXPECT_EQ(d.newInlet(), 9.25);
    // A box emptied, or holding no number, gives no level of its own: the down
    // node's invert, never a level of 0.
    for (const char* text : {"", "  ", "abc"}) {
        d.txtInvert = text;
        d.clickConnect(AddPipeDialog::kBackdropInvert);
        EXPECT_EQ(d.newInlet(), 10.0) << "'" << text << "'";
        EXPECT_EQ(d.lblWithOffset[3], "10.000") << "'" << text << "'";
    }
    d.txtInvert = "-0.5";  // below datum is a level
    d.clickConnect(AddPipeDialog::kBackdropInvert);
    EXPECT_EQ(d.newInlet(), -0.5);
    d.clickConnect(AddPipeDialog::kOutletToInvert);
    EXPECT_EQ(d.newInlet(), 10.0);
    // 0.5 fall over 10: 1:20.
    EXPECT_EQ(d.lblGradient, "20.0");
}

// Whatever edit changed a level box - keys, a paste, a cut, the box emptied
// - the chosen rule's label and level follow it (down MH1, invert 10); the
// box of a rule not chosen changes nothing.
TEST_F(AddPipeTest, EveryEditOfALevelBoxIsTheLevelWritten) {
    AddPipeDialog& d = pick(mh2, mh1);
    d.clickConnect(AddPipeDialog::kBackdropInvert);
    const struct {
        int rule;
        const char* text;
        const char* label;
        double level;
    } cases[] = {
        {AddPipeDialog::kBackdropInvert, "9.25", "9.250", 9.25},
        {AddPipeDialog::kBackdropInvert, "9.", "9.000", 9.0},
        {AddPipeDialog::kBackdropInvert, "", "10.000", 10.0},  // emptied: the down node's invert
        {AddPipeDialog::kBackdropOutlet, "0.35", "10.350", 10.35},
        {AddPipeDialog::kBackdropOutlet, "", "10.000", 10.0},
    };
    for (const auto& c : cases) {
        d.clickConnect(c.rule);
        d.editLevelBox(c.rule == AddPipeDialog::kBackdropInvert ? d.txtInvert : d.txtOffset, c.text);
        EXPECT_EQ(d.lblWithOffset[static_cast<std::size_t>(c.rule)], c.label) << c.text;
        EXPECT_EQ(d.newInlet(), c.level) << c.text;
    }
    d.editLevelBox(d.txtInvert, "8.5");  // rule 1 chosen: the invert box waits
    EXPECT_EQ(d.newInlet(), 10.0);
    EXPECT_EQ(d.txtInvert, "8.5");
}

TEST_F(AddPipeTest, AFlatPipeGetsTheSmallestFallAndAMissingLevelNoGradient) {
    AddPipeDialog& d = pick(mh1, mh3);
    d.clickConnect(AddPipeDialog::kOutletToInvert);
    EXPECT_EQ(d.lblGradient, "10000.0");
    pick(mh1, bare);  // down MH9 has no invert
    dlg().clickConnect(AddPipeDialog::kOutletToInvert);
    EXPECT_EQ(dlg().lblWithOffset[2], "");
    EXPECT_EQ(dlg().newInlet(), -999);
    EXPECT_EQ(dlg().lblGradient, "?");
    dlg().clickConnect(AddPipeDialog::kBackdropOutlet);
    EXPECT_EQ(dlg().newInlet(), -999);  // never -998.5
    // Two nodes at one place: the distance counts as 0.0001, so a fall of
    // 0.001 gives d = 10 and 1:0.1; the length shown is 0.
    const std::int32_t twin = addNode("MH5", 0, 0, 12.0, 10.001);
    pick(twin, mh1);
    dlg().clickConnect(AddPipeDialog::kOutletToInvert);
    EXPECT_EQ(dlg().downnodeRow(), mh1);
    EXPECT_EQ(dlg().lblLength, "0.000");
    EXPECT_EQ(dlg().lblGradient, "0.1");
}

TEST_F(AddPipeTest, ArcLengths) {
    AddPipeDialog& d = pick(mh2, mh1);
    EXPECT_EQ(d.lblLength, "10.000");
    d.clickStraight(false);
    EXPECT_TRUE(d.radiusVisible);
    d.setRadiusText("4");
    EXPECT_EQ(d.lblLength, "???");
    d.setRadiusText("5");
    EXPECT_EQ(d.lblLength, "15.708");  // a half circle: 5 pi
    d.setRadiusText("-5");
    EXPECT_EQ(d.lblLength, "15.708");
    d.txtRadius = "abc";
    d.leaveOffsetOrRadius(d.txtRadius);
    EXPECT_EQ(d.txtRadius, "0.000");
    EXPECT_EQ(d.lblLength, "???");
    d.clickStraight(true);
    EXPECT_EQ(d.txtRadius, "");
    EXPECT_FALSE(d.radiusVisible);
    EXPECT_EQ(d.lblLength, "10.000");
    EXPECT_EQ(window->toolbarMode, 105);
    d.clickStraight(false);
    d.clickOptRadius(1);
    EXPECT_EQ(window->toolbarMode, 120);
}

TEST_F(AddPipeTest, OkWritesThePipeAndTheToolGoesOnFromItsEnd) {
    AddPipeDialog& d = pick(mh2, mh1);
    d.clickCodeList(typeIndex("P300"));
    d.txtDownOffset = "0.1";
    d.clickOptRadius(1);
    tool().curveRadius = 15;  // points picked for a curve belong to this pipe only
    d.clickOK();
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 1);
    EXPECT_EQ(pipeText(gColPipeDownId, 1), "MH1");
    EXPECT_EQ(pipeText(gColPipeUpId, 1), "MH2");
    EXPECT_EQ(pipeText(gColPipeType, 1), "P300");
    EXPECT_EQ(pipeText(gColPipeDownOffset, 1), "0.100");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 1), "");  // outlet to invert: no separate inlet
    // MH2 drains through the new pipe: its components take its diameter as their outlet's.
    const PipeDetails* p300 = FindPipeDef("P300");
    ASSERT_NE(p300, nullptr);
    const std::int32_t mh2Components = FindNodeCompRow(*g, "MH2");
    ASSERT_GT(mh2Components, 0);
    EXPECT_EQ(std::string(g->text(kNodeCompSheet, gColNodeCompOutletDia, mh2Components)),
              Format(p300->pInternalDia, "0.000"));
    // MH1, the lower end, has no outlet: its components are worked out again
    // and take the new pipe as their largest inlet.
    const std::int32_t mh1Components = FindNodeCompRow(*g, "MH1");
    ASSERT_GT(mh1Components, 0);
    EXPECT_EQ(std::string(g->text(kNodeCompSheet, gColNodeCompOutletDia, mh1Components)),
              "[" + Format(p300->pInternalDia, "0.000") + "]");
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(tool().firstNodeRow, mh1);
    EXPECT_TRUE(tool().picMainFirstmouse);
    EXPECT_FALSE(tool().picMainSecondmouse);
    EXPECT_EQ(tool().newPipeTypeIndex, typeIndex("P300"));
    EXPECT_DOUBLE_EQ(tool().newPipeDownOffset, 0.1);
    EXPECT_EQ(tool().curveRadius, 0);
    EXPECT_FALSE(dlg().visible());
    // The next click picks the next end: the chain goes on from MH1, a
    // straight pipe with the radius typed rather than picked.
    AddPipeSecondPick(*window, mh3);
    EXPECT_EQ(dlg().optRadius, 0);
    EXPECT_EQ(dlg().startRec.sheetRow, mh1);
    EXPECT_EQ(dlg().codeList.ListIndex(), typeIndex("P300"));
    EXPECT_EQ(dlg().txtDownOffset, "0.100");
    dlg().clickOK();
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 2);
    EXPECT_EQ(pipeText(gColPipeDownId, 2), "MH3");
    EXPECT_EQ(pipeText(gColPipeUpId, 2), "MH1");
}

TEST_F(AddPipeTest, RepeatEndsTheChainAndCancelKeepsTheFirstNode) {
    pick(mh2, mh1).clickRepeat();
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), 1);
    EXPECT_FALSE(tool().picMainFirstmouse);
    pick(mh2, mh3).clickCancel();
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), 1);
    EXPECT_TRUE(tool().picMainFirstmouse);
    EXPECT_FALSE(tool().picMainSecondmouse);
    EXPECT_EQ(tool().firstNodeRow, mh2);
    EXPECT_EQ(tool().rubberEndX, tool().rubberStartX);
    // A first node picked while a second one stands starts the pipe afresh.
    AddPipeSecondPick(*window, mh3);
    ASSERT_TRUE(tool().picMainSecondmouse);
    AddPipeFirstPick(*window, mh1);
    EXPECT_FALSE(tool().picMainSecondmouse);
    EXPECT_EQ(tool().firstNodeRow, mh1);
    // A click that found no node starts nothing.
    AddPipeFirstPick(*window, 0);
    EXPECT_EQ(tool().firstNodeRow, mh1);
}

// With the Nodes sheet in front the new row is added and drawn, and the
// Pipes sheet's scroll position and selection are left as they were.
TEST_F(AddPipeTest, OkWithTheNodesSheetActiveLeavesThePipesSheetsViewAlone) {
    activate(kNodesSheet, gColNodeId, mh3);
    const std::int32_t top = g->topRow(kPipesSheet);
    const CellRange selected = g->selection(kPipesSheet);
    pick(mh2, mh1).clickOK();
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 1);
    EXPECT_EQ(g->activeSheet(), kNodesSheet);
    EXPECT_EQ(g->activeRow(), mh3);
    EXPECT_EQ(g->topRow(kPipesSheet), top);
    EXPECT_EQ(g->selection(kPipesSheet), selected);
    // On the Pipes sheet the new row comes into view, selected from its down
    // ID on, with the up ID the active cell.
    activate(kPipesSheet, gColPipeType, 1);
    AddPipeSecondPick(*window, mh3);
    dlg().clickOK();
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 2);
    EXPECT_EQ(g->topRow(kPipesSheet), 2);
    EXPECT_EQ(g->activeRow(), 2);
    EXPECT_EQ(g->activeCol(), gColPipeUpId);
    EXPECT_EQ(g->selection(kPipesSheet), CellRange::block(gColPipeDownId, 2, g->maxCols(kPipesSheet), 2));
}

// The first pipe of an empty Pipes sheet, added with that sheet in front,
// comes into view on row 1, selected from its down ID on, with its up ID the
// active cell.
TEST_F(AddPipeTest, TheFirstPipeOfTheSheetIsSelectedOnRowOne) {
    activate(kPipesSheet, gColPipeType, 5);
    pick(mh2, mh1).clickOK();
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 1);
    EXPECT_EQ(g->topRow(kPipesSheet), 1);
    EXPECT_EQ(g->activeRow(), 1);
    EXPECT_EQ(g->activeCol(), gColPipeUpId);
    EXPECT_EQ(g->selection(kPipesSheet), CellRange::block(gColPipeDownId, 1, g->maxCols(kPipesSheet), 1));
}

// OK takes the rubber line off the plan, drawing it again in the inverting
// pen from the first node picked (MH2 at 10, 0) to the second (MH1 at 0, 0),
// and has the plan draw the new pipe's row, row 1.
TEST_F(AddPipeTest, OkErasesTheRubberLineAndDrawsThePipe) {
    test::RecordingPainter painter;
    const auto kept = gCommands.planPainter;
    gCommands.planPainter = [&painter](MainWindowState&) -> PlanPainter* { return &painter; };
    AddPipeDialog& d = pick(mh2, mh1);
    view->plan().clearRecord();
    d.clickOK();
    gCommands.planPainter = kept;
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 1);
    int erased = 0;
    for (const Primitive& p : view->plan().primitives())
        if (p.kind == Primitive::Line && p.drawMode == vbNotXorPen && p.world.size() == 2 && p.world[0].x == 10 &&
            p.world[0].y == 0 && p.world[1].x == 0 && p.world[1].y == 0)
            ++erased;
    EXPECT_EQ(erased, 1);
    EXPECT_EQ(painter.rowsDrawn, (std::vector<std::int32_t>{1}));
}

// The level rule chosen seeds the next pipe of the chain.
TEST_F(AddPipeTest, TheLevelRuleChosenSeedsTheNextPipe) {
    for (int rule : {AddPipeDialog::kBackdropOutlet, AddPipeDialog::kOutletToInvert, AddPipeDialog::kBackdropInvert}) {
        SCOPED_TRACE(rule);
        AddPipeDialog& d = pick(mh2, mh1);
        d.clickConnect(rule);
        d.clickOK();
        EXPECT_EQ(tool().newPipeLevelRule, rule);
        AddPipeSecondPick(*window, mh3);
        EXPECT_EQ(dlg().optConnect, rule);
        dlg().clickCancel();
    }
}

// The first node picked starts the rubber line at its position; the dialog
// opens with its lower right corner 400 twips left of and 600 above the main
// window's.
TEST_F(AddPipeTest, TheRubberLineStartsAtTheFirstNodeAndTheDialogStandsLowerRight) {
    AddPipeFirstPick(*window, mh2);  // at 10, 0
    EXPECT_DOUBLE_EQ(tool().rubberStartX, 10);
    EXPECT_DOUBLE_EQ(tool().rubberStartY, 0);
    AddPipeSecondPick(*window, mh3);
    const WindowGeometry gm = view->geometry();
    EXPECT_EQ(dlg().left(), gm.left + gm.width - 7650 - 400);
    EXPECT_EQ(dlg().top(), gm.top + gm.height - 6000 - 600);
}

// A rectangular chamber that is not turned takes the bearing of the pipe
// added to it, from its up node to its down node.
TEST_F(AddPipeTest, AnUnturnedRectangularChamberTakesThePipesBearing) {
    const std::int32_t box = addNode("MH4", 30, 0, 12.0, 9.5, "BOX");
    ASSERT_TRUE(g->text(kNodesSheet, gColNodeRotation, box).empty() ||
                LeadingNumber(g->text(kNodesSheet, gColNodeRotation, box)) == 0);
    pick(mh3, box).clickOK();
    ASSERT_EQ(pipeText(gColPipeDownId, 1), "MH4");
    double rotation = -1;
    ASSERT_TRUE(ParseAngleText(std::string(g->text(kNodesSheet, gColNodeRotation, box)), rotation));
    EXPECT_NEAR(rotation, 3.14159265358979 / 2, 1e-6);  // due east
}

// A ticked "Straight" writes no radius, whatever the radius box holds.
TEST_F(AddPipeTest, AStraightPipeHasNoRadiusWhateverTheBoxHolds) {
    AddPipeDialog& d = pick(mh2, mh1);
    d.txtRadius = "12.5";
    ASSERT_TRUE(d.chkStraight);
    d.clickOK();
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 1);
    EXPECT_DOUBLE_EQ(LeadingNumber(pipeText(gColPipeRadius, 1)), 0);
    EXPECT_DOUBLE_EQ(tool().newPipeRadius, 0);
}

TEST_F(AddPipeTest, ABlankTypeIsAllowedAndACurveTooTightIsNot) {
    AddPipeDialog& d = pick(mh2, mh1);
    d.clickStraight(false);
    d.setRadiusText("4");
    user.pushAnswer(vbOK);
    d.clickOK();
    EXPECT_EQ(boxTexts().back(), "The arc radius is too small to join the two nodes.");
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), 0);
    d.setRadiusText("12.5");
    d.clickOK();
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 1);
    EXPECT_EQ(pipeText(gColPipeType, 1), "");
    EXPECT_EQ(pipeText(gColPipeRadius, 1), "12.500");
    EXPECT_EQ(tool().newPipeTypeIndex, 0);
}

// The pipe type remembered from a library that has since lost its pipe
// types: the next pipe opens on the blank entry and is written without a type.
TEST_F(AddPipeTest, ARememberedTypeBeyondTheListOpensOnTheBlankEntry) {
    AddPipeDialog& d = pick(mh2, mh1);
    d.clickCodeList(typeIndex("P300"));
    d.clickOK();
    ASSERT_EQ(tool().newPipeTypeIndex, 2);
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1)}, {}, {}, {});
    AddPipeDialog& next = pick(mh3, mh2);
    ASSERT_EQ(next.codeList.ListCount(), 1);
    EXPECT_EQ(next.codeList.ListIndex(), 0);
    next.clickOK();
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 2);
    EXPECT_EQ(pipeText(gColPipeType, 2), "");
}

struct TypedCase {
    const char* name;
    const char* typed;
    const char* chosen;  // the entry chosen afterwards
};

class TypedTypeTest : public AddPipeTest, public ::testing::WithParamInterface<TypedCase> {};

// A type typed into the box names an entry in any case, blanks around it
// aside, and chooses it; a text that names none leaves P300 chosen. The type
// chosen is the one written.
TEST_P(TypedTypeTest, ATypedTypeNamingAnEntryIsChosen) {
    const TypedCase& c = GetParam();
    AddPipeDialog& d = pick(mh2, mh1);
    d.clickCodeList(typeIndex("P300"));
    d.typeCodeText(c.typed);
    EXPECT_EQ(d.codeList.List(d.codeList.ListIndex()), c.chosen);
    d.clickOK();
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 1);
    EXPECT_EQ(pipeText(gColPipeType, 1), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(AddPipe, TypedTypeTest,
                         ::testing::Values(TypedCase{"LowerCase", "p150", "P150"},
                                           TypedCase{"Blanks", " P150 ", "P150"},
                                           TypedCase{"Same", "P300", "P300"},
                                           TypedCase{"Emptied", "", ""},
                                           TypedCase{"NoSuchType", "P999", "P300"},
                                           TypedCase{"PartOfAName", "P15", "P300"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
    const char* name;
    bool repeat;        // Repeat rather than OK
    const char* radius; // typed with "Straight" unticked
};

class CurveRefusedTest : public AddPipeTest, public ::testing::WithParamInterface<CloseCase> {};

// A curve without a radius that joins its nodes (none, 0, or 4 for nodes 10
// apart) is refused by Repeat as by OK: nothing is written and the dialog stays.
TEST_P(CurveRefusedTest, ACurveWithoutAWorkableRadiusIsRefused) {
    const CloseCase& c = GetParam();
    AddPipeDialog& d = pick(mh2, mh1);
    d.clickStraight(false);
    d.setRadiusText(c.radius);
    user.pushAnswer(vbOK);
    if (c.repeat)
        d.clickRepeat();
    else
        d.clickOK();
    EXPECT_THAT(boxTexts(), ::testing::ElementsAre("The arc radius is too small to join the two nodes."));
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), 0);
    EXPECT_TRUE(d.visible());
    EXPECT_TRUE(tool().picMainFirstmouse);
}

INSTANTIATE_TEST_SUITE_P(AddPipe, CurveRefusedTest,
                         ::testing::Values(CloseCase{"OkNoRadius", false, ""}, CloseCase{"RepeatNoRadius", true, ""},
                                           CloseCase{"OkZero", false, "0"}, CloseCase{"RepeatZero", true, "0"},
                                           CloseCase{"OkTooSmall", false, "4"},
                                           CloseCase{"RepeatTooSmall", true, "4"},
                                           CloseCase{"OkNotANumber", false, "5.5.5"},
                                           CloseCase{"RepeatNotANumber", true, "5.5.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddPipeTest, ThePreviewDrawsTheChamberAndTheNewPipe) {
    AddPipeDialog& d = pick(mh2, mh1);
    d.clickCodeList(typeIndex("P150"));
    RecordingCanvas pic;
    d.drawPipePreview(pic);
    EXPECT_FALSE(pic.primitives().empty());
    d.setVisible(false);
    RecordingCanvas hidden;
    d.drawPipePreview(hidden);
    EXPECT_TRUE(hidden.primitives().empty());
}

// The preview's section through the down node's chamber, as boxes in
// section units (easting across, level up).
struct SectionBox {
    double x1, y1, x2, y2;
    int style;  // Brush::Style
    int hatch;
    Colour colour;
};

std::vector<SectionBox> SectionBoxes(const RecordingCanvas& pic) {
    std::vector<SectionBox> boxes;
    for (const Primitive& p : pic.primitives())
        if (p.kind == Primitive::Rectangle && p.world.size() >= 2)
            boxes.push_back({p.world[0].x, p.world[0].y, p.world[1].x, p.world[1].y, p.brush.style, p.brush.hatch,
                             p.brush.colour});
    return boxes;
}

bool SameBox(const SectionBox& b, double x1, double y1, double x2, double y2) {
    return std::fabs(b.x1 - x1) < 1e-9 && std::fabs(b.y1 - y1) < 1e-9 && std::fabs(b.x2 - x2) < 1e-9 &&
           std::fabs(b.y2 - y2) < 1e-9;
}

class PreviewTest : public AddPipeTest {
protected:
    // MH1 (easting 0, cover 12, invert 10, MH1200: 1.2 long, walls 0.1) is
    // the down node of MH2 -> MH1; its Nodes row says it is 2 deep.
    RecordingCanvas pic;
    void SetUp() override {
        AddPipeTest::SetUp();
        g->setText(kNodesSheet, gColNodeDepth, mh1, "2.000");
    }
    std::int32_t components() { return FindNodeCompRow(*g, "MH1"); }
    void setComponent(std::int32_t col, const std::string& text) { g->setText(kNodeCompSheet, col, components(), text); }
    // The make-up read from MH1's row, nothing but what the case sets.
    void plainMakeUp() {
        for (std::int32_t c : {gColNodeCompMakeUp, gColNodeCompBaseDepth, gColNodeCompTaperDepth, gColNodeCompSlabDepth,
                               gColNodeCompFirstRing, gColNodeCompCoverDepth})
            setComponent(c, "0");
        for (const ColumnList* group : {&gColsNodeCompChamberRings, &gColsNodeCompShaftRings, &gColsNodeCompLandings,
                                        &gColsNodeCompOthers})
            for (std::int32_t c : *group) setComponent(c, "");
    }
    std::vector<SectionBox> draw(AddPipeDialog& d) {
        d.activate();  // reads the make-up again
        pic.clearRecord();
        d.drawPipePreview(pic);
        return SectionBoxes(pic);
    }
};

enum class Unbuilt { TypeNotInLibrary, NoComponentsRow, MakeUpAboveHalf };

struct PlainCase {
    const char* name;
    Unbuilt what;
    double length;  // of the outline
    bool base;      // 0.15 deep, under the outline
};

class PlainChamberTest : public PreviewTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainChamberTest, IsAnOutlineFromTheCoverDownByItsDepth) {
    const PlainCase& c = GetParam();
    switch (c.what) {
        case Unbuilt::TypeNotInLibrary: g->setText(kNodesSheet, gColNodeType, mh1, "NOSUCH"); break;
        case Unbuilt::NoComponentsRow: g->deleteRows(kNodeCompSheet, components(), 1); break;
        case Unbuilt::MakeUpAboveHalf:
            // Neither slab nor taper is drawn over a make-up above 0.5.
            plainMakeUp();
            setComponent(gColNodeCompMakeUp, "0.600");
            setComponent(gColNodeCompSlabDepth, "0.200");
            setComponent(gColNodeCompTaperDepth, "0.300");
            setComponent(gColNodeCompBaseDepth, "0.150");
            break;
    }
    AddPipeDialog& d = pick(mh2, mh1);
    ASSERT_EQ(d.downnodeRow(), mh1);
    const std::vector<SectionBox> boxes = draw(d);
    ASSERT_EQ(boxes.size(), c.base ? 2u : 1u);
    EXPECT_TRUE(SameBox(boxes[0], -c.length / 2, 12, c.length / 2, 10));
    EXPECT_EQ(boxes[0].style, Brush::Hollow);
    if (c.base) {
        // The base, 0.1 wider than the outline, diagonally cross-hatched.
        EXPECT_TRUE(SameBox(boxes[1], -(c.length + 0.1) / 2, 10, (c.length + 0.1) / 2, 9.85));
        EXPECT_EQ(boxes[1].style, Brush::Hatched);
        EXPECT_EQ(boxes[1].hatch, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Preview, PlainChamberTest,
                         ::testing::Values(PlainCase{"TypeNotInTheLibrary", Unbuilt::TypeNotInLibrary, 1.0, false},
                                           PlainCase{"NoNodeComponentsRow", Unbuilt::NoComponentsRow, 1.2, false},
                                           PlainCase{"MakeUpAboveHalf", Unbuilt::MakeUpAboveHalf, 1.2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A make-up of exactly 0.5 is still built: the cover slab (0.2) is drawn
// under it at the chamber's outer width, 1.2 + 2 x 0.1.
TEST_F(PreviewTest, AMakeUpOfHalfAMetreIsStillBuilt) {
    plainMakeUp();
    setComponent(gColNodeCompMakeUp, "0.500");
    setComponent(gColNodeCompSlabDepth, "0.200");
    AddPipeDialog& d = pick(mh2, mh1);
    ASSERT_EQ(d.downnodeRow(), mh1);
    const std::vector<SectionBox> boxes = draw(d);
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                            [](const SectionBox& b) { return SameBox(b, -0.7, 11.5, 0.7, 11.3); }),
              1);
}

// A whole make-up, from the cover down: every item under the last, the cover
// and the items over the slab at the cover's width, the rest at the
// chamber's outer width, the base hanging from the invert (first ring 0 or
// more) or from the foot of the rings (first ring below 0).
TEST_F(PreviewTest, TheMakeUpStackFromTheCoverToTheBase) {
    CoverDetails cover;
    cover.ID = "CV600";
    cover.cvShape = "rectangle";
    cover.cvWidth = 0.6;
    cover.cvLength = 0.75;
    cover.cvDepth = 0.1;
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3)},
                                 {test::Pipe("P300", 0.3, 0.05), test::Pipe("P150", 0.15, 0.025)}, {cover}, {});
    g->setText(kNodesSheet, gColNodeCoverType, mh1, "CV600");
    plainMakeUp();
    ASSERT_FALSE(gColsNodeCompOthers.empty());
    ASSERT_FALSE(gColsNodeCompLandings.empty());
    ASSERT_FALSE(gColsNodeCompChamberRings.empty());
    setComponent(gColNodeCompCoverDepth, "0.100");
    setComponent(gColNodeCompMakeUp, "0.100");
    setComponent(gColsNodeCompOthers.front(), "0.100");  // bricks
    setComponent(gColNodeCompSlabDepth, "0.200");
    setComponent(gColNodeCompTaperDepth, "0.300");
    g->setText(kNodeCompSheet, gColsNodeCompLandings.front(), grid::kHeaderRow2, "0.15");
    setComponent(gColsNodeCompLandings.front(), "1");
    g->setText(kNodeCompSheet, gColsNodeCompChamberRings.front(), grid::kHeaderRow2, "0.5");
    setComponent(gColsNodeCompChamberRings.front(), "2");
    setComponent(gColNodeCompFirstRing, "0.300");
    setComponent(gColNodeCompBaseDepth, "0.150");
    AddPipeDialog& d = pick(mh2, mh1);
    struct Expected {
        double x1, y1, x2, y2;
        int style, hatch;
    };
    const auto stack = [&](double baseTop) {
        std::vector<SectionBox> boxes;
        for (const SectionBox& b : draw(d))
            if (b.y1 != b.y2) boxes.push_back(b);  // the ring columns with no rings
        const std::vector<Expected> expected{
            {-0.3, 12, 0.3, 11.9, Brush::Solid, 0},        // cover
            {-0.3, 11.9, 0.3, 11.8, Brush::Hatched, 4},    // make-up
            {-0.3, 11.8, 0.3, 11.7, Brush::Hatched, 4},    // bricks
            {-0.7, 11.7, 0.7, 11.5, Brush::Hatched, 5},    // cover slab: 2 x wall + length
            {-0.7, 11.5, 0.7, 11.2, Brush::Hatched, 5},    // taper
            {-0.7, 11.2, 0.7, 11.05, Brush::Hollow, 0},    // one landing of 0.15
            {-0.7, 11.05, 0.7, 10.05, Brush::Hollow, 0},   // two rings of 0.5
            {-0.75, baseTop, 0.75, baseTop - 0.15, Brush::Hatched, 5},  // base, 0.1 wider
        };
        ASSERT_EQ(boxes.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE(k);
            const Expected& e = expected[k];
            EXPECT_TRUE(SameBox(boxes[k], e.x1, e.y1, e.x2, e.y2))
                << boxes[k].x1 << "," << boxes[k].y1 << " " << boxes[k].x2 << "," << boxes[k].y2;
            EXPECT_EQ(boxes[k].style, e.style);
            if (e.style == Brush::Hatched) {
                EXPECT_EQ(boxes[k].hatch, e.hatch);
            }
        }
    };
    stack(10);
    // Chamber 2.15 high (cover 12 to the base's foot at 9.85), 1.4 wide: a
    // window 1.9 x 2.15 square, centred on the node and the chamber's mid height.
    const double side = 1.9 * 2.15;
    EXPECT_NEAR(pic.ScaleWidth(), side, 1e-9);
    EXPECT_NEAR(pic.ScaleHeight(), -side, 1e-9);
    EXPECT_NEAR(pic.ScaleLeft(), -side / 2, 1e-9);
    EXPECT_NEAR(pic.ScaleTop(), 12 - 2.15 / 2 + side / 2, 1e-9);
    setComponent(gColNodeCompFirstRing, "-0.200");
    stack(10.05);
    EXPECT_NEAR(pic.ScaleWidth(), 1.9 * 2.35, 1e-9);
}

TEST_F(PreviewTest, ShaftRingsUnderTheCoverSlabTakeTheShaftDiameter) {
    AddPipeDialog& d = pick(mh2, mh1);
    ASSERT_FALSE(gColsNodeCompShaftRings.empty());
    plainMakeUp();
    const std::int32_t ringCol = gColsNodeCompShaftRings.front();
    g->setText(kNodeCompSheet, ringCol, grid::kHeaderRow2, "0.25");
    setComponent(ringCol, "2");
    setComponent(gColNodeCompSlabDepth, "0.200");
    const std::vector<SectionBox> boxes = draw(d);
    const double half = gShaftDiameter / 2;
    ASSERT_GE(boxes.size(), 2u);
    // No cover type: the stack starts at the cover level; the slab, then two
    // rings of 0.25, both at the shaft's diameter.
    EXPECT_TRUE(SameBox(boxes[0], -half, 12, half, 11.8));
    EXPECT_EQ(boxes[0].hatch, 5);
    EXPECT_TRUE(SameBox(boxes[1], -half, 11.8, half, 11.3));
    EXPECT_EQ(boxes[1].style, Brush::Hollow);
}

TEST_F(PreviewTest, WithoutAPipeTypeTheOutletArrowAndLabelAreDrawnButNoNewPipe) {
    addPipe(mh3, mh1, "P300");  // MH1's outlet, 0.3 inside
    AddPipeDialog& d = pick(mh2, mh1);
    ASSERT_EQ(d.codeList.ListIndex(), 0);
    const std::vector<SectionBox> boxes = draw(d);
    const double right = pic.ScaleLeft() + pic.ScaleWidth(), left = pic.ScaleLeft();
    int outlet = 0;
    for (const SectionBox& b : boxes) {
        if (SameBox(b, 0.6, 10.3, right, 10)) ++outlet;  // white, then outlined
        EXPECT_FALSE(std::fabs(b.x1 - left) < 1e-9) << "no pipe from the left edge";
    }
    EXPECT_EQ(outlet, 2);
    bool arrow = false, label = false;
    for (const Primitive& p : pic.primitives()) {
        arrow = arrow || (p.kind == Primitive::Line && p.pen.width == 2);
        label = label || (p.kind == Primitive::Text && p.text == " from MH2");
    }
    EXPECT_TRUE(arrow);
    EXPECT_TRUE(label);
    // With a type the new pipe arrives from the left edge.
    d.clickCodeList(typeIndex("P150"));
    pic.clearRecord();
    d.drawPipePreview(pic);
    int fromLeft = 0;
    for (const SectionBox& b : SectionBoxes(pic))
        if (std::fabs(b.x1 - pic.ScaleLeft()) < 1e-9 && std::fabs(b.x2 + 0.6) < 1e-9) ++fromLeft;
    EXPECT_EQ(fromLeft, 2);
    // The flow arrow at mid height, solid after the dashed line through the
    // chamber: a shaft from MH1's centre to its outlet wall (half of 1.2),
    // and two barbs back a quarter of the length, 0.1 above and below.
    const double ym = pic.ScaleTop() + pic.ScaleHeight() / 2;
    std::vector<std::array<double, 4>> barbs;
    int shafts = 0;
    for (const Primitive& p : pic.primitives()) {
        if (p.kind != Primitive::Line || p.world.size() != 2) continue;
        const std::array<double, 4> l{p.world[0].x, p.world[0].y, p.world[1].x, p.world[1].y};
        if (std::fabs(l[1] - ym) > 1e-9 && std::fabs(l[3] - ym) > 1e-9) continue;
        if (p.pen.width == 2) {
            ++shafts;
            EXPECT_NEAR(l[0], 0, 1e-9);
            EXPECT_NEAR(l[2], 0.6, 1e-9);
            EXPECT_NEAR(l[3], ym, 1e-9);
        } else {
            EXPECT_EQ(p.pen.style, 0);
            barbs.push_back(l);
        }
    }
    EXPECT_EQ(shafts, 1);
    ASSERT_EQ(barbs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(barbs[i][0], 0.6, 1e-9);
        EXPECT_NEAR(barbs[i][1], ym, 1e-9);
        EXPECT_NEAR(barbs[i][2], 0.3, 1e-9);
        EXPECT_NEAR(barbs[i][3], ym + (i == 0 ? 0.1 : -0.1), 1e-9);
    }
}

// The new pipe in the preview arrives from the left edge to the chamber's
// wall, from its soffit down to its invert at MH1 as the level rule gives
// them: MH1's invert 10.000 with its outlet P300 (0.3 inside), the new pipe
// P150 (0.15 inside). Through the chamber it goes on dashed to the outlet.
TEST_F(PreviewTest, TheNewPipeStandsAtTheLevelsOfItsRule) {
    addPipe(mh3, mh1, "P300");
    struct Case {
        int rule;
        const char* box;
        double invert, soffit;
    } cases[] = {
        {AddPipeDialog::kSoffitToSoffit, "", 10.15, 10.3},
        {AddPipeDialog::kBackdropOutlet, "0.5", 10.5, 10.65},
        {AddPipeDialog::kOutletToInvert, "", 10.0, 10.15},
        {AddPipeDialog::kBackdropInvert, "10.42", 10.42, 10.57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        AddPipeDialog& d = pick(mh2, mh1);
        d.clickCodeList(typeIndex("P150"));
        if (c.rule == AddPipeDialog::kBackdropOutlet) d.txtOffset = c.box;
        if (c.rule == AddPipeDialog::kBackdropInvert) d.txtInvert = c.box;
        d.clickConnect(c.rule);
        ASSERT_NEAR(d.newInlet(), c.invert, 1e-9);
        pic.clearRecord();
        d.drawPipePreview(pic);
        const double left = pic.ScaleLeft();
        int fromLeft = 0, through = 0;
        for (const SectionBox& b : SectionBoxes(pic)) {
            if (SameBox(b, left, c.soffit, -0.6, c.invert)) ++fromLeft;
            if (SameBox(b, -0.6, c.soffit, 0.6, c.invert)) ++through;
        }
        EXPECT_EQ(fromLeft, 2);  // white, then outlined
        EXPECT_EQ(through, 1);
        d.clickCancel();
    }
}

// The same node picked twice, on any row, the first included: OK and Repeat
// say so and write nothing, and the dialog stays for another choice.
TEST_F(AddPipeTest, APipeFromANodeToItselfIsRefused) {
    ASSERT_EQ(mh1, 1);
    for (const std::int32_t node : {mh1, mh3}) {
        for (const bool repeat : {false, true}) {
            SCOPED_TRACE(::testing::Message() << node << (repeat ? " repeat" : " ok"));
            user.clearEvents();
            user.pushAnswer(vbOK);
            AddPipeDialog& d = pick(node, node);
            if (repeat)
                d.clickRepeat();
            else
                d.clickOK();
            EXPECT_THAT(boxTexts(), ::testing::ElementsAre("A pipe cannot start and end at the same node."));
            EXPECT_EQ(g->dataRowCnt(kPipesSheet), 0);
            EXPECT_TRUE(d.visible());
            d.clickCancel();
        }
    }
}

TEST_F(PreviewTest, AChamberOfNoSizeGetsAWindowTwoUnitsSquare) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1), test::Manhole("FLAT", 0, 0, 0)},
                                 {test::Pipe("P300", 0.3, 0.05), test::Pipe("P150", 0.15, 0.025)}, {}, {});
    const std::int32_t flat = addNode("MHZ", 50, 0, 0, 0, "FLAT");
    g->setText(kNodesSheet, gColNodeDepth, flat, "0");
    AddPipeDialog& d = pick(mh1, flat);
    ASSERT_EQ(d.downnodeRow(), flat);
    const std::int32_t row = FindNodeCompRow(*g, "MHZ");
    if (row > 0) g->deleteRows(kNodeCompSheet, row, 1);
    draw(d);
    EXPECT_DOUBLE_EQ(pic.ScaleWidth(), 2);
    EXPECT_DOUBLE_EQ(pic.ScaleHeight(), -2);
    EXPECT_DOUBLE_EQ(pic.ScaleLeft(), 49);
    EXPECT_DOUBLE_EQ(pic.ScaleTop(), 1);
}

// ---- the edit road -----------------------------------------------------------------------------

class EditPipeTest : public AddPipeTest {
protected:
    std::int32_t outlet = 0, pipe = 0;
    void SetUp() override {
        AddPipeTest::SetUp();
        outlet = addPipe(mh3, mh1, "P300");  // MH1's outlet pipe
        pipe = addPipe(mh1, mh2, "P150");
    }
    AddPipeDialog& open(std::int32_t row) {
        activate(kPipesSheet, gColPipeType, row);
        window->Mnu_Grid_Click(gMnuGridPipeDetails);
        return dlg();
    }
};

struct RuleCase {
    const char* name;
    const char* inlet;
    int rule;
    const char* txtInvert;
};

class EditRuleTest : public EditPipeTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(EditRuleTest, TheRuleThatGivesTheRowsLevelBack) {
    const RuleCase& c = GetParam();
    g->setText(kPipesSheet, gColPipeDownInlet, pipe, c.inlet);
    AddPipeDialog& d = open(pipe);
    EXPECT_EQ(d.caption, "Edit Pipe Details");
    EXPECT_EQ(d.optConnect, c.rule);
    EXPECT_EQ(d.txtInvert, c.txtInvert);
    // OK without a change leaves the row's level as it was.
    const std::string before = pipeText(gColPipeDownInlet, pipe);
    d.clickOK();
    EXPECT_EQ(Val(pipeText(gColPipeDownInlet, pipe)), Val(before));
}

INSTANTIATE_TEST_SUITE_P(
    Edit, EditRuleTest,
    ::testing::Values(RuleCase{"Empty", "", AddPipeDialog::kOutletToInvert, "-999"},
                      RuleCase{"Zero", "0", AddPipeDialog::kOutletToInvert, "-999"},
                      // 10 + 0.3 - 0.15: the soffits meet.
                      RuleCase{"Soffits", "10.150", AddPipeDialog::kSoffitToSoffit, "-999"},
                      RuleCase{"Backdrop", "10.400", AddPipeDialog::kBackdropInvert, "10.400"},
                      // A level below datum is a level: kept as typed.
                      RuleCase{"BelowDatum", "-1.250", AddPipeDialog::kBackdropInvert, "-1.250"}),
    [](const auto& info) { return std::string(info.param.name); });

// MH3, the outfall, has no outlet pipe: an inlet level of its incoming pipe
// is kept as a typed backdrop invert, whatever its value (10.700 is what
// soffit to soffit would give under an outlet 1.000 across), and OK leaves
// it as it was.
TEST_F(EditPipeTest, AnInletAtANodeWithoutAnOutletIsKeptAsABackdrop) {
    ASSERT_EQ(pipeText(gColPipeDownId, outlet), "MH3");
    ASSERT_EQ(pipeText(gColPipeDownOutlet, outlet), "10.000");
    for (const char* inlet : {"10.700", "10.400"}) {
        SCOPED_TRACE(inlet);
        g->setText(kPipesSheet, gColPipeDownInlet, outlet, inlet);
        AddPipeDialog& d = open(outlet);
        EXPECT_EQ(d.optConnect, AddPipeDialog::kBackdropInvert);
        EXPECT_EQ(d.txtInvert, inlet);
        EXPECT_FALSE(d.optEnabled[AddPipeDialog::kSoffitToSoffit]);
        d.clickOK();
        EXPECT_EQ(pipeText(gColPipeDownInlet, outlet), inlet);
    }
}

TEST_F(EditPipeTest, TheEditGoesToTheRowItWasOpenedFor) {
    AddPipeDialog& d = open(pipe);
    EXPECT_EQ(d.codeList.List(d.codeList.ListIndex()), "P150");
    EXPECT_EQ(d.codeList.ListCount(), 3);  // the blank entry and the two types, once
    EXPECT_TRUE(d.chkStraight);
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(dialogs.shown().back(), "Pvx_AddPipeDlg");
    EXPECT_TRUE(tool().picMainFirstmouse);
    EXPECT_TRUE(tool().picMainSecondmouse);
    // The user moves to another row while the dialog is open.
    activate(kPipesSheet, gColPipeType, outlet);
    d.clickCodeList(typeIndex("P300"));
    d.txtUpOffset = "0.2";
    d.clickOK();
    EXPECT_EQ(pipeText(gColPipeType, pipe), "P300");
    EXPECT_EQ(pipeText(gColPipeUpOffset, pipe), "0.200");
    EXPECT_EQ(pipeText(gColPipeUpOffset, outlet), "");
    EXPECT_TRUE(gNetworkModified);
    EXPECT_FALSE(tool().picMainFirstmouse);
}

TEST_F(EditPipeTest, APipeDeletedMeanwhileIsNotEdited) {
    AddPipeDialog& d = open(pipe);
    g->deleteRows(kPipesSheet, pipe, 1);
    user.pushAnswer(vbOK);
    d.clickOK();
    EXPECT_EQ(boxTexts().back(), "The pipe being edited is no longer on the Pipes sheet.  Nothing was changed.");
    EXPECT_EQ(pipeText(gColPipeType, outlet), "P300");
}

TEST_F(EditPipeTest, AJunctionRowOpensNothing) {
    const std::int32_t junction = addJunction("J(MH1,2.5,MH3)", "MH9", outlet);
    user.pushAnswer(vbOK);
    activate(kPipesSheet, gColPipeType, junction);
    window->Mnu_Grid_Click(gMnuGridPipeDetails);
    EXPECT_EQ(boxTexts().back(), "Selected grid row is a junction.  Please use the 'Edit Junction' option instead.");
    EXPECT_EQ(user.boxes().back().title, "Pipe edit");
}

TEST_F(EditPipeTest, AnUphillPipeKeepsItsDownNode) {
    // MH1 (10.0) is the row's down node though MH2 lies higher: the level rule
    // works at MH1.
    AddPipeDialog& d = open(pipe);
    EXPECT_EQ(d.downnodeRow(), mh1);
    g->setText(kNodesSheet, gColNodeInvertLevel, mh2, "9.0");
    AddPipeDialog& again = open(pipe);
    EXPECT_EQ(again.downnodeRow(), mh1);
    again.clickConnect(AddPipeDialog::kOutletToInvert);
    EXPECT_EQ(again.newInlet(), 10.0);
}

// A Type the library does not know: the blank entry is chosen, and with no
// diameter of its own the soffit rule cannot give the row's level back.
// The first row opens as well; choosing the first type of the list writes it.
TEST_F(EditPipeTest, TheFirstRowAndTheFirstType) {
    AddPipeDialog& d = open(outlet);
    ASSERT_EQ(outlet, 1);
    EXPECT_EQ(d.caption, "Edit Pipe Details");
    // It stands at the main window's lower right, as on the add road.
    const WindowGeometry gm = view->geometry();
    EXPECT_EQ(d.left(), gm.left + gm.width - 7650 - 400);
    EXPECT_EQ(d.top(), gm.top + gm.height - 6000 - 600);
    EXPECT_EQ(d.codeList.List(d.codeList.ListIndex()), "P300");
    d.clickCodeList(1);
    ASSERT_EQ(d.codeList.List(1), "P150");
    d.clickOK();
    EXPECT_EQ(pipeText(gColPipeType, outlet), "P150");
}

TEST_F(EditPipeTest, ATypeNotInTheLibraryOpensOnTheBlankEntry) {
    g->setText(kPipesSheet, gColPipeType, pipe, "CLAY999");
    g->setText(kPipesSheet, gColPipeDownInlet, pipe, "10.150");
    AddPipeDialog& d = open(pipe);
    EXPECT_EQ(d.codeList.ListIndex(), 0);
    EXPECT_EQ(d.optConnect, AddPipeDialog::kBackdropInvert);
    EXPECT_EQ(d.txtInvert, "10.150");
}

// With no diameter of its own, a pipe of a type the library lacks meets the
// soffit of MH1's outlet (P300, invert 10.0) with its invert: an Inlet Level
// of 10.0 + 0.3 - 0 = 10.300 opens on soffit to soffit.
TEST_F(EditPipeTest, ATypeNotInTheLibraryMeetsTheOutletsSoffitWithItsInvert) {
    g->setText(kPipesSheet, gColPipeType, pipe, "CLAY999");
    g->setText(kPipesSheet, gColPipeDownInlet, pipe, "10.300");
    AddPipeDialog& d = open(pipe);
    EXPECT_EQ(d.codeList.ListIndex(), 0);
    EXPECT_EQ(d.optConnect, AddPipeDialog::kSoffitToSoffit);
}

// The level follows the pipe type chosen: with the soffits meeting at MH1
// (outlet P300, invert 10.0) a P150 lies at 10.0 + 0.3 - 0.15, a P300 at
// 10.0; OK writes the level of the type chosen last.
TEST_F(EditPipeTest, ChoosingATypeLevelsThePipeAgain) {
    AddPipeDialog& d = pick(mh2, mh1);
    ASSERT_EQ(d.downnodeRow(), mh1);
    ASSERT_TRUE(d.optEnabled[AddPipeDialog::kSoffitToSoffit]);
    d.clickConnect(AddPipeDialog::kSoffitToSoffit);
    d.clickCodeList(typeIndex("P150"));
    EXPECT_EQ(d.lblWithOffset[0], "10.150");
    EXPECT_DOUBLE_EQ(d.newInlet(), 10.15);
    d.clickCodeList(typeIndex("P300"));
    EXPECT_EQ(d.lblWithOffset[0], "10.000");
    EXPECT_DOUBLE_EQ(d.newInlet(), 10.0);
    d.clickCodeList(typeIndex("P150"));
    d.clickOK();
    const std::int32_t row = g->dataRowCnt(kPipesSheet);
    EXPECT_EQ(pipeText(gColPipeType, row), "P150");
    EXPECT_EQ(pipeText(gColPipeDownInlet, row), "10.150");
}

// The end node picked anew is read afresh: an end node without an outlet pipe
// after one with it leaves "soffit to soffit" disabled.
TEST_F(EditPipeTest, AnEndNodePickedAgainIsReadAfresh) {
    AddPipeDialog& d = pick(mh2, mh1);
    ASSERT_TRUE(d.optEnabled[AddPipeDialog::kSoffitToSoffit]);
    d.clickCancel();
    AddPipeSecondPick(*window, bare);  // no levels, no outlet: the down node as picked second
    ASSERT_EQ(dlg().downnodeRow(), bare);
    EXPECT_DOUBLE_EQ(dlg().endRec.outletDia, 0);
    EXPECT_FALSE(dlg().optEnabled[AddPipeDialog::kSoffitToSoffit]);
}

// The chain goes on from the end node just joined, read afresh: MH1 has an
// outlet pipe (P300, to MH3), MH3 none. After MH1 to MH3 the next pipe
// starts at MH3, which (10.0 below MH2's 10.5) is its down node: with no
// outlet there is no soffit to meet.
TEST_F(EditPipeTest, TheChainsNewStartNodeIsReadAfresh) {
    AddPipeDialog& d = pick(mh1, mh3);
    ASSERT_DOUBLE_EQ(d.startRec.outletDia, 0.3);
    d.clickOK();
    ASSERT_EQ(dlg().startRec.sheetRow, mh3);
    AddPipeSecondPick(*window, mh2);
    ASSERT_EQ(dlg().downnodeRow(), mh3);
    EXPECT_EQ(dlg().startRec.nodeId, "MH3");
    EXPECT_DOUBLE_EQ(dlg().startRec.outletDia, 0);
    EXPECT_EQ(dlg().startRec.outletSoffit, kMissingValue);
    EXPECT_FALSE(dlg().optEnabled[AddPipeDialog::kSoffitToSoffit]);
}

// Shown, the dialog puts the focus on the pipe type; a click beyond the list
// chooses nothing; Escape in the tool unloads and hides it.
TEST_F(AddPipeTest, TheTypeListHasTheFocusAndEscapeHidesTheDialog) {
    AddPipeDialog& d = pick(mh2, mh1);
    EXPECT_TRUE(d.focusCodeList);
    d.clickCodeList(typeIndex("P300"));
    d.clickCodeList(d.codeList.ListCount());
    EXPECT_EQ(d.codeList.ListIndex(), typeIndex("P300"));
    ASSERT_TRUE(d.visible());
    CancelAddPipe(*window);
    EXPECT_FALSE(dlg().visible());
    EXPECT_EQ(dlg().startRec.sheetRow, 0);
}

// Leaving an offset box: an empty box or one without a number shows 0 in the
// number format; an emptied radius box stays empty.
TEST_F(AddPipeTest, LeavingAnOffsetOrTheRadiusBox) {
    AddPipeDialog& d = pick(mh2, mh1);
    struct Case {
        std::string AddPipeDialog::*box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {&AddPipeDialog::txtUpOffset, "", "0.000"},      {&AddPipeDialog::txtUpOffset, "left", "0.000"},
        {&AddPipeDialog::txtDownOffset, "-0.25", "-0.250"}, {&AddPipeDialog::txtDownOffset, " ", "0.000"},
        {&AddPipeDialog::txtRadius, "", ""},             {&AddPipeDialog::txtRadius, "12.5", "12.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        d.*c.box = c.typed;
        d.leaveOffsetOrRadius(d.*c.box);
        EXPECT_EQ(d.*c.box, c.shown);
    }
}

// OK reads the offsets and the radius still in their boxes as leaving the
// boxes would: a number with thousands separators is the whole number, not
// the digits before the first comma; a text that is no number gives its
// leading numeric part. MH2 to MH1 lie 10 apart, so any radius of 5 or more
// joins them. Both roads write what they read.
TEST_F(EditPipeTest, OkReadsTheBoxesAsLeavingThemWould) {
    struct Case {
        std::string AddPipeDialog::*box;
        std::int32_t col;
        const char* typed;
        const char* written;
    } cases[] = {
        {&AddPipeDialog::txtRadius, gColPipeRadius, "1,500", "1500.000"},
        {&AddPipeDialog::txtRadius, gColPipeRadius, "-2,250.5", "-2250.500"},
        {&AddPipeDialog::txtRadius, gColPipeRadius, "12.5", "12.500"},
        {&AddPipeDialog::txtUpOffset, gColPipeUpOffset, "1,200.25", "1200.250"},
        {&AddPipeDialog::txtUpOffset, gColPipeUpOffset, "0.35 left", "0.350"},
        {&AddPipeDialog::txtDownOffset, gColPipeDownOffset, "-1,000", "-1000.000"},
        {&AddPipeDialog::txtDownOffset, gColPipeDownOffset, "-0.4", "-0.400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The add road.
        AddPipeDialog& add = pick(mh2, mh1);
        add.clickStraight(false);
        add.txtRadius = "25";
        add.*c.box = c.typed;
        if (c.box == &AddPipeDialog::txtRadius) add.setRadiusText(c.typed);
        add.clickOK();
        const std::int32_t row = g->dataRowCnt(kPipesSheet);
        ASSERT_EQ(pipeText(gColPipeUpId, row), "MH2");
        EXPECT_EQ(pipeText(c.col, row), c.written);
        // The edit road, on the row just added.
        activate(kPipesSheet, gColPipeType, row);
        window->Mnu_Grid_Click(gMnuGridPipeDetails);
        AddPipeDialog& edit = dlg();
        ASSERT_FALSE(edit.chkStraight);
        edit.*c.box = "7";
        if (c.box == &AddPipeDialog::txtRadius) edit.setRadiusText("7");
        edit.clickOK();
        ASSERT_EQ(pipeText(c.col, row), "7.000");
        AddPipeDialog& again = open(row);
        again.*c.box = c.typed;
        if (c.box == &AddPipeDialog::txtRadius) again.setRadiusText(c.typed);
        again.clickOK();
        EXPECT_EQ(pipeText(c.col, row), c.written);
        EXPECT_TRUE(boxTexts().empty());
    }
}

// On the edit road the way of giving the radius sets the plan's tool: 121
// for the third point, 0 for manual entry (105 and 120 on the add road).
TEST_F(EditPipeTest, TheRadiusOptionSetsThePlansToolOnBothRoads) {
    AddPipeDialog& add = pick(mh2, mh1);
    add.clickStraight(false);
    add.clickOptRadius(1);
    EXPECT_EQ(window->toolbarMode, 120);
    add.clickOptRadius(0);
    EXPECT_EQ(window->toolbarMode, 105);
    AddPipeDialog& edit = open(pipe);
    edit.clickStraight(false);
    edit.clickOptRadius(1);
    EXPECT_EQ(window->toolbarMode, 121);
    edit.clickOptRadius(0);
    EXPECT_EQ(window->toolbarMode, 0);
}

// "Soffit to soffit" is remembered for the next pipe as well.
TEST_F(EditPipeTest, SoffitToSoffitSeedsTheNextPipe) {
    AddPipeDialog& d = pick(mh2, mh1);
    d.clickConnect(AddPipeDialog::kSoffitToSoffit);
    ASSERT_EQ(d.optConnect, AddPipeDialog::kSoffitToSoffit);
    d.clickOK();
    EXPECT_EQ(tool().newPipeLevelRule, AddPipeDialog::kSoffitToSoffit);
    AddPipeSecondPick(*window, mh3);
    EXPECT_EQ(dlg().optConnect, AddPipeDialog::kSoffitToSoffit);
}

struct RadiusCase {
    const char* name;
    const char* cell;  // the row's Radius
    bool straight;
    const char* box;   // txtRadius
};

class EditRadiusTest : public EditPipeTest, public ::testing::WithParamInterface<RadiusCase> {};

// No radius (an empty cell or 0) opens a straight pipe with an empty, hidden
// radius box; any other radius opens a curve with the radius in the box.
TEST_P(EditRadiusTest, TheDialogOpensOnTheRowsRadius) {
    const RadiusCase& c = GetParam();
    g->setText(kPipesSheet, gColPipeRadius, pipe, c.cell);
    AddPipeDialog& d = open(pipe);
    EXPECT_EQ(d.chkStraight, c.straight);
    EXPECT_EQ(d.radiusVisible, !c.straight);
    EXPECT_EQ(d.txtRadius, c.box);
}

INSTANTIATE_TEST_SUITE_P(Edit, EditRadiusTest,
                         ::testing::Values(RadiusCase{"Empty", "", true, ""}, RadiusCase{"Zero", "0", true, ""},
                                           RadiusCase{"One", "1", false, "1.000"},
                                           RadiusCase{"Wide", "12.5", false, "12.500"}),
                         [](const auto& info) { return std::string(info.param.name); });

// OK works out again what hangs on the row: its gradient from the new inlet
// level, the up node's outlet diameter from the new type; the plan is drawn
// again once.
TEST_F(EditPipeTest, OkWorksTheRowOutAgainAndRedrawsThePlan) {
    int redraws = 0;
    gCommands.redrawPlan = [&redraws](MainWindowState&, double, double, double, double) { ++redraws; };
    AddPipeDialog& d = open(pipe);
    d.clickCodeList(typeIndex("P300"));
    d.clickConnect(AddPipeDialog::kBackdropInvert);
    d.txtInvert = "10.4";
    d.invertKeyUp('4');
    d.clickOK();
    EXPECT_EQ(pipeText(gColPipeDownInlet, pipe), "10.400");
    // MH2 (up, 10.5) to the inlet at MH1 (10.4): 0.1 fall over 10, 1 in 100.
    EXPECT_EQ(pipeText(gColPipeGradient, pipe), "1:100");
    const std::int32_t mh2Components = FindNodeCompRow(*g, "MH2");
    ASSERT_GT(mh2Components, 0);
    EXPECT_EQ(std::string(g->text(kNodeCompSheet, gColNodeCompOutletDia, mh2Components)), "0.300");
    EXPECT_EQ(redraws, 1);
}

// A backdrop invert typed as the down node's own invert is no separate
// inlet level, as on the add road: the cell is emptied and the pipe follows
// MH1's invert from then on.
TEST_F(EditPipeTest, ABackdropAtTheDownNodesOwnInvertIsNoSeparateInletLevel) {
    g->setText(kPipesSheet, gColPipeDownInlet, pipe, "10.400");
    AddPipeDialog& d = open(pipe);
    ASSERT_EQ(d.optConnect, AddPipeDialog::kBackdropInvert);
    d.editLevelBox(d.txtInvert, "10.000");
    d.clickOK();
    EXPECT_EQ(pipeText(gColPipeDownInlet, pipe), "");
    // MH2 (10.5) to MH1 (10.0): 0.5 fall over 10, 1 in 20.
    EXPECT_EQ(pipeText(gColPipeGradient, pipe), "1:20");
}

// A main pipe edited under a junction pipe (its type, its level at MH1,
// its offsets, its curve): every sheet stands as a recalculation of all of
// them leaves it, the junction pipe on it included.
TEST_F(EditPipeTest, AnEditedMainPipeLeavesItsJunctionPipeAsAWholeRecalculation) {
    const std::int32_t side = addNode("MH7", 4, 6, 12.4, 10.9);
    ApplyJunctionPipe(nullptr, *g, "J(MH2,4.000,MH1)", "MH7", gNetworkModified, "P150", "", "I", guidOf(pipe));
    RecalcAllSheets(*g);
    ASSERT_GT(side, 0);
    AddPipeDialog& d = open(pipe);
    d.clickCodeList(typeIndex("P300"));
    d.clickConnect(AddPipeDialog::kBackdropInvert);
    d.editLevelBox(d.txtInvert, "9.800");
    d.txtDownOffset = "0.2";
    d.txtUpOffset = "-0.1";
    d.clickStraight(false);
    d.setRadiusText("12");
    d.clickOK();
    ASSERT_EQ(pipeText(gColPipeDownInlet, pipe), "9.800");
    test::ExpectSheetsAsWholeRecalculation(*g, "edited");
}

// A curved pipe added with a backdrop and offsets onto a node that has an
// outlet already: every sheet stands as a recalculation of all of them
// leaves it.
TEST_F(EditPipeTest, AnAddedPipeLeavesTheSheetsAsAWholeRecalculation) {
    RecalcAllSheets(*g);
    AddPipeDialog& d = pick(mh2, mh3);
    d.clickCodeList(typeIndex("P150"));
    d.clickConnect(AddPipeDialog::kBackdropInvert);
    d.editLevelBox(d.txtInvert, "10.150");
    d.txtDownOffset = "0.3";
    d.txtUpOffset = "0.1";
    d.clickStraight(false);
    d.setRadiusText("-15");
    d.clickOK();
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), pipe + 1);
    test::ExpectSheetsAsWholeRecalculation(*g, "added");
}

TEST_F(EditPipeTest, ACurvedRowOpensWithItsRadius) {
    g->setText(kPipesSheet, gColPipeRadius, pipe, "-20");
    AddPipeDialog& d = open(pipe);
    EXPECT_FALSE(d.chkStraight);
    EXPECT_TRUE(d.radiusVisible);
    EXPECT_EQ(d.txtRadius, "-20.000");
    EXPECT_NE(d.lblLength, "10.000");  // the arc's length, not the chord's
}

}  // namespace
}  // namespace fluvanta
