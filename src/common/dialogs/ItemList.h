#pragma once
// The items of a list box or combo box, as the logic fills and reads them:
// texts, a selected flag per item (multiple-selection list boxes) and the
// current item (ListIndex, -1 when none). The forms mirror it in their Qt
// list widgets.
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

class ItemList {
public:
    // A single-selection list (or combo box) has at most one selected item,
    // the current one; a multiple-selection list box selects items one by
    // one and its current item is only the one with the focus.
    explicit ItemList(bool multiSelect = false) : multiSelect_(multiSelect) {}
    bool multiSelect() const { return multiSelect_; }

    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const;  // raises 381 outside the list
    // Adds at `index` (-1 = at the end); raises 5 for an index past the end.
    void AddItem(const std::string& text, int index = -1);
    void RemoveItem(int index);  // raises 5 outside the list
    void Clear();

    bool Selected(int index) const;  // raises 381 outside the list
    void setSelected(int index, bool selected);
    // The current item; in a single-selection list setting it selects that
    // item alone.
    int ListIndex() const { return listIndex_; }
    void setListIndex(int index);  // -1 .. count-1, else raises 380
    // The first item equal to `text` without regard to case, -1 when none.
    int indexOfNoCase(std::string_view text) const;
    std::vector<int> selectedIndexes() const;
    std::vector<std::string> selectedItems() const;

private:
    struct Item {
        std::string text;
        bool selected = false;
    };
    void check(int index, int error) const;
    std::vector<Item> items_;
    bool multiSelect_ = false;
    int listIndex_ = -1;
};

}  // namespace fluvanta
