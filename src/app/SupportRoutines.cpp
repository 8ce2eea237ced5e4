#include "app/SupportRoutines.h"

#include <algorithm>

#include "common/geometry/PlaneGeometry.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

int FindInStringArray(std::string_view text, const std::vector<std::string>& names, int last, int first) {
    const int top = std::min(last, static_cast<int>(names.size()) - 1);
    for (int i = std::max(first, 0); i <= top; ++i)
        if (EqualsNoCase(names[static_cast<std::size_t>(i)], text)) return i;
    return -1;
}

void SortStringArray(std::vector<std::string>& names) {
    const std::size_t upper = names.empty() ? 0 : names.size() - 1;
    for (std::size_t i = 1; i < upper; ++i)
        for (std::size_t j = i + 1; j <= upper; ++j)
            if (CompareNoCase(names[i], names[j]) > 0) std::swap(names[i], names[j]);
}

void PointWithinSegment(double aEasting, double aNorthing, double bEasting, double bNorthing, double pEasting,
                        double pNorthing, bool& within, double& distance) {
    // Comparing the two bearings from P for equality, as this was once done,
    // puts a point just beyond an end "between" the ends whenever rounding
    // makes the bearings differ in their last digit. The directions to A and
    // B are opposite (between) or alike (beyond): the sign of their product.
    const double toA = (aEasting - pEasting) * (bEasting - pEasting) + (aNorthing - pNorthing) * (bNorthing - pNorthing);
    const double pa = Distance(pEasting, pNorthing, aEasting, aNorthing);
    if (toA <= 0) {
        within = true;
        distance = pa;
        return;
    }
    within = false;
    const double pb = Distance(pEasting, pNorthing, bEasting, bNorthing);
    distance = pb < pa ? pa : -pa;
}

}  // namespace fluvanta
