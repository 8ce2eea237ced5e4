#pragma once
// One set of grid <-> WGS84 transformation parameters (tranformationSettings)
// and the number text the settings files use.
//
// The grid is a Transverse Mercator projection on its own ellipsoid (P_A,
// P_B, F0, E0, N0 and the true origin PHIO, LAMO in radians); the datum
// shift from WGS84 to the grid's datum is a seven-parameter Helmert
// transformation (translations in metres, rotations in arc-seconds, scale
// change in ppm); the site grid is the projected grid shifted and scaled.
// The reverse shift is the exact inverse of that transformation
// (HelmertInverse, OsTrans.h).
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta::exchange {

struct tranformationSettings {
    std::string Name;
    double WGS84_A = 0;
    double WGS84_B = 0;
    double P_A = 0;
    double P_B = 0;
    double P_FO = 0;
    double P_EO = 0;
    double P_NO = 0;
    double PHIO = 0;  // radians
    double LAMO = 0;  // radians
    double p_translation_parallel_to_X = 0;
    double p_translation_parallel_to_Y = 0;
    double p_translation_parallel_to_Z = 0;
    double p_scale_change = 0;
    double p_rotation_about_X = 0;
    double p_rotation_about_Y = 0;
    double p_rotation_about_Z = 0;
    double siteShiftE = 0;
    double siteShiftN = 0;
    double siteScale = 0;

    // The record's 19 "key=value" lines, each ending CR LF.
    std::string WriteOut() const;
};

// The 19 keys of the settings file, in the written order.
inline constexpr std::string_view kSettingsKeys[19] = {
    "WGS84_A", "WGS84_B", "P_A", "P_B", "P_FO", "P_EO", "P_NO", "PHIO", "LAMO",
    "p_translation_parallel_to_X", "p_translation_parallel_to_Y", "p_translation_parallel_to_Z", "p_scale_change",
    "p_rotation_about_X", "p_rotation_about_Y", "p_rotation_about_Z", "site_shift_e", "site_shift_n", "site_scale"};

// The field of `s` that key number i (0-based, kSettingsKeys) names.
double& SettingsField(tranformationSettings& s, int i);
double SettingsField(const tranformationSettings& s, int i);

// A real as the settings files hold it: the general decimal form, "." as the
// decimal point in every locale, E-notation ("1.5E-07") for very large or
// small values; 15 significant digits when those read back to the same
// double, else the fewest (up to 17) that do, so every value reads back
// exactly.
std::string SettingsNumberText(double value);

// Whether a settings file's text ends part way through a parameter line:
// its last line has no line end, and is not the record-number line a written
// file ends with (which Init replaces in any case). Every line written ends
// with CR LF, so the file was cut short there - most likely inside that
// line's value, which would still read as a number, only another one.
bool SettingsTextEndsCutShort(std::string_view text);

// The suite's built-in transformation: the national grid on the Airy 1830
// ellipsoid and the published shift from WGS84, named "OSGB36", site scale 1.
tranformationSettings BuiltInSettings();

}  // namespace fluvanta::exchange
