#pragma once
// How the start-up's readers turn settings texts into values: presence,
// lenient and strict numbers, and list fields. One set of rules for every
// reader of app/startup (see StartupSettings.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta::settings {

// A value read with the default "Not Found" is present when it is neither
// empty nor exactly "Not Found".
bool Present(std::string_view value);
// The same test on the value trimmed of blanks.
bool PresentTrimmed(std::string_view value);

// The number at the start of the text; 0 when there is none (or when it is
// beyond the range of a Double).
double Lenient(std::string_view text);
// A lenient number rounded to a whole number, halves to even; 0 when that
// lies beyond the 16-bit (32-bit) range.
std::int16_t LenientInt16(std::string_view text);
std::int32_t LenientInt32(std::string_view text);
// A lenient number as a Single; nullopt when it is beyond a Single's range
// (above 3.4E+38 either way), which the value held should outlive.
std::optional<float> LenientSingle(std::string_view text);

// The whole text as a number (blanks around allowed); nullopt when it is not
// one.
std::optional<double> Strict(std::string_view text);
// A strict number rounded half to even; nullopt when it is not a number or
// does not fit.
std::optional<std::int16_t> StrictInt16(std::string_view text);
std::optional<std::int32_t> StrictInt32(std::string_view text);

// The text split at commas without quote handling, each field trimmed; empty
// fields kept (keepEmpty) or dropped. 0-based.
std::vector<std::string> ListFields(std::string_view text, bool keepEmpty);

}  // namespace fluvanta::settings
