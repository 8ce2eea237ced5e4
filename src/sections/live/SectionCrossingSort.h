#pragma once
// Ordering section points by their plan distance from the start of the
// section line (SortSectionCrossings).
//
// The order is that of an exchange sort: for each position i, every later
// point j nearer to the start than the point now at i changes places with
// it. Points at equal distances are never exchanged with each other
// directly, so ties keep no simple order: A (1), B (1), C (0) come out C, B,
// A. The arrays run in parallel and are used from index 1 (element 0 is
// left alone); the cost grows with the square of the count, which is kept to
// the pipes and feature lines one short section line cuts.
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta::sections {

// The permutation of points 1..count (entry k = the original index of the
// point that ends in position k; entry 0 is 0).
std::vector<std::int32_t> SectionCrossingOrder(double startEast, double startNorth, const std::vector<double>& east,
                                               const std::vector<double>& north, std::int32_t count);

// Puts `values` (indexed from 1) into the order given by SectionCrossingOrder.
template <class T>
void ApplySectionOrder(std::vector<T>& values, const std::vector<std::int32_t>& order) {
    if (order.size() <= 1 || values.size() < order.size()) return;
    std::vector<T> sorted(values);
    for (std::size_t k = 1; k < order.size(); ++k) sorted[k] = values[static_cast<std::size_t>(order[k])];
    values.swap(sorted);
}

}  // namespace fluvanta::sections
