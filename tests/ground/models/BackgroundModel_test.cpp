#include "ground/models/BackgroundModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

#include "ModelTestSupport.h"
#include "ground/cad/CadSideFile.h"
#include "ground/features/FeatureDrawing.h"
#include "ground/models/ModelFileReading.h"
#include "ground/models/ModelPlanDrawing.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/grid/Grid.h"
#include "ground/alignment/StringSlots.h"
#include "ground/sections/ModelSectionServices.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

struct Model : ::testing::Test {
    ModelProject project;
    ScriptedUi ui;
    UiOverride guard{ui};
    KyrBackgroundModel model;

    void loadSite() {
        const std::string gpf = project.site();
        ASSERT_TRUE(ReadModelFile(gpf));
        model.setName(gpf);
        model.LoadModelData(gSurfaces);
    }
    // A model of the given points (no triangles) through the reading buffers.
    void loadPoints(const std::vector<std::array<double, 3>>& pts, const std::vector<LineFeatureRecord>& lines = {},
                    const std::vector<std::string>& labels = {}) {
        ResetModelReadingBuffers();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            gModelLineFeatPts.ensureElement(static_cast<std::int32_t>(i) + 1);
            gModelLineFeatPts[static_cast<std::int32_t>(i) + 1] = lines[i];
        }
        gModelLineFeatPtCount = static_cast<std::int32_t>(lines.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const auto n = static_cast<std::int32_t>(i) + 1;
            gModelX.ensureElement(n);
            gModelY.ensureElement(n);
            gModelZ.ensureElement(n);
            gModelLabels.ensureElement(n);
            gModelPointRecs.ensureElement(n);
            gModelX[n] = pts[i][0];
            gModelY[n] = pts[i][1];
            gModelZ[n] = pts[i][2];
            gModelPointRecs.setPointNumber(n, std::to_string(100 + n));
            if (i < labels.size()) gModelLabels.set(n, labels[i]);
        }
        gModelNumPts = static_cast<std::int32_t>(pts.size());
        model.LoadModelData(gSurfaces);
    }
};

// The level of the plane through a triangle's corners, by barycentric weights.
double PlaneLevel(const KyrBackgroundModel& m, std::int32_t t, double x, double y) {
    const TriSlots& v = m.triangles()[t];
    const double x1 = m.X()[v[0]], y1 = m.Y()[v[0]], x2 = m.X()[v[1]], y2 = m.Y()[v[1]], x3 = m.X()[v[2]],
                 y3 = m.Y()[v[2]];
    const double d = (y2 - y3) * (x1 - x3) + (x3 - x2) * (y1 - y3);
    const double a = ((y2 - y3) * (x - x3) + (x3 - x2) * (y - y3)) / d;
    const double b = ((y3 - y1) * (x - x3) + (x1 - x3) * (y - y3)) / d;
    return a * m.Z()[v[0]] + b * m.Z()[v[1]] + (1 - a - b) * m.Z()[v[2]];
}

}  // namespace

TEST_F(Model, LoadingTakesTheReadingBuffers) {
    loadSite();
    EXPECT_EQ(model.NumberOfPoints(), 16);
    EXPECT_EQ(model.NumberOfTrriangles(), 18);
    EXPECT_EQ(model.Model_MinX(), 400100);
    EXPECT_EQ(model.Model_MaxY(), 300230);
    EXPECT_EQ(model.maxLayer(), 3);
    EXPECT_TRUE(model.hasSurfaceTable());
    EXPECT_EQ(model.GetLayerName(2), "Verge, west");
    EXPECT_EQ(model.GetLayerColour(2), "65280");
    EXPECT_EQ(model.GetLayerDip(3), 0.3);
    EXPECT_EQ(model.pointRecords().pointNumber(1), "101");
    EXPECT_EQ(model.selectionCapacity(), 10);
    EXPECT_EQ(gModelNumPts, 0);  // the buffers were handed over
}

TEST_F(Model, ExtentsAndTheSurfaceTableOfOddModels) {
    loadPoints({});
    EXPECT_EQ(model.Model_MinX(), 1e38);
    EXPECT_EQ(model.Model_MaxX(), -1e38);
    loadPoints({{{10, 20, -999}}, {{5, 30, 1}}});
    EXPECT_EQ(model.Model_MinX(), 5);   // a point without level widens the extents
    EXPECT_EQ(model.Model_MaxX(), 10);
    EXPECT_FALSE(model.hasSurfaceTable());
    EXPECT_EQ(model.CalcLevel(7, 25), -999);
    EXPECT_EQ(model.GetAreaOfSurface(1), 0);
}

TEST_F(Model, LevelsAgreeWithAnIndependentInterpolator) {
    loadSite();
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> ux(400100, 400130), uy(300200, 300230);
    for (int i = 0; i < 500; ++i) {
        const double x = ux(rng), y = uy(rng);
        const std::int32_t t = model.GetTriangle(x, y);
        ASSERT_GT(t, 0);
        EXPECT_NEAR(model.CalcLevel(x, y), PlaneLevel(model, t, x, y), 1e-9);
        EXPECT_NEAR(model.CalcLevel(x, y), SiteLevel(x, y), 1e-9);  // the site is one plane
    }
    EXPECT_EQ(model.CalcLevel(400099, 300210), -999);
    EXPECT_EQ(model.GetTriangle(400131, 300210), 0);
    EXPECT_EQ(model.getTriangleLayer(0), 0);
    EXPECT_EQ(model.TriSurface(19), 0);
    EXPECT_EQ(model.getTriangleLayer(1), 2);
}

TEST_F(Model, SurfaceAreasAndSettings) {
    loadSite();
    const double slope = std::sqrt(1 + 0.02 * 0.02 + 0.01 * 0.01);
    EXPECT_NEAR(model.GetAreaOfSurface(2) + model.GetAreaOfSurface(3), 900 * slope, 1e-6);
    EXPECT_EQ(model.GetAreaOfSurface(7), 0);
    Grid grid;
    grid.setSheetCount(1);
    gNumberFormat = "0.000";
    model.ShowSurfaceSettings(grid, 1);
    EXPECT_EQ(grid.maxRows(1), 255);
    EXPECT_EQ(grid.text(1, 2, 3), "No");
    EXPECT_EQ(grid.text(1, 3, 3), "0.300");
    EXPECT_EQ(grid.text(1, 2, 2), "Yes");
    EXPECT_EQ(grid.text(1, 4, 0), "Name");
}

TEST_F(Model, TheModelRecordForLevelLookUps) {
    loadSite();
    ModelRecord record;
    model.GetModelRecord(record);
    EXPECT_EQ(record.NumPts, 16);
    EXPECT_EQ(record.NumTris, 18);
    EXPECT_EQ(ViewOf(record).X.size(), 17u);
    EXPECT_EQ(ViewOf(record).Tri.size(), 19u);
    EXPECT_EQ(record.MinY, 300200);
    EXPECT_EQ(record.SurfName[2], "Verge, west");
    EXPECT_EQ(record.Use[3], 0);
    EXPECT_EQ(record.MaxLayer, 3);
    EXPECT_NEAR(LevelFromRecord(record, 400115.5, 300207.25), SiteLevel(400115.5, 300207.25), 1e-9);
    EXPECT_EQ(LevelFromRecord(record, 400000, 300207), -999);
}

TEST_F(Model, ARecordSharesTheModelAndOutlivesItsArrays) {
    loadSite();
    const double x = 400115.5, y = 300207.25;
    ModelRecord record, again;
    model.GetModelRecord(record);
    model.GetModelRecord(again);
    // The record reads the model's own points and locator: nothing copied,
    // one set of arrays for every record taken while one is held.
    const ModelView view = ViewOf(record);
    EXPECT_EQ(view.X.data(), model.X().span().data());
    EXPECT_EQ(view.locator, &model.locator());
    EXPECT_EQ(ViewOf(again).X.data(), view.X.data());
    EXPECT_TRUE(record.X.empty());
    // Read again while the record is held: the model takes the new arrays,
    // the record keeps the old ones where they were.
    const std::string gpf = model.Name();
    ASSERT_TRUE(ReadModelFile(gpf));
    model.LoadModelData(gSurfaces);
    EXPECT_NE(model.X().span().data(), view.X.data());
    EXPECT_EQ(ViewOf(record).X.data(), view.X.data());
    EXPECT_NEAR(LevelFromRecord(record, x, y), SiteLevel(x, y), 1e-9);
    // Closed while held (as closing it from the models window does): the
    // record still has its levels, through its own look-ups and the view's.
    model.tearDown();
    EXPECT_EQ(model.NumberOfPoints(), 0);
    EXPECT_NEAR(LevelFromRecord(record, x, y), SiteLevel(x, y), 1e-9);
    EXPECT_NEAR(LevelFromRecord(again, x, y), SiteLevel(x, y), 1e-9);
    const ModelView kept = ViewOf(record);
    ASSERT_NE(kept.locator, nullptr);
    EXPECT_GT(kept.locator->locate(x, y), 0);
    EXPECT_EQ(kept.Tri.size(), 19u);
    // A model dropped altogether leaves the record whole as well.
    ModelRecord last;
    {
        auto gone = std::make_shared<KyrBackgroundModel>();
        ASSERT_TRUE(ReadModelFile(gpf));
        gone->setName(gpf);
        gone->LoadModelData(gSurfaces);
        gone->GetModelRecord(last);
    }
    EXPECT_NEAR(LevelFromRecord(last, x, y), SiteLevel(x, y), 1e-9);
    EXPECT_EQ(ViewOf(last).X.size(), 17u);
}

TEST_F(Model, AChangedFileIsOfferedForReopeningWhole) {
    loadSite();
    // The file changes on disc: more points, a new extent.
    std::string text = fluvanta::test::readFileBytes(model.Name());
    text += "200,GS,400200.000,300260.000,30.000\r\n";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    fluvanta::test::writeFileBytes(model.Name(), text);
    std::filesystem::remove(project.dir.file("Coord/site.TRI"));
    ModelRecord record;
    ui.pushAnswer(vbNo);
    model.GetModelRecord(record);
    ui.pushAnswer(vbNo);
    model.GetModelRecord(record);  // No keeps the old date: asked again
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].title, "File Changed");
    EXPECT_EQ(ui.boxes()[0].text, "site.GPF appears to have been changed. Would you like to re-open it?");
    EXPECT_EQ(record.NumPts, 16);
    ui.pushAnswer(vbYes);   // re-open
    ui.pushAnswer(vbYes);   // model the survey (its triangle file is gone)
    model.GetModelRecord(record);
    EXPECT_EQ(record.NumPts, 17);
    EXPECT_EQ(model.Model_MaxX(), 400200);  // the extents follow the new points
    EXPECT_GT(record.NumTris, 18);
    EXPECT_EQ(model.GetLayerName(2), "Verge, west");  // and the surfaces are read again
    const auto asked = ui.boxes().size();
    model.GetModelRecord(record);
    EXPECT_EQ(ui.boxes().size(), asked);  // not asked again
}

TEST_F(Model, StraightPiecesOfFeatureLines) {
    ResetFeatureDefinitions();
    gLineFeatureDefs.resize(3);
    gLineFeatureDefs[1].code = FixedText32("KERB");
    gLineFeatureDefs[2].code = FixedText32("WALL");
    gLineFeatureCount = 2;
    struct Rec {
        std::int16_t def;
        std::int32_t point;
        bool starts, closes;
        const char* name;
        std::int32_t join = 0;  // the point the record joins to
    };
    auto make = [](const std::vector<Rec>& recs) {
        std::vector<LineFeatureRecord> out;
        for (const Rec& r : recs) {
            LineFeatureRecord l;
            l.lineDefIndex = r.def;
            l.pointNumber = r.point;
            l.startsLine = r.starts;
            l.closeLine = r.closes;
            l.codeSuffix = r.name;
            l.joinPoint = r.join;
            out.push_back(l);
        }
        return out;
    };
    const std::vector<std::array<double, 3>> pts{{{0, 0, 1}}, {{10, 0, 2}}, {{20, 0, 3}}, {{0, 10, 4}},
                                                 {{10, 10, 5}}, {{30, 30, 6}}};
    // Line A (three points) and line B (two points): three pieces, the last
    // line included; a line of one point gives none.
    loadPoints(pts, make({{1, 1, true, false, "A"}, {1, 2, false, false, "A"}, {1, 3, false, false, "A"},
                          {2, 4, true, false, "B"}, {2, 5, false, false, "B"}, {2, 6, true, false, "C"}}));
    std::vector<SingleBGSegment> segs;
    model.GetLineSegs32(segs);
    ASSERT_EQ(segs.size(), 4u);
    EXPECT_EQ(segs[1].startCoordIndex, 1);
    EXPECT_EQ(segs[2].endCoordIndex, 3);
    EXPECT_EQ(segs[2].endZ, 3);
    EXPECT_EQ(segs[3].Label, "WALL");
    EXPECT_EQ(segs[3].fullLabel, "WALLB");
    // A closed line has its closing piece, and a model may have more pieces
    // than points.
    loadPoints({{{0, 0, 1}}, {{10, 0, 1}}, {{10, 10, 1}}},
               make({{1, 1, true, false, "A"}, {1, 2, false, false, "A"}, {1, 3, false, true, "A"},
                     {2, 1, true, false, "B"}, {2, 3, false, false, "B"}}));
    model.GetLineSegs32(segs);
    ASSERT_EQ(segs.size(), 5u);
    EXPECT_EQ(segs[3].startCoordIndex, 3);
    EXPECT_EQ(segs[3].endCoordIndex, 1);
    std::vector<std::string> labels;
    model.GetLabelsUsed32(labels);
    EXPECT_EQ(labels, (std::vector<std::string>{"", "KERB", "KERB", "KERB", "WALL", "WALL"}));
    // A line start alone breaks a run, also between two lines of one code and
    // name; a first line of one point gives nothing and joins nothing.
    struct Case {
        const char* name;
        std::vector<Rec> recs;
        std::vector<std::pair<std::int32_t, std::int32_t>> pieces;
    } cases[] = {
        {"two lines of one name", {{1, 1, true, false, "A"}, {1, 2, false, false, "A"}, {1, 3, true, false, "A"},
                                   {1, 4, false, false, "A"}},
         {{1, 2}, {3, 4}}},
        {"a first line of one point", {{2, 1, true, false, "C"}, {1, 2, true, false, "A"}, {1, 3, false, false, "A"}},
         {{2, 3}}},
        // A record with a join point goes on from the record before when it
        // stands on the point that one joins to, in the same line and name.
        {"a joined record", {{1, 1, true, false, "A", 2}, {1, 2, false, false, "A", 3}}, {{1, 2}}},
        {"a joined record of another name", {{1, 1, true, false, "A", 2}, {1, 2, false, false, "B", 3}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadPoints(pts, make(c.recs));
        model.GetLineSegs32(segs);
        ASSERT_EQ(segs.size(), c.pieces.size() + 1);
        for (std::size_t k = 0; k < c.pieces.size(); ++k) {
            EXPECT_EQ(segs[k + 1].startCoordIndex, c.pieces[k].first);
            EXPECT_EQ(segs[k + 1].endCoordIndex, c.pieces[k].second);
        }
    }
    // A kerb of 99 points whose records fill the reading buffer's first block
    // (elements 0 to 99) to its last element: 98 pieces, the last one ending
    // at point 99.
    std::vector<std::array<double, 3>> kerb;
    std::vector<Rec> kerbRecs;
    for (std::int32_t i = 1; i <= 99; ++i) {
        kerb.push_back({{400100.0 + i, 300200.0, 25.0 + 0.02 * i}});
        kerbRecs.push_back({1, i, i == 1, false, "K"});
    }
    loadPoints(kerb, make(kerbRecs));
    model.GetLineSegs32(segs);
    ASSERT_EQ(segs.size(), 99u);
    EXPECT_EQ(segs.back().endCoordIndex, 99);
}

// The lasso's outline, drawn reversibly while it was made, is drawn once
// more (closed, last vertex to first) so that it comes off the picture; a
// lasso that takes no point draws nothing else.
TEST_F(Model, LassoSelectionErasesTheLassoOutline) {
    loadPoints({{{1, 1, 1}}, {{2, 1, 1}}, {{50, 50, 1}}});
    RecordingCanvas canvas;
    canvas.Scale(-1, 30, 30, -5);
    std::vector<PlanXY> lasso{{0, 0}, {3, 0}, {3, 2}, {0, 2}};
    for (const bool include : {true, false}) {
        SCOPED_TRACE(include);
        canvas.clearRecord();
        model.SelectInLasso(&canvas, lasso, 3, 20, 30, 20, 30, include);  // the box holds no point
        ASSERT_EQ(canvas.primitives().size(), 1u);
        const Primitive& outline = canvas.primitives()[0];
        EXPECT_EQ(outline.kind, Primitive::Polyline);
        EXPECT_EQ(outline.drawMode, vbNotXorPen);
        const std::vector<PointD> expected{{3, 2}, {0, 0}, {3, 0}, {3, 2}};  // the first three vertices, closed
        ASSERT_EQ(outline.world.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_DOUBLE_EQ(outline.world[i].x, expected[i].x);
            EXPECT_DOUBLE_EQ(outline.world[i].y, expected[i].y);
        }
    }
    EXPECT_EQ(canvas.DrawMode(), vbCopyPen);
    EXPECT_EQ(model.numSelectedPts, 0);
}

TEST_F(Model, TheSelectedPointList) {
    std::vector<std::array<double, 3>> pts;
    for (int i = 0; i < 20; ++i) pts.push_back({{double(i), double(i % 3), 1}});
    loadPoints(pts);
    model.setShowPoints(true);
    RecordingCanvas canvas;
    canvas.Scale(-1, 30, 30, -5);
    // Selecting points one by one: the tenth grows the list from 10 to 110.
    std::vector<PlanXY> lasso{{-0.5, -0.5}, {8.5, -0.5}, {8.5, 2.5}, {-0.5, 2.5}};
    model.SelectInLasso(&canvas, lasso, 4, -0.5, 8.5, -0.5, 2.5, true);
    EXPECT_EQ(model.numSelectedPts, 9);
    EXPECT_EQ(model.selectionCapacity(), 10);
    model.manualSelect(&canvas, 9.01, 0.02);
    EXPECT_EQ(model.numSelectedPts, 10);
    EXPECT_EQ(model.selectionCapacity(), 110);
    EXPECT_EQ(model.selectedPoint(10), 10);
    // A second click on the same point takes it out again.
    model.manualSelect(&canvas, 9.0, 0.0);
    EXPECT_EQ(model.numSelectedPts, 9);
    canvas.clearRecord();
    model.selectAll(&canvas);
    EXPECT_EQ(model.numSelectedPts, 20);
    EXPECT_EQ(model.selectedPoint(10), 10);
    EXPECT_FALSE(canvas.primitives().empty());  // only the newly added ones are drawn
    std::vector<double> X, Y, Z;
    std::vector<std::string> numbers, labels;
    ASSERT_TRUE(model.GetSelected(X, Y, Z, numbers, labels));
    EXPECT_EQ(X.size(), 21u);
    EXPECT_EQ(numbers[1], "101");
    const std::uint64_t revision = BackgroundModelsRevision();
    model.clearSelection(&canvas);
    EXPECT_NE(BackgroundModelsRevision(), revision);  // the plan draws the models afresh
    EXPECT_EQ(model.numSelectedPts, 0);
    EXPECT_EQ(model.selectionCapacity(), 100);
    EXPECT_FALSE(model.GetSelected(X, Y, Z, numbers, labels));
}

TEST_F(Model, DrawingFollowsTheShowFlags) {
    loadSite();
    RecordingCanvas canvas;
    canvas.Scale(400090, 300240, 400140, 300190);
    auto draw = [&](bool tri, bool surf, bool points, bool force) {
        model.setShowTriangles(tri);
        model.setShowSurface(surf);
        model.setShowPoints(points);
        model.setShowLines(false);
        canvas.clearRecord();
        model.DrawMe(&canvas, 0, 0, 0, 0, 400090, 300190, 400140, 300240, force);
        return canvas.primitives().size();
    };
    EXPECT_EQ(draw(false, false, false, false), 0u);
    const auto trianglesOnly = draw(true, false, false, false);
    const auto surfacesOnly = draw(false, true, false, false);
    EXPECT_GT(trianglesOnly, 0u);
    EXPECT_GT(surfacesOnly, 0u);
    EXPECT_GT(draw(false, false, false, true), 0u);  // forced points
    // The pen is as it was.
    canvas.setDrawStyle(0);
    canvas.setDrawWidth(3);
    draw(true, true, false, false);
    EXPECT_EQ(canvas.DrawStyle(), 0);
    EXPECT_EQ(canvas.DrawWidth(), 3);
}

namespace {
// The point drawing a model hands over, kept; nothing is drawn.
struct KeptPoints : FeatureDrawing {
    int calls = 0;
    Canvas* target = nullptr;
    double offsetX = 0, offsetY = 0, minX = 0, minY = 0, maxX = 0, maxY = 0, rotateX = 0, rotateY = 0;
    std::int32_t count = 0;
    std::vector<double> X, Y, Z;
    std::int32_t styleColour = -1;  // point style 2's colour while the points are drawn
    void DrawPoints(const PointDrawing& r) override {
        ++calls;
        target = r.target;
        offsetX = r.offsetX;
        offsetY = r.offsetY;
        minX = r.minX;
        minY = r.minY;
        maxX = r.maxX;
        maxY = r.maxY;
        rotateX = r.rotateX;
        rotateY = r.rotateY;
        count = r.pointCount;
        X.assign(r.X.begin(), r.X.end());
        Y.assign(r.Y.begin(), r.Y.end());
        Z.assign(r.Z.begin(), r.Z.end());
        styleColour = gPointStyles[2].colour;
    }
    void DrawLines(const LineDrawing&) override {}
};

// Where the primitives of one colour stand: the middle of each one's
// recorded points, rounded to the centimetre, once each.
std::set<std::pair<double, double>> PlacesInColour(const RecordingCanvas& canvas, Colour colour) {
    std::set<std::pair<double, double>> at;
    for (const Primitive& p : canvas.primitives()) {
        if (p.pen.colour != colour || p.world.empty()) continue;
        double x = 0, y = 0;
        for (const PointD& w : p.world) {
            x += w.x;
            y += w.y;
        }
        const double n = static_cast<double>(p.world.size());
        at.insert({std::round(x / n * 100) / 100, std::round(y / n * 100) / 100});
    }
    return at;
}
}  // namespace

// The points go to the point drawing with the model's own arrays, the plan's
// offsets, window and turning centre, in the model's colour; the selected
// points are drawn over them on the screen only, and only while the model
// shows its points.
TEST_F(Model, PointsAndTheSelectedPointsAreDrawnAsTheShowFlagsSay) {
    loadPoints({{{400100, 300200, 25.0}}, {{400110, 300200, 25.2}}, {{400110, 300210, 25.1}},
                {{400100, 300210, 24.9}}});
    const Colour colour = 0x00A000;  // green
    model.setColour(colour);
    model.manualSelect(nullptr, 400110.2, 300199.9);  // point 2
    model.manualSelect(nullptr, 400099.8, 300210.1);  // point 4
    ASSERT_EQ(model.numSelectedPts, 2);
    KeptPoints points;
    FeatureDrawing* before = setFeatureDrawing(&points);
    const std::int32_t styleColour = gPointStyles[2].colour;
    struct Case {
        bool show, force, screen;
        bool drawn, selectedDrawn;
    };
    const Case cases[] = {
        {false, false, true, false, false},  // nothing shown
        {true, false, true, true, true},     // shown on the screen
        {false, true, true, true, false},    // forced: the points, not the selection
        {true, false, false, true, false},   // printed: no selection
        {false, true, false, true, false},
    };
    RecordingCanvas canvas;
    canvas.Scale(400090, 300220, 400120, 300190);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.show << c.force << c.screen);
        model.setShowPoints(c.show);
        canvas.clearRecord();
        points = KeptPoints{};
        model.DrawMe(c.screen ? &canvas : nullptr, 2.5, -1.5, 400105, 300205, 400095, 300195, 400115, 300215,
                     c.force);
        EXPECT_EQ(points.calls, c.drawn ? 1 : 0);
        EXPECT_EQ(gPointStyles[2].colour, styleColour);
        if (c.drawn) {
            EXPECT_EQ(points.target, c.screen ? static_cast<Canvas*>(&canvas) : nullptr);
            EXPECT_EQ(points.styleColour, colour);
            EXPECT_EQ(points.offsetX, 2.5);
            EXPECT_EQ(points.offsetY, -1.5);
            EXPECT_EQ(points.minX, 400095);
            EXPECT_EQ(points.minY, 300195);
            EXPECT_EQ(points.maxX, 400115);
            EXPECT_EQ(points.maxY, 300215);
            EXPECT_EQ(points.rotateX, 400105);
            EXPECT_EQ(points.rotateY, 300205);
            EXPECT_EQ(points.count, 4);
            ASSERT_GE(points.X.size(), 5u);
            EXPECT_EQ(points.X[3], 400110);
            EXPECT_EQ(points.Y[3], 300210);
            EXPECT_EQ(points.Z[4], 24.9);
        }
        using Places = std::set<std::pair<double, double>>;
        const Places selected = c.selectedDrawn ? Places{{400100, 300210}, {400110, 300200}} : Places{};
        EXPECT_EQ(PlacesInColour(canvas, colour), selected);
    }
    setFeatureDrawing(before);
}

// The triangles are drawn where the model has them, outlined in the model's
// colour; one triangle is a model too.
// Each change to the selection is drawn as it is made, in the model's colour:
// the points a lasso or "select all" adds (and only those), a point clicked a
// second time and a cleared selection rubbed out in the picture's back colour.
TEST_F(Model, EachChangeToTheSelectionIsDrawnAsItIsMade) {
    loadPoints({{{400100, 300200, 25.0}}, {{400110, 300200, 25.2}}, {{400110, 300210, 25.1}},
                {{400100, 300210, 24.9}}});
    const Colour colour = 0x00A000;
    model.setColour(colour);
    model.setShowPoints(true);
    RecordingCanvas canvas;
    canvas.Scale(400090, 300220, 400120, 300190);
    const Colour back = 0xFFFFFF;
    canvas.setBackColor(back);
    using Places = std::set<std::pair<double, double>>;
    // A lasso round the southern two.
    std::vector<PlanXY> lasso{{400095, 300195}, {400115, 300195}, {400115, 300205}, {400095, 300205}};
    model.SelectInLasso(&canvas, lasso, 4, 400095, 400115, 300195, 300205, true);
    EXPECT_EQ(PlacesInColour(canvas, colour), (Places{{400100, 300200}, {400110, 300200}}));
    // All: the northern two are added and drawn.
    canvas.clearRecord();
    model.selectAll(&canvas);
    EXPECT_EQ(model.numSelectedPts, 4);
    EXPECT_EQ(PlacesInColour(canvas, colour), (Places{{400110, 300210}, {400100, 300210}}));
    EXPECT_TRUE(PlacesInColour(canvas, back).empty() || PlacesInColour(canvas, back) == PlacesInColour(canvas, colour));
    // Handed out in the order of selection, the last point of the model too.
    std::vector<double> X, Y, Z;
    std::vector<std::string> numbers, labels;
    ASSERT_TRUE(model.GetSelected(X, Y, Z, numbers, labels));
    ASSERT_EQ(X.size(), 5u);
    const std::set<int> northern{3, 4};
    EXPECT_EQ(std::set<int>({model.selectedPoint(3), model.selectedPoint(4)}), northern);
    for (std::size_t i = 1; i <= 4; ++i) {
        const std::int32_t p = model.selectedPoint(static_cast<std::int32_t>(i));
        EXPECT_EQ(X[i], model.X()[p]) << i;
        EXPECT_EQ(Y[i], model.Y()[p]) << i;
        EXPECT_EQ(Z[i], model.Z()[p]) << i;
        EXPECT_EQ(numbers[i], std::to_string(100 + p)) << i;
    }
    // Point 3 clicked again: rubbed out, nothing drawn in the model's colour.
    canvas.clearRecord();
    model.manualSelect(&canvas, 400110, 300210);
    EXPECT_EQ(model.numSelectedPts, 3);
    EXPECT_TRUE(PlacesInColour(canvas, colour).empty());
    EXPECT_EQ(PlacesInColour(canvas, back), (Places{{400110, 300210}}));
    // And once more: selected again and drawn.
    canvas.clearRecord();
    model.manualSelect(&canvas, 400110, 300210);
    EXPECT_EQ(model.numSelectedPts, 4);
    EXPECT_EQ(PlacesInColour(canvas, colour), (Places{{400110, 300210}}));
    canvas.clearRecord();
    model.manualSelect(&canvas, 400110, 300210);
    // Cleared: the other three rubbed out.
    canvas.clearRecord();
    model.clearSelection(&canvas);
    EXPECT_TRUE(PlacesInColour(canvas, colour).empty());
    EXPECT_EQ(PlacesInColour(canvas, back), (Places{{400100, 300200}, {400110, 300200}, {400100, 300210}}));
}

// A point coded with the block of the model's CAD side file stands as that
// block, drawn with the points, also when the side file holds that one block
// only: the tree's circle of radius 0.5 about the point.
TEST_F(Model, APointCodedWithTheOnlyBlockStandsAsThatBlock) {
    const std::string side = project.dir.file("site.CAD");
    std::filesystem::copy_file(fluvanta::test::fixturePath("cad/site.CAD"), side);
    CadBlocks all;
    CadLineTypesDictionary lineTypes;
    CadEntityData data;
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbOK);
    ReadCadDictionariesFromXml(side, all, lineTypes, data);
    ASSERT_TRUE(all.Find("TREE"));
    loadPoints({{{400100, 300200, 25.0}}, {{400110, 300200, 25.2}}},
               {}, {"GS", "CAD_TREE_2"});
    auto one = std::make_shared<CadBlocks>();
    one->Add("TREE", all.Item("TREE"));
    model.Set_Cad_Blocks(one);
    model.setShowPoints(true);
    KeptPoints points;
    FeatureDrawing* before = setFeatureDrawing(&points);
    RecordingCanvas canvas;
    canvas.Scale(400090, 300220, 400120, 300190);
    model.DrawMe(&canvas, 0, 0, 0, 0, 400090, 300190, 400120, 300220, false);
    setFeatureDrawing(before);
    std::vector<PointD> circles;
    for (const Primitive& p : canvas.primitives())
        if (p.kind == Primitive::Ellipse && !p.world.empty()) circles.push_back(p.world[0]);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0].x, 400110, 1e-6);
    EXPECT_NEAR(circles[0].y, 300200, 1e-6);
}

TEST_F(Model, TheTrianglesAreDrawnWhereTheyLieInTheModelsColour) {
    loadSite();
    const Colour colour = 0xC00000;
    model.setColour(colour);
    model.setShowTriangles(true);
    RecordingCanvas canvas;
    canvas.Scale(400090, 300240, 400140, 300190);
    model.DrawMe(&canvas, 0, 0, 0, 0, 400090, 300190, 400140, 300240, false);
    // The site's 4 x 4 points 10 m apart, each square cut in two from its
    // south-west corner: the middles of the 33 edges, each drawn.
    std::set<std::pair<double, double>> middles;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const double x = 400100 + 10 * i, y = 300200 + 10 * j;
            if (i < 3) middles.insert({x + 5, y});
            if (j < 3) middles.insert({x, y + 5});
            if (i < 3 && j < 3) middles.insert({x + 5, y + 5});
        }
    ASSERT_EQ(middles.size(), 33u);
    EXPECT_EQ(PlacesInColour(canvas, colour), middles);
}

TEST_F(Model, TheCadDictionariesAndLayerFlagsAreTheModelsWhileItsLinesAreDrawn) {
    loadSite();
    struct Lines : FeatureDrawing {
        CadEntityData* entities = nullptr;
        CadLineTypesDictionary* lineTypes = nullptr;
        CadBlocks* blocks = nullptr;
        std::size_t flags = 0;
        int calls = 0;
        void DrawLines(const LineDrawing& request) override {
            ++calls;
            entities = fluvanta::gCadEntities;
            lineTypes = fluvanta::gCadLineTypes;
            blocks = fluvanta::gCadBlocks;
            flags = request.layerFlags.size();
            EXPECT_EQ(request.entities, fluvanta::gCadEntities);
        }
    } lines;
    FeatureDrawing* before = setFeatureDrawing(&lines);
    CadEntityData outside;
    fluvanta::gCadEntities = &outside;
    gLayerFlags.assign(5, -1);
    model.setShowLines(true);
    RecordingCanvas canvas;
    canvas.Scale(400090, 300240, 400140, 300190);
    model.DrawMe(&canvas, 0, 0, 0, 0, 400090, 300190, 400140, 300240, false);
    ASSERT_EQ(lines.calls, 1);
    std::shared_ptr<CadEntityData> entities;
    model.Get_Cad_Enitiies(entities);
    EXPECT_EQ(lines.entities, entities.get());
    EXPECT_NE(lines.lineTypes, nullptr);
    EXPECT_NE(lines.blocks, nullptr);
    EXPECT_EQ(lines.flags, 201u);
    // Put back afterwards.
    EXPECT_EQ(fluvanta::gCadEntities, &outside);
    EXPECT_EQ(fluvanta::gCadLineTypes, nullptr);
    EXPECT_EQ(gLayerFlags, std::vector<std::int16_t>(5, -1));
    fluvanta::gCadEntities = nullptr;
    setFeatureDrawing(before);
}

namespace {
// A section service that gives four points across the site's two surfaces
// (layer 2 on the west, 3 on the east) and one feature-line crossing.
struct FakeSections : ModelSections {
    void SectionAlongString(std::int16_t, const ModelView&, SplitArray<double>& x, SplitArray<double>& y,
                            SplitArray<double>& z, std::int32_t& count, std::int16_t& stop) override {
        const double xs[] = {400101, 400105, 400115, 400125};
        for (int i = 1; i <= 4; ++i) {
            x[i] = xs[i - 1];
            y[i] = 300202;
            z[i] = SiteLevel(x[i], y[i]);
        }
        count = 4;
        stop = 0;
    }
    void SectionFeatureLines(double x1, double y1, double x2, double y2, const SplitArray<double>&,
                             const SplitArray<double>&, const SplitArray<double>&,
                             const SplitArray<LineFeatureRecord>&, std::int32_t, std::vector<double>& levels,
                             std::vector<double>& e, std::vector<double>& n, std::vector<std::string>&,
                             std::vector<std::int32_t>&, std::int32_t& crossings, CadEntityData*) override {
        line = {x1, y1, x2, y2};
        ++crossings;
        levels[1] = 9;
        e[1] = 1;
        n[1] = 2;
    }
    std::array<double, 4> line{};  // the ends of the last line sectioned
};
}  // namespace

TEST_F(Model, ASectionAndItsDipSection) {
    loadSite();
    FakeSections sections;
    ModelSections* before = setModelSections(&sections);
    SplitArray<double> sx, sy, sz;
    std::int32_t numSecs = 0, numLine = 0, numDip = 0;
    std::vector<double> lx, ly, lz, dx, dy, dz;
    std::vector<std::int16_t> dl;
    model.sectionModel(0, sx, sy, sz, numSecs, lx, ly, lz, numLine, true, dx, dy, dz, numDip, dl);
    ASSERT_EQ(numSecs, 4);
    // The site's west cells are surface 2 (dip 0.15), the east cells 3 (0.3).
    // The dip starts at 0, so the first point follows the ground and is then
    // repeated 0.15 lower; where the surface changes it steps again.
    ASSERT_GE(numDip, 6);
    EXPECT_NEAR(dz[1], sz[1], 1e-9);
    EXPECT_EQ(dx[2], dx[1]);
    EXPECT_NEAR(dz[2], sz[1] - 0.15, 1e-9);
    bool stepped = false;
    for (int i = 2; i <= numDip; ++i)
        if (dx[static_cast<std::size_t>(i)] == dx[static_cast<std::size_t>(i - 1)] &&
            dz[static_cast<std::size_t>(i)] < dz[static_cast<std::size_t>(i - 1)] - 0.1)
            stepped = true;
    EXPECT_TRUE(stepped);
    EXPECT_EQ(model.NumLongSecPts(), 4);
    EXPECT_EQ(model.LongSecX()[4], 400125);
    EXPECT_GE(dl.size(), static_cast<std::size_t>(numDip) + 1);  // dimensioned with the dip section
    // A model without triangles gives the feature-line crossings as its section,
    // along the string of any slot, the first to the last.
    loadPoints({{{0, 0, 1}}, {{1, 1, 1}}});
    for (const int slotNumber : {1, kStringSlotCount - 1}) {
        SCOPED_TRACE(slotNumber);
        auto& slot = StringSlotAt(slotNumber);
        slot.horzEasting.redim(2);
        slot.horzNorthing.redim(2);
        // The line runs from the start of the string's first element to the
        // start of its second.
        slot.horzEasting[1] = 400100;
        slot.horzNorthing[1] = 300205;
        slot.horzEasting[2] = 400130 + slotNumber;
        slot.horzNorthing[2] = 300215;
        numSecs = 0;
        numLine = 0;
        sections.line = {};
        model.sectionModel(slotNumber, sx, sy, sz, numSecs, lx, ly, lz, numLine, true, dx, dy, dz, numDip, dl);
        EXPECT_EQ(numSecs, 0);
        EXPECT_EQ(numLine, 1);
        EXPECT_EQ(model.NumLongSecPts(), 1);
        EXPECT_EQ(model.LongSecZ()[1], 9);
        EXPECT_EQ(sections.line, (std::array<double, 4>{400100, 300205, 400130.0 + slotNumber, 300215}));
    }
    setModelSections(before);
}

// Three survey points on the site's plane and the one triangle between them,
// on surface 2 ("Road", dip 0.15); the third point's level as given.
// The triangle names its corners from `first` on (1, 2 or 3), the same way round.
void LoadOneTriangle(KyrBackgroundModel& model, double thirdLevel = 24.9, std::int32_t first = 1) {
    ResetModelReadingBuffers();
    const double pts[3][3] = {{400100, 300200, 25.0}, {400110, 300200, 25.2}, {400100, 300210, thirdLevel}};
    for (std::int32_t n = 1; n <= 3; ++n) {
        gModelX.ensureElement(n);
        gModelY.ensureElement(n);
        gModelZ.ensureElement(n);
        gModelLabels.ensureElement(n);
        gModelPointRecs.ensureElement(n);
        gModelX[n] = pts[n - 1][0];
        gModelY[n] = pts[n - 1][1];
        gModelZ[n] = pts[n - 1][2];
    }
    gModelNumPts = 3;
    for (auto* a : {&gModelTri, &gModelAdj}) a->ensureElement(1);
    gModelTriFlags.ensureElement(1);
    gModelTriLayers.ensureElement(1);
    const auto corner = [first](std::int32_t k) { return (first - 1 + k) % 3 + 1; };
    gModelTri[1] = TriSlots{corner(0), corner(1), corner(2)};
    gModelAdj[1] = TriSlots{0, 0, 0};
    gModelTriFlags[1] = 1;
    gModelTriLayers[1] = 2;
    gModelNumTris = 1;
    gSurfaces.name[2] = "Road";
    gSurfaces.dip[2] = 0.15;
    gSurfaces.use[2] = true;
    gSurfaces.name[1] = "Verge";
    model.LoadModelData(gSurfaces);
}

TEST_F(Model, AModelOfOneTriangle) {
    // Listed from its second corner, so that point 1 comes last.
    LoadOneTriangle(model, 24.9, 2);
    ASSERT_EQ(model.NumberOfTrriangles(), 1);

    // Levels inside the triangle follow the plane; outside there are none.
    EXPECT_NEAR(model.CalcLevel(400102, 300202), 25.02, 1e-9);
    EXPECT_EQ(model.CalcLevel(400109, 300209), -999);
    ModelRecord record;
    model.GetModelRecord(record);
    EXPECT_NEAR(LevelFromRecord(record, 400102, 300202), 25.02, 1e-9);

    // Half of a 10 m square on a plane falling 1 in 50 and 1 in 100.
    const double area = 50 * std::sqrt(1 + 0.02 * 0.02 + 0.01 * 0.01);
    EXPECT_NEAR(model.GetAreaOfSurface(2), area, 1e-9);
    const std::vector<double> areas = model.GetAreasOfSurfaces();
    ASSERT_EQ(areas.size(), 256u);
    EXPECT_NEAR(areas[2], area, 1e-9);
    EXPECT_EQ(areas[1], 0);

    // Flat copies of the points replace what the caller's arrays held.
    std::vector<double> X(10, 7.0), Y(10, 7.0), Z(10, 7.0);
    std::int32_t count = 0;
    model.ExtractCoordsAs32bit(X, Y, Z, count);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(X.size(), 4u);
    EXPECT_EQ(Y.size(), 4u);
    EXPECT_EQ(Z.size(), 4u);
    EXPECT_EQ(X[2], 400110);
    EXPECT_EQ(Y[3], 300210);
    EXPECT_EQ(Z[3], 24.9);

    // Everything copied back out into the reading buffers, surfaces 1 on.
    ResetModelReadingBuffers();
    SurfaceTable out;
    model.ExtractAllModelData(out);
    EXPECT_EQ(gModelNumPts, 3);
    EXPECT_EQ(gModelX[2], 400110);
    EXPECT_EQ(gModelY[3], 300210);
    EXPECT_EQ(gModelZ[2], 25.2);
    EXPECT_EQ(gModelNumTris, 1);
    EXPECT_EQ(gModelTri[1][2], 1);
    EXPECT_EQ(gModelTriFlags[1], 1);
    EXPECT_EQ(gModelTriLayers[1], 2);
    EXPECT_EQ(out.name[1], "Verge");
    EXPECT_EQ(out.name[2], "Road");
    EXPECT_EQ(out.dip[2], 0.15);

    // Drawn, its three edges in the model's colour.
    {
        RecordingCanvas plan;
        plan.Scale(400090, 300220, 400120, 300190);
        model.setColour(0x0000C0);
        model.setShowTriangles(true);
        model.DrawMe(&plan, 0, 0, 0, 0, 400090, 300190, 400120, 300220, false);
        EXPECT_EQ(PlacesInColour(plan, 0x0000C0),
                  (std::set<std::pair<double, double>>{{400105, 300200}, {400105, 300205}, {400100, 300205}}));
    }

    // Torn down: no points, triangles, levels or selection.
    RecordingCanvas canvas;
    canvas.Scale(400090, 300220, 400120, 300190);
    model.selectAll(&canvas);
    EXPECT_EQ(model.numSelectedPts, 3);
    model.tearDown();
    EXPECT_EQ(model.numSelectedPts, 0);
    EXPECT_EQ(model.NumberOfPoints(), 0);
    EXPECT_EQ(model.NumberOfTrriangles(), 0);
    EXPECT_EQ(model.CalcLevel(400102, 300202), -999);
}


// A point surveyed without a level (-999) gives its triangles no slope to
// measure: such a triangle counts its plan area, half of the 10 m square,
// not the area of a face falling a thousand metres to that point.
TEST_F(Model, ATriangleOnAPointWithoutALevelCountsItsPlanArea) {
    // Whichever corner the triangle names first: half a 10 m square on the
    // plane falling 1 in 50 and 1 in 100, or flat without the third level.
    const double sloped = 50 * std::sqrt(1 + 0.02 * 0.02 + 0.01 * 0.01);
    for (std::int32_t first = 1; first <= 3; ++first) {
        for (double level : {24.9, -999.0}) {
            SCOPED_TRACE(std::to_string(first) + " " + std::to_string(level));
            LoadOneTriangle(model, level, first);
            ASSERT_EQ(model.NumberOfTrriangles(), 1);
            const double want = level == -999 ? 50 : sloped;
            EXPECT_NEAR(model.GetAreaOfSurface(2), want, 1e-9);
            EXPECT_NEAR(model.GetAreasOfSurfaces()[2], want, 1e-9);
        }
    }
}
TEST_F(Model, AFileThatIsNotThereHasNoDate) {
    EXPECT_EQ(FileDateTime(""), 0);
    EXPECT_EQ(FileDateTime(project.dir.file("Coord/missing.GPF")), 0);
    const std::string gpf = project.site();
    EXPECT_GT(FileDateTime(gpf), 25569);  // after 1 January 1970
    // Changed half a second after noon on 1 March 2026 (UTC): day 46082 from
    // 30 December 1899 (46023 for 1 January 2026, then 31 + 28 days), plus
    // half a day and half a second.
    const timespec times[2] = {{1772366400, 500000000}, {1772366400, 500000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, gpf.c_str(), times, 0), 0);
    EXPECT_NEAR(FileDateTime(gpf), 46082.5 + 0.5 / 86400, 1e-9);
}

TEST_F(Model, FlatCopiesHoldEveryPointAndTriangle) {
    loadSite();
    std::vector<double> X, Y, Z;
    TriTable tri, adj;
    FlagTable con, layers;
    std::int32_t n = 0, nT = 0;
    model.ExtractModel32(X, Y, Z, n, tri, adj, con, layers, nT, true);
    ASSERT_EQ(n, 16);
    ASSERT_EQ(nT, 18);
    // Points 0..16 and triangles 0..18, each the model's own.
    ASSERT_EQ(X.size(), 17u);
    ASSERT_EQ(Y.size(), 17u);
    ASSERT_EQ(Z.size(), 17u);
    ASSERT_EQ(tri.size(), 19u);
    ASSERT_EQ(layers.size(), 19u);
    for (std::int32_t i = 1; i <= n; ++i) {
        EXPECT_EQ(X[i], model.X()[i]);
        EXPECT_EQ(Y[i], model.Y()[i]);
        EXPECT_EQ(Z[i], model.Z()[i]);
    }
    EXPECT_EQ(X[1], 400100);
    EXPECT_EQ(layers[1], 2);
    for (std::int32_t t = 1; t <= nT; ++t) EXPECT_EQ(tri[t], model.triangles()[t]);
    // The coordinates alone.
    std::vector<double> x2, y2, z2;
    std::int32_t n2 = 0;
    model.ExtractCoordsAs32bit(x2, y2, z2, n2);
    EXPECT_EQ(n2, 16);
    EXPECT_EQ(x2, X);
    EXPECT_EQ(z2, Z);
}

TEST_F(Model, CountsThatFillTheirLastBlockAreTakenWhole) {
    // 99 points and 99 triangles fill block 0 exactly (elements 1..99).
    for (const std::int32_t count : {99, 100, 199}) {
        SCOPED_TRACE(count);
        ResetModelReadingBuffers();
        gModelX.redim(LastBlockFor(count));
        gModelY.redim(LastBlockFor(count));
        gModelZ.redim(LastBlockFor(count));
        gModelLabels.redim(LastBlockFor(count));
        gModelPointRecs.redim(LastBlockFor(count));
        for (std::int32_t i = 1; i <= count; ++i) gModelX[i] = i, gModelY[i] = 2 * i, gModelZ[i] = 10;
        gModelNumPts = count;
        gModelTri.redim(LastBlockFor(count));
        gModelAdj.redim(LastBlockFor(count));
        gModelTriFlags.redim(LastBlockFor(count));
        gModelTriLayers.redim(LastBlockFor(count));
        for (std::int32_t t = 1; t <= count; ++t) gModelTri[t] = {1, 2, 3}, gModelTriLayers[t] = 1;
        gModelNumTris = count;
        model.LoadModelData(gSurfaces);
        EXPECT_EQ(model.NumberOfPoints(), count);
        EXPECT_EQ(model.NumberOfTrriangles(), count);
        EXPECT_EQ(model.Model_MaxX(), count);
        EXPECT_EQ(model.Model_MaxY(), 2 * count);
    }
}
