// Node rotation, swap of pipe nodes, find and replace and the component
// columns, run through the main window's commands.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "DialogTestSupport.h"
#include "common/AngleText.h"
#include "network/calc/ComponentSync.h"
#include "network/calc/JunctionLevels.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/Recalc.h"
#include "network/calc/WholeRecalc.h"
#include "network/worksheets/CellLocks.h"
#include "network/worksheets/Lookups.h"
#include "plan/dialogs/ColumnDialogs.h"
#include "plan/dialogs/FindReplace.h"
#include "plan/dialogs/NodeRotation.h"
#include "plan/dialogs/SwapPipeNodes.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {
namespace {

using test::DialogTest;
constexpr double kPi = 3.14159265358979;

// ---- node rotation ------------------------------------------------------------------------

class RotationDialogTest : public DialogTest {
protected:
    std::int32_t box = 0, mh2 = 0, mh3 = 0;
    void SetUp() override {
        DialogTest::SetUp();
        box = addNode("BX1", 100, 100, 12.0, 10.0, "BOX");
        mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
        mh3 = addNode("MH3", 130, 100, 12.0, 9.7);
        addPipe(box, mh2);  // enters BX1 from the north
        addPipe(mh3, box);  // leaves BX1 to the east
        g->setText(kNodesSheet, gColNodeRotation, box, "");
    }
};

TEST_F(RotationDialogTest, ChoicesForEachJoinedPipeAndTheCurrentOnePreselected) {
    NodeRotationDialog d;
    d.nodeRow = box;
    d.parentGrid = g;
    ASSERT_TRUE(d.load());
    std::vector<std::string> texts;
    for (const auto& c : d.lvChoice) texts.push_back(c.text);
    // The pipe leaving first, then the pipes entering, then the typed value.
    EXPECT_EQ(texts, (std::vector<std::string>{"Aligned with MH3", "Tangent to MH3", "Aligned with MH2",
                                               "Tangent to MH2", "manual value"}));
    EXPECT_NEAR(d.lvChoice[0].rotation, kPi / 2, 1e-7);
    EXPECT_NEAR(d.lvChoice[1].rotation, kPi, 1e-7);
    EXPECT_EQ(d.lvChoice[2].rotation, 0);
    EXPECT_EQ(d.selected, 2);  // the current rotation 0 is "Aligned with MH2"
    EXPECT_FALSE(d.mebEnabled);
    d.clickItem(1);
    EXPECT_NEAR(d.chosenRotation, kPi, 1e-7);
    EXPECT_NEAR(d.previewRotation, kPi, 1e-7);
    EXPECT_EQ(d.mebRotn, "180'00'00.0");
    // The preview draws the node's box turned.
    RecordingCanvas pic;
    d.drawPreview(pic);
    EXPECT_FALSE(pic.primitives().empty());
}

// Loading refuses a dialog without its node row or grid, or a row without
// an ID; loaded again it starts afresh (no doubled choices, no answer left
// from before), frames its preview one chamber length (BOX: 0.9) round the
// node, shows the chamber as it stands, and takes a rotation it cannot read
// as 0.
TEST_F(RotationDialogTest, LoadingNeedsTheNodeAndStartsAfresh) {
    struct Refused {
        std::int32_t row;
        bool grid;
    };
    for (const Refused& c : {Refused{0, true}, Refused{box, false}, Refused{10, true}}) {
        NodeRotationDialog d;
        d.nodeRow = c.row;
        d.parentGrid = c.grid ? g : nullptr;
        EXPECT_FALSE(d.load()) << c.row << " " << c.grid;
    }
    g->setText(kNodesSheet, gColNodeRotation, box, "030\xB0" "00'00.0");
    NodeRotationDialog d;
    d.nodeRow = box;
    d.parentGrid = g;
    ASSERT_TRUE(d.load());
    d.res = 1;
    ASSERT_TRUE(d.load());
    EXPECT_EQ(d.res, 0);
    EXPECT_EQ(d.lvChoice.size(), 5u);
    EXPECT_EQ(d.connectedPipeRows.size(), 2u);
    EXPECT_EQ(d.selected, 4);  // 30 degrees is neither pipe's bearing nor square to one
    EXPECT_TRUE(d.mebEnabled);
    EXPECT_NEAR(d.previewRotation, kPi / 6, 1e-9);
    EXPECT_DOUBLE_EQ(d.previewMinX, 100 - 0.9);
    EXPECT_DOUBLE_EQ(d.previewMaxX, 100 + 0.9);
    EXPECT_DOUBLE_EQ(d.previewMinY, 100 - 0.9);
    EXPECT_DOUBLE_EQ(d.previewMaxY, 100 + 0.9);
    g->setText(kNodesSheet, gColNodeRotation, box, "north-ish");
    ASSERT_TRUE(d.load());
    EXPECT_EQ(d.currentRotation, 0);
}

// The pipe leaving a node from the first Pipes row is offered as any other:
// MH2 drains due south into BX1.
TEST_F(RotationDialogTest, APipeOnTheFirstRowIsOffered) {
    NodeRotationDialog d;
    d.nodeRow = mh2;
    d.parentGrid = g;
    ASSERT_TRUE(d.load());
    std::vector<std::string> texts;
    for (const auto& c : d.lvChoice) texts.push_back(c.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Aligned with BX1", "Tangent to BX1", "manual value"}));
    EXPECT_NEAR(d.lvChoice[0].rotation, kPi, 1e-7);
    EXPECT_NEAR(d.lvChoice[1].rotation, 3 * kPi / 2, 1e-7);
}

// The preview draws each pipe of the node between its two ends, the chamber
// of every node at the other ends (MH2 and MH3 have no type: circles) with
// its name, and the node's own box. A pipe whose other end is not on the
// Nodes sheet has no line (it would run from the sheet's origin).
TEST_F(RotationDialogTest, ThePreviewDrawsThePipesAndTheChambersAtTheirEnds) {
    const auto draw = [&](std::vector<Primitive>& out, std::int32_t row) {
        NodeRotationDialog d;
        d.nodeRow = row;
        d.parentGrid = g;
        ASSERT_TRUE(d.load());
        RecordingCanvas pic;
        d.drawPreview(pic);
        out = pic.primitives();
    };
    const auto lineBetween = [](const std::vector<Primitive>& ps, PointD a, PointD b) {
        return std::count_if(ps.begin(), ps.end(), [&](const Primitive& p) {
            return p.kind == Primitive::Line && p.world.size() == 2 &&
                   ((p.world[0] == a && p.world[1] == b) || (p.world[0] == b && p.world[1] == a));
        });
    };
    const auto count = [](const std::vector<Primitive>& ps, Primitive::Kind k) {
        return std::count_if(ps.begin(), ps.end(), [k](const Primitive& p) { return p.kind == k; });
    };
    // Each name is written from its node's centre.
    const auto names = [](const std::vector<Primitive>& ps) {
        std::vector<std::string> out;
        for (const Primitive& p : ps)
            if (p.kind == Primitive::Text && !p.world.empty())
                out.push_back(p.text + "@" + std::to_string(static_cast<int>(p.world[0].x)) + "," +
                              std::to_string(static_cast<int>(p.world[0].y)));
        return out;
    };
    std::vector<Primitive> ps;
    draw(ps, box);
    EXPECT_EQ(lineBetween(ps, {100, 100}, {100, 130}), 1);
    EXPECT_EQ(lineBetween(ps, {100, 100}, {130, 100}), 1);
    EXPECT_EQ(count(ps, Primitive::Ellipse), 2);
    EXPECT_EQ(names(ps), (std::vector<std::string>{"MH3@130,100", "MH2@100,130", "BX1@100,100"}));
    draw(ps, mh2);  // BX1, on the first Nodes row, at the other end
    EXPECT_EQ(names(ps), (std::vector<std::string>{"BX1@100,100", "MH2@100,130"}));

    g->setText(kPipesSheet, gColPipeDownId, 2, "MH9");  // BX1's outfall now runs to a node not on the sheet
    draw(ps, box);
    EXPECT_EQ(lineBetween(ps, {100, 100}, {100, 130}), 1);
    EXPECT_EQ(lineBetween(ps, {100, 100}, {0, 0}), 0);
    EXPECT_EQ(count(ps, Primitive::Ellipse), 1);
    EXPECT_EQ(names(ps), (std::vector<std::string>{"MH2@100,130", "BX1@100,100"}));
}

// Every choice shows the form again: an offered rotation redraws the preview
// turned by it, "manual value" opens the angle box, leaving the box shows the
// angle as read, Try turns the preview by the typed angle and Redraw by the
// node's own rotation (none: 0).
TEST_F(RotationDialogTest, EachChoiceShowsTheFormAgain) {
    NodeRotationDialog d;
    d.nodeRow = box;
    d.parentGrid = g;
    ASSERT_TRUE(d.load());
    int shown = 0;
    d.onChanged = [&] { ++shown; };
    struct Step {
        const char* name;
        std::function<void()> act;
        double preview;
    };
    const Step steps[] = {
        {"tangent to MH3", [&] { d.clickItem(1); }, kPi},
        {"manual value", [&] { d.clickItem(4); }, kPi},
        {"box left", [&] { d.mebRotn = NodeRotationDialog::AngleBoxText(kPi / 4); d.leaveRotation(); }, kPi},
        {"try", [&] { d.clickTry(); }, kPi / 4},
        {"redraw", [&] { d.clickRedraw(); }, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        shown = 0;
        s.act();
        EXPECT_EQ(shown, 1);
        EXPECT_NEAR(d.previewRotation, s.preview, 1e-7);
    }
}

// The preview is cleared first and framed one chamber length round the node
// with a tenth of the frame to spare: BOX is 0.9 long, so 99.1 to 100.9 each
// way about (100,100), 1.8 across and 0.18 more on each side, 98.92 to
// 101.08. Each round chamber is drawn at its own diameter: MH2 made an
// MH1200 (1.2 across) has a circle of radius 0.6, MH4 without a type the
// smallest circle, 0.2. Every name is written from its node's centre, also
// after the lines of MH3 made a BOX.
TEST_F(RotationDialogTest, ThePreviewIsClearedFramedAndDrawsEachChamberToItsSize) {
    g->setText(kNodesSheet, gColNodeType, mh2, "MH1200");
    g->setText(kNodesSheet, gColNodeType, mh3, "BOX");
    const std::int32_t mh4 = addNode("MH4", 100, 70, 12.0, 10.4, "");  // no type
    addPipe(box, mh4);  // enters BX1 from the south
    NodeRotationDialog d;
    d.nodeRow = box;
    d.parentGrid = g;
    ASSERT_TRUE(d.load());
    RecordingCanvas pic;
    d.drawPreview(pic);
    const std::vector<Primitive>& ps = pic.primitives();
    ASSERT_FALSE(ps.empty());
    EXPECT_EQ(ps[0].kind, Primitive::Clear);
    EXPECT_NEAR(pic.ScaleLeft(), 98.92, 1e-9);
    EXPECT_NEAR(pic.ScaleWidth(), 2.16, 1e-9);
    EXPECT_NEAR(pic.ScaleTop(), 101.08, 1e-9);
    EXPECT_NEAR(pic.ScaleHeight(), -2.16, 1e-9);
    const auto at = [](const PointD& p) { return Format(p.x, "0.000") + "," + Format(p.y, "0.000"); };
    std::vector<std::string> circles, names;
    for (const Primitive& p : ps) {
        if (p.kind == Primitive::Ellipse && p.world.size() == 2)
            circles.push_back(at(p.world[0]) + " r" + Format(p.world[1].x, "0.000"));
        if (p.kind == Primitive::Text && !p.world.empty()) names.push_back(p.text + "@" + at(p.world[0]));
    }
    EXPECT_EQ(circles, (std::vector<std::string>{"100.000,130.000 r0.600", "100.000,70.000 r0.200"}));
    EXPECT_EQ(names, (std::vector<std::string>{"MH3@130.000,100.000", "MH2@100.000,130.000", "MH4@100.000,70.000",
                                               "BX1@100.000,100.000"}));
}

// The only node of a network can be turned; a rotation typed that cannot be
// read is shown as 0 when the box is left.
class RotationOneNodeTest : public DialogTest {};
TEST_F(RotationOneNodeTest, TheOnlyNodeLoadsAndAnUnreadableAngleShowsAsNothing) {
    const std::int32_t only = addNode("MH1", 250, 400, 12.0, 10.0);
    NodeRotationDialog d;
    d.nodeRow = only;
    d.parentGrid = g;
    ASSERT_TRUE(d.load());
    ASSERT_EQ(d.lvChoice.size(), 1u);
    EXPECT_EQ(d.lvChoice[0].text, "manual value");
    d.clickItem(0);
    d.mebRotn = "east-ish";
    d.leaveRotation();
    EXPECT_EQ(d.mebRotn, NodeRotationDialog::AngleBoxText(0));
    d.clickTry();
    EXPECT_EQ(d.chosenRotation, 0);
}

// A Nodes sheet without rows has no node to turn: loading refuses.
TEST_F(RotationOneNodeTest, AnEmptyNodesSheetLoadsNothing) {
    ASSERT_EQ(g->dataRowCnt(kNodesSheet), 0);
    NodeRotationDialog d;
    d.nodeRow = 1;
    d.parentGrid = g;
    EXPECT_FALSE(d.load());
    EXPECT_TRUE(d.lvChoice.empty());
}

TEST_F(RotationDialogTest, AManualValueIsTakenByOKAsByTry) {
    g->setText(kNodesSheet, gColNodeRotation, box, "030\xB0" "00'00.0");
    activate(kNodesSheet, gColNodeId, box);
    // Typed and confirmed with OK alone; then tried first; then a chosen pipe
    // (the box is shut) and OK; then "manual value" again with nothing typed:
    // the box shows the node's rotation, and that is what OK writes.
    struct Case {
        std::function<void(NodeRotationDialog&)> act;
        const char* cell;
    };
    const Case cases[] = {
        {[](NodeRotationDialog& d) {
             EXPECT_EQ(d.lvChoice[static_cast<std::size_t>(d.selected)].text, "manual value");
             EXPECT_TRUE(d.mebEnabled);
             d.mebRotn = "045'00'00.0";
             d.clickOK();
         },
         "045\xB0" "00'00.0"},
        {[](NodeRotationDialog& d) {
             d.mebRotn = "050'30'00.0";
             d.clickTry();
             EXPECT_NEAR(d.previewRotation, 50.5 * kPi / 180, 1e-9);  // the preview shows it tried
             d.clickOK();
         },
         "050\xB0" "30'00.0"},
        {[](NodeRotationDialog& d) {
             d.clickItem(0);  // aligned with MH3, due east
             d.mebRotn = "012'00'00.0";  // the box is shut: nothing typed reaches it
             d.clickOK();
         },
         "090\xB0" "00'00.0"},
        {[](NodeRotationDialog& d) {
             d.clickItem(static_cast<int>(d.lvChoice.size()) - 1);
             EXPECT_EQ(d.mebRotn, "090'00'00.0");
             d.clickOK();
         },
         "090\xB0" "00'00.0"},
    };
    for (const Case& c : cases) {
        dialogs.push<NodeRotationDialog>(c.act);
        window->Mnu_Grid_Click(gMnuGridNodeRotation);
        EXPECT_EQ(nodeText(gColNodeRotation, box), c.cell);
    }
    EXPECT_TRUE(gNetworkModified);
}

// A rotation typed into the box under "manual value" and confirmed with OK
// turns the chamber exactly as typed, in each bearing mode. 360 degrees stays
// a full turn; a text that reads as no angle leaves the rotation the node had
// (30 degrees). Radians and grads are written as typed, signs and all; no
// turn at all is an empty cell, as the worksheet writes it.
TEST_F(RotationDialogTest, ATypedRotationIsWrittenAsTyped) {
    activate(kNodesSheet, gColNodeId, box);
    struct Case {
        int mode;
        const char* typed;
        const char* cell;
    };
    const Case cases[] = {
        {0, "045'00'00.0", "045\xB0" "00'00.0"},
        // No turn at all is written as the worksheet writes it: an empty cell.
        {0, "000'00'00.0", ""},
        {0, "0", ""},
        {0, "___'__'__._", ""},  // the empty mask is 0
        {0, "360'00'00.0", "360\xB0" "00'00.0"},
        {0, "359'59'59.8", "359\xB0" "59'59.8"},
        {0, "12'30'__._", "012\xB0" "30'00.0"},
        // A minus sign turns the other way: -30 degrees is 330.
        {0, "-30'00'00.0", "330\xB0" "00'00.0"},
        {0, "north", "030\xB0" "00'00.0"},
        {1, "1.5", "1.5000000"},
        {1, "-0.25", "-0.2500000"},
        {2, "100", "100.00000"},
        {2, "-50", "-50.00000"},
    };
    const int mode = gBearingMode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        gBearingMode = c.mode;
        // 30 degrees in the mode at hand, so that "manual value" opens chosen.
        g->setText(kNodesSheet, gColNodeRotation, box, FormatAngle(kPi / 6, true, false, "00.0"));
        dialogs.push<NodeRotationDialog>([&c](NodeRotationDialog& d) {
            ASSERT_TRUE(d.mebEnabled);
            d.mebRotn = c.typed;
            d.clickOK();
        });
        window->Mnu_Grid_Click(gMnuGridNodeRotation);
        EXPECT_EQ(nodeText(gColNodeRotation, box), c.cell);
    }
    gBearingMode = mode;
}

// Opened and closed with OK, the dialog writes back the rotation the node
// had, whichever choice it stands on: MH3 lies due east of BX1 (aligned 90,
// tangent 180), MH2 due north (aligned 0, tangent 90, found after MH3's).
TEST_F(RotationDialogTest, OkWithoutAChangeKeepsTheRotation) {
    activate(kNodesSheet, gColNodeId, box);
    struct Case {
        const char* cell;
        int selected;
        const char* written;
    };
    const Case cases[] = {
        {"090\xB0" "00'00.0", 0, "090\xB0" "00'00.0"},
        {"180\xB0" "00'00.0", 1, "180\xB0" "00'00.0"},
        {"", 2, ""},
        {"030\xB0" "00'00.0", 4, "030\xB0" "00'00.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        g->setText(kNodesSheet, gColNodeRotation, box, c.cell);
        dialogs.push<NodeRotationDialog>([&c](NodeRotationDialog& d) {
            EXPECT_EQ(d.selected, c.selected);
            d.clickOK();
            EXPECT_EQ(d.res, 1);
        });
        window->Mnu_Grid_Click(gMnuGridNodeRotation);
        EXPECT_EQ(nodeText(gColNodeRotation, box), c.written);
    }
}

// "manual value" clicked after a pipe's choice opens the box; the angle typed
// there is what OK writes. A click beyond the list changes nothing.
TEST_F(RotationDialogTest, ManualValueAfterAPipesChoiceTakesTheTypedAngle) {
    g->setText(kNodesSheet, gColNodeRotation, box, "030\xB0" "00'00.0");
    activate(kNodesSheet, gColNodeId, box);
    dialogs.push<NodeRotationDialog>([](NodeRotationDialog& d) {
        const int last = static_cast<int>(d.lvChoice.size()) - 1;
        d.clickItem(0);  // aligned with MH3, due east
        EXPECT_FALSE(d.mebEnabled);
        d.clickItem(last + 1);
        EXPECT_EQ(d.selected, 0);
        EXPECT_FALSE(d.mebEnabled);
        d.clickItem(last);
        EXPECT_TRUE(d.mebEnabled);
        EXPECT_TRUE(d.btnTestEnabled);
        EXPECT_EQ(d.mebRotn, "030'00'00.0");  // the node's own rotation
        d.mebRotn = "045'00'00.0";
        d.clickOK();
    });
    window->Mnu_Grid_Click(gMnuGridNodeRotation);
    EXPECT_EQ(nodeText(gColNodeRotation, box), "045\xB0" "00'00.0");
}

// The preview: both pipes as lines between their nodes (the pipe into BX1 is
// the first Pipes row), the other ends' names at their positions, and BX1
// (1.2 wide, 0.9 long) turned by its rotation of 90 degrees clockwise: its
// north-west corner (-0.6, +0.45) goes to (+0.45, +0.6), and so on round.
TEST_F(RotationDialogTest, ThePreviewDrawsThePipesAndTheChamberTurned) {
    g->setText(kNodesSheet, gColNodeRotation, box, "090\xB0" "00'00.0");
    NodeRotationDialog d;
    d.nodeRow = box;
    d.parentGrid = g;
    ASSERT_TRUE(d.load());
    RecordingCanvas pic;
    d.drawPreview(pic);
    std::vector<std::array<double, 4>> pipes, edges;
    std::vector<std::pair<std::string, PointD>> names;
    for (const Primitive& p : pic.primitives()) {
        if (p.kind == Primitive::Line && p.world.size() == 2) {
            const std::array<double, 4> l{p.world[0].x, p.world[0].y, p.world[1].x, p.world[1].y};
            (std::hypot(l[2] - l[0], l[3] - l[1]) > 5 ? pipes : edges).push_back(l);
        }
        if (p.kind == Primitive::Text && !p.world.empty()) names.push_back({p.text, p.world[0]});
    }
    const auto near = [](const std::array<double, 4>& a, const std::array<double, 4>& b) {
        for (std::size_t i = 0; i < 4; ++i)
            if (std::fabs(a[i] - b[i]) > 1e-9) return false;
        return true;
    };
    ASSERT_EQ(pipes.size(), 2u);
    // The pipe leaving first (row 2, down at MH3), then the one entering (row 1).
    EXPECT_TRUE(near(pipes[0], {130, 100, 100, 100}));
    EXPECT_TRUE(near(pipes[1], {100, 100, 100, 130}));
    const std::array<std::array<double, 4>, 4> box90{{{100.45, 100.6, 100.45, 99.4},
                                                      {100.45, 99.4, 99.55, 99.4},
                                                      {99.55, 99.4, 99.55, 100.6},
                                                      {99.55, 100.6, 100.45, 100.6}}};
    ASSERT_EQ(edges.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(near(edges[i], box90[i])) << "edge " << i;
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2].first, "BX1");
    EXPECT_DOUBLE_EQ(names[2].second.x, 100);
    EXPECT_DOUBLE_EQ(names[2].second.y, 100);
    EXPECT_EQ(names[0].first, "MH3");
    EXPECT_DOUBLE_EQ(names[0].second.x, 130);
    EXPECT_DOUBLE_EQ(names[0].second.y, 100);
    // Cancel answers 2.
    d.clickCancel();
    EXPECT_EQ(d.res, 2);
}

// From the Pipes sheet a column beside the sheet's own (the row header, or
// beyond the last column) names no node: nothing opens. The first column
// (the down ID) names the down node, MH3 on row 2, a circular chamber; the
// last column lies on the up side and names BX1.
TEST_F(RotationDialogTest, AColumnOutsideThePipesSheetNamesNoNode) {
    for (const std::int32_t col : {0, g->maxCols(kPipesSheet) + 1}) {
        SCOPED_TRACE(col);
        activate(kPipesSheet, col, 2);
        window->Mnu_Grid_Click(gMnuGridNodeRotation);  // no dialog: none is scripted
        EXPECT_TRUE(dialogs.shown().empty());
        EXPECT_TRUE(boxTexts().empty());
    }
    ASSERT_EQ(gColPipeDownId, 1);
    user.pushAnswer(vbOK);
    activate(kPipesSheet, 1, 2);
    window->Mnu_Grid_Click(gMnuGridNodeRotation);
    EXPECT_THAT(boxTexts(), ::testing::ElementsAre("Node is circular - no rotation required."));
    dialogs.push<NodeRotationDialog>([](NodeRotationDialog& d) {
        EXPECT_EQ(d.nodeId, "BX1");
        d.clickCancel();
    });
    activate(kPipesSheet, g->maxCols(kPipesSheet), 2);
    window->Mnu_Grid_Click(gMnuGridNodeRotation);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(RotationDialogTest, AChosenPipeTurnsTheChamberFromThePipesSheet) {
    // The up-node half of the pipe that leaves BX1 names BX1: from its
    // offset and from the up ID itself.
    for (const std::int32_t col : {gColPipeUpOffset, gColPipeUpId}) {
        SCOPED_TRACE(col);
        g->setText(kNodesSheet, gColNodeRotation, box, "");
        dialogs.push<NodeRotationDialog>([](NodeRotationDialog& d) {
            EXPECT_EQ(d.nodeId, "BX1");
            d.clickItem(0);  // aligned with MH3
            d.clickOK();
        });
        activate(kPipesSheet, col, 2);
        window->Mnu_Grid_Click(gMnuGridNodeRotation);
        EXPECT_EQ(nodeText(gColNodeRotation, box), "090\xB0" "00'00.0");
    }
}

TEST_F(RotationDialogTest, CancelWritesNothingAndACircularChamberIsEmptied) {
    dialogs.push<NodeRotationDialog>([](NodeRotationDialog& d) {
        d.clickItem(0);
        d.clickCancel();
    });
    activate(kNodesSheet, gColNodeId, box);
    window->Mnu_Grid_Click(gMnuGridNodeRotation);
    EXPECT_EQ(nodeText(gColNodeRotation, box), "");
    EXPECT_FALSE(gNetworkModified);

    g->setText(kNodesSheet, gColNodeRotation, mh2, "010\xB0" "00'00.0");
    user.pushAnswer(vbOK);
    activate(kNodesSheet, gColNodeId, mh2);
    window->Mnu_Grid_Click(gMnuGridNodeRotation);
    EXPECT_EQ(boxTexts().back(), "Node is circular - no rotation required.");
    EXPECT_EQ(nodeText(gColNodeRotation, mh2), "");
    EXPECT_TRUE(gNetworkModified);
}

// A window whose worksheet edits no editing follows (none installed) still
// writes the rotation chosen, aligned with MH3 due east, and empties the
// rotation of a circular chamber.
TEST_F(RotationDialogTest, WithoutWorksheetEditingTheRotationIsStillWritten) {
    editing.reset();
    ASSERT_EQ(networkEditing(), nullptr);
    dialogs.push<NodeRotationDialog>([](NodeRotationDialog& d) {
        d.clickItem(0);
        d.clickOK();
    });
    activate(kNodesSheet, gColNodeId, box);
    EditNodeRotation(*window);
    EXPECT_EQ(nodeText(gColNodeRotation, box), "090\xB0" "00'00.0");

    g->setText(kNodesSheet, gColNodeRotation, mh2, "010\xB0" "00'00.0");
    user.pushAnswer(vbOK);
    activate(kNodesSheet, gColNodeId, mh2);
    EditNodeRotation(*window);
    EXPECT_EQ(nodeText(gColNodeRotation, mh2), "");
}

TEST_F(RotationDialogTest, TheHiddenShowItemTurnsTheChamberOnlyWhileEnabled) {
    activate(kNodesSheet, gColNodeId, box);
    window->menus.setEnabled(Menu::Show, gMnuShowNodeRotation, false);
    EXPECT_NO_THROW(window->Mnu_Show_Click(gMnuShowNodeRotation));  // no dialog: none is scripted
    EXPECT_TRUE(dialogs.shown().empty());
    dialogs.push<NodeRotationDialog>([](NodeRotationDialog& d) {
        d.clickItem(0);  // aligned with MH3
        d.clickOK();
    });
    window->menus.setEnabled(Menu::Show, gMnuShowNodeRotation, true);
    window->Mnu_Show_Click(gMnuShowNodeRotation);
    EXPECT_EQ(nodeText(gColNodeRotation, box), "090\xB0" "00'00.0");
}

TEST_F(DialogTest, TheHiddenShowItemsRunTheirWorksheetCommands) {
    int rotations = 0, junctions = 0;
    gCommands.editNodeRotation = [&](MainWindowState&) { ++rotations; };
    gCommands.editJunction = [&](MainWindowState&) { ++junctions; };
    struct Case {
        int item;
        bool enabled;
        int rotations, junctions;
    };
    for (const Case& c : {Case{gMnuShowNodeRotation, true, 1, 0}, Case{gMnuShowEditJunction, true, 1, 1},
                          Case{gMnuShowNodeRotation, false, 1, 1}, Case{gMnuShowEditJunction, false, 1, 1}}) {
        window->menus.setEnabled(Menu::Show, c.item, c.enabled);
        window->Mnu_Show_Click(c.item);
        EXPECT_EQ(rotations, c.rotations) << c.item;
        EXPECT_EQ(junctions, c.junctions) << c.item;
    }
}

TEST_F(DialogTest, ATangentAboveAFullTurnComesBackByOneTurn) {
    // A pipe whose other end lies at a bearing of about 5 radians.
    const auto a = addNode("BX1", 1000, 1000, 12, 10, "BOX");
    const auto b = addNode("MH2", 1000 + 1000 * std::sin(5.0), 1000 + 1000 * std::cos(5.0), 12, 10.3);
    addPipe(a, b);
    NodeRotationDialog d;
    d.nodeRow = a;
    d.parentGrid = g;
    ASSERT_TRUE(d.load());
    const double aligned = d.lvChoice[0].rotation;
    EXPECT_NEAR(aligned, 5.0, 1e-5);
    EXPECT_NEAR(d.lvChoice[1].rotation, Val(Format(aligned + kPi / 2, "0.0000000")) - 2 * kPi, 1e-12);
    EXPECT_NEAR(d.lvChoice[1].rotation, 0.287611, 1e-5);
}

// SA, a box east of the BX1-MH2 pipe, drains by a junction pipe onto its
// middle (100, 115). The junction end names no node: its two choices are
// offered under " ? ", no chamber is drawn there, and the preview shows the
// junction pipe as far as its point on the main pipe.
TEST_F(RotationDialogTest, AJunctionAtTheOtherEndIsOfferedUnnamedAndItsPipeDrawnToItsPoint) {
    const auto sa = addNode("SA", 110, 115, 12.5, 10.6, "BOX");
    addJunction("J(MH2,15,BX1)", "SA", 1);
    RecalcSheet(*g, kPipesSheet);
    NodeRotationDialog d;
    d.nodeRow = sa;
    d.parentGrid = g;
    ASSERT_TRUE(d.load());
    std::vector<std::string> texts;
    for (const auto& c : d.lvChoice) texts.push_back(c.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Aligned with  ? ", "Tangent to  ? ", "manual value"}));
    // No bearing is known towards a junction point: its choices stand at
    // north, and square to north (pi/2 to seven decimals).
    EXPECT_EQ(d.lvChoice[0].rotation, 0);
    EXPECT_NEAR(d.lvChoice[1].rotation, 1.5707963, 1e-12);
    EXPECT_EQ(d.otherEndRows, (std::vector<std::int32_t>{0}));
    RecordingCanvas pic;
    d.drawPreview(pic);
    int pipeLines = 0, ellipses = 0;
    std::vector<std::string> names;
    for (const Primitive& p : pic.primitives()) {
        if (p.kind == Primitive::Line && p.world.size() == 2 &&
            std::hypot(p.world[1].x - p.world[0].x, p.world[1].y - p.world[0].y) > 5) {
            ++pipeLines;
            EXPECT_NEAR(std::min(p.world[0].x, p.world[1].x), 100, 1e-3);
            EXPECT_NEAR(std::max(p.world[0].x, p.world[1].x), 110, 1e-3);
            EXPECT_NEAR(p.world[0].y, 115, 1e-3);
            EXPECT_NEAR(p.world[1].y, 115, 1e-3);
        }
        if (p.kind == Primitive::Ellipse) ++ellipses;
        if (p.kind == Primitive::Text) names.push_back(p.text);
    }
    EXPECT_EQ(pipeLines, 1);
    EXPECT_EQ(ellipses, 0);
    EXPECT_EQ(names, (std::vector<std::string>{"SA"}));
}

// A box 600 wide is turned as any other, here from the Pipes sheet holding
// a single pipe: MH2 drains due west into BX6.
TEST_F(DialogTest, ANarrowBoxOnTheOnlyPipeIsTurnedFromThePipesSheet) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1), test::Manhole("BOX600", 0.6, 0.45, 0.1)},
                                 {test::Pipe("P300", 0.3, 0.05)}, {}, {});
    const auto bx = addNode("BX6", 100, 100, 12.0, 10.0, "BOX600");
    const auto mh = addNode("MH2", 130, 100, 12.0, 10.3);
    const auto pipe = addPipe(bx, mh);
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 1);
    dialogs.push<NodeRotationDialog>([](NodeRotationDialog& d) {
        EXPECT_EQ(d.nodeId, "BX6");
        d.clickItem(0);  // aligned with MH2, due east
        d.clickOK();
    });
    activate(kPipesSheet, gColPipeDownId, pipe);
    window->Mnu_Grid_Click(gMnuGridNodeRotation);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(nodeText(gColNodeRotation, bx), "090\xB0" "00'00.0");
}

// ---- swap pipe nodes --------------------------------------------------------------------------

class SwapTest : public DialogTest {
protected:
    std::int32_t mh1 = 0, mh2 = 0, main = 0, junction = 0;
    void SetUp() override {
        DialogTest::SetUp();
        mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
        mh2 = addNode("MH2", 130, 140, 12.3, 10.3);
        addNode("MH4", 142, 76, 12.5, 11.0);
        main = addPipe(mh1, mh2);
        g->setText(kPipesSheet, gColPipeDownOffset, main, "0.250");
        g->setText(kPipesSheet, gColPipeUpOffset, main, "-0.100");
        junction = addJunction("J(MH2,20,MH1)", "MH4", main);
        RecalcSheet(*g, kPipesSheet);
        RecalcSheet(*g, kNodeCompSheet, false);
        RecalcSheet(*g, kPipeCompSheet, false);
        gNetworkModified = false;
    }
    void jnode(double& e, double& n) {
        const auto parts = Split(pipeText(gColPipeJNode, junction), ",");
        ASSERT_EQ(parts.size(), 2u);
        e = Val(parts[0]);
        n = Val(parts[1]);
    }
};

TEST_F(SwapTest, ThePipeTurnsWithItsOffsetsAndItsJunctionStaysWhereItWas) {
    double e0 = 0, n0 = 0, e1 = 0, n1 = 0;
    jnode(e0, n0);
    const std::string levelBefore = pipeText(gColPipeDownInlet, junction);
    activate(kPipesSheet, gColPipeType, main);
    window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
    EXPECT_EQ(pipeText(gColPipeDownId, main), "MH2");
    EXPECT_EQ(pipeText(gColPipeUpId, main), "MH1");
    EXPECT_EQ(pipeText(gColPipeDownOutlet, main), "10.300");
    EXPECT_EQ(pipeText(gColPipeUpOutlet, main), "10.000");
    // The same side of the pipe, seen from the other end.
    EXPECT_EQ(pipeText(gColPipeDownOffset, main), "0.100");
    EXPECT_EQ(pipeText(gColPipeUpOffset, main), "-0.250");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, FindPipeCompRow(*g, guidOf(main))), "MH2~MH1");
    std::string up, down;
    double d = 0;
    ASSERT_TRUE(ParseJunctionId(pipeText(gColPipeDownId, junction), up, d, down));
    EXPECT_EQ(up, "MH1");
    EXPECT_EQ(down, "MH2");
    // The junction pipe's components row is labelled by its new ends.
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, FindPipeCompRow(*g, guidOf(junction))),
              UCase(pipeText(gColPipeDownId, junction)) + "~MH4");
    jnode(e1, n1);
    EXPECT_NEAR(e1, e0, 0.0015);
    EXPECT_NEAR(n1, n0, 0.0015);
    EXPECT_EQ(pipeText(gColPipeDownInlet, junction), levelBefore);
    EXPECT_TRUE(gNetworkModified);
    test::ExpectSheetsAsWholeRecalculation(*g, "swapped");
    // Twice is as before.
    window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
    EXPECT_EQ(pipeText(gColPipeDownId, main), "MH1");
    EXPECT_EQ(pipeText(gColPipeDownOffset, main), "0.250");
    EXPECT_EQ(pipeText(gColPipeUpOffset, main), "-0.100");
}

// Junction pipes on the junction pipe, two levels deep, name it by its down
// ID: the swap gives them its new one. The main pipe between its offset ends
// is sqrt(50^2 + 0.35^2) = 50.0012 long, so the junction 20 from MH1 is
// 30.001 from MH2; the pipes on it keep their own distances and points.
TEST_F(SwapTest, JunctionPipesOnTheJunctionPipeNameItsNewId) {
    addNode("SC", 132, 90, 12.6, 11.2);
    addNode("SD", 150, 95, 12.7, 11.4);
    const std::int32_t sc = addJunction("J(MH4,4,\"J(MH2,20,MH1)\")", "SC", junction);
    const std::int32_t sd = addJunction("J(SC,2,J(MH4,4,\"J(MH2,20,MH1)\"))", "SD", sc);
    // A pipe on another junction pipe of the same name stays as it is.
    addNode("MH5", 60, 60, 12.0, 9.0);
    addNode("MH6", 60, 100, 12.2, 9.5);
    addNode("SE", 70, 80, 12.4, 10.5);
    const std::int32_t other = addPipe(FindNodeRow(*g, "MH5"), FindNodeRow(*g, "MH6"));
    const std::int32_t otherJunction = addJunction("J(MH6,20,MH5)", "SE", other);
    const std::int32_t onOther = addJunction("J(SE,4,\"J(MH6,20,MH5)\")", "SC", otherJunction);
    RecalcSheet(*g, kPipesSheet);
    RebuildPipeCompSheet(*g);
    const std::string scPoint = pipeText(gColPipeJNode, sc), sdPoint = pipeText(gColPipeJNode, sd);
    const std::string scLevel = pipeText(gColPipeDownInlet, sc);
    ASSERT_FALSE(scPoint.empty());
    ASSERT_FALSE(sdPoint.empty());

    activate(kPipesSheet, gColPipeType, main);
    window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
    EXPECT_EQ(pipeText(gColPipeDownId, junction), "J(MH1,30.001,MH2)");
    EXPECT_EQ(pipeText(gColPipeDownId, sc), "J(MH4,4,\"J(MH1,30.001,MH2)\")");
    EXPECT_EQ(pipeText(gColPipeDownId, sd), "J(SC,2,J(MH4,4,\"J(MH1,30.001,MH2)\"))");
    EXPECT_EQ(pipeText(gColPipeDownId, onOther), "J(SE,4,\"J(MH6,20,MH5)\")");
    for (std::int32_t r : {sc, sd})
        EXPECT_EQ(text(kPipeCompSheet, gColPipeCompDownUp, FindPipeCompRow(*g, guidOf(r))),
                  pipeText(gColPipeDownId, r) + "~" + pipeText(gColPipeUpId, r));
    EXPECT_EQ(pipeText(gColPipeJNode, sc), scPoint);
    EXPECT_EQ(pipeText(gColPipeJNode, sd), sdPoint);
    EXPECT_EQ(pipeText(gColPipeDownInlet, sc), scLevel);
    // Without its Connects To, the pipe on the junction pipe is still found
    // by the ends its ID names.
    g->setText(kPipesSheet, gColPipeConnectsTo, sc, "");
    std::string guid;
    EXPECT_EQ(ChooseMainPipe(*g, sc, guid), junction);
}

// The command acts on the Pipes sheet only: with the Nodes sheet active, on
// a row whose number is also the pipe's, nothing is swapped.
TEST_F(SwapTest, AnotherSheetActiveSwapsNothing) {
    activate(kNodesSheet, gColNodeId, main);
    SwapPipeNodes(*window);
    EXPECT_EQ(pipeText(gColPipeDownId, main), "MH1");
    EXPECT_EQ(pipeText(gColPipeUpId, main), "MH2");
    EXPECT_EQ(pipeText(gColPipeDownOutlet, main), "10.000");
    EXPECT_FALSE(gNetworkModified);
}

// The down end names a node the Nodes sheet lacks: its Outlet Level, 9.8,
// goes along to the up end in the number format; the down end takes MH2's.
TEST_F(SwapTest, ADownEndWithoutItsNodeTakesItsOutletLevelAlong) {
    const std::int32_t p = addPipe(mh1, mh2);
    g->setText(kPipesSheet, gColPipeDownId, p, "MH8");
    g->setText(kPipesSheet, gColPipeDownOutlet, p, "9.8");
    activate(kPipesSheet, gColPipeType, p);
    window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
    EXPECT_EQ(pipeText(gColPipeDownId, p), "MH2");
    EXPECT_EQ(pipeText(gColPipeDownOutlet, p), "10.300");
    EXPECT_EQ(pipeText(gColPipeUpId, p), "MH8");
    EXPECT_EQ(pipeText(gColPipeUpOutlet, p), "9.800");
}

TEST_F(SwapTest, AJunctionRowIsLeftAlone) {
    activate(kPipesSheet, gColPipeType, junction);
    const std::string id = pipeText(gColPipeDownId, junction);
    window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
    EXPECT_EQ(pipeText(gColPipeDownId, junction), id);
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(SwapTest, AnInletLevelOfZeroStaysAsTyped) {
    g->setText(kPipesSheet, gColPipeDownInlet, main, "0");
    activate(kPipesSheet, gColPipeType, main);
    window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
    EXPECT_EQ(pipeText(gColPipeDownInlet, main), "0");
}

// The swap writes the levels in the number format and works the pipe out
// again from its new ends: the gradient now runs uphill; the grid is
// addressed where it was and the plan is drawn again.
TEST_F(SwapTest, TheLevelsAreRewrittenAndTheGradientWorkedOutAgain) {
    g->setText(kPipesSheet, gColPipeDownInlet, main, "10.15");
    RecalcRow(*g, kPipesSheet, main);
    // MH2 (10.3) down to the inlet at MH1 (10.15): 0.15 over 50, 1 in 333.
    ASSERT_EQ(pipeText(gColPipeGradient, main), "1:333");
    int redraws = 0;
    gCommands.redrawPlan = [&redraws](MainWindowState&, double, double, double, double) { ++redraws; };
    activate(kPipesSheet, gColPipeType, main);
    g->pointers() = GridPointers{kNodesSheet, gColNodeId, mh2};
    window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
    EXPECT_EQ(pipeText(gColPipeDownId, main), "MH2");
    EXPECT_EQ(pipeText(gColPipeDownInlet, main), "10.150");  // kept at the down end, in the number format
    // Now from MH1 (10.0) up to the inlet at MH2 (10.15): -0.15 over 50.
    EXPECT_EQ(pipeText(gColPipeGradient, main), "1:-333");
    EXPECT_EQ(g->pointers().sheet, kNodesSheet);
    EXPECT_EQ(g->pointers().col, gColNodeId);
    EXPECT_EQ(g->pointers().row, mh2);
    EXPECT_EQ(redraws, 1);
}

// A pipe whose up end names a node that the Nodes sheet does not hold (yet):
// no node gives that end a level, so the swap carries the row's own up
// Outlet Level, 10.5, to the down end, in the number format; the up end
// takes MH1's, 10.000.
TEST_F(SwapTest, AnEndWithoutItsNodeTakesItsOutletLevelAlong) {
    const std::int32_t p = addPipe(mh1, mh2);
    g->setText(kPipesSheet, gColPipeUpId, p, "MH9");
    g->setText(kPipesSheet, gColPipeUpOutlet, p, "10.5");
    activate(kPipesSheet, gColPipeType, p);
    window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
    EXPECT_EQ(pipeText(gColPipeDownId, p), "MH9");
    EXPECT_EQ(pipeText(gColPipeDownOutlet, p), "10.500");
    EXPECT_EQ(pipeText(gColPipeUpId, p), "MH1");
    EXPECT_EQ(pipeText(gColPipeUpOutlet, p), "10.000");
}

// A horizontal offset of 1 at one end is -1 at the other after the swap; an
// offset of 0 stays empty.
TEST_F(SwapTest, AnOffsetOfOneTurnsAndAnOffsetOfZeroStaysEmpty) {
    g->setText(kPipesSheet, gColPipeDownOffset, main, "0");
    g->setText(kPipesSheet, gColPipeUpOffset, main, "1");
    activate(kPipesSheet, gColPipeType, main);
    window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
    EXPECT_EQ(pipeText(gColPipeDownOffset, main), "-1.000");
    EXPECT_EQ(pipeText(gColPipeUpOffset, main), "");
}

// A curved pipe keeps its curve: a radius of 40 puts the centre right of the
// flow from MH2 to MH1, which is left of the flow after the swap, so the
// radius turns to -40. The arc is where it was, and so the junction 20 along
// it stays where it was (the sagitta of a 50 chord on a radius of 40 is
// 40 - sqrt(40^2 - 25^2) = 8.8, so an arc on the wrong side moves it metres).
TEST_F(SwapTest, ACurvedPipeKeepsItsCurveAndItsJunction) {
    g->setText(kPipesSheet, gColPipeRadius, main, "40.000");
    RecalcSheet(*g, kPipesSheet);
    double e0 = 0, n0 = 0, e1 = 0, n1 = 0;
    jnode(e0, n0);
    activate(kPipesSheet, gColPipeType, main);
    window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
    EXPECT_EQ(pipeText(gColPipeDownId, main), "MH2");
    EXPECT_EQ(pipeText(gColPipeRadius, main), "-40.000");
    jnode(e1, n1);
    EXPECT_NEAR(e1, e0, 0.0015);
    EXPECT_NEAR(n1, n0, 0.0015);
    // Twice is as before; a straight pipe stays without a radius.
    window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
    EXPECT_EQ(pipeText(gColPipeRadius, main), "40.000");
    g->setText(kPipesSheet, gColPipeRadius, main, "");
    window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
    EXPECT_EQ(pipeText(gColPipeRadius, main), "");
}

// A pipe with a junction on it whose length cannot be worked out (a radius
// of 10 cannot span its 50 m chord; an end node not on the Nodes sheet) is
// not swapped: the junction's 20 m from MH1 could not be turned into a
// distance from MH2, and would be lost. The user is told; nothing changes.
TEST_F(SwapTest, APipeWhoseLengthCannotBeWorkedOutKeepsItsJunctions) {
    const struct {
        const char* what;
        int col;
        const char* text;
    } cases[] = {{"radius too small", gColPipeRadius, "10.000"}, {"up node not on the sheet", gColPipeUpId, "MH9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g->setText(kPipesSheet, c.col, main, c.text);
        const std::string upId = pipeText(gColPipeUpId, main);
        const std::size_t boxes = user.boxes().size();
        activate(kPipesSheet, gColPipeType, main);
        user.pushAnswer(vbOK);
        window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
        ASSERT_EQ(user.boxes().size(), boxes + 1);
        EXPECT_EQ(user.boxes().back().icon, MsgIcon::Exclamation);
        EXPECT_NE(user.boxes().back().text.find("have not been swapped"), std::string::npos);
        EXPECT_EQ(pipeText(gColPipeDownId, main), "MH1");
        EXPECT_EQ(pipeText(gColPipeUpId, main), upId);
        EXPECT_EQ(pipeText(gColPipeDownOffset, main), "0.250");
        EXPECT_EQ(pipeText(gColPipeDownId, junction), "J(MH2,20,MH1)");
        EXPECT_FALSE(gNetworkModified);
    }
}

// The only pipe of a network turns as well.
TEST_F(DialogTest, TheOnlyPipeOfANetworkIsSwapped) {
    const auto a = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto b = addNode("MH2", 130, 140, 12.3, 10.3);
    const auto pipe = addPipe(a, b);
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 1);
    activate(kPipesSheet, gColPipeType, pipe);
    window->Mnu_Grid_Click(gMnuGridSwapPipeNodes);
    EXPECT_EQ(pipeText(gColPipeDownId, pipe), "MH2");
    EXPECT_EQ(pipeText(gColPipeUpId, pipe), "MH1");
}

// ---- find and replace ---------------------------------------------------------------------------

class FindReplaceTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1)},
                                     {test::Pipe("PVC150", 0.15), test::Pipe("PVC225", 0.225)}, {}, {});
        const auto a = addNode("MH1", 100, 100, 12.0, 10.0);
        const auto b = addNode("MH2", 100, 130, 12.0, 10.3);
        const auto c = addNode("MH3", 130, 130, 12.0, 10.6);
        addPipe(a, b, "PVC150");
        addPipe(b, c, "PVC150");
        addPipe(a, c, "PVC225");
        // GUIDs of our own: a new one could hold "150" and so be found too.
        for (std::int32_t r = 1; r <= 3; ++r)
            g->setText(kPipesSheet, gColPipeGuid, r, "{5D0C3F0E-1A2B-4C3D-8E9F-0A1B2C3D4E0" + std::to_string(r) + "}");
        RecalcSheet(*g, kPipeCompSheet, false);
        gNetworkModified = false;
        activate(kPipesSheet, 1, 1);
        window->Mnu_Grid_Click(gMnuGridFindReplace);
    }
    FindReplaceDialog& dlg() { return *state().findReplace; }
    // Replace All as a user asks for it: the text sought, Replace to show
    // the replace box, the replacement, Replace All and OK on its message.
    void replaceAll(const std::string& find, const std::string& put) {
        FindReplaceDialog& d = dlg();
        d.setFindText(find);
        d.clickReplace();
        d.ReplaceBox = put;
        user.pushAnswer(vbOK);
        d.clickReplaceAll();
    }
    FindReplaceDriver& driver() { return *state().findReplaceDriver; }
};

TEST_F(FindReplaceTest, OpensAfreshWithFindDisabled) {
    FindReplaceDialog& d = dlg();
    EXPECT_EQ(d.caption, "Find & Replace");
    EXPECT_FALSE(d.okEnabled);
    EXPECT_FALSE(d.replaceVisible);
    EXPECT_EQ(d.replaceCaption, "Replace...");
    EXPECT_TRUE(d.visible());
    d.setFindText("150");
    EXPECT_TRUE(d.okEnabled);
    d.setFindText("");
    EXPECT_FALSE(d.okEnabled);
    // Coming back to the dialog with text left in the box: Find and Replace
    // are enabled again.
    d.FindBox = "150";
    d.activate();
    EXPECT_TRUE(d.okEnabled);
    EXPECT_TRUE(d.replaceButtonEnabled);
    d.FindBox.clear();
    d.okEnabled = d.replaceButtonEnabled = false;
    // The first Replace click only shows the replace controls.
    d.clickReplace();
    EXPECT_TRUE(d.replaceVisible);
    EXPECT_TRUE(d.replaceAllVisible);
    EXPECT_EQ(d.replaceCaption, "Replace");
    EXPECT_EQ(pipeText(gColPipeType, 1), "PVC150");
    // A second opening starts the same way.
    window->Mnu_Grid_Click(gMnuGridFindReplace);
    EXPECT_FALSE(dlg().replaceVisible);
    EXPECT_TRUE(dlg().FindBox.empty());
}

TEST_F(FindReplaceTest, ReplaceAllOf150By225) {
    FindReplaceDialog& d = dlg();
    replaceAll("150", "225");
    EXPECT_EQ(boxTexts().back(), "Replace All completed.");
    EXPECT_EQ(pipeText(gColPipeType, 1), "PVC225");
    EXPECT_EQ(pipeText(gColPipeType, 2), "PVC225");
    EXPECT_EQ(pipeText(gColPipeType, 3), "PVC225");
    // Through the hub: the pipes' up nodes take the new diameter, and the
    // network is modified.
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompType, FindPipeCompRow(*g, guidOf(1))), "PVC225");
    EXPECT_TRUE(d.visible());  // all columns: the dialog stays
}

TEST_F(FindReplaceTest, ReplaceAllTellsTheWorksheetViewOfTheCellsChangedOnce) {
    // A listener standing for the worksheet view: the changes it hears of.
    std::vector<GridChange> heard;
    const int listener = g->addListener([&heard](const GridChange& c) { heard.push_back(c); });
    replaceAll("150", "225");
    g->removeListener(listener);
    ASSERT_EQ(pipeText(gColPipeType, 1), "PVC225");
    ASSERT_EQ(pipeText(gColPipeType, 2), "PVC225");
    // The texts of the Pipes sheet: one change, heard when the last edit was
    // recalculated, whose block holds both Type cells replaced (rows 1, 2).
    std::vector<CellRange> texts;
    for (const GridChange& c : heard)
        if (c.sheet == kPipesSheet && (c.what & GridChange::Text)) texts.push_back(c.range.normalised());
    ASSERT_EQ(texts.size(), 1u);
    const CellRange& r = texts.front();
    EXPECT_TRUE(r.allRows() || (r.row <= 1 && r.row2 >= 2));
    EXPECT_TRUE(r.allCols() || (r.col <= gColPipeType && r.col2 >= gColPipeType));
}

TEST_F(FindReplaceTest, ReplaceAllOverEveryColumnReachesTheLastColumnOfTheSheet) {
    // A note in the sheet's last column of the middle pipe, beside the types.
    const std::int32_t last = g->maxCols(kPipesSheet);
    ASSERT_GT(last, gColPipeType);
    g->setText(kPipesSheet, last, 2, "NOTE150");
    replaceAll("150", "225");
    // The last column (read-only) is searched too: its match is found and
    // left as it stood.
    EXPECT_EQ(boxTexts().back(), "Replace All completed.\r\n1 cell that cannot be edited was left as it stood.");
    EXPECT_EQ(pipeText(last, 2), "NOTE150");
    EXPECT_EQ(pipeText(gColPipeType, 1), "PVC225");
    EXPECT_EQ(pipeText(gColPipeType, 2), "PVC225");
    // The last match found is the active cell.
    EXPECT_EQ(g->activeRow(), 2);
    EXPECT_EQ(g->activeCol(), last);
}

TEST_F(FindReplaceTest, ReplaceAllOfAWholeCellLeavesCellsOfOtherLengthsAndTexts) {
    // Cells of the same length as the text sought but another text, and
    // cells holding it inside a longer text, are no whole-cell match.
    const std::int32_t last = g->maxCols(kPipesSheet);
    g->setText(kPipesSheet, last, 1, "PVC151");
    g->setText(kPipesSheet, last, 2, "PVC1500");
    g->setText(kPipesSheet, last, 3, "pvc150");
    FindReplaceDialog& d = dlg();
    d.MatchWholeWord = true;
    replaceAll("PVC150", "PVC225");
    // Of the three, only the one in other letters is found (the last column
    // is read-only: found and left).
    EXPECT_EQ(boxTexts().back(), "Replace All completed.\r\n1 cell that cannot be edited was left as it stood.");
    EXPECT_EQ(pipeText(last, 1), "PVC151");
    EXPECT_EQ(pipeText(last, 2), "PVC1500");
    EXPECT_EQ(pipeText(last, 3), "pvc150");
    EXPECT_EQ(pipeText(gColPipeType, 1), "PVC225");
    EXPECT_EQ(pipeText(gColPipeType, 2), "PVC225");
}

TEST_F(FindReplaceTest, ReplaceAllInTheCurrentColumnReplacesTheTextAndCloses) {
    FindReplaceDialog& d = dlg();
    activate(kPipesSheet, gColPipeType, 1);
    d.ThisCol = true;
    // The column is searched to the sheet's last row, past the rows of data.
    const std::int32_t lastRow = g->maxRows(kPipesSheet);
    ASSERT_GT(lastRow, 3);
    g->setText(kPipesSheet, gColPipeType, lastRow, "PVC150");
    replaceAll("150", "225");
    EXPECT_EQ(pipeText(gColPipeType, 1), "PVC225");  // not the whole cell
    EXPECT_EQ(pipeText(gColPipeType, 2), "PVC225");
    EXPECT_EQ(pipeText(gColPipeType, lastRow), "PVC225");
    EXPECT_FALSE(d.visible());
}

// Find in the current column: from the row after the last match to the
// sheet's last row, then from row 1 up to the row before it; the column
// stays the active one. Types: CLAY100, PVC150, PVC225 in rows 1 to 3.
TEST_F(FindReplaceTest, FindInTheCurrentColumnGoesOnBelowTheLastMatchAndWraps) {
    g->setText(kPipesSheet, gColPipeType, 1, "CLAY100");
    activate(kPipesSheet, gColPipeType, 1);
    window->Mnu_Grid_Click(gMnuGridFindReplace);
    FindReplaceDialog& d = dlg();
    d.ThisCol = true;
    const struct {
        const char* find;
        std::int32_t row;
    } steps[] = {{"225", 3}, {"PVC", 2}, {"PVC", 3}, {"150", 2}, {"clay", 1}, {"PVC", 2}, {"225", 3}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.find) + " to row " + std::to_string(step.row));
        d.setFindText(step.find);
        d.clickFind();
        EXPECT_EQ(g->activeRow(), step.row);
        EXPECT_EQ(g->activeCol(), gColPipeType);
        EXPECT_TRUE(d.visible());
    }
}

// The row of the last match is not searched again: a column whose only
// match is the row found last has no further match, and the dialog closes.
// Rows are numbered from 1 to the sheet's last row, which is searched in
// the wrap too when the search begins past it.
TEST_F(FindReplaceTest, FindInTheCurrentColumnDoesNotFindTheLastMatchAgain) {
    activate(kPipesSheet, gColPipeType, 1);
    FindReplaceDialog& d = dlg();
    d.ThisCol = true;
    d.setFindText("225");  // only row 3 holds PVC225
    d.clickFind();
    EXPECT_EQ(g->activeRow(), 3);
    user.pushAnswer(vbOK);
    d.clickFind();
    EXPECT_EQ(boxTexts().back(), "Unable to find a match");
    EXPECT_FALSE(d.visible());
    EXPECT_EQ(g->activeRow(), 3);
}

TEST_F(FindReplaceTest, FindInTheCurrentColumnReachesTheLastRowFromPastIt) {
    // The grid's row pointer stands past the sheet's last row when the
    // dialog opens: the wrap from row 1 still reaches the last row.
    const std::int32_t lastRow = g->maxRows(kPipesSheet);
    g->setText(kPipesSheet, gColPipeType, lastRow, "CLAY300");
    activate(kPipesSheet, gColPipeType, 1);
    dlg().clickCancel();  // the fixture's dialog puts its pointers back first
    g->pointers().row = lastRow + 5;
    window->Mnu_Grid_Click(gMnuGridFindReplace);
    FindReplaceDialog& d = dlg();
    d.ThisCol = true;
    d.setFindText("clay");
    d.clickFind();
    EXPECT_EQ(g->activeRow(), lastRow);
    EXPECT_EQ(g->activeCol(), gColPipeType);
    EXPECT_TRUE(d.visible());
}

// The sheet's very last row, below the row the search starts after, is
// reached by the first run down the column, not only after the wrap.
TEST_F(FindReplaceTest, FindInTheCurrentColumnReachesTheLastRowOfTheSheetGoingDown) {
    const std::int32_t lastRow = g->maxRows(kPipesSheet);
    ASSERT_GT(lastRow, 3);
    g->setText(kPipesSheet, gColPipeType, lastRow, "CLAY300");
    activate(kPipesSheet, gColPipeType, 1);
    dlg().clickCancel();
    g->pointers().row = 2;
    window->Mnu_Grid_Click(gMnuGridFindReplace);
    FindReplaceDialog& d = dlg();
    d.ThisCol = true;
    d.setFindText("clay");
    d.clickFind();
    EXPECT_EQ(g->activeRow(), lastRow);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_TRUE(d.visible());
}

// Replace All putting capitals for small letters: the cells that already
// read in capitals match, are left as they are, and are no cells that could
// not be edited; the message says only that it is done.
TEST_F(FindReplaceTest, ReplaceAllLeavesAMatchTheReplacementDoesNotChangeAndSaysNothingOfIt) {
    g->setText(kPipesSheet, gColPipeType, 2, "pvc150");
    replaceAll("pvc", "PVC");
    EXPECT_EQ(boxTexts().back(), "Replace All completed.");
    EXPECT_EQ(pipeText(gColPipeType, 1), "PVC150");
    EXPECT_EQ(pipeText(gColPipeType, 2), "PVC150");
    EXPECT_EQ(pipeText(gColPipeType, 3), "PVC225");
}

// Replace, after the first click has shown the replace box: the match the
// active cell holds is replaced through the hub, and the next match is
// found. A click while the active cell holds no match only moves on.
TEST_F(FindReplaceTest, ReplaceChangesTheActiveMatchThenFindsTheNext) {
    FindReplaceDialog& d = dlg();
    d.setFindText("150");
    d.clickFind();
    ASSERT_EQ(g->activeRow(), 1);
    ASSERT_EQ(g->activeCol(), gColPipeType);
    d.clickReplace();  // shows the replace controls only
    EXPECT_EQ(pipeText(gColPipeType, 1), "PVC150");
    d.ReplaceBox = "225";
    d.clickReplace();
    EXPECT_EQ(pipeText(gColPipeType, 1), "PVC225");
    EXPECT_EQ(pipeText(gColPipeType, 2), "PVC150");
    EXPECT_EQ(g->activeRow(), 2);
    EXPECT_EQ(g->activeCol(), gColPipeType);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompType, FindPipeCompRow(*g, guidOf(1))), "PVC225");
    // The user moves to the Down ID of row 1, which holds no match: the
    // click replaces nothing and goes on to row 2's type.
    activate(kPipesSheet, gColPipeDownId, 1);
    const std::string downId = pipeText(gColPipeDownId, 1);
    d.clickReplace();
    EXPECT_EQ(pipeText(gColPipeDownId, 1), downId);
    EXPECT_EQ(pipeText(gColPipeType, 2), "PVC150");
    EXPECT_EQ(g->activeRow(), 2);
    EXPECT_EQ(g->activeCol(), gColPipeType);
    // The last match replaced, none is left.
    user.pushAnswer(vbOK);
    d.clickReplace();
    EXPECT_EQ(pipeText(gColPipeType, 2), "PVC225");
    EXPECT_EQ(boxTexts().back(), "Unable to find a match.");
    EXPECT_TRUE(d.visible());
}

TEST_F(FindReplaceTest, ReplacementsAreCheckedLikeTypedValues) {
    FindReplaceDialog& d = dlg();
    d.MatchWholeWord = true;
    replaceAll("PVC150", "clay300");
    EXPECT_EQ(pipeText(gColPipeType, 1), "clay300");
    EXPECT_TRUE(orange(kPipesSheet, gColPipeType, 1));
    EXPECT_EQ(pipeText(gColPipeType, 3), "PVC225");
}

TEST_F(FindReplaceTest, FindMovesToTheNextMatchAndWrapsOnce) {
    FindReplaceDialog& d = dlg();
    d.setFindText("pvc");
    d.clickFind();
    EXPECT_EQ(g->activeRow(), 1);
    EXPECT_EQ(g->activeCol(), gColPipeType);
    d.clickFind();
    EXPECT_EQ(g->activeRow(), 2);
    d.clickFind();
    d.clickFind();  // wraps to row 1
    EXPECT_EQ(g->activeRow(), 1);
    // Every column is searched, the sheet's last one too.
    const std::int32_t last = g->maxCols(kPipesSheet);
    g->setText(kPipesSheet, last, 2, "NOTE");
    d.setFindText("note");
    d.clickFind();
    EXPECT_EQ(g->activeRow(), 2);
    EXPECT_EQ(g->activeCol(), last);
    // The cell just after the active one is the first searched: two notes
    // side by side in row 3, the active cell just left of them.
    g->setText(kPipesSheet, last - 1, 3, "NOTE A");
    g->setText(kPipesSheet, last, 3, "NOTE B");
    activate(kPipesSheet, last - 2, 3);
    d.clickFind();
    EXPECT_EQ(g->activeRow(), 3);
    EXPECT_EQ(g->activeCol(), last - 1);
    d.clickFind();
    EXPECT_EQ(g->activeRow(), 3);
    EXPECT_EQ(g->activeCol(), last);
    // The row after the active one is searched from its first column: from
    // the end of row 2, the down node of row 3 is found in column 1.
    ASSERT_EQ(gColPipeDownId, 1);
    activate(kPipesSheet, last, 2);
    d.setFindText(pipeText(gColPipeDownId, 3));
    d.clickFind();
    EXPECT_EQ(g->activeRow(), 3);
    EXPECT_EQ(g->activeCol(), gColPipeDownId);
    d.setFindText("nothing like it");
    user.pushAnswer(vbOK);
    d.clickFind();
    EXPECT_EQ(boxTexts().back(), "Unable to find a match.");
    EXPECT_TRUE(d.visible());
    d.ThisCol = true;
    user.pushAnswer(vbOK);
    d.clickFind();
    EXPECT_EQ(boxTexts().back(), "Unable to find a match");
    EXPECT_FALSE(d.visible());
}

TEST_F(FindReplaceTest, TheReplacementFollowsTheSearchsCaseAndWholeWordRules) {
    FindReplaceDialog& d = dlg();
    FindReplaceDriver& f = driver();
    d.FindBox = " pvc ";  // searched without its blanks
    d.ReplaceBox = "UPVC";
    EXPECT_TRUE(f.matches("PVC150"));
    EXPECT_EQ(f.replaced("PVC150 pvc"), "UPVC150 UPVC");
    d.MatchCase = true;
    EXPECT_FALSE(f.matches("PVC150"));
    EXPECT_EQ(f.replaced("PVC150 pvc"), "PVC150 UPVC");
    d.MatchCase = false;
    d.MatchWholeWord = true;
    d.FindBox = "150";
    EXPECT_FALSE(f.matches("PVC150"));
    EXPECT_TRUE(f.matches("150"));
    // A whole cell is replaced whole; a cell that is not the text is left.
    EXPECT_EQ(f.replaced("150"), "UPVC");
    EXPECT_EQ(f.replaced("PVC150"), "PVC150");
}

TEST_F(FindReplaceTest, EachRuleOfTheSearchOnATableOfCells) {
    FindReplaceDialog& d = dlg();
    FindReplaceDriver& f = driver();
    struct Case {
        const char* find;
        bool matchCase, wholeCell;
        const char* cell;
        bool found;
    };
    const Case cases[] = {
        {" pvc ", false, false, "PVC150", true},   {"pvc", true, false, "PVC150", false},
        {"PVC", true, false, "PVC150", true},      {"PVC150", true, true, "PVC150", true},
        {"PVC150", true, true, "pvc150", false},   {"PVC150", true, true, "PVC1500", false},
        {"PVC150", true, true, "PVC15", false},    {"pvc150", false, true, "PVC150", true},
        {"pvc150", false, true, "PVC1500", false}, {"150", false, true, "PVC150", false},
        {"c1", false, false, "PVC150", true},      {"c2", false, false, "PVC150", false},
        // A search of blanks alone finds nothing, under every rule.
        {"   ", false, false, "PVC150", false},    {"   ", true, false, "PVC150", false},
        {"   ", false, true, "", false},           {"   ", true, true, "", false},
        {"   ", false, false, "   ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.find + "' in '" + c.cell + "'");
        d.FindBox = c.find;
        d.MatchCase = c.matchCase;
        d.MatchWholeWord = c.wholeCell;
        EXPECT_EQ(f.matches(c.cell), c.found);
    }
    // Replace All with blanks alone changes no cell.
    d.MatchCase = d.MatchWholeWord = false;
    d.FindBox = "  ";
    d.clickReplace();
    d.ReplaceBox = "PVC225";
    const std::vector<std::string> before = {pipeText(gColPipeType, 1), pipeText(gColPipeDownId, 1)};
    user.pushAnswer(vbOK);
    d.clickReplaceAll();
    EXPECT_EQ(pipeText(gColPipeType, 1), before[0]);
    EXPECT_EQ(pipeText(gColPipeDownId, 1), before[1]);
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(FindReplaceTest, CancelPutsThePointersBack) {
    dlg().clickCancel();
    g->pointers().row = 3;
    g->pointers().col = 2;
    window->Mnu_Grid_Click(gMnuGridFindReplace);
    dlg().setFindText("PVC");
    dlg().clickFind();
    dlg().clickCancel();
    EXPECT_EQ(g->pointers().row, 3);
    EXPECT_EQ(g->pointers().col, 2);
    EXPECT_TRUE(driver().finished());
}

TEST_F(FindReplaceTest, OpeningAgainPutsThePointersOfTheFirstOpeningBack) {
    dlg().clickCancel();
    g->pointers().row = 3;
    g->pointers().col = 2;
    window->Mnu_Grid_Click(gMnuGridFindReplace);
    dlg().setFindText("PVC");
    dlg().clickFind();  // the found cell is the one the pointers name now
    ASSERT_EQ(g->pointers().row, 1);
    // Chosen again while the dialog is open: the first use ends as Cancel
    // would end it, and the new one starts from the pointers of before.
    window->Mnu_Grid_Click(gMnuGridFindReplace);
    EXPECT_EQ(g->pointers().row, 3);
    EXPECT_EQ(g->pointers().col, 2);
    dlg().setFindText("PVC");
    dlg().clickFind();
    dlg().clickCancel();
    EXPECT_EQ(g->pointers().row, 3);
    EXPECT_EQ(g->pointers().col, 2);
}

TEST_F(FindReplaceTest, ReadOnlyCellsAreFoundButLeft) {
    LockPipeCalcColumns(*g);
    replaceAll("1:", "2:");
    EXPECT_THAT(boxTexts().back(), ::testing::StartsWith("Replace All completed.\r\n3 cells"));
    EXPECT_THAT(pipeText(gColPipeGradient, 1), ::testing::StartsWith("1:"));
    EXPECT_FALSE(gNetworkModified);
}

// Replace All over cells that junction pipes hang on: a junction from MH4 on
// MH1 <- MH3, 10 m up from MH1, soffit to soffit, and one from MH5 on that
// junction pipe (standing first on the sheet). The edits are recalculated
// one by one as they are made and once more when the last is made; the
// Pipes and Pipe Components sheets end as a whole recalculation leaves them.
struct JunctionReplaceCase {
    const char* name;
    int sheet;
    const char* find;
    const char* put;
};

class FindReplaceJunctionTest : public FindReplaceTest, public ::testing::WithParamInterface<JunctionReplaceCase> {
protected:
    std::int32_t j1 = 0, j2 = 0;
    void SetUp() override {
        FindReplaceTest::SetUp();
        ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1)},
                                     {test::Pipe("PVC150", 0.15), test::Pipe("PVC225", 0.225), test::Pipe("PVC300", 0.3)},
                                     {}, {});
        addNode("MH4", 120, 105, 12.0, 10.6);
        addNode("MH5", 126, 100, 12.0, 10.8);
        j2 = addJunction("J(MH4,3.000,J(MH3,10.000,MH1))", "MH5", 3);
        j1 = addJunction("J(MH3,10.000,MH1)", "MH4", 3);
        g->setText(kPipesSheet, gColPipeConnectsTo, j2, guidOf(j1));
        for (std::int32_t r : {j1, j2}) {
            g->setText(kPipesSheet, gColPipeType, r, "PVC150");
            g->setText(kPipesSheet, gColPipeJunctionSio, r, "S");
        }
        g->setText(kPipesSheet, gColPipeDownOffset, 3, "0.100");
        RecalcAllSheets(*g);
        gNetworkModified = false;
    }
    std::vector<std::string> cells(int sheet) const {
        std::vector<std::string> out;
        for (std::int32_t r = 1; r <= g->dataRowCnt(sheet); ++r)
            for (std::int32_t c = 1; c <= g->dataColCnt(sheet); ++c) out.push_back(text(sheet, c, r));
        return out;
    }
};

TEST_P(FindReplaceJunctionTest, JunctionPipesEndAsAWholeRecalculationLeavesThem) {
    const JunctionReplaceCase& c = GetParam();
    // 0.6 m of fall over the 42.426 m from MH1, at 10 m: 10.141; the
    // junction's soffit at the main pipe's (0.225 - 0.150 higher).
    ASSERT_EQ(pipeText(gColPipeDownInlet, j1), "10.216");
    const auto nested = [&] {
        return pipeText(gColPipeDownId, j2) + " " + pipeText(gColPipeDownInlet, j2) + " " + pipeText(gColPipeJNode, j2);
    };
    const std::string before = nested();
    activate(c.sheet, 1, 1);
    window->Mnu_Grid_Click(gMnuGridFindReplace);
    replaceAll(c.find, c.put);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_NE(nested(), before);
    const auto pipes = cells(kPipesSheet), comps = cells(kPipeCompSheet);
    RecalcAllSheets(*g);
    EXPECT_EQ(pipes, cells(kPipesSheet));
    EXPECT_EQ(comps, cells(kPipeCompSheet));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindReplaceJunctionTest,
    ::testing::Values(JunctionReplaceCase{"JunctionTypes", kPipesSheet, "PVC150", "PVC225"},
                      JunctionReplaceCase{"MainType", kPipesSheet, "PVC225", "PVC300"},
                      JunctionReplaceCase{"MainOffset", kPipesSheet, "0.100", "0.400"},
                      JunctionReplaceCase{"NodeInvert", kNodesSheet, "10.600", "10.700"},
                      JunctionReplaceCase{"NodeEasting", kNodesSheet, "130.000", "131.000"},
                      JunctionReplaceCase{"NodeId", kNodesSheet, "MH3", "MH9"}),
    [](const ::testing::TestParamInfo<JunctionReplaceCase>& i) { return std::string(i.param.name); });

// ---- component columns -------------------------------------------------------------------------

TEST_F(DialogTest, ARingSizeIsAddedInItsPlace) {
    const auto rings = gColsNodeCompChamberRings;
    activate(kNodeCompSheet, rings.front(), 1);
    user.pushText("0.3");
    window->Mnu_Grid_Click(gMnuGridAddColumn);
    ASSERT_EQ(gColsNodeCompChamberRings.size(), rings.size() + 1);
    EXPECT_EQ(text(kNodeCompSheet, gColsNodeCompChamberRings[2], grid::kHeaderRow2), "0.300");
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(g->activeSheet(), kNodeCompSheet);

    user.pushText("0.25");
    user.pushAnswer(vbOK);
    window->Mnu_Grid_Click(gMnuGridAddColumn);
    EXPECT_EQ(boxTexts().back(), "Failed column add.  Reason: Duplicate column header provided.");
    user.pushText("abc");
    user.pushAnswer(vbOK);
    window->Mnu_Grid_Click(gMnuGridAddColumn);
    EXPECT_EQ(boxTexts().back(), "Failed column add - value is not numeric.");
    EXPECT_EQ(gColsNodeCompChamberRings.size(), rings.size() + 1);
    // A ring size keeps its title: Rename asks nothing and changes nothing
    // there, whatever leads to the command.
    const std::size_t asked = user.boxes().size();
    const std::string title = text(kNodeCompSheet, gColsNodeCompChamberRings[2], grid::kHeaderRow2);
    activate(kNodeCompSheet, gColsNodeCompChamberRings[2], 1);
    user.pushText("Half rings");
    EditComponentsColumn(*window, gMnuGridRenameColumn);
    EXPECT_EQ(text(kNodeCompSheet, gColsNodeCompChamberRings[2], grid::kHeaderRow2), title);
    EXPECT_EQ(user.boxes().size(), asked);
}

TEST_F(DialogTest, OthersColumnsAreAddedRenamedAndDeleted) {
    const auto others = gColsNodeCompOthers;
    activate(kNodeCompSheet, others.back(), 1);
    user.pushText("Step irons");
    window->Mnu_Grid_Click(gMnuGridAddColumn);
    ASSERT_EQ(gColsNodeCompOthers.size(), others.size() + 1);
    const std::int32_t added = gColsNodeCompOthers.back();
    EXPECT_EQ(text(kNodeCompSheet, added, grid::kHeaderRow2), "Step irons");
    activate(kNodeCompSheet, added, 1);
    user.pushText("Ladder rungs and landing bars");
    gNetworkModified = false;
    window->Mnu_Grid_Click(gMnuGridRenameColumn);
    EXPECT_EQ(text(kNodeCompSheet, added, grid::kHeaderRow2), "Ladder rungs and landing bars");
    EXPECT_TRUE(gNetworkModified);
    // The column is as wide as its widest text, the new title.
    EXPECT_EQ(g->colWidth(kNodeCompSheet, added), g->maxTextColWidth(kNodeCompSheet, added));
    user.pushText("Ladder");
    window->Mnu_Grid_Click(gMnuGridRenameColumn);
    EXPECT_EQ(text(kNodeCompSheet, added, grid::kHeaderRow2), "Ladder");
    // An empty answer changes nothing.
    user.pushText("");
    window->Mnu_Grid_Click(gMnuGridRenameColumn);
    EXPECT_EQ(text(kNodeCompSheet, added, grid::kHeaderRow2), "Ladder");
    // The first Others column is renamed as any other.
    activate(kNodeCompSheet, others.front(), 1);
    user.pushText("Brick courses");
    window->Mnu_Grid_Click(gMnuGridRenameColumn);
    EXPECT_EQ(text(kNodeCompSheet, others.front(), grid::kHeaderRow2), "Brick courses");
    activate(kNodeCompSheet, added, 1);
    user.pushAnswer(vbCancel);
    window->Mnu_Grid_Click(gMnuGridDeleteColumn);
    EXPECT_EQ(gColsNodeCompOthers.size(), others.size() + 1);
    user.pushAnswer(vbOK);
    gNetworkModified = false;
    window->Mnu_Grid_Click(gMnuGridDeleteColumn);
    EXPECT_EQ(gColsNodeCompOthers.size(), others.size());
    EXPECT_TRUE(gNetworkModified);
}

TEST_F(DialogTest, TheLastColumnOfAGroupStays) {
    activate(kNodeCompSheet, gColsNodeCompCustom.front(), 1);
    ASSERT_EQ(gColsNodeCompCustom.size(), 1u);
    user.pushAnswer(vbOK);
    window->Mnu_Grid_Click(gMnuGridDeleteColumn);
    EXPECT_EQ(boxTexts().back(), "Cannot delete this column - a minimum of 1 column is required in this section.");
    EXPECT_EQ(gColsNodeCompCustom.size(), 1u);
    // Columns of no group: nothing at all.
    activate(kNodeCompSheet, gColNodeCompMakeUp, 1);
    window->Mnu_Grid_Click(gMnuGridAddColumn);
    EXPECT_TRUE(user.boxes().size() == 1);
}

TEST_F(DialogTest, TheColumnEditorAddsAQuantityColumnAndKeepsTheData) {
    const auto a = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto b = addNode("MH2", 100, 130, 12.0, 10.3);
    addPipe(a, b);
    RecalcSheet(*g, kPipeCompSheet, false);
    const std::int32_t stub = gColsPipeCompItems.front();
    g->setText(kPipeCompSheet, stub, 1, "1.250");
    const std::string othersTitle = text(kPipeCompSheet, gColsPipeCompOthers.front(), grid::kHeaderRow2);
    g->setText(kPipeCompSheet, gColsPipeCompOthers.front(), 1, "note");
    const std::size_t items = gColsPipeCompItems.size(), others = gColsPipeCompOthers.size();
    const std::int32_t columns = g->maxCols(kPipeCompSheet);
    const std::vector<int> codes = gPipeCompItemCodes;
    ASSERT_EQ(codes.size(), items);

    // The Stub column drawn wider than the rest: the editor shows it so.
    g->setColWidth(kPipeCompSheet, stub, 1777);
    dialogs.push<ColumnEditorDialog>([this, stub](ColumnEditorDialog& d) {
        d.activate();
        EXPECT_TRUE(d.delEnabled);
        EXPECT_EQ(d.selectedCol(), d.lowCol);
        // Only the item columns show, each as wide as on the sheet, its
        // cells of the sheet's kinds (the Type column read-only).
        for (std::int32_t c = 1; c <= d.fpEdit.maxCols(1); ++c) {
            EXPECT_EQ(d.fpEdit.colHidden(1, c), c < d.lowCol || c > d.highCol) << "column " << c;
            EXPECT_EQ(d.fpEdit.colWidth(1, c), g->colWidth(kPipeCompSheet, c)) << "column " << c;
            EXPECT_EQ(d.fpEdit.cellType(1, c, 1), g->cellType(kPipeCompSheet, c, 1)) << "column " << c;
        }
        EXPECT_EQ(d.fpEdit.colWidth(1, stub), 1777);
        EXPECT_EQ(d.fpEdit.cellType(1, gColPipeCompType, 1), CellType::Static);
        EXPECT_NE(d.fpEdit.cellType(1, stub, 1), CellType::Static);
        d.clickAdd();  // the title dialog comes next in the script
        d.clickOK();
    });
    dialogs.push<AddColumnDialog>([](AddColumnDialog& add) {
        add.activate();
        add.clickOK();  // nothing chosen yet: stays
        EXPECT_TRUE(add.visible());
        add.clickOpt(AddColumnDialog::kQuantities);
        EXPECT_EQ(add.Label2, "Please enter the length of pipe to use as the header:");
        add.Text1 = "2.5";
        add.clickOK();
    });
    activate(kPipeCompSheet, gColsPipeCompItems[2], 1);
    window->Mnu_Grid_Click(gMnuGridAddColumn);
    ASSERT_EQ(gColsPipeCompItems.size(), items + 1);
    // One column more, the item; the Others columns as they were.
    EXPECT_EQ(g->maxCols(kPipeCompSheet), columns + 1);
    EXPECT_EQ(gColsPipeCompOthers.size(), others);
    EXPECT_EQ(text(kPipeCompSheet, gColsPipeCompItems.back(), grid::kHeaderRow2), "2.5");
    EXPECT_EQ(gPipeCompItemCodes.back(), 0);
    // The columns there before keep their kinds (lengths 3, quantities 0).
    EXPECT_EQ(std::vector<int>(gPipeCompItemCodes.begin(), gPipeCompItemCodes.end() - 1), codes);
    EXPECT_EQ(text(kPipeCompSheet, gColsPipeCompItems.front(), 1), "1.250");
    EXPECT_EQ(text(kPipeCompSheet, gColsPipeCompItems.back(), 1), "");
    EXPECT_EQ(text(kPipeCompSheet, gColsPipeCompOthers.front(), grid::kHeaderRow2), othersTitle);
    EXPECT_EQ(text(kPipeCompSheet, gColsPipeCompOthers.front(), 1), "note");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompGuidRef, 1), guidOf(1));
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(g->activeSheet(), kPipeCompSheet);
    EXPECT_EQ(g->pointers().sheet, kPipeCompSheet);
}

// Add Column over an Others column of Pipe Components: a column of that
// title at the sheet's end, one Others column more.
TEST_F(DialogTest, APipeComponentsOthersColumnIsAddedAtTheEnd) {
    const auto others = gColsPipeCompOthers;
    const std::int32_t cols = g->maxCols(kPipeCompSheet);
    activate(kPipeCompSheet, others.front(), 1);
    user.pushText("Joint sealant");
    window->Mnu_Grid_Click(gMnuGridAddColumn);
    ASSERT_EQ(gColsPipeCompOthers.size(), others.size() + 1);
    EXPECT_EQ(g->maxCols(kPipeCompSheet), cols + 1);
    EXPECT_EQ(gColsPipeCompOthers.back(), cols + 1);
    EXPECT_EQ(text(kPipeCompSheet, cols + 1, grid::kHeaderRow2), "Joint sealant");
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(g->activeSheet(), kPipeCompSheet);
}

// Deleting a ring column works the chamber's make-up out again: two 0.150
// rings take 0.300 off the make-up, and with their column gone the make-up
// is that of the chamber without them.
TEST_F(DialogTest, DeletingARingColumnWorksTheMakeUpOutAgain) {
    const auto a = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto b = addNode("MH2", 100, 130, 12.0, 10.3);
    addPipe(a, b);
    RecalcSheet(*g, kNodeCompSheet, false);
    const std::int32_t comp = FindNodeCompRow(*g, "MH1");
    ASSERT_GT(comp, 0);
    const std::string bare = text(kNodeCompSheet, gColNodeCompMakeUp, comp);
    const std::int32_t ring = gColsNodeCompChamberRings.front();
    ASSERT_EQ(text(kNodeCompSheet, ring, grid::kHeaderRow2), "0.150");
    g->setText(kNodeCompSheet, ring, comp, "2");
    RecalcRow(*g, kNodeCompSheet, comp);
    ASSERT_NEAR(Val(text(kNodeCompSheet, gColNodeCompMakeUp, comp)), Val(bare) - 0.300, 1e-9);
    activate(kNodeCompSheet, ring, comp);
    user.pushAnswer(vbOK);
    window->Mnu_Grid_Click(gMnuGridDeleteColumn);
    EXPECT_NE(text(kNodeCompSheet, gColsNodeCompChamberRings.front(), grid::kHeaderRow2), "0.150");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, comp), bare);
}

// An item column deleted in the column editor leaves the sheet with that
// column fewer: the other items, Make Up and the Others columns as they were.
TEST_F(DialogTest, TheColumnEditorDeletesOneItemColumnAndNoMore) {
    const std::vector<std::int32_t> items = gColsPipeCompItems;
    ASSERT_GE(items.size(), 2u);
    const std::int32_t cols = g->maxCols(kPipeCompSheet);
    std::vector<std::string> kept;
    for (std::size_t k = 1; k < items.size(); ++k) kept.push_back(text(kPipeCompSheet, items[k], grid::kHeaderRow2));
    std::vector<std::string> others;
    for (std::int32_t c : gColsPipeCompOthers) others.push_back(text(kPipeCompSheet, c, grid::kHeaderRow2));
    dialogs.push<ColumnEditorDialog>([](ColumnEditorDialog& d) {
        d.activate();
        ASSERT_EQ(d.selectedCol(), d.lowCol);
        d.clickDelete();
        d.clickOK();
    });
    user.pushAnswer(vbYes);
    activate(kPipeCompSheet, items.front(), 1);
    window->Mnu_Grid_Click(gMnuGridDeleteColumn);
    EXPECT_EQ(g->maxCols(kPipeCompSheet), cols - 1);
    ASSERT_EQ(gColsPipeCompItems.size(), items.size() - 1);
    for (std::size_t k = 0; k < kept.size(); ++k)
        EXPECT_EQ(text(kPipeCompSheet, gColsPipeCompItems[k], grid::kHeaderRow2), kept[k]);
    ASSERT_EQ(gColsPipeCompOthers.size(), others.size());
    for (std::size_t k = 0; k < others.size(); ++k)
        EXPECT_EQ(text(kPipeCompSheet, gColsPipeCompOthers[k], grid::kHeaderRow2), others[k]);
}

TEST_F(DialogTest, CancellingTheColumnEditorLeavesTheSheet) {
    const auto items = gColsPipeCompItems;
    dialogs.push<ColumnEditorDialog>([](ColumnEditorDialog& d) {
        d.activate();
        d.clickCancel();
    });
    activate(kPipeCompSheet, gColsPipeCompItems[0], 1);
    window->Mnu_Grid_Click(gMnuGridDeleteColumn);
    EXPECT_EQ(gColsPipeCompItems, items);
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(DialogTest, TheSheetComesBackFromTheColumnEditorAsItWasNotRecalculated) {
    const auto a = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto b = addNode("MH2", 100, 130, 12.0, 10.3);
    addPipe(a, b);
    RecalcSheet(*g, kPipeCompSheet, false);
    // A value a recalculation would write again from the Pipes sheet.
    g->setText(kPipeCompSheet, gColPipeCompType, 1, "KEPT");
    dialogs.push<ColumnEditorDialog>([](ColumnEditorDialog& d) {
        d.activate();
        d.clickLeft();  // the first item column cannot go further left
        d.clickOK();
    });
    activate(kPipeCompSheet, gColsPipeCompItems[0], 1);
    window->Mnu_Grid_Click(gMnuGridAddColumn);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompType, 1), "KEPT");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompGuidRef, 1), guidOf(1));
    EXPECT_TRUE(gNetworkModified);
}

// A run-time error while the column editor is shown: Retry shows it again,
// Ignore goes on past it (nothing changes, the sheet is made current), Abort
// ends the command there.
TEST_F(DialogTest, AnErrorInTheColumnCommandIsRetriedPassedOverOrEndsIt) {
    struct Case {
        int answer;
        std::size_t editorShown;
        int sheetPointer;
    };
    for (const Case c : {Case{vbRetry, 2, kPipeCompSheet}, Case{vbIgnore, 1, kPipeCompSheet}, Case{vbAbort, 1, 1}}) {
        SCOPED_TRACE(c.answer);
        user.clearEvents();
        const std::size_t shownBefore = dialogs.shown().size();
        const auto items = gColsPipeCompItems;
        dialogs.push<ColumnEditorDialog>([](ColumnEditorDialog& d) {
            d.clickCancel();
            throw RuntimeError(482, "Printer error");
        });
        if (c.answer == vbRetry)
            dialogs.push<ColumnEditorDialog>([](ColumnEditorDialog& d) {
                d.activate();
                d.clickCancel();
            });
        user.pushAnswer(c.answer);
        activate(kPipeCompSheet, gColsPipeCompItems[0], 1);
        g->pointers().sheet = 1;
        window->Mnu_Grid_Click(gMnuGridDeleteColumn);
        EXPECT_EQ(dialogs.shown().size() - shownBefore, c.editorShown);
        ASSERT_EQ(user.boxes().size(), 1u);
        EXPECT_EQ(user.boxes()[0].title, "Error in grid column selected");
        EXPECT_EQ(g->pointers().sheet, c.sheetPointer);
        EXPECT_EQ(gColsPipeCompItems, items);
        EXPECT_TRUE(g->reDraw());
        EXPECT_EQ(user.pending(), 0u);
    }
}

TEST_F(DialogTest, TheColumnEditorsCommands) {
    ColumnEditorDialog d;
    d.load();
    d.fpEdit.setMaxCols(1, 6);
    d.fpEdit.setMaxRows(1, 2);
    const char* titles[] = {"Down~Up", "Stub", "2.5", "Rocker", "Make Up", "..."};
    for (int c = 1; c <= 6; ++c) d.fpEdit.setText(1, c, grid::kHeaderRow1, titles[c - 1]);
    d.fpEdit.setDecimals(1, CellRange::block(2, 1, 2, 2), 3);
    d.fpEdit.setDecimals(1, CellRange::block(3, 1, 3, 2), 0);
    d.fpEdit.setDecimals(1, CellRange::block(4, 1, 4, 2), 3);
    d.fpEdit.setText(1, 3, 1, "4");
    d.lowCol = 2;
    d.highCol = 4;
    d.activate();
    d.clickLeft();  // at the first item: nothing
    EXPECT_EQ(d.fpEdit.text(1, 2, grid::kHeaderRow1), "Stub");
    d.clickHeader(3);
    d.clickRight();
    EXPECT_EQ(d.fpEdit.text(1, 4, grid::kHeaderRow1), "2.5");
    EXPECT_EQ(d.fpEdit.text(1, 4, 1), "4");
    EXPECT_EQ(d.selectedCol(), 4);
    d.clickRight();  // at the last item: nothing
    EXPECT_EQ(d.selectedCol(), 4);
    // "<" takes it back one place, with its data, and keeps it selected.
    d.clickLeft();
    EXPECT_EQ(d.fpEdit.text(1, 3, grid::kHeaderRow1), "2.5");
    EXPECT_EQ(d.fpEdit.text(1, 3, 1), "4");
    EXPECT_EQ(d.fpEdit.text(1, 4, grid::kHeaderRow1), "Rocker");
    EXPECT_EQ(d.selectedCol(), 3);
    d.clickRight();
    ASSERT_EQ(d.selectedCol(), 4);
    // Renaming a quantity column to a text is refused.
    dialogs.push<AddColumnDialog>([](AddColumnDialog& add) {
        add.activate();
        EXPECT_EQ(add.opt, AddColumnDialog::kQuantities);
        EXPECT_EQ(add.Text1, "2.5");
        add.clickOpt(AddColumnDialog::kLengths);
        add.Text1 = "Bend";
        add.clickOK();
    });
    user.pushAnswer(vbOK);
    d.clickRename();
    EXPECT_EQ(d.fpEdit.text(1, 4, grid::kHeaderRow1), "2.5");
    EXPECT_EQ(boxTexts().back(),
              "Based on the name pattern, it was determined the column data would not match, so no changes were "
              "made.");
    // Deleting down to one item disables Delete.
    user.pushAnswer(vbYes);
    d.clickDelete();
    user.pushAnswer(vbYes);
    d.clickDelete();
    EXPECT_EQ(d.highCol, 2);
    EXPECT_FALSE(d.delEnabled);
}

// The title dialog: OK waits for a kind and a title; a quantity column needs
// a number for its title.
TEST_F(DialogTest, TheTitleDialogWantsAKindAndForQuantitiesANumber) {
    AddColumnDialog add;
    add.load();
    add.activate();
    EXPECT_EQ(add.opt, -1);
    EXPECT_FALSE(add.text1Visible);
    add.clickOK();  // no kind, no title: nothing
    EXPECT_FALSE(gDialogOK);
    EXPECT_TRUE(user.boxes().empty());
    add.clickOpt(AddColumnDialog::kQuantities);
    EXPECT_EQ(add.Label2, "Please enter the length of pipe to use as the header:");
    EXPECT_TRUE(add.text1Visible);
    add.Text1 = "Stub";
    user.pushAnswer(vbOK);
    add.clickOK();
    EXPECT_FALSE(gDialogOK);
    EXPECT_TRUE(add.focusText1);
    EXPECT_EQ(boxTexts().back(), "You selected numeric for this field.  You must enter a numeric-only header (example: 2.5)");
    EXPECT_EQ(user.boxes().back().icon, MsgIcon::Exclamation);
    EXPECT_EQ(user.boxes().back().buttons, MsgButtons::OK);
    add.Text1 = "2.5";
    add.clickOK();
    EXPECT_TRUE(gDialogOK);
    add.clickOpt(AddColumnDialog::kLengths);
    EXPECT_EQ(add.Label2, "Please enter what you want the header to read as:");
}

// Renames keep the kind of title and the column's decimals; Delete answered
// No changes nothing; Add puts the new column after the last item, whatever
// column is selected.
TEST_F(DialogTest, TheColumnEditorsRenamesDeleteAndAdd) {
    ColumnEditorDialog d;
    d.load();
    d.fpEdit.setMaxCols(1, 5);
    d.fpEdit.setMaxRows(1, 2);
    const char* titles[] = {"Down~Up", "Stub", "2.5", "Make Up", "..."};
    for (int c = 1; c <= 5; ++c) d.fpEdit.setText(1, c, grid::kHeaderRow1, titles[c - 1]);
    d.fpEdit.setDecimals(1, CellRange::block(2, 1, 2, 2), 3);
    d.fpEdit.setDecimals(1, CellRange::block(3, 1, 3, 2), 0);
    d.lowCol = 2;
    d.highCol = 3;
    d.activate();
    // Coming back to the editor keeps the column selected, the last as well.
    d.clickHeader(3);
    d.activate();
    EXPECT_EQ(d.selectedCol(), 3);
    d.clickHeader(2);
    d.activate();
    EXPECT_EQ(d.selectedCol(), 2);
    struct Rename {
        std::int32_t col;
        const char* to;
        int chooseKind;  // the kind clicked in the title dialog
        const char* title;  // afterwards
    } renames[] = {
        {3, "3.0", AddColumnDialog::kLengths, "3.0"},      // number to number, whatever the kind clicked
        {3, "Bend", AddColumnDialog::kLengths, "3.0"},     // number to text: refused
        {2, "2.5", AddColumnDialog::kQuantities, "Stub"},  // text to number: refused
        {2, "Rocker", AddColumnDialog::kLengths, "Rocker"},
    };
    for (const Rename& r : renames) {
        SCOPED_TRACE(r.to);
        d.clickHeader(r.col);
        dialogs.push<AddColumnDialog>([&](AddColumnDialog& add) {
            add.activate();
            add.clickOpt(r.chooseKind);
            add.Text1 = r.to;
            add.clickOK();
        });
        const bool refused = r.title != std::string(r.to);
        if (refused) user.pushAnswer(vbOK);
        const std::size_t boxes = user.boxes().size();
        d.clickRename();
        EXPECT_EQ(d.fpEdit.text(1, r.col, grid::kHeaderRow1), r.title);
        EXPECT_EQ(user.boxes().size(), boxes + (refused ? 1 : 0));
    }
    EXPECT_EQ(d.fpEdit.decimals(1, 3, 1), 0);
    EXPECT_EQ(d.fpEdit.decimals(1, 2, 1), 3);
    // Delete answered No.
    d.clickHeader(2);
    user.pushAnswer(vbNo);
    d.clickDelete();
    EXPECT_EQ(boxTexts().back(), "Do you wish to delete column 'Rocker' (and all data contained within it)?");
    EXPECT_EQ(d.highCol, 3);
    EXPECT_EQ(d.fpEdit.text(1, 2, grid::kHeaderRow1), "Rocker");
    // Add with the first item selected: the new quantity column comes last.
    dialogs.push<AddColumnDialog>([](AddColumnDialog& add) {
        add.clickOpt(AddColumnDialog::kQuantities);
        add.Text1 = "1.5";
        add.clickOK();
    });
    d.clickAdd();
    EXPECT_EQ(d.highCol, 4);
    EXPECT_EQ(d.fpEdit.text(1, 4, grid::kHeaderRow1), "1.5");
    EXPECT_EQ(d.fpEdit.text(1, 5, grid::kHeaderRow1), "Make Up");
    EXPECT_EQ(d.fpEdit.decimals(1, 4, 1), 0);
    EXPECT_TRUE(d.delEnabled);
}

TEST_F(DialogTest, ATitleWithACommaOrASemicolonIsRefused) {
    AddColumnDialog add;
    add.load();
    add.clickOpt(AddColumnDialog::kLengths);
    add.Text1 = "Bend, 45";
    user.pushAnswer(vbOK);
    add.clickOK();
    EXPECT_FALSE(gDialogOK);
    EXPECT_EQ(boxTexts().back(), kTitleSeparatorRefusal);
    add.Text1 = "Stub";
    add.clickOK();
    EXPECT_TRUE(gDialogOK);

    activate(kPipeCompSheet, gColsPipeCompOthers.front(), 1);
    user.pushText("a;b");
    user.pushAnswer(vbOK);
    const auto others = gColsPipeCompOthers;
    window->Mnu_Grid_Click(gMnuGridAddColumn);
    EXPECT_EQ(gColsPipeCompOthers, others);
}

}  // namespace
}  // namespace fluvanta
