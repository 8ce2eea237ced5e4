#include <gtest/gtest.h>

#include "reports/manholes/ManholeBuilderEditor.h"

namespace fluvanta::reports {
namespace {

std::vector<double> Tops(const ManholeBuilderEditor& e) {
    std::vector<double> out;
    for (const auto& i : e.items) out.push_back(i.top);
    return out;
}
std::vector<int> TypesManholeBuilderEditor(const ManholeBuilderEditor& e) {
    std::vector<int> out;
    for (const auto& i : e.items) out.push_back(i.itemType);
    return out;
}

TEST(ManholeBuilderEditor, ShaftRingsStackWithTheirGaps) {
    ManholeBuilderEditor e;
    for (int i = 0; i < 3; ++i) e.AddItem(BuilderList::ShaftRings, 0.5);
    EXPECT_EQ(Tops(e), (std::vector<double>{0, 510, 1020}));
    EXPECT_EQ(e.items[0].height, 500);
    EXPECT_EQ(e.items[0].Width, kBuildBoxWidth / 2);
    EXPECT_EQ(ManholeBuilderEditor::BoxLabel(e.items[2]), "shaftring 500");
    EXPECT_EQ(e.StackBottom(4), 1530);
}

TEST(ManholeBuilderEditor, BricksAreAlways75AndListsHaveTheirSizes) {
    ManholeBuilderEditor e;
    e.AddItem(BuilderList::Bricks, 0.2);
    EXPECT_EQ(e.items[0].height, 75);
    e.AddItem(BuilderList::ChamberRings, 1.0);
    EXPECT_EQ(e.items[1].Width, kBuildBoxWidth);
    EXPECT_EQ(e.items[1].top, 85);
    EXPECT_EQ(ManholeBuilderEditor::BoxLabel(e.items[1]), "");
    EXPECT_EQ(BuilderListOf(BuilderList::ShaftRings).sizes.size(), 6u);
    EXPECT_STREQ(BuilderListOf(BuilderList::Landings).title, "Landings");
}

TEST(ManholeBuilderEditor, ResetStartsAtTheTopAgain) {
    ManholeBuilderEditor e;
    e.AddItem(BuilderList::Covers, 0.1);
    e.btnReset_Click();
    e.AddItem(BuilderList::Slabs, 0.25);
    EXPECT_EQ(Tops(e), (std::vector<double>{0}));
}

TEST(ManholeBuilderEditor, DropOnAnotherBoxRestacksWithoutOverlap) {
    ManholeBuilderEditor e;
    e.AddItem(BuilderList::Covers, 0.1);        // 1
    e.AddItem(BuilderList::Slabs, 0.2);         // 2
    e.AddItem(BuilderList::ShaftRings, 1.0);    // 3
    e.AddItem(BuilderList::ChamberRings, 0.5);  // 4
    e.RestackItems(4, 2, 50);  // upper half of the slab: the chamber ring before it
    EXPECT_EQ(TypesManholeBuilderEditor(e), (std::vector<int>{1, 6, 3, 4}));
    EXPECT_EQ(Tops(e), (std::vector<double>{0, 110, 620, 830}));
    e.RestackItems(1, 4, 900);  // lower half of the last: the cover to the bottom
    EXPECT_EQ(TypesManholeBuilderEditor(e), (std::vector<int>{6, 3, 4, 1}));
    EXPECT_EQ(Tops(e).back(), 510 + 210 + 1010);
    e.RestackItems(2, 2, 0);  // on itself: unchanged
    EXPECT_EQ(TypesManholeBuilderEditor(e), (std::vector<int>{6, 3, 4, 1}));
}

// A box released on the empty build box, or on itself, is shown at the
// release point less where it was taken; its item keeps its top, and a
// restack puts every box back at its item's place.
TEST(ManholeBuilderEditor, ABoxDroppedOnTheBuildBoxOrItselfMovesAloneUntilARestack) {
    ManholeBuilderEditor e;
    for (int i = 0; i < 3; ++i) e.AddItem(BuilderList::ShaftRings, 0.5);  // tops 0, 510, 1020
    struct Case { const char* what; std::size_t box; double dropY, grabY, boxTop; };
    const Case cases[] = {
        {"the first down the empty build box", 1, 3000, 150, 2850},
        {"the same on itself, 30 twips lower", 1, 2955, 75, 2880},
        {"the last lifted above its place", 3, 1000, 20, 980},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e.DropBox(c.box, c.dropY, c.grabY);
        EXPECT_EQ(e.boxTops[c.box - 1], c.boxTop);
    }
    EXPECT_EQ(Tops(e), (std::vector<double>{0, 510, 1020}));  // the items stay
    // Hit tests follow the boxes: the moved first box at 2880..3390, the
    // last drawn on top where boxes overlap, nothing right of a half-width box.
    EXPECT_EQ(e.BoxAt(100, 100), 0u);
    EXPECT_EQ(e.BoxAt(100, 3000), 1u);
    EXPECT_EQ(e.BoxAt(100, 1000), 3u);
    EXPECT_EQ(e.BoxAt(100, 1000, 3), 2u);
    EXPECT_EQ(e.BoxAt(kBuildBoxWidth / 2 + 10, 600), 0u);
    e.AddItem(BuilderList::Bricks, 0.075);  // a new box starts below the items, the moved boxes stay
    EXPECT_EQ(e.boxTops, (std::vector<double>{2880, 510, 980, 1530}));
    e.RestackItems(4, 1, 100);
    EXPECT_EQ(e.boxTops, Tops(e));
    EXPECT_EQ(e.boxTops, (std::vector<double>{0, 85, 595, 1105}));
}

}  // namespace
}  // namespace fluvanta::reports
