// Moving a node with junction pipes on its pipes.
#include <cmath>

#include "EditTestSupport.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/ComponentSync.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/NodeShift.h"
#include "platform/runtime/Text.h"

namespace fluvanta {
namespace {

// Main pipe from A (100,100) up to B (100,150) down, 50 long, due north.
class NodeShiftTest : public test::EditTest {
protected:
    std::int32_t a = 0, b = 0, mainRow = 0;
    void SetUp() override {
        EditTest::SetUp();
        a = addNode("A", 100, 100, 13, 11);
        b = addNode("B", 100, 150, 12, 10);
        mainRow = addPipe(b, a);
    }
    std::int32_t junctionFrom(const std::string& id, double kx, double ky, const std::string& jid) {
        addNode(id, kx, ky, 13, 11.5);
        return addJunction(jid, id, mainRow);
    }
    bool shift(double e, double n) { return ShiftNode(*g, b, 100, 150, e, n, gNetworkModified); }
    std::string downId(std::int32_t row) const { return pipeText(gColPipeDownId, row); }
    void expectRefused() {
        const std::string before = downId(mainRow + 1);
        user.pushAnswer(vbOK);
        gNetworkModified = false;
        EXPECT_FALSE(shift(150, 100));
        EXPECT_EQ(bPosition(), "100.000,150.000");
        EXPECT_FALSE(gNetworkModified);
        ASSERT_EQ(user.boxes().size(), 1u);
        EXPECT_EQ(user.boxes()[0].title, kNodeShiftTitle);
        EXPECT_EQ(downId(mainRow + 1), before);
    }
    std::string bPosition() const { return nodeText(gColNodeEasting, b) + "," + nodeText(gColNodeNorthing, b); }
};

TEST_F(NodeShiftTest, JunctionsFollowTheirMainPipeAtTheSameAngle) {
    struct Case {
        const char* name;
        double e, n;           // new position of B
        const char* expected;  // new junction ID
    } cases[] = {
        // Straight on along the pipe by 2: the connection point stays, 2 further from B.
        {"along", 100, 152, "J(A,22.000,B)"},
        // Back to the connection point itself: 0 from B, never -0.000.
        {"onto the point", 100, 130, "J(A,0.000,B)"},
        // Turned 90 degrees clockwise about A: the junction pipe, at right
        // angles before, turns about its up node and still meets at right angles.
        {"quarter turn", 150, 100, "J(A,40.000,B)"},
    };
    // The main pipe has no offsets: a junction whose Connects To names no
    // pipe (the main pipe's offsets then count as 0) comes out the same.
    for (bool connected : {true, false})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (connected ? "" : ", Connects To empty"));
        const std::int32_t j = junctionFrom("K", 110, 130, "j(a,20,b)");  // lower case is found
        if (!connected) g->setText(kPipesSheet, gColPipeConnectsTo, j, "");
        gNetworkModified = false;
        ASSERT_TRUE(shift(c.e, c.n));
        EXPECT_EQ(downId(j), c.expected);
        EXPECT_FALSE(orange(kPipesSheet, gColPipeDownId, j));  // on the pipe: not marked
        EXPECT_TRUE(user.boxes().empty());
        EXPECT_TRUE(gNetworkModified);
        g->deleteRows(kPipesSheet, j, 1);
        g->deleteRows(kNodesSheet, FindNodeRow(*g, "K"), 1);
        SetNodeXY(*g, 100, 150, b, gNetworkModified);
    }
}

TEST_F(NodeShiftTest, AJunctionOnASlantedPipeKeepsItsAngleWhicheverWayThePipeTurns) {
    // The main pipe turns about A from bearing b0 to b1; the junction pipe
    // meets it at 60 degrees, 20 from B, before and after.
    const struct {
        double b0, b1;  // degrees
    } turns[] = {
        {10, 350},  // anticlockwise across north
        {300, 20},  // clockwise across north
        {90, 70},   // anticlockwise, short of K (60 degrees from A)
        {45, 90},   // clockwise
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(std::to_string(t.b0) + " to " + std::to_string(t.b1));
        const double b0 = t.b0 * DEG_TO_RAD, b1 = t.b1 * DEG_TO_RAD;
        double bx, by, vx, vy, kx, ky, nx, ny;
        Polar(100, 100, b0, 50, bx, by);
        Polar(100, 100, b0, 30, vx, vy);     // 20 from B
        Polar(vx, vy, b0 + 60 * DEG_TO_RAD + PI, 15, kx, ky);
        Polar(100, 100, b1, 50, nx, ny);
        SetNodeXY(*g, bx, by, b, gNetworkModified);
        const std::int32_t j = junctionFrom("K", kx, ky, "J(A,20.000,B)");
        ASSERT_TRUE(ShiftNode(*g, b, bx, by, nx, ny, gNetworkModified));

        std::string up, down;
        double d = 0;
        ASSERT_TRUE(ParseJunctionId(downId(j), up, d, down));
        double px, py, jb, jl;
        Polar(nx, ny, b1 + PI, d, px, py);
        Join(kx, ky, px, py, jb, jl);
        EXPECT_NEAR(AngleDifference(jb, b1), 60 * DEG_TO_RAD, 1e-4);
        g->deleteRows(kPipesSheet, j, 1);
        g->deleteRows(kNodesSheet, FindNodeRow(*g, "K"), 1);
    }
}

TEST_F(NodeShiftTest, TheMainPipesOffsetsPlaceTheOldAndTheNewConnectionPoint) {
    // Both ends of the main pipe 2 to the right of B -> A (west): it runs
    // from (98,100) to (98,150), the junction point 20 from its down end at
    // (98,130). K at (104,136) meets it at 45 degrees. B turned about A to
    // (150,100): the pipe runs from (100,102) to (150,102); the junction line
    // turns with it, from K along (-6,6), and meets it at (138,102), 12 from
    // the new down end.
    g->setText(kPipesSheet, gColPipeDownOffset, mainRow, "2");
    g->setText(kPipesSheet, gColPipeUpOffset, mainRow, "2");
    const std::int32_t j = junctionFrom("K", 104, 136, "J(A,20,B)");
    ASSERT_TRUE(shift(150, 100));
    EXPECT_EQ(downId(j), "J(A,12.000,B)");
    EXPECT_EQ(bPosition(), "150.000,100.000");
}

// A main pipe whose up node's ID holds a comma: the new junction ID keeps
// that node between quotes, so that it still reads as the same three fields.
TEST_F(NodeShiftTest, ANodeIdHoldingACommaStaysOneFieldOfTheNewJunctionId) {
    const std::int32_t p = addNode("P,1", 100, 100, 13, 11);
    g->setText(kPipesSheet, gColPipeUpId, mainRow, "P,1");
    const std::int32_t j = junctionFrom("K", 110, 130, "J(\"P,1\",20,B)");
    ASSERT_TRUE(shift(100, 152));
    EXPECT_EQ(downId(j), "J(\"P,1\",22.000,B)");
    std::string up, down;
    double d = 0;
    ASSERT_TRUE(ParseJunctionId(downId(j), up, d, down));
    EXPECT_EQ(up, "P,1");
    EXPECT_DOUBLE_EQ(d, 22);
    EXPECT_EQ(down, "B");
    EXPECT_GT(p, 0);
}

TEST_F(NodeShiftTest, AJunctionPipeOnTheSheetsFirstRowIsReconnected) {
    // The junction pipe typed above its main pipe.
    addNode("K", 110, 130, 13, 11.5);
    g->insertRows(kPipesSheet, 1, 1);
    mainRow = 2;
    test::SetPipe(*g, 1, "J(A,20,B)", "K", "{8C1F4E2A-5B3D-4F6E-9A7B-1C2D3E4F5A6B}", guidOf(mainRow));
    EXPECT_TRUE(NodeHasJunctionPipes("B", *g));
    EXPECT_EQ(NodesWithJunctionPipes(*g), (std::unordered_set<std::string>{"B"}));
    ASSERT_TRUE(shift(100, 152));
    EXPECT_EQ(downId(1), "J(A,22.000,B)");
}

TEST_F(NodeShiftTest, AJunctionIdOfOneFieldIsNotOneOfTheNodes) {
    // "J(B)" names no main pipe: it neither counts as a junction on B's pipes
    // nor stops B from moving.
    addJunction("J(B)", "A", mainRow);
    EXPECT_FALSE(NodeHasJunctionPipes("B", *g));
    EXPECT_TRUE(NodesWithJunctionPipes(*g).empty());
    ASSERT_TRUE(shift(101, 151));
    EXPECT_TRUE(user.boxes().empty());
    EXPECT_EQ(bPosition(), "101.000,151.000");
    EXPECT_EQ(downId(mainRow + 1), "J(B)");
}

TEST_F(NodeShiftTest, AFlatMainPipeIsReconnectedToo) {
    g->setText(kNodesSheet, gColNodeInvertLevel, b, "11.000");  // as A's
    const std::int32_t j = junctionFrom("K", 110, 130, "J(A,20,B)");
    ASSERT_TRUE(shift(100, 152));
    EXPECT_EQ(downId(j), "J(A,22.000,B)");
}

// A refused shift changes nothing and says why.
enum class Refused {
    AlongItsMainPipe,
    MissingUpInvert,
    UpNodeNotOnTheSheet,
    NoUpNode,
    MainNodeRenamed,
    MainUpNodeGoneWithBothInvertsMissing,
    NoDistance
};
struct Refusal {
    const char* name;
    Refused arrangement;
    const char* reason;  // what the message says
};

class NodeShiftRefusal : public NodeShiftTest, public ::testing::WithParamInterface<Refusal> {
protected:
    void arrange(Refused r) {
        switch (r) {
            case Refused::AlongItsMainPipe:  // would stay parallel to its main pipe: no crossing
                junctionFrom("K", 100, 120, "J(A,20,B)");
                break;
            case Refused::MissingUpInvert:
                junctionFrom("K", 110, 130, "J(A,20,B)");
                g->setText(kNodesSheet, gColNodeInvertLevel, a, "");
                break;
            case Refused::UpNodeNotOnTheSheet: addJunction("J(A,20,B)", "GONE", mainRow); break;
            case Refused::NoUpNode: addJunction("J(A,20,B)", "", mainRow); break;
            case Refused::MainNodeRenamed:  // the junction ID names a main pipe node no longer there
                junctionFrom("K", 110, 130, "J(A,20,B)");
                g->setText(kNodesSheet, gColNodeId, a, "A2");
                break;
            case Refused::MainUpNodeGoneWithBothInvertsMissing:  // no invert compares: the node itself is missed
                junctionFrom("K", 110, 130, "J(A,20,B)");
                g->setText(kNodesSheet, gColNodeId, a, "A2");
                g->setText(kNodesSheet, gColNodeInvertLevel, b, "");
                break;
            case Refused::NoDistance:  // two fields: no distance along the main pipe
                junctionFrom("K", 110, 130, "J(A,B)");
                break;
        }
    }
};

TEST_P(NodeShiftRefusal, ChangesNothingAndSaysWhy) {
    arrange(GetParam().arrangement);
    expectRefused();
    ASSERT_EQ(user.boxes().size(), 1u);
    const std::string text = user.boxes()[0].text;
    EXPECT_NE(text.find(GetParam().reason), std::string::npos) << text;
    EXPECT_NE(text.find("The node has not been moved."), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    EveryReason, NodeShiftRefusal,
    ::testing::Values(Refusal{"AlongItsMainPipe", Refused::AlongItsMainPipe, "would run parallel to the main pipe"},
                      Refusal{"MissingUpInvert", Refused::MissingUpInvert,
                              "up invert is missing or below its down invert"},
                      Refusal{"UpNodeNotOnTheSheet", Refused::UpNodeNotOnTheSheet,
                              "Node GONE is not on the Nodes sheet"},
                      Refusal{"NoUpNode", Refused::NoUpNode, "has no up node"},
                      Refusal{"MainNodeRenamed", Refused::MainNodeRenamed, "up invert is missing"},
                      Refusal{"MainUpNodeGoneWithBothInvertsMissing", Refused::MainUpNodeGoneWithBothInvertsMissing,
                              "Node A is not on the Nodes sheet"},
                      Refusal{"NoDistance", Refused::NoDistance, "The junction ID cannot be read"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(NodeShiftTest, NoToAPointOffThePipeLeavesEveryJunctionAsItWas) {
    // Moving B to (100,110): the junction 45 from B stays 5 from the new B;
    // the one 5 from B would lie 35 beyond it.
    const std::int32_t fine = junctionFrom("K1", 110, 105, "J(A,45,B)");
    const std::int32_t off = junctionFrom("K2", 110, 145, "J(A,5,B)");

    user.pushAnswer(vbNo);
    EXPECT_FALSE(shift(100, 110));
    EXPECT_EQ(downId(fine), "J(A,45,B)");
    EXPECT_EQ(downId(off), "J(A,5,B)");
    EXPECT_EQ(bPosition(), "100.000,150.000");
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text,
              "J(A,-35.000,B)\r\nThe new connection point is not possible (negative distance).  Do you still wish "
              "to submit these changes?");
    EXPECT_EQ(user.boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(user.boxes()[0].icon, MsgIcon::Exclamation);

    user.pushAnswer(vbYes);
    EXPECT_TRUE(shift(100, 110));
    EXPECT_EQ(downId(fine), "J(A,5.000,B)");
    EXPECT_EQ(downId(off), "J(A,-35.000,B)");
    EXPECT_TRUE(orange(kPipesSheet, gColPipeDownId, off));
    EXPECT_EQ(bPosition(), "100.000,110.000");
}

// A point as far beyond the node's new position as the main pipe is long is
// off the pipe like any other, never taken for the pipe's up end.
TEST_F(NodeShiftTest, APointOneMainPipeLengthBeyondTheNodeIsOffThePipe) {
    // B moved along the pipe to (100,115): 15 from A. The connection point
    // 20 from B stays at (100,130), 30 from A: 15 - 30 = -15 from the new B.
    const std::int32_t j = junctionFrom("K", 110, 130, "J(A,20,B)");
    user.pushAnswer(vbNo);
    EXPECT_FALSE(shift(100, 115));
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text.substr(0, 16), "J(A,-15.000,B)\r\n");
    EXPECT_EQ(downId(j), "J(A,20,B)");
    EXPECT_EQ(bPosition(), "100.000,150.000");
}

TEST_F(NodeShiftTest, TheJunctionPipesComponentRowTakesItsNewDownId) {
    // B moved 2 on along the pipe: the junction 20 from B becomes J(A,22.000,B).
    const std::int32_t j = junctionFrom("K", 110, 130, "J(A,20,B)");
    RebuildPipeCompSheet(*g);
    const std::int32_t rows = g->dataRowCnt(kPipeCompSheet);
    const std::string guid = pipeText(gColPipeGuid, j);
    ASSERT_EQ(g->text(kPipeCompSheet, gColPipeCompDownUp, FindPipeCompRow(*g, guid)), "J(A,20,B)~K");

    ASSERT_TRUE(shift(100, 152));
    EXPECT_EQ(g->text(kPipeCompSheet, gColPipeCompDownUp, FindPipeCompRow(*g, guid)), "J(A,22.000,B)~K");
    EXPECT_EQ(g->text(kPipeCompSheet, gColPipeCompDownUp, FindPipeCompRow(*g, pipeText(gColPipeGuid, mainRow))),
              "B~A");
    EXPECT_EQ(g->dataRowCnt(kPipeCompSheet), rows);
}

// Junction pipes on the re-connected junction pipe, two levels deep, name it
// by its down ID: they take its new one, keep their own distances, and their
// component rows follow. A No to the question leaves them as they were.
TEST_F(NodeShiftTest, JunctionPipesOnAReconnectedJunctionPipeNameItsNewId) {
    const std::int32_t j = junctionFrom("K", 110, 130, "J(A,20,B)");
    addNode("L", 118, 128, 13, 11.7);
    addNode("M", 116, 140, 13, 11.9);
    const std::int32_t l = addJunction("j(k,3,\"J(A,20,B)\")", "L", j);  // lower case is found
    const std::int32_t m = addJunction("J(L,1,J(K,3,\"J(A,20,B)\"))", "M", l);
    RebuildPipeCompSheet(*g);
    // B to (100,110) would put K's junction 20 beyond it; No writes nothing.
    user.pushAnswer(vbNo);
    EXPECT_FALSE(shift(100, 110));
    EXPECT_EQ(downId(j), "J(A,20,B)");
    EXPECT_EQ(downId(l), "j(k,3,\"J(A,20,B)\")");
    EXPECT_EQ(downId(m), "J(L,1,J(K,3,\"J(A,20,B)\"))");

    ASSERT_TRUE(shift(100, 152));
    EXPECT_EQ(downId(j), "J(A,22.000,B)");
    EXPECT_EQ(downId(l), "J(K,3,\"J(A,22.000,B)\")");
    EXPECT_EQ(downId(m), "J(L,1,J(K,3,\"J(A,22.000,B)\"))");
    for (std::int32_t r : {l, m})
        EXPECT_EQ(g->text(kPipeCompSheet, gColPipeCompDownUp, FindPipeCompRow(*g, pipeText(gColPipeGuid, r))),
                  downId(r) + "~" + pipeText(gColPipeUpId, r));
}

TEST_F(NodeShiftTest, NodeHasJunctionPipesComparesWholeIds) {
    EXPECT_FALSE(NodeHasJunctionPipes("B", *g));
    addNode("XB", 90, 150);
    addJunction("J(A,3,XB)", "A", mainRow);  // names XB, not B
    EXPECT_FALSE(NodeHasJunctionPipes("B", *g));
    addJunction("J(B,3,XB)", "A", mainRow);  // names B with XB, not with A, B's pipe's other end
    EXPECT_FALSE(NodeHasJunctionPipes("B", *g));
    addJunction("J(B,3,A)", "A", mainRow);  // either order counts
    EXPECT_TRUE(NodeHasJunctionPipes("b", *g));
    EXPECT_FALSE(NodeHasJunctionPipes("A", *g));  // no pipe ends at A
    EXPECT_FALSE(NodeHasJunctionPipes("", *g));
}

TEST_F(NodeShiftTest, ANodeWithoutJunctionsJustMoves) {
    gNetworkModified = false;
    // No node row: nothing moves.
    EXPECT_FALSE(ShiftNode(*g, 0, 100, 150, 101, 151, gNetworkModified));
    EXPECT_FALSE(gNetworkModified);
    EXPECT_EQ(bPosition(), "100.000,150.000");
    EXPECT_TRUE(shift(101, 151));
    EXPECT_EQ(bPosition(), "101.000,151.000");
    EXPECT_TRUE(gNetworkModified);

    // Moved without its junctions (kept at their distances), the row shows
    // its new place at once.
    int repaints = 0;
    const int listener = g->addListener([&](const GridChange& c) { repaints += (c.what & GridChange::Repaint) != 0; });
    gNetworkModified = false;
    SetNodeXY(*g, 102.5, 149, b, gNetworkModified);
    g->removeListener(listener);
    EXPECT_EQ(bPosition(), "102.500,149.000");
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(repaints, 1);

    gNetworkModified = false;
    SetNodeCoverType(*g, b, "cv600");
    EXPECT_EQ(nodeText(gColNodeCoverType, b), "CV600");
    EXPECT_TRUE(gNetworkModified);
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// A junction ID with an empty main up node, and a pipe from B whose up node
// is empty: no pipe of B's carries that junction, in either answer.
TEST_F(NodeShiftTest, AnEmptyNodeIdNamesNoPipe) {
    addJunction("J(,20,B)", "A", mainRow);
    const std::int32_t row = g->dataRowCnt(kPipesSheet) + 1;
    test::SetPipe(*g, row, "B", "", "{5E2B7C1A-3D4F-4A6B-8C9D-0E1F2A3B4C5D}", "");
    EXPECT_FALSE(NodeHasJunctionPipes("B", *g));
    EXPECT_TRUE(NodesWithJunctionPipes(*g).empty());
}

// The one-pass list answers as the question for each node does.
TEST_F(NodeShiftTest, NodesWithJunctionPipesAgreesWithTheQuestionPerNode) {
    junctionFrom("K", 110, 130, "j(a,20,b)");
    const std::int32_t c = addNode("C", 200, 150, 12, 10);
    // On C <- B, named down end first and standing above its main pipe, the
    // sheet's last row (B is an up node there).
    junctionFrom("K2", 150, 160, "J(C,5,B)");
    addPipe(c, b);
    const auto nodes = NodesWithJunctionPipes(*g);
    EXPECT_EQ(nodes, (std::unordered_set<std::string>{"B", "C"}));
    for (const char* id : {"A", "B", "C", "K", "b"})
        EXPECT_EQ(nodes.count(UCase(id)) > 0, NodeHasJunctionPipes(id, *g)) << id;
}

}  // namespace
}  // namespace fluvanta
