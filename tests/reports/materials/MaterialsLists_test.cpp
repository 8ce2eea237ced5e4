#include "reports/materials/MaterialsLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/document/DocumentState.h"
#include "common/ProjectSettings.h"
#include "common/SuiteSettings.h"
#include "reports/materials/MaterialsTestSupport.h"

namespace fluvanta::reports {
namespace {

using test::MaterialsNetwork;
using test::TrenchPipe;

class ListsTest : public ::testing::Test {
protected:
    void TearDown() override {
        gUsersLengthChoice = 2;
        gLocalPelf = gDefaultPelf = 0;
        gNonMetricDistances = false;
        gNumberFormat = "0.000";
    }
    MaterialsNetwork net;
};

TEST_F(ListsTest, ChamberOuterVolume) {
    ReplaceDefinitionCollections({test::MakeManhole("MH1500x1200", "storm", 1.5, 1.2, 0.1),
                                  test::MakeManhole("MH1200", "storm", 1.2, 0, 0.1),
                                  test::MakeManhole("IC900x600", "storm", 0.9, 0.6, 0.1)},
                                 {}, {}, {});
    net.node(1, "MH01", 412345, 287654, 101.2, 99.2, "MH1500x1200");
    net.node(2, "MH02", 412375, 287654, 101.6, 99.5, "mh1200");
    net.node(3, "MH03", 412405, 287654, 101.9, 99.8, "MH9999");
    net.node(4, "IC01", 412420, 287654, 102.0, 100.8, "IC900x600");
    struct Case {
        const char* id;
        double depth, volume;
    };
    const Case cases[] = {
        {"MH01", -2, 4.76},              // 2 x 1.4 x 1.7
        {"MH02", 2, 3.0788},             // 2 x pi x 0.7^2
        {"MH01", 1.7, 4.046},            // 1.7 x 1.4 x 1.7
        {"IC01", 1.2, 1.056},            // a chamber under a metre wide: 1.2 x 0.8 x 1.1
        {"MH03", 2, 0},                  // type not in the library
        {"MH99", 2, 0},                  // no such node
    };
    for (const auto& c : cases) EXPECT_NEAR(ChamberOuterVolume(net.grid, c.id, c.depth), c.volume, 5e-5) << c.id;
}

TEST_F(ListsTest, DistinctColumnValuesSortedAndToldApartByTheirText) {
    struct Case {
        std::vector<std::string> cells;
        std::vector<std::string> list;
    };
    const Case cases[] = {
        {{"0.2", "0", "0.1", "0.2"}, {"0.100", "0.200"}},
        {{"0.1502", "0.1498"}, {"0.150"}},
        {{"abc", "", "0.3 m", "1.25"}, {"0.300", "1.250"}},
        {{"0.45", "0.2"}, {"0.200", "0.450"}},  // the first manhole's depth too, sorted after
    };
    for (const auto& c : cases) {
        net.grid.clearRange(kNodeCompSheet, CellRange::all());
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            net.grid.setText(kNodeCompSheet, gColNodeCompId, static_cast<std::int32_t>(i + 1), "MH0" + std::to_string(i + 1));
            net.grid.setText(kNodeCompSheet, gColNodeCompTaperDepth, static_cast<std::int32_t>(i + 1), c.cells[i]);
        }
        ItemList list;
        ListDistinctColumnValues(net.grid, kNodeCompSheet, list, gColNodeCompTaperDepth);
        EXPECT_EQ(list, c.list);
    }
}

TEST_F(ListsTest, FillTypesOfTheUsedPipeTypes) {
    PipeDetails a = TrenchPipe("S150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0);
    PipeDetails b = TrenchPipe("S225", 0.225, 0.015, 0.1, 0.2, 0.3, 0.7, 1.1);
    PipeDetails c = TrenchPipe("S300", 0.3, 0.02, 0.15, 0.3, 0.3, 0.8, 1.2);
    a.pBedtopMaterial = "Sand";
    b.pBedtopMaterial = "sharp sand";
    c.pBedtopMaterial = "SAND";
    a.pSurroundMaterial = b.pSurroundMaterial = "";
    c.pSurroundMaterial = "None";
    ReplaceDefinitionCollections({}, {a, b, c}, {}, {});
    ItemList side, selected, bedding;
    const ItemList types = {"S150", "S225", "S300", "S900"};
    ListPipeFillTypes(types, side, FillKind::SideFill);
    ListPipeFillTypes(types, selected, FillKind::SelectedFill);
    ListPipeFillTypes(types, bedding, FillKind::Bedding);
    EXPECT_EQ(side, (ItemList{"sand", "sharp sand"}));
    // An empty material is kept once; "none" counts as the same material.
    EXPECT_EQ(selected, (ItemList{""}));
    EXPECT_EQ(bedding, (ItemList{"granular"}));
}

TEST_F(ListsTest, UsedDefinitionIdsInLibraryOrder) {
    ReplaceDefinitionCollections({test::MakeManhole("MH2", "MH", 1.2, 0, 0.1), test::MakeManhole("MH1", "MH", 1.5, 0, 0.1),
                                  test::MakeManhole("SMH1", "SMH", 1.8, 0, 0.1), test::MakeManhole("Plain", "", 1.0, 0, 0.1),
                                  test::MakeManhole("Unused", "MH", 1.0, 0, 0.1)},
                                 {TrenchPipe("S150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0)}, {}, {});
    net.node(1, "MH01", 412345, 287654, 101.2, 99.2, "mh1");
    net.node(2, "MH02", 412375, 287654, 101.6, 99.5, "MH2");
    net.node(3, "MH03", 412405, 287654, 101.9, 99.8, "SMH1");
    net.node(4, "MH04", 412435, 287654, 102.2, 100.1, "PLAIN");
    struct Case {
        const char* exclusions;
        ItemList list;
    };
    // Classes are left out as whole names: SMH left out keeps MH.
    const Case cases[] = {{"", {"MH2", "MH1", "SMH1", "PLAIN"}},
                          {"SMH|", {"MH2", "MH1", "PLAIN"}},
                          {"sMh", {"MH2", "MH1", "PLAIN"}},
                          {"(blank)|MH", {"SMH1"}},
                          {"MH|SMH|(blank)", {"none"}}};
    for (const auto& c : cases) {
        ItemList list;
        ListUsedDefinitionIds(net.grid, kNodesSheet, DefinitionKind::Manholes, list, 0, c.exclusions);
        EXPECT_EQ(list, c.list) << c.exclusions;
    }
    ItemList pipes;
    ListUsedDefinitionIds(net.grid, kPipesSheet, DefinitionKind::Pipes, pipes, 0, {});
    EXPECT_EQ(pipes, ItemList{"none"});
}

TEST_F(ListsTest, PipeComponentItemsMergeEqualTitles) {
    ASSERT_GE(gColsPipeCompItems.size(), 3u);
    struct Case {
        std::vector<std::string> titles;
        ItemList merged;
        std::vector<std::string> firstRow;
    };
    // Row 1 holds 1, 2, 3 (and 4, 5 in any further item columns).
    const Case cases[] = {
        {{"Stub", "Rocker", "STUB"}, {"Stub", "Rocker"}, {"4", "2"}},
        {{"Stub", "stub", "Rocker"}, {"Stub", "~", "Rocker"}, {"3", "2", "3"}},
        {{"Stub", "Rocker", "2.5"}, {"Stub", "Rocker", "2.5"}, {"1", "2", "3"}},
        {{"Stub", "Rocker", "ROCKER"}, {"Stub", "Rocker"}, {"1", "5"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> titles = c.titles;
        titles.resize(gColsPipeCompItems.size());
        for (std::size_t k = 3; k < titles.size(); ++k) titles[k] = "Extra" + std::to_string(k);
        for (std::size_t k = 0; k < titles.size(); ++k) {
            net.grid.setText(kPipeCompSheet, gColsPipeCompItems[k], grid::kHeaderRow2, titles[k]);
            net.grid.setText(kPipeCompSheet, gColsPipeCompItems[k], 1, std::to_string(k + 1));
        }
        net.grid.setText(kPipeCompSheet, gColPipeCompDownUp, 1, "MH01~MH02");
        std::vector<PipeCompRow> rows;
        ItemList got;
        ReadPipeComponentItems(net.grid, rows, got);
        ASSERT_EQ(rows.size(), 1u);
        got.resize(c.merged.size());
        EXPECT_EQ(got, c.merged);
        for (std::size_t k = 0; k < c.firstRow.size(); ++k) EXPECT_EQ(rows[0].items[k], c.firstRow[k]) << k;
        EXPECT_EQ(rows[0].key, "MH01~MH02");
    }
    // The last two titles equal: the last column's count joins the one
    // before it, and the last title goes.
    const std::size_t n = gColsPipeCompItems.size();
    for (std::size_t k = 0; k < n; ++k)
        net.grid.setText(kPipeCompSheet, gColsPipeCompItems[k], grid::kHeaderRow2,
                         k + 2 < n ? "Item" + std::to_string(k) : std::string(k + 1 < n ? "Bend" : "BEND"));
    std::vector<PipeCompRow> rows;
    ItemList got;
    ReadPipeComponentItems(net.grid, rows, got);
    ASSERT_EQ(got.size(), n - 1);
    EXPECT_EQ(got.back(), "Bend");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].items[n - 2], std::to_string(2 * n - 1));  // (n - 1) + n
    // The dropped title takes its slot with it: one item per title left.
    EXPECT_EQ(rows[0].items.size(), n - 1);
    // Read again into the same lists: the titles are replaced, not added to.
    ReadPipeComponentItems(net.grid, rows, got);
    ASSERT_EQ(got.size(), n - 1);
    EXPECT_EQ(got.back(), "Bend");
}

// A Pipe Components sheet without data rows gives no component rows, not
// one empty one.
TEST_F(ListsTest, AnEmptyPipeComponentsSheetGivesNoRows) {
    ASSERT_EQ(net.grid.dataRowCnt(kPipeCompSheet), 0);
    std::vector<PipeCompRow> rows(2);
    ItemList titles;
    ReadPipeComponentItems(net.grid, rows, titles);
    EXPECT_TRUE(rows.empty());
}

TEST_F(ListsTest, PipeLengthOptionTexts) {
    struct Case {
        int choice;
        double local, deflt;
        bool feet;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, 0, false, "center-to-center of chambers"},
        {2, 0, 0, false, "inner wall to inner wall of chambers"},
        {3, 0, 0, false, "outer wall to outer wall of chambers"},
        {4, 0, 0.1, false, "inner wall + 0.100m protrusion"},
        {4, 0.05, 0.1, true, "inner wall + 0.050ft protrusion"},
        {5, 0, 0, false, ""},
    };
    for (const auto& c : cases) {
        gLocalPelf = c.local;
        gDefaultPelf = c.deflt;
        gNonMetricDistances = c.feet;
        EXPECT_EQ(PipeLengthOptionText(c.choice), c.text);
    }
}

TEST_F(ListsTest, SheetHeaders) {
    gProjectTitle = "Riverside Phase 2";
    gOperator = "J. Surveyor";
    gUsersLengthChoice = 2;
    Grid report(4);
    struct Case {
        int sheet;
        const char* name;
        std::int32_t frozen;
        bool lengthLine;
    };
    const Case cases[] = {{1, "Nodes", 9, false}, {2, "Pipes", 10, true}, {3, "Node Types", 9, false},
                          {4, "Slab Types", 9, false}};
    for (const auto& c : cases) {
        report.setMaxRows(c.sheet, 20);
        WriteMaterialsSheetHeader(report, c.sheet);
        EXPECT_EQ(report.sheetName(c.sheet), c.name);
        EXPECT_EQ(report.rowsFrozen(c.sheet), c.frozen);
        EXPECT_FALSE(report.gridLinesShown(c.sheet));
        EXPECT_EQ(report.text(c.sheet, 2, 2), "Project: Riverside Phase 2");
        EXPECT_EQ(report.text(c.sheet, 2, 3), "Operator: J. Surveyor");
        EXPECT_EQ(report.text(c.sheet, 2, 5), "Manhole and Pipe Materials Report");
        EXPECT_EQ(report.text(c.sheet, 2, 6),
                  c.lengthLine ? "Pipe length option: inner wall to inner wall of chambers" : "");
        EXPECT_EQ(report.activeSheet(), c.sheet);
    }
    gProjectTitle.clear();
    gOperator.clear();
}

}  // namespace
}  // namespace fluvanta::reports
