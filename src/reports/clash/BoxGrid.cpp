#include "reports/clash/BoxGrid.h"

#include <algorithm>
#include <cmath>

namespace fluvanta::reports {

BoxGrid::BoxGrid(std::span<const GridBox> boxes, double cellsPerBox) {
    if (boxes.empty()) return;
    minX = minY = 1e300;
    maxX = maxY = -1e300;
    double sizeSum = 0;
    for (const GridBox& b : boxes) {
        minX = std::min(minX, b.minX);
        minY = std::min(minY, b.minY);
        maxX = std::max(maxX, b.maxX);
        maxY = std::max(maxY, b.maxY);
        sizeSum += std::max(b.maxX - b.minX, b.maxY - b.minY);
    }
    const double n = static_cast<double>(boxes.size());
    const double width = std::max(maxX - minX, 1e-9), height = std::max(maxY - minY, 1e-9);
    cell_ = std::max(sizeSum / n, std::sqrt(width * height / (cellsPerBox * n)));
    cell_ = std::max(cell_, std::max(width, height) / 4096);
    nx_ = static_cast<std::int64_t>(std::min(4096.0, std::floor(width / cell_) + 1));
    ny_ = static_cast<std::int64_t>(std::min(4096.0, std::floor(height / cell_) + 1));
    cells_ = nx_ * ny_;
    // Cell lists in one array: counted, then filled.
    start_.assign(static_cast<std::size_t>(cells_) + 1, 0);
    const auto each = [&](const GridBox& b, auto&& fn) {
        for (auto cy = cellY(b.minY); cy <= cellY(b.maxY); ++cy)
            for (auto cx = cellX(b.minX); cx <= cellX(b.maxX); ++cx) fn(static_cast<std::size_t>(cy * nx_ + cx));
    };
    for (const GridBox& b : boxes) each(b, [&](std::size_t c) { ++start_[c + 1]; });
    for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    members_.resize(start_.back());
    std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
    for (const GridBox& b : boxes) each(b, [&](std::size_t c) { members_[fill[c]++] = b.id; });
}

std::int64_t BoxGrid::cellX(double x) const {
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((x - minX) / cell_)), 0, nx_ - 1);
}

std::int64_t BoxGrid::cellY(double y) const {
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((y - minY) / cell_)), 0, ny_ - 1);
}

std::span<const std::uint32_t> BoxGrid::members(std::int64_t c) const {
    const auto b = start_[static_cast<std::size_t>(c)], e = start_[static_cast<std::size_t>(c) + 1];
    return {members_.data() + b, e - b};
}

}  // namespace fluvanta::reports
