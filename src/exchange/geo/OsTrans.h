#pragma once
// The formulas under the grid <-> WGS84 transformation (module OS_OSTrans):
// geodetic <-> geocentric cartesian coordinates on an ellipsoid, the
// seven-parameter Helmert datum shift (small-angle, position-vector form),
// and the Transverse Mercator projection both ways with its point scale
// factor, after the Ordnance Survey's published guide term by term.
//
// Units: angles across these functions are decimal degrees (north and east
// positive), except RefineLatFromXYZ, FootLatFromNorth and MeridianArc,
// which take and return radians. Degrees and radians are turned into each
// other with PI = 3.14159265358979 (common/geometry/GeometryConstants.h),
// never the full double pi, so results match the stored figures to the
// millimetre. Lengths are metres; Helmert rotations arc-seconds; the Helmert
// scale change parts per million. An ellipsoid is its semi-axes a, b.
//
// The functions keep no state and check nothing. The two iterations (the
// latitude refinement and the foot-point latitude) stop on their tolerance;
// they are capped at kMaxIterations so that damaged parameters raise a
// RuntimeError (Overflow) instead of spinning for ever.
namespace fluvanta::exchange {

// Most iterations either loop takes before giving up; well-formed input
// converges in under ten.
inline constexpr int kMaxIterations = 200;
// Tolerances on which the loops stop.
inline constexpr double kLatitudeTolerance = 1e-9;     // radians
inline constexpr double kMeridianTolerance = 0.00001;  // metres

double HelmertXFromXYZ(double X, double Y, double Z, double tX, double rY, double rZ, double s);
double HelmertYFromXYZ(double X, double Y, double Z, double tY, double rX, double rZ, double s);
double HelmertZFromXYZ(double X, double Y, double Z, double tZ, double rX, double rY, double s);
// The exact inverse of the three above with the same seven parameters: the
// point (X, Y, Z) that they shift to (X1, Y1, Z1).
void HelmertInverse(double X1, double Y1, double Z1, double tX, double tY, double tZ, double rX, double rY,
                    double rZ, double s, double& X, double& Y, double& Z);

double XFromLatLongHeight(double phi, double lam, double H, double a, double b);
double YFromLatLongHeight(double phi, double lam, double H, double a, double b);
double ZFromLatHeight(double phi, double H, double a, double b);

double LatFromXYZ(double X, double Y, double Z, double a, double b);
double RefineLatFromXYZ(double a, double e2, double phi1, double Z, double p);
// -180..180. On the plane X = 0 the result is +-90 (and 0 at the pole axis).
double LongFromXY(double X, double Y);
double HeightFromXYZ(double X, double Y, double Z, double a, double b);

double EastFromLatLong(double phi, double lam, double a, double b, double e0, double f0, double phi0, double lam0);
double NorthFromLatLong(double phi, double lam, double a, double b, double n0, double f0, double phi0, double lam0);
double LatFromEN(double east, double north, double a, double b, double e0, double n0, double f0, double phi0);
double LongFromEN(double east, double north, double a, double b, double e0, double n0, double f0, double phi0,
                  double lam0);
double LSFFromEN(double east, double north, double a, double b, double e0, double n0, double f0, double phi0);

double FootLatFromNorth(double north, double n0, double aF0, double phi0, double n, double bF0);
double MeridianArc(double bF0, double n, double phi0, double phi);

}  // namespace fluvanta::exchange
