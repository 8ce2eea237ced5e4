#include "common/geometry/AlignmentGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"

using namespace fluvanta;

namespace {
constexpr double E0 = 400123.456;
constexpr double N0 = 300987.654;

struct Element {
    double ch, e, n, brg, r, r2, k;
};

struct Result {
    double e, n, radius = -12345, bearing;
};

Result pointAt(const Element& el, double dist, double offset) {
    Result res;
    PointAtDistOffset(dist, offset, el.ch, el.e, el.n, el.brg, el.r, el.r2, el.k, res.e, res.n,
                      res.radius, res.bearing);
    return res;
}

Result distOffset(const Element& el, double e, double n) {
    Result res;  // e = dist, n = offset
    DistOffsetFromElement(el.ch, el.e, el.n, el.brg, el.r, el.r2, el.k, e, n, res.e, res.n,
                          res.radius, res.bearing);
    return res;
}
}  // namespace

TEST(AlignmentStraight, PointAndInverse) {
    const Element el{100, 0, 0, 0.0, 0, 0, 0};
    Result p = pointAt(el, 150, 2);
    EXPECT_EQ(p.e, 2);
    EXPECT_EQ(p.n, 50);
    EXPECT_EQ(p.bearing, 0);
    EXPECT_EQ(p.radius, -12345);  // not written on a straight
    Result d = distOffset(el, 2, 50);
    EXPECT_NEAR(d.e, 150, 1e-12);
    EXPECT_NEAR(d.n, 2, 1e-12);
    EXPECT_EQ(d.radius, 0);
    // Behind the start and to the left.
    d = distOffset(el, -3, -10);
    EXPECT_NEAR(d.e, 90, 1e-12);
    EXPECT_NEAR(d.n, -3, 1e-12);
}

TEST(AlignmentArc, QuarterCirclesBothHands) {
    Result p = pointAt({0, 0, 0, 0.0, 10, 10, 0}, 10 * HALF_PI, 0);
    EXPECT_NEAR(p.e, 10, 1e-12);
    EXPECT_NEAR(p.n, 10, 1e-12);
    EXPECT_NEAR(p.bearing, HALF_PI, 1e-15);
    EXPECT_EQ(p.radius, 10);
    p = pointAt({0, 0, 0, 0.0, -10, -10, 0}, 10 * HALF_PI, 0);
    EXPECT_NEAR(p.e, -10, 1e-12);
    EXPECT_NEAR(p.n, 10, 1e-12);
    EXPECT_NEAR(p.bearing, -HALF_PI, 1e-15);  // not reduced to one turn
    // Offsets to the right: towards the centre of a clockwise arc.
    p = pointAt({0, 0, 0, 0.0, 10, 10, 0}, 10 * HALF_PI, 2);
    EXPECT_NEAR(p.e, 10, 1e-12);
    EXPECT_NEAR(p.n, 8, 1e-12);
}

TEST(AlignmentArc, InverseMeasuresRoundTheCircleForwards) {
    const Element el{0, 0, 0, 0.0, 10, 10, 0};
    Result d = distOffset(el, 0, 0);
    EXPECT_NEAR(d.e, 0, 1e-9);
    EXPECT_NEAR(d.n, 0, 1e-9);
    // Just behind the start on the circle: almost a whole circle, not negative.
    const double a = 0.001;
    d = distOffset(el, 10 - 10 * std::cos(a), -10 * std::sin(a));
    EXPECT_NEAR(d.e, 10 * (TWO_PI - a), 1e-9);
    d = distOffset({0, 0, 0, 0.0, -10, -10, 0}, -10 + 10 * std::cos(a), -10 * std::sin(a));
    EXPECT_NEAR(d.e, 10 * (TWO_PI - a), 1e-9);
}

TEST(AlignmentElements, RoundTripsAtSurveyCoordinates) {
    const Element elements[] = {
        {1000, E0, N0, 0.7, 0, 0, 0},          {1000, E0, N0, 4.1, 0, 0, 0},
        {1000, E0, N0, 0.7, 250, 250, 0},      {1000, E0, N0, 0.7, -250, -250, 0},
        {2500, E0, N0, 5.9, 60, 60, 0},        {2500, E0, N0, 2.2, -60, -60, 0},
        {0, E0, N0, HALF_PI, 120, 120, 0},     {0, E0, N0, PI, -35, -35, 0},
    };
    for (const auto& el : elements) {
        for (double s : {0.5, 17.25, 80.0}) {
            for (double off : {-4.5, 0.0, 3.25}) {
                SCOPED_TRACE(::testing::Message() << "brg " << el.brg << " r " << el.r << " s " << s
                                                  << " off " << off);
                Result p = pointAt(el, el.ch + s, off);
                Result d = distOffset(el, p.e, p.n);
                EXPECT_NEAR(d.e, el.ch + s, 1e-7);
                EXPECT_NEAR(d.n, off, 1e-7);
                if (el.r != 0) {
                    EXPECT_NEAR(d.bearing, p.bearing, 1e-9);
                    EXPECT_EQ(d.radius, el.r);
                }
            }
        }
    }
}

TEST(AlignmentTransition, ReferencePointAndSeries) {
    Result p = pointAt({10, E0, N0, TWO_PI + 0.25, 0, 1, 1000}, 10, 0);
    EXPECT_EQ(p.e, E0);
    EXPECT_EQ(p.n, N0);
    EXPECT_EQ(p.radius, 1e15);
    EXPECT_NEAR(p.bearing, 0.25, 1e-12);

    // K = 1000, s = 50: theta = 1.25, radius here 20.
    p = pointAt({0, 0, 0, 0.0, 0, 1, 1000}, 50, 0);
    EXPECT_NEAR(p.bearing, 1.25, 1e-12);
    EXPECT_EQ(p.radius, 20);
    const double t0 = 50.0 / 40.0;
    const double delta = std::atan(t0 / 3 + std::pow(t0, 3) / 105 + std::pow(t0, 5) / 5997);
    const double X = 50 - std::pow(50.0, 3) / (40 * 400) + std::pow(50.0, 5) / (3456 * 160000.0);
    EXPECT_NEAR(p.e, X / std::cos(delta) * std::sin(delta), 1e-9);
    EXPECT_NEAR(p.n, X, 1e-9);

    // Left-handed: mirror image and a negative radius.
    Result m = pointAt({0, 0, 0, 0.0, 0, -1, 1000}, 50, 0);
    EXPECT_NEAR(m.e, -p.e, 1e-9);
    EXPECT_NEAR(m.n, p.n, 1e-9);
    EXPECT_EQ(m.radius, -20);
}

TEST(AlignmentTransition, InverseFindsAPointOnAGentleSpiral) {
    const Element el{500, E0, N0, 0.3, 0, 1, 20000};
    Result p = pointAt(el, 560, 0);
    Result d = distOffset(el, p.e, p.n);
    EXPECT_NEAR(d.e, 560, 0.01);
    EXPECT_NEAR(d.n, 0, 0.01);
}

// A point set off either side of a transition of either hand is found again
// at its chainage and offset (to the 2 mm the iteration works to); a
// straight and an arc always settle.
TEST(AlignmentTransition, InverseOfBothHandsWithOffsets) {
    const Element elements[] = {{500, E0, N0, 0.3, 0, 1, 2000}, {500, E0, N0, 0.3, 0, -1, 2000},
                                {500, E0, N0, 4.0, 0, -1, 5000}};
    for (const auto& el : elements) {
        for (double s : {20.0, 45.0}) {
            for (double off : {-2.5, 0.0, 3.0}) {
                SCOPED_TRACE(::testing::Message() << "r2 " << el.r2 << " K " << el.k << " s " << s << " off " << off);
                const Result p = pointAt(el, el.ch + s, off);
                Result d;
                bool converged = false;
                DistOffsetFromElement(el.ch, el.e, el.n, el.brg, el.r, el.r2, el.k, p.e, p.n, d.e, d.n, d.radius,
                                      d.bearing, &converged);
                EXPECT_TRUE(converged);
                EXPECT_NEAR(d.e, el.ch + s, 0.005);
                EXPECT_NEAR(d.n, off, 0.005);
                // Radius K / s, turned to the hand of the spiral.
                EXPECT_NEAR(d.radius, el.r2 * el.k / s, 0.01 * el.k / s);
            }
        }
    }
    for (const Element& el : {Element{0, E0, N0, 0.7, 0, 0, 0}, Element{0, E0, N0, 0.7, 60, 60, 0}}) {
        Result d;
        bool converged = false;
        DistOffsetFromElement(el.ch, el.e, el.n, el.brg, el.r, el.r2, el.k, E0 + 10, N0 + 5, d.e, d.n, d.radius,
                              d.bearing, &converged);
        EXPECT_TRUE(converged) << el.r;
    }
}

namespace {
// An independent clothoid: the point at arc length s from the point of
// infinite radius, in the frame of that point's tangent (along, right), by
// Simpson's rule on the Fresnel integrals along = int cos(u^2 / 2K) du,
// right = int sin(u^2 / 2K) du, for a spiral turning clockwise.
void FresnelClothoid(double K, double s, double& along, double& right) {
    const int n = 20000;  // even
    const double h = s / n;
    double sc = 0, ss = 0;
    for (int i = 0; i <= n; ++i) {
        const double u = i * h;
        const double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        sc += w * std::cos(u * u / (2 * K));
        ss += w * std::sin(u * u / (2 * K));
    }
    along = sc * h / 3;
    right = ss * h / 3;
}
}  // namespace

TEST(AlignmentTransition, PointsLieOnTheClothoidOfTheFresnelIntegrals) {
    struct Case {
        double K, s, offset, hand, tol;
        double entry = 0;  // radius before the reference point
    };
    // Gentle to moderate spirals (tangent turn up to about 0.45 rad), where the
    // series of the element are accurate; behind the reference point too.
    // Beyond the reference point the spiral turns the way of radius2 whatever
    // it was entered from; an entry radius of 1e15 is infinite, a straight.
    const Case cases[] = {
        {1000, 10, 0, 1, 1e-9},   {1000, 30, 0, 1, 5e-5},  {1000, 30, 0, -1, 5e-5},
        {1000, -20, 0, 1, 1e-6},  {1000, -20, 0, -1, 1e-6}, {20000, 120, 0, 1, 5e-5},
        {5000, 45, 2.5, 1, 1e-5}, {5000, 45, -1.75, -1, 1e-5},
        {1000, 0.8, 0, 1, 1e-9, 200}, {1000, 0.8, 0, -1, 1e-9, -200}, {1000, 10, 0, 1, 1e-9, 200},
        {1000, -20, 0, 1, 1e-6, 1e15}, {1000, -20, 0, -1, 1e-6, -1e15},
    };
    const double b0 = 0.7;  // start bearing
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "K " << c.K << " s " << c.s << " hand " << c.hand << " entry "
                                          << c.entry);
        // radius 0 (the reference point is the straight's end): the hand comes
        // from radius2 on both sides of the reference point.
        Result p = pointAt({1000, E0, N0, b0, c.entry, c.hand, c.K}, 1000 + c.s, c.offset);
        double along, right;
        FresnelClothoid(c.K, std::fabs(c.s), along, right);
        if (c.s < 0) {  // the spiral continues through its reference point by point reflection
            along = -along;
            right = -right;
        }
        right *= c.hand;
        const double theta = c.hand * c.s * c.s / (2 * c.K);  // tangent turn
        // The offset is square to the tangent there, to its right.
        along += c.offset * -std::sin(theta);
        right += c.offset * std::cos(theta);
        const double e = E0 + along * std::sin(b0) + right * std::cos(b0);
        const double n = N0 + along * std::cos(b0) - right * std::sin(b0);
        EXPECT_NEAR(p.e, e, c.tol);
        EXPECT_NEAR(p.n, n, c.tol);
        EXPECT_NEAR(p.bearing, NormaliseAngle(b0 + theta, 0.0), 1e-12);
        EXPECT_NEAR(std::fabs(p.radius), c.K / std::fabs(c.s), 1e-9);
    }
}

// Points square to a spiral at its point of infinite radius, entered from a
// straight and from an arc: the foot is that point and the offset the distance
// laid off, to the right positive.
TEST(AlignmentTransition, PointsSquareToThePointOfInfiniteRadius) {
    for (double entry : {0.0, 200.0}) {
        const Element el{200, 412195.885107721, 285975.516512378, 2.070796326795, entry, 500, 50000};
        for (double placed : {0.0, 2.0, -3.0, 0.0004}) {
            SCOPED_TRACE(::testing::Message() << "entry " << entry << " placed " << placed);
            double px = 0, py = 0;
            Polar(el.e, el.n, el.brg + HALF_PI, placed, px, py);
            Result d = distOffset(el, px, py);
            EXPECT_NEAR(d.e, 200, 1e-9);
            EXPECT_NEAR(d.n, placed, 1e-9);
        }
    }
}

// The steps the spiral inverse may take, by the size of its constant: 60 below
// 100, 50 to 500, 40 from 501 to 1000, 30 from 1001 to 10000, 20 from 10001 to
// 50000, and 10 above, for 0 and between the bands; the sign plays no part.
TEST(AlignmentTransition, IterationBudgetBySpiralConstant) {
    const struct {
        double K;
        int limit;
    } cases[] = {{0, 10},     {50, 60},    {99.9, 60},   {100, 50},   {500, 50},   {500.5, 10},
                 {501, 40},   {1000, 40},  {1000.5, 10}, {1001, 30},  {10000, 30}, {10000.5, 10},
                 {10001, 20}, {50000, 20}, {50000.5, 10}, {-5000, 30}, {-50, 60}};
    for (const auto& c : cases) EXPECT_EQ(TransitionIterationLimit(c.K), c.limit) << c.K;
}
