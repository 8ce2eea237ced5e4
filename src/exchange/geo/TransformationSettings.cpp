#include "exchange/geo/TransformationSettings.h"

#include <charconv>

#include "common/geometry/GeometryConstants.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta::exchange {

double& SettingsField(tranformationSettings& s, int i) {
    switch (i) {
        case 0: return s.WGS84_A;
        case 1: return s.WGS84_B;
        case 2: return s.P_A;
        case 3: return s.P_B;
        case 4: return s.P_FO;
        case 5: return s.P_EO;
        case 6: return s.P_NO;
        case 7: return s.PHIO;
        case 8: return s.LAMO;
        case 9: return s.p_translation_parallel_to_X;
        case 10: return s.p_translation_parallel_to_Y;
        case 11: return s.p_translation_parallel_to_Z;
        case 12: return s.p_scale_change;
        case 13: return s.p_rotation_about_X;
        case 14: return s.p_rotation_about_Y;
        case 15: return s.p_rotation_about_Z;
        case 16: return s.siteShiftE;
        case 17: return s.siteShiftN;
        default: return s.siteScale;
    }
}

double SettingsField(const tranformationSettings& s, int i) {
    return SettingsField(const_cast<tranformationSettings&>(s), i);
}

std::string SettingsNumberText(double value) {
    if (value == 0) return "0";
    char buf[64];
    std::string text;
    for (int precision = 15; precision <= 17; ++precision) {
        auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
        text.assign(buf, res.ptr);
        // to_chars writes "1.5e-07"; the files hold "1.5E-07".
        for (char& c : text)
            if (c == 'e') c = 'E';
        if (Val(text) == value) break;
    }
    return text;
}

std::string tranformationSettings::WriteOut() const {
    std::string out;
    for (int i = 0; i < 19; ++i) {
        out += kSettingsKeys[i];
        out += '=';
        out += SettingsNumberText(SettingsField(*this, i));
        out += "\r\n";
    }
    return out;
}

bool SettingsTextEndsCutShort(std::string_view text) {
    if (text.empty() || text.back() == '\n' || text.back() == '\r') return false;
    const auto lineEnd = text.find_last_of("\r\n");
    const std::string_view last = lineEnd == std::string_view::npos ? text : text.substr(lineEnd + 1);
    const std::string key = Trim(last.substr(0, last.find('=')));
    if (key.empty()) return false;
    // The record-number line, or the start of its key: all before it is whole.
    return !std::string_view("current transformation").starts_with(key);
}

tranformationSettings BuiltInSettings() {
    tranformationSettings s;
    s.Name = "OSGB36";
    s.WGS84_A = 6378137;
    s.WGS84_B = 6356752.3141;
    s.P_A = 6377563.396;
    s.P_B = 6356256.91;
    s.P_FO = 0.9996012717;
    s.P_EO = 400000;
    s.P_NO = -100000;
    s.PHIO = PI / 180 * 49;
    s.LAMO = PI / 180 * -2;
    s.p_translation_parallel_to_X = -446.448;
    s.p_translation_parallel_to_Y = 125.157;
    s.p_translation_parallel_to_Z = -542.06;
    s.p_scale_change = 20.4894;
    s.p_rotation_about_X = -0.1502;
    s.p_rotation_about_Y = -0.247;
    s.p_rotation_about_Z = -0.8421;
    s.siteShiftE = 0;
    s.siteShiftN = 0;
    s.siteScale = 1;
    return s;
}

}  // namespace fluvanta::exchange
