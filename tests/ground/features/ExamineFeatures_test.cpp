#include "ground/features/ExamineFeatures.h"

#include <gtest/gtest.h>

#include "ground/features/FeatureCodeParser.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureGrouping.h"
#include "ground/features/FeatureLookup.h"
#include "platform/ui/RecordingUi.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

LineFeatureRecord Vertex(std::int16_t def, std::int16_t number, std::int32_t point, std::int32_t join = 0,
                         const char* suffix = "") {
    LineFeatureRecord r;
    r.lineDefIndex = def;
    r.stringNumber = number;
    r.pointNumber = point;
    r.joinPoint = join;
    r.codeSuffix = suffix;
    return r;
}

SplitArray<LineFeatureRecord> Records(std::initializer_list<LineFeatureRecord> list) {
    SplitArray<LineFeatureRecord> out;
    std::int32_t i = 0;
    for (const auto& r : list) out[++i] = r;
    return out;
}

std::vector<std::int32_t> PointsOf(const SplitArray<LineFeatureRecord>& lines, std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = first; i <= last; ++i) out.push_back(lines[i].pointNumber);
    return out;
}

}  // namespace

TEST(FeatureGrouping, StringsGatheredInTheOrderOfTheirFirstRecord) {
    // FENCE1, WALL, FENCE1, FENCE2, WALL (definitions 1 FENCE, 2 WALL).
    auto lines = Records({Vertex(1, 1, 10), Vertex(2, 0, 11), Vertex(1, 1, 12), Vertex(1, 2, 13), Vertex(2, 0, 14)});
    GroupLineFeatures(lines, 5);
    EXPECT_EQ(PointsOf(lines, 1, 5), (std::vector<std::int32_t>{10, 12, 11, 14, 13}));

    // Suffixes a and A are one string.
    auto suffixes = Records({Vertex(1, 0, 1, 0, "a"), Vertex(2, 0, 2), Vertex(1, 0, 3, 0, "A")});
    GroupLineFeatures(suffixes, 3);
    EXPECT_EQ(PointsOf(suffixes, 1, 3), (std::vector<std::int32_t>{1, 3, 2}));
}

TEST(FeatureGrouping, ChainOrdering) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::int32_t, std::int32_t>> run;  // point, join
        std::vector<std::int32_t> want;
    } cases[] = {
        {"a joined chain and a last unjoined vertex", {{5, 6}, {6, 7}, {7, 0}}, {5, 6, 7}},
        {"one joined vertex moves to the front", {{1, 0}, {2, 0}, {3, 9}, {4, 0}}, {3, 1, 2, 4}},
        {"a later link moved behind its partner", {{10, 11}, {12, 13}, {11, 12}}, {10, 11, 12}},
        {"single chains reversed", {{1, 2}, {5, 6}, {3, 4}}, {3, 5, 1}},
    };
    for (const Case& c : cases) {
        SplitArray<LineFeatureRecord> lines;
        std::int32_t n = 0;
        for (auto [p, j] : c.run) lines[++n] = Vertex(1, 0, p, j);
        std::int32_t unjoined = 0;
        MoveUnjoinedVerticesLast(lines, 1, n, unjoined);
        OrderRunIntoChains(lines, 1, n);
        EXPECT_EQ(PointsOf(lines, 1, n), c.want) << c.name;
    }
}

namespace {

// A small coded survey: points 1..n on a line 5 m apart at survey
// coordinates, each with its label.
struct Survey : testing::Test {
    SplitTextArray labels;
    SplitArray<double> X, Y;
    ModelPointRecords pointRecords;
    SplitArray<PointFeatureRecord> pointFeatures;
    std::int32_t pointFeatureCount = 0;
    SplitArray<LineFeatureRecord> lines;
    std::int32_t lineCount = 0;
    SplitArray<std::int16_t> marks;
    std::int32_t n = 0;

    void SetUp() override {
        ResetFeatureDefinitions();
        gLineFeatureDefs.resize(101);
        gPointFeatureDefs.resize(101);
        addLine("FENCE", 0, 0);
        addLine("KERB", 0, 2);
        PointFeatureDef tree;
        tree.code = FixedText32("TREE");
        gPointFeatureDefs[++gPointFeatureCount] = tree;
        SortFeatureDefs(gLineFeatureDefs, gLineFeatureCount, gPointFeatureDefs, gPointFeatureCount);
    }
    void TearDown() override { ResetFeatureDefinitions(); }
    void addLine(const char* code, int hash, int smoothing) {
        LineFeatureDef d;
        d.code = FixedText32(code);
        d.hashDigits = static_cast<std::int16_t>(hash);
        d.smoothing = static_cast<std::int16_t>(smoothing);
        d.use = true;
        gLineFeatureDefs[++gLineFeatureCount] = d;
    }
    std::int16_t def(const char* code) {
        FeatureCodeMatch m;
        LookUpFeatureCode(code, gLineFeatureDefs, gLineFeatureCount, gPointFeatureDefs, gPointFeatureCount, m);
        return m.lineIndex;
    }
    void label(const std::string& text) {
        ++n;
        for (auto* a : {&X, &Y}) a->ensureElement(n);
        labels.ensureElement(n);
        pointRecords.ensureElement(n);
        marks.ensureElement(n);
        labels.set(n, text);
        X[n] = 412000 + 5.0 * n;
        Y[n] = 305000;
    }
    bool examine() {
        lineCount = 0;
        ExamineFeaturesRequest r{labels, X, Y, pointRecords, n, 1, n, pointFeatures, pointFeatureCount,
                                 lines, lineCount, marks, nullptr, nullptr, nullptr, nullptr};
        return ExamineFeatures(r);
    }
};

}  // namespace

TEST_F(Survey, RelativeJoinsBecomePointNumbers) {
    for (int i = 1; i <= 10; ++i) label(i == 5 ? "FENCE/3" : "");
    examine();
    ASSERT_EQ(lineCount, 1);
    EXPECT_EQ(lines[1].pointNumber, 5);
    EXPECT_EQ(lines[1].joinPoint, 8);
    EXPECT_EQ(lines[1].joinOffset, 3);
    EXPECT_EQ(lines[1].lineDefIndex, def("FENCE"));
    EXPECT_GT(lines[1].definitionSet, 0);
}

// A join that points outside the model keeps its vertex in the line (it used
// to be deleted with it), without the join.
TEST_F(Survey, AJoinOutsideTheModelLosesOnlyTheJoin) {
    label("FENCE/-1");
    label("FENCE");
    label("FENCE/5");
    examine();
    ASSERT_EQ(lineCount, 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(lines[i].joinPoint, 0) << i;
}

TEST_F(Survey, NoDefinitionsNoRecords) {
    ResetFeatureDefinitions();
    label("FENCE");
    label("FENCE");
    examine();
    EXPECT_EQ(lineCount, 0);
}

TEST_F(Survey, FlaggedPointsArePassedOverAndNlIsMarked) {
    label("FENCE");
    label("FENCE");
    label("FENCE/NL");
    pointRecords.setFlags(2, 0x4000000);
    examine();
    EXPECT_EQ(lineCount, 2);
    EXPECT_EQ(marks[3], -1);
    EXPECT_EQ(marks[1], 0);
}

TEST_F(Survey, CurveStartsTakeTheDefinitionsSmoothing) {
    label("KERB");
    label("KERB");
    label("KERB/ST");
    label("FENCE");
    label("FENCE");
    examine();
    ASSERT_EQ(lineCount, 5);
    EXPECT_EQ(lines[1].curveMode, 2);
    EXPECT_EQ(lines[2].curveMode, -1);
    EXPECT_EQ(lines[3].curveMode, 2);
    EXPECT_EQ(lines[4].curveMode, -1);  // smoothing 0
    EXPECT_EQ(lines[5].curveMode, -1);
}

TEST_F(Survey, WidthCentringStartsAfreshForEachModel) {
    label("KERB/WC2");
    label("KERB");
    examine();
    EXPECT_TRUE(lines[2].widthCentred);
    gWidthCentred = true;  // left over from another model
    labels.set(1, "KERB/S1");
    examine();
    EXPECT_FALSE(lines[1].widthCentred);
    EXPECT_FALSE(lines[2].widthCentred);
}

// Each examination keeps the tables it used: reading the definitions anew
// (another model's CAD entries, another project) does not re-point the
// records of a model examined before.
TEST_F(Survey, RecordsKeepTheDefinitionsTheyWereMadeWith) {
    label("KERB");
    label("KERB");
    examine();
    const LineFeatureDef* before = LineDefinitionFor(lines[1]);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->code, FixedText32("KERB"));
    // Definitions reloaded with another code sorted in front.
    addLine("BANK", 0, 0);
    SortFeatureDefs(gLineFeatureDefs, gLineFeatureCount, gPointFeatureDefs, gPointFeatureCount);
    const LineFeatureDef* after = LineDefinitionFor(lines[1]);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->code, FixedText32("KERB"));
}

TEST_F(Survey, CancelInTheProgressEndsTheExamination) {
    ScriptedUi ui;
    UiOverride guard(ui);
    for (int i = 0; i < 20000; ++i) label("FENCE");
    ui.cancelProgressAt(2);
    ProgressScope progress("Opening model", true);
    lineCount = 0;
    ExamineFeaturesRequest r{labels, X, Y, pointRecords, n, 1, n, pointFeatures, pointFeatureCount,
                             lines, lineCount, marks, nullptr, nullptr, nullptr, &progress};
    EXPECT_TRUE(ExamineFeatures(r));
    EXPECT_LT(lineCount, n);
}

TEST(SurveyFeatures, InstalledAsTheModelsCoding) {
    ResetFeatureGraphics();
    StartFeatureGraphics();
    // The default coding counts every graphic as present.
    EXPECT_TRUE(featureCoding().graphicTable().exists(".NONE"));
    InstallSurveyFeatures();
    EXPECT_TRUE(featureCoding().graphicTable().exists("-SOLID"));
    EXPECT_FALSE(featureCoding().graphicTable().exists(".NONE"));
    RemoveSurveyFeatures();
    EXPECT_TRUE(featureCoding().graphicTable().exists(".NONE"));
    ResetFeatureGraphics();
}
