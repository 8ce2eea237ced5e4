#include "ground/alignment/StringDisplaySettings.h"

#include <algorithm>

#include "common/IniSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

namespace {
constexpr const char* kDefaults = "Default";

double Leading(const std::string& text) {
    try {
        return Val(text);
    } catch (const RuntimeError&) {
        return 0.0;
    }
}
std::string Flag(bool b) { return b ? "1" : "0"; }
}  // namespace

void KyrStringSettings::getSettings(const std::string& iniFile) {
    auto read = [&](const char* key) { return ReadIniString(kDefaults, key, iniFile, kAbsent, kIniSize); };
    auto number = [&](const char* key) { return Leading(read(key)); };
    auto flag = [&](const char* key) { return number(key) != 0; };
    double lines = RoundHalfEven(number("lines"));
    LinesToDraw = static_cast<std::int16_t>(std::clamp(lines, -32768.0, 32767.0));
    ChainageStart = number("chainage start");
    ChainageEnd = number("chainage end");
    ChainageInterval = number("chainage interval");
    drawText = flag("draw text");
    KMMText = flag("km m text");
    DrawName = flag("draw name");
    std::string font = read("font");
    TextFont = (font.empty() || font == kAbsent) ? std::string("Arial") : font;
    std::string size = read("text size");
    TextSize = (size.empty() || size == kAbsent) ? 0.2 : Leading(size);
    TextOffset = number("text offset");
    DrawSection = flag("draw section");
    DrawEdgeMarks = flag("draw edgemarks");
    SectionOffsetLeft = number("offset left");
    SectionOffsetRight = number("offset right");
    EdgemarkSize = number("edgemark size");
    DrawTangents = flag("draw tangents");
    TangentSize = number("tangent size");
    DrawOrigins = flag("draw origins");
    isDefault = true;
}

void KyrStringSettings::SaveSettings(const std::string& iniFile) const {
    IniFile ini(iniFile);
    if (Name != kDefaults && isDefault) {
        std::string lines = ReadIniString(Name, "lines", iniFile, kAbsent, kIniSize);
        if (lines.empty() || lines == kAbsent) return;
        ini.deleteSection(Name);
        ini.save();
        return;
    }
    ini.setValue(Name, "lines", CStr(static_cast<long long>(LinesToDraw)));
    ini.setValue(Name, "chainage start", CStr(ChainageStart));
    ini.setValue(Name, "chainage end", CStr(ChainageEnd));
    ini.setValue(Name, "chainage interval", CStr(ChainageInterval));
    ini.setValue(Name, "draw text", Flag(drawText));
    ini.setValue(Name, "draw name", Flag(DrawName));
    ini.setValue(Name, "font", TextFont);
    ini.setValue(Name, "text size", CStr(TextSize));
    ini.setValue(Name, "text offset", CStr(TextOffset));
    ini.setValue(Name, "draw section", Flag(DrawSection));
    ini.setValue(Name, "draw edgemarks", Flag(DrawEdgeMarks));
    ini.setValue(Name, "offset left", CStr(SectionOffsetLeft));
    ini.setValue(Name, "offset right", CStr(SectionOffsetRight));
    ini.setValue(Name, "edgemark size", CStr(EdgemarkSize));
    ini.setValue(Name, "draw tangents", Flag(DrawTangents));
    ini.setValue(Name, "tangent size", CStr(TangentSize));
    ini.setValue(Name, "draw origins", Flag(DrawOrigins));
    ini.setValue(Name, "km m text", Flag(KMMText));
    ini.save();
}

}  // namespace fluvanta
