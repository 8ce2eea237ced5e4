// Series strings cut from the picked pipes, their order, the long-section
// run, and the refusal of IDs the format cannot hold.
#include "reports/series/SeriesStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "reports/series/PipeSeriesList.h"

namespace fluvanta::reports {
namespace {

struct P {
    std::string up, down;
    bool selected = true;
};

// Items keyed G1, G2, ... with head marks over all of them.
std::vector<SeriesItem> Listed(const std::vector<P>& pipes) {
    std::vector<SeriesItem> items;
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        SeriesItem item;
        item.key = "G" + std::to_string(i + 1);
        item.upId = pipes[i].up;
        item.downId = pipes[i].down;
        items.push_back(item);
    }
    PipeSeriesList list;
    list.assign(items);
    std::vector<SeriesItem> out = list.items();
    for (std::size_t i = 0; i < pipes.size(); ++i) out[i].selected = pipes[i].selected;
    return out;
}

TEST(SeriesStrings, RunsAsTheyAreCut) {
    struct Case {
        const char* name;
        std::vector<P> pipes;
        std::vector<std::string> runs;
    };
    const std::vector<Case> cases = {
        {"chain from a head", {{"A", "B"}, {"B", "C"}}, {"[G1~G2|T]A~B~C|T"}},
        {"two heads into a node, a pipe below",
         {{"A", "C"}, {"B", "C"}, {"C", "D"}, {"D", "E"}},
         {"[G1|T]A~C|T", "[G2|T]B~C|T", "[G3~G4]C~D~E"}},
        {"fed by a listed pipe not picked", {{"W", "X", false}, {"X", "Y"}}, {"[G2]X~Y"}},
        {"one head pipe", {{"A", "B"}}, {"[G1|T]A~B|T"}},
        {"nothing picked", {{"A", "B", false}}, {}},
        // The first free pipe above a confluence pipe is a head: it joins
        // the run below it; the other arrival ends at the node.
        {"head above a confluence pipe",
         {{"H", "A"}, {"A", "C"}, {"B", "C"}, {"K", "B"}},
         {"[G1~G2|T]H~A~C|T", "[G4~G3|T]K~B~C|T"}},
        // Two pipes leave one node: the first continues, the other starts.
        {"split", {{"A", "B"}, {"B", "C"}, {"B", "D"}}, {"[G1~G2|T]A~B~C|T", "[G3]B~D"}},
        // Two joins in a row: the run below the second join stops at the
        // first, whose two arrivals are runs of their own.
        {"two joins in a row",
         {{"C", "E"}, {"A", "C"}, {"B", "C"}, {"D", "E"}},
         {"[G1]C~E", "[G2|T]A~C|T", "[G3|T]B~C|T", "[G4|T]D~E|T"}},
        // A loop with no head: cut once round, every pipe once.
        {"loop", {{"A", "B"}, {"B", "C"}, {"C", "A"}}, {"[G1~G2~G3]A~B~C~A"}},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildSeriesStrings(Listed(c.pipes)), c.runs) << c.name;
}

TEST(SeriesStrings, ListOrderChangesWhichBranchJoinsTheRunBelow) {
    // Head H above A; A and B meet at C; listed in two orders.
    const auto first = BuildSeriesStrings(Listed({{"H", "A"}, {"A", "C"}, {"B", "C"}}));
    EXPECT_EQ(first, (std::vector<std::string>{"[G1~G2|T]H~A~C|T", "[G3|T]B~C|T"}));
    const auto swapped = BuildSeriesStrings(Listed({{"B", "C"}, {"A", "C"}, {"H", "A"}}));
    EXPECT_EQ(swapped, (std::vector<std::string>{"[G1|T]B~C|T", "[G3~G2|T]H~A~C|T"}));
}

TEST(SeriesStrings, OrderingPutsHeadsFirstAndSharedEndsTogether) {
    std::vector<std::string> runs = {"[H1|T]A~B|T", "[g2]P~Q", "[H3|T]C~D|T", "[g4]R~S", "[H5|T]E~F|T"};
    OrderSeriesStrings(runs);
    EXPECT_EQ(runs, (std::vector<std::string>{"[H3|T]C~D|T", "[H5|T]E~F|T", "[H1|T]A~B|T", "[g2]P~Q", "[g4]R~S"}));

    std::vector<std::string> ends = {"[g1]A~X", "[g2]B~Y", "[g3]C~X"};
    OrderSeriesStrings(ends);
    EXPECT_EQ(ends, (std::vector<std::string>{"[g2]B~Y", "[g3]C~X", "[g1]A~X"}));

    std::vector<std::string> none;
    OrderSeriesStrings(none);
    EXPECT_TRUE(none.empty());
}

TEST(SeriesStrings, EveryRunComesBelowTheRunsThatDrainIntoIt) {
    struct Network {
        const char* name;
        std::vector<P> pipes;  // listed from the outfall upward
        std::string outfall;
    };
    const std::vector<Network> networks = {
        {"three joins in a row",
         {{"G9", "Z9"}, {"E9", "G9"}, {"H9", "G9"}, {"C9", "E9"}, {"D9", "E9"}, {"A9", "C9"}, {"B9", "C9"}},
         "Z9"},
        {"a branch joining a chain part way", {{"C", "D"}, {"B", "C"}, {"A", "B"}, {"F", "C"}, {"E", "F"}}, "D"},
        {"two joins in a row", {{"E", "F"}, {"C", "E"}, {"D", "E"}, {"A", "C"}, {"B", "C"}}, "F"},
    };
    for (const Network& net : networks) {
        std::vector<std::size_t> perm(net.pipes.size());
        for (std::size_t i = 0; i < perm.size(); ++i) perm[i] = i;
        int orders = 0;
        do {
            std::vector<P> listed;
            for (std::size_t i : perm) listed.push_back(net.pipes[i]);
            std::vector<std::string> runs = BuildSeriesStrings(Listed(listed));
            OrderSeriesStrings(runs);
            std::vector<SeriesRun> parsed;
            std::size_t pipes = 0, heads = 0;
            for (const std::string& r : runs) {
                parsed.push_back(ParseSeriesString(r));
                pipes += parsed.back().guids.size();
            }
            ASSERT_EQ(pipes, net.pipes.size()) << net.name;
            for (std::size_t i = 0; i < parsed.size(); ++i) {
                if (parsed[i].head) {
                    EXPECT_EQ(i, heads++) << net.name << ": head runs first";
                }
                // Every run with a pipe ending where run i starts lies above it.
                for (std::size_t q = 0; q < parsed.size(); ++q) {
                    if (q == i) continue;
                    const auto& nodes = parsed[q].nodes;
                    if (std::find(nodes.begin() + 1, nodes.end(), parsed[i].nodes.front()) != nodes.end()) {
                        EXPECT_LT(q, i) << net.name << ": " << runs[q] << " drains into " << runs[i];
                    }
                }
            }
            EXPECT_EQ(parsed.back().nodes.back(), net.outfall) << net.name;
            ++orders;
        } while (std::next_permutation(perm.begin(), perm.end()) && !HasFailure());
        EXPECT_GT(orders, 100) << net.name;
    }
}

// A run fed by a later one moves below it, the first run of the list too;
// runs feeding each other in a loop keep their order, the earliest first.
TEST(SeriesStrings, RunsBelowTheirBranchesFromTheFirst) {
    std::vector<std::string> runs = {"[g2]MH2~MH1", "[g1]MH3~MH2"};
    PlaceRunsBelowTheirBranches(runs);
    EXPECT_EQ(runs, (std::vector<std::string>{"[g1]MH3~MH2", "[g2]MH2~MH1"}));
    std::vector<std::string> loop = {"[g1]MH1~MH2", "[g2]MH2~MH1"};
    PlaceRunsBelowTheirBranches(loop);
    EXPECT_EQ(loop, (std::vector<std::string>{"[g1]MH1~MH2", "[g2]MH2~MH1"}));
    // A run leaving a node part way down another (a second outlet of MH3,
    // where the other run's second pipe ends) comes after that run.
    std::vector<std::string> partWay = {"[r1]MH3~MH9", "[a1~a2~a3]MH1~MH2~MH3~MH4"};
    PlaceRunsBelowTheirBranches(partWay);
    EXPECT_EQ(partWay, (std::vector<std::string>{"[a1~a2~a3]MH1~MH2~MH3~MH4", "[r1]MH3~MH9"}));
    // Two loops apart from each other: each keeps its order, the first loop first.
    const std::vector<std::string> twoLoops = {"[g1]MH1~MH2", "[g2]MH2~MH1", "[g3]MH5~MH6", "[g4]MH6~MH5"};
    std::vector<std::string> loops = twoLoops;
    PlaceRunsBelowTheirBranches(loops);
    EXPECT_EQ(loops, twoLoops);
}

// The ordering done the plain way, step by step, to check the quick one.
bool HeadMark(const std::string& s) { return s.size() >= 2 && s.substr(s.size() - 2) == "|T"; }
std::string LastField(const std::string& s, bool& enough) {
    const std::size_t n = std::count(s.begin(), s.end(), '~');
    enough = n >= 1;
    return s.substr(s.rfind('~') == std::string::npos ? 0 : s.rfind('~') + 1);
}
void PlainOrder(std::vector<std::string>& runs) {
    const std::size_t count = runs.size();
    std::size_t h = 0;
    for (const auto& s : runs) h += HeadMark(s);
    if (count > 1) {
        std::size_t i = count;
        while (i >= h + 1) {
            if (HeadMark(runs[i - 1])) {
                std::string s = runs[i - 1];
                runs.insert(runs.begin(), s);
                runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i));
                i = count;
            } else {
                --i;
            }
        }
    }
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t i = 1; i <= runs.size() - 1 && !moved; ++i) {
            bool enough = false;
            if (HeadMark(runs[i - 1])) continue;
            const std::string end = LastField(runs[i - 1], enough);
            if (!enough) continue;
            for (std::size_t c = i + 1; c <= runs.size(); ++c) {
                bool other = false;
                if (LastField(runs[c - 1], other) != end) continue;
                if (c != i + 1) {
                    std::string s = runs[i - 1];
                    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(c), s);
                    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i - 1));
                    moved = true;
                }
                break;
            }
        }
    }
}

TEST(SeriesStrings, QuickOrderingMatchesThePlainProcedure) {
    std::mt19937 rng(21);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 1 + trial % 25;
        std::uniform_int_distribution<int> node(0, 2 + trial % 6), coin(0, 3);
        std::vector<std::string> runs;
        for (int k = 0; k < n; ++k) {
            const bool head = coin(rng) == 0;
            const std::string end = "N" + std::to_string(node(rng));
            runs.push_back("[G" + std::to_string(k) + (head ? "|T" : "") + "]U" + std::to_string(k) + "~" + end +
                           (head ? "|T" : ""));
        }
        std::vector<std::string> quick = runs, plain = runs;
        OrderSeriesStrings(quick);
        PlainOrder(plain);
        ASSERT_EQ(quick, plain) << trial;
    }
}

TEST(SeriesStrings, LongSectionRunSplitsAtBars) {
    EXPECT_EQ(SplitLongSectionGuids("{A}|{B}|{C}|"), (std::vector<std::string>{"{A}", "{B}", "{C}"}));
    EXPECT_TRUE(SplitLongSectionGuids("").empty());
}

TEST(SeriesStrings, ReadBackAsTheDesignSheetReadsThem) {
    const SeriesRun head = ParseSeriesString("[G1~G2|T]A~B~C|T");
    EXPECT_EQ(head.guids, (std::vector<std::string>{"G1", "G2"}));
    EXPECT_EQ(head.nodes, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(head.head);
    const SeriesRun plain = ParseSeriesString("[G3]C~D");
    EXPECT_EQ(plain.guids, (std::vector<std::string>{"G3"}));
    EXPECT_EQ(plain.nodes, (std::vector<std::string>{"C", "D"}));
    EXPECT_FALSE(plain.head);
    // The GUIDs are all that stands before the first "]", brackets or not.
    const SeriesRun bare = ParseSeriesString("G4~G5]E~F~G");
    EXPECT_EQ(bare.guids, (std::vector<std::string>{"G4", "G5"}));
    EXPECT_EQ(bare.nodes, (std::vector<std::string>{"E", "F", "G"}));
}

TEST(SeriesStrings, IdsTheFormatCannotHoldAreRefused) {
    for (const char* id : {"MH~1", "MH[1", "MH]1", "MH|1"}) {
        auto items = Listed({{id, "B"}});
        EXPECT_NE(SeriesTextProblem(items), "") << id;
        items[0].selected = false;  // only picked pipes count
        EXPECT_EQ(SeriesTextProblem(items), "") << id;
    }
    auto guid = Listed({{"A", "B"}});
    guid[0].key = "{7C1|9}";
    EXPECT_NE(SeriesTextProblem(guid), "");
    EXPECT_EQ(SeriesTextProblem(Listed({{"MH-1", "MH 2"}})), "");
}

}  // namespace
}  // namespace fluvanta::reports
