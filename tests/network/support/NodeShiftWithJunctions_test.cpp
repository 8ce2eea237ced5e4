// Moving a node that carries junctions upstream, by the user's answer.
#include "SupportTestSupport.h"
#include "network/support/NodeShiftWithJunctions.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/NodeShift.h"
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
    // The Pipes sheet after the command equals a full recalculation of it.
    void expectUpToDate() {
        const auto after = pipesSheet();
        RecalcSheet(*g, kPipesSheet);
        EXPECT_EQ(after, pipesSheet());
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

}  // namespace
}  // namespace fluvanta
