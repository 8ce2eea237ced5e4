#include "ground/features/FeatureRecords.h"
#include "common/files/PathHelpers.h"

#include <algorithm>
#include <unordered_map>

#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "network/worksheets/Worksheets.h"

namespace fluvanta::ground {

namespace {
// Definition sets by number; numbers are never reused within a run.
struct DefinitionSets {
    std::unordered_map<std::int32_t, std::shared_ptr<FeatureDefinitionSet>> sets;
    std::int32_t last = 0;
};
DefinitionSets& definitionSets() {
    static DefinitionSets s;
    return s;
}
}  // namespace

std::string FixedText32(std::string_view text) {
    std::string s(text.substr(0, 32));
    s.resize(32, ' ');
    return s;
}

void ResetFeatureDefinitions() {
    gPointFeatureDefs.assign(1, PointFeatureDef{});
    gPointFeatureCount = 0;
    gLineFeatureDefs.assign(1, LineFeatureDef{});
    gLineFeatureCount = 0;
    gLineModeStyles = {};
    gLineModeTypes = {};
    gFeatureExtraTable.assign(11, std::string());
    definitionSets().sets.clear();
}

std::int32_t KeepDefinitionSet() {
    auto set = std::make_shared<FeatureDefinitionSet>();
    const auto points = std::min<std::size_t>(gPointFeatureDefs.size(), std::size_t(std::max<std::int16_t>(0, gPointFeatureCount)) + 1);
    const auto lines = std::min<std::size_t>(gLineFeatureDefs.size(), std::size_t(std::max<std::int16_t>(0, gLineFeatureCount)) + 1);
    set->pointDefs.assign(gPointFeatureDefs.begin(), gPointFeatureDefs.begin() + static_cast<std::ptrdiff_t>(points));
    set->lineDefs.assign(gLineFeatureDefs.begin(), gLineFeatureDefs.begin() + static_cast<std::ptrdiff_t>(lines));
    if (set->pointDefs.empty()) set->pointDefs.resize(1);
    if (set->lineDefs.empty()) set->lineDefs.resize(1);
    set->pointCount = static_cast<std::int16_t>(set->pointDefs.size() - 1);
    set->lineCount = static_cast<std::int16_t>(set->lineDefs.size() - 1);
    set->lineModeStyles = gLineModeStyles;
    set->lineModeTypes = gLineModeTypes;
    DefinitionSets& all = definitionSets();
    const std::int32_t number = ++all.last;
    all.sets.emplace(number, std::move(set));
    return number;
}

std::shared_ptr<FeatureDefinitionSet> DefinitionSetOf(std::int32_t number) {
    if (number <= 0) return nullptr;
    const auto& sets = definitionSets().sets;
    const auto it = sets.find(number);
    return it == sets.end() ? nullptr : it->second;
}

const LineFeatureDef* LineDefinitionFor(const LineFeatureRecord& record) {
    const std::int16_t d = record.lineDefIndex;
    if (d < 1) return nullptr;
    if (record.definitionSet > 0) {
        const auto& sets = definitionSets().sets;
        const auto it = sets.find(record.definitionSet);
        if (it != sets.end()) {
            const FeatureDefinitionSet& set = *it->second;
            if (d > set.lineCount || static_cast<std::size_t>(d) >= set.lineDefs.size()) return nullptr;
            return &set.lineDefs[static_cast<std::size_t>(d)];
        }
    }
    if (d > gLineFeatureCount || static_cast<std::size_t>(d) >= gLineFeatureDefs.size()) return nullptr;
    return &gLineFeatureDefs[static_cast<std::size_t>(d)];
}

std::string DefaultFeatureLayer(std::string_view code) {
    std::string key(code);
    while (!key.empty() && key.back() == '#') key.pop_back();
    if (key.empty()) return "Miscellaneous";
    const std::string value = ReadIniString("defaults", key, SettingsFolder() + "deffeats.ini", kAbsent, kIniSize);
    if (value.empty() || IsAbsent(value)) return "Miscellaneous";
    return value;
}

std::int16_t DefaultDecimals() {
    const std::size_t dot = gNumberFormat.find('.');
    if (dot == std::string::npos) return 3;
    std::int16_t n = 0;
    for (std::size_t i = dot + 1; i < gNumberFormat.size() && gNumberFormat[i] == '0'; ++i) ++n;
    return n;
}

}  // namespace fluvanta::ground
