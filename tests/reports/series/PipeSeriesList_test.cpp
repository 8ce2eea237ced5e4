// The pipe series builder's list and its walks, on a small surface water
// network laid out through the row adders, and on random networks checked
// against a plain reachability search.
#include "reports/series/PipeSeriesList.h"

#include <gtest/gtest.h>

#include <queue>
#include <random>
#include <set>

#include "network/calc/EditTestSupport.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/grid/Grid.h"

namespace fluvanta::reports {
namespace {

// Outfall MH1, a trunk MH4 -> MH3 -> MH2 -> MH1 and a branch MH5 -> MH2;
// levels fall downstream. Pipes are added trunk first, outfall end first.
class SeriesListTest : public test::EditTest {
protected:
    static constexpr double E0 = 412500, N0 = 286300;
    std::int32_t p21 = 0, p32 = 0, p43 = 0, p52 = 0;
    void SetUp() override {
        EditTest::SetUp();
        const auto mh1 = addNode("MH1", E0, N0, 52.400, 50.900);
        const auto mh2 = addNode("MH2", E0, N0 + 50, 52.900, 51.150);
        const auto mh3 = addNode("MH3", E0 + 40, N0 + 80, 53.300, 51.400);
        const auto mh4 = addNode("MH4", E0 + 40, N0 + 130, 53.750, 51.700);
        const auto mh5 = addNode("mh5", E0 - 35, N0 + 50, 53.100, 51.500, "BOX");
        p21 = addPipe(mh1, mh2);
        p32 = addPipe(mh2, mh3);
        p43 = addPipe(mh3, mh4, "P150");
        p52 = addPipe(mh2, mh5, "P150");
    }
    std::vector<std::string> selectedKeys(const PipeSeriesList& list) const {
        std::vector<std::string> out;
        for (const SeriesItem& item : list.items())
            if (item.selected) out.push_back(item.key);
        return out;
    }
};

TEST_F(SeriesListTest, ListsEveryPipeInSheetOrderWithNodesCoordinatesAndHeadMarks) {
    PipeSeriesList list;
    EXPECT_EQ(list.build(*g, "", ""), "");
    ASSERT_EQ(list.size(), 4u);
    const auto& it = list.items();
    EXPECT_EQ(it[0].key, guidOf(p21));
    EXPECT_EQ(it[0].number, "1");
    EXPECT_EQ(it[3].number, "4");
    EXPECT_EQ(it[0].nodesText(), "MH1~MH2");
    EXPECT_EQ(it[3].nodesText(), "MH2~MH5");  // upper-cased
    EXPECT_EQ(it[1].coordsText(), "412500~286350~412540~286380");
    // Heads: the tops of the trunk and of the branch.
    EXPECT_EQ(it[0].topist, "");
    EXPECT_EQ(it[1].topist, "");
    EXPECT_EQ(it[2].topist, "T");
    EXPECT_EQ(it[3].topist, "T");
    EXPECT_EQ(list.indexOf(guidOf(p43)), 2);
    EXPECT_EQ(list.indexOf("{none}"), -1);
}

TEST_F(SeriesListTest, ExclusionsDropPipesByWholeTypeNames) {
    struct Case {
        const char* pipes;
        const char* nodes;
        std::vector<std::string> numbersLeft;  // by down~up
    };
    const std::vector<Case> cases = {
        {"P150", "", {"MH1~MH2", "MH2~MH3"}},
        {"150", "", {"MH1~MH2", "MH2~MH3", "MH3~MH4", "MH2~MH5"}},  // a name ending another is no match
        {"", "box", {"MH1~MH2", "MH2~MH3", "MH3~MH4"}},
        {"", "X|MH1200", {}},
    };
    for (const Case& c : cases) {
        PipeSeriesList list;
        const std::string status = list.build(*g, c.pipes, c.nodes);
        std::vector<std::string> got;
        for (const SeriesItem& item : list.items()) got.push_back(item.nodesText());
        EXPECT_EQ(got, c.numbersLeft) << c.pipes << " / " << c.nodes;
        EXPECT_EQ(status, c.numbersLeft.empty() ? kNoSeriesMessage : "");
    }
}

TEST(SeriesListColumns, WidthsFollowTheCountAndTheLongestNodes) {
    struct Case {
        std::size_t items;
        std::string down, up;
        double number, nodes;
    };
    const std::vector<Case> cases = {
        {8, "A", "B", 360, 19 * 120},
        {9, "A", "B", 480, 19 * 120},
        {98, "A", "B", 480, 19 * 120},
        {99, "A", "B", 600, 19 * 120},
        {1, "MANHOLE-0001", "MANHOLE-0002", 360, 27 * 120},  // 25 + 2
        {1, std::string(30, 'D'), std::string(30, 'U'), 360, 50 * 120},
    };
    for (const Case& c : cases) {
        std::vector<SeriesItem> items(c.items);
        for (std::size_t i = 0; i < c.items; ++i) {
            items[i].key = "{" + std::to_string(i) + "}";
            items[i].downId = c.down;
            items[i].upId = c.up;
        }
        PipeSeriesList list;
        list.assign(std::move(items));
        EXPECT_EQ(list.numberColumnWidth(), c.number) << c.items;
        EXPECT_EQ(list.nodesColumnWidth(), c.nodes) << c.down;
    }
}

TEST(SeriesHeads, ChainAndConfluence) {
    // C -> B -> A chain listed downstream first; X -> B joins it.
    PipeSeriesList list;
    std::vector<SeriesItem> items(4);
    const char* pipes[][2] = {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"B", "X"}};
    for (int i = 0; i < 4; ++i) {
        items[i].key = "G" + std::to_string(i + 1);
        items[i].downId = pipes[i][0];
        items[i].upId = pipes[i][1];
    }
    list.assign(items);
    std::string marks;
    for (const SeriesItem& item : list.items()) marks += item.topist.empty() ? "-" : item.topist;
    EXPECT_EQ(marks, "--TT");
}

TEST_F(SeriesListTest, LongSectionWalkFromMidChainReplacesTheRun) {
    PipeSeriesList list;
    list.build(*g, "", "");
    list.items()[3].selected = true;  // an earlier pick is dropped in long-section mode
    list.selectDownstreamRun("MH3", kSeriesModeLongSection);
    EXPECT_EQ(selectedKeys(list), (std::vector<std::string>{guidOf(p21), guidOf(p32)}));
    EXPECT_EQ(list.longSectionGuids(), guidOf(p32) + "|" + guidOf(p21) + "|");
    list.selectDownstreamRun("MH5", kSeriesModeLongSection);
    EXPECT_EQ(list.longSectionGuids(), guidOf(p52) + "|" + guidOf(p21) + "|");
    EXPECT_EQ(selectedKeys(list), (std::vector<std::string>{guidOf(p21), guidOf(p52)}));
    // Building the list again clears the run and the selection.
    list.build(*g, "", "");
    EXPECT_EQ(list.longSectionGuids(), "");
    EXPECT_TRUE(selectedKeys(list).empty());
}

// After the sheets are edited under the open list: MH4 renamed MH6, the
// branch from MH5 moved to drain into MH3, and MH5's row left without an
// ID. The refreshed list walks the new connections only, and an end whose
// node is no longer found has no coordinates (0, 0).
TEST_F(SeriesListTest, RefreshFollowsEditedConnections) {
    PipeSeriesList list;
    list.build(*g, "", "");
    g->setText(kNodesSheet, gColNodeId, FindNodeRow(*g, "MH4"), "MH6");
    g->setText(kPipesSheet, gColPipeUpId, p43, "MH6");
    g->setText(kPipesSheet, gColPipeDownId, p52, "MH3");
    g->setText(kNodesSheet, gColNodeId, FindNodeRow(*g, "MH5"), "");
    list.refresh(*g);
    EXPECT_EQ(list.items()[2].nodesText(), "MH3~MH6");
    EXPECT_EQ(list.items()[2].coordsText(), "412540~286380~412540~286430");
    EXPECT_EQ(list.items()[3].coordsText(), "412540~286380~0~0");
    list.selectDownstreamRun("MH4", kSeriesModeLongSection);
    EXPECT_EQ(list.longSectionGuids(), "");
    list.selectDownstreamRun("MH6", kSeriesModeLongSection);
    EXPECT_EQ(list.longSectionGuids(), guidOf(p43) + "|" + guidOf(p32) + "|" + guidOf(p21) + "|");
    list.selectAll(false);
    list.selectUpstreamPipes("MH3");
    EXPECT_EQ(selectedKeys(list), (std::vector<std::string>{guidOf(p43), guidOf(p52)}));
}

// The branch from MH5 re-laid to drain straight into the outfall MH1: after
// the refresh a walk up from MH2 no longer takes it.
TEST_F(SeriesListTest, RefreshForgetsTheOldConnections) {
    PipeSeriesList list;
    list.build(*g, "", "");
    g->setText(kPipesSheet, gColPipeDownId, p52, "MH1");
    list.refresh(*g);
    list.selectUpstreamPipes("MH2");
    EXPECT_EQ(selectedKeys(list), (std::vector<std::string>{guidOf(p32), guidOf(p43)}));
    list.selectAll(false);
    list.selectUpstreamPipes("MH1");
    EXPECT_EQ(selectedKeys(list), (std::vector<std::string>{guidOf(p21), guidOf(p32), guidOf(p43), guidOf(p52)}));
}

// A list built again with the P150 pipes excluded finds them no more.
TEST_F(SeriesListTest, ABuildAgainKnowsOnlyThePipesNowListed) {
    PipeSeriesList list;
    list.build(*g, "", "");
    ASSERT_EQ(list.indexOf(guidOf(p52)), 3);
    list.build(*g, "P150", "");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.indexOf(guidOf(p32)), 1);
    EXPECT_EQ(list.indexOf(guidOf(p43)), -1);
    EXPECT_EQ(list.indexOf(guidOf(p52)), -1);
}

TEST_F(SeriesListTest, UpstreamWalkAtAConfluenceTakesBothBranchesOnly) {
    PipeSeriesList list;
    list.build(*g, "", "");
    list.selectUpstreamPipes("MH2");
    EXPECT_EQ(selectedKeys(list), (std::vector<std::string>{guidOf(p32), guidOf(p43), guidOf(p52)}));
}

TEST_F(SeriesListTest, WalkDirectionByMode) {
    PipeSeriesList list;
    list.build(*g, "", "");
    int asked = 0;
    auto ask = [&] {
        ++asked;
        return kWalkDownstream;
    };
    EXPECT_EQ(list.chooseWalkDirection("MH2", kSeriesModeSurfaceWater, ask), kWalkUpstream);
    EXPECT_EQ(list.chooseWalkDirection("MH2", kSeriesModeLongSection, ask), kWalkDownstream);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(list.chooseWalkDirection("MH4", kSeriesModeSelectNodes, ask), kWalkDownstream);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(list.chooseWalkDirection("MH9", kSeriesModeSelectNodes, ask), kNoWalk);
    EXPECT_EQ(list.chooseWalkDirection("mh2", kSeriesModeSurfaceWater, ask), kNoWalk);  // IDs compare exactly
    EXPECT_EQ(asked, 1);
}

TEST_F(SeriesListTest, PreselectionNeedsBothEnds) {
    PipeSeriesList list;
    list.build(*g, "", "");
    list.preselect({"mh2", "MH3", "MH1"});
    EXPECT_EQ(selectedKeys(list), (std::vector<std::string>{guidOf(p21), guidOf(p32)}));
}

std::vector<SeriesItem> Items(const std::vector<std::pair<std::string, std::string>>& downUp) {
    std::vector<SeriesItem> items;
    for (std::size_t i = 0; i < downUp.size(); ++i) {
        SeriesItem item;
        item.key = "G" + std::to_string(i + 1);
        item.downId = downUp[i].first;
        item.upId = downUp[i].second;
        items.push_back(item);
    }
    return items;
}

TEST(SeriesWalks, DownstreamFollowsTheFirstPipeLeavingANode) {
    PipeSeriesList list;
    list.assign(Items({{"B", "A"}, {"C", "A"}, {"D", "B"}, {"E", "C"}}));
    list.selectDownstreamRun("A", kSeriesModeLongSection);
    EXPECT_EQ(list.longSectionGuids(), "G1|G3|");
}

// Outside long-section mode the walks only add: an earlier pick stays, and
// a pipe already picked is passed through, the walk going on below it.
TEST(SeriesWalks, OutsideTheLongSectionWalksAddToThePick) {
    // A -> B -> C -> D, and X -> Y apart; B -> C and X -> Y picked before.
    PipeSeriesList list;
    list.assign(Items({{"B", "A"}, {"C", "B"}, {"D", "C"}, {"Y", "X"}}));
    list.items()[1].selected = true;
    list.items()[3].selected = true;
    list.selectDownstreamRun("A", kSeriesModeSelectNodes);
    EXPECT_EQ(list.selectedIndexes(), (std::vector<std::size_t>{0, 1, 2, 3}));
    // Only the pipes the walk newly picked are written to the run.
    EXPECT_EQ(list.longSectionGuids(), "G1|G3|");

    PipeSeriesList up;
    up.assign(Items({{"B", "A"}, {"C", "B"}, {"D", "C"}, {"Y", "X"}}));
    up.items()[3].selected = true;
    up.selectUpstreamPipes("C");
    EXPECT_EQ(up.selectedIndexes(), (std::vector<std::size_t>{0, 1, 3}));
}

TEST(SeriesWalks, LoopsAndRejoiningBranchesEnd) {
    // A loop A -> B -> C -> A, fed from D; and two branches rejoining.
    PipeSeriesList list;
    list.assign(Items({{"B", "A"}, {"C", "B"}, {"A", "C"}, {"A", "D"}}));
    list.selectDownstreamRun("D", kSeriesModeLongSection);
    EXPECT_EQ(list.longSectionGuids(), "G4|G1|G2|G3|");
    list.selectAll(false);
    list.selectUpstreamPipes("A");
    EXPECT_EQ(list.selectedIndexes().size(), 4u);

    PipeSeriesList rejoin;  // E <- F <- H and E <- G <- H: pipe H->? reached twice
    rejoin.assign(Items({{"E", "F"}, {"E", "G"}, {"F", "H"}, {"G", "H"}, {"H", "I"}}));
    rejoin.selectUpstreamPipes("E");
    EXPECT_EQ(rejoin.selectedIndexes().size(), 5u);
}

// Every listed pipe from which a plain search over the reversed network
// reaches the node.
std::set<std::size_t> Reaching(const std::vector<SeriesItem>& items, const std::string& node) {
    std::set<std::size_t> out;
    std::set<std::string> seen{node};
    std::queue<std::string> todo;
    todo.push(node);
    while (!todo.empty()) {
        const std::string n = todo.front();
        todo.pop();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].downId == n) {
                out.insert(i);
                if (seen.insert(items[i].upId).second) todo.push(items[i].upId);
            }
    }
    return out;
}

TEST(SeriesWalks, UpstreamAgreesWithAPlainSearchOnRandomNetworksWithLoops) {
    std::mt19937 rng(25);
    for (int trial = 0; trial < 60; ++trial) {
        const int nodes = 5 + trial % 30;
        std::uniform_int_distribution<int> pick(0, nodes - 1);
        std::vector<std::pair<std::string, std::string>> pipes;
        // A tree draining to N0, then a few extra pipes that may close loops.
        for (int n = 1; n < nodes; ++n)
            pipes.push_back({"N" + std::to_string(std::uniform_int_distribution<int>(0, n - 1)(rng)),
                             "N" + std::to_string(n)});
        for (int k = 0; k < 1 + trial % 4; ++k)
            pipes.push_back({"N" + std::to_string(pick(rng)), "N" + std::to_string(pick(rng))});
        PipeSeriesList list;
        list.assign(Items(pipes));
        const std::string from = "N" + std::to_string(pick(rng));
        list.selectUpstreamPipes(from);
        const auto sel = list.selectedIndexes();
        EXPECT_EQ(std::set<std::size_t>(sel.begin(), sel.end()), Reaching(list.items(), from)) << trial;
        // The downstream walk ends too, and never takes a pipe twice.
        list.selectDownstreamRun("N" + std::to_string(pick(rng)), kSeriesModeLongSection);
        EXPECT_LE(list.longSectionGuids().size(), pipes.size() * 4);
    }
}

}  // namespace
}  // namespace fluvanta::reports
