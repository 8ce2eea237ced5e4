#pragma once
// Angles typed by the user and shown to the user, in the project's bearing
// mode gBearingMode (common/ProjectSettings.h).
//
// Angles are radians (64-bit). The degree and grad factors are those the rest
// of the program uses (from pi taken as 3.14159265358979), not exact pi/180
// and pi/200, so a typed angle and its stored value agree everywhere.
#include <string>
#include <string_view>

namespace fluvanta {

inline constexpr double kDegreesToRadians = 0.017453292519943278;
inline constexpr double kGradsToRadians = 0.01570796326794895;
// The degree sign, byte 176 of Windows-1252.
inline constexpr char kDegreeSign = '\xB0';
// What the masked angle box of the dialogs holds when nothing is typed:
// three places of degrees, two of minutes, two of seconds and a tenth.
inline constexpr std::string_view kEmptyAngleMask = "___'__'__._";

// Reads an angle typed in `bearingMode` into `angle` (radians). True when the
// text was read; on false `angle` keeps the value it had.
//
// Mode 1 (radians): the number the text begins with (Val; 0 when none).
// Mode 2 (grads): that number in grads.
// Any other mode but 0: true, `angle` unchanged.
// Mode 0 (degrees):
//  - "" and the empty mask give 0.
//  - With the degree sign: digits gather into fields as they come; the
//    degree sign closes the degrees, the first apostrophe the minutes, a
//    second apostrophe or a point the whole seconds (the digits after a point
//    are its decimals); blanks and the closing '"' are ignored. Trailing
//    digits without a mark fill the next field: "12°30'15" is 15 seconds and
//    "12°30" is 30 minutes. A mark with no digits before it, a field after
//    the seconds, a second point, or a number beyond 32767 is not an angle;
//    nor are a degree sign after the minutes or seconds, minutes or seconds
//    of 60 or more. A plain number before the sign is decimal degrees
//    ("12.5°", "-3°").
//  - Without it: degrees, minutes and seconds separated by commas or
//    apostrophes, as the masked box gives them ("123'45'30.5",
//    "123,45,30.5", "12_'__'__._"): whole degrees, whole minutes below 60
//    ("__" for none), seconds below 60 ("__._" or "30._" as the mask leaves
//    them); or decimal degrees alone ("12.5").
//  - In either form a minus sign before the angle makes the whole of it
//    negative: "-12°30'" and "-12'30'00" are -12.5 degrees.
// Never raises.
bool ParseAngleTextInMode(std::string_view text, int bearingMode, double& angle);

// The same in the project's bearing mode gBearingMode.
bool ParseAngleText(std::string_view text, double& angle);

// The angle as text in gBearingMode (see FormatAngleInMode): the dialogs pass
// degreeSign false, closingQuote false and "00.0".
std::string FormatAngle(double angle, bool degreeSign, bool closingQuote, std::string_view secondsFormat);

}  // namespace fluvanta
