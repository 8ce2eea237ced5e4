#include "reports/manholes/ManholeBuilderEditor.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/Colour.h"
#include "platform/runtime/Format.h"

namespace fluvanta::reports {

const BuilderListInfo& BuilderListOf(BuilderList list) {
    static const std::array<BuilderListInfo, 8> lists{{
        {"", "", {}},
        {"Coversizes", "Covers", {"0.100", "0.150"}},
        {"Bricksizes", "Bricks", {"0.075"}},
        {"Slabsizes", "Slabs", {"0.100", "0.150", "0.200", "0.250"}},
        {"RISsizes", "Shaft", {"0.150", "0.250", "0.500", "0.750", "1.000", "1.500"}},
        {"Reducersizes", "Reducers", {"0.100", "0.150", "0.200", "0.250"}},
        {"RICsizes", "Chamber", {"0.150", "0.250", "0.500", "0.750", "1.000", "1.500"}},
        {"Landingsizes", "Landings", {"0.100", "0.150", "0.200", "0.250"}},
    }};
    return lists[static_cast<std::size_t>(list)];
}

double ManholeBuilderEditor::StackBottom(std::size_t next) const {
    double top = 0;
    for (std::size_t i = 1; i < next && i <= items.size(); ++i) top += items[i - 1].height + items[i - 1].heightTolerance;
    return top;
}

void ManholeBuilderEditor::AddItem(BuilderList list, double size) {
    BuildBoxItem it;
    it.itemType = static_cast<std::int16_t>(list);
    it.left = 0;
    it.heightTolerance = kBuildGap;
    it.height = std::nearbyint(size * 1000);
    const double half = kBuildBoxWidth / 2;
    switch (list) {
        case BuilderList::Covers: it.Width = half, it.Colour = static_cast<std::int32_t>(RGB(192, 192, 192)); break;
        case BuilderList::Bricks: it.height = 75, it.Width = half, it.Colour = static_cast<std::int32_t>(RGB(255, 192, 192)); break;
        case BuilderList::Slabs: it.Width = half, it.Colour = static_cast<std::int32_t>(RGB(224, 224, 224)); break;
        case BuilderList::ShaftRings: it.Width = half, it.Colour = static_cast<std::int32_t>(RGB(255, 255, 255)); break;
        case BuilderList::Reducers: it.Width = kBuildBoxWidth, it.Colour = static_cast<std::int32_t>(RGB(224, 224, 224)); break;
        case BuilderList::ChamberRings: it.Width = kBuildBoxWidth, it.Colour = static_cast<std::int32_t>(RGB(255, 255, 255)); break;
        case BuilderList::Landings: it.Width = kBuildBoxWidth, it.Colour = static_cast<std::int32_t>(RGB(224, 224, 224)); break;
    }
    it.top = StackBottom(items.size() + 1);
    items.push_back(it);
    boxTops.resize(items.size() - 1);
    boxTops.push_back(it.top);
}

void ManholeBuilderEditor::DropBox(std::size_t dragged, double dropY, double grabY) {
    if (dragged < 1 || dragged > boxTops.size()) return;
    boxTops[dragged - 1] = dropY - grabY;
}

std::size_t ManholeBuilderEditor::BoxAt(double x, double y, std::size_t skip) const {
    for (std::size_t i = std::min(boxTops.size(), items.size()); i >= 1; --i) {
        if (i == skip) continue;
        const BuildBoxItem& it = items[i - 1];
        if (x >= it.left && x < it.left + it.Width && y >= boxTops[i - 1] && y < boxTops[i - 1] + it.height + it.heightTolerance) return i;
    }
    return 0;
}

void ManholeBuilderEditor::RestackItems(std::size_t dragged, std::size_t target, double y) {
    if (dragged < 1 || dragged > items.size() || target < 1 || target > items.size()) return;
    std::size_t place = y <= items[target - 1].height / 2 ? target : target + 1;
    if (place != dragged && place != dragged + 1) {
        BuildBoxItem moving = items[dragged - 1];
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(dragged - 1));
        if (place > dragged) --place;
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(place - 1), moving);
    }
    for (std::size_t i = 1; i <= items.size(); ++i) items[i - 1].top = StackBottom(i);
    boxTops.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) boxTops[i] = items[i].top;
}

std::string ManholeBuilderEditor::BoxLabel(const BuildBoxItem& item) {
    if (item.itemType != static_cast<std::int16_t>(BuilderList::ShaftRings)) return {};
    return std::string(item.itemLayer()) + " " + CStr(item.height);
}

}  // namespace fluvanta::reports
