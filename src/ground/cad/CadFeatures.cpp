#include "ground/cad/CadFeatures.h"

#include <unordered_map>

#include "common/TextHelpers.h"
#include "ground/cad/CadKeys.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using ground::FixedText32;
using ground::LineFeatureDef;
using ground::LineFeatureRecord;
using ground::PointFeatureDef;

namespace {

constexpr std::size_t kGrowBy = 150;

// The name of a definition's code as blocks are compared with it.
std::string CodeName(std::string_view field) { return UCase(CutAtNullAndTrim(field)); }

template <class Def>
std::int16_t Append(std::vector<Def>& defs, std::int16_t& count, const std::string& name) {
    ++count;
    if (defs.size() < static_cast<std::size_t>(count) + 1) defs.resize(static_cast<std::size_t>(count) + kGrowBy);
    Def d{};
    d.code = FixedText32(name);
    d.codeReference = FixedText32(name);
    d.use = true;
    defs[static_cast<std::size_t>(count)] = std::move(d);
    return count;
}

}  // namespace

std::string CadEntityLineTypeName(const CAD_Layer_Data& entity) {
    std::string lineType = UCase(entity.LineType);
    if (lineType == "BYLAYER" || lineType == "BYBLOCK" || lineType.empty()) {
        if (const Kyr_Layers* layer = Return_Layer_Details(entity.LayerKey)) lineType = UCase(layer->LineType);
        if (lineType.empty()) lineType = "BYLAYER";
    }
    return lineType;
}

void TakeCadEntityStyle(LineFeatureDef& def, const CAD_Layer_Data& entity, bool minusOneAsZero) {
    def.breakline = entity.Break;
    if (entity.Colour >= 0) {
        def.colour = entity.Colour;
        return;
    }
    if (!gCadLayerDictionary) return;
    const Kyr_Layers* layer = Return_Layer_Details(entity.LayerKey);
    if (!layer) {
        def.colour = 0;
        return;
    }
    def.colour = (minusOneAsZero && layer->Colour == -1) ? 0 : layer->Colour;
}

bool AddBlocksToPointFeatures(std::vector<PointFeatureDef>& defs, std::int16_t& count, const CadBlocks* blocks) {
    if (!blocks) return false;
    std::unordered_map<std::string, int> codes;
    for (std::int16_t i = 1; i <= count && static_cast<std::size_t>(i) < defs.size(); ++i)
        codes.emplace(CodeName(defs[static_cast<std::size_t>(i)].code), i);
    bool added = false;
    for (const auto& [key, block] : *blocks) {
        if (!block) continue;
        const std::string cad = "CAD_" + block->Entity_Name();
        if (codes.count(CodeName(block->Entity_Name())) || codes.count(CodeName(cad))) continue;
        std::int16_t i = Append(defs, count, cad);
        defs[static_cast<std::size_t>(i)].cadBlock = true;
        codes.emplace(CodeName(cad), i);
        added = true;
    }
    return added;
}

bool AddLineTypesToLineFeatures(std::vector<LineFeatureDef>& defs, std::int16_t& count,
                                const CadLineTypesDictionary* lineTypes) {
    bool added = false;
    std::unordered_map<std::string, int> codes, codesNoCase;
    for (std::int16_t i = 1; i <= count && static_cast<std::size_t>(i) < defs.size(); ++i) {
        codes.emplace(FixedText32(defs[static_cast<std::size_t>(i)].code), i);
        codesNoCase.emplace(UCase(FixedText32(defs[static_cast<std::size_t>(i)].code)), i);
    }
    auto add = [&](const std::string& cad) {
        std::int16_t i = Append(defs, count, cad);
        defs[static_cast<std::size_t>(i)].cadLine = true;
        defs[static_cast<std::size_t>(i)].breakline = 1;
        codes.emplace(FixedText32(cad), i);
        codesNoCase.emplace(UCase(FixedText32(cad)), i);
        added = true;
    };
    if (lineTypes && lineTypes->Count() > 0) {
        std::size_t room = static_cast<std::size_t>(count) + static_cast<std::size_t>(lineTypes->Count()) + 1;
        if (defs.size() < room) defs.resize(room);
        for (const auto& [key, lt] : *lineTypes) {
            if (!lt) continue;
            std::string cad = "CAD_" + lt->Name();
            if (!codes.count(FixedText32(cad))) add(cad);
        }
    }
    if (gCadLayerDictionary) {
        for (const auto& [key, layer] : *gCadLayerDictionary) {
            if (layer.LineType.empty()) continue;
            std::string cad = "CAD_" + layer.LineType;
            if (!codesNoCase.count(UCase(FixedText32(cad)))) add(cad);
        }
    }
    return added;
}

void UpdatePointPointers(const std::vector<PointFeatureDef>& defs, std::int16_t count, const CadBlocks* blocks) {
    if (!blocks) return;
    std::unordered_map<std::string, std::int16_t> first;
    for (std::int16_t i = 1; i <= count && static_cast<std::size_t>(i) < defs.size(); ++i)
        first.emplace(FixedText32(defs[static_cast<std::size_t>(i)].code), i);
    for (const auto& [key, block] : *blocks) {
        if (!block) continue;
        auto it = first.find(FixedText32("CAD_" + block->Entity_Name()));
        if (it != first.end()) block->Index = it->second;
    }
}

void UpdateLinePointers(const std::vector<LineFeatureDef>& defs, std::int16_t count,
                        const CadLineTypesDictionary* lineTypes, CadGraphicTable& graphics) {
    if (!lineTypes) return;
    std::unordered_map<std::string, std::int16_t> first;
    for (std::int16_t i = 1; i <= count && static_cast<std::size_t>(i) < defs.size(); ++i)
        first.emplace(FixedText32(defs[static_cast<std::size_t>(i)].codeReference), i);
    for (const auto& [key, lt] : *lineTypes) {
        if (!lt) continue;
        std::string cad = "CAD_" + lt->Name();
        auto it = first.find(FixedText32(cad));
        if (it == first.end()) continue;
        lt->Index = it->second;
        std::string title;
        std::vector<CadSegmentRow> rows;
        std::int16_t n = 0;
        lt->Return_Converted_Line(title, rows, n);
        if (graphics.exists && graphics.exists(cad)) continue;
        if (graphics.append) graphics.append(cad, rows);
    }
}

std::int16_t CheckCADFeat(const std::string& code, std::vector<LineFeatureDef>& lineDefs, std::int16_t lineCount,
                          const std::vector<PointFeatureDef>& /*pointDefs*/, std::int16_t /*pointCount*/,
                          bool& isPoint, std::string& featureName, const CadBlocks* blocks,
                          const CadLineTypesDictionary* lineTypes, const CadEntityData* entityData) {
    isPoint = false;
    featureName = code;
    if (blocks) {
        const auto* block = blocks->Find(CadBlockKeyFromCode(code));
        if (block && *block && (*block)->Index != 0) {
            isPoint = true;
            return (*block)->Index;
        }
    }
    if (!entityData) return 0;
    const auto* found = entityData->Find(CadEntityKeyFromCode(code));
    if (!found || !*found || !lineTypes) return 0;
    CAD_Layer_Data& e = **found;
    const auto* lt = lineTypes->Find(CadLineTypeKey(CadEntityLineTypeName(e)));
    if (!lt || !*lt) return 0;
    if ((*lt)->Index < 1) {
        featureName = "CAD_" + (*lt)->Name();
        return 0;
    }
    std::int16_t i = (*lt)->Index;
    e.Index = i;
    if (i <= lineCount && static_cast<std::size_t>(i) < lineDefs.size()) {
        TakeCadEntityStyle(lineDefs[static_cast<std::size_t>(i)], e, true);
    }
    featureName = "CAD_" + (*lt)->Name();
    return i;
}

std::int16_t ApplyCadLayerStyle(std::vector<LineFeatureDef>& lineDefs, LineFeatureRecord& record,
                                const CadEntityData* entityData) {
    if (!(record.lineDefIndex < 0 && record.undefinedCode)) {
        record.undefinedCode = false;
        return record.lineDefIndex;
    }
    if (!entityData) return 0;
    const auto* found = entityData->Find(CadEntityKeyFromCode(record.codeSuffix));
    if (!found || !*found) return 0;
    const CAD_Layer_Data& e = **found;
    if (e.Index >= 1 && static_cast<std::size_t>(e.Index) < lineDefs.size()) {
        TakeCadEntityStyle(lineDefs[static_cast<std::size_t>(e.Index)], e, false);
    }
    record.breakline = e.Break;
    return e.Index;
}

std::int16_t SetCadLineBreakFlag(LineFeatureRecord& record, const CadEntityData* entityData) {
    if (!(record.lineDefIndex < 0 && record.undefinedCode)) {
        record.undefinedCode = false;
        return record.lineDefIndex;
    }
    if (!entityData) return 0;
    const auto* found = entityData->Find(CadEntityKeyFromCode(record.codeSuffix));
    if (!found || !*found) return 0;
    record.breakline = (*found)->Break;
    return (*found)->Index;
}

}  // namespace fluvanta
