#include "ground/cad/CadBlockDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/printing/PrintingState.h"
#include "ground/cad/CadSideFile.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;

namespace {

// The blocks of the site's side file (TREE: a circle of radius 0.5 and a
// line from (-0.5, 0) to (0.5, 0) about its origin).
struct SiteBlocks : ::testing::Test {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    CadBlocks blocks;
    CadLineTypesDictionary lineTypes;
    CadEntityData data;
    void SetUp() override {
        std::string side = dir.file("site.CAD");
        std::filesystem::copy_file(test::fixturePath("cad/site.CAD"), side);
        ui.pushAnswer(vbOK);
        ui.pushAnswer(vbOK);
        ReadCadDictionariesFromXml(side, blocks, lineTypes, data);
        ASSERT_TRUE(blocks.Find("TREE"));
    }
    void TearDown() override { gFeatureDrawRotation = 0; }
};

struct Drawn {
    std::vector<PointD> circles;  // centres
    std::vector<std::vector<PointD>> lines;
};

Drawn Record(const RecordingCanvas& c) {
    Drawn d;
    for (const Primitive& p : c.primitives()) {
        if (p.kind == Primitive::Ellipse && !p.world.empty()) d.circles.push_back(p.world[0]);
        if ((p.kind == Primitive::Line || p.kind == Primitive::Polyline) && p.world.size() >= 2) d.lines.push_back(p.world);
    }
    return d;
}

// Point n's code is element n of the list; beyond it, none.
std::function<std::string_view(std::int32_t)> CodesOf(const std::vector<std::string>& labels) {
    return [&labels](std::int32_t p) {
        return p >= 0 && static_cast<std::size_t>(p) < labels.size() ? std::string_view(labels[static_cast<std::size_t>(p)])
                                                                      : std::string_view();
    };
}

}  // namespace

TEST_F(SiteBlocks, BlocksStandWhereThePointsAreDrawn) {
    // Points 1 and 2 are trees, 3 has a code of no block, 4 a code that is
    // not a CAD code at all.
    const std::vector<std::string> labels{"", "CAD_TREE_1", "cad_tree_2", "CAD_SHED_3", "TREE"};
    const std::vector<double> X{0, 400040, 400060, 400050, 400045};
    const std::vector<double> Y{0, 200120, 200130, 200125, 200122};
    struct Case {
        const char* what;
        double offsetX, offsetY, turn, rotateX, rotateY;
        double minX, minY, maxX, maxY;
        std::vector<PointD> centres;
        bool lineUpright;  // the tree's line turned a quarter
    } cases[] = {
        {"plain", 0, 0, 0, 0, 0, 400000, 200100, 400100, 200150, {{400040, 200120}, {400060, 200130}}, false},
        {"offsets of a plot", 100, 50, 0, 0, 0, 399900, 200050, 400000, 200100,
         {{399940, 200070}, {399960, 200080}},
         false},
        {"a page turned a quarter clockwise", 0, 0, std::numbers::pi / 2, 400000, 200000, 400000, 199900, 400200,
         200000, {{400120, 199960}, {400130, 199940}},
         true},
        {"only the second in view", 0, 0, 0, 0, 0, 400055, 200100, 400100, 200150, {{400060, 200130}}, false},
        // The first point lies 0.4 beyond the view's edge; its circle reaches in.
        {"a block reaching into the view", 0, 0, 0, 0, 0, 400040.4, 200100, 400050, 200150, {{400040, 200120}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gFeatureDrawRotation = c.turn;
        RecordingCanvas canvas;
        canvas.Scale(c.minX, c.maxY, c.maxX, c.minY);
        CadBlockPointsView view{&canvas, c.offsetX, c.offsetY, c.minX, c.minY, c.maxX, c.maxY, c.rotateX, c.rotateY};
        DrawCadBlockPoints(view, blocks, CodesOf(labels), X, Y, 4, 0x808080);
        Drawn d = Record(canvas);
        ASSERT_EQ(d.circles.size(), c.centres.size());
        ASSERT_EQ(d.lines.size(), c.centres.size());
        for (std::size_t i = 0; i < c.centres.size(); ++i) {
            EXPECT_NEAR(d.circles[i].x, c.centres[i].x, 1e-6);
            EXPECT_NEAR(d.circles[i].y, c.centres[i].y, 1e-6);
            const PointD a = d.lines[i].front(), b = d.lines[i].back();
            EXPECT_NEAR((a.x + b.x) / 2, c.centres[i].x, 1e-6);
            EXPECT_NEAR((a.y + b.y) / 2, c.centres[i].y, 1e-6);
            EXPECT_NEAR(std::fabs(a.x - b.x), c.lineUpright ? 0 : 1, 1e-9);
            EXPECT_NEAR(std::fabs(a.y - b.y), c.lineUpright ? 1 : 0, 1e-9);
        }
    }
}

TEST_F(SiteBlocks, PointsBeyondTheirArraysOrNotNumbersAreNotDrawn) {
    const std::vector<std::string> labels{"", "CAD_TREE_1", "CAD_TREE_2"};
    const std::vector<double> X{0, std::nan(""), 400060};
    const std::vector<double> Y{0, 200120, 200130};
    RecordingCanvas canvas;
    canvas.Scale(400000, 200150, 400100, 200100);
    DrawCadBlockPoints(CadBlockPointsView{&canvas, 0, 0, 400000, 200100, 400100, 200150, 0, 0}, blocks, CodesOf(labels), X, Y,
                       40, 0);
    Drawn d = Record(canvas);
    ASSERT_EQ(d.circles.size(), 1u);
    EXPECT_NEAR(d.circles[0].x, 400060, 1e-9);
}
