#include "exchange/cad/CadExportOptions.h"
#include "common/Folders.h"

#include "common/files/PathHelpers.h"
#include "common/window/MainMenus.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "network/worksheets/Worksheets.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::exchange {

namespace {
const char* const kKeys[7] = {"", "nodes", "pipes", "trenches", "text", "arrows", "geotag"};

// The leading number of a stored text, rounded; 0 when the text begins with
// none or with one beyond the range of a Double or of an int.
int WholeNumber(const std::string& text) { return TryCLng(LeadingNumber(text)).value_or(0); }
}  // namespace

std::string CadExportOptions::settingsFile() { return AddBackslash(gSysPath) + "fluvanta.ini"; }

void CadExportOptions::CopyShowMenuToggles(const MenuBarState& menus) {
    const std::pair<std::int16_t, int> map[] = {{gMnuShowNodes, 1}, {gMnuShowPipes, 2},  {gMnuShowTrenches, 3},
                                                {gMnuShowText, 4},  {gMnuShowArrows, 5}, {gMnuShowGeotagPins, 6}};
    for (const auto& [index, item] : map) {
        chkItems[item] = menus.checked(Menu::Show, index);
        chkEnabled[item] = menus.enabled(Menu::Show, index);
    }
}

void CadExportOptions::LoadSettings() {
    if (projName.empty()) return;
    const std::string file = settingsFile();
    auto read = [&](const char* key) { return ReadIniString(section(), key, file, "", 1024); };
    for (int i = 1; i <= 6; ++i)
        if (const std::string v = read(kKeys[i]); !v.empty()) chkItems[i] = WholeNumber(v) != 0;
    const auto number = [](const std::string& v) { return Format(CDbl(v), gNumberFormat); };
    if (const std::string v = read("text ht"); IsNumeric(v)) txtTextHt = number(v);
    if (const std::string v = read("file type"); !v.empty()) {
        const int i = WholeNumber(v);
        if (i == 0 || i == 1) CADVersion = i;
    }
    if (const std::string v = read("file version"); !v.empty()) {
        const int i = WholeNumber(v);
        if (i >= 0 && i <= 9) AutoVer = i;
    }
    if (threeD)
        if (const std::string v = read("section interval"); IsNumeric(v)) txtInterval = number(v);
}

void CadExportOptions::accept() {
    OKpressed = true;
    if (projName.empty()) return;
    WriteSettingsTogether(settingsFile(), [&](const SettingsKeyWriter& put) {
        for (int i = 1; i <= 6; ++i) put(section(), kKeys[i], chkItems[i] ? "1" : "0");
        put(section(), "text ht", txtTextHt);
        put(section(), "file type", CStr(CADVersion));
        put(section(), "file version", CStr(AutoVer));
        if (threeD) put(section(), "section interval", txtInterval);
    });
}

bool CadNumberBoxKeeps(int typed) { return (typed >= '0' && typed <= '9') || typed == '.' || typed == '-' || typed == 8; }

std::string LeaveCadNumberBox(const std::string& text, double fallback) {
    return Format(IsNumeric(text) ? CDbl(text) : fallback, gNumberFormat);
}

double CadBoxNumber(const std::string& text) {
    if (IsNumeric(text)) return CDbl(text);
    try {
        return Val(text);
    } catch (const RuntimeError&) {  // a leading number beyond the range of a Double
        return 0;
    }
}

std::string CadOptionsProblem(const CadExportOptions& options) {
    if (!options.chkItems[4] || CadBoxNumber(options.txtTextHt) > 0) return "";
    return "The text height must be a number greater than 0; it is \"" + options.txtTextHt +
           "\".\r\nSet the height in the export's options, or leave Text unticked. Nothing was written.";
}

int CadSaveAsType(int versionIndex, bool dwg) {
    static const int table[10][2] = {{60, 61}, {48, 49}, {36, 37}, {24, 25}, {12, 13},
                                     {12, 13}, {8, 9},   {4, 5},   {-3, 1},  {-4, -4}};
    if (versionIndex < 0 || versionIndex > 9) return -4;
    return table[versionIndex][dwg ? 0 : 1];
}

cad::DxfVersion DxfVersionOfItem(int versionIndex) {
    switch (versionIndex) {
        case 0: return cad::DxfVersion::R2013;
        case 1: return cad::DxfVersion::R2010;
        case 2: return cad::DxfVersion::R2007;
        case 3: return cad::DxfVersion::R2004;
        case 4:
        case 5: return cad::DxfVersion::R2000;
        default: return cad::DxfVersion::R12;
    }
}

bool IsDxfPath(const std::string& path) {
    return path.size() >= 4 && LCase(path.substr(path.size() - 4)) == ".dxf";
}

}  // namespace fluvanta::exchange
