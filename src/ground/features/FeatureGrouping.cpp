#include "ground/features/FeatureGrouping.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ground/features/ErrorSteps.h"
#include "platform/runtime/Text.h"

namespace fluvanta::ground {

namespace {

// A feature string's key, hashed and compared without building texts.
struct StringKey {
    const LineFeatureRecord* r;
};
struct StringKeyHash {
    std::size_t operator()(const StringKey& k) const {
        std::size_t h = std::hash<std::int32_t>()((std::int32_t(k.r->lineDefIndex) << 16) ^ std::uint16_t(k.r->stringNumber));
        for (char ch : k.r->codeSuffix) h = h * 131 + static_cast<unsigned char>(ToUpperAnsi(ch));
        return h;
    }
};
struct StringKeyEqual {
    bool operator()(const StringKey& a, const StringKey& b) const { return SameFeatureString(*a.r, *b.r); }
};

// Positions of values, for the "first later position holding this value"
// questions of the chain ordering.
class Positions {
public:
    void add(std::int32_t value, std::int32_t position) { map_[value].insert(position); }
    void remove(std::int32_t value, std::int32_t position) {
        const auto it = map_.find(value);
        if (it != map_.end()) it->second.erase(position);
    }
    // The smallest position >= from (and <= to) holding value; 0 when none.
    std::int32_t firstFrom(std::int32_t value, std::int32_t from, std::int32_t to) const {
        const auto it = map_.find(value);
        if (it == map_.end()) return 0;
        const auto p = it->second.lower_bound(from);
        return (p == it->second.end() || *p > to) ? 0 : *p;
    }

private:
    std::unordered_map<std::int32_t, std::set<std::int32_t>> map_;
};

}  // namespace

bool SameFeatureString(const LineFeatureRecord& a, const LineFeatureRecord& b) {
    return a.lineDefIndex == b.lineDefIndex && a.stringNumber == b.stringNumber &&
           EqualsNoCase(a.codeSuffix, b.codeSuffix);
}

void GroupLineFeatures(SplitArray<LineFeatureRecord>& lines, std::int32_t count) {
    ErrorSteps step("Grouping line features");
    count = std::min(count, lines.size() - 1);
    if (count < 2) return;
    std::vector<std::int32_t> groupOf(static_cast<std::size_t>(count) + 1, 0);
    std::vector<std::int32_t> groupSize;
    step([&] {
        std::unordered_map<StringKey, std::int32_t, StringKeyHash, StringKeyEqual> groups;
        groups.reserve(256);
        LineFeatureRecord* r = lines.data();
        for (std::int32_t i = 1; i <= count; ++i) {
            const auto [it, added] = groups.emplace(StringKey{&r[i]}, static_cast<std::int32_t>(groupSize.size()));
            if (added) groupSize.push_back(0);
            groupOf[static_cast<std::size_t>(i)] = it->second;
            ++groupSize[static_cast<std::size_t>(it->second)];
        }
    });
    if (step.left()) return;
    if (groupSize.size() < 2) return;
    step([&] {
        // Stable counting sort by group.
        std::vector<std::int32_t> next(groupSize.size(), 1);
        for (std::size_t g = 1; g < groupSize.size(); ++g) next[g] = next[g - 1] + groupSize[g - 1];
        std::vector<LineFeatureRecord> moved(static_cast<std::size_t>(count) + 1);
        LineFeatureRecord* r = lines.data();
        for (std::int32_t i = 1; i <= count; ++i)
            moved[static_cast<std::size_t>(next[static_cast<std::size_t>(groupOf[static_cast<std::size_t>(i)])]++)] =
                std::move(r[i]);
        for (std::int32_t i = 1; i <= count; ++i) r[i] = std::move(moved[static_cast<std::size_t>(i)]);
    });
}

void MoveUnjoinedVerticesLast(SplitArray<LineFeatureRecord>& lines, std::int32_t first, std::int32_t last,
                              std::int32_t& unjoinedCount) {
    unjoinedCount = 0;
    if (first < 1 || last >= lines.size() || last < first) {
        if (first >= 1 && last >= first) raiseError(err::SubscriptOutOfRange);
        return;
    }
    LineFeatureRecord* r = lines.data();
    for (std::int32_t i = first; i <= last; ++i)
        if (r[i].joinPoint == 0) ++unjoinedCount;
    if (unjoinedCount == 0 || unjoinedCount == last - first + 1) return;
    std::stable_partition(r + first, r + last + 1, [](const LineFeatureRecord& v) { return v.joinPoint != 0; });
}

void OrderRunIntoChains(SplitArray<LineFeatureRecord>& lines, std::int32_t first, std::int32_t last) {
    // (The hourglass is the caller's: examining shows it for the whole run.)
    if (last < first) std::swap(first, last);
    std::int32_t u = 0;
    MoveUnjoinedVerticesLast(lines, first, last, u);
    if (u >= last - first) return;
    const std::int32_t e = last - u;
    LineFeatureRecord* r = lines.data();

    // Each vertex followed by the first later one standing on its join point.
    Positions at;
    for (std::int32_t i = first; i <= e; ++i) at.add(r[i].pointNumber, i);
    for (std::int32_t h = first; h <= e - 1; ++h) {
        if (r[h].joinPoint == r[h + 1].pointNumber) continue;
        const std::int32_t join = r[h].joinPoint;
        const std::int32_t t = at.firstFrom(join, h + 2, e);
        if (t == 0) continue;
        const std::int32_t moving = r[h + 1].pointNumber;
        std::swap(r[h + 1], r[t]);
        at.remove(moving, h + 1);
        at.add(moving, t);
        at.remove(join, t);
    }

    // The chains, cut where a join breaks, their list reversed.
    std::vector<std::pair<std::int32_t, std::int32_t>> chains;
    std::int32_t start = first;
    for (std::int32_t m = first + 1; m <= e; ++m)
        if (r[m].pointNumber != r[m - 1].joinPoint) {
            chains.emplace_back(start, m - 1);
            start = m;
        }
    chains.emplace_back(start, e);
    std::reverse(chains.begin(), chains.end());

    // Each chain followed by the first later chain whose start joins the
    // point it ends on.
    const auto c = static_cast<std::int32_t>(chains.size());
    Positions startJoins;
    for (std::int32_t t = 0; t < c; ++t) startJoins.add(r[chains[static_cast<std::size_t>(t)].first].joinPoint, t);
    for (std::int32_t t = 0; t + 1 < c; ++t) {
        const std::int32_t end = r[chains[static_cast<std::size_t>(t)].second].pointNumber;
        if (r[chains[static_cast<std::size_t>(t + 1)].first].joinPoint == end) continue;
        const std::int32_t w = startJoins.firstFrom(end, t + 2, c - 1);
        if (w == 0) continue;
        const std::int32_t moving = r[chains[static_cast<std::size_t>(t + 1)].first].joinPoint;
        std::swap(chains[static_cast<std::size_t>(t + 1)], chains[static_cast<std::size_t>(w)]);
        startJoins.remove(moving, t + 1);
        startJoins.add(moving, w);
        startJoins.remove(end, w);
    }

    std::vector<LineFeatureRecord> ordered;
    ordered.reserve(static_cast<std::size_t>(e - first + 1));
    for (const auto& [a, b] : chains)
        for (std::int32_t i = a; i <= b; ++i) ordered.push_back(std::move(r[i]));
    for (std::int32_t i = first; i <= e; ++i) r[i] = std::move(ordered[static_cast<std::size_t>(i - first)]);
}

}  // namespace fluvanta::ground
