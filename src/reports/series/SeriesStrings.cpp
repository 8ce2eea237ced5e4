#include "reports/series/SeriesStrings.h"

#include <deque>
#include <functional>
#include <queue>
#include <unordered_map>

#include "common/TextHelpers.h"
#include "platform/runtime/Text.h"
#include "reports/series/PipeSeriesList.h"

namespace fluvanta::reports {

namespace {

struct Record {
    std::string up, down, guid;
    bool head = false, confluence = false, used = false;
};

// The free records with one node, lowest number first. A record once used
// stays used, so each key's cursor only moves on: linear over a build.
class FreeIndex {
public:
    void add(const std::string& node, std::size_t i) { lists_[node].indexes.push_back(i); }
    // The lowest-numbered free record for the node, or -1.
    std::ptrdiff_t first(const std::string& node, const std::vector<Record>& recs) {
        const auto it = lists_.find(node);
        if (it == lists_.end()) return -1;
        List& l = it->second;
        while (l.next < l.indexes.size() && recs[l.indexes[l.next]].used) ++l.next;
        return l.next < l.indexes.size() ? static_cast<std::ptrdiff_t>(l.indexes[l.next]) : -1;
    }

private:
    struct List {
        std::vector<std::size_t> indexes;
        std::size_t next = 0;
    };
    std::unordered_map<std::string, List> lists_;
};

struct Run {
    std::deque<std::string> nodes, guids;
    bool head = false;
    std::string text() const {
        std::string g, n;
        for (std::size_t i = 0; i < guids.size(); ++i) g += (i ? "~" : "") + guids[i];
        for (std::size_t i = 0; i < nodes.size(); ++i) n += (i ? "~" : "") + nodes[i];
        if (head) {
            g += "|T";
            n += "|T";
        }
        return "[" + g + "]" + n;
    }
};

bool EndsInHeadMark(const std::string& s) { return s.size() >= 2 && s.compare(s.size() - 2, 2, "|T") == 0; }

}  // namespace

std::vector<std::string> BuildSeriesStrings(const std::vector<SeriesItem>& items) {
    std::vector<Record> recs;
    for (const SeriesItem& item : items) {
        if (!item.selected) continue;
        Record r;
        r.up = item.upId;
        r.down = item.downId;
        r.guid = item.key;
        r.head = item.topist == "T";
        recs.push_back(std::move(r));
    }
    FreeIndex byDown, byUp;
    std::unordered_map<std::string, std::size_t> arriving;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        byDown.add(recs[i].down, i);
        byUp.add(recs[i].up, i);
        ++arriving[recs[i].down];
    }
    for (Record& r : recs) r.confluence = arriving[r.down] > 1;

    std::vector<std::string> runs;
    auto start = [&](std::size_t i) {
        Run run;
        run.nodes = {recs[i].up, recs[i].down};
        run.guids = {recs[i].guid};
        recs[i].used = true;
        return run;
    };
    // Runs that end at a confluence, walked upstream.
    for (std::size_t g = 0; g < recs.size(); ++g) {
        if (recs[g].used || !recs[g].confluence) continue;
        Run run = start(g);
        run.head = recs[g].head;
        while (!run.head) {
            const std::ptrdiff_t j = byDown.first(run.nodes.front(), recs);
            if (j < 0 || recs[j].confluence) break;
            run.nodes.push_front(recs[j].up);
            run.guids.push_front(recs[j].guid);
            recs[j].used = true;
            run.head = recs[j].head;
        }
        runs.push_back(run.text());
    }
    // Then head runs and at last the rest, walked downstream.
    auto downstream = [&](std::size_t i, bool head) {
        Run run = start(i);
        for (;;) {
            const std::ptrdiff_t j = byUp.first(run.nodes.back(), recs);
            if (j < 0) break;
            run.nodes.push_back(recs[j].down);
            run.guids.push_back(recs[j].guid);
            recs[j].used = true;
        }
        run.head = head;
        runs.push_back(run.text());
    };
    for (std::size_t h = 0; h < recs.size(); ++h)
        if (!recs[h].used && recs[h].head) downstream(h, true);
    for (std::size_t i = 0; i < recs.size(); ++i)
        if (!recs[i].used) downstream(i, false);
    return runs;
}

// The two steps below give exactly the order of the plain procedure
// (move the last head run beyond the first h places to the front and scan
// again from the end; move a run that shares its end node with a later,
// non-adjacent run to just after that run and scan again from the start),
// but on a linked list, resuming where the plain scan would first find
// something changed, so a network of thousands of runs orders at once.
void OrderSeriesStrings(std::vector<std::string>& runs) {
    const std::size_t count = runs.size();
    if (count == 0) return;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> prev(count), next(count);
    for (std::size_t k = 0; k < count; ++k) {
        prev[k] = k == 0 ? kNone : k - 1;
        next[k] = k + 1 == count ? kNone : k + 1;
    }
    std::size_t first = 0, last = count - 1;
    auto unlink = [&](std::size_t k) {
        (prev[k] == kNone ? first : next[prev[k]]) = next[k];
        (next[k] == kNone ? last : prev[next[k]]) = prev[k];
    };
    auto insertAfter = [&](std::size_t k, std::size_t at) {  // at == kNone: at the front
        prev[k] = at;
        next[k] = at == kNone ? first : next[at];
        (next[k] == kNone ? last : prev[next[k]]) = k;
        (at == kNone ? first : next[at]) = k;
    };

    // Head runs to the front. Places after the one just moved hold no head
    // run, so the scan goes on at the same place instead of at the end.
    std::size_t h = 0;
    for (const std::string& s : runs)
        if (EndsInHeadMark(s)) ++h;
    if (count > 1) {
        std::size_t i = count, cur = last;  // i is cur's place, 1-based
        while (i >= h + 1) {
            if (EndsInHeadMark(runs[cur])) {
                const std::size_t p = prev[cur];
                unlink(cur);
                insertAfter(cur, kNone);
                cur = p;  // now at place i
            } else {
                cur = prev[cur];
                --i;
            }
        }
    }

    // Non-head runs that end at one node made adjacent. Only the run just
    // before the one moved can have lost its adjacent partner, so the scan
    // resumes there.
    std::vector<std::string> ends(count);
    std::vector<bool> eligible(count);
    for (std::size_t k = 0; k < count; ++k) {
        const std::vector<std::string> f = SplitFieldsList(runs[k], "~", false, false);
        ends[k] = f.empty() ? std::string() : f.back();
        eligible[k] = !EndsInHeadMark(runs[k]) && f.size() >= 2;
    }
    std::size_t cur = first;
    while (cur != kNone && next[cur] != kNone) {
        if (eligible[cur]) {
            std::size_t c = next[cur];
            while (c != kNone && ends[c] != ends[cur]) c = next[c];
            if (c != kNone && c != next[cur]) {
                const std::size_t resume = prev[cur] == kNone ? next[cur] : prev[cur];
                unlink(cur);
                insertAfter(cur, c);
                cur = resume;
                continue;
            }
        }
        cur = next[cur];
    }
    std::vector<std::string> ordered;
    ordered.reserve(count);
    for (std::size_t k = first; k != kNone; k = next[k]) ordered.push_back(std::move(runs[k]));
    runs = std::move(ordered);
    PlaceRunsBelowTheirBranches(runs);
}

void PlaceRunsBelowTheirBranches(std::vector<std::string>& runs) {
    const std::size_t count = runs.size();
    if (count < 2) return;
    // Run q feeds run r when one of q's pipes ends at r's first node.
    std::unordered_map<std::string, std::vector<std::size_t>> endingAt;
    std::vector<std::string> firstNode(count);
    for (std::size_t k = 0; k < count; ++k) {
        const SeriesRun run = ParseSeriesString(runs[k]);
        if (run.nodes.empty()) continue;
        firstNode[k] = run.nodes.front();
        for (std::size_t i = 1; i < run.nodes.size(); ++i) {
            auto& list = endingAt[run.nodes[i]];
            if (list.empty() || list.back() != k) list.push_back(k);
        }
    }
    std::vector<std::vector<std::size_t>> feeds(count);
    std::vector<std::size_t> waiting(count, 0);
    for (std::size_t r = 0; r < count; ++r) {
        if (firstNode[r].empty()) continue;
        const auto it = endingAt.find(firstNode[r]);
        if (it == endingAt.end()) continue;
        for (std::size_t q : it->second) {
            if (q == r) continue;
            feeds[q].push_back(r);
            ++waiting[r];
        }
    }
    // Of the runs whose feeders are all placed, the earliest goes next, so
    // an order that already has every run below its branches stays as it
    // is. A loop of runs feeding each other has no first: its earliest run
    // is taken.
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ready;
    for (std::size_t k = 0; k < count; ++k)
        if (waiting[k] == 0) ready.push(k);
    std::vector<bool> placed(count, false);
    std::vector<std::size_t> order;
    order.reserve(count);
    std::size_t scan = 0;
    while (order.size() < count) {
        if (ready.empty()) {
            while (placed[scan]) ++scan;
            ready.push(scan);
            waiting[scan] = 0;
        }
        const std::size_t k = ready.top();
        ready.pop();
        if (placed[k]) continue;
        placed[k] = true;
        order.push_back(k);
        for (std::size_t r : feeds[k])
            if (!placed[r] && waiting[r] > 0 && --waiting[r] == 0) ready.push(r);
    }
    std::vector<std::string> ordered;
    ordered.reserve(count);
    for (std::size_t k : order) ordered.push_back(std::move(runs[k]));
    runs = std::move(ordered);
}

std::vector<std::string> SplitLongSectionGuids(std::string_view text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t bar = text.find('|', from);
        if (bar == std::string_view::npos) break;  // the last (empty) field
        out.emplace_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    return out;
}

std::string SeriesTextProblem(const std::vector<SeriesItem>& items) {
    auto bad = [](const std::string& s) { return s.find_first_of("~[]|") != std::string::npos; };
    for (const SeriesItem& item : items) {
        if (!item.selected) continue;
        for (const std::string* id : {&item.upId, &item.downId})
            if (bad(*id))
                return "Node ID \"" + *id + "\" holds one of the characters ~ [ ] | and cannot be used in a pipe series.";
        if (bad(item.key))
            return "Pipe GUID \"" + item.key + "\" holds one of the characters ~ [ ] | and cannot be used in a pipe series.";
    }
    return {};
}

SeriesRun ParseSeriesString(std::string_view text) {
    SeriesRun run;
    const std::size_t close = text.find(']');
    std::string guidPart(text.substr(0, close == std::string_view::npos ? text.size() : close));
    std::string nodePart(close == std::string_view::npos ? std::string_view() : text.substr(close + 1));
    guidPart = Replace(Replace(Replace(guidPart, "[", ""), "]", ""), "|T", "");
    run.guids = SplitFieldsList(guidPart, "~", false, false);
    const std::vector<std::string> halves = SplitFieldsList(nodePart, "|", true, false);
    std::string nodes = nodePart;
    if (halves.size() >= 2) {
        nodes = halves[0];
        run.head = UCase(halves[1]) == "T";
    }
    run.nodes = SplitFieldsList(nodes, "~", false, false);
    return run;
}

}  // namespace fluvanta::reports
