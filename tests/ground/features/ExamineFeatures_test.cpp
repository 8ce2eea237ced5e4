#include "ground/features/ExamineFeatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ground/features/FeatureCodeParser.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureGrouping.h"
#include "ground/features/FeatureLookup.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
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

// The ordering of one run worked plainly from its rules, on (point, join)
// pairs: the joined vertices first, each followed by the first later one
// standing on its join; cut into chains where a join breaks; the chains'
// list reversed; each chain followed by the first later chain whose start
// joins the point it ends on; the unjoined vertices last, in their order.
std::vector<std::pair<std::int32_t, std::int32_t>> ReferenceRunOrder(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& run) {
    std::vector<std::pair<std::int32_t, std::int32_t>> joined, unjoined;
    for (const auto& v : run) (v.second != 0 ? joined : unjoined).push_back(v);
    if (joined.size() >= 2) {
        const std::size_t e = joined.size() - 1;
        for (std::size_t h = 0; h < e; ++h) {
            if (joined[h].second == joined[h + 1].first) continue;
            for (std::size_t t = h + 2; t <= e; ++t)
                if (joined[t].first == joined[h].second) {
                    std::swap(joined[h + 1], joined[t]);
                    break;
                }
        }
        std::vector<std::pair<std::size_t, std::size_t>> chains;
        std::size_t start = 0;
        for (std::size_t m = 1; m <= e; ++m)
            if (joined[m].first != joined[m - 1].second) {
                chains.emplace_back(start, m - 1);
                start = m;
            }
        chains.emplace_back(start, e);
        std::reverse(chains.begin(), chains.end());
        for (std::size_t t = 0; t + 1 < chains.size(); ++t) {
            const std::int32_t end = joined[chains[t].second].first;
            if (joined[chains[t + 1].first].second == end) continue;
            for (std::size_t w = t + 2; w < chains.size(); ++w)
                if (joined[chains[w].first].second == end) {
                    std::swap(chains[t + 1], chains[w]);
                    break;
                }
        }
        std::vector<std::pair<std::int32_t, std::int32_t>> ordered;
        for (const auto& [a, b] : chains)
            for (std::size_t i = a; i <= b; ++i) ordered.push_back(joined[i]);
        joined = ordered;
    }
    joined.insert(joined.end(), unjoined.begin(), unjoined.end());
    return joined;
}

}  // namespace

// Runs of surveyed vertices joined every which way (forwards, backwards,
// to a point of another run, to none, several to one point, two vertices on
// one point), within a
// longer record array: each comes out as the plain rules order it, every
// record moved whole, and the records around it untouched.
TEST(FeatureGrouping, RunsComeOutAsTheirRulesOrderThem) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE(trial);
        const int n = 1 + trial % 14;
        // Mostly shots of their own; in every other run one shot may carry
        // the code twice (two vertices on one point).
        std::vector<std::int32_t> points;
        for (std::int32_t p = 101; points.size() < static_cast<std::size_t>(n); p += 1 + static_cast<std::int32_t>(rng() % 3)) {
            points.push_back(p);
            if (trial % 2 && points.size() < static_cast<std::size_t>(n) && rng() % 4 == 0) points.push_back(p);
        }
        std::shuffle(points.begin(), points.end(), rng);
        std::vector<std::pair<std::int32_t, std::int32_t>> run;
        for (std::int32_t p : points) {
            const unsigned kind = rng() % 6;
            std::int32_t join = 0;
            if (kind == 1) join = p + 1;                                          // on to the next shot
            else if (kind == 2) join = p - 1;                                     // back to the last
            else if (kind >= 3) join = points[rng() % points.size()];             // any shot of the run
            if (kind == 5 && rng() % 2) join = 900 + static_cast<std::int32_t>(rng() % 5);  // outside it
            run.emplace_back(p, join);
        }
        // Three records before the run and two after it, of another string.
        SplitArray<LineFeatureRecord> lines;
        std::int32_t count = 0;
        for (std::int32_t k = 0; k < 3; ++k) lines[++count] = Vertex(2, 0, 1 + k, 2 + k);
        const std::int32_t first = count + 1;
        for (std::size_t k = 0; k < run.size(); ++k) {
            LineFeatureRecord r = Vertex(1, 0, run[k].first, run[k].second);
            r.sizeY = static_cast<float>(run[k].first) / 4;  // travels with its record
            lines[++count] = r;
        }
        const std::int32_t last = count;
        for (std::int32_t k = 0; k < 2; ++k) lines[++count] = Vertex(3, 0, 50 + k, 60 + k);
        if (trial % 2) OrderRunIntoChains(lines, last, first);  // either way round
        else OrderRunIntoChains(lines, first, last);
        const auto want = ReferenceRunOrder(run);
        std::vector<std::pair<std::int32_t, std::int32_t>> got;
        for (std::int32_t i = first; i <= last; ++i) {
            got.emplace_back(lines[i].pointNumber, lines[i].joinPoint);
            EXPECT_FLOAT_EQ(lines[i].sizeY, static_cast<float>(lines[i].pointNumber) / 4);
        }
        EXPECT_EQ(got, want);
        for (std::int32_t k = 0; k < 3; ++k) EXPECT_EQ(lines[1 + k].pointNumber, 1 + k);
        for (std::int32_t k = 0; k < 2; ++k) EXPECT_EQ(lines[last + 1 + k].pointNumber, 50 + k);
    }
    // A run that reaches past the records is a fault of its caller, reported
    // as such; an empty one is no run.
    SplitArray<LineFeatureRecord> lines;
    lines[1] = Vertex(1, 0, 5, 6);
    std::int32_t unjoined = -1;
    EXPECT_THROW(MoveUnjoinedVerticesLast(lines, 1, lines.size(), unjoined), RuntimeError);
    EXPECT_THROW(MoveUnjoinedVerticesLast(lines, 2, lines.size() + 10, unjoined), RuntimeError);
    EXPECT_NO_THROW(MoveUnjoinedVerticesLast(lines, 3, 2, unjoined));
    EXPECT_EQ(unjoined, 0);
}

// Records of several strings in any order are gathered string by string,
// the strings in the order of their first record and each keeping the order
// of its records, as a plain stable gathering gives them.
TEST(FeatureGrouping, GatheringIsStableAndKeepsEveryRecord) {
    std::mt19937 rng(5);
    const char* suffixes[] = {"", "a", "A", "b", "WEST"};
    for (int trial = 0; trial < 100; ++trial) {
        SCOPED_TRACE(trial);
        const std::int32_t n = trial < 4 ? 99 : 1 + trial % 40;  // 99 fill the first block of 100
        SplitArray<LineFeatureRecord> lines;
        std::vector<LineFeatureRecord> given;
        for (std::int32_t i = 1; i <= n; ++i) {
            LineFeatureRecord r = Vertex(static_cast<std::int16_t>(1 + rng() % 3), static_cast<std::int16_t>(rng() % 3),
                                         i, 0, suffixes[rng() % 5]);
            lines[i] = r;
            given.push_back(r);
        }
        // The plain gathering: for each record not yet taken, it and every
        // later record of its string.
        std::vector<std::int32_t> want;
        std::vector<bool> taken(given.size(), false);
        for (std::size_t i = 0; i < given.size(); ++i) {
            if (taken[i]) continue;
            for (std::size_t j = i; j < given.size(); ++j) {
                const bool same = given[j].lineDefIndex == given[i].lineDefIndex &&
                                  given[j].stringNumber == given[i].stringNumber &&
                                  UCase(given[j].codeSuffix) == UCase(given[i].codeSuffix);
                if (!taken[j] && same) {
                    taken[j] = true;
                    want.push_back(given[j].pointNumber);
                }
            }
        }
        GroupLineFeatures(lines, n);
        EXPECT_EQ(PointsOf(lines, 1, n), want);
    }
}

// The examination's ordering cuts the strings into runs (a figure mark ends
// a run after its vertex; a run of one is left alone) and orders each run
// as its rules give it; then a string's first vertex takes its definition's
// smoothing. FENCE (1) has no smoothing, KERB (2) smoothing 2.
TEST(ExaminedLines, RunsAreOrderedFromTheirFirstVertexToTheirLast) {
    std::vector<LineFeatureDef> defs(3);
    defs[2].smoothing = 2;
    using Run = std::vector<std::pair<std::int32_t, std::int32_t>>;  // (point, join)
    struct Case {
        const char* what;
        std::vector<LineFeatureRecord> records;
        std::vector<Run> runs;  // the runs in order, each ordered by its rules
    } cases[] = {
        {"one string, one run from its first vertex",
         {Vertex(1, 0, 5, 6), Vertex(1, 0, 7, 0), Vertex(1, 0, 6, 7)},
         {{{5, 6}, {7, 0}, {6, 7}}}},
        {"a run of two before another string",
         {Vertex(1, 0, 10, 11), Vertex(1, 0, 12, 10), Vertex(2, 0, 20, 0)},
         {{{10, 11}, {12, 10}}, {{20, 0}}}},
        {"a figure mark cuts a string into two runs",
         {Vertex(1, 0, 10, 11), Vertex(1, 0, 12, 10), Vertex(1, 0, 20, 21), Vertex(1, 0, 22, 20)},
         {{{10, 11}, {12, 10}}, {{20, 21}, {22, 20}}}},
    };
    cases[2].records[1].diagonalSquare = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SplitArray<LineFeatureRecord> lines;
        std::int32_t count = 0;
        for (const auto& r : c.records) lines[++count] = r;
        OrderExaminedLines(lines, count, defs, 2, 1, 100);
        std::vector<std::pair<std::int32_t, std::int32_t>> want, got;
        for (const Run& run : c.runs)
            for (const auto& v : ReferenceRunOrder(run)) want.push_back(v);
        for (std::int32_t i = 1; i <= count; ++i) got.emplace_back(lines[i].pointNumber, lines[i].joinPoint);
        EXPECT_EQ(got, want);
    }
    // Unless the runs are their own order, the cases above test nothing.
    EXPECT_NE(ReferenceRunOrder({{10, 11}, {12, 10}}), (Run{{10, 11}, {12, 10}}));
    EXPECT_NE(ReferenceRunOrder({{5, 6}, {7, 0}, {6, 7}}), (Run{{5, 6}, {7, 0}, {6, 7}}));

    // A KERB vertex last, starting its string, takes the smoothing.
    SplitArray<LineFeatureRecord> lines;
    lines[1] = Vertex(1, 0, 1);
    lines[2] = Vertex(1, 0, 2);
    lines[3] = Vertex(2, 0, 3);
    OrderExaminedLines(lines, 3, defs, 2, 1, 3);
    EXPECT_EQ(lines[1].curveMode, -1);  // FENCE: no smoothing
    EXPECT_EQ(lines[2].curveMode, -1);
    EXPECT_EQ(lines[3].curveMode, 2);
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

// A join may reach the model's first and last points.
TEST_F(Survey, JoinsReachTheFirstAndLastPoints) {
    for (int i = 1; i <= 10; ++i) label(i == 3 ? "FENCE/-2" : i == 4 ? "KERB/6" : "");
    examine();
    ASSERT_EQ(lineCount, 2);
    for (int i = 1; i <= 2; ++i) {
        if (lines[i].pointNumber == 3) EXPECT_EQ(lines[i].joinPoint, 1);
        else if (lines[i].pointNumber == 4) EXPECT_EQ(lines[i].joinPoint, 10);
        else ADD_FAILURE() << "a vertex on point " << lines[i].pointNumber;
    }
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
