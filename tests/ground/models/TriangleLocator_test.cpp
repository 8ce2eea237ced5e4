#include "ground/models/TriangleLocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "ground/models/PointLocation.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

// An L-shaped plot of three 10 m squares, each cut into two triangles, with
// the north-east square missing.
//
//   7 ---- 8
//   | T6 / |
//   |  / T5|
//   4 ---- 5 ---- 6
//   | T2 / | T4 / |
//   |  / T1|  / T3|
//   1 ---- 2 ---- 3
struct NotchedPlot {
    static constexpr double kE = 400000, kN = 300000;
    std::vector<double> X{0}, Y{0};
    std::vector<TriSlots> tri{{}, {1, 2, 5}, {1, 5, 4}, {2, 3, 6}, {2, 6, 5}, {8, 4, 5}, {4, 8, 7}};
    NotchedPlot() {
        const double at[][2] = {{0, 0}, {10, 0}, {20, 0}, {0, 10}, {10, 10}, {20, 10}, {0, 20}, {10, 20}};
        for (const auto& p : at) {
            X.push_back(kE + p[0]);
            Y.push_back(kN + p[1]);
        }
    }
    std::int32_t points() const { return static_cast<std::int32_t>(X.size()) - 1; }
};

struct Case {
    const char* what;
    double e, n;       // metres from corner 1
    std::int32_t t;    // the triangle that holds the point, 0 for none
    int side;          // the first of its edges on whose line the point lies
};

void Check(const TriangleLocator& locator, const Case& c) {
    SCOPED_TRACE(c.what);
    int side = -1;
    EXPECT_EQ(locator.locate(NotchedPlot::kE + c.e, NotchedPlot::kN + c.n, side), c.t);
    EXPECT_EQ(side, c.side);
}

}  // namespace

TEST(TriangleLocator, APointIsInTheLowestNumberedTriangleThatHoldsItWithinATenthOfAMillimetre) {
    const NotchedPlot plot;
    TriangleLocator locator;
    locator.build(plot.X, plot.Y, plot.points(), plot.tri, 6);
    EXPECT_EQ(locator.triangleCount(), 6);
    EXPECT_EQ(locator.minX(), NotchedPlot::kE);
    EXPECT_EQ(locator.maxY(), NotchedPlot::kN + 20);
    const Case cases[] = {
        {"inside T3", 17, 3, 3, 0},
        {"inside T6", 2, 17, 6, 0},
        {"on the diagonal of T3 and T4: the lower", 15, 5, 3, 3},
        {"on the corner of T1, T2, T4 and T5: the lowest", 10, 10, 1, 2},
        {"at the north-east corner of the plot", 10, 20, 5, 1},
        {"on the south side", 5, 0, 1, 1},
        {"0.05 mm south of it", 5, -0.00005, 1, 1},
        {"0.15 mm south of it", 5, -0.00015, 0, 0},
        {"0.3 mm south of it", 5, -0.0003, 0, 0},
        {"0.05 mm into the notch over T4", 15, 10.00005, 4, 2},
        {"0.05 mm into the notch beside T5", 10.00005, 15, 5, 3},
        {"in the notch", 15, 15, 0, 0},
        {"east of the plot", 25, 5, 0, 0},
        {"far away", -5000, 7000, 0, 0},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 5, 0, 0},
    };
    for (const Case& c : cases) Check(locator, c);
}

TEST(TriangleLocator, ATriangleNamingAPointTheModelHasNotIsAHole) {
    // T4 emptied (as a triangle file's bad line leaves it) and T5 naming a
    // ninth point the model does not have: both are left out, so a point
    // over them lies in no triangle, and one on their edges with the
    // neighbours lies in the neighbour.
    NotchedPlot plot;
    plot.tri[4] = TriSlots{};
    plot.tri[5] = TriSlots{9, 4, 5};
    TriangleLocator locator;
    locator.build(plot.X, plot.Y, plot.points(), plot.tri, 6);
    const Case cases[] = {
        {"where T4 was", 13, 7, 0, 0},
        {"where T5 was", 7, 13, 0, 0},
        {"on T3's side of the hole", 15, 5, 3, 3},
        {"on T6's side of the hole", 5, 15, 6, 1},
        {"on T2's side of the hole", 5, 10, 2, 2},
        {"inside T3", 17, 3, 3, 0},
    };
    for (const Case& c : cases) Check(locator, c);
    // Asked of the left-out triangles themselves, the answer is the same.
    int side = -1;
    EXPECT_FALSE(locator.contains(4, NotchedPlot::kE + 13, NotchedPlot::kN + 7, side));
    EXPECT_FALSE(locator.contains(5, NotchedPlot::kE + 7, NotchedPlot::kN + 13, side));
    EXPECT_FALSE(locator.contains(7, NotchedPlot::kE + 7, NotchedPlot::kN + 13, side));
    EXPECT_TRUE(locator.contains(3, NotchedPlot::kE + 17, NotchedPlot::kN + 3, side));
    EXPECT_EQ(side, 0);
    // A triangle whose first corner is point 0 (no point) is left out too.
    plot.tri[4] = TriSlots{0, 6, 5};
    locator.build(plot.X, plot.Y, plot.points(), plot.tri, 6);
    EXPECT_FALSE(locator.contains(4, NotchedPlot::kE + 13, NotchedPlot::kN + 7, side));
    EXPECT_EQ(locator.locate(NotchedPlot::kE + 13, NotchedPlot::kN + 7), 0);
}

TEST(TriangleLocator, ABoxThatReachesTheModelsSideHoldsTheTrianglesAlongIt) {
    const NotchedPlot plot;
    TriangleLocator locator;
    locator.build(plot.X, plot.Y, plot.points(), plot.tri, 6);
    const auto has = [](const std::vector<std::int32_t>& v, std::int32_t t) {
        return std::find(v.begin(), v.end(), t) != v.end();
    };
    std::vector<std::int32_t> out{99};
    const double e = NotchedPlot::kE, n = NotchedPlot::kN;
    // A box west of the plot that ends on its west side, and one that ends
    // 0.1 mm short of it: both reach T2 and T6 within the location's reach.
    for (const double gap : {0.0, 0.0001}) {
        SCOPED_TRACE(gap);
        locator.trianglesInBox(e - 5, n + 2, e - gap, n + 18, out);
        EXPECT_TRUE(has(out, 2));
        EXPECT_TRUE(has(out, 6));
    }
    // The same east, south and north of it.
    locator.trianglesInBox(e + 20, n + 2, e + 25, n + 8, out);
    EXPECT_TRUE(has(out, 3));
    locator.trianglesInBox(e + 12, n - 5, e + 18, n, out);
    EXPECT_TRUE(has(out, 3));
    locator.trianglesInBox(e + 2, n + 20, e + 8, n + 25, out);
    EXPECT_TRUE(has(out, 6));
    // A metre clear of the plot on any side: none.
    for (const auto& [x0, y0, x1, y1] : {std::array{-6.0, 2.0, -1.0, 8.0}, std::array{21.0, 2.0, 26.0, 8.0},
                                         std::array{2.0, -6.0, 8.0, -1.0}, std::array{2.0, 21.0, 8.0, 26.0}}) {
        locator.trianglesInBox(e + x0, n + y0, e + x1, n + y1, out);
        EXPECT_TRUE(out.empty()) << x0 << " " << y0;
    }
}

TEST(PointGrid, AShotWithinHalfAMillimetreEndsTheSearchAndTheLowestNumberWins) {
    // Two shots of a manhole cover 0.3 mm apart, a third 1 m off, and a
    // fourth 0.5 mm east of the first without a level.
    std::vector<double> X{0, 400005.0, 400005.0003, 400006.0, 400005.0005};
    std::vector<double> Y{0, 300005.0, 300005.0, 300005.0, 300005.0};
    std::vector<double> Z{0, 41.2, 41.25, 41.0, -999};
    PointGrid grid;
    grid.build(X, Y, 4);
    struct Case {
        const char* what;
        double dx;  // east of shot 1, in metres
        bool onlyWithLevels;
        std::int32_t nearest;
    } const cases[] = {
        {"on shot 1", 0, true, 1},
        {"0.4 mm from shot 1, 0.1 mm from shots 2 and 4: the lowest number", 0.0004, true, 1},
        {"the same, levels or not", 0.0004, false, 1},
        {"0.4 mm from shot 4 alone, without a level: the nearest with one", 0.0009, true, 2},
        {"0.4 mm from shot 4 alone, levels not asked for: shot 4", 0.0009, false, 4},
        {"40 cm east: shot 2, the nearest with a level", 0.4, true, 2},
        {"40 cm east, levels not asked for: shot 4", 0.4, false, 4},
        {"60 cm east: shot 3", 0.6, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(grid.nearest(400005.0 + c.dx, 300005.0, Z, c.onlyWithLevels), c.nearest);
        // The linear pass gives the same.
        std::int32_t found = 0;
        EXPECT_TRUE(FindNearestModelPoint(400005.0 + c.dx, 300005.0, X, Y, Z, 4, c.onlyWithLevels, found));
        EXPECT_EQ(found, c.nearest);
    }
}

TEST(PointGrid, TheNearestShotIsFoundWhicheverCellItLiesIn) {
    // Four shots along a kerb line, 0, 4.9, 5.2 and 10 m east of the first.
    const double e = 400000, n = 300000;
    std::vector<double> X{0, e, e + 4.9, e + 5.2, e + 10};
    std::vector<double> Y(5, n), Z{0, 10.5, 10.4, 10.4, 10.3};
    PointGrid grid;
    grid.build(X, Y, 4);
    struct Case {
        double dx;  // east of the first shot
        std::int32_t nearest;
    } const cases[] = {
        {5.02, 2},   // 0.12 from shot 2, 0.18 from shot 3
        {5.08, 3},   // 0.18 from shot 2, 0.12 from shot 3
        {4.98, 2},
        {7.7, 4},    // 2.3 from shot 4, 2.5 from shot 3
        {7.5, 3},    // 2.3 from shot 3, 2.5 from shot 4
        {-3, 1},
        {14, 4},
        {2.4, 1},    // 2.4 from shot 1, 2.5 from shot 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        EXPECT_EQ(grid.nearest(e + c.dx, n + 0.5, Z, true), c.nearest);
        std::int32_t found = 0;
        FindNearestModelPoint(e + c.dx, n + 0.5, X, Y, Z, 4, true, found);
        EXPECT_EQ(found, c.nearest);
    }
}

TEST(PointGrid, ABoxHoldsItsShotsInPointOrderAndATieGoesToTheLowerNumber) {
    // Four shots along a kerb line at 4, 0, 8 and 6 m east of the plot's
    // corner, numbered out of their order along it.
    const double e = 400000, n = 300000;
    std::vector<double> X{0, e + 4, e, e + 8, e + 6};
    std::vector<double> Y(5, n), Z{0, 10.4, 10.5, 10.3, 10.35};
    PointGrid grid;
    grid.build(X, Y, 4);
    // A box's list may hold shots near it too, but holds every shot in it,
    // each once, by number (the order the outline points are taken in).
    struct Box {
        double dx0, dx1;  // metres east of the corner
    } const boxes[] = {{-1, 9}, {-1, 1}, {3, 7}, {5, 9}, {7.5, 9}, {1, 3.9}};
    std::vector<std::int32_t> out{99};
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.dx0);
        grid.pointsInBox(e + b.dx0, n - 1, e + b.dx1, n + 1, out);
        EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
        EXPECT_EQ(std::adjacent_find(out.begin(), out.end()), out.end());
        for (std::int32_t i = 1; i <= 4; ++i) {
            const bool in = X[i] >= e + b.dx0 && X[i] <= e + b.dx1;
            if (in) {
                EXPECT_NE(std::find(out.begin(), out.end(), i), out.end()) << i;
            }
        }
    }
    grid.pointsInBox(e + 13, n - 1, e + 16, n + 1, out);  // a full cell beyond the line
    EXPECT_TRUE(out.empty());
    // Points between two shots at the same distance: the lower number, as the
    // linear pass in point order gives.
    struct Tie {
        double dx;
        std::int32_t nearest;
    } const ties[] = {
        {2, 1},  // 2 m from shot 1 (at 4 m) and from shot 2 (at the corner)
        {5, 1},  // 1 m from shots 1 and 4
        {7, 3},  // 1 m from shots 4 and 3
    };
    for (const Tie& c : ties) {
        SCOPED_TRACE(c.dx);
        EXPECT_EQ(grid.nearest(e + c.dx, n, Z, true), c.nearest);
        std::int32_t found = 0;
        EXPECT_TRUE(FindNearestModelPoint(e + c.dx, n, X, Y, Z, 4, true, found));
        EXPECT_EQ(found, c.nearest);
    }
}

TEST(PointGrid, TheFirstShotCountsForTheGridsExtent) {
    // The first shot is the south-westmost, 3 m off the line of the others:
    // a box round it alone finds it.
    const double e = 400000, n = 300000;
    std::vector<double> X{0, e, e + 4, e + 8, e + 6};
    std::vector<double> Y{0, n - 3, n, n, n};
    PointGrid grid;
    grid.build(X, Y, 4);
    std::vector<std::int32_t> out;
    grid.pointsInBox(e - 1, n - 4, e + 1, n - 2, out);
    EXPECT_NE(std::find(out.begin(), out.end(), 1), out.end());
}

namespace {

// A 20 x 20 mesh of squares on a local grid, its inner points pushed up to a
// quarter of a square off it so that edges slant across the locator's
// cells, each square cut into two triangles; a shot without a northing last.
struct SkewedMesh {
    static constexpr int kSide = 20;
    std::vector<double> X{0}, Y{0};
    std::vector<TriSlots> tri{{}};
    SkewedMesh(double e0, double n0, double square) {
        for (int j = 0; j <= kSide; ++j)
            for (int i = 0; i <= kSide; ++i) {
                const bool inner = i > 0 && j > 0 && i < kSide && j < kSide;
                const double pushE = inner ? 0.24 * std::sin(1.7 * i + 0.3 * j) : 0;
                const double pushN = inner ? 0.24 * std::cos(0.9 * i - 1.3 * j) : 0;
                X.push_back(e0 + square * (i + pushE));
                Y.push_back(n0 + square * (j + pushN));
            }
        const auto at = [](int i, int j) { return j * (kSide + 1) + i + 1; };
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                tri.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
                tri.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
            }
        X.push_back(e0 + 10 * square);
        Y.push_back(std::numeric_limits<double>::quiet_NaN());
    }
    std::int32_t points() const { return static_cast<std::int32_t>(X.size()) - 1; }
    std::int32_t triangles() const { return static_cast<std::int32_t>(tri.size()) - 1; }
};

// Local grids of 5 m squares from 0,0 and from 1000,2000, and of 0.4 m
// squares (a kerb survey).
struct MeshCase {
    double e0, n0, square;
};
constexpr MeshCase kMeshes[] = {{0, 0, 5}, {1000, 2000, 5}, {1000, 2000, 0.4}};

}  // namespace

TEST(TriangleLocator, EveryTriangleOfASlantedMeshIsFoundAtItsCentreAndCornersAndInItsOwnBox) {
    for (const MeshCase& m : kMeshes) {
        SCOPED_TRACE(m.square);
        const SkewedMesh mesh(m.e0, m.n0, m.square);
        TriangleLocator locator;
        locator.build(mesh.X, mesh.Y, mesh.points() - 1, mesh.tri, mesh.triangles());
        std::vector<std::int32_t> inBox;
        for (std::int32_t t = 1; t <= mesh.triangles(); ++t) {
            SCOPED_TRACE(t);
            const TriSlots& v = mesh.tri[t];
            const double cx = (mesh.X[v[0]] + mesh.X[v[1]] + mesh.X[v[2]]) / 3;
            const double cy = (mesh.Y[v[0]] + mesh.Y[v[1]] + mesh.Y[v[2]]) / 3;
            int side = -1;
            // Inside its own triangle only (the mesh does not overlap): the
            // centre, points spread over the whole triangle (where its edges
            // cross the locator's cell rows among them), and a point a
            // fiftieth of the way in from each corner.
            EXPECT_EQ(locator.locate(cx, cy, side), t);
            EXPECT_EQ(side, 0);
            constexpr int kSteps = 12;
            int missed = 0;
            for (int a = 0; a <= kSteps; ++a)
                for (int b = 0; a + b <= kSteps; ++b) {
                    const double u = (a + 0.2) / (kSteps + 0.6), w = (b + 0.2) / (kSteps + 0.6);
                    const double x = u * mesh.X[v[0]] + w * mesh.X[v[1]] + (1 - u - w) * mesh.X[v[2]];
                    const double y = u * mesh.Y[v[0]] + w * mesh.Y[v[1]] + (1 - u - w) * mesh.Y[v[2]];
                    missed += locator.locate(x, y, side) != t;
                }
            EXPECT_EQ(missed, 0);
            for (int k = 0; k < 3; ++k) {
                const double x = mesh.X[v[k]] + (cx - mesh.X[v[k]]) / 50;
                const double y = mesh.Y[v[k]] + (cy - mesh.Y[v[k]]) / 50;
                EXPECT_EQ(locator.locate(x, y, side), t) << k;
            }
            // A box round each corner holds every triangle at that corner.
            for (int k = 0; k < 3; ++k) {
                const double e = mesh.X[v[k]], n = mesh.Y[v[k]];
                locator.trianglesInBox(e - 0.001, n - 0.001, e + 0.001, n + 0.001, inBox);
                EXPECT_NE(std::find(inBox.begin(), inBox.end(), t), inBox.end()) << k;
            }
        }
    }
}

TEST(PointGrid, EveryShotOfASlantedMeshIsTheNearestToItselfAndOneWithoutANorthingIsNone) {
    for (const MeshCase& m : kMeshes) {
        SCOPED_TRACE(m.square);
        const SkewedMesh mesh(m.e0, m.n0, m.square);
        const std::vector<double> Z(mesh.X.size(), 10.0);
        PointGrid grid;
        grid.build(mesh.X, mesh.Y, mesh.points());
        std::vector<std::int32_t> inBox;
        // A twentieth of a square off the shot: no other shot is within half a square of it.
        const double off = m.square / 20;
        for (std::int32_t i = 1; i < mesh.points(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(grid.nearest(mesh.X[i] + off, mesh.Y[i] - off, Z, true), i);
            grid.pointsInBox(mesh.X[i] - off, mesh.Y[i] - off, mesh.X[i] + off, mesh.Y[i] + off, inBox);
            EXPECT_NE(std::find(inBox.begin(), inBox.end(), i), inBox.end());
        }
        // The last shot has no northing: it is in no box.
        grid.pointsInBox(m.e0 - 1000, m.n0 - 1000, m.e0 + 1000, m.n0 + 1000, inBox);
        EXPECT_EQ(std::find(inBox.begin(), inBox.end(), mesh.points()), inBox.end());
        EXPECT_EQ(inBox.size(), static_cast<std::size_t>(mesh.points() - 1));
    }
}
