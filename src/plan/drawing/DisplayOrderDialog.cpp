#include "plan/drawing/DisplayOrderDialog.h"

#include "common/display/PlanDisplayState.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
struct Layer {
    std::int16_t code;
    const char* text;
};
constexpr Layer kLayers[] = {{1, "Text"},  {2, "Pipes"},           {3, "Nodes"},
                             {4, "Trenches"}, {5, "Background Model"}, {6, "Geotag Pins"}};
}  // namespace

std::string DisplayOrderDialog::LayerText(std::int16_t code) {
    for (const Layer& l : kLayers)
        if (l.code == code) return l.text;
    return {};
}

std::int16_t DisplayOrderDialog::LayerCode(const std::string& text) {
    const std::string t = UCase(text);
    for (const Layer& l : kLayers)
        if (t == UCase(l.text)) return l.code;
    return 0;
}

int DisplayOrderDialog::rowCount() const {
    int last = 0;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (!rows[i].empty()) last = int(i);
    return last;
}

void DisplayOrderDialog::Form_Load() {
    rows.assign(1, "");
    for (std::size_t i = 1; i < gShowOrder.size(); ++i) rows.push_back(LayerText(gShowOrder[i]));
    rows.resize(std::size_t(rowCount()) + 1);
    highlighted.assign(rows.size(), false);
    unloaded = false;
    show();
}

void DisplayOrderDialog::Form_Activate() {
    activeRow = 0;
    highlightOn = false;
    show();
}

void DisplayOrderDialog::clearHighlight() {
    if (!highlightOn) return;
    highlighted.assign(rows.size(), false);
}

void DisplayOrderDialog::orderGrid_Click(int row) {
    if (row < 1 || row >= int(rows.size())) return;
    clearHighlight();
    activeRow = row;
    highlighted[std::size_t(row)] = true;
    highlightOn = true;
    show();
}

void DisplayOrderDialog::moveUp_Click() {
    const int a = activeRow;
    // Nothing is picked before the first click (row 0), and the top row
    // cannot go higher.
    if (a <= 1 || a >= int(rows.size())) return;
    clearHighlight();
    std::swap(rows[std::size_t(a)], rows[std::size_t(a - 1)]);
    activeRow = a - 1;
    highlighted[std::size_t(a - 1)] = true;
    show();
}

void DisplayOrderDialog::moveDown_Click() {
    const int a = activeRow;
    if (a < 1 || a >= rowCount()) return;
    clearHighlight();
    std::swap(rows[std::size_t(a)], rows[std::size_t(a + 1)]);
    activeRow = a + 1;
    highlighted[std::size_t(a + 1)] = true;
    show();
}

void DisplayOrderDialog::FinishButton_Click() {
    const int n = rowCount();
    gShowOrder.assign(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) gShowOrder[std::size_t(i)] = LayerCode(rows[std::size_t(i)]);
    unloaded = true;
    show();
}

void DisplayOrderDialog::CancelButton_Click() {
    unloaded = true;
    show();
}

}  // namespace fluvanta
