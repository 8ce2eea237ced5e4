#include "ground/levels/OutlineCut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "ground/GroundTestModels.h"
#include "ground/sections/TriangleWalk.h"

namespace fluvanta::ground {
namespace {

using test::GridModel;

double Ground(double x, double y) { return 40 + 0.02 * (x - 400000) - 0.01 * (y - 300000); }

// The outline's plane through its corners' levels.
double OutlinePlane(const OutlineCorners& o, double x, double y) {
    const double x1 = o.X[1], y1 = o.Y[1], z1 = o.Level[1];
    const double ax = o.X[2] - x1, ay = o.Y[2] - y1, az = o.Level[2] - z1;
    const double bx = o.X[3] - x1, by = o.Y[3] - y1, bz = o.Level[3] - z1;
    const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    return z1 - (nx * (x - x1) + ny * (y - y1)) / nz;
}

OutlineCorners OutlineOutlineCut(double x1, double y1, double x2, double y2, double x3, double y3) {
    OutlineCorners o;
    o.X = {0, x1, x2, x3};
    o.Y = {0, y1, y2, y3};
    o.Level = {0, Ground(x1, y1) - 1.5, Ground(x2, y2) - 2, Ground(x3, y3) - 2.5};
    return o;
}

OutlinePoints CutTo(const OutlineCorners& o, const ModelRecord& r) {
    const ModelView v = ViewOf(r);
    std::array<std::int32_t, 4> corners{};
    for (int k = 1; k <= 3; ++k) {
        std::int32_t t = 0;
        int edge = 0;
        FindTriangleByWalk32(o.X[static_cast<std::size_t>(k)], o.Y[static_cast<std::size_t>(k)], v, t, edge);
        corners[static_cast<std::size_t>(k)] = t;
    }
    OutlinePoints p;
    p.X.assign(4, 0);
    p.Y.assign(4, 0);
    p.Level.assign(4, 0);
    p.Ground.assign(4, 0);
    for (std::size_t k = 1; k <= 3; ++k) {
        p.X[k] = o.X[k];
        p.Y[k] = o.Y[k];
        p.Level[k] = o.Level[k];
        p.Ground[k] = Ground(o.X[k], o.Y[k]);
    }
    p.count = 3;
    ClipModelToOutline32(o, v, corners, p);
    return p;
}

TEST(ClipModelToOutline32, InsideOneTriangleAddsNothing) {
    const ModelRecord r = GridModel(10, 10, 10, 400000, 300000, Ground);
    // Inside the lower triangle of cell (2, 2): below its diagonal.
    const OutlinePoints p = CutTo(OutlineOutlineCut(400023, 300021, 400028, 300022, 400028, 300026), r);
    EXPECT_EQ(p.count, 3);
    EXPECT_TRUE(p.breakLines.empty());
}

// A large outline over a grid: every grid vertex strictly inside comes once,
// every crossing of a grid edge with a side comes once, each point carries
// its ground level and its level on the outline's plane, and the break
// lines are exactly the pieces of grid edges inside the outline.
TEST(ClipModelToOutline32, PointsLevelsAndBreakLinesOverAGrid) {
    const ModelRecord r = GridModel(10, 10, 10, 400000, 300000, Ground);
    const OutlineCorners o = OutlineOutlineCut(400012.3, 300011.7, 400077.1, 300024.9, 400031.4, 300068.2);
    const OutlinePoints p = CutTo(o, r);
    // Grid vertices strictly inside, counted independently.
    auto inside = [&](double x, double y) {
        auto side = [&](int a, int b) {
            return (o.X[b] - o.X[a]) * (y - o.Y[a]) - (o.Y[b] - o.Y[a]) * (x - o.X[a]);
        };
        const double s1 = side(1, 2), s2 = side(2, 3), s3 = side(3, 1);
        return (s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0);
    };
    int vertices = 0;
    for (std::int32_t i = 1; i <= r.NumPts; ++i) vertices += inside(r.X[i], r.Y[i]);
    ASSERT_GT(vertices, 10);
    int found = 0;
    std::set<std::pair<long, long>> seen;
    for (std::int32_t i = 4; i <= p.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_TRUE(seen.insert({std::lround(p.X[k] * 1000), std::lround(p.Y[k] * 1000)}).second) << i;
        EXPECT_NEAR(p.Ground[k], Ground(p.X[k], p.Y[k]), 1e-9) << i;
        EXPECT_NEAR(p.Level[k], OutlinePlane(o, p.X[k], p.Y[k]), 1e-9) << i;
        const bool isVertex = std::fabs(p.X[k] / 10 - std::round(p.X[k] / 10)) < 1e-9 &&
                              std::fabs(p.Y[k] / 10 - std::round(p.Y[k] / 10)) < 1e-9;
        if (isVertex) {
            ++found;
            EXPECT_TRUE(inside(p.X[k], p.Y[k])) << i;
        }
    }
    EXPECT_EQ(found, vertices);
    // Every break line runs along a grid edge (horizontal, vertical or the
    // south-west to north-east diagonal of its cell), within the outline,
    // and no two are the same.
    std::set<std::pair<std::int32_t, std::int32_t>> lines;
    for (const BreakSegment& b : p.breakLines) {
        ASSERT_GE(b[0], 1);
        ASSERT_LE(b[0], p.count);
        ASSERT_GE(b[1], 1);
        ASSERT_LE(b[1], p.count);
        EXPECT_TRUE(lines.insert({std::min(b[0], b[1]), std::max(b[0], b[1])}).second);
        const auto a = static_cast<std::size_t>(b[0]), c = static_cast<std::size_t>(b[1]);
        const double dx = p.X[c] - p.X[a], dy = p.Y[c] - p.Y[a];
        const double mx = (p.X[a] + p.X[c]) / 2, my = (p.Y[a] + p.Y[c]) / 2;
        EXPECT_TRUE(std::fabs(dx) < 1e-9 || std::fabs(dy) < 1e-9 || std::fabs(dx - dy) < 1e-9) << dx << " " << dy;
        EXPECT_TRUE(inside(mx, my)) << mx << " " << my;
    }
    // Each grid vertex inside is the end of six grid edges, each of which
    // is (a piece of) a break line.
    for (std::int32_t i = 4; i <= p.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (std::fabs(p.X[k] / 10 - std::round(p.X[k] / 10)) > 1e-9 ||
            std::fabs(p.Y[k] / 10 - std::round(p.Y[k] / 10)) > 1e-9)
            continue;
        int ends = 0;
        for (const BreakSegment& b : p.breakLines) ends += (b[0] == i) + (b[1] == i);
        EXPECT_EQ(ends, 6) << p.X[k] << " " << p.Y[k];
    }
}

// The cut against the ground edges clipped to the outline one by one: each
// edge of a triangle with surface, cut to the outline (Cyrus-Beck), gives a
// piece of positive length inside it; the pieces not lying along a side are
// the break lines, and their ends other than the corners are the points.
// Outlines over the model's south-west corner (with the model's first point
// inside and no corner in its first triangle, whose south edge only that
// triangle holds), over its north-east corner, inside it, across its south
// edge with every corner off it, and with the first corner over the first
// triangle when that triangle has no surface (its south edge is then no
// ground edge). Over a triangle without surface that parts the ground under
// the outline in two: triangle 1 (south-west cell, below its diagonal) under
// the outline (1, 6), (12, 3), (2, 29.5), whose piece east of x = 10,
// (10, 3.545) to (12, 3) to (10, 8.3), meets the rest only across that
// triangle (listed from two corners); triangle 2 (the same cell above its
// diagonal) under the same outline, which leaves triangles 1 and 4 apart
// from the cells north; and triangles 3 and 7 (the second and fourth cells
// below their diagonals) under a thin outline along the first row, (1, 2),
// (45, 5), (1, 8), in three parts, the middle one (cells 3 and 4 but for
// triangle 7) holding no corner. A hole that leaves the ground in one part:
// the whole south-west cell under (1, 6), (22, 3), (3, 39.5), whose part
// east of x = 10 meets the north across y = 10. Parts reached only across
// holes: triangle 1 walled in by triangles 2 and 4 without surface, which
// hold corners 1 and 2; the cells east 10..20 and 30..40 of the first row
// without surface, so that the cell between is reached across two holes
// each way; the triangle 45 (20, 20), (30, 20), (30, 30) ringed by holes
// under an outline that holds it whole, and with two holes beside it under
// an outline whose third side, along x - y = 5, alone crosses its edges;
// the same triangle below the hole of its cell's upper half, with the
// outline's tip (26, 18) on a hole south of it, reached only across its
// diagonal. And a model in two pieces, the column east 20..30 left out, the
// west piece under no corner but the first, on its vertex (10, 10).
TEST(ClipModelToOutline32, TheBreakLinesAreTheGroundEdgesClippedToTheOutline) {
    const ModelRecord grid = GridModel(10, 10, 10, 400000, 300000, Ground);
    ModelRecord holed = grid;
    holed.Con[1] = 0;
    holed.RebuildLocator();
    ModelRecord twoHoles = grid;
    twoHoles.Con[3] = 0;
    twoHoles.Con[7] = 0;
    ModelRecord upperHalf = grid;
    upperHalf.Con[2] = 0;
    ModelRecord wholeCell = holed;
    wholeCell.Con[2] = 0;
    const auto withHoles = [&](std::initializer_list<std::int32_t> holes) {
        ModelRecord r = grid;
        for (const std::int32_t t : holes) r.Con[static_cast<std::size_t>(t)] = 0;
        return r;
    };
    const ModelRecord walledIn = withHoles({2, 4});
    const ModelRecord twoCells = withHoles({3, 4, 7, 8});
    const ModelRecord ringed = withHoles({26, 46, 48});
    const ModelRecord besideSide = withHoles({26, 48});
    const ModelRecord belowHole = withHoles({26, 46});
    ModelRecord apart;
    {
        std::vector<std::array<double, 3>> pts;
        for (int j = 0; j <= 10; ++j)
            for (int i = 0; i <= 10; ++i) {
                const double x = 400000 + 10 * i, y = 300000 + 10 * j;
                pts.push_back({x, y, Ground(x, y)});
            }
        std::vector<TriSlots> tris;
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 10; ++i) {
                if (i == 2) continue;
                const std::int32_t a = j * 11 + i + 1, b = a + 1, c = a + 12, d = a + 11;
                tris.push_back({a, b, c});
                tris.push_back({a, c, d});
            }
        apart = test::RecordFromTriangles(pts, tris);
        apart.RebuildLocator();
    }
    // The same grid with its points 1 and 61 numbered the other way round:
    // point 1 at (400050, 300050), among the grid's, with six triangles round it.
    ModelRecord renumbered = grid;
    std::swap(renumbered.X[1], renumbered.X[61]);
    std::swap(renumbered.Y[1], renumbered.Y[61]);
    std::swap(renumbered.Z[1], renumbered.Z[61]);
    for (std::int32_t t = 1; t <= renumbered.NumTris; ++t)
        for (std::int32_t& v : renumbered.Tri[t]) v = v == 1 ? 61 : v == 61 ? 1 : v;
    renumbered.RebuildLocator();
    using Key = std::pair<long, long>;
    auto key = [](double x, double y) { return Key{std::lround((x - 400000) * 1e4), std::lround((y - 300000) * 1e4)}; };
    struct Case {
        const ModelRecord* model;
        double c[6];
    } cases[] = {
        {&grid, {400016, 300004, 400003, 300016, 399996, 299997}},
        {&grid, {400096.5, 300083.5, 400104, 300106, 400081.5, 300097.2}},
        {&grid, {400012.3, 300011.7, 400077.1, 300024.9, 400031.4, 300068.2}},
        {&grid, {400080.5, 299990.5, 400110.5, 300021.5, 400115.5, 299985.5}},
        {&holed, {400007, 300002.5, 400026.2, 300013.1, 400004.4, 300021.3}},
        {&holed, {400007, 300002.5, 400030.5, 299990.5, 399990.5, 300030.5}},
        {&holed, {400001, 300006, 400012, 300003, 400002, 300029.5}},
        {&holed, {400002, 300029.5, 400001, 300006, 400012, 300003}},
        {&upperHalf, {400001, 300006, 400012, 300003, 400002, 300029.5}},
        {&twoHoles, {400001, 300002, 400045, 300005, 400001, 300008}},
        {&wholeCell, {400001, 300006, 400022, 300003, 400003, 300039.5}},
        {&walledIn, {400001, 300006, 400012, 300003, 400002, 300029.5}},
        {&twoCells, {400001, 300002, 400045, 300005, 400001, 300008}},
        {&ringed, {400005, 300005, 400060, 300008, 400015, 300055}},
        {&besideSide, {400015, 300010, 400060, 300005, 400045, 300040}},
        {&belowHole, {400026, 300018, 400027, 300045, 400014, 300040}},
        {&apart, {400010, 300010, 400042, 300004, 400038, 300024}},
        {&renumbered, {400012.3, 300011.7, 400077.1, 300024.9, 400031.4, 300068.2}},
        // The first corner on the grid vertex (400050, 300050), the outline
        // reaching out from it north-east, north-west, south-west and
        // south-east, anticlockwise and clockwise.
        {&grid, {400050, 300050, 400081.3, 300044.1, 400066.2, 300079.9}},
        {&grid, {400050, 300050, 400036.2, 300079.9, 400021.3, 300054.1}},
        {&grid, {400050, 300050, 400021.3, 300044.1, 400036.2, 300019.9}},
        {&grid, {400050, 300050, 400066.2, 300019.9, 400079.3, 300045.1}},
        {&grid, {400050, 300050, 400066.2, 300079.9, 400081.3, 300044.1}},
        {&grid, {400050, 300050, 400021.3, 300054.1, 400036.2, 300079.9}},
        {&grid, {400050, 300050, 400036.2, 300019.9, 400021.3, 300044.1}},
        {&grid, {400050, 300050, 400079.3, 300045.1, 400066.2, 300019.9}},
    };
    for (const Case& k : cases) {
        const ModelRecord& r = *k.model;
        const double* c = k.c;
        if (k.model != &renumbered) {
            ASSERT_EQ(r.Tri[1], (TriSlots{1, 2, 13}));
        }
        const OutlineCorners o = OutlineOutlineCut(c[0], c[1], c[2], c[3], c[4], c[5]);
        const double turn = (o.X[2] - o.X[1]) * (o.Y[3] - o.Y[1]) - (o.Y[2] - o.Y[1]) * (o.X[3] - o.X[1]);
        std::set<Key> corners, points;
        std::set<std::pair<Key, Key>> lines;
        for (std::size_t k = 1; k <= 3; ++k) corners.insert(key(o.X[k], o.Y[k]));
        std::set<std::pair<std::int32_t, std::int32_t>> edges;
        for (std::int32_t t = 1; t <= r.NumTris; ++t) {
            if (r.Con[t] == 0) continue;
            for (int e = 0; e < 3; ++e) {
                const std::int32_t a = r.Tri[t][e], b = r.Tri[t][(e + 1) % 3];
                if (!edges.insert({std::min(a, b), std::max(a, b)}).second) continue;
                // The edge a + s (b - a), 0 <= s <= 1, cut by each side's
                // inner half plane.
                const double ax = r.X[a], ay = r.Y[a], dx = r.X[b] - ax, dy = r.Y[b] - ay;
                double lo = 0, hi = 1;
                bool alongSide = false;
                for (std::size_t k = 1; k <= 3; ++k) {
                    const std::size_t k2 = k % 3 + 1;
                    const double sx = o.X[k2] - o.X[k], sy = o.Y[k2] - o.Y[k];
                    const double at = (turn > 0 ? 1 : -1) * (sx * (ay - o.Y[k]) - sy * (ax - o.X[k]));
                    const double rate = (turn > 0 ? 1 : -1) * (sx * dy - sy * dx);
                    if (std::fabs(rate) < 1e-12) {
                        if (at < 0) lo = 2;
                        alongSide = alongSide || std::fabs(at) < 1e-9;
                        continue;
                    }
                    const double s = -at / rate;
                    if (rate > 0) lo = std::max(lo, s);
                    else hi = std::min(hi, s);
                }
                if (hi - lo < 1e-9 || alongSide) continue;
                const Key u = key(ax + lo * dx, ay + lo * dy), v = key(ax + hi * dx, ay + hi * dy);
                lines.insert({std::min(u, v), std::max(u, v)});
                for (const Key& end : {u, v})
                    if (!corners.contains(end)) points.insert(end);
            }
        }
        ASSERT_GT(lines.size(), 5u) << c[0];
        const OutlinePoints p = CutTo(o, r);
        std::set<Key> gotPoints;
        for (std::int32_t i = 4; i <= p.count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            gotPoints.insert(key(p.X[k], p.Y[k]));
            EXPECT_NEAR(p.Ground[k], Ground(p.X[k], p.Y[k]), 1e-9) << i;
            EXPECT_NEAR(p.Level[k], OutlinePlane(o, p.X[k], p.Y[k]), 1e-9) << i;
        }
        EXPECT_EQ(static_cast<std::size_t>(p.count - 3), gotPoints.size()) << c[0];
        EXPECT_EQ(gotPoints, points) << c[0];
        std::set<std::pair<Key, Key>> gotLines;
        for (const BreakSegment& s : p.breakLines) {
            const auto u = static_cast<std::size_t>(s[0]), v = static_cast<std::size_t>(s[1]);
            const Key ku = key(p.X[u], p.Y[u]), kv = key(p.X[v], p.Y[v]);
            gotLines.insert({std::min(ku, kv), std::max(ku, kv)});
        }
        EXPECT_EQ(p.breakLines.size(), gotLines.size()) << c[0];
        EXPECT_EQ(gotLines, lines) << c[0];
    }
}

// A corner on a grid vertex, or on a grid edge between vertices, is that
// corner: no point is added at it, and the grid diagonal from it to the
// vertex (400040, 300040) inside is one break line from the corner's number.
TEST(ClipModelToOutline32, ACornerOnAVertexOrAnEdgeIsThatCorner) {
    const ModelRecord r = GridModel(10, 10, 10, 400000, 300000, Ground);
    struct Case {
        OutlineCorners outline;
        std::int32_t corner;
        double x, y;
    } cases[] = {
        {OutlineOutlineCut(400030, 300030, 400071.3, 300034.1, 400036.2, 300069.9), 1, 400030, 300030},
        {OutlineOutlineCut(400071.3, 300044.1, 400046.2, 300079.9, 400035, 300035), 3, 400035, 300035},
        {OutlineOutlineCut(400035, 300035, 400071.3, 300044.1, 400046.2, 300079.9), 1, 400035, 300035},
    };
    for (const Case& c : cases) {
        const OutlinePoints p = CutTo(c.outline, r);
        for (std::int32_t i = 4; i <= p.count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_FALSE(std::fabs(p.X[k] - c.x) < 1e-6 && std::fabs(p.Y[k] - c.y) < 1e-6) << c.corner << " " << i;
        }
        const bool fromCorner = std::any_of(p.breakLines.begin(), p.breakLines.end(),
                                            [&](const BreakSegment& b) { return b[0] == c.corner || b[1] == c.corner; });
        EXPECT_TRUE(fromCorner) << c.corner;
        std::int32_t q = 0;
        for (std::int32_t i = 4; i <= p.count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (std::fabs(p.X[k] - 400040) < 1e-9 && std::fabs(p.Y[k] - 300040) < 1e-9) q = i;
        }
        ASSERT_GT(q, 3) << c.corner;
        const bool diagonal = std::any_of(p.breakLines.begin(), p.breakLines.end(), [&](const BreakSegment& b) {
            return std::min(b[0], b[1]) == c.corner && std::max(b[0], b[1]) == q;
        });
        EXPECT_TRUE(diagonal) << c.corner;
    }
}

// A side along a grid edge, from (400032, 300030) to (400038, 300030), with
// the third corner at (400035, 300036): the grid edge under the side is no
// break line; the cell's diagonal crosses the other sides at (400035.333,
// 300035.333) and (400034, 300034), its piece between them the one break
// line.
TEST(ClipModelToOutline32, ASideAlongAGridEdgeIsNoBreakLine) {
    const ModelRecord r = GridModel(10, 10, 10, 400000, 300000, Ground);
    const OutlineCorners o = OutlineOutlineCut(400032, 300030, 400038, 300030, 400035, 300036);
    const OutlinePoints p = CutTo(o, r);
    ASSERT_EQ(p.count, 5);
    std::set<std::pair<long, long>> points;
    for (std::size_t k = 4; k <= 5; ++k) {
        points.insert({std::lround((p.X[k] - 400000) * 1000), std::lround((p.Y[k] - 300000) * 1000)});
        EXPECT_NEAR(p.Ground[k], Ground(p.X[k], p.Y[k]), 1e-9) << k;
        EXPECT_NEAR(p.Level[k], OutlinePlane(o, p.X[k], p.Y[k]), 1e-9) << k;
    }
    EXPECT_EQ(points, (std::set<std::pair<long, long>>{{34000, 34000}, {35333, 35333}}));
    ASSERT_EQ(p.breakLines.size(), 1u);
    EXPECT_EQ(std::min(p.breakLines[0][0], p.breakLines[0][1]), 4);
    EXPECT_EQ(std::max(p.breakLines[0][0], p.breakLines[0][1]), 5);
}

// The cut is the same triangle whichever corner it is listed from: the same
// points (with their levels) and the same break lines, none twice, for a
// corner on a grid vertex, a corner over a triangle without surface and an
// outline over the model's first triangle.
TEST(ClipModelToOutline32, TheCutIsTheSameFromWhicheverCornerItIsListedFrom) {
    const ModelRecord grid = GridModel(10, 10, 10, 400000, 300000, Ground);
    // The south-east half of the cell east 40..50, north 10..20 (triangle
    // 29) without surface, under the corner (400047, 300012).
    ModelRecord holed = grid;
    holed.Con[29] = 0;
    holed.RebuildLocator();
    struct Case {
        const ModelRecord* model;
        double x[3], y[3];
    } cases[] = {
        {&grid, {400030, 400071.3, 400036.2}, {300030, 300034.1, 300069.9}},
        {&holed, {400047, 400066.4, 400021.5}, {300012, 300058.3, 300044.2}},
        // Over the south-west cell, triangle 1 among those walked.
        {&grid, {400002.3, 400037.1, 400011.4}, {300001.7, 300004.9, 300033.2}},
        // From triangle 4 next to it: triangle 1 is finished by the walk
        // round and met again from triangle 4, whose edge it has taken.
        {&grid, {400011.5, 400002.1, 400030.4}, {300006.2, 300001.3, 300038.5}},
    };
    using Key = std::pair<long, long>;
    auto key = [](double x, double y) { return Key{std::lround((x - 400000) * 1e4), std::lround((y - 300000) * 1e4)}; };
    for (const Case& c : cases) {
        ASSERT_EQ(c.model->Tri[29], (TriSlots{16, 17, 28}));
        std::set<std::tuple<long, long, long, long>> firstPoints;
        std::set<std::pair<Key, Key>> firstLines;
        for (int r = 0; r < 3; ++r) {
            const int a = r, b = (r + 1) % 3, d = (r + 2) % 3;
            // Each corner keeps its own level, 1.5, 2 and 2.5 below the ground.
            OutlineCorners o;
            o.X = {0, c.x[a], c.x[b], c.x[d]};
            o.Y = {0, c.y[a], c.y[b], c.y[d]};
            o.Level = {0, Ground(c.x[a], c.y[a]) - 1.5 - 0.5 * a, Ground(c.x[b], c.y[b]) - 1.5 - 0.5 * b,
                       Ground(c.x[d], c.y[d]) - 1.5 - 0.5 * d};
            const OutlinePoints p = CutTo(o, *c.model);
            std::set<std::tuple<long, long, long, long>> points;
            for (std::int32_t i = 1; i <= p.count; ++i) {
                const auto k = static_cast<std::size_t>(i);
                const Key at = key(p.X[k], p.Y[k]);
                points.insert({at.first, at.second, std::lround(p.Level[k] * 1e6), std::lround(p.Ground[k] * 1e6)});
            }
            std::set<std::pair<Key, Key>> lines;
            for (const BreakSegment& s : p.breakLines) {
                const auto u = static_cast<std::size_t>(s[0]), v = static_cast<std::size_t>(s[1]);
                const Key ku = key(p.X[u], p.Y[u]), kv = key(p.X[v], p.Y[v]);
                lines.insert({std::min(ku, kv), std::max(ku, kv)});
            }
            EXPECT_EQ(static_cast<std::size_t>(p.count), points.size()) << r;
            EXPECT_EQ(p.breakLines.size(), lines.size()) << r;
            if (r == 0) {
                ASSERT_GT(points.size(), 10u);
                firstPoints = points;
                firstLines = lines;
                continue;
            }
            EXPECT_EQ(points, firstPoints) << c.x[0] << " from corner " << r + 1;
            EXPECT_EQ(lines, firstLines) << c.x[0] << " from corner " << r + 1;
        }
    }
}

// Corners all off the model: the cut starts from a boundary triangle whose
// edge crosses a side; an outline away from the model adds nothing.
TEST(ClipModelToOutline32, CornersOffTheModel) {
    const ModelRecord r = GridModel(4, 4, 10, 400000, 300000, Ground);
    // A triangle across the model's south-east corner, all its corners off.
    const OutlineCorners o = OutlineOutlineCut(400030, 299990, 400050, 299990, 400050, 300015);
    EXPECT_GT(FindOutlineStartTriangle32(o, ViewOf(r)), 0);
    // A small outline inside the model, clear of its first triangle's first
    // corner (400000, 300000): the cut starts from the triangle under its
    // centroid (400024.333, 300023), in the square from (400020, 300020)
    // below its diagonal: the square is the 11th, its first triangle the
    // 21st. An outline round that first corner starts from triangle 1.
    EXPECT_EQ(FindOutlineStartTriangle32(OutlineOutlineCut(400021, 300021, 400029, 300021, 400023, 300027), ViewOf(r)),
              21);
    EXPECT_EQ(FindOutlineStartTriangle32(OutlineOutlineCut(399995, 299995, 400005, 299995, 399995, 300005), ViewOf(r)),
              1);
    const OutlinePoints p = CutTo(o, r);
    EXPECT_GT(p.count, 3);
    int vertex = 0;
    for (std::int32_t i = 4; i <= p.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        vertex += std::fabs(p.X[k] - 400040) < 1e-9 && std::fabs(p.Y[k] - 300000) < 1e-9;
    }
    EXPECT_EQ(vertex, 1);  // the model's corner (400040, 300000) lies inside
    const OutlineCorners away = OutlineOutlineCut(401000, 301000, 401010, 301000, 401000, 301010);
    EXPECT_EQ(FindOutlineStartTriangle32(away, ViewOf(r)), 0);
    EXPECT_EQ(CutTo(away, r).count, 3);
    // Corners off the model: with the model's south-west corner outside, the
    // start is the triangle under the centroid, of the two in its cell
    // (triangles 2k - 1 and 2k of the k-th cell, row by row from the
    // south-west) the north-west half.
    struct Over {
        double x[3], y[3];  // from 400000, 300000
        std::int32_t triangle;
        TriSlots corners;
    } overs[] = {
        {{58, -4, -20}, {44, 7, -4}, 12, {7, 13, 12}},     // centroid (11.333, 15.667)
        {{46, 44, -22}, {33, 28, -19}, 14, {8, 14, 13}},   // (22.667, 14)
        {{50, -8, 54}, {67, -18, -7}, 16, {9, 15, 14}},    // (32, 14)
        {{-25, 40, 34}, {64, -8, 61}, 28, {17, 23, 22}},   // (16.333, 39)
        // Round the model's south-west corner, triangle 1's first vertex.
        {{-10, 46, -5}, {-10, -5, 30}, 1, {1, 2, 7}},
    };
    for (const Over& c : overs) {
        const OutlineCorners over = OutlineOutlineCut(400000 + c.x[0], 300000 + c.y[0], 400000 + c.x[1],
                                                      300000 + c.y[1], 400000 + c.x[2], 300000 + c.y[2]);
        ASSERT_EQ(r.Tri[static_cast<std::size_t>(c.triangle)], c.corners) << c.triangle;
        EXPECT_EQ(FindOutlineStartTriangle32(over, ViewOf(r)), c.triangle);
    }

    // A model of one triangle (400000, 300000), (400010, 300000),
    // (400000, 300010), and an outline round its south-east vertex whose
    // corners and centroid lie off it. Only side 3, from (400012, 300006) to
    // (400008, 299995), crosses the model: its south edge at x = 12 - 4 x
    // 6/11 = 400009.81818 and its long edge at s = 8/15, (400009.86667,
    // 300000.13333). Walking the boundary from the long edge, the south edge
    // is the second edge walked.
    const ModelRecord lone = test::RecordFromTriangles(
        {{400000, 300000, Ground(400000, 300000)}, {400010, 300000, Ground(400010, 300000)},
         {400000, 300010, Ground(400000, 300010)}},
        {{1, 2, 3}});
    const OutlineCorners round = OutlineOutlineCut(400008, 299995, 400016, 299995, 400012, 300006);
    EXPECT_EQ(FindOutlineStartTriangle32(round, ViewOf(lone)), 1);
    // The same outline with that side first, and one in the model's box but
    // beyond its long edge (x + y above 10 at every corner): no side crosses.
    EXPECT_EQ(FindOutlineStartTriangle32(OutlineOutlineCut(400012, 300006, 400008, 299995, 400016, 299995),
                                         ViewOf(lone)),
              1);
    EXPECT_EQ(FindOutlineStartTriangle32(OutlineOutlineCut(400008.5, 300008.5, 400009.5, 300008.5, 400009.5,
                                                           300009.5),
                                         ViewOf(lone)),
              0);
    const OutlinePoints q = CutTo(round, lone);
    ASSERT_EQ(q.count, 6);
    const double want[3][2] = {{400010, 300000}, {400009.81818, 300000}, {400009.86667, 300000.13333}};
    for (const auto& w : want) {
        int hits = 0;
        for (std::int32_t i = 4; i <= q.count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            hits += std::fabs(q.X[k] - w[0]) < 1e-5 && std::fabs(q.Y[k] - w[1]) < 1e-5;
        }
        EXPECT_EQ(hits, 1) << w[0] << " " << w[1];
    }
}

// A model 20 m square in 5 m squares with two bays cut from its east side,
// (400015..400020, 300000..300005) and (400015..400020, 300010..300020),
// and an outline wholly inside the model's box with every corner and its
// centroid in the bays: two corners and the centroid (400018.5, 300012.67)
// in the north bay, one in the south. Its long sides cross the strip of
// ground between the bays, so the cut starts there and finds ground.
TEST(ClipModelToOutline32, AnOutlineBetweenTwoBaysStartsOnTheStripBetween) {
    std::vector<std::array<double, 3>> pts;
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i) {
            const double x = 400000 + 5 * i, y = 300000 + 5 * j;
            pts.push_back({x, y, Ground(x, y)});
        }
    std::vector<TriSlots> tris;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            if (i == 3 && j != 1) continue;  // the bays
            const std::int32_t a = j * 5 + i + 1, b = a + 1, c = a + 6, d = a + 5;
            tris.push_back({a, b, c});
            tris.push_back({a, c, d});
        }
    const ModelRecord r = test::RecordFromTriangles(pts, tris);
    const OutlineCorners o = OutlineOutlineCut(400018, 300019, 400019, 300018, 400018.5, 300001);
    EXPECT_GT(FindOutlineStartTriangle32(o, ViewOf(r)), 0);
    EXPECT_GT(CutTo(o, r).count, 3);
}

// A model without triangles gives nothing, and no crash.
// Only the first corner on the model, in triangle 1 (400000, 300000),
// (400010, 300000), (400010, 300010); the outline leaves the model across
// that triangle's first edge, the model's south edge, both of whose ends lie
// outside it. Side 1 from (9, 8.5) to (7, -6) crosses it 8.5 / 14.5 of the
// way along, at east 7.827586; side 3 from (1.5, -4) to (9, 8.5) 4 / 12.5 of
// the way, at east 3.9: two points, one break line between them, each once.
TEST(ClipModelToOutline32, TheStartTrianglesFirstEdgeAcrossTheOutlineIsCutOnce) {
    const ModelRecord grid = GridModel(10, 10, 10, 400000, 300000, Ground);
    ASSERT_EQ(grid.Tri[1], (TriSlots{1, 2, 13}));
    const OutlineCorners o = OutlineOutlineCut(400009, 300008.5, 400007, 299994, 400001.5, 299996);
    const OutlinePoints p = CutTo(o, grid);
    ASSERT_EQ(p.count, 5);
    const double east[2] = {400003.9, 400000 + 9 - 2 * 8.5 / 14.5};
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(p.X[4] < p.X[5] ? 4 + i : 5 - i);
        EXPECT_NEAR(p.X[k], east[i], 1e-9) << i;
        EXPECT_NEAR(p.Y[k], 300000, 1e-9) << i;
        EXPECT_NEAR(p.Ground[k], Ground(east[i], 300000), 1e-9) << i;
        EXPECT_NEAR(p.Level[k], OutlinePlane(o, east[i], 300000), 1e-9) << i;
    }
    ASSERT_EQ(p.breakLines.size(), 1u);
    EXPECT_EQ(std::min(p.breakLines[0][0], p.breakLines[0][1]), 4);
    EXPECT_EQ(std::max(p.breakLines[0][0], p.breakLines[0][1]), 5);
}

TEST(ClipModelToOutline32, AModelWithoutTriangles) {
    ModelRecord r;
    const OutlinePoints p = CutTo(OutlineOutlineCut(0, 0, 10, 0, 0, 10), r);
    EXPECT_EQ(p.count, 3);
    EXPECT_TRUE(p.breakLines.empty());
}

}  // namespace
}  // namespace fluvanta::ground
