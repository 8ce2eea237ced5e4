// The junction wizard and its main-window routines.
#include <gmock/gmock.h>

#include <array>

#include "DialogTestSupport.h"
#include "common/Folders.h"
#include "network/calc/WholeRecalc.h"
#include "common/IniSettings.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/JunctionWizard.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/Lookups.h"
#include "plan/dialogs/JunctionWizardDialog.h"
#include "plan/dialogs/JunctionWizardRoutines.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta {
namespace {

class WizardTest : public test::DialogTest {
protected:
    std::int32_t mh1 = 0, mh2 = 0, mh4 = 0, main = 0;
    void SetUp() override {
        DialogTest::SetUp();
        // A main pipe 50 long from MH2 (up) down to MH1, and MH4 beside it.
        mh1 = addNode("MH1", 100, 100, 12.0, 10.5);
        mh2 = addNode("MH2", 130, 140, 12.3, 10.75);
        mh4 = addNode("MH4", 142, 76, 12.5, 11.0);
        main = addPipe(mh1, mh2);  // P300
        gNetworkModified = false;
    }
    JunctionWizardDialog& wiz() { return *junctionWizard(); }
    int index(const ItemList& list, const std::string& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text) return i;
        return -1;
    }
    // Steps 1 to 3 with a distance along the main pipe.
    JunctionWizardDialog& toStep4(const std::string& distance, const std::string& node = "MH4") {
        OpenAddJunctionWizard(*window);
        JunctionWizardPickMainPipe(*window, main, 110, 110);
        wiz().clickNext();
        JunctionWizardPickNode(*window, node);
        wiz().clickNext();
        wiz().typeDist(distance);
        wiz().leaveDist();
        wiz().clickNext();
        return wiz();
    }
};

TEST_F(WizardTest, OpensForANewJunction) {
    OpenAddJunctionWizard(*window);
    ASSERT_NE(junctionWizard(), nullptr);
    JunctionWizardDialog& w = wiz();
    EXPECT_EQ(w.caption, "Add Junction Pipe Wizard");
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(JunctionWizardShowing());
    EXPECT_EQ(w.step, 1);
    EXPECT_TRUE(w.cancelEnabled);
    EXPECT_EQ(w.cboNodeId.ListIndex(), 0);  // no junction node chosen yet
    EXPECT_FALSE(w.nextEnabled);
    EXPECT_EQ(w.output, "J(Main UpNode,distance,Main DownNode)");
    EXPECT_TRUE(window->menus.checked(Menu::Draw, gMnuDrawAddJunction));
    EXPECT_EQ(view->panelText(kPanelMsg), "( left click the highlighted pipe )");
    EXPECT_TRUE(view->panelPictures[std::string(kPanelMsg)]);
    std::vector<std::string> nodes;
    for (int i = 0; i < w.cboNodeId.ListCount(); ++i) nodes.push_back(w.cboNodeId.List(i));
    EXPECT_EQ(nodes, (std::vector<std::string>{"", "MH1", "MH2", "MH4"}));
    EXPECT_EQ(w.cboJType.List(0), "");
    // The default place: lower right of the main window.
    const WindowGeometry gm = view->geometry();
    EXPECT_EQ(w.left(), gm.left + gm.width - 10500 - 400);
    EXPECT_EQ(w.top(), gm.top + gm.height - 3600 - 600);
}

// The place kept by the last finish ("left,top" in twips) opens the next
// add; an empty part takes its default.
// The junction node list offers a blank first, then every node ID upper-cased
// and in character order (so MH10 comes before MH2).
TEST_F(WizardTest, TheNodeListIsSortedAfterABlank) {
    addNode("mh10", 160, 90, 12.6, 11.2);
    addNode("A7", 90, 150, 12.1, 10.9);
    OpenAddJunctionWizard(*window);
    ASSERT_NE(junctionWizard(), nullptr);
    std::vector<std::string> ids;
    for (int i = 0; i < wiz().cboNodeId.ListCount(); ++i) ids.push_back(wiz().cboNodeId.List(i));
    EXPECT_EQ(ids, (std::vector<std::string>{"", "A7", "MH1", "MH10", "MH2", "MH4"}));
}

TEST_F(WizardTest, OpensAtThePlaceKeptLastTime) {
    const WindowGeometry gm = view->geometry();
    const double defaultLeft = gm.left + gm.width - 10500 - 400, defaultTop = gm.top + gm.height - 3600 - 600;
    const struct {
        const char* kept;
        double left, top;
    } cases[] = {{"1200,3400", 1200, 3400}, {",3400", defaultLeft, 3400}, {"1200,", 1200, defaultTop},
                 {"1200", 1200, defaultTop}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        ASSERT_TRUE(WritePrivateProfileString("JUNC_WIZ", "initial position", c.kept, window->fluvantaIni()));
        OpenAddJunctionWizard(*window);
        EXPECT_EQ(wiz().left(), c.left);
        EXPECT_EQ(wiz().top(), c.top);
        wiz().clickCancel();
    }
}

TEST_F(WizardTest, StepsCheckWhatTheyNeed) {
    OpenAddJunctionWizard(*window);
    JunctionWizardDialog& w = wiz();
    const std::pair<int, const char*> steps[] = {{1, "You haven't completed step 1."},
                                                 {2, "You haven't completed step 2."},
                                                 {3, "You haven't completed step 3."}};
    for (const auto& [step, message] : steps) {
        user.pushAnswer(vbOK);
        w.clickNext();
        EXPECT_EQ(boxTexts().back(), message);
        EXPECT_EQ(w.step, step);
        if (step == 1) JunctionWizardPickMainPipe(*window, main, 110, 110);
        if (step == 2) JunctionWizardPickNode(*window, "MH4");
        if (step == 3) w.typeDist("0");  // a distance of 0 does not complete step 3
        if (step < 3) w.clickNext();
    }
    EXPECT_EQ(w.step, 3);
    // A distance typed but not yet taken gives no angle: step 3 is not complete.
    w.typeDist("20");
    user.pushAnswer(vbOK);
    w.clickNext();
    EXPECT_EQ(boxTexts().back(), "You haven't completed step 3.");
    EXPECT_EQ(w.step, 3);
    // A distance of 1, taken, is a distance.
    w.typeDist("1");
    w.leaveDist();
    w.clickNext();
    EXPECT_EQ(w.step, 4);
    EXPECT_TRUE(w.repeatEnabled);
    // The Checklist holds the main pipe's ends and the junction node.
    EXPECT_EQ(w.lblValues[0], "MH1");
    EXPECT_EQ(w.lblValues[1], "MH2");
    EXPECT_EQ(w.lblValues[2], "MH4");
    // Back keeps what was entered; from step 4 it disables Next Junction,
    // and each step back shows its own instruction.
    w.clickBack();
    EXPECT_FALSE(w.repeatEnabled);
    EXPECT_EQ(view->panelText(kPanelMsg), "( enter angle or distance )");
    w.clickBack();
    EXPECT_EQ(view->panelText(kPanelMsg), "( left click the node )");
    EXPECT_EQ(w.step, 2);
    EXPECT_TRUE(w.backEnabled);
    EXPECT_EQ(w.juncupNode(), "MH4");
    EXPECT_EQ(w.Dist, "1.000");
    // Typing an angle empties the distance, and typing a distance the angle.
    w.clickNext();
    ASSERT_EQ(w.step, 3);
    w.typeAngle("4");
    EXPECT_EQ(w.Dist, "");
    w.typeDist("1");
    EXPECT_EQ(w.angle, "");
    w.leaveDist();
    w.clickBack();
    // Typing into the node box empties the connection point's boxes.
    w.typeNodeText("MH");
    EXPECT_EQ(w.Dist, "");
    EXPECT_EQ(w.angle, "");
    w.clickBack();
    EXPECT_EQ(w.step, 1);
    EXPECT_FALSE(w.backEnabled);
}

TEST_F(WizardTest, AJunctionByDistanceIsWrittenOnFinish) {
    JunctionWizardDialog& w = toStep4("20");
    EXPECT_EQ(w.step, 4);
    EXPECT_EQ(w.nextCaption, "Finish");
    EXPECT_EQ(w.mainDown, "MH1");
    EXPECT_EQ(w.mainUp, "MH2");
    EXPECT_EQ(w.Dist, "20.000");
    EXPECT_FALSE(w.angle.empty());
    EXPECT_EQ(w.nodeString(), "J(MH2,20.000,MH1)");
    EXPECT_EQ(w.lblValues[3], "20.000");
    w.clickJType(index(w.cboJType, "P150"));
    // Invert to invert on the main pipe 20 from its down end: 10.5 + 0.25 x 20/50.
    EXPECT_EQ(w.juncInv, "10.600");
    EXPECT_EQ(w.mpInvert, "10.600");
    EXPECT_EQ(w.mpTop, "10.900");
    // 50 from MH4 (11.0) to the point (10.6): 1:125.
    EXPECT_EQ(w.lblGradient, "125.000");
    w.clickNext();  // Finish
    EXPECT_FALSE(junctionWizard());
    const std::int32_t row = g->dataRowCnt(kPipesSheet);
    ASSERT_EQ(row, main + 1);
    EXPECT_EQ(pipeText(gColPipeDownId, row), "J(MH2,20.000,MH1)");
    EXPECT_EQ(pipeText(gColPipeUpId, row), "MH4");
    EXPECT_EQ(pipeText(gColPipeType, row), "P150");
    EXPECT_EQ(pipeText(gColPipeJunctionSio, row), "I");
    EXPECT_EQ(pipeText(gColPipeDownInlet, row), "10.600");
    EXPECT_EQ(pipeText(gColPipeConnectsTo, row), guidOf(main));
    EXPECT_TRUE(gNetworkModified);
    EXPECT_FALSE(window->menus.checked(Menu::Draw, gMnuDrawAddJunction));
    EXPECT_EQ(view->panelText(kPanelMsg), "");
    // The place is kept for the next add.
    EXPECT_FALSE(IsAbsent(ReadIniString("JUNC_WIZ", "initial position", window->fluvantaIni())));
}

// An angle typed into its box and left places the connection point, in a
// wizard just opened as after any other junction. MH4 (142,76) stands 48
// from the main pipe's line, whose direction from MH1 (100,100) towards MH2
// is (0.6,0.8); the foot of the perpendicular lies (42,-24).(0.6,0.8) = 6
// from MH1. At a distance t the angle a towards MH2 has tan a = 48 / (6 - t):
// 120 degrees gives t = 6 + 48 / tan 60 = 33.7128.
TEST_F(WizardTest, AnAngleTypedAndLeftPlacesTheConnectionPoint) {
    // 60 degrees: t = 6 - 48 / tan 60 = -21.7128, beyond MH1: shown red, and
    // the wizard may go on. The 90 degree button places the point as typing
    // 90 does.
    const struct {
        const char* typed;  // null: the button
        const char* angle;
        const char* dist;
        bool off;
        const char* invert;  // the main pipe's there: 10.5 + 0.25 t / 50; none off the pipe
    } cases[] = {{"90", "90.000", "6.000", false, "10.530"},
                 {"120", "120.000", "33.713", false, "10.669"},
                 {"60", "60.000", "-21.713", true, ""},
                 {nullptr, "90.000", "6.000", false, "10.530"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "the 90 degree button");
        OpenAddJunctionWizard(*window);
        JunctionWizardDialog& w = wiz();
        JunctionWizardPickMainPipe(*window, main, 110, 110);
        w.clickNext();
        JunctionWizardPickNode(*window, "MH4");
        w.clickNext();
        ASSERT_EQ(w.step, 3);
        if (c.typed) {
            w.typeAngle(c.typed);
            w.leaveAngle();
        } else {
            w.clickAngleButton(90);
        }
        EXPECT_EQ(w.angle, c.angle);
        EXPECT_EQ(w.Dist, c.dist);
        EXPECT_EQ(w.nodeString(), std::string("J(MH2,") + c.dist + ",MH1)");
        EXPECT_EQ(w.distRed, c.off);
        EXPECT_EQ(w.errorDist(), c.off);
        EXPECT_EQ(w.mpInvert, c.invert);
        w.clickNext();
        EXPECT_EQ(w.step, 4);
        w.clickCancel();
    }
}

// Under a number format of one decimal the distance box shows 20.3 (or
// 20.2), but the junction ID written keeps the distance typed to the
// millimetre, the distance the connection point was placed at.
TEST_F(WizardTest, ADistanceTypedKeepsItsMillimetresInTheJunctionIdWritten) {
    const std::string saved = gNumberFormat;
    gNumberFormat = "0.0";
    JunctionWizardDialog& w = toStep4("20.25");
    EXPECT_EQ(w.nodeString(), "J(MH2,20.250,MH1)");
    w.clickJType(index(w.cboJType, "P150"));
    w.clickNext();
    EXPECT_EQ(pipeText(gColPipeDownId, main + 1), "J(MH2,20.250,MH1)");
    gNumberFormat = saved;
}

// A distance changed after the level was set: going back to step 3 and
// giving another distance levels the junction again at the new point. Soffit
// to soffit, P150 on the P300 main pipe: the main invert + 0.3 - 0.15.
// At 20 from MH1: point (112,116), invert 10.6, level 10.75, 50 from MH4
// (11.0): 1:200. At 40: point (124,132), invert 10.7, level 10.85,
// sqrt(18^2 + 56^2) = 58.8218 from MH4 over a fall of 0.15: 1:392.145.
TEST_F(WizardTest, ADistanceChangedAtStepThreeLevelsTheJunctionAgain) {
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    w.optJoinAt_Click(JunctionWizardDialog::kSoffitToSoffit);
    EXPECT_EQ(w.juncInv, "10.750");
    EXPECT_EQ(w.lblGradient, "200.000");
    w.clickBack();
    ASSERT_EQ(w.step, 3);
    w.typeDist("40");
    w.leaveDist();
    w.clickNext();
    ASSERT_EQ(w.step, 4);
    EXPECT_EQ(w.mpInvert, "10.700");
    EXPECT_EQ(w.juncInv, "10.850");
    EXPECT_EQ(w.lblValues[5], "10.850");
    EXPECT_EQ(w.lblGradient, "392.145");
    w.clickNext();  // Finish
    const std::int32_t row = main + 1;
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), row);
    EXPECT_EQ(pipeText(gColPipeDownId, row), "J(MH2,40.000,MH1)");
    EXPECT_EQ(pipeText(gColPipeDownInlet, row), "10.850");
    EXPECT_EQ(pipeText(gColPipeJunctionSio, row), "S");
}

// The main pipe's offsets show at step 1, are kept for "use Last" (which
// finds the pipe by them) and are cleared for the next junction.
TEST_F(WizardTest, TheMainPipesOffsetsAreShownKeptForUseLastAndClearedForTheNext) {
    g->setText(kPipesSheet, gColPipeUpOffset, main, "0.150");
    g->setText(kPipesSheet, gColPipeDownOffset, main, "-0.100");
    OpenAddJunctionWizard(*window);
    JunctionWizardDialog& w = wiz();
    JunctionWizardPickMainPipe(*window, main, 110, 110);
    EXPECT_EQ(w.txtUpOff, "0.150");
    EXPECT_EQ(w.txtDownOff, "-0.100");
    w.clickNext();
    JunctionWizardPickNode(*window, "MH4");
    w.clickNext();
    w.typeDist("20");
    w.leaveDist();
    w.clickNext();
    w.clickJType(index(w.cboJType, "P150"));
    w.clickRepeat();
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), main + 1);
    EXPECT_EQ(w.step, 1);
    EXPECT_EQ(w.txtUpOff, "");
    EXPECT_EQ(w.txtDownOff, "");
    EXPECT_EQ(w.lastMainPipe(), "MH2;0.150~MH1;-0.100");
    const std::size_t boxes = boxTexts().size();
    w.clickUseLast();
    EXPECT_EQ(boxTexts().size(), boxes);  // found: no message
    EXPECT_EQ(w.gridRow, main);
    EXPECT_EQ(w.mainUp, "MH2");
    EXPECT_EQ(w.mainDown, "MH1");
    EXPECT_EQ(w.txtUpOff, "0.150");
    EXPECT_EQ(w.txtDownOff, "-0.100");
    EXPECT_TRUE(w.nextEnabled);
}

TEST_F(WizardTest, AFallOfZeroShowsGradient9999) {
    g->setText(kNodesSheet, gColNodeInvertLevel, mh4, "10.600");
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    EXPECT_EQ(w.lblGradient, "9999.000");
    EXPECT_FALSE(w.gradientRed);
    // Rising to the main pipe: negative, on red.
    g->setText(kNodesSheet, gColNodeInvertLevel, mh4, "10.0");
    w.clickBack();
    w.typeDist("20");
    w.leaveDist();
    w.clickNext();
    EXPECT_TRUE(w.gradientRed);
}

// A junction node without an Invert Level gives no fall, so no gradient:
// "?", never a number worked from the empty level.
TEST_F(WizardTest, AJunctionNodeWithoutAnInvertShowsNoGradient) {
    g->setText(kNodesSheet, gColNodeInvertLevel, mh4, "");
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    EXPECT_EQ(w.juncInv, "10.600");
    EXPECT_EQ(w.lblGradient, "?");
}

TEST_F(WizardTest, FinishTellsWhatIsMissing) {
    JunctionWizardDialog& w = toStep4("20");
    w.optJoinAt_Click(JunctionWizardDialog::kInvertToOther);
    user.pushAnswer(vbOK);
    user.pushAnswer(vbOK);
    w.clickNext();
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Missing required invert level.",
                                                    "Missing required junction pipe type."}));
    EXPECT_EQ(user.boxes()[0].title, "Junction Add Error");
    EXPECT_TRUE(junctionWizard() && wiz().visible());
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), main);
}

TEST_F(WizardTest, AJunctionNodeAtAnEndOfTheMainPipeIsRefusedAloud) {
    JunctionWizardDialog& w = toStep4("20", "MH1");
    w.clickJType(index(w.cboJType, "P150"));
    user.pushAnswer(vbOK);
    w.clickNext();
    EXPECT_EQ(boxTexts().back(), "The junction node cannot be an end of the main pipe.");
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), main);
}

TEST_F(WizardTest, APointOffTheMainPipeIsShownAndNotWritten) {
    JunctionWizardDialog& w = toStep4("60");
    EXPECT_TRUE(w.errorDist());
    EXPECT_TRUE(w.distRed);
    w.clickJType(index(w.cboJType, "P150"));
    user.pushAnswer(vbOK);
    w.clickNext();
    EXPECT_THAT(boxTexts().back(), ::testing::StartsWith("The connection point lies off the main pipe."));
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), main);
}

TEST_F(WizardTest, AJunctionAsWideAsTheMainPipeHidesItsLevel) {
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    const std::string level = w.juncInv;
    w.clickJType(index(w.cboJType, "P300"));
    EXPECT_FALSE(w.juncInvVisible);
    EXPECT_TRUE(w.mainLevelsPink);
    EXPECT_EQ(w.juncInv, level);
    EXPECT_EQ(w.lblValues[4], "P300");
    // A smaller type again: the main pipe's levels back on their own colour.
    w.clickJType(index(w.cboJType, "P150"));
    EXPECT_FALSE(w.mainLevelsPink);
    EXPECT_EQ(w.lblValues[4], "P150");
    w.clickJType(index(w.cboJType, "P300"));
    // Written all the same, at the level the main pipe gives by the rule.
    w.clickNext();
    EXPECT_EQ(pipeText(gColPipeDownInlet, main + 1), "10.600");
}

TEST_F(WizardTest, TheJoinRulesAndTheHeightQuestion) {
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    w.optJoinAt_Click(JunctionWizardDialog::kSoffitToSoffit);
    EXPECT_EQ(w.juncInv, "10.750");  // 10.6 + 0.3 - 0.15
    // Under any rule but "Invert to Other " a change of the height box only
    // refreshes the gradient: the level stays the rule's.
    w.setManualJuncInvert("0.05");
    EXPECT_EQ(w.juncInv, "10.750");
    w.optJoinAt_Click(JunctionWizardDialog::kCentreToCentre);
    EXPECT_EQ(w.manualJuncInvert, "0.075");
    EXPECT_EQ(w.juncInv, "10.675");
    w.optJoinAt_Click(JunctionWizardDialog::kInvertToOther);
    w.setManualJuncInvert("0.1");
    EXPECT_EQ(w.juncInv, "10.700");
    // The type chosen again works the level out afresh from the height kept
    // in the box: 10.6 + 0.1.
    w.clickJType(index(w.cboJType, "P150"));
    EXPECT_EQ(w.juncInv, "10.700");
    // A height of 1, far above the bore difference of 0.15: asked, and Yes
    // keeps it: 10.6 + 1.
    std::size_t asked = user.boxes().size();
    user.pushAnswer(vbYes);
    w.setManualJuncInvert("1");
    EXPECT_EQ(user.boxes().size(), asked + 1);
    EXPECT_EQ(w.juncInv, "11.600");
    // A height of 0 is the main pipe's invert: nothing to ask.
    asked = user.boxes().size();
    w.setManualJuncInvert("0");
    EXPECT_EQ(user.boxes().size(), asked);
    EXPECT_EQ(w.juncInv, "10.600");
    // At or above the bore difference the designer is asked; No drops the last character.
    user.pushAnswer(vbNo);
    w.setManualJuncInvert("0.15");
    EXPECT_EQ(w.manualJuncInvert, "0.1");
    EXPECT_EQ(user.boxes().back().title, "Junction Pipe Error");
    w.clickNext();
    EXPECT_EQ(pipeText(gColPipeJunctionSio, main + 1), "O:0.1");
}

// A height typed back to 0 shows the level the junction pipe is written at:
// the main pipe's invert (it used to keep showing the level of the height
// before, while the row took the main pipe's invert).
TEST_F(WizardTest, AHeightOfNoneShowsTheLevelTheJunctionIsWrittenAt) {
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    w.optJoinAt_Click(JunctionWizardDialog::kInvertToOther);
    for (const char* none : {"0.000", "0.", "0"}) {
        w.setManualJuncInvert("0.05");
        ASSERT_EQ(w.juncInv, "10.650") << none;
        // MH4 (invert 11.0) is 50 from the point (112, 116): 1 in 50 / 0.35.
        EXPECT_EQ(w.lblGradient, "142.857") << none;
        w.setManualJuncInvert(none);
        EXPECT_EQ(w.juncInv, "10.600") << none;  // 10.6 on the main pipe + 0
        EXPECT_EQ(w.lblValues[5], "10.600") << none;
        EXPECT_EQ(w.lblGradient, "125.000") << none;  // 50 / 0.4
    }
    w.clickNext();
    EXPECT_EQ(pipeText(gColPipeDownInlet, main + 1), "10.600");
}

TEST_F(WizardTest, NextJunctionAddsAndUseLastFindsTheSameMainPipe) {
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    ASSERT_TRUE(w.repeatEnabled);
    w.clickRepeat();
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), main + 1);
    EXPECT_EQ(w.step, 1);
    EXPECT_TRUE(w.useLastVisible);
    EXPECT_EQ(w.mainUp, "select from drawing");
    EXPECT_EQ(w.lastMainPipe(), "MH2;~MH1;");
    EXPECT_TRUE(junctionWizard());
    w.setMainGuid("{another pipe}");
    w.clickUseLast();
    EXPECT_EQ(w.mainDown, "MH1");
    EXPECT_EQ(w.mainGuid(), guidOf(main));
    EXPECT_TRUE(w.nextEnabled);
}

// Finish where the wizard's place cannot be kept (a file stands where the
// settings folder should be): the junction is added all the same, the user is
// told once, and the file standing there keeps its bytes.
TEST_F(WizardTest, APlaceThatCannotBeKeptStillAddsTheJunctionAndIsTold) {
    const std::string blocker = st.dir.file("Blocked settings");
    fluvanta::test::writeFileBytes(blocker, "site log\r\n");
    gSysPath = blocker + "/";
    ResetFolderState();
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    user.pushAnswer(vbOK);
    w.clickNext();  // Finish
    EXPECT_FALSE(junctionWizard());
    const std::int32_t row = g->dataRowCnt(kPipesSheet);
    ASSERT_EQ(row, main + 1);
    EXPECT_EQ(pipeText(gColPipeDownId, row), "J(MH2,20.000,MH1)");
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].title, "Settings Not Saved");
    EXPECT_NE(user.boxes()[0].text.find(blocker + "/fluvanta.ini"), std::string::npos) << user.boxes()[0].text;
    EXPECT_EQ(fluvanta::test::readFileBytes(blocker), "site log\r\n");
    ResetFolderState();
}

// Use Last when the last main pipe has gone from the Pipes sheet (its down
// node renamed since): the designer is told, and the wizard stays at step 1.
TEST_F(WizardTest, UseLastForAMainPipeNoLongerThereIsTold) {
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    w.clickRepeat();
    ASSERT_EQ(w.lastMainPipe(), "MH2;~MH1;");
    g->setText(kPipesSheet, gColPipeDownId, main, "MH9");
    user.pushAnswer(vbOK);
    w.clickUseLast();
    EXPECT_EQ(boxTexts().back(), "The last main pipe is no longer on the Pipes sheet.");
    EXPECT_EQ(w.mainUp, "select from drawing");
    EXPECT_EQ(w.mainDown, "select from drawing");
    EXPECT_EQ(w.step, 1);
}

TEST_F(WizardTest, UseLastBeforeAnyJunctionDoesNothing) {
    OpenAddJunctionWizard(*window);
    wiz().clickUseLast();
    EXPECT_EQ(wiz().mainUp, "select from drawing");
}

TEST_F(WizardTest, CancelWritesNothingAndSwitchesTheToolOff) {
    window->toolbarMode = 108;
    toStep4("20").clickCancel();
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), main);
    EXPECT_FALSE(junctionWizard());
    EXPECT_FALSE(window->menus.checked(Menu::Draw, gMnuDrawAddJunction));
    EXPECT_EQ(window->toolbarMode, 0);
    EXPECT_EQ(view->panelText(kPanelMsg), "");
    EXPECT_FALSE(view->panelPictures[std::string(kPanelMsg)]);
    EXPECT_TRUE(IsAbsent(ReadIniString("JUNC_WIZ", "initial position", window->fluvantaIni())));
}

TEST_F(WizardTest, AnExistingJunctionIsEditedAndTheCentreRuleComesBackAsAHeight) {
    RecalcAllSheets(*g);  // every sheet as on opening
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    w.optJoinAt_Click(JunctionWizardDialog::kCentreToCentre);
    w.clickNext();
    const std::int32_t row = main + 1;
    EXPECT_EQ(pipeText(gColPipeJunctionSio, row), "O:0.075");
    const std::string guid = guidOf(row);
    test::ExpectSheetsAsWholeRecalculation(*g, "added");

    activate(kPipesSheet, gColPipeType, row);
    window->Mnu_Grid_Click(gMnuGridEditJunction);
    ASSERT_TRUE(junctionWizard());
    JunctionWizardDialog& e = wiz();
    EXPECT_EQ(e.caption, "Edit Junction Pipe Wizard");
    EXPECT_TRUE(e.visible());
    EXPECT_TRUE(e.doingEdit);
    EXPECT_TRUE(window->menus.checked(Menu::Edit, gMnuEditPipeJunction));
    EXPECT_EQ(e.optJoinAt, JunctionWizardDialog::kInvertToOther);
    EXPECT_EQ(e.manualJuncInvert, "0.075");
    EXPECT_EQ(e.juncupNode(), "MH4");
    EXPECT_EQ(e.mainDown, "MH1");
    EXPECT_EQ(e.Dist, "20.000");
    EXPECT_TRUE(e.nextEnabled);
    // The connection point kept in the row's J Node: 20 from MH1 (100,100)
    // towards MH2 along (0.6,0.8).
    EXPECT_EQ(e.MouseX, 112);
    EXPECT_EQ(e.MouseY, 116);
    EXPECT_EQ(window->toolbarMode, 108);
    // Walk on to step 4 with another distance and finish.
    e.clickNext();
    e.clickNext();
    e.typeDist("25");
    e.leaveDist();
    e.clickNext();
    EXPECT_FALSE(e.repeatEnabled);
    e.clickNext();
    EXPECT_EQ(pipeText(gColPipeDownId, row), "J(MH2,25.000,MH1)");
    EXPECT_EQ(guidOf(row), guid);
    EXPECT_EQ(pipeText(gColPipeDownInlet, row), "10.700");  // 10.625 + 0.075
    // Its Pipe Components row, added with the junction, takes the new ID.
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, FindPipeCompRow(*g, guid)), "J(MH2,25.000,MH1)~MH4");
    test::ExpectSheetsAsWholeRecalculation(*g, "edited");
    EXPECT_FALSE(window->menus.checked(Menu::Edit, gMnuEditPipeJunction));
    EXPECT_EQ(window->toolbarMode, 0);
}

// A second junction opened for editing while the first's edit is open:
// the first ends unfinished, the second is an edit to the end and its
// Finish writes it.
TEST_F(WizardTest, AnEditOpenedOverAnotherEditIsWritten) {
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    w.clickNext();
    const std::int32_t first = main + 1;
    const std::int32_t second = ApplyJunctionPipe(nullptr, *g, "J(MH2,30.000,MH1)", "MH4", gNetworkModified, "P150", "",
                                                  "I", guidOf(main));
    activate(kPipesSheet, gColPipeType, first);
    window->Mnu_Grid_Click(gMnuGridEditJunction);
    ASSERT_TRUE(junctionWizard() && wiz().doingEdit);
    activate(kPipesSheet, gColPipeType, second);
    window->Mnu_Grid_Click(gMnuGridEditJunction);
    JunctionWizardDialog& e = wiz();
    ASSERT_TRUE(e.doingEdit);
    EXPECT_EQ(e.Dist, "30.000");
    EXPECT_TRUE(window->menus.checked(Menu::Edit, gMnuEditPipeJunction));
    e.clickNext();
    e.clickNext();
    e.typeDist("35");
    e.leaveDist();
    e.clickNext();
    e.clickNext();  // Finish
    EXPECT_FALSE(junctionWizard());
    EXPECT_EQ(pipeText(gColPipeDownId, second), "J(MH2,35.000,MH1)");
    EXPECT_EQ(pipeText(gColPipeDownId, first), "J(MH2,20.000,MH1)");
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), second);
    EXPECT_FALSE(window->menus.checked(Menu::Edit, gMnuEditPipeJunction));
}

// A soffit-to-soffit junction opens for editing on its own rule, shown, and
// at the default place whatever place the last finish kept.
TEST_F(WizardTest, ASoffitJunctionOpensOnItsRuleAtTheDefaultPlace) {
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    w.optJoinAt_Click(JunctionWizardDialog::kSoffitToSoffit);
    w.setPlace(1200, 3400);
    w.clickNext();
    const std::int32_t row = main + 1;
    ASSERT_EQ(pipeText(gColPipeJunctionSio, row), "S");
    EXPECT_EQ(ReadIniString("JUNC_WIZ", "initial position", window->fluvantaIni()), "1200,3400");

    activate(kPipesSheet, gColPipeType, row);
    window->Mnu_Grid_Click(gMnuGridEditJunction);
    ASSERT_TRUE(junctionWizard());
    JunctionWizardDialog& e = wiz();
    EXPECT_TRUE(e.visible());
    EXPECT_TRUE(JunctionWizardShowing());
    const WindowGeometry gm = view->geometry();
    EXPECT_EQ(e.left(), gm.left + gm.width - 10500 - 400);
    EXPECT_EQ(e.top(), gm.top + gm.height - 3600 - 600);
    EXPECT_EQ(e.optJoinAt, JunctionWizardDialog::kSoffitToSoffit);
    EXPECT_EQ(e.juncInv, "10.750");  // 10.6 + 0.3 - 0.15
    EXPECT_TRUE(e.juncInvVisible);
    e.clickCancel();
}

// A junction pipe edited to another distance carries a junction pipe of its
// own, which names it by its junction ID and stands 4 from its down end:
// that one takes the new ID, and its point, level, length and components
// follow, as a recalculation of every sheet leaves them.
TEST_F(WizardTest, AJunctionPipeOnAnEditedJunctionPipeFollowsIt) {
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    w.clickNext();
    const std::int32_t row = main + 1;
    ASSERT_EQ(pipeText(gColPipeDownId, row), "J(MH2,20.000,MH1)");
    addNode("SC", 150, 100, 12.6, 11.3);
    const std::int32_t sc = addJunction("J(MH4,4,\"J(MH2,20.000,MH1)\")", "SC", row);
    RecalcAllSheets(*g);
    const std::string pointBefore = pipeText(gColPipeJNode, sc);
    ASSERT_FALSE(pointBefore.empty());

    activate(kPipesSheet, gColPipeType, row);
    window->Mnu_Grid_Click(gMnuGridEditJunction);
    ASSERT_TRUE(junctionWizard());
    JunctionWizardDialog& e = wiz();
    e.clickNext();
    e.clickNext();
    e.typeDist("25");
    e.leaveDist();
    e.clickNext();
    e.clickNext();
    ASSERT_FALSE(junctionWizard());
    EXPECT_EQ(pipeText(gColPipeDownId, row), "J(MH2,25.000,MH1)");
    EXPECT_EQ(pipeText(gColPipeDownId, sc), "J(MH4,4,\"J(MH2,25.000,MH1)\")");
    EXPECT_NE(pipeText(gColPipeJNode, sc), pointBefore);
    test::ExpectSheetsAsWholeRecalculation(*g, "edited");
}

// The edit is written to the junction pipe it was opened for, found by its
// GUID wherever it stands by then; a junction pipe deleted meanwhile is not
// written at all, and the pipe that took its row keeps its own values.
TEST_F(WizardTest, AJunctionDeletedWhileItsEditIsOpenIsNotWrittenOverAnotherPipe) {
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    w.clickNext();
    const std::int32_t junction = main + 1;
    ASSERT_EQ(pipeText(gColPipeDownId, junction), "J(MH2,20.000,MH1)");
    const std::int32_t other = addPipe(mh2, mh4, "P150");  // MH4 drains to MH2
    const std::string otherGuid = guidOf(other);
    activate(kPipesSheet, gColPipeType, junction);
    window->Mnu_Grid_Click(gMnuGridEditJunction);
    ASSERT_TRUE(junctionWizard());
    JunctionWizardDialog& e = wiz();
    g->deleteRows(kPipesSheet, junction, 1);
    ASSERT_EQ(guidOf(junction), otherGuid);  // the other pipe moved up into the row
    e.clickNext();
    e.clickNext();
    e.typeDist("25");
    e.leaveDist();
    e.clickNext();
    user.pushAnswer(vbOK);
    e.clickNext();  // Finish
    EXPECT_THAT(boxTexts(), ::testing::ElementsAre(
                                "The junction pipe being edited is no longer on the Pipes sheet.  Nothing was changed."));
    EXPECT_EQ(pipeText(gColPipeDownId, junction), "MH2");
    EXPECT_EQ(pipeText(gColPipeUpId, junction), "MH4");
    EXPECT_EQ(pipeText(gColPipeType, junction), "P150");
    EXPECT_EQ(pipeText(gColPipeConnectsTo, junction), "");
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), junction);
    EXPECT_FALSE(junctionWizard());
    EXPECT_FALSE(window->menus.checked(Menu::Edit, gMnuEditPipeJunction));
}

// A junction pipe without a GUID of its own is given one when its edit opens,
// and the edit still reaches it after the rows above it have moved.
TEST_F(WizardTest, AJunctionWithoutAGuidIsFoundAfterTheRowsAboveItMoved) {
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    w.clickNext();
    const std::int32_t junction = main + 1;
    g->setText(kPipesSheet, gColPipeGuid, junction, "");
    activate(kPipesSheet, gColPipeType, junction);
    window->Mnu_Grid_Click(gMnuGridEditJunction);
    ASSERT_TRUE(junctionWizard());
    JunctionWizardDialog& e = wiz();
    const std::string guid = guidOf(junction);
    EXPECT_FALSE(guid.empty());
    EXPECT_EQ(e.juncGuid(), guid);
    // A row inserted above it: the junction moves one row down.
    g->insertRows(kPipesSheet, junction, 1);
    ASSERT_EQ(guidOf(junction + 1), guid);
    e.clickNext();
    e.clickNext();
    e.typeDist("25");
    e.leaveDist();
    e.clickNext();
    e.clickNext();  // Finish
    EXPECT_EQ(pipeText(gColPipeDownId, junction + 1), "J(MH2,25.000,MH1)");
    EXPECT_EQ(pipeText(gColPipeDownId, junction), "");
}

// A junction pipe on the first row of the Pipes sheet (its main pipe below
// it, as after the user sorted the sheet) is found and edited like any other.
TEST_F(WizardTest, AJunctionOnTheFirstPipesRowIsEdited) {
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    w.clickNext();
    ASSERT_EQ(main, 1);
    const std::int32_t added = main + 1;
    ASSERT_EQ(pipeText(gColPipeDownId, added), "J(MH2,20.000,MH1)");
    const std::string guid = guidOf(added);
    // The junction moves up to row 1, the main pipe down to row 2.
    g->insertRows(kPipesSheet, 1, 1);
    for (std::int32_t c = 1; c <= g->maxCols(kPipesSheet); ++c)
        g->setText(kPipesSheet, c, 1, std::string(g->text(kPipesSheet, c, added + 1)));
    g->deleteRows(kPipesSheet, added + 1, 1);
    ASSERT_EQ(guidOf(1), guid);
    ASSERT_EQ(pipeText(gColPipeDownId, 2), "MH1");
    RecalcAllSheets(*g);
    activate(kPipesSheet, gColPipeType, 1);
    window->Mnu_Grid_Click(gMnuGridEditJunction);
    ASSERT_TRUE(junctionWizard());
    JunctionWizardDialog& e = wiz();
    EXPECT_EQ(e.juncGuid(), guid);
    e.clickNext();
    e.clickNext();
    e.typeDist("25");
    e.leaveDist();
    e.clickNext();
    e.clickNext();  // Finish
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_FALSE(junctionWizard());
    EXPECT_EQ(pipeText(gColPipeDownId, 1), "J(MH2,25.000,MH1)");
    EXPECT_EQ(guidOf(1), guid);
    EXPECT_EQ(pipeText(gColPipeDownId, 2), "MH1");
}

// An edit walked through to Finish without a change leaves the junction pipe
// as it was: its ID with the distance, its level, rule, point and links.
TEST_F(WizardTest, AnEditFinishedWithoutAChangeLeavesTheJunctionAsItWas) {
    JunctionWizardDialog& w = toStep4("20");
    w.clickJType(index(w.cboJType, "P150"));
    w.optJoinAt_Click(JunctionWizardDialog::kInvertToOther);
    w.setManualJuncInvert("0.05");
    w.clickNext();
    const std::int32_t row = main + 1;
    const std::vector<std::int32_t> cols{gColPipeDownId,     gColPipeUpId,  gColPipeType,     gColPipeDownInlet,
                                         gColPipeJunctionSio, gColPipeJNode, gColPipeConnectsTo, gColPipeGuid,
                                         gColPipeLength,     gColPipeGradient};
    std::vector<std::string> before;
    for (std::int32_t c : cols) before.push_back(pipeText(c, row));
    ASSERT_EQ(before[0], "J(MH2,20.000,MH1)");
    ASSERT_EQ(before[3], "10.650");  // 10.6 on the main pipe + 0.05
    ASSERT_FALSE(before[5].empty());
    activate(kPipesSheet, gColPipeType, row);
    const std::size_t shown = dialogs.shown().size();
    window->Mnu_Grid_Click(gMnuGridEditJunction);
    ASSERT_TRUE(junctionWizard());
    ASSERT_EQ(dialogs.shown().size(), shown + 1);
    EXPECT_EQ(dialogs.shown().back(), "Pvx_Junction2");
    JunctionWizardDialog& e = wiz();
    EXPECT_TRUE(e.visible());
    for (int step = 1; step <= 4; ++step) e.clickNext();
    EXPECT_FALSE(junctionWizard());
    for (std::size_t k = 0; k < cols.size(); ++k) EXPECT_EQ(pipeText(cols[k], row), before[k]) << "column " << cols[k];
}

TEST_F(WizardTest, AnOrdinaryPipeRowIsNotEditedAsAJunction) {
    user.pushAnswer(vbOK);
    activate(kPipesSheet, gColPipeType, main);
    window->Mnu_Grid_Click(gMnuGridEditJunction);
    EXPECT_EQ(boxTexts().back(), "Selected grid row is not a pipe junction.  Please use the 'Edit Pipe' option instead.");
    EXPECT_FALSE(junctionWizard());
}

// A junction ID whose distance cannot be read names no place on its main
// pipe: the designer is told and no wizard opens on some other pipe.
TEST_F(WizardTest, AJunctionIdWithoutADistanceIsNotEdited) {
    const std::int32_t row = addJunction("J(MH2,,MH1)", "MH4", main);
    user.pushAnswer(vbOK);
    activate(kPipesSheet, gColPipeType, row);
    window->Mnu_Grid_Click(gMnuGridEditJunction);
    EXPECT_FALSE(junctionWizard());
    ASSERT_FALSE(user.boxes().empty());
    EXPECT_EQ(user.boxes().back().title, "Junction edit");
    EXPECT_FALSE(window->menus.checked(Menu::Edit, gMnuEditPipeJunction));
}

TEST_F(WizardTest, TheSketchAndTheHelpDraw) {
    JunctionWizardDialog& w = toStep4("20");
    RecordingCanvas pic;
    w.drawConnection(pic);
    const auto before = pic.primitives().size();
    EXPECT_GT(before, 0u);
    w.clickJType(index(w.cboJType, "P150"));
    RecordingCanvas pic2;
    w.drawConnection(pic2);
    EXPECT_GT(pic2.primitives().size(), 0u);
    w.clickHelp();
    EXPECT_EQ(dialogs.shown().back(), "JuncHelpDlg");
    RecordingCanvas help;
    JunctionHelpDialog::drawDiagram(help);
    EXPECT_GT(help.primitives().size(), 5u);
}

// The connection sketch, in pixels. A P150 junction on the P300 main pipe:
// the junction drawn d = 0.15 / 0.3 x 80 = 40 pixels wide (e = 20) into the
// main pipe's wall, a ring of radius 40 hollowed to 34 about (70,50). Its
// walls run from x 20 to x 70, falling 5: invert to invert from a1 = 80 - d
// and b1 = 80, soffit to soffit from 10 and 10 + d, centre to centre from
// 50 - e and 50 + e; its bore is a line of width d between them in the
// background colour. Without a junction type the sketch is the plain ring
// of radius 30 hollowed to 24 with its pipe drawn in three strokes.
TEST_F(WizardTest, TheSketchShowsTheJunctionAtItsJoin) {
    JunctionWizardDialog& w = toStep4("20");
    constexpr Colour back = 0xE0E0E0, fore = 0;
    using Box = std::array<double, 4>;
    // One picture drawn again and again, as the form's picture is.
    RecordingCanvas pic;
    std::vector<Primitive> drawn;
    const auto draw = [&] {
        w.drawConnection(pic);
        drawn = pic.takePrimitives();
    };
    const auto lines = [&] {
        std::vector<std::pair<Box, int>> out;  // ends and pen width
        for (const Primitive& p : drawn)
            if (p.kind == Primitive::Line && p.device.size() == 2)
                out.push_back({{p.device[0].x, p.device[0].y, p.device[1].x, p.device[1].y}, p.pen.width});
        return out;
    };
    const auto rings = [&] {
        std::vector<std::pair<Box, Colour>> out;  // bounding box and fill
        for (const Primitive& p : drawn)
            if (p.kind == Primitive::Ellipse && p.device.size() == 2) {
                EXPECT_EQ(p.brush.style, Brush::Solid);
                EXPECT_EQ(p.pen.width, 1);
                out.push_back({{p.device[0].x, p.device[0].y, p.device[1].x, p.device[1].y}, p.brush.colour});
            }
        return out;
    };
    using Lines = std::vector<std::pair<Box, int>>;
    using Rings = std::vector<std::pair<Box, Colour>>;
    for (int again = 0; again < 2; ++again) {
        draw();
        EXPECT_EQ(rings(), (Rings{{{40, 20, 100, 80}, fore}, {{46, 26, 94, 74}, back}}));
        EXPECT_EQ(lines(), (Lines{{{20, 10, 35, 15}, 3}, {{35, 15, 30, 80}, 3}, {{15, 75, 30, 80}, 3}}));
    }
    w.clickJType(index(w.cboJType, "P150"));
    const struct {
        int join;
        double a1, b1;
    } joins[] = {{JunctionWizardDialog::kInvertToInvert, 40, 80},
                 {JunctionWizardDialog::kSoffitToSoffit, 10, 50},
                 {JunctionWizardDialog::kCentreToCentre, 30, 70},
                 {JunctionWizardDialog::kInvertToOther, 30, 70}};
    for (const auto& j : joins) {
        SCOPED_TRACE(j.join);
        w.optJoinAt_Click(j.join);
        draw();
        EXPECT_EQ(rings(), (Rings{{{30, 10, 110, 90}, fore}, {{36, 16, 104, 84}, back}}));
        const double mid = (j.a1 + j.b1) / 2;
        EXPECT_EQ(lines(), (Lines{{{20, mid, 70, mid + 5}, 40},
                                     {{20, j.a1, 70, j.a1 + 5}, 2},
                                     {{20, j.b1, 70, j.b1 + 5}, 2}}));
    }
}

// ---- junction IDs ----------------------------------------------------------------------------

TEST(JunctionIds, NodeIdsWithACommaReadBack) {
    const std::string id = MakeJunctionId("Gully,3", 12.5, "MH)1");
    EXPECT_EQ(id, "J(\"GULLY,3\",12.500,MH)1)");
    std::string up, down;
    double d = 0;
    ASSERT_TRUE(ParseJunctionId(id, up, d, down));
    EXPECT_EQ(up, "GULLY,3");
    EXPECT_EQ(down, "MH)1");
    EXPECT_EQ(d, 12.5);
}

TEST(JunctionIds, TheDistanceKeepsMillimetresWhateverTheFormat) {
    const std::string saved = gNumberFormat;
    gNumberFormat = "0.0";
    EXPECT_EQ(JunctionDistanceText(12.3456), "12.346");
    gNumberFormat = "0.00";
    EXPECT_EQ(JunctionDistanceText(12.3456), "12.346");
    gNumberFormat = "0.0000";
    EXPECT_EQ(JunctionDistanceText(12.3456), "12.3456");
    // Three places, the third optional: the worksheet's own format.
    gNumberFormat = "0.00#";
    EXPECT_EQ(JunctionDistanceText(12.3), "12.30");
    gNumberFormat = "0";
    EXPECT_EQ(JunctionDistanceText(12.3456), "12.346");
    gNumberFormat = saved;
}

TEST(JunctionIds, SioTexts) {
    EXPECT_EQ(JunctionSioText(JunctionWizardDialog::kSoffitToSoffit, "x"), "S");
    EXPECT_EQ(JunctionSioText(JunctionWizardDialog::kCentreToCentre, "0.075"), "O:0.075");
    EXPECT_EQ(JunctionSioText(JunctionWizardDialog::kInvertToInvert, "x"), "I");
    std::string h;
    EXPECT_EQ(JoinOptionOfSio("s", h), JunctionWizardDialog::kSoffitToSoffit);
    EXPECT_EQ(JoinOptionOfSio("O:0.25", h), JunctionWizardDialog::kInvertToOther);
    EXPECT_EQ(h, "0.25");
    EXPECT_EQ(JoinOptionOfSio("O:1", h), JunctionWizardDialog::kInvertToOther);
    EXPECT_EQ(h, "1");  // a height of one figure
    EXPECT_EQ(JoinOptionOfSio("O:", h), JunctionWizardDialog::kInvertToOther);
    EXPECT_EQ(h, "");
    EXPECT_EQ(JoinOptionOfSio("I", h), JunctionWizardDialog::kInvertToInvert);
}

}  // namespace
}  // namespace fluvanta
