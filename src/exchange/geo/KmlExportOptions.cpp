#include "exchange/geo/KmlExportOptions.h"
#include "common/Folders.h"

#include <cmath>

#include "common/files/PathHelpers.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::exchange {

std::string KmlExportOptions::settingsFile() { return AddBackslash(gSysPath) + "fluvanta.ini"; }

namespace {
// Texts are read by the leading-number rule; a number beyond the range of a
// Double (a settings file edited by hand, a box left holding one) is no
// number and reads 0.
bool ReadTick(const char* key, const std::string& file) {
    const double v = LeadingNumber(ReadIniString(kKmlSection, key, file, "Not Found", 1024));
    return RoundHalfEven(v) != 0;
}
}  // namespace

void KmlExportOptions::load() {
    const std::string file = settingsFile();
    points = ReadTick("points", file);
    lines = ReadTick("lines", file);
    geotags = ReadTick("geotags", file);
    double m = LeadingNumber(ReadIniString(kKmlSection, "altimode", file, "0", 1024));
    if (m < 0 || m > 2) m = 0;
    // A text that is no number reads 0 and selects the first option.
    const double index = RoundHalfEven(m);
    chc = static_cast<std::int16_t>(index < 0 || index > 2 ? 0 : index);
    placementText = ReadIniString(kKmlSection, "altimode_value", file, "0", 1024);
}

double KmlExportOptions::placementValue() const { return LeadingNumber(placementText); }

void KmlExportOptions::accept() {
    WriteSettingsTogether(settingsFile(), [&](const SettingsKeyWriter& put) {
        put(kKmlSection, "points", points ? "1" : "0");
        put(kKmlSection, "lines", lines ? "1" : "0");
        put(kKmlSection, "geotags", geotags ? "1" : "0");
        put(kKmlSection, "altimode", CStr(chc));
        put(kKmlSection, "altimode_value", CStr(placementValue()));
    });
    ok = true;
}

}  // namespace fluvanta::exchange
