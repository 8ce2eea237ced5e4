#include "common/document/FileVersion.h"

#include <string>

#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

constexpr std::string_view kNetworkWords = "Pvx file version";
constexpr std::string_view kLibraryWords = "Pvx definitions file version";

double VersionAfterWords(std::string_view line, std::string_view words) {
    const std::string rest = Trim(Replace(line, words, "", 1, -1, CompareMethod::Text));
    // A header with an absurd number (beyond a Double) is no version we know.
    try {
        return Val(rest);
    } catch (...) {
        return 0.0;
    }
}

}  // namespace

double HeaderVersion(std::string_view headerLine, bool isLibrary) {
    return VersionAfterWords(headerLine, isLibrary ? kLibraryWords : kNetworkWords);
}

std::int16_t CheckFileVersion(std::string_view headerLine, bool isLibrary) {
    const std::string_view marker = isLibrary ? "PVX DEFINITION" : "PVX FILE";
    if (headerLine.empty() || InStr(1, UCase(headerLine), marker) == 0) return kHeaderMissing;
    const double current = HeaderVersion(isLibrary ? kLibraryFileHeader : kNetworkFileHeader, isLibrary);
    const double version = HeaderVersion(headerLine, isLibrary);
    if (isLibrary) return current > version ? kHeaderOther : kHeaderCurrent;
    return version == current ? kHeaderCurrent : kHeaderOther;
}

}  // namespace fluvanta
