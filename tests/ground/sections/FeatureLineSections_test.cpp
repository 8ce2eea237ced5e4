#include "ground/sections/FeatureLineSections.h"

#include <gtest/gtest.h>

#include "ground/features/FeatureRecords.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelRecord.h"
#include "ground/sections/ModelSectionServices.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::ground {
namespace {

// A survey without triangles: a fence (definition 1, ordinary line) of two
// strings, a kerb (2, break line), a closed pond (3, break line) and a
// boundary (4, kind 2). The section runs west to east along y = 300100.
class FeatureSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = gLineFeatureDefs;
        savedCount = gLineFeatureCount;
        gLineFeatureDefs.assign(5, LineFeatureDef{});
        auto def = [&](int i, const char* code, int kind, bool use) {
            gLineFeatureDefs[static_cast<std::size_t>(i)].code = FixedText32(code);
            gLineFeatureDefs[static_cast<std::size_t>(i)].breakline = static_cast<std::int16_t>(kind);
            gLineFeatureDefs[static_cast<std::size_t>(i)].use = use;
        };
        def(1, "FENCE", 0, true);
        def(2, "KERB", 1, true);
        def(3, "POND", 1, true);
        def(4, "BDY", 2, true);
        gLineFeatureCount = 4;
    }
    void TearDown() override {
        gLineFeatureDefs = saved;
        gLineFeatureCount = savedCount;
    }

    std::int32_t point(double x, double y, double z) {
        ++points;
        X.ensureElement(points);
        Y.ensureElement(points);
        Z.ensureElement(points);
        X[points] = x;
        Y[points] = y;
        Z[points] = z;
        return points;
    }
    void record(int def, std::int32_t pointNumber, bool starts, std::int16_t string = 0, bool closes = false,
                const char* suffix = "") {
        ++count;
        lines.ensureElement(count);
        LineFeatureRecord& r = lines[count];
        r.lineDefIndex = static_cast<std::int16_t>(def);
        r.pointNumber = pointNumber;
        r.startsLine = starts;
        r.closeLine = closes;
        r.stringNumber = string;
        r.codeSuffix = suffix;
    }
    FeatureCrossings run(bool breakLines = true, bool boundaries = false, bool ordinary = true) {
        FeatureCrossings out;
        SectionFeatureLines(400000, 300100, 400100, 300100, X, Y, Z, lines, count, breakLines, boundaries, ordinary,
                            nullptr, out);
        return out;
    }

    SplitArray<double> X, Y, Z;
    SplitArray<LineFeatureRecord> lines;
    std::int32_t points = 0, count = 0;
    std::vector<LineFeatureDef> saved;
    std::int16_t savedCount = 0;
    ScriptedUi ui;
    UiOverride guard{ui};

    // FENCE1 north across the line at x = 400010 (levels 10 -> 12), then
    // FENCE2 at x = 400020, which must not be joined to FENCE1; a kerb with
    // a missing level; a closed pond; a boundary.
    void fencesKerbPondAndBoundary() {
        record(1, point(400010, 300000, 10), true, 1);
        record(1, point(400010, 300200, 12), false, 1);
        record(1, point(400020, 300050, 20), true, 2);
        record(1, point(400020, 300150, 21), false, 2);
        record(2, point(400030, 300000, kNoLevel), true, 0, false, "K");
        record(2, point(400030, 300200, 5), false, 0, false, "K");
        record(3, point(400050, 300050, 8), true);
        record(3, point(400060, 300050, 8), false);
        record(3, point(400060, 300150, 9), false, 0, true);
        record(4, point(400090, 300000, 1), true);
        record(4, point(400090, 300200, 1), false);
    }
};

TEST_F(FeatureSectionTest, CrossingsLevelsAndLabels) {
    // The kerb's missing level gives no crossing; the pond's closing side
    // (400060, 300150) -> (400050, 300050) crosses too; the boundary is not
    // taken by the model's section.
    fencesKerbPondAndBoundary();
    FeatureCrossings c = run();
    ASSERT_EQ(c.count, 4);
    EXPECT_DOUBLE_EQ(c.E[1], 400010);
    EXPECT_DOUBLE_EQ(c.N[1], 300100);
    EXPECT_NEAR(c.level[1], 11, 1e-12);
    EXPECT_EQ(c.label[1], "FENCE1");
    EXPECT_EQ(c.record[1], 1);
    EXPECT_NEAR(c.E[2], 400020, 1e-9);
    EXPECT_NEAR(c.level[2], 20.5, 1e-12);
    EXPECT_EQ(c.label[2], "FENCE2");
    // The pond: the side at x = 400060, then the closing side.
    EXPECT_NEAR(c.E[3], 400060, 1e-9);
    EXPECT_NEAR(c.level[3], 8.5, 1e-12);
    EXPECT_EQ(c.label[3], "POND");
    EXPECT_NEAR(c.E[4], 400055, 1e-9);
    EXPECT_NEAR(c.level[4], 8.5, 1e-12);

    // The flags choose the kinds: boundaries alone give the boundary.
    FeatureCrossings b = run(false, true, false);
    ASSERT_EQ(b.count, 1);
    EXPECT_NEAR(b.E[1], 400090, 1e-9);
    EXPECT_EQ(b.label[1], "BDY");
    // A definition not used by sections gives nothing.
    gLineFeatureDefs[1].use = false;
    EXPECT_EQ(run().count, 2);
}

TEST_F(FeatureSectionTest, TheModelsOwnSectionAppendsItsBreakLinesAndOrdinaryLinesToWhatIsListed) {
    // The model's section takes break lines and ordinary lines, not
    // boundaries: the fences and the pond's two sides, after the two
    // crossings already listed, in lists grown to hold them.
    fencesKerbPondAndBoundary();
    ModelSections* before = setModelSections(nullptr);
    InstallModelSections();
    std::vector<double> levels{0, 1, 2}, eastings{0, 1, 2}, northings{0, 1, 2};
    std::vector<std::string> texts{"", "A", "B"};
    std::vector<std::int32_t> numbers{0, 1, 2};
    std::int32_t crossings = 2;
    modelSections().SectionFeatureLines(400000, 300100, 400100, 300100, X, Y, Z, lines, count, levels, eastings,
                                        northings, texts, numbers, crossings, nullptr);
    ASSERT_EQ(crossings, 6);
    for (const std::size_t size : {levels.size(), eastings.size(), northings.size(), texts.size(), numbers.size()})
        EXPECT_GE(size, 7u);
    EXPECT_EQ(texts[2], "B");
    EXPECT_EQ(eastings[2], 2);
    struct Expected {
        double e, level;
        const char* text;
        std::int32_t record;
    } expected[] = {{400010, 11, "FENCE1", 1}, {400020, 20.5, "FENCE2", 3}, {400060, 8.5, "POND", 8}, {400055, 8.5, "POND", 9}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(eastings[k + 3], expected[k].e, 1e-9) << k;
        EXPECT_NEAR(northings[k + 3], 300100, 1e-9) << k;
        EXPECT_NEAR(levels[k + 3], expected[k].level, 1e-12) << k;
        EXPECT_EQ(texts[k + 3], expected[k].text) << k;
        EXPECT_EQ(numbers[k + 3], expected[k].record) << k;
    }
    // Lists full to their sixth crossing grow to take four more.
    for (auto* v : {&levels, &eastings, &northings}) v->resize(7);
    texts.resize(7);
    numbers.resize(7);
    modelSections().SectionFeatureLines(400000, 300100, 400100, 300100, X, Y, Z, lines, count, levels, eastings,
                                        northings, texts, numbers, crossings, nullptr);
    ASSERT_EQ(crossings, 10);
    for (const std::size_t size : {levels.size(), eastings.size(), northings.size(), texts.size(), numbers.size()})
        ASSERT_GE(size, 11u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(eastings[k + 7], expected[k].e, 1e-9) << k;
        EXPECT_EQ(texts[k + 7], expected[k].text) << k;
        EXPECT_EQ(numbers[k + 7], expected[k].record) << k;
    }
    // A string slot below 0: no points, and the section is not stopped.
    SplitArray<double> sx, sy, sz;
    std::int32_t points = 5;
    std::int16_t stop = 1;
    ModelRecord empty;
    modelSections().SectionAlongString(-1, ViewOf(empty), sx, sy, sz, points, stop);
    EXPECT_EQ(points, 0);
    EXPECT_EQ(stop, 0);
    setModelSections(before);
}

TEST_F(FeatureSectionTest, SharedVerticesAndSinglePoints) {
    // A kerb whose vertex lies on the section line: found by both of its
    // segments, stored once.
    record(2, point(400010, 300050, 1), true, 3);
    record(2, point(400020, 300100, 2), false, 3);
    record(2, point(400030, 300050, 3), false, 3);
    // A lone coded point on the line, one off it; then two lone points on
    // the line at one place 1 m on from the first: the first of them is
    // stored, the second, where the crossing stored last lies, is not.
    record(1, point(400040, 300100, 4), true, 7);
    record(1, point(400050, 300101, 4), true, 8);
    record(1, point(400041, 300100, 4.5), true, 9);
    record(1, point(400041, 300100, 4.5), true, 10);
    FeatureCrossings c = run();
    ASSERT_EQ(c.count, 3);
    EXPECT_NEAR(c.E[1], 400020, 1e-9);
    EXPECT_NEAR(c.level[1], 2, 1e-12);
    EXPECT_EQ(c.label[1], "KERB3");
    EXPECT_NEAR(c.E[2], 400040, 1e-9);
    EXPECT_EQ(c.label[2], "FENCE7");
    EXPECT_NEAR(c.E[3], 400041, 1e-9);
    EXPECT_NEAR(c.level[3], 4.5, 1e-12);
    EXPECT_EQ(c.label[3], "FENCE9");
    // Records without a definition, or without a point, give nothing.
    count = 0;
    record(0, point(400060, 300000, 1), true);
    record(0, point(400060, 300200, 1), false);
    record(1, 0, true);
    EXPECT_EQ(run().count, 0);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(FeatureSectionTest, AClosedLineBegunWithoutAStartFlagClosesToItsOwnFirstPoint) {
    // A fence south of the section, then a pond whose records carry no start
    // flag and whose first point has no level. The pond's closing side runs
    // to that point and has no level: only its side at x = 400060 (8 -> 9)
    // is crossed, never a side back to the fence's start (400010, 300000).
    // The pond's first point is coordinate 1.
    const std::int32_t pondStart = point(400050, 300050, kNoLevel);
    ASSERT_EQ(pondStart, 1);
    record(1, point(400010, 300000, 10), true, 1);
    record(1, point(400010, 300050, 10), false, 1);
    record(3, pondStart, false);
    record(3, point(400060, 300050, 8), false);
    record(3, point(400060, 300150, 9), false, 0, true);
    const FeatureCrossings c = run();
    ASSERT_EQ(c.count, 1);
    EXPECT_NEAR(c.E[1], 400060, 1e-9);
    EXPECT_NEAR(c.level[1], 8.5, 1e-12);
    EXPECT_EQ(c.label[1], "POND");
}

TEST_F(FeatureSectionTest, JoinsToPointOneAlwaysTakenLinesAndTheLastRecord) {
    // A wall (definition 5, kind 4: crossed whatever the flags), a kerb
    // vertex joined to point 1, a line of a definition beyond the table, and
    // the closed pond last of all, whose closing side comes from the last
    // record.
    gLineFeatureDefs.resize(6);
    gLineFeatureDefs[5].code = FixedText32("WALL");
    gLineFeatureDefs[5].breakline = 4;
    gLineFeatureDefs[5].use = true;
    gLineFeatureCount = 5;
    const std::int32_t first = point(400050, 300050, 8);
    ASSERT_EQ(first, 1);
    record(9, point(400010, 300000, 1), true, 1);
    record(9, point(400010, 300200, 1), false, 1);
    record(2, point(400080, 300150, 6), true, 5);
    lines[count].joinPoint = first;  // (400080, 300150) -> (400050, 300050)
    record(5, point(400030, 300000, 2), true, 1);
    record(5, point(400030, 300200, 4), false, 1);
    // A kerb running on to point 1: (400090, 300150, 4) -> (400050, 300050, 8).
    record(2, point(400090, 300150, 4), true, 6);
    record(2, first, false, 6);
    record(3, first, true);
    record(3, point(400060, 300050, 8), false);
    record(3, point(400060, 300150, 9), false, 0, true);
    const FeatureCrossings c = run();
    struct Expected {
        double e, level;
        const char* label;
    } expected[] = {{400065, 7, "KERB5"},   {400030, 3, "WALL1"},   {400070, 6, "KERB6"},
                    {400060, 8.5, "POND"}, {400055, 8.5, "POND"}};
    ASSERT_EQ(c.count, 5);
    for (std::int32_t i = 1; i <= 5; ++i) {
        const Expected& x = expected[i - 1];
        EXPECT_NEAR(c.E[static_cast<std::size_t>(i)], x.e, 1e-9) << i;
        EXPECT_NEAR(c.N[static_cast<std::size_t>(i)], 300100, 1e-9) << i;
        EXPECT_NEAR(c.level[static_cast<std::size_t>(i)], x.level, 1e-12) << i;
        EXPECT_EQ(c.label[static_cast<std::size_t>(i)], x.label) << i;
    }
    // No kind taken: the wall alone.
    const FeatureCrossings wall = run(false, false, false);
    ASSERT_EQ(wall.count, 1);
    EXPECT_EQ(wall.label[1], "WALL1");
    EXPECT_TRUE(ui.boxes().empty());
}

// A closed pond's first point is the one its closing side runs back to,
// however the records before it ended: the pond (400050, 300050, 8),
// (400060, 300050, 8), (400060, 300150, 9) closing, crossed at x = 400060
// (level 8.5) and on its closing side at x = 400055 (level 8.5) - never on
// a side back to another line's point, such as the boundary's first point
// (400090, 300000, 1), which would be crossed at x = 400070. Its records
// come after a fence and a boundary the section does not take, or first of
// all and without a start flag.
TEST_F(FeatureSectionTest, AClosedLineClosesToItsOwnFirstPointAfterLinesNotTaken) {
    for (const bool first : {false, true}) {
        count = 0;
        if (!first) {
            record(1, point(400010, 300000, 10), true, 1);
            record(1, point(400010, 300050, 10), false, 1);
            record(4, point(400090, 300000, 1), true);
            record(4, point(400090, 300050, 1), false);
        }
        record(3, point(400050, 300050, 8), !first);
        record(3, point(400060, 300050, 8), false);
        record(3, point(400060, 300150, 9), false, 0, true);
        const FeatureCrossings c = run();
        ASSERT_EQ(c.count, 2) << first;
        EXPECT_NEAR(c.E[1], 400060, 1e-9) << first;
        EXPECT_NEAR(c.level[1], 8.5, 1e-12) << first;
        EXPECT_NEAR(c.E[2], 400055, 1e-9) << first;
        EXPECT_NEAR(c.N[2], 300100, 1e-9) << first;
        EXPECT_NEAR(c.level[2], 8.5, 1e-12) << first;
        EXPECT_EQ(c.label[2], "POND") << first;
    }
}

}  // namespace
}  // namespace fluvanta::ground
