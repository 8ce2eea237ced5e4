#include "reports/manholes/RingLayout.h"

#include <cmath>

#include "common/TextHelpers.h"
#include "network/library/DefinitionRecords.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "reports/manholes/ChamberPot.h"

namespace fluvanta::reports {

namespace {

struct Slot {
    double height = 0;
    bool placed = false;
};

// The heights of a build string's entries that have both parts (a height
// and a count), each as many times as its count, handed to `add`.
template <class Add>
void ForEachSlot(std::string_view buildString, Add&& add) {
    ForEachBarPair(buildString, [&](std::string_view first, std::string_view second) {
        // Counts round to the even neighbour at a half, as the run time did.
        const double count = RingCount(Val(second));
        const double height = Val(first);
        for (double k = 0; k < count; ++k) add(height);
    });
}

std::vector<Slot> Slots(std::string_view buildString) {
    std::vector<Slot> out;
    ForEachSlot(buildString, [&](double h) { out.push_back({h, false}); });
    return out;
}

}  // namespace

std::vector<double> BuildStringSlots(std::string_view buildString) {
    std::vector<double> out;
    ForEachSlot(buildString, [&](double h) { out.push_back(h); });
    return out;
}

double HeightAboveChamber(const ManholeDetails& node) {
    double h = std::fabs(node.bld_coverDepth);
    ForEachBarPair(node.bld_othersString, [&](std::string_view, std::string_view second) { h += std::fabs(Val(second)); });
    h += std::fabs(node.bld_slabDepth);
    ForEachBarPair(node.bld_shaftString,
                   [&](std::string_view first, std::string_view second) { h += std::fabs(Val(first) * Val(second)); });
    h += std::fabs(node.bld_taperDepth);
    return h;
}

std::vector<double> BuildRingLayout(ManholeDetails& node) {
    const std::vector<Slot> landings = Slots(node.bld_landString);
    if (landings.empty()) return {};
    const double above = HeightAboveChamber(node);
    std::vector<Slot> rings = Slots(node.bld_chamberString);

    const int n = static_cast<int>(landings.size()) + 1;
    std::vector<ChamberPot> pots(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        pots[static_cast<std::size_t>(i)].chamberNum = i + 1;
        pots[static_cast<std::size_t>(i)].maxHeight = kSectionMaxHeight;
        pots[static_cast<std::size_t>(i)].minHeight = kSectionMinHeight;
    }
    double rest = 0;
    for (const Slot& s : rings) rest += s.height;
    const double average = rest / n;

    // The top section carries everything above the chamber: it takes the
    // largest rings first until the rest can make up the lower sections or
    // it holds its share.
    ChamberPot& top = pots[0];
    for (auto it = rings.rbegin(); it != rings.rend(); ++it) {
        if (it->placed) continue;
        if (top.exceedsMax(it->height) || top.currentHeight + it->height + above > kSectionMaxHeight) continue;
        top.addSize(it->height);
        it->placed = true;
        rest -= it->height;
        if (!(rest / (n - 1) > top.minHeight) || top.currentHeight >= average) break;
    }

    // The lower sections take the remaining rings in turn.
    std::vector<double> leftOut;
    int p = 2;
    for (auto it = rings.rbegin(); it != rings.rend(); ++it) {
        if (it->placed) continue;
        ChamberPot& pot = pots[static_cast<std::size_t>(p - 1)];
        if (pot.exceedsMax(it->height)) continue;
        pot.addSize(it->height);
        it->placed = true;
        p = p >= n ? 2 : p + 1;
    }
    for (const Slot& s : rings)
        if (!s.placed) leftOut.push_back(s.height);

    std::string& out = node.bld_ringLayoutString;
    for (int i = 1; i <= n; ++i) {
        ChamberPot& pot = pots[static_cast<std::size_t>(i - 1)];
        pot.Sort(true);
        for (int k = 1; k <= pot.Count(); ++k) {
            if (k > 1) out += ";";
            out += CStr(pot.itemSize(k));
        }
        if (i != n) {
            out += '|';
            out += CStr(landings[static_cast<std::size_t>(i - 1)].height);
            out += '|';
        }
    }
    return leftOut;
}

RingLayoutSections ParseRingLayout(std::string_view layout) {
    RingLayoutSections out;
    if (layout.empty()) return out;
    std::size_t start = 0;
    int index = 0;
    while (true) {
        const std::size_t bar = layout.find('|', start);
        const std::string_view part = layout.substr(start, bar == std::string_view::npos ? std::string_view::npos
                                                                                          : bar - start);
        if (index % 2 == 0) {
            std::vector<double> rings;
            std::size_t s = 0;
            while (!part.empty()) {
                const std::size_t semi = part.find(';', s);
                const std::string_view item =
                    part.substr(s, semi == std::string_view::npos ? std::string_view::npos : semi - s);
                if (!item.empty()) rings.push_back(Val(item));
                if (semi == std::string_view::npos) break;
                s = semi + 1;
            }
            out.sections.push_back(std::move(rings));
        } else {
            out.landings.push_back(Val(part));
        }
        if (bar == std::string_view::npos) break;
        start = bar + 1;
        ++index;
    }
    return out;
}

}  // namespace fluvanta::reports
