#include "reports/pipedetails/PipeDataTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "reports/materials/MaterialsVolumes.h"
#include "reports/pipedetails/PipeReportSettings.h"
#include "reports/pipedetails/PipePagesTestSupport.h"

#include <vector>

namespace fluvanta::reports {
namespace {

using test::LoadingTest;

class DataTableTest : public LoadingTest {
protected:
    void TearDown() override { gUsersLengthChoice = 2; }
    std::string value(const PipeDataTable& t, const std::string& label) {
        for (const auto& r : t.rows)
            if (r.first == label) return r.second;
        return "<none>";
    }
};

TEST_F(DataTableTest, RowsOfAStraightPipe) {
    gUsersLengthChoice = 1;
    const PipePage page = load(1);  // MH01 ~ MH02: 30 m plan, 0.4 fall
    MaterialsVolumes mv = PageVolumes(net.grid, page);
    PipeReportOptions o;
    o.chkPipeVolShow = true;
    const PipeDataTable t = BuildPipeDataTable(net.grid, page, o, mv, 0.1);
    EXPECT_EQ(value(t, "Pipe type"), "S150");
    EXPECT_EQ(value(t, "External dia."), "0.170");
    EXPECT_EQ(value(t, "Pipe length (center-center)"), "30.003");
    EXPECT_EQ(value(t, "Gradient (center-center)"), "1:75.000 (1.333%)");
    EXPECT_EQ(t.gradientText, "Gradient (center-center) 1:75.000 (1.333%)");
    EXPECT_EQ(value(t, "Pipe radius"), "Straight");
    // Trench 2.01 deep at both ends, beyond the wide depth of 1.0: deep throughout.
    EXPECT_EQ(value(t, "  deep *"), "1.000");
    EXPECT_EQ(value(t, "  shallow"), "0.600");
    EXPECT_EQ(value(t, "  bedding"), Format(mv.CalcVolume(kLayerBedding), "0.00") + " cu m");
    EXPECT_EQ(value(t, "Avg. depth"), Format(mv.averageDepth(), "0.000"));
    EXPECT_EQ(value(t, "  PEL"), "<none>");
    EXPECT_GT(mv.CalcVolume(kLayerBackfill), 0);
    // A page whose pipe has no row any more knows no length.
    PipePage gone = page;
    gone.pipeRow = 0;
    const PipeDataTable unknown = BuildPipeDataTable(net.grid, gone, o, mv, 0.1);
    EXPECT_EQ(value(unknown, "Pipe length (center-center)"), "not known");
    EXPECT_EQ(value(unknown, "Gradient (center-center)"), "not known");
}

// Every row of the table in its order, under the outer-walls rule. MH01 ~
// MH02: centres 30 m apart, MH1200 chambers (1.2 m across, 0.1 m walls), so
// 30 - 2 x 0.7 = 28.6 m in plan between the outer walls, 0.4 m fall: length
// sqrt(28.6^2 + 0.4^2) = 28.603, gradient 28.6 / 0.4 = 1:71.5, 1.399%.
// S150: 0.15 bore, 0.01 wall (0.17 outside), bed 0.1, side fill 0.2,
// selected fill 0.3, trench 0.6 shallow and 1.0 deep; 1.9 m from cover to
// invert at both chambers, 2.01 m to the dig level, deep throughout.
// Volumes over the 28.603 m, 1.0 m wide: bedding 0.1 x 1.0 = 2.86; side
// fill (0.2 - pi x 0.085^2, the whole pipe within it) = 5.07; selected
// fill 0.3 = 8.58; backfill 1.9 + 0.01 - 0.5 = 1.41 high = 40.33.
TEST_F(DataTableTest, EveryRowInItsOrder) {
    gUsersLengthChoice = 3;
    PipePage page = load(1);
    page.currentPipe.pipeUpOffset = 0.25;
    page.currentPipe.pipeDownOffset = -0.05;
    MaterialsVolumes mv = PageVolumes(net.grid, page);
    PipeReportOptions o;
    o.chkPipeVolShow = true;
    const PipeDataTable t = BuildPipeDataTable(net.grid, page, o, mv, 0.1);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Pipe type", "S150"},
        {"Pipe class", "storm"},
        {"Internal dia.", "0.150"},
        {"External dia.", "0.170"},
        {"Pipe length (outer-outer)", "28.603"},
        {"Gradient (outer-outer)", "1:71.500 (1.399%)"},
        {"Pipe radius", "Straight"},
        {"Offset (upper)", "0.250"},
        {"Offset (lower)", "-0.050"},
        {"Pipe Components:", " "},
        {"Avg. depth", "1.900"},
        {"Bed depth", "0.100"},
        {"Bedding", "Granular"},
        {"Side Fill depth", "0.200"},
        {"Selected Fill depth", "0.300"},
        {"Trench widths:", " "},
        {"  shallow", "0.600"},
        {"  deep *", "1.000"},
        {"Volumes:", " "},
        {"  bedding", "2.86 cu m"},
        {"  side fill", "5.07 cu m"},
        {"  selected fill", "8.58 cu m"},
        {"  backfill", "40.33 cu m"}};
    EXPECT_EQ(t.rows, expected);
    EXPECT_EQ(t.gradientText, "Gradient (outer-outer) 1:71.500 (1.399%)");
}

// The width row of the end where the trench turns deep (or shallow) names
// the chainage of the change. With the wide trench depth at 2.2 m and
// MH02's cover raised to 101.7, the dig is 2.01 m deep at MH01 (shallow) and
// 2.51 m at MH02 (deep): pattern 1, the shallow row marked, the change
// (2.2 - 2.01) / 0.5 = 0.38 of the 28.603 m between the outer walls from
// MH01, 10.869. MH01's cover at 101.3 instead makes the lower end the deep
// one: pattern 2, the deep row marked, at (2.51 - 2.2) / 0.5 = 0.62 of it,
// 17.734.
TEST_F(DataTableTest, TheWidthRowsNameTheChangeOfTrench) {
    gUsersLengthChoice = 1;
    const double wide = gWideTrenchDepth;
    gWideTrenchDepth = 2.2;
    struct Case {
        std::int32_t nodeRow;
        const char* cover;
        std::string shallowLabel, deepLabel;
    };
    const Case cases[] = {{2, "101.7", "  shallow to 10.869", "  deep"}, {1, "101.3", "  shallow", "  deep to 17.734"}};
    for (const Case& c : cases) {
        SetUp();
        net.grid.setText(kNodesSheet, gColNodeCoverLevel, c.nodeRow, c.cover);
        const PipePage page = load(1);
        MaterialsVolumes mv = PageVolumes(net.grid, page);
        const PipeDataTable t = BuildPipeDataTable(net.grid, page, PipeReportOptions{}, mv, 0.1);
        EXPECT_EQ(value(t, c.shallowLabel), "0.600") << c.cover;
        EXPECT_EQ(value(t, c.deepLabel), "1.000") << c.cover;
    }
    gWideTrenchDepth = wide;
}

// The widest row is the longest in characters, label and value together,
// the earlier on a tie, never a heading row; the make-up items show only
// when asked for, the Make Up entry first.
TEST_F(DataTableTest, TheWidestRowAndThePipeComponents) {
    gUsersLengthChoice = 1;
    const PipePage page = load(1);
    MaterialsVolumes mv = PageVolumes(net.grid, page);
    PipeReportOptions o;
    const PipeDataTable plain = BuildPipeDataTable(net.grid, page, o, mv, 0.1);
    const auto longest = [](const PipeDataTable& t) {
        std::size_t best = 0;
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const auto& r = t.rows[i];
            if (r.second == " ") continue;  // the headings
            if (r.first.size() + r.second.size() > t.rows[best].first.size() + t.rows[best].second.size()) best = i;
        }
        return best;
    };
    EXPECT_EQ(plain.widestRow, longest(plain));
    EXPECT_EQ(plain.rows[plain.widestRow].first, "Gradient (center-center)");
    std::size_t components = 0;
    for (const auto& r : plain.rows) components += r.first.rfind("  ", 0) == 0 && r.first != "  shallow" &&
                                                   r.first.rfind("  deep", 0) != 0;
    EXPECT_EQ(components, 0u);  // not asked for
    o.chkPipeCompShow = true;
    const PipeDataTable shown = BuildPipeDataTable(net.grid, page, o, mv, 0.1);
    EXPECT_EQ(shown.rows.size(), plain.rows.size() + page.pipeComponents[0].size() - 1);
    std::size_t at = 0;
    while (at < shown.rows.size() && shown.rows[at].first != "Pipe Components:") ++at;
    ASSERT_LT(at + 1, shown.rows.size());
    EXPECT_EQ(shown.rows[at + 1].first, "  " + page.pipeComponents[0].back());
    EXPECT_EQ(shown.widestRow, longest(shown));
}

// A pipe whose type the library lacks still has its own depth below its
// covers: 1.9 all along MH01 ~ MH02 (covers and inverts both rise 0.4).
TEST_F(DataTableTest, AnUnknownTypeKeepsItsAverageDepth) {
    net.grid.setText(kPipesSheet, gColPipeType, 1, "X999");
    const PipePage page = load(1);
    MaterialsVolumes mv = PageVolumes(net.grid, page);
    const PipeDataTable t = BuildPipeDataTable(net.grid, page, PipeReportOptions{}, mv, 0.1);
    EXPECT_EQ(value(t, "Pipe type"), "");
    EXPECT_EQ(value(t, "Avg. depth"), "1.900");
    EXPECT_EQ(mv.CalcVolume(kLayerExcavation), 0);  // no trench widths
}

// A pipe with no component column but the make-up one still lists it.
TEST_F(DataTableTest, TheMakeUpAloneIsListed) {
    PipePage page = load(1);
    page.pipeComponents[0] = {"", "Make Up"};
    page.pipeComponents[1] = {"", "0.03"};
    MaterialsVolumes mv = PageVolumes(net.grid, page);
    PipeReportOptions o;
    o.chkPipeCompShow = true;
    EXPECT_EQ(value(BuildPipeDataTable(net.grid, page, o, mv, 0.1), "  Make Up"), "0.030");
    // A pipe with no Pipe Components row has no values to show: its items
    // are listed blank, not as a make-up of 0.000.
    page.pipeComponents[1] = {"", ""};
    EXPECT_EQ(value(BuildPipeDataTable(net.grid, page, o, mv, 0.1), "  Make Up"), "");
}

// A curved pipe's gradient is over its length less the fall: the 30 m
// chord MH01 ~ MH02 on a 40 m radius is an arc of 80 asin(0.375) in plan,
// its length that arc lengthened as the chord is by the fall of 0.4.
TEST_F(DataTableTest, ACurvedPipesGradientIsOverItsLengthLessTheFall) {
    gUsersLengthChoice = 1;
    net.grid.setText(kPipesSheet, gColPipeRadius, 1, "40");
    const PipePage page = load(1);
    MaterialsVolumes mv = PageVolumes(net.grid, page);
    const PipeDataTable t = BuildPipeDataTable(net.grid, page, PipeReportOptions{}, mv, 0);
    const double arc = 80 * std::asin(0.375);
    const double length = arc * std::sqrt(30.0 * 30.0 + 0.4 * 0.4) / 30;
    const double plan = std::sqrt(length * length - 0.4 * 0.4);
    EXPECT_EQ(value(t, "Pipe length (center-center)"), Format(length, "0.000"));
    EXPECT_EQ(value(t, "Gradient (center-center)"),
              "1:" + Format(plan / 0.4, "0.000") + " (" + Format(0.4 / plan * 100, "0.000") + "%)");
}

TEST_F(DataTableTest, GradientOverTheChosenLengthAndOfACurvedPipe) {
    gUsersLengthChoice = 4;
    PipeReportOptions o;
    PipePage page = load(1);
    MaterialsVolumes mv = PageVolumes(net.grid, page);
    PipeDataTable t = BuildPipeDataTable(net.grid, page, o, mv, 0.1);
    EXPECT_EQ(value(t, "  PEL"), "0.100");
    EXPECT_NE(value(t, "Gradient (inner + PEL)"), "<none>");
    // The protrusion row stands right after the length row, before the gradient.
    ASSERT_GE(t.rows.size(), 7u);
    EXPECT_EQ(t.rows[4].first, "Pipe length (inner + PEL)");
    EXPECT_EQ(t.rows[5].first, "  PEL");
    EXPECT_EQ(t.rows[6].first, "Gradient (inner + PEL)");
    // A curved pipe has a gradient over its plan length, never a division by 0.
    net.grid.setText(kPipesSheet, gColPipeRadius, 1, "40");
    gUsersLengthChoice = 2;
    page = load(1);
    mv = PageVolumes(net.grid, page);
    t = BuildPipeDataTable(net.grid, page, o, mv, 0);
    EXPECT_EQ(value(t, "Pipe radius"), "40.0m");
    EXPECT_EQ(value(t, "Gradient (inner-inner)").substr(0, 2), "1:");
    // The lengths over the inner walls, the gradient between the centres:
    // 30 / 0.4 = 1:75.
    o.optPipeGradient = kGradientCentreToCentre;
    net.grid.setText(kPipesSheet, gColPipeRadius, 1, "0");
    page = load(1);
    mv = PageVolumes(net.grid, page);
    t = BuildPipeDataTable(net.grid, page, o, mv, 0);
    EXPECT_EQ(value(t, "Gradient (center-center)"), "1:75.000 (1.333%)");
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

TEST(Legend, PlotScaleText) {
    EXPECT_EQ(PlotScaleText(250), "1 : 250 ");
    EXPECT_EQ(PlotScaleText(250.4), "1 : 250 ");
    EXPECT_EQ(PlotScaleText(40000), "1 : 40000 ");
}

class InvertLevelsTest : public ::testing::Test {
protected:
    test::MaterialsNetwork net;
};

TEST_F(InvertLevelsTest, EveryTenMetresFromTheLowerChamber) {
    struct Case {
        double length;
        std::vector<std::string> labels;
    };
    const Case cases[] = {{9.5, {"10m Invert Levels", "  at", "MH02", "MH01"}},
                          {25, {"10m Invert Levels", "  at", "MH02", "+20", "+10", "MH01"}},
                          {20, {"10m Invert Levels", "  at", "MH02", "+10", "MH01"}}};
    for (const auto& c : cases) {
        ReplaceDefinitionCollections({}, {test::TrenchPipe("S150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0)}, {}, {});
        net.node(1, "MH01", 412345, 287654, 100.8, 99.0);
        net.node(2, "MH02", 412345 + c.length, 287654, 101.2, 99.0);
        net.pipe(1, "MH01", "MH02", 99.0, 99.0, "S150", "{2B3C4D5E-6F70-4812-9A3B-4C5D6E7F8091}");
        MaterialsVolumes mv;
        mv.parentGrid(&net.grid);
        mv.pipeRowNumber(1);
        const PipeDataTable t = InvertLevelRows("MH02", "MH01", mv);
        std::vector<std::string> labels;
        for (const auto& r : t.rows) labels.push_back(r.first);
        EXPECT_EQ(labels, c.labels) << c.length;
        EXPECT_EQ(t.rows.back().second, "99.000");
        EXPECT_EQ(t.rows[1].second, "level  ");
    }
}

// The levels fall from 99.5 at the upper chamber to 99.0 at the lower, so
// every station reads its own: 0.5 / 25 = 0.02 a metre. A chamber name
// longer than the title makes its row the widest.
TEST_F(InvertLevelsTest, EachStationHasItsOwnLevel) {
    ReplaceDefinitionCollections({}, {test::TrenchPipe("S150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0)}, {}, {});
    net.node(1, "MH01", 412345, 287654, 100.8, 99.0);
    net.node(2, "MH02", 412370, 287654, 101.2, 99.5);
    net.pipe(1, "MH01", "MH02", 99.0, 99.5, "S150", "{2B3C4D5E-6F70-4812-9A3B-4C5D6E7F8091}");
    MaterialsVolumes mv;
    mv.parentGrid(&net.grid);
    mv.pipeRowNumber(1);
    const PipeDataTable t = InvertLevelRows("MH02 NORTH BOUNDARY", "MH01", mv);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"10m Invert Levels", " "}, {"  at", "level  "}, {"MH02 NORTH BOUNDARY", "99.500"},
        {"+20", "99.400"},          {"+10", "99.200"},   {"MH01", "99.000"}};
    EXPECT_EQ(t.rows, expected);
    EXPECT_EQ(t.widestRow, 2u);
    // With no pipe the profile is a single station: both chambers read it.
    MaterialsVolumes none;
    const PipeDataTable lone = InvertLevelRows("MH02", "MH01", none);
    ASSERT_EQ(lone.rows.size(), 4u);
    EXPECT_EQ(lone.rows[2].first, "MH02");
    EXPECT_EQ(lone.rows[3].first, "MH01");
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

class ChamberTableTest : public test::LoadingTest {};

TEST_F(ChamberTableTest, UpperAndLowerTables) {
    net.grid.setText(kNodeCompSheet, gColNodeCompId, 1, "MH02");
    net.grid.setText(kNodeCompSheet, gColNodeCompCover, 1, "1.900");
    net.grid.setText(kNodeCompSheet, gColNodeCompExcavation, 1, "-0.250");
    const PipePage page = load(2);  // MH02 (down) ~ MH03 (up)
    const PipeDataTable upper = ChamberTableRows(page.upperChamber, OtherPipesAt(page, page.upperChamber), true, 0);
    const PipeDataTable lower = ChamberTableRows(page.lowerChamber, OtherPipesAt(page, page.lowerChamber), false,
                                                 page.currentPipe.pipeDownInlet);
    const std::vector<std::pair<std::string, std::string>> expectedLower = {
        {"Chamber", "MH02"},
        {"Type", "MH1200"},
        {"Easting", "412375.000"},
        {"Northing", "287654.000"},
        {"Cover level", "101.200"},
        {"Inlet invert level", "99.320"},
        {"Outlet invert level", "99.300"},
        {"Depth (cover to invert)", Format(net.grid.value(kNodesSheet, gColNodeDepth, 2), "0.000")},
        {"Depth (invert to excav.)", "0.250"},
        {"Internal diameter", "1.200"},
        {"Excavation width ", " "},
        {" from internal face", "0.100"},
        {"Other Pipes ", " "},
        {"  Chamber", "Invert"},
        // The other pipes at MH02: the two out of it to MH01 (their up
        // outlets), then MH04's into it (its inlet).
        {"  MH01", "99.300"},
        {"  MH01", "99.350"},
        {"  MH04", "99.450"},
    };
    EXPECT_EQ(lower.rows, expectedLower);
    EXPECT_EQ(upper.rows[5].first, "Outlet invert level");  // no inlet row up there
    EXPECT_EQ(upper.rows.back(), (std::pair<std::string, std::string>{"  MH05", "99.800"}));
    // A number naming no loaded pipe (0, or past the list) names nothing.
    ManholeDetails stale = page.lowerChamber;
    stale.extraPipeRowNums = "|0|" + std::to_string(page.extraPipes.size() + 1) + "|" +
                             Split(page.lowerChamber.extraPipeRowNums, "|").back();
    const auto listed = OtherPipesAt(page, stale);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], OtherPipesAt(page, page.lowerChamber).back());
    EXPECT_EQ(lower.rows[lower.widestRow].first, "Depth (invert to excav.)");
    // A very long chamber name sets the width; "Excavation width " never does.
    ManholeDetails named = page.upperChamber;
    named.chamberName = std::string(40, 'M');
    EXPECT_EQ(ChamberTableRows(named, {}, true, 0).widestRow, 0u);
}

// An other pipe whose level at this chamber is missing (-999) still names
// the chamber at its far end, whichever way it runs.
TEST_F(ChamberTableTest, AnOtherPipeWithoutLevelsKeepsItsFarChamber) {
    struct Case {
        std::int32_t pipeRow;     // the other pipe, its levels made -999
        bool upper;               // the table of the page's upper chamber (MH03) or lower (MH02)
        std::pair<std::string, std::string> row;
    };
    const Case cases[] = {
        {4, true, {"  MH05", "-999.000"}},   // MH05 drains into MH03
        {3, false, {"  MH04", "99.450"}},    // MH04 drains into MH02, only its far end unknown
        {5, false, {"  MH01", "-999.000"}},  // the second pipe out of MH02 to MH01
    };
    for (const Case& c : cases) {
        SetUp();
        net.grid.setText(kPipesSheet, gColPipeDownOutlet, c.pipeRow, c.pipeRow == 3 ? "99.45" : "-999");
        net.grid.setText(kPipesSheet, gColPipeUpOutlet, c.pipeRow, "-999");
        const PipePage page = load(2);  // MH02 (down) ~ MH03 (up)
        const ManholeDetails& chamber = c.upper ? page.upperChamber : page.lowerChamber;
        const PipeDataTable t =
            ChamberTableRows(chamber, OtherPipesAt(page, chamber), c.upper, page.currentPipe.pipeDownInlet);
        const auto found = std::find(t.rows.begin(), t.rows.end(), c.row);
        EXPECT_NE(found, t.rows.end()) << "pipe row " << c.pipeRow << ": " << t.rows.back().first << " "
                                       << t.rows.back().second;
    }
}

TEST_F(ChamberTableTest, EveryOtherPipeIsListed) {
    ManholeDetails c;
    c.chamberName = "MH10";
    c.mhLength = 1.2;
    c.mhWidth = 0.8;
    std::vector<std::pair<std::string, double>> others;
    for (int i = 0; i < 45; ++i) others.emplace_back("MH" + std::to_string(100 + i), 5.1);
    others.emplace_back("MH999", -999);
    const PipeDataTable t = ChamberTableRows(c, others, true, 0);
    EXPECT_EQ(t.rows.size(), 13u + 46u);
    EXPECT_EQ(t.rows[8], (std::pair<std::string, std::string>{"Internal size", "L:1.200 x W:0.800"}));
    EXPECT_EQ(t.rows[13].second, "05.100");
    EXPECT_EQ(t.rows.back().second, "-999.000");
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

TEST(Connections, RowTexts) {
    struct Case {
        double distance, dia, angle;
        std::array<std::string, 3> row;
    };
    const Case cases[] = {{12.5, 0.15, 90, {"12.500", "0.150", "90.0"}},
                          {3.25, 0.1, 45.25, {"3.250", "0.100", "45.2"}},
                          {40, 0.225, 135.35, {"40.000", "0.225", "135.4"}}};
    for (const auto& c : cases) {
        JunctionDetails j;
        j.juncNodeVDnDist = c.distance;
        j.juncPipeDia = c.dia;
        j.juncNodeVAngle = c.angle;
        EXPECT_EQ(ConnectionRow(j), c.row);
    }
}

TEST_F(ChamberTableTest, ConnectionsOfTheLoadedJunctionPipes) {
    net.pipe(6, "J(MH01,12.5,MH02)", "MH05", 99.2, 100.2, "S100", "{1D4E7F20-6A3B-4C5D-8E9F-A0B1C2D3E406}");
    net.grid.setText(kPipesSheet, gColPipeConnectsTo, 6, kGuid1);
    net.grid.setText(kPipesSheet, gColPipeJNode, 6, "412357.5,287654");
    const PipePage page = load(1);
    ASSERT_EQ(page.juncSegments.size(), 1u);
    const auto row = ConnectionRow(*page.juncSegments[0].virtualNode);
    EXPECT_EQ(row[0], "12.500");
    EXPECT_EQ(row[1], "0.100");
    EXPECT_EQ(row[2], Format(RoundHalfEven(std::atan2(40.0, 47.5) * 180 / PI * 10) / 10, "0.0"));
}

}  // namespace
}  // namespace fluvanta::reports
