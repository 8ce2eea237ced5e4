// The uniform grid over boxes: every box in each cell it touches, and two
// boxes that touch share a cell.
#include "reports/clash/BoxGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace fluvanta::reports {
namespace {

bool ShareACell(const BoxGrid& grid, const GridBox& a, const GridBox& b) {
    for (auto cy = grid.cellY(a.minY); cy <= grid.cellY(a.maxY); ++cy)
        for (auto cx = grid.cellX(a.minX); cx <= grid.cellX(a.maxX); ++cx) {
            const auto m = grid.members(cy * grid.columns() + cx);
            if (std::find(m.begin(), m.end(), b.id) != m.end()) return true;
        }
    return false;
}

TEST(BoxGrid, BoxesThatTouchOrOverlapShareACell) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> at(412000, 413000), size(0, 30);
    std::vector<GridBox> boxes;
    for (std::uint32_t k = 0; k < 400; ++k) {
        const double x = at(rng), y = at(rng) - 126000;
        boxes.push_back({x, y, x + size(rng), y + size(rng), k});
    }
    // Two boxes meeting edge to edge, exactly.
    boxes.push_back({412500.25, 286400, 412510, 286410, 400});
    boxes.push_back({412510, 286405, 412520, 286415, 401});
    const BoxGrid grid(boxes, 4);
    EXPECT_LE(grid.cellCount(), 4 * 402 + 2 * 4096 + 1);
    // The cells are about a box in size (here 25 m, over a 1 km square at
    // survey coordinates): a look-up meets a few boxes, never a crowd.
    std::size_t crowd = 0;
    for (std::int64_t c = 0; c < grid.cellCount(); ++c) crowd = std::max(crowd, grid.members(c).size());
    EXPECT_LE(crowd, 12u);
    for (const GridBox& a : boxes)
        for (const GridBox& b : boxes) {
            const bool overlap = a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
            if (overlap) { ASSERT_TRUE(ShareACell(grid, a, b)) << a.id << " " << b.id; }
        }
}

TEST(BoxGrid, NoBoxesNoCells) {
    const BoxGrid grid(std::vector<GridBox>{}, 4);
    EXPECT_TRUE(grid.empty());
}

}  // namespace
}  // namespace fluvanta::reports
