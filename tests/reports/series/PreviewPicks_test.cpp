// Picks on the builder's preview and the long section's list clicks, with
// the figures of the pick rules.
#include "reports/series/PreviewPicks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "reports/series/PipeSeriesList.h"

namespace fluvanta::reports {
namespace {

constexpr double E0 = 412500, N0 = 286300;

SeriesItem Item(const char* guid, const char* down, const char* up, double de, double dn, double ue, double un,
                double radius = 0) {
    SeriesItem it;
    it.key = guid;
    it.downId = down;
    it.upId = up;
    it.downEast = E0 + de;
    it.downNorth = N0 + dn;
    it.upEast = E0 + ue;
    it.upNorth = N0 + un;
    it.radius = radius;
    return it;
}

TEST(PreviewPicks, PipeUnderThePointer) {
    struct Case {
        const char* name;
        std::vector<SeriesItem> items;
        double x, y;
        std::int64_t pick;
    };
    // A pipe from MH1 (0,0) north to MH2 (0,40).
    const SeriesItem a = Item("{A}", "MH1", "MH2", 0, 0, 0, 40);
    const SeriesItem b = Item("{B}", "MH3", "MH4", 1, 0, 1, 40);  // parallel, 1 unit east
    const SeriesItem twin = Item("{T}", "MH1", "MH2", 0, 0, 0, 40);  // a second pipe MH2 to MH1
    // A curved pipe from MH5 (0.7,0) up to MH6 (0.7,40), radius -200: its
    // centre lies left of the way from the up end down, to the east, so the
    // arc bows west, 200 - sqrt(200^2 - 20^2) = 1.0025 off its chord at the
    // middle (x = -0.3025).
    const SeriesItem arc = Item("{C}", "MH5", "MH6", 0.7, 0, 0.7, 40, -200);
    // The same with radius +200: centre to the west, the arc bows east to
    // x = 0.7 + 1.0025 = 1.7025 at the middle.
    const SeriesItem arcEast = Item("{E}", "MH5", "MH6", 0.7, 0, 0.7, 40, 200);
    const SeriesItem unplaced = Item("{U}", "MH7", "MH8", 1e38, 0, 0, 40);
    // A 1.5 m link from a catchpit MH9 (0,0) to MH10 (0,1.5): straight, so
    // measured on its line, however short.
    const SeriesItem link = Item("{L}", "MH9", "MH10", 0, 0, 0, 1.5);
    // A half circle of radius 5 from MH11 (0,0) up to MH12 (0,10): its
    // centre at the middle of the chord, (0,5); with +5 the centre lies right
    // of the way down from the up end, so the arc runs east through (5,5).
    const SeriesItem half = Item("{H}", "MH11", "MH12", 0, 0, 0, 10, 5);
    const std::vector<Case> cases = {
        {"1.5 beside the middle", {a}, 1.5, 20, 0},
        {"2.5 beside", {a}, 2.5, 20, -1},
        {"beyond the up node", {a}, 1, 41, -1},
        {"before the down node", {a}, 1, -0.5, -1},
        {"just past the down node", {a}, 1, 0.5, 0},
        {"beside the up node itself", {a}, 1, 40, 0},
        // Near its down end the arc lies within 0.05 of its chord: 1.5 off
        // it, beyond a curved pipe's reach of 1.
        {"1.5 beside a curved pipe", {arc}, 2.2, 0.5, -1},
        {"between parallels, nearer the second", {a, b}, 0.6, 20, 1},
        {"between parallels, nearer the first", {a, b}, 0.4, 20, 0},
        {"a curved pipe after a nearer straight one", {a, arc}, 0.2, 20, 1},
        {"an end without a position", {unplaced}, 0, 20, -1},
        // The pick follows the arc as the preview draws it: on the bowed
        // side, not on its mirror image across the chord.
        {"on the down node itself", {a}, 0, 0, -1},
        // Twin pipes laid between the same two manholes, equally near: the
        // first listed keeps the pick.
        {"twin pipes", {a, twin}, 1, 20, 0},
        {"1.5 beside the middle of a short link", {link}, 1.5, 0.75, 0},
        // 4 from the centre (5 - 4 = 1 off the arc): not within reach.
        {"exactly 1 off a curved pipe", {half}, 4, 5, -1},
        {"0.9 off a curved pipe", {half}, 4.1, 5, 0},
        {"on the middle of the arc", {arc}, -0.3, 20, 0},
        {"on the mirror image of the arc", {arc}, 1.7, 20, -1},
        {"on the middle of the arc bowed east", {arcEast}, 1.7, 20, 0},
        {"on the mirror image of the arc bowed east", {arcEast}, -0.3, 20, -1},
    };
    for (const Case& c : cases) {
        PipeSeriesList list;
        list.assign(c.items);
        EXPECT_EQ(PickListedPipe(list, E0 + c.x, N0 + c.y), c.pick) << c.name;
    }
}

TEST(PreviewPicks, NearestListedNodeAnywhere) {
    PipeSeriesList list;
    list.assign({Item("{A}", "MH1", "MH2", 0, 0, 0, 40), Item("{B}", "MH2", "MH3", 0, 40, 30, 40)});
    EXPECT_EQ(FindNearestListedNode(list, E0 + 500, N0 + 900, ""), "MH3:412530:286340");  // far away: still found
    EXPECT_EQ(NodeOfHover(FindNearestListedNode(list, E0 + 1, N0 + 39, "")), "MH2");  // equally near: the first met
    // Midway between MH2 and MH3 (15 from each): MH2, met first.
    EXPECT_EQ(FindNearestListedNode(list, E0 + 15, N0 + 40, ""), "MH2:412500:286340");
    PipeSeriesList empty;
    EXPECT_EQ(FindNearestListedNode(empty, E0, N0, "MH9:1:2"), "MH9:1:2");
}

TEST(PreviewPicks, LongSectionListClicksPickTheRunBelow) {
    // MH4 -> MH3 -> MH2 -> MH1, listed top down.
    PipeSeriesList list;
    list.assign({Item("{C}", "MH3", "MH4", 0, 80, 0, 120), Item("{B}", "MH2", "MH3", 0, 40, 0, 80),
                 Item("{A}", "MH1", "MH2", 0, 0, 0, 40)});
    list.items()[1].selected = true;  // a plain click selects the item first
    ListItemReleased(list, 1, kSeriesModeLongSection);
    EXPECT_FALSE(list.items()[0].selected);
    EXPECT_TRUE(list.items()[1].selected);
    EXPECT_TRUE(list.items()[2].selected);
    EXPECT_EQ(list.longSectionGuids(), "{B}|{A}|");
    list.items()[1].selected = false;  // a Ctrl-click deselected it: the run from the next pipe down
    ListItemReleased(list, 1, kSeriesModeLongSection);
    EXPECT_FALSE(list.items()[1].selected);
    EXPECT_TRUE(list.items()[2].selected);
    EXPECT_EQ(list.longSectionGuids(), "{A}|");
    // Other modes and no current item: no walk.
    list.items()[0].selected = true;
    ListItemReleased(list, 0, kSeriesModeSurfaceWater);
    ListItemReleased(list, -1, kSeriesModeLongSection);
    ListItemReleased(list, 3, kSeriesModeLongSection);  // just past the last item
    EXPECT_FALSE(list.items()[1].selected);
    EXPECT_EQ(list.longSectionGuids(), "{A}|");
    // A click on the first item walks the whole run from its up node.
    ListItemReleased(list, 0, kSeriesModeLongSection);
    EXPECT_EQ(list.longSectionGuids(), "{C}|{B}|{A}|");
}

}  // namespace
}  // namespace fluvanta::reports
