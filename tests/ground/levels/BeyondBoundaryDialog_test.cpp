#include "ground/levels/BeyondBoundaryDialog.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "ground/GroundTestModels.h"
#include "ground/features/PointStyles.h"
#include "ground/levels/SlopeEntry.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::ground {
namespace {

using test::GridModel;
using test::TestPlane;

SlopeEntryRequest gAsked;
bool gEntryOk = true;
std::string gTyped = "20";

SlopeEntryResult TypedEntry(const SlopeEntryRequest& r) {
    gAsked = r;
    SlopeEntry e(r);
    e.entryChanged(gTyped);
    return gEntryOk ? e.ok() : e.cancel();
}

// A 100 m square model (10 m grid) at (400000, 300000), and a point 10 m
// east of its east edge, at the level of the plane there.
class BeyondDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        model = GridModel(10, 10, 10, 400000, 300000, TestPlane);
        q.model = ViewOf(model);
        q.px = 400110;
        q.py = 300050;
        q.x2 = 400090;
        q.y2 = 300040;
        q.x3 = 400090;
        q.y3 = 300060;
        q.ownLevel = 46;
        q.extendTriLevel = 47.8;
        q.nearFound = true;
        q.nearLevel = 48.5;
        before = SetSlopeEntryAsker(&TypedEntry);
        gEntryOk = true;
        gTyped = "20";
    }
    void TearDown() override { SetSlopeEntryAsker(before); }

    ModelRecord model;
    BeyondBoundaryQuestion q;
    SlopeEntryAsker before = nullptr;
    ScriptedUi ui;
    UiOverride guard{ui};
};

TEST_F(BeyondDialogTest, KeysActAsTheirButtons) {
    struct Case {
        char key;
        int choice;
        bool asksEntry, asksConfirmation;
    };
    const Case cases[] = {{'i', 0, false, false}, {'T', 1, false, false}, {'s', 2, true, false},
                          {'n', 3, false, false}, {'m', 4, true, false},  {'l', 4, true, false},
                          {'c', 5, false, true}};
    for (const Case& c : cases) {
        BeyondBoundaryDialog d(q);
        gAsked = {};
        gAsked.px = -1;
        if (c.asksConfirmation) ui.pushAnswer(vbYes);
        EXPECT_TRUE(d.key(c.key)) << c.key;
        EXPECT_TRUE(d.done()) << c.key;
        EXPECT_EQ(d.answer().choice, c.choice) << c.key;
        EXPECT_EQ(gAsked.px == q.px, c.asksEntry) << c.key;
        EXPECT_EQ(ui.pending(), 0u) << c.key;
    }
    // Other keys do nothing.
    BeyondBoundaryDialog d(q);
    EXPECT_FALSE(d.key('x'));
    EXPECT_FALSE(d.done());
}

TEST_F(BeyondDialogTest, CancelRunAsksAndNoKeepsTheDialogOpen) {
    BeyondBoundaryDialog d(q);
    ui.pushAnswer(vbNo);
    EXPECT_FALSE(d.choose(kExtendCancelRun));
    EXPECT_FALSE(d.done());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, kCancelRunQuestion);
    // Closing the window is Cancel Run, with the same question.
    ui.pushAnswer(vbYes);
    EXPECT_TRUE(d.closeRequested());
    EXPECT_EQ(d.answer().choice, kExtendCancelRun);
}

TEST_F(BeyondDialogTest, SlopeAndManualEntries) {
    // Extend Slope from the nearest model point (the edge point at 400100,
    // level 48.0 on the plane): 10 m at 1 in 20 gives 48.5.
    BeyondBoundaryDialog d(q);
    ASSERT_TRUE(d.choose(kExtendSlope));
    EXPECT_TRUE(gAsked.slopeMode);
    EXPECT_DOUBLE_EQ(gAsked.nx, 400100);
    EXPECT_DOUBLE_EQ(gAsked.nz, TestPlane(400100, 300050));
    EXPECT_DOUBLE_EQ(d.answer().slope, 20);
    EXPECT_NEAR(d.answer().enteredLevel, TestPlane(400100, 300050) + 0.5, 1e-12);
    // Manual: the level typed.
    BeyondBoundaryDialog m(q);
    gTyped = "44.125";
    ASSERT_TRUE(m.choose(kExtendManual));
    EXPECT_FALSE(gAsked.slopeMode);
    EXPECT_DOUBLE_EQ(m.answer().enteredLevel, 44.125);
    EXPECT_EQ(m.answer().slope, 0);
    // Cancelling the entry leaves the dialog open, nothing chosen.
    BeyondBoundaryDialog c(q);
    gEntryOk = false;
    EXPECT_FALSE(c.choose(kExtendSlope));
    EXPECT_FALSE(c.done());
    EXPECT_EQ(c.answer().choice, BeyondBoundaryAnswer{}.choice);
}

TEST_F(BeyondDialogTest, CandidatesAndPointer) {
    BeyondBoundaryDialog d(q);
    EXPECT_EQ(d.candidateText(1), "47.800");
    EXPECT_EQ(d.candidateText(3), "48.500");
    EXPECT_TRUE(BeyondBoundaryDialog::candidateVisible(1));
    EXPECT_FALSE(BeyondBoundaryDialog::candidateVisible(2));
    q.nearFound = false;
    EXPECT_EQ(BeyondBoundaryDialog(q).candidateText(3), "-999");
    const auto on = d.pointerText(400025, 300035);
    EXPECT_EQ(on.x, "400025.000");
    EXPECT_EQ(on.z, "49.850");
    EXPECT_EQ(d.pointerText(400200, 300035).z, "n/a");
}

TEST_F(BeyondDialogTest, ViewsToolsAndNearestPoint) {
    BeyondBoundaryDialog d(q);
    RecordingCanvas snap, sec;
    // The first view: the triangle's box (400090..400110 by 300040..300060)
    // widened by the point's distance from its middle (10, 0).
    d.drawFirstView(snap, sec);
    EXPECT_LT(snap.ScaleLeft(), 400080.01);
    EXPECT_GT(snap.ScaleLeft() + snap.ScaleWidth(), 400119.99);
    EXPECT_LT(snap.ScaleWidth(), 60);
    // The section runs from the edge point to the point: 10 m wide and
    // more, the edge level and the point's level both in view.
    EXPECT_GT(sec.ScaleWidth(), 10);
    EXPECT_LT(sec.ScaleWidth(), 11);
    const double edge = TestPlane(400100, 300050);
    EXPECT_GT(sec.ScaleTop(), edge);
    EXPECT_LT(sec.ScaleTop() + sec.ScaleHeight(), q.ownLevel);

    // A window zoom whose corners nearly meet shows the whole model.
    d.setTool(BeyondBoundaryDialog::Tool::Window);
    EXPECT_EQ(d.mouseDown(snap, 400050, 300050), 0);
    d.mouseUp(snap, sec, 400050, 300050);
    d.mouseMove(snap, sec, 400050.0001, 300050, false);
    EXPECT_EQ(d.mouseDown(snap, 400050.0001, 300050), 5 * 11 + 6);  // second click: nearest point
    d.mouseUp(snap, sec, 400050.0001, 300050);
    EXPECT_EQ(d.tool(), BeyondBoundaryDialog::Tool::None);
    EXPECT_GT(snap.ScaleWidth(), 100);
    // A real window zoom.
    d.setTool(BeyondBoundaryDialog::Tool::Window);
    d.mouseDown(snap, 400020, 300020);
    d.mouseUp(snap, sec, 400020, 300020);
    d.mouseUp(snap, sec, 400040, 300030);
    EXPECT_NEAR(snap.ScaleLeft() + snap.ScaleWidth() / 2, 400030, 1e-6);
    EXPECT_LT(snap.ScaleWidth(), 25);

    // Real-time zoom acts on every third move: moving up (north) narrows
    // the view, moving down widens it.
    d.setTool(BeyondBoundaryDialog::Tool::Realtime);
    d.mouseDown(snap, 400030, 300025);
    const double w0 = snap.ScaleWidth();
    d.mouseMove(snap, sec, 400030, 300026, true);
    const double w1 = snap.ScaleWidth();
    EXPECT_NEAR(w1 / w0, 0.9, 0.03);
    d.mouseMove(snap, sec, 400030, 300024, true);
    d.mouseMove(snap, sec, 400030, 300023, true);
    EXPECT_EQ(snap.ScaleWidth(), w1);
    d.mouseMove(snap, sec, 400030, 300022, true);
    EXPECT_NEAR(snap.ScaleWidth() / w1, 1.1, 0.03);

    // Pan: the view follows the pointer.
    d.setTool(BeyondBoundaryDialog::Tool::Pan);
    const double left = snap.ScaleLeft();
    d.mouseDown(snap, 400030, 300025);
    d.mouseMove(snap, sec, 400027, 300025, true);
    EXPECT_NEAR(snap.ScaleLeft(), left + 3, 0.05 * std::fabs(snap.ScaleWidth()));

    // The whole model; without a tool a click finds the nearest point.
    d.setTool(BeyondBoundaryDialog::Tool::None);
    d.drawWholeModel(snap, sec);
    EXPECT_EQ(d.mouseDown(snap, 400001, 300002), 1);
    EXPECT_EQ(d.mouseDown(snap, 400099, 300101), 121);
}

// The snapshot of the whole model: each edge of the model once, in grey,
// whatever colour the plan last drew a model in, and the triangle being
// levelled (the point and its two other corners) in dark blue.
TEST_F(BeyondDialogTest, TheSnapshotShowsTheModelGreyAndTheTriangleDarkBlue) {
    const std::int32_t planColour = gModelColour;
    gModelColour = 0x0000FF;  // the plan last drew a red model
    BeyondBoundaryDialog d(q);
    RecordingCanvas snap, sec;
    d.drawWholeModel(snap, sec);
    gModelColour = planColour;
    int grey = 0, red = 0;
    std::vector<std::array<double, 4>> blue;
    for (const Primitive& p : snap.primitives()) {
        if (p.kind != Primitive::Line || p.world.size() != 2) continue;
        if (p.pen.colour == 0x808080) ++grey;
        if (p.pen.colour == 0x0000FF) ++red;
        if (p.pen.colour == 0x800000) blue.push_back({p.world[0].x, p.world[0].y, p.world[1].x, p.world[1].y});
    }
    // Ten rows of 10 m squares, each cut by one diagonal: 11 lines of 10
    // edges each way and 100 diagonals.
    EXPECT_EQ(grey, 11 * 10 + 11 * 10 + 100);
    EXPECT_EQ(red, 0);
    const std::vector<std::array<double, 4>> outline{{400110, 300050, 400090, 300040},
                                                     {400090, 300040, 400090, 300060},
                                                     {400090, 300060, 400110, 300050}};
    EXPECT_EQ(blue, outline);
}

// A model without triangles: no section, no level under the pointer.
TEST_F(BeyondDialogTest, ModelWithoutTriangles) {
    ModelRecord empty;
    q.model = ViewOf(empty);
    BeyondBoundaryDialog d(q);
    RecordingCanvas snap, sec;
    d.drawFirstView(snap, sec);
    EXPECT_FALSE(d.drawSection(sec));
    EXPECT_EQ(d.pointerText(1, 2).z, "n/a");
    EXPECT_EQ(d.mouseDown(snap, 1, 2), 0);
}

}  // namespace
}  // namespace fluvanta::ground
