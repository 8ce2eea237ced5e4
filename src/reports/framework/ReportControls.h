#pragma once
// The controls of a report window as its logic holds them: drop-down lists
// with item data, hidden labels that carry a text and a font, and hidden
// pictures. The Qt form shows what these hold and hands the user's choices
// back through the window's handlers; tests read and set them directly.
//
// A selection that the window's own code makes in a list raises that list's
// click handler at once, nested inside the code that made it (as a user's
// choice does). The lists here only hold the state; the report window
// (ReportWindow.h) raises the handlers when it selects.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace fluvanta::reports {

// A drop-down list or combo box: texts in list order, one 32-bit item datum
// per entry, the selected index (-1 none) and whether it takes input.
struct ListControl {
    std::vector<std::string> items;
    std::vector<std::int32_t> itemData;
    int listIndex = -1;
    bool enabled = true;
    bool visible = true;
    // An editable combo box's own text, typed over its entries: its text
    // until an entry is chosen again.
    std::optional<std::string> typed;

    void clear() {
        items.clear();
        itemData.clear();
        listIndex = -1;
        typed.reset();
    }
    // An entry chosen (-1: none); a text typed before is given up.
    void choose(int index) {
        listIndex = index;
        typed.reset();
    }
    void addItem(std::string text, std::int32_t data = 0) {
        items.push_back(std::move(text));
        itemData.push_back(data);
    }
    int listCount() const { return static_cast<int>(items.size()); }
    // The text typed, else the selected entry's text; "" when none is selected.
    std::string text() const {
        if (typed) return *typed;
        return listIndex >= 0 && listIndex < listCount() ? items[static_cast<std::size_t>(listIndex)] : std::string();
    }
    std::int32_t selectedData() const {
        return listIndex >= 0 && listIndex < listCount() ? itemData[static_cast<std::size_t>(listIndex)] : 0;
    }
    // The first entry whose item datum equals `data`, -1 when none.
    int indexOfData(std::int32_t data) const {
        for (int i = 0; i < listCount(); ++i)
            if (itemData[static_cast<std::size_t>(i)] == data) return i;
        return -1;
    }
};

// A hidden label: its caption and the font it is printed in. Point sizes.
struct ReportLabel {
    std::string caption;
    std::string fontName = "MS Sans Serif";
    float fontSize = 8.25f;
    bool fontBold = false;
    bool fontItalic = false;
};

// A hidden picture box that keeps a picture and takes its size. A picture
// loaded from the program's resources measures its pixels at the screen's
// resolution: widthTwips = pixels x kScreenTwipsPerPixel.
struct ReportPicture {
    std::shared_ptr<const Picture> picture;  // none: the box is empty
    int pixelWidth() const { return picture ? picture->width : 0; }
    int pixelHeight() const { return picture ? picture->height : 0; }
};

// Twips per pixel of the screen the windows were laid out on (96 dots per
// inch): the size a resource picture has on paper, and the scale of the
// compass box.
inline constexpr double kScreenTwipsPerPixel = 15.0;

}  // namespace fluvanta::reports
