#include "reports/framework/ExclusionLists.h"

#include <algorithm>
#include <unordered_set>

#include "common/IniSettings.h"
#include "common/TextHelpers.h"
#include "platform/profile/Profile.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "platform/runtime/Text.h"

namespace fluvanta::reports {

bool ListHoldsName(std::string_view list, std::string_view name) {
    if (name.empty()) return false;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t bar = list.find('|', start);
        if (bar == std::string_view::npos) bar = list.size();
        if (EqualsNoCase(list.substr(start, bar - start), name)) return true;
        start = bar + 1;
    }
    return false;
}

std::vector<std::string> SplitNameList(std::string_view list) { return SplitFieldsList(list, "|", false, false); }

std::string ClassOrBlank(std::string_view typeClass) {
    return typeClass.empty() ? std::string(kBlankClass) : std::string(typeClass);
}

CheckListEntry* ExclusionList::find(std::string_view key) {
    for (auto& e : entries)
        if (e.text == key) return &e;
    return nullptr;
}

void InitListColumns(ExclusionList& list) {
    if (list.isTypeList()) {
        list.columns = {"Type", "Class"};
        list.columnWidths = {1750, 1750};
    } else {
        list.columns = {"Class"};
        list.columnWidths = {1900};
    }
    list.columnHeadersShown = true;
}

std::string ExclusionCandidates(const Grid& worksheets, ExclusionKind kind) {
    switch (kind) {
        case ExclusionKind::PipeClasses: return ListPipeClasses(worksheets);
        case ExclusionKind::PipeTypes: return ListPipeTypes(worksheets);
        case ExclusionKind::NodeClasses: return ListNodeClasses(worksheets);
        case ExclusionKind::NodeTypes: return ListNodeTypes(worksheets);
    }
    return {};
}

void FillExclusionList(ExclusionList& list, const std::string& candidates, std::string_view excluded) {
    std::vector<std::string> names = SplitNameList(candidates);
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    list.entries.clear();
    std::unordered_set<std::string> seen;  // keys are exact: two names equal once trimmed share one entry
    for (auto& name : names) {
        if (!seen.insert(name).second) continue;
        CheckListEntry e;
        e.text = name;
        e.checked = ListHoldsName(excluded, name);
        if (list.kind == ExclusionKind::PipeTypes) e.typeClass = ClassOrBlank(GetPipeClassType(name));
        if (list.kind == ExclusionKind::NodeTypes) e.typeClass = ClassOrBlank(GetManholeClassType(name));
        list.entries.push_back(std::move(e));
    }
}

void FillExclusionList(ExclusionList& list, const Grid& worksheets, std::string_view excluded) {
    FillExclusionList(list, ExclusionCandidates(worksheets, list.kind), excluded);
}

void CheckTypesOfClass(ExclusionList& typeList, std::string_view className, bool checked) {
    for (auto& e : typeList.entries)
        if (EqualsNoCase(e.typeClass, className)) e.checked = checked;
}

namespace {

std::string JoinByTick(const ExclusionList& list, bool ticked) {
    std::string out;
    for (const auto& e : list.entries) {
        if (e.checked != ticked) continue;
        out += e.text;
        out += '|';
    }
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace

std::string JoinCheckedItems(const ExclusionList& list) { return JoinByTick(list, true); }
std::string JoinUncheckedItems(const ExclusionList& list) { return JoinByTick(list, false); }

void ClickEntry(ExclusionList& list, std::size_t index, bool checked, ExclusionList* typeList) {
    if (index >= list.entries.size()) return;
    list.entries[index].checked = checked;
    if (!list.isTypeList() && typeList) CheckTypesOfClass(*typeList, list.entries[index].text, checked);
}

std::string ReadExclusionSetting(const std::string& settingsFile, std::string_view section, std::string_view key) {
    // The whole value, however many names it lists: a read into a fixed
    // buffer would cut a long list and take it as whole.
    const std::string v = ProfileString(settingsFile, section, key, kAbsent);
    if (v.empty() || IsAbsent(v)) return {};
    return v;
}

}  // namespace fluvanta::reports
