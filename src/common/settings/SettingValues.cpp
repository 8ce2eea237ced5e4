#include "common/settings/SettingValues.h"

#include <cmath>
#include <limits>

#include "common/TextHelpers.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::settings {

bool Present(std::string_view value) { return !value.empty() && value != "Not Found"; }

bool PresentTrimmed(std::string_view value) { return Present(Trim(value)); }

double Lenient(std::string_view text) { return LeadingNumber(text); }

std::int16_t LenientInt16(std::string_view text) { return TryCInt(Lenient(text)).value_or(0); }

std::int32_t LenientInt32(std::string_view text) { return TryCLng(Lenient(text)).value_or(0); }

std::optional<float> LenientSingle(std::string_view text) {
    const double v = Lenient(text);
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<double> Strict(std::string_view text) { return TryParseNumber(text); }

std::optional<std::int16_t> StrictInt16(std::string_view text) {
    const auto v = Strict(text);
    return v ? TryCInt(*v) : std::nullopt;
}

std::optional<std::int32_t> StrictInt32(std::string_view text) {
    const auto v = Strict(text);
    return v ? TryCLng(*v) : std::nullopt;
}

std::vector<std::string> ListFields(std::string_view text, bool keepEmpty) {
    return SplitFieldsList(text, ",", keepEmpty, false);
}

}  // namespace fluvanta::settings
