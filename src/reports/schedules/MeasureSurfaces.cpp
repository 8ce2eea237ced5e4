#include "reports/schedules/MeasureSurfaces.h"

#include "ground/models/PointLocation.h"

namespace fluvanta::reports {

double ModelLevelAtPoint(double x, double y, const ModelRecord& m, std::int32_t& triangle) {
    triangle = 0;
    if (m.NumTris < 1 || m.NumPts < 1) return kNoModelLevel;
    std::int32_t t = 0;
    if (m.locator && m.locator->built()) {
        t = m.locator->locate(x, y);
    } else {
        int side = 0;
        t = -1;
        ground::findTri2(x, y, m.X, m.Y, m.Tri, m.Adj, m.NumTris, t, side, nullptr);
    }
    if (t < 1) return kNoModelLevel;
    const double level =
        ground::CalcLevelFromModel(x, y, m.Tri, m.Adj, m.Con, m.NumTris, m.X, m.Y, m.Z, t, m.locator.get());
    if (level == kNoModelLevel) return kNoModelLevel;
    triangle = t;
    return level;
}

std::int16_t SurfaceOfTriangle(const ModelRecord& m, std::int32_t t) {
    if (t < 1 || static_cast<std::size_t>(t) >= m.Layers.size()) return 0;
    return m.Layers[static_cast<std::size_t>(t)];
}

double DipOfSurface(const ModelRecord& m, std::int16_t s) {
    return s >= 0 && s < static_cast<std::int16_t>(m.Dip.size()) ? m.Dip[static_cast<std::size_t>(s)] : 0;
}

std::string SurfaceName(const ModelRecord& m, std::int16_t s) {
    return s >= 0 && s < static_cast<std::int16_t>(m.SurfName.size()) ? m.SurfName[static_cast<std::size_t>(s)]
                                                                       : std::string();
}

std::int16_t HighestSurface(const ModelRecord& m) { return m.NumTris > 0 ? m.MaxLayer : 0; }

bool ModelHasPoints(const ModelRecord& m) { return m.NumPts > 0; }

double ModelLevelWithExtension(double x, double y, const ModelRecord& m, bool dips, std::int32_t& triangle) {
    double level = ModelLevelAtPoint(x, y, m, triangle);
    if (dips && triangle > 0) level -= DipOfSurface(m, SurfaceOfTriangle(m, triangle));
    if (level == kNoModelLevel && gExcavationSurfaces && m.NumTris > 0) {
        level = gExcavationSurfaces->levelBeyondEdge(m, x, y, triangle);
        if (level != kNoModelLevel && dips && triangle > 0) level -= DipOfSurface(m, SurfaceOfTriangle(m, triangle));
    }
    return level;
}

}  // namespace fluvanta::reports
