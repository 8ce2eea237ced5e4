#include "users/projects/ProjectTemplates.h"

#include <algorithm>

#include "common/Folders.h"
#include "common/IniSettings.h"
#include "platform/profile/IniDocument.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

const std::vector<BuiltInTemplate>& BuiltInTemplates() {
    static const std::vector<BuiltInTemplate> templates = {
        {"Topographic Survey",
         {"Briefs", "Raw Observations", "Raw Observations\\Psion", "Raw Observations\\GPS",
          "Raw Observations\\GPS Cards", "Raw Observations\\Rinex", "Raw Observations\\Raw Observations",
          "Raw Observations\\Levelling", "Processed Surveys", "Deliverables", "Drawings", "Risk Assessments"},
         true},
        {"Setting Out",
         {"Briefs", "Documents", "Client Data", "Setting Out Files", "GPS", "GPS Cards", "Check Surveys", "TQs",
          "Deliverables", "Risk Assessments"},
         false},
        {"Earthworks Measure",
         {"Briefs", "Client Data", "Surveys", "Surveys\\Original Ground", "Surveys\\Interim Measures",
          "Surveys\\Underside of Topsoil", "Surveys\\Top of Unsuitable", "Surveys\\Underside of Unsuitable",
          "Surveys\\Top of Rock", "Measure Models", "Measure Models\\Finished Models",
          "Measure Models\\Structural Models", "Measure Models\\Location Models", "Deliverables",
          "Deliverables\\Isopachs", "Deliverables\\Surfaces", "Deliverables\\Cross Sections",
          "Deliverables\\Schedules", "Deliverables\\Drawings", "Volumes", "TQs"},
         false},
        {"Fluvanta", {"Briefs", "Drains"}, false},
        {"Deformation Monitoring", {"Briefs", "Raw Observations", "Processed Surveys", "Deliverables", "Risk Assessments"},
         true},
        {"Tunnel", {"Briefs", "Raw Observations", "Processed Surveys", "Deliverables", "Risk Assessments"}, true},
    };
    return templates;
}

std::string TemplatesFile() { return SettingsFilePath("kyr.ini"); }

std::string BuiltInDefaultDirectory(int position, int kind) {
    if (position == 0 || position == 4 || position == 5) return kind == 0 ? "Raw Observations" : "Processed Surveys";
    return {};
}

namespace {

int loadListProjectTemplates(std::vector<std::string>& list, TemplateDefaults& table, bool fallBack) {
    list.clear();
    const std::string file = TemplatesFile();
    const std::vector<std::string> names = ProfileKeyNames(file, kTemplatesSection);
    auto row = [&](std::size_t i) -> std::array<std::string, 2>& {
        if (table.size() <= i) table.resize(std::max<std::size_t>(i + 1, kTemplateRows));
        return table[i];
    };
    if (!names.empty()) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            list.push_back(names[i]);
            const char* keys[2] = {"Def_Obs", "Def_Coord"};
            for (int k = 0; k < 2; ++k) {
                std::string v = ReadIniString(names[i] + kDefaultsSuffix, keys[k], file, "", kIniSize);
                if (fallBack && (v.empty() || IsAbsent(v))) v = BuiltInDefaultDirectory(static_cast<int>(i), k);
                row(i)[static_cast<std::size_t>(k)] = v;
            }
        }
    } else {
        const auto& builtIn = BuiltInTemplates();
        for (std::size_t i = 0; i < builtIn.size(); ++i) {
            list.push_back(builtIn[i].name);
            row(i)[0] = BuiltInDefaultDirectory(static_cast<int>(i), 0);
            row(i)[1] = BuiltInDefaultDirectory(static_cast<int>(i), 1);
        }
    }
    return static_cast<int>(list.size());
}

}  // namespace

int LoadTemplateList(std::vector<std::string>& list, TemplateDefaults& table) { return loadListProjectTemplates(list, table, true); }
int LoadTemplateCombo(std::vector<std::string>& list, TemplateDefaults& table) { return loadListProjectTemplates(list, table, false); }

int LoadTemplateTree(const std::string& name, std::vector<std::string>& directories, std::string& defaultObs,
                     std::string& defaultCoord, bool forceBuiltIn) {
    const std::string file = TemplatesFile();
    directories = ProfileKeyNames(file, name + kTreeSuffix);
    defaultObs = ReadIniString(name + kDefaultsSuffix, "Def_Obs", file, "", kIniSize);
    defaultCoord = ReadIniString(name + kDefaultsSuffix, "Def_Coord", file, "", kIniSize);
    if (forceBuiltIn || directories.empty()) {
        for (const BuiltInTemplate& t : BuiltInTemplates()) {
            if (name != t.name) continue;
            directories.assign(t.directories.begin(), t.directories.end());
            if (t.hasDefaults) {
                defaultObs = "Raw Observations";
                defaultCoord = "Processed Surveys";
            }
            break;
        }
    }
    return static_cast<int>(directories.size());
}

void SaveTemplateList(const std::vector<std::string>& names, const TemplateDefaults& table) {
    IniFile file(TemplatesFile());
    file.deleteSection(kTemplatesSection);
    std::vector<std::string> written;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = Trim(names[i]);
        // A name no line of the file can hold is left out rather than
        // failing the whole save.
        if (name.empty() || !IsListableKeyName(name)) continue;
        // A name listed twice keeps its first place, and so its first row.
        if (std::any_of(written.begin(), written.end(), [&](const std::string& w) { return EqualsNoCase(w, name); }))
            continue;
        written.push_back(name);
        file.setValue(kTemplatesSection, name, "");
        const std::string defaults = name + kDefaultsSuffix;
        if (!IsWritableSectionName(defaults)) continue;
        const std::array<std::string, 2> row = i < table.size() ? table[i] : std::array<std::string, 2>{};
        for (int k = 0; k < 2; ++k)
            if (IsWritableValue(row[static_cast<std::size_t>(k)]))
                file.setValue(defaults, k == 0 ? "Def_Obs" : "Def_Coord", row[static_cast<std::size_t>(k)]);
    }
    file.save();
}

void SaveTemplateTree(const std::string& name, const std::vector<std::string>& directories) {
    const std::string section = name + kTreeSuffix;
    if (!IsWritableSectionName(section)) return;
    IniFile file(TemplatesFile());
    file.deleteSection(section);
    for (const std::string& d : directories)
        if (!Trim(d).empty() && IsListableKeyName(Trim(d))) file.setValue(section, Trim(d), "");
    file.save();
}

}  // namespace fluvanta
