#include "ground/sections/SectionBetweenPoints.h"

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/sections/TakeSections.h"

namespace fluvanta::ground {

namespace {

std::vector<SectionCrossing> crossingsOf(const SectionList& list) {
    std::vector<SectionCrossing> out;
    out.reserve(static_cast<std::size_t>(list.count));
    for (std::int32_t i = 1; i <= list.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        out.push_back({list.dist[k], list.x[k], list.y[k], list.z[k]});
    }
    return out;
}

}  // namespace

void SectionBetweenPoints32(double x1, double y1, double x2, double y2, const ModelView& model,
                            std::vector<double>& outX, std::vector<double>& outY, std::vector<double>& outZ,
                            std::int32_t& count, std::int32_t& T, bool reset) {
    SectionList list;
    list.reset();
    double b, L;
    Join(x1, y1, x2, y2, b, L);
    list.halfLength = std::fabs(L / 2);
    TakeSections32((x1 + x2) / 2, (y1 + y2) / 2, b + HALF_PI, model, T, reset, list);
    AddSectionCrossings(crossingsOf(list), std::fabs(L / 2), outX, outY, outZ, count);
}

ModelSectionSource ModelSectionSourceOf(const ModelView& model) {
    return [&model](double centreE, double centreN, double lineBearing, double halfLength) {
        SectionList list;
        list.reset();
        list.halfLength = halfLength;
        // The section runs along its bearing plus a quarter turn.
        double bearing = lineBearing - HALF_PI;
        if (bearing < 0) bearing += TWO_PI;
        std::int32_t tri = 0;
        TakeSections(true, model, SectionTransform{}, centreE, centreN, bearing, tri, true, list);
        return crossingsOf(list);
    };
}

}  // namespace fluvanta::ground
