#include "sections/live/SectionCrossingSort.h"

#include <utility>

#include "common/geometry/PlaneGeometry.h"

namespace fluvanta::sections {

std::vector<std::int32_t> SectionCrossingOrder(double sE, double sN, const std::vector<double>& east,
                                               const std::vector<double>& north, std::int32_t count) {
    std::vector<std::int32_t> order(static_cast<std::size_t>(count > 0 ? count + 1 : 1), 0);
    std::vector<double> d(order.size(), 0.0);
    for (std::int32_t i = 1; i <= count; ++i) {
        order[static_cast<std::size_t>(i)] = i;
        d[static_cast<std::size_t>(i)] = Distance(sE, sN, east[static_cast<std::size_t>(i)], north[static_cast<std::size_t>(i)]);
    }
    for (std::int32_t i = 1; i <= count; ++i)
        for (std::int32_t j = i + 1; j <= count; ++j)
            if (d[static_cast<std::size_t>(j)] < d[static_cast<std::size_t>(i)]) {
                std::swap(d[static_cast<std::size_t>(i)], d[static_cast<std::size_t>(j)]);
                std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
            }
    return order;
}

}  // namespace fluvanta::sections
