#include "network/worksheets/SectionPoints.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"

namespace fluvanta {

void AddSectionCrossings(std::vector<SectionCrossing> crossings, double halfLength,
                         std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                         int32_t& count) {
    std::stable_sort(crossings.begin(), crossings.end(),
                     [](const SectionCrossing& a, const SectionCrossing& b) { return a.dist < b.dist; });
    // Room for every crossing, in whole blocks of 100 points.
    const size_t needed = static_cast<size_t>(count) + crossings.size() + 1;
    const size_t blocks = (needed + 99) / 100;
    for (auto* v : {&X, &Y, &Z})
        if (v->size() < blocks * 100) v->resize(blocks * 100, 0.0);

    for (const auto& c : crossings) {
        if (!(std::fabs(c.dist) <= halfLength)) continue;
        bool known = false;
        for (int32_t i = 1; i <= count && !known; ++i) {
            known = FNEQUALS2(X[i], c.x, SECTION_POINT_MATCH) &&
                    FNEQUALS2(Y[i], c.y, SECTION_POINT_MATCH) &&
                    FNEQUALS2(Z[i], c.z, SECTION_POINT_MATCH);
        }
        if (known) continue;
        ++count;
        X[count] = c.x;
        Y[count] = c.y;
        Z[count] = c.z;
    }
}

void ModelSectionBetweenPoints(double E1, double N1, double E2, double N2, const ModelSectionSource& takeSections,
                               std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                               int32_t& count) {
    if (!takeSections) return;
    double bearing, length;
    Join(E1, N1, E2, N2, bearing, length);
    const double half = std::fabs(length / 2.0);
    const double centreE = (E1 + E2) / 2.0;
    const double centreN = (N1 + N2) / 2.0;
    AddSectionCrossings(takeSections(centreE, centreN, bearing, half), half, X, Y, Z, count);
}

}  // namespace fluvanta
