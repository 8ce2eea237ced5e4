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
    EXPECT_EQ(d.mouseDown(snap, 400030, 300025), 0);  // a press of a view tool picks no point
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
    EXPECT_EQ(d.mouseDown(snap, 400030, 300025), 0);
    const double middleY = snap.ScaleTop() + snap.ScaleHeight() / 2;
    d.mouseMove(snap, sec, 400027, 300025, true);
    EXPECT_NEAR(snap.ScaleLeft(), left + 3, 0.05 * std::fabs(snap.ScaleWidth()));
    // Across only: the view keeps its height where it was.
    EXPECT_NEAR(snap.ScaleTop() + snap.ScaleHeight() / 2, middleY, 0.05 * std::fabs(snap.ScaleHeight()));
    // Like the zoom, on every third move: the next two leave the view.
    const double panned = snap.ScaleLeft();
    d.mouseMove(snap, sec, 400026, 300025, true);
    d.mouseMove(snap, sec, 400025, 300025, true);
    EXPECT_EQ(snap.ScaleLeft(), panned);
    d.mouseMove(snap, sec, 400024, 300025, true);
    EXPECT_GT(snap.ScaleLeft(), panned);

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

// The point asked about is marked after its triangle is outlined: the
// marker is drawn about (400110, 300050), not in the back colour.
TEST_F(BeyondDialogTest, TheSnapshotMarksThePointAskedAbout) {
    BeyondBoundaryDialog d(q);
    RecordingCanvas snap, sec;
    d.drawFirstView(snap, sec);
    const auto& prims = snap.primitives();
    std::size_t lastOutline = prims.size();
    for (std::size_t i = 0; i < prims.size(); ++i)
        if (prims[i].kind == Primitive::Line && prims[i].pen.colour == 0x800000) lastOutline = i;
    ASSERT_LT(lastOutline, prims.size());
    bool marked = false;
    for (std::size_t i = lastOutline + 1; i < prims.size(); ++i) {
        const Primitive& p = prims[i];
        if (p.world.empty() || p.pen.colour == 0xFFFFFF) continue;
        double x = 0, y = 0;
        for (const PointD& w : p.world) {
            x += w.x / static_cast<double>(p.world.size());
            y += w.y / static_cast<double>(p.world.size());
        }
        marked = marked || (std::fabs(x - 400110) < 1 && std::fabs(y - 300050) < 1);
    }
    EXPECT_TRUE(marked);
}

// The views worked by hand. The first: the triangle's box, 400090..400110
// by 300040..300060, widened by the point's 10 m east of its middle to
// 400080..400120, with a margin of 1 per cent each side (0.4 m across,
// 0.2 m up), on a square picture. The whole model: 400000..400100 each way
// with 1 m margins. The section: 10 m from the edge point (400100, 300050),
// level 48.5 on the plane, to the point at 46; widened by a twentieth of a
// twentieth more: 10.525 by 2 x 2.63125, its top 2.63125 over 48.5.
TEST_F(BeyondDialogTest, ViewsAndTheSectionWorkedByHand) {
    BeyondBoundaryDialog d(q);
    RecordingCanvas snap, sec;
    d.drawFirstView(snap, sec);
    EXPECT_NEAR(snap.ScaleLeft(), 400079.6, 1e-6);
    EXPECT_NEAR(snap.ScaleWidth(), 40.8, 1e-6);
    EXPECT_NEAR(snap.ScaleTop() + snap.ScaleHeight() / 2, 300050, 1e-6);
    EXPECT_NEAR(sec.ScaleWidth(), 10.525, 1e-9);
    EXPECT_NEAR(sec.ScaleHeight(), -5.2625, 1e-9);
    EXPECT_NEAR(sec.ScaleTop(), 51.13125, 1e-9);
    bool ground = false;
    for (const Primitive& p : sec.primitives())
        if (p.kind == Primitive::Line && p.world.size() == 2 && p.world[0].x == 0 && std::fabs(p.world[1].x - 10) < 1e-9 &&
            std::fabs(p.world[0].y - 48.5) < 1e-9 && std::fabs(p.world[1].y - 48.5) < 1e-9)
            ground = true;
    EXPECT_TRUE(ground);

    // Every view starts from a clear picture.
    snap.clearRecord();
    d.drawWholeModel(snap, sec);
    ASSERT_FALSE(snap.primitives().empty());
    EXPECT_EQ(snap.primitives().front().kind, Primitive::Clear);
    EXPECT_NEAR(snap.ScaleLeft(), 399999, 1e-6);
    EXPECT_NEAR(snap.ScaleWidth(), 102, 1e-6);
    EXPECT_NEAR(snap.ScaleTop(), 300101, 1e-6);

    // A window dragged from its north-east corner to its south-west one
    // shows what one dragged the other way does, its rubber line drawn with
    // the XOR pen and the picture's pen mode put back.
    struct Drag {
        double x1, y1, x2, y2;
    };
    for (const Drag& g : {Drag{400020, 300020, 400040, 300030}, Drag{400040, 300030, 400020, 300020},
                          Drag{400020, 300030, 400040, 300020}}) {
        SCOPED_TRACE(::testing::Message() << g.x1 << "," << g.y1);
        d.setTool(BeyondBoundaryDialog::Tool::Window);
        d.mouseDown(snap, g.x1, g.y1);
        d.mouseUp(snap, sec, g.x1, g.y1);
        snap.clearRecord();
        d.mouseMove(snap, sec, g.x2, g.y2, false);
        int xorLines = 0;
        for (const Primitive& p : snap.primitives())
            if (p.kind == Primitive::Line && p.drawMode == vbXorPen) ++xorLines;
        EXPECT_EQ(xorLines, 2);  // the last line rubbed out, the new one drawn
        EXPECT_EQ(snap.DrawMode(), vbCopyPen);
        d.mouseUp(snap, sec, g.x2, g.y2);
        // 400020..400040 by 300020..300030, 1 per cent more each side; the
        // width decides on the square picture.
        EXPECT_NEAR(snap.ScaleLeft(), 400019.8, 1e-6);
        EXPECT_NEAR(snap.ScaleWidth(), 20.4, 1e-6);
        EXPECT_NEAR(snap.ScaleTop() + snap.ScaleHeight() / 2, 300025, 1e-6);
    }
}

// Real-time zoom on the snapshot's own picture (7815 x 2355 twips, so the
// height decides): a move across only does not zoom, and of the moves after
// it every third one does, about the middle of the view. The first view
// 400080..400120 by 300040..300060 takes 20 m and its 1 per cent margins,
// 20.4 m, up the picture; a tenth less is 18.36 m, with margins 18.7272 m.
TEST_F(BeyondDialogTest, RealTimeZoomKeepsTheMiddleOfTheView) {
    BeyondBoundaryDialog d(q);
    DeviceInfo picture;
    picture.pixelWidth = 521;
    picture.pixelHeight = 157;
    RecordingCanvas snap(picture), sec;
    d.drawFirstView(snap, sec);
    EXPECT_NEAR(snap.ScaleHeight(), -20.4, 1e-6);
    EXPECT_NEAR(snap.ScaleTop(), 300060.2, 1e-6);
    EXPECT_NEAR(snap.ScaleLeft() + snap.ScaleWidth() / 2, 400100, 1e-6);
    d.setTool(BeyondBoundaryDialog::Tool::Realtime);
    d.mouseDown(snap, 400100, 300050);
    d.mouseMove(snap, sec, 400101, 300050, true);  // across: no zoom
    EXPECT_NEAR(snap.ScaleHeight(), -20.4, 1e-6);
    d.mouseMove(snap, sec, 400101, 300051, true);
    d.mouseMove(snap, sec, 400101, 300052, true);
    EXPECT_NEAR(snap.ScaleHeight(), -20.4, 1e-6);
    d.mouseMove(snap, sec, 400101, 300053, true);  // north: a tenth closer
    EXPECT_NEAR(snap.ScaleHeight(), -18.7272, 1e-6);
    EXPECT_NEAR(snap.ScaleTop() + snap.ScaleHeight() / 2, 300050, 1e-6);
    EXPECT_NEAR(snap.ScaleLeft() + snap.ScaleWidth() / 2, 400100, 1e-6);
}

// A model of one triangle on the plane: the level under the pointer, and the
// section from the foot of the perpendicular on its long edge, (400005,
// 300005) at 49.95, to a point 5 m beyond it each way (7.0711 m off).
TEST_F(BeyondDialogTest, AModelOfOneTriangle) {
    ModelRecord one = test::RecordFromTriangles({{{400000, 300000, TestPlane(400000, 300000)}},
                                                 {{400010, 300000, TestPlane(400010, 300000)}},
                                                 {{400000, 300010, TestPlane(400000, 300010)}}},
                                                {TriSlots{1, 2, 3}});
    one.RebuildLocator();
    q.model = ViewOf(one);
    q.px = 400010;
    q.py = 300010;
    BeyondBoundaryDialog d(q);
    EXPECT_EQ(d.pointerText(400002, 300002).z, "49.980");
    RecordingCanvas sec;
    ASSERT_TRUE(d.drawSection(sec));
    const double off = std::sqrt(50.0);
    EXPECT_NEAR(sec.ScaleWidth(), off + (off + off / 20) / 20, 1e-9);
    EXPECT_NEAR(sec.ScaleTop(), 49.95 + 3.95 + (3.95 + 3.95 / 20) / 20, 1e-9);
    // Its three edges stand grey in the snapshot.
    RecordingCanvas snap;
    d.drawWholeModel(snap, sec);
    int grey = 0;
    for (const Primitive& p : snap.primitives())
        if (p.kind == Primitive::Line && p.world.size() == 2 && p.pen.colour == 0x808080) ++grey;
    EXPECT_EQ(grey, 3);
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
