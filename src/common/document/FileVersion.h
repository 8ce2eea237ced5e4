#pragma once
// Classifying the first line of a network file (.pvx) or a definitions
// library (.ndf): which reader, if any, can take the file.
#include <cstdint>
#include <string_view>

namespace fluvanta {

// Header lines of the files this program writes.
inline constexpr std::string_view kNetworkFileHeader = "Pvx file version 1.85";
inline constexpr std::string_view kLibraryFileHeader = "Pvx definitions file version 2.1";

// Classes of a header line.
inline constexpr std::int16_t kHeaderMissing = 1;  // no header of that kind
inline constexpr std::int16_t kHeaderOther = 2;    // network: another version; library: an older one
inline constexpr std::int16_t kHeaderCurrent = 3;  // network: 1.85; library: 2.1 or newer

// Network files (isLibrary false): kHeaderMissing when the line is empty or,
// upper-cased, lacks "PVX FILE"; otherwise kHeaderCurrent when its version
// equals the current version (1.85) and kHeaderOther when it differs.
// Library files: kHeaderMissing when empty or lacking "PVX DEFINITION";
// kHeaderOther when its version is below 2.1, else kHeaderCurrent.
// The version is the leading number of what remains when every "Pvx file
// version" ("Pvx definitions file version") is removed, in any case, and the
// rest is trimmed; "." is the decimal point whatever the locale; a rest
// without a number is version 0.
std::int16_t CheckFileVersion(std::string_view headerLine, bool isLibrary);

// The version number of a header line as CheckFileVersion reads it.
double HeaderVersion(std::string_view headerLine, bool isLibrary);

}  // namespace fluvanta
