#include "exchange/geo/OsTrans.h"

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::exchange {

namespace {

constexpr double kRad = PI / 180;
constexpr double kDeg = 180 / PI;

double Rad(double degrees) { return degrees * kRad; }
double Deg(double radians) { return radians * kDeg; }

[[noreturn]] void NoConvergence(const char* where) {
    throw RuntimeError(err::Overflow, std::string("The coordinate calculation does not converge (") + where + ").",
                       "OS_OSTrans");
}

// The quantities of the projection at one latitude.
struct Radii {
    double nu, rho, eta2;
};

Radii RadiiAt(double aF0, double e2, double phi) {
    const double s2 = std::sin(phi) * std::sin(phi);
    Radii r;
    r.nu = aF0 / std::sqrt(1 - e2 * s2);
    r.rho = r.nu * (1 - e2) / (1 - e2 * s2);
    r.eta2 = r.nu / r.rho - 1;
    return r;
}

struct Projection {
    double aF0, bF0, e2, n;
};

Projection ProjectionOf(double a, double b, double f0) {
    Projection p;
    p.aF0 = a * f0;
    p.bF0 = b * f0;
    p.e2 = (p.aF0 * p.aF0 - p.bF0 * p.bF0) / (p.aF0 * p.aF0);
    p.n = (p.aF0 - p.bF0) / (p.aF0 + p.bF0);
    return p;
}

double Eccentricity2(double a, double b) { return (a * a - b * b) / (a * a); }

double NuOf(double a, double e2, double phi) { return a / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi)); }

}  // namespace

// ---- Helmert -------------------------------------------------------------------------------

double HelmertXFromXYZ(double X, double Y, double Z, double tX, double rY, double rZ, double s) {
    const double k = s * 0.000001;
    const double ry = Rad(rY / 3600);
    const double rz = Rad(rZ / 3600);
    return X + X * k - Y * rz + Z * ry + tX;
}

double HelmertYFromXYZ(double X, double Y, double Z, double tY, double rX, double rZ, double s) {
    const double k = s * 0.000001;
    const double rx = Rad(rX / 3600);
    const double rz = Rad(rZ / 3600);
    return X * rz + Y + Y * k - Z * rx + tY;
}

double HelmertZFromXYZ(double X, double Y, double Z, double tZ, double rX, double rY, double s) {
    const double k = s * 0.000001;
    const double rx = Rad(rX / 3600);
    const double ry = Rad(rY / 3600);
    return -X * ry + Y * rx + Z + Z * k + tZ;
}

void HelmertInverse(double X1, double Y1, double Z1, double tX, double tY, double tZ, double rX, double rY,
                    double rZ, double s, double& X, double& Y, double& Z) {
    // The forward shift is P1 = M P + t with M = (1 + k) I + R, R the
    // small-angle rotation; P = M^-1 (P1 - t), solved by Cramer's rule.
    const double k = 1 + s * 0.000001;
    const double rx = Rad(rX / 3600), ry = Rad(rY / 3600), rz = Rad(rZ / 3600);
    const double m[3][3] = {{k, -rz, ry}, {rz, k, -rx}, {-ry, rx, k}};
    const double v[3] = {X1 - tX, Y1 - tY, Z1 - tZ};
    auto det = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    double out[3];
    for (int c = 0; c < 3; ++c) {
        double a[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) a[i][j] = j == c ? v[i] : m[i][j];
        out[c] = det(a) / d;
    }
    X = out[0];
    Y = out[1];
    Z = out[2];
}

// ---- geodetic <-> cartesian ---------------------------------------------------------------

double XFromLatLongHeight(double phi, double lam, double H, double a, double b) {
    const double f = Rad(phi), l = Rad(lam);
    return (NuOf(a, Eccentricity2(a, b), f) + H) * std::cos(f) * std::cos(l);
}

double YFromLatLongHeight(double phi, double lam, double H, double a, double b) {
    const double f = Rad(phi), l = Rad(lam);
    return (NuOf(a, Eccentricity2(a, b), f) + H) * std::cos(f) * std::sin(l);
}

double ZFromLatHeight(double phi, double H, double a, double b) {
    const double f = Rad(phi);
    const double e2 = Eccentricity2(a, b);
    return (NuOf(a, e2, f) * (1 - e2) + H) * std::sin(f);
}

double RefineLatFromXYZ(double a, double e2, double phi1, double Z, double p) {
    const double nu = NuOf(a, e2, phi1);
    return std::atan((Z + e2 * nu * std::sin(phi1)) / p);
}

double LatFromXYZ(double X, double Y, double Z, double a, double b) {
    const double p = std::sqrt(X * X + Y * Y);
    const double e2 = Eccentricity2(a, b);
    double phi1 = std::atan(Z / (p * (1 - e2)));
    double phi2 = RefineLatFromXYZ(a, e2, phi1, Z, p);
    int steps = 0;
    while (std::fabs(phi1 - phi2) > kLatitudeTolerance) {
        if (++steps > kMaxIterations) NoConvergence("latitude");
        phi1 = phi2;
        phi2 = RefineLatFromXYZ(a, e2, phi1, Z, p);
    }
    return Deg(phi2);
}

double LongFromXY(double X, double Y) {
    if (X == 0 && Y == 0) return 0;
    if (X >= 0) return Deg(std::atan(Y / X));
    if (Y >= 0) return Deg(std::atan(Y / X)) + 180;
    return Deg(std::atan(Y / X)) - 180;
}

double HeightFromXYZ(double X, double Y, double Z, double a, double b) {
    const double phi = Rad(LatFromXYZ(X, Y, Z, a, b));
    const double p = std::sqrt(X * X + Y * Y);
    const double nu = NuOf(a, Eccentricity2(a, b), phi);
    return p / std::cos(phi) - nu;
}

// ---- Transverse Mercator ------------------------------------------------------------------

double MeridianArc(double bF0, double n, double phi0, double phi) {
    const double d = phi - phi0;
    const double s = phi + phi0;
    const double n2 = n * n, n3 = n2 * n;
    return bF0 * ((1 + n + 1.25 * n2 + 1.25 * n3) * d - (3 * n + 3 * n2 + 2.625 * n3) * std::sin(d) * std::cos(s) +
                  (1.875 * n2 + 1.875 * n3) * std::sin(2 * d) * std::cos(2 * s) -
                  (35.0 / 24.0) * n3 * std::sin(3 * d) * std::cos(3 * s));
}

double EastFromLatLong(double phi, double lam, double a, double b, double e0, double f0, double phi0, double lam0) {
    (void)phi0;
    const Projection pr = ProjectionOf(a, b, f0);
    const double f = Rad(phi);
    const double P = Rad(lam) - Rad(lam0);
    const Radii r = RadiiAt(pr.aF0, pr.e2, f);
    const double t = std::tan(f), t2 = t * t;
    const double c = std::cos(f);
    const double IV = r.nu * c;
    const double V = (r.nu / 6) * c * c * c * (r.nu / r.rho - t2);
    const double VI = (r.nu / 120) * std::pow(c, 5) * (5 - 18 * t2 + t2 * t2 + 14 * r.eta2 - 58 * t2 * r.eta2);
    return e0 + P * IV + std::pow(P, 3) * V + std::pow(P, 5) * VI;
}

double NorthFromLatLong(double phi, double lam, double a, double b, double n0, double f0, double phi0, double lam0) {
    const Projection pr = ProjectionOf(a, b, f0);
    const double f = Rad(phi);
    const double P = Rad(lam) - Rad(lam0);
    const Radii r = RadiiAt(pr.aF0, pr.e2, f);
    const double t = std::tan(f), t2 = t * t;
    const double c = std::cos(f), s = std::sin(f);
    const double M = MeridianArc(pr.bF0, pr.n, Rad(phi0), f);
    const double I = M + n0;
    const double II = (r.nu / 2) * s * c;
    const double III = (r.nu / 24) * s * c * c * c * (5 - t2 + 9 * r.eta2);
    const double IIIA = (r.nu / 720) * s * std::pow(c, 5) * (61 - 58 * t2 + t2 * t2);
    return I + P * P * II + std::pow(P, 4) * III + std::pow(P, 6) * IIIA;
}

double FootLatFromNorth(double north, double n0, double aF0, double phi0, double n, double bF0) {
    double phi1 = (north - n0) / aF0 + phi0;
    double M = MeridianArc(bF0, n, phi0, phi1);
    double phi2 = (north - n0 - M) / aF0 + phi1;
    int steps = 0;
    while (std::fabs(north - n0 - M) > kMeridianTolerance) {
        if (++steps > kMaxIterations) NoConvergence("foot-point latitude");
        phi2 = (north - n0 - M) / aF0 + phi1;
        M = MeridianArc(bF0, n, phi0, phi2);
        phi1 = phi2;
    }
    return phi2;
}

namespace {
struct Foot {
    double phi, et, t, nu, rho, eta2;
};

Foot FootOf(double east, double north, double a, double b, double e0, double n0, double f0, double phi0) {
    const Projection pr = ProjectionOf(a, b, f0);
    Foot f;
    f.et = east - e0;
    f.phi = FootLatFromNorth(north, n0, pr.aF0, Rad(phi0), pr.n, pr.bF0);
    const Radii r = RadiiAt(pr.aF0, pr.e2, f.phi);
    f.nu = r.nu;
    f.rho = r.rho;
    f.eta2 = r.eta2;
    f.t = std::tan(f.phi);
    return f;
}
}  // namespace

double LatFromEN(double east, double north, double a, double b, double e0, double n0, double f0, double phi0) {
    const Foot f = FootOf(east, north, a, b, e0, n0, f0, phi0);
    const double t2 = f.t * f.t;
    const double VII = f.t / (2 * f.rho * f.nu);
    const double VIII = f.t / (24 * f.rho * std::pow(f.nu, 3)) * (5 + 3 * t2 + f.eta2 - 9 * t2 * f.eta2);
    const double IX = f.t / (720 * f.rho * std::pow(f.nu, 5)) * (61 + 90 * t2 + 45 * t2 * t2);
    return Deg(f.phi - f.et * f.et * VII + std::pow(f.et, 4) * VIII - std::pow(f.et, 6) * IX);
}

double LongFromEN(double east, double north, double a, double b, double e0, double n0, double f0, double phi0,
                  double lam0) {
    const Foot f = FootOf(east, north, a, b, e0, n0, f0, phi0);
    const double t2 = f.t * f.t;
    const double sec = 1 / std::cos(f.phi);
    const double X = sec / f.nu;
    const double XI = sec / (6 * std::pow(f.nu, 3)) * (f.nu / f.rho + 2 * t2);
    const double XII = sec / (120 * std::pow(f.nu, 5)) * (5 + 28 * t2 + 24 * t2 * t2);
    const double XIIA = sec / (5040 * std::pow(f.nu, 7)) * (61 + 662 * t2 + 1320 * t2 * t2 + 720 * t2 * t2 * t2);
    return Deg(Rad(lam0) + f.et * X - std::pow(f.et, 3) * XI + std::pow(f.et, 5) * XII - std::pow(f.et, 7) * XIIA);
}

double LSFFromEN(double east, double north, double a, double b, double e0, double n0, double f0, double phi0) {
    const Foot f = FootOf(east, north, a, b, e0, n0, f0, phi0);
    const double XXI = 1 / (2 * f.rho * f.nu);
    const double XXII = (1 + 4 * f.eta2) / (24 * f.rho * f.rho * f.nu * f.nu);
    return f0 * (1 + f.et * f.et * XXI + std::pow(f.et, 4) * XXII);
}

}  // namespace fluvanta::exchange
