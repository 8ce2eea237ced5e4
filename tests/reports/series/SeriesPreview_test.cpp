// The pipe series builder's preview drawing, recorded on a canvas scaled to
// a small surface water network: node markers from the chamber definitions,
// pipes moved by their horizontal offsets, curved pipes as arcs, picked
// pipes over the listed drawing, node labels and the pick tools' highlights.
#include "reports/series/SeriesPreview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <algorithm>

#include "network/calc/EditTestSupport.h"
#include "network/worksheets/WorksheetColumns.h"
#include "common/display/PlanDisplayState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/grid/Grid.h"
#include "reports/series/PipeSeriesList.h"

namespace fluvanta::reports {
namespace {

constexpr double kPi = std::numbers::pi;

// Nodes 100 units apart in the user scale of a 1000-pixel box: 10 pixels a
// unit, y up, the origin at the box's bottom left.
class SeriesPreviewTest : public test::EditTest {
protected:
    static constexpr double E0 = 412500, N0 = 286300;
    RecordingCanvas box{DeviceInfo{1000, 1000, 96, 96}};
    void SetUp() override {
        EditTest::SetUp();
        using test::Manhole;
        using test::Pipe;
        ReplaceDefinitionCollections({Manhole("MH1200", 0, 1.2, 0.1), Manhole("BOX", 1.2, 0.9, 0.1),
                                      Manhole("W199", 1.99, 2), Manhole("W2", 2, 2), Manhole("W39", 3.9, 4),
                                      Manhole("W4", 4, 4), Manhole("W7", 7, 7)},
                                     {Pipe("P300", 0.3, 0.05), Pipe("P150", 0.15, 0.025)}, {}, {});
        box.Scale(E0 - 10, N0 + 90, E0 + 90, N0 - 10);
        ResetPlanDisplayState();
    }
    void TearDown() override {
        ResetPlanDisplayState();
        EditTest::TearDown();
    }
    static PointD centre(const Primitive& p) {
        return {(p.device[0].x + p.device[1].x) / 2, (p.device[0].y + p.device[1].y) / 2};
    }
    PointD dev(double e, double n) const { return {box.toDeviceX(e), box.toDeviceY(n)}; }
    std::vector<Primitive> drawn(const PipeSeriesList& list, bool text = false) {
        box.clearRecord();
        RedrawSeriesPreview(box, *g, list, text);
        auto record = box.takePrimitives();
        std::erase_if(record, [](const Primitive& p) { return p.kind == Primitive::Clear; });
        return record;
    }
};

TEST_F(SeriesPreviewTest, MarkerSizeFollowsTheChamberWidth) {
    struct Case {
        const char* type;
        int size;
    };
    const std::vector<Case> cases = {{"", 0},     {"NOSUCH", 0}, {"MH1200", 0}, {"BOX", 1}, {"W199", 1},
                                     {"W2", 2},   {"W39", 2},    {"W4", 3},     {"W7", 3}};
    std::int32_t row = 0;
    for (const Case& c : cases) {
        const std::string id = "S" + std::to_string(++row);
        const auto r = addNode(id, E0 + row, N0, 52.0, 50.5, c.type);
        g->setText(kNodesSheet, gColNodeType, r, c.type);
        EXPECT_EQ(NodeMarkerSize(*g, id), c.size) << c.type;
    }
    EXPECT_EQ(NodeMarkerSize(*g, "NOT-A-NODE"), 0);
}

// A single straight pipe (a head pipe): a khaki square of side 2 at the down
// node, a green circle of radius 1 at the up node, and the grey line moved
// sideways by the pipe's offsets (to the right of the way up for positive).
TEST_F(SeriesPreviewTest, HeadPipeWithMarkersAndOffsetLine) {
    const auto down = addNode("MH1", E0, N0, 52.4, 50.9, "BOX");
    const auto up = addNode("MH2", E0, N0 + 50, 52.9, 51.15, "MH-UNKNOWN");
    const auto p = addPipe(down, up);
    g->setText(kPipesSheet, gColPipeDownOffset, p, "0.5");
    g->setText(kPipesSheet, gColPipeUpOffset, p, "-0.25");
    PipeSeriesList list;
    list.build(*g, "", "");
    ASSERT_EQ(list.size(), 1u);
    const auto rec = drawn(list);
    ASSERT_EQ(rec.size(), 3u);
    // Down node: a filled square from (x - 1, y - 1) to (x + 1, y + 1).
    EXPECT_EQ(rec[0].kind, Primitive::Rectangle);
    EXPECT_EQ(rec[0].world[0], (PointD{E0 - 1, N0 - 1}));
    EXPECT_EQ(rec[0].world[1], (PointD{E0 + 1, N0 + 1}));
    EXPECT_EQ(rec[0].brush, Brush::solid(kPreviewHeadNodeColour));
    EXPECT_EQ(rec[0].pen.colour, kPreviewHeadNodeColour);
    EXPECT_EQ(rec[0].pen.width, 2);
    // Up node: a filled circle of radius 1.
    EXPECT_EQ(rec[1].kind, Primitive::Ellipse);
    EXPECT_EQ(rec[1].world[0], (PointD{E0, N0 + 50}));
    EXPECT_EQ(rec[1].world[1].x, 1);
    EXPECT_EQ(rec[1].brush, Brush::solid(kPreviewNodeColour));
    EXPECT_EQ(rec[1].pen.width, 2);
    // The pipe.
    EXPECT_EQ(rec[2].kind, Primitive::Line);
    EXPECT_EQ(rec[2].pen.colour, kPreviewPipeColour);
    EXPECT_EQ(rec[2].pen.width, 1);
    EXPECT_NEAR(rec[2].world[0].x, E0 + 0.5, 1e-9);
    EXPECT_NEAR(rec[2].world[0].y, N0, 1e-9);
    EXPECT_NEAR(rec[2].world[1].x, E0 - 0.25, 1e-9);
    EXPECT_NEAR(rec[2].world[1].y, N0 + 50, 1e-9);
    // The fill is back to what it was.
    EXPECT_EQ(box.FillStyle(), 1);
    EXPECT_EQ(box.DrawWidth(), 1);
    // With the pipe's row gone from the sheet the listed item has no
    // offsets: a line between the node centres.
    g->setText(kPipesSheet, gColPipeGuid, p, "");
    const auto gone = drawn(list);
    ASSERT_EQ(gone.size(), 3u);
    EXPECT_EQ(gone[2].kind, Primitive::Line);
    EXPECT_NEAR(gone[2].world[0].x, E0, 1e-9);
    EXPECT_NEAR(gone[2].world[1].x, E0, 1e-9);
    EXPECT_NEAR(gone[2].world[1].y, N0 + 50, 1e-9);
}

// A second pipe into the first's up node, listed after it: the first is no
// longer a head pipe (its down node green), and the shared node shows the
// second pipe's down colour, khaki, drawn last.
TEST_F(SeriesPreviewTest, LaterItemsDrawOverSharedNodes) {
    const auto mh1 = addNode("MH1", E0, N0, 52.4, 50.9, "BOX");
    const auto mh2 = addNode("MH2", E0, N0 + 50, 52.9, 51.15, "W2");
    const auto mh3 = addNode("MH3", E0 + 40, N0 + 80, 53.3, 51.4);
    addPipe(mh1, mh2);
    addPipe(mh2, mh3);
    PipeSeriesList list;
    list.build(*g, "", "");
    ASSERT_EQ(list.size(), 2u);
    const auto rec = drawn(list);
    ASSERT_EQ(rec.size(), 6u);
    EXPECT_EQ(rec[0].brush.colour, kPreviewNodeColour);  // MH1, below a pipe that is no head
    EXPECT_EQ(rec[1].brush.colour, kPreviewNodeColour);  // MH2 as the first pipe's up end
    // MH2 again, as the head pipe's down node: a square of side 4 in khaki.
    EXPECT_EQ(rec[3].kind, Primitive::Rectangle);
    EXPECT_EQ(rec[3].world[0], (PointD{E0 - 2, N0 + 48}));
    EXPECT_EQ(rec[3].world[1], (PointD{E0 + 2, N0 + 52}));
    EXPECT_EQ(rec[3].brush.colour, kPreviewHeadNodeColour);
    // MH3 is a circular chamber (MH1200): a circle.
    EXPECT_EQ(rec[4].kind, Primitive::Ellipse);
    EXPECT_EQ(rec[4].brush.colour, kPreviewNodeColour);
}

TEST_F(SeriesPreviewTest, SelectedPipeDrawnAgainInMagentaOverTheGrey) {
    const auto mh1 = addNode("MH1", E0, N0, 52.4, 50.9);
    const auto mh2 = addNode("MH2", E0, N0 + 50, 52.9, 51.15);
    const auto mh3 = addNode("MH3", E0 + 40, N0 + 80, 53.3, 51.4);
    addPipe(mh1, mh2);
    addPipe(mh2, mh3);
    PipeSeriesList list;
    list.build(*g, "", "");
    list.items()[1].selected = true;
    const auto rec = drawn(list);
    ASSERT_EQ(rec.size(), 7u);
    EXPECT_EQ(rec[5].pen.colour, kPreviewPipeColour);
    EXPECT_EQ(rec[5].pen.width, 1);
    EXPECT_EQ(rec[6].kind, Primitive::Line);
    EXPECT_EQ(rec[6].pen.colour, kPreviewSelectedColour);
    EXPECT_EQ(rec[6].pen.width, 3);
    EXPECT_EQ(rec[6].world, rec[5].world);
    EXPECT_EQ(box.DrawWidth(), 1);
}

// A curved pipe: the arc on the moved ends, its angles from the bearings
// (a = pi/2 - b), start and end swapped for a positive radius.
TEST_F(SeriesPreviewTest, CurvedPipeDrawnAsItsArc) {
    struct Case {
        double radius;
        double start, end;  // drawing angles
    };
    // Down (x, 0), up (x, 10): a half circle about (x, 5), the up end at
    // bearing 0 (angle pi/2), the down end at bearing pi (angle 3 pi/2).
    const std::vector<Case> cases = {{5, 3 * kPi / 2, kPi / 2}, {-5, kPi / 2, 3 * kPi / 2}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const double x = E0 + 20.0 * static_cast<double>(i);
        const auto down = addNode("D" + std::to_string(i), x, N0, 52.4, 50.9);
        const auto up = addNode("U" + std::to_string(i), x, N0 + 10, 52.9, 51.15);
        const auto p = addPipe(down, up);
        g->setText(kPipesSheet, gColPipeRadius, p, std::to_string(cases[i].radius));
    }
    PipeSeriesList list;
    list.build(*g, "", "");
    ASSERT_EQ(list.size(), cases.size());
    const auto rec = drawn(list);
    ASSERT_EQ(rec.size(), 3 * cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Primitive& arc = rec[3 * i + 2];
        EXPECT_EQ(arc.kind, Primitive::Arc);
        EXPECT_NEAR(arc.world[0].x, E0 + 20.0 * static_cast<double>(i), 1e-6);
        EXPECT_NEAR(arc.world[0].y, N0 + 5, 1e-6);
        EXPECT_EQ(arc.world[1].x, 5);  // |radius|
        EXPECT_NEAR(arc.startAngle, cases[i].start, 1e-9) << cases[i].radius;
        EXPECT_NEAR(arc.endAngle, cases[i].end, 1e-9) << cases[i].radius;
    }
    // Down (x, 20), up (x + 10, 20), radius 5: about (x + 5, 20), the up
    // end at bearing pi/2 (angle 0), the down end at 3 pi/2 (angle pi).
    const auto down = addNode("DE", E0 + 50, N0 + 20, 52.4, 50.9);
    const auto up = addNode("UE", E0 + 60, N0 + 20, 52.9, 51.15);
    g->setText(kPipesSheet, gColPipeRadius, addPipe(down, up), "5");
    list.build(*g, "", "");
    const auto east = drawn(list);
    ASSERT_EQ(east.size(), 3 * (cases.size() + 1));
    const Primitive& arc = east.back();
    EXPECT_EQ(arc.kind, Primitive::Arc);
    EXPECT_NEAR(arc.world[0].x, E0 + 55, 1e-6);
    EXPECT_NEAR(arc.startAngle, kPi, 1e-9);
    EXPECT_NEAR(arc.endAngle, 0, 1e-9);
}

// Arcs whose ends are not on the axes, and a bend of less than a metre's
// radius, drawn with their angles in 0 .. 2 pi.
TEST_F(SeriesPreviewTest, CurvedPipeAnglesOffTheAxes) {
    struct Case {
        double downE, downN, upE, upN, radius;
        double cx, cy, start, end;
    };
    // Up (3, 4) down to (3, -4) about a centre (0, 0) to the west of it, to
    // the right of the way down, so radius +5: the up end at bearing
    // atan(3 / 4), angle t = atan2(4, 3) = 0.9273; the down end at bearing
    // pi - atan(3 / 4), angle -t + 2 pi; swapped for the positive radius.
    // A 1.5 m link bent on a radius of 0.75: a half circle about its middle,
    // as the half circle of radius 5 above (start 3 pi / 2, end pi / 2).
    const double t = std::atan2(4.0, 3.0);
    const std::vector<Case> cases = {
        {13, 46, 13, 54, 5, 10, 50, 2 * kPi - t, t},
        {30, 60, 30, 61.5, 0.75, 30, 60.75, 3 * kPi / 2, kPi / 2},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const auto down = addNode("D" + std::to_string(i), E0 + c.downE, N0 + c.downN, 52.4, 50.9);
        const auto up = addNode("U" + std::to_string(i), E0 + c.upE, N0 + c.upN, 52.9, 51.15);
        std::ostringstream radius;
        radius << c.radius;
        g->setText(kPipesSheet, gColPipeRadius, addPipe(down, up), radius.str());
    }
    PipeSeriesList list;
    list.build(*g, "", "");
    ASSERT_EQ(list.size(), cases.size());
    const auto rec = drawn(list);
    ASSERT_EQ(rec.size(), 3 * cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Primitive& arc = rec[3 * i + 2];
        ASSERT_EQ(arc.kind, Primitive::Arc);
        EXPECT_NEAR(arc.world[0].x, E0 + cases[i].cx, 1e-6) << i;
        EXPECT_NEAR(arc.world[0].y, N0 + cases[i].cy, 1e-6) << i;
        EXPECT_NEAR(arc.startAngle, cases[i].start, 1e-9) << i;
        EXPECT_NEAR(arc.endAngle, cases[i].end, 1e-9) << i;
    }
}

// Every redraw starts from a clear picture: a pipe taken out of the list
// leaves nothing behind.
TEST_F(SeriesPreviewTest, TheDrawingStartsFromAClearPicture) {
    const auto mh1 = addNode("MH1", E0, N0, 52.4, 50.9);
    const auto mh2 = addNode("MH2", E0, N0 + 50, 52.9, 51.15);
    addPipe(mh1, mh2);
    PipeSeriesList list;
    list.build(*g, "", "");
    box.clearRecord();
    DrawSeriesPreview(box, *g, list, false);
    const auto record = box.takePrimitives();
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.front().kind, Primitive::Clear);
    EXPECT_EQ(std::count_if(record.begin(), record.end(), [](const Primitive& p) { return p.kind == Primitive::Clear; }),
              1);
}

TEST_F(SeriesPreviewTest, NodeLabelsInThePlanFontAtMostSixPoints) {
    const auto mh1 = addNode("MH1", E0, N0, 52.4, 50.9);
    const auto mh2 = addNode("MH2", E0, N0 + 50, 52.9, 51.15);
    addPipe(mh1, mh2);
    PipeSeriesList list;
    list.build(*g, "", "");
    struct Case {
        double points, expected;
    };
    for (const Case& c : std::vector<Case>{{8, 6}, {5, 5}, {6, 6}}) {
        gTextHeightPoints = c.points;
        gPlanFontName = "Courier New";
        gTextOffsetX = 1.5;
        gTextOffsetY = 2;
        box.setFontName("Arial");
        box.setFontSize(10);
        const auto rec = drawn(list, true);
        std::vector<const Primitive*> texts;
        for (const Primitive& p : rec)
            if (p.kind == Primitive::Text) texts.push_back(&p);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->text, "MH1");
        EXPECT_EQ(texts[1]->text, "MH2");
        EXPECT_NEAR(texts[0]->font.pixelHeight, c.expected * 96 / 72, 1e-9) << c.points;
        EXPECT_NEAR(texts[0]->device[0].x, box.toDeviceX(E0 + 1.5), 0.5);
        EXPECT_NEAR(texts[0]->device[0].y, box.toDeviceY(N0 + 2), 0.5);
        EXPECT_NEAR(texts[1]->device[0].x, box.toDeviceX(E0 + 1.5), 0.5);
        EXPECT_NEAR(texts[1]->device[0].y, box.toDeviceY(N0 + 50 + 2), 0.5);
        for (const Primitive* t : texts) EXPECT_EQ(t->font.faceName, "Courier New");
        EXPECT_EQ(box.FontName(), "Arial");  // the box's own font back
        EXPECT_EQ(box.FontSize(), 10);
    }
    // Not ticked: no labels.
    for (const Primitive& p : drawn(list, false)) EXPECT_NE(p.kind, Primitive::Text);
}

TEST_F(SeriesPreviewTest, HighlightsUseTheInvertingPenAndPutTheStateBack) {
    const auto mh1 = addNode("MH1", E0, N0, 52.4, 50.9);
    const auto mh2 = addNode("MH2", E0, N0 + 50, 52.9, 51.15);
    const auto p = addPipe(mh1, mh2);
    g->setText(kPipesSheet, gColPipeDownOffset, p, "0.5");
    PipeSeriesList list;
    list.build(*g, "", "");
    box.setFillStyle(1);
    box.setFillColor(RGB(1, 2, 3));
    box.setDrawWidth(2);
    box.clearRecord();
    ToggleHoverPipe(box, *g, list.items()[0]);
    EXPECT_EQ(box.DrawWidth(), 1);  // the pipe highlight leaves the pen at 1
    box.setDrawWidth(2);
    ToggleHoverNode(box, "MH2:" + std::to_string(E0) + ":" + std::to_string(N0 + 50));
    ToggleHoverNode(box, "");
    const auto rec = box.takePrimitives();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].drawMode, vbInvert);
    EXPECT_EQ(rec[0].pen.width, 5);
    EXPECT_NEAR(rec[0].world[0].x, E0 + 0.5, 1e-9);
    EXPECT_EQ(rec[1].kind, Primitive::Ellipse);
    EXPECT_EQ(rec[1].drawMode, vbInvert);
    EXPECT_EQ(rec[1].pen.width, 6);
    EXPECT_EQ(rec[1].brush.style, Brush::Solid);
    EXPECT_EQ(rec[1].world[0], (PointD{E0, N0 + 50}));
    EXPECT_EQ(rec[1].world[1].x, 1);
    EXPECT_EQ(box.DrawMode(), vbCopyPen);
    EXPECT_EQ(box.FillStyle(), 1);
    EXPECT_EQ(box.FillColor(), RGB(1, 2, 3));
    EXPECT_EQ(box.DrawWidth(), 2);
}

TEST_F(SeriesPreviewTest, RefreshRereadsNodesCoordinatesAndRadiusByKey) {
    const auto mh1 = addNode("MH1", E0, N0, 52.4, 50.9);
    const auto mh2 = addNode("MH2", E0, N0 + 50, 52.9, 51.15);
    const auto p = addPipe(mh1, mh2);
    PipeSeriesList list;
    list.build(*g, "", "");
    list.items()[0].topist = "T";
    g->setText(kNodesSheet, gColNodeEasting, mh2, std::to_string(E0 + 12));
    g->setText(kPipesSheet, gColPipeRadius, p, "-40");
    list.refresh(*g);
    const SeriesItem& it = list.items()[0];
    EXPECT_EQ(it.nodesText(), "MH1~MH2");
    EXPECT_EQ(it.coordsText(), "412500~286300~412512~286350");
    EXPECT_EQ(it.radius, -40);
    EXPECT_EQ(it.topist, "T");  // head marks untouched
}

}  // namespace
}  // namespace fluvanta::reports
