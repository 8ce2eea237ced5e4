#include "reports/series/SeriesStrings.h"

#include <deque>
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

void OrderSeriesStrings(std::vector<std::string>& runs) {
    const std::size_t count = runs.size();
    std::size_t h = 0;
    for (const std::string& s : runs)
        if (EndsInHeadMark(s)) ++h;
    if (count > 1) {
        // Head runs to the front, the last first each time round.
        std::size_t i = count;  // 1-based
        while (i >= h + 1) {
            if (EndsInHeadMark(runs[i - 1])) {
                std::string s = std::move(runs[i - 1]);
                runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i - 1));
                runs.insert(runs.begin(), std::move(s));
                i = count;
            } else {
                --i;
            }
        }
    }
    // Non-head runs that end at one node made adjacent.
    auto endNode = [](const std::string& s, bool& enough) {
        const std::vector<std::string> f = SplitFieldsList(s, "~", false, false);
        enough = f.size() >= 2;
        return enough ? f.back() : std::string();
    };
    bool moved = true;
    while (moved) {
        moved = false;
        for (std::size_t i = 0; i + 1 < runs.size() && !moved; ++i) {
            bool enough = false;
            if (EndsInHeadMark(runs[i])) continue;
            const std::string end = endNode(runs[i], enough);
            if (!enough) continue;
            for (std::size_t c = i + 1; c < runs.size(); ++c) {
                bool other = false;
                if (endNode(runs[c], other) != end || !other) continue;
                if (c != i + 1) {
                    std::string s = runs[i];
                    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(c + 1), std::move(s));
                    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i));
                    moved = true;
                }
                break;
            }
        }
    }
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
