#include <gtest/gtest.h>

#include "network/library/DefinitionRecords.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/manholes/ElevationStack.h"

namespace fluvanta::reports {
namespace {

std::vector<std::string> Types(const std::vector<ManholeItemInfo>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.itemType);
    return out;
}

TEST(ElevationStack, EmptyMakeUpGivesNineComponentsAtTheCover) {
    ManholeDetails n;
    n.coverLevel = 101.2;
    const auto items = BuildElevationStack(n, 2000, 1000);
    EXPECT_EQ(Types(items), (std::vector<std::string>{"cover", "others", "makeUp", "coverSlab", "shaft", "reduceSlab",
                                                      "chamber", "baseFirstRing", "base"}));
    for (const auto& i : items) {
        EXPECT_EQ(i.levelTopTwips, 2000);
        EXPECT_EQ(i.levelBottomTwips, 2000);
        EXPECT_DOUBLE_EQ(i.levelTopMeters, 101.2);
        EXPECT_EQ(i.height, 0);
    }
    // Only the chamber belongs to a chamber section.
    for (std::size_t k = 0; k < items.size(); ++k) EXPECT_EQ(items[k].chamberSection, k == 6 ? 1 : 0) << k;
}

TEST(ElevationStack, OthersFromTheLastAndShaftRingsInOrder) {
    ManholeDetails n;
    n.coverLevel = 100;
    n.bld_coverDepth = 0.1;
    n.bld_othersString = "A|0.1,B|0.2,C|0,";
    n.bld_shaftString = "0.5|2,0.25|1,0.75|0,";
    const auto items = BuildElevationStack(n, 0, 1000);
    EXPECT_EQ(Types(items), (std::vector<std::string>{"cover", "B", "A", "makeUp", "coverSlab", "shaft", "shaft",
                                                      "shaft", "reduceSlab", "chamber", "baseFirstRing", "base"}));
    EXPECT_DOUBLE_EQ(items[5].height, 0.5);
    EXPECT_DOUBLE_EQ(items[7].height, 0.25);
    EXPECT_NEAR(items[1].levelTopMeters, 99.9, 1e-12);
    EXPECT_NEAR(items[2].levelBottomMeters, 99.6, 1e-12);
    EXPECT_EQ(items[2].levelBottomTwips, 400);
    EXPECT_EQ(items[7].levelBottomTwips, 400 + 1250);
    // An entry's height is its text between the first and the second bar.
    n.bld_othersString = "Brick|0.075|old,";
    const auto brick = BuildElevationStack(n, 0, 1000);
    EXPECT_EQ(brick[1].itemType, "Brick");
    EXPECT_DOUBLE_EQ(brick[1].height, 0.075);
}

// A cover depth typed 1E+39 on the Node Components sheet, at 1000 twips a
// metre: the cover reaches down to the end of the twips range and what
// follows starts there, never wrapped round to the top of the range.
TEST(ElevationStack, AComponentBeyondTheTwipsRangeIsHeldToItsEnd) {
    ManholeDetails n;
    n.coverLevel = 100;
    n.bld_coverDepth = 1e39;
    n.bld_slabDepth = 0.15;
    const auto items = BuildElevationStack(n, 1000, 1000);
    ASSERT_EQ(items[0].itemType, "cover");
    EXPECT_EQ(items[0].levelTopTwips, 1000);
    EXPECT_EQ(items[0].levelBottomTwips, 2147483647);
    EXPECT_EQ(items[3].itemType, "coverSlab");
    EXPECT_EQ(items[3].levelTopTwips, 2147483647);
    EXPECT_EQ(items[3].levelBottomTwips, 2147483647);  // 150 twips further still
}

TEST(ElevationStack, NegativeMakeUpReachesUpAndTheSlabStartsUnderTheCover) {
    ManholeDetails n;
    n.coverLevel = 100;
    n.bld_coverDepth = 0.1;
    n.bld_makeup = -0.05;
    n.bld_slabDepth = -0.15;
    const auto items = BuildElevationStack(n, 1000, 2000);
    const ManholeItemInfo& mu = items[2];
    EXPECT_EQ(mu.itemType, "makeUp");
    EXPECT_DOUBLE_EQ(mu.height, -0.05);
    EXPECT_NEAR(mu.levelTopMeters, 99.95, 1e-12);
    EXPECT_NEAR(mu.levelBottomMeters, 99.9, 1e-12);
    EXPECT_EQ(mu.levelTopTwips, 1100);
    EXPECT_EQ(mu.levelBottomTwips, 1200);
    EXPECT_NEAR(items[3].levelTopMeters, 99.9, 1e-12);
    EXPECT_EQ(items[3].levelTopTwips, 1200);
    EXPECT_DOUBLE_EQ(items[3].height, 0.15);
}

TEST(ElevationStack, LandingLayoutSectionsSlabsAndSummaries) {
    ManholeDetails n;
    n.bld_chamberString = "0.250|1,0.500|2,";
    n.bld_landString = "0.150|1,";
    n.bld_ringLayoutString = "0.5;0.5|0.15|0.25";
    n.bld_baseFirstRing = -0.05;
    n.bld_baseDepth = 0.2;
    const auto items = BuildElevationStack(n, 0, 1000);
    EXPECT_EQ(Types(items), (std::vector<std::string>{"cover", "others", "makeUp", "coverSlab", "shaft", "reduceSlab",
                                                      "chamber", "chamber", "landSlab", "chamber", "baseFirstRing",
                                                      "base"}));
    EXPECT_EQ(items[6].chamberSection, 1);
    EXPECT_EQ(items[6].summaryString, "0.5|2,");
    EXPECT_EQ(items[7].summaryString, "0.5|2,");
    EXPECT_DOUBLE_EQ(items[8].height, 0.15);
    EXPECT_EQ(items[9].chamberSection, 2);
    EXPECT_EQ(items[9].summaryString, "0.25|1,");
    // The base's first ring keeps its sign: the base starts 0.05 above the last ring's bottom.
    EXPECT_DOUBLE_EQ(items[10].height, -0.05);
    EXPECT_EQ(items[10].levelBottomTwips, items[9].levelBottomTwips - 50);
    EXPECT_EQ(items[11].levelTopTwips, items[10].levelBottomTwips);
}

TEST(ElevationStack, EmptyTopSectionKeepsSectionsAndSlabsInStep) {
    ManholeDetails n;
    n.bld_chamberString = "1.000|2,";
    n.bld_landString = "0.150|1,";
    n.bld_ringLayoutString = "|0.15|1;1";
    const auto items = BuildElevationStack(n, 0, 1000);
    EXPECT_EQ(Types(items), (std::vector<std::string>{"cover", "others", "makeUp", "coverSlab", "shaft", "reduceSlab",
                                                      "landSlab", "chamber", "chamber", "baseFirstRing", "base"}));
    EXPECT_EQ(items[7].chamberSection, 2);
    // An empty layout in the landing variant gives no chamber component.
    n.bld_ringLayoutString.clear();
    EXPECT_EQ(Types(BuildElevationStack(n, 0, 1000)),
              (std::vector<std::string>{"cover", "others", "makeUp", "coverSlab", "shaft", "reduceSlab", "baseFirstRing",
                                        "base"}));
}

TEST(BuildSizeCountString, Runs) {
    EXPECT_EQ(BuildSizeCountString(""), "");
    EXPECT_EQ(BuildSizeCountString("0.150;0.150;0.250"), "0.15|2,0.25|1,");
    EXPECT_EQ(BuildSizeCountString("0.5"), "0.5|1,");
    EXPECT_EQ(BuildSizeCountString("0.15;0.25;0.15"), "0.15|1,0.25|1,0.15|1,");
    EXPECT_THROW(BuildSizeCountString("0.150;;0.250"), RuntimeError);
}

}  // namespace
}  // namespace fluvanta::reports
