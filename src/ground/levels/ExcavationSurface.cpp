#include "ground/levels/ExcavationSurface.h"

#include <string>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/levels/OutlinePoints.h"
#include "ground/levels/SecondModelLevels.h"
#include "ground/levels/SmallTriangulation.h"
#include "ground/sections/ModelAccess.h"
#include "ground/sections/SectionErrorLog.h"
#include "ground/sections/TriangleLevels.h"
#include "ground/sections/TriangleWalk.h"
#include "ground/triangulation/BreakLines.h"
#include "ground/triangulation/TriangulationDriver.h"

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

// The triangles of points 1..NumPts by the in-house triangulator, then each
// break line forced in as an edge.
bool triangulateWithBreakLines(ModelRecord& e, const std::vector<BreakSegment>& breakLines) {
    LineRecords noRecords;
    std::string message;
    if (!Triangulate(e.X, e.Y, e.Z, e.NumPts, noRecords, 0, e.Tri, e.Adj, e.Con, e.Layers, e.NumTris, 0, false, false,
                     false, false, 0, 0, message, nullptr, nullptr, true))
        return false;
    // The pieces come along the ground edges in the order the cut met them,
    // so each search starts near where the last one ended.
    std::int32_t hint = e.NumTris;
    for (const BreakSegment& s : breakLines)
        if (s[0] != s[1]) InsertBreakSegment32(e.X, e.Y, e.Z, e.Tri, e.Adj, e.NumTris, s[0], s[1], &hint);
    return e.NumTris > 0;
}

ExcavationStatus build(const OutlineCorners& o, const ModelView& g, ModelRecord& e,
                       std::vector<std::int32_t>& groundTriangles, const ExcavationSettings& s) {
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
        if (!LevelOutlineCorners32(o, g, e, allKnown, s.useSecondModelLevels, cornerTriangles))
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

}  // namespace

bool LevelOutlineCorners32(const OutlineCorners& o, const ModelView& g, ModelRecord& e, bool& allKnown,
                           bool useSecondModelLevels, std::array<std::int32_t, 4>& cornerTriangles) {
    for (int k = 1; k <= 3; ++k) {
        e.X[k] = o.X[k];
        e.Y[k] = o.Y[k];
        e.Z[k] = o.Level[k];
    }
    double cx = 0, cy = 0;
    TriangleCentroid(o.X[1], o.Y[1], o.X[2], o.Y[2], o.X[3], o.Y[3], cx, cy);
    std::int32_t start = 0;
    int edge = 0;
    FindTriangleByWalk32(cx, cy, g, start, edge);
    cornerTriangles = {0, start, 0, 0};
    for (int k = 1; k <= 3; ++k) {
        const int next = nextSlot(k), after = nextSlot(next);
        std::int32_t T = cornerTriangles[static_cast<std::size_t>(k)];
        int e1 = 0;
        FindTriangleByWalk32(o.X[k], o.Y[k], g, T, e1);
        double level = kNoLevel;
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
        cornerTriangles[static_cast<std::size_t>(k)] = levelled ? T : 0;
        if (levelled) {
            e.Z2[k] = level;
        } else if (useSecondModelLevels) {
            e.Z2Mark[k] = kNoLevel;
            e.Z2[k] = LevelOnSecondModel(g, o.X[k], o.Y[k], o.Level[k], o.X[next], o.Y[next], o.X[after], o.Y[after],
                                         false);
            if (gCancelVolumeRun) return false;
        } else {
            e.Z2[k] = kNoLevel;
        }
    }
    e.NumPts = 3;
    allKnown = true;
    for (int k = 1; k <= 3; ++k)
        if (e.Z[k] == kNoLevel || e.Z2[k] == kNoLevel) allKnown = false;
    return true;
}

ExcavationStatus BuildExcavationModel(const OutlineCorners& outline, const ModelView& ground, ModelRecord& excavation,
                                      std::vector<std::int32_t>& groundTriangles, const ExcavationSettings& settings) {
    BuildSettingsScope scope(settings.extendOption);
    excavation.locator.reset();
    excavation.indexes.reset();
    ExcavationStatus status = ExcavationStatus::Failed;
    try {
        status = build(outline, ground, excavation, groundTriangles, settings);
    } catch (const RuntimeError&) {
        // The model keeps what was filled; the caller measures nothing of it.
        status = ExcavationStatus::Failed;
    }
    return status;
}

}  // namespace fluvanta::ground
