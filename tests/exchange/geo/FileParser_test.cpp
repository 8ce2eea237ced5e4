#include "exchange/geo/FileParser.h"

#include <gtest/gtest.h>

#include "ground/models/ModelFileReading.h"
#include "ground/models/ModelTestSupport.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta::exchange {
namespace {

TEST(FileParser, EmptyFilesGiveNoRows) {
    test::TempDir dir;
    FileParser p;
    EXPECT_FALSE(p.getFile(dir.file("missing.dat")));
    test::writeFileBytes(dir.file("empty.dat"), "");
    EXPECT_FALSE(p.getFile(dir.file("empty.dat")));
    test::writeFileBytes(dir.file("blank.dat"), "\r\n\r\n\n");
    EXPECT_FALSE(p.getFile(dir.file("blank.dat")));
    EXPECT_EQ(p.NumberOfRows(), 0);
    EXPECT_EQ(p.getValue(1, 1), "");
    // One line is a file all the same.
    test::writeFileBytes(dir.file("one.dat"), "current transformation=1\r\n");
    ASSERT_TRUE(p.getFile(dir.file("one.dat")));
    EXPECT_EQ(p.NumberOfRows(), 1);
}

TEST(FileParser, KeysAndValuesAtEquals) {
    test::TempDir dir;
    test::writeFileBytes(dir.file("t.dat"), "WGS84_A = 6378137\r\n\r\n[OSGB36]\r\n   \r\nP_A=1=2\r\n");
    FileParser p;
    ASSERT_TRUE(p.getFile(dir.file("t.dat")));
    p.DelimitedBy("=");
    ASSERT_EQ(p.NumberOfRows(), 4);  // empty lines skipped, the line of blanks kept
    EXPECT_EQ(p.getValue(1, 1), "WGS84_A");
    EXPECT_EQ(p.getValue(2, 1), "6378137");
    EXPECT_EQ(p.getValue(1, 2), "[OSGB36]");
    EXPECT_EQ(p.getValue(2, 2), "");
    EXPECT_EQ(p.getValue(1, 3), "");
    EXPECT_EQ(p.getValue(2, 4), "1");
    EXPECT_EQ(p.getValue(3, 4), "2");
}

TEST(FileParser, QuotedFields) {
    FileParser p;
    std::vector<std::string> lines = {"", "\"x, y\",3", "a, \"x, y\"", "a,,b", "p,q,", ""};
    p.setFile("", lines, 5);
    EXPECT_EQ(p.getValue(1, 1), "x, y");
    EXPECT_EQ(p.getValue(2, 1), "3");
    EXPECT_EQ(p.getValue(3, 1), "");
    EXPECT_EQ(p.getValue(1, 2), "a");
    EXPECT_EQ(p.getValue(2, 2), "\"x");
    EXPECT_EQ(p.getValue(3, 2), "y\"");
    EXPECT_EQ(p.getValue(2, 3), "");
    EXPECT_EQ(p.getValue(3, 3), "b");
    EXPECT_EQ(p.getValue(3, 4), "");
    EXPECT_EQ(p.NumberOfCols(), 3);
    EXPECT_EQ(p.getValue(1, 5), "");
    EXPECT_EQ(p.getValue(1, 0), "");
    EXPECT_EQ(p.getValue(1, 6), "");
}

// Lines asked for beyond those given are empty rows.
TEST(FileParser, RowsBeyondTheLinesGivenAreEmpty) {
    FileParser p;
    const std::vector<std::string> lines = {"", "651538.670,313138.372"};
    EXPECT_TRUE(p.setFile("", lines, 3));
    ASSERT_EQ(p.NumberOfRows(), 3);
    EXPECT_EQ(p.getValue(2, 1), "313138.372");
    EXPECT_EQ(p.getValue(1, 2), "");
    EXPECT_EQ(p.getValue(1, 3), "");
}

TEST(FileParser, ColumnCountNeverFalls) {
    FileParser p;
    std::vector<std::string> lines = {"", "1,2,3,4,5", "a=b,c"};
    p.setFile("", lines, 2);
    EXPECT_EQ(p.NumberOfCols(), 5);
    p.DelimitedBy("=");
    EXPECT_EQ(p.NumberOfCols(), 5);
    EXPECT_EQ(p.getValue(2, 2), "b,c");
    p.tearDown();
    EXPECT_EQ(p.NumberOfRows(), 0);
    EXPECT_EQ(p.getValue(1, 1), "");
    EXPECT_EQ(p.NumberOfCols(), 5);
}

TEST(FileParser, AFileThatCannotBeReadAsksAgainOnRetryAndStopsOnCancel) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("points.csv"));  // a folder where the file should be
    ScriptedUi ui;
    UiOverride use(ui);
    ui.pushAnswer(vbRetry);
    ui.pushAnswer(vbCancel);
    FileParser p;
    EXPECT_FALSE(p.getFile(dir.file("points.csv")));
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].title, "Error in Reading File.");
    EXPECT_EQ(p.NumberOfRows(), 0);
}

TEST(FileParser, ALongFileIsReadWholeWithoutAProgressDisplay) {
    test::TempDir dir;
    std::string text;
    for (int i = 1; i <= 2500; ++i) text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    test::writeFileBytes(dir.file("long.dat"), text);
    FileParser p;
    ASSERT_TRUE(p.getFile(dir.file("long.dat")));
    p.DelimitedBy("=");
    ASSERT_EQ(p.NumberOfRows(), 2500);
    EXPECT_EQ(p.getValue(1, 1001), "key1001");
    EXPECT_EQ(p.getValue(2, 2500), "2500");
}

// With a progress display the read shows the share of the file's bytes read
// after every thousand lines; Cancel there stops the read, which then
// answers false and parses nothing, and the next read starts afresh.
TEST(FileParser, ProgressEveryThousandLinesAndCancelStopsTheRead) {
    test::TempDir dir;
    std::string text;
    std::vector<std::size_t> endOfLine;  // bytes up to the end of each line
    for (int i = 1; i <= 2500; ++i) {
        text += "point" + std::to_string(i) + "=" + std::to_string(400000 + i) + "\r\n";
        endOfLine.push_back(text.size());
    }
    test::writeFileBytes(dir.file("points.dat"), text);
    const auto percentAfter = [&](int line) {
        return static_cast<int>(100.0 * static_cast<double>(endOfLine[line - 1]) / static_cast<double>(text.size()));
    };
    const auto updates = [](const ScriptedUi& ui) {
        std::vector<int> seen;
        for (const UiEvent& e : ui.events())
            if (e.kind == UiEvent::Kind::ProgressUpdate) seen.push_back(e.number);
        return seen;
    };
    {
        ScriptedUi ui;
        UiOverride use(ui);
        ProgressScope progress("Reading points.", true);
        FileParser p;
        p.setProgress(&progress);
        ASSERT_TRUE(p.getFile(dir.file("points.dat")));
        EXPECT_EQ(p.NumberOfRows(), 2500);
        EXPECT_EQ(updates(ui), (std::vector<int>{percentAfter(1000), percentAfter(2000)}));
        EXPECT_EQ(percentAfter(1000), 38);  // 16,893 of 43,893 bytes
    }
    {
        ScriptedUi ui;
        UiOverride use(ui);
        ui.cancelProgressAt(2);
        ProgressScope progress("Reading points.", true);
        FileParser p;
        p.setProgress(&progress);
        EXPECT_FALSE(p.getFile(dir.file("points.dat")));
        EXPECT_EQ(p.NumberOfRows(), 2000);  // the rows read so far, not parsed
        EXPECT_EQ(p.getValue(1, 1), "");
        EXPECT_FALSE(p.cancelit);
        p.setProgress(nullptr);
        ASSERT_TRUE(p.getFile(dir.file("points.dat")));
        p.DelimitedBy("=");
        EXPECT_EQ(p.NumberOfRows(), 2500);
        EXPECT_EQ(p.getValue(2, 2500), "402500");
    }
}

// A file of one line is parsed again with a new delimiter as any other; a
// line of more fields than a column number holds counts as the most there
// can be.
TEST(FileParser, OneLineTakesANewDelimiterAndTheColumnCountStopsAtItsLimit) {
    FileParser p;
    p.setFile("", {"", "P_FO=0.9996012717"}, 1);
    EXPECT_EQ(p.getValue(1, 1), "P_FO=0.9996012717");
    p.DelimitedBy("=");
    EXPECT_EQ(p.getValue(1, 1), "P_FO");
    EXPECT_EQ(p.getValue(2, 1), "0.9996012717");

    FileParser wide;
    wide.setFile("", {"", std::string(40000, ',')}, 1);
    EXPECT_EQ(wide.NumberOfCols(), 32767);
    EXPECT_EQ(wide.getValue(40001, 1), "");
}

TEST(FileParser, FilterIsOffWhenAColumnIsZero) {
    test::TempDir dir;
    test::writeFileBytes(dir.file("p.csv"), "1\r\n100,200,3\r\n");
    FileParser p;
    // xCol 0 turns the model filter off, whatever model is named.
    EXPECT_TRUE(p.getFile(dir.file("p.csv"), 0, 2, 1));
    EXPECT_EQ(p.NumberOfRows(), 2);
}

// A filter on a model that is not loaded is a program error: said once,
// and nothing is read.
TEST(FileParser, AFilterOnAMissingModelSaysSoAndReadsNothing) {
    test::TempDir dir;
    test::writeFileBytes(dir.file("p.csv"), "100,200,3\r\n400010,300020,4\r\n");
    ground::gBackgroundModels.clear();
    ScriptedUi ui;
    UiOverride use(ui);
    ui.pushAnswer(vbOK);
    FileParser p;
    EXPECT_FALSE(p.getFile(dir.file("p.csv"), 1, 2, 3));
    EXPECT_EQ(ui.boxes().size(), 1u);
}

}  // namespace
}  // namespace fluvanta::exchange

// The model filter over a real ground model (the site fixture).
namespace fluvanta::exchange {
namespace {

TEST(FileParserFilter, KeepsOnlyLinesOnTheModel) {
    using namespace fluvanta::ground;
    ground::test::ModelProject project;
    ScriptedUi ui;
    UiOverride guard{ui};
    auto model = std::make_shared<KyrBackgroundModel>();
    const std::string gpf = project.site();
    ASSERT_TRUE(ReadModelFile(gpf));
    model->setName(gpf);
    model->LoadModelData(gSurfaces);
    ASSERT_GT(model->NumberOfTrriangles(), 0);
    const TriSlots& t = model->triangles()[1];
    const double cx = (model->X()[t[0]] + model->X()[t[1]] + model->X()[t[2]]) / 3;
    const double cy = (model->Y()[t[0]] + model->Y()[t[1]] + model->Y()[t[2]]) / 3;
    gBackgroundModels.assign(2, nullptr);
    gBackgroundModels[1] = model;
    gModelCount = 1;
    const std::string file = project.dir.file("points.csv");
    fluvanta::test::writeFileBytes(file, "P1\r\n" + std::to_string(cx) + "," + std::to_string(cy) +
                                             ",on\r\n1,2,off\r\n\"" + std::to_string(cx) + "\"," +
                                             std::to_string(cy) + ",quoted\r\n");
    FileParser p;
    ASSERT_TRUE(p.getFile(file, 1, 2, 1));
    ASSERT_EQ(p.NumberOfRows(), 2);
    EXPECT_EQ(p.getValue(3, 1), "on");
    EXPECT_EQ(p.getValue(3, 2), "quoted");
    // The easting in the last column: northing first.
    const std::string swapped = project.dir.file("swapped.csv");
    fluvanta::test::writeFileBytes(swapped, std::to_string(cy) + "," + std::to_string(cx) + "\r\n2,1\r\n");
    ASSERT_TRUE(p.getFile(swapped, 2, 1, 1));
    ASSERT_EQ(p.NumberOfRows(), 1);
    EXPECT_EQ(p.getValue(1, 1), std::to_string(cy));
    // Filter off: every line.
    ASSERT_TRUE(p.getFile(file, 1, 2, 0));
    EXPECT_EQ(p.NumberOfRows(), 4);
    gBackgroundModels.clear();
    gModelCount = 0;
    EXPECT_TRUE(ui.boxes().empty());
}

}  // namespace
}  // namespace fluvanta::exchange
