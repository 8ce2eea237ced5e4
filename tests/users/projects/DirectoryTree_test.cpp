#include "users/projects/DirectoryTree.h"

#include <functional>
#include <gtest/gtest.h>

#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;

namespace {

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// A template's folders as the Edit Template dialog shows them:
//   1 Briefs
//   2 Surveys
//   3   Original Ground
//   4   Top of Rock
//   5     Cores
//   6 Drawings
struct Tree : testing::Test {
    DirectoryTree t;
    int briefs = 0, surveys = 0, ground = 0, rock = 0, cores = 0, drawings = 0;
    void SetUp() override {
        briefs = t.add(0, "\\Briefs", "Briefs", "norm");
        surveys = t.add(0, "\\Surveys", "Surveys", "norm");
        ground = t.add(surveys, "\\Surveys\\Original Ground", "Original Ground", "norm");
        rock = t.add(surveys, "\\Surveys\\Top of Rock", "Top of Rock", "norm");
        cores = t.add(rock, "\\Surveys\\Top of Rock\\Cores", "Cores", "red");
        drawings = t.add(0, "\\Drawings", "Drawings", "norm");
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (int i = 1; i <= t.count(); ++i) out.push_back(t.fullPath(i));
        return out;
    }
};

}  // namespace

TEST_F(Tree, NodesAreFoundByIndexAndKeyAndRefuseWhatIsNotThere) {
    EXPECT_EQ((std::vector<int>{briefs, surveys, ground, rock, cores, drawings}), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(t.fullPath(cores), "Surveys\\Top of Rock\\Cores");
    EXPECT_EQ(t.findKey("\\SURVEYS\\top of rock"), rock);
    EXPECT_EQ(t.findKey("\\Nothing"), 0);
    EXPECT_EQ(t.children(0), (std::vector<int>{briefs, surveys, drawings}));
    EXPECT_EQ(t.children(surveys), (std::vector<int>{ground, rock}));
    EXPECT_EQ(FindTreeNodeByText(t, " briefs "), briefs);
    EXPECT_EQ(FindTreeNodeByText(t, "DRAWINGS"), drawings);
    EXPECT_EQ(FindTreeNodeByText(t, "Surveys\\Top of Rock"), 0);  // texts, not paths
    EXPECT_EQ(FindNodeByPath(t, "drawings"), drawings);
    EXPECT_TRUE(t.isRoot(drawings));
    EXPECT_FALSE(t.isRoot(cores));

    struct Bad {
        const char* what;
        std::function<void()> call;
        int error;
    } bad[] = {
        {"node 0", [&] { t.node(0); }, kErrTreeIndex},
        {"a node past the last", [&] { t.node(7); }, kErrTreeIndex},
        {"the text of a node past the last", [&] { t.setText(7, "x"); }, kErrTreeIndex},
        {"the image of node 0", [&] { t.setImage(0, "x"); }, kErrTreeIndex},
        {"a parent past the last", [&] { t.add(7, "\\x", "x", "norm"); }, kErrTreeIndex},
        {"a parent below 0", [&] { t.add(-1, "\\x", "x", "norm"); }, kErrTreeIndex},
        {"a key taken, in another case", [&] { t.add(0, "\\BRIEFS", "BRIEFS", "norm"); }, kErrTreeKeyTaken},
        {"removing node 0", [&] { t.remove(0); }, kErrTreeIndex},
    };
    for (const Bad& b : bad) EXPECT_EQ(errorOf(b.call), b.error) << b.what;
    EXPECT_EQ(t.count(), 6);  // a refused add adds nothing

    // A renamed level renames the paths below it; an image changes one node.
    t.setText(rock, "Rockhead");
    t.setImage(rock, "black");
    EXPECT_EQ(t.fullPath(cores), "Surveys\\Rockhead\\Cores");
    EXPECT_EQ(t.node(rock).image, "black");
    EXPECT_EQ(t.node(cores).image, "red");
    EXPECT_EQ(t.node(drawings).image, "norm");
    EXPECT_EQ(t.node(rock).key, "\\Surveys\\Top of Rock");
}

TEST_F(Tree, RemovingANodeTakesItsSubNodesAndKeepsTheRestInOrder) {
    struct Case {
        const char* what;
        std::vector<int> removed;  // in turn
        int selectedBefore;
        std::vector<std::string> left;
        int selectedAfter;
    } cases[] = {
        {"a level with two below it", {2}, 6, {"Briefs", "Drawings"}, 2},
        {"a level with one below it", {4}, 5, {"Briefs", "Surveys", "Surveys\\Original Ground", "Drawings"}, 0},
        {"a level whose sub-level is the last node", {6, 4}, 1, {"Briefs", "Surveys", "Surveys\\Original Ground"}, 1},
        {"a last level", {3}, 1,
         {"Briefs", "Surveys", "Surveys\\Top of Rock", "Surveys\\Top of Rock\\Cores", "Drawings"}, 1},
        {"the first root", {1}, 0,
         {"Surveys", "Surveys\\Original Ground", "Surveys\\Top of Rock", "Surveys\\Top of Rock\\Cores", "Drawings"}, 0},
    };
    for (const Case& c : cases) {
        t = DirectoryTree();
        SetUp();
        t.select(c.selectedBefore);
        for (int r : c.removed) t.remove(r);
        EXPECT_EQ(paths(), c.left) << c.what;
        EXPECT_EQ(t.selected(), c.selectedAfter) << c.what;
    }
    t.select(-1);
    EXPECT_EQ(t.selected(), 0);
    t.select(t.count() + 1);
    EXPECT_EQ(t.selected(), 0);
    t.select(t.count());
    EXPECT_EQ(t.selected(), t.count());
    t.clear();
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.selected(), 0);
}
