#include "ground/models/ModelFileReading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ModelTestSupport.h"
#include "ground/models/PresentationFile.h"
#include "platform/runtime/Text.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

struct Reading : ::testing::Test {
    ModelProject project;
    ScriptedUi ui;
    UiOverride guard{ui};
};

const std::string kHeaderModelFileReading = ";KYR GROUND PLOT FILE VERSION 2\r\n";

}  // namespace

TEST_F(Reading, ASurveyWithItsTriangleFile) {
    const std::string gpf = project.site();
    ASSERT_TRUE(ReadModelFile(gpf));
    EXPECT_EQ(gModelNumPts, 16);
    EXPECT_EQ(gModelNumTris, 18);
    // Layer codes become layers and the flags -1.
    EXPECT_EQ(gModelTriLayers[1], 2);
    EXPECT_EQ(gModelTriFlags[1], -1);
    EXPECT_EQ(gModelTriLayers[3], 3);
    // The presentation file's surfaces.
    EXPECT_EQ(gSurfaces.name[2], "Verge, west");
    EXPECT_EQ(gSurfaces.hatch[2], 4);
    EXPECT_EQ(gSurfaces.fillColour[3], 16711680);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(Reading, ATriangleFileNameStandsForItsCoordinateFile) {
    project.site();
    ASSERT_TRUE(ReadModelFile(project.dir.file("Coord/site.tri")));
    EXPECT_EQ(gModelNumPts, 16);
    EXPECT_EQ(gModelNumTris, 18);
    EXPECT_FALSE(ReadModelFile(project.dir.file("Coord/site.txt")));
    // Refused at its name, it leaves no model of the earlier reading behind.
    EXPECT_EQ(gModelNumPts, 0);
    EXPECT_EQ(gModelNumTris, 0);
}

// Only the name's own extension says it is a triangle file: a folder whose
// name holds ".tri" or ".gpf" is part of the path.
TEST_F(Reading, AFolderNamedLikeATriangleFileIsPartOfThePath) {
    const std::string points = kHeaderModelFileReading + "1,A,0,0,1\r\n2,A,10,0,1\r\n3,A,10,10,1\r\n4,A,0,10,1\r\n";
    const std::string triangles = "0,2\r\n1,2,3,0,2,0,-1\r\n1,3,4,1,0,0,-1\r\n";
    for (const char* folder : {"Coord/Site.Trial", "Coord/old.tri.copy", "Coord/plots.gpf"}) {
        SCOPED_TRACE(folder);
        std::filesystem::create_directories(project.dir.file(folder));
        project.write(std::string(folder) + "/f.GPF", points);
        project.write(std::string(folder) + "/f.TRI", triangles);
        for (const char* name : {"/f.GPF", "/f.TRI"}) {
            ASSERT_TRUE(ReadModelFile(project.dir.file(std::string(folder) + name))) << name;
            EXPECT_EQ(gModelNumPts, 4) << name;
            EXPECT_EQ(gModelNumTris, 2) << name;
        }
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(Reading, AMissingFileIsReported) {
    ui.pushAnswer(vbOK);
    const std::string name = project.dir.file("Coord/gone.GPF");
    EXPECT_FALSE(ReadModelFile(name));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Can't read in model file " + name + "\rCan't find file - " + name);
}

TEST_F(Reading, FlagsGiveLayersByTheDefaultPair) {
    project.write("Coord/f.GPF", kHeaderModelFileReading + "1,A,0,0,1\r\n2,A,10,0,1\r\n3,A,10,10,1\r\n4,A,0,10,1\r\n");
    project.write("Coord/f.TRI", "0,3\r\n1,2,3,0,2,0,3\r\n1,3,4,1,0,0,-1\r\n2,3,4,0,0,0,0\r\n");
    ASSERT_TRUE(ReadModelFile(project.dir.file("Coord/f.GPF")));
    EXPECT_EQ(gModelTriLayers[1], 3);
    EXPECT_EQ(gModelTriLayers[2], 1);
    EXPECT_EQ(gModelTriLayers[3], 0);
    EXPECT_EQ(gModelTriFlags[1], -1);
    EXPECT_EQ(gModelTriFlags[2], -1);
    EXPECT_EQ(gModelTriFlags[3], 0);
}

TEST_F(Reading, ASurveyWithoutTrianglesIsModelledOnRequest) {
    const std::string gpf = project.site(false);
    ui.pushAnswer(vbYes);
    ASSERT_TRUE(ReadModelFile(gpf));
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "This survey has not been modelled.\r\nDo you want to model it ?");
    EXPECT_EQ(boxes[0].title, "Read Second Model");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(gModelNumTris, 18);  // a 4 x 4 grid: 2 x 9 cells
    for (std::int32_t t = 1; t <= gModelNumTris; ++t) {
        EXPECT_EQ(gModelTriFlags[t], -1);
        EXPECT_EQ(gModelTriLayers[t], 1);
    }
    // The reading showed its progress.
    bool progressShown = false;
    for (const auto& e : ui.events()) progressShown |= e.kind == UiEvent::Kind::ProgressBegin;
    EXPECT_TRUE(progressShown);
}

TEST_F(Reading, NoAndCancelAtTheQuestion) {
    const std::string gpf = project.site(false);
    ui.pushAnswer(vbNo);
    ASSERT_TRUE(ReadModelFile(gpf));
    EXPECT_EQ(gModelNumPts, 16);
    EXPECT_EQ(gModelNumTris, 0);
    ui.pushAnswer(vbCancel);
    EXPECT_FALSE(ReadModelFile(gpf));
}

TEST_F(Reading, TooFewLevelsOrPointsOnALine) {
    project.write("Coord/two.GPF", kHeaderModelFileReading + "1,A,0,0,1\r\n2,A,10,0,1\r\n3,A,10,10,-999\r\n4,A,0,10,-999\r\n");
    ui.pushAnswer(vbYes);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(ReadModelFile(project.dir.file("Coord/two.GPF")));
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].text,
              "The selected file contains less than 3 points with valid levels and could not be triangulated.");
    EXPECT_EQ(ui.boxes()[1].title, "Zentora");

    // Points on one line would give triangles of no area: refused.
    project.write("Coord/line.GPF", kHeaderModelFileReading + "1,A,0,0,1\r\n2,A,10,5,1\r\n3,A,20,10,1\r\n4,A,30,15,1\r\n");
    ui.pushAnswer(vbYes);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(ReadModelFile(project.dir.file("Coord/line.GPF")));
    EXPECT_EQ(ui.boxes().back().text, "Couldn't triangulate these points\r\nAll the points lie on a line.");
    EXPECT_EQ(gModelNumTris, 0);
    // The same at survey coordinates: a kerb line of five shots, 5 m apart
    // along the bearing (0.6, 0.8), the middle ones on the hull's line too.
    project.write("Coord/kerb.GPF", kHeaderModelFileReading + "1,KB,400000,300000,41\r\n2,KB,400003,300004,40.9\r\n"
                                                             "3,KB,400006,300008,40.8\r\n4,KB,400009,300012,40.7\r\n"
                                                             "5,KB,400012,300016,40.6\r\n");
    ui.pushAnswer(vbYes);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(ReadModelFile(project.dir.file("Coord/kerb.GPF")));
    EXPECT_EQ(ui.boxes().back().text, "Couldn't triangulate these points\r\nAll the points lie on a line.");
    EXPECT_EQ(gModelNumTris, 0);
}

TEST_F(Reading, CancelWhileTriangulatingOpensNothing) {
    std::string text = kHeaderModelFileReading;
    for (int i = 0; i < 3000; ++i)
        text += std::to_string(i) + ",GS," + std::to_string(400000 + (i * 7919) % 1000 + i * 0.001) + "," +
                std::to_string(300000 + (i * 104729) % 997) + ",10\r\n";
    project.write("Coord/big.GPF", text);
    ui.pushAnswer(vbYes);
    ui.cancelProgressAt(150);
    EXPECT_FALSE(ReadModelFile(project.dir.file("Coord/big.GPF")));
}

TEST_F(Reading, TrianglesNamingMissingPointsAreLeftOutAndReported) {
    project.write("Coord/b.GPF", kHeaderModelFileReading + "1,A,0,0,1\r\n2,A,10,0,1\r\n3,A,10,10,1\r\n4,A,0,10,1\r\n");
    project.write("Coord/b.TRI", "0,3\r\n1,2,3,0,2,0,-1\r\n1,3,99,1,0,7,-1\r\n1,3,4,-5,0,0,-1\r\n");
    ui.pushAnswer(vbOK);
    ASSERT_TRUE(ReadModelFile(project.dir.file("Coord/b.GPF")));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("1 triangles of b.TRI"), std::string::npos);
    EXPECT_EQ(gModelTri[2], (TriSlots{0, 0, 0}));
    EXPECT_EQ(gModelTriFlags[2], 0);
    EXPECT_EQ(gModelAdj[3][0], 0);  // a negative neighbour is none
}

// Read again (as a model does when its file changed) after the file has gone:
// the user is told, and the emptied name opens nothing. A triangle file's
// name stands for the coordinate file of its stem.
TEST_F(Reading, ReadingAgainAFileThatHasGoneSaysSo) {
    const std::string stem = project.dir.file("Coord/gone");
    std::string name = stem + ".tri";
    bool success = false;
    ui.pushAnswer(vbOK);
    ReadSecondModel(name, ReadingBuffers(), success);
    EXPECT_TRUE(name.empty());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Cannot read in Model.\r\nThe file " + UCase(stem + ".GPF") + " does not exist.");
    EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
}

TEST_F(Reading, WhichTrianglesNameWhatTheModelHas) {
    // Four points; each case puts one questionable triangle among good ones.
    const std::string gpf = kHeaderModelFileReading + "1,A,0,0,1\r\n2,A,10,0,1\r\n3,A,10,10,1\r\n4,A,0,10,1\r\n";
    struct Case {
        const char* tri;
        int broken;           // triangles reported and left out
        std::int32_t which;   // the triangle looked at
        TriSlots vertices;    // its vertices after the reading
        TriSlots neighbours;  // and its neighbours
    } const cases[] = {
        {"0,2\r\n0,2,3,0,2,0,-1\r\n1,3,4,1,0,0,-1\r\n", 1, 1, {0, 0, 0}, {0, 2, 0}},  // point 0: none
        {"0,2\r\n1,2,5,0,2,0,-1\r\n1,3,4,1,0,0,-1\r\n", 1, 1, {0, 0, 0}, {0, 2, 0}},  // point 5 of 4
        {"0,2\r\n1,2,3,0,2,0,-1\r\n1,3,4,1,0,0,-1\r\n", 0, 2, {1, 3, 4}, {1, 0, 0}},  // points 1 and 4 are there
        {"0,2\r\n1,2,3,0,3,0,-1\r\n1,3,4,2,0,0,-1\r\n", 0, 1, {1, 2, 3}, {0, 0, 0}},  // neighbour 3 of 2: none
        // Vertices partly 0 with a flag of 0, or all 0 with a flag in use:
        // not a line left empty, so reported.
        {"0,2\r\n0,2,0,0,2,0,0\r\n1,3,4,1,0,0,-1\r\n", 1, 1, {0, 0, 0}, {0, 2, 0}},
        {"0,2\r\n5,0,0,0,2,0,0\r\n1,3,4,1,0,0,-1\r\n", 1, 1, {0, 0, 0}, {0, 2, 0}},
        {"0,2\r\n0,0,0,0,2,0,-1\r\n1,3,4,1,0,0,-1\r\n", 1, 1, {0, 0, 0}, {0, 2, 0}},
        // Only the last vertex named (one beyond the points), the next line
        // left empty: the first is reported, the empty one is not.
        {"0,2\r\n0,0,5,0,2,0,0\r\n0,0,0,1,0,0,0\r\n", 1, 1, {0, 0, 0}, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        ui.clearEvents();
        project.write("Coord/w.GPF", gpf);
        project.write("Coord/w.TRI", c.tri);
        if (c.broken) ui.pushAnswer(vbOK);
        ASSERT_TRUE(ReadModelFile(project.dir.file("Coord/w.GPF"))) << c.tri;
        EXPECT_EQ(ui.boxes().size(), c.broken ? 1u : 0u) << c.tri;
        if (c.broken) {
            EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(ui.boxes()[0].text, std::to_string(c.broken) +
                                              " triangles of w.TRI name points or triangles the model does not "
                                              "have.\r\nThey are left out of the model.")
                << c.tri;
        }
        EXPECT_EQ(gModelNumTris, 2) << c.tri;
        EXPECT_EQ(gModelTri[c.which], c.vertices) << c.tri;
        EXPECT_EQ(gModelAdj[c.which], c.neighbours) << c.tri;
    }
    // A triangle line that was invalid (OK at its box) is empty already: it is
    // not reported again among the broken ones.
    ui.clearEvents();
    project.write("Coord/w.TRI", "0,2\r\n1,2,3,0,0,0,-1\r\n1,3\r\n");
    ui.pushAnswer(vbOK);
    ASSERT_TRUE(ReadModelFile(project.dir.file("Coord/w.GPF")));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text.rfind("Invalid Line in", 0), 0u);
    EXPECT_EQ(gModelNumTris, 2);
}

TEST_F(Reading, NothingOfAnEarlierReadingPassesToTheNext) {
    // Buffers left as another reading left them: feature points and
    // triangles of a bigger model.
    gModelLineFeatPts.redim(0);
    gModelLineFeatPtCount = 3;
    gModelPointFeats.redim(0);
    gModelPointFeatCount = 2;
    gModelTri.redim(2);
    gModelTri[150] = {1, 2, 3};
    project.write("Coord/n.GPF", kHeaderModelFileReading + "1,A,0,0,1\r\n2,A,10,0,1\r\n3,A,10,10,1\r\n");
    project.write("Coord/n.TRI", "0,1\r\n1,2,3,0,0,0,1.003\r\n");
    ASSERT_TRUE(ReadModelFile(project.dir.file("Coord/n.GPF")));
    EXPECT_EQ(gModelNumPts, 3);
    EXPECT_EQ(gModelNumTris, 1);
    EXPECT_EQ(gModelLineFeatPtCount, 0);
    EXPECT_EQ(gModelPointFeatCount, 0);
    EXPECT_EQ(gModelTri.lastBlock(), 0);  // one triangle: block 0 alone
    // A lone triangle gets its layer from its flag too.
    EXPECT_EQ(gModelTriLayers[1], 3);
    EXPECT_EQ(gModelTriFlags[1], -1);
}

TEST_F(Reading, CancelWhileReadingThePointsOpensNothing) {
    std::string text = kHeaderModelFileReading;
    for (int i = 1; i <= 3000; ++i)
        text += std::to_string(i) + ",GS," + std::to_string(400000 + i % 60) + "," + std::to_string(300000 + i / 60) +
                ",10.5\r\n";
    project.write("Coord/c.GPF", text);
    project.write("Coord/c.TRI", "0,1\r\n1,2,61,0,0,0,-1\r\n");
    ui.cancelProgressAt(1);
    EXPECT_FALSE(ReadModelFile(project.dir.file("Coord/c.GPF")));
}

TEST_F(Reading, ThreePointsWithLevelsAreEnoughToModel) {
    // Points 1, 2 and 3 have levels, point 4 has none (-999): three levels,
    // the first of them on the first point, make a model.
    project.write("Coord/three.GPF",
                  kHeaderModelFileReading + "1,A,0,0,1.5\r\n2,A,10,0,1.25\r\n3,A,10,10,1\r\n4,A,0,10,-999\r\n");
    ui.pushAnswer(vbYes);
    EXPECT_TRUE(ReadModelFile(project.dir.file("Coord/three.GPF")));
    EXPECT_EQ(ui.boxes().size(), 1u);  // the question alone
    EXPECT_GE(gModelNumTris, 1);
}

TEST_F(Reading, CancelWhileReadingTheTrianglesOpensNothing) {
    project.write("Coord/t.GPF", kHeaderModelFileReading + "1,A,0,0,1\r\n2,A,10,0,1\r\n3,A,10,10,1\r\n4,A,0,10,1\r\n");
    std::string tri = "0,100\r\n";
    for (int k = 1; k <= 100; ++k) tri += k % 2 ? "1,2,3,0,0,0,-1\r\n" : "1,3,4,0,0,0,-1\r\n";
    project.write("Coord/t.TRI", tri);
    ASSERT_TRUE(ReadModelFile(project.dir.file("Coord/t.GPF")));
    ASSERT_EQ(gModelNumTris, 100);
    // The last 100 updates are the triangles' 1 % to 100 %: cancel half way.
    int updates = 0;
    for (const auto& e : ui.events()) updates += e.kind == UiEvent::Kind::ProgressUpdate;
    ASSERT_GE(updates, 100);
    ui.cancelProgressAt(updates - 50);
    EXPECT_FALSE(ReadModelFile(project.dir.file("Coord/t.GPF")));
    EXPECT_EQ(gModelNumTris, 0);
}

TEST_F(Reading, EveryKindOfFlagGivesItsLayer) {
    project.write("Coord/l.GPF", kHeaderModelFileReading + "1,A,0,0,1\r\n2,A,10,0,1\r\n3,A,10,10,1\r\n4,A,0,10,1\r\n");
    project.write("Coord/l.TRI", "0,5\r\n1,2,3,0,0,0,1\r\n1,3,4,0,0,0,1.002\r\n1,2,4,0,0,0,2\r\n"
                                 "2,3,4,0,0,0,-3\r\n1,2,3,0,0,0,0\r\n");
    ASSERT_TRUE(ReadModelFile(project.dir.file("Coord/l.GPF")));
    ASSERT_EQ(gModelNumTris, 5);
    struct Case {
        std::int32_t triangle;
        std::int16_t layer, flag;
    } const cases[] = {
        {1, 1, -1},  // a plain 1 is layer 1
        {2, 2, -1},  // the layer code 1.002
        {3, 2, -1},  // a plain 2
        {4, 1, -3},  // negative: the first of the default pair, the flag kept
        {5, 0, 0},   // 0: the second of the pair
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gModelTriLayers[c.triangle], c.layer) << c.triangle;
        EXPECT_EQ(gModelTriFlags[c.triangle], c.flag) << c.triangle;
    }
    EXPECT_EQ(gModelMaxLayer, 2);
}

TEST_F(Reading, ASurveyOfThreePointsIsOneTriangle) {
    // Three points, the last of them the third with a level: one triangle.
    project.write("Coord/tri3.GPF", kHeaderModelFileReading + "1,A,0,0,1.5\r\n2,A,10,0,1.25\r\n3,A,10,10,1\r\n");
    ui.pushAnswer(vbYes);
    EXPECT_TRUE(ReadModelFile(project.dir.file("Coord/tri3.GPF")));
    EXPECT_EQ(ui.boxes().size(), 1u);  // the question alone
    EXPECT_EQ(gModelNumTris, 1);
    // However small: three shots round a chamber cover, 1 m by 0.5 m (a
    // quarter of a square metre), make a triangle too.
    project.write("Coord/lid.GPF", kHeaderModelFileReading + "1,CV,400000,300000,41.2\r\n2,CV,400001,300000,41.21\r\n"
                                                            "3,CV,400000,300000.5,41.19\r\n");
    ui.clearEvents();
    ui.pushAnswer(vbYes);
    EXPECT_TRUE(ReadModelFile(project.dir.file("Coord/lid.GPF")));
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(gModelNumTris, 1);
}

// A triangle file cut short of the triangles its first line declares (a copy
// that stopped part way): the user is told which file failed, no triangle of
// it is taken, and the survey is not triangulated in its place: it opens as
// its points alone, as a survey the user chose not to model does.
TEST_F(Reading, ATriangleFileCutShortIsReportedAndGivesNoTriangles) {
    project.write("Coord/cut.GPF", kHeaderModelFileReading +
                                       "1,MH,400000,300000,41.5\r\n2,MH,400010,300000,41.2\r\n"
                                       "3,MH,400010,300010,40.9\r\n4,MH,400000,300010,41.1\r\n");
    project.write("Coord/cut.TRI", "0,3\r\n1,2,3,0,2,0,-1\r\n1,3,4,1,0,0,-1\r\n");
    // Cancel at once, or Retry (which meets the same end) and then Cancel.
    const std::vector<int> answers[] = {{vbCancel}, {vbRetry, vbCancel}};
    for (const std::vector<int>& given : answers) {
        SCOPED_TRACE(given.size());
        ui.clearEvents();
        for (const int answer : given) ui.pushAnswer(answer);
        EXPECT_TRUE(ReadModelFile(project.dir.file("Coord/cut.GPF")));
        ASSERT_EQ(ui.boxes().size(), given.size());
        EXPECT_EQ(ui.boxes()[0].title, "Error in Reading Triangle file");
        EXPECT_NE(ui.boxes()[0].text.find("Input past end of file"), std::string::npos) << ui.boxes()[0].text;
        EXPECT_EQ(gModelNumTris, 0);
        EXPECT_EQ(gModelNumPts, 4);
        EXPECT_EQ(gModelZ[4], 41.1);
    }
}

// A coordinate file with a line cut short (no level): OK at its box skips the
// line and reads on; Cancel stops the reading there, and the model, made of
// the points read before it, comes with a message that says so.
TEST_F(Reading, AReadingStoppedAtABadLineSaysTheModelHoldsOnlyThePointsReadBeforeIt) {
    const std::string gpf = project.write("Coord/part.GPF", kHeaderModelFileReading +
                                                                 "1,MH,400000,300000,41.5\r\n"
                                                                 "2,MH,400010,300000,41.2\r\n"
                                                                 "3,MH,400010,300010\r\n"
                                                                 "4,MH,400000,300010,41.1\r\n");
    struct Case {
        int answer;             // at the bad line's box
        std::int32_t points;    // the model's points
        std::size_t boxes;      // the question, the bad line, and the message when stopped
    } const cases[] = {{vbOK, 3, 2}, {vbCancel, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ui.clearEvents();
        ui.pushAnswer(vbNo);  // not modelled: open the points alone
        ui.pushAnswer(c.answer);
        if (c.boxes == 3) ui.pushAnswer(vbOK);
        EXPECT_TRUE(ReadModelFile(gpf));
        EXPECT_EQ(gModelNumPts, c.points);
        EXPECT_EQ(gModelZ[2], 41.2);
        const auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), c.boxes);
        EXPECT_EQ(boxes[1].text.rfind("Invalid Line in", 0), 0u);
        if (c.boxes == 3) {
            EXPECT_EQ(boxes[2].text, "The reading of PART.GPF stopped before the end of the file.\r\n"
                                     "The model holds only the 2 points read before it stopped.");
            EXPECT_EQ(boxes[2].title, "Read Second Model");
            EXPECT_EQ(boxes[2].buttons, MsgButtons::OK);
            EXPECT_EQ(boxes[2].icon, MsgIcon::Exclamation);
        }
    }
    // Stopped at the first line: no point at all.
    project.write("Coord/part.GPF", kHeaderModelFileReading + "1,MH,400000\r\n2,MH,400010,300000,41.2\r\n");
    ui.clearEvents();
    ui.pushAnswer(vbNo);
    ui.pushAnswer(vbCancel);
    ui.pushAnswer(vbOK);
    EXPECT_TRUE(ReadModelFile(gpf));
    EXPECT_EQ(gModelNumPts, 0);
    ASSERT_EQ(ui.boxes().size(), 3u);
    EXPECT_EQ(ui.boxes()[2].text, "The reading of PART.GPF stopped before the end of the file.\r\n"
                                  "The model holds none of its points.");
    // Stopped at the second: one point.
    project.write("Coord/part.GPF", kHeaderModelFileReading + "1,MH,400000,300000,41.5\r\n2,MH,400010\r\n");
    ui.clearEvents();
    ui.pushAnswer(vbNo);
    ui.pushAnswer(vbCancel);
    ui.pushAnswer(vbOK);
    EXPECT_TRUE(ReadModelFile(gpf));
    EXPECT_EQ(gModelNumPts, 1);
    ASSERT_EQ(ui.boxes().size(), 3u);
    EXPECT_EQ(ui.boxes()[2].text, "The reading of PART.GPF stopped before the end of the file.\r\n"
                                  "The model holds only the 1 point read before it stopped.");
}

// A triangle file whose first line is no header (here a triangle line where
// the counts should be): the user is told, and the survey opens with its
// points, whole, and no surface.
TEST_F(Reading, ATriangleFileWithoutItsHeaderIsReportedAndTheSurveyOpensWithItsPoints) {
    project.write("Coord/nohead.GPF", kHeaderModelFileReading +
                                          "1,MH,400000,300000,41.5\r\n2,MH,400010,300000,41.2\r\n"
                                          "3,MH,400010,300010,40.9\r\n4,MH,400000,300010,41.1\r\n");
    const std::string tri = project.write("Coord/nohead.TRI", "1 2 3 0 2 0 -1\r\n1 3 4 1 0 0 -1\r\n");
    ui.pushAnswer(vbOK);
    EXPECT_TRUE(ReadModelFile(project.dir.file("Coord/nohead.GPF")));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text.rfind("Invalid Line in\r\n" + tri + "\r\nat line 1\r\n", 0), 0u) << ui.boxes()[0].text;
    EXPECT_EQ(gModelNumTris, 0);
    EXPECT_EQ(gModelNumPts, 4);
    EXPECT_EQ(gModelZ[4], 41.1);
}

namespace {

// Answers every box as a user pressing on would: OK to a bad line (skip it),
// No to modelling, and to an error box the answer that leaves the reading.
struct PressingOnUi : ScriptedUi {
    int messageBox(const MessageBoxRequest& r) override {
        if (r.title.rfind("Error in", 0) == 0) pushAnswer(r.escapeAnswer());
        else if (r.buttons == MsgButtons::YesNoCancel) pushAnswer(vbNo);
        else pushAnswer(r.answers().front());
        return ScriptedUi::messageBox(r);
    }
};

// What a reading gave the model: its points and its triangles.
struct ModelRead {
    std::int32_t points = 0, triangles = 0;
    std::vector<double> x, y, z;
    std::vector<TriSlots> vertices, neighbours;
    std::vector<std::int16_t> flags, layers;
    bool operator==(const ModelRead&) const = default;
};

ModelRead TakeModelRead() {
    ModelRead r;
    r.points = gModelNumPts;
    r.triangles = gModelNumTris;
    for (std::int32_t i = 1; i <= r.points; ++i) {
        r.x.push_back(gModelX[i]);
        r.y.push_back(gModelY[i]);
        r.z.push_back(gModelZ[i]);
    }
    for (std::int32_t i = 1; i <= r.triangles; ++i) {
        r.vertices.push_back(gModelTri[i]);
        r.neighbours.push_back(gModelAdj[i]);
        r.flags.push_back(gModelTriFlags[i]);
        r.layers.push_back(gModelTriLayers[i]);
    }
    return r;
}

}  // namespace

// The site's coordinate file, or its triangle file, cut short at every byte
// (a copy or a download that stopped part way): each cut either reads as the
// whole file did, or the user is told. Only a cut inside the last field of
// the last line reads silently: a shorter number there ("25.", "1.00") is a
// number like any other. An empty triangle file reads as none, silently.
TEST_F(Reading, EveryCutOfASurveysFilesIsToldOrReadsAsTheWholeFile) {
    const std::string gpf = project.site();
    ASSERT_TRUE(ReadModelFile(gpf));
    ASSERT_TRUE(ui.boxes().empty());
    const ModelRead whole = TakeModelRead();
    ASSERT_EQ(whole.points, 16);
    ASSERT_EQ(whole.triangles, 18);
    for (const char* name : {"Coord/site.TRI", "Coord/site.GPF"}) {
        std::ifstream in(project.dir.file(name), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        // Where the last line's last field begins: "...,25.300" and "...,1.003".
        const std::size_t lastField = text.rfind(',') + 1;
        for (std::size_t cut = std::string(name) == "Coord/site.TRI" ? 1 : 0; cut < lastField; ++cut) {
            SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(cut));
            PressingOnUi pressing;
            UiOverride over{pressing};
            project.write(name, text.substr(0, cut));
            ReadModelFile(gpf);
            EXPECT_TRUE(!pressing.boxes().empty() || TakeModelRead() == whole);
        }
        project.write(name, text);
    }
}

namespace {

// Remembers, at each progress update, its text and whether the hourglass was up.
struct PointerWatchingUi : ScriptedUi {
    std::vector<std::pair<std::string, bool>> updates;
    bool updateProgress(const std::string& text, int percent) override {
        updates.emplace_back(text, busy());
        return ScriptedUi::updateProgress(text, percent);
    }
};

// Fails the question "This survey has not been modelled." the first time it
// is asked, as a run-time error would while the reading asks it.
struct QuestionFailsOnceUi : ScriptedUi {
    bool failed = false;
    int messageBox(const MessageBoxRequest& r) override {
        if (!failed && r.buttons == MsgButtons::YesNoCancel) {
            failed = true;
            raiseError(err::DivisionByZero);
        }
        return ScriptedUi::messageBox(r);
    }
};

}  // namespace

// The hourglass is up while the survey's points are read; while they are
// modelled the progress display (with its Cancel) takes its place, and the
// normal pointer is back when the reading ends.
TEST(ReadingPointer, TheHourglassGivesWayToTheProgressWhileASurveyIsModelled) {
    ModelProject project;
    PointerWatchingUi ui;
    UiOverride guard{ui};
    const std::string gpf = project.site(false);
    ui.pushAnswer(vbYes);
    ASSERT_TRUE(ReadModelFile(gpf));
    ASSERT_EQ(gModelNumTris, 18);
    int reading = 0, modelling = 0;
    for (const auto& [text, busy] : ui.updates) {
        if (text.rfind("Modelling", 0) == 0) {
            ++modelling;
            EXPECT_FALSE(busy) << text;
        } else if (busy) {
            ++reading;
        }
    }
    EXPECT_GT(reading, 0);
    EXPECT_GT(modelling, 0);
    EXPECT_FALSE(ui.busy());
}

// A run-time error while a survey is read goes to the error box of "Reading
// Second Model": Retry does the reading again from its start (here the
// question is asked again and answered No: the 16 points, no triangles);
// Abort opens nothing.
TEST(ReadingErrors, RetryReadsTheSurveyAgainAndAbortOpensNothing) {
    ModelProject project;
    const std::string gpf = project.site(false);
    {
        QuestionFailsOnceUi ui;
        UiOverride guard{ui};
        ui.pushAnswer(vbRetry);
        ui.pushAnswer(vbNo);
        ASSERT_TRUE(ReadModelFile(gpf));
        ASSERT_EQ(ui.boxes().size(), 2u);
        EXPECT_EQ(ui.boxes()[0].title, "Error in Reading Second Model");
        EXPECT_EQ(ui.boxes()[1].text, "This survey has not been modelled.\r\nDo you want to model it ?");
        EXPECT_EQ(gModelNumPts, 16);
        EXPECT_EQ(gModelNumTris, 0);
    }
    {
        QuestionFailsOnceUi ui;
        UiOverride guard{ui};
        ui.pushAnswer(vbAbort);
        EXPECT_FALSE(ReadModelFile(gpf));
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, "Error in Reading Second Model");
        EXPECT_EQ(gModelNumPts, 0);
    }
}
