#include "common/dialogs/ItemList.h"

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
constexpr int kInvalidPropertyValue = 380;
constexpr int kInvalidPropertyArrayIndex = 381;
}  // namespace

void ItemList::check(int index, int error) const {
    if (index < 0 || index >= ListCount()) raiseError(error, "ItemList");
}

const std::string& ItemList::List(int index) const {
    check(index, kInvalidPropertyArrayIndex);
    return items_[static_cast<std::size_t>(index)].text;
}

void ItemList::AddItem(const std::string& text, int index) {
    if (index < 0) {
        items_.push_back({text, false});
        return;
    }
    if (index > ListCount()) raiseError(err::InvalidProcedureCall, "ItemList");
    items_.insert(items_.begin() + index, Item{text, false});
    if (listIndex_ >= index) ++listIndex_;
}

void ItemList::RemoveItem(int index) {
    check(index, err::InvalidProcedureCall);
    items_.erase(items_.begin() + index);
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
}

void ItemList::Clear() {
    items_.clear();
    listIndex_ = -1;
}

bool ItemList::Selected(int index) const {
    check(index, kInvalidPropertyArrayIndex);
    return items_[static_cast<std::size_t>(index)].selected;
}

void ItemList::setSelected(int index, bool selected) {
    check(index, kInvalidPropertyArrayIndex);
    if (!multiSelect_) {
        if (selected) {
            setListIndex(index);
        } else {
            items_[static_cast<std::size_t>(index)].selected = false;
            if (listIndex_ == index) listIndex_ = -1;
        }
        return;
    }
    items_[static_cast<std::size_t>(index)].selected = selected;
}

int ItemList::indexOfNoCase(std::string_view text) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (EqualsNoCase(items_[i].text, text)) return static_cast<int>(i);
    return -1;
}

void ItemList::setListIndex(int index) {
    if (index < -1 || index >= ListCount()) raiseError(kInvalidPropertyValue, "ItemList");
    listIndex_ = index;
    if (multiSelect_) return;
    for (auto& item : items_) item.selected = false;
    if (index >= 0) items_[static_cast<std::size_t>(index)].selected = true;
}

std::vector<int> ItemList::selectedIndexes() const {
    std::vector<int> out;
    for (int i = 0; i < ListCount(); ++i)
        if (items_[static_cast<std::size_t>(i)].selected) out.push_back(i);
    return out;
}

std::vector<std::string> ItemList::selectedItems() const {
    std::vector<std::string> out;
    for (const auto& item : items_)
        if (item.selected) out.push_back(item.text);
    return out;
}

}  // namespace fluvanta
