#include "reports/manholes/ElevationStack.h"

#include <cmath>

#include "common/TextHelpers.h"
#include "network/library/DefinitionRecords.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::reports {

namespace {

struct Entry {
    std::string first, second;
};

std::vector<Entry> Entries(std::string_view s) {
    std::vector<Entry> out;
    for (const std::string& f : SplitFieldsList(s, ",", false, true)) {
        const std::size_t bar = f.find('|');
        if (bar == std::string::npos) {
            out.push_back({f, {}});
        } else {
            const std::size_t next = f.find('|', bar + 1);
            out.push_back({f.substr(0, bar), f.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1)});
        }
    }
    return out;
}

class Stack {
public:
    Stack(const ManholeDetails& node, std::int32_t top, std::int32_t vScale)
        : topLevel_(node.coverLevel), topY_(top), vScale_(vScale) {}

    void add(std::string type, double h, int section = 0, std::string summary = {}) {
        ManholeItemInfo it;
        it.itemType = std::move(type);
        it.height = h;
        it.levelTopMeters = bottomLevel();
        it.levelBottomMeters = it.levelTopMeters - h;
        it.levelTopTwips = bottomY();
        it.levelBottomTwips = RoundHalfEvenInt32Held(h * vScale_ + it.levelTopTwips);
        it.chamberSection = section;
        it.summaryString = std::move(summary);
        items.push_back(std::move(it));
    }
    // A negative make-up reaches up from the last bottom; what follows starts
    // where it would have started without it.
    void addRisingMakeUp(double h) {
        ManholeItemInfo it;
        it.itemType = "makeUp";
        it.height = h;
        it.levelBottomMeters = bottomLevel();
        it.levelBottomTwips = bottomY();
        it.levelTopMeters = it.levelBottomMeters + std::fabs(h);
        it.levelTopTwips = RoundHalfEvenInt32Held(it.levelBottomTwips - std::fabs(h) * vScale_);
        items.push_back(std::move(it));
    }
    std::vector<ManholeItemInfo> items;

private:
    double bottomLevel() const { return items.empty() ? topLevel_ : items.back().levelBottomMeters; }
    std::int32_t bottomY() const { return items.empty() ? topY_ : items.back().levelBottomTwips; }
    double topLevel_;
    std::int32_t topY_;
    std::int32_t vScale_;
};

}  // namespace

bool BuildStringHasItems(std::string_view buildString) {
    for (const Entry& e : Entries(buildString))
        if (Val(e.second) != 0) return true;
    return false;
}

std::string BuildSizeCountString(std::string_view sizes) {
    if (sizes.empty()) return {};
    std::vector<double> values;
    for (const std::string& f : SplitFieldsList(sizes, ";", true, false)) {
        if (!IsNumeric(f)) raiseError(err::TypeMismatch);
        values.push_back(Val(f));
    }
    std::string out;
    std::size_t i = 0;
    while (i < values.size()) {
        std::size_t j = i;
        while (j < values.size() && values[j] == values[i]) ++j;
        out += CStr(values[i]) + "|" + CStrWhole(static_cast<long long>(j - i)) + ",";
        i = j;
    }
    return out;
}

std::vector<ManholeItemInfo> BuildElevationStack(const ManholeDetails& node, std::int32_t stackTopY,
                                                 std::int32_t vScale) {
    Stack s(node, stackTopY, vScale);
    s.add("cover", std::fabs(node.bld_coverDepth));

    if (BuildStringHasItems(node.bld_othersString)) {
        const std::vector<Entry> others = Entries(node.bld_othersString);
        for (auto it = others.rbegin(); it != others.rend(); ++it)
            if (Val(it->second) != 0) s.add(it->first, std::fabs(Val(it->second)));
    } else {
        s.add("others", 0);
    }

    if (node.bld_makeup >= 0)
        s.add("makeUp", node.bld_makeup);
    else
        s.addRisingMakeUp(node.bld_makeup);

    s.add("coverSlab", std::fabs(node.bld_slabDepth));

    auto rings = [&](std::string_view str, const char* type) {
        if (!BuildStringHasItems(str)) {
            s.add(type, 0, std::string_view(type) == "chamber" ? 1 : 0);
            return;
        }
        for (const Entry& e : Entries(str)) {
            const double count = RingCount(Val(e.second));
            for (double k = 0; k < count; ++k)
                s.add(type, std::fabs(Val(e.first)), std::string_view(type) == "chamber" ? 1 : 0);
        }
    };
    rings(node.bld_shaftString, "shaft");
    s.add("reduceSlab", std::fabs(node.bld_taperDepth));

    if (!BuildStringHasItems(node.bld_landString)) {
        rings(node.bld_chamberString, "chamber");
    } else if (!BuildStringHasItems(node.bld_chamberString)) {
        s.add("chamber", 0, 1);
    } else {
        // Empty sections are kept: sections and landing slabs alternate, and a
        // top section left without rings ("|0.15|1;1") must not shift them.
        const std::vector<std::string> parts = SplitFieldsList(node.bld_ringLayoutString, "|", true, true);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i % 2 == 0) {
                const int section = static_cast<int>(i / 2 + 1);
                const std::string summary = parts[i].empty() ? std::string() : BuildSizeCountString(parts[i]);
                for (const std::string& ring : SplitFieldsList(parts[i], ";", false, true))
                    s.add("chamber", std::fabs(Val(ring)), section, summary);
            } else {
                s.add("landSlab", std::fabs(Val(parts[i])));
            }
        }
    }
    s.add("baseFirstRing", node.bld_baseFirstRing);
    s.add("base", std::fabs(node.bld_baseDepth));
    return std::move(s.items);
}

}  // namespace fluvanta::reports
