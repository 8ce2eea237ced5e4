#pragma once
// A uniform grid over axis-parallel boxes (plan units), for finding the
// boxes near a box without testing every box: each box is listed in every
// cell it touches. Cells are about the boxes' mean size, but never more
// than `cellsPerBox` cells per box nor more than 4096 along a side.
//
// Two boxes that overlap (edges touching included) share at least one cell,
// because every coordinate maps to its cell by the same rule.
#include <cstdint>
#include <span>
#include <vector>

namespace fluvanta::reports {

struct GridBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    std::uint32_t id = 0;
};

class BoxGrid {
public:
    BoxGrid(std::span<const GridBox> boxes, double cellsPerBox);

    bool empty() const { return cells_ == 0; }
    std::int64_t cellX(double x) const;
    std::int64_t cellY(double y) const;
    std::int64_t columns() const { return nx_; }
    std::int64_t cellCount() const { return cells_; }
    std::int64_t cellOf(double x, double y) const { return cellY(y) * nx_ + cellX(x); }
    // The ids listed in cell c (in the order the boxes were given).
    std::span<const std::uint32_t> members(std::int64_t c) const;
    // The extents of all boxes.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

private:
    double cell_ = 1;
    std::int64_t nx_ = 0, ny_ = 0, cells_ = 0;
    std::vector<std::uint32_t> start_, members_;
};

}  // namespace fluvanta::reports
