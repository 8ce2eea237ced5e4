#include "ground/levels/ConvexExcavation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace fluvanta::ground {

namespace {

// The least depth of ground over the bottom at a piece's corner.
constexpr double kLeastDepth = 0.001;
// How closely the triangles under the outline must make up its area.
constexpr double kCoverTolerance = 1e-9;

double cross(const PlanXY& o, const PlanXY& a, const PlanXY& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The signed area, from the first corner (survey coordinates are large:
// products of them would lose the digits that matter).
double signedArea(const std::vector<PlanXY>& p) {
    double a = 0;
    for (std::size_t k = 1; k + 1 < p.size(); ++k) a += cross(p[0], p[k], p[k + 1]);
    return a / 2;
}

// A model triangle with its corners anticlockwise.
struct Corners {
    std::array<PlanXY, 3> p;
    std::array<double, 3> z{};
};

// Triangle t of m with its corners anticlockwise; false for vertex numbers
// the model does not have or a triangle without area.
bool cornersOf(const ModelView& m, std::int32_t t, Corners& c) {
    if (t < 1 || static_cast<std::size_t>(t) >= m.Tri.size()) return false;
    const TriSlots& v = m.Tri[static_cast<std::size_t>(t)];
    for (std::size_t k = 0; k < 3; ++k) {
        const std::int32_t i = v[k];
        if (i < 1 || i > m.PointCount || static_cast<std::size_t>(i) >= m.X.size() ||
            static_cast<std::size_t>(i) >= m.Y.size() || static_cast<std::size_t>(i) >= m.Z.size())
            return false;
        c.p[k] = {m.X[static_cast<std::size_t>(i)], m.Y[static_cast<std::size_t>(i)]};
        c.z[k] = m.Z[static_cast<std::size_t>(i)];
    }
    const double a = cross(c.p[0], c.p[1], c.p[2]);
    if (a == 0) return false;
    if (a < 0) {
        std::swap(c.p[1], c.p[2]);
        std::swap(c.z[1], c.z[2]);
    }
    return true;
}

// Part of a model triangle's surface: a flag other than 0 and no missing level.
bool isSurface(const ModelView& m, std::int32_t t, const Corners& c) {
    if (static_cast<std::size_t>(t) >= m.TriFlag.size() || m.TriFlag[static_cast<std::size_t>(t)] == 0) return false;
    return c.z[0] != kNoLevel && c.z[1] != kNoLevel && c.z[2] != kNoLevel;
}

std::int16_t surfaceOf(const ModelView& m, std::int32_t t) {
    return static_cast<std::size_t>(t) < m.Surface.size() ? m.Surface[static_cast<std::size_t>(t)] : 0;
}

// The box a polygon's points lie in.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Box boxOf(const std::vector<PlanXY>& polygon) {
    Box b{polygon[0].x, polygon[0].y, polygon[0].x, polygon[0].y};
    for (const PlanXY& p : polygon) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// The side of the line a-b the whole box lies on, a micrometre per metre of
// a-b clear of it at least: 1 left (inside an anticlockwise triangle), -1
// right, 0 neither or too near to tell. Each point of a polygon in the box
// then tests the same way, and so does each point clipping makes of them
// (they stray from the box by rounding only, far less than that margin).
int boxSide(const Box& box, const PlanXY& a, const PlanXY& b) {
    const double margin = 1e-6 * (std::fabs(b.x - a.x) + std::fabs(b.y - a.y));
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const PlanXY& q : {PlanXY{box.x0, box.y0}, PlanXY{box.x1, box.y0}, PlanXY{box.x0, box.y1},
                            PlanXY{box.x1, box.y1}}) {
        const double s = cross(a, b, q);
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    if (lo > margin) return 1;
    if (hi < -margin) return -1;
    return 0;
}

// The part of a convex polygon (anticlockwise, in `box`) inside an
// anticlockwise triangle, into `out` (empty when they do not overlap). An
// edge with the whole box on one side is settled from the box; the polygon
// is copied only when an edge cuts it or it lies wholly inside: most
// triangles near an outline lie wholly outside one of their edges. Each
// point's side of an edge is worked out once (`sides`), for the test and
// the cut alike.
void clipToTriangle(const std::vector<PlanXY>& in, const Box& box, const Corners& c, std::vector<PlanXY>& out,
                    std::vector<PlanXY>& scratch, std::vector<double>& sides) {
    const std::vector<PlanXY>* polygon = &in;
    out.clear();
    for (std::size_t e = 0; e < 3 && polygon->size() >= 3; ++e) {
        const PlanXY& a = c.p[e];
        const PlanXY& b = c.p[(e + 1) % 3];
        const std::size_t n = polygon->size();
        // The box settles nothing a polygon of four points or fewer would not
        // settle as quickly by its points.
        if (const int side = n > 4 ? boxSide(box, a, b) : 0; side > 0) {
            continue;
        } else if (side < 0) {
            out.clear();
            return;
        }
        sides.resize(n);
        bool allIn = true, allOut = true;
        for (std::size_t i = 0; i < n; ++i) {
            const double s = cross(a, b, (*polygon)[i]);
            sides[i] = s;
            if (s < 0) allIn = false;
            if (s > 0) allOut = false;
        }
        if (allIn) continue;
        if (allOut) {
            out.clear();
            return;
        }
        scratch.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t i2 = i + 1 == n ? 0 : i + 1;
            const PlanXY& p = (*polygon)[i];
            const PlanXY& q = (*polygon)[i2];
            const double sp = sides[i], sq = sides[i2];
            if (sp >= 0) scratch.push_back(p);
            if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
                const double f = sp / (sp - sq);
                scratch.push_back({p.x + f * (q.x - p.x), p.y + f * (q.y - p.y)});
            }
        }
        out.swap(scratch);
        polygon = &out;
    }
    if (polygon == &in) out = in;
    if (out.size() < 3) out.clear();
}

// The level of the triangle's plane at p.
double levelAt(const Corners& c, const PlanXY& p) {
    const double det = cross(c.p[0], c.p[1], c.p[2]);
    const double l1 = cross(c.p[0], p, c.p[2]) / det;
    const double l2 = cross(c.p[0], c.p[1], p) / det;
    return c.z[0] + l1 * (c.z[1] - c.z[0]) + l2 * (c.z[2] - c.z[0]);
}

// A model triangle under an outline: its number, its corners anticlockwise
// and the box they lie in.
struct Under {
    std::int32_t t = 0;
    Corners c;
    Box box;
    bool finite = false;  // every corner a finite number
};

// The model's triangles whose cells meet the outline's box (`ids`), with
// their corners (`out`); false without a locator over the model's arrays, or
// when one of them has vertex numbers the model does not have or no area.
// The first `count` of `items`.
struct UnderList {
    std::vector<Under> items;
    std::size_t count = 0;
    const Under* begin() const { return items.data(); }
    const Under* end() const { return items.data() + count; }
};

bool trianglesUnder(const ModelView& m, const std::vector<PlanXY>& outline, std::vector<std::int32_t>& ids,
                    UnderList& out) {
    if (!m.locator) return false;
    double x0 = outline[0].x, y0 = outline[0].y, x1 = x0, y1 = y0;
    for (const PlanXY& p : outline) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    ids.clear();
    m.locator->trianglesInBox(x0, y0, x1, y1, ids);
    // Grown, never shrunk: the entries are all written below.
    if (out.items.size() < ids.size()) out.items.resize(ids.size());
    out.count = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        Under& u = out.items[i];
        ++out.count;
        u.t = ids[i];
        if (!cornersOf(m, u.t, u.c)) return false;
        u.box = {u.c.p[0].x, u.c.p[0].y, u.c.p[0].x, u.c.p[0].y};
        for (const PlanXY& p : u.c.p) {
            u.box.x0 = std::min(u.box.x0, p.x);
            u.box.y0 = std::min(u.box.y0, p.y);
            u.box.x1 = std::max(u.box.x1, p.x);
            u.box.y1 = std::max(u.box.y1, p.y);
        }
        u.finite = std::all_of(u.c.p.begin(), u.c.p.end(),
                               [](const PlanXY& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    }
    return true;
}

// Whether the points of a polygon are all finite numbers.
bool finitePolygon(const std::vector<PlanXY>& polygon) {
    return std::all_of(polygon.begin(), polygon.end(),
                       [](const PlanXY& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Whether a polygon in box `a` and a triangle in box `b` lie so far apart
// that no part of the one can lie in the other, however rounding falls:
// every point clipping makes lies on the polygon's sides and within the
// triangle's, to far less than this gap.
bool apart(const Box& a, const Box& b) {
    const double far = std::max({std::fabs(a.x0), std::fabs(a.x1), std::fabs(a.y0), std::fabs(a.y1), std::fabs(b.x0),
                                 std::fabs(b.x1), std::fabs(b.y0), std::fabs(b.y1)});
    const double gap = 1e-9 + 1e-12 * far;
    return a.x1 + gap < b.x0 || b.x1 + gap < a.x0 || a.y1 + gap < b.y0 || b.y1 + gap < a.y0;
}

// Whether two views read the same arrays through the same locator, so that
// the triangles under an outline are the same in both.
bool sameTriangles(const ModelView& a, const ModelView& b) {
    const auto same = [](auto x, auto y) { return x.data() == y.data() && x.size() == y.size(); };
    return a.locator == b.locator && a.PointCount == b.PointCount && same(a.X, b.X) && same(a.Y, b.Y) &&
           same(a.Z, b.Z) && same(a.Tri, b.Tri);
}

struct Part {
    std::vector<PlanXY> polygon;
    std::int16_t surface = 0;
};

// Kept from call to call: a report measures thousands of outlines.
struct Scratch {
    std::vector<PlanXY> outline, clipped, spare;
    std::vector<double> sides, depth;
    std::vector<std::int32_t> ids;
    UnderList locationUnder, measuredUnder;
    std::vector<Part> parts;
};

}  // namespace

bool PartsCoverOutline(double parts, double whole, const std::vector<PlanXY>& outline) {
    double far = 0, perimeter = 0;
    for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
        const PlanXY& p = outline[i];
        const PlanXY& q = outline[(i + 1) % n];
        far = std::max({far, std::fabs(p.x), std::fabs(p.y)});
        perimeter += std::fabs(q.x - p.x) + std::fabs(q.y - p.y);  // no shorter than the side
    }
    const double digits = 16 * std::numeric_limits<double>::epsilon() * far * perimeter;
    return std::fabs(parts - whole) <= kCoverTolerance * whole + digits;
}

bool ConvexExcavationVolume(const std::vector<PlanXY>& outlineIn, const BottomPlane& bottom,
                            const ModelRecord& measuredModel, const ModelRecord& locationModel, bool applyDip,
                            std::vector<double>& volumesBySurface, double& total, bool skipSurfaceZero) {
    total = 0;
    if (outlineIn.size() < 3 || measuredModel.NumTris < 1) return false;
    const ModelView measured = ViewOf(measuredModel);
    const ModelView location = ViewOf(locationModel);
    for (const PlanXY& p : outlineIn)
        if (bottom.at(p.x, p.y) == kNoLevel) return false;
    thread_local Scratch scratch;
    std::vector<PlanXY>& outline = scratch.outline;
    outline = outlineIn;
    double area = signedArea(outline);
    if (area < 0) {
        std::reverse(outline.begin(), outline.end());
        area = -area;
    }
    if (!(area > 0)) return false;
    const bool finite = finitePolygon(outline);

    // The outline in parts, each on one location surface.
    std::vector<Part>& parts = scratch.parts;
    std::size_t partCount = 0;
    std::vector<PlanXY>& clipped = scratch.clipped;
    const auto addPart = [&](const std::vector<PlanXY>& polygon, std::int16_t surface) {
        if (parts.size() <= partCount) parts.resize(partCount + 1);
        parts[partCount].polygon.assign(polygon.begin(), polygon.end());
        parts[partCount].surface = surface;
        ++partCount;
    };
    const UnderList* measuredUnder = &scratch.measuredUnder;
    if (location.TriCount < 1) {
        addPart(outline, 1);
    } else {
        if (!trianglesUnder(location, outline, scratch.ids, scratch.locationUnder)) return false;
        const Box box = boxOf(outline);
        double covered = 0;
        for (const Under& u : scratch.locationUnder) {
            if (finite && u.finite && apart(box, u.box)) continue;
            clipToTriangle(outline, box, u.c, clipped, scratch.spare, scratch.sides);
            if (clipped.empty()) continue;
            const double a = signedArea(clipped);
            if (!(a > 0)) continue;
            if (!isSurface(location, u.t, u.c)) return false;
            covered += a;
            addPart(clipped, surfaceOf(location, u.t));
        }
        if (!PartsCoverOutline(covered, area, outline)) return false;
        if (sameTriangles(location, measured)) measuredUnder = &scratch.locationUnder;
    }

    // Each part by the measured model's triangles.
    if (measuredUnder == &scratch.measuredUnder &&
        !trianglesUnder(measured, outline, scratch.ids, scratch.measuredUnder))
        return false;
    std::array<double, 256> volumes{};
    double covered = 0;
    std::vector<double>& depth = scratch.depth;
    for (std::size_t n = 0; n < partCount; ++n) {
        const Part& part = parts[n];
        const auto slot = static_cast<std::size_t>(std::clamp<int>(part.surface, 0, 255));
        const Box box = boxOf(part.polygon);
        const bool partFinite = finite && finitePolygon(part.polygon);
        for (const Under& u : *measuredUnder) {
            if (partFinite && u.finite && apart(box, u.box)) continue;
            const Corners& c = u.c;
            clipToTriangle(part.polygon, box, c, clipped, scratch.spare, scratch.sides);
            if (clipped.empty()) continue;
            const double a = signedArea(clipped);
            if (!(a > 0)) continue;
            if (!isSurface(measured, u.t, c)) return false;
            covered += a;
            const std::int16_t s = surfaceOf(measured, u.t);
            if (skipSurfaceZero && s <= 0) continue;
            const double dip = applyDip && s >= 0 && static_cast<std::size_t>(s) < measuredModel.Dip.size()
                                   ? measuredModel.Dip[static_cast<std::size_t>(s)]
                                   : 0;
            depth.clear();
            for (const PlanXY& p : clipped) {
                const double ground = levelAt(c, p);
                if (ground == kNoLevel || ground - dip == kNoLevel) return false;
                const double d = ground - dip - bottom.at(p.x, p.y);
                if (!(d > kLeastDepth)) return false;
                depth.push_back(d);
            }
            double v = 0;
            for (std::size_t k = 1; k + 1 < clipped.size(); ++k)
                v += cross(clipped[0], clipped[k], clipped[k + 1]) / 2 * (depth[0] + depth[k] + depth[k + 1]) / 3;
            volumes[slot] += v;
        }
    }
    if (!PartsCoverOutline(covered, area, outline)) return false;

    if (volumesBySurface.size() < volumes.size()) volumesBySurface.resize(volumes.size(), 0.0);
    for (std::size_t s = 0; s < volumes.size(); ++s) {
        if (volumes[s] == 0) continue;
        volumesBySurface[s] += volumes[s];
        total += volumes[s];
    }
    return true;
}

}  // namespace fluvanta::ground
