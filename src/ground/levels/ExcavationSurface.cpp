#include "ground/levels/ExcavationSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/levels/ConvexExcavation.h"
#include "ground/levels/OutlinePoints.h"
#include "ground/levels/SecondModelLevels.h"
#include "ground/levels/SmallTriangulation.h"
#include "ground/models/ModelTolerances.h"
#include "ground/models/TriangleSet.h"
#include "ground/sections/ModelAccess.h"
#include "ground/sections/SectionErrorLog.h"
#include "ground/sections/TriangleLevels.h"
#include "ground/sections/TriangleWalk.h"
#include "ground/triangulation/BreakLines.h"
#include "ground/triangulation/TriangulationDriver.h"
#include "ground/triangulation/TriangulationRunState.h"

namespace fluvanta::ground {

namespace {

int nextSlot(int k) { return k % 3 + 1; }

// Puts back the settings a build changes for its own run.
class BuildSettingsScope {
public:
    explicit BuildSettingsScope(int extendOption)
        : logSectionErrors_(gLogSectionErrors), option_(gExtendOptions[1]), setOption_(extendOption >= 0) {
        gLogSectionErrors = true;
        if (setOption_) gExtendOptions[1] = static_cast<std::int16_t>(extendOption);
    }
    ~BuildSettingsScope() {
        gLogSectionErrors = logSectionErrors_;
        if (setOption_) gExtendOptions[1] = option_;
    }
    BuildSettingsScope(const BuildSettingsScope&) = delete;
    BuildSettingsScope& operator=(const BuildSettingsScope&) = delete;

private:
    bool logSectionErrors_;
    std::int16_t option_;
    bool setOption_;
};

void resizePoints(ModelRecord& e, std::size_t n) {
    e.X.assign(n, 0.0);
    e.Y.assign(n, 0.0);
    e.Z.assign(n, 0.0);
    e.Z2.assign(n, 0.0);
    e.Z2Mark.assign(n, 0.0);
}

void resizeTriangles(ModelRecord& e, std::size_t n) {
    e.Tri.assign(n, TriSlots{0, 0, 0});
    e.Adj.assign(n, TriSlots{0, 0, 0});
    e.Con.assign(n, 0);
    e.Layers.assign(n, 0);
}

bool levelIn(const ModelView& g, std::int32_t t, double x, double y, double& level) {
    return t >= 1 && FlagOf(g, t) != 0 && LevelInTriangle32(t, g, x, y, level);
}

// The ground levels of the outline's corners (ground[1..3]), the triangle
// each was levelled in (0: none) and the mark of a corner levelled beyond the
// ground (-999). Entries of corners not reached (after a Cancel) are left as
// they were. False when the user cancelled the run.
struct LevelledCorners {
    std::array<double, 4> ground{}, mark{};
    std::array<std::int32_t, 4> triangles{};
};

// The ground triangle corner k is levelled in (0: none) and its level there,
// as the walks find them.
std::int32_t walkToCorner(const OutlineCorners& o, const ModelView& g, int k, std::int32_t start, double& level) {
    std::int32_t T = start;
    int e1 = 0;
    FindTriangleByWalk32(o.X[k], o.Y[k], g, T, e1);
    level = kNoLevel;
    bool levelled = levelIn(g, T, o.X[k], o.Y[k], level);
    if (!levelled && e1 != 0 && T >= 1) {
        const std::int32_t T0 = T;
        T = NeighbourOf(g, T0, e1);
        levelled = levelIn(g, T, o.X[k], o.Y[k], level);
        if (!levelled) {
            const std::int32_t p = VertexOf(g, T0, e1);
            if (FNEQUALS(o.X[k], XOf(g, p)) && FNEQUALS(o.Y[k], YOf(g, p))) {
                T = NeighbourOf(g, T0, (e1 + 1) % 3 + 1);
                levelled = levelIn(g, T, o.X[k], o.Y[k], level);
            }
        }
    }
    return levelled ? T : 0;
}

// `walked`: the same outline's corners levelled on the same ground by an
// earlier call without second-model levels (which levels every corner and
// stops at none). The walks and levels depend on nothing else, so they are
// taken from it as they stand; only the corners it could not level are
// levelled again here.
bool levelCorners(const OutlineCorners& o, const ModelView& g, bool useSecondModelLevels, LevelledCorners& c,
                  const LevelledCorners* walked = nullptr) {
    std::array<std::int32_t, 4>& cornerTriangles = c.triangles;
    if (walked) {
        cornerTriangles = {0, 0, 0, 0};
    } else {
        double cx = 0, cy = 0;
        TriangleCentroid(o.X[1], o.Y[1], o.X[2], o.Y[2], o.X[3], o.Y[3], cx, cy);
        std::int32_t start = 0;
        int edge = 0;
        FindTriangleByWalk32(cx, cy, g, start, edge);
        cornerTriangles = {0, start, 0, 0};
    }
    for (int k = 1; k <= 3; ++k) {
        const int next = nextSlot(k), after = nextSlot(next);
        const auto slot = static_cast<std::size_t>(k);
        double level = kNoLevel;
        const std::int32_t T = walked ? walked->triangles[slot] : walkToCorner(o, g, k, cornerTriangles[slot], level);
        if (walked) level = walked->ground[slot];
        const bool levelled = T != 0;
        cornerTriangles[slot] = T;
        if (levelled) {
            c.ground[slot] = level;
        } else if (useSecondModelLevels) {
            c.mark[slot] = kNoLevel;
            c.ground[slot] = LevelOnSecondModel(g, o.X[k], o.Y[k], o.Level[k], o.X[next], o.Y[next], o.X[after],
                                                o.Y[after], false);
            if (gCancelVolumeRun) return false;
        } else {
            c.ground[slot] = kNoLevel;
        }
    }
    return true;
}

// The point of the network just made that stands for point p: p itself, or,
// where the triangulation left p out for a point that coincides with it
// (within 0.0001 in easting and in northing: a crossing a hair from a ground
// vertex or from another crossing), the nearest point it kept there; 0 when
// it kept none.
std::int32_t pointStandingFor(const ModelRecord& e, std::int32_t p) {
    if (!LeftOutOfLastRun(p)) return p;
    std::int32_t best = 0;
    double bestDistance = 0;
    for (std::int32_t i = 1; i <= e.NumPts; ++i) {
        const double dx = e.X[i] - e.X[p], dy = e.Y[i] - e.Y[p];
        if (i == p || LeftOutOfLastRun(i) || std::fabs(dx) > tol::Locate || std::fabs(dy) > tol::Locate) continue;
        const double d = dx * dx + dy * dy;
        if (best == 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// The triangles of points 1..NumPts by the in-house triangulator, then each
// break line forced in as an edge. An end the triangulation left out is
// taken at the point that stands for it; a piece that comes to nothing so is
// passed over.
bool triangulateWithBreakLines(ModelRecord& e, const std::vector<BreakSegment>& breakLines) {
    LineRecords noRecords;
    std::string message;
    if (!Triangulate(e.X, e.Y, e.Z, e.NumPts, noRecords, 0, e.Tri, e.Adj, e.Con, e.Layers, e.NumTris, 0, false, false,
                     false, false, 0, 0, message, nullptr, nullptr, true))
        return false;
    // The pieces come along the ground edges in the order the cut met them,
    // so each search starts near where the last one ended.
    std::int32_t hint = e.NumTris;
    for (const BreakSegment& s : breakLines) {
        const std::int32_t a = pointStandingFor(e, s[0]), b = pointStandingFor(e, s[1]);
        if (a != 0 && b != 0 && a != b) InsertBreakSegment32(e.X, e.Y, e.Z, e.Tri, e.Adj, e.NumTris, a, b, &hint);
    }
    return e.NumTris > 0;
}

bool levelOutlineCorners(const OutlineCorners& o, const ModelView& g, ModelRecord& e, bool& allKnown,
                         bool useSecondModelLevels, std::array<std::int32_t, 4>& cornerTriangles,
                         const LevelledCorners* walked);

ExcavationStatus build(const OutlineCorners& o, const ModelView& g, ModelRecord& e,
                       std::vector<std::int32_t>& groundTriangles, const ExcavationSettings& s,
                       const LevelledCorners* walked) {
    const bool hasTriangles = g.TriCount > 0;
    resizePoints(e, hasTriangles ? 101 : 4);
    resizeTriangles(e, hasTriangles ? 101 : 2);
    e.NumPts = 0;
    e.NumTris = 0;
    groundTriangles.assign(2, 0);

    if (s.fixedLevel != kNoLevel || !hasTriangles) {
        for (int k = 1; k <= 3; ++k) {
            e.X[k] = o.X[k];
            e.Y[k] = o.Y[k];
            e.Z[k] = o.Level[k];
            e.Z2[k] = s.fixedLevel != kNoLevel ? s.fixedLevel : o.Level[k];
        }
        e.Tri[1] = {1, 2, 3};
        e.Con[1] = -1;
        e.Layers[1] = 1;
        groundTriangles[1] = 1;
        e.NumPts = 3;
        e.NumTris = 1;
        return ExcavationStatus::Built;
    }

    std::array<std::int32_t, 4> cornerTriangles{};
    bool allKnown = true;
    if (s.levelCorners) {
        if (!levelOutlineCorners(o, g, e, allKnown, s.useSecondModelLevels, cornerTriangles, walked))
            return ExcavationStatus::Cancelled;
    } else {
        for (int k = 1; k <= 3; ++k) {
            e.X[k] = o.X[k];
            e.Y[k] = o.Y[k];
            e.Z[k] = o.Level[k];
            e.Z2[k] = o.Level[k];
        }
    }
    e.NumPts = 3;

    bool built = false;
    if (s.method == 2) {
        OutlinePoints out;
        out.X = {0, e.X[1], e.X[2], e.X[3]};
        out.Y = {0, e.Y[1], e.Y[2], e.Y[3]};
        out.Level = {0, e.Z[1], e.Z[2], e.Z[3]};
        out.Ground = {0, e.Z2[1], e.Z2[2], e.Z2[3]};
        out.count = 3;
        OutlineCorners levelled = o;
        for (int k = 1; k <= 3; ++k) levelled.Level[k] = e.Z[k];
        ClipModelToOutline32(levelled, g, cornerTriangles, out);
        const std::vector<double> marks = e.Z2Mark;
        e.NumPts = out.count;
        out.X.resize(static_cast<std::size_t>(out.count) + 1);
        out.Y.resize(out.X.size());
        out.Level.resize(out.X.size());
        out.Ground.resize(out.X.size());
        e.X = std::move(out.X);
        e.Y = std::move(out.Y);
        e.Z = std::move(out.Level);
        e.Z2 = std::move(out.Ground);
        e.Z2Mark.assign(e.X.size(), 0.0);
        for (std::size_t k = 1; k <= 3 && k < marks.size(); ++k) e.Z2Mark[k] = marks[k];
        built = triangulateWithBreakLines(e, out.breakLines);
    } else if (s.method == 0 || s.method == 1) {
        if (s.method == 1) {
            std::int32_t start = 0;
            AddOutlineSectionPoints32(o.X[1], o.Y[1], e.Z[1], o.X[2], o.Y[2], e.Z[2], o.X[3], o.Y[3], e.Z[3], g, e,
                                      true, start, false);
        }
        std::int32_t count = e.NumPts;
        TriangulatePointSet32(e.X, e.Y, e.Z, e.Z2, allKnown, count, e.Tri, e.NumTris);
        e.NumPts = count;
        e.Z2Mark.resize(std::max(e.Z2Mark.size(), e.X.size()), 0.0);
        built = e.NumTris > 0;
    }

    e.MinX = e.MinY = 1e38;
    e.MaxX = e.MaxY = -1e38;
    for (std::int32_t i = 1; i <= e.NumPts; ++i) {
        if (e.X[i] > e.MaxX) e.MaxX = e.X[i];
        if (e.Y[i] > e.MaxY) e.MaxY = e.Y[i];
        if (e.X[i] < e.MinX) e.MinX = e.X[i];
        if (e.Y[i] < e.MinY) e.MinY = e.Y[i];
    }

    // Each excavation triangle takes the surface and flag of the ground
    // triangle under its centroid. The flags are sized to the triangles
    // (however many the triangulation made).
    const auto n = static_cast<std::size_t>(std::max(e.NumTris, 0)) + 1;
    e.Layers.assign(n, 0);
    e.Con.resize(n, 0);
    if (e.Adj.size() < n) e.Adj.resize(n, TriSlots{0, 0, 0});
    groundTriangles.assign(n, 0);
    std::int32_t previous = 0;
    for (std::int32_t t = 1; t <= e.NumTris; ++t) {
        const TriSlots& v = e.Tri[static_cast<std::size_t>(t)];
        double cx = 0, cy = 0;
        TriangleCentroid(e.X[v[0]], e.Y[v[0]], e.X[v[1]], e.Y[v[1]], e.X[v[2]], e.Y[v[2]], cx, cy);
        std::int32_t found = previous;
        int edge = 0;
        FindTriangleByWalk32(cx, cy, g, found, edge);
        groundTriangles[static_cast<std::size_t>(t)] = found;
        if (found != 0) {
            e.Layers[static_cast<std::size_t>(t)] =
                static_cast<std::size_t>(found) < g.Surface.size() ? g.Surface[static_cast<std::size_t>(found)] : 0;
            e.Con[static_cast<std::size_t>(t)] = FlagOf(g, found);
            previous = found;
        }
    }
    return built ? ExcavationStatus::Built : ExcavationStatus::Failed;
}


// ---- the surface cut straight from the ground ---------------------------------------------

// Points of the cut closer than this, or a part this narrow, are left to the
// model's builder (its cut takes points within 0.000001 for one).
constexpr double kApart = 0.000002;
// Ground this close to the bottom at a point of the cut is left to it too.
constexpr double kClearDepth = 0.001;

// A point of a part: the ground vertex it is (tag > 0), the corner (tag
// -1..-3) or a crossing (0), with its ground level.
struct CutPoint {
    double x, y, ground;
    std::int32_t tag;
    CutPoint() = default;  // left unset: every point is written before it is read
    CutPoint(double x_, double y_, double ground_, std::int32_t tag_) : x(x_), y(y_), ground(ground_), tag(tag_) {}
    CutPoint(const CutPoint& o) : x(o.x), y(o.y), ground(o.ground), tag(o.tag) {}
    // Field by field, as the points are written: a copy in wider pieces
    // than were written would wait on each point just made.
    CutPoint& operator=(const CutPoint& o) {
        x = o.x;
        y = o.y;
        ground = o.ground;
        tag = o.tag;
        return *this;
    }
};

double crossOf(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// A side of an outline from (ax, ay), its run dx and rise dy: leftOf is
// crossOf of the side's two ends and the point, as crossOf works it out.
// A point worked out onto a ground edge inside the outline, whose leftOf
// rounding can take from its true value, stays left of the side while the
// edge's ends lie farther left than margin.
struct OutlineSide {
    double ax, ay, dx, dy, margin;
    double leftOf(double px, double py) const { return dx * (py - ay) - dy * (px - ax); }
};

// The ground triangles still to be cut, last in first out.
class TriangleStack {
public:
    void clear() { count_ = 0; }
    bool empty() const { return count_ == 0; }
    [[gnu::always_inline]] void push(std::int32_t t) {
        if (count_ == items_.size()) items_.resize(2 * items_.size() + 64);
        items_[count_++] = t;
    }
    std::int32_t pop() { return items_[--count_]; }

private:
    std::vector<std::int32_t> items_;  // the first count_
    std::size_t count_ = 0;
};

// A ground triangle clipped by the three sides: at most six points (each
// side adds one at most).
struct ClippedPart {
    static constexpr std::size_t kMost = 8;
    std::array<CutPoint, kMost> p;
    std::size_t n = 0;
};

struct CutScratch {
    TriangleSet met;  // the ground triangles already met
    TriangleStack pending;
    ClippedPart part, next;
};

// walked: the corners as levelled here (without second-model levels), when
// the cut got as far as levelling them; else left as it was.
bool clipTriangles(const OutlineCorners& o, const ModelView& g, std::span<const double> dips,
                   std::vector<ExcavationTriangle>& out, std::optional<LevelledCorners>& walked) {
    if (g.TriCount < 1) return false;
    for (int k = 1; k <= 3; ++k)
        if (o.Level[k] == kNoLevel) return false;
    const double turn = crossOf(o.X[1], o.Y[1], o.X[2], o.Y[2], o.X[3], o.Y[3]);
    if (!(turn != 0)) return false;
    // The corners anticlockwise: a point is inside the side from c[j] to
    // c[j + 1] where it lies left of it.
    const std::array<int, 3> c = turn > 0 ? std::array<int, 3>{1, 2, 3} : std::array<int, 3>{1, 3, 2};
    // The bottom's plane, from corner 1.
    const double ux = o.X[2] - o.X[1], uy = o.Y[2] - o.Y[1], uz = o.Level[2] - o.Level[1];
    const double vx = o.X[3] - o.X[1], vy = o.Y[3] - o.Y[1], vz = o.Level[3] - o.Level[1];
    const double slopeX = (uz * vy - uy * vz) / turn, slopeY = (ux * vz - uz * vx) / turn;
    const auto bottomAt = [&](const CutPoint& q) {
        return q.tag < 0 ? o.Level[static_cast<std::size_t>(-q.tag)]
                         : o.Level[1] + slopeX * (q.x - o.X[1]) + slopeY * (q.y - o.Y[1]);
    };

    LevelledCorners corners;
    if (!levelCorners(o, g, false, corners)) return false;
    walked = corners;
    for (std::size_t k = 1; k <= 3; ++k)
        if (corners.triangles[k] < 1 || corners.ground[k] == kNoLevel) return false;

    double far = 0, x0 = o.X[1], y0 = o.Y[1], x1 = x0, y1 = y0;
    for (int k = 1; k <= 3; ++k) {
        far = std::max({far, std::fabs(o.X[k]), std::fabs(o.Y[k])});
        x0 = std::min(x0, o.X[k]);
        x1 = std::max(x1, o.X[k]);
        y0 = std::min(y0, o.Y[k]);
        y1 = std::max(y1, o.Y[k]);
    }
    // Points this close are one (what rounding leaves of a point computed
    // onto a corner or a ground vertex).
    const double same = 1e-9 + 64 * std::numeric_limits<double>::epsilon() * far;
    const auto isSame = [&](const CutPoint& a, const CutPoint& b) {
        return std::fabs(a.x - b.x) <= same && std::fabs(a.y - b.y) <= same;
    };
    // A point's rounding moves it by far less than `same`, its leftOf by
    // far less than that times the side's run and rise.
    std::array<OutlineSide, 3> sides;
    for (std::size_t j = 0; j < 3; ++j) {
        const auto a = static_cast<std::size_t>(c[j]), b = static_cast<std::size_t>(c[j == 2 ? 0 : j + 1]);
        const double dx = o.X[b] - o.X[a], dy = o.Y[b] - o.Y[a];
        sides[j] = {o.X[a], o.Y[a], dx, dy, 1000 * same * (std::fabs(dx) + std::fabs(dy))};
    }

    thread_local CutScratch s;
    s.met.clear();
    s.pending.clear();
    for (std::size_t k = 1; k <= 3; ++k)
        if (s.met.insert(corners.triangles[k])) s.pending.push(corners.triangles[k]);

    double covered = 0;
    bool oneSurface = false;
    std::int16_t surface = 0;
    while (!s.pending.empty()) {
        const std::int32_t t = s.pending.pop();
        const TriSlots& v = TriOf(g, t);
        // The corners go straight into the part to be clipped.
        std::array<CutPoint, ClippedPart::kMost>& p = s.part.p;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::int32_t i = v[k];
            if (i < 1 || i > g.PointCount) return false;
            p[k] = {XOf(g, i), YOf(g, i), ZOf(g, i), i};
        }
        const double lowX = std::min({p[0].x, p[1].x, p[2].x}), highX = std::max({p[0].x, p[1].x, p[2].x});
        const double lowY = std::min({p[0].y, p[1].y, p[2].y}), highY = std::max({p[0].y, p[1].y, p[2].y});
        if (highX < x0 - same || lowX > x1 + same || highY < y0 - same || lowY > y1 + same) continue;
        const double groundTurn = crossOf(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        // Model triangles run anticlockwise (the walks rely on it); one
        // without area holds nothing.
        if (groundTurn < 0) return false;
        if (!(groundTurn > 0)) continue;

        // The ground triangle clipped by each side of the outline: most
        // lie wholly inside every side, or wholly outside one.
        std::array<std::array<double, 3>, 3> inside;  // [side][vertex]: left of the side
        // outside[k]: bit j set where vertex k lies right of side j;
        // clear: bit j set where every vertex lies left of side j by more
        // than its margin.
        std::array<unsigned, 3> outside{0, 0, 0};
        unsigned clear = 0;
        bool beyond = false;
        for (std::size_t j = 0; j < 3; ++j) {
            bool anyIn = false, allClear = true;
            for (std::size_t k = 0; k < 3; ++k) {
                const double left = sides[j].leftOf(p[k].x, p[k].y);
                inside[j][k] = left;
                anyIn = anyIn || left > 0;
                allClear = allClear && left > sides[j].margin;
                if (left < 0) outside[k] |= 1u << j;
            }
            if (!anyIn) beyond = true;
            if (allClear) clear |= 1u << j;
        }
        if (beyond) continue;
        const bool cut = (outside[0] | outside[1] | outside[2]) != 0;
        const bool noLevel = p[0].ground == kNoLevel || p[1].ground == kNoLevel || p[2].ground == kNoLevel;
        ClippedPart* clipped = &s.part;
        ClippedPart* spare = &s.next;
        clipped->n = 3;
        if (cut) {
            for (std::size_t j = 0; j < 3 && clipped->n >= 3; ++j) {
                // Every point of the part lies left of a side the triangle
                // clears (its crossings lie on the triangle's edges but for
                // rounding far within the margin): clipping keeps them all.
                if (clear & (1u << j)) continue;
                const ClippedPart& from = *clipped;
                ClippedPart& to = *spare;
                to.n = 0;
                std::array<double, ClippedPart::kMost> side;  // the first from.n
                if (j == 0)
                    for (std::size_t i = 0; i < 3; ++i) side[i] = inside[0][i];
                else
                    for (std::size_t i = 0; i < from.n; ++i) side[i] = sides[j].leftOf(from.p[i].x, from.p[i].y);
                for (std::size_t i = 0; i < from.n; ++i) {
                    const std::size_t i2 = i + 1 == from.n ? 0 : i + 1;
                    const CutPoint& q = from.p[i];
                    const CutPoint& r = from.p[i2];
                    const double sq = side[i], sr = side[i2];
                    if (sq >= 0) to.p[to.n++] = q;
                    if ((sq > 0 && sr < 0) || (sq < 0 && sr > 0)) {
                        const double f = sq / (sq - sr);
                        to.p[to.n++] = {q.x + f * (r.x - q.x), q.y + f * (r.y - q.y), q.ground + f * (r.ground - q.ground), 0};
                    }
                }
                std::swap(clipped, spare);
            }
            if (clipped->n < 3) continue;
        }
        ClippedPart& part = *clipped;
        // A point on a corner (to the model's own test, FNEQUALS) is that
        // corner, with the corner's levels; a point repeated is one.
        // Every point of the part lies within the triangle's box, but for
        // the rounding of its crossings (a few units in the last place,
        // well within `same`); a point taken for one corner can be taken
        // again for another within the tolerance of it. A corner farther
        // off than three tolerances is none of them.
        for (int k = 1; k <= 3; ++k) {
            const double reach = 3 * fluvanta::tol::Equals + 4 * same;
            if (o.X[k] < lowX - reach || o.X[k] > highX + reach || o.Y[k] < lowY - reach || o.Y[k] > highY + reach)
                continue;
            for (std::size_t i = 0; i < part.n; ++i)
                if (FNEQUALS(part.p[i].x, o.X[k]) && FNEQUALS(part.p[i].y, o.Y[k]))
                    part.p[i] = {o.X[k], o.Y[k], corners.ground[static_cast<std::size_t>(k)], -k};
        }
        if (cut) {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < part.n; ++i) {
                const CutPoint& q = part.p[i];
                if (kept > 0 && isSame(part.p[kept - 1], q)) {
                    if (part.p[kept - 1].tag == 0) part.p[kept - 1] = q;
                    continue;
                }
                if (kept != i) part.p[kept] = q;  // (most parts repeat no point)
                ++kept;
            }
            while (kept > 1 && isSame(part.p[kept - 1], part.p[0])) {
                if (part.p[0].tag == 0) part.p[0] = part.p[kept - 1];
                --kept;
            }
            part.n = kept;
        }
        const std::size_t n = part.n;
        if (n < 3) continue;
        double area2 = 0;
        for (std::size_t k = 1; k + 1 < n; ++k)
            area2 += crossOf(part.p[0].x, part.p[0].y, part.p[k].x, part.p[k].y, part.p[k + 1].x, part.p[k + 1].y);
        if (!(area2 > 0)) continue;

        // A part of the outline lies on this triangle.
        if (FlagOf(g, t) == 0) return false;
        if (noLevel) return false;
        const std::int16_t here = static_cast<std::size_t>(t) < g.Surface.size() ? g.Surface[static_cast<std::size_t>(t)] : 0;
        if (oneSurface && here != surface) return false;
        oneSurface = true;
        surface = here;
        // Each point off each edge it is not an end of, round from the
        // edge's far end.
        for (std::size_t e = 0; e < n; ++e) {
            const std::size_t e2 = e + 1 == n ? 0 : e + 1;
            const CutPoint& a = part.p[e];
            const CutPoint& b = part.p[e2];
            const double length2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
            const double least = kApart * kApart * length2;
            for (std::size_t i = e2 + 1 == n ? 0 : e2 + 1; i != e; i = i + 1 == n ? 0 : i + 1) {
                const double off = crossOf(a.x, a.y, b.x, b.y, part.p[i].x, part.p[i].y);
                if (off * off < least) return false;
            }
        }
        const double dip = surface >= 0 && static_cast<std::size_t>(surface) < dips.size()
                               ? dips[static_cast<std::size_t>(surface)]
                               : 0;
        std::array<double, ClippedPart::kMost> bottoms;  // the first n
        for (std::size_t k = 0; k < n; ++k) {
            const CutPoint& q = part.p[k];
            const double bottom = bottomAt(q);
            const double depth = q.ground - bottom;
            if (!(std::fabs(depth) > kClearDepth) || !(std::fabs(depth - dip) > kClearDepth)) return false;
            bottoms[k] = bottom;
        }
        const auto corner = [&](std::size_t k) {
            return SurfaceCorner{part.p[k].x, part.p[k].y, bottoms[k], part.p[k].ground};
        };
        for (std::size_t k = 1; k + 1 < n; ++k) out.push_back({{corner(0), corner(k), corner(k + 1)}, surface});
        covered += area2 / 2;

        // On across every edge that reaches inside the outline (an edge
        // wholly beyond one side leads nowhere the outline covers).
        const TriSlots& adj = AdjOf(g, t);
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t k2 = k == 2 ? 0 : k + 1;
            const bool leadsInside = (outside[k] & outside[k2]) == 0;
            const std::int32_t across = adj[k];  // across the edge from vertex slot k
            if (leadsInside && across >= 1 && s.met.insert(across)) {
                s.pending.push(across);
                // Its corners and links are read soon: fetch them while this
                // triangle's other edges are looked at.
                const auto a = static_cast<std::size_t>(across);
                if (a < g.Tri.size()) __builtin_prefetch(&g.Tri[a]);
                if (a < g.Adj.size()) __builtin_prefetch(&g.Adj[a]);
            }
        }
    }
    const std::vector<PlanXY> outline = {{o.X[1], o.Y[1]}, {o.X[2], o.Y[2]}, {o.X[3], o.Y[3]}};
    return PartsCoverOutline(covered, std::fabs(turn) / 2, outline);
}
bool levelOutlineCorners(const OutlineCorners& o, const ModelView& g, ModelRecord& e, bool& allKnown,
                         bool useSecondModelLevels, std::array<std::int32_t, 4>& cornerTriangles,
                         const LevelledCorners* walked) {
    for (int k = 1; k <= 3; ++k) {
        e.X[k] = o.X[k];
        e.Y[k] = o.Y[k];
        e.Z[k] = o.Level[k];
    }
    LevelledCorners levelled;
    for (std::size_t k = 1; k <= 3; ++k) {
        levelled.ground[k] = e.Z2[k];
        levelled.mark[k] = e.Z2Mark[k];
    }
    const auto keep = [&] {
        for (std::size_t k = 1; k <= 3; ++k) {
            e.Z2[k] = levelled.ground[k];
            e.Z2Mark[k] = levelled.mark[k];
        }
        cornerTriangles = levelled.triangles;
    };
    bool finished = false;
    try {
        finished = levelCorners(o, g, useSecondModelLevels, levelled, walked);
    } catch (const RuntimeError&) {
        keep();  // the corners levelled before the error stay levelled
        throw;
    }
    keep();
    if (!finished) return false;
    e.NumPts = 3;
    allKnown = true;
    for (int k = 1; k <= 3; ++k)
        if (e.Z[k] == kNoLevel || e.Z2[k] == kNoLevel) allKnown = false;
    return true;
}

ExcavationStatus buildExcavationModel(const OutlineCorners& outline, const ModelView& ground, ModelRecord& excavation,
                                      std::vector<std::int32_t>& groundTriangles, const ExcavationSettings& settings,
                                      const LevelledCorners* walked) {
    BuildSettingsScope scope(settings.extendOption);
    excavation.locator.reset();
    excavation.indexes.reset();
    ExcavationStatus status = ExcavationStatus::Failed;
    try {
        status = build(outline, ground, excavation, groundTriangles, settings, walked);
    } catch (const RuntimeError&) {
        // The model keeps what was filled; the caller measures nothing of it.
        status = ExcavationStatus::Failed;
    }
    return status;
}

bool clipExcavationTriangles(const OutlineCorners& outline, const ModelView& ground, std::span<const double> dips,
                             std::vector<ExcavationTriangle>& out, std::optional<LevelledCorners>& walked) {
    const std::size_t first = out.size();
    bool answered = false;
    try {
        answered = clipTriangles(outline, ground, dips, out, walked);
    } catch (const RuntimeError&) {
        answered = false;  // a damaged model: its builder reports it
    }
    if (!answered) out.resize(first);
    return answered;
}

}  // namespace

bool LevelOutlineCorners32(const OutlineCorners& o, const ModelView& g, ModelRecord& e, bool& allKnown,
                           bool useSecondModelLevels, std::array<std::int32_t, 4>& cornerTriangles) {
    return levelOutlineCorners(o, g, e, allKnown, useSecondModelLevels, cornerTriangles, nullptr);
}

ExcavationStatus BuildExcavationModel(const OutlineCorners& outline, const ModelView& ground, ModelRecord& excavation,
                                      std::vector<std::int32_t>& groundTriangles, const ExcavationSettings& settings) {
    return buildExcavationModel(outline, ground, excavation, groundTriangles, settings, nullptr);
}

bool ClipExcavationTriangles(const OutlineCorners& outline, const ModelView& ground, std::span<const double> dips,
                             std::vector<ExcavationTriangle>& out) {
    std::optional<LevelledCorners> walked;
    return clipExcavationTriangles(outline, ground, dips, out, walked);
}

ExcavationStatus ExcavationTriangles(const OutlineCorners& outline, const ModelView& ground,
                                     std::span<const double> dips, std::vector<ExcavationTriangle>& out) {
    // The model is built only where the cut cannot answer; it levels the
    // corners as the cut did (bar the second-model levels), so it takes the
    // cut's walks.
    std::optional<LevelledCorners> walked;
    if (clipExcavationTriangles(outline, ground, dips, out, walked)) return ExcavationStatus::Built;
    ModelRecord e;
    std::vector<std::int32_t> under;
    const ExcavationStatus status =
        buildExcavationModel(outline, ground, e, under, ExcavationSettings{}, walked ? &*walked : nullptr);
    if (status != ExcavationStatus::Built) return status;
    for (std::int32_t i = 1; i <= e.NumTris; ++i) {
        const auto& tri = e.Tri[static_cast<std::size_t>(i)];
        ExcavationTriangle t;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto v = static_cast<std::size_t>(tri[k]);
            t.corners[k] = {e.X[v], e.Y[v], e.Z[v], v < e.Z2.size() ? e.Z2[v] : kNoLevel};
        }
        t.surface = static_cast<std::size_t>(i) < e.Layers.size() ? e.Layers[static_cast<std::size_t>(i)] : 0;
        out.push_back(t);
    }
    return status;
}

}  // namespace fluvanta::ground
