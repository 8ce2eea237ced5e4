#include "reports/schedules/Manhole.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/CogoPoint.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/levels/ConvexExcavation.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::reports {

namespace {
constexpr int kObjectNotSet = 91;
constexpr double kDegree = 3.14159265358979 / 180;
}  // namespace

void Manhole::initialise(double east, double north, double coverLevel, double invertDepth, double bearing,
                         const ManholeDetails* definition) {
    position = std::make_shared<Coordinate>();
    position->CoordEasting = east;
    position->CoordNorthing = north;
    position->CoordLevel = coverLevel;
    invertDepth_ = std::fabs(invertDepth);
    brg = bearing;
    hasDefinition_ = definition != nullptr;
    definition_ = definition ? *definition : ManholeDetails{};
    initialised_ = true;
}

namespace {

std::optional<Coordinate> PointAlong(const Coordinate& centre, double brg, double distance, double level) {
    Coordinate c;
    Polar(centre.CoordEasting, centre.CoordNorthing, brg, distance, c.CoordEasting, c.CoordNorthing);
    c.CoordLevel = level;
    return c;
}

}  // namespace

std::optional<Coordinate> Manhole::InvertPosition() const {
    if (!initialised_ || !position) return std::nullopt;
    return PointAlong(*position, brg, Length() / 2, position->CoordLevel - invertDepth_);
}

std::optional<Coordinate> Manhole::InvertPositionVol() const {
    if (!initialised_ || !position) return std::nullopt;
    return PointAlong(*position, brg, Length() / 2 + wallwidth(), position->CoordLevel - invertDepth_);
}

void Manhole::tearDown() {
    if (!initialised_) return;
    position.reset();
    invertDepth_ = 0;
    brg = 0;
    initialised_ = false;
}

double Manhole::Length() const { return hasDefinition_ ? definition_.mhLength : 0; }
double Manhole::wallwidth() const { return hasDefinition_ ? definition_.mhWallWidth : 0; }

std::vector<PlanCorner> Manhole::OutlinePoints() const {
    std::vector<PlanCorner> pts;
    const double L = definition_.mhLength, W = definition_.mhWidth, t = definition_.mhWallWidth;
    if (!hasDefinition_ || L <= 0 || !position) return pts;
    const double e = position->CoordEasting, n = position->CoordNorthing;
    if (W > 0) {
        const double west = e - (W / 2 + t), east = e + (W / 2 + t);
        const double south = n - (L / 2 + t), north = n + (L / 2 + t);
        pts = {{west, south, 0}, {east, north, 0}, {west, north, 0}, {east, south, 0}};
        return pts;
    }
    thread_local std::vector<PlanXY> circle;
    double end = 0;
    CirclePositions(e, n, 0, end, kDegree, L / 2 + t, circle);
    pts.reserve(circle.size() + 1);
    pts.push_back({e, n, 0});
    for (const PlanXY& p : circle) pts.push_back({p.x, p.y, 0});
    return pts;
}

namespace {

// The chamber's outline as a convex polygon (the circle's points without its
// centre), or nothing when two of its points lie so close together that the
// triangulation of the outline would drop one and so change its shape.
std::vector<PlanXY> ConvexOutline(const std::vector<PlanCorner>& pts, bool rectangle) {
    std::vector<PlanXY> polygon;
    if (rectangle) {
        // (west, south), (east, north), (west, north), (east, south)
        if (pts.size() != 4) return {};
        return {{pts[0].x, pts[0].y}, {pts[3].x, pts[3].y}, {pts[1].x, pts[1].y}, {pts[2].x, pts[2].y}};
    }
    constexpr double kSamePoint = 1e-4, kIdentical = 1e-9;
    const auto near = [&](const PlanXY& a, const PlanCorner& b, double tol) {
        return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
    };
    polygon.reserve(pts.size());
    for (std::size_t i = 1; i < pts.size(); ++i) {
        if (!polygon.empty() && (near(polygon.back(), pts[i], kSamePoint) || near(polygon.front(), pts[i], kSamePoint))) {
            if (near(polygon.back(), pts[i], kIdentical) || near(polygon.front(), pts[i], kIdentical)) continue;
            return {};
        }
        polygon.push_back({pts[i].x, pts[i].y});
    }
    return polygon;
}

}  // namespace

double ExcavationVolume(const std::vector<std::array<PlanCorner, 3>>& triangles, const ModelRecord& measured,
                        const ModelRecord& location, SurfaceVolumes& locationVolumes, bool applyDip,
                        bool& fillFound, bool skipSurfaceZero) {
    ExcavationSurfaces* s = &Excavation();
    if (locationVolumes.size() < 256) locationVolumes.resize(256, 0.0);
    double total = 0;
    std::vector<ExcavationPiece> locationPieces, surfacePieces;
    for (const auto& tri : triangles) {
        locationPieces.clear();
        s->excavationPieces(tri, location, locationPieces);
        for (const auto& lp : locationPieces) {
            surfacePieces.clear();
            s->excavationPieces(lp.base, measured, surfacePieces);
            for (auto piece : surfacePieces) {
                if (skipSurfaceZero && piece.surface <= 0) continue;
                if (applyDip)
                    for (double& level : piece.model)
                        if (level != kNoModelLevel) level -= DipOfSurface(measured, piece.surface);
                double fill = 0, cut = 0;
                s->volumeBetween(piece, fill, cut);
                if (fill > 0) fillFound = true;
                const auto surface = static_cast<std::size_t>(std::clamp<int>(lp.surface, 0, 255));
                locationVolumes[surface] += cut;
                total += cut;
            }
        }
    }
    return total;
}

double Manhole::ChamberVolume(const ModelRecord& measured, const ModelRecord& location,
                              SurfaceVolumes& locationVolumes, bool applyDip, bool& fillFound,
                              double formationLevel) const {
    fillFound = false;
    if (!hasDefinition_) raiseError(kObjectNotSet, "ChamberVolume");
    if (definition_.mhLength <= 0) return 0;
    // A round chamber digs no ground that the measured model puts on no
    // surface (surface 0); a rectangular one digs all of it.
    const bool round = !(definition_.mhWidth > 0);
    auto pts = OutlinePoints();
    // The outline is convex and its bottom level: its volume is cut straight
    // from the model triangles under it when nothing calls for the full
    // excavation models (edges, holes, missing levels, ground at the bottom).
    if (!gExcavationSurfacesOverride) {
        const std::vector<PlanXY> polygon = ConvexOutline(pts, !round);
        if (locationVolumes.size() < 256) locationVolumes.resize(256, 0.0);
        double total = 0;
        if (!polygon.empty() && ground::ConvexExcavationVolume(polygon, formationLevel, measured, location, applyDip,
                                                               locationVolumes, total, round))
            return total;
    }
    for (auto& p : pts) p.z = formationLevel;
    std::vector<std::array<PlanCorner, 3>> triangles;
    if (!round) {
        // (west, south), (east, north), (west, north); (west, south), (east, south), (east, north)
        triangles.push_back({pts[0], pts[1], pts[2]});
        triangles.push_back({pts[0], pts[3], pts[1]});
    } else {
        Excavation().triangulate(pts, triangles);
    }
    return ExcavationVolume(triangles, measured, location, locationVolumes, applyDip, fillFound, round);
}

void Manhole::LowestOutlineLevel(const ModelRecord& first, const ModelRecord& second, double& lowestEasting,
                                 double& lowestNorthing, double& lowestLevel, std::int32_t& lowestTriangle,
                                 std::int16_t& lowestModel) const {
    lowestLevel = position ? position->CoordLevel : 0;
    for (const auto& p : OutlinePoints()) {
        const ModelRecord* models[] = {&first, &second};
        for (std::int16_t m = 0; m < 2; ++m) {
            std::int32_t tri = 0;
            const double level = ModelLevelWithExtension(p.x, p.y, *models[m], false, tri);
            if (level == kNoModelLevel) continue;  // a missing level is no level
            if (level < lowestLevel) {
                lowestLevel = level;
                lowestEasting = p.x;
                lowestNorthing = p.y;
                lowestTriangle = tri;
                lowestModel = static_cast<std::int16_t>(m + 1);
            }
        }
    }
}

}  // namespace fluvanta::reports
