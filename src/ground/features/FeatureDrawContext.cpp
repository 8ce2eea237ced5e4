#include "ground/features/FeatureDrawContext.h"

#include "ground/cad/CadFeatures.h"

namespace fluvanta::ground {

void FeatureDrawContext::useDefinitionsOf(const SplitArray<LineFeatureRecord>& records, std::int32_t count) {
    held_ = count >= 1 && records.size() > 1 ? DefinitionSetOf(records[1].definitionSet) : nullptr;
    if (held_) {
        lineDefs = &held_->lineDefs;
        lineDefCount = held_->lineCount;
        pointDefs = &held_->pointDefs;
        pointDefCount = held_->pointCount;
        lineModeStyles = held_->lineModeStyles;
        lineModeTypes = held_->lineModeTypes;
    } else {
        lineDefs = &gLineFeatureDefs;
        lineDefCount = gLineFeatureCount;
        pointDefs = &gPointFeatureDefs;
        pointDefCount = gPointFeatureCount;
        lineModeStyles = gLineModeStyles;
        lineModeTypes = gLineModeTypes;
    }
}

void FeatureDrawContext::point(std::int32_t p, double& x, double& y, double& z) const {
    if (p < 1 || static_cast<std::size_t>(p) >= X.size() || static_cast<std::size_t>(p) >= Y.size())
        raiseError(err::SubscriptOutOfRange);
    x = X[static_cast<std::size_t>(p)] - offsetX;
    y = Y[static_cast<std::size_t>(p)] - offsetY;
    z = static_cast<std::size_t>(p) < Z.size() ? Z[static_cast<std::size_t>(p)] : 0;
}

std::int16_t FeatureDrawContext::breakFlagIndex(const LineFeatureRecord& r) const {
    if (!(r.lineDefIndex < 0 && r.undefinedCode)) return r.lineDefIndex;
    LineFeatureRecord copy = r;
    return SetCadLineBreakFlag(copy, entities);
}

std::int16_t FeatureDrawContext::layerStyleIndex(const LineFeatureRecord& r) const {
    if (!(r.lineDefIndex < 0 && r.undefinedCode)) return r.lineDefIndex;
    LineFeatureRecord copy = r;
    return lineDefs ? ApplyCadLayerStyle(*lineDefs, copy, entities) : SetCadLineBreakFlag(copy, entities);
}

}  // namespace fluvanta::ground
