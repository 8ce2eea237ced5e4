// The orientation and in-circle signs, worked out quickly where rounding
// cannot matter, against the exact predicates alone, on the point sets
// where rounding does matter: survey grids (four points on one circle, three
// on one line), points a few units in the last place off a line or circle,
// and scattered survey points at national-grid coordinates.
#include "ground/triangulation/ExactPredicates.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

using namespace fluvanta::ground;

namespace {

struct P {
    double x, y;
};

// x nudged by k units in the last place.
double Nudge(double x, int k) {
    for (; k > 0; --k) x = std::nextafter(x, 1e300);
    for (; k < 0; ++k) x = std::nextafter(x, -1e300);
    return x;
}

// Every ordered triple of the points and many quadruples, both signs
// compared with the exact ones; the number of triples of distinct points on
// one line and of quadruples of distinct points on one circle come back, to
// show that the set reached the cases that matter.
struct Counts {
    int straight = 0, onCircle = 0, compared = 0;
};
Counts CompareAll(const std::vector<P>& pts) {
    Counts c;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t k = 0; k < n; ++k) {
                const P a = pts[i], b = pts[j], d = pts[k];
                const int exact = OrientationSignExact(a.x, a.y, b.x, b.y, d.x, d.y);
                EXPECT_EQ(OrientationSign(a.x, a.y, b.x, b.y, d.x, d.y), exact) << i << ' ' << j << ' ' << k;
                const bool distinct = i != j && j != k && i != k;
                if (exact == 0 && distinct) ++c.straight;
                ++c.compared;
                for (std::size_t m = 0; m < n; m += 1 + (i + j + k) % 3) {
                    const P e = pts[m];
                    const int ex = InCircleSignExact(a.x, a.y, b.x, b.y, d.x, d.y, e.x, e.y);
                    EXPECT_EQ(InCircleSign(a.x, a.y, b.x, b.y, d.x, d.y, e.x, e.y), ex)
                        << i << ' ' << j << ' ' << k << ' ' << m;
                    if (ex == 0 && exact != 0 && m != i && m != j && m != k) ++c.onCircle;
                }
            }
    return c;
}

}  // namespace

TEST(ExactPredicates, QuickSignsAreTheExactSigns) {
    struct Case {
        const char* name;
        std::vector<P> points;
        bool straight, onCircle;  // holds distinct points on one line, on one circle
    };
    std::vector<Case> cases;
    {
        // A 1 m levelling grid at national-grid coordinates, and one at 5 mm.
        for (double step : {1.0, 0.005}) {
            Case c{step == 1.0 ? "1 m grid" : "5 mm grid", {}, true, true};
            for (int r = 0; r < 4; ++r)
                for (int k = 0; k < 4; ++k) c.points.push_back({530100.0 + step * k, 181200.0 + step * r});
            cases.push_back(c);
        }
    }
    {
        // A fence line at an angle, and its points nudged off it by an ulp
        // or two either way.
        Case c{"fence nudged off its line", {}, true, false};
        for (int k = 0; k < 6; ++k) {
            const double x = 412000.125 + 3.0 * k, y = 286000.5 + 2.0 * k;
            c.points.push_back({x, y});
            c.points.push_back({Nudge(x, k % 2 ? 1 : -2), y});
            c.points.push_back({x, Nudge(y, k % 2 ? -1 : 2)});
        }
        cases.push_back(c);
    }
    {
        // The corners of a square at survey coordinates, and points one to
        // three ulps inside and outside its circle.
        Case c{"square and its circle nudged", {{400000.0, 300000.0}, {400010.0, 300000.0}, {400010.0, 300010.0},
                                               {400000.0, 300010.0}}, false, true};
        for (int k : {-3, -1, 1, 2}) {
            c.points.push_back({Nudge(400000.0, k), 300000.0});
            c.points.push_back({400010.0, Nudge(300010.0, k)});
        }
        cases.push_back(c);
    }
    {
        // Points set out along a kerb line between two stations, and round
        // a roundabout's kerb: computed onto the line and the circle, each a
        // rounding error off them.
        Case c{"set out along a line and a circle", {}, false, false};
        const double ax = 412031.257, ay = 286117.904, bx = 412188.611, by = 286342.078;
        for (int k = 0; k <= 8; ++k) c.points.push_back({ax + (bx - ax) * (k / 8.0), ay + (by - ay) * (k / 8.0)});
        for (int k = 0; k < 8; ++k) {
            const double a = 0.7 + k * 0.785398163397448;
            c.points.push_back({412100.333 + 17.5 * std::cos(a), 286200.667 + 17.5 * std::sin(a)});
        }
        cases.push_back(c);
    }
    {
        // The same in a site's own grid, its origin at the site's corner,
        // where the coordinates carry their full precision.
        Case c{"set out in site coordinates", {}, false, false};
        const double ax = 0.1, ay = 0.2, bx = 157.354, by = 224.174;
        for (int k = 0; k <= 10; ++k) {
            const double t = k / 10.0 + (k % 3) / 7.0;
            c.points.push_back({ax + (bx - ax) * t, ay + (by - ay) * t});
            c.points.push_back({Nudge(ax + (bx - ax) * t, k % 2 ? 1 : -1), ay + (by - ay) * t});
        }
        cases.push_back(c);
    }
    {
        // Scattered tacheometry to the millimetre.
        Case c{"scattered survey", {}, false, false};
        std::mt19937 rng(5);
        std::uniform_int_distribution<int> mm(0, 400000);
        for (int k = 0; k < 14; ++k) c.points.push_back({412000 + mm(rng) / 1000.0, 286000 + mm(rng) / 1000.0});
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Counts counts = CompareAll(c.points);
        EXPECT_GT(counts.compared, 0);
        if (c.straight) {
            EXPECT_GT(counts.straight, 0);
        }
        if (c.onCircle) {
            EXPECT_GT(counts.onCircle, 0);
        }
    }
}

namespace {

bool GmpLoaded() {
    void* lib = ::dlopen("libgmp.so.10", RTLD_LAZY | RTLD_NOLOAD);
    if (lib) ::dlclose(lib);
    return lib != nullptr;
}

}  // namespace

// GNU MP is loaded with the first sign that floating point cannot call, not
// with the program: in a process of its own (the test program started afresh
// for this test) it is not there until then. The corners of a 5 mm levelling
// square at national-grid coordinates (530100.005 is no double: the square is
// a rectangle of the nearest doubles) lie on one circle, as the corners of
// any rectangle do (0); its corner (530100, 181200.005) moved one unit in the
// last place north is farther from the centre than the corners, outside the
// circle (-1), and moved south nearer, inside (+1).
TEST(ExactPredicatesLibrary, GnuMpIsLoadedWithTheFirstSignTooCloseToCall) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto firstCloseCall = [] {
        if (GmpLoaded()) std::_Exit(2);
        const double x0 = 530100.0, y0 = 181200.0, x1 = 530100.005, y1 = 181200.005;
        if (InCircleSignExact(x0, y0, x1, y0, x1, y1, x0, y1) != 0) std::_Exit(3);
        if (!GmpLoaded()) std::_Exit(4);
        if (InCircleSignExact(x0, y0, x1, y0, x1, y1, x0, Nudge(y1, 1)) != -1) std::_Exit(5);
        if (InCircleSignExact(x0, y0, x1, y0, x1, y1, x0, Nudge(y1, -1)) != 1) std::_Exit(6);
        std::_Exit(0);
    };
    EXPECT_EXIT(firstCloseCall(), ::testing::ExitedWithCode(0), "");
}
