// The feature definition tables kept as sets for the models that used them,
// the line definition a record names, and the default decimals of a
// definition.
#include "ground/features/FeatureRecords.h"

#include <gtest/gtest.h>

#include "network/worksheets/Worksheets.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

class FeatureRecordsTest : public ::testing::Test {
protected:
    std::string keptFormat = gNumberFormat;
    void SetUp() override { ResetFeatureDefinitions(); }
    void TearDown() override {
        ResetFeatureDefinitions();
        gNumberFormat = keptFormat;
    }
    // The line definitions KERB, FENCE and HEDGE (1 to 3), in tables with
    // room for 100, as a features file leaves them.
    void threeLines() {
        gLineFeatureDefs.assign(101, LineFeatureDef{});
        const char* codes[] = {"KERB", "FENCE", "HEDGE"};
        for (int i = 0; i < 3; ++i) gLineFeatureDefs[std::size_t(i) + 1].code = FixedText32(codes[i]);
        gLineFeatureCount = 3;
    }
};

TEST_F(FeatureRecordsTest, TheLastLineDefinitionIsFoundAndNoneBeyondIt) {
    threeLines();
    LineFeatureRecord r;
    r.lineDefIndex = 3;
    ASSERT_NE(LineDefinitionFor(r), nullptr);
    EXPECT_EQ(LineDefinitionFor(r)->code, FixedText32("HEDGE"));
    // Element 4 is room in the table, not a definition.
    r.lineDefIndex = 4;
    EXPECT_EQ(LineDefinitionFor(r), nullptr);
}

TEST_F(FeatureRecordsTest, ASetKeptWithNoPointDefinitionsHoldsNone) {
    threeLines();
    gPointFeatureDefs.assign(101, PointFeatureDef{});
    gPointFeatureCount = 0;
    const std::int32_t number = KeepDefinitionSet();
    const auto set = DefinitionSetOf(number);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->pointCount, 0);
    EXPECT_EQ(set->pointDefs.size(), 1u);
    EXPECT_EQ(set->lineCount, 3);
    // The set's own definitions answer for its records after the tables
    // have moved on.
    gLineFeatureDefs[3].code = FixedText32("WALL");
    LineFeatureRecord r;
    r.lineDefIndex = 3;
    r.definitionSet = number;
    ASSERT_NE(LineDefinitionFor(r), nullptr);
    EXPECT_EQ(LineDefinitionFor(r)->code, FixedText32("HEDGE"));
}

TEST_F(FeatureRecordsTest, ASetKeptWithNoLineDefinitionsHoldsNone) {
    gLineFeatureDefs.assign(101, LineFeatureDef{});
    gLineFeatureCount = 0;
    const auto set = DefinitionSetOf(KeepDefinitionSet());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->lineCount, 0);
    EXPECT_EQ(set->lineDefs.size(), 1u);
}

TEST_F(FeatureRecordsTest, DefaultDecimalsAreTheZerosAfterThePoint) {
    const struct {
        const char* format;
        int decimals;
    } cases[] = {
        {"0.000", 3}, {"0.00", 2}, {"0.0", 1},
        // A "#" after the point is no fixed decimal: only the zeros count.
        {"0.0#", 1}, {"0.##", 0},
        // No point at all: the default of three.
        {"0", 3},
    };
    for (const auto& c : cases) {
        gNumberFormat = c.format;
        EXPECT_EQ(DefaultDecimals(), c.decimals) << c.format;
    }
}

}  // namespace
