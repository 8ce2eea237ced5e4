#include "ground/models/ModelLayers.h"

#include "platform/ui/UiService.h"

#include <algorithm>

#include "common/ErrorHandler.h"
#include "common/IniSettings.h"
#include "common/TextHelpers.h"
#include "ground/cad/CadFeatures.h"
#include "ground/cad/CadKeys.h"
#include "ground/cad/CadSideFile.h"
#include "ground/features/FeatureCoding.h"
#include "ground/models/ModelArrays.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "common/projects/FeatureFiles.h"

namespace fluvanta::ground {

namespace {

// Runs one step with a procedure's error handling: true to go on, false when
// the user left the procedure.
template <class Body>
bool trapped(const char* context, Body&& body) {
    for (;;) {
        try {
            body();
            return true;
        } catch (const RuntimeError& e) {
            const ErrorAnswer a = toErrorAnswer(HandleError(e, context));
            if (a == ErrorAnswer::Retry) continue;
            return a == ErrorAnswer::Next;
        }
    }
}

void growTable(std::size_t index) {
    if (gLayerNames.size() <= index) gLayerNames.resize(static_cast<std::size_t>(gLayerCount) + 21);
    if (gLayerFlags.size() < gLayerNames.size()) gLayerFlags.resize(gLayerNames.size(), 0);
}

std::string styleName(std::int16_t index, const char* fallback) {
    if (index >= 0 && index < gLayerCount && static_cast<std::size_t>(index) < gLayerNames.size())
        return gLayerNames[static_cast<std::size_t>(index)];
    return fallback;
}

}  // namespace

void ResetModelLayers() {
    gLayerNames.assign(21, std::string());
    gLayerNames[0] = "Text";
    gLayerNames[1] = "Points";
    gLayerNames[2] = "Model";
    gLayerNames[3] = "Roads";
    gLayerCount = 4;
    gLayerFlags.assign(21, 0);
    gTriangleStyleLayers = {2, 2};
    gStringStyleLayers = {3, 3, 3};
    gSymbolsLayer = 1;
    gDrawingLinesLayer = 1;
}

std::int16_t LayerIndexOf(const std::string& name) {
    for (std::int16_t i = 0; i < gLayerCount; ++i)
        if (EqualsNoCase(gLayerNames[static_cast<std::size_t>(i)], name)) return i;
    growTable(static_cast<std::size_t>(gLayerCount));
    gLayerNames[static_cast<std::size_t>(gLayerCount)] = name;
    return gLayerCount++;
}

std::int16_t FeatureLayerIndex(const std::string& name) {
    for (std::int16_t i = 0; i < gLayerCount && static_cast<std::size_t>(i) < gLayerNames.size(); ++i)
        if (gLayerNames[static_cast<std::size_t>(i)] == name) return i;
    if (gLayerCount >= 32767) raiseError(err::Overflow);
    if (static_cast<std::size_t>(gLayerCount) >= gLayerNames.size())
        gLayerNames.resize(static_cast<std::size_t>(gLayerCount) + 21);
    if (gLayerFlags.size() < gLayerNames.size()) gLayerFlags.resize(gLayerNames.size(), 0);
    gLayerNames[static_cast<std::size_t>(gLayerCount)] = name;
    return gLayerCount++;
}

void InitialiseLayerList(std::vector<std::string>& names, std::int16_t& count) {
    trapped("Initalise Layer List", [&] {
        if (gLayerFlags.empty()) gLayerFlags.assign(1, 0);
        if (static_cast<std::int32_t>(gLayerFlags.size()) - 1 < gLayerCount - 1)
            gLayerFlags.resize(static_cast<std::size_t>(gLayerCount) + 1, 0);
        count = 0;
        for (std::int16_t i = 0; i < gLayerCount; ++i) {
            if (static_cast<std::size_t>(i) >= gLayerFlags.size() || gLayerFlags[static_cast<std::size_t>(i)] == 0)
                continue;
            if (names.size() <= static_cast<std::size_t>(count)) names.resize(static_cast<std::size_t>(count) + 21);
            names[static_cast<std::size_t>(count++)] = gLayerNames[static_cast<std::size_t>(i)];
        }
        const std::string remembered[7] = {
            styleName(gTriangleStyleLayers[0], "Model"), styleName(gTriangleStyleLayers[1], "Model"),
            styleName(gStringStyleLayers[0], "Roads"),   styleName(gStringStyleLayers[1], "Roads"),
            styleName(gStringStyleLayers[2], "Roads"),   styleName(gSymbolsLayer, "Points"),
            styleName(gDrawingLinesLayer, "Points")};
        gLayerNames.assign(21, std::string());
        gLayerFlags.assign(21, 0);
        const char* defaults[7] = {"Text", "Points", "Contours", "Model", "Roads", "Symbols", "DrawingLines"};
        for (int i = 0; i < 7; ++i) gLayerNames[static_cast<std::size_t>(i)] = defaults[i];
        gLayerCount = 7;
        gTriangleStyleLayers[0] = LayerIndexOf(remembered[0]);
        gTriangleStyleLayers[1] = LayerIndexOf(remembered[1]);
        gStringStyleLayers[0] = LayerIndexOf(remembered[2]);
        gStringStyleLayers[1] = LayerIndexOf(remembered[3]);
        gStringStyleLayers[2] = LayerIndexOf(remembered[4]);
        gSymbolsLayer = LayerIndexOf(remembered[5]);
        gDrawingLinesLayer = LayerIndexOf(remembered[6]);
    });
}

void HideLayersAgain(const std::vector<std::string>& names, std::int16_t count) {
    gLayerFlags.assign(gLayerNames.size(), 0);
    for (std::int16_t h = 0; h < count && static_cast<std::size_t>(h) < names.size(); ++h)
        for (std::int16_t i = 0; i < gLayerCount && static_cast<std::size_t>(i) < gLayerNames.size(); ++i)
            if (EqualsNoCase(gLayerNames[static_cast<std::size_t>(i)], names[static_cast<std::size_t>(h)]))
                gLayerFlags[static_cast<std::size_t>(i)] = -1;
}

void ExamineCoding(CadBlocks* blocks, CadLineTypesDictionary* lineTypes, CadEntityData* entities) {
    const char* context = "Examining Coding";
    std::vector<std::string> hidden;
    std::int16_t hiddenCount = 0;
    bool go = trapped(context, [&] {
        std::int32_t lastBlock = 0;
        if (gModelNumPts > 0) lastBlock = std::max(0, static_cast<std::int32_t>(RoundHalfEven(BlockOf(gModelNumPts) / 2.0)));
        // Room for half the points' worth of features, taken up only as the
        // coding finds features: a survey of a million ground shots holds no
        // half a million empty line records.
        gModelPointFeats.reset();
        gModelLineFeatPts.reset();
        const auto room = static_cast<std::size_t>(lastBlock + 1) * kSplitBlockSize;
        gModelPointFeats.storage().reserve(room);
        gModelLineFeatPts.storage().reserve(room);
        gModelPointFeatCount = 0;
        gModelLineFeatPtCount = 0;
    });
    if (!go) return;
    hidden.resize(gLayerNames.size());
    InitialiseLayerList(hidden, hiddenCount);
    if (gModelNumPts <= 0) return;
    go = trapped(context, [&] { featureCoding().ReadFeatureData(gFeatDataFile, gFeaturesFile, gFeaturesDatFile); }) &&
         trapped(context, [&] { HideLayersAgain(hidden, hiddenCount); });
    if (!go) return;
    SplitArray<std::int16_t> marks(gModelX.lastBlock());
    bool cancelled = false;
    // The examination reports its progress (a million labels take a moment)
    // and may be cancelled; nothing pumps events meanwhile.
    ProgressScope progress("Examining features", true);
    go = trapped(context, [&] {
        ExamineFeaturesRequest request{gModelLabels,          gModelX,          gModelY,     gModelPointRecs,
                                       gModelNumPts,          1,                gModelNumPts, gModelPointFeats,
                                       gModelPointFeatCount,  gModelLineFeatPts, gModelLineFeatPtCount, marks,
                                       blocks,                lineTypes,        entities,    &progress};
        cancelled = featureCoding().ExamineFeatures(request);
    });
    if (!go || cancelled) return;
    trapped(context, [&] {
        const std::int32_t n = std::min(gModelNumPts, gModelPointRecs.size() - 1);
        for (std::int32_t i = 1; i <= n; ++i) {
            std::int32_t flags = gModelPointRecs.flags(i);
            if (i < marks.size() && marks[i] != 0) flags |= kPointMarkedByCoding;
            else flags &= ~kPointMarkedByCoding;
            gModelPointRecs.setFlags(i, flags);
        }
    });
}

void LinkCadFeatures(CadBlocks* blocks, CadLineTypesDictionary* lineTypes, CadEntityData* entities) {
    // Definitions for the blocks and line types that have none, sorted, then
    // each block and line type linked to its own - always, also when the
    // definitions were there already: a side file read again makes new
    // blocks and line types, which would otherwise stay unlinked.
    AddBlocksToPointFeatures(gPointFeatureDefs, gPointFeatureCount, blocks);
    AddLineTypesToLineFeatures(gLineFeatureDefs, gLineFeatureCount, lineTypes);
    featureCoding().SortFeatureDefs();
    UpdatePointPointers(gPointFeatureDefs, gPointFeatureCount, blocks);
    CadGraphicTable graphics = featureCoding().graphicTable();
    UpdateLinePointers(gLineFeatureDefs, gLineFeatureCount, lineTypes, graphics);
    if (!entities || !lineTypes) return;
    for (auto& node : *entities) {
        CAD_Layer_Data* entity = node.second.get();
        if (!entity) continue;
        const auto* found = lineTypes->Find(CadLineTypeKey(CadEntityLineTypeName(*entity)));
        if (!found || !*found || (*found)->Index <= 0) continue;
        const std::int16_t index = (*found)->Index;
        entity->Index = index;
        if (index > gLineFeatureCount || static_cast<std::size_t>(index) >= gLineFeatureDefs.size()) continue;
        TakeCadEntityStyle(gLineFeatureDefs[static_cast<std::size_t>(index)], *entity, true);
    }
}

bool ReturnLineIndex(const LineFeatureRecord& line, CadEntityData* entities,
                     const std::vector<std::int16_t>& layerFlags) {
    bool result = false;
    trapped("Return LineIndex", [&] {
        if (IsCadLineOf(line)) {
            const std::shared_ptr<CAD_Layer_Data> entity =
                Return_Enitiies_From_CAD(CadEntityKeyFromCode(LineNameOf(line)), entities);
            if (!entity) {
                result = false;
                return;
            }
            if (!gCadLayerDictionary) {
                result = false;
                return;
            }
            const Kyr_Layers* layer = gCadLayerDictionary->Find(entity->LayerKey);
            result = layer ? layer->Visible : true;
            if (entity->Index > 0 && entity->Index <= gLineFeatureCount &&
                static_cast<std::size_t>(entity->Index) < gLineFeatureDefs.size())
                gLineFeatureDefs[static_cast<std::size_t>(entity->Index)].breakline = entity->Break;
            return;
        }
        const std::int16_t d = LineDefinitionOf(line);
        if (d < 1 || static_cast<std::size_t>(d) >= gLineFeatureDefs.size()) {
            result = false;
            return;
        }
        const std::int16_t layerIndex = gLineFeatureDefs[static_cast<std::size_t>(d)].layerIndex;
        if (gCadLayerDictionary) {
            result = false;
            for (const auto& node : *gCadLayerDictionary)
                if (node.second.Index == layerIndex) {
                    result = node.second.Visible;
                    break;
                }
            return;
        }
        result = !(layerIndex >= 0 && static_cast<std::size_t>(layerIndex) < layerFlags.size() &&
                   layerFlags[static_cast<std::size_t>(layerIndex)] != 0);
    });
    return result;
}

}  // namespace fluvanta::ground
