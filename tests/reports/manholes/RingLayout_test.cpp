#include <gtest/gtest.h>

#include "network/library/DefinitionRecords.h"
#include "reports/manholes/ChamberPot.h"
#include "reports/manholes/RingLayout.h"

namespace fluvanta::reports {
namespace {

TEST(ChamberPot, NewPotIsEmpty) {
    ChamberPot pot;
    EXPECT_EQ(pot.Count(), 0);
    EXPECT_EQ(pot.currentHeight, 0);
    EXPECT_EQ(pot.itemSize(1), 0);
    EXPECT_EQ(pot.minHeight, 0);
    EXPECT_EQ(pot.maxHeight, 0);
    EXPECT_FALSE(pot.Pass);
}

TEST(ChamberPot, AddPutsTheNewRingFirstAndSortAscends) {
    ChamberPot pot;
    pot.addSize(0.5);
    pot.addSize(0.25);
    pot.addSize(1.0);
    ASSERT_EQ(pot.Count(), 3);
    EXPECT_EQ(pot.itemSize(1), 1.0);
    EXPECT_EQ(pot.itemSize(2), 0.25);
    EXPECT_EQ(pot.itemSize(3), 0.5);
    EXPECT_DOUBLE_EQ(pot.currentHeight, 1.75);
    EXPECT_EQ(pot.itemSize(0), 0);
    EXPECT_EQ(pot.itemSize(4), 0);
    pot.Sort(false);  // the argument changes nothing: always ascending
    EXPECT_EQ(pot.itemSize(1), 0.25);
    EXPECT_EQ(pot.itemSize(2), 0.5);
    EXPECT_EQ(pot.itemSize(3), 1.0);
}

TEST(ChamberPot, DeleteRemovesOneMatchingRingOnly) {
    ChamberPot pot;
    pot.addSize(0.5);
    pot.addSize(0.5);
    pot.addSize(0.25);
    pot.delSize(0.75);
    EXPECT_EQ(pot.Count(), 3);
    EXPECT_DOUBLE_EQ(pot.currentHeight, 1.25);
    pot.delSize(0.5);
    EXPECT_EQ(pot.Count(), 2);
    EXPECT_DOUBLE_EQ(pot.currentHeight, 0.75);
    EXPECT_EQ(pot.itemSize(1), 0.25);
    EXPECT_EQ(pot.itemSize(2), 0.5);
    // The runs count the rings still held: one of each.
    EXPECT_EQ(pot.buildItemString(), "0.25|1,0.5|1,");
    // A held size is matched as its 15-digit text: 0.1 + 0.2 is
    // 0.30000000000000004 in binary but prints as 0.3, so a 0.3 ring taken
    // out finds it.
    ChamberPot sum;
    sum.addSize(0.1 + 0.2);
    sum.delSize(0.3);
    EXPECT_EQ(sum.Count(), 0);
    EXPECT_NEAR(sum.currentHeight, 0, 1e-12);
}

TEST(ChamberPot, LimitsAreStrict) {
    ChamberPot pot;
    pot.maxHeight = 6;
    pot.minHeight = 2;
    pot.addSize(5.5);
    EXPECT_FALSE(pot.exceedsMax(0.5));
    EXPECT_TRUE(pot.exceedsMax(0.75));
    EXPECT_FALSE(pot.exceedsMax(0));
    EXPECT_TRUE(pot.exceedsMin(0));
    EXPECT_DOUBLE_EQ(pot.currentToMin(), 3.5);
    EXPECT_DOUBLE_EQ(pot.currentToMax(), -0.5);
    ChamberPot low;
    low.minHeight = 2;
    low.addSize(2);
    EXPECT_FALSE(low.exceedsMin(0));  // equal is not greater
}

TEST(ChamberPot, SortOfEmptyAndSingleAndRuns) {
    ChamberPot pot;
    pot.Sort(true);
    EXPECT_EQ(pot.Count(), 0);
    pot.addSize(0.75);
    pot.Sort(true);
    EXPECT_EQ(pot.itemSize(1), 0.75);
    pot.addSize(0.5);
    pot.addSize(0.75);
    EXPECT_EQ(pot.buildItemString(), "0.5|1,0.75|2,");
}

ManholeDetails Node(std::string chamber, std::string landings, std::string shaft = "", std::string others = "",
                    double cover = 0, double slab = 0, double taper = 0) {
    ManholeDetails m;
    m.bld_chamberString = std::move(chamber);
    m.bld_landString = std::move(landings);
    m.bld_shaftString = std::move(shaft);
    m.bld_othersString = std::move(others);
    m.bld_coverDepth = cover;
    m.bld_slabDepth = slab;
    m.bld_taperDepth = taper;
    return m;
}

TEST(RingLayout, BuildStringSlotsRoundHalvesToEven) {
    EXPECT_EQ(BuildStringSlots("0.150|2.5,"), (std::vector<double>{0.15, 0.15}));
    EXPECT_EQ(BuildStringSlots("0.150|3.5,"), (std::vector<double>{0.15, 0.15, 0.15, 0.15}));
    EXPECT_EQ(BuildStringSlots("0.150|0,0.250|2,0.500|1,"), (std::vector<double>{0.25, 0.25, 0.5}));
    EXPECT_EQ(BuildStringSlots("0.150,x|1,"), (std::vector<double>{0.0}));  // no second part skipped; "x" reads 0
    EXPECT_TRUE(BuildStringSlots("").empty());
    // A count typed far beyond any chamber lays out the most a layout holds.
    EXPECT_EQ(BuildStringSlots("0.300|100000,0.150|1,").size(), 32767u + 1u);
}

TEST(RingLayout, HeightAboveChamberCountsShaftOthersAndDepths) {
    // 0.1 cover + 0.075 brick + 0.02 joints + 0.15 slab + 2 x 0.25 shaft + 0.3 taper
    const ManholeDetails m = Node("", "", "0.250|2,0.500|0,", "Brick Depth|0.075,Joints|0.02,", 0.1, -0.15, 0.3);
    EXPECT_NEAR(HeightAboveChamber(m), 1.145, 1e-12);
}

struct LayoutCase {
    const char* name;
    ManholeDetails node;
    const char* layout;
    std::vector<double> leftOut;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class RingLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RingLayoutCases, Layout) {
    ManholeDetails node = GetParam().node;
    const std::vector<double> leftOut = BuildRingLayout(node);
    EXPECT_EQ(node.bld_ringLayoutString, GetParam().layout);
    EXPECT_EQ(leftOut, GetParam().leftOut);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, RingLayoutCases,
    ::testing::Values(
        LayoutCase{"NoLanding", Node("0.500|2,1.000|2,", ""), "", {}},
        LayoutCase{"LandingCountsZero", Node("0.500|2,1.000|2,", "0.150|0,0.200|0,"), "", {}},
        // H = 1.2 (cover 0.2, slab 0.4, taper 0.6): top takes one 1.0 ring and stops (2.0 / 1 <= 2.0)
        LayoutCase{"OneLanding", Node("0.500|2,1.000|2,", "0.150|1,", "", "", 0.2, 0.4, 0.6), "1|0.15|0.5;0.5;1", {}},
        // N = 2, four 1.0 rings, H = 0: the top takes a second ring while the
        // rest, shared over the one lower section, is above 2.0 (3.0 / 1)
        LayoutCase{"TopTakesTwo", Node("1.000|4,", "0.150|1,"), "1;1|0.15|1;1", {}},
        // N = 2, eight 1.0 rings, H = 0: the top stops once it holds its
        // share, 8 / 2 = 4, while the rest (4.0 / 1) could still take more
        LayoutCase{"TopStopsAtItsShare", Node("1.000|8,", "0.150|1,"), "1;1;1;1|0.15|1;1;1;1", {}},
        // N = 3, four 1.0 rings, H = 0: top one ring; then pots 2, 3, 2
        LayoutCase{"TwoLandings", Node("1.000|4,", "0.150|2,"), "1|0.15|1;1|0.15|1", {}},
        // H above 6: the top section takes nothing
        LayoutCase{"TopFullAbove", Node("1.000|2,", "0.150|1,", "", "", 6.5), "|0.15|1;1", {}},
        // H = 4: a 2 m ring brings the top section with H to exactly 6, which it may reach
        LayoutCase{"TopReachesSixWithAbove", Node("2.000|2,", "0.150|1,", "", "", 4.0), "2|0.15|2", {}},
        // A 6.5 m ring fits no section and is reported
        LayoutCase{"TooHighRing", Node("1.000|1,6.500|1,", "0.150|1,"), "1|0.15|", {6.5}},
        // More landings than rings: empty stretches between the bars
        LayoutCase{"MoreLandingsThanRings", Node("1.000|1,", "0.150|3,"), "1|0.15||0.15||0.15|", {}},
        // Landing count 2.5 is two slabs
        LayoutCase{"HalfCount", Node("1.000|4,", "0.150|2.5,"), "1|0.15|1;1|0.15|1", {}},
        // Ring columns titled from the largest down: T = 2.0, the top takes
        // the last slot, 0.5, and is done (1.5 / 1 <= 2.0); the lower section
        // takes 0.5, then 1.0, and is written smallest first
        LayoutCase{"TitlesLargestFirst", Node("1.000|1,0.500|2,", "0.150|1,"), "0.5|0.15|0.5;1", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RingLayout, ParseGivesSectionsAndLandings) {
    const RingLayoutSections s = ParseRingLayout("0.5;1|0.15|0.25;0.75|0.2|");
    ASSERT_EQ(s.sections.size(), 3u);
    EXPECT_EQ(s.sections[0], (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(s.sections[1], (std::vector<double>{0.25, 0.75}));
    EXPECT_TRUE(s.sections[2].empty());
    EXPECT_EQ(s.landings, (std::vector<double>{0.15, 0.2}));
    EXPECT_TRUE(ParseRingLayout("").sections.empty());
    const RingLayoutSections whole = ParseRingLayout("1|0.15|0.5;0.5;1");
    ASSERT_EQ(whole.sections.size(), 2u);
    EXPECT_EQ(whole.sections[0], (std::vector<double>{1.0}));
    EXPECT_EQ(whole.sections[1], (std::vector<double>{0.5, 0.5, 1.0}));
    // Sections as written, from the string's first figure; each ends at its bar.
    const RingLayoutSections tall = ParseRingLayout("2;1.5|0.2|3|0.25|1;0.5");
    ASSERT_EQ(tall.sections.size(), 3u);
    EXPECT_EQ(tall.sections[0], (std::vector<double>{2, 1.5}));
    EXPECT_EQ(tall.sections[1], (std::vector<double>{3}));
    EXPECT_EQ(tall.sections[2], (std::vector<double>{1, 0.5}));
    EXPECT_EQ(tall.landings, (std::vector<double>{0.2, 0.25}));
}

}  // namespace
}  // namespace fluvanta::reports
