#pragma once
// CAD features of a background model: the link between the points of a
// model made from a CAD drawing, whose feature codes begin with "CAD_", and
// the blocks, line types and entity data of its side file.
//
//  - AddBlocksToPointFeatures and AddLineTypesToLineFeatures append a point
//    definition "CAD_<block>" per block and a line definition
//    "CAD_<line type>" per line type that has none yet;
//  - UpdatePointPointers and UpdateLinePointers link each block and line
//    type to its definition (their Index) and give each line type its
//    feature graphic, the segments of its dash pattern;
//  - CheckCADFeat resolves a "CAD_" code met while the model's points are
//    grouped into features: a block (a point definition) or the line
//    definition of the entity's line type;
//  - ApplyCadLayerStyle and SetCadLineBreakFlag give a CAD line, while it is
//    drawn, sectioned or triangulated, its definition, colour and breakline
//    kind from its entity data.
//
// Codes: "CAD_" + entity kind + "_" + handle for an entity (CAD_LINE_2F1,
// whose entity-data key is LINE2F1); "CAD_" + block name + "_" + a number for
// a block (CAD_TREE_12). Names are matched without regard to case
// (CadKeys.h).
//
// The feature definitions, elements and graphics belong to the survey
// feature coding; these functions take them as they are:
//   Def      a definition record with Code and Graphic (texts held as
//            32-character fields: blank-padded, longer texts cut), Colour
//            (32-bit RGB), Break (16-bit breakline kind: 0 none, 1
//            breakline ...), Enabled and IsCad (bool); default-constructible
//            with every other field zero. Definitions are numbered from 1:
//            defs[1..count] (defs[0] unused); the arrays grow by 150.
//   Element  a feature element with DefinitionNumber (16-bit; -999 marks a
//            point of a CAD line), Break (16-bit), Code (text), IsCad (bool).
//   Graphics the feature graphics, reached through CadGraphicTable.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ground/cad/CadBlock.h"
#include "ground/cad/CadKeys.h"
#include "ground/cad/CadLayerData.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

// The feature graphics as the linking sees them.
struct CadGraphicTable {
    // A graphic of this exact name exists.
    std::function<bool(std::string_view name)> exists;
    // Appends a graphic: its name and its segment rows (x1, y1, x2, y2).
    std::function<void(const std::string& name, const std::vector<CadSegmentRow>& rows)> append;
};

// A text as a 32-character field: cut at 32, padded with blanks.
std::string CadFixed32(std::string_view text);
// A field's text as compared with names: cut at its first NUL, trimmed, in
// capitals.
std::string CadFieldName(std::string_view field);

namespace cadfeatures_detail {

inline constexpr std::int16_t kGrowBy = 150;

template <class Def>
std::int16_t Append(std::vector<Def>& defs, std::int16_t& count, const std::string& name, std::int16_t brk,
                    bool withBreak) {
    ++count;
    if (defs.size() < static_cast<std::size_t>(count) + 1) defs.resize(static_cast<std::size_t>(count) + kGrowBy);
    Def d{};
    d.Code = CadFixed32(name);
    d.Graphic = CadFixed32(name);
    d.Enabled = true;
    d.IsCad = true;
    if (withBreak) d.Break = brk;
    defs[static_cast<std::size_t>(count)] = d;
    return count;
}

// The colour a definition takes from an entity: its own, else its layer's.
template <class Def>
void TakeColour(Def& def, const CAD_Layer_Data& e, bool minusOneAsZero) {
    if (e.Colour >= 0) {
        def.Colour = e.Colour;
        return;
    }
    if (!gCadLayerDictionary) return;
    const Kyr_Layers* layer = Return_Layer_Details(e.LayerKey);
    if (!layer) {
        def.Colour = 0;
        return;
    }
    def.Colour = (minusOneAsZero && layer->Colour == -1) ? 0 : layer->Colour;
}

}  // namespace cadfeatures_detail

// Appends "CAD_<block>" point definitions for the blocks that have none: a
// block has one when a definition is coded with the block's bare name (the
// project's own feature) or already with "CAD_<block>". True when any was
// appended.
template <class Def>
bool AddBlocksToPointFeatures(std::vector<Def>& defs, std::int16_t& count, const CadBlocks* blocks) {
    if (!blocks) return false;
    std::unordered_map<std::string, int> codes;
    for (std::int16_t i = 1; i <= count && static_cast<std::size_t>(i) < defs.size(); ++i)
        codes.emplace(CadFieldName(defs[static_cast<std::size_t>(i)].Code), i);
    bool added = false;
    for (const auto& [key, block] : *blocks) {
        if (!block) continue;
        const std::string& name = block->Entity_Name();
        std::string cad = "CAD_" + name;
        if (codes.count(CadFieldName(name)) || codes.count(CadFieldName(cad))) continue;
        std::int16_t i = cadfeatures_detail::Append(defs, count, cad, 0, false);
        codes.emplace(CadFieldName(cad), i);
        added = true;
    }
    return added;
}

// Appends "CAD_<name>" line definitions (breakline kind 1) for the line
// types, then for the line types of the layer table, that have none. True
// when any was appended.
template <class Def>
bool AddLineTypesToLineFeatures(std::vector<Def>& defs, std::int16_t& count, const CadLineTypesDictionary* lineTypes) {
    bool added = false;
    std::unordered_map<std::string, int> codes;  // as 32-character fields, in their case
    std::unordered_map<std::string, int> codesNoCase;
    for (std::int16_t i = 1; i <= count && static_cast<std::size_t>(i) < defs.size(); ++i) {
        codes.emplace(CadFixed32(defs[static_cast<std::size_t>(i)].Code), i);
        codesNoCase.emplace(UCase(CadFixed32(defs[static_cast<std::size_t>(i)].Code)), i);
    }
    auto add = [&](const std::string& cad) {
        std::int16_t i = cadfeatures_detail::Append(defs, count, cad, 1, true);
        codes.emplace(CadFixed32(cad), i);
        codesNoCase.emplace(UCase(CadFixed32(cad)), i);
        added = true;
    };
    if (lineTypes && lineTypes->Count() > 0) {
        std::size_t room = static_cast<std::size_t>(count) + static_cast<std::size_t>(lineTypes->Count()) + 1;
        if (defs.size() < room) defs.resize(room);
        for (const auto& [key, lt] : *lineTypes) {
            if (!lt) continue;
            std::string cad = "CAD_" + lt->Name();
            if (!codes.count(CadFixed32(cad))) add(cad);
        }
    }
    if (gCadLayerDictionary) {
        for (const auto& [key, layer] : *gCadLayerDictionary) {
            if (layer.LineType.empty()) continue;
            std::string cad = "CAD_" + layer.LineType;
            if (!codesNoCase.count(UCase(CadFixed32(cad)))) add(cad);
        }
    }
    return added;
}

// Gives each block the first point definition coded "CAD_<block>".
template <class Def>
void UpdatePointPointers(const std::vector<Def>& defs, std::int16_t count, const CadBlocks* blocks) {
    if (!blocks) return;
    std::unordered_map<std::string, std::int16_t> first;
    for (std::int16_t i = 1; i <= count && static_cast<std::size_t>(i) < defs.size(); ++i)
        first.emplace(CadFixed32(defs[static_cast<std::size_t>(i)].Code), i);
    for (const auto& [key, block] : *blocks) {
        if (!block) continue;
        auto it = first.find(CadFixed32("CAD_" + block->Entity_Name()));
        if (it != first.end()) block->Index = it->second;
    }
}

// Gives each line type the first line definition whose graphic is
// "CAD_<name>", and adds the graphic of its dash pattern (no rows for a
// pattern that was not converted) unless one of that name exists.
template <class Def>
void UpdateLinePointers(const std::vector<Def>& defs, std::int16_t count, const CadLineTypesDictionary* lineTypes,
                        CadGraphicTable& graphics) {
    if (!lineTypes) return;
    std::unordered_map<std::string, std::int16_t> first;
    for (std::int16_t i = 1; i <= count && static_cast<std::size_t>(i) < defs.size(); ++i)
        first.emplace(CadFixed32(defs[static_cast<std::size_t>(i)].Graphic), i);
    for (const auto& [key, lt] : *lineTypes) {
        if (!lt) continue;
        std::string cad = "CAD_" + lt->Name();
        auto it = first.find(CadFixed32(cad));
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

// Resolves a "CAD_" code: the index of its block's point definition
// (isPoint true), or of the line definition of its entity's line type, whose
// colour and breakline kind it takes from the entity; 0 when unresolved.
// featureName becomes "CAD_<line type>" once the line type is known, the
// code otherwise.
template <class Def>
std::int16_t CheckCADFeat(const std::string& code, std::vector<Def>& lineDefs, std::int16_t lineCount,
                          const std::vector<Def>& /*pointDefs*/, std::int16_t /*pointCount*/, bool& isPoint,
                          std::string& featureName, const CadBlocks* blocks, const CadLineTypesDictionary* lineTypes,
                          const CadEntityData* entityData) {
    isPoint = false;
    featureName = code;
    if (blocks) {
        if (const auto* block = blocks->Find(CadBlockKeyFromCode(code)); block && *block && (*block)->Index != 0) {
            isPoint = true;
            return (*block)->Index;
        }
    }
    if (!entityData) return 0;
    const auto* found = entityData->Find(CadEntityKeyFromCode(code));
    if (!found || !*found || !lineTypes) return 0;
    CAD_Layer_Data& e = **found;
    std::string lineType = UCase(e.LineType);
    if (lineType == "BYLAYER" || lineType == "BYBLOCK" || lineType.empty()) {
        if (const Kyr_Layers* layer = Return_Layer_Details(e.LayerKey)) lineType = UCase(layer->LineType);
        if (lineType.empty()) lineType = "BYLAYER";
    }
    const auto* lt = lineTypes->Find(GenerateLayerKey(lineType));
    if (!lt || !*lt) return 0;
    if ((*lt)->Index < 1) {
        featureName = "CAD_" + (*lt)->Name();
        return 0;
    }
    std::int16_t i = (*lt)->Index;
    e.Index = i;
    if (i <= lineCount && static_cast<std::size_t>(i) < lineDefs.size()) {
        Def& def = lineDefs[static_cast<std::size_t>(i)];
        cadfeatures_detail::TakeColour(def, e, true);
        def.Break = e.Break;
    }
    featureName = "CAD_" + (*lt)->Name();
    return i;
}

// The line definition to draw an element's line with. For a point of a CAD
// line (DefinitionNumber below 0, IsCad): the definition linked to its
// entity, which takes the entity's colour (its layer's when by layer) and
// breakline kind; 0 when the entity is unknown. Any other element: its own
// definition, and IsCad cleared.
template <class Def, class Element>
std::int16_t ApplyCadLayerStyle(std::vector<Def>& lineDefs, Element& element, const CadEntityData* entityData) {
    if (!(element.DefinitionNumber < 0 && element.IsCad)) {
        element.IsCad = false;
        return element.DefinitionNumber;
    }
    if (!entityData) return 0;
    const auto* found = entityData->Find(CadEntityKeyFromCode(element.Code));
    if (!found || !*found) return 0;
    const CAD_Layer_Data& e = **found;
    if (e.Index >= 1 && static_cast<std::size_t>(e.Index) < lineDefs.size()) {
        Def& def = lineDefs[static_cast<std::size_t>(e.Index)];
        cadfeatures_detail::TakeColour(def, e, false);
        def.Break = e.Break;
    }
    element.Break = e.Break;
    return e.Index;
}

// As ApplyCadLayerStyle, without touching any definition.
template <class Element>
std::int16_t SetCadLineBreakFlag(Element& element, const CadEntityData* entityData) {
    if (!(element.DefinitionNumber < 0 && element.IsCad)) {
        element.IsCad = false;
        return element.DefinitionNumber;
    }
    if (!entityData) return 0;
    const auto* found = entityData->Find(CadEntityKeyFromCode(element.Code));
    if (!found || !*found) return 0;
    element.Break = (*found)->Break;
    return (*found)->Index;
}

}  // namespace fluvanta
