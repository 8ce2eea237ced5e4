#include "reports/pipedetails/PipeReportSettings.h"
#include "common/Folders.h"

#include <optional>
#include <string>

#include "platform/profile/Profile.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/framework/ExclusionLists.h"

namespace fluvanta::reports {

namespace {

// The run time's error for an option index with no option.
constexpr int kNoSuchOption = 340;

// A stored value that counts: not absent, not empty and not the reader's
// "Not Found".
std::optional<std::string> StoredValue(const IniFile& ini, const char* key) {
    auto v = ini.value(kPipeDetailsSection, key);
    if (!v || v->empty() || *v == "Not Found") return std::nullopt;
    return v;
}

// A stored whole number (rounded, halves to even); false when the key counts
// as absent. A value that is no number raises an error that names the key.
// A number too large for a whole number reads as -1: no box's 1, no option.
bool StoredNumber(const IniFile& ini, const char* key, int& value) {
    const auto v = StoredValue(ini, key);
    if (!v) return false;
    if (!IsNumeric(*v))
        throw RuntimeError(err::TypeMismatch, errorDescription(err::TypeMismatch) + " (" + key + "=" + *v + " in [" +
                                                  kPipeDetailsSection + "])");
    const double whole = RoundHalfEven(Val(*v));
    value = whole >= -32768 && whole <= 32767 ? static_cast<int>(whole) : -1;
    return true;
}

// An option index: a number naming one of `count` options; an absent key
// leaves the option as it was.
void ReadOption(const IniFile& ini, const char* key, int count, int& value) {
    int v = 0;
    if (!StoredNumber(ini, key, v)) return;
    if (v < 0 || v >= count)
        throw RuntimeError(kNoSuchOption, "Control array element '" + std::to_string(v) + "' doesn't exist (" + key +
                                              " in [" + kPipeDetailsSection + "])");
    value = v;
}

void ReadBox(const IniFile& ini, const char* key, bool& box) {
    int v = 0;
    if (StoredNumber(ini, key, v)) box = v == 1;
}

}  // namespace

void LoadPipeReportSettings(const std::string& networkFile, PipeReportOptions& o) {
    const IniFile ini(networkFile);
    auto& show = o.chkShow;
    // The keys in the section's order, each applied as it is read: a bad
    // value ends the reading there, with the options before it applied.
    ReadBox(ini, "showLegend", show[kShowLegend]);
    ReadBox(ini, "showCompass", show[kShowCompass]);
    const auto height = StoredValue(ini, "travellerHt");
    o.txtTrvHt = height ? *height : "2.5";
    ReadBox(ini, "showJuncCon", show[kShowJunctionText]);
    ReadBox(ini, "showInvertLevels", show[kShowInvertLevels]);
    ReadBox(ini, "showCrossSec", show[kShowCrossSection]);
    ReadBox(ini, "showPipeflow", show[kShowPipeFlow]);
    ReadOption(ini, "pipeGradient", 2, o.optPipeGradient);
    ReadOption(ini, "showTrJcGraphic", 3, o.optTrJcGraphic);
    ReadBox(ini, "showCompGraphic", show[kShowComponentsGraphic]);
    ReadBox(ini, "pipecompOptions", o.chkPipeCompShow);
    ReadBox(ini, "pipevolOptions", o.chkPipeVolShow);
    o.exclPipeClasses = ReadExclusionSetting(networkFile, kPipeDetailsSection, "exclude pipe classes");
    o.exclPipeTypes = ReadExclusionSetting(networkFile, kPipeDetailsSection, "exclude pipe types");
    ReadBox(ini, "showTitleGradient", show[kShowTitleGradient]);
}

void SavePipeReportSettings(const std::string& networkFile, const PipeReportOptions& o) {
    IniFile ini(networkFile);
    const auto box = [&](const char* key, bool on) { ini.setValue(kPipeDetailsSection, key, on ? "1" : "0"); };
    const auto show = [&](int i) { return o.chkShow[static_cast<std::size_t>(i)]; };
    box("showLegend", show(kShowLegend));
    box("showCompass", show(kShowCompass));
    ini.setValue(kPipeDetailsSection, "travellerHt", o.txtTrvHt);
    box("showJuncCon", show(kShowJunctionText));
    box("showInvertLevels", show(kShowInvertLevels));
    box("showCrossSec", show(kShowCrossSection));
    box("showPipeflow", show(kShowPipeFlow));
    ini.setValue(kPipeDetailsSection, "pipeGradient", o.optPipeGradient == kGradientCentreToCentre ? "0" : "1");
    ini.setValue(kPipeDetailsSection, "showTrJcGraphic", std::to_string(o.optTrJcGraphic));
    box("showCompGraphic", show(kShowComponentsGraphic));
    box("pipecompOptions", o.chkPipeCompShow);
    box("pipevolOptions", o.chkPipeVolShow);
    ini.setValue(kPipeDetailsSection, "exclude pipe classes", o.exclPipeClasses);
    ini.setValue(kPipeDetailsSection, "exclude pipe types", o.exclPipeTypes);
    box("showTitleGradient", show(kShowTitleGradient));
    // The pages are printed already: a network file that cannot take the
    // options costs them only, and the user is told.
    SaveSettingsFile(ini);
}

}  // namespace fluvanta::reports
