#include "reports/schedules/PipeTrench.h"
#include "platform/runtime/Numbers.h"

#include <cmath>

#include "common/geometry/CogoPoint.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/levels/ConvexExcavation.h"
#include "network/worksheets/PolygonGeometry.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/schedules/PipeDepthSamples.h"
#include "common/document/WideTrench.h"

namespace fluvanta::reports {

namespace {

constexpr double kOutlineStep = 5.0;

// The arc length between two points a chord C apart on a circle of radius R.
double ArcOfChord(double chord, double radius) {
    const double twoR = std::fabs(2 * radius);
    return twoR * FNASN(std::min(1.0, chord / twoR));
}

double Divide(double a, double b) {
    if (b == 0) raiseError(err::DivisionByZero, "PipeTrench");
    return a / b;
}

// A model's level at a sample for the depths: the dip of the triangle's
// surface always taken off; -999 when no triangle holds the point.
double SampleLevel(const ModelRecord& m, double x, double y) {
    std::int32_t tri = 0;
    double level = ModelLevelAtPoint(x, y, m, tri);
    if (level != kNoModelLevel && tri > 0) level -= DipOfSurface(m, SurfaceOfTriangle(m, tri));
    return level;
}

// Points every `step` along the line or arc (offset sideways), with the
// formation levels of the two ends run along it by distance, so that a
// curved trench's bottom ends at its far end's level.
std::vector<cogoPoint> PointsAlong(const cogoPoint& from, const cogoPoint& to, double step, double offset,
                                   double radius) {
    double start = 0, inter = step, end = 0;
    auto pts = from.CalcPointsAlongLine(&to, start, inter, end, offset, offset, radius, "");
    if (!pts) return {};
    LevelByDistanceAlong(*pts, from.Altitude, to.Altitude, inter, end);
    return std::move(*pts);
}

}  // namespace

struct PipeTrench::Ends {
    Coordinate p1, p2;
    double formation1 = 0, formation2 = 0;
    bool curved = false;
    double arcPlanLength = 0;  // a curved pipe: the arc between the chambers' faces
};

void PipeTrench::initialise(Manhole* startManhole, Manhole* endManhole, const PipeDetails& pipeDef) {
    start_ = startManhole;
    end_ = endManhole;
    def_ = pipeDef;
    initialised_ = true;
}

bool PipeTrench::startOf(bool toWallFaces, bool strictWidths, TrenchMeasure& out, Ends& e) {
    out.fillFound = false;
    if (!initialised_ || !start_ || !end_) return false;
    const bool widths = strictWidths ? (def_.pDeepDepth > 0 || def_.pShallowDepth > 0)
                                     : (def_.pDeepDepth >= 0 || def_.pShallowDepth >= 0);
    if (!widths) return false;
    e.curved = def_.pRadius != 0;
    if (e.curved) {
        if (!start_->position || !end_->position) return false;
        const cogoPoint a(start_->position->CoordEasting, start_->position->CoordNorthing);
        const cogoPoint b(end_->position->CoordEasting, end_->position->CoordNorthing);
        double entry = 0, exit = 0, arc = 0;
        a.EntryAndExitBrg(&b, def_.pRadius, entry, exit, arc);
        const double l1 = start_->Length(), l2 = end_->Length();
        e.arcPlanLength = toWallFaces ? arc - (l1 / 2 + start_->wallwidth()) - (l2 / 2 + end_->wallwidth())
                                      : arc - l1 / 2 - l2 / 2;
        exit += kPi15Digits;
        if (exit > kTwoPi15Digits) exit -= kTwoPi15Digits;
        start_->brg = entry;
        end_->brg = exit;
    }
    const auto p1 = toWallFaces ? start_->InvertPositionVol() : start_->InvertPosition();
    const auto p2 = toWallFaces ? end_->InvertPositionVol() : end_->InvertPosition();
    if (!p1 || !p2) return false;
    e.p1 = *p1;
    e.p2 = *p2;
    e.formation1 = p1->CoordLevel - def_.pWallWidth - def_.pBedDepth;
    e.formation2 = p2->CoordLevel - def_.pWallWidth - def_.pBedDepth;
    return true;
}

double PipeTrench::volumeStep(const Ends& e, bool sampled, double w, const ModelRecord& measured,
                              const ModelRecord& location, SurfaceVolumes& locationVolumes, bool applyDips,
                              TrenchMeasure& out, bool& ended) {
    ended = false;
    ExcavationSurfaces* s = &Excavation();
    std::vector<std::array<PlanCorner, 3>> triangles;
    std::vector<PlanCorner> points;
    if (!sampled) {
        double b = 0, d = 0;
        Join(e.p1.CoordEasting, e.p1.CoordNorthing, e.p2.CoordEasting, e.p2.CoordNorthing, b, d);
        double side = b - 1.570796326794895;
        if (side < 0) side += kTwoPi15Digits;
        const auto corner = [&](const Coordinate& p, double offset, double level) {
            double px = 0, py = 0;
            Polar(p.CoordEasting, p.CoordNorthing, side, offset, px, py);
            points.push_back({px, py, level});
        };
        corner(e.p1, w / 2, e.formation1);
        corner(e.p1, -w / 2, e.formation1);
        corner(e.p2, w / 2, e.formation2);
        corner(e.p2, -w / 2, e.formation2);
        // A straight trench is a rectangle on a plane bottom (level across,
        // sloping along): cut straight from the model triangles under it
        // when nothing calls for the full excavation models.
        if (!gExcavationSurfacesOverride && d > 0 && w > 0) {
            const double run = e.p2.CoordEasting - e.p1.CoordEasting, rise = e.p2.CoordNorthing - e.p1.CoordNorthing;
            const double fall = (e.formation2 - e.formation1) / (run * run + rise * rise);
            const ground::BottomPlane bottom{e.p1.CoordEasting, e.p1.CoordNorthing, e.formation1, fall * run,
                                             fall * rise};
            const std::vector<PlanXY> outline = {{points[0].x, points[0].y}, {points[2].x, points[2].y},
                                                 {points[3].x, points[3].y}, {points[1].x, points[1].y}};
            if (locationVolumes.size() < 256) locationVolumes.resize(256, 0.0);
            double total = 0;
            if (ground::ConvexExcavationVolume(outline, bottom, measured, location, applyDips, locationVolumes, total,
                                               true))
                return total;
        }
        s->triangulate(points, triangles);
    } else {
        const cogoPoint a(e.p1.CoordEasting, e.p1.CoordNorthing, e.formation1);
        const cogoPoint b(e.p2.CoordEasting, e.p2.CoordNorthing, e.formation2);
        const auto edge1 = PointsAlong(a, b, kOutlineStep, -w / 2, def_.pRadius);
        const auto edge2 = PointsAlong(a, b, kOutlineStep, w / 2, def_.pRadius);
        for (const auto* edge : {&edge1, &edge2})
            for (const auto& p : *edge) points.push_back({p.Easting, p.Northing, p.Altitude});
        // The outline: the first edge forward, the second back.
        std::vector<PlanXY> polygon;
        for (const auto& p : edge1) polygon.push_back({p.Easting, p.Northing});
        for (auto it = edge2.rbegin(); it != edge2.rend(); ++it) polygon.push_back({it->Easting, it->Northing});
        std::vector<std::array<PlanCorner, 3>> all;
        s->triangulate(points, all);
        if (all.empty()) {
            ended = true;
            return 0;
        }
        for (const auto& tri : all) {
            double cx = 0, cy = 0;
            TriangleCentroid(tri[0].x, tri[0].y, tri[1].x, tri[1].y, tri[2].x, tri[2].y, cx, cy);
            // Triangles across the inside of a bend lie outside the trench.
            if (PointInPolygonEx(polygon, static_cast<std::int32_t>(polygon.size()), false, 0, 0, 0, 0, cx, cy))
                triangles.push_back(tri);
        }
    }
    // A straight trench digs no ground that the measured model puts on no
    // surface (surface 0); a sampled outline digs all of it.
    return ExcavationVolume(triangles, measured, location, locationVolumes, applyDips, out.fillFound, !sampled);
}

double PipeTrench::TrenchVolume(const ModelRecord& surface, const ModelRecord& location,
                                SurfaceVolumes& locationVolumes, TrenchMeasure& out, double wideTrenchDepth,
                                bool applyDips, const BandSet& bands, std::vector<double>& bandLengths,
                                bool toWallFaces) {
    Ends e;
    if (!startOf(toWallFaces, true, out, e)) return 0;
    if (bandLengths.size() < bands.size()) bandLengths.resize(bands.size(), 0.0);
    double sum = 0;
    int counted = 0;
    double gradientLength = 0;
    if (!e.curved) {
        double b = 0, d = 0;
        Join(e.p1.CoordEasting, e.p1.CoordNorthing, e.p2.CoordEasting, e.p2.CoordNorthing, b, d);
        const auto formationAt = [&](double c) {
            return e.formation1 + (e.formation2 - e.formation1) * (d > 0 ? std::min(c, d) / d : 0);
        };
        const auto levelAt = [&](double c) {
            double px = e.p2.CoordEasting, py = e.p2.CoordNorthing;
            if (c <= d) Polar(e.p1.CoordEasting, e.p1.CoordNorthing, b, c, px, py);
            std::int32_t tri = 0;
            return ModelLevelWithExtension(px, py, surface, true, tri);
        };
        // Average: samples at 0, 10, ... and at P2.
        for (double c = 0; d + kDepthSampleStep > c; c += kDepthSampleStep) {
            const double level = levelAt(c);
            if (level == kNoModelLevel) continue;
            ++counted;
            sum += level - formationAt(c);
        }
        // Bands: the piece before each sample to the band of its depth.
        const double last = d - kDepthSampleStep * (std::ceil(d / kDepthSampleStep) - 1);
        for (double c = 0; d + kDepthSampleStep > c; c += kDepthSampleStep) {
            const double at = std::min(c, d);
            if (at == 0) continue;
            const double level = levelAt(at);
            if (level == kNoModelLevel) continue;
            const std::size_t j = BandOfDepth(bands, level - formationAt(at));
            if (j > 0) bandLengths[j] += at == d ? last : kDepthSampleStep;
        }
        gradientLength = Distance(e.p1.CoordEasting, e.p1.CoordNorthing, e.p2.CoordEasting, e.p2.CoordNorthing);
    } else {
        const cogoPoint a(e.p1.CoordEasting, e.p1.CoordNorthing, e.formation1);
        const cogoPoint bpt(e.p2.CoordEasting, e.p2.CoordNorthing, e.formation2);
        const auto samples = PointsAlong(a, bpt, kDepthSampleStep, 0, def_.pRadius);
        std::vector<double> depths(samples.size(), kNoModelLevel);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double level = SampleLevel(surface, samples[i].Easting, samples[i].Northing);
            if (level == kNoModelLevel) continue;
            ++counted;
            depths[i] = level - samples[i].Altitude;
            sum += depths[i];
        }
        const double chord = Distance(e.p1.CoordEasting, e.p1.CoordNorthing, e.p2.CoordEasting, e.p2.CoordNorthing);
        const double arc = ArcOfChord(chord, def_.pRadius);
        int k = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            if (depths[i] == kNoModelLevel) continue;
            ++k;
            const std::size_t j = BandOfDepth(bands, depths[i]);
            if (j == 0) continue;
            bandLengths[j] += i + 1 == samples.size() ? arc - kDepthSampleStep * (k - 1) : kDepthSampleStep;
        }
        gradientLength = arc;
    }
    if (counted > 0) {
        out.avgDepth = sum / counted;
        out.depthWritten = true;
    }
    const double width = BeyondWideTrenchDepth(out.avgDepth, wideTrenchDepth) ? def_.pDeepDepth : def_.pShallowDepth;
    bool ended = false;
    const double volume = volumeStep(e, e.curved, width, surface, location, locationVolumes, applyDips, out, ended);
    if (ended) return volume;
    out.trenchWidth = width;
    out.widthWritten = true;
    const double fall = std::fabs(e.p1.CoordLevel - e.p2.CoordLevel);
    out.planLength = e.curved ? e.arcPlanLength : gradientLength;
    out.lengthWritten = true;
    out.gradient = Divide(fall, gradientLength);
    out.gradientWritten = true;
    return volume;
}

double PipeTrench::TrenchVolumeTwoModels(const ModelRecord& ground, const ModelRecord& finished,
                                         const ModelRecord& location, SurfaceVolumes& locationVolumes,
                                         TrenchMeasure& out, double wideTrenchDepth, bool /*dipFinished*/,
                                         bool dipGround, const BandSet& bands, std::vector<double>& bandLengths,
                                         bool toWallFaces) {
    Ends e;
    if (!startOf(toWallFaces, false, out, e)) return 0;
    if (bandLengths.size() < bands.size()) bandLengths.resize(bands.size(), 0.0);
    const cogoPoint a(e.p1.CoordEasting, e.p1.CoordNorthing, e.formation1);
    const cogoPoint b(e.p2.CoordEasting, e.p2.CoordNorthing, e.formation2);
    const auto samples = PointsAlong(a, b, kDepthSampleStep, 0, def_.pRadius);
    const bool groundPoints = ModelHasPoints(ground), finishedPoints = ModelHasPoints(finished);
    // The level of a sample: the lower of the two models where both give
    // one, else the one that does; a missing level is never used.
    const auto levelAt = [&](const cogoPoint& p) {
        const double g = groundPoints ? SampleLevel(ground, p.Easting, p.Northing) : kNoModelLevel;
        const double f = finishedPoints ? SampleLevel(finished, p.Easting, p.Northing) : kNoModelLevel;
        if (g == kNoModelLevel) return f;
        if (f == kNoModelLevel) return g;
        return std::min(g, f);
    };
    std::vector<double> depths(samples.size(), kNoModelLevel);
    double sum = 0;
    int count = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double level = levelAt(samples[i]);
        if (level == kNoModelLevel) continue;
        ++count;
        depths[i] = level - samples[i].Altitude;
        sum += depths[i];
    }
    const double chord = Distance(e.p1.CoordEasting, e.p1.CoordNorthing, e.p2.CoordEasting, e.p2.CoordNorthing);
    const double planLength = e.curved ? ArcOfChord(chord, def_.pRadius) : chord;
    out.planLength = planLength;
    out.lengthWritten = true;
    int k = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (depths[i] == kNoModelLevel) continue;
        ++k;
        const std::size_t j = BandOfDepth(bands, depths[i]);
        if (j == 0) continue;
        bandLengths[j] += i + 1 == samples.size() ? planLength - kDepthSampleStep * (k - 1) : kDepthSampleStep;
    }
    out.avgDepth = count >= 1 ? sum / count : kNoAverageDepth;
    out.depthWritten = true;
    const double width = BeyondWideTrenchDepth(out.avgDepth, wideTrenchDepth) ? def_.pDeepDepth : def_.pShallowDepth;
    bool ended = false;
    const double volume = volumeStep(e, true, width, ground, location, locationVolumes, dipGround, out, ended);
    if (ended) return volume;
    out.trenchWidth = width;
    out.widthWritten = true;
    out.gradient = Divide(std::fabs(e.p1.CoordLevel - e.p2.CoordLevel), planLength);
    out.gradientWritten = true;
    return volume;
}

}  // namespace fluvanta::reports
