#include "reports/materials/MaterialsLists.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "common/document/DocumentState.h"
#include "common/ProjectSettings.h"
#include "common/SuiteSettings.h"
#include "common/geometry/GeometryConstants.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "reports/framework/ExclusionLists.h"
#include "reports/schedules/ReportSheet.h"

namespace fluvanta::reports {

namespace {

using TextSet = std::unordered_set<std::string, NoCaseHash, NoCaseEqual>;

// The whole texts of a column's data rows.
TextSet ColumnTexts(const Grid& grid, int sheet, std::int32_t column) {
    TextSet texts;
    if (column < 1) return texts;
    const std::int32_t rows = grid.dataRowCnt(sheet);
    for (std::int32_t r = 1; r <= rows; ++r) texts.insert(grid.text(sheet, column, r));
    return texts;
}

template <class Record, class Excluded>
void AppendUsed(const DefinitionCollection<Record>& defs, const TextSet& used, ItemList& list, Excluded excluded) {
    for (const Record& d : defs)
        if (used.contains(UCase(d.ID)) && !excluded(d)) list.push_back(UCase(d.ID));
}

}  // namespace

void ListUsedDefinitionIds(const Grid& grid, int sheet, DefinitionKind kind, ItemList& list, std::int32_t column,
                           std::string_view exclusions) {
    const std::int32_t col = sheet == kPipesSheet ? gColPipeType : (column == 0 ? gColNodeType : column);
    const TextSet used = ColumnTexts(grid, sheet, col);
    const auto none = [](const auto&) { return false; };
    switch (kind) {
        case DefinitionKind::Pipes: AppendUsed(DefsOrEmpty(gPipeDefs), used, list, none); break;
        case DefinitionKind::Covers: AppendUsed(DefsOrEmpty(gCoverDefs), used, list, none); break;
        case DefinitionKind::Slabs: AppendUsed(DefsOrEmpty(gSlabDefs), used, list, none); break;
        case DefinitionKind::Manholes:
            // A class is left out as a whole entry of the exclusions (not
            // where it merely ends another class's name).
            AppendUsed(DefsOrEmpty(gManholeDefs), used, list, [exclusions](const ManholeDetails& d) {
                return ListHoldsName(exclusions, ClassOrBlank(d.mhClassType));
            });
            break;
    }
    if (list.empty()) list.push_back("none");
}

void ListDistinctColumnValues(const Grid& grid, int sheet, ItemList& list, std::int32_t column) {
    if (column < 1) return;
    TextSet seen;
    const std::int32_t rows = grid.dataRowCnt(sheet);
    std::vector<std::pair<double, std::string>> found;
    for (std::int32_t r = 1; r <= rows; ++r) {
        std::string text = DepthListText(grid.text(sheet, column, r));
        if (text.empty()) continue;
        if (seen.insert(text).second) found.emplace_back(Val(text), std::move(text));
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& f : found) list.push_back(std::move(f.second));
}

std::string DepthListText(std::string_view cell) {
    const double v = LeadingNumber(cell);
    return v == 0 ? std::string() : Format(v, gNumberFormat);
}

void ListPipeFillTypes(const ItemList& pipeTypes, ItemList& list, FillKind kind) {
    TextSet seen;
    for (const std::string& type : pipeTypes) {
        if (type.empty()) continue;
        const PipeDetails* d = FindPipeDef(type);
        if (!d) continue;
        const std::string& field = kind == FillKind::Bedding    ? d->pBedType
                                   : kind == FillKind::SideFill ? d->pBedtopMaterial
                                                                : d->pSurroundMaterial;
        std::string material = LCase(field);
        if (!seen.insert(material.empty() ? std::string("none") : material).second) continue;
        list.push_back(std::move(material));
    }
}

void ReadPipeComponentItems(const Grid& grid, std::vector<PipeCompRow>& rows, ItemList& titles) {
    const std::size_t n = gColsPipeCompItems.size();
    const std::int32_t last = grid.dataRowCnt(kPipeCompSheet);
    rows.assign(static_cast<std::size_t>(std::max(last, 0)), {});
    for (std::int32_t r = 1; r <= last; ++r) {
        PipeCompRow& row = rows[static_cast<std::size_t>(r - 1)];
        row.key = grid.text(kPipeCompSheet, gColPipeCompDownUp, r);
        row.type = grid.text(kPipeCompSheet, gColPipeCompType, r);
        row.makeUp = grid.text(kPipeCompSheet, gColPipeCompMakeUp, r);
        row.items.reserve(n);
        for (std::int32_t c : gColsPipeCompItems) row.items.push_back(grid.text(kPipeCompSheet, c, r));
        if (gColPipeCompGuidRef > 0) row.guidRef = grid.text(kPipeCompSheet, gColPipeCompGuidRef, r);
        for (std::int32_t c : gColsPipeCompOthers) row.others.push_back(grid.text(kPipeCompSheet, c, r));
    }
    titles.clear();
    for (std::int32_t c : gColsPipeCompItems) titles.push_back(grid.text(kPipeCompSheet, c, grid::kHeaderRow2));
    // Equal titles are one item: their counts go into the first of them.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (titles[i] == kMergedTitle) continue;
        for (std::size_t j = n - 1; j > i; --j) {
            if (!EqualsNoCase(titles[i], titles[j])) continue;
            for (PipeCompRow& row : rows) row.items[i] = CStr(Val(row.items[i]) + Val(row.items[j]));
            titles[j] = kMergedTitle;
        }
    }
    while (!titles.empty() && titles.back() == kMergedTitle) titles.pop_back();
    for (PipeCompRow& row : rows) row.items.resize(titles.size());
}

double ChamberOuterVolume(const Grid& grid, std::string_view nodeId, double depth) {
    double invert = 0;
    std::string type;
    GetNodeInvertAndType(nodeId, grid, invert, type);
    const double w = GetManholeWidth(type), l = GetManholeLength(type), t = GetManholeWallWidth(type);
    const double area = w > 0 ? (w + 2 * t) * (l + 2 * t) : PI * (l / 2 + t) * (l / 2 + t);
    return std::abs(depth * area);
}

std::string PipeLengthOptionText(int choice) {
    switch (choice) {
        case 1: return "center-to-center of chambers";
        case 2: return "inner wall to inner wall of chambers";
        case 3: return "outer wall to outer wall of chambers";
        case 4:
            return "inner wall + " + Format(gLocalPelf != 0 ? gLocalPelf : gDefaultPelf, gNumberFormat) +
                   (gNonMetricDistances ? "ft " : "m ") + "protrusion";
        default: return "";
    }
}

void WriteMaterialsSheetHeader(Grid& report, int sheet) {
    static const char* const names[] = {"Nodes", "Pipes", "Node Types", "Slab Types"};
    if (sheet < 1 || sheet > 4) return;
    std::vector<HeaderLine> lines = {{"Project: " + gProjectTitle},
                                     {"Operator: " + gOperator},
                                     {"Date: " + FormatDate(Today(), "ddddd")},
                                     {"Manhole and Pipe Materials Report"}};
    if (sheet == 2) lines.push_back({"Pipe length option: " + PipeLengthOptionText(gUsersLengthChoice)});
    WriteSheetHeaderBlock(report, sheet, names[sheet - 1], sheet == 2 ? 10 : 9, lines, {});
}

}  // namespace fluvanta::reports
