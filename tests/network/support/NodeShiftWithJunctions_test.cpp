// Moving a node that carries junctions upstream, by the user's answer.
#include <cmath>

#include "SupportTestSupport.h"
#include "network/support/NodeShiftWithJunctions.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/NodeShift.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta {
namespace {

class NodeShiftQuestionTest : public test::SupportNetworkTest {
protected:
    // MH1 moves 10 m south, straight on along its pipe.
    NodeShiftOutcome moveMh1(int answer) {
        user.pushAnswer(answer);
        return ShiftNodeWithJunctions(*g, mh1, E0, N0, E0, N0 - 10);
    }
    std::string jNode() const { return pipeText(gColPipeJNode, j16); }
    std::string junctionId() const { return pipeText(gColPipeDownId, j16); }
    std::vector<std::string> pipeCompsSheet() const {
        std::vector<std::string> out;
        for (std::int32_t r = 1; r <= g->dataRowCnt(kPipeCompSheet); ++r)
            for (std::int32_t c = 1; c <= g->dataColCnt(kPipeCompSheet); ++c)
                out.emplace_back(text(kPipeCompSheet, c, r));
        return out;
    }
    // The Pipes sheet after the command equals a full recalculation of it,
    // and so do the make-up lengths of the Pipe Components sheet.
    void expectUpToDate() {
        const auto after = pipesSheet();
        const auto compsAfter = pipeCompsSheet();
        RecalcSheet(*g, kPipesSheet);
        EXPECT_EQ(after, pipesSheet());
        RecalcSheet(*g, kPipeCompSheet);
        EXPECT_EQ(compsAfter, pipeCompsSheet());
    }
};

TEST_F(NodeShiftQuestionTest, AsksTheQuestionWithItsThreeAnswers) {
    moveMh1(vbCancel);
    ASSERT_EQ(user.boxes().size(), 1u);
    const UiEvent box = user.boxes()[0];
    EXPECT_EQ(box.title, "Node Shift");
    EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.text,
              "This node has junctions upstream of it.\r\n"
              "Do you want the connection-point-to-down node length(s) to remain the same? \r\n\r\n"
              "(Yes: if the connection-point-to-down node length was 10 meters, then the connection-point-to-down "
              "node length after shift will still be 10 meters, but the node-to-main pipe angle and length will have "
              "changed).\r\n"
              "(No: if the node-to-main pipe angle was 90\xB0, then the node-to-main pipe angle after shift will "
              "still be 90\xB0, but the connection-point-to-down node length and node-to-main pipe length will have "
              "changed).");
}

TEST_F(NodeShiftQuestionTest, YesKeepsTheDistanceAndBringsThePipesUpToDate) {
    const std::string lengthBefore = pipeText(gColPipeLength, p12);
    EXPECT_EQ(moveMh1(vbYes), NodeShiftOutcome::KeptDistances);
    EXPECT_EQ(pos(mh1), "412500.000,286290.000");
    EXPECT_EQ(junctionId(), "J(MH2,20,MH1)");
    // 20 from the new MH1 towards MH2.
    EXPECT_EQ(jNode(), "412500.000,286310.000");
    EXPECT_NE(pipeText(gColPipeLength, p12), lengthBefore);
    // The pipe 10 longer between the same chamber walls: 10 more to make up.
    const std::int32_t pc = FindPipeCompRow(*g, guidOf(p12));
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, pc), "58.801");
    EXPECT_TRUE(gNetworkModified);
    expectUpToDate();
}

TEST_F(NodeShiftQuestionTest, NoKeepsTheAngleAndBringsThePipesUpToDate) {
    EXPECT_EQ(moveMh1(vbNo), NodeShiftOutcome::KeptAngles);
    EXPECT_EQ(pos(mh1), "412500.000,286290.000");
    // The junction pipe still meets the main pipe at right angles, where it did.
    EXPECT_EQ(junctionId(), "J(MH2,30.000,MH1)");
    EXPECT_EQ(jNode(), "412500.000,286320.000");
    EXPECT_TRUE(gNetworkModified);
    expectUpToDate();
}

TEST_F(NodeShiftQuestionTest, CancelChangesNothing) {
    const auto before = pipesSheet();
    EXPECT_EQ(moveMh1(vbCancel), NodeShiftOutcome::Cancelled);
    EXPECT_EQ(pos(mh1), "412500.000,286300.000");
    EXPECT_EQ(pipesSheet(), before);
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(NodeShiftQuestionTest, ARefusedShiftWritesNothing) {
    // The main pipe's up invert below its down invert: ShiftNode says no.
    g->setText(kNodesSheet, gColNodeInvertLevel, mh2, "50.000");
    const auto before = pipesSheet();
    user.pushAnswer(vbNo);
    user.pushAnswer(vbOK);
    EXPECT_EQ(ShiftNodeWithJunctions(*g, mh1, E0, N0, E0, N0 - 10), NodeShiftOutcome::Refused);
    ASSERT_EQ(user.boxes().size(), 2u);
    EXPECT_EQ(user.boxes()[1].title, "Node Shift Error");
    EXPECT_EQ(pos(mh1), "412500.000,286300.000");
    EXPECT_EQ(pipesSheet(), before);
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(NodeShiftQuestionTest, RefreshingLaterLeavesTheSameSheet) {
    user.pushAnswer(vbYes);
    EXPECT_EQ(ShiftNodeWithJunctions(*g, mh1, E0, N0, E0 + 3, N0 - 4, /*refreshPipes=*/false),
              NodeShiftOutcome::KeptDistances);
    // Not yet refreshed: the junction point is where it was.
    EXPECT_EQ(jNode(), "412500.000,286320.000");
    RefreshPipesAtNodes(*g, {mh1});
    EXPECT_NE(jNode(), "412500.000,286320.000");
    expectUpToDate();
}

TEST_F(NodeShiftQuestionTest, MovingTheJunctionNodeRefreshesItsJunctionPipe) {
    SetNodeXY(*g, E0 + 25, N0 + 20, mh6, gNetworkModified);
    RefreshPipesAtNodes(*g, {mh6});
    expectUpToDate();
    EXPECT_NEAR(Val(pipeText(gColPipeLength, j16)), 25.0, 0.01);
}

TEST_F(NodeShiftQuestionTest, RefreshingUnmovedNodesLeavesTheNetworkUnmodified) {
    const auto before = pipesSheet();
    RefreshPipesAtNodes(*g, {mh3, mh6});
    EXPECT_EQ(pipesSheet(), before);
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(NodeShiftQuestionTest, AJunctionOnAJunctionPipeFollowsItsMainPipe) {
    // MH7 joins the junction pipe from MH6 7.5 m from its connection point
    // on MH1 <- MH2. MH1 moves 10 m south keeping the distances: the first
    // connection point moves to (E0, N0 + 10), the second to 7.5 m from it
    // towards MH6 (E0 + 15, N0 + 20), and MH7's pipe is measured to there.
    addNode("MH7", E0 + 20, N0 + 5, 52.9, 51.6);
    const std::int32_t j7 = addJunction("J(MH6,7.5,J(MH2,20,MH1))", "MH7", j16);
    g->setText(kPipesSheet, gColPipeJunctionSio, j7, "I");
    // And a second junction on the main pipe, from MH8 35 m up from MH1,
    // with MH9 joining it.
    addNode("MH8", E0 - 15, N0 + 35, 53.0, 51.45);
    const std::int32_t j8 = addJunction("J(MH2,35,MH1)", "MH8", p12);
    addNode("MH9", E0 - 12, N0 + 45, 53.1, 51.7);
    const std::int32_t j9 = addJunction("J(MH8,5,J(MH2,35,MH1))", "MH9", j8);
    for (std::int32_t r : {j8, j9}) g->setText(kPipesSheet, gColPipeJunctionSio, r, "I");
    RecalcAllSheets(*g);
    const std::string j9Length = pipeText(gColPipeLength, j9);
    EXPECT_EQ(moveMh1(vbYes), NodeShiftOutcome::KeptDistances);
    EXPECT_NE(pipeText(gColPipeLength, j9), j9Length);
    // Levels: 20 of the 60 m from MH1 (50.900) to MH2 (51.150), then 7.5 m
    // of the junction pipe up to MH6 (51.300); the length is along the slope.
    const double f = 7.5 / std::hypot(15.0, 10.0);
    const double fe = E0 + 15 * f, fn = N0 + 10 + 10 * f;
    const double main = 50.9 + 0.25 * 20 / 60, inlet = main + (51.3 - main) * f;
    EXPECT_NEAR(Val(pipeText(gColPipeDownInlet, j7)), inlet, 0.0005);
    EXPECT_NEAR(Val(pipeText(gColPipeLength, j7)), std::hypot(std::hypot(E0 + 20 - fe, N0 + 5 - fn), 51.6 - inlet),
                0.0015);
    expectUpToDate();
}

TEST_F(NodeShiftQuestionTest, NodesMovedTogetherLevelAJunctionPipeAfterThePipeItJoins) {
    // A junction from MH8 on MH1 <- MH2, 35 m up from MH1, and one from MH9
    // on it 5 m from its connection point, in either order on the sheet.
    // MH1 moves 10 m south and MH9 3 m east at once (a paste of both rows):
    // the main pipe is 60 m long, the first connection point (E0, N0 + 25)
    // lies 50.900 + 0.250 x 35/60 high, and the second takes its level 5 m up
    // the 18.028 m to MH8 (51.450).
    const std::string onMain = "J(MH2,35,MH1)", onJunction = "J(MH8,5,J(MH2,35,MH1))";
    const std::string outerGuid = "{5B0E7C2A-93D4-4F61-A8E2-1C7D94B03F6E}";
    const std::string innerGuid = "{E21A6F3C-0B58-4D97-9C4E-7A3B15D80F29}";
    const double main = 50.9 + 0.25 * 35 / 60;
    const double inlet = main + (51.45 - main) * 5 / std::hypot(15.0, 10.0);
    const struct {
        const char* name;
        std::int32_t outer, inner;  // Pipes rows
    } arrangements[] = {{"in order", 6, 7}, {"the inner one first", 7, 6}};
    for (const auto& a : arrangements) {
        SCOPED_TRACE(a.name);
        ResetWorksheets();
        SetUp();  // the network afresh
        addNode("MH8", E0 - 15, N0 + 35, 53.0, 51.45);
        const std::int32_t mh9 = addNode("MH9", E0 - 12, N0 + 45, 53.1, 51.7);
        test::SetPipe(*g, a.outer, onMain, "MH8", outerGuid, guidOf(p12));
        test::SetPipe(*g, a.inner, onJunction, "MH9", innerGuid, outerGuid);
        for (std::int32_t r : {a.outer, a.inner}) g->setText(kPipesSheet, gColPipeJunctionSio, r, "I");
        RecalcAllSheets(*g);
        SetNodeXY(*g, E0, N0 - 10, mh1, gNetworkModified);
        SetNodeXY(*g, E0 - 9, N0 + 45, mh9, gNetworkModified);
        RefreshPipesAtNodes(*g, {mh1, mh9});
        EXPECT_NEAR(Val(pipeText(gColPipeDownInlet, a.outer)), main, 0.0005);
        EXPECT_NEAR(Val(pipeText(gColPipeDownInlet, a.inner)), inlet, 0.0005);
        expectUpToDate();
    }
}

// The J Nodes alone brought up to date (as after a drag on the plan): a
// junction pipe's point is placed on the pipe it joins where that pipe is now,
// whatever their rows. MH1 moves 10 m south: the connection point 35 m up
// from it lies at (E0, N0 + 25), and MH9's lies 5 m from there up the
// 18.028 m towards MH8 (E0 - 15, N0 + 35), at 5 x (-15, 10) / 18.028 from it.
TEST_F(NodeShiftQuestionTest, JunctionNodesFollowThePipeTheyJoinWhateverTheirRows) {
    const std::string outerGuid = "{5B0E7C2A-93D4-4F61-A8E2-1C7D94B03F6E}";
    const std::string innerGuid = "{E21A6F3C-0B58-4D97-9C4E-7A3B15D80F29}";
    const double f = 5 / std::hypot(15.0, 10.0);
    const std::string inner = Format(E0 - 15 * f, "0.000") + "," + Format(N0 + 25 + 10 * f, "0.000");
    ASSERT_EQ(inner, "412495.840,286327.774");
    const struct {
        const char* name;
        std::int32_t outer, inner;  // Pipes rows
    } arrangements[] = {{"in order", 6, 7}, {"the inner one first", 7, 6}};
    for (const auto& a : arrangements) {
        SCOPED_TRACE(a.name);
        ResetWorksheets();
        SetUp();  // the network afresh
        addNode("MH8", E0 - 15, N0 + 35, 53.0, 51.45);
        addNode("MH9", E0 - 12, N0 + 45, 53.1, 51.7);
        test::SetPipe(*g, a.outer, "J(MH2,35,MH1)", "MH8", outerGuid, guidOf(p12));
        test::SetPipe(*g, a.inner, "J(MH8,5,J(MH2,35,MH1))", "MH9", innerGuid, outerGuid);
        RecalcAllSheets(*g);
        SetNodeXY(*g, E0, N0 - 10, mh1, gNetworkModified);
        UpdateJunctionNodes(*g);
        EXPECT_EQ(pipeText(gColPipeJNode, j16), "412500.000,286310.000");
        EXPECT_EQ(pipeText(gColPipeJNode, a.outer), "412500.000,286325.000");
        EXPECT_EQ(pipeText(gColPipeJNode, a.inner), inner);
    }
}

}  // namespace
}  // namespace fluvanta
