#pragma once
// The "Display Drawing Order" dialog (Pvx_DisplayOrder): the plan's six
// layers listed top to bottom in the order of gShowOrder - the first is drawn
// last, on top - moved up and down one at a time; OK stores the new order.
// Nothing is redrawn: the order shows at the plan's next redraw.
//
// This is the dialog's logic over its one-column list; the form shows it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fluvanta {

class DisplayOrderDialog {
public:
    // The list's rows from row 1 (index 0 unused): layer texts, "" for a
    // code that names no layer.
    std::vector<std::string> rows{""};
    std::vector<bool> highlighted{false};  // painted cyan
    int activeRow = 0;
    bool highlightOn = false;  // orderHighlightOn
    bool unloaded = false;
    std::function<void()> changed;

    // The list from gShowOrder.
    void Form_Load();
    // Every activation: no row active, nothing painted.
    void Form_Activate();
    void orderGrid_Click(int row);
    void moveUp_Click();
    void moveDown_Click();
    // gShowOrder from the list: one entry per row, 0 for a row that names no
    // layer.
    void FinishButton_Click();
    void CancelButton_Click();

    // The layer text of a drawing-order code ("" for none) and back (0).
    static std::string LayerText(std::int16_t code);
    static std::int16_t LayerCode(const std::string& text);

    // The rows that hold text: the last row with text.
    int rowCount() const;

private:
    void clearHighlight();
    void show() {
        if (changed) changed();
    }
};

}  // namespace fluvanta
