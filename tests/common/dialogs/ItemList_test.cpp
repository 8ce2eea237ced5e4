// The items of a list box: what is selected, and which item is current,
// as items are added, removed, selected and cleared, and the errors of a
// position outside the list.
#include "common/dialogs/ItemList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/RuntimeError.h"

namespace fluvanta {
namespace {

ItemList Manholes(bool multiSelect) {
    ItemList l(multiSelect);
    for (const char* s : {"MH1", "MH2", "MH3", "MH4"}) l.AddItem(s);
    return l;
}

TEST(ItemList, AnItemAddedOrRemovedKeepsTheCurrentItemOnTheSameEntry) {
    struct Case {
        const char* name;
        int current;  // before
        std::function<void(ItemList&)> change;
        std::vector<std::string> items;
        int currentAfter;
    };
    const Case cases[] = {
        {"added before the current one", 2, [](ItemList& l) { l.AddItem("S1", 1); },
         {"MH1", "S1", "MH2", "MH3", "MH4"}, 3},
        {"added at the current one's place", 2, [](ItemList& l) { l.AddItem("S1", 2); },
         {"MH1", "MH2", "S1", "MH3", "MH4"}, 3},
        {"added after the current one", 0, [](ItemList& l) { l.AddItem("S1", 3); },
         {"MH1", "MH2", "MH3", "S1", "MH4"}, 0},
        {"added at the end", 3, [](ItemList& l) { l.AddItem("S1"); }, {"MH1", "MH2", "MH3", "MH4", "S1"}, 3},
        {"added before, none current", -1, [](ItemList& l) { l.AddItem("S1", 0); },
         {"S1", "MH1", "MH2", "MH3", "MH4"}, -1},
        {"removed before the current one", 2, [](ItemList& l) { l.RemoveItem(0); }, {"MH2", "MH3", "MH4"}, 1},
        {"the current one removed", 2, [](ItemList& l) { l.RemoveItem(2); }, {"MH1", "MH2", "MH4"}, -1},
        {"removed after the current one", 1, [](ItemList& l) { l.RemoveItem(3); }, {"MH1", "MH2", "MH3"}, 1},
        {"cleared", 2, [](ItemList& l) { l.Clear(); }, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemList l = Manholes(false);
        l.setListIndex(c.current);
        c.change(l);
        std::vector<std::string> items;
        for (int i = 0; i < l.ListCount(); ++i) items.push_back(l.List(i));
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(l.ListIndex(), c.currentAfter);
        // A new item comes unselected; the current item stays the selected one.
        const std::vector<int> selected =
            c.currentAfter >= 0 ? std::vector<int>{c.currentAfter} : std::vector<int>{};
        EXPECT_EQ(l.selectedIndexes(), selected);
    }
}

TEST(ItemList, SelectingInASingleSelectionListMovesTheCurrentItem) {
    ItemList l = Manholes(false);
    l.setSelected(1, true);
    EXPECT_EQ(l.ListIndex(), 1);
    EXPECT_EQ(l.selectedItems(), (std::vector<std::string>{"MH2"}));
    l.setSelected(3, true);
    EXPECT_EQ(l.ListIndex(), 3);
    EXPECT_EQ(l.selectedItems(), (std::vector<std::string>{"MH4"}));
    // Deselecting another item changes nothing; deselecting the current one
    // leaves the list without a current item.
    l.setSelected(0, false);
    EXPECT_EQ(l.ListIndex(), 3);
    EXPECT_EQ(l.selectedItems(), (std::vector<std::string>{"MH4"}));
    l.setSelected(3, false);
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_TRUE(l.selectedItems().empty());
}

TEST(ItemList, AMultipleSelectionListSelectsItemByItem) {
    ItemList l = Manholes(true);
    l.setSelected(3, true);
    l.setSelected(1, true);
    l.setListIndex(2);  // the focus only
    EXPECT_EQ(l.selectedItems(), (std::vector<std::string>{"MH2", "MH4"}));
    l.setSelected(3, false);
    EXPECT_EQ(l.selectedIndexes(), (std::vector<int>{1}));
    EXPECT_EQ(l.ListIndex(), 2);
    EXPECT_TRUE(l.Selected(1));
    EXPECT_FALSE(l.Selected(2));
}

TEST(ItemList, APositionOutsideTheListIsARunTimeError) {
    struct Case {
        const char* name;
        std::function<void(ItemList&)> call;
        int error;
    };
    const Case cases[] = {
        {"List(4)", [](ItemList& l) { (void)l.List(4); }, 381},
        {"List(-1)", [](ItemList& l) { (void)l.List(-1); }, 381},
        {"Selected(4)", [](ItemList& l) { (void)l.Selected(4); }, 381},
        {"setSelected(4)", [](ItemList& l) { l.setSelected(4, true); }, 381},
        {"setSelected(-1)", [](ItemList& l) { l.setSelected(-1, false); }, 381},
        {"setListIndex(4)", [](ItemList& l) { l.setListIndex(4); }, 380},
        {"setListIndex(-2)", [](ItemList& l) { l.setListIndex(-2); }, 380},
        {"AddItem at 5", [](ItemList& l) { l.AddItem("S1", 5); }, 5},
        {"RemoveItem(4)", [](ItemList& l) { l.RemoveItem(4); }, 5},
        {"RemoveItem(-1)", [](ItemList& l) { l.RemoveItem(-1); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemList l = Manholes(true);
        l.setSelected(1, true);
        try {
            c.call(l);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
        // The list is as it was.
        EXPECT_EQ(l.ListCount(), 4);
        EXPECT_EQ(l.selectedIndexes(), (std::vector<int>{1}));
    }
}

}  // namespace
}  // namespace fluvanta
