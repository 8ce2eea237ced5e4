#pragma once
// Transformation: converts positions between the project's grid (easting,
// northing, level) and WGS84 (latitude, longitude, ellipsoidal height).
//
// Grid -> WGS84: site grid to national grid (times siteScale, plus the
// shifts), inverse Transverse Mercator, geocentric on the grid ellipsoid,
// the reverse Helmert shift, geodetic on WGS84. WGS84 -> grid runs the chain
// the other way. Heights are ellipsoidal on both sides (no geoid): the level
// is taken as the height above the grid's ellipsoid.
//
// Units: ENLFromLatLongAlt takes radians; LatLongAltFromENL gives decimal
// degrees. Grid values are metres, or feet in a project that works in feet
// (gNonMetricDistances), in both directions.
//
// The parameters come from the project's TransformationSettings.dat, else
// from section "local grid transformation" of kyr.ini, else built in
// (TransformationSettings.h). One object serves one run: Init, conversions,
// tearDown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exchange/geo/TransformationSettings.h"

namespace fluvanta::exchange {

// Feet in a metre, as the suite converts levels and distances.
inline constexpr double kFeetPerMetre = 3.28084;
// Section of kyr.ini holding the suite's transformation.
inline constexpr const char* kTransformationSection = "local grid transformation";
inline constexpr const char* kTransformationFileName = "TransformationSettings.dat";

using SettingsPtr = std::shared_ptr<tranformationSettings>;

class Transformation {
public:
    std::int16_t CurrentTransformation = 0;

    // WGS84 (radians, metres above the ellipsoid) to grid. Status 0; with no
    // record in use the outputs are left as they were.
    std::int32_t ENLFromLatLongAlt(const double& lat, const double& lng, const double& alt, double& est, double& nrth,
                                   double& Lev);
    // Grid to WGS84 (decimal degrees, metres). Status 0.
    std::int32_t LatLongAltFromENL(double est, double nrth, double Lev, double& lat, double& lng, double& alt);
    // Point scale factor of the projection at a national grid position.
    double GetLSF(double est, double nrth);

    bool Init(bool globalSettings);
    void ReadFile(bool globalSettings);
    // Writes the list: the project's settings file (raises a RuntimeError
    // when it cannot be written, or when no project is open; the old file
    // is kept) or record 1 to kyr.ini. Returns false when a kyr.ini write
    // failed.
    bool SaveSettings(bool globalSettings);
    void tearDown(bool saveit, bool globalSettings);
    SettingsPtr getSettings() const;
    void setSettings(SettingsPtr settings);

    // The list, for tests and the settings form (null until loaded).
    const std::vector<SettingsPtr>* list() const { return list_ ? &*list_ : nullptr; }

private:
    tranformationSettings ReadGlobalSettings() const;
    tranformationSettings* recordInUse();

    std::unique_ptr<std::vector<SettingsPtr>> list_;
    bool loaded_ = false;
};

// gProjectFolder + "TransformationSettings.dat".
std::string TransformationSettingsFile();

}  // namespace fluvanta::exchange
