#include "common/dialogs/SelectionDialogs.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/dialogs/DialogPresenter.h"
#include "common/dialogs/DialogState.h"
#include "common/dialogs/ScriptedDialogs.h"

namespace fluvanta {
namespace {

const FixedDialogMetrics kMetricsSelectionDialogs;  // 90 twips a character

class SelectionDialogs : public ::testing::Test {
protected:
    void SetUp() override { ResetDialogState(); }
    void TearDown() override { ResetDialogState(); }
};

TEST_F(SelectionDialogs, MultiselectorSizesFromItsWidestItem) {
    MultiselectorModel d;
    d.load();
    for (const char* s : {"MH1", "MH2", "Outfall"}) d.itemList.AddItem(s);
    MultiselectorLayout L = d.activate(kMetricsSelectionDialogs);
    EXPECT_DOUBLE_EQ(L.width, 4030);
    EXPECT_DOUBLE_EQ(L.listWidth, 2200);
    EXPECT_DOUBLE_EQ(L.buttonsLeft, 2545);
    EXPECT_DOUBLE_EQ(L.noneLeft, 3205);

    d.itemList.AddItem(std::string(30, 'w'));  // 2700 twips
    L = d.activate(kMetricsSelectionDialogs);
    EXPECT_DOUBLE_EQ(L.width, 4730);
    EXPECT_DOUBLE_EQ(L.listWidth, 2900);
    EXPECT_DOUBLE_EQ(L.buttonsLeft, 3245);
    EXPECT_DOUBLE_EQ(L.noneLeft, 3905);
}

TEST_F(SelectionDialogs, TheFirstItemWidensTooAndTheSelectedPointsBoxAddsARow) {
    MultiselectorModel d;
    d.load();
    d.itemList.AddItem(std::string(30, 'w'));  // 2700 twips, the first item
    d.itemList.AddItem("MH1");
    EXPECT_DOUBLE_EQ(d.activate(kMetricsSelectionDialogs).width, 2700 + 2030);
    EXPECT_DOUBLE_EQ(d.activate(kMetricsSelectionDialogs).height, 3780);
    d.selectedPtsCheckVisible = true;
    EXPECT_DOUBLE_EQ(d.activate(kMetricsSelectionDialogs).height, 3780 + 300);

    SelectorDlgModel e;
    e.load();
    e.itemList.AddItem(std::string(30, 'w'));
    e.itemList.AddItem("MH1");
    EXPECT_DOUBLE_EQ(e.activate(kMetricsSelectionDialogs).width, 2700 + 2030);
}

TEST_F(SelectionDialogs, GsiOptionsAreChosenOneAtATime) {
    MultiselectorModel d;
    d.load();
    d.Usage = "GSI Export";
    d.activate(kMetricsSelectionDialogs);
    ASSERT_EQ(d.opt.size(), 2u);
    d.clickOption(1);
    EXPECT_FALSE(d.opt[0].value);
    EXPECT_TRUE(d.opt[1].value);
    d.clickOption(0);
    EXPECT_TRUE(d.opt[0].value);
    EXPECT_FALSE(d.opt[1].value);
    for (int outside : {2, -1}) {
        d.clickOption(outside);
        EXPECT_TRUE(d.opt[0].value) << outside;
        EXPECT_FALSE(d.opt[1].value) << outside;
    }
}

TEST_F(SelectionDialogs, SelectorOkHidesAndCancelUnloadsClearingTheResult) {
    SelectorDlgModel d;
    d.load();
    EXPECT_FALSE(gDialogOK);
    d.clickOK();
    EXPECT_TRUE(gDialogOK);
    EXPECT_EQ(d.state(), DialogState::Hidden);
    d.load();
    gDialogOK = true;  // left from the dialog before
    d.clickCancel();
    EXPECT_FALSE(gDialogOK);
    EXPECT_EQ(d.state(), DialogState::Unloaded);
}

TEST_F(SelectionDialogs, GsiOptionsAppearOnTheFirstActivationOnly) {
    MultiselectorModel d;
    d.load();
    ASSERT_EQ(d.opt.size(), 1u);
    EXPECT_FALSE(d.opt[0].visible);
    EXPECT_TRUE(d.opt[0].value);
    d.Usage = "GSI Export";
    MultiselectorLayout L = d.activate(kMetricsSelectionDialogs);
    ASSERT_EQ(d.opt.size(), 2u);
    EXPECT_EQ(d.opt[0].caption, "GSI 8");
    EXPECT_EQ(d.opt[1].caption, "GSI 16");
    EXPECT_TRUE(d.opt[0].visible && d.opt[1].visible);
    EXPECT_DOUBLE_EQ(d.opt[0].left, L.buttonsLeft);
    EXPECT_DOUBLE_EQ(d.opt[1].top - d.opt[0].top, 300);
    d.activate(kMetricsSelectionDialogs);
    EXPECT_EQ(d.opt.size(), 2u);

    MultiselectorModel other;
    other.load();
    other.activate(kMetricsSelectionDialogs);
    other.Usage = "GSI Export";  // too late: not the first activation
    other.activate(kMetricsSelectionDialogs);
    EXPECT_EQ(other.opt.size(), 1u);
}

TEST_F(SelectionDialogs, MultiselectorButtons) {
    MultiselectorModel d;
    d.load();
    for (const char* s : {"a", "b", "c"}) d.itemList.AddItem(s);
    d.clickAll();
    EXPECT_EQ(d.itemList.selectedIndexes(), (std::vector<int>{0, 1, 2}));
    d.clickNone();
    EXPECT_TRUE(d.itemList.selectedIndexes().empty());

    // "String Graphics" acts only in the "Show String" dialog.
    d.clickOptions();
    EXPECT_FALSE(gDialogOK);
    EXPECT_EQ(d.state(), DialogState::Loaded);
    d.caption = "  Show String ";
    d.clickOptions();
    EXPECT_TRUE(gDialogOK);
    EXPECT_EQ(d.cmdOptionsTag, "Options Button was clicked.");
    EXPECT_EQ(d.state(), DialogState::Hidden);
    d.activate(kMetricsSelectionDialogs);
    EXPECT_EQ(d.cmdOptionsTag, "");  // emptied on each activation

    d.clickCancel();
    EXPECT_FALSE(gDialogOK);
    EXPECT_EQ(d.state(), DialogState::Unloaded);
}

TEST_F(SelectionDialogs, SelectorWidthDependsOnItsUsage) {
    SelectorDlgModel d;
    d.load();
    d.setUsage("Strings");
    d.itemList.AddItem("A1");
    SelectorLayout L = d.activate(kMetricsSelectionDialogs);
    EXPECT_DOUBLE_EQ(L.width, 3305);
    EXPECT_DOUBLE_EQ(L.promptWidth, 1275 + 1685);
    EXPECT_DOUBLE_EQ(L.listWidth, 1475);
    EXPECT_DOUBLE_EQ(L.buttonsLeft, 1820);

    // A wider item widens it, and with "Strings" the width stays.
    d.itemList.AddItem(std::string(20, 'x'));  // 1800
    EXPECT_DOUBLE_EQ(d.activate(kMetricsSelectionDialogs).width, 3830);
    d.itemList.Clear();
    EXPECT_DOUBLE_EQ(d.activate(kMetricsSelectionDialogs).width, 3830);

    d.setUsage("Nodes");
    EXPECT_DOUBLE_EQ(d.activate(kMetricsSelectionDialogs).width, 4030);
}

TEST_F(SelectionDialogs, ModifierPressFillsTheGapBetweenTheFirstTwoSelected) {
    SelectorDlgModel d;
    d.load();
    for (int i = 0; i < 9; ++i) d.itemList.AddItem("item " + std::to_string(i));
    d.itemList.setSelected(2, true);
    d.mouseDownOnList(0);
    d.mouseDownOnList(kShiftMask);
    EXPECT_EQ(d.itemList.selectedIndexes(), (std::vector<int>{2})) << "one selected item: nothing changes";

    d.itemList.setSelected(6, true);
    d.itemList.setSelected(8, true);
    d.mouseDownOnList(0);
    EXPECT_EQ(d.itemList.selectedIndexes(), (std::vector<int>{2, 6, 8})) << "no modifier";
    for (std::int16_t mask : {kShiftMask, kCtrlMask, kAltMask}) {
        SelectorDlgModel e;
        for (int i = 0; i < 9; ++i) e.itemList.AddItem("i");
        for (int i : {2, 6, 8}) e.itemList.setSelected(i, true);
        e.mouseDownOnList(mask);
        EXPECT_EQ(e.itemList.selectedIndexes(), (std::vector<int>{2, 3, 4, 5, 6, 8})) << mask;
    }
    SelectorDlgModel two;
    for (int i = 0; i < 9; ++i) two.itemList.AddItem("i");
    for (int i : {2, 6}) two.itemList.setSelected(i, true);
    two.mouseDownOnList(kShiftMask);
    EXPECT_EQ(two.itemList.selectedIndexes(), (std::vector<int>{2, 3, 4, 5, 6})) << "two selected: the gap between";
}

TEST_F(SelectionDialogs, ShownThroughThePresenter) {
    ScriptedDialogs script(&kMetricsSelectionDialogs);
    DialogPresenterOverride use(script);
    SelectorDlgModel d;
    d.load();
    for (const char* s : {"a", "b"}) d.itemList.AddItem(s);
    script.push<SelectorDlgModel>([](SelectorDlgModel& s) {
        s.itemList.setSelected(1, true);
        s.doubleClickList();
    });
    ShowSelectorDlg(d);
    EXPECT_TRUE(gDialogOK);
    EXPECT_EQ(d.itemList.selectedItems(), (std::vector<std::string>{"b"}));

    MultiselectorModel shown;
    shown.load();
    std::optional<DialogState> whileShown;
    script.push<MultiselectorModel>([&](MultiselectorModel& s) { whileShown = s.state(); });
    ShowMultiselector(shown);
    EXPECT_EQ(whileShown, DialogState::Shown);

    MultiselectorModel m;
    m.load();
    script.push<OptionDlgModel>([](OptionDlgModel&) {});
    EXPECT_THROW(ShowMultiselector(m), ScriptedDialogsError);
    EXPECT_THROW(ShowMultiselector(m), ScriptedDialogsError) << "nothing queued";
}

TEST(ItemLists, SingleAndMultipleSelection) {
    ItemList single;
    for (const char* s : {"a", "b", "c"}) single.AddItem(s);
    single.setListIndex(0);
    single.setListIndex(2);
    EXPECT_EQ(single.selectedIndexes(), (std::vector<int>{2}));
    single.AddItem("first", 0);
    EXPECT_EQ(single.ListIndex(), 3);
    single.RemoveItem(3);
    EXPECT_EQ(single.ListIndex(), -1);
    EXPECT_THROW(single.List(7), RuntimeError);
    EXPECT_THROW(single.setListIndex(9), RuntimeError);

    ItemList multi(true);
    for (const char* s : {"a", "b", "c"}) multi.AddItem(s);
    multi.setSelected(0, true);
    multi.setSelected(2, true);
    multi.setListIndex(1);
    EXPECT_EQ(multi.selectedIndexes(), (std::vector<int>{0, 2}));
}

TEST(ItemLists, AnItemIsFoundWithoutRegardToCase) {
    ItemList l;
    for (const char* s : {"", "MH1", "mh2", "MH2"}) l.AddItem(s);
    EXPECT_EQ(l.indexOfNoCase("mh1"), 1);
    EXPECT_EQ(l.indexOfNoCase("MH2"), 2);  // the first of two equal ones
    EXPECT_EQ(l.indexOfNoCase(""), 0);
    EXPECT_EQ(l.indexOfNoCase("MH3"), -1);
    EXPECT_EQ(ItemList().indexOfNoCase(""), -1);
}

}  // namespace
}  // namespace fluvanta
