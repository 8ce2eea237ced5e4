#include <gtest/gtest.h>

#include "platform/canvas/Colour.h"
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

// A click on a size in each of the seven lists: the box as the list makes
// it, to scale (1 mm per twip), half the build box wide for covers, bricks,
// slabs and shaft rings, the whole width for the rest, in the list's colour.
TEST(ManholeBuilderEditor, EachListMakesItsOwnBox) {
    struct Case {
        BuilderList list;
        double size;
        double height, width;
        Colour colour;
    } cases[] = {
        {BuilderList::Covers, 0.15, 150, kBuildBoxWidth / 2, RGB(192, 192, 192)},
        {BuilderList::Bricks, 0.075, 75, kBuildBoxWidth / 2, RGB(255, 192, 192)},
        {BuilderList::Slabs, 0.25, 250, kBuildBoxWidth / 2, RGB(224, 224, 224)},
        {BuilderList::ShaftRings, 0.75, 750, kBuildBoxWidth / 2, RGB(255, 255, 255)},
        {BuilderList::Reducers, 0.2, 200, kBuildBoxWidth, RGB(224, 224, 224)},
        {BuilderList::ChamberRings, 1.5, 1500, kBuildBoxWidth, RGB(255, 255, 255)},
        {BuilderList::Landings, 0.1, 100, kBuildBoxWidth, RGB(224, 224, 224)},
    };
    ManholeBuilderEditor e;
    double top = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(BuilderListOf(c.list).title);
        e.AddItem(c.list, c.size);
        const BuildBoxItem& it = e.items.back();
        EXPECT_EQ(it.itemType, static_cast<int>(c.list));
        EXPECT_EQ(it.height, c.height);
        EXPECT_EQ(it.Width, c.width);
        EXPECT_EQ(static_cast<Colour>(it.Colour), c.colour);
        EXPECT_EQ(it.left, 0);
        EXPECT_EQ(it.heightTolerance, 10);
        EXPECT_EQ(it.top, top);
        top += c.height + 10;
    }
}

// Which box a point is on: inside its width (its right edge belongs to no
// box) and its height with the gap below it; the last drawn on top.
TEST(ManholeBuilderEditor, ThePointOnABox) {
    ManholeBuilderEditor e;
    e.AddItem(BuilderList::Covers, 0.1);        // 1: 0..110, 1477.5 wide
    e.AddItem(BuilderList::ChamberRings, 0.5);  // 2: 110..620, 2955 wide
    struct Case {
        double x, y;
        std::size_t box;
    } cases[] = {
        {0, 0, 1},      {1477.4, 109.9, 1}, {1477.5, 50, 0}, {1000, 110, 2},
        {2954.9, 619.9, 2}, {2955, 300, 0}, {100, 620, 0}, {-1, 50, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(e.BoxAt(c.x, c.y), c.box) << c.x << ", " << c.y;
    // Moved over the cover, the ring is found there first; skipped, the cover.
    e.DropBox(2, 40, 0);
    EXPECT_EQ(e.BoxAt(100, 60), 2u);
    EXPECT_EQ(e.BoxAt(100, 60, 2), 1u);
}

// The first box dropped on the lower half of the second: the two change
// places; on the upper half, or on its own lower half, nothing moves.
TEST(ManholeBuilderEditor, ABoxDroppedOnTheLowerHalfOfTheNextGoesBelowIt) {
    struct Case {
        std::size_t dragged, target;
        double y;
        std::vector<int> types;
    } cases[] = {
        {1, 2, 150, {3, 1, 4}},  // below the slab's middle (100)
        {1, 2, 100, {1, 3, 4}},  // at its middle: before it, where it was
        {1, 1, 90, {1, 3, 4}},   // on itself
        {3, 2, 150, {1, 3, 4}},  // the ring after the slab: where it was
        {3, 1, 20, {4, 1, 3}},   // the ring before the cover
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dragged << " on " << c.target << " at " << c.y);
        ManholeBuilderEditor e;
        e.AddItem(BuilderList::Covers, 0.1);      // 100 high
        e.AddItem(BuilderList::Slabs, 0.2);       // 200 high
        e.AddItem(BuilderList::ShaftRings, 0.5);  // 500 high
        e.RestackItems(c.dragged, c.target, c.y);
        EXPECT_EQ(TypesManholeBuilderEditor(e), c.types);
        double top = 0;
        for (std::size_t i = 0; i < e.items.size(); ++i) {
            EXPECT_EQ(e.items[i].top, top);
            EXPECT_EQ(e.boxTops[i], top);
            top += e.items[i].height + 10;
        }
    }
}

}  // namespace
}  // namespace fluvanta::reports
