#include "reports/schedules/MeasureSurfaces.h"

#include <cmath>

#include "ground/levels/BeyondBoundary.h"
#include "ground/levels/ExcavationSurface.h"
#include "ground/levels/SmallTriangulation.h"
#include "ground/levels/SurfaceVolume.h"
#include "ground/models/ModelView.h"
#include "ground/sections/TriangleWalk.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::reports {

double ModelLevelAtPoint(double x, double y, const ModelRecord& m, std::int32_t& triangle) {
    triangle = 0;
    if (m.NumTris < 1 || m.NumPts < 1) return kNoModelLevel;
    std::int32_t t = 0;
    const double level = ground::ModelLevelAtPoint(x, y, ground::ViewOf(m), t);
    if (level == kNoModelLevel) return kNoModelLevel;
    triangle = t;
    return level;
}

std::int16_t SurfaceOfTriangle(const ModelRecord& m, std::int32_t t) {
    const std::span<const std::int16_t> layers = m.shared ? m.shared->Layers : std::span<const std::int16_t>(m.Layers);
    if (t < 1 || static_cast<std::size_t>(t) >= layers.size()) return 0;
    return layers[static_cast<std::size_t>(t)];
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

ExcavationSurfaces& Excavation() {
    static GroundExcavationSurfaces ground;
    return gExcavationSurfacesOverride ? *gExcavationSurfacesOverride : ground;
}

double ModelLevelWithExtension(double x, double y, const ModelRecord& m, bool dips, std::int32_t& triangle) {
    double level = ModelLevelAtPoint(x, y, m, triangle);
    if (dips && triangle > 0) level -= DipOfSurface(m, SurfaceOfTriangle(m, triangle));
    if (level == kNoModelLevel && m.NumTris > 0) {
        level = Excavation().levelBeyondEdge(m, x, y, triangle);
        if (level != kNoModelLevel && dips && triangle > 0) level -= DipOfSurface(m, SurfaceOfTriangle(m, triangle));
    }
    return level;
}

// ---- the ground models' services ------------------------------------------------------------

double GroundExcavationSurfaces::levelBeyondEdge(const ModelRecord& m, double x, double y, std::int32_t& triangle) {
    double nearX = x, nearY = y, level = kNoModelLevel;
    triangle = 0;
    if (!ground::LevelOnModel(x, y, ground::ViewOf(m), nearX, nearY, level, triangle)) return kNoModelLevel;
    return level;
}

void GroundExcavationSurfaces::excavationPieces(const std::array<PlanCorner, 3>& t, const ModelRecord& m,
                                                std::vector<ExcavationPiece>& pieces) {
    if (m.NumTris < 1) {
        // No model: the triangle itself, on surface 1, levelled on its own plane.
        ExcavationPiece p;
        p.base = t;
        for (std::size_t k = 0; k < 3; ++k) p.model[k] = t[k].z;
        p.surface = 1;
        pieces.push_back(p);
        return;
    }
    ground::OutlineCorners outline;
    for (std::size_t k = 0; k < 3; ++k) {
        outline.X[k + 1] = t[k].x;
        outline.Y[k + 1] = t[k].y;
        outline.Level[k + 1] = t[k].z;
    }
    // Kept from call to call: a run asks for the pieces of thousands of triangles.
    thread_local std::vector<ground::ExcavationTriangle> triangles;
    triangles.clear();
    const auto status = ground::ExcavationTriangles(outline, ground::ViewOf(m), m.Dip, triangles);
    if (status == ground::ExcavationStatus::Cancelled)
        throw RuntimeError(err::InvalidProcedureCall, "the excavation was cancelled", "ExcavationVolume");
    if (status != ground::ExcavationStatus::Built) {
        // A triangle in one line has no excavation. Any other that cannot be
        // built is an error of the row: a volume summed without it would be
        // shown as complete.
        const double area = std::fabs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2;
        if (area > kSmallestExcavatedArea)
            throw RuntimeError(err::InvalidProcedureCall,
                               "the excavation surface of a trench or chamber triangle could not be built",
                               "ExcavationVolume");
        return;
    }
    // Each piece written once, field by field: a run takes hundreds of thousands.
    for (const ground::ExcavationTriangle& e : triangles) {
        const auto& c = e.corners;
        pieces.push_back({{PlanCorner{c[0].x, c[0].y, c[0].z}, PlanCorner{c[1].x, c[1].y, c[1].z},
                           PlanCorner{c[2].x, c[2].y, c[2].z}},
                          {c[0].z2, c[1].z2, c[2].z2},
                          e.surface});
    }
}

void GroundExcavationSurfaces::volumeBetween(const ExcavationPiece& piece, double& fill, double& cut) {
    const auto& b = piece.base;
    const auto& m = piece.model;
    const std::array<ground::SurfaceCorner, 3> corners{ground::SurfaceCorner{b[0].x, b[0].y, b[0].z, m[0]},
                                                       ground::SurfaceCorner{b[1].x, b[1].y, b[1].z, m[1]},
                                                       ground::SurfaceCorner{b[2].x, b[2].y, b[2].z, m[2]}};
    ground::VolumeTotals totals;
    ground::AddVolumesBetweenSurfaces(corners, totals);
    // The bottom (first surface) below the ground: ground to dig out.
    cut = totals.volumeBelow;
    fill = totals.volumeAbove;
}

void GroundExcavationSurfaces::triangulate(const std::vector<PlanCorner>& points,
                                           std::vector<std::array<PlanCorner, 3>>& triangles) {
    std::vector<double> X{0}, Y{0}, Z{0}, Z2{0};
    for (const auto& p : points) {
        X.push_back(p.x);
        Y.push_back(p.y);
        Z.push_back(p.z);
        Z2.push_back(0);
    }
    auto count = static_cast<std::int32_t>(points.size());
    ground::TriTable tri;
    std::int32_t triCount = 0;
    ground::TriangulatePointSet32(X, Y, Z, Z2, false, count, tri, triCount);
    for (std::int32_t t = 1; t <= triCount; ++t) {
        std::array<PlanCorner, 3> out;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto v = static_cast<std::size_t>(tri[static_cast<std::size_t>(t)][k]);
            out[k] = {X[v], Y[v], Z[v]};
        }
        triangles.push_back(out);
    }
}

}  // namespace fluvanta::reports
