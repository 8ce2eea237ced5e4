#include "reports/framework/ExclusionLists.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/profile/Profile.h"
#include "reports/ReportsTestSupport.h"
#include "reports/framework/ReportWindow.h"

namespace fluvanta::reports {
namespace {

TEST(ExclusionLists, ANameMatchesAWholeEntryWithoutRegardToCase) {
    struct Case {
        const char* list;
        const char* name;
        bool holds;
    } cases[] = {
        {"S150|MANHOLE", "s150", true},
        {"S150|MANHOLE", "manhole", true},
        {"S150|MANHOLE", "150", false},   // ends an entry: not that entry
        {"MANHOLE|GULLY", "HOLE", false},
        {"MANHOLE|GULLY", "gully", true},
        {"S150|150", "150", true},
        {"S150|", "S150", true},          // a trailing bar
        {"|S150", "S150", true},
        {"S150||150", "", false},         // an empty entry matches nothing
        {"", "S150", false},
        {"(blank)", "(BLANK)", true},
        {"S150 |X", "S150", false},       // entries are not trimmed
        {"SMH", "MH", false},
        {"S150|MANHOLE|GULLY", "manhole", true},  // the middle one of three
        {"S150|MANHOLE|GULLY|P225", "GULLY", true},
    };
    for (const auto& c : cases) EXPECT_EQ(ListHoldsName(c.list, c.name), c.holds) << c.list << " / " << c.name;
}

class ExclusionListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 0, 0.1),
                                      test::MakeManhole("GU1", "gully", 0.45, 0.45, 0.05)},
                                     {test::MakePipe("S150", "Storm"), test::MakePipe("150", "STORM"),
                                      test::MakePipe("F100", "Foul"), test::MakePipe("X225", "")},
                                     {}, {});
    }
    test::ReportWorksheets sheets;
};

// A class list has one column, "Class", 1900 twips; a type list "Type" and
// "Class", 1750 each; both show their headers.
TEST(ExclusionLists, TheColumnsOfEachKindOfList) {
    struct Case {
        ExclusionKind kind;
        std::vector<std::string> columns;
        std::vector<double> widths;
    } cases[] = {
        {ExclusionKind::PipeClasses, {"Class"}, {1900}},
        {ExclusionKind::NodeClasses, {"Class"}, {1900}},
        {ExclusionKind::PipeTypes, {"Type", "Class"}, {1750, 1750}},
        {ExclusionKind::NodeTypes, {"Type", "Class"}, {1750, 1750}},
    };
    for (const Case& c : cases) {
        ExclusionList list{c.kind};
        EXPECT_FALSE(list.columnHeadersShown);
        InitListColumns(list);
        EXPECT_EQ(list.columns, c.columns);
        EXPECT_EQ(list.columnWidths, c.widths);
        EXPECT_TRUE(list.columnHeadersShown);
    }
}

TEST_F(ExclusionListTest, TheListIsSortedAndTicksTheStoredNamesOnly) {
    ExclusionList types{ExclusionKind::PipeTypes};
    InitListColumns(types);
    EXPECT_EQ(types.columns, (std::vector<std::string>{"Type", "Class"}));
    EXPECT_EQ(types.columnWidths, (std::vector<double>{1750, 1750}));
    FillExclusionList(types, "S150|f100|150| X225 |ZZ9", "s150");
    ASSERT_EQ(types.entries.size(), 5u);
    const char* order[] = {"150", "f100", "S150", "X225", "ZZ9"};
    const char* classes[] = {"STORM", "Foul", "Storm", "(blank)", "(blank)"};
    const bool ticks[] = {false, false, true, false, false};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(types.entries[i].text, order[i]);
        EXPECT_EQ(types.entries[i].typeClass, classes[i]) << order[i];
        EXPECT_EQ(types.entries[i].checked, ticks[i]) << order[i];
    }
    // The next tick change joins the list as it writes the names.
    EXPECT_EQ(JoinCheckedItems(types), "S150");
}

TEST_F(ExclusionListTest, NothingStoredTicksNothingAndAnEmptyCandidateListIsEmpty) {
    ExclusionList classes{ExclusionKind::PipeClasses};
    FillExclusionList(classes, "Storm|Foul", "");
    EXPECT_EQ(JoinCheckedItems(classes), "");
    FillExclusionList(classes, "", "Storm");
    EXPECT_TRUE(classes.entries.empty());
}

TEST_F(ExclusionListTest, NamesEqualOnceTrimmedShareOneEntry) {
    ExclusionList types{ExclusionKind::PipeTypes};
    FillExclusionList(types, "S150| S150 |F100", "");
    ASSERT_EQ(types.entries.size(), 2u);
}

// Names that differ only in letter case are two entries; the sort, blind to
// case, keeps them in the order the network met them, whichever comes first.
TEST_F(ExclusionListTest, NamesEqualButForCaseKeepTheOrderFirstMet) {
    struct Case {
        const char* candidates;
        std::vector<std::string> order;
    } cases[] = {
        {"s150|F100|S150", {"F100", "s150", "S150"}},
        {"S150|F100|s150", {"F100", "S150", "s150"}},
    };
    for (const Case& c : cases) {
        ExclusionList types{ExclusionKind::PipeTypes};
        FillExclusionList(types, c.candidates, "");
        std::vector<std::string> got;
        for (const auto& e : types.entries) got.push_back(e.text);
        EXPECT_EQ(got, c.order) << c.candidates;
    }
}

TEST_F(ExclusionListTest, TickingAClassTicksItsTypesWithoutRegardToCase) {
    ExclusionList types{ExclusionKind::PipeTypes};
    FillExclusionList(types, "S150|150|F100|X225", "F100");
    CheckTypesOfClass(types, "storm", true);
    EXPECT_EQ(JoinCheckedItems(types), "150|F100|S150");
    CheckTypesOfClass(types, "Storm", false);  // unticks them, also one ticked by hand
    EXPECT_EQ(JoinCheckedItems(types), "F100");
    CheckTypesOfClass(types, "(blank)", true);
    EXPECT_EQ(JoinCheckedItems(types), "F100|X225");
    EXPECT_EQ(JoinUncheckedItems(types), "150|S150");
}

TEST_F(ExclusionListTest, AClickOnAClassCarriesToItsTypes) {
    ExclusionList classes{ExclusionKind::PipeClasses};
    ExclusionList types{ExclusionKind::PipeTypes};
    FillExclusionList(classes, "Storm|Foul", "");
    FillExclusionList(types, "S150|F100", "");
    ClickEntry(classes, 1, true, &types);  // "Storm" sorts after "Foul"
    EXPECT_EQ(JoinCheckedItems(classes), "Storm");
    EXPECT_EQ(JoinCheckedItems(types), "S150");
}

TEST_F(ExclusionListTest, TheCandidatesComeFromTheWorksheets) {
    Grid& g = sheets.layOut();
    test::SetPipeType(g, 1, "MH1", "MH2", "S150");
    test::SetPipeType(g, 2, "MH2", "MH3", "150");  // after S150: listed all the same
    test::SetPipeType(g, 3, "MH3", "MH4", "NOTINLIB");
    test::SetNodeType(g, 1, "MH1", "MH1200");
    test::SetNodeType(g, 2, "G1", "gu1");
    ExclusionList types{ExclusionKind::PipeTypes};
    FillExclusionList(types, g, "150");
    ASSERT_EQ(types.entries.size(), 3u);
    EXPECT_EQ(types.entries[0].text, "150");
    EXPECT_TRUE(types.entries[0].checked);
    EXPECT_FALSE(types.find("S150")->checked);
    EXPECT_EQ(types.find("NOTINLIB")->typeClass, "(blank)");
    ExclusionList nodeClasses{ExclusionKind::NodeClasses};
    FillExclusionList(nodeClasses, g, "MANHOLE");
    // The empty rows below the network have no type: "(blank)".
    ASSERT_EQ(nodeClasses.entries.size(), 3u);
    EXPECT_EQ(nodeClasses.entries[0].text, "(blank)");
    EXPECT_EQ(nodeClasses.entries[1].text, "gully");
    EXPECT_FALSE(nodeClasses.entries[1].checked);
    EXPECT_TRUE(nodeClasses.entries[2].checked);
}

TEST_F(ExclusionListTest, TheWindowsProceduresServeTheirOwnListFromTheParentGrid) {
    Grid& g = sheets.layOut();
    test::SetPipeType(g, 1, "MH1", "MH2", "S150");
    test::SetPipeType(g, 2, "MH2", "MH3", "150");
    test::SetPipeType(g, 3, "MH3", "MH4", "F100");
    test::SetNodeType(g, 1, "MH1", "MH1200");
    test::SetNodeType(g, 2, "G1", "gu1");
    ReportWindow w(ReportWindowTraits::Clash());
    // Without a network the lists are empty.
    w.FillPipeTypeList("S150|");
    EXPECT_TRUE(w.exclPipeTypesLV.entries.empty());
    w.parentGrid = &g;
    w.InitPipeClassListColumns();
    w.InitPipeTypeListColumns();
    w.InitNodeClassListColumns();
    w.InitNodeTypeListColumns();
    EXPECT_EQ(w.exclPipeTypesLV.columns, (std::vector<std::string>{"Type", "Class"}));
    EXPECT_EQ(w.exclNodeClassesLV.columns, (std::vector<std::string>{"Class"}));
    // The caller appends a bar to the stored string: the last name still ticks.
    w.exclPipeTypes = "s150";
    w.FillPipeTypeList(w.exclPipeTypes + "|");
    w.FillPipeClassList("Foul|");
    w.FillNodeClassList("gully|");
    w.FillNodeTypeList("MH1200|");
    EXPECT_EQ(w.exclPipeTypes, "s150");  // the member stays as it was
    EXPECT_EQ(w.GetCheckedPipeTypes(), "S150");
    EXPECT_EQ(w.GetCheckedPipeClasses(), "Foul");
    EXPECT_EQ(w.GetCheckedNodeClasses(), "gully");
    EXPECT_EQ(w.GetCheckedNodeTypes(), "MH1200");
    w.CheckPipeTypesOfClass("STORM", true);
    EXPECT_EQ(w.GetCheckedPipeTypes(), "150|S150");
    w.CheckNodeTypesOfClass("Manhole", false);
    EXPECT_EQ(w.GetCheckedNodeTypes(), "");
    // Each procedure serves its own list only.
    EXPECT_EQ(w.GetCheckedPipeClasses(), "Foul");
}

TEST_F(ExclusionListTest, SettingsKeysAbsentEmptyOrNotFoundReadEmpty) {
    const std::string file = sheets.dir.file("net.pvx");
    test::writeFileBytes(file, "[Clash Report]\r\nexclude pipe classes=Storm|Foul\r\nexclude pipe types=\r\n"
                               "exclude node types=Not Found\r\n");
    EXPECT_EQ(ReadExclusionSetting(file, "Clash Report", "exclude pipe classes"), "Storm|Foul");
    EXPECT_EQ(ReadExclusionSetting(file, "Clash Report", "exclude pipe types"), "");
    EXPECT_EQ(ReadExclusionSetting(file, "Clash Report", "exclude node types"), "");
    EXPECT_EQ(ReadExclusionSetting(file, "Clash Report", "exclude node classes"), "");
}

// A long list is read back whole, however long: 128 names of seven letters
// fill 1023 characters, the most one plain read of the section gives; 129,
// 256 and 600 names run past it.
TEST_F(ExclusionListTest, ALongSettingsListIsReadBackWhole) {
    const std::string file = sheets.dir.file("net.pvx");
    for (const int count : {128, 129, 256, 600}) {
        SCOPED_TRACE(count);
        std::string list;
        for (int k = 1; k <= count; ++k) {
            char name[16];
            std::snprintf(name, sizeof name, "SMH%04d", k);
            list += (k > 1 ? "|" : "") + std::string(name);
        }
        ASSERT_EQ(list.size(), static_cast<std::size_t>(8 * count - 1));
        test::writeFileBytes(file, "[Clash Report]\r\nexclude node types=" + list + "\r\nshowLegend=1\r\n");
        EXPECT_EQ(ReadExclusionSetting(file, "Clash Report", "exclude node types"), list);
    }
}

}  // namespace
}  // namespace fluvanta::reports
