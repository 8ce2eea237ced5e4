#include "common/geometry/AlignmentGeometry.h"

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"

namespace fluvanta {

namespace {

bool isRealRadius(double r) { return r != 0.0 && std::fabs(r) < tol::InfiniteRadius; }

// A spiral flatter than this at the foot is its tangent for the offset: a
// centre that far off would keep none of the offset's digits.
constexpr double kFlatRadius = 100000000;

}  // namespace

bool OffsetFromFlatFoot(double fE, double fN, double bearing, double E, double N, double& offset, double& step) {
    double along = 0;
    AlongAndOffsetFromLine(fE, fN, bearing, E, N, along, offset);
    step = along;
    return std::fabs(step) < 0.002;
}

int TransitionIterationLimit(double spiralConstant) {
    const double K = std::fabs(spiralConstant);
    if (K > 0 && K < 100) return 60;
    if (K >= 100 && K <= 500) return 50;
    if (K >= 501 && K <= 1000) return 40;
    if (K >= 1001 && K <= 10000) return 30;
    if (K >= 10001 && K <= 50000) return 20;
    return 10;
}

void PointAtDistOffset(double dist, double offset, double startChainage, double startE,
                       double startN, double startBearing, double radius, double radius2,
                       double spiralConstant, double& E, double& N, double& radiusHere,
                       double& bearingHere) {
    const double s = dist - startChainage;
    bearingHere = startBearing;
    double pE, pN;
    if (spiralConstant == 0.0 && radius == 0.0) {
        Polar(startE, startN, startBearing, s, pE, pN);
    } else if (spiralConstant == 0.0) {
        // Arc: the chord from the start leaves at half the turned angle.
        const double h = s / (2.0 * radius);
        Polar(startE, startN, startBearing + h, 2.0 * radius * std::sin(h), pE, pN);
        bearingHere = startBearing + 2.0 * h;
        radiusHere = radius;
    } else {
        const double K = std::fabs(spiralConstant);
        double rh = s == 0.0 ? tol::InfiniteRadius : std::fabs(K / s);
        const double t0 = s / (2.0 * rh);
        double delta = std::atan(std::fabs(t0 / 3.0 + std::pow(t0, 3) / 105.0 +
                                           std::pow(t0, 5) / 5997.0));
        double theta = NormaliseAngle(s * s / (2.0 * K), 0.0);
        bool negate;
        bool negateRadius;
        if (s > 0) {
            negate = negateRadius = radius2 < 0;
        } else if (isRealRadius(radius)) {
            negate = radius > 0;
            negateRadius = false;
        } else {
            negate = negateRadius = radius2 < 0;
        }
        if (negate) {
            delta = -delta;
            theta = -theta;
        }
        if (negateRadius) rh = -rh;
        radiusHere = rh;
        bearingHere = NormaliseAngle(startBearing + theta, 0.0);
        const double X = s - std::pow(s, 3) / (40.0 * rh * rh) + std::pow(s, 5) / (3456.0 * std::pow(rh, 4));
        const double chord = X / std::cos(delta);
        Polar(startE, startN, startBearing + delta, chord, pE, pN);
    }
    // The offset is laid off square to the tangent at the point.
    Polar(pE, pN, bearingHere + HALF_PI, offset, E, N);
}

void DistOffsetFromElement(double startChainage, double startE, double startN,
                           double startBearing, double radius, double radius2,
                           double spiralConstant, double E, double N, double& dist,
                           double& offset, double& radiusHere, double& bearingHere, bool* converged) {
    if (converged) *converged = true;
    double beta, c;
    if (spiralConstant == 0.0 && radius == 0.0) {
        Join(startE, startN, E, N, beta, c);
        dist = startChainage + std::cos(beta - startBearing) * c;
        offset = std::sin(beta - startBearing) * c;
        radiusHere = 0.0;
        bearingHere = startBearing;
        return;
    }
    if (spiralConstant == 0.0) {
        double cE, cN;
        Polar(startE, startN, startBearing + HALF_PI, radius, cE, cN);
        Join(cE, cN, E, N, beta, c);
        double ang;
        if (radius > 0) {
            double a0 = startBearing - HALF_PI;
            if (a0 < -1e-6) a0 += TWO_PI;
            ang = beta + TWO_PI - a0;
            offset = radius - c;
        } else {
            double a0 = startBearing + HALF_PI;
            if (a0 > TWO_PI) a0 -= TWO_PI;
            ang = a0 + TWO_PI - beta;
            offset = c + radius;
        }
        while (ang >= TWO_PI) ang -= TWO_PI;
        dist = startChainage + std::fabs(radius) * ang;
        radiusHere = radius;
        bearingHere = radius > 0 ? startBearing + ang : startBearing - ang;
        return;
    }

    // Transition: walk the foot point along the spiral until the point lies on
    // the normal through it.
    Join(startE, startN, E, N, beta, c);
    dist = startChainage + std::cos(beta - startBearing) * c;
    const int limit = TransitionIterationLimit(spiralConstant);
    double previousStep = 1e10;
    int counter = 0;
    for (;;) {
        double fE, fN;
        PointAtDistOffset(dist, 0.0, startChainage, startE, startN, startBearing, radius, radius2,
                          spiralConstant, fE, fN, radiusHere, bearingHere);
        double step = 0;
        bool settled = false;
        if (std::fabs(radiusHere) > kFlatRadius) {
            settled = OffsetFromFlatFoot(fE, fN, bearingHere, E, N, offset, step);
        } else {
            double cE, cN;
            Polar(fE, fN, bearingHere + HALF_PI, radiusHere, cE, cN);
            Join(cE, cN, E, N, beta, c);
            offset = radiusHere >= 0 ? radiusHere - c : c + radiusHere;
            const double hand =
                dist > startChainage ? radius2 : (isRealRadius(radius) ? radius : radius2);
            const double toFoot = hand >= 0 ? bearingHere - HALF_PI : bearingHere + HALF_PI;
            const double q = AngleDifference(beta, toFoot);
            step = -radiusHere * q;
            settled = !(std::fabs(q) >= 1e-8 && std::fabs(step) >= 0.002);
        }
        if (converged) *converged = settled;
        if (!settled) dist += step;
        if (std::fabs(previousStep) < std::fabs(step)) {
            // The step grew instead of shrinking: undo it and step back.
            dist = dist - step - 2.0 * previousStep;
            step = -previousStep;
        }
        ++counter;
        if (settled || counter > limit) break;
        previousStep = step;
    }
}

}  // namespace fluvanta
