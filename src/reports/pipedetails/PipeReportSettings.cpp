#include "reports/pipedetails/PipeReportSettings.h"

#include "platform/profile/Profile.h"
#include "platform/runtime/Numbers.h"
#include "reports/framework/ExclusionLists.h"

namespace fluvanta::reports {

namespace {

struct CheckKey {
    const char* key;
    int index;
};
// The check boxes in the order of the section (travellerHt, pipeGradient,
// showTrJcGraphic and the extra boxes stand between them; see Save).
constexpr CheckKey kChecks[] = {{"showLegend", kShowLegend},         {"showCompass", kShowCompass},
                                {"showJuncCon", kShowJunctionText},   {"showInvertLevels", kShowInvertLevels},
                                {"showCrossSec", kShowCrossSection},  {"showPipeflow", kShowPipeFlow},
                                {"showCompGraphic", kShowComponentsGraphic},
                                {"showTitleGradient", kShowTitleGradient}};

// A stored whole number, or nothing when the value is empty or not a number.
bool StoredNumber(const IniFile& ini, const char* key, int& value) {
    const auto v = ini.value(kPipeDetailsSection, key);
    if (!v || v->empty() || !IsNumeric(*v)) return false;
    value = static_cast<int>(RoundHalfEven(Val(*v)));
    return true;
}

}  // namespace

void LoadPipeReportSettings(const std::string& networkFile, PipeReportOptions& o) {
    const IniFile ini(networkFile);
    for (const auto& c : kChecks) {
        int v = 0;
        if (StoredNumber(ini, c.key, v)) o.chkShow[static_cast<std::size_t>(c.index)] = v == 1;
    }
    if (const auto v = ini.value(kPipeDetailsSection, "travellerHt"); v && !v->empty()) o.txtTrvHt = *v;
    else o.txtTrvHt = "2.5";
    int v = 0;
    if (StoredNumber(ini, "pipeGradient", v) && (v == 0 || v == 1)) o.optPipeGradient = v;
    if (StoredNumber(ini, "showTrJcGraphic", v) && v >= 0 && v <= 2) o.optTrJcGraphic = v;
    if (StoredNumber(ini, "pipecompOptions", v)) o.chkPipeCompShow = v == 1;
    if (StoredNumber(ini, "pipevolOptions", v)) o.chkPipeVolShow = v == 1;
    o.exclPipeClasses = ReadExclusionSetting(networkFile, kPipeDetailsSection, "exclude pipe classes");
    o.exclPipeTypes = ReadExclusionSetting(networkFile, kPipeDetailsSection, "exclude pipe types");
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
    ini.save();
}

}  // namespace fluvanta::reports
