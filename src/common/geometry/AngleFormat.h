#pragma once
// Angles as display text, in the project's bearing mode.
//
// The bearing mode is the project setting gBearingMode: 0 degrees, minutes and
// seconds; 1 radians; 2 grads. This routine takes it as an argument; the
// settings module wraps it as FormatAngle(angle, degreeSign, secondsMark,
// secondsFormat) with its own gBearingMode.
#include <string>
#include <string_view>

namespace fluvanta {

inline constexpr int BEARING_MODE_DMS = 0;
inline constexpr int BEARING_MODE_RADIANS = 1;
inline constexpr int BEARING_MODE_GRADS = 2;

// The angle (radians) as text:
// - mode 1: "0.0000000", not reduced to one turn (7.0 gives "7.0000000");
// - mode 2: the angle in grads, "0.00000", not reduced;
// - mode 0: the angle brought into 0..2*PI (2*PI itself stays and shows as 360
//   degrees), then degrees "000", the degree sign (byte 0xB0, Windows-1252)
//   when degreeSign is true or "'" when it is false, minutes "00", "'",
//   seconds in secondsFormat (callers pass "00.0"), and '"' when secondsMark is
//   true: 123 degrees 45 minutes 6.7 seconds reads 123°45'06.7. Minutes within
//   a tenth of a second of 60 and seconds within 0.1 of 60 carry upwards;
//   degrees are never wrapped after a carry;
// - any other mode: an empty text.
// secondsFormat is a pattern of '0' digits with an optional '.' (e.g. "00.0").
std::string FormatAngleInMode(double angle, int bearingMode, bool degreeSign, bool secondsMark,
                              std::string_view secondsFormat);

}  // namespace fluvanta
