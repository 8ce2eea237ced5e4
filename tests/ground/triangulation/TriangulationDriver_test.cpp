#include "ground/triangulation/TriangulationDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "NetworkChecks.h"
#include "ground/models/CoordinateFileReader.h"
#include "ground/sections/SectionErrorLog.h"
#include "ground/triangulation/TriangulationRunState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

struct Driver : ::testing::Test {
    ScriptedUi ui;
    UiOverride guard{ui};
    TriTable tri, adj;
    FlagTable flags, layers;
    std::int32_t count = -1;
    LineRecords records;
    std::string message = "before";
    void TearDown() override { gLogSectionErrors = false; }
    bool run(const PointSet& p, bool inHouse, double longest = 0, TriangulationProgress* progress = nullptr,
             StepTextSink* text = nullptr) {
        return Triangulate(p.X, p.Y, p.Z, p.n(), records, 0, tri, adj, flags, layers, count, longest, false, true,
                           false, false, 0, 0, message, progress, text, inHouse);
    }
};

struct RecordingProgress : TriangulationProgress, StepTextSink {
    std::vector<int> percentages;
    std::vector<std::string> texts;
    int begins = 0, ends = 0;
    int cancelAfter = -1;  // cancel when this many percentages were written
    bool status = true;
    void setStatus(bool s) override { status = s; }
    bool cancelRequested() override {
        return cancelAfter >= 0 && static_cast<int>(percentages.size()) >= cancelAfter;
    }
    void setPercentage(int p) override { percentages.push_back(p); }
    void beginStep() override { ++begins; }
    void endStep() override { ++ends; }
    void showStepText(const std::string& t) override { texts.push_back(t); }
};

}  // namespace

TEST_F(Driver, TooFewPointsOrAllAtOnePlaceFailSilently) {
    PointSet two;
    two.add(0, 0);
    two.add(1, 1);
    EXPECT_FALSE(run(two, true));
    EXPECT_EQ(count, 0);
    PointSet same;
    for (int i = 0; i < 5; ++i) same.add(400000, 300000);
    count = 7;
    EXPECT_FALSE(run(same, false));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(Driver, ASurveyAlongAStraightFenceMakesNoFlatTriangles) {
    // A survey of 264 points whose east side runs along a fence at exactly
    // x = 400600: two site corners and nine levels between them lie on it,
    // and about a tenth of the other points were taken within 2 m inside it,
    // where the circles of thin triangles against the fence are huge. Read
    // as the program reads the file, turned through each quarter about
    // (400300, 300250) (which keeps the fence on one grid line) and numbered
    // in file order, reversed and shuffled: each time every triangle has an
    // area, and 264 points with 15 on the outline give 2n - h - 2 triangles.
    SplitTextArray labels;
    SplitArray<double> FX, FY, FZ;
    ModelPointRecords recs;
    std::int32_t read = 0;
    bool readOk = false;
    ReadCoordinateFile(fluvanta::test::fixturePath("ground/fence.GPF"), labels, FX, FY, FZ, read, recs, readOk);
    ASSERT_TRUE(readOk);
    ASSERT_EQ(read, 264);
    std::vector<std::array<double, 3>> survey;
    int onFence = 0;
    for (std::int32_t i = 1; i <= read; ++i) {
        survey.push_back({FX[i], FY[i], FZ[i]});
        if (FX[i] == 400600) ++onFence;
    }
    ASSERT_EQ(onFence, 11);
    const std::int32_t onOutline = onFence + 4;  // and the site's four other corners

    const double cx = 400300, cy = 300250;
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int order = 0; order < 5; ++order) {
            std::vector<std::array<double, 3>> pts = survey;
            if (order == 1) std::reverse(pts.begin(), pts.end());
            if (order > 1) std::shuffle(pts.begin(), pts.end(), std::mt19937(order - 1));
            PointSet p;
            for (auto [x, y, z] : pts) {
                for (int k = 0; k < quarter; ++k) {
                    const double dx = x - cx, dy = y - cy;
                    x = cx - dy;
                    y = cy + dx;
                }
                p.add(x, y, z);
            }
            SCOPED_TRACE(::testing::Message() << "quarter " << quarter << " order " << order);
            ASSERT_TRUE(run(p, true));
            CheckConventions(p.X, p.Y, tri, adj, count);
            EXPECT_EQ(count, 2 * p.n() - onOutline - 2);
            CheckEmptyCircles(p.X, p.Y, tri, adj, count);
        }
    }
}

TEST_F(Driver, PointsOnALineAreReported) {
    PointSet line;
    for (int i = 0; i < 6; ++i) line.add(400000 + i, 300000 + 2 * i);
    for (bool inHouse : {true, false}) {
        ui.clearEvents();
        ui.pushAnswer(vbOK);
        EXPECT_FALSE(run(line, inHouse));
        EXPECT_EQ(count, 0);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, "Couldn't triangulate these points\r\nAll the points lie on a line.");
        EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
    }
    // Three points on a line do not pass for a triangle either.
    PointSet three;
    three.add(0, 0);
    three.add(5, 5);
    three.add(10, 10);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(run(three, false));
}

TEST_F(Driver, TooFewLevelsAndTheLogSwitch) {
    PointSet p;
    p.add(0, 0);
    p.add(10, 0);
    p.add(5, 5, -999);
    p.add(0, 9, -999);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(run(p, false));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Couldn't triangulate these points\r\nRequire at least three points with valid levels.");
    gLogSectionErrors = true;
    EXPECT_FALSE(run(p, true));
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(count, 0);
}

TEST_F(Driver, BothRoutesGiveFlagsAndLayers) {
    auto p = RandomPoints(300, 9, 400000, 300000);
    for (bool inHouse : {true, false}) {
        ASSERT_TRUE(run(p, inHouse));
        EXPECT_EQ(message, "");
        CheckConventions(p.X, p.Y, tri, adj, count);
        for (std::int32_t t = 1; t <= count; ++t) {
            EXPECT_EQ(flags[t], -1);
            EXPECT_EQ(layers[t], inHouse ? 0 : 1);
        }
    }
}

TEST_F(Driver, ProgressStepsAndCancel) {
    auto p = RandomPoints(400, 2);
    RecordingProgress progress;
    ASSERT_TRUE(run(p, true, 0, &progress, &progress));
    EXPECT_FALSE(progress.status);
    EXPECT_EQ(progress.texts, (std::vector<std::string>{"Triangulating - Working out Convex Hull",
                                                        "Triangulating - Working out Triangles"}));
    EXPECT_EQ(progress.begins, 1);
    EXPECT_EQ(progress.ends, 1);
    ASSERT_FALSE(progress.percentages.empty());
    EXPECT_EQ(progress.percentages.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.percentages.begin(), progress.percentages.end()));

    RecordingProgress cancel;
    cancel.cancelAfter = 10;
    EXPECT_FALSE(run(p, true, 0, &cancel, &cancel));
    EXPECT_EQ(cancel.percentages.size(), 10u);
}

TEST_F(Driver, CancelThroughTheProgressDisplay) {
    auto p = RandomPoints(2000, 5);
    ui.cancelProgressAt(20);
    ProgressScope scope("Triangulating", true);
    ProgressScopeTriangulation progress(scope);
    EXPECT_FALSE(run(p, true, 0, &progress, &progress));
}

// A whole run on the program's progress display: each step shows its text
// from 0 %.
TEST_F(Driver, EachStepOnTheProgressDisplayStartsFromNothing) {
    auto p = RandomPoints(300, 9, 400000, 300000);
    ProgressScope scope("Triangulating", true);
    ProgressScopeTriangulation progress(scope);
    ASSERT_TRUE(run(p, true, 0, &progress, &progress));
    std::vector<std::string> steps;
    for (const UiEvent& e : ui.events()) {
        if (e.kind != UiEvent::Kind::ProgressUpdate || (!steps.empty() && e.text == steps.back())) continue;
        steps.push_back(e.text);
        EXPECT_EQ(e.number, 0) << e.text;
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"Triangulating - Working out Convex Hull",
                                               "Triangulating - Working out Triangles"}));
}

// Break lines asked for but no line records: the side limit decides, and a
// triangle with one side longer than the limit leaves the surface.
TEST_F(Driver, WithoutLineRecordsTheLongestSideDecides) {
    PointSet p;
    p.add(0, 0);
    p.add(9, 0);
    p.add(4.5, std::sqrt(100 - 4.5 * 4.5));  // sides 9, 10 and 10
    p.add(9 + 10.5, 0.5);                    // every triangle on it has a side above 10
    ASSERT_TRUE(run(p, true, 10));
    int within = 0;
    for (std::int32_t t = 1; t <= count; ++t) {
        if (flags[t] != -1) {
            EXPECT_EQ(flags[t], 0);
            continue;
        }
        ++within;
        std::vector<std::int32_t> corners{tri[t][0], tri[t][1], tri[t][2]};
        std::sort(corners.begin(), corners.end());
        EXPECT_EQ(corners, (std::vector<std::int32_t>{1, 2, 3}));
    }
    EXPECT_EQ(within, 1);
    EXPECT_EQ(message, "");
    // A limit below every side leaves no triangle on the surface.
    ASSERT_TRUE(run(p, true, 0.5));
    for (std::int32_t t = 1; t <= count; ++t) EXPECT_EQ(flags[t], 0);
    // One triangle alone, its corners given in each order, by both routes:
    // sides 9, 10 and 10 are within a limit of 10; sides 9, 10 and 10.5 are
    // not (its apex 10 from (0, 0) and 10.5 from (9, 0): x = (100 - 110.25
    // + 81) / 18, y = sqrt(100 - x^2)).
    const double ax = 70.75 / 18, ay = std::sqrt(100 - ax * ax);
    struct Corners {
        double x[3], y[3];
        std::int16_t flag;
    } const triangles[] = {{{400000, 400009, 400004.5}, {300000, 300000, 300000 + std::sqrt(100 - 4.5 * 4.5)}, -1},
                           {{400000, 400009, 400000 + ax}, {300000, 300000, 300000 + ay}, 0}};
    for (const Corners& c : triangles)
        for (int first = 0; first < 3; ++first)
            for (bool inHouse : {true, false}) {
                SCOPED_TRACE(::testing::Message() << c.flag << " first " << first << (inHouse ? " in-house" : ""));
                PointSet one;
                for (int k = 0; k < 3; ++k) one.add(c.x[(first + k) % 3], c.y[(first + k) % 3]);
                ASSERT_TRUE(run(one, inHouse, 10));
                ASSERT_EQ(count, 1);
                EXPECT_EQ(flags[1], c.flag);
            }
}

// Three levels on one line, the third on the last point: the reason given is
// the line, not too few levels.
TEST_F(Driver, ThreeLevelsOnALineAreReportedAsALine) {
    PointSet p;
    p.add(400000, 300000);
    p.add(400005, 300005, -999);
    p.add(400010, 300010);
    p.add(400015, 300015);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(run(p, true));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Couldn't triangulate these points\r\nAll the points lie on a line.");
    EXPECT_EQ(count, 0);
}

// The steps after the triangles: a closed boundary line (also a break line)
// through four points of a survey grid. Each step is shown and begun and
// ended on the progress display; a Cancel in the break line step just ends
// the run, a Cancel in the boundary step ends it aborted until the next run
// starts afresh; without the boundary step the side limit sets the flags.
TEST_F(Driver, TheBreakLineAndBoundaryStepsAndTheirCancels) {
    ResetFeatureDefinitions();
    gLineFeatureDefs.resize(2);
    gLineFeatureDefs[1].code = FixedText32("BOUNDARY");
    gLineFeatureDefs[1].breakline = 2;  // the surface lies left of the line
    gLineFeatureCount = 1;
    PointSet p;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) p.add(400000 + 10 * i + (j % 2) * 0.5, 300000 + 10 * j, 10 + i * 0.1);
    // Anticlockwise through points 8, 14, 15 and 9 (columns 1 and 2, rows 1 and 2).
    const std::vector<std::int32_t> ring{8, 14, 15, 9};
    std::int32_t recordCount = 0;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        ++recordCount;
        records.ensureElement(recordCount);
        LineFeatureRecord r;
        r.lineDefIndex = 1;
        r.breakline = 2;
        r.pointNumber = ring[k];
        r.joinPoint = k + 1 < ring.size() ? ring[k + 1] : 0;
        r.startsLine = k == 0;
        r.endLine = k + 1 == ring.size();
        r.closeLine = k + 1 == ring.size();
        r.stringNumber = 1;
        records[recordCount] = r;
    }
    struct CancelAtStep : RecordingProgress {
        std::string step;
        // Asked only at the test that follows the step's last call (after it
        // wrote 100 and was asked once more in its loop).
        bool afterItsLoop = false;
        int sinceFull = -1;
        void setPercentage(int p) override {
            RecordingProgress::setPercentage(p);
            if (p == 100 && !texts.empty() && texts.back() == step) sinceFull = 0;
        }
        bool cancelRequested() override {
            if (step.empty() || texts.empty() || texts.back() != step) return false;
            if (!afterItsLoop) return true;
            return sinceFull >= 0 && ++sinceFull == 2;
        }
    };
    const std::string kBreakLines = "Triangulating - Applying Break Lines";
    const std::string kBoundaries = "Triangulating - Setting Contour Boundaries";
    struct Case {
        std::string cancelAt;
        bool boundaries;
        bool built, aborted;
        int steps;  // begun (the triangles' step too), and ended unless cancelled
        bool afterItsLoop = false;
    } cases[] = {
        {"", true, true, false, 3},
        {kBreakLines, true, false, false, 2},
        {kBoundaries, true, false, true, 3},
        {"", false, true, false, 2},
        // A cancel seen only once a step's calls are over still stops the
        // run there; after the boundaries it sets no abort.
        {kBreakLines, true, false, false, 2, true},
        {kBoundaries, true, false, false, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelAt + (c.boundaries ? " with boundaries" : " without boundaries") +
                     (c.afterItsLoop ? ", after its loop" : ""));
        CancelAtStep progress;
        progress.step = c.cancelAt;
        progress.afterItsLoop = c.afterItsLoop;
        message = "before";
        const bool built = Triangulate(p.X, p.Y, p.Z, p.n(), records, recordCount, tri, adj, flags, layers, count, 0.5,
                                       false, true, c.boundaries, false, 0, 0, message, &progress, &progress, true);
        EXPECT_EQ(built, c.built);
        EXPECT_EQ(gTriangulationRun.abort, c.aborted);
        EXPECT_EQ(progress.begins, c.steps);
        EXPECT_EQ(progress.ends, c.cancelAt.empty() ? c.steps : c.steps - 1);
        EXPECT_EQ(progress.texts.back(), c.cancelAt.empty() ? (c.boundaries ? kBoundaries : kBreakLines) : c.cancelAt);
        EXPECT_GT(count, 0);  // what was built stays
        // Built or cancelled, the network handed back names only points: no
        // boundary mark is left on any triangle.
        for (std::int32_t t = 1; t <= count; ++t)
            for (int k = 0; k < 3; ++k) EXPECT_GT(tri[t][k], 0) << "triangle " << t;
        if (!c.built) continue;
        EXPECT_EQ(message, "");
        // Each step's share done runs to 100 % of its records or triangles,
        // never beyond; the last step written ends at 100.
        ASSERT_FALSE(progress.percentages.empty());
        EXPECT_EQ(progress.percentages.back(), 100);
        EXPECT_LE(*std::max_element(progress.percentages.begin(), progress.percentages.end()), 100);
        if (!c.boundaries) {
            // Every side is longer than half a metre: no triangle is surface.
            for (std::int32_t t = 1; t <= count; ++t) EXPECT_EQ(flags[t], 0);
        } else {
            // The boundary decides the cell inside it (two triangles,
            // surface); the rest is outside it, or beyond the side limit.
            int inside = 0;
            for (std::int32_t t = 1; t <= count; ++t) inside += flags[t] == -1;
            EXPECT_EQ(inside, 2);
        }
    }
    ResetFeatureDefinitions();
}

TEST_F(Driver, APlotShotTwiceAtItsCornersIsModelledWhole) {
    // A 60 m by 45 m plot shot at its four corners and again at each of
    // them (the second shot higher, lower or level with the first), with a
    // shot in the middle: both methods cover the whole plot, 2700 m2, in
    // four triangles round the middle shot, whichever corner comes last.
    for (int last = 0; last < 4; ++last) {
        const double corner[4][2] = {{400000, 300000}, {400060, 300000}, {400060, 300045}, {400000, 300045}};
        PointSet p;
        for (int k = 0; k < 4; ++k) p.add(corner[k][0], corner[k][1], 5);
        for (int k = 0; k < 4; ++k) {
            const int c = (last + 1 + k) % 4;
            p.add(corner[c][0], corner[c][1], 4.5 + 0.5 * k);
        }
        p.add(400030, 300020, 5);
        for (bool inHouse : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "second shots ending at corner " << last + 1
                                              << (inHouse ? ", in-house" : ", outside triangulator"));
            ASSERT_TRUE(run(p, inHouse));
            EXPECT_EQ(count, 4);
            EXPECT_NEAR((double)CheckConventions(p.X, p.Y, tri, adj, count), 2700.0, 1e-9);
        }
    }
}

TEST_F(Driver, SmallSurveysAndShotsAtOnePlace) {
    // Surveys at the edge of what makes a network: a chamber's three corners
    // (one triangle), a cover slab 0.6 m square (small, but a model), and
    // three shots of which the first two were taken at one place (all the
    // points but one at one place: a line, reported as such).
    struct Case {
        const char* what;
        std::vector<std::array<double, 2>> points;
        bool built;
        std::int32_t triangles;
        const char* message;  // the message shown, or none
    } const cases[] = {
        {"a chamber's three corners", {{400010, 300020}, {400011.2, 300020}, {400010.6, 300021.5}}, true, 1, nullptr},
        {"a cover slab 0.6 m square with its middle",
         {{400010, 300020}, {400010.6, 300020}, {400010.6, 300020.6}, {400010, 300020.6}, {400010.3, 300020.25}},
         true, 4, nullptr},
        {"two shots at one place and a third",
         {{400010, 300020}, {400010, 300020}, {400013, 300024}},
         false, 0, "Couldn't triangulate these points\r\nAll the points lie on a line."},
    };
    for (const Case& c : cases) {
        for (bool inHouse : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.what << (inHouse ? ", in-house" : ", outside triangulator"));
            ui.clearEvents();
            PointSet p;
            for (const auto& [x, y] : c.points) p.add(x, y);
            if (c.message) ui.pushAnswer(vbOK);
            EXPECT_EQ(run(p, inHouse), c.built);
            EXPECT_EQ(count, c.triangles);
            if (c.built) CheckConventions(p.X, p.Y, tri, adj, count);
            ASSERT_EQ(ui.boxes().size(), c.message ? 1u : 0u);
            if (c.message) {
                EXPECT_EQ(ui.boxes()[0].text, c.message);
            }
        }
    }
}

TEST_F(Driver, TheProgressDrawingIsSetToTheUnitSpaceAndDrawnInTheEdgeColour) {
    // The run's picture given the drawing space -0.1 .. 1.1 across and
    // 1.1 .. -0.1 down when asked, and the hull and the triangles drawn on it
    // in the edge colour (a flipped pair rubbed out in the background's).
    RecordingCanvas picture;
    picture.setBackColor(0xFFFFFF);
    picture.clearRecord();
    gTriangulatePicture = &picture;
    PointSet p;
    p.add(0.1, 0.1);
    p.add(0.9, 0.2);
    p.add(0.8, 0.9);
    p.add(0.2, 0.8);
    p.add(0.5, 0.45);
    const Colour edge = 0x3366CC;
    const bool built = Triangulate(p.X, p.Y, p.Z, p.n(), records, 0, tri, adj, flags, layers, count, 0, true, false,
                                   false, true, edge, 0x00FF00, message, nullptr, nullptr, true);
    gTriangulatePicture = nullptr;
    gTriangulationRun.draw = false;
    ASSERT_TRUE(built);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(picture.ScaleLeft(), -0.1);
    EXPECT_EQ(picture.ScaleTop(), 1.1);
    EXPECT_EQ(picture.ScaleWidth(), 1.2);
    EXPECT_EQ(picture.ScaleHeight(), -1.2);
    EXPECT_EQ(picture.ForeColor(), edge);
    int inEdgeColour = 0;
    for (const Primitive& line : picture.primitives()) {
        EXPECT_EQ(line.kind, Primitive::Line);
        if (line.pen.colour == edge) ++inEdgeColour;
        else EXPECT_EQ(line.pen.colour, picture.BackColor());
    }
    // At least the hull's sides as they are found (three), and three lines
    // for each of the fan's two triangles and the three the middle shot
    // splits one of them into.
    EXPECT_GE(inEdgeColour, 3 + 5 * 3);
    // Every line runs from one shot to another, where they lie.
    for (const Primitive& line : picture.primitives()) {
        ASSERT_EQ(line.world.size(), 2u);
        for (const PointD& end : line.world) {
            bool atShot = false;
            for (std::int32_t i = 1; i <= p.n(); ++i)
                atShot = atShot || (std::fabs(end.x - p.X[i]) < 1e-12 && std::fabs(end.y - p.Y[i]) < 1e-12);
            EXPECT_TRUE(atShot) << end.x << ", " << end.y;
        }
    }
}

TEST_F(Driver, AHullTooThinForTheInHouseFanFailsWithoutAMessage) {
    // Shots 30 km either side of one 12 micrometres below their line: the
    // hull sees three corners and an area of 0.36 m2, but no corner turns
    // through a billionth of a radian, which the fan asks of a corner. The
    // in-house run fails, with no network and no message of its own.
    PointSet p;
    p.add(0, 0);
    p.add(60000, 0);
    p.add(30000, -0.000012);
    EXPECT_FALSE(run(p, true));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(ui.boxes().empty());
}
